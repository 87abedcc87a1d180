#pragma once
// The process-wide dispatcher of display data: one callback per pair of data
// group id and signal index. Display data items register their update there
// while the program starts; producers hand it records.

#include <array>
#include <cstdint>
#include <functional>

#include "app/singleton.h"
#include "vehicle/display_data/dynamic_data.h"

namespace plix {

class FunctionRegister : public Singleton<FunctionRegister> {
public:
    using Callback = std::function<void(const odi::DynamicData&)>;

    static constexpr int kRows = 47;
    static constexpr int kSlots = 255;  // signal indexes 0 to 254
    // The group id of each row, in row order.
    static const std::array<std::int32_t, kRows> groupIds;

    // The process-wide dispatcher, built on first use (also during static
    // initialisation) and kept until the process ends.
    static FunctionRegister& getInstance();

    // The row of a group id; -1 for an id that is not in groupIds.
    static int groupRow(std::int32_t groupId);

    // Stores a copy of the callback in the pair's slot, replacing what was
    // there. A group that is not in groupIds is refused with a log line; a
    // signal index of 255 throws std::out_of_range.
    void registerFunction(std::int32_t groupId, std::uint8_t signalIndex, Callback callback);

    // Runs the pair's callback with the record on the calling thread; an
    // empty slot does nothing. The record's own group and index are not
    // compared with the pair. Unknown groups and index 255 as above.
    void callFunction(std::int32_t groupId, std::uint8_t signalIndex, const odi::DynamicData& record) const;
    void dispatch(std::int32_t groupId, std::uint8_t signalIndex, const odi::DynamicData& record) const {
        callFunction(groupId, signalIndex, record);
    }

    // The number of slots holding a callback, and whether a pair's does.
    int filledSlots() const;
    bool isRegistered(std::int32_t groupId, std::uint8_t signalIndex) const;

private:
    FunctionRegister() = default;
    // The slot of a pair; null for a refused group. Throws for index 255.
    Callback* slot(std::int32_t groupId, std::uint8_t signalIndex, const char* operation) const;

    using Table = std::array<std::array<Callback, kSlots>, kRows>;
    static Table& table();
};

}  // namespace plix
