#pragma once
// Creation of the process's Qt application object.

#include <optional>

namespace plix {

// Creates the process-wide QApplication under the given name unless a Qt core
// application exists already. Must run on the main thread: the thread that
// creates the application object is Qt's GUI thread. The object is kept for
// the whole process (never destroyed, so threads still running at exit never
// see it go away).
void EnsureApplication(const char* name);

// Whether nobody can see or answer a window: the offscreen or minimal
// platform, or no display to open one on. Start-up dialogs are not shown
// then; the start takes what they would offer.
bool IsHeadless();
// For tests: decides IsHeadless instead of the platform (nullopt: the
// platform decides again).
void SetHeadless(std::optional<bool> headless);

// Closes every modal window of the application: rejects the open dialogs (a
// start-up dialog, a file dialog) and closes an open menu, each of which
// holds the main thread in a loop of its own, so that a stop asked for
// meanwhile is not held up by it. Any thread: the closing is queued to the
// application's thread. Nothing when no application exists.
void CloseModalWindows();

}  // namespace plix
