// The home cards against a recording renderer: which cards the vehicle gets
// and in what order, how a position is painted and cleared, what rebuilds the
// row, what a tap raises and how the rotary keys move the focus.

#include "screens/virtual_controls/home/home_cards.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "app/text_util.h"
#include "hmi/controller/hmi_data.h"
#include "plix/binding/pools/pools_group1.h"
#include "plix/binding/pools/pools_group2.h"
#include "plix/binding/pools/pools_group3.h"
#include "plix/binding/pools/pools_group4.h"
#include "screens/data/data_items.h"
#include "screens/virtual_controls/base/screen_conventions.h"
#include "services/hmi_services.h"
#include "support/calibration_setup.h"
#include "support/fake_rhmi.h"
#include "support/log_capture.h"
#include "support/model_event_log.h"
#include "text/text_front_end.h"
#include "support/set_item.h"

namespace {

using vz::csm::HomeCardType;
using Kinds = std::vector<int>;
using Texts = std::vector<std::string>;

using talvo::test::Set;

// Fixture for the tests of screen 6002. GoogleTest builds a new object for each test, so the fake
// renderer and the cards start fresh, but the pool items are shared by the whole program and keep
// their values, which is why reset() runs at both ends of a test. The tests set pool items, drive
// the cards through the framework's dispatch and then compare the recorded renderer calls and
// raised events.
class HomeCards : public talvo::test::CalibrationFolderTest {
protected:
    // The base set-up comes first because model() writes into the folder it prepares. The fake is
    // installed before the services and the screen can call the renderer.
    void SetUp() override {
        CalibrationFolderTest::SetUp();
        SetRhmiApi(&fake, false);
        // The services exist before any screen shows, as at start-up.
        vz::csm::HmiServices::instance();
        reset();
    }
    void TearDown() override {
        // Hidden before reset(): while the screen is shown, a change of a watched item repaints
        // the row, so resetting first would rebuild it several times.
        plix::BindableScreenLogic::onScreenHidden("6002");
        reset();
        // The renderer pointer is withdrawn here because the fake is a member and is destroyed
        // soon after TearDown returns.
        SetRhmiApi(nullptr, false);
        CalibrationFolderTest::TearDown();
    }
    // Puts the pool items behind the card rules, the tap and the rotary keys back to a vehicle
    // that offers no card. It is static and touches only shared items, so a table-driven test can
    // also call it between its cases.
    static void reset() {
        Set(VCCSLS_CtlAval, 0);
        Set(VCPWLS_CtlAval, 0);
        Set(VCDLS_DomeLgtAval, 0);
        Set(VirtCtlAuxAlrmSnsCtlAval, 0);
        Set(VirtCtlIntrCmptRelCtlAval, 0);
        Set(ChrgPortDrClsrVirtCtlAval, 0);
        Set(VCFLFS_CtlAval, 0);
        Set(VCFLRS_CtlAval, 0);
        Set(VCTLS_CtlAval, 0);
        Set(VCAHBS_CtlAval, 0);
        Set(FTPP_VirtCtlHdPrkLmpsAvalAuth, 0);
        Set(TrcStbScrConfig, 0);
        Set(AutoVehHldVirtCtlAval, 0);
        Set(LnKpAsstVirtCtlAval, 0);
        Set(DrvrSeltdSpdLmtrVirtCtlAval, 0);
        Set(BlndZnStrgAsstVirtCtlAval, 0);
        Set(VirtOnePedDrvCtlAval, 0);
        Set(HillDscntCtlVirtSwAvl, 0);
        Set(TrfcJamAsstVirtCtlAval, 0);
        Set(RrVirtBmpVirtCtlAval, 0);
        Set(PsngrAirbgCtfVirtCtlAval, 0);
        Set(RrStrgModeVirtCtlAval, 0);
        Set(Data_AUX_SWITCHES_AVAILABLE, 0);
        Set(Data_SETTINGS_VEHICLE_MOVEMENT_STATE_STATUS, 0);
        for (auto* pool : {&PwrRrClsrCstSetAval, &RnngBrdAutoDplyCstSetAval, &RnngBrdManDplyCstSetAval})
            pool->set(false);
        VSADP_VehSpdAvgDrvnAuth.set(0.0f);
        Data_CARGO_LIGHTS_AVAILABLE.set(0);
        Data_UGDO_REMOTES_USABLE.set(false);
        Data_UGDO_REMOTE_COUNT.set(0);
        Data_PIN_TO_START_REQUESTED.set(false);
        // The application counts as open by default. With false here, the tail lamps, drive, aux
        // and steps cards would stay away whatever a test makes available.
        DATA_VC_APP_OPEN.set(true);
        DATA_MFC_AVAILABLE.set(false);
        DATA_MFC_FOCUS_ACTIVE.set(false);
    }
    // Overrides the vehicle model for the card rules: model(27) writes the line "VZModel:27". The
    // cache has to be cleared afterwards, or a value read earlier could still be used.
    void model(int vehicleModel) {
        write("model.override", QByteArray("VZModel:") + QByteArray::number(vehicleModel) + "\n");
        table().clearCache();
    }
    // Shows the screen through the framework, as the program does, so the cards build, paint and
    // start following their items without being called directly.
    void show() { plix::BindableScreenLogic::onScreenShown("6002"); }
    Kinds kinds() const {
        Kinds placed;
        for (const auto& entry : cards.cardTable()) placed.push_back(entry.first);
        return placed;
    }
    // One event of the screen as the renderer's callback hands it over.
    static void input(const std::string& name, const std::string& value = std::string()) {
        // Keys arrive as a bare number such as "21219" and taps as an event name with the card's
        // position as value, so an empty value selects the dispatch without one.
        if (value.empty())
            plix::ScreenBase::dispatchUserInput("6002", "", name);
        else
            plix::ScreenBase::dispatchUserInput("6002", "", name, value);
    }
    // Returns the setFocus calls since the recording was last cleared, then clears the whole
    // recording, other calls included. A second call straight after it therefore gives an empty
    // list.
    Texts focusCalls() {
        Texts calls = fake.callsTo("setFocus");
        fake.clearCalls();
        return calls;
    }

    talvo::test::FakeRhmi fake;
    vz::csm::ics_virtual_controls_home_cards cards;
};

TEST_F(HomeCards, TheVehicleDecidesWhichCardsArePlacedInTheirOrder) {
    // The events identify the expected cards and their order from left to right; set runs after
    // reset() and model(), so it names only what differs from a vehicle without cards.
    struct Case {
        const char* name;
        int vehicleModel;
        std::function<void()> set;
        std::vector<std::int32_t> events;
    };
    const Case cases[] = {
        {"nothing available", 0, [] {}, {}},
        {"doors, lights by cargo lamp, remotes", 0,
         [] {
             Set(VCPWLS_CtlAval, 1);
             Data_CARGO_LIGHTS_AVAILABLE.set(1);
             Data_UGDO_REMOTES_USABLE.set(true);
         },
         {27705, 27653, 27704}},
        {"only park features without a park-card model: one drive & park card", 0,
         [] { Set(VirtCtlAuxAlrmSnsCtlAval, 1); }, {27636}},
        {"park-card model: drive then park", 27,
         [] {
             // Two available features give two cards on model 27, events 27636 and 27772. On a
             // model without a park card, a park feature is reached through 27636 instead, as the
             // case above shows.
             Set(LnKpAsstVirtCtlAval, 1);
             Set(RrVirtBmpVirtCtlAval, 1);
         },
         {27636, 27772}},
        {"traction configurations 1 to 3 only", 0, [] { Set(TrcStbScrConfig, 4); }, {}},
        {"traction configuration 3", 0, [] { Set(TrcStbScrConfig, 3); }, {27636}},
        {"an enumeration other than 1 does not count", 0, [] { Set(VCCSLS_CtlAval, 2); }, {}},
        {"aux switches and power assist steps", 0,
         [] {
             Set(Data_AUX_SWITCHES_AVAILABLE, 1);
             RnngBrdManDplyCstSetAval.set(true);
         },
         {27782, 27847}},
        {"app closed: no tail lamps, drive, aux or steps; park by the alarm sensor", 0,
         [] {
             // Everything set here would count with the application open. The empty result shows
             // that the rear bumper item alone does not bring the park card once it is closed; the
             // next case shows that the alarm sensor does.
             DATA_VC_APP_OPEN.set(false);
             Set(VCTLS_CtlAval, 1);
             Set(HillDscntCtlVirtSwAvl, 1);
             Set(Data_AUX_SWITCHES_AVAILABLE, 1);
             RnngBrdAutoDplyCstSetAval.set(true);
             Set(RrVirtBmpVirtCtlAval, 1);
         },
         {}},
        {"app closed, alarm sensor", 0,
         [] {
             DATA_VC_APP_OPEN.set(false);
             Set(VirtCtlAuxAlrmSnsCtlAval, 1);
         },
         {27636}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Needed before each case: availability from the previous one would add cards, and the
        // closed application would carry over.
        reset();
        model(c.vehicleModel);
        c.set();
        // The screen is not shown in this test, so the row is built by this direct call and not by
        // the item changes.
        cards.sourceListData();
        EXPECT_EQ(cards.cardEvents(), c.events);
        EXPECT_EQ(cards.cardCount(), c.events.size());
    }
}

TEST_F(HomeCards, APositionIsPaintedFromItsRecordAfterAllSixAreCleared) {
    Set(VCFLFS_CtlAval, 1);
    RnngBrdAutoDplyCstSetAval.set(true);
    fake.clearCalls();
    show();

    Texts calls;
    // The checks of the renderer's return codes are recorded among the calls; leaving them out
    // keeps the indexes below at seven calls per position.
    for (const std::string& call : fake.callTexts())
        if (call.rfind("inspectResult", 0) != 0) calls.push_back(call);
    // Clearing takes seven calls for each of six positions, 42 in all, and the two cards add 14,
    // which makes 56.
    ASSERT_EQ(calls.size(), 7u * 6 + 7u * 2);
    // Position 0 as cleared: both pictures and the label become empty and transparent. The focus
    // picture keeps its alpha of 100 and disappears only through its empty image name.
    EXPECT_EQ(Texts(calls.begin(), calls.begin() + 7),
              (Texts{"setGroupImageURL(home_card_0, img_home_card_0, , 0)",
                     "setGroupImageURL(home_card_0, img_home_card_0, , 1)",
                     "setGroupElementAlpha(home_card_0, img_home_card_0, 0)",
                     "setGroupLabelText(home_card_0, lbl_home_card_txt_0, 0, )",
                     "setGroupElementAlpha(home_card_0, lbl_home_card_txt_0, 0)",
                     "setWidgetAlpha(img_home_card_mfc_0, 100)", "setImageURL(img_home_card_mfc_0, , 1, 0)"}));
    const std::string lights = GetCatalogueText(17328);
    // Index 42 is the first call after the clearing, so 42 to 48 paint the lights card at position
    // 0 and 49 to 55 the steps card at position 1.
    EXPECT_EQ(Texts(calls.begin() + 42, calls.begin() + 49),
              (Texts{"setGroupImageURL(home_card_0, img_home_card_0, 11/img_home_card_lights_normal.png, 0)",
                     "setGroupImageURL(home_card_0, img_home_card_0, 11/img_home_card_lights_pressed.png, 1)",
                     "setGroupElementAlpha(home_card_0, img_home_card_0, 100)",
                     "setGroupLabelText(home_card_0, lbl_home_card_txt_0, 0, " + lights + ")",
                     "setGroupElementAlpha(home_card_0, lbl_home_card_txt_0, 100)",
                     "setWidgetAlpha(img_home_card_mfc_0, 100)",
                     "setImageURL(img_home_card_mfc_0, 11/img_home_card_lights_focused.png, 1, 0)"}));
    // The power-assist-steps card has no focused picture.
    EXPECT_EQ(calls.back(), "setImageURL(img_home_card_mfc_1, , 1, 0)");
    EXPECT_EQ(cards.cardTable().at(vz::csm::HOME_CARD_POWER_ASSIST_STEPS).normalImage,
              "11/img_home_card_power_assist_steps_normal.png");
}

TEST_F(HomeCards, ASeventhCardIsPaintedUnderANameTheScreenLacksAndTheFailureIsReported) {
    // Model 27 gives drive and park a card each; together with doors, lights, remotes, aux
    // switches and steps that makes seven, one more than the screen has positions.
    model(27);
    Set(VCCSLS_CtlAval, 1);
    Set(VCDLS_DomeLgtAval, 1);
    Set(AutoVehHldVirtCtlAval, 1);
    Set(VirtCtlAuxAlrmSnsCtlAval, 1);
    Data_UGDO_REMOTES_USABLE.set(true);
    Set(Data_AUX_SWITCHES_AVAILABLE, 1);
    RnngBrdAutoDplyCstSetAval.set(true);
    // Only the group with index 6 fails. Clearing covers indexes 0 to 5, so the failure can come
    // only from painting the seventh card.
    fake.hooks.setGroupImageURL = [](const char* group, const char*, const char*, std::uint8_t) {
        return std::string(group) == "home_card_6" ? -1 : 0;
    };
    fake.clearCalls();
    show();
    EXPECT_EQ(cards.cardCount(), 7);
    EXPECT_EQ(cards.cardEvents().back(), 27847);
    const Texts checks = fake.callsTo("inspectResult");
    // Two failures, one for the normal and one for the pressed picture of the seventh card.
    EXPECT_EQ(std::count(checks.begin(), checks.end(), "-1, setGroupImageURL, Failed, null"), 2);
}

TEST_F(HomeCards, TheWatchedItemsRebuildTheRowWhileShownOthersDoNot) {
    Set(VCPWLS_CtlAval, 1);
    show();
    // Counts the picture calls since the last look and clears them. A rebuild with one card gives
    // 14: two for each of the six cleared positions and two for the card.
    const auto repaints = [this] {
        const int n = fake.count("setGroupImageURL");
        fake.clearCalls();
        return n;
    };
    repaints();
    // Speed has no rule, yet its change repaints the six positions and the card.
    VSADP_VehSpdAvgDrvnAuth.set(20.0f);
    EXPECT_EQ(repaints(), 14);
    // These three items are read at the moment of a tap or a key, as the tests below show, so a
    // change to them needs no repaint.
    Data_UGDO_REMOTE_COUNT.set(2);
    Set(Data_SETTINGS_VEHICLE_MOVEMENT_STATE_STATUS, 1);
    Data_PIN_TO_START_REQUESTED.set(true);
    EXPECT_EQ(repaints(), 0);
    // Still 14 and not 12: the doors card stays in the row when the application closes.
    DATA_VC_APP_OPEN.set(false);
    EXPECT_EQ(repaints(), 14);
    // Once hidden, the screen no longer follows its items, so the new availability set next paints
    // nothing.
    plix::BindableScreenLogic::onScreenHidden("6002");
    Set(VCCSLS_CtlAval, 1);
    EXPECT_EQ(repaints(), 0);
}

// Position 0 is the doors card and position 1 the remotes card. The snack bar event 27767 replaces
// 27704 only when the movement status is 1 and the remote count is 0; one remote, or a status of 0
// or -1, gives the card's own event.
TEST_F(HomeCards, ATapRaisesTheCardsEventTheRemotesCardTheSnackBarWhenMovingWithoutRemote) {
    Set(VCPWLS_CtlAval, 1);
    Data_UGDO_REMOTES_USABLE.set(true);
    show();
    struct Case {
        int status;
        int remotes;
        const char* event;
    };
    for (const Case& c : {Case{1, 0, "27767"}, Case{1, 1, "27704"}, Case{0, 0, "27704"}, Case{-1, 0, "27704"}}) {
        SCOPED_TRACE(std::to_string(c.status) + " " + std::to_string(c.remotes));
        // Set after the screen is shown and without a rebuild, so the tap has to read the current
        // values and not ones stored when the row was built.
        Set(Data_SETTINGS_VEHICLE_MOVEMENT_STATE_STATUS, c.status);
        Data_UGDO_REMOTE_COUNT.set(static_cast<std::uint8_t>(c.remotes));
        talvo::test::ModelEventLog events;
        input("evG_HomeCard", "1");
        EXPECT_EQ(events.events, Texts{c.event});
    }
    talvo::test::ModelEventLog events;
    input("evG_HomeCard", "0");
    // A position without a card is not a tap: its text has no leading number.
    talvo::test::LogCapture log;
    input("evG_HomeCard", "2");
    // Still the single event of position 0, so the tap on the empty position 2 raised nothing.
    EXPECT_EQ(events.events, Texts{"27705"});
    EXPECT_TRUE(log.contains("[StringHelpers] Exception: , stoi"));
}

// The steps form one sequence, each starting where the previous one left the focus. The row index
// is 0 above the cards, 1 on them and 2 below. The renderer numbers differ: the controls above and
// below share 2 as second number, and the third tells them apart, 1 above and 2 or 4 below.
TEST_F(HomeCards, TheRotaryKeysMoveTheFocusOverTheRowAndTheControlsAroundIt) {
    Set(VCPWLS_CtlAval, 1);
    Set(VCDLS_DomeLgtAval, 1);
    show();
    fake.clearCalls();
    struct Step {
        int key;
        Texts focus;
        std::uint32_t row;
        std::uint32_t column;
    };
    const Step steps[] = {
        {21219, {"6002, 1, 1"}, 1, 1},   // Down from above: the first card
        {21224, {"6002, 1, 2"}, 1, 2},   // clockwise to the second card
        {21224, {}, 1, 2},               // the last card keeps the focus
        {21225, {"6002, 1, 1"}, 1, 1},   // back to the first card
        {21225, {}, 1, 1},               // nothing before the first card
        {21219, {"6002, 2, 2"}, 2, 1},   // Down: below the cards
        {21224, {"6002, 2, 2"}, 2, 1},   // clockwise below: no pin-to-start
        {21220, {}, 2, 1},               // Right and Back are ignored
        {21222, {}, 2, 1},
        {21218, {"6002, 1, 1"}, 1, 1},   // Up: back to the cards
        {21218, {"6002, 2, 1"}, 0, 0},   // Up: above the cards
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.key);
        input(std::to_string(s.key));
        EXPECT_EQ(focusCalls(), s.focus);
        EXPECT_EQ(cards.mfcRowIndex(), s.row);
        EXPECT_EQ(cards.mfcColumnIndex(), s.column);
    }

    // Below the cards with the application closed and a pin-to-start request.
    input("21219");
    input("21219");
    focusCalls();
    Data_PIN_TO_START_REQUESTED.set(true);
    // The same key gave "6002, 2, 2" in the table; with the request pending it reaches the
    // pin-to-start control, number 4.
    input("21224");
    EXPECT_EQ(focusCalls(), Texts{"6002, 2, 4"});
    // With the application not open (the wake-screen placeholder shown,
    // a picture without an action) the focus below the cards stays on "Back
    // to the controls", whose Enter leads back.
    DATA_VC_APP_OPEN.set(false);
    input("21225");
    EXPECT_EQ(focusCalls(), Texts{"6002, 2, 2"});
    // Up and Down again shows that re-entering the lower controls also lands on 2 while the
    // application is not open.
    input("21218");
    input("21219");
    EXPECT_EQ(focusCalls(), (Texts{"6002, 1, 1", "6002, 2, 2"}));

    talvo::test::ModelEventLog events;
    input("21221");
    EXPECT_EQ(events.events, Texts{"27605"});
}

// Taking the focus on show needs both a rotary controller and an active rotary focus; the first
// show has only the latter.
TEST_F(HomeCards, TheFirstCardTakesTheFocusWhenShownWithTheRotaryFocusActive) {
    Set(VCPWLS_CtlAval, 1);
    DATA_MFC_FOCUS_ACTIVE.set(true);
    show();
    EXPECT_EQ(focusCalls(), Texts{});  // no rotary controller
    // Without the hide, the second show would not be a fresh opening of the screen.
    plix::BindableScreenLogic::onScreenHidden("6002");
    DATA_MFC_AVAILABLE.set(true);
    show();
    EXPECT_EQ(focusCalls(), Texts{"6002, 1, 1"});
    EXPECT_EQ(cards.mfcColumnIndex(), 1u);
    // Ending the rotary focus sends no call to the renderer; only the stored row goes back to 0,
    // so the next Down starts at the first card again.
    DATA_MFC_FOCUS_ACTIVE.set(false);
    EXPECT_EQ(focusCalls(), Texts{});
    EXPECT_EQ(cards.mfcRowIndex(), 0u);
}

TEST(EventTexts, TheValueAndTheLeadingNumberAreRead) {
    EXPECT_EQ(vz::csm::ParseEventValue("evG_HomeCard(4)"), 4);
    // The value is kept to 16 bits: 65537 is 65536 + 1, so 1 remains.
    EXPECT_EQ(vz::csm::ParseEventValue("evG_HomeCard(65537)"), 1);
    // Without parentheses there is no value to read, and the result is 0 even though the text is a
    // number.
    EXPECT_EQ(vz::csm::ParseEventValue("21205"), 0);
    EXPECT_EQ(StringToInt("21218"), 21218);
    // Leading blanks and a sign are accepted, and reading stops at the first character that is not
    // a digit.
    EXPECT_EQ(StringToInt(" -7x"), -7);
    EXPECT_EQ(StringToInt(""), 0);
    // The capture begins after the calls above, so the message checked below comes from the two
    // that follow: a number too large for an int and a text without a leading number, both of
    // which return 0.
    talvo::test::LogCapture log;
    EXPECT_EQ(StringToInt("99999999999"), 0);
    EXPECT_EQ(StringToInt("evG_Home"), 0);
    EXPECT_TRUE(log.contains("[StringHelpers] Exception: , stoi"));
}

}  // namespace
