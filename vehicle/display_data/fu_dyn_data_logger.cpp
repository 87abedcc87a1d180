/*
 * Buffers accepted display data records under a mutex and writes them as one trace line from the
 * thread that logs them.
 */
#include "vehicle/display_data/fu_dyn_data_logger.h"

#include <string>

#include "app/log.h"

namespace plix {

FuDynDataLogHelper& FuDynDataLogHelper::getInstance() {
    static FuDynDataLogHelper instance;
    return instance;
}

FuDynDataLogHelper::FuDynDataLogHelper() {
    mRecords.reserve(kCapacity);
    mThreadLoop.start(-1);
}

FuDynDataLogHelper::~FuDynDataLogHelper() { mThreadLoop.stop(true); }

void FuDynDataLogHelper::log(const odi::DynamicData& record) {
    std::lock_guard<std::mutex> lock(mMutex);
    if (mRecords.size() >= kCapacity) return;
    mRecords.push_back(record);
    // The lock is already held here, so this must call flushLocked: flush would lock mMutex a
    // second time.
    if (mRecords.size() == kCapacity) flushLocked();
}

void FuDynDataLogHelper::flush() {
    std::lock_guard<std::mutex> lock(mMutex);
    flushLocked();
}

// The caller must hold mMutex. Group 14, index 3, value 7 becomes "14,3=7 ".
void FuDynDataLogHelper::flushLocked() {
    if (mRecords.empty()) return;
    std::string text;
    for (const odi::DynamicData& record : mRecords) {
        text += std::to_string(record.groupId);
        text += ',';
        text += std::to_string(record.signalIndex);
        text += '=';
        text += std::to_string(record.signedValue());
        text += ' ';
    }
    Logger("ODI").log("DYN", text);
    mRecords.clear();
}

}  // namespace plix
