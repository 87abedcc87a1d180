#pragma once
// The display data items of the process, built while the program starts and
// registered under their pairs. Producers reach them through the register;
// the safety-icon renderer binds to the safety-icon state itself.

#include "vehicle/display_data/fu_dyn_data.h"

namespace odi::catalogue {

// Group 214, signal 1: the state of the safety icon.
FuDynData<vz::odi::ASMType>& SafetyIconState();

}  // namespace odi::catalogue
