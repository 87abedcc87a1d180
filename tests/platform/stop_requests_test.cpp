// The requests to end the program: signals and the program's own, taken to
// one stop on a thread of their own.

#include "platform/stop_requests.h"

#include <gtest/gtest.h>

#include <atomic>
#include <csignal>
#include <mutex>
#include <thread>
#include <vector>

#include "support/wait_for.h"

namespace {

struct Stops {
    std::mutex mutex;
    std::vector<int> signals;
    std::vector<std::thread::id> threads;
    // Whether the request shows, for the steps the stop waits for, when it runs.
    std::vector<bool> requested;

    std::function<void(int)> recorder() {
        return [this](int signal) {
            std::lock_guard<std::mutex> lock(mutex);
            signals.push_back(signal);
            threads.push_back(std::this_thread::get_id());
            requested.push_back(platform::StopRequested());
        };
    }
    std::size_t count() {
        std::lock_guard<std::mutex> lock(mutex);
        return signals.size();
    }
};

void (*HandlerOf(int signal))(int) {
    struct sigaction now = {};
    ::sigaction(signal, nullptr, &now);
    return now.sa_handler;
}

// The stop signals as a terminal's foreground program has them, whatever
// the test program was handed: started as a background job it finds SIGINT
// ignored, which a catch keeps ignored.
class StopRequests : public ::testing::Test {
protected:
    void SetUp() override {
        for (std::size_t i = 0; i < 2; ++i) ::sigaction(kSignals[i], nullptr, &mInherited[i]);
        ::signal(SIGINT, SIG_DFL);
        ::signal(SIGTERM, SIG_DFL);
    }
    void TearDown() override {
        for (std::size_t i = 0; i < 2; ++i) ::sigaction(kSignals[i], &mInherited[i], nullptr);
    }

private:
    static constexpr int kSignals[2] = {SIGINT, SIGTERM};
    struct sigaction mInherited[2] = {};
};

TEST_F(StopRequests, FirstRequestStopsOnceOnAThreadOfItsOwn) {
    struct Case {
        const char* name;
        int signal;  // 0: the program's own request
    };
    for (const Case& c : {Case{"own request", 0}, Case{"SIGTERM", SIGTERM}, Case{"SIGINT", SIGINT}}) {
        SCOPED_TRACE(c.name);
        EXPECT_FALSE(platform::RequestStop()) << "nothing catches yet";
        Stops stops;
        ASSERT_TRUE(platform::CatchStopRequests(stops.recorder()));
        EXPECT_FALSE(platform::CatchStopRequests(stops.recorder())) << "caught already";
        EXPECT_NE(HandlerOf(SIGINT), SIG_DFL);
        EXPECT_NE(HandlerOf(SIGTERM), SIG_DFL);
        if (c.signal == 0)
            EXPECT_TRUE(platform::RequestStop());
        else
            ASSERT_EQ(std::raise(c.signal), 0);
        ASSERT_TRUE(talvo::test::WaitFor([&]() { return stops.count() == 1; }));
        // From then on a signal ends the process as it would without us.
        EXPECT_TRUE(talvo::test::WaitFor([]() { return HandlerOf(SIGINT) == SIG_DFL; }));
        EXPECT_EQ(HandlerOf(SIGTERM), SIG_DFL);
        EXPECT_TRUE(platform::RequestStop());  // a second request stops nothing more
        platform::ReleaseStopRequests();
        platform::ReleaseStopRequests();
        EXPECT_EQ(stops.signals, std::vector<int>{c.signal});
        EXPECT_NE(stops.threads.front(), std::this_thread::get_id());
        EXPECT_EQ(stops.requested, std::vector<bool>{true});
        EXPECT_TRUE(platform::StopRequested()) << "kept";
    }
}

TEST_F(StopRequests, ReleaseRestoresTheSignalsAndMayComeFromTheStop) {
    Stops stops;
    ASSERT_TRUE(platform::CatchStopRequests(stops.recorder()));
    platform::ReleaseStopRequests();
    EXPECT_EQ(HandlerOf(SIGINT), SIG_DFL);
    EXPECT_EQ(HandlerOf(SIGTERM), SIG_DFL);
    EXPECT_EQ(stops.count(), 0u);

    // A signal ignored before the catch (a background job's SIGINT) stays ignored.
    ::signal(SIGINT, SIG_IGN);
    std::atomic<bool> released{false};
    ASSERT_TRUE(platform::CatchStopRequests([&released](int) {
        platform::ReleaseStopRequests();
        released = true;
    }));
    EXPECT_EQ(HandlerOf(SIGINT), SIG_IGN);
    EXPECT_NE(HandlerOf(SIGTERM), SIG_DFL);
    EXPECT_TRUE(platform::RequestStop());
    ASSERT_TRUE(talvo::test::WaitFor([&]() { return released.load(); }));
    EXPECT_FALSE(platform::RequestStop());
    EXPECT_EQ(HandlerOf(SIGINT), SIG_IGN);
    EXPECT_EQ(HandlerOf(SIGTERM), SIG_DFL);
    ::signal(SIGINT, SIG_DFL);

    // Caught again afterwards, as a new run would.
    ASSERT_TRUE(platform::CatchStopRequests(stops.recorder()));
    EXPECT_TRUE(platform::RequestStop());
    EXPECT_TRUE(talvo::test::WaitFor([&]() { return stops.count() == 1; }));
    platform::ReleaseStopRequests();
}

}  // namespace
