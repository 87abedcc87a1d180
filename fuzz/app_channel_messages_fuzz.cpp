// Messages of the Android side as the app channel delivers them to the
// channel handler, each one also handed to the brightness and rear-view
// channels' callbacks. The input is a run of messages, each a length byte and
// that many bytes (short ones included).
//
// What must hold: nothing reads past a message, and the state refreshes and
// value changes it posts run without fault.

#include <cstddef>
#include <cstdint>
#include <vector>

#include "app/event_loop.h"
#include "fuzz/length_prefixed_messages.h"
#include "hmi/channels/rtos_handler.h"
#include "vehicle/link/app_channel_adapter.h"

namespace {

std::uint8_t Receive(const std::uint8_t* data, std::uint16_t length) {
    return vz::csm::RtosHandler::handleAndroidMessage(data, length);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const bool ready = [] {
        // Requests and the language's store save stay inside the process.
        vz::csm::RtosHandlerHooks& hooks = vz::csm::GetRtosHandlerHooks();
        hooks.sendVehicleRequest = [](std::uint16_t, std::int32_t) {};
        hooks.setLanguage = [](int) {};
        vz::csm::AppChannelAdapter::getInstance().init(&Receive);  // no panel: sends go nowhere
        return true;
    }();
    (void)ready;

    talvo::fuzz::ForEachLengthPrefixedMessage(data, size, [](const std::vector<std::uint8_t>& message) {
        const std::uint8_t* bytes = message.empty() ? nullptr : message.data();
        const auto length = static_cast<std::uint16_t>(message.size());
        Receive(bytes, length);
        vz::csm::RtosHandler::handleBrightnessMessage(bytes, length, length);
        vz::csm::RtosHandler::handleBrightnessMessage(bytes, 3, length);
        vz::csm::RtosHandler::handleRvsMessage(bytes, length);
    });
    plix::StopMainLoop(false);
    plix::RunMainLoop(0);
    return 0;
}
