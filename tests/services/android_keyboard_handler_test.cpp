/*
 * Checks how characters and special keys arriving on the app channel become the edit field's text,
 * the keyboard's shared values and the answers sent back. A test hands raw four-byte messages to a
 * recorder, which delivers them from a second thread. The handler's work for the renderer ends in
 * hooks that edit a string standing in for the on-screen field. Results can be read only once the
 * main loop has been drained, because part of the work is posted there.
 */
#include "services/android_keyboard_handler.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <thread>
#include <vector>

#include "hmi/channels/rtos_handler.h"
#include "services/hmi_services.h"
#include "support/app_channel_recorder.h"
#include "support/calibration_setup.h"
#include "support/fake_rhmi.h"
#include "support/log_capture.h"
#include "support/main_loop_runner.h"
#include "vehicle/link/app_channel_adapter.h"

namespace {

using talvo::test::AppChannelRecorder;
using talvo::test::DrainMainLoop;
using Message = AppChannelRecorder::Message;

std::uint8_t KeyboardReceive(const std::uint8_t* data, std::uint16_t length) {
    return vz::csm::RtosHandler::handleAndroidMessage(data, length);
}

// Reads UTF-16 text that arrives behind a char pointer, up to its zero unit. Each unit is copied
// out with memcpy because a char pointer promises no alignment for char16_t. The text must end in
// a whole zero unit, not just one zero byte.
std::u16string Units(const char* text) {
    std::u16string units;
    for (const char* at = text;; at += sizeof(char16_t)) {
        char16_t unit;
        std::memcpy(&unit, at, sizeof unit);
        if (unit == 0) break;
        units.push_back(unit);
    }
    return units;
}

// The Android side types on the app channel's thread; the renderer records
// what reaches the edit field.
class KeyboardBridgeTest : public talvo::test::CalibrationFolderTest {
protected:
    void SetUp() override {
        CalibrationFolderTest::SetUp();
        SetRhmiApi(&fake, false);
        fake.hooks.setEditText = [this](const char* widget, int encoding, const char* text) {
            EXPECT_EQ(encoding, 1);
            field = Units(text);
            fieldName = widget;
            return 0;
        };
        // The field takes a character at its cursor, which only Left and
        // Right move from its end.
        fake.hooks.addEditText = [this](const char*, int, const char* text) {
            const std::u16string added = Units(text);
            field.insert(field.size() - cursorFromEnd, added);
            return 0;
        };
        // Removes the unit before the cursor. With "aXb" and the cursor one from the end, index 3
        // - 1 - 1 = 1 goes, leaving "ab"; at the start of the field nothing happens.
        fake.hooks.removeEditTextChar = [this](const char*) {
            if (field.size() > cursorFromEnd) field.erase(field.size() - cursorFromEnd - 1, 1);
            return 0;
        };
        // Hands out a pointer into the field's own storage, so it holds only until the field is
        // next changed.
        fake.hooks.getEditText = [this](const char*, const char16_t** text) {
            *text = field.c_str();
            return 0;
        };
        vz::csm::InstallHmiServices();
        vz::csm::AppChannelAdapter::getInstance().init(&KeyboardReceive);
        keyboard().setTextLength(16);
        keyboard().setInitText("dyn_lbl_ugdo_edit1", "");
        // The starting text is posted to the main loop. Draining and then clearing the recorder
        // lets each test begin with an empty field and no earlier messages.
        DrainMainLoop();
        peer.clear();
    }
    // The channel is closed first, then posted work is drained while the fake renderer is still
    // installed, since that work may call its hooks.
    void TearDown() override {
        vz::csm::AppChannelAdapter::getInstance().unInit();
        DrainMainLoop();
        SetRhmiApi(nullptr, false);
        vz::csm::ResetRtosHandlerHooks();
        vz::csm::ResetAppChannelServices();
        CalibrationFolderTest::TearDown();
    }
    static vz::csm::AndroidKeyboardHandler& keyboard() { return vz::csm::HmiServices::instance().keyboard(); }
    // Delivers the messages in order from another thread. Joining before the drain ensures that
    // everything they posted is already queued when the main loop runs.
    void type(const std::vector<Message>& messages) {
        std::thread channel([&] {
            for (const Message& message : messages) peer.deliver(message);
        });
        channel.join();
        DrainMainLoop();
    }
    // What the bridge sent back, without the echoes of what it received.
    std::vector<Message> answers() const {
        std::vector<Message> sent;
        for (const Message& message : peer.sent())
            if (message[0] != 17 && message[0] != 25 && message[0] != 26) sent.push_back(message);
        return sent;
    }

    talvo::test::FakeRhmi fake;
    AppChannelRecorder peer;
    std::u16string field;
    // Counted from the end, so an insertion or a backspace leaves it unchanged and the cursor
    // keeps its place relative to the text after it.
    std::size_t cursorFromEnd = 0;
    std::string fieldName;
};

TEST_F(KeyboardBridgeTest, CharactersFromTheTwoBytes) {
    // When one of the last two bytes is zero, the other is the character, whichever place it has.
    // When both are set, the first is the high byte: 0x04, 0x10 gives U+0410.
    type({{17, 0, 0x41, 0}, {17, 0, 0, 0x42}, {17, 0, 0x04, 0x10}});
    EXPECT_EQ(field, u"AB\u0410");
    EXPECT_EQ(keyboard().getTextLength(), 3u);
    EXPECT_EQ(KEYBOARD_TEXT_LENGTH.value(), 3);
    EXPECT_EQ(answers(), (std::vector<Message>{{28, 0, 0, 0}, {28, 0, 0, 0}, {28, 0, 0, 0}}));

    // Done: the text in UTF-8.
    type({{25, 0, 0, 0}});
    EXPECT_EQ(KEYBOARD_ENTERED_TEXT.value(), "AB\xD0\x90");
    EXPECT_EQ(answers().back(), (Message{27, 0, 0, 0}));
}

// On the desktop the computer's Left and Right move the field's cursor: a
// character goes in there, and Done takes the field's text.
TEST_F(KeyboardBridgeTest, DoneTakesTheTextAsTheFieldHoldsIt) {
    type({{17, 0, 'a', 0}, {17, 0, 'b', 0}});
    cursorFromEnd = 1;  // Left
    type({{17, 0, 'X', 0}, {25, 0, 0, 0}});
    EXPECT_EQ(field, u"aXb");
    EXPECT_EQ(KEYBOARD_ENTERED_TEXT.value(), "aXb");
    type({{25, 1, 0, 0}, {25, 0, 0, 0}});  // Backspace before the cursor
    EXPECT_EQ(KEYBOARD_ENTERED_TEXT.value(), "ab");
    EXPECT_EQ(KEYBOARD_TEXT_LENGTH.value(), 2);
}

TEST_F(KeyboardBridgeTest, NulAndUnpairedSurrogatesNeverReachTheText) {
    talvo::test::LogCapture log;
    type({{17, 0, 0, 0}});
    EXPECT_TRUE(field.empty());
    EXPECT_EQ(keyboard().getTextLength(), 0u);
    EXPECT_TRUE(answers().empty()) << "a code unit 0 is not acknowledged";
    EXPECT_TRUE(log.contains("[AndroidKeyboardHandler::updateReceivedText] code unit 0 dropped"));

    // A lone high surrogate, a pair (U+1F601) and a lone low surrogate.
    type({{17, 0, 'a', 0}, {17, 0, 0xD8, 0x3D}, {17, 0, 'b', 0}, {17, 0, 0xD8, 0x3D}, {17, 0, 0xDE, 0x01},
          {17, 0, 0xDC, 0x02}, {25, 0, 0, 0}});
    // The length counts UTF-16 units, unpaired ones included: a, D83D, b, D83D, DE01 and DC02 make
    // 6. Only the pair survives in the UTF-8 text.
    EXPECT_EQ(keyboard().getTextLength(), 6u);
    EXPECT_EQ(KEYBOARD_ENTERED_TEXT.value(), "ab\xF0\x9F\x98\x81");
}

TEST_F(KeyboardBridgeTest, FullTextTakesNoMoreCharacters) {
    std::vector<Message> letters(17, Message{17, 0, 'x', 0});
    type(letters);
    EXPECT_EQ(field, std::u16string(16, u'x'));
    EXPECT_EQ(keyboard().getTextLength(), 16u);
    EXPECT_EQ(answers().size(), 16u) << "the 17th is not acknowledged";

    // A limit below the current length does not cut what was already typed.
    keyboard().setTextLength(0);
    type({{17, 0, 'y', 0}});
    EXPECT_EQ(keyboard().getTextLength(), 16u);
}

TEST_F(KeyboardBridgeTest, SpecialKeys) {
    talvo::test::LogCapture log;
    // Backspace is answered even with nothing to delete, but the renderer is not asked to remove
    // anything.
    type({{25, 1, 0, 0}});  // backspace on an empty text
    EXPECT_EQ(answers(), (std::vector<Message>{{27, 1, 0, 0}}));
    EXPECT_EQ(fake.count("removeEditTextChar"), 0);

    type({{17, 0, 'G', 0}, {17, 0, 'o', 0}, {25, 1, 0, 0}});
    EXPECT_EQ(field, u"G");
    EXPECT_EQ(KEYBOARD_TEXT_LENGTH.value(), 1);

    peer.clear();
    type({{25, 7, 0, 0}});
    EXPECT_TRUE(answers().empty());
    EXPECT_TRUE(log.contains(
        "[AndroidKeyboardHandler::HandleSpecialKeys::Else::Do Nothing::bsendAccRequired = ] 0"));

    // The Android side reports its keyboard open, then hidden.
    int sets = 0;
    // The callback must also run for a set that leaves the value as it was, since the second
    // message reports open again.
    auto handle = KEYBOARD_AVAILABILITY_STATUS.bind([&] { ++sets; }, false, true);
    type({{26, 0, 0, 0}, {26, 0, 0, 0}});
    EXPECT_TRUE(KEYBOARD_AVAILABILITY_STATUS.value());
    EXPECT_EQ(sets, 2) << "every acknowledgement is seen";
    type({{25, 2, 0, 0}});
    EXPECT_FALSE(KEYBOARD_AVAILABILITY_STATUS.value());
    // The callback refers to a local counter, so it must be unbound before the test returns.
    KEYBOARD_AVAILABILITY_STATUS.unbind(handle);
}

TEST_F(KeyboardBridgeTest, StartingTextAndClosing) {
    keyboard().setInitText("dyn_lbl_aux_edit1", "Gar\xC3\xA4ge");
    // Six UTF-16 units, though the UTF-8 text has seven bytes. The length is already right before
    // the drain, while the field's text is checked after it.
    EXPECT_EQ(KEYBOARD_TEXT_LENGTH.value(), 6);
    DrainMainLoop();
    EXPECT_EQ(fieldName, "dyn_lbl_aux_edit1");
    EXPECT_EQ(field, u"Gar\u00E4ge");

    keyboard().setInitText("dyn_lbl_ugdo_edit1", "");
    DrainMainLoop();
    EXPECT_EQ(field, u"");
    EXPECT_EQ(KEYBOARD_TEXT_LENGTH.value(), 0);

    KEYBOARD_AVAILABILITY_STATUS.set(true);
    keyboard().closeKeyboard();
    // A second close on an already closed keyboard still sends its message, hence two equal
    // answers.
    keyboard().closeKeyboard();
    EXPECT_FALSE(KEYBOARD_AVAILABILITY_STATUS.value());
    EXPECT_EQ(answers(), (std::vector<Message>{{2, 0, 2, 7}, {2, 0, 2, 7}}));

    // The two backgrounds switch in opposition, and only once the main loop has run the posted
    // change.
    keyboard().postKeyboardFlagsOff();
    DrainMainLoop();
    EXPECT_FALSE(VC_BLACK_BACKGROUND_VISIBLE.value());
    EXPECT_TRUE(HALF_BLACK_BACKGROUND_VISIBLE.value());
    keyboard().postKeyboardFlagsOn();
    DrainMainLoop();
    EXPECT_TRUE(VC_BLACK_BACKGROUND_VISIBLE.value());
    EXPECT_FALSE(HALF_BLACK_BACKGROUND_VISIBLE.value());
}

}  // namespace
