/*
 * Runs the start-up placement functions against a fake renderer and compares the calls it records,
 * arguments included, as text. The fixture installs the fake before each test, so a test sees only
 * the calls made by the function it runs.
 */
#include "app/startup/startup_placement.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/fake_rhmi.h"

using talvo::test::FakeRhmi;

namespace {

class StartupPlacementTest : public ::testing::Test {
protected:
    void SetUp() override {
        SetRhmiApi(&fake, false);
        fake.clearCalls();  // the install reads the renderer's version
    }
    // The fake is a member of the fixture, so its pointer is withdrawn before the fake is
    // destroyed.
    void TearDown() override { SetRhmiApi(nullptr, false); }
    FakeRhmi fake;
};

TEST_F(StartupPlacementTest, ViewLocationsOfTheDisplayTypeOnly) {
    ApplyViewLocations(9);
    const auto placed = fake.callsTo("setViewLocation");
    ASSERT_EQ(placed.size(), 27u);
    EXPECT_EQ(placed.front(), "animation_view, 5010, 0");
    EXPECT_EQ(placed[4], "ics_camera_smart_control_view, 4537, 0");
    for (const std::string& call : placed) EXPECT_EQ(call.find("ics_hvac_bottom_bar_time_view"), std::string::npos);

    struct Case {
        std::int16_t type;
        std::vector<std::string> calls;
    };
    // Type 14 places the one view that type 9 must leave out; type 7 places none.
    for (const Case& c : {Case{14, {"ics_hvac_bottom_bar_time_view, 2607, 0"}}, Case{7, {}}}) {
        SCOPED_TRACE(c.type);
        fake.clearCalls();
        ApplyViewLocations(c.type);
        EXPECT_EQ(fake.callsTo("setViewLocation"), c.calls);
    }
}

TEST_F(StartupPlacementTest, HomeIconsMoveByTheOffsetAndSkipUnreadablePositions) {
    // A result of -1 marks the position as unreadable, and that icon must get no move.
    fake.hooks.getWidgetPos = [](const char* widget, std::int16_t* x, std::int16_t* y, int*, int*) {
        const std::string name(widget);
        if (name == "img_home_icon_mfc_1") return -1;
        *x = static_cast<std::int16_t>(name == "img_home_icon_mfc_2" ? static_cast<std::uint16_t>(65300) : 100);
        *y = 200;
        return 0;
    };
    PlaceHomeIconsForRhd();
    const auto moves = fake.callsTo("setWidgetPos");
    ASSERT_EQ(moves.size(), 26u);
    EXPECT_EQ(moves[0], "img_home_icon_mfc_0, 490, 306");
    // 65300 stored in 16 signed bits is -236, and the offset of 390 that takes 100 to 490 gives
    // 154.
    EXPECT_EQ(moves[1], "img_home_icon_mfc_2, 154, 306");
    EXPECT_EQ(moves.back(), "img_home_icon_mfc_26, 490, 306");
    EXPECT_EQ(fake.count("getWidgetPos"), 27);
}

TEST_F(StartupPlacementTest, ThemeWidgetAlphasCallNothingWithTheEmptyTable) {
    ApplyThemeWidgetAlphas("VL24");
    ApplyThemeWidgetAlphas("");
    EXPECT_TRUE(fake.calls().empty());
}

}  // namespace
