#pragma once
// The whole program in child processes, for the benchmarks that measure it
// from spawn to exit or while it runs: a fresh copy of sample/ to run in, the
// child started as this benchmark program again (its main calls
// RunProgramChild, which starts the program as app/startup/main.cpp does),
// and what the kernel says about the child while it runs.

#include <arpa/inet.h>
#include <dirent.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "app/startup/init_app_main.h"
#include "app/startup/rhmi_loader.h"
#include "renderer/rhmi_factory.h"
#include "vehicle/link/image_display_desktop.h"
#include "vehicle/link/vdata_client.h"

extern char** environ;

namespace program_child {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

// ------------------------------------------------------------ child side

// Starts the program as its own main does, after `beforeStart` (which may
// bind hooks of the benchmark); returns its exit code.
inline int RunProgramChild(const std::function<void()>& beforeStart = {}) {
    SetRhmiWidgetFactory([](int displayType, void* data) {
        return CreateRhmiWidget(static_cast<unsigned>(displayType), data);
    });
    SetDisplayWindowLookup([](int displayIndex) { return GetDisplayWidget(static_cast<quint64>(displayIndex)); });
    if (beforeStart) beforeStart();
    return InitAppMain(0, nullptr, nullptr);
}

// The vehicle-data ports of the child, from its environment (set by the
// parent), so that runs beside other programs on the machine take ports of
// their own; the defaults otherwise.
inline void UseLinkPortsFromEnvironment() {
    const char* udp = std::getenv("TALVO_BENCH_UDP_PORT");
    const char* tcp = std::getenv("TALVO_BENCH_TCP_PORT");
    if (udp && tcp)
        vz::inc::vdata::link_detail::SetLinkPorts(static_cast<std::uint16_t>(std::atoi(udp)),
                                                  static_cast<std::uint16_t>(std::atoi(tcp)));
}

// Microseconds of the steady clock (CLOCK_MONOTONIC, the same in every process).
inline std::int64_t NowUs() {
    return std::chrono::duration_cast<std::chrono::microseconds>(Clock::now().time_since_epoch()).count();
}

// ----------------------------------------------------------- parent side

// A fresh copy of the sample in a temporary folder; empty when none could be made.
inline fs::path SampleCopy(const char* sampleDir, const char* prefix = "talvo_bench") {
    std::string pattern = (fs::temp_directory_path() / (std::string(prefix) + "_XXXXXX")).string();
    if (mkdtemp(pattern.data()) == nullptr) return fs::path();
    fs::copy(sampleDir, pattern, fs::copy_options::recursive);
    return pattern;
}

// A loopback port that was free a moment ago, of the given socket type.
inline std::uint16_t FreePort(int type) {
    const int fd = ::socket(AF_INET, type, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t size = sizeof address;
    std::uint16_t port = 0;
    if (::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0 &&
        ::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &size) == 0)
        port = ntohs(address.sin_port);
    ::close(fd);
    return port;
}

struct Child {
    pid_t pid = -1;
    std::int64_t spawnedUs = 0;  // NowUs just before the spawn
};

// Starts this program (or `program`) with `args` in `directory`, offscreen,
// with `extraEnv` added; its standard output goes to `output` (or is
// discarded), its errors are discarded.
inline Child Spawn(const fs::path& directory, const std::vector<std::string>& args,
                   const std::vector<std::string>& extraEnv = {}, const fs::path& output = {},
                   const std::string& program = {}) {
    std::string self = program.empty() ? fs::read_symlink("/proc/self/exe").string() : program;
    std::vector<std::string> argStore{self};
    argStore.insert(argStore.end(), args.begin(), args.end());
    std::vector<char*> argv;
    for (std::string& a : argStore) argv.push_back(a.data());
    argv.push_back(nullptr);
    std::vector<std::string> env{"QT_QPA_PLATFORM=offscreen"};
    env.insert(env.end(), extraEnv.begin(), extraEnv.end());
    for (char** e = environ; *e != nullptr; ++e) {
        if (std::strncmp(*e, "QT_QPA_PLATFORM=", 16) != 0) env.emplace_back(*e);
    }
    std::vector<char*> envp;
    for (std::string& entry : env) envp.push_back(entry.data());
    envp.push_back(nullptr);

    const std::string out = output.empty() ? std::string("/dev/null") : (directory / output).string();
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    // posix_spawn has no chdir action before glibc 2.29 everywhere, so the
    // parent switches around the spawn.
    const fs::path previous = fs::current_path();
    fs::current_path(directory);
    Child child;
    child.spawnedUs = NowUs();
    const int spawned = posix_spawn(&child.pid, argv[0], &actions, nullptr, argv.data(), envp.data());
    fs::current_path(previous);
    posix_spawn_file_actions_destroy(&actions);
    if (spawned != 0) child.pid = -1;
    return child;
}

// The exit status, or -1 when it was killed or not run.
inline int Wait(const Child& child) {
    if (child.pid < 0) return -1;
    int status = 0;
    if (waitpid(child.pid, &status, 0) != child.pid || !WIFEXITED(status)) return -1;
    return WEXITSTATUS(status);
}

inline int Run(const fs::path& directory, const std::vector<std::string>& args,
               const std::vector<std::string>& extraEnv = {}) {
    return Wait(Spawn(directory, args, extraEnv));
}

// What the kernel counts of a running process, all threads together.
struct Usage {
    double cpuMs = 0;       // user and system time
    double wakeUps = 0;     // voluntary context switches of the live threads
    double rssKiB = 0;      // resident set
};

inline double StatusField(const std::string& path, const char* key) {
    std::ifstream in(path);
    std::string line;
    const std::size_t keyLength = std::strlen(key);
    while (std::getline(in, line)) {
        if (line.compare(0, keyLength, key) == 0) return std::atof(line.c_str() + keyLength);
    }
    return 0;
}

inline Usage UsageOf(pid_t pid) {
    Usage usage;
    const std::string base = "/proc/" + std::to_string(pid);
    std::ifstream stat(base + "/stat");
    std::string text((std::istreambuf_iterator<char>(stat)), std::istreambuf_iterator<char>());
    // The fields after the command name, which may hold spaces, start after its ')'.
    const std::size_t close = text.rfind(')');
    if (close != std::string::npos) {
        std::istringstream fields(text.substr(close + 2));
        std::string field;
        double utime = 0, stime = 0;
        for (int i = 3; i <= 15 && fields >> field; ++i) {
            if (i == 14) utime = std::atof(field.c_str());
            if (i == 15) stime = std::atof(field.c_str());
        }
        usage.cpuMs = (utime + stime) * 1000.0 / static_cast<double>(sysconf(_SC_CLK_TCK));
    }
    usage.rssKiB = StatusField(base + "/status", "VmRSS:");
    if (DIR* tasks = opendir((base + "/task").c_str())) {
        while (dirent* entry = readdir(tasks)) {
            if (entry->d_name[0] == '.') continue;
            usage.wakeUps += StatusField(base + "/task/" + entry->d_name + "/status", "voluntary_ctxt_switches:");
        }
        closedir(tasks);
    }
    return usage;
}

// One thread of a running process: its name, the processor time it has had
// (the scheduler's count, in ns, finer than the clock ticks of /proc/<pid>/stat)
// and its voluntary context switches (the times it went to sleep).
struct ThreadUsage {
    std::string name;
    double cpuNs = 0;
    double wakeUps = 0;
};

// The live threads of `pid` by thread id.
inline std::map<long, ThreadUsage> ThreadUsageOf(pid_t pid) {
    std::map<long, ThreadUsage> threads;
    const std::string tasks = "/proc/" + std::to_string(pid) + "/task/";
    DIR* dir = opendir(tasks.c_str());
    if (dir == nullptr) return threads;
    while (dirent* entry = readdir(dir)) {
        if (entry->d_name[0] == '.') continue;
        const std::string base = tasks + entry->d_name;
        ThreadUsage usage;
        std::ifstream comm(base + "/comm");
        std::getline(comm, usage.name);
        std::ifstream schedstat(base + "/schedstat");
        if (!(schedstat >> usage.cpuNs)) continue;  // ended meanwhile
        usage.wakeUps = StatusField(base + "/status", "voluntary_ctxt_switches:");
        threads[std::atol(entry->d_name)] = usage;
    }
    closedir(dir);
    return threads;
}

// Lines in a file so far.
inline double LinesIn(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return static_cast<double>(std::count(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>(), '\n'));
}

// The most lines of a log that carry one second's stamp ("%F %T" at the
// start of the line), from byte `from` of the file on (the first line there,
// cut by the offset, left out). A plain line (a start-up bracket, a chart's
// trace) carries no stamp and is not counted: at the turn of a second it
// cannot be told which second it came in.
inline double MostLinesInASecond(const fs::path& file, std::uintmax_t from) {
    std::ifstream in(file, std::ios::binary);
    in.seekg(static_cast<std::streamoff>(from));
    std::string line;
    if (from > 0) std::getline(in, line);
    std::map<std::string, double> lines;
    while (std::getline(in, line)) {
        const bool stamped = line.size() >= 19 && line[4] == '-' && line[7] == '-' && line[10] == ' ' &&
                             line[13] == ':' && line[16] == ':';
        if (stamped) ++lines[line.substr(0, 19)];
    }
    double most = 0;
    for (const auto& entry : lines) most = std::max(most, entry.second);
    return most;
}

}  // namespace program_child
