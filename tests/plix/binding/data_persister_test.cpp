/*
 * Covers a key-value store restored from a file, the slot that holds the store in use, the loop
 * for storage tasks and the table of strings by id. Tests on the process-wide slot keep the
 * previous store and put it back at the end. Those about first use build a DataPersisterSlot of
 * their own, since the shared one may already have made its default.
 */
#include "plix/binding/data_persister.h"

#include <gtest/gtest.h>

#include <atomic>
#include <filesystem>
#include <vector>

#include "support/log_capture.h"
#include "support/temp_dir.h"
#include "support/storage_loop.h"

using talvo::test::LogCapture;
using talvo::test::ReadTextFile;
using talvo::test::ScopedTempDir;
using talvo::test::WaitFor;
using talvo::test::WriteTextFile;

using talvo::test::DrainStorageLoop;

namespace {

// Answers every key with the same text and ignores what is set, so a get shows whether this store
// is the one installed.
class MemoryPersister : public plix::IDataPersister {
public:
    std::string get(const std::string&) override { return "from memory"; }
    int set(const std::string&, const std::string&) override { return 0; }
};

}  // namespace

TEST(DataPersister, RestoresItsFileAndWorksOnMemoryOnly) {
    ScopedTempDir dir;
    WriteTextFile("bpd.dat", "Themes_type=2,Themes_Reminder=1,");
    LogCapture capture;
    plix::DataPersister store("bpd.dat");
    EXPECT_EQ(store.get("Themes_type"), "2");
    EXPECT_EQ(store.get("Themes_Reminder"), "1");
    // An absent key reads as an empty string, so callers cannot tell it from an empty value.
    EXPECT_EQ(store.get("absent"), "");

    EXPECT_EQ(store.set("new", "7"), 0);
    EXPECT_EQ(store.set("Themes_type", "3"), 0);
    EXPECT_EQ(store.get("new"), "7");
    EXPECT_EQ(store.get("Themes_type"), "3");
    // A set does not reach the file: it still has type 2 while memory has 3.
    EXPECT_EQ(ReadTextFile("bpd.dat"), "Themes_type=2,Themes_Reminder=1,");
    EXPECT_TRUE(capture.lines().empty());
}

TEST(DataPersister, MissingFileLogsRestoreFailedAndStartsEmpty) {
    ScopedTempDir dir;
    LogCapture capture;
    plix::DataPersister store("bpd.dat");
    // A failed restore still leaves a usable, empty store.
    EXPECT_EQ(store.get("anything"), "");
    EXPECT_EQ(capture.lines(), (std::vector<std::string>{"[PersistantData] To_Restore_File_Not_Found",
                                                         "[DataPersister] 0, restore failed"}));
}

TEST(DataPersisterSlot, SetInstallsAndGetReturnsTheInstalledStore) {
    const std::shared_ptr<plix::IDataPersister> previous = plix::GetDataPersister();
    ASSERT_NE(previous, nullptr);
    auto mine = std::make_shared<MemoryPersister>();
    plix::SetDataPersister(mine);
    EXPECT_EQ(plix::GetDataPersister(), mine);
    EXPECT_EQ(plix::GetDataPersister()->get("k"), "from memory");

    LogCapture capture;
    // Null is refused with a log line and the installed store stays.
    plix::SetDataPersister(nullptr);
    EXPECT_EQ(plix::GetDataPersister(), mine);
    EXPECT_TRUE(capture.containsSubstring("[SetDataPersister] "));

    plix::SetDataPersister(previous);
    EXPECT_EQ(mine.use_count(), 1);  // the slot let go of it
}

TEST(DataPersisterSlot, ConcurrentReadsWhileTheStoreIsReplaced) {
    const std::shared_ptr<plix::IDataPersister> previous = plix::GetDataPersister();
    std::atomic<bool> stop{false};
    std::atomic<int> reads{0};
    for (int i = 0; i < 3; ++i) {
        plix::GetPersistentBindableStorageLoop().post([&] {
            while (!stop) {
                plix::GetDataPersister()->get("k");
                ++reads;
            }
        });
    }
    for (int i = 0; i < 2000; ++i) plix::SetDataPersister(std::make_shared<MemoryPersister>());
    // Makes sure that a reader has run at all; without this the test could pass with no reads.
    EXPECT_TRUE(WaitFor([&] { return reads.load() > 0; }));
    // The order matters: the readers loop until stop is set, so draining first would never finish.
    // The drain must come before the test returns, because the tasks refer to its locals.
    stop = true;
    DrainStorageLoop();
    plix::SetDataPersister(previous);
}

TEST(StorageLoop, IsOneStartedLoopRunningTasksInPostingOrder) {
    plix::ThreadLoop& first = plix::GetPersistentBindableStorageLoop();
    EXPECT_EQ(&first, &plix::GetPersistentBindableStorageLoop());
    EXPECT_TRUE(first.isStarted());
    EXPECT_EQ(first.name(), "PersistentBindableStorage");

    std::vector<int> order;  // only touched on the loop until drained
    // i is captured by value, since the loop moves on before the task runs.
    for (int i = 0; i < 50; ++i) first.post([&order, i] { order.push_back(i); });
    DrainStorageLoop();
    ASSERT_EQ(order.size(), 50u);
    for (int i = 0; i < 50; ++i) EXPECT_EQ(order[i], i);
}

TEST(StringData, NonZeroIdsAreEnteredInTheTable) {
    auto& table = plix::StringData::registry();
    plix::StringData none(0);
    // Id 0 means no entry, so such an object is not found through the table.
    EXPECT_EQ(table.count(0), 0u);
    EXPECT_EQ(none.value(), "");
    {
        plix::StringData first(5);
        EXPECT_EQ(table.at(5), &first);
        // A later object with the same id takes the entry over. The table holds plain pointers, so
        // the entry has to go when the objects do.
        plix::StringData second(5);
        EXPECT_EQ(table.at(5), &second);
        second.set("text");
        EXPECT_EQ(table.at(5)->value(), "text");
    }
    EXPECT_EQ(table.count(5), 0u);
}

TEST(DataPersisterSlot, FirstGetMakesTheDefaultStoreOnItsFile) {
    ScopedTempDir dir;
    WriteTextFile("bpd.dat", "a=1,b=2,");
    LogCapture capture;
    plix::DataPersisterSlot slot("bpd.dat");
    EXPECT_TRUE(capture.lines().empty());  // nothing happens before the first use
    const auto store = slot.get();
    ASSERT_NE(store, nullptr);
    EXPECT_EQ(store->get("a"), "1");
    EXPECT_EQ(store->get("b"), "2");
    EXPECT_EQ(slot.get(), store);
    EXPECT_TRUE(capture.lines().empty());

    // The missing file is reported at the first get, not when the slot is built.
    plix::DataPersisterSlot missing("missing.dat");
    EXPECT_EQ(missing.get()->get("a"), "");
    EXPECT_EQ(capture.lines(), (std::vector<std::string>{"[PersistantData] To_Restore_File_Not_Found",
                                                         "[DataPersister] 0, restore failed"}));
}

TEST(DataPersisterSlot, FirstSetMakesTheDefaultStoreBeforeReplacingIt) {
    ScopedTempDir dir;
    LogCapture capture;
    plix::DataPersisterSlot slot("bpd.dat");
    auto mine = std::make_shared<MemoryPersister>();
    // The default store is made even though it is replaced at once, which is why the two restore
    // lines appear.
    slot.set(mine);
    EXPECT_EQ(capture.lines(), (std::vector<std::string>{"[PersistantData] To_Restore_File_Not_Found",
                                                         "[DataPersister] 0, restore failed"}));
    EXPECT_EQ(slot.get(), mine);
    capture.clear();
    slot.set(std::make_shared<MemoryPersister>());
    EXPECT_TRUE(capture.lines().empty());  // the default is made only once
    // Only the local pointer is left, so the slot released the store it replaced.
    EXPECT_EQ(mine.use_count(), 1);
}
