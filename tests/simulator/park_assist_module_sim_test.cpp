// The park-assist module's stand-in answers the driver's park-assist
// selection with the focus request and the park drawer's status while the
// head unit does not show park assist (its focus status last 0, or never
// sent), also with the focus request still at 2 after a manoeuvre that ended
// at status 0; and ends park assist (focus request and status 0) while the
// head unit shows it (focus status 1); every request goes on to the sender
// installed before.

#include "simulator/park_assist_module_sim.h"

#include <gtest/gtest.h>

#include <vector>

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
