#pragma once
// HmiDataServer: the TCP server for the console controllers beside the head
// unit, on 127.0.0.1 port 11001. It serves one role, chosen from the vehicle
// configuration: the front console (client id 2) on display type 12, else the
// rear console (client id 3) on a rear-control-lock model, else none. The
// client's one-byte records change data items and open apps; the program's
// one-byte requests go back through sendMessage.
//
// Threads: the receive callbacks and the handlers run on the slot's reader
// thread; the one-pedal-drive visibility, the rear-control-lock item and the
// remotes-under-geofencing count are set on the main loop.

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "plix/binding/bindable.h"
#include "vehicle/link/client_connection_mngr.h"
#include "vehicle/link/msg_serializer.h"
#include "vehicle/link/tcp_server_ext.h"
#include "vehicle/link/ugdo_remote_store.h"

namespace vz::csm {

enum eOpdVisible : std::int32_t {
    eOpdVisible_Hidden = 0,
    eOpdVisible_Visible = 1,
};

}  // namespace vz::csm

namespace vz::odi {

enum class FCCMsgType : std::uint8_t {
    HeadlightReminderOff = 9,
    HeadlightReminderOn = 10,
    ParkAssist = 11,
    Camera = 12,
    OnePedalDriveShow = 13,
    OnePedalDriveHide = 14,
    CameraStatusRequest = 20,
};

enum class RCCMsgType : std::uint8_t {
    Lock = 2,
    Unlock = 3,
};

// One garage-door remote under geofencing (the remote store keeps the list).
using UgdoRemoteInfo = vz::csm::GeofencedRemote;

// What the server reads and changes in the rest of the program; the HMI
// services fill it. A missing item or action is skipped.
struct HmiDataServerHost {
    std::function<bool()> isDisplayType12;
    std::function<bool()> isRearControlLockModel;

    plix::Bindable<int>* headlightReminder = nullptr;  // 1: reminder on
    plix::Bindable<vz::csm::eOpdVisible>* opdVisible = nullptr;
    plix::Bindable<int>* rearControlLock = nullptr;
    plix::BindableEvent<bool>* cameraActiveStatus = nullptr;  // Data_CAMERA_ACTIVE_STATUS
    plix::Bindable<unsigned char>* ugdoRemotesUnderGeofencing = nullptr;

    // The park-assist app, or its snackbar.
    std::function<void()> openParkAssist;
    // The rear-view camera app.
    std::function<void()> openRearViewCamera;
    // Closes the camera view; -1 on failure.
    std::function<int()> closeCameraView;
    // Replaces the universal-remote store's list of remotes under geofencing
    // (an empty list clears it).
    std::function<void(const std::vector<UgdoRemoteInfo>&)> setGeoRemotes;
};

class HmiDataServer : public MsgSerializer {
public:
    static constexpr int kPort = 11001;
    static constexpr int kFccClientId = 2;
    static constexpr int kRccClientId = 3;

    // `port` 0 listens on a free port (see boundPort).
    explicit HmiDataServer(HmiDataServerHost host, int port = kPort);
    ~HmiDataServer() override;
    HmiDataServer(const HmiDataServer&) = delete;
    HmiDataServer& operator=(const HmiDataServer&) = delete;

    // Starts the server in the vehicle's role: 0 when started, -1 when the
    // vehicle has neither role (no port is opened).
    std::int16_t init();
    // Whether the vehicle has a role for the server (the front console's of
    // display type 12, or the rear control lock's).
    bool hasRole() const;
    // Closes every slot and stops the server; safe from any thread and twice.
    void unInit();

    bool sendMessage(FccMsg value);
    bool sendMessage(RccMsg value);

    static bool recvFCCCallBack(std::vector<std::uint8_t> bytes, void* context);
    static bool recvrCCallBack(std::vector<std::uint8_t> bytes, void* context);

    bool handleFccMessage(FCCMsgType value);
    bool handleRccMessage(RCCMsgType value);
    void handleUgdoMessage(const std::vector<MsgInfo>& msgInfo);

    // The port listened on once started; 0 before.
    int boundPort() { return mManager.server().boundPort(); }

private:
    template <typename Handle>
    static bool receive(const std::vector<std::uint8_t>& bytes, void* context, Handle handle);
    bool send(int slot, const char* what, std::uint8_t value, bool serialized, const ByteBuffer& bytes);

    HmiDataServerHost mHost;
    plix::ClientConnectionMngr<6> mManager;
    TcpClientConnection mConnections[6];

    // Garage-door remote accumulation; touched on the slot thread only.
    std::uint8_t mGeoFencingCount = 0;
    std::uint8_t mRemoteCounter = 0;
    std::vector<UgdoRemoteInfo> mRemotesListInfo;
};

}  // namespace vz::odi
