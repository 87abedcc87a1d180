/*
 * Keeps at most one of its pop-ups up at a time, each with a time limit. An event is offered first
 * to the bar that is up, as a timeout or one of its dismissing events, then to a table from events
 * to leaves, and last to the closing of the chart. Changing bars runs the full exit of the old
 * one, which drops its pop-up and stops its timers, before the new one enters. Bars of the four
 * timed groups also watch screen input, so one used in its last three seconds stays longer.
 */
#include "statechart/model/apps/CVirtualSnackBarState.h"

#include <algorithm>

#include "app/screen_inputs.h"
#include "statechart/model/events/events.h"

namespace {

using S = CVirtualSnackBarState;

// A group owns an inclusive range of leaf ids that share one display time in milliseconds. The
// ranges must not overlap, since groupOf returns the first that fits.
struct Group {
    std::int32_t state;
    std::int32_t firstLeaf;
    std::int32_t lastLeaf;
    std::int32_t delayMs;
};
constexpr Group kGroups[] = {
    {S::kShortSnackBar, 6, 31, 3000},
    {S::kLongSnackBar, 33, 48, 11000},
    {S::kExtendedSnackBar, 51, 64, 30000},
    {S::kDialogSnackBar, 66, 72, 11000},
};

// Null means that the id belongs to no group. The area code applies this to mGroupChild to tell
// whether a group's bar is up.
const Group* groupOf(std::int32_t leaf) {
    for (const Group& group : kGroups)
        if (leaf >= group.firstLeaf && leaf <= group.lastLeaf) return &group;
    return nullptr;
}

struct SnackLeaf {
    std::int32_t state;
    int popup;
};
constexpr SnackLeaf kLeaves[] = {
    {7, 6140},  {8, 6045},  {9, 6053},  {10, 6128}, {11, 6117}, {12, 6081}, {13, 6079}, {14, 6080},
    {15, 6082}, {16, 6129}, {17, 6130}, {18, 6054}, {19, 6084}, {20, 6083}, {21, 6096}, {22, 6153},
    {23, 6152}, {24, 6151}, {25, 6066}, {26, 6069}, {27, 6070}, {28, 6095}, {29, 6135}, {30, 6073},
    {31, 6139}, {34, 6144}, {35, 6143}, {36, 6126}, {37, 6047}, {38, 6038}, {39, 6119}, {40, 6046},
    {41, 6164}, {42, 6168}, {43, 6037}, {44, 7073}, {45, 6052}, {46, 6036}, {47, 6040}, {48, 6112},
    {51, 6122}, {52, 6121}, {53, 6120}, {54, 6118}, {55, 6160}, {56, 6125}, {57, 6123}, {58, 6124},
    {59, 6127}, {60, 6099}, {61, 6098}, {62, 6167}, {63, 6055}, {66, 6089}, {67, 6057}, {68, 6043},
    {69, 6044}, {70, 6039}, {71, 6056},
};

// Returns 0 for a leaf without an entry; the entry and exit code test for that and then skip the
// pop-up call.
int popupOf(std::int32_t leaf) {
    for (const SnackLeaf& entry : kLeaves)
        if (entry.state == leaf) return entry.popup;
    return 0;
}

constexpr OMEventId kDiscard = 27775;       // evI_VC_Discard_Notification
constexpr OMEventId kShowApa = 411;         // evG_Show_APA_Snackbar
constexpr OMEventId kHeadLightsDialog = 27863;
constexpr OMEventId kOverlayConsume = 21433;
constexpr OMEventId kOverlayIgnore = 21434;

// SnackBarArea's transitions, in the order tried: event and target leaf
// (SnackBarIdle and ApaSnackBar stand for themselves).
struct Transition {
    OMEventId event;
    std::int32_t target;
};
// Tried whichever child the area has, idle included, so a new event replaces the bar that is up.
// With leaf 8 up, 27890 drops pop-up 6045 and enters leaf 53, which shows 6120 for 30 seconds.
constexpr Transition kAreaTransitions[] = {
    {27890, 53}, {27880, 31}, {27867, 36}, {27733, 38}, {27715, 8},  {kDiscard, S::kSnackBarIdle},
    {kShowApa, S::kApaSnackBar},
    {27889, 54}, {27885, 17}, {27857, 42}, {27796, 23}, {27895, 56}, {27795, 24}, {27886, 39},
    {27767, 34}, {27848, 41}, {27759, 26}, {27725, 71}, {27679, 69}, {27714, 40}, {27713, 9},
    {27894, 58}, {27887, 60}, {27877, 12}, {27831, 7},  {27706, 43}, {27720, 18}, {27709, 45},
    {27891, 52}, {27884, 16}, {27881, 21}, {27678, 68}, {27832, 35}, {27805, 29}, {27710, 70},
    {27892, 51}, {27873, 19}, {27869, 44}, {27856, 62}, {27760, 27}, {27883, 10}, {27872, 13},
    {27860, 30}, {27754, 25}, {27896, 59}, {27893, 57}, {27871, 14}, {27866, 48}, {27835, 55},
    {27878, 61}, {27882, 11}, {kHeadLightsDialog, S::kHeadLightsDialogLeaf}, {27797, 22}, {27833, 67},
    {27708, 46}, {27717, 37}, {27791, 28}, {27861, 66}, {27874, 20}, {27707, 47}, {27875, 15},
};

// The leaves' dismissing events, in the order tried (0 ends a row).
struct Dismissal {
    std::int32_t leaf;
    OMEventId events[2];
};
constexpr OMEventId kPoCancel = 27868;
// A dismissing event works only on the leaves listed with it. 27868 closes leaf 10, but with leaf
// 8 up it matches nothing in this area and is left unconsumed.
constexpr Dismissal kDismissals[] = {
    {10, {kPoCancel, 0}},    {15, {27876, 0}},     {36, {kPoCancel, 0}},  {44, {kPoCancel, 27870}},
    {51, {kPoCancel, 0}},    {52, {kPoCancel, 0}}, {53, {kPoCancel, 0}},  {54, {kPoCancel, 0}},
    {56, {kPoCancel, 0}},    {57, {kPoCancel, 0}}, {58, {kPoCancel, 0}},  {59, {kPoCancel, 0}},
    {55, {27837, 0}},        {60, {27888, 0}},     {61, {27879, 0}},      {62, {27859, 0}},
    {63, {27864, 27865}},    {66, {27862, 0}},     {67, {27730, 27729}},  {68, {27686, 27638}},
    {69, {27686, 27637}},    {70, {27649, 27648}}, {71, {27726, 27727}},
};

constexpr std::int32_t kApaShortMs = 3000;
// The last seconds of a snack bar's or dialog's time in which a use keeps it.
constexpr std::int32_t kInUseWindowMs = 3000;
constexpr std::int32_t kApaLongMs = 11000;

}  // namespace

CVirtualSnackBarState::CVirtualSnackBarState(IOxfActive* context) : CApp(context) {
    watchTimeout(mGroupTimeout);
    watchTimeout(mApaTimeout);
    watchTimeout(mGroupUseTimeout);
}

// Reports the innermost state, so a long park-assist bar gives its nested leaf and not kApaLong
// itself.
std::int32_t CVirtualSnackBarState::snackBarLeaf() const {
    if (mAreaChild == kApaSnackBar) return mApaChild == kApaLong ? mApaLongChild : mApaChild;
    if (mAreaChild == kSnackBarIdle) return kNoState;
    return mGroupChild;
}

void CVirtualSnackBarState::rootStateEntry() { enterOpen(); }

void CVirtualSnackBarState::enterOpen() {
    mRootChild = kSnackBarOpen;
    mOpenChild = kSnackBarArea;
    mAreaChild = kSnackBarIdle;
    mRootLeaf = kSnackBarIdle;
}

// ---------------------------------------------------------------- groups

void CVirtualSnackBarState::enterGroupLeaf(std::int32_t leaf) {
    const Group* group = groupOf(leaf);
    if (!group) return;
    mAreaChild = group->state;
    // Entering a group's leaf sends kConsume and each group exit sends kIgnore, so the two stay
    // paired only while bars are left through exitGroup.
    sendToModel(kConsume);
    startTimeout(mGroupTimeout, group->delayMs);
    // The second timer marks the start of the last 3000 ms: an 11000 ms bar gets it at 8000 and a
    // 30000 ms bar at 27000. A 3000 ms bar is in that window from the beginning, so its input
    // count is taken right here.
    if (group->delayMs > kInUseWindowMs)
        startTimeout(mGroupUseTimeout, group->delayMs - kInUseWindowMs);
    else
        mGroupInputsAtWindow = plix::ScreenInputCount(popupOf(leaf));
    mGroupChild = leaf;
    mRootLeaf = leaf;
    if (int popupId = popupOf(leaf)) popup(popupId, 0);
}

void CVirtualSnackBarState::exitGroup() {
    stopTimeout(mGroupUseTimeout);
    switch (mAreaChild) {
    case kShortSnackBar: exitShortSnackBar(); break;
    case kLongSnackBar: exitLongSnackBar(); break;
    case kExtendedSnackBar: exitExtendedSnackBar(); break;
    case kDialogSnackBar: exitDialogSnackBar(); break;
    default: return;
    }
    // Cleared only after the group's exit has run, because that exit looks up the pop-up to drop
    // from mGroupChild.
    mGroupChild = kNoState;
    mAreaChild = kNoState;
}

void CVirtualSnackBarState::exitShortSnackBar() {
    if (int popupId = popupOf(mGroupChild)) drop(popupId, 0);
    stopTimeout(mGroupTimeout);
    sendToModel(kIgnore);
}

void CVirtualSnackBarState::exitLongSnackBar() { exitShortSnackBar(); }

void CVirtualSnackBarState::exitExtendedSnackBar() {
    if (int popupId = popupOf(mGroupChild)) drop(popupId, 0);
    // Counterpart of the kOverlayConsume raised when this dialog is entered. It sits in the exit
    // so that a timeout, a dismissal, a replacement and a close all raise it.
    if (mGroupChild == kHeadLightsDialogLeaf) raiseId(kOverlayIgnore);
    stopTimeout(mGroupTimeout);
    sendToModel(kIgnore);
}

void CVirtualSnackBarState::exitDialogSnackBar() { exitShortSnackBar(); }

// ---------------------------------------------------------------- park assist

void CVirtualSnackBarState::enterApa() {
    // An attribute value that names no park-assist snack bar leaves the area
    // idle rather than in an ApaSnackBar with no child.
    switch (attribute(kApaAttribute)) {
    case 1:
        mAreaChild = kApaSnackBar;
        mApaChild = kApaShort;
        mRootLeaf = kApaShort;
        popup(6071, 0);
        startTimeout(mApaTimeout, kApaShortMs);
        break;
    // Values 2 and 3 differ only in pop-up and leaf: 3 gives 6093 and 2 gives 6072, both for 11000
    // ms. Park-assist bars start no use timer, so input does not prolong them.
    case 3:
    case 2: {
        const bool is6093 = attribute(kApaAttribute) == 3;
        mAreaChild = kApaSnackBar;
        mApaChild = kApaLong;
        startTimeout(mApaTimeout, kApaLongMs);
        mApaLongChild = is6093 ? kApaLong6093 : kApaLong6072;
        mRootLeaf = mApaLongChild;
        popup(is6093 ? 6093 : 6072, 0);
        break;
    }
    default:
        mAreaChild = kSnackBarIdle;
        mRootLeaf = kSnackBarIdle;
        break;
    }
}

void CVirtualSnackBarState::exitApa() {
    if (mApaChild == kApaShort) {
        stopTimeout(mApaTimeout);
        drop(6071, 0);
    } else if (mApaChild == kApaLong) {
        // The nested leaf decides which pop-up to drop, so it has to be read before it is reset.
        drop(mApaLongChild == kApaLong6093 ? 6093 : 6072, 0);
        mApaLongChild = kNoState;
        stopTimeout(mApaTimeout);
    }
    mApaChild = kNoState;
    mAreaChild = kNoState;
}

// ---------------------------------------------------------------- area

void CVirtualSnackBarState::exitAreaChild() {
    // With the area idle neither branch applies and nothing is dropped. Afterwards the area has no
    // child, so the caller must set the next one or close the chart.
    if (mAreaChild == kApaSnackBar)
        exitApa();
    else if (groupOf(mGroupChild))
        exitGroup();
    mAreaChild = kNoState;
    mRootLeaf = kNoState;
}

int CVirtualSnackBarState::dispatchArea() {
    const auto toIdle = [this] {
        exitAreaChild();
        mAreaChild = kSnackBarIdle;
        mRootLeaf = kSnackBarIdle;
        return OMEventConsumed;
    };
    if (mAreaChild == kApaSnackBar) {
        if (isTimeout(mApaTimeout)) return toIdle();
    } else if (groupOf(mGroupChild)) {
        for (const Dismissal& row : kDismissals) {
            if (row.leaf != mGroupChild) continue;
            for (OMEventId event : row.events)
                if (event && isEvent(event)) return toIdle();
        }
        // The last seconds begin: the current count becomes the reference for the check at the
        // end. Nothing visible changes, but the event is used up.
        if (isTimeout(mGroupUseTimeout)) {
            mGroupInputsAtWindow = plix::ScreenInputCount(popupOf(mGroupChild));
            return OMEventConsumed;
        }
        if (isTimeout(mGroupTimeout)) {
            // Used in its last seconds: it stays until as long passes unused.
            const std::uint64_t inputs = plix::ScreenInputCount(popupOf(mGroupChild));
            // An unchanged count means no use, and the bar goes. If an 11000 ms bar has count 5 at
            // 8000 and 6 at 11000, it gets 3000 ms more; if the count is still 6 at 14000, it goes
            // idle.
            if (inputs == mGroupInputsAtWindow) return toIdle();
            mGroupInputsAtWindow = inputs;
            startTimeout(mGroupTimeout, std::min(kInUseWindowMs, groupOf(mGroupChild)->delayMs));
            return OMEventConsumed;
        }
    }
    for (const Transition& t : kAreaTransitions) {
        if (!isEvent(t.event)) continue;
        // Runs even when the event names the bar already up, so a repeated event drops that bar
        // and shows it again with its full time.
        exitAreaChild();
        if (t.target == kSnackBarIdle) {
            mAreaChild = kSnackBarIdle;
            mRootLeaf = kSnackBarIdle;
        } else if (t.target == kApaSnackBar) {
            enterApa();
        } else {
            enterGroupLeaf(t.target);
            if (t.event == kHeadLightsDialog) raiseId(kOverlayConsume);
        }
        return OMEventConsumed;
    }
    return OMEventNotConsumed;
}

int CVirtualSnackBarState::rootStateDispatch() {
    if (!getCurrentEvent()) return OMEventNotConsumed;
    // While closed only the restart event is accepted. An event that would show a bar is reported
    // as not consumed and is not kept for later.
    if (mRootChild == kSnackBarClosed) {
        if (!isEvent(evI_ReStart_App::kId)) return OMEventNotConsumed;
        enterOpen();
        return OMEventConsumed;
    }
    if (mRootChild != kSnackBarOpen) return OMEventNotConsumed;
    if (dispatchArea() == OMEventConsumed) return OMEventConsumed;
    if (!isEvent(evI_Close_App::kId)) return OMEventNotConsumed;
    // Leaving the area's child before the root state changes drops a pop-up that is still up and
    // stops its timers, so none outlasts the close.
    exitAreaChild();
    mOpenChild = kNoState;
    setRootState(kSnackBarClosed);
    return OMEventConsumed;
}
