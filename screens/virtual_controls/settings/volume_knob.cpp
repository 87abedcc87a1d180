/*
 * Turns volume steps into positions on a bar of 0 to 1000, swaps the mute and unmute icons, and
 * takes the bar away after a quiet time. updateVolumeLimit stores the limits that
 * updateCurrentVolume later clamps to, and both restart the one tick binding held in
 * mScreenTimerId. mVolumeType remembers the icon in place (1 unmuted, 0 muted, -1 after a hide),
 * so that a status change can take the right one off. onScreenHide releases the timer and puts the
 * type and the animations back for the next show.
 */
#include "screens/virtual_controls/settings/volume_knob.h"

#include <cmath>
#include <limits>
#include <string>

#include "app/log.h"
#include "app/store/shared_bindables.h"
#include "hmi/controller/hmi_data.h"
#include "screens/data/data_items.h"
#include "screens/virtual_controls/base/screen_conventions.h"

namespace vz::csm {

namespace {

template <typename Value>
void VolumeKnobLog(const char* step, const Value& value) {
    plix::Logger(std::string("ics_volume_knob::") + step).log(value);
}

int Scale() { return static_cast<int>(Data_VOLUME_KNOB_MAX_VOLUME_SCALE_INFO.value()); }
int MinimumCap() { return static_cast<int>(Data_VOLUME_KNOB_MINIMUM_VOLUME_CAP_INFO.value()); }
int MaximumCap() { return static_cast<int>(Data_VOLUME_KNOB_MAXIMUM_VOLUME_CAP_INFO.value()); }
bool Muted() { return Data_VOLUME_KNOB_VOLUME_STATUS_INFO.value() != 0; }

// The number of 240 ms counts after the last change that the bar stays.
constexpr std::uint32_t kVisibleCounts = 12;

}  // namespace

// Maps a step to thousandths of the scale, cut towards zero: step 10 of 40 gives 250, step 10 of
// 30 gives 333. A scale of zero or less gives no value, which also keeps the division from zero.
std::optional<std::int32_t> ScaleVolumeStep(std::int32_t scale, std::int32_t step) {
    if (scale <= 0) return std::nullopt;
    const float scaled = (1000.0f / static_cast<float>(scale)) * static_cast<float>(step);
    // Converting a float outside the target's range is undefined, so the range is checked before
    // the cast. The upper bound is excluded because 2147483648 is one more than an int32 holds;
    // the lower bound itself fits.
    if (!std::isfinite(scaled) || scaled >= 2147483648.0f || scaled < -2147483648.0f) return std::nullopt;
    return static_cast<std::int32_t>(scaled);
}

std::string VolumeSetupFault(int scale, int minimum, int maximum) {
    // Empty means no fault, not that a scale exists: callers must deal with a scale of zero or
    // less themselves.
    if (scale <= 0) return std::string();
    const auto steps = [](int n) { return std::to_string(n); };
    if (minimum > scale)
        return "the lowest step shown, " + steps(minimum) + ", lies above the scale of " + steps(scale) + " steps";
    if (maximum > scale)
        return "the highest step shown, " + steps(maximum) + ", lies above the scale of " + steps(scale) + " steps";
    if (minimum > maximum)
        return "the lowest step shown, " + steps(minimum) + ", lies above the highest, " + steps(maximum);
    return std::string();
}

ics_volume_knob::ics_volume_knob() : plix::ScreenBase("6141") {
    // The swaps run to 20, the end position that setPersistentVolumeIcon and resetAnims use for a
    // finished swap.
    mStartupShutdown = getAnimation("startup_shutdown", {0, 140}, 0);
    mMuteAnimation = getAnimation("mute_animation", {0, 20}, 0);
    mUnmuteAnimation = getAnimation("unmute_animation", {0, 20}, 0);
    mMuteSwapOff = getAnimation("Mute_Swap_Off", {0, 20}, 0);
    mMuteSwapOn = getAnimation("Mute_Swap_On", {0, 20}, 0);
    mUnmuteSwapOff = getAnimation("Unmute_Swap_Off", {0, 20}, 0);
    mUnmuteSwapOn = getAnimation("Unmute_Swap_On", {0, 20}, 0);
    mProgressSwapOn = getAnimation("Progress_Swap_On", {0, 20}, 0);
}

ics_volume_knob::~ics_volume_knob() {
    // The tick binding is made by hand and its callback holds this, so it must not outlive the
    // object.
    if (mScreenTimerId != nullptr) Data_TICK_240MS.unbind(mScreenTimerId);
}

void ics_volume_knob::replay(const AnimationPtr& animation) {
    // Back to the start in no time first; an animation already at its end would otherwise have
    // nothing left to play.
    animation->animateTo(0, 0);
    animation->animateToEnd(200);
}

void ics_volume_knob::onScreenShow() {
    VolumeKnobLog("onScreenShow ", "ENTRY");
    // The start-up animation plays at the first show. Later shows follow resetAnims, which has
    // wound both icons back, so the one that fits the status must be put in again.
    if (!mStartupPlayed) {
        mStartupShutdown->animateToEnd(2000);
        mStartupPlayed = true;
    } else {
        setPersistentVolumeIcon();
    }
    // The limits and the volume react to every set, so a repeated value also restarts the visible
    // time; the status reacts to changes, so a repeat does not replay the icon swap. The minimum
    // and the scale have no binding here and are read when the maximum is set, so they must be
    // stored before it.
    BindWhileShown(*this, Data_VOLUME_KNOB_MAXIMUM_VOLUME_CAP_INFO, kBindEverySet, [this]() { updateVolumeLimit(); });
    BindWhileShown(*this, Data_VOLUME_KNOB_CURRENT_VOLUME_INFO, kBindEverySet, [this]() { updateCurrentVolume(); });
    BindWhileShown(*this, Data_VOLUME_KNOB_VOLUME_STATUS_INFO, kBindOnChange, [this]() { updateVolumeKnobData(); });
}

void ics_volume_knob::setPersistentVolumeIcon() {
    plix::Logger("ics_volume_knob::setPersistentVolumeIcon ")
        .log("Data_VOLUME_KNOB_VOLUME_STATUS_INFO = ", Data_VOLUME_KNOB_VOLUME_STATUS_INFO.value());
    if (Muted()) {
        replay(mUnmuteSwapOff);
        // onScreenHide left -1 here. Without the new type, the next status change would not take
        // this icon off.
        mVolumeType = 0;
        mMuteSwapOn->stopAt(20);
    } else {
        replay(mMuteSwapOff);
        mVolumeType = 1;
        mUnmuteSwapOn->stopAt(20);
    }
}

void ics_volume_knob::updateVolumeLimit() {
    const int scale = Scale();
    const std::string fault = VolumeSetupFault(scale, MinimumCap(), MaximumCap());
    if (!fault.empty()) {
        // Drawn, it would put the bar's limits outside the bar: the bar
        // keeps the limits it has, and a volume shows as before any scale.
        VolumeKnobLog("updateVolumeLimit ", "The volume set-up is refused: " + fault +
                                                "; the bar keeps its limits until a set-up it can draw");
    } else if (scale != 0) {
        // A negative scale gets here as well, as VolumeSetupFault finds no fault in it;
        // ScaleVolumeStep then gives no value and the limits stay.
        const auto minimum = ScaleVolumeStep(scale, Data_VOLUME_KNOB_MINIMUM_VOLUME_CAP_INFO.value());
        const auto maximum = ScaleVolumeStep(scale, Data_VOLUME_KNOB_MAXIMUM_VOLUME_CAP_INFO.value());
        // Both limits are stored or neither, so that a new one is not paired with an old one.
        if (minimum && maximum) {
            Data_VOLUME_KNOB_MINIMUM_VOLUME_CAP.set(*minimum);
            // Kept as the distance from the bar's upper end: on a scale of 40 a maximum of 30
            // scales to 750 and is stored as 250. updateCurrentVolume turns it back with the same
            // subtraction.
            Data_VOLUME_KNOB_MAXIMUM_VOLUME_CAP.set(1000 - *maximum);
        }
    } else {
        VolumeKnobLog("updateVolumeLimit::NotUpdating Min/Max::Data_VOLUME_KNOB_MAX_VOLUME_SCALE_INFO = ", 0);
    }
    plix::Logger("ics_volume_knob::updateVolumeLimit::Data_VOLUME_KNOB_MINIMUM_VOLUME_CAP = ,"
                 "Data_VOLUME_KNOB_MAXIMUM_VOLUME_CAP = ")
        .log(Data_VOLUME_KNOB_MINIMUM_VOLUME_CAP.value(), Data_VOLUME_KNOB_MAXIMUM_VOLUME_CAP.value());
    setScreenVisibiityTimer();
}

void ics_volume_knob::updateCurrentVolume() {
    // While muted, the volume item, the bar and its timer are left alone.
    if (Muted()) return;
    const int minimum = Data_VOLUME_KNOB_MINIMUM_VOLUME_CAP.value();
    const int maximum = 1000 - Data_VOLUME_KNOB_MAXIMUM_VOLUME_CAP.value();
    // On a set-up refused (above) the volume shows as with no scale.
    const int scale = Scale();
    const bool drawable = VolumeSetupFault(scale, MinimumCap(), MaximumCap()).empty();
    const auto scaled =
        drawable ? ScaleVolumeStep(scale, Data_VOLUME_KNOB_CURRENT_VOLUME_INFO.value()) : std::nullopt;
    // With a scale of 40 and limits of 100 and 750, step 20 shows as 500 and step 36, scaled to
    // 900, is held at 750. Without a scaled value the bar stands at the minimum.
    int volume = scaled ? *scaled : minimum;
    if (volume < minimum)
        volume = minimum;
    else if (volume > maximum)
        volume = maximum;
    Data_VOLUME_KNOB_CURRENT_VOLUME.set(volume);
    VolumeKnobLog("updateCurrentVolume::Data_VOLUME_KNOB_CURRENT_VOLUME = ", volume);
    mProgressSwapOn->animateToEnd(200);
    setScreenVisibiityTimer();
}

void ics_volume_knob::updateVolumeKnobData() {
    VolumeKnobLog("updateVolumeKnobData::Data_VOLUME_KNOB_VOLUME_STATUS_INFO = ",
                  Data_VOLUME_KNOB_VOLUME_STATUS_INFO.value());
    if (Muted()) {
        VolumeKnobLog("updateVolumeKnobData::Mute ", "Entry");
        // Muting removes the bar at once, without the 200 used for the time-out.
        mProgressSwapOn->jumpTo(0);
        // Must run before mVolumeType is set, because it reads the old type to know which icon to
        // take off.
        resetPrevVolumeIconType();
        mVolumeType = 0;
        mUnmuteAnimation->jumpTo(0);
        mMuteAnimation->animateToEnd(1000);
        setMuteIcon();
    } else {
        VolumeKnobLog("updateVolumeKnobData::UnMute ", "Entry");
        resetPrevVolumeIconType();
        mVolumeType = 1;
        // The opposite animation is wound back so that it starts from the beginning at the next
        // mute.
        mMuteAnimation->jumpTo(0);
        mUnmuteAnimation->animateToEnd(1000);
        setUnmuteIcon();
    }
}

void ics_volume_knob::setMuteIcon() {
    VolumeKnobLog("setMuteIcon::Setting mute Icon ", "");
    replay(mMuteSwapOn);
}

void ics_volume_knob::setUnmuteIcon() {
    VolumeKnobLog("setUnmuteIcon::Setting Unmute Icon ", "");
    replay(mUnmuteSwapOn);
}

// Replays the swap-off of the icon in place. With -1 no icon is known to be there, so nothing is
// played.
void ics_volume_knob::resetPrevVolumeIconType() {
    VolumeKnobLog("resetPrevVolumeIconType::mVolumeType = ", mVolumeType);
    if (mVolumeType == 1) {
        replay(mUnmuteSwapOff);
    } else if (mVolumeType == 0) {
        replay(mMuteSwapOff);
    } else {
        VolumeKnobLog("resetPrevVolumeIconType ", "Not Resetting Prev Icon");
    }
}

void ics_volume_knob::setScreenVisibiityTimer() {
    // Drop the old binding first: bind overwrites mScreenTimerId, and a binding whose id is lost
    // could not be released.
    clearScreenTimer();
    // A count of 0 is not taken as a start; the earlier start time then stays.
    if (Data_TICK_240MS.value() != 0) mScreenTimeStart = Data_TICK_240MS.value();
    VolumeKnobLog("setScreenVisibiityTimer::mScreenTimeStart =", mScreenTimeStart);
    mScreenTimerId = Data_TICK_240MS.bind([this]() { onScreenTimeOut(); });
}

void ics_volume_knob::onScreenTimeOut() {
    const std::uint32_t count = Data_TICK_240MS.value();
    // Unsigned subtraction stays right when the counter wraps: a start of 4294967290 and a count
    // of 6 give 12.
    const std::uint32_t elapsed = count - mScreenTimeStart;
    plix::Logger("ics_volume_knob::onScreenTimeOut::value = ,elapsed = ").log(count, elapsed);
    // 12 counts of 240 ms are 2.88 s, which the log text below rounds to 3.
    if (elapsed < kVisibleCounts) return;
    // Released before the bar is hidden, or every later tick would start the hiding again.
    clearScreenTimer();
    VolumeKnobLog("onScreenTimeOut::After 3Sec ", "");
    hideProgressBarAnimOnTimeOut();
}

void ics_volume_knob::hideProgressBarAnimOnTimeOut() {
    VolumeKnobLog("hideProgressBarAnimOnTimeOut ", "ENTRY");
    mProgressSwapOn->animateToStart(200);
}

void ics_volume_knob::clearScreenTimer() {
    if (mScreenTimerId == nullptr) {
        VolumeKnobLog("clearScreenTimer::Do Nothing ", "");
        return;
    }
    VolumeKnobLog("clearScreenTimer::mScreenTimerId != nullptr ", "");
    Data_TICK_240MS.unbind(mScreenTimerId);
    // Null marks that no binding is held, so repeated calls and the destructor do not unbind
    // twice.
    mScreenTimerId = nullptr;
}

void ics_volume_knob::resetAnims() {
    VolumeKnobLog("resetAnims ", "ENTRY");
    mStartupShutdown->jumpTo(0);
    mMuteAnimation->jumpTo(0);
    mUnmuteAnimation->jumpTo(0);
    // The swap-offs rest at their end and the swap-ons at their start, which leaves neither icon
    // in place.
    mMuteSwapOff->jumpTo(20);
    mUnmuteSwapOff->jumpTo(20);
    mMuteSwapOn->jumpTo(0);
    mUnmuteSwapOn->jumpTo(0);
    mProgressSwapOn->jumpTo(0);
}

void ics_volume_knob::onScreenHide() {
    VolumeKnobLog("onScreenHide ", "ENTRY");
    // BindWhileShown does not cover the tick binding, so it is released here; a later tick would
    // otherwise move the bar of a hidden screen.
    clearScreenTimer();
    mScreenTimeStart = 0;
    mVolumeType = -1;
    resetAnims();
}

}  // namespace vz::csm
