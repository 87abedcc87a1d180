#include "hmi/controller/rtos_display_persister.h"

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
        if (key == kKey) mStoredDisplayType = static_cast<std::int16_t>(ParseInt(value.c_str()));
        logger.log(key, ":", value);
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
