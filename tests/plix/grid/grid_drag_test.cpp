// Dragging tiles: shifts within a page with their animations, page turns
// through the margins, cancelling, placeholders and the drag end.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "grid_test_support.h"
#include "plix/binding/bindable.h"
#include "plix/grid/zone_manager.h"
#include "support/log_capture.h"

namespace {

using plix::GridPagesWidget;
using plix::Point;
using talvo::test::LogCapture;
using talvo::test::MakeTiles;
using talvo::test::RecordingRenderer;
using talvo::test::TestGrid;
using talvo::test::TestLayout;
using Texts = std::vector<std::string>;

constexpr Point kScroll{40, 430};

// The middle of slot s of the test layout, in touch coordinates.
Point CellCentre(int s) { return Point{200 + 5 + (s % 4) * 110 + 50, 100 + 6 + (s / 4) * 100 + 40}; }
// Where the grid puts the group of slot s on its page.
Point Placed(int s) { return Point{kScroll.x + 5 + (s % 4) * 110, kScroll.y + 6 + (s / 4) * 100}; }

const Point kRightMargin{750, 300};
const Point kLeftMargin{100, 300};
const Point kOpenSpace{900, 300};

class GridDragTest : public ::testing::Test {
protected:
    void SetUp() override {
        renderer.positions["6001_VC_HomeScroll"] = kScroll;
        plix::DragWidget::setTimerBindable(&tick);
        plix::gDragInProgress = false;
    }
    void TearDown() override {
        plix::BindableScreenLogic::onScreenHidden("6500");
        plix::DragWidget::setTimerBindable(nullptr);
        plix::gDragInProgress = false;
    }

    // Lays out n tiles and shows the first page.
    void Start(int tiles) {
        grid.setIcons(MakeTiles(tiles));
        grid.resetIconOrder();
        plix::BindableScreenLogic::onScreenShown("6500");
    }
    GridPagesWidget::ScrollScreenBase& Page(int i) { return *grid.pageScreens.at(static_cast<std::size_t>(i)); }
    void Begin(const std::string& widget) { Page(0).onDragEventBegin(widget); }
    void MoveTo(const Point& point) {
        renderer.touch = point;
        Page(0).onDragEvent("");
    }
    void End() { Page(0).onDragEventEnd(""); }
    void Tick(int times) {
        for (int i = 0; i < times; ++i) tick.set(tick.value() + 1);
    }
    // The tiles' labels in entry order.
    Texts Order() const {
        Texts labels;
        for (const auto& entry : grid.context().mEntries) labels.push_back(entry.tile ? entry.tile->info().label : entry.groupId);
        return labels;
    }
    static Texts Labels(std::vector<int> numbers) {
        Texts labels;
        for (int n : numbers) labels.push_back(n < 0 ? "Dummy" : "tile" + std::to_string(n));
        return labels;
    }
    std::size_t LinesWith(const LogCapture& log, const std::string& part) const {
        std::size_t n = 0;
        for (const std::string& line : log.lines()) n += line.find(part) != std::string::npos;
        return n;
    }

    RecordingRenderer renderer;
    plix::Bindable<int> tick;
    TestGrid grid;
};

TEST_F(GridDragTest, ATileDraggedOverACellShiftsTheTilesBetweenAndTheEndReportsTheOrderOnce) {
    Start(6);
    LogCapture log;
    Begin("home_icon_2");
    EXPECT_TRUE(plix::gDragInProgress);
    EXPECT_EQ(grid.context().mDragStartIndex, 2);

    renderer.fake.clearCalls();
    MoveTo(CellCentre(5));
    // Tiles 3, 4 and 5 glide one slot back, in that order; the dragged
    // group is not moved.
    EXPECT_EQ(Order(), Labels({0, 1, 3, 4, 5, 2}));
    EXPECT_EQ(grid.context().mDraggingIconIndex, 5);
    EXPECT_EQ(LinesWith(log, "adjustIconsWithAnimations : Animating "), 3u);
    Texts moved;
    for (const std::string& args : renderer.fake.callsTo("setWidgetPos")) moved.push_back(args.substr(0, args.find(',')));
    EXPECT_EQ(moved, (Texts{"home_icon_3", "home_icon_4", "home_icon_5"}));
    // Focus press ids follow the tiles; the group press ids do not.
    EXPECT_EQ(grid.context().mFocusPressIds, (std::vector<std::uint32_t>{100, 101, 103, 104, 105, 102}));
    EXPECT_EQ(grid.context().mPressIds, (std::vector<std::uint32_t>{100, 101, 102, 103, 104, 105}));
    // 35 positions: the start at once, one per tick, the last exactly the slot.
    Tick(33);
    EXPECT_NE(renderer.positions["home_icon_3"], Placed(2));
    Tick(1);
    EXPECT_EQ(renderer.positions["home_icon_3"], Placed(2));
    EXPECT_EQ(renderer.positions["home_icon_5"], Placed(4));
    const std::size_t before = renderer.fake.callsTo("setWidgetPos").size();
    Tick(3);
    EXPECT_EQ(renderer.fake.callsTo("setWidgetPos").size(), before);

    // Over the same cell again: nothing changes.
    MoveTo(Point{CellCentre(5).x + 20, CellCentre(5).y});
    EXPECT_EQ(LinesWith(log, "adjustIconsWithAnimations : Animating "), 3u);

    End();
    EXPECT_EQ(grid.iconsUpdated, 1);
    EXPECT_EQ(grid.getIcons()[5]->info().label, "tile2");
    EXPECT_FALSE(plix::gDragInProgress);
    EXPECT_EQ(grid.context().mDragStartIndex, -1);
    EXPECT_EQ(grid.context().mDragWidget, nullptr);
    EXPECT_TRUE(grid.context().mAnimations.empty());
    // Every group at its final slot.
    EXPECT_EQ(renderer.positions["home_icon_2"], Placed(5));
    EXPECT_EQ(renderer.positions["home_icon_5"], Placed(4));
    // A later move or end does nothing.
    End();
    EXPECT_EQ(grid.iconsUpdated, 1);
}

TEST_F(GridDragTest, TheCellUnderThePointDecidesAndCellsBehindTheLastTileAreNoDropPlaces) {
    Start(6);
    // Points from the first cell's left edge on: halves of the spacing count
    // to the cell, all edges included; no cell counts as the first slot.
    const struct {
        Point point;
        int index;  // where the dragged tile ends, from index 3
    } cases[] = {
        {{205, 106}, 0}, {{310, 146}, 0}, {{311, 146}, 1}, {{205, 196}, 0}, {{205, 197}, 4}, {{315, 206}, 5},
        {{195, 150}, 0}, {{425, 150}, 2}, {{620, 150}, 3}, {{500, 500}, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.point.x) + "," + std::to_string(c.point.y));
        Begin("home_icon_3");
        grid.moveIconWithinPage(c.point, false);
        EXPECT_EQ(grid.context().mDraggingIconIndex, c.index);
        grid.cancelDrag();
        grid.endDrag();
    }
    // Slots 6 and 7 lie behind the sixth tile.
    Begin("home_icon_3");
    grid.moveIconWithinPage(CellCentre(7), false);
    grid.moveIconWithinPage(Point{425, 206}, false);
    EXPECT_EQ(grid.context().mDraggingIconIndex, 3);
}

TEST_F(GridDragTest, EnteringTheRightMarginCarriesTheTileToTheNextPageOnce) {
    Start(26);
    LogCapture log;
    Begin("home_icon_5");
    renderer.fake.clearCalls();
    MoveTo(kRightMargin);
    EXPECT_TRUE(log.contains("[onDragevent] Navigating in own left or right margin in Home page area, skipping Exit "
                             "Zone call"));
    // The dragged tile is the next page's first; that page's first tile is
    // this page's last.
    const Texts order = Order();
    EXPECT_EQ(Texts(order.begin(), order.begin() + 13), Labels({0, 1, 2, 3, 4, 6, 7, 8, 9, 10, 11, 12, 5}));
    EXPECT_EQ(grid.context().mDraggingIconIndex, 12);
    EXPECT_EQ(grid.context().mDragStartIndex, 12);
    EXPECT_EQ(grid.context().mSavedEntries.size(), 26u);
    EXPECT_EQ(grid.context().mSavedEntries[12].groupId, "home_icon_5");
    EXPECT_EQ(renderer.pages["home_icon_12"], 1);
    EXPECT_EQ(renderer.pages["home_icon_5"], 2);
    EXPECT_EQ(renderer.positions["home_icon_12"], TestLayout().slotPosition(11));
    EXPECT_EQ(renderer.positions["home_icon_5"], TestLayout().slotPosition(0));
    EXPECT_EQ(renderer.fake.callsTo("showPage"), Texts{"6001_VC_HomeScroll, 2, 1"});

    // Staying in the margin turns no further page.
    MoveTo(Point{kRightMargin.x + 10, kRightMargin.y});
    EXPECT_EQ(renderer.fake.count("showPage"), 1);
    EXPECT_TRUE(log.contains("[zoneInternalMove] zoneInternalMove :  No action for Open space & margins "));

    // Back in the grid (now on page 2), out and in again: the next turn.
    grid.onScrollPage(2, 3);
    MoveTo(CellCentre(0));
    EXPECT_EQ(renderer.fake.callsTo("setDraggableIcon").back(), "home_icon_5, 0");
    MoveTo(kRightMargin);
    EXPECT_EQ(renderer.fake.count("showPage"), 2);
    EXPECT_EQ(grid.context().mDraggingIconIndex, 24);

    // On the last page the margin does nothing.
    grid.onScrollPage(3, 3);
    MoveTo(CellCentre(0));
    MoveTo(kRightMargin);
    EXPECT_TRUE(log.contains("[zoneEntryProcess] onRightMargin, No action, page_size:, 3,  page_no:, 3"));
    EXPECT_EQ(renderer.fake.count("showPage"), 2);

    // Left margin: back to page 2.
    MoveTo(CellCentre(0));
    MoveTo(kLeftMargin);
    EXPECT_TRUE(log.contains("[zoneEntryProcess] Icon on onLeftMargin, moving to Previous page "));
    EXPECT_EQ(grid.context().mDraggingIconIndex, 23);
    EXPECT_EQ(renderer.fake.callsTo("showPage").back(), "6001_VC_HomeScroll, 2, 1");

    End();
    EXPECT_EQ(grid.iconsUpdated, 1);
    EXPECT_EQ(grid.getIcons()[23]->info().label, "tile5");
    EXPECT_FALSE(plix::gDragInProgress);
}

TEST_F(GridDragTest, TheLeftMarginOfTheFirstPageDoesNothing) {
    Start(13);
    LogCapture log;
    Begin("home_icon_1");
    MoveTo(kLeftMargin);
    EXPECT_TRUE(log.contains("[zoneEntryProcess] Icon on onLeftMargin, No action page_number:, 0"));
    EXPECT_EQ(Order(), Labels({0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12}));
}

TEST_F(GridDragTest, ACancelReturnsTheCurrentPageToTheCommittedOrder) {
    Start(6);
    Begin("home_icon_2");
    MoveTo(CellCentre(5));
    LogCapture log;
    grid.context().mAnimations.clear();
    grid.cancelDrag();
    EXPECT_EQ(Order(), Labels({0, 1, 2, 3, 4, 5}));
    EXPECT_EQ(grid.context().mFocusPressIds, grid.context().mSavedFocusPressIds);
    EXPECT_EQ(grid.context().mDraggingIconIndex, 2);
    EXPECT_EQ(grid.context().mPotentialDropIndex, 2);
    // Groups 2 to 5 were out of place and glide back; 0 and 1 stay.
    EXPECT_EQ(grid.context().mAnimations.size(), 4u);
    EXPECT_EQ(log.count("[DragWidget] Widget already at place no animation required"), 2u);

    // Released outside the own grid: the other-grid hook is asked, the order
    // reported once, and the drag ends.
    MoveTo(kOpenSpace);
    End();
    EXPECT_EQ(grid.iconsUpdated, 1);
    EXPECT_TRUE(log.contains("[onDragEventEnd] Calling removeDummyContext before handleOtherGridDrag "));
    EXPECT_FALSE(plix::gDragInProgress);
    EXPECT_EQ(grid.context().mDragStartIndex, -1);
}

TEST_F(GridDragTest, ABeginOnAnotherWidgetStartsNoDrag) {
    Start(3);
    Begin("img_seat_heat");
    EXPECT_FALSE(plix::gDragInProgress);
    EXPECT_EQ(grid.context().mDragWidget, nullptr);
    MoveTo(CellCentre(2));
    End();
    EXPECT_EQ(grid.iconsUpdated, 0);
    EXPECT_EQ(Order(), Labels({0, 1, 2}));
}

TEST_F(GridDragTest, APlaceholderIsMadeOnceAndItsRemovalRecountsTheVisibleTiles) {
    auto tiles = MakeTiles(3);
    grid.setIcons(tiles);
    Begin("home_icon_0");
    grid.setUpDummyContext();
    grid.setUpDummyContext();
    EXPECT_EQ(Order(), Labels({0, 1, 2, -1}));
    EXPECT_EQ(grid.context().mDraggingIconIndex, 3);
    EXPECT_EQ(grid.context().mDragWidget->widgetName, "Dummy");
    EXPECT_EQ(grid.context().mSavedEntries.size(), 4u);

    grid.context().mVisibleCount = 7;
    grid.removeDummyContext(false);
    EXPECT_EQ(Order(), Labels({0, 1, 2}));
    EXPECT_EQ(grid.context().mVisibleCount, 3);

    grid.setUpDummyContext();
    static_cast<talvo::test::TestTile&>(*tiles[1]).availableNow = false;
    grid.context().mVisibleCount = 7;
    grid.removeDummyContext(false);
    EXPECT_EQ(grid.context().mVisibleCount, 7);
}

// A grid that takes tiles dragged onto its left margin area from the other.
class TakingGrid : public TestGrid {
public:
    bool isPointOnOtherGrid(const Point& point) override { return point.x < 150; }
};

TEST_F(GridDragTest, EnteringAnotherGridShowsTheAlternateImageAndAPlaceholderUntilTheEnd) {
    TakingGrid taking;
    taking.setIcons(MakeTiles(4));
    taking.pageScreens[0]->onDragEventBegin("home_icon_1");
    renderer.fake.clearCalls();
    renderer.touch = kLeftMargin;
    taking.pageScreens[0]->onDragEvent("");
    EXPECT_EQ(renderer.fake.callsTo("setImageURL"), Texts{"mDraggingImageId, tile1_alternate.png, 0, 0"});
    EXPECT_EQ(renderer.fake.callsTo("setDraggableIcon"), Texts{"home_icon_1, 1"});
    ASSERT_EQ(taking.context().mEntries.size(), 5u);
    EXPECT_EQ(taking.context().mEntries[4].groupId, "Dummy");
    EXPECT_EQ(taking.context().mDragWidget->widgetName, "Dummy");

    taking.pageScreens[0]->onDragEventEnd("");
    EXPECT_EQ(taking.iconsUpdated, 1);
    EXPECT_EQ(taking.context().mEntries.size(), 4u);
    EXPECT_FALSE(plix::gDragInProgress);
}

TEST_F(GridDragTest, TwoGridsEachDragOverTheirOwnZonesOnly) {
    TestGrid alternative("600101", talvo::test::TestIds(), {"650001", "650101"});
    alternative.setIcons(MakeTiles(6, 300));
    alternative.resetIconOrder();
    Start(6);
    plix::BindableScreenLogic::onScreenShown("650001");

    alternative.pageScreens[0]->onDragEventBegin("home_icon_1");
    renderer.touch = CellCentre(4);
    alternative.pageScreens[0]->onDragEvent("");
    EXPECT_EQ(Order(), Labels({0, 1, 2, 3, 4, 5}));
    EXPECT_EQ(alternative.context().mEntries[4].tile->info().label, "tile1");
    alternative.pageScreens[0]->onDragEventEnd("");
    EXPECT_EQ(alternative.iconsUpdated, 1);
    EXPECT_EQ(grid.iconsUpdated, 0);
    EXPECT_FALSE(plix::gDragInProgress);
    EXPECT_EQ(alternative.context().mDragStartIndex, -1);
    EXPECT_EQ(alternative.context().mDragWidget, nullptr);
    plix::BindableScreenLogic::onScreenHidden("650001");
}

// A grid that goes while its drag runs takes the drag with it; a grid that
// goes idle leaves another grid's drag running.
TEST_F(GridDragTest, AGridGoneInItsDragEndsTheDragAndAnIdleOneLeavesIt) {
    Start(3);
    Begin("home_icon_1");
    { TestGrid idle("600101", talvo::test::TestIds(), {"650001", "650101"}); }
    EXPECT_TRUE(plix::gDragInProgress);
    End();
    ASSERT_FALSE(plix::gDragInProgress);

    {
        TestGrid going("600101", talvo::test::TestIds(), {"650001", "650101"});
        going.setIcons(MakeTiles(3, 300));
        going.resetIconOrder();
        going.pageScreens[0]->onDragEventBegin("home_icon_1");
        ASSERT_TRUE(plix::gDragInProgress);
    }
    EXPECT_FALSE(plix::gDragInProgress);
}

// A move that finishes removes its own timer binding inside the timer's run;
// the moves bound after it go on.
TEST_F(GridDragTest, AMoveFinishingInsideTheTickLeavesTheOtherMovesRunning) {
    renderer.positions["a"] = Point{0, 0};
    renderer.positions["b"] = Point{0, 0};
    plix::DragWidget first("a");
    plix::DragWidget second("b");
    first.moveTo(Point{350, 0});
    Tick(10);
    second.moveTo(Point{0, 350});
    Tick(24);  // the first move's last step
    EXPECT_EQ(renderer.positions["a"], (Point{350, 0}));
    EXPECT_EQ(renderer.positions["b"], (Point{0, 240}));
    Tick(9);
    EXPECT_EQ(renderer.positions["b"], (Point{0, 330}));
    Tick(1);
    EXPECT_EQ(renderer.positions["b"], (Point{0, 350}));
    EXPECT_TRUE(tick.callBacks.empty());
}

}  // namespace
