// End to end on the sample project in the Qt renderer: a tap on the
// range-reserve screen's up arrow asks the vehicle for 5 % more and the
// vehicle's answer moves the gauge; settling the outlets start screen's hour
// picker on another row sends that time, and then its DUD reset as the
// request's "no action", which the vehicle does not answer.

#include <gtest/gtest.h>

#include <QApplication>
#include <QMouseEvent>
#include <string>
#include <vector>

#include "hmi/controller/hmi_data.h"
#include "hmi/controller/zerm.h"
#include "hmi/controller/zerm_services.h"
#include "plix/binding/pool_actions.h"
#include "plix/binding/pools/pools_group3.h"
#include "plix/screen/circular_progress_bar.h"
#include "plix/screen/screen_base.h"
#include "screens/data/data_items.h"
#include "screens/generated/generated_screens.h"
#include "screens/sample_logic_fixture.h"
#include "screens/virtual_controls/outlets/outlets_start_screen.h"
#include "screens/virtual_controls/outlets/range_reserve.h"
#include "screens/virtual_controls/base/request_service_setup.h"
#include "support/main_loop_runner.h"
#include "screens/virtual_controls/common/vdata_helper.h"
#include "vehicle/link/vdata_client.h"
#include "vehicle/link/vdata_handler.h"
#include "widgets/progress_bar_widget.h"

namespace {

// Runs the outlet screens' logic against the Qt renderer with the test playing the vehicle.
// Incoming values enter through receive(), which calls the link's callback, while outgoing ones
// are caught by a replaced send hook and kept as text in `sent`. A test feeds a value, shows a
// screen, acts on its widgets and then compares `sent`. The send hooks are shared beyond the
// fixture, so SetUp keeps the earlier set and TearDown puts it back.
class OutletsSample : public talvo::test::SampleLogicTest {
protected:
    OutletsSample() { callbackTypes = {0, 5, 6, 12, 27}; }

    void SetUp() override {
        SampleLogicTest::SetUp();
        // A fatal failure in the base SetUp returns only from that function, so without this check
        // the rest would run on a half-prepared fixture.
        if (HasFatalFailure()) return;
        vz::csm::Zerm::instance();
        InstallScreenEventHook();
        vz::csm::InstallEventActionHandler();
        vz::inc::vdata::InstallVDataClient();
        auto& hooks = vz::inc::vdata::link_detail::SendHooks();
        // SendHooks() returns a reference, so this copy must be taken before the signal hook is
        // overwritten below.
        mSavedHooks = hooks;
        // Writes each send as "id=value", adding the second status when it is not 0 and a mark for
        // no action, as in "6702=0 dud1 no action". Returning kVDataOk lets the sender carry on as
        // after a successful send.
        hooks.signal = [this](const vz::inc::vdata::signal_value& value) {
            std::string text = std::to_string(value.signal_id) + "=" + std::to_string(value.asInt32());
            if (value.second_status != 0) text += " dud" + std::to_string(value.second_status);
            if (vz::inc::vdata::SendingNoAction()) text += " no action";
            sent.push_back(text);
            return vz::inc::vdata::kVDataOk;
        };
        // The helper is a singleton, so a timer set by an earlier test could otherwise still be
        // there.
        vz::csm::VDataHelper::getInstance().ClearScreenTimer();
        MFC_ENABLED.set(false);
        Data_TICK_20MS.set(1000);
    }
    void TearDown() override {
        for (const char* id : {"6113", "6114"}) renderer.hideScreen(id);
        deliverToApplication();
        start.ClearAddTime();
        vz::csm::VDataHelper::getInstance().ClearScreenTimer();
        // Put back only after the screens are hidden, so a send during hiding still lands in
        // `sent`. The hook captures `this` and must not outlive the fixture.
        vz::inc::vdata::link_detail::SendHooks() = mSavedHooks;
        vz::csm::ResetServices();
        plix::SetScreenEventHook(nullptr);
        SetOutletsActionEventHandler(nullptr);
        SampleLogicTest::TearDown();
    }

    // One received outlet value, valid, as the link delivers it.
    void receive(std::uint16_t id, int value) {
        vz::inc::vdata::signal_value v;
        v.signal_id = id;
        v.value_type = vz::inc::vdata::kValueInteger;
        v.status = vz::inc::vdata::kStatusValid;
        v.setInt32(value);
        receive_outlet_signal_callback(v);
        deliverToApplication();
    }
    void show(const char* id) {
        // A failed ASSERT leaves only show(), not the calling test, which is why the tests assert
        // the screen's `shown` flag themselves.
        ASSERT_EQ(renderer.showScreen(id, 0), 0);
        deliverToApplication();
    }

    // In sending order. Tests compare the whole vector, so an unexpected extra send fails them
    // too.
    std::vector<std::string> sent;
    vz::csm::Screen_6113 generatedStart;
    vz::csm::Screen_6114 generatedReserve;
    vz::csm::ics_virtualcontrols_outlets_start_screen start;
    vz::csm::ics_virtualcontrols_range_reserve reserve;

private:
    vz::inc::vdata::link_detail::SendHookSet mSavedHooks;
};

TEST_F(OutletsSample, UpArrowAsksForFiveMoreAndTheAnswerMovesTheGauge) {
    // Received before the screen is shown, so the gauge has to start at 40.
    receive(6679, 40);
    show("6114");
    ASSERT_TRUE(reserve.shown);
    auto* bar = widgetOf<vz_widgets::ProgressBarWidget>(QStringLiteral("vc_range_reserve"),
                                                         QStringLiteral("6114_img_battery_level_progressbar"));
    auto* thumb = widgetOf<QWidget>(QStringLiteral("vc_range_reserve"), QStringLiteral("dao_thumb_img"));
    auto* up = widgetOf<QWidget>(QStringLiteral("vc_range_reserve"), QStringLiteral("img_up_arrow"));
    ASSERT_NE(bar, nullptr);
    ASSERT_NE(thumb, nullptr);
    ASSERT_NE(up, nullptr);
    EXPECT_FLOAT_EQ(bar->value(), 40);
    const QPoint thumbAt40 = thumb->pos();

    Tap(up);
    deliverToApplication();
    // 40 plus 5 gives 45. The request goes out as 6678, while the vehicle's value comes in as
    // 6679.
    EXPECT_EQ(sent, std::vector<std::string>{"6678=45"});

    receive(6679, 45);
    EXPECT_FLOAT_EQ(bar->value(), 45);
    EXPECT_EQ(RangeReserveText.value(), "45");
    EXPECT_NE(thumb->pos(), thumbAt40) << "the thumb follows the arc's end";
    EXPECT_EQ(reserve.gauge().value, 45);
}

TEST_F(OutletsSample, SettlingTheHourPickerSendsTheTimeWithItsDudReset) {
    OtltsOffPwrMdTmrOpCstSetVal.set(2);
    // 300 is in minutes: 300 / 60 puts the picker on 5 hours, and one row further sends 6 * 60 =
    // 360.
    receive(6698, 300);
    show("6113");
    ASSERT_TRUE(start.shown);
    EXPECT_EQ(SelectedTimerHours.value(), 5);
    auto* list = widgetOf<QWidget>(QStringLiteral("vc_outlets_start"),
                                   QStringLiteral("6113_ics_virtualcontrols_outlets_start_screen_list"));
    ASSERT_NE(list, nullptr);

    // Dragged up by one row and let go: the picker settles one hour later.
    const QPoint from(list->width() / 2, list->height() - 10);
    DragBy(list, from, QPoint(0, -60), 2);
    deliverToApplication();
    EXPECT_EQ(SelectedTimerHours.value(), 6);
    EXPECT_EQ(sent, std::vector<std::string>{"6702=360"});

    // Drops the 360 request, so the next comparison sees only what the ticks cause.
    sent.clear();
    // Steps the tick by one, twelve times, instead of jumping. The single entry expected below
    // also shows that the reset is sent once and not repeated within these ticks.
    for (int i = 0; i < 12; ++i) Data_TICK_20MS.set(Data_TICK_20MS.value() + 1);
    EXPECT_EQ(sent, std::vector<std::string>{"6702=0 dud1 no action"}) << "the vehicle answers it not";
}

}  // namespace
