#pragma once
// Thin adapters of the rear-vision channel and the LIN channel (the garage-door
// remote module), and the desktop simulation of the camera-manager service's
// data side. On the desktop nothing leaves the process: the adapters log each
// call, and the simulator feeds the incoming side.

#include <atomic>
#include <cstdint>
#include <functional>

#include "app/singleton.h"

// The rear-vision channel: the HMI reports the camera application's state as
// two-byte messages [11, 1] (available) and [11, 0] (not available).
class IpcChannelRVSControl {
public:
    using ReceiveCallback = std::function<bool(const std::uint8_t* data, std::uint16_t length)>;

    // Takes the received-message callback; the desktop has no rear-vision
    // service, so it is not kept.
    void Init(ReceiveCallback callback);
    void sendIpcRVSchannel(const std::uint8_t* data, std::uint32_t length);
    void unInit();
};

namespace vz::csm {

class LinChannelAdapter : public plix::Singleton<LinChannelAdapter> {
public:
    using ReceiveCallback = std::function<int(const std::uint8_t* data, std::uint16_t length)>;

    static LinChannelAdapter& getInstance();

    void Init(ReceiveCallback callback);
    // Sends one action {action, channel} to the LIN module (logged only on the desktop).
    void sendToLin(std::uint8_t action, std::uint8_t channel);
    void unInit();

private:
    LinChannelAdapter() = default;

    ReceiveCallback mCallback;
    std::uint8_t mChannel = 255;
};

class CameraMgrSim : public plix::Singleton<CameraMgrSim> {
public:
    static CameraMgrSim& instance();

    // The simulator's support-view (16642) and vehicle-gear (16644) messages.
    void onVpeMessage(std::int32_t id, std::int32_t value);
    // Selections of the simulator: park-assist symbol 0 to 4, viewport status 0 to 2.
    void setUpaSymbol(int selection);
    void setViewportStatus(int selection);

    // The vehicle-in-motion value that the gear message sets, read by the
    // virtual-controls screens.
    std::int32_t vehicleInMotion() const { return mVehicleInMotion.load(); }

private:
    CameraMgrSim() = default;

    std::atomic<std::int32_t> mSupportView{0};
    std::atomic<std::int32_t> mGear{0};
    std::atomic<std::int32_t> mVehicleInMotion{0};
};

}  // namespace vz::csm
