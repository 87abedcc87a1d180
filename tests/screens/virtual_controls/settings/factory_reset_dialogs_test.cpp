// The factory-reset and recovery dialogs through the framework's show and
// event dispatch, with the start-up/shut-down and thermal services answering
// through their platform stand-ins.

#include "screens/virtual_controls/settings/factory_reset_dialogs.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/susd_client.h"
#include "platform/thermal_service.h"
#include "../rotary_fixture.h"
#include "support/log_capture.h"

namespace {

using talvo::test::Texts;
using namespace vz::csm;

class ResetDialogs : public talvo::test::RotaryFixture {
protected:
    void TearDown() override {
        platform::susd::SetStandIn({});
        platform::thermal::SetEventStandIn(nullptr);
        VMMP_VehMtnMvmtStatAuth.set(0);
        RotaryFixture::TearDown();
    }
    // The thermal service answers `level`; -1: it gives none.
    static void SetThermalLevel(int level) {
        if (level < 0) {
            platform::thermal::SetEventStandIn(nullptr);
            return;
        }
        platform::thermal::SetEventStandIn([level](int, int* out) {
            *out = level;
            return 1;
        });
    }

    ics_virtualcontrols_hmi_factory_reset_Confirmation confirmation;
    ics_virtualcontrols_hmi_recovery_mode_confirmation recovery;
    ics_virtualcontrols_hmi_factory_reset reset;
};

// Event 21410 passes through only when the vehicle stands and the level is below 5. Movement 1
// gives 27759, level 5 gives 27760, and level 4 still passes. A missing level does not block the
// reset.
TEST_F(ResetDialogs, FactoryResetScreenIsRefusedWhileMovingOrTooHot) {
    struct Case {
        int movement;
        int thermalLevel;
        Texts toModel;
    };
    const Case cases[] = {
        {1, 0, {"27759"}},  // never the button's own event
        {0, 4, {"21410"}},
        {0, 5, {"27760"}},
        {0, -1, {"21410"}},  // no level from the service
    };
    show("6061");
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.movement) + " " + std::to_string(c.thermalLevel));
        VMMP_VehMtnMvmtStatAuth.set(c.movement);
        SetThermalLevel(c.thermalLevel);
        // A fresh capture on each pass, so the line found below belongs to this event and not to
        // an earlier case.
        talvo::test::LogCapture log;
        event("6061", 21410);
        EXPECT_EQ(modelEvents(), c.toModel);
        EXPECT_TRUE(log.contains("[ics_virtualcontrols_hmi_factory_reset::onEvent] event_id = , 21410"));
    }
    // Every id goes to the statecharts, none to the dispatcher.
    event("6061", talvo::test::kDispatcherOnlyId);
    EXPECT_EQ(modelEvents(), Texts{std::to_string(talvo::test::kDispatcherOnlyId)});
    EXPECT_TRUE(peer.sent().empty());
}

// An answer of 0 is logged as success and 1 as failed, but both raise 21407, so the dialog never
// stays open on a failure.
TEST_F(ResetDialogs, ConfirmationRequestsTheResetAndEndsTheFlowWhateverTheAnswer) {
    show("6062");
    for (const int answer : {1, 0}) {
        SCOPED_TRACE(answer);
        int requests = 0;
        platform::susd::StandIn standIn;
        standIn.requestFactoryReset = [&]() {
            ++requests;
            return answer;
        };
        platform::susd::SetStandIn(standIn);
        talvo::test::LogCapture log;
        event("6062", 21412);
        EXPECT_EQ(requests, 1);
        EXPECT_TRUE(log.contains(std::string("[ics_virtualcontrols_hmi_factory_reset_Confirmation] susd_request_factory_reset ") +
                                 (answer == 0 ? "success" : "failed")));
        EXPECT_EQ(modelEvents(), Texts{"21407"});
    }
}

TEST_F(ResetDialogs, RecoveryRequestsAPowerCycleAndEndsTheFlow) {
    std::vector<std::string> requests;
    platform::susd::StandIn standIn;
    standIn.requestPowerCycle = [&](const char* client, int a, int b, int c, int d, int e) {
        // The five numbers are joined without separators, so 1, 0, 2, 0, 5 reads "10205" below.
        requests.push_back(std::string(client) + " " + std::to_string(a) + std::to_string(b) + std::to_string(c) +
                           std::to_string(d) + std::to_string(e));
        // The status 3 only reaches the log; the flow ends with 21407 all the same.
        return 3;
    };
    platform::susd::SetStandIn(standIn);
    show("6067");
    talvo::test::LogCapture log;
    event("6067", 21411);
    EXPECT_EQ(requests, std::vector<std::string>{"VC_SUSD_CLIENT 10205"});
    EXPECT_TRUE(log.contains("[ics_virtualcontrols_hmi_recovery_mode_confirmation] susd_request_power_cycle status, 3"));
    EXPECT_EQ(modelEvents(), Texts{"21407"});
}

TEST_F(ResetDialogs, OtherEventsOfTheConfirmationsGoToTheDispatcher) {
    for (const char* screen : {"6062", "6067"}) {
        SCOPED_TRACE(screen);
        show(screen);
        event(screen, 21222);
        EXPECT_EQ(modelEvents(), Texts{"21222"});
        event(screen, talvo::test::kDispatcherOnlyId);
        // The dispatcher's message goes out through the main loop, so the loop has to run before
        // the sent messages are counted.
        talvo::test::DrainMainLoop();
        EXPECT_EQ(peer.sent().size(), 1u);  // the dispatcher's message to the Android side
        EXPECT_EQ(modelEvents(), Texts{});
        hide(screen);
    }
}

TEST_F(ResetDialogs, FocusFollowsTheOverlayRotaryMode) {
    struct Case {
        const char* screen;
        const char* className;
        const char* enabledText;
        const char* disabledText;
    };
    // The log texts differ in wording and punctuation from class to class, so each row carries its
    // own and the check matches them exactly.
    const Case cases[] = {
        {"6061", "ics_virtualcontrols_hmi_factory_reset", "DIALOG_MFC_KEYPRESS:", "MFC_ENABLED:"},
        {"6062", "ics_virtualcontrols_hmi_factory_reset_Confirmation", "DIALOG_MFC_KEYPRESS:", "MFC_ENABLED = "},
        {"6067", "ics_virtualcontrols_hmi_recovery_mode_confirmation", "DIALOG_MFC_KEYPRESS = ", "MFC_ENABLED:"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.screen);
        const std::string tag = std::string("[") + c.className + "::updateMfcFocus] ";
        const std::string id = c.screen;

        // Without a rotary controller: the line only, no focus.
        MFC_ENABLED.set(false);
        talvo::test::LogCapture log;
        show(id);
        // Exactly one line: with MFC_ENABLED off, the show logs the flag's 0 and stops before any
        // focus call.
        EXPECT_EQ(log.count(tag + c.disabledText + ", 0"), 1u);
        EXPECT_EQ(drawn(), Texts{});
        hide(id);

        MFC_ENABLED.set(true);
        DIALOG_MFC_KEYPRESS.set(true);
        show(id);
        EXPECT_TRUE(log.contains(tag + c.enabledText + ", 1"));
        EXPECT_EQ(drawn(), Texts{"setFocus(" + id + ", 1, 1)"});
        // Turning the mode off clears the focus with (0, 0). The second, equal set draws again, so
        // the screen reacts to sets and not to changes.
        DIALOG_MFC_KEYPRESS.set(false);
        DIALOG_MFC_KEYPRESS.set(false);  // every set, changed or not
        EXPECT_EQ(drawn(), (Texts{"setFocus(" + id + ", 0, 0)", "setFocus(" + id + ", 0, 0)"}));
        hide(id);
        // The screen is hidden, so this set must draw nothing. It also puts the mode back on for
        // the next case.
        DIALOG_MFC_KEYPRESS.set(true);
        EXPECT_EQ(drawn(), Texts{});
    }
}

}  // namespace
