/*
 * Drives a progress bar through its setters, mouse events, timer and theme changes, and checks
 * both the geometry it computes and the pixels it paints. The value, a percentage, decides how
 * much of the progress image shows: a strip from the side chosen by the orientation, or a sector
 * swept around the centre in circular mode. Touches take the opposite path, from a position to a
 * percentage handed to callbacks. Those callbacks are set through a free function rather than on a
 * bar, so the tests that install them clear them again at their end.
 */
#include "widgets/progress_bar_widget.h"

#include <gtest/gtest.h>

#include <QTest>
#include <cmath>
#include <QTimerEvent>

#include "widget_test_support.h"
#include "widgets/display_widget.h"
#include "widgets/resource_manager.h"
#include "widgets/widget_callbacks.h"

namespace {

using talvo::test::Grab;
using talvo::test::SendMouse;
using vz_widgets::ProgressBarWidget;

// The fill is needed because a QPixmap made from a size alone starts with undefined contents.
QPixmap Solid(QSize size, QColor colour) {
    QPixmap pixmap(size);
    pixmap.fill(colour);
    return pixmap;
}

// Green is tested as well as red because a white background also has red at 255. Blue is not
// looked at.
bool IsBarRed(QRgb p) { return qAlpha(p) == 255 && qRed(p) == 255 && qGreen(p) == 0; }

// At 25 of 100 the strip is 25 pixels deep. Orientations 1 and 2 grow from the far edge, so their
// track starts at 100 - 25 = 75.
TEST(ProgressBarTest, EachOrientationShowsAQuarterFromItsStart) {
    struct Case {
        int orientation;
        QRect track;
        QPoint inside, outside;
    };
    const Case cases[] = {
        {0, QRect(0, 0, 25, 100), QPoint(10, 50), QPoint(40, 50)},
        {1, QRect(75, 0, 25, 100), QPoint(90, 50), QPoint(60, 50)},
        {2, QRect(0, 75, 100, 25), QPoint(50, 90), QPoint(50, 60)},
        {3, QRect(0, 0, 100, 25), QPoint(50, 10), QPoint(50, 40)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.orientation);
        ProgressBarWidget bar;
        bar.resize(100, 100);
        bar.setProgressImage(Solid(QSize(100, 100), Qt::red), QRect(0, 0, 100, 100));
        bar.setOrientation(c.orientation);
        bar.setValue(25);
        EXPECT_EQ(bar.drawnTrack(), c.track);
        const QImage image = Grab(&bar);
        EXPECT_TRUE(IsBarRed(image.pixel(c.inside)));
        EXPECT_FALSE(IsBarRed(image.pixel(c.outside)));
    }
}

TEST(ProgressBarTest, ValueCutsScalesAndLimitsTheTrack) {
    ProgressBarWidget bar;
    bar.resize(240, 40);
    // Each column's red equals its x, so a pixel read back tells which source column it came from.
    // That separates cutting from squeezing.
    QImage gradient(200, 20, QImage::Format_ARGB32);
    for (int x = 0; x < 200; ++x)
        for (int y = 0; y < 20; ++y) gradient.setPixel(x, y, qRgb(x, 0, 0));
    bar.setProgressImage(QPixmap::fromImage(gradient), QRect(0, 0, 200, 20));
    bar.setOrientation(0);
    EXPECT_EQ(bar.extent(), 200);
    bar.setValue(25);
    EXPECT_EQ(bar.visibleProgress().width(), 50);  // the left 50 pixels
    EXPECT_EQ(qRed(bar.visibleProgress().toImage().pixel(49, 0)), 49);
    bar.setValue(150);
    EXPECT_EQ(bar.value(), 100.0f);
    // NaN compares false with every number, so range checks alone could let it through. It must
    // end as 0.
    bar.setValue(std::nanf(""));
    EXPECT_EQ(bar.value(), 0.0f);

    bar.setScaled(true);
    bar.setValue(50);
    EXPECT_EQ(bar.visibleProgress().width(), 100);  // the whole image, squeezed
    // Column 99 of the squeezed image comes from the far end of the source, near x = 199. A plain
    // cut would give 99 here.
    EXPECT_GT(qRed(bar.visibleProgress().toImage().pixel(99, 0)), 190);
    bar.setScaled(false);

    bar.setThumb(Solid(QSize(20, 20), Qt::blue), QRect(0, 0, 20, 20));
    // The limit takes the thumb's 20 pixels off the travel, 200 - 20 = 180, and the track then
    // runs from half a thumb: 10 + 0 at value 0, 10 + 180 = 190 at 100.
    bar.setThumbLimited(true);
    EXPECT_EQ(bar.extent(), 180);
    bar.setValue(0);
    EXPECT_EQ(bar.drawnTrack().width(), 10);
    bar.setValue(100);
    EXPECT_EQ(bar.drawnTrack().width(), 190);
    EXPECT_EQ(bar.drawnThumb(), QRect(190, 0, 20, 20));  // at the end of the track
}

TEST(ProgressBarTest, ClockSweepRevealsAroundTheCentre) {
    struct Case {
        float value;
        QPoint shown, hidden;
    };
    // 120 x 120: centre (59, 59), units 4 and 4.
    const Case cases[] = {
        {6, QPoint(70, 3), QPoint(90, 3)},     // the triangle up to x = 59 + 24
        {50, QPoint(100, 100), QPoint(20, 100)},  // the right half
        {100, QPoint(20, 100), QPoint(-1, -1)},   // everything
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        ProgressBarWidget bar;
        bar.resize(120, 120);
        bar.setCircular(true);
        bar.setProgressImage(Solid(QSize(120, 120), Qt::red), QRect(0, 0, 120, 120));
        bar.setOrientation(0);
        bar.setValue(c.value);
        const QImage image = Grab(&bar);
        EXPECT_TRUE(IsBarRed(image.pixel(c.shown)));
        // A negative x marks a case with nothing left to hide, as at 100.
        if (c.hidden.x() >= 0) {
            EXPECT_FALSE(IsBarRed(image.pixel(c.hidden)));
        }
    }
    // 121 x 121: centre (60, 60), units 5 and 4. At 12.5 the top-right
    // segment has ended (60 + 5 x 12.5 is past the edge) and the right side,
    // which starts at 13, reaches above the top.
    ProgressBarWidget bar;
    bar.setCircular(true);
    bar.setValue(12.5f);
    bar.setProgressImage(Solid(QSize(121, 121), Qt::red), QRect(0, 0, 121, 121));
    // The right side climbs 4 pixels per unit, so at 12.5 its point is (12.5 - 13) x 4 = -2.
    EXPECT_EQ(bar.sweepPolygon().first(), QPoint(121, -2));
}

TEST(ProgressBarTest, TouchesAreReportedAsPercentages) {
    QStringList calls;
    vz_widgets::WidgetCallbackRaisers raisers;
    raisers.progressBar = [&](const QString& id, int p) { calls << QString("14 %1 %2").arg(id).arg(p); };
    raisers.progressBarPress = [&](const QString& id) { calls << QString("32 %1").arg(id); };
    raisers.progressBarRelease = [&](const QString& id, int p) { calls << QString("35 %1 %2").arg(id).arg(p); };
    vz_widgets::SetWidgetCallbackRaisers(raisers);

    ProgressBarWidget bar;
    bar.setProperty("id", "volume");
    bar.resize(200, 40);
    // Orientation 1 measures from the right edge: x = 100 of 200 gives 50, 150 gives 25 and 200
    // gives 0.
    bar.setOrientation(1);
    bar.setTouchSize(200, 40);
    SendMouse(&bar, QEvent::MouseButtonPress, QPoint(100, 10));
    EXPECT_TRUE(calls.isEmpty());  // touch not enabled
    bar.setTouchEnabled(true);
    SendMouse(&bar, QEvent::MouseButtonPress, QPoint(100, 10));
    SendMouse(&bar, QEvent::MouseMove, QPoint(150, 10));
    SendMouse(&bar, QEvent::MouseButtonRelease, QPoint(200, 10));
    // A press reports its percentage before the press itself, while a release reports both in one
    // call.
    EXPECT_EQ(calls, (QStringList{"14 volume 50", "32 volume", "14 volume 25", "35 volume 0"}));
    EXPECT_EQ(bar.value(), 0.0f);  // the bar does not follow the touch

    struct Case {
        int orientation;
        QPoint at;
        int percent;
    };
    // Orientation 2 measures up from the bottom, so y = 10 of 40 gives 30 / 40 = 75. A position
    // before the start is held at 0, and an orientation outside 0 to 3 gives 0.
    for (const Case& c : {Case{0, QPoint(-5, 0), 0}, Case{0, QPoint(50, 0), 25}, Case{2, QPoint(0, 10), 75},
                          Case{2, QPoint(0, 40), 0}, Case{3, QPoint(0, 10), 25}, Case{5, QPoint(10, 10), 0}}) {
        SCOPED_TRACE(c.orientation);
        bar.setOrientation(c.orientation);
        EXPECT_EQ(bar.touchValue(c.at), c.percent);
    }

    calls.clear();
    bar.setOrientation(0);
    bar.setTouchSize(0, 0);  // nothing to measure against: no touch
    SendMouse(&bar, QEvent::MouseButtonPress, QPoint(0, 0));
    EXPECT_TRUE(calls.isEmpty());
    // The lambdas refer to locals of this test, so they must not stay installed after it returns.
    vz_widgets::SetWidgetCallbackRaisers({});
}

class RecordingBar : public ProgressBarWidget {
public:
    QList<float> values;

protected:
    // The base class runs first, so each entry is the value after that tick.
    void timerEvent(QTimerEvent* event) override {
        ProgressBarWidget::timerEvent(event);
        values << value();
    }
};

TEST(ProgressBarTest, AnimationRunsPast100AndStartsAgain) {
    int animationCallbacks = 0;
    vz_widgets::WidgetCallbackRaisers raisers;
    raisers.progressBarAnimation = [&](const QString&) { ++animationCallbacks; };
    vz_widgets::SetWidgetCallbackRaisers(raisers);

    RecordingBar bar;
    bar.startAnimation(10, 1);
    ASSERT_TRUE(QTest::qWaitFor([&] { return bar.values.size() >= 12; }));
    // The tick after 100 gives 10, not 110, and the next one stays at 10. The wait may let more
    // ticks through, hence only the first twelve are compared.
    EXPECT_EQ(bar.values.mid(0, 12), (QList<float>{10, 20, 30, 40, 50, 60, 70, 80, 90, 100, 10, 10}));
    EXPECT_EQ(animationCallbacks, 1);
    EXPECT_FALSE(bar.animating());

    bar.startAnimation(30, 1);
    // No events are processed between start and stop, so the second callback and the reset to 0
    // come from the calls themselves, not from a tick.
    bar.stopAnimation();
    EXPECT_EQ(animationCallbacks, 2);
    EXPECT_EQ(bar.value(), 0.0f);
    vz_widgets::SetWidgetCallbackRaisers({});
}

// Images the bar was given by URL are fetched again when the theme changes;
// the value keeps its share of the new image.
TEST(ProgressBarTest, ImagesGivenByUrlFollowTheTheme) {
    talvo::test::ImageFolder folder;
    folder.writeImage("BarDay/fill.png", QSize(100, 20), Qt::red);
    folder.writeImage("BarNight/fill.png", QSize(100, 20), Qt::blue);
    talvo::test::UseThemeFolders(folder, {"BarDay", "BarNight"});
    core_widget::ResourceManager* manager = core_widget::ResourceManager::defaultManager();

    vz_widgets::DisplayWidget display;
    auto* bar = new ProgressBarWidget(&display);
    bar->resize(100, 20);
    bar->setProgressImage(manager->pixmap("fill.png"), QRect(0, 0, 100, 20));
    // The pixmap set above carries no name, so the URL is given separately for the bar to look up
    // again under another theme.
    bar->setImageUrls({}, {"fill.png", ""}, {});
    bar->setOrientation(ProgressBarWidget::LeftToRight);
    bar->setValue(50);
    EXPECT_TRUE(IsBarRed(Grab(bar).pixel(10, 10)));
    EXPECT_FALSE(IsBarRed(Grab(bar).pixel(80, 10)));

    manager->setTheme("BarNight");  // the display refreshes its tree at once
    const QImage night = Grab(bar);
    EXPECT_EQ(night.pixel(10, 10), QColor(Qt::blue).rgba());
    // At 50 the strip ends at x = 50, so x = 80 must stay clear of the new image too.
    EXPECT_NE(night.pixel(80, 10), QColor(Qt::blue).rgba());
    EXPECT_EQ(bar->drawnTrack().width(), 50);
    manager->setTheme("BarDay");
    EXPECT_TRUE(IsBarRed(Grab(bar).pixel(10, 10)));
}

}  // namespace
