/*
 * Follows values through VDataHandler in both directions. A received value goes from its callback
 * to a task on the main loop, which stores it in the pool of the same id, so a test drains the
 * main loop before it reads a pool; events, dud flags and the ultrasonic state change already
 * during the callback. Sends pass through a hook that a test can replace to make them fail. The
 * event sink, the camera type and the connection state belong to the process, so the fixture
 * resets them after each test.
 */
#include <gtest/gtest.h>

#include <functional>

#include "link_test_util.h"
#include "plix/binding/bindable_data_pool.h"
#include "plix/binding/pools/camera_pool_types.h"
#include "plix/binding/vdata_pool.h"
#include "support/log_capture.h"
#include "support/main_loop_runner.h"
#include "vehicle/link/vdata_client.h"
#include "vehicle/link/vdata_handler.h"

namespace {

using namespace vz::inc::vdata;

// Stores of the tests' group signals.
PLIX_DATA_POOL(int, TestMotion, 4983);
PLIX_DATA_POOL(int, TestOutletTimer, 6699);
PLIX_DATA_POOL(bool, TestCurbView, 4970);
// Pool 16650 is not filled from a signal of that id: it takes the state worked out from the four
// ultrasonic signals 3433 to 3436.
PLIX_DATA_POOL(vz::csm::eRVCUPASymbols, TestUpaSymbols, 16650);

// The value of the pool registered under the id (the program's own pool
// when it links one, else the test's).
template <typename T>
T Stored(std::uint32_t id) {
    // The registry belongs to the pool type, so T must be the type the pool was registered with.
    // The result of the lookup is dereferenced without a check.
    return plix::BindableDataPool<T>::registry().lookup(id)->value();
}

// Stores the number as a 32-bit integer whatever type is given; a test that needs a true boolean
// calls setBool afterwards.
signal_value Value(std::uint16_t id, std::uint8_t type, std::int32_t number, std::uint8_t status = kStatusValid) {
    signal_value v;
    v.signal_id = id;
    v.value_type = type;
    v.status = status;
    v.setInt32(number);
    return v;
}

class VDataHandlerTest : public ::testing::Test {
protected:
    // The drain comes before log.clear(), so lines written by tasks left from the setup do not
    // count in tests that compare the whole log.
    void SetUp() override {
        InstallVDataClient();
        VDataHandler::setEventSink([this](std::int32_t id) { events.push_back(id); });
        talvo::test::DrainMainLoop();
        log.clear();
    }
    // The sink captures the fixture and is therefore removed first. The final drain runs tasks
    // still waiting, so that they do not store values during the next test.
    void TearDown() override {
        VDataHandler::setEventSink(nullptr);
        VDataHandler::setRearVisionPresence(0);
        vz::csm::SetVpeConnected(false);
        cleanup_vdata();
        talvo::test::DrainMainLoop();
    }

    talvo::test::LogCapture log;
    std::vector<std::int32_t> events;
};

TEST_F(VDataHandlerTest, ConnectRegistersTheGroupsAndThePoolsAndStopTakesThemBack) {
    talvo::test::EnsureQtApplication();
    link_detail::SetLinkPorts(0, 1);
    int poolHooks = 0;
    // The pair is run at connect and at teardown, so the counter goes from 0 to 1 and back to 0.
    GetVDataPoolInitList().push_back({[&] { ++poolHooks; }, [&] { --poolHooks; }});
    // Calling an empty std::function throws bad_function_call. Connect logs it and still returns
    // 0.
    GetVDataPoolInitList().push_back({nullptr, nullptr});  // a broken hook costs only itself

    EXPECT_EQ(VDataHandler::connect(), 0);
    EXPECT_TRUE(VDataHandler::connectionDone());
    EXPECT_EQ(poolHooks, 1);
    EXPECT_TRUE(log.containsSubstring("Exception: bad_function_call"));
    const auto& callbacks = link_detail::Decoder().signalCallbacks;
    for (std::uint16_t id : {4983, 4344, 3433, 4915, 1994, 116, 6699, 6763}) {
        SCOPED_TRACE(id);
        EXPECT_EQ(callbacks.count(id), 1u);
    }

    // A value arriving for a group signal reaches its pool on the main loop.
    plix::BindableDataPool<int>::setById(4983, 0);
    // Calls the registered function directly, as the dispatch would for an arriving value.
    callbacks.at(4983)(Value(4983, kValueEnumerated, 2));
    // Still the old value: the callback hands the store over to the main loop and does not write
    // the pool itself.
    EXPECT_EQ(Stored<int>(4983), 0);
    talvo::test::DrainMainLoop();
    EXPECT_EQ(Stored<int>(4983), 2);
    EXPECT_TRUE(log.contains("[Vdata] Entered into Signal, VMMP_VehMtnMvmtStatAuth, 2"));

    UnregisterAllVDataPools();
    // Called twice on purpose. A second run of the hooks would take the counter below 0.
    VDataHandler::stop();
    VDataHandler::stop();
    EXPECT_EQ(poolHooks, 0);
    EXPECT_TRUE(link_detail::Decoder().signalCallbacks.empty());
    // The list is global and the first hook refers to the local counter, so both entries must go
    // before the test returns.
    GetVDataPoolInitList().pop_back();
    GetVDataPoolInitList().pop_back();
}

TEST_F(VDataHandlerTest, VehicleMotionRaisesTheReverseEvents) {
    struct Case {
        std::int32_t presence;
        std::int32_t motion;
        bool vpeConnected;
        std::vector<std::int32_t> events;
    };
    // Motion 3 raises the start event and motion 2 the events for leaving reverse. Camera types 0
    // and 5 raise none, and in the row with type 3 and the VPE connected the exit event is left
    // out.
    const std::vector<Case> cases = {
        {1, 3, false, {kEvRvcStart}},
        {1, 2, false, {kEvNotInReverse, kEvExitReverse}},
        {3, 2, true, {kEvNotInReverse}},
        {0, 3, false, {}},
        {5, 3, false, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "presence " << c.presence << " motion " << c.motion);
        events.clear();
        VDataHandler::setRearVisionPresence(c.presence);
        vz::csm::SetVpeConnected(c.vpeConnected);
        EXPECT_EQ(receive_signal_callback(Value(4983, kValueEnumerated, c.motion)), kVDataOk);
        EXPECT_EQ(events, c.events);
        talvo::test::DrainMainLoop();
        EXPECT_EQ(Stored<int>(4983), c.motion) << "the value is handed over in every case";
    }
}

TEST_F(VDataHandlerTest, HandOverStoresByTypeAndRefusesInvalidValues) {
    plix::BindableDataPool<bool>::setById(4970, false);
    // An invalid status gives 255 and a log line, and nothing is handed over: the pool is still
    // false after the drain.
    EXPECT_EQ(receive_signal_callback(Value(4970, kValueBoolean, 1, kStatusInvalid)), static_cast<vdata_status>(255));
    EXPECT_TRUE(log.contains("[Vdata] Received Invalid Signal : , VGS_CurbVwActv"));
    talvo::test::DrainMainLoop();
    EXPECT_FALSE(Stored<bool>(4970));

    signal_value flag = Value(4970, kValueBoolean, 0);
    flag.setBool(true);
    receive_signal_callback(flag);
    // 64-bit and byte-string values are handed over and dropped quietly.
    receive_signal_callback(Value(4983, kValueInteger64, 9));
    receive_signal_callback(Value(4983, kValueBytes, 9));
    // Cleared after the calls and before the drain, because the "Entered into Signal" lines are
    // written when the main loop takes the values. Of the three values handed over, the boolean
    // alone leaves one.
    log.clear();
    talvo::test::DrainMainLoop();
    EXPECT_TRUE(Stored<bool>(4970));
    EXPECT_EQ(log.lines(), std::vector<std::string>{"[Vdata] Entered into Signal, VGS_CurbVwActv, 1"});

    // PIN digits never reach the log.
    receive_signal_callback(Value(6758, kValueEnumerated, 4));
    // A second, different digit gives the same masked line, hence the count of 2.
    receive_signal_callback(Value(6758, kValueEnumerated, 7));
    talvo::test::DrainMainLoop();
    EXPECT_EQ(log.count("[Vdata] Entered into Signal, VirtKeyPinToStrtCustEntdPINDgt1, ***"), 2u);
}

TEST_F(VDataHandlerTest, OutletSignalsPublishTheirDudFlag) {
    signal_value timer = Value(6699, kValueInteger, 30);
    // The second status carries the dud flag, which OutletDudFlag gives back per signal id.
    timer.second_status = 1;
    EXPECT_EQ(receive_outlet_signal_callback(timer), kVDataOk);
    EXPECT_EQ(OutletDudFlag(6699), 1);
    EXPECT_TRUE(log.contains("[Vdata] outlet signal : , OtltsOffPwrMdTmrRmnVal, dud status : , 1"));

    signal_value other = Value(6700, kValueEnumerated, 1);
    other.second_status = 1;
    receive_outlet_signal_callback(other);
    // The flag of 6700 stays 0 although its second status was 1: taking part in the outlet
    // callback does not mean that a signal publishes its flag.
    EXPECT_EQ(OutletDudFlag(6700), 0);

    log.clear();
    timer.status = kStatusInvalid;
    timer.second_status = 0;
    EXPECT_EQ(receive_outlet_signal_callback(timer), static_cast<vdata_status>(255));
    EXPECT_TRUE(log.lines().empty());
    // The invalid value had a second status of 0, so the 1 still found here shows that it was
    // refused before the flag was touched.
    EXPECT_EQ(OutletDudFlag(6699), 1);
    talvo::test::DrainMainLoop();
    EXPECT_EQ(Stored<int>(6699), 30);
}

TEST_F(VDataHandlerTest, UltrasonicStateFollowsTheNearestZoneOfTheFourSignals) {
    auto* pool = plix::BindableDataPool<vz::csm::eRVCUPASymbols>::registry().lookup(16650);
    ASSERT_NE(pool, nullptr);
    struct Step {
        std::uint16_t id;
        std::int32_t value;
        std::int32_t state;
    };
    // Each signal's last value is remembered, and the lowest state among them wins. 3433 = 8 gives
    // 3, 3435 = 6 lowers it to 2, 3436 = 11 changes nothing, 3434 = 5 gives 1. A value of 0 takes
    // a signal out: clearing 3434 brings back the 2 of 3435, and clearing 3435 the 3 of 3433. The
    // steps depend on each other, so their order matters.
    for (const Step& s : {Step{3433, 8, 3}, Step{3435, 6, 2}, Step{3436, 11, 2}, Step{3434, 5, 1},
                          Step{3434, 0, 2}, Step{3435, 0, 3}, Step{3433, 10, 4}, Step{3433, 4, 0}}) {
        SCOPED_TRACE(::testing::Message() << s.id << " = " << s.value);
        EXPECT_EQ(receive_upa_signal_callback(Value(s.id, kValueEnumerated, s.value)), kVDataOk);
        // The state is up to date as soon as the callback returns, while the pool follows after
        // the drain.
        EXPECT_EQ(VDataHandler::upaState(), s.state);
        talvo::test::DrainMainLoop();
        EXPECT_EQ(static_cast<std::int32_t>(pool->value()), s.state);
    }
}

TEST_F(VDataHandlerTest, SendsAreLoggedAndFailuresReported) {
    EXPECT_EQ(VDataHandler::sendSignal(Value(4983, kValueEnumerated, 5)), 0);
    EXPECT_TRUE(log.contains("[Vdata] signal:, VMMP_VehMtnMvmtStatAuth, sent sucessfully with value:, 5"));
    EXPECT_EQ(VDataHandler::sendSignalWithDud(6758, 7, 1), 0);
    EXPECT_TRUE(log.contains(
        "[Vdata] signal:, VirtKeyPinToStrtCustEntdPINDgt1, sent sucessfully with value:, ***,  dud : , 1"));

    std::vector<signal_value> sent;
    // The hook's error code 3 shows up in the log alone; the caller gets 0xFF for a failed send.
    // The hook refers to the local vector, so it is taken out again before the test ends.
    link_detail::SendHooks().signal = [&](const signal_value& v) {
        sent.push_back(v);
        return static_cast<vdata_status>(3);
    };
    EXPECT_EQ(VDataHandler::sendSignal(Value(4983, kValueEnumerated, 5)), 0xFF);
    EXPECT_TRUE(log.contains("[Vdata] signal:, VMMP_VehMtnMvmtStatAuth, sent error = , 5, vdata error :, 3"));
    EXPECT_EQ(VDataHandler::sendSignalWithDud(4983, 2, 1), 0xFF);
    ASSERT_EQ(sent.size(), 2u);
    // The call names no type, just an id, a value and a dud flag, yet the signal arrives as an
    // enumerated one.
    EXPECT_EQ(sent[1].value_type, kValueEnumerated);
    EXPECT_EQ(sent[1].second_status, 1);
    EXPECT_EQ(sent[1].asInt32(), 2);
    link_detail::SendHooks().signal = nullptr;

    EXPECT_EQ(VDataHandler::sendSignalSet(26), 0);
    EXPECT_EQ(VDataHandler::sendSignalSet(69), 0xFF);
}

}  // namespace
