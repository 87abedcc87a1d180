#pragma once
// The camera application chart. The camera screen logic raises small view
// and notification codes by number; the chart shows one camera view (a
// single screen, or a frame with sub-views and menus), the camera
// smart-controls screen 8019, and one notification pop-up at a time.
//
// CameraOpen (3) is an and-state of three regions: the views
// (CameraViews 26), the smart controls (CameraSmartControls 23) and the
// notifications (CameraNotifications 5). CameraClosed (53) is the closed
// state.

#include <cstdint>

#include "statechart/model/apps/CApp.h"

class CCameraAppState : public CApp {
public:
    enum : std::int32_t {
        kCameraOpen = 3,
        kCameraNotifications = 5,
        kCameraNoNotification = 6,
        kCameraTimedNotification = 7,
        kCameraHeldNotification = 14,
        kLongNotification = 15,
        kCameraSmartControls = 23,
        kCameraViews = 26,
        kCameraVpmViews = 27,
        kCameraCvsMenu = 29,
        kCameraTopBarList = 31,
        kCameraVpmMenu = 33,
        kCameraVpmSubViews = 35,
        kCameraTrailer = 36,
        kDefaultSubView = 38,
        kCameraTopDownView = 43,
        kCameraSystemError = 44,
        kCameraRvcViews = 45,
        kCameraRvcNoView = 51,
        kCameraNoView = 52,
        kCameraClosed = 53,
    };

    explicit CCameraAppState(IOxfActive* context = nullptr);

    void rootStateEntry() override;
    int rootStateDispatch() override;

    std::int32_t viewsChild() const { return mViewsChild; }
    std::int32_t subView() const { return mSubViewsChild; }
    std::int32_t rvcView() const { return mRvcChild; }
    std::int32_t notificationsChild() const { return mNotificationsChild; }
    // The active leaf of the notification group that is up (0: none).
    std::int32_t notificationLeaf() const;

private:
    void enterOpen();
    void enterView(std::int32_t state);
    void exitView();
    void enterSubView(std::int32_t leaf);
    void exitSubView();
    void enterRvcView(std::int32_t leaf);
    void exitRvcView();
    void enterNotification(std::int32_t group, std::int32_t leaf);
    void exitNotification();
    void exitHeldLeaf();
    int dispatchViews();
    int dispatchNotifications();

    std::int32_t mViewsChild = kNoState;
    std::int32_t mSubViewsChild = kNoState;
    std::int32_t mVpmMenu = kNoState;
    std::int32_t mTopBarList = kNoState;
    std::int32_t mCvsMenu = kNoState;
    std::int32_t mRvcChild = kNoState;
    std::int32_t mSmartControls = kNoState;
    std::int32_t mNotificationsChild = kNoState;
    std::int32_t mTimedChild = kNoState;
    std::int32_t mHeldChild = kNoState;
    IOxfTimeout* mTimedTimeout = nullptr;
    IOxfTimeout* mLongTimeout = nullptr;
};
