/*
 * Formats signal values and plain numbers for the log, asking IsSensitiveSignal first so that both
 * entry points mask the same ids.
 */
#include "vehicle/catalogue/SignalLog.h"

#include <cstdio>

#include "vehicle/catalogue/SignalCatalogue.h"

namespace vz::catalogue {

namespace {
constexpr const char* kRedacted = "***";
}

std::string SignalValueLogText(const vz::inc::vdata::signal_value& v) {
    using namespace vz::inc::vdata;
    // Tested before the kind is looked at, so a sensitive signal logs the mask even when it has no
    // value.
    if (IsSensitiveSignal(v.signal_id)) return kRedacted;
    char text[64];
    switch (v.value_type) {
    case kValueInteger:
        return std::to_string(v.asInt32());
    case kValueInteger64:
        return std::to_string(v.asInt64());
    case kValueFloat:
        std::snprintf(text, sizeof text, "%g", static_cast<double>(v.asFloat()));
        return text;
    case kValueBoolean:
        // Prints the stored byte, not a truth value: a Boolean carrying 2 logs "2".
        return std::to_string(static_cast<unsigned>(v.value[0]));
    case kValueEnumerated:
        return std::to_string(v.asUInt32());
    case kValueBytes: {
        std::string out = "[";
        // A larger byte count is cut to 8, so the loop reads no further than value[7].
        const unsigned n = v.bytes_count > 8 ? 8 : v.bytes_count;
        for (unsigned i = 0; i < n; ++i) {
            std::snprintf(text, sizeof text, i ? ",%02X" : "%02X", static_cast<unsigned>(v.value[i]));
            out += text;
        }
        return out + "]";
    }
    default:
        return "-";
    }
}

std::string SignalNumberLogText(std::uint16_t id, long long number) {
    return IsSensitiveSignal(id) ? kRedacted : std::to_string(number);
}

}  // namespace vz::catalogue
