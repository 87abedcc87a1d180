// The tile classes of tools/tile_catalogue_gen/data/tiles.tsv: their
// bindings, availability tests and (for the tiles of the common pattern)
// their looks, and the factory table by type code.

#include <string>

#include "app/calibration/calibration_wrapper.h"
#include "hmi/controller/hmi_data.h"
#include "hmi/controller/vehicle_display_handler.h"
#include "plix/binding/pools/pools_group1.h"
#include "plix/binding/pools/pools_group2.h"
#include "plix/binding/pools/pools_group3.h"
#include "plix/binding/pools/pools_group4.h"
#include "screens/data/data_items.h"
#include "screens/virtual_controls/common/control_icon_tables.h"
#include "screens/virtual_controls/quick_controls/tiles.h"
#include "services/hmi_services.h"
#include "statechart/model/events/events.h"
#include "text/text_front_end.h"

namespace vz::csm {

namespace {

// "= 1" of the availability rules: the item's value as a number.
template <typename Item>
bool Is1(const Item& item) {
    return static_cast<int>(item.value()) == 1;
}

template <typename Item>
int Num(const Item& item) {
    return static_cast<int>(item.value());
}

// A bool item (or a number item read as one) is set.
template <typename Item>
bool Set(const Item& item) {
    return static_cast<int>(item.value()) != 0;
}

// The selections that read 0 before the first valid one and 2 for "off".
template <typename Item>
bool NeitherZeroNorTwo(const Item& item) {
    const int value = static_cast<int>(item.value());
    return value != 0 && value != 2;
}

bool AppOpen() { return DATA_VC_APP_OPEN.value(); }

// Asked at every test, through the process-wide calibration wrapper.
bool CameraTileConfigured() {
    return plix::CalibrationWrapper::instance().getBool("APPLICATION_HOMESCREEN_CAMERALVM_ENABLED");
}

template <typename Tile>
void MakeTile(GridTiles& available, GridTiles& unavailable) {
    auto tile = std::make_shared<Tile>();
    (tile->isAvailable() ? available : unavailable).push_back(std::move(tile));
}

template <std::uint8_t Index, std::uint8_t Code>
void MakeRemoteTile(GridTiles& available, GridTiles& unavailable) {
    auto tile = std::make_shared<UniversalRemotes>(Index, Code);
    (tile->isAvailable() ? available : unavailable).push_back(std::move(tile));
}

}  // namespace

#include "screens/virtual_controls/quick_controls/tile_catalogue.inc"

const std::vector<TileCatalogueEntry>& TileCatalogue() {
    static const std::vector<TileCatalogueEntry> catalogue(std::begin(kTileCatalogue), std::end(kTileCatalogue));
    return catalogue;
}

}  // namespace vz::csm
