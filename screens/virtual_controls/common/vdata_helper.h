#pragma once
// The vehicle-request service: sends one vehicle signal, a pair of signals, a
// signal with a dud flag or a signal set and, unless told otherwise, its "no
// action" value once a hold counted in 20 ms ticks has passed, so that the
// vehicle sees a pulse and not a standing request.
//
// One request record serves every request, the climate and camera set
// senders' too (they reach it through ISignalSetRequestState), so at most one
// "no action" is pending. A new request for another signal, pair or set sends
// the pending one's "no action" at once before it arms its own; a request for
// the same signal, pair or set re-arms the pending one.
//
// Threads: main thread only, like the tick counter whose change table runs
// the tick callbacks. The record is not locked.

#include <cstdint>
#include <functional>
#include <map>

#include "app/singleton.h"
#include "plix/binding/bindable.h"
#include "vehicle/link/signal_set_writer.h"

namespace vz::csm {

class VDataHelper : public plix::Singleton<VDataHelper>, public ISignalSetRequestState {
public:
    using Handle = plix::Bindable<std::uint32_t>::Handle;
    using TickCallback = void (VDataHelper::*)(std::uint32_t count);

    // What the pending tick callback sends when its hold has passed.
    enum class NoAction : std::uint8_t { None, Signal, SignalByte, ResetToOne, TwoSignals, Dud, SignalSet };

    // The one request record (all zero after construction).
    struct RequestRecord {
        std::uint32_t requestStartTick = 0;
        std::uint32_t mRequestTimeOut = 0;  // hold of the pending set request, in ticks
        Handle tickHandle = nullptr;        // the bound tick callback; null when idle
        std::uint16_t signalId = 0;
        std::int16_t secondSignalId = 0;
        std::int16_t signalSetId = 0;
        NoAction pending = NoAction::None;  // which "no action" the bound callback sends
    };

    static VDataHelper& getInstance();

    // Request now, SendSignalShortValue(id, 0) 12 ticks later.
    void sendSignal(std::uint16_t signalId, std::int32_t value);
    // Request now, SendSignalByteValue(id, 0) 12 ticks later.
    void sendSignalByte(std::uint16_t signalId, std::uint8_t value);
    // Request now, 1 (23 for the viewport selection 5195) 12 ticks later.
    void sendSignalResetToOne(std::uint16_t signalId, std::int32_t value);
    // The value on both signals now, 0 on both 12 ticks later.
    void sendTwoSignals(std::uint16_t firstId, std::int16_t secondId, std::int32_t value);
    // The value with dud 0 now, 0 with dud 1 12 ticks later; no catalogue look-up.
    void sendStatusDUD(std::uint16_t signalId, std::uint32_t value);
    // The value only: the record and any pending "no action" stay untouched.
    void SendStatusWithoutNoAction(std::uint16_t signalId, std::int32_t value);
    // The set with one member (the value's low 16 bits) now, every member 0
    // after time-out / 20 ticks.
    void sendSignalSetStatus(std::uint16_t setId, std::uint16_t signalId, std::int32_t value,
                             std::uint32_t timeOutMs);
    // The set with the given members now, every member 0 after time-out / 20 ticks.
    void sendSignalSetMap(std::uint16_t setId, std::map<std::uint16_t, std::int32_t> values,
                          std::uint32_t timeOutMs);

    // Drops the pending tick callback; logs "ClearScreenTimer failed" when
    // the counter held no such callback.
    void ClearScreenTimer() override;

    // What the climate and camera set senders arm through: the set id and
    // hold of their request (sending a pending "no action" of another
    // request first), then the start tick and the set's tick callback.
    void setPendingSignalSet(std::uint16_t setId, std::uint32_t timeOutTicks) override;
    void startRequestTimer() override;

    // The tick callbacks: each sends its "no action" on the first tick whose
    // elapsed count (count - start, unsigned) reaches its hold, then removes
    // itself. sendNoAction serves the single-signal and pair requests (the
    // record says which), sendNoActionDUD the dud request, and
    // sendSignalSetNoAction the set requests, with the hold mRequestTimeOut.
    void sendNoAction(std::uint32_t count);
    void sendNoActionDUD(std::uint32_t count);
    void sendSignalSetNoAction(std::uint32_t count);

    // Binds the callback to the 20 ms tick counter: flags byte 0 non-zero
    // calls it once at once, byte 1 non-zero binds it among the every-set
    // callbacks. Returns the handle that ClearScreenTimer takes back.
    Handle bindTickCallback(TickCallback callback, std::uint16_t flags = 0);

    const RequestRecord& record() const { return mRecord; }
    RequestRecord& record() { return mRecord; }
    bool pending() const { return mRecord.tickHandle != nullptr; }

private:
    VDataHelper() = default;
    ~VDataHelper();

    // Which signal, pair or set a request concerns.
    struct RequestKey {
        enum Kind : std::uint8_t { None, Signal, Pair, Set } kind = None;
        std::int32_t first = 0;
        std::int32_t second = 0;
        bool operator==(const RequestKey& other) const {
            return kind == other.kind && first == other.first && second == other.second;
        }
    };
    RequestKey pendingKey() const;
    // A pending request for another key has its "no action" sent now.
    void flushPendingOtherThan(const RequestKey& incoming);
    // Sends the "no action" of that kind for the ids of the record; a
    // failure is logged, never retried.
    void sendNoActionNow(NoAction kind);
    // The steps of a single-signal request around its send: refuse an id the
    // catalogue does not hold, send a pending "no action" of another key,
    // send (logging a failure), arm `kind`.
    void requestSignal(const char* operation, std::uint16_t signalId, NoAction kind,
                       const std::function<std::uint8_t()>& send);
    // The steps of a set request around its write: the hold, then arming.
    void requestSignalSet(std::uint16_t setId, std::uint32_t timeOutMs, const std::function<void()>& write);
    // Binds the callback of `kind` and starts its hold at the current tick.
    void arm(NoAction kind, TickCallback callback);
    bool holdPassed(std::uint32_t count, std::uint32_t threshold) const;

    RequestRecord mRecord;
};

}  // namespace vz::csm

// Writes the one-entry set {signal id: value}; the set's other members go
// out as 0. 0 on success, 255 on failure (WriteSignalSet).
std::uint8_t WriteSignalSetEntry(std::uint16_t setId, std::pair<std::uint16_t, std::uint8_t> entry);
