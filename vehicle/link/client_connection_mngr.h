#pragma once
// The notifier of a TcpServerExt with N client slots: a connection's first
// message must be a ClientName record; ids 1 to N-1 select the slot of the
// same index. The answer record (type 10) says 100 connected, 101 invalid id,
// 102 id already connected; a refused connection is closed 10 ms after it.
// Records sent together with the ClientName are not delivered.

#include <chrono>
#include <thread>
#include <vector>

#include "app/log.h"
#include "vehicle/link/msg_serializer.h"
#include "vehicle/link/tcp_server_ext.h"

namespace plix {

template <int N>
class ClientConnectionMngr : public IConnectionNotifier {
public:
    ClientConnectionMngr(const char* host, int port, vz::odi::IMsgSerializer* serializer)
        : mHost(host), mPort(port), mSerializer(serializer), mServer(this) {}
    ~ClientConnectionMngr() override { mServer.stop(); }

    // The N slots, owned by the enclosing object; set before the server starts.
    void setConnections(vz::odi::TcpClientConnection* connections) { mConnections = connections; }
    vz::odi::TcpClientConnection& getConnection(int id) { return mConnections[id]; }

    vz::odi::TcpServerExt& server() { return mServer; }
    const char* host() const { return mHost; }
    int port() const { return mPort; }

    void onClientMessage(std::vector<std::uint8_t> message, int socket) override {
        vz::odi::RecordView view;
        if (!mSerializer || !mSerializer->parseRecord(message, view)) {
            mServer.stopDown();  // neither answered nor kept
            return;
        }
        if (view.type != vz::odi::kMsgClientName) {
            kLog.log("Client fisrt message is NOT ClientName, Close connection");
            mServer.stopDown();
            return;
        }
        vz::odi::ClientName name{};
        if (!mSerializer->deSerialize(view.payload, name)) {
            kLog.log("deSerializer failed");
            mServer.stopDown();
            return;
        }
        const int id = static_cast<int>(name);
        kLog.log("Client Connection request from ClientId:", id);
        const bool valid = id >= 1 && id < N && mConnections != nullptr;
        vz::odi::SendMsgData answer;
        answer.type = vz::odi::kMsgConnectionStatus;
        std::vector<std::uint8_t> bytes;
        if (valid && mConnections[id].getSocket() == -1) {
            vz::odi::TcpClientConnection& slot = mConnections[id];
            slot.setSocket(socket);
            answer.value.byte = static_cast<std::uint8_t>(vz::odi::ConnectionStatus::Connected);
            if (!mSerializer->serialize(answer, bytes)) kLog.log("serialize failed");
            if (slot.write(bytes) != 0) kLog.log("send buffer data failed");
            slot.start();
            kLog.log("Server is successfully connected with ClientId:", id);
            return;
        }
        if (valid) {
            answer.value.byte = static_cast<std::uint8_t>(vz::odi::ConnectionStatus::AlreadyConnected);
            kLog.log("Server is already connected for this ClientId:", id);
        } else {
            answer.value.byte = static_cast<std::uint8_t>(vz::odi::ConnectionStatus::InvalidId);
            kLog.log("Connection tried with Invalid client ID/Apptype:", id);
        }
        if (!mSerializer->serialize(answer, bytes)) kLog.log("serialize failed");
        if (mServer.write(bytes) != 0) kLog.log("send message failed");
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
        kLog.log("Closing this connection for ClientId:", id);
        mServer.stopDown();
    }

private:
    inline static const Logger kLog{"ClientConnectionMngr"};

    const char* mHost;
    int mPort;
    vz::odi::IMsgSerializer* mSerializer;
    vz::odi::TcpClientConnection* mConnections = nullptr;
    vz::odi::TcpServerExt mServer;
};

}  // namespace plix
