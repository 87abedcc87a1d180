/*
 * Hooks installed by a constructor turn calls made by the code under test into strings or event
 * numbers, which a test then takes in order. The service hooks answer from atomic fields that a
 * test may change at any moment, even while another thread asks. Both types register themselves in
 * global state and clear it when destroyed, so they must live for as long as the code that reports
 * to them runs.
 */
#pragma once
// A stand-in start-up/shut-down service, fake upper-layer services for the
// controller and the PLC state handler, and a recorder of the statechart
// events they send.

#include <atomic>
#include <mutex>
#include <string>
#include <vector>

#include "platform/susd_client.h"
#include "plix/binding/app_context.h"
#include "statechart/runtime/null_system_zerm.h"
#include "statechart/runtime/system_model.h"
#include "support/main_loop_runner.h"
#include "vehicle/link/ipc_app_msg_handler.h"
#include "vehicle/link/susd_controller.h"
#include "vehicle/link/susd_data_items.h"

namespace talvo::test {

// The event ids the system model reports to its listener, as numbers.
class SusdEventLog : public NullSystemZerm {
public:
    // Registers this object globally; the destructor clears the listener and does not bring back
    // an earlier one.
    SusdEventLog() { GetSystemModel().setListener(this); }
    ~SusdEventLog() override { GetSystemModel().setListener(nullptr); }
    // The text must begin with a number, since std::stoi throws otherwise.
    void logModelText(const char* text) override {
        std::lock_guard<std::mutex> lock(mMutex);
        mEvents.push_back(std::stoi(text));
    }
    std::vector<int> take() {
        std::lock_guard<std::mutex> lock(mMutex);
        // Swapping empties the log, so the next take() returns just the events that came after
        // this one.
        std::vector<int> out;
        out.swap(mEvents);
        return out;
    }

private:
    std::mutex mMutex;
    std::vector<int> mEvents;
};

// What the controller and the handler asked of the layers above, in order.
struct SusdFakes {
    // The lambdas capture this, which stays valid because the mutex member makes the struct
    // impossible to copy or move.
    SusdFakes() {
        vz::csm::SusdServices& s = vz::csm::GetSusdServices();
        s.closeVcApp = [this]() { record("closeVcApp"); };
        s.closeApaApp = [this]() { record("closeApaApp"); };
        s.isDualFrontZone = [this]() { return dualFrontZone.load(); };
        s.displayType = [this]() { return displayType.load(); };
        // Any name but the front zone count gets welcomeEnabled, so by default one answers 2 and
        // the others 0.
        s.calibrationEnum = [this](const char* name) {
            return std::string(name) == "KeHVC_Cnt_CfgNumOfFrontZones" ? frontZones.load() : welcomeEnabled.load();
        };
        s.deleteAllRemotes = [this]() { record("deleteAllRemotes"); };
        s.setLanguage = [this](int language) { record("language " + std::to_string(language)); };
        s.setMfcEnabled = [this](bool enabled) { record(enabled ? "mfc on" : "mfc off"); };
        s.screenActive = [this]() { return screenActive.load(); };
        s.notifyScreenActive = [this](bool active) { screenActive = active; };
        // The flag changes before the call is recorded, so a test that sees "stop" also finds
        // controllerRunning false.
        s.stopController = [this]() {
            running = false;
            record("stop");
        };
        s.restartController = [this]() {
            running = true;
            record("restart");
        };
        s.controllerRunning = [this]() { return running.load(); };
        s.uninitSafetyData = [this]() { record("uninitSafetyData"); };

        platform::susd::StandIn standIn;
        standIn.clientInit = [this]() { record("clientInit"); };
        // The call is recorded whatever the answer; replyResult also serves
        // reportVirtualSwitchEntry.
        standIn.replyPlcStateCompletion = [this](int state) {
            record("reply " + std::to_string(state));
            return replyResult.load();
        };
        standIn.reportVirtualSwitchEntry = [this]() {
            record("report");
            return replyResult.load();
        };
        platform::susd::SetStandIn(standIn);
    }
    // The hooks go first, while the members they use still exist. The main loop is drained before
    // the data items are reset, so queued work cannot overwrite the values left for the next test.
    ~SusdFakes() {
        vz::csm::ResetSusdServices();
        platform::susd::Reset();
        vz::csm::IpcPendingSusdList().take();
        AppContext::instance().setCurrentApp(kAppHome);
        AppContext::instance().setPendingApp(kAppHome);
        DrainMainLoop();
        IviReady.set(0);
        SusdAwake.set(false);
        SusdPastAnimInit.set(false);
        ThermalWarningActive.set(0);
        NoIviScreenActive.set(false);
        VirtualSwitchDisplayInactive.set(true);
        UgdoRemoteCount.set(0);
    }

    void record(const std::string& call) {
        std::lock_guard<std::mutex> lock(mutex);
        calls.push_back(call);
    }
    std::vector<std::string> takeCalls() {
        std::lock_guard<std::mutex> lock(mutex);
        std::vector<std::string> out;
        out.swap(calls);
        return out;
    }

    std::atomic<bool> dualFrontZone{true};
    std::atomic<int> displayType{4};
    std::atomic<int> frontZones{2};
    std::atomic<int> welcomeEnabled{0};
    std::atomic<bool> screenActive{false};
    std::atomic<bool> running{true};
    std::atomic<int> replyResult{1};
    std::mutex mutex;
    std::vector<std::string> calls;
};

}  // namespace talvo::test
