#pragma once
// The park-assist guidance-video screens: how the chosen manoeuvre is driven
// (park instructions), a spot for it was found (spot found) and the parallel
// exit needs reverse gear (shift to reverse). Each plays its video while
// shown, records its manoeuvre in ApaScreenState, keeps the rotary focus on
// its two buttons side by side and turns one statechart event into the next
// step of the park-assist flow. A spot found also offers the module's choices
// (park from inside, keep looking) and sends them as the space-found screens
// do. Main loop only.

#include "screens/park_assist/apa_screen_logic.h"

namespace vz::csm {

class ApaVideoScreen : public ApaGuidanceVideoScreen {
public:
    enum class Kind { Instruction, SpotFound, ShiftToReverse };

    ApaVideoScreen(const std::string& screenId, const char* video, int screenState, Kind kind);
    void onEvent(const std::string& widget, int eventId) override;

    Kind kind() const { return mKind; }

private:
    Kind mKind;
};

// screen id, video, manoeuvre, kind
class ics_apa_park_instructions_perp_right : public ApaVideoScreen {
public:
    ics_apa_park_instructions_perp_right()
        : ApaVideoScreen("7003", "Perp_Instruction_Right.mp4", 4, Kind::Instruction) {}
};

class ics_apa_park_instr_perp_left : public ApaVideoScreen {
public:
    ics_apa_park_instr_perp_left() : ApaVideoScreen("7004", "Perp_Instruction_Left.mp4", 3, Kind::Instruction) {}
};

class ics_apa_park_instr_parallel_right : public ApaVideoScreen {
public:
    ics_apa_park_instr_parallel_right()
        : ApaVideoScreen("7005", "Parallel_Instruction_Right.mp4", 1, Kind::Instruction) {}
};

class ics_apa_park_instr_parallel_left : public ApaVideoScreen {
public:
    ics_apa_park_instr_parallel_left()
        : ApaVideoScreen("7006", "Parallel_Instruction_Left.mp4", 2, Kind::Instruction) {}
};

class ics_apa_spot_found_parallel_right : public ApaVideoScreen {
public:
    ics_apa_spot_found_parallel_right()
        : ApaVideoScreen("7032", "Parallel_SpotFound_Right.mp4", 1, Kind::SpotFound) {}
};

class ics_apa_spot_found_parallel_left : public ApaVideoScreen {
public:
    ics_apa_spot_found_parallel_left() : ApaVideoScreen("7033", "Parallel_SpotFound_Left.mp4", 2, Kind::SpotFound) {}
};

class ics_apa_spot_found_perp_right : public ApaVideoScreen {
public:
    ics_apa_spot_found_perp_right() : ApaVideoScreen("7034", "Perp_SpotFound_Right.mp4", 4, Kind::SpotFound) {}
};

class ics_apa_spot_found_perp_left : public ApaVideoScreen {
public:
    ics_apa_spot_found_perp_left() : ApaVideoScreen("7035", "Perp_SpotFound_Left.mp4", 3, Kind::SpotFound) {}
};

class ics_apa_shift_to_reverse_parallel_left : public ApaVideoScreen {
public:
    ics_apa_shift_to_reverse_parallel_left()
        : ApaVideoScreen("7036", "Parallel_Left_Exit_Out.mp4", 2, Kind::ShiftToReverse) {}
};

class ics_apa_shift_to_reverse_parallel_right : public ApaVideoScreen {
public:
    ics_apa_shift_to_reverse_parallel_right()
        : ApaVideoScreen("7037", "Parallel_Right_Exit_Out.mp4", 1, Kind::ShiftToReverse) {}
};

}  // namespace vz::csm
