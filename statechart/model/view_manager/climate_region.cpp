/*
 * Runs the climate bar as two parallel halves that see the same event: the zone layout and the
 * fly-outs over it. Entry sets up both halves, dispatch offers an event to the zone half first and
 * the fly-out half second, and exit hides what is on screen and saves the zone for the next entry.
 * One table ties a fly-out's leaf state, request event and screen together, and is searched from
 * either side. Opening a fly-out closes the previous one first, which keeps a single one up.
 */
#include "statechart/model/view_manager/climate_region.h"

#include "statechart/model/events/events.h"
#include "statechart/model/view_manager/CViewManager.h"

namespace {

using VM = CViewManager;

struct Flyout {
    std::int32_t leaf;
    OMEventId event;
    int screen;
};

// The lookups return the first matching row, so a leaf or an event may stand here once only. Leaf
// 171, for example, is opened by evG_Hvac_SZ_Flyout_FanSpeed and shows screen 9073.
constexpr Flyout kFlyouts[] = {
    {171, evG_Hvac_SZ_Flyout_FanSpeed::kId, 9073},       {172, evG_Hvac_BK_Cusion_Level_Seat_R::kId, 9029},
    {173, evG_Hvac_Bk_BKC_Level_Seat_R::kId, 9030},      {174, evG_Hvac_Cool_BKC_Level_Seat_R::kId, 9031},
    {175, evG_Hvac_Bk_BKC_Cool_Level_Seat_R::kId, 9032}, {176, evG_Hvac_BK_Cusion_Level_Seat_L::kId, 9025},
    {177, evG_Hvac_Bk_BKC_Level_Seat_L::kId, 9026},      {178, evG_Hvac_Cool_BKC_Level_Seat_L::kId, 9027},
    {179, evG_Hvac_Bk_BKC_Cool_Level_Seat_L::kId, 9028}, {180, evG_Hvac_SZ_Flyout_Seat_R::kId, 9009},
    {181, evG_Hvac_SZ_Flyout_Temp_L::kId, 9010},         {182, evG_Hvac_SZ_Flyout_Seat_L::kId, 9008},
    {183, evG_Hvac_Flyout_Temp_R::kId, 9007},            {184, evG_Hvac_Flyout_Seat_R::kId, 9004},
    {185, evG_Hvac_Flyout_Temp_L::kId, 9006},            {186, evG_Hvac_Flyout_Seat_L::kId, 9003},
    {187, evG_Hvac_Flyout_AD::kId, 9005},
};

// Gives null for 0, the value mFlyout has with nothing open; closeFlyout relies on that.
const Flyout* flyoutOf(std::int32_t leaf) {
    for (const Flyout& flyout : kFlyouts)
        if (flyout.leaf == leaf) return &flyout;
    return nullptr;
}

const Flyout* flyoutFor(OMEventId event) {
    for (const Flyout& flyout : kFlyouts)
        if (flyout.event == event) return &flyout;
    return nullptr;
}

// The fly-out events HvacFlyoutsAllowed tries before the block, then after it.
constexpr OMEventId kBeforeBlock[] = {21382, 21383, 21357, 21355, 21352, 21350, 21353,
                                      21376, 21377, 21356, 21396, 21351, 21354};
// An id in this list or the one above needs a row in kFlyouts, because dispatch dereferences what
// flyoutFor returns.
constexpr OMEventId kAfterBlock[] = {21380, 21378, 21379, 21381};

}  // namespace

void ClimateRegion::enter() {
    mMonitor = kClimateBarMonitor;
    mActive = kClimateBarActive;
    mBars = kClimateBars;
    // Only a decided zone is restored. A history of 0, as before the first exit, starts undecided.
    enterZone(mZoneHistory == kHvacSingleZone || mZoneHistory == kHvacDualZone ? mZoneHistory : kHvacZoneUndecided);
    mFlyouts = kHvacFlyoutsAllowed;
    mAllowed = kHvacFlyoutIdle;
}

void ClimateRegion::enterZone(std::int32_t zone) {
    mZone = zone;
    if (zone == kHvacSingleZone) {
        VM::show(9002, 0);
        vm().climateZoneEvent = evG_Hvac_Single_Zone::kId;
    } else if (zone == kHvacDualZone) {
        VM::show(9001, 0);
        vm().climateZoneEvent = evG_Hvac_Dual_Zone::kId;
    }
}

void ClimateRegion::exit() {
    // A repeated exit would otherwise overwrite the zone history with 0.
    if (mMonitor == 0) return;
    mZoneHistory = mZone;
    if (mZone == kHvacSingleZone) VM::hide(9002, 0);
    if (mZone == kHvacDualZone) VM::hide(9001, 0);
    mZone = 0;
    closeFlyout();
    // The flag is kept in the view manager and would outlast this region if it were not cleared
    // here.
    if (mFlyouts == kHvacFlyoutsBlocked) vm().setFlyoutsBlocked(false);
    mFlyouts = mAllowed = 0;
    mBars = mActive = mMonitor = 0;
}

// Leaves mAllowed at 0, so a caller that stays in HvacFlyoutsAllowed must set the next child
// itself.
void ClimateRegion::closeFlyout() {
    if (const Flyout* open = flyoutOf(mFlyout)) VM::hide(open->screen, 0);
    mFlyout = 0;
    mAllowed = 0;
}

void ClimateRegion::openFlyout(std::int32_t leaf) {
    closeFlyout();
    mAllowed = kHvacFlyoutShown;
    mFlyout = leaf;
    VM::show(flyoutOf(leaf)->screen, 0);
}

bool ClimateRegion::dispatch() {
    CViewManager& m = vm();
    if (mBars != kClimateBars) return false;
    bool taken = false;
    // A decided zone takes no further zone events, so the layout stays fixed from then on, across
    // exits too.
    if (mZone == kHvacZoneUndecided) {
        if (m.isEvent(evG_Hvac_Dual_Zone::kId)) {
            enterZone(kHvacDualZone);
            taken = true;
        } else if (m.isEvent(evG_Hvac_Single_Zone::kId)) {
            enterZone(kHvacSingleZone);
            taken = true;
        }
    }
    if (mFlyouts == kHvacFlyoutsBlocked) {
        if (m.isEvent(evG_UnBlockFlyouts::kId)) {
            m.setFlyoutsBlocked(false);
            mFlyouts = kHvacFlyoutsAllowed;
            mAllowed = kHvacFlyoutIdle;
            return true;
        }
        // A zone change made above still counts as taken, even though the blocked fly-outs had no
        // use for the event.
        return taken;
    }
    if (mFlyouts != kHvacFlyoutsAllowed) return taken;
    if (m.isEvent(evG_Hvac_Exit_Flyout::kId)) {
        closeFlyout();
        mAllowed = kHvacFlyoutIdle;
        return true;
    }
    for (OMEventId id : kBeforeBlock) {
        if (!m.isEvent(id)) continue;
        openFlyout(flyoutFor(id)->leaf);
        return true;
    }
    if (m.isEvent(evG_BlockFlyouts::kId)) {
        // The open fly-out is not remembered: the unblock returns to idle with nothing shown.
        closeFlyout();
        mFlyouts = kHvacFlyoutsBlocked;
        m.setFlyoutsBlocked(true);
        return true;
    }
    for (OMEventId id : kAfterBlock) {
        if (!m.isEvent(id)) continue;
        openFlyout(flyoutFor(id)->leaf);
        return true;
    }
    return taken;
}
