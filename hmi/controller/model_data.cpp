// The statecharts' data and event calls: the HMI data ids 500 to 526, the
// welcome and approach animations, the camera-available status and the
// message-receive callbacks of the service channels.

#include <atomic>

#include "app/calibration/brand_model.h"
#include "app/event_loop.h"
#include "app/log.h"
#include "hmi/controller/hmi_data.h"
#include "hmi/controller/vehicle_display_handler.h"
#include "hmi/controller/zerm.h"
#include "hmi/controller/zerm_services.h"
#include "plix/binding/bindable_data_pool.h"
#include "plix/binding/event_ids.h"
#include "plix/binding/pools/pools_group1.h"
#include "plix/screen/rhmi_api.h"
#include "statechart/runtime/system_model.h"
#include "vehicle/link/int_data_items.h"

namespace {

// Written on the statechart thread, read on the rear-view channel's thread.
std::atomic<std::uint8_t> gCameraAvailableStatus{0};

constexpr int kPlcStateIviOn = 4;
constexpr int kEvIviReady = plix::events::evG_IVI_Ready;

// Gates only the playing of the welcome and approach animations; events 504 and 506 change the
// smart-controls visibility on every display type.
bool PlaysAnimations(std::int16_t displayType) {
    switch (displayType) {
    case 3:
    case 4:
    case 5:
    case 7:
    case 14:
        return true;
    default:
        return false;
    }
}

// Both visibility items of the persistent smart controls follow the
// animation: hidden while it plays.
void PostSmartControlsVisibility(bool visible) {
    plix::PostToMainLoop([visible]() {
        Data_PSC_WELCOME_VISIBILITY.set(visible);
        Data_PSC_APPROACH_VISIBILITY.set(visible);
    });
}

void PostLayout(const char* layout, const char* operation) {
    // The closure keeps the bare pointers, not copies of the text, so callers must pass strings
    // that outlive the post, such as literals.
    plix::PostToMainLoop([layout, operation]() {
        plix::RhmiApi* api = GetRhmiApi();
        api->inspectResult(api->setLayout(layout), operation, "Failed");
    });
}

}  // namespace

std::uint8_t GetCameraAvailableStatus() { return gCameraAvailableStatus.load(); }

namespace vz::csm {

bool Zerm::setData(unsigned id, int value) {
    // Screens bind these items: the set happens on the main loop, in call order.
    plix::PostToMainLoop([id, value]() {
        SetIntDataItem(id, value);
        // Runs after the set in the same closure, so the animation handler finds the new value of
        // 503 in place.
        if (id == 503 && value == 1) Services().animationHandler();
    });
    // True means the set was queued, not that it has happened or that the id was known.
    return true;
}

void Zerm::sendEvent(int type, int value) {
    plix::Logger(" Zerm::sendEvent:: ").log("type = ", type, "value = ", value);
    // Only 517 has an effect here; other types are just logged.
    if (type == 517) plix::PostToMainLoop([value]() { Data_VIRTUAL_OFF_BURNDOWN_PROGRESS.set(value); });
}

void Zerm::handleEvent(unsigned type, int value) {
    const plix::Logger logger("Zerm");
    // Only the low byte counts: 257 acts as 1, and 256 acts as 0, which means stop for the
    // animation events.
    const std::uint8_t v = static_cast<std::uint8_t>(value & 0xFF);
    ZermServices& services = Services();
    const std::int16_t displayType = VehicleDisplayHandler::instance().getDisplayType();
    switch (type) {
    case 501: {
        const int sent = services.sendIpcMessage(100, 2);
        // Runs whether or not the message was sent; a failed send is only logged.
        PostClearNotifyEvent(GetSusdStateFlag());
        if (sent != 0) logger.log("sendEvent: sendMessage failed");
        plix::PostToMainLoop([]() {
            // No value is set for this event, so the listeners are called directly instead of
            // through a change of the item.
            AnimationHandBackEvent.invokeCallBacks();
            AnimationHandBackEvent.invokeNoDataChangeCallBacks();
        });
        break;
    }
    case 504:
        // A zero stops the animation and shows the controls again; anything else hides them, even
        // on a display type that plays no animation.
        PostSmartControlsVisibility(v == 0);
        if (PlaysAnimations(displayType)) playWelcomeAnimation(v);
        break;
    case 506:
        PostSmartControlsVisibility(v == 0);
        if (PlaysAnimations(displayType)) {
            // The file is looked up for a stop as well; playAnimVideo then ignores the name.
            const std::string file = services.approachAnimationFile(506);
            logger.log("sendEvent: - Play Animation is ", type);
            playAnimVideo(v, file);
        }
        break;
    case 509: {
        plix::Logger("ZERM").log("RTOS_IVI_READY_CHECK Triggered IVI ON");
        int state = 0;
        // The state is compared only when the query returned 0. If the query fails or the state
        // differs, the event ends here without a retry.
        if (services.queryPlcState(state) == 0 && state == kPlcStateIviOn) {
            plix::Logger("ZERM").log("Triggered IVI ON");
            GetSystemModel().sendEvent(kEvIviReady);
        }
        break;
    }
    case 510:
        logger.log("TALVO_BRIGHTNESS ", v);
        // Stored before the refresh is posted, so listeners that read the flag during the refresh
        // find the new value.
        mBrightnessFlag = v;
        plix::PostToMainLoop([]() {
            BrightnessRefreshEvent.invokeCallBacks();
            BrightnessRefreshEvent.invokeNoDataChangeCallBacks();
        });
        break;
    case 511:
        if (v == 1) {
            // The support view is a main-loop item: read it there.
            plix::PostToMainLoop([]() {
                // Support view 5 suppresses the event, and a v other than 1 never gets this far.
                if (static_cast<int>(RES_CAMERA_SUPPORT_VIEW.value()) != 5) Services().sendVpeEvent(0, 1);
            });
        }
        break;
    case 515:
        // Other display types ignore this event. On type 12 each value other than 1 resets the
        // layout, not just 0.
        if (displayType == 12) {
            if (v == 1)
                PostLayout("camera_view_update", "setLayout");
            else
                PostLayout("", "resetLayout");
        }
        break;
    case 519:
        logger.log("RTOS_CAMERA_AVAILABLE_STATUS", v);
        plix::PostToMainLoop([v]() { Data_CAMERA_AVAILABLE.set(v != 0); });
        // Takes effect at once, while the bindable item waits for the main loop, so the two can
        // differ for a moment.
        gCameraAvailableStatus = v;
        services.sendRvsAppStatus(v != 0);
        break;
    case 520:
        logger.log("DATA_MFC_KEY_HANDLE", v);
        plix::PostToMainLoop([v]() { DATA_MFC_KEY_ENABLE.set(v != 0); });
        break;
    case 522:
        logger.log("DATA_APA_AVAILABLE", v);
        plix::PostToMainLoop([v]() {
            DATA_APA_AVAILABLE.set(v != 0);
            ZermServices& s = Services();
            // The set above is in the same closure, so this test sees the new value. When park
            // assist becomes unavailable in gear state 3, the support view already recorded is
            // requested again.
            if (!DATA_APA_AVAILABLE.value() && s.gearState() == 3)
                s.requestCameraSupportView(static_cast<std::uint32_t>(RES_CAMERA_SUPPORT_VIEW.value()));
        });
        break;
    default:
        break;
    }
}

void Zerm::playWelcomeAnimation(std::uint8_t play) {
    const plix::Logger logger("playWelcomeAnimation");
    const int brand = static_cast<int>(vz::BrandModel::getBrand());
    // The brand check covers a stop too: for other brands neither play nor stop reaches
    // playAnimVideo.
    if (brand == 3 || brand == 10 || brand == 4) {
        const std::string file = Services().welcomeVideoFileName();
        logger.log("Playing Welcome Animation");
        playAnimVideo(play, file);
    } else {
        logger.log("Brand not supported for Welcome Animation");
    }
}

void Zerm::playAnimVideo(std::uint8_t play, const std::string& file) {
    const plix::Logger logger("playAnimVideo");
    // Stop is tested before the file name, so an empty name cannot keep a running video from being
    // stopped.
    if (play == 0) {
        logger.log("Stop Animation");
        Services().stopVideo();
    } else if (file.empty()) {
        logger.log("File Name Empty");
    } else {
        logger.log("Playing Animation : ", file);
        Services().playVideo(file);
    }
}

}  // namespace vz::csm

bool recvMessage(std::vector<std::uint8_t> data, vz::csm::IMsgDeserializer* serializer) {
    // A null serializer means there is nothing to decode, and the message counts as received.
    if (serializer != nullptr && !serializer->deSerialize(data)) {
        plix::Logger("IpcAppMsgData").log("recvMessage: MsgData deSerialize fail");
        return false;
    }
    return true;
}

// The return value is whatever the service's message handler reports, passed on unchanged.
int AppChannelReceive(const std::uint8_t* data, int length) { return vz::csm::Services().handleAndroidMessage(data, length); }
