#pragma once
// Small virtual-controls screens of the vehicle's safety and drive systems:
// the rear-steering control ("6159") with its diagonal-driving dialog
// ("6160"), the passenger-airbag change notification ("6167"), the
// night-vision picture settings ("6170") and the passenger-airbag telltales
// ("6132"). The passenger-airbag control itself ("6166") is a rotary screen
// of the toggle table (toggles/toggle_screens.h). Main thread only.

#include <cstdint>
#include <map>
#include <string>

#include "plix/binding/bindable.h"
#include "plix/screen/screen_base.h"

namespace vz::csm {

class ics_virtual_controls_rear_steering : public plix::ScreenBase {
public:
    ics_virtual_controls_rear_steering();
    void onScreenShow() override;
    void onScreenHide() override;
    void onEvent(const std::string& widget, int eventId) override;
    using plix::ScreenBase::onEvent;

    static void updateRearSteeringAvailability();
    // The diagonal-driving mode name this screen shows on a display type:
    // catalogue text 17804 (type 5) or 17805 (type 4); false for any other
    // type, which keeps the name it has.
    static bool ModeNameTextFor(int displayType, unsigned& textIndex);
};

class ics_virtualcontrols_rear_steering_skewstep_dialog : public plix::ScreenBase {
public:
    ics_virtualcontrols_rear_steering_skewstep_dialog();
    void onScreenShow() override;
    void onScreenHide() override;
    void onEvent(const std::string& widget, int eventId) override;
    using plix::ScreenBase::onEvent;
};

// Confirms a change of the passenger airbag and sends it, only while the
// vehicle stands; closes itself as soon as the vehicle moves.
class ics_virtualcontrols_pab_change_notification : public plix::ScreenBase {
public:
    ics_virtualcontrols_pab_change_notification();
    void onScreenShow() override;
    void onScreenHide() override;
    void onEvent(const std::string& widget, int eventId) override;
    using plix::ScreenBase::onEvent;

    void onVehicleMove();
    unsigned focusIndex() const { return mFocusIndex; }

private:
    unsigned mFocusIndex = 1;
    bool mFramed = false;          // the knob's frame shows on the dialog
    bool mFirstTurnShows = false;  // the key that showed it was a turn
};

// Brightness and contrast of the night-vision picture: the vehicle's levels
// 1..7 shown as "-3".."+3"; one step up or down per request, never beyond
// the ends.
class ics_virtual_controls_night_vision : public plix::ScreenBase {
public:
    ics_virtual_controls_night_vision();
    void onScreenShow() override;
    void onScreenHide() override;
    void onEvent(const std::string& widget, int eventId) override;
    using plix::ScreenBase::onEvent;

    void updateBrightness();
    void updateContrast();

private:
    std::map<int, std::string> mBrightnessTexts;
    std::map<int, std::string> mContrastTexts;
};

// The passenger-airbag status lamps and the passenger seat-belt reminder,
// when the calibration enables them: each lamp shown or hidden with its
// flash number, written into the values of the layout in force (regional
// or standard).
class ics_aos_calibration_with_telltale : public plix::ScreenBase {
public:
    ics_aos_calibration_with_telltale();
    void onScreenShow() override;
    void onScreenHide() override;

    void resetPabData();
    void updateAirbagOnIndicator();
    void updateAirbagOffIndicator();
    void updateSeatBeltIndicator();
    // "COUNTRY_CODE" 5 or "REGIONS" 4, read at every call.
    static bool IsAosRegionVariant();

private:
    int mAosFlashValue = 25;
    int mAosTelltaleStatus = 0;
};

}  // namespace vz::csm
