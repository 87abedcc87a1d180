/*
 * Drives an adapter that turns vehicle signals into four-byte channel messages and numbered
 * events, with a recorder as the receiving end. The first byte names the message: 4 and 20 carry
 * state bits, 2 a request, 36 the remotes. Bound inputs trigger an update when they change, while
 * direct calls send without a change. The adapter, the inputs and the service hooks are shared by
 * the tests, so the fixture resets them around each one, and the recorder is cleared before the
 * step under test.
 */
#include "vehicle/link/app_channel_adapter.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "app/store/shared_bindables.h"
#include "plix/binding/app_context.h"
#include "plix/binding/pools/pools_group1.h"
#include "plix/binding/pools/pools_group2.h"
#include "plix/binding/pools/pools_group3.h"
#include "statechart/runtime/system_model.h"
#include "support/app_channel_recorder.h"
#include "support/log_capture.h"
#include "support/main_loop_runner.h"

namespace {

using talvo::test::AppChannelRecorder;
using vz::csm::AppChannelAdapter;
using Message = AppChannelRecorder::Message;
using Events = std::vector<std::string>;

// Every input of the state messages and prompts back at its start value.
void ResetInputs() {
    using namespace vz::csm;
    namespace vd = vz::inc::vdata;
    // The inputs keep their values from one test to the next, and setting an equal value sends
    // nothing, so a test that raises a flag depends on it being false here.
    for (auto* flag : {&PPMShwVehOnExtModeSwReqd, &PPMVehOnExtModeActv, &PPMExtModeActvEnsBatChrgLvlIO,
                       &SSVI_AutoShtdnIO, &PPMShwVehOffSwRedntReqd, &PPMShwVehEmrgOffSwReqd,
                       &PPMVehOffPrssBtnAgnSmrtPrmtReqd, &RrStrgModeSmrtCtlIcnReqd, &CrtsyLgtSmrtIconReqd,
                       &AutoHiBmSmrtIconReqd, &HdLmpSmrtCtlPrmtReqd, &PPMShwVehOffSwMnReqd,
                       &SUM_PPMShwVehOffSwMnReqd_LcFA, &SUM_PPMShwVehOffSwRedntReqd_LcFA})
        flag->set(false);
    DrvrSeltdOtltOffPwrMdVirCtlAvl.set(vd::DrvrSeltdOtltOffPwrMdVirCtlAvl{});
    DrSeltdOtltOffPwMdVirCtlSeltnVl.set(vd::DrSeltdOtltOffPwMdVirCtlSeltnVl{});
    VirtCtlAuxAlrmSnsCtlAval.set(vd::VirtCtlAuxAlrmSnsCtlAval{});
    VirtOnePedDrvCtlAval.set(vd::VirtOnePedDrvCtlAval{});
    FTPP_HdPrkLmpsCurrSeltnValAuth.set(vd::FTPP_HdPrkLmpsCurrSeltnValAuth{});
    // Selection 2 clears the courtesy lamp bit, whereas 0 would keep whatever was in it before.
    VCCSLS_CurrSeltnVal.set(static_cast<vd::VCCSLS_CurrSeltnVal>(2));
    VirtCtlIntrCmptRelCtlAval.set(vd::VirtCtlIntrCmptRelCtlAval{});
    VirtKeyPinToStrtScrnReq.set(vd::VirtKeyPinToStrtScrnReq{});
    OnePedDrvCurrSeltnVal.set(vd::OnePedDrvCurrSeltnVal{});
    // Must not stay at 4, which suppresses the bound updates.
    VMMP_VehMtnMvmtStatAuth.set(0);
    SSVI_AutoShtdnTmr.set(0);
    LatchedDomeLightSelection.set(vd::VCDLS_DomeLgtCurrSeltnVal{});
    LatchedAutoHighBeamSelection.set(vd::VCAHBS_CurrSeltnVal{});
    LatchedAuxAlarmSensorSelection.set(vd::AuxAlrmSnsCurrSeltnVal{});
    LatchedOnePedalDriveSelection.set(vd::OnePedDrvCurrSeltnVal{});
    LatchedRearSteeringIndication.set(0);
    SmartControlsAvailable.set(false);
    RemotesAllowed.set(false);
    TractionControlState.set(vd::TCSCurStat{});
    HeadlampPromptPending.set(false);
    OnePedalDriveVisibility.set(eOpdVisible_Hidden);
    VIRTUALCONTROLS_UGDO_REMOTES_UNDER_GEOFENCING.set(0);
    ExtendModeNoticeVisible.set(false);
    RemainingTimeIsOne.set(0);
    HeadlightReminderSetting.set(0);
    // The headlamp case of the state byte test expects its bit while the system is not awake, so
    // it relies on this state.
    SusdSystemState.set(SUSD_SYS_STATE_SLEEP);
}

// Gives each test a bound adapter with inputs at their start values and an empty recorder. Tests
// that loop over cases also call SetUp and TearDown themselves, so both must bear being run twice
// in a row.
class AppChannelAdapterTest : public ::testing::Test {
protected:
    void SetUp() override {
        vz::csm::ResetAppChannelServices();
        adapter.init(nullptr);
        // The adapter is already bound, so putting inputs back can send messages and queue work.
        // The queue is drained first, then the adapter's state and the recorder are cleared, so
        // that none of this shows up in a test.
        ResetInputs();
        AppContext::instance().setCurrentApp(kAppHome);
        talvo::test::DrainMainLoop();
        adapter.resetState();
        peer.clear();
    }
    void TearDown() override {
        adapter.unInit();
        // Drops the callbacks a test installed before queued work runs, as some of them refer to
        // locals of the finished test.
        vz::csm::ResetAppChannelServices();
        talvo::test::DrainMainLoop();
    }

    AppChannelRecorder peer;
    AppChannelAdapter& adapter = AppChannelAdapter::getInstance();
};

TEST_F(AppChannelAdapterTest, BoundChangeSendsBothStateMessagesOnlyOnChange) {
    AutoHiBmSmrtIconReqd.set(true);
    // e2 bit 3: the traction-control state is 0.
    EXPECT_EQ(peer.sent(), (std::vector<Message>{{4, 2, 0, 0}, {20, 0, 8, 0}}));
    EXPECT_EQ(peer.channel(), 52);

    peer.clear();
    AutoHiBmSmrtIconReqd.set(true);
    EXPECT_TRUE(peer.sent().empty());
}

// Each case sets inputs on a fresh state, then asks for both messages.
TEST_F(AppChannelAdapterTest, StateBytesFollowTheirInputs) {
    namespace vd = vz::inc::vdata;
    struct Case {
        const char* name;
        std::function<void()> arrange;
        Message state;
        Message extra;
    };
    const std::vector<Case> cases = {
        {"courtesy light and one-pedal visibility",
         [] {
             // The courtesy light is 0x01 and the one-pedal icon 0x10, together 0x11.
             CrtsyLgtSmrtIconReqd.set(true);
             vz::csm::OnePedalDriveVisibility.set(vz::csm::eOpdVisible_Visible);
             VirtOnePedDrvCtlAval.set(static_cast<vd::VirtOnePedDrvCtlAval>(1));
         },
         {4, 0x11, 0, 0},
         {20, 0, 8, 0}},
        {"passive power mode allowed, extended-on switch while standing",
         [] {
             PPMShwVehOffSwMnReqd.set(true);
             PPMShwVehOnExtModeSwReqd.set(true);
         },
         {4, 0x60, 0, 0},
         {20, 0, 8, 0}},
        {"extended-on switch in motion",
         [] {
             PPMShwVehOnExtModeSwReqd.set(true);
             VMMP_VehMtnMvmtStatAuth.set(1);
         },
         {4, 0, 0, 0},
         {20, 0, 8, 0}},
        {"camera list without passive power mode",
         [] { vz::csm::AppChannelServices().isCameraListFeatureOn = [] { return true; }; },
         {4, 0x20, 0x20, 0},
         {20, 0, 8, 0}},
        {"latched selections, head and park lamps, courtesy lamp",
         [] {
             // 0x1B is 0x10 + 0x08 + 0x02 + 0x01. The final 1 is the courtesy lamp bit, which
             // selection 1 sets.
             vz::csm::LatchedDomeLightSelection.set(static_cast<vd::VCDLS_DomeLgtCurrSeltnVal>(1));
             vz::csm::LatchedAutoHighBeamSelection.set(static_cast<vd::VCAHBS_CurrSeltnVal>(1));
             FTPP_HdPrkLmpsCurrSeltnValAuth.set(static_cast<vd::FTPP_HdPrkLmpsCurrSeltnValAuth>(3));
             OnePedDrvCurrSeltnVal.set(static_cast<vd::OnePedDrvCurrSeltnVal>(1));
             VCCSLS_CurrSeltnVal.set(static_cast<vd::VCCSLS_CurrSeltnVal>(1));
         },
         {4, 0, 0x1B, 1},
         {20, 0, 8, 0}},
        {"headlamp prompt only while not awake",
         [] {
             vz::csm::HeadlampPromptPending.set(true);
             HdLmpSmrtCtlPrmtReqd.set(true);
         },
         {4, 0x08, 0, 0},
         {20, 0, 8, 0}},
        {"extra availability bits standing still",
         [] {
             // Traction control state 1 removes the 0x08 that the other cases show in the second
             // byte, leaving 0x04 + 0x02 = 0x06.
             VirtCtlIntrCmptRelCtlAval.set(static_cast<vd::VirtCtlIntrCmptRelCtlAval>(1));
             VirtCtlAuxAlrmSnsCtlAval.set(static_cast<vd::VirtCtlAuxAlrmSnsCtlAval>(1));
             vz::csm::AppChannelServices().isPowerTileOn = [] { return true; };
             vz::csm::SmartControlsAvailable.set(true);
             vz::csm::LatchedAuxAlarmSensorSelection.set(static_cast<vd::AuxAlrmSnsCurrSeltnVal>(1));
             DrSeltdOtltOffPwMdVirCtlSeltnVl.set(static_cast<vd::DrSeltdOtltOffPwMdVirCtlSeltnVl>(2));
             vz::csm::TractionControlState.set(static_cast<vd::TCSCurStat>(1));
         },
         {4, 0, 0, 0},
         {20, 0x0F, 0x06, 0}},
        {"rear steering needs display group A and indication 3 to 5",
         [] {
             // Indication 4 lies within 3 to 5, so 0x40 appears in both bytes. The second is 0x48
             // because the traction control bit 0x08 is still set.
             RrStrgModeSmrtCtlIcnReqd.set(true);
             vz::csm::AppChannelServices().isDisplayGroupA = [] { return true; };
             vz::csm::LatchedRearSteeringIndication.set(4);
         },
         {4, 0, 0, 0},
         {20, 0x40, 0x48, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        c.arrange();
        // Arranging the inputs may already have sent bound updates; only the two direct calls
        // below are compared.
        peer.clear();
        adapter.sendToAndroidSmartControl();
        adapter.sendToAndroidExtraSmartControl();
        EXPECT_EQ(peer.sent(), (std::vector<Message>{c.state, c.extra}));
        TearDown();
    }
}

TEST_F(AppChannelAdapterTest, CourtesyLampBitKeepsItsValueForOtherSelections) {
    namespace vd = vz::inc::vdata;
    VCCSLS_CurrSeltnVal.set(static_cast<vd::VCCSLS_CurrSeltnVal>(1));
    // Selection 1 sets the bit and 2 clears it; 0 is neither and must leave it at 1.
    VCCSLS_CurrSeltnVal.set(static_cast<vd::VCCSLS_CurrSeltnVal>(0));
    EXPECT_EQ(adapter.smartControlState()[3], 1);
    VCCSLS_CurrSeltnVal.set(static_cast<vd::VCCSLS_CurrSeltnVal>(2));
    EXPECT_EQ(adapter.smartControlState()[3], 0);
}

TEST_F(AppChannelAdapterTest, ExtendedOnBitMirrorsItsSignalAndRunsThePrompt) {
    PPMExtModeActvEnsBatChrgLvlIO.set(true);  // no extended mode yet: no prompt
    EXPECT_TRUE(peer.events().empty());
    // The prompt comes only now that both signals are set, while bit 0x40 follows this signal
    // alone.
    PPMVehOnExtModeActv.set(true);
    EXPECT_EQ(adapter.smartControlState()[2], 0x40);
    EXPECT_EQ(peer.events(), Events{"27878"});

    peer.clear();
    // The 27879 event is expected with the notice showing, so the test marks it visible by hand
    // before extended mode ends.
    vz::csm::ExtendModeNoticeVisible.set(true);
    PPMVehOnExtModeActv.set(false);
    EXPECT_EQ(adapter.smartControlState()[2], 0);
    EXPECT_EQ(peer.events(), Events{"27879"});
}

TEST_F(AppChannelAdapterTest, MotionFourSuppressesOnlyTheBoundUpdates) {
    VMMP_VehMtnMvmtStatAuth.set(4);
    peer.clear();
    CrtsyLgtSmrtIconReqd.set(true);
    EXPECT_TRUE(peer.sent().empty());

    // A direct call sends in spite of motion 4, and the message carries the courtesy light bit set
    // in the meantime.
    adapter.sendToAndroidSmartControl();
    EXPECT_EQ(peer.sent(), (std::vector<Message>{{4, 1, 0, 0}}));
}

TEST_F(AppChannelAdapterTest, SendsAreSilentWithoutAChannel) {
    talvo::test::LogCapture log;
    adapter.unInit();
    // A second unInit must do no harm. The bound input still runs its update afterwards, but with
    // no channel it stops short of sending.
    adapter.unInit();
    AutoHiBmSmrtIconReqd.set(true);
    EXPECT_TRUE(log.contains("[AppChannelAdapter] updateSignalValues"));
    EXPECT_FALSE(log.containsSubstring("sendMessage"));
    EXPECT_TRUE(peer.sent().empty());
    // The bytes are still rebuilt.
    EXPECT_EQ(adapter.smartControlState()[1], 2);
}

TEST_F(AppChannelAdapterTest, RequestsAndAcknowledgements) {
    talvo::test::LogCapture log;
    // Request messages read 2, then 1 to open or 0 to close, then application and feature. Ids
    // 27787 and 27735 both map to application 3, feature 3.
    adapter.sendRequestToAndroid(27787u);
    adapter.sendRequestToAndroid(27735u);
    adapter.sendRequestToAndroid(21311u);
    adapter.sendRequestToAndroid(12345u);
    // Two one-byte arguments select the overload that takes application and feature as they are: 3
    // and 8 go out as {2, 1, 3, 8}.
    adapter.sendRequestToAndroid(std::uint8_t{3}, std::uint8_t{8});
    adapter.openXkvApp();
    adapter.closeApaApp();
    adapter.closeRvcApp();
    adapter.sendOpenKeyBoardMsgToAndroid();
    adapter.sendCloseKeyBoardMsgToAndroid();
    adapter.sendRecvCharAccToAndroid();
    adapter.sendSpecialKeyAccToAndroid(1);
    adapter.sendThemestatusToAndriod(1);
    EXPECT_EQ(peer.sent(), (std::vector<Message>{{2, 1, 3, 3},
                                                 {2, 1, 3, 3},
                                                 {2, 1, 6, 0},
                                                 {2, 1, 2, 0},
                                                 {2, 1, 3, 8},
                                                 {2, 1, 5, 0},
                                                 {2, 0, 1, 0},
                                                 {2, 0, 0, 0},
                                                 {2, 1, 2, 7},
                                                 {2, 0, 2, 7},
                                                 {28, 0, 0, 0},
                                                 {27, 1, 0, 0},
                                                 {18, 1, 1, 0}}));
    EXPECT_TRUE(log.contains("[AppChannelAdapter] sendRequestToAndroid, App, 6, Feature, 0"));
    EXPECT_TRUE(log.contains("[sendThemestatusToAndriod] ThemeApplied, 1"));
    EXPECT_TRUE(log.contains("[ThemesSendID] AppID, 1, Acknowledgemnt, 1"));
    EXPECT_EQ(log.count("[AppChannelAdapter] sendMessage, Success"), 13u);
}

TEST_F(AppChannelAdapterTest, CloseVcAppLeavesTheVirtualControls) {
    std::vector<std::string> steps;
    vz::csm::AppChannelServices().clearCurrentScreen = [&] { steps.push_back("screen"); };
    // Records the current application at the moment of the call, which shows that it has already
    // changed to 21205 by then.
    vz::csm::AppChannelServices().clearScreenActive = [&] {
        steps.push_back("active:" + std::to_string(AppContext::instance().getCurrentApp()));
    };
    vz::csm::OnePedalDrivingEntry.set(true);
    AppContext::instance().setCurrentApp(kAppVirtualControls);
    // Starts from false so that the true found later comes from closeVcApp.
    AppContext::instance().setResetHomePage(false);

    adapter.closeVcApp();
    talvo::test::DrainMainLoop();
    EXPECT_EQ(peer.sent(), (std::vector<Message>{{2, 0, 2, 0}}));
    EXPECT_EQ(peer.events(), (Events{"21290", "21283", "21348", "21205"}));
    EXPECT_EQ(steps, (std::vector<std::string>{"screen", "active:21205"}));
    EXPECT_FALSE(vz::csm::OnePedalDrivingEntry.value());
    // The controls home opens on its first page next time.
    EXPECT_TRUE(AppContext::instance().getResetHomePage());
    // The fixture does not reset this flag, so the test does.
    AppContext::instance().setResetHomePage(false);
}

TEST_F(AppChannelAdapterTest, RemoteRefreshByDisplayType) {
    struct Case {
        const char* name;
        int displayType;
        unsigned char count;
        std::vector<std::uint8_t> geofenced;
        std::vector<std::uint8_t> monitorList;
        std::vector<Message> sent;
        const char* logLine;
    };
    // Channel n is bit n - 1. Remotes 0 and 1 on channels 3 and 5 give 4 + 16 = 20. On display
    // type 12 the geofenced channel 8 takes the first of the two places and remote 1 the second,
    // so the byte is 0x80 + 0x10 = 0x90. With a count of 3 and a list of 2, index 2 is past the
    // end and nothing is sent, not even the state messages.
    const std::vector<Case> cases = {
        {"two monitored remotes", 9, 2, {}, {0, 1}, {{36, 20, 0, 0}, {4, 0, 0, 0}, {20, 0, 8, 0}}, nullptr},
        {"list shorter than the count",
         9,
         3,
         {},
         {0, 1},
         {},
         "[AppChannelAdapter::updateUGDORemotes] Index is more than list size:, 2, 2"},
        {"display type without remotes",
         5,
         2,
         {},
         {0, 1},
         {},
         "[ AppChannelAdapter::updateUGDOInVCList::Do Nothing::DisplayType = ] 5"},
        {"geofenced remotes first on display type 12",
         12,
         2,
         {8},
         {0, 1},
         {{36, 0x90, 0, 0}, {4, 0, 0, 0}, {20, 0, 8, 0}},
         "[ AppChannelAdapter::updateUGDOInVCList::channelNo = ] 8"},
        {"no remotes under geofencing",
         7,
         0,
         {},
         {},
         {{36, 0, 0, 0}, {4, 0, 0, 0}, {20, 0, 8, 0}},
         "[AppChannelAdapter] sendUgdoToAndroid, {36,0,0,0}"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        vz::csm::RemotesAllowed.set(true);
        vz::csm::VIRTUALCONTROLS_UGDO_REMOTES_UNDER_GEOFENCING.set(c.count);
        vz::csm::AppChannelHooks& hooks = vz::csm::AppChannelServices();
        hooks.displayType = [&c] { return c.displayType; };
        hooks.geofencedRemoteChannels = [&c] { return c.geofenced; };
        hooks.distanceMonitorList = [&c] { return c.monitorList; };
        // Remote 0 is on channel 3, remote 1 on channel 5.
        hooks.remoteChannel = [](std::uint8_t index) { return index == 0 ? 3u : 5u; };
        // The inputs set above can already have run a refresh, so the adapter's state and the
        // recordings start afresh before the one under test.
        adapter.resetState();
        peer.clear();
        talvo::test::LogCapture log;
        adapter.updateUGDOInVCList();
        EXPECT_EQ(peer.sent(), c.sent);
        if (c.logLine != nullptr) { EXPECT_TRUE(log.contains(c.logLine)); }
        TearDown();
    }
}

TEST_F(AppChannelAdapterTest, RemoteBitsCarryTheRemotesAllowedFlag) {
    vz::csm::AppChannelHooks& hooks = vz::csm::AppChannelServices();
    hooks.displayType = [] { return 9; };
    hooks.distanceMonitorList = [] { return std::vector<std::uint8_t>{0}; };
    hooks.remoteChannel = [](std::uint8_t) { return 2u; };
    vz::csm::VIRTUALCONTROLS_UGDO_REMOTES_UNDER_GEOFENCING.set(1);
    EXPECT_EQ(adapter.ugdoRemotes().to_ulong(), 0u);
    // Setting the flag is enough to fill the bits, with no refresh called by hand. Channel 2 is
    // bit 1, so the value is 2.
    vz::csm::RemotesAllowed.set(true);
    EXPECT_EQ(adapter.ugdoRemotes().to_ulong(), 2u);
    adapter.setUgdoAvailabilityStatus(9);  // outside 1 to 8: ignored
    adapter.setUgdoAvailabilityStatus(0);
    EXPECT_EQ(adapter.ugdoRemotes().to_ulong(), 2u);
}

// --- Prompts --------------------------------------------------------------------

TEST_F(AppChannelAdapterTest, EmergencyOffSendsItsEventsAndNoMessage) {
    PPMShwVehEmrgOffSwReqd.set(true);
    PPMShwVehEmrgOffSwReqd.set(false);
    EXPECT_EQ(peer.events(), (Events{"21260", "21280"}));
    EXPECT_TRUE(peer.sent().empty());
}

TEST_F(AppChannelAdapterTest, HeadlampPromptByCurrentApplication) {
    AppContext::instance().setCurrentApp(kAppParkAssist);
    // With park assist as the current application the request is only remembered in
    // HeadlampPromptPending; its withdrawal then sends 27864 and both state messages.
    HdLmpSmrtCtlPrmtReqd.set(true);
    EXPECT_TRUE(vz::csm::HeadlampPromptPending.value());
    EXPECT_TRUE(peer.sent().empty());
    EXPECT_TRUE(peer.events().empty());

    HdLmpSmrtCtlPrmtReqd.set(false);
    EXPECT_EQ(peer.events(), Events{"27864"});
    EXPECT_EQ(peer.sent().size(), 2u);

    peer.clear();
    AppContext::instance().setCurrentApp(kAppVirtualControls);
    HdLmpSmrtCtlPrmtReqd.set(true);  // reminder off: only the state messages
    EXPECT_TRUE(peer.events().empty());
    EXPECT_EQ(peer.sent(), (std::vector<Message>{{4, 0x08, 0, 0}, {20, 0, 8, 0}}));

    peer.clear();
    // Back to false so that the next true counts as a change.
    HdLmpSmrtCtlPrmtReqd.set(false);
    peer.clear();
    // With the reminder on, the event takes the place of the state messages.
    vz::csm::HeadlightReminderSetting.set(1);
    HdLmpSmrtCtlPrmtReqd.set(true);
    EXPECT_EQ(peer.events(), Events{"27863"});
    EXPECT_TRUE(peer.sent().empty());
}

TEST_F(AppChannelAdapterTest, RemainingTimePromptSetsItsFlagAfterTheEvent) {
    SSVI_AutoShtdnIO.set(true);  // redundant request 0: no event, still the state
    EXPECT_TRUE(peer.events().empty());
    EXPECT_EQ(peer.sent().size(), 2u);

    peer.clear();
    // With the timer at 1 and the redundant request raised, the 27887 prompt goes out at once, but
    // the flag changes only when the main loop runs, after the event.
    SSVI_AutoShtdnTmr.set(1);
    PPMShwVehOffSwRedntReqd.set(true);
    EXPECT_EQ(peer.events(), Events{"27887"});
    EXPECT_EQ(vz::csm::RemainingTimeIsOne.value(), 0);
    talvo::test::DrainMainLoop();
    EXPECT_EQ(vz::csm::RemainingTimeIsOne.value(), 1);

    peer.clear();
    SSVI_AutoShtdnIO.set(false);
    EXPECT_EQ(peer.events(), Events{"27888"});
}

TEST_F(AppChannelAdapterTest, VehicleOffPrompts) {
    talvo::test::LogCapture log;
    // The three numbers at the end of the log line are the verify request, 1, and the main and
    // redundant off requests, both 0.
    PPMVehOffPrssBtnAgnSmrtPrmtReqd.set(true);  // not allowed: logged only
    EXPECT_TRUE(peer.events().empty());
    EXPECT_TRUE(log.contains(
        "[AppChannelAdapter::showPPMConfirmSnackbar::Do Nothing ] "
        "SMARTCONTROLS_PASSIVE_POWER_MODE_Off_VERIFY_SNACKBAR = ,SMARTCONTROLS_PASSIVE_POWER_MODE_REQUESTED = "
        ",SMARTCONTROLS_PASSIVE_POWER_MODE_REDUNDANT_REQUESTED = , 1, 0, 0"));
    // Withdrawn so that raising it again below is a change.
    PPMVehOffPrssBtnAgnSmrtPrmtReqd.set(false);

    PPMShwVehOffSwMnReqd.set(true);  // allowed now: state only
    EXPECT_TRUE(peer.events().empty());
    AppContext::instance().setCurrentApp(kAppCamera);
    PPMVehOffPrssBtnAgnSmrtPrmtReqd.set(true);
    EXPECT_EQ(peer.events(), Events{"21369"});

    peer.clear();
    // Two failures give one event: the list holds 21317 once.
    SUM_PPMShwVehOffSwMnReqd_LcFA.set(true);
    SUM_PPMShwVehOffSwRedntReqd_LcFA.set(true);  // both failures: cancelled
    EXPECT_EQ(peer.events(), Events{"21317"});
}

TEST_F(AppChannelAdapterTest, PinToStartAndOnePedalDriving) {
    namespace vd = vz::inc::vdata;
    VirtKeyPinToStrtScrnReq.set(static_cast<vd::VirtKeyPinToStrtScrnReq>(1));
    EXPECT_EQ(GetSystemModel().getAttribute(516), 1);
    EXPECT_EQ(AppContext::instance().getCurrentApp(), kAppVirtualControls);

    // Withdrawing the request in this state leaves the virtual controls as the current
    // application; in the run state it leads back home. The request is raised again between the
    // two so that there is something to withdraw, and each of the four changes sends 21244.
    SusdSystemState.set(SUSD_SYS_STATE_VIRTUALSWITCHDISPLAY);
    VirtKeyPinToStrtScrnReq.set(static_cast<vd::VirtKeyPinToStrtScrnReq>(0));
    EXPECT_EQ(GetSystemModel().getAttribute(516), 0);
    EXPECT_EQ(AppContext::instance().getCurrentApp(), kAppVirtualControls);
    SusdSystemState.set(SUSD_SYS_STATE_RUN);
    VirtKeyPinToStrtScrnReq.set(static_cast<vd::VirtKeyPinToStrtScrnReq>(1));
    VirtKeyPinToStrtScrnReq.set(static_cast<vd::VirtKeyPinToStrtScrnReq>(0));
    EXPECT_EQ(AppContext::instance().getCurrentApp(), kAppHome);
    EXPECT_EQ(peer.events(), (Events{"21244", "21244", "21244", "21244"}));

    peer.clear();
    // A latched selection of 1 sends event 27861 along with two state messages.
    vz::csm::LatchedOnePedalDriveSelection.set(static_cast<vd::OnePedDrvCurrSeltnVal>(1));
    EXPECT_EQ(peer.events(), Events{"27861"});
    EXPECT_EQ(peer.sent().size(), 2u);
}

}  // namespace
