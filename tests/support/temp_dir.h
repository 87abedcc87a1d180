#pragma once
// A fresh temporary directory that becomes the working directory while the
// object lives; the previous working directory comes back and the directory
// is removed afterwards.

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <system_error>

namespace talvo::test {

class ScopedTempDir {
public:
    explicit ScopedTempDir(bool enter = true) {
        std::string pattern = (std::filesystem::temp_directory_path() / "talvo_test_XXXXXX").string();
        if (::mkdtemp(pattern.data()) == nullptr) std::abort();
        mPath = pattern;
        if (enter) {
            mPrevious = std::filesystem::current_path();
            std::filesystem::current_path(mPath);
        }
    }
    ~ScopedTempDir() {
        std::error_code ignored;
        if (!mPrevious.empty()) std::filesystem::current_path(mPrevious, ignored);
        std::filesystem::remove_all(mPath, ignored);
    }
    ScopedTempDir(const ScopedTempDir&) = delete;
    ScopedTempDir& operator=(const ScopedTempDir&) = delete;

    const std::filesystem::path& path() const { return mPath; }

private:
    std::filesystem::path mPath;
    std::filesystem::path mPrevious;
};

inline void WriteTextFile(const std::filesystem::path& file, const std::string& content) {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out << content;
}

// The whole content; empty when the file cannot be read.
inline std::string ReadTextFile(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

}  // namespace talvo::test
