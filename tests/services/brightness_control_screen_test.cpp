// The brightness screen applies the display brightness as the dimming of its
// layer: on show, on every change and on the controller's refresh, except on
// displays that apply brightness only on request while none is active.

#include "services/brightness_control_screen.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "app/store/shared_bindables.h"
#include "hmi/controller/hmi_data.h"
#include "renderer/sample_project_fixture.h"
#include "support/fake_rhmi.h"
#include "support/log_capture.h"
#include "widgets/image_widget.h"

namespace {

using vz::csm::ics_brightness_control_screen;

void FireRefresh() {
    BrightnessRefreshEvent.invokeCallBacks();
    BrightnessRefreshEvent.invokeNoDataChangeCallBacks();
}

class BrightnessScreenTest : public ::testing::Test {
protected:
    void SetUp() override {
        SetRhmiApi(&renderer, false);
        DisplayBrightness.set(65535);
    }
    void TearDown() override {
        SetRhmiApi(nullptr, false);
        DisplayBrightness.set(65535);
    }

    talvo::test::FakeRhmi renderer;
};

TEST_F(BrightnessScreenTest, DimmingRunsFromNoneAtFullBrightnessToEightyAtZero) {
    EXPECT_EQ(ics_brightness_control_screen::DimmingAlpha(65535), 0);
    EXPECT_EQ(ics_brightness_control_screen::DimmingAlpha(32768), 40);
    EXPECT_EQ(ics_brightness_control_screen::DimmingAlpha(0), 80);
}

TEST_F(BrightnessScreenTest, AppliesOnShowChangeAndRefreshUnlessOnRequestWithoutRequest) {
    struct Case {
        bool onRequest;
        std::uint8_t statusFlag;
        bool applied;
    };
    for (const Case& c : {Case{false, 0, true}, Case{false, 1, true}, Case{true, 1, true}, Case{true, 0, false}}) {
        SCOPED_TRACE(std::to_string(c.onRequest) + "/" + std::to_string(c.statusFlag));
        renderer.clearCalls();
        talvo::test::LogCapture log;
        ics_brightness_control_screen screen("7053", {[&] { return c.onRequest; }, [&] { return c.statusFlag; }});
        EXPECT_EQ(screen.dimmingWidget(), "7053_img_brightness_dimming");
        screen.show();
        DisplayBrightness.set(0);
        FireRefresh();
        const std::vector<std::string> expected =
            c.applied ? std::vector<std::string>{"7053_img_brightness_dimming, 0", "7053_img_brightness_dimming, 80",
                                                 "7053_img_brightness_dimming, 80"}
                      : std::vector<std::string>{};
        EXPECT_EQ(renderer.callsTo("setWidgetAlpha"), expected);
        EXPECT_EQ(log.count("[ics_brightness_control_screen] RTOS is not applying the Brightness"), c.applied ? 0u : 3u);

        // Hidden, it follows nothing.
        screen.hide("7053");
        renderer.clearCalls();
        DisplayBrightness.set(65535);
        FireRefresh();
        EXPECT_EQ(renderer.count("setWidgetAlpha"), 0);
    }
}

// Through the Qt renderer on the sample project: the brightness screen's
// layer follows the display brightness that the simulator's slider sets.
class BrightnessEndToEnd : public talvo::test::SampleProjectTest {
protected:
    void SetUp() override {
        SampleProjectTest::SetUp();
        SetRhmiApi(&renderer, false);
        DisplayBrightness.set(65535);
    }
    void TearDown() override {
        SetRhmiApi(nullptr, false);
        DisplayBrightness.set(65535);
        SampleProjectTest::TearDown();
    }
};

TEST_F(BrightnessEndToEnd, TheDimmingLayerFollowsTheDisplayBrightness) {
    ics_brightness_control_screen screen("7051", {[] { return false; }, [] { return std::uint8_t{0}; }});
    ASSERT_NE(showBench(), nullptr);
    ASSERT_EQ(renderer.showScreen("7051", 0), 0);
    settle();
    screen.show();
    auto* layer = widgetOf<vz_widgets::ImageWidget>(QStringLiteral("brightness_control"),
                                                    QStringLiteral("7051_img_brightness_dimming"));
    ASSERT_NE(layer, nullptr);
    EXPECT_EQ(layer->alpha(), 0u);

    for (unsigned short brightness : {0, 16384, 65535}) {
        SCOPED_TRACE(brightness);
        DisplayBrightness.set(brightness);
        settle();
        EXPECT_EQ(layer->alpha(), static_cast<std::uint32_t>(ics_brightness_control_screen::DimmingAlpha(brightness)));
        EXPECT_EQ(layer->isVisible(), brightness != 65535) << "a layer without dimming is not drawn";
    }
    // The home screen below stays shown.
    EXPECT_NE(screenNamed(QStringLiteral("widget_bench")), nullptr);
    screen.hide("7051");
}

}  // namespace
