#pragma once
// The quick-control tiles of the controls-home grid: one class per control
// (tile_classes.inc, generated from tools/tile_catalogue_gen/data/tiles.tsv)
// and one universal-remote tile per stored remote. A tile binds the items its
// answers read when it is made, so it leaves its constructor current, and
// re-evaluates itself (availability, then its look) on every change of one
// of them; the grid learns of it through the tile's listener.
//
// Main thread only, like the items they bind.

#include <cstdint>
#include <memory>
#include <vector>

#include "plix/grid/grid_icon.h"

namespace vz::csm {

#include "screens/virtual_controls/quick_controls/tile_classes.inc"

// The tile of the stored universal remote at `remoteIndex` (0 to 7), entered
// in the grid under `typeCode` (1 for index 0, 23 + index for the others).
class UniversalRemotes : public plix::GridIcon {
public:
    UniversalRemotes(std::uint8_t remoteIndex, std::uint8_t typeCode);
    bool isAvailable() override;
    void fillIconData(plix::GroupIconInfo& info) override;

    const std::uint8_t remoteIndex;
};

using GridTiles = std::vector<std::shared_ptr<plix::GridIcon>>;

// Makes one tile of its class, asks its availability once and appends it to
// `available` or to `unavailable`.
using TileFactory = void (*)(GridTiles& available, GridTiles& unavailable);

struct TileCatalogueEntry {
    std::uint8_t typeCode;
    TileFactory make;
};

// Every tile by type code, 1 to 38, in code order.
const std::vector<TileCatalogueEntry>& TileCatalogue();

// The vehicle-program folder (with its "/") that three tiles put in front of
// their images; empty for most vehicles.
std::string TileFolderPrefix();

// The picture a tile shows under the knob's focus (and while pressed): a tile
// shown as on ("..._selected.png") keeps its on colour there, in the picture
// of that name with "_pressed" before ".png"; any other tile shows `pressed`,
// the picture it shares between its states.
std::string TilePressedImage(const std::string& restImage, const std::string& pressed);

}  // namespace vz::csm
