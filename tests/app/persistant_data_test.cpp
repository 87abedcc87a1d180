#include "app/persistant_data.h"

#include <sys/stat.h>

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <atomic>
#include <limits>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "app/regular_file.h"
#include "support/log_capture.h"
#include "support/temp_dir.h"
#include "support/unreadable_file.h"
#include "support/watchdog.h"
#include "support/without_root_rights.h"

using talvo::test::LogCapture;
using talvo::test::ReadTextFile;
using talvo::test::ScopedTempDir;
using talvo::test::WriteTextFile;
using Map = PersistantData::Map;

std::set<std::string> FolderEntries() {
    std::set<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(".")) names.insert(entry.path().filename().string());
    return names;
}

class PersistantDataTest : public testing::Test {
protected:
    ScopedTempDir dir;
    LogCapture capture;
    PersistantData file{"store.txt"};
};

TEST_F(PersistantDataTest, StoreWritesPairsInKeyOrderAndReplacesContent) {
    WriteTextFile("store.txt", "old=content,longer=than,the=new,");
    ASSERT_TRUE(file.store(Map{{"b", "2"}, {"a", "1"}}));
    EXPECT_EQ(ReadTextFile("store.txt"), "a=1,b=2,");
    EXPECT_TRUE(capture.contains("[PersistantData] To_Store_File_Created"));
    EXPECT_EQ(FolderEntries(), (std::set<std::string>{"store.txt"}));  // no temporary file left

    capture.clear();
    ASSERT_TRUE(file.store(Map{}));
    EXPECT_EQ(ReadTextFile("store.txt"), "");
    EXPECT_TRUE(capture.contains("[PersistantData] To_Store_File_Created"));
    Map restored;
    capture.clear();
    EXPECT_FALSE(file.restore(restored));
    EXPECT_TRUE(restored.empty());
    EXPECT_TRUE(capture.lines().empty());
}

TEST_F(PersistantDataTest, StoreFailuresReturnFalseAndKeepThePreviousFile) {
    PersistantData missingFolder("no_such_folder/store.txt");
    EXPECT_FALSE(missingFolder.store(Map{{"a", "1"}}));
    EXPECT_TRUE(capture.contains(
        "[PersistantData] To_Store_File_Not_Found, no_such_folder/store.txt, No such file or directory"));

    // The target cannot be replaced (it is a folder): nothing is reported as
    // stored, the folder and its content stay, no temporary file is left.
    std::filesystem::create_directory("taken");
    WriteTextFile("taken/inside", "keep");
    capture.clear();
    PersistantData blocked("taken");
    EXPECT_FALSE(blocked.store(Map{{"a", "1"}}));
    EXPECT_FALSE(capture.contains("[PersistantData] To_Store_File_Created"));
    EXPECT_TRUE(capture.containsSubstring("[PersistantData] "));
    EXPECT_EQ(ReadTextFile("taken/inside"), "keep");
    EXPECT_EQ(FolderEntries(), (std::set<std::string>{"taken"}));
}

// Two writers of one file, and a reader: every read finds one writer's whole
// content, and the file ends as one of them.
TEST_F(PersistantDataTest, ConcurrentWritersEachLeaveAWholeFile) {
    const Map contents[2] = {{{"writer", "first"}, {"pad", std::string(4000, 'a')}},
                             {{"writer", "second"}, {"pad", std::string(2000, 'b')}}};
    std::string expected[2];
    for (int i = 0; i < 2; ++i)
        for (const auto& [key, value] : contents[i]) expected[i] += key + "=" + value + ",";
    ASSERT_TRUE(file.store(contents[0]));
    std::atomic<int> ready{0};
    std::atomic<int> finished{0};
    std::atomic<int> failures{0};
    std::vector<std::thread> writers;
    for (int w = 0; w < 2; ++w)
        writers.emplace_back([&, w] {
            PersistantData own("store.txt");
            ++ready;
            while (ready.load() < 3) std::this_thread::yield();
            for (int i = 0; i < 100; ++i)
                if (!own.store(contents[w])) ++failures;
            ++finished;
        });
    std::vector<std::string> torn;
    ++ready;
    while (ready.load() < 3) std::this_thread::yield();
    while (finished.load() < 2) {
        const std::string seen = ReadTextFile("store.txt");
        if (seen != expected[0] && seen != expected[1]) torn.push_back(seen);
    }
    for (auto& t : writers) t.join();
    EXPECT_EQ(failures.load(), 0);
    EXPECT_TRUE(torn.empty()) << torn.size() << " torn reads, first of " << torn.front().size() << " bytes";
    const std::string last = ReadTextFile("store.txt");
    EXPECT_TRUE(last == expected[0] || last == expected[1]);
    EXPECT_EQ(FolderEntries(), (std::set<std::string>{"store.txt"}));
}

// A link where a temporary file could be looked for is never written through.
TEST_F(PersistantDataTest, StoreNeverWritesThroughALink) {
    WriteTextFile("victim", "untouched");
    std::filesystem::create_symlink("victim", "store.txt.tmp");
    ASSERT_TRUE(file.store(Map{{"a", "1"}}));
    EXPECT_EQ(ReadTextFile("victim"), "untouched");
    EXPECT_EQ(ReadTextFile("store.txt"), "a=1,");
}

TEST_F(PersistantDataTest, RestoreCases) {
    struct Case {
        const char* content;
        bool result;
        Map pairs;
        std::vector<std::string> logLines;
    };
    const std::string kDamaged =
        "[PersistantData] To_Restore_File_Damaged: store.txt holds no \",\" in its first word, nothing is restored";
    // Text that no pair takes is dropped and named with the file's path.
    const std::string dropped =
        "[PersistantData] To_Restore_File_Damaged: " + std::filesystem::absolute("store.txt").string() + ": ";
    const std::string cutPair = dropped + "text after the last \",\" (a pair cut short) dropped";
    const std::string laterWords = dropped + "text after the first word dropped";
    const Case cases[] = {
        {"a=1,b=2,", true, {{"a", "1"}, {"b", "2"}}, {}},
        {"a=1,b=2", true, {{"a", "1"}}, {cutPair}},  // the text after the last "," is no pair
        {"a=1,b=", true, {{"a", "1"}}, {cutPair}},
        {"a=1,b=2 c=3,", true, {{"a", "1"}}, {dropped + "text after the last \",\" (a pair cut short) and text "
                                                        "after the first word dropped"}},
        {"a=1,junk,", false, {{"a", "1"}}, {"[PerstantData] Failed tokenize at: , 1, store.txt"}},
        {"a=1,,b=2,", true, {{"a", "1"}, {"b", "2"}}, {"[PerstantData] Failed tokenize at: , 1, store.txt"}},
        {"a=1,a=2,", true, {{"a", "1"}}, {}},  // the first occurrence wins
        {"a=hello world,b=2,", false, {}, {kDamaged}},  // only the first word is read
        {"  \n a=1,b=2, c=3,", true, {{"a", "1"}, {"b", "2"}}, {laterWords}},
        {"a=b=c,=v,k=,", true, {{"b", "c"}, {"", "v"}, {"k", ""}}, {}},
        {"", false, {}, {}},
        {"a=1", false, {}, {kDamaged}},
        {" \n\t", false, {}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.content);
        WriteTextFile("store.txt", c.content);
        capture.clear();
        Map map;
        EXPECT_EQ(file.restore(map), c.result);
        EXPECT_EQ(map, c.pairs);
        EXPECT_EQ(capture.lines(), c.logLines);
    }
}

// What a restore could not take is kept in a copy before the next store
// (or removal) replaces it: a pair that does not parse, a word without its
// ",", text after the first word or after the last ","; a file read whole
// keeps nothing.
TEST_F(PersistantDataTest, AFileNotReadWholeIsKeptBeforeItIsReplaced) {
    std::string randomBytes;
    for (unsigned i = 0; i < 4096; ++i) randomBytes += static_cast<char>((i * 2654435761u) >> 13);
    struct Case {
        std::string content;
        bool kept;
    };
    const Case cases[] = {
        {"DisplayLang=1", true},
        {"a=1,junk,", true},
        {"a=1,b=2", true},
        {"a=hello world,b=2,", true},
        {"a=1,b=2, c=3,", true},
        {randomBytes, true},
        {"a=1,b=2,", false},
        {" \n a=1,b=2,\n", false},
        {"", false},
    };
    const std::string path = std::filesystem::absolute("store.txt").string();
    for (const bool remove : {false, true}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(c.content.substr(0, 40) + (remove ? ", removed" : ", stored"));
            std::filesystem::remove("store.txt.bak");
            WriteTextFile("store.txt", c.content);
            Map map;
            file.restore(map);
            capture.clear();
            if (remove) {
                EXPECT_TRUE(file.removeFileIfAny());
                EXPECT_FALSE(std::filesystem::exists("store.txt"));
            } else {
                EXPECT_TRUE(file.store(Map{{"DisplayLang", "0"}}));
                EXPECT_EQ(ReadTextFile("store.txt"), "DisplayLang=0,");
            }
            EXPECT_EQ(std::filesystem::exists("store.txt.bak"), c.kept);
            if (c.kept) {
                EXPECT_EQ(ReadTextFile("store.txt.bak"), c.content);
                EXPECT_TRUE(capture.contains("[PersistantData] " + path + ": the file as it was read is kept in " +
                                             path + ".bak before it is " + (remove ? "deleted" : "written anew")));
            }
            // Once: the file written is the program's own.
            std::filesystem::remove("store.txt.bak");
            EXPECT_TRUE(file.store(Map{{"DisplayLang", "2"}}));
            EXPECT_FALSE(std::filesystem::exists("store.txt.bak"));
        }
    }
}

// A reader that refuses what it read (a value out of range) has the file
// kept as well; one whose copy cannot be kept leaves the file as it is.
TEST_F(PersistantDataTest, AFileItsReaderRefusedIsKeptAndNotReplacedWithoutACopy) {
    WriteTextFile("store.txt", "DisplayLang=99999999999,");
    Map map;
    EXPECT_TRUE(file.restore(map));
    file.noteNotReadWhole();
    EXPECT_TRUE(file.store(Map{}));
    EXPECT_EQ(ReadTextFile("store.txt.bak"), "DisplayLang=99999999999,");

    // The copy's temporary file would have a name longer than a name may be.
    const std::string name(244, 's');
    const PersistantData longName(name);
    WriteTextFile(name, "a=1");
    EXPECT_FALSE(longName.restore(map));
    std::string error;
    capture.clear();
    EXPECT_FALSE(longName.store(Map{{"a", "2"}}, &error));
    EXPECT_EQ(error.rfind("no copy of the file as it was read could be kept, as ", 0), 0u) << error;
    EXPECT_FALSE(capture.contains("[PersistantData] To_Store_File_Created"));
    EXPECT_FALSE(longName.removeFileIfAny());
    EXPECT_EQ(ReadTextFile(name), "a=1");
}

// A damaged file with a failure per comma logs the first ten and a count.
TEST_F(PersistantDataTest, ManyFailuresLogTheFirstTenAndACount) {
    WriteTextFile("store.txt", "a=1," + std::string(25, ',') + "b=2");
    Map map;
    EXPECT_FALSE(file.restore(map));
    EXPECT_EQ(map, (Map{{"a", "1"}}));
    std::vector<std::string> expected;
    for (int i = 1; i <= 10; ++i)
        expected.push_back("[PerstantData] Failed tokenize at: , " + std::to_string(i) + ", store.txt");
    expected.push_back("[PerstantData] Failed tokenize at: , 25, store.txt (repeated 15 more times)");
    // The last pair, without its ",", is named after them.
    expected.push_back("[PersistantData] To_Restore_File_Damaged: " + std::filesystem::absolute("store.txt").string() +
                       ": text after the last \",\" (a pair cut short) dropped");
    EXPECT_EQ(capture.lines(), expected);
}

// Temporary files of killed writers are removed on load; a live writer's
// (locked), a recent one and other files' are kept.
TEST_F(PersistantDataTest, LoadRemovesStaleTempFilesOfTheStoreOnly) {
    WriteTextFile("store.txt", "a=1,");
    const auto old = std::filesystem::file_time_type::clock::now() - std::chrono::minutes(5);
    for (const char* name : {"store.txt.tmp.Ab12Cd", "store.txt.tmp.Live00", "store.txt.tmp.Young0",
                             "other.txt.tmp.Ab12Cd", "store.txt.tmp.toolong"}) {
        WriteTextFile(name, "x");
        if (std::string(name) != "store.txt.tmp.Young0") std::filesystem::last_write_time(name, old);
    }
    const int live = ::open("store.txt.tmp.Live00", O_RDONLY | O_CLOEXEC);
    ASSERT_EQ(::flock(live, LOCK_EX | LOCK_NB), 0);
    Map map;
    EXPECT_TRUE(file.restore(map));
    ::close(live);
    const std::set<std::string> left = FolderEntries();
    EXPECT_EQ(left, (std::set<std::string>{"store.txt", "store.txt.tmp.Live00", "store.txt.tmp.Young0",
                                           "other.txt.tmp.Ab12Cd", "store.txt.tmp.toolong"}));
}

TEST_F(PersistantDataTest, RestoreKeepsValuesAlreadyInTheMapAndReportsMissingFile) {
    WriteTextFile("store.txt", "a=1,b=2,");
    Map map{{"a", "mine"}};
    EXPECT_TRUE(file.restore(map));
    EXPECT_EQ(map, (Map{{"a", "mine"}, {"b", "2"}}));

    PersistantData missing("missing.txt");
    Map untouched{{"x", "y"}};
    EXPECT_FALSE(missing.restore(untouched));
    EXPECT_EQ(untouched, (Map{{"x", "y"}}));
    EXPECT_TRUE(capture.contains("[PersistantData] To_Restore_File_Not_Found"));
}

// Something in the file's place that cannot be read as a file: restore
// starts from the defaults with one line naming the file, and never waits
// (a FIFO without a writer) nor throws (a read error). The next store puts a
// file in its place where it can, and names it where it cannot.
TEST_F(PersistantDataTest, AnUnreadableFileGivesTheDefaultsAndTheNextStoreReplacesItWhereItCan) {
    // A reader that waits on the FIFO ends the test program, failed, instead of hanging.
    const talvo::test::Watchdog watchdog("a reader of a FIFO");
    for (const talvo::test::UnreadableFile& kind : talvo::test::UnreadableFiles()) {
        SCOPED_TRACE(kind.what);
        kind.make("store.txt");
        capture.clear();
        Map map{{"kept", "1"}};
        EXPECT_FALSE(file.restore(map));
        EXPECT_EQ(map, (Map{{"kept", "1"}}));
        EXPECT_EQ(capture.lines(), (std::vector<std::string>{"[PersistantData] To_Restore_File_Unreadable: store.txt (" +
                                                             std::string(kind.reason) + "), the defaults are used"}));

        // A folder stays (it may hold anything); the others give way, a
        // file that fails to read kept as it is beside it first.
        const bool folder = std::filesystem::is_directory("store.txt");
        capture.clear();
        EXPECT_EQ(file.store(Map{{"a", "1"}}), !folder);
        if (folder) {
            EXPECT_TRUE(capture.contains("[PersistantData] To_Store_File_Write_Failed, store.txt, Is a directory"));
        } else {
            EXPECT_EQ(ReadTextFile("store.txt"), "a=1,");
        }
        EXPECT_EQ(std::filesystem::is_symlink("store.txt.bak"), kind.regular);
        std::filesystem::remove_all("store.txt");
        std::filesystem::remove("store.txt.bak");
    }
}

// A store that cannot be read (no read right, a read that fails as on a
// failing disk) is kept as it is under "<file>.bak" before a store or a reset
// replaces or deletes it, whether it was restored first or not (a reset can
// come before the store's screen was ever shown); an earlier copy moves
// aside, and the line says where each lies.
TEST(PersistantDataWithoutRootRights, AStoreThatCannotBeReadIsKeptAsItIsBeforeItIsReplacedOrDeleted) {
    talvo::test::InFolderWithoutRootRights([] {}, [] {
        LogCapture capture;
        const PersistantData file("store.txt");
        const std::string path = std::filesystem::absolute("store.txt").string();
        const std::string stored = "DisplayLang=1,Zzz=7,";
        struct Kind {
            const char* what;
            void (*make)(const std::string& content);
        };
        const Kind kinds[] = {
            {"no read right",
             [](const std::string& content) {
                 WriteTextFile("store.txt", content);
                 ::chmod("store.txt", 0);
             }},
            {"a read that fails", [](const std::string&) {
                 std::filesystem::create_symlink("/proc/self/mem", "store.txt");
             }},
        };
        for (const Kind& kind : kinds) {
            for (const bool restoredFirst : {true, false}) {
                for (const bool reset : {false, true}) {
                    SCOPED_TRACE(std::string(kind.what) + (restoredFirst ? ", restored first" : ", not restored") +
                                 (reset ? ", reset" : ", stored"));
                    kind.make(stored);
                    // Why it cannot be read: no right, or an I/O error (the
                    // process's own memory, which a process that gave root up
                    // may not open either).
                    std::string content;
                    std::string reason;
                    ASSERT_EQ(ReadRegularFile("store.txt", content, &reason), FileRead::Unreadable);
                    WriteTextFile("store.txt.bak", "an earlier copy");
                    struct stat before {};
                    ASSERT_EQ(::lstat("store.txt", &before), 0);
                    if (restoredFirst) {
                        Map map;
                        EXPECT_FALSE(file.restore(map));
                    }
                    capture.clear();
                    if (reset) {
                        EXPECT_TRUE(file.removeFileIfAny());
                        EXPECT_FALSE(std::filesystem::exists(std::filesystem::symlink_status("store.txt")));
                    } else {
                        EXPECT_TRUE(file.store(Map{{"DisplayLang", "2"}}));
                        EXPECT_EQ(ReadTextFile("store.txt"), "DisplayLang=2,");
                    }
                    struct stat kept {};
                    ASSERT_EQ(::lstat("store.txt.bak", &kept), 0);
                    EXPECT_EQ(kept.st_ino, before.st_ino);
                    EXPECT_EQ(ReadTextFile("store.txt.bak.1"), "an earlier copy");
                    EXPECT_TRUE(capture.contains("[PersistantData] " + path + " cannot be read (" + reason +
                                                 "): the file is kept as it is in " + path + ".bak before it is " +
                                                 (reset ? "deleted" : "written anew") +
                                                 " (an earlier copy is now in " + path + ".bak.1)"))
                        << capture.lines().size();
                    if (!std::filesystem::is_symlink("store.txt.bak")) {
                        // What could not be read is all there once it can be.
                        ::chmod("store.txt.bak", 0600);
                        EXPECT_EQ(ReadTextFile("store.txt.bak"), stored);
                    }
                    for (const char* name : {"store.txt", "store.txt.bak", "store.txt.bak.1"})
                        std::filesystem::remove(name);
                }
            }
        }
    });
}

// A store that cannot be read and cannot be kept as it is (another user's
// file, to which no second name may be made) is not replaced nor deleted:
// the store fails and says why.
TEST(PersistantDataWithoutRootRights, AStoreThatCannotBeKeptIsLeftAsItIs) {
    if (!talvo::test::RunningAsRoot()) GTEST_SKIP() << "needs a file of another user, which root makes";
    talvo::test::InFolderWithoutRootRights(
        [] {
            WriteTextFile("store.txt", "DisplayLang=1,Zzz=7,");
            ::chmod("store.txt", 0600);
        },
        [] {
            LogCapture capture;
            const PersistantData file("store.txt");
            const std::string path = std::filesystem::absolute("store.txt").string();
            struct stat before {};
            ASSERT_EQ(::lstat("store.txt", &before), 0);
            const std::string why = "it cannot be read (Permission denied) and it could not be kept as it is, as " +
                                    path + ".bak cannot be made (Operation not permitted)";
            std::string error;
            EXPECT_FALSE(file.store(Map{{"DisplayLang", "2"}}, &error));
            EXPECT_EQ(error, why);
            EXPECT_EQ(capture.lines(),
                      (std::vector<std::string>{"[PersistantData] " + path + ": " + why + ", so it is left as it is",
                                                "[PersistantData] To_Store_File_Write_Failed, store.txt, " + why}));
            EXPECT_FALSE(file.removeFileIfAny());
            struct stat after {};
            ASSERT_EQ(::lstat("store.txt", &after), 0);
            EXPECT_EQ(after.st_ino, before.st_ino);
            EXPECT_FALSE(std::filesystem::exists("store.txt.bak"));
        });
}

// A folder without write rights: the store fails naming the file and the
// reason, the file as it was.
TEST(PersistantDataWithoutRootRights, AStoreInAFolderWithoutWriteRightsNamesTheFileAndTheReason) {
    talvo::test::InFolderWithoutRootRights([] {}, [] {
        LogCapture capture;
        std::filesystem::create_directory("read_only");
        WriteTextFile("read_only/store.txt", "DisplayLang=1,");
        ::chmod("read_only", 0555);
        std::string error;
        EXPECT_FALSE(PersistantData("read_only/store.txt").store(Map{{"DisplayLang", "2"}}, &error));
        EXPECT_EQ(error, "Permission denied");
        EXPECT_EQ(capture.lines(), (std::vector<std::string>{
                                       "[PersistantData] To_Store_File_Write_Failed, read_only/store.txt, "
                                       "Permission denied"}));
        EXPECT_EQ(ReadTextFile("read_only/store.txt"), "DisplayLang=1,");
        ::chmod("read_only", 0755);
    });
}

// A store read again and again (the quick-controls order at every show of
// the home) names its fault once while the file stays as it is; once it has
// read well, the next fault is named again.
TEST_F(PersistantDataTest, AFaultyFileReadAgainIsNamedOnce) {
    const talvo::test::Watchdog watchdog("a reader of a FIFO");
    const auto restoreTwice = [this] {
        capture.clear();
        for (int i = 0; i < 2; ++i) {
            Map map;
            file.restore(map);
        }
        return capture.lines();
    };
    ::mkfifo("store.txt", 0600);
    EXPECT_EQ(restoreTwice(), (std::vector<std::string>{"[PersistantData] To_Restore_File_Unreadable: store.txt (a "
                                                        "FIFO, not a regular file), the defaults are used"}));
    std::filesystem::remove("store.txt");
    WriteTextFile("store.txt", "a=1,junk,");
    EXPECT_EQ(restoreTwice(), (std::vector<std::string>{"[PerstantData] Failed tokenize at: , 1, store.txt"}));
    WriteTextFile("store.txt", "a=1,b=");
    EXPECT_EQ(restoreTwice().size(), 1u) << "a pair cut short";
    WriteTextFile("store.txt", "a=1,");
    EXPECT_TRUE(restoreTwice().empty());
    std::filesystem::remove("store.txt");
    ::mkfifo("store.txt", 0600);
    EXPECT_EQ(restoreTwice().size(), 1u) << "named again after a good read";
    std::filesystem::remove("store.txt");
}

TEST_F(PersistantDataTest, StoreThenRestoreRoundTripsAndRemoveFileDeletes) {
    const Map original{{"DisplayLang", "3"}, {"Themes_type", "2"}, {"", "empty_key"}, {"k", ""}};
    ASSERT_TRUE(file.store(original));
    Map restored;
    EXPECT_TRUE(file.restore(restored));
    EXPECT_EQ(restored, original);

    EXPECT_TRUE(file.removeFile());
    EXPECT_FALSE(std::filesystem::exists("store.txt"));
    EXPECT_FALSE(file.removeFile());
}

TEST(PersistantDataCanStore, RefusesSeparatorsAndWhiteSpace) {
    EXPECT_TRUE(PersistantData::canStore("DisplayLang"));
    EXPECT_TRUE(PersistantData::canStore(""));
    for (const char* bad : {"x,DisplayLang=5", "a=b", "a,b", "a b", "a\tb", "a\nb", "a\rb"})
        EXPECT_FALSE(PersistantData::canStore(bad)) << bad;
}

TEST(SplitText, SplitsUpToTheMaximumNumberOfParts) {
    using V = std::vector<std::string>;
    EXPECT_EQ(SplitText("a_b_c_d", "_", 3), (V{"a", "b", "c_d"}));
    EXPECT_EQ(SplitText("a_b_c_d", "_", 0), (V{"a", "b", "c", "d"}));
    EXPECT_EQ(SplitText("a_b_c_d", "_", 1), (V{"a_b_c_d"}));
    EXPECT_EQ(SplitText("a_b_c_d", "_", 2), (V{"a", "b_c_d"}));
    EXPECT_EQ(SplitText("a__", "_", 0), (V{"a", "", ""}));
    EXPECT_EQ(SplitText("", "_", 0), (V{""}));
    EXPECT_EQ(SplitText("a::b::c", "::", 0), (V{"a", "b", "c"}));
    EXPECT_EQ(SplitText("a_b", "", 0), (V{"a_b"}));
}

TEST(SplitEventName, WorkedExamples) {
    struct Case {
        const char* text;
        const char* screen;
        const char* widget;
        const char* event;
        const char* value;
    };
    const Case cases[] = {
        {"7015_btnPark_Press(1)", "7015", "btnPark", "Press", "1"},
        {"7015_btnPark_Release", "7015", "btnPark", "Release", ""},
        {"7015_btn_ok_Press(2)", "7015", "btn", "ok_Press", "2"},
        {"6001_list_Select(3)(4)", "6001", "list", "Select", "3"},
        {"6001_list_Select(3", "6001", "list", "Select", "3"},
        {"6001_list_Select()", "6001", "list", "Select", ""},
        {"6001_list_(5)", "6001", "list", "", "5"},
        {"6001__Press", "6001", "", "Press", ""},
        {"6001_list_", "6001", "list", "", ""},
        {"Press(1)", "", "", "Press(1)", ""},
        {"Pressed", "", "", "Pressed", ""},
        {"7001_btn_Pressed(1_2)", "7001", "btn", "Pressed", "1_2"},
        {"7001_btn_Drag(10", "7001", "btn", "Drag", "10"},
        {"", "", "", "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const UserInputEvent e = SplitEventName(c.text);
        EXPECT_TRUE(e.valid);
        EXPECT_EQ(e.screenId, c.screen);
        EXPECT_EQ(e.widgetId, c.widget);
        EXPECT_EQ(e.eventName, c.event);
        EXPECT_EQ(e.value, c.value);
    }
    const UserInputEvent none = SplitEventName(nullptr);
    EXPECT_TRUE(none.valid);
    EXPECT_EQ(none.eventName, "");
}

TEST(SplitEventName, TextWithOneUnderscoreIsDroppedWithALogLine) {
    LogCapture capture;
    const UserInputEvent e = SplitEventName("6001_btnPark");
    EXPECT_FALSE(e.valid);
    EXPECT_EQ(e.screenId, "");
    EXPECT_EQ(e.widgetId, "");
    EXPECT_EQ(e.eventName, "");
    EXPECT_EQ(e.value, "");
    EXPECT_TRUE(capture.containsSubstring("[SplitEventName] "));
}

TEST(SplitAtUnderscore, SplitsOnlyBehindAPositiveNumber) {
    using P = std::pair<std::string, std::string>;
    EXPECT_EQ(SplitAtUnderscore("6020_HeadLights"), (P{"HeadLights", "6020"}));
    EXPECT_EQ(SplitAtUnderscore("7015_slider_Temp"), (P{"slider_Temp", "7015"}));
    EXPECT_EQ(SplitAtUnderscore("12ab_slider"), (P{"slider", "12ab"}));
    EXPECT_EQ(SplitAtUnderscore(" 7_x"), (P{"x", " 7"}));
    EXPECT_EQ(SplitAtUnderscore("0_x"), (P{"0_x", ""}));
    EXPECT_EQ(SplitAtUnderscore("-3_x"), (P{"-3_x", ""}));
    EXPECT_EQ(SplitAtUnderscore("abc_def"), (P{"abc_def", ""}));
    EXPECT_EQ(SplitAtUnderscore("nounderscore"), (P{"nounderscore", ""}));
    EXPECT_EQ(SplitAtUnderscore(""), (P{"", ""}));
}

TEST(NearlyEqual, ComparesStrictly) {
    EXPECT_FALSE(NearlyEqual(1.0f, 1.0f, 0.0f));
    EXPECT_TRUE(NearlyEqual(1.0f, 1.0f, 0.001f));
    EXPECT_TRUE(NearlyEqual(1.0f, 1.4f, 0.5f));
    EXPECT_TRUE(NearlyEqual(1.4f, 1.0f, 0.5f));
    EXPECT_FALSE(NearlyEqual(1.0f, 2.0f, 0.5f));
    EXPECT_FALSE(NearlyEqual(0.0f, std::numeric_limits<float>::quiet_NaN(), 1.0f));
}
