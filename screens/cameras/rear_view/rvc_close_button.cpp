/*
 * Derives one yes-or-no decision from the gear state, at construction and on every later set, and
 * applies it to both the widget's alpha and CameraCloseButtonVisible.
 */
#include "screens/cameras/rear_view/rvc_close_button.h"

#include <cstdint>

#include "app/log.h"
#include "plix/screen/rhmi_api.h"
#include "screens/cameras/base/camera_items.h"

namespace vz::csm {

RvcCloseButtonLogic::RvcCloseButtonLogic() {
    bind([this]() { updateCloseButton(); }, 0x101, RES_VEHICLEGEAR_INFO);
}

RvcCloseButtonLogic::~RvcCloseButtonLogic() { unbindAll(); }

void RvcCloseButtonLogic::updateCloseButton() {
    const plix::Logger log("RvcCloseButtonLogic");
    // The unsigned cast makes a negative state a large number, which hides the button too: 2 gives
    // alpha 100, 3 gives 0.
    const bool closable = static_cast<std::uint32_t>(RES_VEHICLEGEAR_INFO.value()) < 3;
    log.log(closable ? "Display Close Button" : "Hide Close Button");
    GetRhmiApi()->inspectResult(GetRhmiApi()->setWidgetAlpha("img_exit", closable ? 100 : 0), "setWidgetAlpha",
                                "failed");
    CameraCloseButtonVisible.set(closable);
}

}  // namespace vz::csm
