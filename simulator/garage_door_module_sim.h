#pragma once
// The desktop's stand-in for the garage-door remote module on the LIN bus, as
// far as the head unit's remote screens need it: it answers each command the
// head unit sends with the status frame the module reports for it, so the
// add-a-remote sequence, a remote's test and its deletion go on as in the car.
//
//   program (1)   "Programming" (6) on the channel; the module then listens
//                 for the handheld remote, and once its button is pressed
//                 near the car (PressHandheldRemote: the simulator's UGDO
//                 tab, or a test) "Programmed_Rolling_Code" (3)
//   actuate (3)   "Transmitting_Rolling_Code" (1) on the channel
//   delete (4)    "Erased" (9) on the channel (15: every channel)
//   abort (5)     the abort with "Idle" (0)
//   UR mode (7)   "UR_Mode" (11), D mode (8) "D_Mode" (12), on the channel
//   status (2)    whether it knows the channel: the channel, or channel 0
//                 for one it no longer knows (LoseGarageDoorRemote, until
//                 the channel is programmed again), "Idle"
//
// A command the module has done is followed by its idle report (no action,
// no channel, "Idle"), as the module reports between commands; a program
// command it is still listening for is not. The frames arrive as the
// module's do (LinChannelAdapter::deliver), on the main loop after the
// command, and each answer is logged under "GarageDoorModuleSim". The
// simulator's UGDO tab still lists every command and can send any other
// frame by hand.
//
// Install adds its tap on the LIN channel's commands, Uninstall removes it;
// both run on the main thread, and a second Install does nothing.

#include <cstdint>

namespace vz::csm {

void InstallGarageDoorModuleSim();
void UninstallGarageDoorModuleSim();

// The module's answer to one command (on the main loop): true when the
// module answers that action.
bool AnswerGarageDoorCommand(std::uint8_t action, std::uint8_t channel);
// The handheld remote's button pressed near the car: while the module is
// programming a channel it reports the code programmed; true when it did.
bool PressHandheldRemote();
// The module no longer knows the channel (its memory cleared, or another
// module fitted): asked whether it knows it, it reports none.
void LoseGarageDoorRemote(std::uint8_t channel);

}  // namespace vz::csm
