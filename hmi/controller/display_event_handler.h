#pragma once
// The one receiver of every renderer callback: user input, list, progress and
// scroll events, screen shown/hidden/animation events and renderer status go
// to the screen logic registered under the screen id, to the keyboard, to the
// start-up/shut-down controller, to park assist and to a few data items.
// Everything here runs on the main thread, inside the renderer update.

#include <cstdint>
#include <map>
#include <string>

#include "hmi/controller/zerm.h"
#include "plix/screen/rhmi_callbacks.h"

namespace plix {
// The screens' callback receiver base; adds nothing to RhmiCallbacks.
class ScreenCallbacks : public RhmiCallbacks {};
}  // namespace plix

namespace vz::csm {

class Zerm::DisplayEventHandler : public plix::ScreenCallbacks {
public:
    DisplayEventHandler() = default;
    ~DisplayEventHandler() override = default;

    void onUserInputCallback(const char* name, const char* userInput) override;
    void onFocusEventCallback(const char* name, void* data) override;
    void onScreenFocusCallback(const char* name, void* data) override;
    void onListRowItemCallback(const char* name, std::int32_t index) override;
    void onListStateCallback(const char* name, void* data) override;
    void onScreenShowCallback(const char* screen) override;
    void onScreenHideCallback(const char* screen) override;
    void onTransitionCallback(const char* name, void* data) override;
    void onLabelPagingCallback(const char* name, void* data) override;
    void onMessageCallback(const char* message) override;
    void onScrollPagingCallback(const char* name, void* data) override;
    void onScrollPagingExtendedCallback(const char* name, void* data) override;
    void onProgressBarCallback(const char* name, int value) override;
    void onProgressBarReleaseCallback(const char* name, int value) override;
    void onDynamicListUpdateCallback(const char* name) override;
    void onDynamicListUserInputCallback(const char* name, void* data) override;
    void onDynamicListInitialRowIndexCallback(const char* name, void* data) override;
    void onDynamicListRowDragCallback(const char* name, void* data) override;
    void onDynamicListFocusCallback(const char* name, void* data) override;
    void onOpenGLInitCompleteCallback() override;
    void showAnimationCompleted(const char* screen) override;
    void onErrorCallback(const void* errorRecord) override;
    void onStateAnimationCallback(const char* name, void* data) override;

    // Set when the renderer reports ready (callback type 37); the model start
    // polls it from the main thread.
    std::atomic<bool> rhmiReady{false};

private:
    void handleUserInput(const char* widgetName, const char* userInput);

    // The page each scroll widget last reported as settled, by widget name;
    // a widget not yet reported stands on its first page.
    std::map<std::string, std::int32_t> mSettledPages;
};

}  // namespace vz::csm
