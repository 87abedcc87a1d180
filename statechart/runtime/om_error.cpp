/*
 * Serialises writes to stderr through a mutex that is never destroyed, so exit-time callers can
 * still lock it.
 */
#include "statechart/runtime/om_error.h"

#include <cstdio>
#include <mutex>

void PrintFrameworkError(const char* text) {
    if (!text) return;
    static std::mutex* serialiser = new std::mutex;
    std::lock_guard<std::mutex> lock(*serialiser);
    std::fputs(text, stderr);
    std::fflush(stderr);
}
