#pragma once
// Shows the safety icon: follows the safety-icon state (display data group
// 214, signal 1) and draws the first image for state 1, the second for any
// other. Notifications arrive on the thread that sets the state; drawing is
// taken to the renderer's own worker and from there to the main loop.

#include <cstdint>
#include <memory>
#include <mutex>
#include <string>

#include "app/thread_loop.h"
#include "plix/binding/function_table.h"
#include "vehicle/link/image_display_desktop.h"

class AsmRenderer {
public:
    AsmRenderer() = default;
    ~AsmRenderer();

    AsmRenderer(const AsmRenderer&) = delete;
    AsmRenderer& operator=(const AsmRenderer&) = delete;

    // Starts the worker (made at the first init), has the display set up
    // from it and binds to the icon state, whose handler runs once at once:
    // the state held now is drawn after the set-up.
    void init(int x, int y, const std::string& firstImage, const std::string& secondImage, int displayIndex);
    // Unbinds, stops the worker and waits for it. The widget keeps its image.
    void unInit();

    void onIconChanged();
    void renderImage(std::uint32_t icon);

private:
    void unbind();
    // The worker, made first when `make` is set; null before.
    plix::ThreadLoop* worker(bool make);

    QnxImageDisplay mImageDisplay;
    // Made at the first init: a renderer never started has no thread to stop.
    std::unique_ptr<plix::ThreadLoop> mWorker;
    std::mutex mWorkerMutex;
    std::mutex mBindingMutex;
    plix::FunctionTable::Handle mBinding = nullptr;
    std::int32_t mX = 1;
    std::int32_t mY = 1;
};
