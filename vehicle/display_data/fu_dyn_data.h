#pragma once
// A display data item: a bindable value of one data group and signal index
// that takes the records the dispatcher hands it, decodes them by its value
// type and tracks whether the producer marked the value valid. Items are
// process-wide objects built while the program starts; each registers its
// update with plix::FunctionRegister under its pair.

#include <atomic>
#include <cstdint>
#include <cstring>
#include <functional>
#include <mutex>
#include <type_traits>

#include "plix/binding/bindable.h"
#include "vehicle/display_data/dyn_range_data.h"
#include "vehicle/display_data/dynamic_data.h"
#include "vehicle/display_data/function_register.h"
#include "vehicle/display_data/vz_odi_enums.h"

namespace odi {

// The request sent when an item is first bound (5) or, for the safety-icon
// state, when its last change callback goes (6). Nothing in the program
// installs one; with none installed no request goes out.
using FuDynDataRequest = std::function<void(std::int32_t groupId, std::uint8_t signalIndex, std::uint16_t code)>;
void SetFuDynDataRequestHook(FuDynDataRequest hook);
// Calls the installed hook; false when there is none.
bool CallFuDynDataRequestHook(std::int32_t groupId, std::uint8_t signalIndex, std::uint16_t code);
bool HasFuDynDataRequestHook();

namespace detail {
void LogInvalid(const DynamicData& record);
void LogConversionFailed(std::uint32_t rejected);
void HandToLogger(const DynamicData& record);
}  // namespace detail

constexpr std::uint16_t kRequestOnBind = 5;
constexpr std::uint16_t kRequestOnUnbind = 6;

template <typename T>
class FuDynData : public plix::Bindable<T> {
public:
    using Handle = typename plix::Bindable<T>::Handle;

    FuDynData(std::int32_t groupId, std::uint8_t signalIndex, T initial)
        : plix::Bindable<T>(std::move(initial)), mGroupId(groupId), mSignalIndex(signalIndex) {
        plix::FunctionRegister::getInstance().registerFunction(
            groupId, signalIndex, [this](const DynamicData& record) { update(record); });
    }

    // The value came from an accepted record (or a set).
    bool valid() const { return (mFlags.load() & kValid) != 0; }
    // The next accepted value is logged even when it equals the stored one.
    bool forceLog() const { return (mFlags.load() & kForceLog) != 0; }
    std::int32_t groupId() const { return mGroupId; }
    std::uint8_t signalIndex() const { return mSignalIndex; }
    bool requested() const { return mRequested.load(); }

    // Takes one record: runs on the thread that calls the dispatcher.
    void update(const DynamicData& record) {
        if constexpr (std::is_same_v<T, vz::odi::ASMType>) {
            updateSafetyState(record);
        } else {
            updateValue(record);
        }
    }

    void onChanged() override { mFlags.store(kValid); }
    bool alwaysNotify(const T&) override { return true; }

    void onBind(Handle) override {
        if constexpr (std::is_same_v<T, vz::odi::ASMType>) {
            if (HasFuDynDataRequestHook() && changeCallbackCount() == 1)
                CallFuDynDataRequestHook(mGroupId, mSignalIndex, kRequestOnBind);
        } else {
            if (!HasFuDynDataRequestHook()) return;
            bool expected = false;
            if (mRequested.compare_exchange_strong(expected, true))
                CallFuDynDataRequestHook(mGroupId, mSignalIndex, kRequestOnBind);
        }
    }

    void onUnbind(Handle) override {
        if constexpr (std::is_same_v<T, vz::odi::ASMType>) {
            if (HasFuDynDataRequestHook() && changeCallbackCount() == 0)
                CallFuDynDataRequestHook(mGroupId, mSignalIndex, kRequestOnUnbind);
        }
    }

private:
    static constexpr std::uint8_t kValid = 1;
    static constexpr std::uint8_t kForceLog = 2;

    std::uint64_t changeCallbackCount() const {
        std::lock_guard<std::mutex> lock(plix::FunctionTable::tableMutex());
        return this->callBacks.count;
    }

    void updateValue(const DynamicData& record) {
        if (record.invalid) {
            // Only the change from valid to invalid is logged.
            if (valid()) detail::LogInvalid(record);
            mFlags.store(0);
            this->invokeCallBacks();
            return;
        }
        T decoded{};
        std::uint32_t rejected = record.value;
        if (!decode(record, decoded, rejected)) {
            mFlags.fetch_and(static_cast<std::uint8_t>(~kValid));
            detail::LogConversionFailed(rejected);
            this->invokeCallBacks();
            return;
        }
        if ((decoded != this->value() || forceLog()) && record.groupId != 176) detail::HandToLogger(record);
        this->set(decoded);
    }

    // The safety-icon state: only records whose type has bit 1 set count;
    // the value's bit 0 gives state 1, else its bit 1 state 2, else 0.
    void updateSafetyState(const DynamicData& record) {
        if ((record.type & 2u) == 0) return;
        vz::odi::ASMType state = vz::odi::ASMType::NoIcon;
        if (record.value & 1u)
            state = vz::odi::ASMType::FirstIcon;
        else if (record.value & 2u)
            state = vz::odi::ASMType::SecondIcon;
        this->set(state);
    }

    // Reads the number a pointer record points to.
    template <typename N>
    static bool readPointed(const DynamicData& record, N& number) {
        if (record.data == nullptr) return false;
        std::memcpy(&number, record.data, sizeof number);
        return true;
    }

    static bool decode(const DynamicData& record, T& out, std::uint32_t& rejected) {
        if constexpr (vz::odi::IsRangeValue<T>::value) {
            return vz::odi::DecodeRangeValue(record, out);
        } else if constexpr (std::is_same_v<T, float>) {
            std::int32_t raw = record.signedValue();
            if (!record.isInline && !readPointed(record, raw)) return false;
            out = static_cast<float>(raw);
            return true;
        } else if constexpr (std::is_same_v<T, int> || sizeof(T) == 4) {
            std::int32_t raw = record.signedValue();
            if (!record.isInline && !readPointed(record, raw)) return false;
            out = static_cast<T>(raw);
            return true;
        } else {
            static_assert(std::is_enum_v<T> && sizeof(T) == 1, "a value type without a decoding");
            constexpr std::uint32_t limit = vz::odi::EnumLimit<T>::kValue;
            std::uint32_t number = record.value;
            if (!record.isInline) {
                std::uint8_t byte = 0;
                if (!readPointed(record, byte)) return false;
                number = byte;
            }
            // A bounded enumeration refuses values past its limit, whichever
            // way they come.
            if (limit != 0 && number >= limit) {
                rejected = number;
                return false;
            }
            out = static_cast<T>(static_cast<std::uint8_t>(number & 0xFFu));
            return true;
        }
    }

    std::atomic<std::uint8_t> mFlags{kForceLog};
    const std::int32_t mGroupId;
    const std::uint8_t mSignalIndex;
    std::atomic<bool> mRequested{false};
};

}  // namespace odi
