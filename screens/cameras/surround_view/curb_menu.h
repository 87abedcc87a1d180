#pragma once
// Screen "8029": the curb-view camera menu, icon buttons for the curb view,
// the curb overhead view, the rear standard view and, below a divider, the
// dynamic guidelines. A selection becomes a camera request; the menu
// switches no screens and takes no part in the rotary focus. Main loop.

#include <cstdint>
#include <string>

#include "screens/cameras/base/camera_list_screen.h"

namespace vz::csm {

class ics_camera_cvs_vpm_menu : public CameraListScreen {
public:
    static constexpr const char* kListName = "ics_camera_cvs_vpm_menu_list";

    ics_camera_cvs_vpm_menu();
    ~ics_camera_cvs_vpm_menu() override;

    void onScreenShow() override;
    void onScreenHide() override;
    void onEvent(const std::string& widget, int eventId) override;

    void refresh();

protected:
    void selectRow(std::uint16_t code) override;
};

}  // namespace vz::csm
