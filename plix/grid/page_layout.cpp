/*
 * Turns a slot number into the position of its cell, row by row, by pure arithmetic on the
 * layout's fields.
 */
#include "plix/grid/page_layout.h"

namespace plix {

Point PageLayout::relativeSlotPosition(std::int32_t slot) const {
    const std::int32_t count = slotCount();
    const std::int32_t placed = mirrored ? count - 1 - slot : slot;
    if (columns <= 0) {
        return Point{xOffset, yOffset};  // no cells to place on
    }
    std::int32_t row = placed / columns;
    std::int32_t column = placed % columns;
    // With 3 rows and 4 columns, unmirrored, slot 13 gives row 3, column 1, which becomes row 0,
    // column 5.
    if (placed >= count) {
        row -= rows;
        column += columns;
    }
    return Point{xOffset + column * (cellWidth + horizontalSpacing), yOffset + row * (cellHeight + verticalSpacing)};
}

Point PageLayout::slotPosition(std::int32_t slot) const {
    const Point relative = relativeSlotPosition(slot);
    return Point{x + relative.x, y + relative.y};
}

}  // namespace plix
