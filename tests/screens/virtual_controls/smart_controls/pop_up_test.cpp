// The smart-controls pop-up seen from outside: the rows the offered controls
// get (label, images by state, event), how a row is drawn into its slot, what
// a row press and each rotary key do, and show and hide.

#include "screens/virtual_controls/smart_controls/pop_up.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "app/calibration/calibration_table.h"
#include "plix/binding/pools/pools_group1.h"
#include "plix/binding/pools/pools_group2.h"
#include "plix/binding/pools/pools_group3.h"
#include "../rotary_fixture.h"
#include "screens/virtual_controls/common/control_icon_tables.h"
#include "services/hmi_services.h"
#include "services/smart_control_handler.h"
#include "support/calibration_setup.h"
#include "support/fresh_process.h"
#include "text/text_front_end.h"
#include "vehicle/link/app_channel_messages.h"

namespace {

using talvo::test::Set;
using talvo::test::Texts;
using vz::csm::ics_persistent_smart_controls_pop_up;
using vz::csm::IconImageSet;

using Events = std::vector<std::uint32_t>;

// Drives the pop-up directly with event names and reads its rows, focus index and drawing calls.
// The test bodies run in a fresh process because the display type is fixed at its first reading
// there, and it decides which entries get a row.
class SmartControlsPopUp : public talvo::test::RotaryFixture {
protected:
    void SetUp() override {
        RotaryFixture::SetUp();
        MFC_KEYPRESS.set(false);
        reset();
    }
    void TearDown() override {
        // Hidden first, over a copy of the ids, so that the items written by reset() do not
        // rebuild a list that is still shown.
        for (const std::string& id : std::vector<std::string>(shownIds)) hide(id);
        reset();
        RotaryFixture::TearDown();
    }
    // Nothing offered, every selection at its start value.
    static void reset() {
        Set(PPMShwVehOffSwMnReqd, 0);
        Set(PPMShwVehOffSwRedntReqd, 0);
        Set(PPMShwVehOnExtModeSwReqd, 0);
        Set(PPMVehOnExtModeActv, 0);
        Set(VhStShVehOnExtdMdSwReqd, 0);
        Set(VirtCtlIntrCmptRelCtlAval, 0);
        Set(vz::csm::OnePedalDriveVisibility, 0);
        Set(VirtOnePedDrvCtlAval, 0);
        vz::csm::TractionSmartControlAvailable.set(false);
        Set(CrtsyLgtSmrtIconReqd, 0);
        Set(VirtCtlAuxAlrmSnsCtlAval, 0);
        Set(AutoHiBmSmrtIconReqd, 0);
        Set(VMMP_VehMtnMvmtStatAuth, 0);
        // 2 is the off value of these three selections and 1 is on. The rows' images and event ids
        // follow them.
        Set(vz::csm::LatchedOnePedalDriveSelection, 2);
        Set(vz::csm::LatchedAutoHighBeamSelection, 2);
        Set(vz::csm::LatchedAuxAlarmSensorSelection, 2);
        Set(vz::csm::LatchedDomeLightSelection, 0);
        Set(vz::csm::TractionControlState, 0);
        Set(VCAHBS_UsrCtlAllwd, 0);
        // This is the dome light's reported value, kept apart from the latched selection above.
        // The latched one chooses the row's image; the reported one decides which request a press
        // sends.
        Set(VCDLS_DomeLgtCurrSeltnVal, 0);
        Set(RES_CAMERA_SUPPORT_VIEW, 5);
        Set(ExpandArrowState, 0);
        XkvSmartControlDisabled.set(0);
        // Left set, this flag would make the pop-up open with its first row already focused.
        DIALOG_MFC_KEYPRESS.set(false);
    }
    // The display types 7, 9 and 12 list from the first entry; the display
    // type is read once per process, so the tests below run in a fresh one
    // configured as type 7.
    static void UseFullListDisplay() {
        const QString folder = talvo::test::UseFreshCalibrationFolder();
        talvo::test::WriteCalibrationFile(folder + "/a.override", "DISPLAY_CONFIGURATION_MAPPING:2\n");
        // Calibration values are cached, so the new override file would not be seen without this.
        // It has to come before the first question about the display type in the process.
        plix::calibrations::CalibrationTable::instance().clearCache();
        // A failed assertion returns from this helper only, so the caller would carry on with the
        // wrong display type and fail on its row checks.
        ASSERT_TRUE(vz::csm::IsPopupFullListDisplay());
    }
    static void offerVehicleOff() { Set(PPMShwVehOffSwMnReqd, 1); }
    static void offerOnePedalDriving() {
        // Both items are needed for the control to be offered.
        Set(vz::csm::OnePedalDriveVisibility, 1);
        Set(VirtOnePedDrvCtlAval, 1);
    }
    static void offerDomeLight() { Set(CrtsyLgtSmrtIconReqd, 1); }
    static void offerAutoHighBeams() { Set(AutoHiBmSmrtIconReqd, 1); }
    static void offerMotionSensor() { Set(VirtCtlAuxAlrmSnsCtlAval, 1); }

    // A press on the row, as the screen's row group reports it.
    void press(int row) { popup.onEvent("", "SmartControlRow(" + std::to_string(row) + ")"); }
    // Rotary keys reach the pop-up as plain decimal text, unlike row presses, which carry their
    // row in brackets.
    void key(int eventId) { popup.onEvent("", std::to_string(eventId)); }

    ics_persistent_smart_controls_pop_up popup;
};

TEST_F(SmartControlsPopUp, EachControlsRowShowsItsStateAndRaisesItsEvent) {
    talvo::test::InFreshProcess([this] {
        UseFullListDisplay();
        struct Case {
            const char* name;
            void (*offer)();
            IconImageSet icons;
            std::uint32_t event;
        };
        const std::string vehicleOffLabel = GetCatalogueText(18178);
        // The state shows in the normal image and, for several controls, in the event: one-pedal
        // driving raises 27660 when off and 27718 when on. The pressed and focused images of such
        // a control mostly stay the same. Traction control is the other way round, drawn with the
        // selected image while it is off.
        const Case cases[] = {
            {"one-pedal driving off (start value 2)", [] { offerOnePedalDriving(); },
             {GetCatalogueText(18199), "11/btn_icn_opd_normal.png", "11/btn_icn_opd_pressed.png",
              "11/btn_icn_opd_focused.png"},
             27660},
            {"one-pedal driving on",
             [] {
                 offerOnePedalDriving();
                 Set(vz::csm::LatchedOnePedalDriveSelection, 1);
             },
             {GetCatalogueText(18199), "11/btn_icn_opd_selected.png", "11/btn_icn_opd_pressed.png",
              "11/btn_icn_opd_focused.png"},
             27718},
            {"traction control off", [] { vz::csm::TractionSmartControlAvailable.set(true); },
             {GetCatalogueText(18208), "11/btn_icn_traction_selected.png", "11/btn_icn_traction_pressed.png",
              "11/btn_icn_traction_focused.png"},
             27701},
            {"vehicle off", [] { offerVehicleOff(); },
             {vehicleOffLabel, vz::csm::ControlIconNormalImage(16), vz::csm::ControlIconPressedImage(16),
              vz::csm::ControlIconFocusedImage(16)},
             21281},
            {"keep vehicle on, extended mode active",
             [] {
                 // The extended mode draws its normal and pressed images from entry 18 but takes
                 // the focused one from 17. The motion sensor does likewise, with entry 20 when on
                 // and the focused image of 19.
                 Set(PPMShwVehOnExtModeSwReqd, 1);
                 Set(PPMVehOnExtModeActv, 1);
             },
             {GetCatalogueText(18191), vz::csm::ControlIconNormalImage(18), vz::csm::ControlIconPressedImage(18),
              vz::csm::ControlIconFocusedImage(17)},
             21282},
            {"stay in vehicle: no label, no focused image", [] { Set(VhStShVehOnExtdMdSwReqd, 1); },
             {"", "11/btn_icn_voc_xkv_normal.png", "11/btn_icn_voc_xkv_pressed.png", ""},
             21258},
            {"stay in vehicle, disabled",
             [] {
                 Set(VhStShVehOnExtdMdSwReqd, 1);
                 // Disabling changes just the normal image. The pressed image and the event 21258
                 // stay as they are.
                 XkvSmartControlDisabled.set(1);
             },
             {"", "11/btn_icn_voc_xkv_disabled.png", "11/btn_icn_voc_xkv_pressed.png", ""},
             21258},
            {"glove box", [] { Set(VirtCtlIntrCmptRelCtlAval, 1); },
             {GetCatalogueText(18205), "11/btn_icn_gloves_normal.png", "11/btn_icn_gloves_pressed.png",
              "11/btn_icn_gloves_focused.png"},
             27721},
            {"dome light on",
             [] {
                 offerDomeLight();
                 // The dome light raises 27630 whether on or off, as the row press test below
                 // shows with the selection at 0, so its event does not tell the state.
                 Set(vz::csm::LatchedDomeLightSelection, 1);
             },
             {GetCatalogueText(18204), "11/btn_icn_lights_dome_lights_selected.png",
              "11/btn_icn_lights_dome_lights_pressed.png", "11/btn_icn_lights_dome_lights_focused.png"},
             27630},
            {"motion sensor off (start value 2)", [] { offerMotionSensor(); },
             {GetCatalogueText(18200), vz::csm::ControlIconNormalImage(19), vz::csm::ControlIconPressedImage(19),
              vz::csm::ControlIconFocusedImage(19)},
             21275},
            {"motion sensor on",
             [] {
                 offerMotionSensor();
                 Set(vz::csm::LatchedAuxAlarmSensorSelection, 1);
             },
             {GetCatalogueText(18200), vz::csm::ControlIconNormalImage(20), vz::csm::ControlIconPressedImage(20),
              vz::csm::ControlIconFocusedImage(19)},
             21274},
            {"auto high beams off (start value 2)", [] { offerAutoHighBeams(); },
             {GetCatalogueText(18203), "11/btn_icn_lights_headlights_auto_high_beams_normal.png",
              "11/btn_icn_lights_headlights_auto_high_beams_pressed.png",
              "11/btn_icn_lights_headlights_auto_high_beams_focused.png"},
             27607},
            {"auto high beams on",
             [] {
                 offerAutoHighBeams();
                 Set(vz::csm::LatchedAutoHighBeamSelection, 1);
             },
             {GetCatalogueText(18203), "11/btn_icn_lights_headlights_auto_high_beams_selected.png",
              "11/btn_icn_lights_headlights_auto_high_beams_pressed.png",
              "11/btn_icn_lights_headlights_auto_high_beams_focused.png"},
             27606},
        };
        for (const Case& c : cases) {
            SCOPED_TRACE(c.name);
            // Each case offers a single control from a clean start, so the whole event list must
            // equal one entry and row 0 is the control under test.
            reset();
            c.offer();
            show("6090");
            // An assertion rather than an expectation, because rowIcons(0) below needs the row to
            // exist.
            ASSERT_EQ(popup.rowEvents(), Events{c.event});
            const IconImageSet& icons = popup.rowIcons(0);
            EXPECT_EQ(icons.label, c.icons.label);
            EXPECT_EQ(icons.normal, c.icons.normal);
            EXPECT_EQ(icons.pressed, c.icons.pressed);
            EXPECT_EQ(icons.focused, c.icons.focused);
            hide("6090");
        }
    });
}

TEST_F(SmartControlsPopUp, ARebuildHidesEverySlotAndDrawsEachRowIntoItsOwn) {
    talvo::test::InFreshProcess([this] {
        UseFullListDisplay();
        offerVehicleOff();
        show("6090");
        offerDomeLight();  // a bound item changes: the list is built again
        Texts calls = drawn();
        // The last build: the 32 hiding calls, then seven per row.
        const std::string firstHide =
            "setGroupElementAlpha(grp_multiple_smart_controls_0, img_multiple_smart_controls_0, 0)";
        // The record holds the builds from showing and from the dome light. Searching from the end
        // for the first hiding call finds where the last build begins.
        const auto last = std::find(calls.rbegin(), calls.rend(), firstHide);
        ASSERT_NE(last, calls.rend());
        // The base of a reverse iterator points one past the element it refers to, hence the step
        // back. What remains starts with the hiding call itself.
        calls.erase(calls.begin(), last.base() - 1);
        // 16 slots with an image and a label each make 32 hiding calls, and two rows of seven
        // calls add 14, so 46 in all. Hiding comes first so that slots left over from a longer
        // list do not stay visible.
        ASSERT_EQ(calls.size(), 32u + 2 * 7);
        EXPECT_EQ(calls[31],
                  "setGroupElementAlpha(grp_multiple_smart_controls_15, lbl_multiple_smart_controls_txt_15, 0)");
        const std::string dome = GetCatalogueText(18204);
        // The second row begins at 32 + 7 = 39, after the hiding calls and the first row's seven.
        const Texts secondRow(calls.begin() + 39, calls.end());
        // Each call names slot 1, counted from 0. The normal image goes in as state 0 and the
        // pressed one as state 1, the slot's image and label are made visible again, and the
        // focused image goes to a separate widget outside the group.
        EXPECT_EQ(secondRow, (Texts{
                                 "setGroupImageURL(grp_multiple_smart_controls_1, img_multiple_smart_controls_1, "
                                 "11/btn_icn_lights_dome_lights_normal.png, 0)",
                                 "setGroupImageURL(grp_multiple_smart_controls_1, img_multiple_smart_controls_1, "
                                 "11/btn_icn_lights_dome_lights_pressed.png, 1)",
                                 "setGroupElementAlpha(grp_multiple_smart_controls_1, img_multiple_smart_controls_1, 100)",
                                 "setGroupLabelText(grp_multiple_smart_controls_1, lbl_multiple_smart_controls_txt_1, 0, " +
                                     dome + ")",
                                 "setGroupElementAlpha(grp_multiple_smart_controls_1, lbl_multiple_smart_controls_txt_1, "
                                 "100)",
                                 "setWidgetAlpha(img_multiple_smart_control_mfc_1, 100)",
                                 "setImageURL(img_multiple_smart_control_mfc_1, "
                                 "11/btn_icn_lights_dome_lights_focused.png, 1, 0)",
                             }));
        EXPECT_EQ(popup.rowEvents(), (Events{21281, 27630}));
    });
}

TEST_F(SmartControlsPopUp, ARowPressRunsTheRowsActionAndOtherNamesDoNot) {
    talvo::test::InFreshProcess([this] {
        UseFullListDisplay();
        offerVehicleOff();
        offerDomeLight();
        offerAutoHighBeams();
        show("6090");
        // Fixes the order the presses below rely on: 0 is vehicle off, 1 the dome light and 2 the
        // auto high beams.
        ASSERT_EQ(popup.rowEvents(), (Events{21281, 27630, 27607}));
        struct Case {
            const char* name;
            Texts sent;
            Texts events;
        };
        // Rows count from 0 here. The number is held in 16 unsigned bits, so -1 turns into 65535,
        // far past the three rows, and does nothing; 3 is the first row past the end. Text without
        // digits reads as 0 and therefore presses vehicle off.
        const Case cases[] = {
            {"SmartControlRow(1)", {"set 25 {4952=2}"}, {}},
            {"SmartControlRow(2)", {"5099=1"}, {}},
            {"SmartControlRow(0)", {}, {"21346"}},
            {"SmartControlRow(3)", {}, {}},
            {"SmartControlRow(-1)", {}, {}},  // 65535
            {"SmartControlRow(x)", {}, {"21346"}},  // no digits: row 0
            {"SmartControlRow( 1)", {"set 25 {4952=2}"}, {}},
            {"SmartControlsClose", {}, {}},
        };
        for (const Case& c : cases) {
            SCOPED_TRACE(c.name);
            popup.onEvent("", c.name);
            tick(1);
            EXPECT_EQ(take(), c.sent);
            EXPECT_EQ(modelEvents(), c.events);
            // Lets follow-up messages go out and drops them, so that the next case sees its own.
            tick(20);
            take();
        }
    });
}

TEST_F(SmartControlsPopUp, ActionsReadTheirGatesWhenPressed) {
    talvo::test::InFreshProcess([this] {
        UseFullListDisplay();
        struct Case {
            const char* name;
            void (*offer)();
            void (*state)();
            Texts sent;
            Texts events;
        };
        // The offer is made before showing and decides the row; the state is set afterwards and
        // decides what the press does. A motion sensor switched on before the vehicle moves still
        // has its row, yet pressing it sends nothing.
        const Case cases[] = {
            {"dome light reported 2: request 1", [] { offerDomeLight(); }, [] { Set(VCDLS_DomeLgtCurrSeltnVal, 2); },
             {"set 25 {4952=1}"}, {}},
            {"dome light reported 0: request 2", [] { offerDomeLight(); }, [] { Set(VCDLS_DomeLgtCurrSeltnVal, 0); },
             {"set 25 {4952=2}"}, {}},
            {"auto high beams under user control: the snack bar", [] { offerAutoHighBeams(); },
             [] { Set(VCAHBS_UsrCtlAllwd, 1); }, {}, {"27706"}},
            {"motion sensor off while moving: nothing",
             [] {
                 offerMotionSensor();
                 Set(vz::csm::LatchedAuxAlarmSensorSelection, 1);
             },
             [] { Set(VMMP_VehMtnMvmtStatAuth, 1); }, {}, {}},
            {"motion sensor on", [] { offerMotionSensor(); }, [] {}, {"set 7 {5101=2}"}, {}},
            {"vehicle off not allowed any more: nothing", [] { offerVehicleOff(); },
             [] {
                 // Both of these withdraw vehicle off although the signal that offers it stays
                 // set, so the press finds it disallowed.
                 Set(SUM_PPMShwVehOffSwMnReqd_LcFA, 1);
                 Set(SUM_PPMShwVehOffSwRedntReqd_LcFA, 1);
             },
             {}, {}},
        };
        for (const Case& c : cases) {
            SCOPED_TRACE(c.name);
            reset();
            c.offer();
            show("6090");
            c.state();
            // Showing the pop-up and changing the state can raise events and messages of their
            // own, which would otherwise be taken for results of the press.
            modelEvents();
            take();
            press(0);
            tick(1);
            EXPECT_EQ(take(), c.sent);
            EXPECT_EQ(modelEvents(), c.events);
            hide("6090");
            // reset() does not cover these two, and left set they would keep vehicle off
            // disallowed.
            Set(SUM_PPMShwVehOffSwMnReqd_LcFA, 0);
            Set(SUM_PPMShwVehOffSwRedntReqd_LcFA, 0);
            tick(20);
            take();
        }
    });
}

TEST_F(SmartControlsPopUp, RotaryKeysMoveTheFocusOverTheRowsAndCloseThePopUp) {
    talvo::test::InFreshProcess([this] {
        UseFullListDisplay();
        offerVehicleOff();
        offerDomeLight();
        offerAutoHighBeams();
        // Set before showing, so the pop-up opens with row 1 focused. Opened without it, the focus
        // index is 0.
        DIALOG_MFC_KEYPRESS.set(true);
        show("6090");
        EXPECT_EQ(popup.focusIndex(), 1u) << "opened under rotary focus: row 1";
        // Opening with a focused row does not yet count as rotary use by the pop-up itself. This
        // is why the first Up below goes to row 1 instead of leaving the list.
        EXPECT_FALSE(popup.mfcActive());
        drawn();
        modelEvents();
        struct Step {
            int key;
            Texts focus;
            std::uint32_t index;
        };
        // The focus index counts rows from 1, with 0 for none, unlike the row presses, which count
        // from 0. Turning stops at both ends and does not wrap. In setFocus the middle number is 1
        // for a row of the list and 2 when the focus leaves it, so Up on row 1 gives (6090, 2, 1)
        // and index 0.
        const Step steps[] = {
            {21225, {}, 1},                          // CCW on row 1: nothing
            {21224, {"setFocus(6090, 1, 2)"}, 2},    // CW
            {21224, {"setFocus(6090, 1, 3)"}, 3},    // CW
            {21224, {}, 3},                          // CW on the last row: nothing
            {21225, {"setFocus(6090, 1, 2)"}, 2},    // CCW
            {21219, {}, 2},                          // Down with a row focused: nothing
            {21218, {"setFocus(6090, 1, 1)"}, 1},    // Up before the pop-up took the focus: row 1
            {21218, {"setFocus(6090, 2, 1)"}, 0},    // Up again: out of the list
            {21219, {"setFocus(6090, 1, 1)"}, 1},    // Down: back to row 1
            {21220, {}, 1},                          // Right: nothing
        };
        for (const Step& step : steps) {
            SCOPED_TRACE(step.key);
            key(step.key);
            Texts focus;
            // Keys may cause other drawing too; just the focus calls are compared.
            for (const std::string& call : drawn())
                if (call.rfind("setFocus", 0) == 0) focus.push_back(call);
            EXPECT_EQ(focus, step.focus);
            EXPECT_EQ(popup.focusIndex(), step.index);
        }
        // Three different keys close the pop-up, and each does so by raising the same 21283.
        for (int close : {21221, 21222, 21439}) {
            SCOPED_TRACE(close);
            key(close);
            EXPECT_EQ(modelEvents(), Texts{"21283"});
        }
        // Enter and names that are no number reach the model as names, which
        // takes no action; nothing is thrown.
        for (const char* name : {"21223", "SmartControlsClose", "99999999999", ""}) {
            SCOPED_TRACE(name);
            popup.onEvent("", name);
            EXPECT_EQ(modelEvents(), Texts{});
            EXPECT_EQ(take(), Texts{});
        }
    });
}

TEST_F(SmartControlsPopUp, ShowExpandsTheArrowAndHideCollapsesItByTheCameraView) {
    talvo::test::InFreshProcess([this] {
        UseFullListDisplay();
        offerVehicleOff();
        // The camera system's view, and whether the park-assist camera view
        // (which holds the pop-up back) is up.
        for (const auto& [view, apaCamera] : {std::pair{5, false}, std::pair{0, false}, std::pair{5, true}}) {
            SCOPED_TRACE(std::to_string(view) + (apaCamera ? " park-assist camera view" : ""));
            Set(RES_CAMERA_SUPPORT_VIEW, view);
            // The park-assist view is kept off while the pop-up opens and set just before hiding,
            // so the case tests the collapse alone.
            ApaIsInCamera.set(false);
            show("6090");
            // Showing puts the arrow at 2 even with a camera view up; the view matters on hiding.
            EXPECT_EQ(static_cast<int>(ExpandArrowState.value()), 2);
            EXPECT_TRUE(popup.hasPriorityListHandler());
            // Uses the rotary control once, so that the checks of the focus index and mfcActive()
            // after hiding follow real use.
            key(21224);
            ApaIsInCamera.set(apaCamera);
            hide("6090");
            // The arrow returns to 1, ready to open again, only with view 5 and no park-assist
            // view. Of the three pairs that is the first; the other two leave it at 0.
            EXPECT_EQ(static_cast<int>(ExpandArrowState.value()), view == 5 && !apaCamera ? 1 : 0);
            EXPECT_FALSE(popup.hasPriorityListHandler());
            EXPECT_EQ(popup.focusIndex(), 0u);
            EXPECT_FALSE(popup.mfcActive());
        }
        // Hidden, a bound item no longer rebuilds the rows.
        drawn();
        offerDomeLight();
        // The dome light would add a row if the pop-up were still bound, so an empty record shows
        // that hiding released the items.
        EXPECT_EQ(drawn(), Texts{});
    });
}

TEST_F(SmartControlsPopUp, EverySetOfTheDialogRotaryFlagFocusesTheFirstRow) {
    talvo::test::InFreshProcess([this] {
        UseFullListDisplay();
        offerVehicleOff();
        show("6090");
        // Opened without the dialog flag, no row has the focus until the flag is set.
        EXPECT_EQ(popup.focusIndex(), 0u);
        DIALOG_MFC_KEYPRESS.set(true);
        EXPECT_EQ(popup.focusIndex(), 1u);
        key(21224);  // CW with one row: stays
        EXPECT_EQ(popup.focusIndex(), 1u);
        drawn();
        DIALOG_MFC_KEYPRESS.set(true);  // set again, unchanged
        // The flag acts as a signal: setting it notifies even when the value does not change, and
        // the focus is sent to the renderer again.
        EXPECT_EQ(drawn(), Texts{"setFocus(6090, 1, 1)"});
        // With rotary control disabled the same set of the flag moves no focus and draws nothing.
        MFC_ENABLED.set(false);
        DIALOG_MFC_KEYPRESS.set(true);
        EXPECT_EQ(drawn(), Texts{});
    });
}

TEST(SmartControlsPopUpRows, OnOtherDisplaysTheFirstTwoEntriesGetNoRow) {
    talvo::test::InFreshProcess([] {
        const QString folder = talvo::test::UseFreshCalibrationFolder();
        talvo::test::WriteCalibrationFile(folder + "/a.override", "DISPLAY_CONFIGURATION_MAPPING:19\n");
        plix::calibrations::CalibrationTable::instance().clearCache();
        ASSERT_FALSE(vz::csm::IsPopupFullListDisplay());
        talvo::test::FakeRhmi fake;
        // Has to come before the pop-up is made and shown, so that its drawing calls reach the
        // fake.
        SetRhmiApi(&fake, false);
        Set(PPMShwVehOffSwMnReqd, 1);
        Set(CrtsyLgtSmrtIconReqd, 1);
        Set(AutoHiBmSmrtIconReqd, 1);
        // No reset() runs here, so the off value is set by hand; it is what makes the row's event
        // 27607 and not 27606.
        Set(vz::csm::LatchedAutoHighBeamSelection, 2);
        ics_persistent_smart_controls_pop_up popup;
        plix::BindableScreenLogic::onScreenShown("6090");
        // Three controls are offered in the order vehicle off, dome light, auto high beams. The
        // first two are skipped on this display, which leaves the third alone in the pop-up.
        EXPECT_EQ(popup.rowEvents(), Events{27607});
        Set(AutoHiBmSmrtIconReqd, 0);
        EXPECT_EQ(popup.rowEvents(), Events{}) << "two entries: no row";
        // Hidden while the fake is still in place; taking it away first would leave a shown pop-up
        // without its renderer.
        plix::BindableScreenLogic::onScreenHidden("6090");
        SetRhmiApi(nullptr, false);
    });
}

}  // namespace
