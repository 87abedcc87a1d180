#pragma once
// The platform's thermal-management service. The desktop has none: every
// operation answers 0 and leaves its output untouched.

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

}  // namespace platform::thermal
