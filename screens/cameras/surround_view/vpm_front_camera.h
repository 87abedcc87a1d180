#pragma once
// The camera views with a list of view buttons beside the camera image: the
// front view "8010" here, the rear and trailer views in vpm_rear_views.h.
// One family over a table of each view's rows and differences: a row per
// view the vehicle offers, selected while the camera shows its viewport;
// a selection asks the camera system for that viewport. The rotary focus
// moves between the camera menu "8018" above, the list, and the camera
// smart-controls bar; on the screen itself the knob's turns step it from the
// "Exit" button (its first stop, while the button shows) through the rows
// that can be chosen, and Enter acts on the stop it rests on. Main loop.

#include <cstdint>
#include <string>
#include <vector>

#include "plix/binding/bindable.h"
#include "screens/cameras/base/camera_knob_stops.h"
#include "screens/cameras/base/camera_list_screen.h"

namespace vz::csm {

struct VpmViewRow {
    std::uint16_t code;
    unsigned textId;  // catalogue text of the row
    plix::Bindable<bool>* present;
    plix::Bindable<bool>* available;
    int viewport;
};

struct VpmViewTraits {
    CameraListScreen::Traits list;
    std::vector<VpmViewRow> rows;
    // The refresh follows these, the viewport and the highlight.
    std::vector<plix::Bindable<bool>*> refreshItems;
    bool showsRearLabel;       // RearViewportLabelVisible follows the viewport
    bool hidesZoomButtons;     // every refresh hides the trailer zoom buttons
    bool rightGoesToSettings;  // Right without the bar focuses the settings screen
    const char* rightLogTag;   // Right logs the saved page under it; null: no log
};

class VpmCameraViewFamily : public CameraListScreen {
public:
    explicit VpmCameraViewFamily(const VpmViewTraits& traits);
    ~VpmCameraViewFamily() override;

    void onScreenShow() override;
    void onScreenHide() override;
    void onEvent(const std::string& widget, int eventId) override;

    void refresh();

    // The stop the knob rests on: kExitStop (the first stop, the lower-row
    // flag clear) or, in the list, the index of its focused row.
    static constexpr int kExitStop = CameraKnobStops::kExit;
    static int knobStop() { return CameraKnobStops::current(); }

protected:
    void selectRow(std::uint16_t code) override;

private:
    const VpmViewTraits& mViewTraits;
    std::vector<bool> mRowUsable;
    // "Exit" while it shows, then the rows that can be chosen.
    const CameraKnobStops mKnob;
};

class ics_vpm_front_camera : public VpmCameraViewFamily {
public:
    static constexpr const char* kListName = "vpm_front_view_list";
    ics_vpm_front_camera();
};

}  // namespace vz::csm
