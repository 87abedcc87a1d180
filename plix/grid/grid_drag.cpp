// Dragging the tiles of a paged grid: the drag events, the shifts within a
// page, the page turns through the margins, cancelling, the placeholder of
// a tile coming from another grid, and the drag end.

#include <algorithm>
#include <utility>

#include "plix/grid/grid_page_screen.h"
#include "plix/grid/grid_pages_widget.h"
#include "plix/grid/zone_manager.h"
#include "plix/screen/rhmi_api.h"

namespace plix {

namespace {

const char* const kPlaceholder = "Dummy";

bool IsPlaceholder(const GridPagesWidget::IconEntry& entry) { return entry.groupId == kPlaceholder; }

// The entry has no tile, so LabelOf gives an empty label for it and draggedTile returns null while
// it is the one being dragged.
GridPagesWidget::IconEntry Placeholder() {
    return GridPagesWidget::IconEntry{kPlaceholder, kPlaceholder, kPlaceholder, kPlaceholder, kPlaceholder, nullptr};
}

std::string LabelOf(const GridPagesWidget::IconEntry& entry) {
    return entry.tile ? entry.tile->info().label : std::string();
}

// A new drag widget for the name; the one it replaces lets its timer go
// before it is destroyed.
void ReplaceDragWidget(GridPagesWidget::Context& context, const std::string& name) {
    if (context.mDragWidget) context.mDragWidget->releaseTimerBinding();
    context.mDragWidget = std::make_unique<DragWidget>(name);
}

Point Plus(const Point& a, const Point& b) { return Point{a.x + b.x, a.y + b.y}; }

// Half-open areas of the current page, as the drag's exit test reads them.
bool InGridArea(const PageLayout& layout, const Point& p) {
    // With x = 0 and width = 800, a point at 799 is inside and one at 800 is not.
    return layout.x <= p.x && p.x < layout.x + layout.width && layout.y <= p.y && p.y < layout.y + layout.height;
}
// Edges holds absolute right and bottom borders, not a width and height as the layout itself does,
// so nothing is added here.
bool InMargin(const PageLayout::Edges& edges, const Point& p) {
    return edges.left <= p.x && p.x < edges.right && edges.top <= p.y && p.y < edges.bottom;
}

}  // namespace

// --- Context -----------------------------------------------------------------------

void GridPagesWidget::Context::adjustIconsWithAnimations(std::int32_t target, const std::string& referenceWidget,
                                                         bool fromOtherGrid) {
    // Moves the dragged entry to the target index by swapping it with one neighbour at a time, so
    // the tiles passed keep their order and each slides one slot towards the gap. With A B C D,
    // dragging index 1 to 3 animates C to slot 1 and D to slot 2 and leaves A C D B.
    const Logger log("GridContext");
    std::int32_t b = mDraggingIconIndex;
    const std::int32_t step = b < target ? 1 : -1;
    const Point reference = VzXmlWidget(referenceWidget).getWidgetPos();
    const PageLayout* layout = currentPageLayout();
    const auto count = static_cast<std::int32_t>(mEntries.size());
    while (b != target) {
        const std::int32_t c = b + step;
        // Stops the walk when either index leaves the entries or the page has no layout. Both
        // indices are tested because the dragged index may itself be -1.
        if (c < 0 || b < 0 || c >= count || b >= count || layout == nullptr) break;
        IconEntry& moved = mEntries[static_cast<std::size_t>(c)];
        auto widget = std::make_shared<DragWidget>(moved.dragWidgetId);
        // The animation widget is also held in mAnimations, so it outlives this loop; the list is
        // emptied when a drag begins or ends.
        mAnimations.push_back(widget);
        // Entry indices run across the whole grid while layout positions are per page, so the page
        // offset is taken off: index 9 on a page starting at 8 is slot 1.
        const std::int32_t slot = b - mPageOffset;
        widget->moveTo(Plus(reference, layout->relativeSlotPosition(slot)));
        const Point absolute = layout->slotPosition(slot);
        log.log("adjustIconsWithAnimations : Animating ", moved.dragWidgetId, LabelOf(moved), " to position :", slot,
                " and Coordinates:", absolute.x, absolute.y);
        // The animation and the log must come before this swap: moved is a reference to position
        // c, which holds the dragged entry afterwards.
        std::swap(mEntries[static_cast<std::size_t>(b)], moved);
        // The focus ids follow their tiles for a drag within this grid. The list may be shorter
        // than the entries, hence its own bounds check; for a tile from another grid it keeps its
        // order.
        const auto focusCount = static_cast<std::int32_t>(mFocusPressIds.size());
        if (!fromOtherGrid && b < focusCount && c < focusCount)
            std::swap(mFocusPressIds[static_cast<std::size_t>(b)], mFocusPressIds[static_cast<std::size_t>(c)]);
        b = c;
    }
    mDraggingIconIndex = target;
    log.log("adjustIconsWithAnimations :mDraggingIconIndex :", target);
}

// Null when no valid index is being dragged, and also when the dragged entry is the placeholder,
// so callers have to test the result.
std::shared_ptr<GridIcon> GridPagesWidget::Context::draggedTile() const {
    if (mDraggingIconIndex < 0 || static_cast<std::size_t>(mDraggingIconIndex) >= mEntries.size()) return nullptr;
    return mEntries[static_cast<std::size_t>(mDraggingIconIndex)].tile;
}

// --- Drag events -------------------------------------------------------------------

void GridPagesWidget::onDragEventBegin(const std::string& widget) {
    Context& context = *mContext;
    const auto found = std::find_if(context.mEntries.begin(), context.mEntries.end(),
                                    [&](const IconEntry& entry) { return entry.dragWidgetId == widget; });
    // Not a tile of this grid: nothing starts, and no flag stays set.
    if (found == context.mEntries.end()) return;
    gDragInProgress = true;
    const auto index = static_cast<std::int32_t>(found - context.mEntries.begin());
    context.mDraggingIconIndex = index;
    context.mDragStartIndex = index;
    // Starting with the drop index on the tile's own slot makes moveIconWithinPage return early
    // until the finger reaches a different slot.
    context.mPotentialDropIndex = index;
    ReplaceDragWidget(context, widget);
    context.mDragWidget->start();
    context.mAnimations.clear();
    context.commit();
    // The drag starts in the grid's own zone; onDragEvent compares each later touch zone with this
    // value to detect a crossing.
    mIconZone = getGridZoneType();
    Logger("onDragEventBegin")
        .log("mDraggingIconIndex:", index, " drag_widget_id:", widget, " Icon Name", LabelOf(*found));
}

void GridPagesWidget::onDragEvent(const std::string&) {
    Context& context = *mContext;
    // Without a drag widget no drag is running here: endDrag resets it, so late events end at this
    // test.
    if (!context.mDragWidget) return;
    context.mDragWidget->update();
    const Point point = context.mDragWidget->getTouchCoords();
    ZoneManager& zones = ZoneManager::instance();
    const std::int32_t type = zones.getZoneTypeAt(point, this);
    const std::int32_t own = getGridZoneType();
    // While the touch stays in the same zone type, only that zone's internal move runs; the exit
    // and entry steps below are for a change of type.
    if (type == mIconZone) {
        zones.getZoneAt(point, this)->zoneInternalMove(point, type, own);
        return;
    }
    const Logger log("onDragevent");
    log.log("Touch zone is : ", type, " mIconZone:", mIconZone);
    // Going between the home grid and its side margins is not an exit as long as the point lies in
    // the page or one of its margins. The entry step still runs, so the new zone learns of the
    // touch.
    bool withinPage = false;
    if (mIconZone == LeftMargin || mIconZone == RightMargin || mIconZone == HomeGrid) {
        const PageLayout* layout = context.currentPageLayout();
        withinPage = layout != nullptr && (InGridArea(*layout, point) || InMargin(layout->leftMargin, point) ||
                                           InMargin(layout->rightMargin, point));
    }
    if (withinPage) {
        log.log("Navigating in own left or right margin in Home page area, skipping Exit Zone call");
    } else {
        log.log("Processing Exit from Zone:", own, " to ", type);
        zones.getZoneByType(mIconZone, true, this)->zoneExitProcess(type, own);
    }
    log.log(" Process entry into Other touchzone:", type);
    zones.getZoneAt(point, this)->zoneEntryProcess(point, type, own);
    // Updated only after the exit step, which uses the old value to look up the zone being left.
    mIconZone = type;
}

void GridPagesWidget::onDragEventEnd(const std::string&) {
    Context& context = *mContext;
    if (!context.mDragWidget) return;
    Logger("GridPagesWidget::onDragEventEnd").log("mDraggingIconIndex:", context.mDraggingIconIndex);
    const Logger log("onDragEventEnd");
    ZoneManager& zones = ZoneManager::instance();
    // True when the last zone entered is not this grid's own type, which includes a drop in a
    // margin. The drop is then offered to another grid with the dragged tile's type code, or 0
    // when there is no tile.
    if (getGridZoneType() != mIconZone) {
        log.log("Calling removeDummyContext before handleOtherGridDrag ");
        zones.getZoneByType(HomeGrid, true, this)->zoneDragEndProcess();
        zones.getZoneByType(OtherGrid, true, this)->zoneDragEndProcess();
        const Point point = VzXmlWidget("").getTouchCoords();
        const std::shared_ptr<GridIcon> tile = context.draggedTile();
        const std::uint32_t typeCode = tile ? tile->typeCode : 0;
        if (handleOtherGridDrag(point, typeCode)) log.log("Drag Processed on other Grid");
    }
    log.log("Before on OnIconsUpdated");
    onIconsUpdated();
    log.log("After on OnIconsUpdated");
    const std::shared_ptr<Zone> home = zones.getZoneByType(HomeGrid, false, this);
    const std::shared_ptr<Zone> other = zones.getZoneByType(OtherGrid, false, this);
    home->zoneDragEndProcess();
    other->zoneDragEndProcess();
    // A grid with zones of neither type ends its own drag.
    if (home->grid() != this && other->grid() != this) {
        // The order matters: the placeholder goes first, so positions are reset for the remaining
        // entries, and endDrag comes last because it passes on mVisibleCount, which
        // removeDummyContext may have changed.
        removeDummyContext(false);
        resetIconPositions();
        endDrag();
    }
}

// --- Moves -------------------------------------------------------------------------

void GridPagesWidget::moveIconWithinPage(const Point& point, bool fromOtherGrid) {
    Context& context = *mContext;
    const PageLayout* layout = context.currentPageLayout();
    if (layout == nullptr) return;
    std::int32_t n = -1;
    for (std::int32_t r = 0; r < layout->rows && n < 0; ++r) {
        for (std::int32_t c = 0; c < layout->columns; ++c) {
            const std::int32_t left = layout->x + layout->xOffset + c * (layout->cellWidth + layout->horizontalSpacing);
            const std::int32_t top = layout->y + layout->yOffset + r * (layout->cellHeight + layout->verticalSpacing);
            const std::int32_t halfX = layout->horizontalSpacing / 2;
            const std::int32_t halfY = layout->verticalSpacing / 2;
            // Each cell is widened by half the spacing so the gaps belong to a neighbour. With
            // cells 100 wide, spacing 20 and the first at 0, column 0 covers 0 to 110 and column 1
            // covers 110 to 230; at 110 both match and the lower column wins.
            const bool across = left - (c > 0 ? halfX : 0) <= point.x && point.x <= left + layout->cellWidth + halfX;
            const bool down = top - (r > 0 ? halfY : 0) <= point.y &&
                              point.y <= top + layout->cellHeight + (r < layout->rows - 1 ? halfY : 0);
            if (across && down) {
                n = r * layout->columns + c;
                break;
            }
        }
    }
    // A mirrored layout counts slots from the other end: with 8 slots, cell 0 becomes slot 7. The
    // -1 of no match is left alone.
    if (n >= 0 && layout->mirrored) n = layout->slotCount() - 1 - n;
    Logger("GridPagesWidget::onDragEvent").log("Getting Index as :", n, " Position : x:", point.x, "  y:", point.y);

    const std::int32_t k = std::max(n, 0);
    // Ignores slots behind the last visible tile. With 8 slots, 10 visible tiles and a page offset
    // of 8, the limit is min(8, 2) - 1 = 1, so only slots 0 and 1 are accepted.
    if (k > std::min(layout->slotCount(), context.mVisibleCount - context.mPageOffset) - 1) return;
    const std::int32_t index = std::min(context.mVisibleCount - 1, context.mPageOffset + k);
    if (index != context.mDraggingIconIndex) {
        Logger("onDragEvent").log("Global shift positions are From: ", context.mDraggingIconIndex, "  to: ", index);
    }
    // Drag events keep arriving while the finger rests on one slot; this lets the shift and its
    // animations run once per new drop index.
    if (index == context.mPotentialDropIndex) return;
    Logger("GridPagesWidget::onDragEvent").log("adjustIconsWith Animations(potential_drop_index);", index);
    context.mPotentialDropIndex = index;
    context.adjustIconsWithAnimations(index, mScrollWidgetName, fromOtherGrid);
}

void GridPagesWidget::moveIconAcrossPages(std::uint32_t startPage, std::uint32_t endPage, std::int32_t direction,
                                          bool fromOtherGrid) {
    const Logger log("moveIconAcrossPages");
    log.log("Start Page:", startPage, " End Page:", endPage);
    // Direction 2 goes to the following page and 1 to the preceding one; other values do nothing.
    // Page numbers count from 1, so 0 is refused before the subtraction below could wrap around.
    if (direction != 1 && direction != 2) return;
    Context& context = *mContext;
    if (context.mPages.empty() || startPage == 0 || endPage == 0) return;
    const auto capacity = [&](std::uint32_t page) {
        // A page number beyond the existing pages is given the slot count of the first page.
        return (page < context.mPages.size() ? context.mPages[page] : context.mPages.front())->layout().slotCount();
    };
    const std::uint32_t s = startPage - 1;
    const std::uint32_t e = endPage - 1;
    const bool towardsNext = direction == 2;
    // g is the slot on the start page next to the page border and f the one facing it on the end
    // page. With two pages of 8 slots, going from page 1 to 2 gives g = 7 and f = 8; going back
    // gives g = 8 and f = 7.
    const std::int32_t g = towardsNext ? slotsBeforePage(s) + capacity(s) - 1 : slotsBeforePage(s);
    const std::int32_t f = towardsNext ? slotsBeforePage(e) : slotsBeforePage(e) + capacity(e) - 1;
    // First brings the dragged tile to the border slot g of its page, so that the page turn is a
    // single exchange between g and f.
    context.adjustIconsWithAnimations(g, mScrollWidgetName, fromOtherGrid);

    const auto count = static_cast<std::int32_t>(context.mEntries.size());
    if (f < 0 || g < 0 || f >= count || g >= count) {
        log.log("no tile to exchange at", f, g);
        return;
    }
    const std::string dragged = context.mDragWidget ? context.mDragWidget->widgetName : std::string();
    // A reference into the entries, so both pages must be told of their new icons before the swap
    // below puts the dragged entry at f.
    const std::string& arriving = context.mEntries[static_cast<std::size_t>(f)].groupId;
    if (towardsNext) {
        addIconToPage(startPage, arriving, g);
        addIconToPage(endPage, dragged, 0);
    } else {
        addIconToPage(startPage, arriving, 0);
        addIconToPage(endPage, dragged, f);
    }
    std::swap(context.mEntries[static_cast<std::size_t>(f)], context.mEntries[static_cast<std::size_t>(g)]);
    if (!fromOtherGrid) {
        const auto focusCount = static_cast<std::int32_t>(context.mFocusPressIds.size());
        if (f < focusCount && g < focusCount)
            std::swap(context.mFocusPressIds[static_cast<std::size_t>(f)], context.mFocusPressIds[static_cast<std::size_t>(g)]);
    }
    context.mDraggingIconIndex = f;
    // The start index moves along with the tile, so a later cancelDrag puts the dragging and drop
    // indices on this slot of the new page.
    context.mDragStartIndex = f;
    if (!fromOtherGrid) context.commit();
}

void GridPagesWidget::cancelDrag() {
    Context& context = *mContext;
    // A start index of -1 means no drag of an own tile has set one; the drop index is then kept.
    if (context.mDragStartIndex != -1) context.mPotentialDropIndex = context.mDragStartIndex;
    const PageLayout* layout = context.currentPageLayout();
    if (context.mSavedEntries.empty() || layout == nullptr) return;
    const std::int32_t last =
        std::min(context.mPageOffset + layout->slotCount(), static_cast<std::int32_t>(context.mSavedEntries.size()) - 1);
    const Point reference = VzXmlWidget(mScrollWidgetName).getWidgetPos();
    for (std::int32_t k = context.mPageOffset; k <= last; ++k) {
        const std::string& name = context.mSavedEntries[static_cast<std::size_t>(k)].groupId;
        auto widget = std::make_shared<DragWidget>(name);
        const auto at = std::find_if(context.mEntries.begin(), context.mEntries.end(),
                                     [&](const IconEntry& entry) { return entry.groupId == name; });
        // Looks up where the saved tile stands now; -1 means it is no longer among the entries,
        // which never equals k, so it is animated too.
        const std::int32_t i = at == context.mEntries.end() ? -1 : static_cast<std::int32_t>(at - context.mEntries.begin());
        if (i == k) {
            Logger("DragWidget").log("Widget already at place no animation required");
            continue;
        }
        context.mAnimations.push_back(widget);
        widget->moveTo(Plus(reference, layout->relativeSlotPosition(k - context.mPageOffset)));
    }
    context.mDraggingIconIndex = context.mDragStartIndex;
    // Restored only after the loop, which needs the current order to tell which tiles have moved.
    // The entries, press ids, focus ids and visible count go back together so that they still
    // match.
    context.mEntries = context.mSavedEntries;
    context.mPressIds = context.mSavedPressIds;
    context.mFocusPressIds = context.mSavedFocusPressIds;
    context.mVisibleCount = context.mSavedVisibleCount;
    resetIconPositions();
}

// --- Placeholder -------------------------------------------------------------------

void GridPagesWidget::setUpDummyContext() {
    Context& context = *mContext;
    const Logger log("setUpDummyContext");
    std::int32_t b = -1;
    // Reuses a placeholder that is already there, so repeated calls do not add more; if there were
    // several, the last one would be used.
    for (std::size_t i = 0; i < context.mEntries.size(); ++i) {
        if (!IsPlaceholder(context.mEntries[i])) continue;
        log.log("Dummy Icon found at Index : ", i);
        b = static_cast<std::int32_t>(i);
    }
    if (b == -1) {
        context.mEntries.push_back(Placeholder());
        context.commit();
        b = static_cast<std::int32_t>(context.mEntries.size()) - 1;
    }
    // Makes the placeholder the dragged entry, so the same shifting code serves a tile from
    // another grid. mVisibleCount is not changed here.
    context.mDraggingIconIndex = b;
    context.mPotentialDropIndex = b;
    ReplaceDragWidget(context, kPlaceholder);
    context.mDragWidget->start();
    log.log("Visible : ", context.mVisibleCount, " Vector Size : ", context.mEntries.size());
}

void GridPagesWidget::removeDummyContext(bool cancelDragFirst) {
    if (cancelDragFirst) cancelDrag();
    Context& context = *mContext;
    std::size_t available = 0;
    // Runs from the back so that erasing an entry does not shift the ones still to be visited.
    for (std::size_t i = context.mEntries.size(); i-- > 0;) {
        const IconEntry& entry = context.mEntries[i];
        if (IsPlaceholder(entry)) {
            context.mEntries.erase(context.mEntries.begin() + static_cast<std::ptrdiff_t>(i));
        } else if (entry.tile && entry.tile->isAvailable()) {
            ++available;
        }
    }
    Logger("removeDummyContext").log("Size : ", context.mEntries.size());
    // The visible count is renewed only when every remaining entry has an available tile; if one
    // is unavailable or has no tile, the old count stays.
    if (context.mEntries.size() == available) context.mVisibleCount = static_cast<std::int32_t>(available);
}

void GridPagesWidget::endDrag() {
    Context& context = *mContext;
    context.mDragStartIndex = -1;
    gDragInProgress = false;
    mIconZone = 0;
    // The timer binding is released before the widget is destroyed, as in ReplaceDragWidget. A
    // null drag widget then makes later drag and end events return at once.
    if (context.mDragWidget) context.mDragWidget->releaseTimerBinding();
    context.mDragWidget.reset();
    context.mAnimations.clear();
    updateScrollPageCount(context.mVisibleCount);
}

}  // namespace plix
