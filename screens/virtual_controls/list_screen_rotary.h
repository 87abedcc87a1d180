#pragma once
// The rotary-controller side of the two-list card screens (doors and windows,
// drive and park): the keys, the rotary steps and the start and end of
// rotary focus mode, over the screen's focus model. The screen says where Up
// and Down put the renderer focus, whether its lists hold anything to focus,
// and how a focused row or element acts when Enter is pressed.
//
// The flags:
//   movedOut       Up or Down took the focus out of the lists; the next
//                  rotation starts again at the first stop.
//   initialFocus   rotary focus mode just placed the focus on the first stop.
//   mfcAction      0 at first; 2 when the screen was shown in rotary focus
//                  mode on a rotary display; 1 once, on a rotary display,
//                  rotary focus mode was off while the screen showed. From
//                  then on the event that follows an initial placement is
//                  dropped, so the key that brought the focus back does not
//                  also act on the screen.
//
// Main thread only.

#include <cstdint>
#include <functional>
#include <string>

class MfcHandler;

namespace vz::csm {

// The display type the list screens lay their cards out for.
int ListScreenDisplayType();
// Tests replace where it comes from; null restores the vehicle's display.
void SetListScreenDisplayTypeSource(std::function<int()> source);
// Cards the left list takes: 4 on display types 3 and 4, else 3.
std::uint8_t LeftListCapacity();

class ListScreenRotary {
public:
    struct FocusPosition {
        int row;
        int position;
    };
    struct Behaviour {
        const char* screenId;
        const char* logTag;
        FocusPosition (*up)();
        FocusPosition (*down)();
    };
    // A row stop: (list id, row, its text); an element stop: (list id, row
    // index from 0, element name).
    using RowAction = std::function<void(const std::string&, int, const std::string&)>;

    explicit ListScreenRotary(const Behaviour& behaviour) : mBehaviour(behaviour) {}

    // At show, before the focus-mode listener is bound.
    void atShow();
    // At hide: all flags 0.
    void reset();

    // The screen's onEvent: true when the event was taken here (dropped, or
    // one of the keys 21218 to 21223); false leaves it to the dispatcher.
    bool onEvent(int eventId, MfcHandler* focus, const RowAction& onRow, const RowAction& onElement);
    // A change of the rotary steps.
    void onRotarySteps(MfcHandler* focus, bool listsHaveContent);
    // A change of rotary focus mode (and once at show).
    void onFocusModeChanged(MfcHandler* focus, bool listsHaveContent);

    bool movedOut() const { return mMovedOut; }
    bool initialFocusSet() const { return mInitialFocusSet; }
    std::uint8_t mfcAction() const { return mMfcAction; }

private:
    const Behaviour& mBehaviour;
    bool mMovedOut = false;
    bool mInitialFocusSet = false;
    std::uint8_t mMfcAction = 0;
};

}  // namespace vz::csm
