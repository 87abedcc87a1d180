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
    EXPECT_EQ(drawnImage("hvac_bar_center", "img_fan_level").toStdString(), "strip_fan_on_1.png");
    EXPECT_EQ(renderer.getStateSelector("img_fan_level"), 1);
    // Each level its own picture: a person sees the fan go up.
    Tap(fanUp);
    deliverToApplication();
    EXPECT_EQ(IndBlwStngLvlFrt.value(), 2);
    EXPECT_EQ(drawnImage("hvac_bar_center", "img_fan_level").toStdString(), "strip_fan_on_2.png");

    QWidget* fanDown = drawnWidget("hvac_bar_center", "btn_fan_down");
    ASSERT_NE(fanDown, nullptr);
    Tap(fanDown);
    Tap(fanDown);
    deliverToApplication();
    EXPECT_EQ(drawnImage("hvac_bar_center", "img_fan_level").toStdString(), "strip_fan.png");
}

// A seat's heating and cooling show their level (1 to 3) on the strip's seat
// buttons and on the seat fly-out's indicators, each level its own picture,
// where levels 2 and 3 drew the level-1 picture or none lit; a seat card's
// button of that heating or cooling is drawn chosen at any level, and not
// chosen at 0.
TEST_F(ClimateScreensSample, TheSeatButtonsShowTheLevelOfTheHeatingAndCooling) {
    struct Case {
        const char* screen;  // by its name
        const char* id;
        const char* widget;
        int state;
        const char* picture;
    };
    const Case cases[] = {
        {"hvac_bar_center", "9001", "img_btn_left_seat_flyout", 2, "strip_seat_heat_back_on_2.png"},
        {"hvac_bar_center", "9001", "img_btn_left_seat_flyout", 6, "strip_seat_heat_cushion_on_3.png"},
        {"hvac_bar_center", "9001", "img_btn_left_seat_flyout", 7, "strip_seat_heat_on_1.png"},
        {"hvac_bar_center", "9001", "img_btn_left_seat_flyout", 11, "strip_seat_cool_on_2.png"},
        {"hvac_bar_center", "9001", "img_btn_left_seat_cool_b_c", 3, "strip_seat_cool_on_3.png"},
        {"hvac_9028_hvac_bk_bkc_cool_level_seat_l", "9028", "img_btn_left_seat_heat_back", 2, "btn_pressed.png"},
        {"hvac_9028_hvac_bk_bkc_cool_level_seat_l", "9028", "img_btn_left_seat_cool_b_c", 3, "btn_pressed.png"},
        {"hvac_9028_hvac_bk_bkc_cool_level_seat_l", "9028", "img_btn_left_seat_cool_b_c", 0, "btn_normal.png"},
        {"hvac_seat_flyout", "9041", "img_btn_left_seat_heat_cushion", 2, "icon_seat_heat_cushion_on_2.png"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.id) + " " + c.widget + " " + std::to_string(c.state));
        ASSERT_EQ(renderer.showScreen(c.id, 0), 0);
        renderer.setStateSelector(c.widget, c.state);
        deliverToApplication();
        EXPECT_EQ(drawnImage(c.screen, c.widget).toStdString(), c.picture);
        renderer.hideScreen(c.id);
    }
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
