#include "hmi/controller/rtos_display_persister.h"

#include <limits>
#include <string>

#include "app/log.h"
#include "app/text_util.h"

namespace vz::csm {

namespace {
const char* const kKey = "DisplayType";
}

RtosDisplayPersister& RtosDisplayPersister::instance() {
    static RtosDisplayPersister persister;
    return persister;
}

RtosDisplayPersister::RtosDisplayPersister() : mFile(FileName()) {}

bool RtosDisplayPersister::restore() {
    PersistantData::Map map;
    if (!mFile.restore(map)) return false;
    const plix::Logger logger("RtosDisplayPersister");
    for (const auto& [key, value] : map) {
        logger.log(key, ":", ShownInLog(value));
        // The next save writes the display type alone: a file that held
        // more, or a type refused, is kept in a copy first.
        if (key != kKey) {
            mFile.noteNotReadWhole();
            continue;
        }
        // A display type is a 16-bit number: one beyond is refused, never
        // wrapped into another type (the start-up then stores the current one).
        std::int64_t type = 0;
        if (TryWholeStoredNumber(value, std::numeric_limits<std::int16_t>::min(), std::numeric_limits<std::int16_t>::max(),
                            type)) {
            mStoredDisplayType = static_cast<std::int16_t>(type);
        } else {
            logger.log(std::string(kKey) + " in " + FileName() + " is " + ShownInLog(value) +
                       ", not a 16-bit number: not restored");
            mFile.noteNotReadWhole();
        }
    }
    return true;
}

void RtosDisplayPersister::save() {
    const plix::Logger logger("RtosDisplayPersister");
    logger.log("save");
    const PersistantData::Map map{{kKey, std::to_string(mStoredDisplayType)}};
    for (const auto& [key, value] : map) logger.log(key, ":", value);
    if (!mFile.store(map)) logger.log("failed to store data");
}

}  // namespace vz::csm
