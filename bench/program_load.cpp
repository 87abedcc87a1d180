// The whole program on the bundled sample (offscreen, every window of it
// open, the development simulator's included), measured from outside by
// what the kernel counts for its process:
// - idle: processor time, wake-ups (voluntary context switches of all its
//   threads) and log lines per second while nothing reaches it, thread by
//   thread, beside the floor of a thread that wakes every millisecond;
// - vehicle_load: a vehicle-data service sending UDP packets of 10 frames,
//   1,000 packets a second, with values that change in every packet; and the
//   peer of that run, the same packets with values that never change (the
//   decode and hand-over floor: no value changes, so nothing is bound or
//   drawn). Processor time as % of one core, the resident set at the start
//   and the end and its growth from the start of the load to its end, and
//   the log lines: per second, and the most that carry one second's stamp;
//   and what the log says of the value changes: in lines of their own, the
//   values named in the lines that fold a second's changes, the values those
//   lines count past the first ones of a signal, and the changes counted
//   without their values (which the log must never do).
// Each repetition is a fresh process. Repetitions come from the command line
// (three by default) and are interleaved; the figures are printed at the end
// as median, smallest and largest. The load lasts $TALVO_LOAD_SECONDS (600 by
// default), the idle run $TALVO_IDLE_SECONDS (10) from $TALVO_IDLE_AFTER_SECONDS
// (15) after the start; the resident set's growth
// is given per minute over the whole load and over its second half.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <signal.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <ctime>
#include <map>
#include <mutex>
#include <random>
#include <set>
#include <thread>
#include <utility>

#include "bench/interleaved.h"
#include "bench/program_child.h"
#include "bench/summary.h"
#include "app/event_loop.h"
#include "hmi/controller/hmi_data.h"
#include "vehicle/catalogue/FrameCatalogue.h"
#include "vehicle/catalogue/SignalDecoder.h"
#include "vehicle/link/signal_decoder.h"
#include "vehicle/link/vdata_handler.h"

namespace pc = program_child;
namespace fs = std::filesystem;

namespace {

constexpr const char* kChildFlag = "--run-program";
constexpr const char* kSendFlag = "--send-load";
constexpr const char* kReadyFile = "ready.txt";
constexpr const char* kLogFile = "log.txt";
constexpr const char* kSignalsFile = "signals.txt";
constexpr int kFramesPerPacket = 10;
constexpr int kPacketsPerSecond = 1000;

double SecondsFromEnvironment(const char* name, double fallback) {
    const char* text = std::getenv(name);
    const double value = text ? std::atof(text) : 0;
    return value > 0 ? value : fallback;
}

// ------------------------------------------------------------ child side

int RunChild() {
    pc::UseLinkPortsFromEnvironment();
    return pc::RunProgramChild([] {
        // The first HMI tick: the program is up; the parent starts measuring.
        Data_TICK_COUNTER.bind([] {
            static bool written = false;
            if (!written) {
                written = true;
                std::ofstream(kReadyFile) << pc::NowUs() << "\n";
            }
            // The signals the program takes, once its vehicle-data link has
            // registered them: the parent sends frames that carry them.
            static bool listed = false;
            if (!listed && VDataHandler::connectionDone()) {
                listed = true;
                std::vector<std::uint16_t> ids;
                {
                    auto& decoder = vz::inc::vdata::link_detail::Decoder();
                    std::lock_guard<std::mutex> lock(decoder.mutex);
                    for (const auto& entry : decoder.signalCallbacks) ids.push_back(entry.first);
                }
                std::ofstream out(std::string(kSignalsFile) + ".tmp");
                for (std::uint16_t id : ids) out << id << "\n";
                out.close();
                fs::rename(std::string(kSignalsFile) + ".tmp", kSignalsFile);
            }
        });
    });
}

// ----------------------------------------------------------- parent side

struct Frame {
    std::uint16_t id;
    std::vector<std::uint8_t> payload;
    std::size_t takenSignals = 0;  // of the program's signals
    std::size_t signals = 0;
};

// The frames of network 1 that fit a packet record, decodable as they are:
// those that carry the most of the signals the program takes (`taken`, the
// ids its vehicle-data link registered), then those with the most signals.
std::vector<Frame> LoadFrames(const std::set<std::uint16_t>& taken) {
    struct Ranked {
        std::size_t taken;
        std::size_t signals;
        int id;
    };
    std::vector<Ranked> ranked;
    std::vector<vz::inc::vdata::signal_value> values;
    for (int id : FrameListOrder(1)) {
        const FrameDescriptor& frame = FrameMapNet1().at(id);
        if (frame.byteLength == 0 || frame.byteLength > 8 || id < 0 || id > 0xFFFF) continue;
        std::vector<std::uint8_t> zero(frame.byteLength);
        if (DecodeFrameSignals(zero.data(), zero.size(), id, values, 1) != kDecodeOk || values.empty()) continue;
        const auto takenHere = static_cast<std::size_t>(std::count_if(
            values.begin(), values.end(), [&](const auto& v) { return taken.count(v.signal_id) != 0; }));
        ranked.push_back({takenHere, values.size(), id});
    }
    std::stable_sort(ranked.begin(), ranked.end(), [](const Ranked& a, const Ranked& b) {
        return a.taken != b.taken ? a.taken > b.taken : a.signals > b.signals;
    });
    std::vector<Frame> frames;
    for (std::size_t i = 0; i < ranked.size() && frames.size() < kFramesPerPacket; ++i) {
        const int id = ranked[i].id;
        frames.push_back({static_cast<std::uint16_t>(id), std::vector<std::uint8_t>(FrameMapNet1().at(id).byteLength),
                          ranked[i].taken, ranked[i].signals});
    }
    return frames;
}

// The ids of signals the program takes, as its child side listed them in
// `file`; empty when there is no such file.
std::set<std::uint16_t> TakenSignals(const fs::path& file) {
    std::set<std::uint16_t> ids;
    std::ifstream in(file);
    for (unsigned id = 0; in >> id;) ids.insert(static_cast<std::uint16_t>(id));
    return ids;
}

// One frame-list packet (kind 0xC1) of the frames.
std::vector<std::uint8_t> Packet(const std::vector<Frame>& frames) {
    std::vector<std::uint8_t> body{static_cast<std::uint8_t>(frames.size())};
    for (const Frame& f : frames) {
        body.push_back(static_cast<std::uint8_t>(f.id & 0xFF));
        body.push_back(static_cast<std::uint8_t>(f.id >> 8));
        body.push_back(static_cast<std::uint8_t>(f.payload.size()));
        body.insert(body.end(), f.payload.begin(), f.payload.end());
    }
    std::vector<std::uint8_t> packet;
    packet.reserve(body.size() + 2);
    packet.push_back(0xC1);
    packet.push_back(static_cast<std::uint8_t>(body.size()));
    for (std::uint8_t b : body) packet.push_back(b);
    return packet;
}

// Sends packets of the frames to the UDP port at `perSecond` packets a second for
// `seconds`, the payloads new random bytes in every packet when `changing`.
// Answers the number sent.
long SendLoad(std::uint16_t port, std::vector<Frame> frames, bool changing, double seconds,
              int perSecond = kPacketsPerSecond, std::uint32_t seed = 2024) {
    std::mt19937 random(seed);
    for (Frame& f : frames)
        for (auto& b : f.payload) b = static_cast<std::uint8_t>(random());
    const int fd = ::socket(AF_INET, SOCK_DGRAM, 0);
    sockaddr_in to{};
    to.sin_family = AF_INET;
    to.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    to.sin_port = htons(port);
    const auto period = std::chrono::microseconds(1000000 / std::max(perSecond, 1));
    const auto start = pc::Clock::now();
    const auto end = start + std::chrono::microseconds(static_cast<std::int64_t>(seconds * 1e6));
    long sent = 0;
    std::vector<std::uint8_t> packet = Packet(frames);
    for (auto next = start; next < end; next += period) {
        std::this_thread::sleep_until(next);
        if (changing) {
            for (Frame& f : frames)
                for (auto& b : f.payload) b = static_cast<std::uint8_t>(random());
            packet = Packet(frames);
        }
        if (::sendto(fd, packet.data(), packet.size(), 0, reinterpret_cast<sockaddr*>(&to), sizeof to) > 0) ++sent;
    }
    ::close(fd);
    return sent;
}

// What a log says of the value changes it was given, from byte `from` of the
// file on: the changes written in lines of their own, the values named in
// the log output's lines of folded changes ("[Log] Signal changes: A=2, B=6
// (3 more of A: 1, 32 left out, 2)"), the values those lines count past the
// first ones of their signal, and the changes counted without their values
// (a fold that ends in a signal's last line with "(N lines of [VDataPool]
// Signal, 950 left out before it)", or counts it among other kinds; the log
// must have none).
struct ChangeFigures {
    double ownLines = 0;
    double named = 0;
    double countedPastTheKept = 0;
    double countedWithoutValues = 0;
};

ChangeFigures ChangesOfLog(const fs::path& file, std::uintmax_t from) {
    std::ifstream in(file, std::ios::binary);
    in.seekg(static_cast<std::streamoff>(from));
    std::string line;
    if (from > 0) std::getline(in, line);
    const auto split = [](const std::string& text, const std::string& separator) {
        std::vector<std::string> pieces;
        for (std::size_t at = 0;;) {
            const std::size_t end = text.find(separator, at);
            pieces.push_back(text.substr(at, end == std::string::npos ? std::string::npos : end - at));
            if (end == std::string::npos) return pieces;
            at = end + separator.size();
        }
    };
    static const std::string kChangesHead = "[Log] Signal changes: ";
    static const std::string kNamedHead = " kinds folded, each by its last line and count: ";
    static const std::string kLeftOutHead = " kinds left out: ";
    static const std::string kChange = "[VDataPool] Signal, ";
    ChangeFigures figures;
    while (std::getline(in, line)) {
        if (const std::size_t at = line.find(kChangesHead); at != std::string::npos) {
            std::string text = line.substr(at + kChangesHead.size());
            const std::size_t open = text.find(" (");
            const std::string more = open == std::string::npos ? "" : text.substr(open + 2, text.size() - open - 3);
            if (open != std::string::npos) text.resize(open);
            figures.named += static_cast<double>(split(text, ", ").size());
            if (more.empty()) continue;
            for (const std::string& entry : split(more, "; ")) {
                const std::size_t colon = entry.rfind(": ");
                if (colon == std::string::npos) continue;
                for (const std::string& value : split(entry.substr(colon + 2), ", ")) {
                    if (value.find(" left out") != std::string::npos) {
                        figures.countedPastTheKept += std::atof(value.c_str());
                    } else {
                        ++figures.named;
                    }
                }
            }
        } else if (const std::size_t at = line.find(kNamedHead); at != std::string::npos) {
            // Each entry names its kind's last line and count: a change's
            // count but one is of values not written.
            for (const std::string& entry : split(line.substr(at + kNamedHead.size()), "; ")) {
                const std::size_t open = entry.rfind(" (");
                if (entry.compare(0, kChange.size(), kChange) == 0 && open != std::string::npos)
                    figures.countedWithoutValues += std::atof(entry.c_str() + open + 2) - 1;
            }
        } else if (const std::size_t at = line.find(kLeftOutHead); at != std::string::npos) {
            for (const std::string& entry : split(line.substr(at + kLeftOutHead.size()), "; ")) {
                const std::size_t open = entry.rfind(" (");
                if (entry.compare(0, kChange.size(), kChange) == 0 && open != std::string::npos)
                    figures.countedWithoutValues += std::atof(entry.c_str() + open + 2);
            }
        } else if (line.find(kChange) != std::string::npos) {
            ++figures.ownLines;
            const std::size_t note = line.find(" of [VDataPool] Signal, ");
            const std::size_t open = line.rfind(" (", note);
            if (note != std::string::npos && open != std::string::npos)
                figures.countedWithoutValues += std::atof(line.c_str() + open + 2);
        }
    }
    return figures;
}

// A started program, up to its first tick; stopped as a user's Ctrl-C does.
class RunningProgram {
public:
    explicit RunningProgram(benchmark::State& state) : mState(state) {
        mDir = pc::SampleCopy(TALVO_SAMPLE_DIR, "talvo_load");
        if (mDir.empty()) {
            state.SkipWithError("no temporary directory");
            return;
        }
        mUdpPort = pc::FreePort(SOCK_DGRAM);
        const std::uint16_t tcpPort = pc::FreePort(SOCK_STREAM);
        mChild = pc::Spawn(mDir, {kChildFlag},
                           {"TALVO_BENCH_UDP_PORT=" + std::to_string(mUdpPort),
                            "TALVO_BENCH_TCP_PORT=" + std::to_string(tcpPort)},
                           kLogFile);
        mSpawnedAt = pc::Clock::now();
        // Up when the first tick is written, within a minute on any machine.
        const auto deadline = pc::Clock::now() + std::chrono::seconds(60);
        while (!fs::exists(mDir / kReadyFile) && pc::Clock::now() < deadline && alive())
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        if (!fs::exists(mDir / kReadyFile)) {
            state.SkipWithError("the program did not come up");
            return;
        }
        while (!fs::exists(mDir / kSignalsFile) && pc::Clock::now() < deadline && alive())
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        mTaken = TakenSignals(mDir / kSignalsFile);
        if (mTaken.empty()) state.SkipWithError("the program took no vehicle signals");
    }
    ~RunningProgram() {
        if (mChild.pid > 0) {
            ::kill(mChild.pid, SIGTERM);
            if (pc::Wait(mChild) != 0 && !mState.error_occurred()) mState.SkipWithError("the program did not end cleanly");
        }
        if (!mDir.empty()) fs::remove_all(mDir);
    }
    bool up() const { return !mState.error_occurred(); }
    bool alive() const { return ::kill(mChild.pid, 0) == 0 && waitpid(mChild.pid, nullptr, WNOHANG) == 0; }
    pc::Usage usage() const { return pc::UsageOf(mChild.pid); }
    double logLines() const { return pc::LinesIn(mDir / kLogFile); }
    std::uintmax_t logBytes() const {
        std::error_code error;
        const std::uintmax_t size = fs::file_size(mDir / kLogFile, error);
        return error ? 0 : size;
    }
    double mostLogLinesInASecond(std::uintmax_t fromByte) const {
        return pc::MostLinesInASecond(mDir / kLogFile, fromByte);
    }
    ChangeFigures logChanges(std::uintmax_t fromByte) const { return ChangesOfLog(mDir / kLogFile, fromByte); }
    std::uint16_t udpPort() const { return mUdpPort; }
    pid_t pid() const { return mChild.pid; }
    pc::Clock::time_point spawnedAt() const { return mSpawnedAt; }
    // The signals the program's vehicle-data link registered.
    const std::set<std::uint16_t>& taken() const { return mTaken; }

private:
    benchmark::State& mState;
    fs::path mDir;
    pc::Child mChild;
    pc::Clock::time_point mSpawnedAt;
    std::uint16_t mUdpPort = 0;
    std::set<std::uint16_t> mTaken;
};

// Samples a running program's resident set every second on a thread of its
// own, from construction to the first question.
class RssSampler {
public:
    explicit RssSampler(const RunningProgram& program)
        : mThread([this, &program] {
              std::unique_lock<std::mutex> lock(mMutex);
              do {
                  const double rss = program.usage().rssKiB;
                  mSamples.push_back({pc::Clock::now(), rss});
              } while (!mWake.wait_for(lock, std::chrono::seconds(1), [this] { return mStopped; }));
          }) {}
    ~RssSampler() { stop(); }
    // The growth from the sample nearest the middle of the run to the last.
    double growthOfSecondHalfMiB() {
        stop();
        if (mSamples.size() < 2) return 0;
        const auto middle = mSamples.front().at + (mSamples.back().at - mSamples.front().at) / 2;
        const auto from = std::find_if(mSamples.begin(), mSamples.end(), [&](const Sample& s) { return s.at >= middle; });
        return (mSamples.back().rssKiB - from->rssKiB) / 1024;
    }

private:
    void stop() {
        {
            std::lock_guard<std::mutex> lock(mMutex);
            mStopped = true;
        }
        mWake.notify_all();
        if (mThread.joinable()) mThread.join();
    }
    struct Sample {
        pc::Clock::time_point at;
        double rssKiB;
    };
    std::mutex mMutex;
    std::condition_variable mWake;
    bool mStopped = false;
    std::vector<Sample> mSamples;
    std::thread mThread;
};

// Lets the start-up's own work (first shows, stores) end before measuring.
constexpr auto kSettle = std::chrono::seconds(2);

// The floor of a thread that wakes every millisecond, as the camera-manager
// receiver does: a thread of this process sleeping out 1 ms periods on a
// condition variable (the thread loops' own wait) with nothing to do in
// them, its processor time counted while it runs. On this machine that is
// the least a 1 ms poll costs, whatever the poll does.
class MillisecondWaker {
public:
    MillisecondWaker()
        : mThread([this] {
              std::unique_lock<std::mutex> lock(mMutex);
              const double start = ThreadCpuNs();
              while (!mWake.wait_until(lock, pc::Clock::now() + std::chrono::milliseconds(1), [this] { return mStopped; }))
                  ++mWakeUps;
              mCpuNs = ThreadCpuNs() - start;
          }) {}
    ~MillisecondWaker() { stop(); }
    // Stops the thread; answers its processor time in ns and its wake-ups.
    std::pair<double, long> stop() {
        {
            std::lock_guard<std::mutex> lock(mMutex);
            mStopped = true;
        }
        mWake.notify_all();
        if (mThread.joinable()) mThread.join();
        return {mCpuNs, mWakeUps};
    }

private:
    static double ThreadCpuNs() {
        timespec t{};
        clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
        return t.tv_sec * 1e9 + t.tv_nsec;
    }
    std::mutex mMutex;
    std::condition_variable mWake;
    bool mStopped = false;
    double mCpuNs = 0;
    long mWakeUps = 0;
    std::thread mThread;
};

void BM_Idle(benchmark::State& state) {
    const double seconds = SecondsFromEnvironment("TALVO_IDLE_SECONDS", 10);
    // Counted from this long after the start, when the start's own work
    // (first shows, stores, the links' first connections) has long ended.
    const double after = SecondsFromEnvironment("TALVO_IDLE_AFTER_SECONDS", 15);
    for (auto _ : state) {
        RunningProgram program(state);
        if (!program.up()) break;
        std::this_thread::sleep_until(program.spawnedAt() + std::chrono::duration_cast<pc::Clock::duration>(
                                                                std::chrono::duration<double>(after)));
        const pc::Usage before = program.usage();
        const auto threadsBefore = pc::ThreadUsageOf(program.pid());
        const double linesBefore = program.logLines();
        MillisecondWaker waker;
        std::this_thread::sleep_for(std::chrono::duration<double>(seconds));
        const auto [floorNs, floorWakeUps] = waker.stop();
        const pc::Usage end = program.usage();
        const auto threadsAfter = pc::ThreadUsageOf(program.pid());
        const double lines = program.logLines() - linesBefore;
        // Each thread's share, threads of one name together; one that began
        // in the window counts from nothing, one that ended in it is left out.
        std::map<std::string, pc::ThreadUsage> byName;
        for (const auto& [tid, now] : threadsAfter) {
            const auto was = threadsBefore.find(tid);
            pc::ThreadUsage& sum = byName[now.name];
            const double ns = now.cpuNs - (was != threadsBefore.end() ? was->second.cpuNs : 0);
            sum.cpuNs += ns;
            sum.wakeUps += now.wakeUps - (was != threadsBefore.end() ? was->second.wakeUps : 0);
        }
        const double cpuPercent = (end.cpuMs - before.cpuMs) / (seconds * 10);
        state.counters["cpu_%"] = cpuPercent;
        state.counters["wakeups/s"] = (end.wakeUps - before.wakeUps) / seconds;
        state.counters["log_lines/s"] = lines / seconds;
        state.counters["floor_%"] = floorNs / (seconds * 1e7);
        bench_summary::Add("idle: processor time", "% of one core", cpuPercent);
        bench_summary::Add("idle: wake-ups", "per second", (end.wakeUps - before.wakeUps) / seconds);
        bench_summary::Add("idle: log lines", "per second", lines / seconds);
        bench_summary::Add("idle: RSS after the start", "MiB", before.rssKiB / 1024);
        // Thread by thread, the busiest first; a thread that took under
        // 0.01 % of a core is left out.
        std::vector<std::pair<std::string, pc::ThreadUsage>> threads(byName.begin(), byName.end());
        std::sort(threads.begin(), threads.end(),
                  [](const auto& a, const auto& b) { return a.second.cpuNs > b.second.cpuNs; });
        for (const auto& [name, usage] : threads) {
            if (usage.cpuNs < seconds * 1e5) continue;
            bench_summary::Add("idle: thread " + name, "% of one core", usage.cpuNs / (seconds * 1e7));
            bench_summary::Add("idle: thread " + name + ", wake-ups", "per second", usage.wakeUps / seconds);
        }
        bench_summary::Add("idle: floor, a thread waking every 1 ms", "% of one core", floorNs / (seconds * 1e7));
        bench_summary::Add("idle: floor, per wake-up", "us", floorWakeUps > 0 ? floorNs / 1e3 / floorWakeUps : 0);
    }
}
BENCHMARK(BM_Idle)->Iterations(1)->Unit(benchmark::kSecond);

void BM_VehicleLoad(benchmark::State& state, bool changing) {
    // Ten minutes: growth that a minute hides (a list growing by a few bytes
    // per packet) shows over them, and so does a plateau.
    const double seconds = SecondsFromEnvironment("TALVO_LOAD_SECONDS", 600);
    // The load's first seconds bring up screens, pictures and code paths for
    // the first time; the measured run comes after them, so that its RSS
    // growth is the program's growth per minute, not its warming up (which
    // is given on its own).
    const double warmUp = SecondsFromEnvironment("TALVO_LOAD_WARMUP_SECONDS", 20);
    const std::string name = changing ? "load, changing values: " : "load, fixed values (peer): ";
    for (auto _ : state) {
        RunningProgram program(state);
        if (!program.up()) break;
        std::this_thread::sleep_for(kSettle);
        const std::vector<Frame> frames = LoadFrames(program.taken());
        std::size_t takenSent = 0;
        for (const Frame& f : frames) takenSent += f.takenSignals;
        const pc::Usage start = program.usage();
        SendLoad(program.udpPort(), frames, changing, warmUp);
        const pc::Usage before = program.usage();
        const double linesBefore = program.logLines();
        const std::uintmax_t logBytesBefore = program.logBytes();
        // The resident set through the run, for its growth in the second half
        // on its own: a program that reaches a plateau grows there no more.
        RssSampler sampler(program);
        const long sent = SendLoad(program.udpPort(), frames, changing, seconds, kPacketsPerSecond, 2025);
        const pc::Usage after = program.usage();
        const double secondHalfMiB = sampler.growthOfSecondHalfMiB();
        if (!program.alive()) {
            state.SkipWithError("the program ended under the load");
            break;
        }
        const double cpuPercent = (after.cpuMs - before.cpuMs) / (seconds * 10);
        const double rssGrowthMiB = (after.rssKiB - before.rssKiB) / 1024;
        const double lines = program.logLines() - linesBefore;
        const double mostLines = program.mostLogLinesInASecond(logBytesBefore);
        const ChangeFigures changes = program.logChanges(logBytesBefore);
        state.counters["cpu_%"] = cpuPercent;
        state.counters["rss_growth_MiB"] = rssGrowthMiB;
        state.counters["packets/s"] = sent / seconds;
        state.counters["signals_taken"] = static_cast<double>(takenSent);
        bench_summary::Add(name + "processor time", "% of one core", cpuPercent);
        bench_summary::Add(name + "RSS growth", "MiB per minute", rssGrowthMiB * 60 / seconds);
        bench_summary::Add(name + "RSS growth, second half", "MiB per minute", secondHalfMiB * 120 / seconds);
        bench_summary::Add(name + "RSS growth in the warm-up", "MiB", (before.rssKiB - start.rssKiB) / 1024);
        bench_summary::Add(name + "RSS at the start", "MiB", start.rssKiB / 1024);
        bench_summary::Add(name + "RSS at the end", "MiB", after.rssKiB / 1024);
        bench_summary::Add(name + "log lines", "per second", lines / seconds);
        bench_summary::Add(name + "most log lines of one second's stamp", "lines", mostLines);
        bench_summary::Add(name + "value changes in lines of their own", "per second", changes.ownLines / seconds);
        bench_summary::Add(name + "values named in the lines of folded changes", "per second", changes.named / seconds);
        bench_summary::Add(name + "values counted past the first ones of their signal", "per second",
                           changes.countedPastTheKept / seconds);
        bench_summary::Add(name + "value changes counted without their values (goal 0)", "lines",
                           changes.countedWithoutValues);
    }
}
BENCHMARK_CAPTURE(BM_VehicleLoad, changing, true)->Iterations(1)->Unit(benchmark::kSecond);
BENCHMARK_CAPTURE(BM_VehicleLoad, fixed, false)->Iterations(1)->Unit(benchmark::kSecond);

}  // namespace

int main(int argc, char** argv) {
    if (argc >= 2 && std::strcmp(argv[1], kChildFlag) == 0) return RunChild();
    // By hand, to profile a program started with --run-program (the ports
    // from TALVO_BENCH_UDP_PORT and TALVO_BENCH_TCP_PORT):
    //   bench_program_load --send-load <udp port> <seconds> changing|fixed [packets/s [signals.txt]]
    // (a program under callgrind keeps up with some 20 packets a second). The
    // frames carry the signals listed in the program's signals.txt (written
    // in its folder once its link is up) when that file is given.
    if (argc >= 5 && argc <= 7 && std::strcmp(argv[1], kSendFlag) == 0) {
        const int perSecond = argc >= 6 ? std::atoi(argv[5]) : kPacketsPerSecond;
        const std::set<std::uint16_t> taken = argc == 7 ? TakenSignals(argv[6]) : std::set<std::uint16_t>();
        const std::vector<Frame> frames = LoadFrames(taken);
        std::size_t takenSent = 0;
        for (const Frame& f : frames) takenSent += f.takenSignals;
        const long sent = SendLoad(static_cast<std::uint16_t>(std::atoi(argv[2])), frames,
                                   std::strcmp(argv[4], "fixed") != 0, std::atof(argv[3]), perSecond);
        std::printf("%ld packets sent, %zu of the program's signals in each\n", sent, takenSent);
        return 0;
    }
    if (!InitializeInterleaved(argc, argv, 3)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    bench_summary::Print("The whole program, fresh processes; a shared machine sways these figures (see uptime)");
    benchmark::Shutdown();
    return 0;
}
