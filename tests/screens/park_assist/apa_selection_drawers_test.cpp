// The park-assist selection drawers: the option images from the selection
// requests, the selections sent in both forms (and blocked by their guards),
// the change of selection by status, and the swallowed first key.

#include "screens/park_assist/apa_selection_drawers.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "hmi/controller/hmi_data.h"
#include "plix/binding/pools/pools_group2.h"
#include "screens/data/data_items.h"
#include "support/fake_rhmi.h"
#include "support/log_capture.h"
#include "support/model_event_log.h"
#include "support/request_fixture.h"

namespace {

using talvo::test::Texts;
using Events = std::vector<std::string>;

class ApaSelectionDrawers : public talvo::test::RequestFixture {
protected:
    void SetUp() override {
        RequestFixture::SetUp();
        SetRhmiApi(&fake, false);
    }
    void TearDown() override {
        SetRhmiApi(nullptr, false);
        for (auto* item : {&APAPrllPrkSftBtnRqst, &APALftSftBtnRqst, &APARghtSftBtnRqst, &APACrssBckInSftBtnRqst})
            item->set(0);
        MFC_ENABLED.set(false);
        MFC_KEYPRESS.set(false);
        ApaStatus.set(0);
        ApaScreenState.set(0);
        RequestFixture::TearDown();
    }
    // What the link got for the event, and after the 12-tick reset.
    Texts press(vz::csm::ApaSelectionDrawer& screen, int eventId) {
        take();
        screen.onEvent("widget", eventId);
        Texts sent = take();
        tick(12);
        for (const std::string& reset : take()) sent.push_back("then " + reset);
        return sent;
    }

    talvo::test::FakeRhmi fake;
    talvo::test::ModelEventLog model;
    talvo::test::LogCapture log;
};

// Variants 1 and 2 pulse two signals; the exit drawer pairs each choice with
// the other side's pulse signal. Other variants send the map.
TEST_F(ApaSelectionDrawers, EachSelectionSendsItsSignalsInTheVariantsForm) {
    struct Case {
        const char* name;
        bool exit;
        int variant, event;
        Texts sent;
    };
    const Case cases[] = {
        {"park parallel left, variant 1", false, 1, 14208, {"98=1", "90=1", "then 98=0", "then 90=0"}},
        {"park perpendicular right, variant 2", false, 2, 14215, {"80=1", "100=1", "then 80=0", "then 100=0"}},
        {"exit parallel left, variant 1", true, 1, 14208, {"98=1", "100=1", "then 98=0", "then 100=0"}},
        {"exit parallel right, variant 2", true, 2, 14210, {"98=1", "90=1", "then 98=0", "then 90=0"}},
        {"park perpendicular left, variant 0", false, 0, 14213, {"set 0 {77=1 93=1}", "then set 0 {}"}},
        {"exit parallel left, variant 3", true, 3, 14208, {"set 0 {93=1 95=1}", "then set 0 {}"}},
        {"exit parallel right, variant 3", true, 3, 14210, {"set 0 {95=1 103=1}", "then set 0 {}"}},
        {"exit has no perpendicular", true, 3, 14213, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        vz::csm::ics_apa_park_drawer_selection park{vz::csm::ApaConfig{c.variant, false}};
        vz::csm::ics_apa_exit_park_drawer_selection exit{vz::csm::ApaConfig{c.variant, false}};
        model.events.clear();
        EXPECT_EQ(press(c.exit ? static_cast<vz::csm::ApaSelectionDrawer&>(exit) : park, c.event), c.sent);
        EXPECT_EQ(model.events, c.sent.empty() ? Events{"14213"} : Events{});
    }
}

TEST_F(ApaSelectionDrawers, AGuardRequestAtOneBlocksTheSelection) {
    vz::csm::ics_apa_park_drawer_selection park{vz::csm::ApaConfig{0, false}};
    for (auto* guard : {&APACrssBckInSftBtnRqst, &APARghtSftBtnRqst}) {
        guard->set(1);
        EXPECT_TRUE(press(park, 14215).empty());
        guard->set(2);
    }
    EXPECT_TRUE(model.events.empty()) << "a selection never reaches the statechart";
    EXPECT_EQ(press(park, 14215), (Texts{"set 0 {77=1 103=1}", "then set 0 {}"}));
}

TEST_F(ApaSelectionDrawers, TheOptionImagesFollowEverySetOfTheSelectionRequests) {
    vz::csm::ics_apa_exit_park_drawer_selection exit{vz::csm::ApaConfig{2, false}};
    ApaScreenState.set(5);
    exit.show();
    EXPECT_EQ(ApaRightOptionState.value(), 7);
    EXPECT_EQ(ApaLeftOptionState.value(), 5);
    APALftSftBtnRqst.set(1);
    EXPECT_EQ(ApaLeftOptionState.value(), 6);
    ApaScreenState.set(6);
    APALftSftBtnRqst.set(0);
    EXPECT_EQ(ApaLeftOptionState.value(), 8);
    ApaScreenState.set(3);
    APARghtSftBtnRqst.set(0);  // the same value again still counts
    EXPECT_EQ(ApaRightOptionState.value(), 3);
    exit.hide("7039");
    APARghtSftBtnRqst.set(1);
    EXPECT_EQ(ApaRightOptionState.value(), 3);
}

TEST_F(ApaSelectionDrawers, AChangeOfSelectionRaisesTheEventOfTheLastStatus) {
    struct Case {
        bool exit;
        int status;
        Events events;
    };
    const Case cases[] = {
        {false, 1, {"14210"}}, {false, 4, {"14213"}}, {false, 15, {"14248"}}, {false, 7, {"14250"}},
        {false, 18, {"14247"}}, {false, 19, {"14249"}}, {false, 17, {}}, {false, 5, {}},
        {true, 23, {"14251"}}, {true, 24, {"14252"}}, {true, 1, {}},
    };
    vz::csm::ics_apa_park_drawer_selection park{vz::csm::ApaConfig{3, false}};
    vz::csm::ics_apa_exit_park_drawer_selection exit{vz::csm::ApaConfig{3, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << (c.exit ? "exit " : "park ") << c.status);
        ApaStatus.set(c.status);
        model.events.clear();
        (c.exit ? static_cast<vz::csm::ApaSelectionDrawer&>(exit) : park).onEvent("widget", 14243);
        EXPECT_EQ(model.events, c.events);
    }
    EXPECT_EQ(log.countContaining("[ApaSelectionDrawer] No Signal Required"), 3);
}

// After a touch the first key only shows the focus, even a selection; then
// keys and turns step the focus and the rest goes on.
TEST_F(ApaSelectionDrawers, TheFirstKeyAfterATouchIsSwallowed) {
    vz::csm::ics_apa_park_drawer_selection park{vz::csm::ApaConfig{0, false}};
    MFC_ENABLED.set(true);
    park.show();
    MFC_KEYPRESS.set(true);
    EXPECT_TRUE(press(park, 14208).empty());
    fake.clearCalls();
    for (int event : {21219, 21220, 21225, 21222}) park.onEvent("widget", event);
    EXPECT_EQ(fake.callsTo("setFocus"), (Texts{"7038, 3, 1", "7038, 2, 1", "7038, 1, 1"}));
    EXPECT_EQ(model.events, Events{"21222"});
    EXPECT_EQ(log.countContaining("[ics_apa_park_drawer_selection] Event Id Park Selection, 14208"), 1);
    park.hide("7038");
}

// The knob's turns step the park drawer selection's frame over the park
// types from the left, the change of selection and the exit button, staying
// at either end; the exit-park selection leaves its turns to the screen.
TEST_F(ApaSelectionDrawers, TheTurnsStepOverTheParkTypesChangeAndExit) {
    vz::csm::ics_apa_park_drawer_selection park{vz::csm::ApaConfig{0, false}};
    MFC_ENABLED.set(true);
    MFC_KEYPRESS.set(true);
    park.show();
    fake.clearCalls();
    for (int turn = 0; turn < 6; ++turn) park.onEvent("widget", 21224);
    EXPECT_EQ(fake.callsTo("setFocus"),
              (Texts{"7038, 2, 1", "7038, 4, 1", "7038, 5, 1", "7038, 6, 1", "7038, 3, 1", "7038, 3, 1"}));
    fake.clearCalls();
    park.onEvent("widget", 21225);
    EXPECT_EQ(fake.callsTo("setFocus"), (Texts{"7038, 6, 1"}));
    for (int turn = 0; turn < 5; ++turn) park.onEvent("widget", 21225);
    EXPECT_EQ(fake.callsTo("setFocus").back(), "7038, 1, 1") << "back at the first park type, staying there";
    EXPECT_TRUE(model.events.empty());
    park.hide("7038");

    vz::csm::ics_apa_exit_park_drawer_selection exit{vz::csm::ApaConfig{0, false}};
    exit.show();
    fake.clearCalls();
    exit.onEvent("widget", 21224);
    EXPECT_TRUE(fake.callsTo("setFocus").empty());
    exit.hide("7039");
}

}  // namespace
