/*
 * Stands in for both neighbours of the grid under test: the owner that supplies tiles, pages and
 * limits, and the renderer that receives the drawing calls. RecordingRenderer installs its fake
 * API globally, so a test creates it before the grid. The grid then asks TestGrid for pages and
 * limits, reads the tiles' info and draws through the fake, while TestGrid notes the counts and
 * presses reported back. Limits, tiles and positions are public so that a test can change them
 * between calls.
 */
#pragma once
// Test tiles, a grid of three 3 x 4 pages and a renderer that keeps the
// positions and page assignments it is given.

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "plix/grid/grid_icon.h"
#include "plix/grid/grid_page_screen.h"
#include "plix/grid/grid_pages_widget.h"
#include "plix/screen/rhmi_api.h"
#include "support/fake_rhmi.h"

namespace talvo::test {

// Changes to availableNow or data reach the tile's info only through update(), so a test can
// prepare several changes and then announce them together.
class TestTile : public plix::GridIcon {
public:
    explicit TestTile(const std::string& label, std::int32_t pressId, bool availableNow = true)
        : availableNow(availableNow) {
        data.label = label;
        data.statusText = label + " status";
        data.normalImage = label + "_normal.png";
        data.pressedImage = label + "_pressed.png";
        data.alternateImage = label + "_alternate.png";
        data.pressId = pressId;
        typeCode = static_cast<std::uint32_t>(pressId);
        // Comes last because it calls the overrides below, which read availableNow and data. A
        // tile built as unavailable keeps an empty info until a later update finds it available.
        update();
    }
    bool isAvailable() override { return availableNow; }
    void fillIconData(plix::GroupIconInfo& info) override { info = data; }

    bool availableNow;
    plix::GroupIconInfo data;
};

// Tile i gets press id firstPressId + i, so with the default start tile 2 is recognised by 102 in
// the press lists.
inline std::vector<std::shared_ptr<plix::GridIcon>> MakeTiles(int count, int firstPressId = 100) {
    std::vector<std::shared_ptr<plix::GridIcon>> tiles;
    for (int i = 0; i < count; ++i)
        tiles.push_back(std::make_shared<TestTile>("tile" + std::to_string(i), firstPressId + i));
    return tiles;
}

// The renderer side: widget positions and page assignments as set, the
// scroll widget where a test puts it, the touch point a test sets.
class RecordingRenderer {
public:
    // The hooks capture this, so the object must stay where it was built; a copy's hooks would
    // still write to the original.
    RecordingRenderer() {
        fake.hooks.getWidgetPos = [this](const char* widget, std::int16_t* x, std::int16_t* y, int*, int*) {
            // An unknown widget gets a default entry in the map by being asked for.
            const plix::Point p = positions[widget];
            if (x != nullptr) *x = static_cast<std::int16_t>(p.x);
            if (y != nullptr) *y = static_cast<std::int16_t>(p.y);
            return 0;
        };
        fake.hooks.setWidgetPos = [this](const char* widget, std::int16_t x, std::int16_t y) {
            positions[widget] = plix::Point{x, y};
            return 0;
        };
        fake.hooks.assignWidgetToPage = [this](const char*, const char* widget, int page) {
            // Only the latest page of a widget is kept.
            pages[widget] = page;
            return 0;
        };
        fake.hooks.getTouchCoords = [this](int* x, int* y) {
            *x = touch.x;
            *y = touch.y;
            return 0;
        };
        SetRhmiApi(&fake, false);
    }
    ~RecordingRenderer() { SetRhmiApi(nullptr, false); }

    FakeRhmi fake;
    std::map<std::string, plix::Point> positions;
    std::map<std::string, int> pages;
    plix::Point touch;
};

// 3 rows x 4 columns of 100 x 80 cells, 10 apart across and 20 down, the
// first cell 5 and 6 from the grid area's corner at (200, 100); margins left
// (0..150) and right (700..800).
inline plix::PageLayout TestLayout() {
    // The steps from cell to cell are 100 + 10 across and 80 + 20 down, so the width is 4 * 110
    // and the height 3 * 100.
    plix::PageLayout layout;
    layout.width = 440;
    layout.height = 300;
    layout.x = 200;
    layout.y = 100;
    layout.rightMargin = {700, 800, 0, 720};
    layout.leftMargin = {0, 150, 0, 720};
    layout.rows = 3;
    layout.columns = 4;
    layout.horizontalSpacing = 10;
    layout.verticalSpacing = 20;
    layout.xOffset = 5;
    layout.yOffset = 6;
    layout.cellWidth = 100;
    layout.cellHeight = 80;
    return layout;
}

inline plix::GridWidgetIds TestIds() {
    return plix::GridWidgetIds{"VC_HomeScroll",        "home_icon_",         "lbl_home_txt_",   "img_home_icon_",
                               "lbl_home_status_txt_", "img_home_icon_mfc_", "evG_HomeControl", "mDraggingImageId"};
}

// A grid of zone type 3 with three pages: the first without a left margin.
class TestGrid : public plix::GridPagesWidget {
public:
    explicit TestGrid(const std::string& screenId = "6001", const plix::GridWidgetIds& ids = TestIds(),
                      const std::vector<std::string>& pageIds = {"6500", "6501", "6502"},
                      plix::PageLayout layout = TestLayout())
        : GridPagesWidget(ids, screenId) {
        // Pages are numbered from 0 here, but getPage counts from 1.
        for (std::size_t i = 0; i < pageIds.size(); ++i)
            pageScreens.push_back(std::make_shared<ScrollScreenBase>(pageIds[i], layout, this, 3,
                                                                     static_cast<std::int32_t>(i), i > 0, true));
    }

    // Independent of the number of page screens: a grid built with one page still reports 3 unless
    // a test lowers it, and getPage then returns null for the others.
    std::uint32_t getMaxPageCount() override { return maxPages; }
    std::uint32_t getMaxIconCount() override { return maxIcons; }
    std::shared_ptr<ScrollScreenBase> getPage(std::uint32_t page) override {
        return page >= 1 && page <= pageScreens.size() ? pageScreens[page - 1] : nullptr;
    }
    // One entry per layout, so the size of the list also tells how often the grid was laid out.
    void onVisibleIconCountChanged(std::int32_t count) override { visibleCounts.push_back(count); }
    void onIconSelected(std::uint32_t pressId) override { selected.push_back(pressId); }
    void onIconsUpdated() override { ++iconsUpdated; }
    std::int32_t getGridZoneType() override { return 3; }

    std::uint32_t maxPages = 3;
    std::uint32_t maxIcons = 36;
    std::vector<std::shared_ptr<ScrollScreenBase>> pageScreens;
    std::vector<std::int32_t> visibleCounts;
    std::vector<std::uint32_t> selected;
    int iconsUpdated = 0;
};

}  // namespace talvo::test
