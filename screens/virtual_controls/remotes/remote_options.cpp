/*
 * Lets the driver rename a stored garage-door remote and switch its automatic opening and closing.
 * The selected index item ties the screens together: each operation checks it and then reads or
 * writes that entry of the remote store. Naming is a round trip through the Android keyboard: the
 * options screen asks for it, the keyboard's availability raises the event for the naming screen,
 * and the entered text is stored and leads back. The data items carry what is displayed, so they
 * are refreshed from the store at show.
 */
#include "screens/virtual_controls/remotes/remote_options.h"

#include "app/log.h"
#include "hmi/controller/hmi_data.h"
#include "plix/binding/pools/pools_group2.h"
#include "screens/data/data_items.h"
#include "screens/virtual_controls/base/keyboard_naming.h"
#include "screens/virtual_controls/base/screen_conventions.h"
#include "services/hmi_services.h"
#include "statechart/model/events/events.h"
#include "vehicle/link/app_channel_adapter.h"
#include "vehicle/link/ugdo_remote_store.h"

namespace vz::csm {

// The keyboard lets through no longer name than the store takes.
static_assert(static_cast<std::size_t>(ics_virtual_controls_options_name::kMaxNameLength) == kUgdoMaxNameLength);

namespace {

constexpr char kRemoteOptionsOptions[] = "6035";
constexpr char kNaming[] = "6041";
constexpr char kAutomatic[] = "6042";
constexpr char kRemoteOptionsNameTag[] = "ics_virtual_controls_options_name";

// The range is checked before narrowing, since -1 would become 255 and 256 would become 0. On
// false, index is left untouched. True means only that the index fits the store's capacity;
// whether a remote exists there is checked separately in toggle.
bool SelectedIndex(std::uint8_t& index) {
    const int selected = Data_VIRTUALCONTROLS_UGDO_SELECTED_INDEX.value();
    if (selected < 0 || selected >= static_cast<int>(kUgdoMaxRemotes)) return false;
    index = static_cast<std::uint8_t>(selected);
    return true;
}

}  // namespace

void RefreshSelectedRemoteName() {
    std::uint8_t index = 0;
    // The condition fills index before the store is read with it. Without a valid selection the
    // name becomes empty, so the name of an earlier remote does not stay on display.
    Data_VIRTUALCONTROLS_UGDO_REMOTE_NAME.set(
        SelectedIndex(index) ? GetUniversalRemoteStore().getRemoteInfo(index).getRemoteName() : std::string());
}

// --- Options screen ---------------------------------------------------------

ics_virtual_controls_options::ics_virtual_controls_options() : plix::ScreenBase(kRemoteOptionsOptions) {}

void ics_virtual_controls_options::onScreenShow() {
    RefreshSelectedRemoteName();
    bind([] { LeaveUgdoEditIfVehicleMoving(); }, kBindEverySetCallNow, VSADP_VehSpdAvgDrvnAuth);
    bind([this] { onRotaryModeChanged(); }, kBindCallNow, MFC_KEYPRESS);
    // Not called at show: a keyboard still open from the naming screen would otherwise lead
    // straight back into it. Only a status set while this screen is shown raises the naming event.
    bind([] { sendOptionNameEvent(); }, kBindEverySet, Data_KEYBOARD_AVAILABILITY_STATUS);
    bind([] { updateNameEntryEnabled(); }, kBindEverySetCallNow, Data_ICS_SUSD_SYSTEM_STATES);
}

void ics_virtual_controls_options::LeaveUgdoEditIfVehicleMoving() {
    // Speed updates trigger this check, but the motion status decides: 0 or less stays, above 0
    // goes back and then raises the snackbar event.
    if (VMMP_VehMtnMvmtStatAuth.value() <= 0) return;
    SendToModel(evG_Remote_back::kId);
    SendToModel(evI_Remotes_Edit_ParkMode_Snackbar::kId);
}

void ics_virtual_controls_options::sendOptionNameEvent() {
    if (Data_KEYBOARD_AVAILABILITY_STATUS.value()) {
        SendToModel(evG_Remote_OptionsName::kId);
        return;
    }
    plix::Logger("ics_virtual_controls_options::sendOptionNameEvent::Data_KEYBOARD_AVAILABILITY_STATUS = ")
        .log(Data_KEYBOARD_AVAILABILITY_STATUS.value());
}

void ics_virtual_controls_options::updateNameEntryEnabled() {
    const int state = static_cast<int>(Data_ICS_SUSD_SYSTEM_STATES.value());
    // The item gates the name key in onEvent. States 18 and 19 give 0 and the key does nothing;
    // any other state, such as 17, gives 1.
    Data_VIRTUAL_CONTROLS_NAME_ENTRY_ENABLED.set(state == 18 || state == 19 ? 0 : 1);
}

void ics_virtual_controls_options::onRotaryModeChanged() {
    mUpDownFocused = false;
    if (MFC_KEYPRESS.value()) {
        SetScreenFocus(kRemoteOptionsOptions, 1, 1);
    } else {
        mRefocusPending = true;
        SetScreenFocus(kRemoteOptionsOptions, 0, 0);
    }
}

void ics_virtual_controls_options::onScreenHide() {
    unbindAll();
    mUpDownFocused = false;
    mRefocusPending = false;
}

void ics_virtual_controls_options::onEvent(const std::string&, int eventId) {
    // The event that restores the focus is not used up here and still runs through the switch: a
    // first Up sets (1, 1) and then (2, 1). While an overlay holds the knob, the focus goes to the
    // popup and the flag stays set, so this screen takes the focus back with the first event after
    // the overlay is gone.
    if (mRefocusPending && MFC_KEYPRESS.value()) {
        if (OverlayHoldsKnob()) {
            SetScreenFocus(Data_CURRENT_POPUP_SCREEN.value(), 1, 1);
        } else {
            mRefocusPending = false;
            SetScreenFocus(kRemoteOptionsOptions, 1, 1);
        }
    }
    switch (eventId) {
        case evG_MFC_Up_Press::kId:
            mUpDownFocused = true;
            SetScreenFocus(kRemoteOptionsOptions, 2, 1);
            break;
        case evG_MFC_Down_Press::kId:
            mUpDownFocused = true;
            SetScreenFocus(kRemoteOptionsOptions, 2, ControlsActive.value() ? 2 : 3);
            break;
        case evG_MFC_Right_Press::kId:
        case evG_MFC_Back_Press::kId:
            break;
        case evG_MFC_Left_Press::kId:
            PassToDispatcher(evG_Remote_back::kId);
            break;
        case evG_MFC_CW_Rotation::kId:
        case evG_MFC_CCW_Rotation::kId:
            if (mUpDownFocused) SetScreenFocus(kRemoteOptionsOptions, 1, eventId == evG_MFC_CW_Rotation::kId ? 1 : 3);
            mUpDownFocused = false;
            break;
        case evG_Remote_OptionsName::kId:
            // The key only asks for the keyboard. The same event id goes to the model from
            // sendOptionNameEvent once the keyboard reports that it is available.
            if (Data_VIRTUAL_CONTROLS_NAME_ENTRY_ENABLED.value() == 1)
                AppChannelAdapter::getInstance().sendOpenKeyBoardMsgToAndroid();
            break;
        default:
            PassToDispatcher(eventId);
    }
}

// --- Naming screen ----------------------------------------------------------

ics_virtual_controls_options_name::ics_virtual_controls_options_name() : plix::ScreenBase(kNaming) {}

void ics_virtual_controls_options_name::onScreenShow() {
    plix::Logger("ics_virtual_controls_options_name ::onScreenShow::Entry ").log("");
    bind([] { ApplyKeyboardLayout(); }, kBindCallNow, Data_KEYBOARD_AVAILABILITY_STATUS);
    // Must come before setInitText, which takes the name from the item refreshed here.
    RefreshSelectedRemoteName();
    AndroidKeyboardHandler& keyboard = HmiServices::instance().keyboard();
    keyboard.setTextLength(kMaxNameLength);
    keyboard.setInitText(kEditWidget, Data_VIRTUALCONTROLS_UGDO_REMOTE_NAME.value());
    bind([this] { onRotaryModeChanged(); }, kBindCallNow, MFC_KEYPRESS);
    // Not called at show, so text left from an earlier entry is not saved under this remote. It
    // listens to every set and not just to changes, so confirming the same text again still saves
    // and leaves.
    bind([this] { onSaveoptionName(); }, kBindEverySet, Data_KEYBOARD_ENTERED_TEXT);
    bind([] { updateCharCount(); }, kBindEverySetCallNow, Data_KEYBOARD_TEXT_LENGTH);
}

void ics_virtual_controls_options_name::onRotaryModeChanged() {
    if (MFC_KEYPRESS.value()) {
        SetScreenFocus(kNaming, 2, 1);
    } else {
        mRefocusPending = true;
        SetScreenFocus(kNaming, 0, 0);
    }
}

void ics_virtual_controls_options_name::updateCharCount() {
    // The length is converted to int so that the subtraction is signed. One character below the
    // limit gives 1 left and sets the one-character flag; at the limit 0 are left and the flag is
    // 0.
    Data_VIRTUALCONTROLS_UGDO_NAME_CHARS_LEFT.set(kMaxNameLength - static_cast<int>(Data_KEYBOARD_TEXT_LENGTH.value()));
    Data_VIRTUALCONTROLS_UGDO_NAME_ONE_CHAR_LEFT.set(Data_VIRTUALCONTROLS_UGDO_NAME_CHARS_LEFT.value() == 1 ? 1 : 0);
}

void ics_virtual_controls_options_name::onEvent(const std::string&, int eventId) {
    if (mRefocusPending && MFC_KEYPRESS.value()) {
        mRefocusPending = false;
        SetScreenFocus(kNaming, 2, 1);
    }
    switch (eventId) {
        case evG_EditText::kId:
            OpenKeyboardIfClosed("ics_virtual_controls_options_name ::onEvent::Do Nothing::Data_KEYBOARD_AVAILABILITY_STATUS = ");
            break;
        case evG_MFC_Up_Press::kId:
        case evG_MFC_Down_Press::kId:
        case evG_MFC_CW_Rotation::kId:
        case evG_MFC_CCW_Rotation::kId:
            // The knob has a single target on this screen, so every direction keeps the focus at
            // (2, 1).
            SetScreenFocus(kNaming, 2, 1);
            break;
        case evG_MFC_Right_Press::kId:
        case evG_MFC_Back_Press::kId:
            break;
        case evG_MFC_Left_Press::kId:
            leave(evG_Remote_Options_back::kId);
            break;
        case evG_Home::kId:
        case evG_Remote_Options_back::kId:
            leave(eventId);
            break;
        default:
            PassToDispatcher(eventId);
    }
}

void ics_virtual_controls_options_name::leave(int eventId) {
    // Set before the event is passed on, because the event can hide the screen and onScreenHide
    // hands this flag to CloseKeyboardAtHide.
    mIsKeyboardClosed = true;
    HmiServices::instance().keyboard().closeKeyboard();
    PassToDispatcher(eventId);
}

void ics_virtual_controls_options_name::onSaveoptionName() {
    AndroidKeyboardHandler& keyboard = HmiServices::instance().keyboard();
    // Empty input keeps the stored name, yet the screen still goes back and closes the keyboard
    // below.
    if (keyboard.getTextLength() != 0) {
        Data_VIRTUALCONTROLS_UGDO_REMOTE_NAME.set(Data_KEYBOARD_ENTERED_TEXT.value());
        UGDOPersistantDataHandler& store = GetUniversalRemoteStore();
        std::uint8_t index = 0;
        if (SelectedIndex(index)) store.setRemoteName(index, Data_VIRTUALCONTROLS_UGDO_REMOTE_NAME.value());
        // The new name is set in the store first and then saved. A failed save is only logged: the
        // item keeps the new name and the screen leaves as usual.
        if (!store.updateAndSaveRemotesData())
            plix::Logger(kRemoteOptionsNameTag).log(" updateAndSaveRemotesData failed ");
    } else {
        plix::Logger("ics_virtual_controls_options_name::onSaveoptionName::Entered text is empty ").log("");
    }
    PassToDispatcher(evG_Remote_Options_back::kId);
    keyboard.closeKeyboard();
}

void ics_virtual_controls_options_name::onScreenHide() {
    plix::Logger("ics_virtual_controls_options_name ::onScreenHide::Entry ").log("");
    CloseKeyboardAtHide(mIsKeyboardClosed);
}

// --- Automatic opening and closing --------------------------------------------

namespace {

// The check boxes show the options of the selected remote (both clear when
// there is none).
void ShowAutoOptions() {
    std::uint8_t index = 0;
    RemoteInfo remote;
    // With no valid selection the default RemoteInfo is shown instead of the options of the remote
    // displayed before.
    if (SelectedIndex(index)) remote = GetUniversalRemoteStore().getRemoteInfo(index);
    UgdoAutoOpenState.set(remote.getAutoOpen() ? 1 : 0);
    UgdoAutoCloseState.set(remote.getAutoClose() ? 1 : 0);
}

}  // namespace

ics_virtual_controls_options_auto::ics_virtual_controls_options_auto() : plix::ScreenBase(kAutomatic) {}

void ics_virtual_controls_options_auto::onScreenShow() {
    ShowAutoOptions();
    mKnobFrame.bind(*this);
}

void ics_virtual_controls_options_auto::toggle(bool open) {
    std::uint8_t index = 0;
    UGDOPersistantDataHandler& store = GetUniversalRemoteStore();
    // The index must also lie below the remote count: with two remotes stored, index 2 fits the
    // capacity but names no remote and is refused.
    if (!SelectedIndex(index) || index >= store.getRemoteCount()) {
        plix::Logger("ics_virtual_controls_options_auto::toggle::no remote selected").log(
            Data_VIRTUALCONTROLS_UGDO_SELECTED_INDEX.value());
        return;
    }
    const RemoteInfo remote = store.getRemoteInfo(index);
    // Both options are stored together, so the one not toggled is carried over. With opening off
    // and closing on, toggle(true) stores on and on, and toggle(false) stores off and off.
    const bool autoOpen = open ? !remote.getAutoOpen() : remote.getAutoOpen();
    const bool autoClose = open ? remote.getAutoClose() : !remote.getAutoClose();
    // If the store refuses, the check boxes keep their state. After success they are read back
    // from the store, so they show what it holds.
    if (!store.setRemoteAutoOptions(index, autoOpen, autoClose)) return;
    ShowAutoOptions();
}

void ics_virtual_controls_options_auto::onEvent(const std::string& widget, int eventId) {
    if (mKnobFrame.takesFirstKey()) return;
    switch (eventId) {
        case evG_Remotes_Options_Auto_Open::kId:
            toggle(true);
            break;
        case evG_Remotes_Options_Auto_Close::kId:
            toggle(false);
            break;
        default:
            plix::ScreenBase::onEvent(widget, eventId);
    }
}

}  // namespace vz::csm
