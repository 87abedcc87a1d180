#include "app/start_refusal.h"

#include <unistd.h>

#include <mutex>

namespace {

std::mutex& RefusalMutex() {
    static std::mutex* mutex = new std::mutex();
    return *mutex;
}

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
    // One line, whatever the reason holds.
    std::string flat = why;
    for (char& c : flat)
        if (c == '\n' || c == '\r') c = ' ';
    const std::string line = "talvo: start refused (exit code " + std::to_string(code) + "): " + flat + "\n";
    // Straight to the descriptor: the process may end without its exit
    // handlers right after.
    std::size_t written = 0;
    while (written < line.size()) {
        const ssize_t n = ::write(STDERR_FILENO, line.data() + written, line.size() - written);
        if (n <= 0) break;
        written += static_cast<std::size_t>(n);
    }
    return code;
}
