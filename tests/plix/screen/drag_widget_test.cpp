// Moving widgets: the widget handle, the linear move and the drag widget
// driven by a tick bindable.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "plix/binding/bindable.h"
#include "plix/screen/drag_widget.h"
#include "plix/screen/rhmi_api.h"
#include "support/fake_rhmi.h"
#include "support/log_capture.h"

namespace {

using plix::DragWidget;
using plix::LinearAnimation;
using plix::Point;
using talvo::test::FakeRhmi;
using talvo::test::LogCapture;
using Texts = std::vector<std::string>;

// Each test drives the same chain: moveTo asks the fake for the start place, binds to the shared
// tick, and the recorded setWidgetPos calls show which places the widget took.
class DragWidgetTest : public ::testing::Test {
protected:
    void SetUp() override {
        SetRhmiApi(&fake, false);
        // The hook reads start when it is called, so a test may change start after SetUp as long
        // as it does so before moveTo.
        fake.hooks.getWidgetPos = [this](const char*, std::int16_t* x, std::int16_t* y, int*, int*) {
            if (x != nullptr) *x = static_cast<std::int16_t>(start.x);
            if (y != nullptr) *y = static_cast<std::int16_t>(start.y);
            return 0;
        };
        DragWidget::setTimerBindable(&tick);
        fake.clearCalls();
    }
    // The timer pointer and the renderer are set globally and would outlive the fixture, so both
    // are cleared before tick and fake are destroyed.
    void TearDown() override {
        DragWidget::setTimerBindable(nullptr);
        SetRhmiApi(nullptr, false);
    }

    void Tick(int times) {
        for (int i = 0; i < times; ++i) tick.set(tick.value() + 1);
    }

    // Takes the x out of each recorded argument text: in "tile_3, 100, 0" the first ", " is at 6,
    // the rest from 8 is "100, 0", and stoi stops at the comma with 100.
    std::vector<int> XsShown() const {
        std::vector<int> xs;
        for (const std::string& args : fake.callsTo("setWidgetPos")) {
            const auto first = args.find(", ");
            xs.push_back(std::stoi(args.substr(first + 2)));
        }
        return xs;
    }

    FakeRhmi fake;
    plix::Bindable<int> tick;
    Point start;
};

// The per-step amount is the integer quotient, cut toward zero: 100 / 35 gives 2, so step 33 is at
// 66, and step 34, the last, lands on the target itself. With -100 and 10 the amounts are -2 and
// 0.
TEST(LinearAnimationTest, EveryStepButTheLastAdvancesByTheTruncatedAmount) {
    struct Case {
        Point from, to;
        int steps, step;
        Point expected;
    };
    const Case cases[] = {
        {{0, 0}, {100, 0}, 35, 0, {0, 0}},      {{0, 0}, {100, 0}, 35, 33, {66, 0}},
        {{0, 0}, {100, 0}, 35, 34, {100, 0}},   {{0, 0}, {-100, 10}, 35, 1, {-2, 0}},
        {{0, 0}, {-100, 70}, 35, 33, {-66, 66}}, {{5, 5}, {5, 5}, 35, 20, {5, 5}},
    };
    for (const Case& c : cases) {
        LinearAnimation move;
        move.from = c.from;
        move.to = c.to;
        move.steps = c.steps;
        EXPECT_EQ(move.stepCount(), c.steps);
        EXPECT_EQ(move.pointAt(c.step), c.expected) << c.step;
    }
}

// moveTo shows step 0 itself, so 34 ticks finish the move; the other 6 of the 40 must add nothing.
TEST_F(DragWidgetTest, MoveGoesThroughThirtyFiveStepsOneTickEach) {
    DragWidget tile("tile_3");
    tile.moveTo({100, 0});
    Tick(40);

    std::vector<int> expected;
    for (int s = 0; s < 34; ++s) expected.push_back(2 * s);
    expected.push_back(100);
    EXPECT_EQ(XsShown(), expected);
    // The start is asked for once, not again at each step.
    EXPECT_EQ(fake.count("getWidgetPos"), 1);
    EXPECT_TRUE(tick.callBacks.empty());  // unbound after the last step
    EXPECT_EQ(fake.callsTo("setWidgetPos").back(), "tile_3, 100, 0");
}

// A distance of zero is not cut short: each step advances by 0 and is still sent.
TEST_F(DragWidgetTest, MoveToTheCurrentPlaceShowsItThirtyFiveTimes) {
    start = {40, 7};
    DragWidget tile("tile_1");
    tile.moveTo({40, 7});
    Tick(50);
    const Texts shown = fake.callsTo("setWidgetPos");
    EXPECT_EQ(shown, Texts(35, "tile_1, 40, 7"));
}

TEST_F(DragWidgetTest, ANewMoveReleasesTheRunningOne) {
    auto tile = std::make_unique<DragWidget>("tile_2");
    tile->moveTo({100, 0});
    Tick(3);
    tile->moveTo({0, 0});
    // The second moveTo replaces the first callback; two would advance the widget twice per tick.
    EXPECT_EQ(tick.callBacks.count, 1u);
    tile.reset();  // mid-move: its tick callback goes with it
    EXPECT_TRUE(tick.callBacks.empty());
    fake.clearCalls();
    Tick(5);
    EXPECT_TRUE(fake.callsTo("setWidgetPos").empty());
}

TEST_F(DragWidgetTest, ReleaseStopsWhereTheMoveWasAndReleasingAgainChangesNothing) {
    DragWidget tile("tile_4");
    tile.moveTo({100, 0});
    Tick(2);
    tile.releaseTimerBinding();
    Tick(5);
    // Step 0 comes from moveTo and two ticks add 2 and 4. Releasing does not jump to the target.
    EXPECT_EQ(XsShown(), (std::vector<int>{0, 2, 4}));
    tile.releaseTimerBinding();

    // Releasing a finished move finds no callback.
    tile.moveTo({10, 0});
    Tick(40);
    tile.releaseTimerBinding();
    EXPECT_TRUE(tick.callBacks.empty());
}

TEST_F(DragWidgetTest, WithoutATimerTheWidgetStays) {
    DragWidget::setTimerBindable(nullptr);
    LogCapture capture;
    DragWidget tile(std::string("tile_5"));
    tile.moveTo({100, 0});
    tile.start();
    tile.update();
    EXPECT_TRUE(fake.callsTo("setWidgetPos").empty());
    EXPECT_EQ(capture.lines(),
              (Texts{"[DragWidget] Timer bindable not set", "[DragWidget] start", "[DragWidget] update"}));
}

TEST_F(DragWidgetTest, FailedQueriesReadAsOrigin) {
    fake.hooks.getWidgetPos = nullptr;
    fake.setResult("getWidgetPos", -1);
    fake.setResult("getTouchCoords", -1);
    // Writes coordinates and then fails, so an origin result proves that the outputs of a failed
    // query are dropped.
    fake.hooks.getTouchCoords = [](int* x, int* y) {
        *x = 5;
        *y = 6;
        return -1;
    };
    const plix::VzXmlWidget widget("w");
    EXPECT_EQ(widget.getWidgetPos(), Point{});
    EXPECT_EQ(widget.getTouchCoords(), Point{});
    fake.hooks.getTouchCoords = [](int* x, int* y) {
        *x = 300;
        *y = 400;
        return 0;
    };
    EXPECT_EQ(widget.getTouchCoords(), (Point{300, 400}));
    // 70000 - 65536 = 4464, while -3 fits and stays.
    widget.setWidgetPos({70000, -3});  // cut to 16 bits
    EXPECT_EQ(fake.callsTo("setWidgetPos"), Texts{"w, 4464, -3"});
}

}  // namespace
