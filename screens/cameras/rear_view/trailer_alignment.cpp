/*
 * Watches the driving conditions while one of the three screens is up and posts a statechart event
 * when they call for another, leaving the switch itself to the statechart. The screen classes only
 * pick a traits row; the shared base reads it to decide which event is its own, whether speed
 * counts while not straight, and how the speed text is kept. Bindings made in onScreenShow last
 * until onScreenHide drops them all.
 */
#include "screens/cameras/rear_view/trailer_alignment.h"

#include <functional>

#include "plix/binding/pools/pools_group2.h"
#include "screens/cameras/base/camera_events.h"
#include "screens/cameras/base/camera_items.h"
#include "statechart/runtime/system_model.h"
#include "text/text_front_end.h"

namespace vz::csm {

namespace {

constexpr int kTrailerShowDriveForward = 78;
constexpr int kShowHighSpeed = 79;
constexpr int kShowNotStraight = 80;

constexpr unsigned kTextImperialLimit = 13854;  // "31 MPH"
constexpr unsigned kTextMetricLimit = 13858;    // "50 km/h"

using Speed = TrailerAlignmentTraits::SpeedText;

constexpr TrailerAlignmentTraits kDriveForward{"8030", kTrailerShowDriveForward, false, Speed::OnChange};
constexpr TrailerAlignmentTraits kHighSpeed{"8031", kShowHighSpeed, false, Speed::OnEverySet};
constexpr TrailerAlignmentTraits kNotStraight{"8032", kShowNotStraight, true, Speed::None};

// Bound like the screen's other listeners, with the other failure text.
template <typename T>
void TrailerBindAppendFailed(plix::BindableScreenLogic& logic, plix::Bindable<T>& item, int flags,
                             std::function<void()> listener) {
    plix::detail::BindAndRecord(logic.unbindTable, std::move(listener), flags, item, "BindableScreenLogic",
                                "append failed");
}

}  // namespace

// Keeps a reference, so the traits must outlive the screen; the constexpr rows above do.
TrailerAlignmentScreen::TrailerAlignmentScreen(const TrailerAlignmentTraits& traits)
    : plix::ScreenBase(traits.screenId), mTraits(traits) {}

void TrailerAlignmentScreen::checkConditions() const {
    const bool straight = Data_RTC_ALIGNMENT_DRIVING_STRAIGHT.value();
    const bool withinLimit = Data_RTC_ALIGNMENT_DRIVING_WITHIN_SPEED_LIMIT.value();
    // Set for "8032": speed above the limit would otherwise ask for event 79 and pull that screen
    // away while the vehicle is still not straight.
    if (mTraits.waitsForStraight && !straight) return;
    // Speed outranks direction: above the limit gives 79, straight or not. On "8030", whose own
    // event is 78, losing straightness within the limit gives 80, which differs and is sent.
    const int wanted = !withinLimit ? kShowHighSpeed : (straight ? kTrailerShowDriveForward : kShowNotStraight);
    if (wanted != mTraits.ownEvent) GetSystemModel().sendEvent(wanted);
}

void TrailerAlignmentScreen::updateSpeedText() {
    const int units = VCU_Internal_DispMeasSysExtnd.value();
    // Units other than 2 and 3 fall back to the imperial text.
    TrailerAlignmentSpeedText.set(GetCatalogueText(units == 2 || units == 3 ? kTextMetricLimit : kTextImperialLimit));
}

void TrailerAlignmentScreen::onScreenShow() {
    const auto check = [this] { checkConditions(); };
    bind(check, 0, Data_RTC_ALIGNMENT_DRIVING_STRAIGHT);
    bind(check, 0, Data_RTC_ALIGNMENT_DRIVING_WITHIN_SPEED_LIMIT);
    // checkConditions doesn't read the status; a change of it just prompts another look.
    bind(check, 0, Data_RTC_ALIGNMENT_STATUS);
    checkConditions();
    switch (mTraits.speedText) {
    case Speed::OnChange:
        TrailerBindAppendFailed(*this, VCU_Internal_DispMeasSysExtnd, 0, &updateSpeedText);
        TrailerBindAppendFailed(*this, TrailerAlignmentSpeedText, 0, &updateSpeedText);
        updateSpeedText();
        updateSpeedText();
        break;
    case Speed::OnEverySet:
        TrailerBindAppendFailed(*this, VCU_Internal_DispMeasSysExtnd, kEverySetCallNow, &updateSpeedText);
        updateSpeedText();
        break;
    case Speed::None:
        break;
    }
}

void TrailerAlignmentScreen::onScreenHide() { unbindAll(); }

ics_camera_transparent_trailer_driveforward::ics_camera_transparent_trailer_driveforward()
    : TrailerAlignmentScreen(kDriveForward) {}
ics_camera_transparent_trailer_highspeed::ics_camera_transparent_trailer_highspeed()
    : TrailerAlignmentScreen(kHighSpeed) {}
ics_camera_transparent_trailer_no_straight::ics_camera_transparent_trailer_no_straight()
    : TrailerAlignmentScreen(kNotStraight) {}

}  // namespace vz::csm
