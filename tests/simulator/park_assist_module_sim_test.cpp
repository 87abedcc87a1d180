// The park-assist module's stand-in answers the driver's park-assist
// selection with the focus request and the park drawer's status while the
// head unit does not show park assist (its focus status last 0, or never
// sent), also with the focus request still at 2 after a manoeuvre that ended
// at status 0; and ends park assist (focus request and status 0) while the
// head unit shows it (focus status 1); every request goes on to the sender
// installed before.

#include "simulator/park_assist_module_sim.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "hmi/controller/hmi_data.h"
#include "plix/binding/bindable_data_pool.h"
#include "plix/binding/pools/pools_group2.h"
#include "plix/binding/vdata_enums.h"
#include "plix/binding/vdata_pool.h"
#include "support/main_loop_runner.h"
#include "vehicle/link/vdata_client.h"

namespace {

namespace vdata = vz::inc::vdata;

PLIX_VDATA_POOL(vdata::APAWI_FcsReq, SimFocusRequest, 114, vdata::APAWI_FcsReq(0), false);
PLIX_VDATA_POOL(vdata::APAWI_WrnIndReq, SimStatus, 116, vdata::APAWI_WrnIndReq(0), false);

int Focus() { return static_cast<int>(plix::VDataPool<vdata::APAWI_FcsReq, 0>::registry().lookup(114)->value()); }
int Status() { return static_cast<int>(plix::VDataPool<vdata::APAWI_WrnIndReq, 0>::registry().lookup(116)->value()); }
void SetFocus(int v) { plix::VDataPool<vdata::APAWI_FcsReq, 0>::registry().lookup(114)->set(vdata::APAWI_FcsReq(v)); }
void SetStatus(int v) {
    plix::VDataPool<vdata::APAWI_WrnIndReq, 0>::registry().lookup(116)->set(vdata::APAWI_WrnIndReq(v));
}

vdata::signal_value ApaRequest(std::uint16_t id, int value) {
    vdata::signal_value v;
    v.signal_id = id;
    v.value_type = vdata::kValueEnumerated;
    v.setInt32(value);
    return v;
}

TEST(ParkAssistModuleSim, TheParkAssistSelectionOpensTheParkDrawerAndEndsTheParkAssistThatRuns) {
    std::vector<std::uint16_t> passedOn;
    auto& hooks = vdata::link_detail::SendHooks();
    const auto saved = hooks.signal;
    hooks.signal = [&passedOn](const vdata::signal_value& v) {
        passedOn.push_back(v.signal_id);
        return vdata::kVDataOk;
    };
    vz::csm::InstallParkAssistModuleSim();
    vz::csm::InstallParkAssistModuleSim();  // installed once
    // A fresh stand-in for each case: it knows nothing of the head unit yet.
    const auto reinstall = [] {
        vz::csm::UninstallParkAssistModuleSim();
        vz::csm::InstallParkAssistModuleSim();
    };

    struct Case {
        const char* what;
        int shown;  // the head unit's focus status sent before: 0 or 1, -1 none
        int focusBefore;
        int statusBefore;
        std::uint16_t id;
        int value;
        int focus;
        int status;
    };
    const Case cases[] = {
        {"selection", -1, 0, 0, 105, 1, 2, 61},
        {"selection released", -1, 0, 0, 105, 0, 0, 0},
        {"another request", -1, 0, 0, 88, 1, 0, 0},
        {"park assist shown: deselected", 1, 2, 34, 105, 1, 0, 0},
        {"park assist shown, another request", 1, 2, 34, 88, 1, 2, 34},
        {"a manoeuvre ended at 0, the focus request left: selected", 0, 2, 0, 105, 1, 2, 61},
        {"the focus request left, the head unit's focus status not sent: selected", -1, 2, 0, 105, 1, 2, 61},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        reinstall();
        if (c.shown >= 0) send_signal(ApaRequest(87, c.shown));
        SetFocus(c.focusBefore);
        SetStatus(c.statusBefore);
        talvo::test::DrainMainLoop();
        passedOn.clear();
        EXPECT_EQ(send_signal(ApaRequest(c.id, c.value)), vdata::kVDataOk);
        talvo::test::DrainMainLoop();
        EXPECT_EQ(passedOn, std::vector<std::uint16_t>{c.id}) << "the earlier sender still sends";
        EXPECT_EQ(Focus(), c.focus);
        EXPECT_EQ(Status(), c.status);
    }

    vz::csm::UninstallParkAssistModuleSim();
    vz::csm::UninstallParkAssistModuleSim();
    SetFocus(0);
    SetStatus(0);
    send_signal(ApaRequest(105, 1));
    talvo::test::DrainMainLoop();
    EXPECT_EQ(Focus(), 0) << "no answer once uninstalled";
    hooks.signal = saved;
}

}  // namespace

// The module's answers, from its tables: each request of the head unit, sent
// while the module holds the display with the status before, brings the
// status that follows (the drawers' options start the search of their park
// type, or, leaving a space, the manoeuvre out of it; the tabs bring the other
// drawer; "Try again" connects, "Park in the vehicle" parks from inside,
// "Keep looking" searches on); a request without the display brings nothing.
namespace sim_table {

// The program's pools of the module's buttons and of the vehicle's motion.
auto& SimAccept = VandrelSptSeltnAcceptReq;
auto& SimKeepLooking = VandrelSptSeltnKeepLkReq;
auto& SimTryAgain = VandrelUnabletoCnctTryAgnReq;
auto& SimMotion = VMMP_VehMtnMvmtStatAuth;

// What the head unit sends: one signal with 1 (set -1), or a signal set
// with these members at 1 and the others at 0, as the head unit writes a set.
struct Sent {
    int set;
    std::vector<std::uint16_t> atOne;
};
constexpr int kOneSignal = -1;

void Send(const Sent& sent) {
    if (sent.set == kOneSignal) {
        send_signal(ApaRequest(sent.atOne.front(), 1));
        return;
    }
    vdata::signal_set_value set;
    set.set_id = static_cast<std::uint16_t>(sent.set);
    for (std::uint16_t id : sent.atOne) set.values.push_back(ApaRequest(id, 1));
    send_signal_set(set);
}

void Ticks(int count) {
    for (int k = 0; k < count; ++k) Data_TICK_20MS.set(Data_TICK_20MS.value() + 1);
}

class ParkAssistModuleTable : public ::testing::Test {
protected:
    void SetUp() override {
        auto& hooks = vdata::link_detail::SendHooks();
        saved = hooks;
        hooks.signal = [](const vdata::signal_value&) { return vdata::kVDataOk; };
        hooks.signalSet = [](const vdata::signal_set_value&) { return vdata::kVDataOk; };
        SimMotion.set(0);
        SetFocus(0);
        SetStatus(0);
        vz::csm::InstallParkAssistModuleSim();
    }
    void TearDown() override {
        vz::csm::UninstallParkAssistModuleSim();
        SetFocus(0);
        SetStatus(0);
        SimMotion.set(0);
        talvo::test::DrainMainLoop();
        vdata::link_detail::SendHooks() = saved;
    }
    // The module holds the display at that status.
    static void At(int status) {
        SetStatus(status);
        SetFocus(2);
        talvo::test::DrainMainLoop();
    }
    vdata::link_detail::SendHookSet saved;
};

TEST_F(ParkAssistModuleTable, EachRequestOfTheHeadUnitBringsTheStatusThatFollows) {
    struct Case {
        const char* what;
        int focus;
        int before;
        std::vector<Sent> sent;
        int after;
    };
    const Case cases[] = {
        {"park drawer, parallel right", 2, 61, {{0, {95, 103}}}, 1},
        {"park drawer, parallel left", 2, 61, {{0, {95, 93}}}, 2},
        {"park drawer, perpendicular right", 2, 61, {{0, {77, 103}}}, 3},
        {"park drawer, perpendicular left", 2, 61, {{0, {77, 93}}}, 4},
        {"selection drawer, two signals, parallel left", 2, 61, {{kOneSignal, {98}}, {kOneSignal, {90}}}, 2},
        {"selection drawer, two signals, perpendicular right", 2, 61, {{kOneSignal, {80}}, {kOneSignal, {100}}}, 3},
        {"exit drawer, parallel right", 2, 60, {{0, {95, 103}}}, 23},
        {"exit drawer, perpendicular left", 2, 60, {{0, {77, 93}}}, 31},
        {"exit selection, two signals naming the side turned to", 2, 24, {{kOneSignal, {98}}, {kOneSignal, {100}}}, 24},
        {"park drawer's tab to leave a space", 2, 61, {{0, {86}}}, 60},
        {"exit drawer's tab back to parking", 2, 60, {{0, {109}}}, 61},
        {"try again", 2, 50, {{22, {3867}}}, 49},
        {"park in the vehicle", 2, 50, {{21, {3863}}}, 47},
        {"keep looking: the search of the park type chosen last", 2, 3, {{21, {3864}}}, 3},
        {"without the display: no answer", 0, 61, {{0, {95, 103}}}, 61},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SetStatus(c.before);
        SetFocus(c.focus);
        talvo::test::DrainMainLoop();
        for (const Sent& sent : c.sent) Send(sent);
        talvo::test::DrainMainLoop();
        EXPECT_EQ(Status(), c.after);
        SetFocus(0);
        SetStatus(0);
        talvo::test::DrainMainLoop();
    }
}

// The buttons the module offers with its statuses: "Try again" and "Park in
// the vehicle" while the companion app cannot be reached, "Park in the
// vehicle" and "Keep looking" while a space is found, none otherwise.
TEST_F(ParkAssistModuleTable, ItsStatusesOfferTheirButtons) {
    struct Case {
        int status;
        int tryAgain;
        int accept;
        int keepLooking;
    };
    const Case cases[] = {{50, 2, 2, 0}, {8, 0, 2, 2}, {16, 0, 2, 2}, {61, 0, 0, 0}, {0, 0, 0, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.status);
        At(c.status);
        EXPECT_EQ(SimTryAgain.value(), c.tryAgain);
        EXPECT_EQ(static_cast<int>(SimAccept.value()), c.accept);
        EXPECT_EQ(static_cast<int>(SimKeepLooking.value()), c.keepLooking);
    }
}

// Park assist switched off (22 with its notice, 38 without) and a finished
// manoeuvre (45, once the vehicle is in P) end park assist after their hold;
// reverse engaged switches park assist off (the drawers, the search, a space
// found, the notices, the companion app's steps), not during a manoeuvre; and
// after a park instruction's "shift to reverse" it starts the manoeuvre in the
// module's camera view.
TEST_F(ParkAssistModuleTable, ItEndsParkAssistSwitchedOffOrParkedAndSwitchesItOffInReverse) {
    struct Hold {
        int status;
        int motion;
        int ticks;
    };
    for (const Hold& hold : {Hold{22, 0, 150}, Hold{38, 0, 1}, Hold{45, 0, 150}}) {
        SCOPED_TRACE(hold.status);
        At(hold.status);
        Ticks(hold.ticks - 1);
        EXPECT_EQ(Status(), hold.status) << "the notice still up";
        EXPECT_EQ(Focus(), 2);
        Ticks(1);
        EXPECT_EQ(Focus(), 0) << "the module ends park assist";
        EXPECT_EQ(Status(), 0);
    }
    // Parked, shift to P while the vehicle still moves: the end only once it
    // is in P.
    SimMotion.set(1);
    At(45);
    Ticks(400);
    EXPECT_EQ(Status(), 45);
    SimMotion.set(0);
    talvo::test::DrainMainLoop();
    Ticks(150);
    EXPECT_EQ(Status(), 0);
    // Another status before the hold is over keeps park assist.
    At(22);
    Ticks(100);
    SetStatus(61);
    Ticks(100);
    EXPECT_EQ(Focus(), 2);
    EXPECT_EQ(Status(), 61);

    const std::pair<int, int> inReverse[] = {{61, 22}, {60, 22}, {2, 22}, {8, 22}, {21, 22}, {26, 22}, {27, 22},
                                             {47, 22}, {48, 22}, {49, 22}, {50, 22}, {52, 22}, {23, 28}, {24, 29},
                                             {28, 28}, {35, 35}, {45, 45}};
    for (const auto& [before, after] : inReverse) {
        SCOPED_TRACE(before);
        SimMotion.set(0);
        At(before);
        SimMotion.set(3);
        talvo::test::DrainMainLoop();
        EXPECT_EQ(Status(), after);
    }
}

// A park-assist request of the module's own that the head unit never took (a
// camera was in front, so the head unit dropped it) is asked again at the
// next press: the focus request goes back to 0 and up to 2, so the head unit
// sees it change.
TEST_F(ParkAssistModuleTable, ARequestTheHeadUnitNeverTookIsAskedAgain) {
    send_signal(ApaRequest(105, 1));
    talvo::test::DrainMainLoop();
    ASSERT_EQ(Focus(), 2);
    ASSERT_EQ(Status(), 61);
    std::vector<int> seen;
    auto* focus = plix::VDataPool<vdata::APAWI_FcsReq, 0>::registry().lookup(114);
    const auto handle = focus->bind([&seen, focus] { seen.push_back(static_cast<int>(focus->value())); });
    send_signal(ApaRequest(105, 1));
    talvo::test::DrainMainLoop();
    focus->unbind(handle);
    EXPECT_EQ(seen, (std::vector<int>{0, 2}));
    EXPECT_EQ(Status(), 61);
}

// Park assist switched off (22, 38): a request of a page still up (under the
// notice, or before the module's end) starts no search; the module gives the
// display back at once.
TEST_F(ParkAssistModuleTable, SwitchedOffARequestOfAPageEndsParkAssist) {
    for (int off : {22, 38}) {
        SCOPED_TRACE(off);
        for (const Sent& sent : {Sent{0, {95, 93}}, Sent{0, {86}}, Sent{21, {3864}}, Sent{22, {3867}}}) {
            At(off);
            Send(sent);
            talvo::test::DrainMainLoop();
            EXPECT_EQ(Status(), 0);
            EXPECT_EQ(Focus(), 0);
        }
    }
}

// The steps the module takes by itself after its hold: parking from inside
// (47) asks for reverse on the side of the space found (23 right, 24 left)
// 2 s later; connecting to the companion app (49) is connected 2 s later and
// the phone takes over (52).
TEST_F(ParkAssistModuleTable, ParkingFromInsideAndConnectingGoOnByThemselves) {
    struct Case {
        int space;
        Sent answer;
        int step;
        int next;
    };
    const Case cases[] = {
        {8, {21, {3863}}, 47, 23},
        {9, {21, {3863}}, 47, 23},
        {6, {21, {3863}}, 47, 24},
        {7, {21, {3863}}, 47, 24},
        {50, {22, {3867}}, 49, 52},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.space);
        At(c.space);
        Send(c.answer);
        talvo::test::DrainMainLoop();
        ASSERT_EQ(Status(), c.step);
        Ticks(99);
        EXPECT_EQ(Status(), c.step);
        Ticks(1);
        EXPECT_EQ(Status(), c.next);
        EXPECT_EQ(Focus(), 2);
        SetFocus(0);
        SetStatus(0);
        talvo::test::DrainMainLoop();
    }
}

// On the remote-park path (its focus request 3 and status) the module offers
// the space-found buttons, the remote one among them, answers them on that
// path's status (keep looking: the search; park from inside: 47, which then
// steers by itself, 26; park from outside: 52), and its deactivation ends
// the remote park.
TEST_F(ParkAssistModuleTable, OnTheRemoteParkPathItOffersAndAnswersTheChoices) {
    auto& remoteFocus = VandrelFcsReq;
    auto& remoteStatus = VandrelWrnIndReq;
    const auto at = [&](int status) {
        remoteStatus.set(static_cast<vdata::VandrelWrnIndReq>(status));
        remoteFocus.set(static_cast<vdata::VandrelFcsReq>(3));
        talvo::test::DrainMainLoop();
    };
    const auto status = [&] { return static_cast<int>(remoteStatus.value()); };
    at(3);
    at(9);
    EXPECT_EQ(static_cast<int>(SimAccept.value()), 2);
    EXPECT_EQ(static_cast<int>(SimKeepLooking.value()), 2);
    EXPECT_EQ(static_cast<int>(VandrelSptSeltnRmtReq.value()), 2);
    Send({21, {3864}});
    talvo::test::DrainMainLoop();
    EXPECT_EQ(status(), 3) << "keep looking: the search goes on";
    EXPECT_EQ(static_cast<int>(SimKeepLooking.value()), 0);
    at(9);
    Send({21, {3865}});
    talvo::test::DrainMainLoop();
    EXPECT_EQ(status(), 52) << "park from outside";
    at(9);
    Send({21, {3863}});
    talvo::test::DrainMainLoop();
    EXPECT_EQ(status(), 47) << "park from inside";
    Ticks(100);
    EXPECT_EQ(status(), 26);
    at(50);
    EXPECT_EQ(SimTryAgain.value(), 2);
    Send({22, {3867}});
    talvo::test::DrainMainLoop();
    EXPECT_EQ(status(), 49) << "try again";
    Send({21, {4333}});
    talvo::test::DrainMainLoop();
    EXPECT_EQ(static_cast<int>(remoteFocus.value()), 0) << "deactivated";
    EXPECT_EQ(status(), 0);
    EXPECT_EQ(Status(), 0) << "the APA path untouched";
}

// On the remote-park path reverse engaged switches remote park off (its
// status to 22) as it does on park assist's own path, unless a manoeuvre goes
// on; the other path's status stays as it is.
TEST_F(ParkAssistModuleTable, OnTheRemoteParkPathReverseSwitchesRemoteParkOff) {
    auto& remoteFocus = VandrelFcsReq;
    auto& remoteStatus = VandrelWrnIndReq;
    const std::pair<int, int> inReverse[] = {{3, 22}, {9, 22}, {50, 22}, {28, 28}, {35, 35}};
    for (const auto& [before, after] : inReverse) {
        SCOPED_TRACE(before);
        SimMotion.set(0);
        talvo::test::DrainMainLoop();
        remoteStatus.set(static_cast<vdata::VandrelWrnIndReq>(before));
        remoteFocus.set(static_cast<vdata::VandrelFcsReq>(3));
        talvo::test::DrainMainLoop();
        SimMotion.set(3);
        talvo::test::DrainMainLoop();
        EXPECT_EQ(static_cast<int>(remoteStatus.value()), after);
        EXPECT_EQ(Status(), 0) << "the APA path untouched";
    }
    SimMotion.set(0);
    talvo::test::DrainMainLoop();
}

}  // namespace sim_table
