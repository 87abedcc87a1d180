#pragma once
// KeyboardController: the one on-screen keyboard of the HMI services. It
// takes the key events of the key dispatcher and offers them to its key
// handlers, keeps the open key pop-ups, the keyboard language and layout, and
// the key states it passes to the keyboard screen.
//
// Threads: main loop only.

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace vz::csm {

// A receiver of key events; the controller offers an event to its handlers in
// order until one takes it (returns true).
class KeyHandler {
public:
    virtual ~KeyHandler() = default;
    // Key action 78.
    virtual bool onKeyPressed(std::uint64_t keyEvent) = 0;
    // Key action 79.
    virtual bool onKeyReleased(std::uint64_t keyEvent) = 0;
};

class KeyboardController {
public:
    static constexpr std::uint32_t kPressAction = 78;
    static constexpr std::uint32_t kReleaseAction = 79;
    // The key position that stands for the whole keyboard.
    static constexpr int kWholeKeyboard = 60;

    // {low 32 bits: key action, high 32 bits: key code}. Stores the code;
    // action 79 goes to the handlers' onKeyReleased, 78 to onKeyPressed.
    void handleKey(std::uint64_t keyEvent);
    std::uint32_t currentKey() const { return mCurrentKey; }

    // Handlers are not owned; a handler removes itself before it dies.
    void addKeyHandler(KeyHandler* handler);
    void removeKeyHandler(KeyHandler* handler);

    // Pop-ups: each open key pop-up is told (key name, 0) on closePopup.
    void setPopupCallback(std::function<void(const std::string& keyName, int state)> callback);
    void openPopup(const std::string& keyName);
    void closePopup();
    const std::vector<std::string>& openPopups() const { return mOpenPopups; }

    // Logs "setLanguageCode" and selects the language of the key labels.
    void setLanguageCode(int languageId);
    int languageCode() const { return mLanguageCode; }
    // Logs "setKeyboardType" and selects the layout: 4 -> 4, 5 and 6 -> 5,
    // anything else -> 0.
    void setKeyboardType(int keyboardType);
    int layout() const { return mLayout; }

    // The label of the language key: the name text of the current keyboard
    // language in the current display language; "" when that language has
    // no name text.
    std::string languageKeyLabel() const;

    // Stores the state of a key (0-59) or of the whole keyboard (60) and
    // passes (state, position) to the keyboard screen.
    void setKeyState(int state, int position);
    bool keyState(int position) const;
    void setKeyboardScreen(std::function<void(int state, int position)> setKeyboardState);

private:
    std::uint32_t mCurrentKey = 0;
    std::vector<KeyHandler*> mHandlers;
    std::function<void(const std::string&, int)> mPopupCallback;
    std::vector<std::string> mOpenPopups;
    int mLanguageCode = 0;
    int mLayout = 0;
    bool mKeyStates[kWholeKeyboard + 1] = {};
    std::function<void(int, int)> mSetKeyboardState;
};

}  // namespace vz::csm
