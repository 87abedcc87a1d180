/*
 * Holds one text in either of two encodings and turns it into UTF-8 on request. The constructors
 * convert implicitly, so a string or literal of either width can be passed where this value is
 * expected, and they set kind to say which of the two strings counts. A null pointer becomes an
 * empty text. As constructed, a narrow value has an empty wide string, and toWide does not convert
 * it.
 */
#pragma once
// A text that is either UTF-8 or wide (UTF-16 code units, the renderer's wide
// form). Row labels of dynamic lists take it.

#include <cstdint>
#include <string>
#include <utility>

class TextValue {
public:
    static constexpr std::uint8_t kNarrow = 0;
    static constexpr std::uint8_t kWide = 1;

    TextValue() = default;
    TextValue(std::string text) : narrow(std::move(text)) {}
    TextValue(const char* text) : narrow(text != nullptr ? text : "") {}
    TextValue(std::u16string text) : kind(kWide), wide(std::move(text)) {}
    TextValue(const char16_t* text) : kind(kWide), wide(text != nullptr ? text : u"") {}

    bool isWide() const { return kind == kWide; }

    // The wide text converted to UTF-8 when wide, else the narrow text. A
    // lone surrogate becomes U+FFFD.
    std::string toUtf8() const {
        if (!isWide()) {
            // Returned byte for byte; narrow text is not checked for valid UTF-8.
            return narrow;
        }
        std::string out;
        out.reserve(wide.size());
        for (std::size_t i = 0; i < wide.size(); ++i) {
            std::uint32_t unit = wide[i];
            std::uint32_t code = unit;
            if (unit >= 0xD800 && unit <= 0xDBFF) {
                // At the end of the text the missing unit reads as 0, which is no low surrogate,
                // so a trailing high surrogate takes the U+FFFD branch.
                const std::uint32_t low = i + 1 < wide.size() ? wide[i + 1] : 0;
                if (low >= 0xDC00 && low <= 0xDFFF) {
                    // D83D DE00 gives 0x10000 + 0xF400 + 0x200 = 0x1F600, which is appended as F0
                    // 9F 98 80.
                    code = 0x10000 + ((unit - 0xD800) << 10) + (low - 0xDC00);
                    // Only a complete pair uses up the second unit; after a lone high surrogate
                    // the next unit is decoded by itself.
                    ++i;
                } else {
                    code = 0xFFFD;
                }
            } else if (unit >= 0xDC00 && unit <= 0xDFFF) {
                code = 0xFFFD;
            }
            appendUtf8(out, code);
        }
        return out;
    }

    // A copy of the wide text.
    std::u16string toWide() const { return wide; }

    std::uint8_t kind = kNarrow;  // 1 = wide
    std::string narrow;
    std::u16string wide;

private:
    static void appendUtf8(std::string& out, std::uint32_t code) {
        if (code < 0x80) {
            out += static_cast<char>(code);
        } else if (code < 0x800) {
            out += static_cast<char>(0xC0 | (code >> 6));
            out += static_cast<char>(0x80 | (code & 0x3F));
        } else if (code < 0x10000) {
            out += static_cast<char>(0xE0 | (code >> 12));
            out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (code & 0x3F));
        } else {
            out += static_cast<char>(0xF0 | (code >> 18));
            out += static_cast<char>(0x80 | ((code >> 12) & 0x3F));
            out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (code & 0x3F));
        }
    }
};
