// The climate screens end to end on the sample project in the Qt renderer:
// the dual-zone bar shown by the renderer (on the centre display the climate
// strip) binds its widgets, a tap on the strip's fan-up button goes out as a
// request that the desktop responder answers, and the strip draws the new fan
// level; the left-seat flyout shown over it asks
// the statecharts to close it on the 16th count of its timer when left alone,
// and a tap on it pushes that back.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "handler_fixture.h"
#include "hmi/controller/hmi_data.h"
#include "hmi/controller/zerm.h"
#include "hmi/controller/zerm_services.h"
#include "plix/screen/rhmi_callbacks.h"
#include "screens/sample_logic_fixture.h"
#include "screens/climate/hvac_screens.h"
#include "screens/generated/generated_screens.h"
#include "screens/virtual_controls/base/request_service_setup.h"
#include "screens/virtual_controls/common/vdata_helper.h"
#include "support/main_loop_runner.h"
#include "support/model_event_log.h"
#include "widgets/image_widget.h"
#include "widgets/widget_callback_dispatcher.h"

namespace {

using talvo::test::SetPool;
using Texts = std::vector<std::string>;

class ClimateScreensSample : public talvo::test::SampleLogicTest {
protected:
    void SetUp() override {
        SampleLogicTest::SetUp();
        vz::csm::Zerm::instance();
        // User input, and the screens shown and hidden.
        InstallScreenEventHook();
        vz::csm::InstallEventActionHandler();
        vz::csm::HvacSimulation::instance();
        talvo::test::ResetClimatePools();
    }
    void TearDown() override {
        renderer.hideScreen("9041");
        renderer.hideScreen("9001");
        deliverToApplication();
        vz::csm::VDataHelper::getInstance().ClearScreenTimer();
        talvo::test::ResetClimatePools();
        vz::csm::ResetServices();
        plix::SetScreenEventHook(nullptr);
        SampleLogicTest::TearDown();
    }

    // The widget of that name the screen draws itself, not an element of a
    // group (the strip carries hidden group elements of the same names).
    QWidget* drawnWidget(const char* screen, const char* widget) {
        RhmiWidget::Screen* built = screenNamed(QString::fromLatin1(screen));
        if (built == nullptr) return nullptr;
        for (QWidget* found : built->widgetsByName.values(QString::fromLatin1(widget)))
            if (found->parentWidget() == built->screenWidget) return found;
        return nullptr;
    }
    QString drawnImage(const char* screen, const char* widget) {
        auto* image = qobject_cast<vz_widgets::ImageWidget*>(drawnWidget(screen, widget));
        return image == nullptr ? QStringLiteral("(none)") : image->currentImage().url;
    }

    // Steps of the 20 ms tick until the 240 ms counter has moved on by `counts`.
    static void tick240(int counts) {
        const std::uint32_t target = Data_TICK_240MS.value() + static_cast<std::uint32_t>(counts);
        while (Data_TICK_240MS.value() != target) RunTickStepA();
    }

    vz::csm::Screen_9001 generated{"9001"};
    vz::csm::ics_hvac_bottom_bar_dual_zone bar;
    vz::csm::Hvac_Left_Seats_Flyouts seatFlyout{"9041", 2};
};

TEST_F(ClimateScreensSample, TheFanUpButtonRaisesTheFanAndTheBarDrawsIt) {
    SetPool(IndBlwStngStFrt, 2);  // the fan runs at a chosen level
    ASSERT_EQ(renderer.showScreen("9001", 0), 0);
    deliverToApplication();
    ASSERT_TRUE(bar.shown);
    ASSERT_TRUE(generated.shown);
    EXPECT_EQ(drawnImage("hvac_bar_center", "img_fan_level").toStdString(), "strip_fan.png");

    QWidget* fanUp = drawnWidget("hvac_bar_center", "btn_fan_up");
    ASSERT_NE(fanUp, nullptr);
    Tap(fanUp);
    deliverToApplication();
    EXPECT_EQ(IndBlwStngLvlFrt.value(), 1);
    EXPECT_EQ(drawnImage("hvac_bar_center", "img_fan_level").toStdString(), "strip_fan_on.png");
    EXPECT_EQ(renderer.getStateSelector("img_fan_level"), 1);

    QWidget* fanDown = drawnWidget("hvac_bar_center", "btn_fan_down");
    ASSERT_NE(fanDown, nullptr);
    Tap(fanDown);
    deliverToApplication();
    EXPECT_EQ(drawnImage("hvac_bar_center", "img_fan_level").toStdString(), "strip_fan.png");
}

TEST_F(ClimateScreensSample, TheSeatFlyoutClosesWhenLeftAloneAndATapPushesTheCloseBack) {
    ASSERT_EQ(renderer.showScreen("9001", 0), 0);
    ASSERT_EQ(renderer.showScreen("9041", 0), 0);
    deliverToApplication();
    ASSERT_TRUE(seatFlyout.shown);
    talvo::test::ModelEventLog model;

    tick240(10);
    auto* heatBack = widgetOf<QWidget>(QStringLiteral("hvac_seat_flyout"), QStringLiteral("img_btn_left_seat_heat_back"));
    ASSERT_NE(heatBack, nullptr);
    Tap(heatBack);
    deliverToApplication();
    // The seat button goes on to the statecharts once; the close waits.
    EXPECT_EQ(model.events, Texts{"21261"});
    tick240(15);
    EXPECT_EQ(model.events, Texts{"21261"});
    tick240(1);
    EXPECT_EQ(model.events, (Texts{"21261", "21349"}));
    tick240(20);
    EXPECT_EQ(model.events.size(), 2u);

    // Closed by the statecharts: the flyout gives back what it bound, the bar keeps its own.
    ASSERT_EQ(renderer.hideScreen("9041"), 0);
    deliverToApplication();
    EXPECT_FALSE(seatFlyout.shown);
    EXPECT_FALSE(seatFlyout.barWidgets.bound());
    EXPECT_TRUE(bar.barWidgets.bound());
}

}  // namespace
