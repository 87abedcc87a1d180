/*
 * Checks the start-up/shut-down panel from its radio buttons to the listeners registered through
 * the susd client functions. The listeners turn each call into a line of text in one shared,
 * locked record, because the calls arrive on a thread other than the test's. The test therefore
 * waits for the expected number of lines before it compares them. A second test checks that
 * repeated client set-up leaves a single panel tab. Both end with a Reset of the susd client.
 */
#include "simulator/susd_simulation.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QRadioButton>
#include <QThread>
#include <QTabWidget>
#include <mutex>
#include <string>
#include <vector>

#include "platform/susd_client.h"
#include "simulator/dev_simulation.h"
#include "support/calibration_setup.h"
#include "support/main_loop_runner.h"
#include "support/wait_for.h"

namespace {

// What the registered listeners were called with, and on which thread.
struct Reports {
    // Guards lines and onGuiThread, which the listeners write while the test polls the count.
    std::mutex mutex;
    std::vector<std::string> lines;
    bool onGuiThread = false;
};

Reports& Received() {
    static Reports reports;
    return reports;
}

void Add(const std::string& line) {
    Reports& r = Received();
    std::lock_guard<std::mutex> lock(r.mutex);
    r.lines.push_back(line);
    // The flag stays set once raised, so a single call on the GUI thread is enough to fail the
    // check at the end.
    if (QThread::currentThread() == QCoreApplication::instance()->thread()) r.onGuiThread = true;
}

int SystemListener(int current, int previous) {
    Add("system " + std::to_string(current) + " " + std::to_string(previous));
    return 0;
}
int PlcListener(int current, int previous) {
    Add("plc " + std::to_string(current) + " " + std::to_string(previous));
    return 0;
}
int AnimListener(int state, int type, int mode) {
    Add("anim " + std::to_string(state) + " " + std::to_string(type) + " " + std::to_string(mode));
    return 0;
}

std::size_t Count() {
    std::lock_guard<std::mutex> lock(Received().mutex);
    return Received().lines.size();
}

TEST(SusdSimulation, ChoicesReportStatesWithTheirPreviousOnAThreadOfTheirOwn) {
    talvo::test::PrepareCalibrationSettings();
    susd_register_system_state_listener(&SystemListener);
    susd_register_plc_state_listener(&PlcListener);
    susd_register_anim_state_listener(&AnimListener);
    plix::SusdSimulation panel;

    // setChecked emits toggled but not clicked, so the panel has to react to the change of state.
    // A failed ASSERT leaves just this lambda, and the test carries on.
    const auto check = [&panel](const char* group, int value) {
        QRadioButton* button = panel.button(group, value);
        ASSERT_NE(button, nullptr) << group << " " << value;
        button->setChecked(true);
    };
    check("System State", SUSD_SYS_STATE_RUN);
    check("System State", SUSD_SYS_STATE_NOIVI);
    check("PLC State", SUSD_PLC_STATE_RTOS_SHUTDOWN_PREPARE);
    check("PLC State", SUSD_PLC_STATE_RTOS_RESUME);
    check("Animation Type", SUSD_ANIM_STARTUP);  // chosen only
    check("Derived Power Mode", SUSD_DERIVED_POWER_MODE_OFF);
    // Seven choices are made but five reports are expected: the animation type and the power mode
    // are held back and go out with this one, as in "anim 0 3 0".
    check("Animation State", SUSD_ANIMATION_PLAY);
    ASSERT_TRUE(talvo::test::WaitFor([]() { return Count() == 5; }));
    // Each group keeps its own previous state, starting at 0: system goes 0, 5, 19 while plc goes
    // 0, 256, 2048.
    EXPECT_EQ(Received().lines, (std::vector<std::string>{"system 5 0", "system 19 5", "plc 256 0", "plc 2048 256",
                                                          "anim 0 3 0"}));
    EXPECT_FALSE(Received().onGuiThread);
    platform::susd::Reset();
}

TEST(SusdSimulation, ClientSetUpAddsThePanelTabOnce) {
    talvo::test::PrepareCalibrationSettings();
    platform::susd::StandIn standIn;
    standIn.clientInit = &plix::CreateSusdSimulationPanel;
    platform::susd::SetStandIn(standIn);
    EXPECT_EQ(susd_client_init("VC_SUSD_CLIENT"), 0);
    EXPECT_EQ(susd_client_init("VC_SUSD_CLIENT"), 0);
    auto* tabs = plix::DevSimulation::instance()->findChild<QTabWidget*>();
    ASSERT_NE(tabs, nullptr);
    int found = 0;
    for (int i = 0; i < tabs->count(); ++i) found += tabs->tabText(i) == "Susd Simulation" ? 1 : 0;
    EXPECT_EQ(found, 1);
    // Counts the panels themselves as well, which would also catch a second one under another tab
    // title.
    EXPECT_EQ(tabs->findChildren<plix::SusdSimulation*>().size(), 1);
    EXPECT_EQ(susd_reply_plc_state_completion(SUSD_PLC_STATE_RTOS_START), 1) << "the desktop's answer";
    platform::susd::Reset();
}

}  // namespace
