/*
 * Tests how RtosHandler decodes status frames from the LIN channel and keeps the store of
 * universal remotes in step with the module. Frames arrive on a thread of their own, the handler
 * posts their effects, and the tests drain the main loop before they look at bindables, store and
 * events. Commands to the module are seen through their log line, which Sent() rebuilds. The
 * store, its count and the selected index are shared state that each test fills itself, and the
 * start of the channel sets the validation of remotes back to its beginning.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "hmi/channels/rtos_handler.h"
#include "plix/binding/pools/pools_group2.h"
#include "plix/binding/pools/pools_group3.h"
#include "support/log_capture.h"
#include "support/main_loop_runner.h"
#include "support/model_event_log.h"
#include "support/temp_dir.h"
#include "vehicle/link/app_channel_messages.h"
#include "vehicle/link/susd_data_items.h"
#include "vehicle/link/ugdo_remote_store.h"

namespace {

using talvo::test::DrainMainLoop;
using talvo::test::LogCapture;
using vz::csm::GetUniversalRemoteStore;
using vz::csm::RtosHandler;
using Frame = std::vector<std::uint8_t>;
using Texts = std::vector<std::string>;

// A status frame with the executed action and channel in byte 3 and the
// antenna status in byte 4.
Frame Status(std::uint8_t action, std::uint8_t channel, std::uint8_t antenna = 0) {
    // The channel goes in the high four bits and the action in the low four: action 2 on channel 3
    // gives 3 << 4 | 2 = 0x32. Byte 2 stays 0, as a frame with its bit 2 or 7 set is ignored, and
    // six bytes is the shortest length accepted.
    return {0x11, 0x22, 0x00, static_cast<std::uint8_t>(channel << 4 | action), antenna, 0x33};
}

std::string Sent(int action, int channel) {
    return "[LinChannelAdapter] sendToLin, Action:, " + std::to_string(action) + ", ChNum:, " + std::to_string(channel);
}

class LinMessageTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Jobs left over from an earlier test run now, before the store is read again, so they
        // cannot change this test's remotes.
        DrainMainLoop();
        GetUniversalRemoteStore().restore();  // the fresh folder holds no remotes
        RtosHandler::startLinChannel();
        DrainMainLoop();
        vz::csm::Data_VIRTUALCONTROLS_UGDO_MISMATCH_CHECK.set(false);
        vz::csm::Data_VIRTUALCONTROLS_UGDO_SELECTED_INDEX.set(-1);
        vz::csm::ResetAppChannelServices();
    }
    void TearDown() override {
        // The channel stops and its pending jobs finish before the store is emptied, so no late
        // frame works on it.
        RtosHandler::stopLinChannel();
        DrainMainLoop();
        GetUniversalRemoteStore().deleteAllRemotes();
        UgdoRemoteCount.set(0);
        vz::csm::VIRTUALCONTROLS_UGDO_REMOTES_UNDER_GEOFENCING.set(0);
        // The hook set by a test refers to that test's locals, so it must not outlive it.
        vz::csm::GetRtosHandlerHooks().sendFccMessage = nullptr;
        vz::csm::ResetAppChannelServices();
    }

    // Adds the remotes in the given order, so a remote's index is its place in the list. The count
    // is set to the number of channels passed here, not to the total in the store; a test that
    // adds to a filled store sets the count again.
    void store(std::vector<int> channels) {
        for (int channel : channels) GetUniversalRemoteStore().addRemote(channel, 0, 0);
        UgdoRemoteCount.set(static_cast<std::uint8_t>(channels.size()));
    }

    // Frames arrive on the LIN channel's thread; what they change is applied
    // on the main loop.
    std::vector<int> deliver(const std::vector<Frame>& frames) {
        std::vector<int> results;
        std::thread lin([&] {
            // An empty frame is sent as a null pointer with length 0.
            for (const Frame& frame : frames)
                results.push_back(RtosHandler::handleLinMessage(frame.empty() ? nullptr : frame.data(),
                                                                static_cast<std::uint16_t>(frame.size())));
        });
        lin.join();
        // A confirmed deletion's follow-up is posted by the frame's own job.
        DrainMainLoop();
        DrainMainLoop();
        return results;
    }

    std::vector<int> storedChannels() const {
        std::vector<int> channels;
        const auto& remotes = GetUniversalRemoteStore();
        for (std::size_t i = 0; i < remotes.getRemoteCount(); ++i)
            channels.push_back(remotes.getRemoteInfo(static_cast<std::uint8_t>(i)).getChannelNum());
        return channels;
    }

    // Created before SetUp runs, so restore() there finds an empty folder.
    talvo::test::ScopedTempDir folder;
    talvo::test::ModelEventLog events;
};

TEST_F(LinMessageTest, FramesSetTheModuleItems) {
    struct Case {
        const char* name;
        Frame frame;
        int result;
        int action, channel, antenna;  // expected items
    };
    // Byte 0x21 splits into action 1 and channel 2, 0xF4 into action 4 and channel 15, and of
    // antenna byte 0xA7 the low bits give 7. Ignored and dropped frames still return 1 and just a
    // null frame returns 0, so the items, which keep 4, 15 and 7 from the second row, tell whether
    // a frame was used.
    const Case cases[] = {
        {"actuation report", {0, 0, 0x00, 0x21, 0x00, 0x00}, 1, 1, 2, 0},
        {"antenna status in the low bits", {0, 0, 0x03, 0xF4, 0xA7, 0xFF}, 1, 4, 15, 7},
        {"bit 2 of byte 2: ignored", {0, 0, 0x04, 0x53, 0x01, 0}, 1, 4, 15, 7},
        {"bit 7 of byte 2: ignored", {0, 0, 0x80, 0x53, 0x01, 0}, 1, 4, 15, 7},
        {"short frame: dropped", {0, 0, 0x00, 0x53, 0x01}, 1, 4, 15, 7},
        {"no frame", {}, 0, 4, 15, 7},
    };
    LogCapture log;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(deliver({c.frame}), std::vector<int>{c.result});
        EXPECT_EQ(vz::csm::LIN_EXECUTED_ACTION.value(), c.action);
        EXPECT_EQ(vz::csm::LIN_EXECUTED_CHANNEL_NUMBER.value(), c.channel);
        EXPECT_EQ(vz::csm::LIN_ANTENNA_STATUS.value(), c.antenna);
    }
    // The log shows the bytes in decimal: 0x21 is 33.
    EXPECT_TRUE(log.contains("[LinMessage] ByteMessage, 0, 0, 0, 33, 0, 0"));
    EXPECT_TRUE(log.contains("[LinMessage] Executed Action:, 4, Executed Ch num:, 15, Antenna Status:, 7"));
    EXPECT_TRUE(log.contains("[LinMessage] Frame shorter than 6 bytes dropped, length, 5"));
}

// The walk sends action 2 for one remote at a time and goes on when the module answers for that
// channel. With channels 3 and 5 stored it asks for 3, moves to index 1 on the answer, asks for 5,
// and goes back to index 0 at the end.
TEST_F(LinMessageTest, ValidationWalksTheStoredRemotesEveryTime) {
    store({3, 5});
    LogCapture log;
    RtosHandler::ValidateAllProgrammedRemotes();
    EXPECT_TRUE(log.contains(Sent(2, 3)));

    deliver({Status(1, 2)});  // not an answer to the walk
    // The answer carries action 1, so the walk stays at the first remote.
    EXPECT_EQ(RtosHandler::remoteCheckIndex(), 0);
    deliver({Status(2, 3)});
    EXPECT_EQ(RtosHandler::remoteCheckIndex(), 1);
    EXPECT_TRUE(log.contains(Sent(2, 5)));
    // Cleared so that the missing sendToLin line proves that no further request follows the last
    // remote.
    log.clear();
    deliver({Status(2, 5)});
    // This line marks the end of the list, after both remotes have answered.
    EXPECT_TRUE(log.contains("[CheckRemoteMismatch ] Remotes are not programmed"));
    EXPECT_FALSE(log.containsSubstring("sendToLin"));

    // The next walk (the controls home shown again) checks the remotes again.
    EXPECT_EQ(RtosHandler::remoteCheckIndex(), 0);
    RtosHandler::ValidateAllProgrammedRemotes();
    EXPECT_TRUE(log.contains(Sent(2, 3)));

    // The module does not know the remote: the walk ends with a mismatch.
    deliver({Status(2, 0)});
    EXPECT_TRUE(vz::csm::Data_VIRTUALCONTROLS_UGDO_MISMATCH_CHECK.value());
    EXPECT_EQ(RtosHandler::remoteCheckIndex(), 0);
    EXPECT_FALSE(RtosHandler::remotesValidated());
    log.clear();
    RtosHandler::ValidateAllProgrammedRemotes();
    // After a mismatch, validation sends nothing until the channel is started again.
    EXPECT_FALSE(log.containsSubstring("sendToLin"));

    // A new start of the channels validates again from the first remote.
    RtosHandler::startLinChannel();
    EXPECT_TRUE(RtosHandler::remotesValidated());
}

TEST_F(LinMessageTest, ConfirmedDeletionsChangeTheStoreOnceOnTheMainLoop) {
    store({1, 2});
    // Index 1 is the second remote, channel 2, which is the one about to be deleted.
    vz::csm::Data_VIRTUALCONTROLS_UGDO_SELECTED_INDEX.set(1);
    const std::filesystem::path file = GetUniversalRemoteStore().filePath();

    // Two confirmations of one deletion: applied once.
    std::thread lin([] {
        const Frame frame = Status(4, 2, 9);
        RtosHandler::handleLinMessage(frame.data(), 6);
        RtosHandler::handleLinMessage(frame.data(), 6);
    });
    lin.join();
    // Read before any drain: both frames have been handled, but their work still waits on the main
    // loop.
    EXPECT_EQ(storedChannels(), (std::vector<int>{1, 2}));  // nothing changed off the main loop
    DrainMainLoop();
    DrainMainLoop();
    EXPECT_EQ(storedChannels(), std::vector<int>{1});
    // Two frames, one pair of events: the second finds the remote already gone.
    EXPECT_EQ(events.events, (Texts{"27686", "27675"}));
    EXPECT_EQ(vz::csm::Data_VIRTUALCONTROLS_UGDO_SELECTED_INDEX.value(), -1);
    EXPECT_EQ(UgdoRemoteCount.value(), 1);
    EXPECT_FALSE(vz::csm::VIRTUALCONTROLS_UGDO_DELETE_IN_PROGRESS.value());
    // The file stays because the remote on channel 1 is still in it.
    EXPECT_TRUE(std::filesystem::exists(file));

    // The channel programmed again and deleted again goes again.
    store({2});
    // store({2}) has set the count to 1 for the one channel it added; the store now holds channels
    // 1 and 2.
    UgdoRemoteCount.set(2);
    vz::csm::Data_VIRTUALCONTROLS_UGDO_SELECTED_INDEX.set(1);
    events.events.clear();
    deliver({Status(4, 2, 9)});
    EXPECT_EQ(storedChannels(), std::vector<int>{1});
    EXPECT_EQ(events.events, (Texts{"27686", "27675"}));

    // Channel 15: every remote and the file; the same frame again does nothing.
    vz::csm::Data_VIRTUALCONTROLS_UGDO_SELECTED_INDEX.set(0);
    events.events.clear();
    deliver({Status(4, 15, 9)});
    EXPECT_TRUE(storedChannels().empty());
    // Deleting every remote also removes the file, unlike the single deletion above.
    EXPECT_FALSE(std::filesystem::exists(file));
    EXPECT_EQ(UgdoRemoteCount.value(), 0);
    deliver({Status(4, 15, 9)});
    EXPECT_EQ(events.events, (Texts{"27686", "27675"}));
}

// Three outcomes for one call: nothing while no remote is within its geofence, a LIN command on
// display type 14, and a message to the front console on type 12.
TEST_F(LinMessageTest, ActuationGoesToTheModuleOrTheFrontConsole) {
    LogCapture log;
    RtosHandler::sendUgdoInfoToLin(3);
    EXPECT_TRUE(log.contains(
        "[RtosHandler:sendUgdoInfoToLin::Do Nothing ] VIRTUALCONTROLS_UGDO_REMOTES_UNDER_GEOFENCING:, 0"));
    EXPECT_FALSE(log.containsSubstring("sendToLin"));

    vz::csm::VIRTUALCONTROLS_UGDO_REMOTES_UNDER_GEOFENCING.set(1);
    vz::csm::AppChannelServices().displayType = [] { return 14; };
    RtosHandler::sendUgdoInfoToLin(3);
    DrainMainLoop();
    // Actuation is action 3, so channel 3 gives the pair (3, 3).
    EXPECT_TRUE(log.contains(Sent(3, 3)));
    EXPECT_EQ(vz::csm::Data_VIRTUALCONTROLS_UGDO_ACTUATED_CHANNEL.value(), 3);

    std::vector<int> console;
    // The hook reads this flag by reference, so changing it later makes the next message fail.
    bool delivered = true;
    vz::csm::GetRtosHandlerHooks().sendFccMessage = [&](std::uint8_t value) {
        console.push_back(value);
        return delivered;
    };
    vz::csm::AppChannelServices().displayType = [] { return 12; };
    log.clear();
    RtosHandler::sendUgdoInfoToLin(6);
    delivered = false;
    RtosHandler::sendUgdoInfoToLin(7);
    EXPECT_EQ(console, (std::vector<int>{6, 7}));
    // Both values reach the hook, but the failure line is written for 7 alone, the one that was
    // refused.
    EXPECT_EQ(log.count("[RtosHandler] sendMessage failed"), 1u);
    EXPECT_FALSE(log.containsSubstring("sendToLin"));
}

TEST_F(LinMessageTest, RemoteCommandsAndLeavingTheScreensWhileMoving) {
    LogCapture log;
    vz::csm::Data_VIRTUALCONTROLS_UGDO_TARGET_CHANNEL.set(4);
    vz::csm::SendUgdoLinCommand();
    RtosHandler::deleteUgdoChannels(true, 3);
    RtosHandler::deleteUgdoChannels(false, 3);
    EXPECT_EQ(log.count(Sent(5, 4)), 1u);
    EXPECT_TRUE(log.contains("[UniversalRemotes] Delete All Channels"));
    // When all remotes are to go, the channel argument 3 is not used: the command carries channel
    // 15. With false it carries 3.
    EXPECT_TRUE(log.contains(Sent(4, 15)));
    EXPECT_TRUE(log.contains("[UniversalRemotes] Delete Channels:, 3"));
    EXPECT_TRUE(log.contains(Sent(4, 3)));

    struct Case {
        int movement;
        Texts events;
    };
    // At movement 0 the three calls do nothing. At 1 they raise five events together, in this
    // order.
    for (const Case& c : {Case{0, {}}, Case{1, {"27675", "27715", "27715", "27675", "27713"}}}) {
        SCOPED_TRACE(c.movement);
        VMMP_VehMtnMvmtStatAuth.set(c.movement);
        events.events.clear();
        log.clear();
        RtosHandler::leaveUgdoOnMove();
        RtosHandler::stopUgdoProgrammingOnMove();
        RtosHandler::leaveUgdoEditOnMove();
        EXPECT_EQ(events.events, c.events);
        // While moving, the calls also send command 5 for target channel 4 once. The log was
        // cleared at the start of the pass, so the same command sent earlier in the test is not
        // counted.
        EXPECT_EQ(log.count(Sent(5, 4)), c.movement > 0 ? 1u : 0u);
    }
    VMMP_VehMtnMvmtStatAuth.set(0);
}

TEST_F(LinMessageTest, LocationIsSavedOnlyInAStoredRemote) {
    store({1});
    // Mode 1 together with this error estimate makes the position usable; mode 2 below does not.
    GPSQM_PPSMode.set(1);
    GPSQM_PPS2DAbsPstnErrEst.set(3.0f);
    GPSC_PPSLat.set(151200000);
    GPSC_PPSLong.set(-301000000);

    // No remote at the selected index (none selected, or the "Add Remote" row
    // while a remote is learned): nothing is written, not even into the empty
    // record, but the usable position is reported for the remote to come.
    for (int index : {-1, 1}) {
        // With one remote stored, index 1 is already one past the last, so both values select no
        // remote.
        SCOPED_TRACE(index);
        // Cleared in each pass, so finding it true shows that this call set it.
        vz::csm::Data_VIRTUALCONTROLS_UGDO_LOCATION_AVAILABLE.set(false);
        vz::csm::Data_VIRTUALCONTROLS_UGDO_SELECTED_INDEX.set(index);
        vz::csm::SaveRemoteLocation();
        EXPECT_TRUE(vz::csm::Data_VIRTUALCONTROLS_UGDO_LOCATION_AVAILABLE.value());
        EXPECT_EQ(GetUniversalRemoteStore().getRemoteInfo(1).getLatitude(), 0);
        EXPECT_EQ(GetUniversalRemoteStore().getRemoteInfo(0).getLatitude(), 0);
    }

    vz::csm::Data_VIRTUALCONTROLS_UGDO_SELECTED_INDEX.set(0);
    GPSQM_PPSMode.set(2);  // no usable fix
    vz::csm::SaveRemoteLocation();
    // The flag was true from the loop above, so a call without a usable fix must actively clear
    // it, even with a stored remote selected.
    EXPECT_FALSE(vz::csm::Data_VIRTUALCONTROLS_UGDO_LOCATION_AVAILABLE.value());
    GPSQM_PPSMode.set(1);
    vz::csm::SaveRemoteLocation();
    EXPECT_TRUE(vz::csm::Data_VIRTUALCONTROLS_UGDO_LOCATION_AVAILABLE.value());

    // Stored in the file too.
    vz::csm::UGDOPersistantDataHandler reread(GetUniversalRemoteStore().filePath());
    // A second handler reads the values back from the file, so they cannot come from the first
    // one's memory. The negative longitude shows that the sign is kept.
    EXPECT_EQ(reread.getRemoteInfo(0).getLatitude(), 151200000);
    EXPECT_EQ(reread.getRemoteInfo(0).getLongitude(), -301000000);

    // The position items are shared with other tests, so they go back to 0.
    GPSC_PPSLat.set(0);
    GPSC_PPSLong.set(0);
    GPSQM_PPSMode.set(0);
    GPSQM_PPS2DAbsPstnErrEst.set(0.0f);
}

}  // namespace
