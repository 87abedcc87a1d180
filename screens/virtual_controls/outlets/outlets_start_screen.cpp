/*
 * Keeps the hour picker, its switch and the keep-on button in step with the vehicle's signals, and
 * sends the driver's choices back as requests. Showing the page binds each signal to an update
 * method, and the binding helper drops those calls once the page hides. The chosen hour lives in
 * SelectedTimerHours: the picker, a tapped row and the vehicle's answer write it, and its binding
 * rebuilds the list. A time request has two halves, the minutes at once and a closing send made
 * from a tick callback. Events without a case of their own in onEvent pass on to the model.
 */
#include "screens/virtual_controls/outlets/outlets_start_screen.h"

#include <algorithm>

#include "app/log.h"
#include "hmi/controller/vehicle_display_handler.h"
#include "plix/binding/pools/pools_group2.h"
#include "plix/binding/pools/pools_group3.h"
#include "plix/screen/rhmi_api.h"
#include "screens/data/data_items.h"
#include "screens/virtual_controls/common/tick_timer.h"
#include "screens/virtual_controls/common/vdata_helper.h"
#include "screens/virtual_controls/common/virtual_controls_list.h"
#include "screens/virtual_controls/outlets/outlet_values.h"
#include "screens/virtual_controls/base/request_wrappers.h"
#include "screens/virtual_controls/base/screen_conventions.h"
#include "vehicle/link/vdata_client.h"
#include "vehicle/link/vdata_handler.h"

namespace vz::csm {

namespace {

const plix::Logger& OutletsStartLog() {
    static const plix::Logger logger("outlets_start_screen");
    return logger;
}

// Events of the screen and of the statecharts.
constexpr int kEnableTimer = 21301;
constexpr int kUseOutlets = 21313;
constexpr int kVehicleMoving = 27885;
constexpr int kPeekinScreen = 21293;

constexpr std::uint16_t kTimerSettingRequest = 6701;
constexpr std::uint16_t kTimerTimeRequest = 6702;
constexpr std::uint16_t kTimerResponse = 6698;
// Counted in ticks of RequestTickCounter, from the tick stored when the minutes were sent.
constexpr std::uint32_t kAddTimeHoldTicks = 12;

// The blank row 0 makes the row index equal the hour, so both serve as row limits and as hours.
constexpr int kFirstHour = 1;
constexpr int kLastHour = 24;

const char* const kOutletsStartListId = "6113_ics_virtualcontrols_outlets_start_screen_list";

// Why the outlets may not be used -> the snack bar that says so.
int SnackbarEventFor(int reason) {
    // 0 stands for no snack bar: a reason without a case, such as 0, ends in the default and
    // startScreenSnackbars sends nothing.
    switch (reason) {
        case 1: return 27886;  // service needed
        case 2: return 27890;  // customer action
        case 4: return 27889;  // circuit breaker
        case 5: return 27891;  // charge too low
        case 6: return 27892;  // vehicle conditions not met
        default: return 0;
    }
}

// The request uses the same coding as this status: onEvent asks for 2 to turn the outlets on and 1
// to turn them off.
bool OutletsOn() { return static_cast<int>(DrSeltdOtltOffPwMdVirCtlSeltnVl.value()) == 2; }
bool OutletsAllowed() { return static_cast<int>(DrvrSeltdOtltOffPwMdVirCtlAllwd.value()) == 1; }

}  // namespace

ics_virtualcontrols_outlets_start_screen::ics_virtualcontrols_outlets_start_screen()
    : plix::ScreenBase("6113"),
      mList(std::make_unique<VirtualControlsList>("6113", "ics_virtualcontrols_outlets_start_screen_list")) {}

ics_virtualcontrols_outlets_start_screen::~ics_virtualcontrols_outlets_start_screen() {
    // The tick callback captures this, so it must be released before the object goes. Hiding the
    // page does not release it: a hold begun just before still runs to its closing send.
    ReleaseTickCallback(mAddTimeHandle);
}

void ics_virtualcontrols_outlets_start_screen::onScreenShow() {
    // The order matters, as these callbacks run at once. toggleTime sets TimerRowsEnabled and
    // updateHoursFromResponse sets the hour, and the list built by the third binding reads both.
    BindWhileShown(*this, OtltsOffPwrMdTmrOpCstSetVal, kBindCallNow, [this]() { toggleTime(); });
    BindWhileShown(*this, OtltsOffPwrMdTmrRespVal, kBindCallNow, [this]() { updateHoursFromResponse(); });
    BindWhileShown(*this, SelectedTimerHours, kBindCallNow, [this]() { prepareScrollList(); });
    BindWhileShown(*this, HiVltgBatPrplRngMinPrjtd, kBindCallNow, &updateRange);
    BindWhileShown(*this, OffbrdEngyXferMinSOCResp, kBindCallNow, &updateRangePercent);
    BindWhileShown(*this, DrSeltdOtltOfPwMdVirCtlNAlwdSts, kBindCallNow, &startScreenSnackbars);
    BindWhileShown(*this, DrvrSeltdOtltOffPwMdVirCtlAllwd, kBindCallNow, &enableTessarnButton);
    // Bound for changes alone: with the outlets already on, opening the page must not send
    // kPeekinTurnOff. The button's first state comes from enableTessarnButton, bound just above.
    BindWhileShown(*this, DrSeltdOtltOffPwMdVirCtlSeltnVl, kBindOnChange, &updateTessarn);
    BindWhileShown(*this, OtltsOffPwrMdSysSts, kBindCallNow, &updateScreen);
    BindWhileShown(*this, VMMP_VehMtnMvmtStatAuth, kBindCallNow, &onVehicleMove);
}

void ics_virtualcontrols_outlets_start_screen::onScreenHide() {
    // Row 1 is the hour 1, the first row after the blank one. The next show sets the row again
    // from SelectedTimerHours when it builds the list.
    plix::RhmiApi* api = GetRhmiApi(false);
    api->inspectResult(api->setDynamicListInitialRowIndex(kOutletsStartListId, 1), "setDynamicListInitialRowIndex",
                       "failed");
}

void ics_virtualcontrols_outlets_start_screen::onEvent(const std::string&, int eventId) {
    OutletsStartLog().log("onEvent ", eventId);
    switch (eventId) {
        case kPoBack:
            SendToModel(kPoClose);
            break;
        case kEnableTimer:
            // Asks for the opposite of the shown state: 0 (off) sends 2, anything else sends 1.
            // The switch itself is not touched here; it follows in toggleTime once the vehicle
            // reports the new setting.
            VDataHelper::getInstance().sendSignal(kTimerSettingRequest, TimerEnabledState.value() == 0 ? 2 : 1);
            break;
        case kUseOutlets:
            // A tap is dropped while the vehicle does not allow the outlets. The button changes
            // when the selection signal comes back, not on the tap.
            if (OutletsAllowed()) SendDrvrSeltdOtltOffPwrMdVirCtlRq(OutletsOn() ? 1 : 2);
            break;
        default:
            SendToModel(eventId);
            break;
    }
}

void ics_virtualcontrols_outlets_start_screen::onListInitialRowIndexEvent(const std::string&, int rowIndex) {
    plix::Logger("onListInitialRowIndexEvent ").log(rowIndex);
    // Rows 0 and 25 are the blank ends: they stand for the nearest hour.
    SelectedTimerHours.set(std::clamp(rowIndex, kFirstHour, kLastHour));
    // Reads the clamped hour back, so a release on row 25 sends 24 * 60 = 1440 minutes and one on
    // row 0 sends 60.
    sendAddTime(SelectedTimerHours.value() * 60);
}

void ics_virtualcontrols_outlets_start_screen::onListRowEvent(const std::string&, int row, const std::string&) {
    // Row n holds the hour n; the blank end rows none. The picker's report of
    // the same release came first and named the row it stood on.
    if (row < kFirstHour || row > kLastHour || !TimerRowsEnabled.value()) return;
    OutletsStartLog().log("hour row tapped ", row);
    SelectedTimerHours.set(row);
    // The picker's report may have started a hold for another hour a moment ago; sendAddTime ends
    // that one and starts afresh with this hour.
    sendAddTime(row * 60);
}

void ics_virtualcontrols_outlets_start_screen::toggleTime() {
    const int setting = OtltsOffPwrMdTmrOpCstSetVal.value();
    OutletsStartLog().log("toggleTime ", setting);
    // 2 is on, the same value that onEvent requests. Every other setting counts as off.
    const bool on = setting == 2;
    TimerEnabledState.set(on ? 1 : 0);
    // Must be set before the list is built, since the row builders read it.
    TimerRowsEnabled.set(on);
    // Called directly because the hour has not changed here, so the binding of SelectedTimerHours
    // would not rebuild the rows with their new enabled state.
    prepareScrollList();
}

void ics_virtualcontrols_outlets_start_screen::updateHoursFromResponse() {
    // An answer flagged not usable falls back to the hour 1 and tells the driver. Setting
    // mTakenResponse to -1 forgets the earlier answer, so the next usable one is taken even if it
    // carries the same minutes as before.
    if (OutletDudFlag(kTimerResponse) != 0) {
        mTakenResponse = -1;
        SelectedTimerHours.set(1);
        SendToModel(kTimerSettingSnackbar);
        return;
    }
    const int minutes = OtltsOffPwrMdTmrRespVal.value();
    // Shown anew with the answer it took before: the driver's choice since
    // stays (the vehicle has confirmed nothing else).
    const int chosen = SelectedTimerHours.value();
    // Example: the vehicle confirmed 120 and the driver then picked 5. Showing the page again
    // brings 120 once more, which equals mTakenResponse, and 5 stays. An hour outside 1 to 24 is
    // no choice, so the answer is then taken again.
    if (minutes == mTakenResponse && chosen >= kFirstHour && chosen <= kLastHour) return;
    mTakenResponse = minutes;
    // Whole hours only: 150 minutes give 2. Results outside the picker become 1, as with 45
    // minutes (0 hours) or 1500 (25 hours).
    const int hours = minutes / 60;
    SelectedTimerHours.set(hours >= kFirstHour && hours <= kLastHour ? hours : 1);
}

void ics_virtualcontrols_outlets_start_screen::prepareScrollList() {
    // The display type is asked for on each build rather than kept.
    buildHourList(VehicleDisplayHandler::instance().getDisplayType());
}

void ics_virtualcontrols_outlets_start_screen::buildHourList(int displayType) {
    const int selected = SelectedTimerHours.value();
    OutletsStartLog().log("prepareScrollList ", selected);
    // A blank row, the hours 1 to 24, a blank row.
    if (displayType == 3 || displayType == 4) {
        prepareLayoutRows();
    } else {
        const bool enabled = TimerRowsEnabled.value();
        VirtualControlsList::ContextPtr context = VirtualControlsList::makeContext(mList.get());
        // This blank row shifts the hours so that row n holds hour n. The tap handler, the picker
        // handler and setInitialRowIndex all rely on that.
        VirtualControlsList::addDefaultOrNormalRow(context, "", 0, enabled);
        for (int hour = kFirstHour; hour <= kLastHour; ++hour)
            VirtualControlsList::addDefaultOrNormalRow(context, std::to_string(hour), hour == selected ? 1 : 0,
                                                       enabled);
        VirtualControlsList::addDefaultOrNormalRow(context, "", 1, enabled);
    }
    // The hour is used directly as the row index. The lower bound of 0 keeps a negative hour from
    // turning into a huge unsigned index.
    mList->setInitialRowIndex(static_cast<unsigned>(std::max(selected, 0)));
    // Picks the wording for the hour count: 0 and 1 give category 1, 2 and above give 0.
    const int category = selected <= 1 ? 1 : 0;
    HoursPluralCategory.set(category);
    plix::Logger("outlets_start_screen_prepareScrollList").log("TESSARN_HOURS_PLURAL_TEXT:: ", category);
}

void ics_virtualcontrols_outlets_start_screen::prepareLayoutRows() {
    const int selected = SelectedTimerHours.value();
    const bool enabled = TimerRowsEnabled.value();
    VirtualControlsList::ContextPtr context = VirtualControlsList::makeContext(mList.get());
    VirtualControlsList::addLayoutRow(context, "", getListRowLayout(false, true), 0, enabled);
    for (int hour = kFirstHour; hour <= kLastHour; ++hour) {
        // With hour 5 selected, row 5 gets the default layout and state 1 while the other hours
        // get the normal layout and state 0. Layout and state are passed separately, so both must
        // follow the same test.
        const bool chosen = hour == selected;
        // The last hour has no separator below it.
        VirtualControlsList::addLayoutRow(context, std::to_string(hour), getListRowLayout(chosen, hour == kLastHour),
                                          chosen ? 1 : 0, enabled);
    }
    VirtualControlsList::addLayoutRow(context, "", getListRowLayout(true, true), 0, enabled);
}

std::string ics_virtualcontrols_outlets_start_screen::getListRowLayout(bool defaultRow, bool withoutSeparator) {
    std::string layout;
    // Tested before the enabled state, so a row without separator has the same layout name whether
    // the timer is on or off; its enabled flag still goes to the row separately. For example, the
    // chosen hour 5 with the timer off gives disabled_default_layout, but the chosen hour 24 gives
    // default_without_seperator_layout.
    if (withoutSeparator) {
        layout = defaultRow ? "default_without_seperator_layout" : "normal_without_seperator_layout";
    } else if (TimerRowsEnabled.value()) {
        layout = defaultRow ? "default_layout" : "normal_layout";
    } else {
        layout = defaultRow ? "disabled_default_layout" : "disabled_normal_layout";
    }
    OutletsStartLog().log("getListRowLayout:: ", layout);
    return layout;
}

void ics_virtualcontrols_outlets_start_screen::sendAddTime(int minutes) {
    // The last argument is the DUD flag, 0 for a usable value. A failed send shows the snack bar
    // but does not return: the hold below starts all the same, so the closing send still follows.
    if (VDataHandler::sendSignalWithDud(kTimerTimeRequest, minutes, 0) != 0) {
        OutletsStartLog().log("sendAddTime: Sending signal failed", kTimerTimeRequest);
        SendToModel(kTimerSettingSnackbar);
    }
    // Ends a hold still running from an earlier choice. Without this the handle would be
    // overwritten, and the old callback would stay bound with nothing left to release it by.
    ClearAddTime();
    // Stored before binding, since the callback measures the hold from this tick.
    mAddTimeStartTick = RequestTickCounter().value();
    mAddTimeHandle = RequestTickCounter().bind([this]() { onAddTimeTimeOut(RequestTickCounter().value()); });
}

void ics_virtualcontrols_outlets_start_screen::onAddTimeTimeOut(std::uint32_t tick) {
    OutletsStartLog().log("onAddTimeTimeOut ", tick);
    // Called for tick after tick while bound; until the hold has passed it does nothing but log.
    if (!TicksPassed(tick, mAddTimeStartTick, kAddTimeHoldTicks)) return;
    // The time's request ends with a value marked not usable: it asks for
    // nothing, and the vehicle leaves the confirmed time as it is.
    const vz::inc::vdata::NoActionSend noAction;
    // The noAction object above is a named local, so it is still alive during this send.
    if (VDataHandler::sendSignalWithDud(kTimerTimeRequest, 0, 1) != 0) {
        OutletsStartLog().log("onAddTimeTimeOut: Sending signal failed", kTimerTimeRequest);
        SendToModel(kTimerSettingSnackbar);
    }
    // Unbinds whether or not the send worked, so the closing value is tried once per request and
    // not again on later ticks.
    ClearAddTime();
}

void ics_virtualcontrols_outlets_start_screen::ClearAddTime() {
    // No hold is running, which is the usual case when sendAddTime calls this for a first choice.
    if (mAddTimeHandle == nullptr) return;
    if (!ReleaseTickCallback(mAddTimeHandle)) plix::Logger("onAddTimeTimeOut").log("ClearAddTime failed");
}

void ics_virtualcontrols_outlets_start_screen::updateRange() {
    // The range reserve screen uses the same helper with its own logger and label.
    UpdateProjectedRange(OutletsStartLog(), "updateRangePercent_DUD ");
}

void ics_virtualcontrols_outlets_start_screen::updateRangePercent() {
    const int percent = OffbrdEngyXferMinSOCResp.value();
    const bool dud = RangeReserveDud();
    OutletsStartLog().log("updateRangePercent ", percent);
    OutletsStartLog().log("updateRangePercent_DUD ", dud);
    // A percentage flagged not usable is not shown as a number, though it has been logged above.
    if (dud) {
        ShowRangeUnavailable();
        return;
    }
    ShowRangeReserve(percent);
}

void ics_virtualcontrols_outlets_start_screen::startScreenSnackbars() {
    const int reason = DrSeltdOtltOfPwMdVirCtlNAlwdSts.value();
    OutletsStartLog().log("startScreenSnackbars ", reason);
    if (const int event = SnackbarEventFor(reason); event != 0) SendToModel(event);
}

void ics_virtualcontrols_outlets_start_screen::enableTessarnButton() {
    OutletsStartLog().log("enableTessarnButton ", DrvrSeltdOtltOffPwMdVirCtlAllwd.value());
    // 1 is on, 0 is off but allowed, 2 is off and not allowed. On is tested first, so outlets that
    // are running show as on even when the permission is gone.
    const int state = OutletsOn() ? 1 : OutletsAllowed() ? 0 : 2;
    KeepOnButtonState.set(static_cast<eOutletButtonStatus>(state));
}

void ics_virtualcontrols_outlets_start_screen::updateTessarn() {
    OutletsStartLog().log("updateTessarn ", DrSeltdOtltOffPwMdVirCtlSeltnVl.value());
    // Off has two looks, depending on the permission, so enableTessarnButton decides between them.
    if (!OutletsOn()) {
        enableTessarnButton();
        return;
    }
    KeepOnButtonState.set(static_cast<eOutletButtonStatus>(1));
    SendToModel(kPeekinTurnOff);
}

void ics_virtualcontrols_outlets_start_screen::updateScreen() {
    const int status = OtltsOffPwrMdSysSts.value();
    OutletsStartLog().log("updateScreen ", status);
    // These run on show as well as on a change: opening the page with status 2 or 3 sends the
    // matching event at once. Other statuses send nothing.
    if (status == 2) SendToModel(kPeekinScreen);
    if (status == 3) SendToModel(kSummaryScreen);
}

void ics_virtualcontrols_outlets_start_screen::onVehicleMove() {
    const int motion = VMMP_VehMtnMvmtStatAuth.value();
    OutletsStartLog().log("onVehicleMove ", motion);
    // 0 is standing still; any other value is reported, also when the page opens while the vehicle
    // already moves.
    if (motion != 0) SendToModel(kVehicleMoving);
}

}  // namespace vz::csm
