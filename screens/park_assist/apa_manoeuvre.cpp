/*
 * Keeps the manoeuvre message in step with the two paths' warnings while the screen shows, and
 * sends the exit event at gear state 3. The rules are static and work on shared items, so hiding
 * only removes the bindings and clears two flags.
 */
#include "screens/park_assist/apa_manoeuvre.h"

#include "hmi/controller/hmi_data.h"
#include "plix/binding/pools/pools_group2.h"
#include "plix/binding/pools/vehicle_gear_pool.h"
#include "screens/data/data_items.h"
#include "screens/park_assist/apa_requests.h"
#include "statechart/model/events/events.h"
#include "statechart/runtime/system_model.h"

namespace vz::csm {

ics_apa_manuear::ics_apa_manuear() : ApaScreenLogic("7040") {}

void ics_apa_manuear::onScreenShow() {
    bind([]() { UpdateManeuverMessage(); }, 0, VandrelWrnIndReq);
    bind([]() { UpdateManeuverMessage(); }, 0, APAWI_WrnIndReq);
    UpdateManeuverMessage();
    bind([this]() { refreshFocus(FocusForm::Plain); }, 1, MFC_KEYPRESS);
    bind([]() { ExitApaOnGearState(); }, 0x101, RES_VEHICLEGEAR_INFO);
}

void ics_apa_manuear::onScreenHide() {
    unbindAll();
    ApaIsInCamera.set(false);
    // The camera view's updateView returns early while this flag is set, so a flag left set would
    // freeze that screen's overlay.
    ApaManuearActive.set(false);
}

void ics_apa_manuear::UpdateManeuverMessage() {
    // Stays 0 when neither path asks for the display, which replaces the message of an earlier
    // manoeuvre.
    int message = 0;
    if (IsApaFocusRequested()) {
        message = static_cast<int>(APAWI_WrnIndReq.value());
        if (message == 45) message = 60;
    } else if (static_cast<int>(VandrelFcsReq.value()) == 3) {
        message = static_cast<int>(VandrelWrnIndReq.value());
    }
    ApaManeuverMessage.set(message);
}

void ics_apa_manuear::ExitApaOnGearState() {
    if (static_cast<int>(RES_VEHICLEGEAR_INFO.value()) == 3) GetSystemModel().sendEvent(evG_Exit_APAApp::kId);
}

}  // namespace vz::csm
