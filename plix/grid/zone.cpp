#include "plix/grid/zone.h"

namespace plix {

Zone::Zone(GridPagesWidget::ScrollScreenBase* owner, std::int32_t left, std::int32_t top, std::int32_t right,
           std::int32_t bottom, std::int32_t type, GridPagesWidget* grid)
    : left(left), top(top), right(right), bottom(bottom), mOwner(owner), mType(type), mGrid(grid) {}

bool Zone::contains(const Point& point) const {
    return left <= point.x && point.x <= right && top <= point.y && point.y <= bottom;
}

void Zone::detach() {
    mOwner = nullptr;
    mGrid = nullptr;
    mActive = false;
    hasDummyContext = false;
}

}  // namespace plix
