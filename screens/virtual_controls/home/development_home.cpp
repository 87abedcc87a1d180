#include "screens/virtual_controls/home/development_home.h"

#include <cstdint>

#include "app/calibration/calibration_wrapper.h"
#include "app/event_loop.h"
#include "app/log.h"
#include "hmi/channels/rtos_handler.h"
#include "hmi/controller/hmi_data.h"
#include "hmi/controller/zerm.h"
#include "screens/virtual_controls/base/screen_conventions.h"
#include "statechart/model/events/events.h"
#include "vehicle/link/app_channel_messages.h"

namespace vz::csm {

namespace {

// The open-application message of the Android side, whole: the channel
// reads only four-byte messages.
void OpenAppAsAndroidWould(std::uint8_t app) {
    const std::uint8_t message[4] = {1, 1, app, 0};
    RtosHandler::handleAndroidMessage(message, sizeof message);
}

void OpenClimateBar() {
    const std::int32_t zones = plix::CalibrationWrapper::instance().getEnum("KeHVC_Cnt_CfgNumOfFrontZones");
    plix::Logger("SusdController").log("processAnimHandlerMessage Zone info", zones);
    if (zones == 1) {
        SendToModel(evG_Hvac_Single_Zone::kId);
        return;
    }
    if (zones != 2) return;
    // The display handler's type, as the services hand it to the channels.
    switch (AppChannelServices().displayType()) {
    case 3:
    case 4:
    case 14:
        SendToModel(evG_Hvac_Dual_Zone::kId);
        return;
    case 5:
        SendToModel(evG_Hvac_Bar::kId);
        return;
    default:
        return;
    }
}

constexpr int kWidgetBench = 70010;

}  // namespace

ics_development_home::ics_development_home() : plix::ScreenBase("70000") {
    // The widget bench and its three scroll pages (the ids after it) show
    // widgets as they are, without logic.
    for (int page = 0; page <= 3; ++page) declareWithoutLogic(std::to_string(kWidgetBench + page));
}

void ics_development_home::onScreenShow() {
    bind([this] { onAnimationHandBack(); }, 0, AnimationHandBackEvent);
    // Back from HMI inactive (a shutdown prepare and a resume) the Android
    // side takes the display back as after the start.
    bind([this] { onAnimationHandBack(); }, 0, HmiReturnedHomeEvent);
    if (mShownBefore) return;
    mShownBefore = true;
    OpenAppAsAndroidWould(2);
}

void ics_development_home::onAnimationHandBack() {
    if (mOpenPending) return;
    mOpenPending = true;
    // After the hand-backs that the same animation sends next.
    plix::PostToMainLoop([this, alive = std::weak_ptr<bool>(mAlive)] {
        if (alive.expired()) return;
        mOpenPending = false;
        OpenAppAsAndroidWould(2);
    });
}

void ics_development_home::onEvent(const std::string&, int eventId) {
    switch (eventId) {
    case evG_Home_Camera::kId:
        OpenAppAsAndroidWould(0);
        return;
    case evG_Home_Apa::kId:
        OpenAppAsAndroidWould(1);
        return;
    case evG_Home_VirtCtrl::kId:
        OpenAppAsAndroidWould(2);
        return;
    case evG_Hvac_Bar::kId:
        OpenClimateBar();
        return;
    default:
        return;
    }
}

void ics_development_home::onEvent(const std::string&, const std::string& eventName) {
    if (eventName != "WidgetBench") return;
    mBenchShown = !mBenchShown;
    if (mBenchShown)
        Zerm::instance().showScreen(kWidgetBench, 0);
    else
        Zerm::instance().hideScreen(kWidgetBench, 0);
}

}  // namespace vz::csm
