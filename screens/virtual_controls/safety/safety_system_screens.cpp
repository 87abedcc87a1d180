/*
 * Turns vehicle signals into display items, and user events into vehicle requests, for five small
 * screens. Four of them bind callbacks at show, and these callbacks refresh the items or the
 * focus; the diagonal-mode dialog just reads its name once. The screens do not call each other:
 * they meet in the global items and in the statechart, which gets the events a screen does not
 * turn into a request itself. The telltale screen handles no events, and it has to clear its lamps
 * before binding, since a callback writes one lamp of one layout and leaves it alone on an
 * unlisted code.
 */
#include "screens/virtual_controls/safety/safety_system_screens.h"

#include <utility>

#include "app/calibration/calibration_wrapper.h"
#include "app/log.h"
#include "app/store/shared_bindables.h"
#include "hmi/controller/hmi_data.h"
#include "hmi/controller/vehicle_display_handler.h"
#include "plix/binding/pools/pools_group1.h"
#include "plix/binding/pools/pools_group2.h"
#include "plix/binding/pools/pools_group3.h"
#include "screens/data/data_items.h"
#include "screens/virtual_controls/common/pool_value.h"
#include "screens/virtual_controls/base/rear_steering_request.h"
#include "screens/virtual_controls/base/request_wrappers.h"
#include "screens/virtual_controls/base/screen_conventions.h"
#include "services/hmi_services.h"
#include "statechart/model/events/events.h"
#include "text/text_front_end.h"

namespace vz::csm {

namespace {

// Every nonzero status counts as moving. The closing of the airbag dialog and the check before
// sending both use this test, so they cannot disagree about one value.
bool SafetySystemVehicleMoving() { return VMMP_VehMtnMvmtStatAuth.value() != 0; }

// The rotary flag `mode` puts the focus at (1, 1) when on and (0, 0) when
// off, on a display with a rotary controller.
void FocusByRotaryMode(const std::string& screenId, bool modeOn) {
    // Without a rotary controller the focus is left as it is, not reset to (0, 0).
    if (!MFC_ENABLED.value()) return;
    const int f = modeOn ? 1 : 0;
    SetScreenFocus(screenId, f, f);
}

}  // namespace

// --- Rear steering and the diagonal-driving dialog ---------------------------

namespace {
constexpr char kRearSteeringTag[] = "ics_virtual_controls_rear_steering";
constexpr char kSkewstepTag[] = "ics_virtualcontrols_rear_steering_skewstep_dialog";
}  // namespace

ics_virtual_controls_rear_steering::ics_virtual_controls_rear_steering() : plix::ScreenBase("6159") {}

// On false `textIndex` is left untouched, so a caller has to test the result before using the
// index.
bool ics_virtual_controls_rear_steering::ModeNameTextFor(int displayType, unsigned& textIndex) {
    switch (displayType) {
    case 5:
        textIndex = 17804;
        return true;
    case 4:
        textIndex = 17805;
        return true;
    default:
        return false;
    }
}

void ics_virtual_controls_rear_steering::updateRearSteeringAvailability() {
    // Exactly 1 means available; any other value of the signal switches the item to false.
    RearSteeringAvailable.set(PoolValue(RrStrgModeVirtCtlAval) == 1);
}

void ics_virtual_controls_rear_steering::onScreenShow() {
    plix::Logger(kRearSteeringTag).log("onScreenShow");
    BindWhileShown(*this, RrStrgModeVirtCtlAval, kBindEverySetCallNow, &updateRearSteeringAvailability,
                   BindFailureText::AppendFailed);
    // The diagonal mode's name, in the display language.
    BindWhileShown(*this, DisplayLang, kBindCallNow, [] {
        unsigned text = 0;
        // The display type is read again at each call. For a type without a name the item is not
        // written, so catalogue text 0 is never looked up.
        if (ModeNameTextFor(VehicleDisplayHandler::instance().getDisplayType(), text))
            RearSteeringModeName.set(GetCatalogueText(text));
    });
}

void ics_virtual_controls_rear_steering::onScreenHide() { plix::Logger(kRearSteeringTag).log("onScreenHide"); }

void ics_virtual_controls_rear_steering::onEvent(const std::string&, int eventId) {
    switch (eventId) {
    case evG_RearStearing_Open::kId:
        // The request replaces the event here: the statechart is not told of it.
        DriveandParkActionHandler::sendRearSteeringModeRequest();
        return;
    case evG_Skewstep_Open::kId:
        // While the mode is available this event does the same as evG_RearStearing_Open. Otherwise
        // the decision is left to the statechart, which receives the event unchanged.
        if (IsRearSteeringModeAvailable())
            DriveandParkActionHandler::sendRearSteeringModeRequest();
        else
            SendToModel(eventId);
        return;
    default:
        SendToModel(eventId);
        return;
    }
}

ics_virtualcontrols_rear_steering_skewstep_dialog::ics_virtualcontrols_rear_steering_skewstep_dialog()
    : plix::ScreenBase("6160") {}

void ics_virtualcontrols_rear_steering_skewstep_dialog::onScreenShow() {
    plix::Logger(kSkewstepTag).log("onScreenShow");
    // Read once per show and not bound, so the name stays as it was fetched until the dialog is
    // shown again.
    DiagonalModeDialogName.set(GetDiagonalDriveModeName());
}

void ics_virtualcontrols_rear_steering_skewstep_dialog::onScreenHide() { plix::Logger(kSkewstepTag).log("onScreenHide"); }

void ics_virtualcontrols_rear_steering_skewstep_dialog::onEvent(const std::string&, int eventId) {
    // Enabling sends the request first and then reports Cancel, so the dialog ends the same way as
    // when the user cancels. The statechart does not see the Enable event itself.
    if (eventId == evG_Skewstep_Enable::kId) {
        SendRrStrgModeVirtCtlSwReq();
        SendToModel(evG_Skewstep_Cancel::kId);
        return;
    }
    SendToModel(eventId);
}

// --- Passenger-airbag change notification ----------------------------------

namespace {
constexpr char kPabNotificationTag[] = "ics_virtualcontrols_pab_change_notification";
}  // namespace

ics_virtualcontrols_pab_change_notification::ics_virtualcontrols_pab_change_notification()
    : plix::ScreenBase("6167") {}

void ics_virtualcontrols_pab_change_notification::onScreenShow() {
    // The immediate call matters: a dialog shown while the vehicle already moves is cancelled at
    // once instead of waiting for the next change of the status.
    bind([this] { onVehicleMove(); }, kBindCallNow, VMMP_VehMtnMvmtStatAuth);
    // The knob's first key on the dialog shows its frame on Change: a turn
    // that came as that key moves nothing.
    mFramed = DIALOG_MFC_KEYPRESS.value();
    mFirstTurnShows = false;
    // mFramed was taken just before, so the immediate call finds no change from off to on and
    // leaves mFirstTurnShows false. If the frame is already on at show, the first turn therefore
    // moves the focus.
    bind(
        [this] {
            const bool framed = DIALOG_MFC_KEYPRESS.value();
            // Armed by the change from off to on alone; a repeated "on" does not swallow another
            // turn.
            if (framed && !mFramed) mFirstTurnShows = true;
            mFramed = framed;
            FocusByRotaryMode(screenId, framed);
        },
        kBindCallNow, DIALOG_MFC_KEYPRESS);
}

// The next show counts from 1 again, which matches the focus (1, 1) that FocusByRotaryMode sets
// when the mode is on.
void ics_virtualcontrols_pab_change_notification::onScreenHide() { mFocusIndex = 1; }

// Called at show and by the binding. Cancel goes out on each call that finds the vehicle moving;
// nothing here remembers that it was already sent.
void ics_virtualcontrols_pab_change_notification::onVehicleMove() {
    plix::Logger(kPabNotificationTag).log("onVehicleMove ", VMMP_VehMtnMvmtStatAuth.value());
    if (SafetySystemVehicleMoving()) SendToModel(evG_PAB_Cancel::kId);
}

void ics_virtualcontrols_pab_change_notification::onEvent(const std::string&, int eventId) {
    plix::Logger(kPabNotificationTag).log("onEvent::event_id = ", eventId);
    // Any event uses up the flag, not just a turn, so it affects one event at most. Example: the
    // frame comes on and a clockwise turn follows; the index stays 1. The next clockwise turn
    // finds the flag false and moves the index to 2.
    const bool showsOnly = std::exchange(mFirstTurnShows, false);
    switch (eventId) {
    case evG_MFC_Left_Press::kId:
        SendToModel(evG_PAB_Cancel::kId);
        return;
    case evG_MFC_CW_Rotation::kId:
        // The index stays within 1 and 2, without wrapping: at 2 a further clockwise turn does
        // nothing. The increment comes before the call, so the focus gets the new index.
        if (!showsOnly && mFocusIndex < 2) SetScreenFocus(screenId, 1, static_cast<int>(++mFocusIndex));
        return;
    case evG_MFC_CCW_Rotation::kId:
        if (!showsOnly && mFocusIndex > 1) SetScreenFocus(screenId, 1, static_cast<int>(--mFocusIndex));
        return;
    case evG_PAB_Change::kId:
        // A change of a safety system is sent only while the vehicle stands,
        // checked again at the moment of sending.
        if (SafetySystemVehicleMoving())
            plix::Logger(kPabNotificationTag).log("Vehicle moving, airbag change not sent");
        else
            SendPsngrAirbgCtfVirtCtlReqd();
        // Cancel follows in both cases, so the dialog also closes when the change was held back,
        // and the log line is the one trace of that here.
        SendToModel(evG_PAB_Cancel::kId);
        return;
    default:
        SendToModel(eventId);
        return;
    }
}

// --- Night vision -------------------------------------------------------------

namespace {

constexpr char kNightVisionTag[] = "ics_virtual_controls_night_vision";
// These bounds belong to the keys of StepTexts. The middle level has to be one of those keys, or
// the fallback in UpdateLevel would set a level that has no text.
constexpr int kLowestLevel = 1;
constexpr int kHighestLevel = 7;
constexpr int kMiddleLevel = 4;

// The keys are also the list of statuses UpdateLevel accepts, so adding or removing a step changes
// that check too. The text is the level minus 4: level 6 reads "+2".
std::map<int, std::string> StepTexts() {
    return {{1, "-3"}, {2, "-2"}, {3, "-1"}, {4, "0"}, {5, "+1"}, {6, "+2"}, {7, "+3"}};
}

// A received status of 0 keeps the level; one outside the map gives the
// middle level. The text follows the level when the map has it.
template <typename Status, typename Level>
void UpdateLevel(const Status& status, Level& level, plix::Bindable<std::string>& text,
                 const std::map<int, std::string>& texts) {
    const int received = static_cast<int>(status.value());
    if (received != 0) {
        // Example: a received 9 is not in the map, so the level becomes 4 and the text "0".
        const int shown = texts.count(received) != 0 ? received : kMiddleLevel;
        level.set(static_cast<std::decay_t<decltype(level.value())>>(shown));
    }
    // Looked up from the level item, not from the received status, so a status of 0 still
    // refreshes the text: with the level at 6 it is "+2". If the level is not in the map either,
    // the old text stays.
    const auto found = texts.find(static_cast<int>(level.value()));
    if (found != texts.end()) text.set(found->second);
}

}  // namespace

ics_virtual_controls_night_vision::ics_virtual_controls_night_vision()
    : plix::ScreenBase("6170"), mBrightnessTexts(StepTexts()), mContrastTexts(StepTexts()) {}

void ics_virtual_controls_night_vision::onScreenShow() {
    // Each callback writes both the level and its text, and the immediate call fills them before
    // the first button press is checked against the level.
    bind([this] { updateBrightness(); }, kBindCallNow, NtVsnVidBrghtnsSts);
    bind([this] { updateContrast(); }, kBindCallNow, NtVsnVidCntrstSts);
}

void ics_virtual_controls_night_vision::onScreenHide() { plix::Logger(kNightVisionTag).log("onScreenHide"); }

void ics_virtual_controls_night_vision::updateBrightness() {
    UpdateLevel(NtVsnVidBrghtnsSts, NightVisionBrightnessLevel, NightVisionBrightnessText, mBrightnessTexts);
}

void ics_virtual_controls_night_vision::updateContrast() {
    UpdateLevel(NtVsnVidCntrstSts, NightVisionContrastLevel, NightVisionContrastText, mContrastTexts);
}

// The buttons do not change the level here. They send a request, 1 for up and 2 for down, and the
// shown level follows when the vehicle's status reaches UpdateLevel.
void ics_virtual_controls_night_vision::onEvent(const std::string&, int eventId) {
    plix::Logger(kNightVisionTag).log("onEvent ", eventId);
    switch (eventId) {
    case evG_Brightness_Increment::kId:
        // The check compares with the end value alone, so a level that is not on the scale yet
        // does not block the request.
        if (PoolValue(NightVisionBrightnessLevel) != kHighestLevel) SendNtVsnVidBrghtnsUserReq(1);
        return;
    case evG_Brightness_Decrement::kId:
        if (PoolValue(NightVisionBrightnessLevel) != kLowestLevel) SendNtVsnVidBrghtnsUserReq(2);
        return;
    case evG_Contrast_Increment::kId:
        if (PoolValue(NightVisionContrastLevel) != kHighestLevel) SendNtVsnVidCntrstUserReq(1);
        return;
    case evG_Contrast_Decrement::kId:
        if (PoolValue(NightVisionContrastLevel) != kLowestLevel) SendNtVsnVidCntrstUserReq(2);
        return;
    default:
        // Unhandled events leave through plix::SendEvent here, while the screens above use
        // SendToModel.
        plix::SendEvent(eventId);
        return;
    }
}

// --- Passenger-airbag telltales ----------------------------------------------

namespace {

constexpr char kTelltaleTag[] = "ics_aos_calibration_with_telltale";

// One lamp of one layout: shown or not, and its flash number.
struct Lamp {
    plix::Bindable<bool>& shown;
    plix::Bindable<int>& flash;

    // Can be const because the lamp holds references: the layouts stay constant while the items
    // they point to change.
    void set(bool isShown, int number) const {
        shown.set(isShown);
        flash.set(number);
    }
};

struct LampLayout {
    Lamp airbagOn;
    Lamp airbagOff;
    Lamp seatBelt;
};

// The order has to follow LampLayout: airbag on, airbag off, seat belt. All three entries have the
// same types, so a swapped pair would still compile and drive the wrong lamp.
const LampLayout kStandardLayout = {{AirbagOnIndicatorRequested, AirbagOnIndicatorHalfPeriod},
                                    {AirbagOffIndicatorRequested, AirbagOffIndicatorHalfPeriod},
                                    {SeatBeltReminderRequested, SeatBeltReminderHalfPeriod}};
const LampLayout kRegionalLayout = {{AirbagOnCalIndicatorRequested, AirbagOnCalIndicatorHalfPeriod},
                                    {AirbagOffCalIndicatorRequested, AirbagOffCalIndicatorHalfPeriod},
                                    {SeatBeltReminderCalRequested, SeatBeltReminderCalHalfPeriod}};

// Asked again at each update, so a lamp is written in the layout that the calibration selects at
// that moment.
const LampLayout& LayoutInForce(bool regional) { return regional ? kRegionalLayout : kStandardLayout; }

}  // namespace

// The calibration value is read once, here. It decides in onScreenShow whether the lamps work at
// all, and it doubles as the flash number of most steady lamps.
ics_aos_calibration_with_telltale::ics_aos_calibration_with_telltale()
    : plix::ScreenBase("6132"),
      mAosTelltaleStatus(
          plix::CalibrationWrapper::instance().getEnum("KeOCD_int_PASSENGER_AIRBAG_OFF_223_INDICATOR_24x_ENABLED")) {
    plix::Logger(std::string(kTelltaleTag) + "::Normal").log("mAosTelltaleStatus", mAosTelltaleStatus);
}

bool ics_aos_calibration_with_telltale::IsAosRegionVariant() {
    plix::CalibrationWrapper& calibration = plix::CalibrationWrapper::instance();
    return calibration.getEnum("COUNTRY_CODE") == 5 || calibration.getEnum("REGIONS") == 4;
}

void ics_aos_calibration_with_telltale::onScreenShow() {
    const plix::Logger log(std::string(kTelltaleTag) + "::onScreenShow");
    log.log("mAosTelltaleCalibrationStatus", mAosTelltaleStatus);
    // Comes before the calibration check, so a screen whose telltales are disabled also ends up
    // with every lamp off.
    resetPabData();
    // Any value but 1 leaves the signals unbound. Lamp updates that come from the bindings
    // therefore run with a status of 1.
    if (mAosTelltaleStatus != 1) {
        log.log("AOS Telltale not displayed");
        return;
    }
    // The regional layout goes without the label.
    PassengerAirbagLabelVisible.set(!IsAosRegionVariant());
    bind([this] { updateAirbagOnIndicator(); }, kBindCallNow, FrtPsngrAirbagEnblVisIndCmd);
    bind([this] { updateAirbagOffIndicator(); }, kBindCallNow, FrtPsngrAirbagDsblVisIndCmd);
    bind([this] { updateSeatBeltIndicator(); }, kBindCallNow, FrntPsStbltRmIndReq);
}

// Stops the updates but leaves the lamp items as they are; the next show clears them.
void ics_aos_calibration_with_telltale::onScreenHide() { unbindAll(); }

void ics_aos_calibration_with_telltale::resetPabData() {
    plix::Logger(std::string(kTelltaleTag) + "::resetPabData").log("resetPabData cleared");
    PassengerAirbagLabelVisible.set(false);
    // Both layouts are cleared because the updates write just the one in force; a lamp left lit in
    // the other would otherwise stay lit.
    for (const LampLayout* layout : {&kStandardLayout, &kRegionalLayout})
        for (const Lamp* lamp : {&layout->airbagOn, &layout->airbagOff, &layout->seatBelt}) lamp->set(false, 0);
}

void ics_aos_calibration_with_telltale::updateAirbagOnIndicator() {
    const bool regional = IsAosRegionVariant();
    const Lamp& lamp = LayoutInForce(regional).airbagOn;
    // The standard layout's steady lamp carries no number; the regional one
    // carries the calibration value.
    const int steady = regional ? mAosTelltaleStatus : 0;
    // With a status of 1, command 0 gives (true, 0) in the standard layout and (true, 1) in the
    // regional one, and command 2 gives (true, 25) in both. An unlisted command keeps the lamp's
    // last state.
    switch (PoolValue(FrtPsngrAirbagEnblVisIndCmd)) {
    case 0:
        lamp.set(true, steady);
        return;
    case 1:
        lamp.set(false, steady);
        return;
    case 2:
        lamp.set(true, mAosFlashValue);
        return;
    default:
        return;
    }
}

// Uses the same command codes as the airbag-on lamp, but the steady number is the calibration
// value in both layouts, and a hidden lamp gets 0.
void ics_aos_calibration_with_telltale::updateAirbagOffIndicator() {
    const Lamp& lamp = LayoutInForce(IsAosRegionVariant()).airbagOff;
    switch (PoolValue(FrtPsngrAirbagDsblVisIndCmd)) {
    case 0:
        lamp.set(true, mAosTelltaleStatus);
        return;
    case 1:
        lamp.set(false, 0);
        return;
    case 2:
        lamp.set(true, mAosFlashValue);
        return;
    default:
        return;
    }
}

// The codes differ from those of the airbag lamps: 0 hides, 1 is steady and 3 flashes. A 2 changes
// nothing here, so the cases cannot be shared.
void ics_aos_calibration_with_telltale::updateSeatBeltIndicator() {
    const Lamp& lamp = LayoutInForce(IsAosRegionVariant()).seatBelt;
    switch (PoolValue(FrntPsStbltRmIndReq)) {
    case 0:
        lamp.set(false, 0);
        return;
    case 1:
        lamp.set(true, mAosTelltaleStatus);
        return;
    case 3:
        lamp.set(true, mAosFlashValue);
        return;
    default:
        return;
    }
}

}  // namespace vz::csm
