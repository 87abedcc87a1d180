#pragma once
// The add-a-remote sequence of the universal garage-door remotes, after the
// start screen chose the target channel:
//
//   6085 handheld mode: the program request (LIN action 1) for the lowest
//        free channel; moves on when the module reports programming (status
//        6) on the target channel.
//   6086 / 6087 program-mode dialogs: the D-mode (action 8, status 12) and
//        UR-mode (action 7, status 11) requests, then the learn screen.
//   6029 programming: moves on when the module reports the code programmed
//        (status 3 or 4); aborts on Home, back, the handheld event, the
//        faceplate back key and when the vehicle moves.
//   6030 signal detected, 6032 learn: the channel test (action 3); a
//        transmitting report (status 1 or 2) moves on.
//   6031 / 6033 test result: one more test, and the confirmation that the
//        door moved, which raises the remote count by one so that the start
//        screen stores the remote.
//
// A key that leaves while a request is pending sends the abort (action 5) and
// the screen leaves only on the module's abort answer, through the exit event
// the key remembered. An abort answer with no exit event remembered (a stale
// answer seen at show) leaves nowhere; it is logged.
//
// Main thread only: the LIN items are set on the main loop.

#include <cstdint>
#include <string>

#include "plix/binding/bindable.h"
#include "plix/screen/screen_base.h"

namespace vz::csm {

// The customer-support number that the remote screens' texts insert.
extern plix::Bindable<std::string> Data_VIRTUALCONTROLS_UGDO_SUPPORT_NUMBER;

class ics_virtualcontrols_handheld_mode : public plix::ScreenBase {
public:
    ics_virtualcontrols_handheld_mode();
    ~ics_virtualcontrols_handheld_mode() override;

    void onScreenShow() override;
    void onScreenHide() override;
    void onEvent(const std::string& widget, int eventId) override;
    using plix::ScreenBase::onEvent;

    void onFaceplateBack();
    void handleProgrammingResponse();
    void updateMfcFocus();

    bool requestPending() const { return mRequestPending != 0; }
    int exitEvent() const { return mExitEvent; }

private:
    // Leaves now, or after the module's abort answer when a request is pending.
    void leave(int eventId, bool throughModel);

    std::uint8_t mUpDownFocused = 0;
    std::uint8_t mRefocusPending = 0;
    int mExitEvent = 0;
    std::uint8_t mRequestPending = 0;
};

class ics_virtualcontrols_program : public plix::ScreenBase {
public:
    ics_virtualcontrols_program();
    ~ics_virtualcontrols_program() override;

    void onScreenShow() override;
    void onScreenHide() override;
    void onEvent(const std::string& widget, int eventId) override;
    using plix::ScreenBase::onEvent;

    void handleProgrammingStatus();
    void onFaceplateBack();
    void onMotionStatus();
    void updateMfcFocus();

    int exitEvent() const { return mExitEvent; }

private:
    void abort(int exitEvent, bool logged);

    std::uint8_t mRefocusPending = 0;
    int mExitEvent = 0;
};

// The channel test of the signal-detected and learn screens.
class RemoteTestRequestScreen : public plix::ScreenBase {
public:
    ~RemoteTestRequestScreen() override;

    void onScreenShow() override;
    void onScreenHide() override;
    void onEvent(const std::string& widget, int eventId) override;
    using plix::ScreenBase::onEvent;

    void handleTransmitStatus();
    void updateMfcFocus();

protected:
    // The learn screen binds in another order and takes no position.
    RemoteTestRequestScreen(const char* screenId, bool detected);

private:
    const bool mDetected;
    std::uint8_t mRefocusPending = 0;
};

class ics_virtual_controls_detected : public RemoteTestRequestScreen {
public:
    ics_virtual_controls_detected();
};

class ics_virtualcontrols_learn : public RemoteTestRequestScreen {
public:
    ics_virtualcontrols_learn();
};

class ics_virtualcontrols_program_modes_dialog : public plix::ScreenBase {
public:
    ics_virtualcontrols_program_modes_dialog(const std::string& screenId, std::uint8_t programAction,
                                             std::uint8_t expectedStatus);
    ~ics_virtualcontrols_program_modes_dialog() override;

    void onScreenShow() override;
    void onScreenHide() override;
    void onEvent(const std::string& widget, int eventId) override;
    using plix::ScreenBase::onEvent;

    void onFaceplateBack();
    void handleModeResponse();
    void updateMfcFocus();

    bool requestPending() const { return mRequestPending != 0; }

private:
    std::uint8_t mUpDownFocused = 0;
    std::uint8_t mRefocusPending = 0;
    int mExitEvent = 0;
    std::uint8_t mRequestPending = 0;
    const std::uint8_t mProgramAction;
    const std::uint8_t mExpectedStatus;
    const std::string mScreenId;
};

// The test-result screens: one more test, or the confirmation.
class RemoteTestResultScreen : public plix::ScreenBase {
public:
    void onScreenShow() override;
    void onScreenHide() override;
    void onEvent(const std::string& widget, int eventId) override;
    using plix::ScreenBase::onEvent;

    void updateMfcFocus();

protected:
    explicit RemoteTestResultScreen(const char* screenId);

private:
    bool mUpDownFocused = false;
    bool mRefocusPending = false;
};

class ics_virtual_controls_success_test : public RemoteTestResultScreen {
public:
    ics_virtual_controls_success_test();
};

class ics_virtualcontrols_learn_success_test : public RemoteTestResultScreen {
public:
    ics_virtualcontrols_learn_success_test();
};

}  // namespace vz::csm
