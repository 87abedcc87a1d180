#pragma once
// The park-assist application follows the vehicle: the park-assist module
// asks for the display through a focus-request signal and tells, through a
// warning-indication (status) signal, which step the driver must see. Two
// paths exist side by side: the APA path (focus request 2, status
// APAWI_WrnIndReq) and the remote-park path (focus request 3, status
// VandrelWrnIndReq); the APA path wins. ApaResponseHandler turns each status
// into a statechart event and a few shared items, opens the application
// towards the vehicle and the Android side on every status but 0 (and the
// snack-bar statuses 21, 22, 38) and closes it on 0 or when no path asks for
// the display. A status without a page of its own shows the manoeuvre page,
// which says it in that status's words and has its way out, so that no page
// of an earlier step stays up. Reverse takes the manoeuvre page away; when the
// gear leaves reverse with the manoeuvre's status still standing, its page
// comes back. It also keeps the statechart attribute that selects the
// park-assist snack bar, the controls-available flag, the background layout
// and the camera-error flag.
//
// Constructed once by the application root, before the statecharts start;
// lives until the root is destroyed. Main loop only.

#include <cstdint>

#include "plix/screen/bindable_logic.h"
#include "services/hmi_services.h"

namespace vz::csm {

class ApaResponseHandler : public plix::BindableLogic {
public:
    // The configuration is the HMI services' (fixed once they are built).
    ApaResponseHandler();
    explicit ApaResponseHandler(const ApaConfig& config);
    ~ApaResponseHandler() override;

    // The open sequence when `open` is not 0, the close sequence when it is.
    void sendReqToVcu(int open);
    // The open/close step (unless 21, 22 or 38), then the status's effect.
    void handleApaStatus(int status);

    void onWarningIndicationChanged();
    void onFocusRequestChanged();
    void onGearStateChanged();
    void updateSnackbarAttribute();
    void updateControlsAvailable();
    void updateBackgroundLayout();
    void updateCameraViewFlag();

    // 1 after a status was handled on the APA path, 0 after one on the
    // remote-park path: which focus status the close sequence resets.
    std::uint8_t focusFlag() const { return mFocusFlag; }

private:
    int variant() const { return mConfig.variant; }
    // The active path's status; false when no path asks for the display.
    bool activeStatus(int& status) const;

    ApaConfig mConfig;
    std::uint8_t mFocusFlag = 0;
    // Out of reverse with the manoeuvre's status standing: its page comes
    // back once the camera has left the display.
    void onCameraAvailabilityChanged();

    // Park assist left the display (the view manager's park-assist
    // application ended) without its close sequence: another application
    // came over it.
    void onApaApplicationChanged();
    // The focus status (87 or 4336) that the opening set to 1 and no close
    // sequence has reset since; 0 when none.
    std::uint32_t mFocusReported = 0;

    // Reverse engaged (gear state 3) at the last look.
    bool mInReverse = false;
    bool mComeBackPending = false;
};

// One of the park-assist indications (not available, slow down, activation
// pending) is set.
bool IsApaSnackbarPending();
// Shows the park-assist snack bar when one is pending; otherwise opens the
// park-assist application as the Android side would.
void OpenApaOrShowSnackbar();

}  // namespace vz::csm
