// The universal garage-door remote module on the LIN channel: its status
// frames, the validation of the stored remotes against the module, the
// deletions it confirms, and the commands sent to it.
//
// A status frame is decoded and logged on the channel's thread; the items it
// sets, the validation step and the deletion run on the main loop, in frame
// order, so the store and the items are only ever changed there.

#include <atomic>

#include "app/event_loop.h"
#include "app/log.h"
#include "hmi/channels/rtos_handler.h"
#include "plix/binding/event_ids.h"
#include "plix/binding/pools/pools_group2.h"
#include "plix/binding/pools/pools_group3.h"
#include "statechart/runtime/system_model.h"
#include "vehicle/link/app_channel_messages.h"
#include "vehicle/link/rvs_lin_adapters.h"
#include "vehicle/link/susd_data_items.h"
#include "vehicle/link/ugdo_distance_monitor.h"
#include "vehicle/link/ugdo_remote_store.h"

namespace vz::csm {

namespace {

namespace ev = plix::events;

constexpr std::uint16_t kStatusFrameSize = 6;
constexpr std::uint8_t kIgnoredFrameBits = 0xBC;
constexpr std::uint8_t kCheckChannel = 2;
constexpr std::uint8_t kActuateChannel = 3;
constexpr std::uint8_t kDeleteChannel = 4;
constexpr std::uint8_t kProgramCommand = 5;

// The validation walk: set by the channel start, cleared by a mismatch; the
// index of the stored remote asked about next.
std::atomic<bool> gRemotesValidated{false};
std::atomic<std::uint8_t> gRemoteCheckIndex{0};

const plix::Logger& StatusLog() {
    static const plix::Logger logger("handleLinMessage ");
    return logger;
}

void SendToLin(std::uint8_t action, std::uint8_t channel) { LinChannelAdapter::getInstance().sendToLin(action, channel); }

bool VehicleMoving() { return VMMP_VehMtnMvmtStatAuth.value() > 0; }

// The module has answered an action-2 query: the remote was known (a
// channel), or is missing (channel 0).
void ContinueValidation(std::uint8_t channel) {
    const bool mismatch = Data_VIRTUALCONTROLS_UGDO_MISMATCH_CHECK.value();
    if (mismatch || GetUniversalRemoteStore().getRemoteCount() == 0) {
        StatusLog().log("Remotes Not available::Data_VIRTUALCONTROLS_UGDO_MISMATCH_CHECK:: ", mismatch);
    } else if (channel != 0) {
        StatusLog().log("Checking Next Remote::Calling checkRemoteMismatch ");
        ++gRemoteCheckIndex;
        RtosHandler::CheckRemoteMismatch();
    } else {
        StatusLog().log("Ugdo Mismatch Found ");
        Data_VIRTUALCONTROLS_UGDO_MISMATCH_CHECK.set(true);
        gRemoteCheckIndex = 0;
        gRemotesValidated = false;
    }
}

// Main loop: what one status frame changes.
void ApplyStatus(std::uint8_t action, std::uint8_t channel, std::uint8_t antenna) {
    LIN_EXECUTED_ACTION.set(static_cast<UGDOActn>(action));
    LIN_EXECUTED_CHANNEL_NUMBER.set(channel);
    LIN_ANTENNA_STATUS.set(static_cast<UGDOAntSts>(antenna));
    if (gRemotesValidated.load() && action == UGDOActn_Program_Channel_Status) ContinueValidation(channel);

    // A deletion the module confirms is applied once: a repeated confirmation
    // finds the channel already recorded, or no remote selected any more.
    if (antenna == UGDOAntSts_Erased && channel != 0 && channel != Data_VIRTUALCONTROLS_UGDO_ERASED_CHANNEL.value() &&
        Data_VIRTUALCONTROLS_UGDO_SELECTED_INDEX.value() != -1 && UgdoRemoteCount.value() != 0) {
        VIRTUALCONTROLS_UGDO_DELETE_IN_PROGRESS.set(true);
        Data_VIRTUALCONTROLS_UGDO_ERASED_CHANNEL.set(channel);
        plix::PostToMainLoop([channel] { RtosHandler::onRemoteDeleted(channel); });
    }
}

}  // namespace

bool RtosHandler::remotesValidated() { return gRemotesValidated.load(); }
std::uint8_t RtosHandler::remoteCheckIndex() { return gRemoteCheckIndex.load(); }

std::int32_t RtosHandler::handleLinMessage(const std::uint8_t* data, std::uint16_t length) {
    const plix::Logger frameLog("LinMessage");
    if (data == nullptr) return 0;
    if (length < kStatusFrameSize) {
        frameLog.log("Frame shorter than 6 bytes dropped, length", length);
        return 1;
    }
    frameLog.log("ByteMessage", data[0], data[1], data[2], data[3], data[4], data[5]);
    if ((data[2] & kIgnoredFrameBits) != 0) return 1;

    const auto action = static_cast<std::uint8_t>(data[3] & 0x0F);
    const auto channel = static_cast<std::uint8_t>(data[3] >> 4);
    const auto antenna = static_cast<std::uint8_t>(data[4] & 0x0F);
    StatusLog().log("LIN_EXECUTED_ACTION = ", action, "LIN_EXECUTED_CHANNEL_NUMBER = ", channel,
                    "IsLinChannelAvailable() =", action == UGDOActn_Program_Channel_Status, "is_remotes_validated = ",
                    gRemotesValidated.load());
    if (antenna != 0 || action != 0)
        frameLog.log("Executed Action:", action, "Executed Ch num:", channel, "Antenna Status:", antenna);
    plix::PostToMainLoop([action, channel, antenna] { ApplyStatus(action, channel, antenna); });
    return 1;
}

void RtosHandler::onRemoteDeleted(std::uint8_t channel) {
    UGDOPersistantDataHandler& store = GetUniversalRemoteStore();
    if (channel == kUgdoAllChannels)
        store.deleteAllRemotes();
    else
        store.deleteRemote(channel);
    Data_VIRTUALCONTROLS_UGDO_SELECTED_INDEX.set(-1);
    UgdoRemoteCount.set(static_cast<std::uint8_t>(store.getRemoteCount()));
    GetSystemModel().sendEvent(ev::evG_Remotes_Cancel);
    GetSystemModel().sendEvent(ev::evG_Remote_back);
    VIRTUALCONTROLS_UGDO_DELETE_IN_PROGRESS.set(false);
    // The channel may be programmed and deleted again.
    Data_VIRTUALCONTROLS_UGDO_ERASED_CHANNEL.set(0);
}

void RtosHandler::ValidateAllProgrammedRemotes() {
    const bool validated = gRemotesValidated.load();
    plix::Logger("ValidateAllProgrammedRemotes ").log("is_remotes_validated = ", validated);
    if (validated) CheckRemoteMismatch();
}

void RtosHandler::CheckRemoteMismatch() {
    const plix::Logger log("CheckRemoteMismatch ");
    const UGDOPersistantDataHandler& store = GetUniversalRemoteStore();
    const std::uint8_t index = gRemoteCheckIndex.load();
    if (index >= store.getRemoteCount()) {
        log.log("Remotes are not programmed");
        // The walk is over; the next one starts from the first remote.
        gRemoteCheckIndex = 0;
        return;
    }
    const RemoteInfo remote = store.getRemoteInfo(index);
    log.log("remoteInfo.getChannelNum = ", remote.getChannelNum());
    if (remote.getChannelNum() > 0) SendToLin(kCheckChannel, static_cast<std::uint8_t>(remote.getChannelNum()));
}

void RtosHandler::sendUgdoInfoToLin(std::int32_t channel) {
    plix::Logger("RtosHandler:sendUgdoInfoToLin").log("channel_no:", channel);
    if (VIRTUALCONTROLS_UGDO_REMOTES_UNDER_GEOFENCING.value() == 0) {
        plix::Logger("RtosHandler:sendUgdoInfoToLin::Do Nothing ")
            .log("VIRTUALCONTROLS_UGDO_REMOTES_UNDER_GEOFENCING:", 0);
        return;
    }
    const auto actuated = static_cast<std::uint8_t>(channel);
    plix::PostToMainLoop([actuated] { Data_VIRTUALCONTROLS_UGDO_ACTUATED_CHANNEL.set(actuated); });
    if (AppChannelServices().displayType() != 12) {
        SendToLin(kActuateChannel, actuated);
        return;
    }
    const auto& send = GetRtosHandlerHooks().sendFccMessage;
    if (!send || !send(actuated)) plix::Logger("RtosHandler").log("sendMessage failed");
}

void RtosHandler::deleteUgdoChannels(bool all, std::int32_t channel) {
    const plix::Logger log("UniversalRemotes");
    if (all) {
        log.log("Delete All Channels");
        SendToLin(kDeleteChannel, kUgdoAllChannels);
    } else {
        log.log("Delete Channels:", channel);
        SendToLin(kDeleteChannel, static_cast<std::uint8_t>(channel));
    }
}

void RtosHandler::stopUgdoProgrammingOnMove() {
    if (!VehicleMoving()) return;
    SendToLin(kProgramCommand, Data_VIRTUALCONTROLS_UGDO_TARGET_CHANNEL.value());
    GetSystemModel().sendEvent(ev::evI_Remotes_DWL_Snackbar);
}

void RtosHandler::leaveUgdoOnMove() {
    if (!VehicleMoving()) return;
    GetSystemModel().sendEvent(ev::evG_Remote_back);
    GetSystemModel().sendEvent(ev::evI_Remotes_DWL_Snackbar);
}

void RtosHandler::leaveUgdoEditOnMove() {
    if (!VehicleMoving()) return;
    GetSystemModel().sendEvent(ev::evG_Remote_back);
    GetSystemModel().sendEvent(ev::evI_Remotes_Edit_ParkMode_Snackbar);
}

void RtosHandler::startLinChannel() {
    LinChannelAdapter::getInstance().Init(&RtosHandler::handleLinMessage);
    // Every start validates the stored remotes again from the first one.
    gRemoteCheckIndex = 0;
    gRemotesValidated = true;
    const auto count = static_cast<std::uint8_t>(GetUniversalRemoteStore().getRemoteCount());
    plix::PostToMainLoop([count] { UgdoRemoteCount.set(count); });
}

void RtosHandler::stopLinChannel() { LinChannelAdapter::getInstance().unInit(); }

void SendUgdoLinCommand() { SendToLin(kProgramCommand, Data_VIRTUALCONTROLS_UGDO_TARGET_CHANNEL.value()); }

void SaveRemoteLocation() {
    UGDOVehicleDistanceMonitor::instance();
    const bool usable = IsUgdoPositionUsable();
    Data_VIRTUALCONTROLS_UGDO_LOCATION_AVAILABLE.set(usable);
    if (!usable) return;
    // While a remote is being added the selected row is the "Add Remote"
    // row: there is no record yet, and the new one takes the position itself.
    UGDOPersistantDataHandler& store = GetUniversalRemoteStore();
    const int index = Data_VIRTUALCONTROLS_UGDO_SELECTED_INDEX.value();
    if (index < 0 || !store.setRemoteLocation(static_cast<std::uint8_t>(index), GPSC_PPSLat.value(),
                                              GPSC_PPSLong.value()))
        plix::Logger("SaveRemoteLocation").log("No remote at the selected index", index);
}

}  // namespace vz::csm
