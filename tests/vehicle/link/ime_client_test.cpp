/*
 * Runs the input-method client against a scripted service, so that a test decides when the
 * connection opens, what each request returns and when the service disappears. The manager's
 * reader works on its own thread: it opens the service, sends a request and blocks in the fake
 * until a reply is queued or the fake is released. Decoded feature lists end in a recording
 * listener, which the tests poll. A test whose reader may still be waiting calls release before
 * shutdown, since nothing else in the fake would wake that reader. The thread base class, the
 * controller's log lines and the desktop service are tested separately at the end.
 */
#include "vehicle/link/ime_client.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <condition_variable>
#include <cstring>
#include <deque>
#include <mutex>
#include <string>
#include <system_error>
#include <vector>

#include "support/log_capture.h"
#include "support/wait_for.h"

namespace {

using talvo::test::LogCapture;
using talvo::test::WaitFor;
using Bytes = std::vector<std::uint8_t>;
using vz::ime::ImeFeature;

// An input-method service for tests: opens after a chosen number of failures
// (never with -1), answers each request with the next queued reply (a
// request waits for one) and lets the retries run without waiting.
class FakeImeService : public vz::ime::ImeServicePort {
public:
    // Compared with the open count after it was raised, so 2 fails the first and second open and
    // lets the third through. Set it before a listener is given to the manager, because it is
    // written without the mutex.
    int failingOpens = 0;
    // Why the service is missing where that is normal; null where it is not.
    const char* absent = nullptr;
    const char* absence() const override { return absent; }

    void reply(Bytes bytes) { push({std::move(bytes), 0}); }
    // Queues a failure instead of bytes: exchange returns -1 with ESRCH in errno, which makes the
    // reader connect again.
    void gone() { push({{}, ESRCH}); }
    // Lets every waiting and later request return with nothing.
    void release() {
        {
            // The flag changes under the mutex, so a request that has just tested its wait
            // condition cannot miss the notification. It is never reset: later requests do not
            // block either.
            std::lock_guard<std::mutex> lock(mMutex);
            mReleased = true;
        }
        mChanged.notify_all();
    }
    int opens() {
        std::lock_guard<std::mutex> lock(mMutex);
        return mOpens;
    }
    std::vector<Bytes> requests() {
        std::lock_guard<std::mutex> lock(mMutex);
        return mRequests;
    }

    int open(const char* name) override {
        std::lock_guard<std::mutex> lock(mMutex);
        EXPECT_STREQ(name, "vz/libime");
        // Failed attempts count too, so opens() gives the number of tries, not of connections.
        ++mOpens;
        if (failingOpens < 0 || mOpens <= failingOpens) {
            errno = ENOENT;
            return -1;
        }
        // An arbitrary connection id; exchange checks that the client passes the same one back.
        return 7;
    }
    int exchange(int connectionId, const Bytes& request, std::uint8_t* reply, std::size_t size) override {
        std::unique_lock<std::mutex> lock(mMutex);
        EXPECT_EQ(connectionId, 7);
        EXPECT_EQ(size, 2049u);
        mRequests.push_back(request);
        // Queued entries win over a release: those still in the queue are handed out first, and a
        // request gets EINTR once the queue is empty.
        mChanged.wait(lock, [&] { return !mQueue.empty() || mReleased; });
        if (mQueue.empty()) {
            errno = EINTR;
            return -1;
        }
        Entry entry = std::move(mQueue.front());
        mQueue.pop_front();
        if (entry.error != 0) {
            errno = entry.error;
            return -1;
        }
        // The length is not checked against size, so a test must queue replies that fit the
        // client's buffer of 2049 bytes.
        std::memcpy(reply, entry.bytes.data(), entry.bytes.size());
        return static_cast<int>(entry.bytes.size());
    }
    // With no delay the 21 attempts of an unreachable service finish at once instead of slowing
    // the test.
    std::chrono::milliseconds retryDelay() const override { return std::chrono::milliseconds(0); }

private:
    // An error of 0 marks a reply; any other value goes into errno and the bytes are ignored.
    struct Entry {
        Bytes bytes;
        int error;
    };
    void push(Entry entry) {
        {
            std::lock_guard<std::mutex> lock(mMutex);
            mQueue.push_back(std::move(entry));
        }
        mChanged.notify_all();
    }
    std::mutex mMutex;
    std::condition_variable mChanged;
    std::deque<Entry> mQueue;
    std::vector<Bytes> mRequests;
    int mOpens = 0;
    bool mReleased = false;
};

// Flattens the pairs of successive lists into one sequence and counts the calls separately, so a
// test can tell two lists of one pair from one list of two. The mutex is needed because the reader
// thread writes while the test thread polls.
struct RecordingListener : vz::ime::IImeEventListener {
    void onImeFeatureUpdated(const std::vector<ImeFeature>& features) override {
        std::lock_guard<std::mutex> lock(mutex);
        for (const ImeFeature& f : features) pairs.emplace_back(f.id, f.status);
        ++lists;
    }
    std::vector<std::pair<int, int>> seen() {
        std::lock_guard<std::mutex> lock(mutex);
        return pairs;
    }
    int listCount() {
        std::lock_guard<std::mutex> lock(mutex);
        return lists;
    }
    std::mutex mutex;
    std::vector<std::pair<int, int>> pairs;
    int lists = 0;
};

// The lines of the log that begin with the text.
std::size_t LinesStartingWith(LogCapture& log, const std::string& text) {
    std::size_t count = 0;
    // Searching backwards from position 0 can match only at the start of the line, which makes
    // this a prefix test.
    for (const std::string& line : log.lines()) count += line.rfind(text, 0) == 0 ? 1 : 0;
    return count;
}

TEST(ImeClientTest, UnreachableServiceIsTriedTwentyOneTimesThenTheReaderEnds) {
    LogCapture log;
    FakeImeService service;
    service.failingOpens = -1;
    vz::ime::ImeClientManagerImpl manager(service);
    auto listener = std::make_shared<RecordingListener>();
    manager.setListener(listener);
    // One first attempt and twenty retries make 21. The log shows the same sum: one full line and
    // a count of 20 repeats.
    ASSERT_TRUE(WaitFor([&] { return manager.waitForState(0, 0) && service.opens() == 21; }));
    EXPECT_TRUE(manager.join());
    // A failure a retry delay apart: the first line, then the count.
    EXPECT_EQ(log.count("[ImeClientConnection] name_open  failed: , vz/libime"), 1u);
    EXPECT_TRUE(log.contains("[ImeClientConnection] name_open  failed: , vz/libime (repeated 20 more times)"));
    EXPECT_TRUE(service.requests().empty());

    // The connection is given up for good: a new listener starts nothing.
    listener.reset();
    auto second = std::make_shared<RecordingListener>();
    manager.setListener(second);
    manager.shutdown();
    EXPECT_EQ(service.opens(), 21);
    // Feature lists still reach the listener through the decoder.
    manager.onFeatureData({64, 1});
    EXPECT_EQ(second->seen(), (std::vector<std::pair<int, int>>{{64, 1}}));
}

// Where the service is missing as a rule (the desktop), the 21 attempts
// write one line, which says why.
TEST(ImeClientTest, AServiceThePlatformHasNotIsNamedOnceWithItsReason) {
    LogCapture log;
    FakeImeService service;
    service.failingOpens = -1;
    service.absent = "normal here";
    vz::ime::ImeClientManagerImpl manager(service);
    manager.setListener(std::make_shared<RecordingListener>());
    ASSERT_TRUE(WaitFor([&] { return manager.waitForState(0, 0) && service.opens() == 21; }));
    EXPECT_TRUE(manager.join());
    EXPECT_EQ(LinesStartingWith(log, "[ImeClientConnection] name_open  failed: , vz/libime"), 1u);
    EXPECT_TRUE(log.containsSubstring("normal here"));
    manager.shutdown();
}

// Calls the decoder directly. An odd length discards the whole message, so {5, 1, 7} does not even
// yield the pair 5, 1. The id 255 shows that bytes are read as unsigned; as signed values it would
// come out as -1.
TEST(ImeClientTest, FeatureBytesAreDecodedPairwise) {
    struct Case {
        const char* name;
        Bytes bytes;
        std::vector<std::pair<int, int>> features;
    };
    const Case cases[] = {
        {"two pairs", {5, 1, 7, 0}, {{5, 1}, {7, 0}}},
        {"odd count", {5, 1, 7}, {}},
        {"empty", {}, {}},
        {"high ids", {255, 2}, {{255, 2}}},
    };
    // No reply is queued, so a reader that connects just waits in exchange, and the lists seen
    // here come from the direct calls alone.
    FakeImeService service;
    vz::ime::ImeClientManagerImpl manager(service);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LogCapture log;
        auto listener = std::make_shared<RecordingListener>();
        manager.setListener(listener);
        manager.onFeatureData(c.bytes);
        EXPECT_TRUE(log.contains("[ImeClientManagerImpl] data.size() , " + std::to_string(c.bytes.size())));
        EXPECT_EQ(listener->seen(), c.features);
        // A message that yields no features does not call the listener at all, rather than passing
        // it an empty list.
        EXPECT_EQ(listener->listCount(), c.features.empty() ? 0 : 1);
    }
    service.release();
    manager.shutdown();
}

TEST(ImeClientTest, ReaderHandsFeatureListsOnAndReconnectsAfterTheServiceWentAway) {
    LogCapture log;
    FakeImeService service;
    service.failingOpens = 2;
    vz::ime::ImeClientManagerImpl manager(service);
    auto listener = std::make_shared<RecordingListener>();
    manager.setListener(listener);

    service.reply({4, 9, 5, 1});  // decoded from the type byte on
    service.reply({4, 9, 5});     // odd: dropped
    service.reply({17});          // another type: ignored
    service.gone();               // the next step connects again
    service.reply({4, 0});
    // Five entries give two lists: the first reply has two pairs and the last has one, while the
    // odd reply, the other type and the error add none.
    ASSERT_TRUE(WaitFor([&] { return listener->listCount() == 2; }));
    EXPECT_EQ(listener->seen(), (std::vector<std::pair<int, int>>{{4, 9}, {5, 1}, {4, 0}}));
    // Two failed opens, the third that succeeded and a fourth after the service went away.
    EXPECT_EQ(service.opens(), 4);
    EXPECT_EQ(log.count("[ImeClientConnection] name_open  failed: , vz/libime"), 1u);
    EXPECT_TRUE(log.contains("[ImeClientConnection] name_open  failed: , vz/libime (repeated 1 more times)"));
    EXPECT_EQ(log.count("[ImeClientConnection] Created a connection to service: , 7"), 2u);
    EXPECT_TRUE(log.contains("[ImeClientManagerImpl] features updated: , 2"));
    EXPECT_EQ(service.requests().front(), Bytes{3});

    // A second live listener replaces the first without a second reader.
    auto second = std::make_shared<RecordingListener>();
    manager.setListener(second);
    service.reply({4, 1, 6, 1});
    ASSERT_TRUE(WaitFor([&] { return second->listCount() == 1; }));
    // The old listener stays at its two lists, so the new reply went to its successor alone.
    EXPECT_EQ(listener->listCount(), 2);

    service.release();
    manager.shutdown();
    manager.shutdown();
    EXPECT_FALSE(manager.join());
}

TEST(ImeClientTest, ListsWithoutALiveListenerAreDropped) {
    LogCapture log;
    FakeImeService service;
    vz::ime::ImeClientManagerImpl manager(service);
    manager.onFeatureData({5, 1});
    EXPECT_TRUE(log.contains("[ImeClientManagerImpl] invalid IME_EventListener"));
    EXPECT_FALSE(log.containsSubstring("features updated"));
}

// A thread whose steps are counted; one step tries to join from inside.
class CountingThread : public vz::ime::AbstractThread {
public:
    // Stopping and joining must happen in this class: once its destructor has finished, the
    // counters are gone and the running thread would call a process() that no longer exists.
    ~CountingThread() override {
        requestStop();
        join();
    }
    std::atomic<int> steps{0};
    std::atomic<bool> selfJoinThrew{false};

protected:
    bool process() override {
        // Only the first step sees 0 here. A thread joining itself gets a system_error, which is
        // caught because an exception leaving the thread would end the test program.
        if (steps++ == 0) {
            try {
                join();
            } catch (const std::system_error&) {
                selfJoinThrew = true;
            }
        }
        return true;
    }
};

TEST(ImeClientTest, ThreadRunsUntilAStopIsRequested) {
    CountingThread thread;
    EXPECT_FALSE(thread.requestStop());
    EXPECT_FALSE(thread.join());
    thread.start();
    EXPECT_TRUE(thread.waitForState(1, 0) || thread.steps.load() > 0);
    // A second step can begin only after the first returned, so more than three steps prove that
    // the self-join attempt is over before its flag is read.
    ASSERT_TRUE(WaitFor([&] { return thread.steps.load() > 3; }));
    EXPECT_TRUE(thread.selfJoinThrew.load());
    EXPECT_TRUE(thread.requestStop());
    EXPECT_TRUE(thread.join());
    EXPECT_TRUE(thread.waitForState(0, 0));
    EXPECT_FALSE(thread.requestStop());
}

TEST(ImeControllerTest, LogsEachFeature) {
    LogCapture log;
    vz::csm::IMEController controller;
    controller.onImeFeatureUpdated({{64, 1}, {68, 0}});
    controller.onImeFeatureUpdated({});
    EXPECT_EQ(log.lines(), (std::vector<std::string>{
                               "[IMEController onImeFeatureUpdated] imeFeatures size , 2",
                               "[IMEController ] feature ID : , 64,  Status , 1",
                               "[IMEController ] feature ID : , 68,  Status , 0",
                               "[IMEController onImeFeatureUpdated] imeFeatures size , 0",
                           }));
}

TEST(ImeServiceTest, DesktopServiceNeverOpens) {
    // Cleared first, so that the ENOENT below must come from this call.
    errno = 0;
    EXPECT_EQ(vz::ime::PlatformImeServicePort().open("vz/libime"), -1);
    EXPECT_EQ(errno, ENOENT);
}

}  // namespace
