#pragma once
// The overlay host of AppsActive: an and-state of seven regions that manage
// what is laid over the application area. Entered and offered events in the
// order full-screen, snack-bar application, passive-power-mode emergency,
// notification, brightness, setting icon, one-pedal overlay; left in the same
// order. The regions talk to each other only through events the view
// manager sends to itself (snack-bar and full-screen blocking, brightness,
// steering-wheel key routing, NOIVI and animation notices).

#include <array>
#include <cstdint>
#include <memory>

#include "statechart/model/view_manager/view_manager_region.h"
#include "statechart/runtime/om_event.h"

// Shows, enables, disables and hides the setting icon: data item 524 is 1
// while it is shown, data item 523 is 2 while it is enabled and 1 while it is
// disabled. Disabled while the camera application, the virtual-switch
// display or the NOIVI notification is up; hidden while an animation runs.
class SettingIconRegion : public ViewManagerRegion {
public:
    enum : std::int32_t {
        kSettingIconMonitor = 107,
        kSettingIconControl = 108,
        kSettingIconShown = 109,
        kSettingIconEnabled = 110,
        kSettingIconDisabled = 111,
        kCameraInactive = 113,
        kCameraActive = 114,
        kVsdInactive = 116,
        kVsdActive = 117,
        kNoIviInactive = 119,
        kNoIviActive = 120,
        kSettingIconHidden = 121,
        kBrandAnimClear = 123,
        kBrandAnimHiding = 124,
        kShutDownAnimClear = 126,
        kShutDownAnimHiding = 127,
        kApproachAnimClear = 129,
        kApproachAnimHiding = 130,
        kWelcomeAnimClear = 132,
        kWelcomeAnimHiding = 133,
    };
    // The inner regions of the disabled state, in dispatch and exit order.
    enum DisabledRegion { kNoIvi, kVsd, kCamera, kDisabledRegionCount };
    // The inner regions of the hidden state, in dispatch and exit order.
    enum HiddenRegion { kWelcome, kApproach, kShutDown, kBrand, kHiddenRegionCount };

    using ViewManagerRegion::ViewManagerRegion;
    void enter() override;
    void exit() override;
    bool dispatch() override;
    bool isActive() const override { return mMonitor != 0; }

    std::int32_t control() const { return mControl; }  // 109, 121 or 0
    std::int32_t shown() const { return mShown; }      // 110, 111 or 0
    std::int32_t disabled(DisabledRegion which) const { return mDisabled[which]; }
    std::int32_t hidden(HiddenRegion which) const { return mHidden[which]; }

private:
    struct Inner {
        std::int32_t clear;  // completion leaf
        std::int32_t busy;
        OMEventId toBusy;
        OMEventId toClear;
    };
    static const Inner kDisabledInner[kDisabledRegionCount];
    static const Inner kHiddenInner[kHiddenRegionCount];

    void enterLeaf(std::int32_t& field, std::int32_t leaf);
    void exitLeaf(std::int32_t& field);
    void enterShownEnabled();
    void exitShown();
    // Enters the disabled state with `busy` in its busy leaf, the others
    // clear, in the entry order of the triggering transition.
    void enterDisabled(DisabledRegion busy);
    void exitDisabled();
    void enterHidden(HiddenRegion busy);
    void exitHidden();
    // Offers the event to the regions of an and-state; `joined` tells that
    // the completion transition out of it was taken (nothing left yet).
    bool dispatchInner(const Inner* inner, std::int32_t* leaves, int count, bool& joined);
    bool dispatchDisabled();
    bool dispatchHidden();

    std::int32_t mMonitor = 0;
    std::int32_t mControl = 0;
    std::int32_t mShown = 0;
    std::array<std::int32_t, kDisabledRegionCount> mDisabled{};
    std::array<std::int32_t, kHiddenRegionCount> mHidden{};
};

// Follows the system notifications (NOIVI, thermal warning, the factory
// reset and recovery dialogs, start-up in progress) and asks for their
// overlay pop-ups with events sent to the view manager; its overlay
// sub-region owns the pop-up, remembers the one that is up (the view
// manager's notificationPopup) and takes it down while snack bars are
// blocked.
class NotificationRegion : public ViewManagerRegion {
public:
    enum : std::int32_t {
        kNotificationHost = 141,
        kOverlayBlocked = 143,
        kOverlayAllowed = 144,
        kNotificationMonitor = 146,
        kNoNotification = 147,
        kNoIviNotification = 148,
        kThermalWarning = 149,
        kSystemMaintenance = 150,
        kRecoveryInProgress = 151,
        kRecoveryModeConfirmation = 152,
        kFactoryResetConfirmation = 153,
        kFactoryReset = 154,
        kRtosInProgress = 155,
    };
    using ViewManagerRegion::ViewManagerRegion;
    void enter() override;
    void exit() override;
    bool dispatch() override;
    bool isActive() const override { return mHost != 0; }

    std::int32_t overlay() const { return mOverlay; }
    // The notification sub-region's active leaf (147-149, 151-155).
    std::int32_t leaf() const { return mMonitorChild == kSystemMaintenance ? mMaintenance : mMonitorChild; }

private:
    void enterState(std::int32_t leaf);  // 147-149, or a leaf of 150 (enters 150 first)
    void exitActive();                   // the active leaf, then 150 when active
    void enterMaintenanceLeaf(std::int32_t leaf);
    void exitMaintenanceLeaf();
    bool dispatchNotification();
    bool dispatchOverlay();

    std::int32_t mHost = 0;
    std::int32_t mOverlay = 0;
    std::int32_t mMonitor = 0;
    std::int32_t mMonitorChild = 0;
    std::int32_t mMaintenance = 0;
};

// The overlay host itself, with the full-screen, snack-bar application,
// passive-power-mode emergency, brightness and one-pedal regions built in and
// the notification and setting-icon regions as members.
class OverlayHostRegion : public ViewManagerRegion {
public:
    enum : std::int32_t {
        kOverlayHost = 89,
        kSnackBarActive = 91,
        kSnackBarBlocked = 92,
        kFullScreenBlocked = 94,
        kFullScreenAllowed = 95,
        kFullScreenIdle = 96,
        kFullScreenShown = 97,
        kSummaryScreen = 98,
        kRangeReserveScreen = 99,
        kPeekInScreen = 100,
        kOutletsStartScreen = 101,
        kOnePedalIdle = 103,
        kOnePedalBlocked = 104,
        kOnePedalShown = 105,
        kBrightnessMonitor = 135,
        kBrightnessIdle = 136,
        kBrightnessTracking = 137,
        kBrightnessOn = 138,
        kBrightnessOff = 139,
        kPpmEmergencyShown = 157,
        kPpmEmergencyIdle = 158,
    };
    explicit OverlayHostRegion(CViewManager& vm);
    ~OverlayHostRegion() override;
    void enter() override;
    void exit() override;
    bool dispatch() override;
    bool isActive() const override { return mHost != 0; }
    // Runs once every region of AppsActive has been entered again: the
    // pop-up blocking region's entry unblocks snack bars after the emergency
    // pop-up, shown again by its history, blocked them. While that pop-up is
    // up they stay blocked.
    void afterAppsActiveEntry();

    // The full-screen region's innermost active state (94, 96, 98-101).
    std::int32_t fullScreenLeaf() const {
        return mScreen ? mScreen : mFullScreenChild ? mFullScreenChild : mFullScreen;
    }
    std::int32_t snackBar() const { return mSnackBar; }
    std::int32_t ppmEmergency() const { return mPpm; }
    std::int32_t ppmHistory() const { return mPpmHistory; }
    std::int32_t brightness() const { return mBrightnessLeaf ? mBrightnessLeaf : mBrightnessChild; }
    std::int32_t onePedal() const { return mOnePedal; }
    NotificationRegion& notification() { return *mNotification; }
    SettingIconRegion& settingIcon() { return *mSettingIcon; }

private:
    bool dispatchFullScreen();
    bool dispatchSnackBar();
    bool dispatchPpm();
    bool dispatchBrightness();
    bool dispatchOnePedal();
    void enterScreen(std::int32_t leaf);
    void exitScreen();
    void enterSnackBar();
    void enterPpmShown();
    void exitPpmShown();
    void exitTracking();
    void enterOnePedal();
    void exitOnePedal();

    std::int32_t mHost = 0;
    std::int32_t mFullScreen = 0;
    std::int32_t mFullScreenChild = 0;
    std::int32_t mScreen = 0;
    std::int32_t mSnackBar = 0;
    std::int32_t mPpm = 0;
    std::int32_t mPpmHistory = 0;  // kept across exits for the life of the view manager
    std::int32_t mBrightness = 0;
    std::int32_t mBrightnessChild = 0;
    std::int32_t mBrightnessLeaf = 0;
    std::int32_t mOnePedal = 0;
    std::unique_ptr<NotificationRegion> mNotification;
    std::unique_ptr<SettingIconRegion> mSettingIcon;
};
