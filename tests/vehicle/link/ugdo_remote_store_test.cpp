#include "vehicle/link/ugdo_remote_store.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "support/log_capture.h"
#include "support/temp_dir.h"
#include "support/unreadable_file.h"
#include "support/watchdog.h"

namespace {

using talvo::test::LogCapture;
using vz::csm::RemoteInfo;
using vz::csm::UGDOPersistantDataHandler;

std::vector<RemoteInfo> Records(const UGDOPersistantDataHandler& store) {
    std::vector<RemoteInfo> records;
    for (std::size_t i = 0; i < store.getRemoteCount(); ++i)
        records.push_back(store.getRemoteInfo(static_cast<std::uint8_t>(i)));
    return records;
}

class RemoteStoreTest : public ::testing::Test {
protected:
    talvo::test::ScopedTempDir folder;
    const std::string file = (folder.path() / "PPSRemotes").string();
};

TEST_F(RemoteStoreTest, RemotesOutliveTheStoreUntilTheLastIsDeleted) {
    {
        UGDOPersistantDataHandler store(file);
        EXPECT_EQ(store.getRemoteCount(), 0u);
        EXPECT_TRUE(store.addRemote(3, -301000000, 151200000));
        EXPECT_TRUE(store.addRemote(1, 0, 0));
        EXPECT_FALSE(store.addRemote(3, 0, 0));  // in use
        EXPECT_FALSE(store.addRemote(9, 0, 0));
        EXPECT_TRUE(store.setRemoteLocation(1, 7, 8));
        EXPECT_FALSE(store.setRemoteLocation(2, 7, 8));
    }
    UGDOPersistantDataHandler store(file);
    EXPECT_EQ(Records(store), (std::vector<RemoteInfo>{{"Remote 3", 3, 151200000, -301000000}, {"Remote 1", 1, 7, 8}}));

    LogCapture log;
    store.deleteRemote(9);
    EXPECT_TRUE(log.contains("[UGDOPersistantDataHandler] channel Number out of range, 9"));
    store.deleteRemote(3);
    EXPECT_EQ(UGDOPersistantDataHandler(file).getRemoteCount(), 1u);
    store.deleteRemote(1);
    EXPECT_FALSE(std::filesystem::exists(file));
    EXPECT_EQ(store.getRemoteCount(), 0u);

    // The freed channels can be stored again; deleting them all removes the file.
    EXPECT_TRUE(store.addRemote(3, 0, 0));
    EXPECT_TRUE(std::filesystem::exists(file));
    store.deleteAllRemotes();
    EXPECT_FALSE(std::filesystem::exists(file));
    EXPECT_EQ(UGDOPersistantDataHandler(file).getRemoteCount(), 0u);
    EXPECT_FALSE(log.containsSubstring("failed"));
}

TEST_F(RemoteStoreTest, RecordsOutOfRangeAreEmptyCopies) {
    UGDOPersistantDataHandler store(file);
    store.addRemote(2, 5, 6);
    LogCapture log;
    RemoteInfo missing = store.getRemoteInfo(4);
    EXPECT_EQ(missing, RemoteInfo());
    EXPECT_TRUE(log.contains("[UGDOPersistantDataHandler] RemotesInfo out of index, 4"));
    missing.setLatitude(99);  // a copy: the store is not touched
    EXPECT_EQ(store.getRemoteInfo(4).getLatitude(), 0);
    EXPECT_EQ(store.getRemoteInfo(0).getLatitude(), 6);
}

TEST_F(RemoteStoreTest, BadLinesOfTheFileAreDropped) {
    talvo::test::WriteTextFile(file,
                               "1,10,20,Garage\n"
                               "2,x,20,Bad number\n"
                               "9,0,0,Bad channel\n"
                               "1,0,0,Channel taken\n"
                               "3,4\n"
                               "\n"
                               "4,-5,6,Name, with comma\r\n"
                               "5,0,0,\n"
                               "6,0,0,\n"
                               "7,0,0,\n"
                               "8,0,0,\n"
                               "2,0,0,\n"
                               "3,0,0,\n"
                               "3,0,0,Ninth\n");
    const std::string stored = talvo::test::ReadTextFile(file);
    LogCapture log;
    UGDOPersistantDataHandler store(file);
    // A record that does not read whole is dropped whole; each line names
    // the file, the line and what is wrong.
    EXPECT_EQ(store.getRemoteCount(), 8u);
    EXPECT_EQ(store.getRemoteInfo(0), RemoteInfo("Garage", 1, 10, 20));
    EXPECT_EQ(store.getRemoteInfo(1), RemoteInfo("Name, with comma", 4, -5, 6));
    // Channel 2 is free for a later record once its bad line is dropped.
    EXPECT_EQ(store.getRemoteInfo(6), RemoteInfo("", 2, 0, 0));
    EXPECT_EQ(store.getRemoteInfo(7), RemoteInfo("", 3, 0, 0));
    const std::string where = "[UGDOPersistantDataHandler] restore: " + std::filesystem::absolute(file).string() + ": ";
    EXPECT_TRUE(log.contains(where + "bad record dropped (latitude not a number), line, 2"));
    EXPECT_TRUE(log.contains(where + "bad record dropped (channel not 1 to 8), line, 3"));
    EXPECT_TRUE(log.contains(where + "bad record dropped (too few fields), line, 5"));
    for (const char* line : {"line, 4", "line, 14"})
        EXPECT_TRUE(log.contains(where + "channel already stored, record dropped, " + line));
    // The file as it was read is kept before the table is written in its
    // place, once.
    EXPECT_FALSE(std::filesystem::exists(file + ".bak"));
    store.updateAndSaveRemotesData();
    const std::string path = std::filesystem::absolute(file).string();
    EXPECT_TRUE(log.contains("[UGDOPersistantDataHandler] " + path + ": the file as it was read is kept in " + path +
                             ".bak before it is written anew"));
    EXPECT_EQ(talvo::test::ReadTextFile(file + ".bak"), stored);
    store.updateAndSaveRemotesData();
    EXPECT_EQ(talvo::test::ReadTextFile(file + ".bak"), stored);
    EXPECT_EQ(log.countContaining("before it is written anew"), 1);
}

// A remote's automatic options are kept with it: set, they are in the file
// and read again; a remote with neither set writes its record alone, and
// options of no stored remote or that do not read are dropped by name.
TEST_F(RemoteStoreTest, AutomaticOptionsAreKeptWithTheirRemote) {
    {
        UGDOPersistantDataHandler store(file);
        ASSERT_TRUE(store.addRemote(2, 0, 0));
        ASSERT_TRUE(store.addRemote(5, 0, 0));
        EXPECT_TRUE(store.setRemoteAutoOptions(1, true, false));
        EXPECT_FALSE(store.setRemoteAutoOptions(2, true, true));  // no record there
        EXPECT_TRUE(store.setRemoteAutoOptions(0, false, true));
        EXPECT_TRUE(store.setRemoteAutoOptions(0, false, false));
    }
    EXPECT_EQ(talvo::test::ReadTextFile(file), "2,0,0,Remote 2\n5,0,0,Remote 5\nauto,5,1,0\n");
    {
        UGDOPersistantDataHandler store(file);
        RemoteInfo second("Remote 5", 5, 0, 0);
        second.setAutoOptions(true, false);
        EXPECT_EQ(Records(store), (std::vector<RemoteInfo>{{"Remote 2", 2, 0, 0}, second}));
    }

    talvo::test::WriteTextFile(file,
                               "1,0,0,Garage\n"
                               "auto,1,0,1\n"
                               "auto,3,1,1\n"
                               "auto,1,2,0\n"
                               "auto,x\n"
                               "4,0,0,auto,4,1,1\n");
    LogCapture log;
    UGDOPersistantDataHandler store(file);
    ASSERT_EQ(store.getRemoteCount(), 2u);
    EXPECT_FALSE(store.getRemoteInfo(0).getAutoOpen());
    EXPECT_TRUE(store.getRemoteInfo(0).getAutoClose());
    // A name that reads like options stays a name.
    EXPECT_EQ(store.getRemoteInfo(1).getRemoteName(), "auto,4,1,1");
    EXPECT_FALSE(store.getRemoteInfo(1).getAutoOpen());
    const std::string where = "[UGDOPersistantDataHandler] restore: " + std::filesystem::absolute(file).string() + ": ";
    for (const char* line : {"line, 3", "line, 4", "line, 5"})
        EXPECT_TRUE(log.contains(where + "bad automatic options dropped, " + line)) << line;
}

// A file with records the table could not take, whose copy cannot be
// written (its temporary file's name would be longer than a name may be,
// while the file's own fits), is neither written over nor removed.
TEST_F(RemoteStoreTest, AFileWhoseCopyCannotBeKeptIsLeftAsItIs) {
    const std::string longFile = (folder.path() / std::string(244, 'r')).string();
    const std::string stored = "1,10,20,Garage\n9,0,0,Bad channel\n";
    talvo::test::WriteTextFile(longFile, stored);
    UGDOPersistantDataHandler store(longFile);
    ASSERT_EQ(store.getRemoteCount(), 1u);
    LogCapture log;
    EXPECT_FALSE(store.updateAndSaveRemotesData());
    EXPECT_TRUE(log.containsSubstring("no copy of the file as it was read could be kept"));
    store.deleteAllRemotes();
    EXPECT_EQ(talvo::test::ReadTextFile(longFile), stored);
    EXPECT_FALSE(std::filesystem::exists(longFile + ".bak"));
}

// A file of many bad lines logs, per kind of failure, the first lines and
// then one line with the count, as the key/value stores do.
TEST_F(RemoteStoreTest, RepeatedFailuresOfALoadAreFolded) {
    std::string content = "1,10,20,Garage\n";
    for (int i = 0; i < 20000; ++i) content += "x,,\n";
    for (int i = 0; i < 3; ++i) content += "1,0,0,Again\n";
    talvo::test::WriteTextFile(file, content);
    LogCapture log;
    UGDOPersistantDataHandler store(file);
    EXPECT_EQ(Records(store), (std::vector<RemoteInfo>{{"Garage", 1, 10, 20}}));
    std::vector<std::string> expected;
    const std::string where = "[UGDOPersistantDataHandler] restore: " + std::filesystem::absolute(file).string() + ": ";
    const std::string badRecord = where + "bad record dropped (channel not a number), line, ";
    for (int line = 2; line <= 11; ++line) expected.push_back(badRecord + std::to_string(line));
    for (int line = 20002; line <= 20004; ++line)
        expected.push_back(where + "channel already stored, record dropped, line, " + std::to_string(line));
    // The count when the read ends.
    expected.push_back(badRecord + "20001 (repeated 19990 more times)");
    EXPECT_EQ(log.lines(), expected);
}

// The naming screen takes at most 40 characters as its keyboard counts
// them (UTF-16 code units): a longer name is refused by the store, whether
// it comes from the file (the record is dropped whole) or from a rename.
TEST_F(RemoteStoreTest, NamesLongerThanTheNamingScreenAllowsAreRefused) {
    std::string emoji20;
    for (int i = 0; i < 20; ++i) emoji20 += "\xF0\x9F\x9A\x97";  // two units each
    std::string accented40;
    for (int i = 0; i < 40; ++i) accented40 += "\xC3\xA9";
    const struct {
        const char* what;
        std::string name;
        bool taken;
        const char* fault;
    } cases[] = {
        {"40 letters", std::string(40, 'a'), true, ""},
        {"41 letters", std::string(41, 'a'), false, "name too long: 41 characters, at most 40"},
        {"40 two-byte letters", accented40, true, ""},
        {"41 two-byte letters", accented40 + "a", false, "name too long: 41 characters, at most 40"},
        {"20 characters of two units", emoji20, true, ""},
        {"21 characters of two units", emoji20 + "\xF0\x9F\x9A\x97", false,
         "name too long: 42 characters, at most 40"},
        {"16 MB", std::string(16u << 20, 'n'), false, "name too long: the line is longer than any record"},
        {"empty", "", true, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        talvo::test::WriteTextFile(file, "3,1,2," + c.name + "\n4,0,0,Gate\n");
        LogCapture log;
        UGDOPersistantDataHandler store(file);
        const std::vector<RemoteInfo> gate{{"Gate", 4, 0, 0}};
        const std::vector<RemoteInfo> expected =
            c.taken ? std::vector<RemoteInfo>{{c.name, 3, 1, 2}, gate[0]} : gate;
        EXPECT_EQ(Records(store), expected);
        EXPECT_EQ(store.restore(), c.taken);
        EXPECT_EQ(log.contains("[UGDOPersistantDataHandler] restore: " + std::filesystem::absolute(file).string() +
                               ": bad record dropped (" + c.fault + "), line, 1"),
                  !c.taken);

        const std::uint8_t gateIndex = c.taken ? 1 : 0;
        EXPECT_EQ(store.setRemoteName(gateIndex, c.name), c.taken);
        EXPECT_EQ(store.getRemoteInfo(gateIndex).getRemoteName(), c.taken ? c.name : "Gate");
        EXPECT_EQ(log.containsSubstring("[UGDOPersistantDataHandler] setRemoteName: name too long, refused"), !c.taken);
    }
}

// Noise is no remote: a line that reads as a record only in part (a
// channel, but a position or a name that does not read) gives no remote,
// however much of it would; the line is named with what is wrong.
TEST_F(RemoteStoreTest, ALineThatReadsOnlyInPartIsNoRemote) {
    const struct {
        const char* what;
        std::string line;
        const char* fault;
    } cases[] = {
        {"latitude", "3,1x,2,Gate", "latitude not a number"},
        {"longitude", "3,1,,Gate", "longitude not a number"},
        {"longitude beyond 32 bits", "3,1,4294967296,Gate", "longitude not a number"},
        {"channel", "3x,1,2,Gate", "channel not a number"},
        {"no name", "3,1,2", "too few fields"},
        {"a control byte in the name", "3,1,2,Ga\x1bte", "name not text"},
        {"a NUL in the name", std::string("3,1,2,Ga\0te", 11), "name not text"},
        {"a name not UTF-8", "3,1,2,Ga\xC3te", "name not text"},
        {"a line longer than any record", "3,1,2," + std::string(600, 'n'),
         "name too long: the line is longer than any record"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        talvo::test::WriteTextFile(file, c.line + "\n");
        LogCapture log;
        UGDOPersistantDataHandler store(file);
        EXPECT_EQ(store.getRemoteCount(), 0u);
        EXPECT_EQ(log.lines(), std::vector<std::string>{"[UGDOPersistantDataHandler] restore: " +
                                                        std::filesystem::absolute(file).string() +
                                                        ": bad record dropped (" + c.fault + "), line, 1"});
    }
}

// Temporary files of writes that were killed are removed when the file is
// read; a recent one (its writer may still be at work) and other files stay.
// Something in the file's place that cannot be read: no remotes, one line
// naming the file; the next save puts a file there where it can.
TEST_F(RemoteStoreTest, AnUnreadableFileGivesNoRemotesWithOneLine) {
    // A reader that waits on the FIFO ends the test program, failed, instead of hanging.
    const talvo::test::Watchdog watchdog("a reader of a FIFO");
    for (const talvo::test::UnreadableFile& kind : talvo::test::UnreadableFiles()) {
        SCOPED_TRACE(kind.what);
        kind.make(file);
        LogCapture log;
        UGDOPersistantDataHandler store(file);
        EXPECT_EQ(store.getRemoteCount(), 0u);
        EXPECT_EQ(log.lines(), (std::vector<std::string>{"[UGDOPersistantDataHandler] restore: " + file +
                                                         " cannot be read (" + kind.reason +
                                                         "), the table starts without remotes"}));
        const bool folder = std::filesystem::is_directory(file);
        EXPECT_EQ(store.addRemote(2, 0, 0), !folder);
        if (!folder) { EXPECT_EQ(Records(UGDOPersistantDataHandler(file)).size(), 1u); }
        std::filesystem::remove_all(file);
    }
}

TEST_F(RemoteStoreTest, StaleTemporaryFilesAreRemovedAtLoad) {
    talvo::test::WriteTextFile(file, "2,0,0,Barn\n");
    const auto old = std::filesystem::file_time_type::clock::now() - std::chrono::minutes(5);
    for (const char* name : {"PPSRemotes.tmp.Ab12Cd", "PPSRemotes.tmp.Young0", "PPSAuxSwitches.tmp.Ab12Cd"}) {
        talvo::test::WriteTextFile(folder.path() / name, "1,0,0,Half writ");
        if (std::string(name) != "PPSRemotes.tmp.Young0") std::filesystem::last_write_time(folder.path() / name, old);
    }
    LogCapture log;
    UGDOPersistantDataHandler store(file);
    EXPECT_EQ(Records(store), (std::vector<RemoteInfo>{{"Barn", 2, 0, 0}}));
    std::set<std::string> left;
    for (const auto& entry : std::filesystem::directory_iterator(folder.path()))
        left.insert(entry.path().filename().string());
    EXPECT_EQ(left, (std::set<std::string>{"PPSRemotes", "PPSRemotes.tmp.Young0", "PPSAuxSwitches.tmp.Ab12Cd"}));
    EXPECT_TRUE(log.contains("[UGDOPersistantDataHandler] restore: stale temporary files removed, 1"));
}

TEST_F(RemoteStoreTest, FreeChannelDisplayRangeAndGeofencedList) {
    UGDOPersistantDataHandler store(file);
    EXPECT_EQ(store.getFreeChannel(), 1);
    for (int channel : {1, 2, 4}) store.addRemote(channel, 0, 0);
    EXPECT_EQ(store.getFreeChannel(), 3);
    for (int channel : {3, 5, 6, 7, 8}) store.addRemote(channel, 0, 0);
    EXPECT_EQ(store.getFreeChannel(), 0);
    store.deleteRemote(6);
    EXPECT_EQ(store.getFreeChannel(), 6);

    EXPECT_DOUBLE_EQ(store.getDisplayRange(), 152.4);  // the 500-feet default
    store.setDisplayRangeFeet(1000);
    EXPECT_DOUBLE_EQ(store.getDisplayRange(), 304.8);

    store.setGeofencedRemotes({{3, "Garage"}, {6, "Gate"}});
    ASSERT_EQ(store.getGeofencedRemoteCount(), 2u);
    const std::uint8_t second = 1, past = 2;
    EXPECT_EQ(store.getGeofencedRemote(second), 6);
    EXPECT_EQ(store.getGeofencedRemoteName(second), "Gate");
    EXPECT_EQ(store.getGeofencedRemote(past), 0);
    EXPECT_EQ(store.getGeofencedRemoteName(past), "");
    store.clearGeofencedRemotes();
    EXPECT_EQ(store.getGeofencedRemoteCount(), 0u);
}

}  // namespace
