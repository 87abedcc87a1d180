/*
 * Gives climate tests a known start: the base request fixture is set up first, then the climate
 * pools, which are shared by all tests in the process, are cleared so a value left by one test
 * cannot reach the next. Teardown follows the same order, base first and pools after. Fixtures
 * with another base can call the reset themselves.
 */
#pragma once
// Climate requests as the vehicle-data link sees them (the request fixture),
// with the climate indication pools put back to 0 around each test.

#include "plix/binding/pools/pools_group4.h"
#include "support/request_fixture.h"

namespace talvo::test {

template <typename Pool>
void SetPool(Pool& pool, int value) {
    using Value = std::decay_t<decltype(pool.value())>;
    // The type comes from the pool itself, so a test can write 2 into an enum pool without naming
    // its enum.
    pool.set(static_cast<Value>(value));
}

inline void ResetClimatePools() {
    SetPool(IndAirDstFL, 0);
    SetPool(IndBlwStngStFrt, 0);
    SetPool(IndBlwStngStRr, 0);
    IndBlwStngLvlFrt.set(0);
    SetPool(IndCompStng, 0);
    IndFrtHVAC_On.set(false);
    SetPool(IndHtgACSet, 0);
    SetPool(IndRecircStng, 0);
    SetPool(IndRrWndDfgStng, 0);
    IndSYNC_All.set(false);
    IndTmpStngLvlFL.set(0);
    IndTmpStngLvlFR.set(0);
    IndTmpStngLvlRL.set(0);
    SetPool(IndTmpStngStFL, 0);
    SetPool(IndTmpStngStFR, 0);
    SetPool(IndTmpStngStRL, 0);
    SetPool(VirtCtlHtdVntStSwFrtAval, 0);
    SetPool(FrtStHtdBkLvlAval, 0);
    SetPool(FrtStHtdCushBkLvlAval, 0);
    SetPool(FrtStVntCoolLvlAval, 0);
    SetPool(StHtdBkLvlLFSet, 0);
    SetPool(StHtdBkLvlRFSet, 0);
    SetPool(StHtdCushLvlLFSet, 0);
    SetPool(StHtdCushLvlRFSet, 0);
    SetPool(StVntdCoolBkLvlLFSet, 0);
    SetPool(StVntdCoolBkLvlRFSet, 0);
    SetPool(StVntdCoolCushLvlLFSet, 0);
    SetPool(StVntdCoolCushLvlRFSet, 0);
}

class ClimateFixture : public RequestFixture {
protected:
    void SetUp() override {
        RequestFixture::SetUp();
        ResetClimatePools();
    }
    void TearDown() override {
        RequestFixture::TearDown();
        ResetClimatePools();
    }
};

}  // namespace talvo::test
