#pragma once
// The one registry of touch zones. Its first zone is the open-space zone
// (all-zero rectangle, type 5, active, no page and no grid), which also
// answers every lookup that finds nothing else. Lookups answer with the
// first matching zone in registration order. Zones are never removed; a
// zone without page (its page is gone) answers nothing.
//
// A lookup may be narrowed to the zones of one grid (and the open-space
// zone): a drag looks only at the zones of the grid that runs it, so two
// grids on one display never act on each other's pages.
//
// Main thread only; only the first construction is safe from any thread.

#include <cstdint>
#include <memory>
#include <vector>

#include "app/singleton.h"
#include "plix/grid/zone.h"

namespace plix {

class ZoneManager : public Singleton<ZoneManager> {
public:
    // The process's manager, made on the first call.
    static ZoneManager& instance();

    // Appends the zone; the same zone again logs "Zone Already Present".
    void addZone(const std::shared_ptr<Zone>& zone);
    // The type of the first active zone holding the point; 5 without one.
    std::int32_t getZoneTypeAt(const Point& point, const GridPagesWidget* grid = nullptr) const;
    // The first active zone holding the point, else the first zone of type 5.
    std::shared_ptr<Zone> getZoneAt(const Point& point, const GridPagesWidget* grid = nullptr) const;
    // The first zone of the type (active ones only when asked), else the
    // first zone of type 5.
    std::shared_ptr<Zone> getZoneByType(std::int32_t type, bool activeOnly,
                                        const GridPagesWidget* grid = nullptr) const;
    // Every page zone becomes active; the log tells whether its page shows.
    void activateZonesOfDisplayedScreens();

    const std::vector<std::shared_ptr<Zone>>& zones() const { return mZones; }

private:
    ZoneManager();

    // Whether a lookup narrowed to `grid` may answer with the zone.
    bool considered(const Zone& zone, const GridPagesWidget* grid) const;

    std::vector<std::shared_ptr<Zone>> mZones;
};

}  // namespace plix
