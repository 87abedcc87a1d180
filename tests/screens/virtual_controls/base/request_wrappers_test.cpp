// The request wrappers, each against its row of the request table: what goes
// out at once, after how many ticks its "no action" follows, and what that is;
// and the two action handlers with timers of their own.

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "plix/binding/pools/pools_group3.h"
#include "support/request_fixture.h"
#include "screens/data/data_items.h"
#include "screens/virtual_controls/base/rear_steering_request.h"
#include "screens/virtual_controls/base/blind_zone_steering_confirmation.h"
#include "screens/virtual_controls/smart_controls/lane_keep_assist_selection.h"
#include "screens/virtual_controls/base/request_wrappers.h"
#include "support/log_capture.h"

namespace {

using talvo::test::LogCapture;
using talvo::test::kStanding;
using Case = talvo::test::PulseCase;
using talvo::test::Texts;

// Checks requests over time: take() returns what was sent since the last look, tick() moves the
// clock by 20 ms, and ticksUntilSent() counts until something new goes out. The plain wrappers
// share the request service, which sends a value and later its "no action"; the rear-steering and
// lane-keeping handlers keep timers of their own, and their tests run a wrapper beside them to
// show that the two do not disturb each other. The handlers are static and keep their state
// between tests, so their fixtures let the timers run out in TearDown.
class RequestWrappers : public talvo::test::RequestFixture {};

TEST_F(RequestWrappers, EachWrapperSendsItsSignalItsWayWithItsHold) {
    // A row gives the call, what is sent at once, the ticks until the "no action", and that value.
    // A single signal is written as id=value and goes back to 0. A signal set is written as its
    // number with the signals in braces, and its "no action" is the set with nothing in it.
    // kStanding rows have nothing to follow. Wrappers without an argument send a fixed value, for
    // example 2 for signal 2491. The rear-steering row is the one with a longer hold, 25 ticks.
    const Case cases[] = {
        {"SendVirtCtlAutoHiBmReq", [] { SendVirtCtlAutoHiBmReq(1); }, {"5099=1"}, 12, {"5099=0"}},
        {"SendVirtCtlFgLmpFrtReq", [] { SendVirtCtlFgLmpFrtReq(-2); }, {"5107=-2"}, 12, {"5107=0"}},
        {"SendVirtCtlFgLmpRrReq", [] { SendVirtCtlFgLmpRrReq(2); }, {"5108=2"}, 12, {"5108=0"}},
        {"SendVirtCtlTskLmpReq", [] { SendVirtCtlTskLmpReq(1); }, {"5136=1"}, 12, {"5136=0"}},
        {"SendVirtCtlChldSftyLckReq", [] { SendVirtCtlChldSftyLckReq(2); }, {"5105=2"}, 12, {"5105=0"}},
        {"SendPwrRrClsrCstChgSetReq", [] { SendPwrRrClsrCstChgSetReq(3); }, {"3332=3"}, 12, {"3332=0"}},
        {"SendVirtCtlPwrWndLckoutReq", [] { SendVirtCtlPwrWndLckoutReq(1); }, {"5132=1"}, 12, {"5132=0"}},
        {"SendAutoVehHldVirtReq", [] { SendAutoVehHldVirtReq(2); }, {"5387=2"}, 12, {"5387=0"}},
        {"SendBlndZnStrgAsstVirtCtlReq", [] { SendBlndZnStrgAsstVirtCtlReq(1); }, {"6731=1"}, 12, {"6731=0"}},
        {"SendHillDscntCtlCurrStatReq", [] { SendHillDscntCtlCurrStatReq(1); }, {"1862=1"}, 12, {"1862=0"}},
        {"SendLnChgAlrtCstChngSetReq", [] { SendLnChgAlrtCstChngSetReq(); }, {"2491=2"}, 12, {"2491=0"}},
        {"SendTrfcJamAsstVirtCtlReq", [] { SendTrfcJamAsstVirtCtlReq(2); }, {"6168=2"}, 12, {"6168=0"}},
        {"SendLnKpAsstSeltdVirtCtlReq", [] { SendLnKpAsstSeltdVirtCtlReq(1); }, {"5742=1"}, 12, {"5742=0"}},
        {"SendVirtOnePedDrvReq", [] { SendVirtOnePedDrvReq(1); }, {"5144=1"}, 12, {"5144=0"}},
        {"SendOnePedDrvCstChgSetReq", [] { SendOnePedDrvCstChgSetReq(3); }, {"2810=3"}, 12, {"2810=0"}},
        {"SendPASftBtnSeltdStatRw", [] { SendPASftBtnSeltdStatRw(1); }, {"2855=1"}, 12, {"2855=0"}},
        {"SendRrVirtBmpVirtCtlReq", [] { SendRrVirtBmpVirtCtlReq(2); }, {"6756=2"}, 12, {"6756=0"}},
        {"SendVehStbCompMdCurrStReq", [] { SendVehStbCompMdCurrStReq(1); }, {"5063=1"}, 12, {"5063=0"}},
        {"SendTCSCurrStReq", [] { SendTCSCurrStReq(1); }, {"4371=1"}, 12, {"4371=0"}},
        {"SendVehStbEnhCurrStReq", [] { SendVehStbEnhCurrStReq(1); }, {"5065=1"}, 12, {"5065=0"}},
        {"SendNtVsnVidBrghtnsUserReq", [] { SendNtVsnVidBrghtnsUserReq(5); }, {"2785=5"}, 12, {"2785=0"}},
        {"SendNtVsnVidCntrstUserReq", [] { SendNtVsnVidCntrstUserReq(6); }, {"2787=6"}, 12, {"2787=0"}},
        {"SendOtltsOffPwrMdSysStopReq", [] { SendOtltsOffPwrMdSysStopReq(); }, {"6693=1"}, 12, {"6693=0"}},
        {"SendVirtCtlIntrCmptRelReqd", [] { SendVirtCtlIntrCmptRelReqd(1); }, {"5126=1"}, 12, {"5126=0"}},
        {"SendDrvrSeltdSpdLmtrVirtCtlReqd", [] { SendDrvrSeltdSpdLmtrVirtCtlReqd(2); }, {"5705=2"}, 12, {"5705=0"}},
        {"SendOffbrdEngyXferMinSOCReq", [] { SendOffbrdEngyXferMinSOCReq(40); }, {"6678=40"}, 12, {"6678=0 dud1"}},
        {"SendStLckoutLRVirtCtlReq", [] { SendStLckoutLRVirtCtlReq(1); }, {"6709=1"}, kStanding, {}},
        {"SendStLckoutRRVirtCtlReq", [] { SendStLckoutRRVirtCtlReq(2); }, {"6712=2"}, kStanding, {}},
        {"SendStLckoutLRVirtCtlReqAndStLckoutRRVirtCtlReq", [] { SendStLckoutLRVirtCtlReqAndStLckoutRRVirtCtlReq(3); },
         {"6709=3", "6712=3"}, kStanding, {}},
        {"SendHMIInCarVcCommCtl", [] { SendHMIInCarVcCommCtl(4); }, {"1570=4"}, kStanding, {}},
        {"SendHMIGI3P_VirtCtlHdPrkLmpsReqAuth", [] { SendHMIGI3P_VirtCtlHdPrkLmpsReqAuth(1); }, {"set 7 {1562=1}"}, 12,
         {"set 7 {}"}},
        {"SendVirtCtlAuxAlrmSnsrReqAuth", [] { SendVirtCtlAuxAlrmSnsrReqAuth(2); }, {"set 7 {5101=2}"}, 12,
         {"set 7 {}"}},
        {"SendPsngrAirbgCtfVirtCtlReqd", [] { SendPsngrAirbgCtfVirtCtlReqd(); }, {"set 7 {7078=1}"}, 12, {"set 7 {}"}},
        {"SendVirtCtlVehEmrgOffSwReqd", [] { SendVirtCtlVehEmrgOffSwReqd(1); }, {"set 7 {5137=1}"}, 12, {"set 7 {}"}},
        {"SendVirtCtlVehOffSwReq", [] { SendVirtCtlVehOffSwReq(1); }, {"set 7 {5138=1}"}, 12, {"set 7 {}"}},
        {"SendVirtCtlVehOnExtModeSwReqd", [] { SendVirtCtlVehOnExtModeSwReqd(1); }, {"set 7 {5139=1}"}, 12,
         {"set 7 {}"}},
        {"SendVCCLR_CrgBedLmp", [] { SendVCCLR_CrgBedLmp(1); }, {"set 24 {4935=1}"}, 12, {"set 24 {}"}},
        {"SendVCCLR_CrgLmp", [] { SendVCCLR_CrgLmp(2); }, {"set 24 {4936=2}"}, 12, {"set 24 {}"}},
        {"SendVCCLR_CrgLmpHtch", [] { SendVCCLR_CrgLmpHtch(1); }, {"set 24 {4937=1}"}, 12, {"set 24 {}"}},
        {"SendVCCLR_CrgMirLmp", [] { SendVCCLR_CrgMirLmp(1); }, {"set 24 {4938=1}"}, 12, {"set 24 {}"}},
        {"SendVCDLR_DomeDft", [] { SendVCDLR_DomeDft(2); }, {"set 25 {4951=2}"}, 12, {"set 25 {}"}},
        {"SendVCDLR_DomeLgt", [] { SendVCDLR_DomeLgt(1); }, {"set 25 {4952=1}"}, 12, {"set 25 {}"}},
        {"SendDrvrSeltdOtltOffPwrMdVirCtlRq", [] { SendDrvrSeltdOtltOffPwrMdVirCtlRq(1); }, {"set 38 {6655=1}"}, 12,
         {"set 38 {}"}},
        {"SendChrgPortDrClsrVirtCtlReq", [] { SendChrgPortDrClsrVirtCtlReq(2); }, {"set 38 {6739=2}"}, 12,
         {"set 38 {}"}},
        {"SendRrStrgModeVirtCtlSwReq", [] { SendRrStrgModeVirtCtlSwReq(); }, {"set 60 {6871=1}"}, 25, {"set 60 {}"}},
        {"SendApaButtonSelection", [] { SendApaButtonSelection(1); }, {"105=1"}, 12, {"105=0"}},
    };
    expectPulses(cases);
}

// A standing value leaves a pending pulse of another wrapper alone.
TEST_F(RequestWrappers, StandingValuesLeaveAPendingPulseAlone) {
    SendVirtCtlAutoHiBmReq(1);
    // Moves into the middle of the pulse, so a restarted or cancelled timer could be told from an
    // untouched one.
    tick(3);
    SendStLckoutLRVirtCtlReqAndStLckoutRRVirtCtlReq(1);
    SendHMIInCarVcCommCtl(2);
    EXPECT_EQ(take(), (Texts{"5099=1", "6709=1", "6712=1", "1570=2"}));
    // 3 ticks have passed, so 9 more make the usual 12. A restarted pulse would give 12 here.
    EXPECT_EQ(ticksUntilSent(), 9);
    EXPECT_EQ(take(), (Texts{"5099=0"}));
}

class RearSteering : public talvo::test::RequestFixture {
protected:
    void TearDown() override {
        // A request needs 19 ticks until the handler is free again. The limit of 40 keeps the loop
        // from running forever if the handler never gets there.
        for (int i = 0; i < 40 && DriveandParkActionHandler::busy(); ++i) tick();
        RequestFixture::TearDown();
    }
};

// 12 ticks of request, then 7 of lock-out: a request in those 19 ticks is
// refused; the handler's timers leave the request service's record alone.
TEST_F(RearSteering, ARequestIsRefusedForNineteenTicks) {
    LogCapture log;
    DriveandParkActionHandler::sendRearSteeringModeRequest();
    EXPECT_EQ(take(), (Texts{"set 60 {6871=1}"}));
    // A request of the shared service runs at the same time. Its "no action" must still come at
    // tick 12, whatever the handler's timer does.
    SendVirtCtlAutoHiBmReq(1);
    tick(5);  // 100 ms
    DriveandParkActionHandler::sendRearSteeringModeRequest();
    EXPECT_TRUE(log.contains("[DriveandParkActionHandler] Timer is already started, Not sending the signal"));
    EXPECT_EQ(take(), (Texts{"5099=1"}));
    // 5 ticks have passed and 7 more make 12: the refused request did not prolong the first one.
    EXPECT_EQ(ticksUntilSent(), 7);
    EXPECT_EQ(take(), (Texts{"set 60 {}", "5099=0"}));  // both at tick 12
    // Tick 18, the last one at which a request is still refused. The signal set has already been
    // taken back, so this is the lock-out and not the hold.
    tick(6);
    DriveandParkActionHandler::sendRearSteeringModeRequest();
    EXPECT_TRUE(take().empty());
    // Two refusals so far, at tick 5 and at tick 18.
    EXPECT_EQ(log.count("[DriveandParkActionHandler] Timer is already started, Not sending the signal"), 2u);
    tick();  // tick 19: the lock-out is over
    EXPECT_FALSE(DriveandParkActionHandler::busy());
    DriveandParkActionHandler::sendRearSteeringModeRequest();
    EXPECT_EQ(take(), (Texts{"set 60 {6871=1}"}));
    // This message would mean that the handler had tried to clear a timer through the service's
    // record.
    EXPECT_FALSE(log.containsSubstring("ClearScreenTimer failed"));
}

TEST_F(RearSteering, FailedWritesAreLoggedAndTheTimersRunOn) {
    LogCapture log;
    // Writes of set 60 now fail, both the request and the empty set that follows it.
    refusedSets = {60};
    DriveandParkActionHandler::sendRearSteeringModeRequest();
    EXPECT_TRUE(log.contains("[DriveandParkActionHandler] sendSignalSetStatus::Send Signal: Sending signal failed, 6871"));
    tick(12);
    EXPECT_TRUE(log.contains("[DriveandParkActionHandler] sendSignalSetNoAction::Send Signal: Sending signal failed"));
    // A failed write does not cut the sequence short: after 12 ticks the lock-out follows as usual
    // and takes its 7 ticks.
    EXPECT_TRUE(DriveandParkActionHandler::busy());
    tick(7);
    EXPECT_FALSE(DriveandParkActionHandler::busy());
}

class LaneKeepAssist : public talvo::test::RequestFixture {
protected:
    void TearDown() override {
        // With 0 the hold falls back to 12 ticks, so the 12 ticks below end whatever a test left
        // running. The item has to be set first, or a long hold would outlast them.
        LnKpAsstVirtCtlLngPrssDctvtnTm.set(0.0f);
        tick(12);
        RequestFixture::TearDown();
    }
};

TEST_F(LaneKeepAssist, TheHoldIsTheRoundedDeactivationTime) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    // A tick is 20 ms, so 0.5 s gives 25. Part of a tick is dropped: 0.0309 s is more than one and
    // a half ticks and gives 1. A result below one tick, such as 0.0194 s, falls back to 12, as do
    // zero, negative, infinite and undefined times. A finite time too large for the counter gives
    // its highest value.
    const std::pair<float, std::uint32_t> cases[] = {
        {0.5f, 25}, {2.5f, 125}, {1.0f, 50}, {0.0194f, 12}, {0.02f, 1}, {0.0f, 12},
        {-1.0f, 12}, {nan, 12}, {inf, 12}, {0.0309f, 1}, {1e30f, 0xFFFFFFFFu},
    };
    for (const auto& [seconds, ticks] : cases) {
        SCOPED_TRACE(seconds);
        EXPECT_EQ(PersistentControlsActionHandler::LkaHoldTicks(seconds), ticks);
    }
}

// The hold is read from the item at every tick; a new selection restarts it;
// the handler's timer leaves the request service's record alone.
TEST_F(LaneKeepAssist, TheNoActionFollowsTheItemAndANewSelectionRestartsTheHold) {
    LnKpAsstVirtCtlLngPrssDctvtnTm.set(1.0f);
    PersistentControlsActionHandler::SendLKAStatus(1);
    SendVirtCtlAutoHiBmReq(1);
    EXPECT_EQ(take(), (Texts{"5742=1", "5099=1"}));
    // The wrapper's pulse ends within these 20 ticks, while the selection, held for 50, stays.
    tick(20);
    EXPECT_EQ(take(), (Texts{"5099=0"}));
    PersistentControlsActionHandler::SendLKAStatus(2);
    EXPECT_EQ(take(), (Texts{"5742=2"}));
    // 50 ticks since the first selection but 30 since the second. Silence here shows that the
    // second one started the hold afresh.
    tick(30);
    EXPECT_TRUE(take().empty());
    // Shortening the time in the middle of a hold takes effect at the next tick, without a new
    // selection.
    LnKpAsstVirtCtlLngPrssDctvtnTm.set(0.5f);  // 25 ticks: passed already
    EXPECT_EQ(ticksUntilSent(), 1);
    EXPECT_EQ(take(), (Texts{"5742=0"}));
    EXPECT_FALSE(PersistentControlsActionHandler::holding());
    // Longer than either hold, so a "no action" sent twice would show up.
    tick(60);
    EXPECT_TRUE(take().empty());
}

TEST_F(LaneKeepAssist, FailedSendsAreLogged) {
    LogCapture log;
    // The item is 0, so the hold is the fallback of 12 ticks. Both the selection and its "no
    // action" are refused.
    refusedSignals = {5742};
    PersistentControlsActionHandler::SendLKAStatus(1);
    tick(12);
    EXPECT_TRUE(log.contains("[PersistentControlsActionHandler] SendLKAStatus: Sending signal failed, 5742"));
    EXPECT_TRUE(log.contains("[PersistentControlsActionHandler] sendLKANoAction failed"));
    // The hold ends although the "no action" could not be sent; it is not kept open for another
    // try.
    EXPECT_FALSE(PersistentControlsActionHandler::holding());
}

TEST(BzsaConfirmation, NeededOnlyWithBothAssistsOnAndTheAlertSettingAvailable) {
    using Bzsa = vz::inc::vdata::BlndZnStrgAsstVrtCtlCurrSltnVl;
    using Alert = vz::inc::vdata::LnChgAlrtCstCrStVal;
    struct Case {
        int bzsa;
        int alert;
        bool available;
        bool needed;
    };
    // The first row is the one that needs the confirmation. Each of the others changes a single
    // condition from it, so a condition that was not looked at would fail its own row. Both 0 and
    // 2 count as not on.
    const Case cases[] = {
        {1, 1, true, true}, {2, 1, true, false}, {0, 1, true, false},
        {1, 2, true, false}, {1, 0, true, false}, {1, 1, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.bzsa << " " << c.alert << " " << c.available);
        BlindZoneSteeringAssistSelection.set(static_cast<Bzsa>(c.bzsa));
        LaneChangeAlertSelection.set(static_cast<Alert>(c.alert));
        LnChgAlrtCstStAvl.set(c.available);
        EXPECT_EQ(NeedsBzsaConfirmation(), c.needed);
    }
    // There is no fixture to put these global items back, so the test does it itself.
    BlindZoneSteeringAssistSelection.set(static_cast<Bzsa>(0));
    LaneChangeAlertSelection.set(static_cast<Alert>(0));
    LnChgAlrtCstStAvl.set(false);
}

}  // namespace
