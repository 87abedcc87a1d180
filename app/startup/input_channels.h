#pragma once
// The key-dispatcher and input-method channels of the real-time side in the
// program's start-up and stop: the key-dispatcher client (with the channel
// handler's key and touch callbacks) starts with the service channels, the
// input-method client starts after the model and ends with the run.

#include <cstdint>

// Adds the channels to the controller's service hooks (after whatever is
// installed there already). Call during start-up, before the model starts.
void InstallInputChannels();

// The key-dispatcher client's step of the service start-up.
void StartKeyDispatch();

// Ends the input-method client's reader, if it was made. Any thread, any
// number of times.
void StopImeClient();
