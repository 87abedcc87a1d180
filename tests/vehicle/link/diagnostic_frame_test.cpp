// The road of one received frame from the socket to the screens' pools, for
// the frame of the eight diagnostic slots (1500). Its payload is built here by
// hand as the vehicle lays it out, not from the catalogue: slot k is byte k-1,
// its name the five bits 7 to 3 and its status bit 1. A catalogue that carried
// these signals in another frame would leave the pools unchanged.

#include <gtest/gtest.h>

#include <QHostAddress>
#include <QUdpSocket>
#include <array>
#include <functional>
#include <memory>

#include "link_test_util.h"
#include "plix/binding/pools/pools_group1.h"
#include "plix/binding/pools/pools_group2.h"
#include "support/main_loop_runner.h"
#include "vehicle/link/socket_handler.h"
#include "vehicle/link/vdata_client.h"
#include "vehicle/link/vdata_handler.h"

namespace {

using namespace vz::inc::vdata;

constexpr std::uint16_t kDiagnosticFrame = 1500;

struct Slot {
    int number;
    std::function<std::int32_t()> name;
    std::function<std::int32_t()> status;
};

// The name and status pools of slot k, read as numbers.
#define TALVO_SLOT(k)                                                        \
    Slot {                                                                   \
        k, [] { return static_cast<std::int32_t>(::DM##k##Name.value()); },   \
            [] { return static_cast<std::int32_t>(::DM##k##Status.value()); } \
    }

const std::array<Slot, 8>& Slots() {
    static const std::array<Slot, 8> table = {TALVO_SLOT(1), TALVO_SLOT(2), TALVO_SLOT(3), TALVO_SLOT(4),
                                              TALVO_SLOT(5), TALVO_SLOT(6), TALVO_SLOT(7), TALVO_SLOT(8)};
    return table;
}
#undef TALVO_SLOT

// A frame-list packet with the one 8-byte record of frame 1500: slot k gets
// name names[k-1] and status statuses[k-1]; the bits between stay 0.
QByteArray DiagnosticPacket(const std::array<int, 8>& names, const std::array<int, 8>& statuses) {
    QByteArray packet;
    packet.append(static_cast<char>(0xC1));
    packet.append(static_cast<char>(1 + 3 + 8));  // record count, record header, payload
    packet.append(static_cast<char>(1));
    packet.append(static_cast<char>(kDiagnosticFrame & 0xFF));
    packet.append(static_cast<char>(kDiagnosticFrame >> 8));
    packet.append(static_cast<char>(8));
    for (std::size_t k = 0; k < 8; ++k)
        packet.append(static_cast<char>(((names[k] & 0x1F) << 3) | ((statuses[k] & 1) << 1)));
    return packet;
}

class DiagnosticFrameRoad : public ::testing::Test {
protected:
    void SetUp() override {
        talvo::test::EnsureQtApplication();
        InstallVDataClient();
        RegisterAllVDataPools();
        handler = std::make_unique<SocketHandler>();
        handler->setTcpPort(1);  // nobody listens there; the frames come over UDP
        handler->start(0);
        ASSERT_NE(handler->udpPort(), 0);
    }
    void TearDown() override {
        UnregisterAllVDataPools();
        handler.reset();
        cleanup_vdata();
    }

    std::unique_ptr<SocketHandler> handler;
};

TEST_F(DiagnosticFrameRoad, FrameAsLaidOutReachesEverySlotPool) {
    struct Case {
        const char* what;
        std::array<int, 8> names;
        std::array<int, 8> statuses;
    };
    const Case cases[] = {
        {"every slot named, odd slots active", {1, 2, 3, 4, 5, 6, 7, 8}, {1, 0, 1, 0, 1, 0, 1, 0}},
        {"the highest names, even slots active", {31, 30, 29, 28, 27, 26, 25, 24}, {0, 1, 0, 1, 0, 1, 0, 1}},
        {"every field 0 again", {0, 0, 0, 0, 0, 0, 0, 0}, {0, 0, 0, 0, 0, 0, 0, 0}},
    };
    QUdpSocket vehicle;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_GT(vehicle.writeDatagram(DiagnosticPacket(c.names, c.statuses), QHostAddress::LocalHost,
                                        handler->udpPort()),
                  0);
        // The link decodes on Qt's events; the pools take their values on the main loop.
        const bool arrived = talvo::test::PumpUntil([&] {
            talvo::test::DrainMainLoop();
            for (const Slot& slot : Slots())
                if (slot.name() != c.names[slot.number - 1] || slot.status() != c.statuses[slot.number - 1])
                    return false;
            return true;
        });
        EXPECT_TRUE(arrived);
        for (const Slot& slot : Slots()) {
            SCOPED_TRACE(::testing::Message() << "slot " << slot.number);
            EXPECT_EQ(slot.name(), c.names[slot.number - 1]);
            EXPECT_EQ(slot.status(), c.statuses[slot.number - 1]);
        }
    }
}

}  // namespace
