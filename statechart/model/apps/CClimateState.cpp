/*
 * Shows one screen while its chart is open and hides it on a close event; a restart event then
 * runs the same entry path as the first start.
 */
#include "statechart/model/apps/CClimateState.h"

#include "statechart/model/events/events.h"

void CClimateState::enterOpen() {
    mRootChild = kClimateOpen;
    mOpenChild = kClimateMain;
    mMainChild = kClimateBar;
    mRootLeaf = kClimateBar;
    show(kClimateBarScreen, 0);
}

void CClimateState::rootStateEntry() { enterOpen(); }

int CClimateState::rootStateDispatch() {
    if (!getCurrentEvent()) return OMEventNotConsumed;
    switch (mRootLeaf) {
    case kClimateBar:
        if (isEvent(evI_Close_App::kId)) {
            hide(kClimateBarScreen, 0);
            // The nested children are cleared before the root changes, so openChild and mainChild
            // report no state while the chart is closed.
            mMainChild = kNoState;
            mOpenChild = kNoState;
            setRootState(kClimateClosed);
            return OMEventConsumed;
        }
        break;
    case kClimateClosed:
        if (isEvent(evI_ReStart_App::kId)) {
            enterOpen();
            return OMEventConsumed;
        }
        break;
    default:
        break;
    }
    return OMEventNotConsumed;
}

std::int32_t CClimateState::getIntegerValue(std::uint16_t&) { return 0; }

bool CClimateState::getFlagValue(std::uint16_t&) { return false; }
