/*
 * Reads a record from left to right, each number up to its comma and then the rest as the name,
 * and returns at the first fault; numbers already parsed stay in the caller's array.
 */
#include "app/record_line.h"

#include <charconv>

#include "app/text_util.h"

namespace {

bool ParseWhole(const char* first, const char* last, std::int32_t& out) {
    // from_chars skips no leading space and takes no plus sign. It stops at the first character it
    // cannot use, so "12x" gives 12 but fails the end check, and a value beyond 32 bits gives an
    // error.
    const auto [end, error] = std::from_chars(first, last, out);
    return first != last && error == std::errc() && end == last;
}

bool HasControlCharacter(const std::string& text) {
    for (const char c : text) {
        // As a signed char, a UTF-8 byte from 0x80 up would be negative and pass for a control
        // character.
        const auto byte = static_cast<unsigned char>(c);
        if (byte < 0x20 || byte == 0x7F) return true;
    }
    return false;
}

}  // namespace

std::string ReadRecordLine(const std::string& line, bool cut, const RecordLineFormat& format, std::int32_t* numbers,
                           std::string& name) {
    std::size_t start = 0;
    for (std::size_t i = 0; i < format.numberCount; ++i) {
        const std::size_t comma = line.find(',', start);
        if (comma == std::string::npos) return "too few fields";
        if (!ParseWhole(line.data() + start, line.data() + comma, numbers[i]))
            return std::string(format.numberNames[i]) + " not a number";
        start = comma + 1;
    }
    // A line longer than any record the program writes ends nowhere near a
    // name of the length allowed.
    if (cut) return "name too long: the line is longer than any record";
    name.assign(line, start, std::string::npos);
    const std::size_t characters = Utf16Length(name);
    if (characters > format.maxNameCharacters)
        return "name too long: " + std::to_string(characters) + " characters, at most " +
               std::to_string(format.maxNameCharacters);
    if (FirstByteNotText(name.data(), name.size()) >= 0 || HasControlCharacter(name)) return "name not text";
    return std::string();
}
