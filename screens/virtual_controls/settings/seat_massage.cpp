/*
 * Builds up to two seat cards from the availability and intensity items and turns a chosen option
 * into a request for that seat. Changes of those items all lead to refreshLists, which rebuilds
 * rows and focus stops together so that the two stay in step. Events go to mRotary first; an
 * option comes back through onListRowElementEvent, which works out the seat from the list and the
 * driver's availability. The request leaves the intensity items alone, so the cards change with
 * the next report.
 */
#include "screens/virtual_controls/settings/seat_massage.h"

#include "app/log.h"
#include "app/store/shared_bindables.h"
#include "hmi/controller/hmi_data.h"
#include "plix/binding/pools/pools_group1.h"
#include "screens/data/data_items.h"
#include "screens/virtual_controls/common/signal_request_wrappers.h"
#include "screens/virtual_controls/base/screen_conventions.h"
#include "text/text_front_end.h"

namespace vz::csm {

namespace {

constexpr char kSeatMassageScreenId[] = "6169";
constexpr char kSeatMassageTag[] = "ics_virtual_controls_seat_massage";
constexpr char kList1Name[] = "virtual_seat_massage_list1_view";
constexpr char kList2Name[] = "virtual_seat_massage_list2_view";

const plix::Logger& SeatMassageLog() {
    static const plix::Logger logger(kSeatMassageTag);
    return logger;
}

ListScreenRotary::FocusPosition SeatMassageUpFocus() { return {2, 1}; }
ListScreenRotary::FocusPosition SeatMassageDownFocus() { return {2, 2}; }

ListScreenRotary::Behaviour MakeRotary() {
    ListScreenRotary::Behaviour behaviour{kSeatMassageScreenId, kSeatMassageTag, &SeatMassageUpFocus,
                                          &SeatMassageDownFocus};
    // Set by name after the four values in the braces, which is why a function builds the
    // constant.
    behaviour.refocusPopup = true;
    return behaviour;
}
const ListScreenRotary::Behaviour kSeatMassageRotary = MakeRotary();

// Just the value 1 counts as fitted. refreshLists and onListRowElementEvent must both use this
// test, because it decides which seat the first list stands for.
bool DriverHasMassage() { return IntValue(StMasgTyp1LFVirtCtlAval) == 1; }
bool PassengerHasMassage() { return IntValue(StMasgTyp1RFVirtCtlAval) == 1; }

// What differs between the two seats' cards.
struct SeatCard {
    unsigned title;
    // The index is the intensity: options[2] is the text whose icon AddSeatRow marks at intensity
    // 2.
    unsigned options[4];  // Off, Low, Medium, High
    int icon;
};
constexpr SeatCard kDriverCard{17675, {17679, 17677, 17678, 17676}, 924};
constexpr SeatCard kPassengerCard{17673, {17683, 17681, 17682, 17680}, 925};

// The card element and the element without name or image that close a row.
constexpr int kCard = 926;
constexpr int kSeatMassageEmpty = 717;

// Picks one of two icons for each option by comparing its index with the intensity. Intensity 2
// gives 965, 967, 969 and 971, where 969 is the selected form; in this third pair the selected
// number is the higher one, unlike in the other three. An intensity outside 0 to 3 gives 965, 967,
// 968 and 971, with no option selected.
void AddSeatRow(VirtualControlsList::ContextPtr& context, const SeatCard& card, int intensity) {
    VirtualControlsList::addFourRowRow(
        context, GetCatalogueText(card.title), GetCatalogueText(card.options[0]), GetCatalogueText(card.options[1]),
        GetCatalogueText(card.options[2]), GetCatalogueText(card.options[3]), std::to_string(0), card.icon,
        intensity == 0 ? 964 : 965, intensity == 1 ? 966 : 967, intensity == 2 ? 969 : 968, intensity == 3 ? 970 : 971,
        false, false, false, false, kCard, kSeatMassageEmpty);
}

// The request value of an option: the intensity plus one (1 Off .. 4 High);
// 0 for a text that names no option. The first option named wins.
std::int32_t SeatMassageRequestLevel(const std::string& eventText) {
    static const char* const kOptions[] = {"radiobuttonA", "radiobuttonB", "radiobuttonC", "radiobuttonD"};
    // "radiobuttonC" is found at index 2 and gives 3, the request for Medium. Real requests start
    // at 1, which leaves 0 free to mean no match.
    for (std::int32_t i = 0; i < 4; ++i)
        if (TextContains(eventText, kOptions[i])) return i + 1;
    return 0;
}

// The massage type every request asks for.
constexpr std::int32_t kMassageType = 2;

}  // namespace

ics_virtual_controls_seat_massage::ics_virtual_controls_seat_massage()
    : plix::ScreenBase(kSeatMassageScreenId),
      mFocusModel(std::make_unique<MfcHandler>(kSeatMassageScreenId)),
      mList1(std::make_unique<VirtualControlsList>(kSeatMassageScreenId, kList1Name)),
      mList2(std::make_unique<VirtualControlsList>(kSeatMassageScreenId, kList2Name)),
      mRotary(kSeatMassageRotary) {}

// The lists go before the focus model. Resetting them here also puts all three before mRotary,
// which the implicit order of destruction would take first.
ics_virtual_controls_seat_massage::~ics_virtual_controls_seat_massage() {
    mList2.reset();
    mList1.reset();
    mFocusModel.reset();
}

void ics_virtual_controls_seat_massage::onScreenShow() {
    // One rebuild serves all six bindings: availability can move the passenger's card to the other
    // list, so updating a single row would not be enough.
    auto rebuild = [this]() { refreshLists(); };
    BindWhileShown(*this, DATA_VC_APP_OPEN, kBindOnChange, rebuild);
    BindWhileShown(*this, StMasgTyp1LFVirtCtlAval, kBindOnChange, rebuild);
    BindWhileShown(*this, StMasgTyp1RFVirtCtlAval, kBindOnChange, rebuild);
    BindWhileShown(*this, Data_SEAT_MASSAGE_LF_INTENSITY, kBindOnChange, rebuild);
    BindWhileShown(*this, Data_SEAT_MASSAGE_RF_INTENSITY, kBindOnChange, rebuild);
    // The seats' names and the intensities in the display language.
    BindWhileShown(*this, DisplayLang, kBindOnChange, rebuild);
    // The bindings above wait for a change, so the first rows are built here. This must come
    // before the focus-mode binding below, which calls at once and needs the stops to exist.
    refreshLists();

    mRotary.atShow();
    // The focus model always exists here: a rotation or the start of rotary
    // focus mode focuses the first stop, when there is one.
    BindWhileShown(*this, MFC_ROTARY_STEPS, kBindOnChange,
                   [this]() { mRotary.onRotarySteps(mFocusModel.get(), true); });
    BindWhileShown(*this, DATA_MFC_FOCUS_ACTIVE, kBindCallNow,
                   [this]() { mRotary.onFocusModeChanged(mFocusModel.get(), true); });
}

void ics_virtual_controls_seat_massage::onScreenHide() { mRotary.reset(); }

// With both seats fitted the driver takes list 1 and the passenger list 2; with the passenger's
// alone it takes list 1; with neither there are no rows and no stops. The focus model is cleared
// first, since stops left from the last build would point at rows that may have moved or gone. A
// change of intensity comes through here too, so it also resets the focus.
void ics_virtual_controls_seat_massage::refreshLists() {
    mFocusModel->clear();
    mFocusModel->resetFocus();
    Context list1 = VirtualControlsList::makeContext(mList1.get());
    Context list2 = VirtualControlsList::makeContext(mList2.get());
    const bool driver = DriverHasMassage();
    if (driver) {
        addDriverSeatRow(list1);
        mFocusModel->addFocusElement(kList1Id, 1, MfcHandler::kFourOptionRow, "", false);
    }
    if (PassengerHasMassage()) {
        // The row and its focus stop must choose the list by the same flag, or the focus would
        // land on a list without the card.
        addPassengerSeatRow(driver ? list2 : list1);
        mFocusModel->addFocusElement(driver ? kList2Id : kList1Id, 1, MfcHandler::kFourOptionRow, "", false);
    }
    mFocusModel->setListPair(kList1Id, kList2Id);
}

void ics_virtual_controls_seat_massage::addDriverSeatRow(Context& context) {
    AddSeatRow(context, kDriverCard, IntValue(Data_SEAT_MASSAGE_LF_INTENSITY));
}

void ics_virtual_controls_seat_massage::addPassengerSeatRow(Context& context) {
    AddSeatRow(context, kPassengerCard, IntValue(Data_SEAT_MASSAGE_RF_INTENSITY));
}

void ics_virtual_controls_seat_massage::onEvent(const std::string& /*widget*/, int eventId) {
    const bool taken = mRotary.onEvent(
        eventId, mFocusModel.get(),
        [this](const std::string& list, int row, const std::string& text) { onListRowEvent(list, row, text); },
        [this](const std::string& list, int row, const std::string& text) {
            // The element id is left empty because the handler ignores it and finds the option in
            // the text.
            onListRowElementEvent(list, row, std::string(), text);
        });
    if (!taken) PassToDispatcher(eventId);
}

void ics_virtual_controls_seat_massage::onListRowElementEvent(const std::string& listId, int rowIndex,
                                                              const std::string& /*elementId*/,
                                                              const std::string& eventText) {
    SeatMassageLog().log("onListRowElementEvent list_id ", listId, " row_index ", rowIndex, " event_str ", eventText);
    // The map outlives the call. Without the clear, a passenger request after a driver request
    // would still carry the driver's entries 4184 and 4259.
    mRequest.clear();
    // Matched by containment, because the list ids carry the prefix "6169_" before these names.
    // For the first list the seat is worked out as in refreshLists: the driver's if fitted,
    // otherwise the passenger's.
    if (TextContains(listId, kList1Name)) {
        if (DriverHasMassage())
            requestDriverSeatMassage(eventText);
        else
            requestPassengerSeatMassage(eventText);
    }
    if (TextContains(listId, kList2Name)) requestPassengerSeatMassage(eventText);
}

void ics_virtual_controls_seat_massage::requestDriverSeatMassage(const std::string& eventText) {
    const std::int32_t level = SeatMassageRequestLevel(eventText);
    // A text without an option sends nothing, not even the massage type.
    if (level == 0) return;
    // "radiobuttonD" gives 4184 = 4 and 4259 = 2, and both go out in one set.
    mRequest[4184] = level;  // StMasgIntstyLFVirtCtlReq
    mRequest[4259] = kMassageType;  // StMasgTypLFVirtCtlReq
    SendStMasgLFVirtCtlReqSet(mRequest);
}

void ics_virtual_controls_seat_massage::requestPassengerSeatMassage(const std::string& eventText) {
    const std::int32_t level = SeatMassageRequestLevel(eventText);
    if (level == 0) return;
    // Same steps with the passenger's signals: "radiobuttonA" gives 4190 = 1, which asks for Off.
    mRequest[4190] = level;  // StMasgIntstyRFVirtCtlReq
    mRequest[4263] = kMassageType;  // StMasgTypRFVirtCtlReq
    SendStMasgRFVirtCtlReqSet(mRequest);
}

}  // namespace vz::csm
