#include "app/startup/input_channels.h"

#include <memory>
#include <optional>
#include <string>

#include "app/event_loop.h"
#include "app/log.h"
#include "app/store/shared_bindables.h"
#include "hmi/channels/rtos_handler.h"
#include "hmi/controller/zerm.h"
#include "hmi/controller/zerm_services.h"
#include "vehicle/link/brightness_msg_handler.h"
#include "vehicle/link/ime_client.h"
#include "vehicle/link/keys_dispatch_handler.h"

namespace {

constexpr int kBrightnessChannel = 103;
constexpr std::uint8_t kBrightnessMessage = 0xB1;

// The application's input-method listener, kept for the whole run: the
// client itself only holds it weakly.
std::shared_ptr<vz::csm::IMEController>& ImeController() {
    static std::shared_ptr<vz::csm::IMEController> controller;
    return controller;
}

void StartInputChannels() {
    PrintBracketLine("Starting:", "InitTALVOs:keyDispatchHandler");
    StartKeyDispatch();
    PrintBracketLine("Stopping:", "InitTALVOs:keyDispatchHandler");
    PrintBracketLine("Starting:", "InitTALVOs:BrightnessMsgHandler");
    StartBrightnessChannel();
    PrintBracketLine("Stopping:", "InitTALVOs:BrightnessMsgHandler");
}

}  // namespace

void StartKeyDispatch() {
    vz::csm::RtosHandler::watchPopupScreen();
    vz::csm::GetKeysDispatchHandler().start(&vz::csm::RtosHandler::handleHardKeys, &vz::csm::RtosHandler::disableTouch);
}

void StartBrightnessChannel() {
    vz::BrightnessMsgHandler::instance().open(&HandleBrightnessMessage, kBrightnessChannel, "BrightnessChannel");
}

void StopBrightnessChannel() { vz::BrightnessMsgHandler::instance().close(); }

std::uint8_t HandleBrightnessMessage(const std::uint8_t* data, std::uint16_t length) {
    if (data == nullptr || (length != 10 && length != 3)) return 0;
    const std::optional<std::uint16_t> value = vz::BrightnessFromMessage(data, length);
    if (value) {
        plix::PostToMainLoop([brightness = *value]() { DisplayBrightness.set(brightness); });
    } else if (data[0] == kBrightnessMessage) {
        plix::Logger("BrightnessMsgHandler").log("short brightness message dropped", length);
    }
    return 1;
}

void InstallInputChannels() {
    vz::csm::ZermServices& services = vz::csm::Services();
    services.startImeClient = []() {
        std::shared_ptr<vz::csm::IMEController>& controller = ImeController();
        if (!controller) controller = std::make_shared<vz::csm::IMEController>();
        vz::ime::RegisterImeEventListener(controller);
    };
    services.initTalvos = [previous = services.initTalvos]() {
        if (previous) previous();
        StartInputChannels();
    };
    services.uninitTalvos = [previous = services.uninitTalvos]() {
        if (previous) previous();
        StopBrightnessChannel();
    };
}

void StopImeClient() {
    if (vz::ime::ImeClientManagerImpl* manager = vz::ime::ImeClientManagerImpl::existing()) manager->shutdown();
}
