/*
 * Queues events for a chart and runs the two-state skeleton. The public operations only post; the
 * state changes later, when rootStateDispatch meets the event. A derived chart that overrides the
 * dispatch still uses this posting code.
 */
#include "statechart/model/apps/CApp.h"

#include "statechart/model/events/events.h"

namespace {

OMEvent* plainEvent(OMEventId id) {
    OMEvent* event = new OMEvent(0, nullptr);
    if (event) event->setId(id);
    return event;
}

}  // namespace

bool CApp::forwardEvent(std::int32_t eventId) {
    // The cast drops the high bits: 65550 is posted as event 14.
    OMEvent* event = plainEvent(static_cast<OMEventId>(eventId));
    return event && send(event);
}

bool CApp::raiseId(OMEventId id) { return raise(plainEvent(id)); }

void CApp::restart() {
    // Started first, so that the chart has a state when the restart event comes; an already open
    // chart leaves that event unconsumed.
    if (!isBehaviorStarted()) startBehavior();
    if (IOxfEvent* event = new evI_ReStart_App()) send(event, OMOSEventGenerationParams());
}

void CApp::close() {
    if (IOxfEvent* event = new evI_Close_App()) send(event, OMOSEventGenerationParams());
}

bool CApp::startBehavior() { return OMReactive::startBehavior(); }

void CApp::rootStateEntry() { setRootState(kAppOpen); }

int CApp::rootStateDispatch() {
    if (!getCurrentEvent()) return OMEventNotConsumed;
    switch (mRootLeaf) {
    case kAppOpen:
        if (isEvent(evI_Close_App::kId)) {
            setRootState(kAppClosed);
            return OMEventConsumed;
        }
        break;
    case kAppClosed:
        if (isEvent(evI_ReStart_App::kId)) {
            setRootState(kAppOpen);
            return OMEventConsumed;
        }
        break;
    default:
        break;
    }
    return OMEventNotConsumed;
}
