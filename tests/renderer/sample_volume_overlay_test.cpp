// The volume overlay (6141) of the sample's display type 3 in the Qt
// renderer: it takes the touches on its own area, so a tap on it reaches
// nothing under it, and it lies where no page of the centre display has a
// control, so it hides none.

#include <gtest/gtest.h>

#include <QSettings>
#include <QStringList>

#include <algorithm>

#include "renderer/rhmi_factory.h"
#include "sample_project_fixture.h"

namespace {

class SampleVolumeOverlay : public talvo::test::SampleProjectTest {
protected:
    void SetUp() override {
        // The display set of display type 3, which shows the overlay.
        RhmiStartupValues::instance().displayType = 3;
        SampleProjectTest::SetUp();
        if (HasFatalFailure()) return;
        centre = renderer.displayWidget(0);
        ASSERT_NE(centre, nullptr);
        ASSERT_EQ(renderer.showScreen("6141", 0), 0);
        settle();
        overlay = centre->findChild<QWidget*>(QStringLiteral("volume_view"));
        ASSERT_NE(overlay, nullptr);
    }
    void TearDown() override {
        SampleProjectTest::TearDown();
        RhmiStartupValues::instance().displayType = kDisplayTypeBefore;
    }

    // The overlay's area on the centre display.
    QRect area() const { return QRect(overlay->mapTo(centre, QPoint(0, 0)), overlay->size()); }

    // The screen ids of the type's centre display.
    static QStringList CentreScreens() {
        QSettings map(QStringLiteral(TALVO_SAMPLE_DIR "/project/displays/type3/center.ini"), QSettings::IniFormat);
        QStringList ids;
        map.beginGroup(QStringLiteral("ScreenIdToFilename"));
        const int size = map.beginReadArray(QStringLiteral("ScreenIdToFilename"));
        for (int i = 0; i < size; ++i) {
            map.setArrayIndex(i);
            ids << map.value(QStringLiteral("ScreenId")).toString();
        }
        map.endArray();
        map.endGroup();
        return ids;
    }

    static inline const qint64 kDisplayTypeBefore = RhmiStartupValues::instance().displayType;
    QWidget* centre = nullptr;
    QWidget* overlay = nullptr;
};

// Every point of the overlay's area, over the controls home, lands on the
// overlay.
TEST_F(SampleVolumeOverlay, ATapOnTheOverlayReachesNothingUnderIt) {
    ASSERT_EQ(renderer.showScreen("6001", 0), 0);
    settle();
    ASSERT_NE(screenNamed(QStringLiteral("vc_home_type3")), nullptr);
    ASSERT_FALSE(area().isEmpty());
    QStringList through;
    for (int y = area().top(); y <= area().bottom(); y += 4)
        for (int x = area().left(); x <= area().right(); x += 4) {
            QWidget* hit = centre->childAt(x, y);
            if (hit != overlay && !overlay->isAncestorOf(hit))
                through << QStringLiteral("%1,%2: %3").arg(x).arg(y).arg(hit ? hit->property("id").toString() : "");
        }
    EXPECT_TRUE(through.isEmpty()) << through.mid(0, 10).join(QLatin1String("; ")).toStdString();
}

// No control of any screen shown under the overlay (a widget that takes
// touch, a list) lies in its area.
TEST_F(SampleVolumeOverlay, ItCoversNoControlOfAnyPage) {
    const int overlayZ = overlay->property("ZOrder").toInt();
    QStringList covered;
    const QStringList screens = CentreScreens();
    ASSERT_GT(screens.size(), 200);
    for (const QString& id : screens) {
        if (id == QLatin1String("6141") || renderer.showScreen(id.toUtf8().constData(), 0) != 0) continue;
        settle();
        renderer.forEachLoadedScreen([&](RhmiWidget::Screen* screen) {
            QWidget* page = screen->screenWidget;
            if (page == nullptr || !page->isVisibleTo(centre) || !centre->isAncestorOf(page)) return false;
            QWidget* view = page->parentWidget();
            if (view != nullptr && view->property("ZOrder").toInt() > overlayZ) return false;
            QVector<QWidget*> controls;
            for (auto it = screen->widgetInputs.cbegin(); it != screen->widgetInputs.cend(); ++it) {
                const QVector<int>& numbers = it.value();
                if (std::any_of(numbers.begin(), numbers.end(),
                                [](int n) { return n == 77 || n == 78 || n == 79 || n == 152; }))
                    controls << it.key();
            }
            for (QWidget* list : screen->lists) controls << list;
            for (QWidget* control : controls) {
                if (control == nullptr || !control->isVisibleTo(centre) ||
                    control->testAttribute(Qt::WA_TransparentForMouseEvents))
                    continue;
                // A backdrop that takes the touches beside a pop-up (the
                // smart controls' dismiss) is no control the overlay hides.
                if (control->width() >= centre->width() / 2 && control->height() >= centre->height() / 2) continue;
                if (QRect(control->mapTo(centre, QPoint(0, 0)), control->size()).intersects(area()))
                    covered << id + QLatin1Char(' ') + control->property("id").toString();
            }
            return false;
        });
        renderer.hideScreen(id.toUtf8().constData(), 0);
        settle();
    }
    covered.removeDuplicates();
    EXPECT_TRUE(covered.isEmpty()) << covered.join(QLatin1String(", ")).toStdString();
}

}  // namespace
