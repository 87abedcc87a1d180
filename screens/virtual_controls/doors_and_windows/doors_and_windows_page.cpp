/*
 * Shows the door, window, glove box, charge port and liftgate cards in two lists and turns touches
 * on them into vehicle requests or dispatched events. Each change of a bound value runs
 * refreshLists, which reads the card set again, writes both lists from row 0 and records in step
 * which card sits in which row and what the rotary focus can reach. Touch handling finds the card
 * through those row records and then uses mCardTable for its action or open event. Rows, row
 * records and focus elements therefore have to be filled in the same order.
 */
#include "screens/virtual_controls/doors_and_windows/doors_and_windows_page.h"

#include "app/log.h"
#include "app/store/shared_bindables.h"
#include "app/text_util.h"
#include "hmi/controller/hmi_data.h"
#include "plix/binding/pools/pools_group2.h"
#include "plix/binding/pools/pools_group3.h"
#include "screens/data/data_items.h"
#include "screens/virtual_controls/base/event_action_handler.h"
#include "screens/virtual_controls/base/derived_items.h"
#include "screens/virtual_controls/base/request_wrappers.h"
#include "screens/virtual_controls/base/screen_conventions.h"
#include "text/text_front_end.h"

namespace vz::csm {

namespace {

constexpr char kDoorsAndWindowsScreenId[] = "6004";
constexpr char kDoorsAndWindowsTag[] = "doors_and_windows";
constexpr char kDoorsAndWindowsLeftListName[] = "virtual_child_safety_list";
constexpr char kDoorsAndWindowsRightListName[] = "virtual_list_liftgate";

// Open events of the cards.
constexpr int kDoorsAndWindowsChildSafetyLockOpen = 27626;
constexpr int kDoorsAndWindowsPowerWindowLockoutOpen = 27671;
constexpr int kDoorsAndWindowsGloveBoxOpen = 27724;
constexpr int kLiftgateHeightOpen = 27666;
constexpr int kChargePortRelease = 27829;
// Notices.
constexpr int kDoorsAndWindowsMismatchSnackbar = 27708;
constexpr int kChargePortUnavailable = 27880;

// The logger is made on the first call and then shared by the later ones.
const plix::Logger& DoorsAndWindowsLog() {
    static const plix::Logger logger(kDoorsAndWindowsTag);
    return logger;
}

bool DoorsAndWindowsMismatch() { return VCCSLS_MsmtchIndOn.value(); }
bool LiftgateOffered() { return PwrRrClsrCstSetAval.value(); }

// The rear-gate card is compact once the other cards exceed this many.
std::size_t CompactLiftgateLimit() {
    // The limit itself still gives the full card: on display type 7, three other cards keep the
    // three-option row and a fourth makes it compact.
    const int type = ListScreenDisplayType();
    if (type == 7) return 3;
    if (type == 3 || type == 4) return 5;
    return 4;
}

ListScreenRotary::FocusPosition DoorsAndWindowsUpFocus() { return {1, 4}; }
// The rotary behaviour holds this function, not its result, so FullHmiMode is read at the time of
// the call.
ListScreenRotary::FocusPosition DoorsAndWindowsDownFocus() { return {2, FullHmiMode.value() ? 1 : 2}; }

const ListScreenRotary::Behaviour kDoorsAndWindowsRotary{kDoorsAndWindowsScreenId, kDoorsAndWindowsTag,
                                                         &DoorsAndWindowsUpFocus, &DoorsAndWindowsDownFocus};

// The two option selectors of an Off/On card: on (1) selects the right one.
struct DoorsAndWindowsOffOnLook {
    int off;
    int on;
};
// Both images change together, so exactly one side looks selected: on gives 951 and 954, off gives
// 953 and 952.
DoorsAndWindowsOffOnLook DoorsAndWindowsLookFor(bool on) {
    return on ? DoorsAndWindowsOffOnLook{951, 954} : DoorsAndWindowsOffOnLook{953, 952};
}

}  // namespace

ics_virtual_controls_doors_and_windows::ics_virtual_controls_doors_and_windows()
    : TwoListCardScreen(kDoorsAndWindowsRotary, kDoorsAndWindowsLeftListName, kDoorsAndWindowsRightListName) {
    using S = ics_virtual_controls_doors_and_windows;
    // An entry holds the element action, the row builder and the open event. refreshLists looks
    // cards up with at(), so a new card type needs an entry here before the list handler may
    // return it, and a case in buildMFCData if the rotary is to reach it.
    mCardTable[VC_CHILD_SAFETY_LOCKS] = {&S::onChildSafetyLocksElement, &S::buildChildSafetyLocksRow,
                                         kDoorsAndWindowsChildSafetyLockOpen};
    mCardTable[VC_POWER_WINDOW_LOCKOUT] = {&S::onPowerWindowLockoutElement, &S::buildPowerWindowLockoutRow,
                                           kDoorsAndWindowsPowerWindowLockoutOpen};
    mCardTable[VC_GLOVEBOX] = {&S::onGloveBoxElement, &S::buildGloveBoxRow, kDoorsAndWindowsGloveBoxOpen};
    // There is no row builder because refreshLists places this card itself, choosing between two
    // forms. The card loops call the builder without a null check, so mCards must not contain this
    // type.
    mCardTable[VC_POWER_LIFTGATE_HEIGHT] = {&S::onLiftgateHeightElement, nullptr, kLiftgateHeightOpen};
    mCardTable[VC_CHARGE_PORT] = {&S::onChargePortElement, &S::buildChargePortRow, kChargePortRelease};
}

ics_virtual_controls_doors_and_windows::~ics_virtual_controls_doors_and_windows() = default;

void ics_virtual_controls_doors_and_windows::onScreenShow() {
    createLists();
    // refreshLists returns early without a list handler, so this has to exist before the first
    // fill below.
    mListHandler = std::make_unique<doors_and_windows_listhandler>();

    // One callback serves all these values because a change can add, remove or move cards, and a
    // full rebuild keeps rows, row records and focus in step.
    auto rebuild = [this]() { refreshLists(); };
    BindWhileShown(*this, VCCSLS_CtlAval, kBindOnChange, rebuild);
    BindWhileShown(*this, VCCSLS_MsmtchIndOn, kBindOnChange, rebuild);
    BindWhileShown(*this, VCPWLS_CtlAval, kBindOnChange, rebuild);
    BindWhileShown(*this, PwrRrClsrCstSetAval, kBindOnChange, rebuild);
    BindWhileShown(*this, ChildLockSelection, kBindOnChange, rebuild);
    BindWhileShown(*this, WindowLockoutSelection, kBindOnChange, rebuild);
    BindWhileShown(*this, LiftgateHeightSelection, kBindOnChange, rebuild);
    BindWhileShown(*this, VirtCtlIntrCmptRelCtlAval, kBindOnChange, rebuild);
    BindWhileShown(*this, ChrgPortDrClsrVirtCtlAval, kBindOnChange, rebuild);
    BindWhileShown(*this, ChrgPortDrCurrStat, kBindOnChange, rebuild);
    BindWhileShown(*this, FullHmiMode, kBindOnChange, rebuild);
    // The cards name their controls and options in the display language.
    BindWhileShown(*this, DisplayLang, kBindOnChange, rebuild);
    refreshLists();

    BindWhileShown(*this, PwrRrClsrCstCurrSetVal, kBindEverySetCallNow, &CopyLiftgateSetting,
                   BindFailureText::AppendFailed);

    bindRotary();
}

// The liftgate is not part of mCards, so it is asked for separately; mCards holds the result of
// the last refresh.
bool ics_virtual_controls_doors_and_windows::listsHaveContent() const { return !mCards.empty() || LiftgateOffered(); }

// Rebuilds both lists as a whole. The cards fill the left list up to its capacity and the rest go
// to the right one, where an offered liftgate takes the first row. With a capacity of 3, five
// cards and the liftgate, the left list gets cards 1 to 3 and the right one gets the liftgate,
// card 4 and card 5.
void ics_virtual_controls_doors_and_windows::refreshLists() {
    if (mFocusModel == nullptr || mListHandler == nullptr) return;  // not shown
    // Focus elements and row records describe the previous build, so they are emptied before new
    // rows are added; otherwise a touch could resolve to a card that has moved.
    mFocusModel->clear();
    mLeftListRowIndex.clear();
    mRightListRowIndex.clear();
    mCards = mListHandler->getDoorsWindowsList();
    const std::size_t n = mCards.size();

    Context left = VirtualControlsList::makeContext(mLeftList.get());
    Context right = VirtualControlsList::makeContext(mRightList.get());
    const bool liftgate = LiftgateOffered();
    const std::string liftgateText = std::to_string(kLiftgateHeightOpen);

    // With no other card the liftgate goes to the left list, so that list is not left empty.
    if (liftgate && n == 0) {
        buildLiftgateHeightRow(left);
        mLeftListRowIndex.push_back(VC_POWER_LIFTGATE_HEIGHT);
        mFocusModel->addFocusElement(kLeftListId, 1, MfcHandler::kThreeOptionRow, liftgateText, false);
    }

    const std::size_t capacity = LeftListCapacity();
    const std::size_t leftCount = n < capacity ? n : capacity;
    for (std::size_t i = 0; i < leftCount; ++i) {
        (this->*mCardTable.at(mCards[i]).rowBuilder)(left);
        // The record is pushed right after the row is written, so the position in this vector
        // equals the row index in the list.
        mLeftListRowIndex.push_back(mCards[i]);
        buildMFCData(kLeftListId, static_cast<std::uint8_t>(i + 1));
    }

    // This comes before the overflow cards: it has to take row 1 of the right list, and
    // buildMFCData looks at the front of the row record to shift the cards below it.
    if (liftgate && n != 0) {
        const bool compact = n > CompactLiftgateLimit();
        if (compact)
            buildLiftgateLauncherRow(right);
        else
            buildLiftgateHeightRow(right);
        mRightListRowIndex.push_back(VC_POWER_LIFTGATE_HEIGHT);
        mFocusModel->addFocusElement(kRightListId, 1, compact ? MfcHandler::kLauncherRow : MfcHandler::kThreeOptionRow,
                                     liftgateText, false);
    }

    for (std::size_t k = leftCount; k < n; ++k) {
        (this->*mCardTable.at(mCards[k]).rowBuilder)(right);
        mRightListRowIndex.push_back(mCards[k]);
        // The number passed is the 1-based place in mCards, not the row in the right list;
        // buildMFCData converts it.
        buildMFCData(kRightListId, static_cast<std::uint8_t>(k + 1));
    }

    // The rows go out first: the focus model draws its focus on them.
    left.reset();
    right.reset();
    if (n != 0 || liftgate) mFocusModel->setListPair(kLeftListId, kRightListId);
    mFocusModel->getStopCount();
}

// Adds the focus element for one card, where rowNumber is its 1-based place in mCards. The row in
// the list is derived from it: with a left capacity of 3 and the liftgate on top of the right
// list, card 5 gives 5 - 3 + 1 = row 3. The row record of the list must already be filled, and a
// number of 0 or past the last card adds nothing.
void ics_virtual_controls_doors_and_windows::buildMFCData(const std::string& listId, std::uint8_t rowNumber) {
    DoorsAndWindowsLog().log("buildMFCData listId ", listId);
    DoorsAndWindowsLog().log("buildMFCData var ", static_cast<int>(rowNumber));
    if (rowNumber == 0 || rowNumber > mCards.size()) return;
    const std::uint8_t card = mCards[rowNumber - 1];
    int row = rowNumber;
    if (listId == kLeftListId) {
        if (!mLeftListRowIndex.empty() && mLeftListRowIndex.front() == VC_POWER_LIFTGATE_HEIGHT) row += 1;
    } else {
        row -= LeftListCapacity();
        if (!mRightListRowIndex.empty() && mRightListRowIndex.front() == VC_POWER_LIFTGATE_HEIGHT) row += 1;
    }
    const auto focusRow = static_cast<std::uint16_t>(row);
    switch (card) {
    case VC_CHILD_SAFETY_LOCKS:
        DoorsAndWindowsLog().log("buildMFCData VC_CHILD_SAFETY_LOCKS ");
        // The event text follows the same mismatch test as the row built in
        // buildChildSafetyLocksRow, so rotary and touch lead to the same event.
        mFocusModel->addFocusElement(listId, focusRow, MfcHandler::kOffOnRow,
                                     std::to_string(DoorsAndWindowsMismatch() ? kDoorsAndWindowsMismatchSnackbar
                                                                              : kDoorsAndWindowsChildSafetyLockOpen),
                                     DoorsAndWindowsMismatch());
        break;
    case VC_POWER_WINDOW_LOCKOUT:
        DoorsAndWindowsLog().log("buildMFCData VC_POWER_WINDOW_LOCKOUT ");
        mFocusModel->addFocusElement(listId, focusRow, MfcHandler::kOffOnRow,
                                     std::to_string(kDoorsAndWindowsPowerWindowLockoutOpen), false);
        break;
    case VC_GLOVEBOX:
        DoorsAndWindowsLog().log("buildMFCData VC_GLOVEBOX ");
        mFocusModel->addFocusElement(listId, focusRow, MfcHandler::kLauncherRow,
                                     std::to_string(kDoorsAndWindowsGloveBoxOpen), false);
        break;
    case VC_CHARGE_PORT:
        DoorsAndWindowsLog().log("buildMFCData VC_CHARGE_PORT ");
        mFocusModel->addFocusElement(listId, focusRow, MfcHandler::kLauncherRow, std::to_string(kChargePortRelease),
                                     false);
        break;
    default:
        break;
    }
}

// --- Rows ------------------------------------------------------------------

void ics_virtual_controls_doors_and_windows::buildChildSafetyLocksRow(Context& context) {
    const bool mismatch = DoorsAndWindowsMismatch();
    const bool on = IntValue(ChildLockSelection) == 1;
    const DoorsAndWindowsOffOnLook look = DoorsAndWindowsLookFor(on);
    VirtualControlsList::addTwoRowNormalRow(
        context, GetCatalogueText(mismatch ? 17712 : 17740), GetCatalogueText(17268), GetCatalogueText(17269),
        std::to_string(mismatch ? kDoorsAndWindowsMismatchSnackbar : kDoorsAndWindowsChildSafetyLockOpen), 955,
        look.off, look.on, mismatch, !on, on);
}

void ics_virtual_controls_doors_and_windows::buildPowerWindowLockoutRow(Context& context) {
    const bool on = IntValue(WindowLockoutSelection) == 1;
    const DoorsAndWindowsOffOnLook look = DoorsAndWindowsLookFor(on);
    VirtualControlsList::addTwoRowNormalRow(
        context, GetCatalogueText(17745), GetCatalogueText(17273), GetCatalogueText(17274),
        std::to_string(kDoorsAndWindowsPowerWindowLockoutOpen), 956, look.off, look.on, false, !on, on);
}

void ics_virtual_controls_doors_and_windows::buildGloveBoxRow(Context& context) {
    VirtualControlsList::addTwoRowCardRow(context, GetCatalogueText(17742), GetCatalogueText(17751),
                                          std::to_string(kDoorsAndWindowsGloveBoxOpen), 962, true);
}

void ics_virtual_controls_doors_and_windows::buildChargePortRow(Context& context) {
    VirtualControlsList::addTwoRowCardRow(context, GetCatalogueText(17739),
                                          GetCatalogueText(IntValue(ChrgPortDrCurrStat) == 1 ? 17487 : 17488),
                                          std::to_string(kChargePortRelease), 963, true);
}

// Selection 1 marks the first option, 3 the second, and 0 or 2 the third. With 3, for example, the
// images are 965, 966 and 968 and the second label is bold.
void ics_virtual_controls_doors_and_windows::buildLiftgateHeightRow(Context& context) {
    const int s = IntValue(LiftgateHeightSelection);
    VirtualControlsList::addThreeRowRow(context, GetCatalogueText(17753), GetCatalogueText(17710),
                                        GetCatalogueText(17708), GetCatalogueText(17271),
                                        std::to_string(kLiftgateHeightOpen), 891, s == 1 ? 964 : 965,
                                        s == 3 ? 966 : 967, s == 0 || s == 2 ? 969 : 968, s == 1, s == 3,
                                        s != 1 && s != 3, true);
}

void ics_virtual_controls_doors_and_windows::buildLiftgateLauncherRow(Context& context) {
    const int s = IntValue(LiftgateHeightSelection);
    // The compact card has no options, so its subtitle names the current one, using the same texts
    // as the full row.
    const unsigned choice = s == 1 ? 17710 : (s == 3 ? 17708 : 17271);
    VirtualControlsList::addTwoRowCardRow(context, GetCatalogueText(17753), GetCatalogueText(choice),
                                          std::to_string(kLiftgateHeightOpen), 891, false);
}

// --- Touches -------------------------------------------------------------------

void ics_virtual_controls_doors_and_windows::onListRowElementEvent(const std::string& listId, int rowIndex,
                                                                   const std::string& /*elementId*/,
                                                                   const std::string& eventText) {
    DoorsAndWindowsLog().log("onListRowElementEvent list_id ", listId, " row_index ", rowIndex, " event_str ",
                             eventText);
    DoorsAndWindowsLog().log("onListRowElementEvent mLeftListRowIndex ", static_cast<int>(mLeftListRowIndex.size()),
                             " mRightListRowIndex ", static_cast<int>(mRightListRowIndex.size()));
    std::uint8_t card = 0;
    // A row without a recorded card is ignored, which also keeps card from being used unset.
    if (!cardAt(listId, rowIndex, card)) return;
    DoorsAndWindowsLog().log("onListRowElementEvent card_type ", static_cast<int>(card));
    const auto entry = mCardTable.find(card);
    if (entry == mCardTable.end()) return;
    // The longer text is tested first because it contains "rowEvent" too; in the other order a
    // warning touch would open the card.
    if (TextContains(eventText, "rowEventWarning")) {
        PassToDispatcher(kDoorsAndWindowsMismatchSnackbar);
    } else if (TextContains(eventText, "rowEvent")) {
        // The glove box has nothing to open on screen here: its event becomes a release request
        // instead of going to the dispatcher.
        if (entry->second.openEventId == kDoorsAndWindowsGloveBoxOpen)
            SendVirtCtlIntrCmptRelReqd(1);
        else
            PassToDispatcher(entry->second.openEventId);
    } else {
        (this->*entry->second.elementAction)(eventText);
    }
}

// Here the event text is the event number written into the row, so no card lookup is needed:
// "27671" is passed on as 27671, and "27724" sends the glove box request.
void ics_virtual_controls_doors_and_windows::onListRowEvent(const std::string& listId, int rowIndex,
                                                            const std::string& eventText) {
    DoorsAndWindowsLog().log("onListRowEvent list_id ", listId, " row_index ", rowIndex, " event_str ", eventText);
    const int value = ParseInt(eventText.c_str());
    if (value == kDoorsAndWindowsGloveBoxOpen)
        SendVirtCtlIntrCmptRelReqd(1);
    else
        PassToDispatcher(value);
}

void ics_virtual_controls_doors_and_windows::onChildSafetyLocksElement(const std::string& element) {
    if (TextContains(element, "rowEventWarning"))
        PassToDispatcher(kDoorsAndWindowsMismatchSnackbar);
    else
        SendVirtCtlChldSftyLckReq(TextContains(element, "radiobuttonY") ? 1 : 2);
}

void ics_virtual_controls_doors_and_windows::onPowerWindowLockoutElement(const std::string& element) {
    SendVirtCtlPwrWndLckoutReq(TextContains(element, "radiobuttonY") ? 1 : 2);
}

void ics_virtual_controls_doors_and_windows::onGloveBoxElement(const std::string& element) {
    if (TextContains(element, "Launcher")) SendVirtCtlIntrCmptRelReqd(1);
}

// The request values do not follow the option order: A sends 1, B sends 3 and C sends 2, matching
// how buildLiftgateHeightRow reads the selection. Other elements send nothing.
void ics_virtual_controls_doors_and_windows::onLiftgateHeightElement(const std::string& element) {
    if (TextContains(element, "radiobuttonA"))
        SendPwrRrClsrCstChgSetReq(1);
    else if (TextContains(element, "radiobuttonB"))
        SendPwrRrClsrCstChgSetReq(3);
    else if (TextContains(element, "radiobuttonC"))
        SendPwrRrClsrCstChgSetReq(2);
}

void ics_virtual_controls_doors_and_windows::onChargePortElement(const std::string& element) {
    if (!TextContains(element, "Launcher")) return;
    // Unless the value is exactly 1, the user gets the notice and no request is sent.
    if (IntValue(ChrgPortDrClsrUserCtlAllwd) != 1) {
        PassToDispatcher(kChargePortUnavailable);
        return;
    }
    // The request is the opposite of the current state: status 1 sends 2, and any other status
    // sends 1.
    SendChrgPortDrClsrVirtCtlReq(IntValue(ChrgPortDrCurrStat) == 1 ? 2 : 1);
}

}  // namespace vz::csm
