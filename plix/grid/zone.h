#pragma once
// A touch zone of a grid page: a rectangle in touch coordinates (all four
// edges inside) of one zone type, owned by the page screen that made it and
// registered with the zone manager. Only active zones answer lookups.
//
// Main thread only.

#include <cstdint>

#include "plix/grid/grid_pages_widget.h"

namespace plix {

enum ZoneType : std::int32_t {
    LeftMargin = 1,   // entering it turns to the previous page
    RightMargin = 2,  // entering it turns to the next page
    HomeGrid = 3,     // grid area of a page of the controls-home grid
    OtherGrid = 4,    // grid area of a second grid that takes tiles
    OpenSpace = 5,    // everything else
};

class Zone {
public:
    Zone(GridPagesWidget::ScrollScreenBase* owner, std::int32_t left, std::int32_t top, std::int32_t right,
         std::int32_t bottom, std::int32_t type, GridPagesWidget* grid);

    void setActive(bool active) { mActive = active; }
    bool isActive() const { return mActive; }
    bool contains(const Point& point) const;
    std::int32_t getType() const { return mType; }

    GridPagesWidget::ScrollScreenBase* owner() const { return mOwner; }
    GridPagesWidget* grid() const { return mGrid; }
    // The page that made the zone is gone: the zone keeps no pointer to it
    // or its grid and answers no lookup any more.
    void detach();

    // What the zone does during a drag. newType is the zone type under the
    // touch point now, ownType the zone type of the grid running the drag.
    // The point came into this zone from another zone type.
    void zoneEntryProcess(const Point& point, std::int32_t newType, std::int32_t ownType);
    // The point left this zone.
    void zoneExitProcess(std::int32_t newType, std::int32_t ownType);
    // The point moved within zones of this zone's type.
    void zoneInternalMove(const Point& point, std::int32_t newType, std::int32_t ownType);
    // The drag ended.
    void zoneDragEndProcess();

    std::int32_t left;
    std::int32_t top;
    std::int32_t right;
    std::int32_t bottom;
    bool hasDummyContext = false;

private:
    GridPagesWidget::ScrollScreenBase* mOwner;
    std::int32_t mType;
    GridPagesWidget* mGrid;
    bool mActive = false;
};

}  // namespace plix
