#include "vehicle/link/thermal_warning.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/log_capture.h"
#include "support/model_event_log.h"

namespace {

using vz::csm::VCThermalWarning;

// The desktop has no thermal service: every call answers 0.
TEST(ThermalWarningTest, WithoutServiceOpensWithZeroAndReadsNoLevel) {
    talvo::test::LogCapture log;
    talvo::test::ModelEventLog events;
    VCThermalWarning& thermal = VCThermalWarning::getInstance();

    EXPECT_EQ(thermal.initThermal(), 0);
    EXPECT_TRUE(log.containsSubstring("INIT THERMAL"));
    for (int read = 0; read < 2; ++read) {
        EXPECT_EQ(thermal.readThermalEvent(), -1);
    }
    EXPECT_EQ(log.count("[VCThermalWarning] 0, k_thermal_event_result failed"), 2u);
    EXPECT_EQ(log.count("[VCThermalWarning] THERMAL EVENT:, -1"), 2u);

    thermal.uninitThermal();
    EXPECT_TRUE(log.containsSubstring("UNINIT THERMAL"));
    // The desktop has no thermal service: the line says that this is normal.
    EXPECT_TRUE(log.contains("[VCThermalWarning] 0, k_update_thermal_value failed, normal on the desktop, which has "
                             "no thermal service to tell"));
    EXPECT_EQ(events.events, std::vector<std::string>{"21413"});
}

// A close without an open, and a second close, issue no service request
// but still end the thermal warning.
TEST(ThermalWarningTest, CloseWithoutOpenOnlySendsExitEvent) {
    talvo::test::LogCapture log;
    talvo::test::ModelEventLog events;
    VCThermalWarning& thermal = VCThermalWarning::getInstance();

    thermal.uninitThermal();
    thermal.uninitThermal();
    EXPECT_FALSE(log.containsSubstring("k_update_thermal_value"));
    EXPECT_EQ(log.count("[VCThermalWarning] UNINIT THERMAL"), 2u);
    EXPECT_EQ(events.events, (std::vector<std::string>{"21413", "21413"}));
}

}  // namespace
