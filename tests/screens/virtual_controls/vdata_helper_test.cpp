// The request service: each request goes out at once, its "no action" on the
// first tick whose elapsed count reaches the hold, exactly once; one record
// serves every request, so a request for another signal, pair or set sends
// the pending "no action" at once; the set senders of the climate and camera
// requests share that record.

#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "support/request_fixture.h"
#include "screens/virtual_controls/base/request_service_setup.h"
#include "screens/virtual_controls/common/vdata_helper.h"
#include "support/log_capture.h"
#include "vehicle/link/camera_requests.h"
#include "vehicle/link/signal_set_writer.h"

namespace {

using talvo::test::LogCapture;
using talvo::test::Texts;
using vz::csm::VDataHelper;

class RequestService : public talvo::test::RequestFixture {
protected:
    VDataHelper& helper = VDataHelper::getInstance();
};

// Signals of the three value kinds: 5099 raw (kind 5), 6678 integer (kind
// 1), 6693 boolean (kind 4).
TEST_F(RequestService, EachRequestIsAPulseWithItsNoActionAfterItsHold) {
    struct Case {
        const char* name;
        std::function<void(VDataHelper&)> request;
        Texts now;
        int hold;
        Texts noAction;
    };
    const Case cases[] = {
        {"sendSignal", [](VDataHelper& h) { h.sendSignal(5099, 1); }, {"5099=1"}, 12, {"5099=0"}},
        {"sendSignal negative", [](VDataHelper& h) { h.sendSignal(6678, -3); }, {"6678=-3"}, 12, {"6678=0"}},
        {"sendSignal boolean", [](VDataHelper& h) { h.sendSignal(6693, 7); }, {"6693=1"}, 12, {"6693=0"}},
        {"sendSignalByte boolean", [](VDataHelper& h) { h.sendSignalByte(6693, 7); }, {"6693=7"}, 12, {"6693=0"}},
        {"sendSignalResetToOne", [](VDataHelper& h) { h.sendSignalResetToOne(5099, 4); }, {"5099=4"}, 12, {"5099=1"}},
        {"sendSignalResetToOne viewport", [](VDataHelper& h) { h.sendSignalResetToOne(5195, 4); }, {"5195=4"}, 12,
         {"5195=23"}},
        {"sendTwoSignals", [](VDataHelper& h) { h.sendTwoSignals(6709, 6712, 2); }, {"6709=2", "6712=2"}, 12,
         {"6709=0", "6712=0"}},
        {"sendStatusDUD", [](VDataHelper& h) { h.sendStatusDUD(6678, 40); }, {"6678=40"}, 12, {"6678=0 dud1"}},
        {"sendSignalSetStatus 250 ms", [](VDataHelper& h) { h.sendSignalSetStatus(7, 1562, 1, 250); },
         {"set 7 {1562=1}"}, 12, {"set 7 {}"}},
        {"sendSignalSetStatus 500 ms", [](VDataHelper& h) { h.sendSignalSetStatus(60, 6871, 1, 500); },
         {"set 60 {6871=1}"}, 25, {"set 60 {}"}},
        {"sendSignalSetStatus 10 ms", [](VDataHelper& h) { h.sendSignalSetStatus(7, 1562, 1, 10); },
         {"set 7 {1562=1}"}, 1, {"set 7 {}"}},
        {"sendSignalSetStatus keeps 16 bits", [](VDataHelper& h) { h.sendSignalSetStatus(7, 1562, 0x10002, 250); },
         {"set 7 {1562=2}"}, 12, {"set 7 {}"}},
        {"sendSignalSetMap", [](VDataHelper& h) { h.sendSignalSetMap(24, {{4935, 1}, {4936, 2}, {1, 9}}, 250); },
         {"set 24 {4935=1 4936=2}"}, 12, {"set 24 {}"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.request(helper);
        EXPECT_EQ(take(), c.now);
        EXPECT_EQ(ticksUntilSent(), c.hold);
        EXPECT_EQ(take(), c.noAction);
        EXPECT_FALSE(helper.pending());
        tick(30);
        EXPECT_TRUE(take().empty());
    }
}

TEST_F(RequestService, ValueKindsComeFromTheCatalogue) {
    helper.sendSignal(5099, 300);
    helper.sendSignal(6678, 300);
    helper.sendSignalByte(6693, 7);
    // Each request's pending "no action" went out before the next request.
    EXPECT_EQ(sent, (Texts{"5099=300", "5099=0", "6678=300", "6678=0", "6693=7"}));
    ASSERT_EQ(values.size(), 5u);
    EXPECT_EQ(values[0].value_type, vz::inc::vdata::kValueEnumerated);
    EXPECT_EQ(values[0].asInt32(), 300);
    EXPECT_EQ(values[2].value_type, vz::inc::vdata::kValueInteger);
    const signal_value& boolean = values.back();
    EXPECT_EQ(boolean.value_type, vz::inc::vdata::kValueBoolean);
    EXPECT_EQ(boolean.value[0], 7);
    EXPECT_EQ(boolean.status, 0);
    EXPECT_EQ(boolean.second_status, 0);
    EXPECT_EQ(boolean.bytes_count, 0);
    for (int i = 1; i < 8; ++i) EXPECT_EQ(boolean.value[i], 0);
}

// The tick count wraps: elapsed ticks are counted in unsigned 32 bits.
TEST_F(RequestService, TheHoldIsCountedAcrossTheWrapOfTheTickCount) {
    Data_TICK_20MS.set(0xFFFFFFFAu);
    helper.sendSignal(5099, 1);
    take();
    EXPECT_EQ(ticksUntilSent(), 12);
    EXPECT_EQ(take(), (Texts{"5099=0"}));
}

// A new request for another signal does not leave the earlier one standing:
// its "no action" goes out at once, before the new request.
TEST_F(RequestService, ARequestForAnotherSignalSendsThePendingNoActionAtOnce) {
    helper.sendSignal(5099, 1);
    tick(5);
    helper.sendSignal(5107, 2);
    EXPECT_EQ(take(), (Texts{"5099=1", "5099=0", "5107=2"}));
    EXPECT_EQ(ticksUntilSent(), 12);
    EXPECT_EQ(take(), (Texts{"5107=0"}));

    // Between kinds of request too: a set after a pair, a single signal after the set.
    helper.sendTwoSignals(6709, 6712, 1);
    helper.sendSignalSetStatus(25, 4952, 1, 250);
    helper.sendSignalByte(5126, 1);
    EXPECT_EQ(take(), (Texts{"6709=1", "6712=1", "6709=0", "6712=0", "set 25 {4952=1}", "set 25 {}", "5126=1"}));
    EXPECT_EQ(ticksUntilSent(), 12);
    EXPECT_EQ(take(), (Texts{"5126=0"}));
}

TEST_F(RequestService, ARepeatForTheSameSignalOrSetReArmsTheHold) {
    helper.sendSignal(5099, 1);
    tick(5);
    helper.sendSignal(5099, 2);
    EXPECT_EQ(take(), (Texts{"5099=1", "5099=2"}));
    EXPECT_EQ(ticksUntilSent(), 12);
    EXPECT_EQ(take(), (Texts{"5099=0"}));

    // Another member of the same set: the set's new write already carries 0
    // for the earlier member.
    helper.sendSignalSetStatus(7, 1562, 1, 250);
    tick(3);
    helper.sendSignalSetStatus(7, 5101, 2, 250);
    EXPECT_EQ(take(), (Texts{"set 7 {1562=1}", "set 7 {5101=2}"}));
    EXPECT_EQ(ticksUntilSent(), 12);
    EXPECT_EQ(take(), (Texts{"set 7 {}"}));
}

TEST_F(RequestService, AStandingValueLeavesThePendingRequestAlone) {
    helper.sendSignal(5099, 1);
    tick(4);
    helper.SendStatusWithoutNoAction(6709, 3);
    EXPECT_EQ(take(), (Texts{"5099=1", "6709=3"}));
    EXPECT_EQ(ticksUntilSent(), 8);
    EXPECT_EQ(take(), (Texts{"5099=0"}));
}

// An id the catalogue does not hold is refused with a line naming it;
// nothing is sent and the pending request still ends on time.
TEST_F(RequestService, AnUnknownSignalIsRefusedAndThePendingRequestKept) {
    helper.sendSignal(5099, 1);
    take();
    tick(2);
    LogCapture log;
    helper.sendSignal(7135, 1);
    helper.sendSignalByte(0, 1);
    helper.sendTwoSignals(5099, 7135, 1);
    helper.SendStatusWithoutNoAction(7135, 1);
    EXPECT_TRUE(take().empty());
    EXPECT_TRUE(log.contains("[VDataHelper] sendSignal: signal not in the catalogue, 7135"));
    EXPECT_TRUE(log.contains("[VDataHelper] sendSignalByte: signal not in the catalogue, 0"));
    EXPECT_EQ(ticksUntilSent(), 10);
    EXPECT_EQ(take(), (Texts{"5099=0"}));
}

// Failed sends are logged and not retried; the hold is armed all the same.
TEST_F(RequestService, FailedSendsAreLoggedAndTheHoldStillRuns) {
    LogCapture log;
    refusedSignals = {5099, 6709, 6678};
    helper.sendSignal(5099, 1);
    EXPECT_TRUE(log.contains("[VDataHelper] Send Signal: Sending signal failed, 5099"));
    take();
    EXPECT_EQ(ticksUntilSent(), 12);
    EXPECT_TRUE(log.contains("[VDataHelper] sendNoAction failed"));

    // A pair logs only when both sends fail.
    log.clear();
    helper.sendTwoSignals(6709, 6712, 1);
    tick(12);
    EXPECT_FALSE(log.containsSubstring("failed"));
    refusedSignals.insert(6712);
    helper.sendTwoSignals(6709, 6712, 1);
    tick(12);
    EXPECT_TRUE(log.contains("[VDataHelper] Send Signal: Sending signal failed, 6709, 6712"));
    EXPECT_TRUE(log.contains("[VDataHelper] sendNoAction failed for , 6709, 6712"));

    helper.sendStatusDUD(6678, 1);
    tick(12);
    EXPECT_TRUE(log.contains("[VDataHelper] sendStatusDUD: Sending signal failed, 6678"));
    EXPECT_TRUE(log.contains("[VDataHelper] sendNoActionDUD failed"));
    helper.SendStatusWithoutNoAction(5099, 1);
    EXPECT_TRUE(log.contains("[VDataHelper] SendStatusWithoutNoAction: Sending signal failed, 5099"));

    // A set without transmitted members (set 2 is a received set).
    log.clear();
    take();
    helper.sendSignalSetStatus(2, 1562, 1, 250);
    EXPECT_TRUE(log.contains("[Vdata] signal setId Id write signal size error, 2"));
    EXPECT_TRUE(log.contains("[VDataHelper] sendSignalSetStatus::Send Signal: Sending signal failed, 1562"));
    EXPECT_TRUE(helper.pending());
    tick(12);
    EXPECT_TRUE(log.contains("[VDataHelper] sendSignalSetNoAction::Send Signal: Sending signal failed"));
    EXPECT_FALSE(helper.pending());
    refusedSets = {24};
    helper.sendSignalSetMap(24, {{4935, 1}}, 250);
    EXPECT_TRUE(log.contains("[VDataHelper] sendSignalSetMap: Sending signal Failed, 24"));
    EXPECT_TRUE(take().size() == 1);
}

TEST_F(RequestService, ClearScreenTimerDropsThePendingRequestAndSaysNothingWhenIdle) {
    LogCapture log;
    helper.ClearScreenTimer();
    EXPECT_TRUE(log.lines().empty());
    helper.sendSignal(5099, 1);
    helper.ClearScreenTimer();
    tick(30);
    EXPECT_EQ(take(), (Texts{"5099=1"}));
    EXPECT_FALSE(log.containsSubstring("ClearScreenTimer failed"));
}

// The climate sender (and the camera sender through the start-up's route)
// arm on the same record: they replace a pending request of another signal
// and are replaced by the next one.
TEST_F(RequestService, TheClimateAndCameraSetSendersShareTheOneRecord) {
    helper.sendSignal(5099, 1);
    HvacRequestHandler::sendRequest(helper, 26, std::map<std::uint16_t, bool>{{4971, true}});
    EXPECT_EQ(take(), (Texts{"5099=1", "5099=0", "set 26 {4971=1}"}));
    EXPECT_EQ(ticksUntilSent(), 12);
    EXPECT_EQ(take(), (Texts{"set 26 {}"}));

    vz::csm::CameraRequestEnvironment camera;
    camera.tickCounter = &Data_TICK_20MS;
    vz::csm::UseRequestServiceForCameraRequests(camera);
    vz::csm::SetCameraRequestEnvironment(camera);
    vz::csm::SendCameraSignalSet({{4971, true}});
    tick(4);
    vz::csm::VpmRequest::sendViewportSelection(3);
    EXPECT_EQ(take(), (Texts{"set 26 {4971=1}", "set 26 {}", "5195=3"}));
    EXPECT_EQ(ticksUntilSent(), 12);
    EXPECT_EQ(take(), (Texts{"5195=23"}));
    vz::csm::SetCameraRequestEnvironment({});
}

// The pin-to-start digits (set 40, signals 6758 to 6763) never reach the log.
TEST_F(RequestService, PinDigitsAreNotLogged) {
    LogCapture log;
    helper.sendSignalSetStatus(40, 6758, 7319, 250);
    helper.sendSignal(6759, 7319);
    tick(12);
    for (const std::string& line : log.lines()) EXPECT_EQ(line.find("7319"), std::string::npos) << line;
    EXPECT_TRUE(log.containsSubstring("***"));
}

TEST_F(RequestService, WriteSignalSetEntryWritesTheOneMember) {
    EXPECT_EQ(WriteSignalSetEntry(38, {6739, 2}), 0);
    EXPECT_EQ(WriteSignalSetEntry(9999, {6739, 2}), 255);
    EXPECT_EQ(take(), (Texts{"set 38 {6739=2}"}));
}

}  // namespace
