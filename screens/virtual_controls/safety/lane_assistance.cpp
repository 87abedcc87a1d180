/*
 * Runs the lane assistance page: lane keep assist off and on in rows 1 and 2, then up to two check
 * boxes. updateRows decides from the offered features which boxes exist, and the two update
 * methods then fill their states, so they run after it. Choices go out as vehicle requests; the
 * boxes are not set on a tap but follow the state items through the listeners. mFocusRow,
 * mRowCount and mGroupTwoFocus hold the knob's place, which handleMfc moves and restoreFocus
 * resets as the knob goes out of and into use.
 */
#include "screens/virtual_controls/safety/lane_assistance.h"

#include <utility>

#include <string>

#include "app/log.h"
#include "app/store/shared_bindables.h"
#include "hmi/controller/hmi_data.h"
#include "plix/binding/pools/pools_group3.h"
#include "plix/screen/rhmi_api.h"
#include "screens/data/data_items.h"
#include "screens/virtual_controls/base/blind_zone_steering_confirmation.h"
#include "screens/virtual_controls/base/request_wrappers.h"
#include "screens/virtual_controls/base/screen_conventions.h"
#include "statechart/model/events/events.h"
#include "text/text_front_end.h"

namespace vz::csm {

namespace {

constexpr char kLaneAssistanceScreenId[] = "6150";
constexpr char kLaneAssistanceTag[] = "ics_virtualcontrols_lane_assistance_with_bzsa_and_holca";
// Catalogue texts: the third row's name for blind-zone steering assist and
// for lane centring, and the titles of their drive-and-park cards.
constexpr unsigned kBlindZoneRowText = 17885;
constexpr unsigned kLaneCenteringRowText = 17886;
constexpr unsigned kBlindZoneCardTitle = 17364;
constexpr unsigned kLaneCenteringCardTitle = 17937;

// Gives items of different value types one int form, so they can be compared with plain numbers.
template <typename Item>
int LaneAssistanceValueOf(const Item& item) {
    return static_cast<int>(item.value());
}

// The codes run opposite ways: lane keep assist is on at 1 and off at 2, while blind-zone steering
// and lane centring are on at 2 and off at 1. The requests sent below use the same codes.
int LaneKeepState() { return LaneAssistanceValueOf(VIRTUALCONTROLS_LANEKEEPASSIST_STATE_INTERNAL); }
int BlindZoneState() { return LaneAssistanceValueOf(VIRTUALCONTROLS_BLINDZONESTEERINGASSIST_STATE_INTERNAL); }
int LaneCenteringState() { return LaneAssistanceValueOf(VIRTUALCONTROLS_LANECENTERINGASSIST_STATE_INTERNAL); }
bool BlindZoneOffered() { return LaneAssistanceValueOf(BlndZnStrgAsstVirtCtlAval) == 1; }
bool LaneCenteringOffered() { return LaneAssistanceValueOf(TrfcJamAsstVirtCtlAval) == 1; }

template <typename Item>
void SetState(Item& item, int value) {
    // Casts to the item's own value type, taken from what value() returns, so callers can pass a
    // plain int for either check box.
    item.set(static_cast<std::decay_t<decltype(item.value())>>(value));
}

// Lane centring switches off when it is on (2), else on.
void ToggleLaneCentering() { SendTrfcJamAsstVirtCtlReq(LaneCenteringState() == 2 ? 1 : 2); }

}  // namespace

ics_virtualcontrols_lane_assistance_with_bzsa_and_holca::ics_virtualcontrols_lane_assistance_with_bzsa_and_holca()
    : plix::ScreenBase(kLaneAssistanceScreenId) {}

// Each group binds its listeners for changes only and then makes one direct call for the starting
// state. The rows come first because the other two groups read the ENABLE flags that updateRows
// sets.
void ics_virtualcontrols_lane_assistance_with_bzsa_and_holca::onScreenShow() {
    auto rows = [this] { updateRows(); };
    bind(rows, kBindOnChange, LnKpAsstVirtCtlAval);
    bind(rows, kBindOnChange, BlndZnStrgAsstVirtCtlAval);
    bind(rows, kBindOnChange, TrfcJamAsstVirtCtlAval);
    bind(rows, kBindOnChange, VIRTUALCONTROLS_LANEKEEPASSIST_STATE_INTERNAL);
    bind(rows, kBindOnChange, VIRTUALCONTROLS_LANECENTERINGASSIST_STATE_INTERNAL);
    bind(rows, kBindOnChange, VIRTUALCONTROLS_BLINDZONESTEERINGASSIST_STATE_INTERNAL);
    // The rows' names in the display language.
    bind(rows, kBindOnChange, DisplayLang);
    updateRows();

    auto blindZone = [this] { bzsaandholcaUpdate(); };
    bind(blindZone, kBindOnChange, BlndZnStrgAsstVirtCtlAval);
    bind(blindZone, kBindOnChange, VIRTUALCONTROLS_BLINDZONESTEERINGASSIST_STATE_INTERNAL);
    bind(blindZone, kBindOnChange, VIRTUALCONTROLS_LANEKEEPASSIST_STATE_INTERNAL);
    bzsaandholcaUpdate();

    auto centering = [this] { laneCenteringUpdate(); };
    bind(centering, kBindOnChange, TrfcJamAsstVirtCtlAval);
    bind(centering, kBindOnChange, BlndZnStrgAsstVirtCtlAval);
    bind(centering, kBindOnChange, TrfcJamAsstVirtCtlCurrSeltnVal);
    bind(centering, kBindOnChange, VIRTUALCONTROLS_LANECENTERINGASSIST_STATE_INTERNAL);
    bind(centering, kBindOnChange, VIRTUALCONTROLS_LANEKEEPASSIST_STATE_INTERNAL);
    laneCenteringUpdate();

    // Both are reset before the bind below, which calls restoreFocus at once. With the knob
    // already in use, mKnobOff being false means the first key is not swallowed.
    mKnobOff = false;
    mEnteredRow = 0;
    bind([this] { restoreFocus(); }, kBindCallNow, MFC_KEYPRESS);
}

void ics_virtualcontrols_lane_assistance_with_bzsa_and_holca::onScreenHide() {
    mFocusRow = 1;
    mGroupTwoFocus = false;
}

void ics_virtualcontrols_lane_assistance_with_bzsa_and_holca::onEvent(const std::string&, int eventId) {
    // The key that brought the knob into use is spent on showing the frame at the first row; the
    // next one acts.
    if (mFocusRestorePending && MFC_KEYPRESS.value()) {
        mFocusRestorePending = false;
        SetScreenFocus(screenId, 1, 1);
        return;
    }
    plix::Logger(std::string(kLaneAssistanceTag) + "::onEvent").log("event_id:", eventId);
    // The row Enter acts on, while the knob is in use.
    const int row = eventId == evG_LaneAssist_Off::kId     ? 1
                    : eventId == evG_LaneAssist_On::kId    ? 2
                    : eventId == evG_Lane_Bzsa_Enable::kId ? 3
                    : eventId == evG_Lane_Lca_Enable::kId  ? 4
                                                           : 0;
    // Remembered so that restoreFocus can return the frame after a dialog. A choice made without
    // the knob stores 0, and events that belong to no row leave the value alone.
    if (row != 0) mEnteredRow = MFC_KEYPRESS.value() ? row : 0;
    switch (eventId) {
    case evG_Lane_Bzsa_Enable::kId:
        handleBzsaCheckBox();
        return;
    case evG_Lane_Lca_Enable::kId:
        handleLcaCheckBox();
        return;
    case evG_LaneAssist_Off::kId:
        SendLnKpAsstSeltdVirtCtlReq(2);
        return;
    case evG_LaneAssist_On::kId:
        SendLnKpAsstSeltdVirtCtlReq(1);
        return;
    default:
        handleMfc(eventId);
        return;
    }
}

// Starts from no check boxes and three rows, then corrects: neither feature offered gives 2 rows,
// one gives 3, both give 4. The third row belongs to blind-zone steering when it is offered,
// otherwise to lane centring, and its label is chosen to match.
void ics_virtualcontrols_lane_assistance_with_bzsa_and_holca::updateRows() {
    ENABLE_BZSA_OPTIONS.set(false);
    ENABLE_LCA_OPTIONS.set(false);
    mRowCount = 3;
    // The third row's name; where the language has no text of it, the name
    // its card on the drive-and-park page has (Blind Zone Steering Assist,
    // Lane Centering Assistance), so that the row is never without words.
    unsigned textIndex = kBlindZoneRowText;
    unsigned cardTitle = kBlindZoneCardTitle;
    bool thirdRow = true;
    if (!BlindZoneOffered()) {
        if (!LaneCenteringOffered()) {
            mRowCount = 2;
            thirdRow = false;
        } else {
            textIndex = kLaneCenteringRowText;
            cardTitle = kLaneCenteringCardTitle;
        }
    }
    if (thirdRow) {
        std::string name = GetCatalogueText(textIndex);
        if (name.empty()) name = GetCatalogueText(cardTitle);
        plix::RhmiApi* api = GetRhmiApi();
        api->inspectResult(api->setLabelText("dyn_bzsa_lable", 0, name.c_str()), "setLabelText", "failed");
        ENABLE_BZSA_OPTIONS.set(true);
    }
    if (BlindZoneOffered() && LaneCenteringOffered()) {
        mRowCount = 4;
        ENABLE_LCA_OPTIONS.set(true);
    } else if (LaneAssistanceValueOf(TrfcJamAsstVirtCtlAval) == 0) {
        ENABLE_LCA_OPTIONS.set(false);
    }
    // Pulls the frame back when its row has gone: on row 4 with only 2 rows left, it moves to row
    // 2.
    if (mRowCount < mFocusRow) {
        mFocusRow = mRowCount;
        SetScreenFocus(screenId, 1, mFocusRow);
    }
}

void ics_virtualcontrols_lane_assistance_with_bzsa_and_holca::bzsaandholcaUpdate() {
    plix::Logger(std::string(kLaneAssistanceTag) + "::bzsaandholcaUpdate ")
        .log("lane keep assist = ", LaneKeepState(),
             " BlndZnStrgAsstVrtCtlCurrSltnVl = ", LaneAssistanceValueOf(BlndZnStrgAsstVrtCtlCurrSltnVl),
             " ENABLE_BZSA_OPTIONS = ", ENABLE_BZSA_OPTIONS.value());
    // When blind-zone steering is not offered, the third row's box belongs to laneCenteringUpdate,
    // so its state must not be written here.
    if (!BlindZoneOffered()) return;
    // The box shows the feature's state only while lane keep assist is on. A blind-zone state of 2
    // is shown as 2 with lane keep at 1, but as 0 with lane keep at 2.
    const bool active = LaneKeepState() == 1 && ENABLE_BZSA_OPTIONS.value();
    SetState(BZSA_CHECKBOX_STATE, active ? BlindZoneState() : 0);
}

// Writes to whichever box lane centring has. With both features offered that is the fourth row's
// LCA_CHECKBOX_STATE; with lane centring alone it is the third row's BZSA_CHECKBOX_STATE.
void ics_virtualcontrols_lane_assistance_with_bzsa_and_holca::laneCenteringUpdate() {
    plix::Logger(std::string(kLaneAssistanceTag) + "::laneCenteringUpdate ")
        .log("lane keep assist = ", LaneKeepState(),
             " TrfcJamAsstVirtCtlCurrSeltnVal = ", LaneAssistanceValueOf(TrfcJamAsstVirtCtlCurrSeltnVal),
             " ENABLE_BZSA_OPTIONS = ", ENABLE_BZSA_OPTIONS.value(),
             " ENABLE_LCA_OPTIONS = ", ENABLE_LCA_OPTIONS.value());
    if (!LaneCenteringOffered()) return;
    const int state = LaneKeepState() == 1 ? LaneCenteringState() : 0;
    // Without blind-zone steering assist lane centring owns the third row.
    if (!ENABLE_BZSA_OPTIONS.value() || ENABLE_LCA_OPTIONS.value())
        SetState(LCA_CHECKBOX_STATE, state);
    else
        SetState(BZSA_CHECKBOX_STATE, state);
}

// Serves the third row, whichever feature owns it. The order matters: lane keep assist being off
// refuses both features, then lane centring is toggled if it has the row, and only blind-zone
// steering goes on to the permission and confirmation checks.
void ics_virtualcontrols_lane_assistance_with_bzsa_and_holca::handleBzsaCheckBox() {
    const plix::Logger log(std::string(kLaneAssistanceTag) + "::handleBzsaCheckBox");
    log.log("lane keep assist = ", LaneKeepState());
    if (LaneKeepState() == 2) {
        SendToModel(evG_LaneAssist_Off_Sncakbar::kId);
        return;
    }
    log.log("BlndZnStrgAsstVirtCtlAval = ", LaneAssistanceValueOf(BlndZnStrgAsstVirtCtlAval));
    if (!BlindZoneOffered()) {
        ToggleLaneCentering();
        return;
    }
    log.log("BlndZnStrgAsstVirtUserCtlAllwd = ", LaneAssistanceValueOf(BlndZnStrgAsstVirtUserCtlAllwd));
    if (LaneAssistanceValueOf(BlndZnStrgAsstVirtUserCtlAllwd) == 0) {
        SendToModel(evG_LaneAssist_Bzsa_Snackbar::kId);
        return;
    }
    log.log("blind-zone steering assist = ", BlindZoneState());
    // Switching off needs no confirmation, so it is settled before that question comes up.
    if (BlindZoneState() == 2) {
        SendBlndZnStrgAsstVirtCtlReq(1);
        return;
    }
    const bool confirm = NeedsBzsaConfirmation();
    log.log("NeedsBzsaConfirmation = ", confirm);
    // Nothing is requested on this path: the notification is raised instead and the feature stays
    // as it is for now.
    if (confirm) {
        SendToModel(evG_LCA_Notification::kId);
        return;
    }
    SendBlndZnStrgAsstVirtCtlReq(2);
}

// Lane centring in its own fourth row; it needs lane keep assist just as the third row does.
void ics_virtualcontrols_lane_assistance_with_bzsa_and_holca::handleLcaCheckBox() {
    plix::Logger(std::string(" ") + kLaneAssistanceTag + "::handleLcaCheckBox")
        .log("lane keep assist = ", LaneKeepState());
    if (LaneKeepState() == 2) {
        SendToModel(evG_LaneAssist_Off_Sncakbar::kId);
        return;
    }
    ToggleLaneCentering();
}

// Moves the frame between the rows, group 1, and a second focus group. Up from a row goes to (2,
// 1) and keeps mFocusRow; Down goes to (2, 2) and sets it to 0, which is how a following Up knows
// to return to row 1. From the second group, Down also returns to row 1.
void ics_virtualcontrols_lane_assistance_with_bzsa_and_holca::handleMfc(int eventId) {
    plix::Logger(kLaneAssistanceTag).log("handleMfc ::event_id = ", eventId);
    switch (eventId) {
    case evG_MFC_Up_Press::kId:
        if (mFocusRow != 0) {
            mGroupTwoFocus = true;
            SetScreenFocus(screenId, 2, 1);
        } else {
            mFocusRow = 1;
            mGroupTwoFocus = false;
            SetScreenFocus(screenId, 1, 1);
        }
        return;
    case evG_MFC_Down_Press::kId:
        if (mGroupTwoFocus) {
            mFocusRow = 1;
            mGroupTwoFocus = false;
            SetScreenFocus(screenId, 1, 1);
        } else {
            mGroupTwoFocus = true;
            mFocusRow = 0;
            SetScreenFocus(screenId, 2, 2);
        }
        return;
    case evG_MFC_Right_Press::kId:
    case evG_MFC_Back_Press::kId:
        return;
    case evG_MFC_Left_Press::kId:
        SendToModel(evG_Drive_Park_Back::kId);
        return;
    case evG_MFC_CW_Rotation::kId:
        // The frame stops at the last row and does not wrap; turns are ignored while it is in the
        // second group. The counter-clockwise case stops at row 1 in the same way.
        if (mGroupTwoFocus || mFocusRow >= mRowCount) return;
        ++mFocusRow;
        SetScreenFocus(screenId, 1, mFocusRow);
        return;
    case evG_MFC_CCW_Rotation::kId:
        if (mGroupTwoFocus || mFocusRow <= 1) return;
        --mFocusRow;
        SetScreenFocus(screenId, 1, mFocusRow);
        return;
    default:
        PassToDispatcher(eventId);
        return;
    }
}

// Runs at show and whenever the knob comes into or goes out of use. std::exchange reads and clears
// mKnobOff in one step, so one return of the knob can cost at most one key.
void ics_virtualcontrols_lane_assistance_with_bzsa_and_holca::restoreFocus() {
    if (!MFC_ENABLED.value()) return;
    // A key brought the knob into use (not a pop-up giving it back as it
    // goes): that key only places the frame on the first row. Shown while
    // the knob is in use, the page's first turn moves the frame.
    mFocusRestorePending = std::exchange(mKnobOff, false) && !DIALOG_MFC_KEYPRESS.value();
    // Out of use: the place is forgotten and the frame withdrawn, while mEnteredRow is kept for a
    // possible return from a dialog. For example, Enter on row 3 opens a dialog, and on the way
    // back the frame goes to (1, 3), provided row 3 still exists.
    if (!MFC_KEYPRESS.value()) {
        mKnobOff = true;
        mFocusRestorePending = true;
        mFocusRow = 1;
        mGroupTwoFocus = false;
        SetScreenFocus(screenId, 0, 0);
    } else if (DIALOG_MFC_KEYPRESS.value() && mEnteredRow > 0 && mEnteredRow <= mRowCount) {
        // Back from a dialog that held the knob (it is still the dialog's as
        // it comes back): the frame returns to the row whose Enter opened
        // it, from where the turns go on.
        mFocusRestorePending = false;
        mFocusRow = static_cast<std::uint8_t>(mEnteredRow);
        SetScreenFocus(screenId, 1, mFocusRow);
        mEnteredRow = 0;
    } else {
        // mFocusRow needs no change here: going out of use and hiding the page both leave it at 1,
        // which matches the frame placed now. Clearing mEnteredRow keeps a later dialog from
        // sending the frame to an old row.
        SetScreenFocus(screenId, 1, 1);
        mEnteredRow = 0;
    }
}

}  // namespace vz::csm
