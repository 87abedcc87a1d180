#pragma once
// The space-found screens: the park-assist module found a parking space for
// a park type (parallel or perpendicular) and side. Each plays its park
// type's guidance video, records the park type in ApaScreenState and offers
// park in the vehicle, keep looking and, on the remote-park forms (_vxl),
// park remotely; a press sends the button's request unless the module asks
// for it already, and the next screen follows from the module's status.
// Main loop only.

#include "screens/park_assist/apa_screen_logic.h"

namespace vz::csm {

class ApaSpaceFoundScreen : public ApaGuidanceVideoScreen {
public:
    ApaSpaceFoundScreen(const std::string& screenId, const char* video, int screenState, bool remotePark);
    void onEvent(const std::string& widget, int eventId) override;

    bool remotePark() const { return mRemotePark; }

private:
    bool mRemotePark;
};

// screen id, video, park type, remote-park button
class ics_apa_space_found_parallel_right : public ApaSpaceFoundScreen {
public:
    ics_apa_space_found_parallel_right() : ApaSpaceFoundScreen("7009", "Parallel_SpotFound_Right.mp4", 1, false) {}
};

class ics_apa_space_found_parallel_right_vxl : public ApaSpaceFoundScreen {
public:
    ics_apa_space_found_parallel_right_vxl() : ApaSpaceFoundScreen("7026", "Parallel_SpotFound_Right.mp4", 1, true) {}
};

class ics_apa_space_found_parallel_left : public ApaSpaceFoundScreen {
public:
    ics_apa_space_found_parallel_left() : ApaSpaceFoundScreen("7010", "Parallel_SpotFound_Left.mp4", 2, false) {}
};

class ics_apa_space_found_parallel_left_vxl : public ApaSpaceFoundScreen {
public:
    ics_apa_space_found_parallel_left_vxl() : ApaSpaceFoundScreen("7027", "Parallel_SpotFound_Left.mp4", 2, true) {}
};

class ics_apa_space_found_perp_left : public ApaSpaceFoundScreen {
public:
    ics_apa_space_found_perp_left() : ApaSpaceFoundScreen("7008", "Perp_SpotFound_Left.mp4", 3, false) {}
};

class ics_apa_space_found_perp_left_vxl : public ApaSpaceFoundScreen {
public:
    ics_apa_space_found_perp_left_vxl() : ApaSpaceFoundScreen("7029", "Perp_SpotFound_Left.mp4", 3, true) {}
};

class ics_apa_space_found_perp_right : public ApaSpaceFoundScreen {
public:
    ics_apa_space_found_perp_right() : ApaSpaceFoundScreen("7007", "Perp_SpotFound_Right.mp4", 4, false) {}
};

class ics_apa_space_found_perp_right_vxl : public ApaSpaceFoundScreen {
public:
    ics_apa_space_found_perp_right_vxl() : ApaSpaceFoundScreen("7028", "Perp_SpotFound_Right.mp4", 4, true) {}
};

}  // namespace vz::csm
