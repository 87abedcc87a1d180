#pragma once
// What the crawl of the sample car (fixture.h) asks of every
// notice, snack bar and dialog that a page shows:
//   timer       one with a time (timers.tsv, as the charts
//               time it) that stays past its time and a second's margin,
//               or goes a second or more before it; one held until its way
//               out is taken that goes by itself within a minute
// The time passes on the charts' clock, in the steps a driver's eye sees:
// each step lets the charts and the displays settle.

#include <QStringList>
#include <cstdint>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "support/crawl/tsv.h"

namespace talvo::test {
namespace {

// A notice's time in milliseconds; kCrawlHeld for one that stays until its
// way out is taken.
constexpr std::int32_t kCrawlHeld = -1;
constexpr std::int32_t kCrawlTimerMarginMs = 1000;
// How long a held notice is watched.
constexpr std::int32_t kCrawlHeldWatchMs = 60000;
constexpr std::int32_t kCrawlTimerStepMs = 100;

// The table: screen id -> time (ms, or kCrawlHeld); `malformed` gets what
// is wrong with the table (a row left out, or the file unread).
inline std::map<std::string, std::int32_t> ReadCrawlTimers(const QString& path, std::string* malformed = nullptr) {
    std::map<std::string, std::int32_t> times;
    bool opened = false;
    const std::vector<QStringList> rows = CrawlTsvRows(path, &opened);
    if (!opened && malformed != nullptr) *malformed = "cannot read " + path.toStdString();
    for (const QStringList& cols : rows) {
        bool number = false;
        const int ms = cols.size() >= 2 ? cols[1].toInt(&number) : 0;
        if (cols.size() < 3 || cols[0].isEmpty() || (!number && cols[1] != QLatin1String("held")) ||
            (number && ms <= 0)) {
            if (malformed != nullptr) *malformed = "malformed row: " + cols.join('\t').toStdString();
            continue;
        }
        times[cols[0].toStdString()] = number ? ms : kCrawlHeld;
    }
    return times;
}
inline const std::map<std::string, std::int32_t>& CrawlTimers() {
    static const std::map<std::string, std::int32_t> times =
        ReadCrawlTimers(QStringLiteral(TALVO_SOURCE_DIR "/tests/support/crawl/timers.tsv"));
    return times;
}

// The snack bars of the table that ask nothing (their group names a snack
// bar, not a dialog): what a tap brings over the page it leaves in place,
// its answer (a refusal, a state), no page of the control's.
inline std::set<std::string> ReadCrawlSnackBars(const QString& path) {
    std::set<std::string> snackBars;
    for (const QStringList& cols : CrawlTsvRows(path))
        if (cols.size() >= 3 && cols[2].contains(QLatin1String("snack bar")) &&
            !cols[2].contains(QLatin1String("dialog")))
            snackBars.insert(cols[0].toStdString());
    return snackBars;
}
inline const std::set<std::string>& CrawlSnackBars() {
    static const std::set<std::string> snackBars =
        ReadCrawlSnackBars(QStringLiteral(TALVO_SOURCE_DIR "/tests/support/crawl/timers.tsv"));
    return snackBars;
}

// Lets the time pass over a notice that shows now and says what is wrong
// with when it went ("" when it went in its time or, held, stayed). `pass`
// lets the step's milliseconds pass and answers whether the notice still
// shows.
inline std::string CrawlTimerFault(const std::string& screenId, std::int32_t time,
                                   const std::function<bool(std::int32_t ms)>& pass) {
    const std::int32_t watch = time == kCrawlHeld ? kCrawlHeldWatchMs : time + kCrawlTimerMarginMs;
    for (std::int32_t passed = kCrawlTimerStepMs; passed <= watch; passed += kCrawlTimerStepMs) {
        if (pass(kCrawlTimerStepMs)) continue;
        if (time == kCrawlHeld)
            return "timer: " + screenId + " goes by itself after " + std::to_string(passed) +
                   " ms, where it stays until its way out is taken";
        if (passed <= time - kCrawlTimerMarginMs)
            return "timer: " + screenId + " goes after " + std::to_string(passed) + " ms, before its time of " +
                   std::to_string(time) + " ms";
        return std::string();
    }
    if (time == kCrawlHeld) return std::string();
    return "timer: " + screenId + " still shows " + std::to_string(watch) + " ms after it came, past its time of " +
           std::to_string(time) + " ms";
}

}  // namespace
}  // namespace talvo::test
