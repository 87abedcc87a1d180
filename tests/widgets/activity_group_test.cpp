/*
 * Checks frame animation by letting Qt timers run, and group behaviour by calling the widgets
 * directly. Ticks arrive only while events are processed, so the animation test waits on a
 * condition and then reads the frame index, the registered timers or a grabbed pixel. The group
 * test follows focus down a nested tree, and a named selector from its registration to its call.
 */
#include <gtest/gtest.h>

#include <QAbstractEventDispatcher>
#include <QPointer>
#include <QTest>
#include <QTimerEvent>

#include "widget_test_support.h"
#include "widgets/activity_indicator_widget.h"
#include "widgets/group_widget.h"
#include "widgets/image_widget.h"
#include "widgets/label_widget.h"
#include "widgets/state_selectors.h"

namespace {

using vz_widgets::ActivityIndicatorWidget;
using vz_widgets::GroupWidget;

// Asks the dispatcher of the calling thread, so the object's timers must run in that thread.
int TimersOf(QObject* object) { return QAbstractEventDispatcher::instance()->registeredTimers(object).size(); }

// Records the frame index after every tick.
class RecordingIndicator : public ActivityIndicatorWidget {
public:
    QList<int> frames;

protected:
    void timerEvent(QTimerEvent* event) override {
        // The base class goes first because it advances the frame; recorded before it, the list
        // would begin with 0 instead of 1.
        ActivityIndicatorWidget::timerEvent(event);
        frames.append(frameIndex());
    }
};

QPixmap Solid(QColor colour) {
    QPixmap pixmap(4, 4);
    pixmap.fill(colour);
    return pixmap;
}

TEST(ActivityIndicatorTest, CyclesItsFramesAndStopsOnTheFrameShown) {
    const QList<QColor> colours{Qt::red, Qt::green, Qt::blue, Qt::yellow};
    RecordingIndicator spinner;
    spinner.resize(8, 8);
    spinner.setFrames({Solid(colours[0]), Solid(colours[1]), Solid(colours[2]), Solid(colours[3])});
    spinner.start(5);
    EXPECT_EQ(spinner.frameIndex(), 0);
    ASSERT_TRUE(QTest::qWaitFor([&] { return spinner.frames.size() >= 6; }));
    // Four frames wrap after index 3. The list is cut to six because more ticks may arrive before
    // the wait ends.
    EXPECT_EQ(spinner.frames.mid(0, 6), (QList<int>{1, 2, 3, 0, 1, 2}));

    spinner.start(5);  // again: from 0, the earlier timer dies at its next tick
    EXPECT_EQ(spinner.frameIndex(), 0);
    ASSERT_TRUE(QTest::qWaitFor([&] { return TimersOf(&spinner) == 1; }));

    spinner.stop();  // the timer dies at its next tick; the frame stays
    ASSERT_TRUE(QTest::qWaitFor([&] { return TimersOf(&spinner) == 0; }));
    // Read once no timer is left, so the index cannot move between here and the grab.
    const int shown = spinner.frameIndex();
    EXPECT_EQ(talvo::test::Grab(&spinner).pixel(4, 4), colours[shown].rgba());
}

TEST(ActivityIndicatorTest, WithoutFramesOnlyTheBackgroundIsDrawn) {
    ActivityIndicatorWidget spinner;
    spinner.resize(8, 8);
    spinner.setBackground(Solid(Qt::green));
    EXPECT_EQ(talvo::test::Grab(&spinner).pixel(4, 4), QColor(Qt::green).rgba());
}

class CountingSelector : public vz_widgets::IStateSelector {
public:
    int selectState(int value) override {
        ++calls;
        // Returning the value unchanged makes it the state, so currentState() can be compared with
        // the number passed in.
        return value;
    }
    void showAppliedLook() override {}
    int calls = 0;
};

TEST(GroupWidgetTest, FocusReachesNestedWidgetsAndSelectorsAnswerByName) {
    // Parents are declared before their children, so children are destroyed first and no parent
    // deletes an object on the stack.
    GroupWidget group;
    core_widget::Widget box(&group);
    vz_widgets::ImageWidget nested(&box);
    vz_widgets::LabelWidget label(&group);
    group.setFocused(true);
    EXPECT_TRUE(nested.focus());
    EXPECT_TRUE(label.focus());
    group.setFocused(false);
    EXPECT_FALSE(nested.focus());

    // QPointer turns null when its object is deleted, which lets the test see what the second
    // addStateSelector does to the first selector.
    QPointer<CountingSelector> first = new CountingSelector;
    auto* second = new CountingSelector;
    group.addStateSelector("icon", first);
    group.addStateSelector("icon", second);
    EXPECT_TRUE(first.isNull());  // the replaced one is deleted
    EXPECT_TRUE(group.selectElementState("icon", 4));
    EXPECT_EQ(second->calls, 1);
    EXPECT_EQ(second->currentState(), 4);
    EXPECT_FALSE(group.selectElementState("absent", 4));
}

}  // namespace
