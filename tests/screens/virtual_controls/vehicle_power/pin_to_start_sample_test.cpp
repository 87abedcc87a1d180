// End to end on the sample project in the Qt renderer: the pin-to-start key
// pad shown through the renderer, four taps on its keys fill four entry
// cells, the complete PIN goes to the vehicle as signal set 40 without
// reaching the log, and the next slow tick writes no digit in all six.

#include <gtest/gtest.h>

#include <QApplication>
#include <regex>
#include <string>
#include <vector>

#include "hmi/controller/hmi_data.h"
#include "hmi/controller/zerm.h"
#include "hmi/controller/zerm_services.h"
#include "plix/binding/pool_actions.h"
#include "plix/binding/pools/pools_group3.h"
#include "plix/screen/rhmi_callbacks.h"
#include "plix/screen/screen_base.h"
#include "screens/sample_logic_fixture.h"
#include "screens/data/data_items.h"
#include "screens/generated/generated_screens.h"
#include "screens/virtual_controls/vehicle_power/pin_to_start.h"
#include "screens/virtual_controls/base/request_service_setup.h"
#include "support/log_capture.h"
#include "support/main_loop_runner.h"
#include "vehicle/link/vdata_client.h"
#include "widgets/core_widget.h"
#include "widgets/state_selectors.h"
#include "widgets/widget_callback_dispatcher.h"

namespace {

class PinToStartSample : public talvo::test::SampleLogicTest {
protected:
    // The client is installed before its hooks are saved, so the teardown puts back the installed
    // set. Just the signal-set hook is replaced; the others keep working through the reference.
    void SetUp() override {
        SampleLogicTest::SetUp();
        vz::csm::Zerm::instance();
        InstallScreenEventHook();
        vz::csm::InstallEventActionHandler();
        vz::inc::vdata::InstallVDataClient();
        auto& hooks = vz::inc::vdata::link_detail::SendHooks();
        mSavedHooks = hooks;
        // Records a write as text instead of sending it, and reports success. The lambda holds
        // this fixture's pointer, so it must be out of the hooks before the fixture is destroyed.
        hooks.signalSet = [this](const vz::inc::vdata::signal_set_value& set) {
            std::string text = "set " + std::to_string(set.set_id) + " {";
            // A space goes before each value but the first, which is recognised by the opening
            // brace still being the last character: two values give "set 40 {6758=7 6759=8}".
            for (const auto& value : set.values)
                text += (text.back() == '{' ? "" : " ") + std::to_string(value.signal_id) + "=" +
                        std::to_string(value.asInt32());
            sent.push_back(text + "}");
            return vz::inc::vdata::kVDataOk;
        };
        MFC_ENABLED.set(false);
        VirtKeyPinToStrtPINLgth.set(static_cast<vz::inc::vdata::VirtKeyPinToStrtPINLgth>(4));
        VirtKeyPinToStrtScrnReq.set(static_cast<vz::inc::vdata::VirtKeyPinToStrtScrnReq>(1));
        // A fixed start for the slow tick; the test then adds 1 to it to let the PIN request time
        // out.
        Data_TICK_240MS.set(100);
    }
    // The screen is hidden and the hide delivered while the logic is still connected. The PIN
    // timer is cleared before the signals are reset, so that no pending write outlives the test,
    // and the saved hooks return before the base teardown.
    void TearDown() override {
        renderer.hideScreen("6091");
        deliverToApplication();
        logic.ClearPinAuthTimer();
        vz::inc::vdata::link_detail::SendHooks() = mSavedHooks;
        VirtKeyPinToStrtScrnReq.set(static_cast<vz::inc::vdata::VirtKeyPinToStrtScrnReq>(0));
        VirtKeyPinToStrtPINLgth.set(static_cast<vz::inc::vdata::VirtKeyPinToStrtPINLgth>(0));
        vz::csm::ResetServices();
        plix::SetScreenEventHook(nullptr);
        SetOutletsActionEventHandler(nullptr);
        SampleLogicTest::TearDown();
    }

    void tapKey(int digit) {
        auto* key = widgetOf<QWidget>(QStringLiteral("vc_pin_to_start"), QStringLiteral("img_keypad_bg%1").arg(digit));
        // The assertion leaves just this helper, not the test that called it: a missing key is
        // reported with its digit, and the test runs on to its next check.
        ASSERT_NE(key, nullptr) << digit;
        Tap(key);
        deliverToApplication();
    }

    // The state the renderer shows for each of the six cells.
    std::vector<int> cellStates() {
        // A missing screen or selector gives -1, which no expected list holds, so the comparison
        // fails instead of a null pointer being followed.
        std::vector<int> states;
        RhmiWidget::Screen* screen = screenNamed(QStringLiteral("vc_pin_to_start"));
        for (int cell = 1; cell <= 6; ++cell) {
            auto* selector = screen == nullptr ? nullptr
                                               : screen->stateSelectors.value(QStringLiteral("img_error_btn%1").arg(cell));
            states.push_back(selector == nullptr ? -1 : selector->currentState());
        }
        return states;
    }
    // The alpha is read from the widget itself, since a cell outside the PIN length has the same
    // state as an empty one and differs just in being transparent.
    std::vector<int> cellAlphas() {
        std::vector<int> alphas;
        for (int cell = 1; cell <= 6; ++cell) {
            auto* widget = widgetOf<core_widget::Widget>(QStringLiteral("vc_pin_to_start"),
                                                         QStringLiteral("img_error_btn%1").arg(cell));
            alphas.push_back(widget == nullptr ? -1 : static_cast<int>(widget->alpha()));
        }
        return alphas;
    }

    std::vector<std::string> sent;
    vz::csm::Screen_6091 generated;
    vz::csm::ics_virtual_controls_pin_to_start logic;

private:
    vz::inc::vdata::link_detail::SendHookSet mSavedHooks;
};

TEST_F(PinToStartSample, FourTapsFillFourCellsAndSendThePinOnceThenNoDigit) {
    talvo::test::LogCapture log;
    ASSERT_EQ(renderer.showScreen("6091", 0), 0);
    deliverToApplication();
    ASSERT_TRUE(logic.shown);
    EXPECT_EQ(cellStates(), (std::vector<int>{1, 1, 1, 1, 1, 1}));
    // With a PIN length of 4 the cells 5 and 6 are hidden, although their state is the same 1 as
    // that of the others.
    EXPECT_EQ(cellAlphas(), (std::vector<int>{100, 100, 100, 100, 0, 0}));

    tapKey(7);
    tapKey(8);
    tapKey(9);
    // Three of four digits: the cells are filled, but nothing may go out before the last one.
    EXPECT_EQ(cellStates(), (std::vector<int>{2, 2, 2, 1, 1, 1}));
    EXPECT_TRUE(sent.empty());
    tapKey(7);
    EXPECT_EQ(cellStates(), (std::vector<int>{2, 2, 2, 2, 1, 1}));
    // The fourth tap sends without any further key. The digits 7, 8, 9, 7 stand in the order of
    // the taps, and the two unused places carry 15.
    EXPECT_EQ(sent, std::vector<std::string>{"set 40 {6758=7 6759=8 6760=9 6761=7 6762=15 6763=15}"});

    sent.clear();
    Data_TICK_240MS.set(Data_TICK_240MS.value() + 1);
    EXPECT_EQ(sent, std::vector<std::string>{"set 40 {6758=15 6759=15 6760=15 6761=15 6762=15 6763=15}"});
    sent.clear();
    // The time-out is spent after one tick, so a second tick must not write again.
    Data_TICK_240MS.set(Data_TICK_240MS.value() + 1);
    EXPECT_TRUE(sent.empty());

    // No digit of the PIN reached the log as a value.
    const std::regex digit(", [789](,|$)");
    for (const std::string& line : log.lines()) EXPECT_FALSE(std::regex_search(line, digit)) << line;
}

}  // namespace
