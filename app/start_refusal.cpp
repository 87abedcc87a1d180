/*
 * Holds the first noted refusal under a mutex for whichever thread carries it out, and turns a
 * reason into its exit code and error line.
 */
#include "app/start_refusal.h"

#include <unistd.h>

#include <mutex>

namespace {

// Never deleted, so threads still running while static objects are destroyed can lock it.
std::mutex& RefusalMutex() {
    static std::mutex* mutex = new std::mutex();
    return *mutex;
}

// Callers hold RefusalMutex while they use the reference.
std::optional<NotedRefusal>& Noted() {
    static auto* noted = new std::optional<NotedRefusal>();
    return *noted;
}

}  // namespace

void NoteStartRefusal(StartRefusal reason, const std::string& why, StoreOnRefusal store) {
    std::lock_guard<std::mutex> lock(RefusalMutex());
    if (!Noted()) Noted() = NotedRefusal{reason, why, store};
}

std::optional<NotedRefusal> NotedStartRefusal() {
    std::lock_guard<std::mutex> lock(RefusalMutex());
    return Noted();
}

int WriteStartRefusal(StartRefusal reason, const std::string& why) {
    const int code = static_cast<int>(reason);
    WriteStandardErrorLine("talvo: start refused (exit code " + std::to_string(code) + "): " + why);
    return code;
}

void WriteStandardErrorLine(const std::string& text) {
    std::string line = text;
    for (char& c : line)
        if (c == '\n' || c == '\r') c = ' ';
    line += '\n';
    std::size_t written = 0;
    // A partial write resumes at the first unsent byte; an error or zero drops the rest.
    while (written < line.size()) {
        const ssize_t n = ::write(STDERR_FILENO, line.data() + written, line.size() - written);
        if (n <= 0) break;
        written += static_cast<std::size_t>(n);
    }
}
