#pragma once
// The lane-assistance settings screen "6150": lane keep assist on and off,
// and, when the vehicle offers them, a blind-zone steering assist row and a
// lane centring row, each a check box. The logic decides which rows exist
// (2, 3 or 4), keeps the check-box states in the items the generated screen
// shows, turns row operations into vehicle requests or, when the operation
// is not allowed now, into snack-bar and confirmation events, and moves the
// rotary focus over the rows. Main thread only.

#include <cstdint>
#include <string>

#include "plix/screen/screen_base.h"

namespace vz::csm {

class ics_virtualcontrols_lane_assistance_with_bzsa_and_holca : public plix::ScreenBase {
public:
    ics_virtualcontrols_lane_assistance_with_bzsa_and_holca();
    void onScreenShow() override;
    void onScreenHide() override;
    void onEvent(const std::string& widget, int eventId) override;
    using plix::ScreenBase::onEvent;

    void updateRows();
    void bzsaandholcaUpdate();
    void laneCenteringUpdate();
    void handleBzsaCheckBox();
    void handleLcaCheckBox();
    void handleMfc(int eventId);
    void restoreFocus();

    std::uint8_t focusRow() const { return mFocusRow; }
    std::uint8_t rowCount() const { return mRowCount; }
    bool groupTwoFocused() const { return mGroupTwoFocus; }

private:
    std::uint8_t mFocusRow = 1;
    std::uint8_t mRowCount = 2;
    bool mGroupTwoFocus = false;
    bool mFocusRestorePending = false;
    // The row whose Enter the knob pressed last (0: none): the frame comes
    // back there from the dialog it opened.
    int mEnteredRow = 0;
    // The knob went out of use while the page was shown.
    bool mKnobOff = false;
};

}  // namespace vz::csm
