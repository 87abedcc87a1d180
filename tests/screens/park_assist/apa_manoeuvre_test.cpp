// The manoeuvre screen: the message of the active path, the exit on gear 3
// (also at show and on a repeated set), and the flags cleared on hide.

#include "screens/park_assist/apa_manoeuvre.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "hmi/controller/hmi_data.h"
#include "plix/binding/pools/pools_group2.h"
#include "plix/binding/pools/vehicle_gear_pool.h"
#include "screens/data/data_items.h"
#include "support/fake_rhmi.h"
#include "support/model_event_log.h"
#include "support/set_item.h"

namespace {

using talvo::test::Set;

// The tests drive the screen logic through global pools and bindables, which outlive a test, so
// TearDown returns them to 0 or false.
class ApaManoeuvre : public ::testing::Test {
protected:
    void SetUp() override { SetRhmiApi(&fake, false); }
    void TearDown() override {
        // Hiding comes first, while the fake is still installed and before the resets below, so a
        // screen left shown does not react to them.
        if (screen.shown) screen.hide("7040");
        SetRhmiApi(nullptr, false);
        for (auto* pool : {&APAWI_FcsReq}) Set(*pool, 0);
        Set(APAWI_WrnIndReq, 0);
        Set(VandrelFcsReq, 0);
        Set(VandrelWrnIndReq, 0);
        Set(RES_VEHICLEGEAR_INFO, 0);
        MFC_ENABLED.set(false);
        MFC_KEYPRESS.set(false);
        ApaManeuverMessage.set(0);
    }

    talvo::test::FakeRhmi fake;
    vz::csm::ics_apa_manuear screen;
};

TEST_F(ApaManoeuvre, TheMessageFollowsTheActivePathsStatus) {
    struct Case {
        int apaFocus, apaStatus, remoteFocus, remoteStatus;
        int message;
    };
    // The APA path is active at focus 2, the remote path at 3, and APA wins when both ask. Its
    // status 45 gives 60, while 45 on the remote path stays 45. In the last row neither path is
    // active, so the message is 0.
    const Case cases[] = {
        {2, 45, 3, 7, 60}, {2, 44, 3, 7, 44}, {0, 45, 3, 45, 45}, {1, 9, 2, 8, 0},
    };
    screen.show();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        Set(APAWI_FcsReq, c.apaFocus);
        Set(VandrelFcsReq, c.remoteFocus);
        Set(VandrelWrnIndReq, c.remoteStatus);
        // The status is set last because a focus request does not recompute the message. Going
        // through status + 1 makes the final set a change whatever the previous row left.
        Set(APAWI_WrnIndReq, c.apaStatus + 1);
        Set(APAWI_WrnIndReq, c.apaStatus);
        EXPECT_EQ(ApaManeuverMessage.value(), c.message);
    }
    // A focus request alone does not recompute the message.
    Set(APAWI_FcsReq, 2);
    EXPECT_EQ(ApaManeuverMessage.value(), 0);
}

TEST_F(ApaManoeuvre, GearThreeLeavesParkAssistAndHideClearsTheFlags) {
    talvo::test::ModelEventLog model;
    Set(RES_VEHICLEGEAR_INFO, 3);
    MFC_ENABLED.set(true);
    MFC_KEYPRESS.set(true);
    screen.show();
    EXPECT_EQ(model.events, std::vector<std::string>{"21402"});
    EXPECT_EQ(fake.callsTo("setFocus"), std::vector<std::string>{"7040, 1, 1"});
    Set(RES_VEHICLEGEAR_INFO, 3);  // every set counts
    Set(RES_VEHICLEGEAR_INFO, 2);
    // One event comes from show, one from the repeated 3; gear 2 adds none.
    EXPECT_EQ(model.events, (std::vector<std::string>{"21402", "21402"}));

    // Raised by hand, so the false values below must come from hide.
    ApaIsInCamera.set(true);
    ApaManuearActive.set(true);
    screen.hide("7040");
    EXPECT_FALSE(ApaIsInCamera.value());
    EXPECT_FALSE(ApaManuearActive.value());
    Set(RES_VEHICLEGEAR_INFO, 3);
    EXPECT_EQ(model.events.size(), 2u);
}

}  // namespace
