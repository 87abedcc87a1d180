// The generated screens on the bundled sample project, through the Qt
// renderer offscreen: the controls home's close image gives way to the
// wake-screen placeholder in the virtual-switch display, and every widget the
// built tables address exists in the sample's screens.

#include <gtest/gtest.h>

#include <QApplication>
#include <QPlainTextEdit>
#include <QString>

#include "renderer/sample_project_fixture.h"
#include "screens/data/data_items.h"
#include "screens/generated/generated_screen_set.h"
#include "widgets/core_widget.h"

namespace {

class GeneratedSampleTest : public talvo::test::SampleProjectTest {
protected:
    void SetUp() override {
        SampleProjectTest::SetUp();
        SetRhmiApi(&renderer, false);
        OutsideVirtualSwitchDisplay.set(true);
        NoIviStateActive.set(false);
    }
    void TearDown() override {
        SetRhmiApi(nullptr, false);
        SampleProjectTest::TearDown();
    }

    // The alpha of a widget, or of an element of a group, of the home screen.
    std::uint32_t alphaOf(const QString& name, const QString& element = QString()) {
        RhmiWidget::Screen* home = screenNamed(QStringLiteral("vc_home"));
        if (home == nullptr) return 1000;
        QWidget* widget = home->widgetsByName.value(name);
        if (widget == nullptr) widget = home->groups.value(name);
        if (widget != nullptr && !element.isEmpty()) {
            QWidget* found = nullptr;
            for (auto* child : widget->findChildren<core_widget::Widget*>())
                if (child->property("id").toString() == element) found = child;
            widget = found;
        }
        auto* target = qobject_cast<core_widget::Widget*>(widget);
        return target == nullptr ? 1000 : target->alpha();
    }

    vz::csm::GeneratedScreenSet screens;
};

TEST_F(GeneratedSampleTest, TheCloseImageGivesWayToTheWakeScreenPlaceholder) {
    ASSERT_NE(showHome(), nullptr);
    plix::BindableScreenLogic::onScreenShown("6001");
    const QString group = QStringLiteral("grp_placeholder_WakeScreen");
    const QString element = QStringLiteral("img_placeholder_WakeScreen");
    EXPECT_EQ(alphaOf(QStringLiteral("img_close")), 100u);
    EXPECT_EQ(alphaOf(group), 0u);

    OutsideVirtualSwitchDisplay.set(false);
    EXPECT_EQ(alphaOf(QStringLiteral("img_close")), 0u);
    EXPECT_EQ(alphaOf(QStringLiteral("virtualcontrols_1_1_exitBtn_csm")), 0u);
    EXPECT_EQ(alphaOf(group), 100u);
    EXPECT_EQ(alphaOf(group, element), 100u);

    OutsideVirtualSwitchDisplay.set(true);
    EXPECT_EQ(alphaOf(QStringLiteral("img_close")), 100u);
    EXPECT_EQ(alphaOf(QStringLiteral("virtualcontrols_1_1_exitBtn_csm")), 100u);
    EXPECT_EQ(alphaOf(group), 0u);
    EXPECT_EQ(alphaOf(group, element), 0u);
    plix::BindableScreenLogic::onScreenHidden("6001");
}

// Every row of the built tables finds its widget: the renderer reports no
// missing widget while the screens show and their items change.
TEST_F(GeneratedSampleTest, EveryWidgetTheTablesAddressIsInTheSample) {
    for (QWidget* widget : QApplication::topLevelWidgets())
        if (auto* edit = qobject_cast<QPlainTextEdit*>(widget)) edit->clear();
    const char* ids[] = {"6001", "600101", "6002", "6004", "6009", "6010", "6012", "6059"};
    for (const char* id : ids) {
        SCOPED_TRACE(id);
        ASSERT_EQ(renderer.showScreen(id, 0), 0);
        settle();
        plix::BindableScreenLogic::onScreenShown(id);
    }
    OutsideVirtualSwitchDisplay.set(false);
    NoIviStateActive.set(true);
    SpeedLockoutActive.set(true);
    CompetitiveModeConfigured.set(true);
    HudSwitchedOff.set(true);
    HudBrightness.set(40);
    PinToStartRequested.set(true);
    ParkCardVehicleModel.set(true);
    NoIviStateActive.set(false);
    OutsideVirtualSwitchDisplay.set(true);
    settle();
    const QString console = talvo::test::ConsoleText();
    EXPECT_FALSE(console.contains(QStringLiteral("Widget not found"))) << console.toStdString();
    EXPECT_FALSE(console.contains(QStringLiteral("Failed to find"))) << console.toStdString();
    for (const char* id : ids) plix::BindableScreenLogic::onScreenHidden(id);
    SpeedLockoutActive.set(false);
    CompetitiveModeConfigured.set(false);
    HudSwitchedOff.set(false);
    HudBrightness.set(100);
    PinToStartRequested.set(false);
    ParkCardVehicleModel.set(false);
}

// With the traction screen shown, its radio buttons and labels take each
// traction mode as their state.
TEST_F(GeneratedSampleTest, TheTractionModeSelectsItsRadioButton) {
    ASSERT_EQ(renderer.showScreen("6012", 0), 0);
    settle();
    plix::BindableScreenLogic::onScreenShown("6012");
    const char* buttons[] = {"img_radio_button_traction_Off", "img_radio_button_traction_esc_on",
                             "img_radio_button_traction_esc_off", "img_radio_button_competitive_on"};
    for (int mode : {1, 2, 3, 4}) {
        SCOPED_TRACE(mode);
        TractionControlMode.set(static_cast<vz::csm::eVirtualControlTraction>(mode));
        for (const char* button : buttons) EXPECT_EQ(renderer.getStateSelector(button), mode) << button;
        EXPECT_EQ(renderer.getStateSelector("virtualcontrols_1_3_0_1_TractionOff_csm"), mode);
    }
    plix::BindableScreenLogic::onScreenHidden("6012");
    TractionControlMode.set(static_cast<vz::csm::eVirtualControlTraction>(3));
}

}  // namespace
