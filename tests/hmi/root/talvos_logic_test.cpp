/*
 * Checks the life of the single root logic object, from CreateTalvosLogic through GetTalvosLogic
 * to DestroyTalvosLogic, and what works only while it exists: screen logic registered under screen
 * ids, vehicle signals carried into data items, and calls out to root services. A typical test
 * sets signals or writes vehicle.override, creates the root, changes an input and looks at the
 * effect. Several then destroy the root and show that the link is gone. Signals, data items and
 * root services are globals shared between tests, so values changed here are put back at the end
 * of a test or in the fixture's teardown.
 */
#include "hmi/root/talvos_logic.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "hmi/channels/rtos_handler.h"
#include "hmi/controller/display_event_handler.h"
#include "hmi/controller/hmi_data.h"
#include "hmi/controller/zerm.h"
#include "hmi/root/talvos_logic_members.h"
#include "plix/binding/pools/pools_group2.h"
#include "plix/binding/pools/pools_group3.h"
#include "plix/screen/bindable_logic.h"
#include "screens/climate/hvac_screens.h"
#include "screens/data/data_items.h"
#include "support/calibration_setup.h"
#include "support/fresh_process.h"
#include "support/log_capture.h"
#include "support/main_loop_runner.h"
#include "support/model_event_log.h"
#include "support/screen_logic_classes.h"
#include "vehicle/link/ugdo_remote_store.h"

namespace {

using talvo::test::ClassesUnder;

class TalvosLogicTest : public talvo::test::CalibrationFolderTest {
protected:
    // Also runs after a failed ASSERT has left a test early with the root still alive. If the test
    // already destroyed the root, the second destroy does nothing.
    void TearDown() override {
        DestroyTalvosLogic();
        // Creating the root can leave this global flag false, so it is set back to true once the
        // root is gone and can no longer write it.
        ParkAssistActiveFlag.set(true);
        talvo::test::CalibrationFolderTest::TearDown();
    }
};

// Whole vectors are compared, so order, repeats and extra classes all count. Screen 6502, for
// example, must list ScrollScreenBase twice before its own page class.
TEST_F(TalvosLogicTest, RegistersGeneratedLogicFirstThenMembersInTableOrder) {
    EXPECT_EQ(GetTalvosLogic(), nullptr);
    CreateTalvosLogic();
    vz::csm::TalvosLogic* root = GetTalvosLogic();
    ASSERT_NE(root, nullptr);
    // The class lists below are read after this second call, so a repeated registration would also
    // show there as doubled names.
    CreateTalvosLogic();
    EXPECT_EQ(GetTalvosLogic(), root) << "a second creation changes nothing";

    struct Case {
        const char* id;
        std::vector<std::string> classes;
    };
    // The number in a class name need not match the id it is registered under: 9033 carries
    // Screen_9025. One class may also serve several ids, as with 7051 and 7053.
    for (const Case& c :
         {Case{"6001", {"Screen_6001", "ics_virtual_controls_controls_home", "VcHomePage"}},
          Case{"9033", {"Screen_9025", "Hvac_Left_Seats_Flyouts"}},
          Case{"9001", {"Screen_9001", "ics_hvac_bottom_bar_dual_zone"}},
          Case{"9005", {"Screen_9005", "ics_hvac_bottom_bar_air_direction_flyout"}},
          Case{"9010", {"ics_hvac_bottom_bar_sz_left_temp_flyout"}},
          Case{"9071", {"Hvac_Right_Seat_Flyouts"}},
          Case{"6086", {"Screen_6086", "ics_virtualcontrols_program_modes_dialog"}},
          Case{"600101", {"Screen_600101", "ics_virtual_controls_controls_home", "VcHomePage"}},
          Case{"6500", {"ScrollScreenBase", "ics_virtual_controls_scroll_first_page"}},
          Case{"6502", {"ScrollScreenBase", "ScrollScreenBase", "ics_virtual_controls_scroll_third_page"}},
          Case{"6010", {"Screen_6010", "ics_virtual_controls_safety"}},
          Case{"8019", {"ics_camera_smart_controls"}}, Case{"8021", {"ics_camera_smart_controls_scroll_page"}}, Case{"70000", {"ics_development_home"}},
          Case{"6005", {"Screen_6005", "ics_virtual_controls_child_safety_locks"}},
          Case{"7073", {"ics_virtualcontrols_lane_change_alert_notification"}},
          Case{"7040", {"Screen_7040", "ics_apa_manuear"}},
          Case{"7001", {"Screen_7001", "ics_apa_park_drawer"}},
          Case{"7015", {"Screen_7015", "ics_apa_camera_view"}},
          Case{"7039", {"Screen_7039", "ics_apa_exit_park_drawer_selection"}},
          Case{"7014", {"Screen_7014", "ics_apa_unable_to_connect"}},
          Case{"7007", {"Screen_7007", "ics_apa_space_found_perp_right"}},
          Case{"7028", {"Screen_7028", "ics_apa_space_found_perp_right_vxl"}},
          Case{"7003", {"Screen_7003", "ics_apa_park_instructions_perp_right"}},
          Case{"7036", {"Screen_7036", "ics_apa_shift_to_reverse_parallel_left"}},
          Case{"7030", {"Screen_7030", "ics_apa_park_selection_drawer"}},
          Case{"6091", {"Screen_6091", "ics_virtual_controls_pin_to_start"}},
          Case{"6028", {"Screen_6028", "ics_virtual_controls_universal_remotes_start"}},
          Case{"6057", {"UniversalRemotesLocationSaveDialog"}},
          Case{"6035", {"Screen_6035", "ics_virtual_controls_options"}},
          Case{"6041", {"Screen_6041", "ics_virtual_controls_options_name"}},
          Case{"6085", {"Screen_6085", "ics_virtualcontrols_handheld_mode"}},
          Case{"6087", {"Screen_6087", "ics_virtualcontrols_program_modes_dialog"}},
          Case{"6111", {"ics_virtual_controls_pin_to_start_nfc"}},
          Case{"6166", {"Screen_6166", "ics_virtual_controls_pab"}},
          Case{"6132", {"Screen_6132", "ics_aos_calibration_with_telltale"}},
          Case{"7051", {"ics_brightness_control_screen"}}, Case{"7053", {"ics_brightness_control_screen"}}}) {
        SCOPED_TRACE(c.id);
        EXPECT_EQ(ClassesUnder(c.id), c.classes);
    }

    DestroyTalvosLogic();
    EXPECT_EQ(GetTalvosLogic(), nullptr);
    EXPECT_TRUE(ClassesUnder("6001").empty());
    // Destroying with no root present must be harmless; the fixture's teardown relies on it.
    DestroyTalvosLogic();
}

// A class the root can make is made only where a row of the member table
// names it: each has its row.
TEST_F(TalvosLogicTest, EveryClassTheRootMakesHasARowInTheMemberTable) {
    // The check runs from class to row: each name the root can build is searched for in the table
    // by its text.
    for (const std::string& name : vz::csm::BuiltMemberClasses()) {
        SCOPED_TRACE(name);
        const auto* end = vz::csm::kRootMembers + vz::csm::kRootMemberCount;
        EXPECT_NE(std::find_if(vz::csm::kRootMembers, end,
                               [&](const vz::csm::RootMember& row) { return name == row.className; }),
                  end);
    }
}

// One seat flyout per seat-flyout id, each with its seat's climate type.
TEST_F(TalvosLogicTest, EachSeatFlyoutKnowsItsSeat) {
    CreateTalvosLogic();
    struct Case {
        const char* id;
        std::int32_t typeId;
    };
    for (const Case& c : {Case{"9025", 2}, Case{"9041", 2}, Case{"9067", 2}, Case{"9029", 3}, Case{"9071", 3}}) {
        SCOPED_TRACE(c.id);
        const std::vector<plix::BindableScreenLogic*> logics = plix::BindableScreenLogic::registeredUnder(c.id);
        // Calling back() on an empty vector is undefined, so the test has to stop here if nothing
        // is registered.
        ASSERT_FALSE(logics.empty());
        // Member logic is registered after the generated screen class, so the flyout is the last
        // entry. The cast gives null if some other class sits there.
        auto* seat = dynamic_cast<vz::csm::HvacSeatFlyout*>(logics.back());
        ASSERT_NE(seat, nullptr);
        EXPECT_EQ(seat->typeId, c.typeId);
    }
}

TEST_F(TalvosLogicTest, TheVirtualControlsAdapterKeepsItsItemsWhileTheRootLives) {
    // Set before the root exists, so the first check proves that creation itself takes over the
    // current value and does not wait for a change.
    VCPWLS_CurrSeltnVal.set(static_cast<vz::inc::vdata::VCPWLS_CurrSeltnVal>(2));
    CreateTalvosLogic();
    EXPECT_EQ(static_cast<int>(Data_POWER_WINDOW_LOCKOUT_STATE.value()), 2);
    VCPWLS_CurrSeltnVal.set(static_cast<vz::inc::vdata::VCPWLS_CurrSeltnVal>(1));
    EXPECT_EQ(static_cast<int>(Data_POWER_WINDOW_LOCKOUT_STATE.value()), 1);
    DestroyTalvosLogic();
    // With the root gone the signal moves from 1 to 2, but the item must stay at 1.
    VCPWLS_CurrSeltnVal.set(static_cast<vz::inc::vdata::VCPWLS_CurrSeltnVal>(2));
    EXPECT_EQ(static_cast<int>(Data_POWER_WINDOW_LOCKOUT_STATE.value()), 1);
}

TEST_F(TalvosLogicTest, CountryCode92TurnsOffVehiclePositionLogging) {
    struct Case {
        const char* overrides;
        bool logged;
    };
    // Code 92 comes first, so the two later cases must see logging switched back on after it was
    // off.
    for (const Case& c : {Case{"COUNTRY_CODE:92\n", false}, Case{"", true}, Case{"COUNTRY_CODE:7\n", true}}) {
        SCOPED_TRACE(c.overrides);
        // Drops values read for the previous case, so that the next creation reads the override
        // file written below.
        table().clearCache();
        write("vehicle.override", c.overrides);
        CreateTalvosLogic();
        EXPECT_EQ(GPSC_PPSLat.logChanges, c.logged);
        EXPECT_EQ(GPSC_PPSLong.logChanges, c.logged);
        DestroyTalvosLogic();
    }
}

// The climate feature configuration joins the HMI services: the root builds
// it right after it has made sure of them, once for the process.
TEST_F(TalvosLogicTest, TheClimateFeaturesAreBuiltRightAfterTheServices) {
    write("vehicle.override", "KeHVC_Cnt_CfgNumOfFrontZones:2\n");
    // The configuration is built once per process, and an earlier test may already have caused
    // that. Counting its log line from zero needs a process of its own.
    talvo::test::InFreshProcess([] {
        talvo::test::LogCapture log;
        const std::string zoneRead = "[CALW] Enum, KeHVC_Cnt_CfgNumOfFrontZones, 2";
        // Starts as true so that the test also fails if the services callback is never called.
        bool readBeforeServices = true;
        vz::csm::GetRootServices().ensureHmiServices = [&] { readBeforeServices = log.contains(zoneRead); };
        CreateTalvosLogic();
        EXPECT_FALSE(readBeforeServices);
        EXPECT_EQ(log.count(zoneRead), 1u);
        DestroyTalvosLogic();
        CreateTalvosLogic();
        // The second root must not read the calibration again, so the count stays at one.
        EXPECT_EQ(log.count(zoneRead), 1u);

        talvo::test::ModelEventLog model;
        SPMP_SysPwrModeAuth.set(static_cast<vz::inc::vdata::SPMP_SysPwrModeAuth>(2));
        // The exact list means that a handler connected twice, giving 21307 two times, would fail.
        EXPECT_EQ(model.events, std::vector<std::string>{"21307"});
    });
}

TEST_F(TalvosLogicTest, KeyboardItemsReachTheKeyboardOnlyWhileTheRootLives) {
    std::vector<int> types;
    // The hook holds a reference to the local vector, so it must be replaced before this test
    // returns.
    vz::csm::GetRootServices().setKeyboardType = [&](std::int32_t type) { types.push_back(type); };
    CreateTalvosLogic();
    KeyboardTypeItem.set(2);
    DestroyTalvosLogic();
    KeyboardTypeItem.set(3);
    // Exactly one entry: creation sends nothing by itself, 2 arrives, and 3 comes after the root
    // is gone.
    EXPECT_EQ(types, std::vector<int>{2});
    vz::csm::GetRootServices().setKeyboardType = [](std::int32_t) {};
    KeyboardTypeItem.set(-1);
}

TEST_F(TalvosLogicTest, ExitParkAssistGoesOnToTheScreensUnlessParkAssistIsEngaged) {
    struct Case {
        const char* overrides;
        int focusRequest;
        bool engaged;
    };
    InstallScreenEventHook();
    vz::csm::Zerm::DisplayEventHandler dispatcher;
    // Engaging takes both the variant and the focus request: variant 2 with request 0 stays off,
    // as does request 2 without the override.
    for (const Case& c : {Case{"AUTOMATED_PARKING_VARIANT:2\n", 0, false}, Case{"AUTOMATED_PARKING_VARIANT:2\n", 2, true},
                          Case{"", 2, false}}) {
        SCOPED_TRACE(std::string(c.overrides) + std::to_string(c.focusRequest));
        table().clearCache();
        write("vehicle.override", c.overrides);
        // The previous case may have left the request at 2, which would break the check for an
        // idle start.
        APAWI_FcsReq.set(static_cast<vz::inc::vdata::APAWI_FcsReq>(0));
        CreateTalvosLogic();
        EXPECT_FALSE(ParkAssistActiveFlag.value()) << "no focus request at start";
        APAWI_FcsReq.set(static_cast<vz::inc::vdata::APAWI_FcsReq>(c.focusRequest));
        EXPECT_EQ(ParkAssistActiveFlag.value(), c.engaged);

        // Both recorders start after the setup, so they hold only what the user input below
        // causes.
        talvo::test::ModelEventLog model;
        talvo::test::LogCapture log;
        dispatcher.onUserInputCallback("w", "14222");
        // When engaged, the exit event is handled and logged here and no model event follows;
        // otherwise the reverse holds.
        EXPECT_EQ(log.contains("[Zerm] Exit APA event : , 14222"), c.engaged);
        EXPECT_EQ(model.events.empty(), c.engaged) << "not engaged: the id goes on to the statecharts";
        DestroyTalvosLogic();
    }
    APAWI_FcsReq.set(static_cast<vz::inc::vdata::APAWI_FcsReq>(0));
    ParkAssistActiveFlag.set(true);
}

TEST_F(TalvosLogicTest, ShowingTheControlsHomeChecksTheStoredRemotesWithTheModule) {
    vz::csm::UGDOPersistantDataHandler& remotes = vz::csm::GetUniversalRemoteStore();
    remotes.restore();
    // The first argument is the channel number that the log line below reports as ChNum.
    remotes.addRemote(3, 0, 0);
    remotes.addRemote(5, 0, 0);
    vz::csm::RtosHandler::startLinChannel();
    talvo::test::DrainMainLoop();
    CreateTalvosLogic();
    // Capturing starts after creation, so the message must come from showing the screen.
    talvo::test::LogCapture log;
    plix::BindableScreenLogic::onScreenShown("6001");
    EXPECT_TRUE(log.contains("[LinChannelAdapter] sendToLin, Action:, 2, ChNum:, 3"));
    DestroyTalvosLogic();
    vz::csm::RtosHandler::stopLinChannel();
    talvo::test::DrainMainLoop();
    // Empties the shared store so that later tests do not find these two remotes.
    remotes.deleteAllRemotes();
}

}  // namespace
