/*
 * Checks how a persistent bindable takes its start value from the installed store and writes
 * changes back. Values are kept as decimal text under a key, and the writes run later on a storage
 * loop thread. So each test installs a recording store, builds or changes a value, drains the loop
 * and only then compares the recorded writes. The installed store is process-wide, so the fixture
 * puts the earlier one back afterwards.
 */
#include "plix/binding/persistent_bindable.h"

#include <gtest/gtest.h>

#include <limits>

#include <atomic>
#include <map>
#include <mutex>
#include <utility>
#include <vector>

#include "support/log_capture.h"
#include "support/storage_loop.h"

using talvo::test::LogCapture;
using talvo::test::WaitFor;

using talvo::test::DrainStorageLoop;

namespace {

// 4000000000 is above the signed 32-bit maximum of 2147483647, so its text comes out right only if
// the value is written as an unsigned number.
enum class Colour : std::uint32_t { Red = 0, Green = 3, Blue = 4000000000u };

// Records every write, with the thread that made it.
class RecordingPersister : public plix::IDataPersister {
public:
    explicit RecordingPersister(std::map<std::string, std::string> values = {}) : mValues(std::move(values)) {}

    std::string get(const std::string& key) override {
        std::lock_guard<std::mutex> lock(mMutex);
        auto it = mValues.find(key);
        return it == mValues.end() ? std::string() : it->second;
    }
    // Updates the readable value and appends to both logs under one lock, so mWrites[i] and
    // mThreads[i] belong to the same call and repeated writes of a key stay visible.
    int set(const std::string& key, const std::string& value) override {
        std::lock_guard<std::mutex> lock(mMutex);
        mValues[key] = value;
        mWrites.emplace_back(key, value);
        mThreads.push_back(plix::ThreadUtil::currentThreadId());
        return 0;
    }
    // Returns a copy made under the lock, since the storage thread may append while the test
    // thread compares.
    std::vector<std::pair<std::string, std::string>> writes() {
        std::lock_guard<std::mutex> lock(mMutex);
        return mWrites;
    }
    std::vector<std::int64_t> threads() {
        std::lock_guard<std::mutex> lock(mMutex);
        return mThreads;
    }

private:
    std::mutex mMutex;
    std::map<std::string, std::string> mValues;
    std::vector<std::pair<std::string, std::string>> mWrites;
    std::vector<std::int64_t> mThreads;
};

using Writes = std::vector<std::pair<std::string, std::string>>;

class PersistentBindableTest : public testing::Test {
protected:
    void install(std::map<std::string, std::string> values = {}) {
        DrainStorageLoop();  // writes posted earlier (by process-wide values) go to the store of their time
        store = std::make_shared<RecordingPersister>(std::move(values));
        plix::SetDataPersister(store);
    }
    void TearDown() override {
        // Lets pending writes reach this test's store before the previous one is back in place.
        DrainStorageLoop();
        plix::SetDataPersister(previous);
    }

    // Initialised when the fixture is constructed, before a test can call install().
    std::shared_ptr<plix::IDataPersister> previous = plix::GetDataPersister();
    std::shared_ptr<RecordingPersister> store;
};

}  // namespace

TEST_F(PersistentBindableTest, EmptyStoreStartsAtTheDefaultAndWritesItOnce) {
    install();
    plix::PersistentBindable<Colour> value("Colour", Colour::Green);
    EXPECT_EQ(value.value(), Colour::Green);
    EXPECT_STREQ(value.key.c_str(), "Colour");
    EXPECT_EQ(value.defaultValue, Colour::Green);
    DrainStorageLoop();
    EXPECT_EQ(store->writes(), (Writes{{"Colour", "3"}}));
    // The constructing thread only hands the write over; the store is called on the storage loop's
    // thread.
    EXPECT_NE(store->threads().front(), plix::ThreadUtil::currentThreadId());
    EXPECT_EQ(store->threads().front(), plix::GetPersistentBindableStorageLoop().threadId());
}

TEST_F(PersistentBindableTest, StoredTextGivesTheStartValueAndIsWrittenBack) {
    struct Case {
        const char* stored;
        int expected;
        const char* written;
    };
    // -5 travels as 4294967291, which is 4294967296 - 5, and reading that text wraps it back to
    // -5.
    const Case cases[] = {
        {"5", 5, "5"},
        {"  42abc", 42, "42"},           // white space skipped, digits up to the first other character
        {"-1", -1, "4294967295"},        // written back as an unsigned number
        {"4294967295", -1, "4294967295"},  // ... and read back as the value it was written from
        {"4294967291", -5, "4294967291"},
        {"2147483648", std::numeric_limits<int>::min(), "2147483648"},
        {"4294967296", 7, "7"},          // above 32 bits: the default
        {"junk", 7, "7"},                // not a number: the default
        {"99999999999", 7, "7"},         // does not fit in 32 bits: the default
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored);
        install({{"Number", c.stored}});
        LogCapture capture;
        plix::PersistentBindable<int> value("Number", 7);
        EXPECT_EQ(value.value(), c.expected);
        DrainStorageLoop();
        EXPECT_EQ(store->writes(), (Writes{{"Number", c.written}}));
        // Only the rows that fall back expect 7, so this comparison asks for the warning in
        // exactly those rows and for its absence in the others.
        EXPECT_EQ(capture.contains(std::string("[PersistentBindable] Number: the stored ") + c.stored +
                                   " is not a 32-bit number, the default is used, 7"),
                  c.expected == 7);
    }
}

TEST_F(PersistentBindableTest, OnlyRealChangesAreWrittenInOrder) {
    install({{"Colour", "0"}});
    // The stored 0 wins over the default, so the value starts as Red.
    plix::PersistentBindable<Colour> value("Colour", Colour::Green);
    int changes = 0;
    auto handle = value.bind([&changes] { ++changes; });
    value.set(Colour::Red);  // the value it holds: nothing written
    value.set(Colour::Green);
    value.set(Colour::Blue);
    value.set(Colour::Red);
    DrainStorageLoop();
    EXPECT_EQ(changes, 3);
    // The first entry is the write-back of the start value; the three real changes follow.
    EXPECT_EQ(store->writes(),
              (Writes{{"Colour", "0"}, {"Colour", "3"}, {"Colour", "4000000000"}, {"Colour", "0"}}));
    EXPECT_EQ(store->get("Colour"), "0");
    value.unbind(handle);
}

TEST_F(PersistentBindableTest, WritesGoToTheStoreInstalledWhenTheyRun) {
    install();
    plix::PersistentBindable<bool> flag("Flag", false);
    DrainStorageLoop();
    auto first = store;
    install();
    flag.set(true);
    DrainStorageLoop();
    EXPECT_EQ(first->writes(), (Writes{{"Flag", "0"}}));
    EXPECT_EQ(store->writes(), (Writes{{"Flag", "1"}}));
}
