/*
 * Checks how an image widget picks, loads and draws its pictures, mostly by grabbing it and
 * comparing single pixels. The tests write small coloured files, hand their paths to the widget
 * and change focus, theme, visibility or the files themselves to see which picture appears.
 * Loading goes through the default ResourceManager, which all tests share, so settings such as
 * stretching must be put back. The later tests cover the focus animation, which needs a running
 * event loop, and the touch, drag and highlight handling.
 */
#include "widgets/image_widget.h"

#include <gtest/gtest.h>

#include <QAbstractEventDispatcher>
#include <QSignalSpy>
#include <QTest>

#include "widget_test_support.h"
#include "widgets/debug_highlight.h"
#include "widgets/resource_manager.h"

namespace {

using talvo::test::Grab;
using talvo::test::ImageFolder;
using vz_widgets::ImageRef;
using vz_widgets::ImageWidget;

// Counts only timers registered for this very object with the current thread's dispatcher, so it
// needs a running application object.
int TimersOf(QObject* object) { return QAbstractEventDispatcher::instance()->registeredTimers(object).size(); }

// The widget is 20 x 20 and the pictures are 10 x 10. Drawn unscaled from the corner, a picture
// covers (5, 5) but not (15, 15), and many of the checks rest on this difference.
class ImageWidgetTest : public ::testing::Test {
protected:
    void SetUp() override {
        red = folder.writeImage("red.png", QSize(10, 10), Qt::red);
        green = folder.writeImage("green.png", QSize(10, 10), Qt::green);
        blue = folder.writeImage("blue.png", QSize(10, 10), Qt::blue);
        image.resize(20, 20);
    }

    QRgb pixel(int x, int y) { return Grab(&image).pixel(x, y); }

    ImageFolder folder;
    QString red, green, blue;
    ImageWidget image;
};

TEST_F(ImageWidgetTest, ShowsTheNormalImageAndTheFocusImageWhileFocused) {
    image.setImages({red, ""}, {green, ""}, {blue, ""});
    EXPECT_EQ(pixel(5, 5), QColor(Qt::red).rgba());
    EXPECT_NE(pixel(15, 15), QColor(Qt::red).rgba());  // drawn at its own size
    image.setFocused(true);
    EXPECT_EQ(pixel(5, 5), QColor(Qt::green).rgba());
    image.setFocused(false);
    EXPECT_EQ(pixel(5, 5), QColor(Qt::red).rgba());

    // The setting belongs to the shared manager and would leak into later tests. The EXPECT in
    // between does not leave the test when it fails, so the reset below is still reached.
    core_widget::ResourceManager::defaultManager()->setStretchImages(true);
    EXPECT_EQ(pixel(15, 15), QColor(Qt::red).rgba());
    core_widget::ResourceManager::defaultManager()->setStretchImages(false);
}

// A focus image is drawn over the normal one: where it is clear (a ring, a
// frame), the control's own picture shows through it.
TEST_F(ImageWidgetTest, TheFocusImageIsDrawnOverTheNormalOne) {
    // Only the top row is green and the rest is transparent. With focus, (5, 0) must therefore
    // show the frame and (5, 5) the red picture beneath it.
    QImage ring(10, 10, QImage::Format_ARGB32);
    ring.fill(Qt::transparent);
    for (int x = 0; x < 10; ++x) ring.setPixel(x, 0, QColor(Qt::green).rgba());
    const QString frame = folder.writeImage("frame.png", ring);
    image.setImages({red, ""}, {frame, ""}, {});
    image.setFocused(true);
    EXPECT_EQ(pixel(5, 0), QColor(Qt::green).rgba());
    EXPECT_EQ(pixel(5, 5), QColor(Qt::red).rgba()) << "the normal image inside the frame";
    image.setFocused(false);
    EXPECT_EQ(pixel(5, 0), QColor(Qt::red).rgba());
}

// A picture is decoded when its widget is first drawn, not when it is set:
// the widgets of a built screen that is not shown hold no pixels.
TEST_F(ImageWidgetTest, APictureIsDecodedWhenItsWidgetIsFirstDrawn) {
    // The file is red when it is set and blue when it is first drawn. Blue on screen proves that
    // nothing was decoded in between.
    const QString later = folder.writeImage("later.png", QSize(10, 10), Qt::red);
    image.setImages({later, ""}, {}, {});
    folder.writeImage("later.png", QSize(10, 10), Qt::blue);  // the file as the first drawing finds it
    EXPECT_EQ(pixel(5, 5), QColor(Qt::blue).rgba());
    EXPECT_EQ(image.currentPixmap().toImage().pixel(5, 5), QColor(Qt::blue).rgba());
}

// A hidden widget lets a full-display picture go (the file as it is now is
// what its next drawing shows); an icon stays with the manager.
TEST_F(ImageWidgetTest, AHiddenWidgetLetsItsLargePictureGo) {
    struct Case {
        const char* what;
        QSize size;
        QColor shownAgain;
    };
    for (const Case& c : {Case{"a full-display picture", QSize(800, 480), Qt::blue},
                          Case{"an icon", QSize(10, 10), Qt::red}}) {
        SCOPED_TRACE(c.what);
        // The width makes the names differ ("shown_800.png", "shown_10.png"), so neither case can
        // find a picture the other has left with the manager.
        const QString name = QStringLiteral("shown_%1.png").arg(c.size.width());
        const QString file = folder.writeImage(name, c.size, Qt::red);
        ImageWidget widget;
        widget.resize(20, 20);
        widget.setImages({file, ""}, {}, {});
        widget.show();
        EXPECT_EQ(Grab(&widget).pixel(5, 5), QColor(Qt::red).rgba());
        // The file changes after the first drawing. The large picture is read again after hiding
        // and turns blue; the icon is still held and stays red.
        folder.writeImage(name, c.size, Qt::blue);
        widget.hide();
        widget.show();
        EXPECT_EQ(Grab(&widget).pixel(5, 5), c.shownAgain.rgba());
    }
}

// The cases run in order on one widget, so each expectation includes the effect of the rows before
// it. Kind 0 replaces the normal image, kind 1 the focus image and kind 2 neither; an empty
// reference changes nothing.
TEST_F(ImageWidgetTest, EmptyReferencesKeepTheStoredOnes) {
    struct Case {
        const char* what;
        ImageRef image;
        int kind;
        QString normal, focus;
    };
    image.setImages({red, ""}, {green, ""}, {});
    const Case cases[] = {
        {"kind 1, empty", {}, 1, red, green},
        {"kind 2", {blue, ""}, 2, red, green},
        {"kind 1", {blue, ""}, 1, red, blue},
        {"kind 0, empty", {}, 0, red, blue},
        {"kind 0", {green, ""}, 0, green, blue},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        image.setImage(c.image, c.kind);
        EXPECT_EQ(image.normalImage().url, c.normal);
        EXPECT_EQ(image.focusImage().url, c.focus);
    }
    EXPECT_EQ(pixel(5, 5), QColor(Qt::green).rgba());
}

TEST_F(ImageWidgetTest, RotationTurnsAboutTheCentreAndStaysCentred) {
    image.setImages({red, ""}, {}, {});
    image.setRotation(90);
    EXPECT_DOUBLE_EQ(image.property("rotation").toDouble(), 90.0);
    // Setting new image urls also resets the rotation from 90 to 0, but not the centred drawing:
    // the picture now covers 5 to 14 in both directions, so (2, 2) stays clear.
    image.setImageUrls({green, ""});
    EXPECT_DOUBLE_EQ(image.rotation(), 0.0);
    // Still drawn centred: the 10x10 image covers the middle, not the corner.
    EXPECT_EQ(pixel(10, 10), QColor(Qt::green).rgba());
    EXPECT_NE(pixel(2, 2), QColor(Qt::green).rgba());
}

TEST_F(ImageWidgetTest, FocusAnimationPlaysEveryFrameOnceAndKeepsTheLast) {
    image.setImages({red, ""}, {}, {});
    image.setFocusAnimation({red, green, blue});
    QSignalSpy anim(&image, &core_widget::Widget::animFocus);
    image.setFocused(true);
    image.setFocused(false);
    image.setFocused(true);  // a second run replaces the first
    // Checked before the event loop runs, so two starts must already have left a single timer.
    EXPECT_EQ(TimersOf(&image), 1);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !image.animating(); }, 5000));
    // The replaced run does not report its end; only the one that reaches the last frame does.
    EXPECT_EQ(anim.count(), 1);
    EXPECT_EQ(pixel(5, 5), QColor(Qt::blue).rgba());
    // The last frame stays visible although no image reference is current any more.
    EXPECT_TRUE(image.currentImage().empty());
    EXPECT_EQ(TimersOf(&image), 0);
}

TEST_F(ImageWidgetTest, AnimationWithoutFramesShowsTheFocusImage) {
    image.setImages({red, ""}, {green, ""}, {});
    // With no frames there is nothing to play, so focus falls back to the ordinary focus image at
    // once and no animation is started.
    image.setFocusAnimation({});
    image.setFocused(true);
    EXPECT_FALSE(image.animating());
    EXPECT_EQ(pixel(5, 5), QColor(Qt::green).rgba());
}

TEST_F(ImageWidgetTest, ThemeRefreshLoadsTheImageAgain) {
    folder.writeImage("Day/icon.png", QSize(10, 10), Qt::red);
    folder.writeImage("Night/icon.png", QSize(10, 10), Qt::blue);
    talvo::test::UseThemeFolders(folder, {"Day", "Night"});
    core_widget::ResourceManager* manager = core_widget::ResourceManager::defaultManager();
    image.setImages({"icon.png", ""}, {}, {});
    EXPECT_EQ(pixel(5, 5), QColor(Qt::red).rgba());
    // The widget was given a bare file name, so the same reference leads to the Night folder once
    // the theme has changed and refreshTheme() looks it up again.
    manager->setTheme("Night");
    image.refreshTheme();
    EXPECT_EQ(pixel(5, 5), QColor(Qt::blue).rgba());

    image.setPixmap(QPixmap());  // a pixmap set directly stays
    // Were the earlier "icon.png" still remembered, this refresh would bring it back and the
    // pixmap would not be null.
    image.refreshTheme();
    EXPECT_TRUE(image.currentPixmap().isNull());
}

TEST_F(ImageWidgetTest, TouchesGoToTheHandlersAndTheOverlayIsYellow) {
    QSignalSpy pressed(&image, &core_widget::Widget::pressed);
    QSignalSpy released(&image, &core_widget::Widget::released);
    talvo::test::SendMouse(&image, QEvent::MouseButtonPress, QPoint(5, 5));
    talvo::test::SendMouse(&image, QEvent::MouseButtonRelease, QPoint(5, 5));
    EXPECT_EQ(pressed.count(), 1);
    EXPECT_EQ(released.count(), 1);

    // The direction is given in upper case and read back in lower case. Passing false as the first
    // argument below removes the handler again.
    image.setDragHandler(true, false, QRect(), "X", 0);
    EXPECT_EQ(image.dragHandler()->direction(), "x");
    image.setDragHandler(false, false, QRect(), "", 0);
    EXPECT_EQ(image.dragHandler(), nullptr);

    core_widget::Widget::PenPair pens;
    // The switch is global, so it is turned off straight after the call; the pens were already
    // filled in and can be checked afterwards.
    SetDebugHighlightEnabled(true);
    EXPECT_TRUE(image.highlightPen(pens));
    SetDebugHighlightEnabled(false);
    EXPECT_EQ(pens.first.color(), QColor(Qt::yellow));
    EXPECT_EQ(pens.first.style(), Qt::DashDotDotLine);
}

}  // namespace
