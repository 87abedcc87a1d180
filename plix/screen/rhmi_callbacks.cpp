/*
 * Routes renderer callbacks through one static function to a single current receiver. registerAll
 * hands dispatch to the renderer; dispatch loads the receiver, stores the call's flag in it and
 * looks the type up in its relay table. The relay found there decodes the untyped payload and
 * calls the matching virtual method. The constructor fills the table and claims the receiver slot,
 * so a receiver has to be built before callbacks arrive, or they are dropped with a log line.
 */
#include "plix/screen/rhmi_callbacks.h"

#include <atomic>
#include <climits>
#include <cmath>
#include <cstdint>
#include <iterator>
#include <string>

#include "app/log.h"
#include "plix/screen/rhmi_api.h"

namespace plix {

namespace {

// Not owned. It changes only by compare-exchange, so a second receiver can neither replace nor
// clear the first.
std::atomic<RhmiCallbacks*> gCurrentReceiver{nullptr};

const Logger& CallbackLog() {
    static const Logger logger("Callback");
    return logger;
}

// The types registerAll registers, in registration order; unregisterAll
// covers all but the last.
constexpr RhmiCallbackType kRegisteredTypes[] = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 14, 26, 11, 12, 27, 23, 31, 37, 35, 21};
constexpr int kRegisteredCount = sizeof kRegisteredTypes / sizeof kRegisteredTypes[0];
// Adding or removing a type stops the build until this number follows; the header states the same
// count.
static_assert(kRegisteredCount == 21, "21 callback types are registered");

// A float truncated toward zero; values beyond the int range are clamped and
// NaN gives 0, so a broken payload cannot make the conversion undefined.
int TruncateToInt(float value) {
    // NaN fails both range comparisons below and would otherwise reach the cast.
    if (std::isnan(value)) {
        return 0;
    }
    // The bound is 2 to the 31st, which a float holds exactly, while INT_MAX has no exact float.
    // The largest float below it, 2147483520, still goes through the cast.
    if (value >= 2147483648.0f) {
        return INT_MAX;
    }
    // Strictly less, because -2147483648 itself fits an int.
    if (value < -2147483648.0f) {
        return INT_MIN;
    }
    // 3.9 gives 3 and -3.9 gives -3.
    return static_cast<int>(value);
}

// The default relay: the receiver is not called.
void OnlyLogged(RhmiCallbacks&, const char*, void*) { CallbackLog().log("Completed"); }

// The PIN key pad's digit keys raise the events of their digits (21245 for 1
// up to 21253 for 9, 21254 for 0): an input text is logged with such an
// event as "***", so that no digit of a PIN reaches the log.
std::string LoggedInputText(const char* text) {
    // Splits at underscores and masks part by part, keeping the separators: "key_21246" becomes
    // "key_***", and empty parts stay empty. The text must not be null.
    std::string logged;
    const std::string whole(text);
    std::size_t from = 0;
    while (true) {
        const std::size_t end = whole.find('_', from);
        const std::string part = whole.substr(from, end == std::string::npos ? std::string::npos : end - from);
        // With exactly five digits on both sides, text order equals numeric order, so the two
        // string comparisons form a range check. Without the length test "2125" would fall inside
        // the range.
        const bool digitKey = part.size() == 5 && part.find_first_not_of("0123456789") == std::string::npos &&
                              part >= "21245" && part <= "21254";
        logged += digitKey ? std::string("***") : part;
        if (end == std::string::npos) return logged;
        logged += '_';
        from = end + 1;
    }
}

}  // namespace

RhmiCallbacks::RhmiCallbacks() {
    // Defaults go in first and the assignments below replace them. An entry here does not make the
    // renderer send a type; that depends on kRegisteredTypes.
    for (int type = 0; type <= 40; ++type) {
        if (type != 38) {
            relayTable[static_cast<RhmiCallbackType>(type)] = &OnlyLogged;
        }
    }
    // An event without a name is dropped before its text is logged.
    relayTable[0] = [](RhmiCallbacks& receiver, const char* name, void* data) {
        CallbackLog().log("UserInputCallback");
        if (data == nullptr) {
            CallbackLog().log("null data");
        } else if (name != nullptr) {
            const char* text = static_cast<const char*>(data);
            CallbackLog().log(LoggedInputText(text));
            receiver.onUserInputCallback(name, text);
        }
        CallbackLog().log("Completed");
    };
    // A null pointer here means index 0, not a missing payload.
    relayTable[3] = [](RhmiCallbacks& receiver, const char* name, void* data) {
        // The renderer passes the index itself in the pointer.
        const auto index = static_cast<std::int32_t>(reinterpret_cast<std::intptr_t>(data));
        CallbackLog().log("ListRowItemCallback Index", index);
        receiver.onListRowItemCallback(name, index);
        CallbackLog().log("Completed");
    };
    relayTable[5] = [](RhmiCallbacks& receiver, const char* name, void*) {
        CallbackLog().log("ScreenShowCallback");
        receiver.onScreenShowCallback(name);
        CallbackLog().log("Completed");
    };
    relayTable[6] = [](RhmiCallbacks& receiver, const char* name, void*) {
        CallbackLog().log("ScreenHideCallback");
        receiver.onScreenHideCallback(name);
        CallbackLog().log("Completed");
    };
    // The target is showAnimationCompleted, not onTransitionCallback.
    relayTable[7] = [](RhmiCallbacks& receiver, const char* name, void*) {
        CallbackLog().log("TransitionCallback");
        receiver.showAnimationCompleted(name);
        CallbackLog().log("Completed");
    };
    // The payload is passed on as it came, null included.
    relayTable[9] = [](RhmiCallbacks& receiver, const char*, void* data) {
        receiver.onMessageCallback(static_cast<const char*>(data));
        CallbackLog().log("Completed");
    };
    relayTable[10] = [](RhmiCallbacks& receiver, const char* name, void* data) {
        CallbackLog().log("ScrollPagingCallback OR ScrollPagingCallbackExtended ");
        receiver.onScrollPagingCallback(name, data);
        CallbackLog().log("Completed");
    };
    relayTable[11] = [](RhmiCallbacks& receiver, const char* name, void*) {
        CallbackLog().log("DynamicListRowDragCallback");
        receiver.onDynamicListUpdateCallback(name);
        CallbackLog().log("Completed");
    };
    relayTable[12] = [](RhmiCallbacks& receiver, const char* name, void* data) {
        receiver.onDynamicListUserInputCallback(name, data);
        CallbackLog().log("Completed");
    };
    relayTable[13] = [](RhmiCallbacks& receiver, const char* name, void* data) {
        CallbackLog().log("DynamicListFocusCallback");
        receiver.onDynamicListFocusCallback(name, data);
        CallbackLog().log("Completed");
    };
    // The payload points to a float, so 99.9 reaches the receiver as 99; without a payload the
    // receiver is not called.
    relayTable[14] = [](RhmiCallbacks& receiver, const char* name, void* data) {
        CallbackLog().log("ProgressBarCallback");
        if (data == nullptr) {
            CallbackLog().log("null data");
        } else {
            receiver.onProgressBarCallback(name, TruncateToInt(*static_cast<const float*>(data)));
        }
        CallbackLog().log("Completed");
    };
    relayTable[21] = [](RhmiCallbacks& receiver, const char* name, void* data) {
        CallbackLog().log("StateAnimationCallback");
        receiver.onStateAnimationCallback(name, data);
        CallbackLog().log("Completed");
    };
    relayTable[23] = [](RhmiCallbacks& receiver, const char* name, void* data) {
        CallbackLog().log("DynamicListRowDragCallback");
        receiver.onDynamicListRowDragCallback(name, data);
        CallbackLog().log("Completed");
    };
    // Shares its log text with type 10; only the receiver method differs.
    relayTable[26] = [](RhmiCallbacks& receiver, const char* name, void* data) {
        CallbackLog().log("ScrollPagingCallback OR ScrollPagingCallbackExtended ");
        receiver.onScrollPagingExtendedCallback(name, data);
        CallbackLog().log("Completed");
    };
    relayTable[27] = [](RhmiCallbacks& receiver, const char* name, void* data) {
        CallbackLog().log("DynamicListInitialRowIndexCallback");
        receiver.onDynamicListInitialRowIndexCallback(name, data);
        CallbackLog().log("Completed");
    };
    relayTable[35] = [](RhmiCallbacks& receiver, const char* name, void*) {
        receiver.onProgressBarReleaseCallback(name, 0);
    };
    relayTable[37] = [](RhmiCallbacks& receiver, const char*, void*) {
        CallbackLog().log("onOpenGLInitCompleteCallback");
        receiver.onOpenGLInitCompleteCallback();
        CallbackLog().log("Completed");
    };
    // The name argument carries the error record here, so it must not be logged or read as text.
    relayTable[39] = [](RhmiCallbacks& receiver, const char* name, void*) {
        CallbackLog().log("ErrorCallbackType");
        receiver.onErrorCallback(name);
        CallbackLog().log("Completed");
    };

    // Claimed last, once the table is filled. If A is current, building B leaves A in place, and B
    // does not move up when A is destroyed.
    RhmiCallbacks* none = nullptr;
    gCurrentReceiver.compare_exchange_strong(none, this);
}

RhmiCallbacks::~RhmiCallbacks() {
    // A failed exchange overwrites its expected value, hence the local copy. Destroying a receiver
    // that is not current changes nothing.
    RhmiCallbacks* self = this;
    gCurrentReceiver.compare_exchange_strong(self, nullptr);
}

RhmiCallbacks* RhmiCallbacks::current() { return gCurrentReceiver.load(); }

void RhmiCallbacks::dispatch(const char* name, RhmiCallbackType type, int flag, void* data) {
    RhmiCallbacks* receiver = current();
    if (receiver == nullptr) {
        CallbackLog().log("Ignored", "no receiver");
        return;
    }
    // Relays do not get the flag as an argument; receiver methods read this member during the
    // call. It is stored before the lookup, so ignored types update it too.
    receiver->flag = flag != 0;
    // find instead of operator[], which would insert a null relay for an unknown type and then
    // call it.
    auto relay = receiver->relayTable.find(type);
    if (relay == receiver->relayTable.end()) {
        CallbackLog().log("Ignored");
        return;
    }
    relay->second(*receiver, name, data);
}

void RhmiCallbacks::registerAll() {
    for (RhmiCallbackType type : kRegisteredTypes) {
        // Must run on the thread that installed the primary renderer; elsewhere GetRhmiApi returns
        // the no-op renderer and the real one learns nothing.
        RhmiApi* api = GetRhmiApi();
        api->inspectResult(api->registerCallback(type, &RhmiCallbacks::dispatch), "registerCallback", "Failed");
    }
}

std::vector<RhmiCallbackType> RhmiCallbacks::registeredTypes() {
    return std::vector<RhmiCallbackType>(std::begin(kRegisteredTypes), std::end(kRegisteredTypes));
}

void RhmiCallbacks::unregisterAll() {
    // Leaves out whichever type stands last in kRegisteredTypes, so reordering that array changes
    // which callback stays registered.
    for (int i = 0; i < kRegisteredCount - 1; ++i) {
        RhmiApi* api = GetRhmiApi();
        api->inspectResult(api->registerCallback(kRegisteredTypes[i], nullptr), "registerCallback", "Failed");
    }
}

}  // namespace plix
