/*
 * Turns numbered events into show, hide, popup and drop calls, driven by lookup tables.
 * rootStateDispatch gives an event to the screen region, then to the snack-bar region, and looks
 * at evI_Close_App only when neither took it. The regions do not call each other: the screen
 * region announces a snack bar by raising a second event, which the snack-bar region meets in a
 * later step. Each exit method reads the current leaf to know what to undo, so it must run before
 * the next enter overwrites that leaf.
 */
#include "statechart/model/apps/CAPAAppState.h"

#include <iterator>

#include "statechart/model/events/events.h"

namespace {

struct ScreenLeaf {
    std::int32_t state;
    int screen;
};

// States 17 (the camera view) and 47 (no screen) are absent on purpose of the lookup: screenOf
// gives 0 for them, and the enter and exit methods treat 0 as nothing to show or hide.
constexpr ScreenLeaf kScreenLeaves[] = {
    {16, 7025}, {18, 7014}, {19, 7011}, {20, 7034}, {21, 7035}, {22, 7032}, {23, 7033}, {24, 7028},
    {25, 7007}, {26, 7029}, {27, 7008}, {28, 7026}, {29, 7009}, {30, 7027}, {31, 7010}, {32, 7037},
    {33, 7036}, {34, 7024}, {35, 7003}, {36, 7004}, {37, 7005}, {38, 7006}, {39, 7038}, {40, 7001},
    {41, 7040}, {42, 7012}, {43, 7039}, {44, 7023}, {45, 7013}, {46, 7022}, {48, 7030}, {49, 7002},
};

struct ApaTransition {
    OMEventId event;
    // A state id in the transition tables, but the id of the event to raise in
    // kSnackBarAnnouncements.
    std::int32_t target;
};

// Transitions of ApaScreenHost to its leaves, in the order tried.
constexpr ApaTransition kScreenTransitions[] = {
    {14221, 19}, {14247, 22}, {14251, 32}, {14244, 48}, {14253, 39}, {14249, 20}, {14202, 46},
    {14231, 34}, {14209, 31}, {14204, 45}, {14213, 36}, {14250, 21}, {14239, 26}, {14214, 27},
    {14208, 38}, {14206, 44}, {14215, 35}, {14257, 41}, {14240, 24}, {14216, 25}, {14223, 40},
    {14237, 30}, {14211, 29}, {14210, 37}, {14212, 40}, {14220, 42},
    {14203, CAPAAppState::kApaCameraView},
    {14219, 18}, {14252, 33}, {14254, 43}, {14248, 23}, {14238, 28}, {14232, 16}, {14207, 49},
};

// ApaScreenHost's internal transitions: the announcement, and the event
// posted for the snack-bar region.
constexpr ApaTransition kSnackBarAnnouncements[] = {{14205, 14226}, {14235, 14236}, {14233, 14234}};

// ApaNoSnackBar's transitions.
constexpr ApaTransition kSnackBarStarts[] = {
    {14234, CAPAAppState::kApaSpeedSnackBar},
    {14236, CAPAAppState::kApaCanceledSnackBar},
    {14226, CAPAAppState::kApaDeactivatedSnackBar},
    {14230, CAPAAppState::kApaCameraExitPause},
};

// A timed leaf of the snack-bar region. The row with popup 0 only waits: it holds the region for
// 3000 ms without drawing anything.
struct SnackBar {
    std::int32_t state;
    int popup;  // 0: none
    std::int32_t delayMs;
};

constexpr SnackBar kSnackBars[] = {
    {CAPAAppState::kApaDeactivatedSnackBar, 7018, 3000},
    {CAPAAppState::kApaCanceledSnackBar, 7020, 11000},
    {CAPAAppState::kApaSpeedSnackBar, 7019, 3000},
    {CAPAAppState::kApaCameraExitPause, 0, 3000},
};

const SnackBar* snackBarOf(std::int32_t state) {
    for (const SnackBar& bar : kSnackBars)
        if (bar.state == state) return &bar;
    return nullptr;
}

constexpr OMEventId kBlockLayouts = 406;
constexpr OMEventId kUnBlockLayouts = 407;
constexpr OMEventId kCameraExit = 14229;
constexpr OMEventId kCameraExitPosted = 14230;
// Has two meanings by state: from kApaNoSnackBar it starts the deactivated snack bar, while with a
// bar or the pause up it only ends that.
constexpr OMEventId kDeactivation = 14226;
constexpr OMEventId kBlockSnackBars = 14256;
constexpr OMEventId kUnblockSnackBars = 14255;
constexpr unsigned kCameraDataEvent = 515;

}  // namespace

CAPAAppState::CAPAAppState(IOxfActive* context) : CApp(context) { watchTimeout(mSnackBarTimeout); }

int CAPAAppState::screenOf(std::int32_t leaf) {
    for (const ScreenLeaf& entry : kScreenLeaves)
        if (entry.state == leaf) return entry.screen;
    return 0;
}

void CAPAAppState::rootStateEntry() { enterOpen(); }

// Used for the first entry and for a restart from closed, so it sets every region variable afresh.
// The base screen is shown before the leaves that lie on it.
void CAPAAppState::enterOpen() {
    mRootChild = kApaOpen;
    mOpenChild = kApaActive;
    mScreensChild = kApaScreenHost;
    show(kBaseScreen, 0);
    enterScreenLeaf(kApaNoScreen);
    mEnabledChild = kNoState;
    enterSnackBarLeaf(kApaNoSnackBar);
    mRootLeaf = kApaActive;
}

void CAPAAppState::enterScreenLeaf(std::int32_t leaf) {
    mHostChild = leaf;
    // The camera view has two screens, a layout block and a data notification instead of one table
    // screen. Whatever is added here needs its counterpart in exitScreenLeaf, or layouts would
    // stay blocked after the view is left.
    if (leaf == kApaCameraView) {
        sendToModel(kBlockLayouts);
        show(7015, 0);
        show(8034, 0);
        notify(kCameraDataEvent, 1);
    } else if (int screen = screenOf(leaf)) {
        show(screen, kShowFlags);
    }
}

void CAPAAppState::exitScreenLeaf() {
    if (mHostChild == kApaCameraView) {
        sendToModel(kUnBlockLayouts);
        hide(7015, 0);
        hide(8034, 0);
        notify(kCameraDataEvent, 0);
    } else if (int screen = screenOf(mHostChild)) {
        hide(screen, 0);
    }
    mHostChild = kNoState;
}

void CAPAAppState::enterSnackBarLeaf(std::int32_t leaf) {
    mSnackBarRegionLeaf = leaf;
    // The blocked state lies outside ApaSnackBarsEnabled, so that state has no active child and no
    // timer is started.
    if (leaf == kApaSnackBarsBlocked) {
        mEnabledChild = kNoState;
        return;
    }
    mEnabledChild = leaf;
    if (const SnackBar* bar = snackBarOf(leaf)) {
        if (bar->popup) popup(bar->popup, kShowFlags);
        startTimeout(mSnackBarTimeout, bar->delayMs);
    }
}

void CAPAAppState::exitSnackBarLeaf() {
    if (const SnackBar* bar = snackBarOf(mSnackBarRegionLeaf)) {
        // All timed leaves share this one timeout. An early exit, by event 14226, 14256 or a
        // close, must stop it so that it does not run on into the next bar.
        stopTimeout(mSnackBarTimeout);
        if (bar->popup) drop(bar->popup, kPopupHideFlags);
    }
    mSnackBarRegionLeaf = kNoState;
    mEnabledChild = kNoState;
}

int CAPAAppState::dispatchScreens() {
    // These checks come before the tables and override them. With the camera view up, the three
    // announcements are swallowed, so no snack bar follows. Event 14229 raises 14230 instead,
    // which takes the other region from kApaNoSnackBar into the 3000 ms pause.
    if (mHostChild == kApaCameraView) {
        if (isEvent(14205)) return OMEventConsumed;
        if (isEvent(kCameraExit)) {
            raiseId(kCameraExitPosted);
            return OMEventConsumed;
        }
        if (isEvent(14235) || isEvent(14233)) return OMEventConsumed;
    }
    for (const ApaTransition& t : kScreenTransitions) {
        if (!isEvent(t.event)) continue;
        // Drawn from ApaScreenHost: the host is left and entered again, also
        // when the target is the leaf that is up.
        exitScreenLeaf();
        // Going from leaf 19 to 22 on event 14247 hides 7011 and 7031, then shows 7031 and 7032,
        // so the leaf again comes after its base.
        hide(kBaseScreen, 0);
        show(kBaseScreen, 0);
        enterScreenLeaf(t.target);
        return OMEventConsumed;
    }
    for (const ApaTransition& t : kSnackBarAnnouncements) {
        if (!isEvent(t.event)) continue;
        // Event 14205, for example, raises 14226; in that later step kApaNoSnackBar goes to state
        // 8, which pops up 7018 for 3000 ms.
        raiseId(t.target);
        return OMEventConsumed;
    }
    return OMEventNotConsumed;
}

int CAPAAppState::dispatchSnackBars() {
    const std::int32_t leaf = mSnackBarRegionLeaf;
    if (leaf == kApaSnackBarsBlocked) {
        // Start events that arrive while blocked are not kept, so unblocking brings up no earlier
        // snack bar.
        if (!isEvent(kUnblockSnackBars)) return OMEventNotConsumed;
        mSnackBarRegionLeaf = kNoState;
        enterSnackBarLeaf(kApaNoSnackBar);
        return OMEventConsumed;
    }
    if (leaf == kApaNoSnackBar) {
        // Starts are tried only with no bar up. Event 14234 during the canceled bar is not
        // consumed and does not replace it.
        for (const ApaTransition& t : kSnackBarStarts) {
            if (!isEvent(t.event)) continue;
            enterSnackBarLeaf(t.target);
            return OMEventConsumed;
        }
    } else if (snackBarOf(leaf) && isTimeout(mSnackBarTimeout)) {
        exitSnackBarLeaf();
        enterSnackBarLeaf(kApaNoSnackBar);
        return OMEventConsumed;
    }
    // ApaSnackBarsEnabled's own transitions.
    if (isEvent(kDeactivation)) {
        // Reached from kApaNoSnackBar only for events that are not starts; with 14226 the loop
        // above has already returned.
        exitSnackBarLeaf();
        enterSnackBarLeaf(kApaNoSnackBar);
        return OMEventConsumed;
    }
    if (isEvent(kBlockSnackBars)) {
        exitSnackBarLeaf();
        enterSnackBarLeaf(kApaSnackBarsBlocked);
        return OMEventConsumed;
    }
    return OMEventNotConsumed;
}

int CAPAAppState::rootStateDispatch() {
    if (!getCurrentEvent()) return OMEventNotConsumed;
    if (mRootChild == kApaClosed) {
        if (!isEvent(evI_ReStart_App::kId)) return OMEventNotConsumed;
        enterOpen();
        return OMEventConsumed;
    }
    if (mRootChild != kApaOpen) return OMEventNotConsumed;
    // The regions in order; both see the event.
    const int screens = dispatchScreens();
    // Called whatever the first region answered. Joining the two calls with || would keep the
    // snack-bar region from seeing events the screens consumed.
    const int snackBars = dispatchSnackBars();
    if (screens == OMEventConsumed || snackBars == OMEventConsumed) return OMEventConsumed;
    if (!isEvent(evI_Close_App::kId)) return OMEventNotConsumed;
    // The leaf goes before its base screen, and the snack-bar exit also stops a running timeout,
    // so none is left running in the closed state.
    exitScreenLeaf();
    hide(kBaseScreen, 0);
    mScreensChild = kNoState;
    exitSnackBarLeaf();
    mOpenChild = kNoState;
    setRootState(kApaClosed);
    return OMEventConsumed;
}
