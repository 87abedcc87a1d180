// End to end on the sample project in the Qt renderer: the cargo-lights
// screen "6026" shows a check-box row for the offered lamp, a tap on the
// check box sends the lamp's request in signal set 24, and the vehicle's
// answer ticks the row's check box.

#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <QMouseEvent>
#include <cstdlib>
#include <string>
#include <vector>

#include "hmi/controller/hmi_data.h"
#include "hmi/controller/zerm.h"
#include "hmi/controller/zerm_services.h"
#include "plix/binding/pools/pools_group1.h"
#include "plix/screen/rhmi_proxy.h"
#include "screens/generated/generated_screens.h"
#include "screens/sample_logic_fixture.h"
#include "screens/virtual_controls/lights/cargo_lights.h"
#include "screens/virtual_controls/base/request_service_setup.h"
#include "services/hmi_services.h"
#include "vehicle/link/vdata_client.h"
#include "widgets/dynamic_list_data_adapter.h"
#include "widgets/list_widget.h"
#include "support/set_item.h"
#include "test_paths.h"

namespace {

using talvo::test::Set;

constexpr char kList[] = "6026_virtual_cargo_lights_list_view";

class CargoLightsSample : public talvo::test::SampleLogicTest {
protected:
    CargoLightsSample() { callbackTypes = {0, 5, 6, 12}; }
    void SetUp() override {
        SampleLogicTest::SetUp();
        // The logic reaches the renderer through the program's proxy, which
        // hands the list rows over in the renderer's own records.
        proxy.update(&renderer, &renderer);
        SetRhmiApi(&proxy, false);
        // The services exist before any screen shows, as at start-up; they
        // give the list rows their image names.
        vz::csm::HmiServices::instance();
        vz::csm::Zerm::instance();
        vz::csm::InstallEventActionHandler();
        vz::inc::vdata::InstallVDataClient();
        auto& hooks = vz::inc::vdata::link_detail::SendHooks();
        mSavedHooks = hooks;
        hooks.signalSet = [this](const vz::inc::vdata::signal_set_value& set) {
            std::string text = "set " + std::to_string(set.set_id) + " {";
            for (const auto& value : set.values)
                if (value.asInt32() != 0) text += std::to_string(value.signal_id) + "=" + std::to_string(value.asInt32());
            sent.push_back(text + "}");
            return vz::inc::vdata::kVDataOk;
        };
        MFC_ENABLED.set(false);
        Set(VCCLS_AllCrgLmpUsrCtlAllwd, 0);
        Set(VCCLS_CrgLmpAval, 1);
    }
    void TearDown() override {
        renderer.hideScreen("6026");
        deliverToApplication();
        vz::inc::vdata::link_detail::SendHooks() = mSavedHooks;
        MFC_KEYPRESS.set(false);
        MFC_ENABLED.set(false);
        MfcListFocusListId.set(std::string());
        MfcListFocusRow.set(0);
        Set(VCCLS_CrgLmpAval, 0);
        Set(VCCLS_CrgMirLmpAval, 0);
        Set(VCCLS_CrgBedLmpAval, 0);
        Set(VCCLS_CrgLmpHtchAval, 0);
        Set(VCCLS_CrgLmpCurrSeltnVal, 0);
        Set(VCCLS_AllCrgLmpUsrCtlAllwd, 1);
        Set(vz::csm::MainCargoLightSelection, 0);
        vz::csm::ResetServices();
        SampleLogicTest::TearDown();
    }

    vz_widgets::ListWidget* list() { return widgetOf<vz_widgets::ListWidget>(QStringLiteral("vc_cargo_lights"), kList); }
    vz_widgets::DynamicListDataAdapter* rows() {
        RhmiWidget::Screen* screen = screenNamed(QStringLiteral("vc_cargo_lights"));
        return screen == nullptr ? nullptr : screen->dynamicListAdapters.value(kList);
    }
    // The index of the row's check box among its elements, -1 when missing.
    int checkBox(std::uint32_t row) {
        vz_widgets::DynamicListDataAdapter* adapter = rows();
        if (adapter == nullptr || row >= adapter->rowCount()) return -1;
        for (std::uint32_t e = 0; e < adapter->elementCount(row); ++e)
            if (adapter->elementId(row, e) == QStringLiteral("img_radio_button_X")) return static_cast<int>(e);
        return -1;
    }
    QImage checkImage(std::uint32_t row) {
        const int e = checkBox(row);
        return e < 0 ? QImage() : rows()->elementImage(row, static_cast<std::uint32_t>(e), false).toImage();
    }
    static QImage asset(const char* name) {
        return QImage(QStringLiteral(TALVO_SAMPLE_DIR "/project/assets/default/11/") + name)
            .convertToFormat(QImage::Format_ARGB32_Premultiplied);
    }
    // A press and a release on the row's check box, where the list drew it.
    void tapCheckBox(std::uint32_t row) {
        vz_widgets::ListWidget* widget = list();
        ASSERT_NE(widget, nullptr);
        widget->grab();  // lays out the rows and their touch areas
        const auto drawn = widget->hits().find(row);
        ASSERT_NE(drawn, widget->hits().end()) << "row " << row << " is not drawn";
        QPoint at(-1, -1);
        for (const vz_widgets::ListWidget::ElementHit& hit : drawn->second.elements)
            if (static_cast<int>(hit.element) == checkBox(row)) at = hit.rect.center();
        ASSERT_NE(at, QPoint(-1, -1)) << "row " << row << " has no check box to touch";
        for (QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
            const Qt::MouseButtons held = type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton;
            QMouseEvent event(type, QPointF(at), QPointF(at), QPointF(widget->mapToGlobal(at)), Qt::LeftButton, held,
                              Qt::NoModifier);
            QApplication::sendEvent(widget, &event);
        }
        deliverToApplication();
    }

    // A rotation of the knob as the hard-key handler hands it on: its steps
    // announced, one renderer input per step, then the steps back to 0.
    void turn(int steps) {
        MFC_KEYPRESS.set(true);
        MFC_ROTARY_STEPS.set(static_cast<signed char>(steps));
        for (int i = 0; i < (steps > 0 ? steps : -steps); ++i)
            EXPECT_EQ(renderer.handleUserInput(steps > 0 ? 94 : 95), 0);
        MFC_ROTARY_STEPS.set(0);
        deliverToApplication();
    }

    plix::RtosRhmiProxy proxy;
    std::vector<std::string> sent;
    vz::csm::Screen_6026 generated;
    vz::csm::ics_virtualcontrols_cargo_lights logic;

private:
    vz::inc::vdata::link_detail::SendHookSet mSavedHooks;
};

TEST_F(CargoLightsSample, ATapOnTheCheckBoxSendsTheRequestAndTheAnswerTicksIt) {
    ASSERT_EQ(renderer.showScreen("6026", 0), 0);
    deliverToApplication();
    ASSERT_TRUE(logic.shown);
    ASSERT_NE(rows(), nullptr);
    ASSERT_EQ(rows()->rowCount(), 1u);
    ASSERT_GE(checkBox(0), 0);
    EXPECT_EQ(checkImage(0).convertToFormat(QImage::Format_ARGB32_Premultiplied), asset("icn_sqaure_large.png"));

    tapCheckBox(0);
    EXPECT_EQ(sent, std::vector<std::string>{"set 24 {4936=1}"});

    // The vehicle switches the lamp on and reports it.
    Set(VCCLS_CrgLmpCurrSeltnVal, 1);
    deliverToApplication();
    EXPECT_EQ(checkImage(0).convertToFormat(QImage::Format_ARGB32_Premultiplied), asset("icn_tick_large.png"));
}

// A lamp's name stays where it stands, level with its check box, as the lamp
// goes on: the logic writes a lit lamp's name into the row's other label.
TEST_F(CargoLightsSample, ALampsNameStaysLevelWithItsCheckBoxAsTheLampGoesOn) {
    ASSERT_EQ(renderer.showScreen("6026", 0), 0);
    deliverToApplication();
    ASSERT_NE(rows(), nullptr);
    ASSERT_EQ(rows()->rowCount(), 1u);
    // Where the row's name is drawn: the one label the logic wrote.
    const auto name = [this] {
        std::vector<QRect> labels;
        for (std::uint32_t e = 0; e < rows()->elementCount(0); ++e) {
            const QString id = rows()->elementId(0, e);
            if (id == QStringLiteral("default") || id == QStringLiteral("centerLabel"))
                labels.push_back(rows()->elementRect(0, e));
        }
        EXPECT_EQ(labels.size(), 1u) << "the row shows its name once";
        return labels.empty() ? QRect() : labels.front();
    };
    ASSERT_GE(checkBox(0), 0);
    const QRect box = rows()->elementRect(0, static_cast<std::uint32_t>(checkBox(0)));
    const QRect off = name();
    ASSERT_FALSE(off.isNull());
    EXPECT_LE(std::abs(off.center().y() - box.center().y()), 4) << "the name beside the box, lamp off";

    Set(VCCLS_CrgLmpCurrSeltnVal, 1);
    deliverToApplication();
    ASSERT_EQ(checkImage(0).convertToFormat(QImage::Format_ARGB32_Premultiplied), asset("icn_tick_large.png"));
    const QRect on = name();
    EXPECT_EQ(on.topLeft(), off.topLeft()) << "the name moved as the lamp went on";
    EXPECT_LE(std::abs(on.center().y() - box.center().y()), 4) << "the name beside the box, lamp on";
}

// The knob over the four lamps' rows: the page opens with the frame on the
// first row, a turn takes it to the row the steps lead to from the touched
// row or else the first, and Enter switches the framed row's lamp.
TEST_F(CargoLightsSample, EnterAfterTurningSwitchesTheLampTheFrameIsOn) {
    Set(VCCLS_CrgMirLmpAval, 1);
    Set(VCCLS_CrgBedLmpAval, 1);
    Set(VCCLS_CrgLmpHtchAval, 1);
    MFC_ENABLED.set(true);
    MFC_KEYPRESS.set(true);
    struct Case {
        const char* name;
        int touchedRow;  // -1: no touch
        int steps;
        std::uint32_t framedRow;
        std::string sent;  // the framed lamp's request
    };
    const Case cases[] = {
        {"no touch, no turn: the first row", -1, 0, 0, "set 24 {4936=1}"},
        {"no touch, two steps on", -1, 2, 2, "set 24 {4935=1}"},
        {"the mirror row touched, two steps on", 1, 2, 3, "set 24 {4937=1}"},
        {"the hitch row touched, a step on stays on the last row", 3, 1, 3, "set 24 {4937=1}"},
        {"the bed row touched, a step back", 2, -1, 1, "set 24 {4938=1}"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_EQ(renderer.showScreen("6026", 0), 0);
        deliverToApplication();
        ASSERT_TRUE(logic.shown);
        ASSERT_NE(rows(), nullptr);
        ASSERT_EQ(rows()->rowCount(), 4u);
        if (c.touchedRow >= 0) {
            tapCheckBox(static_cast<std::uint32_t>(c.touchedRow));
            // The knob's first turn after the touch only puts the frame back
            // on the touched row.
            turn(1);
            ASSERT_NE(list(), nullptr);
            EXPECT_EQ(list()->focusRow(), static_cast<std::uint32_t>(c.touchedRow));
        }
        turn(c.steps);
        ASSERT_NE(list(), nullptr);
        EXPECT_EQ(list()->focusRow(), c.framedRow);
        sent.clear();
        EXPECT_EQ(renderer.handleUserInput(137), 0) << "Enter";
        deliverToApplication();
        EXPECT_EQ(sent, std::vector<std::string>{c.sent});
        EXPECT_EQ(list()->focusRow(), c.framedRow) << "Enter leaves the frame where it is";
        renderer.hideScreen("6026");
        deliverToApplication();
    }
}

}  // namespace
