#pragma once
// The development simulator's start-up step: its title, the slider rows bound
// both ways to a few data items, and its event sender.

#include <functional>

#include "plix/binding/bindable.h"
// Part of SetupDevSimulator: the app channel's tab on the simulator window.
#include "simulator/app_channel_panel.h"

namespace plix {
class DevSimTabWidget;
}

// Takes the simulator window (creating it when no calibration read has yet),
// titles it, adds the slider rows and connects its event list to the
// statechart model. The arguments are not read.
void SetupDevSimulator(int argc, char* argv[]);

// Adds one slider row bound both ways to the data item: moving the slider
// sets the item to the low 8 (or 16) bits of the position, and every change
// of the item moves the slider. The binding is never removed. The row shows
// `words` when given, its name otherwise.
void AddSimulatorSlider(plix::DevSimTabWidget* tab, const char* name, int minimum, int maximum,
                        plix::Bindable<unsigned char>& data, const char* words = nullptr);
void AddSimulatorSlider(plix::DevSimTabWidget* tab, const char* name, int minimum, int maximum,
                        plix::Bindable<unsigned short>& data, const char* words = nullptr);

// The simulator's windows wait for the start's first screen: from
// HoldSimulatorWindowsForTheHome on they are made, filled and wired as before
// but not shown, and ShowSimulatorWindowsOnceHomeDrawn (once the renderer has
// started) shows them right after the first paint of the home screen ("6001",
// or its layout variant "600101") has ended, or at the latest when the bound
// runs out (kSimulatorShowBoundMs on a Qt timer from that call: a start whose
// home never paints). Main thread.
constexpr int kSimulatorShowBoundMs = 3000;
void HoldSimulatorWindowsForTheHome();
void ShowSimulatorWindowsOnceHomeDrawn();
// For tests: `arm` is handed the release in place of the bound's timer, and
// runs it when it likes (an empty function: the timer again).
void SetSimulatorShowBound(std::function<void(std::function<void()> release)> arm);
