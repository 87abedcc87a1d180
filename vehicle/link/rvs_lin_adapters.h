#pragma once
// Thin adapters of the rear-vision channel and the LIN channel (the garage-door
// remote module), and the desktop simulation of the camera-manager service's
// data side. On the desktop nothing leaves the process: the adapters log each
// call, and the simulator feeds the incoming side.

#include <atomic>
#include <cstdint>
#include <functional>
#include <mutex>
#include <utility>
#include <vector>

#include "app/singleton.h"
#include "plix/binding/bindable.h"

// A channel's receive callback, kept under a lock: set, dropped and called
// from any thread. The call runs outside the lock.
template <typename Callback>
class GuardedCallback {
public:
    void set(Callback callback) {
        std::lock_guard<std::mutex> lock(mMutex);
        mCallback = std::move(callback);
    }
    // Calls it with a message; false when there is none.
    bool deliver(const std::uint8_t* data, std::uint16_t length) const {
        Callback callback;
        {
            std::lock_guard<std::mutex> lock(mMutex);
            callback = mCallback;
        }
        if (!callback) return false;
        callback(data, length);
        return true;
    }

private:
    mutable std::mutex mMutex;
    Callback mCallback;
};

// The rear-vision channel: the HMI reports the camera application's state as
// two-byte messages [11, 1] (available) and [11, 0] (not available). The
// desktop has no rear-vision service: the stand-in logs what is sent, shows it
// to an observer, and takes incoming messages from whoever plays the service.
//
// Threads: every call may come from any thread; the callback runs on the
// thread that delivers.
class IpcChannelRVSControl {
public:
    using ReceiveCallback = std::function<bool(const std::uint8_t* data, std::uint16_t length)>;
    using SendObserver = std::function<void(const std::uint8_t* data, std::uint32_t length)>;

    // Keeps the received-message callback until unInit and hands a copy to
    // the desktop's service side (SetRvsServiceOpener), which opens the
    // simulation window.
    void Init(ReceiveCallback callback);
    void sendIpcRVSchannel(const std::uint8_t* data, std::uint32_t length);
    void unInit();

    // The service's side of the stand-in: hands a message to the callback
    // (false when there is none), and sees every message sent.
    bool deliver(const std::uint8_t* data, std::uint16_t length);
    void setSendObserver(SendObserver observer);

private:
    GuardedCallback<ReceiveCallback> mCallback;
    std::mutex mObserverMutex;
    SendObserver mObserver;
};

// What each IpcChannelRVSControl::Init runs on the desktop (null: nothing).
// Start-up only.
void SetRvsServiceOpener(std::function<void(IpcChannelRVSControl::ReceiveCallback)> opener);

namespace vz::csm {

class LinChannelAdapter : public plix::Singleton<LinChannelAdapter> {
public:
    using ReceiveCallback = std::function<int(const std::uint8_t* data, std::uint16_t length)>;
    using SendObserver = std::function<void(std::uint8_t action, std::uint8_t channel)>;

    static LinChannelAdapter& getInstance();

    // Keeps the received-frame callback until unInit.
    void Init(ReceiveCallback callback);
    // Sends one action {action, channel} to the LIN module: on the desktop it
    // is logged and shown to the module's stand-in (the observer).
    void sendToLin(std::uint8_t action, std::uint8_t channel);
    void unInit();

    // The module's side of the desktop stand-in: hands a frame to the
    // callback on the calling thread; false when there is none.
    bool deliver(const std::uint8_t* data, std::uint16_t length);
    // And sees every command sent, on the sending thread (null: nobody).
    void setSendObserver(SendObserver observer);
    // The module's stand-in sees every command too, beside the observer:
    // each tap is called on the sending thread after the observer. Returns
    // the tap's id (above 0), which removes it; removing 0 or a removed id
    // does nothing.
    int addSendTap(SendObserver tap);
    void removeSendTap(int id);

private:
    LinChannelAdapter() = default;

    GuardedCallback<ReceiveCallback> mCallback;
    std::mutex mObserverMutex;
    SendObserver mObserver;
    std::vector<std::pair<int, SendObserver>> mTaps;
    int mLastTap = 0;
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

    // The camera manager reads the gear from the vehicle bus itself. While no
    // camera manager is connected, the desktop stand-in answers in its place:
    // each new motion value of the vehicle data (item 4983) goes out as its
    // gear message, so reverse from the vehicle data alone opens the rear
    // camera (with the manager's viewport request for the rear standard view,
    // whatever view was on before) and parking closes it again; driving on
    // after reverse keeps the camera (it has its close button then), and
    // driving without reverse reports the gear alone. followVehicleMotion
    // binds once (again after stop); both run on the main loop.
    void followVehicleMotion();
    void stopFollowingVehicleMotion();
    // One motion value, as the binding hands it over.
    void onVehicleMotion(std::int32_t value);
    // The simulator's own camera-manager panel connects as the manager but
    // leaves the gear to this stand-in: while it is open, the stand-in
    // answers the vehicle motion although a manager is connected. Any thread.
    void setOwnManagerPanelOpen(bool open) { mOwnManagerPanel = open; }
    bool ownManagerPanelOpen() const { return mOwnManagerPanel.load(); }

private:
    CameraMgrSim() = default;

    std::int32_t mLastMotion = 0;  // main loop only
    plix::Bindable<int>* mMotionItem = nullptr;
    plix::Bindable<int>::Handle mMotionHandle = nullptr;

    std::atomic<std::int32_t> mSupportView{0};
    std::atomic<std::int32_t> mGear{0};
    std::atomic<std::int32_t> mVehicleInMotion{0};
    std::atomic<bool> mOwnManagerPanel{false};
};

}  // namespace vz::csm
