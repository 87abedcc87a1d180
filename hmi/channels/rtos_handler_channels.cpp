// The brightness channel and the rear-view camera control channel.

#include <cstdint>

#include "app/event_loop.h"
#include "app/log.h"
#include "app/store/shared_bindables.h"
#include "hmi/channels/rtos_handler.h"
#include "vehicle/link/brightness_msg_handler.h"

namespace vz::csm {

namespace {

// The kinds of message the brightness channel carries.
constexpr std::uint16_t kBrightnessKindLong = 10;
constexpr std::uint16_t kBrightnessKindShort = 3;
constexpr std::uint8_t kBrightnessMessage = 0xB1;

constexpr std::uint8_t kRvsAppStatus = 11;
constexpr std::uint16_t kRvsMinimumMessage = 2;

}  // namespace

// Null both when no hook is installed and when the hook has no channel to give. Ask again for each
// use, as the channel can come and go with the application root.
IpcChannelRVSControl* RvsControlChannel() {
    const auto& channel = GetRtosHandlerHooks().rvsChannel;
    return channel ? channel() : nullptr;
}

std::uint8_t RtosHandler::handleBrightnessMessage(const std::uint8_t* data, std::uint16_t kind,
                                                  std::uint16_t length) {
    if (data == nullptr || (kind != kBrightnessKindLong && kind != kBrightnessKindShort)) return 0;
    // The length test must come first, since an empty buffer has no data[0]. Messages with another
    // first byte count as taken and change nothing.
    if (length == 0 || data[0] != kBrightnessMessage) return 1;
    // An empty result means the message is too short to hold the value, and it is then reported as
    // not taken. The low byte comes first here, unlike in the theme id: bytes 4 and 5 of 0x2C and
    // 0x01 mean 300.
    const std::optional<std::uint16_t> value = vz::BrightnessFromMessage(data, length);
    if (!value) {
        plix::Logger("handleBrightnessMessage").log("Brightness message shorter than 6 bytes dropped, length",
                                                   length);
        return 0;
    }
    plix::PostToMainLoop([brightness = *value] { DisplayBrightness.set(brightness); });
    return 1;
}

bool RtosHandler::handleRvsMessage(const std::uint8_t* data, std::uint16_t length) {
    if (data == nullptr || length < kRvsMinimumMessage) {
        plix::Logger("IpcRvsMessage").log("Message shorter than 2 bytes dropped, length", data == nullptr ? 0 : length);
        return false;
    }
    plix::Logger("IpcRvsMessage").log("Data Recieved ", data[0], data[1]);
    return false;
}

void RtosHandler::sendRvsAppStatus(bool open) {
    const std::uint8_t message[] = {kRvsAppStatus, static_cast<std::uint8_t>(open ? 1 : 0)};
    // With no channel the status is dropped and not kept for later. An open application sends the
    // bytes 11 and 1, a closed one 11 and 0.
    if (IpcChannelRVSControl* channel = RvsControlChannel()) channel->sendIpcRVSchannel(message, sizeof message);
    plix::Logger("RvsChannelMessage :: ")
        .log(open ? "Sent AppOpen Message successfully to Android :: " : "Sent AppClose Message successfully to Android :: ");
}

}  // namespace vz::csm
