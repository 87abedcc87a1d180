// The generated screens on the bundled sample project, through the Qt
// renderer offscreen: the controls home's close image gives way to the
// wake-screen placeholder in the virtual-switch display, and every widget the
// built tables address exists in the sample's screens.

#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <QPlainTextEdit>
#include <QString>

#include "renderer/sample_project_fixture.h"
#include "screens/data/data_items.h"
#include "screens/generated/generated_screen_set.h"
#include "widgets/core_widget.h"
#include "widgets/label_widget.h"

namespace {

// Drives real widgets of the sample project from the data items and reads the result back as
// alpha, text, state or drawn image. A test first displays a screen in the renderer, then calls
// onScreenShown with an id to bind the generated rows, and from then on each item it sets reaches
// the widgets. The items outlive a test, and the clean-up here only detaches the renderer, so the
// test bodies hide their screens and put changed items back themselves.
class GeneratedSampleTest : public talvo::test::SampleProjectTest {
protected:
    void SetUp() override {
        SampleProjectTest::SetUp();
        SetRhmiApi(&renderer, false);
        // Fixes the start state of the home test, whose first alphas would otherwise depend on
        // what an earlier test left in these items.
        OutsideVirtualSwitchDisplay.set(true);
        NoIviStateActive.set(false);
    }
    void TearDown() override {
        // Detached before the base class cleans up, so no renderer call made during that can still
        // arrive through the API.
        SetRhmiApi(nullptr, false);
        SampleProjectTest::TearDown();
    }

    // The alpha of a widget, or of an element of a group, of the home screen.
    std::uint32_t alphaOf(const QString& name, const QString& element = QString()) {
        RhmiWidget::Screen* home = screenNamed(QStringLiteral("vc_home"));
        // 1000 lies outside the 0 to 100 these tests expect, so a missing screen, group or element
        // fails the comparison instead of passing as hidden.
        if (home == nullptr) return 1000;
        QWidget* widget = home->widgetsByName.value(name);
        if (widget == nullptr) widget = home->groups.value(name);
        if (widget != nullptr && !element.isEmpty()) {
            QWidget* found = nullptr;
            for (auto* child : widget->findChildren<core_widget::Widget*>())
                if (child->property("id").toString() == element) found = child;
            // Assigned even when nothing matched: a missing element must end as 1000, not fall
            // back to the alpha of its group.
            widget = found;
        }
        // qobject_cast gives null both for a null pointer and for a widget of another class, so
        // one check covers the two.
        auto* target = qobject_cast<core_widget::Widget*>(widget);
        return target == nullptr ? 1000 : target->alpha();
    }

    // Not used by name in the tests: the static onScreenShown and onScreenHidden reach its screens
    // by id, so it has to exist for as long as a test binds any.
    vz::csm::GeneratedScreenSet screens;
};

// One item drives both sides in opposite directions: true gives the close image 100 and the
// placeholder 0, false the reverse. Going there and back shows that the rows follow each change
// and not just the first push. The placeholder's group and its inner image each have an alpha of
// their own, so both are read.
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
    // Text left in a log window by something earlier would trip the checks for missing widgets at
    // the end.
    for (QWidget* widget : QApplication::topLevelWidgets())
        if (auto* edit = qobject_cast<QPlainTextEdit*>(widget)) edit->clear();
    const char* ids[] = {"6001", "600101", "6002", "6004", "6009", "6010", "6012", "6059",
                         "6132", "7015", "8034", "9001", "6090", "6091", "6100", "6110",
                         "6015", "6089", "6141", "6097", "7072"};
    // No screen is hidden in this loop, so all of them stay bound together and one item change
    // below reaches its rows on every listed screen that uses it.
    for (const char* id : ids) {
        SCOPED_TRACE(id);
        ASSERT_EQ(renderer.showScreen(id, 0), 0);
        settle();
        plix::BindableScreenLogic::onScreenShown(id);
    }
    // The time display's label is part of the sample's climate bar.
    plix::BindableScreenLogic::onScreenShown("9011");
    // Setting an item to the value it already has pushes nothing, so the values here differ from
    // those put back at the end. The display and no-IVI items are switched both ways, which also
    // leaves them as SetUp had them; that is why the clean-up below does not list them.
    OutsideVirtualSwitchDisplay.set(false);
    NoIviStateActive.set(true);
    SpeedLockoutActive.set(true);
    CompetitiveModeConfigured.set(true);
    HudSwitchedOff.set(true);
    HudBrightness.set(40);
    ApaExitButtonVisible.set(true);
    ApaCameraViewsVisible.set(true);
    ApaManeuverProgress.set(30);
    FrontSeatCoolButtonsVisible.set(true);
    UpaSymbol2RearViewActive.set(true);
    RearPedestrianAlertRearViewActive.set(true);
    TimeOfDayText.set("10:05");
    PinToStartRequested.set(true);
    ParkCardVehicleModel.set(true);
    PinToStartKeyState1.set(1);
    PinToStartEntryStatus2.set(static_cast<vz::csm::ePinStatus>(3));
    PinToStartIncorrectNoteVisible.set(true);
    PinToStartNotePluralCategory.set(1);
    CompanionAppName.set("Park App");
    PPMShwVehOffSwMnReqd.set(true);
    PinToStartRemainingPercent.set(40);
    NoIviStateActive.set(false);
    OutsideVirtualSwitchDisplay.set(true);
    settle();
    const QString console = talvo::test::ConsoleText();
    EXPECT_FALSE(console.contains(QStringLiteral("Widget not found"))) << console.toStdString();
    EXPECT_FALSE(console.contains(QStringLiteral("Failed to find"))) << console.toStdString();
    // Unbound first, so that putting the items back moves no widgets.
    for (const char* id : ids) plix::BindableScreenLogic::onScreenHidden(id);
    plix::BindableScreenLogic::onScreenHidden("9011");
    SpeedLockoutActive.set(false);
    CompetitiveModeConfigured.set(false);
    HudSwitchedOff.set(false);
    HudBrightness.set(100);
    ApaExitButtonVisible.set(false);
    ApaCameraViewsVisible.set(false);
    ApaManeuverProgress.set(0);
    FrontSeatCoolButtonsVisible.set(false);
    UpaSymbol2RearViewActive.set(false);
    RearPedestrianAlertRearViewActive.set(false);
    TimeOfDayText.set(std::string());
    PinToStartRequested.set(false);
    ParkCardVehicleModel.set(false);
    PinToStartKeyState1.set(0);
    PinToStartEntryStatus2.set(static_cast<vz::csm::ePinStatus>(0));
    PinToStartIncorrectNoteVisible.set(false);
    PinToStartNotePluralCategory.set(0);
    CompanionAppName.set(std::string());
    PPMShwVehOffSwMnReqd.set(false);
    PinToStartRemainingPercent.set(0);
}

// With the pin-to-start screen shown, the counted notes take the plural form
// their category selects, with the count in place; the forgotten-PIN note
// names the companion app in both places of the project's text.
TEST_F(GeneratedSampleTest, ThePinToStartNotesFollowTheirPluralCategory) {
    ASSERT_EQ(renderer.showScreen("6091", 0), 0);
    settle();
    // Set before onScreenShown, so the texts checked first come from the push at show and not from
    // a later change.
    VirtKeyPinToStrtRmnAtmp.set(1);
    VirtKeyPinToStrtVldPINMaxTm.set(5);
    PinToStartIncorrectNoteVisible.set(true);
    plix::BindableScreenLogic::onScreenShown("6091");
    const QString screen = QStringLiteral("vc_pin_to_start");
    auto* incorrect = widgetOf<vz_widgets::LabelWidget>(screen, QStringLiteral("choreography_9_1F_IncorrectPassCode_csm"));
    auto* expired = widgetOf<vz_widgets::LabelWidget>(screen, QStringLiteral("choreography_9_5F_TimerExpired_csm"));
    auto* forgot = widgetOf<vz_widgets::LabelWidget>(screen, QStringLiteral("choreography_9_1F_ForgotPINNote_csm"));
    ASSERT_NE(incorrect, nullptr);
    ASSERT_NE(expired, nullptr);
    ASSERT_NE(forgot, nullptr);
    // The category alone picks the form, not the count: category 0 gives "attempts" even for a
    // count of 1.
    EXPECT_EQ(incorrect->text(), QStringLiteral("Incorrect passcode. 1 attempts left."));
    EXPECT_EQ(incorrect->alpha(), 100u);

    // Both notes share the category, so the expired note turns singular too and reads "5 minute"
    // with its count of 5.
    PinToStartNotePluralCategory.set(1);
    EXPECT_EQ(incorrect->text(), QStringLiteral("Incorrect passcode. 1 attempt left."));
    EXPECT_EQ(expired->text(), QStringLiteral("Time expired. Try again in 5 minute."));
    PinToStartNotePluralCategory.set(5);
    EXPECT_EQ(incorrect->text(), QStringLiteral("Incorrect passcode. 1 attempts left."));

    CompanionAppName.set("Park App");
    EXPECT_EQ(forgot->text(), QStringLiteral("Forgot your PIN? Open Park App on your phone and set a new one in Park App."));
    plix::BindableScreenLogic::onScreenHidden("6091");
    CompanionAppName.set(std::string());
    PinToStartNotePluralCategory.set(0);
    PinToStartIncorrectNoteVisible.set(false);
    VirtKeyPinToStrtRmnAtmp.set(0);
    VirtKeyPinToStrtVldPINMaxTm.set(0);
}

// With the traction screen shown, its radio buttons and labels take each
// traction mode as their state.
TEST_F(GeneratedSampleTest, TheTractionModeSelectsItsRadioButton) {
    ASSERT_EQ(renderer.showScreen("6012", 0), 0);
    settle();
    plix::BindableScreenLogic::onScreenShown("6012");
    const char* buttons[] = {"img_radio_button_traction_Off", "img_radio_button_traction_esc_on",
                             "img_radio_button_traction_esc_off", "img_radio_button_competitive_on"};
    // The buttons get the mode number itself, not an on or off flag each: at mode 2 all four, and
    // the label, report state 2.
    for (int mode : {1, 2, 3, 4}) {
        SCOPED_TRACE(mode);
        TractionControlMode.set(static_cast<vz::csm::eVirtualControlTraction>(mode));
        for (const char* button : buttons) EXPECT_EQ(renderer.getStateSelector(button), mode) << button;
        EXPECT_EQ(renderer.getStateSelector("virtualcontrols_1_3_0_1_TractionOff_csm"), mode);
    }
    plix::BindableScreenLogic::onScreenHidden("6012");
    TractionControlMode.set(static_cast<vz::csm::eVirtualControlTraction>(3));
}

// With the climate bar shown, the fan level picks the fan image's state and
// the time of day is the time label's text.
TEST_F(GeneratedSampleTest, TheClimateBarFollowsTheFanLevelAndTheTime) {
    ASSERT_EQ(renderer.showScreen("9001", 0), 0);
    settle();
    plix::BindableScreenLogic::onScreenShown("9001");
    // Two ids are bound on one displayed screen: 9001 for the fan image and 9011 for the time
    // label.
    plix::BindableScreenLogic::onScreenShown("9011");
    RhmiWidget::Screen* climate = screenNamed(QStringLiteral("hvac_dual_zone"));
    ASSERT_NE(climate, nullptr);
    QWidget* fan = nullptr;
    for (auto* child : climate->groups.value(QStringLiteral("grp_fan_level_modeman"))->findChildren<QWidget*>())
        if (child->property("id").toString() == QStringLiteral("img_fan_level")) fan = child;
    ASSERT_NE(fan, nullptr);
    // Level 0 draws the plain fan, 1 and automatic (9) the lit one.
    auto drawnAt = [&](int level) {
        FrontFanLevelState.set(level);
        settle();
        return fan->grab().toImage();
    };
    // The images are compared with each other, so no stored picture is needed. Drawing level 0
    // again at the end shows that the grabs are repeatable and that the level made the difference.
    const QImage plain = drawnAt(0);
    const QImage lit = drawnAt(1);
    EXPECT_NE(plain, lit);
    EXPECT_EQ(drawnAt(9), lit);
    EXPECT_EQ(drawnAt(0), plain);
    auto* time = widgetOf<vz_widgets::LabelWidget>(QStringLiteral("hvac_dual_zone"), QStringLiteral("dyn_lbl_time"));
    ASSERT_NE(time, nullptr);
    TimeOfDayText.set("10:05");
    EXPECT_EQ(time->text(), QStringLiteral("10:05"));
    TimeOfDayText.set("10:06");
    EXPECT_EQ(time->text(), QStringLiteral("10:06"));
    plix::BindableScreenLogic::onScreenHidden("9011");
    plix::BindableScreenLogic::onScreenHidden("9001");
    TimeOfDayText.set(std::string());
}

// On the shown airbag screen a blink of half period 25 shows the indicator at
// once, hides it 26 ticks later and shows it again after 52.
TEST_F(GeneratedSampleTest, AnIndicatorBlinksOnTheTick) {
    ASSERT_EQ(renderer.showScreen("6132", 0), 0);
    settle();
    AirbagOffIndicatorHalfPeriod.set(25);
    AirbagOffIndicatorRequested.set(true);
    plix::BindableScreenLogic::onScreenShown("6132");
    RhmiWidget::Screen* airbag = screenNamed(QStringLiteral("vc_airbag_indicator"));
    ASSERT_NE(airbag, nullptr);
    auto* indicator = qobject_cast<core_widget::Widget*>(airbag->widgetsByName.value(QStringLiteral("grp_airbag_off")));
    ASSERT_NE(indicator, nullptr);
    // Steps by one so that the bound rows see each tick, and counts from the current value, so the
    // start of the counter does not matter.
    auto tick = [](int count) {
        for (int i = 0; i < count; ++i) TickCount20ms.set(TickCount20ms.value() + 1);
    };
    // With half period 25 the phase changes once more than 25 ticks have passed: still 100 at tick
    // 25, 0 at tick 26, and 100 again at 26 + 26 = 52.
    EXPECT_EQ(indicator->alpha(), 100u);
    tick(25);
    EXPECT_EQ(indicator->alpha(), 100u);
    tick(1);
    EXPECT_EQ(indicator->alpha(), 0u);
    tick(26);
    EXPECT_EQ(indicator->alpha(), 100u);
    plix::BindableScreenLogic::onScreenHidden("6132");
    AirbagOffIndicatorRequested.set(false);
    AirbagOffIndicatorHalfPeriod.set(0);
}

}  // namespace
