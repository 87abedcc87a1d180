/*
 * Drives the camera simulator and the channel adapters through messages, setters and vehicle data,
 * then reads back what reached the data pools or the log. Values travel through pools addressed by
 * number, and on the message and vehicle data paths the main loop is drained before a pool is
 * read. The simulator, the pools and the rear vision presence are shared between tests, so a test
 * that changes the presence sets it back to 0 at its end.
 */
#include <gtest/gtest.h>

#include "plix/binding/bindable_data_pool.h"
#include "plix/binding/pools/camera_pool_types.h"
#include "plix/binding/vdata_enums.h"
#include "plix/binding/vdata_pool.h"
#include "support/log_capture.h"
#include "support/main_loop_runner.h"
#include "vehicle/link/rvs_lin_adapters.h"
#include "vehicle/link/vdata_handler.h"
#include "vehicle/link/vpe_message_queues.h"

namespace {

using vz::csm::CameraMgrSim;
using vz::csm::eRVCCameraSupportView;

// These ids are the ones the tests look up: 16642 for the support view, 16650 for the symbol and
// 5197 for the viewport status. An id changed here has to change there too.
PLIX_DATA_POOL(eRVCCameraSupportView, SimSupportView, 16642);
PLIX_DATA_POOL(vz::csm::eRVCUPASymbols, SimUpaSymbols, 16650);
PLIX_VDATA_POOL(vz::inc::vdata::VwgVwprtSts, SimViewportStatus, 5197, vz::inc::vdata::VwgVwprtSts(0), false);

// Returns a copy of the value stored under an id. The lookup result is dereferenced without a
// check, so the id must already be registered in that pool type.
template <typename Pool>
auto StoredIn(std::uint32_t id) {
    return Pool::registry().lookup(id)->value();
}

TEST(LinChannelAdapter, LogsEveryAction) {
    talvo::test::LogCapture log;
    vz::csm::LinChannelAdapter::getInstance().sendToLin(4, 15);
    EXPECT_TRUE(log.contains("[LinChannelAdapter] sendToLin, Action:, 4, ChNum:, 15"));
    IpcChannelRVSControl rvs;
    const std::uint8_t open[] = {11, 1};
    rvs.sendIpcRVSchannel(open, sizeof open);
    EXPECT_TRUE(log.contains("[IpcChannelRVSControl_Win] IpcChannelRVSControl::sendIpcRVSchannel"));
}

TEST(CameraMgrSim, GearAndSupportViewFollowThePresence) {
    struct Case {
        std::int32_t presence;
        std::int32_t gear;
        std::int32_t supportView;
    };
    // Gear 0 gives view 5 for presence 3 or 1 but 7 for presence 2; gear 2 gives 7 for presence 3
    // and 0 for presence 1.
    for (const Case& c : {Case{3, 0, 5}, Case{2, 0, 7}, Case{1, 0, 5}, Case{3, 2, 7}, Case{1, 2, 0}}) {
        SCOPED_TRACE(::testing::Message() << "presence " << c.presence << " gear " << c.gear);
        VDataHandler::setRearVisionPresence(c.presence);
        CameraMgrSim::instance().onVpeMessage(16644, c.gear);
        // The gear is readable from the simulator at once; the two pool values are read after the
        // main loop has run.
        EXPECT_EQ(CameraMgrSim::instance().vehicleInMotion(), c.gear);
        talvo::test::DrainMainLoop();
        EXPECT_EQ(StoredIn<plix::BindableDataPool<vpe_hmi_contract::VehicleGearState>>(16644), c.gear);
        EXPECT_EQ(StoredIn<plix::BindableDataPool<eRVCCameraSupportView>>(16642), c.supportView);
    }
    // Message 16642 sets the support view directly, and 16643 must leave that 4 in place.
    CameraMgrSim::instance().onVpeMessage(16642, 4);
    CameraMgrSim::instance().onVpeMessage(16643, 1);  // no effect
    talvo::test::DrainMainLoop();
    EXPECT_EQ(StoredIn<plix::BindableDataPool<eRVCCameraSupportView>>(16642), 4);
    VDataHandler::setRearVisionPresence(0);
}

// Reverse in the vehicle data reaches the camera application through the
// stand-in's gear message: the standard rear camera's view 0 in reverse,
// kept while driving on, none (5) when parked; driving without reverse and
// the screens' -1 ("not known") open nothing; after the stop the vehicle
// data is not followed. A connected manager answers for itself, unless it is
// the simulator's own panel.
TEST(CameraMgrSim, WithoutACameraManagerTheStandInFollowsTheVehicleMotion) {
    VDataHandler::setRearVisionPresence(1);
    plix::BindableDataPool<int>::setById(4983, 0);
    CameraMgrSim& sim = CameraMgrSim::instance();
    sim.followVehicleMotion();
    sim.followVehicleMotion();  // bound once
    struct Case {
        int motion;
        int gear;
        int supportView;
    };
    // Order matters, since the view depends on what came before: motion 2 after parking keeps 5,
    // but after reverse it keeps 0. The -1 leaves both gear 2 and view 5 alone. The last case ends
    // in gear 3, which the loop below starts from.
    for (const Case& c : {Case{3, 3, 0}, Case{0, 0, 5}, Case{2, 2, 5}, Case{-1, 2, 5}, Case{3, 3, 0}, Case{2, 2, 0},
                          Case{1, 1, 0}, Case{0, 0, 5}, Case{3, 3, 0}}) {
        SCOPED_TRACE(::testing::Message() << "motion " << c.motion);
        plix::BindableDataPool<int>::setById(4983, c.motion);  // the vehicle data's hand-over
        talvo::test::DrainMainLoop();
        EXPECT_EQ(StoredIn<plix::BindableDataPool<vpe_hmi_contract::VehicleGearState>>(16644), c.gear);
        EXPECT_EQ(StoredIn<plix::BindableDataPool<eRVCCameraSupportView>>(16642), c.supportView);
    }
    // A connected camera manager answers for itself, unless it is the
    // simulator's own panel, which leaves the gear to the stand-in.
    vz::csm::SetVpeConnected(true);
    for (const bool ownPanel : {false, true}) {
        SCOPED_TRACE(ownPanel ? "own panel" : "another manager");
        sim.setOwnManagerPanelOpen(ownPanel);
        plix::BindableDataPool<int>::setById(4983, 0);
        talvo::test::DrainMainLoop();
        EXPECT_EQ(StoredIn<plix::BindableDataPool<vpe_hmi_contract::VehicleGearState>>(16644), ownPanel ? 0 : 3);
        // Returns the motion to 3 so that the next pass again sees a change to 0. In the own-panel
        // pass this also brings the gear back to 3, the value checked after the stop.
        plix::BindableDataPool<int>::setById(4983, 3);
        talvo::test::DrainMainLoop();
    }
    sim.setOwnManagerPanelOpen(false);
    vz::csm::SetVpeConnected(false);
    sim.stopFollowingVehicleMotion();
    sim.stopFollowingVehicleMotion();
    plix::BindableDataPool<int>::setById(4983, 0);
    talvo::test::DrainMainLoop();
    EXPECT_EQ(StoredIn<plix::BindableDataPool<vpe_hmi_contract::VehicleGearState>>(16644), 3);
    VDataHandler::setRearVisionPresence(0);
}

TEST(CameraMgrSim, SelectorsOutsideTheirRangeChangeNothing) {
    using ViewportPool = plix::VDataPool<vz::inc::vdata::VwgVwprtSts, 0>;
    // Selector 1 stores 25, and the refused 3 must leave that 25. These setters are read back
    // without draining the main loop.
    CameraMgrSim::instance().setViewportStatus(1);
    EXPECT_EQ(StoredIn<ViewportPool>(5197), 25);
    CameraMgrSim::instance().setViewportStatus(3);
    EXPECT_EQ(StoredIn<ViewportPool>(5197), 25);
    CameraMgrSim::instance().setUpaSymbol(3);
    EXPECT_EQ(StoredIn<plix::BindableDataPool<vz::csm::eRVCUPASymbols>>(16650), 3);
    CameraMgrSim::instance().setUpaSymbol(5);
    EXPECT_EQ(StoredIn<plix::BindableDataPool<vz::csm::eRVCUPASymbols>>(16650), 3);
    CameraMgrSim::instance().setUpaSymbol(0);
    EXPECT_EQ(StoredIn<plix::BindableDataPool<vz::csm::eRVCUPASymbols>>(16650), 0);
}

}  // namespace
