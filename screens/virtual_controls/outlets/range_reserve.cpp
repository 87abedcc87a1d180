/*
 * Lets the driver set the reserve in steps of 5, with two arrows or by dragging a round gauge.
 * Dragging changes only the page and mReserveValue; letting go sends the level, except for the
 * levels in mConfirmEvents, which raise a confirmation instead. Arrow taps leave the page as it is
 * and send a request or a confirmation event. In both cases the vehicle has the last word: each
 * reserve it reports runs updateRangePercent, which shows that value again.
 */
#include "screens/virtual_controls/outlets/range_reserve.h"

#include <algorithm>

#include "app/log.h"
#include "plix/binding/pools/pools_group3.h"
#include "plix/screen/circular_progress_bar.h"
#include "plix/screen/rhmi_api.h"
#include "screens/data/data_items.h"
#include "screens/virtual_controls/outlets/outlet_values.h"
#include "screens/virtual_controls/base/request_wrappers.h"
#include "screens/virtual_controls/base/screen_conventions.h"

namespace vz::csm {

namespace {

const plix::Logger& RangeReserveLog() {
    static const plix::Logger logger("range_reserve");
    return logger;
}

constexpr int kOutletsStart = 21291;
constexpr int kIncrease = 21302;
constexpr int kDecrease = 21303;
constexpr int kTouchPress = 21370;
constexpr int kTouchRelease = 21371;
constexpr int kDragLeft = 21372;
constexpr int kDragUp = 21373;
constexpr int kDragDown = 21374;
constexpr int kDragRight = 21375;
constexpr int kSetZeroConfirm = 27893;
constexpr int kSet100Confirm = 27894;
constexpr int kRangeReserveReducePropulsion = 27895;

const char* const kGaugeWidget = "img_battery_level_progressbar";
const char* const kThumbWidget = "dao_thumb_img";

// Nearest multiple of 5; a remainder of 3 or 4 rounds up.
int RoundToStep(int value) {
    // 47 has a remainder of 2 and becomes 45; 48 has 3 and becomes 50. At the ends, 2 becomes 0
    // and 98 becomes 100.
    const int rest = value % 5;
    return value - rest + (rest >= 3 ? 5 : 0);
}

void ShowWidget(const char* widget) {
    plix::RhmiApi* api = GetRhmiApi(false);
    api->inspectResult(api->setWidgetAlpha(widget, 100), "setWidgetAlpha", "failed");
}

}  // namespace

// The keys of mConfirmEvents must be multiples of 5, since release looks up a level that takeLevel
// has already rounded.
ics_virtualcontrols_range_reserve::ics_virtualcontrols_range_reserve()
    : plix::ScreenBase("6114"),
      mProgressBar(std::make_unique<CustomCircularProgressBar>(kGaugeWidget, kThumbWidget)),
      mConfirmEvents{{0, kSetZeroConfirm}, {5, kRangeReserveReducePropulsion}, {100, kSet100Confirm}} {}

ics_virtualcontrols_range_reserve::~ics_virtualcontrols_range_reserve() = default;

void ics_virtualcontrols_range_reserve::onScreenShow() {
    ShowWidget("img_progressbar_housing");
    ShowWidget(kThumbWidget);
    mProgressBar->setLineWidth(20);
    mProgressBar->setFillColor(0x0F721D);
    mProgressBar->setRadiusInset(20.0f);
    mProgressBar->initialize();
    updateArrows();
    BindWhileShown(*this, HiVltgBatPrplRngMinPrjtd, kBindCallNow, &updateRange);
    // Every received reserve, changed or not, puts the vehicle's value back.
    BindWhileShown(*this, OffbrdEngyXferMinSOCResp, kBindEverySetCallNow, [this]() { updateRangePercent(); });
    // Starts each showing without a drag, so that hiding an untouched page sends nothing.
    mDragging = false;
}

void ics_virtualcontrols_range_reserve::onScreenHide() {
    // Hidden in mid-drag, the page gets no release; the level reached so far is sent instead of
    // being lost.
    if (mDragging) SendOffbrdEngyXferMinSOCReq(mReserveValue);
}

void ics_virtualcontrols_range_reserve::onEvent(const std::string&, int eventId) {
    RangeReserveLog().log("onEvent ", eventId);
    const int percent = RangeReservePercent.value();
    switch (eventId) {
        case kPoClose:
        case kPoBack:
            SendToModel(kOutletsStart);
            break;
        case kIncrease:
            RangeReserveLog().log("evG_Progress_Bar_Increase ", eventId);
            if (percent == 100) break;
            // The step to 100 needs the driver's confirmation, so the event goes out in place of
            // the request. Below that, 40 asks for 45.
            if (percent == 95) {
                SendToModel(kSet100Confirm);
            } else {
                SendOffbrdEngyXferMinSOCReq(percent + 5);
            }
            break;
        case kDecrease:
            RangeReserveLog().log("evG_Progress_Bar_Decrease ", eventId);
            if (percent == 0) break;
            // From 10 the step would land on 5, a level that needs its own confirmation. From 1 to
            // 5 it would land on 0 or below, so it asks about 0 instead. From 15 it simply
            // requests 10.
            if (percent == 10) {
                SendToModel(kRangeReserveReducePropulsion);
            } else if (percent >= 1 && percent <= 5) {
                SendToModel(kSetZeroConfirm);
            } else {
                SendOffbrdEngyXferMinSOCReq(percent - 5);
            }
            break;
        case kTouchPress:
            mProgressBar->onTouchEvent(CustomCircularProgressBar::kTouchPressed);
            break;
        case kTouchRelease:
            // The gauge must take the touch first, as its value is read next. Taking that value
            // before release matters for a touch without a drag, where mReserveValue would still
            // hold an older level. Clearing mDragging keeps a later hide from sending again.
            mProgressBar->onTouchEvent(CustomCircularProgressBar::kTouchReleased);
            onCircularProgressEvent(mProgressBar->getValue());
            release();
            mDragging = false;
            break;
        case kDragLeft: drag(81); break;
        case kDragUp: drag(83); break;
        case kDragDown: drag(84); break;
        case kDragRight: drag(82); break;
        default:
            SendToModel(eventId);
            break;
    }
}

void ics_virtualcontrols_range_reserve::drag(int code) {
    mProgressBar->onTouchEvent(code);
    onCircularProgressEvent(mProgressBar->getValue());
    // Set after every move, so that onScreenHide knows a level is waiting to be sent.
    mDragging = true;
}

void ics_virtualcontrols_range_reserve::onProgressEvent(const std::string& widget, int value) {
    RangeReserveLog().log("onProgressEvent ", value);
    // Progress events of other widgets are logged but do not change the reserve.
    if (widget == kGaugeWidget) takeLevel(value);
}

void ics_virtualcontrols_range_reserve::onProgressReleaseEvent(const std::string&, int) { release(); }

void ics_virtualcontrols_range_reserve::onCircularProgressEvent(int value) {
    RangeReserveLog().log("onCircularProgressEvent ", value);
    takeLevel(value);
}

void ics_virtualcontrols_range_reserve::takeLevel(int value) {
    // Only the page follows the finger here; nothing is sent until release or hide. Gauge values
    // 43 to 47 all show as 45.
    mReserveValue = RoundToStep(value);
    RangeReservePercent.set(mReserveValue);
    RangeReserveText.set(std::to_string(mReserveValue));
}

void ics_virtualcontrols_range_reserve::release() {
    // An exact match is enough because the level is rounded: letting go at 98 finds the entry for
    // 100.
    const auto confirm = mConfirmEvents.find(static_cast<std::uint8_t>(mReserveValue));
    if (confirm == mConfirmEvents.end()) {
        SendOffbrdEngyXferMinSOCReq(mReserveValue);
        return;
    }
    // Puts the vehicle's value back before asking, so the page does not show an unconfirmed level
    // and a refusal leaves nothing to undo.
    restoreFromSignal();
    SendToModel(confirm->second);
}

void ics_virtualcontrols_range_reserve::restoreFromSignal() {
    const int percent = OffbrdEngyXferMinSOCResp.value();
    ShowRangeReserve(percent);
    // Clamped before the narrowing cast, so the gauge gets 0 to 100 whatever the signal holds.
    mProgressBar->setValue(static_cast<std::int16_t>(std::clamp(percent, 0, 100)));
}

void ics_virtualcontrols_range_reserve::updateRangePercent() {
    const bool dud = RangeReserveDud();
    RangeReserveLog().log("updateRangePercent ", OffbrdEngyXferMinSOCResp.value());
    RangeReserveLog().log("updateRangePercent_DUD ", dud);
    // Without a usable value the gauge keeps its position, and the driver is told by the snack
    // bar.
    if (dud) {
        ShowRangeUnavailable();
        SendToModel(kTimerSettingSnackbar);
    } else {
        restoreFromSignal();
    }
    // Runs after both branches, since it reads RangeReservePercent as it stands at that moment.
    updateArrows();
}

void ics_virtualcontrols_range_reserve::updateRange() {
    UpdateProjectedRange(RangeReserveLog(), "updateRangeValue_DUD ");
}

void ics_virtualcontrols_range_reserve::updateArrows() {
    const int percent = RangeReservePercent.value();
    // The arrows are disabled at the same ends, 100 and 0, where onEvent ignores their taps.
    UpArrowState.set(percent >= 100 ? eArrow_Disabled : eArrow_Enabled);
    DownArrowState.set(percent == 0 ? eArrow_Disabled : eArrow_Enabled);
}

}  // namespace vz::csm
