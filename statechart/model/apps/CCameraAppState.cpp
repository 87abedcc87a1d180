/*
 * Maps numbered events to camera screens and pop-ups through tables. An event goes to the view
 * region, then to the notification region, and closes the chart only if neither consumed it and it
 * is evI_Close_App. Within the view region, the transitions of the active view's inner leaves are
 * tried before those that change the whole view. Exit methods undo what the current state
 * variables name and leave them at kNoState, so a caller that stays open must set the next state
 * straight after.
 */
#include "statechart/model/apps/CCameraAppState.h"

#include "statechart/model/events/events.h"

namespace {

using C = CCameraAppState;

struct Leaf {
    std::int32_t state;
    // In kTimedPopups and kHeldPopups this is a pop-up id, passed to popup and drop instead of
    // show and hide.
    int screen;
};

struct CameraTransition {
    OMEventId event;
    std::int32_t target;
};

constexpr Leaf kSubViews[] = {
    {C::kCameraTrailer, 8027}, {37, 8013}, {C::kDefaultSubView, 8015}, {39, 8016},
    {40, 8010},                {41, 8017}, {42, 8012},
};
// Events and states are numbered separately, so equal numbers are unrelated: event 42 leads to
// state 40 (screen 8010), while state 42 (screen 8012) is reached by event 45.
constexpr CameraTransition kSubViewTransitions[] = {
    {45, 42}, {73, 41}, {42, 40}, {48, 39}, {44, 37}, {67, C::kCameraTrailer}, {43, C::kDefaultSubView},
};

constexpr Leaf kRvcViews[] = {{46, 8003}, {47, 8002}, {48, 8005}, {49, 8001}, {50, 8004}};
constexpr CameraTransition kRvcTransitions[] = {{74, 48}, {23, 49}, {13, 50}, {15, 46}, {28, 47}};

constexpr CameraTransition kViewTransitions[] = {
    {26, C::kCameraSystemError},
    {7, C::kCameraTopDownView},
    {8, C::kCameraVpmViews},
    {6, C::kCameraRvcViews},
};

constexpr Leaf kTimedPopups[] = {{8, 8025}, {9, 6156}, {10, 6155}, {11, 8026}, {12, 6154}};
// These stay until event 66 or another notification, except kLongNotification, which also ends by
// its own timeout.
constexpr Leaf kHeldPopups[] = {{C::kLongNotification, 8033}, {16, 8032}, {17, 8031},
                                {18, 8030},                    {19, 6158}, {20, 6157}};

// The group is stored with the leaf because it decides which child variable, pop-up table and
// timeout apply.
struct NotificationTransition {
    OMEventId event;
    std::int32_t group;
    std::int32_t leaf;
};
constexpr NotificationTransition kNotificationTransitions[] = {
    {63, C::kCameraTimedNotification, 12}, {78, C::kCameraHeldNotification, 18},
    {61, C::kCameraTimedNotification, 9},  {81, C::kCameraHeldNotification, C::kLongNotification},
    {65, C::kCameraHeldNotification, 19},  {79, C::kCameraHeldNotification, 17},
    {80, C::kCameraHeldNotification, 16},  {59, C::kCameraTimedNotification, 8},
    {60, C::kCameraTimedNotification, 11}, {64, C::kCameraHeldNotification, 20},
    {62, C::kCameraTimedNotification, 10},
};

constexpr OMEventId kDismissHeld = 66;
constexpr std::int32_t kTimedMs = 3000;
constexpr std::int32_t kLongMs = 11000;
constexpr int kFrame = 8009;
constexpr int kRearFrame = 8034;
constexpr int kSystemError = 8008;
constexpr int kVpmMenuScreen = 8018;
constexpr int kTopBarListScreen = 8028;
constexpr int kCvsMenuScreen = 8029;
constexpr int kSmartControlsScreen = 8019;

template <std::size_t N>
int screenOf(const Leaf (&leaves)[N], std::int32_t state) {
    // Gives 0 for a state without a row, which most callers test so that such a leaf draws
    // nothing.
    for (const Leaf& leaf : leaves)
        if (leaf.state == state) return leaf.screen;
    return 0;
}

}  // namespace

CCameraAppState::CCameraAppState(IOxfActive* context) : CApp(context) {
    watchTimeout(mTimedTimeout);
    watchTimeout(mLongTimeout);
}

// The group picks the variable to read, since timed and held leaves are kept apart.
std::int32_t CCameraAppState::notificationLeaf() const {
    if (mNotificationsChild == kCameraTimedNotification) return mTimedChild;
    if (mNotificationsChild == kCameraHeldNotification) return mHeldChild;
    return kNoState;
}

void CCameraAppState::rootStateEntry() { enterOpen(); }

// Also the way back from closed, so a reopened chart starts with no view and no notification,
// whatever was up at the close.
void CCameraAppState::enterOpen() {
    setRootState(kCameraOpen);
    enterView(kCameraNoView);
    mSmartControls = kCameraSmartControls;
    show(kSmartControlsScreen, 0);
    mNotificationsChild = kCameraNoNotification;
}

// ---------------------------------------------------------------- views

void CCameraAppState::enterSubView(std::int32_t leaf) {
    mSubViewsChild = leaf;
    if (leaf == kCameraTrailer) trace("On Entry Camera_Trailer");
    // Passes the lookup on without testing for 0, so the leaf must have a row in kSubViews. The
    // default leaf and each target of kSubViewTransitions do; a new target needs a row too.
    show(screenOf(kSubViews, leaf), 0);
}

void CCameraAppState::exitSubView() {
    if (mSubViewsChild == kCameraTrailer) trace("On Exit Camera_Trailer");
    if (int screen = screenOf(kSubViews, mSubViewsChild)) hide(screen, 0);
    mSubViewsChild = kNoState;
}

void CCameraAppState::enterRvcView(std::int32_t leaf) {
    mRvcChild = leaf;
    if (int screen = screenOf(kRvcViews, leaf)) show(screen, 0);
}

void CCameraAppState::exitRvcView() {
    if (int screen = screenOf(kRvcViews, mRvcChild)) hide(screen, 0);
    mRvcChild = kNoState;
}

void CCameraAppState::enterView(std::int32_t state) {
    mViewsChild = state;
    switch (state) {
    case kCameraTopDownView: show(kFrame, 0); break;
    case kCameraSystemError: show(kSystemError, 0); break;
    case kCameraVpmViews:
        show(kFrame, 0);
        show(kRearFrame, 0);
        // Each entry starts at the default sub view; the one shown before the view was left is not
        // remembered.
        enterSubView(kDefaultSubView);
        mVpmMenu = kCameraVpmMenu;
        show(kVpmMenuScreen, 0);
        mTopBarList = kCameraTopBarList;
        show(kTopBarListScreen, 0);
        mCvsMenu = kCameraCvsMenu;
        show(kCvsMenuScreen, 0);
        break;
    case kCameraRvcViews:
        show(kRearFrame, 0);
        // Shows only the rear frame until one of the events in kRvcTransitions picks a leaf.
        enterRvcView(kCameraRvcNoView);
        break;
    default: break;
    }
}

void CCameraAppState::exitView() {
    switch (mViewsChild) {
    case kCameraTopDownView: hide(kFrame, 0); break;
    case kCameraSystemError: hide(kSystemError, 0); break;
    case kCameraVpmViews:
        // Contents go before the two frames they were shown after. The sub view must be left while
        // mSubViewsChild still names it, as that is where its screen comes from.
        exitSubView();
        hide(kVpmMenuScreen, 0);
        mVpmMenu = kNoState;
        hide(kTopBarListScreen, 0);
        mTopBarList = kNoState;
        hide(kCvsMenuScreen, 0);
        mCvsMenu = kNoState;
        hide(kFrame, 0);
        hide(kRearFrame, 0);
        break;
    case kCameraRvcViews:
        exitRvcView();
        hide(kRearFrame, 0);
        break;
    default: break;
    }
    mViewsChild = kNoState;
}

int CCameraAppState::dispatchViews() {
    // Inner events count only inside their own view. Event 45 in the VPM views swaps 8015 for 8012
    // and leaves frames and menus up; in another view this region does not consume it.
    if (mViewsChild == kCameraVpmViews) {
        for (const CameraTransition& t : kSubViewTransitions) {
            if (!isEvent(t.event)) continue;
            exitSubView();
            enterSubView(t.target);
            return OMEventConsumed;
        }
    } else if (mViewsChild == kCameraRvcViews) {
        for (const CameraTransition& t : kRvcTransitions) {
            if (!isEvent(t.event)) continue;
            // Drawn from CameraRvcViews to its leaf: left and entered again.
            exitRvcView();
            // Unlike a sub view change, a change of leaf here also redraws the frame. Event 74
            // followed by 23 hides 8005 and 8034, then shows 8034 and 8001.
            hide(kRearFrame, 0);
            show(kRearFrame, 0);
            enterRvcView(t.target);
            return OMEventConsumed;
        }
    }
    for (const CameraTransition& t : kViewTransitions) {
        if (!isEvent(t.event)) continue;
        // Applies to the active view as well: event 8 inside the VPM views takes everything down
        // and builds it again at the default sub view.
        exitView();
        enterView(t.target);
        return OMEventConsumed;
    }
    return OMEventNotConsumed;
}

// ---------------------------------------------------------------- notifications

void CCameraAppState::exitHeldLeaf() {
    // Only this leaf starts mLongTimeout, so only its exit has a timeout to stop.
    if (mHeldChild == kLongNotification) stopTimeout(mLongTimeout);
    if (int popupId = screenOf(kHeldPopups, mHeldChild)) drop(popupId, 0);
    mHeldChild = kNoState;
}

// Does nothing visible when no notification is up, which lets dispatchNotifications call it before
// every change.
void CCameraAppState::exitNotification() {
    if (mNotificationsChild == kCameraTimedNotification) {
        if (int popupId = screenOf(kTimedPopups, mTimedChild)) drop(popupId, 0);
        mTimedChild = kNoState;
        stopTimeout(mTimedTimeout);
    } else if (mNotificationsChild == kCameraHeldNotification) {
        exitHeldLeaf();
    }
    mNotificationsChild = kNoState;
}

void CCameraAppState::enterNotification(std::int32_t group, std::int32_t leaf) {
    mNotificationsChild = group;
    if (group == kCameraTimedNotification) {
        // The timeout belongs to the group, so each timed leaf gets the same 3000 ms; in the held
        // group it is started for one leaf only.
        startTimeout(mTimedTimeout, kTimedMs);
        mTimedChild = leaf;
        popup(screenOf(kTimedPopups, leaf), 0);
    } else if (group == kCameraHeldNotification) {
        mHeldChild = leaf;
        popup(screenOf(kHeldPopups, leaf), 0);
        if (leaf == kLongNotification) startTimeout(mLongTimeout, kLongMs);
    }
}

int CCameraAppState::dispatchNotifications() {
    // Event 66 does not end a timed notification: it is tested only in the held group and has no
    // row in the table.
    if (mNotificationsChild == kCameraTimedNotification && isTimeout(mTimedTimeout)) {
        exitNotification();
        mNotificationsChild = kCameraNoNotification;
        return OMEventConsumed;
    }
    if (mNotificationsChild == kCameraHeldNotification &&
        ((mHeldChild == kLongNotification && isTimeout(mLongTimeout)) || isEvent(kDismissHeld))) {
        exitNotification();
        mNotificationsChild = kCameraNoNotification;
        return OMEventConsumed;
    }
    for (const NotificationTransition& t : kNotificationTransitions) {
        if (!isEvent(t.event)) continue;
        // A new notification replaces the current one at once, from either group, and nothing is
        // queued. Event 63 during leaf 12 drops 6154, pops it up again and restarts the 3000 ms.
        exitNotification();
        enterNotification(t.group, t.leaf);
        return OMEventConsumed;
    }
    return OMEventNotConsumed;
}

// ---------------------------------------------------------------- root

int CCameraAppState::rootStateDispatch() {
    if (!getCurrentEvent()) return OMEventNotConsumed;
    // While closed, camera and notification events are neither consumed nor kept for the
    // reopening.
    if (mRootChild == kCameraClosed) {
        if (!isEvent(evI_ReStart_App::kId)) return OMEventNotConsumed;
        enterOpen();
        return OMEventConsumed;
    }
    if (mRootChild != kCameraOpen) return OMEventNotConsumed;
    // The view region, then the notification region (the smart controls
    // have no transitions); both see the event.
    const int views = dispatchViews();
    // Must run even when the view region consumed the event, so the two results are combined only
    // afterwards.
    const int notifications = dispatchNotifications();
    if (views == OMEventConsumed || notifications == OMEventConsumed) return OMEventConsumed;
    if (!isEvent(evI_Close_App::kId)) return OMEventNotConsumed;
    exitView();
    hide(kSmartControlsScreen, 0);
    mSmartControls = kNoState;
    // Drops a pop-up still up and stops its timeout, so neither outlasts the open state.
    exitNotification();
    setRootState(kCameraClosed);
    return OMEventConsumed;
}
