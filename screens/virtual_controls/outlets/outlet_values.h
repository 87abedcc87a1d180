#pragma once
// What the power-outlet screens share: the unit conversions of the vehicle's
// values (a float that is no number, or too large for the screen, is
// unavailable and shown as "--"), the range-reserve values that the outlets
// start screen and the range-reserve screen both write, and the add-hour
// request of the peek-in screen and its running-out notice.
//
// Main thread only, like all screen logic and the tick counters.

#include <cstdint>
#include <optional>
#include <string>

#include "plix/binding/bindable.h"

namespace plix {
class Logger;
}

namespace vz::csm {

// The outlet screens' events: back, close, the peek-in's turn-off and cancel,
// the summary screen, and the timer-setting snackbar.
inline constexpr int kPoBack = 21295;
inline constexpr int kPoClose = 21290;
inline constexpr int kPeekinTurnOff = 27867;
inline constexpr int kPoCancel = 27868;
inline constexpr int kSummaryScreen = 21294;
inline constexpr int kTimerSettingSnackbar = 27882;
// The add-time request.
inline constexpr std::uint16_t kAddTimeRequest = 6700;
// The text of a value that is not available.
inline const char* const kUnavailable = "--";

// Kilometres as whole miles: single precision, halves away from zero.
int KilometresToMiles(int kilometres);
// The same for a vehicle float; nothing when it is no number, infinite, or
// gives miles outside the int range.
std::optional<int> KilometresToMiles(float kilometres);
// The value in fixed notation with one decimal; nothing for a value that is
// no number, infinite or outside the int range.
std::optional<std::string> OneDecimalText(float value);

// setLabelText(label, 0, text), its result checked under "setLabelText".
void SetOutletLabel(const char* label, const std::string& text);

// The range-reserve values when the vehicle's reserve is unavailable: zero
// state, 0 %, "--", and the range line written with "--" for both numbers.
void ShowRangeUnavailable();
// The projected range into the range-reserve miles, or unavailable when the
// reserve carries the DUD status or the range is no usable number. Logged
// under `log` with the DUD flag as `dudText`.
void UpdateProjectedRange(const plix::Logger& log, const char* dudText);
// The range-reserve values of a reserve received as valid: percent, its
// text ("--" above 100) and the zero state.
void ShowRangeReserve(int percent);

// The range lost this discharge, in kilometres, into the range-used miles;
// logged under `log`.
void UpdateRangeUsed(const plix::Logger& log);

// The reserve response's DUD flag.
bool RangeReserveDud();

// The add-hour request: signal set 38 with the add-time member 1 now, and
// 0 ("no action") on the first later slow tick. A new request replaces the
// pending time-out; hiding a screen does not cancel it.
class AddHourRequest {
public:
    // Reports a failed write of the request (the time-out's failures are
    // logged under the peek-in screen's tag).
    using FailureReport = void (*)();

    explicit AddHourRequest(FailureReport onWriteFailed);
    ~AddHourRequest();
    AddHourRequest(const AddHourRequest&) = delete;
    AddHourRequest& operator=(const AddHourRequest&) = delete;

    void addOneHour();
    void onAddHourTimeOut(std::uint32_t tick);
    void ClearHourIncrement();
    bool pending() const { return mHandle != nullptr; }

private:
    FailureReport mOnWriteFailed;
    std::uint32_t mStartTick = 0;
    plix::Bindable<std::uint32_t>::Handle mHandle = nullptr;
};

}  // namespace vz::csm
