#pragma once
// The trailer-camera alignment screens "8030" (keep driving forward),
// "8031" (above the speed limit) and "8032" (not straight). While one is
// shown it asks the camera statechart for the screen that matches the
// driving conditions, and "8030" and "8031" keep the speed limit's display
// text. One family over a table of the screens' differences. Main loop.

#include "plix/screen/screen_base.h"

namespace vz::csm {

// What one alignment screen does differently from the others.
struct TrailerAlignmentTraits {
    const char* screenId;
    int ownEvent;           // the statechart event that shows this screen
    bool waitsForStraight;  // while not straight, the speed is not looked at
    enum class SpeedText { None, OnChange, OnEverySet } speedText;
};

class TrailerAlignmentScreen : public plix::ScreenBase {
public:
    explicit TrailerAlignmentScreen(const TrailerAlignmentTraits& traits);

    void onScreenShow() override;
    void onScreenHide() override;

    // Asks for the screen the driving conditions call for, unless it is this one.
    void checkConditions() const;
    // TrailerAlignmentSpeedText := "31 MPH", or "50 km/h" in metric units.
    static void updateSpeedText();

private:
    const TrailerAlignmentTraits& mTraits;
};

class ics_camera_transparent_trailer_driveforward : public TrailerAlignmentScreen {
public:
    ics_camera_transparent_trailer_driveforward();
};

class ics_camera_transparent_trailer_highspeed : public TrailerAlignmentScreen {
public:
    ics_camera_transparent_trailer_highspeed();
};

class ics_camera_transparent_trailer_no_straight : public TrailerAlignmentScreen {
public:
    ics_camera_transparent_trailer_no_straight();
};

}  // namespace vz::csm
