/*
 * Takes text typed on the Android side into an edit widget and hands it back as data items. The
 * text, widget name and maximum sit behind one lock, and the lock is released before any renderer
 * call, data item or channel message. A change reaches mText first and the widget later, in a task
 * on the main loop, so between the two mText can be ahead of what is shown. A screen names the
 * widget with setInitText and must give a positive maximum with setTextLength, or every character
 * is refused. Done only publishes the text; it does not clear it.
 */
#include "services/android_keyboard_handler.h"

#include <QString>

#include "app/event_loop.h"
#include "app/log.h"
#include "plix/screen/rhmi_api.h"
#include "vehicle/link/app_channel_adapter.h"

plix::Bindable<bool> KEYBOARD_AVAILABILITY_STATUS;
plix::Bindable<std::string> KEYBOARD_ENTERED_TEXT;
plix::Bindable<std::int32_t> KEYBOARD_TEXT_LENGTH;
// The two start values are those of a closed keyboard, the same as postKeyboardFlagsOn sets.
plix::Bindable<bool> VC_BLACK_BACKGROUND_VISIBLE{true};
plix::Bindable<bool> HALF_BLACK_BACKGROUND_VISIBLE{false};

namespace vz::csm {

namespace {

constexpr std::uint8_t kKeyDone = 0;
constexpr std::uint8_t kKeyBackspace = 1;
constexpr std::uint8_t kKeyHidden = 2;
// The renderer's encoding of NUL-terminated 16-bit text.
constexpr int kUtf16 = 1;

// The pointer is good only while the string lives unchanged, so callers keep the string in a local
// or in the task's capture during the renderer call.
const char* Units(const std::u16string& text) { return reinterpret_cast<const char*>(text.c_str()); }

std::u16string FromUtf8(const std::string& text) {
    const QString converted = QString::fromStdString(text);
    // The size counts 16-bit units, so a character outside the basic plane, such as an emoji,
    // counts as two.
    return std::u16string(reinterpret_cast<const char16_t*>(converted.utf16()),
                          static_cast<std::size_t>(converted.size()));
}

bool IsHighSurrogate(char16_t unit) { return unit >= 0xD800 && unit <= 0xDBFF; }
bool IsLowSurrogate(char16_t unit) { return unit >= 0xDC00 && unit <= 0xDFFF; }

// UTF-8 of the text; a surrogate without its partner (the Android side sends
// single code units) is left out, so the result is always valid UTF-8.
std::string ToUtf8(const std::u16string& text) {
    std::u16string paired;
    paired.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char16_t unit = text[i];
        // For D83D DE00 both units are taken and the extra ++i steps over the low one. A high unit
        // at the very end fails the bounds test and is left out.
        if (IsHighSurrogate(unit) && i + 1 < text.size() && IsLowSurrogate(text[i + 1])) {
            paired += unit;
            paired += text[++i];
        } else if (!IsHighSurrogate(unit) && !IsLowSurrogate(unit)) {
            paired += unit;
        }
    }
    return QString::fromUtf16(paired.data(), static_cast<int>(paired.size())).toStdString();
}

void PostBackgrounds(bool full) {
    plix::PostToMainLoop([full] {
        // Both items change in one task, so no other main-loop task runs while they disagree.
        VC_BLACK_BACKGROUND_VISIBLE.set(full);
        HALF_BLACK_BACKGROUND_VISIBLE.set(!full);
    });
}

}  // namespace

// The initial text is not cut to the maximum. One that is already as long refuses further
// characters until backspaces make room.
void AndroidKeyboardHandler::setInitText(const char* widget, std::string text) {
    const std::u16string converted = FromUtf8(text);
    {
        std::lock_guard<std::mutex> lock(mMutex);
        mWidget = widget != nullptr ? widget : "";
        mText = converted;
    }
    KEYBOARD_TEXT_LENGTH.set(static_cast<std::int32_t>(converted.size()));
    // The name is copied into the task because the caller's pointer may be gone when it runs; a
    // null widget becomes an empty name.
    plix::PostToMainLoop([this, name = std::string(widget != nullptr ? widget : "")] {
        std::u16string shown;
        {
            std::lock_guard<std::mutex> lock(mMutex);
            shown = mText;
        }
        plix::RhmiApi* api = GetRhmiApi();
        api->inspectResult(api->setEditText(name.c_str(), kUtf16, Units(shown)), "setInitText() Failed", name.c_str());
    });
}

void AndroidKeyboardHandler::setTextLength(std::int32_t length) {
    std::lock_guard<std::mutex> lock(mMutex);
    // Text already entered is not shortened; a smaller maximum only stops further characters.
    mMaxLength = length;
}

std::size_t AndroidKeyboardHandler::getTextLength() const {
    std::lock_guard<std::mutex> lock(mMutex);
    return mText.size();
}

void AndroidKeyboardHandler::updateReceivedText(std::uint8_t first, std::uint8_t second) {
    {
        std::lock_guard<std::mutex> lock(mMutex);
        // The test for 0 or less comes first because a negative maximum cast to size_t would
        // become huge and let everything in.
        if (mMaxLength <= 0 || mText.size() >= static_cast<std::size_t>(mMaxLength)) return;
    }
    const std::int32_t code = HandleKeybordText(first, second);
    if (code == 0) {
        // A NUL would end the edit widget's text early: neither shown nor
        // counted nor acknowledged.
        plix::Logger("AndroidKeyboardHandler::updateReceivedText").log("code unit 0 dropped");
        return;
    }
    // Acknowledged once the character is accepted, before the widget shows it.
    AppChannelAdapter::getInstance().sendRecvCharAccToAndroid();
    plix::Logger("AndroidKeyboardHandler::updateReceivedText::char_value = ").log(code);
    const std::u16string character(1, static_cast<char16_t>(code));
    {
        std::lock_guard<std::mutex> lock(mMutex);
        mText += character;
    }
    plix::PostToMainLoop([this, character] {
        std::string name;
        std::size_t length = 0;
        {
            std::lock_guard<std::mutex> lock(mMutex);
            name = mWidget;
            // The length is read when the task runs, not when the character came: if two
            // characters arrive before the first task, both tasks publish 2.
            length = mText.size();
        }
        plix::RhmiApi* api = GetRhmiApi();
        api->inspectResult(api->addEditText(name.c_str(), kUtf16, Units(character)), "addEditText() Failed",
                           name.c_str());
        KEYBOARD_TEXT_LENGTH.set(static_cast<std::int32_t>(length));
    });
}

std::int32_t AndroidKeyboardHandler::HandleKeybordText(std::uint8_t first, std::uint8_t second) {
    plix::Logger("AndroidKeyboardHandler::HandleKeybordText::byte_value_1 = ,byte_value_2 = ").log(first, second);
    if (first != 0) plix::Logger("AndroidKeyboardHandler::HandleKeybordText::byte_value_1::key_info = ").log(first);
    // 0x41, 0x00 gives 0x41, and 0x20, 0xAC gives 0x20AC. The result is 0 only when both bytes are
    // 0, which updateReceivedText drops.
    if (second == 0) return first;
    const std::int32_t code = (first << 8) + second;
    plix::Logger("AndroidKeyboardHandler::HandleKeybordText::byte_value_2::key_info = ").log(code);
    return code;
}

void AndroidKeyboardHandler::HandleSpecialKeys(std::uint8_t key) {
    plix::Logger("AndroidKeyboardHandler::HandleSpecialKeys::special_key_type = ").log(key);
    switch (key) {
    case kKeyDone:
        // Taken on the main loop, after the characters typed before it: the
        // field's text, where each went in at the field's cursor (the
        // computer's Left and Right move it on the desktop); the characters
        // in the order typed when the field cannot be read.
        plix::PostToMainLoop([this] {
            std::string name;
            std::u16string entered;
            {
                std::lock_guard<std::mutex> lock(mMutex);
                name = mWidget;
                entered = mText;
            }
            const char16_t* field = nullptr;
            // The field's text is copied here at once, so the renderer's pointer is not kept.
            if (GetRhmiApi()->getEditText(name.c_str(), &field) == 0 && field != nullptr) entered = field;
            KEYBOARD_ENTERED_TEXT.set(ToUtf8(entered));
        });
        break;
    case kKeyBackspace: {
        // Backspace on an empty text leaves the widget and the length alone but is still
        // acknowledged below.
        bool removed = false;
        {
            std::lock_guard<std::mutex> lock(mMutex);
            if (!mText.empty()) {
                mText.pop_back();
                removed = true;
            }
        }
        if (removed) {
            plix::PostToMainLoop([this] {
                std::string name;
                std::size_t length = 0;
                std::int32_t maximum = 0;
                {
                    std::lock_guard<std::mutex> lock(mMutex);
                    name = mWidget;
                    length = mText.size();
                    maximum = mMaxLength;
                }
                plix::RhmiApi* api = GetRhmiApi();
                api->inspectResult(api->removeEditTextChar(name.c_str()), "removeEditTextChar() Failed", name.c_str());
                // Compared as signed 64-bit so that a negative maximum stays negative. With a
                // maximum of 10, removing the tenth character publishes 9; with 0 or less nothing
                // is published.
                if (static_cast<std::int64_t>(length) < maximum)
                    KEYBOARD_TEXT_LENGTH.set(static_cast<std::int32_t>(length));
            });
        }
        break;
    }
    case kKeyHidden:
        plix::PostToMainLoop([] { KEYBOARD_AVAILABILITY_STATUS.set(false); });
        break;
    default:
        plix::Logger("AndroidKeyboardHandler::HandleSpecialKeys::Else::Do Nothing::bsendAccRequired = ").log(0);
        // Returns instead of breaking, so an unknown key skips the acknowledgement after the
        // switch.
        return;
    }
    AppChannelAdapter::getInstance().sendSpecialKeyAccToAndroid(key);
}

void AndroidKeyboardHandler::closeKeyboard() {
    // Set directly, unlike the hidden key's posted task, so this must be called on the main loop.
    KEYBOARD_AVAILABILITY_STATUS.set(false);
    AppChannelAdapter::getInstance().sendCloseKeyBoardMsgToAndroid();
}

void AndroidKeyboardHandler::postKeyboardFlagsOn() { PostBackgrounds(true); }

void AndroidKeyboardHandler::postKeyboardFlagsOff() { PostBackgrounds(false); }

}  // namespace vz::csm
