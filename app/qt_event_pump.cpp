/*
 * A shared run counter links the two sides: the renderer update raises it after processing events,
 * and period() compares it with the value it saw last to decide whether to post.
 */
#include "app/qt_event_pump.h"

#include <QCoreApplication>
#include <string>
#include <utility>

#include "app/event_loop.h"

namespace plix {

namespace {

std::atomic<std::uint64_t> gRendererQtEventRuns{0};

}  // namespace

void ProcessRendererQtEvents() {
    QCoreApplication::processEvents(QEventLoop::AllEvents);
    gRendererQtEventRuns.fetch_add(1, std::memory_order_relaxed);
}

std::uint64_t RendererQtEventRuns() { return gRendererQtEventRuns.load(std::memory_order_relaxed); }

QtEventPump::QtEventPump()
    : QtEventPump([](std::function<void()> task) { PostToMainLoop(std::move(task), std::string()); }) {}

// Starting from the current count keeps runs made before the pump existed from suppressing its
// first period.
QtEventPump::QtEventPump(Post post) : mPost(std::move(post)), mSeenRuns(RendererQtEventRuns()) {}

void QtEventPump::period() {
    const std::uint64_t runs = RendererQtEventRuns();
    if (runs != mSeenRuns) {
        // The renderer update has processed the events in this period.
        mSeenRuns = runs;
        return;
    }
    mPosted.fetch_add(1);
    mPost([] { QCoreApplication::processEvents(); });
}

}  // namespace plix
