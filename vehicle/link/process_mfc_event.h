#pragma once
// Steering-wheel (multi-function controller) keys to the renderer: the key is
// translated into the renderer's key code and handed to it on the main loop
// as user input.

// Any thread. Keys outside the controller's set are logged and dropped; for
// the rotary step (10) only the low byte of the value counts: 1 turns one
// way, anything else the other.
void ProcessMFCEvent(int keyType, int value);

// The renderer key code of a controller key; -1 for a key it has none for.
int MfcRendererKeyCode(int keyType, int value);
