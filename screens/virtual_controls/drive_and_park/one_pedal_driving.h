#pragma once
// One-pedal driving: the settings screen "6015" (the offered levels, the
// permitted level requests, the rotary focus, the "show in app tray"
// reminder kept in the file "OPD_Reminder", and leaving back to where the
// user came from when it was opened from the snack bar) and the snack bar
// "6089" that names the active level and leads to the settings. Main thread
// only.

#include <functional>
#include <map>
#include <memory>
#include <string>

#include "plix/binding/function_table.h"
#include "plix/screen/screen_base.h"

namespace vz::csm {

class ics_virtual_controls_one_pedal_driving : public plix::ScreenBase {
public:
    ics_virtual_controls_one_pedal_driving();
    ~ics_virtual_controls_one_pedal_driving() override;

    void onScreenShow() override;
    void onScreenHide() override;
    void onEvent(const std::string& widget, int eventId) override;
    using plix::ScreenBase::onEvent;

    void updateOptionAvailability();
    void updateMfcFocus();
    void onFaceplateBack();
    void onControlsActiveSet();
    void onOpenedFromSnackbar();
    // Writes the reminder file from the offered-in-app-tray item.
    void storeReminder();
    // The factory reset: the reminder's file is deleted and the reminder is
    // shown again.
    void resetReminder();

    bool upDownFocused() const { return mUpDownFocused; }
    bool refocusPending() const { return mRefocusPending; }
    bool appSwitched() const { return mAppSwitched; }

private:
    using Handler = std::function<void()>;
    using LogicHandler = std::function<void(ics_virtual_controls_one_pedal_driving&)>;

    void requestOption(int value, bool allowed);
    void exitScreen();
    // Opened from the snack bar, the screen takes the hard Back for itself
    // while it shows: Back leaves it as its X and Exit do, for where the user
    // came from (the page under it stays), not up the controls' own pages.
    void followHardBack();
    void setOptionalTwins();

    std::map<int, Handler> mOPDEvtHandlers;
    std::map<int, LogicHandler> mOPDEventHandlers;
    bool mUpDownFocused = false;
    bool mRefocusPending = false;
    // The grid position of the button whose Enter the knob pressed last
    // (0: none): the frame comes back there from the dialog it opened.
    int mEnteredPosition = 0;
    bool mAppSwitched = false;
    std::map<std::string, std::string> mReminder;
    std::string mReminderFile;
    // The reminder's save and reset bindings live with the object, not with
    // a showing.
    plix::FunctionTable mOwnBindings;
    // Lets a reset handed to the main loop find the object gone.
    std::shared_ptr<bool> mAlive = std::make_shared<bool>(true);
};

class ics_virtual_controls_opd_enabled_snackbar : public plix::ScreenBase {
public:
    ics_virtual_controls_opd_enabled_snackbar();

    void onScreenShow() override;
    void onScreenHide() override {}
    void onEvent(const std::string& widget, int eventId) override;
    using plix::ScreenBase::onEvent;

    void updateModeText();
    void updateMfcFocus();
};

}  // namespace vz::csm
