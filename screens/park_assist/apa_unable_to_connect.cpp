/*
 * Keeps two buttons in step with two module requests and turns presses into requests back to the
 * module. While the screen shows, computed bindings derive visibility and button state from the
 * request items, and a binding on MFC_KEYPRESS refreshes the focus. Presses go out as signals;
 * keys the focus does not use go to the statechart.
 */
#include "screens/park_assist/apa_unable_to_connect.h"

#include "hmi/controller/hmi_data.h"
#include "plix/binding/pools/pools_group2.h"
#include "screens/data/data_items.h"
#include "screens/park_assist/apa_requests.h"
#include "statechart/model/events/events.h"
#include "statechart/runtime/system_model.h"

namespace vz::csm {

namespace {

int TryAgainRequest() { return VandrelUnabletoCnctTryAgnReq.value(); }
int AcceptRequest() { return static_cast<int>(VandrelSptSeltnAcceptReq.value()); }

}  // namespace

ics_apa_unable_to_connect::ics_apa_unable_to_connect() : ApaScreenLogic("7014") {}

// Answering has a side effect: request 2 shows the button and stores state 2, while a later 0
// hides it and leaves the state at 2.
bool ics_apa_unable_to_connect::tryAgainShown() const {
    const int request = TryAgainRequest();
    if (request == 0) return false;
    VexloTryAgainButtonState.set(request);
    return true;
}

bool ics_apa_unable_to_connect::parkInVehicleShown() const {
    const int request = AcceptRequest();
    if (request == 0) return false;
    VexloUnableToConnectAcceptState.set(request);
    return true;
}

void ics_apa_unable_to_connect::onScreenShow() {
    bind([this]() { refreshUnableToConnectFocus(); }, 1, MFC_KEYPRESS);
    VexloTryAgainButtonShown.bindComputed(this, &ics_apa_unable_to_connect::tryAgainShown,
                                          VandrelUnabletoCnctTryAgnReq);
    VexloUnableToConnectAcceptShown.bindComputed(this, &ics_apa_unable_to_connect::parkInVehicleShown,
                                                 VandrelSptSeltnAcceptReq);
}

// The computed bindings sit on the items themselves, so each is removed by name besides unbindAll.
void ics_apa_unable_to_connect::onScreenHide() {
    VexloTryAgainButtonShown.removeDependsBinding();
    VexloUnableToConnectAcceptShown.removeDependsBinding();
    unbindAll();
}

// With the knob in use, the next key is marked to be swallowed, since this call already frames
// button 1. With MFC disabled, the mark is cleared and the focus left alone.
void ics_apa_unable_to_connect::refreshUnableToConnectFocus() {
    swallowNextKey = false;
    if (!MFC_ENABLED.value()) return;
    if (MFC_KEYPRESS.value()) {
        swallowNextKey = true;
        setFocus(1, 1);
        return;
    }
    // Unlike the shown checks, this also copies a request of 0.
    VexloTryAgainButtonState.set(TryAgainRequest());
    VexloUnableToConnectAcceptState.set(AcceptRequest());
    setFocus(0, 0);
}

void ics_apa_unable_to_connect::onEvent(const std::string&, int eventId) {
    if (!MFC_KEYPRESS.value()) setFocus(0, 0);
    if (swallowKey()) {
        setFocus(1, 1);
        return;
    }
    switch (eventId) {
    case evG_Apa_Connecting_To_VoVazud_App::kId:
        if (TryAgainRequest() != 1) SendApaTryAgainButton(1);
        return;
    case evG_Unable_Exit_APA::kId:
        if (AcceptRequest() != 1) SendApaSpotAcceptButton(1);
        return;
    case evG_MFC_Back_Press::kId:
    case evG_MFC_CW_Rotation::kId:
    case evG_MFC_CCW_Rotation::kId:
        return;
    default:
        // The two buttons one above the other.
        if (!focusTwoButtons(eventId, 2, 1)) GetSystemModel().sendEvent(eventId);
        return;
    }
}

}  // namespace vz::csm
