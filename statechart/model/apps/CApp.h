#pragma once
// The base of the application statecharts that the view manager holds as
// parts. The view manager drives an application through three operations,
// each of which only queues an event that the chart handles in a later step:
// forwardEvent (an event by number), restart and close.
//
// CApp's own chart is the skeleton every application refines: AppOpen,
// entered when behaviour begins and on evI_ReStart_App, and AppClosed,
// entered on evI_Close_App. A derived chart replaces rootStateEntry and
// rootStateDispatch (tests with isEvent, acts through the helpers of
// ModelChart) and keeps the root's state in mRootChild / mRootLeaf.

#include <cstdint>

#include "statechart/model/model_chart.h"

class CApp : public ModelChart {
public:
    // State ids of the skeleton.
    enum : std::int32_t { kNoState = 0, kAppOpen = 1, kAppClosed = 2 };

    // Runs on the context (none: the run-time's main thread).
    explicit CApp(IOxfActive* context = nullptr) : ModelChart(context) {}

    // Posts a plain event whose id is the low 16 bits of the number; false
    // when it could not be made or queued.
    bool forwardEvent(std::int32_t eventId);
    // Begins the behaviour when it has not begun, then posts evI_ReStart_App.
    void restart();
    // Posts evI_Close_App.
    void close();

    bool startBehavior() override;

    // The skeleton: entry to AppOpen; AppOpen -evI_Close_App-> AppClosed,
    // AppClosed -evI_ReStart_App-> AppOpen. Other events are not consumed.
    void rootStateEntry() override;
    int rootStateDispatch() override;

    std::int32_t rootChild() const { return mRootChild; }
    std::int32_t rootLeaf() const { return mRootLeaf; }

protected:
    // Posts a plain event of the id to the chart itself, behind the events
    // already queued.
    bool raiseId(OMEventId id);

    void setRootState(std::int32_t state) { mRootChild = mRootLeaf = state; }

    std::int32_t mRootChild = kNoState;
    std::int32_t mRootLeaf = kNoState;
};
