#include "app/repeat_log.h"

#include <algorithm>
#include <utility>

namespace plix {

RepeatLog::RepeatLog(Logger logger, std::chrono::milliseconds period, unsigned fullLines, Clock clock)
    : mLogger(std::move(logger)), mPeriod(period), mFullLines(fullLines), mClock(std::move(clock)) {}

std::chrono::steady_clock::time_point RepeatLog::now() const {
    return mClock ? mClock() : std::chrono::steady_clock::now();
}

void RepeatLog::occurred(const std::string& text) {
    std::lock_guard<std::mutex> lock(mMutex);
    ++mOccurrences;
    const auto at = now();
    if (mOccurrences <= mFullLines) {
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

void RepeatLog::recurred(const std::string& text) {
    std::lock_guard<std::mutex> lock(mMutex);
    ++mOccurrences;
    const auto at = now();
    if (std::find(mRunTexts.begin(), mRunTexts.end(), text) == mRunTexts.end()) {
        flushLocked();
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
    mLogger.write(mLastText + " (repeated " + std::to_string(mUnwritten) + " more times)");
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

}  // namespace plix
