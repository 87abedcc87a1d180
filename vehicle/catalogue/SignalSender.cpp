/*
 * Builds a one-signal request from the signal's network-1 row and passes it to the installed
 * sender. The public Make and Send functions differ only in how they widen the number and choose
 * the Boolean byte; Build and Send do the shared work. The sender is a single process-wide slot
 * guarded by a mutex, and it must be installed before a request can go out.
 */
#include "vehicle/catalogue/SignalSender.h"

#include <mutex>
#include <utility>

#include "app/log.h"
#include "vehicle/catalogue/SignalCatalogue.h"

using vz::inc::vdata::signal_value;

namespace vz::catalogue {
namespace {

std::mutex& SenderMutex() {
    static std::mutex m;
    return m;
}

// Read or written only with SenderMutex held. Being a local static, it is constructed on first
// use, so a sender can be installed even during program start.
SignalSender& SenderSlot() {
    static SignalSender sender;
    return sender;
}

// Fills `out` for the row's kind; `boolByte` is the byte a Boolean row carries.
bool Build(std::uint16_t id, std::uint32_t value32, std::uint8_t boolByte, signal_value& out) {
    const SignalDescriptor* row = FindSignal(id, 1);
    if (!row) return false;
    signal_value v;
    v.signal_id = id;
    v.status = inc::vdata::kStatusValid;
    v.second_status = 0;
    v.bytes_count = 0;
    if (row->valueType == inc::vdata::kValueInteger) {
        v.value_type = inc::vdata::kValueInteger;
        v.setUInt32(value32);
    } else if (row->valueType == inc::vdata::kValueBoolean) {
        v.value_type = inc::vdata::kValueBoolean;
        v.setBool(false);
        // Written after setBool, so a byte-form value such as 2 travels as 2 and is not reduced to
        // 1.
        v.value[0] = boolByte;
    } else {
        v.value_type = inc::vdata::kValueEnumerated;
        v.setUInt32(value32);
    }
    out = v;
    return true;
}

std::uint8_t Send(const char* what, std::uint32_t rawId, std::uint32_t value32, std::uint8_t boolByte) {
    // Only the low 16 bits select the signal: 0x10005 addresses signal 5.
    const auto id = static_cast<std::uint16_t>(rawId);
    signal_value v;
    if (!Build(id, value32, boolByte, v)) {
        plix::Logger("SignalSender").log(std::string(what) + ": no such signal", id);
        return kSendFailed;
    }
    SignalSender sender;
    {
        // The sender is copied under the lock and called after its release, so it may itself call
        // SetSignalSender without deadlock. A call already under way can still run a sender that
        // has just been replaced.
        std::lock_guard<std::mutex> lock(SenderMutex());
        sender = SenderSlot();
    }
    if (!sender) {
        plix::Logger("SignalSender").log(std::string(what) + ": no vehicle-data sender", id);
        return kSendFailed;
    }
    return sender(v);
}

}  // namespace

void SetSignalSender(SignalSender sender) {
    std::lock_guard<std::mutex> lock(SenderMutex());
    SenderSlot() = std::move(sender);
}

bool MakeSignalValue(std::uint16_t id, std::int32_t value, signal_value& out) {
    return Build(id, static_cast<std::uint32_t>(value), value != 0 ? 1 : 0, out);
}

bool MakeSignalShortValue(std::uint16_t id, std::uint16_t value, signal_value& out) {
    return Build(id, value, value != 0 ? 1 : 0, out);
}

bool MakeSignalByteValue(std::uint16_t id, std::uint8_t value, signal_value& out) {
    return Build(id, value, value, out);
}

}  // namespace vz::catalogue

std::uint8_t SendSignalValue(std::uint32_t id, std::int32_t value) {
    return vz::catalogue::Send("SendSignalValue", id, static_cast<std::uint32_t>(value), value != 0 ? 1 : 0);
}

std::uint8_t SendSignalShortValue(std::uint32_t id, std::uint16_t value) {
    return vz::catalogue::Send("SendSignalShortValue", id, value, value != 0 ? 1 : 0);
}

std::uint8_t SendSignalByteValue(std::uint32_t id, std::uint8_t value) {
    return vz::catalogue::Send("SendSignalByteValue", id, value, value);
}
