#pragma once
// The geometry of one page of a paged tile grid: where its grid area and its
// two margins lie in touch coordinates, and how its tile slots are laid out.

#include <cstdint>

#include "plix/screen/drag_widget.h"

namespace plix {

struct PageLayout {
    // Edges of a margin area.
    struct Edges {
        std::int32_t left = 0;
        std::int32_t right = 0;
        std::int32_t top = 0;
        std::int32_t bottom = 0;
    };

    std::int32_t width = 0;   // size of the grid area
    std::int32_t height = 0;
    std::int32_t x = 0;       // left and top edge of the grid area
    std::int32_t y = 0;
    Edges rightMargin;
    Edges leftMargin;
    std::int32_t rows = 0;
    std::int32_t columns = 0;
    std::int32_t horizontalSpacing = 0;
    std::int32_t verticalSpacing = 0;
    std::int32_t xOffset = 0;  // first column from x, first row from y
    std::int32_t yOffset = 0;
    bool mirrored = false;     // slot n sits at rows x columns - 1 - n
    std::int32_t cellWidth = 0;
    std::int32_t cellHeight = 0;

    // Tile slots of the page.
    std::int32_t slotCount() const { return rows * columns; }

    // Where slot s lies relative to the grid origin (x, y). Slots from
    // rows x columns on continue to the right of the page.
    Point relativeSlotPosition(std::int32_t slot) const;
    // The same with the grid origin added.
    Point slotPosition(std::int32_t slot) const;
};

}  // namespace plix
