/*
 * Routes the close event of both screens through one shared handler, while the exit button alone
 * follows the gear signal for as long as it is shown and the full view only logs its show and
 * hide.
 */
#include "screens/cameras/rear_view/camera_exit_fullview.h"

#include "app/log.h"
#include "plix/binding/pools/pools_group1.h"
#include "screens/cameras/base/camera_events.h"
#include "screens/cameras/base/camera_items.h"
#include "vehicle/link/camera_requests.h"

namespace vz::csm {

namespace {

const plix::Logger kFullViewLog("ics_camera_rvc_fullviewcamera");

}  // namespace

void CameraCloseOnlyScreen::onEvent(const std::string& /*widget*/, int eventId) {
    if (eventId == kEventClose) SendVpeEvent(0, 1);
}

ics_exit_button::ics_exit_button() : CameraCloseOnlyScreen("8014") {}

void ics_exit_button::onScreenShow() {
    bind([] { ExitButtonVisible.set(static_cast<int>(RES_VEHICLEGEAR_INFO.value()) != kGearReverse); },
         kEverySetCallNow, RES_VEHICLEGEAR_INFO);
}

// Ends the gear binding made on show, so this screen writes ExitButtonVisible only while it is
// shown; the next show binds again.
void ics_exit_button::onScreenHide() { unbindAll(); }

ics_camera_rvc_fullviewcamera::ics_camera_rvc_fullviewcamera() : CameraCloseOnlyScreen("8004") {}

void ics_camera_rvc_fullviewcamera::onScreenShow() { kFullViewLog.log("onScreenShow"); }

void ics_camera_rvc_fullviewcamera::onScreenHide() { kFullViewLog.log("onScreenHide"); }

}  // namespace vz::csm
