/*
 * Runs a local TCP server through which a console client changes data items and opens apps, and
 * sends one-byte messages back to it. init picks the role and prepares that role's slot before the
 * server starts. From then on a message passes through the slot's static callback to receive,
 * which decodes it, and on to the handler for its record type. Handlers post item changes to the
 * main loop but call the host's app functions directly on the receiving thread. Garage-door
 * records may be spread over several messages, so they are gathered in members until their number
 * matches the announced one.
 */
#include "vehicle/link/hmi_data_server.h"

#include <cstring>
#include <utility>

#include "app/event_loop.h"
#include "app/log.h"
#include "plix/binding/pools/pools_group1.h"

namespace vz::odi {

namespace {

const plix::Logger kLog{"HmiDataServer"};
const plix::Logger kInitLog{"HmiDataServer:init "};
const plix::Logger kFccRecvLog{"HmiDataServer::recvFCCCallBack FCCMsgType "};
const plix::Logger kRccRecvLog{"HmiDataServer::recvrCCallBack RCCMsgType "};
const plix::Logger kRccLog{"HmiDataServer::handleRccMessage"};
const plix::Logger kUgdoLog{"HmiDataServer::handleUgdoMessage"};
const plix::Logger kUgdoResetLog{"HmiDataServer::handleUgdoMessage::Resetting msg_count"};
const plix::Logger kUgdoNotSetLog{"HmiDataServer::handleUgdoMessage::Not Setting GeoRemotesInfo"};
const plix::Logger kUgdoNoUpdateLog{"HmiDataServer::handleUgdoMessage::No Update in RemoteCounts"};
const plix::Logger kSendLog{"HmiDataServer::sendMessage"};

std::string RemoteName(const UgdoMsg& msg) {
    // The length is capped at one less than the field size, so a name without a terminator is cut
    // instead of being read past its end.
    return std::string(msg.mRemoteName, strnlen(msg.mRemoteName, kUgdoNameSize - 1));
}

}  // namespace

HmiDataServer::HmiDataServer(HmiDataServerHost host, int port)
    : mHost(std::move(host)), mManager("127.0.0.1", port, this) {}

// Members are destroyed in reverse order, the slots before the manager. Stopping everything here
// keeps a late connection from being handed to a slot that is already gone.
HmiDataServer::~HmiDataServer() { unInit(); }

std::int16_t HmiDataServer::init() {
    std::int16_t result = -1;
    auto startRole = [&](int id, TcpClientConnection::ReceiveCallback callback, const char* threadName) {
        TcpClientConnection& slot = mConnections[id];
        // Callback, name and context are set before start, because a client may connect as soon as
        // the port is open.
        slot.setReceiveCallback(callback);
        slot.setName(threadName);
        slot.setContext(this);
        mManager.setConnections(mConnections);
        return static_cast<std::int16_t>(mManager.server().start(mManager.host(), mManager.port()));
    };
    // Display type 12 wins when both tests hold. An empty test function counts as false, and with
    // no role the result stays -1.
    if (mHost.isDisplayType12 && mHost.isDisplayType12()) {
        result = startRole(kFccClientId, &HmiDataServer::recvFCCCallBack, "FCCThreadLoop");
        if (result == 0 && mHost.cameraActiveStatus) {
            // Writes back the value already held, so the status itself is unchanged; a
            // CameraStatusRequest does the same from the main loop.
            mHost.cameraActiveStatus->set(mHost.cameraActiveStatus->value());
            kInitLog.log("Data_CAMERA_ACTIVE_STATUS : ", mHost.cameraActiveStatus->value());
        }
    } else if (mHost.isRearControlLockModel && mHost.isRearControlLockModel()) {
        result = startRole(kRccClientId, &HmiDataServer::recvrCCallBack, "RCCThreadLoop");
    }
    kInitLog.log("ret = ", result);
    return result;
}

bool HmiDataServer::hasRole() const {
    // Repeats the two tests init uses to choose a role, so a change to one must be made in the
    // other.
    return (mHost.isDisplayType12 && mHost.isDisplayType12()) ||
           (mHost.isRearControlLockModel && mHost.isRearControlLockModel());
}

void HmiDataServer::unInit() {
    // The server first, so no connection is handed to a slot being closed.
    mManager.server().stop();
    for (TcpClientConnection& slot : mConnections) slot.stop();
}

// Decodes a client's message and hands its records to `handle`; a missing
// server or a message that does not decode is dropped (true), an empty one
// is refused.
template <typename Handle>
bool HmiDataServer::receive(const std::vector<std::uint8_t>& bytes, void* context, Handle handle) {
    // The context is the server pointer that init stored in the slot with setContext.
    auto* self = static_cast<HmiDataServer*>(context);
    if (!self) return true;
    std::vector<MsgInfo> list;
    if (!self->deSerialize(bytes, list)) return true;
    if (list.empty()) return false;
    return handle(*self, list);
}

// The first record's type decides for the whole message. A garage-door message is passed on
// complete, while for an FCC message just the first record is acted on.
bool HmiDataServer::recvFCCCallBack(std::vector<std::uint8_t> bytes, void* context) {
    return receive(bytes, context, [](HmiDataServer& self, const std::vector<MsgInfo>& list) {
        if (list.front().type == kMsgUgdo) {
            self.handleUgdoMessage(list);
            return true;
        }
        if (list.front().type != kMsgFcc) return false;
        kFccRecvLog.log(static_cast<int>(list.front().value.byte));
        return self.handleFccMessage(static_cast<FCCMsgType>(list.front().value.byte));
    });
}

bool HmiDataServer::recvrCCallBack(std::vector<std::uint8_t> bytes, void* context) {
    return receive(bytes, context, [](HmiDataServer& self, const std::vector<MsgInfo>& list) {
        if (list.front().type != kMsgRcc) return false;
        kRccRecvLog.log(static_cast<int>(list.front().value.byte));
        return self.handleRccMessage(static_cast<RCCMsgType>(list.front().value.byte));
    });
}

// Returns false for an unknown value alone; a known one gives true even if the host left its item
// or function unset. The posted tasks hold plain item pointers, so the items must outlive them.
bool HmiDataServer::handleFccMessage(FCCMsgType value) {
    switch (value) {
    case FCCMsgType::HeadlightReminderOff:
    case FCCMsgType::HeadlightReminderOn: {
        // Screen logic binds to the setting: it is set on the main loop.
        const int on = value == FCCMsgType::HeadlightReminderOn ? 1 : 0;
        if (auto* item = mHost.headlightReminder) plix::PostToMainLoop([item, on] { item->set(on); });
        return true;
    }
    case FCCMsgType::ParkAssist:
        kLog.log("FCC message received for APA");
        if (mHost.openParkAssist) mHost.openParkAssist();
        return true;
    case FCCMsgType::Camera:
        kLog.log("FCC message received for Camera");
        // The same message serves as a toggle: with no support view shown it opens the camera,
        // otherwise it closes the view. A failed close is logged and still returns true.
        if (RES_CAMERA_SUPPORT_VIEW.value() == vz::csm::eRVCSupportView_None) {
            kLog.log("FCC Open RVC APP");
            if (mHost.openRearViewCamera) mHost.openRearViewCamera();
        } else {
            kLog.log("FCC Close RVC APP");
            if (mHost.closeCameraView && mHost.closeCameraView() == -1) kLog.log("handleOnCamera failed");
        }
        return true;
    case FCCMsgType::OnePedalDriveShow:
    case FCCMsgType::OnePedalDriveHide: {
        const auto visible =
            value == FCCMsgType::OnePedalDriveShow ? vz::csm::eOpdVisible_Visible : vz::csm::eOpdVisible_Hidden;
        if (auto* item = mHost.opdVisible) plix::PostToMainLoop([item, visible] { item->set(visible); });
        return true;
    }
    case FCCMsgType::CameraStatusRequest:
        kLog.log("FCC message received for RTOS");
        if (auto* status = mHost.cameraActiveStatus) plix::PostToMainLoop([status] { status->set(status->value()); });
        return true;
    }
    return false;
}

bool HmiDataServer::handleRccMessage(RCCMsgType value) {
    kRccLog.log("value= ", static_cast<int>(value));
    if (value != RCCMsgType::Lock && value != RCCMsgType::Unlock) return false;
    // The item's values differ from the message bytes: Lock (2) is stored as 1 and Unlock (3) as
    // 2.
    const int lock = value == RCCMsgType::Lock ? 1 : 2;
    if (auto* item = mHost.rearControlLock) plix::PostToMainLoop([item, lock] { item->set(lock); });
    return true;
}

// Here mStrLe acts as the announced number of remotes. If it is 3 and a first message brings two
// records, both are stored, the counter is 2 and the method returns early. A second message with
// one record, again announcing 3, raises the counter to 3 and the list is published. A first
// record announcing 0 skips the loop and publishes an empty list.
void HmiDataServer::handleUgdoMessage(const std::vector<MsgInfo>& msgInfo) {
    // Only the garage-door records of the message count; a record of another
    // type carries no remote.
    std::vector<UgdoMsg> records;
    for (const MsgInfo& info : msgInfo) {
        if (info.type == kMsgUgdo) records.push_back(info.value.mUgdoMsg);
    }
    if (records.empty()) return;

    std::uint8_t count = static_cast<std::uint8_t>(records.size());
    if (records.front().mStrLe == 0) {
        count = 0;
    } else {
        kUgdoResetLog.log("msg_info.at(i).mUgdoMsg.mStrLe = ", static_cast<int>(records.front().mStrLe));
    }
    // A stored count of 0 means no list is in progress, and a different announcement means another
    // list has begun; both start from empty.
    if (mGeoFencingCount == 0 || mGeoFencingCount != records.front().mStrLe) {
        kUgdoLog.log("remotes_list_info Clearing");
        mRemoteCounter = 0;
        mRemotesListInfo.clear();
    }
    std::size_t last = 0;
    for (std::size_t i = 0; i < count; ++i) {
        const UgdoMsg& record = records[i];
        const std::size_t s = record.mStrLe;
        // Takes the last s records of the message: with three records announcing 2, index 0 is
        // passed over and 1 and 2 are stored. If more are announced than arrived, all are stored.
        if (i + s >= count) {
            kUgdoLog.log("ugdo_msg_info.mChannelNum ->", static_cast<int>(record.mChannelNum));
            kUgdoLog.log("ugdo_msg_info.mRemoteName ->", RemoteName(record));
            mRemotesListInfo.push_back({record.mChannelNum, RemoteName(record)});
            last = i;
            ++mRemoteCounter;
        } else if (s == 0) {
            // A record announcing 0 later in the message discards what was gathered, so an empty
            // list is published.
            mRemoteCounter = 0;
            mRemotesListInfo.clear();
            last = i;
            break;
        }
    }
    // Stays set after an early return, which is how the next message is recognised as a
    // continuation.
    mGeoFencingCount = records[last].mStrLe;

    if (mGeoFencingCount != mRemoteCounter) {
        kUgdoNoUpdateLog.log("geo_fencing_count = ", static_cast<int>(mGeoFencingCount), "remote_counter = ",
                             static_cast<int>(mRemoteCounter));
        return;
    }
    if (mHost.setGeoRemotes) {
        mHost.setGeoRemotes({});
        if (mGeoFencingCount != 0) mHost.setGeoRemotes(mRemotesListInfo);
    }
    if (mGeoFencingCount == 0) kUgdoNotSetLog.log("geo_fencing_count = ", static_cast<int>(mGeoFencingCount));
    // Back to the idle state, so the next message starts a new list.
    mRemoteCounter = 0;
    mGeoFencingCount = 0;
    mRemotesListInfo.clear();
    if (auto* item = mHost.ugdoRemotesUnderGeofencing) {
        // Read from the record because mGeoFencingCount has just been zeroed.
        const unsigned char announced = records[last].mStrLe;
        plix::PostToMainLoop([item, announced] {
            item->set(announced);
            kUgdoLog.log("VIRTUALCONTROLS_UGDO_REMOTES_UNDER_GEOFENCING = ", static_cast<int>(item->value()));
        });
    }
}

bool HmiDataServer::send(int slot, const char* what, std::uint8_t value, bool serialized, const ByteBuffer& bytes) {
    kSendLog.log(what, static_cast<int>(value));
    if (!serialized) kSendLog.log("serialize failed");
    // Nothing is written when serializing failed; true means that the write returned 0.
    return serialized && mConnections[slot].write(bytes) == 0;
}

// The argument's type selects the slot, here the front console's. The vehicle's role is not
// checked.
bool HmiDataServer::sendMessage(FccMsg value) {
    ByteBuffer bytes;
    const bool ok = serialize(value, bytes);
    return send(kFccClientId, "Sending FccMsg ->", static_cast<std::uint8_t>(value), ok, bytes);
}

bool HmiDataServer::sendMessage(RccMsg value) {
    ByteBuffer bytes;
    const bool ok = serialize(value, bytes);
    return send(kRccClientId, "Sending RccMsg ->", static_cast<std::uint8_t>(value), ok, bytes);
}

}  // namespace vz::odi
