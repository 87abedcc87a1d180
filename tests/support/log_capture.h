#pragma once
// Captures the lines handed to the log sink while it lives.

#include <algorithm>
#include <chrono>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "app/log.h"
#include "support/wait_for.h"

namespace talvo::test {

class LogCapture {
public:
    LogCapture() {
        plix::SetLogSink([this](const char* line) {
            std::lock_guard<std::mutex> lock(mMutex);
            mLines.emplace_back(line);
        });
    }
    ~LogCapture() { plix::SetLogSink(nullptr); }

    std::vector<std::string> lines() const {
        std::lock_guard<std::mutex> lock(mMutex);
        return mLines;
    }

    void clear() {
        std::lock_guard<std::mutex> lock(mMutex);
        mLines.clear();
    }

    bool contains(const std::string& line) const {
        auto all = lines();
        return std::find(all.begin(), all.end(), line) != all.end();
    }

    bool containsSubstring(const std::string& part) const {
        for (const auto& l : lines())
            if (l.find(part) != std::string::npos) return true;
        return false;
    }

    std::size_t count(const std::string& line) const {
        auto all = lines();
        return static_cast<std::size_t>(std::count(all.begin(), all.end(), line));
    }

private:
    mutable std::mutex mMutex;
    std::vector<std::string> mLines;
};

}  // namespace talvo::test
