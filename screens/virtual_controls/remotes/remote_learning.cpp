/*
 * Turns keys, the faceplate back key and vehicle changes on the add-a-remote screens into LIN
 * requests, and the module's answers into the events that change screens. A program, mode or test
 * key does not move on by itself: onEvent sends the request, and a listener on the LIN items
 * raises the next event once a fitting answer is there. The screens share the target channel item,
 * which is written with each program or mode request and read when an answer is checked or a test
 * is sent. Leaving while the module is busy takes the same path, with the exit event held in the
 * screen until the abort is confirmed.
 */
#include "screens/virtual_controls/remotes/remote_learning.h"

#include "app/log.h"
#include "hmi/channels/rtos_handler.h"
#include "plix/binding/pools/pools_group2.h"
#include "plix/screen/rhmi_api.h"
#include "screens/data/data_items.h"
#include "screens/virtual_controls/base/screen_conventions.h"
#include "statechart/model/events/events.h"
#include "vehicle/link/rvs_lin_adapters.h"
#include "vehicle/link/ugdo_remote_store.h"

namespace vz::csm {

// A fictional number: the screen texts only show where it goes.
plix::Bindable<std::string> Data_VIRTUALCONTROLS_UGDO_SUPPORT_NUMBER{std::string()};

namespace {

const char* const kRemoteLearningTag = "UniversalRemotes";

// The logger is built on the first call, so it does not depend on the order in which static
// objects of different files are initialised.
const plix::Logger& RemoteLearningLog() {
    static const plix::Logger logger(kRemoteLearningTag);
    return logger;
}

void SendToLin(std::uint8_t action, std::uint8_t channel) { LinChannelAdapter::getInstance().sendToLin(action, channel); }

// The module confirms an abort: "Programming_Abort", or "Abort" then "Idle".
bool AbortAnswered() {
    // Idle alone proves nothing, because TakeProgrammingAnswer sets Idle itself while the executed
    // action is still the program or mode request. It counts as an abort only together with the
    // Abort action.
    return LIN_ANTENNA_STATUS.value() == UGDOAntSts_Programming_Abort ||
           (LIN_EXECUTED_ACTION.value() == UGDOActn_Abort && LIN_ANTENNA_STATUS.value() == UGDOAntSts_Idle);
}

// Leaves once through the exit event a key remembered: one answer sets
// several LIN items, and each set runs the listener. An abort answer that no
// key asked for (left over from an earlier pass) leaves nowhere.
void LeaveOnAbort(const char* screenId, int& exitEvent) {
    if (exitEvent == 0) {
        RemoteLearningLog().log("Abort answer without an exit event ignored on screen", screenId);
        return;
    }
    // The event is cleared before it is dispatched, so a listener run that the dispatch sets off
    // finds 0. One abort can match several times: status Programming_Abort matches, then action
    // Abort matches with that status still in place, then Idle matches with Abort. The first match
    // leaves and the later ones end in the log line above.
    const int leaving = exitEvent;
    exitEvent = 0;
    PassToDispatcher(leaving);
}

// A key that leaves: while a request is pending, the abort, and the event is
// remembered for the module's answer; otherwise the event now.
void LeaveOrAbort(std::uint8_t requestPending, int& exitEvent, int eventId, bool throughModel) {
    // With a request pending, throughModel has no effect, since LeaveOnAbort hands the event to
    // the dispatcher. A second leaving key before the answer sends the abort again and replaces
    // the remembered event, so Back followed by Home leaves through Home.
    if (requestPending) {
        SendUgdoLinCommand();
        exitEvent = eventId;
    } else if (throughModel) {
        SendToModel(eventId);
    } else {
        PassToDispatcher(eventId);
    }
}

// Runs the listener on every change of the module's answer, and once now.
template <typename Listener>
void FollowModuleAnswer(plix::ScreenBase& screen, Listener listener) {
    // The three bindings react to changes only, and the single call at the end covers the values
    // already there. Calling at once in each binding would run the listener three times at show,
    // and a waiting answer could then be handled more than once.
    screen.bind(listener, kBindOnChange, LIN_ANTENNA_STATUS);
    screen.bind(listener, kBindOnChange, LIN_EXECUTED_ACTION);
    screen.bind(listener, kBindOnChange, LIN_EXECUTED_CHANNEL_NUMBER);
    listener();
}

// The module is programming, or has reported a mode, on the target channel.
bool AnsweredOnTarget(std::uint8_t action, std::uint8_t status) {
    // The three items are set one after another, so a half-updated answer must count as no match.
    // If action and status already fit but the channel number is still the previous one, the
    // result is false until the channel item changes and runs the listener again.
    return LIN_EXECUTED_ACTION.value() == action && LIN_ANTENNA_STATUS.value() == status &&
           LIN_EXECUTED_CHANNEL_NUMBER.value() == Data_VIRTUALCONTROLS_UGDO_TARGET_CHANNEL.value();
}

// The module is programming the target channel: the answer is taken.
void TakeProgrammingAnswer() {
    // Setting Idle uses the answer up, so it cannot match a second time here or on the next
    // screen. The set is itself a change and runs the listener again; that inner run finds neither
    // the expected status nor an Abort action and does nothing.
    LIN_ANTENNA_STATUS.set(UGDOAntSts_Idle);
    RemoteLearningLog().log("Add Remote of Channel:", LIN_EXECUTED_CHANNEL_NUMBER.value());
}

// A program or mode request for the lowest free channel.
void RequestOnFreeChannel(std::uint8_t action) {
    // The target channel must be stored before the command goes out, because AnsweredOnTarget
    // compares the module's answer with this item.
    Data_VIRTUALCONTROLS_UGDO_TARGET_CHANNEL.set(GetUniversalRemoteStore().getFreeChannel());
    SendToLin(action, Data_VIRTUALCONTROLS_UGDO_TARGET_CHANNEL.value());
}

void ActuateTargetChannel() {
    RemoteLearningLog().log("Actuate Remote of Channel:", LIN_EXECUTED_CHANNEL_NUMBER.value());
    SendToLin(UGDOActn_Actuate_Channel, Data_VIRTUALCONTROLS_UGDO_TARGET_CHANNEL.value());
}

// The faceplate back key once programming is over: back to the start screen.
void OnFaceplateBackToStart() {
    if (!Data_VIRTUALCONTROLS_FACEPLATE_BACK.value()) return;
    SendToModel(evG_Remote_back::kId);
    // Clearing the flag makes the next press a change again. The clearing also runs this listener,
    // which then stops at the test above.
    Data_VIRTUALCONTROLS_FACEPLATE_BACK.set(false);
}

// The rotary-mode listener of the sequence: the focus at (1, 1) in rotary
// mode, else withdrawn, and the next event in rotary mode only re-focuses.
template <typename Flag>
void FollowRotaryMode(const std::string& screenId, Flag& refocusPending) {
    // Turning rotary mode on does not clear the flag. A screen shown with rotary mode off sets it,
    // the change to on puts the focus at (1, 1), and the first event after that is still used up
    // by Refocused; the second one acts. A screen shown with rotary mode already on never sets the
    // flag, so its first event acts at once.
    if (MFC_KEYPRESS.value()) {
        SetScreenFocus(screenId, 1, 1);
    } else {
        refocusPending = 1;
        SetScreenFocus(screenId, 0, 0);
    }
}

// The re-focus rule: true when the event was taken by it.
template <typename Flag>
bool Refocused(const std::string& screenId, Flag& refocusPending) {
    // While rotary mode is off the flag stays set and the event is handled normally, so touch
    // input is not swallowed.
    if (!refocusPending || !MFC_KEYPRESS.value()) return false;
    refocusPending = 0;
    SetScreenFocus(screenId, 1, 1);
    return true;
}

// Up and Down move the focus into row 2.
void FocusRowTwo(const std::string& screenId, bool up) {
    // Up goes to (2, 1). Down goes to (2, 2) while ControlsActive is set and to (2, 3) otherwise.
    SetScreenFocus(screenId, 2, up ? 1 : (ControlsActive.value() ? 2 : 3));
}

}  // namespace

// --- Handheld mode -------------------------------------------------------------------

ics_virtualcontrols_handheld_mode::ics_virtualcontrols_handheld_mode() : plix::ScreenBase("6085") {}

ics_virtualcontrols_handheld_mode::~ics_virtualcontrols_handheld_mode() = default;

void ics_virtualcontrols_handheld_mode::onScreenShow() {
    // No request is pending at show, so a faceplate press that is already waiting leaves straight
    // away, without an abort.
    bind([this] { onFaceplateBack(); }, kBindCallNow, Data_VIRTUALCONTROLS_FACEPLATE_BACK);
    FollowModuleAnswer(*this, [this] { handleProgrammingResponse(); });
    bind([this] { updateMfcFocus(); }, kBindCallNow, MFC_KEYPRESS);
}

void ics_virtualcontrols_handheld_mode::onScreenHide() {
    // The listeners go first, so none of them can run on half-cleared fields. A pending flag or
    // exit event that survived the hide would make the next show send an abort nobody needs, or
    // leave on an old answer.
    unbindAll();
    mUpDownFocused = 0;
    mRefocusPending = 0;
    mExitEvent = 0;
    SetScreenFocus(screenId, 0, 0);
    mRequestPending = 0;
}

void ics_virtualcontrols_handheld_mode::leave(int eventId, bool throughModel) {
    LeaveOrAbort(mRequestPending, mExitEvent, eventId, throughModel);
}

void ics_virtualcontrols_handheld_mode::onFaceplateBack() {
    if (!Data_VIRTUALCONTROLS_FACEPLATE_BACK.value()) return;
    leave(evG_Remote_back::kId, false);
    Data_VIRTUALCONTROLS_FACEPLATE_BACK.set(false);
}

void ics_virtualcontrols_handheld_mode::handleProgrammingResponse() {
    if (LIN_EXECUTED_ACTION.value() == UGDOActn_Program_Channel &&
        LIN_ANTENNA_STATUS.value() == UGDOAntSts_Programming) {
        // Programming reported for another channel is ignored, and the request stays pending until
        // the target channel answers or the abort is confirmed.
        if (!AnsweredOnTarget(UGDOActn_Program_Channel, UGDOAntSts_Programming)) return;
        TakeProgrammingAnswer();
        // From here a leaving key goes out directly instead of sending an abort. The event below
        // has the same id as the key that made the request: as a key it asks the module, and sent
        // to the model it moves on.
        mRequestPending = 0;
        SendToModel(evG_Remote_Program::kId);
    } else if (AbortAnswered()) {
        // The pending flag falls with any confirmed abort, even one without an exit event; in that
        // case the screen stays and can send a new request.
        mRequestPending = 0;
        LeaveOnAbort("6085", mExitEvent);
    }
}

void ics_virtualcontrols_handheld_mode::updateMfcFocus() {
    // The focus is placed anew on each change of rotary mode, so a remembered move into row 2 no
    // longer holds.
    mUpDownFocused = 0;
    FollowRotaryMode(screenId, mRefocusPending);
}

void ics_virtualcontrols_handheld_mode::onEvent(const std::string&, int eventId) {
    if (Refocused(screenId, mRefocusPending)) return;
    switch (eventId) {
    case evG_Home::kId:
        leave(eventId, false);
        return;
    case evG_MFC_Up_Press::kId:
    case evG_MFC_Down_Press::kId:
        mUpDownFocused = 1;
        FocusRowTwo(screenId, eventId == evG_MFC_Up_Press::kId);
        return;
    case evG_MFC_Right_Press::kId:
    case evG_MFC_Back_Press::kId:
        // Right and Back are swallowed on purpose of this case; without it they would reach the
        // dispatcher through the default branch.
        return;
    case evG_MFC_Left_Press::kId:
    case evG_Remote_back::kId:
        leave(evG_Remote_back::kId, true);
        return;
    case evG_MFC_CW_Rotation::kId:
    case evG_MFC_CCW_Rotation::kId:
        // Rotation is acted on only after Up or Down has moved the focus into row 2. It brings the
        // focus back to row 1, clockwise to column 1 and counter-clockwise to column 3; further
        // rotations change nothing here until the next Up or Down.
        if (mUpDownFocused) SetScreenFocus(screenId, 1, eventId == evG_MFC_CW_Rotation::kId ? 1 : 3);
        mUpDownFocused = 0;
        return;
    case evG_Remote_Program::kId:
        // The request: the screen waits for the module's answer.
        RequestOnFreeChannel(UGDOActn_Program_Channel);
        // From now on the leaving keys go through the abort, until handleProgrammingResponse sees
        // the programming answer or the abort answer.
        mRequestPending = 1;
        return;
    default:
        PassToDispatcher(eventId);
        return;
    }
}

// --- Programming -----------------------------------------------------------------------

ics_virtualcontrols_program::ics_virtualcontrols_program() : plix::ScreenBase("6029") {
    Data_VIRTUALCONTROLS_UGDO_SUPPORT_NUMBER.set("1-800-555-0199");
}

ics_virtualcontrols_program::~ics_virtualcontrols_program() = default;

void ics_virtualcontrols_program::onScreenShow() {
    auto status = [this] { handleProgrammingStatus(); };
    bind(status, kBindOnChange, LIN_ANTENNA_STATUS);
    bind(status, kBindOnChange, LIN_EXECUTED_ACTION);
    // This call must stay ahead of the motion binding below. That binding runs at once and
    // remembers an exit event, so an old abort answer checked after it would leave the screen;
    // checked here, it finds no exit event and is only logged.
    handleProgrammingStatus();
    bind([this] { onFaceplateBack(); }, kBindCallNow, Data_VIRTUALCONTROLS_FACEPLATE_BACK);
    bind([this] { onMotionStatus(); }, kBindCallNow, VMMP_VehMtnMvmtStatAuth);
    bind([this] { updateMfcFocus(); }, kBindCallNow, MFC_KEYPRESS);
    // The position is requested only while none is available, so a later screen of the sequence
    // does not ask again once one is there.
    if (!Data_VIRTUALCONTROLS_UGDO_LOCATION_AVAILABLE.value()) SaveRemoteLocation();
}

void ics_virtualcontrols_program::onScreenHide() {
    unbindAll();
    mRefocusPending = 0;
    mExitEvent = 0;
}

void ics_virtualcontrols_program::handleProgrammingStatus() {
    const UGDOAntSts status = LIN_ANTENNA_STATUS.value();
    // While the executed action is still programming, only the two programmed codes count. A
    // timeout or Programming_Abort that arrives in that state has no effect until the action item
    // changes, which is why the listener is bound to the action as well as the status.
    if (LIN_EXECUTED_ACTION.value() == UGDOActn_Program_Channel) {
        if (status == UGDOAntSts_Programmed_Rolling_Code || status == UGDOAntSts_Programmed_Fixed_Code)
            SendToModel(evG_Remote_signalDetected::kId);
    } else if (status == UGDOAntSts_Programming_Timeout) {
        PassToDispatcher(evG_Remote_back::kId);
    } else if (AbortAnswered()) {
        LeaveOnAbort("6029", mExitEvent);
    }
}

void ics_virtualcontrols_program::onFaceplateBack() {
    if (!Data_VIRTUALCONTROLS_FACEPLATE_BACK.value()) return;
    abort(evG_Remote_back::kId, false);
    Data_VIRTUALCONTROLS_FACEPLATE_BACK.set(false);
}

void ics_virtualcontrols_program::onMotionStatus() {
    // Runs once at show and on each later change of the motion status, so from show on an abort
    // answer leads back even if no key was pressed. The last writer wins: a key replaces this
    // event, and a later motion change replaces the key's event.
    mExitEvent = evG_Remote_back::kId;
    RtosHandler::stopUgdoProgrammingOnMove();
}

void ics_virtualcontrols_program::updateMfcFocus() { FollowRotaryMode(screenId, mRefocusPending); }

void ics_virtualcontrols_program::abort(int exitEvent, bool logged) {
    // No pending flag is needed here, as every leaving key on this screen sends the abort. The
    // screen stays until handleProgrammingStatus sees the answer and leaves through the remembered
    // event.
    SendUgdoLinCommand();
    if (logged) RemoteLearningLog().log("Abort Remote of Channel:", LIN_EXECUTED_CHANNEL_NUMBER.value());
    mExitEvent = exitEvent;
}

void ics_virtualcontrols_program::onEvent(const std::string&, int eventId) {
    if (Refocused(screenId, mRefocusPending)) return;
    switch (eventId) {
    case evG_Home::kId:
        abort(eventId, false);
        return;
    case evG_MFC_Left_Press::kId:
    case evG_Remote_back::kId:
        abort(evG_Remote_back::kId, true);
        return;
    case evG_Remote_Handheld_Mode::kId:
        abort(eventId, true);
        return;
    default:
        // Other events go to the model here, whereas the handheld, test and result screens hand
        // theirs to the dispatcher.
        SendToModel(eventId);
        return;
    }
}

// --- Signal detected and learn ----------------------------------------------------------

RemoteTestRequestScreen::RemoteTestRequestScreen(const char* screenId, bool detected)
    : plix::ScreenBase(screenId), mDetected(detected) {}

RemoteTestRequestScreen::~RemoteTestRequestScreen() = default;

void RemoteTestRequestScreen::onScreenShow() {
    auto transmit = [this] { handleTransmitStatus(); };
    auto leaveOnMove = &RtosHandler::leaveUgdoOnMove;
    // Each binding runs its listener at once, so the order decides what a show handles first. The
    // detected screen looks at a transmitting report before a waiting back press, the learn screen
    // the other way round.
    if (mDetected) {
        bind(transmit, kBindCallNow, LIN_ANTENNA_STATUS);
        bind(&OnFaceplateBackToStart, kBindCallNow, Data_VIRTUALCONTROLS_FACEPLATE_BACK);
        bind(leaveOnMove, kBindEverySetCallNow, VSADP_VehSpdAvgDrvnAuth);
    } else {
        bind(&OnFaceplateBackToStart, kBindCallNow, Data_VIRTUALCONTROLS_FACEPLATE_BACK);
        bind(leaveOnMove, kBindEverySetCallNow, VSADP_VehSpdAvgDrvnAuth);
        bind(transmit, kBindCallNow, LIN_ANTENNA_STATUS);
    }
    bind([this] { updateMfcFocus(); }, kBindCallNow, MFC_KEYPRESS);
    if (mDetected && !Data_VIRTUALCONTROLS_UGDO_LOCATION_AVAILABLE.value()) SaveRemoteLocation();
}

void RemoteTestRequestScreen::onScreenHide() {
    unbindAll();
    mRefocusPending = 0;
}

void RemoteTestRequestScreen::handleTransmitStatus() {
    const UGDOAntSts status = LIN_ANTENNA_STATUS.value();
    // The report counts whatever channel or action the module names with it. Rolling and fixed
    // codes lead to the same event.
    if (status == UGDOAntSts_Transmitting_Rolling_Code || status == UGDOAntSts_Transmitting_Fixed_Code)
        SendToModel(evG_Remote_Test_Success::kId);
}

void RemoteTestRequestScreen::updateMfcFocus() { FollowRotaryMode(screenId, mRefocusPending); }

void RemoteTestRequestScreen::onEvent(const std::string&, int eventId) {
    if (Refocused(screenId, mRefocusPending)) return;
    switch (eventId) {
    case evG_MFC_Up_Press::kId:
    case evG_MFC_Down_Press::kId:
        FocusRowTwo(screenId, eventId == evG_MFC_Up_Press::kId);
        return;
    case evG_MFC_Right_Press::kId:
    case evG_MFC_Back_Press::kId:
        return;
    case evG_MFC_Left_Press::kId:
        SendToModel(evG_Remote_back::kId);
        return;
    case evG_Remote_test::kId:
        // The key only sends the command. The screen moves on when handleTransmitStatus sees the
        // module transmitting.
        ActuateTargetChannel();
        return;
    default:
        // Rotation has no case of its own on this screen and reaches the dispatcher, unlike on the
        // result screens.
        PassToDispatcher(eventId);
        return;
    }
}

ics_virtual_controls_detected::ics_virtual_controls_detected() : RemoteTestRequestScreen("6030", true) {}

ics_virtualcontrols_learn::ics_virtualcontrols_learn() : RemoteTestRequestScreen("6032", false) {}

// --- Program-mode dialogs ---------------------------------------------------------------

ics_virtualcontrols_program_modes_dialog::ics_virtualcontrols_program_modes_dialog(const std::string& screenId,
                                                                                   std::uint8_t programAction,
                                                                                   std::uint8_t expectedStatus)
    : plix::ScreenBase(screenId), mProgramAction(programAction), mExpectedStatus(expectedStatus),
      mScreenId(screenId) {}

ics_virtualcontrols_program_modes_dialog::~ics_virtualcontrols_program_modes_dialog() = default;

void ics_virtualcontrols_program_modes_dialog::onScreenShow() {
    bind([this] { onFaceplateBack(); }, kBindCallNow, Data_VIRTUALCONTROLS_FACEPLATE_BACK);
    // A request is never pending this early, so an answer left from before is judged by its values
    // alone: a fitting mode answer moves on, and an abort answer is logged and ignored.
    FollowModuleAnswer(*this, [this] { handleModeResponse(); });
    bind([this] { updateMfcFocus(); }, kBindCallNow, MFC_KEYPRESS);
}

void ics_virtualcontrols_program_modes_dialog::onScreenHide() {
    unbindAll();
    mRefocusPending = 0;
    mExitEvent = 0;
    mRequestPending = 0;
}

void ics_virtualcontrols_program_modes_dialog::onFaceplateBack() {
    if (!Data_VIRTUALCONTROLS_FACEPLATE_BACK.value()) return;
    LeaveOrAbort(mRequestPending, mExitEvent, evG_Remote_back::kId, false);
    Data_VIRTUALCONTROLS_FACEPLATE_BACK.set(false);
}

void ics_virtualcontrols_program_modes_dialog::handleModeResponse() {
    // Action and status come from the constructor, so one class serves both modes. With action 8,
    // status 12 and target channel 2, the learn event is sent only when the module reports exactly
    // 8, 12 and 2.
    if (AnsweredOnTarget(mProgramAction, mExpectedStatus)) {
        TakeProgrammingAnswer();
        mRequestPending = 0;
        SendToModel(evG_Remote_Learn::kId);
    } else if (AbortAnswered()) {
        mRequestPending = 0;
        LeaveOnAbort(mScreenId.c_str(), mExitEvent);
    }
}

void ics_virtualcontrols_program_modes_dialog::updateMfcFocus() {
    // Both dialogs say "D_mode".
    plix::Logger("ics_virtualcontrols_program_modes_dialog::updateMfcFocus").log("D_mode");
    mUpDownFocused = 0;
    const bool on = MFC_KEYPRESS.value();
    // Same rule as FollowRotaryMode, written out because this screen also shows or hides the check
    // box image together with the focus: alpha 100 in rotary mode, 0 outside it.
    if (!on) mRefocusPending = 1;
    plix::RhmiApi* api = GetRhmiApi();
    api->inspectResult(api->setFocus(mScreenId.c_str(), on ? 1 : 0, on ? 1 : 0), "setFocus", "failed");
    api->inspectResult(api->setWidgetAlpha("img_UGDO_checkbox_mfc", on ? 100 : 0), "setFocus", "failed");
}

void ics_virtualcontrols_program_modes_dialog::onEvent(const std::string&, int eventId) {
    if (Refocused(mScreenId, mRefocusPending)) return;
    switch (eventId) {
    case evG_Home::kId:
    case evG_Remote_Handheld_Mode::kId:
        LeaveOrAbort(mRequestPending, mExitEvent, eventId, false);
        return;
    case evG_MFC_Up_Press::kId:
    case evG_MFC_Down_Press::kId:
        mUpDownFocused = 1;
        FocusRowTwo(mScreenId, eventId == evG_MFC_Up_Press::kId);
        return;
    case evG_MFC_Left_Press::kId:
        PassToDispatcher(evG_Remote_Handheld_Mode::kId);
        return;
    case evG_MFC_CW_Rotation::kId:
    case evG_MFC_CCW_Rotation::kId:
        // Both directions return to (1, 1), where the handheld and result screens choose between
        // columns 1 and 3.
        if (mUpDownFocused) SetScreenFocus(mScreenId, 1, 1);
        mUpDownFocused = 0;
        return;
    case evG_Remote_Learn::kId:
        // The learn key asks the module for the mode. The same event id is sent to the model
        // later, by handleModeResponse, once the mode is reported.
        RequestOnFreeChannel(mProgramAction);
        mRequestPending = 1;
        return;
    default:
        return;  // Right, Back, Enter and the rest
    }
}

// --- Test results ------------------------------------------------------------------------

RemoteTestResultScreen::RemoteTestResultScreen(const char* screenId) : plix::ScreenBase(screenId) {}

void RemoteTestResultScreen::onScreenShow() {
    bind(&OnFaceplateBackToStart, kBindCallNow, Data_VIRTUALCONTROLS_FACEPLATE_BACK);
    bind(&RtosHandler::leaveUgdoOnMove, kBindEverySetCallNow, VSADP_VehSpdAvgDrvnAuth);
    bind([this] { updateMfcFocus(); }, kBindCallNow, MFC_KEYPRESS);
    // Asks for the position again only if the earlier screens of the sequence have not obtained
    // one.
    if (!Data_VIRTUALCONTROLS_UGDO_LOCATION_AVAILABLE.value()) SaveRemoteLocation();
}

void RemoteTestResultScreen::onScreenHide() {
    unbindAll();
    mUpDownFocused = false;
    mRefocusPending = false;
}

void RemoteTestResultScreen::updateMfcFocus() {
    // Reset before the focus is placed, so that a rotation after a mode change is not taken as a
    // return from row 2.
    mUpDownFocused = false;
    FollowRotaryMode(screenId, mRefocusPending);
}

void RemoteTestResultScreen::onEvent(const std::string&, int eventId) {
    if (Refocused(screenId, mRefocusPending)) return;
    switch (eventId) {
    case evG_MFC_Up_Press::kId:
    case evG_MFC_Down_Press::kId:
        mUpDownFocused = true;
        FocusRowTwo(screenId, eventId == evG_MFC_Up_Press::kId);
        return;
    case evG_MFC_Right_Press::kId:
    case evG_MFC_Back_Press::kId:
        return;
    case evG_MFC_Left_Press::kId:
        SendToModel(evG_Remote_back::kId);
        return;
    case evG_MFC_CW_Rotation::kId:
    case evG_MFC_CCW_Rotation::kId:
        if (mUpDownFocused) SetScreenFocus(screenId, 1, eventId == evG_MFC_CW_Rotation::kId ? 1 : 3);
        mUpDownFocused = false;
        return;
    case evG_Remote_test::kId:
        ActuateTargetChannel();
        return;
    case evG_Remote_testWorked::kId:
        // The start screen stores the remote when it sees one more than it holds.
        Data_VIRTUALCONTROLS_UGDO_REMOTE_COUNT.set(
            static_cast<std::uint8_t>(Data_VIRTUALCONTROLS_UGDO_REMOTE_COUNT.value() + 1));
        // The event must follow the raised count, because the start screen compares the count with
        // what it holds. With three remotes stored, the item goes from 3 to 4 first and the event
        // is sent after that.
        SendToModel(eventId);
        return;
    default:
        PassToDispatcher(eventId);
        return;
    }
}

ics_virtual_controls_success_test::ics_virtual_controls_success_test() : RemoteTestResultScreen("6031") {}

ics_virtualcontrols_learn_success_test::ics_virtualcontrols_learn_success_test() : RemoteTestResultScreen("6033") {}

}  // namespace vz::csm
