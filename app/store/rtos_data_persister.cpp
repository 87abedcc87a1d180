#include "app/store/rtos_data_persister.h"

#include <cstdint>

#include "app/event_loop.h"
#include "app/log.h"
#include "app/store/shared_bindables.h"
#include "app/text_util.h"

namespace vz::csm {

const std::string& RtosDataPersister::FileName() {
    static const std::string name = "RtosHmiData.txt";
    return name;
}

RtosDataPersister::RtosDataPersister() : mFile(FileName()) {
    const bool restored = restore();
    if (!restored) plix::Logger("RtosDataPersister").log(restored, "restore failed");
}

bool RtosDataPersister::restore() {
    const plix::Logger log("RtosDataPersister::restore");
    std::lock_guard<std::mutex> lock(mMutex);
    const bool result = mFile.restore(mMap);
    if (mMap.empty()) {
        log.log("mMap is empty and File not found");
        return result;
    }
    auto it = mMap.find("DisplayLang");
    if (it != mMap.end()) {
        const int language = ParseInt(it->second.c_str());
        // Applied on the main loop, where the screens read the language.
        plix::PostToMainLoop([language]() { DisplayLang.set(static_cast<plix::eLanguageType>(language)); });
        log.log("Restored Language is : ", language);
    }
    return result;
}

std::string RtosDataPersister::get(const std::string& key) {
    std::lock_guard<std::mutex> lock(mMutex);
    auto it = mMap.find(key);
    return it == mMap.end() ? std::string() : it->second;
}

int RtosDataPersister::set(const std::string& key, const std::string& value) {
    if (!PersistantData::canStore(key) || !PersistantData::canStore(value)) {
        plix::Logger("RtosDataPersister").log("set refused: key or value holds ',', '=' or white space", key);
        return -1;
    }
    std::lock_guard<std::mutex> lock(mMutex);
    mMap[key] = value;
    return 0;
}

bool RtosDataPersister::save() {
    std::lock_guard<std::mutex> lock(mMutex);
    return mFile.store(mMap);
}

bool RtosDataPersister::factoryReset() {
    std::lock_guard<std::mutex> lock(mMutex);
    mMap.clear();
    if (!mFile.removeFile()) {
        plix::Logger("RtosDataPersister").log("ERROR", "Factory Reset failed");
        return false;
    }
    return true;
}

void RtosDataPersister::dump() {
    std::lock_guard<std::mutex> lock(mMutex);
    plix::Logger("RtosDataPersister").log("Count", static_cast<std::uint64_t>(mMap.size()));
    const plix::Logger data("Data");
    std::uint64_t number = 0;
    for (const auto& pair : mMap) data.log(++number, pair.first, pair.second);
}

}  // namespace vz::csm
