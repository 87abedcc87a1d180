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
// These folds are for a failure or a report that repeats itself; the log's
// budget of lines a second, for lines of every kind, is the log output's
// (app/log_output.h).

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
    static constexpr std::chrono::milliseconds kDefaultPeriod{10000};

    // `fullLines` lines of a run are written in full before counting starts;
    // a null clock is the steady clock.
    explicit RepeatLog(Logger logger, std::chrono::milliseconds period = kDefaultPeriod, unsigned fullLines = 1,
                       Clock clock = nullptr);
    // The lines go to `writer` instead of a logger (logger() is then untagged).
    RepeatLog(Writer writer, std::chrono::milliseconds period, unsigned fullLines = 1, Clock clock = nullptr);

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

    // Writes the count of the occurrences not written yet, if any.
    void flush();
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
    const std::chrono::milliseconds mPeriod;
    const unsigned mFullLines;
    Clock mClock;
    mutable std::mutex mMutex;
    std::uint64_t mOccurrences = 0;
    std::uint64_t mUnwritten = 0;
    std::string mLastText;
    std::vector<std::string> mRunTexts;
    std::chrono::steady_clock::time_point mLastWrite{};
};

// One RepeatLog per key, each with the same period, full lines and clock.
// The keys a set takes are capped: the lines of keys beyond the cap share
// one log, so that lines whose keys come from outside cost neither memory
// nor lines without end. Safe from any thread; the logs live as long as the
// set.
class RepeatLogs {
public:
    static constexpr std::size_t kMaxKeys = 512;

    explicit RepeatLogs(std::chrono::milliseconds period = RepeatLog::kDefaultPeriod, unsigned fullLines = 1,
                        RepeatLog::Clock clock = nullptr);

    // One occurrence of the key's line; `writer` writes the lines of the
    // key's log when this line makes it.
    void occurred(const std::string& key, const std::string& text, const RepeatLog::Writer& writer);

    // Writes every key's count not written yet.
    void flush();
    // Occurrences of a key so far; 0 for a key not seen.
    std::uint64_t occurrences(const std::string& key) const;

private:
    const std::chrono::milliseconds mPeriod;
    const unsigned mFullLines;
    const RepeatLog::Clock mClock;
    mutable std::mutex mMutex;
    std::map<std::string, std::unique_ptr<RepeatLog>> mLogs;
    std::unique_ptr<RepeatLog> mBeyondCap;  // the lines of the keys past kMaxKeys
};

}  // namespace plix
