/*
 * Lays out, fills and orders the tile grid of the controls home on its three pages. The display
 * type picks the page geometry, and mOrder, a list of one-byte tile codes, decides the sequence of
 * tiles. That list is read from the owner's order file when the grid is built or shown, completed
 * against the default codes, and turned into tiles by the factories registered per code. When the
 * grid reports new icons, the list is derived from them and stored. Vehicles with the alternative
 * layout use a fixed sequence and leave the stored one untouched.
 */
#include "screens/virtual_controls/quick_controls/controls_home.h"

#include <algorithm>
#include <string>
#include <utility>

#include "app/event_loop.h"
#include "app/log.h"
#include "app/store/shared_bindables.h"
#include "hmi/channels/rtos_handler.h"
#include "hmi/controller/hmi_data.h"
#include "hmi/controller/vehicle_display_handler.h"
#include "plix/binding/pools/pools_group1.h"
#include "plix/binding/pools/pools_group2.h"
#include "plix/binding/pools/pools_group3.h"
#include "plix/binding/pools/pools_group4.h"
#include "screens/data/data_items.h"
#include "screens/virtual_controls/base/event_action_handler.h"
#include "services/hmi_services.h"
#include "vehicle/link/ugdo_remote_store.h"

namespace vz::csm {

namespace {

const plix::Logger& GridLog() {
    static const plix::Logger log("ics_virtual_controls_controls_home");
    return log;
}

constexpr int kCallNow = 1;
constexpr int kOnChange = 0;

// Lists the 32 codes, 1 to 30 plus 37 and 38, that a complete order holds. completeOrder uses both
// the contents and the size, so a code added here is appended to stored orders that lack it.
QuickControlsOrder MakeDefaultOrder() {
    QuickControlsOrder order;
    for (std::uint8_t code = 1; code <= 30; ++code) order.push_back(code);
    order.push_back(37);
    order.push_back(38);
    return order;
}

// Holds the same 32 codes as the default order, with 37 and 38 moved forward to places three and
// seven. completeOrder returns right after taking this list, so a code missing here would not be
// filled in.
QuickControlsOrder MakeInitialOrder() {
    QuickControlsOrder order{1, 2, 37, 3, 4, 5, 38};
    for (std::uint8_t code = 6; code <= 30; ++code) order.push_back(code);
    return order;
}

// The right edges come before the left ones, and both share one type, so swapped arguments would
// still compile.
plix::PageLayout Layout(std::int32_t width, std::int32_t height, std::int32_t x, std::int32_t y,
                        plix::PageLayout::Edges right, plix::PageLayout::Edges left, std::int32_t rows,
                        std::int32_t columns, std::int32_t cellWidth, std::int32_t cellHeight) {
    plix::PageLayout layout;
    layout.width = width;
    layout.height = height;
    layout.x = x;
    layout.y = y;
    layout.rightMargin = right;
    layout.leftMargin = left;
    layout.rows = rows;
    layout.columns = columns;
    layout.cellWidth = cellWidth;
    layout.cellHeight = cellHeight;
    return layout;
}

plix::PageLayout PageLayoutFor(std::int16_t displayType, bool firstPage) {
    switch (displayType) {
    case 3:
        return Layout(1485, 1195, 197, 167, {1677, 1836, 0, 2372}, {0, 220, 0, 2372}, 3, 4, 371, 398);
    case 4: {
        // The cell height follows from the page height by integer division over three rows: 1406
        // gives 468 and 1277 gives 425.
        const std::int32_t height = IsAltLayoutVehicle() ? 1406 : 1277;
        return Layout(1650, height, 219, 186, {1871, 2048, 0, 2008}, {0, 1650, 0, 2008}, 3, 4, 412, height / 3);
    }
    case 5:
        return Layout(2375, 530, 699, 339, {2303, 3400, 0, 1300}, {486, 700, 0, 1300}, 2, 6, 395, 265);
    // Five columns leave four gaps of 82, together 328, so a cell is (2909 - 328) / 5 = 516 wide;
    // a new spacing needs a new 328 too. This is the one display type whose first page differs:
    // its left edge has 241 instead of 629, or 5251 instead of 5639.
    case 9: {
        plix::PageLayout layout;
        if (IsRightHandDrive())
            layout = Layout(2909, 866, 629, 139, {3101, 3950, 0, 1320}, {0, firstPage ? 241 : 629, 0, 1320}, 2, 5,
                            (2909 - 328) / 5, 866 / 2);
        else
            layout = Layout(2909, 866, 5251, 139, {8111, 8960, 0, 1320}, {5010, firstPage ? 5251 : 5639, 0, 1320},
                            2, 5, (2909 - 328) / 5, 866 / 2);
        layout.horizontalSpacing = 82;
        return layout;
    }
    case 13:
        return Layout(2215, 400, 3527, 147, {5664, 6008, 0, 934}, {3500, 3572, 0, 934}, 1, 6, 369, 400);
    default:
        return Layout(1593, 626, 207, 128, {1800, 2000, 0, 974}, {0, 300, 0, 974}, 2, 5, 318, 313);
    }
}

}  // namespace

// --- The grid ----------------------------------------------------------------------

plix::PageLayout ics_virtual_controls_controls_home::VcHomePage::firstPageLayout(std::int16_t displayType) {
    return PageLayoutFor(displayType, true);
}

plix::PageLayout ics_virtual_controls_controls_home::VcHomePage::pageLayout(std::int16_t displayType) {
    return PageLayoutFor(displayType, false);
}

const QuickControlsOrder& ics_virtual_controls_controls_home::VcHomePage::defaultOrder() {
    static const QuickControlsOrder order = MakeDefaultOrder();
    return order;
}

const QuickControlsOrder& ics_virtual_controls_controls_home::VcHomePage::initialOrder() {
    static const QuickControlsOrder order = MakeInitialOrder();
    return order;
}

// Sixteen codes, among them 31 to 36, which the default order does not contain. The list replaces
// mOrder whole and is not merged with the defaults.
const QuickControlsOrder& ics_virtual_controls_controls_home::VcHomePage::altLayoutOrder() {
    static const QuickControlsOrder order{3, 31, 32, 33, 4, 34, 35, 36, 1, 24, 25, 26, 27, 28, 29, 30};
    return order;
}

// Needs a non-null owner that can already name its order file, because restoreOrder may ask for it
// here. The factory map must be filled before that call: against an empty map, all stored codes
// would be dropped.
ics_virtual_controls_controls_home::VcHomePage::VcHomePage(const plix::GridWidgetIds& ids,
                                                           const std::string& ownerScreenId,
                                                           const std::string& firstPageId,
                                                           const std::string& secondPageId,
                                                           ics_virtual_controls_controls_home* owner)
    : plix::GridPagesWidget(ids, ownerScreenId), mOwner(owner) {
    const std::int16_t displayType = VehicleDisplayHandler::instance().getDisplayType();
    const plix::PageLayout first = firstPageLayout(displayType);
    const plix::PageLayout other = pageLayout(displayType);
    mFirstPage = std::make_shared<ScrollScreenBase>(firstPageId, first, this, 3, 0, false, true);
    mSecondPage = std::make_shared<ScrollScreenBase>(secondPageId, other, this, 3, 1, true, true);
    mThirdPage = std::make_shared<ScrollScreenBase>("6502", other, this, 3, 2, true, false);
    for (const TileCatalogueEntry& entry : TileCatalogue()) mTileFactories[entry.typeCode] = entry.make;
    mDefaultOrder = defaultOrder();
    // Read once the tiles are known: a code without one leaves the order.
    mOrder = restoreOrder();
}

ics_virtual_controls_controls_home::VcHomePage::~VcHomePage() {
    mTileFactories.clear();
    mThirdPage.reset();
    mSecondPage.reset();
    mFirstPage.reset();
}

std::shared_ptr<plix::GridPagesWidget::ScrollScreenBase> ics_virtual_controls_controls_home::VcHomePage::getPage(
    std::uint32_t page) {
    // Pages count from 1 here, whereas the constructor numbers them 0 to 2; other numbers yield a
    // null pointer.
    switch (page) {
    case 1:
        return mFirstPage;
    case 2:
        return mSecondPage;
    case 3:
        return mThirdPage;
    default:
        return nullptr;
    }
}

void ics_virtual_controls_controls_home::VcHomePage::onVisibleIconCountChanged(std::int32_t count) {
    // Clamped before the cast, since a count of -1 would otherwise become 4294967295.
    mOwner->setIconCount(static_cast<std::uint32_t>(std::max(count, 0)));
}

void ics_virtual_controls_controls_home::VcHomePage::onIconSelected(std::uint32_t pressId) {
    mOwner->onTileEvent(static_cast<std::int32_t>(pressId));
}

QuickControlsOrder ics_virtual_controls_controls_home::VcHomePage::restoreOrder() {
    if (IsAltLayoutVehicle()) return {};
    QuickControlsOrder order = RestoreQuickControlsOrder(mOwner->orderFileName());
    // A code that names no tile leaves the order as it is read, so that the
    // completion gives the order every tile it lacks.
    std::string dropped;
    // Compacts the list in place: kept never passes the element being read, and the size stays the
    // same until the loop ends, so the iteration remains valid. With 1, 99, 2 and no tile for 99,
    // the slots become 1, 2, 2 and the resize leaves 1, 2.
    std::size_t kept = 0;
    for (const std::uint8_t code : order) {
        if (mTileFactories.count(code) != 0) {
            order[kept++] = code;
        } else {
            dropped += (dropped.empty() ? "" : ", ") + std::to_string(code);
        }
    }
    if (kept != order.size()) {
        order.resize(kept);
        GridLog().log("restoreOrder: tile codes that name no tile dropped: " + dropped);
    }
    return order;
}

// Both callers skip vehicles with the alternative layout, so that its fixed sequence does not
// overwrite the stored one; a new caller has to do the same.
void ics_virtual_controls_controls_home::VcHomePage::saveOrder(const QuickControlsOrder& order) {
    // While the application is closed the file keeps what it holds.
    if (DATA_VC_APP_OPEN.value()) StoreQuickControlsOrder(mOwner->orderFileName(), order);
}

void ics_virtual_controls_controls_home::VcHomePage::completeOrder() {
    if (IsAltLayoutVehicle()) {
        mOrder = altLayoutOrder();
        return;
    }
    // An order longer than the 32 default codes is thrown away whole. Clearing it lets the next
    // check put the initial order in its place.
    if (mOrder.size() > mDefaultOrder.size()) {
        GridLog().log("Default control size is lesser than current controls");
        mOrder.clear();
    }
    if (mOrder.empty()) {
        mOrder = initialOrder();
        return;
    }
    if (mOrder.size() < mDefaultOrder.size()) {
        GridLog().log("newly added quick controls:: ", mDefaultOrder.size() - mOrder.size());
        // The default codes that the order lacks join it, in default order:
        // a code the order holds already gets no second tile.
        QuickControlsOrder missing;
        for (std::uint8_t code : mDefaultOrder)
            if (std::find(mOrder.begin(), mOrder.end(), code) == mOrder.end()) missing.push_back(code);
        mOrder.insert(mOrder.end(), missing.begin(), missing.end());
    }
}

// completeOrder has to run before the loop, because mOrder may still be empty or short. A factory
// receives both lists, and the tiles it puts in the second one end up behind the others, whatever
// their place in the order.
GridTiles ics_virtual_controls_controls_home::VcHomePage::buildTiles() {
    GridTiles tiles;
    tiles.reserve(mDefaultOrder.size());
    completeOrder();
    GridTiles unavailable;
    for (std::uint8_t code : mOrder) {
        const auto factory = mTileFactories.find(code);
        if (factory == mTileFactories.end()) continue;
        factory->second(tiles, unavailable);
    }
    tiles.insert(tiles.end(), unavailable.begin(), unavailable.end());
    return tiles;
}

void ics_virtual_controls_controls_home::VcHomePage::refreshTiles() { setIcons(buildTiles()); }

// Sorts by a pair of unavailability and place in mOrder; false sorts before true, so availability
// outweighs place. With mOrder 5, 2, 9 and only 5 unavailable, the keys are (true, 0), (false, 1),
// (false, 2) and the result is 2, 9, 5.
void ics_virtual_controls_controls_home::VcHomePage::arrangeTiles(GridTiles& tiles) {
    // As buildTiles: the available tiles first, each part in the order's
    // sequence (a code the order lacks goes after the codes it holds).
    const auto place = [this](const std::shared_ptr<plix::GridIcon>& tile) {
        // Tile codes occupy the low byte of typeCode, so 0x0125 stands for code 37.
        const auto code = static_cast<std::uint8_t>(tile->typeCode & 0xFF);
        return static_cast<std::size_t>(std::find(mOrder.begin(), mOrder.end(), code) - mOrder.begin());
    };
    std::vector<std::pair<bool, std::size_t>> keys;
    keys.reserve(tiles.size());
    // Availability is asked once per tile, up front, so the comparison stays consistent throughout
    // the sort.
    for (const auto& tile : tiles) keys.emplace_back(!tile->isAvailable(), place(tile));
    std::vector<std::size_t> positions(tiles.size());
    for (std::size_t k = 0; k < positions.size(); ++k) positions[k] = k;
    std::stable_sort(positions.begin(), positions.end(),
                     [&keys](std::size_t a, std::size_t b) { return keys[a] < keys[b]; });
    GridTiles arranged;
    arranged.reserve(tiles.size());
    for (std::size_t k : positions) arranged.push_back(tiles[k]);
    tiles.swap(arranged);
}

void ics_virtual_controls_controls_home::VcHomePage::onAltLayoutItemChanged() {
    if (IsAltLayoutVehicle()) refreshTiles();
}

void ics_virtual_controls_controls_home::VcHomePage::onScreenShow() {
    // Comes before the bindings, since refreshTiles builds from mOrder and the first binding asks
    // for a call straight away.
    mOrder = restoreOrder();
    bind([this]() { refreshTiles(); }, kCallNow, DATA_VC_APP_OPEN);
    // The tiles name their controls in the display language: a new one
    // names them anew.
    bind([this]() { refreshTiles(); }, kOnChange, DisplayLang);
    const auto altChanged = [this]() { onAltLayoutItemChanged(); };
    bind(altChanged, kOnChange, VCCSLS_CtlAval);
    bind(altChanged, kOnChange, BlndZnStrgAsstVirtCtlAval);
    bind(altChanged, kOnChange, TrfcJamAsstVirtCtlAval);
    bind(altChanged, kOnChange, Data_UGDO_REMOTES_USABLE);
    bind(altChanged, kOnChange, RnngBrdAutoDplyCstSetAval);
    bind(altChanged, kOnChange, RnngBrdManDplyCstSetAval);
    bind(altChanged, kOnChange, DrvrSeltdSpdLmtrVirtCtlAval);
    bind(altChanged, kOnChange, Data_UGDO_REMOTE_COUNT);
    if (IsAltLayoutVehicle()) refreshTiles();
    resetIconOrder();
    mOwner->returnToPage();
}

void ics_virtual_controls_controls_home::VcHomePage::onScreenHide() {
    // Bindings go first, so a data change cannot refill the grid once it is emptied below.
    unbindAll();
    mOwner->mKeepRotaryMode = 1;
    if (!IsAltLayoutVehicle()) saveOrder(mOrder);
    setIcons({});
}

// Derives mOrder from the grid in two passes, available tiles first, each pass keeping the grid's
// sequence. Tiles 4, 9, 2 with 9 unavailable give 4, 2, 9, so the stored order has the same split
// that buildTiles applies.
void ics_virtual_controls_controls_home::VcHomePage::onIconsUpdated() {
    const GridTiles tiles = getIcons();
    mOrder.clear();
    for (const auto& tile : tiles) {
        if (!tile->isAvailable()) continue;
        mOrder.push_back(static_cast<std::uint8_t>(tile->typeCode & 0xFF));
        plix::Logger("onIconsUpdated ...").log(static_cast<int>(tile->typeCode & 0xFF));
    }
    for (const auto& tile : tiles) {
        if (tile->isAvailable()) continue;
        mOrder.push_back(static_cast<std::uint8_t>(tile->typeCode & 0xFF));
        plix::Logger("onIconsUpdated not ...").log(static_cast<int>(tile->typeCode & 0xFF));
    }
    if (!IsAltLayoutVehicle()) saveOrder(mOrder);
}

}  // namespace vz::csm
