/*
 * Draws a short bar of control rows and fixed icons and turns taps on them into vehicle requests
 * and statechart events. onScreenShow binds the vehicle data; a change in the row data runs
 * prepareList, which fetches an ordered list of codes and lets the builder of each shown code add
 * a row whose text is its event number. A tap brings that number back to onListRowEvent, which
 * looks up the action. The fixed icons get their state from the update functions and send their
 * taps through onEvent. The constructor fills the builder and action tables, so they are ready
 * before the first showing.
 */
#include "screens/virtual_controls/smart_controls/persistent_bar.h"

#include <mutex>
#include <utility>

#include "app/event_loop.h"
#include "app/log.h"
#include "app/store/shared_bindables.h"
#include "app/text_util.h"
#include "hmi/controller/hmi_data.h"
#include "hmi/controller/zerm.h"
#include "plix/binding/app_context.h"
#include "plix/binding/pool_actions.h"
#include "plix/binding/pools/pools_group1.h"
#include "plix/binding/pools/pools_group2.h"
#include "plix/binding/pools/pools_group3.h"
#include "plix/screen/bindable_logic.h"
#include "screens/data/data_items.h"
#include "screens/virtual_controls/common/pool_value.h"
#include "screens/virtual_controls/base/rear_steering_request.h"
#include "screens/virtual_controls/base/event_action_handler.h"
#include "screens/virtual_controls/smart_controls/lane_keep_assist_selection.h"
#include "screens/virtual_controls/smart_controls/row_actions.h"
#include "screens/virtual_controls/smart_controls/row_events.h"
#include "screens/virtual_controls/base/request_wrappers.h"
#include "screens/virtual_controls/base/screen_conventions.h"
#include "services/hmi_services.h"
#include "services/smart_control_handler.h"
#include "statechart/model/view_manager/CViewManager.h"
#include "text/text_front_end.h"
#include "vehicle/link/app_channel_adapter.h"
#include "vehicle/link/app_channel_messages.h"
#include "vehicle/link/int_data_items.h"
#include "vehicle/link/susd_data_items.h"

namespace vz::csm {

// Both press flags are static, so they belong to no single bar, and neither onScreenShow nor
// onScreenHide clears them. A press flagged before the bar is hidden still counts as running
// afterwards, until its release, handleVirtualOffExit (for the vehicle-off press) or
// resetPressStates ends it.
bool ics_persistent_smart_controls::mIsLongPressEnabled = false;
bool ics_persistent_smart_controls::mIsLkaLongPress = false;

namespace {

constexpr const char* kPersistentBarTag = "ics_persistent_smart_controls";
constexpr const char* kPersistentBarScreenId = "6078";
constexpr const char* kPersistentBarListName = "ics_persistent_smart_controls_list";
constexpr int kNoCameraView = 5;
constexpr int kEmptyImage = 717;

// Row events: those the pop-up shares, and the bar's own.
using namespace SmartControlEvents;
constexpr std::uint32_t kSkewstepCancel = 27837;
constexpr std::uint32_t kPersistentBarGloveBoxOpen = 27724;
constexpr std::uint32_t kDomeLightOff = 27631;
constexpr std::uint32_t kDomeLightOn = 27632;
constexpr std::uint32_t kNone = 21204;
constexpr std::uint32_t kParkAssistOn = 27663;
constexpr std::uint32_t kRearAutoBrakingSelection = 27854;

// Events of the fixed icons and of the long press.
constexpr int kHomeVirtCtrl = 21213;
constexpr int kLaneKeepAssistLong = 21242;
constexpr int kPersistentBarLaneKeepAssist = 21232;
constexpr int kSmartControlSelected = 21257;
constexpr int kHomeSettings = 21445;
constexpr int kHeadLightsOpen = 27646;
constexpr int kHeadlightBarClose = 21310;
constexpr int kHeadlightMenu = 21309;
constexpr int kLaneKeepSnackBarDisable = 27876;
constexpr int kLaneKeepAssistSnackbar = 27875;
constexpr int kVirtualOffEntry = 21426;
constexpr int kVirtualOffExit = 21427;
constexpr int kPersistentBarPpmVehicleOff = 21346;
// The closes of the pages that lie over the controls home: the outlets, range
// reserve, peek-in and summary pages, and the one-pedal settings opened from
// their snack bar.
constexpr int kOutletPageClose = 21290;
constexpr int kOnePedalOverlayClose = 21348;

// At this progress a release only ends the virtual off: the burn-down
// screen has sent the vehicle-off request.
constexpr int kVirtualOffDone = 98;

bool CameraViewShown() { return PoolValue(RES_CAMERA_SUPPORT_VIEW) != kNoCameraView; }

// Several screens can be registered under one id; a single shown one is enough. An id with nothing
// registered counts as not shown.
bool ScreenShown(int id) {
    for (const plix::BindableScreenLogic* logic : plix::BindableScreenLogic::registeredUnder(std::to_string(id)))
        if (logic->shown) return true;
    return false;
}

// The outlets, range reserve, peek-in or summary page is up (over the
// controls home, which may still be the screen recorded as in front when the
// page came while a pop-up was up).
bool OutletPageShown() {
    for (int id = 6113; id <= 6116; ++id)
        if (ScreenShown(id)) return true;
    return false;
}

// The flag by itself does not prove that the page is up, so screen 6015 must be shown as well.
// This feeds the test in onEvent that decides whether a tap on the controls icon has anything to
// do.
bool OnePedalOverlayShown() { return SMARTCONTROLS_OPD_SETTINGS_INTERNAL.value() && ScreenShown(6015); }

bool PageOverTheHome() { return OutletPageShown() || OnePedalOverlayShown(); }

// The controls icon brings the controls home: a page over the home closes as
// its X closes it, else the home would come back under it, unseen.
void CloseThePagesOverTheHome() {
    if (OutletPageShown()) SendToModel(kOutletPageClose);
    // Goes by the flag alone, without asking whether screen 6015 is shown, and clears it, so that
    // a flag left set cannot make the next tap send the close again.
    if (SMARTCONTROLS_OPD_SETTINGS_INTERNAL.value()) {
        SendToModel(kOnePedalOverlayClose);
        SMARTCONTROLS_OPD_SETTINGS_INTERNAL.set(false);
    }
}

bool PersistentBarContains(const std::string& text, const char* part) { return text.find(part) != std::string::npos; }

// The state of the lane-keep-assist icon drawn greyed: lane keep assist is
// on, so a tap asks for its snack bar, and the snack bars are held back.
constexpr int kLaneKeepIconHeldBack = 3;

// The bars that follow the view manager's pop-ups-blocked state into
// PopupsBlocked (set on the main loop): the first one made starts the
// following, the last one destroyed stops it.
std::mutex& FollowersLock() {
    static std::mutex lock;
    return lock;
}

int& Followers() {
    static int count = 0;
    return count;
}

void FollowPopupsBlocked() {
    // The count and the watcher change under one lock. Otherwise a bar being made while the last
    // one is destroyed could have its new watcher removed and be left without one.
    std::lock_guard<std::mutex> hold(FollowersLock());
    // The count is compared before it rises: the first bar sees 0 and goes on to set the watcher,
    // the second sees 1 and returns.
    if (Followers()++ > 0) return;
    // The watcher captures no bar, and the posted task holds just the bool, so a task that runs
    // after the last bar is gone still touches nothing of it.
    CViewManager::setPopupsBlockedWatcher([](bool blocked) {
        plix::PostToMainLoop([blocked] { PopupsBlocked.set(blocked); }, "PopupsBlocked");
    });
}

void StopFollowingPopupsBlocked() {
    std::lock_guard<std::mutex> hold(FollowersLock());
    if (--Followers() == 0) CViewManager::setPopupsBlockedWatcher({});
}

}  // namespace

ics_persistent_smart_controls::ics_persistent_smart_controls() : plix::ScreenBase(kPersistentBarScreenId) {
    FollowPopupsBlocked();
    // The key is the code that the priority list handler gives for a row. The two lists number the
    // same rows differently: the dome light is 14 here and 12 in the camera table, so a code means
    // nothing without knowing which list it came from.
    const std::pair<std::uint16_t, RowBuilder> vc[] = {
        {0, [this] { addOnePedalDrivingRow(); }},   {1, [this] { addSkewstepCancelRow(); }},
        {2, [this] { addTractionControlRow(); }},   {3, [this] { addVehicleOffRow(); }},
        {4, [this] { addExtendRow(); }},            {13, [this] { addGloveBoxRow(); }},
        {14, [this] { addDomeLightRow(); }},        {15, [this] { addMotionSensorRow(); }},
        {16, [this] { addAutoHighBeamsRow(); }},    {17, [this] { addPowerOutletsRow(); }},
        {18, [this] { addVehicleOffUnavailableRow(); }},
    };
    const std::pair<std::uint16_t, RowBuilder> camera[] = {
        {0, [this] { addParkAssistRow(); }},        {1, [this] { addRearAutoBrakingRow(); }},
        {10, [this] { addVehicleOffRow(); }},       {11, [this] { addVehicleOffUnavailableRow(); }},
        {12, [this] { addDomeLightRow(); }},        {13, [this] { addGloveBoxRow(); }},
        {14, [this] { addAutoHighBeamsRow(); }},    {15, [this] { addOnePedalDrivingRow(); }},
        {16, [this] { addTractionControlRow(); }},  {17, [this] { addExtendRow(); }},
        {18, [this] { addSkewstepCancelRow(); }},
    };
    for (const auto& entry : vc) mVcRowBuilders.insert(entry);
    for (const auto& entry : camera) mCameraRowBuilders.insert(entry);
    // Fills the gaps left in the tables above: codes 5 to 12 in the first and 2 to 9 in the camera
    // table. Channel 3, for example, is code 7 in the first and 4 in the second, and its row
    // carries event 21357 + 3 = 21360, which mRemoteActions maps back to 3.
    for (std::uint8_t channel = 1; channel <= 8; ++channel) {
        mVcRowBuilders[static_cast<std::uint16_t>(4 + channel)] = [this, channel] { addRemoteRow(channel); };
        mCameraRowBuilders[static_cast<std::uint16_t>(1 + channel)] = [this, channel] { addRemoteRow(channel); };
        mRemoteActions[kUniversalRemoteBase + channel] = channel;
    }

    // The shared actions go in first, so an assignment below replaces a shared entry that has the
    // same event.
    SmartControlActions::addSharedRowActions(mRowActions);
    mRowActions[kSkewstepCancel] = [] { DriveandParkActionHandler::sendRearSteeringModeRequest(); };
    mRowActions[kPpmOffVerify] = [] { SmartControlActions::vehicleOff(); };
    mRowActions[kXkvExtendMode] = [] { AppChannelAdapter::getInstance().openXkvApp(); };
    mRowActions[kCancel] = [] { plix::SendEvent(static_cast<int>(kCancel)); };
    mRowActions[kPersistentBarGloveBoxOpen] = [] { SendVirtCtlIntrCmptRelReqd(1); };
    mRowActions[kDomeLightOff] = [] { SendVCDLR_DomeLgt(1); };
    mRowActions[kDomeLightOn] = [] { SendVCDLR_DomeLgt(2); };
    mRowActions[kParkAssistOn] = [] { SendPASftBtnSeltdStatRw(1); };
    // The current selection is read at the tap and not when the row was drawn, so the request goes
    // by the vehicle's state at that moment: 1 if the value is set, else 2.
    mRowActions[kRearAutoBrakingSelection] = [] { SendRrVirtBmpVirtCtlReq(RrVirtBmpCurrSeltnVal.value() ? 1 : 2); };
}

ics_persistent_smart_controls::~ics_persistent_smart_controls() {
    // The row context was built on the list's raw pointer, so it has to go before the list.
    // onScreenShow and onScreenHide keep the same order.
    mRowContext.reset();
    mList.reset();
    StopFollowingPopupsBlocked();
}

void ics_persistent_smart_controls::resetPressStates() {
    mIsLongPressEnabled = false;
    mIsLkaLongPress = false;
}

// --- Show and hide -----------------------------------------------------------

void ics_persistent_smart_controls::onScreenShow() {
    plix::Logger("ics_persistent_smart_controls::onScreenShow  ").log("Entry");
    mRowContext.reset();
    mList.reset();
    // List and handler are made anew for each showing. prepareList needs both and returns at once
    // if either is missing.
    mList = std::make_unique<VPMList>(kPersistentBarScreenId, kPersistentBarListName);
    mPriorityListHandler = std::make_unique<SmartControlsPriorityListHandler>();
    PersistentControlIconState.set(1);

    auto rebuild = [this] { prepareList(); };
    // Binds one listener to each item passed, through a fold over the pack. The same rebuild
    // therefore runs whichever of the items changes.
    auto bind = [this](int flags, const std::function<void()>& listener, auto&... items) {
        (BindWhileShown(*this, items, flags, listener), ...);
    };
    // These are the items that decide which rows there are, how they look and whether the arrow
    // can be used. A builder that reads a further item needs it listed here too, or its row keeps
    // the old picture until something else changes.
    bind(kBindOnChange, rebuild, RES_CAMERA_SUPPORT_VIEW,
         // vehicle off
         PPMShwVehOffSwMnReqd, PPMShwVehOffSwRedntReqd, SUM_PPMShwVehOffSwMnReqd_LcFA,
         SUM_PPMShwVehOffSwRedntReqd_LcFA,
         // extend
         PPMShwVehOnExtModeSwReqd, PPMVehOnExtModeActv, VhStShVehOnExtdMdSwReqd, XkvSmartControlDisabled,
         // vehicle moving
         VMMP_VehMtnMvmtStatAuth,
         // one-pedal driving
         OnePedalDriveVisibility, VirtOnePedDrvCtlAval, OnePedDrvCurrSeltnVal, LatchedOnePedalDriveSelection,
         // diagonal driving
         RrStrgModeSmrtCtlIcnReqd, LatchedRearSteeringIndication,
         // traction control
         TractionSmartControlAvailable, TractionControlState,
         // glove box
         VirtCtlIntrCmptRelCtlAval,
         // dome light
         CrtsyLgtSmrtIconReqd, VCDLS_DomeLgtAval, VCDLS_DomeLgtCurrSeltnVal, LatchedDomeLightSelection,
         DomeAutoCheckState,
         // motion sensor
         VirtCtlAuxAlrmSnsCtlAval, AuxAlrmSnsCurrSeltnVal, LatchedAuxAlarmSensorSelection,
         // automatic high beams
         AutoHiBmSmrtIconReqd, VCAHBS_CtlAval, LatchedAutoHighBeamSelection,
         // power outlets
         DrvrSeltdOtltOffPwrMdVirCtlAvl, DrSeltdOtltOffPwMdVirCtlSeltnVl,
         // universal remotes
         RemotesAllowed, VIRTUALCONTROLS_UGDO_REMOTES_UNDER_GEOFENCING,
         // park assist
         PAVirtCtlAval, PrkAsstONOFFCstStAvl, SUM_PAVirtCtlAval_Av, VcParkAssistState,
         // rear automatic braking
         RrVirtBmpVirtCtlAval, RrVirtBmpCurrSeltnVal,
         // expansion, and the park-assist camera view, which holds the pop-up back
         SmartControlsExpandAllowed, ApaIsInCamera);
    // The first fill is made directly, so that the list does not wait for one of the items above
    // to change.
    prepareList();

    BindWhileShown(*this, LnKpAsstVirtCtlAval, kBindEverySetCallNow, &updateLkaIconVisible);
    // PopupsBlocked is written through the main loop by the watcher set in FollowPopupsBlocked;
    // listening to it here is what lets the icon turn grey, and back, while the bar is up.
    bind(kBindOnChange, &updateLkaIconState, LaneKeepAssistState, LnDtWrnCntrlFtrSt, PopupsBlocked);
    updateLkaIconState();
    BindWhileShown(*this, FTPP_VirtCtlHdPrkLmpsAvalAuth, kBindEverySetCallNow, &updateHeadlightsIconVisible);
    BindWhileShown(*this, DisplayLang, kBindEverySetCallNow, &updatePowerOutletText);
    bind(kBindEverySet, &postSettingsLauncherUpdate, IntDataItem524, IntDataItem523, ApaIsInCamera);
    postSettingsLauncherUpdate();
    bind(kBindOnChange, &updateControlIconState, VandrelWrnIndReq, VandrelFcsReq, APAWI_WrnIndReq, APAWI_FcsReq,
         RES_CAMERA_SUPPORT_VIEW);
    updateControlIconState();
    // Listens to the four signals that handleVirtualOffExit reads, so that a held press ends when
    // the vehicle withdraws the vehicle-off switch, without waiting for the finger to lift.
    bind(kBindOnChange, [this] { handleVirtualOffExit(); }, SUM_PPMShwVehOffSwMnReqd_LcFA,
         SUM_PPMShwVehOffSwRedntReqd_LcFA, PPMShwVehOffSwMnReqd, PPMShwVehOffSwRedntReqd);
}

void ics_persistent_smart_controls::onScreenHide() {
    plix::Logger("ics_persistent_smart_controls::onScreenHide  ").log("Entry");
    mRowContext.reset();
    mList.reset();
    mPriorityListHandler.reset();
    unbindAll();
}

// --- The list ------------------------------------------------------------------

void ics_persistent_smart_controls::prepareList() {
    // Both are null while the bar is hidden, so a call at that time does nothing.
    if (mList == nullptr || mPriorityListHandler == nullptr) return;
    mPriorityList.clear();
    const bool vcList = !CameraViewShown();
    // The choice made here must match the table used below, as the codes of the two lists overlap:
    // code 0 is one-pedal driving in one and park assist in the other.
    mPriorityList = vcList ? mPriorityListHandler->getVCSmartControls() : mPriorityListHandler->getPriorityList();
    const std::size_t count = mPriorityList.size();
    mRowContext.reset();
    // addRow works just while this context exists, that is, between this line and the reset at the
    // end.
    mRowContext.emplace(mList.get());
    const plix::Logger log("ics_persistent_smart_controls::prepareList :: ");
    if (count == 0) {
        log.log("Priority list is empty");
        // No fill function runs for an empty list, so an arrow left over from a longer list has to
        // be hidden here.
        ExpandArrowVisible.set(false);
    } else {
        // On display types 10 and 11 a short list is pushed down to end on the third row.
        mRowContext->padRows(IsDisplayType10Or11(), static_cast<int>(count), 3);
        if (vcList)
            fillVcRows(count);
        else
            fillCameraRows(count);
        log.log("delete list");
    }
    mRowContext.reset();  // the rows go to the renderer
}

bool ics_persistent_smart_controls::fillRows(const std::map<std::uint16_t, RowBuilder>& builders, std::size_t count) {
    // The bar has three places. Up to three codes each get a row; from four on, two rows are drawn
    // and the third place is left to the arrow. With 3 codes this gives 2, the line after the loop
    // adds the third and the result is false; with 5 it gives 2 and the result is true.
    const std::size_t shownRows = count >= 3 ? 2 : count;
    auto build = [&builders](std::uint16_t code) {
        const auto builder = builders.find(code);
        // An unknown code is logged and skipped, and the next code does not move up in its place:
        // it still counts, so four codes with an unknown first one give one row and the arrow.
        if (builder == builders.end()) {
            plix::Logger(kPersistentBarTag).log(static_cast<int>(code));
            return;
        }
        builder->second();
    };
    for (std::size_t i = 0; i < shownRows; ++i) build(mPriorityList[i]);
    if (count == 3) build(mPriorityList[2]);
    return count >= 4;
}

void ics_persistent_smart_controls::fillVcRows(std::size_t count) {
    // The arrow state decides what a tap does in onEvent: 0 nothing, 1 opens the pop-up, 2 closes
    // it. A state of 2 is kept through a rebuild, as setting it back to 1 would make the next tap
    // ask to open a pop-up that is already up. With three codes or fewer the state is left alone
    // and the arrow is just hidden.
    const bool more = fillRows(mVcRowBuilders, count);
    if (more) {
        // While the park-assist camera view is up the view manager holds the
        // smart-controls pop-up back: the arrow is drawn unusable there, as
        // over a camera view.
        if (!SmartControlsExpandAllowed.value() || ApaIsInCamera.value())
            ExpandArrowState.set(static_cast<eExpandedArrow>(0));
        else if (PoolValue(ExpandArrowState) != 2)
            ExpandArrowState.set(static_cast<eExpandedArrow>(1));
    }
    ExpandArrowVisible.set(more);
}

void ics_persistent_smart_controls::fillCameraRows(std::size_t count) {
    const bool more = fillRows(mCameraRowBuilders, count);
    // Over a camera view the arrow is shown but inert, even if its state was 2 before.
    if (more) ExpandArrowState.set(static_cast<eExpandedArrow>(0));
    ExpandArrowVisible.set(more);
}

void ics_persistent_smart_controls::addRow(std::uint32_t eventId, int imageId) {
    if (!mRowContext) return;
    // The event number travels as the row's text and is the one link between a row and its action:
    // onListRowEvent turns it back into a number and looks it up.
    mRowContext->addLayoutRow(std::string(), std::to_string(eventId), imageId, kEmptyImage, true);
}

void ics_persistent_smart_controls::addOnePedalDrivingRow() {
    const bool on = PoolValue(LatchedOnePedalDriveSelection) == 1;
    // Here, as for traction control and the dome light, the event names the state drawn and not
    // the one wanted. A dome light drawn as on carries 27632, whose action sends 2; drawn as off
    // it carries 27631 and sends 1.
    addRow(on ? kOnePedalDrivingOn : kOnePedalDrivingOff, on ? 927 : 928);
}

void ics_persistent_smart_controls::addSkewstepCancelRow() { addRow(kSkewstepCancel, 929); }

void ics_persistent_smart_controls::addTractionControlRow() {
    const bool on = PoolValue(TractionControlState) != 0;
    addRow(on ? kTractionControlOn : kTractionControlOff, on ? 948 : 947);
}

void ics_persistent_smart_controls::addVehicleOffRow() { addRow(kPpmOffVerify, 888); }

void ics_persistent_smart_controls::addExtendRow() {
    // The first request wins if both are present, so there is one extend row at most. If neither
    // is set no row is added, although the code was counted when the rows were shared out.
    if (PPMShwVehOnExtModeSwReqd.value()) {
        addRow(kPpmExtendMode, PPMVehOnExtModeActv.value() ? 895 : 894);
    } else if (VhStShVehOnExtdMdSwReqd.value()) {
        addRow(kXkvExtendMode, XkvSmartControlDisabled.value() != 0 ? 931 : 930);
    }
}

void ics_persistent_smart_controls::addRemoteRow(std::uint8_t channel) {
    // Images run in step with the channels: 932 for channel 1 to 939 for channel 8.
    addRow(kUniversalRemoteBase + channel, 931 + channel);
}

void ics_persistent_smart_controls::addGloveBoxRow() { addRow(kPersistentBarGloveBoxOpen, 940); }

void ics_persistent_smart_controls::addDomeLightRow() {
    const bool on = PoolValue(LatchedDomeLightSelection) == 1;
    addRow(on ? kDomeLightOn : kDomeLightOff, on ? 941 : 942);
}

void ics_persistent_smart_controls::addMotionSensorRow() {
    const bool on = PoolValue(LatchedAuxAlarmSensorSelection) == 1;
    // The other way round from the dome light row: a sensor that is on carries the Off event. The
    // automatic high beams follow the same pattern, so the on and off events cannot be swapped
    // over by one rule for all rows.
    addRow(on ? kMotionSensorOff : kMotionSensorOn, on ? 896 : 897);
}

void ics_persistent_smart_controls::addAutoHighBeamsRow() {
    const bool on = PoolValue(LatchedAutoHighBeamSelection) == 1;
    addRow(on ? kAutoHighBeamsOff : kAutoHighBeamsOn, on ? 945 : 946);
}

void ics_persistent_smart_controls::addPowerOutletsRow() {
    // The active picture needs a standing vehicle (0) as well as the selection 2. Once the vehicle
    // moves, the row is redrawn as inactive even if the selection stays; the event is the same in
    // both cases.
    const bool active = VMMP_VehMtnMvmtStatAuth.value() == 0 && PoolValue(DrSeltdOtltOffPwMdVirCtlSeltnVl) == 2;
    addRow(kPowerOutletStart, active ? 943 : 944);
}

void ics_persistent_smart_controls::addVehicleOffUnavailableRow() { addRow(kNone, 1027); }

void ics_persistent_smart_controls::addParkAssistRow() {
    // The state changes the picture alone: a tap sends the same request with 1 whether park assist
    // is shown on or off.
    addRow(kParkAssistOn, VcParkAssistState.value() != 0 ? 949 : 950);
}

void ics_persistent_smart_controls::addRearAutoBrakingRow() {
    addRow(kRearAutoBrakingSelection, RrVirtBmpCurrSeltnVal.value() ? 886 : 887);
}

// --- List events ---------------------------------------------------------------

void ics_persistent_smart_controls::onListRowEvent(const std::string& /*listName*/, int /*row*/,
                                                   const std::string& text) {
    plix::Logger("ics_persistent_smart_controls : onListRowEvent").log(text);
    if (text.empty()) return;  // a blank row
    // The arrow sends this word in place of a number. If expanding is not allowed, the text goes
    // on to the number conversion below, which rejects it, and nothing happens.
    if (PersistentBarContains(text, "SmartControlMoreSelected") && SmartControlsExpandAllowed.value()) {
        EventActionHandler::handleEvent(kSmartControlSelected);
        return;
    }
    int eventId = 0;
    // Not a number, or out of the int range: no action.
    if (!TryStringToInt(text, eventId)) return;
    const plix::Logger log(kPersistentBarTag);
    log.log("onListRowEvent: ", eventId);
    const auto remote = mRemoteActions.find(static_cast<std::uint32_t>(eventId));
    // The sign is checked because the lookup casts to unsigned: -1 would become 4294967295 and be
    // searched for as if it were an event.
    if (eventId >= 0 && remote != mRemoteActions.end()) {
        actuateRemote(remote->second);
        return;
    }
    const auto action = mRowActions.find(static_cast<std::uint32_t>(eventId));
    if (eventId >= 0 && action != mRowActions.end()) {
        action->second();
        return;
    }
    log.log("onListRowEvent: Event unused", eventId);
}

void ics_persistent_smart_controls::onListRowElementEvent(const std::string& /*listName*/, int /*row*/,
                                                          const std::string& /*elementId*/,
                                                          const std::string& eventName) {
    plix::Logger("ics_persistent_smart_controls  onListRowElementEvent").log(eventName);
    if (PersistentBarContains(eventName, "SmartControlMoreSelected") && SmartControlsExpandAllowed.value()) {
        EventActionHandler::handleEvent(kSmartControlSelected);
        return;
    }
    // The vehicle-off row reports its press and release as element events, and handlePPM tells
    // them apart by the text.
    if (PersistentBarContains(eventName, "evG_PPM_SmartControl")) handlePPM(eventName);
}

void ics_persistent_smart_controls::actuateRemote(std::uint8_t channel) {
    if (mPriorityListHandler != nullptr) mPriorityListHandler->handleUGDO(channel);
}

// --- Vehicle-off long press ------------------------------------------------------

void ics_persistent_smart_controls::handlePPM(const std::string& eventText) {
    plix::Logger("ics_persistent_smart_controls::handlePPM:: ")
        .log("mIsLongPressEnabled = ", static_cast<int>(mIsLongPressEnabled), "Data_VIRTUAL_OFF_PROGRESS_BAR = ",
             Data_VIRTUAL_OFF_BURNDOWN_PROGRESS.value());
    if (!IsPpmAllowed()) return;
    const plix::Logger log("ics_persistent_smart_controls::handlePPM");
    log.log("entered");
    // A long press starts the virtual off here when the service offers it. Setting the flag makes
    // the next event that is not another long press count as the release.
    if (PersistentBarContains(eventText, "LP") && HmiServices::instance().isVirtualOffavailable()) {
        mIsLongPressEnabled = true;
        // A completed virtual off leaves the progress at 100; starting from 0
        // keeps an early release from reading it as a finished one.
        Data_VIRTUAL_OFF_BURNDOWN_PROGRESS.set(0);
        SendToModel(kVirtualOffEntry);
        return;
    }
    if (mIsLongPressEnabled) {
        mIsLongPressEnabled = false;
        // The exit goes out for each release. An early one, say at progress 40, then also sends
        // the vehicle-off event and puts the progress back to 0; at 98 or more it stops after the
        // exit, so that the vehicle-off is not asked for twice.
        SendToModel(kVirtualOffExit);
        if (Data_VIRTUAL_OFF_BURNDOWN_PROGRESS.value() >= kVirtualOffDone) return;
        SendToModel(kPersistentBarPpmVehicleOff);
        Data_VIRTUAL_OFF_BURNDOWN_PROGRESS.set(0);
        return;
    }
    // Reached with no long press running: a plain tap asks for the vehicle-off at once. A long
    // press that the service does not offer also comes down to this test.
    if (PersistentBarContains(eventText, "SmartControl_Selection")) {
        SendToModel(kPersistentBarPpmVehicleOff);
        return;
    }
    log.log("do nothing");
}

void ics_persistent_smart_controls::handleVirtualOffExit() {
    if (!mIsLongPressEnabled) return;
    // The failure flags must both be set, while a single request is enough to keep the hold alive.
    // One failed signal with the other still requesting therefore changes nothing; both failed, or
    // neither requesting, ends the hold.
    const bool failures = SUM_PPMShwVehOffSwMnReqd_LcFA.value() && SUM_PPMShwVehOffSwRedntReqd_LcFA.value();
    const bool requested = PPMShwVehOffSwMnReqd.value() || PPMShwVehOffSwRedntReqd.value();
    if (!failures && requested) return;
    const plix::Logger log("ics_persistent_smart_controls::handleVirtualOffExit");
    log.log("PASSIVE_POWER_MODE_SHOW_VEHICLE_OFF_SWITCH_MAIN_REQUESTED_LCFA",
            static_cast<int>(SUM_PPMShwVehOffSwMnReqd_LcFA.value()),
            "PASSIVE_POWER_MODE_SHOW_VEHICLE_OFF_SWITCH_REDUNDANT_REQUESTED_LCFA",
            static_cast<int>(SUM_PPMShwVehOffSwRedntReqd_LcFA.value()), "SMARTCONTROLS_PASSIVE_POWER_MODE_REQUESTED",
            static_cast<int>(PPMShwVehOffSwMnReqd.value()), "SMARTCONTROLS_PASSIVE_POWER_MODE_REDUNDANT_REQUESTED",
            static_cast<int>(PPMShwVehOffSwRedntReqd.value()));
    log.log("onEvent::event_id = ", kVirtualOffExit);
    // Cleared before the exit is sent, so that a further change of the four signals does not send
    // it a second time.
    mIsLongPressEnabled = false;
    Data_VIRTUAL_OFF_BURNDOWN_PROGRESS.set(0);
    SendToModel(kVirtualOffExit);
}

// --- Fixed icons -----------------------------------------------------------------

void ics_persistent_smart_controls::updateLkaIconVisible() {
    PersistentLaneKeepIconVisible.set(PoolValue(LnKpAsstVirtCtlAval) == 1);
}

void ics_persistent_smart_controls::updateLkaIconState() {
    const int status = PoolValue(LnDtWrnCntrlFtrSt);
    // The same three states as in the tap branch of onEvent, where they lead to the snack bar. The
    // two tests have to be changed together, or the icon would be greyed for taps that still work.
    const bool tapAsksForSnackBar = status == 1 || status == 2 || status == 4;
    PersistentLaneKeepIconState.set(tapAsksForSnackBar && PopupsBlocked.value() ? kLaneKeepIconHeldBack
                                                                                : LaneKeepAssistState.value());
}

void ics_persistent_smart_controls::updateHeadlightsIconVisible() {
    PersistentHeadlightsIconVisible.set(PoolValue(FTPP_VirtCtlHdPrkLmpsAvalAuth) == 1);
}

// Bound to the display language, so the text is fetched again in the new language after a change.
void ics_persistent_smart_controls::updatePowerOutletText() { OutletsFeatureName.set(GetCatalogueText(17528)); }

void ics_persistent_smart_controls::postSettingsLauncherUpdate() {
    // After the notification that called it has run to its end.
    plix::PostToMainLoop(&updateSettingsLauncher);
}

void ics_persistent_smart_controls::updateSettingsLauncher() {
    SettingsLauncherIconVisible.set(IntDataItem524.value() != 0);
    SettingsLauncherIconState.set(IntDataItem523.value());
    // Overrides the state just set: onEvent opens the settings at state 2 alone, so 1 makes the
    // icon inert during the park-assist camera view.
    if (ApaIsInCamera.value()) SettingsLauncherIconState.set(1);
}

void ics_persistent_smart_controls::updateControlIconState() {
    // Warning and focus must both be requested before remote parking or park assist takes the icon
    // away; one of the pair alone leaves it at 1. At 0 the controls icon ignores taps.
    const bool remoteParking = PoolValue(VandrelWrnIndReq) != 0 && PoolValue(VandrelFcsReq) != 0;
    const bool parkAssist = PoolValue(APAWI_WrnIndReq) != 0 && PoolValue(APAWI_FcsReq) != 0;
    PersistentControlIconState.set(!CameraViewShown() && !remoteParking && !parkAssist ? 1 : 0);
}

void ics_persistent_smart_controls::onEvent(const std::string& /*widget*/, int eventId) {
    plix::Logger("ics_persistent_smart_controls  onEvent : ").log(eventId);
    switch (eventId) {
        case kHomeVirtCtrl:
            // A tap is dropped when the icon is inactive, when the home (6001) is in front with no
            // page over it, or while the emergency-off switch is requested. With a page over the
            // home the tap goes through even though 6001 is recorded as current.
            if (PersistentControlIconState.value() != 1 ||
                (Data_CURRENT_SCREEN_ID.value() == 6001 && !PageOverTheHome()) || PPMShwVehEmrgOffSwReqd.value())
                return;
            VirtualSwitchDisplayInactive.set(PoolValue(SusdSystemState) != 18);
            PostNotifyEvent(GetSusdStateFlag());
            AppContext::instance().setCurrentApp(kHomeVirtCtrl);
            // The pages close before the home event is sent, so the home comes up uncovered.
            CloseThePagesOverTheHome();
            SendToModel(kHomeVirtCtrl);
            return;
        case kLaneKeepAssistLong: {
            // Set before the status is checked: the release arrives as an ordinary tap event and
            // has to be swallowed even when the long press itself does nothing, in states 0 and 3.
            mIsLkaLongPress = true;
            const int status = PoolValue(LnDtWrnCntrlFtrSt);
            if (status == 0 || status == 3) return;
            PersistentControlsActionHandler::SendLKAStatus(2);
            // Pop-up 6082 is the lane-keep snack bar; it is closed because the request it would
            // ask about has just been sent.
            if (Data_CURRENT_POPUP_SCREEN.value() == "6082") SendToModel(kLaneKeepSnackBarDisable);
            return;
        }
        case kPersistentBarLaneKeepAssist: {
            if (mIsLkaLongPress) {
                // The end of a long press is no tap.
                mIsLkaLongPress = false;
                return;
            }
            const int status = PoolValue(LnDtWrnCntrlFtrSt);
            if (status == 1 || status == 2 || status == 4) {
                // The first tap in these states opens the snack bar, and a second one while it is
                // up sends 2 and closes it. In the other states a tap sends 1 straight away, with
                // no question.
                if (Data_CURRENT_POPUP_SCREEN.value() == "6082") {
                    PersistentControlsActionHandler::SendLKAStatus(2);
                    SendToModel(kLaneKeepSnackBarDisable);
                } else {
                    SendToModel(kLaneKeepAssistSnackbar);
                }
            } else {
                SendLnKpAsstSeltdVirtCtlReq(1);
            }
            mIsLkaLongPress = false;
            return;
        }
        case kSmartControlSelected: {
            const int state = PoolValue(ExpandArrowState);
            plix::Logger(kPersistentBarTag).log("Data_SMART_CONTROLS_EXPANDED_ICON_ENABLED ", state);
            if (state == 1) {
                SendToModel(kSmartControlSelected);
            } else if (state == 2) {
                // Set back before the cancel is sent, so the arrow is ready to open the pop-up
                // again.
                ExpandArrowState.set(static_cast<eExpandedArrow>(1));
                SendToModel(static_cast<int>(kCancel));
            }
            return;
        }
        case kHomeSettings: {
            if (SettingsLauncherIconState.value() != 2) return;
            plix::Logger(kPersistentBarTag).log("sendRequestToAndroid, App", 3, "Feature", 8);
            AppChannelAdapter& channel = AppChannelAdapter::getInstance();
            // Park assist goes only when its module ends it: until then it
            // stays in front and keeps the hard keys, which would otherwise
            // act as over the home and leave its page dead.
            const bool parkAssist = AppContext::instance().getCurrentApp() == kAppParkAssist;
            channel.sendRequestToAndroid(std::uint8_t{3}, std::uint8_t{8});
            channel.closeVcApp();
            channel.closeApaApp();
            if (parkAssist) AppContext::instance().setCurrentApp(kAppParkAssist);
            return;
        }
        case kHeadLightsOpen:
            // One icon both opens and closes the headlight menu, depending on whether it is shown
            // now.
            SendToModel(Data_HEADLIGHT_MENU_SHOWN.value() ? kHeadlightBarClose : kHeadlightMenu);
            return;
        default:
            return;  // the bar passes no other event on
    }
}

}  // namespace vz::csm
