#pragma once
// The bridge to the Android side's keyboard: text entry on the virtual
// controls' naming screens is typed on the Android side, which sends each
// character and special key over the app channel. The handler keeps the
// entered text, mirrors every change into the screen's edit-text widget,
// publishes the text and its length, and acknowledges each character and
// special key back to the Android side.
//
// Threads: characters and special keys come on the app channel's thread,
// the screens call from the main loop; the text is shared under a lock. The
// renderer is called only from tasks posted to the main loop, and data items
// set off the main loop are set there too.

#include <cstdint>
#include <mutex>
#include <string>

#include "plix/binding/bindable.h"

// True while the Android side's keyboard is open.
extern plix::Bindable<bool> KEYBOARD_AVAILABILITY_STATUS;
// The entered text (UTF-8), set when the user confirms it.
extern plix::Bindable<std::string> KEYBOARD_ENTERED_TEXT;
// The number of characters in the edit field.
extern plix::Bindable<std::int32_t> KEYBOARD_TEXT_LENGTH;
// The full and the half black background of the virtual controls' background
// screen: the half one shows while the keyboard is open.
extern plix::Bindable<bool> VC_BLACK_BACKGROUND_VISIBLE;
extern plix::Bindable<bool> HALF_BLACK_BACKGROUND_VISIBLE;

namespace vz::csm {

class AndroidKeyboardHandler {
public:
    AndroidKeyboardHandler() = default;
    AndroidKeyboardHandler(const AndroidKeyboardHandler&) = delete;
    AndroidKeyboardHandler& operator=(const AndroidKeyboardHandler&) = delete;

    // Starts editing `widget` with `text` (UTF-8) and shows it there.
    void setInitText(const char* widget, std::string text);
    // The most characters taken; 0 or less takes none.
    void setTextLength(std::int32_t length);
    // The number of characters entered so far.
    std::size_t getTextLength() const;

    // One typed character in two bytes; dropped, unacknowledged, once the
    // text is full.
    void updateReceivedText(std::uint8_t first, std::uint8_t second);
    // The character of two bytes: the first alone when the second is 0, else
    // one 16-bit unit with the first byte high.
    static std::int32_t HandleKeybordText(std::uint8_t first, std::uint8_t second);
    // 0 done, 1 backspace, 2 keyboard hidden on the Android side; others are
    // only logged.
    void HandleSpecialKeys(std::uint8_t key);

    // Marks the keyboard closed and asks the Android side to close it.
    void closeKeyboard();
    // The backgrounds for a closed (on) and an open (off) keyboard.
    void postKeyboardFlagsOn();
    void postKeyboardFlagsOff();

private:
    mutable std::mutex mMutex;
    std::string mWidget;
    std::u16string mText;
    std::int32_t mMaxLength = 0;
};

}  // namespace vz::csm
