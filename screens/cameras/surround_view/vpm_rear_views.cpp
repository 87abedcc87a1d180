/*
 * Serves three camera screens in two ways: the rear and trailer views are only tables of settings
 * handed to their shared base class, while the hitch view carries its own code. That screen ties
 * updateMfcFocus to MFC_KEYPRESS; the method moves the menu focus and notes in
 * mFocusRestorePending that the focus was taken away. onEvent reads that note before it looks at
 * the event id, so the two methods must be changed together.
 */
#include "screens/cameras/surround_view/vpm_rear_views.h"

#include "app/log.h"
#include "hmi/controller/hmi_data.h"
#include "plix/binding/pools/pools_group1.h"
#include "screens/cameras/base/camera_events.h"
#include "screens/cameras/base/camera_screen_steps.h"
#include "statechart/runtime/system_model.h"
#include "vehicle/link/camera_requests.h"

namespace vz::csm {

namespace {

constexpr int kEventBowlView = 46;
constexpr int kBowlViewport = 9;

// The table is a function-local static, built at the first call and kept until exit, so the
// reference passed to the base constructor stays valid for the life of the screen.
const VpmViewTraits& RearTraits() {
    static const VpmViewTraits traits{
        {"8015", ics_vpm_rear_camera::kListName, "ics_vpm_rear_camera",
         "ics_vpm_rear_camera::updateMfcFocus ::MFC_KEYPRESS = ", true},
        {
            {25, 9020, &VwgCtlBtnPrsncRrPrspctv, &VCBA_RrPrspctvActv, 5},
            {19, 9021, &VwgCtlBtnPrsncRrOvrhd, &VCBA_RrOvrhdActv, 7},
            {21, 9022, &VwgCtlBtnPrsncSdRwd, &VCBA_SdRrwdActv, 8},
            {47, 9019, &VwgCtlBtnPrsncRrHtch, &VCBA_RrHtchActv, 12},
        },
        {&VCBA_RrPrspctvActv, &VCBA_RrOvrhdActv, &VCBA_SdRrwdActv, &VwgCtlBtnPrsncRrPrspctv, &VwgCtlBtnPrsncRrOvrhd,
         &VwgCtlBtnPrsncSdRwd, &VwgCtlBtnPrsncRrHtch, &VCBA_RrHtchActv},
        true,
        false,
        false,
        "ics_vpm_rear_camera::onEvent::Data_SAVE_CAMERA_SMART_CONTROLS_PAGE_ID = ",
    };
    return traits;
}

const VpmViewTraits& TrailerTraits() {
    static const VpmViewTraits traits{
        {"8027", ics_vpm_trailer_camera::kListName, "ics_vpm_trailer_camera",
         "ics_vpm_trailer_camera::updateMfcFocus ::MFC_KEYPRESS = ", true},
        {
            {68, 9011, &VpeMessage1010, &VpeMessage1035, 14},
            {69, 9012, &VpeMessage1016, &VpeMessage1041, 16},
            {70, 9008, &VpeMessage1017, &VpeMessage1042, 17},
            {72, 9013, &VpeMessage1018, &VpeMessage1043, 19},
            {71, 9010, &VpeMessage1011, &VpeMessage1037, 18},
        },
        {&VpeMessage1010, &VpeMessage1016, &VpeMessage1017, &VpeMessage1011, &VpeMessage1018, &VpeMessage1035,
         &VpeMessage1041, &VpeMessage1042, &VpeMessage1037, &VpeMessage1043},
        false,
        true,
        true,
        nullptr,
    };
    return traits;
}

}  // namespace

ics_vpm_rear_camera::ics_vpm_rear_camera() : VpmCameraViewFamily(RearTraits()) {}

ics_vpm_trailer_camera::ics_vpm_trailer_camera() : VpmCameraViewFamily(TrailerTraits()) {}

// --- "8016": hitch view ------------------------------------------------------------

ics_vpm_hitch_camera::ics_vpm_hitch_camera() : plix::ScreenBase("8016") {}

void ics_vpm_hitch_camera::onScreenShow() { bind([this] { updateMfcFocus(); }, kChangeCallNow, MFC_KEYPRESS); }

void ics_vpm_hitch_camera::onScreenHide() { plix::Logger("ics_vpm_hitch_camera").log("onScreenHide"); }

void ics_vpm_hitch_camera::updateMfcFocus() {
    // Lowered before the MFC_ENABLED test, so that a disabled controller cannot leave an old note
    // behind that would make onEvent drop an event.
    mFocusRestorePending = 0;
    if (!MFC_ENABLED.value()) return;
    if (MFC_KEYPRESS.value()) {
        SetCameraFocus(kMenuScreen, 1, 1);
    } else {
        mFocusRestorePending = 1;
        SetCameraFocus(kMenuScreen, 0, 0);
    }
}

void ics_vpm_hitch_camera::onEvent(const std::string& /*widget*/, int eventId) {
    // An event that finds the note up and MFC_KEYPRESS true is used up whatever its id: it only
    // lowers the note, and the next event reaches the switch.
    if (mFocusRestorePending != 0 && MFC_KEYPRESS.value()) {
        mFocusRestorePending = 0;
        return;
    }
    switch (eventId) {
    case kEventClose:
        SendVpeEvent(0, 1);
        break;
    case kEventBowlView:
        // While VCBA_BowlActv is false the event ends here: no viewport is requested and the
        // system model is not told.
        if (VCBA_BowlActv.value()) VpmRequest::sendViewportSelection(kBowlViewport);
        break;
    case MfcKey::kUp:
        SetCameraFocus(kMenuScreen, 1, 1);
        break;
    case MfcKey::kDown:
        // In reverse or beyond, the key is consumed and the focus stays where it is.
        if (!IsGearReverseOrBeyond()) SetCameraFocus(kMenuScreen, 2, 1);
        break;
    default:
        GetSystemModel().sendEvent(eventId);
        break;
    }
}

}  // namespace vz::csm
