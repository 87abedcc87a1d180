#pragma once
// A listener that does nothing: every operation is empty, the two that
// answer give true (setData, requestSecondLevelScreen) or 0. A base for
// listeners that act on a few operations only.

#include <cstdint>

#include "statechart/runtime/isystem_zerm.h"

class NullSystemZerm : public ISystemZerm {
public:
    void showScreen(int, unsigned) override {}
    void showScreen(const char*, unsigned) override {}
    void hideScreen(int, unsigned) override {}
    void hideScreen(const char*, unsigned) override {}
    bool requestSecondLevelScreen(unsigned, std::uint64_t, unsigned) override { return true; }
    bool setData(unsigned, int) override { return true; }
    void sendEvent(int, int) override {}
    void sendEvent() override {}
    void handleEvent(unsigned, int) override {}
    void onReserved() override {}
    void logModelText(const char*) override {}
    void hidePopup(int, unsigned) override {}
    void showPopup(int, unsigned) override {}
    void updateCurrentAlert() override {}
    void onPostModelStart() override {}
    void onPostModelStop() override {}
    void onPreModelStart() override {}
    int runMainLoop() override { return 0; }
    void onStartModel() override {}
    int onStopModel() override { return 0; }
    void requestScreen(int) override {}
    void updateAlertProgressBarData() override {}
    void updateAlertTirePressureDynData() override {}
};
