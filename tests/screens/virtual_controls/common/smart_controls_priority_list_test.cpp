// The smart-control priority lists: the order of both lists, what the
// vehicle-motion lockout and passive power mode change, the remotes from the
// distance monitor (or, on display type 12, from the front console), and the
// actuation of a remote by its channel.

#include "screens/virtual_controls/common/smart_controls_priority_list.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "plix/binding/pools/pools_group1.h"
#include "plix/binding/pools/pools_group2.h"
#include "plix/binding/pools/pools_group3.h"
#include "services/hmi_services.h"
#include "services/mfc_focus_state.h"
#include "services/smart_control_handler.h"
#include "support/calibration_setup.h"
#include "support/child_process.h"
#include "support/log_capture.h"
#include "support/main_loop_runner.h"
#include "support/temp_dir.h"
#include "vehicle/link/app_channel_messages.h"
#include "vehicle/link/ugdo_distance_monitor.h"
#include "vehicle/link/ugdo_remote_store.h"
#include "support/set_item.h"

namespace {

using Ids = vz::csm::SmartControlsPriorityListHandler::Ids;
using Lines = std::vector<std::string>;

using talvo::test::Set;

// The vehicle stands at 45 N, 9 E.
constexpr std::int32_t kLat = 45 * 3600000;
constexpr std::int32_t kLong = 9 * 3600000;

class PriorityLists : public talvo::test::CalibrationFolderTest {
protected:
    void SetUp() override {
        CalibrationFolderTest::SetUp();
        reset();
    }
    void TearDown() override {
        reset();
        vz::csm::UGDOVehicleDistanceMonitor::instance().stop();
        vz::csm::GetUniversalRemoteStore().deleteAllRemotes();
        vz::csm::HmiServices::instance().setGeofencedRemotes({});
        talvo::test::DrainMainLoop();
        CalibrationFolderTest::TearDown();
    }
    static void reset() {
        for (auto* pool : {&SUM_PPMShwVehOffSwMnReqd_LcFA, &SUM_PPMShwVehOffSwRedntReqd_LcFA, &PPMShwVehOffSwMnReqd,
                           &PPMShwVehOffSwRedntReqd, &CrtsyLgtSmrtIconReqd, &AutoHiBmSmrtIconReqd,
                           &PPMShwVehOnExtModeSwReqd, &VhStShVehOnExtdMdSwReqd, &RrStrgModeSmrtCtlIcnReqd})
            pool->set(false);
        Set(VirtCtlIntrCmptRelCtlAval, 0);
        Set(VirtOnePedDrvCtlAval, 0);
        Set(VirtCtlAuxAlrmSnsCtlAval, 0);
        Set(RrVirtBmpVirtCtlAval, 0);
        Set(DrvrSeltdOtltOffPwrMdVirCtlAvl, 0);
        Set(VMMP_VehMtnMvmtStatAuth, 0);
        vz::csm::OnePedalDriveVisibility.set(vz::csm::eOpdVisible_Hidden);
        vz::csm::RemotesAllowed.set(false);
        vz::csm::TractionSmartControlAvailable.set(false);
        vz::csm::LatchedRearSteeringIndication.set(0);
        vz::csm::VIRTUALCONTROLS_UGDO_REMOTES_UNDER_GEOFENCING.set(0);
        vz::csm::PassivePowerModeShownFlag.set(false);
        PpmDisabledIconShown.set(false);
        vz::csm::Data_VIRTUALCONTROLS_UGDO_ACTUATED_CHANNEL.set(0);
    }
    void calibrate(const char* display) {
        write("display.override", display);
        table().clearCache();
    }

    vz::csm::SmartControlsPriorityListHandler handler;
};

TEST_F(PriorityLists, BothListsComeOutInPriorityOrder) {
    PPMShwVehOffSwMnReqd.set(true);
    PPMShwVehOnExtModeSwReqd.set(true);
    Set(VirtCtlIntrCmptRelCtlAval, 1);
    vz::csm::OnePedalDriveVisibility.set(vz::csm::eOpdVisible_Visible);
    Set(VirtOnePedDrvCtlAval, 1);
    vz::csm::TractionSmartControlAvailable.set(true);
    CrtsyLgtSmrtIconReqd.set(true);
    Set(VirtCtlAuxAlrmSnsCtlAval, 1);
    AutoHiBmSmrtIconReqd.set(true);
    Set(RrVirtBmpVirtCtlAval, 1);
    calibrate("DISPLAY_CONFIGURATION_MAPPING:2\n");  // a configuration with the power tile
    Set(DrvrSeltdOtltOffPwrMdVirCtlAvl, 1);

    talvo::test::LogCapture capture;
    EXPECT_EQ(handler.getVCSmartControls(), (Ids{3, 4, 13, 0, 2, 14, 15, 16, 17}));
    EXPECT_TRUE(capture.contains("[SmartControlsPriorityListHandler::getVCSmartControls :: ] 9"));
    EXPECT_EQ(handler.getPriorityList(), (Ids{10, 1, 12, 13, 14, 15, 16, 17}));
    EXPECT_TRUE(capture.contains("[SmartControlsPriorityListHandler::updateCameraList] CAMERA_PASSIVE_POWER_MODE"));
    EXPECT_TRUE(vz::csm::PassivePowerModeShownFlag.value());
    EXPECT_FALSE(PpmDisabledIconShown.value());
    // Emptied before each build: the same data give the same lists.
    EXPECT_EQ(handler.getVCSmartControls(), (Ids{3, 4, 13, 0, 2, 14, 15, 16, 17}));
    EXPECT_EQ(handler.getPriorityList(), (Ids{10, 1, 12, 13, 14, 15, 16, 17}));

    // While the vehicle moves the virtual-controls list drops 4, 15 and 17;
    // the camera list keeps 17.
    Set(VMMP_VehMtnMvmtStatAuth, -1);
    EXPECT_EQ(handler.getVCSmartControls(), (Ids{3, 13, 0, 2, 14, 16}));
    EXPECT_EQ(handler.getPriorityList(), (Ids{10, 1, 12, 13, 14, 15, 16, 17}));
}

TEST_F(PriorityLists, PassivePowerModeDisabledVariantWithoutThePowerModeSwitch) {
    struct Case {
        const char* what;
        const char* display;
        bool shown;
        int geofenced;
        Ids vc;
        Ids camera;
    };
    const Case cases[] = {
        {"camera feature on", "DISPLAY_CONFIGURATION_MAPPING:17\n", true, 1, {18}, {11}},
        {"not shown yet", "DISPLAY_CONFIGURATION_MAPPING:17\n", false, 1, {}, {}},
        {"no remote under geofencing", "DISPLAY_CONFIGURATION_MAPPING:17\n", true, 0, {}, {}},
        {"another configuration", "DISPLAY_CONFIGURATION_MAPPING:2\n", true, 1, {}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        calibrate(c.display);
        vz::csm::PassivePowerModeShownFlag.set(c.shown);
        PpmDisabledIconShown.set(false);
        vz::csm::VIRTUALCONTROLS_UGDO_REMOTES_UNDER_GEOFENCING.set(static_cast<unsigned char>(c.geofenced));
        EXPECT_EQ(handler.getVCSmartControls(), c.vc);
        EXPECT_EQ(handler.getPriorityList(), c.camera);
        EXPECT_EQ(PpmDisabledIconShown.value(), !c.camera.empty());
    }
}

TEST_F(PriorityLists, RemotesFollowTheDistanceMonitorsListWhileRemotesAreAllowed) {
    vz::csm::UGDOPersistantDataHandler& store = vz::csm::GetUniversalRemoteStore();
    ASSERT_TRUE(store.addRemote(2, kLong, kLat));
    ASSERT_TRUE(store.addRemote(6, 0, 0));  // no position: never in range
    ASSERT_TRUE(store.addRemote(7, kLong, kLat + 100));
    GPSQM_PPSMode.set(0);
    GPSQM_PPS2DAbsPstnErrEst.set(1.0f);
    GPSC_PPSLat.set(kLat);
    GPSC_PPSLong.set(kLong);
    vz::csm::UGDOVehicleDistanceMonitor& monitor = vz::csm::UGDOVehicleDistanceMonitor::instance();
    for (int i = 0; i < 11; ++i) monitor.runPass();
    // The remotes in range, in the monitor's order: table positions 0
    // (channel 2) and 2 (channel 7).
    const std::vector<std::uint8_t> inRange = monitor.getInRangeRemotes();
    ASSERT_EQ(inRange.size(), 2u);
    ASSERT_EQ(inRange[0] + inRange[1], 2);
    Ids vc;
    Ids camera;
    for (std::uint8_t position : inRange) {
        vc.push_back(position == 0 ? 6 : 11);
        camera.push_back(position == 0 ? 3 : 8);
    }
    // The count says three: the list of two ends the step.
    vz::csm::VIRTUALCONTROLS_UGDO_REMOTES_UNDER_GEOFENCING.set(3);

    EXPECT_EQ(handler.getVCSmartControls(), Ids{}) << "remotes not allowed";
    vz::csm::RemotesAllowed.set(true);
    talvo::test::LogCapture capture;
    EXPECT_EQ(handler.getVCSmartControls(), vc);
    EXPECT_TRUE(capture.contains(
        "[SmartControlsPriorityListHandler::updateUGDOInVCList ] VIRTUALCONTROLS_UGDO_REMOTES_UNDER_GEOFENCING = , 3"));
    EXPECT_TRUE(
        capture.contains("[SmartControlsPriorityListHandler::updateUGDOInVCList] Index is more than list size:, 2, 2"));
    EXPECT_EQ(handler.getPriorityList(), camera);
    GPSQM_PPSMode.set(0);
    GPSQM_PPS2DAbsPstnErrEst.set(0.0f);
    GPSC_PPSLat.set(0);
    GPSC_PPSLong.set(0);
}

TEST_F(PriorityLists, ARemoteIsActuatedOnlyOnAValidChannelWithRemotesUnderGeofencing) {
    talvo::test::LogCapture capture;
    handler.handleUGDO(4);
    EXPECT_EQ(vz::csm::Data_VIRTUALCONTROLS_UGDO_ACTUATED_CHANNEL.value(), 0);
    EXPECT_TRUE(capture.contains(
        "[SmartControlsPriorityListHandler::handleUGDO::Do Nothing ] VIRTUALCONTROLS_UGDO_REMOTES_UNDER_GEOFENCING =, 0"));

    vz::csm::VIRTUALCONTROLS_UGDO_REMOTES_UNDER_GEOFENCING.set(1);
    for (int channel : {0, 9, 255}) {
        SCOPED_TRACE(channel);
        capture.clear();
        handler.handleUGDO(static_cast<std::uint8_t>(channel));
        EXPECT_EQ(vz::csm::Data_VIRTUALCONTROLS_UGDO_ACTUATED_CHANNEL.value(), 0);
        EXPECT_FALSE(capture.containsSubstring("sendToLin"));
    }
    capture.clear();
    handler.handleUGDO(4);
    EXPECT_EQ(vz::csm::Data_VIRTUALCONTROLS_UGDO_ACTUATED_CHANNEL.value(), 4);
    EXPECT_TRUE(capture.contains("[SmartControlsPriorityListHandler::handleUGDO ] Actuate Remote of Channel = , 4"));
    EXPECT_TRUE(capture.containsSubstring("sendToLin"));
}

// Display type 12 is fixed for the life of a process: the child runs with it.
TEST_F(PriorityLists, OnDisplayType12TheRemotesComeFromTheFrontConsole) {
    talvo::test::ScopedTempDir dir(false);
    EXPECT_EQ(talvo::test::RunTestsInChild("PriorityListsDisplay12.*", dir.path().string()), 0);
}

class PriorityListsDisplay12 : public PriorityLists {};

TALVO_CHILD_TEST_F(PriorityListsDisplay12, Child) {
    calibrate("DISPLAY_CONFIGURATION_MAPPING:26\n");
    ASSERT_TRUE(vz::csm::IsDisplayType12());
    vz::csm::HmiServices::instance().setGeofencedRemotes({{2, "a"}, {9, "b"}, {5, "c"}});
    vz::csm::VIRTUALCONTROLS_UGDO_REMOTES_UNDER_GEOFENCING.set(3);
    vz::csm::RemotesAllowed.set(true);

    talvo::test::LogCapture capture;
    EXPECT_EQ(handler.getVCSmartControls(), (Ids{6, 9}));
    EXPECT_TRUE(capture.contains(
        "[ SmartControlsPriorityListHandler::updateUGDOInVCList::Do Nothing ] channel_no = , 9"));
    capture.clear();
    EXPECT_EQ(handler.getPriorityList(), (Ids{3, 6}));
    for (const char* channel : {"2", "9", "5"})
        EXPECT_TRUE(capture.contains(std::string("[SmartControlsPriorityListHandler::updateUGDOInCameraList ] channel_no = , ") +
                                     channel));

    capture.clear();
    EXPECT_EQ(handler.getChannelNumber(2), 5);
    EXPECT_EQ(handler.getChannelNumber(3), 0);
    EXPECT_EQ(capture.lines(), (Lines{"[SmartControlsPriorityListHandler::getChannelNumber ] index = , 3"}));

    // The data server is not started: the message cannot go out.
    capture.clear();
    handler.handleUGDO(5);
    EXPECT_EQ(vz::csm::Data_VIRTUALCONTROLS_UGDO_ACTUATED_CHANNEL.value(), 5);
    EXPECT_FALSE(capture.containsSubstring("sendToLin"));
    EXPECT_TRUE(capture.contains("[SmartControlsPriorityListHandler] k_channel_status failed "));
}

}  // namespace
