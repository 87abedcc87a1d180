#pragma once
// Logging for a failure that repeats: the first lines of a run go out in
// full, later ones are counted, and one line with the count is written at
// most once per period. A periodic retry that fails for hours thus writes a
// line every ten seconds instead of every try; reset() ends the run (the
// failure is over), so the next failure is logged in full again.
//
// The same fold serves a line written on a period (a feed's value, a status
// asked for again and again): logRecurring() writes each text the first time
// it shows in a run and counts it when it comes again unchanged, so a feed
// that alternates between a few values writes each once and then one counted
// line per period, and a value not seen before in the run is written at once.
//
// RepeatLogs folds each kind of line on its own: one RepeatLog per key (the
// message's head, an operation's name), made at the key's first line.
//
// Lines that outside input repeats (a vehicle value, a packet, a renderer
// answer) go to one process-wide RepeatLogs, InputRepeatLogs(): the code that
// takes the input holds an InputLogScope while it runs, so every line logged
// meanwhile on that thread, by whatever screen logic the input reaches, is
// folded by its tag and head. No input rate then makes more lines than the
// keys allow: each key writes its first line and then one line per period.

#include <atomic>
#include <chrono>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "app/log.h"

namespace plix {

class RepeatLog {
public:
    using Clock = std::function<std::chrono::steady_clock::time_point()>;
    // Where a line goes that is not a Logger's (a report of the renderer).
    using Writer = std::function<void(const std::string& text)>;
    // Asked before a line is written, a first line (`first`) or a due count
    // line: false holds a first line until an occurrence finds the budget
    // agreeing (it is then written in full, before the line in hand is
    // counted) and keeps a count for a later occurrence (a budget shared by
    // several logs).
    using Admit = std::function<bool(std::chrono::steady_clock::time_point at, bool first)>;
    static constexpr std::chrono::milliseconds kDefaultPeriod{10000};

    // `fullLines` lines of a run are written in full before counting starts;
    // a null clock is the steady clock.
    explicit RepeatLog(Logger logger, std::chrono::milliseconds period = kDefaultPeriod, unsigned fullLines = 1,
                       Clock clock = nullptr);
    // The lines go to `writer` instead of a logger (logger() is then untagged).
    RepeatLog(Writer writer, std::chrono::milliseconds period, unsigned fullLines = 1, Clock clock = nullptr);

    // Due count lines are written only when `admit` agrees.
    void setAdmit(Admit admit) { mAdmit = std::move(admit); }

    // One occurrence of the failure: joined as Logger::log joins.
    template <typename First, typename... Rest>
    void log(const First& first, const Rest&... rest) {
        std::string text;
        detail::appendLogArg(text, first);
        ((text += ", ", detail::appendLogArg(text, rest)), ...);
        occurred(text);
    }
    void occurred(const std::string& text);

    // One line of a periodic report: joined as Logger::log joins.
    template <typename First, typename... Rest>
    void logRecurring(const First& first, const Rest&... rest) {
        std::string text;
        detail::appendLogArg(text, first);
        ((text += ", ", detail::appendLogArg(text, rest)), ...);
        recurred(text);
    }
    // Written in full when the run has not had the text yet (the count of
    // the repeats before it goes first), counted otherwise. The run keeps
    // its last kRecurringTexts texts.
    void recurred(const std::string& text);
    static constexpr std::size_t kRecurringTexts = 8;

    // Writes the first line held for want of budget, if any, and the count
    // of the occurrences not written yet, if any.
    void flush();
    // Whether a first line waits for the budget (see setAdmit).
    bool holdsFirstLine() const;
    // Writes the held first line if the budget agrees; false when it did not.
    bool writeHeldFirstLine();
    // Flushes and ends the run: the next occurrence is written in full.
    void reset();

    // Occurrences of this run so far, written or not.
    std::uint64_t occurrences() const;
    const Logger& logger() const { return mLogger; }

private:
    void flushLocked();
    void write(const std::string& text) const;
    std::chrono::steady_clock::time_point now() const;

    Logger mLogger;
    Writer mWriter;
    Admit mAdmit;
    const std::chrono::milliseconds mPeriod;
    const unsigned mFullLines;
    Clock mClock;
    mutable std::mutex mMutex;
    std::uint64_t mOccurrences = 0;
    std::uint64_t mUnwritten = 0;
    std::string mLastText;
    bool mHeld = false;  // a first line waits for the budget
    std::string mHeldText;
    std::vector<std::string> mRunTexts;
    std::chrono::steady_clock::time_point mLastWrite{};
};

// One RepeatLog per key, each with the same period, full lines and clock.
// The keys a set takes are capped: the lines of keys beyond the cap share
// one log, so that lines whose keys come from outside cost neither memory
// nor lines without end. The lines of all keys share a budget per second,
// first lines included, so that no second, not even the first of a flood
// that brings up many kinds of line at once, writes more than the budget.
// A count line without budget waits for its key's next occurrence; a first
// line without budget is held and written in full, oldest first, by the
// first line logged in a later second that has room (or by flush), so that
// every key's first line is still written once.
// Safe from any thread; the logs live as long as the set.
class RepeatLogs {
public:
    static constexpr std::size_t kMaxKeys = 512;
    static constexpr unsigned kLinesPerSecond = 60;

    explicit RepeatLogs(std::chrono::milliseconds period = RepeatLog::kDefaultPeriod, unsigned fullLines = 1,
                        RepeatLog::Clock clock = nullptr);

    // One line under the logger's tag, joined as Logger::log joins; the
    // logger's tag and the first argument are the key.
    template <typename... Rest>
    void log(const Logger& logger, const std::string& head, const Rest&... rest) {
        std::string text = head;
        ((text += ", ", detail::appendLogArg(text, rest)), ...);
        logText(logger, head, text);
    }
    // The same with the line joined already; `head` is the key's part of it.
    void logText(const Logger& logger, const std::string& head, const std::string& text);
    // One occurrence of the key's line; `writer` writes the lines of the
    // key's log when this line makes it.
    void occurred(const std::string& key, const std::string& text, const RepeatLog::Writer& writer);

    // Writes every key's count not written yet.
    void flush();
    // Occurrences of a key of occurred() so far; 0 for a key not seen.
    std::uint64_t occurrences(const std::string& key) const;
    // Occurrences of a line of log() so far.
    std::uint64_t occurrences(const Logger& logger, const std::string& head) const {
        return occurrences(logger.tag() + '\n' + head);
    }

private:
    // The key's log, made by `make` at its first line.
    RepeatLog& logFor(const std::string& key, const std::function<std::unique_ptr<RepeatLog>()>& make);

    const std::chrono::milliseconds mPeriod;
    const unsigned mFullLines;
    const RepeatLog::Clock mClock;
    mutable std::mutex mMutex;
    std::map<std::string, std::unique_ptr<RepeatLog>> mLogs;
    std::unique_ptr<RepeatLog> mBeyondCap;  // the lines of the keys past kMaxKeys
    // The lines written in the current second of the set's clock.
    bool admit(std::chrono::steady_clock::time_point at, bool first);
    std::mutex mBudgetMutex;
    std::chrono::steady_clock::time_point mBudgetSecond{};
    unsigned mBudgetUsed = 0;
    // The logs that hold a first line, oldest first (guarded by mMutex).
    void noteHeld(RepeatLog& log);
    // Writes held first lines while the budget has room; called with no lock held.
    void writeHeld();
    std::vector<RepeatLog*> mHeld;
    std::atomic<bool> mAnyHeld{false};
};

// The process-wide set of the lines that outside input repeats.
RepeatLogs& InputRepeatLogs();
// Whether the calling thread is inside an InputLogScope.
bool InInputLogScope();
// Starts InputRepeatLogs() afresh (what it holds is flushed first) with the
// clock, null for the steady clock; for tests, on the thread that logs.
void SetInputRepeatLogsClock(RepeatLog::Clock clock);

// While one lives, the lines its thread logs are folded in InputRepeatLogs(),
// keyed by the logger's tag and the line's head (the text before its first
// ", ", which Logger::log puts after the first argument). Scopes nest.
class InputLogScope {
public:
    InputLogScope();
    ~InputLogScope();
    InputLogScope(const InputLogScope&) = delete;
    InputLogScope& operator=(const InputLogScope&) = delete;
};

}  // namespace plix
