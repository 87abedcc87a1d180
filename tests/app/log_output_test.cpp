// The log's output: every line goes out with the time it happened, in the
// order of the events, within a tenth of a second below the budget; no second
// of the stamps carries more lines than the budget, the lines that end folds
// and the lines after the last flush and at exit included: over it lines fold
// by kind, the noise first; a value change is never counted without its
// value (a second's folded changes end in one line that names each signal
// with its values), a fault or a bracket never without its name (each ends
// in a line of its own, or, where they alone are more than the budget's end,
// in one line that names every one by its last line); no line comes out
// later than a second after its event at any rate; and every byte that is no
// printable text is written escaped.

#include <fcntl.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <deque>
#include <map>
#include <regex>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "app/log.h"
#include "app/log_output.h"
#include "support/child_process.h"
#include "support/logged_changes.h"
#include "support/printable_text.h"
#include "support/temp_dir.h"

using namespace std::chrono_literals;
using plix::LogOutput;

namespace {

using Steady = std::chrono::steady_clock;

// The wall clock of the fake: 2026-12-15 10:00:00 UTC at the start, moving
// with the steady time.
constexpr std::time_t kWallStart = 1797328800;

long long Ms(Steady::duration d) { return std::chrono::duration_cast<std::chrono::milliseconds>(d).count(); }

std::chrono::system_clock::time_point Wall(Steady::duration since) {
    return std::chrono::system_clock::from_time_t(kWallStart) +
           std::chrono::duration_cast<std::chrono::system_clock::duration>(since);
}

// A pipe the output writes into, read without waiting.
class Pipe {
public:
    Pipe() {
        if (::pipe2(mEnds, O_NONBLOCK | O_CLOEXEC) != 0) mEnds[0] = mEnds[1] = -1;
    }
    ~Pipe() {
        for (int fd : mEnds)
            if (fd >= 0) ::close(fd);
    }
    bool ok() const { return mEnds[0] >= 0; }
    int writeEnd() const { return mEnds[1]; }
    // Whole lines that have arrived since the last call.
    std::vector<std::string> read() {
        char buffer[65536];
        for (ssize_t n; (n = ::read(mEnds[0], buffer, sizeof buffer)) > 0;) mPartial.append(buffer, static_cast<std::size_t>(n));
        std::vector<std::string> lines;
        for (std::size_t nl; (nl = mPartial.find('\n')) != std::string::npos;) {
            lines.push_back(mPartial.substr(0, nl));
            mPartial.erase(0, nl + 1);
        }
        return lines;
    }

private:
    int mEnds[2];
    std::string mPartial;
};

// One line the program logs: a signal's change, numbered so that the written
// line can be traced back to its event.
struct Event {
    Steady::duration at;
    int signal;
};

struct Arrived {
    Steady::duration at;  // when it came out of the pipe
    std::string text;
    bool atExit;
};

// Runs the events through an output that writes into a pipe, with a timer
// that runs whenever the output is due, as the program's timer thread does.
class Session {
public:
    Session() : mOutput([this](const char* data, std::size_t size) { write(data, size); }, [this] { return time(); }) {
        plix::SetLogSink([this](const char* line) { mOutput.stamped(line); });
    }
    ~Session() { plix::SetLogSink(nullptr); }

    void log(const Event& event) {
        timerUntil(event.at);
        const int serial = static_cast<int>(mEvents.size());
        mEvents.push_back(event);
        plix::Logger("VDataPool").log("Signal", event.signal, "Signal_name", "Sig" + std::to_string(event.signal),
                                      "Value", serial);
        collect();
    }
    // The timer's work until `until`, nothing else happening.
    void timerUntil(Steady::duration until) {
        for (int idle = 0;;) {
            const auto due = mOutput.service() - Steady::time_point{};
            collect();
            if (due > until) break;
            // Due again at once with nothing done: the timer would spin.
            if (due > mNow) {
                idle = 0;
            } else if (++idle > 100) {
                ADD_FAILURE() << "the output is due again at once, " << Ms(mNow) << " ms";
                break;
            }
            mNow = std::max(mNow, due);
        }
        mNow = std::max(mNow, until);
    }
    // The program ends: what is held is written.
    void exit() {
        mExiting = true;
        mOutput.flush();
        collect();
    }

    Steady::duration now() const { return mNow; }
    const std::vector<Event>& events() const { return mEvents; }
    const std::vector<Arrived>& arrived() const { return mArrived; }
    bool pipeOk() const { return mPipe.ok(); }

private:
    plix::LogTime time() const { return plix::LogTime{Steady::time_point{} + mNow, Wall(mNow)}; }
    void write(const char* data, std::size_t size) {
        while (size > 0) {
            const ssize_t n = ::write(mPipe.writeEnd(), data, size);
            if (n <= 0) {
                collect();  // the pipe is full: read it empty
                continue;
            }
            data += n;
            size -= static_cast<std::size_t>(n);
        }
    }
    void collect() {
        for (std::string& line : mPipe.read()) mArrived.push_back({mNow, std::move(line), mExiting});
    }

    Pipe mPipe;
    Steady::duration mNow{};
    std::vector<Event> mEvents;
    bool mExiting = false;
    std::vector<Arrived> mArrived;
    LogOutput mOutput;
};

// A written line: a change's own, "2026-12-15 10:00:03
// [PLIX][TalvoMain][VDataPool] Signal, 950, Signal_name, Sig950, Value, 7",
// or the line that ends a second's folded changes, "2026-12-15 10:00:03
// [PLIX][TalvoMain][Log] Signal changes: Sig950=7, Sig951=9 (2 more of
// Sig950: 12, 31)", which names each signal with its values.
struct Written {
    std::string stamp;
    // A line of its own.
    int signal = 0;
    int serial = 0;
    // The line of folded changes: each signal's values, the serials.
    std::vector<std::pair<int, talvo::test::LoggedValues>> changes;
};

bool Parse(const std::string& text, Written& out) {
    static const std::regex line(
        R"((\d{4}-\d\d-\d\d \d\d:\d\d:\d\d) \[PLIX\]\[TalvoMain\]\[VDataPool\] Signal, (\d+), Signal_name, Sig\d+, Value, (\d+))");
    static const std::regex head(R"((\d{4}-\d\d-\d\d \d\d:\d\d:\d\d) \[PLIX\]\[TalvoMain\]\[Log\] Signal changes: .*)");
    std::smatch m;
    if (std::regex_match(text, m, line)) {
        out.stamp = m[1];
        out.signal = std::stoi(m[2]);
        out.serial = std::stoi(m[3]);
        return true;
    }
    // The line of changes is long (some thousands of characters): its head
    // is matched on its own.
    const std::string headText = text.substr(0, text.find(": ") + 2) + "x";
    if (!std::regex_match(headText, m, head)) return false;
    out.stamp = m[1];
    bool wellFormed = false;
    for (auto& [name, values] : talvo::test::SignalChangesOf(text, &wellFormed)) {
        if (name.compare(0, 3, "Sig") != 0) return false;
        out.changes.push_back({std::stoi(name.substr(3)), std::move(values)});
    }
    return wellFormed && !out.changes.empty();
}

// A written line's own text: a stamped line's "[tag] text" without its
// stamp and the application's name, a plain line as it is.
std::string OwnText(const std::string& line) {
    static const std::string app = " [PLIX][TalvoMain]";
    return line.size() >= 19 + app.size() && line.compare(19, app.size(), app) == 0 ? line.substr(19 + app.size())
                                                                                   : line;
}

std::string Stamp(Steady::duration at) {
    const std::time_t wall = kWallStart + std::chrono::duration_cast<std::chrono::seconds>(at).count();
    std::tm local{};
    localtime_r(&wall, &local);
    char text[26];
    std::strftime(text, sizeof text, "%F %T", &local);
    return text;
}

struct Case {
    const char* name;
    std::vector<Event> events;
    // After the last event: the timer runs this long, then the program exits.
    Steady::duration quietAfter;
    // Longest wait from an event to its line (or to the line that ends its
    // fold) in the pipe: a tenth of a second under the budget, a second over it.
    Steady::duration longestWait;
    bool folds;  // whether changes fold (end in a line of changes)
    bool countsValues = false;  // whether some signal changes more often in a second than its fold keeps
};

std::vector<Event> Paced(int count, Steady::duration first, Steady::duration step, int kinds) {
    std::vector<Event> events;
    for (int i = 0; i < count; ++i) events.push_back({first + step * i, 950 + i % kinds});
    return events;
}

std::vector<Event> Joined(std::vector<Event> a, const std::vector<Event>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// Runs one case and checks what reached the pipe; a failed assertion ends
// only its own case.
void Check(const Case& c) {
    Session run;
    ASSERT_TRUE(run.pipeOk());
    for (const Event& event : c.events) run.log(event);
    run.timerUntil(run.now() + c.quietAfter);
    run.exit();

    const auto& events = run.events();
    // Every line shows the second of the events it stands for, and the
    // seconds come in order: the events of a second are accounted for by the
    // lines of its stamp.
    std::map<std::string, std::vector<int>> eventsOfStamp;
    for (std::size_t serial = 0; serial < events.size(); ++serial)
        eventsOfStamp[Stamp(events[serial].at)].push_back(static_cast<int>(serial));
    long accounted = 0, counted = 0;
    bool folded = false;
    int lastSerial = -1;
    std::map<std::string, long> linesOfStamp;
    // The second in hand: its events of each signal not accounted for yet,
    // in their order.
    std::string stamp;
    std::map<int, std::deque<int>> open;
    // An event accounted for by a line that came at `at`, in time.
    const auto account = [&](int serial, Steady::duration at, const std::string& text) {
        const Event& event = events[static_cast<std::size_t>(serial)];
        EXPECT_LE(Ms(at - event.at), Ms(c.longestWait)) << "ms, event " << serial << ": " << text;
        ++accounted;
    };
    // No change is left out without its signal's name: every event of the
    // second is accounted for by the lines of its stamp.
    const auto endSecond = [&] {
        for (const auto& [signal, pending] : open)
            EXPECT_TRUE(pending.empty()) << pending.size() << " changes of signal " << signal << " of " << stamp
                                         << " named nowhere";
        open.clear();
    };
    for (const Arrived& arrived : run.arrived()) {
        Written w;
        ASSERT_TRUE(Parse(arrived.text, w)) << arrived.text;
        ++linesOfStamp[w.stamp];
        if (w.stamp != stamp) {
            ASSERT_LT(stamp, w.stamp) << arrived.text;
            endSecond();
            stamp = w.stamp;
            for (const int serial : eventsOfStamp[stamp]) open[events[static_cast<std::size_t>(serial)].signal].push_back(serial);
        }
        if (!w.changes.empty()) {
            // Each signal's values stand for its lines not accounted for yet,
            // in their order: the first ones and the last as they were
            // logged, those between them counted.
            int latest = -1;
            for (const auto& [signal, logged] : w.changes) {
                SCOPED_TRACE("signal " + std::to_string(signal));
                auto& pending = open[signal];
                const std::size_t stands = logged.values.size() + static_cast<std::size_t>(logged.leftOut);
                ASSERT_GE(pending.size(), stands) << arrived.text;
                EXPECT_LE(logged.values.size(), LogOutput::kValuesKept + 1) << arrived.text;
                if (logged.leftOut > 0) {
                    EXPECT_EQ(logged.leftOutAt, LogOutput::kValuesKept) << arrived.text;
                }
                std::size_t shown = 0;
                for (std::size_t k = 0; k < stands; ++k) {
                    const int serial = pending.front();
                    pending.pop_front();
                    account(serial, arrived.at, arrived.text);
                    latest = std::max(latest, serial);
                    if (logged.leftOut > 0 && k >= logged.leftOutAt && k < logged.leftOutAt + logged.leftOut) continue;
                    EXPECT_EQ(logged.values[shown++], std::to_string(serial)) << arrived.text;
                }
                counted += logged.leftOut;
            }
            EXPECT_GT(latest, lastSerial) << arrived.text;
            lastSerial = latest;
            folded = true;
            continue;
        }
        ASSERT_LT(static_cast<std::size_t>(w.serial), events.size());
        const Event& event = events[static_cast<std::size_t>(w.serial)];
        // Its own time, in the order of the events.
        EXPECT_EQ(w.stamp, Stamp(event.at)) << arrived.text;
        EXPECT_GT(w.serial, lastSerial) << arrived.text;
        lastSerial = w.serial;
        EXPECT_EQ(w.signal, event.signal) << arrived.text;
        // It stands for its own line alone, the first of its signal's not
        // accounted for.
        auto& pending = open[w.signal];
        ASSERT_FALSE(pending.empty()) << arrived.text;
        EXPECT_EQ(pending.front(), w.serial) << arrived.text;
        account(pending.front(), arrived.at, arrived.text);
        pending.pop_front();
    }
    endSecond();
    // Each line written or counted, none twice.
    EXPECT_EQ(accounted, static_cast<long>(events.size()));
    EXPECT_EQ(folded, c.folds);
    // Only a flood of one signal's changes (more than its fold keeps) has
    // values counted, never a busy second's few.
    EXPECT_EQ(counted > 0, c.countsValues);
    // The budget: no second of the stamps has more lines, whatever folded.
    for (const auto& [stamp, lines] : linesOfStamp)
        EXPECT_LE(lines, static_cast<long>(LogOutput::kLinesPerSecond)) << stamp;
}

}  // namespace

TEST(LogOutput, EveryLineInTimeInOrderAndNoSecondOverTheBudget) {
    constexpr int kAsTheyCome = LogOutput::kLinesAsTheyCome;
    const Case cases[] = {
        // One value sent, nothing after it.
        {"single change", {{200ms, 950}}, 10s, 100ms, false},
        // One value changed once a second.
        {"one a second", Paced(5, 200ms, 1s, 1), 10s, 100ms, false},
        // Changes of five signals a few ms apart, as many as go out as they
        // come: all of them at once.
        {"burst under the budget", Paced(kAsTheyCome, 0ms, 3ms, 5), 10s, 100ms, false},
        // The whole of a second's budget: its last lines are held and written
        // as they are when the second is over.
        {"the budget's last lines", Paced(LogOutput::kLinesPerSecond, 0ms, 3ms, 5), 10s, 1s, false},
        // 1,000 lines a second of 200 signals for 10 s: past each second's
        // budget every signal's lines fold, and the folds end with the
        // second, in the line that names each signal with its values.
        {"flood over the budget", Paced(10000, 0ms, 1ms, 200), 10s, 1s, true},
        // The same from the middle of a second, of fewer signals, each
        // changing more often than its fold keeps values: the first ones
        // and the last are named, the ones between counted.
        {"flood from the middle of a second", Paced(5000, 500ms, 1ms, 40), 10s, 1s, true, true},
        // A burst past the budget and then nothing: the folded lines go out by
        // the timer when the second is over.
        {"folded lines, nothing after them", Paced(150, 0ms, 1ms, 150), 10s, 1s, true},
        // The same burst, with the program ending at once.
        {"exit with lines folded", Paced(150, 0ms, 1ms, 150), 0s, 150ms, true},
        // A screen change's burst of 400 lines of 400 kinds in 40 ms, and a
        // line a little later (the screen shown): every line in a second.
        {"a screen change's burst", Joined(Paced(400, 10s, 100us, 400), Paced(1, 10s + 900ms, 1ms, 1)), 10s, 1s,
         true},
        // Bursts past the budget second after second, each of more kinds than
        // the second before: nothing waits for an earlier second's folds.
        {"bursts growing for seconds",
         Joined(Joined(Paced(300, 0ms, 1ms, 150), Paced(600, 1s, 1ms, 300)), Paced(1200, 2s, 500us, 500)), 10s, 1s,
         true},
        // Lines into a pipe at a person's pace (a key now and then) and a
        // burst folded by kind, all while the pipe is read.
        {"a pipe",
         Joined(Joined(Paced(3, 300ms, 4700ms, 1), Paced(300, 12s, 1ms, 3)), Paced(2, 14s, 10ms, 1)),
         10s, 1s, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Check(c);
    }
}

// A start-up's brackets (some thirty in its busiest second) among a flood of
// more kinds than fold on their own, and of a chart's traces (plain lines
// too, of more kinds than the second's end has lines), come out all the same
// (scripts/run waits for one), each in a line of its own, in the second they
// were logged and in their order: the sink's lines of further kinds fold by
// their tag and message, then by their tag; and all of it keeps to the
// second's budget.
TEST(LogOutput, BracketsOutliveAFloodOfKinds) {
    std::string written;
    Steady::duration now{};
    constexpr int kBrackets = 34;
    {
        LogOutput output([&written](const char* data, std::size_t size) { written.append(data, size); },
                         [&now] { return plix::LogTime{Steady::time_point{} + now, Wall(now)}; });
        const int traceKinds = LogOutput::kLinesPerSecond - LogOutput::kLinesAsTheyCome + 10;
        for (int bracket = 0; bracket < kBrackets; ++bracket) {
            for (int i = 0; i < static_cast<int>(3 * LogOutput::kMaxKinds / 10); ++i) {
                const int n = bracket * 1000 + i;
                output.stamped(("[setWidgetAlpha] widget_" + std::to_string(n) + ", Visible").c_str());
                output.plain("Inside APA system model" + std::to_string(14200 + n % traceKinds));
            }
            output.bracket((bracket % 2 == 0 ? "Starting:InitTALVOs:Step" : "Stopping:InitTALVOs:Step") +
                           std::to_string(bracket / 2));
        }
        now = 999ms;
        output.service();
        EXPECT_EQ(written.find("\nStopping:InitTALVOs"), std::string::npos) << "folded in its second";
        now = 1s;
        output.service();
        output.flush();
    }
    std::size_t from = 0;
    for (int bracket = 0; bracket < kBrackets; ++bracket) {
        const std::string line = (bracket % 2 == 0 ? "\nStarting:InitTALVOs:Step" : "\nStopping:InitTALVOs:Step") +
                                 std::to_string(bracket / 2) + "\n";
        const std::size_t at = written.find(line, from);
        EXPECT_NE(at, std::string::npos) << line << "in its order";
        if (at != std::string::npos) from = at;
    }
    EXPECT_NE(written.find("lines of [setWidgetAlpha] left out before it"), std::string::npos) << "by tag";
    EXPECT_EQ(written.find("other kinds"), std::string::npos);
    // All of it in the one second's budget, the plain lines included.
    EXPECT_LE(std::count(written.begin(), written.end(), '\n'), static_cast<long>(LogOutput::kLinesPerSecond));
}

// The wall clock is read a moment after the steady one, and a thread
// preempted between the two reads sees a wall time milliseconds ahead: the
// second a line starts then looks nearer its end by the steady clock than it
// is. The lines still to come in that second (of as many kinds as fill the
// end of a budget) are the same second's by their stamps, and share its
// budget.
TEST(LogOutput, ASecondsBudgetIsItsStampsHoweverTheClocksWereRead) {
    std::string written;
    Steady::duration now{};
    Steady::duration wallAhead{};
    {
        LogOutput output([&written](const char* data, std::size_t size) { written.append(data, size); },
                         [&] { return plix::LogTime{Steady::time_point{} + now, Wall(now + wallAhead)}; });
        const auto burst = [&](Steady::duration at, int first) {
            now = at;
            output.service();
            for (int i = 0; i < static_cast<int>(LogOutput::kLinesPerSecond); ++i)
                output.stamped(("[VDataPool] Signal, " + std::to_string(first + i) + ", Value, 1").c_str());
        };
        wallAhead = 8ms;  // the read that starts the second
        now = 500ms;
        output.stamped("[VDataPool] Signal, 949, Value, 1");
        wallAhead = 0ms;
        burst(600ms, 1000);
        burst(995ms, 2000);  // past the steady end the first read gave
        now = 1100ms;
        output.service();
        output.flush();
    }
    std::map<std::string, long> linesOfStamp;
    std::istringstream lines(written);
    for (std::string line; std::getline(lines, line);) ++linesOfStamp[line.substr(0, 19)];
    ASSERT_EQ(linesOfStamp.size(), 1u) << written;
    EXPECT_LE(linesOfStamp.begin()->second, static_cast<long>(LogOutput::kLinesPerSecond)) << written;
}

// A flood of more kinds than fold on their own, with a malformed packet
// reported now and then among them: the reports are faults, each written
// whole in a line of its own, with the drops in all as it was logged; no
// report falls into another kind's fold or into a count.
TEST(LogOutput, EveryFaultKeepsALineOfItsOwnInAFloodOfKinds) {
    std::string written;
    Steady::duration now{};
    LogOutput output([&written](const char* data, std::size_t size) { written.append(data, size); },
                     [&now] { return plix::LogTime{Steady::time_point{} + now, Wall(now)}; });
    std::vector<std::string> reported;
    for (int second = 0; second < 3; ++second) {
        for (int step = 0; step < 10; ++step) {
            now = std::chrono::seconds(second) + step * 100ms;
            output.service();
            // New kinds of several tags every tenth of a second: in the first
            // second the reports come before the noise's cap, later past it.
            const int kinds = second == 0 ? 500 : 2000;
            for (int i = 0; i < kinds; ++i) {
                const int n = (second * 10 + step) * 2000 + i;
                output.stamped(("[Tag" + std::to_string(n % 7) + "] message_" + std::to_string(n) + ", " +
                                std::to_string(n))
                                   .c_str());
            }
            reported.push_back("[Vdata] Dropped malformed packet, kind, 193, length, 9, in all, " +
                               std::to_string(reported.size() * 1000 + 1000));
            output.stamped(reported.back().c_str());
        }
    }
    now = 3s;
    output.service();

    std::vector<std::string> vdata;
    std::map<std::string, long> linesOfStamp;
    std::istringstream lines(written);
    for (std::string line; std::getline(lines, line);) {
        ++linesOfStamp[line.substr(0, 19)];
        const std::size_t tag = line.find("[Vdata]");
        if (tag != std::string::npos) vdata.push_back(line.substr(tag));
    }
    EXPECT_EQ(vdata, reported);
    for (const auto& [stamp, count] : linesOfStamp)
        EXPECT_LE(count, static_cast<long>(LogOutput::kLinesPerSecond)) << stamp;
}

// A thread's own storage that logs as the thread ends, as an object left to
// the end of a program logs from its destructor: the line is sorted and
// written like any other, though what the thread kept of its own has gone
// before it (an instrumented build sees a use of freed memory otherwise).
TEST(LogOutput, ALineLoggedAsItsThreadEndsIsSortedAndWritten) {
    std::string written;
    const Steady::duration now{};
    LogOutput output([&written](const char* data, std::size_t size) { written.append(data, size); },
                     [&now] { return plix::LogTime{Steady::time_point{} + now, Wall(now)}; });
    struct LogsAtItsEnd {
        LogOutput* output = nullptr;
        ~LogsAtItsEnd() {
            if (output != nullptr) output->stamped("[Worker] could not hand over the last of its readings at its end");
        }
    };
    std::thread([&output] {
        thread_local LogsAtItsEnd atItsEnd;
        atItsEnd.output = &output;
        // Past the lines that go as they come, each line is sorted (faults
        // go on as they come, so the last line is sorted too).
        for (unsigned i = 0; i < LogOutput::kLinesPerSecond / 2 + 10; ++i)
            output.stamped(
                ("[Worker] reading number " + std::to_string(i) + " of a long series could not be taken").c_str());
    }).join();
    output.flush();
    EXPECT_NE(written.find("[Worker] could not hand over the last of its readings at its end"), std::string::npos);
}

// The start-up's busiest second: some hundreds of lines of as many kinds
// (widgets placed, screens built, a chart's traces), its brackets, the faults
// of damaged stores (several with the same message, told apart only by the
// file they name) and a frame's four value changes just after the link's
// ready line. The noise folds; every fault and every change is written as it
// was logged, in a line of its own, in its order, and the brackets too, all
// within the second's budget.
TEST(LogOutput, FaultsAndChangesOfTheBusiestSecondKeepTheirLines) {
    std::string written;
    Steady::duration now{};
    std::vector<std::string> kept;  // in their order
    {
        LogOutput output([&written](const char* data, std::size_t size) { written.append(data, size); },
                         [&now] { return plix::LogTime{Steady::time_point{} + now, Wall(now)}; });
        const char* const files[] = {"hudControls", "HeadLights_Reminder", "OPD_Reminder", "QuickControls"};
        now = 100ms;
        for (int step = 0; step < 40; ++step) {
            for (int i = 0; i < 12; ++i) {
                const int n = step * 100 + i;
                output.stamped(("[setWidgetAlpha] widget_" + std::to_string(n) + ", Visible").c_str());
                output.plain("Inside APA system model" + std::to_string(n));
            }
            if (step % 5 == 0) {
                kept.push_back("Starting:RTOS:Step" + std::to_string(step));
                output.bracket(kept.back());
            }
            if (step >= 20 && step < 24) {
                kept.push_back(std::string("[PerstantData] Failed tokenize at: , 0, ") + files[step - 20]);
                output.stamped(kept.back().c_str());
            }
            if (step == 25) {
                kept.push_back("[AuxPersistantDataHandler::restore] PPSAuxSwitches: bad record, stored switches "
                               "ignored, line, 1");
                output.stamped(kept.back().c_str());
                kept.push_back("Stopping:RTOS:initVdata");
                output.bracket(kept.back());
                for (int signal = 0; signal < 4; ++signal) {
                    kept.push_back("[VDataPool] Signal, " + std::to_string(5155 + signal) +
                                   ", Signal_name, Sig, Value, 1");
                    output.stamped(kept.back().c_str());
                }
            }
            now += 20ms;
        }
        now = 1s;
        output.service();
    }
    std::vector<std::string> found;
    std::istringstream lines(written);
    long count = 0;
    for (std::string line; std::getline(lines, line); ++count) {
        const std::string own = OwnText(line);
        if (std::find(kept.begin(), kept.end(), own) != kept.end()) found.push_back(own);
    }
    EXPECT_EQ(found, kept) << written;
    EXPECT_LE(count, static_cast<long>(LogOutput::kLinesPerSecond));
}

// What a line is sorted as: a line that says of itself that it is normal on
// the desktop (a service the desktop has not) reports no fault, nor does a
// word that merely contains a fault's ("Default"); any other line that says
// failed, damaged, warning and the like does.
TEST(LogOutput, LinesSortAsFaultsByWhatTheyReport) {
    struct Case {
        const char* line;
        bool stamped;
        LogOutput::Sort sort;
    };
    using S = LogOutput::Sort;
    const Case cases[] = {
        {"[ImeClientConnection] name_open  failed: , vz/libime, normal on the desktop, which has no input-method "
         "service (the simulator hands its feature lists on); tried 21 times, then given up",
         true, S::Noise},
        {"[BrightnessMsgHandler] Open, fail, 103, BrightnessChannel, normal on the desktop, which has no "
         "unit-communication service (the simulator's IPC Messages tab gives the brightness)",
         true, S::Noise},
        {"[ThreadLoop] Default priority is set already", true, S::Noise},
        {"[GetViewLayoutSpecificScreen] config_ , DEFAULT", true, S::Noise},
        {"[BrightnessMsgHandler] Open, fail, 103, BrightnessChannel", true, S::Fault},
        {"[EventActionHandler] susd_report_localinfo_entry failed", true, S::Fault},
        {"[Settings] Default value out of range, 7", true, S::Fault},
        {"[Bus] fault on the default channel", true, S::Fault},
        {"[PersistantData] To_Restore_File_Damaged: /run/hudControls: text after the last \",\" dropped", true,
         S::Fault},
        {"[Qt] Warning: This plugin does not support raise()", true, S::Fault},
        {"[VDataPool] Signal, 950, Signal_name, DM1Name, Value, 3", true, S::Change},
        {"vcu_inc_open failed, normal on the desktop", false, S::Noise},
        {"Theme colour line dropped", false, S::Fault},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        EXPECT_EQ(static_cast<int>(LogOutput::SortOf(c.line, std::strlen(c.line), c.stamped)),
                  static_cast<int>(c.sort));
    }
}

// The start-up's busiest second as a loaded machine logs it, all of it in
// one wall second: the first 50 lines and the faults right after them go out
// as they come (a damaged theme file's lines among them), then hundreds of
// lines are held past the budget and fold: the faults of damaged stores,
// the start-up's brackets (some thirty), failures that say they are normal
// on the desktop, Qt's warnings and the noise. Each damaged store is named in
// a line of its own, before the openings of steps whose closings are
// written; every closing bracket keeps a line of its own (scripts wait for
// them), in its order; every bracket and every fault is named, and the
// second keeps to its budget. The same with many damaged files in that
// second: the closings still keep their lines.
TEST(LogOutput, ADamagedStoresFaultsKeepTheirLinesInTheStartsBusiestSecond) {
    struct Case {
        const char* name;
        int moreDamaged;  // further damaged stores, reported after the head-up display's
        // The stores each named in a line of its own.
        std::vector<std::string> ownLines;
    };
    const Case cases[] = {
        {"the failed run's second", 0, {"hudControls", "OPD_Reminder", "PPSAuxSwitches"}},
        {"eight more stores damaged", 8, {"hudControls", "OPD_Reminder", "PPSAuxSwitches", "Store7"}},
        {"forty more stores damaged", 40, {"hudControls", "OPD_Reminder", "PPSAuxSwitches"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::string written;
        Steady::duration now = 100ms;
        std::vector<std::string> brackets;  // in their order
        std::vector<std::string> faults;
        {
            LogOutput output([&written](const char* data, std::size_t size) { written.append(data, size); },
                             [&now] { return plix::LogTime{Steady::time_point{} + now, Wall(now)}; });
            int serial = 0;
            const auto noise = [&](int count) {
                for (int i = 0; i < count; ++i, ++serial, now += 500us)
                    output.stamped(("[GridPagesWidget] updateAllIcons, group_" + std::to_string(serial % 300) +
                                    ", " + std::to_string(serial))
                                       .c_str());
            };
            const auto line = [&](const std::string& text, bool fault) {
                if (fault) faults.push_back(text);
                output.stamped(text.c_str());
                now += 500us;
            };
            const auto bracket = [&](const std::string& text) {
                brackets.push_back(text);
                output.bracket(text);
                now += 500us;
            };
            const auto damaged = [&](const std::string& store) {
                line("[PersistantData] To_Restore_File_Damaged: /run/" + store +
                         ": text after the last \",\" (a pair cut short) dropped",
                     true);
            };
            const std::string desktop = ", normal on the desktop, which has no unit-communication service";
            // As they come: the first 50 lines, and the faults after them
            // while nothing waits.
            bracket("Starting:Talvo");
            noise(30);
            line("[AuxPersistantDataHandler::restore] PPSAuxSwitches: bad record (too few fields), stored switches "
                 "ignored, line, 1",
                 true);
            noise(18);
            line("[Qt] Warning: This plugin does not support propagateSizeHints()", true);
            line("[Qt] Warning: This plugin does not support setParent!", true);
            for (int i = 0; i < 11; ++i)
                line("[ThemeHandler] Theme colour line dropped, skincolor.txt, \\x8e" + std::to_string(i), true);
            line("[PerstantData] Failed tokenize at: , 0, OPD_Reminder", true);
            damaged("OPD_Reminder");
            // Held, then folded.
            noise(6);
            for (int i = 0; i < 3; ++i) line("[PerstantData] Failed tokenize at: , " + std::to_string(i) + ", hudControls", true);
            damaged("hudControls");
            line("[ics_virtual_control_head_up_display] restoreHudSettings: /run/hudControls is incomplete or "
                 "malformed (a pair that does not parse), nothing restored",
                 true);
            for (int i = 0; i < c.moreDamaged; ++i) {
                noise(1);
                damaged("Store" + std::to_string(i));
            }
            noise(10);
            bracket("Starting:RTOS:onPreModelStart");
            noise(7);
            bracket("Stopping:RTOS:onPreModelStart");
            bracket("Starting:RTOS: onStartModel");
            line("[ThreadLoop] Default priority is set already", false);
            noise(17);
            bracket("Stopping:RTOS: onStartModel");
            bracket("Starting:RTOS:onPostModelStart");
            noise(1);
            bracket("Starting:RTOS:initVdata");
            noise(1);
            bracket("Stopping:RTOS:initVdata");
            bracket("Starting:RTOS:SUSD_DATA");
            noise(15);
            bracket("Stopping:RTOS:SUSD_DATA");
            line("[ImeClientConnection] name_open  failed: , vz/libime, normal on the desktop, which has no "
                 "input-method service; tried 21 times, then given up",
                 false);
            for (int i = 0; i < 8; ++i) {
                line("[GetViewLayoutSpecificScreen] config_ , Default", false);
                noise(2);
            }
            bracket("Starting:InitTALVOs");
            // Each step's own lines between its brackets.
            const std::pair<const char*, std::vector<std::pair<std::string, bool>>> steps[] = {
                {"VpeMessageQueueHandler", {{"[ThreadLoop] Default priority is set already", false}}},
                {"TcpClient", {}},
                {"InitIpcMsgHandler", {}},
                {"VCThermalWarning", {{"[Singleton] constructor called, vz::csm::VCThermalWarning", false}}},
                {"handleAndroidMessage",
                 {{"[VpeHmi] Successfully Sent, Name: Type : Value :, INVALID, 16640, 0", true},
                  {"[VpeHmi] Successfully Sent, Name: Type : Value :, INVALID, 16, 0", true}}},
                {"keyDispatchHandler", {}},
                {"BrightnessMsgHandler", {{"[BrightnessMsgHandler] Open, fail, 103, BrightnessChannel" + desktop, false}}},
                {"LINChannel and UGDO", {}},
                {"HmiServices", {}},
                {"getIpcChannelRVSControl",
                 {{"[IncHandler] vcu_inc_open failed attempt: ch_id: errno: , 1, 103, 19" + desktop +
                       "; tried 5 times, then given up",
                   false},
                  {"[Qt] Warning: This plugin does not support propagateSizeHints()", true}}},
            };
            for (const auto& [step, lines] : steps) {
                bracket(std::string("Starting:InitTALVOs:") + step);
                for (const auto& [text, fault] : lines) line(text, fault);
                noise(2);
                bracket(std::string("Stopping:InitTALVOs:") + step);
            }
            bracket("Stopping:InitTALVOs");
            bracket("Stopping:RTOS:onPostModelStart");
            noise(1);
            bracket("Stopping:Talvo");
            line("[Qt] Warning: This plugin does not support raise()", true);
            for (int i = 0; i < 4; ++i) {
                noise(100);
                line("[setWidgetAlpha] img_airbag_warning_cal, Invisible", true);
            }
            ASSERT_LT(now, 1s);
            now = 1s;
            output.service();
        }

        long count = 0;
        std::string named;  // the line that names folds each by its last line
        std::vector<std::string> own;
        std::istringstream lines(written);
        for (std::string line; std::getline(lines, line); ++count) {
            const std::string text = OwnText(line);
            if (text.rfind("[Log] ", 0) == 0) {
                if (text.find(" folded, each by its last line and count: ") != std::string::npos) named += text;
                continue;
            }
            // Without the count of the lines folded into it.
            static const std::regex note(R"( \(\d+ lines? of .* left out before it\)$)");
            std::smatch m;
            own.push_back(std::regex_search(text, m, note) ? text.substr(0, static_cast<std::size_t>(m.position(0)))
                                                           : text);
        }
        EXPECT_LE(count, static_cast<long>(LogOutput::kLinesPerSecond));
        const auto ownLine = [&own](const std::string& part) {
            return std::any_of(own.begin(), own.end(),
                               [&part](const std::string& text) { return text.find(part) != std::string::npos; });
        };
        for (const std::string& store : c.ownLines) EXPECT_TRUE(ownLine(store)) << store << " in no line of its own\n" << written;
        // Every closing bracket in a line of its own, and the brackets that
        // are in their order.
        std::vector<std::string> ownBrackets;
        for (const std::string& text : own)
            if (std::find(brackets.begin(), brackets.end(), text) != brackets.end()) ownBrackets.push_back(text);
        std::vector<std::string> expected;
        for (const std::string& text : brackets)
            if (text.rfind("Stopping:", 0) == 0 ||
                std::find(ownBrackets.begin(), ownBrackets.end(), text) != ownBrackets.end())
                expected.push_back(text);
        EXPECT_EQ(ownBrackets, expected);
        // Every bracket and fault named: in a line of its own or by its last
        // line in the line of folds.
        for (const std::vector<std::string>* all : {&brackets, &faults})
            for (const std::string& text : *all)
                EXPECT_TRUE(std::find(own.begin(), own.end(), text) != own.end() ||
                            named.find(text) != std::string::npos)
                    << text << " named nowhere";
    }
}

// A second's lines of a case below: when, and the line.
struct Logged {
    Steady::duration at;
    std::string line;
};

struct ChangesCase {
    const char* name;
    std::vector<Logged> lines;
    // The signal that changes more often in a second than its fold keeps
    // values: its first values and its last are named, the ones between
    // counted (no other signal's values are counted).
    const char* flooded = nullptr;
};

std::string ChangeLine(int id, const std::string& name, long value) {
    return "[VDataPool] Signal, " + std::to_string(id) + ", Signal_name, " + name + ", Value, " + std::to_string(value);
}

// A value of a signal group as the vehicle-data handler stores it.
std::string EnteredLine(const std::string& name, long value) {
    return "[Vdata] Entered into Signal, " + name + ", " + std::to_string(value);
}

// Past the budget, every value change is named with its signal and its
// value, in the order they came, and so is every signal's last value: in a
// line of its own or in the second's line of changes, which names each
// signal with its first kValuesKept values and its last. The noise's folds
// keep their kinds (every noise line is written or counted by its kind), and
// no second carries more lines than the budget.
TEST(LogOutput, NoValueChangeIsFoldedIntoABareCount) {
    std::vector<ChangesCase> cases;
    {
        // 150 signals, each changing three times in a second, among a
        // start's noise: more signals than the budget has lines.
        ChangesCase c{"150 signals three times in a second", {}};
        Steady::duration at = 10ms;
        for (int round = 0; round < 3; ++round)
            for (int signal = 0; signal < 150; ++signal) {
                c.lines.push_back({at, "[setWidgetAlpha] widget_" + std::to_string(round * 1000 + signal) + ", Visible"});
                c.lines.push_back({at, ChangeLine(1000 + signal, "Sig" + std::to_string(1000 + signal), round)});
                at += 1ms;
            }
        cases.push_back(std::move(c));
    }
    {
        // An IPC flood of 13,000 lines a second for five seconds, and in
        // each second a signal changing twice, 100 ms apart.
        ChangesCase c{"IPC flood, five pairs of changes 100 ms apart", {}};
        const char* const names[] = {"VCTLS_CurrSeltnVal", "IndTmpStngStFL", "OnePedDrvCstCurrSetVal",
                                     "VCFLFS_CurrSeltnVal", "VCAHBS_CurrSeltnVal"};
        long n = 0;
        for (Steady::duration at{}; at < 5s; at += 1ms) {
            for (int i = 0; i < 13; ++i, ++n)
                c.lines.push_back({at, "[IpcAppMsgHandler] Message, " + std::to_string(n % 40) + ", length, 64"});
            const long ms = std::chrono::duration_cast<std::chrono::milliseconds>(at).count();
            const int pair = static_cast<int>(ms / 1000);
            const long into = ms % 1000;
            if (into == 200 + pair * 150) c.lines.push_back({at, ChangeLine(4966 + pair, names[pair], 2)});
            if (into == 300 + pair * 150) c.lines.push_back({at, ChangeLine(4966 + pair, names[pair], 4)});
        }
        cases.push_back(std::move(c));
    }
    {
        // A busy start: hundreds of lines of as many kinds and brackets, the
        // ready line, five changes and at once after them the sample vehicle,
        // which sets the same five signals again among 170 others.
        ChangesCase c{"five changes and the sample vehicle in the start's busiest second", {}};
        for (int i = 0; i < 600; ++i) {
            const Steady::duration at = 100ms + i * 500us;
            c.lines.push_back({at, "[setWidgetAlpha] widget_" + std::to_string(i) + ", Visible"});
            if (i % 20 == 0) c.lines.push_back({at, "Starting:RTOS:Step" + std::to_string(i / 20)});
        }
        c.lines.push_back({420ms, "Stopping:RTOS:initVdata"});
        const std::pair<const char*, long> changes[] = {{"VCTLS_CurrSeltnVal", 2},
                                                        {"IndTmpStngStFL", 6},
                                                        {"OnePedDrvCstCurrSetVal", 3},
                                                        {"VCFLFS_CurrSeltnVal", 1},
                                                        {"VCAHBS_CurrSeltnVal", 1}};
        for (int k = 0; k < 5; ++k) c.lines.push_back({430ms, ChangeLine(4966 + k, changes[k].first, changes[k].second)});
        for (int k = 0; k < 5; ++k) c.lines.push_back({432ms, ChangeLine(4966 + k, changes[k].first, 4)});
        for (int k = 0; k < 170; ++k)
            c.lines.push_back({432ms + k * 10us, ChangeLine(5000 + k, "VehSig" + std::to_string(k), k % 3)});
        for (int i = 0; i < 200; ++i)
            c.lines.push_back({440ms + i * 1ms, "[BindableScreenLogic] shown, " + std::to_string(9000 + i)});
        cases.push_back(std::move(c));
    }
    {
        // The start's busiest second: a signal group's value sent during
        // the start, stored among the first screens' lines, then the sample
        // vehicle's values of the groups, the same signal's among them.
        ChangesCase c{"a group signal's value and the vehicle's after it in the start's busiest second", {}};
        for (int i = 0; i < 400; ++i)
            c.lines.push_back({100ms + i * 1ms, "[setWidgetAlpha] widget_" + std::to_string(i) + ", Visible"});
        c.lines.push_back({300ms, EnteredLine("VMMP_VehMtnMvmtStatAuth", 3)});
        c.lines.push_back({520ms, EnteredLine("VMMP_VehMtnMvmtStatAuth", 0)});
        for (int k = 0; k < 90; ++k)
            c.lines.push_back({520ms + k * 10us, EnteredLine("GroupSig" + std::to_string(k), k % 3)});
        for (int i = 0; i < 200; ++i)
            c.lines.push_back({530ms + i * 1ms, "[BindableScreenLogic] shown, " + std::to_string(9000 + i)});
        cases.push_back(std::move(c));
    }
    {
        // A flood of one signal's changes, 20,000 in a second, and another
        // signal's change after them.
        ChangesCase c{"a flood of one signal", {}, "Flooded"};
        for (long i = 0; i < 20000; ++i) c.lines.push_back({100ms + i * 40us, ChangeLine(7, "Flooded", i)});
        c.lines.push_back({950ms, ChangeLine(8, "After", 1)});
        cases.push_back(std::move(c));
    }

    for (const ChangesCase& c : cases) {
        SCOPED_TRACE(c.name);
        std::string written;
        Steady::duration now{};
        // Each signal's values as logged, and the noise's lines.
        std::map<std::string, std::vector<std::string>> logged;
        long noise = 0;
        {
            LogOutput output([&written](const char* data, std::size_t size) { written.append(data, size); },
                             [&now] { return plix::LogTime{Steady::time_point{} + now, Wall(now)}; });
            for (const Logged& line : c.lines) {
                if (line.at > now) {
                    now = line.at;
                    output.service();
                }
                std::string signal, value;
                if (talvo::test::ChangeLineOf(line.line, signal, value)) {
                    logged[signal].push_back(value);
                } else if (line.line[0] == '[') {
                    ++noise;
                }
                if (line.line[0] == '[') {
                    output.stamped(line.line.c_str());
                } else {
                    output.bracket(line.line);
                }
            }
            now += 2s;
            output.service();
        }
        const auto shown = talvo::test::LoggedChanges(written);
        for (const auto& [signal, values] : logged) {
            SCOPED_TRACE(signal);
            const auto found = shown.find(signal);
            ASSERT_NE(found, shown.end()) << "named nowhere";
            const talvo::test::LoggedValues& named = found->second;
            if (c.flooded == nullptr || signal != c.flooded) {
                EXPECT_EQ(named.leftOut, 0);
            }
            ASSERT_EQ(named.values.size() + static_cast<std::size_t>(named.leftOut), values.size());
            // As logged, the ones counted left out.
            std::vector<std::string> expected(values.begin(), values.begin() + static_cast<long>(named.leftOutAt));
            expected.insert(expected.end(), values.begin() + static_cast<long>(named.leftOutAt) + named.leftOut,
                            values.end());
            EXPECT_EQ(named.values, expected);
        }
        EXPECT_EQ(shown.size(), logged.size());
        std::map<std::string, long> linesOfStamp;
        long noiseAccounted = 0;
        const std::regex noiseOwn(
            R"(.*\]\[(?:setWidgetAlpha|BindableScreenLogic|IpcAppMsgHandler)\] [^(]*(?: \((\d+) lines? of (?:the same|other kinds|\[\w+\].*) left out before it\))?)");
        std::istringstream lines(written);
        for (std::string line; std::getline(lines, line);) {
            if (line.size() >= 19 && line[4] == '-') ++linesOfStamp[line.substr(0, 19)];
            bool wellFormed = false;
            for (const auto& [signal, values] : talvo::test::SignalChangesOf(line, &wellFormed))
                EXPECT_LE(values.values.size(), LogOutput::kValuesKept + 1) << signal;
            EXPECT_TRUE(wellFormed) << line;
            std::string signal, value;
            if (line.find("VDataPool") != std::string::npos || line.find("Entered into Signal") != std::string::npos) {
                EXPECT_TRUE(talvo::test::ChangeLineOf(line, signal, value) && value.find(' ') == std::string::npos)
                    << "a change counted: " << line;
            }
            std::smatch m;
            // The line that counts the noise's kinds is long: read without
            // a regular expression.
            static const std::string noiseHead = "[Log] ";
            if (const std::size_t head = line.find(noiseHead);
                head != std::string::npos && line.find(" kinds left out: ") != std::string::npos) {
                noiseAccounted += std::stol(line.substr(head + noiseHead.size()));
            } else if (line.find("][setWidgetAlpha]") != std::string::npos ||
                       line.find("][BindableScreenLogic]") != std::string::npos ||
                       line.find("][IpcAppMsgHandler]") != std::string::npos) {
                ASSERT_TRUE(std::regex_match(line, m, noiseOwn)) << line;
                noiseAccounted += 1 + (m[1].matched ? std::stol(m[1]) : 0);
            }
        }
        EXPECT_EQ(noiseAccounted, noise) << "the noise's lines, written or counted by their kind";
        for (const auto& [stamp, count] : linesOfStamp)
            EXPECT_LE(count, static_cast<long>(LogOutput::kLinesPerSecond)) << stamp;
    }
}

// The bytes of a damaged file, or of a peer, that a logger hands on: every
// byte that is no printable text is written as "\x1b" (two hex digits),
// where the line is written as it came and where it ends a fold; text of
// any script passes as it is.
TEST(LogOutput, BytesOutsidePrintableTextAreEscaped) {
    struct Case {
        const char* name;
        std::string logged;
        std::string written;
    };
    const Case cases[] = {
        {"a random theme colour file's line", "Theme colour line dropped, skincolor.txt, k|\x1b[31m\x01\x0b\x0c\x1c",
         R"(Theme colour line dropped, skincolor.txt, k|\x1b[31m\x01\x0b\x0c\x1c)"},
        {"a tab and DEL", "a\tb\x7f", R"(a\x09b\x7f)"},
        {"a line end and a carriage return inside the line", "one\ntwo\r", R"(one\x0atwo\x0d)"},
        {"a NUL byte", std::string("nul\0byte", 8), R"(nul\x00byte)"},
        {"German", "Sprache, Deutsch, Größe, Übersicht", "Sprache, Deutsch, Größe, Übersicht"},
        {"Hebrew", "עברית", "עברית"},
        {"Arabic", "العربية", "العربية"},
        {"Chinese, Japanese and Korean", "中文, 日本語, 한국어", "中文, 日本語, 한국어"},
        {"a sign of four bytes", "\xF0\x9F\x9A\x97", "\xF0\x9F\x9A\x97"},
        {"a no-break space", "a\xC2\xA0" "b", "a\xC2\xA0" "b"},
        {"a control character of U+0080-U+009F", "\xC2\x9B" "31m", R"(\xc2\x9b31m)"},
        {"a lone continuation byte and 0xFF", "a\x80" "b\xFF", R"(a\x80b\xff)"},
        {"an overlong form", "\xC0\xAF", R"(\xc0\xaf)"},
        {"a surrogate", "\xED\xA0\x80", R"(\xed\xa0\x80)"},
        {"past U+10FFFF", "\xF4\x90\x80\x80", R"(\xf4\x90\x80\x80)"},
        {"a sequence cut at the end", "中\xE4\xB8", R"(中\xe4\xb8)"},
        {"a sequence cut before text", "\xE4\xB8" "a", R"(\xe4\xb8a)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::string written;
        {
            LogOutput output([&written](const char* data, std::size_t size) { written.append(data, size); },
                             [] { return plix::LogTime{Steady::time_point{}, Wall({})}; });
            output.plain(c.logged);
            if (c.logged.find('\0') == std::string::npos) output.stamped(("[Theme] " + c.logged).c_str());
        }
        std::istringstream lines(written);
        std::string line;
        ASSERT_TRUE(std::getline(lines, line)) << written;
        EXPECT_EQ(line, c.written);
        if (c.logged.find('\0') == std::string::npos) {
            ASSERT_TRUE(std::getline(lines, line)) << written;
            EXPECT_EQ(OwnText(line), "[Theme] " + c.written);
        }
        EXPECT_FALSE(std::getline(lines, line)) << written;
    }

    // Past the budget: such faults and changes fold, and the lines that end
    // the folds name them, escaped.
    std::string written;
    Steady::duration now{};
    {
        LogOutput output([&written](const char* data, std::size_t size) { written.append(data, size); },
                         [&now] { return plix::LogTime{Steady::time_point{} + now, Wall(now)}; });
        std::string random = "\x1b\x01\x0b\x0c\x1c\t\x7f\x80\xFF\xC2\x9B\xE4\xB8";
        for (int i = 0; i < 300; ++i) {
            const std::string damage = random.substr(0, static_cast<std::size_t>(i) % random.size() + 1);
            output.stamped(("[Theme] Theme colour line dropped, skincolor.txt, k|" + damage + std::to_string(i)).c_str());
            output.stamped(("[Noise] " + damage + ", " + std::to_string(i)).c_str());
            output.stamped(("[VDataPool] Signal, " + std::to_string(100 + i % 20) + ", Signal_name, Sig" + damage +
                            ", Value, " + std::to_string(i) + damage)
                               .c_str());
            now += 1ms;
        }
        now = 2s;
        output.service();
    }
    std::string why;
    EXPECT_TRUE(talvo::test::PrintableLines(written, why)) << why;
    EXPECT_NE(written.find(R"([Log] Signal changes: Sig\x1b)"), std::string::npos) << written;
    EXPECT_NE(written.find(R"( kinds folded, each by its last line and count: [Theme] Theme colour line dropped,)"),
              std::string::npos);
}

// A flood, then the program's way out in the same second: its flush, the
// lines after it, the exit's finish and the destructors' lines. They are
// all written, as they were logged, and no second of the stamps carries more
// than the budget: a line that finds its second spent waits for the next.
TEST(LogOutput, TheExitsLinesKeepToTheBudget) {
    std::string written;
    Steady::duration now{};
    std::vector<std::string> late;
    {
        LogOutput output([&written](const char* data, std::size_t size) { written.append(data, size); },
                         [&now] { return plix::LogTime{Steady::time_point{} + now, Wall(now)}; },
                         [&now](Steady::time_point until) { now = std::max(now, until - Steady::time_point{}); });
        now = 200ms;
        for (int i = 0; i < 300; ++i) {
            output.stamped(("[setWidgetAlpha] widget_" + std::to_string(i) + ", Visible").c_str());
            now += 100us;
        }
        output.flush();
        for (int i = 0; i < 20; ++i) {
            late.push_back("[ThreadLoop] Stopped, loop_" + std::to_string(i));
            output.stamped(late.back().c_str());
        }
        late.push_back("Stopping:Talvo");
        output.bracket(late.back());
        output.flush();
        output.finish();
        for (int i = 0; i < 120; ++i) {
            late.push_back("[Pool] destructor called, " + std::to_string(i));
            output.stamped(late.back().c_str());
        }
    }
    std::map<std::string, long> linesOfStamp;
    std::vector<std::string> found;
    std::istringstream lines(written);
    for (std::string line; std::getline(lines, line);) {
        const std::string text = OwnText(line);
        // A plain line counts in the second of the line before it.
        const bool stamped = text != line;
        const std::string stamp =
            stamped ? line.substr(0, 19) : (linesOfStamp.empty() ? "" : linesOfStamp.rbegin()->first);
        ++linesOfStamp[stamp];
        if (std::find(late.begin(), late.end(), text) != late.end()) found.push_back(text);
    }
    EXPECT_EQ(found, late);
    for (const auto& [stamp, count] : linesOfStamp)
        EXPECT_LE(count, static_cast<long>(LogOutput::kLinesPerSecond)) << stamp;
    EXPECT_GE(linesOfStamp.size(), 2u) << "the exit's lines waited for the next second";
}

// The child of the test below: the process-wide output, its standard output
// a file. The program flushes the log on its way out; lines logged after that
// (by the destructors of process-wide objects, after main) and the ones the
// batch still holds reach the file as the process ends.
TALVO_CHILD_TEST(LogOutputChild, LogsAfterItsLastFlushAndEnds) {
    if (std::freopen("out.txt", "w", stdout) == nullptr) std::_Exit(120);
    plix::LogOutput& output = plix::ProcessLogOutput();
    output.plain("before the last flush");
    output.flush();
    static const struct LogsWhenDestroyed {
        ~LogsWhenDestroyed() { plix::ProcessLogOutput().plain("from a destructor at exit"); }
    } logsWhenDestroyed;
    output.plain("after the last flush");
    std::exit(0);
}

TEST(LogOutput, LinesLoggedAfterTheLastFlushAreWrittenAtExit) {
    if (talvo::test::InTestChild()) GTEST_SKIP();
    talvo::test::ScopedTempDir dir(false);
    ASSERT_EQ(talvo::test::RunTestsInChild("LogOutputChild.LogsAfterItsLastFlushAndEnds", dir.path().string()), 0);
    EXPECT_EQ(talvo::test::ReadTextFile(dir.path() / "out.txt"),
              "before the last flush\nafter the last flush\nfrom a destructor at exit\n");
}

// The child of the test below: the process-wide output, its standard output
// a file, a flood of lines and then the way out in the same moment: the
// program's flush, lines after it, the exit and the destructors' lines.
TALVO_CHILD_TEST(LogOutputChild, FloodsThenEnds) {
    if (std::freopen("out.txt", "w", stdout) == nullptr) std::_Exit(120);
    plix::LogOutput& output = plix::ProcessLogOutput();
    for (int i = 0; i < 300; ++i) output.stamped(("[setWidgetAlpha] widget_" + std::to_string(i) + ", Visible").c_str());
    output.flush();
    static const struct LogsWhenDestroyed {
        ~LogsWhenDestroyed() {
            for (int i = 0; i < 20; ++i)
                plix::ProcessLogOutput().stamped(("[Pool] destructor called, " + std::to_string(i)).c_str());
        }
    } logsWhenDestroyed;
    for (int i = 0; i < 20; ++i) output.stamped(("[ThreadLoop] Stopped, loop_" + std::to_string(i)).c_str());
    std::exit(0);
}

TEST(LogOutput, NoSecondOfTheExitCarriesMoreThanTheBudget) {
    if (talvo::test::InTestChild()) GTEST_SKIP();
    talvo::test::ScopedTempDir dir(false);
    ASSERT_EQ(talvo::test::RunTestsInChild("LogOutputChild.FloodsThenEnds", dir.path().string()), 0);
    std::map<std::string, long> linesOfStamp;
    long late = 0;
    std::istringstream lines(talvo::test::ReadTextFile(dir.path() / "out.txt"));
    for (std::string line; std::getline(lines, line);) {
        ++linesOfStamp[line.substr(0, 19)];
        const std::string text = OwnText(line);
        if (text.rfind("[ThreadLoop] Stopped, ", 0) == 0 || text.rfind("[Pool] destructor called, ", 0) == 0) ++late;
    }
    EXPECT_EQ(late, 40);
    for (const auto& [stamp, count] : linesOfStamp)
        EXPECT_LE(count, static_cast<long>(LogOutput::kLinesPerSecond)) << stamp;
}
