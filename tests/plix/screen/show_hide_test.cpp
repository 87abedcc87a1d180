// Showing and hiding screens: named animations, the retry on the secondary
// interface, failure reports and the show timing.

#include <chrono>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "plix/screen/rhmi_api.h"
#include "plix/screen/show_hide.h"
#include "support/fake_rhmi.h"
#include "support/log_capture.h"

namespace {

using plix::AnimationType;
using talvo::test::FakeRhmi;
using talvo::test::LogCapture;

// The show timing reads this clock; renderer hooks move it on.
std::int64_t gShowHideNowNs = 0;
// A plain function, so that its address can be given to SetShowTimingClock. It only returns the
// variable, so time stands still unless a hook adds to it: adding 3'000'000 makes a call look 3 ms
// long.
std::int64_t ShowHideClock() { return gShowHideNowNs; }

// Puts a new fake in place as the renderer interface for each test and times shows with the
// hand-moved clock, which starts at 0 again. Tests steer the fake through its hooks or setResult
// and then compare the calls it recorded.
class ShowHide : public ::testing::Test {
protected:
    void SetUp() override {
        SetRhmiApi(&fake, false);
        fake.clearCalls();  // the install reads the version
        gShowHideNowNs = 0;
        plix::SetShowTimingClock(&ShowHideClock);
    }
    void TearDown() override {
        plix::SetShowTimingClock(nullptr);
        // The fake is a member and dies with the fixture, so the interface must let go of it here,
        // or its pointer would dangle after the test.
        SetRhmiApi(nullptr, false);
    }

    // Lines of one tag.
    static std::vector<std::string> Lines(const LogCapture& capture, const std::string& tagPrefix) {
        std::vector<std::string> lines;
        for (const std::string& line : capture.lines()) {
            // With 0 as the search position rfind can match only at the very start, so a line that
            // holds the tag further on is left out.
            if (line.rfind(tagPrefix, 0) == 0) lines.push_back(line);
        }
        return lines;
    }

    FakeRhmi fake;
};

// Reads a value of type T at a byte offset of a raw record.
template <typename T>
T RecordAt(const void* record, std::size_t offset) {
    T value;
    std::memcpy(&value, static_cast<const unsigned char*>(record) + offset, sizeof value);
    return value;
}

// One definition as the renderer's side sees the packed bytes.
struct SeenDefinition {
    std::string name;
    std::int32_t duration, anchor, trackCount;
    // property, then (easing, time, value) of both frames, per track
    std::vector<std::vector<std::int32_t>> tracks;
};

TEST_F(ShowHide, DefinesThirtyTwoPackedAnimationsInTableOrder) {
    // Every field behind a pointer moves with the pointer size. The track count is at offset 16
    // with 8-byte pointers and at 12 with 4-byte ones.
    constexpr std::size_t kPointer = sizeof(void*);
    std::vector<SeenDefinition> seen;
    fake.hooks.defineAnimation = [&](const char* name, const plix::AnimationDefinition* definition) {
        SeenDefinition d;
        d.name = name;
        d.duration = RecordAt<std::int32_t>(definition, 0);
        d.anchor = RecordAt<std::int32_t>(definition, 4);
        const auto* tracks = RecordAt<const unsigned char*>(definition, 8);
        d.trackCount = RecordAt<std::int32_t>(definition, 8 + kPointer);
        for (int t = 0; t < d.trackCount; ++t) {
            // A track is its property (4 bytes), the frame pointer and the frame count (4 bytes)
            // without padding, so the stride is 16 bytes with 8-byte pointers. Padding in the real
            // type would shift every track after the first.
            const unsigned char* track = tracks + t * (8 + kPointer);
            std::vector<std::int32_t> values{RecordAt<std::int32_t>(track, 0)};
            const auto* frames = RecordAt<const unsigned char*>(track, 4);
            const std::int32_t frameCount = RecordAt<std::int32_t>(track, 4 + kPointer);
            // An EXPECT, since the ASSERT macros return nothing and this lambda must return an
            // int.
            EXPECT_EQ(frameCount, 2);
            for (int f = 0; f < frameCount; ++f) {
                // A frame is three 32-bit values, 12 bytes in all, so a track with two frames
                // yields 1 + 2 * 3 = 7 numbers.
                for (int field = 0; field < 3; ++field) values.push_back(RecordAt<std::int32_t>(frames, f * 12 + field * 4));
            }
            d.tracks.push_back(values);
        }
        seen.push_back(d);
        return -1;  // refused: every one is reported
    };

    plix::DefineScreenAnimations();

    const std::vector<std::string> names = {
        "XAnimationShow", "XAnimationHide", "YAnimationShow", "YAnimationHide", "ScaleAnimationShow",
        "ScaleAnimationHide", "AlphaAnimationShow", "AlphaAnimationHide", "MultiAnimationShow", "MultiAnimationHide",
        "StartUpShutDownShow", "StartUpShutDownHide", "StatusBarAnimationShow", "StatusBarAnimationHide",
        "NotificationShow", "NotificationHide", "ScreenAnimationIn", "ScreenAnimationOut",
        "TopDirectionAnimationShow", "TopDirectionAnimationHide", "BottomDirectionAnimationShow",
        "BottomDirectionAnimationHide", "LeftDirectionAnimationShow", "LeftDirectionAnimationHide",
        "RightDirectionAnimationShow", "RightDirectionAnimationHide", "AlertAnimationIn", "AlertAnimationOut",
        "NotifiactionHandlerShow", "NotificationHandlerHide", "CardShow", "CardHide"};
    // Stops here when the counts differ, as the loop and the fixed indexes below would read past
    // the end of the shorter list.
    ASSERT_EQ(seen.size(), names.size());
    for (std::size_t i = 0; i < names.size(); ++i) EXPECT_EQ(seen[i].name, names[i]);

    using Tracks = std::vector<std::vector<std::int32_t>>;
    EXPECT_EQ(seen[0].duration, 1000);
    EXPECT_EQ(seen[0].anchor, 0);
    EXPECT_EQ(seen[0].trackCount, 1);
    // Reads as property 0, then easing 6 at time 0 with value 300, then easing 6 at time 1000 with
    // value 0.
    EXPECT_EQ(seen[0].tracks, (Tracks{{0, 6, 0, 300, 6, 1000, 0}}));
    EXPECT_EQ(seen[8].duration, 1500);  // MultiAnimationShow
    // Two tracks that both start at time 500 but end at different times, 1000 and 830, so a mix-up
    // of frames between tracks would show.
    EXPECT_EQ(seen[8].tracks, (Tracks{{2, 15, 500, 120, 15, 1000, 100}, {3, 5, 500, 0, 15, 830, 100}}));
    EXPECT_EQ(seen[18].anchor, 1);  // TopDirectionAnimationShow: as ScreenAnimationIn
    EXPECT_EQ(seen[18].tracks, seen[16].tracks);
    EXPECT_EQ(seen[16].tracks, (Tracks{{2, 2, 0, 80, 2, 500, 100}, {3, 2, 0, 0, 2, 500, 100}}));
    EXPECT_EQ(seen[28].anchor, 7);  // NotifiactionHandlerShow
    EXPECT_EQ(seen[28].tracks, (Tracks{{1, 24, 0, -1584, 24, 500, 0}}));
    EXPECT_EQ(seen[31].tracks, (Tracks{{2, 15, 0, 100, 15, 330, 90}, {3, 15, 0, 100, 15, 330, 0}}));

    // The first ten report under the operation's name, the rest under their own.
    const std::vector<std::string> reports = fake.callsTo("inspectResult");
    ASSERT_EQ(reports.size(), 32u);
    // Indexes 9 and 10 are the two sides of the change: the tenth definition still reports as
    // defineAnimation, the eleventh as StartUpShutDownShow.
    EXPECT_EQ(reports[9], "-1, defineAnimation, failed, null");
    EXPECT_EQ(reports[10], "-1, StartUpShutDownShow, failed, null");
    EXPECT_EQ(reports[31], "-1, CardHide, failed, null");
}

// The numbers are not simply table positions plus one. 19 and 21 do agree with the definition
// order, but CardShow is 29 here and defined 31st, while NotifiactionHandlerShow is 31 here and
// defined 29th. Numbers outside the range give an empty name.
TEST(TransitionAnimationName, MapsOneToThirtyTwo) {
    EXPECT_EQ(plix::TransitionAnimationName(1), "XAnimationShow");
    EXPECT_EQ(plix::TransitionAnimationName(19), "TopDirectionAnimationShow");
    EXPECT_EQ(plix::TransitionAnimationName(21), "BottomDirectionAnimationShow");
    EXPECT_EQ(plix::TransitionAnimationName(29), "CardShow");
    EXPECT_EQ(plix::TransitionAnimationName(31), "NotifiactionHandlerShow");
    EXPECT_EQ(plix::TransitionAnimationName(32), "NotificationHandlerHide");
    for (unsigned other : {0u, 33u, 999u}) EXPECT_EQ(plix::TransitionAnimationName(other), "") << other;
}

TEST_F(ShowHide, ShowsOfOneMillisecondOrMoreAreTimed) {
    LogCapture capture;
    fake.hooks.showScreenTransition = [](const char*, int) {
        gShowHideNowNs += 3'000'000;
        return 0;
    };
    plix::ShowScreen("70000", 0, true);
    // The last field in the brackets is the bool argument printed as 1 or 0, and 3'000'000 ns come
    // out as 3 whole milliseconds.
    EXPECT_EQ(capture.lines(), std::vector<std::string>{"[ShowScreen, 70000, 1] 3, ms"});
    // The result is handed to inspectResult even when it is 0, so a successful show also leaves
    // two calls.
    EXPECT_EQ(fake.callTexts(),
              (std::vector<std::string>{"showScreen(70000, 0)", "inspectResult(0, showScreen Transtion Failed, 70000, null)"}));

    capture.clear();
    // One nanosecond below the limit logs nothing, and exactly 1'000'000 ns logs 1. The clock is
    // not set back between the runs, because only the difference between start and end counts.
    plix::RunTimed([] { gShowHideNowNs += 999'999; }, "ShowScreen", "70000", true);
    EXPECT_TRUE(capture.lines().empty());
    plix::RunTimed([] { gShowHideNowNs += 1'000'000; }, "Label", "6001", false);
    EXPECT_EQ(capture.lines(), std::vector<std::string>{"[Label, 6001, 0] 1, ms"});
}

TEST_F(ShowHide, TimingUsesTheSteadyClockByDefault) {
    // Takes away the clock that SetUp installed; a null clock means the steady clock.
    plix::SetShowTimingClock(nullptr);
    LogCapture capture;
    fake.hooks.showScreenTransition = [](const char*, int) {
        const auto entered = std::chrono::steady_clock::now();
        // Spins on the same kind of clock as the timing. The measured span encloses this loop, so
        // it can't come out below 3 ms.
        while (std::chrono::steady_clock::now() - entered < std::chrono::milliseconds(3)) {
        }
        return 0;
    };
    plix::ShowScreen("70000", 0, true);
    const std::vector<std::string> lines = capture.lines();
    ASSERT_EQ(lines.size(), 1u);
    const std::string prefix = "[ShowScreen, 70000, 1] ";
    ASSERT_EQ(lines[0].rfind(prefix, 0), 0u) << lines[0];
    // The four characters are the ", ms" ending. The number between prefix and ending varies from
    // run to run, so the line can't be compared whole.
    ASSERT_EQ(lines[0].substr(lines[0].size() - 4), ", ms") << lines[0];
    // stoi stops at the comma. A lower bound is used because a busy machine can stretch the call.
    EXPECT_GE(std::stoi(lines[0].substr(prefix.size())), 3) << lines[0];
}

TEST_F(ShowHide, RefusedShowIsTriedOnTheSecondaryAndTimedThere) {
    LogCapture capture;
    // Refuses every attempt and takes 2 ms each time. Both log lines say 2, not 2 and 4, so the
    // second attempt is timed from its own start, under the label ShowScreenPlix.
    fake.hooks.showScreenTransition = [](const char*, int) {
        gShowHideNowNs += 2'000'000;
        return -1;
    };
    plix::ShowScreen("6001", 4, false);
    // The retry passes on the same screen and the same transition id, 4.
    EXPECT_EQ(fake.callsTo("showScreen"), (std::vector<std::string>{"6001, 4", "6001, 4"}));
    EXPECT_EQ(fake.callsTo("inspectResult"), (std::vector<std::string>{"-1, showScreen Transtion Failed, 6001, null",
                                                                       "-1, showScreen Transtion Failed, 6001, null"}));
    EXPECT_EQ(capture.lines(), (std::vector<std::string>{"[ShowScreen, 6001, 0] 2, ms", "[ShowScreenPlix, 6001, 0] 2, ms"}));
}

TEST_F(ShowHide, AnimationTypesBecomeRendererCalls) {
    struct Case {
        AnimationType type;
        std::vector<std::string> calls;
    };
    // NoAnimation and UpdateRhmiTrigger both show with transition id 0, but the trigger then also
    // runs updateRHMI(0) and has that result inspected. Other types are passed by name. 33 lies
    // past the last name, so it isn't rejected but reaches the renderer as an empty string.
    const Case cases[] = {
        {AnimationType::NoAnimation,
         {"showScreen(6001, 0)", "inspectResult(0, showScreen Failed, NoAnimation, 6001, null)"}},
        {AnimationType::UpdateRhmiTrigger,
         {"showScreen(6001, 0)", "inspectResult(0, showScreen Failed UpdateRhmiTrigger, 6001, null)", "updateRHMI(0)",
          "inspectResult(0, updateRHMI, Animation Failed for UpdateRhmiTrigger, null)"}},
        {AnimationType::TopDirectionAnimationShow,
         {"showScreen(6001, TopDirectionAnimationShow)", "inspectResult(0, showScreen Animation Failed, 6001, null)"}},
        {static_cast<AnimationType>(33), {"showScreen(6001, )", "inspectResult(0, showScreen Animation Failed, 6001, null)"}},
    };
    for (const Case& c : cases) {
        // The fake keeps adding to its record, so without this a case would also see the calls of
        // the one before.
        fake.clearCalls();
        plix::ShowScreen("6001", c.type, true);
        EXPECT_EQ(fake.callTexts(), c.calls) << static_cast<int>(c.type);
    }

    // On hiding, UpdateRhmiTrigger makes no updateRHMI call; it differs from NoAnimation only in
    // the text of the report.
    const Case hides[] = {
        {AnimationType::NoAnimation, {"hideScreen(6001)", "inspectResult(0, hideScreen, Failed NoAnimation, null)"}},
        {AnimationType::UpdateRhmiTrigger,
         {"hideScreen(6001)", "inspectResult(0, hideScreen, Failed UpdateRhmiTrigger, null)"}},
        {AnimationType::XAnimationHide,
         {"hideScreen(6001, XAnimationHide)", "inspectResult(0, hideScreen, Failed default, null)"}},
    };
    for (const Case& c : hides) {
        fake.clearCalls();
        plix::HideScreen("6001", c.type);
        EXPECT_EQ(fake.callTexts(), c.calls) << static_cast<int>(c.type);
    }
}

TEST_F(ShowHide, HideByTransitionIdUsesTheFormWithoutIdForZero) {
    plix::HideScreen("6001", 0);
    plix::HideScreen("6001", 5);
    EXPECT_EQ(fake.callsTo("hideScreen"), (std::vector<std::string>{"6001", "6001, 5"}));
    EXPECT_EQ(fake.callsTo("inspectResult"),
              (std::vector<std::string>{"0, hideScreen, Failed, null", "0, hideScreen, Failed, null"}));
}

TEST_F(ShowHide, HideRefusedTwiceAddsTheFailureLine) {
    fake.setResult("hideScreen", -1);
    // Runs once for each overload, by transition id and by animation type, since both must retry
    // and report alike.
    for (bool byType : {false, true}) {
        LogCapture capture;
        fake.clearCalls();
        if (byType) {
            plix::HideScreen("6001", AnimationType::NoAnimation);
        } else {
            plix::HideScreen("6001", 0);
        }
        EXPECT_EQ(fake.count("hideScreen"), 2);
        EXPECT_EQ(fake.count("inspectResult"), 2);
        // The first line names the screen and is logged for successful hides too; the second
        // appears only after both attempts were refused.
        EXPECT_EQ(Lines(capture, "[HideScreen]"),
                  (std::vector<std::string>{"[HideScreen] 6001", "[HideScreen] -1, hideScreen Transtion Failed"}));
    }
    // A hide the secondary accepts adds nothing.
    LogCapture capture;
    int attempts = 0;
    // Refuses the first attempt and accepts the second. The hook's answer counts over the -1 set
    // above, otherwise the failure line would appear again.
    fake.hooks.hideScreen = [&attempts](const char*) { return ++attempts == 1 ? -1 : 0; };
    plix::HideScreen("6001", 0);
    EXPECT_EQ(attempts, 2);
    EXPECT_EQ(Lines(capture, "[HideScreen]"), std::vector<std::string>{"[HideScreen] 6001"});
}

}  // namespace
