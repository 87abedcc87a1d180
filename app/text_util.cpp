/*
 * Converts, compares, copies and checks texts that may be null, cut short, out of range or not
 * UTF-8. The number readers differ in what they do with bad input: ParseInt wraps,
 * ParseIntSaturated clamps, StringToInt logs and gives 0, and the Try functions refuse, all of
 * these last resting on TryStoredNumber. The UTF-8 functions build on Utf8CharacterLength, whose 0
 * means that no well-formed character starts there. ReadLineCapped bounds the memory that one line
 * can take.
 */
#include "app/text_util.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <climits>
#include <istream>
#include <stdexcept>
#include <system_error>

#include "app/log.h"

std::size_t SafeStrlen(const char* s) { return s ? std::strlen(s) : 0; }

namespace {

// Skips the leading spaces and the sign of a number text; true when the sign
// was there.
bool SkipBlanksAndSign(const char*& s) {
    while (*s == ' ') ++s;
    // Only one minus is taken; a plus sign or a tab stays in place, so the callers find no digit
    // and give 0.
    if (*s != '-') return false;
    ++s;
    return true;
}

}  // namespace

int ParseInt(const char* s) {
    if (!s) return 0;
    const bool negative = SkipBlanksAndSign(s);
    // Counted unsigned, because signed overflow would be undefined: "4294967297" wraps to 1.
    std::uint32_t value = 0;
    while (*s >= '0' && *s <= '9') {
        value = value * 10u + static_cast<std::uint32_t>(*s - '0');
        ++s;
    }
    if (negative) value = 0u - value;
    return static_cast<int>(value);
}

int ParseIntSaturated(const char* s) {
    if (!s) return 0;
    const bool negative = SkipBlanksAndSign(s);
    // One past INT_MAX is INT_MIN's magnitude; the digits stop counting there.
    const std::int64_t limit = negative ? std::int64_t{INT_MAX} + 1 : std::int64_t{INT_MAX};
    std::int64_t value = 0;
    // Clamping after each digit keeps the product far below the 64-bit limit, however many digits
    // follow. "2147483648" gives 2147483647, and with a minus sign -2147483648.
    for (; *s >= '0' && *s <= '9'; ++s) value = std::min(limit, value * 10 + (*s - '0'));
    return static_cast<int>(negative ? -value : value);
}

void StringReplaceAll(std::string& text, const std::string& placeholder, const std::string& value) {
    // An empty placeholder is found at every position, so the loop below would not end.
    if (placeholder.empty()) return;
    for (std::size_t at = text.find(placeholder); at != std::string::npos;
         at = text.find(placeholder, at + value.size())) {
        text.replace(at, placeholder.size(), value);
    }
}

int CStringCompare(const char* a, const char* b) {
    const std::size_t la = SafeStrlen(a);
    const std::size_t lb = SafeStrlen(b);
    if (la != lb) return la < lb ? -1 : 1;
    // Reached only with equal lengths, so a lone null here faces an empty text and sorts before
    // it.
    if (!a && b) return -1;
    if (a && !b) return 1;
    if (la == 0) return 0;
    for (std::size_t i = 0; i < la; ++i) {
        const auto ca = static_cast<unsigned char>(a[i]);
        const auto cb = static_cast<unsigned char>(b[i]);
        if (ca != cb) return ca < cb ? -1 : 1;
    }
    return 0;
}

void CStringCopy(char* destination, const char* source, std::size_t size) {
    if (!destination || size == 0) return;
    if (!source) {
        destination[0] = '\0';
        return;
    }
    // Only the characters the source has are read, so a short source is safe.
    const std::size_t n = std::min(std::strlen(source), size - 1);
    // memmove, so that source and destination may overlap. With a size of 4, "abcdef" becomes
    // "abc" and the terminator.
    std::memmove(destination, source, n);
    destination[n] = '\0';
}

bool TryStringToInt(const std::string& text, int& value) {
    std::int64_t parsed = 0;
    if (!TryStoredNumber(text, INT_MIN, INT_MAX, parsed)) return false;
    value = static_cast<int>(parsed);
    return true;
}

bool TryWholeStoredNumber(const std::string& text, std::int64_t lowest, std::int64_t highest, std::int64_t& value) {
    std::int64_t number = 0;
    // Writing the number back and comparing refuses every other spelling: "05" reads as 5, which
    // is written "5". "-0" is refused too.
    if (!TryStoredNumber(text, lowest, highest, number) || std::to_string(number) != text) return false;
    value = number;
    return true;
}

bool TryStoredNumber(const std::string& text, std::int64_t lowest, std::int64_t highest, std::int64_t& value) {
    const char* p = text.c_str();
    const char* end = p + text.size();
    while (p != end && std::isspace(static_cast<unsigned char>(*p)) != 0) ++p;
    // from_chars takes a minus sign only; a plus sign must precede a digit.
    if (p != end && *p == '+') {
        ++p;
        // Without this check "+-5" would pass, as from_chars would read the "-5" behind the plus.
        if (p == end || *p < '0' || *p > '9') return false;
    }
    std::int64_t parsed = 0;
    // A number beyond 64 bits is out of range as well.
    const std::from_chars_result result = std::from_chars(p, end, parsed);
    // The end position is not looked at, so "12abc" gives 12; a text without digits is refused
    // through the error code.
    if (result.ec != std::errc() || parsed < lowest || parsed > highest) return false;
    value = parsed;
    return true;
}

std::string ShownInLog(const std::string& text) {
    if (text.size() <= 40) return text;
    return text.substr(0, 32) + "... (" + std::to_string(text.size()) + " bytes)";
}

int StringToInt(const std::string& text) {
    if (text.empty()) return 0;
    try {
        // stoi throws both for a text without a number and for one out of the int range.
        return std::stoi(text);
    } catch (const std::exception& e) {
        plix::Logger("StringHelpers").log("Exception: ", e.what());
        return 0;
    }
}

std::size_t Utf8CharacterLength(const char* text, std::size_t size, std::size_t at) {
    const auto* bytes = reinterpret_cast<const unsigned char*>(text);
    // The index is tested before the byte is read, so a character cut off at the end of the text
    // never reads past it.
    const auto continuation = [&](std::size_t i, unsigned char low, unsigned char high) {
        return i < size && bytes[i] >= low && bytes[i] <= high;
    };
    if (at >= size) return 0;
    const unsigned char lead = bytes[at];
    if (lead <= 0x7F) return 1;
    // 0xC0 and 0xC1 could only start overlong forms, and 0x80 to 0xBF only continue a character;
    // all of them fall through to 0.
    if (lead >= 0xC2 && lead <= 0xDF) return continuation(at + 1, 0x80, 0xBF) ? 2 : 0;
    if (lead >= 0xE0 && lead <= 0xEF) {
        // No overlong forms and no surrogates.
        const unsigned char low = lead == 0xE0 ? 0xA0 : 0x80;
        const unsigned char high = lead == 0xED ? 0x9F : 0xBF;
        return continuation(at + 1, low, high) && continuation(at + 2, 0x80, 0xBF) ? 3 : 0;
    }
    if (lead >= 0xF0 && lead <= 0xF4) {
        // After 0xF0 a second byte below 0x90 would be an overlong form; after 0xF4 one above 0x8F
        // would lie beyond U+10FFFF, the last code point.
        const unsigned char low = lead == 0xF0 ? 0x90 : 0x80;
        const unsigned char high = lead == 0xF4 ? 0x8F : 0xBF;
        return continuation(at + 1, low, high) && continuation(at + 2, 0x80, 0xBF) && continuation(at + 3, 0x80, 0xBF)
                   ? 4
                   : 0;
    }
    return 0;
}

std::ptrdiff_t FirstByteNotText(const char* text, std::size_t size) {
    for (std::size_t at = 0; at < size;) {
        const std::size_t length = Utf8CharacterLength(text, size, at);
        // NUL is a well-formed one-byte character, so it needs its own test.
        if (length == 0 || text[at] == '\0') return static_cast<std::ptrdiff_t>(at);
        at += length;
    }
    return -1;
}

std::size_t Utf16Length(const std::string& utf8) {
    std::size_t units = 0;
    for (std::size_t i = 0; i < utf8.size();) {
        // A byte of no well-formed character counts one.
        const std::size_t length = std::max<std::size_t>(Utf8CharacterLength(utf8.data(), utf8.size(), i), 1);
        // Four bytes encode U+10000 and above, which UTF-16 writes as a surrogate pair. One-, two-
        // and four-byte characters in a row count 1 + 1 + 2 = 4.
        units += length == 4 ? 2 : 1;
        i += length;
    }
    return units;
}

bool ReadLineCapped(std::istream& in, std::string& line, std::size_t keep, bool* cut) {
    line.clear();
    if (cut != nullptr) *cut = false;
    std::streambuf* buffer = in.rdbuf();
    if (buffer == nullptr || !in.good()) return false;
    using Traits = std::char_traits<char>;
    // The buffer is read directly, so its read errors (a file stream's
    // throws, "Is a directory") do not pass through the stream's own guard:
    // one ends the reading with the stream marked bad, the line unfinished.
    Traits::int_type c = Traits::eof();
    bool any = false;
    try {
        c = buffer->sbumpc();
        // Tells an empty line, whose newline was read, from the end of the stream, where nothing
        // was.
        any = !Traits::eq_int_type(c, Traits::eof());
        while (!Traits::eq_int_type(c, Traits::eof()) && Traits::to_char_type(c) != '\n') {
            // With `keep` at 3, "abcdef" leaves "abc" and sets `cut`; the rest is still consumed,
            // so the next call starts at the next line.
            if (line.size() < keep) {
                line += Traits::to_char_type(c);
            } else if (cut != nullptr) {
                *cut = true;
            }
            c = buffer->sbumpc();
        }
    } catch (...) {
        line.clear();
        in.setstate(std::ios::badbit);
        return false;
    }
    if (!any) {
        in.setstate(std::ios::eofbit | std::ios::failbit);
        return false;
    }
    // A last line without a newline is still returned; the end mark set here makes the next call
    // return false.
    if (Traits::eq_int_type(c, Traits::eof())) in.setstate(std::ios::eofbit);
    return true;
}
