#pragma once
// The image display the safety icon is drawn with. On the desktop it puts an
// image widget on the renderer's display window and keeps both images in
// plix::PixMap; every Qt call runs on the main loop.

#include <cstdint>
#include <functional>
#include <memory>

class QWidget;

// The renderer's top-level display window for a display index (the first
// display when no window has that index); null without a renderer. Installed
// by the renderer's side at start-up; main thread only.
using DisplayWindowLookup = std::function<QWidget*(int displayIndex)>;
void SetDisplayWindowLookup(DisplayWindowLookup lookup);
// The installed lookup's window for the index; null without a lookup.
QWidget* LookUpDisplayWindow(int displayIndex);

class QnxImageDisplay {
public:
    QnxImageDisplay();
    ~QnxImageDisplay();

    QnxImageDisplay(const QnxImageDisplay&) = delete;
    QnxImageDisplay& operator=(const QnxImageDisplay&) = delete;

    // Loads the two images, each as its file draws it, and creates
    // the widget at (x, y) on the display window, on the main loop. The first
    // argument and the buffer count are kept for the target's display and
    // not used here.
    void init(int first, int x, int y, const char* images[2], int bufferCount, int displayIndex);
    // Whether the display takes images; always on the desktop.
    bool show();
    // Shows the first image for icon 1, the second for any other, on the main loop.
    void displayImage(int icon);
    void unInit();

private:
    struct Private {
        std::uint8_t state = 0;
        std::uint8_t buffer = 0;
    };
    std::unique_ptr<Private> d;
};
