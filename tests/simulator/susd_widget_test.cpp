#include "simulator/susd_widget.h"

#include <gtest/gtest.h>

#include <QGroupBox>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <string>
#include <vector>

#include "platform/susd_client.h"
#include "simulator/dev_simulation.h"
#include "support/calibration_setup.h"
#include "support/log_capture.h"

namespace {

using Lines = std::vector<std::string>;

// What the registered listeners were called with.
Lines& Reports() {
    // The listeners are registered as plain function pointers and can't carry a capture, so they
    // share this one list. It outlives each test and has to be cleared between them.
    static Lines lines;
    return lines;
}

int SystemListener(int current, int previous) {
    Reports().push_back("system " + std::to_string(current) + " " + std::to_string(previous));
    return 0;
}
int PlcListener(int current, int previous) {
    Reports().push_back("plc " + std::to_string(current) + " " + std::to_string(previous));
    return 0;
}
// Unlike the other two listeners this one gets no previous value: "anim 1 5 -1" is state 1, type
// 5, mode -1.
int AnimListener(int state, int type, int mode) {
    Reports().push_back("anim " + std::to_string(state) + " " + std::to_string(type) + " " + std::to_string(mode));
    return 0;
}

// The panel's own lines (other threads may log meanwhile).
Lines SusdSimLines(const talvo::test::LogCapture& capture) {
    Lines own;
    for (const std::string& line : capture.lines())
        if (line.rfind("[SusdSim]", 0) == 0) own.push_back(line);
    return own;
}

class SusdWidgetTest : public ::testing::Test {
protected:
    void SetUp() override {
        talvo::test::PrepareCalibrationSettings();
        platform::susd::Reset();
        Reports().clear();
    }
    // Registered listeners outlive the panel, so they are dropped here too and not left for
    // whichever test runs next.
    void TearDown() override { platform::susd::Reset(); }

    static void registerAll() {
        susd_register_plc_state_listener(&PlcListener);
        susd_register_anim_state_listener(&AnimListener);
        susd_register_system_state_listener(&SystemListener);
    }
    // Button texts have the form "NAME (value)". Matching up to the " (" keeps a name from finding
    // a longer one that starts the same way. ADD_FAILURE is used because gtest's fatal assertions
    // need a function that returns void.
    static QRadioButton* button(SusdWidget& panel, const char* name) {
        for (QRadioButton* b : panel.findChildren<QRadioButton*>())
            if (b->text().startsWith(QString::fromLatin1(name) + " (")) return b;
        ADD_FAILURE() << name;
        return nullptr;
    }
    // Gives an empty string when no button in the box is checked, which then fails the comparison
    // with an expected text.
    static QString checkedIn(SusdWidget& panel, const char* box) {
        for (QRadioButton* b : panel.findChild<QGroupBox*>(box)->findChildren<QRadioButton*>())
            if (b->isChecked()) return b->text();
        return QString();
    }
    // click() runs the connected slots before it returns, so callers can compare the reports right
    // after it.
    static void click(SusdWidget& panel, const char* name) { panel.findChild<QPushButton*>(name)->click(); }
};

TEST_F(SusdWidgetTest, BuildingSelectsTheFirstNamesAndLogsButCallsNoListener) {
    // Registered before the panel is built; otherwise the empty list below would prove nothing.
    registerAll();
    talvo::test::LogCapture capture;
    SusdWidget panel;
    EXPECT_TRUE(Reports().empty());
    // Four pairs in the order system, PLC, animation type, mode, each starting from a previous
    // value of 0. The animation state has no pair, though its first button is checked as well.
    EXPECT_EQ(SusdSimLines(capture), (Lines{"[SusdSim] mCurrentValue = , 7", "[SusdSim] mPreviousValue = , 0",
                                      "[SusdSim] mCurrentValue = , 65535", "[SusdSim] mPreviousValue = , 0",
                                      "[SusdSim] mCurrentValue = , 5", "[SusdSim] mPreviousValue = , 0",
                                      "[SusdSim] mCurrentValue = , -1", "[SusdSim] mPreviousValue = , 0"}));
    EXPECT_EQ(checkedIn(panel, "mSystemStates"), "SUSD_SYS_STATE_ACCESSORY (7)");
    EXPECT_EQ(checkedIn(panel, "mPlcStates"), "SUSD_PLC_STATE_ALL (65535)");
    EXPECT_EQ(checkedIn(panel, "mAnmationStates"), "SUSD_ANIMATION_PLAY (0)");
    EXPECT_EQ(checkedIn(panel, "mAnmationTypes"), "SUSD_ANIM_APPROACH (5)");
    EXPECT_EQ(checkedIn(panel, "mDrivedMode"), "SUSD_DERIVED_POWER_MODE_NONE (-1)");

    // Buttons stand in value order.
    QStringList derived;
    for (QRadioButton* b : panel.findChild<QGroupBox*>("mDrivedMode")->findChildren<QRadioButton*>())
        derived << b->text();
    EXPECT_EQ(derived, (QStringList{"SUSD_DERIVED_POWER_MODE_NONE (-1)", "SUSD_DERIVED_POWER_MODE_OFF (0)",
                                    "SUSD_DERIVED_POWER_MODE_ON (1)"}));
    EXPECT_EQ(panel.findChild<QGroupBox*>("mSystemStates")->findChildren<QRadioButton*>().size(), 18);
    EXPECT_EQ(panel.findChild<QGroupBox*>("mPlcStates")->findChildren<QRadioButton*>().size(), 14);
}

TEST_F(SusdWidgetTest, SequencesReportEachStepWithItsPrevious) {
    SusdWidget panel;  // listeners registered after the panel is built are used
    registerAll();
    click(panel, "mPbPrepareShutDown");
    // Two system steps, then the PLC one. The previous value of each step is the current value of
    // the one before in its group: 7 to 8, then 8 to 3.
    EXPECT_EQ(Reports(), (Lines{"system 8 7", "system 3 8", "plc 256 65535"}));

    Reports().clear();
    button(panel, "SUSD_SYS_STATE_ANIMINIT")->setChecked(true);
    click(panel, "mPbResume");
    // Resuming reports the PLC state before the system state. Its previous 256 comes from the
    // shutdown above, as clearing the reports does not touch the panel's state.
    EXPECT_EQ(Reports(), (Lines{"system 1 3", "plc 4096 256", "system 5 1"}));

    Reports().clear();
    click(panel, "mPbShutDown");
    click(panel, "mPbShutDown");  // already checked: nothing
    EXPECT_EQ(Reports(), (Lines{"system 0 5"}));

    // Unchecking the states box leaves the buttons outside it working.
    panel.findChild<QGroupBox*>("groupBox")->setChecked(false);
    Reports().clear();
    click(panel, "mPbPrepareShutDown");
    // Starts from where the steps above ended: system 0 after the shutdown, PLC 4096 after the
    // resume.
    EXPECT_EQ(Reports(), (Lines{"system 8 0", "system 3 8", "plc 256 4096"}));
}

// Asked, the service tells the system state it is in: the one its panel
// shows, from the one checked at start to the one chosen last.
TEST_F(SusdWidgetTest, AskedTheServiceTellsTheSystemStateItsPanelShows) {
    registerAll();
    SusdWidget panel;
    // 42 differs from the states expected below, so a query that returned 0 without writing would
    // be noticed.
    int state = 42;
    EXPECT_EQ(plix::QuerySusdPanelSystemState(&state), 0);
    EXPECT_EQ(state, SUSD_SYS_STATE_ACCESSORY);
    EXPECT_TRUE(Reports().empty()) << "telling it is no report";
    button(panel, "SUSD_SYS_STATE_RUN")->click();
    EXPECT_EQ(plix::QuerySusdPanelSystemState(&state), 0);
    EXPECT_EQ(state, SUSD_SYS_STATE_RUN);
    click(panel, "mPbShutDown");
    EXPECT_EQ(plix::QuerySusdPanelSystemState(&state), 0);
    EXPECT_EQ(state, SUSD_SYS_STATE_SLEEP);
    EXPECT_EQ(plix::QuerySusdPanelSystemState(nullptr), 1);
}

TEST_F(SusdWidgetTest, AnimationReportCarriesTheLastTypeAndMode) {
    registerAll();
    SusdWidget panel;
    button(panel, "SUSD_AUDIO_CUE_PLAY")->setChecked(true);
    // A new type or mode reports nothing by itself; it is kept and goes out with the next
    // animation state. Hence two reports for the whole run: state 1 with the starting 5 and -1,
    // then state 2 with type 2 and mode 1.
    button(panel, "SUSD_ANIM_WELCOME")->setChecked(true);
    button(panel, "SUSD_DERIVED_POWER_MODE_ON")->setChecked(true);
    button(panel, "SUSD_ANIM_WELCOME")->setChecked(true);  // already checked: no log
    button(panel, "SUSD_IVI_SCREEN_READY")->setChecked(true);
    EXPECT_EQ(Reports(), (Lines{"anim 1 5 -1", "anim 2 2 1"}));

    // With no listener the change is still logged.
    platform::susd::Reset();
    talvo::test::LogCapture capture;
    button(panel, "SUSD_SYS_STATE_RUN")->setChecked(true);
    EXPECT_EQ(SusdSimLines(capture), (Lines{"[SusdSim] mCurrentValue = , 5", "[SusdSim] mPreviousValue = , 7"}));
    // Still the two animation reports from before the reset; the system change added none.
    EXPECT_EQ(Reports().size(), 2u);
}

// The animation state is the service's "do it now": pressing the one already
// checked (SUSD_ANIMATION_PLAY at start) reports it again with the type chosen
// last. A click on the checked state of another group reports nothing.
TEST_F(SusdWidgetTest, PressingTheCheckedAnimationStateReportsItAgain) {
    registerAll();
    SusdWidget panel;
    button(panel, "SUSD_ANIM_WELCOME")->click();
    // A click on a checked radio button emits clicked() but not toggled(), so a report tied to the
    // toggle alone would miss both presses.
    button(panel, "SUSD_ANIMATION_PLAY")->click();
    button(panel, "SUSD_ANIMATION_PLAY")->click();
    EXPECT_EQ(Reports(), (Lines{"anim 0 2 -1", "anim 0 2 -1"}));

    button(panel, "SUSD_SYS_STATE_ACCESSORY")->click();
    button(panel, "SUSD_ANIM_WELCOME")->click();
    // Here the click emits toggled() and clicked() together, and the two must not add up to two
    // reports.
    button(panel, "SUSD_AUDIO_CUE_PLAY")->click();  // a change: reported once
    EXPECT_EQ(Reports(), (Lines{"anim 0 2 -1", "anim 0 2 -1", "anim 1 2 -1"}));
}

TEST_F(SusdWidgetTest, ClientFunctions) {
    EXPECT_EQ(susd_client_init("VC_SUSD_CLIENT"), 0);
    int state = 42;
    EXPECT_EQ(susd_get_plc_state(&state), 1);
    EXPECT_EQ(susd_get_system_state(&state), 1);
    EXPECT_EQ(state, 42);
    EXPECT_EQ(susd_reply_plc_state_completion(SUSD_PLC_STATE_RTOS_SHUTDOWN_PREPARE), 1);
    EXPECT_EQ(susd_report_virtual_switch_entry(), 1);
    EXPECT_EQ(susd_report_localinfo_entry(), 1);
    EXPECT_EQ(susd_request_factory_reset(), 1);
    EXPECT_EQ(susd_request_power_cycle("VC_SUSD_CLIENT", 1, 2, 3, 4, 5), 1);

    // On the desktop the client's set-up opens the panel as a tab.
    platform::susd::StandIn standIn;
    standIn.clientInit = &plix::CreateSusdSimulationPanel;
    platform::susd::SetStandIn(standIn);
    auto* tabs = plix::DevSimulation::instance()->findChild<QTabWidget*>("mTabWidget");
    // The simulation window is a shared instance that may already hold tabs, so the count is
    // compared with the one before. The new tab comes last, at index "before": with 3 tabs present
    // it is index 3.
    const int before = tabs->count();
    EXPECT_EQ(susd_client_init("VC_SUSD_CLIENT"), 0);
    // Fatal on purpose, since the lines below use the new tab's index.
    ASSERT_EQ(tabs->count(), before + 1);
    EXPECT_EQ(tabs->tabText(before), "Susd Simulation");
    EXPECT_NE(qobject_cast<SusdWidget*>(tabs->widget(before)), nullptr);
    // Deleting the page also takes its tab out of the tab widget, which leaves the shared window
    // as it was found.
    delete tabs->widget(before);
}

}  // namespace
