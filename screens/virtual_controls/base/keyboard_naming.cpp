/*
 * Drives the Android keyboard for the naming screens from one shared item,
 * Data_KEYBOARD_AVAILABILITY_STATUS, read afresh at each layout or open call; the hide step goes
 * by the caller's flag instead.
 */
#include "screens/virtual_controls/base/keyboard_naming.h"

#include "app/log.h"
#include "screens/data/data_items.h"
#include "services/hmi_services.h"
#include "vehicle/link/app_channel_adapter.h"

namespace vz::csm {

void ApplyKeyboardLayout() {
    AndroidKeyboardHandler& keyboard = HmiServices::instance().keyboard();
    if (Data_KEYBOARD_AVAILABILITY_STATUS.value())
        keyboard.postKeyboardFlagsOff();
    else
        keyboard.postKeyboardFlagsOn();
}

void OpenKeyboardIfClosed(const char* openTag) {
    if (!Data_KEYBOARD_AVAILABILITY_STATUS.value())
        AppChannelAdapter::getInstance().sendOpenKeyBoardMsgToAndroid();
    else
        plix::Logger(openTag).log(Data_KEYBOARD_AVAILABILITY_STATUS.value());
}

void CloseKeyboardAtHide(bool& keyboardClosed) {
    AndroidKeyboardHandler& keyboard = HmiServices::instance().keyboard();
    // One-shot: the flag spares this hide the close call and is cleared, so the next hide closes
    // the keyboard again unless the flag is set anew.
    if (keyboardClosed)
        keyboardClosed = false;
    else
        keyboard.closeKeyboard();
    Data_KEYBOARD_TEXT_LENGTH.set(0);
    keyboard.postKeyboardFlagsOn();
}

}  // namespace vz::csm
