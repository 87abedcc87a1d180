/*
 * Answers garage-door commands with LIN status frames while keeping a small module state.
 * Installing puts a tap on the LIN adapter's sends; the tap posts each command to the main loop,
 * where AnswerGarageDoorCommand picks the answer and delivers it through the same adapter.
 * Programming takes two steps: the command stores the channel, and PressHandheldRemote later
 * completes it. The state has no lock, so it relies on its callers staying on the main thread.
 */
#include "simulator/garage_door_module_sim.h"

#include <set>

#include "app/event_loop.h"
#include "app/log.h"
#include "vehicle/link/rvs_lin_adapters.h"
#include "vehicle/link/ugdo_remote_store.h"

namespace vz::csm {

namespace {

struct ModuleState {
    // The id of the tap on the adapter; 0 means not installed, which is what Install tests for.
    int tap = 0;
    // The channel being programmed, 0 when the module is not listening for
    // a handheld remote. Main loop only.
    std::uint8_t programming = 0;
    // The channels the module no longer knows. Main loop only.
    std::set<std::uint8_t> lost;
};

ModuleState& Module() {
    static ModuleState state;
    return state;
}

const plix::Logger& ModuleLog() {
    static const plix::Logger logger("GarageDoorModuleSim");
    return logger;
}

// One status frame: bytes 3 and 4 carry the executed action (low four bits),
// the channel (high four bits) and the antenna status.
void ReportFrame(std::uint8_t action, std::uint8_t channel, std::uint8_t antenna) {
    // Channel 2 with action 1 packs into 0x21; the mask keeps a larger action value out of the
    // channel's bits.
    const std::uint8_t frame[6] = {0x09, 0x04, 0, static_cast<std::uint8_t>((channel << 4) | (action & 0x0F)),
                                   antenna, 0};
    LinChannelAdapter::getInstance().deliver(frame, sizeof frame);
}

void AnswerFrame(std::uint8_t action, std::uint8_t channel, std::uint8_t antenna, bool done) {
    ModuleLog().log("answered", action, channel, "with", antenna);
    ReportFrame(action, channel, antenna);
    if (done) ReportFrame(UGDOActn_Idle, 0, UGDOAntSts_Idle);
}

}  // namespace

bool AnswerGarageDoorCommand(std::uint8_t action, std::uint8_t channel) {
    ModuleState& state = Module();
    switch (action) {
    case UGDOActn_Program_Channel:
        // A new program command replaces a channel still waited for. No idle report follows here,
        // since PressHandheldRemote sends it once programming is done.
        state.programming = channel;
        AnswerFrame(action, channel, UGDOAntSts_Programming, false);
        return true;
    case UGDOActn_Program_Channel_Status:
        // Asked whether it knows a channel: the channel, or none.
        AnswerFrame(action, state.lost.count(channel) != 0 ? 0 : channel, UGDOAntSts_Idle, true);
        return true;
    case UGDOActn_Actuate_Channel:
        AnswerFrame(action, channel, UGDOAntSts_Transmitting_Rolling_Code, true);
        return true;
    case UGDOActn_Delete_Channel:
        AnswerFrame(action, channel, UGDOAntSts_Erased, true);
        return true;
    case UGDOActn_Abort:
        state.programming = 0;
        AnswerFrame(action, channel, UGDOAntSts_Idle, true);
        return true;
    case UGDOActn_ExctdActn_UR_Mode:
        AnswerFrame(action, channel, UGDOAntSts_UR_Mode, true);
        return true;
    case UGDOActn_ExctdActn_D_Mode:
        AnswerFrame(action, channel, UGDOAntSts_D_Mode, true);
        return true;
    default:
        return false;
    }
}

bool PressHandheldRemote() {
    ModuleState& state = Module();
    if (state.programming == 0) return false;
    const std::uint8_t channel = state.programming;
    // Cleared before the frames go out, so a second press returns false instead of reporting the
    // same channel again.
    state.programming = 0;
    state.lost.erase(channel);
    AnswerFrame(UGDOActn_Program_Channel, channel, UGDOAntSts_Programmed_Rolling_Code, true);
    return true;
}

void LoseGarageDoorRemote(std::uint8_t channel) {
    ModuleLog().log("no longer knows channel", channel);
    Module().lost.insert(channel);
}

void InstallGarageDoorModuleSim() {
    ModuleState& state = Module();
    if (state.tap != 0) return;
    state.tap = LinChannelAdapter::getInstance().addSendTap([](std::uint8_t action, std::uint8_t channel) {
        plix::PostToMainLoop([action, channel] { AnswerGarageDoorCommand(action, channel); });
    });
}

void UninstallGarageDoorModuleSim() {
    ModuleState& state = Module();
    LinChannelAdapter::getInstance().removeSendTap(state.tap);
    // Forgets the tap, the waiting channel and the lost channels together, so a later Install adds
    // a tap again and starts afresh.
    state = ModuleState{};
}

}  // namespace vz::csm
