/*
 * Turns one raw vehicle-data packet into frame records. parse_vdata_packet picks the layout by the
 * first byte, and both layouts build their ids through VDataFrameId. A rejected packet shows only
 * as an empty vector.
 */
#include "vehicle/link/vdata_packet.h"

#include <cstring>

std::uint16_t VDataFrameId(std::uint8_t low, std::uint8_t high) {
    const std::uint16_t id = static_cast<std::uint16_t>(high << 8 | low);
    // Low 0x23 with high 0xF1 gives 0xF123, so 0x0123; high 0xE1 stays 0xE123.
    return (id & 0xF000u) == 0xF000u ? static_cast<std::uint16_t>(id & 0x0FFFu) : id;
}

namespace {

std::vector<FrameRecord> ParseFrameList(const std::uint8_t* data, int length) {
    std::vector<FrameRecord> records;
    if (length < 3) return records;
    const int announced = data[1];
    // L is one byte, so a list longer than 257 bytes can't match.
    if (announced == 0 || announced != length - 2) return records;
    const int maxRecords = data[2];
    if (maxRecords == 0) return records;

    int remaining = length - 3;
    int pos = 3;
    int counted = 0;
    for (;;) {
        // A header needs three bytes: one or two left over are bytes that no
        // record accounts for, and the packet is not taken (its last bytes
        // are not read past).
        if (remaining < 3) return {};
        const std::uint16_t frameId = VDataFrameId(data[pos], data[pos + 1]);
        const int n = data[pos + 2];
        remaining -= 3;
        // Checked before the copy, which keeps memcpy inside both packet and record. The header is
        // already subtracted: n = 5 with 0 bytes left keeps the earlier records, with 2 left the
        // check after the loop clears them.
        if (n > remaining || n > static_cast<int>(kFrameRecordMaxData)) break;
        FrameRecord record;
        record.frameId = frameId;
        record.length = static_cast<std::uint8_t>(n);
        std::memcpy(record.data, data + pos + 3, static_cast<std::size_t>(n));
        records.push_back(record);
        remaining -= n;
        pos += n + 3;
        if (remaining <= 0) break;
        if (++counted == maxRecords) return {};  // more bytes than the announced records
    }
    if (remaining != 0) records.clear();
    return records;
}

}  // namespace

std::vector<FrameRecord> parse_vdata_packet(const std::uint8_t* data, int length) {
    if (data == nullptr || length <= 0) return {};
    switch (data[0]) {
    case kVDataFrameList:
        return ParseFrameList(data, length);
    case kVDataSingleValue: {
        // The length test comes first, so data[1] exists. C4 03 34 12 07 gives frame 0x1234 with
        // data 07.
        if (length != 5 || data[1] != 3) return {};
        FrameRecord record;
        record.frameId = VDataFrameId(data[2], data[3]);
        record.length = 1;
        record.data[0] = data[4];
        return {record};
    }
    default:
        return {};
    }
}
