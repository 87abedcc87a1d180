// The brightness screen applies the display brightness as the dimming of its
// dimming view: on show, on every change and on the controller's refresh,
// except on displays that apply brightness only on request while none is
// active. On the sample, the brightness channel's message darkens the whole
// centre display.

#include "services/brightness_control_screen.h"

#include <gtest/gtest.h>

#include <QColor>
#include <QImage>
#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "app/store/shared_bindables.h"
#include "hmi/channels/rtos_handler.h"
#include "hmi/controller/hmi_data.h"
#include "renderer/sample_project_fixture.h"
#include "support/fake_rhmi.h"
#include "support/log_capture.h"
#include "support/main_loop_runner.h"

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

TEST_F(BrightnessScreenTest, TheDimmingIsWhatTheBrightnessLacksOfFull) {
    struct Case {
        unsigned short brightness;
        int alpha;
    };
    for (const Case& c : {Case{65535, 0}, Case{65534, 0}, Case{32768, 50}, Case{16384, 75}, Case{327, 100},
                          Case{0, 100}}) {
        SCOPED_TRACE(c.brightness);
        EXPECT_EQ(ics_brightness_control_screen::DimmingAlpha(c.brightness), c.alpha);
        EXPECT_EQ(ics_brightness_control_screen::BrightnessLevel(c.brightness), 100 - c.alpha);
    }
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
        EXPECT_EQ(screen.dimmingView(), "ics_dimming_view_lhd");
        screen.show();
        DisplayBrightness.set(0);
        FireRefresh();
        const std::vector<std::string> expected =
            c.applied ? std::vector<std::string>{"ics_dimming_view_lhd, 0", "ics_dimming_view_lhd, 100",
                                                 "ics_dimming_view_lhd, 100"}
                      : std::vector<std::string>{};
        EXPECT_EQ(renderer.callsTo("setDimmingViewAlpha"), expected);
        EXPECT_EQ(log.count("[ics_brightness_control_screen] RTOS is not applying the Brightness"), c.applied ? 0u : 3u);
        // A line for each new level, none for the refresh that keeps it.
        EXPECT_EQ(log.count("[ics_brightness_control_screen] Brightness 0 of 65535: level 0, ics_dimming_view_lhd "
                            "dims by 100"),
                  c.applied ? 1u : 0u);

        // Hidden, it follows nothing.
        screen.hide("7053");
        renderer.clearCalls();
        DisplayBrightness.set(65535);
        FireRefresh();
        EXPECT_EQ(renderer.count("setDimmingViewAlpha"), 0);
    }
    ics_brightness_control_screen other("7051", {[] { return false; }, [] { return std::uint8_t{0}; }});
    EXPECT_EQ(other.dimmingView(), "ics_dimming_view");
}

// Through the Qt renderer on the sample project: the brightness channel's
// message dims every pixel of the centre display, and full brightness brings
// each back.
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

    // The brightness channel's message: 0xB1, the value in bytes 4 and 5.
    void receiveBrightness(std::uint16_t value) {
        const std::uint8_t message[10] = {0xB1, 0, 0, 0, static_cast<std::uint8_t>(value & 0xFF),
                                          static_cast<std::uint8_t>(value >> 8)};
        ASSERT_EQ(vz::csm::RtosHandler::handleBrightnessMessage(message, 10, sizeof message), 1);
        talvo::test::DrainMainLoop();
        settle();
    }
    QImage centreDisplay() {
        return renderer.displayWidget(0)->grab().toImage().convertToFormat(QImage::Format_RGB32);
    }
};

TEST_F(BrightnessEndToEnd, TheBrightnessMessageDimsTheWholeCentreDisplay) {
    ics_brightness_control_screen screen("7051", {[] { return false; }, [] { return std::uint8_t{0}; }});
    ASSERT_NE(showBench(), nullptr);
    // The development strip, in the display's lower right corner.
    ASSERT_EQ(renderer.showScreen("70000", 0), 0);
    // As the controller shows it once the model runs.
    ASSERT_EQ(renderer.showScreen("7051", 0), 0);
    settle();
    screen.show();
    const QImage full = centreDisplay();
    ASSERT_FALSE(full.isNull());

    // Lit points over the whole display: the bench in its upper left, the
    // strip beyond it.
    std::vector<QPoint> lit;
    for (int y = 4; y < full.height(); y += 8)
        for (int x = 4; x < full.width(); x += 8)
            if (QColor(full.pixel(x, y)).lightness() >= 48) lit.push_back(QPoint(x, y));
    ASSERT_GT(lit.size(), 50u);
    const QPoint farthest = *std::max_element(lit.begin(), lit.end(), [](QPoint a, QPoint b) {
        return a.x() + a.y() < b.x() + b.y();
    });
    EXPECT_GT(farthest.x() + farthest.y(), 1280 + 720) << "lit beyond 1280x720";

    receiveBrightness(0x4000);
    const QImage dim = centreDisplay();
    for (const QPoint& point : lit) {
        SCOPED_TRACE(std::to_string(point.x()) + "," + std::to_string(point.y()));
        ASSERT_LT(QColor(dim.pixel(point)).lightness(), QColor(full.pixel(point)).lightness() / 2);
    }
    // Still shown below the layer.
    EXPECT_NE(screenNamed(QStringLiteral("widget_bench")), nullptr);

    // Full brightness: each point as lit as before (but for what blinks, such
    // as the bench's text cursor).
    receiveBrightness(0xFFFF);
    const QImage back = centreDisplay();
    std::size_t restored = 0;
    for (const QPoint& point : lit) restored += back.pixel(point) == full.pixel(point) ? 1 : 0;
    EXPECT_GE(restored * 100, lit.size() * 98) << restored << " of " << lit.size();
    screen.hide("7051");
}

}  // namespace
