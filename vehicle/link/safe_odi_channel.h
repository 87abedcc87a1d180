#pragma once
// The safety-data channel "AsmChannel". On the desktop no such channel
// exists: a worker of the channel's own delivers the safety icon's state 1
// every 500 ms to the receive callback, as the car's channel repeats the state
// it holds; no safety monitor on the desktop changes it, so the icon keeps its
// first picture. One channel feeds at a time: the feed state is process-wide.

#include <cstdint>
#include <functional>
#include <string>

class SafeOdiChannel {
public:
    // Takes a received message (lead byte, then a nine-byte safe-data
    // record) and answers a status that the channel does not act on.
    using ReceiveCallback = std::function<std::uint8_t(const std::uint8_t* data, std::uint16_t length)>;

    static constexpr std::int64_t kFeedPeriodMs = 500;
    static constexpr std::uint16_t kMessageSize = 10;

    // Starts feeding the callback at once. The channel id and name name the
    // target's channel; the desktop has none to open.
    SafeOdiChannel(ReceiveCallback callback, int channelId, const std::string& name);
    // Stops the feed. Returns once no delivery to the callback is running, so
    // the callback's owner may go right after.
    ~SafeOdiChannel();

    SafeOdiChannel(const SafeOdiChannel&) = delete;
    SafeOdiChannel& operator=(const SafeOdiChannel&) = delete;

private:
    std::uint64_t mGeneration = 0;
};
