/*
 * Converts vehicle values for the outlet screens, writes the range items they display, and runs
 * the add-hour request. Floats pass a range check before they become whole miles or text, and a
 * projected range that fails it, or a set DUD flag, leads to the unavailable display. The add-hour
 * request writes 1, then waits on the slow tick counter to write 0.
 */
#include "screens/virtual_controls/outlets/outlet_values.h"

#include <cmath>
#include <cstdio>
#include <iomanip>
#include <sstream>

#include "app/log.h"
#include "app/text_util.h"
#include "plix/binding/pool_actions.h"
#include "plix/binding/pools/pools_group3.h"
#include "plix/screen/rhmi_api.h"
#include "screens/data/data_items.h"
#include "screens/virtual_controls/common/tick_timer.h"
#include "screens/virtual_controls/common/vdata_helper.h"
#include "text/text_front_end.h"
#include "vehicle/link/vdata_handler.h"

namespace vz::csm {

namespace {

constexpr float kKilometresPerMile = 1.609344f;
// Floats at or beyond 2^31 do not fit an int.
constexpr float kIntLimit = 2147483648.0f;

constexpr std::uint16_t kReserveResponse = 6679;
constexpr unsigned kRangeLineText = 17587;  // "%1$s% | %2$s mi"
const char* const kRangeLineLabel = "virtualcontrols_1_14_2_percentMile_csm";

constexpr std::uint16_t kAddHourSet = 38;

// Both bounds are strict because the largest int has no exact float form and would round up to
// 2^31. A NaN fails the isfinite test.
bool FitsInt(float value) { return std::isfinite(value) && value > -kIntLimit && value < kIntLimit; }

}  // namespace

int KilometresToMiles(int kilometres) {
    // For example, 100 km gives 62.14 and so 62 miles.
    return static_cast<int>(std::lround(static_cast<float>(kilometres) / kKilometresPerMile));
}

std::optional<int> KilometresToMiles(float kilometres) {
    const float miles = std::round(kilometres / kKilometresPerMile);
    // Checked after the division and before the cast, because casting a float outside the int
    // range is undefined behaviour.
    if (!FitsInt(miles)) return std::nullopt;
    return static_cast<int>(miles);
}

std::optional<std::string> OneDecimalText(float value) {
    if (!FitsInt(value)) return std::nullopt;
    std::ostringstream text;
    text << std::fixed << std::setprecision(1) << value;
    return text.str();
}

void SetOutletLabel(const char* label, const std::string& text) {
    plix::RhmiApi* api = GetRhmiApi(false);
    api->inspectResult(api->setLabelText(label, 0, text.c_str()), "setLabelText", "Failed");
}

bool RangeReserveDud() { return OutletDudFlag(kReserveResponse) != 0; }

void ShowRangeUnavailable() {
    RangeReserveZero.set(eRangeZero_Yes);
    RangeReservePercent.set(0);
    RangeReserveText.set(kUnavailable);
    // After the generated screen has drawn the line from the text above.
    std::string line = GetCatalogueText(kRangeLineText);
    // Both placeholders are replaced, so the line reads "--% | -- mi".
    StringReplaceAll(line, "%1$s", kUnavailable);
    StringReplaceAll(line, "%2$s", kUnavailable);
    SetOutletLabel(kRangeLineLabel, line);
}

void UpdateProjectedRange(const plix::Logger& log, const char* dudText) {
    const float kilometres = HiVltgBatPrplRngMinPrjtd.value();
    const bool dud = RangeReserveDud();
    // Room enough for any finite float: "%f" gives at most 39 digits, a sign, a point and six
    // decimals.
    char number[64];
    std::snprintf(number, sizeof number, "%f", static_cast<double>(kilometres));
    log.log("updateRange ", number);
    log.log(dudText, dud);
    const std::optional<int> miles = KilometresToMiles(kilometres);
    // RangeReserveMiles keeps its last value on this path; the percent, text and zero items carry
    // the unavailable state.
    if (dud || !miles) {
        ShowRangeUnavailable();
        return;
    }
    RangeReserveMiles.set(*miles);
}

void UpdateRangeUsed(const plix::Logger& log) {
    const int kilometres = RngLostThisDischrg.value();
    log.log("updateRangeDischarge ", kilometres);
    RangeUsedMiles.set(KilometresToMiles(kilometres));
}

void ShowRangeReserve(int percent) {
    RangeReservePercent.set(percent);
    // The cast turns a negative percent into a huge unsigned value, which is above 100 and so
    // shows as dashes.
    RangeReserveText.set(ValueOrDashes(static_cast<std::uint32_t>(percent)));
    RangeReserveZero.set(percent == 0 ? eRangeZero_Yes : eRangeZero_No);
}

// --- The add-hour request ---------------------------------------------------

namespace {
const plix::Logger& PeekInLog() {
    static const plix::Logger logger("peekin_screen_circle_alt");
    return logger;
}
}  // namespace

// The report function must not be null, since it is called without a check.
AddHourRequest::AddHourRequest(FailureReport onWriteFailed) : mOnWriteFailed(onWriteFailed) {}

// The bound callback captures this, so it must not outlive the object.
AddHourRequest::~AddHourRequest() { ReleaseTickCallback(SlowTickCount, mHandle); }

void AddHourRequest::addOneHour() {
    if (WriteSignalSetEntry(kAddHourSet, {kAddTimeRequest, 1}) != kWriteSetOk) mOnWriteFailed();
    // Releases a pending time-out before mHandle is overwritten, so a second press restarts the
    // wait. The time-out is armed even when the write failed.
    ClearHourIncrement();
    mStartTick = SlowTickCount.value();
    mHandle = SlowTickCount.bind([this]() { onAddHourTimeOut(SlowTickCount.value()); });
}

void AddHourRequest::onAddHourTimeOut(std::uint32_t tick) {
    // Unsigned subtraction survives the counter's wrap: start 4294967295 and tick 0 still differ
    // by 1. A call at the starting tick gives 0 and does nothing.
    PeekInLog().log("onAddHourTimeOut ", tick);
    // The first later slow tick; the counter steps by one.
    if (static_cast<std::uint32_t>(tick - mStartTick) != 1) return;
    if (WriteSignalSetEntry(kAddHourSet, {kAddTimeRequest, 0}) != kWriteSetOk)
        PeekInLog().log("onAddHourTimeOut: Sending signal failed", kAddTimeRequest);
    // The time-out fires once: the binding is released even if writing 0 failed, so there is no
    // retry.
    ClearHourIncrement();
}

void AddHourRequest::ClearHourIncrement() {
    // Nothing pending is normal for a first request, so it is not logged as a failure.
    if (mHandle == nullptr) return;
    if (!ReleaseTickCallback(SlowTickCount, mHandle)) PeekInLog().log("ClearHourIncrement failed");
}

}  // namespace vz::csm
