// End to end on the sample project in the Qt renderer: the naming screen of
// a stored garage-door remote shown through the renderer, characters typed on
// the Android side arriving on the app channel's thread, the edit field and
// the characters left following them; done renames the remote in the store
// and its file, closes the keyboard, and the options screen then takes the
// new name.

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
#include "screens/virtual_controls/remotes/remote_options.h"
#include "services/hmi_services.h"
#include "support/app_channel_recorder.h"
#include "support/temp_dir.h"
#include "vehicle/link/app_channel_adapter.h"
#include "vehicle/link/ugdo_remote_store.h"
#include "widgets/edit_text_widget.h"

namespace {

using Message = talvo::test::AppChannelRecorder::Message;

std::uint8_t Receive(const std::uint8_t* data, std::uint16_t length) {
    return vz::csm::RtosHandler::handleAndroidMessage(data, length);
}

class RemoteNameSample : public talvo::test::SampleLogicTest {
protected:
    void SetUp() override {
        SampleLogicTest::SetUp();
        vz::csm::Zerm::instance();
        vz::csm::InstallHmiServices();
        vz::csm::AppChannelAdapter::getInstance().init(&Receive);
        store.deleteAllRemotes();
        store.addRemote(2, 0, 0);
        vz::csm::Data_VIRTUALCONTROLS_UGDO_SELECTED_INDEX.set(0);
    }
    void TearDown() override {
        renderer.hideScreen("6041");
        renderer.hideScreen("6035");
        deliverToApplication();
        vz::csm::AppChannelAdapter::getInstance().unInit();
        vz::csm::ResetRtosHandlerHooks();
        vz::csm::ResetAppChannelServices();
        store.deleteAllRemotes();
        vz::csm::Data_VIRTUALCONTROLS_UGDO_SELECTED_INDEX.set(-1);
        Data_VIRTUALCONTROLS_UGDO_REMOTE_NAME.set("");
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
        auto* edit = widgetOf<vz_widgets::EditTextWidget>(QStringLiteral("vc_remote_name"), QStringLiteral("dyn_lbl_ugdo_edit1"));
        return edit == nullptr ? QStringLiteral("<none>") : edit->text();
    }

    talvo::test::ScopedTempDir dir;
    vz::csm::UGDOPersistantDataHandler& store = vz::csm::GetUniversalRemoteStore();
    talvo::test::AppChannelRecorder peer;
    vz::csm::Screen_6035 generatedOptions;
    vz::csm::Screen_6041 generatedName;
    vz::csm::ics_virtual_controls_options options;
    vz::csm::ics_virtual_controls_options_name naming;
};

TEST_F(RemoteNameSample, TypedNameRenamesTheRemoteAndTheOptionsShowIt) {
    ASSERT_EQ(renderer.showScreen("6041", 0), 0);
    deliverToApplication();
    ASSERT_TRUE(naming.shown);
    EXPECT_EQ(field(), QStringLiteral("Remote 2"));
    EXPECT_EQ(Data_VIRTUALCONTROLS_UGDO_NAME_CHARS_LEFT.value(), 32);

    type({{26, 0, 0, 0}, {17, 0, '!', 0}});
    EXPECT_EQ(field(), QStringLiteral("Remote 2!"));
    EXPECT_EQ(Data_VIRTUALCONTROLS_UGDO_NAME_CHARS_LEFT.value(), 31);

    peer.clear();
    type({{25, 0, 0, 0}});
    EXPECT_EQ(store.getRemoteInfo(0).getRemoteName(), "Remote 2!");
    std::ifstream in(dir.path() / "PPSRemotes");
    const std::string stored((std::istreambuf_iterator<char>(in)), {});
    EXPECT_NE(stored.find("Remote 2!"), std::string::npos) << stored;
    const std::vector<Message> sent = peer.sent();
    EXPECT_NE(std::find(sent.begin(), sent.end(), Message{2, 0, 2, 7}), sent.end()) << "the keyboard is closed";

    ASSERT_EQ(renderer.hideScreen("6041"), 0);
    ASSERT_EQ(renderer.showScreen("6035", 0), 0);
    deliverToApplication();
    ASSERT_TRUE(options.shown);
    EXPECT_EQ(Data_VIRTUALCONTROLS_UGDO_REMOTE_NAME.value(), "Remote 2!");
}

}  // namespace
