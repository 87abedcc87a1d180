#pragma once
// The smaller regions of the view manager:
//  - of AppsActive: time display (9011 while attribute 521 is 1 on entry),
//    volume knob (6141 while attribute 512 is 1 on entry), touch (7061 while
//    touch is disabled, the 7071 notification for 11 s on request), reverse
//    camera (blocks the layouts on reverse and asks for the camera after
//    1 s), the smart-controls pop-up (6090 for 11 s on a selection);
//  - of HmiActive: virtual off (the 7072 burndown with its progress) and the
//    power-mode snack bars (four timed snack bars and the head-light menu).

#include <cstdint>

#include "statechart/model/view_manager/view_manager_region.h"

class IOxfTimeout;

class TimeDisplayRegion : public ViewManagerRegion {
public:
    enum : std::int32_t { kTimeDisplayChoice = 26, kTimeDisplayOff = 27, kTimeDisplayShown = 28 };
    using ViewManagerRegion::ViewManagerRegion;
    void enter() override;
    void exit() override;
    bool dispatch() override { return false; }
    bool isActive() const override { return mChoice != 0; }
    std::int32_t state() const { return mState; }

private:
    std::int32_t mChoice = 0;
    std::int32_t mState = 0;
};

class VolumeKnobRegion : public ViewManagerRegion {
public:
    enum : std::int32_t { kVolumeKnobMonitor = 160, kVolumeKnobHidden = 161, kVolumeKnobShown = 162 };
    using ViewManagerRegion::ViewManagerRegion;
    void enter() override;
    void exit() override;
    bool dispatch() override { return false; }
    bool isActive() const override { return mMonitor != 0; }
    std::int32_t state() const { return mState; }

private:
    std::int32_t mMonitor = 0;
    std::int32_t mState = 0;
};

class TouchRegion : public ViewManagerRegion {
public:
    enum : std::int32_t {
        kTouchMonitor = 57,
        kTouchEnabled = 58,
        kTouchDisabled = 59,
        kTouchNotificationShown = 60,
        kTouchNotificationHidden = 61,
    };
    explicit TouchRegion(CViewManager& vm);
    void enter() override;
    void exit() override;
    bool dispatch() override;
    bool isActive() const override { return mMonitor != 0; }
    std::int32_t state() const { return mState; }
    std::int32_t notification() const { return mNotification; }

private:
    void exitDisabled();
    void enterNotification();
    void exitNotification();

    std::int32_t mMonitor = 0;
    std::int32_t mState = 0;
    std::int32_t mNotification = 0;
    IOxfTimeout* mTimeout = nullptr;
};

class ReverseCameraRegion : public ViewManagerRegion {
public:
    enum : std::int32_t {
        kReverseCameraMonitor = 63,
        kReverseStarting = 64,
        kReverseCameraActive = 65,
        kReverseIdle = 66,
    };
    explicit ReverseCameraRegion(CViewManager& vm);
    void enter() override;
    void exit() override;
    bool dispatch() override;
    bool isActive() const override { return mMonitor != 0; }
    std::int32_t state() const { return mState; }

private:
    std::int32_t mMonitor = 0;
    std::int32_t mState = 0;
    IOxfTimeout* mTimeout = nullptr;
};

class SmartControlsPopupRegion : public ViewManagerRegion {
public:
    enum : std::int32_t {
        kSmartControlsPopupAllowed = 84,
        kSmartControlsPopupShown = 85,
        kSmartControlsPopupIdle = 86,
        kSmartControlsPopupBlocked = 87,
    };
    explicit SmartControlsPopupRegion(CViewManager& vm);
    void enter() override;
    void exit() override;
    bool dispatch() override;
    bool isActive() const override { return mState != 0; }
    std::int32_t state() const { return mState; }
    std::int32_t allowedChild() const { return mAllowed; }

private:
    void enterShown();
    void exitShown();

    std::int32_t mState = 0;
    std::int32_t mAllowed = 0;
    IOxfTimeout* mTimeout = nullptr;
    // The last seconds of the pop-up's time: used in them (a row pressed, a
    // knob step), it stays until as long passes unused. Started with the
    // timeout; the pop-up's inputs when the window opened.
    IOxfTimeout* mUseTimeout = nullptr;
    std::uint64_t mInputsAtWindow = 0;
};

class VirtualOffRegion : public ViewManagerRegion {
public:
    enum : std::int32_t {
        kVirtualOffMonitor = 7,
        kVirtualOffIdle = 8,
        kBurndown = 9,  // ics_virtualoff_burndown
        kBurndownTicking = 10,
    };
    explicit VirtualOffRegion(CViewManager& vm);
    void enter() override;
    void exit() override;
    bool dispatch() override;
    bool isActive() const override { return mMonitor != 0; }
    std::int32_t state() const { return mState; }

private:
    void enterBurndown();
    void exitBurndown();

    std::int32_t mMonitor = 0;
    std::int32_t mState = 0;
    std::int32_t mBurndown = 0;
    IOxfTimeout* mDurationTimeout = nullptr;
    IOxfTimeout* mTickTimeout = nullptr;
};

class PowerModeSnackBarRegion : public ViewManagerRegion {
public:
    enum : std::int32_t {
        kPpmSnackBarMonitor = 12,
        kPpmSnackBarIdle = 13,
        kPpmSnackBarShown = 14,
        kVcVehicleOff = 15,      // ICS_VC_PPM_VEHICLE_OFF_SNACKBAR
        kVcConfirmOff = 16,      // ICS_VC_PPM_CONFIRM_OFF_SNACKBAR
        kHeadlightMenu = 17,     // HeadlightMenuShown
        kCameraVehicleOff = 18,  // ICS_CAMERA_PPM_VEHICLE_OFF_SNACKBAR
        kCameraConfirmOff = 19,  // ICS_CAMERA_PPM_CONFIRM_OFF_SNACKBAR
    };
    explicit PowerModeSnackBarRegion(CViewManager& vm);
    void enter() override;
    void exit() override;
    bool dispatch() override;
    bool isActive() const override { return mMonitor != 0; }
    std::int32_t state() const { return mState; }
    std::int32_t leaf() const { return mLeaf; }

private:
    void enterShown(std::int32_t leaf);
    void exitShown();

    std::int32_t mMonitor = 0;
    std::int32_t mState = 0;
    std::int32_t mLeaf = 0;
    IOxfTimeout* mTimeout = nullptr;
};
