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
// whatever comes, the lines that end folds included. A second's first
// kLinesAsTheyCome lines go out as they come; the rest of its budget is held
// for its end, where the lines past those are written as they are when they
// fit. Past that the further lines of the second are not held but folded
// into a count by kind (a sink line's tag and first two items, "[VDataPool]
// Signal, 950"; a plain line's text). When the second is over (by the next
// line or by the timer) its folds end in the lines its budget leaves: when
// there are no more folds, each is its kind's last line with the time it
// happened and the count of the lines of its kind left out before it; when
// there are more, the brackets' folds (scripts and people wait for a
// start-up's brackets: some thirty come in its busiest second) and then the
// folds of the most lines keep such lines, and the rest end in one line
// "[Log] N lines of K kinds left out: <kind> (n); ..." that names the kinds
// with their counts, the most first (up to kNamedKinds of them, the others
// counted together). A bracket goes out as it comes beyond the first lines
// too, while nothing waits before it. So no line is written later than a
// second after its event, whatever the rate, and the output stays in the
// order of the events. The kinds of a second are capped (kMaxKinds): past the
// cap a line folds with the lines of its tag and message, then with those of
// its tag, and only past three caps with every other line; a plain line
// always folds on its own. The seconds are those of the wall clock that the
// stamps show, however the steady clock runs beside it (a wall clock set back
// gives a stamp's second a second budget).
// flush() (the exit's) ends the second at once, its held lines and folds
// ending as above.
//
// Batches: written lines collect in a batch that goes out in one write
// kFlushDelay after its first line (or at once past kBatchBytes, and at once
// when a second's held and folded lines end), so a pipe or a file gets every
// line within that delay at the cost of one write per batch.

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <ctime>
#include <functional>
#include <list>
#include <mutex>
#include <string>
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

    static constexpr unsigned kLinesPerSecond = 100;
    // Of a second's budget, the lines that go out as they come; the rest is
    // its end's: its held lines, its brackets, the lines that end its folds.
    static constexpr unsigned kLinesAsTheyCome = 50;
    // Kinds named, with their counts, in the line that ends the folds
    // beyond the others' own lines.
    static constexpr std::size_t kNamedKinds = 64;
    static constexpr std::chrono::milliseconds kFlushDelay{100};
    static constexpr std::size_t kBatchBytes = 64 * 1024;
    // Kinds of sink lines folded in one second at each of the three levels
    // (tag and two items, tag and message, tag); the sink lines past the
    // three share one fold (a plain line always folds by its own text).
    static constexpr std::size_t kMaxKinds = 512;

    // A null clock reads the steady and the system clock.
    explicit LogOutput(Write write, Clock clock = nullptr);
    // Stops the timer and writes what is left, folds included.
    ~LogOutput();
    LogOutput(const LogOutput&) = delete;
    LogOutput& operator=(const LogOutput&) = delete;

    void setApplicationName(const std::string& name);
    // Another budget (kLinesPerSecond by default), half of it as the lines
    // that go out as they come: for the tests that read a whole start-up's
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
    // Ends every fold, whatever the budget, and writes the batch.
    void flush();
    // flush() as the process ends: the lines logged after it (by the
    // destructors of process-wide objects) are written at once.
    void finish();

    // A thread that runs service() whenever it is due. Start and stop are
    // safe from any thread and twice.
    void startTimer();
    void stopTimer();

private:
    struct Fold {
        std::string kind;  // empty: the fold of the lines past every cap
        std::uint64_t lines = 0;
        LogTime last;
        std::string lastLine;
        bool stamped = false;
        bool kept = false;  // a bracket's
        bool own = false;   // ends in a line of its own among more folds than the end writes
    };
    struct Held {
        LogTime at;
        std::string line;
        bool stamped = false;
        bool kept = false;
    };

    void submit(const char* line, std::size_t size, bool stamped, bool kept);
    LogTime now() const;
    // Ends the second when it is over at `at`: its held lines, or the lines
    // that end its folds, are written.
    void endSecondLocked(const LogTime& at);
    // Writes the second's held lines, or ends its folds, within the budget.
    void endHeldLocked();
    void endFoldLocked(const Fold& fold);
    void endFoldsTogetherLocked(std::vector<const Fold*>& folds);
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

    std::mutex mMutex;  // guards everything below but the timer's part
    std::string mApplicationName = "TalvoMain";
    unsigned mLinesPerSecond = kLinesPerSecond;
    unsigned mLinesAsTheyCome = kLinesAsTheyCome;
    std::time_t mSecond = 0;                              // the budget's second (wall)
    std::chrono::steady_clock::time_point mSecondEnd{};  // when it is over by the steady clock (the timer's)
    unsigned mUsed = 0;                                  // lines written in it as they came
    bool mStarted = false;                               // a second has begun
    std::vector<Held> mHeld;                             // its held lines, oldest first
    std::uint64_t mPast = 0;                             // its lines past those it wrote as they came
    std::list<Fold> mFolds;                              // oldest last line first
    // The fold that takes a kind's lines this second.
    std::unordered_map<std::string, std::list<Fold>::iterator> mFoldOf;
    std::string mKind;  // the kind of the line in hand (kept to spare allocations)
    std::string mBatch;
    std::chrono::steady_clock::time_point mBatchSince{};
    std::time_t mStampWall = -1;
    std::string mStamp;
    bool mFinished = false;  // finish() ran: every line is written at once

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
