/*
 * Checks where camera and cargo-lamp requests end up and what they carry. The fixture replaces the
 * request environment with recorders for the vehicle signals, a tick counter it moves by hand and
 * a camera type: type 1 sends requests as vehicle signals, the default type 3 sends them over a
 * Boost message queue, which one test opens and reads from the far end. The last two tests start
 * no queue connection; they send events and read the resulting view from pool 16642 after draining
 * the main loop. The environment, the pools and the channel are shared by the whole process, so
 * what a test changes is put back.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <boost/date_time/posix_time/posix_time_types.hpp>
#include <boost/interprocess/ipc/message_queue.hpp>

#include "plix/binding/bindable_data_pool.h"
#include "plix/binding/pools/camera_pool_types.h"
#include "plix/binding/vdata_enums.h"
#include "plix/binding/vdata_pool.h"
#include "support/fake_request_state.h"
#include "vehicle/link/vdata_handler.h"
#include "support/log_capture.h"
#include "support/main_loop_runner.h"
#include "support/watchdog.h"
#include "vehicle/link/camera_requests.h"
#include "vehicle/link/vdata_client.h"
#include "vehicle/link/vpe_message_queues.h"

namespace {

namespace bip = boost::interprocess;
using namespace vz::csm;

// SetUp dereferences the lookup of id 3862 without a check, so a pool must be registered under
// that id before any test of the fixture runs.
PLIX_VDATA_POOL(vz::inc::vdata::SPMP_SysPwrModeAuth, TestPowerMode, 3862, vz::inc::vdata::SPMP_SysPwrModeAuth(0),
                false);

using PowerPool = plix::VDataPool<vz::inc::vdata::SPMP_SysPwrModeAuth, 0>;

// Read straight from the queue as raw bytes, so the order and the width of the two fields must
// match what the sender writes: 8 bytes, type first. The vehicle recorder uses it too, with the
// signal id as the type.
struct CameraMessage {
    std::int32_t type;
    std::int32_t value;
    bool operator==(const CameraMessage& o) const { return type == o.type && value == o.value; }
};

// The requests on both routes, with the process-wide channel started on
// queues of their own and a test tick counter.
class CameraRequests : public ::testing::Test {
protected:
    // Runs once before the first test, so the names are in place when a connection is started. The
    // process id in them keeps test processes running side by side off each other's queues.
    static void SetUpTestSuite() {
        SetVpeChannelNames(SenderQueue(), "talvo_test_" + std::to_string(::getpid()) + "_req_vpe_to_hmi");
    }
    // A Boost message queue outlives the process that made it until it is removed by name.
    static void TearDownTestSuite() { bip::message_queue::remove(SenderQueue().c_str()); }
    static std::string SenderQueue() { return "talvo_test_" + std::to_string(::getpid()) + "_req_hmi_to_vpe"; }

    void SetUp() override {
        // The hooks capture this fixture, so they may stay installed only as long as it lives;
        // TearDown swaps them for an empty environment.
        CameraRequestEnvironment env;
        env.tickCounter = &ticks;
        env.rvcType = [this] { return rvcType; };
        env.sendSignalResetToOne = [this](std::uint16_t id, std::int32_t v) { vehicle.push_back({id, v}); };
        env.sendSignalByte = [this](std::uint16_t id, std::uint8_t v) { vehicle.push_back({id, v}); };
        // Keeps the set id and its values. The third argument is checked here because it is the
        // same 250 for every set sent.
        env.sendSignalSetMap = [this](std::uint16_t set, std::map<std::uint16_t, std::int32_t> values, std::uint32_t ms) {
            sets.push_back({set, values});
            EXPECT_EQ(ms, 250u);
        };
        SetCameraRequestEnvironment(env);
        // Power mode 4 lets requests through. With mode 0 they are refused, as the gate test
        // shows.
        PowerPool::registry().lookup(3862)->set(vz::inc::vdata::SPMP_SysPwrModeAuth(4));
    }

    void TearDown() override { SetCameraRequestEnvironment({}); }

    // The starting point of the follow-up sums below: a request made at tick 1000 is followed up
    // at tick 1012.
    plix::Bindable<std::uint32_t> ticks{1000};
    std::int32_t rvcType = 3;
    std::vector<CameraMessage> vehicle;
    std::vector<std::pair<std::uint16_t, std::map<std::uint16_t, std::int32_t>>> sets;
};

TEST_F(CameraRequests, VehicleRouteAndPowerModeGate) {
    rvcType = 1;
    VpmRequest::sendViewportSelection(4);
    VpmRequest::sendTopDownViewSelection(2);
    // Each request has its own signal id, and the value passes through unchanged.
    EXPECT_EQ(vehicle, (std::vector<CameraMessage>{{5195, 4}, {5200, 2}}));

    talvo::test::LogCapture log;
    vehicle.clear();
    // With the link stopped the request is logged as failed and the hook is not called, so the
    // recorder stays empty.
    stop_vdata();
    VpmRequest::sendFront360CameraSwitch(1);
    EXPECT_TRUE(vehicle.empty());
    EXPECT_TRUE(log.contains("[VpmRequest] Frt360CamSwAct send failed due to connection lost"));

    // The link is still down here, yet the log names the power mode: the refusal for mode 0 is
    // reported whether or not there is a connection.
    PowerPool::registry().lookup(3862)->set(vz::inc::vdata::SPMP_SysPwrModeAuth(0));
    VpmRequest::sendFront360CameraSwitch(1);
    EXPECT_TRUE(log.contains("[VpmRequest] Camera Request unavailable while in Off"));
}

TEST_F(CameraRequests, CargoLampsFollowTheirAvailability) {
    using Bed = plix::VDataPool<vz::inc::vdata::VCCLS_CrgBedLmpAval, 0>;
    using Cargo = plix::VDataPool<vz::inc::vdata::VCCLS_CrgLmpAval, 0>;
    // Static, so that these pools are built once and remain after the test body returns.
    static PLIX_VDATA_POOL(vz::inc::vdata::VCCLS_CrgBedLmpAval, BedAvailable, 4940, 0, false);
    static PLIX_VDATA_POOL(vz::inc::vdata::VCCLS_CrgLmpAval, CargoAvailable, 4942, 0, false);
    struct Case {
        int bed;
        int cargo;
        std::map<std::uint16_t, std::int32_t> values;
    };
    // An available bed lamp adds signal 4935 and an available cargo lamp adds 4936, both with the
    // requested value 2. With neither available no set is sent at all, not even an empty one.
    for (const Case& c : {Case{1, 1, {{4935, 2}, {4936, 2}}}, Case{1, 0, {{4935, 2}}}, Case{0, 1, {{4936, 2}}},
                          Case{0, 0, {}}}) {
        SCOPED_TRACE(::testing::Message() << c.bed << c.cargo);
        sets.clear();
        Bed::registry().lookup(4940)->set(vz::inc::vdata::VCCLS_CrgBedLmpAval(c.bed));
        Cargo::registry().lookup(4942)->set(vz::inc::vdata::VCCLS_CrgLmpAval(c.cargo));
        SendCargoLampRequest(2);
        if (c.values.empty()) {
            EXPECT_TRUE(sets.empty());
        } else {
            ASSERT_EQ(sets.size(), 1u);
            EXPECT_EQ(sets[0].first, 24);
            EXPECT_EQ(sets[0].second, c.values);
        }
    }
}

TEST_F(CameraRequests, ServiceRouteSendsFollowUpsAfterTwelveTicks) {
    // The library's open and receive wait without a limit on a queue's lock.
    const talvo::test::Watchdog watchdog("the camera-manager channel's queue");
    GetVpeChannels().initConnection();
    std::unique_ptr<bip::message_queue> fromHmi;
    ASSERT_TRUE(talvo::test::WaitFor([&] {
        try {
            // The queue is made in the background after initConnection. Opening throws until it
            // exists, and the exception is taken as "not yet".
            fromHmi = std::make_unique<bip::message_queue>(bip::open_only, SenderQueue().c_str());
            return true;
        } catch (const bip::interprocess_exception&) {
            return false;
        }
    }));
    // Reads one message, waiting at most 10 seconds. On a timeout the result stays {-1, -1}, which
    // equals none of the expected messages, so the comparison fails as well as the receive.
    auto next = [&] {
        CameraMessage m{-1, -1};
        bip::message_queue::size_type size = 0;
        unsigned int priority = 0;
        // timed_receive takes an absolute time in UTC, not a duration, hence universal_time.
        const auto deadline = boost::posix_time::microsec_clock::universal_time() + boost::posix_time::seconds(10);
        EXPECT_TRUE(fromHmi->timed_receive(&m, sizeof m, size, priority, deadline));
        return m;
    };
    // Connecting itself puts this message on the queue. It has to be read first, or every later
    // comparison would be off by one.
    EXPECT_EQ(next(), (CameraMessage{16640, 0}));

    VpmRequest::sendViewportSelection(4);
    EXPECT_EQ(next(), (CameraMessage{11, 4}));
    // Stops at tick 1011, eleven after the viewport request. The guidelines message being the next
    // one read shows that no follow-up has gone out yet.
    for (std::uint32_t t = 1001; t < 1012; ++t) ticks.set(t);
    VpmRequest::sendDynamicGuidelinesActive(1);
    EXPECT_EQ(next(), (CameraMessage{14, 1}));
    ticks.set(1012);
    EXPECT_EQ(next(), (CameraMessage{11, 23}));

    // A second momentary request replaces the first one's follow-up.
    for (std::uint32_t t = 1013; t < 1017; ++t) ticks.set(t);
    VpmRequest::sendTrailerGuidelinesActive(1);
    EXPECT_EQ(next(), (CameraMessage{15, 1}));
    // The trailer request was made at tick 1016, so its follow-up is due at 1016 + 12 = 1028, the
    // last tick set here. A follow-up to the guidelines request of tick 1011 would have come at
    // 1023 and been read first.
    for (std::uint32_t t = 1017; t <= 1028; ++t) ticks.set(t);
    EXPECT_EQ(next(), (CameraMessage{15, 0}));

    // Event 0 with value 1 arrives as type 12 with value 0, so the event's number and value are
    // translated rather than copied.
    SendVpeEvent(0, 1);
    EXPECT_EQ(next(), (CameraMessage{12, 0}));
    VpmRequest::sendApaAvailable(1);
    EXPECT_EQ(next(), (CameraMessage{16, 1}));
    // Everything sent has been read, which rules out a late or doubled follow-up.
    EXPECT_EQ(fromHmi->get_num_msg(), 0u);
    GetVpeChannels().unInit();
    talvo::test::DrainMainLoop();
}

// The desktop camera manager of the standard camera: the trailer-guidelines
// and hitch-view buttons bring the trailer (1) and hitch (2) views while a
// view is shown, turning them off the standard view (0); with no view shown
// (5) only the button states change.
TEST_F(CameraRequests, TheStandardCameraStandInShowsTheViewOfItsTrailerAndHitchButtons) {
    using Pool = plix::BindableDataPool<vz::csm::eRVCCameraSupportView>;
    auto view = [] { return static_cast<int>(Pool::registry().lookup(16642)->value()); };
    struct Case {
        int before;
        std::int32_t event;
        std::int32_t value;
        int after;
    };
    // Each row is the view before, the event, its value and the view after. Event 2 is the trailer
    // button and event 3 the hitch button; {1, 3, 1, 2} goes from the trailer view straight to the
    // hitch view, and event 1 leaves the standard view alone.
    for (const Case& c : {Case{0, 2, 1, 1}, Case{1, 2, 0, 0}, Case{0, 3, 1, 2}, Case{2, 3, 0, 0}, Case{1, 3, 1, 2},
                          Case{0, 1, 1, 0}, Case{5, 2, 1, 5}, Case{5, 3, 1, 5}}) {
        SCOPED_TRACE(::testing::Message() << "view " << c.before << " event " << c.event << " value " << c.value);
        Pool::setById(16642, static_cast<vz::csm::eRVCCameraSupportView>(c.before));
        SendVpeEvent(c.event, c.value);
        talvo::test::DrainMainLoop();
        EXPECT_EQ(view(), c.after);
    }
    // The pool is shared by the process, so the next test should again find no view shown.
    Pool::setById(16642, static_cast<vz::csm::eRVCCameraSupportView>(5));
}

// Opening the camera display: the standard camera shows its standard view
// (0), the video-processing camera systems (types 2 and 3) their view set
// (7); closing it leaves no view (5).
TEST_F(CameraRequests, TheCameraStandInOpensTheViewOfTheCameraType) {
    using Pool = plix::BindableDataPool<vz::csm::eRVCCameraSupportView>;
    auto view = [] { return static_cast<int>(Pool::registry().lookup(16642)->value()); };
    struct Case {
        std::int32_t presence;
        std::int32_t value;
        int after;
    };
    // Value 0 opens the display and value 1 closes it. Type 0 opens the same view as type 1.
    for (const Case& c : {Case{1, 0, 0}, Case{0, 0, 0}, Case{2, 0, 7}, Case{3, 0, 7}, Case{2, 1, 5}, Case{1, 1, 5}}) {
        SCOPED_TRACE(::testing::Message() << "type " << c.presence << " value " << c.value);
        // The type is set through VDataHandler here; the fixture's rvcType stays at 3 for all
        // rows.
        VDataHandler::setRearVisionPresence(c.presence);
        Pool::setById(16642, static_cast<vz::csm::eRVCCameraSupportView>(5));
        SendVpeEvent(0, c.value);
        talvo::test::DrainMainLoop();
        EXPECT_EQ(view(), c.after);
    }
    VDataHandler::setRearVisionPresence(0);
    Pool::setById(16642, static_cast<vz::csm::eRVCCameraSupportView>(5));
}

}  // namespace
