#pragma once
// What every end-to-end test of the sample's application root sets up around
// the sample-logic fixture: the sample's own calibration (display type 7 with a
// head-up display) before it, the renderer proxy, the controller's event hooks
// and the vehicle-data client after it.

#include <gtest/gtest.h>

#include <QString>

#include "app/calibration/calibration_table.h"
#include "app/calibration/calibration_wrapper.h"
#include "hmi/controller/vehicle_display_handler.h"
#include "hmi/controller/zerm.h"
#include "plix/screen/rhmi_api.h"
#include "screens/virtual_controls/base/request_service_setup.h"
#include "support/calibration_setup.h"
#include "vehicle/link/vdata_client.h"
#include "test_paths.h"

namespace talvo::test {

inline void UseSampleCalibration() {
    PrepareCalibrationSettings();
    plix::calibrations::CalibrationImpl::instance();
    plix::CalibrationWrapper::instance();
    auto& table = plix::calibrations::CalibrationTable::instance();
    table.setCalibrationFolder(QStringLiteral(TALVO_SAMPLE_DIR "/calibration"));
    table.clearCache();
}

// The display configuration is read once, at start-up, before any screen
// logic: here from the sample's calibration, before the program's first test,
// whichever test that is.
class SampleDisplayEnvironment : public ::testing::Environment {
public:
    void SetUp() override {
        UseSampleCalibration();
        vz::csm::VehicleDisplayHandler::instance();
    }
};
inline ::testing::Environment* const kSampleDisplayEnvironment =
    ::testing::AddGlobalTestEnvironment(new SampleDisplayEnvironment);

template <class Proxy, class Renderer>
void InstallSampleRoot(Proxy& proxy, Renderer& renderer) {
    proxy.update(&renderer, &renderer);
    SetRhmiApi(&proxy, false);
    vz::csm::Zerm::instance();
    InstallScreenEventHook();
    vz::csm::InstallEventActionHandler();
    vz::inc::vdata::InstallVDataClient();
}

}  // namespace talvo::test
