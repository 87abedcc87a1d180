#pragma once
// The owner of the unit-communication channel that carries brightness
// messages between this application and the vehicle control unit: opened by
// the service start-up with its receive callback, written to by other parts
// of the application, closed by the service shut-down.
//
// Threads: open and close run on the main thread; sendMessage may run on any
// thread at the same time as them (the channel slot is taken under a lock).
// The channel's open attempts, with their waits between them, run on a worker
// of the handler's own ("BrightnessOpen"), so that a channel service that is
// slow to come up never holds the caller; the receive callback runs on the
// channel's worker.

#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "app/singleton.h"
#include "app/thread_loop.h"
#include "vehicle/link/inc_handler.h"

namespace vz {

class BrightnessMsgHandler : public plix::Singleton<BrightnessMsgHandler> {
public:
    // The process-wide handler, made on first use.
    static BrightnessMsgHandler& instance();

    BrightnessMsgHandler() = default;
    // With a channel port of its own (tests).
    explicit BrightnessMsgHandler(IncChannelPort& port) : mPort(&port) {}
    ~BrightnessMsgHandler();

    // Replaces the channel handler with a new one named `name` (the old one
    // is closed) and starts opening channel `channelId` with the callback on
    // the open worker; returns at once. Until the open has succeeded, sends
    // report not sent.
    void open(IncReceiveCallback callback, int channelId, const std::string& name);
    // True when the message was NOT sent (empty, no channel, or the channel
    // refused it); false when it was sent.
    bool sendMessage(const std::vector<std::uint8_t>& bytes);
    // Ends an open still under way (its remaining attempts no longer wait),
    // then stops and closes the channel; safe without an open and twice.
    void close();

private:
    // Waits until no open runs on the open worker, ending the waits of one
    // that does; the worker can be started again afterwards.
    void finishOpening();

    IncReceiveCallback mReceiveCallback;
    std::unique_ptr<IncHandler> mChannelHandler;
    // Guards the channel slot between open/close and senders on other threads.
    std::mutex mSlotMutex;
    IncChannelPort* mPort = nullptr;
    // Serialises open, close and the destructor (main thread and the end of the run).
    std::mutex mOpenMutex;
    plix::ThreadLoop mOpenLoop{"BrightnessOpen"};
};

// The display brightness a received message carries: byte 0 is 0xB1 and
// bytes 4 (low) and 5 (high) hold the value. None for other messages and for
// messages too short to hold it.
std::optional<std::uint16_t> BrightnessFromMessage(const std::uint8_t* data, std::size_t length);

}  // namespace vz
