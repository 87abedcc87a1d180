#pragma once
// Captures the lines handed to the log sink while it lives. A line that a
// thread is writing as the capture goes lands in storage the sink keeps
// alive, never in a destroyed capture.

#include <algorithm>
#include <chrono>
#include <memory>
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
        plix::SetLogSink([captured = mCaptured](const char* line) {
            std::lock_guard<std::mutex> lock(captured->mutex);
            captured->lines.emplace_back(line);
        });
    }
    ~LogCapture() { plix::SetLogSink(nullptr); }

    std::vector<std::string> lines() const {
        std::lock_guard<std::mutex> lock(mCaptured->mutex);
        return mCaptured->lines;
    }

    void clear() {
        std::lock_guard<std::mutex> lock(mCaptured->mutex);
        mCaptured->lines.clear();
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

    // The lines that hold the part.
    long countContaining(const std::string& part) const {
        auto all = lines();
        return std::count_if(all.begin(), all.end(),
                             [&](const std::string& line) { return line.find(part) != std::string::npos; });
    }

private:
    struct Captured {
        std::mutex mutex;
        std::vector<std::string> lines;
    };
    std::shared_ptr<Captured> mCaptured = std::make_shared<Captured>();
};

}  // namespace talvo::test
