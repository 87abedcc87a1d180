#pragma once
// SmartControlsPriorityListHandler: the smart controls that the vehicle
// offers now, in their fixed priority order, as two lists of ids: the
// virtual-controls list (the smart-controls pop-up and the persistent smart
// controls) and the camera list (the camera screens' smart-controls strip).
// Both are rebuilt from the current data items on each request. The handler
// also actuates a garage-door remote by its transmitter channel.
//
// Virtual-controls ids: 0 one-pedal driving, 1 diagonal driving, 2 traction
// control, 3 passive power mode, 4 extended vehicle-on mode, 5-12 the remote
// of channel 1-8, 13 glove box, 14 dome light, 15 motion sensor, 16 automatic
// high beam, 17 power outlets, 18 passive power mode disabled.
// Camera ids: 0 park assist, 1 rear automatic braking, 2-9 the remote of
// channel 1-8, 10 passive power mode, 11 passive power mode disabled, 12 dome
// light, 13 glove box, 14 automatic high beam, 15 one-pedal driving, 16
// traction control, 17 extended vehicle-on mode, 18 diagonal driving.
//
// One per owning screen; main thread only.

#include <cstdint>
#include <vector>

namespace vz::csm {

class SmartControlsPriorityListHandler {
public:
    using Ids = std::vector<std::uint16_t>;

    SmartControlsPriorityListHandler() = default;

    // The virtual-controls list, rebuilt now (its size is logged).
    Ids getVCSmartControls();
    // The camera list, rebuilt now.
    Ids getPriorityList();

    // Actuates the remote of a channel (1 to 8) while a remote is under
    // geofencing: through the LIN module, or on display type 12 as a
    // message to the front console. Any other channel is logged and nothing
    // is sent or stored.
    void handleUGDO(std::uint8_t channel);
    // The channel of the geofenced remote at `index` that the front console
    // reported; 0 (logged) past the end of that list.
    int getChannelNumber(std::uint8_t index);
    // Appends the id of a remote channel 1 to 8 to the virtual-controls list.
    void setUgdoRemotes(int channel);

    // The build steps: they append and never empty.
    void buildVCList();
    void buildCameraList();
    void updateCameraList();
    void updateUGDOInVCList();
    void updateUGDOInCameraList();

private:
    // The channel of each remote under geofencing, in the order of the source
    // (the front console on display type 12, else the distance monitor's
    // in-range list); the step stops early where that list is too short.
    template <typename Add>
    void forEachGeofencedChannel(const char* tag, Add add);

    Ids mVcList;
    Ids mCameraList;
};

}  // namespace vz::csm
