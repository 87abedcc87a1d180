#include "app/log_output.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iterator>

namespace plix {

namespace {

// A kind longer than this is cut: the fold still tells the lines apart by
// what comes first, and a long line costs no more memory as a key.
constexpr std::size_t kKindBytes = 160;

// A sink line's kind is its tag and its first two items: the message and
// the first value, such as a signal's id or name, a screen's id or a thread's
// name ("[VDataPool] Signal, 950"), whose lines fold on their own. A line of
// fewer items is its own kind, as a plain line is.
void KindOf(const char* line, std::size_t size, bool stamped, std::string& kind) {
    std::size_t end = size;
    if (stamped && size > 0 && line[0] == '[') {
        const char* close = static_cast<const char*>(std::memchr(line, ']', size));
        int separators = 0;
        for (std::size_t at = close ? static_cast<std::size_t>(close - line) + 1 : size; at + 1 < size; ++at) {
            if (line[at] == ',' && line[at + 1] == ' ' && ++separators == 2) {
                end = at;
                break;
            }
        }
    }
    kind.assign(line, end < kKindBytes ? end : kKindBytes);
}

LogTime SystemNow() { return LogTime{std::chrono::steady_clock::now(), std::time(nullptr)}; }

}  // namespace

LogOutput::LogOutput(Write write, Clock clock) : mWrite(std::move(write)), mClock(std::move(clock)) {}

LogOutput::~LogOutput() {
    stopTimer();
    flush();
}

void LogOutput::setApplicationName(const std::string& name) {
    std::lock_guard<std::mutex> lock(mMutex);
    mApplicationName = name;
}

void LogOutput::stamped(const char* line) {
    if (line == nullptr) line = "";
    submit(line, std::strlen(line), true);
}

void LogOutput::plain(const std::string& text) { submit(text.data(), text.size(), false); }

LogTime LogOutput::now() const { return mClock ? mClock() : SystemNow(); }

void LogOutput::submit(const char* line, std::size_t size, bool stamped) {
    std::unique_lock<std::mutex> lock(mMutex);
    // Read under the lock: the order of the times is the order of the lines.
    const LogTime at = now();
    if (mFinished) {
        appendLocked(at, line, size, stamped);
        writeBatch(lock);
        return;
    }
    rollLocked(at.steady);
    if (!mFolds.empty() || mUsed >= kLinesPerSecond) {
        foldLocked(at, line, size, stamped);
        return;
    }
    ++mUsed;
    appendLocked(at, line, size, stamped);
    if (mBatch.size() >= kBatchBytes) writeBatch(lock);
}

void LogOutput::rollLocked(std::chrono::steady_clock::time_point at) {
    if (!mStarted || at - mSecond >= std::chrono::seconds(1)) {
        mStarted = true;
        mSecond = at;
        mUsed = 0;
    }
    while (!mFolds.empty() && mUsed < kLinesPerSecond) {
        endFoldLocked();
        ++mUsed;
    }
}

void LogOutput::endFoldLocked() {
    Fold& fold = mFolds.front();
    std::string note;
    if (fold.lines > 1) {
        note = " (" + std::to_string(fold.lines - 1) + (fold.lines == 2 ? " line of " : " lines of ");
        if (fold.kind.empty()) {
            note += "other kinds";
        } else if (fold.kind.size() == fold.lastLine.size()) {
            note += "the same";
        } else {
            note += fold.kind;
        }
        note += " left out before it)";
    }
    appendLocked(fold.last, fold.lastLine.data(), fold.lastLine.size(), fold.stamped, note.data(), note.size());
    const auto live = mFoldOf.find(fold.kind);
    if (live != mFoldOf.end()) {
        if (live->second == mFolds.begin()) {
            mFoldOf.erase(live);
        } else {
            live->second->follows = false;  // it ended the fold it followed
        }
    }
    mFolds.pop_front();
}

void LogOutput::foldLocked(const LogTime& at, const char* line, std::size_t size, bool stamped) {
    KindOf(line, size, stamped, mKind);
    auto found = mFoldOf.find(mKind);
    // A plain line (a start-up bracket, a chart's trace) keeps a kind of its
    // own however many kinds fold: scripts and people wait for them.
    if (found == mFoldOf.end() && mFoldOf.size() >= kMaxKinds && stamped) {
        mKind.clear();
        found = mFoldOf.find(mKind);
    }
    // A kind's fold takes its lines for a second; a line after that starts
    // the fold that follows it, so the first keeps its last line and its
    // place, and ends in turn however often the kind comes.
    if (found != mFoldOf.end() && !found->second->follows &&
        at.steady - found->second->first >= std::chrono::seconds(1)) {
        mFolds.push_back(Fold{mKind, 1, at.steady, at, std::string(line, size), stamped, true});
        found->second = std::prev(mFolds.end());
        return;
    }
    if (found == mFoldOf.end()) {
        const bool first = mFolds.empty();
        mFolds.push_back(Fold{mKind, 1, at.steady, at, std::string(line, size), stamped, false});
        mFoldOf.emplace(mKind, std::prev(mFolds.end()));
        // The timer ends the fold once the second is over.
        if (first) wakeTimer();
        return;
    }
    Fold& fold = *found->second;
    ++fold.lines;
    fold.last = at;
    fold.lastLine.assign(line, size);
    fold.stamped = stamped;
    // The newest last line goes last: folds end in the order of their last
    // lines, which is the order of the events.
    mFolds.splice(mFolds.end(), mFolds, found->second);
}

const std::string& LogOutput::stampLocked(std::time_t wall) {
    if (wall == mStampWall) return mStamp;
    mStampWall = wall;
    mStamp.clear();
    std::tm local{};
    char text[26];
    if (localtime_r(&wall, &local) != nullptr && std::strftime(text, sizeof text, "%F %T", &local) != 0) mStamp = text;
    return mStamp;
}

void LogOutput::appendLocked(const LogTime& at, const char* line, std::size_t size, bool stamped, const char* note,
                             std::size_t noteSize) {
    if (mBatch.empty()) {
        // The batch is due kFlushDelay after its first line happened: one
        // that ends a fold is late already and goes out at once.
        mBatchSince = at.steady;
        wakeTimer();
    }
    if (stamped) {
        mBatch += stampLocked(at.wall);
        mBatch += " [PLIX][";
        mBatch += mApplicationName;
        mBatch += ']';
    }
    mBatch.append(line, size);
    if (noteSize > 0) mBatch.append(note, noteSize);
    mBatch += '\n';
}

void LogOutput::writeBatch(std::unique_lock<std::mutex>& lock) {
    lock.unlock();
    {
        // Batches are taken and written under one lock, so they go out in
        // the order their lines were written; loggers wait only for a batch
        // past kBatchBytes.
        std::lock_guard<std::mutex> writing(mWriteMutex);
        {
            // The two buffers take turns and keep their room: a batch costs
            // no allocation once they have grown.
            std::lock_guard<std::mutex> taking(mMutex);
            mWriting.swap(mBatch);
        }
        if (!mWriting.empty() && mWrite) mWrite(mWriting.data(), mWriting.size());
        mWriting.clear();
    }
    lock.lock();
}

std::chrono::steady_clock::time_point LogOutput::dueLocked() const {
    auto due = std::chrono::steady_clock::time_point::max();
    if (!mFolds.empty()) due = mSecond + std::chrono::seconds(1);
    if (!mBatch.empty() && mBatchSince + kFlushDelay < due) due = mBatchSince + kFlushDelay;
    return due;
}

std::chrono::steady_clock::time_point LogOutput::service() {
    std::unique_lock<std::mutex> lock(mMutex);
    const LogTime at = now();
    rollLocked(at.steady);
    if (!mBatch.empty() && at.steady - mBatchSince >= kFlushDelay) writeBatch(lock);
    return dueLocked();
}

void LogOutput::flush() {
    std::unique_lock<std::mutex> lock(mMutex);
    while (!mFolds.empty()) endFoldLocked();
    writeBatch(lock);
}

void LogOutput::finish() {
    std::unique_lock<std::mutex> lock(mMutex);
    while (!mFolds.empty()) endFoldLocked();
    mFinished = true;
    writeBatch(lock);
}

void LogOutput::wakeTimer() {
    std::lock_guard<std::mutex> lock(mTimerMutex);
    mTimerWoken = true;
    mTimerWake.notify_one();
}

void LogOutput::startTimer() {
    std::lock_guard<std::mutex> life(mTimerLife);
    if (mTimer.joinable()) return;
    {
        std::lock_guard<std::mutex> lock(mTimerMutex);
        mTimerStop = false;
    }
    mTimer = std::thread([this] {
        for (;;) {
            const auto due = service();
            std::unique_lock<std::mutex> lock(mTimerMutex);
            const auto woken = [this] { return mTimerStop || mTimerWoken; };
            if (due == std::chrono::steady_clock::time_point::max()) {
                mTimerWake.wait(lock, woken);
            } else {
                mTimerWake.wait_until(lock, due, woken);
            }
            if (mTimerStop) return;
            mTimerWoken = false;
        }
    });
}

void LogOutput::stopTimer() {
    std::lock_guard<std::mutex> life(mTimerLife);
    {
        std::lock_guard<std::mutex> lock(mTimerMutex);
        mTimerStop = true;
        mTimerWake.notify_all();
    }
    if (!mTimer.joinable()) return;
    if (mTimer.get_id() == std::this_thread::get_id()) {
        mTimer.detach();
    } else {
        mTimer.join();
    }
}

LogOutput& ProcessLogOutput() {
    // Never destroyed: threads still running at exit may log. What is left
    // goes out at exit.
    static LogOutput* output = [] {
        auto* made = new LogOutput([](const char* data, std::size_t size) {
            std::fwrite(data, 1, size, stdout);
            std::fflush(stdout);
        });
        made->startTimer();
        std::atexit([] { ProcessLogOutput().finish(); });
        return made;
    }();
    return *output;
}

}  // namespace plix
