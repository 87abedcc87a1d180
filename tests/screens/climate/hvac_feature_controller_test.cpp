// The climate feature configuration: calibrations read once into its
// accessors and ClimateApplicationAvailable, and the zone event on every
// change of the power mode to 2 or 4.

#include <gtest/gtest.h>

#include "plix/binding/pools/pools_group3.h"
#include "screens/climate/hvac_feature_controller.h"
#include "screens/data/data_items.h"
#include "support/calibration_setup.h"
#include "support/log_capture.h"
#include "support/model_event_log.h"

namespace {

using talvo::test::LogCapture;
using talvo::test::ModelEventLog;
using vz::csm::HvacFeatureController;
using Texts = std::vector<std::string>;

// Writes calibration lines to a file, builds an HvacFeatureController from them and checks what it
// derived and which events it sends. The constructor reads the calibrations and binds a callback
// to the power mode, which is called at once with the current mode, and the destructor removes it.
// Calibration files therefore have to be written before a controller is built. Power mode,
// ClimateApplicationAvailable and the services' controller are shared by the process, so tests
// start and end at mode 0 without that controller.
class ClimateFeatures : public talvo::test::CalibrationFolderTest {
protected:
    // An earlier test of the program may have built the services'
    // configuration, whose callback would answer the power modes too.
    void SetUp() override {
        CalibrationFolderTest::SetUp();
        vz::csm::ResetHvacFeatureController();
        // Mode 0 sends no event, so the immediate call of a controller built later stays silent
        // unless the test chooses another mode first.
        powerMode(0);
        ClimateApplicationAvailable.set(false);
    }
    void TearDown() override {
        powerMode(0);
        vz::csm::ResetHvacFeatureController();
    }
    static void powerMode(int mode) {
        SPMP_SysPwrModeAuth.set(static_cast<vz::inc::vdata::SPMP_SysPwrModeAuth>(mode));
    }
};

TEST_F(ClimateFeatures, CalibrationsGiveTheCachedValues) {
    struct Case {
        const char* file;
        int combined, compressor, manual;
        bool dual, single, singleRear, application;
    };
    // Front zones 2 means dual and 1 means single, while 3 or no entry sets neither flag. The rear
    // flag is true for 1 and false for 2. The second row switches the application on and the third
    // has to bring it back to false, so the controller must write false as well as true.
    const Case cases[] = {
        {"", 0, 0, 0, false, false, false, false},
        {"KeHVC_Cnt_CfgNumOfFrontZones:2\nNumber_of_Rear_Temp_Zones:1\nClimate_Application_Available:1\n"
         "COMBINED_AC_AND_HEAT_BUTTON_PRESENT:1\nAir_Conditioning_Compressor_Type:2\nTrue_Manual_HVAC_System:1\n",
         1, 2, 1, true, false, true, true},
        {"KeHVC_Cnt_CfgNumOfFrontZones:1\nNumber_of_Rear_Temp_Zones:2\n", 0, 0, 0, false, true, false, false},
        {"KeHVC_Cnt_CfgNumOfFrontZones:3\n", 0, 0, 0, false, false, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        write("climate.override", c.file);
        // The table keeps values it has read. Without clearing it, a round could see the numbers
        // of the previous file.
        table().clearCache();
        const HvacFeatureController controller;
        EXPECT_EQ(controller.getCombinedAcAndHeatButton(), c.combined);
        EXPECT_EQ(controller.getAcCompressorType(), c.compressor);
        EXPECT_EQ(controller.getTrueManualHvacSystem(), c.manual);
        EXPECT_EQ(controller.isDualFrontZone(), c.dual);
        EXPECT_EQ(controller.isSingleFrontZone(), c.single);
        EXPECT_EQ(controller.isSingleRearZone(), c.singleRear);
        EXPECT_EQ(ClimateApplicationAvailable.value(), c.application);
    }
}

TEST_F(ClimateFeatures, PowerModesTwoAndFourSendTheZoneEventOnEachChange) {
    write("climate.override", "KeHVC_Cnt_CfgNumOfFrontZones:2\n");
    // The event log is set up before the controller, so an event from the immediate call would be
    // recorded too.
    ModelEventLog model;
    LogCapture log;
    {
        const HvacFeatureController controller;
        EXPECT_TRUE(model.events.empty());  // the immediate call found mode 0
        powerMode(2);
        EXPECT_EQ(model.events, Texts{"21307"});
        EXPECT_TRUE(log.contains("[HvacFeatureController] KeHVC_Cnt_CfgNumOfFrontZones Dual_Front_Zone"));
        powerMode(4);
        // Setting 4 again is no change: the sequence 2, 4, 4 gives two events, not three.
        powerMode(4);
        EXPECT_EQ(model.events, (Texts{"21307", "21307"}));
        for (int mode : {1, 3, 5, 0}) powerMode(mode);
        EXPECT_EQ(model.events.size(), 2u);
        // Coming back to 2 from another mode counts as a change and sends the third event.
        powerMode(2);
    }
    // Gone with the controller.
    powerMode(4);
    // The move from 2 to 4 after the block would have added a fourth event if the destroyed
    // controller were still bound.
    EXPECT_EQ(model.events, (Texts{"21307", "21307", "21307"}));
}

TEST_F(ClimateFeatures, AnUnexpectedZoneCountBehavesAsSingleZoneAndBindingFindsTheCurrentMode) {
    write("climate.override", "KeHVC_Cnt_CfgNumOfFrontZones:3\n");
    ModelEventLog model;
    LogCapture log;
    // Set before the controller exists, so the event expected below can come only from the call
    // made while binding. The zone count 3 gives 21284, where two zones give 21307.
    powerMode(4);
    const HvacFeatureController controller;
    EXPECT_EQ(model.events, Texts{"21284"});
    EXPECT_TRUE(log.contains("[HvacFeatureController] KeHVC_Cnt_CfgNumOfFrontZones Single_Front_Zone"));
}

TEST_F(ClimateFeatures, TheServicesConfigurationIsBuiltOnceAndGoneWithItsReset) {
    write("climate.override", "KeHVC_Cnt_CfgNumOfFrontZones:2\n");
    ModelEventLog model;
    vz::csm::HvacFeatureController& services = vz::csm::GetHvacFeatureController();
    // The same address twice shows that the second call returns the existing object instead of
    // building another.
    EXPECT_EQ(&vz::csm::GetHvacFeatureController(), &services);
    EXPECT_TRUE(services.isDualFrontZone());
    powerMode(2);
    EXPECT_EQ(model.events, Texts{"21307"});

    // After the reset the change to 4 reaches nobody. The mode stays at 4, which is why the next
    // build sends its event at once.
    vz::csm::ResetHvacFeatureController();
    powerMode(4);
    EXPECT_EQ(model.events, Texts{"21307"});  // no callback left
    // Built anew from the calibrations of now, with the immediate call.
    write("climate.override", "KeHVC_Cnt_CfgNumOfFrontZones:1\n");
    // The new file alone is not enough, since the table would still hold the zone count 2 read
    // earlier.
    table().clearCache();
    EXPECT_TRUE(vz::csm::GetHvacFeatureController().isSingleFrontZone());
    EXPECT_EQ(model.events, (Texts{"21307", "21284"}));
}

TEST(FanLevelAnimationDisplay, OnlyDisplayTypesFiveAndThirteen) {
    // The values include the direct neighbours 4, 12 and 14 and a negative type, so a range check
    // in place of two exact matches would fail.
    for (std::int16_t type : {-1, 3, 4, 5, 7, 9, 12, 13, 14}) {
        SCOPED_TRACE(type);
        EXPECT_EQ(vz::csm::IsFanLevelAnimationDisplayType(type), type == 5 || type == 13);
    }
}

}  // namespace
