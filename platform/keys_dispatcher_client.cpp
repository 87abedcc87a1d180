/*
 * Keeps one key callback, one touch callback and one panel opener in a process-wide record guarded
 * by a single mutex. Registration overwrites a slot; delivery copies the slot under the lock and
 * calls the copy after letting go. Events that come before a registration are answered with 0 and
 * not kept for later.
 */
#include "platform/keys_dispatcher_client.h"

#include <mutex>

namespace vz::kd {

namespace {

struct Slots {
    std::mutex mutex;
    KeyEventCallback key;
    TouchControlCallback touch;
    std::function<std::int32_t()> opener;
};

Slots& slots() {
    static Slots s;
    return s;
}

// Registration ids handed out by the stand-in.
constexpr std::int32_t kKeyRegistration = 1;
// Both ids are 1, so an id alone does not tell the key slot from the touch slot.
constexpr std::int32_t kTouchRegistration = 1;

}  // namespace

std::int32_t KeysDispatcherClient::start() {
    std::function<std::int32_t()> opener;
    {
        std::lock_guard<std::mutex> lock(slots().mutex);
        opener = slots().opener;
    }
    return opener ? opener() : 0;
}

std::int32_t KeysDispatcherClient::registerCallback(const std::vector<std::int32_t>&, KeyEventCallback callback,
                                                    bool) {
    std::lock_guard<std::mutex> lock(slots().mutex);
    slots().key = std::move(callback);
    return kKeyRegistration;
}

std::int32_t KeysDispatcherClient::registerTouchControlCallback(TouchControlCallback callback) {
    std::lock_guard<std::mutex> lock(slots().mutex);
    slots().touch = std::move(callback);
    return kTouchRegistration;
}

std::int32_t DeliverKeyEvent(const KeyEvent& event) {
    KeyEventCallback callback;
    {
        std::lock_guard<std::mutex> lock(slots().mutex);
        // The copy lets the callback register a replacement without blocking on this non-recursive
        // mutex; an event already past this point still goes to the old callback.
        callback = slots().key;
    }
    return callback ? callback(event) : 0;
}

std::int32_t DeliverTouchControl(bool touchEnabled, std::int32_t reason) {
    TouchControlCallback callback;
    {
        std::lock_guard<std::mutex> lock(slots().mutex);
        callback = slots().touch;
    }
    return callback ? callback(touchEnabled, reason) : 0;
}

bool HasKeyEventCallback() {
    std::lock_guard<std::mutex> lock(slots().mutex);
    return static_cast<bool>(slots().key);
}

bool HasTouchControlCallback() {
    std::lock_guard<std::mutex> lock(slots().mutex);
    return static_cast<bool>(slots().touch);
}

void SetPanelOpener(std::function<std::int32_t()> opener) {
    std::lock_guard<std::mutex> lock(slots().mutex);
    slots().opener = std::move(opener);
}

}  // namespace vz::kd
