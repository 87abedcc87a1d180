#pragma once
// ics_brightness_control_screen: the brightness screen ("7051", or "7053" on
// left-hand-drive vehicles with display type 9). The controller shows it when
// the model starts and it stays shown: a layer over the display that takes
// no touch, whose dimming follows the display brightness. It applies the
// brightness when the brightness changes and when the controller asks for a
// refresh (BrightnessRefreshEvent), except on displays that apply brightness
// only on request while no request is active: then it logs "RTOS is not
// applying the Brightness".
//
// Threads: main loop.

#include <cstdint>
#include <functional>
#include <string>

#include "plix/screen/bindable_logic.h"

namespace vz::csm {

class ics_brightness_control_screen : public plix::BindableScreenLogic {
public:
    // What decides whether the brightness is applied: the display handler's
    // brightness-on-request flag and the controller's brightness flag.
    struct Conditions {
        std::function<bool()> onRequest;
        std::function<std::uint8_t()> statusFlag;
    };

    explicit ics_brightness_control_screen(const std::string& screenId);
    ics_brightness_control_screen(const std::string& screenId, Conditions conditions);

    void onScreenShow() override;
    void onScreenHide() override {}

    // The dimming layer of the screen: "<screen id>_img_brightness_dimming".
    const std::string& dimmingWidget() const { return mWidget; }
    // The layer's alpha for a brightness: 0 at full brightness (65535), up to
    // 80 at 0, so that the display stays readable.
    static int DimmingAlpha(unsigned short brightness);

private:
    void applyBrightness();

    Conditions mConditions;
    std::string mWidget;
};

}  // namespace vz::csm
