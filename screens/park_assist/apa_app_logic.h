#pragma once
// The park-assist member of the application root: the response handler, the
// request-button states and one logic object per park-assist screen, held by
// value and built in one fixed order when the root is built, before the
// statecharts start. The response handler comes first, so its initial close
// sequence runs before any park-assist screen exists; each screen logic
// registers under its screen id as it is built. Destroyed in the reverse
// order; main loop only.

#include "screens/park_assist/apa_camera_view.h"
#include "screens/park_assist/apa_drawers.h"
#include "screens/park_assist/apa_handoff_screens.h"
#include "screens/park_assist/apa_manoeuvre.h"
#include "screens/park_assist/apa_req_button_states.h"
#include "screens/park_assist/apa_response_handler.h"
#include "screens/park_assist/apa_selection_drawers.h"
#include "screens/park_assist/apa_space_found.h"
#include "screens/park_assist/apa_unable_to_connect.h"
#include "screens/park_assist/apa_video_screens.h"

namespace vz::csm {

class ApaAppLogic {
public:
    ApaAppLogic();
    ~ApaAppLogic();
    ApaAppLogic(const ApaAppLogic&) = delete;
    ApaAppLogic& operator=(const ApaAppLogic&) = delete;

    // In construction order.
    ApaResponseHandler responseHandler;
    ics_apa_park_drawer parkDrawer;
    ics_apa_camera_view cameraView;
    ics_apa_space_found_parallel_right spaceFoundParallelRight;
    ics_apa_space_found_parallel_right_vxl spaceFoundParallelRightVxl;
    ApaReqButtonStatesHandling reqButtonStates;
    ics_apa_space_found_perp_left spaceFoundPerpLeft;
    ics_apa_space_found_perp_left_vxl spaceFoundPerpLeftVxl;
    ics_apa_space_found_perp_right spaceFoundPerpRight;
    ics_apa_space_found_perp_right_vxl spaceFoundPerpRightVxl;
    ics_apa_space_found_parallel_left spaceFoundParallelLeft;
    ics_apa_space_found_parallel_left_vxl spaceFoundParallelLeftVxl;
    ics_apa_exit_park_drawer exitParkDrawer;
    ics_apa_unable_to_connect unableToConnect;
    ics_apa_park_selection_drawer parkSelectionDrawer;
    ics_apa_park_instr_parallel_left instrParallelLeft;
    ics_apa_park_instr_parallel_right instrParallelRight;
    ics_apa_park_instr_perp_left instrPerpLeft;
    ics_apa_park_instructions_perp_right instructionsPerpRight;
    ics_apa_in_vehicle_park_hand_off inVehicleParkHandOff;
    ics_apa_auto_steering_on autoSteeringOn;
    ics_apa_remote_park_handoff remoteParkHandOff;
    ics_apa_remote_exit_handoff remoteExitHandOff;
    ics_apa_spot_found_parallel_right spotFoundParallelRight;
    ics_apa_spot_found_parallel_left spotFoundParallelLeft;
    ics_apa_spot_found_perp_right spotFoundPerpRight;
    ics_apa_shift_to_reverse_parallel_right shiftToReverseParallelRight;
    ics_apa_spot_found_perp_left spotFoundPerpLeft;
    ics_apa_shift_to_reverse_parallel_left shiftToReverseParallelLeft;
    ics_apa_exit_park_drawer_selection exitParkDrawerSelection;
    ics_apa_park_drawer_selection parkDrawerSelection;
    ics_apa_connecting_to_vovazud_app connectingToApp;
    ics_apa_manuear manoeuvre;
};

}  // namespace vz::csm
