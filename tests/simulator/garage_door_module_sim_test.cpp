// The garage-door module's stand-in answers each command the head unit sends
// on the LIN channel with the module's status frame, on the main loop after
// the command: programming until the handheld remote's button is pressed,
// then the code programmed; the test transmitting; a deletion erased; an
// abort; the two program modes; whether it knows a channel (none once it lost
// it, until it is programmed again). A command it has done is followed by its
// idle report, and the LIN channel's observer still sees every command.

#include "simulator/garage_door_module_sim.h"

#include <gtest/gtest.h>

#include <array>
#include <vector>

#include "support/main_loop_runner.h"
#include "vehicle/link/rvs_lin_adapters.h"

namespace {

using ModuleFrame = std::array<int, 3>;  // executed action, channel, antenna status

TEST(GarageDoorModuleSim, ItAnswersEachCommandWithTheModulesStatus) {
    auto& lin = vz::csm::LinChannelAdapter::getInstance();
    std::vector<ModuleFrame> frames;
    lin.Init([&frames](const std::uint8_t* data, std::uint16_t length) {
        EXPECT_EQ(length, 6);
        frames.push_back({data[3] & 0x0F, data[3] >> 4, data[4]});
        return 1;
    });
    std::vector<int> observed;
    lin.setSendObserver([&observed](std::uint8_t action, std::uint8_t) { observed.push_back(action); });
    vz::csm::InstallGarageDoorModuleSim();
    vz::csm::InstallGarageDoorModuleSim();  // installed once

    const ModuleFrame idle{0, 0, 0};
    struct Case {
        const char* what;
        int action;  // the command sent, -1: the handheld remote's button, -2: the channel lost
        int channel;
        std::vector<ModuleFrame> frames;
    };
    const Case cases[] = {
        {"the handheld remote, nothing programming", -1, 0, {}},
        {"program channel 2", 1, 2, {{1, 2, 6}}},
        {"the handheld remote's button", -1, 0, {{1, 2, 3}, idle}},
        {"and again", -1, 0, {}},
        {"test channel 2", 3, 2, {{3, 2, 1}, idle}},
        {"delete channel 2", 4, 2, {{4, 2, 9}, idle}},
        {"delete every channel", 4, 15, {{4, 15, 9}, idle}},
        {"program, then abort", 1, 1, {{1, 1, 6}}},
        {"the abort", 5, 1, {{5, 1, 0}, idle}},
        {"the handheld remote after the abort", -1, 0, {}},
        {"the UR mode", 7, 3, {{7, 3, 11}, idle}},
        {"the D mode", 8, 3, {{8, 3, 12}, idle}},
        {"a command it does not answer", 6, 1, {}},
        {"whether it knows channel 2", 2, 2, {{2, 2, 0}, idle}},
        {"channel 2 lost", -2, 2, {}},
        {"whether it knows channel 2, lost", 2, 2, {{2, 0, 0}, idle}},
        {"program channel 2 again", 1, 2, {{1, 2, 6}}},
        {"the handheld remote's button for it", -1, 0, {{1, 2, 3}, idle}},
        {"whether it knows channel 2, programmed again", 2, 2, {{2, 2, 0}, idle}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        frames.clear();
        observed.clear();
        if (c.action == -2) {
            vz::csm::LoseGarageDoorRemote(static_cast<std::uint8_t>(c.channel));
        } else if (c.action < 0) {
            EXPECT_EQ(vz::csm::PressHandheldRemote(), !c.frames.empty());
        } else {
            lin.sendToLin(static_cast<std::uint8_t>(c.action), static_cast<std::uint8_t>(c.channel));
            EXPECT_TRUE(frames.empty()) << "answered on the main loop, after the command";
            EXPECT_EQ(observed, std::vector<int>{c.action}) << "the observer still sees it";
            talvo::test::DrainMainLoop();
        }
        EXPECT_EQ(frames, c.frames);
    }

    vz::csm::UninstallGarageDoorModuleSim();
    frames.clear();
    lin.sendToLin(3, 1);
    talvo::test::DrainMainLoop();
    EXPECT_TRUE(frames.empty()) << "uninstalled";
    lin.setSendObserver(nullptr);
    lin.unInit();
}

}  // namespace
