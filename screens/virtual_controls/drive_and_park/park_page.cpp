/*
 * Builds the park page as up to four cards spread over two lists and routes touch and knob input
 * back to the card concerned. The constructor fills tables keyed by card type: the event that
 * opens a card, how its row is drawn, what its elements send and which focus stop it gets.
 * refreshParkLists rebuilds cards, rows and focus stops together whenever a bound item changes, so
 * row numbers and card vectors stay in step. Knob input goes through mFocus, which names the
 * focused row, and then takes the same handlers as list events. Lists and focus model are created
 * on showing, before the first refresh.
 */
#include "screens/virtual_controls/drive_and_park/park_page.h"

#include "app/log.h"
#include "app/store/shared_bindables.h"
#include "app/text_util.h"
#include "hmi/controller/hmi_data.h"
#include "plix/binding/pools/pools_group1.h"
#include "plix/binding/pools/pools_group2.h"
#include "plix/binding/pools/pools_group3.h"
#include "screens/data/data_items.h"
#include "screens/virtual_controls/base/request_wrappers.h"
#include "screens/virtual_controls/base/screen_conventions.h"
#include "statechart/model/events/events.h"
#include "text/text_front_end.h"

namespace vz::csm {

namespace {

constexpr char kParkScreenId[] = "6077";
constexpr char kParkLeftListName[] = "virtual_park_list_view";
constexpr char kParkRightListName[] = "virtual_park_list2_view";
constexpr char kParkLeftListId[] = "6077_virtual_park_list_view";
constexpr char kParkRightListId[] = "6077_virtual_park_list2_view";
// The left list takes the first three cards and the right list the rest. With four card types the
// right list holds at most one row.
constexpr std::size_t kLeftListRows = 3;

template <typename Item>
int ParkValueOf(const Item& item) {
    return static_cast<int>(item.value());
}

// A plain substring test. The left list's name is not part of the right one's, because the "2"
// breaks the match, so one test can tell the lists apart with or without the screen prefix.
bool ParkContains(const std::string& text, const char* part) { return text.find(part) != std::string::npos; }

std::string ParkText(unsigned index) { return GetCatalogueText(index); }

}  // namespace

ics_virtual_controls_park::ics_virtual_controls_park() : ics_virtual_controls_park(HmiServices::instance().apaConfig()) {}

ics_virtual_controls_park::ics_virtual_controls_park(const ApaConfig& config)
    : plix::ScreenBase(kParkScreenId), mApaEnabled(config.homeScreenEnabled) {
    mOpenEvents = {
        {kAutoParkAssist, evG_AutoParkAssist_Open::kId},
        {kMotionSensor, evG_Motion_Sensor_open::kId},
        {kParkAssist, evG_ParkAssist_Open::kId},
        {kRearAutoBraking, evG_RearAutoBraking_Open::kId},
    };
    // A row carries its opening event as decimal text, which onListRowEvent turns back into a
    // number. The lookup throws for a card without an entry, so a new card type has to be added to
    // mOpenEvents as well.
    auto rowText = [this](CardType card) { return std::to_string(mOpenEvents.at(card)); };

    mRowBuilders = {
        {kAutoParkAssist,
         [rowText](VirtualControlsList::ContextPtr& context) {
             VirtualControlsList::addTwoRowCardRow(context, ParkText(17935), ParkText(17781), rowText(kAutoParkAssist),
                                                   972, true);
         }},
        {kParkAssist,
         [rowText](VirtualControlsList::ContextPtr& context) {
             const bool on = ParkValueOf(Data_PARK_ASSIST_SMART_CONTROL_STATE) != 0;
             VirtualControlsList::addTwoRowCardRow(context, ParkText(17941), ParkText(on ? 17921 : 17920),
                                                   rowText(kParkAssist), 973, true);
         }},
        {kRearAutoBraking,
         [rowText](VirtualControlsList::ContextPtr& context) {
             const bool on = RrVirtBmpCurrSeltnVal.value();
             VirtualControlsList::addTwoRowCardRow(context, ParkText(18318), ParkText(on ? 18304 : 18303),
                                                   rowText(kRearAutoBraking), 884, true);
         }},
        {kMotionSensor,
         [rowText](VirtualControlsList::ContextPtr& context) {
             // Adds no row when the control is unavailable. buildParkCardsList applies the same
             // test, and the two must agree: a card that is listed but has no row would shift the
             // rows after it against mLeftCards and mRightCards.
             if (ParkValueOf(VirtCtlAuxAlrmSnsCtlAval) != 1) return;
             const bool on = ParkValueOf(MotionSensorSelection) == 1;
             VirtualControlsList::addTwoRowNormalRow(context, ParkText(17746), ParkText(17275), ParkText(17276),
                                                     rowText(kMotionSensor), 890, on ? 951 : 953, on ? 954 : 952, false,
                                                     !on, on);
         }},
    };

    // Actions are chosen by a piece of the element's event name. The launcher cards ignore other
    // names, while the motion sensor sends 2 for a name with "radiobuttonY" and 1 for whatever
    // else arrives.
    mElementActions = {
        {kAutoParkAssist,
         [](const std::string& text) {
             if (ParkContains(text, "Launcher")) PassToDispatcher(evG_Home_Apa::kId);
         }},
        {kMotionSensor,
         [](const std::string& text) { SendVirtCtlAuxAlrmSnsrReqAuth(ParkContains(text, "radiobuttonY") ? 2 : 1); }},
        {kParkAssist,
         [](const std::string& text) {
             if (ParkContains(text, "Launcher")) SendPASftBtnSeltdStatRw(1);
         }},
        {kRearAutoBraking,
         [](const std::string& text) {
             // The request depends on the selection at the moment of the press: 1 while it is
             // true, 2 while it is false.
             if (ParkContains(text, "Launcher")) SendRrVirtBmpVirtCtlReq(RrVirtBmpCurrSeltnVal.value() ? 1 : 2);
         }},
    };

    auto stops = [this, rowText](CardType card, int kind) -> FocusStopBuilder {
        // Reads mFocus when it is called instead of capturing the pointer, because onScreenShow
        // makes a new focus model for each showing. buildMFCData checks for null before it calls
        // this.
        return [this, rowText, card, kind](const std::string& listId, std::uint16_t row) {
            mFocus->addFocusElement(listId, row, kind, rowText(card), false);
        };
    };
    mFocusStopBuilders = {
        {kAutoParkAssist, stops(kAutoParkAssist, MfcHandler::kLauncherRow)},
        {kMotionSensor, stops(kMotionSensor, MfcHandler::kOffOnRow)},
        {kParkAssist, stops(kParkAssist, MfcHandler::kLauncherRow)},
        {kRearAutoBraking, stops(kRearAutoBraking, MfcHandler::kLauncherRow)},
    };

    HMIInCarVcCommSts.set(-1);
}

ics_virtual_controls_park::~ics_virtual_controls_park() {
    mLeftList.reset();
    mRightList.reset();
}

// The order of the tests is the order of the cards on the page. The motion sensor alone does not
// depend on ControlsActive, so with inactive controls the page holds that one card or none.
std::vector<ics_virtual_controls_park::CardType> ics_virtual_controls_park::buildParkCardsList() {
    mParkCardsList.clear();
    const bool active = ControlsActive.value();
    if (active && mApaEnabled) mParkCardsList.push_back(kAutoParkAssist);
    if (ParkValueOf(VirtCtlAuxAlrmSnsCtlAval) == 1) mParkCardsList.push_back(kMotionSensor);
    if (IsParkAssistCardOn() && active) mParkCardsList.push_back(kParkAssist);
    if (ParkValueOf(RrVirtBmpVirtCtlAval) == 1 && active) mParkCardsList.push_back(kRearAutoBraking);
    plix::Logger("Park:ics_virtual_controls_park::mParkCardsList :: ").log(mParkCardsList.size());
    return mParkCardsList;
}

void ics_virtual_controls_park::refreshParkLists() {
    // Old stops and card vectors go first; otherwise each refresh would add its rows to those of
    // the one before.
    if (mFocus) mFocus->clear();
    mLeftCards.clear();
    mRightCards.clear();
    mParkCardsList = buildParkCardsList();
    const std::size_t n = mParkCardsList.size();
    VirtualControlsList::ContextPtr left = VirtualControlsList::makeContext(mLeftList.get());
    VirtualControlsList::ContextPtr right = VirtualControlsList::makeContext(mRightList.get());
    // The position counts from 1 over both lists, as buildMFCData expects. With four cards,
    // positions 1 to 3 go left and position 4 goes right.
    for (std::size_t p = 1; p <= n; ++p) {
        const CardType card = mParkCardsList[p - 1];
        const bool inLeft = p <= kLeftListRows;
        const auto builder = mRowBuilders.find(card);
        if (builder != mRowBuilders.end()) builder->second(inLeft ? left : right);
        (inLeft ? mLeftCards : mRightCards).push_back(card);
        buildMFCData(inLeft ? kParkLeftListId : kParkRightListId, p);
    }
    // Releasing the contexts sends the rows; the focus model draws its focus
    // on them.
    left.reset();
    right.reset();
    if (mFocus) {
        if (n != 0) mFocus->setListPair(kParkLeftListId, kParkRightListId);
        mFocus->getStopCount();
    }
}

void ics_virtual_controls_park::buildMFCData(const std::string& listId, std::size_t position) {
    plix::Logger("ics_virtual_controls_park:buildMFCData listId , buildMFCData var").log(listId, position);
    if (position == 0 || position > mParkCardsList.size() || !mFocus) return;
    const auto builder = mFocusStopBuilders.find(mParkCardsList[position - 1]);
    if (builder == mFocusStopBuilders.end()) return;
    // Turns the overall position into a row counted from 1 within its list: position 4 in the
    // right list becomes 4 - 3 = 1.
    const std::size_t row = listId == kParkRightListId ? position - kLeftListRows : position;
    builder->second(listId, static_cast<std::uint16_t>(row));
}

void ics_virtual_controls_park::onListRowEvent(const std::string&, int, const std::string& text) {
    PassToDispatcher(ParseInt(text.c_str()));
}

// Here the row counts from 0, unlike the focus model's rows. A row beyond the current cards is
// logged and dropped, which covers an event for a row that a refresh has since removed.
void ics_virtual_controls_park::onListRowElementEvent(const std::string& listName, int row, const std::string&,
                                                      const std::string& eventName) {
    const std::vector<CardType>& cards = ParkContains(listName, kParkLeftListName) ? mLeftCards : mRightCards;
    if (row < 0 || static_cast<std::size_t>(row) >= cards.size()) {
        plix::Logger("ics_virtual_controls_park: ").log("row outside the cards, ignored", listName, row);
        return;
    }
    const CardType card = cards[static_cast<std::size_t>(row)];
    // A press on the row itself opens the card; other names go to the card's element action.
    if (ParkContains(eventName, "rowEvent")) {
        PassToDispatcher(mOpenEvents.at(card));
        return;
    }
    const auto action = mElementActions.find(card);
    if (action != mElementActions.end()) action->second(eventName);
}

void ics_virtual_controls_park::onEvent(const std::string&, int eventId) {
    plix::Logger("ics_virtual_controls_park: ").log("onEvent event_id ", eventId);
    // Consumes the first event after the knob has come back into use during this showing. A page
    // opened with the knob already in use has state 2, so its first event is handled normally even
    // though a refocus is pending.
    if (mRefocusPending && mRotaryModeState == 1) {
        mRefocusPending = false;
        return;
    }
    // The knob's keys are taken as one range of event ids, with Up as the lowest and Enter as the
    // highest; ids outside it go straight to the dispatcher.
    if (eventId < evG_MFC_Up_Press::kId || eventId > evG_MFC_Enter_Press::kId) {
        PassToDispatcher(eventId);
        return;
    }
    if (!mFocus) return;
    switch (eventId) {
    case evG_MFC_Up_Press::kId:
    case evG_MFC_Down_Press::kId:
        // The frame leaves the lists, so the list focus is removed before the screen's own focus
        // is set. The flag makes the next turn of the knob start again at the initial stop.
        mUpDownFocused = true;
        mFocus->removeListFocus();
        mFocus->resetFocus();
        SetScreenFocus(screenId, 2, eventId == evG_MFC_Up_Press::kId ? 1 : 4);
        return;
    case evG_MFC_Right_Press::kId:
    case evG_MFC_Left_Press::kId:
        mFocus->removeListFocus();
        mFocus->handleRightLeft(eventId == evG_MFC_Right_Press::kId);
        mUpDownFocused = false;
        mRefocusPending = false;
        return;
    case evG_MFC_Enter_Press::kId: {
        std::string listId;
        std::uint16_t row = 0;
        std::string element;
        const std::int32_t kind = mFocus->getFocusedItem(listId, row, element);
        // Kind 1 means the whole row, with the event id as its text; kind 0 means an element in
        // the row. The focus model counts rows from 1 and the element handler from 0, hence the
        // subtraction.
        if (kind == 1)
            onListRowEvent(listId, row, element);
        else if (kind == 0)
            onListRowElementEvent(listId, static_cast<int>(row) - 1, std::string(), element);
        return;
    }
    default:  // Back
        return;
    }
}

void ics_virtual_controls_park::onRotaryModeChanged() {
    mUpDownFocused = false;
    if (!MFC_ENABLED.value() || !mFocus) return;
    if (!MFC_KEYPRESS.value()) {
        mRefocusPending = false;
        // Marks that the knob went out of use while the page was showing. onEvent needs this to
        // consume the event that brings it back.
        mRotaryModeState = 1;
        mFocus->removeListFocus();
        mFocus->resetFocus();
    } else if (!mParkCardsList.empty()) {
        mRefocusPending = true;
        mFocus->setInitialFocus();
    } else {
        // Without cards there is no list stop to focus, so the frame goes to a position of the
        // screen itself.
        SetScreenFocus(screenId, 1, 4);
    }
}

void ics_virtual_controls_park::onRotarySteps() {
    const int steps = MFC_ROTARY_STEPS.value();
    if (OverlayHoldsKnob() || steps == 0 || mParkCardsList.empty() || !mFocus) return;
    SetScreenFocus(screenId, 0, 0);
    // The first step only brings the focus back to the initial stop, and the remaining steps move
    // on from there. Three steps give the initial stop plus two moves; one step, or a negative
    // count, ends on the initial stop.
    if (mUpDownFocused || mRefocusPending) {
        mFocus->setInitialFocus();
        if (steps - 1 > 0) mFocus->handleRotary(static_cast<std::int8_t>(steps - 1));
        mUpDownFocused = false;
    } else {
        mFocus->handleRotary(static_cast<std::int8_t>(steps));
    }
    mRefocusPending = false;
}

void ics_virtual_controls_park::onScreenShow() {
    mLeftList = std::make_unique<VirtualControlsList>(screenId, kParkLeftListName);
    mRightList = std::make_unique<VirtualControlsList>(screenId, kParkRightListName);
    mFocus = std::make_unique<MfcHandler>(screenId);
    auto refresh = [this] { refreshParkLists(); };
    bind(refresh, kBindOnChange, MotionSensorSelection);
    bind(refresh, kBindOnChange, VirtCtlAuxAlrmSnsCtlAval);
    bind(refresh, kBindOnChange, PAVirtCtlAval);
    bind(refresh, kBindOnChange, PrkAsstONOFFCstStAvl);
    bind(refresh, kBindOnChange, SUM_PAVirtCtlAval_Av);
    bind(refresh, kBindOnChange, Data_PARK_ASSIST_SMART_CONTROL_STATE);
    bind(refresh, kBindOnChange, RrVirtBmpCurrSeltnVal);
    bind(refresh, kBindOnChange, RrVirtBmpVirtCtlAval);
    bind(refresh, kBindOnChange, ControlsActive);
    // The cards name their controls and options in the display language.
    bind(refresh, kBindOnChange, DisplayLang);
    // The bindings above fire on changes only, so the first fill is made by hand. It has to come
    // before the MFC_KEYPRESS binding, which runs at once and needs the card list and the focus
    // stops.
    refreshParkLists();
    if (MFC_KEYPRESS.value() && MFC_ENABLED.value()) mRotaryModeState = 2;
    bind([this] { onRotarySteps(); }, kBindOnChange, MFC_ROTARY_STEPS);
    bind([this] { onRotaryModeChanged(); }, kBindCallNow, MFC_KEYPRESS);
}

void ics_virtual_controls_park::onScreenHide() {
    // Unbound first, so that no refresh can run once the lists are gone.
    unbindAll();
    mUpDownFocused = false;
    mRefocusPending = false;
    // Back to 0, so the next showing decides afresh between 2 for a knob already in use and 1 for
    // one that is not.
    mRotaryModeState = 0;
    mLeftList.reset();
    mRightList.reset();
}

}  // namespace vz::csm
