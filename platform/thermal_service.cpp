#include "platform/thermal_service.h"

namespace platform::thermal {

struct Connection {};

Connection* create() { return new Connection(); }

void release(Connection* connection) { delete connection; }

int open(Connection*) { return 0; }

int eventResult(Connection*, int, int*) { return 0; }

int updateThermalValue(Connection*) { return 0; }

}  // namespace platform::thermal
