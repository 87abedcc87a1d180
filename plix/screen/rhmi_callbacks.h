#pragma once
// The application's side of the renderer callbacks. The renderer calls one
// plain function per callback type; registerAll registers
// RhmiCallbacks::dispatch for the types the application listens to, and
// dispatch hands every call to the process-wide current receiver through a
// relay that decodes the untyped arguments of its type.
//
// Callback types and what reaches the receiver (name = the callback's name
// argument, data = its payload):
//   0  user input          onUserInputCallback(name, data as text)
//   3  list row item       onListRowItemCallback(name, data's pointer value)
//   5  screen shown        onScreenShowCallback(name)
//   6  screen hidden       onScreenHideCallback(name)
//   7  transition          showAnimationCompleted(name)
//   9  message            onMessageCallback(data as text)
//   10 / 26 scroll paging  onScrollPagingCallback / onScrollPagingExtendedCallback(name, data)
//   11 list update         onDynamicListUpdateCallback(name)
//   12 list user input     onDynamicListUserInputCallback(name, data)
//   13 list focus          onDynamicListFocusCallback(name, data)
//   14 progress bar        onProgressBarCallback(name, *data as float truncated)
//   21 state animation     onStateAnimationCallback(name, data)
//   23 list row drag       onDynamicListRowDragCallback(name, data)
//   27 initial row         onDynamicListInitialRowIndexCallback(name, data)
//   35 progress released   onProgressBarReleaseCallback(name, 0)
//   37 renderer ready      onOpenGLInitCompleteCallback()
//   39 error               onErrorCallback(name as the error record)
// Every other type from 0 to 40 except 38 is only logged; 38 and values
// outside 0 to 40 are ignored.
//
// Everything here runs on the UI thread.

#include <cstdint>
#include <map>
#include <vector>

#include "plix/screen/rhmi_types.h"

namespace plix {

class RhmiCallbacks {
public:
    // Decodes one callback's arguments and calls the receiver.
    using Relay = void (*)(RhmiCallbacks& receiver, const char* name, void* data);

    // Becomes the current receiver when there is none.
    RhmiCallbacks();
    // Stops being the current receiver (no callback reaches it afterwards).
    virtual ~RhmiCallbacks();

    RhmiCallbacks(const RhmiCallbacks&) = delete;
    RhmiCallbacks& operator=(const RhmiCallbacks&) = delete;

    virtual void onUserInputCallback(const char* name, const char* userInput) = 0;
    virtual void onFocusEventCallback(const char* name, void* data) = 0;
    virtual void onScreenFocusCallback(const char* name, void* data) = 0;
    virtual void onListRowItemCallback(const char* name, std::int32_t index) = 0;
    virtual void onListStateCallback(const char* name, void* data) = 0;
    virtual void onScreenShowCallback(const char* screen) = 0;
    virtual void onScreenHideCallback(const char* screen) = 0;
    virtual void onTransitionCallback(const char* name, void* data) = 0;
    virtual void onLabelPagingCallback(const char* name, void* data) = 0;
    virtual void onMessageCallback(const char* message) = 0;
    virtual void onScrollPagingCallback(const char* name, void* data) = 0;
    virtual void onScrollPagingExtendedCallback(const char* name, void* data) = 0;
    virtual void onProgressBarCallback(const char* name, int value) = 0;
    virtual void onProgressBarReleaseCallback(const char* name, int value) = 0;
    virtual void onDynamicListUpdateCallback(const char* name) = 0;
    virtual void onDynamicListUserInputCallback(const char* name, void* data) = 0;
    virtual void onDynamicListInitialRowIndexCallback(const char* name, void* data) = 0;
    virtual void onDynamicListRowDragCallback(const char* name, void* data) = 0;
    virtual void onDynamicListFocusCallback(const char* name, void* data) = 0;
    virtual void onOpenGLInitCompleteCallback() = 0;
    virtual void showAnimationCompleted(const char* screen) = 0;
    // `errorRecord` is the renderer's error record (code, then a 32-bit sub-code).
    virtual void onErrorCallback(const void* errorRecord) = 0;
    virtual void onStateAnimationCallback(const char* name, void* data) = 0;

    // The function registered with the renderer for every listened type.
    static void dispatch(const char* name, RhmiCallbackType type, int flag, void* data);

    // Registers dispatch for the 21 listened types; a refused registration is
    // reported and the next type is registered.
    static void registerAll();
    // Registers null for the first 20 of them (the state-animation callback,
    // type 21, stays registered).
    static void unregisterAll();
    // The 21 types registerAll registers, in its order.
    static std::vector<RhmiCallbackType> registeredTypes();

    // The receiver that dispatch calls; null before the first one is built.
    static RhmiCallbacks* current();

    // The flag argument of the callback being dispatched.
    bool flag = false;
    // Consulted by the receiver's error handling; never set here.
    bool exitOnError = false;
    // Callback type to relay; filled by the constructor, read-only afterwards.
    std::map<RhmiCallbackType, Relay> relayTable;
};

}  // namespace plix
