#pragma once
// Screen "8009": the view-button strip beside the video of the camera system.
// One button per view family the vehicle has, paged with arrows (display
// types 3 and 4, models 33 and 34) or shown in two groups; a press requests
// the viewport or the guidelines of its button. Also the close, underbody
// wash and zoom buttons. With the knob its buttons and arrows are stops of
// the camera page under it: Enter on a button is its tap, on an arrow the
// arrow's. Main loop.

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "plix/screen/screen_base.h"
#include "screens/cameras/base/camera_knob_stops.h"
#include "screens/cameras/base/multipart_button_logic.h"
#include "screens/virtual_controls/common/vpm_list.h"

namespace vz::csm {

class ics_camera_vpm_rearview_topdown_multipart_buttons : public plix::ScreenBase {
public:
    static constexpr const char* kListName = "ics_camera_vpm_rearview_topdown_multipart_buttons_list1";

    ics_camera_vpm_rearview_topdown_multipart_buttons();
    ~ics_camera_vpm_rearview_topdown_multipart_buttons() override;

    void onScreenShow() override;
    void onScreenHide() override;
    void onEvent(const std::string& widget, int eventId) override;
    void onEvent(const std::string& widget, const std::string& eventName) override;
    void onListRowEvent(const std::string& listName, int row, const std::string& text) override;
    void onListRowElementEvent(const std::string& listName, int row, const std::string& elementId,
                               const std::string& eventName) override;

    const VPMList* list() const { return mList.get(); }
    const std::string& currentArrow() const { return mCurrentArrow; }

private:
    void selectPageForViewport();
    void rebuildRowAdders();
    void refreshList();
    void showFirstPage(const std::string& arrow);
    void showSecondPage(const std::string& arrow);
    void showLeftGroup(const std::string& arrow);
    void showRightGroup(const std::string& arrow);
    // One arrow, then the perspective, overhead and side buttons (else the
    // hitch and underbody ones), then top-down and guidelines.
    void showGroup(int arrowImage, bool viewTrio);
    // The first page or the left group, as the display asks.
    void showFirst();
    // The second page or the right group.
    void showSecond();
    void requestGuidelines();
    // The knob's stops: every row but the blank ones.
    void updateKnobRows();
    // Enter on the row the knob rests on.
    void enterRow(int row);

    std::map<int, std::function<void()>> mViewRequests;
    std::unique_ptr<VPMList, void (*)(VPMList*)> mList{nullptr, &DeleteVPMList};
    std::string mCurrentArrow = "leftarrow";
    CameraVpmMultipartButtonLogic mButtonLogic;
    std::vector<std::function<void()>> mRowAdders;
    // The viewports of a row; the underbody rows carry extended viewports.
    struct RowViews {
        std::vector<int> viewports;
        bool extended;
    };
    std::map<int, RowViews> mRowViews;
    int mNextRowIndex = 1;
    CameraKnobStops::Bar mKnobBar;
    // A finger held on the wash button asked for the rear wash: the tap its
    // release gives next is no front wash.
    bool mWashHeld = false;
};

}  // namespace vz::csm
