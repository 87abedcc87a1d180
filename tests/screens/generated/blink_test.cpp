// Visibilities that blink by themselves on the 20 ms tick: the passenger
// airbag screen, with the tick driven by hand.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "screens/data/data_items.h"
#include "screens/generated/generated_screen_set.h"
#include "support/fake_rhmi.h"
#include "support/log_capture.h"

namespace {

using talvo::test::FakeRhmi;

// The setWidgetAlpha calls of one widget, as its alpha values.
std::vector<std::string> AlphasOf(const FakeRhmi& fake, const std::string& widget) {
    std::vector<std::string> out;
    for (const std::string& args : fake.callsTo("setWidgetAlpha"))
        if (args.rfind(widget + ", ", 0) == 0) out.push_back(args.substr(widget.size() + 2));
    return out;
}

void ResetBlinkItems() {
    for (plix::Bindable<bool>* request :
         {&AirbagOffCalIndicatorRequested, &AirbagOnIndicatorRequested, &AirbagOffIndicatorRequested,
          &SeatBeltReminderRequested, &SeatBeltReminderCalRequested, &AirbagOnCalIndicatorRequested})
        request->set(false);
    for (plix::Bindable<int>* period :
         {&AirbagOffCalIndicatorHalfPeriod, &AirbagOnIndicatorHalfPeriod, &AirbagOffIndicatorHalfPeriod,
          &SeatBeltReminderHalfPeriod, &SeatBeltReminderCalHalfPeriod, &AirbagOnCalIndicatorHalfPeriod})
        period->set(0);
    PassengerAirbagLabelVisible.set(false);
}

class BlinkTest : public ::testing::Test {
protected:
    void SetUp() override {
        SetRhmiApi(&fake, false);
        ResetBlinkItems();
        ticksBound = TickCount20ms.callBacks.count;
    }
    void TearDown() override {
        plix::BindableScreenLogic::onScreenHidden("6132");
        ResetBlinkItems();
        SetRhmiApi(nullptr, false);
    }

    void show() {
        fake.clearCalls();
        plix::BindableScreenLogic::onScreenShown("6132");
    }
    // Advances the 20 ms tick `count` times.
    void tick(int count) {
        for (int i = 0; i < count; ++i) TickCount20ms.set(TickCount20ms.value() + 1);
    }

    FakeRhmi fake;
    talvo::test::LogCapture capture;
    vz::csm::GeneratedScreenSet screens;
    std::uint64_t ticksBound = 0;
};

TEST_F(BlinkTest, AHalfPeriodOf25ShowsAtOnceAndTogglesEvery26Ticks) {
    AirbagOffIndicatorHalfPeriod.set(25);
    AirbagOffIndicatorRequested.set(true);
    show();
    // The blink step's first run and the request's direct call.
    EXPECT_EQ(AlphasOf(fake, "grp_airbag_off"), (std::vector<std::string>{"100", "100"}));
    fake.clearCalls();
    tick(25);
    EXPECT_TRUE(AlphasOf(fake, "grp_airbag_off").empty());
    tick(1);
    EXPECT_EQ(AlphasOf(fake, "grp_airbag_off"), std::vector<std::string>{"0"});
    tick(26);
    EXPECT_EQ(AlphasOf(fake, "grp_airbag_off"), (std::vector<std::string>{"0", "100"}));
    tick(26);
    EXPECT_EQ(AlphasOf(fake, "grp_airbag_off"), (std::vector<std::string>{"0", "100", "0"}));
}

TEST_F(BlinkTest, AtShowEveryIndicatorIsPushedTwiceAndAZeroHalfPeriodIsSteady) {
    SeatBeltReminderRequested.set(true);
    show();
    for (const char* widget : {"img_airbag_off_cal", "grp_img_on", "grp_airbag_off", "img_passenger_seat_belt_cal",
                               "img_airbag_on_cal", "img_airbag_warning_cal"}) {
        SCOPED_TRACE(widget);
        EXPECT_EQ(AlphasOf(fake, widget), (std::vector<std::string>{"0", "0"}));
    }
    EXPECT_EQ(AlphasOf(fake, "img_passenger_seat_belt"), (std::vector<std::string>{"100", "100"}));
    EXPECT_EQ(AlphasOf(fake, "uiframework_passengerAirBag_csm"), std::vector<std::string>{"0"});
    fake.clearCalls();
    tick(60);
    EXPECT_TRUE(fake.calls().empty());
}

TEST_F(BlinkTest, TheOnAndWarningImagesBlinkInStep) {
    AirbagOnCalIndicatorHalfPeriod.set(3);
    AirbagOnCalIndicatorRequested.set(true);
    show();
    for (int i = 0; i < 12; ++i) {
        fake.clearCalls();
        tick(1);
        EXPECT_EQ(AlphasOf(fake, "img_airbag_on_cal"), AlphasOf(fake, "img_airbag_warning_cal"));
    }
}

// A request switched on during an off phase shows the widget at once; the
// next off phase hides it again, though the blink step last pushed "off".
TEST_F(BlinkTest, AWidgetShownByTheRequestDoesNotStayVisibleThroughAnOffPhase) {
    AirbagOffIndicatorHalfPeriod.set(25);
    show();
    fake.clearCalls();
    AirbagOffIndicatorRequested.set(true);  // the step counts down once, no push
    EXPECT_EQ(AlphasOf(fake, "grp_airbag_off"), std::vector<std::string>{"100"});
    fake.clearCalls();
    tick(24);
    EXPECT_TRUE(AlphasOf(fake, "grp_airbag_off").empty());
    tick(1);
    EXPECT_EQ(AlphasOf(fake, "grp_airbag_off"), std::vector<std::string>{"0"});
    // Switched off during an on phase: hidden at once by the request.
    tick(26);
    fake.clearCalls();
    AirbagOffIndicatorRequested.set(false);
    EXPECT_EQ(AlphasOf(fake, "grp_airbag_off"), std::vector<std::string>{"0"});
}

TEST_F(BlinkTest, HideRemovesEveryTickBindingAndANewShowStartsAfresh) {
    AirbagOffIndicatorHalfPeriod.set(25);
    AirbagOffIndicatorRequested.set(true);
    show();
    EXPECT_EQ(TickCount20ms.callBacks.count, ticksBound + 7);
    tick(10);
    plix::BindableScreenLogic::onScreenHidden("6132");
    EXPECT_EQ(TickCount20ms.callBacks.count, ticksBound);
    fake.clearCalls();
    tick(60);
    AirbagOffIndicatorRequested.set(false);
    AirbagOffIndicatorRequested.set(true);
    EXPECT_TRUE(fake.calls().empty());
    // Fresh records: visible at once, hidden after 26 ticks.
    show();
    fake.clearCalls();
    tick(25);
    EXPECT_TRUE(AlphasOf(fake, "grp_airbag_off").empty());
    tick(1);
    EXPECT_EQ(AlphasOf(fake, "grp_airbag_off"), std::vector<std::string>{"0"});
}

}  // namespace
