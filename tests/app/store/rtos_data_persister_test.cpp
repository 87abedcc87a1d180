#include "app/store/rtos_data_persister.h"

#include <gtest/gtest.h>

#include <atomic>
#include <filesystem>
#include <thread>
#include <vector>

#include "app/store/shared_bindables.h"
#include "support/log_capture.h"
#include "support/main_loop_runner.h"
#include "support/temp_dir.h"
#include "support/storage_loop.h"

using talvo::test::DrainMainLoop;
using talvo::test::LogCapture;
using talvo::test::ReadTextFile;
using talvo::test::ScopedTempDir;
using talvo::test::WaitFor;
using talvo::test::WriteTextFile;
using vz::csm::RtosDataPersister;
using Lines = std::vector<std::string>;

using talvo::test::DrainStorageLoop;

namespace {

// Each test works in a fresh folder. The display language is put back, and
// the process-wide store with it, so the tests leave no trace behind.
class RtosDataPersisterTest : public testing::Test {
protected:
    void TearDown() override {
        DrainMainLoop();
        DisplayLang.set(savedLanguage);
        DrainStorageLoop();
        plix::SetDataPersister(savedStore);
    }

    ScopedTempDir dir;
    const plix::eLanguageType savedLanguage = DisplayLang.value();
    const std::shared_ptr<plix::IDataPersister> savedStore = plix::GetDataPersister();
};

}  // namespace

// The first start has no file yet: nothing failed, so no failure is logged.
TEST_F(RtosDataPersisterTest, MissingFileStartsEmptyAndSaveCreatesIt) {
    LogCapture capture;
    RtosDataPersister store;
    EXPECT_EQ(capture.lines(), (Lines{"[PersistantData] To_Restore_File_Not_Found",
                                      "[RtosDataPersister::restore] mMap is empty and File not found"}));
    EXPECT_EQ(store.get("DisplayLang"), "");

    EXPECT_EQ(store.set("b", "2"), 0);
    EXPECT_EQ(store.set("a", "1"), 0);
    EXPECT_EQ(store.get("a"), "1");
    EXPECT_FALSE(std::filesystem::exists("RtosHmiData.txt"));  // memory only until saved
    EXPECT_TRUE(store.save());
    EXPECT_EQ(ReadTextFile("RtosHmiData.txt"), "a=1,b=2,");
    EXPECT_EQ(store.set("a", "5"), 0);
    EXPECT_EQ(ReadTextFile("RtosHmiData.txt"), "a=1,b=2,");
}

TEST_F(RtosDataPersisterTest, StoredLanguageIsAppliedOnTheMainLoop) {
    DisplayLang.set(plix::LANG_ENGLISH_NORTH_AMERICA);
    DrainStorageLoop();
    WriteTextFile("RtosHmiData.txt", "DisplayLang=3,Other=x,");
    LogCapture capture;
    RtosDataPersister store;
    EXPECT_EQ(capture.lines(), (Lines{"[RtosDataPersister::restore] Restored Language is : , 3"}));
    EXPECT_EQ(store.get("DisplayLang"), "3");
    EXPECT_EQ(store.get("Other"), "x");
    EXPECT_EQ(DisplayLang.value(), plix::LANG_ENGLISH_NORTH_AMERICA);  // not yet: the main loop applies it
    DrainMainLoop();
    EXPECT_EQ(DisplayLang.value(), plix::LANG_SWEDISH);
}

// A stored language that is no 32-bit number is refused with one line naming
// the file, never wrapped into another language, and dropped from the store.
TEST_F(RtosDataPersisterTest, AStoredLanguageBeyond32BitsIsRefusedNotWrapped) {
    for (const char* stored : {"99999999999", "4294967296", "-2147483649", "junk", "1x"}) {
        SCOPED_TRACE(stored);
        DisplayLang.set(plix::LANG_GERMAN);
        DrainStorageLoop();
        WriteTextFile("RtosHmiData.txt", std::string("DisplayLang=") + stored + ",");
        LogCapture capture;
        RtosDataPersister store;
        DrainMainLoop();
        EXPECT_EQ(capture.lines(), (Lines{std::string("[RtosDataPersister::restore] DisplayLang in RtosHmiData.txt is ") +
                                          stored + ", not a 32-bit number: dropped, the language is not restored"}));
        EXPECT_EQ(DisplayLang.value(), plix::LANG_GERMAN);
        EXPECT_EQ(store.get("DisplayLang"), "");
    }
}

// An empty store is an empty store and says nothing (no "File not found").
TEST_F(RtosDataPersisterTest, AnEmptyFileRestoresNothingAndSaysNothing) {
    for (const char* content : {"", " \n"}) {
        SCOPED_TRACE(content);
        WriteTextFile("RtosHmiData.txt", content);
        LogCapture capture;
        RtosDataPersister store;
        EXPECT_EQ(capture.lines(), Lines{});
        EXPECT_EQ(store.get("DisplayLang"), "");
    }
}

TEST_F(RtosDataPersisterTest, RestoreFailureIsReportedButReadPairsAreUsed) {
    WriteTextFile("RtosHmiData.txt", "a=1,junk,");
    LogCapture capture;
    RtosDataPersister store;
    EXPECT_EQ(capture.lines(),
              (Lines{"[PerstantData] Failed tokenize at: , 1, RtosHmiData.txt", "[RtosDataPersister] 0, restore failed"}));
    EXPECT_EQ(store.get("a"), "1");
}

TEST_F(RtosDataPersisterTest, FactoryResetDeletesTheFileAndForgetsThePairs) {
    WriteTextFile("RtosHmiData.txt", "DisplayLang=2,a=1,");
    RtosDataPersister store;
    LogCapture capture;
    EXPECT_TRUE(store.factoryReset());
    EXPECT_FALSE(std::filesystem::exists("RtosHmiData.txt"));
    EXPECT_EQ(store.get("a"), "");
    EXPECT_EQ(store.get("DisplayLang"), "");
    // A later save (as at shutdown) must not bring the old pairs back.
    EXPECT_TRUE(store.save());
    EXPECT_EQ(ReadTextFile("RtosHmiData.txt"), "");

    // No file is a store reset already; what cannot be deleted is named.
    std::filesystem::remove("RtosHmiData.txt");
    capture.clear();
    EXPECT_TRUE(store.factoryReset());
    EXPECT_TRUE(capture.lines().empty());
    std::filesystem::create_directories("RtosHmiData.txt/kept");
    EXPECT_FALSE(store.factoryReset());
    EXPECT_EQ(capture.lines(),
              (Lines{"[RtosDataPersister] ERROR, Factory Reset failed, RtosHmiData.txt, Directory not empty"}));
}

TEST_F(RtosDataPersisterTest, SaveReportsAFileThatCannotBeWritten) {
    RtosDataPersister store;
    store.set("a", "1");
    std::filesystem::create_directory("RtosHmiData.txt");  // the file name is taken by a folder
    LogCapture capture;
    EXPECT_FALSE(store.save());
    EXPECT_FALSE(capture.contains("[PersistantData] To_Store_File_Created"));
    EXPECT_EQ(store.get("a"), "1");
}

// A store that holds what its restore could not take (a hand edit that lost
// a comma, a language refused, random bytes) is kept beside it before the
// save writes the pairs in use over it; one read whole is not.
TEST_F(RtosDataPersisterTest, AStoreNotReadWholeIsKeptBeforeTheSaveReplacesIt) {
    std::string randomBytes(1 << 20, '\0');
    for (std::size_t i = 0; i < randomBytes.size(); ++i) randomBytes[i] = static_cast<char>((i * 2654435761u) >> 11);
    const std::string path = std::filesystem::absolute("RtosHmiData.txt").string();
    const struct {
        std::string stored;
        bool kept;
    } cases[] = {
        {"DisplayLang=1", true},
        {"DisplayLang=junk,a=1,", true},
        {"DisplayLang=1,a=1,b", true},
        {randomBytes, true},
        {"DisplayLang=1,a=1,", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stored.substr(0, 40));
        std::filesystem::remove("RtosHmiData.txt.bak");
        WriteTextFile("RtosHmiData.txt", c.stored);
        RtosDataPersister store;
        DrainMainLoop();
        store.set("DisplayLang", "0");
        LogCapture capture;
        EXPECT_TRUE(store.save());
        EXPECT_EQ(std::filesystem::exists("RtosHmiData.txt.bak"), c.kept);
        if (c.kept) {
            EXPECT_EQ(ReadTextFile("RtosHmiData.txt.bak"), c.stored);
            EXPECT_TRUE(capture.contains("[PersistantData] " + path + ": the file as it was read is kept in " + path +
                                         ".bak before it is written anew"));
        }
        EXPECT_EQ(ReadTextFile("RtosHmiData.txt").rfind("DisplayLang=0,", 0), 0u);
    }
}

// Why the last save failed, for the power-off's exit code: cleared by a save
// that succeeds.
TEST_F(RtosDataPersisterTest, TheLastSavesFailureIsKeptUntilASaveSucceeds) {
    RtosDataPersister store;
    EXPECT_EQ(store.saveFailure(), "");
    store.set("a", "1");
    std::filesystem::create_directories("RtosHmiData.txt/kept");
    EXPECT_FALSE(store.save());
    EXPECT_EQ(store.saveFailure(), "RtosHmiData.txt cannot be written (Is a directory)");
    EXPECT_TRUE(store.changedSinceSave());
    std::filesystem::remove_all("RtosHmiData.txt");
    EXPECT_TRUE(store.save());
    EXPECT_EQ(store.saveFailure(), "");
}

TEST_F(RtosDataPersisterTest, DumpLogsCountThenPairsInKeyOrder) {
    RtosDataPersister store;
    store.set("b", "2");
    store.set("a", "1");
    LogCapture capture;
    store.dump();
    EXPECT_EQ(capture.lines(), (Lines{"[RtosDataPersister] Count, 2", "[Data] 1, a, 1", "[Data] 2, b, 2"}));
}

// Both stores refuse, alike, every text that would break the file format or
// slip another key in, and keep what they held.
TEST_F(RtosDataPersisterTest, StoresRefuseTextsThatWouldBreakTheFileFormat) {
    struct Case {
        const char* key;
        const char* value;
    };
    const Case cases[] = {
        {"Theme", "x,DisplayLang=5"}, {"Theme", "two words"}, {"a=b", "1"},  {"a b", "1"},
        {"Theme", "tab\there"},      {"Theme", "line\n"},   {"", "a=b"},
    };
    plix::DataPersister framework("bpd.dat");
    RtosDataPersister application;
    plix::IDataPersister* stores[] = {&framework, &application};
    for (plix::IDataPersister* store : stores) {
        ASSERT_EQ(store->set("Theme", "dark"), 0);
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(store == &framework ? "framework: " : "application: ") + c.key + " / " + c.value);
            EXPECT_EQ(store->set(c.key, c.value), -1);
            EXPECT_EQ(store->get("Theme"), "dark");
            EXPECT_EQ(store->get("DisplayLang"), "");
            EXPECT_EQ(store->get(c.key), std::string(c.key) == "Theme" ? "dark" : "");
        }
    }
    EXPECT_TRUE(application.save());
    EXPECT_EQ(ReadTextFile("RtosHmiData.txt"), "Theme=dark,");
}

TEST_F(RtosDataPersisterTest, SetsFromSeveralThreadsWhileSaving) {
    RtosDataPersister store;
    std::vector<std::thread> writers;
    for (int t = 0; t < 4; ++t)
        writers.emplace_back([&store, t] {
            for (int i = 0; i < 200; ++i) store.set("k" + std::to_string(t) + "_" + std::to_string(i), "v");
        });
    for (int i = 0; i < 20; ++i) EXPECT_TRUE(store.save());
    for (auto& w : writers) w.join();
    EXPECT_TRUE(store.save());
    RtosDataPersister reread;
    EXPECT_EQ(reread.get("k3_199"), "v");
    EXPECT_EQ(reread.get("k0_0"), "v");
}
