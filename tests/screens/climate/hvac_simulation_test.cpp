// The desktop climate responder: each request id answered by writing the
// indication pools as the vehicle would, in ascending id order, with the
// value widths of the three request forms.

#include <gtest/gtest.h>

#include <functional>

#include "climate_fixture.h"
#include "screens/climate/hvac_simulation.h"
#include "support/log_capture.h"

namespace {

using talvo::test::LogCapture;
using talvo::test::SetPool;
using vz::csm::HvacSimulation;

using Map16 = std::map<std::uint16_t, std::uint16_t>;
using Map32 = std::map<std::uint16_t, std::int32_t>;

class ClimateResponder : public talvo::test::ClimateFixture {
protected:
    void SetUp() override {
        ClimateFixture::SetUp();
        // The first call in the process creates the responder and writes its start values. Were
        // that left to the first request, those values would overwrite the pools a test had just
        // prepared.
        HvacSimulation::instance();  // its start values, then a clean start
        talvo::test::ResetClimatePools();
    }
    // The map type picks the overload: 16-bit values are unsigned, so a negative step has to
    // arrive wrapped, while the 32-bit form carries it signed.
    static void respond(const Map16& request) { HvacSimulation::instance().sendSimulationResponse(request); }
    static void respond(const Map32& request) { HvacSimulation::instance().sendSimulationResponse(request); }
};

int Level(const plix::Bindable<int>& pool) { return pool.value(); }
template <typename Pool>
int Enum(const Pool& pool) {
    // The cast lets pools of different value types share one int comparison with the expected
    // numbers.
    return static_cast<int>(pool.value());
}

TEST_F(ClimateResponder, EachRequestSignalWritesItsIndication) {
    // The steps are stored as functions because the pools must be written and read while the row
    // runs, not while the table is being built.
    struct Case {
        const char* name;
        std::function<void()> before;
        std::function<void()> request;
        std::function<int()> result;
        int expected;
    };
    const auto none = [] {};
    // Rows without a preparation step start from the reset pools. Seat values 1 to 4 become levels
    // 0 to 3, and 0 or 5 leaves the old level standing. Air distribution likewise ignores 0 and 9,
    // although the maximum defrost request itself writes 9. Heat/AC cycles 0, 1, 2 and back to 0,
    // with 3 going to 1.
    const Case cases[] = {
        {"blower level", none, [] { respond(Map16{{1679, 7}}); }, [] { return Level(IndBlwStngLvlFrt); }, 7},
        {"compressor 2 -> 1", [] { SetPool(IndCompStng, 2); }, [] { respond(Map16{{1682, 0}}); },
         [] { return Enum(IndCompStng); }, 1},
        {"compressor 1 -> 2", [] { SetPool(IndCompStng, 1); }, [] { respond(Map16{{1682, 2}}); },
         [] { return Enum(IndCompStng); }, 2},
        {"power toggles", none, [] { respond(Map16{{1685, 1}}); }, [] { return int{IndFrtHVAC_On.value()}; }, 1},
        {"max defrost from 9", [] { SetPool(IndAirDstFL, 9); }, [] { respond(Map16{{1691, 1}}); },
         [] { return Enum(IndAirDstFL); }, 0},
        {"max defrost from 1", [] { SetPool(IndAirDstFL, 1); }, [] { respond(Map16{{1691, 1}}); },
         [] { return Enum(IndAirDstFL); }, 9},
        {"air distribution 5", none, [] { respond(Map16{{1695, 5}}); }, [] { return Enum(IndAirDstFL); }, 5},
        {"air distribution 0 ignored", [] { SetPool(IndAirDstFL, 3); }, [] { respond(Map16{{1695, 0}}); },
         [] { return Enum(IndAirDstFL); }, 3},
        {"air distribution 9 ignored", [] { SetPool(IndAirDstFL, 3); }, [] { respond(Map16{{1695, 9}}); },
         [] { return Enum(IndAirDstFL); }, 3},
        {"recirculation 2 -> 0", [] { SetPool(IndRecircStng, 2); }, [] { respond(Map16{{1701, 1}}); },
         [] { return Enum(IndRecircStng); }, 0},
        {"recirculation 1 -> 2", [] { SetPool(IndRecircStng, 1); }, [] { respond(Map16{{1701, 1}}); },
         [] { return Enum(IndRecircStng); }, 2},
        {"heat/AC 0 -> 1", none, [] { respond(Map16{{1780, 1}}); }, [] { return Enum(IndHtgACSet); }, 1},
        {"heat/AC 1 -> 2", [] { SetPool(IndHtgACSet, 1); }, [] { respond(Map16{{1780, 1}}); },
         [] { return Enum(IndHtgACSet); }, 2},
        {"heat/AC 2 -> 0", [] { SetPool(IndHtgACSet, 2); }, [] { respond(Map16{{1780, 1}}); },
         [] { return Enum(IndHtgACSet); }, 0},
        {"heat/AC 3 -> 1", [] { SetPool(IndHtgACSet, 3); }, [] { respond(Map16{{1780, 1}}); },
         [] { return Enum(IndHtgACSet); }, 1},
        {"rear defrost 1 -> 0", [] { SetPool(IndRrWndDfgStng, 1); }, [] { respond(Map16{{1783, 1}}); },
         [] { return Enum(IndRrWndDfgStng); }, 0},
        {"rear defrost 0 -> 1", none, [] { respond(Map16{{1783, 1}}); }, [] { return Enum(IndRrWndDfgStng); }, 1},
        {"seat level 4 -> 3", none, [] { respond(Map16{{4165, 4}}); }, [] { return Enum(StHtdBkLvlLFSet); }, 3},
        {"seat level 1 -> 0", [] { SetPool(StVntdCoolCushLvlRFSet, 2); }, [] { respond(Map16{{4313, 1}}); },
         [] { return Enum(StVntdCoolCushLvlRFSet); }, 0},
        {"seat level 0 ignored", [] { SetPool(StHtdCushLvlRFSet, 2); }, [] { respond(Map16{{4177, 0}}); },
         [] { return Enum(StHtdCushLvlRFSet); }, 2},
        {"seat level 5 ignored", [] { SetPool(StVntdCoolBkLvlLFSet, 2); }, [] { respond(Map16{{4301, 5}}); },
         [] { return Enum(StVntdCoolBkLvlLFSet); }, 2},
        // A 32-bit value reaches the unsigned table as its low 16 bits.
        {"left level, low 16 bits", none, [] { respond(Map32{{1702, 0x10005}}); },
         [] { return Level(IndTmpStngLvlFL); }, 5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Several rows touch the same pool, so without a reset for each row the toggling ones
        // would depend on what ran before them.
        talvo::test::ResetClimatePools();
        c.before();
        c.request();
        EXPECT_EQ(c.result(), c.expected);
    }
}

TEST_F(ClimateResponder, AutoTogglesBetweenAutomaticAndManualWithDefrost) {
    SetPool(IndBlwStngStFrt, 1);
    SetPool(IndAirDstFL, 1);
    // The same request serves both directions. From blower state 1 it gives state 2 with air
    // distribution 9; sent again, it gives state 1 with air distribution 1.
    respond(Map16{{1684, 1}});
    EXPECT_EQ(Enum(IndBlwStngStFrt), 2);
    EXPECT_EQ(Enum(IndAirDstFL), 9);
    respond(Map16{{1684, 1}});
    EXPECT_EQ(Enum(IndBlwStngStFrt), 1);
    EXPECT_EQ(Enum(IndAirDstFL), 1);
}

// The fan's + or - while the blower runs automatic sets the level by hand.
TEST_F(ClimateResponder, AFanLevelTakesTheBlowerOutOfAutomatic) {
    SetPool(IndBlwStngStFrt, 1);
    // Two entries in one request: 1679 is answered first and carries the level, 2. The blower must
    // also leave state 1, or the level set by hand would sit beside an automatic state.
    respond(Map16{{1679, 2}, {1680, 1}});
    EXPECT_EQ(Enum(IndBlwStngStFrt), 2);
    EXPECT_EQ(Level(IndBlwStngLvlFrt), 2);
}

TEST_F(ClimateResponder, PercentStepMovesAlongTheTableAndWritesEvenWhenUnchanged) {
    struct Case {
        int level;
        std::int32_t v;
        int expected;
    };
    // A step moves to the neighbouring table entry, so 41 goes up to 46 and, further down, 41 goes
    // down to 35. At 0 and 100 there is no further entry and the value stays. A request of 0 moves
    // the same way as -1, taking 52 to 46. The value 50 lies between 46 and 52 and is not moved in
    // either direction.
    const Case cases[] = {{41, 1, 46}, {100, 1, 100}, {0, -1, 0}, {52, 0, 46}, {50, 1, 50}, {50, -1, 50}, {5, -1, 0}};
    int everySet = 0;
    // Bound this way, the callback also runs when a set leaves the value as it was, which the rows
    // that stay at 100, 0 or 50 rely on. It holds a reference to the local counter, so it has to
    // be unbound before the test returns.
    const auto handle = IndTmpStngLvlFL.bind([&] { ++everySet; }, false, true);
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.level << " by " << c.v);
        IndTmpStngLvlFL.set(c.level);
        // Preparing the level has itself run the callback, so the count restarts here and covers
        // the response alone.
        everySet = 0;
        respond(Map32{{1704, c.v}});
        EXPECT_EQ(IndTmpStngLvlFL.value(), c.expected);
        EXPECT_EQ(everySet, 1);
    }
    // A 16-bit request carries 65535 for one step cooler.
    IndTmpStngLvlFL.set(41);
    // As a 16-bit value 65535 has the same bits as -1, so this is one step down from 41.
    respond(Map16{{1704, 65535}});
    EXPECT_EQ(IndTmpStngLvlFL.value(), 35);
    IndTmpStngLvlFL.unbind(handle);
}

TEST_F(ClimateResponder, SyncFollowsTheLeftLevelAndARightRequestEndsIt) {
    // Sync on: any left response also sets the right level.
    IndSYNC_All.set(true);
    // Starts apart from the coming left value, so that 70 on the right can only have come from the
    // response.
    IndTmpStngLvlFR.set(60);
    respond(Map16{{1702, 70}});
    EXPECT_EQ(IndTmpStngLvlFR.value(), 70);
    IndTmpStngLvlFL.set(41);
    respond(Map32{{1704, 1}});
    // The copy is made after the step, so the right side gets the new left level 46 and not the 41
    // it started from.
    EXPECT_EQ(IndTmpStngLvlFR.value(), 46);

    // A right request takes its value and switches sync off.
    respond(Map16{{1705, 80}});
    // Sync has to end here, otherwise the two sides would claim to be linked while showing 46 and
    // 80.
    EXPECT_FALSE(IndSYNC_All.value());
    EXPECT_EQ(IndTmpStngLvlFR.value(), 80);

    // The sync button: on copies the left level at once, off copies nothing.
    respond(Map16{{1786, 1}});
    EXPECT_TRUE(IndSYNC_All.value());
    // The left level is still 46 from the step above, because the request for the right side did
    // not touch it.
    EXPECT_EQ(IndTmpStngLvlFR.value(), 46);
    // Differs from the left level of 46, so a copy made on switching off would be noticed.
    IndTmpStngLvlFR.set(50);
    respond(Map16{{1786, 1}});
    EXPECT_FALSE(IndSYNC_All.value());
    EXPECT_EQ(IndTmpStngLvlFR.value(), 50);
}

TEST_F(ClimateResponder, EntriesAreAnsweredInIdOrderAndUnknownIdsOnlyLogged) {
    // Obtained before the capture begins, so anything logged while it is being created cannot
    // appear in the expected lines.
    HvacSimulation::instance();
    LogCapture log;
    // The entries are written in reverse on purpose of the check: std::map sorts by key, so 1702
    // is answered before 1703. The latter has no indication to write and leaves just its log line.
    respond(Map16{{1703, 1}, {1702, 30}});
    EXPECT_EQ(IndTmpStngLvlFL.value(), 30);
    EXPECT_EQ(log.lines(), (std::vector<std::string>{"[HvacSimulation] sendSimulationResponse",
                                                     "[HvacSimulation] sendSimulationResponse:, 1702, 30",
                                                     "[HvacSimulation] sendSimulationResponse:, 1703, 1"}));
    log.clear();
    // An empty request is accepted and logs its heading line without any entry lines.
    respond(Map16{});
    EXPECT_EQ(log.lines(), std::vector<std::string>{"[HvacSimulation] sendSimulationResponse"});
}

}  // namespace
