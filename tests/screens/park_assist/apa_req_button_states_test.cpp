// The remote-park spot-selection buttons: shown flags follow their requests
// through depends bindings, states follow requests and the hard-key flag.

#include "screens/park_assist/apa_req_button_states.h"

#include <gtest/gtest.h>

#include "hmi/controller/hmi_data.h"
#include "plix/binding/pools/pools_group2.h"
#include "screens/data/data_items.h"
#include "support/set_item.h"

namespace {

using talvo::test::Set;

// Sets a pool from a number, whatever its value type.
void SetRequests(int accept, int keepLooking, int remote, int tryAgain = 0) {
    Set(VandrelSptSeltnAcceptReq, accept);
    Set(VandrelSptSeltnKeepLkReq, keepLooking);
    Set(VandrelSptSeltnRmtReq, remote);
    // Written on every call, so leaving out the last argument also takes the try-again request
    // back to 0.
    VandrelUnabletoCnctTryAgnReq.set(tryAgain);
}

// The handling object is not a member: each test builds its own, at the point where the requests
// it should start from are set. The items it works on are global, so they are reset both before
// and after a test.
class ApaButtonStates : public ::testing::Test {
protected:
    void SetUp() override { Reset(); }
    void TearDown() override { Reset(); }
    static void Reset() {
        MFC_KEYPRESS.set(false);
        SetRequests(0, 0, 0);
        // No handling is alive when Reset runs, so the zero requests above do not reach the states
        // and flags; they have to be cleared directly.
        for (auto* state : {&VexloAcceptButtonState, &VexloKeepLookingButtonState, &VexloRemoteButtonState,
                            &VexloTryAgainButtonState, &VexloUnableToConnectAcceptState})
            state->set(0);
        for (auto* shown : {&VexloAcceptButtonShown, &VexloKeepLookingButtonShown, &VexloRemoteButtonShown})
            shown->set(false);
    }
};

TEST_F(ApaButtonStates, ConstructionComputesTheFlagsAndDestructionUnbindsEverything) {
    SetRequests(1, 0, 2);
    {
        vz::csm::ApaReqButtonStatesHandling handling;
        EXPECT_TRUE(VexloAcceptButtonShown.value());
        EXPECT_FALSE(VexloKeepLookingButtonShown.value());
        EXPECT_TRUE(VexloRemoteButtonShown.value());
        // With the hard-key flag off the states are the raw requests, so a remote request of 2
        // gives 2 here and not 4.
        EXPECT_EQ(VexloAcceptButtonState.value(), 1);
        EXPECT_EQ(VexloRemoteButtonState.value(), 2);

        Set(VandrelSptSeltnKeepLkReq, 3);
        EXPECT_TRUE(VexloKeepLookingButtonShown.value());
        EXPECT_EQ(VexloKeepLookingButtonState.value(), 3);
    }
    for (auto* shown : {&VexloAcceptButtonShown, &VexloKeepLookingButtonShown, &VexloRemoteButtonShown})
        EXPECT_TRUE(shown->dependsBindings.empty());
    EXPECT_TRUE(VandrelSptSeltnAcceptReq.callBacks.empty());
    EXPECT_TRUE(MFC_KEYPRESS.callBacks.empty());
    // The handling is gone, so nothing recomputes the flag: the request drops to 0 but the flag
    // keeps its last value, true.
    Set(VandrelSptSeltnAcceptReq, 0);
    EXPECT_TRUE(VexloAcceptButtonShown.value());
}

// A request going to 0 hides its button but keeps its state until touch
// input copies the 0 in.
TEST_F(ApaButtonStates, AWithdrawnRequestKeepsItsStateUntilTouch) {
    SetRequests(2, 0, 0);
    vz::csm::ApaReqButtonStatesHandling handling;
    // Hard keys turn the request of 2 into state 4. That differs from both the old request 2 and
    // the coming 0, so the checks below can tell a kept state from a copied one.
    MFC_KEYPRESS.set(true);
    EXPECT_EQ(VexloAcceptButtonState.value(), 4);
    Set(VandrelSptSeltnAcceptReq, 0);
    EXPECT_FALSE(VexloAcceptButtonShown.value());
    EXPECT_EQ(VexloAcceptButtonState.value(), 4);
    MFC_KEYPRESS.set(false);
    EXPECT_EQ(VexloAcceptButtonState.value(), 0);
}

TEST_F(ApaButtonStates, HardKeysShowRequestsOfTwoAsFour) {
    struct Case {
        const char* name;
        int accept, keepLooking, remote, tryAgain;
        int acceptState, keepLookingState, remoteState, tryAgainState, unableAcceptState;
    };
    // States start at 9 for the untouched ones to show.
    const Case cases[] = {
        {"accept 2", 2, 1, 0, 0, 4, 9, 9, 9, 4},
        {"keep looking and remote 2", 1, 2, 2, 0, 9, 4, 4, 9, 9},
        {"try again 2", 0, 0, 0, 2, 9, 9, 9, 4, 9},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Reset();
        vz::csm::ApaReqButtonStatesHandling handling;
        SetRequests(c.accept, c.keepLooking, c.remote, c.tryAgain);
        // The 9s must go in after the requests, since a request change writes its raw value into
        // the state, and before the hard-key flag, whose effect is measured. In the first row
        // accept 2 becomes 4, while keep looking 1 leaves its 9 in place.
        for (auto* state : {&VexloAcceptButtonState, &VexloKeepLookingButtonState, &VexloRemoteButtonState,
                            &VexloTryAgainButtonState, &VexloUnableToConnectAcceptState})
            state->set(9);
        MFC_KEYPRESS.set(true);
        EXPECT_EQ(VexloAcceptButtonState.value(), c.acceptState);
        EXPECT_EQ(VexloKeepLookingButtonState.value(), c.keepLookingState);
        EXPECT_EQ(VexloRemoteButtonState.value(), c.remoteState);
        EXPECT_EQ(VexloTryAgainButtonState.value(), c.tryAgainState);
        // This state has no request of its own in the table; it follows the accept request, so
        // accept 2 gives 4 in both places and accept 1 leaves both at 9.
        EXPECT_EQ(VexloUnableToConnectAcceptState.value(), c.unableAcceptState);

        // Touch copies the three spot-selection requests, raw; the two
        // states of the unable-to-connect screen stay.
        MFC_KEYPRESS.set(false);
        // Touch copies whatever the request is, including those the hard keys passed over: in the
        // first row accept goes from 4 to 2, keep looking from 9 to 1 and remote from 9 to 0.
        EXPECT_EQ(VexloAcceptButtonState.value(), c.accept);
        EXPECT_EQ(VexloKeepLookingButtonState.value(), c.keepLooking);
        EXPECT_EQ(VexloRemoteButtonState.value(), c.remote);
        // In the last row this stays 4 although the try-again request is 2.
        EXPECT_EQ(VexloTryAgainButtonState.value(), c.tryAgainState);
        EXPECT_EQ(VexloUnableToConnectAcceptState.value(), c.unableAcceptState);
    }
}

// A request change on hard keys writes the raw request over a 4.
TEST_F(ApaButtonStates, ARequestChangeOnHardKeysWritesTheRawValue) {
    SetRequests(2, 0, 0);
    vz::csm::ApaReqButtonStatesHandling handling;
    MFC_KEYPRESS.set(true);
    // Stops the test unless the 4 is in place, because the check below is about overwriting it.
    // The hard-key flag stays on for the request change.
    ASSERT_EQ(VexloAcceptButtonState.value(), 4);
    Set(VandrelSptSeltnAcceptReq, 1);
    EXPECT_EQ(VexloAcceptButtonState.value(), 1);
}

}  // namespace
