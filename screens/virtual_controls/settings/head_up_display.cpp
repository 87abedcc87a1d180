/*
 * Keeps three levels in step with their global items: a button or a bar changes the cached level
 * and its item, and the settings file is then written from the items. The power button changes its
 * item first, because whether an adjustment is allowed depends on it. The brace timer lives
 * outside the screen object and is reached through static methods, so it goes on when the screen
 * is hidden.
 */
#include "screens/virtual_controls/settings/head_up_display.h"

#include <algorithm>

#include "app/log.h"
#include "screens/data/data_items.h"
#include "screens/virtual_controls/base/event_action_handler.h"
#include "screens/virtual_controls/settings/head_up_display_settings.h"
#include "screens/virtual_controls/common/tick_timer.h"
#include "statechart/model/events/events.h"
#include "vehicle/link/app_channel_adapter.h"

namespace vz::csm {

namespace {

constexpr const char* kHeadUpDisplayTag = "ics_virtual_control_head_up_display";
// 3 s of 20 ms ticks.
constexpr std::uint32_t kBraceTicks = 150;
// The two values differ in the second argument alone: 0 gives 5, and 1 gives 261, which is 5 +
// 256.
constexpr std::uint16_t kAdjustmentStarted = HudMessageValue(kHudDisplay, 0);
constexpr std::uint16_t kAdjustmentFinished = HudMessageValue(kHudDisplay, 1);

// The brace timer's state, kept outside the screen object.
struct BraceTimer {
    std::uint32_t start = 0;
    // Not null means that a period is running; the timer functions use this as their armed flag.
    TickHandle handle = nullptr;
};
BraceTimer gBrace;

bool AdjustmentAllowed() {
    const int mode = SPMP_SysPwrModeAuth.value();
    return !Data_HUD_POWER_OFF.value() && (mode == 2 || mode == 4);
}

// Both items take 1 for off and 0 for on, the same sense as Data_HUD_POWER_OFF.
void SetPowerStates(bool off) {
    Data_HUD_POWER_ICON_STATE.set(off ? 1 : 0);
    Data_HUD_POWER_TEXT_STATE.set(off ? 1 : 0);
}

// A step up or down of one cached level, within the bounds, set on its item.
void Step(std::int8_t& level, int step, std::int8_t minimum, std::int8_t maximum, plix::Bindable<int>& item) {
    // The sum is formed as int and limited before it goes back to 8 bits: 95 with a step of 10
    // gives 105, stored as 100. At the bound the function returns early, so the item is not set
    // again.
    if (step > 0 && level < maximum) level = static_cast<std::int8_t>(std::min(level + step, static_cast<int>(maximum)));
    else if (step < 0 && level > minimum)
        level = static_cast<std::int8_t>(std::max(level + step, static_cast<int>(minimum)));
    else
        return;
    item.set(level);
}

// The bar's value on the grid of `grid`: a remainder up to `roundDownLimit`
// rounds down, a larger one up.
int Snap(std::int8_t value, int grid, int roundDownLimit) {
    // Brightness uses grid 10 and limit 5: 45 becomes 40 and 46 becomes 50. Height and rotation
    // use grid 5 and limit 2: 42 becomes 40 and 43 becomes 45. The value must not be negative, or
    // the remainder would be negative too. From 0 to 100 the result stays in range, since 100 lies
    // on both grids.
    const int remainder = value % grid;
    return remainder <= roundDownLimit ? value - remainder : value - remainder + grid;
}

}  // namespace

ics_virtual_control_head_up_display::ics_virtual_control_head_up_display() : plix::ScreenBase("6059") {
    // Has to come before the copies below, which take the levels from the items. If nothing is
    // restored, the items keep what they held, and the copies replace the member defaults either
    // way.
    restoreHudSettings();
    mBrightness = static_cast<std::int8_t>(Data_HUD_BRIGHTNESS.value());
    mHeight = static_cast<std::int8_t>(Data_HUD_HEIGHT.value());
    mRotation = static_cast<std::int8_t>(Data_HUD_ROTATION.value());
    SetPowerStates(Data_HUD_POWER_OFF.value());
}

ics_virtual_control_head_up_display::~ics_virtual_control_head_up_display() = default;

void ics_virtual_control_head_up_display::onScreenShow() { plix::Logger(kHeadUpDisplayTag).log("onScreenShow"); }

void ics_virtual_control_head_up_display::onScreenHide() { plix::Logger(kHeadUpDisplayTag).log("onScreenHide"); }

void ics_virtual_control_head_up_display::onEvent(const std::string&, int eventId) {
    switch (eventId) {
    case evG_Home::kId:
        AppChannelAdapter::getInstance().closeVcApp();
        break;
    case evG_AppHome_back::kId:
        EventActionHandler::handleEvent(evG_AppHome_back::kId);
        break;
    case evG_power_on_Off::kId: {
        // Inverts the stored state. After switching off, the test below fails, so neither the
        // timer nor a level is touched, but the new state is still saved.
        const bool off = !Data_HUD_POWER_OFF.value();
        Data_HUD_POWER_OFF.set(off);
        SetPowerStates(off);
        break;
    }
    default:
        break;
    }
    // Tested after the power switch: switching on opens an adjustment.
    if (AdjustmentAllowed()) {
        // Runs for any event that arrives while adjustment is allowed, also one that matches no
        // button below.
        SetHudBraceTimer();
        adjustHudSetting(eventId);
    }
    saveHudSettings();
}

void ics_virtual_control_head_up_display::adjustHudSetting(int eventId) {
    // The level is a reference to the member, so Step changes the cached value itself and not a
    // copy in the table.
    struct Button {
        int eventId;
        std::int8_t& level;
        int step;
        plix::Bindable<int>& item;
    };
    const Button buttons[] = {
        {evG_Brightness_Increment::kId, mBrightness, mBrightnessStep, Data_HUD_BRIGHTNESS},
        {evG_Brightness_Decrement::kId, mBrightness, -mBrightnessStep, Data_HUD_BRIGHTNESS},
        {evG_Height_Increment::kId, mHeight, mPositionStep, Data_HUD_HEIGHT},
        {evG_Height_Decrement::kId, mHeight, -mPositionStep, Data_HUD_HEIGHT},
        {evG_Rotation_Right::kId, mRotation, mPositionStep, Data_HUD_ROTATION},
        {evG_Rotation_Left::kId, mRotation, -mPositionStep, Data_HUD_ROTATION},
    };
    for (const Button& button : buttons)
        if (button.eventId == eventId) Step(button.level, button.step, mMinimum, mMaximum, button.item);
}

void ics_virtual_control_head_up_display::onProgressEvent(const std::string& widget, int value) {
    if (!AdjustmentAllowed()) return;
    // Within the bar's range before the signed 8-bit cast, so that a value
    // from outside it cannot wrap into a negative level.
    const auto v = static_cast<std::int8_t>(std::clamp(value, static_cast<int>(mMinimum), static_cast<int>(mMaximum)));
    struct Bar {
        const char* name;
        std::int8_t& level;
        int grid;
        int roundDownLimit;  // the largest remainder that rounds down
        plix::Bindable<int>& item;
    };
    const Bar bars[] = {
        {"img_brightness_pogressbar", mBrightness, mBrightnessStep, mPositionStep, Data_HUD_BRIGHTNESS},
        {"img_height_pogressbar", mHeight, mPositionStep, mPositionRoundingLimit - 1, Data_HUD_HEIGHT},
        {"img_rotation_pogressbar", mRotation, mPositionStep, mPositionRoundingLimit - 1, Data_HUD_ROTATION},
    };
    for (const Bar& bar : bars) {
        if (widget != bar.name) continue;
        const int snapped = Snap(v, bar.grid, bar.roundDownLimit);
        // Item and cached level get the same snapped value, so the next button press continues
        // from the bar: brightness dragged to 46 becomes 50, and one increment then gives 60.
        bar.item.set(snapped);
        bar.level = static_cast<std::int8_t>(snapped);
    }
    saveHudSettings();
}

void ics_virtual_control_head_up_display::restoreHudSettings() { RestoreHudSettingsFile(); }

void ics_virtual_control_head_up_display::saveHudSettings() { StoreHudSettingsFile(); }

void ics_virtual_control_head_up_display::SetHudBraceTimer() {
    // The old callback is released before its handle is overwritten, so just one counts at a time.
    // The period cut short sends no "finished"; the message below announces the start again.
    if (gBrace.handle != nullptr) ClearHudBraceTimer();
    plix::Bindable<std::uint32_t>& ticks = RequestTickCounter();
    // Taken before the callback is bound, so the callback measures from this press and not from an
    // earlier period.
    gBrace.start = ticks.value();
    gBrace.handle = ticks.bind([]() { hudBraceTimerCallback(RequestTickCounter().value()); }, false, false);
    sendHudDisplayMsgToIpc(kAdjustmentStarted);
}

void ics_virtual_control_head_up_display::hudBraceTimerCallback(std::uint32_t tick) {
    // Called on the counter's ticks; until the period is over it returns without doing anything.
    // The handle test stops a call that comes when no period is running.
    if (gBrace.handle == nullptr || !TicksPassed(tick, gBrace.start, kBraceTicks)) return;
    sendHudDisplayMsgToIpc(kAdjustmentFinished);
    // Releasing the callback makes the timer run once per arming; otherwise later ticks would send
    // "finished" again.
    ClearHudBraceTimer();
}

void ics_virtual_control_head_up_display::ClearHudBraceTimer() {
    if (gBrace.handle == nullptr) return;
    // A release that fails is logged and not repeated here.
    if (!ReleaseTickCallback(gBrace.handle)) plix::Logger(kHeadUpDisplayTag).log("ClearHudBraceTimer failed");
}

bool ics_virtual_control_head_up_display::HudBraceTimerArmed() { return gBrace.handle != nullptr; }

void ics_virtual_control_head_up_display::sendHudDisplayMsgToIpc(std::uint16_t value) {
    // A failed send is not repeated, and the caller is not told: the timer goes on as if the
    // message had gone out.
    if (!SendHudMessage(value)) plix::Logger("HudDisplay").log("sendHudDisplayMsgToIpc: sendMessage failed");
}

}  // namespace vz::csm
