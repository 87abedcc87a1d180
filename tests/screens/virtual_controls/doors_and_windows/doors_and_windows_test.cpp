// The doors-and-windows page seen from outside: which cards each list shows
// for the vehicle's signals and the display type (the rear-gate card placed
// by the page), the mismatch variant of the child-lock card, the requests
// and events of every touch, and the rotary walk with Enter acting like a
// touch.

#include "screens/virtual_controls/doors_and_windows/doors_and_windows_page.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "../card_list_fixture.h"
#include "plix/binding/pools/pools_group2.h"
#include "plix/binding/pools/pools_group3.h"
#include "screens/data/data_items.h"
#include "text/text_front_end.h"

namespace {

using talvo::test::Set;
using talvo::test::Texts;
using vz::csm::ics_virtual_controls_doors_and_windows;
using Cards = std::vector<std::uint8_t>;
using talvo::test::kModelEvent;

// The tests address the lists by the page's own ids, so a changed id needs no change here.
constexpr const char* kDoorsLeft = ics_virtual_controls_doors_and_windows::kLeftListId;
constexpr const char* kDoorsRight = ics_virtual_controls_doors_and_windows::kRightListId;

// Puts the page under test into a known state of the vehicle's signals. The tests then change
// signals, touches or rotary events and read back the pushed rows, the sent requests and the model
// events.
class DoorsAndWindows : public talvo::test::CardListFixture<ics_virtual_controls_doors_and_windows> {
protected:
    // The signals are written before build(), so the page starts with no card offered, the child
    // locks at selection 2 and a charge port door in state 2 that the user may control.
    void SetUp() override {
        CardListFixture::SetUp();
        offer(false, false, false, false, false);
        VCCSLS_MsmtchIndOn.set(false);
        Set(ChildLockSelection, 2);
        Set(ChildSafetyLockSelection, 2);
        Set(ChrgPortDrCurrStat, 2);
        Set(ChrgPortDrClsrUserCtlAllwd, 1);
        build();
    }
    // Signal values outlive a test, so the offers and the mismatch flag are withdrawn again. The
    // selections need no reset here, as SetUp writes them each time.
    void TearDown() override {
        CardListFixture::TearDown();
        offer(false, false, false, false, false);
        VCCSLS_MsmtchIndOn.set(false);
    }
    // The parameters stand for cards 0, 1, 2, 4 and 3 in this order: the rear gate comes last here
    // but has the lower number of the final two.
    static void offer(bool childLocks, bool windowLockout, bool gloveBox, bool chargePort, bool liftgate) {
        Set(VCCSLS_CtlAval, childLocks ? 1 : 0);
        Set(VCPWLS_CtlAval, windowLockout ? 1 : 0);
        Set(VirtCtlIntrCmptRelCtlAval, gloveBox ? 1 : 0);
        Set(ChrgPortDrClsrVirtCtlAval, chargePort ? 1 : 0);
        PwrRrClsrCstSetAval.set(liftgate);
    }
};

// Checks three views of the same placement against each other: the page's card numbers, the rows
// pushed to each list and the number of rotary stops.
TEST_F(DoorsAndWindows, TheCardsAndTheRearGateCardArePlacedByCountAndDisplayType) {
    struct Case {
        const char* name;
        bool cards;  // all four cards offered
        bool liftgate;
        int displayType;
        Cards left;
        Cards right;
        const char* liftgateLayout;  // the rear-gate row's layout, "" without it
        // Stops of both lists together, since the rotary walks through them as one sequence.
        std::size_t stops;
    };
    // The sums follow the cards in list order: child locks 3, window lockout 3, glove box 2,
    // charge port 2. The rear gate has 4 in its three-option layout but 2 when compact, so type 7
    // gives 12 stops and type 1 gives 14. Type 3 also gives 14, with the charge port moved to the
    // left list.
    const Case cases[] = {
        {"rear gate alone", false, true, 1, {3}, {}, "three_row_layout_right", 4},
        {"nothing", false, false, 1, {}, {}, "", 0},
        {"four cards, type 7: compact", true, true, 7, {0, 1, 2}, {3, 4}, "two_row_normal_layout", 3 + 3 + 2 + 2 + 2},
        {"four cards, type 3: all left", true, true, 3, {0, 1, 2, 4}, {3}, "three_row_layout_right", 3 + 3 + 2 + 2 + 4},
        {"four cards, type 1: full", true, true, 1, {0, 1, 2}, {3, 4}, "three_row_layout_right", 3 + 3 + 2 + 4 + 2},
        {"four cards without the rear gate", true, false, 1, {0, 1, 2}, {4}, "", 3 + 3 + 2 + 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        offer(c.cards, c.cards, c.cards, c.cards, c.liftgate);
        // Offers and display type are both set while the page is hidden, so the rows come from the
        // build that showing it starts.
        displayType(c.displayType);
        show("6004");
        EXPECT_EQ(logic->leftRows(), c.left);
        EXPECT_EQ(logic->rightRows(), c.right);
        EXPECT_EQ(rows.rows(kDoorsLeft).size(), c.left.size());
        EXPECT_EQ(rows.rows(kDoorsRight).size(), c.right.size());
        EXPECT_EQ(logic->focusModel()->getStopCount(), c.stops);
        const std::string title = GetCatalogueText(17753);
        // The rear gate sits in the left list only when it is the sole card. Otherwise it heads
        // the right list, which is why front() finds it in both cases.
        const std::vector<talvo::test::SeenRow>& gateList = c.left == Cards{3} ? rows.rows(kDoorsLeft) : rows.rows(kDoorsRight);
        if (*c.liftgateLayout != '\0') {
            ASSERT_FALSE(gateList.empty());
            EXPECT_EQ(gateList.front().layout, c.liftgateLayout);
            EXPECT_EQ(talvo::test::Title(gateList.front()), title);
        }
        // Hides the page so that the next case changes its signals without rebuilding rows in
        // between.
        hide("6004");
    }
}

// A shown page rebuilds on each signal change without being shown again, and a hidden page does
// not.
TEST_F(DoorsAndWindows, AChangeRebuildsAndTheRowsFollowTheCurrentSelections) {
    // Two cards without the rear gate both go to the left list: child locks in row 0, charge port
    // in row 1.
    offer(true, false, false, true, false);
    show("6004");
    EXPECT_EQ(rows.titles(kDoorsLeft), (Texts{GetCatalogueText(17740), GetCatalogueText(17739)}));
    // Off selected: the Off option bold, its selector 953.
    const talvo::test::SeenRow childLock = rows.rows(kDoorsLeft).at(0);
    EXPECT_TRUE(talvo::test::Has(childLock, talvo::test::Img(953)));
    EXPECT_TRUE(talvo::test::Has(childLock, talvo::test::Lbl(40, GetCatalogueText(17268))));
    EXPECT_TRUE(talvo::test::Has(rows.rows(kDoorsLeft).at(1), talvo::test::Lbl(48, GetCatalogueText(17488))));

    // Selection 1 swaps the selector image 953 for 954, and door state 1 swaps text 17488 for
    // 17487. The rows are fetched anew because childLock above is a copy of the old row.
    Set(ChildLockSelection, 1);
    Set(ChrgPortDrCurrStat, 1);
    EXPECT_TRUE(talvo::test::Has(rows.rows(kDoorsLeft).at(0), talvo::test::Img(954)));
    EXPECT_TRUE(talvo::test::Has(rows.rows(kDoorsLeft).at(1), talvo::test::Lbl(48, GetCatalogueText(17487))));

    // The mismatch variant: warning title, warning row event on the card.
    VCCSLS_MsmtchIndOn.set(true);
    EXPECT_EQ(rows.titles(kDoorsLeft).at(0), GetCatalogueText(17712));
    EXPECT_EQ(focused(), std::string(kDoorsLeft) + " 1 radiobuttonX");
    // The page opened with the frame on its first stop: each detent moves it on.
    rotate(2);
    // Two detents go from X over Y to the card itself, whose stop now carries 27708 in place of
    // the usual 27626.
    EXPECT_EQ(focused(), std::string(kDoorsLeft) + " 1 27708");
    take();
    touch(kDoorsLeft, 0, "rowEventWarning");
    EXPECT_EQ(modelEvents(), Texts{"27708"});
    // The warning touch opens its dialog and sends no request to the vehicle.
    EXPECT_TRUE(take().empty());

    // Hidden: a change no longer rebuilds.
    hide("6004");
    // Counted after hiding, so that only pushes caused by the next signal change could raise it.
    const int pushes = rows.pushes();
    Set(VCPWLS_CtlAval, 1);
    EXPECT_EQ(rows.pushes(), pushes);
}

// Each case checks requests and events together, so a touch that should send a request also proves
// that it raises no event, and the other way round.
TEST_F(DoorsAndWindows, TouchesSendTheirRequestsOrEvents) {
    struct Case {
        const char* name;
        int row;  // in the left list: 0 child locks, 1 window lockout, 2 glove box; right: 0 rear gate, 1 charge port
        bool right;
        const char* element;
        int userControl;  // ChrgPortDrClsrUserCtlAllwd
        int doorState;    // ChrgPortDrCurrStat
        Texts requests;
        Texts events;
    };
    // The option order is not the value order: on the rear gate, B sends 3 and C sends 2. The
    // charge port launcher asks for the opposite of the door's state, so state 2 sends 1 and state
    // 1 sends 2; with user control at 0 it raises event 27880 instead. Row 3 lies past the left
    // list's rows 0 to 2, and it and row -1 are ignored.
    const Case cases[] = {
        {"child locks on", 0, false, "radiobuttonY", 1, 2, {"5105=1"}, {}},
        {"child locks off", 0, false, "radiobuttonX", 1, 2, {"5105=2"}, {}},
        {"child locks card", 0, false, "rowEvent", 1, 2, {}, {"27626"}},
        {"window lockout on", 1, false, "radiobuttonY", 1, 2, {"5132=1"}, {}},
        {"window lockout off", 1, false, "radiobuttonX", 1, 2, {"5132=2"}, {}},
        {"window lockout card", 1, false, "rowEvent", 1, 2, {}, {"27671"}},
        {"glove box launcher", 2, false, "Launcher", 1, 2, {"5126=1"}, {}},
        {"glove box card releases at once", 2, false, "rowEvent", 1, 2, {"5126=1"}, {}},
        {"rear gate A", 0, true, "radiobuttonA", 1, 2, {"3332=1"}, {}},
        {"rear gate B", 0, true, "radiobuttonB", 1, 2, {"3332=3"}, {}},
        {"rear gate C", 0, true, "radiobuttonC", 1, 2, {"3332=2"}, {}},
        {"rear gate card", 0, true, "rowEvent", 1, 2, {}, {"27666"}},
        {"charge port opens", 1, true, "Launcher", 1, 2, {"set 38 {6739=1}"}, {}},
        {"charge port closes", 1, true, "Launcher", 1, 1, {"set 38 {6739=2}"}, {}},
        {"charge port refused", 1, true, "Launcher", 0, 2, {}, {"27880"}},
        {"charge port card", 1, true, "rowEvent", 1, 2, {}, {"27829"}},
        {"a row past the list", 3, false, "radiobuttonY", 1, 2, {}, {}},
        {"a negative row", -1, true, "Launcher", 1, 2, {}, {}},
    };
    offer(true, true, true, true, true);
    show("6004");
    // The row numbers in the table depend on this placement, so the test stops if it differs.
    ASSERT_EQ(logic->rightRows(), (Cards{3, 4}));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Set(ChrgPortDrClsrUserCtlAllwd, c.userControl);
        Set(ChrgPortDrCurrStat, c.doorState);
        // Reading empties both logs, which drops whatever the signal changes above caused before
        // the touch is made.
        modelEvents();
        take();
        touch(c.right ? kDoorsRight : kDoorsLeft, c.row, c.element);
        EXPECT_EQ(take(), c.requests);
        EXPECT_EQ(modelEvents(), c.events);
        // Lets time pass and discards what that sends, so nothing left over from this touch counts
        // for the next case.
        tick(20);
        take();
    }

    // Whole-row touches: the glove box releases, any other row opens its dialog.
    logic->onListRowEvent(kDoorsLeft, 2, "27724");
    EXPECT_EQ(take(), Texts{"5126=1"});
    logic->onListRowEvent(kDoorsLeft, 1, "27671");
    EXPECT_EQ(modelEvents(), Texts{"27671"});
}

// The walk covers nine stops: three for the child locks, two for the glove box and four for the
// rear gate.
TEST_F(DoorsAndWindows, TheRotaryWalksEveryStopAndEnterActsLikeATouch) {
    offer(true, false, true, false, true);
    // Starts from false so that setting it to true below is a real change.
    MFC_KEYPRESS.set(false);
    show("6004");
    ASSERT_EQ(logic->leftRows(), (Cards{0, 2}));
    ASSERT_EQ(logic->rightRows(), (Cards{3}));
    EXPECT_EQ(logic->rotary().mfcAction(), 1);

    // Rotary focus mode starts: the first stop, and the next event is dropped.
    MFC_KEYPRESS.set(true);
    EXPECT_EQ(focused(), std::string(kDoorsLeft) + " 1 radiobuttonX");
    event("6004", kModelEvent);
    EXPECT_TRUE(modelEvents().empty());
    // Only one event is swallowed after the mode starts; the second one passes through as usual.
    event("6004", kModelEvent);
    EXPECT_EQ(modelEvents(), Texts{std::to_string(kModelEvent)});

    // The eight stops after the first. Row numbers count from 1 within each list, so the glove box
    // is row 2 here although touches would call it row 1.
    const Texts order = {std::string(kDoorsLeft) + " 1 radiobuttonY", std::string(kDoorsLeft) + " 1 27626",
                         std::string(kDoorsLeft) + " 2 Launcher",     std::string(kDoorsLeft) + " 2 27724",
                         std::string(kDoorsRight) + " 1 radiobuttonA", std::string(kDoorsRight) + " 1 radiobuttonB",
                         std::string(kDoorsRight) + " 1 radiobuttonC", std::string(kDoorsRight) + " 1 27666"};
    for (const std::string& stop : order) {
        rotate(1);
        EXPECT_EQ(focused(), stop);
    }
    take();
    event("6004", 21223);  // Enter on the rear gate's card
    EXPECT_EQ(modelEvents(), Texts{"27666"});
    event("6004", 21221);  // Left: back to the first stop of the left list
    // The right list is entered at its first stop, not at the card where the frame stood before
    // Left was pressed.
    event("6004", 21220);  // Right: the right list's first stop
    EXPECT_EQ(focused(), std::string(kDoorsRight) + " 1 radiobuttonA");
    event("6004", 21223);
    // The same request as a touch on option A.
    EXPECT_EQ(take(), Texts{"3332=1"});

    // Up leaves the lists; the next rotation starts at the first stop.
    fake.clearCalls();
    event("6004", 21218);
    EXPECT_EQ(fake.callsTo("setFocus").back(), "6004, 1, 4");
    EXPECT_EQ(focused(), "(none)");
    rotate(3);
    // With no stop focused, the first detent lands on X, the second on Y and the third on the
    // card.
    EXPECT_EQ(focused(), std::string(kDoorsLeft) + " 1 27626");
    event("6004", 21222);  // Back is ignored
    EXPECT_TRUE(modelEvents().empty());
}

// SetUp offers no card, so the page has no stops. Rotation then moves no focus, while starting
// rotary focus mode hands it to a widget of the screen.
TEST_F(DoorsAndWindows, WithNothingToShowTheRotaryGoesToTheScreensWidgets) {
    show("6004");
    EXPECT_EQ(logic->focusModel()->getStopCount(), 0u);
    fake.clearCalls();
    rotate(2);
    EXPECT_EQ(fake.count("setFocus"), 0);
    MFC_KEYPRESS.set(false);
    MFC_KEYPRESS.set(true);
    EXPECT_EQ(fake.callsTo("setFocus").back(), "6004, 1, 4");
}

}  // namespace
