// The value animations of the screen bases: queued runs of one widget value,
// stepped on the 20 ms tick by linear interpolation on a monotonic clock.

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "app/event_loop.h"
#include "app/log.h"
#include "plix/screen/rhmi_api.h"
#include "plix/screen/screen_base.h"

namespace plix {

// One counter serves the whole process, because the running list mixes the animations of all
// screens and removeRunningAnimation matches by id alone. Starting at 1 keeps issued ids apart
// from the 0 an animation holds before its first start.
std::int32_t ScreenBase::nextRunId = 1;

namespace {

const Logger& AnimationLog() {
    static const Logger logger("ScreenBase");
    return logger;
}

std::int64_t SteadyClockNs() {
    return std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

std::atomic<std::int64_t (*)()> gAnimationClock{nullptr};

std::int64_t NowNs() {
    // Loaded once, so the null test and the call use the same pointer even when setAnimationClock
    // swaps it in between.
    std::int64_t (*clock)() = gAnimationClock.load();
    return clock != nullptr ? clock() : SteadyClockNs();
}

// The value of a run at `elapsedMs`: the difference in 32 bits, the product
// and quotient in 64 bits (truncated toward zero), the sum kept to 32 bits.
std::int32_t Interpolate(const ScreenBase::Animation::Step& step, std::int64_t elapsedMs) {
    if (elapsedMs >= step.durationMs || step.durationMs <= 0) {
        return step.to;
    }
    const std::int32_t difference =
        static_cast<std::int32_t>(static_cast<std::uint32_t>(step.to) - static_cast<std::uint32_t>(step.from));
    // From 10 to 0 over 300 ms, the offset at 100 ms is -10 * 100 / 300 = -3 and the value 7.
    // Truncation keeps the value short of the target until the full duration has passed, and
    // stepAnimations relies on that to see the end of a step.
    const std::int64_t offset = static_cast<std::int64_t>(difference) * elapsedMs / step.durationMs;
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(step.from) + static_cast<std::uint32_t>(offset));
}

// Posts the animation's completion to the main loop. The task holds the
// animation weakly: when its screen is gone by the time the task runs, the
// animation went with it and the completion is dropped.
void PostFinished(const std::shared_ptr<ScreenBase::Animation>& animation) {
    std::weak_ptr<ScreenBase::Animation> weak = animation;
    PostToMainLoop(
        [weak]() {
            if (std::shared_ptr<ScreenBase::Animation> alive = weak.lock()) {
                if (alive->onFinished) {
                    alive->onFinished();
                }
            }
        },
        std::string());
}

}  // namespace

// --- Screen side ---------------------------------------------------------------

std::shared_ptr<ScreenBase::Animation> ScreenBase::getAnimation(const std::string& widgetName,
                                                                std::pair<std::int32_t, std::int32_t> range,
                                                                std::int32_t kind) {
    std::shared_ptr<Animation>& slot = animations[widgetName];
    if (!slot) {
        slot = std::make_shared<Animation>(widgetName, this, range, kind);
    }
    return slot;
}

// The caller has only a reference, so the owning pointer is looked up by widget name and put in
// the running list. The id lives in the animation itself: an entry left from an earlier run shows
// the new id too, and one removal takes both out.
void ScreenBase::startAnimation(const Animation& animation) {
    for (auto& [widget, held] : animations) {
        if (held && held->widgetName == animation.widgetName) {
            held->runId = nextRunId++;
            runningAnimations().push_back(held);
            return;
        }
    }
}

void ScreenBase::setAnimationClock(std::int64_t (*clock)()) { gAnimationClock.store(clock); }

void ScreenBase::stepAnimations() {
    const std::int64_t now = NowNs();
    // A renderer call may run callbacks that stop animations: walk a copy and
    // skip the entries that left the list meanwhile.
    const std::vector<std::shared_ptr<Animation>> snapshot = runningAnimations();
    std::vector<std::shared_ptr<Animation>> finished;

    for (const std::shared_ptr<Animation>& animation : snapshot) {
        const std::vector<std::shared_ptr<Animation>>& running = runningAnimations();
        if (std::find(running.begin(), running.end(), animation) == running.end()) {
            continue;
        }
        // stopAt and clearSteps empty the queue but leave the running list alone; the entry is
        // dropped here on the next tick.
        if (animation->steps.empty()) {
            finished.push_back(animation);
            continue;
        }

        Animation::Step& step = animation->steps.front();
        std::int64_t elapsedMs = 0;
        // The clock of a pass starts at its first tick, not at animateTo, so the wait for that
        // tick does not shorten the run.
        if (step.restartPending) {
            step.restartPending = false;
            step.startTimeNs = now;
        } else {
            elapsedMs = (now - step.startTimeNs) / 1000000;
        }
        animation->current = Interpolate(step, elapsedMs);

        // lastPushed begins at the start of the range, so a first value equal to it is not sent
        // unless forcePush is set.
        if (animation->lastPushed != animation->current || animation->forcePush) {
            Animation::pushValue(animation->kind, animation->widgetName, animation->current);
            animation->lastPushed = animation->current;
        }
        if (animation->steps.empty()) {
            continue;  // stopped while its value went out
        }

        // Taken afresh: a callback during pushValue may have changed the vector and left `step`
        // dangling.
        Animation::Step& front = animation->steps.front();
        // The end is recognised by value, not by time. A step whose two ends are equal is
        // therefore over at its first tick, whatever its duration.
        if (animation->current != front.to) {
            continue;
        }
        // A 0 to 100 step becomes 100 to 0 and restarts on the next tick. Modes 1 and 2 are not
        // taken off the queue here, so a step queued behind one is not reached.
        if (front.mode == 1) {
            std::swap(front.from, front.to);
            front.target = front.to;
            front.restartPending = true;
        } else if (front.mode == 2) {
            animation->current = front.from;
            front.target = front.to;
            front.restartPending = true;
        } else {
            const std::int64_t endedDurationMs = front.durationMs;
            animation->steps.erase(animation->steps.begin());
            if (animation->steps.empty()) {
                finished.push_back(animation);
                // A zero-length run, such as the one jumpTo queues, ends without a completion.
                if (animation->onFinished && endedDurationMs > 0) {
                    PostFinished(animation);
                }
            } else {
                // animateTo stored this step with the placeholders 0 and 1000, since its starting
                // value was not known before the previous step ended. After a run to 100, a queued
                // target of 40 becomes 100 to 40.
                Animation::Step& next = animation->steps.front();
                next.startTimeNs = now;
                next.from = animation->current;
                next.to = next.target;
            }
        }
    }

    for (const std::shared_ptr<Animation>& animation : finished) {
        if (!removeRunningAnimation(animation->runId)) {
            AnimationLog().log("remove anim, erase failed");
        }
    }
}

// --- Animation operations ----------------------------------------------------------

void ScreenBase::Animation::animateTo(std::int32_t targetValue, std::int64_t durationMs, std::int32_t mode) {
    Step step;
    step.restartPending = true;
    step.mode = mode;
    step.target = targetValue;
    step.from = 0;
    step.to = 1000;
    step.startTimeNs = 0;
    step.durationMs = durationMs;
    // Only the first step of a queue knows its starting value and has to enter the running list;
    // later ones wait for stepAnimations to fill in their ends.
    if (steps.empty()) {
        step.from = current;
        step.to = targetValue;
        if (owner != nullptr) {
            owner->startAnimation(*this);
        }
    }
    steps.push_back(step);
}

void ScreenBase::Animation::animateToEnd(std::int64_t durationMs) { animateTo(rangeEnd, durationMs, 0); }

void ScreenBase::Animation::animateToStart(std::int64_t durationMs) { animateTo(rangeStart, durationMs, 0); }

void ScreenBase::Animation::stopAt(std::int32_t value) {
    steps.clear();
    pushValue(kind, widgetName, value);
}

// Clearing first makes animateTo take its empty-queue path. Unlike stopAt, the value goes out with
// the next tick and `current` follows it.
void ScreenBase::Animation::jumpTo(std::int32_t value) {
    steps.clear();
    animateTo(value, 0, 0);
}

void ScreenBase::Animation::clearSteps() { steps.clear(); }

void ScreenBase::Animation::pushValue(std::int32_t kind, const std::string& widget, std::int32_t value) {
    RhmiApi* api = GetRhmiApi(false);
    if (kind == 1) {
        api->inspectResult(api->setProgressBar(widget.c_str(), static_cast<float>(value)), "setProgressBar",
                           "setCurrentValue Failed");
    } else {
        api->inspectResult(api->setAnimFrame(widget.c_str(), value), "setAnimFrame", "setCurrentValue Failed");
    }
}

}  // namespace plix
