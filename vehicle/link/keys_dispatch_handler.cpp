/*
 * Starts the process-wide key-dispatcher client and hooks two callbacks into it, one for a fixed
 * list of key codes and one for touch control. The start has to come first: both registrations are
 * made from it, and only when the client reports 0. The result and the two ids are stored for the
 * getters.
 */
#include "vehicle/link/keys_dispatch_handler.h"

#include <functional>
#include <iterator>
#include <vector>

#include "app/log.h"

namespace vz::csm {

namespace {

const plix::Logger& KeysLog() {
    static const plix::Logger logger("KeysDispatchHandler");
    return logger;
}

}  // namespace

// Home, Back, rotary step, enter, up, down, left, right, audio, phone, long
// press of power, navigation.
const std::int32_t kSubscribedKeyCodes[12] = {3, 4, 10, 23, 280, 281, 282, 283, 188, 190, 82, 189};

void KeysDispatchHandler::start(KeyCallback keyCallback, vz::kd::TouchControlCallback touchCallback) {
    // The result begins at -1, so the first call gets in. Once a start has returned 0, later calls
    // skip both the start and the registrations.
    if (mStartResult != 0) {
        mStartResult = GetKeysDispatcherClient().start();
        if (mStartResult != 0) {
            KeysLog().log("Start Failure:", mStartResult);
        } else {
            registerCallback(keyCallback);
            registerTouchControlCallback(touchCallback);
            KeysLog().log("Start Success");
        }
    }
    touchCallback = nullptr;
}

void KeysDispatchHandler::registerCallback(KeyCallback keyCallback) {
    const std::vector<std::int32_t> keys(std::begin(kSubscribedKeyCodes), std::end(kSubscribedKeyCodes));
    std::function<int(const vz::kd::KeyEvent&)> callback;
    // A null key callback is still registered, as an empty std::function.
    if (keyCallback != nullptr) callback = keyCallback;
    mKeyCallbackId = GetKeysDispatcherClient().registerCallback(keys, callback, true);
    // Ids from 1 up count as success; 0 and negative ids are logged as failures and stored all the
    // same.
    if (mKeyCallbackId < 1)
        KeysLog().log("registerCallback Failure:", mKeyCallbackId);
    else
        KeysLog().log("registerCallback Success:", mKeyCallbackId);
}

void KeysDispatchHandler::registerTouchControlCallback(const vz::kd::TouchControlCallback& touchCallback) {
    mTouchCallbackId = GetKeysDispatcherClient().registerTouchControlCallback(touchCallback);
    if (mTouchCallbackId < 1)
        KeysLog().log("registerTouchControlCallback Failure:", mTouchCallbackId);
    else
        KeysLog().log("registerTouchControlCallback Success:", mTouchCallbackId);
}

KeysDispatchHandler& GetKeysDispatchHandler() {
    static KeysDispatchHandler handler;
    return handler;
}

}  // namespace vz::csm

vz::kd::KeysDispatcherClient& GetKeysDispatcherClient() {
    static vz::kd::KeysDispatcherClient client;
    return client;
}
