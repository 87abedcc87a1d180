#pragma once
// The video player's picture: on a display window, or a window of its own.

#include <QApplication>
#include <QVideoWidget>

namespace talvo::test {

inline QVideoWidget* VideoWindow() {
    for (QWidget* widget : QApplication::allWidgets())
        if (auto* video = qobject_cast<QVideoWidget*>(widget)) return video;
    return nullptr;
}

// The player shows a video now.
inline bool VideoShown() {
    QVideoWidget* window = VideoWindow();
    return window != nullptr && window->isVisible();
}

}  // namespace talvo::test
