// The camera-system stand-in answers a viewport selection with that viewport
// as the one on the camera, a front 360 camera switch press with a front view
// and the request to show the front camera (until the camera display
// closes), a bowl view angle with that angle as the one the bowl view shows,
// and a top-down press by turning the top-down view,
// for the views it has and only with a video-processing camera system (types
// 2 and 3), by vehicle signal or camera-manager message; it reports its views
// once installed, and every request still goes on to the sender installed
// before.

#include "simulator/camera_system_sim.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <vector>

#include "plix/binding/pools/pools_group1.h"
#include "plix/binding/vdata_enums.h"
#include "support/main_loop_runner.h"
#include "vehicle/link/vdata_client.h"
#include "vehicle/link/vdata_handler.h"
#include "vehicle/link/vpe_message_queues.h"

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
        &VCBA_CrgBedActv,          &VpeMessage1010,      &VpeMessage1035, &VwgCtlBtnAvlTopDnVwActv};
    for (plix::Bindable<bool>* item : reported) EXPECT_TRUE(item->value());

    struct Case {
        const char* what;
        int presence;
        bool message;  // a camera-manager message (type, value), else a vehicle signal (id, value)
        std::uint16_t id;
        int value;
        int viewport;  // on the camera afterwards, from 5
        bool topDown;  // the top-down view afterwards, from off
        bool front360 = false;  // the request to show the front camera afterwards
        int bowl = -1;          // the bowl view's angle afterwards, from -1
    };
    const Case cases[] = {
        {"front", 2, false, 5195, 1, 1, false},
        {"bowl", 3, false, 5195, 9, 9, false},
        {"hitch", 2, false, 5195, 12, 12, false},
        {"trailer", 2, false, 5195, 14, 14, false},
        {"cargo bed", 2, false, 5195, 20, 20, false},
        {"no request", 2, false, 5195, 23, 5, false},
        {"a view it lacks", 2, false, 5195, 16, 5, false},
        {"another signal", 2, false, 5196, 1, 5, false},
        {"top-down", 2, false, 5200, 2, 5, true},
        {"top-down, no request", 2, false, 5200, 1, 5, false},
        {"front by message", 3, true, 11, 1, 1, false},
        {"trailer by message", 3, true, 11, 14, 14, false},
        {"no request by message", 3, true, 11, 23, 5, false},
        {"top-down by message", 3, true, 13, 2, 5, true},
        {"another message", 3, true, 12, 1, 5, false},
        {"front 360 switch", 2, false, 1400, 1, 1, false, true},
        {"front 360 switch, no action", 2, false, 1400, 0, 5, false},
        {"front 360 switch by message", 3, true, 10, 1, 1, false, true},
        {"front 360 switch by message, no action", 3, true, 10, 0, 5, false},
        {"standard camera, front 360 switch", 1, true, 10, 1, 5, false},
        {"standard camera", 1, false, 5195, 1, 5, false},
        {"standard camera, top-down", 1, true, 13, 2, 5, false},
        {"no camera", 0, false, 5195, 1, 5, false},
        {"the bowl seen from 0 degrees", 2, false, 5153, 0, 5, false, false, 0},
        {"the bowl seen from 135 degrees", 3, false, 5153, 135, 5, false, false, 135},
        {"an angle between the bowl's", 2, false, 5153, 50, 5, false, false, -1},
        {"standard camera, a bowl angle", 1, false, 5153, 90, 5, false, false, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        VDataHandler::setRearVisionPresence(c.presence);
        VwgVwprtSts.set(vdata::VwgVwprtSts(5));
        VwgVwprtStsTopDnVwActv.set(false);
        DspFrnt360CmrON.set(false);
        VwgBowlVwAngSts.set(-1);
        passedOn.clear();
        if (c.message) {
            ASSERT_TRUE(vz::csm::vpe_detail::SendHook());
            vz::csm::vpe_detail::SendHook()(c.id, c.value);
        } else {
            EXPECT_EQ(send_signal(Request(c.id, c.value)), vdata::kVDataOk);
            EXPECT_EQ(passedOn, std::vector<std::uint16_t>{c.id}) << "the earlier sender still sends";
        }
        talvo::test::DrainMainLoop();
        EXPECT_EQ(Viewport(), c.viewport);
        EXPECT_EQ(VwgVwprtStsTopDnVwActv.value(), c.topDown);
        EXPECT_EQ(DspFrnt360CmrON.value(), c.front360);
        EXPECT_EQ(VwgBowlVwAngSts.value(), c.bowl);
    }

    // A trailer view is answered while the camera manager reports it
    // available, by signal or by message: the side, combined, inside and
    // transparent views once the Simulation window's Trailer Camera tab turns
    // them on, the rear one no longer once it turns it off.
    struct Trailer {
        const char* what;
        plix::Bindable<bool>* available;
        bool on;
        int value;
        int viewport;
    };
    const Trailer trailers[] = {
        {"side, available", &VpeMessage1041, true, 16, 16},
        {"combined, available", &VpeMessage1042, true, 17, 17},
        {"inside, available", &VpeMessage1037, true, 18, 18},
        {"transparent, available", &VpeMessage1043, true, 19, 19},
        {"side, not available", &VpeMessage1041, false, 16, 5},
        {"combined, not available", &VpeMessage1042, false, 17, 5},
        {"rear, not available", &VpeMessage1035, false, 14, 5},
    };
    for (const Trailer& t : trailers)
        for (bool message : {false, true}) {
            SCOPED_TRACE(std::string(t.what) + (message ? " by message" : ""));
            VDataHandler::setRearVisionPresence(message ? 3 : 2);
            VwgVwprtSts.set(vdata::VwgVwprtSts(5));
            const bool was = t.available->value();
            t.available->set(t.on);
            if (message)
                vz::csm::vpe_detail::SendHook()(11, t.value);
            else
                send_signal(Request(5195, t.value));
            talvo::test::DrainMainLoop();
            EXPECT_EQ(Viewport(), t.viewport);
            t.available->set(was);
        }

    // The front camera's request ends when the camera display closes.
    DspFrnt360CmrON.set(true);
    RES_CAMERA_SUPPORT_VIEW.set(vz::csm::eRVCCameraSupportView(7));
    EXPECT_TRUE(DspFrnt360CmrON.value());
    RES_CAMERA_SUPPORT_VIEW.set(vz::csm::eRVCCameraSupportView(5));
    EXPECT_FALSE(DspFrnt360CmrON.value());

    vz::csm::UninstallCameraSystemSim();
    vz::csm::UninstallCameraSystemSim();
    EXPECT_EQ(send_signal(Request(5195, 1)), vdata::kVDataOk);
    talvo::test::DrainMainLoop();
    EXPECT_EQ(Viewport(), 5) << "uninstalled";
    EXPECT_FALSE(vz::csm::vpe_detail::SendHook()) << "no camera-manager hook left";
    hooks.signal = saved;
    VDataHandler::setRearVisionPresence(0);
    VwgVwprtSts.set(vdata::VwgVwprtSts(0));
    RES_CAMERA_SUPPORT_VIEW.set(vz::csm::eRVCCameraSupportView(0));
}

}  // namespace
