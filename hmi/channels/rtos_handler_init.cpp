// The start and stop of the real-time side's service channels.

#include <functional>

#include "app/event_loop.h"
#include "app/log.h"
#include "hmi/channels/rtos_handler.h"
#include "hmi/controller/zerm.h"
#include "hmi/controller/zerm_services.h"
#include "vehicle/link/app_channel_adapter.h"
#include "vehicle/link/app_channel_messages.h"
#include "vehicle/link/brightness_msg_handler.h"
#include "vehicle/link/ipc_app_msg_handler.h"
#include "vehicle/link/msg_serializer.h"
#include "vehicle/link/susd_data_items.h"
#include "vehicle/link/tcp_client.h"
#include "vehicle/link/thermal_warning.h"
#include "vehicle/link/ugdo_distance_monitor.h"
#include "vehicle/link/vpe_message_queues.h"

namespace vz::csm {

namespace {

// Brings the service channels up in a fixed sequence of logged steps and takes them down again in
// one job on the main loop. Each start step handles its own failure by logging at most, so a
// channel that does not come up does not keep the later ones from being tried. The display type
// and the rear-view camera type decide which channels take part, and both directions test the same
// values, so they must stay in agreement.
constexpr int kBrightnessChannel = 103;

const plix::Logger& HandlerLog() {
    static const plix::Logger logger("RtosHandler.cpp");
    return logger;
}

// A hook may be left unset: calling an empty std::function would throw, so it is skipped instead.
void Run(const std::function<void()>& hook) {
    if (hook) hook();
}

// Runs the action synchronously between its two log lines; an early return inside the action still
// reaches the closing line.
void Step(const char* label, const std::function<void()>& action) {
    PrintBracketLine("Starting:", label);
    action();
    PrintBracketLine("Stopping:", label);
}

std::uint8_t AppChannelReceive(const std::uint8_t* data, std::uint16_t length) {
    return RtosHandler::handleAndroidMessage(data, length);
}

bool IsDisplayType12() { return AppChannelServices().displayType() == 12; }

std::uint8_t BrightnessReceive(const std::uint8_t* data, std::uint16_t length) {
    // The channel tells its kinds of message apart by their length.
    return RtosHandler::handleBrightnessMessage(data, length, length);
}

void UnInitTALVOsOnMainLoop() {
    const RtosHandlerHooks& hooks = GetRtosHandlerHooks();
    IpcAppMsgHandler& ipc = IpcAppMsgHandler::getInstance();
    // The handler may already be stopped or never have started; then neither it nor its callback
    // is touched.
    if (!ipc.isStopped()) {
        ipc.unInit();
        ipc.setReceiveCallback(nullptr, nullptr);
    }
    VCThermalWarning::getInstance().uninitThermal();
    AppChannelAdapter::getInstance().unInit();
    vz::BrightnessMsgHandler::instance().close();
    // Mirrors the start, which skips the LIN channel and the distance monitor on display type 12.
    if (!IsDisplayType12()) {
        Run(hooks.stopLinChannel);
        UGDOVehicleDistanceMonitor& monitor = UGDOVehicleDistanceMonitor::instance();
        // The start leaves the monitor off when no remote is stored, so it may not be running
        // here.
        if (monitor.isRunning()) monitor.stop();
    }
    Run(hooks.stopHmiServices);
    if (Services().rearViewCameraType() == 3) GetVpeChannels().unInit();
    if (IpcChannelRVSControl* rvs = RvsControlChannel()) rvs->unInit();
}

}  // namespace

// The serializer is handed over by address, to the handler and again as the callback's context, so
// it must outlive the handler's use of it.
void InitIpcMsgHandler() {
    vz::odi::MsgSerializer& serializer = vz::odi::ProcessMsgSerializer();
    IpcAppMsgHandler& ipc = IpcAppMsgHandler::getInstance();
    ipc.init(&serializer);
    ipc.setReceiveCallback(&IpcRecvMessage, &serializer);
}

void InitTALVOs() {
    PrintBracketLine("Starting:", "InitTALVOs");
    HandlerLog().log("InitTALVOs called");
    const RtosHandlerHooks& hooks = GetRtosHandlerHooks();

    Step("InitTALVOs:VpeMessageQueueHandler", [] {
        if (Services().rearViewCameraType() == 3) GetVpeChannels().initConnection();
    });
    Step("InitTALVOs:TcpClient", [] {
        if (!vz::odi::TcpClient::startUp()) HandlerLog().log("startUp failed");
    });
    Step("InitTALVOs:InitIpcMsgHandler", [] {
        // Calling InitTALVOs again while the handler runs leaves its callback in place.
        if (IpcAppMsgHandler::getInstance().isStopped()) InitIpcMsgHandler();
    });
    Step("InitTALVOs:VCThermalWarning", [] {
        // Only a negative result counts as failure; 0 passes.
        if (VCThermalWarning::getInstance().initThermal() < 0) HandlerLog().log("VCThermalWarning failed");
    });
    Step("InitTALVOs:handleAndroidMessage", [] { AppChannelAdapter::getInstance().init(&AppChannelReceive); });
    Step("InitTALVOs:keyDispatchHandler", [&hooks] { Run(hooks.startKeyDispatch); });
    Step("InitTALVOs:BrightnessMsgHandler", [] {
        vz::BrightnessMsgHandler::instance().open(&BrightnessReceive, kBrightnessChannel, "BrightnessChannel");
    });
    Step("InitTALVOs:LINChannel and UGDO", [&hooks] {
        // Leaves this step alone; the HMI services still start.
        if (IsDisplayType12()) return;
        Run(hooks.startLinChannel);
        UGDOVehicleDistanceMonitor& monitor = UGDOVehicleDistanceMonitor::instance();
        if (UgdoRemoteCount.value() >= 1 && !monitor.isRunning()) monitor.start();
    });
    Step("InitTALVOs:HmiServices", [&hooks] { Run(hooks.startHmiServices); });
    Step("InitTALVOs:getIpcChannelRVSControl", [] {
        if (IpcChannelRVSControl* rvs = RvsControlChannel()) rvs->Init(&RtosHandler::handleRvsMessage);
    });
    vz::odi::TcpClient::stopDown();
    PrintBracketLine("Stopping:", "InitTALVOs");
}

// Blocks the caller until the teardown job has finished.
void UnInitTALVOs() {
    // Main-loop jobs use the channels: they are closed between two of them.
    plix::RunOnMainLoopAndWait(&UnInitTALVOsOnMainLoop);
}

}  // namespace vz::csm
