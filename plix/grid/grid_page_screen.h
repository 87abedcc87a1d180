#pragma once
// The screen logic of one page of a paged tile grid. It keeps the page's
// layout, makes and registers the page's touch zones (grid area, and the
// margins it is asked for), switches them on while the page shows, makes
// itself its grid's current page when shown, and hands the input and drag
// events of its widgets to its grid, also while it is hidden.
//
// Main thread only.

#include <cstdint>
#include <memory>
#include <string>

#include "plix/grid/grid_pages_widget.h"
#include "plix/grid/page_layout.h"
#include "plix/grid/zone.h"

namespace plix {

// Something that can be destroyed as a page.
class PageController {
public:
    virtual ~PageController() = default;
};

class GridPagesWidget::ScrollScreenBase : public ScreenBase, public PageController {
public:
    ScrollScreenBase(const std::string& screenId, const PageLayout& layout, GridPagesWidget* grid,
                     std::int32_t gridZoneType, std::int32_t pageIndex, bool leftMargin, bool rightMargin);
    // Its zones stay with the zone manager, detached from this page.
    ~ScrollScreenBase() override;

    void onScreenShow() override;
    void onScreenHide() override;
    bool acceptsEventsWhenHidden() override;
    void onEvent(const std::string& widget, int eventId) override;
    void onEvent(const std::string& widget, const std::string& eventName) override;
    using ScreenBase::onEvent;
    void onDragEventBegin(const std::string& widget) override;
    void onDragEvent(const std::string& widget) override;
    void onDragEventEnd(const std::string& widget) override;

    const PageLayout& layout() const { return mLayout; }
    std::int32_t pageIndex() const { return mPageIndex; }
    GridPagesWidget* grid() const { return mGrid; }
    const std::shared_ptr<Zone>& gridZone() const { return mGridZone; }
    const std::shared_ptr<Zone>& leftMarginZone() const { return mLeftMarginZone; }
    const std::shared_ptr<Zone>& rightMarginZone() const { return mRightMarginZone; }

private:
    void setZonesActive(bool active);

    GridPagesWidget* mGrid;
    std::int32_t mPageIndex;
    PageLayout mLayout;
    std::shared_ptr<Zone> mGridZone;
    std::shared_ptr<Zone> mLeftMarginZone;
    std::shared_ptr<Zone> mRightMarginZone;
};

}  // namespace plix
