#pragma once
// The snack-bar application chart: at most one snack bar at a time. A new
// snack-bar event replaces the one that is up; a timeout or a dismissing
// event takes it down. Snack bars belong to four groups that differ in
// lifetime (short 3 s, long 11 s, extended 30 s, dialog 11 s); whenever one
// of them comes up or goes down the view manager is told (409 / 410). A
// fifth group shows the park-assist snack bar chosen by attribute 525.
//
// SnackBarOpen (3) / SnackBarArea (4) holds SnackBarIdle (49), the groups
// (5, 32, 50, 65) with their leaves, and ApaSnackBar (73) with its short
// leaf (74) and long composite (75: leaves 76, 77). SnackBarClosed (78) is
// the closed state.

#include <cstdint>

#include "statechart/model/apps/CApp.h"

class CVirtualSnackBarState : public CApp {
public:
    enum : std::int32_t {
        kSnackBarOpen = 3,
        kSnackBarArea = 4,
        kShortSnackBar = 5,
        kLongSnackBar = 32,
        kSnackBarIdle = 49,
        kExtendedSnackBar = 50,
        kHeadLightsDialogLeaf = 63,
        kDialogSnackBar = 65,
        kApaSnackBar = 73,
        kApaShort = 74,
        kApaLong = 75,
        kApaLong6093 = 76,
        kApaLong6072 = 77,
        kSnackBarClosed = 78,
    };
    static constexpr OMEventId kConsume = 409;  // evI_Mfc_Snackbar_Consume
    static constexpr OMEventId kIgnore = 410;   // evI_Mfc_Snackbar_Ignore
    static constexpr std::int32_t kApaAttribute = 525;

    explicit CVirtualSnackBarState(IOxfActive* context = nullptr);

    void rootStateEntry() override;
    int rootStateDispatch() override;

    // The exit actions of the four groups: drop the active leaf's pop-up,
    // cancel the group timeout, tell the view manager (410).
    virtual void exitShortSnackBar();
    virtual void exitLongSnackBar();
    virtual void exitExtendedSnackBar();
    virtual void exitDialogSnackBar();

    std::int32_t areaChild() const { return mAreaChild; }
    // The active leaf inside the group or ApaSnackBar that is up (0: none).
    std::int32_t snackBarLeaf() const;

private:
    void enterOpen();
    void enterGroupLeaf(std::int32_t leaf);
    void exitGroup();
    void enterApa();
    void exitApa();
    void exitAreaChild();
    int dispatchArea();

    std::int32_t mOpenChild = kNoState;
    std::int32_t mAreaChild = kNoState;
    std::int32_t mGroupChild = kNoState;  // leaf of the group that is up
    std::int32_t mApaChild = kNoState;
    std::int32_t mApaLongChild = kNoState;
    IOxfTimeout* mGroupTimeout = nullptr;
    IOxfTimeout* mApaTimeout = nullptr;
    // The last seconds of the group's time: a snack bar or dialog that the
    // person used in them (a touch or knob step on its screen) stays until
    // as long passes unused. Started with the group's timeout; the inputs of
    // its screen when the window opened.
    IOxfTimeout* mGroupUseTimeout = nullptr;
    std::uint64_t mGroupInputsAtWindow = 0;
};
