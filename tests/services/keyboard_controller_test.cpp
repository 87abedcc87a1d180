// The on-screen keyboard controller: key events to its handlers, pop-ups,
// layout, key states and the language key's label.

#include "services/keyboard_controller.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "support/log_capture.h"
#include "text/display_languages.h"

namespace {

using vz::csm::KeyboardController;

// Packs an event with the action in the low 32 bits and the key code in the high ones: action 78
// with code 0x1234 gives 0x12340000004E. The code is widened first because shifting a 32-bit value
// by 32 is undefined.
std::uint64_t KeyEvent(std::uint32_t action, std::uint32_t code) {
    return (static_cast<std::uint64_t>(code) << 32) | action;
}

// Records what it is offered and takes the events it is told to.
struct RecordingHandler : vz::csm::KeyHandler {
    explicit RecordingHandler(std::string name, std::vector<std::string>& seen) : name(std::move(name)), seen(seen) {}
    bool onKeyPressed(std::uint64_t) override {
        seen.push_back(name + " pressed");
        return takes;
    }
    bool onKeyReleased(std::uint64_t) override {
        seen.push_back(name + " released");
        return takes;
    }
    std::string name;
    // Both handlers of a test write to this one list, which shows the order between them; it must
    // outlive them.
    std::vector<std::string>& seen;
    bool takes = false;
};

TEST(KeyboardController, KeyEventsGoToTheHandlersUntilOneTakesThem) {
    struct Case {
        std::uint32_t action;
        bool firstTakes;
        std::vector<std::string> seen;
    };
    // Action 78 is offered as a press and 79 as a release, in the order of adding; 77 reaches no
    // handler.
    const Case cases[] = {
        {78, false, {"a pressed", "b pressed"}},
        {79, false, {"a released", "b released"}},
        {79, true, {"a released"}},
        {77, false, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.action);
        std::vector<std::string> seen;
        RecordingHandler a("a", seen), b("b", seen);
        a.takes = c.firstTakes;
        KeyboardController keyboard;
        keyboard.addKeyHandler(&a);
        keyboard.addKeyHandler(&b);
        // If the second adding counted, the first case would end with another "a pressed".
        keyboard.addKeyHandler(&a);  // once only
        keyboard.handleKey(KeyEvent(c.action, 0x1234));
        EXPECT_EQ(seen, c.seen);
        // The key code is kept in each case, even when no handler is called or the first one takes
        // the event.
        EXPECT_EQ(keyboard.currentKey(), 0x1234u);
    }
}

TEST(KeyboardController, ClosingTellsEveryOpenPopupOnce) {
    KeyboardController keyboard;
    std::vector<std::pair<std::string, int>> told;
    keyboard.setPopupCallback([&told](const std::string& key, int state) { told.emplace_back(key, state); });
    keyboard.openPopup("key_a");
    keyboard.openPopup("key_e");
    keyboard.closePopup();
    // Pop-ups are told in the order they were opened, with state 0, and then forgotten, so the
    // second close below has nobody to tell.
    EXPECT_EQ(told, (std::vector<std::pair<std::string, int>>{{"key_a", 0}, {"key_e", 0}}));
    EXPECT_TRUE(keyboard.openPopups().empty());
    keyboard.closePopup();
    EXPECT_EQ(told.size(), 2u);
}

TEST(KeyboardController, LayoutLanguageAndKeyStates) {
    talvo::test::LogCapture log;
    KeyboardController keyboard;
    // Types 4 and 5 have layouts of their own, 6 shares layout 5, and 3 and -1 fall back to layout
    // 0.
    for (const auto& [type, layout] : std::vector<std::pair<int, int>>{{4, 4}, {5, 5}, {6, 5}, {3, 0}, {-1, 0}}) {
        keyboard.setKeyboardType(type);
        EXPECT_EQ(keyboard.layout(), layout) << type;
    }
    keyboard.setLanguageCode(23);
    EXPECT_EQ(keyboard.languageCode(), 23);
    EXPECT_TRUE(log.contains("[KeyboardController] setLanguageCode, 23"));
    EXPECT_TRUE(log.contains("[KeyboardController] setKeyboardType, 6"));

    std::vector<std::pair<int, int>> screen;
    keyboard.setKeyboardScreen([&screen](int state, int position) { screen.emplace_back(state, position); });
    keyboard.setKeyState(2, KeyboardController::kWholeKeyboard);
    keyboard.setKeyState(1, 7);
    keyboard.setKeyState(1, 61);  // no such key
    // The whole keyboard is position 60, an entry of its own: setting it does not mark the single
    // keys, so key 8 stays false while key 7 was set by itself.
    EXPECT_TRUE(keyboard.keyState(60));
    EXPECT_TRUE(keyboard.keyState(7));
    EXPECT_FALSE(keyboard.keyState(8));
    // The whole-keyboard change reaches the screen as one call, and position 61 is not passed on
    // at all.
    EXPECT_EQ(screen, (std::vector<std::pair<int, int>>{{2, 60}, {1, 7}}));
}

TEST(KeyboardController, LanguageKeyLabelShowsNoTextForALanguageWithoutName) {
    // Labels come from the shared name table, so it is filled here; no services are built in this
    // test to do it.
    for (const auto& [id, text] : DisplayLanguageNameTexts()) SetDisplayLanguageNameText(id, text);
    KeyboardController keyboard;
    keyboard.setLanguageCode(48);  // reached from display language 43 first
    EXPECT_EQ(keyboard.languageKeyLabel(), "Español (Latinoamérica)");
    keyboard.setLanguageCode(42);  // Hebrew has name text 0: never catalogue text 0
    EXPECT_EQ(keyboard.languageKeyLabel(), "");
    // A named language after one without a name must get its label back.
    keyboard.setLanguageCode(1);
    EXPECT_EQ(keyboard.languageKeyLabel(), "Deutsch");
}

}  // namespace
