#include "vehicle/catalogue/SignalDecoder.h"

#include <cmath>

#include "vehicle/catalogue/CatalogueRows.h"
#include "vehicle/catalogue/SignalCatalogue.h"

using vz::inc::vdata::signal_value;

namespace {

bool PayloadBit(const std::uint8_t* payload, int bit) {
    return (payload[bit / 8] >> (bit % 8)) & 1u;
}

// Integer part of a scale field, toward zero; 0 for a field out of range.
std::int64_t Trunc(float value) {
    double t = std::trunc(static_cast<double>(value));
    if (!(t > -9.2e18 && t < 9.2e18)) return 0;
    return static_cast<std::int64_t>(t);
}

// `length` bits from `start` (most significant bit) on; `length` 1 to 64 and in the payload.
std::uint64_t ReadRaw(const std::uint8_t* payload, int start, int length) {
    std::size_t byte = static_cast<std::size_t>(start / 8);
    int avail = start % 8 + 1;
    std::uint64_t raw = payload[byte] & ((1u << avail) - 1u);
    if (length <= avail) return raw >> (avail - length);
    int need = length - avail;
    ++byte;
    while (need >= 8) {
        raw = (raw << 8) | payload[byte++];
        need -= 8;
    }
    if (need > 0) raw = (raw << need) | (payload[byte] >> (8 - need));
    return raw;
}

}  // namespace

signal_value UndecodedSignalValue() {
    signal_value v;
    v.value_type = vz::inc::vdata::kValueNone;
    v.status = vz::inc::vdata::kStatusNoValue;
    return v;
}

std::uint8_t UnpackSignal(const std::uint8_t* payload, std::size_t length, const SignalDescriptor& desc,
                          std::uint8_t network, signal_value& out) {
    using namespace vz::inc::vdata;
    if (!payload) return kDecodeBadData;
    if (desc.bitLength > 64) return kDecodeTooLong;
    if (length == 0 || (network != 0 && length > 8)) return kDecodeBadData;

    const int bits = desc.bitLength;
    int start = desc.startBit;
    if (desc.typeQualifier == 2 || (network == 1 && start == 0 && bits > 32)) start = (start / 8) * 8 + 7;
    if (bits > 0) {
        const std::size_t last = static_cast<std::size_t>(start / 8 + (bits - start % 8 + 6) / 8);
        if (length <= last) return kDecodeBadData;
    }
    if (desc.secondStatusBit >= 0 && length <= static_cast<std::size_t>(desc.secondStatusBit / 8)) return kDecodeBadData;
    if (desc.invalidBit >= 0 && length <= static_cast<std::size_t>(desc.invalidBit / 8)) return kDecodeBadData;

    const std::uint64_t raw = bits > 0 ? ReadRaw(payload, start, bits) : 0;
    signal_value v = UndecodedSignalValue();
    v.signal_id = desc.id;
    v.second_status = desc.secondStatusBit >= 0 ? PayloadBit(payload, desc.secondStatusBit) : 0;
    const std::uint8_t status = (desc.invalidBit >= 0 && PayloadBit(payload, desc.invalidBit)) ? kStatusInvalid : kStatusValid;

    switch (desc.valueType) {
    case kValueInteger:
    case kValueInteger64:
    case kValueFloat: {
        const std::uint64_t factor = static_cast<std::uint64_t>(Trunc(desc.factor));
        const std::uint64_t offset = static_cast<std::uint64_t>(Trunc(desc.offset));
        if (bits > 32) {
            v.value_type = kValueInteger64;
            v.setInt64(static_cast<std::int64_t>(raw * factor + offset));  // wraps modulo 2^64
            break;
        }
        std::int64_t x = static_cast<std::int64_t>(raw);
        if (desc.minimum < 0 && bits > 0 && ((raw >> (bits - 1)) & 1u)) x -= std::int64_t{1} << bits;
        if (x < desc.minimum) x = desc.minimum;
        if (desc.maximum != 0 && x > desc.maximum) x = desc.maximum;
        const std::uint64_t scaled = static_cast<std::uint64_t>(x) * factor + offset;
        if (desc.valueType == kValueFloat) {
            v.setFloat(static_cast<float>(static_cast<double>(desc.factor) * static_cast<double>(x) +
                                          static_cast<double>(desc.offset)));
        } else if (desc.valueType == kValueInteger) {
            v.setUInt32(static_cast<std::uint32_t>(scaled));
        } else {
            v.setInt64(static_cast<std::int64_t>(scaled));
        }
        v.value_type = desc.valueType;
        break;
    }
    case kValueBoolean:
        v.setBool(raw != 0);
        v.value_type = kValueBoolean;
        break;
    case kValueEnumerated:
        v.setUInt32(static_cast<std::uint32_t>(raw));
        v.value_type = kValueEnumerated;
        break;
    case kValueBytes: {
        const int n = (bits + 7) / 8;
        for (int i = 0; i < 8; ++i) v.value[i] = i < n ? static_cast<std::uint8_t>(raw >> (8 * (n - 1 - i))) : 0;
        v.bytes_count = static_cast<std::uint8_t>(n);
        v.value_type = kValueBytes;
        break;
    }
    default:
        out = v;  // kind 0, status 2: nothing to deliver
        return kDecodeOk;
    }
    v.status = status;
    out = v;
    return kDecodeOk;
}

std::uint8_t DecodeSignal(const std::uint8_t* payload, std::size_t length, std::uint16_t id, signal_value& out,
                          std::uint8_t network) {
    if (!payload) return kDecodeBadData;
    const SignalDescriptor* desc = vz::catalogue::FindSignal(id, network);
    if (!desc) return kDecodeUnknownSignal;
    return UnpackSignal(payload, length, *desc, network, out);
}

std::uint8_t DecodeFrameSignals(const std::uint8_t* payload, std::size_t length, std::int32_t frameId,
                                std::vector<signal_value>& out, std::uint8_t network) {
    out.clear();
    const auto layout = vz::catalogue::detail::FindFrameLayout(frameId, network);
    if (!layout.row) return kDecodeBadData;
    auto decodeOne = [&](std::uint16_t id) {
        signal_value v = UndecodedSignalValue();
        const std::uint8_t result = DecodeSignal(payload, length, id, v, network);
        if (result == kDecodeOk) out.push_back(v);
        return result;
    };
    const auto& row = *layout.row;
    for (std::uint16_t i = 0; i < row.signalCount; ++i) {
        if (const std::uint8_t r = decodeOne(layout.signalIds[row.firstSignal + i])) {
            out.clear();
            return r;
        }
    }
    for (std::uint16_t s = 0; s < row.setCount; ++s) {
        const auto& set = layout.sets[row.firstSet + s];
        for (std::uint16_t i = 0; i < set.memberCount; ++i) {
            if (const std::uint8_t r = decodeOne(layout.memberIds[set.firstMember + i])) {
                out.clear();
                return r;
            }
        }
    }
    return kDecodeOk;
}
