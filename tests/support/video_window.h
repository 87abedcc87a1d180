#pragma once
// The video player's picture: on a display window, or a window of its own.
// Found by its class name: the picture comes from the video module, and a
// test program links nothing of Qt Multimedia.

#include <QApplication>
#include <QWidget>

namespace talvo::test {

inline QWidget* VideoWindow() {
    for (QWidget* widget : QApplication::allWidgets())
        if (widget->inherits("QVideoWidget")) return widget;
    return nullptr;
}

// The player shows a video now.
inline bool VideoShown() {
    QWidget* window = VideoWindow();
    return window != nullptr && window->isVisible();
}

}  // namespace talvo::test
