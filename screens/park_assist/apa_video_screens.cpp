#include "screens/park_assist/apa_video_screens.h"

#include "hmi/controller/hmi_data.h"
#include "plix/binding/pools/pools_group2.h"
#include "screens/data/data_items.h"
#include "screens/park_assist/apa_requests.h"
#include "statechart/model/events/events.h"
#include "statechart/runtime/system_model.h"

namespace vz::csm {

namespace {

ApaScreenLogic::FocusForm FormOf(ApaVideoScreen::Kind kind) {
    return kind == ApaVideoScreen::Kind::SpotFound ? ApaScreenLogic::FocusForm::Standard
                                                   : ApaScreenLogic::FocusForm::Inverted;
}

// The event each kind turns into its next step.
int StepEventOf(ApaVideoScreen::Kind kind) {
    switch (kind) {
    case ApaVideoScreen::Kind::Instruction:
        return evG_Apa_Selection_Back::kId;
    case ApaVideoScreen::Kind::SpotFound:
        return evG_Apa_Park_Selection::kId;
    case ApaVideoScreen::Kind::ShiftToReverse:
        break;
    }
    return evG_Apa_Exit_Selection::kId;
}

}  // namespace

ApaVideoScreen::ApaVideoScreen(const std::string& screenId, const char* video, int screenState, Kind kind)
    : ApaGuidanceVideoScreen(screenId, video, screenState, FormOf(kind)), mKind(kind) {}

void ApaVideoScreen::onEvent(const std::string&, int eventId) {
    const bool spotFound = mKind == Kind::SpotFound;
    // On the spot-found screens a touch clears the focus before anything else.
    if (spotFound && !MFC_KEYPRESS.value()) setFocus(0, 0);
    if (swallowKey()) {
        setFocus(1, 1);
        return;
    }
    if (eventId == StepEventOf(mKind)) {
        ApaBackgroundMode.set(0);
        // Back from the instructions selects the park when the module asks
        // for the display on the APA path.
        const int next = mKind == Kind::Instruction && IsApaFocusRequested() ? evG_Apa_Park_Selection::kId : eventId;
        GetSystemModel().sendEvent(next);
        return;
    }
    // A spot found offers the module's choices, as a space found does: park
    // from inside, or keep looking; each is asked of the module unless it
    // already holds that request, and the next page follows from its status.
    if (spotFound && eventId == evG_Apa_Yes_Park::kId) {
        if (static_cast<int>(VandrelSptSeltnAcceptReq.value()) != 1) SendApaSpotAcceptButton(1);
        return;
    }
    if (spotFound && eventId == evG_Apa_Keep_Looking_Button::kId) {
        if (static_cast<int>(VandrelSptSeltnKeepLkReq.value()) != 1) SendApaKeepLookingButton(1);
        return;
    }
    // The two buttons side by side; the shift to reverse has its close
    // alone, which the keys keep framed.
    if (focusTwoButtons(eventId, 1, mKind == Kind::ShiftToReverse ? 1 : 2)) return;
    const bool ignored = eventId == evG_MFC_Back_Press::kId || eventId == evG_MFC_CW_Rotation::kId ||
                         eventId == evG_MFC_CCW_Rotation::kId;
    if (spotFound && ignored) return;
    GetSystemModel().sendEvent(eventId);
}

}  // namespace vz::csm
