// Renderer callbacks: the relays of each callback type, the current
// receiver, registration, and the whole road from a renderer's callback to
// the screen logic of a screen id.

#include <cstdint>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/persistant_data.h"
#include "plix/screen/rhmi_api.h"
#include "plix/screen/rhmi_callbacks.h"
#include "plix/screen/screen_base.h"
#include "plix/screen/show_hide.h"
#include "support/fake_rhmi.h"
#include "support/log_capture.h"

namespace {

using talvo::test::FakeRhmi;
using talvo::test::LogCapture;

// Maps a null name to the word "null", since building a std::string from a null pointer is
// undefined. Dispatches with a null name can therefore still be recorded and compared.
std::string Text(const char* text) { return text != nullptr ? text : "null"; }
// The receiver and the expected strings both go through this one function, so the texts agree for
// the same pointer whatever form pointerText gives them.
std::string Pointer(const void* p) { return FakeRhmi::pointerText(p); }

// A receiver built the way the HMI controller's display event handler is:
// screen callbacks go to the screen registry, user input is cut into its
// parts and dispatched to the screen bases, progress-bar callbacks go to the
// screen bases of the screen id in their name. Every call is also logged
// under "Receiver", so its place between the relay's lines shows.
class TestReceiver : public plix::RhmiCallbacks {
public:
    // Calls in order of arrival. Nothing empties it here: a test that dispatches several times
    // clears it between cases.
    std::vector<std::string> calls;

    // Keeps the call twice: in calls, for checks on what arrived, and in the log, where its
    // position between the relay's own lines can be checked.
    void record(const std::string& call) {
        calls.push_back(call);
        plix::Logger("Receiver").log(call);
    }

    // The screen id comes from the input text, the widget from the name argument.
    // "6001_btn_Press(7)" raised with the name "btn" goes to the screen bases of 6001 with the
    // widget "btn". The call is recorded before the text is cut up, so a malformed input still
    // shows as received.
    void onUserInputCallback(const char* name, const char* userInput) override {
        record("onUserInputCallback(" + Text(name) + ", " + Text(userInput) + ")");
        const UserInputEvent event = SplitEventName(userInput);
        // An input without a usable event stops here, after it was recorded. "6001_btn" ends this
        // way: no screen base sees it.
        if (!event.valid || event.eventName.empty()) {
            return;
        }
        // An input without a value takes the shorter overload, so an empty value is not passed on
        // as if the renderer had sent one.
        if (event.value.empty()) {
            plix::ScreenBase::dispatchUserInput(event.screenId.c_str(), name, event.eventName);
        } else {
            plix::ScreenBase::dispatchUserInput(event.screenId.c_str(), name, event.eventName, event.value);
        }
    }
    void onFocusEventCallback(const char* name, void*) override { record("onFocusEventCallback(" + Text(name) + ")"); }
    void onScreenFocusCallback(const char* name, void*) override { record("onScreenFocusCallback(" + Text(name) + ")"); }
    void onListRowItemCallback(const char* name, std::int32_t index) override {
        record("onListRowItemCallback(" + Text(name) + ", " + std::to_string(index) + ")");
    }
    void onListStateCallback(const char* name, void*) override { record("onListStateCallback(" + Text(name) + ")"); }
    // The null check comes after the record: a null screen is still logged as "null", but the
    // screen registry is not called with it.
    void onScreenShowCallback(const char* screen) override {
        record("onScreenShowCallback(" + Text(screen) + ")");
        if (screen != nullptr) plix::BindableScreenLogic::onScreenShown(screen);
    }
    void onScreenHideCallback(const char* screen) override {
        record("onScreenHideCallback(" + Text(screen) + ")");
        if (screen != nullptr) plix::BindableScreenLogic::onScreenHidden(screen);
    }
    void onTransitionCallback(const char* name, void*) override { record("onTransitionCallback(" + Text(name) + ")"); }
    void onLabelPagingCallback(const char* name, void*) override { record("onLabelPagingCallback(" + Text(name) + ")"); }
    void onMessageCallback(const char* message) override { record("onMessageCallback(" + Text(message) + ")"); }
    void onScrollPagingCallback(const char* name, void* data) override {
        record("onScrollPagingCallback(" + Text(name) + ", " + Pointer(data) + ")");
    }
    void onScrollPagingExtendedCallback(const char* name, void* data) override {
        record("onScrollPagingExtendedCallback(" + Text(name) + ", " + Pointer(data) + ")");
    }
    void onProgressBarCallback(const char* name, int value) override {
        record("onProgressBarCallback(" + Text(name) + ", " + std::to_string(value) + ")");
        // The pair comes back with the widget first, although the name starts with the screen:
        // "6001_slider" gives "slider" and "6001". Swapping the two bindings would still compile,
        // as both are texts, but would look for a screen named "slider".
        const auto [widget, screen] = SplitAtUnderscore(Text(name));
        plix::ScreenBase::dispatchListEvent(screen, &plix::ScreenBase::onProgressEvent, widget, value);
    }
    // Same road as the progress callback, but with the pointer to onProgressReleaseEvent, so a
    // screen base can tell the end of a drag from a change of value.
    void onProgressBarReleaseCallback(const char* name, int value) override {
        record("onProgressBarReleaseCallback(" + Text(name) + ", " + std::to_string(value) + ")");
        const auto [widget, screen] = SplitAtUnderscore(Text(name));
        plix::ScreenBase::dispatchListEvent(screen, &plix::ScreenBase::onProgressReleaseEvent, widget, value);
    }
    void onDynamicListUpdateCallback(const char* name) override {
        record("onDynamicListUpdateCallback(" + Text(name) + ")");
    }
    void onDynamicListUserInputCallback(const char* name, void* data) override {
        record("onDynamicListUserInputCallback(" + Text(name) + ", " + Pointer(data) + ")");
    }
    void onDynamicListInitialRowIndexCallback(const char* name, void* data) override {
        record("onDynamicListInitialRowIndexCallback(" + Text(name) + ", " + Pointer(data) + ")");
    }
    void onDynamicListRowDragCallback(const char* name, void* data) override {
        record("onDynamicListRowDragCallback(" + Text(name) + ", " + Pointer(data) + ")");
    }
    void onDynamicListFocusCallback(const char* name, void* data) override {
        record("onDynamicListFocusCallback(" + Text(name) + ", " + Pointer(data) + ")");
    }
    void onOpenGLInitCompleteCallback() override { record("onOpenGLInitCompleteCallback()"); }
    // Type 7 arrives here and not in onTransitionCallback, although the relay labels it
    // "TransitionCallback". The screen registry learns from this call that the show animation has
    // ended.
    void showAnimationCompleted(const char* screen) override {
        record("showAnimationCompleted(" + Text(screen) + ")");
        if (screen != nullptr) plix::BindableScreenLogic::onShowAnimationCompleted(screen);
    }
    // Records the address alone and never reads the record behind it, so a test can pass any
    // pointer.
    void onErrorCallback(const void* errorRecord) override { record("onErrorCallback(" + Pointer(errorRecord) + ")"); }
    void onStateAnimationCallback(const char* name, void* data) override {
        record("onStateAnimationCallback(" + Text(name) + ", " + Pointer(data) + ")");
    }
};

// The line the relay writes last for a type in its table, also when it had no method to call or
// dropped the call for want of data.
const std::string kCompleted = "[Callback] Completed";

// The lines of the relay and of the receiver, without what the screen
// registry logs for the made-up screen names.
std::vector<std::string> RelayLines(const LogCapture& capture) {
    std::vector<std::string> lines;
    for (const std::string& line : capture.lines()) {
        // rfind with position 0 can match nowhere but at the start, so this is a prefix test. A
        // line that merely mentions "[Callback]" further on is left out.
        if (line.rfind("[Callback]", 0) == 0 || line.rfind("[Receiver]", 0) == 0) lines.push_back(line);
    }
    return lines;
}

TEST(RhmiCallbacks, RelaysEachTypeBetweenItsLabelAndCompleted) {
    TestReceiver receiver;
    // The value is never read. The address serves as a recognisable payload, to show that the data
    // pointer reaches the receiver unchanged.
    int payload = 0;
    void* data = &payload;
    const std::string p = Pointer(data);
    struct Case {
        plix::RhmiCallbackType type;
        const char* label;  // null: no label line
        std::string call;
    };
    // Labels don't identify methods. Types 11 and 23 share "DynamicListRowDragCallback" but reach
    // the update and the row drag method; types 10 and 26 share a label but reach the plain and
    // the extended paging method. The space at the end of that shared label is part of the
    // expected line.
    const Case cases[] = {
        {5, "ScreenShowCallback", "onScreenShowCallback(x)"},
        {6, "ScreenHideCallback", "onScreenHideCallback(x)"},
        {7, "TransitionCallback", "showAnimationCompleted(x)"},
        {10, "ScrollPagingCallback OR ScrollPagingCallbackExtended ", "onScrollPagingCallback(x, " + p + ")"},
        {11, "DynamicListRowDragCallback", "onDynamicListUpdateCallback(x)"},
        {12, nullptr, "onDynamicListUserInputCallback(x, " + p + ")"},
        {13, "DynamicListFocusCallback", "onDynamicListFocusCallback(x, " + p + ")"},
        {21, "StateAnimationCallback", "onStateAnimationCallback(x, " + p + ")"},
        {23, "DynamicListRowDragCallback", "onDynamicListRowDragCallback(x, " + p + ")"},
        {26, "ScrollPagingCallback OR ScrollPagingCallbackExtended ", "onScrollPagingExtendedCallback(x, " + p + ")"},
        {27, "DynamicListInitialRowIndexCallback", "onDynamicListInitialRowIndexCallback(x, " + p + ")"},
        {37, "onOpenGLInitCompleteCallback", "onOpenGLInitCompleteCallback()"},
        // The error record comes in the name argument.
        {39, "ErrorCallbackType", "onErrorCallback(" + Pointer("x") + ")"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.type));
        // A new capture for each row, so the lines of the row before can't satisfy or spoil the
        // comparison.
        LogCapture capture;
        receiver.calls.clear();
        const char* name = "x";
        plix::RhmiCallbacks::dispatch(name, c.type, 0, data);
        // The order is part of the check: label, receiver, completed. Type 5 gives three lines;
        // type 12, which has no label, gives two.
        std::vector<std::string> expected;
        if (c.label != nullptr) expected.push_back(std::string("[Callback] ") + c.label);
        expected.push_back("[Receiver] " + c.call);
        expected.push_back(kCompleted);
        EXPECT_EQ(RelayLines(capture), expected);
        EXPECT_EQ(receiver.calls, std::vector<std::string>{c.call});
    }
}

TEST(RhmiCallbacks, MessageTextComesFromTheDataNotTheName) {
    TestReceiver receiver;
    LogCapture capture;
    // An array and not a pointer to a literal: the data argument is a void*, to which a const
    // char* doesn't convert.
    char text[] = "[setFocus] failed, -1";
    plix::RhmiCallbacks::dispatch("ignored", 9, 0, text);
    EXPECT_EQ(receiver.calls, std::vector<std::string>{"onMessageCallback([setFocus] failed, -1)"});
    EXPECT_EQ(capture.lines().back(), kCompleted);
}

TEST(RhmiCallbacks, ListRowItemIndexIsThePointerValueItself) {
    TestReceiver receiver;
    LogCapture capture;
    // The data argument carries the index 7 in the pointer's own bits; there is no int behind it,
    // so the relay must convert it and not dereference it. The intptr_t gives the number the width
    // of a pointer before the cast.
    plix::RhmiCallbacks::dispatch("list", 3, 0, reinterpret_cast<void*>(std::intptr_t{7}));
    EXPECT_EQ(receiver.calls, std::vector<std::string>{"onListRowItemCallback(list, 7)"});
    EXPECT_EQ(capture.lines(), (std::vector<std::string>{"[Callback] ListRowItemCallback Index, 7",
                                                         "[Receiver] onListRowItemCallback(list, 7)", kCompleted}));
}

TEST(RhmiCallbacks, ProgressValuesAreTruncatedTowardZeroAndReleaseLogsNothing) {
    TestReceiver receiver;
    LogCapture capture;
    struct Case {
        float value;
        int expected;
    };
    // Each value fixes one rule: 42.9 becomes 42, so nothing is rounded up; -1.5 becomes -1, where
    // rounding down would give -2; 0.99 becomes 0. 3e9 is above the largest int and is held at
    // 2147483647, because converting an out-of-range float straight to int is undefined.
    for (const Case& c : {Case{42.9f, 42}, Case{-1.5f, -1}, Case{0.99f, 0}, Case{3e9f, 2147483647}}) {
        float value = c.value;
        receiver.calls.clear();
        // Type 14 reads a float through the data pointer, so the address of a float must be
        // passed, not of an int or a double. No screen 7015 exists in this test, so what is
        // checked is the receiver's record.
        plix::RhmiCallbacks::dispatch("7015_slider", 14, 0, &value);
        EXPECT_EQ(receiver.calls,
                  std::vector<std::string>{"onProgressBarCallback(7015_slider, " + std::to_string(c.expected) + ")"});
    }
    // Without the value the callback is dropped.
    receiver.calls.clear();
    capture.clear();
    plix::RhmiCallbacks::dispatch("7015_slider", 14, 0, nullptr);
    EXPECT_TRUE(receiver.calls.empty());
    EXPECT_TRUE(capture.contains("[Callback] null data"));

    // The release passes 0 whatever the payload and logs nothing itself.
    receiver.calls.clear();
    capture.clear();
    float released = 55.0f;
    // The payload 55 is there to be ignored: the receiver must see 0.
    plix::RhmiCallbacks::dispatch("7015_slider", 35, 0, &released);
    EXPECT_EQ(receiver.calls, std::vector<std::string>{"onProgressBarReleaseCallback(7015_slider, 0)"});
    // The receiver's own line is allowed here. What must be absent is any line of the relay, the
    // "Completed" one included.
    for (const std::string& line : capture.lines()) EXPECT_NE(line.rfind("[Callback]", 0), 0u) << line;
}

TEST(RhmiCallbacks, UserInputNeedsDataAndName) {
    TestReceiver receiver;
    LogCapture capture;
    char text[] = "Hello";
    // The two refusals differ in the log: missing data gets a "null data" line, a missing name
    // gets none. Both still end with "Completed", and the receiver is not called in either case.
    plix::RhmiCallbacks::dispatch("btn", 0, 0, nullptr);
    EXPECT_EQ(capture.lines(), (std::vector<std::string>{"[Callback] UserInputCallback", "[Callback] null data", kCompleted}));
    capture.clear();
    plix::RhmiCallbacks::dispatch(nullptr, 0, 0, text);
    EXPECT_EQ(capture.lines(), (std::vector<std::string>{"[Callback] UserInputCallback", kCompleted}));
    EXPECT_TRUE(receiver.calls.empty());
}

// The PIN key pad's digit keys raise the events of their digits: the log
// shows such an input without its event, the receiver gets it whole.
TEST(RhmiCallbacks, AnInputOfAPinsDigitKeyIsLoggedWithoutItsEvent) {
    TestReceiver receiver;
    struct Case {
        std::string text, logged;
    };
    // The digit keys hold the events 21245 (key 1) to 21253 (key 9) and 21254 (key 0). The
    // neighbour 21255 stays readable, and so does 212450, which merely begins like key 1: the
    // whole event must match, not its first digits. The mask replaces the event alone, so the
    // screen, the middle part and a value behind it stay in the log.
    const Case cases[] = {
        {"6091_137_21245", "6091_137_***"},                 // Enter on the key 1
        {"6091_TouchPressRelease_21254", "6091_TouchPressRelease_***"},  // a tap on the key 0
        {"6091_137_21253_5", "6091_137_***_5"},             // the key 9, with a value
        {"6091_137_21255", "6091_137_21255"},               // Delete names no digit
        {"6091_94_21224", "6091_94_21224"},                 // a turn of the knob
        {"6110_137_212450", "6110_137_212450"},             // no event of a digit key
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        LogCapture capture;
        receiver.calls.clear();
        // A copy, because dispatch takes a void* and data() of the const table entry would be a
        // const char*.
        std::string text = c.text;
        plix::RhmiCallbacks::dispatch("img_key", 0, 0, text.data());
        // The relay's line carries the masked text while the receiver's line carries the full one.
        // This shows that the mask is applied to the logged text and not to the buffer handed on.
        EXPECT_EQ(RelayLines(capture), (std::vector<std::string>{"[Callback] UserInputCallback", "[Callback] " + c.logged,
                                                                 "[Receiver] onUserInputCallback(img_key, " + c.text + ")",
                                                                 kCompleted}));
    }
}

TEST(RhmiCallbacks, UnlistedTypesAreOnlyLoggedAndUnknownOnesIgnored) {
    TestReceiver receiver;
    LogCapture capture;
    // These types have a place in the relay table but no receiver method behind it, so null data
    // does no harm. Some of them, such as 1, 2, 4 and 8, are registered with the renderer all the
    // same.
    for (int type : {1, 2, 4, 8, 15, 16, 17, 18, 19, 20, 22, 24, 25, 28, 29, 30, 31, 32, 33, 34, 36, 40}) {
        capture.clear();
        plix::RhmiCallbacks::dispatch("x", static_cast<plix::RhmiCallbackType>(type), 0, nullptr);
        EXPECT_EQ(capture.lines(), std::vector<std::string>{kCompleted}) << type;
    }
    // 38 is a gap inside the range; 41, -1 and 127 lie outside it. They get "Ignored" and no
    // "Completed".
    for (int type : {38, 41, -1, 127}) {
        capture.clear();
        plix::RhmiCallbacks::dispatch("x", static_cast<plix::RhmiCallbackType>(type), 0, nullptr);
        EXPECT_EQ(capture.lines(), std::vector<std::string>{"[Callback] Ignored"}) << type;
    }
    EXPECT_TRUE(receiver.calls.empty());
    // The types run from 0 to 40, which is 41 numbers; without 38 that leaves 40 entries.
    EXPECT_EQ(receiver.relayTable.size(), 40u);
}

TEST(RhmiCallbacks, FirstReceiverStaysCurrentAndTheFlagIsRecorded) {
    LogCapture capture;
    {
        // Construction alone makes a receiver current if there is none yet. The second one is
        // built while the first lives, so it doesn't take over.
        TestReceiver first;
        TestReceiver second;
        EXPECT_EQ(plix::RhmiCallbacks::current(), &first);
        // Type 37 needs neither name nor data, which leaves the third argument as the one thing
        // under test: 5 sets the flag, 0 clears it again.
        plix::RhmiCallbacks::dispatch(nullptr, 37, 5, nullptr);
        EXPECT_EQ(first.calls.size(), 1u);
        EXPECT_TRUE(second.calls.empty());
        EXPECT_TRUE(first.flag);
        plix::RhmiCallbacks::dispatch(nullptr, 37, 0, nullptr);
        EXPECT_FALSE(first.flag);
        EXPECT_FALSE(first.exitOnError);
    }
    // A destroyed receiver is no longer reached.
    EXPECT_EQ(plix::RhmiCallbacks::current(), nullptr);
    capture.clear();
    // With no receiver left, dispatch must return before it touches any relay table. A renderer
    // that still holds the function pointer can therefore call it after the receiver is gone.
    plix::RhmiCallbacks::dispatch(nullptr, 37, 0, nullptr);
    EXPECT_EQ(capture.lines(), std::vector<std::string>{"[Callback] Ignored, no receiver"});
}

// Installs the fake as the primary renderer on the test's thread, which also makes that thread the
// UI thread. TearDown takes it out again before the member is destroyed; otherwise the
// process-wide access point would keep a pointer to a dead object.
class RhmiCallbacksWithRenderer : public ::testing::Test {
protected:
    void SetUp() override { SetRhmiApi(&fake, false); }
    void TearDown() override { SetRhmiApi(nullptr, false); }
    FakeRhmi fake;
};

TEST_F(RhmiCallbacksWithRenderer, RegistersTwentyOneTypesAndRemovesTwenty) {
    TestReceiver receiver;
    plix::RhmiCallbacks::registerAll();
    // The order of registration is checked as well as the set. Types 13 and 39 have relays but are
    // not in this list.
    const std::vector<std::string> order = {"0",  "1",  "2",  "3",  "4",  "5",  "6",  "7",  "8",  "9", "10",
                                            "14", "26", "11", "12", "27", "23", "31", "37", "35", "21"};
    std::vector<std::string> expected;
    for (const std::string& type : order) expected.push_back(type + ", function");
    EXPECT_EQ(fake.callsTo("registerCallback"), expected);
    EXPECT_EQ(fake.callback(21), &plix::RhmiCallbacks::dispatch);

    fake.clearCalls();
    plix::RhmiCallbacks::unregisterAll();
    expected.clear();
    // The bound i + 1 < size leaves out the last entry, type 21: twenty removals for twenty-one
    // registrations, in the same order.
    for (std::size_t i = 0; i + 1 < order.size(); ++i) expected.push_back(order[i] + ", null");
    EXPECT_EQ(fake.callsTo("registerCallback"), expected);
    EXPECT_EQ(fake.callback(0), nullptr);
    EXPECT_EQ(fake.callback(21), &plix::RhmiCallbacks::dispatch);  // stays registered
}

TEST_F(RhmiCallbacksWithRenderer, RefusedRegistrationsAreReportedAndTheRestGoOn) {
    TestReceiver receiver;
    // Every registerCallback now returns -1. All 21 must still be tried, and each failure handed
    // to inspectResult, so one refusal doesn't cost the remaining types their registration.
    fake.setResult("registerCallback", -1);
    plix::RhmiCallbacks::registerAll();
    EXPECT_EQ(fake.count("registerCallback"), 21);
    const auto reports = fake.callsTo("inspectResult");
    ASSERT_EQ(reports.size(), 21u);
    EXPECT_EQ(reports.front(), "-1, registerCallback, Failed, null");
}

TEST_F(RhmiCallbacksWithRenderer, RendererReadyIsAnsweredAtRegistration) {
    TestReceiver receiver;
    // Must precede registerAll: a renderer that is already ready raises type 37 during the
    // registration itself. The receiver has to exist by then too, or the one notification would be
    // lost.
    fake.setReady(true);
    plix::RhmiCallbacks::registerAll();
    EXPECT_EQ(receiver.calls, std::vector<std::string>{"onOpenGLInitCompleteCallback()"});
}

// --- From the renderer to the screen logic -------------------------------------

struct FakeSystemModel {
    // Event numbers that reached the model through the screen event hook, in order.
    std::vector<int> events;
    void sendEvent(int id) { events.push_back(id); }
};

// Writes each call to a journal shared with other screens, marked with its own tag, so one list
// shows both what a screen got and in which order the screens were served.
class JournalScreen : public plix::ScreenBase {
public:
    JournalScreen(const std::string& id, std::string tag, std::vector<std::string>& journal)
        : ScreenBase(id), mTag(std::move(tag)), mJournal(journal) {}

    void onScreenShow() override { note("onScreenShow"); }
    void onScreenHide() override { note("onScreenHide"); }
    void onEvent(const std::string& widget, int id) override {
        note("onEvent(" + widget + ", " + std::to_string(id) + ")");
    }
    // at(0) throws on an empty vector, so a dispatch without a value would fail the test rather
    // than read past the end.
    void onEvent(const std::string& widget, const std::string& name, const std::vector<int>& values) override {
        note("onEvent(" + widget + ", " + name + ", int [" + std::to_string(values.at(0)) + "])");
    }
    void onEvent(const std::string& widget, const std::string& name, const std::vector<std::string>& values) override {
        note("onEvent(" + widget + ", " + name + ", text [" + values.at(0) + "])");
    }
    void onEvent(const std::string& widget, const std::string& name) override {
        note("onEvent(" + widget + ", " + name + ")");
    }
    void onProgressEvent(const std::string& widget, int value) override {
        note("onProgressEvent(" + widget + ", " + std::to_string(value) + ")");
    }
    void onProgressReleaseEvent(const std::string& widget, int value) override {
        note("onProgressReleaseEvent(" + widget + ", " + std::to_string(value) + ")");
    }

private:
    void note(const std::string& what) { mJournal.push_back(mTag + ":" + what); }
    std::string mTag;
    // A reference to the test's vector, which must therefore outlive the screen; the test declares
    // the journal before its screens.
    std::vector<std::string>& mJournal;
};

// A screen whose only logic is not a screen base (as the generated screens).
class PlainScreen : public plix::BindableScreenLogic {
public:
    using BindableScreenLogic::BindableScreenLogic;
    // Both are empty since this class exists to occupy a screen id without being a ScreenBase,
    // which leaves its user input with no taker.
    void onScreenShow() override {}
    void onScreenHide() override {}
};

TEST_F(RhmiCallbacksWithRenderer, RendererCallbacksDriveTheScreenLogicOfTheirScreen) {
    TestReceiver receiver;
    FakeSystemModel model;
    // The hook is global and holds a reference to the local model, so it is taken out at the end
    // of the test.
    plix::SetScreenEventHook([&model](const int& id) { model.sendEvent(id); });
    std::vector<std::string> journal;
    JournalScreen first("6001", "A", journal);
    JournalScreen second("6001", "B", journal);
    PlainScreen generated("6002");
    // Makes the fake raise the show and hide callbacks itself. Without it, ShowScreen would reach
    // the renderer but nothing would come back to the receiver, and onScreenShow would not run.
    fake.setRaiseScreenCallbacks(true);
    plix::RhmiCallbacks::registerAll();

    plix::ShowScreen("6001", 0, true);
    EXPECT_EQ(journal, (std::vector<std::string>{"A:onScreenShow", "B:onScreenShow"}));
    EXPECT_TRUE(first.shown && second.shown);

    journal.clear();
    // The number in brackets is offered in three forms: name with an int, name with a text, and
    // the uncut "Press(7)". Screen A gets all three before B gets its first, in the order in which
    // the two were built.
    char press[] = "6001_btn_Press(7)";
    ASSERT_TRUE(fake.raise(0, "btn", 0, press));
    EXPECT_EQ(journal, (std::vector<std::string>{
                           "A:onEvent(btn, Press, int [7])",
                           "A:onEvent(btn, Press, text [7])",
                           "A:onEvent(btn, Press(7))",
                           "B:onEvent(btn, Press, int [7])",
                           "B:onEvent(btn, Press, text [7])",
                           "B:onEvent(btn, Press(7))",
                       }));
    // A screen base took the input, so it must not go on to the model as well.
    EXPECT_TRUE(model.events.empty());

    // No screen base takes it: the number goes to the statechart model.
    char unhandled[] = "6002_btn_42";
    ASSERT_TRUE(fake.raise(0, "btn", 0, unhandled));
    EXPECT_EQ(model.events, std::vector<int>{42});

    // A malformed text is logged and dropped.
    LogCapture capture;
    // The event part is missing. raise still returns true, as the callback itself was delivered;
    // the text is refused later, when the receiver cuts it up.
    char malformed[] = "6001_btn";
    journal.clear();
    ASSERT_TRUE(fake.raise(0, "btn", 0, malformed));
    EXPECT_TRUE(journal.empty());
    EXPECT_TRUE(capture.containsSubstring("[SplitEventName] "));

    // The same payload goes to both callbacks: the change arrives as 42, cut from 42.9, and the
    // release as 0.
    float value = 42.9f;
    ASSERT_TRUE(fake.raise(14, "6001_slider", 0, &value));
    ASSERT_TRUE(fake.raise(35, "6001_slider", 0, &value));
    EXPECT_EQ(journal, (std::vector<std::string>{"A:onProgressEvent(slider, 42)", "B:onProgressEvent(slider, 42)",
                                                 "A:onProgressReleaseEvent(slider, 0)",
                                                 "B:onProgressReleaseEvent(slider, 0)"}));

    journal.clear();
    // Hiding takes the same way back: the renderer raises the hide callback, the receiver passes
    // it to the registry, and both logics of 6001 lose their shown state.
    plix::HideScreen("6001", 0);
    EXPECT_EQ(journal, (std::vector<std::string>{"A:onScreenHide", "B:onScreenHide"}));
    EXPECT_FALSE(first.shown || second.shown);
    EXPECT_TRUE(plix::BindableScreenLogic::shownLogics().empty());

    plix::SetScreenEventHook(nullptr);
}

}  // namespace
