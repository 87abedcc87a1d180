#pragma once
// The card lists of the lights, doors-and-windows, drive-and-park and safety
// screens: which cards the vehicle offers now, in display order, as card
// types (small numbers the owning screen maps to rows and dialog events).
// Each call reads the current values of the vehicle signals, derived items
// and vehicle predicates, rebuilds the list from empty and logs its count;
// nothing is bound, kept or sent.
//
// Each handler belongs to its screen logic. Main thread only.

#include <cstdint>
#include <vector>

using CardTypes = std::vector<std::uint8_t>;

class lights_listhandler {
public:
    // 0 dome, 1 single fog, 2 front fog, 3 rear fog, 4 both fogs (one card
    // when all seven conditions hold), 7 cargo, 5 automatic high beams,
    // 6 task lights.
    const CardTypes& getLightsList();

    // The conditions of the last build.
    bool domeLightAvailable() const { return mDomeLight; }
    bool headParkLampsAvailable() const { return mHeadParkLamps; }
    bool frontFogAvailable() const { return mFrontFog; }
    bool rearFogAvailable() const { return mRearFog; }
    bool cargoLightsAvailable() const { return mCargoLights; }
    bool taskLightsAvailable() const { return mTaskLights; }
    bool autoHighBeamsAvailable() const { return mAutoHighBeams; }

private:
    CardTypes mCardTypes;
    bool mDomeLight = false;
    bool mHeadParkLamps = false;
    bool mFrontFog = false;
    bool mRearFog = false;
    bool mCargoLights = false;
    bool mTaskLights = false;
    bool mAutoHighBeams = false;
};

class doors_and_windows_listhandler {
public:
    // 0 child safety locks, 1 power window lockout, 2 glove box, 4 charge port door.
    CardTypes getDoorsWindowsList();

private:
    CardTypes mCardTypes;
};

class drive_and_park_listhandler {
public:
    // 0 traction control, 3 automatic park assist, 4 auto hold, 10 hill
    // descent, 5 motion sensor, the lane cards, 12 speed limiter, 1 park
    // assist, 2 rear automatic braking.
    CardTypes getDriveParkCardsList();

private:
    // 6 lane assist (or 7 lane keep assist alone) with lane keep assist;
    // else 9 blind zone steering assist and 8 lane centering assist.
    void checkLaneAvailability();

    CardTypes mDriveParkCardsList;
};

class safety_listhandler {
public:
    // 0 child safety locks, 1 power window lockout, 3 conversation enhance,
    // 2 rear control lock, 4 passenger airbag.
    const CardTypes& getSafetyCardsList();

private:
    CardTypes mCardTypes;
};
