#pragma once
// Requests as the vehicle-data link sees them: the link's send hooks record
// every value and set handed to the client as text ("5099=1", "6678=40 dud1",
// "set 7 {1562=1}" with only the members that are not 0), and the test moves
// the 20 ms tick counter of the HMI controller itself.

#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <string>
#include <vector>

#include "hmi/controller/hmi_data.h"
#include "screens/virtual_controls/common/vdata_helper.h"
#include "vehicle/link/signal_decoder.h"
#include "vehicle/link/vdata_client.h"

namespace talvo::test {

using Texts = std::vector<std::string>;

// One request wrapper's call and what follows it: the values sent at once,
// after how many ticks the "no action" follows (kStanding: none follows) and
// what it is.
struct PulseCase {
    const char* name;
    std::function<void()> call;
    Texts now;
    int hold;
    Texts noAction;
};
constexpr int kStanding = -1;

class RequestFixture : public ::testing::Test {
protected:
    using signal_value = vz::inc::vdata::signal_value;

    void SetUp() override {
        vz::inc::vdata::InstallVDataClient();
        auto& hooks = vz::inc::vdata::link_detail::SendHooks();
        mSavedHooks = hooks;
        hooks.signal = [this](const signal_value& value) {
            values.push_back(value);
            sent.push_back(SignalText(value));
            noActions.push_back(vz::inc::vdata::SendingNoAction());
            return refusedSignals.count(value.signal_id) != 0 ? kRefused : vz::inc::vdata::kVDataOk;
        };
        hooks.signalSet = [this](const vz::inc::vdata::signal_set_value& set) {
            sent.push_back(SetText(set));
            noActions.push_back(vz::inc::vdata::SendingNoAction());
            return refusedSets.count(set.set_id) != 0 ? kRefused : vz::inc::vdata::kVDataOk;
        };
        vz::csm::VDataHelper::getInstance().ClearScreenTimer();
        Data_TICK_20MS.set(1000);
    }

    void TearDown() override {
        vz::csm::VDataHelper::getInstance().ClearScreenTimer();
        vz::inc::vdata::link_detail::SendHooks() = mSavedHooks;
    }

    static void tick(int count = 1) {
        for (int i = 0; i < count; ++i) Data_TICK_20MS.set(Data_TICK_20MS.value() + 1);
    }

    // What was sent since the last take.
    std::vector<std::string> take() {
        std::vector<std::string> taken;
        taken.swap(sent);
        values.clear();
        noActions.clear();
        return taken;
    }

    // Ticks one at a time until something is sent; the number of ticks it
    // took, or -1 when nothing was sent within the limit.
    int ticksUntilSent(int limit = 200) {
        for (int n = 1; n <= limit; ++n) {
            tick();
            if (!sent.empty()) return n;
        }
        return -1;
    }

    // Each case alone: its values at once, then its one "no action" after
    // its hold, or none at all.
    template <std::size_t N>
    void expectPulses(const PulseCase (&cases)[N]) {
        for (const PulseCase& c : cases) {
            SCOPED_TRACE(c.name);
            vz::csm::VDataHelper::getInstance().ClearScreenTimer();
            take();
            c.call();
            EXPECT_EQ(take(), c.now);
            if (c.hold == kStanding) {
                EXPECT_EQ(ticksUntilSent(30), -1);
            } else {
                EXPECT_EQ(ticksUntilSent(), c.hold);
                EXPECT_EQ(take(), c.noAction);
                EXPECT_EQ(ticksUntilSent(30), -1) << "one reset only";
            }
        }
    }

    static std::string SignalText(const signal_value& value) {
        const long long number =
            value.value_type == vz::inc::vdata::kValueBoolean ? value.value[0] : value.asInt32();
        std::string text = std::to_string(value.signal_id) + "=" + std::to_string(number);
        if (value.second_status != 0) text += " dud" + std::to_string(value.second_status);
        return text;
    }

    static std::string SetText(const vz::inc::vdata::signal_set_value& set) {
        std::string members;
        for (const signal_value& value : set.values) {
            if (value.asInt64() == 0) continue;
            members += (members.empty() ? "" : " ") + SignalText(value);
        }
        return "set " + std::to_string(set.set_id) + " {" + members + "}";
    }

    static constexpr vz::inc::vdata::vdata_status kRefused = static_cast<vz::inc::vdata::vdata_status>(255);

    std::vector<std::string> sent;
    std::vector<signal_value> values;
    // For each send since the last take: whether it was the request
    // service's own "no action" (SendingNoAction).
    std::vector<bool> noActions;
    std::set<std::uint16_t> refusedSignals;
    std::set<std::uint16_t> refusedSets;

private:
    vz::inc::vdata::link_detail::SendHookSet mSavedHooks;
};

}  // namespace talvo::test
