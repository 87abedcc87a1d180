// The climate screen base: enabling a function list makes each handler,
// binds its display to the indications it shows and registers it under its
// events; events go to their handler and what it leaves to the event-action
// dispatcher; disabling takes everything back.

#include "screens/climate/hvac_screen_base.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "app/store/shared_bindables.h"
#include "handler_fixture.h"
#include "plix/binding/pools/pools_group2.h"
#include "support/log_capture.h"
#include "support/model_event_log.h"

namespace {

using talvo::test::SetPool;
using Texts = std::vector<std::string>;

// Both hooks are empty, so showing or hiding enables nothing by itself: a test picks its types
// with enableHvacTypes and has to take them back with disableAll.
class TestScreen : public vz::csm::HvacScreenBase {
public:
    TestScreen() : HvacScreenBase("9999") {}
    void onScreenShow() override {}
    void onScreenHide() override {}
};

// Keys come out in the map's own iteration order and are compared with vectors written in
// ascending order, so a new case needs its events sorted too.
template <typename Map>
std::vector<int> KeysOf(const Map& map) {
    std::vector<int> keys;
    for (const auto& entry : map) keys.push_back(entry.first);
    return keys;
}

Texts BaseLines(const talvo::test::LogCapture& log) {
    Texts lines;
    // Searching from position 0 with rfind can match at the very start only, which makes this a
    // prefix test. The 17 characters dropped are the prefix itself: 14 for the class name, two
    // brackets and a space. Lines logged under another tag are left out, so they cannot upset the
    // expected lists.
    for (const std::string& line : log.lines())
        if (line.rfind("[HvacScreenBase] ", 0) == 0) lines.push_back(line.substr(17));
    return lines;
}

// GoogleTest builds this object anew for each test, so handlers and recorded events start empty,
// while the indication pools and display values are globals that outlive it. model.events holds
// what reached the dispatcher, in order of arrival.
class ClimateScreenBase : public talvo::test::ClimateHandlerFixture {
protected:
    TestScreen screen;
    talvo::test::ModelEventLog model;
};

TEST_F(ClimateScreenBase, TypesWithoutAnOperationAreLoggedAndSkipped) {
    talvo::test::LogCapture log;
    screen.enableHvacTypes({});
    EXPECT_EQ(BaseLines(log), Texts{"enableHvacTypes: SIZE, 0"});
    EXPECT_TRUE(screen.typeHandlers.empty());

    // Drops the first call's line, so that the next list holds the second call alone.
    log.clear();
    // 99 is no climate type at all: skipped the same way.
    screen.enableHvacTypes({4, 13, 99, 5});
    EXPECT_EQ(BaseLines(log), (Texts{"enableHvacTypes: SIZE, 4", "enableFanSpeedControl: , 4",
                                     "enableHvacTypes: Failed to enable type , 13",
                                     "enableHvacTypes: Failed to enable type , 99", "enableSync: , 5"}));
    // A failure does not stop the loop: 5 comes after 13 and 99 and still gets its handler. Events
    // 9401 and 9402 belong to type 4, 9411 to type 5.
    EXPECT_EQ(KeysOf(screen.typeHandlers), (std::vector<int>{4, 5}));
    EXPECT_EQ(KeysOf(screen.eventHandlers), (std::vector<int>{9401, 9402, 9411}));
    screen.disableAll();
}

// Each type binds its display to the indications it shows, and only those
// (and, when it shows catalogue words, to the display language), and takes
// exactly its events; hiding gives every binding back.
TEST_F(ClimateScreenBase, EachTypeBindsItsIndicationsAndTakesItsEvents) {
    struct Case {
        HvacType type;
        std::vector<plix::FunctionTable*> tables;
        std::vector<int> events;
    };
    // Empty lists are meaningful: 12 can be enabled yet binds nothing and takes no event, while
    // 17, 18 and 21 bind displays but take no events. Type 13 has no row because enabling it
    // fails, as the test above shows.
    const Case cases[] = {
        {0, {&IndTmpStngStFL.callBacks, &IndTmpStngLvlFL.callBacks, &DisplayLang.callBacks}, {9406, 9407}},
        {1, {&IndTmpStngStFR.callBacks, &IndTmpStngLvlFR.callBacks, &DisplayLang.callBacks}, {9408, 9409}},
        {2,
         {&StHtdBkLvlLFSet.callBacks, &StHtdCushLvlLFSet.callBacks, &StVntdCoolCushLvlLFSet.callBacks,
          &StVntdCoolBkLvlLFSet.callBacks, &VirtCtlHtdVntStSwFrtAval.callBacks, &FrtStHtdBkLvlAval.callBacks,
          &FrtStHtdCushBkLvlAval.callBacks, &FrtStVntCoolLvlAval.callBacks},
         {21235, 21261, 21262, 21263, 21264, 21270, 21288, 21376, 21377, 21378, 21379, 21384}},
        {3,
         {&StHtdBkLvlRFSet.callBacks, &StHtdCushLvlRFSet.callBacks, &StVntdCoolBkLvlRFSet.callBacks,
          &StVntdCoolCushLvlRFSet.callBacks, &VirtCtlHtdVntStSwFrtAval.callBacks, &FrtStHtdBkLvlAval.callBacks,
          &FrtStHtdCushBkLvlAval.callBacks, &FrtStVntCoolLvlAval.callBacks},
         {21236, 21265, 21266, 21267, 21268, 21269, 21289, 21380, 21381, 21382, 21383, 21385}},
        {4, {&IndBlwStngLvlFrt.callBacks, &IndBlwStngStFrt.callBacks}, {9401, 9402}},
        {5, {&IndSYNC_All.callBacks}, {9411}},
        {6, {&IndFrtHVAC_On.callBacks}, {21320}},
        {7, {&IndAirDstFL.callBacks}, {21323}},
        {8, {&IndRecircStng.callBacks}, {9405}},
        {9, {&IndBlwStngStFrt.callBacks, &IndAirDstFL.callBacks}, {21321}},
        {10, {&IndAirDstFL.callBacks, &DisplayLang.callBacks}, {21271, 21272, 21273, 21335, 21336}},
        {11, {&IndHtgACSet.callBacks, &IndCompStng.callBacks, &DisplayLang.callBacks}, {9410}},
        {12, {}, {}},
        {17, {&IndTmpStngStRL.callBacks, &IndTmpStngLvlRL.callBacks, &DisplayLang.callBacks}, {}},
        {18, {&IndBlwStngStRr.callBacks, &HvacRearFanLevelState.callBacks}, {}},
        {20, {&IndRrWndDfgStng.callBacks}, {21324}},
        {21, {&OATP_OtsAirTmpCrValAuth.callBacks, &VCU_Internal_DispMeasSysExtnd.callBacks}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        std::map<plix::FunctionTable*, std::uint64_t> before;
        // Counts are checked as a difference, since other listeners may already sit on these
        // global tables.
        for (plix::FunctionTable* table : c.tables) before[table] = table->count;
        // The tables draw on one node pool, so its total also catches a binding to a table the row
        // does not list, which the per-table counts would miss. Type 2 lists 8 tables and must
        // take exactly 16 nodes; type 12 must take none.
        const std::size_t freeBefore = plix::FunctionTable::freeNodeCount();
        screen.enableHvacTypes({c.type});
        EXPECT_EQ(KeysOf(screen.typeHandlers), std::vector<int>{c.type});
        EXPECT_EQ(KeysOf(screen.eventHandlers), c.events);
        for (plix::FunctionTable* table : c.tables) EXPECT_EQ(table->count, before[table] + 1);
        // One node for the binding, one for its undo entry.
        EXPECT_EQ(freeBefore - plix::FunctionTable::freeNodeCount(), 2 * c.tables.size());
        // Has to happen before the next row: the key checks expect the current type alone, and the
        // node count must return to its starting figure.
        screen.disableAll();
        EXPECT_TRUE(screen.typeHandlers.empty());
        EXPECT_TRUE(screen.eventHandlers.empty());
        EXPECT_EQ(plix::FunctionTable::freeNodeCount(), freeBefore);
    }
}

TEST_F(ClimateScreenBase, EnabledHandlersShowAtOnceAndFollowTheirIndications) {
    IndSYNC_All.set(true);
    SetPool(IndBlwStngStFrt, 2);
    IndBlwStngLvlFrt.set(3);
    // The -1 is a marker that differs from both expected results, so the 1 and 3 below prove that
    // enabling ran the displays without waiting for an indication to change.
    HvacSyncState.set(-1);
    HvacFrontFanLevelState.set(-1);
    screen.enableHvacTypes({5, 4});
    EXPECT_EQ(HvacSyncState.value(), 1);
    EXPECT_EQ(HvacFrontFanLevelState.value(), 3);
    IndBlwStngLvlFrt.set(5);
    EXPECT_EQ(HvacFrontFanLevelState.value(), 5);

    screen.disableAll();
    // The pool moves to 6 while the display value stays at 5, which shows that the binding itself
    // is gone and not just the handler's map entry.
    IndBlwStngLvlFrt.set(6);
    EXPECT_EQ(HvacFrontFanLevelState.value(), 5);
}

TEST_F(ClimateScreenBase, WhatNoHandlerTakesGoesToTheDispatcher) {
    SetPool(IndBlwStngStFrt, 2);
    screen.enableHvacTypes({4, 10});
    // Made after enabling, so the enable lines stay out of the lists below.
    talvo::test::LogCapture log;

    screen.handleEvent(9402);  // fan up: taken
    // The last figure is the handler's answer: with 1 the dispatcher sees nothing, with 0 the
    // event goes on to it. An event without a registered handler gets no status line at all, as
    // with 21999 below.
    EXPECT_EQ(BaseLines(log), (Texts{"handleEvent: , 9402", "handleEvent: EVT and Status, 9402, 1"}));
    EXPECT_TRUE(model.events.empty());

    log.clear();
    screen.handleEvent(21335);  // registered, but the air direction leaves it
    EXPECT_EQ(BaseLines(log), (Texts{"handleEvent: , 21335", "handleEvent: EVT and Status, 21335, 0"}));
    EXPECT_EQ(model.events, Texts{"21335"});

    log.clear();
    screen.handleEvent(21999);  // nobody's
    EXPECT_EQ(BaseLines(log), Texts{"handleEvent: , 21999"});
    // The recorded events were not cleared between the steps, so 21335 from the previous one still
    // comes first.
    EXPECT_EQ(model.events, (Texts{"21335", "21999"}));

    screen.disableAll();
    model.events.clear();
    screen.handleEvent(9402);
    // The id that was taken above now reaches the dispatcher, because disabling removed its
    // registration.
    EXPECT_EQ(model.events, Texts{"9402"});
}

}  // namespace
