/*
 * Copies the vehicle's automatic-deploy report into the item the screen draws, and turns the four
 * option events into request signals. The two directions stay apart: a press sends a request
 * without touching the drawn item, which changes when onAutoDeploySetting runs for a report.
 * Events pass the knob's frame first, then the switch in onEvent.
 */
#include "screens/virtual_controls/settings/power_assist_steps.h"

#include "app/log.h"
#include "plix/binding/pools/pools_group3.h"
#include "screens/data/data_items.h"
#include "screens/virtual_controls/common/control_icon_tables.h"
#include "screens/virtual_controls/common/signal_request_wrappers.h"
#include "screens/virtual_controls/base/screen_conventions.h"
#include "statechart/model/events/events.h"

namespace vz::csm {

namespace {

// The icon of the power-assist steps ("img_power_assist").
constexpr int kPowerAssistIcon = 6;

// Running-board request values.
constexpr std::int32_t kAutoDeployOff = 1;
constexpr std::int32_t kAutoDeployOn = 2;
constexpr std::int32_t kStow = 1;
constexpr std::int32_t kDeploy = 2;

// Deploy or Stow, while the manual setting is selectable.
void Manual(std::int32_t value) {
    // Read at the moment of the press, not bound, so the latest report decides between the request
    // and the notice.
    if (RnngBrdManDplyCstSetSelbl.value())
        SendRnngBrdManDplyCstChgSetReq(value);
    else
        plix::SendEvent(evG_PowerAssist_Unavailable::kId);
}

}  // namespace

ics_virtualcontrols_power_assist_steps::ics_virtualcontrols_power_assist_steps() : plix::ScreenBase("6163") {}

void ics_virtualcontrols_power_assist_steps::onScreenShow() {
    SetIconNormalImage(kPowerAssistIcon);
    BindWhileShown(*this, RnngBrdAutoDplyCstCurrSetVal, kBindEverySetCallNow, &onAutoDeploySetting,
                   BindFailureText::AppendFailed);
    mKnobFrame.bind(*this);
}

void ics_virtualcontrols_power_assist_steps::onScreenHide() {
    plix::Logger("ics_virtualcontrols_power_assist_steps ").log("onScreenHide");
}

void ics_virtualcontrols_power_assist_steps::onAutoDeploySetting() {
    const int value = static_cast<int>(RnngBrdAutoDplyCstCurrSetVal.value());
    // A report of 2 is stored as 2 and a report of 3 as 0, so the cast gets no number outside 0 to
    // 2.
    Data_POWER_ASSIST_AUTO_DEPLOY_SETTING.set(
        static_cast<vz::inc::vdata::RnngBrdAutoDplyCstCurrSetVal>(value == 1 || value == 2 ? value : 0));
}

void ics_virtualcontrols_power_assist_steps::onEvent(const std::string& /*widget*/, int eventId) {
    plix::Logger("ics_virtualcontrols_power_assist_steps").log("onEvent ", eventId);
    // A key that the frame takes ends here: it causes neither a request nor a statechart event.
    if (mKnobFrame.takesFirstKey()) return;
    switch (eventId) {
    case evG_PowerAssist_Off::kId:
        SendRnngBrdAutoDplyCstChgSetReq(kAutoDeployOff);
        break;
    case evG_PowerAssist_On::kId:
        SendRnngBrdAutoDplyCstChgSetReq(kAutoDeployOn);
        break;
    case evG_PowerAssist_Deploy::kId:
        Manual(kDeploy);
        break;
    case evG_PowerAssist_Stow::kId:
        Manual(kStow);
        break;
    default:
        plix::SendEvent(eventId);
        break;
    }
}

}  // namespace vz::csm
