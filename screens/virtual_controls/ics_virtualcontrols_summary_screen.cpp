/*
 * Shows how a run of the outlets ended on the screen "6116": the reason it stopped, its length,
 * the energy drawn and the range lost. While the screen shows, each of the four vehicle items
 * drives an update function of its own. The update either writes a label directly or sets a text
 * item with the converted value. The screen object keeps no state, so the updates do not depend on
 * one another's order.
 */
#include "screens/virtual_controls/ics_virtualcontrols_summary_screen.h"

#include <algorithm>
#include <cmath>
#include <iomanip>
#include <sstream>

#include "app/log.h"
#include "app/text_util.h"
#include "plix/binding/pools/pools_group3.h"
#include "plix/screen/rhmi_api.h"
#include "screens/data/data_items.h"
#include "screens/virtual_controls/vc_screen_conventions.h"
#include "text/text_front_end.h"
#include "vehicle/link/vdata_handler.h"

namespace vz::csm {

namespace {

const plix::Logger& Log() {
    static const plix::Logger logger("summary_screen");
    return logger;
}

constexpr int kPoBack = 21295;
constexpr int kPoClose = 21290;

// Body texts by the reason the run ended.
constexpr unsigned kTextUnavailable = 17647;  // code 1
constexpr unsigned kTextLowerReserve = 17651;  // code 5
constexpr unsigned kTextUseAgain = 17652;      // any other code

// 24 hours of 60 minutes; longer sessions are shown as this.
constexpr int kMaxSessionMinutes = 1440;
constexpr std::uint16_t kActiveTimeSignal = 6692;
constexpr std::uint16_t kEnergySignal = 6691;

const char* const kBodyLabel = "dyn_lbl_virtualcontrols_1_14_5_body_csm";
const char* const kSessionTimeLabel = "virtualcontrols_1_14_5_sessionTime_csm";
const char* const kEnergyLabel = "virtualcontrols_1_14_5_powerUsedNumber_csm";
const char* const kUnavailable = "--";

// Writes the text straight to the label, past the text items that carry the normal values.
void SetLabel(const char* label, const std::string& text) {
    plix::RhmiApi* api = GetRhmiApi(false);
    api->inspectResult(api->setLabelText(label, 0, text.c_str()), "setLabelText", "Failed");
}

}  // namespace

// Rounds to the nearest whole mile: 100 km / 1.609344 is 62.14 and gives 62.
int KilometresToMiles(int kilometres) {
    return static_cast<int>(std::lround(static_cast<float>(kilometres) / 1.609344f));
}

ics_virtualcontrols_summary_screen::ics_virtualcontrols_summary_screen() : plix::ScreenBase("6116") {}

void ics_virtualcontrols_summary_screen::onScreenShow() {
    BindWhileShown(*this, DrSeltdOtltOfPwMdVirCtlNAlwdSts, kBindCallNow, &updateSummary);
    BindWhileShown(*this, OtltsOffPwrMdSysActvTm, kBindCallNow, &updateSessionTime);
    BindWhileShown(*this, OtltsOfPwMdElelEngUdThDschg, kBindCallNow, &updatePowerDischarge);
    BindWhileShown(*this, RngLostThisDischrg, kBindCallNow, &updateRangeDischarge);
}

void ics_virtualcontrols_summary_screen::onScreenHide() { unbindAll(); }

// Back leaves the summary the way Close does, so 21295 goes to the model as 21290; other ids go on
// unchanged.
void ics_virtualcontrols_summary_screen::onEvent(const std::string&, int eventId) {
    SendToModel(eventId == kPoBack ? kPoClose : eventId);
}

void ics_virtualcontrols_summary_screen::updateSummary() {
    const int code = DrSeltdOtltOfPwMdVirCtlNAlwdSts.value();
    Log().log("updateSummary ", code);
    const unsigned index = code == 1 ? kTextUnavailable : code == 5 ? kTextLowerReserve : kTextUseAgain;
    std::string body = GetCatalogueText(index);
    const std::string feature = OutletsFeatureName.value();
    // Both placeholders take the same feature name, as a translation may name the feature twice.
    StringReplaceAll(body, "%1$s", feature);
    StringReplaceAll(body, "%2$s", feature);
    SetLabel(kBodyLabel, body);
}

void ics_virtualcontrols_summary_screen::updateSessionTime() {
    const int minutes = OtltsOffPwrMdSysActvTm.value();
    const int dud = OutletDudFlag(kActiveTimeSignal);
    Log().log("updateSessionTime ", minutes);
    Log().log("OUTLETS_ACTIVE_TIME_RESPONSE_DUD ", dud);
    // A flagged response makes the minutes meaningless: the label gets "--" and the hour and
    // minute items keep their last values.
    if (dud != 0) {
        SetLabel(kSessionTimeLabel, kUnavailable);
        return;
    }
    // Capped before the split so that hours and minutes agree: 135 gives 2 h 15 min, 1500 becomes
    // 1440 and gives 24 h 0 min.
    const int capped = std::min(minutes, kMaxSessionMinutes);
    OutletsSessionHours.set(capped / 60);
    OutletsSessionMinutes.set(capped % 60);
}

void ics_virtualcontrols_summary_screen::updatePowerDischarge() {
    const float energy = OtltsOfPwMdElelEngUdThDschg.value();
    Log().log("updatePowerDischarge ", std::to_string(energy));
    // A value that is no number, or too large to be one, shows as unavailable.
    if (OutletDudFlag(kEnergySignal) != 0 || !std::isfinite(energy) || std::fabs(energy) > 2147483647.0f) {
        SetLabel(kEnergyLabel, kUnavailable);
        return;
    }
    std::ostringstream text;
    // One decimal in fixed notation, so 3.26 reads "3.3" and a large value never turns into an
    // exponent.
    text << std::fixed << std::setprecision(1) << energy;
    EnergyUsedText.set(text.str());
}

void ics_virtualcontrols_summary_screen::updateRangeDischarge() {
    const int kilometres = RngLostThisDischrg.value();
    Log().log("updateRangeDischarge ", kilometres);
    // The vehicle reports kilometres, while the item holds miles.
    RangeUsedMiles.set(KilometresToMiles(kilometres));
}

}  // namespace vz::csm
