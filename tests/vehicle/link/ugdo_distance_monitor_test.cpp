/*
 * Feeds the distance monitor made-up remote positions and a display range, places the vehicle
 * through its GPS data items, and checks which list positions are in range and what count is
 * published. Most tests call the passes directly, so time advances by 100 ms a pass without
 * waiting; the last one runs the real worker. The monitor is a single shared instance, so its
 * timers, list and source would leak into the next test without TearDown.
 */
#include "vehicle/link/ugdo_distance_monitor.h"

#include <gtest/gtest.h>

#include <mutex>
#include <vector>

#include "plix/binding/pools/pools_group3.h"
#include "support/main_loop_runner.h"
#include "support/temp_dir.h"
#include "support/wait_for.h"
#include "vehicle/link/app_channel_messages.h"
#include "vehicle/link/ugdo_remote_store.h"

namespace {

using talvo::test::DrainMainLoop;
using vz::csm::UgdoRemotePosition;
using vz::csm::UGDOVehicleDistanceMonitor;
using Positions = std::vector<std::uint8_t>;

// The vehicle stands at 45 N, 9 E.
constexpr std::int32_t kLat = 45 * 3600000;
// A degree is 3600000 units, thousandths of an arc second; 45 degrees give 162000000, well within
// 32 bits.
constexpr std::int32_t kLong = 9 * 3600000;

class DistanceMonitorTest : public ::testing::Test {
protected:
    void SetUp() override {
        vz::csm::UgdoMonitorSource& source = vz::csm::GetUgdoMonitorSource();
        // Both hooks return copies made under the lock, because the worker may call them while the
        // test stores new values.
        source.remotes = [this] {
            std::lock_guard<std::mutex> lock(mutex);
            return remotes;
        };
        source.displayRange = [this] {
            std::lock_guard<std::mutex> lock(mutex);
            return range;
        };
        placeVehicle(0, 1.0f);
    }
    void TearDown() override {
        // The worker must end before the source is reset, as it calls hooks that use this fixture.
        monitor.stop();
        // Deleting position 0 moves the later ones down, so eight rounds clear eight timers.
        for (int i = 0; i < 8; ++i) monitor.onRemoteDeleted(0);  // forgets every remote's timer
        DrainMainLoop();
        vz::csm::ResetUgdoMonitorSource();
        GPSQM_PPSMode.set(0);
        GPSQM_PPS2DAbsPstnErrEst.set(0);
        GPSC_PPSLat.set(0);
        GPSC_PPSLong.set(0);
    }
    static void placeVehicle(int mode, float error, std::int32_t lat = kLat) {
        GPSQM_PPSMode.set(mode);
        GPSQM_PPS2DAbsPstnErrEst.set(error);
        GPSC_PPSLat.set(lat);
        GPSC_PPSLong.set(kLong);
    }
    // The default range is the 500-feet one: 500 * 0.3048 = 152.4 metres.
    void store(std::vector<UgdoRemotePosition> positions, double metres = 152.4) {
        std::lock_guard<std::mutex> lock(mutex);
        remotes = std::move(positions);
        range = metres;
    }
    void passes(int count) {
        for (int i = 0; i < count; ++i) monitor.runPass();
    }
    static unsigned publishedCount() {
        // Lets a count still queued in the main loop arrive before it is read.
        DrainMainLoop();
        return vz::csm::VIRTUALCONTROLS_UGDO_REMOTES_UNDER_GEOFENCING.value();
    }

    UGDOVehicleDistanceMonitor& monitor = UGDOVehicleDistanceMonitor::instance();
    std::mutex mutex;
    std::vector<UgdoRemotePosition> remotes;
    double range = 152.4;
};

TEST_F(DistanceMonitorTest, RangeAndRecheckTimes) {
    EXPECT_DOUBLE_EQ(vz::csm::UgdoDisplayRangeMetres(0), 152.4);
    EXPECT_DOUBLE_EQ(vz::csm::UgdoDisplayRangeMetres(1000), 304.8);
    // The upper bounds are inclusive: 500 m is still checked again after 1 s, while 500.5 m
    // already waits 2 s.
    const std::pair<double, int> recheck[] = {{0, 1},     {500, 1},    {500.5, 2},  {1000, 2},
                                              {2000, 10}, {5000, 30}, {5000.5, 60}};
    for (const auto& c : recheck) {
        SCOPED_TRACE(c.first);
        EXPECT_EQ(vz::csm::UgdoRecheckSeconds(c.first), c.second);
    }
    // One degree of latitude on the sphere.
    EXPECT_NEAR(vz::csm::UgdoDistanceMetres(kLat, kLong, kLat + 3600000, kLong), 111319.49, 0.01);
}

TEST_F(DistanceMonitorTest, LocationMustBeTrusted) {
    struct Case {
        int mode;
        float error;
        std::int32_t lat;
        bool valid;
    };
    // An error of exactly 15 is accepted and 15.5 is not; a negative error or a latitude of 0 also
    // makes the location invalid.
    const Case cases[] = {{0, 1.0f, kLat, true},  {6, 15.0f, kLat, true}, {2, 1.0f, kLat, false},
                          {7, 1.0f, kLat, false}, {1, 15.5f, kLat, false}, {1, -1.0f, kLat, false},
                          {1, 1.0f, 0, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.mode << " " << c.error << " " << c.lat);
        placeVehicle(c.mode, c.error, c.lat);
        EXPECT_EQ(UGDOVehicleDistanceMonitor::isLocationValid(), c.valid);
    }
}

TEST_F(DistanceMonitorTest, RemotesWithinTheRangeAreListed) {
    const UgdoRemotePosition atRange{kLat + 5000, kLong};
    // The range is set to the computed distance itself, about 154.6 m, to show that a remote
    // exactly at the limit counts as inside.
    const double exactly = vz::csm::UgdoDistanceMetres(kLat, kLong, atRange.latitude, atRange.longitude);
    const UgdoRemotePosition beyond{kLat + 5001, kLong};  // about 3 cm farther
    store({{kLat, kLong}, {0, 0}, atRange, beyond}, exactly);

    // Each first measurement starts the list afresh; the remotes in range
    // join again at their next measurement, a second later.
    passes(1);
    EXPECT_EQ(monitor.getInRangeRemotes(), Positions{});
    EXPECT_EQ(monitor.recheckSeconds(0), 1);
    EXPECT_EQ(monitor.recheckSeconds(1), 2) << "no saved position";
    EXPECT_EQ(monitor.recheckSeconds(3), 1);
    EXPECT_EQ(monitor.getTimer(1).elapsedMs, 100) << "counted after the measurement";
    // Four remotes are stored, at positions 0 to 3, so nothing has started a timer for position 4.
    EXPECT_FALSE(monitor.getTimer(4).started);
    // The timers stand at 100 ms after the first pass and reach 1000 ms after the tenth, so the
    // eleventh measures again. Position 1 waits 2 s and is not due yet.
    passes(10);
    EXPECT_EQ(monitor.getInRangeRemotes(), (Positions{0, 2}));
    EXPECT_EQ(publishedCount(), 2u);

    // An untrusted position empties the list on the next pass.
    placeVehicle(2, 1.0f);
    passes(1);
    EXPECT_EQ(monitor.getInRangeRemotes(), Positions{});
    EXPECT_EQ(publishedCount(), 0u);
}

TEST_F(DistanceMonitorTest, DeletedRemoteShiftsTheList) {
    struct Case {
        const char* name;
        std::vector<UgdoRemotePosition> remotes;
        Positions before;
    };
    const UgdoRemotePosition near{kLat, kLong}, far{kLat + 3600000, kLong};
    // The expected order is {1, 0} because the first measurement of remote 1 clears the list and
    // leaves remote 1 in it; remote 0 joins again at the eleventh pass.
    const Case cases[] = {{"both in range", {near, near}, {1, 0}}, {"only the second", {far, near}, {1}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        store(c.remotes);
        passes(11);
        ASSERT_EQ(monitor.getInRangeRemotes(), c.before);
        // Entry 0 is dropped and entry 1 becomes 0, so both cases end with {0}. The second
        // deletion also clears the remaining timer, which lets the next case begin with first
        // measurements.
        monitor.onRemoteDeleted(0);
        EXPECT_EQ(monitor.getInRangeRemotes(), Positions{0});
        EXPECT_EQ(publishedCount(), 1u);
        monitor.onRemoteDeleted(0);
        EXPECT_EQ(monitor.getInRangeRemotes(), Positions{});
    }
}

TEST_F(DistanceMonitorTest, StoreDeletionKeepsTheListInStep) {
    talvo::test::ScopedTempDir folder;
    vz::csm::UGDOPersistantDataHandler store((folder.path() / "PPSRemotes").string());
    // addRemote takes the longitude before the latitude, the reverse of UgdoRemotePosition.
    ASSERT_TRUE(store.addRemote(5, kLong, kLat));
    ASSERT_TRUE(store.addRemote(2, kLong, kLat));
    // Replaces the fixture's hook. The store is a local captured by reference, so no pass may run
    // once this test body has ended.
    vz::csm::GetUgdoMonitorSource().remotes = [&store] {
        std::vector<UgdoRemotePosition> positions;
        for (const vz::csm::RemoteInfo& remote : store.getRemotes())
            positions.push_back({remote.getLatitude(), remote.getLongitude()});
        return positions;
    };
    passes(11);
    ASSERT_EQ(monitor.getInRangeRemotes(), (Positions{1, 0}));
    // The argument is a channel, not a position: channel 5 is at position 0. The test does not
    // call the monitor here, so the shift shows that the store passes the deletion on.
    store.deleteRemote(5);
    EXPECT_EQ(monitor.getInRangeRemotes(), Positions{0}) << "the remote of channel 2 is at position 0 now";
    store.deleteRemote(7);  // not stored: nothing moves
    EXPECT_EQ(monitor.getInRangeRemotes(), Positions{0});
}

TEST_F(DistanceMonitorTest, WorkerStartsStopsAndStartsAgain) {
    store({{kLat, kLong}});
    monitor.start();
    EXPECT_TRUE(monitor.isRunning());
    // A lone remote has no later first measurement to clear it from the list, so it can appear
    // without the one-second recheck.
    ASSERT_TRUE(talvo::test::WaitFor([&] { return monitor.getInRangeRemotes() == Positions{0}; }));
    EXPECT_TRUE(talvo::test::WaitFor([&] { return publishedCount() == 1u; }));

    monitor.stop();
    // A second stop must do no harm, since TearDown stops the monitor again in every test.
    monitor.stop();
    EXPECT_FALSE(monitor.isRunning());
    EXPECT_EQ(monitor.getInRangeRemotes(), Positions{});
    EXPECT_EQ(publishedCount(), 0u);

    monitor.start();
    EXPECT_TRUE(talvo::test::WaitFor([&] { return monitor.getInRangeRemotes() == Positions{0}; }));
}

}  // namespace
