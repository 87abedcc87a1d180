/*
 * Turns the display brightness into the opacity of a dimming view. Showing the screen binds two
 * items to the same handler, which first asks the two conditions whether it may act, then computes
 * the alpha and hands it to the renderer. The conditions are callables read afresh on each run, so
 * a change in them shows only at the next brightness change or refresh event.
 */
#include "services/brightness_control_screen.h"

#include <string>
#include <utility>

#include "app/log.h"
#include "app/store/shared_bindables.h"
#include "hmi/controller/hmi_data.h"
#include "hmi/controller/vehicle_display_handler.h"
#include "hmi/controller/zerm.h"
#include "plix/screen/rhmi_api.h"

namespace vz::csm {

namespace {

constexpr long kFullBrightness = 65535;
constexpr int kFullLevel = 100;

ics_brightness_control_screen::Conditions ControllerConditions() {
    return {[] { return VehicleDisplayHandler::instance().isBrightnessOnRequest(); },
            [] { return Zerm::instance().statusFlag(); }};
}

const plix::Logger& BrightnessLog() {
    static const plix::Logger logger("ics_brightness_control_screen");
    return logger;
}

}  // namespace

ics_brightness_control_screen::ics_brightness_control_screen(const std::string& screenId)
    : ics_brightness_control_screen(screenId, ControllerConditions()) {}

ics_brightness_control_screen::ics_brightness_control_screen(const std::string& screenId, Conditions conditions)
    : plix::BindableScreenLogic(screenId),
      mConditions(std::move(conditions)),
      mView(screenId == "7053" ? "ics_dimming_view_lhd" : "ics_dimming_view") {}

int ics_brightness_control_screen::BrightnessLevel(unsigned short brightness) {
    // Adding half the divisor rounds to the nearest level instead of down: 327 gives 65467 / 65535
    // = 0, 328 gives 65567 / 65535 = 1. The largest sum, 6586267, fits a 32-bit long.
    return static_cast<int>((kFullLevel * static_cast<long>(brightness) + kFullBrightness / 2) / kFullBrightness);
}

int ics_brightness_control_screen::DimmingAlpha(unsigned short brightness) {
    return kFullLevel - BrightnessLevel(brightness);
}

void ics_brightness_control_screen::onScreenShow() {
    bind([this] { applyBrightness(); }, 1, DisplayBrightness);
    bind([this] { applyBrightness(); }, 0, BrightnessRefreshEvent);
}

void ics_brightness_control_screen::applyBrightness() {
    // Returning here leaves the view at the alpha it had.
    if (mConditions.onRequest() && mConditions.statusFlag() == 0) {
        BrightnessLog().log("RTOS is not applying the Brightness");
        return;
    }
    const unsigned short brightness = DisplayBrightness.value();
    const int alpha = DimmingAlpha(brightness);
    plix::RhmiApi* api = GetRhmiApi();
    const int result = api->setDimmingViewAlpha(mView.c_str(), alpha);
    api->inspectResult(result, "setDimmingViewAlpha", "Failed");
    // One line a step of the level, not one for every value of a dragged slider.
    if (result == 0 && alpha != mLoggedAlpha) {
        BrightnessLog().log("Brightness " + std::to_string(brightness) + " of 65535: level " +
                            std::to_string(kFullLevel - alpha) + ", " + mView + " dims by " + std::to_string(alpha));
        // Stored only after a successful set, so a step that failed is still logged once a later
        // try succeeds.
        mLoggedAlpha = alpha;
    }
}

}  // namespace vz::csm
