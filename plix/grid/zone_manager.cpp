/*
 * Keeps the touch zones in one list and answers lookups by scanning it from the front, so
 * registration order settles overlaps. The constructor puts the open-space zone first and nothing
 * removes it, which lets the lookups fall back on front() and never return null. Page zones come
 * in through addZone and must be active before a point lookup can find them.
 */
#include "plix/grid/zone_manager.h"

#include <algorithm>

#include "plix/grid/grid_page_screen.h"

namespace plix {

ZoneManager& ZoneManager::instance() {
    static ZoneManager manager;
    return manager;
}

ZoneManager::ZoneManager() {
    auto open = std::make_shared<Zone>(nullptr, 0, 0, 0, 0, OpenSpace, nullptr);
    open->setActive(true);
    mZones.push_back(std::move(open));
}

void ZoneManager::addZone(const std::shared_ptr<Zone>& zone) {
    if (!zone) return;
    // Compares pointers, not rectangles or types: two separate zones with the same area are both
    // kept.
    if (std::find(mZones.begin(), mZones.end(), zone) != mZones.end()) {
        Logger("ZoneManager").log("Zone Already Present");
        return;
    }
    mZones.push_back(zone);
}

bool ZoneManager::considered(const Zone& zone, const GridPagesWidget* grid) const {
    // Apart from the open-space zone, a zone without page (its page is gone)
    // answers nothing.
    if (&zone == mZones.front().get()) return true;
    if (zone.owner() == nullptr) return false;
    // A null grid lets the zones of every grid through.
    return grid == nullptr || zone.grid() == grid;
}

std::int32_t ZoneManager::getZoneTypeAt(const Point& point, const GridPagesWidget* grid) const {
    for (const std::shared_ptr<Zone>& zone : mZones) {
        if (considered(*zone, grid) && zone->isActive() && zone->contains(point)) return zone->getType();
    }
    return OpenSpace;
}

// Runs the same tests in the same order as getZoneTypeAt, so both agree on a point as long as no
// zone changes in between.
std::shared_ptr<Zone> ZoneManager::getZoneAt(const Point& point, const GridPagesWidget* grid) const {
    for (const std::shared_ptr<Zone>& zone : mZones) {
        if (considered(*zone, grid) && zone->isActive() && zone->contains(point)) return zone;
    }
    return mZones.front();
}

std::shared_ptr<Zone> ZoneManager::getZoneByType(std::int32_t type, bool activeOnly,
                                                 const GridPagesWidget* grid) const {
    for (const std::shared_ptr<Zone>& zone : mZones) {
        if (considered(*zone, grid) && zone->getType() == type && (!activeOnly || zone->isActive())) return zone;
    }
    return mZones.front();
}

void ZoneManager::activateZonesOfDisplayedScreens() {
    const Logger logger("ZoneManager::activateZonesOfDisplayedScreens()");
    // Starts at 1 because the open-space zone sits at 0; it is active from construction and has no
    // page.
    for (std::size_t i = 1; i < mZones.size(); ++i) {
        Zone& zone = *mZones[i];
        GridPagesWidget::ScrollScreenBase* page = zone.owner();
        if (page == nullptr) continue;
        if (page->shown) {
            logger.log("Screen active", page->screenId);
            zone.setActive(true);
        } else {
            zone.setActive(true);
            logger.log("Screen Not active", page->screenId);
        }
    }
}

}  // namespace plix
