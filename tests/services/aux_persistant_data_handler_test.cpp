#include "services/aux_persistant_data_handler.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "support/log_capture.h"
#include "support/main_loop_runner.h"
#include "support/temp_dir.h"
#include "support/unreadable_file.h"
#include "support/watchdog.h"
#include "vehicle/link/susd_data_items.h"

namespace {

using vz::csm::AuxSwitchInfo;

void ResetSwitches() {
    for (const auto& items : vz::csm::AuxSwitches()) {
        items.name->set("");
        items.icon->set(1);
        items.held->set(0);
        items.lightbar->set(0);
    }
}

TEST(AuxPersistantDataHandlerTest, UpdateCopiesTheSixSwitchesInOrder) {
    talvo::test::ScopedTempDir dir;
    vz::csm::AuxPersistantDataHandler store;
    EXPECT_TRUE(store.hasStoredAuxInfo());
    EXPECT_TRUE(store.mAuxInfo.empty());

    Data_VIRTUAL_CONTROLS_UPDATED_AUX2_NAME.set("Winch");
    Data_VIRTUAL_CONTROLS_AUX2_ICON.set(6);
    Data_VIRTUAL_CONTROLS_AUX2_HELD.set(1);
    Data_VIRTUAL_CONTROLS_AUX6_LIGHTBAR.set(1);
    Data_VIRTUAL_CONTROLS_AUX6_ICON.set(16);
    talvo::test::LogCapture log;
    EXPECT_TRUE(store.updateAuxReminder());
    const std::vector<AuxSwitchInfo> expected = {
        {"", 1, 0, 0}, {"Winch", 6, 1, 0}, {"", 1, 0, 0}, {"", 1, 0, 0}, {"", 1, 0, 0}, {"", 16, 0, 1},
    };
    EXPECT_EQ(store.mAuxInfo, expected);
    EXPECT_TRUE(log.contains("[AuxPersistantDataHandler::updateAuxReminder] updateAuxReminder"));
    EXPECT_TRUE(log.contains("[AuxPersistantDataHandler::updateAuxReminder] mAuxInfo, 6"));

    // A second update replaces the records; it never appends.
    Data_VIRTUAL_CONTROLS_UPDATED_AUX2_NAME.set("");
    EXPECT_TRUE(store.updateAuxReminder());
    ASSERT_EQ(store.mAuxInfo.size(), 6u);
    EXPECT_EQ(store.mAuxInfo[1].name, "");
    ResetSwitches();
}

// A factory reset, raised on the start-up/shut-down service's thread,
// deletes the file and gives the switches the names, icons and kinds of a
// new vehicle on the main loop; the next start restores nothing.
TEST(AuxPersistantDataHandlerTest, AFactoryResetDeletesTheFileAndGivesTheSwitchesTheirDefaults) {
    talvo::test::ScopedTempDir dir;
    vz::csm::AuxPersistantDataHandler store("aux");
    Data_VIRTUAL_CONTROLS_UPDATED_AUX2_NAME.set("Winch");
    Data_VIRTUAL_CONTROLS_AUX2_ICON.set(6);
    Data_VIRTUAL_CONTROLS_AUX2_HELD.set(1);
    Data_VIRTUAL_CONTROLS_AUX6_LIGHTBAR.set(1);
    ASSERT_TRUE(store.updateAuxReminder());
    ASSERT_TRUE(std::filesystem::exists("aux"));
    std::thread([] {
        FactoryResetEvent.invokeCallBacks();
        FactoryResetEvent.invokeNoDataChangeCallBacks();
    }).join();
    talvo::test::DrainMainLoop();
    EXPECT_FALSE(std::filesystem::exists("aux"));
    EXPECT_TRUE(store.mAuxInfo.empty());
    for (const auto& items : vz::csm::AuxSwitches()) {
        EXPECT_EQ(items.name->value(), "");
        EXPECT_EQ(items.icon->value(), 1);
        EXPECT_EQ(items.held->value(), 0);
        EXPECT_EQ(items.lightbar->value(), 0);
    }
    vz::csm::AuxPersistantDataHandler restarted("aux");
    EXPECT_TRUE(restarted.mAuxInfo.empty());
    ResetSwitches();
}

TEST(AuxPersistantDataHandlerTest, RecordsOutliveTheStore) {
    talvo::test::ScopedTempDir dir;
    const std::string path = (dir.path() / "aux").string();
    Data_VIRTUAL_CONTROLS_UPDATED_AUX3_NAME.set("Roof, bar\nfront");
    Data_VIRTUAL_CONTROLS_AUX3_ICON.set(12);
    Data_VIRTUAL_CONTROLS_AUX3_HELD.set(1);
    Data_VIRTUAL_CONTROLS_AUX3_LIGHTBAR.set(1);
    EXPECT_TRUE(vz::csm::AuxPersistantDataHandler(path).updateAuxReminder());
    ResetSwitches();

    const vz::csm::AuxPersistantDataHandler restored(path);
    ASSERT_EQ(restored.mAuxInfo.size(), 6u);
    EXPECT_EQ(restored.mAuxInfo[2], (AuxSwitchInfo{"Roof, bar front", 12, 1, 1}));
    EXPECT_EQ(restored.mAuxInfo[0], (AuxSwitchInfo{"", 1, 0, 0}));

    // A folder that cannot take the file: the update says so.
    talvo::test::LogCapture log;
    EXPECT_FALSE(vz::csm::AuxPersistantDataHandler((dir.path() / "none" / "aux").string()).updateAuxReminder());
    EXPECT_TRUE(log.containsSubstring("[AuxPersistantDataHandler::updateAuxReminder] write failed"));
}

TEST(AuxPersistantDataHandlerTest, OnlySixGoodRecordsAreRestored) {
    talvo::test::ScopedTempDir dir;
    const std::string six = "1,0,0,\n2,0,0,\n3,0,0,\n4,0,0,\n5,0,0,\n6,0,0,Horn\n";
    const struct {
        const char* name;
        std::string content;
        std::size_t records;
        const char* logged;
    } cases[] = {
        {"six", six, 6, nullptr},
        {"five", "1,0,0,\n2,0,0,\n3,0,0,\n4,0,0,\n5,0,0,\n", 0, "stored switches ignored, records, 5"},
        {"seven", six + "7,0,0,\n", 0, "stored switches ignored, records, 7"},
        {"icon 17", "17,0,0,\n" + six.substr(7), 0, "bad record (icon not 1 to 16), stored switches ignored, line, 1"},
        {"icon 0", six.substr(0, 21) + "0,0,0,\n" + six.substr(28), 0, "(icon not 1 to 16), stored switches ignored, line, 4"},
        {"no name field", "1,0,0\n" + six.substr(7), 0, "(too few fields), stored switches ignored, line, 1"},
        {"not a number", "1,x,0,\n" + six.substr(7), 0, "(held not a number), stored switches ignored, line, 1"},
        {"a name not text", "1,0,0,Ho\x07rn\n" + six.substr(7), 0, "(name not text), stored switches ignored, line, 1"},
        // An empty store says nothing.
        {"empty", "", 0, nullptr},
        {"white space", "\n \n", 0, nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::ofstream(dir.path() / "aux", std::ios::binary | std::ios::trunc) << c.content;
        talvo::test::LogCapture log;
        const vz::csm::AuxPersistantDataHandler store((dir.path() / "aux").string());
        EXPECT_EQ(store.mAuxInfo.size(), c.records);
        // The file is named in the line.
        if (c.logged != nullptr) {
            EXPECT_TRUE(log.containsSubstring((dir.path() / "aux").string() + ": ")) << c.logged;
            EXPECT_TRUE(log.containsSubstring(c.logged)) << c.logged;
        } else {
            EXPECT_EQ(log.lines(), std::vector<std::string>{});
        }
    }
}

// The next update writes the six switches as they are: a file whose records
// were not all taken (a bad record, more or fewer than six, a name refused,
// random bytes) is kept beside it first; one read whole is not.
TEST(AuxPersistantDataHandlerTest, AFileNotReadWholeIsKeptBeforeTheNextUpdateReplacesIt) {
    talvo::test::ScopedTempDir dir;
    const std::string six = "1,0,0,\n2,0,0,\n3,0,0,\n4,0,0,\n5,0,0,\n6,0,0,Horn\n";
    std::string randomBytes(4096, '\0');
    for (std::size_t i = 0; i < randomBytes.size(); ++i) randomBytes[i] = static_cast<char>((i * 2654435761u) >> 5);
    const struct {
        const char* name;
        std::string content;
        bool kept;
    } cases[] = {
        {"random bytes", randomBytes, true},
        {"five", "1,0,0,\n2,0,0,\n3,0,0,\n4,0,0,\n5,0,0,\n", true},
        {"seven", six + "7,0,0,\n", true},
        {"icon 17", "17,0,0,\n" + six.substr(7), true},
        {"a name too long", six.substr(0, 35) + "6,0,0," + std::string(40, 'w') + "\n", true},
        {"six", six, false},
    };
    const std::string path = (dir.path() / "PPSAuxSwitches").string();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::filesystem::remove(path + ".bak");
        std::ofstream(path, std::ios::binary | std::ios::trunc) << c.content;
        ResetSwitches();
        vz::csm::AuxPersistantDataHandler store(path);
        EXPECT_TRUE(store.updateAuxReminder());
        EXPECT_EQ(talvo::test::ReadTextFile(path), "1,0,0,\n1,0,0,\n1,0,0,\n1,0,0,\n1,0,0,\n1,0,0,\n");
        EXPECT_EQ(std::filesystem::exists(path + ".bak"), c.kept);
        if (c.kept) EXPECT_EQ(talvo::test::ReadTextFile(path + ".bak"), c.content);
    }
}

// The naming screen takes at most 16 characters as its keyboard counts them
// (UTF-16 code units): a longer name is refused, read or written. Read, its
// record does not read whole, so the stored switches are ignored, as for any
// bad record; written, the switch keeps no name of its own.
TEST(AuxPersistantDataHandlerTest, NamesLongerThanTheNamingScreenAllowsAreRefused) {
    talvo::test::ScopedTempDir dir;
    const std::string path = (dir.path() / "aux").string();
    std::string accented16;
    for (int i = 0; i < 16; ++i) accented16 += "\xC3\xA9";
    std::string emoji8;
    for (int i = 0; i < 8; ++i) emoji8 += "\xF0\x9F\x9A\x97";  // two units each
    const struct {
        const char* what;
        std::string name;
        bool taken;
        const char* fault;
    } cases[] = {
        {"16 letters", std::string(16, 'w'), true, ""},
        {"17 letters", std::string(17, 'w'), false, "name too long: 17 characters, at most 16"},
        {"16 two-byte letters", accented16, true, ""},
        {"8 characters of two units", emoji8, true, ""},
        {"8 characters of two units and one more", emoji8 + "w", false, "name too long: 17 characters, at most 16"},
        {"16 MB", std::string(16u << 20, 'w'), false, "name too long: the line is longer than any record"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        std::ofstream(path, std::ios::binary | std::ios::trunc)
            << "1,0,0,\n2,0,0,\n3,0,0,\n4,1,1," << c.name << "\n5,0,0,\n6,0,0,Horn\n";
        talvo::test::LogCapture log;
        const vz::csm::AuxPersistantDataHandler restored(path);
        if (c.taken) {
            ASSERT_EQ(restored.mAuxInfo.size(), 6u);
            EXPECT_EQ(restored.mAuxInfo[3], (AuxSwitchInfo{c.name, 4, 1, 1}));
            EXPECT_EQ(restored.mAuxInfo[5], (AuxSwitchInfo{"Horn", 6, 0, 0}));
        } else {
            EXPECT_TRUE(restored.mAuxInfo.empty());
            EXPECT_TRUE(log.contains("[AuxPersistantDataHandler::restore] " + path + ": bad record (" + c.fault +
                                     "), stored switches ignored, line, 4"));
        }

        Data_VIRTUAL_CONTROLS_UPDATED_AUX5_NAME.set(c.name);
        vz::csm::AuxPersistantDataHandler store(path);
        EXPECT_TRUE(store.updateAuxReminder());
        EXPECT_EQ(store.mAuxInfo[4].name, c.taken ? c.name : "");
        EXPECT_EQ(vz::csm::AuxPersistantDataHandler(path).mAuxInfo[4].name, c.taken ? c.name : "");
        EXPECT_EQ(log.contains("[AuxPersistantDataHandler::updateAuxReminder] name too long, refused, switch, 5"),
                  !c.taken);
        ResetSwitches();
    }
}

// Only six records are ever held, however many lines the file has.
TEST(AuxPersistantDataHandlerTest, AFileOfManyRecordsIsIgnoredWithOneLine) {
    talvo::test::ScopedTempDir dir;
    std::string content;
    for (int i = 0; i < 100000; ++i) content += "1,0,0,\n";
    std::ofstream(dir.path() / "aux", std::ios::binary) << content;
    talvo::test::LogCapture log;
    const vz::csm::AuxPersistantDataHandler store((dir.path() / "aux").string());
    EXPECT_TRUE(store.mAuxInfo.empty());
    EXPECT_EQ(log.lines(), std::vector<std::string>{"[AuxPersistantDataHandler::restore] " + (dir.path() / "aux").string() +
                                                    ": stored switches ignored, records, 100000"});
}

// Temporary files of writes that were killed are removed when the file is
// read; a recent one (its writer may still be at work) and other files stay.
// Something in the file's place that cannot be read: the switches keep
// their defaults, with one line naming the file.
TEST(AuxPersistantDataHandlerTest, AnUnreadableFileKeepsTheDefaultsWithOneLine) {
    // A reader that waits on the FIFO ends the test program, failed, instead of hanging.
    const talvo::test::Watchdog watchdog("a reader of a FIFO");
    talvo::test::ScopedTempDir dir;
    for (const talvo::test::UnreadableFile& kind : talvo::test::UnreadableFiles()) {
        SCOPED_TRACE(kind.what);
        kind.make("PPSAuxSwitches");
        talvo::test::LogCapture log;
        vz::csm::AuxPersistantDataHandler store;
        EXPECT_TRUE(store.mAuxInfo.empty());
        EXPECT_EQ(log.lines(), (std::vector<std::string>{"[AuxPersistantDataHandler::restore] PPSAuxSwitches cannot be "
                                                         "read (" + std::string(kind.reason) +
                                                         "), the switches keep their defaults"}));
        std::filesystem::remove_all("PPSAuxSwitches");
    }
}

TEST(AuxPersistantDataHandlerTest, StaleTemporaryFilesAreRemovedAtLoad) {
    talvo::test::ScopedTempDir dir;
    const auto old = std::filesystem::file_time_type::clock::now() - std::chrono::minutes(5);
    for (const char* name : {"PPSAuxSwitches.tmp.Ab12Cd", "PPSAuxSwitches.tmp.Young0", "PPSRemotes.tmp.Ab12Cd"}) {
        std::ofstream(dir.path() / name) << "1,0,0,\n";
        if (std::string(name) != "PPSAuxSwitches.tmp.Young0") std::filesystem::last_write_time(dir.path() / name, old);
    }
    talvo::test::LogCapture log;
    const vz::csm::AuxPersistantDataHandler store;  // the working directory's "PPSAuxSwitches"
    std::set<std::string> left;
    for (const auto& entry : std::filesystem::directory_iterator(dir.path()))
        left.insert(entry.path().filename().string());
    EXPECT_EQ(left, (std::set<std::string>{"PPSAuxSwitches.tmp.Young0", "PPSRemotes.tmp.Ab12Cd"}));
    EXPECT_TRUE(log.contains("[AuxPersistantDataHandler::restore] stale temporary files removed, 1"));
}

}  // namespace
