/*
 * Builds the home screen's cards from the vehicle signals and handles taps and knob keys on them.
 * A change of a bound availability signal reruns sourceListData, which blanks the positions and
 * lets the add methods place their cards one after another, so a card's position depends on the
 * cards before it. mCardEvents holds the events of the placed cards in the same order; a tap looks
 * its event up there by position, and the knob's column, counted from 1, is limited by its size. A
 * tap also leaves its column in mReturnColumn, from which onMfcFocusChanged restores the focus.
 */
#include "screens/virtual_controls/home/home_cards.h"

#include <functional>

#include "app/calibration/brand_model.h"
#include "app/log.h"
#include "app/store/shared_bindables.h"
#include "app/text_util.h"
#include "hmi/controller/hmi_data.h"
#include "plix/binding/pools/pools_group1.h"
#include "plix/binding/pools/pools_group2.h"
#include "plix/binding/pools/pools_group3.h"
#include "plix/binding/pools/pools_group4.h"
#include "plix/screen/rhmi_api.h"
#include "screens/data/data_items.h"
#include "screens/virtual_controls/common/control_icon_tables.h"
#include "screens/virtual_controls/base/event_action_handler.h"
#include "screens/virtual_controls/base/screen_conventions.h"
#include "services/hmi_services.h"
#include "statechart/model/events/events.h"
#include "text/text_front_end.h"

namespace vz::csm {

namespace {

const plix::Logger& HomeCardsLog() {
    static const plix::Logger log("ics_virtual_controls_home_cards");
    return log;
}

constexpr std::uint8_t kCardPositions = 6;
constexpr char kHomeCardsScreenId[] = "6002";

// One row of the card table. Pictures come from the icon tables when the
// card has an icon id, else from the literal paths.
struct CardRow {
    HomeCardType kind;
    unsigned labelText;
    int iconId;  // 0: the literal pictures below
    const char* normal;
    const char* pressed;
    const char* focused;
    std::int32_t event;
};

// Rows are found by kind, so their order does not set the order on screen; sourceListData does
// that. A row with icon id 0 needs all three paths, since placeCard then copies them into strings;
// null paths are only allowed beside an icon id.
const CardRow kHomeCardsCards[] = {
    {HOME_CARD_DOORS_WINDOWS, 17314, 0, "11/img_home_card_doorswindows_normal.png",
     "11/img_home_card_doorswindows_pressed.png", "11/img_home_card_doorswindows_focused.png", evG_Windows::kId},
    {HOME_CARD_LIGHTS, 17328, 0, "11/img_home_card_lights_normal.png", "11/img_home_card_lights_pressed.png",
     "11/img_home_card_lights_focused.png", evG_Lights::kId},
    {HOME_CARD_DRIVE, 17356, 13, nullptr, nullptr, nullptr, evG_DriveAndPark::kId},
    {HOME_CARD_PARK, 17329, 0, "11/img_home_card_park_normal.png", "11/img_home_card_park_pressed.png",
     "11/img_home_card_park_focused.png", evG_Park_Open::kId},
    {HOME_CARD_DRIVE_PARK, 17316, 14, nullptr, nullptr, nullptr, evG_DriveAndPark::kId},
    {HOME_CARD_UNIVERSAL_REMOTES, 17392, 0, "11/img_home_card_universal_remote_normal.png",
     "11/img_home_card_universal_remote_pressed.png", "11/img_home_card_universal_remote_focused.png",
     evG_UniversalRemotes::kId},
    {HOME_CARD_AUX_SWITCHES, 17310, 0, "11/img_home_card_aux_normal.png", "11/img_home_card_aux_pressed.png", "",
     evG_Home_Aux::kId},
    {HOME_CARD_SAFETY, 17381, 0, "11/img_home_card_safety_normal.png", "11/img_home_card_safety_pressed.png",
     "11/img_home_card_safety_focussed.png", evG_Safety_Open::kId},
    {HOME_CARD_POWER_ASSIST_STEPS, 17379, 15, nullptr, nullptr, nullptr, evG_PowerAssist_Home::kId},
    {HOME_CARD_REAR_STEERING, 17369, 25, nullptr, nullptr, nullptr, evG_RearStearing_Open::kId},
};

const CardRow& RowOf(HomeCardType kind) {
    for (const CardRow& row : kHomeCardsCards)
        if (row.kind == kind) return row;
    // A kind without a row gets the first one, the doors and windows card, so a new kind needs its
    // own row to show and open the right page.
    return kHomeCardsCards[0];
}

// "= 1" of the card rules: the item's value compared as a number.
template <typename Item>
bool IsOne(const Item& item) {
    return static_cast<int>(item.value()) == 1;
}

bool AppOpen() { return DATA_VC_APP_OPEN.value(); }

void Check(int result, const char* operation, const char* message) {
    GetRhmiApi()->inspectResult(result, operation, message);
}

// Group 1 holds the cards, with positions from 1; group 2 holds the stops above and below them.
void HomeCardsFocus(int group, int position) { SetScreenFocus(kHomeCardsScreenId, group, position); }

// Focus group 2 below the cards: position 2, "Back to the controls", whether
// or not the application is open (position 3, the wake-screen placeholder
// shown while it is not, is a picture that takes neither a frame nor Enter).
int BelowCardsPosition() { return 2; }

}  // namespace

ics_virtual_controls_home_cards::ics_virtual_controls_home_cards() : plix::ScreenBase(kHomeCardsScreenId) {}

ics_virtual_controls_home_cards::~ics_virtual_controls_home_cards() = default;

// Positions count from 0, so the first card is the group home_card_0, while its focus position is
// 1.
std::string ics_virtual_controls_home_cards::cardGroupName(std::uint8_t position) {
    return "home_card_" + std::to_string(position);
}

std::string ics_virtual_controls_home_cards::cardImageElementName(std::uint8_t position) {
    return "img_home_card_" + std::to_string(position);
}

std::string ics_virtual_controls_home_cards::cardLabelElementName(std::uint8_t position) {
    return "lbl_home_card_txt_" + std::to_string(position);
}

std::string ics_virtual_controls_home_cards::cardFocusImageName(std::uint8_t position) {
    std::string name = "img_home_card_mfc_" + std::to_string(position);
    Check(GetRhmiApi()->setWidgetAlpha(name.c_str(), 100), "setWidgetAlpha", "failed");
    return name;
}

void ics_virtual_controls_home_cards::onScreenShow() {
    HomeCardsLog().log("onScreenShow");
    // A rule that starts reading another item needs a binding here too, or the cards stay as they
    // are until a bound item changes or the screen is shown again.
    const std::function<void()> rebuild = [this]() { sourceListData(); };
    BindWhileShown(*this, VCCSLS_CtlAval, kBindOnChange, rebuild);
    BindWhileShown(*this, VCPWLS_CtlAval, kBindOnChange, rebuild);
    BindWhileShown(*this, VirtCtlAuxAlrmSnsCtlAval, kBindOnChange, rebuild);
    BindWhileShown(*this, PwrRrClsrCstSetAval, kBindOnChange, rebuild);
    BindWhileShown(*this, VirtCtlIntrCmptRelCtlAval, kBindOnChange, rebuild);
    BindWhileShown(*this, ChrgPortDrClsrVirtCtlAval, kBindOnChange, rebuild);
    BindWhileShown(*this, VCDLS_DomeLgtAval, kBindOnChange, rebuild);
    BindWhileShown(*this, VCFLFS_CtlAval, kBindOnChange, rebuild);
    BindWhileShown(*this, VCFLRS_CtlAval, kBindOnChange, rebuild);
    BindWhileShown(*this, Data_CARGO_LIGHTS_AVAILABLE, kBindOnChange, rebuild);
    BindWhileShown(*this, VCTLS_CtlAval, kBindOnChange, rebuild);
    BindWhileShown(*this, VCAHBS_CtlAval, kBindOnChange, rebuild);
    BindWhileShown(*this, FTPP_VirtCtlHdPrkLmpsAvalAuth, kBindOnChange, rebuild);
    BindWhileShown(*this, TrcStbScrConfig, kBindOnChange, rebuild);
    BindWhileShown(*this, AutoVehHldVirtCtlAval, kBindOnChange, rebuild);
    BindWhileShown(*this, LnKpAsstVirtCtlAval, kBindOnChange, rebuild);
    BindWhileShown(*this, DrvrSeltdSpdLmtrVirtCtlAval, kBindOnChange, rebuild);
    BindWhileShown(*this, BlndZnStrgAsstVirtCtlAval, kBindOnChange, rebuild);
    BindWhileShown(*this, VirtOnePedDrvCtlAval, kBindOnChange, rebuild);
    BindWhileShown(*this, HillDscntCtlVirtSwAvl, kBindOnChange, rebuild);
    BindWhileShown(*this, TrfcJamAsstVirtCtlAval, kBindOnChange, rebuild);
    BindWhileShown(*this, Data_UGDO_REMOTES_USABLE, kBindOnChange, rebuild);
    BindWhileShown(*this, Data_AUX_SWITCHES_AVAILABLE, kBindOnChange, rebuild);
    BindWhileShown(*this, DATA_VC_APP_OPEN, kBindOnChange, rebuild);
    BindWhileShown(*this, VSADP_VehSpdAvgDrvnAuth, kBindOnChange, rebuild);
    BindWhileShown(*this, RnngBrdAutoDplyCstSetAval, kBindOnChange, rebuild);
    BindWhileShown(*this, RnngBrdManDplyCstSetAval, kBindOnChange, rebuild);
    BindWhileShown(*this, RrVirtBmpVirtCtlAval, kBindOnChange, rebuild);
    BindWhileShown(*this, PsngrAirbgCtfVirtCtlAval, kBindOnChange, rebuild);
    BindWhileShown(*this, RrStrgModeVirtCtlAval, kBindOnChange, rebuild);
    // The cards name their controls in the display language.
    BindWhileShown(*this, DisplayLang, kBindOnChange, rebuild);
    // The cards come before the focus binding, whose callback runs at once and checks the column
    // against mCardEvents.
    sourceListData();
    BindWhileShown(*this, DATA_MFC_FOCUS_ACTIVE, kBindCallNow, [this]() { onMfcFocusChanged(); });
}

void ics_virtual_controls_home_cards::onScreenHide() {
    HomeCardsLog().log("onScreenHide");
    // Only the row is reset; mReturnColumn must outlive the hide so that the next show can put the
    // focus back on the tapped card.
    mMfcRowIndex = 0;
}

void ics_virtual_controls_home_cards::sourceListData() {
    // Events, table and count restart together with the blanked positions, so a shorter list
    // leaves no old card behind and no old event that a tap could reach.
    mCardEvents.clear();
    mCardTable.clear();
    mCardCount = 0;
    clearCards();
    HomeCardsLog().log("sourceListData ", DATA_VC_APP_OPEN.value());
    // The order of these calls is the order on screen. With the doors card placed but no lights
    // card, for example, the drive card moves from position 2 to position 1.
    addDoorsWindowsCard();
    addLightsCard();
    addDriveParkCards();
    addUniversalRemotesCard();
    addAuxSwitchesCard();
    addSafetyCard();
    addPowerAssistStepsCard();
    addRearSteeringCard();
}

void ics_virtual_controls_home_cards::placeCard(HomeCardType kind) {
    const CardRow& row = RowOf(kind);
    HomeCardData& card = mCardTable[kind];
    card.label = GetCatalogueText(row.labelText);
    if (row.iconId != 0) {
        card.normalImage = ControlIconNormalImage(row.iconId);
        card.pressedImage = ControlIconPressedImage(row.iconId);
        card.focusedImage = ControlIconFocusedImage(row.iconId);
    } else {
        card.normalImage = row.normal;
        card.pressedImage = row.pressed;
        card.focusedImage = row.focused;
    }
    // The event's index must equal the position painted next. The third card gets index 2, is
    // painted in home_card_2 and has focus column 3.
    mCardEvents.push_back(row.event);
    showCard(mCardCount, kind);
    mCardCount = static_cast<std::uint8_t>(mCardCount + 1);
}

void ics_virtual_controls_home_cards::addDoorsWindowsCard() {
    if (IsOne(VCCSLS_CtlAval) || IsOne(VCPWLS_CtlAval) || IsOne(PwrRrClsrCstSetAval) ||
        IsOne(VirtCtlIntrCmptRelCtlAval) || IsOne(ChrgPortDrClsrVirtCtlAval))
        placeCard(HOME_CARD_DOORS_WINDOWS);
}

void ics_virtual_controls_home_cards::addLightsCard() {
    // Only VCTLS_CtlAval depends on the open application; each of the other signals brings the
    // card alone.
    if (IsOne(VCDLS_DomeLgtAval) || IsOne(VCFLFS_CtlAval) || IsOne(VCFLRS_CtlAval) ||
        Data_CARGO_LIGHTS_AVAILABLE.value() != 0 || (IsOne(VCTLS_CtlAval) && AppOpen()) || IsOne(VCAHBS_CtlAval) ||
        IsOne(FTPP_VirtCtlHdPrkLmpsAvalAuth))
        placeCard(HOME_CARD_LIGHTS);
}

bool ics_virtual_controls_home_cards::isDriveCardAvailable() const {
    if (!AppOpen()) return false;
    const auto traction = static_cast<std::uint32_t>(TrcStbScrConfig.value());
    // The unsigned subtraction tests for 1 to 3 in one comparison: 3 gives 2 and passes, 4 gives 3
    // and fails, and 0 wraps to the largest value and fails.
    return traction - 1u <= 2u || IsOne(AutoVehHldVirtCtlAval) || IsOne(LnKpAsstVirtCtlAval) ||
           IsOne(BlndZnStrgAsstVirtCtlAval) || IsOne(DrvrSeltdSpdLmtrVirtCtlAval) || IsOne(VirtOnePedDrvCtlAval) ||
           IsOne(HillDscntCtlVirtSwAvl) || IsOne(TrfcJamAsstVirtCtlAval) ||
           (IsOne(RrStrgModeVirtCtlAval) && IsDisplayGroupA());
}

bool ics_virtual_controls_home_cards::isParkCardAvailable() const {
    // VirtCtlAuxAlrmSnsCtlAval brings the card even with the application closed; the other three
    // conditions need it open.
    return (AppOpen() && HmiServices::instance().apaConfig().homeScreenEnabled) || IsOne(VirtCtlAuxAlrmSnsCtlAval) ||
           (IsParkAssistCardOn() && AppOpen()) || (IsOne(RrVirtBmpVirtCtlAval) && AppOpen());
}

void ics_virtual_controls_home_cards::addDriveParkCards() {
    // Models with a park card get up to two separate cards, the others one joint card when either
    // side has something to offer. The joint card sends the same event as the drive card.
    if (IsParkCardModel()) {
        if (isDriveCardAvailable()) placeCard(HOME_CARD_DRIVE);
        if (isParkCardAvailable()) placeCard(HOME_CARD_PARK);
        return;
    }
    if (isDriveCardAvailable() || isParkCardAvailable()) placeCard(HOME_CARD_DRIVE_PARK);
}

void ics_virtual_controls_home_cards::addUniversalRemotesCard() {
    if (Data_UGDO_REMOTES_USABLE.value()) placeCard(HOME_CARD_UNIVERSAL_REMOTES);
}

void ics_virtual_controls_home_cards::addAuxSwitchesCard() {
    if (AppOpen() && IsOne(Data_AUX_SWITCHES_AVAILABLE)) placeCard(HOME_CARD_AUX_SWITCHES);
}

void ics_virtual_controls_home_cards::addSafetyCard() {
    const std::uint16_t rccDisplay = vz::BrandModel::getDisplayConfigField5();
    HomeCardsLog().log("addSafetyCard::rccDisplay:: ", rccDisplay);
    const bool rear = rccDisplay == 27 || rccDisplay == 31;
    const bool supported = IsSafetyCardSupported();
    HomeCardsLog().log("addSafetyCard::isSafetyCardSupported:: ", supported);
    if (!supported) return;
    // The support check above rules out the card whatever the signals say. After it, the first two
    // signals count with the application closed too; PsngrAirbgCtfVirtCtlAval, the feature
    // controller and the display value 27 or 31 count only while it is open.
    if (IsOne(VCCSLS_CtlAval) || IsOne(VCPWLS_CtlAval) ||
        (AppOpen() && (IsOne(PsngrAirbgCtfVirtCtlAval) || HmiServices::instance().featureController().isIccEnabled() ||
                       rear)))
        placeCard(HOME_CARD_SAFETY);
}

void ics_virtual_controls_home_cards::addPowerAssistStepsCard() {
    if ((RnngBrdAutoDplyCstSetAval.value() || RnngBrdManDplyCstSetAval.value()) && AppOpen())
        placeCard(HOME_CARD_POWER_ASSIST_STEPS);
}

void ics_virtual_controls_home_cards::addRearSteeringCard() {
    // These conditions also satisfy isDriveCardAvailable, so this card appears in addition to the
    // drive or joint card, never in place of it.
    if (IsOne(RrStrgModeVirtCtlAval) && IsDisplayGroupA() && AppOpen()) placeCard(HOME_CARD_REAR_STEERING);
}

namespace {

// The six renderer calls of one card position, in their order.
void PaintPosition(std::uint8_t position, const HomeCardData& card, int alpha) {
    plix::RhmiApi* api = GetRhmiApi();
    const std::string group = ics_virtual_controls_home_cards::cardGroupName(position);
    const std::string image = ics_virtual_controls_home_cards::cardImageElementName(position);
    const std::string label = ics_virtual_controls_home_cards::cardLabelElementName(position);
    Check(api->setGroupImageURL(group.c_str(), image.c_str(), card.normalImage.c_str(), 0), "setGroupImageURL",
          "Failed");
    Check(api->setGroupImageURL(group.c_str(), image.c_str(), card.pressedImage.c_str(), 1), "setGroupImageURL",
          "Failed");
    Check(api->setGroupElementAlpha(group.c_str(), image.c_str(), alpha), "setWidgetAlpha", "Failed");
    Check(api->setGroupLabelText(group.c_str(), label.c_str(), 0, card.label.c_str()), "GetLabelText", "Failed");
    Check(api->setGroupElementAlpha(group.c_str(), label.c_str(), alpha), "setWidgetAlpha", "Failed");
    // The focus picture does not follow the alpha argument: cardFocusImageName sets it to 100 as a
    // side effect, for blanked positions too, and only the picture path changes here.
    const std::string focus = ics_virtual_controls_home_cards::cardFocusImageName(position);
    Check(api->setImageURL(focus.c_str(), card.focusedImage.c_str(), 1, 0), "setImageURL", "Failed");
}

}  // namespace

void ics_virtual_controls_home_cards::showCard(std::uint8_t position, HomeCardType kind) {
    PaintPosition(position, mCardTable[kind], 100);
}

void ics_virtual_controls_home_cards::clearCards() {
    const HomeCardData empty;
    for (std::uint8_t position = 0; position < kCardPositions; ++position) PaintPosition(position, empty, 0);
}

void ics_virtual_controls_home_cards::onEvent(const std::string&, const std::string& eventText) {
    HomeCardsLog().log("onEvent ", eventText);
    const bool hasValue = eventText.find('(') != std::string::npos;
    if (hasValue) {
        const std::uint16_t n = ParseEventValue(eventText);
        // A value beyond the placed cards is no tap: it falls through to the home check and then
        // to handleMfc.
        if (n < mCardEvents.size()) {
            // Back from the card's page, the focus stands on the card again.
            mReturnColumn = static_cast<std::uint32_t>(n) + 1u;
            std::int32_t id = mCardEvents[n];
            // The remotes card gives the snack bar instead of its page when the movement state is
            // above 0 and no remote is counted; with one remote, or while the state is 0, the page
            // opens as usual.
            if (id == evG_UniversalRemotes::kId && Data_SETTINGS_VEHICLE_MOVEMENT_STATE_STATUS.value() > 0 &&
                Data_UGDO_REMOTE_COUNT.value() == 0)
                id = evI_Remotes_ParkMode_Snackbar::kId;
            GetSystemModel().sendEvent(id);
            return;
        }
    }
    if (StringToInt(eventText) == evG_Home::kId) {
        // A plain home key has already run the home action through the
        // framework's default handling; only one that carried a value runs
        // it here.
        if (hasValue) EventActionHandler::handlehome();
        return;
    }
    handleMfc(eventText);
}

void ics_virtual_controls_home_cards::handleMfc(const std::string& eventText) {
    // mMfcRowIndex is 0 above the cards and right after a focus change, 1 on the cards and 2 below
    // them.
    HomeCardsLog().log("handleMfc ::mMfcRowIndex = ", mMfcRowIndex);
    const int key = StringToInt(eventText);
    const bool belowCards = mMfcRowIndex == 2;
    switch (key) {
    case MfcKey::kUp:
        // Up leads from below the cards to the first card, and from anywhere else to the stop
        // above, where column 0 means no card.
        if (belowCards) {
            mMfcColumnIndex = 1;
            mMfcRowIndex = 1;
            HomeCardsFocus(1, 1);
        } else {
            mMfcColumnIndex = 0;
            mMfcRowIndex = 0;
            HomeCardsFocus(2, 1);
        }
        return;
    case MfcKey::kDown:
        mMfcColumnIndex = 1;
        // From row 0 Down lands on the first card, from the cards on the stop below, where a
        // further Down stays.
        if (mMfcRowIndex == 0) {
            mMfcRowIndex = 1;
            HomeCardsFocus(1, 1);
        } else {
            mMfcRowIndex = 2;
            HomeCardsFocus(2, BelowCardsPosition());
        }
        return;
    case MfcKey::kRight:
    case MfcKey::kBack:
        return;
    case MfcKey::kLeft:
        GetSystemModel().sendEvent(evG_AppHome_back::kId);
        return;
    case MfcKey::kClockwise:
        if (belowCards) {
            // Position 4 can be reached only while Data_PIN_TO_START_REQUESTED is set; otherwise
            // the turn keeps the focus on 2.
            HomeCardsFocus(2, Data_PIN_TO_START_REQUESTED.value() ? 4 : 2);
            return;
        }
        mMfcRowIndex = 1;
        // The column stops at the last card without wrapping: with four cards, 3 becomes 4 and a
        // further turn changes nothing. From column 0, above the cards, the turn enters at the
        // first card if there is one.
        if (mMfcColumnIndex < mCardEvents.size()) {
            mMfcColumnIndex += 1;
            HomeCardsFocus(1, static_cast<int>(mMfcColumnIndex));
        }
        return;
    case MfcKey::kCounterClockwise:
        if (belowCards) {
            HomeCardsFocus(2, BelowCardsPosition());
            return;
        }
        if (mMfcColumnIndex > 1) {
            mMfcColumnIndex -= 1;
            HomeCardsFocus(1, static_cast<int>(mMfcColumnIndex));
        }
        return;
    default:
        // Enter and anything else: the model ignores them.
        GetSystemModel().sendEventByName(eventText.c_str());
        return;
    }
}

void ics_virtual_controls_home_cards::onMfcFocusChanged() {
    if (!DATA_MFC_AVAILABLE.value()) return;
    mMfcRowIndex = 0;
    const std::uint32_t back = mReturnColumn;
    // The saved column is good for one use and is cleared even when the focus is not active.
    mReturnColumn = 0;
    if (DATA_MFC_FOCUS_ACTIVE.value()) {
        // The list may have shrunk since the tap. A saved column 5 with four cards, or 0 for none
        // saved, gives the first card; column 3 is taken as it is.
        mMfcColumnIndex = back >= 1 && back <= mCardEvents.size() ? back : 1;
        HomeCardsFocus(1, static_cast<int>(mMfcColumnIndex));
    }
}

}  // namespace vz::csm
