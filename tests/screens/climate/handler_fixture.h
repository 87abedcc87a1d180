#pragma once
// Climate handlers under test: requests as the vehicle-data link sees them,
// the desktop responder answering, a recording renderer, the climate
// calibrations of the test, and a handler shown the way a climate screen
// shows it (its updateDisp bound to the items it depends on).

#include <QByteArray>
#include <QDir>

#include <functional>
#include <memory>
#include <vector>

#include "climate_fixture.h"
#include "plix/screen/rhmi_api.h"
#include "screens/climate/hvac_feature_controller.h"
#include "screens/climate/hvac_handlers.h"
#include "screens/climate/hvac_simulation.h"
#include "support/calibration_setup.h"
#include "support/fake_rhmi.h"

namespace talvo::test {

// The climate feature configuration read from these calibration lines (and
// the display lines, for a display handler not built yet), in place of the
// services' own while it lives.
class ClimateCalibrations {
public:
    explicit ClimateCalibrations(const QByteArray& climate, const QByteArray& display = QByteArray()) {
        const QString folder = PrepareCalibrationSettings() + "/climate_handlers";
        QDir(folder).removeRecursively();
        WriteCalibrationFile(folder + "/climate.override", climate);
        if (!display.isEmpty()) WriteCalibrationFile(folder + "/display.override", display);
        auto& table = plix::calibrations::CalibrationTable::instance();
        table.setCalibrationFolder(folder);
        table.clearCache();
        mController = std::make_unique<vz::csm::HvacFeatureController>();
        mPrevious = vz::csm::UseHvacFeatureController(mController.get());
    }
    ~ClimateCalibrations() { vz::csm::UseHvacFeatureController(mPrevious); }
    ClimateCalibrations(const ClimateCalibrations&) = delete;
    ClimateCalibrations& operator=(const ClimateCalibrations&) = delete;

private:
    std::unique_ptr<vz::csm::HvacFeatureController> mController;
    vz::csm::HvacFeatureController* mPrevious = nullptr;
};

// A handler whose updateDisp runs on every change of the items, and once now.
class Shown {
public:
    template <typename... Items>
    explicit Shown(vz::csm::HvacScreenBase::HvacHandler& handler, Items&... items) {
        (bindTo(handler, items), ...);
        handler.updateDisp();
    }
    ~Shown() {
        for (auto& unbind : mUnbind) unbind();
    }
    Shown(const Shown&) = delete;
    Shown& operator=(const Shown&) = delete;

private:
    template <typename Item>
    void bindTo(vz::csm::HvacScreenBase::HvacHandler& handler, Item& item) {
        const auto handle = item.bind([&handler] { handler.updateDisp(); });
        mUnbind.push_back([&item, handle] { item.unbind(handle); });
    }
    std::vector<std::function<void()>> mUnbind;
};

class ClimateHandlerFixture : public ClimateFixture {
protected:
    void SetUp() override {
        ClimateFixture::SetUp();
        // No calibration at all unless a test gives its own.
        mCalibrations = std::make_unique<ClimateCalibrations>("");
        vz::csm::HvacSimulation::instance();  // its start values, then a clean start
        ResetClimatePools();
        SetRhmiApi(&rhmi, false);
    }
    void TearDown() override {
        SetRhmiApi(nullptr, false);
        mCalibrations.reset();
        ClimateFixture::TearDown();
    }

    FakeRhmi rhmi;

private:
    std::unique_ptr<ClimateCalibrations> mCalibrations;
};

}  // namespace talvo::test
