/*
 * Turns a raw vehicle-data packet into callbacks. The packet is split into frame records before
 * the decoder lock is taken; then, in packet order, each frame goes to its frame callback and into
 * the frame cache, is decoded, and its values go to the signal callbacks and from there to the set
 * callbacks. A thread-local flag marks the thread that is dispatching, so that LockForChange and
 * DeliverDecoded, called from a callback, refuse instead of locking the same mutex again.
 * Malformed input is counted and logged at a limited rate.
 */
#include "vehicle/link/signal_decoder.h"

#include <atomic>
#include <chrono>
#include <cstring>
#include <system_error>

#include "app/log.h"
#include "vehicle/catalogue/SignalDecoder.h"
#include "vehicle/catalogue/SignalSet.h"
#include "vehicle/link/vdata_packet.h"

using namespace vz::inc::vdata;
using vz::inc::vdata::link_detail::DecoderState;

namespace {

// Per thread, because only the thread inside a callback would deadlock on the decoder lock; other
// threads see false and wait for it.
thread_local bool tDispatching = false;

// Atomic, as packet drops are counted before the decoder lock is taken and both totals are read
// without it.
std::atomic<std::uint64_t> gDroppedPackets{0};
std::atomic<std::uint64_t> gDroppedFrames{0};

// Logs dropped input at most once a second, with the number of drops that
// were not logged in between, so a peer sending garbage cannot flood the log.
// Each line ends with the drops in all: when the log's output folds such lines
// over its budget, the line it writes still tells how many were dropped.
class DropLog {
public:
    template <typename... Args>
    void log(std::uint64_t total, const Args&... args) {
        const auto now = std::chrono::steady_clock::now();
        std::uint64_t skipped = 0;
        {
            std::lock_guard<std::mutex> lock(mMutex);
            // mLogged lets the first drop through whatever the clock reads. With drops at 0, 0.2,
            // 0.5 and 1.3 seconds, the first and the last are written, and the last reports 2
            // skipped and 4 in all.
            if (mLogged && now - mLast < std::chrono::seconds(1)) {
                ++mSkipped;
                return;
            }
            mLogged = true;
            mLast = now;
            skipped = mSkipped;
            mSkipped = 0;
        }
        // The line is written after the lock is released, so a slow log does not hold up threads
        // that only count a skipped drop.
        if (skipped == 0) {
            plix::Logger("Vdata").log(args..., "in all", total);
        } else {
            plix::Logger("Vdata").log(args..., "dropped since the last report", skipped, "in all", total);
        }
    }

private:
    std::mutex mMutex;
    bool mLogged = false;
    std::chrono::steady_clock::time_point mLast;
    std::uint64_t mSkipped = 0;
};

// Packets and frames have a limiter each, so a burst of bad packets does not silence the report of
// a bad frame.
DropLog& PacketDropLog() {
    static DropLog log;
    return log;
}

DropLog& FrameDropLog() {
    static DropLog log;
    return log;
}

// A kind that carries records but yielded none was malformed; the service's
// kinds without records (0xE1) and empty packets carry nothing by design.
bool IsMalformed(const std::uint8_t* data, std::uint16_t length) {
    return data != nullptr && length > 0 && (data[0] == kVDataFrameList || data[0] == kVDataSingleValue);
}

// A packet whose first byte is none of the service's kinds is no packet of
// the service at all (stray or random bytes on the port): dropped and
// counted as a malformed one is.
bool IsOfNoKind(const std::uint8_t* data, std::uint16_t length) {
    return data != nullptr && length > 0 && data[0] != kVDataFrameList && data[0] != kVDataSingleValue &&
           data[0] != kVDataNoRecords;
}

class DispatchScope {
public:
    DispatchScope() { tDispatching = true; }
    ~DispatchScope() { tDispatching = false; }
};

void CallFrameCallback(DecoderState& state, const FrameRecord& record) {
    auto found = state.frameCallbacks.find(record.frameId);
    if (found == state.frameCallbacks.end()) return;
    FrameMessage message;
    message.frameId = record.frameId;
    message.length = record.length;
    std::memcpy(message.data, record.data, record.length);
    // Runs before the new copy is stored: during the callback the cache still holds the frame's
    // previous copy, if there was one.
    found->second(message);

    // Three header bytes precede the data: frame 0x0214 with 8 data bytes becomes 11 bytes that
    // start 14 02 08.
    const std::size_t size = static_cast<std::size_t>(record.length) + 3;
    std::shared_ptr<std::uint8_t[]> bytes(new std::uint8_t[size]);
    bytes[0] = static_cast<std::uint8_t>(record.frameId & 0xFF);
    bytes[1] = static_cast<std::uint8_t>(record.frameId >> 8);
    bytes[2] = record.length;
    std::memcpy(bytes.get() + 3, record.data, record.length);
    store_frame(state.frameCache, record.frameId, std::move(bytes), size);
}

}  // namespace

void store_frame(FrameCache& cache, std::uint16_t frameId, std::shared_ptr<const std::uint8_t[]> bytes,
                 std::uint64_t size) {
    {
        std::unique_lock<std::mutex> lock(cache.mutex);
        cache.writerDone.wait(lock, [&] { return !cache.writerActive; });
        // Claimed before the wait for readers, so a second writer stops at the wait above while
        // this one waits for readerCount to reach 0. The mutex is free after this block; from then
        // on the flag is what keeps the entries exclusive.
        cache.writerActive = true;
        cache.readersDone.wait(lock, [&] { return cache.readerCount == 0; });
    }
    // Gives the claim back on every way out, even if adding the map entry throws; otherwise the
    // next writer would wait forever.
    struct Release {
        FrameCache& cache;
        ~Release() {
            {
                std::lock_guard<std::mutex> lock(cache.mutex);
                cache.writerActive = false;
            }
            cache.writerDone.notify_all();
        }
    } release{cache};
    const auto now = std::chrono::steady_clock::now().time_since_epoch();
    FrameCacheEntry& entry = cache.entries[frameId];
    // Replaces the pointer, not the bytes: whoever still holds the old shared_ptr keeps an
    // unchanged array.
    entry.bytes = std::move(bytes);
    entry.size = size;
    entry.timestampNs = std::chrono::duration_cast<std::chrono::nanoseconds>(now).count();
}

void process_vdata_packet(const std::uint8_t* data, std::uint16_t length) {
    const std::vector<FrameRecord> records = parse_vdata_packet(data, length);
    // An empty packet or one of the kind without records matches neither test below and ends here
    // uncounted.
    if (records.empty()) {
        if (IsMalformed(data, length)) {
            PacketDropLog().log(++gDroppedPackets, "Dropped malformed packet, kind", static_cast<unsigned>(data[0]),
                                "length", length);
        } else if (IsOfNoKind(data, length)) {
            PacketDropLog().log(++gDroppedPackets, "Dropped packet of no known kind, first byte",
                                static_cast<unsigned>(data[0]), "length", length);
        }
        return;
    }

    DecoderState& state = link_detail::Decoder();
    std::lock_guard<std::mutex> lock(state.mutex);
    // Declared after the lock, so it is destroyed first: the flag is cleared while the mutex is
    // still held, also when a callback throws.
    DispatchScope scope;
    std::vector<signal_value>& values = state.decoded;
    for (const FrameRecord& record : records) {
        // Comes before decoding, so a frame callback also receives frames that are then dropped as
        // undecodable.
        CallFrameCallback(state, record);
        const std::uint8_t result = DecodeFrameSignals(record.data, record.length, record.frameId, values, 1);
        if (result != kDecodeOk) {
            FrameDropLog().log(++gDroppedFrames, "Dropped frame that does not decode, frame", record.frameId,
                               "length", static_cast<unsigned>(record.length), "code", static_cast<unsigned>(result));
            continue;
        }
        for (const signal_value& value : values) {
            auto found = state.signalCallbacks.find(value.signal_id);
            if (found == state.signalCallbacks.end()) continue;
            found->second(value);
            // A set callback is reached only through a value whose signal has its own callback. It
            // runs once for each such value, with a copy of the values decoded from the whole
            // frame.
            if (state.setCallbacks.empty()) continue;
            std::uint16_t setId = 0;
            if (!FindSignalSetOfSignal(value.signal_id, setId)) continue;
            auto setCallback = state.setCallbacks.find(setId);
            if (setCallback == state.setCallbacks.end()) continue;
            signal_set_value setValue;
            setValue.set_id = setId;
            setValue.values = values;
            setCallback->second(setValue);
        }
    }
}

namespace vz::inc::vdata::link_detail {

DecoderState& Decoder() {
    static DecoderState state;
    return state;
}

std::unique_lock<std::mutex> LockForChange() {
    // Tested before the mutex is touched, since locking it twice on one thread is undefined. On
    // success the caller owns the lock and keeps dispatch out for as long as it holds it.
    if (tDispatching) {
        throw std::system_error(std::make_error_code(std::errc::resource_deadlock_would_occur),
                                "decoder lock taken by a callback");
    }
    return std::unique_lock<std::mutex>(Decoder().mutex);
}

// Also true inside a callback that DeliverDecoded runs, as it sets the same flag.
bool InDispatch() { return tDispatching; }

// Takes the same lock and flag as a packet, so its callback does not overlap a packet's and may
// not change the maps either. Only the signal callback is looked up: no frame or set callback
// runs, and the frame cache stays as it is.
bool DeliverDecoded(const signal_value& value) {
    if (tDispatching) return false;
    DecoderState& state = Decoder();
    std::lock_guard<std::mutex> lock(state.mutex);
    DispatchScope scope;
    auto found = state.signalCallbacks.find(value.signal_id);
    if (found == state.signalCallbacks.end()) return false;
    found->second(value);
    return true;
}

std::uint64_t DroppedPacketCount() { return gDroppedPackets.load(); }
std::uint64_t DroppedFrameCount() { return gDroppedFrames.load(); }

}  // namespace vz::inc::vdata::link_detail
