#pragma once
// Error output of the statechart run-time: its texts go to the standard error
// stream, not through the logger.

// Writes the text to the standard error stream and flushes; null prints
// nothing. Adds nothing: each text carries its own line ends. Concurrent
// callers are serialised, so texts never interleave.
void PrintFrameworkError(const char* text);
