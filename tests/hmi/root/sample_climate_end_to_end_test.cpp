// The climate strip of the sample's centre display end to end, in the Qt
// renderer with every screen logic of the application root, the HMI
// controller and the view-manager chart, on the sample vehicle (its
// calibration: two front zones, display type 7; its heated and ventilated
// front seats from sample/vehicle_state.txt): a tap on the strip goes out as
// the vehicle request, the desktop climate answers and the strip draws the
// answer; each fly-out the strip opens is shown by the chart and closes by
// its timer when left alone, and a tap on it is requested and answered the
// same way and pushes the close back.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include <QColor>

#include "app/calibration/calibration_table.h"
#include "app/calibration/calibration_wrapper.h"
#include "hmi/channels/rtos_handler.h"
#include "hmi/controller/hmi_data.h"
#include "hmi/controller/zerm.h"
#include "hmi/controller/zerm_services.h"
#include "hmi/root/talvos_logic.h"
#include "plix/screen/rhmi_callbacks.h"
#include "plix/screen/rhmi_proxy.h"
#include "plix/screen/screen_base.h"
#include "screens/climate/climate_fixture.h"
#include "screens/climate/hvac_simulation.h"
#include "screens/sample_logic_fixture.h"
#include "screens/virtual_controls/common/vdata_helper.h"
#include "screens/virtual_controls/base/request_service_setup.h"
#include "statechart/model/view_manager/CViewManager.h"
#include "sample_root_setup.h"
#include "sample_vehicle_file.h"
#include "support/calibration_setup.h"
#include "support/log_capture.h"
#include "support/statechart_harness.h"
#include "vehicle/link/vdata_client.h"
#include "widgets/image_widget.h"
#include "widgets/label_widget.h"

namespace {

using talvo::test::SetPool;

// The climate signal sets written with a request's values (the front climate
// requests 8 and 9, the seats 49 and 51).
std::vector<int>& WrittenSets() {
    static std::vector<int> sets;
    return sets;
}
// The single signals written with a value.
std::vector<int>& WrittenSignals() {
    static std::vector<int> written;
    return written;
}

class SampleClimateEndToEnd : public talvo::test::SampleRootTest {
protected:
    void SetUp() override {
        SampleRootTest::SetUp();
        if (HasFatalFailure()) return;
        WrittenSets().clear();
        WrittenSignals().clear();
        auto& hooks = vz::inc::vdata::link_detail::SendHooks();
        hooks.signal = [](const vz::inc::vdata::signal_value& signal) {
            if (signal.asInt64() != 0) WrittenSignals().push_back(signal.signal_id);
            return vz::inc::vdata::kVDataOk;
        };
        hooks.signalSet = [](const vz::inc::vdata::signal_set_value& set) {
            // A request's own write; its "no action" write after 240 ms sets every member to 0.
            if (std::any_of(set.values.begin(), set.values.end(),
                            [](const vz::inc::vdata::signal_value& v) { return v.asInt64() != 0; }))
                WrittenSets().push_back(set.set_id);
            return vz::inc::vdata::kVDataOk;
        };
        talvo::test::ResetClimatePools();
        // The desktop climate's state when it starts (it sets it once, when first built):
        // running, the fan and both temperatures at chosen levels.
        vz::csm::HvacSimulation::instance();
        SetPool(IndBlwStngStFrt, 2);
        SetPool(IndTmpStngStFL, 4);
        SetPool(IndTmpStngStFR, 4);
        CreateTalvosLogic();
        // The sample vehicle's front seats: heat of back and cushion, cooling.
        const std::map<std::string, int> vehicle = talvo::test::SampleVehicle();
        const std::map<std::string, std::function<void(int)>> seats = {
            {"VirtCtlHtdVntStSwFrtAval", [](int v) { SetPool(VirtCtlHtdVntStSwFrtAval, v); }},
            {"FrtStHtdBkLvlAval", [](int v) { SetPool(FrtStHtdBkLvlAval, v); }},
            {"FrtStHtdCushBkLvlAval", [](int v) { SetPool(FrtStHtdCushBkLvlAval, v); }},
            {"FrtStVntCoolLvlAval", [](int v) { SetPool(FrtStVntCoolLvlAval, v); }},
        };
        for (const auto& [name, set] : seats) {
            ASSERT_EQ(vehicle.count(name), 1u) << name;
            set(vehicle.at(name));
        }

        startRoot();
    }
    void TearDown() override {
        // A fly-out left open is closed, so its timer counts for no later test.
        GetSystemModel().sendEvent(21349);
        settleAll();
        SampleRootTest::TearDown();
        talvo::test::ResetClimatePools();
    }

    // The widget of that name that the screen draws itself, not an element of
    // a group (the strip's group of the generated logic carries elements of
    // the same names, hidden).
    QWidget* drawnWidget(const char* screen, const char* widget) {
        RhmiWidget::Screen* built = screenNamed(QString::fromLatin1(screen));
        if (built == nullptr) return nullptr;
        for (QWidget* found : built->widgetsByName.values(QString::fromLatin1(widget)))
            if (found->parentWidget() == built->screenWidget) return found;
        return nullptr;
    }
    void tap(const char* screen, const char* widget) {
        QWidget* found = drawnWidget(screen, widget);
        ASSERT_NE(found, nullptr) << screen << " " << widget;
        Tap(found);
        settleAll();
    }
    // Steps of the 20 ms tick until the 240 ms counter has moved on by `counts`.
    void tick240(int counts) {
        const std::uint32_t target = Data_TICK_240MS.value() + static_cast<std::uint32_t>(counts);
        while (Data_TICK_240MS.value() != target) RunTickStepA();
        settleAll();
    }
    QString drawnImage(const char* widget) {
        auto* image = qobject_cast<vz_widgets::ImageWidget*>(drawnWidget("hvac_bar_center", widget));
        return image == nullptr ? QStringLiteral("(none)") : image->currentImage().url;
    }
    QString drawnText(const char* widget) {
        auto* label = qobject_cast<vz_widgets::LabelWidget*>(drawnWidget("hvac_bar_center", widget));
        return label == nullptr ? QStringLiteral("(none)") : label->text();
    }
    QString drawnColour(const char* widget) {
        auto* label = qobject_cast<vz_widgets::LabelWidget*>(drawnWidget("hvac_bar_center", widget));
        return label == nullptr ? QStringLiteral("(none)") : label->normalStyle().color.name();
    }

};

// Each control of the strip: the tap goes out as the climate request of its
// signal set, the desktop climate answers on the indication, and the strip
// draws it (the image of the widget's new state, or the label's new text).
TEST_F(SampleClimateEndToEnd, ATapOnTheStripIsRequestedAnsweredAndDrawn) {
    ASSERT_TRUE(Shown("9001")) << "the climate strip is up with the controls home";
    ASSERT_TRUE(Shown("6001"));
    ASSERT_NE(screenNamed(QStringLiteral("hvac_bar_center")), nullptr);

    struct Case {
        const char* tapped;
        int request;  // the signal set (or the single signal) the request is written on; -1: none
        std::function<bool()> answered;
        const char* drawn;  // the widget that shows the answer
        bool label;
        const char* opens;  // the fly-out a tap that requests nothing opens
    };
    const Case cases[] = {
        {"btn_fan_up", 8, [] { return IndBlwStngLvlFrt.value() == 1; }, "img_fan_level", false, nullptr},
        {"btn_left_temp_up", 9, [] { return IndTmpStngLvlFL.value() > 0; }, "dyn_lbl_lefttemp", true, nullptr},
        {"dyn_lbl_righttemp", -1, nullptr, "dyn_lbl_righttemp", true, "9007"},
        {"btn_right_temp_up", 9, [] { return IndTmpStngLvlFR.value() > 0; }, "dyn_lbl_righttemp", true, nullptr},
        {"img_hvac_bottombar_defrost_rear", 1783, [] { return IndRrWndDfgStng.value() != 0; },
         "img_hvac_bottombar_defrost_rear", false, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.tapped);
        const QString before = c.label ? drawnText(c.drawn) : drawnImage(c.drawn);
        WrittenSets().clear();
        WrittenSignals().clear();
        tap("hvac_bar_center", c.tapped);
        if (c.request < 0) {
            // A tap that only opens its fly-out: shown, nothing requested, the
            // strip unchanged; the fly-out closes by its timer before the next row.
            EXPECT_TRUE(Shown(c.opens)) << "the tap opens its fly-out";
            EXPECT_TRUE(WrittenSets().empty() && WrittenSignals().empty()) << "nothing is requested";
            EXPECT_EQ((c.label ? drawnText(c.drawn) : drawnImage(c.drawn)).toStdString(), before.toStdString());
            tick240(16);
            EXPECT_FALSE(Shown(c.opens)) << "closed by its timer";
            continue;
        }
        const bool onSet = std::find(WrittenSets().begin(), WrittenSets().end(), c.request) != WrittenSets().end();
        const bool onSignal =
            std::find(WrittenSignals().begin(), WrittenSignals().end(), c.request) != WrittenSignals().end();
        EXPECT_TRUE(onSet || onSignal) << "the request went out on its signal set or signal";
        EXPECT_TRUE(c.answered()) << "the desktop climate answered";
        EXPECT_NE((c.label ? drawnText(c.drawn) : drawnImage(c.drawn)).toStdString(), before.toStdString())
            << "the strip draws the answer";
    }
}

// Each fly-out the strip opens: the chart shows it over the strip, it stays
// while the 240 ms counter moves on by 15 and closes on the 16th count, and
// the strip stays up. A tap on the fly-out's control is requested, answered
// on the strip and pushes the close back.
TEST_F(SampleClimateEndToEnd, EachFlyOutOpensFromTheStripAndClosesByItsTimer) {
    ASSERT_TRUE(Shown("9001"));
    struct Case {
        const char* opener;
        const char* flyout;
        const char* screen;   // the fly-out's screen file
        const char* control;  // a control of the fly-out, or none
    };
    const Case cases[] = {
        {"img_left_temp_indicator", "9006", "hvac_9006_hvac_flyout_temp_l", "img_ctl_temp_up"},
        {"dyn_lbl_lefttemp", "9006", "hvac_9006_hvac_flyout_temp_l", nullptr},
        {"dyn_lbl_righttemp", "9007", "hvac_9007_hvac_flyout_temp_r", "img_ctl_temp_up"},
        {"img_air_direction_selected", "9005", "hvac_9005_hvac_flyout_ad", "img_ctl_air_floor"},
        {"img_fan_level", "9073", "hvac_9073_hvac_sz_flyout_fan_speed", "img_ctl_fan_up"},
        // Back and cushion heat and cooling: the seat buttons open the seat's full fly-out.
        {"img_btn_left_seat_flyout", "9028", "hvac_9028_hvac_bk_bkc_cool_level_seat_l", "img_btn_left_seat_heat_b_c"},
        {"img_btn_right_seat_flyout", "9032", "hvac_9032_hvac_bk_bkc_cool_level_seat_r", "img_btn_right_seat_cool_b_c"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.opener);
        tap("hvac_bar_center", c.opener);
        ASSERT_TRUE(Shown(c.flyout)) << "opened by the chart";
        if (c.control != nullptr) {
            tick240(10);
            WrittenSets().clear();
            WrittenSignals().clear();
            const QString before = drawnText("dyn_lbl_lefttemp") + drawnText("dyn_lbl_righttemp") +
                                   drawnImage("img_fan_level") + drawnImage("img_air_direction_selected") +
                                   drawnImage("img_btn_left_seat_flyout") + drawnImage("img_btn_right_seat_flyout");
            tap(c.screen, c.control);
            EXPECT_FALSE(WrittenSets().empty() && WrittenSignals().empty()) << "the fly-out's request went out";
            const QString after = drawnText("dyn_lbl_lefttemp") + drawnText("dyn_lbl_righttemp") +
                                  drawnImage("img_fan_level") + drawnImage("img_air_direction_selected") +
                                  drawnImage("img_btn_left_seat_flyout") + drawnImage("img_btn_right_seat_flyout");
            EXPECT_NE(after.toStdString(), before.toStdString()) << "the strip draws the answer";
        }
        tick240(15);
        EXPECT_TRUE(Shown(c.flyout)) << "open until the 16th count after the last tap";
        tick240(1);
        EXPECT_FALSE(Shown(c.flyout)) << "closed by its timer";
        EXPECT_TRUE(Shown("9001"));
    }
}

// The climate bar and its fly-outs lie on both displays (the strip along the
// centre display's bottom and the head-up display): one show of such a
// screen is one show to each of its logics, and the bar asked for again while
// it is up (the climate chart and the zone's choice each want it) stays up;
// no line warns of a screen shown twice. Its hide reaches every logic.
TEST_F(SampleClimateEndToEnd, AScreenOnBothDisplaysIsShownOnceAndAgainWithoutAWarning) {
    talvo::test::LogCapture log;
    const auto logicsShown = [](const char* id) {
        const auto logics = plix::BindableScreenLogic::registeredUnder(id);
        return std::count_if(logics.begin(), logics.end(), [](plix::BindableScreenLogic* l) { return l->shown; });
    };
    ASSERT_EQ(logicsShown("9001"), 2) << "the generated and the climate logic";
    ASSERT_EQ(renderer.hideScreen("9001", 0), 0);
    settleAll();
    EXPECT_EQ(logicsShown("9001"), 0);
    ASSERT_EQ(renderer.showScreen("9001", 0), 0);
    settleAll();
    EXPECT_EQ(logicsShown("9001"), 2);
    ASSERT_EQ(renderer.showScreen("9001", 0), 0);
    settleAll();
    EXPECT_EQ(logicsShown("9001"), 2);
    // The fly-outs the chart opens: the temperature's (one logic) and the
    // seat's (two), built on their first show.
    for (const auto& [opener, flyout] : {std::pair{"img_left_temp_indicator", "9006"},
                                        std::pair{"img_btn_left_seat_flyout", "9028"}}) {
        SCOPED_TRACE(flyout);
        tap("hvac_bar_center", opener);
        EXPECT_TRUE(Shown(flyout));
        tick240(16);
        EXPECT_FALSE(Shown(flyout)) << "closed by its timer";
    }
    EXPECT_EQ(log.countContaining("already shown"), 0);
}

// Over a camera view or park assist the strip's buttons that open a fly-out
// open none: there they are drawn greyed (a picture by its disabled picture,
// a temperature in the greyed colour) and a tap opens nothing; once the
// camera or park assist has closed they are drawn as before and open their
// fly-outs again.
TEST_F(SampleClimateEndToEnd, TheFlyOutButtonsAreDrawnGreyedOverACameraOrParkAssist) {
    ASSERT_TRUE(Shown("9001"));
    const char* const kPictures[] = {"img_btn_left_seat_flyout", "img_btn_right_seat_flyout",
                                      "img_left_temp_indicator", "img_fan_level", "img_air_direction_selected"};
    const char* const kTemperatures[] = {"dyn_lbl_lefttemp", "dyn_lbl_righttemp"};
    const QString greyedWords = QColor(120, 120, 120).name();
    const auto looks = [&] {
        std::map<std::string, std::string> drawn;
        for (const char* picture : kPictures) drawn[picture] = drawnImage(picture).toStdString();
        for (const char* label : kTemperatures)
            drawn[label] = drawnText(label).toStdString() + " " + drawnColour(label).toStdString();
        return drawn;
    };
    const std::map<std::string, std::string> normal = looks();
    for (const char* picture : kPictures)
        EXPECT_FALSE(drawnImage(picture).endsWith(QStringLiteral("_disabled.png"))) << picture;
    for (const char* label : kTemperatures) EXPECT_NE(drawnColour(label), greyedWords) << label;

    struct Case {
        const char* over;
        int open;   // the view manager's event that brings it in front
        int close;  // and the one that closes it
    };
    const Case cases[] = {{"a camera view", 21206, 21399}, {"park assist", 21212, 21402}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.over);
        GetSystemModel().sendEvent(c.open);
        settleAll();
        ASSERT_TRUE(Shown("9001")) << "the strip stays";
        for (const char* picture : kPictures)
            EXPECT_TRUE(drawnImage(picture).endsWith(QStringLiteral("_disabled.png")))
                << picture << " is drawn " << drawnImage(picture).toStdString();
        for (const char* label : kTemperatures) {
            EXPECT_EQ(drawnColour(label), greyedWords) << label;
            EXPECT_EQ(drawnText(label), QString::fromStdString(normal.at(label)).section(QLatin1Char(' '), 0, -2))
                << label << " still shows its temperature";
        }
        tap("hvac_bar_center", "img_fan_level");
        EXPECT_FALSE(Shown("9073")) << "no fly-out opens";

        GetSystemModel().sendEvent(c.close);
        settleAll();
        EXPECT_EQ(looks(), normal) << "drawn as before once closed";
        tap("hvac_bar_center", "img_fan_level");
        EXPECT_TRUE(Shown("9073")) << "the fan level opens its fly-out again";
        GetSystemModel().sendEvent(21349);
        settleAll();
    }
}

// The driver seat's fly-out: each of its buttons, tapped, is drawn chosen
// once the desktop climate answers, and the others not.
TEST_F(SampleClimateEndToEnd, TheSeatFlyOutDrawsTheChosenButtonChosen) {
    ASSERT_TRUE(Shown("9001"));
    tap("hvac_bar_center", "img_btn_left_seat_flyout");
    ASSERT_TRUE(Shown("9028"));
    const char* const kFlyout = "hvac_9028_hvac_bk_bkc_cool_level_seat_l";
    const char* const buttons[] = {"img_btn_left_seat_off", "img_btn_left_seat_heat_back",
                                   "img_btn_left_seat_heat_cushion", "img_btn_left_seat_heat_b_c",
                                   "img_btn_left_seat_cool_b_c"};
    const auto chosen = [&] {
        std::string drawn;
        for (const char* button : buttons) {
            auto* image = qobject_cast<vz_widgets::ImageWidget*>(drawnWidget(kFlyout, button));
            drawn += image == nullptr ? '?' : image->currentImage().url == QStringLiteral("btn_pressed.png") ? 'x' : '_';
        }
        return drawn;
    };
    const std::pair<const char*, const char*> cases[] = {
        {"img_btn_left_seat_heat_cushion", "__x__"}, {"img_btn_left_seat_heat_back", "_x___"},
        {"img_btn_left_seat_heat_b_c", "___x_"},     {"img_btn_left_seat_cool_b_c", "____x"},
        {"img_btn_left_seat_off", "x____"},
    };
    for (const auto& [button, drawn] : cases) {
        SCOPED_TRACE(button);
        tap(kFlyout, button);
        EXPECT_EQ(chosen(), drawn);
    }
}

// The tiles of the controls home's second row, where the climate bar lay
// before it became a strip along the bottom edge: with every screen logic and
// the charts running, what the display has on top at the middle of each tile
// is the controls home (the tile, or its tile page), never a climate view.
TEST_F(SampleClimateEndToEnd, NoClimateViewLiesOverTheTilesWhereTheBarLay) {
    ASSERT_TRUE(Shown("6001"));
    ASSERT_TRUE(Shown("9001"));
    QWidget* display = renderer.displayWidget(0);
    ASSERT_NE(display, nullptr);
    RhmiWidget::Screen* controls = screenNamed(QStringLiteral("vc_home"));
    ASSERT_NE(controls, nullptr);
    for (const char* name : {"home_icon_5", "home_icon_6", "home_icon_7"}) {
        SCOPED_TRACE(name);
        QWidget* tile = widgetOf<QWidget>(QStringLiteral("vc_home"), QString::fromLatin1(name));
        ASSERT_NE(tile, nullptr);
        QWidget* hit = display->childAt(tile->mapTo(display, tile->rect().center()));
        ASSERT_NE(hit, nullptr);
        EXPECT_TRUE(controls->screenWidget->isAncestorOf(hit))
            << "something over the tile takes the touch: " << hit->property("id").toString().toStdString();
    }
}

}  // namespace
