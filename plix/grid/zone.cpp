/*
 * Carries out what a touch zone does when a dragged tile enters it, leaves it, moves inside it or
 * is dropped. Entry finds the grids involved through the zone manager, changes the drag picture
 * over a second grid and turns pages at the margins; the other steps act on the zone's own grid.
 * hasDummyContext links them: entry sets it, moves pass it on, and exit or drag end clears it.
 */
#include "plix/grid/zone.h"

#include <string>

#include "plix/grid/zone_manager.h"
#include "plix/screen/rhmi_api.h"

namespace plix {

Zone::Zone(GridPagesWidget::ScrollScreenBase* owner, std::int32_t left, std::int32_t top, std::int32_t right,
           std::int32_t bottom, std::int32_t type, GridPagesWidget* grid)
    : left(left), top(top), right(right), bottom(bottom), mOwner(owner), mType(type), mGrid(grid) {}

// Zones that share an edge both hold it: with right 100 in one and left 100 in the other, x = 100
// is in both, and the manager's registration order decides.
bool Zone::contains(const Point& point) const {
    return left <= point.x && point.x <= right && top <= point.y && point.y <= bottom;
}

// The zone stays in the manager's list, so the null owner is what makes lookups pass it over and
// keeps activateZonesOfDisplayedScreens from switching it on again.
void Zone::detach() {
    mOwner = nullptr;
    mGrid = nullptr;
    mActive = false;
    hasDummyContext = false;
}

// --- Processing during a drag -------------------------------------------------------

void Zone::zoneEntryProcess(const Point& point, std::int32_t newType, std::int32_t ownType) {
    if (newType == OpenSpace) return;
    ZoneManager& zones = ZoneManager::instance();
    RhmiApi* api = GetRhmiApi(false);
    // The lookups see the zones of the grid that runs the drag.
    const GridPagesWidget* running = mGrid;

    // When nothing matches, getZoneByType gives the open-space zone, whose grid is null, so only
    // grid() needs a test here.
    if (GridPagesWidget* own = zones.getZoneByType(ownType, true, running)->grid()) {
        const GridPagesWidget::Context& context = own->context();
        const std::string dragged = context.mDragWidget ? context.mDragWidget->widgetName : std::string();
        if (newType == ownType) {
            Logger("DragEvent").log("zoneEntryProcess :  Switch back Icon on Entry to Own Grid ");
            api->inspectResult(api->setDraggableIcon(dragged.c_str(), 0), "setDraggableIcon Alternate Image", "Failed");
        } else if (own->isPointOnOtherGrid(point)) {
            Logger("DragEvent").log("zoneEntryProcess :  Change Icon on Entry if Other Grid ");
            Logger("onDragEvent").log("Icon on onOtherGrid changing Icon ");
            const std::shared_ptr<GridIcon> tile = context.draggedTile();
            const std::string alternate = tile ? tile->info().alternateImage : std::string();
            api->inspectResult(api->setImageURL(own->widgetIds().dragImageId.c_str(), alternate.c_str(), 0, 0),
                               "setImageURL for Alternate Image", "Failed");
            api->inspectResult(api->setDraggableIcon(dragged.c_str(), 1), "setDraggableIcon Alternate Image", "Failed");
            if (mGrid != nullptr) mGrid->setUpDummyContext();
            hasDummyContext = true;
        }
    }

    if (newType != LeftMargin && newType != RightMargin) return;
    GridPagesWidget* grid = zones.getZoneByType(HomeGrid, true, running)->grid();
    if (grid == nullptr) return;
    GridPagesWidget::Context& context = grid->context();
    // mCurrentPage counts from 0, while the page numbers passed to moveIconAcrossPages and
    // showPage count from 1: on the left margin, current 2 moves the tile from page 3 to page 2.
    const std::uint32_t current = context.mCurrentPage;
    const Logger log("zoneEntryProcess");
    if (newType == LeftMargin) {
        if (current > 0) {
            log.log("Icon on onLeftMargin, moving to Previous page ");
            grid->moveIconAcrossPages(current + 1, current, 1, hasDummyContext);
            grid->showPage(static_cast<int>(current + 1), static_cast<int>(current));
        } else {
            log.log("Icon on onLeftMargin, No action page_number:", current);
        }
        return;
    }
    const PageLayout* layout = context.currentPageLayout();
    // A page of 2 rows and 4 columns has 8 slots, so this holds at a visible count of exactly 9,
    // and updateScrollPageCount is given 10.
    if (layout != nullptr && context.mVisibleCount == layout->slotCount() + 1 && ownType == OtherGrid) {
        grid->updateScrollPageCount(context.mVisibleCount + 1);
        grid->setUpDummyContext();
        hasDummyContext = true;
    }
    // Taken after the block above, so the test sees mPages as that step left it. With 3 pages,
    // current 1 turns to page 3 and current 2 stays.
    const std::size_t pages = context.mPages.size();
    if (pages >= current + 2) {
        log.log("Icon on onRightMargin, moving to next page ");
        grid->moveIconAcrossPages(current + 1, current + 2, 2, hasDummyContext);
        grid->showPage(static_cast<int>(current + 1), static_cast<int>(current + 2));
    } else {
        log.log("onRightMargin, No action, page_size:", pages, " page_no:", current + 1);
    }
}

// The order of the tests matters: a dummy context is removed without cancelling the drag, and
// cancelDrag is reached only when there is none. The first test leaves hasDummyContext as it is.
void Zone::zoneExitProcess(std::int32_t newType, std::int32_t ownType) {
    const Logger log("zoneExitProcess");
    if (mType == OpenSpace || mType == OtherGrid || newType == OpenSpace) {
        log.log("zoneExitProcess :  No action for Open space");
    } else if (hasDummyContext) {
        log.log("zoneExitProcess :  removeDummyContext otherGrid ");
        if (mGrid != nullptr) mGrid->removeDummyContext(true);
        hasDummyContext = false;
    } else if (newType != ownType) {
        log.log("zoneExitProcess :  CancelDrag Own Grid ");
        if (mGrid != nullptr) mGrid->cancelDrag();
    }
}

void Zone::zoneInternalMove(const Point& point, std::int32_t newType, std::int32_t ownType) {
    if (mType == LeftMargin || mType == RightMargin || mType == OpenSpace) {
        Logger("zoneInternalMove").log("zoneInternalMove :  No action for Open space & margins ");
    } else if ((newType == ownType || hasDummyContext) && mGrid != nullptr) {
        // Over a zone type other than the running grid's own, this is reached only with a dummy
        // context.
        mGrid->moveIconWithinPage(point, hasDummyContext);
    }
}

void Zone::zoneDragEndProcess() {
    hasDummyContext = false;
    if (mGrid == nullptr) return;
    mGrid->removeDummyContext(false);
    mGrid->resetIconPositions();
    mGrid->endDrag();
}

}  // namespace plix
