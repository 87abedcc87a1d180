// End to end on the sample project in the Qt renderer: the safety page
// "6010" draws the cards the vehicle offers in its two lists, a step of the
// rotary controller moves the focus drawn on the cards' elements, and a tap
// on a card's "On" option sends its request; the seat-massage screen "6169"
// asks for the tapped intensity; the conversation-enhance setting "6161"
// sends its On request and the power-assist steps "6163" ask for a deploy.

#include <gtest/gtest.h>

#include <QApplication>
#include <string>
#include <vector>

#include "hmi/channels/rtos_handler.h"
#include "hmi/controller/hmi_data.h"
#include "hmi/controller/zerm.h"
#include "hmi/controller/zerm_services.h"
#include "plix/binding/pools/pools_group1.h"
#include "plix/binding/pools/pools_group2.h"
#include "plix/binding/pools/pools_group3.h"
#include "screens/data/data_items.h"
#include "screens/sample_logic_fixture.h"
#include "screens/virtual_controls/common/vdata_helper.h"
#include "screens/virtual_controls/safety/conversation_enhance.h"
#include "screens/virtual_controls/settings/power_assist_steps.h"
#include "screens/virtual_controls/base/request_service_setup.h"
#include "screens/virtual_controls/safety/safety_page.h"
#include "screens/virtual_controls/settings/seat_massage.h"
#include "services/vehicle_images.h"
#include "support/model_event_log.h"
#include "support/set_item.h"
#include "text/text_front_end.h"
#include "vehicle/link/vdata_client.h"
#include "widgets/list_widget.h"

namespace {

using Texts = std::vector<std::string>;
using talvo::test::Set;

class SafetySample : public talvo::test::SampleLogicTest {
protected:
    SafetySample() { callbackTypes.push_back(12); }

    void SetUp() override {
        SampleLogicTest::SetUp();
        vz::csm::Zerm::instance();
        vz::csm::InstallEventActionHandler();
        vz::csm::InstallImageLookups();
        vz::inc::vdata::InstallVDataClient();
        auto& hooks = vz::inc::vdata::link_detail::SendHooks();
        mSavedHooks = hooks;
        hooks.signal = [this](const vz::inc::vdata::signal_value& value) {
            if (value.asInt64() != 0) sent.push_back(std::to_string(value.signal_id) + "=" + std::to_string(value.asInt32()));
            return vz::inc::vdata::kVDataOk;
        };
        hooks.signalSet = [this](const vz::inc::vdata::signal_set_value& set) {
            for (const auto& value : set.values)
                if (value.asInt64() != 0) sent.push_back(std::to_string(value.signal_id) + "=" + std::to_string(value.asInt32()));
            return vz::inc::vdata::kVDataOk;
        };
        vz::csm::VDataHelper::getInstance().ClearScreenTimer();
        MFC_ENABLED.set(true);
        MFC_KEYPRESS.set(false);
        DATA_MFC_KEY_ENABLE.set(true);
        DATA_VC_APP_OPEN.set(true);
        Data_IS_OVERLAY.set(false);
        reset();
    }
    void TearDown() override {
        for (const char* id : {"6010", "6169", "6161", "6163"}) renderer.hideScreen(id);
        deliverToApplication();
        reset();
        MFC_KEYPRESS.set(false);
        MFC_ENABLED.set(false);
        vz::csm::VDataHelper::getInstance().ClearScreenTimer();
        vz::inc::vdata::link_detail::SendHooks() = mSavedHooks;
        vz::csm::ResetServices();
        SampleLogicTest::TearDown();
    }
    static void reset() {
        Set(VCCSLS_CtlAval, 0);
        Set(VCPWLS_CtlAval, 0);
        Set(PsngrAirbgCtfVirtCtlAval, 0);
        Set(Data_CHILD_SAFETY_LOCKS_STATE, 2);
        Set(Data_POWER_WINDOW_LOCKOUT_STATE, 2);
        Set(StMasgTyp1LFVirtCtlAval, 0);
        Set(StMasgTyp1RFVirtCtlAval, 0);
        RnngBrdManDplyCstSetSelbl.set(false);
    }

    vz_widgets::ListWidget* list(const char* screen, const char* id) {
        RhmiWidget::Screen* built = screenNamed(QString::fromLatin1(screen));
        return built == nullptr ? nullptr : qobject_cast<vz_widgets::ListWidget*>(built->lists.value(id));
    }
    Texts titles(const char* listId) {
        Texts shown;
        for (int row = 1;; ++row) {
            int encoding = -1;
            char* text = nullptr;
            if (renderer.getDynamicListLabelText(listId, row, "primary", &encoding, &text) != 0) break;
            shown.push_back(text != nullptr ? text : "");
            delete[] text;
        }
        return shown;
    }
    int state(const char* listId, int row, const char* element) {
        int value = -1;
        return renderer.getDynamicListStateSelector(listId, row, element, &value) == 0 ? value : -1;
    }
    // One detent of the rotary controller, as the key dispatcher reports it.
    void step() {
        vz::kd::KeyEvent detent;
        detent.Keycode = 10;
        detent.Action = -1;
        detent.Steps = 1;
        detent.Rotary = 1;
        vz::csm::RtosHandler::handleHardKeys(detent);
        deliverToApplication();
    }
    void tapAt(vz_widgets::ListWidget* widget, QPoint at) {
        widget->grab();
        TapAt(widget, at);
        deliverToApplication();
    }
    void tapWidget(const char* screen, const char* widget) {
        auto* found = widgetOf<QWidget>(QString::fromLatin1(screen), QString::fromLatin1(widget));
        ASSERT_NE(found, nullptr) << widget;
        Tap(found);
        deliverToApplication();
    }

    Texts sent;
    talvo::test::ModelEventLog model;
    vz::csm::ics_virtual_controls_safety safety;
    vz::csm::ics_virtual_controls_seat_massage seatMassage;
    vz::csm::ics_virtual_controls_conversation_enhance conversation;
    vz::csm::ics_virtualcontrols_power_assist_steps powerAssist;

private:
    vz::inc::vdata::link_detail::SendHookSet mSavedHooks;
};

constexpr const char* kSafetySampleLeft = vz::csm::ics_virtual_controls_safety::kLeftListId;
constexpr const char* kSafetySampleRight = vz::csm::ics_virtual_controls_safety::kRightListId;

TEST_F(SafetySample, TheSafetyCardsFollowTheRotaryAndATapSendsTheRequest) {
    Set(VCCSLS_CtlAval, 1);
    Set(VCPWLS_CtlAval, 1);
    ASSERT_EQ(renderer.showScreen("6010", 0), 0);
    deliverToApplication();
    ASSERT_TRUE(safety.shown);
    EXPECT_EQ(titles(kSafetySampleLeft), (Texts{GetCatalogueText(17740), GetCatalogueText(17745)}));
    EXPECT_TRUE(titles(kSafetySampleRight).empty());
    vz_widgets::ListWidget* left = list("vc_safety", kSafetySampleLeft);
    ASSERT_NE(left, nullptr);
    EXPECT_EQ(left->rowCount(), 2u);

    // The first detent starts rotary focus mode on the first card's Off
    // option; the next moves it to On, the card staying plain (one frame,
    // on the option). (The
    // renderer reads an element's state back by its name, so a state put
    // back to 0 is not read here.)
    step();
    EXPECT_TRUE(MFC_KEYPRESS.value());
    EXPECT_EQ(state(kSafetySampleLeft, 1, "img_Off_transparent"), 1);
    EXPECT_EQ(state(kSafetySampleLeft, 1, "img_card_control"), 0);
    EXPECT_EQ(state(kSafetySampleLeft, 1, "img_On_transparent"), 0);
    step();
    EXPECT_EQ(state(kSafetySampleLeft, 1, "img_On_transparent"), 1);
    EXPECT_EQ(state(kSafetySampleLeft, 1, "img_card_control"), 0);

    // The child-lock card's "On" area sends the lock request.
    tapAt(left, QPoint(600, 94));
    EXPECT_EQ(sent, Texts{"5105=1"});
    // The rest of the card opens its dialog.
    model.events.clear();
    tapAt(left, QPoint(200, 30));
    EXPECT_EQ(model.events, Texts{"27626"});
}

TEST_F(SafetySample, ASeatMassageTapAsksForTheIntensity) {
    Set(StMasgTyp1LFVirtCtlAval, 1);
    ASSERT_EQ(renderer.showScreen("6169", 0), 0);
    deliverToApplication();
    ASSERT_TRUE(seatMassage.shown);
    EXPECT_EQ(titles(vz::csm::ics_virtual_controls_seat_massage::kList1Id), Texts{GetCatalogueText(17675)});
    vz_widgets::ListWidget* first = list("vc_seats", vz::csm::ics_virtual_controls_seat_massage::kList1Id);
    ASSERT_NE(first, nullptr);
    // The "Low" area.
    tapAt(first, QPoint(300, 130));
    EXPECT_EQ(sent, (Texts{"4184=2", "4259=2"}));
}

TEST_F(SafetySample, TheSettingsScreensSendTheirRequests) {
    ASSERT_EQ(renderer.showScreen("6161", 0), 0);
    deliverToApplication();
    ASSERT_TRUE(conversation.shown);
    tapWidget("vc_conversation_enhance", "img_radio_button_on");
    EXPECT_EQ(sent, Texts{"1570=6"});

    renderer.hideScreen("6161");
    sent.clear();
    RnngBrdManDplyCstSetSelbl.set(true);
    ASSERT_EQ(renderer.showScreen("6163", 0), 0);
    deliverToApplication();
    ASSERT_TRUE(powerAssist.shown);
    tapWidget("vc_power_assist_steps", "grp_img_deploy_btn");
    EXPECT_EQ(sent, Texts{"3674=2"});
}

}  // namespace
