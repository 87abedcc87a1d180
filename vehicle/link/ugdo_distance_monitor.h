#pragma once
// The distance monitor of the universal garage-door remotes: while the
// vehicle's position can be trusted, a worker named "UgdoDistance" measures
// the distance from the vehicle to every remote with a saved position and
// keeps the list of the remotes within the display range (their positions in
// the remote table). The list's size is published to
// VIRTUALCONTROLS_UGDO_REMOTES_UNDER_GEOFENCING, which the smart-control
// screens and the Android side follow.
//
// Each remote is measured again after a time that grows with its distance
// (1 s within 500 m up to 60 s beyond 5 km); a pass over the table runs every
// 100 ms.
//
// Threads: start, stop and onRemoteDeleted may be called from any thread;
// the passes run on the worker; the count item is set on the main loop only.

#include <atomic>
#include <cstdint>
#include <functional>
#include <mutex>
#include <vector>

#include "app/singleton.h"
#include "app/thread_loop.h"

namespace vz::csm {

// A remote's saved position in milliarcseconds (degrees x 3,600,000); 0 means none.
struct UgdoRemotePosition {
    std::int32_t latitude = 0;
    std::int32_t longitude = 0;
};

// What the monitor reads of the remote store.
struct UgdoMonitorSource {
    // The saved positions of the stored remotes, in table order.
    std::function<std::vector<UgdoRemotePosition>()> remotes;
    // True while a deletion confirmed by the remote module is being applied.
    std::function<bool()> deletionInProgress;
    // The display range in metres.
    std::function<double()> displayRange;
};
// By default the process-wide remote store, with its display range (set at
// start-up from the calibration; 500 feet until then).
UgdoMonitorSource& GetUgdoMonitorSource();
void ResetUgdoMonitorSource();

// The display range of a configured range in feet: 500 feet when 0.
double UgdoDisplayRangeMetres(unsigned feet);
// The great-circle distance in metres between two positions in
// milliarcseconds, on a sphere of radius 6378137 m.
double UgdoDistanceMetres(std::int32_t latitudeA, std::int32_t longitudeA, std::int32_t latitudeB,
                          std::int32_t longitudeB);
// How long a remote at that distance waits before it is measured again.
int UgdoRecheckSeconds(double distanceMetres);

// The re-evaluation timer of one remote: the time since its last
// measurement and the wait before the next.
struct RemoteTimer {
    std::int32_t elapsedMs = 0;
    std::int32_t timeoutS = 0;
    bool started = false;
    void setTimeout(std::int32_t seconds) { timeoutS = seconds; }
};

class UGDOVehicleDistanceMonitor : public plix::Singleton<UGDOVehicleDistanceMonitor> {
public:
    // The process-wide monitor, made on first use.
    static UGDOVehicleDistanceMonitor& instance();

    // Starts the passes; nothing when running already.
    void start();
    // Empties the list, ends the passes and waits for the worker. Safe when
    // stopped, and twice.
    void stop();
    bool isRunning() const { return mRunning.load(); }

    // Positioning mode 0, 1 or 3 to 6, both coordinates non-zero and an
    // estimated error of 0 to 15.
    static bool isLocationValid();

    // A copy of the in-range list (positions in the remote table).
    std::vector<std::uint8_t> getInRangeRemotes() const;
    // The remote at `position` left the table: later positions move down.
    void onRemoteDeleted(std::uint8_t position);

    // One pass of the worker over the table (the worker's own step; tests
    // call it directly).
    void runPass();
    // The wait of the remote at `position` before its next measurement, in
    // seconds; -1 when it has not been measured.
    int recheckSeconds(std::uint8_t position) const;
    // A copy of the timer of the remote at `position`; a fresh one when the
    // monitor has not seen it.
    RemoteTimer getTimer(std::uint8_t position) const;

private:
    UGDOVehicleDistanceMonitor();

    // Under mMutex.
    void updateChannelLocked(std::uint8_t position, const UgdoRemotePosition& remote, double range);
    void removeFromInRangeLocked(std::uint8_t position);
    void clearInRange();
    // Posts the task that publishes the list's size when it runs.
    void postCount();

    mutable std::mutex mMutex;
    std::vector<std::uint8_t> mInRange;
    std::vector<RemoteTimer> mTimers;  // one per table position
    std::atomic<bool> mStopRequested{false};
    std::atomic<bool> mRunning{false};
    std::mutex mStartStopMutex;
    plix::ThreadLoop mLoop{"UgdoDistance"};
};

}  // namespace vz::csm
