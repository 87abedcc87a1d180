#include <gtest/gtest.h>

#include <QProcess>
#include <QTemporaryDir>
#include <QThread>
#include <memory>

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
bool PumpUntil(Condition condition) {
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
    ASSERT_TRUE(PumpUntil([&] { return !values.empty(); }));
    EXPECT_EQ(values.front(), 5u);
}

TEST_F(VDataSendTool, SendsSplitPacketsOverTcp) {
    QTemporaryDir dir;
    const QString ready = dir.filePath("port");
    run({"--tcp", "--split", "--port", "0", "--ready-file", ready, "--signal", signalArg(6)});
    QFile portFile(ready);
    ASSERT_TRUE(PumpUntil([&] { return portFile.exists() && portFile.size() > 0; }));
    ASSERT_TRUE(portFile.open(QIODevice::ReadOnly));
    handler->setTcpPort(static_cast<std::uint16_t>(portFile.readAll().trimmed().toUInt()));
    handler->start(0);
    ASSERT_TRUE(PumpUntil([&] { return !values.empty(); }));
    EXPECT_EQ(values, std::vector<std::uint32_t>{6});
}

}  // namespace

#endif
