/*
 * Runs the camera views that have a list of view buttons, driven by a traits table of rows,
 * signals and differences. refresh turns the table and the current signals into drawn rows and
 * fills mRowCodes and mRowUsable alongside; the knob helper is built on the list and mRowUsable.
 * selectRow goes the other way, from a row code back to the table and out as a viewport request.
 * onEvent routes the knob keys between the menu above, the list, the smart controls and, where the
 * traits say so, the settings. The front view adds nothing but its table.
 */
#include "screens/cameras/surround_view/vpm_front_camera.h"

#include <algorithm>

#include "app/log.h"
#include "app/store/shared_bindables.h"
#include "hmi/controller/hmi_data.h"
#include "plix/binding/pools/pools_group1.h"
#include "plix/screen/rhmi_api.h"
#include "screens/cameras/base/camera_events.h"
#include "screens/cameras/base/camera_items.h"
#include "screens/cameras/base/camera_screen_steps.h"
#include "screens/cameras/surround_view/camera_menu.h"
#include "services/mfc_focus_state.h"
#include "statechart/runtime/system_model.h"
#include "text/text_front_end.h"
#include "vehicle/link/camera_requests.h"

namespace vz::csm {

namespace {

// Row pictures: the background (selected, normal, disabled; the "focused"
// variants while the rotary highlight shows) and the transparent button.
constexpr int kSelected = 841;
constexpr int kSelectedHighlight = 917;
constexpr int kNormal = 840;
constexpr int kNormalHighlight = 907;
constexpr int kDisabled = 842;
constexpr int kFrontCameraTransparentButton = 843;

const VpmViewTraits& FrontTraits() {
    // Static because the base class keeps a reference to the traits, so they must outlive the
    // screen. A row reads code, text, present, available, viewport: code 19 has text 9021 and asks
    // for viewport 3. The code and the viewport are not interchangeable.
    static const VpmViewTraits traits{
        {"8010", ics_vpm_front_camera::kListName, "ics_vpm_front_camera",
         "ics_vpm_front_camera::updateMfcFocus ::MFC_KEYPRESS = ", true},
        {
            {25, 9020, &VwgCtlBtnPrsncFrtPrspctv, &VCBA_FrtPrspctvActv, 1},
            {19, 9021, &VwgCtlBtnPrsncFrtOvrhd, &VCBA_FrtOvrhdActv, 3},
            {21, 9022, &VwgCtlBtnPrsncSdFwd, &VCBA_SdFrwdActv, 4},
        },
        {&VCBA_FrtPrspctvActv, &VCBA_FrtOvrhdActv, &VCBA_SdFrwdActv, &VwgCtlBtnPrsncFrtPrspctv,
         &VwgCtlBtnPrsncFrtOvrhd, &VwgCtlBtnPrsncSdFwd},
        false,
        false,
        false,
        nullptr,
    };
    return traits;
}

}  // namespace

// mRowUsable is declared before mKnob, so it is already constructed when mKnob is built from it;
// keep that order of the members.
VpmCameraViewFamily::VpmCameraViewFamily(const VpmViewTraits& traits)
    : CameraListScreen(traits.list), mViewTraits(traits), mKnob(traits.list.screenId, mList, mRowUsable) {}

VpmCameraViewFamily::~VpmCameraViewFamily() = default;

void VpmCameraViewFamily::onScreenShow() {
    createList();
    if (mViewTraits.showsRearLabel) {
        plix::detail::BindAndRecord(
            unbindTable,
            [] {
                const int viewport = Viewport();
                RearViewportLabelVisible.set(viewport == 5 || viewport == 7 || viewport == 8 || viewport == 12 ||
                                             viewport == 25 || viewport == 26);
            },
            kEverySetCallNow, VwgVwprtSts, "BindableScreenLogic", "append failed");
    }
    const auto refreshList = [this] { refresh(); };
    // The signals that redraw the list come from refreshItems, not from the rows. A new row's
    // present and available items must be added there too, or their changes alone will not redraw
    // it.
    for (plix::Bindable<bool>* item : mViewTraits.refreshItems) bind(refreshList, kChangeOnly, *item);
    bind(refreshList, kChangeOnly, VwgVwprtSts);
    bind(refreshList, kChangeOnly, MFC_KEYPRESS);
    // The views' names in the display language.
    bind(refreshList, kChangeOnly, DisplayLang);
    // The rows must be in place before the next bind, which sets the focus among them.
    refresh();
    bind([this] { updateMfcFocus(); }, kChangeCallNow, MFC_KEYPRESS);
}

void VpmCameraViewFamily::onScreenHide() { hideList(); }

// Rows that are not present take no index. With the overhead view absent, the front list holds
// codes 25 and 21, and row 1 is the code 21.
void VpmCameraViewFamily::refresh() {
    if (!mList) return;
    VPMList::VPMData data(mList.get());
    mRowCodes.clear();
    mRowUsable.clear();
    if (mViewTraits.hidesZoomButtons) TrailerZoomButtonsVisible.set(false);
    const bool highlight = MFC_KEYPRESS.value();
    const int viewport = Viewport();
    for (const VpmViewRow& row : mViewTraits.rows) {
        if (!row.present->value()) continue;
        const bool available = row.available->value();
        const bool shown = viewport == row.viewport;
        int background = kDisabled;
        // With the highlight on and viewport 3 showing, an available row 19 gets 917 and the other
        // available rows 907. A row that is not available keeps 842, even when its viewport is the
        // one showing.
        if (available && shown) background = highlight ? kSelectedHighlight : kSelected;
        if (available && !shown) background = highlight ? kNormalHighlight : kNormal;
        data.addRow(GetCatalogueText(row.textId), std::to_string(row.code), background, kFrontCameraTransparentButton,
                    !available, shown ? 1 : 0);
        mRowCodes.push_back(row.code);
        mRowUsable.push_back(available);
    }
}

// Looks the code up in the whole table, not by index, and reads availability again at the press,
// so a row that has since become unavailable sends nothing.
void VpmCameraViewFamily::selectRow(std::uint16_t code) {
    for (const VpmViewRow& row : mViewTraits.rows) {
        if (row.code != code) continue;
        if (row.available->value()) VpmRequest::sendViewportSelection(row.viewport);
        return;
    }
}

void VpmCameraViewFamily::onEvent(const std::string& /*widget*/, int eventId) {
    // An event that consumeRestore takes ends here, the close event included.
    if (consumeRestore()) return;
    switch (eventId) {
    case kEventClose:
        SendVpeEvent(0, 1);
        break;
    case MfcKey::kUp:
    case MfcKey::kLeft:
        // Leaving upward clears the lower-row flag first, so the knob no longer counts as resting
        // in the list.
        CameraFocus().setSecondFlag(0);
        Data_SAVE_CAMERA_SCREEN_ID.set(kMenuScreen);
        SetCameraFocus(kMenuScreen, 1, 1);
        // On the menu's first button, where Enter acts.
        FocusCameraMenuRow(0);
        break;
    case MfcKey::kDown:
        // Down enters the list while the gear is below reverse. From reverse on it skips the list
        // and goes to the smart controls, or does nothing when no page is saved.
        if (!IsGearReverseOrBeyond()) {
            Data_SAVE_CAMERA_SCREEN_ID.set(screenId);
            // Into the list, on the row the knob rested on or its first
            // that can be chosen.
            mKnob.intoList();
        } else if (!Data_SAVE_CAMERA_SMART_CONTROLS_PAGE_ID.value().empty()) {
            CameraFocus().setSecondFlag(0);
            HandFocusToSmartControls();
        }
        break;
    case MfcKey::kRight: {
        const std::string page = Data_SAVE_CAMERA_SMART_CONTROLS_PAGE_ID.value();
        if (mViewTraits.rightLogTag != nullptr) plix::Logger(mViewTraits.rightLogTag).log(page);
        // Right reaches the smart controls from the list, where the second flag is set, and with a
        // saved page. Otherwise it goes to the settings if the traits allow; the front view does
        // not, so the key has no effect there.
        if (CameraFocus().secondFlag() != 0 && !page.empty()) {
            HandFocusToSmartControls();
        } else if (mViewTraits.rightGoesToSettings) {
            Data_SAVE_CAMERA_SCREEN_ID.set(kSettingsScreen);
            SetCameraFocus(kSettingsScreen, 1, 1);
        }
        break;
    }
    case MfcKey::kEnter:
        // Enter on the "Exit" button is the button's own (its tap); on a
        // bar's button the button's tap.
        if (mKnob.enterBar()) break;
        // enterBar has to be asked first, since an Enter it takes must not also select a row of
        // this list.
        if (knobStop() != kExitStop) enterFocusedRow();
        break;
    case MfcKey::kClockwise:
        mKnob.turn(1);
        break;
    case MfcKey::kCounterClockwise:
        mKnob.turn(-1);
        break;
    default:
        // Events not handled above are passed on to the system model instead of being dropped.
        GetSystemModel().sendEvent(eventId);
        break;
    }
}

ics_vpm_front_camera::ics_vpm_front_camera() : VpmCameraViewFamily(FrontTraits()) {}

}  // namespace vz::csm
