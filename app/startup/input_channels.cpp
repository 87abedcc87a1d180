#include "app/startup/input_channels.h"

#include <atomic>
#include <memory>
#include <optional>
#include <string>

#include "app/event_loop.h"
#include "app/log.h"
#include "app/store/shared_bindables.h"
#include "hmi/controller/zerm.h"
#include "hmi/controller/zerm_services.h"
#include "statechart/runtime/system_model.h"
#include "vehicle/link/brightness_msg_handler.h"
#include "vehicle/link/ime_client.h"
#include "vehicle/link/keys_dispatch_handler.h"
#include "vehicle/link/process_mfc_event.h"

namespace {

constexpr int kBrightnessChannel = 103;
constexpr std::uint8_t kBrightnessMessage = 0xB1;
constexpr int kTouchDisabledEvent = 21422;
constexpr int kTouchEnabledEvent = 21423;

// Enter reaches the renderer once per press, when it is let go.
std::atomic<bool> gEnterPressed{false};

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

void StartKeyDispatch() { vz::csm::GetKeysDispatchHandler().start(&HandleDispatcherKey, &HandleTouchControl); }

void StartBrightnessChannel() {
    vz::BrightnessMsgHandler::instance().open(&HandleBrightnessMessage, kBrightnessChannel, "BrightnessChannel");
}

void StopBrightnessChannel() { vz::BrightnessMsgHandler::instance().close(); }

int HandleDispatcherKey(const vz::kd::KeyEvent& event) {
    const plix::Logger log("handleHardKeys:");
    if (event.Keycode == 10) {
        const auto steps = static_cast<std::int8_t>(event.Steps & 0xFF);
        log.log("RotaryEvent: Keycode=" + std::to_string(event.Keycode) + ",Steps=" + std::to_string(event.Steps));
        const int direction = steps > 0 ? 0 : 1;
        for (int step = 0; step < (steps > 0 ? steps : -steps); ++step) ProcessMFCEvent(10, direction);
        return -1;
    }
    log.log("KeyEvent: Keycode=" + std::to_string(event.Keycode) + ",Action=" + std::to_string(event.Action));
    switch (event.Keycode) {
        case 3:
        case 4:
        case 280:
        case 281:
        case 282:
        case 283: ProcessMFCEvent(event.Keycode, 0); return 1;
        case 23:
            if (event.Action == 1) {
                gEnterPressed = true;
                return 1;
            }
            if (!gEnterPressed.exchange(false)) return 0;
            ProcessMFCEvent(23, 0);
            return 1;
        default: return 0;
    }
}

std::int32_t HandleTouchControl(bool touchEnabled, std::int32_t reason) {
    plix::Logger("Disable Touch").log("Disabling Touch ::", touchEnabled, reason);
    if (!touchEnabled && reason == 1) {
        GetSystemModel().sendEvent(kTouchDisabledEvent);
        return 1;
    }
    GetSystemModel().sendEvent(kTouchEnabledEvent);
    return 0;
}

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
