/*
 * Shows the camera system's reported settings and sends requests to change them; a press doesn't
 * alter a row, which changes once the new state comes back through a binding to refreshList. Each
 * rebuild notes the rows' indexes, kinds and usability, and selectRow, Enter and the knob find
 * their way by these notes, so they have to be filled together. Touch and Enter meet in
 * onListRowElementEvent and go on to selectRow. The page holds the faceplate's Back from show to
 * hide and passes it to the camera menu, which does the leaving.
 */
#include "screens/cameras/surround_view/camera_settings.h"

#include "app/log.h"
#include "app/store/shared_bindables.h"
#include "hmi/controller/hmi_data.h"
#include "hmi/controller/vehicle_display_handler.h"
#include "hmi/controller/zerm.h"
#include "plix/binding/pools/pools_group1.h"
#include "plix/screen/rhmi_api.h"
#include "screens/cameras/base/camera_events.h"
#include "screens/cameras/base/camera_items.h"
#include "screens/cameras/base/camera_screen_steps.h"
#include "screens/cameras/surround_view/camera_menu.h"
#include "services/hmi_services.h"
#include "services/mfc_focus_state.h"
#include "statechart/runtime/system_model.h"
#include "text/text_front_end.h"
#include "vehicle/link/camera_requests.h"

namespace vz::csm {

namespace {

const char* const kCameraSettingsScreenId = "8013";
const char* const kMenuScreenId = "8018";
constexpr int kCameraSettingsPage = 8013;
const std::string kHeaderKind = "guideline";
// Doubles as the event name that makes a row act: Enter passes the row's kind as its event, so a
// header row, with the other kind, does nothing.
const std::string kSelectKind = "toggleBtnSelect";

constexpr std::uint8_t kCameraScreenOwner = 2;

// Label styles of the rows.
constexpr int kPrimary = 2;
constexpr int kSecondary = 4;
constexpr int kSecondaryDisabled = 5;
constexpr int kPrimaryDisabled = 59;

// Catalogue texts of the rows.
constexpr unsigned kTextTopDown = 9001;
constexpr unsigned kTextGuidelines = 9000;
constexpr unsigned kTextVehicle = 8995;
constexpr unsigned kTextTrailering = 8996;
constexpr unsigned kTextOff = 8999;
// The switch's own word on its tab: whether the top-down view is on.
constexpr unsigned kTextSwitchOn = 17269;
constexpr unsigned kTextSwitchOff = 17268;
constexpr int kSwitchWordStyle = 54;  // the row's "value" label

// Row images: toggle tab and radio button, each with its rotary-focus and
// disabled variants; the header's tab background.
constexpr int kTabSelected = 846;
constexpr int kTabSelectedFocused = 918;
constexpr int kTabDeselected = 847;
constexpr int kTabDeselectedFocused = 908;
constexpr int kTabDeselectedDisabled = 909;
constexpr int kTabSelectedDisabled = 910;
constexpr int kRadioSelected = 849;
constexpr int kRadioSelectedFocused = 919;
constexpr int kRadioDeselected = 848;
constexpr int kRadioDeselectedFocused = 911;
constexpr int kRadioSelectedDisabled = 912;
constexpr int kRadioDeselectedDisabled = 913;
constexpr int kHeaderBackground = 850;

const plix::Logger kFocusLog("ics_camera_settings::updateMfcFocus ::MFC_KEYPRESS = ");
const plix::Logger kCameraSettingsLog("ics_camera_settings");

// MFC_KEYPRESS switches the images of all usable rows at once, not just of the row under the
// frame.
int SelectedRadio() { return MFC_KEYPRESS.value() ? kRadioSelectedFocused : kRadioSelected; }
int DeselectedRadio() { return MFC_KEYPRESS.value() ? kRadioDeselectedFocused : kRadioDeselected; }

// No usable guideline kind is on.
bool OffSelected() {
    const bool vehicle = VGVS_DynActv.value();
    const bool trailer = VGVS_TrlrActv.value();
    const bool vehicleAvailable = VCBA_DynGdlnsActv.value();
    const bool trailerAvailable = VCBA_TrlrGdlnsActv.value();
    // A kind that is on but unavailable counts as off, so Off is lit beside it. Vehicle on and
    // available with trailer off makes each term false, and Off stays unlit.
    return (!vehicle && !trailer) || (vehicle && !vehicleAvailable) || (trailer && !trailerAvailable) ||
           (!vehicleAvailable && !trailerAvailable);
}

void SetStateSelector(const char* widget, int value) {
    plix::RhmiApi* rhmi = GetRhmiApi();
    rhmi->inspectResult(rhmi->setStateSelector(widget, value), "setStateSelector", "failed");
}

}  // namespace

ics_camera_settings::ics_camera_settings()
    : plix::ScreenBase(kCameraSettingsScreenId), mKnob(kCameraSettingsScreenId, mList, mRowUsable) {}

ics_camera_settings::~ics_camera_settings() = default;

void ics_camera_settings::onScreenShow() {
    if (VehicleDisplayHandler::instance().getDisplayType() == 5) {
        SetStateSelector("img_tabs_camera_front", 4);
        SetStateSelector("img_tabs_camera_rear", 4);
        SetStateSelector("img_tabs_settings", 5);
    }
    const auto refresh = [this] { refreshList(); };
    // One bind for each item refreshList reads; an item added there without a bind here would
    // leave the list stale.
    bind(refresh, 0, VwgCtlBtnPrsncDynGdlns);
    bind(refresh, 0, VCBA_DynGdlnsActv);
    bind(refresh, 0, VGVS_DynActv);
    bind(refresh, 0, VwgCtlBtnPrsncTrlrGdlns);
    bind(refresh, 0, VGVS_TrlrActv);
    bind(refresh, 0, VCBA_TrlrGdlnsActv);
    bind(refresh, 0, VwgCtlBtnPrsncTopDnSrrndVw);
    bind(refresh, 0, VwgVwprtStsTopDnVwActv);
    bind(refresh, 0, VwgCtlBtnAvlTopDnVwActv);
    bind(refresh, 0, MFC_KEYPRESS);
    // The rows' names in the display language.
    bind(refresh, 0, DisplayLang);
    refreshList();
    // Follows refreshList because it runs at once and may put the knob on this page, whose rows
    // have to exist by then.
    bind([this] { updateMfcFocus(); }, kChangeCallNow, MFC_KEYPRESS);
    // The faceplate's Back goes back to the camera view the menu opened the
    // settings from, one level, as it leaves the view itself.
    KeepPageWithBack(kCameraSettingsPage, kEventFaceplateBack);
}

void ics_camera_settings::onScreenHide() {
    // Pairs with KeepPageWithBack; without it Back would stay tied to a page no longer shown.
    ReleasePageWithBack(kCameraSettingsPage);
    Focus().setSecondFlag(0);
    unbindAll();
    // The item is shared with the camera menu, so a row of this list must not be left in it as a
    // starting point there.
    MfcListFocusRow.set(0);
}

void ics_camera_settings::refreshList() {
    // The old list goes first, so that the new one takes the list's id.
    mList.reset();
    // Rows can vanish between builds, and an old index would then point at another setting.
    mOffRowIndex = mVehicleRowIndex = mTrailerRowIndex = mTopDownRowIndex = kNoRow;
    mRowCount = 0;
    mList.reset(new VPMList(kCameraSettingsScreenId, kListName));
    VPMList::VPMData data(mList.get());
    // Each row below adds one element to both vectors, in row order, so that row numbers index
    // them directly.
    mRowKinds.clear();
    mRowUsable.clear();

    if (VwgCtlBtnPrsncTopDnSrrndVw.value()) {
        const bool active = VwgVwprtStsTopDnVwActv.value();
        if (VwgCtlBtnAvlTopDnVwActv.value()) {
            const bool focus = MFC_KEYPRESS.value();
            const int image = active ? (focus ? kTabSelectedFocused : kTabSelected)
                                     : (focus ? kTabDeselectedFocused : kTabDeselected);
            data.addStyledRow(GetCatalogueText(kTextTopDown), kPrimary, "4", image, false)
                .setLabelElement(GetCatalogueText(active ? kTextSwitchOn : kTextSwitchOff), kSwitchWordStyle);
        } else {
            // An unavailable switch still shows whether the view is on, in the disabled images,
            // and keeps its row.
            data.addStyledRow(GetCatalogueText(kTextTopDown), kPrimaryDisabled, "21204",
                              active ? kTabSelectedDisabled : kTabDeselectedDisabled, true)
                .setLabelElement(GetCatalogueText(active ? kTextSwitchOn : kTextSwitchOff), kSwitchWordStyle);
        }
        mRowKinds.push_back(kSelectKind);
        mRowUsable.push_back(VwgCtlBtnAvlTopDnVwActv.value());
        mTopDownRowIndex = mRowCount++;
    }

    const bool vehiclePresent = VwgCtlBtnPrsncDynGdlns.value();
    const bool trailerPresent = VwgCtlBtnPrsncTrlrGdlns.value();
    // The header and Off come only with at least one guideline kind. With everything present the
    // rows are top-down 0, header 1, vehicle 2, trailer 3, Off 4; with trailer guidelines alone,
    // header 0, trailer 1, Off 2.
    if (vehiclePresent || trailerPresent) {
        data.addIconRow(GetCatalogueText(kTextGuidelines), "19", kHeaderBackground, false, false);
        ++mRowCount;
        mRowKinds.push_back(kHeaderKind);
        mRowUsable.push_back(false);
        if (vehiclePresent) {
            const bool on = VGVS_DynActv.value();
            if (VCBA_DynGdlnsActv.value())
                data.addStyledRow(GetCatalogueText(kTextVehicle), kSecondary, "23",
                                  on ? SelectedRadio() : DeselectedRadio(), false);
            else
                data.addStyledRow(GetCatalogueText(kTextVehicle), kSecondaryDisabled, "23",
                                  on ? kRadioSelectedDisabled : kRadioDeselectedDisabled, true);
            mVehicleRowIndex = mRowCount++;
            mRowKinds.push_back(kSelectKind);
            mRowUsable.push_back(VCBA_DynGdlnsActv.value());
        }
        if (trailerPresent) {
            const bool on = VGVS_TrlrActv.value();
            if (VCBA_TrlrGdlnsActv.value())
                data.addStyledRow(GetCatalogueText(kTextTrailering), kSecondary, "28",
                                  on ? SelectedRadio() : DeselectedRadio(), false);
            else
                data.addStyledRow(GetCatalogueText(kTextTrailering), kSecondaryDisabled, "28",
                                  on ? kRadioSelectedDisabled : kRadioDeselectedDisabled, true);
            mTrailerRowIndex = mRowCount++;
            mRowKinds.push_back(kSelectKind);
            mRowUsable.push_back(VCBA_TrlrGdlnsActv.value());
        }
        data.addStyledRow(GetCatalogueText(kTextOff), kSecondary, "24",
                          OffSelected() ? SelectedRadio() : DeselectedRadio(), false);
        mOffRowIndex = mRowCount++;
        mRowKinds.push_back(kSelectKind);
        // Off has no availability of its own, so it counts as usable whenever the group is shown.
        mRowUsable.push_back(true);
    }
    // The rows reach the renderer when `data` goes.
}

void ics_camera_settings::onListRowElementEvent(const std::string& listName, int row,
                                                const std::string& /*elementId*/, const std::string& eventName) {
    // A touch takes the rotary highlight away.
    if (!listName.empty() && MFC_ENABLED.value() && MFC_KEYPRESS.value()) MFC_KEYPRESS.set(false);
    // Matches part of the name, so extra text around the kind doesn't matter. Enter comes here
    // with an empty list name, which spares MFC_KEYPRESS from the reset above and keeps the knob
    // in use.
    if (eventName.find(kSelectKind) != std::string::npos) selectRow(row);
}

void ics_camera_settings::selectRow(int row) {
    // Has to come first: absent rows hold kNoRow as their index, so this value would match one of
    // them.
    if (row == kNoRow) return;
    if (row == mTopDownRowIndex) {
        if (VwgCtlBtnAvlTopDnVwActv.value()) VpmRequest::sendTopDownViewSelection(2);
    } else if (row == mOffRowIndex) {
        guidelinesOff();
    } else if (row == mVehicleRowIndex) {
        // The press helper also serves guidelinesOff to switch the kind off, so a row already on
        // is left alone; a second press would undo it.
        if (VCBA_DynGdlnsActv.value() && !VGVS_DynActv.value()) PressDynamicGuidelines();
    } else if (row == mTrailerRowIndex) {
        if (VCBA_TrlrGdlnsActv.value() && !VGVS_TrlrActv.value()) PressTrailerGuidelines();
    }
}

void ics_camera_settings::guidelinesOff() {
    // Off has no request of its own: it presses the kind that is on, and with neither on it does
    // nothing.
    if (VGVS_DynActv.value())
        PressDynamicGuidelines();
    else if (VGVS_TrlrActv.value())
        PressTrailerGuidelines();
}

void ics_camera_settings::onEvent(const std::string& /*widget*/, int eventId) {
    // Handled before the restore check, which could otherwise use it up. The menu's onEvent
    // answers with leaveSettings, so nothing is sent to the statechart from here.
    if (eventId == kEventFaceplateBack) {
        // The faceplate's Back: to the view the menu opened the settings from.
        plix::ScreenBase::dispatchUserInput(kMenuScreenId, "", std::to_string(kEventFaceplateBack));
        return;
    }
    // An event that meets a pending restore with the knob in use is spent on it, and its key has
    // no further effect.
    if (mFocusRestorePending != 0 && MFC_KEYPRESS.value()) {
        mFocusRestorePending = 0;
        return;
    }
    const std::string page = Data_SAVE_CAMERA_SMART_CONTROLS_PAGE_ID.value();
    switch (eventId) {
    case kEventClose:
        SendVpeEvent(0, 1);
        break;
    case MfcKey::kUp:
    case MfcKey::kLeft:
        Data_SAVE_CAMERA_SCREEN_ID.set(kMenuScreenId);
        Focus().setSecondFlag(0);
        SetCameraFocus(kMenuScreenId, 1, 1);
        // On the menu's first button, where Enter acts.
        FocusCameraMenuRow(0);
        break;
    case MfcKey::kDown:
        // In reverse gear or beyond the list is skipped and Down leads to the smart controls
        // alone, if their page id is set.
        if (!IsGearReverseOrBeyond()) {
            Data_SAVE_CAMERA_SCREEN_ID.set(kCameraSettingsScreenId);
            // Into the list, on the row the knob rested on or its first
            // that can be chosen.
            mKnob.intoList();
        } else if (!page.empty()) {
            Focus().setSecondFlag(0);
            HandFocusToSmartControls();
        }
        break;
    case MfcKey::kRight:
        if (Focus().secondFlag() != 0 && !page.empty()) {
            HandFocusToSmartControls();
        } else {
            Data_SAVE_CAMERA_SCREEN_ID.set(kCameraSettingsScreenId);
            mKnob.focus(CameraKnobStops::kExit);
        }
        break;
    case MfcKey::kEnter: {
        // Enter on the "Exit" button is the button's own (its tap); on a
        // bar's button the button's tap.
        if (CameraKnobStops::current() == CameraKnobStops::kExit || mKnob.enterBar()) break;
        // The renderer's row minus 1: -1 or a row of an older list is possible.
        const int row = MfcListFocusRow.value();
        if (row < 0 || row >= static_cast<int>(mRowKinds.size())) {
            kCameraSettingsLog.log("Enter on a row outside the list, ignored: ", row);
            break;
        }
        // A copy, because the press may lead to a rebuild that clears mRowKinds while the name is
        // still in use.
        const std::string kind = mRowKinds[static_cast<std::size_t>(row)];
        onListRowElementEvent("", row, "", kind);
        break;
    }
    case MfcKey::kClockwise:
        mKnob.turn(1);
        break;
    case MfcKey::kCounterClockwise:
        mKnob.turn(-1);
        break;
    default:
        // Only events with no case above reach the statechart.
        GetSystemModel().sendEvent(eventId);
        break;
    }
}

void ics_camera_settings::updateMfcFocus() {
    // Cleared even when the checks below return, so a stale restore can't eat a later key.
    mFocusRestorePending = 0;
    if (!MFC_ENABLED.value() || Focus().focusOwner != kCameraScreenOwner) return;
    const bool keyPress = MFC_KEYPRESS.value();
    kFocusLog.log(static_cast<int>(keyPress));
    Data_SAVE_CAMERA_SCREEN_ID.set(kCameraSettingsScreenId);
    if (keyPress) {
        // One frame, on "Exit": the camera menu's, whose button may have
        // opened this page, goes.
        mKnob.focus(CameraKnobStops::kExit);
    } else {
        mFocusRestorePending = 1;
        SetCameraFocus(kCameraSettingsScreenId, 0, 0);
    }
}

}  // namespace vz::csm
