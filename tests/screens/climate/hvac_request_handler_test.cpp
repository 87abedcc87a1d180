// The climate request sender: which set or signal each function writes, the
// responder answering a set request before the write and a single-signal
// request after it, the "no action" 12 ticks later, and the refusals.

#include <gtest/gtest.h>

#include "climate_fixture.h"
#include "screens/climate/hvac_request_handler.h"
#include "screens/climate/hvac_simulation.h"
#include "support/fresh_process.h"
#include "support/log_capture.h"

namespace {

using talvo::test::LogCapture;
using talvo::test::Texts;
using vz::csm::HvacRequestHandler;
using vz::csm::HvacSimulation;

using Map16 = std::map<std::uint16_t, std::uint16_t>;
using Map32 = std::map<std::uint16_t, std::int32_t>;

// Sends requests for single climate functions and checks what goes out, when, and what the
// simulated responder changes. A handler is built for one function type, which decides the signal
// set or single signal it may write. The argument type then selects the form: unsigned map, signed
// map or one byte. After a hold of 12 ticks the request is released by an empty set or a 0. Most
// sending tests build the responder first, so that its start values cannot overwrite the ones they
// prepare.
class ClimateRequests : public talvo::test::ClimateFixture {
protected:
    // What the indication `name` held whenever something was sent.
    void watchWhileSending(const char* name, std::function<int()> read) {
        auto& hooks = vz::inc::vdata::link_detail::SendHooks();
        // The hooks already installed are copied and called at the end of the new ones, so
        // requests are still recorded as before. The new hooks hold this fixture's address and
        // must not be called after it is gone.
        auto signal = hooks.signal;
        auto set = hooks.signalSet;
        hooks.signal = [this, signal, name, read](const auto& value) {
            // Read before passing the value on, so the entry shows the indication at the moment of
            // the write.
            seen.push_back(std::string(name) + "=" + std::to_string(read()));
            return signal(value);
        };
        hooks.signalSet = [this, set, name, read](const auto& value) {
            seen.push_back(std::string(name) + "=" + std::to_string(read()));
            return set(value);
        };
    }
    Texts seen;
};

TEST_F(ClimateRequests, EachFunctionKnowsItsSetOrSignal) {
    struct Case {
        HvacType type;
        int set;     // -1: none
        int signal;  // -1: none
    };
    // No row has both a set and a signal. Types 5 and 20 write a single signal, types 12, 17, 18
    // and 21 have neither, and the rest share the sets 8, 9, 49 and 51.
    const Case cases[] = {{0, 9, -1},   {1, 9, -1},   {2, 49, -1},  {3, 51, -1},  {4, 8, -1},  {5, -1, 1786},
                          {6, 8, -1},   {7, 8, -1},   {8, 9, -1},   {9, 8, -1},   {10, 9, -1}, {11, 8, -1},
                          {12, -1, -1}, {17, -1, -1}, {18, -1, -1}, {20, -1, 1783}, {21, -1, -1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        const HvacRequestHandler handler(c.type);
        EXPECT_EQ(handler.signalSetId() ? int{*handler.signalSetId()} : -1, c.set);
        EXPECT_EQ(handler.signalId() ? int{*handler.signalId()} : -1, c.signal);
    }
}

TEST_F(ClimateRequests, ASetIsAnsweredBeforeItIsWrittenAndReleasedTwelveTicksLater) {
    HvacSimulation::instance();
    watchWhileSending("IndBlwStngLvlFrt", [] { return IndBlwStngLvlFrt.value(); });
    LogCapture log;
    HvacRequestHandler(hvac_type::FrontFan).sendRequest(Map16{{1679, 3}, {1680, 1}});
    EXPECT_EQ(take(), (Texts{"set 8 {1679=3 1680=1}"}));
    // The level already reads 3 while the set is being written, so the answer came first.
    EXPECT_EQ(seen, (Texts{"IndBlwStngLvlFrt=3"}));
    EXPECT_TRUE(log.contains("[HvacSimulation] sendSimulationResponse:, 1679, 3"));
    EXPECT_TRUE(log.contains("[HvacSimulation] sendSimulationResponse:, 1680, 1"));
    EXPECT_EQ(ticksUntilSent(), 12);
    EXPECT_EQ(take(), (Texts{"set 8 {}"}));
    // Well over a second hold passes without another write, so the release is sent once.
    tick(30);
    EXPECT_TRUE(take().empty());
}

TEST_F(ClimateRequests, ASingleSignalIsWrittenBeforeItIsAnswered) {
    HvacSimulation::instance();
    // The two sides start apart, 64 and 20, so that the copy from left to right is visible once
    // they are synchronised.
    IndTmpStngLvlFL.set(64);
    IndTmpStngLvlFR.set(20);
    watchWhileSending("IndSYNC_All", [] { return int{IndSYNC_All.value()}; });
    HvacRequestHandler(hvac_type::Sync).sendRequest(std::uint8_t{1});
    EXPECT_EQ(take(), (Texts{"1786=1"}));
    // Still 0 during the write and true afterwards, the opposite order to a set request.
    EXPECT_EQ(seen, (Texts{"IndSYNC_All=0"}));
    EXPECT_TRUE(IndSYNC_All.value());
    EXPECT_EQ(IndTmpStngLvlFR.value(), 64);
    EXPECT_EQ(ticksUntilSent(), 12);
    // A single signal is released by writing 0, where a set is released by an empty set.
    EXPECT_EQ(take(), (Texts{"1786=0"}));
}

TEST_F(ClimateRequests, TheSignedFormIsHeldTwoHundredFiftyMilliseconds) {
    HvacSimulation::instance();
    IndTmpStngLvlFL.set(41);
    // The 32-bit map selects the signed form, so -1 goes out as it is. The answer takes the level
    // from 41 down to 35.
    HvacRequestHandler(hvac_type::LeftTemperature).sendRequest(Map32{{1704, -1}});
    EXPECT_EQ(IndTmpStngLvlFL.value(), 35);
    EXPECT_EQ(take(), (Texts{"set 9 {1704=-1}"}));
    EXPECT_EQ(ticksUntilSent(), 12);
    EXPECT_EQ(take(), (Texts{"set 9 {}"}));
}

TEST_F(ClimateRequests, AFunctionWithoutTheIdSendsAndAnswersNothing) {
    HvacSimulation::instance();
    LogCapture log;
    HvacRequestHandler(hvac_type::RearControls).sendRequest(Map16{{1685, 1}});
    HvacRequestHandler(hvac_type::RearFan).sendRequest(Map32{{1704, 1}});
    // The front fan owns set 8 but no single signal, so the one-byte form is refused.
    HvacRequestHandler(hvac_type::FrontFan).sendRequest(std::uint8_t{1});
    EXPECT_EQ(log.lines(), (Texts{"[HvacRequestHandler] sendRequest: SignalSet not available",
                                  "[HvacRequestHandler] sendRequest: SignalSet not available",
                                  "[HvacRequestHandler] sendRequest: Signal not available"}));
    EXPECT_TRUE(take().empty());
    // An accepted 1685=1 would turn this on, so it shows that the refused request got no answer
    // either.
    EXPECT_FALSE(IndFrtHVAC_On.value());
}

// A second request of the same set within the hold replaces the first: only
// the second one's "no action" goes out, 12 ticks after it. One of another
// set sends the first one's "no action" at once.
TEST_F(ClimateRequests, ALaterRequestReplacesThePendingOne) {
    HvacSimulation::instance();
    HvacRequestHandler(hvac_type::FrontFan).sendRequest(Map16{{1679, 2}, {1680, 1}});
    // Leaves 7 ticks of the first hold. A release after 7 ticks instead of the expected 12 would
    // mean the first hold was still running.
    tick(5);
    HvacRequestHandler(hvac_type::Power).sendRequest(Map16{{1685, 1}});
    EXPECT_EQ(take(), (Texts{"set 8 {1679=2 1680=1}", "set 8 {1685=1}"}));
    EXPECT_EQ(ticksUntilSent(), 12);
    EXPECT_EQ(take(), (Texts{"set 8 {}"}));

    // Power writes set 8 and recirculation set 9. The pending release of set 8 therefore goes out
    // between the two requests, not 12 ticks later.
    HvacRequestHandler(hvac_type::Power).sendRequest(Map16{{1685, 1}});
    HvacRequestHandler(hvac_type::Recirculation).sendRequest(Map16{{1701, 1}});
    EXPECT_EQ(take(), (Texts{"set 8 {1685=1}", "set 8 {}", "set 9 {1701=1}"}));
}

// The responder is built by the first climate request of the process, which
// sees its start indications before its own answer.
TEST_F(ClimateRequests, TheFirstRequestSetsTheStartIndicationsBeforeItsAnswer) {
    talvo::test::InFreshProcess([] {
        // Proves the responder does not exist yet. If it did, the start values would already be in
        // place and the order could not be seen.
        ASSERT_EQ(HvacSimulation::registered(), nullptr);
        Texts atAnswer;
        // The answer to 1685=1 changes this indication, so the callback copies the other five at
        // that very moment. Their expected values are the start values, which must therefore have
        // been written earlier.
        const auto handle = IndFrtHVAC_On.bind([&] {
            atAnswer = {std::to_string(VirtCtlHtdVntStSwFrtAval.value()), std::to_string(IndBlwStngStFrt.value()),
                        std::to_string(IndTmpStngStFL.value()), std::to_string(IndTmpStngStFR.value()),
                        std::to_string(HvacRearControlsVisible.value())};
        });
        HvacRequestHandler(hvac_type::Power).sendRequest(Map16{{1685, 1}});
        // The callback refers to a local variable, so it is removed before that variable goes out
        // of scope.
        IndFrtHVAC_On.unbind(handle);
        EXPECT_EQ(atAnswer, (Texts{"1", "2", "4", "4", "1"}));
        EXPECT_EQ(IndBlwStngStFrt.value(), 2);
    });
}

}  // namespace
