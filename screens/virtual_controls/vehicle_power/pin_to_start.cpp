/*
 * Runs the PIN page and the two pages that follow an accepted PIN. Digits pass from onEvent
 * through updatePinCounter into mPinDigits and the entry cells; the last digit writes the signal
 * set, and a later tick overwrites it with "no digit". The vehicle answers with a screen request,
 * which updatePinToStartScreen turns into cell states, key pad lock and texts. mPinCounter, the
 * cells and mPinDigits describe one entry and have to change together. The result pages share
 * PinToStartResultScreen and differ only in their Traits.
 */
#include "screens/virtual_controls/vehicle_power/pin_to_start.h"

#include "app/log.h"
#include "hmi/controller/hmi_data.h"
#include "platform/susd_client.h"
#include "plix/binding/pools/pools_group3.h"
#include "plix/screen/rhmi_api.h"
#include "screens/data/data_items.h"
#include "screens/virtual_controls/common/tick_timer.h"
#include "screens/virtual_controls/base/event_action_handler.h"
#include "screens/virtual_controls/base/screen_conventions.h"
#include "services/hmi_services.h"
#include "statechart/model/events/events.h"
#include "vehicle/link/signal_set_writer.h"

namespace vz::csm {

namespace {

constexpr char kPinToStartScreenId[] = "6091";
constexpr char kPinToStartTag[] = "ics_virtual_controls_pin_to_start";
constexpr std::uint16_t kPinSignalSet = 40;
// VirtKeyPinToStrtCustEntdPINDgt1 .. 6; 15 is "no digit".
constexpr std::uint16_t kFirstDigitSignal = 6758;
constexpr int kCellCount = 6;
constexpr std::int32_t kNoDigit = 15;
// The vehicle's requests that matter here.
constexpr int kRequestTimerExpired = 4;
constexpr int kRequestWrongPin = 5;
constexpr int kRequestLockedOut = 6;
constexpr int kLastKeypadIndex = 11;
// The named event of the page's Help button.
constexpr char kHelpEvent[] = "ptos_help";

// The state of each PIN entry cell, cells 1..6.
plix::Bindable<ePinStatus>& PinDigitCellState(int cell) {
    static plix::Bindable<ePinStatus>* const cells[kCellCount] = {
        &PinToStartEntryStatus1, &PinToStartEntryStatus2, &PinToStartEntryStatus3,
        &PinToStartEntryStatus4, &PinToStartEntryStatus5, &PinToStartEntryStatus6};
    // Cells count from 1 and the number is not checked here, so callers must stay within 1 to
    // kCellCount.
    return *cells[cell - 1];
}

// The state of each digit key, keys 0..9.
plix::Bindable<int>& KeypadKeyState(int key) {
    static plix::Bindable<int>* const keys[10] = {
        &PinToStartKeyState0, &PinToStartKeyState1, &PinToStartKeyState2, &PinToStartKeyState3,
        &PinToStartKeyState4, &PinToStartKeyState5, &PinToStartKeyState6, &PinToStartKeyState7,
        &PinToStartKeyState8, &PinToStartKeyState9};
    return *keys[key];
}

int PinLength() { return static_cast<int>(VirtKeyPinToStrtPINLgth.value()); }
int Request() { return static_cast<int>(VirtKeyPinToStrtScrnReq.value()); }
// Lengths outside 4 to 6, such as 0 or 3, leave applyCellVisibility without effect.
bool SendsAtLength(int length) { return length >= 4 && length <= kCellCount; }

// The digit of a key event, or -1.
int DigitOf(int eventId) {
    // Relies on the ids of the keys One to Nine being consecutive: the id three above Key_One
    // gives 3 + 1 = 4. Zero has its own test, and since 0 is a real digit, callers must compare
    // the result with >= 0.
    if (eventId >= evG_Ptos_Key_One::kId && eventId <= evG_Ptos_Key_Nine::kId) return eventId - evG_Ptos_Key_One::kId + 1;
    if (eventId == evG_Ptos_Key_Zero::kId) return 0;
    return -1;
}

// Relies on the rotary ids forming one unbroken run from the Up press to the counter-clockwise
// rotation.
bool IsRotaryEvent(int eventId) { return eventId >= evG_MFC_Up_Press::kId && eventId <= evG_MFC_CCW_Rotation::kId; }

// Shared by the PIN page and the result pages. FullHmiMode becomes false only in the virtual
// switch display state, and it is set before the event goes to the statechart.
void GoToVirtualControlsHome() {
    FullHmiMode.set(Data_ICS_SUSD_SYSTEM_STATES.value() != SUSD_SYS_STATE_VIRTUALSWITCHDISPLAY);
    SendToModel(evG_Home_VirtCtrl::kId);
}

// Gives all six digit signals, 6758 to 6763, the value 15, whatever the PIN length is.
std::map<std::uint16_t, std::int32_t> NoDigits() {
    std::map<std::uint16_t, std::int32_t> digits;
    for (int i = 0; i < kCellCount; ++i) digits[static_cast<std::uint16_t>(kFirstDigitSignal + i)] = kNoDigit;
    return digits;
}

}  // namespace

// --- The key pad ----------------------------------------------------------------

ics_virtual_controls_pin_to_start::ics_virtual_controls_pin_to_start() : plix::ScreenBase(kPinToStartScreenId) {}

// The tick callback captures this object and may still be pending after the page has hidden, so it
// has to be released before the object goes.
ics_virtual_controls_pin_to_start::~ics_virtual_controls_pin_to_start() { ClearPinAuthTimer(); }

void ics_virtual_controls_pin_to_start::onScreenShow() {
    // Set before the MFC_KEYPRESS binding below, whose immediate call reads it to decide whether
    // the page opens with the focus on its first key.
    mFirstShow = true;
    clearPinStatus();
    IncorrectPasscodeVisible.set(false);
    TooManyAttemptsVisible.set(false);
    TimerExpiredVisible.set(false);

    bind([this] { updatePinLength(); }, kBindCallNow, VirtKeyPinToStrtPINLgth);
    bind([this] { updatePinToStartScreen(); }, kBindCallNow, VirtKeyPinToStrtScrnReq);
    auto plural = [this] { updatePluralText(); };
    bind(plural, kBindOnChange, VirtKeyPinToStrtScrnReq);
    bind(plural, kBindOnChange, VirtKeyPinToStrtRmnAtmp);
    bind(plural, kBindOnChange, VirtKeyPinToStrtRmnScrnSpcfcTm);
    bind(plural, kBindOnChange, VirtKeyPinToStrtVldPINMaxTm);
    // The four bindings above react to changes, so this call sets the category for the values
    // already present.
    updatePluralText();
    // The count at the show is the baseline: only a later fall below it marks an entry wrong.
    mAttemptsLeft = VirtKeyPinToStrtRmnAtmp.value();
    bind([this] { updateAttemptsLeft(); }, kBindOnChange, VirtKeyPinToStrtRmnAtmp);
    bind([this] { updateFocusOnMfcMode(); }, kBindCallNow, MFC_KEYPRESS);
}

void ics_virtual_controls_pin_to_start::onScreenHide() {
    // The framework has removed the bindings; a pending time-out stays.
    mMfcVerIndex = 1;
    // Only the counter goes back here; the cells and the stored digits are emptied by
    // clearPinStatus at the next show.
    mPinCounter = 0;
    mMfcHorIndex = 0;
}

void ics_virtual_controls_pin_to_start::onEvent(const std::string&, int eventId) {
    // A digit key's event names its digit: the log does not.
    if (DigitOf(eventId) >= 0)
        plix::Logger(std::string(kPinToStartTag) + " ").log("event_id = ", "***");
    else
        plix::Logger(std::string(kPinToStartTag) + " ").log("event_id = ", eventId);
    // Rotary events leave before the check for a wrong entry, so moving over the keys does not
    // wipe the wrong PIN from the display.
    if (IsRotaryEvent(eventId)) {
        handleMfc(eventId);
        return;
    }
    const int request = Request();
    if (eventId != evG_Ptos_VC::kId) {
        // A key after a wrong PIN starts a new entry.
        const bool wrongOnDisplay = mPinCounter == PinLength() &&
                                    (request == kRequestTimerExpired || request == kRequestWrongPin) &&
                                    PinDigitCellState(1).value() == ePinStatus_Wrong;
        // Clearing puts mPinCounter at 0 and the same event carries on below: a digit becomes the
        // first of the new entry, while Delete finds nothing to remove. That digit turns cell 1 to
        // filled, so the following keys do not clear again although the request still says wrong
        // PIN.
        if (wrongOnDisplay)
            clearPinStatus();
        else
            plix::Logger(std::string(kPinToStartTag) + "::clearPinStatus::").log("Do Nothing");
    }
    switch (eventId) {
    case evG_Home::kId:
        EventActionHandler::PinToStartExit();
        return;
    case evG_Ptos_Key_Delete::kId:
        if (Request() != kRequestLockedOut && mPinCounter != 0) updatePinDeleteStatus();
        return;
    case evG_Ptos_VC::kId:
        GoToVirtualControlsHome();
        return;
    default:
        break;
    }
    // Locked out, or the entry is complete.
    if (Request() == kRequestLockedOut || mPinCounter == PinLength()) return;
    // The check above drops every event that gets that far, not only digits. Past it, there is
    // room for another digit, and events that are not digits belong to the statechart.
    const int digit = DigitOf(eventId);
    if (digit >= 0)
        updatePinCounter(digit);
    else
        SendToModel(eventId);
}

// The counter is the number of digits entered and also the offset of the next signal. With two
// digits in, the third goes to signal 6758 + 2 = 6760 and the counter becomes 3.
void ics_virtual_controls_pin_to_start::updatePinCounter(int digit) {
    plix::Logger(std::string(kPinToStartTag) + "::updatePinCounter ").log("mPinCounter = ", mPinCounter);
    if (mPinCounter < PinLength() && mPinCounter >= 0 && mPinCounter < kCellCount) {
        setPinDigit(static_cast<std::int16_t>(kFirstDigitSignal + mPinCounter), digit);
        ++mPinCounter;
    }
    updatePinStatus();
}

// Marks the cell of the newest digit and sends the entry once it is complete. With a PIN length of
// 5, the fourth digit only fills its cell and the fifth sends.
void ics_virtual_controls_pin_to_start::updatePinStatus() {
    plix::Logger(std::string(kPinToStartTag) + " updatePinStatus ").log("mPinCounter = ", mPinCounter);
    const int n = mPinCounter;
    if (n < 1 || n > kCellCount) return;
    PinDigitCellState(n).set(ePinStatus_Filled);
    if (n >= 4 && n == PinLength()) sendPinAuthRequest();
}

// Undoes the newest digit in all three places. With three digits in, cell 3 is emptied, the
// counter becomes 2 and signal 6760 goes back to 15.
void ics_virtual_controls_pin_to_start::updatePinDeleteStatus() {
    plix::Logger(std::string(kPinToStartTag) + "::updatePinDeleteStatus ").log("mPinCounter = ", mPinCounter);
    const int n = mPinCounter;
    if (n <= 0 || n > PinLength() || n > kCellCount) return;
    PinDigitCellState(n).set(ePinStatus_Empty);
    mPinCounter = n - 1;
    setPinDigit(static_cast<std::int16_t>(kFirstDigitSignal + n - 1), kNoDigit);
}

void ics_virtual_controls_pin_to_start::sendPinAuthRequest() {
    // A failed write is only logged: the digits are dropped and the time-out is started just the
    // same.
    if (WriteSignalSet(kPinSignalSet, mPinDigits) != kWriteSetOk)
        plix::Logger("sendPinAuthRequest").log("Failed to SetSignal SendStatus", kPinSignalSet);
    // The digits are not kept once they have gone out.
    resetPinDigits();
    // Releases a time-out still pending from an earlier entry, so that one tick callback at most
    // is held in the handle.
    ClearPinAuthTimer();
    // Noted before the binding, so that a call within the same tick can be told from a later one.
    mPinAuthStartTick = SlowTickCount.value();
    mPinAuthTimerHandle = SlowTickCount.bind([this] { onPinAuthTimeOut(SlowTickCount.value()); });
}

// A call with the starting tick is passed over, since it would wipe the PIN from the signal set
// right after it was written. The first different tick writes "no digit" to all six signals and
// ends the time-out, whether or not the page is still shown.
void ics_virtual_controls_pin_to_start::onPinAuthTimeOut(std::uint32_t tick) {
    if (tick == mPinAuthStartTick) return;
    if (WriteSignalSet(kPinSignalSet, NoDigits()) != kWriteSetOk)
        plix::Logger("onPinAuthTimeOut").log("Failed to SetSignal SendStatus", kPinSignalSet);
    ClearPinAuthTimer();
}

// May be called with nothing pending, as the destructor and sendPinAuthRequest do; a null handle
// returns at once.
void ics_virtual_controls_pin_to_start::ClearPinAuthTimer() {
    if (mPinAuthTimerHandle == nullptr) return;
    if (!ReleaseTickCallback(SlowTickCount, mPinAuthTimerHandle)) plix::Logger("ClearPinAuthTimer").log("Clear failed");
}

void ics_virtual_controls_pin_to_start::setPinDigit(std::int16_t signalId, int value) {
    const auto id = static_cast<std::uint16_t>(signalId);
    // emplace leaves an existing key's value alone, so the old entry has to go first.
    mPinDigits.erase(id);
    mPinDigits.emplace(id, value);
}

void ics_virtual_controls_pin_to_start::resetPinDigits() {
    for (int i = 0; i < kCellCount; ++i) setPinDigit(static_cast<std::int16_t>(kFirstDigitSignal + i), kNoDigit);
}

// Starts an empty entry: cells, counter and stored digits go back together. It runs at the show,
// on a new PIN length, on several requests and at the first key after a wrong PIN.
void ics_virtual_controls_pin_to_start::clearPinStatus() {
    plix::Logger(std::string(kPinToStartTag) + "::clearPinStatus ").log("Pin Length = ", PinLength());
    for (int cell = 1; cell <= kCellCount; ++cell) PinDigitCellState(cell).set(ePinStatus_Empty);
    mPinCounter = 0;
    resetPinDigits();
    const int request = Request();
    // While locked out the keys stay locked, and while the expired request stands its heading
    // stays.
    if (request != kRequestLockedOut) toggleKeyPad(false);
    if (request != kRequestTimerExpired) EnterPasscodeTextState.set(0);
}

// Marks as many cells wrong as the PIN has digits: length 4 marks cells 1 to 4, length 5 adds cell
// 5, and length 6 adds cells 5 and 6.
void ics_virtual_controls_pin_to_start::errorPinStatus() {
    const int length = PinLength();
    plix::Logger(std::string(kPinToStartTag) + "::errorPinStatus ").log("Pin Length = ", length);
    if (length >= 4)
        for (int cell = 1; cell <= 4; ++cell) PinDigitCellState(cell).set(ePinStatus_Wrong);
    if (length >= 5) PinDigitCellState(5).set(ePinStatus_Wrong);
    if (length == kCellCount) PinDigitCellState(6).set(ePinStatus_Wrong);
    // A full counter together with a wrong first cell is what onEvent looks for to start a new
    // entry at the next key.
    mPinCounter = length;
    resetPinDigits();
    // Opens the keys for the next attempt; on a lock-out the caller has to lock them again
    // afterwards.
    toggleKeyPad(false);
}

void ics_virtual_controls_pin_to_start::toggleKeyPad(bool locked) {
    plix::Logger("toggleKeyPad  val ").log(locked);
    for (int key = 0; key < 10; ++key) KeypadKeyState(key).set(locked ? 1 : 0);
    KeypadDeleteState.set(locked ? 3 : 0);
}

void ics_virtual_controls_pin_to_start::handlePasscodeVisibility(int count, int alpha) {
    plix::Logger(std::string(kPinToStartTag) + "::handlePasscodeVisibility ").log("k_pinlength = ", count);
    plix::RhmiApi* api = GetRhmiApi();
    for (int i = 1; i <= count; ++i) {
        const std::string cell = "img_error_btn" + std::to_string(i);
        api->inspectResult(api->setWidgetAlpha(cell.c_str(), alpha), "setWidgetAlpha", "Failed");
    }
}

// Touches only cells 1 to the PIN length outside a lock-out, so cells beyond that length keep the
// alpha they had.
void ics_virtual_controls_pin_to_start::applyCellVisibility() {
    const int length = PinLength();
    if (!SendsAtLength(length)) return;
    if (Request() == kRequestLockedOut)
        handlePasscodeVisibility(kCellCount, 0);
    else
        handlePasscodeVisibility(length, 100);
}

void ics_virtual_controls_pin_to_start::updatePinLength() {
    plix::Logger(std::string(kPinToStartTag) + "::updatePinLength  ").log("Pin Length = ", PinLength());
    // All six cells are hidden first because applyCellVisibility only raises the ones in use:
    // going from length 6 to 4, cells 5 and 6 would otherwise stay visible.
    handlePasscodeVisibility(kCellCount, 0);
    applyCellVisibility();
    clearPinStatus();
}

// Turns the vehicle's request into the page's state. The flags start as false and each case raises
// its own, so texts of the previous request go away. A request without a case, such as 3, returns
// before the flags and leaves them as they are.
void ics_virtual_controls_pin_to_start::updatePinToStartScreen() {
    const int request = Request();
    plix::Logger("updatePinToStartScreen  ").log("Pin To start Req = ", request);
    applyCellVisibility();
    bool forgotNote = false;
    bool incorrect = false;
    bool tooManyAttempts = false;
    bool timerExpired = false;
    int heading = 0;
    switch (request) {
    case 1:
    case 2:
        clearPinStatus();
        break;
    case kRequestTimerExpired:
        clearPinStatus();
        timerExpired = true;
        heading = 1;
        break;
    case kRequestWrongPin:
        errorPinStatus();
        updateCompanionAppName();
        forgotNote = incorrect = true;
        break;
    case kRequestLockedOut:
        resetFocus();
        errorPinStatus();
        // Has to follow errorPinStatus, which opens the key pad.
        toggleKeyPad(true);
        updateCompanionAppName();
        forgotNote = tooManyAttempts = true;
        break;
    case 9:
        clearPinStatus();
        heading = 1;
        break;
    default:
        return;
    }
    if (request != kRequestLockedOut) refocusKeyPadAfterLockOut();
    ForgotPinNoteVisible.set(forgotNote);
    IncorrectPasscodeVisible.set(incorrect);
    TooManyAttemptsVisible.set(tooManyAttempts);
    TimerExpiredVisible.set(timerExpired);
    // Written last, because clearPinStatus may have set the heading to 0 on the way here; requests
    // 4 and 9 need 1.
    EnterPasscodeTextState.set(heading);
}

// Picks the number that the current request's text is about and reduces it to one or not one: with
// a wrong PIN, 1 attempt left gives 1 and 2 attempts give 0. Other requests leave the category
// unchanged.
void ics_virtual_controls_pin_to_start::updatePluralText() {
    const int request = Request();
    plix::Logger("updatePluralText  ").log(request);
    int count = 0;
    switch (request) {
    case kRequestTimerExpired:
        count = VirtKeyPinToStrtVldPINMaxTm.value();
        break;
    case kRequestWrongPin:
        count = VirtKeyPinToStrtRmnAtmp.value();
        break;
    case kRequestLockedOut:
        count = VirtKeyPinToStrtRmnScrnSpcfcTm.value();
        break;
    default:
        return;
    }
    PinPluralCategory.set(count == 1 ? 1 : 0);
}

void ics_virtual_controls_pin_to_start::onEvent(const std::string& widget, const std::string& eventName) {
    if (eventName != kHelpEvent) {
        plix::ScreenBase::onEvent(widget, eventName);
        return;
    }
    plix::Logger(std::string(kPinToStartTag) + " ").log("help");
    // The name is refreshed before the note appears, so the note does not open with an older one.
    updateCompanionAppName();
    ForgotPinNoteVisible.set(true);
}

// The vehicle answers each wrong PIN with one attempt less; from the second
// one on its request stays "incorrect", so the fall of the count is what marks
// the new entry wrong and opens the key pad for the next one.
void ics_virtual_controls_pin_to_start::updateAttemptsLeft() {
    const int left = VirtKeyPinToStrtRmnAtmp.value();
    const bool oneLess = left < mAttemptsLeft;
    // Stored on a rise as well, so attempts given back become the new baseline. From 5 to 4 under
    // the wrong-PIN request refreshes the page; from 4 to 5 only records the count.
    mAttemptsLeft = left;
    if (oneLess && Request() == kRequestWrongPin) updatePinToStartScreen();
}

void ics_virtual_controls_pin_to_start::updateCompanionAppName() {
    CompanionAppName.set(HmiServices::instance().brandModel().appName());
}

void ics_virtual_controls_pin_to_start::setFocusHere() {
    SetScreenFocus(screenId, static_cast<int>(mMfcVerIndex), static_cast<int>(mMfcHorIndex));
}

// Moves the focus between row 1, the key pad with positions 1 to 11, and row 2 below it. Row 0
// means that the focus was withdrawn. Rotation stops at the ends of a row and does not wrap.
void ics_virtual_controls_pin_to_start::handleMfc(int eventId) {
    plix::Logger(std::string(kPinToStartTag) + "::handleMfc::mMfcVerIndex = ,mMfcHorIndex = ")
        .log(mMfcVerIndex, mMfcHorIndex);
    const bool lockedOut = Request() == kRequestLockedOut;
    switch (eventId) {
    case evG_MFC_Up_Press::kId:
        // Row 1 with position 0 means that no key has the focus yet, so Up is still let through
        // there to focus the first key. During a lock-out the key pad cannot be reached.
        if (lockedOut || (mMfcVerIndex == 1 && mMfcHorIndex != 0)) return;
        mMfcVerIndex = 1;
        mMfcHorIndex = 1;
        setFocusHere();
        return;
    case evG_MFC_Down_Press::kId:
        if (mMfcVerIndex == 2) return;
        mMfcVerIndex = 2;
        mMfcHorIndex = 1;
        setFocusHere();
        return;
    case evG_MFC_Right_Press::kId:
    case evG_MFC_Left_Press::kId:
        SendToModel(eventId);
        return;
    case evG_MFC_CW_Rotation::kId:
    case evG_MFC_CCW_Rotation::kId: {
        // During a lock-out the knob turns only within row 2, which Down can still reach.
        if (lockedOut && mMfcVerIndex != 2) return;
        const bool clockwise = eventId == evG_MFC_CW_Rotation::kId;
        if (mMfcVerIndex == 1) {
            if (clockwise ? mMfcHorIndex >= kLastKeypadIndex : mMfcHorIndex <= 1) return;
        } else if (mMfcVerIndex == 2) {
            // Clockwise stops at position 2, or does not move at all on display type 12;
            // counter-clockwise goes down to position 0.
            if (clockwise ? (IsDisplayType12() || mMfcHorIndex >= 2) : mMfcHorIndex == 0) return;
        } else {
            return;
        }
        mMfcHorIndex = clockwise ? mMfcHorIndex + 1 : mMfcHorIndex - 1;
        setFocusHere();
        return;
    }
    default:  // Back and Enter
        return;
    }
}

// Row 0 is also the mark by which refocusKeyPadAfterLockOut sees that the focus was taken off.
void ics_virtual_controls_pin_to_start::resetFocus() {
    mMfcVerIndex = 0;
    mMfcHorIndex = 0;
    SetScreenFocus(screenId, 0, 0);
}

// The lock-out took the focus off the page; the key pad open again (the
// attempts given back) with the knob in use shows the frame on its first key,
// as the page opened by the knob does, so that the turns go over the keys
// again. Without the knob in use its first key finds the key pad.
void ics_virtual_controls_pin_to_start::refocusKeyPadAfterLockOut() {
    if (mMfcVerIndex != 0 || !MFC_ENABLED.value() || !MFC_KEYPRESS.value()) return;
    mMfcVerIndex = 1;
    mMfcHorIndex = 1;
    setFocusHere();
}

// Gives the focus to the first key only if the page opens in rotary mode, and withdraws it when
// rotary mode ends later. When rotary mode comes back, row 1 is chosen but no focus is set: from
// position 0 the first clockwise step then lands on key 1.
void ics_virtual_controls_pin_to_start::updateFocusOnMfcMode() {
    if (Request() == kRequestLockedOut || !MFC_ENABLED.value()) {
        mFirstShow = false;
        return;
    }
    mMfcVerIndex = 1;
    const bool rotary = MFC_KEYPRESS.value();
    if (rotary && mFirstShow) {
        mMfcHorIndex = 1;
        SetScreenFocus(screenId, 1, 1);
    } else if (!rotary && !mFirstShow) {
        resetFocus();
    }
    mFirstShow = false;
}

// --- After an accepted PIN -----------------------------------------------------

namespace {

const PinToStartResultScreen::Traits kStartStopButton = {
    "6110", true, "ics_virtual_controls_pin_to_start_successful_start_stop_button11::onEvent::event_id =   ",
    "ics_virtual_controls_pin_to_start_successful_start_stop_button::handleMfc::mMFCFocusState = "};
const PinToStartResultScreen::Traits kNfc = {"6111", false, nullptr,
                                             "ics_virtual_controls_pin_to_start_nfc::handleMfc::mMFCFocusState = "};

}  // namespace

PinToStartResultScreen::PinToStartResultScreen(const Traits& traits)
    : plix::ScreenBase(traits.screenId), mTraits(traits) {}

// The start progress is bound only where the Traits ask for it, which is page "6110".
void PinToStartResultScreen::onScreenShow() {
    mFirstShow = true;
    if (mTraits.showsProgress) bind(&updateStartProgress, kBindEverySetCallNow, VirtKeyPinToStrtRmnScrnSpcfcTm);
    bind([this] { updateFocusOnMfcMode(); }, kBindCallNow, MFC_KEYPRESS);
}

void PinToStartResultScreen::onScreenHide() { mMFCFocusState = 0; }

// The two page buttons are handled here; every other event, rotary or not, goes to handleMfc,
// whose default case forwards it to the statechart.
void PinToStartResultScreen::onEvent(const std::string&, int eventId) {
    if (mTraits.eventLogTag != nullptr) plix::Logger(mTraits.eventLogTag).log(eventId);
    switch (eventId) {
    case evG_Ptos_VC::kId:
        GoToVirtualControlsHome();
        return;
    case evG_Home::kId:
        EventActionHandler::PinToStartExit();
        return;
    default:
        handleMfc(eventId);
        return;
    }
}

void PinToStartResultScreen::focus() { SetScreenFocus(screenId, 2, static_cast<int>(mMFCFocusState)); }

// mMFCFocusState is 0 for no focus and 1 or 2 for the position within row 2. Down works only from
// 0 and counter-clockwise only from 2, so rotary input cannot bring the state back to 0.
void PinToStartResultScreen::handleMfc(int eventId) {
    plix::Logger(mTraits.focusLogTag).log(mMFCFocusState);
    switch (eventId) {
    case evG_MFC_Down_Press::kId:
        if (mMFCFocusState != 0) return;
        mMFCFocusState = 1;
        focus();
        return;
    case evG_MFC_CW_Rotation::kId:
        // From 0 to 1, from 1 to 2, and 2 stays 2.
        mMFCFocusState = mMFCFocusState == 0 ? 1 : 2;
        focus();
        return;
    case evG_MFC_CCW_Rotation::kId:
        if (mMFCFocusState != 2) return;
        mMFCFocusState = 1;
        focus();
        return;
    case evG_MFC_Back_Press::kId:
        return;
    default:
        SendToModel(eventId);
        return;
    }
}

// The first position gets the focus only when the page opens in rotary mode. After a later return
// to rotary mode the state is 0, and Down or a clockwise turn brings the focus back.
void PinToStartResultScreen::updateFocusOnMfcMode() {
    if (MFC_ENABLED.value()) {
        if (!MFC_KEYPRESS.value()) {
            mMFCFocusState = 0;
            SetScreenFocus(screenId, 0, 0);
        } else if (mFirstShow) {
            mMFCFocusState = 1;
            SetScreenFocus(screenId, 2, 1);
        }
    }
    mFirstShow = false;
}

int PinToStartResultScreen::StartProgressPercent(std::int32_t timeLeft, std::int32_t maximum) {
    // Without a maximum there is nothing to divide by, and the progress is 0.
    if (maximum == 0) return 0;
    // Widened to 64 bits before use, since 100 times a large 32-bit time would overflow. As an
    // example, 8 of 30 gives 800 / 30 = 26 with remainder 20, and as 20 reaches 15 the result is
    // 27; 7 of 30 gives 23 with remainder 10 and stays 23.
    const std::int64_t scaled = 100 * static_cast<std::int64_t>(timeLeft);
    const std::int64_t quotient = scaled / maximum;
    const std::int64_t remainder = scaled % maximum;
    return static_cast<int>(quotient + (remainder >= maximum / 2 ? 1 : 0));
}

// The remaining time is measured against the PIN's validity time under request 3 and against the
// NFC start time under any other request. It runs when the remaining time is set, so a new maximum
// alone does not move the progress.
void PinToStartResultScreen::updateStartProgress() {
    const std::int32_t maximum = static_cast<int>(VirtKeyPinToStrtScrnReq.value()) == 3
                                     ? VirtKeyPinToStrtVldPINMaxTm.value()
                                     : VirtKeyPinToStrtNFCStrtMaxTm.value();
    PinStartProgressPercent.set(StartProgressPercent(VirtKeyPinToStrtRmnScrnSpcfcTm.value(), maximum));
}

ics_virtual_controls_pin_to_start_successful_start_stop_button::
    ics_virtual_controls_pin_to_start_successful_start_stop_button()
    : PinToStartResultScreen(kStartStopButton) {}

ics_virtual_controls_pin_to_start_nfc::ics_virtual_controls_pin_to_start_nfc() : PinToStartResultScreen(kNfc) {}

}  // namespace vz::csm
