#pragma once
// Registers the application with the key-dispatcher service: starts the
// service's client, subscribes one key callback to the keys below and
// registers one touch-control callback. The callbacks belong to the channel
// handler of the real-time side.
//
// Threads: start runs on the main thread (model start-up and each restart).

#include <cstdint>

#include "platform/keys_dispatcher_client.h"

namespace vz::csm {

class KeysDispatchHandler {
public:
    using KeyCallback = int (*)(const vz::kd::KeyEvent&);

    // Starts the client once; a failed start is tried again on the next call.
    // After a successful start a call only releases its touch callback.
    void start(KeyCallback keyCallback, vz::kd::TouchControlCallback touchCallback);

    int startResult() const { return mStartResult; }
    int keyCallbackId() const { return mKeyCallbackId; }
    int touchCallbackId() const { return mTouchCallbackId; }

private:
    void registerCallback(KeyCallback keyCallback);
    void registerTouchControlCallback(const vz::kd::TouchControlCallback& touchCallback);

    int mStartResult = -1;
    int mKeyCallbackId = -1;
    int mTouchCallbackId = -1;
};

// The key codes the application subscribes to, in the order they are listed.
extern const std::int32_t kSubscribedKeyCodes[12];

// The process-wide handler.
KeysDispatchHandler& GetKeysDispatchHandler();

}  // namespace vz::csm

// The process-wide key-dispatcher client, made on first use.
vz::kd::KeysDispatcherClient& GetKeysDispatcherClient();
