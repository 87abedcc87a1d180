// The pin-to-start key pad and the two screens after an accepted PIN,
// through the framework's show and event dispatch: the PIN entry rules, the
// set-40 write and its time-out on the slow tick, the vehicle's requests,
// and the rotary focus.

#include "screens/virtual_controls/vehicle_power/pin_to_start.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <regex>
#include <string>
#include <type_traits>
#include <vector>

#include "../rotary_fixture.h"
#include "support/log_capture.h"

namespace {

using talvo::test::Texts;
using namespace vz::csm;

using talvo::test::Set;

// The keys 1 to 9 have consecutive IDs from 21245 to 21253, and the key 0 comes after them, not
// before.
constexpr int kKeyOne = 21245;
constexpr int kKeyZero = 21254;
constexpr int kDelete = 21255;
constexpr int kPtosVc = 21256;

// Takes a single digit, 0 to 9. Key(9) is 21245 + 9 - 1 = 21253, while 0 needs its own case
// because the formula would give 21244.
int Key(int digit) { return digit == 0 ? kKeyZero : kKeyOne + digit - 1; }

class PinToStart : public talvo::test::RotaryFixture {
protected:
    // Each test starts with a PIN of four digits, request 1, all counts at 0 and rotary mode off.
    // The last call drops what these sets drew, so a test sees just its own draws.
    void SetUp() override {
        RotaryFixture::SetUp();
        Set(VirtKeyPinToStrtPINLgth, 4);
        Set(VirtKeyPinToStrtScrnReq, 1);
        VirtKeyPinToStrtRmnAtmp.set(0);
        VirtKeyPinToStrtRmnScrnSpcfcTm.set(0);
        VirtKeyPinToStrtVldPINMaxTm.set(0);
        VirtKeyPinToStrtNFCStrtMaxTm.set(0);
        PinPluralCategory.set(0);
        SlowTickCount.set(500);
        MFC_KEYPRESS.set(false);
        drawn();
    }
    void TearDown() override {
        // A test may end with a PIN request still pending. Clearing it here keeps the next test's
        // slow tick from writing a time-out that belongs to this one.
        keypad.ClearPinAuthTimer();
        Set(VirtKeyPinToStrtScrnReq, 0);
        Set(VirtKeyPinToStrtPINLgth, 0);
        RotaryFixture::TearDown();
    }

    // Moves the count on by one, which is what a pending PIN request waits for.
    static void slowTick() { SlowTickCount.set(SlowTickCount.value() + 1); }
    // Goes through the screen's event dispatch like a real key press, so the key pad's own rules
    // decide whether a digit counts.
    void type(std::initializer_list<int> digits) {
        for (int digit : digits) event("6091", Key(digit));
    }
    static std::vector<int> cells() {
        return {PinToStartEntryStatus1.value(), PinToStartEntryStatus2.value(), PinToStartEntryStatus3.value(),
                PinToStartEntryStatus4.value(), PinToStartEntryStatus5.value(), PinToStartEntryStatus6.value()};
    }
    // A sample of the key pad: the digits 0, 1, 5 and 9, then the delete key, which has a locked
    // state of its own.
    static std::vector<int> keys() {
        return {PinToStartKeyState0.value(), PinToStartKeyState1.value(), PinToStartKeyState5.value(),
                PinToStartKeyState9.value(), KeypadDeleteState.value()};
    }

    ics_virtual_controls_pin_to_start keypad;
    ics_virtual_controls_pin_to_start_successful_start_stop_button startStop;
    ics_virtual_controls_pin_to_start_nfc nfc;
};

TEST_F(PinToStart, ACompletePinIsWrittenOnceThenNoDigitOnTheNextSlowTickEvenAfterHide) {
    talvo::test::LogCapture log;
    show("6091");
    // The order matters: all six cells are hidden first and the four in use are raised afterwards.
    // The other way round they would end up invisible. The raise is expected twice.
    EXPECT_EQ(drawn(), (Texts{"setWidgetAlpha(img_error_btn1, 0)", "setWidgetAlpha(img_error_btn2, 0)",
                              "setWidgetAlpha(img_error_btn3, 0)", "setWidgetAlpha(img_error_btn4, 0)",
                              "setWidgetAlpha(img_error_btn5, 0)", "setWidgetAlpha(img_error_btn6, 0)",
                              "setWidgetAlpha(img_error_btn1, 100)", "setWidgetAlpha(img_error_btn2, 100)",
                              "setWidgetAlpha(img_error_btn3, 100)", "setWidgetAlpha(img_error_btn4, 100)",
                              "setWidgetAlpha(img_error_btn1, 100)", "setWidgetAlpha(img_error_btn2, 100)",
                              "setWidgetAlpha(img_error_btn3, 100)", "setWidgetAlpha(img_error_btn4, 100)"}));
    type({9, 9, 9});
    EXPECT_EQ(cells(), (std::vector<int>{2, 2, 2, 1, 1, 1}));
    EXPECT_EQ(take(), Texts{});
    type({9});
    EXPECT_EQ(cells(), (std::vector<int>{2, 2, 2, 2, 1, 1}));
    EXPECT_EQ(take(), Texts{"set 40 {6758=9 6759=9 6760=9 6761=9 6762=15 6763=15}"});
    // The digits are not kept once written.
    for (const auto& [id, value] : keypad.pendingDigits()) EXPECT_EQ(value, 15) << id;
    EXPECT_TRUE(keypad.pinAuthPending());

    // The entry is complete: further digits are dropped.
    type({9});
    EXPECT_EQ(take(), Texts{});

    // Hiding comes before the tick on purpose: the write that takes the PIN back must not depend
    // on the screen being shown.
    hide("6091");
    slowTick();
    EXPECT_EQ(take(), Texts{"set 40 {6758=15 6759=15 6760=15 6761=15 6762=15 6763=15}"});
    EXPECT_FALSE(keypad.pinAuthPending());
    slowTick();
    EXPECT_EQ(take(), Texts{});

    // No digit of the PIN reached the log as a value, nor as the event of
    // its key (21253 is the key 9's).
    const std::regex digit(", 9(,|$)");
    const std::regex digitKey("2124[5-9]|2125[0-4]");
    for (const std::string& line : log.lines()) {
        EXPECT_FALSE(std::regex_search(line, digit)) << line;
        EXPECT_FALSE(std::regex_search(line, digitKey)) << line;
    }
}

TEST_F(PinToStart, TwoRequestsWithinOneSlowTickLeaveOneTimeOut) {
    show("6091");
    // The requests are made directly, without typed digits. Their own writes are dropped by
    // take(), so the count below is that of the time-outs: one for both, not one each.
    keypad.sendPinAuthRequest();
    keypad.sendPinAuthRequest();
    take();
    slowTick();
    EXPECT_EQ(take().size(), 1u);
    slowTick();
    EXPECT_EQ(take(), Texts{});
}

TEST_F(PinToStart, AWrongPinShowsInEveryCellAndTheNextKeyStartsANewEntry) {
    show("6091");
    // The attempts are set before the request, so the plural category is already right when the
    // wrong entry is shown.
    VirtKeyPinToStrtRmnAtmp.set(1);
    Set(VirtKeyPinToStrtScrnReq, 5);
    EXPECT_EQ(cells(), (std::vector<int>{3, 3, 3, 3, 1, 1}));
    // The counter stands at the full length although nobody typed: a wrong PIN is treated as a
    // complete entry until the next key clears it.
    EXPECT_EQ(keypad.pinCounter(), 4);
    EXPECT_TRUE(IncorrectPasscodeVisible.value());
    EXPECT_TRUE(ForgotPinNoteVisible.value());
    EXPECT_EQ(PinPluralCategory.value(), 1);
    // The request stays at 5 here: a new count of attempts is enough to work out the category
    // again.
    VirtKeyPinToStrtRmnAtmp.set(3);
    EXPECT_EQ(PinPluralCategory.value(), 0);

    // A digit clears the wrong entry and counts as the first digit.
    type({5});
    EXPECT_EQ(cells(), (std::vector<int>{2, 1, 1, 1, 1, 1}));
    EXPECT_EQ(keypad.pinCounter(), 1);

    // After a wrong entry again, a delete key only clears.
    Set(VirtKeyPinToStrtScrnReq, 2);
    Set(VirtKeyPinToStrtScrnReq, 5);
    // The counter falls from 4 to 0, not to 3: on a wrong entry delete drops the whole of it.
    event("6091", kDelete);
    EXPECT_EQ(cells(), (std::vector<int>{1, 1, 1, 1, 1, 1}));
    EXPECT_EQ(keypad.pinCounter(), 0);
    EXPECT_EQ(take(), Texts{});
}

TEST_F(PinToStart, DeleteEmptiesTheLastCellAndItsPendingDigit) {
    show("6091");
    // Delete on an empty entry must leave the counter at 0 and not count below it.
    event("6091", kDelete);
    EXPECT_EQ(keypad.pinCounter(), 0);
    type({3, 8});
    event("6091", kDelete);
    EXPECT_EQ(cells(), (std::vector<int>{2, 1, 1, 1, 1, 1}));
    EXPECT_EQ(keypad.pendingDigits().at(6758), 3);
    EXPECT_EQ(keypad.pendingDigits().at(6759), 15);
    // The 4 takes the place that the deleted 8 left, so the PIN goes out as 3, 4, 2, 7.
    type({4, 2, 7});
    EXPECT_EQ(take(), Texts{"set 40 {6758=3 6759=4 6760=2 6761=7 6762=15 6763=15}"});
}

TEST_F(PinToStart, LockedOutWithSixDigitsHidesTheCellsAndLocksTheKeyPad) {
    // Length and request are in place before the show, so the locked state has to come from the
    // values found at that moment and not from a later change.
    Set(VirtKeyPinToStrtPINLgth, 6);
    Set(VirtKeyPinToStrtScrnReq, 6);
    MFC_KEYPRESS.set(true);
    show("6091");
    modelEvents();
    const Texts drawnAtShow = drawn();
    // Six digits would normally raise cell 6 as well, so its absence shows that the lock-out
    // overrides the length.
    EXPECT_EQ(std::count(drawnAtShow.begin(), drawnAtShow.end(), "setWidgetAlpha(img_error_btn6, 100)"), 0);
    // Rotary mode is on, yet the focus is withdrawn, because the key pad can't be used while
    // locked.
    EXPECT_EQ(drawnAtShow.back(), "setFocus(6091, 0, 0)");
    EXPECT_EQ(cells(), (std::vector<int>{3, 3, 3, 3, 3, 3}));
    EXPECT_EQ(keys(), (std::vector<int>{1, 1, 1, 1, 3}));
    EXPECT_TRUE(TooManyAttemptsVisible.value());
    EXPECT_FALSE(IncorrectPasscodeVisible.value());

    // Keys and delete are dropped; only focus group 2 is reachable.
    type({1});
    event("6091", kDelete);
    EXPECT_EQ(cells(), (std::vector<int>{3, 3, 3, 3, 3, 3}));
    // Up, CW and CCW do nothing while no group has the focus. Down enters at (2, 1), the next CW
    // goes to (2, 2), the one after it stops at the end, and CCW returns to (2, 1): seven keys,
    // three draws.
    for (int id : {21218, 21224, 21225, 21219, 21224, 21224, 21225}) event("6091", id);
    EXPECT_EQ(drawn(), (Texts{"setFocus(6091, 2, 1)", "setFocus(6091, 2, 2)", "setFocus(6091, 2, 1)"}));
    EXPECT_EQ(take(), Texts{});
    EXPECT_EQ(modelEvents(), Texts{});

    // The vehicle lets the driver try again.
    Set(VirtKeyPinToStrtScrnReq, 1);
    EXPECT_EQ(keys(), (std::vector<int>{0, 0, 0, 0, 0}));
    EXPECT_EQ(cells(), (std::vector<int>{1, 1, 1, 1, 1, 1}));
}

TEST_F(PinToStart, EachRequestSetsTheNotesAndTheHeading) {
    struct Case {
        int request;
        bool forgot, incorrect, tooMany, expired;
        int heading;
    };
    // The rows give the request, then the forgot, incorrect, too-many and expired notes, then the
    // heading. The forgot note goes with both a wrong PIN and a lock-out, and the heading is 1 for
    // requests 4 and 9.
    const Case cases[] = {
        {1, false, false, false, false, 0}, {2, false, false, false, false, 0}, {4, false, false, false, true, 1},
        {5, true, true, false, false, 0},   {6, true, false, true, false, 0},   {9, false, false, false, false, 1},
    };
    show("6091");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.request);
        // Going through 0 makes each request a change of value, also where it equals the one
        // before.
        Set(VirtKeyPinToStrtScrnReq, 0);
        Set(VirtKeyPinToStrtScrnReq, c.request);
        EXPECT_EQ(ForgotPinNoteVisible.value(), c.forgot);
        EXPECT_EQ(IncorrectPasscodeVisible.value(), c.incorrect);
        EXPECT_EQ(TooManyAttemptsVisible.value(), c.tooMany);
        EXPECT_EQ(TimerExpiredVisible.value(), c.expired);
        EXPECT_EQ(EnterPasscodeTextState.value(), c.heading);
    }
    // Requests 7 and 8 change nothing.
    for (int request : {7, 8}) {
        SCOPED_TRACE(request);
        // Request 9 gives the heading 1 and an empty entry to start from. In the second round the
        // two digits from the first would otherwise still count and make 4, not 2.
        Set(VirtKeyPinToStrtScrnReq, 9);
        type({1, 2});
        Set(VirtKeyPinToStrtScrnReq, request);
        EXPECT_EQ(keypad.pinCounter(), 2);
        EXPECT_EQ(EnterPasscodeTextState.value(), 1);
    }
}

TEST_F(PinToStart, ThePluralCategoryIsOneOnlyForACountOfOne) {
    struct Case {
        int request, validTime, attempts, lockTime, category;
    };
    // Each request has its own count: 4 looks at the valid time, 5 at the attempts and 6 at the
    // lock time. In {4, 2, 1, 1, 0} both other counts are 1, but the valid time is 2, so the
    // category is 0.
    const Case cases[] = {{4, 1, 0, 0, 1}, {4, 2, 1, 1, 0}, {5, 0, 1, 0, 1}, {5, 1, 3, 1, 0},
                          {6, 0, 0, 1, 1}, {6, 1, 1, 0, 0}};
    show("6091");
    for (const Case& c : cases) {
        // Packs the row into one number for the failure message: request 4 with 2, 1 and 1 reads
        // as 4211.
        SCOPED_TRACE(c.request * 1000 + c.validTime * 100 + c.attempts * 10 + c.lockTime);
        Set(VirtKeyPinToStrtScrnReq, 1);
        VirtKeyPinToStrtVldPINMaxTm.set(c.validTime);
        VirtKeyPinToStrtRmnAtmp.set(c.attempts);
        VirtKeyPinToStrtRmnScrnSpcfcTm.set(c.lockTime);
        // The 7 is put in after the counts, so the category read below must come from the request
        // and not from one of the count updates.
        PinPluralCategory.set(7);
        Set(VirtKeyPinToStrtScrnReq, c.request);
        EXPECT_EQ(PinPluralCategory.value(), c.category);
    }
}

TEST_F(PinToStart, CompleteEntryDropsKeysAndOtherEventsButNotTheWayOut) {
    Set(VirtKeyPinToStrtScrnReq, 3);
    show("6091");
    modelEvents();
    type({1, 2, 3, 4});
    take();
    type({5});
    // While the entry is complete, even an event that isn't a key of the pad is dropped; the same
    // 27000 gets through further down, once a digit is deleted.
    event("6091", 27000);
    EXPECT_EQ(keypad.pinCounter(), 4);
    EXPECT_EQ(modelEvents(), Texts{});
    Set(SusdSystemState, 18);
    // This button works despite the complete entry. It reaches the model as 21213, not as its own
    // ID, and with a system state of 18 it leaves the full HMI mode off.
    event("6091", kPtosVc);
    EXPECT_FALSE(FullHmiMode.value());
    EXPECT_EQ(modelEvents(), Texts{"21213"});
    Set(SusdSystemState, 0);
    // After a complete but not rejected entry, delete takes away one digit, from 4 to 3, and opens
    // the entry again.
    event("6091", kDelete);
    EXPECT_EQ(keypad.pinCounter(), 3);
    event("6091", 27000);
    EXPECT_EQ(modelEvents(), Texts{"27000"});
}

TEST_F(PinToStart, LengthsOutsideFourToSixShowNoCellAndNeverSend) {
    for (int length : {2, 7}) {
        SCOPED_TRACE(length);
        Set(VirtKeyPinToStrtPINLgth, length);
        show("6091");
        const Texts drawnAtShow = drawn();
        // Looks for a draw that makes a widget fully visible; hiding the cells with alpha 0 is
        // still allowed.
        EXPECT_EQ(std::count_if(drawnAtShow.begin(), drawnAtShow.end(),
                                [](const std::string& call) { return call.find(", 100)") != std::string::npos; }),
                  0);
        // Seven digits are enough to reach either length, so a send at 2 or at 7 would show up
        // here.
        type({1, 2, 3, 4, 5, 6, 7});
        EXPECT_EQ(take(), Texts{});
        hide("6091");
    }
}

TEST_F(PinToStart, TheRotaryControllerMovesAlongTheKeyPadAndTheSecondGroup) {
    show("6091");
    drawn();
    modelEvents();
    MFC_KEYPRESS.set(true);
    EXPECT_EQ(drawn(), Texts{});  // not the first run after show
    hide("6091");
    show("6091");
    EXPECT_EQ(drawn().back(), "setFocus(6091, 1, 1)");
    // The show has focused index 1, so ten turns lead to index 11 and the eleventh draws nothing.
    for (int i = 0; i < 11; ++i) event("6091", 21224);  // CW to the last key and no further
    EXPECT_EQ(keypad.focusIndex(), 11u);
    EXPECT_EQ(drawn().size(), 10u);
    event("6091", 21218);  // Up inside the key pad: nothing
    event("6091", 21219);  // Down: group 2
    event("6091", 21225);
    event("6091", 21225);  // at index 0: no further
    event("6091", 21218);  // Up: back to (1, 1)
    // Back and Enter are swallowed by the key pad: they draw nothing, and the model list below
    // holds just Right and Left.
    event("6091", 21222);
    event("6091", 21223);
    EXPECT_EQ(drawn(), (Texts{"setFocus(6091, 2, 1)", "setFocus(6091, 2, 0)", "setFocus(6091, 1, 1)"}));
    event("6091", 21220);
    event("6091", 21221);
    EXPECT_EQ(modelEvents(), (Texts{"21220", "21221"}));
    MFC_KEYPRESS.set(false);
    EXPECT_EQ(drawn(), Texts{"setFocus(6091, 0, 0)"});
    EXPECT_EQ(keypad.focusGroup(), 0u);
}

TEST_F(PinToStart, StartProgressRoundsOnTheIntegerHalfOfTheMaximum) {
    struct Case {
        int timeLeft, maximum, percent;
    };
    // The quotient goes up when the remainder reaches half the maximum, cut to an integer. For 1
    // of 3, 100 / 3 is 33 with remainder 1, and half of 3 is cut to 1, so the result is 34. For 59
    // of 120 the remainder 20 is below 60, so it stays 49. A maximum of 0 gives 0, and 130 of 100
    // isn't capped.
    const Case cases[] = {{30, 120, 25}, {1, 3, 34}, {0, 3, 0}, {5, 0, 0}, {130, 100, 130}, {59, 120, 49}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.timeLeft) + "/" + std::to_string(c.maximum));
        EXPECT_EQ(PinToStartResultScreen::StartProgressPercent(c.timeLeft, c.maximum), c.percent);
    }
    // The maximum follows the request; every received value recomputes.
    VirtKeyPinToStrtVldPINMaxTm.set(120);
    VirtKeyPinToStrtNFCStrtMaxTm.set(60);
    VirtKeyPinToStrtRmnScrnSpcfcTm.set(30);
    Set(VirtKeyPinToStrtScrnReq, 3);
    show("6110");
    EXPECT_EQ(PinStartProgressPercent.value(), 25);
    Set(VirtKeyPinToStrtScrnReq, 7);
    // The -1 wipes the last result, so the 50 must come from the next set, although that repeats
    // the 30 already there.
    PinStartProgressPercent.set(-1);
    VirtKeyPinToStrtRmnScrnSpcfcTm.set(30);
    EXPECT_EQ(PinStartProgressPercent.value(), 50);
}

TEST_F(PinToStart, TheResultScreensFocusTheirTwoStopsInGroupTwo) {
    for (const char* id : {"6110", "6111"}) {
        SCOPED_TRACE(id);
        const std::string s(id);
        // Set again for each screen, because the round before ends with rotary mode off and the
        // show would then not focus.
        MFC_KEYPRESS.set(true);
        show(s);
        modelEvents();
        event(s, 21224);
        event(s, 21224);
        event(s, 21225);
        event(s, 21225);
        event(s, 21222);
        // The first show in rotary mode focuses (2, 1); CW, CW, CCW, CCW, Back.
        EXPECT_EQ(drawn(), (Texts{"setFocus(" + s + ", 2, 1)", "setFocus(" + s + ", 2, 2)",
                                  "setFocus(" + s + ", 2, 2)", "setFocus(" + s + ", 2, 1)"}));
        // Up and Enter are left to the statechart here, unlike on the key pad, which handles them
        // itself.
        event(s, 21218);
        event(s, 21223);
        EXPECT_EQ(modelEvents(), (Texts{"21218", "21223"}));
        MFC_KEYPRESS.set(false);
        EXPECT_EQ(drawn(), Texts{"setFocus(" + s + ", 0, 0)"});
        // With the focus withdrawn, the first Down brings it back to (2, 1); the second finds it
        // there and draws nothing.
        event(s, 21219);
        event(s, 21219);
        EXPECT_EQ(drawn(), Texts{"setFocus(" + s + ", 2, 1)"});
        // With a system state of 0 the same button turns the full HMI mode on, where 18 left it
        // off.
        Set(SusdSystemState, 0);
        event(s, kPtosVc);
        EXPECT_TRUE(FullHmiMode.value());
        EXPECT_EQ(modelEvents(), Texts{"21213"});
        hide(s);
        // Hiding has to forget the focus, or the next show would start from an old stop.
        EXPECT_EQ(s == "6110" ? startStop.focusState() : nfc.focusState(), 0u);
    }
}

}  // namespace
