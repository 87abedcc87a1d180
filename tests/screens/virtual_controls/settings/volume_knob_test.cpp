// The volume overlay: the steps scaled to the bar within its caps, the
// start-up animation of the first showing, the icon swaps of a status
// change, and the bar withdrawn 12 counts of the 240 ms tick after the last
// change.

#include "screens/virtual_controls/settings/volume_knob.h"

#include <gtest/gtest.h>

#include <string>

#include "app/store/shared_bindables.h"
#include "hmi/controller/hmi_data.h"
#include "screens/data/data_items.h"
#include "support/fake_rhmi.h"

namespace {

class VolumeKnob : public ::testing::Test {
protected:
    void SetUp() override {
        SetRhmiApi(&fake, false);
        Data_TICK_240MS.set(100);
        limits(63, 10, 50);
        Data_VOLUME_KNOB_VOLUME_STATUS_INFO.set(0);
    }
    void TearDown() override {
        plix::BindableScreenLogic::onScreenHidden("6141");
        plix::ScreenBase::runningAnimations().clear();
        SetRhmiApi(nullptr, false);
    }
    // As the Android side's messages set them: the maximum cap last.
    static void limits(int scale, int minimum, int maximum) {
        Data_VOLUME_KNOB_MAX_VOLUME_SCALE_INFO.set(static_cast<unsigned char>(scale));
        Data_VOLUME_KNOB_MINIMUM_VOLUME_CAP_INFO.set(static_cast<unsigned char>(minimum));
        Data_VOLUME_KNOB_MAXIMUM_VOLUME_CAP_INFO.set(static_cast<unsigned char>(maximum));
    }
    static void volume(int step) { Data_VOLUME_KNOB_CURRENT_VOLUME_INFO.set(static_cast<unsigned char>(step)); }
    static void counts(int n) {
        for (int i = 0; i < n; ++i) Data_TICK_240MS.set(Data_TICK_240MS.value() + 1);
    }
    // The last target queued for the widget's animation, or -1 when none.
    int target(const char* widget) const {
        const auto& steps = knob.animations.at(widget)->steps;
        return steps.empty() ? -1 : steps.back().target;
    }
    void show() { plix::BindableScreenLogic::onScreenShown("6141"); }

    talvo::test::FakeRhmi fake;
    vz::csm::ics_volume_knob knob;
};

TEST(VolumeScaling, DivisionFirstInSinglePrecisionTruncatedAndNoDivisionByZero) {
    EXPECT_EQ(vz::csm::ScaleVolumeStep(63, 63), 1000);
    EXPECT_EQ(vz::csm::ScaleVolumeStep(63, 10), 158);
    EXPECT_EQ(vz::csm::ScaleVolumeStep(63, 50), 793);
    EXPECT_EQ(vz::csm::ScaleVolumeStep(30, 0), 0);
    EXPECT_FALSE(vz::csm::ScaleVolumeStep(0, 5).has_value());
    EXPECT_FALSE(vz::csm::ScaleVolumeStep(-3, 5).has_value());
}

TEST_F(VolumeKnob, TheBarIsScaledIntoTheCaps) {
    show();
    limits(63, 10, 50);
    EXPECT_EQ(Data_VOLUME_KNOB_MINIMUM_VOLUME_CAP.value(), 158);
    EXPECT_EQ(Data_VOLUME_KNOB_MAXIMUM_VOLUME_CAP.value(), 207);
    struct Case {
        int step;
        int shown;
    };
    for (const Case& c : {Case{60, 793}, Case{30, 476}, Case{2, 158}, Case{63, 793}}) {
        SCOPED_TRACE(c.step);
        volume(c.step);
        EXPECT_EQ(Data_VOLUME_KNOB_CURRENT_VOLUME.value(), c.shown);
        EXPECT_EQ(target("Progress_Swap_On"), 20);
    }
    // A scale of 0 keeps the caps, and the volume shows the minimum cap.
    limits(0, 5, 5);
    EXPECT_EQ(Data_VOLUME_KNOB_MINIMUM_VOLUME_CAP.value(), 158);
    EXPECT_EQ(Data_VOLUME_KNOB_MAXIMUM_VOLUME_CAP.value(), 207);
    volume(40);
    EXPECT_EQ(Data_VOLUME_KNOB_CURRENT_VOLUME.value(), 158);
}

// A set-up the bar cannot draw (a limit above the scale, the lowest above
// the highest) is refused: the bar keeps its limits, and a volume on it shows
// as with no scale, at the lower limit, not filling the bar.
TEST_F(VolumeKnob, ASetUpTheBarCannotDrawIsRefused) {
    show();
    struct Case {
        const char* name;
        int scale, minimum, maximum;
    };
    const Case cases[] = {
        {"the lowest step above the scale", 63, 99, 63},
        {"the highest step above the scale", 30, 0, 40},
        {"the lowest step above the highest", 63, 40, 30},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        limits(63, 10, 50);
        limits(c.scale, c.minimum, c.maximum);
        EXPECT_EQ(Data_VOLUME_KNOB_MINIMUM_VOLUME_CAP.value(), 158);
        EXPECT_EQ(Data_VOLUME_KNOB_MAXIMUM_VOLUME_CAP.value(), 207);
        volume(42);
        EXPECT_EQ(Data_VOLUME_KNOB_CURRENT_VOLUME.value(), 158);
    }
    EXPECT_EQ(vz::csm::VolumeSetupFault(63, 0, 63), "");
    EXPECT_EQ(vz::csm::VolumeSetupFault(0, 99, 63), "");  // no scale: the overlay's own case
}

TEST_F(VolumeKnob, TheBarWithdrawsTwelveCountsAfterTheLastChangeAndNotWhileHidden) {
    show();
    volume(30);
    counts(11);
    EXPECT_TRUE(knob.timerRunning());
    // The same value again restarts the time.
    volume(30);
    counts(11);
    EXPECT_TRUE(knob.timerRunning());
    EXPECT_EQ(target("Progress_Swap_On"), 20);
    counts(1);
    EXPECT_FALSE(knob.timerRunning());
    EXPECT_EQ(target("Progress_Swap_On"), 0);

    volume(31);
    EXPECT_TRUE(knob.timerRunning());
    plix::BindableScreenLogic::onScreenHidden("6141");
    EXPECT_FALSE(knob.timerRunning());
    counts(20);
    EXPECT_EQ(knob.volumeType(), -1);
}

TEST_F(VolumeKnob, WhileMutedVolumeMessagesChangeNothing) {
    show();
    volume(20);
    counts(12);
    ASSERT_FALSE(knob.timerRunning());
    const int shown = Data_VOLUME_KNOB_CURRENT_VOLUME.value();
    Data_VOLUME_KNOB_VOLUME_STATUS_INFO.set(1);
    EXPECT_EQ(knob.volumeType(), 0);
    EXPECT_EQ(target("mute_animation"), 20);
    EXPECT_EQ(target("unmute_animation"), 0);
    EXPECT_EQ(target("Mute_Swap_On"), 20);
    EXPECT_FALSE(knob.timerRunning());  // a status change does not start the timer
    volume(50);
    EXPECT_EQ(Data_VOLUME_KNOB_CURRENT_VOLUME.value(), shown);
    EXPECT_FALSE(knob.timerRunning());

    Data_VOLUME_KNOB_VOLUME_STATUS_INFO.set(0);
    EXPECT_EQ(knob.volumeType(), 1);
    EXPECT_EQ(target("unmute_animation"), 20);
    EXPECT_EQ(target("Unmute_Swap_On"), 20);
    EXPECT_EQ(target("Mute_Swap_Off"), 20);  // the previous icon swapped out
}

TEST_F(VolumeKnob, OnlyTheFirstShowingPlaysTheStartUpAnimationLaterOnesSetTheIcon) {
    Data_VOLUME_KNOB_VOLUME_STATUS_INFO.set(1);
    show();
    EXPECT_TRUE(knob.startupPlayed());
    EXPECT_EQ(target("startup_shutdown"), 140);
    EXPECT_EQ(knob.animations.at("startup_shutdown")->steps.back().durationMs, 2000);
    EXPECT_EQ(knob.volumeType(), -1);
    plix::BindableScreenLogic::onScreenHidden("6141");
    // Hiding resets every animation in its order.
    EXPECT_EQ(target("startup_shutdown"), 0);
    EXPECT_EQ(target("Mute_Swap_Off"), 20);
    EXPECT_EQ(target("Unmute_Swap_Off"), 20);

    show();
    EXPECT_EQ(knob.volumeType(), 0);
    EXPECT_EQ(target("startup_shutdown"), 0);
    EXPECT_EQ(target("Unmute_Swap_Off"), 20);
}

}  // namespace
