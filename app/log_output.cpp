#include "app/log_output.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iterator>
#include <string>
#include <string_view>

#include "app/text_util.h"

namespace plix {

namespace {

// A kind longer than this is cut: the fold still tells the lines apart by
// what comes first, and a long line costs no more memory as a key. A fault's
// kind is its whole line, up to the longer length (a file's path in it).
constexpr std::size_t kKindBytes = 160;
constexpr std::size_t kFaultKindBytes = 1024;
// A value a change's fold keeps is cut past this (longer than any number a
// logger writes, "%f" of the largest double included).
constexpr std::size_t kValueBytes = 320;

// The length of `text` (of `size` bytes) cut to at most `most` bytes, not
// inside a UTF-8 sequence.
std::size_t CutAt(const char* text, std::size_t size, std::size_t most) {
    if (size <= most) return size;
    std::size_t end = most;
    while (end > 0 && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80) --end;
    return end;
}

// A sink line's kind is its tag and its first `items` items (two: the
// message and the first value, such as a signal's id or name, a screen's id
// or a thread's name, "[VDataPool] Signal, 950", whose lines fold on their
// own; one: the message; none: the tag alone; three: the whole line, a
// fault's). A line of fewer items is its own kind, as a plain line is.
void KindOf(const char* line, std::size_t size, bool stamped, int items, std::string& kind) {
    std::size_t end = size;
    if (stamped && items < 3 && size > 0 && line[0] == '[') {
        const char* close = static_cast<const char*>(std::memchr(line, ']', size));
        const std::size_t afterTag = close ? static_cast<std::size_t>(close - line) + 1 : size;
        if (items == 0) end = afterTag;
        int separators = 0;
        for (std::size_t at = afterTag; items > 0 && at + 1 < size; ++at) {
            if (line[at] == ',' && line[at + 1] == ' ' && ++separators == items) {
                end = at;
                break;
            }
        }
    }
    const std::size_t most = items == 3 ? kFaultKindBytes : kKindBytes;
    kind.append(line, CutAt(line, end, most));
}

// A signal's value change as the vehicle-signal pools log it: "[VDataPool]
// Signal, <id>, Signal_name, <name>, Value, <value>" (the name and the value
// may be missing from a line of another shape; the id is a 16-bit number);
// or as the vehicle-data handler stores a value of its signal groups:
// "[Vdata] Entered into Signal, <name>, <value>" (no id: the name alone
// tells the signal).
struct Change {
    std::string_view id;
    std::string_view name;
    std::string_view value;
};

bool ParseChange(const char* line, std::size_t size, Change& change) {
    static constexpr std::string_view kHead = "[VDataPool] Signal, ";
    static constexpr std::string_view kEntered = "[Vdata] Entered into Signal, ";
    const std::string_view text(line, size);
    if (text.compare(0, kEntered.size(), kEntered) == 0) {
        const std::string_view rest = text.substr(kEntered.size());
        const std::size_t comma = rest.find(", ");
        if (comma == 0 || comma == std::string_view::npos) return false;
        change.id = {};
        change.name = rest.substr(0, comma);
        change.value = rest.substr(comma + 2);
        return true;
    }
    if (text.compare(0, kHead.size(), kHead) != 0) return false;
    std::string_view rest = text.substr(kHead.size());
    std::size_t digits = 0;
    unsigned long id = 0;
    while (digits < rest.size() && rest[digits] >= '0' && rest[digits] <= '9' && digits < 5)
        id = id * 10 + static_cast<unsigned long>(rest[digits++] - '0');
    if (digits == 0 || id > 0xFFFF) return false;
    change.id = rest.substr(0, digits);
    rest.remove_prefix(digits);
    change.name = {};
    change.value = {};
    if (rest.empty()) return true;
    if (rest.compare(0, 2, ", ") != 0) return false;
    rest.remove_prefix(2);
    static constexpr std::string_view kName = "Signal_name, ";
    static constexpr std::string_view kValue = ", Value, ";
    if (rest.compare(0, kName.size(), kName) == 0) {
        rest.remove_prefix(kName.size());
        const std::size_t valueAt = rest.find(kValue);
        change.name = rest.substr(0, valueAt);
        change.value = valueAt == std::string_view::npos ? std::string_view() : rest.substr(valueAt + kValue.size());
    } else {
        change.value = rest.compare(0, kValue.size() - 2, kValue.substr(2)) == 0 ? rest.substr(kValue.size() - 2) : rest;
    }
    return true;
}

// Appends the text, each byte that is no printable text as "\xHH".
void AppendEscaped(std::string& out, const char* data, std::size_t size) {
    static const char digits[] = "0123456789abcdef";
    const auto* text = reinterpret_cast<const unsigned char*>(data);
    std::size_t plain = 0;  // the start of the bytes not appended yet that pass as they are
    for (std::size_t at = 0; at < size;) {
        const unsigned char byte = text[at];
        if (byte >= 0x20 && byte < 0x7F) {
            ++at;
            continue;
        }
        if (byte >= 0x80) {
            // A well-formed character but for U+0080-U+009F, the controls
            // of the range (0xC2 0x80 to 0xC2 0x9F).
            const std::size_t length = Utf8CharacterLength(data, size, at);
            if (length > 0 && !(byte == 0xC2 && text[at + 1] <= 0x9F)) {
                at += length;
                continue;
            }
        }
        out.append(data + plain, at - plain);
        const char escaped[4] = {'\\', 'x', digits[byte >> 4], digits[byte & 0x0F]};
        out.append(escaped, sizeof escaped);
        plain = ++at;
    }
    out.append(data + plain, size - plain);
}

// The words by which a line reports a fault, in lower case: the log has no
// levels, "ERROR" or "Warning" is part of the message.
constexpr const char* kFaultWords[] = {
    "error",     "warn",       "fail",     "fault",      "critical",     "fatal",    "exception",
    "damaged",   "malformed",  "corrupt",  "invalid",    "cannot",       "can't",    "could not",
    "couldn't",  "unable",     "missing",  "incomplete", "refused",      "ignored",  "dropped",
    "too long",  "cut off",    "denied",   "timed out",  "out of range", "bad ",     "bad,",
    "unreadable", "not a regular file",
};

// Words that hold a fault's word but report none: "fault" in "default".
constexpr std::string_view kNoFaultWords[] = {"default"};

// What a line says of itself when it reports the failure of a service the
// desktop has not: no fault, the desktop's own (the line stays whole where
// it is written, and folds with the noise past the budget).
constexpr std::string_view kNormalOnTheDesktop = "normal on the desktop";

// The words by which a fault reports a damaged or unreadable file, in a line
// that names a file (a path, or the word "file"); in lower case.
constexpr std::string_view kDamageWords[] = {"damaged",    "malformed",      "corrupt",
                                             "unreadable", "cannot be read", "not a regular file"};

bool HasFaultWord(std::string_view lower, std::string_view word) {
    for (std::size_t at = lower.find(word); at != std::string_view::npos; at = lower.find(word, at + 1)) {
        bool inOther = false;
        for (const std::string_view other : kNoFaultWords) {
            const std::size_t into = other.find(word);
            inOther = into != std::string_view::npos && at >= into &&
                      lower.compare(at - into, other.size(), other) == 0;
            if (inOther) break;
        }
        if (!inOther) return true;
    }
    return false;
}

bool ReportsDamagedFile(const std::string& line) {
    std::string lower(line);
    for (char& c : lower)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    const std::string_view view(lower);
    if (view.find('/') == std::string_view::npos && view.find("file") == std::string_view::npos) return false;
    for (const std::string_view word : kDamageWords)
        if (view.find(word) != std::string_view::npos) return true;
    return false;
}

LogTime SystemNow() { return LogTime{std::chrono::steady_clock::now(), std::chrono::system_clock::now()}; }

std::time_t WallSecond(std::chrono::system_clock::time_point wall) {
    return std::chrono::system_clock::to_time_t(std::chrono::floor<std::chrono::seconds>(wall));
}

// When the second of the wall time `at` shows is over, by the steady clock.
std::chrono::steady_clock::time_point SecondEndFrom(const LogTime& at) {
    const auto into = at.wall - std::chrono::floor<std::chrono::seconds>(at.wall);
    return at.steady +
           std::chrono::duration_cast<std::chrono::steady_clock::duration>(std::chrono::seconds(1) - into);
}

}  // namespace

LogOutput::LogOutput(Write write, Clock clock, Wait wait)
    : mWrite(std::move(write)), mClock(std::move(clock)), mWait(std::move(wait)) {
    mHeld.reserve(kLinesPerSecond - kLinesAsTheyCome);
}

LogOutput::~LogOutput() {
    stopTimer();
    flush();
}

void LogOutput::setApplicationName(const std::string& name) {
    std::lock_guard<std::mutex> lock(mMutex);
    mApplicationName = name;
}

void LogOutput::setLinesPerSecond(unsigned lines) {
    std::lock_guard<std::mutex> lock(mMutex);
    mLinesPerSecond = std::max(lines, kEndLines + 1);
    mLinesAsTheyCome = std::min(mLinesPerSecond / 2, mLinesPerSecond - kEndLines);
}

void LogOutput::stamped(const char* line) {
    if (line == nullptr) line = "";
    submit(line, std::strlen(line), true, false);
}

void LogOutput::plain(const std::string& text) { submit(text.data(), text.size(), false, false); }

void LogOutput::bracket(const std::string& text) { submit(text.data(), text.size(), false, true); }

LogOutput::Sort LogOutput::SortOf(const char* line, std::size_t size, bool stamped) {
    const char* text = line;
    std::size_t length = size;
    if (stamped) {
        Change change;
        if (ParseChange(line, size, change)) return Sort::Change;
        // The tag names the reporter, not the fault.
        if (size > 0 && line[0] == '[') {
            if (const char* close = static_cast<const char*>(std::memchr(line, ']', size))) {
                text = close + 1;
                length = size - static_cast<std::size_t>(text - line);
            }
        }
    }
    // Lower-cased on the stack (a long line on the heap), never in storage
    // of the thread's own: lines come from destructors at exit too, after
    // that storage has gone.
    char onStack[512];
    std::string onHeap;
    char* lower = onStack;
    if (length > sizeof onStack) {
        onHeap.resize(length);
        lower = onHeap.data();
    }
    for (std::size_t i = 0; i < length; ++i) {
        const char c = text[i];
        lower[i] = c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
    }
    const std::string_view view(lower, length);
    if (view.find(kNormalOnTheDesktop) != std::string_view::npos) return Sort::Noise;
    for (const char* word : kFaultWords)
        if (HasFaultWord(view, word)) return Sort::Fault;
    return Sort::Noise;
}

LogTime LogOutput::now() const { return mClock ? mClock() : SystemNow(); }

void LogOutput::submit(const char* line, std::size_t size, bool stamped, bool kept) {
    std::unique_lock<std::mutex> lock(mMutex);
    for (;;) {
        // Read under the lock: the order of the times is the order of the lines.
        const LogTime at = now();
        if (!mFinished) endSecondLocked(at);
        beginSecondLocked(at);
        const unsigned room = mLinesPerSecond > mUsed ? mLinesPerSecond - mUsed : 0;
        if (mFinished) {
            // The way out: nothing is held any more, a line goes at once
            // while its second has room.
            if (room > 0) {
                ++mUsed;
                appendLocked(at, line, size, stamped);
                writeBatch(lock);
                return;
            }
        } else if (room >= kEndLines) {
            // A value change, a fault or a bracket may take the held part of
            // the budget as it comes, but for the lines that end the folds,
            // and only while nothing before it waits: the lines stay in the
            // order of the events.
            if (mPast == 0 && (mUsed < mLinesAsTheyCome ||
                               (room > kEndLines && (kept || SortOf(line, size, stamped) != Sort::Noise)))) {
                ++mUsed;
                appendLocked(at, line, size, stamped);
                if (mBatch.size() >= kBatchBytes) writeBatch(lock);
                return;
            }
            holdLocked(at, line, size, stamped, kept);
            return;
        }
        // The second's budget is spent (a flush ended its folds): the line
        // waits for the next second, which stamps it.
        const auto until = mSecondEnd;
        if (!mBatch.empty()) writeBatch(lock);
        lock.unlock();
        if (mWait) {
            mWait(until);
        } else {
            std::this_thread::sleep_until(until);
        }
        lock.lock();
    }
}

void LogOutput::beginSecondLocked(const LogTime& at) {
    if (mStarted) {
        if (WallSecond(at.wall) == mSecond) {
            // The steady end was read with a wall time a moment off (the
            // thread was preempted between the two clocks): the second goes
            // on as long as the stamps show it, and the timer comes back at
            // its end.
            if (at.steady >= mSecondEnd) mSecondEnd = SecondEndFrom(at);
            return;
        }
        if (mPast > 0) endHeldLocked();
    }
    // The second the stamp shows, to its end by the steady clock.
    mStarted = true;
    mSecond = WallSecond(at.wall);
    mSecondEnd = SecondEndFrom(at);
    mUsed = 0;
    mPast = 0;
}

void LogOutput::holdLocked(const LogTime& at, const char* line, std::size_t size, bool stamped, bool kept) {
    // The timer ends the second once it is over.
    if (mPast++ == 0) wakeTimer();
    if (mPast <= mLinesPerSecond - mUsed) {
        mHeld.push_back(Held{at, std::string(line, size), stamped, kept});
        return;
    }
    // More than the second's end can write as they are: they and every
    // further line of the second fold by kind.
    for (const Held& held : mHeld) foldLocked(held.at, held.line.data(), held.line.size(), held.stamped, held.kept);
    mHeld.clear();
    foldLocked(at, line, size, stamped, kept);
}

void LogOutput::endSecondLocked(const LogTime& at) {
    if (!mStarted) return;
    if (WallSecond(at.wall) == mSecond) {
        if (at.steady >= mSecondEnd) mSecondEnd = SecondEndFrom(at);
        return;
    }
    endHeldLocked();
    mStarted = false;
    if (!mBatch.empty()) {
        // What ended the second is late already: the batch is due at once.
        mBatchSince = std::min(mBatchSince, at.steady - kFlushDelay);
        wakeTimer();
    }
}

void LogOutput::endHeldLocked() {
    for (const Held& held : mHeld) appendLocked(held.at, held.line.data(), held.line.size(), held.stamped);
    mUsed += static_cast<unsigned>(mHeld.size());
    mHeld.clear();
    mPast = 0;
    if (mFolds.empty()) return;
    // What the second's budget leaves: kEndLines at the least, as nothing is
    // held past the lines that end the folds.
    std::size_t room = std::max<std::size_t>(mLinesPerSecond > mUsed ? mLinesPerSecond - mUsed : 0, kEndLines);
    std::vector<Fold*> kept;
    std::vector<Fold*> noise;
    std::vector<const Fold*> changes;
    for (Fold& fold : mFolds) {
        if (fold.sort == Sort::Change) {
            changes.push_back(&fold);
        } else {
            (fold.sort == Sort::Noise ? noise : kept).push_back(&fold);
        }
    }
    // A signal that changed once ends in its line as it was logged, when
    // such lines fit beside the faults', the brackets' and a line of the
    // noise; the changes of the other signals, or of all of them when those
    // lines do not fit, end in one line.
    if (!changes.empty()) {
        std::size_t once = 0;
        for (const Fold* fold : changes) once += fold->lines == 1 ? 1 : 0;
        const std::size_t apart = once + (once < changes.size() ? 1 : 0);
        if (kept.size() + (noise.empty() ? 0 : 1) + apart <= room) {
            for (Fold& fold : mFolds)
                if (fold.sort == Sort::Change && fold.lines == 1) fold.own = true;
            changes.erase(std::remove_if(changes.begin(), changes.end(), [](const Fold* fold) { return fold->own; }),
                          changes.end());
            room -= apart;
        } else {
            room -= 1;
        }
    }
    const auto mostLinesFirst = [](const Fold* a, const Fold* b) { return a->lines > b->lines; };
    if (kept.size() + noise.size() <= room) {
        for (Fold* fold : kept) fold->own = true;
        for (Fold* fold : noise) fold->own = true;
    } else if (kept.size() + (noise.empty() ? 0 : 1) <= room) {
        // The noise folds first: the faults and brackets keep their lines,
        // the noise's folds of the most lines (the earlier first among
        // equals) the ones left but one, and the rest end together.
        for (Fold* fold : kept) fold->own = true;
        std::stable_sort(noise.begin(), noise.end(), mostLinesFirst);
        for (std::size_t i = 0; i + kept.size() + 1 < room; ++i) noise[i]->own = true;
    } else {
        // The faults and brackets alone have more folds than lines: the
        // noise ends in one line, the lines left but one go to the faults
        // and brackets by their rank, each rank in the order of the events,
        // and the rest end in one line that names each of them by its last
        // line.
        if (noise.size() == 1) noise.front()->own = true;
        std::vector<std::pair<int, Fold*>> ranked;
        ranked.reserve(kept.size());
        for (Fold* fold : kept) ranked.emplace_back(rankLocked(*fold), fold);
        std::stable_sort(ranked.begin(), ranked.end(),
                         [](const std::pair<int, Fold*>& a, const std::pair<int, Fold*>& b) { return a.first < b.first; });
        const std::size_t slots = room - (noise.empty() ? 0 : 1) - 1;
        for (std::size_t i = 0; i < ranked.size(); ++i)
            (i < slots ? ranked[i].second->own : ranked[i].second->named) = true;
    }
    std::vector<const Fold*> together;
    std::vector<const Fold*> named;
    for (const Fold& fold : mFolds) {
        if (fold.own || fold.sort == Sort::Change) continue;
        (fold.named ? named : together).push_back(&fold);
    }
    // In the order of the events: a line of folds together goes where the
    // last of them happened.
    const Fold* const lastTogether = together.empty() ? nullptr : together.back();
    const Fold* const lastNamed = named.empty() ? nullptr : named.back();
    const Fold* const lastChange = changes.empty() ? nullptr : changes.back();
    for (const Fold& fold : mFolds) {
        if (fold.own) {
            endFoldLocked(fold);
            ++mUsed;
        } else if (&fold == lastTogether) {
            endFoldsTogetherLocked(together);
            ++mUsed;
        } else if (&fold == lastNamed) {
            endFoldsNamedLocked(named);
            ++mUsed;
        } else if (&fold == lastChange) {
            endChangesLocked(changes);
            ++mUsed;
        }
    }
    mFolds.clear();
    mFoldOf.clear();
    std::fill(std::begin(mKinds), std::end(mKinds), 0);
    mFoldsMade = 0;
}

int LogOutput::rankLocked(const Fold& fold) const {
    static constexpr std::string_view kStarting = "Starting:";
    if (fold.sort == Sort::Bracket) {
        // A step's opening whose closing came in the same second: the
        // closing's own line tells it.
        if (fold.kind.compare(0, kStarting.size(), kStarting) == 0) {
            // Its key among the second's folds, as foldLocked() makes it.
            std::string closing(1, static_cast<char>('0' + static_cast<int>(Sort::Bracket)));
            closing += "Stopping:";
            closing.append(fold.kind, kStarting.size(), std::string::npos);
            if (mFoldOf.count(closing) > 0) return 2;
        }
        return 0;
    }
    return ReportsDamagedFile(fold.lastLine) ? 1 : 3;
}

void LogOutput::endFoldLocked(const Fold& fold) {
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
}

void LogOutput::endFoldsTogetherLocked(std::vector<const Fold*>& folds) {
    // Stamped with the time of the last line it counts.
    const LogTime last = folds.back()->last;
    std::uint64_t lines = 0;
    for (const Fold* fold : folds) lines += fold->lines;
    std::stable_sort(folds.begin(), folds.end(), [](const Fold* a, const Fold* b) { return a->lines > b->lines; });
    std::string text = "[Log] " + std::to_string(lines) + " lines of " + std::to_string(folds.size()) +
                       " kinds left out: ";
    const std::size_t named = std::min(folds.size(), kNamedKinds);
    std::uint64_t namedLines = 0;
    for (std::size_t i = 0; i < named; ++i) {
        const Fold& fold = *folds[i];
        if (i > 0) text += "; ";
        text += fold.kind.empty() ? std::string("other kinds") : fold.kind;
        text += " (" + std::to_string(fold.lines) + ")";
        namedLines += fold.lines;
    }
    if (named < folds.size())
        text += "; and " + std::to_string(lines - namedLines) + " lines of " + std::to_string(folds.size() - named) +
                " kinds more";
    appendLocked(last, text.data(), text.size(), true);
}

void LogOutput::endFoldsNamedLocked(const std::vector<const Fold*>& folds) {
    // Stamped with the time of the last line it names; the folds in the
    // order of their last lines.
    std::uint64_t lines = 0;
    for (const Fold* fold : folds) lines += fold->lines;
    std::string text = "[Log] " + std::to_string(lines) + " lines of " + std::to_string(folds.size()) +
                       " kinds folded, each by its last line and count: ";
    for (std::size_t i = 0; i < folds.size(); ++i) {
        if (i > 0) text += "; ";
        text += folds[i]->lastLine;
        text += " (" + std::to_string(folds[i]->lines) + ")";
    }
    appendLocked(folds.back()->last, text.data(), text.size(), true);
}

void LogOutput::endChangesLocked(std::vector<const Fold*>& folds) {
    // Stamped with the time of the last change it names; the signals in the
    // order of their first changes, each with its first value, then the
    // values after it of those that changed again.
    const LogTime last = folds.back()->last;
    std::sort(folds.begin(), folds.end(), [](const Fold* a, const Fold* b) { return a->first < b->first; });
    std::string text = "[Log] Signal changes: ";
    std::string more;
    for (std::size_t i = 0; i < folds.size(); ++i) {
        const Fold& fold = *folds[i];
        if (i > 0) text += ", ";
        text += fold.signal;
        text += '=';
        text += fold.values.front();
        if (fold.lines < 2) continue;
        more += more.empty() ? " (" : "; ";
        more += std::to_string(fold.lines - 1);
        more += " more of ";
        more += fold.signal;
        more += ':';
        for (std::size_t v = 1; v < fold.values.size(); ++v) {
            more += ' ';
            more += fold.values[v];
            more += ',';
        }
        if (fold.lines > fold.values.size()) {
            if (const std::uint64_t between = fold.lines - fold.values.size() - 1; between > 0)
                more += ' ' + std::to_string(between) + " left out,";
            more += ' ';
            more += fold.lastValue;
        } else {
            more.pop_back();  // the comma after the last value
        }
    }
    if (!more.empty()) more += ')';
    text += more;
    appendLocked(last, text.data(), text.size(), true);
}

void LogOutput::foldChangeLocked(const LogTime& at, const char* line, std::size_t size, std::string_view id,
                                 std::string_view name, std::string_view value) {
    // A fold per signal, whatever the count of signals (their ids are 16
    // bits, and each id has one name): its name, its first values and its
    // last. A line without an id is the signal of that name.
    const std::string_view nameCut = name.substr(0, CutAt(name.data(), name.size(), kKindBytes));
    mKind.assign(1, static_cast<char>('0' + static_cast<int>(Sort::Change)));
    if (id.empty()) {
        mKind += ':';
        mKind.append(nameCut.data(), nameCut.size());
    } else {
        mKind.append(id.data(), id.size());
    }
    value = value.substr(0, CutAt(value.data(), value.size(), kValueBytes));
    auto found = mFoldOf.find(mKind);
    if (found == mFoldOf.end()) {
        Fold fold;
        if (id.empty()) {
            fold.kind = "[Vdata] Entered into Signal, ";
            fold.kind.append(nameCut.data(), nameCut.size());
        } else {
            fold.kind = "[VDataPool] Signal, ";
            fold.kind.append(id.data(), id.size());
        }
        fold.sort = Sort::Change;
        fold.stamped = true;
        if (!id.empty() && (name.empty() || name == "UNKNOWN")) {
            fold.signal = "Signal ";
            fold.signal.append(id.data(), id.size());
        } else {
            fold.signal.assign(nameCut.data(), nameCut.size());
        }
        fold.first = mFoldsMade++;
        fold.values.reserve(kValuesKept);
        mFolds.push_back(std::move(fold));
        found = mFoldOf.emplace(mKind, std::prev(mFolds.end())).first;
    } else {
        mFolds.splice(mFolds.end(), mFolds, found->second);
    }
    Fold& fold = *found->second;
    // Its line as it was logged while it is the signal's only one.
    if (++fold.lines == 1) {
        fold.lastLine.assign(line, size);
    } else {
        fold.lastLine.clear();
    }
    fold.last = at;
    if (fold.values.size() < kValuesKept) fold.values.emplace_back(value);
    fold.lastValue.assign(value.data(), value.size());
}

void LogOutput::foldLocked(const LogTime& at, const char* line, std::size_t size, bool stamped, bool kept) {
    // The finest kind that has a fold this second, or that may still get
    // one: a fault's whole line, tag and two items, tag and message, tag,
    // each level capped, for each sort on its own. A plain
    // line (a start-up bracket, a chart's trace) keeps a kind of its own
    // however many kinds fold.
    Change change;
    if (!kept && stamped && ParseChange(line, size, change)) {
        foldChangeLocked(at, line, size, change.id, change.name, change.value);
        return;
    }
    const Sort sort = kept ? Sort::Bracket : SortOf(line, size, stamped);
    std::size_t& kinds = mKinds[static_cast<int>(sort)];
    const int finest = sort == Sort::Fault ? 3 : 2;
    auto found = mFoldOf.end();
    for (int items = finest;; --items) {
        mKind.assign(1, static_cast<char>('0' + static_cast<int>(sort)));
        KindOf(line, size, stamped, items, mKind);
        found = mFoldOf.find(mKind);
        if (found != mFoldOf.end() || !stamped) break;
        if (kinds < kMaxKinds * static_cast<std::size_t>(finest + 1 - items)) break;  // room for a new fold
        if (items == 0) {
            mKind.resize(1);
            found = mFoldOf.find(mKind);
            break;
        }
    }
    if (found == mFoldOf.end()) {
        Fold fold;
        fold.kind.assign(mKind, 1, std::string::npos);
        fold.lines = 1;
        fold.last = at;
        fold.lastLine.assign(line, size);
        fold.stamped = stamped;
        fold.sort = sort;
        mFolds.push_back(std::move(fold));
        mFoldOf.emplace(mKind, std::prev(mFolds.end()));
        ++kinds;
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
        // The batch is due kFlushDelay after its first line happened.
        mBatchSince = at.steady;
        wakeTimer();
    }
    if (stamped) {
        mBatch += stampLocked(WallSecond(at.wall));
        mBatch += " [PLIX][";
        mBatch += mApplicationName;
        mBatch += ']';
    }
    AppendEscaped(mBatch, line, size);
    if (noteSize > 0) AppendEscaped(mBatch, note, noteSize);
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
    if (mStarted && mPast > 0) due = mSecondEnd;
    if (!mBatch.empty() && mBatchSince + kFlushDelay < due) due = mBatchSince + kFlushDelay;
    return due;
}

std::chrono::steady_clock::time_point LogOutput::service() {
    std::unique_lock<std::mutex> lock(mMutex);
    const LogTime at = now();
    endSecondLocked(at);
    if (!mBatch.empty() && at.steady - mBatchSince >= kFlushDelay) writeBatch(lock);
    return dueLocked();
}

void LogOutput::flush() {
    std::unique_lock<std::mutex> lock(mMutex);
    // The second goes on: the lines after the flush share its budget.
    if (!mFinished) endSecondLocked(now());
    if (mStarted) endHeldLocked();
    writeBatch(lock);
}

void LogOutput::finish() {
    std::unique_lock<std::mutex> lock(mMutex);
    if (!mFinished) endSecondLocked(now());
    if (mStarted) endHeldLocked();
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
