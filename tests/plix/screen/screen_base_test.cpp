// The screen base: which screen bases take user input and list events, the
// default handlers and the hooks behind them.

#include <memory>
#include <stdexcept>
#include <utility>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/screen_inputs.h"
#include "plix/screen/rhmi_api.h"
#include "plix/screen/screen_base.h"
#include "support/fake_rhmi.h"
#include "support/log_capture.h"

namespace {

using plix::ScreenBase;
using talvo::test::FakeRhmi;
using talvo::test::LogCapture;
using Texts = std::vector<std::string>;

std::string Join(const std::vector<int>& values) {
    std::string text;
    for (int v : values) text += (text.empty() ? "" : " ") + std::to_string(v);
    return text;
}
std::string Join(const Texts& values) {
    std::string text;
    for (const std::string& v : values) text += (text.empty() ? "" : " ") + v;
    return text;
}

// Notes every event handler it receives.
class RecordingScreen : public ScreenBase {
public:
    explicit RecordingScreen(const std::string& id, bool takesInputWhenHidden = false)
        : ScreenBase(id), mTakesInputWhenHidden(takesInputWhenHidden) {}

    Texts calls;

    void onScreenShow() override {}
    void onScreenHide() override {}
    bool acceptsEventsWhenHidden() override { return mTakesInputWhenHidden; }
    // None of the recording overrides calls the base handler, which would feed the hooks. That way
    // anything found in the hooks came from the dispatcher itself.
    void onEvent(const std::string& w, int id) override { calls.push_back("onEvent(" + w + ", " + std::to_string(id) + ")"); }
    void onEvent(const std::string& w, const std::string& n, const std::vector<int>& v) override {
        calls.push_back("onEvent(" + w + ", " + n + ", int [" + Join(v) + "])");
    }
    void onEvent(const std::string& w, const std::string& n, const Texts& v) override {
        calls.push_back("onEvent(" + w + ", " + n + ", text [" + Join(v) + "])");
    }
    void onEvent(const std::string& w, const std::string& n) override { calls.push_back("onEvent(" + w + ", " + n + ")"); }
    void onProgressEvent(const std::string& w, int v) override {
        calls.push_back("onProgressEvent(" + w + ", " + std::to_string(v) + ")");
    }
    void onScrollPage(int current, int count) override {
        calls.push_back("onScrollPage(" + std::to_string(current) + ", " + std::to_string(count) + ")");
    }
    void onDragEventBegin(const std::string& w) override { calls.push_back("onDragEventBegin(" + w + ")"); }
    void onDragEvent(const std::string& w) override { calls.push_back("onDragEvent(" + w + ")"); }
    void onDragEventEnd(const std::string& w) override { calls.push_back("onDragEventEnd(" + w + ")"); }

private:
    bool mTakesInputWhenHidden;
};

// Keeps every default handler.
class DefaultScreen : public ScreenBase {
public:
    using ScreenBase::ScreenBase;
    void onScreenShow() override {}
    void onScreenHide() override {}
};

// A screen logic that is not a screen base (as the generated screens).
class PlainScreenLogic : public plix::BindableScreenLogic {
public:
    using BindableScreenLogic::BindableScreenLogic;
    void onScreenShow() override {}
    void onScreenHide() override {}
};

// Both hooks are process-wide and their lambdas hold this, so TearDown() has to remove them before
// the fixture is destroyed.
class ScreenBaseTest : public ::testing::Test {
protected:
    void SetUp() override {
        plix::SetScreenEventHook([this](const int& id) { numeric.push_back(id); });
        plix::ScreenNamedEventHook = [this](const std::string& name) { named.push_back(name); };
    }
    void TearDown() override {
        plix::SetScreenEventHook(nullptr);
        plix::ScreenNamedEventHook = nullptr;
    }
    std::vector<int> numeric;
    Texts named;
};

// A numeric event can reach the screen both as a number and as its text: 55 gives two entries that
// look alike, one per onEvent overload. In " -3x" the number is read up to the x, giving -3, while
// the text form keeps the event as it came. 21226 and 21228 call a drag handler first and then
// onEvent once. The evG_ names go to a drag handler alone, without an onEvent call.
TEST_F(ScreenBaseTest, UserInputWithoutValueOnAShownScreenBase) {
    RecordingScreen screen("6201");
    screen.show();
    struct Case {
        const char* event;
        Texts calls;
    };
    const Case cases[] = {
        {"21226", {"onDragEvent(w)", "onEvent(w, 21226)"}},
        {"21228", {"onDragEventEnd(w)", "onEvent(w, 21228)"}},
        {"55", {"onEvent(w, 55)", "onEvent(w, 55)"}},
        {" -3x", {"onEvent(w, -3)", "onEvent(w,  -3x)"}},
        {"evG_Drag_Begin", {"onDragEventBegin(w)"}},
        {"evG_Drag", {"onDragEvent(w)"}},
        {"evG_Drag_End", {"onDragEventEnd(w)"}},
        {"Press", {"onEvent(w, Press)"}},
    };
    for (const Case& c : cases) {
        screen.calls.clear();
        ScreenBase::dispatchUserInput("6201", "w", c.event);
        EXPECT_EQ(screen.calls, c.calls) << c.event;
    }
    // Handled: the dispatcher itself calls no hook.
    EXPECT_TRUE(numeric.empty());
    EXPECT_TRUE(named.empty());
}

// With a value the screen gets up to three calls in a fixed order: the value as integer, the value
// as text, and event and value joined as Press(7). "on" is no number, so the integer call is
// dropped and the other two remain. A null widget name arrives as an empty text.
TEST_F(ScreenBaseTest, UserInputWithValueOnAShownScreenBase) {
    RecordingScreen screen("6202");
    screen.show();
    ScreenBase::dispatchUserInput("6202", "btn", "Press", "7");
    EXPECT_EQ(screen.calls, (Texts{"onEvent(btn, Press, int [7])", "onEvent(btn, Press, text [7])",
                                   "onEvent(btn, Press(7))"}));
    screen.calls.clear();
    ScreenBase::dispatchUserInput("6202", nullptr, "Press", "on");
    EXPECT_EQ(screen.calls, (Texts{"onEvent(, Press, text [on])", "onEvent(, Press(on))"}));
    EXPECT_TRUE(numeric.empty());
    EXPECT_TRUE(named.empty());
}

// Each input is counted for its screen, taken by a logic or not, so that a
// chart can tell whether the person used a pop-up while its time ran.
TEST_F(ScreenBaseTest, EachInputIsCountedForItsScreen) {
    RecordingScreen screen("6205");
    screen.show();
    // Counts are kept for the whole process and another test uses the same id, so only the
    // difference can be compared.
    const std::uint64_t before = plix::ScreenInputCount(6205);
    const std::uint64_t other = plix::ScreenInputCount(6206);
    ScreenBase::dispatchUserInput("6205", "w", "55");
    ScreenBase::dispatchUserInput("6205", "btn", "Press", "7");
    screen.hide("6205");
    ScreenBase::dispatchUserInput("6205", "w", "Press");  // hidden: to the hooks, and counted
    EXPECT_EQ(plix::ScreenInputCount(6205), before + 3);
    EXPECT_EQ(plix::ScreenInputCount("6205"), before + 3);
    EXPECT_EQ(plix::ScreenInputCount(6206), other);
}

// Two kinds of logic leave input to the hooks here: one that is not a ScreenBase, and a ScreenBase
// that is hidden and does not ask for input. In both cases the numeric hook and the named hook
// each get the event.
TEST_F(ScreenBaseTest, InputNoScreenBaseTakesGoesToTheHooks) {
    PlainScreenLogic generated("6203");
    RecordingScreen hidden("6204");
    LogCapture capture;

    ScreenBase::dispatchUserInput("6203", "w", "42");
    ScreenBase::dispatchUserInput("6204", "w", "43");
    EXPECT_EQ(numeric, (std::vector<int>{42, 43}));
    EXPECT_EQ(named, (Texts{"42", "43"}));
    EXPECT_TRUE(hidden.calls.empty());
    EXPECT_TRUE(capture.lines().empty());

    numeric.clear();
    named.clear();
    ScreenBase::dispatchUserInput("9999", "w", "44");
    ScreenBase::dispatchUserInput("6203", "w", "abc");
    // A number too large for int fails like a text that is no number: the numeric hook is skipped,
    // the reason is logged and the named hook gets the original text.
    ScreenBase::dispatchUserInput("6203", "w", "99999999999");
    EXPECT_EQ(numeric, std::vector<int>{44});
    EXPECT_EQ(named, (Texts{"44", "abc", "99999999999"}));
    EXPECT_EQ(capture.lines(), (Texts{"[ScreenBase] iterateScreens failed:, 9999",
                                      "[ScreenBase] sendEvent, for, abc, invalid stoi argument",
                                      "[ScreenBase] sendEvent, for, 99999999999, stoi argument out of range"}));

    // A failing statechart send is logged; the named form still goes out.
    plix::SetScreenEventHook([](const int&) { throw std::runtime_error("queue full"); });
    named.clear();
    capture.clear();
    // The exception must end inside the dispatcher; if it escaped, the named event after it would
    // be lost and the caller would have to handle it.
    ScreenBase::dispatchUserInput("6203", "w", "45");
    EXPECT_EQ(capture.lines(), Texts{"[ScreenBase] sendEvent, for, 45, queue full"});
    EXPECT_EQ(named, Texts{"45"});

    // With a value only the named forms are sent.
    named.clear();
    capture.clear();
    // A numeric value is announced twice, once for its integer form and once for its text form.
    // For x the integer conversion fails and is logged, so Press(x) comes once. The numeric hook
    // still throws here, and the absence of "queue full" in the log shows that it is not called.
    ScreenBase::dispatchUserInput("6203", "w", "Press", "7");
    ScreenBase::dispatchUserInput("6203", "w", "Press", "x");
    EXPECT_EQ(named, (Texts{"Press(7)", "Press(7)", "Press(x)"}));
    EXPECT_EQ(capture.lines(), Texts{"[ScreenBase] sendEvent, for, Press, invalid stoi argument"});
}

// Accepting input while hidden covers dispatchUserInput() only; dispatchListEvent() returns false
// until the screen is shown. The screen is taken through both states, with the observer noting
// which logic took the event.
TEST_F(ScreenBaseTest, HiddenScreenBaseThatAcceptsInputTakesOnlyUserInput) {
    RecordingScreen screen("6205", true);
    // The observer sees which screen's logic takes an input, and whether
    // that screen was shown.
    std::vector<std::pair<std::string, bool>> takers;
    plix::SetInputTakerObserver(
        [&takers](const std::string& id, bool shown) { takers.emplace_back(id, shown); });
    ScreenBase::dispatchUserInput("6205", "w", "Press");
    EXPECT_EQ(screen.calls, Texts{"onEvent(w, Press)"});
    EXPECT_EQ(takers, (std::vector<std::pair<std::string, bool>>{{"6205", false}}));
    plix::SetInputTakerObserver(nullptr);

    screen.calls.clear();
    EXPECT_FALSE(ScreenBase::dispatchListEvent("6205", &ScreenBase::onProgressEvent, std::string("bar"), 5));
    EXPECT_FALSE(ScreenBase::dispatchListEvent("6205", &ScreenBase::onScrollPage, 1, 3));
    EXPECT_TRUE(screen.calls.empty());

    screen.show();
    takers.clear();
    plix::SetInputTakerObserver(
        [&takers](const std::string& id, bool shown) { takers.emplace_back(id, shown); });
    EXPECT_TRUE(ScreenBase::dispatchListEvent("6205", &ScreenBase::onProgressEvent, std::string("bar"), 5));
    EXPECT_TRUE(ScreenBase::dispatchListEvent("6205", &ScreenBase::onScrollPage, 1, 3));
    EXPECT_EQ(screen.calls, (Texts{"onProgressEvent(bar, 5)", "onScrollPage(1, 3)"}));
    EXPECT_EQ(takers, (std::vector<std::pair<std::string, bool>>{{"6205", true}, {"6205", true}}));
    // The observer holds a reference to the local takers, so it has to go before the test returns.
    plix::SetInputTakerObserver(nullptr);
}

TEST_F(ScreenBaseTest, ListEventsNoScreenBaseTakesPassTheirTextOn) {
    DefaultScreen notShown("6206");
    const std::string list = "list";
    // The last text argument of a refused event becomes a named event, without the row and without
    // the element name: "Toggle", not "Toggle(2)".
    EXPECT_FALSE(ScreenBase::dispatchListEvent("6206", &ScreenBase::onListRowEvent, list, 2, std::string("RowText")));
    EXPECT_FALSE(ScreenBase::dispatchListEvent("6206", &ScreenBase::onListRowElementEvent, list, 2, std::string("el"),
                                               std::string("Toggle")));
    // Has no text argument, so there is nothing to pass on and the named hook gets no third entry.
    EXPECT_FALSE(ScreenBase::dispatchListEvent("6206", &ScreenBase::onListInitialRowIndexEvent, list, 2));
    EXPECT_EQ(named, (Texts{"RowText", "Toggle"}));

    // Taken by the default handlers: the named event carries the row unsigned.
    named.clear();
    notShown.show();
    LogCapture capture;
    // Row -1 becomes 4294967295, which is 2^32 - 1, as the index is written as an unsigned 32-bit
    // number.
    EXPECT_TRUE(ScreenBase::dispatchListEvent("6206", &ScreenBase::onListRowEvent, list, -1, std::string("RowText")));
    EXPECT_TRUE(ScreenBase::dispatchListEvent("6206", &ScreenBase::onListRowElementEvent, list, 3, std::string("el"),
                                              std::string("Toggle")));
    EXPECT_EQ(named, (Texts{"RowText(4294967295)", "Toggle(3)"}));
    EXPECT_EQ(capture.lines(), (Texts{"[ScreenBase::onListRowEvent] list_id =, list",
                                      "[ScreenBase::onListRowElementEvent] list_id =, list",
                                      "[ScreenBase::onListRowElementEvent] widget_id =, el"}));
}

// The handlers are called directly, so the screen need not be shown. Integers go to the numeric
// hook; names and names with values go to the named hook. Of a value list only the first entry is
// used, so {-4, 9} gives Set(-4), and an empty list leaves the bare name.
TEST_F(ScreenBaseTest, DefaultEventHandlersFeedTheHooksWhileEnabled) {
    DefaultScreen screen("6207");
    screen.onEvent("w", 12);
    screen.onEvent("w", "Name");
    screen.onEvent("w", "Set", std::vector<int>{-4, 9});
    screen.onEvent("w", "Set", Texts{"on"});
    screen.onEvent("w", "Bare", std::vector<int>{});
    screen.onEvent("w", "Bare", Texts{});
    EXPECT_EQ(numeric, std::vector<int>{12});
    EXPECT_EQ(named, (Texts{"Name", "Set(-4)", "Set(on)", "Bare", "Bare"}));

    plix::SendEvent(13);
    plix::SendNamedEvent("Direct", 5);
    EXPECT_EQ(numeric, (std::vector<int>{12, 13}));
    EXPECT_EQ(named.back(), "Direct(5)");

    numeric.clear();
    named.clear();
    // Switches off all four onEvent overloads of this screen; the hooks stay installed, so the
    // empty lists are the work of the flag.
    screen.eventsEnabled = false;
    screen.onEvent("w", 12);
    screen.onEvent("w", "Name");
    screen.onEvent("w", "Set", std::vector<int>{1});
    screen.onEvent("w", "Set", Texts{"1"});
    EXPECT_TRUE(numeric.empty());
    EXPECT_TRUE(named.empty());
}

TEST_F(ScreenBaseTest, DefaultProgressHandlerSetsTheProgressBar) {
    FakeRhmi fake;
    SetRhmiApi(&fake, false);
    fake.clearCalls();  // the install reads the version
    DefaultScreen screen("6208");
    screen.show();
    ScreenBase::dispatchListEvent("6208", &ScreenBase::onProgressEvent, std::string("bar"), 42);
    screen.onProgressReleaseEvent("bar", 1);  // does nothing
    screen.eventsEnabled = false;
    screen.onProgressEvent("bar", 50);
    // The result of the renderer call, 0 here, is handed to inspectResult() even when it is a
    // success.
    EXPECT_EQ(fake.callTexts(), (Texts{"setProgressBar(bar, 42)", "inspectResult(0, setProgressBar, Failed, null)"}));
    SetRhmiApi(nullptr, false);
}

// The texts must match exactly, also in how negative numbers look: -1 is logged as 4294967295 by
// scroll page, data update and row drag, but as -1 for the old row of a swipe. The double comes
// out with six decimals.
TEST_F(ScreenBaseTest, DefaultLoggingHandlers) {
    DefaultScreen screen("6209");
    LogCapture capture;
    screen.onCustomWidgetCallback("spin", 1.5);
    screen.onScrollPage(-1, 4);
    screen.onProgressbarAnimationComplete("ring");
    screen.onListDataUpdateEvent("l", -1, 3);
    screen.onListInitialRowIndexEvent("l", 2);
    screen.onListRowDragEvent("l", -1, 2);
    screen.onListRowSwipeEvent("l", -1, 2);
    EXPECT_EQ(capture.lines(), (Texts{
                                   "[ScreenBase::onCustomWidgetCallback] Animation_Name =, spin",
                                   "[ScreenBase::onCustomWidgetCallback] Animation_Value =, 1.500000",
                                   "[ScreenBase::onScrollPage] current_page =, 4294967295",
                                   "[ScreenBase::onScrollPage] page_count =, 4",
                                   "[ScreenBas::onProgressbarAnimationComplete] widget id=, ring",
                                   "[ScreenBase::onListDataUpdateEvent] list_id =, l",
                                   "[ScreenBase::onListDataUpdateEvent] startingIndex =, 4294967295",
                                   "[ScreenBase::onListDataUpdateEvent] count =, 3",
                                   "[ScreenBase::onListInitialRowIndexEvent] list_id =, l",
                                   "[ScreenBase::onListInitialRowIndexEvent] row_index =, 2",
                                   "[ScreenBase::onListRowDragEvent] list_id =, l",
                                   "[ScreenBase::onListRowDragEvent] oldRowIndex =, 4294967295",
                                   "[ScreenBase::onListRowDragEvent] newRowIndex =, 2",
                                   "[ScreenBase::onListRowSwipeEvent] list_id =, l",
                                   "[ScreenBase::onListRowSwipeEvent] oldRowIndex =, -1",
                                   "[ScreenBase::onListRowSwipeEvent] newRowIndex =, 2",
                               }));
    EXPECT_TRUE(screen.reservedPredicateA() && screen.reservedPredicateB());
}

// A duplicate id is reported but not refused: the second screen is registered too, and one
// dispatch reaches both.
TEST_F(ScreenBaseTest, DuplicateIdsAreReportedAndBothTakeEvents) {
    LogCapture capture;
    RecordingScreen first("6210");
    EXPECT_TRUE(capture.lines().empty());
    RecordingScreen second("6210");
    EXPECT_EQ(capture.lines(), Texts{"[ScreenBase] Error: Duplicate ScreenBase ID, 6210"});
    first.show();
    second.show();
    ScreenBase::dispatchUserInput("6210", "w", "Go");
    EXPECT_EQ(first.calls, Texts{"onEvent(w, Go)"});
    EXPECT_EQ(second.calls, Texts{"onEvent(w, Go)"});

    capture.clear();
    // An empty id draws two reports, in this order, and neither stops the construction.
    DefaultScreen unnamed("");
    EXPECT_EQ(capture.lines(), (Texts{"[BindableScreenLogic] FATAL: Empty screen ID",
                                      "[ScreenBase] Error: Duplicate ScreenBase ID, "}));
}

// A part of a screen's logic (a tile grid, its pages) shares the screen's id
// on purpose: no report, whichever of the two registers first, and both
// take the screen's events.
TEST_F(ScreenBaseTest, APartOfAScreensLogicSharesItsIdWithoutAReport) {
    class Part : public ScreenBase {
    public:
        // The extra argument marks the object as a part, which is what keeps the shared id from
        // being reported as a duplicate.
        explicit Part(const std::string& id) : ScreenBase(id, PartOfScreen{}) {}
        void onScreenShow() override {}
        void onScreenHide() override {}
        // Overrides the numeric overload only. The text form of the same input goes to the
        // inherited handler and on to the named hook, so one input leaves one entry.
        void onEvent(const std::string& w, int id) override { calls.push_back(w + " " + std::to_string(id)); }
        Texts calls;
    };
    LogCapture capture;
    // One part is built before the screen and one after, as the report could depend on which of
    // the two finds the other.
    Part before("6212");
    RecordingScreen screen("6212");
    Part after("6212");
    EXPECT_TRUE(capture.lines().empty());
    before.show();
    screen.show();
    after.show();
    ScreenBase::dispatchUserInput("6212", "w", "7");
    EXPECT_FALSE(screen.calls.empty());
    EXPECT_EQ(before.calls, Texts{"w 7"});
    EXPECT_EQ(after.calls, Texts{"w 7"});
}

// Hiding treats animations by their steps and their place in the running list. One with steps is
// emptied and taken off the list; one without steps is left alone; one with steps that is not
// listed is emptied and the failed removal is logged.
TEST_F(ScreenBaseTest, HidingAScreenBaseStopsItsRunningAnimations) {
    using Animation = ScreenBase::Animation;
    auto& running = ScreenBase::runningAnimations();
    LogCapture capture;
    {
        DefaultScreen screen("6211");
        // Sets the fields directly instead of calling animateTo(), so that steps and listing can
        // be combined freely, even as steps without a place in the list.
        auto make = [&](const std::string& widget, int runId, bool queued, bool listed) {
            auto animation = std::make_shared<Animation>(widget, &screen, std::make_pair(0, 100), 1);
            animation->runId = runId;
            if (queued) animation->steps.push_back(Animation::Step{});
            if (listed) running.push_back(animation);
            // The only way the screen can reach an animation that is not in the running list.
            screen.animations[widget] = animation;
            return animation;
        };
        auto playing = make("a", 901, true, true);
        auto idle = make("b", 902, false, true);   // finishing: left for the next tick
        auto unlisted = make("c", 903, true, false);
        screen.show();
        screen.hide("6211");
        EXPECT_TRUE(playing->steps.empty());
        EXPECT_TRUE(unlisted->steps.empty());
        // Asserted rather than expected, since front() on an empty list is undefined.
        ASSERT_EQ(running.size(), 1u);
        EXPECT_EQ(running.front(), idle);
        EXPECT_TRUE(capture.contains("[ScreenBase] stop anim, erase failed"));

        // Destroying a screen stops what still runs.
        make("d", 904, true, true);
        EXPECT_EQ(running.size(), 2u);
    }
    ASSERT_EQ(running.size(), 1u);
    // idle has no steps, so the destruction left it listed although its screen is gone. The list
    // outlives the test and must be emptied before anything steps it.
    running.clear();
}

}  // namespace
