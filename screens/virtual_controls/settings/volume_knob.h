#pragma once
// The volume overlay "6141": the Android side's volume steps scaled to the
// per-mille bar within its minimum and maximum caps, the mute and unmute
// icons swapping with short animations, the start-up animation on the first
// showing, and the bar withdrawn 12 counts of the 240 ms tick after the last
// change. Main thread only.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "plix/binding/function_table.h"
#include "plix/screen/screen_base.h"

namespace vz::csm {

// The step scaled to 0..1000: (1000 / scale) * step in single precision,
// truncated. Empty when the scale is 0 or less or the result is not a
// finite int, where the overlay shows the minimum cap instead.
std::optional<std::int32_t> ScaleVolumeStep(std::int32_t scale, std::int32_t step);

// Why the bar cannot be drawn on a set-up of `scale` steps showing the steps
// `minimum` to `maximum` (a limit above the scale, or the lowest above the
// highest); empty when it can, and for a scale of 0 or less, which the
// overlay takes as no scale.
std::string VolumeSetupFault(int scale, int minimum, int maximum);

class ics_volume_knob : public plix::ScreenBase {
public:
    ics_volume_knob();
    ~ics_volume_knob() override;

    void onScreenShow() override;
    void onScreenHide() override;

    void updateVolumeLimit();
    void updateCurrentVolume();
    void updateVolumeKnobData();
    void onScreenTimeOut();

    bool startupPlayed() const { return mStartupPlayed; }
    int volumeType() const { return mVolumeType; }
    bool timerRunning() const { return mScreenTimerId != nullptr; }

private:
    using AnimationPtr = std::shared_ptr<plix::ScreenBase::Animation>;

    void setPersistentVolumeIcon();
    void resetAnims();
    void resetPrevVolumeIconType();
    void setMuteIcon();
    void setUnmuteIcon();
    void clearScreenTimer();
    void setScreenVisibiityTimer();
    void hideProgressBarAnimOnTimeOut();
    // Jumps to 0 and runs to the end over 200 ms.
    static void replay(const AnimationPtr& animation);

    AnimationPtr mStartupShutdown;
    AnimationPtr mMuteAnimation;
    AnimationPtr mUnmuteAnimation;
    AnimationPtr mMuteSwapOff;
    AnimationPtr mMuteSwapOn;
    AnimationPtr mUnmuteSwapOff;
    AnimationPtr mUnmuteSwapOn;
    AnimationPtr mProgressSwapOn;
    int mVolumeType = -1;  // 0 mute, 1 unmute, -1 none
    bool mStartupPlayed = false;
    std::uint32_t mScreenTimeStart = 0;
    // The tick listener, outside the unbind table; null when none runs.
    plix::FunctionTable::Handle mScreenTimerId = nullptr;
};

}  // namespace vz::csm
