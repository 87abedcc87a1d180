// The climate handlers on the bundled sample project, through the Qt renderer
// offscreen: with the dual-zone climate bar shown, a fan button press goes
// out as a request, the desktop responder answers, and the bar draws the new
// fan level; the sync button takes its lit image the same way.

#include <gtest/gtest.h>

#include <QImage>

#include "handler_fixture.h"
#include "renderer/sample_project_fixture.h"
#include "screens/generated/generated_screen_set.h"
#include "widgets/image_widget.h"

namespace {

using talvo::test::SetPool;
using talvo::test::Shown;
using vz::csm::HvacScreenBase;

class ClimateSample : public talvo::test::SampleProjectTest {
protected:
    void SetUp() override {
        SampleProjectTest::SetUp();
        SetRhmiApi(&renderer, false);
        vz::csm::HvacSimulation::instance();
        talvo::test::ResetClimatePools();
    }
    void TearDown() override {
        vz::csm::VDataHelper::getInstance().ClearScreenTimer();
        talvo::test::ResetClimatePools();
        // The renderer belongs to the fixture, so the global pointer to it is cleared before the
        // base class tears down.
        SetRhmiApi(nullptr, false);
        SampleProjectTest::TearDown();
    }

    // Looks an element up by its "id" property inside one group of the dual-zone screen. A missing
    // screen, group or element gives null, so callers assert on the result before using it.
    QWidget* elementOf(const QString& group, const QString& element) {
        RhmiWidget::Screen* climate = screenNamed(QStringLiteral("hvac_dual_zone"));
        if (climate == nullptr || climate->groups.value(group) == nullptr) return nullptr;
        for (auto* child : climate->groups.value(group)->findChildren<QWidget*>())
            if (child->property("id").toString() == element) return child;
        return nullptr;
    }

    vz::csm::GeneratedScreenSet screens;
};

TEST_F(ClimateSample, AFanPressIsAnsweredAndDrawn) {
    ASSERT_EQ(renderer.showScreen("9001", 0), 0);
    settle();
    plix::BindableScreenLogic::onScreenShown("9001");
    QWidget* fanImage = elementOf(QStringLiteral("grp_fan_level_modeman"), QStringLiteral("img_fan_level"));
    ASSERT_NE(fanImage, nullptr);

    // State 2 is a non-automatic blower state, so the fan shows its level.
    SetPool(IndBlwStngStFrt, 2);
    HvacScreenBase::HvacFanSpeedControl fan(hvac_type::FrontFan);
    Shown shown(fan, IndBlwStngLvlFrt, IndBlwStngStFrt);
    settle();
    // Taken once the handler is shown and drawing has settled, so later differences come from the
    // fan presses.
    const QImage plain = fanImage->grab().toImage();

    // Event 9402 raises the level from the reset value 0 to 1; the request has to be answered
    // before the pool and the image change, hence the settle before the checks.
    EXPECT_TRUE(fan.handleEvent(9402));
    settle();
    EXPECT_EQ(IndBlwStngLvlFrt.value(), 1);
    EXPECT_EQ(HvacFrontFanLevelState.value(), 1);
    EXPECT_NE(fanImage->grab().toImage(), plain);

    EXPECT_TRUE(fan.handleEvent(9401));
    settle();
    // Event 9401 brings the level back to 0, and the image must match the first one exactly, which
    // ties the earlier difference to the level.
    EXPECT_EQ(fanImage->grab().toImage(), plain);
    plix::BindableScreenLogic::onScreenHidden("9001");
}

TEST_F(ClimateSample, TheSyncPressLightsTheSyncButton) {
    ASSERT_EQ(renderer.showScreen("9001", 0), 0);
    settle();
    plix::BindableScreenLogic::onScreenShown("9001");
    auto* syncButton = widgetOf<vz_widgets::ImageWidget>(QStringLiteral("hvac_dual_zone"), QStringLiteral("img_btn_Sync"));
    ASSERT_NE(syncButton, nullptr);

    HvacScreenBase::HvacSync sync(hvac_type::Sync);
    Shown shown(sync, IndSYNC_All);
    settle();
    EXPECT_EQ(syncButton->currentImage().url, QStringLiteral("strip_fan.png"));
    // The same event switches sync both ways: the pool starts false after the reset, so the first
    // press lights the button and the second returns the plain image.
    EXPECT_TRUE(sync.handleEvent(9411));
    settle();
    EXPECT_EQ(syncButton->currentImage().url, QStringLiteral("strip_fan_on.png"));
    EXPECT_TRUE(sync.handleEvent(9411));
    settle();
    EXPECT_EQ(syncButton->currentImage().url, QStringLiteral("strip_fan.png"));
    plix::BindableScreenLogic::onScreenHidden("9001");
}

}  // namespace
