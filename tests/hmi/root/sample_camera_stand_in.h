#pragma once
// The sample's camera system as the program's start-up sets it up on the
// desktop: the camera requests through the request service with the vehicle
// on, the camera type handed to the vehicle-data side, the camera manager's
// channel reporting each message it is sent, and the simulator's stand-in of
// the video-processing camera system answering. Install after the sample
// root's set-up, uninstall before its tear-down; uninstall puts back what
// install replaced and what the stand-in reported.

#include <cstdint>
#include <functional>
#include <initializer_list>
#include <string>

#include "hmi/controller/zerm_services.h"
#include "plix/binding/pools/pools_group1.h"
#include "plix/binding/pools/pools_group3.h"
#include "screens/cameras/base/camera_items.h"
#include "screens/virtual_controls/base/request_service_setup.h"
#include "screens/virtual_controls/common/vdata_helper.h"
#include "simulator/camera_system_sim.h"
#include "support/set_item.h"
#include "vehicle/link/camera_requests.h"
#include "vehicle/link/vdata_handler.h"
#include "vehicle/link/vpe_message_queues.h"

namespace talvo::test {

class SampleCameraStandIn {
public:
    // `sent` sees each message to the camera manager.
    void install(std::function<void(std::int32_t type, std::int32_t value)> sent) {
        savedVpeHook = vz::csm::vpe_detail::SendHook();
        vz::csm::vpe_detail::SendHook() = std::move(sent);
        // The camera requests of the start-up (InstallVehicleRequests).
        savedSendVpeEvent = vz::csm::Services().sendVpeEvent;
        vz::csm::Services().sendVpeEvent = [](int id, int value) { vz::csm::SendVpeEvent(id, value); };
        vz::csm::CameraRequestEnvironment env;
        env.tickCounter = &Data_TICK_20MS;
        env.rvcType = [] { return static_cast<std::int32_t>(RvsType.value()); };
        vz::csm::UseRequestServiceForCameraRequests(env);
        vz::csm::SetCameraRequestEnvironment(env);
        Set(SPMP_SysPwrModeAuth, 2);  // camera requests go out with the vehicle on
        // The program's start-up hands the camera type to the vehicle-data side.
        VDataHandler::setRearVisionPresence(static_cast<std::int32_t>(RvsType.value()));
        vz::csm::InstallCameraSystemSim();
    }
    // The views the stand-in reported closed: settle the charts and the
    // renderer after it, then uninstall.
    static void closeViews() {
        Set(RES_CAMERA_SUPPORT_VIEW, 5);
        VwgVwprtZoomBtnPrsnt.set(false);
        Set(VwgVwprtStsExtd, 0);
        Set(VwgVwprtSts, 0);
    }
    void uninstall() {
        vz::csm::UninstallCameraSystemSim();
        VDataHandler::setRearVisionPresence(0);
        forgetReports();
        vz::csm::vpe_detail::SendHook() = savedVpeHook;
        vz::csm::Services().sendVpeEvent = savedSendVpeEvent;
        Data_SAVE_CAMERA_SCREEN_ID.set("");
    }
    // What the stand-in reported, the vehicle's power mode and the camera
    // requests' environment go back to the start's.
    static void forgetReports() {
        for (plix::Bindable<bool>* item : std::initializer_list<plix::Bindable<bool>*>{
                 &VwgCtlBtnPrsncFrtPrspctv, &VwgCtlBtnPrsncFrtOvrhd, &VwgCtlBtnPrsncSdFwd, &VwgCtlBtnPrsncRrPrspctv,
                 &VwgCtlBtnPrsncRrOvrhd, &VwgCtlBtnPrsncSdRwd, &VwgCtlBtnPrsncRrHtch, &VwgCtlBtnPrsncBowl,
                 &VwgCtlBtnPrsncCrgBed, &VCBA_FrtPrspctvActv, &VCBA_FrtOvrhdActv, &VCBA_SdFrwdActv,
                 &VCBA_RrPrspctvActv, &VCBA_RrOvrhdActv, &VCBA_SdRrwdActv, &VCBA_RrHtchActv, &VCBA_BowlActv,
                 &VCBA_CrgBedActv, &VwgCtlBtnPrsncTopDnSrrndVw, &VwgCtlBtnAvlTopDnVwActv, &VpeMessage1010,
                 &VpeMessage1035, &DspFrnt360CmrON})
            item->set(false);
        Set(SPMP_SysPwrModeAuth, 0);
        vz::csm::SetCameraRequestEnvironment({});
        vz::csm::VDataHelper::getInstance().ClearScreenTimer();
    }

private:
    std::function<void(std::int32_t, std::int32_t)> savedVpeHook;
    std::function<void(int, int)> savedSendVpeEvent;
};

}  // namespace talvo::test
