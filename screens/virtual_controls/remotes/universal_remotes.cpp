/*
 * Runs the garage-door remote list and its small dialogs on top of the store behind
 * GetUniversalRemoteStore(). Shared data items link the screens: a chosen row sets the selected
 * index, edit and actuate look the record up through it, and the selected channel they set is the
 * one the delete dialog sends. A learned remote arrives as a remote count one above the store's;
 * storeLearnedRemote makes it a record and buildRemoteList makes it a row. The dialogs share one
 * class, UgdoDialog, driven by constant behaviour rows. Listeners live from onScreenShow to
 * onScreenHide, which drops them before releasing the list and focus objects they use.
 */
#include "screens/virtual_controls/remotes/universal_remotes.h"

#include <algorithm>
#include <cmath>

#include "app/log.h"
#include "app/store/shared_bindables.h"
#include "app/text_util.h"
#include "hmi/channels/rtos_handler.h"
#include "plix/binding/pools/pools_group2.h"
#include "plix/binding/pools/pools_group3.h"
#include "plix/screen/rhmi_api.h"
#include "screens/data/data_items.h"
#include "screens/virtual_controls/common/mfc_handler.h"
#include "screens/virtual_controls/common/virtual_controls_list.h"
#include "screens/virtual_controls/base/screen_conventions.h"
#include "statechart/model/events/events.h"
#include "text/text_front_end.h"
#include "vehicle/link/rvs_lin_adapters.h"
#include "vehicle/link/ugdo_remote_store.h"

namespace vz::csm {

namespace {

const char* const kStartScreen = "6028";
const char* const kUniversalRemotesListName = "ics_vc_remotestart_list";
// The joined form of the two names above, screen id, underscore, list name. VirtualControlsList is
// given the parts, while the RHMI call and the focus stops use this id, so a change to either part
// must be repeated here.
const char* const kUniversalRemotesListId = "6028_ics_vc_remotestart_list";
const char* const kRemotesTag = "UniversalRemotes";
const char* const kStartTag = "ics_virtual_controls_universal_remotes_start";

constexpr unsigned kAddRemoteText = 18177;
// The "Add Remote" button's picture: standing, and moving.
constexpr int kAddRemoteImage = 992;
constexpr int kAddRemoteImageMoving = 993;
constexpr std::uint8_t kActuateChannel = 3;

// Either signal is enough: a speed of 0 with a movement status of 1 still counts as moving, and
// adding and editing are then refused.
bool UniversalRemotesVehicleMoving() {
    return VSADP_VehSpdAvgDrvnAuth.value() > 0.0f || VMMP_VehMtnMvmtStatAuth.value() > 0;
}

// The record of a list row; an empty one (channel 0) when there is none.
RemoteInfo RemoteAtSelectedRow() {
    // Works from the shared index, not from a parameter, so onListRowElementEvent must have set it
    // for the current row before a handler calls this.
    return GetUniversalRemoteStore().getRemoteInfo(
        static_cast<std::uint8_t>(Data_VIRTUALCONTROLS_UGDO_SELECTED_INDEX.value()));
}

}  // namespace

// --- The start screen ---------------------------------------------------------

ics_virtual_controls_universal_remotes_start::ics_virtual_controls_universal_remotes_start()
    : plix::ScreenBase(kStartScreen) {
    // Starts level with the store. storeLearnedRemote acts on a count one above the store's, so a
    // stale value here could be taken for a newly learned remote.
    Data_VIRTUALCONTROLS_UGDO_REMOTE_COUNT.set(static_cast<std::uint8_t>(GetUniversalRemoteStore().getRemoteCount()));
}

// Defined here, where both types are complete: the header only forward-declares
// VirtualControlsList and MfcHandler, and the unique_ptr members cannot destroy incomplete types.
ics_virtual_controls_universal_remotes_start::~ics_virtual_controls_universal_remotes_start() = default;

void ics_virtual_controls_universal_remotes_start::onScreenShow() {
    mList = std::make_unique<VirtualControlsList>(kStartScreen, kUniversalRemotesListName);
    mFocus = std::make_unique<MfcHandler>(kStartScreen);
    // A remote reported just before the screen came up is stored, then listed.
    bind([this] { showPopUp(); }, kBindCallNow, Data_VIRTUALCONTROLS_UGDO_MISMATCH_CHECK);
    // Calling at once also picks up a request made while this screen was not shown, such as the
    // one TryLocationAgain leaves behind.
    bind([this] { saveRemotesRequest(); }, kBindCallNow, Data_VIRTUALCONTROLS_UGDO_SAVE_REQUEST);
    bind([this] { storeLearnedRemote(); }, kBindCallNow, Data_VIRTUALCONTROLS_UGDO_REMOTE_COUNT);
    bind([this] { buildRemoteList(); }, kBindOnChange, Data_VIRTUALCONTROLS_UGDO_REMOTE_COUNT);
    bind([this] { buildRemoteList(); }, kBindOnChange, VSADP_VehSpdAvgDrvnAuth);
    // The "Add Remote" row in the display language.
    bind([this] { buildRemoteList(); }, kBindOnChange, DisplayLang);
    // The build listeners run only on a change, so the first build is made here. It has to come
    // before onFocusModeChanged is bound below, because that call puts the initial focus on stops
    // the build adds.
    buildRemoteList();
    // State 2 means the knob was already in use when the screen came up, so the first key acts at
    // once. State 1, set when the knob goes out of use, makes onEvent drop the first key after its
    // return.
    if (MFC_KEYPRESS.value() && MFC_ENABLED.value()) mRotaryModeState = 2;
    bind([this] { onRotarySteps(); }, kBindOnChange, MFC_ROTARY_STEPS);
    bind([this] { onFocusModeChanged(); }, kBindCallNow, MFC_KEYPRESS);
}

void ics_virtual_controls_universal_remotes_start::onScreenHide() {
    unbindAll();
    mUpDownFocused = 0;
    mInitialFocusShown = 0;
    mRotaryModeState = 0;
    plix::RhmiApi* api = GetRhmiApi();
    api->inspectResult(api->setDynamicListInitialRowIndex(kUniversalRemotesListId, 1), "setDynamicListInitialRowIndex",
                       "failed");
    mList.reset();
    mFocus.reset();
}

// Rebuilds rows and focus stops together from nothing, so a stop never points at a row of an
// earlier build. Without the list or focus object, as before the first show, it does nothing.
void ics_virtual_controls_universal_remotes_start::buildRemoteList() {
    if (!mList || !mFocus) return;
    VirtualControlsList::ContextPtr context = VirtualControlsList::makeContext(mList.get());
    mFocus->clear();
    mFocus->resetFocus();
    // One copy of the table: the rows and their focus stops stay in step.
    const std::vector<RemoteInfo> remotes = GetUniversalRemoteStore().getRemotes();
    // Counts from 1 as the focus stops do. With three remotes the stops get rows 1 to 3, "Add
    // Remote" gets row 4, and mRowCount ends at 4.
    mRowCount = 0;
    for (const RemoteInfo& remote : remotes) {
        if (mRowCount == mMaxRemotes) break;
        VirtualControlsList::addNormalRow(context, remote.getRemoteName(), std::string(), true);
        ++mRowCount;
        // Two stops on this screen: "Actuate" and "EditRemote".
        mFocus->addFocusElement(kUniversalRemotesListId, mRowCount, MfcHandler::kOffOnRow, "Actuate");
    }
    ++mRowCount;
    // Speed chooses only the picture here, with a small tolerance for the float comparison.
    // Whether adding is allowed is decided in addRemoteChosen when the row is used.
    const bool standing = std::fabs(VSADP_VehSpdAvgDrvnAuth.value() - mStationarySpeed) < 0.01f;
    VirtualControlsList::addNormalOrDisabledRow(context, GetCatalogueText(kAddRemoteText),
                                                standing ? kAddRemoteImage : kAddRemoteImageMoving, true, true);
    mFocus->addFocusElement(kUniversalRemotesListId, mRowCount, MfcHandler::kPlainRow, "AddRemote");
}

// Reached from the list and from the knob's Enter. The index is set before the dispatch because
// the edit and actuate handlers read it back; for "Add Remote" it is one past the last remote.
// Clearing the location flag makes storeLearnedRemote ask for a position again for the next
// remote. The element name is searched for inside the text, not compared with the whole of it.
void ics_virtual_controls_universal_remotes_start::onListRowElementEvent(const std::string&, int row,
                                                                         const std::string&,
                                                                         const std::string& elementText) {
    Data_VIRTUALCONTROLS_UGDO_SELECTED_INDEX.set(row);
    Data_VIRTUALCONTROLS_UGDO_LOCATION_AVAILABLE.set(false);
    if (elementText.find("AddRemote") != std::string::npos)
        addRemoteChosen();
    else if (elementText.find("EditRemote") != std::string::npos)
        editRemoteChosen();
    else if (elementText.find("Actuate") != std::string::npos)
        actuateChosen();
}

// The checks run in order and the first that applies gives the only notice: a moving vehicle with
// a full table gets the moving notice, not the maximum one.
void ics_virtual_controls_universal_remotes_start::addRemoteChosen() {
    Data_VIRTUALCONTROLS_FACEPLATE_BACK.set(false);
    if (UniversalRemotesVehicleMoving()) {
        SendToModel(evI_Remotes_DWL_Snackbar::kId);
    } else if (LIN_ANTENNA_STATUS.value() == UGDOAntSts_Feature_Inhibit) {
        SendToModel(evG_Universal_Remote_Unavailable::kId);
    } else if (Data_VIRTUALCONTROLS_UGDO_REMOTE_COUNT.value() == mMaxRemotes) {
        SendToModel(evI_Remotes_Max_Snackbar::kId);
    } else {
        // Reserved before the learning sequence starts, since storeLearnedRemote later files the
        // new remote under this channel.
        Data_VIRTUALCONTROLS_UGDO_TARGET_CHANNEL.set(GetUniversalRemoteStore().getFreeChannel());
        SendToModel(evG_Remote_Handheld_Mode::kId);
    }
}

// The moving check comes before the lookup, so a moving vehicle gets its notice even for a row
// without a record.
void ics_virtual_controls_universal_remotes_start::editRemoteChosen() {
    if (UniversalRemotesVehicleMoving()) {
        SendToModel(evI_Remotes_Edit_ParkMode_Snackbar::kId);
        return;
    }
    const RemoteInfo remote = RemoteAtSelectedRow();
    if (remote.getChannelNum() == 0) {
        plix::Logger(kRemotesTag).log("No remote to edit at row", Data_VIRTUALCONTROLS_UGDO_SELECTED_INDEX.value());
        return;
    }
    Data_VIRTUALCONTROLS_UGDO_SELECTED_CHANNEL.set(static_cast<std::uint8_t>(remote.getChannelNum()));
    SendToModel(evG_Remote_Options::kId);
}

// Unlike adding and editing, this has no moving check: a remote can be actuated while driving.
void ics_virtual_controls_universal_remotes_start::actuateChosen() {
    const RemoteInfo remote = RemoteAtSelectedRow();
    if (remote.getChannelNum() == 0) {
        plix::Logger(kRemotesTag).log("No remote to actuate at row", Data_VIRTUALCONTROLS_UGDO_SELECTED_INDEX.value());
        return;
    }
    const auto channel = static_cast<std::uint8_t>(remote.getChannelNum());
    Data_VIRTUALCONTROLS_UGDO_SELECTED_CHANNEL.set(channel);
    LinChannelAdapter::getInstance().sendToLin(kActuateChannel, channel);
    plix::Logger(kRemotesTag).log("Actuate Remote of Channel:", channel);
}

// Here the row's text is itself an event id in digits. Text that gives 0 or less is logged and
// dropped, so it never reaches the statecharts.
void ics_virtual_controls_universal_remotes_start::onListRowEvent(const std::string&, int row,
                                                                  const std::string& text) {
    const int eventId = ParseInt(text.c_str());
    if (eventId <= 0) {
        plix::Logger(kStartTag).log("Row without an event, dropped", row);
        return;
    }
    SendToModel(eventId);
}

// Acts only when the count is exactly one above the store's, for example 4 against 3 stored. After
// adding, the count is taken from the store again: 4 against 4 makes a repeated call return at the
// first test, and if nothing was added the count falls back to 3.
void ics_virtual_controls_universal_remotes_start::storeLearnedRemote() {
    UGDOPersistantDataHandler& store = GetUniversalRemoteStore();
    if (Data_VIRTUALCONTROLS_UGDO_REMOTE_COUNT.value() != store.getRemoteCount() + 1) return;
    if (!Data_VIRTUALCONTROLS_UGDO_LOCATION_AVAILABLE.value()) SaveRemoteLocation();
    const std::uint8_t channel = Data_VIRTUALCONTROLS_UGDO_TARGET_CHANNEL.value();
    // Tested a second time because SaveRemoteLocation has run in between. If there is still no
    // position, the remote is kept with 0, 0 and the user is offered another try, so a learned
    // remote is not lost for want of a location.
    if (!Data_VIRTUALCONTROLS_UGDO_LOCATION_AVAILABLE.value()) {
        store.addRemote(channel, 0, 0);
        Data_VIRTUALCONTROLS_UGDO_REMOTE_COUNT.set(static_cast<std::uint8_t>(store.getRemoteCount()));
        SendToModel(evI_Remote_Try_Location_Dailog::kId);
        return;
    }
    store.addRemote(channel, GPSC_PPSLong.value(), GPSC_PPSLat.value());
    Data_VIRTUALCONTROLS_UGDO_REMOTE_COUNT.set(static_cast<std::uint8_t>(store.getRemoteCount()));
    Data_VIRTUALCONTROLS_UGDO_ERASED_CHANNEL.set(0);
}

void ics_virtual_controls_universal_remotes_start::showPopUp() {
    if (!Data_VIRTUALCONTROLS_UGDO_MISMATCH_CHECK.value()) return;
    plix::Logger("ics_virtual_controls_universal_remotes_start::showPopUp").log("mismatchdata", true);
    SendToModel(evG_Universal_Remote_Mismatch::kId);
    // Lowered after the event so that one mismatch gives one pop-up; if lowering it calls this
    // listener again, the first test ends that call.
    Data_VIRTUALCONTROLS_UGDO_MISMATCH_CHECK.set(false);
}

void ics_virtual_controls_universal_remotes_start::saveRemotesRequest() {
    if (Data_VIRTUALCONTROLS_UGDO_SAVE_REQUEST.value() == 0) return;
    if (!GetUniversalRemoteStore().updateAndSaveRemotesData())
        plix::Logger(kStartTag).log("updateAndSaveRemotesData failed");
    // Cleared even when saving failed, so a failure is logged once and not retried until the
    // request is raised anew.
    Data_VIRTUALCONTROLS_UGDO_SAVE_REQUEST.set(0);
}

// --- Rotary handling -----------------------------------------------------------

void ics_virtual_controls_universal_remotes_start::dropListFocus() {
    if (!mFocus) return;
    mFocus->removeListFocus();
    mFocus->resetFocus();
}

// The first event after the knob comes back into use is swallowed, whatever its id, since it only
// made the focus visible. Up and Down move the focus off the list and note it in mUpDownFocused,
// so the next rotation starts from the first stop. Right and Back are consumed here; ids without a
// case go to the dispatcher.
void ics_virtual_controls_universal_remotes_start::onEvent(const std::string&, int eventId) {
    if (mInitialFocusShown == 1 && mRotaryModeState == 1) {
        mInitialFocusShown = 0;
        return;
    }
    switch (eventId) {
    case evG_MFC_Up_Press::kId:
        mUpDownFocused = 1;
        dropListFocus();
        SetScreenFocus(kStartScreen, 2, 1);
        return;
    case evG_MFC_Down_Press::kId:
        mUpDownFocused = 1;
        dropListFocus();
        SetScreenFocus(kStartScreen, 2, ControlsActive.value() ? 2 : 3);
        return;
    case evG_MFC_Left_Press::kId:
        dropListFocus();
        PassToDispatcher(evG_AppHome_back::kId);
        return;
    case evG_MFC_Enter_Press::kId: {
        if (!mFocus) return;
        std::string listId;
        std::uint16_t row = 0;
        std::string element;
        const std::int32_t kind = mFocus->getFocusedItem(listId, row, element);
        // Kind 1 carries an event id as text, kind 0 the name of a stop. Focus rows count from 1
        // and the store from 0, so row 2 is passed on as index 1; other kinds do nothing.
        if (kind == 1)
            onListRowEvent(listId, row, element);
        else if (kind == 0)
            onListRowElementEvent(listId, row - 1, std::string(), element);
        return;
    }
    case evG_MFC_Right_Press::kId:
    case evG_MFC_Back_Press::kId:
        return;
    default:
        PassToDispatcher(eventId);
        return;
    }
}

// The screen focus is withdrawn first so that only the list shows one.
void ics_virtual_controls_universal_remotes_start::onRotarySteps() {
    const std::int8_t steps = MFC_ROTARY_STEPS.value();
    if (OverlayHoldsKnob() || steps == 0 || mRowCount == 0 || !mFocus) return;
    SetScreenFocus(kStartScreen, 0, 0);
    if (mUpDownFocused == 1 || mInitialFocusShown == 1) {
        // The first step lands on the first stop; the rest move on from it.
        mFocus->setInitialFocus();
        // A turn of 3 lands on the first stop and moves 2 further. A turn of -2 leaves -3, which
        // is not above 0, so a backward turn just lands on the first stop.
        const auto rest = static_cast<std::int8_t>(steps - 1);
        if (rest > 0) mFocus->handleRotary(rest);
        mUpDownFocused = 0;
    } else {
        mFocus->handleRotary(steps);
    }
    mInitialFocusShown = 0;
}

// Runs at show and whenever the knob comes into or goes out of use. Going out sets state 1, and
// together with the initial-focus flag set on its return this makes onEvent drop one key. With the
// knob disabled only mUpDownFocused is cleared.
void ics_virtual_controls_universal_remotes_start::onFocusModeChanged() {
    mUpDownFocused = 0;
    if (!MFC_ENABLED.value() || !mFocus) return;
    if (MFC_KEYPRESS.value()) {
        mInitialFocusShown = 1;
        mFocus->setInitialFocus();
    } else {
        mInitialFocusShown = 0;
        mRotaryModeState = 1;
        dropListFocus();
    }
}

// --- The dialogs ------------------------------------------------------------------

namespace {

// Sends the command only. The record stays in the store until the module confirms, which is what
// SelectedRemoteDeleted looks for.
void DeleteSelectedRemote() {
    RtosHandler::deleteUgdoChannels(false, Data_VIRTUALCONTROLS_UGDO_SELECTED_CHANNEL.value());
}

void DeleteAllRemotes() { RtosHandler::deleteUgdoChannels(true, kUgdoAllChannels); }

// The module's confirmation has removed the remote (every remote).
bool SelectedRemoteDeleted() {
    const int channel = Data_VIRTUALCONTROLS_UGDO_SELECTED_CHANNEL.value();
    const std::vector<RemoteInfo> remotes = GetUniversalRemoteStore().getRemotes();
    const bool deleted = std::none_of(remotes.begin(), remotes.end(),
                                      [channel](const RemoteInfo& remote) { return remote.getChannelNum() == channel; });
    if (!deleted) plix::Logger(kRemotesTag).log("Delete Channel not confirmed by the module, remote kept:", channel);
    return deleted;
}

bool AllRemotesDeleted() {
    const bool deleted = GetUniversalRemoteStore().getRemoteCount() == 0;
    if (!deleted) plix::Logger(kRemotesTag).log("Delete All Channels not confirmed by the module, remotes kept");
    return deleted;
}

void SaveLocationOfSelectedRemote() {
    const plix::Logger log("UniversalRemotesLocationSaveDialog");
    UGDOPersistantDataHandler& store = GetUniversalRemoteStore();
    const int index = Data_VIRTUALCONTROLS_UGDO_SELECTED_INDEX.value();
    // A position that cannot be trusted would place the remote wrongly: the
    // saved one stays.
    if (!IsUgdoPositionUsable()) {
        log.log("Vehicle position not usable, location kept for remote", index);
        return;
    }
    // The sign is tested before the narrowing cast: an index of -1 would otherwise reach the store
    // as 255.
    if (index < 0 || !store.setRemoteLocation(static_cast<std::uint8_t>(index), GPSC_PPSLat.value(),
                                              GPSC_PPSLong.value())) {
        log.log("No remote at the selected index", index);
        return;
    }
    if (!store.updateAndSaveRemotesData()) log.log(0, "k_remote_data_result failed");
}

// The save is only requested here; the start screen's saveRemotesRequest writes the table when it
// is next bound or sees the change.
void TryLocationAgain() {
    SaveRemoteLocation();
    Data_VIRTUALCONTROLS_UGDO_SAVE_REQUEST.set(1);
}

// The own event is kept back, so the dialog stays up while the module works, and the result is
// checked when it goes down.
const UgdoDialogBehaviour kDeleteDialog = {"6043", nullptr, evG_Erase_Remote::kId, &DeleteSelectedRemote, false,
                                           true, &SelectedRemoteDeleted, evG_Universal_Remote_Unavailable::kId};
const UgdoDialogBehaviour kDeleteAllDialog = {"6044", nullptr, evG_Erase_All_Remotes::kId, &DeleteAllRemotes, false,
                                              true, &AllRemotesDeleted, evG_Universal_Remote_Unavailable::kId};
// With no result to check, the refusal event of 0 is never sent.
const UgdoDialogBehaviour kLocationSaveDialog = {"6057", "UniversalRemotesLocationSaveDialog",
                                                 evG_Remote_Location_Save::kId, &SaveLocationOfSelectedRemote, true,
                                                 false, nullptr, 0};
const UgdoDialogBehaviour kLocationNotDetected = {"6056", "ics_virtualcontrols_geolocation_not_detected",
                                                  evG_Remote_Try_Location_Again::kId, &TryLocationAgain, true, false,
                                                  nullptr, 0};

}  // namespace

// Keeps a reference, not a copy, so the behaviour row must outlive the dialog; the rows above are
// constants of static duration.
UgdoDialog::UgdoDialog(const UgdoDialogBehaviour& behaviour)
    : plix::ScreenBase(behaviour.screenId), mBehaviour(behaviour) {}

void UgdoDialog::onScreenShow() {
    if (mBehaviour.tag != nullptr) plix::Logger(mBehaviour.tag).log("onScreenShow");
    // Has to come before the bind below, which calls updateDialogFocus at once and with it
    // mFirstTurn.follow().
    mFirstTurn.atShow();
    bind([this] { updateDialogFocus(); }, kBindEverySetCallNow, DIALOG_MFC_KEYPRESS);
    if (mBehaviour.leavesOnMove) bind(&RtosHandler::leaveUgdoEditOnMove, kBindEverySetCallNow, VSADP_VehSpdAvgDrvnAuth);
}

// A dialog still waiting for the module is judged here: if the result has not come about and the
// vehicle stands, the refusal goes out. The flag is then cleared so that the next show does not
// inherit it.
void UgdoDialog::onScreenHide() {
    if (mBehaviour.tag != nullptr) plix::Logger(mBehaviour.tag).log("onScreenHide");
    unbindAll();
    // Leaving because the vehicle moves has its own notice.
    if (mAwaitingAnswer && VMMP_VehMtnMvmtStatAuth.value() <= 0) refuseUnlessDone();
    mAwaitingAnswer = false;
}

// The action runs before its event is passed on, so the statecharts react only after the work is
// done. An own event that is kept back arms mAwaitingAnswer if the row has a check.
void UgdoDialog::onEvent(const std::string&, int eventId) {
    if (mFirstTurn.takesTurn(eventId)) return;
    if (eventId == mBehaviour.ownEvent) {
        mBehaviour.action();
        if (!mBehaviour.passesOwnEvent) {
            mAwaitingAnswer = mBehaviour.done != nullptr;
            return;
        }
        SendToModel(eventId);
        if (mBehaviour.done != nullptr) refuseUnlessDone();
        return;
    }
    // Cancelled: no answer is waited for any more.
    if (eventId == evG_Remotes_Cancel::kId) mAwaitingAnswer = false;
    SendToModel(eventId);
}

// Needs a row with a done function. Both callers ensure it: one tests the pointer, the other
// relies on mAwaitingAnswer, which is set only when the pointer is not null.
void UgdoDialog::refuseUnlessDone() {
    if (!mBehaviour.done()) SendToModel(mBehaviour.refusalEvent);
}

void UgdoDialog::updateDialogFocus() {
    if (!MFC_ENABLED.value()) return;
    const bool on = DIALOG_MFC_KEYPRESS.value();
    mFirstTurn.follow();
    SetScreenFocus(screenId, on ? 1 : 0, on ? 1 : 0);
}

ics_virtualcontrols_options_delete_dialog::ics_virtualcontrols_options_delete_dialog() : UgdoDialog(kDeleteDialog) {}

ics_virtualcontrols_options_delete_all_dialog::ics_virtualcontrols_options_delete_all_dialog()
    : UgdoDialog(kDeleteAllDialog) {}

UniversalRemotesLocationSaveDialog::UniversalRemotesLocationSaveDialog() : UgdoDialog(kLocationSaveDialog) {}

ics_virtualcontrols_geolocation_not_detected::ics_virtualcontrols_geolocation_not_detected()
    : UgdoDialog(kLocationNotDetected) {}

}  // namespace vz::csm
