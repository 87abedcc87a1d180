// The calibration-driven features and vehicle predicates of the HMI
// services, and the services' members that other folders reach.

#include <gtest/gtest.h>

#include <string>

#include "hmi/channels/rtos_handler.h"
#include "hmi/controller/zerm_services.h"
#include "vehicle/link/app_channel_messages.h"
#include "services/hmi_services.h"
#include "services/vc_feature_controller.h"
#include "support/calibration_setup.h"
#include "support/fresh_process.h"

namespace {

using vz::csm::HmiServices;
using vz::csm::VCFeatureController;

class VehicleFeaturesTest : public talvo::test::CalibrationFolderTest {
protected:
    // Both override files are rewritten at each call, and an omitted display argument empties its
    // file, so nothing carries over from the previous case. Clearing the cache after the writes
    // makes the next lookup read the new text instead of the values cached before.
    void calibrate(const std::string& vehicle, const std::string& display = "") {
        table().clearCache();
        write("vehicle.override", QByteArray::fromStdString(vehicle));
        write("display.override", QByteArray::fromStdString(display));
        table().clearCache();
    }
    // The body is a fixture member so that it can use the protected calibrate(), while the test
    // itself only starts it in the fresh process.
    void servicesAnswerTheControllersHooks();
};

TEST_F(VehicleFeaturesTest, FeatureControllerReadsItsCalibrationsOnce) {
    // An ampType of 5 comes only from AMP_Identifier 1; the values 0 and 2 and a missing entry
    // give 6. ICC_ENABLE counts as on for 1 and 3 alike, and a missing entry reads as off.
    struct Case {
        const char* calibrations;
        int ampType;
        bool icc;
        bool nightVision;
    } cases[] = {
        {"", 6, false, false},
        {"AMP_Identifier:1\nICC_ENABLE:1\nKeOCD_int_NIGHT_VISION_MENU_ENABLED:1\n", 5, true, true},
        {"AMP_Identifier:2\nICC_ENABLE:3\n", 6, true, false},
        {"AMP_Identifier:0\nICC_ENABLE:0\n", 6, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.calibrations);
        calibrate(c.calibrations);
        const VCFeatureController features;
        // Each row would fail if the controller read again here. The second row's icc would turn
        // from true to false, and the ampType of the other three would go from 6 to 5.
        calibrate("AMP_Identifier:1\nICC_ENABLE:0\n");  // a later change is not seen
        EXPECT_EQ(features.ampType(), c.ampType);
        EXPECT_EQ(features.isIccEnabled(), c.icc);
        EXPECT_EQ(features.isNightVisionMenuEnabled(), c.nightVision);
    }
}

TEST_F(VehicleFeaturesTest, VehiclePredicates) {
    // Each predicate needs two values to agree, and the rows change one at a time. Right-hand
    // drive takes driver position 1 together with display mapping 85: the same position with
    // mapping 20 is false. The regional variant takes model 10 with country 92, so neither 10 with
    // 91 nor 11 with 92 passes. Night vision holds for model 37 with the menu enabled, but not for
    // its neighbours 36 and 38 with the same menu setting.
    struct Case {
        const char* vehicle;
        const char* display;
        bool rightHand;
        bool regional;
        bool nightVision;
    } cases[] = {
        {"K_DRIVER_POSITION:1\n", "DISPLAY_CONFIGURATION_MAPPING:85\n", true, false, false},
        {"K_DRIVER_POSITION:0\n", "DISPLAY_CONFIGURATION_MAPPING:85\n", false, false, false},
        {"K_DRIVER_POSITION:1\n", "DISPLAY_CONFIGURATION_MAPPING:20\n", false, false, false},
        {"VZModel:10\nCOUNTRY_CODE:92\n", "", false, true, false},
        {"VZModel:10\nCOUNTRY_CODE:91\n", "", false, false, false},
        {"VZModel:11\nCOUNTRY_CODE:92\n", "", false, false, false},
        {"VZModel:37\nKeOCD_int_NIGHT_VISION_MENU_ENABLED:1\n", "DISPLAY_CONFIGURATION_MAPPING:20\n", false, false, true},
        {"VZModel:36\nKeOCD_int_NIGHT_VISION_MENU_ENABLED:1\n", "DISPLAY_CONFIGURATION_MAPPING:85\n", false, false,
         false},
        {"VZModel:38\nKeOCD_int_NIGHT_VISION_MENU_ENABLED:1\n", "DISPLAY_CONFIGURATION_MAPPING:20\n", false, false,
         false},
        {"VZModel:39\n", "DISPLAY_CONFIGURATION_MAPPING:20\n", false, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.vehicle) + c.display);
        calibrate(c.vehicle, c.display);
        EXPECT_EQ(vz::csm::IsRightHandDrive(), c.rightHand);
        EXPECT_EQ(vz::csm::IsRegionalVariant(), c.regional);
        // A new controller is built for each case, after calibrate(), because a controller keeps
        // the values it read when it was constructed.
        EXPECT_EQ(vz::csm::IsNightVisionModel(VCFeatureController()), c.nightVision);
    }
}

TEST_F(VehicleFeaturesTest, ParkAssistConfiguration) {
    calibrate("");
    // Missing entries give variant 0 and a disabled home screen. ReadApaConfig() reads at the time
    // of the call, so the second call below sees variant 3, unlike a feature controller that
    // already exists.
    vz::csm::ApaConfig config = vz::csm::ReadApaConfig();
    EXPECT_EQ(config.variant, 0);
    EXPECT_FALSE(config.homeScreenEnabled);
    calibrate("AUTOMATED_PARKING_VARIANT:3\nAPPLICATION_HOMESCREEN_APA_ENABLED:1\n");
    config = vz::csm::ReadApaConfig();
    EXPECT_EQ(config.variant, 3);
    EXPECT_TRUE(config.homeScreenEnabled);
}

// The controller asks the services for the driving side and keeps the
// layout name they took when they were built, whatever the brand becomes.
// The services are built once per process: a fresh one builds them under this
// test's calibration, whatever tests ran before.
TEST_F(VehicleFeaturesTest, ServicesAnswerTheControllersHooks) {
    talvo::test::InFreshProcess([this] { servicesAnswerTheControllersHooks(); });
}

void VehicleFeaturesTest::servicesAnswerTheControllersHooks() {
    // The empty calibration must be in place before the first instance() call, since the services
    // take their layout name while they are being built.
    calibrate("");
    HmiServices& services = HmiServices::instance();
    const std::string name = services.layoutConfigName();
    EXPECT_EQ(name, services.brandModel().programName());
    // Installing connects the controller's hooks to the services. The hooks are called through a
    // reference afterwards, and later calibrations reach them without a second install.
    vz::csm::InstallHmiServices();
    vz::csm::ZermServices& hooks = vz::csm::Services();
    calibrate("VZBrand:3\nK_DRIVER_POSITION:1\n", "DISPLAY_CONFIGURATION_MAPPING:85\n");
    // This guards the next check: the brand model's name really has changed with brand 3, so an
    // unchanged layout name means that the first one was kept, not that the new brand had no
    // effect.
    EXPECT_NE(services.brandModel().programName(), name);
    EXPECT_EQ(hooks.layoutConfigName(), name);
    EXPECT_TRUE(hooks.isRightHandDrive());
    // Unlike the layout name, the driving side is worked out at each call: changing the driver
    // position from 1 to 0 turns the same hook's answer from true to false.
    calibrate("K_DRIVER_POSITION:0\n", "DISPLAY_CONFIGURATION_MAPPING:85\n");
    EXPECT_FALSE(hooks.isRightHandDrive());

    EXPECT_EQ(services.unsetRecord().first, -1);
    EXPECT_EQ(services.unsetRecord().second, -1);
    // Addresses are compared, not contents: the services must hand out the very objects that the
    // global getters return, because a second instance would hold state of its own.
    EXPECT_EQ(&services.safetyDataManager(), &GetSafetyDataManager());
    EXPECT_EQ(&services.keysDispatchHandler(), &vz::csm::GetKeysDispatchHandler());
    vz::csm::ResetServices();
    vz::csm::ResetRtosHandlerHooks();
    vz::csm::ResetAppChannelServices();
}

}  // namespace
