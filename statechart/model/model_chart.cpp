/*
 * Gives charts their common services: tests of the current event, timeout handles and calls to the
 * listener. A chart registers the address of each handle member, so a timeout that is destroyed
 * elsewhere can be cleared from the member itself. The listener calls do not keep the listener,
 * and the trace sink is shared by all charts behind one mutex.
 */
#include "statechart/model/model_chart.h"

#include <algorithm>
#include <mutex>

#include "app/log.h"
#include "statechart/runtime/system_model.h"

namespace {

std::mutex gTraceMutex;
std::function<void(const std::string&)> gTraceSink;

}  // namespace

ModelChart::ModelChart(IOxfActive* context) : OMReactive(context) { setActiveContext(context, false); }

ModelChart::~ModelChart() { cancelAllTimeouts(); }

void ModelChart::unwatchTimeout(IOxfTimeout*& handle) {
    cancelTimeout(handle);
    // The entry is found by the address of the member, not by its value, so the argument must be
    // the same variable that was registered.
    mTimeoutHandles.erase(std::remove(mTimeoutHandles.begin(), mTimeoutHandles.end(), &handle), mTimeoutHandles.end());
}

void ModelChart::cancelAllTimeouts() {
    for (IOxfTimeout** handle : mTimeoutHandles) cancelTimeout(*handle);
    mTimeoutHandles.clear();
}

bool ModelChart::forgetTimeout(const IOxfTimeout* timeout) {
    bool held = false;
    for (IOxfTimeout** handle : mTimeoutHandles) {
        // Without the test for null, a null argument would match every empty handle. The loop goes
        // on after a match, so two handles holding the same timeout are both cleared.
        if (timeout && *handle == timeout) {
            *handle = nullptr;
            held = true;
        }
    }
    return held;
}

bool ModelChart::isEvent(OMEventId id) const {
    const IOxfEvent* event = getCurrentEvent();
    return event && event->isTypeOf(id);
}

bool ModelChart::isTimeout(const IOxfTimeout* handle) const {
    const IOxfEvent* event = getCurrentEvent();
    // All timeouts share one event id, so only the identity of the object tells which timed state
    // this one belongs to.
    return handle && event && event->isTypeOf(OMTimeoutEventId) && static_cast<const IOxfEvent*>(handle) == event;
}

bool ModelChart::raise(IOxfEvent* event) { return event && send(event); }

void ModelChart::show(int screenId, unsigned flags) {
    if (ISystemZerm* listener = GetSystemZermListener()) listener->showScreen(screenId, flags);
}

void ModelChart::hide(int screenId, unsigned flags) {
    if (ISystemZerm* listener = GetSystemZermListener()) listener->hideScreen(screenId, flags);
}

void ModelChart::popup(int screenId, unsigned flags) {
    if (ISystemZerm* listener = GetSystemZermListener()) listener->showPopup(screenId, flags);
}

void ModelChart::drop(int screenId, unsigned flags) {
    if (ISystemZerm* listener = GetSystemZermListener()) listener->hidePopup(screenId, flags);
}

void ModelChart::data(unsigned id, int value) {
    if (ISystemZerm* listener = GetSystemZermListener()) listener->setData(id, value);
}

void ModelChart::notify(unsigned type, int value) {
    if (ISystemZerm* listener = GetSystemZermListener()) listener->handleEvent(type, value);
}

void ModelChart::sendZermEvent(int type, int value) {
    if (ISystemZerm* listener = GetSystemZermListener()) listener->sendEvent(type, value);
}

void ModelChart::logText(const char* text) {
    if (ISystemZerm* listener = GetSystemZermListener()) listener->logModelText(text);
}

void ModelChart::sendToModel(std::int32_t eventId) { GetSystemModel().sendEvent(eventId); }

std::int32_t ModelChart::attribute(std::int32_t id) { return GetSystemModel().getAttribute(id); }

void ModelChart::trace(const std::string& line) {
    {
        // The sink runs with the mutex held and must not call trace or setTraceSink itself; the
        // mutex is not recursive.
        std::lock_guard<std::mutex> lock(gTraceMutex);
        if (gTraceSink) {
            gTraceSink(line);
            return;
        }
    }
    // A plain line among the log's lines, in their order and under their budget.
    WriteStdoutLine(line);
}

void ModelChart::setTraceSink(std::function<void(const std::string&)> sink) {
    std::lock_guard<std::mutex> lock(gTraceMutex);
    gTraceSink = std::move(sink);
}
