#pragma once
// The park-assist camera view ("7015"): while the park-assist module shows
// the camera during a manoeuvre, this logic derives from the active path's
// warning and progress which overlay the screen shows (camera-views image,
// amber or green progress bar and its percentage, auto-steering icon,
// manoeuvre message), asks for the front camera after a perpendicular exit
// request, tells the camera logic that park assist is in its camera view,
// and closes the camera display when hidden outside reverse gear. Its
// events go to the statechart unchanged. Main loop only.

#include "screens/park_assist/apa_screen_logic.h"

namespace vz::csm {

class ics_apa_camera_view : public ApaScreenLogic {
public:
    ics_apa_camera_view();
    void onScreenShow() override;
    void onScreenHide() override;

    // The overlay items from the active path's warning.
    static void updateView();
    // The per-group step of updateView.
    static void applyWarning(int warning);
    // The viewport and front camera requests once a perpendicular exit was
    // asked for and the warning is 30 or 31.
    static void requestFrontCamera();
};

// The progress percentage shown for a warning: 0 for 33 or below 0, 100 for
// the finished warnings or above 100, else the progress rounded half away
// from zero.
int RoundManeuverProgress(int warning, float progress);

}  // namespace vz::csm
