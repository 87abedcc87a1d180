#pragma once
// The pin-to-start screens: the key pad on which the driver types the start
// PIN when the vehicle asks for it ("6091"), and the two screens that follow
// an accepted PIN, the start/stop-button screen with the time left as a
// progress value ("6110") and the NFC-start screen ("6111").
//
// The key pad never shows a digit: each of the six entry cells is empty,
// entered or wrong. The digits are kept only until they have been written as
// the six PIN-digit signals of signal set 40; right after that write they go
// back to "no digit" (15), and on the next slow tick set 40 is written again
// with no digit in all six. That time-out does not belong to the screen's
// bindings: it still runs after the screen is hidden. No digit is ever logged.
//
// Main thread only, like all screen logic.

#include <cstdint>
#include <map>
#include <string>

#include "plix/binding/bindable.h"
#include "plix/screen/screen_base.h"

namespace vz::csm {

class ics_virtual_controls_pin_to_start : public plix::ScreenBase {
public:
    ics_virtual_controls_pin_to_start();
    // Takes back a pending time-out: its callback must not outlive the screen.
    ~ics_virtual_controls_pin_to_start() override;

    void onScreenShow() override;
    void onScreenHide() override;
    void onEvent(const std::string& widget, int eventId) override;
    // The page's Help ("ptos_help"): the note on a forgotten PIN, which names
    // the companion app where the PIN is reset.
    void onEvent(const std::string& widget, const std::string& eventName) override;
    using plix::ScreenBase::onEvent;

    // Key handling.
    void updatePinCounter(int digit);
    void updatePinDeleteStatus();
    void updatePinStatus();

    // The PIN request and its time-out on the slow tick.
    void sendPinAuthRequest();
    void onPinAuthTimeOut(std::uint32_t tick);
    void ClearPinAuthTimer();

    // Entry state.
    void clearPinStatus();
    void errorPinStatus();
    void resetPinDigits();
    void setPinDigit(std::int16_t signalId, int value);
    void toggleKeyPad(bool locked);
    void handlePasscodeVisibility(int count, int alpha);

    // Signal callbacks.
    void updatePinLength();
    void updatePinToStartScreen();
    void updatePluralText();
    void updateAttemptsLeft();
    void updateFocusOnMfcMode();
    void updateCompanionAppName();

    // Rotary focus.
    void handleMfc(int eventId);
    void resetFocus();
    void refocusKeyPadAfterLockOut();

    // State, as the tests look at it.
    int pinCounter() const { return mPinCounter; }
    bool pinAuthPending() const { return mPinAuthTimerHandle != nullptr; }
    const std::map<std::uint16_t, std::int32_t>& pendingDigits() const { return mPinDigits; }
    std::uint32_t focusGroup() const { return mMfcVerIndex; }
    std::uint32_t focusIndex() const { return mMfcHorIndex; }

private:
    void applyCellVisibility();
    void setFocusHere();

    std::uint32_t mPinAuthStartTick = 0;
    plix::FunctionTable::Handle mPinAuthTimerHandle = nullptr;
    std::map<std::uint16_t, std::int32_t> mPinDigits;
    std::uint32_t mMfcHorIndex = 0;
    std::uint32_t mMfcVerIndex = 1;
    bool mFirstShow = false;
    int mPinCounter = 0;
    // The attempts left as last seen while the page is shown: a wrong PIN
    // answered again leaves the request at "incorrect" with one attempt less.
    int mAttemptsLeft = 0;
};

// The two screens after an accepted PIN: two rotary focus stops in focus
// group 2, the virtual-controls home on evG_Ptos_VC, leaving pin-to-start on
// evG_Home. Only the start/stop-button screen shows the time left.
class PinToStartResultScreen : public plix::ScreenBase {
public:
    struct Traits {
        const char* screenId;
        bool showsProgress;
        const char* eventLogTag;  // null: events are not logged
        const char* focusLogTag;
    };

    explicit PinToStartResultScreen(const Traits& traits);

    void onScreenShow() override;
    void onScreenHide() override;
    void onEvent(const std::string& widget, int eventId) override;
    using plix::ScreenBase::onEvent;

    void handleMfc(int eventId);
    void updateFocusOnMfcMode();
    // The share of the time left, in percent of its maximum, rounded half up
    // on the integer half of the maximum; 0 for a maximum of 0.
    static void updateStartProgress();
    static int StartProgressPercent(std::int32_t timeLeft, std::int32_t maximum);

    std::uint32_t focusState() const { return mMFCFocusState; }

private:
    void focus();

    const Traits& mTraits;
    std::uint32_t mMFCFocusState = 0;
    bool mFirstShow = false;
};

class ics_virtual_controls_pin_to_start_successful_start_stop_button : public PinToStartResultScreen {
public:
    ics_virtual_controls_pin_to_start_successful_start_stop_button();
};

class ics_virtual_controls_pin_to_start_nfc : public PinToStartResultScreen {
public:
    ics_virtual_controls_pin_to_start_nfc();
};

}  // namespace vz::csm
