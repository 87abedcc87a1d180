#pragma once
// The app channel's connection object. On the desktop there is no Android
// side: the channel hands every message it sends to a panel of the
// development simulator, and the panel delivers the messages a person
// composes to the receive callback. The panel comes from a factory that the
// start-up installs; without one the channel sends into the void.

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "vehicle/link/inc_handler.h"

namespace vz {

// The receive callback: the received bytes and their number; 1 when a
// buffer was handled, 0 for none.
using AppChannelReceive = std::function<std::uint8_t(const std::uint8_t* data, std::uint16_t length)>;

// The peer side of the channel on the desktop.
class AppChannelPanel {
public:
    virtual ~AppChannelPanel() = default;
    // A message the HMI sent; may be called from any thread.
    virtual void showSent(const std::vector<std::uint8_t>& message) = 0;
};

using AppChannelPanelFactory =
    std::function<std::unique_ptr<AppChannelPanel>(AppChannelReceive receive, int channel)>;

// Installs the factory of the panels (null removes it). Start-up only,
// before the channel is created.
void SetAppChannelPanelFactory(AppChannelPanelFactory factory);

class AppChannelHandler {
public:
    // Keeps the callback and creates the panel with a copy of it.
    AppChannelHandler(AppChannelReceive receive, int channel);
    // Deletes the panel and drops the callback.
    ~AppChannelHandler();
    AppChannelHandler(const AppChannelHandler&) = delete;
    AppChannelHandler& operator=(const AppChannelHandler&) = delete;

    // Hands a copy of the message to the panel; logs the theme status, the
    // keyboard input (the character masked) and special-key messages; a
    // message shorter than four bytes is not read. Always true.
    bool sendMessage(const std::vector<std::uint8_t>& message);

    int channel() const { return mChannel; }

private:
    AppChannelReceive mReceive;
    int mChannel;
    // The channel of the head unit's build; never opened on the desktop.
    IncHandler mInc;
    std::unique_ptr<AppChannelPanel> mPanel;
};

}  // namespace vz
