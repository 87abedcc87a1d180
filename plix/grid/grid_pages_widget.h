#pragma once
// The screen logic of a paged grid of tiles: every tile position is a group
// widget (image, label, optional status label) that the grid assigns to a
// page of a paged scroll widget, moves to its slot and fills from the tile's
// data; presses on a group become the tile's press id for the owner; the
// page count follows the number of available tiles; and the user reorders
// the tiles by dragging them over the pages and their touch zones.
//
// The owner derives from it, answers the hooks (pages, counts) and creates
// the page screens (GridPagesWidget::ScrollScreenBase).
//
// Main thread only.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "plix/grid/grid_icon.h"
#include "plix/grid/page_layout.h"
#include "plix/screen/drag_widget.h"
#include "plix/screen/screen_base.h"

namespace plix {

// Set while a grid drag runs: tile updates then lay out no grid.
extern bool gDragInProgress;

// The widget ids a grid works with. Element ids are a prefix followed by the
// element's number in decimal.
struct GridWidgetIds {
    std::string scrollWidgetId;       // the paged scroll widget
    std::string groupIdPrefix;        // tile groups, also what is dragged
    std::string labelIdPrefix;        // label inside a group
    std::string imageIdPrefix;        // image inside a group
    std::string statusLabelIdPrefix;  // status label inside a group; empty: none
    std::string focusImageIdPrefix;   // presses on these use the focus press ids
    std::string eventName;            // named events containing it are presses
    std::string dragImageId;          // the dragged tile's image over another grid
};

class GridPagesWidget : public ScreenBase {
public:
    // The screen logic of one page (grid_page_screen.h).
    class ScrollScreenBase;

    // One tile position. Entries keep their ids when a drag moves them.
    struct IconEntry {
        std::string groupId;
        std::string labelId;
        std::string statusLabelId;
        std::string imageId;
        std::string dragWidgetId;
        std::shared_ptr<GridIcon> tile;  // empty for a placeholder
    };

    // The layout and drag state. The working lists are what the screen
    // shows; the saved lists are the state at the last commit.
    struct Context {
        Context() = default;
        // Runs the screen-hidden path of every page screen.
        ~Context();

        Context(const Context&) = delete;
        Context& operator=(const Context&) = delete;

        // The working lists become the saved ones.
        void commit();
        // The layout of the current page, or of the first page when the
        // current page is beyond the pages; null without pages.
        const PageLayout* currentPageLayout() const;
        // The dragged entry walks to the target index; every entry it passes
        // glides one slot towards where it came from (the dragged group
        // itself is not moved). The focus press ids follow, unless the
        // dragged item stands for another grid's tile.
        void adjustIconsWithAnimations(std::int32_t target, const std::string& referenceWidget,
                                       bool fromOtherGrid);
        // The tile of the dragged entry; null for a placeholder or no drag.
        std::shared_ptr<GridIcon> draggedTile() const;

        std::int32_t mSavedVisibleCount = 0;
        std::vector<IconEntry> mSavedEntries;
        std::vector<std::uint32_t> mSavedPressIds;
        std::vector<std::uint32_t> mSavedFocusPressIds;
        std::vector<IconEntry> mEntries;
        std::vector<std::uint32_t> mPressIds;       // by group number
        std::vector<std::uint32_t> mFocusPressIds;  // by display position
        std::int32_t mVisibleCount = 0;
        std::int32_t mDraggingIconIndex = -1;
        std::int32_t mDragStartIndex = -1;
        std::int32_t mPotentialDropIndex = -1;
        std::uint32_t mCurrentPage = 0;  // 0-based
        std::int32_t mPageOffset = 0;    // slots on the pages before the current one
        std::unique_ptr<DragWidget> mDragWidget;
        std::vector<std::shared_ptr<DragWidget>> mAnimations;
        std::vector<std::shared_ptr<ScrollScreenBase>> mPages;
    };

    GridPagesWidget(const GridWidgetIds& ids, const std::string& screenId);
    // Lets the tiles go (their listeners point here), then the context.
    ~GridPagesWidget() override;

    void onScreenShow() override;
    void onScreenHide() override;
    // A press by group index.
    void onEvent(const std::string& widget, int eventId) override;
    // A press by named event: the index is the event's argument.
    void onEvent(const std::string& widget, const std::string& eventName) override;
    using ScreenBase::onEvent;
    void onScrollPage(int currentPage, int pageCount) override;
    // Drags of a tile's group (grid_drag.cpp).
    void onDragEventBegin(const std::string& widget) override;
    void onDragEvent(const std::string& widget) override;
    void onDragEventEnd(const std::string& widget) override;

    // Zone type of this grid's pages.
    virtual std::int32_t getGridZoneType();
    // Whether a drag point lies on another grid that takes the tile.
    virtual bool isPointOnOtherGrid(const Point& point);
    // Scrolls to the 1-based page, then activates the zones of the pages.
    virtual void showPage(int ignored, int page);
    virtual std::uint32_t getMaxPageCount() = 0;
    virtual std::uint32_t getMaxIconCount() = 0;
    virtual std::shared_ptr<ScrollScreenBase> getPage(std::uint32_t page) = 0;
    virtual void onVisibleIconCountChanged(std::int32_t count) = 0;
    virtual void onIconSelected(std::uint32_t pressId) = 0;
    virtual void onIconsUpdated() = 0;
    // The dragged tile was released outside this grid; true when another
    // grid took it.
    virtual bool handleOtherGridDrag(const Point& point, std::uint32_t typeCode);
    // The tiles of a re-layout after a tile changed, in the grid's order:
    // the owner may put them in the order it builds them in (unchanged
    // unless overridden).
    virtual void arrangeTiles(std::vector<std::shared_ptr<GridIcon>>& tiles);

    // Makes the tiles the grid's content and lays them out.
    void setIcons(const std::vector<std::shared_ptr<GridIcon>>& tiles);
    // Fills the groups from the available tiles and hides the elements of
    // the others; the number of available tiles.
    std::int32_t updateAllIcons();
    // Takes as many pages as the tiles fill and tells the renderer.
    void updateScrollPageCount(std::int32_t visibleCount);
    // Group c to slot c, counted over all pages.
    void resetIconOrder();
    // The group of every entry to its page and slot.
    void resetIconPositions();
    // One widget to a 1-based page and a slot, in absolute coordinates.
    void addIconToPage(std::uint32_t page, const std::string& widgetId, std::int32_t slot);
    // The tiles in display order, placeholders left out.
    std::vector<std::shared_ptr<GridIcon>> getIcons() const;
    // Slots on the first n pages.
    std::int32_t slotsBeforePage(std::uint32_t pages) const;

    // What the touch zones make the grid do during a drag.
    // The slot under the point becomes the dragged tile's new place.
    void moveIconWithinPage(const Point& point, bool fromOtherGrid);
    // Carries the dragged tile to the previous (direction 1) or next (2) page.
    void moveIconAcrossPages(std::uint32_t startPage, std::uint32_t endPage, std::int32_t direction,
                             bool fromOtherGrid);
    // The tiles of the current page go back to the order of the last commit.
    void cancelDrag();
    // Makes room for a tile coming from another grid.
    void setUpDummyContext();
    // Removes the placeholders, cancelling the drag first when asked.
    void removeDummyContext(bool cancelDragFirst);
    // The grid is idle again.
    void endDrag();

    const GridWidgetIds& widgetIds() const { return mWidgetIds; }
    const std::string& scrollWidgetName() const { return mScrollWidgetName; }
    Context& context() { return *mContext; }
    const Context& context() const { return *mContext; }

protected:
    GridWidgetIds mWidgetIds;
    std::string mScrollWidgetName;  // screen id "_" scroll widget id
    std::shared_ptr<Context> mContext;
    std::vector<std::shared_ptr<GridIcon>> mGridIcons;
    std::int32_t mIconZone = 0;

    // Forgets what the groups were last given, so that the next layout sets
    // every element again (the page screens may have been drawn anew).
    void forgetDrawnSlots() { mDrawnSlots.clear(); }

private:
    // What a tile's change does to its grid: on the main loop, the grid is
    // laid out again once after the task in hand (the vehicle values of one
    // batch change many tiles at once); elsewhere at once.
    void onTileUpdated();
    // Lays the grid out again with its tiles.
    void relayout();
    bool mRelayoutPosted = false;
    // Expires with the grid: a posted layout that finds it gone does nothing.
    std::shared_ptr<GridPagesWidget*> mSelf;
    // What a group's elements were last set to in full: the tile's pictures,
    // texts and state, or hidden. A layout sets only the groups whose tile
    // shows something else now.
    struct DrawnSlot {
        bool known = false;
        bool shown = false;
        std::string normalImage;
        std::string pressedImage;
        std::string label;
        std::string statusText;
        std::int32_t stateSelector = -1;
    };
    // Whether the group was last set in full to the tile's info (null:
    // hidden); records it as set so.
    bool slotDrawnAs(std::int32_t slot, const GroupIconInfo* info) const;
    void recordSlot(std::int32_t slot, const GroupIconInfo* info);
    std::vector<DrawnSlot> mDrawnSlots;
    // The layout of a 1-based page, the first page's beyond the pages; null
    // without pages.
    const PageLayout* pageLayout(std::uint32_t page) const;
    // Both give the renderer's result (0 when the element was found).
    int showElement(const std::string& group, const std::string& element);
    int hideElement(const std::string& group, const std::string& element);
};

}  // namespace plix

// The number between the first "(" and the first ")" of an event text
// ("evG_HomeControl(3)" gives 3); 0 without one.
std::int32_t GetEventArgument(const plix::ScreenBase* logic, const std::string& eventText);
