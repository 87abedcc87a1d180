// Touch zones, the zone manager and the grid page screens that make them.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "grid_test_support.h"
#include "plix/grid/zone_manager.h"
#include "support/log_capture.h"

namespace {

using plix::GridPagesWidget;
using plix::Point;
using plix::Zone;
using plix::ZoneManager;
using talvo::test::LogCapture;
using talvo::test::RecordingRenderer;
using talvo::test::TestGrid;
using talvo::test::TestLayout;

using Page = GridPagesWidget::ScrollScreenBase;

// Checks how a point or a type leads to a touch zone, and when the zones of a grid page come and
// go. Pages register their zones with one shared manager as they are built; these start inactive,
// and showing a page or beginning a drag turns them on. Lookups take the first match in
// registration order and fall back to the open-space zone. The manager is shared by all the tests,
// so they compare its size with a count taken beforehand.
class ZoneTest : public ::testing::Test {
protected:
    ZoneManager& zones = ZoneManager::instance();
    RecordingRenderer renderer;
};

TEST_F(ZoneTest, TheOpenSpaceZoneComesFirstAndAnswersWhatNothingElseDoes) {
    const std::shared_ptr<Zone> open = zones.zones().front();
    EXPECT_EQ(open->getType(), plix::OpenSpace);
    EXPECT_TRUE(open->isActive());
    EXPECT_EQ(open->owner(), nullptr);

    TestGrid grid;
    zones.activateZonesOfDisplayedScreens();
    // (0, 0) lies in the open-space zone before the left margin that also
    // covers it; edges belong to their zone; the grid zone, registered
    // before the left margin, wins where they overlap.
    const struct {
        Point point;
        std::int32_t type;
    } cases[] = {{{0, 0}, 5},     {{1, 0}, 1},     {{150, 720}, 1}, {{151, 300}, 5}, {{200, 100}, 3},
                 {{640, 400}, 3}, {{641, 400}, 5}, {{700, 0}, 2},   {{800, 720}, 2}, {{801, 720}, 5}};
    // The points step over the edges: x = 150 still answers 1 and 151 answers 5, 640 answers 3 and
    // 641 answers 5, 800 answers 2 and 801 answers 5. Both lookups must agree on each point.
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.point.x) + "," + std::to_string(c.point.y));
        EXPECT_EQ(zones.getZoneTypeAt(c.point), c.type);
        EXPECT_EQ(zones.getZoneAt(c.point)->getType(), c.type);
    }
    // The first page's grid zone is the first registered of its type.
    EXPECT_EQ(zones.getZoneAt({300, 300}), grid.pageScreens[0]->gridZone());
    // Where a page's grid area and left margin overlap, the grid zone wins.
    plix::PageLayout overlapping = TestLayout();
    overlapping.leftMargin = {150, 250, 0, 720};
    TestGrid other("6005", talvo::test::TestIds(), {"6800", "6801"}, overlapping);
    // Only this page's two zones are switched on, and the lookup below names its grid. Without
    // that argument the first grid's zone, still active and registered earlier, would answer for
    // the same point.
    other.pageScreens[1]->gridZone()->setActive(true);
    other.pageScreens[1]->leftMarginZone()->setActive(true);
    EXPECT_EQ(zones.getZoneAt({220, 300}, &other), other.pageScreens[1]->gridZone());
}

TEST_F(ZoneTest, LookupsByTypeFallBackToOpenSpaceAndCanBeNarrowedToOneGrid) {
    TestGrid first("6001");
    TestGrid second("600101", talvo::test::TestIds(), {"650001", "650101"});
    // No page has been shown, so the active-only lookup finds no grid zone and gives open space.
    // With false, inactive zones count too and the earliest registered one answers.
    EXPECT_EQ(zones.getZoneByType(3, true), zones.zones().front());
    EXPECT_EQ(zones.getZoneByType(3, false), first.pageScreens[0]->gridZone());
    EXPECT_EQ(zones.getZoneByType(4, false), zones.zones().front());

    second.pageScreens[0]->onScreenShow();
    EXPECT_EQ(zones.getZoneByType(3, true), second.pageScreens[0]->gridZone());
    first.pageScreens[0]->onScreenShow();
    // Both grids' zones are active: the first registered answers, unless
    // the lookup asks for one grid's zones.
    EXPECT_EQ(zones.getZoneAt({300, 300}), first.pageScreens[0]->gridZone());
    EXPECT_EQ(zones.getZoneAt({300, 300}, &second), second.pageScreens[0]->gridZone());
    EXPECT_EQ(zones.getZoneByType(2, true, &second), second.pageScreens[0]->rightMarginZone());
    // The shown page is the grid's first and has no left margin zone. The fallback works in a
    // narrowed lookup as well, although the open-space zone belongs to no grid.
    EXPECT_EQ(zones.getZoneByType(1, true, &second), zones.zones().front());
}

TEST_F(ZoneTest, AZoneIsRegisteredOnce) {
    const std::size_t before = zones.zones().size();
    // The twin is built from the same arguments but is another object. Duplicates are told by
    // identity, so three adds give two new entries and one log line.
    auto zone = std::make_shared<Zone>(nullptr, 1, 2, 3, 4, 3, nullptr);
    auto twin = std::make_shared<Zone>(nullptr, 1, 2, 3, 4, 3, nullptr);
    LogCapture log;
    zones.addZone(zone);
    zones.addZone(zone);
    zones.addZone(twin);
    EXPECT_EQ(zones.zones().size(), before + 2);
    EXPECT_EQ(log.count("[ZoneManager] Zone Already Present"), 1u);
}

TEST_F(ZoneTest, PagesRegisterTheirGridZoneAndTheMarginsTheyAreGiven) {
    plix::PageLayout noLeft = TestLayout();
    noLeft.leftMargin.right = 0;
    // The last number is how many zones one page adds: its grid zone, plus one for each margin
    // flag that is set. A left margin whose right edge is 0 is left out despite its flag, so
    // noLeft with both flags gives 2, not 3.
    const struct {
        plix::PageLayout layout;
        bool left, right;
        std::size_t zones;
    } cases[] = {{TestLayout(), true, true, 3}, {TestLayout(), false, true, 2}, {TestLayout(), true, false, 2},
                 {TestLayout(), false, false, 1}, {noLeft, true, true, 2}, {noLeft, true, false, 1}};
    TestGrid grid("6006", talvo::test::TestIds(), {});
    for (const auto& c : cases) {
        // Taken afresh on each pass, so the pages of earlier passes don't affect the difference.
        const std::size_t before = zones.zones().size();
        Page page("6900", c.layout, &grid, 3, 0, c.left, c.right);
        EXPECT_EQ(zones.zones().size(), before + c.zones);
        EXPECT_EQ(page.leftMarginZone() != nullptr, c.zones == 3 || (c.left && c.layout.leftMargin.right > 0));
        const Zone& area = *page.gridZone();
        EXPECT_EQ((std::vector<std::int32_t>{area.left, area.top, area.right, area.bottom, area.getType()}),
                  (std::vector<std::int32_t>{200, 100, 640, 400, 3}));
        EXPECT_FALSE(area.isActive());
    }
}

TEST_F(ZoneTest, ShowingAPageActivatesItsZonesAndMakesItTheCurrentPage) {
    TestGrid grid;
    grid.setIcons(talvo::test::MakeTiles(30));
    LogCapture log;
    Page& second = *grid.pageScreens[1];
    plix::BindableScreenLogic::onScreenShown("6501");
    EXPECT_TRUE(second.gridZone()->isActive());
    EXPECT_TRUE(second.leftMarginZone()->isActive());
    EXPECT_TRUE(second.rightMarginZone()->isActive());
    EXPECT_EQ(grid.context().mCurrentPage, 1u);
    EXPECT_TRUE(log.contains("[ScrollScreenBase::onScreenShow] Activating Zones for screen , 6501"));

    plix::BindableScreenLogic::onScreenHidden("6501");
    EXPECT_FALSE(second.gridZone()->isActive());
    EXPECT_FALSE(second.rightMarginZone()->isActive());
    EXPECT_EQ(grid.context().mCurrentPage, 1u);

    // The drag begin activates every page zone, shown or not.
    plix::BindableScreenLogic::onScreenShown("6500");
    log.clear();
    // The page that gets the drag is itself hidden by now, and its zones still come on. The log
    // tells shown screens from hidden ones; the activation does not.
    second.onDragEventBegin("home_icon_2");
    EXPECT_TRUE(second.gridZone()->isActive());
    EXPECT_TRUE(grid.pageScreens[2]->rightMarginZone()->isActive());
    EXPECT_TRUE(log.contains("[ZoneManager::activateZonesOfDisplayedScreens()] Screen active, 6500"));
    EXPECT_TRUE(log.contains("[ZoneManager::activateZonesOfDisplayedScreens()] Screen Not active, 6501"));
    plix::BindableScreenLogic::onScreenHidden("6500");
}

// A grid whose handlers record what its pages hand on.
class ForwardGrid : public TestGrid {
public:
    // The overrides record without calling the base, so the list holds just what the pages pass on
    // and no tile handling mixes in.
    void onEvent(const std::string& widget, int eventId) override { got.push_back(widget + " " + std::to_string(eventId)); }
    void onEvent(const std::string& widget, const std::string& eventName) override { got.push_back(widget + " " + eventName); }
    using TestGrid::onEvent;
    void onDragEventBegin(const std::string& widget) override { got.push_back("begin " + widget); }
    void onDragEvent(const std::string& widget) override { got.push_back("drag " + widget); }
    void onDragEventEnd(const std::string& widget) override { got.push_back("end " + widget); }
    std::vector<std::string> got;
};

TEST_F(ZoneTest, AHiddenPageHandsItsInputAndDragsToItsGrid) {
    ForwardGrid grid;
    ASSERT_FALSE(grid.pageScreens[2]->shown);
    plix::ScreenBase::dispatchUserInput("6502", "home_icon_30", "21000");
    plix::ScreenBase::dispatchUserInput("6502", "home_icon_30", "evG_Drag_Begin");
    plix::ScreenBase::dispatchUserInput("6502", "home_icon_30", "evG_Drag");
    plix::ScreenBase::dispatchUserInput("6502", "home_icon_30", "evG_Drag_End");
    // Four inputs give five entries. The plain event reaches the grid twice, once through the
    // overload that takes a number and once through the one that takes a name, while each drag
    // event goes to its own drag handler alone.
    EXPECT_EQ(grid.got, (std::vector<std::string>{"home_icon_30 21000", "home_icon_30 21000", "begin home_icon_30",
                                                  "drag home_icon_30", "end home_icon_30"}));
}

TEST_F(ZoneTest, AGoneGridLeavesItsPagesHiddenAndItsZonesAnsweringNothing) {
    std::shared_ptr<Zone> area;
    {
        TestGrid grid;
        grid.setIcons(talvo::test::MakeTiles(13));
        plix::BindableScreenLogic::onScreenShown("6500");
        area = grid.pageScreens[0]->gridZone();
        EXPECT_EQ(zones.getZoneAt({300, 300}), area);
    }
    // The context hid its pages; the page detached its zones.
    EXPECT_TRUE(plix::BindableScreenLogic::shownLogics().empty());
    EXPECT_EQ(area->owner(), nullptr);
    EXPECT_EQ(area->grid(), nullptr);
    // A new activation must not bring the leftover zone back. The last lookup accepts inactive
    // zones and still gets open space, so it is the detachment, not the active flag, that keeps
    // the old zones from answering.
    zones.activateZonesOfDisplayedScreens();
    EXPECT_EQ(zones.getZoneAt({300, 300}), zones.zones().front());
    EXPECT_EQ(zones.getZoneByType(3, false), zones.zones().front());
}

}  // namespace
