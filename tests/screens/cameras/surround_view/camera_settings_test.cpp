// The camera settings screen "8013": the rows drawn from the top-down and
// guideline buttons' presence, availability and state, what selecting a row
// asks of the vehicle or the camera manager, the rotary keys and Enter, and
// the highlight that a touch takes away.

#include "screens/cameras/surround_view/camera_settings.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "../camera_fixture.h"
#include "../vpm_rows.h"
#include "hmi/controller/hmi_data.h"
#include "plix/binding/pools/pools_group1.h"
#include "services/vehicle_images.h"

namespace {

using talvo::test::Focus;
using talvo::test::Set;
using talvo::test::Texts;
using Screen = vz::csm::ics_camera_settings;
using Message = talvo::test::VpeServicePeer::Message;
using Messages = std::vector<Message>;

// Takes the settings screen "8013" from its inputs to its effects: boolean pools decide the rows,
// touches enter through onListRowElementEvent and keys through onEvent. A selection then appears
// either as vehicle texts in take() or as messages in vpe->sent(), depending on RvsType. The focus
// is followed through the calls recorded by rhmi, the shared Focus() state and the static
// CameraKnobStops. All of these outlive a screen, so the tests reset inputs while it is hidden,
// show it, and drop what the show itself caused before they act.
std::vector<plix::Bindable<bool>*> SettingsInputs() {
    return {&VwgCtlBtnPrsncTopDnSrrndVw, &VwgCtlBtnAvlTopDnVwActv, &VwgVwprtStsTopDnVwActv,
            &VwgCtlBtnPrsncDynGdlns,     &VwgCtlBtnPrsncTrlrGdlns, &VCBA_DynGdlnsActv,
            &VCBA_TrlrGdlnsActv,         &VGVS_DynActv,            &VGVS_TrlrActv};
}

class CameraSettings : public talvo::test::CameraFixture {
protected:
    void SetUp() override {
        CameraFixture::SetUp();
        startCameraManager();
        vz::csm::InstallImageLookups();
        Reset();
    }
    // Several tests end with the screen still shown, so it is hidden before the pools change under
    // it. For a test that has hidden it already, this is a second hide. RvsType is put back here
    // because Reset leaves it alone.
    void TearDown() override {
        plix::BindableScreenLogic::onScreenHidden("8013");
        Reset();
        RvsType.set(vz::csm::RvcType_None);
        CameraFixture::TearDown();
    }
    // Also called between the rows of a table, where it must not disturb the camera system that an
    // outer loop has chosen. It does not touch the gear either, so a test that sets the gear
    // restores it itself.
    static void Reset() {
        for (auto* item : SettingsInputs()) item->set(false);
        MFC_ENABLED.set(false);
        MFC_KEYPRESS.set(false);
        MfcListFocusRow.set(0);
        CameraCloseButtonVisible.set(false);
        Data_SAVE_CAMERA_SCREEN_ID.set("");
        Data_SAVE_CAMERA_SMART_CONTROLS_PAGE_ID.set("");
        Focus() = vz::csm::MfcFocusState{};
    }
    // Presence and availability only; whether the top-down view or a guideline is on stays as the
    // test left it.
    static void AllPresentAndAvailable() {
        for (auto* item : {&VwgCtlBtnPrsncTopDnSrrndVw, &VwgCtlBtnAvlTopDnVwActv, &VwgCtlBtnPrsncDynGdlns,
                           &VwgCtlBtnPrsncTrlrGdlns, &VCBA_DynGdlnsActv, &VCBA_TrlrGdlnsActv})
            item->set(true);
    }
    // Drops the focus calls and messages of the show itself, so the next check sees only what the
    // test does afterwards. A test that wants those calls has to use onScreenShown directly.
    void show() {
        plix::BindableScreenLogic::onScreenShown("8013");
        forget();
        vpe->sent();
    }
    Texts rows() const { return talvo::test::ShownCameraRows(screen.list()); }
    // The index of the row that carries the code.
    int rowOf(const std::string& code) const {
        const Texts all = rows();
        // rfind with position 0 matches only at the start of the text. The space after the code
        // keeps a short code from matching a longer one: "2" would not find the row of "23".
        for (std::size_t i = 0; i < all.size(); ++i)
            if (all[i].rfind("normal_layout " + code + " ", 0) == 0) return static_cast<int>(i);
        // The failure does not stop the test, so the caller goes on with -1, an index that names
        // no row.
        ADD_FAILURE() << "no row " << code;
        return -1;
    }
    void touch(int row) { screen.onListRowElementEvent(Screen::kListName, row, "img_camera_radio_button", "toggleBtnSelect"); }

    Screen screen;
};

// Builds the text that rows() gives for one row, for example "normal_layout 19 primary=Guidelines
// #850 nofocus" for the header. The value of the top-down row is appended by the caller.
std::string Row(const char* code, const char* label, int image, bool focusable = true) {
    return std::string("normal_layout ") + code + " " + label + " #" + std::to_string(image) +
           (focusable ? "" : " nofocus");
}

// A row appears when its button is present, and the header and the "Off" row come with either
// guideline button. Picture 849 marks the chosen guideline and 848 one not chosen; with the rotary
// highlight these become 919 and 911. The kinds run parallel to the rows, with "guideline" for the
// header.
TEST_F(CameraSettings, TheRowsShowTheTopDownAndGuidelineStates) {
    const std::string header = Row("19", "primary=Guidelines", 850, false);
    struct Case {
        const char* name;
        std::function<void()> inputs;
        Texts rows;
        std::vector<std::string> kinds;
    };
    const std::string sel = "toggleBtnSelect";
    const Case cases[] = {
        {"no button present", [] {}, {}, {}},
        {"all available, nothing on", [] { AllPresentAndAvailable(); },
         {Row("4", "primary=Top Down", 847) + " value=Off", header, Row("23", "secondary=Vehicle", 848),
          Row("28", "secondary=Trailering", 848), Row("24", "secondary=Off", 849)},
         {sel, "guideline", sel, sel, sel}},
        {"top-down and vehicle guidelines on", [] {
             AllPresentAndAvailable();
             VwgVwprtStsTopDnVwActv.set(true);
             VGVS_DynActv.set(true);
         },
         {Row("4", "primary=Top Down", 846) + " value=On", header, Row("23", "secondary=Vehicle", 849),
          Row("28", "secondary=Trailering", 848), Row("24", "secondary=Off", 848)},
         {sel, "guideline", sel, sel, sel}},
        {"rotary highlight, trailer guidelines on", [] {
             AllPresentAndAvailable();
             VGVS_TrlrActv.set(true);
             MFC_KEYPRESS.set(true);
         },
         {Row("4", "primary=Top Down", 908) + " value=Off", header, Row("23", "secondary=Vehicle", 911),
          Row("28", "secondary=Trailering", 919), Row("24", "secondary=Off", 911)},
         {sel, "guideline", sel, sel, sel}},
        {"vehicle guidelines on but unavailable; top-down on but unavailable", [] {
             // A guideline that is on but unavailable does not count as chosen: the vehicle row is
             // disabled and "Off" carries 849. The disabled top-down row changes its code from 4
             // to 21204 but still says "On". Trailering is available yet not present, so it has no
             // row.
             for (auto* item : {&VwgCtlBtnPrsncTopDnSrrndVw, &VwgVwprtStsTopDnVwActv, &VwgCtlBtnPrsncDynGdlns,
                                &VGVS_DynActv, &VCBA_TrlrGdlnsActv})
                 item->set(true);
         },
         {Row("21204", "primary_disabled=Top Down", 910) + " value=On nofocus", header,
          Row("23", "secondary_disabled=Vehicle", 912, false), Row("24", "secondary=Off", 849)},
         {sel, "guideline", sel, sel}},
        {"trailer guidelines only, unavailable and off", [] { VwgCtlBtnPrsncTrlrGdlns.set(true); },
         {header, Row("28", "secondary_disabled=Trailering", 913, false), Row("24", "secondary=Off", 849)},
         {"guideline", sel, sel}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Reset();
        c.inputs();
        show();
        EXPECT_EQ(rows(), c.rows);
        EXPECT_EQ(screen.rowKinds(), c.kinds);
        plix::BindableScreenLogic::onScreenHidden("8013");
    }

    // A change while shown pushes the whole list again; after hide nothing does.
    Reset();
    AllPresentAndAvailable();
    show();
    // One input changes two rows: the vehicle guidelines go from 848 to 849 and "Off" from 849 to
    // 848. The indexes count the header, which is row 1.
    VGVS_DynActv.set(true);
    EXPECT_EQ(rows()[2], Row("23", "secondary=Vehicle", 849));
    EXPECT_EQ(rows()[4], Row("24", "secondary=Off", 848));
    EXPECT_GT(rhmi.count("updateDynamicListData"), 0);
    plix::BindableScreenLogic::onScreenHidden("8013");
    rhmi.clearCalls();
    VGVS_DynActv.set(false);
    EXPECT_EQ(rhmi.count("updateDynamicListData"), 0);
}

// The guideline request is the same for switching on and off, as {14, 1} in both directions shows.
// A row that is already chosen must therefore send nothing, or it would switch its guideline off.
// "Off" sends the request of whichever guideline is on, and nothing when none is.
TEST_F(CameraSettings, SelectingARowSendsItsRequestByTheCameraSystem) {
    struct Case {
        const char* name;
        std::function<void()> inputs;
        const char* code;
        Texts vehicle;     // camera system on vehicle signals
        Messages manager;  // camera manager
    };
    const Case cases[] = {
        {"top-down", [] {}, "4", {"5200=2"}, {{13, 2}}},
        {"vehicle guidelines, off", [] {}, "23", {"set 26 {4971=1}"}, {{14, 1}}},
        {"vehicle guidelines already on", [] { VGVS_DynActv.set(true); }, "23", {}, {}},
        {"vehicle guidelines unavailable", [] { VCBA_DynGdlnsActv.set(false); }, "23", {}, {}},
        {"trailer guidelines, off", [] {}, "28", {"set 26 {4972=1}"}, {{15, 1}}},
        {"off, vehicle guidelines on", [] { VGVS_DynActv.set(true); }, "24", {"set 26 {4971=1}"}, {{14, 1}}},
        {"off, trailer guidelines on", [] { VGVS_TrlrActv.set(true); }, "24", {"set 26 {4972=1}"}, {{15, 1}}},
        {"off, nothing on", [] {}, "24", {}, {}},
        {"header", [] {}, "19", {}, {}},
    };
    for (vz::csm::RvcType type : {vz::csm::RvcType_VpmSignals, vz::csm::RvcType_VpmCameraManager}) {
        RvsType.set(type);
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.name) + " rvs " + std::to_string(type));
            Reset();
            AllPresentAndAvailable();
            c.inputs();
            show();
            touch(rowOf(c.code));
            // A request takes exactly one way, so the other record is checked to be empty as well.
            if (type == vz::csm::RvcType_VpmSignals) {
                EXPECT_EQ(take(), c.vehicle);
                EXPECT_EQ(vpe->sent(), Messages{});
            } else {
                EXPECT_EQ(take(), Texts{});
                EXPECT_EQ(vpe->sent(), c.manager);
            }
            plix::BindableScreenLogic::onScreenHidden("8013");
            tick(13);
        }
    }
    // Only a selection element selects; a row beyond the list selects nothing.
    RvsType.set(vz::csm::RvcType_VpmSignals);
    Reset();
    AllPresentAndAvailable();
    show();
    screen.onListRowElementEvent(Screen::kListName, rowOf("23"), "img_camera_radio_button", "press");
    // All buttons present make five rows, 0 to 4, so index 6 lies past the end.
    touch(6);
    EXPECT_EQ(take(), Texts{});
    EXPECT_EQ(events(), Texts{});
}

// The second flag tells where the knob stands: 1 inside the list, 0 on the first stop. Owner 2 is
// this screen with its menu, and owner 1 means that the focus has gone to a smart-controls page.
TEST_F(CameraSettings, RotaryKeysMoveTheFocusBetweenMenuListAndSmartControls) {
    struct Case {
        const char* name;
        int event;
        int gear;
        std::uint8_t secondFlag;
        const char* page;
        Texts focus;
        const char* saved;  // Data_SAVE_CAMERA_SCREEN_ID afterwards
        std::uint8_t flagAfter;
        std::uint8_t owner;
        Texts statecharts;
    };
    // In gear 3 or 4 the down key aims at the smart-controls page, and without a saved page it
    // does nothing rather than fall back to the list. The right key reaches the page only from the
    // list and with a page saved; otherwise it goes to "Exit". Moving to the page leaves the saved
    // screen id empty. Rotation has nothing to step over here, since Reset leaves no row and no
    // rotary controller.
    const Case cases[] = {
        {"up", 21218, 0, 1, "8020", {"8018, 1, 1"}, "8018", 0, 2, {}},
        {"left", 21221, 0, 1, "", {"8018, 1, 1"}, "8018", 0, 2, {}},
        {"down", 21219, 2, 0, "8020", {"8013, 2, 1"}, "8013", 1, 2, {}},
        {"down in gear 3", 21219, 3, 1, "8020", {"8020, 1, 1"}, "", 0, 1, {}},
        {"down in gear 4 without a page", 21219, 4, 1, "", {}, "", 1, 2, {}},
        {"right from the list", 21220, 0, 1, "8021", {"8021, 1, 1"}, "", 1, 1, {}},
        // Onto "Exit": the menu gives the focus up first.
        {"right elsewhere", 21220, 0, 0, "8021", {"8018, 1, 1", "8013, 1, 1"}, "8013", 0, 2, {}},
        {"right from the list without a page", 21220, 0, 1, "", {"8018, 1, 1", "8013, 1, 1"}, "8013", 0, 2, {}},
        {"rotation", 21224, 0, 1, "", {}, "", 1, 2, {}},
        {"back goes to the statecharts", 21222, 0, 0, "", {}, "", 0, 2, {"21222"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Reset();
        Set(RES_VEHICLEGEAR_INFO, c.gear);
        show();
        // Set after the show, so that the key meets exactly this row's starting state, whatever
        // the show did to the focus.
        Focus().focusOwner = 2;
        Focus().setSecondFlag(c.secondFlag);
        Data_SAVE_CAMERA_SMART_CONTROLS_PAGE_ID.set(c.page);
        screen.onEvent("", c.event);
        EXPECT_EQ(rhmi.callsTo("setFocus"), c.focus);
        EXPECT_EQ(Data_SAVE_CAMERA_SCREEN_ID.value(), c.saved);
        EXPECT_EQ(Focus().secondFlag(), c.flagAfter);
        EXPECT_EQ(Focus().focusOwner, c.owner);
        EXPECT_EQ(events(), c.statecharts);
        plix::BindableScreenLogic::onScreenHidden("8013");
    }
    // Reset does not cover the gear, so it is put back before the last check and for the tests
    // that follow.
    Set(RES_VEHICLEGEAR_INFO, 0);
    show();
    screen.onEvent("", 11);
    EXPECT_EQ(vpe->sent(), (Messages{{12, 0}})) << "close";
}

TEST_F(CameraSettings, EnterSelectsTheFocusedRowOnlyInsideTheList) {
    RvsType.set(vz::csm::RvcType_VpmSignals);
    AllPresentAndAvailable();
    show();
    Focus().setSecondFlag(1);  // the knob in the list
    struct Case {
        int focusedRow;
        Texts vehicle;
    };
    // Row 2 is the vehicle guidelines and sends its request. Row 1 is the header: it lies inside
    // the list, so it is ignored without the log line. The rows -1, 5 and 42 lie outside the five
    // rows and log once each, which makes the 3 counted below.
    const Case cases[] = {{2, {"set 26 {4971=1}"}}, {1, {}}, {-1, {}}, {5, {}}, {42, {}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.focusedRow);
        MfcListFocusRow.set(c.focusedRow);
        screen.onEvent("", 21223);
        EXPECT_EQ(take(), c.vehicle);
        EXPECT_EQ(events(), Texts{});
        tick(13);
        // Drops whatever the tick brought, so the next row's comparison starts empty.
        take();
    }
    EXPECT_EQ(logged("Enter on a row outside the list, ignored"), 3);
    // On the first stop, the "Exit" button, Enter is the button's: no row.
    Focus().setSecondFlag(0);
    MfcListFocusRow.set(2);
    screen.onEvent("", 21223);
    EXPECT_EQ(take(), Texts{});
}

// The knob's turns step one frame from the "Exit" button (while it shows)
// over the rows that can be chosen (the top-down switch, the guideline
// choices; not the header, nor a row greyed) and round, each step taking the
// focus from the camera menu first; Enter acts on the row framed, as a tap
// does; KEY UP takes it to the camera menu and KEY DOWN into the list.
TEST_F(CameraSettings, TurningStepsOneFrameOverExitAndTheRowsThatCanBeChosen) {
    RvsType.set(vz::csm::RvcType_VpmSignals);
    for (auto* item : {&VwgCtlBtnPrsncTopDnSrrndVw, &VwgCtlBtnAvlTopDnVwActv, &VwgCtlBtnPrsncDynGdlns,
                       &VwgCtlBtnPrsncTrlrGdlns, &VCBA_DynGdlnsActv})
        item->set(true);  // the trailering guidelines greyed
    MFC_ENABLED.set(true);
    MFC_KEYPRESS.set(true);
    CameraCloseButtonVisible.set(true);
    Focus().focusOwner = 2;
    show();
    // Row 1 is the header and row 3 the greyed trailering guidelines, which leaves "Exit", 0, 2
    // and 4 as stops.
    EXPECT_EQ(screen.rowUsable(), (std::vector<bool>{true, false, true, false, true}));
    const std::string list = "setListFocusRow 8013_vpm_settings_view_list, ";
    struct Step {
        int event;
        Texts focus;  // setFocus and setListFocusRow calls after the menu's
        int stop;     // -2: Exit; else the row
    };
    // 21224 steps forward and 21225 back. Going forward from "Exit" the stops are 0, 2, 4 and then
    // 4 again; going back they are 2, 0, "Exit" and "Exit" again. The last two steps bring the
    // frame to row 2, which the Enter below relies on.
    const Step steps[] = {
        {21224, {"setFocus 8013, 2, 1", list + "0"}, 0},
        {21224, {"setFocus 8013, 2, 1", list + "2"}, 2},
        {21224, {"setFocus 8013, 2, 1", list + "4"}, 4},
        {21224, {"setFocus 8013, 2, 1", list + "4"}, 4},  // the last stop stays
        {21225, {"setFocus 8013, 2, 1", list + "2"}, 2},
        {21225, {"setFocus 8013, 2, 1", list + "0"}, 0},
        {21225, {"setFocus 8013, 1, 1"}, -2},
        {21225, {"setFocus 8013, 1, 1"}, -2},  // so does the first, Exit
        {21224, {"setFocus 8013, 2, 1", list + "0"}, 0},
        {21224, {"setFocus 8013, 2, 1", list + "2"}, 2},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.stop);
        rhmi.clearCalls();
        screen.onEvent("", step.event);
        Texts focus = rhmi.callsTo("setFocus");
        // Has to stop the test, since front() on an empty vector is undefined.
        ASSERT_FALSE(focus.empty());
        EXPECT_EQ(focus.front(), "8018, 1, 1") << "the menu's frame goes first";
        Texts calls;
        // Starts at 1 to leave out the menu's call, which was checked just above. The two kinds of
        // call are recorded separately and joined here, so the order between setFocus and
        // setListFocusRow is not compared.
        for (std::size_t k = 1; k < focus.size(); ++k) calls.push_back("setFocus " + focus[k]);
        for (const std::string& call : rhmi.callsTo("setListFocusRow")) calls.push_back("setListFocusRow " + call);
        EXPECT_EQ(calls, step.focus);
        EXPECT_EQ(vz::csm::CameraKnobStops::current(), step.stop);
    }
    screen.onEvent("", 21223);
    EXPECT_EQ(take(), Texts{"set 26 {4971=1}"}) << "the vehicle guidelines, where the frame rests";
    // KEY UP onto the menu's first button, KEY DOWN into the list on its
    // first row that can be chosen.
    rhmi.clearCalls();
    screen.onEvent("", 21218);
    EXPECT_EQ(rhmi.callsTo("setListFocusRow"), Texts{"8018_ics_camera_single_image_vpm_list, 0"});
    EXPECT_EQ(vz::csm::CameraKnobStops::current(), -2);
    rhmi.clearCalls();
    screen.onEvent("", 21219);
    EXPECT_EQ(rhmi.callsTo("setListFocusRow"), Texts{"8013_vpm_settings_view_list, 0"});
    EXPECT_EQ(vz::csm::CameraKnobStops::current(), 0);
    // In reverse "Exit" is hidden: the turns pass it over.
    CameraCloseButtonVisible.set(false);
    // From row 0 the three turns give 2, 4 and 4.
    for (int turn = 0; turn < 3; ++turn) screen.onEvent("", 21224);
    EXPECT_EQ(vz::csm::CameraKnobStops::current(), 4) << "on to the last row, which stays";
}

// KEY DOWN puts the frame into the page's own list only: with no row of it
// that can be chosen, the list takes the focus without a row, and a bar's
// buttons over the picture (the camera views bar here) stay unframed.
TEST_F(CameraSettings, KeyDownWithNoRowToChooseLeavesTheBarsButtonsUnframed) {
    RvsType.set(vz::csm::RvcType_VpmSignals);
    MFC_ENABLED.set(true);
    MFC_KEYPRESS.set(true);
    CameraCloseButtonVisible.set(true);
    Focus().focusOwner = 2;
    // A bar with two buttons that can be chosen: if the down key looked beyond the page's own
    // rows, it would find these.
    const vz::csm::CameraKnobStops::Bar bar{"8028", "8028_camera_views_list", {true, true}, {}};
    vz::csm::CameraKnobStops::setBar(vz::csm::CameraKnobStops::kViewsBar, &bar);
    // Takes the bar out again however the test ends, also when the ASSERT below returns early. It
    // is declared after bar and so destroyed before it, which means the registered pointer is
    // withdrawn while bar still exists.
    struct Dropped {
        ~Dropped() { vz::csm::CameraKnobStops::setBar(vz::csm::CameraKnobStops::kViewsBar, nullptr); }
    } dropped;
    show();
    ASSERT_EQ(std::count(screen.rowUsable().begin(), screen.rowUsable().end(), true), 0) << "no row to choose";
    rhmi.clearCalls();
    screen.onEvent("", 21219);
    EXPECT_EQ(rhmi.callsTo("setListFocusRow"), Texts{}) << "no row framed, the bar's neither";
    // Stops from kBarStops upwards belong to the bars, so a smaller value means that no bar button
    // is framed.
    EXPECT_LT(vz::csm::CameraKnobStops::current(), vz::csm::CameraKnobStops::kBarStops);
    const Texts focus = rhmi.callsTo("setFocus");
    EXPECT_NE(std::find(focus.begin(), focus.end(), "8013, 2, 1"), focus.end()) << "the page's list takes the focus";
}

TEST_F(CameraSettings, ATouchTakesTheHighlightAwayUntilTheRotaryIsUsedAgain) {
    MFC_ENABLED.set(true);
    MFC_KEYPRESS.set(true);
    Focus().focusOwner = 2;
    AllPresentAndAvailable();
    RvsType.set(vz::csm::RvcType_VpmSignals);
    // Not through show(), which would forget the focus calls that are checked next.
    plix::BindableScreenLogic::onScreenShown("8013");
    EXPECT_EQ(rhmi.callsTo("setFocus"), (Texts{"8018, 1, 1", "8013, 1, 1"})) << "one frame, on Exit";
    EXPECT_EQ(Data_SAVE_CAMERA_SCREEN_ID.value(), "8013");
    EXPECT_EQ(logged("[ics_camera_settings::updateMfcFocus ::MFC_KEYPRESS = ] 1"), 1);
    EXPECT_EQ(rows()[0], Row("4", "primary=Top Down", 908) + " value=Off") << "the highlighted picture";
    forget();

    touch(rowOf("23"));
    EXPECT_FALSE(MFC_KEYPRESS.value());
    EXPECT_EQ(rhmi.callsTo("setFocus"), Texts{"8013, 0, 0"});
    EXPECT_EQ(take(), Texts{"set 26 {4971=1}"}) << "the touch still selects";
    EXPECT_EQ(rows()[0], Row("4", "primary=Top Down", 847) + " value=Off");

    // The next rotary key brings the highlight back; the event itself then acts.
    rhmi.clearCalls();
    // Setting the pool alone brings back the frame on "Exit", with the menu first. The record is
    // not cleared before the left key, so its "8018, 1, 1" comes third in the list below.
    MFC_KEYPRESS.set(true);
    EXPECT_EQ(rhmi.callsTo("setFocus"), (Texts{"8018, 1, 1", "8013, 1, 1"}));
    screen.onEvent("", 21221);
    EXPECT_EQ(rhmi.callsTo("setFocus"), (Texts{"8018, 1, 1", "8013, 1, 1", "8018, 1, 1"}));

    // Another area owns the focus: the screen leaves it alone.
    Focus().focusOwner = 1;
    rhmi.clearCalls();
    MFC_KEYPRESS.set(false);
    EXPECT_EQ(rhmi.count("setFocus"), 0);

    // Hiding clears the list flag and the focused row.
    Focus().setSecondFlag(1);
    MfcListFocusRow.set(3);
    plix::BindableScreenLogic::onScreenHidden("8013");
    EXPECT_EQ(Focus().secondFlag(), 0);
    EXPECT_EQ(MfcListFocusRow.value(), 0);
}

}  // namespace
