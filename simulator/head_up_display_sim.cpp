/*
 * Listens on loopback TCP and turns the records it receives into the look that the host window
 * draws. Each connection buffers its bytes until whole records are there; TakeRecords counts them,
 * answers an opening client name and hands display records to TakeHudRecord, which changes the
 * look and shows it. All connections write to the one shared Sim, so the latest value of a setting
 * wins. Install resets the look and the counts, while Uninstall leaves both readable.
 */
#include "simulator/head_up_display_sim.h"

#include <QCoreApplication>
#include <QHostAddress>
#include <QPointer>
#include <QString>
#include <QTcpServer>
#include <QTcpSocket>
#include <array>
#include <memory>
#include <string>
#include <vector>

#include "app/log.h"
#include "vehicle/link/msg_serializer.h"
#include "vehicle/link/tcp_client.h"

namespace vz::csm {

namespace {

const plix::Logger kLog("HeadUpDisplaySim");

enum Kind : std::uint8_t { kBrightness = 1, kHeight = 2, kRotation = 3, kPower = 4, kBrace = 5 };

struct Sim {
    QPointer<QTcpServer> server;  // the application's child: never outlives it
    host::HeadUpLook look;
    std::array<std::size_t, 256> records{};
};

Sim& Installed() {
    static Sim sim;
    return sim;
}

void Show() { host::ShowHeadUpLook(QStringLiteral("hud"), Installed().look); }

// One head-up display record's payload.
void TakeHudRecord(const std::uint8_t* payload, std::uint8_t length) {
    if (length != 2) {
        kLog.log("A head-up display record of another length than 2 is dropped", static_cast<int>(length));
        return;
    }
    host::HeadUpLook& look = Installed().look;
    const int value = payload[1];
    switch (payload[0]) {
    case kBrightness:
        look.brightness = value;
        break;
    case kHeight:
        look.height = value;
        break;
    case kRotation:
        look.rotation = value;
        break;
    // Any value other than 0 counts as off, not just 1.
    case kPower:
        look.on = value == 0;
        break;
    case kBrace:
        return;  // the brace shows on the centre display's page alone
    default:
        kLog.log("A head-up display record of an unknown kind is dropped", static_cast<int>(payload[0]));
        return;
    }
    Show();
}

// Takes the whole records at the front of one connection's bytes.
void TakeRecords(QTcpSocket* socket, std::vector<std::uint8_t>& pending, bool& first) {
    // One read may end inside a record or hold several, so the bytes join what the last read left
    // over.
    const QByteArray bytes = socket->readAll();
    pending.insert(pending.end(), bytes.begin(), bytes.end());
    const std::size_t whole = vz::odi::tcp::WholeRecordsSize(pending);
    // Each record is a type byte, a length byte and the payload: 06 02 01 50 has type 6 and length
    // 2, so `at` moves on by 4.
    for (std::size_t at = 0; at < whole;) {
        const std::uint8_t type = pending[at];
        const std::uint8_t length = pending[at + 1];
        const std::uint8_t* payload = pending.data() + at + 2;
        ++Installed().records[type];
        if (first && type == vz::odi::kMsgClientName && length == 1) {
            const char answer[3] = {static_cast<char>(vz::odi::kMsgConnectionStatus), 1,
                                    static_cast<char>(vz::odi::ConnectionStatus::Connected)};
            socket->write(answer, sizeof answer);
        } else if (type == vz::odi::kMsgHud) {
            TakeHudRecord(payload, length);
        }
        // Cleared after a record of whatever type, so a client name is answered only when it opens
        // the connection.
        first = false;
        at += 2u + length;
    }
    // The buffer may shrink only after the loop, since `payload` points into it; a cut record's
    // bytes move to the front for the next read.
    pending.erase(pending.begin(), pending.begin() + static_cast<std::ptrdiff_t>(whole));
}

void Serve(QTcpSocket* socket) {
    // Both handlers use the buffer after Serve has returned, so they share its ownership.
    auto pending = std::make_shared<std::vector<std::uint8_t>>();
    auto first = std::make_shared<bool>(true);
    QObject::connect(socket, &QTcpSocket::readyRead, socket,
                     [socket, pending, first] { TakeRecords(socket, *pending, *first); });
    QObject::connect(socket, &QTcpSocket::disconnected, socket, [socket, pending] {
        if (!pending->empty()) kLog.log("A cut record at the end of a connection is dropped", pending->size());
        socket->deleteLater();
    });
}

}  // namespace

int InstallHeadUpDisplaySim(int port) {
    Sim& sim = Installed();
    // With port 0 the system chooses, so the server is asked for the real number.
    if (sim.server) return sim.server->serverPort();
    auto* server = new QTcpServer(QCoreApplication::instance());
    if (!server->listen(QHostAddress::LocalHost, static_cast<quint16>(port))) {
        // Mostly another run holds the port (its IPC service passes the
        // head-up display's records to that run).
        kLog.log("The head-up display's stand-in does not listen on 127.0.0.1:" + std::to_string(port) + " (" +
                 server->errorString().toStdString() + "): this run's head-up display page keeps its look");
        delete server;
        return 0;
    }
    // One signal can stand for several waiting connections, so the queue is emptied each time.
    QObject::connect(server, &QTcpServer::newConnection, server, [server] {
        while (QTcpSocket* socket = server->nextPendingConnection()) Serve(socket);
    });
    sim.server = server;
    sim.look = host::HeadUpLook{};
    sim.records = {};
    Show();
    return sim.server->serverPort();
}

void UninstallHeadUpDisplaySim() {
    Sim& sim = Installed();
    if (!sim.server) return;
    // The connections are the server's children: they close with it.
    for (QTcpSocket* socket : sim.server->findChildren<QTcpSocket*>()) socket->abort();
    // Deleting the server clears the QPointer, which lets a later Install listen again.
    delete sim.server.data();
}

host::HeadUpLook HeadUpDisplaySimLook() { return Installed().look; }

std::size_t HeadUpDisplaySimRecords(std::uint8_t type) { return Installed().records[type]; }

}  // namespace vz::csm
