#include "app/repeat_log.h"

#include <algorithm>
#include <atomic>
#include <utility>
#include <vector>

namespace plix {

RepeatLog::RepeatLog(Logger logger, std::chrono::milliseconds period, unsigned fullLines, Clock clock)
    : mLogger(std::move(logger)), mPeriod(period), mFullLines(fullLines), mClock(std::move(clock)) {}

RepeatLog::RepeatLog(Writer writer, std::chrono::milliseconds period, unsigned fullLines, Clock clock)
    : mLogger(std::string()), mWriter(std::move(writer)), mPeriod(period), mFullLines(fullLines),
      mClock(std::move(clock)) {}

namespace detail {
// app/log.cpp: the depth of the InputLogScopes of the thread.
extern thread_local int tInputScopeDepth;
}  // namespace detail

namespace {

// Lines written here are folded already: they go straight to the sink, also
// inside an InputLogScope (whose folding would otherwise come back here).
class Unfolded {
public:
    Unfolded() : mDepth(detail::tInputScopeDepth) { detail::tInputScopeDepth = 0; }
    ~Unfolded() { detail::tInputScopeDepth = mDepth; }
    Unfolded(const Unfolded&) = delete;
    Unfolded& operator=(const Unfolded&) = delete;

private:
    const int mDepth;
};

}  // namespace

void RepeatLog::write(const std::string& text) const {
    const Unfolded unfolded;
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
    // A first line held for want of budget goes out before anything else.
    if (mHeld && (!mAdmit || mAdmit(at, true))) {
        write(mHeldText);
        mHeld = false;
        mLastWrite = at;
    }
    if (mOccurrences <= mFullLines) {
        if (!mHeld && (!mAdmit || mAdmit(at, true))) {
            write(text);
            mLastWrite = at;
            return;
        }
        if (!mHeld) {
            // Held until the budget has room: written in full then.
            mHeld = true;
            mHeldText = text;
            return;
        }
    }
    ++mUnwritten;
    mLastText = text;
    if (!mHeld && at - mLastWrite >= mPeriod && (!mAdmit || mAdmit(at, false))) {
        flushLocked();
        mLastWrite = at;
    }
}

bool RepeatLog::holdsFirstLine() const {
    std::lock_guard<std::mutex> lock(mMutex);
    return mHeld;
}

bool RepeatLog::writeHeldFirstLine() {
    std::lock_guard<std::mutex> lock(mMutex);
    if (!mHeld) return true;
    const auto at = now();
    if (mAdmit && !mAdmit(at, true)) return false;
    write(mHeldText);
    mHeld = false;
    mLastWrite = at;
    return true;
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
    if (mHeld) {
        write(mHeldText);
        mHeld = false;
    }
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

RepeatLog& RepeatLogs::logFor(const std::string& key, const std::function<std::unique_ptr<RepeatLog>()>& make) {
    std::lock_guard<std::mutex> lock(mMutex);
    const auto found = mLogs.find(key);
    if (found != mLogs.end()) return *found->second;
    std::unique_ptr<RepeatLog>& log = mLogs.size() < kMaxKeys ? mLogs[key] : mBeyondCap;
    if (!log) {
        log = make();
        log->setAdmit([this](std::chrono::steady_clock::time_point at, bool first) { return admit(at, first); });
    }
    return *log;
}

bool RepeatLogs::admit(std::chrono::steady_clock::time_point at, bool) {
    std::lock_guard<std::mutex> lock(mBudgetMutex);
    if (at - mBudgetSecond >= std::chrono::seconds(1)) {
        mBudgetSecond = at;
        mBudgetUsed = 0;
    }
    if (mBudgetUsed >= kLinesPerSecond) return false;
    ++mBudgetUsed;
    return true;
}

void RepeatLogs::noteHeld(RepeatLog& log) {
    if (!log.holdsFirstLine()) return;
    std::lock_guard<std::mutex> lock(mMutex);
    if (std::find(mHeld.begin(), mHeld.end(), &log) == mHeld.end()) mHeld.push_back(&log);
    mAnyHeld.store(true, std::memory_order_release);
}

void RepeatLogs::writeHeld() {
    if (!mAnyHeld.load(std::memory_order_acquire)) return;
    std::vector<RepeatLog*> held;
    {
        std::lock_guard<std::mutex> lock(mMutex);
        held.swap(mHeld);
        mAnyHeld.store(false, std::memory_order_release);
    }
    // Oldest first, while the second's budget has room.
    std::size_t written = 0;
    while (written < held.size() && held[written]->writeHeldFirstLine()) ++written;
    if (written == held.size()) return;
    std::lock_guard<std::mutex> lock(mMutex);
    // Lines held meanwhile come after the older ones.
    held.erase(held.begin(), held.begin() + static_cast<std::ptrdiff_t>(written));
    for (RepeatLog* log : mHeld)
        if (std::find(held.begin(), held.end(), log) == held.end()) held.push_back(log);
    mHeld.swap(held);
    mAnyHeld.store(true, std::memory_order_release);
}

void RepeatLogs::logText(const Logger& logger, const std::string& head, const std::string& text) {
    writeHeld();
    const auto make = [&] { return std::make_unique<RepeatLog>(logger, mPeriod, mFullLines, mClock); };
    RepeatLog& log = logFor(logger.tag() + '\n' + head, make);
    log.occurred(text);
    noteHeld(log);
}

void RepeatLogs::occurred(const std::string& key, const std::string& text, const RepeatLog::Writer& writer) {
    writeHeld();
    RepeatLog& log = logFor(key, [&] { return std::make_unique<RepeatLog>(writer, mPeriod, mFullLines, mClock); });
    log.occurred(text);
    noteHeld(log);
}

void RepeatLogs::flush() {
    std::lock_guard<std::mutex> lock(mMutex);
    // Held first lines go out in the order they were held, then the counts.
    for (RepeatLog* log : mHeld) log->flush();
    mHeld.clear();
    mAnyHeld.store(false, std::memory_order_release);
    for (auto& entry : mLogs) entry.second->flush();
    if (mBeyondCap) mBeyondCap->flush();
}

std::uint64_t RepeatLogs::occurrences(const std::string& key) const {
    std::lock_guard<std::mutex> lock(mMutex);
    const auto found = mLogs.find(key);
    return found == mLogs.end() ? 0 : found->second->occurrences();
}

namespace {

// The sets in use and replaced. None is ever destroyed: threads still running
// at exit, or logging while a test replaces the set, may still hold one.
struct InputSets {
    std::atomic<RepeatLogs*> current{new RepeatLogs()};
    std::mutex mutex;
    std::vector<std::unique_ptr<RepeatLogs>> replaced;
};

InputSets& Sets() {
    static auto* sets = new InputSets();
    return *sets;
}

}  // namespace

RepeatLogs& InputRepeatLogs() { return *Sets().current.load(std::memory_order_acquire); }

bool InInputLogScope() { return detail::tInputScopeDepth > 0; }

void SetInputRepeatLogsClock(RepeatLog::Clock clock) {
    InputSets& sets = Sets();
    std::lock_guard<std::mutex> lock(sets.mutex);
    RepeatLogs* old = sets.current.exchange(new RepeatLogs(RepeatLog::kDefaultPeriod, 1, std::move(clock)),
                                            std::memory_order_acq_rel);
    old->flush();
    sets.replaced.emplace_back(old);
}

InputLogScope::InputLogScope() { ++detail::tInputScopeDepth; }

InputLogScope::~InputLogScope() { --detail::tInputScopeDepth; }

namespace detail {

void WriteFolded(const Logger& logger, const std::string& text) {
    InputRepeatLogs().logText(logger, text.substr(0, text.find(", ")), text);
}

}  // namespace detail

}  // namespace plix
