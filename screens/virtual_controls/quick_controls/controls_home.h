#pragma once
// The controls home and its quick-controls grid.
//
// ics_virtual_controls_controls_home is the first screen of the virtual
// controls: it keeps the paging state of its grid (current page, page count,
// the page indicator items), the rotary highlights and focus over the tiles
// and its own focus positions, carries out what a tapped tile asks for
// (controls_home_tile_actions.cpp), forgets the tile order on a factory reset
// and leaves to the home screen on the faceplate back key. The application
// root builds two: the standard home ("6001") and the alternative layout
// ("600101"); they share the process-wide state below.
//
// VcHomePage is the grid: a paged, draggable grid of three page screens that
// builds the quick-control tiles (tiles.h) anew at every refresh (also when
// the display language changes, so the tiles' names follow it), in the order
// the user left them ("QuickControls", quick_controls_order.h), completed with
// the default codes; on the vehicles with the alternative home layout it shows
// a fixed list and never touches the file. It registers under its owner's
// screen id after the owner, so the owner's show and hide run first.
//
// Main thread only, except the factory-reset listener (any thread).

#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "app/persistant_data.h"
#include "plix/grid/grid_page_screen.h"
#include "plix/grid/grid_pages_widget.h"
#include "plix/grid/page_layout.h"
#include "plix/screen/bindable_logic.h"
#include "plix/screen/screen_base.h"
#include "screens/virtual_controls/quick_controls/quick_controls_order.h"
#include "screens/virtual_controls/quick_controls/tiles.h"

namespace vz::csm {

// Shared by both homes: set by every Down key, cleared by the next clockwise
// step in the tiles.
extern std::uint8_t downPressed;

class ics_virtual_controls_controls_home : public plix::ScreenBase {
public:
    class VcHomePage;

    // Where the rotary focus is: a tile (or nothing), the home's own focus
    // position 1, or its positions 2 and 3 below the tiles.
    enum class FocusArea : std::uint8_t { Grid, Element1, BottomRow };

    // Registers under `screenId` and builds the grid with the two page ids
    // (the third page is "6502").
    ics_virtual_controls_controls_home(const std::string& screenId, const std::string& firstPageId,
                                       const std::string& secondPageId);
    ~ics_virtual_controls_controls_home() override;

    void onScreenShow() override;
    void onScreenHide() override;
    // The home key, the rotary events (handleMfc with "6001") and the
    // event-action dispatcher for everything else.
    void onEvent(const std::string& widget, int eventId) override;
    using plix::ScreenBase::onEvent;
    // The scroll area settled on a page: the page-entry focus step, then the
    // page indicator.
    void onScrollPage(int currentPage, int pageCount) override;

    // The grid's widget ids (GridWidgetNames): the group prefix of the
    // alternative layout on its vehicles.
    static plix::GridWidgetIds gridWidgetIds();

    // The grid shows `count` tiles: the focus lists, rotary mode, the
    // highlights and the page count follow.
    void setIconCount(std::uint32_t count);
    // The grid has laid out its tiles on show: the home turns to the page it
    // showed when it was hidden, unless the controls were closed meanwhile
    // (their home then opens on its first page) or the page is gone.
    void returnToPage();
    // A tile was tapped: its action, a remote (0 to 7) and the event-action
    // dispatcher.
    void onTileEvent(std::int32_t eventId);
    // The rotary event `eventId` received by the screen `screenId`.
    void handleMfc(int eventId, const std::string& screenId);
    void updatePageCount(std::uint32_t count);
    void updateMfcHighlights();
    // The factory-reset listener: removes the order file on the calling
    // thread, then empties the grid's order on the main loop.
    void resetData();
    void onFaceplateBack();
    // Actuates the stored remote at the index; an index without a record
    // sends nothing.
    void actuateRemotes(std::uint8_t index);
    // The rear controls' lock or unlock request to the rear console.
    void evt_handler_evG_RearLockOpen();

    // Where the page capacity's display type comes from (the vehicle's
    // display configuration by default).
    void setDisplayTypeSource(std::function<std::int16_t()> source) { mDisplayType = std::move(source); }

    VcHomePage& grid() { return *mHomePage; }
    std::uint32_t iconCount() const { return mIconCount; }
    std::uint32_t pageCount() const { return mPageCount; }
    std::int32_t currentPage() const { return mCurrentPage; }
    FocusArea focusArea() const { return mFocusArea; }
    // The focus index of page 1, 2 or 3.
    std::uint32_t focusIndex(int page) const { return mFocusIndex.at(static_cast<std::size_t>(page - 1)); }
    bool pageChangeByRotary() const { return mPageChangeByRotary != 0; }
    // The focus positions of the tiles of each page, after the placeholder 0.
    const std::array<std::vector<std::uint32_t>, 3>& pageFocusIds() const { return mPageFocusIds; }
    const std::string& orderFileName() const { return mQuickControlsStore.fileName(); }

    // The next setIconCount keeps rotary mode; set by onScreenShow and by
    // the grid when it is hidden.
    std::uint8_t mKeepRotaryMode = 0;

    // In rotary mode, puts the focus back where the home was left (a tile
    // of this page, or "More controls") when it was left on this page in
    // rotary mode, until the knob's next key on the home; true when it did.
    // The page screens ask too, as they take the focus when shown.
    bool returnFocus(int page);

private:
    // FaceplateBackPresses when the home was last shown.
    std::uint32_t mFaceplateBackPressesAtShow = 0;
    std::uint32_t& index(int page) { return mFocusIndex[static_cast<std::size_t>(page - 1)]; }
    // The last index of a page's focus list, and the focus position at an
    // index (0 beyond the list).
    std::uint32_t lastIndex(int page) const;
    std::uint32_t focusId(int page, std::uint32_t at) const;
    void fillEventActions();
    void updatePageIndicator();
    void enterPage(int page);
    void showPageByRotary(int page);
    void realignScroll(const std::string& screenId);
    void forwardStepA(const std::string& screenId);
    void forwardStepB(const std::string& screenId);
    void backwardStep(const std::string& screenId);
    void onRotaryModeChanged();

    std::map<int, std::function<void()>> mEventActions;
    std::unique_ptr<VcHomePage> mHomePage;
    std::uint32_t mPageCount = 1;
    std::array<std::uint32_t, 3> mFocusIndex{0, 0, 0};
    std::int32_t mCurrentPage = 1;
    // The page shown when the home was last hidden, which it comes back on.
    std::int32_t mReturnPage = 1;
    std::array<std::uint8_t, 2> mEnterAtLast{0, 0};
    std::uint8_t mPageChangeByRotary = 0;
    FocusArea mFocusArea = FocusArea::Grid;
    // Where the knob's focus stood when the home was last hidden in rotary
    // mode (a tile Enter opened, or "More controls"): it stands there again
    // when the home comes back on that page.
    struct ReturnFocus {
        bool set = false;
        FocusArea area = FocusArea::Grid;
        std::int32_t page = 1;
        std::uint32_t index = 0;
    } mReturnFocus;
    // The factory-reset listener, bound for the home's whole life.
    plix::FunctionTable mFactoryResetHandle;
    std::array<std::vector<std::uint32_t>, 3> mPageFocusIds;
    std::uint32_t mIconCount = 0;
    PersistantData mQuickControlsStore;
    std::function<std::int16_t()> mDisplayType;
    std::shared_ptr<bool> mAlive = std::make_shared<bool>(true);
};

// The standard home ("6001") while it exists, else null: the scroll pages
// pass their rotary events to it.
ics_virtual_controls_controls_home* StandardControlsHome();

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
    // A tile that becomes available while the home is up takes the place the
    // order gives it, as the next build would: the order a person sees is
    // the order the home comes back with.
    void arrangeTiles(GridTiles& tiles) override;

    // The page-layout records by display type: the first page's, and the
    // second and third pages' (they differ only in the left zone of display
    // type 9).
    static plix::PageLayout firstPageLayout(std::int16_t displayType);
    static plix::PageLayout pageLayout(std::int16_t displayType);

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
