// The camera views with a view list (front "8010", rear "8015", trailer
// "8027"), the hitch view "8016", the camera menu "8018", the curb-view menu
// "8029" and the bowl view "8012": the rows each list sends, what a touch or
// rotary Enter on a row asks of the camera system, the menu's screen
// switches and remembered viewports, and the rotary focus between the menu,
// the views and the smart-controls bar.

#include <gtest/gtest.h>

#include <functional>
#include <initializer_list>
#include <string>
#include <vector>

#include "../camera_fixture.h"
#include "hmi/controller/hmi_data.h"
#include "plix/binding/pools/pools_group1.h"
#include "plix/binding/pools/vehicle_gear_pool.h"
#include "plix/screen/screen_base.h"
#include "screens/cameras/surround_view/bowl_view.h"
#include "screens/cameras/surround_view/camera_menu.h"
#include "screens/cameras/base/camera_knob_stops.h"
#include "screens/cameras/base/camera_screen_steps.h"
#include "screens/cameras/surround_view/curb_menu.h"
#include "screens/cameras/surround_view/vpm_front_camera.h"
#include "screens/cameras/surround_view/vpm_rear_views.h"
#include "services/mfc_focus_state.h"
#include "services/vehicle_images.h"
#include "../vpm_rows.h"

namespace {

using talvo::test::Focus;
using talvo::test::Set;
using talvo::test::Texts;
using Messages = std::vector<talvo::test::VpeServicePeer::Message>;
using Items = std::vector<plix::Bindable<bool>*>;

// The event argument that goes with the transparent button of a row. The tests pair it with that
// button's element name, and send "tabs" with another element when a touch must select nothing.
const std::string kTouch = "primarytransparent";

// Every input of the camera lists, cleared.
void ResetViewInputs() {
    // These bindables are globals that outlive a test, so a value left set here would add or
    // enable rows in the next case. The tests therefore call this between table cases too, after
    // hiding the screen, so that no shown list is rebuilt for each cleared input.
    for (plix::Bindable<bool>* item : Items{
             &VwgCtlBtnPrsncFrtPrspctv, &VwgCtlBtnPrsncFrtOvrhd, &VwgCtlBtnPrsncSdFwd, &VwgCtlBtnPrsncRrPrspctv,
             &VwgCtlBtnPrsncRrOvrhd, &VwgCtlBtnPrsncSdRwd, &VwgCtlBtnPrsncRrHtch, &VwgCtlBtnPrsncBowl,
             &VwgCtlBtnPrsncCrgBed, &VwgCtlBtnPrsncDynGdlns, &VCBA_FrtPrspctvActv, &VCBA_FrtOvrhdActv,
             &VCBA_SdFrwdActv, &VCBA_RrPrspctvActv, &VCBA_RrOvrhdActv, &VCBA_SdRrwdActv, &VCBA_RrHtchActv,
             &VCBA_BowlActv, &VCBA_CrgBedActv, &VCBA_DynGdlnsActv, &VGVS_DynActv, &VpeMessage1010, &VpeMessage1011,
             &VpeMessage1012, &VpeMessage1016, &VpeMessage1017, &VpeMessage1018, &VpeMessage1019, &VpeMessage1020,
             &VpeMessage1035, &VpeMessage1036, &VpeMessage1037, &VpeMessage1041, &VpeMessage1042, &VpeMessage1043,
             &VpeMessage1044, &VpeMessage1045, &FrontAvailability, &RearAvailability, &MFC_ENABLED, &MFC_KEYPRESS,
             &RearViewportLabelVisible, &BowlFocusHighlight})
        item->set(false);
    // The exception among the inputs: it starts true because showing the trailer view "8027" is
    // expected to turn it off, which could not be seen from false.
    TrailerZoomButtonsVisible.set(true);
    Set(VwgVwprtSts, 0);
    Set(RES_VEHICLEGEAR_INFO, 0);
    MfcListFocusRow.set(0);
    // 0 stands for no angle reported yet; the states the bowl view sets start at 1.
    BowlAngleState.set(0);
    Data_SAVE_CAMERA_SCREEN_ID.set("");
    Data_SAVE_CAMERA_SMART_CONTROLS_PAGE_ID.set("");
    // Replaces the whole shared focus state, so the focus owner and the second flag both return to
    // their defaults.
    Focus() = vz::csm::MfcFocusState{};
    MultipartListLayout.set("normal_layout");
}

// Sets the inputs one after the other in the order given. When a screen is already shown, its
// bindings can run between two of them, so the table cases call this before the show.
void SetAll(std::initializer_list<plix::Bindable<bool>*> items) {
    for (plix::Bindable<bool>* item : items) item->set(true);
}

// "normal_layout <code> <label element>=<text> #<background> #843" and
// "nofocus" when not focusable.
std::string ViewRow(const char* code, const char* style, const char* text, int background, bool focusable = true) {
    // The exact text a row must give, so a change in element order fails too. ViewRow("21",
    // "primary_disabled", "Side", 842, false) gives "normal_layout 21 primary_disabled=Side #842
    // #843 nofocus".
    return std::string("normal_layout ") + code + " " + style + "=" + text + " #" + std::to_string(background) +
           " #843" + (focusable ? "" : " nofocus");
}
// A button row of the menus: its text, its icon and the transparent button.
std::string ButtonRow(const std::string& text, int icon, bool focusable = true) {
    // ButtonRow("43", 833) gives "normal_layout 43 #833 #817". The text is mostly a numeric code;
    // a row that cannot be used often shows "21204" in place of its own code.
    return "normal_layout " + text + " #" + std::to_string(icon) + " #817" + (focusable ? "" : " nofocus");
}

// Fixture for the camera screens. The tests build their screens as locals, which are destroyed
// before TearDown runs, while the inputs, the focus state and the event hook are global and must
// be put back here.
class VpmViews : public talvo::test::CameraFixture {
protected:
    void SetUp() override {
        CameraFixture::SetUp();
        // The manager is started before a screen is shown because viewport requests go to it; vpe
        // is the peer on which the tests read them.
        startCameraManager();
        vz::csm::InstallImageLookups();
        ResetViewInputs();
        // The hook captures this fixture, so TearDown has to remove it before the fixture is
        // destroyed.
        plix::SetScreenEventHook([this](const int& id) { hooked.push_back(id); });
    }
    void TearDown() override {
        // Hides every screen used in this file, whichever of them the test showed, so that a test
        // that stops at a failed ASSERT leaves no screen shown for the next one. This comes before
        // the inputs are cleared.
        for (const char* id : {"8010", "8015", "8016", "8027", "8018", "8029", "8012"})
            plix::BindableScreenLogic::onScreenHidden(id);
        plix::SetScreenEventHook(nullptr);
        ResetViewInputs();
        RvsType.set(vz::csm::RvcType_None);
        CameraFixture::TearDown();
    }
    // Shows a screen and then throws away everything the show itself caused: recorded calls,
    // messages to the camera manager and hook events. Later checks thus see only what the test
    // does next. Tests that check the show itself call onScreenShown directly.
    void show(const char* id) {
        plix::BindableScreenLogic::onScreenShown(id);
        forget();
        vpe->sent();
        hooked.clear();
    }
    // The viewport requests sent to the camera manager since the last look.
    std::vector<int> viewportRequests() {
        // Reading empties the peer's record, so a second call without a new request returns an
        // empty list. Messages of other types are dropped on the way; a test that needs them, such
        // as the close message of type 12, must read vpe->sent() itself.
        std::vector<int> viewports;
        for (const talvo::test::VpeServicePeer::Message& message : vpe->sent())
            if (message.type == 11) viewports.push_back(message.value);
        return viewports;
    }

    std::vector<int> hooked;  // the events given to the statechart hook
};

// --- The view lists ------------------------------------------------------------------

TEST_F(VpmViews, ViewListsShowPresentViewsSelectedByTheViewportAndHighlightedWithTheRotaryKeys) {
    // The three screens stay alive together through all cases and are driven through their common
    // base, VpmCameraViewFamily. Showing and hiding by id decides which of them has a list.
    vz::csm::ics_vpm_front_camera front;
    vz::csm::ics_vpm_rear_camera rear;
    vz::csm::ics_vpm_trailer_camera trailer;
    // With this type the selections reach the camera manager as messages of type 11, which
    // viewportRequests() reads. The curb menu test uses another type and reads signals instead.
    RvsType.set(vz::csm::RvcType_VpmCameraManager);
    struct Case {
        const char* name;
        vz::csm::VpmCameraViewFamily* screen;
        std::function<void()> set;
        Texts rows;
        // In row order, with nothing for a row that cannot be chosen: three entries for four rows
        // mean that one row stayed silent.
        std::vector<int> touched;  // the viewport requests of a touch on each row
    };
    // A row needs its presence input to appear and its availability input to be usable. Without
    // the highlight, background 841 marks the row of the current viewport, 840 the other usable
    // rows and 842 an unavailable one; with the highlight, 917 and 907 replace 841 and 840.
    const Case cases[] = {
        {"front: no button, empty list", &front, [] { VCBA_FrtPrspctvActv.set(true); }, {}, {}},
        {"front: standard shown, side unavailable", &front,
         [] {
             // The side view is given its presence input but not VCBA_SdFrwdActv, so its row
             // appears disabled and without focus, and the touches yield viewport 1 alone.
             SetAll({&VwgCtlBtnPrsncFrtPrspctv, &VwgCtlBtnPrsncSdFwd, &VCBA_FrtPrspctvActv});
             Set(VwgVwprtSts, 1);
         },
         {ViewRow("25", "primary_toggle", "Standard", 841), ViewRow("21", "primary_disabled", "Side", 842, false)},
         {1}},
        {"front: the highlight's backgrounds", &front,
         [] {
             // Viewport 3 is the overhead view, so the second row carries the toggle style and
             // 917. MFC_ENABLED stays false here: MFC_KEYPRESS alone changes the backgrounds.
             SetAll({&VwgCtlBtnPrsncFrtPrspctv, &VwgCtlBtnPrsncFrtOvrhd, &VCBA_FrtPrspctvActv, &VCBA_FrtOvrhdActv,
                     &MFC_KEYPRESS});
             Set(VwgVwprtSts, 3);
         },
         {ViewRow("25", "primary", "Standard", 907), ViewRow("19", "primary_toggle", "Overhead", 917)},
         {1, 3}},
        {"rear: all four, hitch shown but unavailable", &rear,
         [] {
             SetAll({&VwgCtlBtnPrsncRrPrspctv, &VwgCtlBtnPrsncRrOvrhd, &VwgCtlBtnPrsncSdRwd, &VwgCtlBtnPrsncRrHtch,
                     &VCBA_RrPrspctvActv, &VCBA_RrOvrhdActv, &VCBA_SdRrwdActv});
             // Viewport 12 is the hitch view, yet its row is drawn disabled and not as selected:
             // being unavailable wins over being on the camera.
             Set(VwgVwprtSts, 12);
         },
         {ViewRow("25", "primary", "Standard", 840), ViewRow("19", "primary", "Overhead", 840),
          ViewRow("21", "primary", "Side", 840), ViewRow("47", "primary_disabled", "Hitch", 842, false)},
         {5, 7, 8}},
        {"trailer: its own order, transparent before inside", &trailer,
         [] {
             // The rows do not follow the viewport numbers. The touches ask for 14, 19 and 18 in
             // turn because the transparent view (19) stands above the inside view (18).
             SetAll({&VpeMessage1010, &VpeMessage1011, &VpeMessage1018, &VpeMessage1035, &VpeMessage1037,
                     &VpeMessage1043});
             Set(VwgVwprtSts, 18);
         },
         {ViewRow("68", "primary", "Rear", 840), ViewRow("72", "primary", "Transparent", 840),
          ViewRow("71", "primary_toggle", "Inside", 841)},
         {14, 19, 18}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Inputs first, then the show, so that the list is built once from the complete set.
        c.set();
        show(c.screen->screenId.c_str());
        EXPECT_EQ(talvo::test::ShownCameraRows(c.screen->list()), c.rows);
        // Only the transparent button selects; the rows out of range and
        // the unavailable ones select nothing.
        for (int row = -1; row <= static_cast<int>(c.rows.size()); ++row) {
            // Row -1 and row size() lie just outside the list on either side. The list name given
            // here is not the screen's own, which shows that the row and the element decide.
            c.screen->onListRowElementEvent("list", row, "img_row_transparent_primary", kTouch);
            c.screen->onListRowElementEvent("list", row, "img_tabs_normal", "tabs");
        }
        // A single read collects the requests of all touches of the case, so their order is
        // checked as well as their values.
        EXPECT_EQ(viewportRequests(), c.touched);
        // Hiding must drop the list: the next case for the same screen then starts from a new one,
        // and clearing the inputs has no list left to rebuild.
        plix::BindableScreenLogic::onScreenHidden(c.screen->screenId);
        EXPECT_EQ(c.screen->list(), nullptr);
        ResetViewInputs();
    }
}

TEST_F(VpmViews, ATouchTakesTheHighlightAwayWhileItsRowIsHandled) {
    vz::csm::ics_vpm_rear_camera rear;
    RvsType.set(vz::csm::RvcType_VpmCameraManager);
    SetAll({&VwgCtlBtnPrsncRrPrspctv, &VwgCtlBtnPrsncRrOvrhd, &VCBA_RrPrspctvActv, &VCBA_RrOvrhdActv, &MFC_ENABLED,
            &MFC_KEYPRESS});
    Set(VwgVwprtSts, 5);
    // The owner matters when the highlight goes: only while the camera screens own the focus does
    // the view remove its frame and note that a restore is due.
    Focus().focusOwner = vz::csm::kFocusOwnerCameraScreen;
    show("8015");
    ASSERT_EQ(talvo::test::ShownCameraRows(rear.list())[0], ViewRow("25", "primary_toggle", "Standard", 917));

    // The highlight's change rebuilds this very list inside the touch; the
    // row's request still goes out.
    rear.onListRowElementEvent("vpm_rear_view_list", 1, "img_row_transparent_primary", kTouch);
    // A touch ends rotary use, so the backgrounds fall back from 917 and 907 to 841 and 840. The
    // toggle stays on "Standard", because a request alone does not move the selection; that
    // follows the reported viewport, still 5.
    EXPECT_FALSE(MFC_KEYPRESS.value());
    EXPECT_EQ(talvo::test::ShownCameraRows(rear.list()),
              (Texts{ViewRow("25", "primary_toggle", "Standard", 841), ViewRow("19", "primary", "Overhead", 840)}));
    EXPECT_EQ(viewportRequests(), std::vector<int>{7});
    EXPECT_EQ(rhmi.callsTo("setFocus"), Texts{"8015, 0, 0"}) << "the highlight is removed";
    EXPECT_TRUE(rear.focusRestorePending());

    // The knob's key that brings the knob back only shows the frame: the
    // restore stays pending for that key's own event, which moves nothing.
    MFC_KEYPRESS.set(true);
    // Unlike the hitch view, which restores as soon as the highlight returns, this view waits for
    // the key event that follows. If the flag were dropped here, that key would already move the
    // focus by one stop.
    EXPECT_TRUE(rear.focusRestorePending());
    const vz::csm::CameraKnobStops* stops = vz::csm::CameraKnobStops::ofScreen("8015");
    ASSERT_NE(stops, nullptr);
    // Both rows can be chosen, so at least two stops must exist. The check guards the index 1 used
    // below.
    ASSERT_GE(stops->stops().size(), 2u);
    // This first turn is used up by the restore and puts the frame on stops()[0]. Only the second
    // turn counts as a step and reaches stops()[1].
    rear.onEvent("", vz::csm::MfcKey::kClockwise);
    EXPECT_FALSE(rear.focusRestorePending());
    EXPECT_EQ(vz::csm::CameraKnobStops::current(), stops->stops()[0]) << "the frame on the first stop";
    rear.onEvent("", vz::csm::MfcKey::kClockwise);
    EXPECT_EQ(vz::csm::CameraKnobStops::current(), stops->stops()[1]) << "the next turn on the next stop";
    // A touch on another element also takes the highlight, but selects nothing.
    rear.onListRowElementEvent("vpm_rear_view_list", 0, "img_tabs_normal", "tabs");
    EXPECT_FALSE(MFC_KEYPRESS.value());
    // The request for viewport 7 was already read above, so an empty list here means the second
    // touch added none.
    EXPECT_EQ(viewportRequests(), std::vector<int>{});
}

TEST_F(VpmViews, RotaryEnterSelectsTheFocusedRowAndNothingOutsideTheRows) {
    vz::csm::ics_vpm_front_camera front;
    RvsType.set(vz::csm::RvcType_VpmCameraManager);
    SetAll({&VwgCtlBtnPrsncFrtPrspctv, &VwgCtlBtnPrsncFrtOvrhd, &VCBA_FrtPrspctvActv, &VCBA_FrtOvrhdActv,
            &MFC_ENABLED, &MFC_KEYPRESS});
    show("8010");
    // The focus in the list, on its lower row.
    Focus().setSecondFlag(1);
    // The focused row is what the list reports through MfcListFocusRow; Enter has no row of its
    // own in the event and relies on this value.
    struct Case {
        int focusedRow;
        std::vector<int> requests;
    };
    // Row 1 is the overhead view (viewport 3) and row 0 the standard view (viewport 1). Rows -1
    // and 2 lie outside the two rows; they must send nothing and account for the two log lines
    // counted below.
    for (const Case& c : {Case{1, {3}}, Case{0, {1}}, Case{-1, {}}, Case{2, {}}}) {
        SCOPED_TRACE(c.focusedRow);
        MfcListFocusRow.set(c.focusedRow);
        front.onEvent("", vz::csm::MfcKey::kEnter);
        EXPECT_EQ(viewportRequests(), c.requests);
        EXPECT_TRUE(MFC_KEYPRESS.value()) << "Enter keeps the highlight";
    }
    EXPECT_EQ(logged("Enter: no row at the focused index"), 2);
    // On the first stop, the "Exit" button, Enter is the button's: no row.
    Focus().setSecondFlag(0);
    MfcListFocusRow.set(0);
    front.onEvent("", vz::csm::MfcKey::kEnter);
    EXPECT_EQ(viewportRequests(), std::vector<int>{});
}

// The knob's turns step the focus from the "Exit" button (while it shows)
// through the rows that can be chosen and round again; Enter acts on the row
// it rests on. A row that cannot be chosen is passed over.
TEST_F(VpmViews, TurningStepsTheFocusFromExitThroughTheRowsThatCanBeChosen) {
    vz::csm::ics_vpm_front_camera front;
    RvsType.set(vz::csm::RvcType_VpmCameraManager);
    // All three rows are present, but the overhead view lacks VCBA_FrtOvrhdActv. Its row keeps
    // index 1 in the list, which is why the stops below go from row 0 straight to row 2.
    SetAll({&VwgCtlBtnPrsncFrtPrspctv, &VwgCtlBtnPrsncFrtOvrhd, &VwgCtlBtnPrsncSdFwd, &VCBA_FrtPrspctvActv,
            &VCBA_SdFrwdActv, &MFC_ENABLED, &MFC_KEYPRESS});
    // Adds "Exit" as the stop before the rows. The end of the test clears it again to see the
    // turns without that stop.
    CameraCloseButtonVisible.set(true);
    show("8010");
    Focus().focusOwner = 2;
    // One turn of the knob and its result. The steps build on each other: each starts at the stop
    // where the previous one ended, so their order cannot be changed freely.
    struct Step {
        int event;
        Texts focus;  // setFocus and setListFocusRow calls
        int stop;     // kExitStop or the row
    };
    const int exit = vz::csm::VpmCameraViewFamily::kExitStop;
    // In a setFocus call the second value is the stop of the screen, 1 for "Exit" and 2 for the
    // list, and the third is 1 for a shown frame. Going to a row needs a second call,
    // setListFocusRow, to place the frame within the list. At either end a turn repeats the calls
    // for the same stop.
    const Step steps[] = {
        {vz::csm::MfcKey::kClockwise, {"setFocus 8010, 2, 1", "setListFocusRow 8010_vpm_front_view_list, 0"}, 0},
        // Overhead (row 1) cannot be chosen: Side is next.
        {vz::csm::MfcKey::kClockwise, {"setFocus 8010, 2, 1", "setListFocusRow 8010_vpm_front_view_list, 2"}, 2},
        // The last stop stays.
        {vz::csm::MfcKey::kClockwise, {"setFocus 8010, 2, 1", "setListFocusRow 8010_vpm_front_view_list, 2"}, 2},
        {vz::csm::MfcKey::kCounterClockwise, {"setFocus 8010, 2, 1", "setListFocusRow 8010_vpm_front_view_list, 0"}, 0},
        {vz::csm::MfcKey::kCounterClockwise, {"setFocus 8010, 1, 1"}, exit},
        // So does the first, "Exit".
        {vz::csm::MfcKey::kCounterClockwise, {"setFocus 8010, 1, 1"}, exit},
        {vz::csm::MfcKey::kClockwise, {"setFocus 8010, 2, 1", "setListFocusRow 8010_vpm_front_view_list, 0"}, 0},
        {vz::csm::MfcKey::kClockwise, {"setFocus 8010, 2, 1", "setListFocusRow 8010_vpm_front_view_list, 2"}, 2},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.stop);
        // Only the calls of this turn may be compared, since the steps share one recorder.
        rhmi.clearCalls();
        front.onEvent("", step.event);
        // Each step takes the focus from the camera menu first (its frame goes).
        Texts focus = rhmi.callsTo("setFocus");
        ASSERT_FALSE(focus.empty());
        EXPECT_EQ(focus.front(), "8018, 1, 1");
        // Joins the calls of both kinds into one list, setFocus first and without the menu's call
        // checked above. The order between a setFocus and a setListFocusRow is therefore not
        // checked, only the order within each kind.
        Texts calls;
        for (std::size_t k = 1; k < focus.size(); ++k) calls.push_back("setFocus " + focus[k]);
        for (const std::string& call : rhmi.callsTo("setListFocusRow")) calls.push_back("setListFocusRow " + call);
        EXPECT_EQ(calls, step.focus);
        EXPECT_EQ(vz::csm::VpmCameraViewFamily::knobStop(), step.stop);
    }
    front.onEvent("", vz::csm::MfcKey::kEnter);
    // Row 2 is the side view, viewport 4. Enter uses the row that the turns left in focus; this
    // test never writes MfcListFocusRow itself.
    EXPECT_EQ(viewportRequests(), std::vector<int>{4}) << "the side view, where the knob rests";
    // In reverse the "Exit" button is hidden: the turns pass it over.
    CameraCloseButtonVisible.set(false);
    // From row 2 the first turn back passes the unavailable row 1 and reaches row 0. With "Exit"
    // hidden, the second has nowhere further to go and stays there.
    front.onEvent("", vz::csm::MfcKey::kCounterClockwise);
    front.onEvent("", vz::csm::MfcKey::kCounterClockwise);
    EXPECT_EQ(vz::csm::VpmCameraViewFamily::knobStop(), 0);
}

TEST_F(VpmViews, ViewsMoveTheRotaryFocusBetweenTheMenuTheirListAndTheBar) {
    vz::csm::ics_vpm_front_camera front;
    vz::csm::ics_vpm_rear_camera rear;
    vz::csm::ics_vpm_trailer_camera trailer;
    // One key event with the focus state before and after it. A secondFlag of 1 means the focus is
    // in the view's list and 0 that it is on the upper stop; an owner of 2 is the camera screens
    // and 1 the smart-controls bar.
    struct Case {
        const char* name;
        vz::csm::VpmCameraViewFamily* screen;
        int event;
        int gear;
        int secondFlag;
        const char* page;
        Texts focus;            // setFocus calls
        const char* savedScreen;
        int secondFlagAfter;
        int ownerAfter;
        Texts events;           // to the statecharts
    };
    // Up and Left go to the menu "8018", and Down goes to the view's own list. In gears 3 and 4
    // Down leads to the bar instead, and only if a page is saved. Right leads to the saved page
    // from the list alone; the trailer view on its upper stop goes to the settings screen "8013"
    // even with a page saved.
    const Case cases[] = {
        {"front up", &front, 21218, 0, 1, "", {"8018, 1, 1"}, "8018", 0, 2, {}},
        {"rear left", &rear, 21221, 0, 1, "", {"8018, 1, 1"}, "8018", 0, 2, {}},
        {"trailer down", &trailer, 21219, 0, 0, "8021", {"8027, 2, 1"}, "8027", 1, 2, {}},
        {"rear down in reverse, a page saved", &rear, 21219, 3, 1, "8021", {"8021, 1, 1"}, "", 0, 1, {}},
        {"front down in gear 4, no page", &front, 21219, 4, 1, "", {}, "", 1, 2, {}},
        {"rear right from the list", &rear, 21220, 0, 1, "8020", {"8020, 1, 1"}, "", 1, 1, {}},
        {"rear right from stop 1", &rear, 21220, 0, 0, "8020", {}, "", 0, 2, {}},
        {"front right from the list, no page", &front, 21220, 0, 1, "", {}, "", 1, 2, {}},
        {"trailer right from stop 1: the settings", &trailer, 21220, 0, 0, "8020", {"8013, 1, 1"}, "8013", 0, 2, {}},
        {"others to the statecharts", &trailer, 48, 0, 0, "", {}, "", 0, 2, {"48"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        show(c.screen->screenId.c_str());
        // Gear, focus and saved ids are set after the show, because showing a screen may itself
        // move the focus and write the saved screen id.
        Set(RES_VEHICLEGEAR_INFO, c.gear);
        Focus().focusOwner = 2;
        Focus().setSecondFlag(static_cast<std::uint8_t>(c.secondFlag));
        Data_SAVE_CAMERA_SMART_CONTROLS_PAGE_ID.set(c.page);
        Data_SAVE_CAMERA_SCREEN_ID.set("");
        c.screen->onEvent("", c.event);
        EXPECT_EQ(rhmi.callsTo("setFocus"), c.focus);
        // Moves within the camera screens record their target screen. Moves to the bar leave the
        // id empty, as set above, and change the owner instead.
        EXPECT_EQ(Data_SAVE_CAMERA_SCREEN_ID.value(), c.savedScreen);
        EXPECT_EQ(Focus().secondFlag(), c.secondFlagAfter);
        EXPECT_EQ(Focus().focusOwner, c.ownerAfter);
        // The keys the view knows are used up by it, even when they move nothing. Event 48 is the
        // one in this table that is passed on.
        EXPECT_EQ(events(), c.events);
        plix::BindableScreenLogic::onScreenHidden(c.screen->screenId);
    }
    // The close event ends the camera display.
    show("8010");
    front.onEvent("", 11);
    // Message type 12 with value 0 is the request to end the display. Comparing the full record
    // also shows that no viewport request went out with it.
    EXPECT_EQ(vpe->sent(), (Messages{{12, 0}}));
    // show("8010") has just emptied the log, so a line found here could only come from the close
    // event.
    EXPECT_EQ(logged("ics_vpm_rear_camera::onEvent::Data_SAVE_CAMERA_SMART_CONTROLS_PAGE_ID = "), 0)
        << "forgotten at the last show";
}

TEST_F(VpmViews, TheHighlightComesBackOnStopOneAndTheFirstKeyAfterOnlyRestoresIt) {
    vz::csm::ics_vpm_trailer_camera trailer;
    // A key that arrives while the highlight comes back, before the screen's
    // own callback has seen it.
    int keyOnReturn = 0;
    // Bound ahead of the show below so that it runs before the screen's handling of the same
    // change. It holds references to locals of this test and must be unbound before they go out of
    // scope.
    auto early = MFC_KEYPRESS.bind([&] {
        if (MFC_KEYPRESS.value() && keyOnReturn != 0) trailer.onEvent("", keyOnReturn);
    });
    MFC_ENABLED.set(true);
    MFC_KEYPRESS.set(true);
    Focus().focusOwner = 2;
    // Called directly because show() would discard the focus calls that the next check needs.
    plix::BindableScreenLogic::onScreenShown("8027");
    // On "Exit", the camera menu giving up its focus first: one frame.
    EXPECT_EQ(rhmi.callsTo("setFocus"), (Texts{"8018, 1, 1", "8027, 1, 1"}));
    // The restored stop is also written as the saved screen, just as if a key had moved the focus
    // there.
    EXPECT_EQ(Data_SAVE_CAMERA_SCREEN_ID.value(), "8027");
    EXPECT_FALSE(TrailerZoomButtonsVisible.value());
    rhmi.clearCalls();

    MFC_KEYPRESS.set(false);
    EXPECT_EQ(rhmi.callsTo("setFocus"), Texts{"8027, 0, 0"});
    EXPECT_TRUE(trailer.focusRestorePending());
    // Up would normally move the focus to the menu "8018" and save that id, so it is a key whose
    // own effect would show up in the calls below.
    keyOnReturn = 21218;
    MFC_KEYPRESS.set(true);
    // The first call is the removal from before; the other two are the restore, the menu's frame
    // going first. The list ends on "8027", so the focus stayed on the trailer view.
    EXPECT_EQ(rhmi.callsTo("setFocus"), (Texts{"8027, 0, 0", "8018, 1, 1", "8027, 1, 1"}))
        << "Up only restored the highlight";
    EXPECT_FALSE(trailer.focusRestorePending());
    // Disarms the early callback, so that the remaining highlight changes are handled by the
    // screen alone.
    keyOnReturn = 0;

    // Another area owns the focus: the highlight is left alone.
    Focus().focusOwner = 1;
    rhmi.clearCalls();
    MFC_KEYPRESS.set(false);
    EXPECT_EQ(rhmi.count("setFocus"), 0);
    EXPECT_FALSE(trailer.focusRestorePending());
    MFC_KEYPRESS.unbind(early);
}

TEST_F(VpmViews, TheRearLabelShowsWhileARearViewportIsOn) {
    vz::csm::ics_vpm_rear_camera rear;
    show("8015");
    struct Case {
        int viewport;
        bool shown;
    };
    // The values switch between rear viewports and others, so the label is seen going both on and
    // off without the screen being shown again. 25 and 26 count as rear viewports, while their
    // neighbour 27 does not.
    for (const Case& c : {Case{5, true}, Case{0, false}, Case{7, true}, Case{1, false}, Case{8, true},
                          Case{12, true}, Case{25, true}, Case{26, true}, Case{27, false}, Case{9, false}}) {
        SCOPED_TRACE(c.viewport);
        Set(VwgVwprtSts, c.viewport);
        EXPECT_EQ(RearViewportLabelVisible.value(), c.shown);
    }
    // Comparing addresses shows that both names refer to one bindable: setting it through one name
    // also notifies what is bound through the other.
    EXPECT_EQ(&RearViewportLabelVisible, &RearCameraLabelVisible);
}

TEST_F(VpmViews, TheHitchViewJumpsToTheBowlAndKeepsTheFocusOnTheMenu) {
    vz::csm::ics_vpm_hitch_camera hitch;
    RvsType.set(vz::csm::RvcType_VpmCameraManager);
    MFC_ENABLED.set(true);
    MFC_KEYPRESS.set(true);
    // Shown directly, since the focus call made by the show is the subject here: it goes to the
    // menu "8018" and not to the hitch view's own id.
    plix::BindableScreenLogic::onScreenShown("8016");
    EXPECT_EQ(rhmi.callsTo("setFocus"), Texts{"8018, 1, 1"});
    struct Case {
        int event;
        bool bowlAvailable;
        int gear;
        Texts focus;
        std::vector<int> requests;
        Texts events;
    };
    // Event 46 asks for viewport 9, the bowl view, only while the bowl is available, and is used
    // up either way. Up and Down address the two stops of the menu, though Down does nothing in
    // gear 3. The other rotary keys are passed on to the statecharts.
    const Case cases[] = {
        {46, true, 0, {}, {9}, {}},           {46, false, 0, {}, {}, {}},
        {21218, true, 0, {"8018, 1, 1"}, {}, {}}, {21219, true, 0, {"8018, 2, 1"}, {}, {}},
        {21219, true, 3, {}, {}, {}},         {21220, true, 0, {}, {}, {"21220"}},
        {21221, true, 0, {}, {}, {"21221"}},  {21223, true, 0, {}, {}, {"21223"}},
    };
    for (const Case& c : cases) {
        // Joins event and gear into one trace number: 21219 in gear 3 prints 212193 and in gear 0
        // prints 212190.
        SCOPED_TRACE(c.event * 10 + c.gear);
        forget();
        vpe->sent();
        VCBA_BowlActv.set(c.bowlAvailable);
        Set(RES_VEHICLEGEAR_INFO, c.gear);
        hitch.onEvent("", c.event);
        EXPECT_EQ(rhmi.callsTo("setFocus"), c.focus);
        EXPECT_EQ(viewportRequests(), c.requests);
        EXPECT_EQ(events(), c.events);
    }
    MFC_KEYPRESS.set(false);
    // The pending restore ends with the return of the highlight itself. No key event is needed,
    // unlike in the rear view list.
    EXPECT_TRUE(hitch.focusRestorePending());
    MFC_KEYPRESS.set(true);
    EXPECT_FALSE(hitch.focusRestorePending());
    plix::BindableScreenLogic::onScreenHidden("8016");
    EXPECT_EQ(logged("onScreenHide"), 1);
}

// --- The camera menu "8018" ----------------------------------------------------------

class CameraMenu : public VpmViews {
protected:
    // The base SetUp runs first because it clears the inputs; the type is chosen after it for all
    // menu tests.
    void SetUp() override {
        VpmViews::SetUp();
        RvsType.set(vz::csm::RvcType_VpmCameraManager);
    }
    // A member, so it is constructed before SetUp clears the inputs and is still alive when
    // TearDown hides "8018". The view screens of the other tests are locals and do not live that
    // long.
    vz::csm::ics_camera_vpm_menu menu;
};

TEST_F(CameraMenu, RowsShowTheFamiliesTheVehicleHasAndMarkTheOneOnScreen) {
    struct Case {
        const char* name;
        std::function<void()> set;
        Texts rows;
    };
    // The rear and settings rows appear in every case, and the others only with a presence input.
    // The icon carries the state: for the rear row 833 is on the camera, 832 is usable and 835 is
    // unusable. "21204" replaces the code of an unusable front, rear or trailer row, while the
    // bowl and cargo bed rows keep theirs.
    const Case cases[] = {
        {"no front button: rear and settings only", [] {
             RearAvailability.set(true);
             Set(VwgVwprtSts, 5);
         },
         {ButtonRow("43", 833), ButtonRow("44", 825)}},
        {"every family usable, front on the camera", [] {
             SetAll({&VwgCtlBtnPrsncSdFwd, &FrontAvailability, &RearAvailability, &VwgCtlBtnPrsncBowl,
                     &VCBA_BowlActv, &VpeMessage1012, &VpeMessage1036, &VpeMessage1016, &VpeMessage1041});
             Set(VwgVwprtSts, 4);
         },
         {ButtonRow("42", 829), ButtonRow("43", 832), ButtonRow("4", 836), ButtonRow("73", 818), ButtonRow("67", 821),
          ButtonRow("44", 825)}},
        {"the highlight's icons, trailer on the camera", [] {
             // With the highlight the front, rear, bowl and settings rows change icon, here to
             // 902, 903, 905 and 906. The cargo bed keeps 818, as without it.
             SetAll({&VwgCtlBtnPrsncFrtOvrhd, &FrontAvailability, &RearAvailability, &VwgCtlBtnPrsncBowl,
                     &VCBA_BowlActv, &VwgCtlBtnPrsncCrgBed, &VCBA_CrgBedActv, &VpeMessage1010, &VpeMessage1035,
                     &MFC_KEYPRESS});
             Set(VwgVwprtSts, 14);
         },
         {ButtonRow("42", 902), ButtonRow("43", 903), ButtonRow("4", 905), ButtonRow("73", 818), ButtonRow("67", 823),
          ButtonRow("44", 906)}},
        {"nothing usable: the cargo bed still takes the focus", [] {
             SetAll({&VwgCtlBtnPrsncFrtPrspctv, &VwgCtlBtnPrsncBowl, &VwgCtlBtnPrsncCrgBed, &VpeMessage1011});
             // Viewport 22 belongs to none of the listed families, so no row is marked as being on
             // the camera.
             Set(VwgVwprtSts, 22);
         },
         {ButtonRow("21204", 831, false), ButtonRow("21204", 835, false), ButtonRow("4", 837, false),
          ButtonRow("73", 820), ButtonRow("21204", 824, false), ButtonRow("44", 825)}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.set();
        show("8018");
        EXPECT_EQ(talvo::test::ShownCameraRows(menu.list()), c.rows);
        plix::BindableScreenLogic::onScreenHidden("8018");
        ResetViewInputs();
    }
    // The settings row is selected once the settings screen is taken.
    show("8018");
    // With all inputs cleared only the rear and settings rows are left, so the settings row has
    // index 1.
    menu.onListRowElementEvent(menu.kListName, 1, "img_vpm_row_transparent_primary", kTouch);
    EXPECT_EQ(hooked, std::vector<int>{44});
    EXPECT_EQ(menu.vpmType(), "8013");
    // 826 replaces 825 at once: this row's mark follows the screen the menu has taken, as no
    // viewport belongs to the settings.
    EXPECT_EQ(talvo::test::ShownCameraRows(menu.list()).back(), ButtonRow("44", 826));
}

TEST_F(CameraMenu, TheViewportSwitchesTheViewScreenOfItsFamily) {
    // Lets the menu accept viewport 20 as the cargo bed's. Without this input the same value is
    // ignored, as the end of the test shows.
    VwgCtlBtnPrsncCrgBed.set(true);
    show("8018");
    EXPECT_EQ(menu.vpmType(), "") << "viewport 0 is no family's";
    // The cases run on one shown menu, and each depends on the family the previous one left
    // behind, so reordering them changes the expected events.
    struct Case {
        int viewport;
        std::vector<int> events;
        const char* vpmType;
    };
    // An event goes out only when the family changes: 5 raises 43 for the rear screen, then 7
    // raises nothing. A viewport of no family, such as 21 or 2, raises nothing either but clears
    // the type, so the next viewport of a family raises its event again, as 12 does after 21.
    const Case cases[] = {
        {5, {43}, "8015"}, {7, {}, "8015"},  {1, {42}, "8010"}, {3, {}, "8010"},  {9, {45}, "8012"},
        {16, {67}, "8027"}, {19, {}, "8027"}, {20, {73}, "8017"}, {21, {}, ""},   {12, {43}, "8015"},
        {2, {}, ""},       {4, {42}, "8010"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.viewport);
        hooked.clear();
        Set(VwgVwprtSts, c.viewport);
        EXPECT_EQ(hooked, c.events);
        EXPECT_EQ(menu.vpmType(), c.vpmType);
    }
    // Without a cargo bed the cargo viewport leaves the screen as it is.
    VwgCtlBtnPrsncCrgBed.set(false);
    hooked.clear();
    Set(VwgVwprtSts, 20);
    EXPECT_EQ(hooked, std::vector<int>{});
    // The type stays at the front screen from viewport 4. It is not cleared as it is for 21 or 2,
    // since 20 is known but not usable here.
    EXPECT_EQ(menu.vpmType(), "8010");
    // The last viewport seen in each family is kept: 4 after 1 and 3, 12 after 5 and 7, and 19
    // after 16.
    EXPECT_EQ(menu.rememberedFrontViewport(), 4);
    EXPECT_EQ(menu.rememberedRearViewport(), 12);
    EXPECT_EQ(menu.rememberedTrailerViewport(), 19);
    // One line for each reported viewport: the twelve in the table and the final 20 make 13. Lines
    // from the show itself were already discarded.
    EXPECT_EQ(logged("mVpmType : "), 13);

    // Hiding leaves the rear screen as the menu's, the label hidden and the
    // focused row at 0.
    RearViewportLabelVisible.set(true);
    MfcListFocusRow.set(3);
    plix::BindableScreenLogic::onScreenHidden("8018");
    EXPECT_EQ(menu.vpmType(), "8015");
    EXPECT_FALSE(RearViewportLabelVisible.value());
    EXPECT_EQ(MfcListFocusRow.value(), 0);
    EXPECT_EQ(menu.list(), nullptr);
}

TEST_F(CameraMenu, RememberedViewportsFollowAvailability) {
    // The value before the menu is shown and has looked at what is available. It is replaced below
    // because none of the inputs set makes 23 available.
    EXPECT_EQ(menu.rememberedFrontViewport(), 23);
    // Makes viewports 3 and 4 available for the front, 8 for the rear and 17 for the trailer.
    // Since 23 is not among them, the front takes the lowest, 3.
    SetAll({&VCBA_FrtOvrhdActv, &VCBA_SdFrwdActv, &VCBA_SdRrwdActv, &VpeMessage1042});
    show("8018");
    EXPECT_EQ(menu.rememberedFrontViewport(), 3) << "the first available, in ascending order";
    EXPECT_EQ(menu.rememberedRearViewport(), 8);
    EXPECT_EQ(menu.rememberedTrailerViewport(), 17);
    // A reported viewport of the family becomes the remembered one. Making viewport 1 available
    // afterwards does not displace it, although 1 is lower.
    Set(VwgVwprtSts, 4);
    VCBA_FrtPrspctvActv.set(true);
    EXPECT_EQ(menu.rememberedFrontViewport(), 4) << "kept while available";
    VCBA_SdFrwdActv.set(false);
    // With 4 gone, 1 and 3 are left and the lowest is taken. The menu is not shown again in
    // between: the remembered values follow the inputs as they change.
    EXPECT_EQ(menu.rememberedFrontViewport(), 1);
    VCBA_SdRrwdActv.set(false);
    EXPECT_EQ(menu.rememberedRearViewport(), 0) << "none available";
    VCBA_RrHtchActv.set(true);
    EXPECT_EQ(menu.rememberedRearViewport(), 12);
}

TEST_F(CameraMenu, SelectingARowSwitchesTheScreenOrAsksForTheFamilysView) {
    struct Case {
        const char* name;
        std::function<void()> set;
        bool settingsFirst;  // the settings screen took the menu first
        std::uint16_t code;
        std::vector<int> events;
        std::vector<int> requests;
        const char* vpmType;
    };
    // Selecting a family whose view is already on the camera only switches the screen, through a
    // hook event, and does nothing if that screen is up. For a family that is off the camera only
    // the viewport is requested; the type stays as it was until the camera reports the new
    // viewport. An unavailable family does neither.
    const Case cases[] = {
        {"rear on the camera and on screen: nothing", [] { RearAvailability.set(true); Set(VwgVwprtSts, 7); }, false,
         43, {}, {}, "8015"},
        {"front on the camera: the remembered rear view", [] {
             // Only viewport 7 is available at the rear, so it is the remembered one and gets
             // requested. The menu's type stays "8010", as viewport 1 is still reported.
             SetAll({&VwgCtlBtnPrsncFrtPrspctv, &FrontAvailability, &RearAvailability, &VCBA_RrOvrhdActv});
             Set(VwgVwprtSts, 1);
         },
         false, 43, {}, {7}, "8010"},
        {"rear on the camera, settings on screen: the rear screen", [] {
             RearAvailability.set(true);
             Set(VwgVwprtSts, 5);
         },
         true, 43, {43}, {}, "8015"},
        {"front on the camera but unavailable: nothing", [] {
             // Present but without FrontAvailability. Viewport 3 is on the camera and the settings
             // screen is up, so an available front would switch here; the type staying "8013"
             // shows that it did not.
             VwgCtlBtnPrsncFrtOvrhd.set(true);
             Set(VwgVwprtSts, 3);
         },
         true, 42, {}, {}, "8013"},
        {"bowl not available: nothing", [] { VwgCtlBtnPrsncBowl.set(true); }, false, 4, {}, {}, ""},
        {"bowl off the camera: viewport 9", [] { SetAll({&VwgCtlBtnPrsncBowl, &VCBA_BowlActv}); }, false, 4, {}, {9},
         ""},
        {"bowl on the camera, settings on screen: the bowl screen", [] {
             SetAll({&VwgCtlBtnPrsncBowl, &VCBA_BowlActv});
             Set(VwgVwprtSts, 9);
         },
         true, 4, {45}, {}, "8012"},
        {"trailer present, none available: nothing", [] { VpeMessage1010.set(true); }, false, 67, {}, {}, ""},
        {"trailer off the camera: the remembered trailer view", [] { SetAll({&VpeMessage1010, &VpeMessage1043}); },
         false, 67, {}, {19}, ""},
        {"cargo bed present but unavailable: nothing", [] { VwgCtlBtnPrsncCrgBed.set(true); }, false, 73, {}, {},
         ""},
        {"cargo bed off the camera: viewport 20", [] { SetAll({&VpeMessage1012, &VpeMessage1036}); }, false, 73, {},
         {20}, ""},
        {"settings", [] {}, false, 44, {44}, {}, "8013"},
    };
    // Finds the row by its code, because the index depends on which families the case has made
    // present. It returns straight after the event: the codes are held by reference and handling
    // the event may rebuild the list.
    const auto touch = [this](std::uint16_t code) {
        const std::vector<std::uint16_t>& codes = menu.rowCodes();
        for (std::size_t row = 0; row < codes.size(); ++row)
            if (codes[row] == code)
                return menu.onListRowElementEvent(menu.kListName, static_cast<int>(row),
                                                  "img_vpm_row_transparent_primary", kTouch);
        ADD_FAILURE() << "no row " << code;
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.set();
        show("8018");
        // Taking the settings screen first separates what the camera shows from what the screen
        // shows. Its own event 44 is cleared so that only the second touch counts.
        if (c.settingsFirst) {
            touch(44);
            hooked.clear();
        }
        touch(c.code);
        EXPECT_EQ(hooked, c.events);
        EXPECT_EQ(viewportRequests(), c.requests);
        EXPECT_EQ(menu.vpmType(), c.vpmType);
        plix::BindableScreenLogic::onScreenHidden("8018");
        ResetViewInputs();
    }
}

TEST_F(CameraMenu, TheMenuIsTheUpperStopOfTheRotaryFocus) {
    MFC_ENABLED.set(true);
    MFC_KEYPRESS.set(true);
    show("8018");
    // The fixture cleared the focus state, so this owner was set by the show.
    EXPECT_EQ(Focus().focusOwner, 2) << "showing the menu gives the focus to the camera screens";
    struct Case {
        const char* name;
        int viewport;
        int event;
        int gear;
        int secondFlag;
        const char* page;
        Texts focus;
        const char* savedScreen;
        int secondFlagAfter;
        int ownerAfter;
        bool bowlHighlight;
    };
    // Down goes to the list of the family on the camera, or to the rear list "8015" when the
    // viewport belongs to none. With gear 3 and a saved page it goes to the bar and clears the
    // second flag; Right to the bar leaves the flag alone. Without a page, Right goes to the upper
    // stop of the view and turns the bowl highlight on.
    const Case cases[] = {
        {"up", 5, 21218, 0, 1, "", {"8018, 1, 1"}, "8018", 0, 2, false},
        {"down to the rear list", 5, 21219, 0, 0, "", {"8015, 2, 1"}, "8015", 1, 2, false},
        {"down with no family on the camera: the rear screen", 0, 21219, 0, 0, "", {"8015, 2, 1"}, "8015", 1, 2, false},
        {"down in reverse to the bar", 1, 21219, 3, 1, "8022", {"8022, 1, 1"}, "", 0, 1, false},
        {"right from the list to the bar", 1, 21220, 0, 1, "8020", {"8020, 1, 1"}, "", 1, 1, false},
        {"right without a page: the view, bowl highlight", 1, 21220, 0, 1, "", {"8010, 1, 1"}, "8010", 1, 2, true},
        {"left does nothing", 1, 21221, 0, 0, "", {}, "", 0, 2, false},
        {"close does nothing", 1, 11, 0, 0, "", {}, "", 0, 2, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Changing the viewport can switch the menu's family, which has effects of its own, so the
        // records are cleared only after the whole state is set up.
        Set(VwgVwprtSts, c.viewport);
        Set(RES_VEHICLEGEAR_INFO, c.gear);
        Focus().focusOwner = 2;
        Focus().setSecondFlag(static_cast<std::uint8_t>(c.secondFlag));
        Data_SAVE_CAMERA_SMART_CONTROLS_PAGE_ID.set(c.page);
        Data_SAVE_CAMERA_SCREEN_ID.set("");
        BowlFocusHighlight.set(false);
        forget();
        vpe->sent();
        menu.onEvent("", c.event);
        EXPECT_EQ(rhmi.callsTo("setFocus"), c.focus);
        EXPECT_EQ(Data_SAVE_CAMERA_SCREEN_ID.value(), c.savedScreen);
        EXPECT_EQ(Focus().secondFlag(), c.secondFlagAfter);
        EXPECT_EQ(Focus().focusOwner, c.ownerAfter);
        EXPECT_EQ(BowlFocusHighlight.value(), c.bowlHighlight);
        // Even the close event sends nothing from here, while the view lists answer it with
        // message 12. Nothing is passed on to the statecharts either.
        EXPECT_EQ(vpe->sent(), Messages{});
        EXPECT_EQ(events(), Texts{});
    }
}

// --- The curb-view menu "8029" -------------------------------------------------------

TEST_F(VpmViews, TheCurbMenuListsItsViewsAndTheGuidelinesBelowADivider) {
    vz::csm::ics_camera_cvs_vpm_menu curb;
    // With this type the selections leave as signals and commands, which take() reads as text such
    // as "5195=22", and not as viewport messages.
    RvsType.set(vz::csm::RvcType_VpmSignals);
    const std::string divider = "arrow_layout #851";
    struct Case {
        const char* name;
        std::function<void()> set;
        Texts rows;
        Texts touched;  // what a touch on each row sends
    };
    // The divider appears only when both views and guidelines are listed. It takes up a row index:
    // in the third case the guidelines are row 4, and touching rows 1 (unusable) and 3 (the
    // divider) sends nothing. The guidelines send the same command with VGVS_DynActv set or clear,
    // and even while shown as unavailable.
    const Case cases[] = {
        {"nothing present: empty", [] {}, {}, {}},
        {"only the guidelines: no divider", [] { VwgCtlBtnPrsncDynGdlns.set(true); },
         {ButtonRow("21204", 813)}, {"set 26 {4971=1}"}},
        {"curb view shown, overhead unusable, rear and guidelines on", [] {
             SetAll({&VpeMessage1019, &VpeMessage1044, &VpeMessage1020, &VwgCtlBtnPrsncRrPrspctv, &VCBA_RrPrspctvActv,
                     &VwgCtlBtnPrsncDynGdlns, &VCBA_DynGdlnsActv, &VGVS_DynActv});
             Set(VwgVwprtSts, 22);
         },
         {ButtonRow("77", 923), ButtonRow("21204", 737), ButtonRow("76", 814), divider, ButtonRow("14", 812)},
         {"5195=22", "5195=5", "set 26 {4971=1}"}},
        {"curb overhead and rear shown", [] {
             SetAll({&VpeMessage1020, &VpeMessage1045, &VwgCtlBtnPrsncRrPrspctv});
             Set(VwgVwprtSts, 21);
         },
         {ButtonRow("75", 732), ButtonRow("21204", 816)}, {"5195=21"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.set();
        show("8029");
        EXPECT_EQ(talvo::test::ShownCameraRows(curb.list()), c.rows);
        // Turned on only after the rows are compared, so that the expected icons are those without
        // the highlight.
        MFC_ENABLED.set(true);
        MFC_KEYPRESS.set(true);
        // Runs one index past the last row, which must send nothing.
        for (int row = 0; row <= static_cast<int>(c.rows.size()); ++row) {
            curb.onListRowElementEvent(curb.kListName, row, "img_vpm_row_transparent_primary", kTouch);
            // Gives each touch 20 ticks to send before the next one, so that the requests keep the
            // order of the rows.
            tick(20);
        }
        EXPECT_TRUE(MFC_KEYPRESS.value()) << "a touch leaves the highlight alone";
        Texts requests;
        // Drops the entries that are not requests of a touched row. The match is on part of the
        // text, so a request expected in a new case must not contain "=23", as "5195=230" would.
        for (const std::string& sent : take())
            if (sent.find("=23") == std::string::npos && sent.find("{}") == std::string::npos) requests.push_back(sent);
        EXPECT_EQ(requests, c.touched);
        plix::BindableScreenLogic::onScreenHidden("8029");
        EXPECT_EQ(curb.list(), nullptr);
        ResetViewInputs();
    }
    // Only the close event is taken; the rotary keys go nowhere.
    show("8029");
    for (int event : {21218, 21219, 21220, 21223, 48}) curb.onEvent("", event);
    EXPECT_EQ(events(), Texts{});
    // No focus call at all: this menu takes no part in the rotary focus that the other screens
    // pass around.
    EXPECT_EQ(rhmi.count("setFocus"), 0);
    curb.onEvent("", 11);
    EXPECT_EQ(vpe->sent(), (Messages{{12, 0}}));
}

// --- The bowl view "8012" ------------------------------------------------------------

TEST_F(VpmViews, TheBowlViewRequestsAnglesAndMirrorsTheReportedOne) {
    // Set before the screen is constructed, because it is the constructor that must replace the
    // old angle with -1.
    VwgBowlVwAngSts.set(90);
    vz::csm::ics_camera_bowl_mfcfocused bowl;
    EXPECT_EQ(VwgBowlVwAngSts.value(), -1) << "the first real angle is a change";
    show("8012");
    EXPECT_EQ(BowlAngleState.value(), 0) << "-1 leaves the buttons";

    int everySet = 0;
    int changes = 0;
    // Two bindings on the same value that differ in the last argument: the first is called only
    // when the value changes, the second on every set. Together they tell a repeated write from no
    // write.
    auto a = BowlAngleState.bind([&] { ++changes; }, false, false);
    auto b = BowlAngleState.bind([&] { ++everySet; }, false, true);
    struct Case {
        int angle;
        int state;
        int changes;
    };
    // The state is the angle divided by 45, plus 1: 0 gives 1, 45 gives 2, 180 gives 5 and 315
    // gives 8. The angles 30, 360 and -1 leave the state as it was. The second 0 writes state 1
    // again without a change.
    for (const Case& c : {Case{0, 1, 1}, Case{0, 1, 0}, Case{45, 2, 1}, Case{315, 8, 1}, Case{30, 8, 0},
                          Case{360, 8, 0}, Case{-1, 8, 0}, Case{180, 5, 1}}) {
        SCOPED_TRACE(c.angle);
        changes = everySet = 0;
        VwgBowlVwAngSts.set(c.angle);
        EXPECT_EQ(BowlAngleState.value(), c.state);
        EXPECT_EQ(changes, c.changes);
        // A write is expected exactly for the multiples of 45 from 0 up to 315. The repeated angle
        // 0 counts too, so the view must react to each report and not only to a changed one.
        EXPECT_EQ(everySet, c.angle % 45 == 0 && c.angle >= 0 && c.angle < 360 ? 1 : 0);
    }
    BowlAngleState.unbind(a);
    BowlAngleState.unbind(b);

    // The angle buttons send their angle with no "no action" after, and the
    // statecharts see every event of the screen.
    for (int button = 33; button <= 40; ++button) bowl.onEvent("", button);
    EXPECT_EQ(take(), (Texts{"5153=0", "5153=45", "5153=90", "5153=135", "5153=180", "5153=225", "5153=270",
                             "5153=315"}));
    // No further signal within 30 ticks, which is how the missing "no action" is seen.
    EXPECT_EQ(ticksUntilSent(30), -1);
    EXPECT_EQ(hooked, (std::vector<int>{33, 34, 35, 36, 37, 38, 39, 40}));
    EXPECT_EQ(&BowlAngleState, &BowlViewAngleIndex);
    EXPECT_EQ(&BowlFocusHighlight, &CameraMfcFocusVisible);
}

TEST_F(VpmViews, TheBowlViewMovesTheRotaryFocusAndShowsItsHighlight) {
    vz::csm::ics_camera_bowl_mfcfocused bowl;
    int keyOnReturn = 0;
    // Plays a key event in the middle of the highlight's return, as in the trailer test. Inactive
    // while keyOnReturn is 0, so the show and the key table below are unaffected.
    auto early = MFC_KEYPRESS.bind([&] {
        if (MFC_KEYPRESS.value() && keyOnReturn != 0) bowl.onEvent("", keyOnReturn);
    });
    MFC_ENABLED.set(true);
    MFC_KEYPRESS.set(true);
    Focus().focusOwner = 2;
    // Starts on the lower stop so that the move to the upper one by the show can be seen in the
    // flag.
    Focus().setSecondFlag(1);
    plix::BindableScreenLogic::onScreenShown("8012");
    EXPECT_EQ(rhmi.callsTo("setFocus"), Texts{"8012, 1, 1"});
    EXPECT_TRUE(BowlFocusHighlight.value());
    EXPECT_EQ(Focus().secondFlag(), 0);
    EXPECT_EQ(Data_SAVE_CAMERA_SCREEN_ID.value(), "8012");

    struct Case {
        const char* name;
        int event;
        int gear;
        int secondFlag;
        const char* page;
        Texts focus;
        const char* savedScreen;
        int secondFlagAfter;
        bool highlight;
    };
    // Left and Down turn the bowl highlight off, while Up and the moves to the bar leave it on.
    // Right without a saved page goes to the upper stop but keeps the second flag at 1. Down in
    // gear 4 with a page goes to the bar and clears the flag.
    const Case cases[] = {
        {"up: the menu with the highlight", 21218, 0, 1, "", {"8018, 1, 1"}, "8018", 0, true},
        {"left: the menu without it", 21221, 0, 1, "", {"8018, 1, 1"}, "8018", 0, false},
        {"down", 21219, 0, 0, "", {"8012, 2, 1"}, "8012", 1, false},
        {"down in reverse to the bar", 21219, 4, 1, "8023", {"8023, 1, 1"}, "", 0, true},
        {"right from the lower stop to the bar", 21220, 0, 1, "8020", {"8020, 1, 1"}, "", 1, true},
        {"right otherwise: stop 1", 21220, 0, 1, "", {"8012, 1, 1"}, "8012", 1, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Set(RES_VEHICLEGEAR_INFO, c.gear);
        Focus().setSecondFlag(static_cast<std::uint8_t>(c.secondFlag));
        Data_SAVE_CAMERA_SMART_CONTROLS_PAGE_ID.set(c.page);
        Data_SAVE_CAMERA_SCREEN_ID.set("");
        // Set to true before each key, so that false afterwards can only come from the key.
        BowlFocusHighlight.set(true);
        rhmi.clearCalls();
        hooked.clear();
        bowl.onEvent("", c.event);
        EXPECT_EQ(rhmi.callsTo("setFocus"), c.focus);
        EXPECT_EQ(Data_SAVE_CAMERA_SCREEN_ID.value(), c.savedScreen);
        EXPECT_EQ(Focus().secondFlag(), c.secondFlagAfter);
        EXPECT_EQ(BowlFocusHighlight.value(), c.highlight);
        // The hook receives the key even when the view has used it to move the focus. Only the key
        // that restores the highlight, tested below, is held back.
        EXPECT_EQ(hooked, std::vector<int>{c.event});
    }

    // A touch takes the highlight; a key that comes with its return only
    // restores it on stop 1.
    Focus().focusOwner = 2;
    MFC_KEYPRESS.set(false);
    EXPECT_FALSE(BowlFocusHighlight.value());
    EXPECT_TRUE(bowl.focusRestorePending());
    rhmi.clearCalls();
    hooked.clear();
    take();
    // Event 35 is an angle button that would send "5153=90", so an empty signal list shows that
    // the key was used up by the restore.
    keyOnReturn = 35;
    MFC_KEYPRESS.set(true);
    EXPECT_EQ(rhmi.callsTo("setFocus"), (Texts{"8012, 1, 1", "8012, 1, 1"}));
    EXPECT_EQ(take(), Texts{}) << "no angle request";
    EXPECT_EQ(hooked, std::vector<int>{}) << "not forwarded";
    EXPECT_FALSE(bowl.focusRestorePending());
    // The callback refers to locals of this test, so it must go before they do.
    MFC_KEYPRESS.unbind(early);

    plix::BindableScreenLogic::onScreenHidden("8012");
    EXPECT_EQ(Focus().secondFlag(), 0);
    EXPECT_TRUE(BowlFocusHighlight.value()) << "kept after hide";
}

}  // namespace
