// The camera-system stand-in answers a viewport selection with that viewport
// as the one on the camera, for the views it has and only with a
// video-processing camera system (types 2 and 3); it reports its views once
// installed, and every request still goes on to the sender installed before.

#include "simulator/camera_system_sim.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <vector>

#include "plix/binding/pools/pools_group1.h"
#include "plix/binding/vdata_enums.h"
#include "support/main_loop_runner.h"
#include "vehicle/link/vdata_client.h"
#include "vehicle/link/vdata_handler.h"

namespace {

namespace vdata = vz::inc::vdata;

vdata::signal_value Request(std::uint16_t id, int value) {
    vdata::signal_value v;
    v.signal_id = id;
    v.value_type = vdata::kValueEnumerated;
    v.setInt32(value);
    return v;
}

int Viewport() { return static_cast<int>(VwgVwprtSts.value()); }

TEST(CameraSystemSim, ItReportsItsViewsAndAnswersTheSelectionsOfTheViewsItHas) {
    std::vector<std::uint16_t> passedOn;
    auto& hooks = vdata::link_detail::SendHooks();
    const auto saved = hooks.signal;
    hooks.signal = [&passedOn](const vdata::signal_value& v) {
        passedOn.push_back(v.signal_id);
        return vdata::kVDataOk;
    };
    VDataHandler::setRearVisionPresence(2);
    VwgVwprtSts.set(vdata::VwgVwprtSts(0));
    vz::csm::InstallCameraSystemSim();
    vz::csm::InstallCameraSystemSim();  // installed once
    talvo::test::DrainMainLoop();
    EXPECT_EQ(Viewport(), 5) << "the rear standard view";
    const std::initializer_list<plix::Bindable<bool>*> reported = {
        &VwgCtlBtnPrsncFrtPrspctv, &VCBA_FrtPrspctvActv, &VCBA_BowlActv,
        &VCBA_CrgBedActv,          &VpeMessage1010,      &VpeMessage1035};
    for (plix::Bindable<bool>* item : reported) EXPECT_TRUE(item->value());

    struct Case {
        const char* what;
        int presence;
        std::uint16_t id;
        int value;
        int viewport;  // on the camera afterwards, from 5
    };
    const Case cases[] = {
        {"front", 2, 5195, 1, 1},
        {"bowl", 3, 5195, 9, 9},
        {"hitch", 2, 5195, 12, 12},
        {"trailer", 2, 5195, 14, 14},
        {"cargo bed", 2, 5195, 20, 20},
        {"no request", 2, 5195, 23, 5},
        {"a view it lacks", 2, 5195, 16, 5},
        {"another signal", 2, 5196, 1, 5},
        {"standard camera", 1, 5195, 1, 5},
        {"no camera", 0, 5195, 1, 5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        VDataHandler::setRearVisionPresence(c.presence);
        VwgVwprtSts.set(vdata::VwgVwprtSts(5));
        passedOn.clear();
        EXPECT_EQ(send_signal(Request(c.id, c.value)), vdata::kVDataOk);
        talvo::test::DrainMainLoop();
        EXPECT_EQ(passedOn, std::vector<std::uint16_t>{c.id}) << "the earlier sender still sends";
        EXPECT_EQ(Viewport(), c.viewport);
    }

    vz::csm::UninstallCameraSystemSim();
    vz::csm::UninstallCameraSystemSim();
    EXPECT_EQ(send_signal(Request(5195, 1)), vdata::kVDataOk);
    talvo::test::DrainMainLoop();
    EXPECT_EQ(Viewport(), 5) << "uninstalled";
    hooks.signal = saved;
    VDataHandler::setRearVisionPresence(0);
    VwgVwprtSts.set(vdata::VwgVwprtSts(0));
}

}  // namespace
