// The drive-and-park page seen from outside: how many cards each list takes
// by display type, where the one-pedal-driving card goes and in which layout,
// the requests, notices and open events of every touch, the two latched card
// states, and the rotary walk over both lists with Enter acting like a touch.

#include "screens/virtual_controls/drive_and_park/drive_and_park_page.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "../card_list_fixture.h"
#include "plix/binding/pools/pools_group1.h"
#include "plix/binding/pools/pools_group2.h"
#include "plix/binding/pools/pools_group3.h"
#include "screens/data/data_items.h"
#include "screens/virtual_controls/common/signal_adapter.h"
#include "services/hmi_services.h"
#include "support/calibration_setup.h"
#include "text/text_front_end.h"

namespace {

using talvo::test::Set;
using talvo::test::Texts;
using vz::csm::ics_virtual_controls_drive_and_park;
using Cards = std::vector<std::uint8_t>;
using talvo::test::kModelEvent;

constexpr const char* kDriveLeft = ics_virtual_controls_drive_and_park::kLeftListId;
constexpr const char* kDriveRight = ics_virtual_controls_drive_and_park::kRightListId;
// Written by name in the expected lists, beside the plain numbers that stand for the other cards.
// Its place differs between cases, so it is easier to follow this way.
constexpr std::uint8_t kOpd = vz::csm::VC_ONE_PEDAL_DRIVING;

// The signals the page reads are program-wide items that outlive a test. SetUp therefore puts them
// in a known state before the page is built, and TearDown resets those that would otherwise leave
// cards or states to the next test.
class DriveAndPark : public talvo::test::CardListFixture<ics_virtual_controls_drive_and_park> {
protected:
    void SetUp() override {
        // The card list reads the vehicle model and the park-assist configuration.
        talvo::test::UseFreshCalibrationFolder();
        CardListFixture::SetUp();
        // The services exist before any screen shows, as at start-up.
        vz::csm::HmiServices::instance();
        // No card is offered at the start; each test offers what it needs before it shows the
        // page.
        offerCards(0);
        offerOnePedal(false, false);
        // 0 is the permitting value here: the one-pedal cases send their requests under 0, and
        // under 1 they get the 27720 notice instead.
        Set(VirtOnePedDrvUserCtlAllwd, 0);
        for (auto* flag : {&OnePedDrvCstSetAllwdFlg1, &OnePedDrvCstSetAllwdFlg2, &OnePedDrvCstSetAllwdFlg3,
                           &OnePedDrvCstSetAllwdFlg4})
            flag->set(true);
        TCSCustAv.set(true);
        Set(BlndZnStrgAsstVirtUserCtlAllwd, 1);
        RrVirtBmpCurrSeltnVal.set(false);
        // This item keeps its last value when its source signal returns to 0, so a test that
        // latched 2 would pass it on unless it is cleared here.
        Set(AutoHoldSelection, 0);
        // The lane-keep state as a fresh program holds it.
        Set(VIRTUALCONTROLS_LANEKEEPASSIST_STATE_INTERNAL, 2);
        // Built last, so that the page's constructor already meets the values set above.
        build();
    }
    void TearDown() override {
        CardListFixture::TearDown();
        offerCards(0);
        offerOnePedal(false, false);
        RrVirtBmpCurrSeltnVal.set(false);
        // The lane-keep test ends with this signal at 1.
        Set(LnDtWrnCntrlFtrSt, 0);
        Set(VIRTUALCONTROLS_LANEKEEPASSIST_STATE_INTERNAL, 2);
    }
    // The first k of: traction control, auto hold, hill descent, motion
    // sensor, lane keep assist, speed limiter, rear automatic braking (the
    // card list's order).
    static void offerCards(int k) {
        // Card n (counted from 0) is offered when k > n, and the others are withdrawn in the same
        // call. With k = 3 the first three signals become 1 and the next four 0, so calls can
        // follow each other in any order.
        Set(TrcStbScrConfig, k > 0 ? 1 : 0);
        Set(AutoVehHldVirtCtlAval, k > 1 ? 1 : 0);
        Set(HillDscntCtlVirtSwAvl, k > 2 ? 1 : 0);
        Set(VirtCtlAuxAlrmSnsCtlAval, k > 3 ? 1 : 0);
        Set(LnKpAsstVirtCtlAval, k > 4 ? 1 : 0);
        Set(DrvrSeltdSpdLmtrVirtCtlAval, k > 5 ? 1 : 0);
        Set(RrVirtBmpVirtCtlAval, k > 6 ? 1 : 0);
        // These two are not part of the count and stay withdrawn for every k; a test that wants
        // one sets it after this call.
        Set(TrfcJamAsstVirtCtlAval, 0);
        Set(BlndZnStrgAsstVirtCtlAval, 0);
    }
    // The card exists; `high` / `enhanced` offer levels 3 / 4.
    static void offerOnePedal(bool offered, bool high, bool enhanced = false) {
        // The level flags are written even when the card is withdrawn, so no level is carried over
        // from an earlier case.
        Set(VirtOnePedDrvCtlAval, offered ? 1 : 0);
        OnePedDrvCstSetAvlFlg3.set(high);
        OnePedDrvCstSetAvlFlg4.set(enhanced);
    }
};

// Without the one-pedal card, type 1 puts the first three cards on the left and type 3 the first
// four. The one-pedal card leads the left list with none or two other cards, and the right list
// with three or more.
TEST_F(DriveAndPark, TheListsTakeTheCardsByDisplayTypeAndTheOnePedalCardLeadsOneOfThem) {
    struct Case {
        const char* name;
        int cards;
        bool onePedal;
        bool multiLevel;
        int displayType;
        Cards left;
        Cards right;
        const char* onePedalLayout;  // "" without the card
        // An ordinary card here has 3 stops. The one-pedal card has 4 in the three-row layout and
        // 3 as a single-level card, but 1 as a multi-level card in the two-row layout. Multi-level
        // with four cards gives 9 + 4 + 3 = 16; the same cards on type 7 give 9 + 1 + 3 = 13.
        std::size_t stops;
    };
    const Case cases[] = {
        {"nothing", 0, false, false, 1, {}, {}, "", 0},
        {"five cards, type 1", 5, false, false, 1, {0, 4, 10}, {5, 7}, "", 15},
        {"five cards, type 3", 5, false, false, 3, {0, 4, 10, 5}, {7}, "", 15},
        {"multi-level alone", 0, true, true, 1, {kOpd}, {}, "three_row_layout_right", 4},
        {"single-level, two cards", 2, true, false, 1, {kOpd, 0, 4}, {}, "two_row_normal_layout", 9},
        {"single-level, three cards", 3, true, false, 1, {0, 4, 10}, {kOpd}, "two_row_normal_layout", 12},
        {"multi-level, four cards", 4, true, true, 1, {0, 4, 10}, {kOpd, 5}, "three_row_layout_right", 16},
        {"multi-level, five cards", 5, true, true, 1, {0, 4, 10}, {kOpd, 5, 7}, "two_row_normal_layout", 16},
        {"multi-level, four cards, type 7", 4, true, true, 7, {0, 4, 10}, {kOpd, 5}, "two_row_normal_layout", 13},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Cards and display type are set while the page is hidden, so each case is judged on what
        // showing the page builds.
        offerCards(c.cards);
        offerOnePedal(c.onePedal, c.multiLevel);
        displayType(c.displayType);
        show("6009");
        EXPECT_EQ(logic->leftRows(), c.left);
        EXPECT_EQ(logic->rightRows(), c.right);
        EXPECT_EQ(rows.rows(kDriveLeft).size(), c.left.size());
        EXPECT_EQ(rows.rows(kDriveRight).size(), c.right.size());
        EXPECT_EQ(logic->focusModel()->getStopCount(), c.stops);
        // The left list comes first in the stop order, so its first stop is 0 as soon as there is
        // one at all.
        EXPECT_EQ(logic->focusModel()->leftListFirstStop(), c.stops == 0 ? MfcHandler::kNone : 0);
        if (*c.onePedalLayout != '\0') {
            // A case that names a layout must expect a non-empty left list, since front() on an
            // empty vector is undefined. The card is looked for on the right when it does not lead
            // the left.
            const auto& list = c.left.front() == kOpd ? rows.rows(kDriveLeft) : rows.rows(kDriveRight);
            ASSERT_FALSE(list.empty());
            EXPECT_EQ(list.front().layout, c.onePedalLayout);
            EXPECT_EQ(talvo::test::Title(list.front()), GetCatalogueText(17934));
        }
        hide("6009");
    }
}

TEST_F(DriveAndPark, FocusStopsFollowTheVisualOrderWithTheOnePedalRowFirst) {
    offerCards(2);
    offerOnePedal(true, false);
    show("6009");
    const std::string l = std::string(kDriveLeft) + " ";
    // Rows count from 1 in these texts, and each row gives its two buttons and then the card
    // itself, named by the event that opens its screen.
    EXPECT_EQ(walk(), (Texts{l + "1 radiobuttonX", l + "1 radiobuttonY", l + "1 27661", l + "2 radiobuttonX",
                             l + "2 radiobuttonY", l + "2 27703", l + "3 radiobuttonX", l + "3 radiobuttonY",
                             l + "3 27768"}));
    hide("6009");

    // On the right: the left list's stops, then the one-pedal row, then the
    // right list's cards from row 2.
    offerCards(7);
    offerOnePedal(true, true);
    show("6009");
    const Texts stops = walk();
    // Three left cards with 3 stops each, the one-pedal row with 1, motion sensor and lane keep
    // assist with 3 each, speed limiter and rear braking with 2 each: 20 stops. The right list
    // thus starts at index 9, its second row at 10 and its fourth at 9 + 1 + 3 + 3 = 16.
    ASSERT_EQ(stops.size(), 9u + 1u + 3u + 3u + 2u + 2u);
    const std::string r = std::string(kDriveRight) + " ";
    EXPECT_EQ(stops.at(9), r + "1 27661");
    EXPECT_EQ(stops.at(10), r + "2 radiobuttonX");
    EXPECT_EQ(stops.at(16), r + "4 Launcher");
    EXPECT_EQ(stops.back(), r + "5 27853");
}

TEST_F(DriveAndPark, TouchesSendTheCardsRequestsOrTheirNotices) {
    struct Case {
        const char* name;
        bool right;
        // Counts from 0, unlike the rows in the focus texts. With four cards on the right, row 4
        // is the first one past the end.
        int row;
        const char* element;
        Texts requests;
        Texts events;
    };
    // Left: traction, auto hold, hill descent; right: motion sensor, lane
    // keep assist, speed limiter, rear automatic braking.
    const Case cases[] = {
        {"traction on", false, 0, "radiobuttonY", {"4371=2"}, {}},
        {"traction off", false, 0, "radiobuttonX", {"4371=1"}, {}},
        {"auto hold on", false, 1, "radiobuttonY", {"5387=2"}, {}},
        {"hill descent off", false, 2, "radiobuttonX", {"1862=1"}, {}},
        {"motion sensor on", true, 0, "radiobuttonY", {"set 7 {5101=2}"}, {}},
        {"lane keep on sends 1", true, 1, "radiobuttonY", {"5742=1"}, {}},
        {"lane keep off sends 2", true, 1, "radiobuttonX", {"5742=2"}, {}},
        {"speed limiter launcher", true, 2, "Launcher", {"5705=1"}, {}},
        {"speed limiter, not its launcher", true, 2, "radiobuttonY", {}, {}},
        {"rear braking while off", true, 3, "Launcher", {"6756=2"}, {}},
        {"any card's row event opens it", true, 1, "rowEvent_radiobuttonY", {}, {"27785"}},
        {"the traction card opens", false, 0, "rowEvent", {}, {"27703"}},
        {"a row past the list", true, 4, "Launcher", {}, {}},
    };
    offerCards(7);
    show("6009");
    // The row numbers in the table hold for this order alone, so the test stops here if it
    // differs.
    ASSERT_EQ(logic->rightRows(), (Cards{5, 7, 12, 2}));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Both calls hand over what has gathered and empty it; here they discard leftovers so that
        // the case sees its own output.
        modelEvents();
        take();
        touch(c.right ? kDriveRight : kDriveLeft, c.row, c.element);
        EXPECT_EQ(take(), c.requests);
        EXPECT_EQ(modelEvents(), c.events);
        // Lets time pass and drops whatever is sent meanwhile, so that it is not counted for the
        // next case.
        tick(20);
        take();
    }

    // The launcher asks for the opposite of the current state: the table's case sent 2 while this
    // was false, and now it sends 1.
    RrVirtBmpCurrSeltnVal.set(true);
    touch(kDriveRight, 3, "Launcher");
    EXPECT_EQ(take(), Texts{"6756=1"});
    tick(20);
    take();
    // Traction while the vehicle refuses custom control: the notice only.
    TCSCustAv.set(false);
    // The same touch sent 4371=2 in the first case, so the refusal is the one difference.
    touch(kDriveLeft, 0, "radiobuttonY");
    EXPECT_TRUE(take().empty());
    EXPECT_EQ(modelEvents(), Texts{"27717"});
    // A whole-row touch carries the open event as its text.
    logic->onListRowEvent(kDriveLeft, 1, "27768");
    EXPECT_EQ(modelEvents(), Texts{"27768"});
}

TEST_F(DriveAndPark, TheBlindZoneCardAsksBeforeItSendsWhereTheVehicleWantsIt) {
    // offerCards keeps this card withdrawn, so it is offered by hand. As the sole card it takes
    // row 0 of the left list.
    Set(BlndZnStrgAsstVirtCtlAval, 1);
    show("6009");
    ASSERT_EQ(logic->leftRows(), (Cards{vz::csm::VC_BLINDZONE}));
    Set(BlndZnStrgAsstVirtUserCtlAllwd, 0);
    modelEvents();
    touch(kDriveLeft, 0, "radiobuttonY");
    EXPECT_TRUE(take().empty());
    EXPECT_EQ(modelEvents(), Texts{"27795"});
    Set(BlndZnStrgAsstVirtUserCtlAllwd, 1);
    touch(kDriveLeft, 0, "radiobuttonX");
    EXPECT_EQ(take(), Texts{"6731=1"});
}

// The third option has no fixed level: it requests 3 when the high level is offered and 4 when
// enhanced is offered without it. With neither, the touch gives no request and no notice, whereas
// a refused level does give the notice.
TEST_F(DriveAndPark, TheOnePedalOptionsRequestOnlyPermittedLevels) {
    struct Case {
        const char* name;
        bool high;
        bool enhanced;
        int userControl;
        bool allowed;
        const char* element;
        Texts requests;
        Texts events;
    };
    const Case cases[] = {
        {"off", true, false, 0, true, "radiobuttonA", {"2810=1"}, {}},
        {"normal (two options)", false, false, 0, true, "radiobuttonY", {"2810=2"}, {}},
        {"high", true, false, 0, true, "radiobuttonC", {"2810=3"}, {}},
        {"enhanced", false, true, 0, true, "radiobuttonC", {"2810=4"}, {}},
        {"refused level", true, false, 0, false, "radiobuttonB", {}, {"27720"}},
        {"refused user control", true, false, 1, true, "radiobuttonY", {}, {"27720"}},
        {"third option without a third level", false, false, 0, true, "radiobuttonC", {}, {}},
    };
    // The page is shown once and the level flags change under it, so the cases also prove that a
    // touch goes by the flags of the moment.
    offerOnePedal(true, true);
    show("6009");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        OnePedDrvCstSetAvlFlg3.set(c.high);
        OnePedDrvCstSetAvlFlg4.set(c.enhanced);
        Set(VirtOnePedDrvUserCtlAllwd, c.userControl);
        // All four permissions change together, so these cases do not tell which flag guards which
        // level.
        for (auto* flag : {&OnePedDrvCstSetAllwdFlg1, &OnePedDrvCstSetAllwdFlg2, &OnePedDrvCstSetAllwdFlg3,
                           &OnePedDrvCstSetAllwdFlg4})
            flag->set(c.allowed);
        ASSERT_EQ(logic->leftRows(), Cards{kOpd});
        modelEvents();
        take();
        touch(kDriveLeft, 0, c.element);
        EXPECT_EQ(take(), c.requests);
        EXPECT_EQ(modelEvents(), c.events);
        tick(20);
        take();
    }
    // The card as a whole opens its screen.
    touch(kDriveLeft, 0, "rowEvent");
    EXPECT_EQ(modelEvents(), Texts{"27661"});
}

// Auto hold and hill descent keep their on state after the source signal falls back to 0; lane
// keep assist is checked for following its signal while the page is shown.
TEST_F(DriveAndPark, LatchedStatesAndTheLaneKeepStateAreCurrentWhenTheListsRebuild) {
    // The adapter binds at start, before the page.
    vz::csm::VCAdapter adapter;
    offerCards(5);
    Set(LnDtWrnCntrlFtrSt, 0);
    Set(AutoVehHldVirtCurrSeltnVal, 0);
    Set(BSIRP_HillDscntCtlStsAuth, 0);
    show("6009");
    // Looks the row up anew on each call and returns a copy, so every check sees the list as last
    // rebuilt.
    auto row = [&](const char* list, std::size_t index) { return rows.rows(list).at(index); };
    const std::string laneKeepOn = talvo::test::Img(954);
    EXPECT_FALSE(talvo::test::Has(row(kDriveRight, 1), laneKeepOn));
    Set(LnDtWrnCntrlFtrSt, 1);
    EXPECT_TRUE(talvo::test::Has(row(kDriveRight, 1), laneKeepOn));

    Set(AutoVehHldVirtCurrSeltnVal, 2);
    EXPECT_EQ(AutoHoldSelection.value(), 2);
    EXPECT_TRUE(talvo::test::Has(row(kDriveLeft, 1), talvo::test::Img(954)));
    // The source drops to 0, yet both the latched 2 and the card's "on" image have to stay.
    Set(AutoVehHldVirtCurrSeltnVal, 0);
    EXPECT_EQ(AutoHoldSelection.value(), 2);
    EXPECT_TRUE(talvo::test::Has(row(kDriveLeft, 1), talvo::test::Img(954)));

    Set(BSIRP_HillDscntCtlStsAuth, 1);
    EXPECT_EQ(static_cast<int>(DriveParkHillDescentStatus.value()), 1);
    EXPECT_TRUE(talvo::test::Has(row(kDriveLeft, 2), talvo::test::Img(954)));
    hide("6009");
    // Dropped while the page is hidden, to show that the latched state does not depend on the page
    // being shown.
    Set(BSIRP_HillDscntCtlStsAuth, 0);
    EXPECT_EQ(static_cast<int>(DriveParkHillDescentStatus.value()), 1);
}

TEST_F(DriveAndPark, TheRotaryReachesEveryStopAndEnterActsOnTheFocusedCard) {
    // Type 3, five cards: the right list's first card is on focus row 1.
    displayType(3);
    offerCards(5);
    show("6009");
    EXPECT_EQ(logic->rotary().mfcAction(), 2);
    event("6009", 21220);  // Right
    EXPECT_EQ(focused(), std::string(kDriveRight) + " 1 radiobuttonX");
    // From the first button to the second, which is "On" for this card.
    rotate(1);
    take();
    event("6009", 21223);  // Enter on lane keep assist "On"
    EXPECT_EQ(take(), Texts{"5742=1"});
    rotate(1);
    event("6009", 21223);  // Enter on the card: its screen
    // The 27785 event stands alone, so the Right key and the earlier Enter were used up by the
    // page and not passed on as events.
    EXPECT_EQ(modelEvents(), Texts{"27785"});

    // Up leaves the lists; 3 steps land on the first stop and move on by 2.
    fake.clearCalls();
    event("6009", 21218);
    EXPECT_EQ(fake.callsTo("setFocus").back(), "6009, 2, 1");
    // After Up no list stop has the focus, so the first step takes "1 radiobuttonX" and the other
    // two go over "1 radiobuttonY" to "1 27703".
    rotate(3);
    EXPECT_EQ(focused(), std::string(kDriveLeft) + " 1 27703");
    event("6009", 21219);
    EXPECT_EQ(fake.callsTo("setFocus").back(), "6009, 2, 2");

    // A pop-up over the page: rotations do nothing.
    rotate(1);
    const std::string before = focused();
    Data_IS_OVERLAY.set(true);
    rotate(1);
    EXPECT_EQ(focused(), before);
    Data_IS_OVERLAY.set(false);

    // Shown in rotary mode, nothing is dropped until the mode ends once.
    event("6009", kModelEvent);
    EXPECT_EQ(modelEvents(), Texts{std::to_string(kModelEvent)});
    MFC_KEYPRESS.set(false);
    EXPECT_EQ(focused(), "(none)");
    MFC_KEYPRESS.set(true);
    EXPECT_EQ(focused(), std::string(kDriveLeft) + " 1 radiobuttonX");
    // The first event after the knob returns is swallowed, and the identical one after it passes:
    // the drop works once per return.
    event("6009", kModelEvent);
    EXPECT_TRUE(modelEvents().empty());
    event("6009", kModelEvent);
    EXPECT_EQ(modelEvents(), Texts{std::to_string(kModelEvent)});
}

TEST_F(DriveAndPark, WithNoCardAndNoOnePedalCardRotationsDoNothing) {
    show("6009");
    EXPECT_EQ(logic->focusModel()->getStopCount(), 0u);
    // Forgets the calls made by showing the page, so the count below covers the rotation alone.
    fake.clearCalls();
    rotate(1);
    EXPECT_EQ(fake.count("setFocus"), 0);
}

}  // namespace
