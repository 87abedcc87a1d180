#pragma once
// The park-assist application chart. The park-assist screen logic raises its
// events by number; the chart shows one park-assist screen at a time on the
// base screen 7031 (a camera view among them) and, in a second region, three
// timed snack bars.
//
// ApaOpen (3) holds the and-state ApaActive (4): the screen region
// ApaScreens (14) / ApaScreenHost (15) / one screen leaf, and the snack-bar
// region, either ApaSnackBarsEnabled (6) with one of its leaves or
// ApaSnackBarsBlocked (12). ApaClosed (50) is the closed state.

#include <cstdint>

#include "statechart/model/apps/CApp.h"

class CAPAAppState : public CApp {
public:
    enum : std::int32_t {
        kApaOpen = 3,
        kApaActive = 4,
        kApaSnackBarsEnabled = 6,
        kApaNoSnackBar = 7,
        kApaDeactivatedSnackBar = 8,
        kApaCanceledSnackBar = 9,
        kApaSpeedSnackBar = 10,
        kApaCameraExitPause = 11,
        kApaSnackBarsBlocked = 12,
        kApaScreens = 14,
        kApaScreenHost = 15,
        kApaCameraView = 17,
        kApaNoScreen = 47,
        kApaClosed = 50,
    };
    // Flags of every screen-leaf show and pop-up show, and of every pop-up hide.
    static constexpr unsigned kShowFlags = 17;
    static constexpr unsigned kPopupHideFlags = 18;
    static constexpr int kBaseScreen = 7031;

    explicit CAPAAppState(IOxfActive* context = nullptr);

    void rootStateEntry() override;
    int rootStateDispatch() override;

    // The active screen leaf (0 when closed) and snack-bar region leaf.
    std::int32_t screenLeaf() const { return mHostChild; }
    std::int32_t snackBarLeaf() const { return mSnackBarRegionLeaf; }
    // The screen a screen leaf shows (0 for none or the camera view).
    static int screenOf(std::int32_t leaf);

private:
    void enterOpen();
    void enterScreenLeaf(std::int32_t leaf);
    void exitScreenLeaf();
    void enterSnackBarLeaf(std::int32_t leaf);
    void exitSnackBarLeaf();
    int dispatchScreens();
    int dispatchSnackBars();

    std::int32_t mOpenChild = kNoState;
    std::int32_t mScreensChild = kNoState;
    std::int32_t mHostChild = kNoState;
    std::int32_t mEnabledChild = kNoState;
    std::int32_t mSnackBarRegionLeaf = kNoState;
    IOxfTimeout* mSnackBarTimeout = nullptr;
};
