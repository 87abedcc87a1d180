/*
 * Runs the Python sender as a child process and checks the signal values that a SocketHandler in
 * this process hands to registered callbacks. The fixture installs the client, registers a
 * recording callback and creates the handler. A test then starts the handler, tells the tool where
 * to send (over TCP it learns the tool's port instead) and pumps the Qt event loop until values
 * arrive. The two catalogue-wide tests swap the fixture's callback for one that fills a map by
 * signal id.
 */
#include <gtest/gtest.h>

#include <QProcess>
#include <QTemporaryDir>
#include <QThread>
#include <fstream>
#include <map>
#include <memory>
#include <string>

#include "link_test_util.h"
#include "vehicle/link/socket_handler.h"
#include "vehicle/link/vdata_client.h"

#ifdef TALVO_VDATA_SEND

namespace {

using namespace vz::inc::vdata;
using talvo::test::TestSignal;

// Python starts slowly on a busy machine.
constexpr std::chrono::seconds kToolLimit{90};

template <typename Condition>
bool ToolPumpUntil(Condition condition) {
    return talvo::test::PumpUntil(condition, kToolLimit);
}

// The dev sender drives the link over both sockets.
class VDataSendTool : public ::testing::Test {
protected:
    // The callback writes to values without a lock, which holds because it runs on the main
    // thread, as its first line checks.
    void SetUp() override {
        talvo::test::EnsureQtApplication();
        InstallVDataClient();
        register_signal_callback({TestSignal()}, [this](const signal_value& v) {
            EXPECT_EQ(QThread::currentThread(), qApp->thread());
            values.push_back(v.asUInt32());
            return kVDataOk;
        });
        handler = std::make_unique<SocketHandler>();
        handler->setReconnectIntervalMs(10);
    }
    // A test that stopped at a failed assertion can leave the tool running, so it is killed first.
    // The handler goes before cleanup_vdata(), so no packet reaches a client already cleaned up.
    void TearDown() override {
        if (tool.state() != QProcess::NotRunning) {
            tool.kill();
            tool.waitForFinished();
        }
        handler.reset();
        cleanup_vdata();
    }

    // A failed ASSERT_TRUE returns from run() alone; the calling test goes on to its own wait.
    void run(const QStringList& args) {
        tool.setProcessChannelMode(QProcess::ForwardedChannels);
        // What the tool sent is kept in the test's own folder.
        tool.start(TALVO_PYTHON,
                   QStringList{TALVO_VDATA_SEND, "--memory", memoryDir.filePath("sent.frames")} + args);
        ASSERT_TRUE(tool.waitForStarted());
    }

    QString signalArg(int raw) const { return QString("%1=%2").arg(TestSignal()).arg(raw); }

    std::unique_ptr<SocketHandler> handler;
    // Declared before tool, so it is destroyed after it and the folder outlasts the process.
    QTemporaryDir memoryDir;
    QProcess tool;
    std::vector<std::uint32_t> values;
};

TEST_F(VDataSendTool, SendsSignalsOverUdp) {
    handler->setTcpPort(1);
    // Port 0 lets the system choose, so udpPort() has a usable number only after this call.
    handler->start(0);
    run({"--port", QString::number(handler->udpPort()), "--signal", signalArg(5)});
    ASSERT_TRUE(ToolPumpUntil([&] { return !values.empty(); }));
    EXPECT_EQ(values.front(), 5u);
}

// Here the tool listens and the handler connects. The tool picks a free port and writes it to the
// ready file, so the handler can be aimed only once that file has content.
TEST_F(VDataSendTool, SendsSplitPacketsOverTcp) {
    QTemporaryDir dir;
    const QString ready = dir.filePath("port");
    run({"--tcp", "--split", "--port", "0", "--ready-file", ready, "--signal", signalArg(6)});
    QFile portFile(ready);
    ASSERT_TRUE(ToolPumpUntil([&] { return portFile.exists() && portFile.size() > 0; }));
    ASSERT_TRUE(portFile.open(QIODevice::ReadOnly));
    handler->setTcpPort(static_cast<std::uint16_t>(portFile.readAll().trimmed().toUInt()));
    handler->start(0);
    ASSERT_TRUE(ToolPumpUntil([&] { return !values.empty(); }));
    // Comparing the whole vector also shows that the split packet was decoded once, not once per
    // piece.
    EXPECT_EQ(values, std::vector<std::uint32_t>{6});
}

// The sample vehicle's state file, sent with --file: every signal it names
// arrives with its value, also where several share a frame (each frame's
// signals travel in one record), over more than one packet.
TEST_F(VDataSendTool, SendsTheSampleVehicleStateFile) {
    std::map<std::uint16_t, std::uint32_t> wanted;
    std::map<std::string, std::uint16_t> ids;
    for (const SignalDescriptor& row : SignalListNet1()) ids.emplace(row.name, row.id);
    std::ifstream file(TALVO_VEHICLE_STATE);
    ASSERT_TRUE(file.good());
    for (std::string line; std::getline(file, line);) {
        // Without a '#', find() gives npos and substr() keeps the whole line. "A=5 # x" becomes
        // "A=5 ", whose trailing blank stoul ignores; the name before '=' is not trimmed and must
        // match exactly.
        line = line.substr(0, line.find('#'));
        const std::size_t equals = line.find('=');
        if (equals == std::string::npos) continue;
        const auto found = ids.find(line.substr(0, equals));
        ASSERT_NE(found, ids.end()) << line;
        wanted[found->second] = static_cast<std::uint32_t>(std::stoul(line.substr(equals + 1)));
    }
    // Keeps the test from passing on a nearly empty state file.
    ASSERT_GT(wanted.size(), 30u);

    std::vector<std::uint16_t> watched;
    for (const auto& [id, value] : wanted) watched.push_back(id);
    unregister_signal_callback({TestSignal()});
    std::map<std::uint16_t, std::uint32_t> got;
    register_signal_callback(watched, [&got](const signal_value& v) {
        got[v.signal_id] = v.value_type == kValueBoolean ? v.value[0] : v.asUInt32();
        return kVDataOk;
    });
    handler->setTcpPort(1);
    handler->start(0);
    run({"--port", QString::number(handler->udpPort()), "--file", TALVO_VEHICLE_STATE});
    // The callback is registered for the watched ids alone, so equal sizes mean that each wanted
    // id has arrived.
    ASSERT_TRUE(ToolPumpUntil([&] { return got.size() == wanted.size(); }));
    ASSERT_EQ(tool.waitForFinished(), true);
    QCoreApplication::processEvents();
    for (const auto& [id, value] : wanted) {
        const SignalDescriptor* signal = vz::catalogue::FindSignal(id, 1);
        ASSERT_NE(signal, nullptr);
        SCOPED_TRACE(signal->name);
        // Raw values are the decoded ones where the signal has no scale.
        if (signal->factor == 0.0f || (signal->factor == 1.0f && signal->offset == 0.0f)) {
            EXPECT_EQ(got[id], value);
        }
    }
    // The callback holds a reference to the local got, so it must be gone before got is.
    unregister_signal_callback(watched);
}

// Signals of more than 32 bits at the start of their frame, and those the
// catalogue marks as byte runs, reach the decoder as the bytes they were given,
// first byte most significant: every such signal of network 1 that the link
// carries (at most 64 bits, in a frame of at most 8 bytes), in one run.
TEST_F(VDataSendTool, SendsByteRunSignalsAsTheDecoderReadsThem) {
    struct Wanted {
        const SignalDescriptor* signal;
        std::uint8_t bytes[8];
    };
    std::map<std::uint16_t, Wanted> wanted;
    QStringList args;
    for (const auto& [frameId, frame] : FrameMapNet1()) {
        if (frame.byteLength > 8) continue;
        for (const std::uint16_t id : frame.signalIds) {
            const SignalDescriptor* signal = vz::catalogue::FindSignal(id, 1);
            if (signal == nullptr || signal->bitLength > 64 || signal->bitLength % 8 != 0) continue;
            // A 40-bit signal at bit 0 qualifies by its length; the same signal at bit 8 needs
            // type qualifier 2.
            if (signal->typeQualifier != 2 && !(signal->startBit == 0 && signal->bitLength > 32)) continue;
            Wanted w{signal, {}};
            QString hex = "0x";
            for (int i = 0; i < signal->bitLength / 8; ++i) {
                // Neighbouring bytes differ, so a swapped order shows. For id 0x0103 the sums
                // 0x114 and 0x125 are cut to 0x14 and 0x25, giving "0x1425".
                w.bytes[i] = static_cast<std::uint8_t>(0x11 * (i + 1) + id);
                hex += QString("%1").arg(w.bytes[i], 2, 16, QChar('0'));
            }
            wanted[id] = w;
            args << "--signal" << QString("%1=%2").arg(signal->name).arg(hex);
        }
    }
    ASSERT_GE(wanted.size(), 40u);

    std::vector<std::uint16_t> watched;
    for (const auto& [id, w] : wanted) watched.push_back(id);
    unregister_signal_callback({TestSignal()});
    std::map<std::uint16_t, signal_value> got;
    register_signal_callback(watched, [&got](const signal_value& v) {
        got[v.signal_id] = v;
        return kVDataOk;
    });
    handler->setTcpPort(1);
    handler->start(0);
    run(QStringList{"--port", QString::number(handler->udpPort())} + args);
    ASSERT_TRUE(ToolPumpUntil([&] { return got.size() == wanted.size(); }));
    for (const auto& [id, w] : wanted) {
        SCOPED_TRACE(w.signal->name);
        const signal_value& v = got[id];
        const int count = w.signal->bitLength / 8;
        // Byte values are compared one by one, unscaled numbers as one integer (0x14, 0x25 give
        // 0x1425). Scaled numbers are checked only for having arrived.
        if (v.value_type == kValueBytes) {
            ASSERT_EQ(v.bytes_count, count);
            EXPECT_TRUE(std::equal(w.bytes, w.bytes + count, v.value));
        } else if (w.signal->factor == 1.0f && w.signal->offset == 0.0f) {
            std::uint64_t raw = 0;
            for (int i = 0; i < count; ++i) raw = (raw << 8) | w.bytes[i];
            EXPECT_EQ(static_cast<std::uint64_t>(v.asInt64()), raw);
        }
    }
    unregister_signal_callback(watched);
}

}  // namespace

#endif
