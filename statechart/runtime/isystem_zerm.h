#pragma once
// The listener through which the statecharts act on the application: the HMI
// controller implements it and registers itself with the system model
// (SystemModel::setListener); the statecharts fetch it for every call
// (GetSystemZermListener) and ignore the results. Its operations are in a
// fixed slot order. Flags arguments are accepted and not used.
//
// The model life cycle: startModel runs onPreModelStart, onStartModel,
// onPostModelStart, runMainLoop (until the main loop is stopped) and
// onPostModelStop, in this order; stopModel answers onStopModel.

#include <cstdint>

class ISystemZerm {
public:
    // 1-4: screens by id and by name.
    virtual void showScreen(int screenId, unsigned flags) = 0;
    virtual void showScreen(const char* name, unsigned flags) = 0;
    virtual void hideScreen(int screenId, unsigned flags) = 0;
    virtual void hideScreen(const char* name, unsigned flags) = 0;
    // 5
    virtual bool requestSecondLevelScreen(unsigned screenId, std::uint64_t context, unsigned flags) = 0;
    // 6: sets the integer data item of the id.
    virtual bool setData(unsigned id, int value) = 0;
    // 7, 8
    virtual void sendEvent(int type, int value) = 0;
    virtual void sendEvent() = 0;
    // 9: per-type action.
    virtual void handleEvent(unsigned type, int value) = 0;
    // 10: does nothing in every implementation.
    virtual void onReserved() = 0;
    // 11: the model's log; the system model passes it every event id it sends.
    virtual void logModelText(const char* text) = 0;
    // 12
    virtual ~ISystemZerm() = default;
    // 13
    virtual void hidePopup(int screenId, unsigned flags) = 0;
    // 14: the model life cycle (see above).
    virtual void startModel();
    // 15
    virtual void showPopup(int screenId, unsigned flags) = 0;
    // 16: answers onStopModel.
    virtual int stopModel();
    // 17-23: alerts and the life-cycle steps.
    virtual void updateCurrentAlert() = 0;
    virtual void onPostModelStart() = 0;
    virtual void onPostModelStop() = 0;
    virtual void onPreModelStart() = 0;
    virtual int runMainLoop() = 0;
    virtual void onStartModel() = 0;
    virtual int onStopModel() = 0;
    // 24
    virtual void requestScreen(int screenId) = 0;
    // 25: does nothing.
    virtual void onReserved2();
    // 26, 27
    virtual void updateAlertProgressBarData() = 0;
    virtual void updateAlertTirePressureDynData() = 0;
};
