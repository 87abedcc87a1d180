#pragma once
// Process-wide data items of the HMI controller: the tick counters, the
// current screen and pop-up records, the rotary-controller items, the HMI
// data ids 500 to 526 shared with the statecharts, and the few flags that the
// statechart calls and the renderer callbacks write.
//
// Threads: every item here is bound by screen logic and is set on the main
// loop only. The controller's statechart-side operations post their sets.

#include <atomic>
#include <cstdint>
#include <string>

#include "plix/binding/bindable.h"
#include "plix/binding/bindable_data_pool.h"
#include "vehicle/link/susd_data_items.h"

// Tick counters, advanced by the 20 ms tick on the main loop.
extern plix::Bindable<std::uint32_t> Data_TICK_COUNTER;
extern plix::Bindable<std::uint32_t> Data_TICK_20MS;
extern plix::Bindable<std::int32_t> Data_TICK_20MS_INT;
extern plix::Bindable<std::uint32_t> Data_TICK_240MS;
extern plix::Bindable<std::uint32_t> Data_TICK_180MS;
extern plix::Bindable<std::uint32_t> Data_TICK_3S;

// Screen and pop-up records.
extern plix::Bindable<std::uint32_t> Data_CURRENT_SCREEN_ID;
extern plix::Bindable<bool> Data_IS_OVERLAY;
extern plix::Bindable<std::string> Data_CURRENT_POPUP_SCREEN;
extern plix::Bindable<std::string> Data_CURRENT_NOTIFICATION_SCREEN;
// A notification without a control of its own is up and the knob stayed with
// the page under it (main loop only; set by the pop-up handling, cleared when
// the last pop-up goes or a pop-up that takes the knob comes).
extern bool OverlayLeavesKnob;
// A pop-up that holds the knob is up: the page under it takes no knob step.
inline bool OverlayHoldsKnob() { return Data_IS_OVERLAY.value() && !OverlayLeavesKnob; }

// Rotary controller: navigation available on this display (set once at
// start-up), input to the base screen, input to the open dialog, the focused
// row of a rotary-driven list.
extern plix::Bindable<bool> MFC_ENABLED;
extern plix::Bindable<bool> MFC_KEYPRESS;
extern plix::Bindable<bool> DIALOG_MFC_KEYPRESS;
extern plix::Bindable<std::int32_t> MfcListFocusRow;
// The list ("<screen>_<list>") that reported MfcListFocusRow; set just
// before the row, so a row listener reads the list of that row.
extern plix::Bindable<std::string> MfcListFocusListId;
// The signed steps of the rotary turn being handed on, 0 between turns.
extern plix::Bindable<std::int8_t> MFC_ROTARY_STEPS;
// The faceplate Back key was let go in the virtual controls with no pop-up
// up; the screen that acts on it sets it back to false.
extern plix::Bindable<bool> Data_VIRTUALCONTROLS_FACEPLATE_BACK;
// The faceplate Back presses in the virtual controls so far, counted as the
// key comes, before the statecharts hear of it; and, while the main loop sets
// Data_VIRTUALCONTROLS_FACEPLATE_BACK for a press, that press's number (0
// otherwise). A screen that the statecharts showed in answer to the press
// (Back on a page shows the page before) came after it and leaves that set
// alone: it belongs to the screen that was in front when the key came.
extern std::atomic<std::uint32_t> FaceplateBackPresses;
extern std::uint32_t FaceplateBackSettingPress;  // main loop only
// The virtual-controls application is open: the item that is true at start,
// set by the Android side's open message and the no-IVI state and cleared in
// the virtual-switch display state.
inline constexpr auto& DATA_VC_APP_OPEN = VirtualSwitchDisplayInactive;

// The renderer's last state animation has finished.
extern plix::Bindable<bool> StateAnimationDone;
// Park assist is engaged (true at start); kept by the park-assist handling.
extern plix::Bindable<bool> ParkAssistActiveFlag;
// A camera support view is up; kept by the camera support-view handling.
extern plix::Bindable<bool> CameraViewActive;

// What the statecharts' data and event calls write.
extern plix::Bindable<std::int32_t> Data_VIRTUAL_OFF_BURNDOWN_PROGRESS;
extern plix::Bindable<bool> Data_PSC_WELCOME_VISIBILITY;   // screen "6078", first widget; shown until told otherwise
extern plix::Bindable<bool> Data_PSC_APPROACH_VISIBILITY;  // screen "6078", second widget
extern plix::BindableEvent<bool> BrightnessRefreshEvent;
// Fired on the main loop each time an animation hands the display back (the
// statecharts' 501: the start-up/shut-down service is told so too).
extern plix::BindableEvent<bool> AnimationHandBackEvent;
// Fired on the main loop each time the view manager comes back from HMI
// inactive with its Home in front (the system state after a shutdown
// prepare and a resume, say): the display is the Android side's again.
extern plix::BindableEvent<bool> HmiReturnedHomeEvent;
extern plix::Bindable<bool> DATA_MFC_KEY_ENABLE;
extern plix::Bindable<bool> DATA_APA_AVAILABLE;
extern plix::BindableEvent<bool> Data_CAMERA_AVAILABLE;

// The integer data items of the HMI data ids 500 to 526 (502 has none) live
// with the others in vehicle/link/int_data_items.h.
