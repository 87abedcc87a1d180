/*
 * Splits each 64-bit key event into action and code and offers presses and releases to the
 * registered handlers in turn. Pop-ups, key states and the language are plain state beside that
 * path. Two outgoing callbacks, one for pop-ups and one for the keyboard screen, may be unset: the
 * state here still changes, and nobody is told.
 */
#include "services/keyboard_controller.h"

#include <algorithm>

#include "app/log.h"
#include "text/display_languages.h"
#include "text/text_front_end.h"

namespace vz::csm {

namespace {

const plix::Logger& KeyboardLog() {
    static const plix::Logger logger("KeyboardController");
    return logger;
}

}  // namespace

void KeyboardController::handleKey(std::uint64_t keyEvent) {
    // For 0x000000050000004E the low half gives action 78, a press, and the high half gives code
    // 5. The code is stored before the action is checked, so an event with another action still
    // changes currentKey() but reaches no handler.
    const auto action = static_cast<std::uint32_t>(keyEvent & 0xFFFFFFFFu);
    mCurrentKey = static_cast<std::uint32_t>(keyEvent >> 32);
    if (action != kPressAction && action != kReleaseAction) return;
    // A handler may remove itself while it handles the event.
    const std::vector<KeyHandler*> handlers = mHandlers;
    for (KeyHandler* handler : handlers) {
        const bool taken = action == kReleaseAction ? handler->onKeyReleased(keyEvent) : handler->onKeyPressed(keyEvent);
        if (taken) return;
    }
}

void KeyboardController::addKeyHandler(KeyHandler* handler) {
    // The list order is the order of offering, so the handler added first can take an event before
    // the others see it. Adding one twice keeps its first place.
    if (handler != nullptr && std::find(mHandlers.begin(), mHandlers.end(), handler) == mHandlers.end())
        mHandlers.push_back(handler);
}

void KeyboardController::removeKeyHandler(KeyHandler* handler) {
    mHandlers.erase(std::remove(mHandlers.begin(), mHandlers.end(), handler), mHandlers.end());
}

void KeyboardController::setPopupCallback(std::function<void(const std::string&, int)> callback) {
    mPopupCallback = std::move(callback);
}

void KeyboardController::openPopup(const std::string& keyName) { mOpenPopups.push_back(keyName); }

void KeyboardController::closePopup() {
    // The names are moved out before the callback runs, so a callback that opens a pop-up adds to
    // a fresh list and does not disturb this loop; that pop-up waits for the next closePopup.
    const std::vector<std::string> open = std::move(mOpenPopups);
    mOpenPopups.clear();
    if (mPopupCallback)
        for (const std::string& key : open) mPopupCallback(key, 0);
}

void KeyboardController::setLanguageCode(int languageId) {
    KeyboardLog().log("setLanguageCode", languageId);
    mLanguageCode = languageId;
}

void KeyboardController::setKeyboardType(int keyboardType) {
    KeyboardLog().log("setKeyboardType", keyboardType);
    mLayout = keyboardType == 4 ? 4 : (keyboardType == 5 || keyboardType == 6) ? 5 : 0;
}

std::string KeyboardController::languageKeyLabel() const {
    const int nameText = DisplayLanguageNameTextOf(DisplayLanguageOfKeyboard(mLanguageCode));
    // Name text 0 means the language has none: never catalogue text 0.
    return nameText <= 0 ? std::string() : GetCatalogueText(static_cast<unsigned>(nameText));
}

void KeyboardController::setKeyState(int state, int position) {
    if (position < 0 || position > kWholeKeyboard) return;
    // Only zero or non-zero is kept, while the screen gets the number itself: state 2 at position
    // 7 is stored as true and passed on as (2, 7). Position 60 has its own entry and leaves those
    // of the single keys unchanged.
    mKeyStates[position] = state != 0;
    if (mSetKeyboardState) mSetKeyboardState(state, position);
}

bool KeyboardController::keyState(int position) const {
    return position >= 0 && position <= kWholeKeyboard && mKeyStates[position];
}

void KeyboardController::setKeyboardScreen(std::function<void(int, int)> setKeyboardState) {
    mSetKeyboardState = std::move(setKeyboardState);
}

}  // namespace vz::csm
