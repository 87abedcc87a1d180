#pragma once
// A folder of the fuzzing run's own, in memory where there is one (the stores
// sync each file they write), removed when the run ends.

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>

namespace talvo::fuzz {

// Makes the folder on the first call and answers its path ever after.
inline const std::string& RunFolder(const char* stem) {
    struct RemovedAtExit {
        std::string folder;
        ~RemovedAtExit() {
            std::error_code ignored;
            std::filesystem::remove_all(folder, ignored);
        }
    };
    static const RemovedAtExit made = [stem] {
        std::string folder = std::string(::access("/dev/shm", W_OK) == 0 ? "/dev/shm/" : "/tmp/") + stem + "_XXXXXX";
        if (::mkdtemp(folder.data()) == nullptr) std::abort();
        return RemovedAtExit{folder};
    }();
    return made.folder;
}

}  // namespace talvo::fuzz
