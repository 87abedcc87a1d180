// The park-assist soft-button requests as the vehicle-data link sees them:
// what goes out at once, after how many ticks its "no action" follows, and
// what that is.

#include "screens/park_assist/apa_requests.h"

#include <gtest/gtest.h>

#include <functional>

#include "plix/binding/pools/pools_group2.h"
#include "support/request_fixture.h"

namespace {

using talvo::test::Texts;

class ApaRequests : public talvo::test::RequestFixture {
protected:
    void TearDown() override {
        APAWI_FcsReq.set(static_cast<vz::inc::vdata::APAWI_FcsReq>(0));
        RequestFixture::TearDown();
    }
};

TEST_F(ApaRequests, EachButtonSendsItsRequestAndItsReset) {
    using namespace vz::csm;
    struct Case {
        const char* name;
        int focusRequest;
        std::function<void()> call;
        Texts now;
        Texts noAction;
    };
    const Case cases[] = {
        {"accept", 0, [] { SendApaSpotAcceptButton(1); }, {"set 21 {3863=1}"}, {"set 21 {}"}},
        {"keep looking", 0, [] { SendApaKeepLookingButton(1); }, {"set 21 {3864=1}"}, {"set 21 {}"}},
        {"remote", 0, [] { SendApaRemoteButton(2); }, {"set 21 {3865=2}"}, {"set 21 {}"}},
        {"try again", 0, [] { SendApaTryAgainButton(1); }, {"set 22 {3867=1}"}, {"set 22 {}"}},
        {"low 16 bits", 0, [] { SendApaTryAgainButton(0x10003); }, {"set 22 {3867=3}"}, {"set 22 {}"}},
        {"deactivate, remote path", 0, [] { SendApaDeactivateButton(1); }, {"set 21 {4333=1}"}, {"set 21 {}"}},
        {"deactivate 0, APA path", 2, [] { SendApaDeactivateButton(0); }, {"105=1"}, {"105=0"}},
        {"signal set", 0, [] { SendApaSignalSet({{77, 1}, {103, 2}}); }, {"set 0 {77=1 103=2}"}, {"set 0 {}"}},
        {"empty signal set", 0, [] { SendApaSignalSet({}); }, {"set 0 {}"}, {"set 0 {}"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        APAWI_FcsReq.set(static_cast<vz::inc::vdata::APAWI_FcsReq>(c.focusRequest));
        c.call();
        EXPECT_EQ(take(), c.now);
        EXPECT_EQ(ticksUntilSent(30), 12);
        EXPECT_EQ(take(), c.noAction);
    }
}

// Two presses within 12 ticks: the first set's reset goes out when the
// second press comes (never by its own timer), the second keeps its own.
TEST_F(ApaRequests, ASecondPressWithinTheHoldLeavesOnlyItsOwnReset) {
    vz::csm::SendApaSpotAcceptButton(1);
    tick(5);
    vz::csm::SendApaTryAgainButton(1);
    EXPECT_EQ(take(), (Texts{"set 21 {3863=1}", "set 21 {}", "set 22 {3867=1}"}));
    EXPECT_EQ(ticksUntilSent(30), 12);
    EXPECT_EQ(take(), (Texts{"set 22 {}"}));
    EXPECT_EQ(ticksUntilSent(30), -1);
}

}  // namespace
