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
    void TearDown() override {
        if (tool.state() != QProcess::NotRunning) {
            tool.kill();
            tool.waitForFinished();
        }
        handler.reset();
        cleanup_vdata();
    }

    void run(const QStringList& args) {
        tool.setProcessChannelMode(QProcess::ForwardedChannels);
        tool.start(TALVO_PYTHON, QStringList{TALVO_VDATA_SEND} + args);
        ASSERT_TRUE(tool.waitForStarted());
    }

    QString signalArg(int raw) const { return QString("%1=%2").arg(TestSignal()).arg(raw); }

    std::unique_ptr<SocketHandler> handler;
    QProcess tool;
    std::vector<std::uint32_t> values;
};

TEST_F(VDataSendTool, SendsSignalsOverUdp) {
    handler->setTcpPort(1);
    handler->start(0);
    run({"--port", QString::number(handler->udpPort()), "--signal", signalArg(5)});
    ASSERT_TRUE(ToolPumpUntil([&] { return !values.empty(); }));
    EXPECT_EQ(values.front(), 5u);
}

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
        line = line.substr(0, line.find('#'));
        const std::size_t equals = line.find('=');
        if (equals == std::string::npos) continue;
        const auto found = ids.find(line.substr(0, equals));
        ASSERT_NE(found, ids.end()) << line;
        wanted[found->second] = static_cast<std::uint32_t>(std::stoul(line.substr(equals + 1)));
    }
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
    unregister_signal_callback(watched);
}

}  // namespace

#endif
