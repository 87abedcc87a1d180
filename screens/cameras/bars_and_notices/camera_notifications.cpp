/*
 * Translates two data values into statechart events for the camera pop-ups. The constructor binds
 * one handler to each value, and both handlers to the camera's availability, then runs each once
 * so that the values already present are acted on. The handlers keep no state and share one hide
 * code.
 */
#include "screens/cameras/bars_and_notices/camera_notifications.h"

#include <cstdint>

#include "app/log.h"
#include "screens/cameras/base/camera_items.h"
#include "statechart/runtime/system_model.h"

namespace vz::csm {

namespace {

constexpr std::int32_t kShowAmberJackknife = 64;
constexpr std::int32_t kShowRedJackknife = 65;
constexpr std::int32_t kHideNotification = 66;
constexpr std::int32_t kShowDriveForward = 78;
constexpr std::int32_t kShowAlignmentFailed = 81;

}  // namespace

CameraNotificationHandler::CameraNotificationHandler() {
    bind([this]() { onJackknifeAlert(); }, 0, JACKKNIFE_VISUAL_ALERT);
    bind([this]() { onJackknifeAlert(); }, 0, CameraAvailableStatus);
    onJackknifeAlert();
    bind([this]() { onRtcAlignmentStatus(); }, 0, Data_RTC_ALIGNMENT_STATUS);
    bind([this]() { onRtcAlignmentStatus(); }, 0, CameraAvailableStatus);
    onRtcAlignmentStatus();
}

// The bound lambdas capture this, so they must be gone before the object is.
CameraNotificationHandler::~CameraNotificationHandler() { unbindAll(); }

void CameraNotificationHandler::onJackknifeAlert() {
    switch (static_cast<int>(JACKKNIFE_VISUAL_ALERT.value())) {
    case 1: GetSystemModel().sendEvent(kShowAmberJackknife); break;
    case 2: GetSystemModel().sendEvent(kShowRedJackknife); break;
    // Every value other than 1 and 2 hides the notification, unlike the alignment handler, which
    // ignores values it does not know.
    default: GetSystemModel().sendEvent(kHideNotification); break;
    }
}

void CameraNotificationHandler::onRtcAlignmentStatus() {
    const plix::Logger log("CameraNotificationHandler");
    const auto status = static_cast<std::uint32_t>(Data_RTC_ALIGNMENT_STATUS.value());
    log.log("Data_RTC_ALIGNMENT_STATUS: ", status);
    // The two driving conditions are read for the log only; the status alone picks the event.
    log.log("Data_RTC_ALIGNMENT_DRIVING_WITHIN_SPEED_LIMIT: ",
            static_cast<int>(Data_RTC_ALIGNMENT_DRIVING_WITHIN_SPEED_LIMIT.value()));
    log.log("Data_RTC_ALIGNMENT_DRIVING_STRAIGHT: ", static_cast<int>(Data_RTC_ALIGNMENT_DRIVING_STRAIGHT.value()));
    switch (status) {
    case 0: GetSystemModel().sendEvent(kShowDriveForward); break;
    case 1: GetSystemModel().sendEvent(kHideNotification); break;
    case 2: GetSystemModel().sendEvent(kShowAlignmentFailed); break;
    // An unknown status sends nothing, leaving the notification as it was.
    default: break;
    }
}

}  // namespace vz::csm
