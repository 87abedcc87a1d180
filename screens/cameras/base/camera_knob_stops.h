#pragma once
// The knob's stops on a camera page below the camera menu "8018" (the camera
// views and the camera settings): the page's "Exit" button, its first focus
// stop while the camera's close controls show, then each row of its list
// that can be chosen, then the buttons of the bars shown over the picture
// (the view-button strip "8009", the camera views bar "8028", then the curb
// view's menu "8029"). One
// frame shows, on the stop the knob rests on: "Exit" while the lower-row
// flag is clear, else the list's focus row, or a bar's. The turns step the
// frame over the stops and round; KEY DOWN (on the page or on the camera
// menu above it) puts it into the list. While a bar holds the frame, its
// screen hands the knob's keys to the page.
// Main loop.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "screens/cameras/base/vpm_list.h"

namespace vz::csm {

class CameraKnobStops {
public:
    // The "Exit" button's stop, apart from any row index the renderer reports.
    static constexpr int kExit = -2;
    // A bar's row: kBarStops * (its slot + 1) + the row's index.
    static constexpr int kBarStops = 1000;

    // A bar of buttons over the camera's picture whose rows the turns take
    // after the page's own stops.
    struct Bar {
        std::string screenId;          // its list holds the focus at (1, 1)
        std::string listId;            // the list's renderer id
        std::vector<bool> rowUsable;   // by row index
        std::function<void(int row)> enter;  // Enter on a row: its tap
    };
    enum Slot { kStrip = 0, kViewsBar = 1, kCurbMenu = 2, kSlots = 3 };
    // The bar shown in the slot (null: none); the bar stays owned by its screen.
    static void setBar(Slot slot, const Bar* bar);
    // The bar gone from whichever slot holds it.
    static void dropBar(const Bar* bar);
    // Whether the key is one of the knob's that a bar hands to the page.
    static bool isKnobKey(int key);
    // The knob's key, taken on a bar's screen, as the page that put the
    // frame on its stop last takes it.
    static void keyFromBar(int key);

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
    // The camera menu's row whose frame the next view page shown with the
    // knob in use takes instead of its own first stop (back from the page
    // the row opened); -1 for none. `take` gives it once.
    static void frameMenuRowAtShow(int row);
    static int takeMenuRowAtShow();
    // The stops in turning order.
    std::vector<int> stops() const;
    // The frame onto the stop: the button's, or the list's on that row.
    void focus(int stop) const;
    // The frame that many stops on (negative: back), staying on the last
    // (or first) stop at the ends; from a stop that is none of them, the
    // first (clockwise) or the last.
    void turn(int steps) const;
    // KEY DOWN: the frame into the list, on the row the knob rests on there,
    // else on the first row that can be chosen (the list without a row when
    // none can).
    void intoList() const;
    // Enter on a bar's row the frame is on, as its tap; false when the
    // frame is on none.
    bool enterBar() const;

private:
    std::string mScreenId;
    const List& mList;
    const std::vector<bool>& mRowUsable;
};

}  // namespace vz::csm
