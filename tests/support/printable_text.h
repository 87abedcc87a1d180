#pragma once
// What a log must be: text. Valid UTF-8 with no control character but the
// line ends between its lines (no C0 byte, no DEL, nothing of
// U+0080-U+009F); `why` names the first byte that is not.

#include <cstddef>
#include <string>

namespace talvo::test {

inline bool PrintableLines(const std::string& text, std::string& why) {
    for (std::size_t at = 0; at < text.size();) {
        const auto byte = static_cast<unsigned char>(text[at]);
        if (byte == '\n' || (byte >= 0x20 && byte < 0x7F)) {
            ++at;
            continue;
        }
        const std::size_t length = byte >= 0xF0 && byte <= 0xF4   ? 4
                                   : byte >= 0xE0 && byte <= 0xEF ? 3
                                   : byte >= 0xC2 && byte <= 0xDF ? 2
                                                                  : 0;
        if (length == 0 || at + length > text.size()) {
            why = "byte " + std::to_string(byte) + " at " + std::to_string(at);
            return false;
        }
        unsigned long point = byte & (0xFF >> (length + 1));
        for (std::size_t i = 1; i < length; ++i) {
            const auto next = static_cast<unsigned char>(text[at + i]);
            if ((next & 0xC0) != 0x80) {
                why = "cut sequence at " + std::to_string(at);
                return false;
            }
            point = (point << 6) | (next & 0x3F);
        }
        const unsigned long least[] = {0, 0, 0x80, 0x800, 0x10000};
        if (point < least[length] || point > 0x10FFFF || (point >= 0xD800 && point <= 0xDFFF) || point <= 0x9F) {
            why = "code point " + std::to_string(point) + " at " + std::to_string(at);
            return false;
        }
        at += length;
    }
    return true;
}

}  // namespace talvo::test
