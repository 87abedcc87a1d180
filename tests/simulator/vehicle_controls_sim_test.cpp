// The vehicle-controls stand-in answers a request value of its table, sent as
// a single signal or in a signal set, with the status value as vehicle data:
// the callback registered for the status gets it on the main loop after the
// send, and a request value that changes several statuses sets each of them
// in table order. A toggling answer turns the value it answered last, a
// request that every value answers takes its status to the value asked
// for; a request value without a line, the "no action" that the head unit
// sends by itself (also where a request takes its value), and a signal it
// does not answer, get nothing; every request still goes on to the sender
// installed before. A PIN typed on the key pad is answered as the sample
// vehicle does: its PIN accepted, another "incorrect" with one attempt less,
// or locked out with none left. A car put back to statuses it held before
// reports them, and the stand-in answers on from them.

#include "simulator/vehicle_controls_sim.h"

#include <gtest/gtest.h>

#include <optional>
#include <utility>
#include <vector>

#include "plix/binding/pools/pools_group3.h"
#include "support/main_loop_runner.h"
#include "vehicle/link/signal_decoder.h"
#include "vehicle/link/vdata_client.h"

namespace {

namespace vdata = vz::inc::vdata;

constexpr std::uint16_t kDomeLightRequest = 4952;  // VCDLR_DomeLgt, in signal set 25
constexpr std::uint16_t kDomeLightStatus = 4956;   // VCDLS_DomeLgtCurrSeltnVal
constexpr std::uint16_t kTractionRequest = 4371;   // TCSCurrStReq
constexpr std::uint16_t kTractionStatus = 4370;    // TCSCurStat
constexpr std::uint16_t kStabilityRequest = 5065;  // VehStbEnhCurrStReq
constexpr std::uint16_t kStabilityStatus = 5066;   // VehStbEnhcmntCurStat
constexpr std::uint16_t kCompetitiveStatus = 5062; // VehStbCompMdCurStat
constexpr std::uint16_t kParkAssistButton = 2855;  // PASftBtnSeltdStatRw
constexpr std::uint16_t kParkAssistStatus = 3117;  // PrkAsstActIndCmnd
constexpr std::uint16_t kConversationRequest = 1570;  // HMIInCarVcCommCtl
constexpr std::uint16_t kConversationStatus = 1571;   // HMIInCarVcCommSts
constexpr std::uint16_t kReserveRequest = 6678;       // OffbrdEngyXferMinSOCReq
constexpr std::uint16_t kReserveStatus = 6679;        // OffbrdEngyXferMinSOCResp
constexpr std::uint16_t kOutletsTimeRequest = 6702;   // OtltsOffPwrModeTmrReqVal, minutes
constexpr std::uint16_t kOutletsTimeStatus = 6698;    // OtltsOffPwrMdTmrRespVal
constexpr std::uint16_t kBrightnessRequest = 2785;    // NtVsnVidBrghtnsUserReq: 1 up, 2 down
constexpr std::uint16_t kBrightnessStatus = 2784;     // NtVsnVidBrghtnsSts, levels 1 to 7

vdata::signal_value Value(std::uint16_t id, int value) {
    vdata::signal_value v;
    v.signal_id = id;
    v.value_type = vdata::kValueEnumerated;
    v.setInt32(value);
    return v;
}

TEST(VehicleControlsSim, ItAnswersTheRequestsOfItsTableWithTheirStatus) {
    // The statuses' callbacks, where the link registers them.
    std::vector<std::pair<std::uint16_t, int>> answers;
    const std::vector<std::uint16_t> statuses = {kDomeLightStatus,   kTractionStatus,     kStabilityStatus,
                                                 kCompetitiveStatus, kParkAssistStatus,   kConversationStatus,
                                                 kReserveStatus,     kOutletsTimeStatus,  kBrightnessStatus};
    const auto registerStatuses = [&](bool on) {
        auto lock = vdata::link_detail::LockForChange();
        auto& callbacks = vdata::link_detail::Decoder().signalCallbacks;
        for (std::uint16_t id : statuses) {
            if (!on) {
                callbacks.erase(id);
                continue;
            }
            callbacks[id] = [&answers](const vdata::signal_value& v) {
                EXPECT_EQ(v.status, vdata::kStatusValid);
                answers.emplace_back(v.signal_id, v.asInt32());
                return vdata::kVDataOk;
            };
        }
    };
    registerStatuses(true);
    std::vector<std::uint16_t> passedOn;
    auto& hooks = vdata::link_detail::SendHooks();
    const auto saved = hooks;
    hooks.signal = [&passedOn](const vdata::signal_value& v) {
        passedOn.push_back(v.signal_id);
        return vdata::kVDataOk;
    };
    hooks.signalSet = [&passedOn](const vdata::signal_set_value& set) {
        passedOn.push_back(set.set_id);
        return vdata::kVDataOk;
    };
    vz::csm::InstallVehicleControlsSim();
    vz::csm::InstallVehicleControlsSim();  // installed once

    struct Case {
        const char* what;
        std::uint16_t request;
        int value;
        bool inSet;
        std::vector<std::pair<std::uint16_t, int>> answers;
        bool noAction = false;  // sent as the head unit's own "no action"
    };
    const Case cases[] = {
        {"dome light on, in its set", kDomeLightRequest, 1, true, {{kDomeLightStatus, 1}}},
        {"dome light off", kDomeLightRequest, 2, true, {{kDomeLightStatus, 2}}},
        {"the set's no action", kDomeLightRequest, 0, true, {}},
        {"traction control off", kTractionRequest, 1, false,
         {{kTractionStatus, 1}, {kStabilityStatus, 0}, {kCompetitiveStatus, 1}}},
        {"stability control off, and traction with it", kStabilityRequest, 1, false,
         {{kTractionStatus, 1}, {kStabilityStatus, 1}, {kCompetitiveStatus, 1}}},
        {"traction control on, and stability with it", kTractionRequest, 2, false,
         {{kTractionStatus, 0}, {kStabilityStatus, 0}, {kCompetitiveStatus, 1}}},
        {"no action", kTractionRequest, 0, false, {}},
        {"the park-assist button", kParkAssistButton, 1, false, {{kParkAssistStatus, 1}}},
        {"pressed again", kParkAssistButton, 1, false, {{kParkAssistStatus, 0}}},
        {"a signal it does not answer", 5126, 1, false, {}},
        {"conversation enhance off: a request of 0", kConversationRequest, 0, false, {{kConversationStatus, 1}}},
        {"the no action after a request, of the same 0", kConversationRequest, 0, false, {}, true},
        {"a range reserve of 45 %", kReserveRequest, 45, false, {{kReserveStatus, 45}}},
        {"a range reserve of 100 %", kReserveRequest, 100, false, {{kReserveStatus, 100}}},
        {"the reserve's no action", kReserveRequest, 0, false, {}, true},
        {"the outlets kept on for 24 hours", kOutletsTimeRequest, 1440, false, {{kOutletsTimeStatus, 1440}}},
        {"the outlets kept on for 2 hours", kOutletsTimeRequest, 120, false, {{kOutletsTimeStatus, 120}}},
        {"the outlets' time's no action", kOutletsTimeRequest, 0, false, {}, true},
        // A level a step a press, from the vehicle's middle one, within its range.
        {"night vision a step brighter", kBrightnessRequest, 1, false, {{kBrightnessStatus, 5}}},
        {"and again", kBrightnessRequest, 1, false, {{kBrightnessStatus, 6}}},
        {"and again", kBrightnessRequest, 1, false, {{kBrightnessStatus, 7}}},
        {"no brighter than the brightest", kBrightnessRequest, 1, false, {{kBrightnessStatus, 7}}},
        {"a step darker", kBrightnessRequest, 2, false, {{kBrightnessStatus, 6}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        answers.clear();
        passedOn.clear();
        std::optional<vdata::NoActionSend> noAction;
        if (c.noAction) noAction.emplace();
        if (c.inSet) {
            vdata::signal_set_value set;
            set.set_id = 25;
            set.values = {Value(c.request, c.value)};
            EXPECT_EQ(send_signal_set(set), vdata::kVDataOk);
        } else {
            EXPECT_EQ(send_signal(Value(c.request, c.value)), vdata::kVDataOk);
        }
        noAction.reset();
        EXPECT_TRUE(answers.empty()) << "answered on the main loop, after the send";
        EXPECT_EQ(passedOn.size(), 1u) << "the earlier sender still sends";
        talvo::test::DrainMainLoop();
        EXPECT_EQ(answers, c.answers);
    }

    // What it answered last, and a car put back to other statuses: it
    // reports them, and a toggle turns from the value it was given.
    const auto answered = vz::csm::VehicleControlsAnswers();
    EXPECT_EQ(answered.at(kParkAssistStatus), 0);
    EXPECT_EQ(answered.at(kReserveStatus), 100);
    answers.clear();
    EXPECT_TRUE(vz::csm::ReportVehicleStatuses({{kParkAssistStatus, 1}, {kReserveStatus, 20}}));
    talvo::test::DrainMainLoop();
    EXPECT_EQ(answers, (std::vector<std::pair<std::uint16_t, int>>{{kParkAssistStatus, 1}, {kReserveStatus, 20}}));
    answers.clear();
    EXPECT_EQ(send_signal(Value(kParkAssistButton, 1)), vdata::kVDataOk);
    talvo::test::DrainMainLoop();
    EXPECT_EQ(answers, (std::vector<std::pair<std::uint16_t, int>>{{kParkAssistStatus, 0}}));

    vz::csm::UninstallVehicleControlsSim();
    answers.clear();
    EXPECT_EQ(send_signal(Value(kTractionRequest, 1)), vdata::kVDataOk);
    talvo::test::DrainMainLoop();
    EXPECT_TRUE(answers.empty()) << "uninstalled";
    registerStatuses(false);
    hooks = saved;
}

TEST(VehicleControlsSim, ItAnswersAPinAsTheSampleVehicleDoes) {
    constexpr std::uint16_t kRequest = 6771;       // VirtKeyPinToStrtScrnReq
    constexpr std::uint16_t kAttemptsLeft = 6769;  // VirtKeyPinToStrtRmnAtmp
    std::vector<std::pair<std::uint16_t, int>> answers;
    {
        auto lock = vdata::link_detail::LockForChange();
        auto& callbacks = vdata::link_detail::Decoder().signalCallbacks;
        for (std::uint16_t id : {kRequest, kAttemptsLeft})
            callbacks[id] = [&answers](const vdata::signal_value& v) {
                answers.emplace_back(v.signal_id, v.asInt32());
                if (v.signal_id == 6769) VirtKeyPinToStrtRmnAtmp.set(v.asInt32());
                return vdata::kVDataOk;
            };
    }
    auto& hooks = vdata::link_detail::SendHooks();
    const auto saved = hooks;
    hooks.signalSet = [](const vdata::signal_set_value&) { return vdata::kVDataOk; };
    vz::csm::InstallVehicleControlsSim();
    VirtKeyPinToStrtRmnAtmp.set(2);

    struct Case {
        const char* what;
        std::vector<int> digits;  // the six cells, 15: no digit
        std::vector<std::pair<std::uint16_t, int>> answers;
    };
    const Case cases[] = {
        {"a wrong PIN: one attempt less, incorrect", {0, 1, 2, 3, 15, 15}, {{kAttemptsLeft, 1}, {kRequest, 5}}},
        {"the key pad's no digit after it", {15, 15, 15, 15, 15, 15}, {}},
        {"the last attempt wrong: locked out", {9, 9, 9, 9, 15, 15}, {{kAttemptsLeft, 0}, {kRequest, 6}}},
        {"the sample vehicle's PIN: accepted", {1, 2, 3, 4, 15, 15}, {{kRequest, 3}}},
        {"its digits and one more: wrong", {1, 2, 3, 4, 5, 15}, {{kAttemptsLeft, 0}, {kRequest, 6}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        answers.clear();
        vdata::signal_set_value set;
        set.set_id = 40;
        for (std::size_t i = 0; i < c.digits.size(); ++i)
            set.values.push_back(Value(static_cast<std::uint16_t>(6758 + i), c.digits[i]));
        EXPECT_EQ(send_signal_set(set), vdata::kVDataOk);
        talvo::test::DrainMainLoop();
        EXPECT_EQ(answers, c.answers);
    }

    vz::csm::UninstallVehicleControlsSim();
    {
        auto lock = vdata::link_detail::LockForChange();
        auto& callbacks = vdata::link_detail::Decoder().signalCallbacks;
        callbacks.erase(kRequest);
        callbacks.erase(kAttemptsLeft);
    }
    VirtKeyPinToStrtRmnAtmp.set(0);
    hooks = saved;
}

// An hour added to the outlets' run is confirmed with the time left an hour
// longer; the "no action" after it asks for nothing.
TEST(VehicleControlsSim, ItConfirmsAnHourAddedToTheOutletsRun) {
    constexpr std::uint16_t kAddHour = 6700;  // OtltsOffPwrModeTmrAddTmReq
    constexpr std::uint16_t kTimeLeft = 6699;  // OtltsOffPwrMdTmrRmnVal
    std::vector<std::pair<std::uint16_t, int>> answers;
    {
        auto lock = vdata::link_detail::LockForChange();
        vdata::link_detail::Decoder().signalCallbacks[kTimeLeft] = [&answers](const vdata::signal_value& v) {
            answers.emplace_back(v.signal_id, v.asInt32());
            return vdata::kVDataOk;
        };
    }
    auto& hooks = vdata::link_detail::SendHooks();
    const auto saved = hooks;
    hooks.signalSet = [](const vdata::signal_set_value&) { return vdata::kVDataOk; };
    vz::csm::InstallVehicleControlsSim();
    OtltsOffPwrMdTmrRmnVal.set(15);

    for (const auto& [value, expected] : std::vector<std::pair<int, std::vector<std::pair<std::uint16_t, int>>>>{
             {1, {{kTimeLeft, 75}}}, {0, {}}}) {
        SCOPED_TRACE(value);
        answers.clear();
        vdata::signal_set_value set;
        set.set_id = 1;
        set.values.push_back(Value(kAddHour, value));
        EXPECT_EQ(send_signal_set(set), vdata::kVDataOk);
        talvo::test::DrainMainLoop();
        EXPECT_EQ(answers, expected);
    }
    EXPECT_EQ(vz::csm::VehicleControlsAnswers()[kTimeLeft], 75) << "the car put back reports it";

    vz::csm::UninstallVehicleControlsSim();
    {
        auto lock = vdata::link_detail::LockForChange();
        vdata::link_detail::Decoder().signalCallbacks.erase(kTimeLeft);
    }
    OtltsOffPwrMdTmrRmnVal.set(0);
    hooks = saved;
}

}  // namespace
