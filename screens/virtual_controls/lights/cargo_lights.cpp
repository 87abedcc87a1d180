#include "screens/virtual_controls/lights/cargo_lights.h"

#include <algorithm>
#include <functional>
#include <utility>

#include "app/log.h"
#include "app/store/shared_bindables.h"
#include "hmi/controller/hmi_data.h"
#include "plix/binding/pools/pools_group1.h"
#include "screens/data/data_items.h"
#include "screens/virtual_controls/common/control_icon_tables.h"
#include "screens/virtual_controls/common/virtual_controls_list.h"
#include "screens/virtual_controls/base/request_wrappers.h"
#include "screens/virtual_controls/base/screen_conventions.h"
#include "statechart/model/events/events.h"
#include "text/text_front_end.h"

namespace vz::csm {

namespace vd = vz::inc::vdata;

plix::Bindable<vd::VCCLS_CrgLmpCurrSeltnVal> MainCargoLightSelection;
plix::Bindable<vd::VCCLS_CrgMirLmpCurrSeltnVal> CargoMirrorLightsSelection;
plix::Bindable<vd::VCCLS_CrgLmpHtchCurrSeltnVal> HitchLightSelection;
plix::Bindable<vd::VCCLS_CrgBedLmpCurrSeltnVal> PickupBedLightsSelection;

namespace {

constexpr char kCargoLightsTag[] = "ics_virtualcontrols_cargo_lights";
constexpr int kTicked = 994;
constexpr int kCargoLightsEmpty = 995;
constexpr int kTransparentRow = 996;
constexpr int kCargoIcon = 5;

template <typename Item>
int CargoLightsValueOf(const Item& item) {
    return static_cast<int>(item.value());
}

// A lamp's vehicle state reaches its selection item unless it is 0.
template <typename Signal, typename Selection>
void Mirror(const Signal& signal, Selection& selection) {
    const int w = CargoLightsValueOf(signal);
    if (w == 0) return;
    selection.set(static_cast<std::decay_t<decltype(selection.value())>>(w));
}

// A lamp goes off (2) when it is on, else on (1).
template <typename Selection>
std::int16_t SwitchValue(const Selection& selection) {
    return CargoLightsValueOf(selection) == 1 ? 2 : 1;
}

}  // namespace

ics_virtualcontrols_cargo_lights::ics_virtualcontrols_cargo_lights() : plix::ScreenBase("6026") {}

ics_virtualcontrols_cargo_lights::~ics_virtualcontrols_cargo_lights() = default;

void ics_virtualcontrols_cargo_lights::onScreenShow() {
    SetIconNormalImage(kCargoIcon);
    mList = std::make_unique<VirtualControlsList>(screenId, "virtual_cargo_lights_list_view");
    auto rebuild = [this] { rebuildList(); };
    bind(rebuild, kBindOnChange, VCCLS_CrgLmpAval);
    bind(rebuild, kBindOnChange, VCCLS_CrgMirLmpAval);
    bind(rebuild, kBindOnChange, VCCLS_CrgLmpHtchAval);
    bind(rebuild, kBindOnChange, VCCLS_CrgBedLmpAval);
    bind(rebuild, kBindOnChange, MainCargoLightSelection);
    bind(rebuild, kBindOnChange, CargoMirrorLightsSelection);
    bind(rebuild, kBindOnChange, HitchLightSelection);
    bind(rebuild, kBindOnChange, PickupBedLightsSelection);
    // The lights' names in the display language.
    bind(rebuild, kBindOnChange, DisplayLang);
    rebuildList();

    BindWhileShown(*this, VCCLS_CrgLmpCurrSeltnVal, kBindEverySetCallNow,
                   [] { Mirror(VCCLS_CrgLmpCurrSeltnVal, MainCargoLightSelection); }, BindFailureText::AppendFailed);
    BindWhileShown(*this, VCCLS_CrgMirLmpCurrSeltnVal, kBindEverySetCallNow,
                   [] { Mirror(VCCLS_CrgMirLmpCurrSeltnVal, CargoMirrorLightsSelection); },
                   BindFailureText::AppendFailed);
    BindWhileShown(*this, VCCLS_CrgLmpHtchCurrSeltnVal, kBindEverySetCallNow,
                   [] { Mirror(VCCLS_CrgLmpHtchCurrSeltnVal, HitchLightSelection); }, BindFailureText::AppendFailed);
    BindWhileShown(*this, VCCLS_CrgBedLmpCurrSeltnVal, kBindEverySetCallNow,
                   [] { Mirror(VCCLS_CrgBedLmpCurrSeltnVal, PickupBedLightsSelection); },
                   BindFailureText::AppendFailed);

    bind([this] { onRotaryModeChanged(); }, kBindCallNow, MFC_KEYPRESS);
    bind([this] { onRotarySteps(); }, kBindCallNow, MFC_ROTARY_STEPS);
}

void ics_virtualcontrols_cargo_lights::onScreenHide() {
    unbindAll();
    mUpDownFocused = false;
    mRefocusPending = false;
    mTurnOnlyShows = false;
    mTurnSteps = 0;
    mList.reset();
    // No row of any list is focused now; Enter waits for the next report.
    MfcListFocusRow.set(-1);
}

void ics_virtualcontrols_cargo_lights::rebuildList() {
    VirtualControlsList::ContextPtr context = VirtualControlsList::makeContext(mList.get());
    mMainRow = mMirrorRow = mBedRow = mHitchRow = kNoRow;
    auto rowIndex = [&context] { return static_cast<int>(context->rowCount); };
    if (CargoLightsValueOf(VCCLS_CrgLmpAval) == 1) {
        const bool on = CargoLightsValueOf(MainCargoLightSelection) == 1;
        mMainRow = rowIndex();
        VirtualControlsList::addNormalOrDisabledRow(context, GetCatalogueText(18017), on ? kTicked : kCargoLightsEmpty,
                                                    true, on);
    }
    auto stateRow = [&](bool available, int selection, unsigned text, int& row) {
        if (!available) return;
        const bool on = selection == 1;
        row = rowIndex();
        VirtualControlsList::addNormalOrDisabledStateRow(
            context, GetCatalogueText(text), on ? kTicked : kCargoLightsEmpty, kTransparentRow, true, on, false);
    };
    stateRow(CargoLightsValueOf(VCCLS_CrgMirLmpAval) == 1, CargoLightsValueOf(CargoMirrorLightsSelection), 18019,
             mMirrorRow);
    stateRow(CargoLightsValueOf(VCCLS_CrgBedLmpAval) == 1, CargoLightsValueOf(PickupBedLightsSelection), 18016,
             mBedRow);
    stateRow(CargoLightsValueOf(VCCLS_CrgLmpHtchAval) == 1, CargoLightsValueOf(HitchLightSelection), 18018, mHitchRow);
    mRowCount = rowIndex();
}

void ics_virtualcontrols_cargo_lights::onListRowElementEvent(const std::string& listName, int row,
                                                             const std::string&, const std::string& eventName) {
    if (!listName.empty() && MFC_ENABLED.value() && MFC_KEYPRESS.value()) MFC_KEYPRESS.set(false);
    if (eventName.find("radiobuttonX") == std::string::npos) return;
    // kNoRow marks a lamp without a row: never a row of the list.
    if (row < 0 || row >= kNoRow) return;
    std::function<void()> request;
    if (row == mMainRow)
        request = [] { SendVCCLR_CrgLmp(SwitchValue(MainCargoLightSelection)); };
    else if (row == mMirrorRow)
        request = [] { SendVCCLR_CrgMirLmp(SwitchValue(CargoMirrorLightsSelection)); };
    else if (row == mBedRow)
        request = [] { SendVCCLR_CrgBedLmp(SwitchValue(PickupBedLightsSelection)); };
    else if (row == mHitchRow)
        request = [] { SendVCCLR_CrgLmpHtch(SwitchValue(HitchLightSelection)); };
    else
        return;
    if (CargoLightsValueOf(VCCLS_AllCrgLmpUsrCtlAllwd) == 1)
        PassToDispatcher(evI_CargoLights_SnackBar::kId);
    else
        request();
}

void ics_virtualcontrols_cargo_lights::onListRowEvent(const std::string& listName, int row, const std::string&) {
    onListRowElementEvent(listName, row, std::string(), "radiobuttonX");
}

void ics_virtualcontrols_cargo_lights::refocusList() {
    SetScreenFocus(screenId, 1, 1);
    // A touch leaves the list without a focus row of its own: the focus
    // comes back on the row Enter acts on, the one a touch reported last,
    // else on the first row, which Enter then acts on.
    if (mRowCount == 0) return;
    frameRow(std::max(reportedRow(), 0));
}

void ics_virtualcontrols_cargo_lights::onEvent(const std::string&, int eventId) {
    if (mRefocusPending && MFC_KEYPRESS.value()) {
        mRefocusPending = false;
        refocusList();
        return;
    }
    switch (eventId) {
    case evG_MFC_Up_Press::kId:
        mUpDownFocused = true;
        SetScreenFocus(screenId, 2, 1);
        return;
    case evG_MFC_Down_Press::kId:
        mUpDownFocused = true;
        SetScreenFocus(screenId, 2, ControlsActive.value() ? 2 : 3);
        return;
    case evG_MFC_Right_Press::kId:
    case evG_MFC_CW_Rotation::kId:
    case evG_MFC_CCW_Rotation::kId:
        return;
    case evG_MFC_Left_Press::kId:
        PassToDispatcher(evG_all_lights_back::kId);
        return;
    case evG_MFC_Enter_Press::kId:
        // Enter acts on the row this list reported as focused, not on a row
        // another list left behind.
        if (MfcListFocusListId.value() != kListId || MfcListFocusRow.value() < 0) {
            plix::Logger(kCargoLightsTag)
                .log("Enter without a focused row of this list, ignored", MfcListFocusRow.value());
            return;
        }
        onListRowElementEvent(std::string(), MfcListFocusRow.value(), std::string(), "radiobuttonX");
        return;
    default:
        PassToDispatcher(eventId);
        return;
    }
}

void ics_virtualcontrols_cargo_lights::onRotaryModeChanged() {
    mUpDownFocused = false;
    if (!MFC_ENABLED.value()) return;
    if (!MFC_KEYPRESS.value()) {
        // A snack bar or dialog taking the knob leaves the list's frame
        // where it was, to come back on as the knob returns; a touch takes
        // the frame away until the next key.
        if (OverlayHoldsKnob()) return;
        mRefocusPending = true;
        SetScreenFocus(screenId, 0, 0);
    } else {
        SetScreenFocus(screenId, 1, 1);
        // The list shows its frame on a row as it takes the focus (the
        // first when the page opens): that row is the one Enter acts on.
        // After a touch the next key puts the frame back instead.
        // The knob coming back from a snack bar or dialog that held it
        // (its key went there) frames the row at once, touched or not.
        if (mRefocusPending && DIALOG_MFC_KEYPRESS.value()) mRefocusPending = false;
        if (!mRefocusPending && mRowCount > 0) frameRow(std::max(reportedRow(), 0));
    }
}

void ics_virtualcontrols_cargo_lights::onRotarySteps() {
    // A snack bar or dialog over the page holds the knob: its turns are not
    // the list's.
    if (OverlayHoldsKnob()) {
        mTurnSteps = 0;
        return;
    }
    const int steps = MFC_ROTARY_STEPS.value();
    if (steps == 0) {
        // The rotation's steps have all reached the list: the frame goes
        // the rotation's steps on from the row Enter acted on, the way the
        // list's own keys move it (staying at either end).
        const int turned = mTurnSteps;
        mTurnSteps = 0;
        if (std::exchange(mTurnOnlyShows, false))
            refocusList();
        else if (turned != 0)
            turnFrame(turned);
        return;
    }
    if (mRefocusPending && MFC_KEYPRESS.value()) {
        // The turn that brings the knob back after a touch only puts the
        // frame back on the row Enter acts on, once the list has taken it.
        mRefocusPending = false;
        mTurnSteps = 0;
        mTurnOnlyShows = true;
        return;
    }
    mTurnSteps = steps;
    if (mUpDownFocused) {
        SetScreenFocus(screenId, 1, 1);
        mUpDownFocused = false;
    }
    mRefocusPending = false;
}

int ics_virtualcontrols_cargo_lights::reportedRow() const {
    if (MfcListFocusListId.value() != kListId) return -1;
    const int row = MfcListFocusRow.value();
    return row >= 0 && row < mRowCount ? row : -1;
}

void ics_virtualcontrols_cargo_lights::turnFrame(int steps) {
    if (mRowCount == 0) return;
    // Without a row of this list reported the frame starts on the first
    // row, where the list puts it when the page opens.
    const int from = std::max(reportedRow(), 0);
    frameRow(std::clamp(from + steps, 0, mRowCount - 1));
}

void ics_virtualcontrols_cargo_lights::frameRow(int row) {
    // The list reports no focus row of its own while the knob turns: the
    // row framed here is the one Enter acts on.
    MfcListFocusListId.set(kListId);
    MfcListFocusRow.set(row);
    plix::RhmiApi* api = GetRhmiApi();
    api->inspectResult(api->setListFocusRow(kListId, static_cast<std::int16_t>(row)), "setListFocusRow", "failed");
}

}  // namespace vz::csm
