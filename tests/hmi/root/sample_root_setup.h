#pragma once
// What every end-to-end test of the sample's application root sets up around
// the sample-logic fixture: the sample's own calibration (display type 7 with a
// head-up display) before it, the renderer proxy, the controller's event hooks
// and the vehicle-data client after it; SampleRootTest is that fixture with
// the view-manager chart, started once the test has set its vehicle. With
// TALVO_SAMPLE_DISPLAY_TYPE set to another display type of the sample (9, 3)
// the calibration is the sample's with that type's display.override, and the
// renderer loads that type's display set (the contact sheets of the display
// sets draw so).

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QString>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdint>

#include "app/calibration/calibration_table.h"
#include "app/calibration/calibration_wrapper.h"
#include "app/startup/startup_placement.h"
#include "hmi/channels/rtos_handler.h"
#include "hmi/controller/vehicle_display_handler.h"
#include "hmi/controller/zerm.h"
#include "hmi/root/talvos_logic.h"
#include "plix/screen/rhmi_api.h"
#include "plix/screen/rhmi_proxy.h"
#include "plix/screen/screen_base.h"
#include "renderer/rhmi_factory.h"
#include "services/hmi_services.h"
#include "screens/sample_logic_fixture.h"
#include "screens/virtual_controls/base/request_service_setup.h"
#include "screens/virtual_controls/common/vdata_helper.h"
#include "statechart/model/view_manager/CViewManager.h"
#include "support/calibration_setup.h"
#include "support/statechart_harness.h"
#include "vehicle/link/vdata_client.h"
#include "test_paths.h"

namespace talvo::test {

// The display type the sample runs as: 7, or the one TALVO_SAMPLE_DISPLAY_TYPE names.
inline int SampleDisplayType() {
    bool ok = false;
    const int type = qEnvironmentVariableIntValue("TALVO_SAMPLE_DISPLAY_TYPE", &ok);
    return ok ? type : 7;
}

// Calibration lines of another vehicle than the sample's, one "NAME : value"
// a line, that TALVO_SAMPLE_VEHICLE_LINES holds (a crawl's part of another
// vehicle sets it for the fresh copy of the test program it runs in): they
// are read after the sample's own, as scripts/run --rear-console reads the
// rear console's.
inline QByteArray SampleVehicleLines() { return qgetenv("TALVO_SAMPLE_VEHICLE_LINES"); }

// The sample's calibration folder; for another display type a copy of it that
// holds the type's display.override in a folder of its own, as scripts/run
// --display-type makes it, and the lines of another vehicle in a folder under
// its vehicle folder.
inline QString SampleCalibrationFolder() {
    const QString sample = QStringLiteral(TALVO_SAMPLE_DIR "/calibration");
    if (SampleDisplayType() == 7 && SampleVehicleLines().isEmpty()) return sample;
    static QTemporaryDir copy;
    static const bool made = [] {
        const QString sampleDir = QStringLiteral(TALVO_SAMPLE_DIR);
        for (const QString& name : QDir(sampleDir + QStringLiteral("/calibration")).entryList(QDir::Files))
            QFile::copy(sampleDir + QStringLiteral("/calibration/") + name, copy.path() + QLatin1Char('/') + name);
        QDir(copy.path()).mkpath(QStringLiteral("vehicle"));
        for (const QString& name : QDir(sampleDir + QStringLiteral("/calibration/vehicle")).entryList(QDir::Files))
            QFile::copy(sampleDir + QStringLiteral("/calibration/vehicle/") + name,
                        copy.path() + QStringLiteral("/vehicle/") + name);
        if (!SampleVehicleLines().isEmpty()) {
            if (!QDir(copy.path()).mkpath(QStringLiteral("vehicle/other_vehicle"))) return false;
            QFile lines(copy.path() + QStringLiteral("/vehicle/other_vehicle/other_vehicle.override"));
            if (!lines.open(QIODevice::WriteOnly) || lines.write("The vehicle of a crawl's part\n" + SampleVehicleLines()) < 0)
                return false;
        }
        if (SampleDisplayType() == 7) return true;
        const QString own = QStringLiteral("%1/display_types/type%2/display.override").arg(sampleDir).arg(
            SampleDisplayType());
        if (!QDir().mkpath(copy.path() + QStringLiteral("/display_type"))) return false;
        return QFile::copy(own, copy.path() + QStringLiteral("/display_type/display.override"));
    }();
    return made ? copy.path() : sample;
}

inline void UseSampleCalibration() {
    PrepareCalibrationSettings();
    plix::calibrations::CalibrationImpl::instance();
    plix::CalibrationWrapper::instance();
    auto& table = plix::calibrations::CalibrationTable::instance();
    table.setCalibrationFolder(SampleCalibrationFolder());
    table.clearCache();
}

// The display configuration and the services' configuration (park assist's
// variant among it) are read once, at start-up, before any screen logic: here
// from the sample's calibration, before the program's first test, whichever
// test that is (a test of its own calibration may run first).
class SampleDisplayEnvironment : public ::testing::Environment {
public:
    void SetUp() override {
        UseSampleCalibration();
        vz::csm::VehicleDisplayHandler::instance();
        vz::csm::HmiServices::instance();
    }
};
inline ::testing::Environment* const kSampleDisplayEnvironment =
    ::testing::AddGlobalTestEnvironment(new SampleDisplayEnvironment);

template <class Proxy, class Renderer>
void InstallSampleRoot(Proxy& proxy, Renderer& renderer) {
    proxy.update(&renderer, &renderer);
    SetRhmiApi(&proxy, false);
    // The views the start moves on the display type, as it moves them.
    ApplyViewLocations(static_cast<std::int16_t>(SampleDisplayType()));
    vz::csm::Zerm::instance();
    InstallScreenEventHook();
    vz::csm::InstallEventActionHandler();
    vz::inc::vdata::InstallVDataClient();
}

// The chart attribute that shows the volume overlay, and the display types
// whose controller sets it.
constexpr std::int32_t kVolumeKnobAttribute = 512;
inline bool VolumeOverlayDisplayType() {
    const int type = SampleDisplayType();
    return type == 3 || type == 4 || type == 5;
}
// The chart attribute that shows the time display, which the controller sets
// on a display with the variant flag (display type 14).
constexpr std::int32_t kTimeDisplayAttribute = 521;
inline bool TimeDisplayVariant() { return vz::csm::VehicleDisplayHandler::instance().variantFlag(); }

// The sample in the Qt renderer with every screen logic of the application
// root: SetUp installs the root with vehicle-data writes that succeed (a test
// may put its own send hooks in their place); the test's SetUp then sets its
// vehicle, builds the screen logic and calls startRoot(). TearDown puts back
// what SetUp replaced, and every screen logic goes with its test, the
// controller's records of the screens the chart showed with it.
class SampleRootTest : public SampleLogicTest {
protected:
    SampleRootTest() {
        callbackTypes = {0, 5, 6, 12, 26};
        RhmiStartupValues::instance().displayType = SampleDisplayType();
    }
    void SetUp() override {
        UseSampleCalibration();
        SampleLogicTest::SetUp();
        if (HasFatalFailure()) return;
        InstallSampleRoot(proxy, renderer);
        auto& hooks = vz::inc::vdata::link_detail::SendHooks();
        savedHooks = hooks;
        hooks.signal = [](const vz::inc::vdata::signal_value&) { return vz::inc::vdata::kVDataOk; };
        hooks.signalSet = [](const vz::inc::vdata::signal_set_value&) { return vz::inc::vdata::kVDataOk; };
        vz::csm::VDataHelper::getInstance().ClearScreenTimer();
    }
    void TearDown() override {
        root.setTarget(nullptr);
        GetSystemModel().setListener(nullptr);
        if (VolumeOverlayDisplayType()) GetSystemModel().setAttribute(kVolumeKnobAttribute, 0);
        if (TimeDisplayVariant()) GetSystemModel().setAttribute(kTimeDisplayAttribute, 0);
        // The chart goes with the test: what it showed (a pop-up left open
        // among it) goes with it, as when the model stops.
        vz::csm::Zerm::instance().forgetShownScreens();
        deliverToApplication();
        vz::csm::VDataHelper::getInstance().ClearScreenTimer();
        vz::inc::vdata::link_detail::SendHooks() = savedHooks;
        plix::SetScreenEventHook(nullptr);
        DestroyTalvosLogic();
        SampleLogicTest::TearDown();
    }

    // The controller and the view-manager chart start; the Android side opens
    // the virtual controls.
    void startRoot() {
        // The chart attributes of the display type, as the controller's model
        // configuration sets them before the charts start: the display types
        // with the volume overlay say so, and a display with the variant flag
        // that the time display shows.
        if (VolumeOverlayDisplayType()) GetSystemModel().setAttribute(kVolumeKnobAttribute, 1);
        if (TimeDisplayVariant()) GetSystemModel().setAttribute(kTimeDisplayAttribute, 1);
        GetSystemModel().setListener(&vz::csm::Zerm::instance());
        viewManager.startBehavior();
        root.setTarget(&viewManager);
        settleAll();
        const std::uint8_t openControls[4] = {1, 1, 2, 0};
        vz::csm::RtosHandler::handleAndroidMessage(openControls, sizeof openControls);
        settleAll();
    }
    // Lets the chart and the renderer answer what happened.
    void settleAll() {
        for (int pass = 0; pass < 4; ++pass) {
            ASSERT_TRUE(driver.runUntilIdle());
            deliverToApplication();
        }
    }
    // Whether a logic of that screen id shows.
    static bool Shown(const char* id) {
        const auto logics = plix::BindableScreenLogic::registeredUnder(id);
        return std::any_of(logics.begin(), logics.end(), [](plix::BindableScreenLogic* l) { return l->shown; });
    }

    plix::RtosRhmiProxy proxy;
    ChartDriver driver;
    ModelRoot& root = ModelRoot::instance();
    CViewManager viewManager{&driver};
    vz::inc::vdata::link_detail::SendHookSet savedHooks;
};

}  // namespace talvo::test
