#pragma once
// Runs selected tests of the current test program in a new process, for
// behaviour that only a fresh process shows (what static initialisation does,
// first uses of process-wide objects). The child runs in the given working
// directory with TALVO_TEST_CHILD=1 set. The bodies meant only for the child
// are written TALVO_CHILD_TEST(suite, name) (TALVO_CHILD_TEST_F(fixture, name)
// with a fixture): the program has them only when it runs as the child, so a
// listing of its tests (CTest's) or a run of it whole does not name them.

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

namespace talvo::test {

inline bool InTestChild() {
    const char* flag = std::getenv("TALVO_TEST_CHILD");
    return flag != nullptr && std::string(flag) == "1";
}

// A test body registered with the program only in the child process.
#define TALVO_CHILD_TEST_WITH_(suite, name, fixture)                                                    \
    class suite##_##name##_ChildBody : public fixture {                                                 \
    public:                                                                                             \
        void TestBody() override;                                                                       \
    };                                                                                                  \
    [[maybe_unused]] const bool suite##_##name##_child_registered =                                     \
        ::talvo::test::InTestChild() &&                                                                 \
        (::testing::RegisterTest(#suite, #name, nullptr, nullptr, __FILE__, __LINE__,                   \
                                 []() -> fixture* { return new suite##_##name##_ChildBody(); }) != nullptr); \
    void suite##_##name##_ChildBody::TestBody()
#define TALVO_CHILD_TEST(suite, name) TALVO_CHILD_TEST_WITH_(suite, name, ::testing::Test)
#define TALVO_CHILD_TEST_F(fixture, name) TALVO_CHILD_TEST_WITH_(fixture, name, fixture)

// A second limit for a child that is to end at a moment it marks: once the
// file `marker` (relative to the child's directory) exists, the child has
// `limit` left to end. `ended` gets how long after the marker's appearance
// it ended (negative while the marker never appeared).
struct MarkedEnd {
    std::string marker;
    std::chrono::milliseconds limit{0};
    std::chrono::milliseconds ended{-1};
};

// Runs this program with --gtest_filter=<filter> in `directory`. Returns the
// child's exit status, or -1 when it could not be run, was killed, or did not
// finish within the limit (it is then killed), or within the marked end's.
inline int RunTestsInChild(const std::string& filter, const std::string& directory,
                           std::chrono::seconds limit = std::chrono::seconds(30), MarkedEnd* markedEnd = nullptr) {
    // Everything the child needs is prepared before fork: after it only
    // chdir, setenv-free execve and _exit run.
    std::string self(4096, '\0');
    const ssize_t length = ::readlink("/proc/self/exe", self.data(), self.size() - 1);
    if (length <= 0) return -1;
    self.resize(static_cast<std::size_t>(length));
    std::string filterArg = "--gtest_filter=" + filter;
    std::vector<char*> argv{self.data(), filterArg.data(), nullptr};

    std::vector<std::string> envStrings;
    for (char** e = environ; *e != nullptr; ++e) {
        std::string entry(*e);
        if (entry.rfind("TALVO_TEST_CHILD=", 0) != 0) envStrings.push_back(entry);
    }
    envStrings.push_back("TALVO_TEST_CHILD=1");
    std::vector<char*> envp;
    for (auto& s : envStrings) envp.push_back(s.data());
    envp.push_back(nullptr);

    const pid_t pid = ::fork();
    if (pid < 0) return -1;
    if (pid == 0) {
        if (::chdir(directory.c_str()) != 0) ::_exit(126);
        ::execve(argv[0], argv.data(), envp.data());
        ::_exit(127);
    }
    auto deadline = std::chrono::steady_clock::now() + limit;
    const std::string marker = markedEnd != nullptr ? directory + "/" + markedEnd->marker : std::string();
    std::chrono::steady_clock::time_point marked{};
    int status = 0;
    for (;;) {
        const pid_t done = ::waitpid(pid, &status, WNOHANG);
        const auto now = std::chrono::steady_clock::now();
        if (done == pid) {
            if (marked != std::chrono::steady_clock::time_point{})
                markedEnd->ended = std::chrono::duration_cast<std::chrono::milliseconds>(now - marked);
            else if (!marker.empty() && ::access(marker.c_str(), F_OK) == 0)
                markedEnd->ended = std::chrono::milliseconds(0);  // marked and ended between two looks
            break;
        }
        if (done < 0) return -1;
        if (!marker.empty() && marked == std::chrono::steady_clock::time_point{} &&
            ::access(marker.c_str(), F_OK) == 0) {
            marked = now;
            deadline = std::min(deadline, now + markedEnd->limit);
        }
        if (now > deadline) {
            ::kill(pid, SIGKILL);
            ::waitpid(pid, &status, 0);
            // Killed after the mark: the time it ran on since, the limit's.
            if (marked != std::chrono::steady_clock::time_point{})
                markedEnd->ended = std::chrono::duration_cast<std::chrono::milliseconds>(now - marked);
            return -1;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

}  // namespace talvo::test
