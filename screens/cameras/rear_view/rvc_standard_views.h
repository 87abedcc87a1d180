#pragma once
// The standard rear-camera views "8001", "8002", "8003" and "8005": while a
// view is shown it owns a button logic (made on show, deleted on hide) that
// takes every numeric event, and it moves the rotary-controller focus between
// its own stops and the camera smart-controls bar. One family over a table of
// the views' differences. Main loop.

#include <cstdint>
#include <memory>
#include <string>

#include "plix/screen/screen_base.h"
#include "screens/cameras/rear_view/rvc_button_logic.h"

namespace vz::csm {

// What one view does differently from the others.
struct RvcViewTraits {
    const char* screenId;
    const char* focusLogTag;      // the rotary-focus log line; null: none
    bool logsFocusOnEveryCall;    // the log line comes before the owner check
    bool clearsSecondFlagOnHide;
    bool takesFocusOwner;         // a rotary key on this view makes it the focus owner again
    bool downTakesBarOwnership;   // Down (not gear 3/4) also makes the bar the focus owner
    bool reachesTheBar;           // Down in gear 3/4 and Right from the lower stop go to the bar
};

class RvcStandardViewFamily : public plix::ScreenBase {
public:
    explicit RvcStandardViewFamily(const RvcViewTraits& traits);
    ~RvcStandardViewFamily() override;

    void onScreenShow() override;
    void onScreenHide() override;
    void onEvent(const std::string& widget, int eventId) override;
    void updateMfcFocus();

    AbstractCameraLogic* buttonLogic() const { return mButtonLogic.get(); }

private:
    void setFocus(int group, int index) const;

    const RvcViewTraits& mTraits;
    std::uint8_t mFocusRestorePending = 0;
    const std::uint8_t mFocusOwnerCode = 2;
    std::unique_ptr<AbstractCameraLogic> mButtonLogic;
};

class RvcStandardView : public RvcStandardViewFamily {
public:
    RvcStandardView();
};

class RvcStandardTrailerLogic : public RvcStandardViewFamily {
public:
    RvcStandardTrailerLogic();
};

class RVCStandardTrailerHitch : public RvcStandardViewFamily {
public:
    RVCStandardTrailerHitch();
};

class ics_camera_rvc_standard_hitch : public RvcStandardViewFamily {
public:
    ics_camera_rvc_standard_hitch();
};

}  // namespace vz::csm
