#include "vehicle/link/plc_states_handler.h"

#include <chrono>
#include <future>
#include <memory>

#include "app/event_loop.h"
#include "app/log.h"
#include "app/store/rtos_data_persister.h"
#include "platform/susd_client.h"
#include "plix/binding/data_persister.h"
#include "vehicle/link/susd_controller.h"

namespace vz::csm {

namespace {

// How long a save waits for the values already handed to the store's writer.
constexpr auto kPendingWritesLimit = std::chrono::seconds(2);

const plix::Logger& PlcLog() {
    static const plix::Logger logger("Plc");
    return logger;
}

// Persisted values are handed to the store on their own thread loop: let the
// ones already posted reach the store before it is written.
void WaitForPendingStoreWrites() {
    plix::ThreadLoop& loop = plix::GetPersistentBindableStorageLoop();
    if (!loop.isStarted() || loop.stopRequested()) return;
    auto reached = std::make_shared<std::promise<void>>();
    std::future<void> done = reached->get_future();
    loop.post([reached]() { reached->set_value(); });
    done.wait_for(kPendingWritesLimit);
}

enum class SaveWhen { Always, Changed };

void SaveStore(SaveWhen when, const char* failure) {
    // Without the application's store there is nothing to write.
    auto store = std::dynamic_pointer_cast<RtosDataPersister>(plix::GetDataPersister());
    if (!store) return;
    WaitForPendingStoreWrites();
    if (when == SaveWhen::Changed && !store->changedSinceSave()) return;
    const bool saved = store->save();
    if (!saved) plix::Logger("PlcStatesHandler").log(failure, saved);
}

void ReplyLater(int plcState) {
    plix::PostToMainLoop([plcState]() { GetSusdController().replyPlcStateCompletion(plcState); });
}

}  // namespace

void PlcStatesHandler::rtosStart() {
    PlcLog().log("rtosStart");
    GetSusdController().replyPlcStateCompletion(SUSD_PLC_STATE_RTOS_START);
}

void PlcStatesHandler::rtosOn() { PlcLog().log("rtosOn"); }

void PlcStatesHandler::rtosShutdownPrepare() {
    PlcLog().log("rtosShutdownPrepare");
    mResumeStarted = false;
    GetSusdServices().stopController();
    // The store is on disk before the service hears that it may cut power.
    SaveStore(SaveWhen::Always, "Saving Language Calibration failed during shutdown");
    GetSusdController().replyPlcStateCompletion(SUSD_PLC_STATE_RTOS_SHUTDOWN_PREPARE);
}

void PlcStatesHandler::rtosOff() {
    PlcLog().log("rtosOff exit() called");
    // Off may come without a shutdown-prepare before it, or after values
    // changed since: keep them.
    SaveStore(SaveWhen::Changed, "Saving Language Calibration failed at power off");
    SusdServices& services = GetSusdServices();
    if (HasStartupFrameAnimation(services.displayType())) services.uninitSafetyData();
    plix::StopMainLoop(false);
}

void PlcStatesHandler::rtosSuspend() { PlcLog().log("rtosSuspend"); }

void PlcStatesHandler::rtosResume() {
    PlcLog().log("rtosResume");
    startResume();
    ReplyLater(SUSD_PLC_STATE_RTOS_RESUME);
}

void PlcStatesHandler::rtosPullback() {
    PlcLog().log("rtosPullback");
    startResume();
    ReplyLater(SUSD_PLC_STATE_RTOS_SHUTDOWN_PULLBACK);
}

void PlcStatesHandler::startResume() {
    if (mResumeStarted) {
        PlcLog().log("Resume/Pullback Started already");
        return;
    }
    plix::PostToMainLoop([]() {
        SusdServices& services = GetSusdServices();
        if (!services.controllerRunning()) services.restartController();
    });
    mResumeStarted = true;
}

void PlcStatesHandler::onSignalResume() { PlcLog().log("onSignalResume"); }

void PlcStatesHandler::onFactoryreset() { PlcLog().log("onFactoryreset"); }

}  // namespace vz::csm

plix::ISusdPlcHandler& GetPlcStatesHandler() {
    static vz::csm::PlcStatesHandler handler;
    return handler;
}
