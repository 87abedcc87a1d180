// The garage-door remotes on the sample, end to end: the application root,
// the view-manager chart and the Qt renderer on the sample project, with the
// module's status frames delivered on the LIN channel as the Simulation
// window's UGDO tab sends them. A remote, or all of them, is deleted only when
// the module answers "Erased" for its channel (for all channels); a delete
// dialog whose time is up first closes with the remotes-unavailable notice
// and the remote stays. The location dialog's Try again closes it, the
// remote taking the vehicle position when there is one by then; the
// automatic opening page names the remote and leads back, and its check
// boxes tick and are kept with the remote, by a tap or by the knob.

#include <mutex>
#include <utility>

#include "plix/binding/pools/pools_group3.h"
#include "sample_controls_fixture.h"
#include "widgets/image_widget.h"
#include "widgets/label_widget.h"
#include "widgets/list_widget.h"
#include "hmi/controller/hmi_data.h"
#include "vehicle/link/rvs_lin_adapters.h"

namespace {

class SampleRemotesEndToEnd : public SampleControlsEndToEnd {
protected:
    void SetUp() override {
        SampleControlsEndToEnd::SetUp();
        if (HasFatalFailure()) return;
        lin.Init(&vz::csm::RtosHandler::handleLinMessage);
        lin.setSendObserver([this](std::uint8_t action, std::uint8_t channel) {
            const std::lock_guard<std::mutex> lock(sentMutex);
            sent.emplace_back(action, channel);
        });
    }
    void TearDown() override {
        lin.setSendObserver(nullptr);
        lin.unInit();
        vz::csm::Data_VIRTUALCONTROLS_UGDO_ERASED_CHANNEL.set(0);
        SampleControlsEndToEnd::TearDown();
    }

    // The module's status frame: its executed action and channel, its
    // antenna status.
    void answer(std::uint8_t action, std::uint8_t channel, std::uint8_t antenna) {
        const std::uint8_t frame[6] = {0x09, 0x04, 0, static_cast<std::uint8_t>(channel << 4 | action), antenna, 0};
        ASSERT_TRUE(lin.deliver(frame, sizeof frame));
        settleAll();
    }
    std::vector<std::pair<int, int>> takeSent() {
        const std::lock_guard<std::mutex> lock(sentMutex);
        return std::exchange(sent, {});
    }
    bool unavailableNotice() {
        auto* close = widgetOf<QWidget>(QStringLiteral("vc_6140_universal_remote_unavailable"), QStringLiteral("img_close"));
        return close != nullptr && close->isVisible();
    }

    // The knob's steps (positive clockwise) and its Enter, as the key
    // handling hands them to the renderer.
    void turn(int steps) {
        for (; steps != 0; steps += steps > 0 ? -1 : 1) {
            ASSERT_EQ(renderer.handleUserInput(steps > 0 ? 94 : 95), 0);
            settleAll();
        }
    }
    void enter() {
        ASSERT_EQ(renderer.handleUserInput(137), 0);
        settleAll();
    }

    vz::csm::LinChannelAdapter& lin = vz::csm::LinChannelAdapter::getInstance();
    std::mutex sentMutex;
    std::vector<std::pair<int, int>> sent;
};

// Delete sends "Delete Channel" for the remote's channel and waits: when the
// dialog's time is up without an answer, it closes, the unavailable notice
// says so and the remote stays; answered "Erased", the remote goes and the
// remotes' list shows again.
TEST_F(SampleRemotesEndToEnd, ARemoteIsDeletedWhenTheModuleAnswersErasedAndKeptWithANoticeOtherwise) {
    SampleRemote remote;
    openFirstRemotesOptions();
    for (const bool answered : {false, true}) {
        SCOPED_TRACE(answered ? "answered Erased" : "no answer");
        takeSent();
        tap("vc_remote_options", "btn_remote_delete");
        ASSERT_TRUE(Shown("6043"));
        tap("vc_remote_delete_dialog", "img_delete_remote");
        EXPECT_EQ(takeSent(), (std::vector<std::pair<int, int>>{{4, 1}})) << "Delete Channel, Channel_1";
        EXPECT_TRUE(Shown("6043")) << "the dialog waits for the module";
        if (!answered) {
            driver.advance(11000);
            settleAll();
            EXPECT_FALSE(Shown("6043"));
            EXPECT_TRUE(unavailableNotice());
            EXPECT_EQ(remote.store.getRemoteCount(), 1u) << "nothing deleted";
            EXPECT_TRUE(Shown("6035"));
            driver.advance(3000);
            settleAll();
            EXPECT_FALSE(unavailableNotice());
        } else {
            answer(4, 1, 9);
            EXPECT_FALSE(Shown("6043"));
            EXPECT_FALSE(unavailableNotice());
            EXPECT_EQ(remote.store.getRemoteCount(), 0u);
            EXPECT_TRUE(Shown("6028")) << "back to the remotes";
        }
    }
}

// Delete all remotes, on a remote's options, asks first; its Delete all
// sends "Delete Channel" for all channels, and the module's "Erased" for them
// removes every remote and shows the remotes' list again.
TEST_F(SampleRemotesEndToEnd, DeleteAllRemotesAsksAndWaitsForTheModule) {
    SampleRemote remote;
    openFirstRemotesOptions();
    takeSent();
    tap("vc_remote_options", "btn_remote_delete_all");
    ASSERT_TRUE(Shown("6044"));
    tap("vc_remote_delete_all_dialog", "img_delete_all_remotes");
    EXPECT_EQ(takeSent(), (std::vector<std::pair<int, int>>{{4, 15}})) << "Delete Channel, all channels";
    EXPECT_TRUE(Shown("6044")) << "the dialog waits for the module";
    EXPECT_EQ(remote.store.getRemoteCount(), 1u);
    answer(4, 15, 9);
    EXPECT_FALSE(Shown("6044"));
    EXPECT_EQ(remote.store.getRemoteCount(), 0u);
    EXPECT_TRUE(Shown("6028")) << "back to the remotes";
}

// The options' automatic opening and closing page opens without a fault in
// the critical-issue console: its title names the remote, each check box
// stands beside its option's words, and its X and Back lead back to the
// options, "Back to the controls" to the list of controls.
TEST_F(SampleRemotesEndToEnd, TheAutomaticOpeningPageNamesTheRemoteAndLeadsBack) {
    SampleRemote remote;
    const auto faults = [] { return talvo::test::ConsoleText().count(QStringLiteral("Widget not found")); };
    const int faultsBefore = faults();
    const QString page = QStringLiteral("vc_remote_auto");
    openFirstRemotesOptions();
    // The last way leaves the options.
    for (const char* way : {"img_close", "btn_back", "virtualcontrols_1_0_4_wakeScreenExit_csm"}) {
        SCOPED_TRACE(way);
        tap("vc_remote_options", "btn_remote_auto");
        ASSERT_TRUE(Shown("6042"));
        auto* title = widgetOf<vz_widgets::LabelWidget>(page, QStringLiteral("virtualcontrols_1_5_6_2_RemoteAutoTitle_csm"));
        ASSERT_NE(title, nullptr);
        EXPECT_EQ(title->text().toStdString(), "Remote 1: automatic opening and closing");
        for (const auto& [box, words] : {std::pair{"img_check_box_auto_open", "virtualcontrols_1_5_6_3_UGDOAutoOpen_csm"},
                                         std::pair{"img_check_box_auto_close", "virtualcontrols_1_5_6_3_UGDOAutoClose_csm"}}) {
            auto* check = widgetOf<QWidget>(page, QString::fromLatin1(box));
            auto* label = widgetOf<QWidget>(page, QString::fromLatin1(words));
            ASSERT_TRUE(check != nullptr && label != nullptr) << box;
            EXPECT_TRUE(label->geometry().contains(QPoint(label->x(), check->geometry().center().y())))
                << box << " beside its words";
            EXPECT_LT(check->geometry().right(), label->x()) << box << " before its words";
        }
        EXPECT_EQ(faults(), faultsBefore) << talvo::test::ConsoleText().toStdString();
        tap("vc_remote_auto", way);
        EXPECT_FALSE(Shown("6042"));
        if (std::string(way) == "virtualcontrols_1_0_4_wakeScreenExit_csm")
            EXPECT_TRUE(Shown("6002")) << "the list of controls";
        else
            ASSERT_TRUE(Shown("6035"));
    }
}

// The automatic opening page's check boxes answer: a tap on a box or on its
// words ticks or clears it, the store keeps the choice with the remote (in
// its file), and the page shows it again when it reopens.
TEST_F(SampleRemotesEndToEnd, TheAutomaticOptionsTickAndAreKeptWithTheRemote) {
    SampleRemote remote;
    const char* const page = "vc_remote_auto";
    openFirstRemotesOptions();
    tap("vc_remote_options", "btn_remote_auto");
    ASSERT_TRUE(Shown("6042"));
    const auto ticked = [&](const char* box) {
        auto* check = widgetOf<vz_widgets::ImageWidget>(QString::fromLatin1(page), QString::fromLatin1(box));
        return check != nullptr && check->normalImage().url.endsWith(QStringLiteral("icn_tick_large.png"));
    };
    EXPECT_FALSE(ticked("img_check_box_auto_open"));
    EXPECT_FALSE(ticked("img_check_box_auto_close"));

    tap(page, "img_check_box_auto_open");
    EXPECT_TRUE(ticked("img_check_box_auto_open"));
    EXPECT_FALSE(ticked("img_check_box_auto_close"));
    tap(page, "virtualcontrols_1_5_6_3_UGDOAutoClose_csm");
    EXPECT_TRUE(ticked("img_check_box_auto_close"));
    tap(page, "virtualcontrols_1_5_6_3_UGDOAutoOpen_csm");
    EXPECT_FALSE(ticked("img_check_box_auto_open"));
    EXPECT_TRUE(Shown("6042")) << "a tick leaves the page where it is";
    EXPECT_FALSE(remote.store.getRemoteInfo(0).getAutoOpen());
    EXPECT_TRUE(remote.store.getRemoteInfo(0).getAutoClose());
    EXPECT_TRUE(vz::csm::UGDOPersistantDataHandler(remote.store.filePath()).getRemoteInfo(0).getAutoClose())
        << "kept in the file";

    // Shown again as kept, after the options were left.
    tap(page, "img_close");
    ASSERT_TRUE(Shown("6035"));
    tap("vc_remote_options", "btn_remote_auto");
    ASSERT_TRUE(Shown("6042"));
    EXPECT_FALSE(ticked("img_check_box_auto_open"));
    EXPECT_TRUE(ticked("img_check_box_auto_close"));
}

// The automatic opening page by the knob: opened with the focus on its first
// control (as on the knob's display), one frame stands on the framed control,
// the turns move it over both check boxes, Back and the X and round again,
// and Enter ticks or clears the framed box as a tap does, the frame staying.
TEST_F(SampleRemotesEndToEnd, TheAutomaticOptionsAreReachedAndTickedByTheKnob) {
    SampleRemote remote;
    const char* const page = "vc_remote_auto";
    // The knob in use, as after its first key on a display with one.
    MFC_ENABLED.set(true);
    MFC_KEYPRESS.set(true);
    openFirstRemotesOptions();
    tap("vc_remote_options", "btn_remote_auto");
    ASSERT_TRUE(Shown("6042"));
    ASSERT_EQ(renderer.setFocus("6042", 1, 1), 0);
    settleAll();
    const auto ticked = [&](const char* box) {
        auto* check = widgetOf<vz_widgets::ImageWidget>(QString::fromLatin1(page), QString::fromLatin1(box));
        return check != nullptr && check->normalImage().url.endsWith(QStringLiteral("icn_tick_large.png"));
    };
    using Frames = std::vector<std::string>;
    const Frames onOpen{"img_check_box_auto_open_focus"};
    const Frames onClose{"img_check_box_auto_close_focus"};
    EXPECT_EQ(drawnFrames(), onOpen);
    enter();
    EXPECT_TRUE(ticked("img_check_box_auto_open"));
    EXPECT_TRUE(remote.store.getRemoteInfo(0).getAutoOpen());
    EXPECT_EQ(drawnFrames(), onOpen) << "the frame stays where Enter acted";
    turn(1);
    EXPECT_EQ(drawnFrames(), onClose);
    enter();
    EXPECT_TRUE(ticked("img_check_box_auto_close"));
    EXPECT_TRUE(remote.store.getRemoteInfo(0).getAutoClose());
    turn(1);
    EXPECT_EQ(drawnFrames(), Frames{"btn_back_focus"}) << "the hidden list is passed over";
    turn(1);
    EXPECT_EQ(drawnFrames(), Frames{"img_close_focus"});
    turn(1);
    EXPECT_EQ(drawnFrames(), Frames{"img_close_focus"}) << "the last stop stays";
    turn(-3);
    EXPECT_EQ(drawnFrames(), onOpen);
    turn(-1);
    EXPECT_EQ(drawnFrames(), onOpen) << "so does the first";
    enter();
    EXPECT_FALSE(ticked("img_check_box_auto_open"));
    EXPECT_FALSE(remote.store.getRemoteInfo(0).getAutoOpen());
    EXPECT_TRUE(Shown("6042")) << "a tick leaves the page where it is";
    turn(3);
    EXPECT_EQ(drawnFrames(), Frames{"img_close_focus"});
    enter();
    EXPECT_TRUE(Shown("6035")) << "Enter on the X leads back to the options";
    MFC_KEYPRESS.set(false);
    MFC_ENABLED.set(false);
}

// A remote learned where the vehicle has no position: the location dialog
// comes up. Try again closes it and the remotes show again, whether the
// vehicle has a position by then (the remote takes it) or not (it keeps none).
TEST_F(SampleRemotesEndToEnd, TryAgainClosesTheLocationDialogAndTakesAPositionFoundByThen) {
    SampleRemote remote;
    tap("vc_home", "img_see_more_controls");
    tap("vc_home_cards", "home_card_3");
    ASSERT_TRUE(Shown("6028"));
    for (const bool found : {false, true}) {
        SCOPED_TRACE(found);
        const auto count = static_cast<std::uint8_t>(remote.store.getRemoteCount());
        // The "Add Remote" row chosen, and the learning screens report a new
        // remote on the next channel.
        vz::csm::Data_VIRTUALCONTROLS_UGDO_SELECTED_INDEX.set(count);
        vz::csm::Data_VIRTUALCONTROLS_UGDO_TARGET_CHANNEL.set(count + 1);
        UgdoRemoteCount.set(count + 1);
        settleAll();
        ASSERT_EQ(remote.store.getRemoteCount(), count + 1u);
        ASSERT_TRUE(Shown("6056"));
        if (found) {
            GPSQM_PPSMode.set(1);
            GPSQM_PPS2DAbsPstnErrEst.set(3.0f);
            GPSC_PPSLat.set(151200000);
            GPSC_PPSLong.set(-301000000);
        }
        tap("vc_remote_location_not_detected", "img_location_try_again");
        EXPECT_FALSE(Shown("6056"));
        EXPECT_TRUE(Shown("6028")) << "the remotes";
        const vz::csm::RemoteInfo added = remote.store.getRemoteInfo(count);
        EXPECT_EQ(added.getLatitude(), found ? 151200000 : 0);
        EXPECT_EQ(added.getLongitude(), found ? -301000000 : 0);
    }
    GPSQM_PPSMode.set(0);
    GPSQM_PPS2DAbsPstnErrEst.set(0.0f);
    GPSC_PPSLat.set(0);
    GPSC_PPSLong.set(0);
}

}  // namespace
