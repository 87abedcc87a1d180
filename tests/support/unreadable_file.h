#pragma once
// Things a user's machine can have where the program expects a file that it
// reads: a folder, a FIFO with no writer (opening it to read waits for one)
// and a file whose read fails (the process's own memory at address 0 reads
// with an I/O error). Each is made at a path, with the reason a reader of
// regular files gives for it.

#include <sys/stat.h>

#include <filesystem>
#include <string>
#include <vector>

namespace talvo::test {

struct UnreadableFile {
    const char* what;
    void (*make)(const std::string& path);
    const char* reason;
    bool regular;  // a regular file, whose reading fails only once it has begun
};

inline const std::vector<UnreadableFile>& UnreadableFiles() {
    static const std::vector<UnreadableFile> kinds = {
        {"a folder", [](const std::string& path) { std::filesystem::create_directories(path); }, "Is a directory", false},
        {"a FIFO", [](const std::string& path) { ::mkfifo(path.c_str(), 0600); }, "a FIFO, not a regular file", false},
        {"a file whose read fails",
         [](const std::string& path) { std::filesystem::create_symlink("/proc/self/mem", path); },
         "Input/output error", true},
    };
    return kinds;
}

}  // namespace talvo::test
