// The content of the application's key/value files ("RtosHmiData.txt",
// "bpd.dat"), parsed as a restore parses the file, and each value read as the
// stores read their numbers (the display language as a 32-bit number): a
// number is taken only within its range, never wrapped, and a value named in
// a log line is cut short.

#include <cctype>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include <limits>

#include "app/persistant_data.h"
#include "app/text_util.h"

namespace {

bool HasSeparatorOrSpace(const std::string& text, bool equalsToo) {
    for (char c : text)
        if (c == ',' || (equalsToo && c == '=') || std::isspace(static_cast<unsigned char>(c))) return true;
    return false;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string content(reinterpret_cast<const char*>(data), size);
    const PersistantData file("fuzz-never-written.dat");
    PersistantData::Map map;
    file.restoreText(content, map);
    // Pairs come out of one word split at "," and at "=": no key or value may
    // hold a separator or white space, or a later store would write a file
    // that reads back differently.
    for (const auto& pair : map) {
        if (HasSeparatorOrSpace(pair.first, true) || HasSeparatorOrSpace(pair.second, true)) std::abort();
        const std::int64_t lowest = std::numeric_limits<std::int32_t>::min();
        const std::int64_t highest = std::numeric_limits<std::uint32_t>::max();
        std::int64_t number = highest + 1;
        if (TryStoredNumber(pair.second, lowest, highest, number) && (number < lowest || number > highest)) std::abort();
        if (ShownInLog(pair.second).size() > 60) std::abort();
    }
    return 0;
}
