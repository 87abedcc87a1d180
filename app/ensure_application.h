#pragma once
// Creation of the process's Qt application object.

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

}  // namespace plix
