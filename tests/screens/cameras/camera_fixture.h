#pragma once
// The camera logic against recording peers: the vehicle-data link's requests
// (RequestFixture), the statechart events and the Android side's messages
// (AppChannelRecorder), the renderer (FakeRhmi), the log and a calibration
// folder of the test's own.

#include <QString>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/calibration/calibration_table.h"
#include "app/calibration/calibration_wrapper.h"
#include "hmi/channels/rtos_handler.h"
#include "hmi/controller/zerm_services.h"
#include "plix/binding/app_context.h"
#include "plix/screen/rhmi_api.h"
#include "screens/cameras/base/camera_items.h"
#include "screens/virtual_controls/base/request_service_setup.h"
#include "services/hmi_services.h"
#include "services/mfc_focus_state.h"
#include "plix/binding/pools/pools_group3.h"
#include "support/app_channel_recorder.h"
#include "support/calibration_setup.h"
#include "support/fake_rhmi.h"
#include "support/log_capture.h"
#include "support/main_loop_runner.h"
#include "support/request_fixture.h"
#include "support/vpe_service_peer.h"
#include "support/wait_for.h"
#include "vehicle/link/app_channel_adapter.h"
#include "vehicle/link/camera_requests.h"
#include "support/set_item.h"

namespace talvo::test {


// Which part of the camera display holds the rotary focus.
inline vz::csm::MfcFocusState& Focus() { return vz::csm::HmiServices::instance().mfcFocusState(); }

class CameraFixture : public RequestFixture {
protected:
    using Message = AppChannelRecorder::Message;

    void SetUp() override {
        mSavedServices = vz::csm::Services();
        mSavedUnavailable = vz::csm::GetRtosHandlerHooks().camerasUnavailable;
        // Before anything reaches the camera-manager channel.
        VpeServicePeer::UseOwnQueues();
        mFolder = UseFreshCalibrationFolder();
        RequestFixture::SetUp();
        plix::SetRhmiApi(&rhmi, false);
        adapter.init(nullptr);
        ResetInputs();
        DrainMainLoop();
    }
    void TearDown() override {
        if (vpe) {
            vpe.reset();
            Set(SPMP_SysPwrModeAuth, 0);
            vz::csm::SetCameraRequestEnvironment({});
        }
        ResetInputs();
        adapter.unInit();
        DrainMainLoop();
        plix::SetRhmiApi(nullptr, false);
        vz::csm::Services() = mSavedServices;
        vz::csm::GetRtosHandlerHooks().camerasUnavailable = mSavedUnavailable;
        RequestFixture::TearDown();
    }
    static plix::calibrations::CalibrationTable& table() { return plix::calibrations::CalibrationTable::instance(); }

    // The camera requests routed by RvsType (the vehicle route through the
    // request service), with the power mode on and the camera-manager channel
    // started on the test's own queues (read by vpe).
    void startCameraManager() {
        vz::csm::CameraRequestEnvironment env;
        env.tickCounter = &Data_TICK_20MS;
        env.rvcType = [] { return static_cast<std::int32_t>(RvsType.value()); };
        vz::csm::UseRequestServiceForCameraRequests(env);
        vz::csm::SetCameraRequestEnvironment(env);
        Set(SPMP_SysPwrModeAuth, 2);
        vpe = std::make_unique<VpeServicePeer>();
    }

    // Calibration lines "NAME:value", read from now on.
    void calibrate(const std::string& lines) {
        WriteCalibrationFile(mFolder + "/a.override", QByteArray::fromStdString(lines));
        table().clearCache();
    }

    static void ResetInputs() {
        Set(RES_CAMERA_SUPPORT_VIEW, 5);
        Set(RES_VEHICLEGEAR_INFO, 0);
        Set(VwgVwprtSts, 0);
        ApaAvailable.set(false);
        ApaIsInCamera.set(false);
        CameraViewActive.set(false);
        RvcOverlayEnabled.set(true);
        StandardRvcActive.set(true);
        AppContext::instance().setCurrentApp(21205);
        AppContext::instance().setPendingApp(0);
    }

    // Forgets what was sent, logged and called so far.
    void forget() {
        DrainMainLoop();
        peer.clear();
        mEventsSeen = 0;
        take();
        log.clear();
        rhmi.clearCalls();
    }
    // The statechart events since the last look.
    Texts events() {
        DrainMainLoop();
        const Texts all = peer.events();
        Texts seen(all.begin() + static_cast<long>(std::min(mEventsSeen, all.size())), all.end());
        mEventsSeen = all.size();
        return seen;
    }
    // Waits until the Android side has the message (the channel delivers on its own thread).
    bool sentToAndroid(const Message& message) {
        return WaitFor([&]() {
            const std::vector<Message> all = peer.sent();
            return std::count(all.begin(), all.end(), message) > 0;
        });
    }
    long logged(const std::string& text) const {
        const std::vector<std::string> lines = log.lines();
        return std::count_if(lines.begin(), lines.end(),
                             [&](const std::string& line) { return line.find(text) != std::string::npos; });
    }

    AppChannelRecorder peer;
    LogCapture log;
    FakeRhmi rhmi;
    std::unique_ptr<VpeServicePeer> vpe;  // after startCameraManager
    vz::csm::AppChannelAdapter& adapter = vz::csm::AppChannelAdapter::getInstance();

private:
    QString mFolder;
    // The controller's hooks as they were: a test may install the camera logic's.
    vz::csm::ZermServices mSavedServices;
    std::function<bool()> mSavedUnavailable;
    std::size_t mEventsSeen = 0;
};

}  // namespace talvo::test
