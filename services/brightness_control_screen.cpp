#include "services/brightness_control_screen.h"

#include <utility>

#include "app/log.h"
#include "app/store/shared_bindables.h"
#include "hmi/controller/hmi_data.h"
#include "hmi/controller/vehicle_display_handler.h"
#include "hmi/controller/zerm.h"
#include "plix/screen/rhmi_api.h"

namespace vz::csm {

namespace {

constexpr int kDarkestAlpha = 80;

ics_brightness_control_screen::Conditions ControllerConditions() {
    return {[] { return VehicleDisplayHandler::instance().isBrightnessOnRequest(); },
            [] { return Zerm::instance().statusFlag(); }};
}

}  // namespace

ics_brightness_control_screen::ics_brightness_control_screen(const std::string& screenId)
    : ics_brightness_control_screen(screenId, ControllerConditions()) {}

ics_brightness_control_screen::ics_brightness_control_screen(const std::string& screenId, Conditions conditions)
    : plix::BindableScreenLogic(screenId),
      mConditions(std::move(conditions)),
      mWidget(screenId + "_img_brightness_dimming") {}

int ics_brightness_control_screen::DimmingAlpha(unsigned short brightness) {
    return static_cast<int>((kDarkestAlpha * (65535L - brightness) + 32767) / 65535);
}

void ics_brightness_control_screen::onScreenShow() {
    bind([this] { applyBrightness(); }, 1, DisplayBrightness);
    bind([this] { applyBrightness(); }, 0, BrightnessRefreshEvent);
}

void ics_brightness_control_screen::applyBrightness() {
    if (mConditions.onRequest() && mConditions.statusFlag() == 0) {
        plix::Logger("ics_brightness_control_screen").log("RTOS is not applying the Brightness");
        return;
    }
    plix::RhmiApi* api = GetRhmiApi();
    api->inspectResult(api->setWidgetAlpha(mWidget.c_str(), DimmingAlpha(DisplayBrightness.value())),
                       "setWidgetAlpha", "Failed");
}

}  // namespace vz::csm
