/*
 * Answers thermal calls with fixed results, except that eventResult forwards to the function last
 * given to SetEventStandIn, held in one mutex-guarded slot.
 */
#include "platform/thermal_service.h"

#include <mutex>
#include <utility>

namespace platform::thermal {

namespace {

std::mutex gStandInMutex;

EventStandIn& StandIn() {
    static EventStandIn* standIn = new EventStandIn();
    return *standIn;
}

}  // namespace

struct Connection {};

Connection* create() { return new Connection(); }

void release(Connection* connection) { delete connection; }

int open(Connection*) { return 0; }

int eventResult(Connection*, int requestNumber, int* level) {
    EventStandIn standIn;
    {
        std::lock_guard<std::mutex> lock(gStandInMutex);
        standIn = StandIn();
    }
    return standIn && level != nullptr ? standIn(requestNumber, level) : 0;
}

int updateThermalValue(Connection*) { return 0; }

const char* Absence() { return "normal on the desktop, which has no thermal service to tell"; }

void SetEventStandIn(EventStandIn standIn) {
    std::lock_guard<std::mutex> lock(gStandInMutex);
    StandIn() = std::move(standIn);
}

}  // namespace platform::thermal
