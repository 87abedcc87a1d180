#pragma once
// The platform's thermal-management service. The desktop has none: every
// operation answers 0 and leaves its output untouched, unless a stand-in for
// the level reading is installed (the simulator or a test).
//
// Threads: every operation may be called from any thread.

#include <functional>

namespace platform::thermal {

// An open connection to the service (opaque).
struct Connection;

// Makes a connection object; release() frees it.
Connection* create();
void release(Connection* connection);

// Opens the service; negative means failure.
int open(Connection* connection);
// Reads the current thermal event level into *level for the numbered
// request; 0 means failure.
int eventResult(Connection* connection, int requestNumber, int* level);
// Tells the service that the thermal value is to be updated; 0 means failure.
int updateThermalValue(Connection* connection);
// Why the service answers nothing where that is the platform's normal state
// (the desktop's words); null where the service is to be there.
const char* Absence();

// Answers eventResult in the service's place (its result and *level); an
// empty function restores the desktop's answer.
using EventStandIn = std::function<int(int requestNumber, int* level)>;
void SetEventStandIn(EventStandIn standIn);

}  // namespace platform::thermal
