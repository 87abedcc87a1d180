/*
 * Answers presses on a space-found screen by sending the matching request to the park-assist
 * module, without telling the statechart. Before that, onEvent clears the focus on a touch and
 * lets swallowKey take a key, which just frames the first button. Back and knob turns are dropped,
 * other keys may step the focus, and the remaining events go to the statechart.
 */
#include "screens/park_assist/apa_space_found.h"

#include "hmi/controller/hmi_data.h"
#include "plix/binding/pools/pools_group2.h"
#include "screens/data/data_items.h"
#include "screens/park_assist/apa_requests.h"
#include "statechart/model/events/events.h"
#include "statechart/runtime/system_model.h"

namespace vz::csm {

namespace {

// Exactly 1 counts as already requested; with 0 or 2 a press still sends.
bool Requested(int request) { return request == 1; }

}  // namespace

ApaSpaceFoundScreen::ApaSpaceFoundScreen(const std::string& screenId, const char* video, int screenState,
                                         bool remotePark)
    : ApaGuidanceVideoScreen(screenId, video, screenState, FocusForm::Standard), mRemotePark(remotePark) {}

void ApaSpaceFoundScreen::onEvent(const std::string&, int eventId) {
    // A touch clears the focus before anything else.
    if (!MFC_KEYPRESS.value()) setFocus(0, 0);
    if (swallowKey()) {
        setFocus(1, 1);
        return;
    }
    switch (eventId) {
    case evG_Apa_Yes_Park::kId:
        if (!Requested(static_cast<int>(VandrelSptSeltnAcceptReq.value()))) SendApaSpotAcceptButton(1);
        return;
    case evG_Apa_Keep_Looking_Button::kId:
        if (!Requested(static_cast<int>(VandrelSptSeltnKeepLkReq.value()))) SendApaKeepLookingButton(1);
        return;
    case evG_Apa_Srp_Remote_Parking::kId:
        // The plain forms have no remote-park button: the event goes on.
        if (!mRemotePark) break;
        if (!Requested(static_cast<int>(VandrelSptSeltnRmtReq.value()))) SendApaRemoteButton(1);
        return;
    case evG_Apa_Selection_Back::kId:
        // The mode is reset before the event goes on, so the statechart's reaction already finds
        // it at 0.
        ApaBackgroundMode.set(0);
        break;
    case evG_MFC_Back_Press::kId:
    case evG_MFC_CW_Rotation::kId:
    case evG_MFC_CCW_Rotation::kId:
        return;
    default:
        if (stepFocus(eventId)) return;
        break;
    }
    GetSystemModel().sendEvent(eventId);
}

}  // namespace vz::csm
