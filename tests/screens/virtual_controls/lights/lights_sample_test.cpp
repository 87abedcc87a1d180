// End to end on the sample project in the Qt renderer: the lights page "6017"
// fills its two lists from the vehicle's light signals, a new light signal
// rebuilds them, a tap on a card's option sends its request and a tap on the
// rest of a card raises the card's open event.

#include <gtest/gtest.h>

#include <QApplication>
#include <QMouseEvent>
#include <string>
#include <vector>

#include "hmi/controller/hmi_data.h"
#include "hmi/controller/zerm.h"
#include "hmi/controller/zerm_services.h"
#include "plix/binding/pools/pools_group1.h"
#include "screens/data/data_items.h"
#include "screens/sample_logic_fixture.h"
#include "screens/virtual_controls/common/vdata_helper.h"
#include "screens/virtual_controls/base/request_service_setup.h"
#include "services/vehicle_images.h"
#include "screens/virtual_controls/lights/lights_page.h"
#include "support/model_event_log.h"
#include "vehicle/link/vdata_client.h"
#include "widgets/list_widget.h"
#include "support/set_item.h"

namespace {

using talvo::test::Set;

class LightsSample : public talvo::test::SampleLogicTest {
protected:
    LightsSample() { callbackTypes.push_back(12); }

    void SetUp() override {
        SampleLogicTest::SetUp();
        vz::csm::Zerm::instance();
        vz::csm::InstallEventActionHandler();
        // The rows' images by id, as the application root installs them.
        vz::csm::InstallImageLookups();
        vz::inc::vdata::InstallVDataClient();
        auto& hooks = vz::inc::vdata::link_detail::SendHooks();
        mSavedHooks = hooks;
        hooks.signalSet = [this](const vz::inc::vdata::signal_set_value& set) {
            for (const auto& value : set.values)
                if (value.asInt64() != 0) sent.push_back(std::to_string(value.signal_id) + "=" + std::to_string(value.asInt32()));
            return vz::inc::vdata::kVDataOk;
        };
        MFC_ENABLED.set(false);
        MFC_KEYPRESS.set(false);
        ControlsActive.set(true);
        reset();
    }
    void TearDown() override {
        renderer.hideScreen("6017");
        deliverToApplication();
        reset();
        vz::csm::VDataHelper::getInstance().ClearScreenTimer();
        vz::inc::vdata::link_detail::SendHooks() = mSavedHooks;
        vz::csm::ResetServices();
        SampleLogicTest::TearDown();
    }
    static void reset() {
        Set(VCDLS_DomeLgtAval, 0);
        Set(VCTLS_CtlAval, 0);
        Set(FTPP_VirtCtlHdPrkLmpsAvalAuth, 0);
    }

    vz_widgets::ListWidget* list(const char* id) {
        RhmiWidget::Screen* screen = screenNamed(QStringLiteral("vc_lights"));
        return screen == nullptr ? nullptr : dynamic_cast<vz_widgets::ListWidget*>(screen->lists.value(id));
    }

    std::vector<std::string> sent;
    talvo::test::ModelEventLog model;
    vz::csm::ics_virtual_controls_lights logic;

private:
    vz::inc::vdata::link_detail::SendHookSet mSavedHooks;
};

constexpr char kLightsSampleLeft[] = "6017_virtual_lights_list_view";
constexpr char kLightsSampleRight[] = "6017_virtual_lights_list2_view";

TEST_F(LightsSample, ALightSignalRebuildsThePageAndATapSendsTheRequest) {
    Set(VCDLS_DomeLgtAval, 1);
    ASSERT_EQ(renderer.showScreen("6017", 0), 0);
    deliverToApplication();
    settle();
    vz_widgets::ListWidget* left = list(kLightsSampleLeft);
    vz_widgets::ListWidget* right = list(kLightsSampleRight);
    ASSERT_NE(left, nullptr);
    ASSERT_NE(right, nullptr);
    EXPECT_EQ(left->rowCount(), 1u);
    EXPECT_EQ(right->rowCount(), 0u);

    // The vehicle offers the task lights and the headlights: both lists are rebuilt.
    Set(VCTLS_CtlAval, 1);
    Set(FTPP_VirtCtlHdPrkLmpsAvalAuth, 1);
    deliverToApplication();
    settle();
    EXPECT_EQ(left->rowCount(), 2u);
    EXPECT_EQ(right->rowCount(), 1u);

    // The dome card's "On" area sends the dome request (the list lays out its
    // touch areas when it paints).
    left->grab();
    TapAt(left, QPoint(600, 94));
    deliverToApplication();
    EXPECT_EQ(sent, std::vector<std::string>{"4952=1"});
    // The rest of the card opens the dome dialog.
    model.events.clear();
    TapAt(left, QPoint(200, 30));
    deliverToApplication();
    EXPECT_EQ(model.events, std::vector<std::string>{"27633"});
}

}  // namespace
