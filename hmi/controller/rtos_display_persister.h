#pragma once
// Keeps the display type of the previous run in the key/value file
// "Rtos_DisplayType" (key "DisplayType", decimal) so that the start-up can
// tell whether it changed. Used on the main thread only.

#include <cstdint>

#include "app/persistant_data.h"
#include "app/singleton.h"

namespace vz::csm {

class RtosDisplayPersister : public plix::Singleton<RtosDisplayPersister> {
public:
    static RtosDisplayPersister& instance();

    // Reads the file into the stored display type; true when it was read. A
    // value with digits after the number reads as far as they go; one that
    // is no number, or does not fit 16 bits, is refused with a line.
    bool restore();
    // Writes the stored display type; a failure is logged.
    void save();

    std::int16_t getStoredDisplayType() const { return mStoredDisplayType; }
    void setStoredDisplayType(std::int16_t type) { mStoredDisplayType = type; }

    static const char* FileName() { return "Rtos_DisplayType"; }

private:
    RtosDisplayPersister();

    PersistantData mFile;
    std::int16_t mStoredDisplayType = -1;
};

}  // namespace vz::csm
