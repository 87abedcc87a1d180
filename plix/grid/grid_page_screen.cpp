/*
 * Ties one page of a tile grid to its touch zones and passes the page's input on to the grid. The
 * constructor builds the zones from the layout and registers them with the zone manager, which
 * keeps them too. Showing and hiding the page switches these same zones on and off, and the
 * destructor detaches them, since the manager's references outlast the page. Events and drags are
 * handed straight to the grid and are dropped when the grid is null.
 */
#include "plix/grid/grid_page_screen.h"

#include "plix/grid/zone_manager.h"

namespace plix {

GridPagesWidget::ScrollScreenBase::ScrollScreenBase(const std::string& screenId, const PageLayout& layout,
                                                    GridPagesWidget* grid, std::int32_t gridZoneType,
                                                    std::int32_t pageIndex, bool leftMargin, bool rightMargin)
    : ScreenBase(screenId, PartOfScreen{}), mGrid(grid), mPageIndex(pageIndex), mLayout(layout) {
    ZoneManager& zones = ZoneManager::instance();
    // Zone takes two corners while the layout gives an origin and a size: x 40 and width 600 give
    // a right edge of 640. The margins below are stored as edges and need no sum.
    mGridZone = std::make_shared<Zone>(this, layout.x, layout.y, layout.x + layout.width, layout.y + layout.height,
                                       gridZoneType, grid);
    zones.addZone(mGridZone);
    // A margin needs both the caller's flag and a right edge above 0. Otherwise its pointer stays
    // null, which the loops over the three zones skip.
    if (leftMargin && layout.leftMargin.right > 0) {
        const PageLayout::Edges& edges = layout.leftMargin;
        mLeftMarginZone = std::make_shared<Zone>(this, edges.left, edges.top, edges.right, edges.bottom, LeftMargin, grid);
        zones.addZone(mLeftMarginZone);
    }
    if (rightMargin && layout.rightMargin.right > 0) {
        const PageLayout::Edges& edges = layout.rightMargin;
        mRightMarginZone =
            std::make_shared<Zone>(this, edges.left, edges.top, edges.right, edges.bottom, RightMargin, grid);
        zones.addZone(mRightMarginZone);
    }
}

GridPagesWidget::ScrollScreenBase::~ScrollScreenBase() {
    // The manager keeps the zones; a late lookup must not reach this page.
    for (const std::shared_ptr<Zone>& zone : {mGridZone, mLeftMarginZone, mRightMarginZone}) {
        if (zone) zone->detach();
    }
    mGridZone.reset();
    mLeftMarginZone.reset();
    mRightMarginZone.reset();
}

void GridPagesWidget::ScrollScreenBase::setZonesActive(bool active) {
    for (const std::shared_ptr<Zone>& zone : {mGridZone, mLeftMarginZone, mRightMarginZone}) {
        if (zone) zone->setActive(active);
    }
}

void GridPagesWidget::ScrollScreenBase::onScreenShow() {
    Logger("ScrollScreenBase::onScreenShow").log("Activating Zones for screen ", screenId);
    setZonesActive(true);
    // The index goes in unchanged, so it has to be 0-based like mCurrentPage.
    if (mGrid != nullptr) mGrid->context().mCurrentPage = static_cast<std::uint32_t>(mPageIndex);
}

void GridPagesWidget::ScrollScreenBase::onScreenHide() {
    Logger("ScrollScreenBase::onScreenHide").log("DE-activating Zones for screen ", screenId);
    setZonesActive(false);
}

bool GridPagesWidget::ScrollScreenBase::acceptsEventsWhenHidden() { return true; }

void GridPagesWidget::ScrollScreenBase::onEvent(const std::string& widget, int eventId) {
    if (mGrid != nullptr) mGrid->onEvent(widget, eventId);
}

void GridPagesWidget::ScrollScreenBase::onEvent(const std::string& widget, const std::string& eventName) {
    if (mGrid != nullptr) mGrid->onEvent(widget, eventName);
}

void GridPagesWidget::ScrollScreenBase::onDragEventBegin(const std::string& widget) {
    Logger("ScrollScreenBase::onDragEventBegin").log("Activating Zones for displayed screens ");
    // This comes before the grid's own handling, so the zones are switched on by the time the grid
    // starts the drag.
    ZoneManager::instance().activateZonesOfDisplayedScreens();
    if (mGrid != nullptr) mGrid->onDragEventBegin(widget);
}

void GridPagesWidget::ScrollScreenBase::onDragEvent(const std::string& widget) {
    if (mGrid != nullptr) mGrid->onDragEvent(widget);
}

void GridPagesWidget::ScrollScreenBase::onDragEventEnd(const std::string& widget) {
    if (mGrid != nullptr) mGrid->onDragEventEnd(widget);
}

}  // namespace plix
