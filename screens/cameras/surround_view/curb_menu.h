#pragma once
// Screen "8029": the curb-view camera menu, icon buttons for the curb view,
// the curb overhead view, the rear standard view and, below a divider, the
// dynamic guidelines. A selection becomes a camera request; the menu
// switches no screens. Its buttons are stops of the knob on the camera page
// under it, after the page's own (CameraKnobStops), and hand the knob's keys
// to that page. Main loop.

#include <cstdint>
#include <string>

#include "screens/cameras/base/camera_knob_stops.h"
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

private:
    CameraKnobStops::Bar mKnobBar;
};

}  // namespace vz::csm
