/*
 * Builds the cards of page 6009 and routes the touches on them. A constant table ties a card type
 * to its texts, events, look and action, and the row building, focus stops and touch handling look
 * cards up there by type. A change of a watched item calls updateDriveParkLists, which fills rows,
 * row indexes and focus stops together in one pass. A touch comes back as a list and a row, is
 * resolved to a card type by cardAt, and then raises the card's open event or runs its action. The
 * actions do not touch the rows themselves; a card looks different only after a rebuild has read
 * new values.
 */
#include "screens/virtual_controls/drive_and_park/drive_and_park_page.h"

#include "app/log.h"
#include "app/store/shared_bindables.h"
#include "app/text_util.h"
#include "hmi/controller/hmi_data.h"
#include "plix/binding/pools/pools_group1.h"
#include "plix/binding/pools/pools_group2.h"
#include "plix/binding/pools/pools_group3.h"
#include "screens/data/data_items.h"
#include "screens/virtual_controls/base/event_action_handler.h"
#include "screens/virtual_controls/base/blind_zone_steering_confirmation.h"
#include "screens/virtual_controls/base/request_wrappers.h"
#include "screens/virtual_controls/base/screen_conventions.h"
#include "services/hmi_services.h"
#include "text/text_front_end.h"

// HillDescentLook reads this copy and not the pool, so the card follows the hill-descent status
// only through the binding made in onScreenShow.
plix::Bindable<vz::inc::vdata::BSIRP_HillDscntCtlStsAuth> DriveParkHillDescentStatus{};

namespace vz::csm {

namespace {

// The screen id, an underscore and a list name together spell kLeftListId and kRightListId in the
// class. Change them together, since buildMFCData tells the lists apart by comparing the full id.
constexpr char kDriveAndParkScreenId[] = "6009";
constexpr char kDriveAndParkTag[] = "drive_and_park";
constexpr char kDriveAndParkLeftListName[] = "virtual_drive_park_list_view";
constexpr char kDriveAndParkRightListName[] = "virtual_drive_park_list2_view";

// Notices and events the cards raise instead of a request.
constexpr int kTractionUnavailable = 27717;
constexpr int kHomeApa = 21212;
constexpr int kBzsaSnackbar = 27795;
constexpr int kLcaNotification = 27869;

const plix::Logger& DriveAndParkLog() {
    static const plix::Logger logger(kDriveAndParkTag);
    return logger;
}

// The Y button is the On option of a two-option row. Actions that test only this treat other
// element texts as Off.
bool On(const std::string& eventText) { return TextContains(eventText, "radiobuttonY"); }
bool Launcher(const std::string& eventText) { return TextContains(eventText, "Launcher"); }

// An option card as it shows: the Off (B) and On (C) selectors and which is
// selected.
struct OptionLook {
    // 953 and 951 are the Off selector selected and not selected; 954 and 952 are the same for On.
    int offSelector;
    int onSelector;
    bool offSelected;
    bool onSelected;
};

OptionLook OnWhen(bool on) { return on ? OptionLook{951, 954, false, true} : OptionLook{953, 952, true, false}; }

// The state is inverted here: 0 means traction control is on.
OptionLook TractionLook() { return OnWhen(IntValue(TractionControlState) == 0); }
OptionLook AutoHoldLook() {
    // 0 and 1 show Off, 2 and 3 show On. The value is the page's filtered selection, which never
    // takes a 0 from the vehicle signal through this page.
    const int v = IntValue(AutoHoldSelection);
    return {v < 2 ? 953 : 951, v == 2 || v == 3 ? 954 : 952, v < 2, v > 1};
}
OptionLook MotionSensorLook() { return OnWhen(IntValue(MotionSensorSelection) == 1); }
OptionLook LaneKeepLook() {
    // Only 1 counts as on, which matches the request values of LaneKeepAction and differs from the
    // other option cards.
    const int v = IntValue(VIRTUALCONTROLS_LANEKEEPASSIST_STATE_INTERNAL);
    return {v == 2 ? 953 : 951, v == 1 ? 954 : 952, v != 1, v == 1};
}
// Lane centring and blind-zone steering: 1 is off.
OptionLook OneIsOffLook(int v) { return {v == 1 ? 953 : 951, v == 0 || v == 2 ? 954 : 952, v == 1, v != 1}; }
OptionLook LaneCenteringLook() { return OneIsOffLook(IntValue(VIRTUALCONTROLS_LANECENTERINGASSIST_STATE_INTERNAL)); }
OptionLook BlindZoneLook() { return OneIsOffLook(IntValue(VIRTUALCONTROLS_BLINDZONESTEERINGASSIST_STATE_INTERNAL)); }
OptionLook HillDescentLook() {
    // Both 1 and 2 count as on; other values show Off.
    const int v = IntValue(DriveParkHillDescentStatus);
    return OnWhen(v == 1 || v == 2);
}

// These functions return catalogue text numbers for launcher rows, chosen from the state at the
// moment the row is built.
unsigned ParkAssistValue() { return IntValue(VcParkAssistState) != 0 ? 17921 : 17920; }
unsigned RearAutoBrakingValue() { return IntValue(RrVirtBmpCurrSeltnVal) != 0 ? 18304 : 18303; }
unsigned AutoParkingValue() { return 17781; }
unsigned SpeedLimiterValue() {
    // Modes 1 and 2 have their own texts. Other modes fall back to 17918, the text the one-pedal
    // card uses for off.
    switch (IntValue(VcSpeedLimiterMode)) {
    case 1:
        return 17966;
    case 2:
        return 17980;
    default:
        return 17918;
    }
}

// --- Element actions -------------------------------------------------------

void TractionAction(const std::string& e) {
    // Checked before the option is read, so On and Off both end in the notice while customisation
    // is unavailable.
    if (!TCSCustAv.value()) {
        PassToDispatcher(kTractionUnavailable);
        return;
    }
    SendTCSCurrStReq(On(e) ? 2 : 1);
}
void ParkAssistAction(const std::string& e) {
    // The same value 1 goes out whatever the current state is; this code does not work out a
    // target state.
    if (Launcher(e)) SendPASftBtnSeltdStatRw(1);
}
void RearAutoBrakingAction(const std::string& e) {
    // The launcher acts as a toggle: with the current selection 0 it requests 2, with a nonzero
    // selection it requests 1.
    if (Launcher(e)) SendRrVirtBmpVirtCtlReq(IntValue(RrVirtBmpCurrSeltnVal) == 0 ? 2 : 1);
}
void AutoParkingAction(const std::string& e) {
    if (Launcher(e)) PassToDispatcher(kHomeApa);
}
void AutoHoldAction(const std::string& e) { SendAutoVehHldVirtReq(On(e) ? 2 : 1); }
void MotionSensorAction(const std::string& e) { SendVirtCtlAuxAlrmSnsrReqAuth(On(e) ? 2 : 1); }
// Here 1 is on and 2 off.
void LaneKeepAction(const std::string& e) { SendLnKpAsstSeltdVirtCtlReq(On(e) ? 1 : 2); }
void LaneCenteringAction(const std::string& e) { SendTrfcJamAsstVirtCtlReq(On(e) ? 2 : 1); }
void BlindZoneAction(const std::string& e) {
    // The order of the two checks matters. A refusal of user control stops both options with a
    // notice; after that, only switching on can need the confirmation, so Off is always sent at
    // once. When confirmation is needed, On raises the notification and sends no request from
    // here.
    if (IntValue(BlndZnStrgAsstVirtUserCtlAllwd) == 0) {
        SendToModel(kBzsaSnackbar);
        return;
    }
    if (NeedsBzsaConfirmation() && On(e)) {
        SendToModel(kLcaNotification);
        return;
    }
    SendBlndZnStrgAsstVirtCtlReq(On(e) ? 2 : 1);
}
void HillDescentAction(const std::string& e) { SendHillDscntCtlCurrStatReq(On(e) ? 2 : 1); }
void SpeedLimiterAction(const std::string& e) {
    // Sends 1 in every mode, like the park-assist launcher.
    if (Launcher(e)) SendDrvrSeltdSpdLmtrVirtCtlReqd(1);
}

// --- The card table ---------------------------------------------------------

// One card: its title and open event, its row (an option row when `look` is
// set, else a launcher row with `value` as its text), its element action and
// its focus stops (`focusKind`, logged with `focusLog`).
struct Card {
    DriveParkCardType type;
    unsigned title;
    // Also written as digits into the row text and the focus element, the form that onListRowEvent
    // parses back into an event number.
    int openEvent;
    int icon;
    // The two option texts are used by option rows only and stay 0 for launcher rows.
    unsigned offText;
    unsigned onText;
    // Exactly one of look and value must be set. BuildRow tests look alone and calls value
    // unchecked when look is null.
    OptionLook (*look)();
    unsigned (*value)();
    void (*action)(const std::string&);
    // Has to fit the row form: an Off/On kind for a card with look, the launcher kind for one with
    // value. Otherwise the focus stops would not match the elements drawn.
    int focusKind;
    const char* focusLog;
};

constexpr int kDriveAndParkOptions = MfcHandler::kOffOnRow;
constexpr int kLauncher = MfcHandler::kLauncherRow;

// The order here does not set the order on screen; that comes from the list handler. One-pedal
// driving is left out on purpose of the lookup, as its own unit places it. The lane-assistance and
// lane-keep cards share look and action and differ in title, open event and focus log. A new card
// type needs an entry here, or the rebuild skips it.
const Card kDriveAndParkCards[] = {
    {VC_TRACTION_CONTROL, 17942, 27703, 985, 17922, 17269, &TractionLook, nullptr, &TractionAction,
     kDriveAndParkOptions, "handleBuildMfcTractionControl VC_TRACTION_CONTROL "},
    {VC_PARK_ASSIST, 17941, 27664, 973, 0, 0, nullptr, &ParkAssistValue, &ParkAssistAction, kLauncher,
     "handleMfcParkAssist VC_PARK_ASSIST "},
    {VC_REAR_AUTO_BRAKING, 18318, 27853, 884, 0, 0, nullptr, &RearAutoBrakingValue, &RearAutoBrakingAction, kLauncher,
     "handleMfcRAB VC_REAR_AUTO_BRAKING "},
    {VC_AUTO_PARKING, 17935, 27610, 972, 0, 0, nullptr, &AutoParkingValue, &AutoParkingAction, kLauncher,
     "handleMfcAutoParking VC_AUTO_PARKING "},
    {VC_AUTO_HOLD, 17970, 27768, 991, 17913, 17914, &AutoHoldLook, nullptr, &AutoHoldAction, kDriveAndParkOptions,
     "handleMfcAutoHold VC_AUTO_HOLD "},
    {VC_MOTION_SENSOR, 17746, 27654, 890, 17275, 17276, &MotionSensorLook, nullptr, &MotionSensorAction,
     kDriveAndParkOptions, "handleMfcMotionSensor VC_MOTION_SENSOR "},
    {VC_LANE_ASSISTANCE, 17959, 27792, 892, 17977, 17979, &LaneKeepLook, nullptr, &LaneKeepAction, kDriveAndParkOptions,
     "handleMfcLaneAssistance VC_LANE_ASSISTANCE "},
    {VC_LANE_KEEP_ASSIST, 17945, 27785, 892, 17977, 17979, &LaneKeepLook, nullptr, &LaneKeepAction,
     kDriveAndParkOptions, "handleMfcLaneKeepAssist VC_LANE_KEEP_ASSIST "},
    {VC_LANE_CENTERING_ASSIST, 17937, 27764, 988, 17913, 17914, &LaneCenteringLook, nullptr, &LaneCenteringAction,
     kDriveAndParkOptions, "handleMfcLaneCenteringAssist VC_LANE_CENTERING_ASSIST "},
    {VC_BLINDZONE, 17364, 27790, 989, 17913, 17914, &BlindZoneLook, nullptr, &BlindZoneAction, kDriveAndParkOptions,
     "handleMfcBlindzone VC_BLINDZONE "},
    {VC_HILL_DESCENT, 17936, 27652, 889, 17913, 17914, &HillDescentLook, nullptr, &HillDescentAction,
     kDriveAndParkOptions, "handleMfcHillDecent VC_HILL_DESCENT "},
    {VC_SPEEDLIMITER, 17908, 27825, 987, 0, 0, nullptr, &SpeedLimiterValue, &SpeedLimiterAction, kLauncher,
     "handleMfcSpeedlimiter VC_SPEEDLIMITER "},
};

// Returns a pointer into the constant table, valid for the whole run, or null for a type without
// an entry, such as VC_ONE_PEDAL_DRIVING.
const Card* FindCard(std::uint8_t type) {
    for (const Card& card : kDriveAndParkCards)
        if (card.type == type) return &card;
    return nullptr;
}

// Must stay equal to the row text "27661" in the one-pedal unit, so that both ways of touching the
// card open the same screen.
constexpr int kOnePedalOpen = 27661;

void BuildRow(const Card& card, VirtualControlsList::ContextPtr& context) {
    const std::string rowText = std::to_string(card.openEvent);
    if (card.look != nullptr) {
        // The look is computed anew for each build and not cached, so an item read by a look must
        // also be watched in onScreenShow, or the card would go stale.
        const OptionLook look = card.look();
        VirtualControlsList::addTwoRowNormalRow(context, GetCatalogueText(card.title), GetCatalogueText(card.offText),
                                                GetCatalogueText(card.onText), rowText, card.icon, look.offSelector,
                                                look.onSelector, false, look.offSelected, look.onSelected);
    } else {
        VirtualControlsList::addTwoRowCardRow(context, GetCatalogueText(card.title), GetCatalogueText(card.value()),
                                              rowText, card.icon, true);
    }
}

ListScreenRotary::FocusPosition DriveAndParkUpFocus() { return {2, 1}; }
ListScreenRotary::FocusPosition DriveAndParkDownFocus() { return {2, 2}; }

const ListScreenRotary::Behaviour kDriveAndParkRotary{kDriveAndParkScreenId, kDriveAndParkTag, &DriveAndParkUpFocus,
                                                      &DriveAndParkDownFocus};

}  // namespace

ics_virtual_controls_drive_and_park::ics_virtual_controls_drive_and_park()
    : TwoListCardScreen(kDriveAndParkRotary, kDriveAndParkLeftListName, kDriveAndParkRightListName) {
    // Runs before onScreenShow binds the rebuild to this item, so the reset does not reach this
    // page's rebuild.
    InCarVoiceCommStatus.set(-1);
}

ics_virtual_controls_drive_and_park::~ics_virtual_controls_drive_and_park() = default;

// The lists and the list handler must exist before the first rebuild, which returns early without
// the handler. The rebuild is bound before the two copying callbacks at the end, so a value they
// change on their immediate first call already refreshes the cards.
void ics_virtual_controls_drive_and_park::onScreenShow() {
    VcParkCardModel.set(IsParkCardModel());
    createLists();
    mListHandler = std::make_unique<drive_and_park_listhandler>();

    // One callback serves all watched items; it does not need to know which changed because a
    // rebuild reads everything again.
    auto rebuild = [this]() { updateDriveParkLists(); };
    BindWhileShown(*this, HillDscntCtlVirtSwAvl, kBindOnChange, rebuild);
    BindWhileShown(*this, DriveParkHillDescentStatus, kBindOnChange, rebuild);
    BindWhileShown(*this, TrcStbScrConfig, kBindOnChange, rebuild);
    BindWhileShown(*this, TractionControlState, kBindOnChange, rebuild);
    BindWhileShown(*this, VirtOnePedDrvCtlAval, kBindOnChange, rebuild);
    BindWhileShown(*this, VcOnePedalDrivingSetting, kBindOnChange, rebuild);
    BindWhileShown(*this, OnePedDrvCstSetAvlFlg3, kBindOnChange, rebuild);
    BindWhileShown(*this, OnePedDrvCstSetAvlFlg4, kBindOnChange, rebuild);
    BindWhileShown(*this, InCarVoiceCommStatus, kBindOnChange, rebuild);
    BindWhileShown(*this, TrfcJamAsstVirtCtlAval, kBindOnChange, rebuild);
    BindWhileShown(*this, VIRTUALCONTROLS_LANECENTERINGASSIST_STATE_INTERNAL, kBindOnChange, rebuild);
    BindWhileShown(*this, AutoVehHldVirtCtlAval, kBindOnChange, rebuild);
    BindWhileShown(*this, AutoHoldSelection, kBindOnChange, rebuild);
    BindWhileShown(*this, LnKpAsstVirtCtlAval, kBindOnChange, rebuild);
    // The lane-keep state is derived from this signal by a callback bound at
    // start, which runs before this one.
    BindWhileShown(*this, LnDtWrnCntrlFtrSt, kBindOnChange, rebuild);
    BindWhileShown(*this, BlndZnStrgAsstVirtCtlAval, kBindOnChange, rebuild);
    BindWhileShown(*this, BlndZnStrgAsstVrtCtlCurrSltnVl, kBindOnChange, rebuild);
    BindWhileShown(*this, VIRTUALCONTROLS_BLINDZONESTEERINGASSIST_STATE_INTERNAL, kBindOnChange, rebuild);
    BindWhileShown(*this, DrvrSeltdSpdLmtrVirtCtlAval, kBindOnChange, rebuild);
    BindWhileShown(*this, VcSpeedLimiterMode, kBindOnChange, rebuild);
    BindWhileShown(*this, MotionSensorSelection, kBindOnChange, rebuild);
    BindWhileShown(*this, VirtCtlAuxAlrmSnsCtlAval, kBindOnChange, rebuild);
    BindWhileShown(*this, PAVirtCtlAval, kBindOnChange, rebuild);
    BindWhileShown(*this, PrkAsstONOFFCstStAvl, kBindOnChange, rebuild);
    BindWhileShown(*this, SUM_PAVirtCtlAval_Av, kBindOnChange, rebuild);
    BindWhileShown(*this, VcParkAssistState, kBindOnChange, rebuild);
    BindWhileShown(*this, RrVirtBmpVirtCtlAval, kBindOnChange, rebuild);
    BindWhileShown(*this, RrVirtBmpCurrSeltnVal, kBindOnChange, rebuild);
    BindWhileShown(*this, FullHmiMode, kBindOnChange, rebuild);
    BindWhileShown(*this, VcLaneChangeAlertState, kBindOnChange, rebuild);
    // The cards name their controls and options in the display language.
    BindWhileShown(*this, DisplayLang, kBindOnChange, rebuild);
    updateDriveParkLists();

    // The immediate call brings the copy up to date on showing. If that changes it, the binding
    // above rebuilds the lists a second time.
    BindWhileShown(*this, BSIRP_HillDscntCtlStsAuth, kBindEverySetCallNow,
                   []() { DriveParkHillDescentStatus.set(BSIRP_HillDscntCtlStsAuth.value()); });
    BindWhileShown(*this, AutoVehHldVirtCurrSeltnVal, kBindEverySetCallNow, []() {
        const int v = IntValue(AutoVehHldVirtCurrSeltnVal);
        // A 0 is dropped and the last selection kept: after 2 then 0, AutoHoldSelection is still 2
        // and the card stays On.
        if (v != 0) AutoHoldSelection.set(v);
    });

    bindRotary();
}

bool ics_virtual_controls_drive_and_park::listsHaveContent() const {
    // The one-pedal card is never in mDriveParkCards, so its availability has to be asked for
    // separately.
    return !mDriveParkCards.empty() || IntValue(VirtOnePedDrvCtlAval) == 1;
}

// The card list must be filled before the one-pedal row is placed, because its layout depends on
// the number of cards. That row goes in before the loop so that it is the first of its list. Row
// indexes are pushed in the same order as the rows, since touches are resolved by row.
void ics_virtual_controls_drive_and_park::updateDriveParkLists() {
    if (mFocusModel == nullptr || mListHandler == nullptr) return;  // not shown
    mFocusModel->clear();
    mLeftListRowIndex.clear();
    mRightListRowIndex.clear();
    mDriveParkCards.clear();
    mDriveParkCards = mListHandler->getDriveParkCardsList();
    const std::size_t n = mDriveParkCards.size();

    Context left = VirtualControlsList::makeContext(mLeftList.get());
    Context right = VirtualControlsList::makeContext(mRightList.get());
    addOnePedalDrivingRow(left, right);

    const std::size_t capacity = LeftListCapacity();
    // With capacity 3, five cards split into three left and two right; two cards all go left.
    const std::size_t leftCount = n < capacity ? n : capacity;
    for (std::size_t i = 0; i < n; ++i) {
        // Focus stops are added in visual order, so the stop of a one-pedal card leading the right
        // list waits until the left cards have theirs and comes before the first right card.
        if (i == leftCount) addOnePedalDrivingRightStops();
        const std::uint8_t type = mDriveParkCards[i];
        const Card* card = FindCard(type);
        if (card == nullptr) continue;  // the card list holds only tabled cards
        const bool inLeft = i < leftCount;
        BuildRow(*card, inLeft ? left : right);
        (inLeft ? mLeftListRowIndex : mRightListRowIndex).push_back(type);
        // The position is 1-based over both lists, and the row's type must already be in its
        // index.
        buildMFCData(inLeft ? kLeftListId : kRightListId, static_cast<std::uint8_t>(i + 1));
    }
    // When all cards fit on the left, the loop never reaches leftCount, so the right stop is added
    // here. The two calls exclude each other, and no cards at all also ends here.
    if (leftCount == n) addOnePedalDrivingRightStops();

    // The rows go out first: the focus model draws its focus on them.
    left.reset();
    right.reset();
    if (n > 0 || IntValue(VirtOnePedDrvCtlAval) == 1) mFocusModel->setListPair(kLeftListId, kRightListId);
    mFocusModel->getStopCount();
}

// Turns a card's position among all cards into its row within one list and adds the focus stops
// for it. The row is counted from the position, so it is right only if the cards before it all got
// a row.
void ics_virtual_controls_drive_and_park::buildMFCData(const std::string& listId, std::uint8_t position) {
    DriveAndParkLog().log("buildMFCData listId ", listId);
    DriveAndParkLog().log("buildMFCData var ", static_cast<int>(position));
    if (position == 0 || position > mDriveParkCards.size()) return;
    const Card* card = FindCard(mDriveParkCards[position - 1]);
    if (card == nullptr) return;
    const bool leftList = listId == kLeftListId;
    const std::vector<std::uint8_t>& rows = leftList ? mLeftListRowIndex : mRightListRowIndex;
    int row = position;
    if (!leftList) {
        const std::size_t capacity = LeftListCapacity();
        // Takes off the cards in the left list, by the same split as the rebuild. With capacity 3
        // and five cards, position 5 becomes row 2 on the right.
        row -= static_cast<int>(mDriveParkCards.size() < capacity ? mDriveParkCards.size() : capacity);
    }
    // A leading one-pedal row pushes the cards down by one, so row 2 in that example becomes row
    // 3.
    if (!rows.empty() && rows.front() == VC_ONE_PEDAL_DRIVING) row += 1;
    DriveAndParkLog().log(card->focusLog);
    mFocusModel->addFocusElement(listId, static_cast<std::uint16_t>(row), card->focusKind,
                                 std::to_string(card->openEvent), false);
}

void ics_virtual_controls_drive_and_park::onListRowElementEvent(const std::string& listId, int rowIndex,
                                                                const std::string& /*elementId*/,
                                                                const std::string& eventText) {
    DriveAndParkLog().log("onListRowElementEvent list_id ", listId);
    DriveAndParkLog().log("onListRowElementEvent row_index ", rowIndex);
    DriveAndParkLog().log("onListRowElementEvent event_str  ", eventText);
    DriveAndParkLog().log("onListRowElementEvent mLeftListRowIndex ", static_cast<int>(mLeftListRowIndex.size()));
    DriveAndParkLog().log("onListRowElementEvent mRightListRowIndex ", static_cast<int>(mRightListRowIndex.size()));
    std::uint8_t type = 0;
    // Nothing below may run without a resolved type, because the initial 0 is itself a valid card,
    // VC_TRACTION_CONTROL.
    if (!cardAt(listId, rowIndex, type)) return;
    DriveAndParkLog().log("onListRowElementEvent card_type ", static_cast<int>(type));
    const Card* card = FindCard(type);
    // A touch on the card body opens its screen and must return here, or the text would go on to
    // the action, where an option card would read it as Off.
    if (TextContains(eventText, "rowEvent")) {
        if (type == VC_ONE_PEDAL_DRIVING)
            PassToDispatcher(kOnePedalOpen);
        else if (card != nullptr)
            PassToDispatcher(card->openEvent);
        return;
    }
    // FindCard gives null for the one-pedal card, so it is tested first and handled by its own
    // unit.
    if (type == VC_ONE_PEDAL_DRIVING)
        handleOPD(eventText);
    else if (card != nullptr)
        card->action(eventText);
}

void ics_virtual_controls_drive_and_park::onListRowEvent(const std::string& listId, int rowIndex,
                                                         const std::string& eventText) {
    DriveAndParkLog().log("onListRowEvent list_id ", listId);
    DriveAndParkLog().log("onListRowEvent row_index ", rowIndex);
    DriveAndParkLog().log("onListRowEvent event_str ", eventText);
    // The event text carries the event number itself; list and row are only logged.
    PassToDispatcher(ParseInt(eventText.c_str()));
}

}  // namespace vz::csm
