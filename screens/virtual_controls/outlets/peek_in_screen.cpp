/*
 * Writes one ending line and a few status items from the outlets' signals, and follows an added
 * hour until the vehicle answers. The mode, timer or reserve, is settled when the page is shown,
 * and the signal callbacks use it to decide which of them may write the ending line. Adding an
 * hour works through shared items: StartAddHourWait notes the time left, the request goes out, and
 * updateRemainingTime compares the next value with the note. The running-out notice starts the
 * same wait but binds no signal itself, so the comparison stays with the peek-in screen.
 */
#include "screens/virtual_controls/outlets/peek_in_screen.h"

#include "app/log.h"
#include "app/store/shared_bindables.h"
#include "app/text_util.h"
#include "plix/binding/pools/pools_group3.h"
#include "screens/data/data_items.h"
#include "screens/virtual_controls/base/screen_conventions.h"
#include "text/text_front_end.h"
#include "vehicle/link/vdata_handler.h"

namespace vz::csm {

namespace {

const plix::Logger& PeekInScreenLog() {
    static const plix::Logger logger("peekin_screen_circle_alt");
    return logger;
}

constexpr int kAddHour = 21300;
constexpr int kEndNotification = 27896;
constexpr int kTimeRunningOut = 27883;
constexpr int kTimeAdded = 27884;

// Used to look up the DUD flag of the time left; the minutes themselves come from
// OtltsOffPwrMdTmrRmnVal.
constexpr std::uint16_t kTimeLeftSignal = 6699;
constexpr unsigned kEndingText = 17634;   // "Ending: %1$s hr and %2$s min | %3$s:%4$s %5$s"
constexpr unsigned kReserveText = 17602;  // "On until the %1$s% Range Reserve is met."
const char* const kEndingLabel = "dyn_lbl_virtualcontrols_1_14_4_timerEnding_csm";

constexpr int kDayMinutes = 1440;
// One hour below the full day: 1380 + 60 = 1440.
constexpr int kAddHourLimit = 1380;  // no hour is added above this
constexpr int kRunningOutMinutes = 15;
constexpr int kButtonFull = 3;

std::time_t SystemNow() { return std::time(nullptr); }
// localtime_r fills the caller's own struct and returns null when the time cannot be converted.
bool SystemToLocal(std::time_t time, std::tm& out) { return localtime_r(&time, &out) != nullptr; }

LocalClock& Clock() {
    // Returned by reference so that SetPeekInClock can replace it in place.
    static LocalClock clock = SystemLocalClock();
    return clock;
}

// "h:MM AM/PM" of the time the outlets stop into the ending text; midnight
// shows as hour 0. Left as it is when the local time cannot be computed.
void FillEndTime(std::string& text, int minutesLeft) {
    std::tm local{};
    // Example: at 13:50 with 75 minutes left the local time is 15:05, which gives "3", "05" and
    // "PM". Hour 12 stays 12 and counts as PM.
    if (!Clock().toLocal(Clock().now() + static_cast<std::time_t>(minutesLeft) * 60, local)) return;
    const int hour = local.tm_hour;
    const std::string minute = (local.tm_min <= 9 ? "0" : "") + std::to_string(local.tm_min);
    StringReplaceAll(text, "%5$s", hour >= 12 ? "PM" : "AM");
    StringReplaceAll(text, "%3$s", std::to_string(hour > 12 ? hour - 12 : hour));
    StringReplaceAll(text, "%4$s", minute);
}

void SetEndingLabel(const std::string& text) { SetOutletLabel(kEndingLabel, text); }

void PeekInAddHourFailed() { plix::Logger("VDataHelper").log("sendSignalSetStatus::Send Signal: Sending signal failed"); }

void NoticeAddHourFailed() {
    plix::Logger("peekin_screen_time_running_out_notify").log("addOneHour: Sending signal failed", kAddTimeRequest);
}

// The wait for the vehicle to confirm an added hour.
void StartAddHourWait() {
    // Both items are shared by the two screens here, which is how an hour added from the notice is
    // noticed by the peek-in screen.
    AddHourPending.set(true);
    AddHourBaseMinutes.set(OtltsOffPwrMdTmrRmnVal.value());
}

}  // namespace

LocalClock SystemLocalClock() { return LocalClock{&SystemNow, &SystemToLocal}; }

void SetPeekInClock(LocalClock clock) {
    // Falling back when either part is null lets FillEndTime call both without checking them.
    Clock() = clock.now != nullptr && clock.toLocal != nullptr ? clock : SystemLocalClock();
}

ics_virtualcontrols_peekin_screen_circle_alt::ics_virtualcontrols_peekin_screen_circle_alt()
    : plix::ScreenBase("6115"), mAddHour(&PeekInAddHourFailed) {}

void ics_virtualcontrols_peekin_screen_circle_alt::onScreenShow() {
    // Cleared before binding: updateRemainingTime runs at once below, and a wait left from an
    // earlier showing would be settled against an old base.
    AddHourBaseMinutes.set(0);
    AddHourPending.set(false);
    // Also needed before the bindings, whose first calls read the mode. The setting is not bound,
    // so a later change does not switch the mode until the page is shown again.
    PeekInTimerMode.set(OtltsOffPwrMdTmrOpCstSetVal.value() == 2);
    BindWhileShown(*this, OffbrdOtltOprtlSts, kBindCallNow, &updateChargePortStatus);
    BindWhileShown(*this, OtltsOffPwrMdTmrRmnVal, kBindCallNow, &updateRemainingTime);
    BindWhileShown(*this, OffbrdEngyXferMinSOCResp, kBindCallNow, &updateRangePercent);
    BindWhileShown(*this, OtltsOffPwrMdSysSts, kBindCallNow, &updateScreen);
    BindWhileShown(*this, OffbrdOtltsEleclEngyPwrMax, kBindCallNow, &updatePowerLimit);
    BindWhileShown(*this, RngLostThisDischrg, kBindCallNow, &updateRangeDischarge);
    // The ending line in the display language: the time left, or the reserve.
    BindWhileShown(*this, DisplayLang, kBindOnChange, [] {
        if (PeekInTimerMode.value())
            showTimeLeft();
        else
            updateRangePercent();
    });
}

void ics_virtualcontrols_peekin_screen_circle_alt::onScreenHide() { unbindAll(); }

void ics_virtualcontrols_peekin_screen_circle_alt::onEvent(const std::string&, int eventId) {
    PeekInScreenLog().log("onEvent ", eventId);
    switch (eventId) {
        case kPoBack:
            SendToModel(kPoClose);
            break;
        case kAddHour:
            // Both tests are needed, because showTimeLeft leaves the button as it was between 1381
            // and 1439 minutes. After 1340 + 60 = 1400 the button may still be in state 0, and the
            // minutes refuse the tap.
            if (AddHourButtonState.value() == kButtonFull || OtltsOffPwrMdTmrRmnVal.value() > kAddHourLimit) break;
            // The base is taken before the request goes out, so that it holds the time left
            // without the added hour.
            StartAddHourWait();
            mAddHour.addOneHour();
            break;
        case kPeekinTurnOff:
            SendToModel(kEndNotification);
            break;
        default:
            SendToModel(eventId);
            break;
    }
}

void ics_virtualcontrols_peekin_screen_circle_alt::updateChargePortStatus() {
    const int status = OffbrdOtltOprtlSts.value();
    PeekInScreenLog().log("updateChargePortStatus ", status);
    ChargePortActive.set(status != 0);
    // With the status at 0 no power is drawn through the port, so the level must not keep its last
    // reading.
    if (!ChargePortActive.value()) OffbrdOtltsEleclEngyPwrLvlPct.set(0);
}

void ics_virtualcontrols_peekin_screen_circle_alt::showTimeLeft() {
    const int minutes = OtltsOffPwrMdTmrRmnVal.value();
    std::string text = GetCatalogueText(kEndingText);
    // For the English text this gives "Ending: --". A text without a space is kept whole before
    // the dashes. The button state is left alone, as the minutes cannot be relied on.
    if (OutletDudFlag(kTimeLeftSignal) != 0) {
        // Its first word, then "--".
        text = text.substr(0, text.find(' ')) + " --";
    } else {
        int shown = minutes;
        // A day or more is shown as 24 hr 0 min and fills the button. It becomes free again at
        // 1380 or less; in between it keeps its state.
        if (minutes >= kDayMinutes) {
            shown = kDayMinutes;
            AddHourButtonState.set(kButtonFull);
        } else if (minutes <= kAddHourLimit) {
            AddHourButtonState.set(0);
        }
        // 135 minutes give 2 and 15.
        StringReplaceAll(text, "%1$s", std::to_string(shown / 60));
        StringReplaceAll(text, "%2$s", std::to_string(shown % 60));
        // Gets the capped minutes, so the clock time agrees with the hours shown.
        FillEndTime(text, shown);
    }
    SetEndingLabel(text);
}

void ics_virtualcontrols_peekin_screen_circle_alt::updateRemainingTime() {
    const int minutes = OtltsOffPwrMdTmrRmnVal.value();
    const bool dud = OutletDudFlag(kTimeLeftSignal) != 0;
    PeekInScreenLog().log("updateRemainingTime ", minutes);
    PeekInScreenLog().log("updateRemainingTime_DUD ", dud);
    if (PeekInTimerMode.value()) {
        showTimeLeft();
        // Tests for equality so that the notice goes out at 15 and not again at 14, 13 and so on.
        if (!dud && minutes == kRunningOutMinutes) SendToModel(kTimeRunningOut);
    }
    // The vehicle confirms an added hour with the next time left.
    if (AddHourPending.value()) {
        // The first call after the request ends the wait, whatever it brings. From a base of 100,
        // a new value of 160 reports the added hour; any other difference ends the wait without a
        // message.
        AddHourPending.set(false);
        if (minutes - AddHourBaseMinutes.value() == 60) {
            AddHourBaseMinutes.set(0);
            SendToModel(kTimeAdded);
        }
    }
}

void ics_virtualcontrols_peekin_screen_circle_alt::updateRangePercent() {
    const int percent = OffbrdEngyXferMinSOCResp.value();
    const bool dud = RangeReserveDud();
    PeekInScreenLog().log("updateRangePercent ", percent);
    PeekInScreenLog().log("updateRangePercent_DUD ", dud);
    // In timer mode the ending line belongs to showTimeLeft, so the percentage is only logged.
    if (PeekInTimerMode.value()) return;
    std::string text = GetCatalogueText(kReserveText);
    // The percent sign after the placeholder is part of the catalogue text, so only the number or
    // the dashes go in.
    StringReplaceAll(text, "%1$s", dud ? "--" : std::to_string(percent));
    SetEndingLabel(text);
}

void ics_virtualcontrols_peekin_screen_circle_alt::updateScreen() {
    PeekInScreenLog().log("updateScreen");
    // Status 2 needs no event here: it is the one for which the start screen asks for the peek-in
    // screen.
    if (OtltsOffPwrMdSysSts.value() == 3) SendToModel(kSummaryScreen);
}

void ics_virtualcontrols_peekin_screen_circle_alt::updatePowerLimit() {
    // OneDecimalText may return no text for a value; the dashes then stand in.
    PowerLimitText.set(OneDecimalText(OffbrdOtltsEleclEngyPwrMax.value()).value_or("--"));
}

void ics_virtualcontrols_peekin_screen_circle_alt::updateRangeDischarge() { UpdateRangeUsed(PeekInScreenLog()); }

// --- "6128" -----------------------------------------------------------------

ics_virtualcontrols_peekin_screen_time_running_out_notification::
    ics_virtualcontrols_peekin_screen_time_running_out_notification()
    : plix::ScreenBase("6128"), mAddHour(&NoticeAddHourFailed) {}

void ics_virtualcontrols_peekin_screen_time_running_out_notification::onScreenHide() { unbindAll(); }

void ics_virtualcontrols_peekin_screen_time_running_out_notification::onEvent(const std::string&, int eventId) {
    plix::Logger("peekin_screen_time_running_out_notify").log("onEvent ", eventId);
    // The notice closes at once and does not wait for the vehicle. Events other than these two are
    // dropped, not passed on as in the peek-in screen.
    if (eventId == kAddHour) {
        StartAddHourWait();
        mAddHour.addOneHour();
        SendToModel(kPoCancel);
    } else if (eventId == kPoCancel) {
        SendToModel(kPoCancel);
    }
}

}  // namespace vz::csm
