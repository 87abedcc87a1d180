/*
 * Both ways in, occurred() and recurred(), count the call under the log's mutex and either write
 * the text or add it to the unwritten count, which flushLocked() turns into one line. The time is
 * looked at only when a call comes, so a count left over when the calls stop waits for flush() or
 * reset(). RepeatLogs finds or makes the key's log under its own mutex, then passes the line on.
 */
#include "app/repeat_log.h"

#include <algorithm>
#include <utility>

namespace plix {

RepeatLog::RepeatLog(Logger logger, std::chrono::milliseconds period, unsigned fullLines, Clock clock)
    : mLogger(std::move(logger)), mPeriod(period), mFullLines(fullLines), mClock(std::move(clock)) {}

RepeatLog::RepeatLog(Writer writer, std::chrono::milliseconds period, unsigned fullLines, Clock clock)
    : mLogger(std::string()), mWriter(std::move(writer)), mPeriod(period), mFullLines(fullLines),
      mClock(std::move(clock)) {}

// Called with mMutex held, so a writer must not call back into the same log.
void RepeatLog::write(const std::string& text) const {
    if (mWriter) {
        mWriter(text);
    } else {
        mLogger.write(text);
    }
}

std::chrono::steady_clock::time_point RepeatLog::now() const {
    return mClock ? mClock() : std::chrono::steady_clock::now();
}

void RepeatLog::occurred(const std::string& text) {
    std::lock_guard<std::mutex> lock(mMutex);
    ++mOccurrences;
    const auto at = now();
    if (mOccurrences <= mFullLines) {
        write(text);
        mLastWrite = at;
        return;
    }
    ++mUnwritten;
    mLastText = text;
    // With one full line and a period of 10 s, failures at 0, 4, 8 and 12 s write the first at
    // once and, at 12 s, the last text with "(repeated 3 more times)".
    if (at - mLastWrite >= mPeriod) {
        flushLocked();
        mLastWrite = at;
    }
}

void RepeatLog::recurred(const std::string& text) {
    std::lock_guard<std::mutex> lock(mMutex);
    ++mOccurrences;
    const auto at = now();
    if (std::find(mRunTexts.begin(), mRunTexts.end(), text) == mRunTexts.end()) {
        flushLocked();
        // The text written in full longest ago goes, even if it was met again since; when it comes
        // back it counts as new.
        if (mRunTexts.size() == kRecurringTexts) mRunTexts.erase(mRunTexts.begin());
        mRunTexts.push_back(text);
        mLogger.write(text);
        mLastWrite = at;
        return;
    }
    ++mUnwritten;
    mLastText = text;
    if (at - mLastWrite >= mPeriod) {
        flushLocked();
        mLastWrite = at;
    }
}

void RepeatLog::flushLocked() {
    if (mUnwritten == 0) return;
    write(mLastText + " (repeated " + std::to_string(mUnwritten) + " more times)");
    mUnwritten = 0;
}

void RepeatLog::flush() {
    std::lock_guard<std::mutex> lock(mMutex);
    flushLocked();
    mLastWrite = now();
}

void RepeatLog::reset() {
    std::lock_guard<std::mutex> lock(mMutex);
    flushLocked();
    mOccurrences = 0;
    mRunTexts.clear();
}

std::uint64_t RepeatLog::occurrences() const {
    std::lock_guard<std::mutex> lock(mMutex);
    return mOccurrences;
}

RepeatLogs::RepeatLogs(std::chrono::milliseconds period, unsigned fullLines, RepeatLog::Clock clock)
    : mPeriod(period), mFullLines(fullLines), mClock(std::move(clock)) {}

void RepeatLogs::occurred(const std::string& key, const std::string& text, const RepeatLog::Writer& writer) {
    RepeatLog* log = nullptr;
    {
        std::lock_guard<std::mutex> lock(mMutex);
        const auto found = mLogs.find(key);
        if (found != mLogs.end()) {
            log = found->second.get();
        } else {
            std::unique_ptr<RepeatLog>& made = mLogs.size() < kMaxKeys ? mLogs[key] : mBeyondCap;
            if (!made) made = std::make_unique<RepeatLog>(writer, mPeriod, mFullLines, mClock);
            log = made.get();
        }
    }
    // The set's mutex is released first, so this write does not hold it; the pointer stays valid
    // because logs are never removed from the set.
    log->occurred(text);
}

void RepeatLogs::flush() {
    std::lock_guard<std::mutex> lock(mMutex);
    for (auto& entry : mLogs) entry.second->flush();
    if (mBeyondCap) mBeyondCap->flush();
}

std::uint64_t RepeatLogs::occurrences(const std::string& key) const {
    std::lock_guard<std::mutex> lock(mMutex);
    const auto found = mLogs.find(key);
    return found == mLogs.end() ? 0 : found->second->occurrences();
}

}  // namespace plix
