// End to end on the sample project in the Qt renderer: the naming screen of
// an auxiliary switch shown through the renderer, two characters and a
// backspace typed on the Android side arrive on the app channel's thread and
// the edit field shows the one character left; done stores the name in the
// switch and in the store's file and closes the keyboard.

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>
#include <thread>
#include <vector>

#include "hmi/channels/rtos_handler.h"
#include "hmi/controller/zerm.h"
#include "screens/data/data_items.h"
#include "screens/generated/generated_screens.h"
#include "screens/sample_logic_fixture.h"
#include "screens/virtual_controls/aux_switches/aux_switch_items.h"
#include "screens/virtual_controls/aux_switches/aux_switch_edit.h"
#include "services/hmi_services.h"
#include "support/app_channel_recorder.h"
#include "support/temp_dir.h"
#include "vehicle/link/app_channel_adapter.h"
#include "widgets/edit_text_widget.h"

namespace {

using Message = talvo::test::AppChannelRecorder::Message;

std::uint8_t Receive(const std::uint8_t* data, std::uint16_t length) {
    return vz::csm::RtosHandler::handleAndroidMessage(data, length);
}

class AuxNameSample : public talvo::test::SampleLogicTest {
protected:
    void SetUp() override {
        SampleLogicTest::SetUp();
        vz::csm::Zerm::instance();
        vz::csm::InstallHmiServices();
        vz::csm::AppChannelAdapter::getInstance().init(&Receive);
        Data_VIRTUAL_CONTROLS_SELECTED_AUX.set(3);
    }
    void TearDown() override {
        renderer.hideScreen("6136");
        deliverToApplication();
        vz::csm::AppChannelAdapter::getInstance().unInit();
        vz::csm::ResetRtosHandlerHooks();
        vz::csm::ResetAppChannelServices();
        Data_VIRTUAL_CONTROLS_SELECTED_AUX.set(0);
        Data_VIRTUAL_CONTROLS_UPDATED_AUX3_NAME.set("");
        Data_VIRTUAL_CONTROLS_AUX3_NAME.set("");
        SampleLogicTest::TearDown();
    }
    // The Android side types on the app channel's own thread.
    void type(const std::vector<Message>& messages) {
        std::thread channel([&] {
            for (const Message& message : messages) peer.deliver(message);
        });
        channel.join();
        deliverToApplication();
    }
    QString field() {
        auto* edit = widgetOf<vz_widgets::EditTextWidget>(QStringLiteral("vc_aux_name"), QStringLiteral("dyn_lbl_aux_edit1"));
        return edit == nullptr ? QStringLiteral("<none>") : edit->text();
    }

    talvo::test::ScopedTempDir dir;
    talvo::test::AppChannelRecorder peer;
    vz::csm::Screen_6136 generated;
    vz::csm::ics_virtual_controls_aux_name logic;
};

TEST_F(AuxNameSample, TypedCharactersReachTheFieldAndDoneStoresTheName) {
    ASSERT_EQ(renderer.showScreen("6136", 0), 0);
    deliverToApplication();
    ASSERT_TRUE(logic.shown);
    EXPECT_EQ(field(), QString());

    type({{26, 0, 0, 0}, {17, 0, 'O', 0}, {17, 0, 'K', 0}, {25, 1, 0, 0}});
    EXPECT_EQ(field(), QStringLiteral("O"));
    EXPECT_TRUE(HALF_BLACK_BACKGROUND_VISIBLE.value()) << "the keyboard is open";

    peer.clear();
    type({{25, 0, 0, 0}});
    EXPECT_EQ(Data_VIRTUAL_CONTROLS_UPDATED_AUX3_NAME.value(), "O");
    EXPECT_EQ(Data_VIRTUAL_CONTROLS_AUX3_NAME.value(), "O");
    std::ifstream in(dir.path() / "PPSAuxSwitches");
    const std::string stored((std::istreambuf_iterator<char>(in)), {});
    EXPECT_EQ(stored, "1,0,0,\n1,0,0,\n1,0,0,O\n1,0,0,\n1,0,0,\n1,0,0,\n");
    const std::vector<Message> sent = peer.sent();
    EXPECT_NE(std::find(sent.begin(), sent.end(), Message{2, 0, 2, 7}), sent.end()) << "the keyboard is closed";
}

}  // namespace
