#pragma once
// The knob's stops on a camera page below the camera menu "8018" (the camera
// views and the camera settings): the page's "Exit" button, its first focus
// stop while the camera's close controls show, then each row of its list
// that can be chosen. One frame shows, on the stop the knob rests on: "Exit"
// while the lower-row flag is clear, else the list's focus row. The turns
// step the frame over the stops and round; KEY DOWN (on the page or on the
// camera menu above it) puts it into the list.
// Main loop.

#include <memory>
#include <string>
#include <vector>

#include "screens/cameras/base/vpm_list.h"

namespace vz::csm {

class CameraKnobStops {
public:
    // The "Exit" button's stop, apart from any row index the renderer reports.
    static constexpr int kExit = -2;

    using List = std::unique_ptr<VPMList, void (*)(VPMList*)>;

    // The page's screen id; its list (may be empty, and may be made anew
    // between calls) and which of its rows can be chosen, by row index.
    CameraKnobStops(std::string screenId, const List& list, const std::vector<bool>& rowUsable);
    ~CameraKnobStops();
    CameraKnobStops(const CameraKnobStops&) = delete;
    CameraKnobStops& operator=(const CameraKnobStops&) = delete;

    // The stops of the page of that screen id; null for a page without.
    static const CameraKnobStops* ofScreen(const std::string& screenId);

    // The stop the knob rests on.
    static int current();
    // The stops in turning order.
    std::vector<int> stops() const;
    // The frame onto the stop: the button's, or the list's on that row.
    void focus(int stop) const;
    // The frame that many stops on (negative: back), round the stops; from
    // a stop that is none of them, the first (clockwise) or the last.
    void turn(int steps) const;
    // KEY DOWN: the frame into the list, on the row the knob rests on there,
    // else on the first row that can be chosen (the list without a row when
    // none can).
    void intoList() const;

private:
    std::string mScreenId;
    const List& mList;
    const std::vector<bool>& mRowUsable;
};

}  // namespace vz::csm
