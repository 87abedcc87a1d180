#pragma once
// The record of which application of the real-time side is current, and the
// one request that closing the virtual controls leaves for the controls home
// screen. Read and written from several threads; each field is atomic.

#include <atomic>
#include <cstdint>

#include "plix/binding/event_ids.h"

// Application ids: the ids of the statechart events that bring each home up.
constexpr std::int32_t kAppHome = plix::events::evG_Home;
constexpr std::int32_t kAppCamera = plix::events::evG_Home_Camera;
constexpr std::int32_t kAppParkAssist = plix::events::evG_Home_Apa;
constexpr std::int32_t kAppVirtualControls = plix::events::evG_Home_VirtCtrl;

class AppContext {
public:
    static AppContext& instance();

    std::int32_t getCurrentApp() const { return currentApp.load(); }
    // Logs "setCurrentApp:, <app>, PreviousApp, <previous>" and stores the id
    // (also when it is the one already held).
    void setCurrentApp(std::int32_t app);

    // The application that is to become current next.
    std::int32_t getPendingApp() const { return pendingApp.load(); }
    void setPendingApp(std::int32_t app) { pendingApp.store(app); }

    bool getResetHomePage() const { return resetHomePage.load(); }
    void setResetHomePage(bool reset) { resetHomePage.store(reset); }

    AppContext(const AppContext&) = delete;
    AppContext& operator=(const AppContext&) = delete;

private:
    AppContext() = default;

    std::atomic<bool> resetHomePage{false};
    std::atomic<std::int32_t> currentApp{kAppHome};
    std::atomic<std::int32_t> pendingApp{kAppHome};
};
