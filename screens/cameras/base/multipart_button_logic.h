#pragma once
// The view buttons of the camera system's button lists. Each button operation
// decides from the view presence, availability and current-view items whether
// its button exists, which picture it shows and which row code a press on it
// reports, and appends it as a button row to the refresh it was given. It
// binds nothing: it runs only when a screen refreshes its list. Main loop.

#include <string>
#include <vector>

#include "plix/screen/list_widget.h"
#include "screens/virtual_controls/common/vpm_list.h"

namespace vz::csm {

class CameraVpmMultipartButtonLogic {
public:
    // The row code of a button that requests nothing.
    static constexpr int kNoRequest = 21204;
    // The empty image.
    static constexpr int kEmptyImage = 717;

    CameraVpmMultipartButtonLogic() = default;
    virtual ~CameraVpmMultipartButtonLogic() = default;

    // The refresh the rows go to; it must be set before each refresh (a new
    // one starts the rows' record anew).
    void setList(VPMList::VPMData* list) {
        mList = list;
        if (list != nullptr) mRowTexts.clear();
    }
    // The rows of the last refresh, by index: a button's row text, or
    // kArrowRow for an arrow.
    static constexpr const char* kArrowRow = "arrow";
    const std::vector<std::string>& rowTexts() const { return mRowTexts; }

    // A button row (focusable, image B empty); null and "mList is null" without a refresh.
    plix::ListWidget::Row* addButton(const std::string& rowText, int image);
    // An arrow row; "mList is null" without a refresh.
    void addArrow(int image);

    void addPerspectiveButton();
    void addOverheadButton();
    void addSideButton();
    void addUnderbodyButton();
    void addUnderbodyCombinedButton();
    void addHitchButton();
    void addCargoBedButton();
    void addInteriorTrailerButton();
    void addTransparentTrailerButton();
    void addTopDownButton();
    void addGuidelinesButton();
    // One button for the rear trailer, split-mirror and combo views; it offers
    // the next trailer view. A rule that sets no code keeps the last one.
    void addTrailerButton();

    int trailerImage() const { return mTrailerImage; }
    int trailerRowCode() const { return mTrailerRowCode; }

private:
    void add(int code, int image);

    VPMList::VPMData* mList = nullptr;
    std::vector<std::string> mRowTexts;
    int mTrailerImage = 773;
    int mTrailerRowCode = kNoRequest;
};

}  // namespace vz::csm
