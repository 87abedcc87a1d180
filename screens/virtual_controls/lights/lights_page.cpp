/*
 * Lays the vehicle's light cards out in two lists, draws their current states, and turns taps and
 * rotary-knob input into light requests or open events. Showing the page creates the lists and the
 * focus model and binds the vehicle's items; a change of availability or selection runs
 * refreshLists, which rebuilds the cards, the row indices and the focus stops together. A tap
 * comes back as a list and a row, which the row indices turn into a card and mCardTable into an
 * action. The knob's handlers share mFocusModel and a few focus flags, which hiding clears, apart
 * from the stop to come back to.
 */
#include "screens/virtual_controls/lights/lights_page.h"

#include <algorithm>

#include "app/log.h"
#include "app/store/shared_bindables.h"
#include "app/text_util.h"
#include "hmi/controller/hmi_data.h"
#include "hmi/controller/vehicle_display_handler.h"
#include "plix/screen/rhmi_api.h"
#include "screens/data/data_items.h"
#include "screens/virtual_controls/base/light_requests.h"
#include "screens/virtual_controls/base/derived_items.h"
#include "screens/virtual_controls/base/request_wrappers.h"
#include "screens/virtual_controls/base/screen_conventions.h"
#include "statechart/model/events/events.h"
#include "text/text_front_end.h"

namespace vz::csm {

namespace {

constexpr char kLightsTag[] = "ics_virtual_controls_lights";
constexpr char kLightsScreenId[] = "6017";
constexpr char kLightsLeftListName[] = "virtual_lights_list_view";
constexpr char kLightsRightListName[] = "virtual_lights_list2_view";
// The list ids are the screen id, an underscore and the list's name, spelled out here; a change to
// one of those strings has to be made in both places.
constexpr char kLightsLeftListId[] = "6017_virtual_lights_list_view";
constexpr char kLightsRightListId[] = "6017_virtual_lights_list2_view";
constexpr char kHeadlightsRowText[] = "27646";

const plix::Logger& LightsLog() {
    static const plix::Logger logger(kLightsTag);
    return logger;
}

// Turns an item's value into an int, so items of enum and of number type compare alike with plain
// numbers.
template <typename Item>
int LightsValueOf(const Item& item) {
    return static_cast<int>(item.value());
}

// Looks the text up at the time of the call, so a rebuild after a change of DisplayLang picks up
// the new language.
TextValue LightsText(unsigned id) { return TextValue(GetCatalogueText(id)); }

bool LightsContains(const std::string& text, const char* part) { return text.find(part) != std::string::npos; }

// Only the value 1 counts as available; every other value leaves the headlights row out.
bool HeadlightsAvailable() { return LightsValueOf(FTPP_VirtCtlHdPrkLmpsAvalAuth) == 1; }

// The rotary focus stops of a card's row (the headlights row adds its own).
struct CardFocus {
    std::uint8_t card;
    const char* log;
    // kOffOnRow goes with rows drawn by addTwoRowNormalRow, which carry two options, and kPlainRow
    // with rows drawn by addTwoRowCardRow. A card that changes its row form needs its kind changed
    // here too.
    int rowKind;
};
// A card that refreshLists can build but that has no entry here would be drawn without a focus
// stop, and the knob could not reach it.
constexpr CardFocus kCardFocus[] = {
    {ics_virtual_controls_lights::VC_DOME_LIGHT, "buildMFCData VC_DOME_LIGHT ", MfcHandler::kOffOnRow},
    {ics_virtual_controls_lights::VC_FOG_LIGHTS, "buildMFCData VC_FOG_LIGHTS ", MfcHandler::kOffOnRow},
    {ics_virtual_controls_lights::VC_FRONT_FOG_LIGHTS, "buildMFCData VC_FRONT_FOG_LIGHTS ", MfcHandler::kOffOnRow},
    {ics_virtual_controls_lights::VC_REAR_FOG_LIGHTS, "buildMFCData VC_REAR_FOG_LIGHTS ", MfcHandler::kOffOnRow},
    {ics_virtual_controls_lights::VC_BOTH_FOG_LIGHTS, "buildMFCData VC_BOTH_FOG_LIGHTS ", MfcHandler::kPlainRow},
    {ics_virtual_controls_lights::VC_AUTO_HIGHBEAM, "buildMFCData VC_AUTO_HIGHBEAM ", MfcHandler::kOffOnRow},
    {ics_virtual_controls_lights::VC_TASK_LIGHTS, "buildMFCData VC_TASK_LIGHTS ", MfcHandler::kOffOnRow},
    {ics_virtual_controls_lights::VC_CARGO_LIGHT, "buildMFCData VC_CARGO_LIGHT ", MfcHandler::kPlainRow},
};

// An Off/On card: its texts, row text and icon, and whether the selection
// shows On.
void AddOffOnRow(VirtualControlsList::ContextPtr& context, unsigned title, unsigned off, unsigned on,
                 const char* rowText, int icon, bool showsOn) {
    // The first option is Off and the second On, and just one of them is lit. With showsOn true
    // the icons are 951 and 954, otherwise 953 and 952.
    VirtualControlsList::addTwoRowNormalRow(context, LightsText(title), LightsText(off), LightsText(on), rowText, icon,
                                            showsOn ? 951 : 953, showsOn ? 954 : 952, false, !showsOn, showsOn);
}

}  // namespace

// The display type is held as a function, not a value, so that refreshLists asks for it again at
// each rebuild.
ics_virtual_controls_lights::ics_virtual_controls_lights()
    : plix::ScreenBase(kLightsScreenId),
      mDisplayType([] { return VehicleDisplayHandler::instance().getDisplayType(); }) {
    using L = ics_virtual_controls_lights;
    // Gives each card its option handler, its row builder and the event that opens its own page.
    // The fog card showing both lights has no handler because its row has no options. The
    // headlights have no builder because refreshLists picks one of two forms for them itself.
    mCardTable = {
        {VC_DOME_LIGHT, {&L::onDomeLightElement, &L::buildDomeLightRow, evG_Dome_light_open::kId}},
        {VC_FOG_LIGHTS, {&L::onFrontFogElement, &L::buildFogLightsRow, evG_single_fog_lights_open::kId}},
        {VC_FRONT_FOG_LIGHTS, {&L::onFrontFogElement, &L::buildFrontFogLightsRow, evG_front_fog_lights_open::kId}},
        {VC_REAR_FOG_LIGHTS, {&L::onRearFogElement, &L::buildRearFogLightsRow, evG_rear_fog_lights_open::kId}},
        {VC_BOTH_FOG_LIGHTS, {nullptr, &L::buildBothFogLightsRow, evG_both_fog_lights_open::kId}},
        {VC_AUTO_HIGHBEAM, {&L::onAutoHighBeamElement, &L::buildAutoHighBeamsRow, evG_AutoHighBeams_open::kId}},
        {VC_TASK_LIGHTS, {&L::onTaskLightsElement, &L::buildTaskLightsRow, evG_task_lights_open::kId}},
        {VC_CARGO_LIGHT, {&L::onTaskLightsElement, &L::buildCargoLightsRow, evG_cargo_lights_open::kId}},
        {VC_HEADLIGHTS, {&L::onHeadlightsElement, nullptr, evG_Head_lights_open::kId}},
    };
}

ics_virtual_controls_lights::~ics_virtual_controls_lights() = default;

// --- Show and hide ----------------------------------------------------------------

void ics_virtual_controls_lights::onScreenShow() {
    // These objects have to exist before the bindings below, whose callbacks use them;
    // refreshLists returns at once without a focus model.
    mLeftList = std::make_unique<VirtualControlsList>(kLightsScreenId, kLightsLeftListName);
    mRightList = std::make_unique<VirtualControlsList>(kLightsScreenId, kLightsRightListName);
    mListHandler = std::make_unique<lights_listhandler>();
    mFocusModel = std::make_unique<MfcHandler>(kLightsScreenId);

    BindWhileShown(*this, VCFLFS_CurrSeltnVal, kBindOnChange, &UpdateFogLightsState, BindFailureText::AppendFailed);
    BindWhileShown(*this, VCFLRS_CurrSeltnVal, kBindOnChange, &UpdateFogLightsState, BindFailureText::AppendFailed);
    // The two bindings above run only on a change, so the state is worked out once here. The
    // headlight binding below needs no such call, since it also runs when it is made.
    UpdateFogLightsState();
    BindWhileShown(*this, FTPP_HdPrkLmpsCurrSeltnValAuth, kBindEverySetCallNow, &updateHeadlightSelection,
                   BindFailureText::AppendFailed);

    // One callback serves all items: there is no update of a single row, so whatever changes, both
    // lists are built anew.
    const std::function<void()> rebuild = [this]() { refreshLists(); };
    BindWhileShown(*this, VCDLS_DomeLgtAval, kBindOnChange, rebuild);
    BindWhileShown(*this, VCFLFS_CtlAval, kBindOnChange, rebuild);
    BindWhileShown(*this, VCFLRS_CtlAval, kBindOnChange, rebuild);
    BindWhileShown(*this, VCAHBS_CtlAval, kBindOnChange, rebuild);
    BindWhileShown(*this, FTPP_VirtCtlHdPrkLmpsAvalAuth, kBindOnChange, rebuild);
    BindWhileShown(*this, VCTLS_CtlAval, kBindOnChange, rebuild);
    BindWhileShown(*this, DomeLightSelection, kBindOnChange, rebuild);
    BindWhileShown(*this, AutoHighBeamSelection, kBindOnChange, rebuild);
    BindWhileShown(*this, FrontFogLightSelection, kBindOnChange, rebuild);
    BindWhileShown(*this, RearFogLightSelection, kBindOnChange, rebuild);
    BindWhileShown(*this, CargoLightsAvailable, kBindOnChange, rebuild);
    BindWhileShown(*this, HeadlightSelection, kBindOnChange, rebuild);
    BindWhileShown(*this, LeftTaskLightOn, kBindOnChange, rebuild);
    BindWhileShown(*this, RightTaskLightOn, kBindOnChange, rebuild);
    BindWhileShown(*this, FullHmiMode, kBindOnChange, rebuild);
    BindWhileShown(*this, FogLightsState, kBindOnChange, rebuild);
    // The cards name their lights and options in the display language.
    BindWhileShown(*this, DisplayLang, kBindOnChange, rebuild);
    // Comes after the fog state and the headlight mode were brought up to date, so the first rows
    // drawn already show them, and before the knob bindings, which need the focus stops.
    refreshLists();

    // 2 records that the page opened with rotary mode already on. It is set before the
    // MFC_KEYPRESS binding because onMfcFocusChanged, which that binding calls, reads it.
    if (MFC_KEYPRESS.value() && MFC_ENABLED.value()) mMfcAction = 2;
    BindWhileShown(*this, MfcRotarySteps, kBindOnChange, [this]() { onRotarySteps(); });
    BindWhileShown(*this, MFC_KEYPRESS, kBindCallNow, [this]() { onMfcFocusChanged(); });
    mTaskLight.start();
}

void ics_virtual_controls_lights::onScreenHide() {
    mTaskLight.stop();
    mHeaderFocused = 0;
    mGearFocused = 0;
    mInitialFocusSet = 0;
    mMfcAction = 0;
    // The stop Enter was pressed on outlives the hide, so that the next show can put the focus
    // back there. It has to be copied before mEnteredStop is cleared. If the last key was not
    // Enter, kNone is copied and nothing is restored.
    mReturnStop = mEnteredStop;
    mEnteredStop = MfcHandler::kNone;
    mLeftList.reset();
    mRightList.reset();
    // From here on the null focus model makes refreshLists, onRotarySteps and the knob part of
    // onEvent return early.
    mFocusModel.reset();
}

// --- The lists ----------------------------------------------------------------------

void ics_virtual_controls_lights::refreshLists() {
    if (!mFocusModel || !mListHandler) return;
    // Focus stops and row indices describe the rows about to be replaced. They are emptied
    // together, or taps and knob presses would be matched to rows of the previous build.
    mFocusModel->clear();
    mLeftListRowIndex.clear();
    mRightListRowIndex.clear();
    mCards = mListHandler->getLightsList();
    const std::size_t n = mCards.size();

    Context left = VirtualControlsList::makeContext(mLeftList.get());
    Context right = VirtualControlsList::makeContext(mRightList.get());
    const int displayType = mDisplayType();
    // The left list takes the first 3 cards, or 4 on display types 3 and 4; what remains goes to
    // the right list below the headlights.
    const std::size_t capacity = displayType == 3 || displayType == 4 ? 4 : 3;
    const std::size_t leftCount = std::min(n, capacity);

    // Adds the card's row to the given list and tells whether it did. The caller enters the card
    // in the row index only on true, so that an index entry stands for a drawn row.
    auto build = [this](std::uint8_t card, Context& context) {
        const auto entry = mCardTable.find(card);
        if (entry == mCardTable.end() || entry->second.rowBuilder == nullptr) {
            LightsLog().log("refreshLists card without a row, skipped", static_cast<int>(card));
            return false;
        }
        (this->*entry->second.rowBuilder)(context);
        return true;
    };
    for (std::size_t i = 0; i < leftCount; ++i) {
        if (!build(mCards[i], left)) continue;
        mLeftListRowIndex.push_back(mCards[i]);
        // The position counts from 1 within mCards, not within the list.
        buildMFCData(kLightsLeftListId, i + 1);
    }
    const bool headlights = HeadlightsAvailable();
    if (headlights) {
        // The four-option headlights row gives way to a one-line card when the right list has to
        // hold more. With 3 on the left, 4 cards already make it compact; with 4 on the left, 5
        // cards still leave the full row and 6 do not.
        const bool compact = capacity == 3 ? n > 3 : n > 5;
        if (compact)
            buildHeadlightsToggleRow(right);
        else
            buildHeadlightsRow(right);
        // Pushed before the remaining cards because the headlights row is the first of the right
        // list; both headlights builders register their focus stop for row 1.
        mRightListRowIndex.push_back(VC_HEADLIGHTS);
    }
    // Carries on where the left list stopped: with 5 cards and 3 on the left, k runs over 3 and 4.
    for (std::size_t k = leftCount; k < n; ++k) {
        if (!build(mCards[k], right)) continue;
        mRightListRowIndex.push_back(mCards[k]);
        buildMFCData(kLightsRightListId, k + 1);
    }
    // The rows go out first: the focus model draws its focus on them.
    left.reset();
    right.reset();
    // With neither cards nor headlights there is nothing to focus, and the model gets no lists.
    if (n != 0 || headlights) mFocusModel->setListPair(kLightsLeftListId, kLightsRightListId);
    mFocusModel->getStopCount();
    right.reset();
    left.reset();
}

// Registers the focus stops of the card at the given position, counted from 1 in mCards. For the
// right list the card must already be in mRightListRowIndex, which is why refreshLists pushes it
// first.
void ics_virtual_controls_lights::buildMFCData(const std::string& listId, std::size_t position) {
    LightsLog().log("buildMFCData listId ", listId);
    LightsLog().log("buildMFCData var ", static_cast<int>(position));
    if (position == 0 || position > mCards.size()) return;
    const std::uint8_t card = mCards[position - 1];
    // The card's row in its own list, from 1 (in the right list after the
    // headlights row).
    std::size_t row = position;
    if (listId == kLightsRightListId) {
        const auto found = std::find(mRightListRowIndex.begin(), mRightListRowIndex.end(), card);
        // With the headlights in row 1, the first card after them is found at index 1 and gets row
        // 2; without them it is found at index 0 and gets row 1.
        row = static_cast<std::size_t>(found - mRightListRowIndex.begin()) + 1;
    }
    for (const CardFocus& focus : kCardFocus) {
        if (focus.card != card) continue;
        LightsLog().log(focus.log);
        // The stop carries the card's open event as decimal text. Enter on the row hands that text
        // to onListRowEvent, which parses it back into the id.
        mFocusModel->addFocusElement(listId, static_cast<std::uint16_t>(row), focus.rowKind,
                                     std::to_string(mCardTable.at(card).openEventId), false);
        return;
    }
}

// --- Rows -----------------------------------------------------------------------------

void ics_virtual_controls_lights::buildDomeLightRow(Context& context) {
    AddOffOnRow(context, 18064, 18045, 18046, "27633", 957, LightsValueOf(DomeLightSelection) == 1);
}

void ics_virtual_controls_lights::buildFogLightsRow(Context& context) {
    AddOffOnRow(context, 18067, 18047, 18048, "27691", 958, LightsValueOf(FogLightSelection) == 1);
}

void ics_virtual_controls_lights::buildFrontFogLightsRow(Context& context) {
    AddOffOnRow(context, 18065, 18049, 18050, "27641", 958, LightsValueOf(FrontFogLightSelection) == 1);
}

void ics_virtual_controls_lights::buildRearFogLightsRow(Context& context) {
    AddOffOnRow(context, 18066, 18058, 18059, "27674", 960, LightsValueOf(RearFogLightSelection) == 1);
}

// Shows the combined state of both fog lights as a single text. Values other than 2, 3 and 4 read
// as both off.
void ics_virtual_controls_lights::buildBothFogLightsRow(Context& context) {
    unsigned state = 18010;  // "Both Off"
    switch (LightsValueOf(FogLightsState)) {
    case 2: state = 18011; break;
    case 4: state = 18014; break;
    case 3: state = 18013; break;
    default: break;
    }
    VirtualControlsList::addTwoRowCardRow(context, LightsText(18067), LightsText(state), "27614", 958, false);
}

void ics_virtual_controls_lights::buildAutoHighBeamsRow(Context& context) {
    // Every value but Off (2) shows On, the initial one included.
    AddOffOnRow(context, 18062, 18043, 18044, "27608", 959, LightsValueOf(AutoHighBeamSelection) != 2);
}

// The two options are the left and the right lamp, not Off and On, so both may be lit at once or
// neither, and AddOffOnRow does not fit.
void ics_virtual_controls_lights::buildTaskLightsRow(Context& context) {
    const bool left = LeftTaskLightOn.value() == 1;
    const bool right = RightTaskLightOn.value() == 1;
    VirtualControlsList::addTwoRowNormalRow(context, LightsText(18069), LightsText(18060), LightsText(18061), "27695",
                                            961, left ? 981 : 982, right ? 983 : 984, false, left, right);
}

void ics_virtual_controls_lights::buildCargoLightsRow(Context& context) {
    VirtualControlsList::addTwoRowCardRow(context, LightsText(18063), LightsText(18023), "27624", 893, false);
}

void ics_virtual_controls_lights::buildHeadlightsRow(Context& context) {
    const int s = HeadlightSelection.value();
    // A mode outside 1 to 4 lights the same option as mode 2, so the row never stands without a
    // selected mode. The one-line card likewise falls back to its Auto text.
    const bool known = s >= 1 && s <= 4;
    VirtualControlsList::addFourRowTwoLabelRow(context, LightsText(18068), LightsText(18052), LightsText(18051),
                                               kHeadlightsRowText, s == 3 ? 975 : 977, s == 4 ? 976 : 978, 974,
                                               s == 1 ? 964 : 965, s == 2 ? 966 : 967, s == 3 ? 969 : 968,
                                               s == 4 ? 970 : 971, s == 1, s == 2 || !known);
    // Registered here and not through buildMFCData, since the headlights are not in mCards and
    // have no position there.
    if (mFocusModel)
        mFocusModel->addFocusElement(kLightsRightListId, 1, MfcHandler::kFourOptionRow, kHeadlightsRowText);
}

// The compact form names the current mode but offers no options, so its focus stop is a plain row.
void ics_virtual_controls_lights::buildHeadlightsToggleRow(Context& context) {
    unsigned state = 18051;  // "Auto"
    switch (HeadlightSelection.value()) {
    case 1: state = 18052; break;
    case 3: state = 18054; break;
    case 4: state = 18053; break;
    default: break;
    }
    VirtualControlsList::addTwoRowCardRow(context, LightsText(18068), LightsText(state), kHeadlightsRowText, 974,
                                          false);
    if (mFocusModel) mFocusModel->addFocusElement(kLightsRightListId, 1, MfcHandler::kPlainRow, kHeadlightsRowText);
}

// --- Options -----------------------------------------------------------------------------

void ics_virtual_controls_lights::onDomeLightElement(const std::string& eventText) {
    // The second option, radiobuttonY, is On and sends 1; any other text sends 2, Off. The fog and
    // high-beam handlers below follow the same rule.
    SendVCDLR_DomeLgt(LightsContains(eventText, "radiobuttonY") ? 1 : 2);
}

void ics_virtual_controls_lights::onFrontFogElement(const std::string& eventText) {
    RequestFrontFog(LightsContains(eventText, "radiobuttonY") ? 1 : 2);
}

void ics_virtual_controls_lights::onRearFogElement(const std::string& eventText) {
    RequestRearFog(LightsContains(eventText, "radiobuttonY") ? 1 : 2);
}

void ics_virtual_controls_lights::onAutoHighBeamElement(const std::string& eventText) {
    RequestAutoHighBeams(LightsContains(eventText, "radiobuttonY") ? 1 : 2);
}

// Handles the task lights and the cargo card alike. radiobuttonX is the left lamp and radiobuttonY
// the right one, in the order buildTaskLightsRow draws them.
void ics_virtual_controls_lights::onTaskLightsElement(const std::string& eventText) {
    const bool right = LightsContains(eventText, "radiobuttonY");
    if (right || LightsContains(eventText, "radiobuttonX")) {
        // At the value 1 a press brings up the snack bar in place of the toggle; at other values
        // the lamp is toggled.
        if (LightsValueOf(VCTLS_UsrCtlAllwd) == 1)
            PassToDispatcher(evG_Task_Lights_SnackBar::kId);
        else if (right)
            ToggleRightTaskLight();
        else
            ToggleLeftTaskLight();
    } else if (LightsContains(eventText, "rowEvent")) {
        PassToDispatcher(evG_task_lights_open::kId);
    }
}

// Options A to D stand for modes 1 to 4. B, C and D send their mode at once, while A only opens a
// dialog.
void ics_virtual_controls_lights::onHeadlightsElement(const std::string& eventText) {
    if (LightsContains(eventText, "radiobuttonA"))
        PassToDispatcher(evI_HeadLights_Dialog::kId);  // the confirmation dialog sends Off
    else if (LightsContains(eventText, "radiobuttonB"))
        SendHMIGI3P_VirtCtlHdPrkLmpsReqAuth(2);
    else if (LightsContains(eventText, "radiobuttonC"))
        SendHMIGI3P_VirtCtlHdPrkLmpsReqAuth(3);
    else if (LightsContains(eventText, "radiobuttonD"))
        SendHMIGI3P_VirtCtlHdPrkLmpsReqAuth(4);
}

// --- Events ---------------------------------------------------------------------------

void ics_virtual_controls_lights::onListRowEvent(const std::string&, int, const std::string& eventText) {
    LightsLog().log("onListRowEvent event_str ", eventText);
    // The text has to be an event id in decimal digits, as buildMFCData writes it.
    PassToDispatcher(ParseInt(eventText.c_str()));
}

// Takes a row counted from 0 in the named list, finds its card through the row index, and either
// opens the card's page or runs its option handler. Cards without a handler ignore their options.
void ics_virtual_controls_lights::onListRowElementEvent(const std::string& listId, int row, const std::string&,
                                                        const std::string& eventText) {
    LightsLog().log("onListRowElementEvent list_id ", listId, " row_index ", row, " event_str ", eventText);
    LightsLog().log("onListRowElementEvent mLeftListRowIndex ", static_cast<int>(mLeftListRowIndex.size()),
                    " mRightListRowIndex ", static_cast<int>(mRightListRowIndex.size()));
    // The left name is no part of the right id, which has "list2" where the left has "list", so
    // the substring test tells them apart. Any id that lacks the left name is taken as the right
    // list.
    const std::vector<std::uint8_t>& rows =
        LightsContains(listId, kLightsLeftListName) ? mLeftListRowIndex : mRightListRowIndex;
    // Checked because the index is rebuilt with each refresh and may be shorter than the list the
    // tap was made on.
    if (row < 0 || static_cast<std::size_t>(row) >= rows.size()) {
        LightsLog().log("onListRowElementEvent row_index out of range, ignored ", row);
        return;
    }
    const std::uint8_t card = rows[static_cast<std::size_t>(row)];
    LightsLog().log("onListRowElementEvent card_type ", static_cast<int>(card));
    const auto entry = mCardTable.find(card);
    if (entry == mCardTable.end()) return;
    if (LightsContains(eventText, "rowEvent")) {
        PassToDispatcher(entry->second.openEventId);
        return;
    }
    if (entry->second.elementAction != nullptr) (this->*entry->second.elementAction)(eventText);
}

void ics_virtual_controls_lights::onEvent(const std::string&, int eventId) {
    // Both flags are 1 only when rotary mode was left and entered again while the page was shown.
    // The event is then used up, and clearing mInitialFocusSet lets the next one act; while an
    // overlay holds the knob, the flag stays and the focus goes to the overlay.
    if (mInitialFocusSet == 1 && mMfcAction == 1) {
        // The key that brought rotary mode back only placed the focus.
        if (OverlayHoldsKnob())
            SetScreenFocus(PopupScreenId.value(), 1, 1);
        else
            mInitialFocusSet = 0;
        return;
    }
    // The knob's keys form one run of ids from Up to Enter. Ids outside it are not the page's own
    // and go on to the dispatcher.
    if (eventId < evG_MFC_Up_Press::kId || eventId > evG_MFC_Enter_Press::kId) {
        PassToDispatcher(eventId);
        return;
    }
    if (!mFocusModel) return;
    // Remembers the stop in case this Enter opens another page. Any other knob key resets it to
    // kNone, so a later hide does not bring back an outdated stop.
    mEnteredStop = eventId == evG_MFC_Enter_Press::kId && mFocusModel->focusDrawn() ? mFocusModel->focusIndex()
                                                                                     : MfcHandler::kNone;
    // Enter on the gear is the gear's own (the screen takes it as a tap);
    // every other key takes the focus off it.
    if (eventId != evG_MFC_Enter_Press::kId) mGearFocused = 0;
    switch (eventId) {
    case evG_MFC_Up_Press::kId:
    case evG_MFC_Down_Press::kId:
        // Up and Down move the focus out of the lists. mHeaderFocused makes the next knob turn
        // start again from the first stop.
        mHeaderFocused = 1;
        mFocusModel->removeListFocus();
        mFocusModel->resetFocus();
        SetScreenFocus(kLightsScreenId, 2, eventId == evG_MFC_Up_Press::kId ? 1 : 2);
        return;
    case evG_MFC_Right_Press::kId:
    case evG_MFC_Left_Press::kId:
        mFocusModel->removeListFocus();
        mFocusModel->handleRightLeft(eventId == evG_MFC_Right_Press::kId);
        mHeaderFocused = 0;
        mInitialFocusSet = 0;
        return;
    case evG_MFC_Enter_Press::kId: {
        if (mGearFocused == 1) return;
        std::string listId;
        std::uint16_t row = 0;
        std::string text;
        // Kind 1 is a whole row and kind 0 an option within one. Focus rows count from 1 and the
        // row indices from 0, so an option in row 2 is looked up at index 1.
        const std::int32_t kind = mFocusModel->getFocusedItem(listId, row, text);
        if (kind == 1)
            onListRowEvent(listId, row, text);
        else if (kind == 0)
            onListRowElementEvent(listId, static_cast<int>(row) - 1, "", text);
        return;
    }
    default:  // Back
        return;
    }
}

// Moves the focus by a signed number of steps, clockwise being positive. The gear is treated as
// one more stop after the last one in the lists, though the focus model does not know it, so
// moving onto and off it is worked out here.
void ics_virtual_controls_lights::onRotarySteps() {
    const std::int8_t steps = MfcRotarySteps.value();
    if (OverlayHoldsKnob() || steps == 0 || !mFocusModel) return;
    if (mCards.empty() && !HeadlightsAvailable()) return;
    if (mGearFocused == 1) {
        // The gear is the last stop: clockwise the focus stays on it,
        // counter-clockwise it goes back onto the lists' last stop.
        if (steps > 0) return;
        mGearFocused = 0;
        SetScreenFocus(kLightsScreenId, 0, 0);
        mFocusModel->setInitialFocus();
        const std::size_t count = mFocusModel->stopCount();
        // From the first stop, count - 1 steps reach the last: with 7 stops that is 6. The cap at
        // 127 keeps the number within the signed 8-bit step type.
        if (count > 1) mFocusModel->handleRotary(static_cast<std::int8_t>(std::min<std::size_t>(count - 1, 127)));
        // Leaving the gear has used one step. A turn of -3 lands on the last stop and then goes 2
        // further back; a turn of -1 ends on the last stop.
        if (steps + 1 < 0) mFocusModel->handleRotary(static_cast<std::int8_t>(steps + 1));
        return;
    }
    // Counts as the last stop only while the list focus is really drawn and no first step is
    // pending; otherwise the turn has to place the focus first.
    const bool onLastStop = mHeaderFocused == 0 && mInitialFocusSet == 0 && mFocusModel->focusDrawn() &&
                            mFocusModel->stopCount() > 0 && mFocusModel->focusIndex() + 1u == mFocusModel->stopCount();
    if (steps > 0 && onLastStop) {
        // On from the lists' last stop to the settings gear beside the title.
        mFocusModel->removeListFocus();
        SetScreenFocus(kLightsScreenId, 1, 4);
        mGearFocused = 1;
        return;
    }
    SetScreenFocus(kLightsScreenId, 0, 0);
    if (mHeaderFocused == 1 || mInitialFocusSet == 1) {
        // The first step lands on the first stop.
        mFocusModel->setInitialFocus();
        // Placing the focus used one step, so a turn of 3 ends two stops after the first. A turn
        // backwards just lands on the first stop.
        if (steps - 1 > 0) mFocusModel->handleRotary(static_cast<std::int8_t>(steps - 1));
        mHeaderFocused = 0;
    } else {
        mFocusModel->handleRotary(steps);
    }
    mInitialFocusSet = 0;
}

// Runs when rotary mode is entered or left, and once as the page is shown. Leaving it takes the
// focus away; entering it draws the focus on the first stop, or on the stop Enter was last pressed
// on.
void ics_virtual_controls_lights::onMfcFocusChanged() {
    mHeaderFocused = 0;
    mGearFocused = 0;
    if (!MFC_ENABLED.value() || !mFocusModel) return;
    if (!MFC_KEYPRESS.value()) {
        mInitialFocusSet = 0;
        // 1 marks that rotary mode ended while the page was shown, so on its return the first key
        // or step only places the focus.
        mMfcAction = 1;
        mFocusModel->removeListFocus();
        mFocusModel->resetFocus();
    } else if (!mCards.empty() || HeadlightsAvailable()) {
        // The first step lands on the first stop where the knob came into
        // use with it; on a page that opened with the frame already there,
        // it moves the frame one stop on.
        mInitialFocusSet = mMfcAction == 2 ? 0 : 1;
        mFocusModel->setInitialFocus();
        // Back from the page Enter opened: the focus stands where Enter
        // left it.
        if (mReturnStop != MfcHandler::kNone && mReturnStop != 0 && mReturnStop < mFocusModel->stopCount()) {
            // setInitialFocus stands on stop 0, so the stop's index is also the number of steps to
            // it. Stop 0 needs no move, and an index past the current stops is dropped, as there
            // may be fewer cards now.
            mFocusModel->handleRotary(static_cast<std::int8_t>(mReturnStop));
            // The focus already stands where the user left it, so the next key or step has to act
            // from there and not place it again.
            mInitialFocusSet = 0;
        }
    } else {
        SetScreenFocus(kLightsScreenId, 1, 4);
    }
    // Used once: a later return to rotary mode on this page starts from the first stop.
    mReturnStop = MfcHandler::kNone;
}

// Copies the mode the vehicle reports into HeadlightSelection, whose change rebuilds the rows. A 0
// is skipped, so the last known mode stays on display.
void ics_virtual_controls_lights::updateHeadlightSelection() {
    const int value = LightsValueOf(FTPP_HdPrkLmpsCurrSeltnValAuth);
    if (value != 0) HeadlightSelection.set(value);
}

}  // namespace vz::csm
