#pragma once
// What the first-screen benchmark's two children share: the file in which a
// child notes the moment its screen was drawn, and the watcher of the first
// paint. Qt and the standard library only, so that the floor program links
// nothing of the project.

#include <QEvent>
#include <QObject>
#include <QTimer>

#include <chrono>
#include <cstdint>
#include <fstream>
#include <functional>
#include <utility>

namespace first_paint {

constexpr const char* kDrawnFile = "drawn_us.txt";

// Microseconds of the steady clock, as the parent reads it at the spawn.
inline std::int64_t NowUs() {
    return std::chrono::duration_cast<std::chrono::microseconds>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

inline void NoteDrawn() { std::ofstream(kDrawnFile) << NowUs() << "\n"; }

// Calls `drawn` once, after the first paint of a widget that `matches` has
// ended (the window's backing store is flushed within the same event).
class FirstPaint : public QObject {
public:
    FirstPaint(std::function<bool(QObject*)> matches, std::function<void()> drawn)
        : mMatches(std::move(matches)), mDrawn(std::move(drawn)) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (!mDone && event->type() == QEvent::Paint && mMatches(watched)) {
            mDone = true;
            QTimer::singleShot(0, this, mDrawn);
        }
        return false;
    }

private:
    std::function<bool(QObject*)> mMatches;
    std::function<void()> mDrawn;
    bool mDone = false;
};

}  // namespace first_paint
