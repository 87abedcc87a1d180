/*
 * Fills the two card lists and turns touches on them into requests and events. Showing the page
 * creates the lists and the card source, binds the watched items to a rebuild and runs the first
 * one. A rebuild reads the card types once and gives each registered one a drawn row, a row-index
 * entry and a focus stop, in the same order. A touch goes the other way: list and row give the
 * card type, and the handler table gives the action. The handlers only send; a card's look changes
 * when a watched item changes and causes the next rebuild.
 */
#include "screens/virtual_controls/safety/safety_page.h"

#include "app/log.h"
#include "app/store/shared_bindables.h"
#include "app/text_util.h"
#include "hmi/controller/hmi_data.h"
#include "plix/binding/pools/pools_group2.h"
#include "plix/binding/pools/pools_group3.h"
#include "screens/data/data_items.h"
#include "screens/virtual_controls/base/request_wrappers.h"
#include "screens/virtual_controls/base/screen_conventions.h"
#include "services/hmi_services.h"
#include "text/text_front_end.h"

namespace vz::csm {

namespace {

constexpr char kSafetyScreenId[] = "6010";
constexpr char kSafetyTag[] = "ics_virtual_controls_safety";
constexpr char kSafetyLeftListName[] = "virtual_control_safety_list_1";
constexpr char kSafetyRightListName[] = "virtual_control_safety_list_2";
// Cards the left list takes; the right list's rows are numbered from 1 again.
constexpr std::uint8_t kLeftCards = 3;

// Open events of the cards.
constexpr int kSafetyChildSafetyLockOpen = 27626;
constexpr int kSafetyPowerWindowLockoutOpen = 27671;
constexpr int kRearLockOpen = 27844;
constexpr int kConversationEnhanceOpen = 27840;
constexpr int kPassengerAirbagOpen = 27855;
// Notices.
constexpr int kSafetyMismatchSnackbar = 27708;
constexpr int kAirbagConfirmSnackbar = 27856;
constexpr int kAirbagParkSnackbar = 27857;

// The rear console's lock records.
constexpr std::uint8_t kRearLockOn = 2;
constexpr std::uint8_t kRearLockOff = 3;

const plix::Logger& SafetyLog() {
    static const plix::Logger logger(kSafetyTag);
    return logger;
}

bool SafetyMismatch() { return VCCSLS_MsmtchIndOn.value(); }

ListScreenRotary::FocusPosition SafetyUpFocus() { return {1, 4}; }
// The behaviour below stores the address of this function, not a position, so DATA_VC_APP_OPEN is
// read at each call and the result follows its current value.
ListScreenRotary::FocusPosition SafetyDownFocus() { return {2, DATA_VC_APP_OPEN.value() ? 1 : 2}; }

const ListScreenRotary::Behaviour kSafetyRotary{kSafetyScreenId, kSafetyTag, &SafetyUpFocus, &SafetyDownFocus};

// Which option an element text names: On for an On element, Off for an Off
// element, nothing for any other text.
enum class Choice { Off, On, None };
// Callers send nothing on None, so an unexpected text cannot fall through to either request. The
// match is by substring with On tested first, so a text holding both markers would count as On.
Choice ChoiceOf(const std::string& eventText) {
    if (TextContains(eventText, "radiobuttonY")) return Choice::On;
    if (TextContains(eventText, "radiobuttonX")) return Choice::Off;
    SafetyLog().log("element event without an option, ignored: ", eventText);
    return Choice::None;
}

// The option selectors of an Off/On card whose "on" state is 1 and whose
// "off" state is `offState`; 0 treats every state other than 1 as off.
struct SafetyOffOnLook {
    int off;
    int on;
    bool offSelected;
    bool onSelected;
};
// Off and on are judged separately, so neither may be selected. With offState 2, state 1 gives 951
// and 954 with On selected, state 2 gives 953 and 952 with Off selected, and state 0 gives 951 and
// 952 with nothing selected. With offState 0, that same state 0 gives 953 and 952 with Off
// selected.
SafetyOffOnLook SafetyLookFor(int state, int offState) {
    const bool on = state == 1;
    const bool off = offState == 0 ? !on : state == offState;
    return {off ? 953 : 951, on ? 954 : 952, off, on};
}

}  // namespace

const char* ics_virtual_controls_safety::CardName(std::uint8_t card) {
    switch (card) {
    case VC_CHILD_SAFETY_LOCKS: return "VC_CHILD_SAFETY_LOCKS";
    case VC_POWER_WINDOW_LOCKOUT: return "VC_POWER_WINDOW_LOCKOUT";
    case VC_REAR_LOCK: return "VC_REAR_LOCK";
    case VC_ICC_ENABLE: return "VC_ICC_ENABLE";
    case VC_AIR_BAG: return "VC_AIR_BAG";
    default: return "";
    }
}

// Registers the touch handler, row builder and open event of each card type. prepareList skips a
// type that has no entry here. A new type also needs a case in buildMFCData, or its row is drawn
// without a focus stop.
ics_virtual_controls_safety::ics_virtual_controls_safety()
    : TwoListCardScreen(kSafetyRotary, kSafetyLeftListName, kSafetyRightListName) {
    mCardHandlers[VC_CHILD_SAFETY_LOCKS] = {&Member::handleChildSafetyLocks, &Member::addChildSafetyLocksRow,
                                            kSafetyChildSafetyLockOpen};
    mCardHandlers[VC_POWER_WINDOW_LOCKOUT] = {&Member::handlePowerWindowLockout, &Member::addPowerWindowLockoutRow,
                                              kSafetyPowerWindowLockoutOpen};
    mCardHandlers[VC_REAR_LOCK] = {&Member::handleRearControlLock, &Member::addRearLockRow, kRearLockOpen};
    mCardHandlers[VC_ICC_ENABLE] = {&Member::handleIccEnable, &Member::addIccEnableRow, kConversationEnhanceOpen};
    mCardHandlers[VC_AIR_BAG] = {&Member::handleAirBag, &Member::addAirBagRow, kPassengerAirbagOpen};
}

ics_virtual_controls_safety::~ics_virtual_controls_safety() = default;

// prepareList returns at once while the focus model or mListHandler is null, so both must exist
// before it is called below.
void ics_virtual_controls_safety::onScreenShow() {
    createLists();
    mListHandler = std::make_unique<safety_listhandler>();

    auto rebuild = [this]() { prepareList(); };
    BindWhileShown(*this, VCCSLS_CtlAval, kBindOnChange, rebuild);
    BindWhileShown(*this, VCCSLS_MsmtchIndOn, kBindOnChange, rebuild);
    BindWhileShown(*this, VCPWLS_CtlAval, kBindOnChange, rebuild);
    BindWhileShown(*this, Data_CHILD_SAFETY_LOCKS_STATE, kBindOnChange, rebuild);
    BindWhileShown(*this, Data_POWER_WINDOW_LOCKOUT_STATE, kBindOnChange, rebuild);
    BindWhileShown(*this, DATA_VC_APP_OPEN, kBindOnChange, rebuild);
    BindWhileShown(*this, Data_CONVERSATION_ENHANCE_STATE, kBindOnChange, rebuild);
    BindWhileShown(*this, Data_REAR_CONTROL_LOCK_STATE, kBindOnChange, rebuild);
    BindWhileShown(*this, PsngrAirbgCtfVirtCtlAval, kBindOnChange, rebuild);
    BindWhileShown(*this, Data_PASSENGER_AIRBAG_STATE, kBindOnChange, rebuild);
    // The cards name their controls and options in the display language.
    BindWhileShown(*this, DisplayLang, kBindOnChange, rebuild);
    prepareList();

    bindRotary();
}

// Clears and refills the focus stops, the row indexes and the card list together, since they must
// all describe the same rows. With five cards, the first three go left and the last two right.
void ics_virtual_controls_safety::prepareList() {
    if (mFocusModel == nullptr || mListHandler == nullptr) return;  // not shown
    mFocusModel->clear();
    mLeftListRowIndex.clear();
    mRightListRowIndex.clear();
    mSafetyCards = mListHandler->getSafetyCardsList();
    const auto n = static_cast<std::uint8_t>(mSafetyCards.size());

    Context left = VirtualControlsList::makeContext(mLeftList.get());
    Context right = VirtualControlsList::makeContext(mRightList.get());
    for (std::uint8_t i = 0; i < n; ++i) {
        const std::uint8_t card = mSafetyCards[i];
        const auto entry = mCardHandlers.find(card);
        if (entry == mCardHandlers.end()) continue;
        const bool inLeft = i < kLeftCards;
        (this->*entry->second.rowBuilder)(inLeft ? left : right);
        (inLeft ? mLeftListRowIndex : mRightListRowIndex).push_back(card);
        // The number passed counts from 1 through both lists: the fourth card (i = 3) goes as 4,
        // which buildMFCData turns into row 1 of the right list.
        buildMFCData(inLeft ? kLeftListId : kRightListId, static_cast<std::uint8_t>(i + 1));
    }
    // The rows go out first: the focus model draws its focus on them.
    left.reset();
    right.reset();
    // Both lists are paired even when three cards or fewer leave the right one empty; with no
    // cards at all the pair is not set.
    if (n != 0) mFocusModel->setListPair(kLeftListId, kRightListId);
    mFocusModel->getStopCount();
}

// Adds the focus stop for the row just built. The event id goes in as text and has to be the one
// the card's row builder puts in the row.
void ics_virtual_controls_safety::buildMFCData(const std::string& listId, std::uint8_t rowNumber) {
    SafetyLog().log("buildMFCData listId:: ", listId, " var:: ", static_cast<int>(rowNumber));
    // Without this check, row 0 would make the index below wrap round to a huge value, and a
    // number past the end would read outside the vector.
    if (rowNumber == 0 || rowNumber > mSafetyCards.size()) {
        SafetyLog().log("buildMFCData row out of range, ignored", static_cast<int>(rowNumber));
        return;
    }
    const std::uint8_t card = mSafetyCards[rowNumber - 1u];
    const bool right = TextContains(listId, kRightListId);
    // For the right list, 4 gives row 1 and 5 gives row 2. A number of 3 would give row 0 and a
    // smaller one would wrap in the byte, so the right list may only be passed from the fourth
    // card on, as prepareList does.
    const auto row = static_cast<std::uint8_t>(right ? rowNumber - kLeftCards : rowNumber);
    SafetyLog().log(std::string("buildMFCData ") + CardName(card) + " ");
    switch (card) {
    case VC_CHILD_SAFETY_LOCKS:
        // While the locks disagree, the stop carries the notice id in place of the open event.
        // addChildSafetyLocksRow makes the same choice in the same rebuild, which keeps row and
        // stop in agreement.
        mFocusModel->addFocusElement(
            listId, row, MfcHandler::kOffOnRow,
            std::to_string(SafetyMismatch() ? kSafetyMismatchSnackbar : kSafetyChildSafetyLockOpen), SafetyMismatch());
        break;
    case VC_POWER_WINDOW_LOCKOUT:
        mFocusModel->addFocusElement(listId, row, MfcHandler::kOffOnRow, std::to_string(kSafetyPowerWindowLockoutOpen),
                                     false);
        break;
    case VC_REAR_LOCK:
        mFocusModel->addFocusElement(listId, row, MfcHandler::kOffOnRow, std::to_string(kRearLockOpen), false);
        break;
    case VC_ICC_ENABLE:
        mFocusModel->addFocusElement(listId, row, MfcHandler::kOffOnRow, std::to_string(kConversationEnhanceOpen),
                                     false);
        break;
    case VC_AIR_BAG:
        mFocusModel->addFocusElement(listId, row, MfcHandler::kLauncherRow, std::to_string(kPassengerAirbagOpen), true);
        break;
    default:
        break;
    }
}

// --- Rows ------------------------------------------------------------------

void ics_virtual_controls_safety::addChildSafetyLocksRow(Context& context) {
    const bool mismatch = SafetyMismatch();
    const SafetyOffOnLook look = SafetyLookFor(IntValue(Data_CHILD_SAFETY_LOCKS_STATE), 0);
    VirtualControlsList::addTwoRowNormalRow(
        context, GetCatalogueText(mismatch ? 17712 : 17740), GetCatalogueText(17268), GetCatalogueText(17269),
        std::to_string(mismatch ? kSafetyMismatchSnackbar : kSafetyChildSafetyLockOpen), 955, look.off, look.on,
        mismatch, look.offSelected, look.onSelected);
}

void ics_virtual_controls_safety::addPowerWindowLockoutRow(Context& context) {
    const SafetyOffOnLook look = SafetyLookFor(IntValue(Data_POWER_WINDOW_LOCKOUT_STATE), 0);
    VirtualControlsList::addTwoRowNormalRow(context, GetCatalogueText(17745), GetCatalogueText(17273),
                                            GetCatalogueText(17274), std::to_string(kSafetyPowerWindowLockoutOpen), 956,
                                            look.off, look.on, false, look.offSelected, look.onSelected);
}

void ics_virtual_controls_safety::addRearLockRow(Context& context) {
    // Passing 2 as the off state lets a state such as 0 show neither option selected; the
    // child-lock and window cards pass 0 and would show Off for it.
    const SafetyOffOnLook look = SafetyLookFor(IntValue(Data_REAR_CONTROL_LOCK_STATE), 2);
    VirtualControlsList::addTwoRowNormalRow(context, GetCatalogueText(18327), GetCatalogueText(17920),
                                            GetCatalogueText(17921), std::to_string(kRearLockOpen), 980, look.off,
                                            look.on, false, look.offSelected, look.onSelected);
}

void ics_virtual_controls_safety::addIccEnableRow(Context& context) {
    const SafetyOffOnLook look = SafetyLookFor(IntValue(Data_CONVERSATION_ENHANCE_STATE), 2);
    VirtualControlsList::addTwoRowNormalRow(context, GetCatalogueText(17846), GetCatalogueText(17920),
                                            GetCatalogueText(17921), std::to_string(kConversationEnhanceOpen), 979,
                                            look.off, look.on, false, look.offSelected, look.onSelected);
}

// Only state 2 picks selector 916; every other value, 0 included, gives 915.
void ics_virtual_controls_safety::addAirBagRow(Context& context) {
    // Label styles: the title, then the airbag's own Off and On styles.
    VirtualControlsList::addTwoRowStateRow(context, GetCatalogueText(18346), GetCatalogueText(18364),
                                           GetCatalogueText(18365), 2, 91, 92, std::to_string(kPassengerAirbagOpen),
                                           914, IntValue(Data_PASSENGER_AIRBAG_STATE) == 2 ? 916 : 915, 717);
}

// --- Touches -------------------------------------------------------------------

void ics_virtual_controls_safety::onListRowElementEvent(const std::string& listId, int rowIndex,
                                                        const std::string& /*elementId*/,
                                                        const std::string& eventText) {
    SafetyLog().log("onListRowElementEvent list_id ", listId, " row_index ", rowIndex, " event_str ", eventText,
                    "mLeftListRowIndex ", static_cast<int>(mLeftListRowIndex.size()), " mRightListRowIndex ",
                    static_cast<int>(mRightListRowIndex.size()));
    std::uint8_t card = 0;
    // The early return matters because the starting value 0 is itself a valid type, the child
    // safety locks: an unresolved row must not go on to act on that card.
    if (!cardAt(listId, rowIndex, card)) return;
    SafetyLog().log("onListRowElementEvent card_type ", static_cast<int>(card));
    const auto entry = mCardHandlers.find(card);
    if (entry == mCardHandlers.end()) return;
    // Tested before "rowEvent", which is a substring of this text; the other way round, a warning
    // touch would raise the card's open event. Text matching neither goes to the card's own
    // handler.
    if (TextContains(eventText, "rowEventWarning")) {
        PassToDispatcher(kSafetyMismatchSnackbar);
    } else if (TextContains(eventText, "rowEvent")) {
        PassToDispatcher(entry->second.openEventId);
    } else {
        (this->*entry->second.elementAction)(eventText);
    }
}

void ics_virtual_controls_safety::onListRowEvent(const std::string& listId, int rowIndex,
                                                 const std::string& eventText) {
    SafetyLog().log("onListRowEvent list_id ", listId, " row_index ", rowIndex, " event_str ", eventText);
    // The text itself is read as the event number, so the list and row serve only the log line.
    PassToDispatcher(ParseInt(eventText.c_str()));
}

// Sends 1 for On and 2 for Off. The card is not redrawn here; that waits until a change of
// Data_CHILD_SAFETY_LOCKS_STATE rebuilds the lists.
void ics_virtual_controls_safety::handleChildSafetyLocks(const std::string& eventText) {
    const Choice choice = ChoiceOf(eventText);
    if (choice != Choice::None) SendVirtCtlChldSftyLckReq(choice == Choice::On ? 1 : 2);
}

void ics_virtual_controls_safety::handlePowerWindowLockout(const std::string& eventText) {
    const Choice choice = ChoiceOf(eventText);
    if (choice != Choice::None) SendVirtCtlPwrWndLckoutReq(choice == Choice::On ? 1 : 2);
}

void ics_virtual_controls_safety::handleIccEnable(const std::string& eventText) {
    const Choice choice = ChoiceOf(eventText);
    if (choice == Choice::None) return;
    // On has no fixed value: it sends what ampType() returns at the time of the touch, while Off
    // sends 0.
    SendHMIInCarVcCommCtl(choice == Choice::On ? HmiServices::instance().featureController().ampType() : 0);
}

void ics_virtual_controls_safety::handleRearControlLock(const std::string& eventText) {
    SafetyLog().log("handleRearControlLock event_str:: ", eventText);
    const Choice choice = ChoiceOf(eventText);
    if (choice == Choice::None) return;
    // The record values are 2 for On and 3 for Off, unlike the 1 and 2 of the lock and window
    // requests above, so the two codings must not be mixed. A failed send is only logged.
    const bool sent = HmiServices::instance().dataServer().sendMessage(
        static_cast<vz::odi::RccMsg>(choice == Choice::On ? kRearLockOn : kRearLockOff));
    if (!sent) SafetyLog().log("rear_control_lock_status failed ", 0);
}

// Text without the launcher name raises no notice. Movement state 0 leads to the confirm notice
// and every other value to the park notice, so an unexpected state does not reach the confirm
// step.
void ics_virtual_controls_safety::handleAirBag(const std::string& eventText) {
    if (!TextContains(eventText, "PAB_Launcher")) return;
    SendToModel(IntValue(Data_SETTINGS_VEHICLE_MOVEMENT_STATE_STATUS) == 0 ? kAirbagConfirmSnackbar
                                                                           : kAirbagParkSnackbar);
}

}  // namespace vz::csm
