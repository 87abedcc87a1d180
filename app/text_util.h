#pragma once
// Small text helpers: fixed-capacity texts, number parsing, C-string order and copy.

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <iosfwd>
#include <string>

std::size_t SafeStrlen(const char* s);

// Decimal text to int: leading spaces (not tabs), an optional "-", digits up to
// the first non-digit; 32-bit wrap-around on overflow; no digits gives 0.
int ParseInt(const char* s);

// As ParseInt, for texts that a user typed: the number is read in 64 bits and
// held to the int range, so a long run of digits gives INT_MAX (INT_MIN when
// negative) instead of wrapping around.
int ParseIntSaturated(const char* s);

// The standard decimal conversion of the text's leading number (leading
// white space and a sign allowed); 0 for an empty text. A text without a
// leading number, or one out of the int range, logs "Exception: " and the
// error under "StringHelpers" and gives 0.
int StringToInt(const std::string& text);

// The same reading without exceptions or logging: true with the number in
// `value` when the text starts (after white space) with an optionally signed
// decimal number within the int range; false, `value` unchanged, otherwise.
bool TryStringToInt(const std::string& text, int& value);

// A number that a store keeps as decimal text, read as TryStringToInt reads
// it (white space, an optional sign, the digits up to the first other
// character) and taken only when it lies in [lowest, highest]: true with the
// number in `value`; false, `value` unchanged, for a text without a leading
// number or a number outside the range, which is refused, never wrapped or cut.
bool TryStoredNumber(const std::string& text, std::int64_t lowest, std::int64_t highest, std::int64_t& value);
// A number as a store writes it, and nothing else: TryStoredNumber, for a
// text that is the number's decimal form exactly ("-5", not "5x", " 5",
// "+5" or "05"). A text that holds a number in part is refused whole.
bool TryWholeStoredNumber(const std::string& text, std::int64_t lowest, std::int64_t highest, std::int64_t& value);

// A text from outside for a log line: as it is, or, when longer than 40
// bytes, its first 32 bytes, "..." and its length ("(1000000 bytes)").
std::string ShownInLog(const std::string& text);

// Replaces, in place, every occurrence of `placeholder` in `text` by `value`,
// from the left; each search goes on behind the value just inserted, so a value
// that itself holds the placeholder is never replaced again. A plain search and
// replace: nothing in the text or the value is read as a format. An empty
// placeholder changes nothing.
void StringReplaceAll(std::string& text, const std::string& placeholder, const std::string& value);

// Orders two C strings, shorter first, then by the first differing byte
// (unsigned). A null pointer counts as an empty text. Returns -1, 0 or 1.
int CStringCompare(const char* a, const char* b);

// Copies the source into a field of `size` bytes (terminator included) and
// terminates it; a longer source is cut, a null source empties the field.
void CStringCopy(char* destination, const char* source, std::size_t size);

// The length in bytes of the well-formed UTF-8 character at byte `at` of a
// text of `size` bytes (1 to 4); 0 at the end or for a byte that starts no
// well-formed character (an overlong form, a surrogate, a cut sequence).
std::size_t Utf8CharacterLength(const char* text, std::size_t size, std::size_t at);

// The offset of the first byte of a text of `size` bytes that is not part of
// UTF-8 text (a NUL, or a byte of no well-formed character), or -1 when
// there is none: where a file that should hold text shows it does not.
std::ptrdiff_t FirstByteNotText(const char* text, std::size_t size);

// The length of a UTF-8 text in UTF-16 code units, the way the on-screen
// keyboard counts what is typed: a character beyond the basic plane counts
// two; a byte that does not belong to a well-formed character counts one.
std::size_t Utf16Length(const std::string& utf8);

// Reads the next line (up to "\n", which is not kept) from the stream,
// keeping at most `keep` bytes of it: the rest of a longer line is skipped
// without being held, and `cut`, when given, says so. False at the end of
// the stream, when no line is left. A read error of the stream's buffer
// ends the reading too: false, the stream marked bad.
bool ReadLineCapped(std::istream& in, std::string& line, std::size_t keep, bool* cut = nullptr);

namespace plix {

// A text of at most N characters kept in place, followed by its length.
template <std::size_t N>
struct CString {
    char text[N + 1];
    std::uint64_t length;

    constexpr CString() : text{}, length(0) {}

    constexpr CString(const char* s) : text{}, length(0) {
        if (!s) return;
        std::size_t i = 0;
        for (; i < N && s[i] != '\0'; ++i) text[i] = s[i];
        text[i] = '\0';
        length = i;
    }

    // A number text: the value formatted with "%d", so values from 2^31 up read
    // as negative numbers.
    explicit CString(unsigned number) : text{}, length(0) {
        std::snprintf(text, sizeof text, "%d", static_cast<int>(number));
    }

    const char* c_str() const { return text; }
    std::size_t size() const { return std::strlen(text); }

    friend bool operator==(const CString& a, const CString& b) { return std::strcmp(a.text, b.text) == 0; }
    friend bool operator!=(const CString& a, const CString& b) { return !(a == b); }
};

}  // namespace plix
