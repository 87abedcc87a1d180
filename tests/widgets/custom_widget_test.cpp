/*
 * Plays animations on a CustomWidget and follows both of its reports: the frame callback, recorded
 * as "id name frame" text, and the animGeneric signal, which carries the handle of a finished
 * play. Frames come from a timer, so each wait keeps processing events until the fixture's lists
 * show what is expected. Names the widget was not given are mixed in to show what each call does
 * with them.
 */
#include "widgets/custom_widget.h"

#include <gtest/gtest.h>

#include <QCoreApplication>

#include "support/wait_for.h"
#include "widget_test_support.h"
#include "widgets/widget_callbacks.h"

namespace {

using vz_widgets::CustomWidget;

class CustomWidgetTest : public ::testing::Test {
protected:
    void SetUp() override {
        vz_widgets::WidgetCallbackRaisers raisers;
        raisers.customWidgetTimer = [this](const QString& id, const QString& name, double frame) {
            frames << QString("%1 %2 %3").arg(id, name).arg(frame);
        };
        vz_widgets::SetWidgetCallbackRaisers(raisers);
        widget.setProperty("id", "gauge");
        widget.addAnimation("needle");
        widget.addAnimation("glow");
        QObject::connect(&widget, &core_widget::Widget::animGeneric, [this](int32_t handle) { done << handle; });
    }
    // The callbacks are shared by the process and the one set above captures this fixture, so it
    // must be replaced before the fixture is destroyed.
    void TearDown() override { vz_widgets::SetWidgetCallbackRaisers({}); }

    bool waitFor(const std::function<bool()>& condition) {
        return talvo::test::WaitFor([&] {
            // The timer ticks only while events are processed; without this the condition would
            // never change.
            QCoreApplication::processEvents();
            return condition();
        });
    }

    CustomWidget widget;
    QStringList frames;
    QList<int> done;  // the handles of the completions
};

TEST_F(CustomWidgetTest, PlayReportsEachFrameThenCompletes) {
    widget.playAnimation("needle", 2, 4, 1, 77);
    EXPECT_EQ(widget.frames().value("needle"), 4);  // the map holds the end frame at once
    ASSERT_TRUE(waitFor([&] { return done.count() == 1; }));
    // The start frame is not reported: a play from 2 to 4 gives 3 and 4.
    EXPECT_EQ(frames, (QStringList{"gauge needle 3", "gauge needle 4"}));
    EXPECT_EQ(done.at(0), 77);
    EXPECT_EQ(widget.timerId(), -1);

    // A start frame equal to the end completes at the first tick, silently.
    frames.clear();
    widget.playAnimation("glow", 5, 5, 1, 78);
    ASSERT_TRUE(waitFor([&] { return done.count() == 2; }));
    EXPECT_TRUE(frames.isEmpty());

    // A name the widget does not have changes only the handle.
    widget.playAnimation("missing", 0, 9, 1, 79);
    EXPECT_EQ(widget.animateHandle(), 79);
    EXPECT_EQ(widget.timerId(), -1);
    EXPECT_FALSE(widget.hasAnimation("missing"));
}

TEST_F(CustomWidgetTest, BulkPlayJoinsTheWidgetsNamesAndRunsEvenWithoutThem) {
    const char* names[] = {"glow", "other", "needle"};
    // The unknown "other" is dropped and each remaining name is followed by a line break, which
    // explains the break before the frame number.
    widget.playAnimations(names, 3, 0, 1, 1, 5);
    ASSERT_TRUE(waitFor([&] { return done.count() == 1; }));
    EXPECT_EQ(frames, QStringList{"gauge glow\nneedle\n 1"});

    frames.clear();
    const char* foreign[] = {"other"};
    widget.playAnimations(foreign, 1, 0, 1, 1, 6);
    ASSERT_TRUE(waitFor([&] { return done.count() == 2; }));
    // With no name left the joined text is empty, hence two spaces, but the play still runs and
    // completes.
    EXPECT_EQ(frames, QStringList{"gauge  1"});
}

TEST_F(CustomWidgetTest, SetFrameAndStopEndThePlay) {
    // An end frame this far off keeps the play running while the calls below interrupt it.
    widget.playAnimation("needle", 0, 1000, 1, 1);
    ASSERT_TRUE(waitFor([&] { return !frames.isEmpty(); }));
    widget.setAnimationFrame("needle", 12);
    EXPECT_EQ(widget.timerId(), -1);
    EXPECT_EQ(widget.frames().value("needle"), 12);
    widget.setAnimationFrame("elsewhere", 3);
    EXPECT_FALSE(widget.hasAnimation("elsewhere"));

    widget.playAnimation("glow", 0, 1000, 1, 2);
    widget.stopAnimation(-1);
    // The running timer dies at its next tick; a new play starts cleanly.
    frames.clear();
    widget.playAnimation("glow", 0, 1, 1, 3);
    // A count of one also shows that the two interrupted plays, handles 1 and 2, had not reported
    // completion.
    ASSERT_TRUE(waitFor([&] { return done.count() == 1; }));
    // Going from 0 to 1 takes one step, so a second entry would be a stray frame of the stopped
    // play.
    EXPECT_EQ(frames, QStringList{"gauge glow 1"});
}

TEST_F(CustomWidgetTest, PaintsNamesAndFramesAndLetsTouchesThrough) {
    EXPECT_TRUE(widget.testAttribute(Qt::WA_TransparentForMouseEvents));
    widget.resize(200, 80);
    widget.setAnimationFrame("needle", 7);
    const QImage image = talvo::test::Grab(&widget);
    int white = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) white += image.pixel(x, y) == qRgb(255, 255, 255);
    // The shape of the text depends on the font, so the test asks only for a fair number of pure
    // white pixels instead of an exact picture.
    EXPECT_GT(white, 20);
}

}  // namespace
