// The paged tile grid: filling the groups, page counts, placing the groups
// on the pages, scrolling, presses and the tiles' update listener.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "grid_test_support.h"
#include "support/log_capture.h"
#include "support/main_loop_runner.h"

namespace {

using plix::GridPagesWidget;
using plix::PageLayout;
using plix::Point;
using talvo::test::LogCapture;
using talvo::test::MakeTiles;
using talvo::test::RecordingRenderer;
using talvo::test::TestGrid;
using talvo::test::TestLayout;
using talvo::test::TestTile;
using Texts = std::vector<std::string>;

// Slot s of the test layout relative to the grid origin (not mirrored).
Point Relative(int s) { return Point{5 + (s % 4) * 110, 6 + (s / 4) * 100}; }

// The renderer is declared before the grid, so its fake API is installed before the grid is built
// and removed only after the grid has gone. The tiles come last and their vector is released
// first.
class GridTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The fake answers position queries from this map, so the scroll widget needs an entry
        // before a grid places groups relative to it.
        renderer.positions["6001_VC_HomeScroll"] = kScroll;
        // The drag flag is a global that outlives the fixture. It is cleared on both sides of a
        // test so that one which sets it cannot block layouts in the next.
        plix::gDragInProgress = false;
    }
    void TearDown() override { plix::gDragInProgress = false; }

    // The cast holds only because the tests fill the vector with MakeTiles; an index past the end
    // throws from at().
    TestTile& Tile(std::size_t i) { return static_cast<TestTile&>(*tiles.at(i)); }

    // Deliberately different from the layout's origin (200, 100), so the two reference points
    // can't be confused: slot 0 is (45, 436) from the scroll widget but (205, 106) from the page.
    static constexpr Point kScroll{40, 430};
    RecordingRenderer renderer;
    TestGrid grid;
    std::vector<std::shared_ptr<plix::GridIcon>> tiles;
};

// Slot 5 is row 1, column 1: x = 5 + 110, y = 6 + 100. Mirroring turns both axes, so slot 0 takes
// the place of slot 11 at (335, 206). Slot 12 starts another block of columns in the top row, at x
// = 5 + 4 * 110 = 445.
TEST(PageLayoutTest, SlotsFollowRowsColumnsMirroringAndContinueToTheRight) {
    PageLayout mirrored = TestLayout();
    mirrored.mirrored = true;
    const struct {
        bool mirror;
        int slot;
        Point relative;
    } cases[] = {
        {false, 0, {5, 6}},      {false, 5, {115, 106}},   {false, 11, {335, 206}},
        {false, 12, {445, 6}},   {false, 13, {555, 6}},    {true, 0, {335, 206}},
        {true, 11, {5, 6}},      {true, 6, {115, 106}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.slot);
        // One branch is a temporary, so the conditional yields a layout by value; binding it to a
        // const reference keeps it alive for the rest of the loop body.
        const PageLayout& layout = c.mirror ? mirrored : TestLayout();
        EXPECT_EQ(layout.relativeSlotPosition(c.slot), c.relative);
        EXPECT_EQ(layout.slotPosition(c.slot), (Point{200 + c.relative.x, 100 + c.relative.y}));
    }
}

TEST_F(GridTest, AvailableTilesFillTheFirstGroupsAndTheRestLoseTheirElements) {
    tiles = MakeTiles(4);
    Tile(1).availableNow = false;
    Tile(2).data.stateSelector = 2;
    // The constructor has already copied the data into the tile's info, so the changed selector
    // needs another update. Tile 1 gets none after its change, yet the grid must still leave it
    // out.
    Tile(2).update();
    grid.maxIcons = 5;
    grid.setIcons(tiles);

    // Three of the four tiles are available, and the owner hears of the count once per layout.
    EXPECT_EQ(grid.context().mVisibleCount, 3);
    EXPECT_EQ(grid.visibleCounts, std::vector<std::int32_t>{3});
    // Groups by available position: group 1 shows tile 2.
    EXPECT_EQ(grid.context().mPressIds, (std::vector<std::uint32_t>{100, 102, 103}));
    // Outside a drag both press lists hold the same ids in the same order.
    EXPECT_EQ(grid.context().mFocusPressIds, grid.context().mPressIds);
    const Texts labels = renderer.fake.callsTo("setGroupLabelText");
    EXPECT_EQ(labels, (Texts{"home_icon_0, lbl_home_txt_0, 0, tile0", "home_icon_0, lbl_home_status_txt_0, 0, tile0 status",
                             "home_icon_1, lbl_home_txt_1, 0, tile2", "home_icon_1, lbl_home_status_txt_1, 0, tile2 status",
                             "home_icon_2, lbl_home_txt_2, 0, tile3", "home_icon_2, lbl_home_status_txt_2, 0, tile3 status"}));
    EXPECT_EQ(renderer.fake.callsTo("setGroupImageURL"),
              (Texts{"home_icon_0, img_home_icon_0, tile0_normal.png, 0", "home_icon_0, img_home_icon_0, tile0_pressed.png, 1",
                     "home_icon_1, img_home_icon_1, tile2_normal.png, 0", "home_icon_1, img_home_icon_1, tile2_pressed.png, 1",
                     "home_icon_2, img_home_icon_2, tile3_normal.png, 0", "home_icon_2, img_home_icon_2, tile3_pressed.png, 1"}));
    // Only the tile with a selector sets one, on both labels.
    EXPECT_EQ(renderer.fake.callsTo("setGroupElementStateSelector"),
              (Texts{"home_icon_1, lbl_home_txt_1, 2", "home_icon_1, lbl_home_status_txt_1, 2"}));
    // Shown: image, label, status, label again per group; hidden: the
    // elements of groups 3 and 4, never the groups.
    const Texts alpha = renderer.fake.callsTo("setGroupElementAlpha");
    // Three shown groups with 4 calls each and two hidden ones with 3 each: 12 + 6 = 18. The
    // hidden part therefore starts at index 12.
    ASSERT_EQ(alpha.size(), 18u);
    EXPECT_EQ(Texts(alpha.begin(), alpha.begin() + 4),
              (Texts{"home_icon_0, img_home_icon_0, 100", "home_icon_0, lbl_home_txt_0, 100",
                     "home_icon_0, lbl_home_status_txt_0, 100", "home_icon_0, lbl_home_txt_0, 100"}));
    EXPECT_EQ(Texts(alpha.begin() + 12, alpha.end()),
              (Texts{"home_icon_3, img_home_icon_3, 0", "home_icon_3, lbl_home_txt_3, 0",
                     "home_icon_3, lbl_home_status_txt_3, 0", "home_icon_4, img_home_icon_4, 0",
                     "home_icon_4, lbl_home_txt_4, 0", "home_icon_4, lbl_home_status_txt_4, 0"}));
}

TEST_F(GridTest, WithoutAStatusPrefixNoStatusLabelIsTouched) {
    plix::GridWidgetIds ids = talvo::test::TestIds();
    ids.statusLabelIdPrefix.clear();
    // This grid has its own screen id and a single page, and shares the fixture's renderer. Calls
    // made so far are cleared before it is filled, so the counts below belong to its layout alone.
    TestGrid plain("6003", ids, {"6600"});
    plain.maxIcons = 2;
    renderer.fake.clearCalls();
    plain.setIcons(MakeTiles(1));
    // The search catches a status label id as well as a status text, since both contain the word.
    for (const std::string& call : renderer.fake.callTexts())
        EXPECT_EQ(call.find("status"), std::string::npos) << call;
    EXPECT_EQ(renderer.fake.count("setGroupElementStateSelector"), 0);
    EXPECT_EQ(renderer.fake.count("setGroupElementAlpha"), 5);  // 3 shown, 2 hidden
}

// Twelve tiles fill a page and a started page counts in full: 13 tiles need 2 pages, 25 need 3.
// The result stays between 1 and the owner's maximum of 3, so 0 tiles give 1 page and 40 still
// give 3.
TEST_F(GridTest, ThePageCountFollowsTheAvailableTiles) {
    const struct {
        int tiles;
        std::size_t pages;
    } cases[] = {{0, 1}, {12, 1}, {13, 2}, {24, 2}, {25, 3}, {36, 3}, {40, 3}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.tiles);
        renderer.fake.clearCalls();
        grid.setIcons(MakeTiles(c.tiles));
        EXPECT_EQ(grid.context().mPages.size(), c.pages);
        EXPECT_EQ(renderer.fake.callsTo("setPageCount"), Texts{"6001_VC_HomeScroll, " + std::to_string(c.pages)});
    }
    // No tiles: the elements of every group are hidden.
    renderer.fake.clearCalls();
    grid.setIcons({});
    // Image, label and status label for each of the 36 groups: 108 calls.
    EXPECT_EQ(renderer.fake.count("setGroupElementAlpha"), 3 * 36);
    EXPECT_EQ(grid.context().mVisibleCount, 0);
}

TEST_F(GridTest, TheCurrentPageStaysWhileItExistsAndOtherwiseTheLastPageShows) {
    grid.setIcons(MakeTiles(30));
    // The index counts from 0, so this is the last of three pages. Only the index is set here; the
    // offset of 2 * 12 = 24 has to come from the update.
    grid.context().mCurrentPage = 2;
    renderer.fake.clearCalls();
    grid.updateScrollPageCount(25);
    EXPECT_EQ(grid.context().mCurrentPage, 2u);
    EXPECT_EQ(grid.context().mPageOffset, 24);
    EXPECT_EQ(renderer.fake.count("showPage"), 0);

    // 13 tiles leave two pages and index 2 no longer exists, so the grid falls back to index 1
    // with offset 12. The renderer counts pages from 1 and is told to show page 2.
    grid.updateScrollPageCount(13);
    EXPECT_EQ(grid.context().mCurrentPage, 1u);
    EXPECT_EQ(grid.context().mPageOffset, 12);
    EXPECT_EQ(renderer.fake.callsTo("showPage"), Texts{"6001_VC_HomeScroll, 2, 1"});
}

TEST_F(GridTest, AnOwnerWithoutPagesStillGetsOneAndAMissingPageIsSkipped) {
    grid.maxPages = 0;
    grid.setIcons(MakeTiles(20));
    EXPECT_EQ(grid.context().mPages.size(), 1u);

    LogCapture log;
    grid.maxPages = 3;
    // This copy keeps the second page screen alive while its place in the owner's list is null.
    auto second = grid.pageScreens[1];
    grid.pageScreens[1] = nullptr;
    // 20 tiles need two pages. With page 2 missing the grid goes on to page 3, so the page list
    // still has two entries and no null among them.
    grid.updateScrollPageCount(20);
    ASSERT_EQ(grid.context().mPages.size(), 2u);
    EXPECT_EQ(grid.context().mPages[1], grid.pageScreens[2]);
    EXPECT_TRUE(log.containsSubstring("no page screen for page, 2"));
}

TEST_F(GridTest, GroupsGoToTheirSlotsRelativeToTheScrollWidget) {
    grid.setIcons(MakeTiles(13));
    // Filling the groups doesn't position them; this call does. Group 5 lands at (40 + 115, 430 +
    // 106) on page 1, and group 12 starts page 2 on slot 0 at (45, 436).
    grid.resetIconOrder();
    // Two pages: groups 0 to 23, group c on slot c.
    for (int c : {0, 5, 11, 12, 23}) {
        SCOPED_TRACE(c);
        const std::string group = "home_icon_" + std::to_string(c);
        const Point relative = Relative(c % 12);
        EXPECT_EQ(renderer.positions[group], (Point{kScroll.x + relative.x, kScroll.y + relative.y}));
        EXPECT_EQ(renderer.pages[group], c / 12 + 1);
    }
    // Every group of an existing page is placed, even those beyond the 13 tiles, but group 24
    // would need a third page. count() is used because operator[] would insert the entry it looks
    // for.
    EXPECT_EQ(renderer.pages.count("home_icon_24"), 0u);

    // addIconToPage: absolute, with the page's origin, no reference point;
    // a slot beyond the page continues to its right.
    grid.addIconToPage(2, "home_icon_3", 13);
    EXPECT_EQ(renderer.pages["home_icon_3"], 2);
    EXPECT_EQ(renderer.positions["home_icon_3"], (Point{200 + 555, 100 + 6}));
}

TEST_F(GridTest, ScrollingMovesTheOffsetAndPlacesTheEntriesOnTheirPages) {
    grid.setIcons(MakeTiles(2));
    grid.onScrollPage(1, 1);  // one page: nothing
    EXPECT_EQ(renderer.fake.count("setWidgetPos"), 0);

    // 26 tiles make three pages. Reported pages count from 1 and the stored index from 0, so 2
    // becomes index 1 with offset 12. Reports outside the range are clamped: 9 gives the last
    // page, 0 and -4 the first.
    grid.setIcons(MakeTiles(26));
    const struct {
        int reported;
        std::uint32_t page;
        std::int32_t offset;
    } cases[] = {{2, 1, 12}, {3, 2, 24}, {9, 2, 24}, {0, 0, 0}, {-4, 0, 0}, {1, 0, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.reported);
        grid.onScrollPage(c.reported, 3);
        EXPECT_EQ(grid.context().mCurrentPage, c.page);
        EXPECT_EQ(grid.context().mPageOffset, c.offset);
    }
    // Entry 25 sits on page 3, slot 1.
    EXPECT_EQ(renderer.pages["home_icon_25"], 3);
    // Entry 25 is placed at (155, 436) although the last report was for page 1: scrolling places
    // entries on their own pages, not just those of the page in view.
    EXPECT_EQ(renderer.positions["home_icon_25"], (Point{kScroll.x + Relative(1).x, kScroll.y + Relative(1).y}));
}

TEST_F(GridTest, PressesMapThroughTheGroupOrTheFocusPressIds) {
    grid.setIcons(MakeTiles(3));
    // The focus list follows the tiles in a drag; here they differ.
    grid.context().mFocusPressIds = {200, 201, 202};
    // The widget's prefix picks the press list and the number in the event picks the position,
    // whatever number the widget's name ends in: home_icon_1 with argument 2 selects 102. The
    // event name may follow other text. An unknown event or a position outside the list selects
    // nothing.
    const struct {
        const char* widget;
        const char* event;
        std::vector<std::uint32_t> selected;
    } named[] = {
        {"home_icon_1", "evG_HomeControl(1)", {101}},
        {"img_home_icon_mfc_2", "evG_HomeControl(2)", {202}},
        {"home_icon_1", "icon_1_evG_HomeControl( 2)", {102}},
        {"home_icon_1", "evG_HomeControl(3)", {}},
        {"home_icon_1", "evG_HomeControl(-1)", {}},
        {"home_icon_1", "evG_Other(1)", {}},
    };
    for (const auto& c : named) {
        SCOPED_TRACE(c.event);
        grid.selected.clear();
        grid.onEvent(c.widget, std::string(c.event));
        EXPECT_EQ(grid.selected, c.selected);
    }
    // The overload that takes a number uses it as the position directly, with the same choice of
    // list and the same range check.
    const struct {
        const char* widget;
        int number;
        std::vector<std::uint32_t> selected;
    } numbered[] = {{"home_icon_0", 0, {100}}, {"img_home_icon_mfc_0", 1, {201}}, {"home_icon_0", 3, {}},
                    {"home_icon_0", -1, {}}};
    for (const auto& c : numbered) {
        SCOPED_TRACE(c.number);
        grid.selected.clear();
        grid.onEvent(c.widget, c.number);
        EXPECT_EQ(grid.selected, c.selected);
    }
}

// Parsing skips a leading space, accepts a minus sign and stops at the first character that isn't
// a digit, so a missing closing parenthesis does no harm. No number reads as 0, which a caller
// can't tell from a real 0.
TEST(GetEventArgumentTest, ReadsTheNumberInTheFirstParentheses) {
    const struct {
        const char* text;
        std::int32_t value;
    } cases[] = {{"evG_HomeControl(12)", 12}, {"x( -3)", -3}, {"x(4a)(5)", 4}, {"x", 0}, {"x()", 0}, {"x(7", 7}};
    for (const auto& c : cases) EXPECT_EQ(GetEventArgument(nullptr, c.text), c.value) << c.text;
}

TEST_F(GridTest, ATileChangeLaysTheGridOutAgainUnlessADragRuns) {
    tiles = MakeTiles(3);
    grid.setIcons(tiles);
    LogCapture log;
    renderer.fake.clearCalls();

    Tile(0).availableNow = false;
    // Outside the main loop the update lays the grid out before it returns, so the results can be
    // checked without draining anything.
    Tile(0).update();
    // Laid out in the current order: groups 0 and 1 show tiles 1 and 2,
    // group 2 loses its contents.
    EXPECT_EQ(grid.context().mPressIds, (std::vector<std::uint32_t>{101, 102}));
    EXPECT_EQ(grid.visibleCounts.back(), 2);
    EXPECT_GT(renderer.fake.count("assignWidgetToPage"), 0);
    EXPECT_TRUE(log.contains("[GridPagesWidget::setIcons] UpdateListener :: Page Update"));

    plix::gDragInProgress = true;
    renderer.fake.clearCalls();
    Tile(0).availableNow = true;
    // The tile is available again, but the press list keeps its two ids: a layout in the middle of
    // a drag would change the order under the finger.
    Tile(0).update();
    EXPECT_EQ(renderer.fake.calls().size(), 0u);
    EXPECT_EQ(grid.context().mPressIds.size(), 2u);
    EXPECT_TRUE(log.contains(
        "[GridPagesWidget::setIcons] UpdateListener :: Drag is in Progress, Skipped Page Update"));
}

// On the main loop the tiles change in batches (one batch of vehicle values
// reaches many tiles): the grid is laid out once after the task in hand,
// with every tile as it is by then; a grid gone before that lays out nothing.
TEST_F(GridTest, TileChangesOnTheMainLoopLayTheGridOutOnceAfterTheTask) {
    tiles = MakeTiles(4);
    grid.setIcons(tiles);
    renderer.fake.clearCalls();
    const std::size_t layoutsBefore = grid.visibleCounts.size();
    plix::PostToMainLoop([&] {
        for (std::size_t k = 0; k < 4; ++k) {
            // Tiles 0 and 2 stay available, 1 and 3 go. Four updates would mean four layouts if
            // each ran at once; the counts below allow one.
            Tile(k).availableNow = k % 2 == 0;
            Tile(k).update();
        }
        // Nothing laid out yet within the task.
        EXPECT_EQ(grid.visibleCounts.size(), layoutsBefore);
    });
    talvo::test::DrainMainLoop();
    talvo::test::DrainMainLoop();  // the layout the task posted
    ASSERT_EQ(grid.visibleCounts.size(), layoutsBefore + 1);
    EXPECT_EQ(grid.visibleCounts.back(), 2);
    EXPECT_EQ(grid.context().mPressIds, (std::vector<std::uint32_t>{100, 102}));

    // The tiles now belong to a grid that goes within the task.
    auto gone = std::make_unique<TestGrid>();
    // Filling the second grid puts its listener on the tiles in place of the first grid's, so the
    // update in the task reaches only this one.
    gone->setIcons(tiles);
    renderer.fake.clearCalls();
    plix::PostToMainLoop([&] {
        Tile(1).availableNow = false;
        Tile(1).update();
        // The grid is destroyed after the update has asked for a layout but before that layout can
        // run. The second drain gives it the chance to run, and it must then touch no widget.
        gone.reset();
    });
    talvo::test::DrainMainLoop();
    talvo::test::DrainMainLoop();
    EXPECT_EQ(renderer.fake.count("assignWidgetToPage"), 0);
    EXPECT_EQ(renderer.fake.count("setGroupElementAlpha"), 0);
}

// One batch of vehicle values may bring a page of tiles at once: the groups
// of the page it opens are placed on that page in the same layout.
TEST_F(GridTest, TilesThatOpenAPageInOneLayoutAreOnThatPage) {
    tiles = MakeTiles(20);
    // Twelve available tiles fill exactly one page, so the groups from 12 on have no page yet when
    // the order is reset.
    for (std::size_t k = 12; k < 20; ++k) Tile(k).availableNow = false;
    grid.setIcons(tiles);
    grid.resetIconOrder();
    ASSERT_EQ(grid.context().mPages.size(), 1u);
    plix::PostToMainLoop([&] {
        for (std::size_t k = 12; k < 20; ++k) {
            Tile(k).availableNow = true;
            Tile(k).update();
        }
    });
    talvo::test::DrainMainLoop();
    talvo::test::DrainMainLoop();  // the layout the task posted
    ASSERT_EQ(grid.context().mPages.size(), 2u);
    // Groups 12, 15 and 19 take slots 0, 3 and 7 of page 2; group 19, for example, goes to (40 +
    // 335, 430 + 106).
    for (int c : {12, 15, 19}) {
        SCOPED_TRACE(c);
        const std::string group = "home_icon_" + std::to_string(c);
        EXPECT_EQ(renderer.pages[group], 2);
        EXPECT_EQ(renderer.positions[group], (Point{kScroll.x + Relative(c - 12).x, kScroll.y + Relative(c - 12).y}));
    }
}

TEST_F(GridTest, TilesTheGridLetsGoNoLongerReachIt) {
    tiles = MakeTiles(2);
    grid.setIcons(tiles);
    // The new list lacks tile 0, so the grid must take its listener off that tile while keeping
    // one on tile 1.
    grid.setIcons({tiles[1]});
    EXPECT_FALSE(tiles[0]->hasUpdateListener());
    EXPECT_TRUE(tiles[1]->hasUpdateListener());
    {
        TestGrid other("6004", talvo::test::TestIds(), {"6700"});
        // The second grid replaces the listener on both tiles and removes it when it is destroyed.
        // Tile 1 is then left without one, even though the first grid still shows it.
        other.setIcons(tiles);
    }
    EXPECT_FALSE(tiles[1]->hasUpdateListener());
    Tile(1).update();  // reaches no grid
}

TEST_F(GridTest, TheIconsAreTheTilesInDisplayOrderWithoutPlaceholders) {
    tiles = MakeTiles(3);
    grid.setIcons(tiles);
    // The result follows the grid's entries, not the list given to setIcons, so a swap of entries
    // shows up in it. The placeholder has no tile and must not appear as a null.
    std::swap(grid.context().mEntries[0], grid.context().mEntries[2]);
    grid.context().mEntries.push_back(GridPagesWidget::IconEntry{"Dummy", "Dummy", "Dummy", "Dummy", "Dummy", nullptr});
    EXPECT_EQ(grid.getIcons(), (std::vector<std::shared_ptr<plix::GridIcon>>{tiles[2], tiles[1], tiles[0]}));
}

TEST(GridIconTest, BindingsRefreshTheTileUntilItGoes) {
    // The item and the counter live outside the block so that the item can still change, and calls
    // still be counted, once the tile is gone.
    plix::Bindable<int> item;
    int listened = 0;
    {
        TestTile tile("t", 1);
        // The tile's constructor updates before a listener is set, so the count starts at 0 and
        // the first call comes from addDepends.
        tile.setUpdateListener([&](bool, const plix::GroupIconInfo&) { ++listened; });
        tile.addDepends(item);  // refreshes at once
        EXPECT_EQ(listened, 1);
        tile.data.label = "changed";
        item.set(5);
        EXPECT_EQ(listened, 2);
        EXPECT_EQ(tile.info().label, "changed");
        // Unavailable: the listener is told, the data stays.
        tile.availableNow = false;
        tile.data.label = "not shown";
        item.set(6);
        EXPECT_EQ(listened, 3);
        EXPECT_FALSE(tile.available);
        EXPECT_EQ(tile.info().label, "changed");
    }
    // The destroyed tile has removed its callback from the item; a callback left behind would run
    // on a dead object.
    item.set(7);
    EXPECT_EQ(listened, 3);
    EXPECT_TRUE(item.callBacks.empty());
}

}  // namespace
