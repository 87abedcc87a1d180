/*
 * Picks the screen or page that should regain the rotary focus from the saved ids, then asks the
 * renderer to focus it. The ids and flags are shared bindables, read afresh at each call, so
 * restoreFocus follows their latest values.
 */
#include "services/mfc_focus_state.h"

#include "app/log.h"
#include "hmi/controller/hmi_data.h"
#include "plix/screen/rhmi_api.h"

plix::Bindable<std::string> Data_SAVE_CAMERA_SCREEN_ID;
plix::Bindable<std::string> Data_SAVE_CAMERA_SMART_CONTROLS_PAGE_ID;
plix::Bindable<bool> PpmDisabledIconShown;
plix::Bindable<bool> CameraCloseButtonVisible{false};

namespace vz::csm {

void MfcFocusState::restoreFocus() const {
    if (!MFC_ENABLED.value() || !(MFC_KEYPRESS.value() || DIALOG_MFC_KEYPRESS.value())) return;
    const std::string page = Data_SAVE_CAMERA_SMART_CONTROLS_PAGE_ID.value();
    // The page wins only when both tests hold; with focusOwner 2, or with no page saved, the
    // choice falls to the saved screen below.
    if (!page.empty() && focusOwner == 1) {
        MfcUtils::setInitialFocus(*this, page);
        return;
    }
    const std::string screen = Data_SAVE_CAMERA_SCREEN_ID.value();
    MfcUtils::setInitialFocus(*this, screen == "8008" && !CameraCloseButtonVisible.value() ? page : screen);
}

void MfcUtils::setInitialFocus(const MfcFocusState&, const std::string& screenId) {
    plix::Logger("MfcUtils").log("MfcUtils::setInitialFocus::screen_id = ", screenId);
    // With the disabled icon shown, "8020" gets index 2 but "8021" still gets 1.
    const int focusIndex = PpmDisabledIconShown.value() && screenId == "8020" ? 2 : 1;
    plix::RhmiApi* api = GetRhmiApi();
    api->inspectResult(api->setFocus(screenId.c_str(), 1, focusIndex), "setFocus", "failed");
}

}  // namespace vz::csm
