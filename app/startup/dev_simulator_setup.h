#pragma once
// The development simulator's start-up step: its title, the slider rows bound
// both ways to a few data items, and its event sender.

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
