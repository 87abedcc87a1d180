#include "simulator/window_show_hold.h"

#include <QPointer>
#include <vector>

namespace plix {

namespace {

enum class Hold { None, Holding, Released };

struct HeldWindows {
    Hold hold = Hold::None;
    std::vector<QPointer<QWidget>> windows;
};

HeldWindows& Held() {
    static HeldWindows held;
    return held;
}

}  // namespace

void HoldSimulatorWindows() {
    if (Held().hold == Hold::None) Held().hold = Hold::Holding;
}

void ShowSimulatorWindow(QWidget* window) {
    if (window == nullptr) return;
    if (Held().hold != Hold::Holding) {
        window->show();
        return;
    }
    for (const QPointer<QWidget>& held : Held().windows)
        if (held == window) return;
    Held().windows.emplace_back(window);
}

void ReleaseSimulatorWindows() {
    HeldWindows& held = Held();
    if (held.hold == Hold::Released) return;
    held.hold = Hold::Released;
    // A window shown may make another (a show handler): take the list first.
    const std::vector<QPointer<QWidget>> windows = std::move(held.windows);
    held.windows.clear();
    for (const QPointer<QWidget>& window : windows)
        if (window) window->show();
}

bool SimulatorWindowsHeld() { return Held().hold == Hold::Holding; }

}  // namespace plix
