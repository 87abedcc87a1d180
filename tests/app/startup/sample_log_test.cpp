// The sample as scripts/run starts it, in a fresh process, with its log's own
// budget of lines a second (the other sample tests keep every line), and
// value changes sent over UDP as soon as the start-up's ready line
// "Stopping:RTOS:initVdata" is out, in the start's busiest seconds:
// - the stores that the start reads and the chosen theme's colour file
//   damaged with random bytes, and a packet of four changing signals: each
//   damaged store is named with its file in a line of its own, each change
//   is in the log with its signal's name and value, and the log is text (no
//   byte of the damaged files reaches it as a control byte);
// - the sample vehicle, five changes and the vehicle again, all at once:
//   every value each of the five took is in the log with its signal's name,
//   in its order, none of them counted only;
// - reverse sent while the program starts, once its vehicle data is
//   connected, and the sample vehicle (parked) after it: the program takes
//   both values, and both are in the log with the signal's name, in their
//   order;
// and no second of the stamps carries more than 100 lines, the exit's
// included.

#include <gtest/gtest.h>

#include <cstdio>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <algorithm>
#include <cctype>
#include <map>
#include <random>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "app/event_loop.h"
#include "app/log_output.h"
#include "app/startup/power_life_cycle.h"
#include "hmi/controller/hmi_data.h"
#include "plix/binding/pools/pools_group1.h"
#include "plix/binding/pools/pools_group2.h"
#include "plix/binding/pools/pools_group4.h"
#include "support/child_process.h"
#include "support/logged_changes.h"
#include "support/printable_text.h"
#include "support/whole_run.h"
#include "support/temp_dir.h"
#include "support/wait_for.h"
#include "vehicle/link/vdata_handler.h"
#include "sample_child.h"
#include "test_paths.h"

namespace fs = std::filesystem;

namespace {

// The four signals of the frame (the dome light's and the headlights'
// availability and setting, which nothing at start sets), each turning 1.
const char* const kChanged[][2] = {
    {"4955", "VCDLS_DomeLgtAval"},
    {"4956", "VCDLS_DomeLgtCurrSeltnVal"},
    {"1366", "FTPP_VirtCtlHdPrkLmpsAvalAuth"},
    {"1363", "FTPP_HdPrkLmpsCurrSeltnValAuth"},
};

bool FrameArrived() {
    return static_cast<int>(VCDLS_DomeLgtAval.value()) == 1 && static_cast<int>(VCDLS_DomeLgtCurrSeltnVal.value()) == 1 &&
           static_cast<int>(FTPP_VirtCtlHdPrkLmpsAvalAuth.value()) == 1 &&
           static_cast<int>(FTPP_HdPrkLmpsCurrSeltnValAuth.value()) == 1;
}

// The stores the start reads, damaged.
const char* const kDamaged[] = {"hudControls", "OPD_Reminder", "PPSAuxSwitches"};

constexpr char kSent[] = "sent.txt";

// ---------------------------------------------------------------- child side

bool Contains(const std::string& file, const std::string& text) {
    std::ifstream in(file, std::ios::binary);
    std::stringstream content;
    content << in.rdbuf();
    return content.str().find(text) != std::string::npos;
}

// The packets that tools/vdata_send.py sends with these arguments, caught
// on a loopback socket of the test's own (empty when none came).
std::vector<std::string> PacketsOf(const std::string& arguments) {
    const int fd = ::socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0);
    if (fd < 0) return {};
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t size = sizeof address;
    std::vector<std::string> packets;
    if (::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0 &&
        ::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &size) == 0) {
        const std::string command = "python3 " TALVO_SOURCE_DIR "/tools/vdata_send.py --port " +
                                    std::to_string(ntohs(address.sin_port)) + " --memory sent.frames " + arguments;
        if (std::system(command.c_str()) == 0) {
            // Sent before the tool ended: waiting in the socket.
            char buffer[65536];
            for (ssize_t n; (n = ::recv(fd, buffer, sizeof buffer, MSG_DONTWAIT)) > 0;)
                packets.emplace_back(buffer, static_cast<std::size_t>(n));
        }
    }
    ::close(fd);
    return packets;
}

// The four signals' packets.
std::vector<std::string> FramePackets() {
    std::string arguments;
    for (const auto& signal : kChanged) arguments += std::string(" --signal ") + signal[1] + "=1";
    return PacketsOf(arguments);
}

// Sends the packets to the program's vehicle-data port, all at once; false
// when one did not go out.
bool Send(std::uint16_t udp, const std::vector<std::string>& packets) {
    if (packets.empty()) return false;
    const int fd = ::socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0);
    sockaddr_in to{};
    to.sin_family = AF_INET;
    to.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    to.sin_port = htons(udp);
    bool sent = fd >= 0;
    for (const std::string& packet : packets)
        sent = sent && ::sendto(fd, packet.data(), packet.size(), 0, reinterpret_cast<sockaddr*>(&to), sizeof to) ==
                           static_cast<ssize_t>(packet.size());
    if (fd >= 0) ::close(fd);
    return sent;
}

// Writes the mark that everything went out, whole before it is seen: the
// run powers off once it is there.
void MarkSent() {
    std::ofstream(std::string(kSent) + ".part") << "sent\n";
    std::rename((std::string(kSent) + ".part").c_str(), kSent);
}

// The packets as soon as the start-up's ready line is in the log (the
// program's own standard output, "out.txt"), then the mark.
void SendAtTheReadyLine(std::uint16_t udp, const std::vector<std::string>& packets) {
    if (talvo::test::WaitFor([] { return Contains("out.txt", "\nStopping:RTOS:initVdata\n"); },
                             std::chrono::seconds(120)) &&
        Send(udp, packets))
        MarkSent();
}

// Once the controls home shows, the mark is there and `arrived` holds, the
// sender is joined and the program powers off.
void PowerOffOnceSentAnd(std::thread& sender, bool (*arrived)()) {
    plix::PostToMainLoop([&sender, arrived] {
        new talvo::test::SampleWhen(
            [arrived] {
                return Data_TICK_COUNTER.value() >= 3 && talvo::test::SampleShown("6001") &&
                       ::access(kSent, F_OK) == 0 && arrived();
            },
            [&sender] {
                if (sender.joinable()) sender.join();
                PowerOffOnRequest();
            });
    });
}

// The frame goes out as soon as the ready line is in the log (the program's
// own standard output, "out.txt"); the program powers off once the controls
// home shows and the four values have arrived.
TALVO_CHILD_TEST(SampleLogChild, Run) {
    // The sender is joined before the power-off (it has written its mark by
    // then), so no thread of the test runs on through the exit.
    static std::thread sender;
    talvo::test::RunSample([](std::uint16_t udp) {
        plix::ProcessLogOutput().setLinesPerSecond(plix::LogOutput::kLinesPerSecond);
        sender = std::thread([udp, packets = FramePackets()] { SendAtTheReadyLine(udp, packets); });
        PowerOffOnceSentAnd(sender, FrameArrived);
    });
}

// --------------------------------------------------------------- parent side

TEST(SampleLog, DamagedStoresAndAFramesChangesOfTheBusiestSecondsAreNamedWithinTheBudget) {
    if (talvo::test::InTestChild()) GTEST_SKIP();
    if (talvo::test::WholeRunAfterCtest()) GTEST_SKIP() << talvo::test::kRunApart;
    talvo::test::ScopedTempDir dir{false};
    const fs::path run = dir.path() / "run";
    fs::copy(TALVO_SAMPLE_DIR, run, fs::copy_options::recursive);
    // Random bytes, none of them white space (which would end a store's
    // first word at once and leave an empty store) or "=" (random pairs
    // would be read as a store of other keys).
    std::mt19937 random(152);
    for (const char* store : kDamaged) {
        std::string bytes(300, '\0');
        for (char& byte : bytes) {
            byte = static_cast<char>(random() % 256);
            if (std::isspace(static_cast<unsigned char>(byte)) || byte == '=') byte = 'x';
        }
        std::ofstream(run / store, std::ios::binary | std::ios::trunc) << bytes;
    }
    // Theme 1 chosen, its colours random bytes of every value.
    std::ofstream(run / "ThemesReminderData.txt", std::ios::trunc) << "Themes_Reminder=1,Themes_type=0,";
    {
        std::string bytes(2000, '\0');
        for (char& byte : bytes) byte = static_cast<char>(random() % 256);
        std::ofstream(run / "Themes/1/skincolor.txt", std::ios::binary | std::ios::trunc) << bytes;
    }
    const int exitCode = talvo::test::RunTestsInChild("SampleLogChild.Run", run.string(), std::chrono::seconds(240));
    const std::string log = talvo::test::ReadTextFile(run / "out.txt");
    ASSERT_TRUE(fs::exists(run / kSent)) << log;
    EXPECT_EQ(exitCode, 0);

    std::map<std::string, long> linesOfStamp;
    std::map<std::string, int> namingLines;
    std::istringstream lines(log);
    for (std::string line; std::getline(lines, line);) {
        if (line.size() > 19 && line.compare(19, 7, " [PLIX]") == 0) ++linesOfStamp[line.substr(0, 19)];
        // A line of its own: not one that ends folds together.
        if (line.find("[Log] ") != std::string::npos) continue;
        for (const char* store : kDamaged)
            if (line.find(store) != std::string::npos) ++namingLines[store];
    }
    for (const char* store : kDamaged) EXPECT_GT(namingLines[store], 0) << store << " named in no line of its own";
    EXPECT_NE(log.find("Theme colour line dropped, skincolor.txt, "), std::string::npos);
    std::string why;
    EXPECT_TRUE(talvo::test::PrintableLines(log, why)) << why;
    const auto changes = talvo::test::LoggedChanges(log);
    for (const auto& signal : kChanged) {
        const auto found = changes.find(signal[1]);
        EXPECT_TRUE(found != changes.end() &&
                    std::find(found->second.values.begin(), found->second.values.end(), "1") != found->second.values.end())
            << signal[1];
    }
    for (const auto& [stamp, count] : linesOfStamp)
        EXPECT_LE(count, static_cast<long>(plix::LogOutput::kLinesPerSecond)) << stamp;
}

// ------------------------------------------- a busy start's value changes

// Five signals of the sample vehicle: the value that five changes sent
// between two sendings of the vehicle give each, and the vehicle's.
struct BusyChange {
    const char* signal;
    const char* changed;
    const char* vehicle;
};
const BusyChange kBusyChanges[] = {
    {"VCTLS_CurrSeltnVal", "2", "4"},    {"IndTmpStngStFL", "6", "4"},      {"OnePedDrvCstCurrSetVal", "3", "1"},
    {"VCFLFS_CurrSeltnVal", "1", "2"},   {"VCFLRS_CurrSeltnVal", "1", "2"},
};

bool VehicleValuesBack() {
    return static_cast<int>(VCTLS_CurrSeltnVal.value()) == 4 && static_cast<int>(IndTmpStngStFL.value()) == 4 &&
           static_cast<int>(OnePedDrvCstCurrSetVal.value()) == 1 && static_cast<int>(VCFLFS_CurrSeltnVal.value()) == 2 &&
           static_cast<int>(VCFLRS_CurrSeltnVal.value()) == 2;
}

// The sample vehicle (as scripts/run sends it), five changes and the vehicle
// once more, all sent at once as soon as the ready line is out: some 350
// value changes in the start's busiest second, five signals changing three
// times. The program powers off once the five have the vehicle's values
// again.
TALVO_CHILD_TEST(SampleLogChild, BusyStart) {
    static std::thread sender;
    talvo::test::RunSample([](std::uint16_t udp) {
        plix::ProcessLogOutput().setLinesPerSecond(plix::LogOutput::kLinesPerSecond);
        std::string changes;
        for (const BusyChange& change : kBusyChanges)
            changes += std::string(" --signal ") + change.signal + "=" + change.changed;
        const std::string vehicle = " --file vehicle_state.txt";
        std::vector<std::string> packets = PacketsOf(vehicle);
        for (const std::string& arguments : {changes, vehicle}) {
            const std::vector<std::string> more = PacketsOf(arguments);
            packets.insert(packets.end(), more.begin(), more.end());
        }
        sender = std::thread([udp, packets] { SendAtTheReadyLine(udp, packets); });
        PowerOffOnceSentAnd(sender, VehicleValuesBack);
    });
}

TEST(SampleLog, ABusyStartsValueChangesAreEachNamedWithTheirValuesWithinTheBudget) {
    if (talvo::test::InTestChild()) GTEST_SKIP();
    if (talvo::test::WholeRunAfterCtest()) GTEST_SKIP() << talvo::test::kRunApart;
    talvo::test::ScopedTempDir dir{false};
    const fs::path run = dir.path() / "run";
    fs::copy(TALVO_SAMPLE_DIR, run, fs::copy_options::recursive);
    const int exitCode = talvo::test::RunTestsInChild("SampleLogChild.BusyStart", run.string(), std::chrono::seconds(240));
    const std::string log = talvo::test::ReadTextFile(run / "out.txt");
    ASSERT_TRUE(fs::exists(run / kSent)) << log;
    EXPECT_EQ(exitCode, 0);

    // Each of the five signals shows the vehicle's value, the change's and the
    // vehicle's again, in that order, none of them counted only.
    const auto changes = talvo::test::LoggedChanges(log);
    for (const BusyChange& change : kBusyChanges) {
        SCOPED_TRACE(change.signal);
        const auto found = changes.find(change.signal);
        ASSERT_NE(found, changes.end()) << log;
        EXPECT_EQ(found->second.leftOut, 0);
        const std::vector<std::string>& values = found->second.values;
        auto at = values.begin();
        for (const char* value : {change.vehicle, change.changed, change.vehicle}) {
            at = std::find(at, values.end(), value);
            ASSERT_NE(at, values.end()) << value << " after the values before it, of " << ::testing::PrintToString(values);
            ++at;
        }
    }
    std::map<std::string, long> linesOfStamp;
    std::istringstream lines(log);
    for (std::string line; std::getline(lines, line);) {
        if (line.size() > 19 && line.compare(19, 7, " [PLIX]") == 0) ++linesOfStamp[line.substr(0, 19)];
        EXPECT_EQ(line.find("lines of [VDataPool]"), std::string::npos) << "a change counted: " << line;
    }
    for (const auto& [stamp, count] : linesOfStamp)
        EXPECT_LE(count, static_cast<long>(plix::LogOutput::kLinesPerSecond)) << stamp;
}

// ------------------------------------ a value sent while the program starts

// The vehicle's motion: 3 is reverse; the sample vehicle has it parked (0).
const char kMotion[] = "VMMP_VehMtnMvmtStatAuth";

// The motion values the program took, in their order.
std::vector<int>& MotionValues() {
    static std::vector<int> values;
    return values;
}

bool ReverseThenParked() {
    const std::vector<int>& values = MotionValues();
    const auto reverse = std::find(values.begin(), values.end(), 3);
    return reverse != values.end() && std::find(reverse, values.end(), 0) != values.end();
}

// Reverse while the program starts, as soon as its vehicle data is
// connected, and the sample vehicle (parked) after it, as scripts/run sends
// it: the program reads both once its main loop runs, in the start's
// busiest second. It powers off once it has taken both.
TALVO_CHILD_TEST(SampleLogChild, ValueSentDuringTheStart) {
    static std::thread sender;
    talvo::test::RunSample([](std::uint16_t udp) {
        plix::ProcessLogOutput().setLinesPerSecond(plix::LogOutput::kLinesPerSecond);
        std::vector<std::string> packets = PacketsOf(std::string(" --signal ") + kMotion + "=3");
        const std::vector<std::string> vehicle = PacketsOf(" --file vehicle_state.txt");
        packets.insert(packets.end(), vehicle.begin(), vehicle.end());
        sender = std::thread([udp, packets] {
            if (talvo::test::WaitFor([] { return VDataHandler::connectionDone(); }, std::chrono::seconds(120)) &&
                Send(udp, packets))
                MarkSent();
        });
        plix::PostToMainLoop(
            [] { VMMP_VehMtnMvmtStatAuth.bind([] { MotionValues().push_back(VMMP_VehMtnMvmtStatAuth.value()); }); });
        PowerOffOnceSentAnd(sender, ReverseThenParked);
    });
}

TEST(SampleLog, AValueSentDuringTheStartIsTakenAndNamedInTheLogBeforeTheVehiclesValue) {
    if (talvo::test::InTestChild()) GTEST_SKIP();
    if (talvo::test::WholeRunAfterCtest()) GTEST_SKIP() << talvo::test::kRunApart;
    talvo::test::ScopedTempDir dir{false};
    const fs::path run = dir.path() / "run";
    fs::copy(TALVO_SAMPLE_DIR, run, fs::copy_options::recursive);
    const int exitCode =
        talvo::test::RunTestsInChild("SampleLogChild.ValueSentDuringTheStart", run.string(), std::chrono::seconds(240));
    const std::string log = talvo::test::ReadTextFile(run / "out.txt");
    // The child powers off only once the program has taken reverse, then parked.
    ASSERT_TRUE(fs::exists(run / kSent)) << log;
    EXPECT_EQ(exitCode, 0) << log;

    const auto changes = talvo::test::LoggedChanges(log);
    const auto found = changes.find(kMotion);
    ASSERT_NE(found, changes.end()) << log;
    const std::vector<std::string>& values = found->second.values;
    const auto reverse = std::find(values.begin(), values.end(), "3");
    ASSERT_NE(reverse, values.end()) << ::testing::PrintToString(values);
    EXPECT_NE(std::find(reverse, values.end(), "0"), values.end()) << ::testing::PrintToString(values);
    EXPECT_EQ(found->second.leftOut, 0);
}

}  // namespace
