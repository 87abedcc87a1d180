/*
 * Builds the behaviour row that gives a RotaryScreen its id, back event, highlight twins and own
 * events, and uses it for the conversation-enhance screen, whose two events each run a small
 * request function.
 */
#include "screens/virtual_controls/safety/conversation_enhance.h"

#include <utility>

#include "screens/virtual_controls/base/request_wrappers.h"
#include "services/hmi_services.h"
#include "statechart/model/events/events.h"

namespace vz::csm {

// Takes the actions by value and moves them into the row, so a caller can pass a temporary list.
RotaryScreenBehaviour SafetySettingScreen(const char* screenId, std::vector<ScreenAction> actions) {
    RotaryScreenBehaviour behaviour;
    behaviour.screenId = screenId;
    behaviour.backEvent = evG_Safety_Back::kId;
    behaviour.twins = {{"img_off_mfc"}, {"img_on_mfc"}};
    behaviour.alphaLabel = "setFocus";
    // The first key after a pop-up has returned the focus is acted on.
    behaviour.refocusRule = false;
    behaviour.passesRight = true;
    behaviour.actions = std::move(actions);
    return behaviour;
}

namespace {

// The amplifier type is read each time On is chosen, not when the constant row below is built.
void ConversationEnhanceOn() { SendHMIInCarVcCommCtl(HmiServices::instance().featureController().ampType()); }
void ConversationEnhanceOff() { SendHMIInCarVcCommCtl(0); }

const RotaryScreenBehaviour kConversationEnhance =
    SafetySettingScreen("6161", {{evG_Conversation_radioOn::kId, &ConversationEnhanceOn},
                                 {evG_Conversation_radioOff::kId, &ConversationEnhanceOff}});

}  // namespace

ics_virtual_controls_conversation_enhance::ics_virtual_controls_conversation_enhance()
    : RotaryScreen(kConversationEnhance) {}

}  // namespace vz::csm
