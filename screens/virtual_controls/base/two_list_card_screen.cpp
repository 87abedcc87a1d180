/*
 * Steers one focus frame over two card lists from the rotary knob's keys, steps and focus mode. A
 * showing needs createLists before bindRotary, whose immediate focus-mode call already uses the
 * focus model and asks whether the lists have content. Key events reach the rotary part first and
 * go on to the dispatcher only when it declines them. The flags carry state between these
 * callbacks, and the stop Enter acted on outlives the hide so that the next showing can return to
 * it.
 */
#include "screens/virtual_controls/base/two_list_card_screen.h"

#include <utility>

#include "app/log.h"
#include "hmi/controller/hmi_data.h"
#include "hmi/controller/vehicle_display_handler.h"
#include "screens/data/data_items.h"
#include "screens/virtual_controls/base/screen_conventions.h"

namespace vz::csm {

namespace {

enum MfcAction : std::uint8_t { kNoAction = 0, kModeEnded = 1, kShownInMode = 2 };

// Holds the one program-wide override; while it is empty, the display type comes from the
// vehicle's handler.
std::function<int()>& DisplayTypeSource() {
    static std::function<int()> source;
    return source;
}

}  // namespace

int ListScreenDisplayType() {
    const std::function<int()>& source = DisplayTypeSource();
    return source ? source() : VehicleDisplayHandler::instance().getDisplayType();
}

void SetListScreenDisplayTypeSource(std::function<int()> source) { DisplayTypeSource() = std::move(source); }

std::uint8_t LeftListCapacity() {
    const int type = ListScreenDisplayType();
    return type == 3 || type == 4 ? 4 : 3;
}

void ListScreenRotary::atShow() {
    if (MFC_KEYPRESS.value() && MFC_ENABLED.value()) mMfcAction = kShownInMode;
}

void ListScreenRotary::reset() {
    mMovedOut = false;
    mInitialFocusSet = false;
    mMfcAction = kNoAction;
    // The entered stop must move over before it is cleared. A hide without a preceding Enter
    // thereby also wipes an old return stop.
    mReturnStop = mEnteredStop;
    mEnteredStop = MfcHandler::kNone;
}

bool ListScreenRotary::onEvent(int eventId, MfcHandler* focus, const RowAction& onRow, const RowAction& onElement) {
    const plix::Logger log(mBehaviour.logTag);
    log.log("onEvent event_id ", eventId);
    log.log("onEvent mInitialFocusSet ", static_cast<int>(mInitialFocusSet));
    log.log("onEvent mMfcAction ", static_cast<int>(mMfcAction));
    // Taking the event here keeps it from the dispatcher too. Without a pop-up to refocus, the
    // flag clears, so one event is lost and the next one acts.
    if (mInitialFocusSet && mMfcAction == kModeEnded) {
        if (mBehaviour.refocusPopup && OverlayHoldsKnob())
            SetScreenFocus(Data_CURRENT_POPUP_SCREEN.value(), 1, 1);
        else
            mInitialFocusSet = false;
        return true;
    }
    if (eventId < MfcKey::kUp || eventId > MfcKey::kEnter) return false;
    if (focus == nullptr) return true;  // not shown: no focus model
    // Recorded before the switch because the Enter action may hide this screen, and reset() then
    // turns this value into the return stop. Another rotary key overwrites it with kNone.
    mEnteredStop = eventId == MfcKey::kEnter && focus->focusDrawn() ? focus->focusIndex() : MfcHandler::kNone;
    switch (eventId) {
    case MfcKey::kUp:
    case MfcKey::kDown: {
        mMovedOut = true;
        // removeListFocus needs the current index to redraw the stop plain, so resetFocus comes
        // second. The renderer focus is set last because removeListFocus moves it to (0, 0).
        focus->removeListFocus();
        focus->resetFocus();
        const FocusPosition to = eventId == MfcKey::kUp ? mBehaviour.up() : mBehaviour.down();
        SetScreenFocus(mBehaviour.screenId, to.row, to.position);
        break;
    }
    case MfcKey::kRight:
    case MfcKey::kLeft:
        focus->removeListFocus();
        focus->handleRightLeft(eventId == MfcKey::kRight);
        mMovedOut = false;
        mInitialFocusSet = false;
        break;
    case MfcKey::kBack:
        break;
    case MfcKey::kEnter: {
        std::string listId;
        std::uint16_t row = 0;
        std::string text;
        const std::int32_t kind = focus->getFocusedItem(listId, row, text);
        // A kind of -1 means no stop has the focus, and nothing happens. Stop row 3 reaches
        // onElement as 2, while onRow gets 3. The arguments are local copies, so they stay valid
        // if the action deletes the focus model.
        if (kind == 1)
            onRow(listId, row, text);
        else if (kind == 0)
            onElement(listId, static_cast<int>(row) - 1, text);
        break;
    }
    default:
        break;
    }
    return true;
}

void ListScreenRotary::onRotarySteps(MfcHandler* focus, bool listsHaveContent) {
    const std::int8_t steps = MFC_ROTARY_STEPS.value();
    if (focus == nullptr || OverlayHoldsKnob() || steps == 0 || !listsHaveContent) return;
    SetScreenFocus(mBehaviour.screenId, 0, 0);
    // Placing the frame on stop 0 uses up one step: with 3 steps, 2 remain and the frame ends on
    // stop 2, or on the last stop if there are fewer. With 1 or -1 it stays on stop 0.
    if (mMovedOut || mInitialFocusSet) {
        focus->setInitialFocus();
        const auto rest = static_cast<std::int8_t>(steps - 1);
        if (rest > 0) focus->handleRotary(rest);
        mMovedOut = false;
    } else {
        focus->handleRotary(steps);
    }
    mInitialFocusSet = false;
}

void ListScreenRotary::onFocusModeChanged(MfcHandler* focus, bool listsHaveContent) {
    mMovedOut = false;
    if (focus == nullptr || !MFC_ENABLED.value()) return;
    if (!MFC_KEYPRESS.value()) {
        mInitialFocusSet = false;
        mMfcAction = kModeEnded;
        focus->removeListFocus();
        focus->resetFocus();
    } else if (listsHaveContent) {
        // The first step lands on the first stop where the knob came into
        // use with it; on a page that opened with the frame already there,
        // it moves the frame one stop on.
        mInitialFocusSet = mMfcAction != kShownInMode;
        focus->setInitialFocus();
        // Back from the page Enter opened: the focus stands where Enter
        // left it.
        if (mReturnStop != MfcHandler::kNone && mReturnStop != 0 && mReturnStop < focus->stopCount()) {
            // setInitialFocus left the index at 0, so the stop number doubles as the step count:
            // return stop 4 is 4 steps on. Clearing the flag lets the next rotation move on from
            // there instead of restarting at stop 0.
            focus->handleRotary(static_cast<std::int8_t>(mReturnStop));
            mInitialFocusSet = false;
        }
    } else {
        SetScreenFocus(mBehaviour.screenId, 1, 4);
    }
    mReturnStop = MfcHandler::kNone;
}

// The behaviour is kept by reference and the list names as bare pointers, so all of them must
// outlive the screen.
TwoListCardScreen::TwoListCardScreen(const ListScreenRotary::Behaviour& rotary, const char* leftListName,
                                     const char* rightListName)
    : plix::ScreenBase(rotary.screenId), mRotary(rotary), mLeftListName(leftListName), mRightListName(rightListName) {}

TwoListCardScreen::~TwoListCardScreen() = default;

void TwoListCardScreen::createLists() {
    mLeftList = std::make_unique<VirtualControlsList>(screenId, mLeftListName);
    mRightList = std::make_unique<VirtualControlsList>(screenId, mRightListName);
    mFocusModel = std::make_unique<MfcHandler>(screenId);
}

void TwoListCardScreen::bindRotary() {
    // Must precede the bindings: the second one calls onFocusModeChanged at once, which reads the
    // flag set here.
    mRotary.atShow();
    BindWhileShown(*this, MfcRotarySteps, kBindOnChange,
                   [this]() { mRotary.onRotarySteps(mFocusModel.get(), listsHaveContent()); });
    BindWhileShown(*this, MFC_KEYPRESS, kBindCallNow,
                   [this]() { mRotary.onFocusModeChanged(mFocusModel.get(), listsHaveContent()); });
}

void TwoListCardScreen::onScreenHide() {
    unbindAll();
    mRotary.reset();
    mLeftList.reset();
    mRightList.reset();
    mFocusModel.reset();
}

void TwoListCardScreen::onEvent(const std::string& /*widget*/, int eventId) {
    const bool taken = mRotary.onEvent(
        eventId, mFocusModel.get(),
        [this](const std::string& list, int row, const std::string& text) { onListRowEvent(list, row, text); },
        [this](const std::string& list, int row, const std::string& text) {
            onListRowElementEvent(list, row, std::string(), text);
        });
    if (!taken) PassToDispatcher(eventId);
}

const std::vector<std::uint8_t>& TwoListCardScreen::rowsOf(const std::string& listId) const {
    return TextContains(listId, mLeftListName) ? mLeftListRowIndex : mRightListRowIndex;
}

bool TwoListCardScreen::cardAt(const std::string& listId, int rowIndex, std::uint8_t& card) const {
    const std::vector<std::uint8_t>& rows = rowsOf(listId);
    // On failure the card argument is left untouched, so callers must check the result. A list of
    // three rows accepts 0 to 2.
    if (rowIndex < 0 || static_cast<std::size_t>(rowIndex) >= rows.size()) {
        plix::Logger(mRotary.tag()).log("onListRowElementEvent row_index out of range, ignored", rowIndex,
                                       static_cast<int>(rows.size()));
        return false;
    }
    card = rows[static_cast<std::size_t>(rowIndex)];
    return true;
}

}  // namespace vz::csm
