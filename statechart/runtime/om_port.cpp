/*
 * Forwards events through a port's two halves, which differ in what happens to an event that finds
 * no target.
 */
#include "statechart/runtime/om_port.h"

bool OMDefaultInBound::send(IOxfEvent* event) { return send(event, OMOSEventGenerationParams::defaultParams()); }

bool OMDefaultInBound::send(IOxfEvent* event, const IOxfEventGenerationParams& params) {
    if (!event) return false;
    // The event keeps its port stamp even when there is no target and the caller gets it back.
    event->setPort(mPort);
    return mTarget ? mTarget->send(event, params) : false;
}

bool OMDefaultOutBound::send(IOxfEvent* event) { return send(event, OMOSEventGenerationParams::defaultParams()); }

bool OMDefaultOutBound::send(IOxfEvent* event, const IOxfEventGenerationParams& params) {
    if (!event) return false;
    if (mTarget) return mTarget->send(event, params);
    event->dispose();
    return false;
}
