/*
 * Puts two start steps into the controller's shared service hooks; installing them starts nothing,
 * the work happens when a hook is called. The key step sets up the popup watch before it starts
 * the dispatcher with its key and touch callbacks. The input-method step registers a single
 * listener, while stopping goes straight to the client manager.
 */
#include "app/startup/input_channels.h"

#include <memory>
#include <string>

#include "app/event_loop.h"
#include "app/log.h"
#include "hmi/channels/rtos_handler.h"
#include "hmi/controller/zerm.h"
#include "hmi/controller/zerm_services.h"
#include "vehicle/link/ime_client.h"
#include "vehicle/link/keys_dispatch_handler.h"

namespace {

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
}

}  // namespace

void StartKeyDispatch() {
    vz::csm::RtosHandler::watchPopupScreen();
    vz::csm::GetKeysDispatchHandler().start(&vz::csm::RtosHandler::handleHardKeys, &vz::csm::RtosHandler::disableTouch);
}

void InstallInputChannels() {
    vz::csm::ZermServices& services = vz::csm::Services();
    services.startImeClient = []() {
        std::shared_ptr<vz::csm::IMEController>& controller = ImeController();
        // Made on the first start only, so a repeated start registers the same listener again.
        if (!controller) controller = std::make_shared<vz::csm::IMEController>();
        vz::ime::RegisterImeEventListener(controller);
    };
    // The capture copies the old hook before the assignment replaces it, so the call reaches the
    // earlier step and not this lambda.
    services.initTalvos = [previous = services.initTalvos]() {
        if (previous) previous();
        StartInputChannels();
    };
}

void StopImeClient() {
    if (vz::ime::ImeClientManagerImpl* manager = vz::ime::ImeClientManagerImpl::existing()) manager->shutdown();
}
