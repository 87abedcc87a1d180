/*
 * Keeps the list of table positions whose remotes lie within the display range of the vehicle and
 * publishes its size. While started, a periodic task on mLoop calls runPass, which copies the
 * remotes from the source and hands each one whose timer is due to updateChannelLocked; that
 * measures it, changes mInRange and sets the next wait. mMutex guards the list and the timers.
 * Both go by table position, so a deletion in the table has to be passed on through
 * onRemoteDeleted. Changes of the list end in postCount, which leaves the publishing to the main
 * loop.
 */
#include "vehicle/link/ugdo_distance_monitor.h"

#include <algorithm>
#include <cmath>

#include "app/event_loop.h"
#include "plix/binding/pools/pools_group3.h"
#include "vehicle/link/app_channel_messages.h"
#include "vehicle/link/ugdo_remote_store.h"

namespace vz::csm {

namespace {

constexpr double kEarthRadiusMetres = 6378137.0;
constexpr double kMilliarcsecondsPerDegree = 3600000.0;
constexpr double kPi = 3.14159265358979323846;
constexpr double kFeetToMetres = 0.3048;
constexpr unsigned kDefaultRangeFeet = 500;
constexpr std::int64_t kPassPeriodUs = 100000;
constexpr std::int32_t kPassMs = 100;
// A remote without a distance is looked at again after this many seconds.
constexpr std::int32_t kNoDistanceRecheckS = 2;

// The process-wide remote store.
UgdoMonitorSource DefaultSource() {
    UgdoMonitorSource source;
    source.remotes = [] {
        std::vector<UgdoRemotePosition> positions;
        for (const RemoteInfo& remote : GetUniversalRemoteStore().getRemotes())
            positions.push_back({remote.getLatitude(), remote.getLongitude()});
        return positions;
    };
    source.deletionInProgress = [] { return VIRTUALCONTROLS_UGDO_DELETE_IN_PROGRESS.value(); };
    source.displayRange = [] { return GetUniversalRemoteStore().getDisplayRange(); };
    return source;
}

// The division is done in double, so fractions of a degree survive: 3600000 gives 1 degree, or
// about 0.01745 radians.
double Radians(std::int32_t milliarcseconds) { return milliarcseconds / kMilliarcsecondsPerDegree * kPi / 180.0; }

// -1 when there is no distance: the vehicle's position is not trusted, or
// the remote has no saved position.
double DistanceTo(const UgdoRemotePosition& remote) {
    if (!UGDOVehicleDistanceMonitor::isLocationValid()) return -1;
    // The coordinates are whole numbers, so only 0 falls below 0.01; a value of 1 already counts
    // as a saved position.
    if (std::fabs(static_cast<float>(remote.longitude)) < 0.01f || std::fabs(static_cast<float>(remote.latitude)) < 0.01f)
        return -1;
    return UgdoDistanceMetres(GPSC_PPSLat.value(), GPSC_PPSLong.value(), remote.latitude, remote.longitude);
}

}  // namespace

// runPass looks the source up anew each time, so a replacement takes effect with the next pass.
// Nothing locks it, so replace it only while no pass is running.
UgdoMonitorSource& GetUgdoMonitorSource() {
    static UgdoMonitorSource source = DefaultSource();
    return source;
}

void ResetUgdoMonitorSource() { GetUgdoMonitorSource() = DefaultSource(); }

// For example 0 feet becomes 500 feet, which is 152.4 m, and 1000 feet is 304.8 m.
double UgdoDisplayRangeMetres(unsigned feet) { return (feet == 0 ? kDefaultRangeFeet : feet) * kFeetToMetres; }

// Haversine formula, which stays accurate for the short distances that matter here. Two points one
// degree of latitude apart (3600000) on the same meridian give about 111319 m.
double UgdoDistanceMetres(std::int32_t latitudeA, std::int32_t longitudeA, std::int32_t latitudeB,
                          std::int32_t longitudeB) {
    const double latA = Radians(latitudeA), latB = Radians(latitudeB);
    const double halfLat = std::sin((latA - latB) / 2);
    const double halfLong = std::sin((Radians(longitudeA) - Radians(longitudeB)) / 2);
    const double a = halfLat * halfLat + std::cos(latB) * std::cos(latA) * halfLong * halfLong;
    return 2 * std::atan2(std::sqrt(a), std::sqrt(1 - a)) * kEarthRadiusMetres;
}

// Each upper bound belongs to the shorter wait: 500 m gives 1 s, 501 m gives 2 s, 6000 m gives 60
// s.
int UgdoRecheckSeconds(double distanceMetres) {
    if (distanceMetres <= 500) return 1;
    if (distanceMetres <= 1000) return 2;
    if (distanceMetres <= 2000) return 10;
    if (distanceMetres <= 5000) return 30;
    return 60;
}

UGDOVehicleDistanceMonitor::UGDOVehicleDistanceMonitor() = default;

UGDOVehicleDistanceMonitor& UGDOVehicleDistanceMonitor::instance() {
    // Never destroyed: its worker may still run while the process ends.
    static UGDOVehicleDistanceMonitor* monitor = new UGDOVehicleDistanceMonitor();
    return *monitor;
}

void UGDOVehicleDistanceMonitor::start() {
    std::lock_guard<std::mutex> lock(mStartStopMutex);
    if (mRunning.load()) return;
    // Has to be cleared before the task is posted, since the task skips its pass while the flag is
    // set after an earlier stop.
    mStopRequested = false;
    mRunning = true;
    mLoop.start(-1);
    mLoop.postPeriodic(
        [this] {
            if (!mStopRequested.load()) runPass();
        },
        kPassPeriodUs);
}

void UGDOVehicleDistanceMonitor::stop() {
    std::lock_guard<std::mutex> lock(mStartStopMutex);
    clearInRange();
    mStopRequested = true;
    mRunning = false;
    // Waits while mStartStopMutex is held; runPass does not take that mutex, so the wait cannot
    // block on it.
    mLoop.stop(true);
}

bool UGDOVehicleDistanceMonitor::isLocationValid() {
    const int mode = GPSQM_PPSMode.value();
    const float error = GPSQM_PPS2DAbsPstnErrEst.value();
    return mode >= 0 && mode <= 6 && mode != 2 && GPSC_PPSLat.value() != 0 && GPSC_PPSLong.value() != 0 &&
           error >= 0 && error <= 15;
}

std::vector<std::uint8_t> UGDOVehicleDistanceMonitor::getInRangeRemotes() const {
    std::lock_guard<std::mutex> lock(mMutex);
    return mInRange;
}

void UGDOVehicleDistanceMonitor::onRemoteDeleted(std::uint8_t position) {
    {
        std::lock_guard<std::mutex> lock(mMutex);
        mInRange.erase(std::remove(mInRange.begin(), mInRange.end(), position), mInRange.end());
        // Example: with 0, 2 and 3 in range, deleting position 2 first leaves 0 and 3, and then 3
        // becomes 2. Erasing the timer below shifts the timers in the same way, so each stays with
        // its remote.
        for (std::uint8_t& entry : mInRange)
            if (entry > position) --entry;
        if (position < mTimers.size()) mTimers.erase(mTimers.begin() + position);
    }
    postCount();
}

void UGDOVehicleDistanceMonitor::runPass() {
    const UgdoMonitorSource& source = GetUgdoMonitorSource();
    if (source.deletionInProgress() || !isLocationValid()) {
        clearInRange();
        return;
    }
    // The source is read before mMutex is taken. The default source locks the remote store, and so
    // the two locks are never nested here.
    const std::vector<UgdoRemotePosition> remotes = source.remotes();
    const double range = source.displayRange();
    // Positions are kept in one byte, so the table is cut at 255 entries.
    const std::size_t count = std::min<std::size_t>(remotes.size(), 255);
    std::lock_guard<std::mutex> lock(mMutex);
    mTimers.resize(count);
    for (std::size_t p = 0; p < count; ++p) {
        RemoteTimer& timer = mTimers[p];
        const auto position = static_cast<std::uint8_t>(p);
        if (!timer.started) {
            // The first measurement of a remote starts the list afresh.
            timer.started = true;
            mInRange.clear();
            updateChannelLocked(position, remotes[p], range);
        } else if (timer.elapsedMs >= timer.timeoutS * 1000) {
            timer.elapsedMs = 0;
            updateChannelLocked(position, remotes[p], range);
        }
        // Added in the measuring pass too: with a wait of 1 s the timer stands at 100 after the
        // measurement and reaches 1000 ten passes later, when the remote is due again.
        timer.elapsedMs += kPassMs;
    }
}

int UGDOVehicleDistanceMonitor::recheckSeconds(std::uint8_t position) const {
    // getTimer gives an unstarted timer for a position beyond the table, so that case also ends in
    // -1.
    const RemoteTimer timer = getTimer(position);
    return timer.started ? timer.timeoutS : -1;
}

RemoteTimer UGDOVehicleDistanceMonitor::getTimer(std::uint8_t position) const {
    std::lock_guard<std::mutex> lock(mMutex);
    return position < mTimers.size() ? mTimers[position] : RemoteTimer();
}

void UGDOVehicleDistanceMonitor::updateChannelLocked(std::uint8_t position, const UgdoRemotePosition& remote,
                                                     double range) {
    const double distance = DistanceTo(remote);
    if (distance >= 0 && distance <= range) {
        // The search keeps a position from entering twice at each recheck, which would make the
        // published count too high.
        if (std::find(mInRange.begin(), mInRange.end(), position) == mInRange.end()) mInRange.push_back(position);
        postCount();
    } else if (distance == -1) {
        removeFromInRangeLocked(position);
        mTimers[position].setTimeout(kNoDistanceRecheckS);
        return;
    } else {
        removeFromInRangeLocked(position);
    }
    mTimers[position].setTimeout(UgdoRecheckSeconds(distance));
}

void UGDOVehicleDistanceMonitor::removeFromInRangeLocked(std::uint8_t position) {
    mInRange.erase(std::remove(mInRange.begin(), mInRange.end(), position), mInRange.end());
    postCount();
}

void UGDOVehicleDistanceMonitor::clearInRange() {
    {
        std::lock_guard<std::mutex> lock(mMutex);
        mInRange.clear();
    }
    postCount();
}

void UGDOVehicleDistanceMonitor::postCount() {
    plix::PostToMainLoop([this] {
        // The size is read when the task runs, not when it is posted, so several posts from one
        // pass all publish the current size.
        std::size_t size = 0;
        {
            std::lock_guard<std::mutex> lock(mMutex);
            size = mInRange.size();
        }
        VIRTUALCONTROLS_UGDO_REMOTES_UNDER_GEOFENCING.set(static_cast<unsigned char>(size));
    });
}

}  // namespace vz::csm
