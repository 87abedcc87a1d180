#pragma once
// The records of the line stores (the garage-door remotes' "PPSRemotes", the
// auxiliary switches' "PPSAuxSwitches"): one record a line, a few whole
// numbers each ended by "," and then a name, the rest of the line, as the
// program writes them. A line that is not such a record in every part is no
// record at all: its reader drops it whole and names what is wrong, never
// keeping the parts that did read (a damaged or random file gives no data).

#include <cstddef>
#include <cstdint>
#include <string>

struct RecordLineFormat {
    // The numbers' names, in their order on the line, for the log.
    const char* const* numberNames;
    std::size_t numberCount;
    // The longest name, in the characters (UTF-16 code units) the naming
    // screen's keyboard counts.
    std::size_t maxNameCharacters;
};

// Reads one line (its "\r\n" end taken off) into `numbers` (numberCount of
// them) and `name`. `cut` says the line was longer than its reader keeps.
// Empty when the line is a record; else what is wrong with it, for the
// reader's line ("latitude not a number", "name too long: 41 characters, at
// most 40", "name not text", "too few fields"), and `numbers` and `name`
// are not to be used. A name is text when it is well-formed UTF-8 without
// control characters, as the naming screen types it.
std::string ReadRecordLine(const std::string& line, bool cut, const RecordLineFormat& format, std::int32_t* numbers,
                           std::string& name);
