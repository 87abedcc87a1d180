#pragma once
// How many inputs each screen has taken (touches, knob steps and keys that
// the renderer hands to its logic). The charts that close a pop-up or a
// dialog by a timer look whether the person used it while the timer ran, so
// that it does not close under their finger. Any thread.

#include <cstdint>
#include <string>

namespace plix {

// One more input given to the screen.
void CountScreenInput(const std::string& screenId);
// The inputs the screen has taken since the process started.
std::uint64_t ScreenInputCount(const std::string& screenId);
std::uint64_t ScreenInputCount(int screenId);

}  // namespace plix
