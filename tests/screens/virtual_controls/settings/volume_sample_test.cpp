// End to end on the sample project in the Qt renderer: the Android side's
// volume report reaches the shown volume overlay "6141", the generated
// screen puts the scaled bar value on its animation widget, the bar comes
// in as the 20 ms tick steps the animations, and it withdraws once twelve
// counts of the 240 ms tick have passed.

#include <gtest/gtest.h>

#include <QApplication>
#include <cstdint>

#include "hmi/channels/rtos_handler.h"
#include "hmi/controller/hmi_data.h"
#include "hmi/controller/zerm.h"
#include "plix/screen/rhmi_callbacks.h"
#include "plix/screen/screen_base.h"
#include "screens/sample_logic_fixture.h"
#include "screens/generated/generated_screens.h"
#include "screens/virtual_controls/settings/volume_knob.h"
#include "support/main_loop_runner.h"
#include "widgets/custom_widget.h"
#include "widgets/widget_callback_dispatcher.h"

namespace {

std::int64_t gClockNs = 0;
std::int64_t TestClock() { return gClockNs; }

class VolumeSample : public talvo::test::SampleLogicTest {
protected:
    void SetUp() override {
        SampleLogicTest::SetUp();
        vz::csm::Zerm::instance();
        plix::ScreenBase::setAnimationClock(&TestClock);
        Data_TICK_240MS.set(10);
    }
    void TearDown() override {
        renderer.hideScreen("6141");
        deliverToApplication();
        plix::ScreenBase::runningAnimations().clear();
        plix::ScreenBase::setAnimationClock(nullptr);
        SampleLogicTest::TearDown();
    }
    // Steps the animations as the 20 ms tick does, over the given time and
    // one tick more: a run's clock starts at its first tick.
    void run(int ms) {
        for (int t = 0; t <= ms; t += 20) {
            gClockNs += 20'000'000;
            plix::ScreenBase::stepAnimations();
        }
        deliverToApplication();
    }
    static void android(std::uint8_t type, std::uint8_t a, std::uint8_t b, std::uint8_t c) {
        const std::uint8_t message[4] = {type, a, b, c};
        vz::csm::RtosHandler::handleAndroidMessage(message, sizeof message);
    }
    // The frame of a named animation on the overlay's custom widgets.
    int frame(const char* name) {
        RhmiWidget::Screen* screen = screenNamed(QStringLiteral("vc_volume"));
        if (screen == nullptr) return -1;
        for (QWidget* widget : screen->customWidgets)
            if (auto* custom = dynamic_cast<vz_widgets::CustomWidget*>(widget))
                if (custom->hasAnimation(QString::fromLatin1(name))) return custom->frames().value(name);
        return -1;
    }

    vz::csm::Screen_6141 generated;
    vz::csm::ics_volume_knob knob;
};

TEST_F(VolumeSample, AVolumeReportDrawsTheScaledBarWhichWithdrawsAfterItsTimeOut) {
    ASSERT_EQ(renderer.showScreen("6141", 0), 0);
    deliverToApplication();
    ASSERT_TRUE(knob.shown);
    run(2000);
    EXPECT_EQ(frame("startup_shutdown"), 140);

    android(22, 63, 10, 50);  // scale, minimum and maximum cap
    android(23, 60, 0, 0);    // volume 60, sound on
    deliverToApplication();
    EXPECT_EQ(frame("audio_progress"), 793);
    EXPECT_EQ(frame("SetMinLimit"), 158);
    EXPECT_EQ(frame("SetMaxLimit"), 207);
    run(200);
    EXPECT_EQ(frame("Progress_Swap_On"), 20);

    for (int count = 0; count < 11; ++count) Data_TICK_240MS.set(Data_TICK_240MS.value() + 1);
    run(200);
    EXPECT_EQ(frame("Progress_Swap_On"), 20);
    Data_TICK_240MS.set(Data_TICK_240MS.value() + 1);
    run(200);
    EXPECT_EQ(frame("Progress_Swap_On"), 0);
}

}  // namespace
