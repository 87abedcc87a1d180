#pragma once
// Showing and hiding screens. Every show and hide goes through these
// functions rather than to the renderer directly: a refused attempt is tried
// once more on the secondary interface, every result is reported with
// inspectResult, animation types become named renderer animations, and shows
// that take 1 ms or more are logged with their duration.
//
// UI thread only: on another thread GetRhmiApi hands out the no-op renderer,
// so callers there post their requests to the main loop.

#include <cstdint>
#include <functional>
#include <string>

#include "plix/screen/animation_definition.h"

namespace plix {

// The transition of the animation-type forms. 1 to 32 are the named screen
// animations (TransitionAnimationName); any other value than those and 0 and
// 999 shows or hides with an empty animation name.
enum class AnimationType : int {
    NoAnimation = 0,
    XAnimationShow = 1,
    XAnimationHide = 2,
    YAnimationShow = 3,
    YAnimationHide = 4,
    ScaleAnimationShow = 5,
    ScaleAnimationHide = 6,
    AlphaAnimationShow = 7,
    AlphaAnimationHide = 8,
    MultiAnimationShow = 9,
    MultiAnimationHide = 10,
    StartUpShutDownShow = 11,
    StartUpShutDownHide = 12,
    StatusBarAnimationShow = 13,
    StatusBarAnimationHide = 14,
    NotificationShow = 15,
    NotificationHide = 16,
    ScreenAnimationIn = 17,
    ScreenAnimationOut = 18,
    TopDirectionAnimationShow = 19,
    TopDirectionAnimationHide = 20,
    BottomDirectionAnimationShow = 21,
    BottomDirectionAnimationHide = 22,
    LeftDirectionAnimationShow = 23,
    LeftDirectionAnimationHide = 24,
    RightDirectionAnimationShow = 25,
    RightDirectionAnimationHide = 26,
    AlertAnimationIn = 27,
    AlertAnimationOut = 28,
    CardShow = 29,
    CardHide = 30,
    NotifiactionHandlerShow = 31,
    NotificationHandlerHide = 32,
    // Show without animation, then run one renderer update at once.
    UpdateRhmiTrigger = 999,
};

// Defines the 32 named screen animations in the renderer; called once at
// start-up. A refused definition is reported and the next one is defined.
void DefineScreenAnimations();

// The renderer animation name of a transition (1 to 32); empty for others.
std::string TransitionAnimationName(unsigned transition);

// Shows with a renderer transition id (0: none). `flag` goes into the timing log.
void ShowScreen(const std::string& screen, int transitionId, bool flag);
// Shows with an animation type.
void ShowScreen(const std::string& screen, AnimationType type, bool flag);
// Hides with a renderer transition id (0: none).
void HideScreen(const std::string& screen, int transitionId);
// Hides with an animation type.
void HideScreen(const std::string& screen, AnimationType type);

// One attempt of the animation-type forms on the primary (false) or the
// secondary (true) interface; the renderer's result.
int ShowScreenStep(const std::string& screen, AnimationType type, bool secondary);
int HideScreenStep(const std::string& screen, AnimationType type, bool secondary);

// Runs `callable` and, when it took 1 ms or more, logs the whole milliseconds
// and "ms" under the tag "<label>, <screen>, <flag as 0 or 1>".
void RunTimed(const std::function<void()>& callable, const std::string& label, const std::string& screen, bool flag);

// The monotonic clock RunTimed reads, in nanoseconds. Null restores the
// steady clock; tests install their own.
using MonotonicNanoClock = std::int64_t (*)();
void SetShowTimingClock(MonotonicNanoClock clock);

}  // namespace plix
