// End to end on the sample project in the Qt renderer: with the adapter
// deriving the cargo-lights item from the vehicle, the home cards "6002"
// paint their cards into the screen's card groups, a vehicle change repaints
// them, and a tap on a card raises its statechart event.

#include <gtest/gtest.h>

#include <QApplication>
#include <string>
#include <vector>

#include "hmi/controller/hmi_data.h"
#include "hmi/controller/zerm.h"
#include "plix/binding/pools/pools_group1.h"
#include "plix/binding/pools/pools_group3.h"
#include "plix/screen/rhmi_callbacks.h"
#include "plix/screen/screen_base.h"
#include "screens/sample_logic_fixture.h"
#include "screens/data/data_items.h"
#include "screens/virtual_controls/common/signal_adapter.h"
#include "screens/virtual_controls/home/home_cards.h"
#include "services/hmi_services.h"
#include "support/main_loop_runner.h"
#include "support/model_event_log.h"
#include "text/text_front_end.h"
#include "widgets/core_widget.h"
#include "widgets/label_widget.h"
#include "widgets/widget_callback_dispatcher.h"
#include "support/set_item.h"

namespace {

using talvo::test::Set;

class HomeCardsSample : public talvo::test::SampleLogicTest {
protected:
    void SetUp() override {
        SampleLogicTest::SetUp();
        vz::csm::Zerm::instance();
        // The services exist before any screen shows, as at start-up.
        vz::csm::HmiServices::instance();
        reset();
    }
    void TearDown() override {
        renderer.hideScreen("6002");
        deliverToApplication();
        reset();
        SampleLogicTest::TearDown();
    }
    static void reset() {
        Set(VCPWLS_CtlAval, 0);
        Set(VCCLS_CrgLmpAval, 0);
        Data_UGDO_REMOTES_USABLE.set(false);
        DATA_VC_APP_OPEN.set(true);
    }

    QWidget* group(int position) {
        RhmiWidget::Screen* screen = screenNamed(QStringLiteral("vc_home_cards"));
        return screen == nullptr ? nullptr : screen->groups.value(QStringLiteral("home_card_%1").arg(position));
    }
    core_widget::Widget* element(int position, const QString& prefix) {
        QWidget* card = group(position);
        if (card == nullptr) return nullptr;
        for (auto* child : card->findChildren<core_widget::Widget*>())
            if (child->property("id").toString() == prefix + QString::number(position)) return child;
        return nullptr;
    }
    // The card's label as drawn, or "(hidden)".
    std::string label(int position) {
        auto* text = qobject_cast<vz_widgets::LabelWidget*>(element(position, QStringLiteral("lbl_home_card_txt_")));
        if (text == nullptr) return "(missing)";
        if (text->alpha() == 0) return "(hidden)";
        return text->text().toStdString();
    }
    int imageAlpha(int position) {
        core_widget::Widget* image = element(position, QStringLiteral("img_home_card_"));
        return image == nullptr ? -1 : static_cast<int>(image->alpha());
    }

    vz::csm::VCAdapter adapter;
    vz::csm::ics_virtual_controls_home_cards cards;
};

TEST_F(HomeCardsSample, TheCardsAreDrawnRepaintedOnAChangeAndATapRaisesTheCardsEvent) {
    Set(VCPWLS_CtlAval, 1);
    Data_UGDO_REMOTES_USABLE.set(true);
    ASSERT_EQ(renderer.showScreen("6002", 0), 0);
    deliverToApplication();
    ASSERT_TRUE(cards.shown);

    const std::string doors = GetCatalogueText(17314);
    const std::string lights = GetCatalogueText(17328);
    const std::string remotes = GetCatalogueText(17392);
    EXPECT_EQ(label(0), doors);
    EXPECT_EQ(label(1), remotes);
    EXPECT_EQ(label(2), "(hidden)");
    EXPECT_EQ(imageAlpha(0), 100);
    EXPECT_EQ(imageAlpha(2), 0);

    // A cargo lamp: the adapter sets the cargo-lights item, and the lights
    // card takes the second position.
    Set(VCCLS_CrgLmpAval, 1);
    deliverToApplication();
    EXPECT_EQ(label(0), doors);
    EXPECT_EQ(label(1), lights);
    EXPECT_EQ(label(2), remotes);
    EXPECT_EQ(imageAlpha(2), 100);

    talvo::test::ModelEventLog events;
    QWidget* second = group(1);
    ASSERT_NE(second, nullptr);
    Tap(second);
    deliverToApplication();
    EXPECT_EQ(events.events, std::vector<std::string>{"27653"});
}

}  // namespace
