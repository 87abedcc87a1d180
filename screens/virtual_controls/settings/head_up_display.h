#pragma once
// The head-up display screen (6059): the power button switches the head-up
// display on and off, the plus/minus buttons and the three bars adjust its
// brightness (steps of 10), height and rotation (steps of 5) within 0 to
// 100. The settings live in the items of head_up_display_settings.h, whose
// handler sends every change; this logic restores them at start-up, saves
// them after every event and runs the brace timer: each adjustment event
// sends "adjustment started" (HUD message 5) and restarts a 3 s period, at
// whose end "adjustment finished" (261) is sent, also while the screen is
// hidden. Adjustments are taken only while the head-up display is on and the
// power mode is 2 or 4. What the screen shows is bound by its generated part.
//
// Main thread only.

#include <cstdint>
#include <string>

#include "plix/screen/screen_base.h"

namespace vz::csm {

class ics_virtual_control_head_up_display : public plix::ScreenBase {
public:
    ics_virtual_control_head_up_display();
    ~ics_virtual_control_head_up_display() override;

    void onScreenShow() override;
    void onScreenHide() override;
    void onEvent(const std::string& widget, int eventId) override;
    using plix::ScreenBase::onEvent;
    void onProgressEvent(const std::string& widget, int value) override;

    // The brace timer, one for the process: armed by each adjustment event,
    // it runs on the 20 ms tick until its 150 ticks have passed.
    static void SetHudBraceTimer();
    static void ClearHudBraceTimer();
    static bool HudBraceTimerArmed();

private:
    void restoreHudSettings();
    void saveHudSettings();
    void adjustHudSetting(int eventId);
    static void hudBraceTimerCallback(std::uint32_t tick);
    static void sendHudDisplayMsgToIpc(std::uint16_t value);

    std::int8_t mBrightness = 100;
    std::int8_t mHeight = 0;
    std::int8_t mRotation = 0;
    std::int8_t mMaximum = 100;
    std::int8_t mMinimum = 0;
    std::int8_t mBrightnessStep = 10;
    std::int8_t mPositionStep = 5;
    std::int8_t mPositionRoundingLimit = 3;
};

}  // namespace vz::csm
