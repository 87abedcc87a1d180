#pragma once
// The dialogs of the lights: the dome light ("6019"), headlights ("6020")
// and task lights ("6027") dialogs that the lights page opens, the
// headlights-off confirmation ("6039"), the smart-controls question whether
// to turn the headlights on ("6055") and the headlight-mode menu of the
// persistent smart controls ("6226"). Main thread only.

#include <cstdint>
#include <map>
#include <memory>
#include <string>

#include "plix/binding/bindable.h"
#include "plix/binding/function_table.h"
#include "plix/screen/screen_base.h"
#include "screens/virtual_controls/lights/task_light.h"
#include "screens/virtual_controls/base/screen_conventions.h"

namespace vz::csm {

// On, Off and, where the vehicle has it, the dome light's automatic
// operation; DomeAutoAvailable is computed from the vehicle while shown.
class ics_virtualcontrols_dome_light : public RotaryScreen {
public:
    ics_virtualcontrols_dome_light();
    void onScreenHide() override;

    // The value of DomeAutoAvailable (and the Auto highlight twin in rotary mode).
    static bool computeDomeAutoAvailable();
};

// The four headlight modes and the headlight reminder, which is kept in the
// store "HeadLights_Reminder" across restarts.
class ics_virtualcontrols_headlights : public plix::ScreenBase {
public:
    // Restores the reminder (1 when there is no readable store).
    ics_virtualcontrols_headlights();
    ~ics_virtualcontrols_headlights() override;

    void onScreenShow() override;
    void onScreenHide() override;
    void onEvent(const std::string& widget, int eventId) override;
    using plix::ScreenBase::onEvent;

    // The headlight mode as the dialogs copy it: 1 to 4 only.
    static void updateHeadlightSelection();

    bool focusPending() const { return mFocusPending != 0; }

private:
    void saveHeadlightReminder();
    // The factory reset: the store is deleted and the reminder is on again.
    void resetHeadlightReminder();
    void onMfcFocusChanged();

    std::map<std::string, std::string> mReminderStore;
    std::uint8_t mHeaderFocused = 0;
    std::uint8_t mFocusPending = 0;
    std::string mReminderStoreName;
    // The reminder's save and reset bindings, for the object's whole life.
    plix::FunctionTable mOwnBindings;
    // Lets a reset handed to the main loop find the object gone.
    std::shared_ptr<bool> mAlive = std::make_shared<bool>(true);
};

// Left On and Right On; the lamps' items kept current while shown.
class ics_virtualcontrols_task_lights : public RotaryScreen {
public:
    ics_virtualcontrols_task_lights();
    void onScreenShow() override;
    void onScreenHide() override;

private:
    TaskLight mTaskLight;
};

// Confirms switching the headlights off.
class ics_virtualcontrols_lights_headlights_dialog : public plix::ScreenBase {
public:
    ics_virtualcontrols_lights_headlights_dialog();
    void onScreenShow() override;
    void onScreenHide() override;
    void onEvent(const std::string& widget, int eventId) override;
    using plix::ScreenBase::onEvent;

private:
    DialogFirstTurn mFirstTurn{screenId};
};

// Asks whether to turn the headlights on; closing it unanswered dismisses it.
class ics_virtualcontrols_headlights_smart_controls : public plix::ScreenBase {
public:
    ics_virtualcontrols_headlights_smart_controls();
    void onScreenShow() override;
    void onScreenHide() override;
    void onEvent(const std::string& widget, int eventId) override;
    using plix::ScreenBase::onEvent;

    static void acknowledgeHeadlightsDialog();

private:
    std::uint8_t mDismissPending = 0;
};

// The headlight modes as a pop-up menu that closes itself 2.64 to 2.88 s
// after the last input.
class ics_persistent_headlights_menu_options : public plix::ScreenBase {
public:
    ics_persistent_headlights_menu_options();
    ~ics_persistent_headlights_menu_options() override;
    void onScreenShow() override;
    void onScreenHide() override;
    void onEvent(const std::string& widget, int eventId) override;
    using plix::ScreenBase::onEvent;

    bool timerRunning() const { return mTimerHandle != nullptr; }

private:
    void clearTimer();
    void startTimer();
    void onTick();

    std::uint32_t mTimerStart = 0;
    plix::FunctionTable::Handle mTimerHandle = nullptr;
};

}  // namespace vz::csm
