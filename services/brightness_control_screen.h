#pragma once
// ics_brightness_control_screen: the brightness screen ("7051", or "7053" on
// left-hand-drive vehicles with display type 9). The controller shows it when
// the model starts and it stays shown: it is the screen of a dimming view
// ("ics_dimming_view", for "7053" "ics_dimming_view_lhd"), whose dimming layer
// covers the display and takes no touch. It dims the display by what the
// display brightness lacks of full (0 to 65535 becomes a level of 0 to 100;
// the layer's alpha is 100 minus the level). It applies the brightness when
// the brightness changes and when the controller asks for a refresh
// (BrightnessRefreshEvent), except on displays that apply brightness only on
// request while no request is active: then it logs "RTOS is not applying the
// Brightness".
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

    // The dimming view whose layer the screen sets.
    const std::string& dimmingView() const { return mView; }
    // The brightness level, 0 to 100, of a display brightness (0 to 65535).
    static int BrightnessLevel(unsigned short brightness);
    // The layer's alpha for a display brightness: 100 minus its level, so 0
    // at full brightness and 100 (black) at 0.
    static int DimmingAlpha(unsigned short brightness);

private:
    void applyBrightness();

    Conditions mConditions;
    std::string mView;
    // The alpha last logged; -1 before the first.
    int mLoggedAlpha = -1;
};

}  // namespace vz::csm
