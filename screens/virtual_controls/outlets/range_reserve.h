#pragma once
// The range-reserve screen ("6114"): a ring gauge with a draggable thumb and
// up/down arrows sets the battery level at which the vehicle-off outlets
// stop, in steps of 5 %. The levels 0, 5 and 100 % are not sent directly:
// they ask the statecharts for a confirmation dialog. The vehicle's answer
// is what the gauge finally shows; the generated screen of the same id shows
// the range-reserve items written here.
//
// Main thread only.

#include <cstdint>
#include <map>
#include <memory>
#include <string>

#include "plix/screen/screen_base.h"

class CustomCircularProgressBar;

namespace vz::csm {

class ics_virtualcontrols_range_reserve : public plix::ScreenBase {
public:
    ics_virtualcontrols_range_reserve();
    ~ics_virtualcontrols_range_reserve() override;

    void onScreenShow() override;
    // A hide in the middle of a drag sends the level being dragged.
    void onScreenHide() override;
    void onEvent(const std::string& widget, int eventId) override;
    using plix::ScreenBase::onEvent;
    void onProgressEvent(const std::string& widget, int value) override;
    void onProgressReleaseEvent(const std::string& widget, int value) override;

    static void updateRange();
    void updateRangePercent();
    void onCircularProgressEvent(int value);
    void restoreFromSignal();
    static void updateArrows();

    bool dragging() const { return mDragging; }
    int reserveValue() const { return mReserveValue; }
    CustomCircularProgressBar& gauge() { return *mProgressBar; }

private:
    // The gauge's level rounded to its 5 % step, shown on the labels.
    void takeLevel(int value);
    // Sends the chosen level, or asks for its confirmation.
    void release();
    // One drag step of the touch along the ring.
    void drag(int code);

    bool mDragging = false;
    int mReserveValue = 0;
    std::unique_ptr<CustomCircularProgressBar> mProgressBar;
    const std::map<std::uint8_t, int> mConfirmEvents;
};

}  // namespace vz::csm
