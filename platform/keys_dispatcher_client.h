#pragma once
// The client of the key-dispatcher service, which delivers the multi-function
// controller's keys, its rotary steps and the hard keys to the applications
// that registered for them, and says when touch input is to be switched off.
//
// The desktop has no such service: starting the client opens the stand-in's
// panel (installed by the simulator), and the panel hands its events through
// DeliverKeyEvent and DeliverTouchControl to the callbacks registered here.
// The client keeps no state of its own; the two callback slots are
// process-wide and live until the process exits.

#include <cstdint>
#include <functional>
#include <vector>

namespace vz::kd {

struct KeyEvent {
    std::int32_t Keycode = 0;
    std::int32_t Action = 0;  // 1 press, 0 release; -1 in rotary events
    std::int32_t Steps = 0;   // signed rotary steps
    std::int32_t Spare = 0;
    std::int32_t Rotary = 0;  // 1 for a rotary event, 0 for a key event
};
static_assert(sizeof(KeyEvent) == 20, "five 32-bit fields");

using KeyEventCallback = std::function<std::int32_t(const KeyEvent&)>;
// (touch enabled, reason: 1 transmission state change, 0 none)
using TouchControlCallback = std::function<std::int32_t(bool touchEnabled, std::int32_t reason)>;

class KeysDispatcherClient {
public:
    virtual ~KeysDispatcherClient() = default;

    // Starts the client; 0 on success. Each call opens another panel.
    std::int32_t start();
    // Keeps the callback for every key event, replacing an earlier one;
    // returns its registration id (above 0). The list and the flag are not
    // consulted on the desktop: every event reaches the callback.
    std::int32_t registerCallback(const std::vector<std::int32_t>& keys, KeyEventCallback callback, bool flag);
    // Keeps the touch-control callback, replacing an earlier one; returns its
    // registration id (above 0).
    std::int32_t registerTouchControlCallback(TouchControlCallback callback);
};

// The stand-in's side: hands an event to the registered callback and returns
// its result (0 while none is registered). Any thread.
std::int32_t DeliverKeyEvent(const KeyEvent& event);
std::int32_t DeliverTouchControl(bool touchEnabled, std::int32_t reason);
// Whether a callback is registered in each slot.
bool HasKeyEventCallback();
bool HasTouchControlCallback();

// What start runs to open the stand-in's panel; its result is start's. Without
// one, start opens nothing and succeeds.
void SetPanelOpener(std::function<std::int32_t()> opener);

}  // namespace vz::kd
