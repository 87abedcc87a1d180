#pragma once
// Why a start gives up, and the exit code that tells a supervisor so. A run
// that was started ends with 0 when it is powered off (the vehicle's
// RTOS_OFF, Ctrl-C, SIGTERM, the host window closed), also when the stop is
// asked for while the start-up still runs. A start that gives up ends with
// the code of its reason and one line on standard error that says why:
//
//   talvo: start refused (exit code 2): <why>
//
// The codes (README, "Exit codes"):

#include <optional>
#include <string>

enum class StartRefusal : int {
    // The renderer could not start: no project configuration could be
    // loaded (ZermSettings.ini names none, or one that cannot be read).
    NoRenderer = 1,
    // No display configuration: the calibration names no display set with a
    // centre display (display.override missing or damaged, its mapping no
    // number; no calibration folder, as when HmiApp.ini is damaged and no
    // screen is there to ask).
    NoDisplayConfiguration = 2,
    // The person cancelled the start in the start-up dialog.
    Cancelled = 3,
};

// What a refusal of the renderer's start does with the stored settings. The
// vehicle's display type without a display set in the project resets them,
// as the car does for a display it was not built for; a refusal for the
// program's own configuration (its settings file, a project that cannot be
// read, the start cancelled) leaves them as they are, since nothing of the
// vehicle changed.
enum class StoreOnRefusal { Kept, Reset };

struct NotedRefusal {
    StartRefusal reason;
    std::string why;
    StoreOnRefusal store = StoreOnRefusal::Kept;
};

// Notes why the start is about to give up, for the step that carries the
// refusal out (the renderer notes why its initialisation failed; the
// start-up ends the process). The first note is kept. Any thread.
void NoteStartRefusal(StartRefusal reason, const std::string& why, StoreOnRefusal store = StoreOnRefusal::Kept);
std::optional<NotedRefusal> NotedStartRefusal();

// Writes the text as one line on standard error, its line breaks made
// spaces, straight to the descriptor: the process may end without its exit
// handlers right after.
void WriteStandardErrorLine(const std::string& text);

// Writes the refusal's line to standard error (one write, flushed) and
// answers its exit code.
int WriteStartRefusal(StartRefusal reason, const std::string& why);
