#include "screens/virtual_controls/home/development_home.h"

#include <cstdint>

#include "app/calibration/calibration_wrapper.h"
#include "app/event_loop.h"
#include "app/log.h"
#include "hmi/channels/rtos_handler.h"
#include "hmi/controller/hmi_data.h"
#include "hmi/controller/zerm.h"
#include "plix/binding/pools/vehicle_gear_pool.h"
#include "plix/screen/rhmi_api.h"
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

// The event that gives the climate bar the front zones and the display call
// for, as the climate system's zone information does at start; 0 where they
// call for none (two front zones on another display type, another zone count).
int ClimateBarEvent(bool log) {
    const std::int32_t zones = plix::CalibrationWrapper::instance().getEnum("KeHVC_Cnt_CfgNumOfFrontZones");
    if (log) plix::Logger("SusdController").log("processAnimHandlerMessage Zone info", zones);
    if (zones == 1) return evG_Hvac_Single_Zone::kId;
    if (zones != 2) return 0;
    // The display handler's type, as the services hand it to the channels.
    switch (AppChannelServices().displayType()) {
    case 3:
    case 4:
    case 14:
        return evG_Hvac_Dual_Zone::kId;
    case 5:
        return evG_Hvac_Bar::kId;
    default:
        return 0;
    }
}

void OpenClimateBar() {
    if (const int event = ClimateBarEvent(true); event != 0) SendToModel(event);
}

constexpr int kWidgetBench = 70010;
constexpr int kReverseGear = 3;

// The buttons that open an application of this side or the bench: in reverse
// the rear view keeps the display, so they are drawn greyed and take no press.
// The climate button opens the bar along the bottom, which the camera leaves;
// where the zones and the display call for no bar it is drawn greyed, in any
// gear.
constexpr const char* kClimateButton = "img_home_climate";
constexpr const char* kAppButtons[] = {"img_home_camera", "img_home_park_assist", "img_home_virtual_controls",
                                       "img_home_widget_bench"};

const plix::Logger kLog("ics_development_home");

}  // namespace

ics_development_home::ics_development_home() : plix::ScreenBase("70000") {
    // The widget bench's three scroll pages (the ids after it) show widgets
    // as they are, without logic.
    for (int page = 1; page <= 3; ++page) declareWithoutLogic(std::to_string(kWidgetBench + page));
}

ics_development_home::BenchLogic::BenchLogic(ics_development_home& home)
    : plix::ScreenBase(std::to_string(kWidgetBench)), mHome(home) {}

void ics_development_home::BenchLogic::onEvent(const std::string&, const std::string& eventName) {
    if (eventName == "WidgetBench") mHome.hideBench();
}

void ics_development_home::hideBench() {
    if (!mBenchShown) return;
    mBenchShown = false;
    Zerm::instance().hideScreen(kWidgetBench, 0);
}

void ics_development_home::onScreenShow() {
    mDrawnReverse = -1;
    bind([this] { followGear(); }, 1, RES_VEHICLEGEAR_INFO);
    bind([this] { onAnimationHandBack(); }, 0, AnimationHandBackEvent);
    // Back from HMI inactive (a shutdown prepare and a resume) the Android
    // side takes the display back as after the start.
    bind([this] { onAnimationHandBack(); }, 0, HmiReturnedHomeEvent);
    drawClimateButton();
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

void ics_development_home::drawClimateButton() {
    plix::RhmiApi* api = GetRhmiApi();
    api->inspectResult(
        api->setImageURL(kClimateButton, ClimateBarEvent(false) != 0 ? "btn_normal.png" : "btn_disabled.png", 0, 0),
        "setImageURL", "drawClimateButton failed");
}

bool ics_development_home::inReverse() const {
    return static_cast<int>(RES_VEHICLEGEAR_INFO.value()) == kReverseGear;
}

void ics_development_home::followGear() {
    const int reverse = inReverse() ? 1 : 0;
    if (reverse == mDrawnReverse) return;
    mDrawnReverse = reverse;
    plix::RhmiApi* api = GetRhmiApi();
    for (const char* button : kAppButtons)
        api->inspectResult(api->setImageURL(button, reverse ? "btn_disabled.png" : "btn_normal.png", 0, 0),
                           "setImageURL", "followGear failed");
    if (reverse) hideBench();
}

void ics_development_home::onEvent(const std::string&, int eventId) {
    if (eventId != evG_Hvac_Bar::kId && inReverse()) {
        kLog.log("In reverse gear the rear view keeps the display: press taken by nothing, event", eventId);
        return;
    }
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
    if (inReverse()) {
        kLog.log("In reverse gear the rear view keeps the display: the widget bench stays closed");
        return;
    }
    if (mBenchShown) {
        hideBench();
        return;
    }
    mBenchShown = true;
    Zerm::instance().showScreen(kWidgetBench, 0);
}

}  // namespace vz::csm
