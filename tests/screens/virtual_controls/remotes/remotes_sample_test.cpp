// End to end on the sample project in the Qt renderer: with two remotes in
// the store, the universal-remotes start screen lists them and the "Add
// Remote" row, a tap on a remote's button sends the LIN actuate command for
// its channel and a tap on its edit button opens its options.

#include <gtest/gtest.h>

#include <QApplication>
#include <QMouseEvent>
#include <string>

#include "hmi/controller/hmi_data.h"
#include "hmi/controller/zerm.h"
#include "plix/binding/pools/pools_group2.h"
#include "plix/screen/rhmi_callbacks.h"
#include "renderer/sample_project_fixture.h"
#include "screens/data/data_items.h"
#include "screens/virtual_controls/remotes/universal_remotes.h"
#include "services/vehicle_images.h"
#include "support/log_capture.h"
#include "support/main_loop_runner.h"
#include "support/model_event_log.h"
#include "support/temp_dir.h"
#include "text/text_front_end.h"
#include "vehicle/link/ugdo_remote_store.h"
#include "widgets/list_widget.h"
#include "widgets/widget_callback_dispatcher.h"

namespace {

using vz::csm::Data_VIRTUALCONTROLS_UGDO_SELECTED_CHANNEL;
using vz::csm::Data_VIRTUALCONTROLS_UGDO_SELECTED_INDEX;
using vz::csm::GetUniversalRemoteStore;

constexpr const char* kListId = "6028_ics_vc_remotestart_list";
constexpr int kCallbackTypes[] = {0, 5, 6, 12};

class RemotesSample : public talvo::test::SampleProjectTest {
protected:
    void SetUp() override {
        SampleProjectTest::SetUp();
        SetRhmiApi(&renderer, false);
        vz::csm::Zerm::instance();
        vz::csm::InstallImageLookups();
        for (int type : kCallbackTypes) ASSERT_EQ(renderer.registerCallback(type, &plix::RhmiCallbacks::dispatch), 0);
        MFC_ENABLED.set(false);
        GetUniversalRemoteStore().restore();  // the fresh folder holds no remotes
        for (int channel : {2, 5}) ASSERT_TRUE(GetUniversalRemoteStore().addRemote(channel, 0, 0));
        Data_VIRTUALCONTROLS_UGDO_REMOTE_COUNT.set(2);
    }
    void TearDown() override {
        renderer.hideScreen("6028");
        deliver();
        for (int type : kCallbackTypes) renderer.registerCallback(type, nullptr);
        GetUniversalRemoteStore().deleteAllRemotes();
        Data_VIRTUALCONTROLS_UGDO_REMOTE_COUNT.set(0);
        Data_VIRTUALCONTROLS_UGDO_SELECTED_CHANNEL.set(0);
        Data_VIRTUALCONTROLS_UGDO_SELECTED_INDEX.set(-1);
        SetRhmiApi(nullptr, false);
        SampleProjectTest::TearDown();
    }

    // Posted work and queued widget callbacks reach the application inside
    // the renderer's updates.
    void deliver() {
        for (int pass = 0; pass < 3; ++pass) {
            talvo::test::DrainMainLoop();
            renderer.updateRHMI(0);
            while (!WidgetCallbackDispatcher::instance()->idle()) renderer.updateRHMI(0);
        }
    }

    vz_widgets::ListWidget* list() {
        RhmiWidget::Screen* screen = screenNamed(QStringLiteral("vc_remotes_start"));
        return screen == nullptr ? nullptr
                                 : qobject_cast<vz_widgets::ListWidget*>(screen->lists.value(QString(kListId)));
    }
    std::string label(int row, const char* element) {
        int encoding = -1;
        char* text = nullptr;
        if (renderer.getDynamicListLabelText(kListId, row, element, &encoding, &text) != 0 || text == nullptr)
            return "(none)";
        std::string out(text);
        delete[] text;
        return out;
    }
    // A tap at a point of the list, after a paint has placed its rows.
    void tapList(QPoint at) {
        vz_widgets::ListWidget* widget = list();
        ASSERT_NE(widget, nullptr);
        widget->grab();
        SampleProjectTest::TapAt(widget, at);
        deliver();
    }

    talvo::test::ScopedTempDir folder;
    vz::csm::ics_virtual_controls_universal_remotes_start logic;
};

TEST_F(RemotesSample, TwoRemotesAreListedAndATapActuatesTheRemotesChannel) {
    ASSERT_EQ(renderer.showScreen("6028", 0), 0);
    deliver();
    ASSERT_TRUE(logic.shown);
    vz_widgets::ListWidget* widget = list();
    ASSERT_NE(widget, nullptr);
    EXPECT_EQ(widget->rowCount(), 3u);
    EXPECT_EQ(label(1, "primary"), "Remote 2");
    EXPECT_EQ(label(2, "primary"), "Remote 5");
    EXPECT_EQ(label(3, "centerLabel"), GetCatalogueText(18177));

    // The second row's remote button (rows are 100 px with 8 px between).
    talvo::test::LogCapture log;
    tapList(QPoint(20, 108 + 50));
    EXPECT_TRUE(log.contains("[LinChannelAdapter] sendToLin, Action:, 3, ChNum:, 5"))
        << ::testing::PrintToString(log.lines());
    EXPECT_EQ(Data_VIRTUALCONTROLS_UGDO_SELECTED_CHANNEL.value(), 5);

    // The first row's edit button opens that remote's options.
    talvo::test::ModelEventLog events;
    tapList(QPoint(780, 50));
    EXPECT_EQ(Data_VIRTUALCONTROLS_UGDO_SELECTED_CHANNEL.value(), 2);
    EXPECT_EQ(events.events, std::vector<std::string>{"27676"});
}

}  // namespace
