#pragma once
// The key-dispatcher, brightness and input-method channels of the real-time
// side in the program's start-up and stop: the key-dispatcher client (with
// the channel handler's key and touch callbacks) and the brightness channel
// start with the service channels and stop with them, the input-method client
// starts after the model and ends with the run.

#include <cstdint>

// Adds the channels to the controller's service hooks (after whatever is
// installed there already). Call during start-up, before the model starts.
void InstallInputChannels();

// The channel steps of the service start-up and stop: the key-dispatcher
// client's start, and the brightness channel's open and close.
void StartKeyDispatch();
void StartBrightnessChannel();
void StopBrightnessChannel();

// Ends the input-method client's reader, if it was made. Any thread, any
// number of times.
void StopImeClient();

// The brightness channel's callback.
// Brightness messages: 0xB1 carries the display brightness in bytes 4 (low)
// and 5 (high); 1 when the message was taken, 0 otherwise.
std::uint8_t HandleBrightnessMessage(const std::uint8_t* data, std::uint16_t length);
