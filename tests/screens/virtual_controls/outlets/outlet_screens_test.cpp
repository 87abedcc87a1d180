// The outlets' range-reserve confirmations and notices, and the summary
// screen: the requests their buttons send, what they close with, the
// default a dismissed confirmation sends, and what the summary makes of
// the run's values (DUD and out-of-range values included).

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <memory>
#include <string>

#include "plix/binding/pools/pools_group3.h"
#include "outlet_fixture.h"
#include "screens/data/data_items.h"
#include "screens/virtual_controls/outlets/outlet_dialogs.h"
#include "screens/virtual_controls/outlets/summary_screen.h"
#include "screens/virtual_controls/outlets/outlet_values.h"
#include "support/main_loop_runner.h"
#include "app/text_util.h"
#include "text/text_front_end.h"
#include "vehicle/link/vdata_handler.h"

namespace {

using talvo::test::Texts;

// Shows the outlet confirmations, notices and the summary through the fixture, sends them event
// ids, and checks the vehicle requests from take(), the statechart events from modelEvents() and
// the label texts. Vehicle values come in through the fixture's receive path, so the DUD flag
// travels with the number. Reading requests, events or labels also empties them, so an expectation
// covers what happened since the last read, and a result left unread turns up in the next one.
class OutletScreens : public talvo::test::OutletFixture {
protected:
    static void ActiveMinutes(int minutes, std::uint8_t dud = 0) { ReceiveInt(6692, minutes, dud); }
    static void Energy(float kwh, std::uint8_t dud = 0) {
        Receive(6691, vz::inc::vdata::kValueFloat, [&](auto& v) { v.setFloat(kwh); }, dud);
    }
};

TEST_F(OutletScreens, RangeReserveConfirmationsSendTheChoiceOrTheirDefault) {
    vz::csm::ics_virtualcontrols_range_reserve_tdl_set_to_zero_confirm zero;
    vz::csm::ics_virtualcontrols_range_reserve_tdl_set_to_100_confirm full;
    vz::csm::ics_virtualcontrols_range_reverse_reduce_propulsion reduce;
    struct Case {
        const char* screen;
        int first, firstPercent, second, secondPercent, dismissPercent;
    };
    // Each row pairs a button with the percent it requests on signal 6678. The dismissal percent
    // equals the second button's in these rows, so closing 6124 without a choice asks for 95, not
    // 100.
    const Case cases[] = {
        {"6123", 21296, 0, 21299, 10, 10},
        {"6124", 21297, 100, 21342, 95, 95},
        {"6125", 21298, 5, 21299, 10, 10},
    };
    auto request = [](int percent) { return "6678=" + std::to_string(percent); };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.screen);
        for (int choice : {c.first, c.second}) {
            show(c.screen);
            // Rotary keys and back do nothing here.
            for (int other : {21224, 21223, 21295, 27868}) event(c.screen, other);
            EXPECT_EQ(take(), Texts{});
            EXPECT_EQ(modelEvents(), Texts{});
            event(c.screen, choice);
            EXPECT_EQ(take(), Texts{request(choice == c.first ? c.firstPercent : c.secondPercent)});
            EXPECT_EQ(modelEvents(), Texts{"27868"});
            // Hiding sends the default when nothing was chosen, so after a choice it must add no
            // second request that would replace the chosen percent.
            hide(c.screen);
            EXPECT_EQ(take(), Texts{}) << "a choice was made";
            vz::csm::VDataHelper::getInstance().ClearScreenTimer();
        }
        // Closed by the statecharts without a choice: the default.
        show(c.screen);
        // No event comes before this hide, so the screen itself has to supply the request, and it
        // raises no event of its own.
        hide(c.screen);
        EXPECT_EQ(take(), Texts{request(c.dismissPercent)});
        EXPECT_EQ(modelEvents(), Texts{});
        vz::csm::VDataHelper::getInstance().ClearScreenTimer();
    }
}

TEST_F(OutletScreens, NoticesSendTheirRequestThenClose) {
    vz::csm::ics_virtualcontrols_turn_vehicle_off_message turnOff;
    vz::csm::ics_virtualcontrols_peekin_screen_end_notification ending;
    struct Case {
        const char* screen;
        int eventId;
        Texts requests;
        Texts model;
    };
    // On 6126 the id 27868 both sends the request and closes. On 6127 the request belongs to
    // 27867, which closes with 27868, while 27868 itself closes without a request.
    const Case cases[] = {
        {"6126", 27868, {"set 38 {6655=1}"}, {"27868"}},
        {"6126", 21224, {}, {}},
        {"6126", 21295, {}, {}},
        {"6127", 27867, {"6693=1"}, {"27868"}},
        {"6127", 27868, {}, {"27868"}},
        {"6127", 21225, {}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.screen) + " " + std::to_string(c.eventId));
        show(c.screen);
        event(c.screen, c.eventId);
        EXPECT_EQ(take(), c.requests);
        EXPECT_EQ(modelEvents(), c.model);
        hide(c.screen);
        vz::csm::VDataHelper::getInstance().ClearScreenTimer();
    }
}

TEST_F(OutletScreens, SummaryTotalsTheRun) {
    vz::csm::ics_virtualcontrols_summary_screen summary;
    OutletsFeatureName.set("Power Outlets");
    DrSeltdOtltOfPwMdVirCtlNAlwdSts.set(5);
    // 1500 minutes are 25 hours, one more than the cap, so the summary shows 24 hours and 0
    // minutes.
    ActiveMinutes(1500);
    Energy(12.34f);
    RngLostThisDischrg.set(100);
    show("6116");
    std::string body = GetCatalogueText(17651);
    StringReplaceAll(body, "%1$s", "Power Outlets");
    EXPECT_EQ(labels(), Texts{"setLabelText(dyn_lbl_virtualcontrols_1_14_5_body_csm, 0, " + body + ")"});
    EXPECT_EQ(body.find("%1$s"), std::string::npos);
    EXPECT_EQ(OutletsSessionHours.value(), 24) << "capped at a day";
    EXPECT_EQ(OutletsSessionMinutes.value(), 0);
    EXPECT_EQ(EnergyUsedText.value(), "12.3");
    EXPECT_EQ(RangeUsedMiles.value(), 62);

    // The body follows the reason code: 1 and 5 have texts of their own.
    for (int code : {0, 1, 2, 3, 4, 6}) {
        SCOPED_TRACE(code);
        // The code was 5 before the loop, so every pass changes the item and draws one new body.
        // Both placeholders take the feature name.
        DrSeltdOtltOfPwMdVirCtlNAlwdSts.set(code);
        std::string expected = GetCatalogueText(code == 1 ? 17647 : 17652);
        StringReplaceAll(expected, "%1$s", "Power Outlets");
        StringReplaceAll(expected, "%2$s", "Power Outlets");
        EXPECT_EQ(labels(), Texts{"setLabelText(dyn_lbl_virtualcontrols_1_14_5_body_csm, 0, " + expected + ")"});
    }

    // The active time as the vehicle's frame carries it, beyond 255 minutes.
    ReceiveMinutesInFrame(6692, 600);
    // 600 needs more than eight bits: its low byte alone is 88, which would read as 1 hour 28
    // minutes.
    EXPECT_EQ(OutletsSessionHours.value(), 10);
    EXPECT_EQ(OutletsSessionMinutes.value(), 0);
    ReceiveMinutesInFrame(6692, 1439);
    EXPECT_EQ(OutletsSessionHours.value(), 23);
    EXPECT_EQ(OutletsSessionMinutes.value(), 59);
    ActiveMinutes(75);
    EXPECT_EQ(OutletsSessionHours.value(), 1);
    EXPECT_EQ(OutletsSessionMinutes.value(), 15);

    // DUD values, and energy that is no number, show as unavailable; the items keep their values.
    ActiveMinutes(30, 1);
    EXPECT_EQ(labels(), Texts{"setLabelText(virtualcontrols_1_14_5_sessionTime_csm, 0, --)"});
    EXPECT_EQ(OutletsSessionMinutes.value(), 15);
    // 3e38 is a finite float, yet it counts as unavailable like NaN and infinity, so a check for
    // finite values alone would not pass here.
    for (float bad : {std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity(), 3e38f}) {
        Energy(bad);
        EXPECT_EQ(labels(), Texts{"setLabelText(virtualcontrols_1_14_5_powerUsedNumber_csm, 0, --)"});
    }
    // 7.0 is a usable number, so here the DUD flag alone makes the energy unavailable.
    Energy(7.0f, 1);
    EXPECT_EQ(labels(), Texts{"setLabelText(virtualcontrols_1_14_5_powerUsedNumber_csm, 0, --)"});
    EXPECT_EQ(EnergyUsedText.value(), "12.3");

    // Back closes the outlets screens; other ids go on unchanged.
    event("6116", 21295);
    event("6116", 27999);
    EXPECT_EQ(modelEvents(), (Texts{"21290", "27999"}));

    // Halves away from zero, in single precision.
    for (const auto& [km, miles] : {std::pair{0, 0}, {1, 1}, {2, 1}, {-100, -62}, {161, 100}}) {
        SCOPED_TRACE(km);
        // 1 km is 0.62 miles and rounds to 1, 2 km is 1.24 and also gives 1, and 161 km is 100.04
        // and gives 100.
        EXPECT_EQ(vz::csm::KilometresToMiles(km), miles);
    }
    hide("6116");
}

}  // namespace
