#pragma once
// The video player's window among the application's top-level windows.

#include <QApplication>
#include <QVideoWidget>

namespace talvo::test {

inline QVideoWidget* VideoWindow() {
    for (QWidget* widget : QApplication::topLevelWidgets())
        if (auto* video = qobject_cast<QVideoWidget*>(widget)) return video;
    return nullptr;
}

// The player shows a video now.
inline bool VideoShown() {
    QVideoWidget* window = VideoWindow();
    return window != nullptr && window->isVisible();
}

}  // namespace talvo::test
