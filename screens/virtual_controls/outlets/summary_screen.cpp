/*
 * Binds five values while the screen is shown and drops the bindings when it hides, so the static
 * update functions need no screen object. The four vehicle values are also read once at binding,
 * which fills the screen at once. Each update reads its value afresh, logs it and writes either a
 * label or bound text items. The time and energy updates check the signal's dud flag first and
 * show the unavailable text instead of a number.
 */
#include "screens/virtual_controls/outlets/summary_screen.h"

#include <algorithm>
#include <optional>

#include "app/log.h"
#include "app/store/shared_bindables.h"
#include "app/text_util.h"
#include "plix/binding/pools/pools_group3.h"
#include "screens/data/data_items.h"
#include "screens/virtual_controls/outlets/outlet_values.h"
#include "screens/virtual_controls/base/screen_conventions.h"
#include "text/text_front_end.h"
#include "vehicle/link/vdata_handler.h"

namespace vz::csm {

namespace {

const plix::Logger& SummaryLog() {
    static const plix::Logger logger("summary_screen");
    return logger;
}

// Body texts by the reason the run ended.
constexpr unsigned kTextUnavailable = 17647;  // code 1
constexpr unsigned kTextLowerReserve = 17651;  // code 5
constexpr unsigned kTextUseAgain = 17652;      // any other code

constexpr int kMaxSessionMinutes = 1440;
constexpr std::uint16_t kActiveTimeSignal = 6692;
constexpr std::uint16_t kEnergySignal = 6691;

const char* const kBodyLabel = "dyn_lbl_virtualcontrols_1_14_5_body_csm";
const char* const kSessionTimeLabel = "virtualcontrols_1_14_5_sessionTime_csm";
const char* const kEnergyLabel = "virtualcontrols_1_14_5_powerUsedNumber_csm";

}  // namespace

ics_virtualcontrols_summary_screen::ics_virtualcontrols_summary_screen() : plix::ScreenBase("6116") {}

void ics_virtualcontrols_summary_screen::onScreenShow() {
    BindWhileShown(*this, DrSeltdOtltOfPwMdVirCtlNAlwdSts, kBindCallNow, &updateSummary);
    // The binding above has already written the body text, so this one waits for a change of
    // language and then fetches the text again.
    BindWhileShown(*this, DisplayLang, kBindOnChange, &updateSummary);
    BindWhileShown(*this, OtltsOffPwrMdSysActvTm, kBindCallNow, &updateSessionTime);
    BindWhileShown(*this, OtltsOfPwMdElelEngUdThDschg, kBindCallNow, &updatePowerDischarge);
    BindWhileShown(*this, RngLostThisDischrg, kBindCallNow, &updateRangeDischarge);
}

void ics_virtualcontrols_summary_screen::onScreenHide() { unbindAll(); }

void ics_virtualcontrols_summary_screen::onEvent(const std::string&, int eventId) {
    SendToModel(eventId == kPoBack ? kPoClose : eventId);
}

void ics_virtualcontrols_summary_screen::updateSummary() {
    const int code = DrSeltdOtltOfPwMdVirCtlNAlwdSts.value();
    SummaryLog().log("updateSummary ", code);
    const unsigned index = code == 1 ? kTextUnavailable : code == 5 ? kTextLowerReserve : kTextUseAgain;
    // The catalogue text is copied into a local string because the feature name is put in for both
    // placeholders before the label is set.
    std::string body = GetCatalogueText(index);
    const std::string feature = OutletsFeatureName.value();
    StringReplaceAll(body, "%1$s", feature);
    StringReplaceAll(body, "%2$s", feature);
    SetOutletLabel(kBodyLabel, body);
}

void ics_virtualcontrols_summary_screen::updateSessionTime() {
    const int minutes = OtltsOffPwrMdSysActvTm.value();
    const int dud = OutletDudFlag(kActiveTimeSignal);
    SummaryLog().log("updateSessionTime ", minutes);
    SummaryLog().log("OUTLETS_ACTIVE_TIME_RESPONSE_DUD ", dud);
    // The unavailable text goes straight to the label; the hour and minute items keep their last
    // values.
    if (dud != 0) {
        SetOutletLabel(kSessionTimeLabel, kUnavailable);
        return;
    }
    // Runs over a day show as 24 hours: 1500 minutes are capped to 1440, giving 24 h 0 min, while
    // 95 minutes give 1 h 35 min.
    const int capped = std::min(minutes, kMaxSessionMinutes);
    OutletsSessionHours.set(capped / 60);
    OutletsSessionMinutes.set(capped % 60);
}

void ics_virtualcontrols_summary_screen::updatePowerDischarge() {
    const float energy = OtltsOfPwMdElelEngUdThDschg.value();
    SummaryLog().log("updatePowerDischarge ", std::to_string(energy));
    // A value that is no number, or too large to be one, shows as unavailable.
    const std::optional<std::string> text = OneDecimalText(energy);
    if (OutletDudFlag(kEnergySignal) != 0 || !text) {
        SetOutletLabel(kEnergyLabel, kUnavailable);
        return;
    }
    EnergyUsedText.set(*text);
}

void ics_virtualcontrols_summary_screen::updateRangeDischarge() { UpdateRangeUsed(SummaryLog()); }

}  // namespace vz::csm
