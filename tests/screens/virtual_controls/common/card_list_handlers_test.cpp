// The card lists of the lights, doors-and-windows, drive-and-park and safety
// screens: the cards each offers for the vehicle's signals, the app-open
// item and the vehicle configuration, in order, and the count each logs.

#include "screens/virtual_controls/common/card_list_handlers.h"

#include <gtest/gtest.h>

#include <string>

#include "hmi/controller/hmi_data.h"
#include "plix/binding/pools/pools_group1.h"
#include "plix/binding/pools/pools_group3.h"
#include "screens/data/data_items.h"
#include "services/hmi_services.h"
#include "support/calibration_setup.h"
#include "support/child_process.h"
#include "support/log_capture.h"
#include "support/temp_dir.h"
#include "support/set_item.h"

namespace {

using talvo::test::Set;

// Holds the signals at a known baseline for every list test. The signals and items are globals
// shared by the tests, so they are reset both before and after each one; a card offered in one
// test would otherwise turn up in the next test's list.
class CardLists : public talvo::test::CalibrationFolderTest {
protected:
    void SetUp() override {
        CalibrationFolderTest::SetUp();
        reset();
    }
    void TearDown() override {
        reset();
        CalibrationFolderTest::TearDown();
    }
    static void reset() {
        {
            // Zero makes a signal offer no card. The lane test relies on this: with its own three
            // signals at 0 as well, the drive-and-park list comes out empty, so a test needs to
            // set only the signals it is about.
            const int value = 0;
            Set(VCDLS_DomeLgtAval, value);
            Set(FTPP_VirtCtlHdPrkLmpsAvalAuth, value);
            Set(VCFLFS_CtlAval, value);
            Set(VCFLRS_CtlAval, value);
            Set(VCTLS_CtlAval, value);
            Set(VCAHBS_CtlAval, value);
            Set(VCCSLS_CtlAval, value);
            Set(VCPWLS_CtlAval, value);
            Set(VirtCtlIntrCmptRelCtlAval, value);
            Set(ChrgPortDrClsrVirtCtlAval, value);
            Set(TrcStbScrConfig, value);
            Set(AutoVehHldVirtCtlAval, value);
            Set(HillDscntCtlVirtSwAvl, value);
            Set(VirtCtlAuxAlrmSnsCtlAval, value);
            Set(LnKpAsstVirtCtlAval, value);
            Set(TrfcJamAsstVirtCtlAval, value);
            Set(BlndZnStrgAsstVirtCtlAval, value);
            Set(DrvrSeltdSpdLmtrVirtCtlAval, value);
            Set(RrVirtBmpVirtCtlAval, value);
            Set(PsngrAirbgCtfVirtCtlAval, value);
            Set(SUM_PAVirtCtlAval_Av, value);
            Set(PAVirtCtlAval, value);
            PrkAsstONOFFCstStAvl.set(false);
        }
        Data_CARGO_LIGHTS_AVAILABLE.set(0);
        // The baseline is an open app, because a closed one drops cards even when their signals
        // are set. Tests of the closed case have to switch it themselves.
        DATA_VC_APP_OPEN.set(true);
    }
    // Every drive-and-park signal offering its card.
    static void OfferAllDriveAndPark() {
        // This signal is given 2 where its neighbours get 1. The traffic-jam and blind-zone
        // signals are left at 0, so lane keep assist stands alone and the lane step adds card 7.
        Set(TrcStbScrConfig, 2);
        Set(AutoVehHldVirtCtlAval, 1);
        Set(HillDscntCtlVirtSwAvl, 1);
        Set(VirtCtlAuxAlrmSnsCtlAval, 1);
        Set(LnKpAsstVirtCtlAval, 1);
        Set(DrvrSeltdSpdLmtrVirtCtlAval, 1);
        PrkAsstONOFFCstStAvl.set(true);
        Set(RrVirtBmpVirtCtlAval, 1);
    }
    static void OfferAllSafety() {
        Set(VCCSLS_CtlAval, 1);
        Set(VCPWLS_CtlAval, 1);
        Set(PsngrAirbgCtfVirtCtlAval, 1);
    }
};

// In the full row the merged card 4 stands where 2 and 3 appear once the head and park lamps are
// missing. Front fog alone gives card 1 instead of 2. Closing the app leaves only 0 and 7 of the
// full list. Cargo counts 1 and 2 give the same list and -1 gives no card, whereas the other
// signals must be exactly 1: a 2 counts as not available.
TEST_F(CardLists, LightsMergeTheFogCardsOnlyWhenAllSevenConditionsHold) {
    struct Case {
        const char* what;
        int dome, headPark, front, rear, task, autoHigh, cargo;
        bool appOpen;
        CardTypes cards;
    };
    const Case cases[] = {
        {"all seven", 1, 1, 1, 1, 1, 1, 1, true, {0, 4, 7, 5, 6}},
        {"no head and park lamps", 1, 0, 1, 1, 1, 1, 1, true, {0, 2, 3, 7, 5, 6}},
        {"all seven, cargo at 2", 1, 1, 1, 1, 1, 1, 2, true, {0, 4, 7, 5, 6}},
        {"app closed", 1, 1, 1, 1, 1, 1, 1, false, {0, 7}},
        {"front fog only", 0, 0, 1, 0, 0, 0, 0, true, {1}},
        {"rear fog only", 0, 0, 0, 1, 0, 0, 0, true, {3}},
        {"rear fog only, app closed", 0, 0, 0, 1, 0, 0, 0, false, {}},
        {"cargo negative", 0, 0, 0, 0, 0, 0, -1, true, {}},
        {"signal value 2 is not available", 2, 2, 2, 2, 2, 2, 0, true, {}},
    };
    // One handler serves all the rows, so each call has to rebuild its list from nothing. If cards
    // accumulated, the second row would still hold the five of the first.
    lights_listhandler handler;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Set(VCDLS_DomeLgtAval, c.dome);
        Set(FTPP_VirtCtlHdPrkLmpsAvalAuth, c.headPark);
        Set(VCFLFS_CtlAval, c.front);
        Set(VCFLRS_CtlAval, c.rear);
        Set(VCTLS_CtlAval, c.task);
        Set(VCAHBS_CtlAval, c.autoHigh);
        Data_CARGO_LIGHTS_AVAILABLE.set(c.cargo);
        DATA_VC_APP_OPEN.set(c.appOpen);
        // A new capture for each row keeps a count logged by an earlier row from satisfying this
        // one's check.
        talvo::test::LogCapture log;
        EXPECT_EQ(handler.getLightsList(), c.cards);
        EXPECT_TRUE(log.contains("[lights_listhandler::getLightsList :: ] " + std::to_string(c.cards.size())));
    }
    // The conditions of the last build stay readable.
    EXPECT_FALSE(handler.domeLightAvailable());
    Set(VCFLRS_CtlAval, 1);
    Set(FTPP_VirtCtlHdPrkLmpsAvalAuth, 1);
    // The result is dropped on purpose: the accessors answer from the last build, so the signals
    // set just above show only after another one. Front fog still holds the 2 of the last row and
    // therefore stays unavailable.
    handler.getLightsList();
    EXPECT_TRUE(handler.rearFogAvailable());
    EXPECT_TRUE(handler.headParkLampsAvailable());
    EXPECT_FALSE(handler.frontFogAvailable());
}

TEST_F(CardLists, DoorsAndWindowsIgnoreTheAppOpenItem) {
    doors_and_windows_listhandler handler;
    talvo::test::LogCapture log;
    EXPECT_EQ(handler.getDoorsWindowsList(), CardTypes{});
    EXPECT_TRUE(log.contains("[doors_and_windows_listhandler::getDoorsWindowsList :: ] 0"));
    Set(VCCSLS_CtlAval, 1);
    Set(VCPWLS_CtlAval, 1);
    Set(VirtCtlIntrCmptRelCtlAval, 1);
    Set(ChrgPortDrClsrVirtCtlAval, 1);
    // Both values must give the same four cards, unlike the other three lists, which shrink when
    // the app closes.
    for (bool open : {true, false}) {
        DATA_VC_APP_OPEN.set(open);
        EXPECT_EQ(handler.getDoorsWindowsList(), (CardTypes{0, 1, 2, 4}));
    }
}

TEST_F(CardLists, DriveAndParkCards) {
    drive_and_park_listhandler handler;
    OfferAllDriveAndPark();
    talvo::test::LogCapture log;
    EXPECT_EQ(handler.getDriveParkCardsList(), (CardTypes{0, 4, 10, 5, 7, 12, 1, 2}));
    // The logged label carries mDriveParkCardsList, not the name of the method called. One capture
    // covers both builds here, and the differing counts, 8 and 1, tell their lines apart.
    EXPECT_TRUE(log.contains("[drive_and_park_listhandler::mDriveParkCardsList :: ] 8"));

    // With the app closed only the motion sensor is left, and the lane step says why.
    DATA_VC_APP_OPEN.set(false);
    EXPECT_EQ(handler.getDriveParkCardsList(), CardTypes{5});
    EXPECT_TRUE(log.contains("[checkLaneAvailability::No action] VIRTUALCONTROLS_ANDROID_LAUNCH_VISIBILITY = , 0"));
    EXPECT_TRUE(log.contains("[drive_and_park_listhandler::mDriveParkCardsList :: ] 1"));
}

// Runs through all eight combinations of the three signals. Lane keep assist with either of the
// others gives the shared card 6, and alone it gives 7. Without it each of the others has a card
// of its own, blind zone (9) ahead of traffic jam (8).
TEST_F(CardLists, LaneCardsShareOneCardWithLaneKeepAssist) {
    struct Case {
        int laneKeep, trafficJam, blindZone;
        CardTypes cards;
    };
    const Case cases[] = {
        {1, 1, 1, {6}}, {1, 0, 1, {6}}, {1, 1, 0, {6}}, {1, 0, 0, {7}},
        {0, 1, 1, {9, 8}}, {0, 1, 0, {8}}, {0, 0, 1, {9}}, {0, 0, 0, {}},
    };
    drive_and_park_listhandler handler;
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.laneKeep) + std::to_string(c.trafficJam) + std::to_string(c.blindZone));
        Set(LnKpAsstVirtCtlAval, c.laneKeep);
        Set(TrfcJamAsstVirtCtlAval, c.trafficJam);
        Set(BlndZnStrgAsstVirtCtlAval, c.blindZone);
        EXPECT_EQ(handler.getDriveParkCardsList(), c.cards);
    }
}

TEST_F(CardLists, SafetyCardsOnAVehicleWithoutConversationEnhanceOrRearLock) {
    safety_listhandler handler;
    OfferAllSafety();
    talvo::test::LogCapture log;
    EXPECT_EQ(handler.getSafetyCardsList(), (CardTypes{0, 1, 4}));
    EXPECT_TRUE(log.contains("[safety_listhandler::getSafetyCardsList :: ] 3"));
    DATA_VC_APP_OPEN.set(false);
    // Closing the app removes card 4 alone; 0 and 1 do not depend on it.
    EXPECT_EQ(handler.getSafetyCardsList(), (CardTypes{0, 1}));
}

// The park-assist home-screen flag and conversation enhance are read when
// the HMI services are built, and the display type once per process: the
// child builds them on a vehicle that has all of them.
TEST_F(CardLists, OnAFullyEquippedVehicle) {
    // This process may already have read the values that are fixed once, so the equipped vehicle
    // needs a fresh one. The child's exit code 0 carries its result back here.
    talvo::test::ScopedTempDir dir(false);
    EXPECT_EQ(talvo::test::RunTestsInChild("CardListsFullyEquipped.*", dir.path().string()), 0);
}

// Adds nothing to the fixture; the separate suite name is what the child run's filter selects.
class CardListsFullyEquipped : public CardLists {};

TALVO_CHILD_TEST_F(CardListsFullyEquipped, Child) {
    // Display type 9 with field 5 = 31; model 32 has the rear control lock
    // and is no park-card model.
    write("display.override", "DISPLAY_CONFIGURATION_MAPPING:75\n");
    write("vehicle.override", "VZModel:32\nICC_ENABLE:1\nAPPLICATION_HOMESCREEN_APA_ENABLED:1\n");
    // The files must be written and the cached table dropped before a handler is built or a model
    // queried, or the values of the previous vehicle could still be used.
    table().clearCache();
    // Assertions rather than expectations: if the overrides did not take effect, the card lists
    // below would fail without showing why.
    ASSERT_TRUE(vz::csm::IsRearControlLockModel());
    ASSERT_FALSE(vz::csm::IsParkCardModel());

    safety_listhandler safety;
    OfferAllSafety();
    // Compared with the plain vehicle's 0, 1, 4, the two equipment cards come in between, 3 ahead
    // of 2.
    EXPECT_EQ(safety.getSafetyCardsList(), (CardTypes{0, 1, 3, 2, 4}));

    drive_and_park_listhandler driveAndPark;
    OfferAllDriveAndPark();
    EXPECT_EQ(driveAndPark.getDriveParkCardsList(), (CardTypes{0, 3, 4, 10, 5, 7, 12, 1, 2}));

    // Model 9 is a park-card model: 3, 5, 1 and 2 go.
    write("vehicle.override", "VZModel:9\nICC_ENABLE:1\nAPPLICATION_HOMESCREEN_APA_ENABLED:1\n");
    table().clearCache();
    ASSERT_TRUE(vz::csm::IsParkCardModel());
    // The same handler and unchanged signals give a shorter list, so the model is looked up at
    // each build and not kept from construction.
    EXPECT_EQ(driveAndPark.getDriveParkCardsList(), (CardTypes{0, 4, 10, 7, 12}));
}

}  // namespace
