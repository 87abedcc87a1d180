// The passive-power-mode notices seen from outside: the request each button
// sends and what follows it, which rotary keys focus, which are swallowed
// and which reach the statechart, the rotary-mode focus rules, the extended
// mode's shown flag, and the burn-down's vehicle-off request at 98.

#include "screens/virtual_controls/vehicle_power/passive_power_mode_notices.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "hmi/controller/hmi_data.h"
#include "plix/binding/pools/pools_group3.h"
#include "../rotary_fixture.h"
#include "screens/data/data_items.h"

namespace {

using talvo::test::Texts;

class Notices : public talvo::test::RotaryFixture {
protected:
    void TearDown() override {
        for (const std::string& id : std::vector<std::string>(shownIds)) hide(id);
        PPMShwVehOffSwMnReqd.set(false);
        Data_VIRTUAL_OFF_PROGRESS_BAR.set(0);
        PPMVehOnExtTmVal.set(0);
        RotaryFixture::TearDown();
    }
    // The focus calls since the last look.
    Texts focus() {
        Texts calls;
        for (const std::string& call : drawn())
            if (call.rfind("setFocus", 0) == 0) calls.push_back(call);
        return calls;
    }

    vz::csm::ics_virtualcontrols_passive_power_mode_emergency_detected emergency;
    vz::csm::ics_virtualcontrols_passive_power_mode_extend_snackbar extend;
    vz::csm::ics_vc_ppm_vehicle_off_snackbar vehicleOff;
    vz::csm::ics_vc_ppm_confirm_off_snackbar confirmOff;
    vz::csm::ics_virtualoff_burndown burndown;
};

TEST_F(Notices, AButtonSendsItsRequestThenItsFollowUpAndIsNotPassedOn) {
    struct Case {
        const char* screen;
        int button;
        Texts sent;
        Texts events;
    };
    const Case cases[] = {
        {"6097", 21260, {"set 7 {5137=1}"}, {}},
        {"6145", 21318, {"set 7 {5138=1}"}, {"21317"}},
        {"6146", 21319, {"set 7 {5138=2}"}, {"21317"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.screen);
        show(c.screen);
        drawn();
        event(c.screen, c.button);
        EXPECT_EQ(take(), c.sent);
        EXPECT_EQ(modelEvents(), c.events);
        hide(c.screen);
    }
}

TEST_F(Notices, RotaryKeysFocusAreSwallowedOrReachTheStatechart) {
    struct Case {
        const char* screen;
        int key;
        Texts focus;
        Texts events;
    };
    const Case cases[] = {
        {"6097", 21218, {"setFocus(6097, 1, 1)"}, {}},  // Up
        {"6097", 21224, {"setFocus(6097, 1, 1)"}, {}},  // CW
        {"6097", 21219, {}, {}},                        // Down
        {"6097", 21222, {}, {}},                        // Back
        {"6097", 21223, {}, {"21223"}},                 // Enter
        {"6098", 21224, {"setFocus(6098, 1, 1)"}, {}},
        {"6098", 21225, {}, {}},
        {"6098", 27879, {}, {"27879"}},                 // its dismiss button is the statechart's
        {"6145", 21218, {}, {}},
        {"6145", 21224, {}, {}},
        {"6145", 21223, {}, {"21223"}},
        {"6145", 21317, {}, {"21317"}},
        {"6146", 21218, {"setFocus(6146, 1, 1)"}, {}},
        {"6146", 21220, {"setFocus(6146, 1, 1)"}, {}},  // Right
        {"6146", 21224, {}, {}},
        {"6146", 21222, {}, {}},
        {"6146", 21223, {}, {"21223"}},
    };
    DIALOG_MFC_KEYPRESS.set(true);
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.screen) + " " + std::to_string(c.key));
        show(c.screen);
        drawn();
        modelEvents();
        event(c.screen, c.key);
        EXPECT_EQ(focus(), c.focus);
        EXPECT_EQ(modelEvents(), c.events);
        EXPECT_EQ(take(), Texts{});
        hide(c.screen);
    }
}

TEST_F(Notices, TheRotaryModeSetsOrWithdrawsTheFocus) {
    // The offer focuses only on the first report in rotary mode.
    DIALOG_MFC_KEYPRESS.set(false);
    show("6145");
    EXPECT_EQ(focus(), Texts{"setFocus(6145, 0, 0)"});
    DIALOG_MFC_KEYPRESS.set(true);
    EXPECT_EQ(focus(), Texts{"setFocus(6145, 1, 1)"});
    DIALOG_MFC_KEYPRESS.set(true);
    EXPECT_EQ(focus(), Texts{});
    hide("6145");

    show("6097");
    EXPECT_EQ(focus(), Texts{"setFocus(6097, 1, 1)"});
    MFC_KEYPRESS.set(false);
    EXPECT_EQ(focus(), Texts{"setFocus(6097, 0, 0)"});
    hide("6097");

    show("6146");
    EXPECT_EQ(focus(), Texts{"setFocus(6146, 1, 1)"});
    DIALOG_MFC_KEYPRESS.set(false);
    EXPECT_EQ(focus(), Texts{"setFocus(6146, 0, 0)"});
    hide("6146");

    // Without a rotary controller only the offer still sets the focus.
    MFC_ENABLED.set(false);
    for (const char* screen : {"6097", "6098", "6146"}) {
        SCOPED_TRACE(screen);
        show(screen);
        DIALOG_MFC_KEYPRESS.set(true);
        MFC_KEYPRESS.set(true);
        EXPECT_EQ(focus(), Texts{});
        hide(screen);
    }
    DIALOG_MFC_KEYPRESS.set(false);
    show("6145");
    EXPECT_EQ(focus(), Texts{"setFocus(6145, 0, 0)"});
}

TEST_F(Notices, TheExtendedModeSnackBarKeepsItsFlagAndTheTimeState) {
    PPMVehOnExtTmVal.set(1);
    show("6098");
    EXPECT_TRUE(Data_PPM_EXTEND_SNACKBAR_SHOWN.value());
    EXPECT_EQ(Data_PPM_EXTENDED_TIME_STATE.value(), 1);
    PPMVehOnExtTmVal.set(2);
    EXPECT_EQ(Data_PPM_EXTENDED_TIME_STATE.value(), 0);
    hide("6098");
    EXPECT_FALSE(Data_PPM_EXTEND_SNACKBAR_SHOWN.value());
}

TEST_F(Notices, TheBurnDownRequestsVehicleOffAtExactly98AndEndsWhenTheMenuIsNoLongerAsked) {
    PPMShwVehOffSwMnReqd.set(true);
    show("7072");
    for (int progress : {96, 97, 99, 100}) Data_VIRTUAL_OFF_PROGRESS_BAR.set(progress);
    EXPECT_EQ(take(), Texts{});
    Data_VIRTUAL_OFF_PROGRESS_BAR.set(98);
    Data_VIRTUAL_OFF_PROGRESS_BAR.set(98);
    EXPECT_EQ(take(), (Texts{"set 7 {5138=1}", "set 7 {5138=1}"}));
    EXPECT_EQ(modelEvents(), Texts{});

    Data_VIRTUAL_OFF_PROGRESS_BAR.set(50);
    PPMShwVehOffSwMnReqd.set(false);
    // The app channel answers the signal with its own cancel first.
    const Texts events = modelEvents();
    ASSERT_FALSE(events.empty());
    EXPECT_EQ(events.back(), "21427");
    EXPECT_EQ(Data_VIRTUAL_OFF_PROGRESS_BAR.value(), 0);
    hide("7072");

    // Shown while the vehicle does not ask for the menu: virtual off ends at once.
    show("7072");
    EXPECT_EQ(modelEvents(), Texts{"21427"});
}

}  // namespace
