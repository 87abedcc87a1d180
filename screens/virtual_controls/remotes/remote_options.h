#pragma once
// One stored garage-door remote (the one in
// Data_VIRTUALCONTROLS_UGDO_SELECTED_INDEX): the options screen "6035" shows
// its name and opens the Android side's keyboard when the name is tapped
// (the statecharts then show the naming screen); it leaves at once when the
// vehicle moves. The naming screen "6041" shows the name being typed with
// the characters left (at most 40) and renames the remote in the store when
// the keyboard commits a non-empty text. The automatic opening and closing
// page "6042" shows the remote's two check boxes as the store keeps them; a
// tap on a box or its words ticks or clears it and the store keeps the
// choice with the remote; the knob's frame shows there only while the knob
// is in use. Main loop.

#include <string>

#include "plix/screen/screen_base.h"
#include "screens/virtual_controls/base/screen_conventions.h"

namespace vz::csm {

class ics_virtual_controls_options : public plix::ScreenBase {
public:
    ics_virtual_controls_options();

    void onScreenShow() override;
    void onScreenHide() override;
    void onEvent(const std::string& widget, int eventId) override;
    using plix::ScreenBase::onEvent;

    static void LeaveUgdoEditIfVehicleMoving();
    static void sendOptionNameEvent();
    static void updateNameEntryEnabled();
    void onRotaryModeChanged();

    bool upDownFocused() const { return mUpDownFocused; }
    bool refocusPending() const { return mRefocusPending; }

private:
    bool mUpDownFocused = false;
    bool mRefocusPending = false;
};

class ics_virtual_controls_options_name : public plix::ScreenBase {
public:
    static constexpr char kEditWidget[] = "dyn_lbl_ugdo_edit1";
    static constexpr int kMaxNameLength = 40;

    ics_virtual_controls_options_name();

    void onScreenShow() override;
    void onScreenHide() override;
    void onEvent(const std::string& widget, int eventId) override;
    using plix::ScreenBase::onEvent;

    void onSaveoptionName();
    static void updateCharCount();
    void onRotaryModeChanged();

    bool keyboardClosed() const { return mIsKeyboardClosed; }
    bool refocusPending() const { return mRefocusPending; }

private:
    void leave(int eventId);

    bool mIsKeyboardClosed = false;
    bool mRefocusPending = false;
};

class ics_virtual_controls_options_auto : public plix::ScreenBase {
public:
    ics_virtual_controls_options_auto();

    void onScreenShow() override;
    void onScreenHide() override {}
    void onEvent(const std::string& widget, int eventId) override;
    using plix::ScreenBase::onEvent;

private:
    // Ticks or clears one option of the selected remote and keeps it.
    static void toggle(bool open);

    KnobFrame mKnobFrame{"6042"};
};

// The name of the remote at Data_VIRTUALCONTROLS_UGDO_SELECTED_INDEX (empty
// when there is none), put into Data_VIRTUALCONTROLS_UGDO_REMOTE_NAME.
void RefreshSelectedRemoteName();

}  // namespace vz::csm
