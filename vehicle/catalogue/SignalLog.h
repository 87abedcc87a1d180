#pragma once
// Log text of signal values that keeps sensitive values out of the log.

#include <string>

#include "app/vdata_types.h"

namespace vz::catalogue {

// The text logged for a value: "***" for a sensitive signal; otherwise the
// value by its kind (numbers in decimal, bytes as "[0A,FF]", "-" for no value).
std::string SignalValueLogText(const vz::inc::vdata::signal_value& value);

// The text logged for a plain number written to signal `id`: "***" for a
// sensitive signal, else the number.
std::string SignalNumberLogText(std::uint16_t id, long long number);

}  // namespace vz::catalogue
