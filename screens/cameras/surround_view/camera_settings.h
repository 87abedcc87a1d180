#pragma once
// Screen "8013": the camera settings list of the camera system, with the
// top-down view switch and the guideline choice (vehicle, trailering, off).
// The list is made anew at every refresh; a selected row becomes a camera
// request. The rotary focus moves between the camera menu "8018" above, this
// page, and the saved smart-controls page; on the page the knob's turns step
// one frame over its "Exit" button (while it shows) and the rows that can be
// chosen, and Enter acts on the one framed as a tap does. Main loop.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "plix/screen/screen_base.h"
#include "screens/cameras/base/camera_knob_stops.h"
#include "screens/cameras/base/vpm_list.h"

namespace vz::csm {

class ics_camera_settings : public plix::ScreenBase {
public:
    static constexpr const char* kListName = "vpm_settings_view_list";
    // The row index of a row the list does not hold.
    static constexpr int kNoRow = 6;

    ics_camera_settings();
    ~ics_camera_settings() override;

    void onScreenShow() override;
    void onScreenHide() override;
    void onEvent(const std::string& widget, int eventId) override;
    using plix::ScreenBase::onEvent;
    void onListRowElementEvent(const std::string& listName, int row, const std::string& elementId,
                               const std::string& eventName) override;
    // Bound to MFC_KEYPRESS while shown.
    void updateMfcFocus();

    const VPMList* list() const { return mList.get(); }
    // Per row, what a rotary Enter reports for it.
    const std::vector<std::string>& rowKinds() const { return mRowKinds; }
    // Per row, whether it can be chosen (a stop of the knob).
    const std::vector<bool>& rowUsable() const { return mRowUsable; }

private:
    void refreshList();
    void selectRow(int row);
    void guidelinesOff();

    std::unique_ptr<VPMList, void (*)(VPMList*)> mList{nullptr, &DeleteVPMList};
    int mOffRowIndex = 0;
    int mVehicleRowIndex = 0;
    int mTrailerRowIndex = 0;
    int mTopDownRowIndex = 0;
    int mRowCount = 0;
    std::uint8_t mFocusRestorePending = 0;
    std::vector<std::string> mRowKinds;
    std::vector<bool> mRowUsable;
    const CameraKnobStops mKnob;
};

}  // namespace vz::csm
