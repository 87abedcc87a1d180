// Messages of the safety-data channel as its receive callback takes them,
// and the record each one carries handed to the display data item of its own
// pair, so every item's decoding sees arbitrary records.
//
// What must hold: nothing reads past the message; no record for a group the
// register does not know reaches an item; nothing throws but a signal index
// of 255, which no message can reach an item with.

#include <cstddef>
#include <cstdint>
#include <vector>

#include "vehicle/display_data/function_register.h"
#include "vehicle/link/safety_data_manager.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size > 0xFFFF) return 0;
    // Its own heap block, so a read past its end is caught.
    const std::vector<std::uint8_t> message(data, data + size);
    SafetyDataManager::onSafeData(message.empty() ? nullptr : message.data(), static_cast<std::uint16_t>(size));

    if (size < 1) return 0;
    const odi::DynamicData record =
        odi::DynamicData::fromSafeRecord(message.data() + 1, static_cast<std::uint16_t>(size - 1));
    if (record.signalIndex == 255) return 0;
    plix::FunctionRegister::getInstance().dispatch(static_cast<std::int32_t>(record.groupId), record.signalIndex,
                                                   record);
    return 0;
}
