#pragma once
// Dispatch of vehicle-data packets: every frame record of a packet is decoded
// with the signal catalogue and each value handed to the callback registered
// for its signal, all under the decoder lock.
//
// The decoder lock is a plain, non-recursive mutex. It is held for the whole
// dispatch of a packet, callbacks included, and by every change of the
// callback maps. A callback must therefore not register or unregister
// callbacks: the attempt throws std::system_error (resource deadlock) instead
// of deadlocking.

#include <condition_variable>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <vector>

#include "plix/binding/vdata_types.h"

namespace vz::inc::vdata {

// The values of one signal set.
struct signal_set_value {
    std::uint16_t set_id = 0;
    std::vector<signal_value> values;
};

// One frame as a frame callback receives it.
struct FrameMessage {
    std::int32_t frameId = 0;
    std::uint8_t length = 0;
    std::uint8_t data[16] = {};
};

using FrameCallback = std::function<void(const FrameMessage&)>;
using SignalSetCallback = std::function<void(const signal_set_value&)>;

}  // namespace vz::inc::vdata

// The last copy of each frame that had a frame callback: frame id low, frame
// id high, data length, data bytes. Guarded by a reader/writer lock that
// favours the writer.
struct FrameCacheEntry {
    std::shared_ptr<const std::uint8_t[]> bytes;
    std::uint64_t size = 0;
    std::int64_t timestampNs = 0;  // monotonic clock at the store
};

struct FrameCache {
    std::map<std::uint16_t, FrameCacheEntry> entries;
    std::mutex mutex;
    std::condition_variable readersDone;
    std::condition_variable writerDone;
    std::uint32_t readerCount = 0;
    bool writerActive = false;
};

// Writes one entry (the writer side of the cache lock).
void store_frame(FrameCache& cache, std::uint16_t frameId, std::shared_ptr<const std::uint8_t[]> bytes,
                 std::uint64_t size);

// Splits one packet into frame records, decodes them on network 1 and calls
// the registered callbacks, in packet order. Malformed packets and frames that
// do not decode are logged (at most one line a second) and dropped.
void process_vdata_packet(const std::uint8_t* data, std::uint16_t length);

namespace vz::inc::vdata::link_detail {

// The process-wide state of the decoder; every map is guarded by `mutex`.
struct DecoderState {
    std::mutex mutex;
    std::map<std::uint16_t, SignalCallback> signalCallbacks;
    std::map<std::int32_t, FrameCallback> frameCallbacks;
    std::map<std::uint16_t, SignalSetCallback> setCallbacks;
    FrameCache frameCache;
    std::vector<signal_value> decoded;  // the values of the frame being dispatched, reused from frame to frame
};

DecoderState& Decoder();

// Locks the decoder for a change of its maps; throws std::system_error
// (resource deadlock) when the calling thread is dispatching a packet.
std::unique_lock<std::mutex> LockForChange();

// True while the calling thread runs process_vdata_packet.
bool InDispatch();

// Hands one decoded value to the callback registered for its signal, as a
// packet that carries it would: the desktop's stand-ins of vehicle modules
// answer through it. False when no callback is registered for the signal, or
// when called from a callback (whose thread holds the decoder).
bool DeliverDecoded(const signal_value& value);

// Packets and frames dropped so far as malformed or undecodable.
std::uint64_t DroppedPacketCount();
std::uint64_t DroppedFrameCount();

}  // namespace vz::inc::vdata::link_detail
