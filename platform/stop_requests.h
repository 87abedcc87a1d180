#pragma once
// The requests to end the program that come from outside it: SIGINT (Ctrl-C),
// SIGTERM, and whatever the program itself reports as one (its host window
// closed). While they are caught, the first request calls the program's stop
// once, on a thread of this layer (never inside a signal handler); the
// signals then get back the action they had before (by default ending the
// program), so a second Ctrl-C ends a program whose stop hangs, at once.

#include <functional>

namespace platform {

// Starts catching; `onStop` gets the signal number (0 for RequestStop). False
// when the pipe or the thread could not be made (the signals keep their
// action) or when requests are caught already. A signal ignored before the
// catch stays ignored.
bool CatchStopRequests(std::function<void(int)> onStop);

// Reports a request to end the program, as a signal would, from any thread.
// False when nothing catches requests: the caller ends what it ends itself.
bool RequestStop();

// Stops catching: the signals get back their earlier action and the thread
// ends (after the stop it runs, if it runs one). Safe from any thread, at any
// moment, and twice; from inside `onStop` too.
void ReleaseStopRequests();

// Whether a request to end the program has come (set before `onStop` runs,
// and kept): the steps of a start that is still under way look at it. Any
// thread.
bool StopRequested();

}  // namespace platform
