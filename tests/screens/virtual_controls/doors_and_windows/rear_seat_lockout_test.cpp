// The rear seats' lockout requests, as the vehicle-data link sees them.

#include "screens/virtual_controls/doors_and_windows/rear_seat_lockout.h"

#include <gtest/gtest.h>

#include <string>
#include <type_traits>

#include "screens/data/data_items.h"
#include "support/request_fixture.h"
#include "support/set_item.h"

namespace {

using talvo::test::Texts;

using talvo::test::Set;

// Sets the signals the handler depends on and reads the requests it sends. The requests caused by
// preparing the signals are taken away before a test begins.
class RearSeatLockout : public talvo::test::RequestFixture {
protected:
    void SetUp() override {
        RequestFixture::SetUp();
        setAll(0, 0, 0, false, 0, 0);
        take();
    }
    void TearDown() override {
        setAll(0, 0, 2, false, 0, 0);
        RequestFixture::TearDown();
    }
    // Writes all six inputs together, so no case inherits a value from an earlier one.
    static void setAll(int rearFault, int centreFault, int childLock, bool mismatch, int right, int left) {
        Set(VCU_Internal_RrCtlDispFltIndOn, rearFault);
        Set(VCU_Internal_CntrStckDispFlrIndOn, centreFault);
        Set(VCCSLS_CurrSeltnVal, childLock);
        VCCSLS_MsmtchIndOn.set(mismatch);
        Set(StLckoutRRVirtCtlAval, right);
        Set(StLckoutLRVirtCtlAval, left);
    }
};

// Request 6709 belongs to the left seat and 6712 to the right, left first, and a seat that is not
// available gets none. Child lock 2 gives the value 2, but a rear display fault turns the same
// selection into 1.
TEST_F(RearSeatLockout, RequestFollowsTheSignalsAndTheAvailableSeats) {
    struct Case {
        const char* name;
        int rearFault, centreFault, childLock;
        bool mismatch;
        int right, left;
        Texts sent;  // at construction
    };
    const Case cases[] = {
        {"nothing yet", 0, 0, 0, false, 0, 0, {}},
        {"both seats, child lock 2", 0, 0, 2, false, 1, 1, {"6709=2", "6712=2"}},
        {"left only, rear display fault", 1, 0, 2, false, 0, 1, {"6709=1"}},
        {"right only, centre display fault", 0, 1, 3, false, 1, 0, {"6712=1"}},
        {"both, mismatch", 0, 0, 3, true, 1, 1, {"6709=1", "6712=1"}},
        {"right only, child lock 1", 0, 0, 1, false, 1, 0, {"6712=1"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        setAll(c.rearFault, c.centreFault, c.childLock, c.mismatch, c.right, c.left);
        take();
        // Constructing the handler is enough to send the requests for the current signals.
        vz::csm::RearLeftRightSeatHandler handler;
        EXPECT_EQ(take(), c.sent);
    }
}

TEST_F(RearSeatLockout, EveryUpdateSendsAgainEvenWithTheSameValue) {
    setAll(0, 0, 2, false, 0, 1);
    vz::csm::RearLeftRightSeatHandler handler;
    take();
    Set(VCCSLS_CurrSeltnVal, 2);
    Set(VCCSLS_CurrSeltnVal, 2);
    // Two writes of an unchanged value give two requests, so repeats are not filtered out.
    EXPECT_EQ(take(), (Texts{"6709=2", "6709=2"}));
    Set(StLckoutRRVirtCtlAval, 1);
    EXPECT_EQ(take(), (Texts{"6709=2", "6712=2"}));
    VCCSLS_MsmtchIndOn.set(true);
    // The selection is still 2, yet the mismatch makes both seats send 1.
    EXPECT_EQ(take(), (Texts{"6709=1", "6712=1"}));
}

TEST_F(RearSeatLockout, NothingIsSentOnceTheHandlerIsGone) {
    setAll(0, 0, 2, false, 1, 1);
    { vz::csm::RearLeftRightSeatHandler handler; }
    // Drops what the handler sent while it lived. Both seats stay available, so a handler still
    // listening would answer the fault set next.
    take();
    Set(VCU_Internal_RrCtlDispFltIndOn, 1);
    EXPECT_EQ(take(), Texts{});
}

}  // namespace
