#pragma once
// The application's client of the vehicle's start-up/shut-down service. It
// registers one listener each for system-state, power life-cycle ("PLC") and
// animation reports, records the last values in the data items of
// susd_data_items.h, turns changes into statechart events and attributes,
// sends one-byte start-up/shut-down messages to the IPC peer (queuing those
// of codes 1 and 3 when the peer is not there), hands PLC states to the PLC
// state handler and answers them with completion replies.
//
// Threads: the listeners run on the thread that delivers the service's
// reports; processSysStateMessage and processAnimHandlerMessage are also
// called by other owners on their own threads. Items that screens bind are
// set by jobs posted to the main loop, in call order. The controller holds
// no lock: its tables are read-only after construction.

#include <cstdint>
#include <functional>
#include <map>
#include <string>

#include "app/singleton.h"

namespace vz::csm {

// What the controller and the PLC state handler need of the layers above the
// vehicle link. Each member is replaceable; the application installs its own
// at start-up, before the first report arrives, and every member is read
// without a lock afterwards. The defaults are what the link has on its own.
struct SusdServices {
    // The app channel closes the virtual-controls and the park-assist app.
    // Defaults: nothing.
    std::function<void()> closeVcApp;
    std::function<void()> closeApaApp;
    // The climate feature controller reports two front zones. Default: false.
    std::function<bool()> isDualFrontZone;
    // The vehicle display type (-1 when none). Default: -1.
    std::function<int()> displayType;
    // An enumeration calibration value, 0 when absent. Default: 0.
    std::function<int(const char* name)> calibrationEnum;
    // Deletes every universal garage-door remote from its store. Default: nothing.
    std::function<void()> deleteAllRemotes;
    // Switches the renderer and the services to the display language; called
    // on the main loop. Default: nothing.
    std::function<void(int language)> setLanguage;
    // Sets the rotary-controller availability item as the system state
    // allows the knob (false in the virtual switch display, true again after
    // it): the display's configuration still decides whether it has one.
    // Called on the main loop. Default: nothing.
    std::function<void(bool enabled)> setMfcEnabled;
    // The one-byte "screen of this side active" flag: read, and set or
    // cleared with the notification of its change. Default: a flag of its own.
    std::function<bool()> screenActive;
    std::function<void(bool active)> notifyScreenActive;

    // --- Power life cycle -------------------------------------------------
    // Stops the HMI controller (vehicle data, the "Rhmi" loop, the channels)
    // and returns once it has stopped. Default: nothing.
    std::function<void()> stopController;
    // Restarts it; runs on the main loop. Default: nothing.
    std::function<void()> restartController;
    // Whether the HMI controller runs. Default: false.
    std::function<bool()> controllerRunning;
    // Ends the safety-data channel (displays with the start-up frame
    // animation only). Default: the program's safety-data manager's unInit.
    std::function<void()> uninitSafetyData;
};

// The process-wide set, filled with the defaults on first use.
SusdServices& GetSusdServices();
// Restores every default (tests).
void ResetSusdServices();

// Displays with the start-up frame animation: every type but 9, 12 and 13.
bool HasStartupFrameAnimation(int displayType);

class SusdController : public plix::Singleton<SusdController> {
public:
    SusdController();

    // Sets up the client and its three listeners: 0, or 255 when a step failed.
    int init();

    void processSysStateMessage(int newState, int oldState);
    // The old state is not used.
    void processPlcStateMessage(int newState, int oldState);
    void processAnimHandlerMessage(int animState, int animType, int derivedPowerMode);
    void handleAnimType(int animType);
    // Tells the statecharts the climate zone layout of this display.
    void applyHvacZoneConfig();
    void replyPlcStateCompletion(int plcState);
    void reportVirtualSwitchEntry();

    int frontZoneCount() const { return mFrontZoneCount; }

private:
    using StateHandler = void (*)(SusdController&);

    void realTimeFactoryReset();

    int mFrontZoneCount = 0;
    // The virtual switch display took the knob away; the next other system
    // state gives it back (written on the thread that delivers the states).
    bool mKnobHeldOff = false;
    std::map<int, StateHandler> mStateHandlers;
    std::map<int, std::function<void()>> mStateFunctions;
};

// The process-wide controller, made on first use.
SusdController& GetSusdController();

}  // namespace vz::csm
