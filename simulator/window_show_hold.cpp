/*
 * Keeps lists of windows, makings and follow-up steps while a hold is on, and acts at once when
 * none is. The calls share one static state that goes from None to Holding to Released and never
 * back. The release runs the makings first, since they may add windows and steps, then shows the
 * windows, then runs the steps.
 */
#include "simulator/window_show_hold.h"

#include <QPointer>
#include <utility>
#include <vector>

namespace plix {

namespace {

enum class Hold { None, Holding, Released };

struct HeldWindows {
    Hold hold = Hold::None;
    // A QPointer turns null when its widget is deleted, which is how the release knows to skip it.
    std::vector<QPointer<QWidget>> windows;
    std::vector<std::pair<QPointer<QWidget>, std::function<void()>>> steps;
    std::vector<std::function<void()>> makings;
};

HeldWindows& Held() {
    static HeldWindows held;
    return held;
}

}  // namespace

void HoldSimulatorWindows() {
    // Only None can become Holding, so a call after the release changes nothing.
    if (Held().hold == Hold::None) Held().hold = Hold::Holding;
}

void ShowSimulatorWindow(QWidget* window) {
    if (window == nullptr) return;
    if (Held().hold != Hold::Holding) {
        window->show();
        return;
    }
    // A window asked for twice keeps its first place and is shown once.
    for (const QPointer<QWidget>& held : Held().windows)
        if (held == window) return;
    Held().windows.emplace_back(window);
}

void MakeSimulatorWindow(std::function<void()> make) {
    if (!make) return;
    if (Held().hold != Hold::Holding)
        make();
    else
        Held().makings.push_back(std::move(make));
}

void WhenSimulatorWindowShows(QWidget* window, std::function<void()> then) {
    if (window == nullptr || !then) return;
    if (Held().hold != Hold::Holding) {
        then();
        return;
    }
    Held().steps.emplace_back(window, std::move(then));
}

void ReleaseSimulatorWindows() {
    HeldWindows& held = Held();
    // A release without a hold still ends in Released, which rules out a later hold.
    if (held.hold == Hold::Released) return;
    // Made while still held, so that what they show and place waits its turn;
    // a making may ask for another.
    while (held.hold == Hold::Holding && !held.makings.empty()) {
        std::function<void()> make = std::move(held.makings.front());
        // Taken out before it runs, because a making may append to this vector and move its
        // elements.
        held.makings.erase(held.makings.begin());
        make();
    }
    // Set before any window shows, so that requests from show handlers run at once instead of
    // joining lists already taken.
    held.hold = Hold::Released;
    // A window shown may make another (a show handler): take the list first.
    const std::vector<QPointer<QWidget>> windows = std::move(held.windows);
    const auto steps = std::move(held.steps);
    held.windows.clear();
    held.steps.clear();
    for (const QPointer<QWidget>& window : windows)
        if (window) window->show();
    for (const auto& step : steps)
        if (step.first) step.second();
}

bool SimulatorWindowsHeld() { return Held().hold == Hold::Holding; }

}  // namespace plix
