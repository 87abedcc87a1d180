#pragma once
// The controls home and its quick-controls grid.
//
// ics_virtual_controls_controls_home is what the grid needs of its owner: the
// grid's widget ids and page layouts, the count of shown tiles, the tile
// presses, the hide flag and the factory reset. Its screen's rows and rotary
// focus come with the rest of the controls home.
//
// VcHomePage is the grid: a paged, draggable grid of three page screens that
// builds the quick-control tiles (tiles.h) anew at every refresh, in the order
// the user left them ("QuickControls", quick_controls_order.h), completed with
// the default codes; on the vehicles with the alternative home layout it shows
// a fixed list and never touches the file.
//
// Main thread only, except onFactoryReset (any thread).

#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "plix/grid/grid_page_screen.h"
#include "plix/grid/grid_pages_widget.h"
#include "plix/grid/page_layout.h"
#include "plix/screen/bindable_logic.h"
#include "screens/virtual_controls/quick_controls/quick_controls_order.h"
#include "screens/virtual_controls/quick_controls/tiles.h"

namespace vz::csm {

class ics_virtual_controls_controls_home : public plix::BindableScreenLogic {
public:
    class VcHomePage;

    // Registers under `screenId` and builds the grid with the two page ids.
    ics_virtual_controls_controls_home(const std::string& screenId, const std::string& firstPageId,
                                       const std::string& secondPageId);
    ~ics_virtual_controls_controls_home() override;

    // Checks the stored remotes against the remote module.
    void onScreenShow() override;
    void onScreenHide() override;

    // The grid's widget ids (the group prefix of the alternative layout on
    // its vehicles).
    static plix::GridWidgetIds gridWidgetIds();
    // The page layouts per display type; they differ only in the left
    // margin of display type 9.
    static plix::PageLayout firstPageLayout(std::int16_t displayType);
    static plix::PageLayout otherPageLayout(std::int16_t displayType);

    // The grid shows `count` tiles.
    void setIconCount(std::uint32_t count);
    // A tile was pressed: its handler, a remote (0 to 7) or the event
    // fallback.
    void onTileEvent(std::int32_t pressId);
    // Actuates the stored remote at the index.
    void actuateRemotes(std::uint8_t index);
    // Empties the grid's order and removes the order file; from any thread
    // (the order is emptied on the main loop).
    void onFactoryReset();

    VcHomePage& grid() { return *mGrid; }
    std::uint32_t iconCount() const { return mIconCount; }
    // The tile numbers of each of the three pages.
    const std::array<std::vector<std::uint32_t>, 3>& pageNumbers() const { return mPageNumbers; }
    const std::string& orderFileName() const { return mOrderFileName; }

    // Set by the grid when hidden; read and cleared by setIconCount.
    bool mHideFlag = false;

private:
    using PressHandler = void (*)(ics_virtual_controls_controls_home&);

    const std::string mOrderFileName;
    std::unique_ptr<VcHomePage> mGrid;
    std::uint32_t mIconCount = 0;
    std::array<std::vector<std::uint32_t>, 3> mPageNumbers;
    // Press ids with a handler of their own.
    std::map<std::int32_t, PressHandler> mPressHandlers;
    // Bindings kept for the logic's life (not undone on hide).
    plix::FunctionTable mLifeBindings;
    std::shared_ptr<bool> mAlive = std::make_shared<bool>(true);
};

class ics_virtual_controls_controls_home::VcHomePage : public plix::GridPagesWidget {
public:
    VcHomePage(const plix::GridWidgetIds& ids, const std::string& ownerScreenId, const std::string& firstPageId,
               const std::string& secondPageId, ics_virtual_controls_controls_home* owner);
    ~VcHomePage() override;

    void onScreenShow() override;
    void onScreenHide() override;
    std::int32_t getGridZoneType() override { return 3; }
    std::uint32_t getMaxPageCount() override { return 3; }
    std::uint32_t getMaxIconCount() override { return static_cast<std::uint32_t>(mDefaultOrder.size()); }
    std::shared_ptr<ScrollScreenBase> getPage(std::uint32_t page) override;
    void onVisibleIconCountChanged(std::int32_t count) override;
    void onIconSelected(std::uint32_t pressId) override;
    void onIconsUpdated() override;

    // The stored order; empty with the alternative layout or without one.
    QuickControlsOrder restoreOrder();
    // Stores the order while the virtual-controls application is open.
    void saveOrder(const QuickControlsOrder& order);
    void clearOrder() { mOrder.clear(); }
    // Replaces or completes the order before every build.
    void completeOrder();
    // The tiles of the order: the available ones first, then the others.
    GridTiles buildTiles();
    void refreshTiles();
    void onAltLayoutItemChanged();

    const QuickControlsOrder& order() const { return mOrder; }
    void setOrder(QuickControlsOrder order) { mOrder = std::move(order); }

    // The fixed code lists.
    static const QuickControlsOrder& defaultOrder();
    static const QuickControlsOrder& initialOrder();
    static const QuickControlsOrder& altLayoutOrder();

private:
    ics_virtual_controls_controls_home* mOwner;
    QuickControlsOrder mOrder;
    std::shared_ptr<ScrollScreenBase> mFirstPage;
    std::shared_ptr<ScrollScreenBase> mSecondPage;
    std::shared_ptr<ScrollScreenBase> mThirdPage;
    std::map<std::uint8_t, TileFactory> mTileFactories;
    QuickControlsOrder mDefaultOrder;
};

}  // namespace vz::csm
