#pragma once
// The main thread runs its own task loop, not Qt's: its Qt events (timers,
// socket notifications, posted events, window events) are processed only
// when a task asks for it. Two do: the renderer update of the 20 ms tick and
// the simulator's 40 ms pump. While the tick runs, the renderer update has
// always processed them within the pump's last period, so the pump then
// leaves the main thread asleep; whenever the renderer update stands still
// (no renderer, a failed update, the ticks stopped), the pump processes them
// every period as before.

#include <atomic>
#include <cstdint>
#include <functional>

namespace plix {

// Processes the calling thread's pending Qt events for the renderer update
// and counts the run.
void ProcessRendererQtEvents();
// How many runs ProcessRendererQtEvents has made (readable from any thread).
std::uint64_t RendererQtEventRuns();

// The simulator's pump: period() runs on the pump's own thread once a period
// and hands the processing of the main thread's Qt events to `post` (the main
// loop) unless the renderer update processed them since the previous period.
// Its own runs do not count as the renderer's, so a pump alone processes the
// events every period.
class QtEventPump {
public:
    using Post = std::function<void(std::function<void()>)>;
    // Posts to the main loop.
    QtEventPump();
    explicit QtEventPump(Post post);

    void period();
    // How many processings period() has posted.
    std::uint64_t posted() const { return mPosted.load(); }

private:
    Post mPost;
    std::uint64_t mSeenRuns;
    std::atomic<std::uint64_t> mPosted{0};
};

}  // namespace plix
