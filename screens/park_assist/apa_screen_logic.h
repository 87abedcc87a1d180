#pragma once
// What the hand-written park-assist screens share: the rotary-controller
// focus (its refresh when the key flag changes, in three forms, the key that
// is swallowed once the focus shows, and the Up/Down/Right/Left stepping over
// the screen's focus stops) and the park-type requests. Each screen derives
// from ApaScreenLogic with its own screen id; its members keep their values
// from one showing to the next. Main loop only.

#include <cstdint>
#include <string>
#include <vector>

#include "plix/binding/bindable.h"
#include "plix/screen/screen_base.h"

namespace vz::csm {

class ApaScreenLogic : public plix::ScreenBase {
public:
    // The three forms of the focus refresh.
    enum class FocusForm {
        Drawer,    // swallow cleared; focus once the key flag and the state animation both hold
        Standard,  // swallow cleared; nothing without rotary control; focus on the key flag
        Inverted,  // nothing without rotary control; swallow set when the focus goes; never cleared
        Plain,     // the inverted form without the swallow: camera view and manoeuvre screens
    };

    explicit ApaScreenLogic(const std::string& screenId);

    // Focus stop (1, 1) or none (0, 0) as the form says.
    void refreshFocus(FocusForm form);
    // At show, before the first refreshFocus: whether the knob is in use
    // already (its next key then moves the frame rather than only showing it).
    void beginFocusRefresh();
    // True (and the swallow cleared) when the event is the one swallowed.
    bool swallowKey();
    // The four direction events; false for any other id.
    bool stepFocus(int eventId);
    // On a screen of two buttons reached directly: Up and Right focus the
    // first (1, 1), Down and Left the second; false for any other id.
    bool focusTwoButtons(int eventId, int secondFirst, int secondSecond);
    // setFocus(id, i, 1), with 0 sent as 1.
    void focusStop(int index);
    // One step of the knob's turn over the focus rows `stops` (TabV, in the
    // order the turns take them), staying at either end: from the row that has
    // the focus to the next (clockwise) or the one before; from no row of
    // them to the first. The Left and Right steps go on from the row reached.
    void turnFocus(const std::vector<int>& stops, bool clockwise);
    // The stop after (or before) the current one among the stops; the last
    // (or first) stays.
    static int NextStop(const std::vector<int>& stops, int current, bool clockwise);
    // setFocus on this screen, its result checked; the row asked for is
    // kept in focusedRow.
    void setFocus(int first, int second);

    bool upPressed = false;
    bool downPressed = false;
    bool swallowNextKey = false;
    // MFC_KEYPRESS as the last focus refresh saw it.
    bool knobInUseSeen = false;
    std::int32_t focusIndex = 0;
    // The focus row last asked for (0: no focus).
    int focusedRow = 0;
};

// A screen that plays a guidance video while shown and records its
// manoeuvre in ApaScreenState for the screens that follow. Show plays the
// video, sets the state and binds the focus refresh of the screen's form
// (run at once); hide stops the video and undoes the bindings.
class ApaGuidanceVideoScreen : public ApaScreenLogic {
public:
    ApaGuidanceVideoScreen(const std::string& screenId, const char* video, int screenState, FocusForm form);
    void onScreenShow() override;
    void onScreenHide() override;

    const char* video() const { return mVideo; }
    int screenState() const { return mScreenState; }

private:
    const char* mVideo;
    int mScreenState;
    FocusForm mForm;
};

// The park-type requests: signal set 0 with two members at 1, unless either
// guard request item is 1. True when the set was sent.
bool SendParallelLeftParkRequest();
bool SendParallelRightParkRequest();
bool SendPerpLeftParkRequest();
bool SendPerpRightParkRequest();

// The option images of the selection drawers from a side's request value:
// the right option 5 when it is 1, else the screen state with 5 shown as 7;
// the left option 6 when it is 1, else the screen state with 6 shown as 8.
void ApplyRightOptionRule(int request);
void ApplyLeftOptionRule(int request);

}  // namespace vz::csm

// A perpendicular exit was requested: the camera view asks for the front
// camera once the manoeuvre starts, then clears it.
extern plix::Bindable<bool> ApaFrontCameraPending;
