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

#include <chrono>
#include <cstdint>
#include <functional>
#include <mutex>
#include <string>
#include <vector>

#include "app/log.h"

namespace plix {

class RepeatLog {
public:
    using Clock = std::function<std::chrono::steady_clock::time_point()>;
    static constexpr std::chrono::milliseconds kDefaultPeriod{10000};

    // `fullLines` lines of a run are written in full before counting starts;
    // a null clock is the steady clock.
    explicit RepeatLog(Logger logger, std::chrono::milliseconds period = kDefaultPeriod, unsigned fullLines = 1,
                       Clock clock = nullptr);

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
    std::chrono::steady_clock::time_point now() const;

    Logger mLogger;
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

}  // namespace plix
