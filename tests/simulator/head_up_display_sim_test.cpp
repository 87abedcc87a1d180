// The head-up display's stand-in shows what the records sent to it carry and
// nothing else: a setting changed in the program but never sent leaves its
// look; a link that names itself is answered as the IPC service answers; a
// record it cannot read is logged and dropped, and the records after it are
// still taken.

#include "simulator/head_up_display_sim.h"

#include <gtest/gtest.h>
#include <poll.h>

#include <QCoreApplication>
#include <string>
#include <vector>

#include "app/ensure_application.h"
#include "screens/data/data_items.h"
#include "support/log_capture.h"
#include "support/wait_for.h"
#include "vehicle/link/tcp_client.h"

namespace {

using Bytes = std::vector<std::uint8_t>;
using talvo::test::WaitFor;

std::string LookOf(const host::HeadUpLook& look) {
    return std::string(look.on ? "on" : "off") + " " + std::to_string(look.brightness) + " " +
           std::to_string(look.height) + " " + std::to_string(look.rotation);
}

TEST(HeadUpDisplaySim, ItShowsWhatItsRecordsCarryAndDropsWhatItCannotRead) {
    plix::EnsureApplication("HeadUpDisplaySim");
    const int port = vz::csm::InstallHeadUpDisplaySim(0);
    ASSERT_NE(port, 0);
    EXPECT_EQ(vz::csm::InstallHeadUpDisplaySim(0), port) << "installed once";
    struct Uninstall {
        ~Uninstall() { vz::csm::UninstallHeadUpDisplaySim(); }
    } uninstall;

    vz::odi::TcpClient link;
    ASSERT_TRUE(link.createSocket());
    ASSERT_EQ(link.connect("127.0.0.1", port), 0);
    ASSERT_EQ(link.write({0x09, 0x01, 0x01}), 0);
    Bytes answer;
    ASSERT_TRUE(WaitFor([&] {
        QCoreApplication::processEvents();
        pollfd readable{link.socket(), POLLIN, 0};
        if (::poll(&readable, 1, 0) > 0) link.read(answer);
        return answer.size() >= 3;
    }));
    EXPECT_EQ(answer, (Bytes{0x0A, 0x01, 0x64}));

    // Sends the bytes, then a record the head-up display does not read, and
    // waits until that has arrived: everything before it has.
    std::size_t markers = 0;
    const auto send = [&](Bytes bytes) {
        bytes.insert(bytes.end(), {0x0C, 0x01, 0x00});
        ASSERT_EQ(link.write(bytes), 0);
        ++markers;
        ASSERT_TRUE(WaitFor([&] {
            QCoreApplication::processEvents();
            return vz::csm::HeadUpDisplaySimRecords(0x0C) == markers;
        }));
    };

    struct Case {
        const char* what;
        Bytes records;
        const char* look;     // on/off, brightness, height, rotation
        const char* logged;   // a part of the line it logs, or none
    };
    const Case cases[] = {
        {"the default look", {}, "on 100 50 50", nullptr},
        {"brightness 70", {0x06, 0x02, 0x01, 70}, "on 70 50 50", nullptr},
        {"height and rotation in one write", {0x06, 0x02, 0x02, 60, 0x06, 0x02, 0x03, 35}, "on 70 60 35", nullptr},
        {"switched off", {0x06, 0x02, 0x04, 0x01}, "off 70 60 35", nullptr},
        {"the brace, then on again", {0x06, 0x02, 0x05, 0x00, 0x06, 0x02, 0x04, 0x00}, "on 70 60 35", nullptr},
        {"a start-up message is not the head-up display's", {0x07, 0x01, 0x03}, "on 70 60 35", nullptr},
        {"an unknown kind, then brightness 40", {0x06, 0x02, 0x09, 0x10, 0x06, 0x02, 0x01, 40}, "on 40 60 35",
         "A head-up display record of an unknown kind is dropped, 9"},
        {"a record of another length", {0x06, 0x01, 0x01}, "on 40 60 35",
         "A head-up display record of another length than 2 is dropped, 1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        talvo::test::LogCapture log;
        send(c.records);
        EXPECT_EQ(LookOf(vz::csm::HeadUpDisplaySimLook()), c.look);
        if (c.logged != nullptr) EXPECT_EQ(log.countContaining(c.logged), 1);
    }

    // A setting the program changes but never sends does not show.
    HudBrightness.set(10);
    HudSwitchedOff.set(true);
    send({});
    EXPECT_EQ(LookOf(vz::csm::HeadUpDisplaySimLook()), "on 40 60 35");
    HudBrightness.set(100);
    HudSwitchedOff.set(false);
}

}  // namespace
