#pragma once
// Screen "8028": the camera top bar, a row of camera function buttons in one
// dynamic list (top-down view, guidelines, underbody camera wash, zoom and,
// in a cargo viewport, the cargo lamp). A tapped button is dispatched by the
// code its row carries. The cargo lamps follow the cargo viewport as on the
// cargo-bed view, with the bar's own process-wide flags. With the knob its
// buttons are stops of the camera page under it, Enter on one its tap.
// Main loop.

#include <memory>
#include <string>

#include "plix/screen/screen_base.h"
#include "screens/cameras/base/camera_knob_stops.h"
#include "screens/cameras/base/multipart_button_logic.h"
#include "screens/cameras/base/vpm_list.h"

namespace vz::csm {

class ics_camera_top_bar_list : public plix::ScreenBase, public CameraVpmMultipartButtonLogic {
public:
    static constexpr const char* kListName = "ics_camera_top_bar_list";
    // The last lamp state the bar knew (false at start).
    static bool topBarCargoLampOn;
    // The first cargo viewport of the process switches the lamps on once
    // (true at start).
    static bool topBarFirstCargoVisit;

    ics_camera_top_bar_list();
    ~ics_camera_top_bar_list() override;

    void onScreenShow() override;
    void onScreenHide() override;
    void onEvent(const std::string& widget, int eventId) override;
    void onListRowEvent(const std::string& listName, int row, const std::string& text) override;

    const VPMList* list() const { return mTopBarList.get(); }

private:
    void refresh();
    int cargoLampImage();
    void guidelinesCycle();
    void pressCargoLamp();
    void followViewport();

    std::unique_ptr<VPMList, void (*)(VPMList*)> mTopBarList{nullptr, &DeleteVPMList};
    CameraKnobStops::Bar mKnobBar;
};

}  // namespace vz::csm
