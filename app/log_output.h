#pragma once
// The log's way out to standard output. Every line of every thread passes
// here: the sink's lines ("[tag] text", stamped with the time and the
// application name) and the plain lines of their own (the start-up's
// brackets, the charts' traces).
//
// Order and time: a line is stamped with the time it reached the output,
// which is the time its event was logged, and lines leave in that order.
//
// Budget: at most kLinesPerSecond lines carry the stamp of any one second,
// whatever comes, the lines that end folds and the lines of the exit
// included. A second's first kLinesAsTheyCome lines go out as they come, and
// so do its value changes, faults and brackets beyond those while nothing
// waits before them (up to kEndLines lines short of the budget, kept for the
// lines that end folds); the rest of its budget is held for its end, where
// the lines past those are written as they are when they fit. Past that the
// further lines of the second are not held but folded, and the folds are of
// three sorts:
// - a signal's value changes ("[VDataPool] Signal, 950, Signal_name, DM1Name,
//   Value, 3", and the vehicle-data handler's "[Vdata] Entered into Signal,
//   DM1Name, 3", which names the signal alone): folded by signal, each fold keeping the signal's name and its
//   values in their order, and they end in one line of the second, "[Log]
//   Signal changes: DM1Name=3, DM2Name=6 (3 more of DM1Name: 1, 0, 2)",
//   stamped with the time of the last change it names (a signal that changed
//   once ends in its line as it was logged instead, when such lines fit
//   beside the faults' and the brackets' lines and one of the noise): no
//   change is ever written as a count alone. A fold keeps a signal's first
//   kValuesKept values, then counts the ones after them and keeps its last
//   ("(40 more of DM1Name: 1, 0, 2, 1, 0, 2, 1, 32 left out, 2)"), so a
//   flood of one signal's changes costs no more memory than kValuesKept + 1
//   values; the signals are no more than their ids (16 bits), and no cap of
//   kinds folds a change with another signal's;
// - what must never be left out unnamed either: a fault (a line that says
//   error, warning, failed, damaged, malformed, cannot and the like: a kind
//   per whole line, so that the file or the value it names is kept; not a
//   line that says of itself that it is "normal on the desktop", the failure
//   of a service the desktop has not, which is noise, and not a word that
//   merely holds a fault's, as "Default" does) and a start-up's bracket
//   (scripts and people wait for them: some thirty come in its busiest
//   second);
// - the rest, the noise (a sink line's tag and first two items, a plain
//   line's text).
// When the second is over (by the next line or by the timer) its folds end
// in the lines its budget leaves, kEndLines at the least: the changes as
// above, and, when there are no more of the other folds than lines left,
// each in its kind's last line with the time it happened and the count of
// the lines of its kind left out before it. When there are more,
// the noise folds first: the faults and the brackets keep such lines, the
// noise's folds of the most lines the ones left, and the rest of the noise
// ends in one line "[Log] N lines of K kinds left out: <kind> (n); ..." that
// names the kinds with their counts, the most first (up to kNamedKinds of
// them, the others counted together). Where the faults and the brackets
// alone have more folds than lines, the noise is one line, the changes one,
// and the faults and brackets keep lines in this order, each in the order
// of the events: the brackets that close a step ("Stopping:...") or open one
// not closed in the second, the faults that report a damaged or unreadable
// file (a line that names a path or a file and says damaged, malformed,
// corrupt, unreadable, cannot be read or not a regular file), the openings
// of the steps closed in the second (their closings tell them), the other
// faults; the rest of them end in one line "[Log] N lines of K kinds
// folded, each by its last line and count: [Qt] Warning: ... (41); ..."
// that names every one of them with its last line. So no line is written later than a second after its
// event, whatever the rate, and the output stays in the order of the events.
// The kinds of a second of the noise and of the faults are capped
// (kMaxKinds, for each sort on its own): past the cap a line folds with the
// lines of its tag and message, then with those of its tag, and only past
// three caps (four for a fault) with every other line of its sort; a plain
// line always folds on its own. The seconds are those of the wall clock that
// the stamps show, however the steady clock runs beside it (a wall clock set
// back gives a stamp's second a second budget).
//
// flush() ends the second's held lines and folds at once, within what its
// budget leaves; the lines that come after it in the same second are counted
// in the same budget, and a line that finds it spent waits for the next
// second (this happens only on the way out, after a flush). After finish()
// (at exit) every line is written at once while its second has room, and
// waits for the next second otherwise: the destructors' lines at exit keep
// to the budget too.
//
// Batches: written lines collect in a batch that goes out in one write
// kFlushDelay after its first line (or at once past kBatchBytes, and at once
// when a second's held and folded lines end), so a pipe or a file gets every
// line within that delay at the cost of one write per batch.
//
// What is written is text: a byte of a line that is no printable text (a
// control byte such as ESC or a tab, a line end inside the line, a byte of
// no valid UTF-8 sequence, a control character of the UTF-8 range
// U+0080-U+009F) is written as "\x1b" (its value in two hex digits), so that
// nothing a damaged file or a peer hands a logger reaches a terminal or a
// file as a control byte. Valid UTF-8 text of any script passes as it is.
// Every line passes this one place, the lines that end folds included; the
// line's end is the output's own.

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <ctime>
#include <functional>
#include <list>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>
#include <unordered_map>
#include <vector>

namespace plix {

// When a line happened: the steady time orders lines and times the
// budget's seconds; the wall time gives the second that the line shows.
struct LogTime {
    std::chrono::steady_clock::time_point steady{};
    std::chrono::system_clock::time_point wall{};
};

class LogOutput {
public:
    using Clock = std::function<LogTime()>;
    // Takes one batch of whole lines.
    using Write = std::function<void(const char* data, std::size_t size)>;
    // Waits until the steady time given (a line that found its second's
    // budget spent waits for the next second).
    using Wait = std::function<void(std::chrono::steady_clock::time_point)>;

    static constexpr unsigned kLinesPerSecond = 100;
    // Of a second's budget, the lines that go out as they come; the rest is
    // its end's: its held lines, its brackets, the lines that end its folds.
    static constexpr unsigned kLinesAsTheyCome = 50;
    // Kinds of the noise named, with their counts, in the line that ends the
    // noise's folds beyond the others' own lines.
    static constexpr std::size_t kNamedKinds = 64;
    static constexpr std::chrono::milliseconds kFlushDelay{100};
    static constexpr std::size_t kBatchBytes = 64 * 1024;
    // Kinds of sink lines folded in one second, of each sort, at each level
    // (a fault's whole line, tag and two items, tag and message, tag); the
    // sink lines past them share one fold of their sort (a plain line always
    // folds by its own text). A value change folds by its signal, uncapped.
    static constexpr std::size_t kMaxKinds = 512;
    // Values of one signal a fold keeps in full, the first of the second;
    // past them it counts the values and keeps the last.
    static constexpr std::size_t kValuesKept = 8;
    // Lines of a second's budget kept for its end, whatever came before:
    // the changes' line, the noise's line and the line that names folds.
    static constexpr unsigned kEndLines = 3;

    // A null clock reads the steady and the system clock; a null wait sleeps.
    explicit LogOutput(Write write, Clock clock = nullptr, Wait wait = nullptr);
    // Stops the timer and writes what is left, folds included.
    ~LogOutput();
    LogOutput(const LogOutput&) = delete;
    LogOutput& operator=(const LogOutput&) = delete;

    void setApplicationName(const std::string& name);
    // Another budget (kLinesPerSecond by default, kEndLines + 1 at the
    // least), half of it as the lines that go out as they come (kEndLines
    // short of it at the most): for the tests that read a whole start-up's
    // lines in order, which comes in less than a second.
    void setLinesPerSecond(unsigned lines);

    // A sink line "[tag] text": written as the stamp, " [PLIX][", the
    // application name, "]", the line and a newline.
    void stamped(const char* line);
    // A line of its own, written as it is with a newline.
    void plain(const std::string& text);
    // The same for a line that scripts and people wait for (a start-up's
    // bracket): past the budget it keeps a line of its own when its second
    // is over, however many kinds fold.
    void bracket(const std::string& text);

    // What is due at the clock's time: the folds of a second that is over
    // end, a batch that has waited kFlushDelay is written. Returns the steady
    // time it is due next (max when nothing waits).
    std::chrono::steady_clock::time_point service();
    // Ends every fold within the second's budget and writes the batch.
    void flush();
    // flush() as the process ends: the lines logged after it (by the
    // destructors of process-wide objects) are written at once while their
    // second has room.
    void finish();

    // A thread that runs service() whenever it is due. Start and stop are
    // safe from any thread and twice.
    void startTimer();
    void stopTimer();

    // The sort of a line, by which it folds: the first three are never left
    // out unnamed.
    enum class Sort : unsigned char { Noise, Change, Fault, Bracket };
    // A sink line's ("[tag] text") or a plain line's sort (a bracket is told
    // by the caller).
    static Sort SortOf(const char* line, std::size_t size, bool stamped);

private:
    struct Fold {
        std::string kind;  // as named in the lines; empty: the fold of the lines past every cap
        std::uint64_t lines = 0;
        LogTime last;
        std::string lastLine;
        bool stamped = false;
        Sort sort = Sort::Noise;
        bool own = false;    // ends in a line of its own among more folds than the end writes
        bool named = false;  // ends in the line that names each fold by its last line
        // A signal's changes: its name as written, its first values, its
        // last, and when its first line came (the order they are named in).
        std::string signal;
        std::vector<std::string> values;
        std::string lastValue;
        std::uint64_t first = 0;
    };
    struct Held {
        LogTime at;
        std::string line;
        bool stamped = false;
        bool kept = false;
    };

    void submit(const char* line, std::size_t size, bool stamped, bool kept);
    LogTime now() const;
    // Starts the second of `at` when none is going on, or when the stamps
    // have left it (the second's end by the steady clock kept to the stamps).
    void beginSecondLocked(const LogTime& at);
    // Ends the second when it is over at `at`: its held lines, or the lines
    // that end its folds, are written.
    void endSecondLocked(const LogTime& at);
    // Writes the second's held lines, or ends its folds, within the budget.
    void endHeldLocked();
    // Where a fault's or a bracket's fold stands when they alone have more
    // folds than the second's end has lines (the lowest first): 0 a bracket
    // that closes a step, or opens one not closed in the second; 1 a fault
    // that reports a damaged or unreadable file; 2 the opening of a step
    // closed in the second; 3 any other fault.
    int rankLocked(const Fold& fold) const;
    void endFoldLocked(const Fold& fold);
    void endFoldsTogetherLocked(std::vector<const Fold*>& folds);
    void endFoldsNamedLocked(const std::vector<const Fold*>& folds);
    void endChangesLocked(std::vector<const Fold*>& folds);
    // A signal's value change, its id, name and value taken from the line.
    void foldChangeLocked(const LogTime& at, const char* line, std::size_t size, std::string_view id,
                          std::string_view name, std::string_view value);
    void holdLocked(const LogTime& at, const char* line, std::size_t size, bool stamped, bool kept);
    void appendLocked(const LogTime& at, const char* line, std::size_t size, bool stamped, const char* note = nullptr,
                      std::size_t noteSize = 0);
    void foldLocked(const LogTime& at, const char* line, std::size_t size, bool stamped, bool kept);
    // Writes the batch; takes and gives back `lock` (of mMutex).
    void writeBatch(std::unique_lock<std::mutex>& lock);
    std::chrono::steady_clock::time_point dueLocked() const;
    const std::string& stampLocked(std::time_t wall);
    void wakeTimer();

    const Write mWrite;
    const Clock mClock;
    const Wait mWait;

    std::mutex mMutex;  // guards everything below but the timer's part
    std::string mApplicationName = "TalvoMain";
    unsigned mLinesPerSecond = kLinesPerSecond;
    unsigned mLinesAsTheyCome = kLinesAsTheyCome;
    std::time_t mSecond = 0;                              // the budget's second (wall)
    std::chrono::steady_clock::time_point mSecondEnd{};  // when it is over by the steady clock (the timer's)
    unsigned mUsed = 0;                                  // lines written in it
    bool mStarted = false;                               // a second has begun
    std::vector<Held> mHeld;                             // its held lines, oldest first
    std::uint64_t mPast = 0;                             // its lines held or folded, not written yet
    std::list<Fold> mFolds;                              // oldest last line first
    // The fold that takes a kind's lines this second (keyed by the sort and
    // the kind), and the kinds of each sort.
    std::unordered_map<std::string, std::list<Fold>::iterator> mFoldOf;
    std::size_t mKinds[4] = {};
    std::uint64_t mFoldsMade = 0;  // folds begun, for the order of their first lines
    std::string mKind;  // the kind of the line in hand (kept to spare allocations)
    std::string mBatch;
    std::chrono::steady_clock::time_point mBatchSince{};
    std::time_t mStampWall = -1;
    std::string mStamp;
    bool mFinished = false;  // finish() ran: every line is written at once while its second has room

    std::mutex mWriteMutex;  // one batch written at a time, in the order taken
    std::string mWriting;    // the batch being written (guarded by mWriteMutex)

    std::mutex mTimerLife;  // one start or stop at a time
    std::mutex mTimerMutex;
    std::condition_variable mTimerWake;
    std::thread mTimer;
    bool mTimerStop = false;
    bool mTimerWoken = false;
};

// The process-wide output on standard output, its timer running.
LogOutput& ProcessLogOutput();

}  // namespace plix
