#pragma once
// The display data logger: a trace line for each display data record that
// changed an item. Records are buffered and written when the buffer is full;
// the buffer holds one record, so each record is written at once.

#include <cstddef>
#include <mutex>
#include <vector>

#include "app/singleton.h"
#include "app/thread_loop.h"
#include "vehicle/display_data/dynamic_data.h"

namespace plix {

class FuDynDataLogHelper : public Singleton<FuDynDataLogHelper> {
public:
    // Built on first use and kept until the process ends.
    static FuDynDataLogHelper& getInstance();

    // Takes a copy of the record; a full buffer drops it. Runs on the
    // caller's thread.
    void log(const odi::DynamicData& record);

    // Writes the buffered records in one line under "ODI" and empties the
    // buffer: "DYN, " then "group,index=value " per record.
    void flush();

    ~FuDynDataLogHelper();

private:
    FuDynDataLogHelper();
    void flushLocked();

    // Started with the logger and kept idle: the lines are written by the
    // thread that logs.
    static constexpr std::size_t kCapacity = 1;

    ThreadLoop mThreadLoop{"FuDynDataLogger"};
    std::mutex mMutex;
    std::vector<odi::DynamicData> mRecords;
};

}  // namespace plix
