/*
 * Routes display data records to the item registered for their group and signal index. A linear
 * search turns the group id into a row, and the signal index picks the callback within that row.
 * Registering and calling share one lookup, so both refuse the same pairs.
 */
#include "vehicle/display_data/function_register.h"

#include <stdexcept>
#include <string>

#include "app/log.h"

namespace plix {

// The position of an id is its row in the table: 14 is row 0 and 19 is row 1. The count must match
// kRows, because a shorter list would be filled up with zeros and make group 0 a known group.
const std::array<std::int32_t, FunctionRegister::kRows> FunctionRegister::groupIds = {
    14,  19,  21,  22,  25,  160, 176, 177, 180, 190, 191, 192, 193, 194, 200, 210,
    213, 214, 217, 218, 219, 222, 230, 231, 232, 233, 234, 235, 236, 237, 238, 239,
    240, 241, 242, 243, 244, 245, 246, 247, 248, 250, 251, 252, 253, 254, 255};

FunctionRegister& FunctionRegister::getInstance() {
    // Built by the first display data item during static initialisation and
    // never destroyed: items and producers may use it while the process ends.
    static FunctionRegister* instance = new FunctionRegister();
    return *instance;
}

// The table takes no lock, so registration has to be finished before other threads dispatch.
FunctionRegister::Table& FunctionRegister::table() {
    static Table* slots = new Table();
    return *slots;
}

int FunctionRegister::groupRow(std::int32_t groupId) {
    for (int row = 0; row < kRows; ++row)
        if (groupIds[static_cast<std::size_t>(row)] == groupId) return row;
    return -1;
}

// The group is checked before the index, so an unknown group with index 255 is logged and refused,
// not thrown.
FunctionRegister::Callback* FunctionRegister::slot(std::int32_t groupId, std::uint8_t signalIndex,
                                                   const char* operation) const {
    const int row = groupRow(groupId);
    if (row < 0) {
        // An unknown group must not reach the items of another group.
        Logger("FunctionRegister").log(operation, "unknown group refused", groupId, signalIndex);
        return nullptr;
    }
    if (signalIndex >= kSlots)
        throw std::out_of_range("FunctionRegister: signal index " + std::to_string(signalIndex));
    return &table()[static_cast<std::size_t>(row)][signalIndex];
}

void FunctionRegister::registerFunction(std::int32_t groupId, std::uint8_t signalIndex, Callback callback) {
    if (Callback* target = slot(groupId, signalIndex, "registerFunction")) *target = std::move(callback);
}

void FunctionRegister::callFunction(std::int32_t groupId, std::uint8_t signalIndex,
                                    const odi::DynamicData& record) const {
    const Callback* target = slot(groupId, signalIndex, "callFunction");
    // An empty slot is skipped because calling an empty std::function throws.
    if (target != nullptr && *target) (*target)(record);
}

int FunctionRegister::filledSlots() const {
    int filled = 0;
    for (const auto& row : table())
        for (const Callback& callback : row)
            if (callback) ++filled;
    return filled;
}

// A plain query: unlike slot, it neither logs nor throws for a bad pair.
bool FunctionRegister::isRegistered(std::int32_t groupId, std::uint8_t signalIndex) const {
    const int row = groupRow(groupId);
    if (row < 0 || signalIndex >= kSlots) return false;
    return static_cast<bool>(table()[static_cast<std::size_t>(row)][signalIndex]);
}

}  // namespace plix
