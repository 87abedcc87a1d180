/*
 * Registers the named screen animations with the renderer and shows or hides screens by transition
 * id or AnimationType. DefineScreenAnimations sends the table entry by entry; later calls refer to
 * an animation by name, which TransitionAnimationName finds from the type's number, so the
 * definitions have to be in place before a show or hide uses them. ShowScreen and HideScreen try
 * the primary renderer interface first and turn to the secondary one only when the result is -1.
 * Shows run through RunTimed, which logs slow calls; hides are not timed.
 */
#include "plix/screen/show_hide.h"

#include <atomic>
#include <chrono>
#include <map>

#include "app/log.h"
#include "plix/screen/rhmi_api.h"

namespace plix {

namespace {

// One named screen animation: up to two tracks of two key frames each.
struct TrackSpec {
    std::int32_t property;
    AnimationKeyFrame frames[2];
};

struct AnimationEntry {
    const char* name;
    std::int32_t duration;
    std::int32_t anchor;
    // Tells how many of the two slots in `tracks` are used. Entries with one track leave the
    // second zeroed, and DefineScreenAnimations does not copy it.
    std::int32_t trackCount;
    TrackSpec tracks[2];
};

// Shared by ScreenAnimationIn and the four direction shows, which differ from each other just in
// name and anchor (4, 1, 7, 3 and 5). A change here alters all five; the two out tracks below
// serve the five matching hides in the same way.
constexpr TrackSpec kScreenInScale{kAnimateScale, {{2, 0, 80}, {2, 500, 100}}};
constexpr TrackSpec kScreenInAlpha{kAnimateAlpha, {{2, 0, 0}, {2, 500, 100}}};
constexpr TrackSpec kScreenOutScale{kAnimateScale, {{2, 0, 100}, {2, 266, 80}}};
constexpr TrackSpec kScreenOutAlpha{kAnimateAlpha, {{2, 0, 100}, {2, 266, 0}}};

// In the order they are defined.
constexpr AnimationEntry kScreenAnimations[] = {
    {"XAnimationShow", 1000, 0, 1, {{kAnimateX, {{6, 0, 300}, {6, 1000, 0}}}}},
    {"XAnimationHide", 1000, 0, 1, {{kAnimateX, {{16, 0, 0}, {16, 1000, 300}}}}},
    {"YAnimationShow", 1000, 0, 1, {{kAnimateY, {{6, 0, 300}, {6, 1000, 0}}}}},
    {"YAnimationHide", 1000, 0, 1, {{kAnimateY, {{16, 0, 0}, {16, 1000, 300}}}}},
    {"ScaleAnimationShow", 1000, 4, 1, {{kAnimateScale, {{6, 0, 25}, {6, 1000, 100}}}}},
    {"ScaleAnimationHide", 1000, 4, 1, {{kAnimateScale, {{16, 0, 100}, {16, 1000, 25}}}}},
    {"AlphaAnimationShow", 1000, 4, 1, {{kAnimateAlpha, {{7, 500, 0}, {7, 500, 80}}}}},
    {"AlphaAnimationHide", 1000, 4, 1, {{kAnimateAlpha, {{16, 500, 100}, {16, 500, 0}}}}},
    {"MultiAnimationShow", 1500, 0, 2,
     {{kAnimateScale, {{15, 500, 120}, {15, 1000, 100}}}, {kAnimateAlpha, {{5, 500, 0}, {15, 830, 100}}}}},
    {"MultiAnimationHide", 1500, 0, 2,
     {{kAnimateScale, {{16, 0, 100}, {16, 499, 80}}}, {kAnimateAlpha, {{16, 500, 100}, {16, 1500, 0}}}}},
    {"StartUpShutDownShow", 1000, 4, 2,
     {{kAnimateScale, {{2, 0, 90}, {2, 1000, 100}}}, {kAnimateAlpha, {{2, 0, 0}, {2, 1000, 100}}}}},
    {"StartUpShutDownHide", 1000, 4, 2,
     {{kAnimateScale, {{2, 0, 100}, {2, 1000, 90}}}, {kAnimateAlpha, {{2, 0, 100}, {2, 1000, 0}}}}},
    {"StatusBarAnimationShow", 1000, 4, 2,
     {{kAnimateScale, {{2, 100, 90}, {2, 1000, 100}}}, {kAnimateAlpha, {{2, 0, 0}, {2, 1000, 100}}}}},
    {"StatusBarAnimationHide", 1000, 4, 2,
     {{kAnimateScale, {{2, 0, 100}, {2, 1000, 90}}}, {kAnimateAlpha, {{2, 0, 100}, {2, 1000, 0}}}}},
    {"NotificationShow", 333, 7, 2,
     {{kAnimateY, {{24, 0, 50}, {24, 333, 0}}}, {kAnimateAlpha, {{24, 0, 0}, {24, 333, 100}}}}},
    {"NotificationHide", 333, 7, 2,
     {{kAnimateY, {{24, 0, 0}, {24, 166, 50}}}, {kAnimateAlpha, {{24, 0, 100}, {24, 166, 0}}}}},
    {"ScreenAnimationIn", 500, 4, 2, {kScreenInScale, kScreenInAlpha}},
    {"ScreenAnimationOut", 500, 4, 2, {kScreenOutScale, kScreenOutAlpha}},
    {"TopDirectionAnimationShow", 500, 1, 2, {kScreenInScale, kScreenInAlpha}},
    {"TopDirectionAnimationHide", 500, 1, 2, {kScreenOutScale, kScreenOutAlpha}},
    {"BottomDirectionAnimationShow", 500, 7, 2, {kScreenInScale, kScreenInAlpha}},
    {"BottomDirectionAnimationHide", 500, 7, 2, {kScreenOutScale, kScreenOutAlpha}},
    {"LeftDirectionAnimationShow", 500, 3, 2, {kScreenInScale, kScreenInAlpha}},
    {"LeftDirectionAnimationHide", 500, 3, 2, {kScreenOutScale, kScreenOutAlpha}},
    {"RightDirectionAnimationShow", 500, 5, 2, {kScreenInScale, kScreenInAlpha}},
    {"RightDirectionAnimationHide", 500, 5, 2, {kScreenOutScale, kScreenOutAlpha}},
    {"AlertAnimationIn", 340, 4, 2,
     {{kAnimateScale, {{2, 0, 80}, {2, 340, 100}}}, {kAnimateAlpha, {{2, 0, 0}, {2, 340, 100}}}}},
    {"AlertAnimationOut", 340, 4, 2,
     {{kAnimateScale, {{2, 0, 100}, {2, 340, 80}}}, {kAnimateAlpha, {{2, 0, 100}, {2, 340, 0}}}}},
    {"NotifiactionHandlerShow", 500, 7, 1, {{kAnimateY, {{24, 0, -1584}, {24, 500, 0}}}}},
    {"NotificationHandlerHide", 500, 7, 1, {{kAnimateY, {{24, 0, 0}, {24, 500, -1584}}}}},
    {"CardShow", 1000, 4, 2,
     {{kAnimateScale, {{5, 0, 110}, {5, 1000, 100}}}, {kAnimateAlpha, {{5, 0, 0}, {5, 1000, 100}}}}},
    {"CardHide", 1000, 4, 2,
     {{kAnimateScale, {{15, 0, 100}, {15, 330, 90}}}, {kAnimateAlpha, {{15, 0, 100}, {15, 330, 0}}}}},
};
// TransitionAnimationName lists the same 32 names in a table of its own. An animation added here
// needs an entry there as well before an AnimationType can reach it.
static_assert(sizeof kScreenAnimations / sizeof kScreenAnimations[0] == 32, "32 screen animations");

// The first ten definitions report under the operation's own name.
constexpr int kReportedAsDefineAnimation = 10;

std::atomic<MonotonicNanoClock> gShowTimingClock{nullptr};

std::int64_t ShowHideNowNs() {
    // The pointer is read once, so the tested clock is the one called even if SetShowTimingClock
    // replaces it meanwhile.
    if (MonotonicNanoClock clock = gShowTimingClock.load()) {
        return clock();
    }
    return std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

// The renderer call of one hide attempt by transition id.
int HideByTransition(RhmiApi* api, const std::string& screen, int transitionId) {
    // Id 0 means no transition and selects the overload without one.
    const int result =
        transitionId != 0 ? api->hideScreen(screen.c_str(), transitionId) : api->hideScreen(screen.c_str());
    api->inspectResult(result, "hideScreen", "Failed");
    return result;
}

}  // namespace

void DefineScreenAnimations() {
    int index = 0;
    for (const AnimationEntry& entry : kScreenAnimations) {
        // Built anew and zeroed for each entry, so a one-track animation does not inherit the
        // second track of the entry before. The definition points to this local array, which ends
        // with the loop pass, while the key frames stay in the static table.
        AnimationTrack tracks[2] = {};
        for (int t = 0; t < entry.trackCount; ++t) {
            tracks[t].property = entry.tracks[t].property;
            tracks[t].frames = entry.tracks[t].frames;
            tracks[t].frameCount = 2;
        }
        const AnimationDefinition definition{entry.duration, entry.anchor, tracks, entry.trackCount};
        RhmiApi* api = GetRhmiApi();
        const int result = api->defineAnimation(entry.name, &definition);
        // Entries 0 to 9, up to MultiAnimationHide, report as "defineAnimation"; from
        // StartUpShutDownShow on, the animation's own name is reported. The loop does not branch
        // on the result, so it goes on to the next entry after a failed one.
        api->inspectResult(result, index < kReportedAsDefineAnimation ? "defineAnimation" : entry.name, "failed");
        ++index;
    }
}

std::string TransitionAnimationName(unsigned transition) {
    // Filled on the first call and kept; initialisation of a local static is thread-safe, and
    // later calls only read it.
    static const std::map<unsigned, std::string> names = [] {
        // The position decides the number, so order matters here. It is not the order of
        // kScreenAnimations: the card pair comes before the handler pair here and after it there.
        // Each spelling, including "NotifiactionHandlerShow", has to match the defined name
        // exactly, because the renderer is given this text.
        static const char* const kNames[] = {
            "XAnimationShow",
            "XAnimationHide",
            "YAnimationShow",
            "YAnimationHide",
            "ScaleAnimationShow",
            "ScaleAnimationHide",
            "AlphaAnimationShow",
            "AlphaAnimationHide",
            "MultiAnimationShow",
            "MultiAnimationHide",
            "StartUpShutDownShow",
            "StartUpShutDownHide",
            "StatusBarAnimationShow",
            "StatusBarAnimationHide",
            "NotificationShow",
            "NotificationHide",
            "ScreenAnimationIn",
            "ScreenAnimationOut",
            "TopDirectionAnimationShow",
            "TopDirectionAnimationHide",
            "BottomDirectionAnimationShow",
            "BottomDirectionAnimationHide",
            "LeftDirectionAnimationShow",
            "LeftDirectionAnimationHide",
            "RightDirectionAnimationShow",
            "RightDirectionAnimationHide",
            "AlertAnimationIn",
            "AlertAnimationOut",
            "CardShow",
            "CardHide",
            "NotifiactionHandlerShow",
            "NotificationHandlerHide",
        };
        std::map<unsigned, std::string> table;
        // Numbering starts at 1: 1 is XAnimationShow, 17 ScreenAnimationIn and 32
        // NotificationHandlerHide. Numbers outside the table, such as 0 or 33, yield an empty
        // string.
        unsigned value = 1;
        for (const char* name : kNames) {
            table.emplace(value++, name);
        }
        return table;
    }();
    auto found = names.find(transition);
    return found != names.end() ? found->second : std::string();
}

void SetShowTimingClock(MonotonicNanoClock clock) { gShowTimingClock.store(clock); }

// Runs the callable on the calling thread before returning, so callers may capture their locals by
// reference. The flag does not affect the call; it only shows in the tag, as in "ShowScreen, Home,
// 1".
void RunTimed(const std::function<void()>& callable, const std::string& label, const std::string& screen, bool flag) {
    const std::string tag = label + ", " + screen + ", " + (flag ? "1" : "0");
    const std::int64_t start = ShowHideNowNs();
    callable();
    // Whole milliseconds, rounded down: a call of 999,999 ns counts as 0 and is not logged.
    const std::int64_t elapsedMs = (ShowHideNowNs() - start) / 1000000;
    if (elapsedMs > 0) {
        Logger(tag).log(elapsedMs, "ms");
    }
}

void ShowScreen(const std::string& screen, int transitionId, bool flag) {
    int result = -1;
    const auto attempt = [&](bool secondary) {
        // `secondary` is a parameter of the outer lambda and is gone by the time the returned one
        // runs, so it must be captured by value. The other captures belong to ShowScreen and
        // outlive both attempts.
        return [&, secondary]() {
            RhmiApi* api = GetRhmiApi(secondary);
            result = api->showScreen(screen.c_str(), transitionId);
            api->inspectResult(result, "showScreen Transtion Failed", screen.c_str());
        };
    };
    RunTimed(attempt(false), "ShowScreen", screen, flag);
    // Only -1 leads to the second attempt; any other result, even one that reports a different
    // failure, is final.
    if (result == -1) {
        RunTimed(attempt(true), "ShowScreenPlix", screen, flag);
    }
}

void ShowScreen(const std::string& screen, AnimationType type, bool flag) {
    int result = -1;
    // The step's result comes back through the captured variable, since RunTimed takes a callable
    // without a return value. The label tells the two attempts apart in the timing log.
    RunTimed([&]() { result = ShowScreenStep(screen, type, false); }, "ShowScreen", screen, flag);
    if (result == -1) {
        RunTimed([&]() { result = ShowScreenStep(screen, type, true); }, "ShowScreenPlix", screen, flag);
    }
}

int ShowScreenStep(const std::string& screen, AnimationType type, bool secondary) {
    RhmiApi* api = GetRhmiApi(secondary);
    const char* name = screen.c_str();
    const int noTransition = 0;
    int result = -1;
    switch (type) {
    case AnimationType::NoAnimation:
        result = api->showScreen(name, noTransition);
        api->inspectResult(result, "showScreen Failed, NoAnimation", name);
        break;
    case AnimationType::UpdateRhmiTrigger:
        result = api->showScreen(name, noTransition);
        api->inspectResult(result, "showScreen Failed UpdateRhmiTrigger", name);
        // The update's result is reported but not returned. The caller's fallback depends on
        // showScreen alone, and the update is made even when the show failed.
        api->inspectResult(api->updateRHMI(0), "updateRHMI", "Animation Failed for UpdateRhmiTrigger");
        break;
    default: {
        // Held in a local so that the pointer from c_str() stays valid during the call.
        const std::string animation = TransitionAnimationName(static_cast<unsigned>(type));
        result = api->showScreen(name, animation.c_str());
        api->inspectResult(result, "showScreen Animation Failed", name);
        break;
    }
    }
    return result;
}

void HideScreen(const std::string& screen, int transitionId) {
    const Logger logger("HideScreen");
    logger.log(screen);
    int result = HideByTransition(GetRhmiApi(false), screen, transitionId);
    // The secondary interface is tried after -1 alone, and the final log line appears only when
    // both attempts gave -1.
    if (result == -1) {
        result = HideByTransition(GetRhmiApi(true), screen, transitionId);
        if (result == -1) {
            logger.log(result, "hideScreen Transtion Failed");
        }
    }
}

// Same order of attempts as the overload by transition id, with HideScreenStep choosing the
// renderer call from the type.
void HideScreen(const std::string& screen, AnimationType type) {
    const Logger logger("HideScreen");
    logger.log(screen);
    int result = HideScreenStep(screen, type, false);
    if (result == -1) {
        result = HideScreenStep(screen, type, true);
        if (result == -1) {
            logger.log(result, "hideScreen Transtion Failed");
        }
    }
}

int HideScreenStep(const std::string& screen, AnimationType type, bool secondary) {
    RhmiApi* api = GetRhmiApi(secondary);
    const char* name = screen.c_str();
    int result = -1;
    switch (type) {
    case AnimationType::NoAnimation:
        result = api->hideScreen(name);
        api->inspectResult(result, "hideScreen", "Failed NoAnimation");
        break;
    case AnimationType::UpdateRhmiTrigger:
        // Hides exactly as NoAnimation does and differs only in the reported text; unlike
        // ShowScreenStep, no updateRHMI follows.
        result = api->hideScreen(name);
        api->inspectResult(result, "hideScreen", "Failed UpdateRhmiTrigger");
        break;
    default: {
        // The type is looked up as given. A hide animation is played only if the caller passes a
        // hide type; a show type is not turned into its counterpart.
        const std::string animation = TransitionAnimationName(static_cast<unsigned>(type));
        result = api->hideScreen(name, animation.c_str());
        api->inspectResult(result, "hideScreen", "Failed default");
        break;
    }
    }
    return result;
}

}  // namespace plix
