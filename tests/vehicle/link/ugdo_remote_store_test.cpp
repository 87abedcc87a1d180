#include "vehicle/link/ugdo_remote_store.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "support/log_capture.h"
#include "support/temp_dir.h"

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
    LogCapture log;
    UGDOPersistantDataHandler store(file);
    EXPECT_FALSE(store.restore());
    EXPECT_EQ(store.getRemoteCount(), 8u);
    EXPECT_EQ(store.getRemoteInfo(0), RemoteInfo("Garage", 1, 10, 20));
    EXPECT_EQ(store.getRemoteInfo(1), RemoteInfo("Name, with comma", 4, -5, 6));
    for (const char* line : {"line, 2", "line, 3", "line, 5"})
        EXPECT_TRUE(log.contains(std::string("[UGDOPersistantDataHandler] restore: bad record dropped, ") + line));
    EXPECT_TRUE(log.contains("[UGDOPersistantDataHandler] restore: channel already stored, record dropped, line, 4"));
    EXPECT_TRUE(log.contains("[UGDOPersistantDataHandler] restore: channel already stored, record dropped, line, 14"));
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
