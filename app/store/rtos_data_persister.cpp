#include "app/store/rtos_data_persister.h"

#include <cstdint>
#include <limits>

#include "app/event_loop.h"
#include "app/log.h"
#include "app/regular_file.h"
#include "app/store/shared_bindables.h"
#include "app/text_util.h"

namespace vz::csm {

const std::string& RtosDataPersister::FileName() {
    static const std::string name = "RtosHmiData.txt";
    return name;
}

RtosDataPersister::RtosDataPersister() : FileBackedPersister(FileName(), "RtosDataPersister") {
    const bool restored = restore();
    // No file yet (the first start) or an empty one: nothing was lost.
    if (!restored && !NothingStoredAt(FileName())) plix::Logger("RtosDataPersister").log(restored, "restore failed");
}

bool RtosDataPersister::restore() {
    const plix::Logger log("RtosDataPersister::restore");
    std::lock_guard<std::mutex> lock(mMutex);
    const bool result = mFile.restore(mValues);
    if (mValues.empty()) {
        // An empty file is an empty store and says nothing; a damaged one is
        // named by the file's reader.
        if (CheckRegularFile(FileName()) == FileRead::Missing) log.log("mMap is empty and File not found");
        return result;
    }
    auto it = mValues.find("DisplayLang");
    if (it != mValues.end()) {
        // The language is kept as a 32-bit number (written unsigned): a number
        // beyond, or a text that is none, is refused, never wrapped into
        // another language. The pair is dropped, so that the file's next
        // save holds the language in use, not the damaged text.
        std::int64_t number = 0;
        if (!TryWholeStoredNumber(it->second, std::numeric_limits<std::int32_t>::min(),
                             std::numeric_limits<std::uint32_t>::max(), number)) {
            log.log("DisplayLang in " + FileName() + " is " + ShownInLog(it->second) +
                    ", not a 32-bit number: dropped, the language is not restored");
            mValues.erase(it);
            mFile.noteNotReadWhole();
            return result;
        }
        const auto language = static_cast<std::int32_t>(static_cast<std::uint32_t>(number));
        // Applied on the main loop, where the screens read the language.
        plix::PostToMainLoop([language]() { DisplayLang.set(static_cast<plix::eLanguageType>(language)); });
        log.log("Restored Language is : ", language);
    }
    return result;
}

int RtosDataPersister::set(const std::string& key, const std::string& value) {
    const int result = FileBackedPersister::set(key, value);
    // Marked after the value is in memory: a save that runs in between
    // writes it and only leaves one save too many.
    if (result == 0) mChanged.store(true);
    return result;
}

bool RtosDataPersister::save() {
    std::lock_guard<std::mutex> lock(mMutex);
    const bool wasChanged = mChanged.exchange(false);
    std::string error;
    const bool saved = mFile.store(mValues, &error);
    if (!saved && wasChanged) mChanged.store(true);
    mSaveFailure = saved ? std::string() : mFile.fileName() + " cannot be written (" + error + ")";
    return saved;
}

std::string RtosDataPersister::saveFailure() {
    std::lock_guard<std::mutex> lock(mMutex);
    return mSaveFailure;
}

bool RtosDataPersister::factoryReset() {
    std::lock_guard<std::mutex> lock(mMutex);
    mValues.clear();
    mChanged.store(false);
    // A store without a file has nothing to reset.
    std::string error;
    if (!mFile.removeFileIfAny(&error)) {
        plix::Logger("RtosDataPersister").log("ERROR", "Factory Reset failed", mFile.fileName(), error);
        return false;
    }
    mSaveFailure.clear();
    return true;
}

void RtosDataPersister::dump() {
    std::lock_guard<std::mutex> lock(mMutex);
    plix::Logger("RtosDataPersister").log("Count", static_cast<std::uint64_t>(mValues.size()));
    const plix::Logger data("Data");
    std::uint64_t number = 0;
    for (const auto& pair : mValues) data.log(++number, pair.first, pair.second);
}

}  // namespace vz::csm
