/*
 * Sends PLC state messages to the susd controller from a separate thread and checks what the
 * handler does in answer: calls on the faked service, log lines and the settings file. Restarts
 * and the replies to resume and pullback run as main-loop jobs, so those tests call DrainMainLoop
 * before comparing calls; stop, the shutdown-prepare reply and the start reply happen during
 * delivery. The handler remembers a resume across messages until the next shutdown-prepare. The
 * last two tests work as a pair, one running the other in a child process that gets killed.
 */
#include "vehicle/link/plc_states_handler.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "app/store/rtos_data_persister.h"
#include "app/store/shared_bindables.h"
#include "plix/binding/data_persister.h"
#include "support/child_process.h"
#include "support/log_capture.h"
#include "support/main_loop_runner.h"
#include "support/storage_loop.h"
#include "support/temp_dir.h"
#include "susd_test_util.h"

namespace {

using talvo::test::DrainMainLoop;
using Calls = std::vector<std::string>;

// PLC states arrive on the service's thread, never on the main thread, which
// the test thread plays here.
void OnServiceThread(const std::function<void()>& delivery) { std::thread(delivery).join(); }

// Returns after the handler has finished with the message, since the thread is joined; whatever it
// did directly can be checked at once, while jobs it posted still wait for DrainMainLoop.
void Deliver(int plcState) {
    OnServiceThread([plcState]() { vz::csm::GetSusdController().processPlcStateMessage(plcState, 0); });
}

class PlcStatesHandlerTest : public ::testing::Test {
protected:
    // Each case starts from a handler that has not resumed yet.
    void SetUp() override {
        // This message itself causes a stop, a reply and a log line, so the calls and the log are
        // emptied afterwards; otherwise they would show up in the test's expected lists and
        // counts.
        Deliver(SUSD_PLC_STATE_RTOS_SHUTDOWN_PREPARE);
        DrainMainLoop();
        fakes.takeCalls();
        fakes.running = true;
        log.clear();
    }
    void TearDown() override {
        DrainMainLoop();
        // Takes this test's store out of the process-wide slot, so that later tests do not save
        // through it.
        if (store) plix::SetDataPersister(std::make_shared<plix::DataPersister>("bpd.dat"));
    }
    // The application's store, on a fresh working directory.
    void useStore() {
        // The directory comes before the store because the settings file has a relative name,
        // RtosHmiData.txt.
        dir = std::make_unique<talvo::test::ScopedTempDir>();
        store = std::make_shared<vz::csm::RtosDataPersister>();
        plix::SetDataPersister(store);
    }

    talvo::test::LogCapture log;
    talvo::test::SusdFakes fakes;
    std::unique_ptr<talvo::test::ScopedTempDir> dir;
    std::shared_ptr<vz::csm::RtosDataPersister> store;
};

TEST_F(PlcStatesHandlerTest, ASecondResumePostsNoSecondRestartButItsOwnReply) {
    // With the RTOS not running, the first resume posts a restart; the second is only logged as
    // already started, yet both are answered with 2048.
    fakes.running = false;
    Deliver(SUSD_PLC_STATE_RTOS_RESUME);
    Deliver(SUSD_PLC_STATE_RTOS_RESUME);
    EXPECT_TRUE(log.contains("[Plc] Resume/Pullback Started already"));
    EXPECT_TRUE(fakes.takeCalls().empty()) << "restart and replies are main-loop jobs";
    DrainMainLoop();
    EXPECT_EQ(fakes.takeCalls(), (Calls{"restart", "reply 2048", "reply 2048"}));
}

TEST_F(PlcStatesHandlerTest, ShutdownPrepareStopsAndAllowsTheNextRestart) {
    Deliver(SUSD_PLC_STATE_RTOS_SHUTDOWN_PREPARE);
    Deliver(SUSD_PLC_STATE_RTOS_SHUTDOWN_PULLBACK);
    DrainMainLoop();
    // The second prepare clears the mark left by the pullback; without it this resume would count
    // as already started and post no restart.
    Deliver(SUSD_PLC_STATE_RTOS_SHUTDOWN_PREPARE);
    Deliver(SUSD_PLC_STATE_RTOS_RESUME);
    DrainMainLoop();
    EXPECT_EQ(fakes.takeCalls(), (Calls{"stop", "reply 256", "restart", "reply 4096", "stop", "reply 256", "restart",
                                        "reply 2048"}));
    EXPECT_EQ(log.count("[Plc] rtosShutdownPrepare"), 2u);
    EXPECT_EQ(log.count("[Plc] rtosPullback"), 1u);
}

TEST_F(PlcStatesHandlerTest, AResumeWhileRunningRestartsNothing) {
    fakes.running = true;
    Deliver(SUSD_PLC_STATE_RTOS_RESUME);
    DrainMainLoop();
    EXPECT_EQ(fakes.takeCalls(), Calls{"reply 2048"});
    Deliver(SUSD_PLC_STATE_RTOS_SHUTDOWN_PULLBACK);  // the resume was counted
    EXPECT_TRUE(log.contains("[Plc] Resume/Pullback Started already"));
}

TEST_F(PlcStatesHandlerTest, SuspendOnAndStartOnlyLogButStartIsAnswered) {
    Deliver(SUSD_PLC_STATE_RTOS_SUSPEND);
    Deliver(SUSD_PLC_STATE_RTOS_ON);
    EXPECT_EQ(log.count("[Plc] rtosSuspend"), 1u);
    EXPECT_EQ(log.count("[Plc] rtosOn"), 1u);
    EXPECT_TRUE(fakes.takeCalls().empty());
    Deliver(SUSD_PLC_STATE_RTOS_START);
    EXPECT_EQ(fakes.takeCalls(), Calls{"reply 1"}) << "at once, on the service's thread";
}

TEST_F(PlcStatesHandlerTest, OffStopsTheMainLoopAndEndsSafetyDataWhereTheDisplayHasIt) {
    // Taking the calls empties the list, so each display type is checked against its own calls:
    // only 4 gives uninitSafetyData.
    for (int display : {4, 9, 12, 13}) {
        SCOPED_TRACE(display);
        fakes.displayType = display;
        Deliver(SUSD_PLC_STATE_RTOS_OFF);
        EXPECT_TRUE(log.contains("[Plc] rtosOff exit() called"));
        // Returns at once only because the loop was asked to stop.
        plix::RunMainLoop(0);
        EXPECT_EQ(fakes.takeCalls(), display == 4 ? Calls{"uninitSafetyData"} : Calls{});
    }
}

TEST_F(PlcStatesHandlerTest, TheStoreIsOnDiskBeforeTheShutdownReply) {
    useStore();
    store->set("Theme", "2");
    std::string onDiskAtReply;
    platform::susd::StandIn standIn;
    // Reads the file inside the reply itself, because a check after Deliver would also pass if the
    // save came after the reply.
    standIn.replyPlcStateCompletion = [&onDiskAtReply](int) {
        onDiskAtReply = talvo::test::ReadTextFile("RtosHmiData.txt");
        return 1;
    };
    platform::susd::SetStandIn(standIn);
    Deliver(SUSD_PLC_STATE_RTOS_SHUTDOWN_PREPARE);
    EXPECT_EQ(onDiskAtReply, "Theme=2,");
}

TEST_F(PlcStatesHandlerTest, OffSavesOnlyWhatChangedSinceTheLastSave) {
    useStore();
    store->set("Theme", "2");
    Deliver(SUSD_PLC_STATE_RTOS_SHUTDOWN_PREPARE);
    // With the file gone, its reappearance would reveal a needless save: the off that follows must
    // not write it, while the one after Theme becomes 3 must.
    std::filesystem::remove("RtosHmiData.txt");
    Deliver(SUSD_PLC_STATE_RTOS_OFF);
    EXPECT_FALSE(std::filesystem::exists("RtosHmiData.txt")) << "nothing changed";

    store->set("Theme", "3");  // no shutdown-prepare before this off
    Deliver(SUSD_PLC_STATE_RTOS_OFF);
    EXPECT_EQ(talvo::test::ReadTextFile("RtosHmiData.txt"), "Theme=3,");
    plix::RunMainLoop(0);
}

TEST_F(PlcStatesHandlerTest, AFailedSaveIsLoggedAndTheReplyStillGoesOut) {
    useStore();
    store->set("Theme", "2");
    std::filesystem::create_directory("RtosHmiData.txt");  // cannot be replaced by a file
    Deliver(SUSD_PLC_STATE_RTOS_SHUTDOWN_PREPARE);
    EXPECT_TRUE(log.contains("[PlcStatesHandler] Saving Language Calibration failed during shutdown, 0"));
    EXPECT_EQ(fakes.takeCalls(), (Calls{"stop", "reply 256"}));
}

// In a child process: a language chosen just before shutdown-prepare, whose
// write to the store is still queued; the service cuts power (the process is
// killed) the moment it receives the reply.
TALVO_CHILD_TEST(PlcStatesHandlerChild, PowerCutAtTheShutdownReply) {
    plix::SetDataPersister(std::make_shared<vz::csm::RtosDataPersister>());
    platform::susd::StandIn standIn;
    standIn.replyPlcStateCompletion = [](int) {
        ::kill(::getpid(), SIGKILL);
        return 0;
    };
    platform::susd::SetStandIn(standIn);
    // Nothing drains the main loop after this, so shutdown-prepare itself has to bring the queued
    // write into the store and onto disk before it replies.
    DisplayLang.set(static_cast<plix::eLanguageType>(3));
    Deliver(SUSD_PLC_STATE_RTOS_SHUTDOWN_PREPARE);
    // Ending with 0 would fail the parent's check for -1, so a missing reply cannot pass
    // unnoticed.
    std::_Exit(0);  // not reached
}

TEST(PlcStatesHandlerPowerCut, TheSettingsAreOnDiskAfterAPowerCutAtTheReply) {
    if (talvo::test::InTestChild()) GTEST_SKIP();
    talvo::test::ScopedTempDir dir(false);
    const int status = talvo::test::RunTestsInChild("PlcStatesHandlerChild.PowerCutAtTheShutdownReply",
                                                    dir.path().string());
    EXPECT_EQ(status, -1) << "killed at the reply";
    EXPECT_EQ(talvo::test::ReadTextFile(dir.path() / "RtosHmiData.txt"), "DisplayLang=3,");
}

}  // namespace
