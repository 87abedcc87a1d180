#pragma once
// The application's main routine: builds the system on the main thread, runs
// the HMI controller's model life cycle until the power-off step stops the
// main loop, tears the system down and returns the exit code.

#include <functional>

#include "plix/screen/rhmi_loader.h"

// The arguments are not read. `loader` is taken over and deleted before the
// routine returns. With null the start-up makes its own loader and installs
// a renderer proxy around its renderer on the calling thread; a host that
// passes its own loader installs its renderer interface (SetRhmiApi) on the
// calling thread before the call, and no proxy is built.
// Returns 0 after the run's power-off; a start that gives up writes why on
// standard error and returns (or, when the renderer fails to initialise,
// ends the process with) the refusal's code (app/start_refusal.h).
extern "C" int InitAppMain(int argc, char* argv[], plix::IRhmiLoader* loader);

// Start-up steps of the HMI services and the service channels, installed by
// those when they are part of the build. The safety icon starts with the
// safety-data manager by default; the other defaults do nothing.
struct StartupHooks {
    std::function<void()> initSafetyIconImages;
    std::function<void()> initIpcAdapter;
    std::function<void()> restoreThemesReminderData;
    std::function<void(int displayLanguage)> setLanguage;
};
StartupHooks& GetStartupHooks();

// Logs a renderer message (callback type 9) under "Renderer Msg".
void RendererMessageCallback(const char* name, std::int8_t type, int flag, void* data);
