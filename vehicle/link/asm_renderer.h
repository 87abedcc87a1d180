#pragma once
// Shows the safety icon: follows the safety-icon state (display data group
// 214, signal 1) and draws the first image for state 1, the second for any
// other. Notifications arrive on the thread that sets the state; drawing is
// taken to the renderer's own worker and from there to the main loop.

#include <cstdint>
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

    // Binds to the icon state (the handler runs once at once, before the
    // worker runs, so the state held now is not drawn), starts the worker and
    // has the display set up from it.
    void init(int x, int y, const std::string& firstImage, const std::string& secondImage, int displayIndex);
    // Unbinds, stops the worker and waits for it. The widget keeps its image.
    void unInit();

    void onIconChanged();
    void renderImage(std::uint32_t icon);

private:
    void unbind();

    QnxImageDisplay mImageDisplay;
    plix::ThreadLoop mWorker;
    std::mutex mBindingMutex;
    plix::FunctionTable::Handle mBinding = nullptr;
    std::int32_t mX = 1;
    std::int32_t mY = 1;
};
