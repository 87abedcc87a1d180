#include "screens/cameras/base/camera_knob_stops.h"

#include <algorithm>
#include <cstdint>
#include <map>
#include <utility>

#include "hmi/controller/hmi_data.h"
#include "plix/screen/rhmi_api.h"
#include "screens/cameras/base/camera_events.h"
#include "screens/cameras/base/camera_screen_steps.h"

namespace vz::csm {

namespace {

// The pages' stops by screen id (the one made last for an id).
std::map<std::string, const CameraKnobStops*>& Pages() {
    static std::map<std::string, const CameraKnobStops*> pages;
    return pages;
}

}  // namespace

CameraKnobStops::CameraKnobStops(std::string screenId, const List& list, const std::vector<bool>& rowUsable)
    : mScreenId(std::move(screenId)), mList(list), mRowUsable(rowUsable) {
    Pages()[mScreenId] = this;
}

CameraKnobStops::~CameraKnobStops() {
    const auto page = Pages().find(mScreenId);
    if (page != Pages().end() && page->second == this) Pages().erase(page);
}

const CameraKnobStops* CameraKnobStops::ofScreen(const std::string& screenId) {
    const auto page = Pages().find(screenId);
    return page == Pages().end() ? nullptr : page->second;
}

int CameraKnobStops::current() { return CameraFocus().secondFlag() == 0 ? kExit : MfcListFocusRow.value(); }

std::vector<int> CameraKnobStops::stops() const {
    std::vector<int> all;
    if (CameraCloseButtonVisible.value()) all.push_back(kExit);
    for (std::size_t row = 0; row < mRowUsable.size(); ++row)
        if (mRowUsable[row]) all.push_back(static_cast<int>(row));
    return all;
}

void CameraKnobStops::focus(int stop) const {
    // The camera menu, which takes the focus as well when the highlight comes
    // back, gives it up first: the renderer clears the focus of the screen
    // that held it last, so only this page's stop shows its frame.
    SetCameraFocus(kMenuScreen, 1, 1);
    if (stop == kExit) {
        CameraFocus().setSecondFlag(0);
        SetCameraFocus(mScreenId, 1, 1);
        return;
    }
    CameraFocus().setSecondFlag(1);
    SetCameraFocus(mScreenId, 2, 1);
    if (mList) {
        plix::RhmiApi* rhmi = GetRhmiApi();
        rhmi->inspectResult(rhmi->setListFocusRow(mList->listId().c_str(), static_cast<std::int16_t>(stop)),
                            "setListFocusRow", "failed");
    }
    MfcListFocusRow.set(stop);
}

void CameraKnobStops::turn(int steps) const {
    const std::vector<int> all = stops();
    if (all.empty()) return;
    const auto at = std::find(all.begin(), all.end(), current());
    const int count = static_cast<int>(all.size());
    int index = at == all.end() ? (steps > 0 ? -1 : count) : static_cast<int>(at - all.begin());
    index = ((index + steps) % count + count) % count;
    focus(all[static_cast<std::size_t>(index)]);
}

void CameraKnobStops::intoList() const {
    const std::vector<int> all = stops();
    const int resting = current();
    if (resting != kExit && std::find(all.begin(), all.end(), resting) != all.end()) return focus(resting);
    const auto row = std::find_if(all.begin(), all.end(), [](int stop) { return stop != kExit; });
    if (row != all.end()) return focus(*row);
    CameraFocus().setSecondFlag(1);
    SetCameraFocus(mScreenId, 2, 1);
}

}  // namespace vz::csm
