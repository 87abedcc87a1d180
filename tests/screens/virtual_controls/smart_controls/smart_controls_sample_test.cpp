// End to end on the sample project in the Qt renderer with the view-manager
// chart: the persistent smart-controls bar is up from the chart's start, a
// vehicle signal that offers a control puts its row into the bar's list and
// a tap on the row sends its request; with four controls the arrow opens the
// smart-controls pop-up, which lists what the bar leaves out, whose row
// press acts and whose X closes it; a long press on vehicle off
// runs the burn-down and an early release falls back to the confirmation.

#include <gtest/gtest.h>

#include <QApplication>
#include <QMouseEvent>
#include <string>
#include <vector>

#include "hmi/controller/hmi_data.h"
#include "hmi/controller/zerm.h"
#include "hmi/controller/zerm_services.h"
#include "plix/binding/pools/pools_group1.h"
#include "plix/binding/pools/pools_group2.h"
#include "plix/binding/pools/pools_group3.h"
#include "plix/screen/rhmi_callbacks.h"
#include "plix/screen/rhmi_proxy.h"
#include "screens/data/data_items.h"
#include "screens/generated/generated_screens.h"
#include "screens/sample_logic_fixture.h"
#include "screens/virtual_controls/smart_controls/persistent_bar.h"
#include "screens/virtual_controls/smart_controls/pop_up.h"
#include "screens/virtual_controls/common/vdata_helper.h"
#include "screens/virtual_controls/base/request_service_setup.h"
#include "services/hmi_services.h"
#include "statechart/model/events/events.h"
#include "statechart/model/view_manager/CViewManager.h"
#include "support/set_item.h"
#include "support/statechart_harness.h"
#include "vehicle/link/susd_data_items.h"
#include "vehicle/link/vdata_client.h"
#include "widgets/dynamic_list_data_adapter.h"
#include "widgets/list_widget.h"
#include "widgets/screen_widget.h"

namespace {

using talvo::test::Set;

constexpr char kSmartList[] = "6078_ics_persistent_smart_controls_list";
constexpr int kListInput = 12;

class SmartControlsSample : public talvo::test::SampleLogicTest {
protected:
    SmartControlsSample() { callbackTypes = {0, 5, 6, kListInput}; }
    void SetUp() override {
        SampleLogicTest::SetUp();
        proxy.update(&renderer, &renderer);
        SetRhmiApi(&proxy, false);
        vz::csm::HmiServices::instance();
        vz::csm::Zerm::instance();
        InstallScreenEventHook();
        vz::csm::InstallEventActionHandler();
        vz::inc::vdata::InstallVDataClient();
        auto& hooks = vz::inc::vdata::link_detail::SendHooks();
        mSavedHooks = hooks;
        hooks.signal = [this](const vz::inc::vdata::signal_value& value) {
            sent.push_back(std::to_string(value.signal_id) + "=" + std::to_string(value.asInt32()));
            return vz::inc::vdata::kVDataOk;
        };
        hooks.signalSet = [this](const vz::inc::vdata::signal_set_value& set) {
            std::string text = "set " + std::to_string(set.set_id) + " {";
            for (const auto& value : set.values)
                if (value.asInt32() != 0) text += std::to_string(value.signal_id) + "=" + std::to_string(value.asInt32());
            sent.push_back(text + "}");
            return vz::inc::vdata::kVDataOk;
        };
        vz::csm::VDataHelper::getInstance().ClearScreenTimer();
        MFC_ENABLED.set(false);
        Set(RES_CAMERA_SUPPORT_VIEW, 5);
        Set(vz::csm::LatchedAutoHighBeamSelection, 2);

        GetSystemModel().setListener(&vz::csm::Zerm::instance());
        viewManager.startBehavior();
        root.setTarget(&viewManager);
        ASSERT_TRUE(driver.runUntilIdle());
        deliverToApplication();
    }
    void TearDown() override {
        for (auto* item : {&PPMShwVehOffSwMnReqd}) item->set(false);
        Set(CrtsyLgtSmrtIconReqd, 0);
        Set(AutoHiBmSmrtIconReqd, 0);
        Set(VirtCtlIntrCmptRelCtlAval, 0);
        SmartControlsExpandAllowed.set(false);
        RegionsSetting.set(0);
        Set(ExpandArrowState, 0);
        vz::csm::ics_persistent_smart_controls::resetPressStates();
        for (const char* id : {"6090", "7072", "6078"}) renderer.hideScreen(id);
        deliverToApplication();
        // The vehicle-off confirmation the early release asked for leaves an
        // overlay recorded; the next test starts without one.
        Data_IS_OVERLAY.set(false);
        Data_CURRENT_POPUP_SCREEN.set(std::string());
        root.setTarget(nullptr);
        GetSystemModel().setListener(nullptr);
        vz::csm::VDataHelper::getInstance().ClearScreenTimer();
        vz::inc::vdata::link_detail::SendHooks() = mSavedHooks;
        vz::csm::ResetServices();
        plix::SetScreenEventHook(nullptr);
        SampleLogicTest::TearDown();
    }

    // Lets the chart and the renderer answer what happened.
    void settleAll() {
        for (int pass = 0; pass < 3; ++pass) {
            ASSERT_TRUE(driver.runUntilIdle());
            deliverToApplication();
        }
    }
    vz_widgets::DynamicListDataAdapter* rows() {
        RhmiWidget::Screen* screen = screenNamed(QStringLiteral("vc_persistent_smart_controls"));
        return screen == nullptr ? nullptr : screen->dynamicListAdapters.value(kSmartList);
    }
    // A tap on the row beside its icon, where the list drew the row.
    void tapRow(std::uint32_t row) {
        auto* widget = widgetOf<vz_widgets::ListWidget>(QStringLiteral("vc_persistent_smart_controls"), kSmartList);
        ASSERT_NE(widget, nullptr);
        widget->grab();  // lays out the rows and their touch areas
        TapAt(widget, rows()->rowRect(row).topLeft() + QPoint(6, 36));
        settleAll();
    }
    void tap(const char* screen, const char* name) {
        auto* found = widgetOf<QWidget>(QString::fromLatin1(screen), QString::fromLatin1(name));
        ASSERT_NE(found, nullptr) << name;
        Tap(found);
        settleAll();
    }
    // A gesture on the row's icon as the renderer reports it for the list.
    void rowElement(int row, const char* callback) {
        const std::string text = std::string("6078_img_icon_") + callback;
        plix::RhmiListUserInput input{row, "img_icon", text.c_str()};
        plix::RhmiCallbacks::dispatch(kSmartList, static_cast<plix::RhmiCallbackType>(kListInput), 0, &input);
        settleAll();
    }

    plix::RtosRhmiProxy proxy;
    std::vector<std::string> sent;
    talvo::test::ChartDriver driver;
    talvo::test::ModelRoot& root = talvo::test::ModelRoot::instance();
    CViewManager viewManager{&driver};
    vz::csm::Screen_6078 generated;
    vz::csm::ics_persistent_smart_controls bar;
    vz::csm::ics_persistent_smart_controls_pop_up popup;
    talvo::test::ShownProbe burndown{"7072"};

private:
    vz::inc::vdata::link_detail::SendHookSet mSavedHooks;
};

TEST_F(SmartControlsSample, AnOfferedControlGetsARowWhoseTapSendsItsRequest) {
    ASSERT_NE(bar.list(), nullptr) << "the chart shows the bar from its start";
    ASSERT_NE(rows(), nullptr);
    EXPECT_EQ(rows()->rowCount(), 0u);

    Set(CrtsyLgtSmrtIconReqd, 1);  // the vehicle offers the dome light
    deliverToApplication();
    ASSERT_EQ(rows()->rowCount(), 1u);
    tapRow(0);
    EXPECT_EQ(sent, std::vector<std::string>{"set 25 {4952=1}"});
}

TEST_F(SmartControlsSample, TheArrowOpensThePopUpWhoseRowsAct) {
    Set(PPMShwVehOffSwMnReqd, 1);
    Set(VirtCtlIntrCmptRelCtlAval, 1);
    Set(CrtsyLgtSmrtIconReqd, 1);
    Set(AutoHiBmSmrtIconReqd, 1);
    SmartControlsExpandAllowed.set(true);
    deliverToApplication();
    ASSERT_EQ(rows()->rowCount(), 2u) << "four controls: two rows and the arrow";
    EXPECT_TRUE(ExpandArrowVisible.value());
    EXPECT_EQ(static_cast<int>(ExpandArrowState.value()), 1);

    tap("vc_persistent_smart_controls", "img_expanded_arrow");
    ASSERT_TRUE(popup.hasPriorityListHandler()) << "the chart opened the pop-up";
    EXPECT_EQ(static_cast<int>(ExpandArrowState.value()), 2);
    // On this display the pop-up lists what the bar's two rows leave out.
    EXPECT_EQ(popup.rowEvents(), (std::vector<std::uint32_t>{27630, 27607}));

    sent.clear();
    tap("vc_smart_controls_popup", "grp_multiple_smart_controls_1");  // auto high beams
    EXPECT_EQ(sent, std::vector<std::string>{"5099=1"});

    // The arrow again closes it.
    tap("vc_persistent_smart_controls", "img_expanded_arrow");
    EXPECT_FALSE(popup.hasPriorityListHandler());
    EXPECT_EQ(static_cast<int>(ExpandArrowState.value()), 1);
}

// The pop-up's X asks the view manager to close it, at once and not at the
// time-out.
TEST_F(SmartControlsSample, ThePopUpsCloseImageClosesIt) {
    Set(PPMShwVehOffSwMnReqd, 1);
    Set(VirtCtlIntrCmptRelCtlAval, 1);
    Set(CrtsyLgtSmrtIconReqd, 1);
    Set(AutoHiBmSmrtIconReqd, 1);
    SmartControlsExpandAllowed.set(true);
    deliverToApplication();
    tap("vc_persistent_smart_controls", "img_expanded_arrow");
    ASSERT_TRUE(popup.hasPriorityListHandler()) << "the chart opened the pop-up";

    sent.clear();
    tap("vc_smart_controls_popup", "img_popup_close");
    EXPECT_FALSE(popup.hasPriorityListHandler()) << "the X closed the pop-up";
    EXPECT_EQ(static_cast<int>(ExpandArrowState.value()), 1);
    EXPECT_TRUE(sent.empty());
}

// With a rotary controller (the test sets the rotary items as a display with
// one would) the pop-up takes the knob: it opens with its first row focused,
// a clockwise step moves to the second row and Enter presses it.
TEST_F(SmartControlsSample, TheKnobPressesThePopUpsFocusedRow) {
    Set(PPMShwVehOffSwMnReqd, 1);
    Set(VirtCtlIntrCmptRelCtlAval, 1);
    Set(CrtsyLgtSmrtIconReqd, 1);
    Set(AutoHiBmSmrtIconReqd, 1);
    SmartControlsExpandAllowed.set(true);
    deliverToApplication();
    tap("vc_persistent_smart_controls", "img_expanded_arrow");
    ASSERT_TRUE(popup.hasPriorityListHandler()) << "the chart opened the pop-up";
    MFC_ENABLED.set(true);
    DIALOG_MFC_KEYPRESS.set(true);  // as the controller sets it for a pop-up opened in rotary mode
    settleAll();
    // Where the pop-up's focus stands on its grid: the rows are the first
    // line (TabV 1), one place (TabH) per row; the X is the line above.
    const auto focusAt = [this] {
        RhmiWidget::Screen* popUp = screenNamed(QStringLiteral("vc_smart_controls_popup"));
        if (popUp == nullptr || popUp->screenWidget == nullptr) return std::string("(no pop-up)");
        const vz_widgets::ScreenFocusEntry entry = popUp->screenWidget->focusEntry();
        return entry.valid ? (entry.tabV + QLatin1Char('/') + entry.tabH).toStdString() : std::string("(none)");
    };
    EXPECT_EQ(focusAt(), "1/1") << "opened with its first row focused";

    sent.clear();
    EXPECT_EQ(renderer.handleUserInput(94), 0) << "a clockwise step";
    settleAll();
    EXPECT_EQ(focusAt(), "1/2") << "the step moved the focus to the second row";
    EXPECT_EQ(renderer.handleUserInput(137), 0) << "Enter";
    settleAll();
    EXPECT_EQ(sent, std::vector<std::string>{"5099=1"}) << "the second row: automatic high beams";
    DIALOG_MFC_KEYPRESS.set(false);
    MFC_ENABLED.set(false);
}

TEST_F(SmartControlsSample, AVehicleOffLongPressRunsTheBurnDown) {
    Set(PPMShwVehOffSwMnReqd, 1);
    RegionsSetting.set(7);
    deliverToApplication();
    ASSERT_EQ(rows()->rowCount(), 1u);

    rowElement(1, "evG_PPM_SmartControl_LP");
    EXPECT_TRUE(burndown.shown);
    EXPECT_TRUE(vz::csm::ics_persistent_smart_controls::longPressEnabled());

    rowElement(1, "evG_PPM_SmartControl_Release");
    EXPECT_FALSE(burndown.shown) << "released early: the burn-down ends";
    EXPECT_FALSE(vz::csm::ics_persistent_smart_controls::longPressEnabled());
}

// The bar follows the view manager's pop-up blocking (a camera's layouts
// blocked hold the snack bars back): the blocked state reaches the item the
// bar's lane-keep icon is drawn from, on the main loop, both ways.
TEST_F(SmartControlsSample, TheBarFollowsTheViewManagersPopUpBlocking) {
    ASSERT_FALSE(PopupsBlocked.value());
    talvo::test::ChartDriver::post(viewManager, evI_Block_Layouts::kId);
    settleAll();
    EXPECT_TRUE(PopupsBlocked.value()) << "the layouts blocked";
    talvo::test::ChartDriver::post(viewManager, evI_UnBlock_Layouts::kId);
    settleAll();
    EXPECT_FALSE(PopupsBlocked.value()) << "unblocked again";
}

}  // namespace
