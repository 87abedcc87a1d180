#pragma once
// The front end of calibration values: reads by name as Bool, Enum, Int or
// UnsignedInt. A name that no override file sets reads as 0 or false.

#include <QString>
#include <cstdint>
#include <functional>

#include "app/singleton.h"

namespace plix {
namespace calibrations {

enum class CalibrationKind { Bool, Enum, Int, UnsignedInt };

// Told of every read, on the reading thread, with the name, the kind and the
// value's 32 bits (a Bool as 1 or 0). The development simulator installs one
// at start-up, before the first read, to show the reads on its "CALS" tab.
using ReadObserver = std::function<void(CalibrationKind kind, const QString& name, std::int32_t value)>;

// Installs the observer, replacing the previous one; an empty one removes it.
void SetReadObserver(ReadObserver observer);

// Reads calibrations without logging them; constructing one makes sure the
// calibration folder has been chosen.
class CalibrationReader {
public:
    CalibrationReader();

    bool readBool(const char* name, bool defaultValue);
    std::int32_t readEnum(const char* name, std::int32_t defaultValue);
    std::int32_t readInt(const char* name, std::int32_t defaultValue);
    // The same integer values as readInt; the 32 bits are returned as unsigned.
    std::uint32_t readUnsignedInt(const char* name, std::uint32_t defaultValue);
};

}  // namespace calibrations

class CalibrationWrapper : public Singleton<CalibrationWrapper> {
public:
    static CalibrationWrapper& instance();

    // Each read also logs "<Kind>, <name>, <value>" under the tag "CALW".
    bool getBool(const char* name);
    std::int32_t getEnum(const char* name);
    std::int32_t getInt(const char* name);
    std::uint32_t getUnsignedInt(const char* name);

private:
    // The Singleton base logs the construction; the reader then makes sure
    // the calibration folder has been chosen.
    CalibrationWrapper() = default;

    calibrations::CalibrationReader mReader;
};

}  // namespace plix
