// The temperature handlers: left, right and rear zone texts, the percent
// indicator of a manual system, the requests of the four buttons (never
// outside the signal range) and the outside-air temperature text.

#include <gtest/gtest.h>

#include "app/store/shared_bindables.h"
#include "handler_fixture.h"
#include "plix/binding/pools/pools_group2.h"
#include "text/text_front_end.h"

namespace {

using talvo::test::ClimateCalibrations;
using talvo::test::SetPool;
using talvo::test::Shown;
using talvo::test::Texts;
using Temperature = vz::csm::HvacScreenBase::HvacTemperature;

// The tests put a state and a level into the indication pools, then either call updateDisp
// themselves or keep a Shown alive, which redraws when a pool it names changes. Presses go in
// through handleEvent, and take() hands back the request texts and empties the list. The
// responder's answer lands in the same pools, so a press can be followed through to the shown
// text.
class ClimateTemperature : public talvo::test::ClimateHandlerFixture {};

TEST_F(ClimateTemperature, ZoneStatesGiveTheirTexts) {
    ClimateCalibrations degrees("");
    struct Case {
        int state, level;
        std::string text;
    };
    // The state picks the form of the text, and the level counts only in states 1 and 4: level 72
    // reads as 72 degrees in state 1 but as two dashes in state 0. The bytes C2 B0 are the degree
    // sign in UTF-8.
    const Case cases[] = {
        {1, 72, "72\xC2\xB0"}, {4, 65, "65\xC2\xB0"}, {0, 72, "--"},
        {2, 72, GetCatalogueText(3219)}, {3, 72, GetCatalogueText(3218)}, {5, 72, ""},
    };
    // Two rows take their expected text from the catalogue, so a broken lookup could agree with
    // itself. Pinning the state 2 row to a literal, before the loop, rules that out.
    ASSERT_EQ(cases[3].text, "LO");
    Temperature left(hvac_type::LeftTemperature), right(hvac_type::RightTemperature), rear(hvac_type::RearTemperature);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.state);
        SetPool(IndTmpStngStFL, c.state);
        IndTmpStngLvlFL.set(c.level);
        SetPool(IndTmpStngStFR, c.state);
        IndTmpStngLvlFR.set(c.level);
        SetPool(IndTmpStngStRL, c.state);
        IndTmpStngLvlRL.set(c.level);
        left.updateDisp();
        right.updateDisp();
        rear.updateDisp();
        EXPECT_EQ(HvacLeftTempText.value(), c.text);
        EXPECT_EQ(HvacRightTempText.value(), c.text);
        EXPECT_EQ(HvacRearTempText.value(), c.text);
    }
}

TEST_F(ClimateTemperature, TheEndTextsFollowTheDisplayLanguage) {
    ClimateCalibrations degrees("");
    Temperature left(hvac_type::LeftTemperature);
    SetPool(IndTmpStngStFL, 3);
    left.updateDisp();
    EXPECT_EQ(HvacLeftTempText.value(), "HI");
    DisplayLang.set(plix::LANG_SPANISH_LATIN_AMERICA);
    // State 3 has not changed, so the new text shows that the language is read at each draw and
    // not when the handler is built.
    left.updateDisp();
    EXPECT_EQ(HvacLeftTempText.value(), "ALTO");
    // The language is a global item, and the expected "LO" and "HI" elsewhere hold only in
    // English.
    DisplayLang.set(plix::LANG_ENGLISH_NORTH_AMERICA);
}

// The responder answers each press; the shown text follows it.
TEST_F(ClimateTemperature, DegreeButtonsRequestTheNextLevelAndTheTextFollows) {
    ClimateCalibrations degrees("True_Manual_HVAC_System:0\n");
    Temperature left(hvac_type::LeftTemperature), right(hvac_type::RightTemperature);
    SetPool(IndTmpStngStFL, 4);
    SetPool(IndTmpStngStFR, 4);
    IndTmpStngLvlFL.set(70);
    IndTmpStngLvlFR.set(66);
    Shown leftShown(left, IndTmpStngStFL, IndTmpStngLvlFL);
    Shown rightShown(right, IndTmpStngStFR, IndTmpStngLvlFR);

    EXPECT_TRUE(left.handleEvent(9407));
    EXPECT_TRUE(right.handleEvent(9409));
    // Each press sends the wanted level, not a step: left goes from 70 to 71 in 1702, right from
    // 66 to 65 in 1705, each with its companion signal at 1.
    EXPECT_EQ(take(), (Texts{"set 9 {1702=71 1703=1}", "set 9 {1705=65 1706=1}"}));
    EXPECT_EQ(HvacLeftTempText.value(), "71\xC2\xB0");
    EXPECT_EQ(HvacRightTempText.value(), "65\xC2\xB0");

    // Each handler takes only its own side's buttons, and reports them handled.
    EXPECT_TRUE(right.handleEvent(9406));
    // A true result does not mean that a request went out: the other side's button is also
    // reported as handled, and only the empty take() below shows that nothing was sent.
    EXPECT_TRUE(left.handleEvent(9408));
    EXPECT_FALSE(left.handleEvent(9410));
    EXPECT_TRUE(take().empty());
}

TEST_F(ClimateTemperature, EndStatesAndTheSignalRangeStopTheButtons) {
    ClimateCalibrations degrees("");
    Temperature left(hvac_type::LeftTemperature), right(hvac_type::RightTemperature);
    struct Case {
        const char* name;
        int leftState, leftLevel, rightState, rightLevel;
        int event;
        Texts sent;
    };
    // An end state blocks only the direction that leads further out, so state 2 at level 60 still
    // steps up to 61. In state 4 the limits are 0 and 127. In the last row, level 1 steps down to
    // 0 and the expected text has no 1705 entry.
    const Case cases[] = {
        {"left at the low end", 2, 60, 4, 60, 9406, {}},
        {"left low end, up", 2, 60, 4, 60, 9407, {"set 9 {1702=61 1703=1}"}},
        {"left at the high end", 3, 60, 4, 60, 9407, {}},
        {"right at the low end", 4, 60, 2, 60, 9409, {}},
        {"right at the high end", 4, 60, 3, 60, 9408, {}},
        {"left level 0, down", 4, 0, 4, 60, 9406, {}},
        {"left level 127, up", 4, 127, 4, 60, 9407, {}},
        {"right level 0, down", 4, 60, 4, 0, 9409, {}},
        {"right level 127, up", 4, 60, 4, 127, 9408, {}},
        {"right level 1, down", 4, 60, 4, 1, 9409, {"set 9 {1706=1}"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // All four pools are set for each row, because the responder's answer to an earlier press
        // may have moved them.
        SetPool(IndTmpStngStFL, c.leftState);
        IndTmpStngLvlFL.set(c.leftLevel);
        SetPool(IndTmpStngStFR, c.rightState);
        IndTmpStngLvlFR.set(c.rightLevel);
        EXPECT_TRUE(left.handleEvent(c.event));
        EXPECT_TRUE(right.handleEvent(c.event));
        EXPECT_EQ(take(), c.sent);
        // The helper is a singleton, so a timer started by one row's press would otherwise run on
        // into the next.
        vz::csm::VDataHelper::getInstance().ClearScreenTimer();
    }
}

TEST_F(ClimateTemperature, AManualSystemStepsTheLeftZoneInPercent) {
    ClimateCalibrations manual("True_Manual_HVAC_System:1\n");
    Temperature left(hvac_type::LeftTemperature), right(hvac_type::RightTemperature);
    struct Band {
        int level, state;
    };
    for (const Band& b : {Band{3, 0}, Band{100, 17}, Band{98, 0}, Band{41, 7}, Band{0, 0}, Band{53, 9}}) {
        SCOPED_TRACE(b.level);
        // Four of the bands expect 0. The impossible -1 makes sure that updateDisp wrote that 0
        // and that it is not left over from the row before.
        HvacLeftTempIndicatorState.set(-1);
        IndTmpStngLvlFL.set(b.level);
        left.updateDisp();
        EXPECT_EQ(HvacLeftTempIndicatorState.value(), b.state);
    }

    SetPool(IndTmpStngStFL, 4);
    SetPool(IndTmpStngStFR, 4);
    IndTmpStngLvlFL.set(41);
    IndTmpStngLvlFR.set(60);
    Shown shown(left, IndTmpStngStFL, IndTmpStngLvlFL);
    left.handleEvent(9407);
    // In percent mode the request is a relative step in 1704, with no target level. The responder
    // works out the new level, which moves the indicator from 7 to 8.
    EXPECT_EQ(take(), Texts{"set 9 {1704=1}"});
    EXPECT_EQ(HvacLeftTempIndicatorState.value(), 8);
    EXPECT_EQ(ticksUntilSent(), 12);
    // Drops the request that came 12 ticks later, so that the next take() holds the two down
    // presses alone.
    take();
    left.handleEvent(9406);
    left.handleEvent(9406);
    EXPECT_EQ(take(), (Texts{"set 9 {1704=-1}", "set 9 {1704=-1}"}));
    // One press up and two down end one step below the start: 41 rises a step, returns to 41, then
    // falls to 35.
    EXPECT_EQ(IndTmpStngLvlFL.value(), 35);
    // The right zone keeps absolute levels.
    right.handleEvent(9408);
    EXPECT_EQ(take(), Texts{"set 9 {1705=61 1706=1}"});
}

TEST_F(ClimateTemperature, TheOutsideTemperatureIsShownInTheDisplaysSystem) {
    struct Case {
        float celsius;
        int system;
        std::string text;
    };
    // System 1 shows Celsius and rounds up: 21.2 gives 22 and -3.5 gives -3. System 0 converts
    // first: 21.2 * 9 / 5 + 32 = 70.16, shown as 70. Values that end at zero from below, such as
    // -0.5, must not show a minus sign.
    const Case cases[] = {
        {21.2f, 1, "22\xC2\xB0"}, {21.2f, 0, "70\xC2\xB0"}, {-0.5f, 1, "0\xC2\xB0"},
        {-40.0f, 0, "-40\xC2\xB0"}, {-3.5f, 1, "-3\xC2\xB0"}, {-17.9f, 0, "0\xC2\xB0"},
    };
    vz::csm::HvacScreenBase::HvacTempRear outside(hvac_type::OutsideTemperature);
    Shown shown(outside, OATP_OtsAirTmpCrValAuth, VCU_Internal_DispMeasSysExtnd);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        OATP_OtsAirTmpCrValAuth.set(c.celsius);
        VCU_Internal_DispMeasSysExtnd.set(c.system);
        EXPECT_EQ(HvacOutsideTempText.value(), c.text);
    }
    EXPECT_FALSE(outside.handleEvent(9406));
    // Puts the shared pools back to 0 for the tests that run later.
    VCU_Internal_DispMeasSysExtnd.set(0);
    OATP_OtsAirTmpCrValAuth.set(0.0f);
}

}  // namespace
