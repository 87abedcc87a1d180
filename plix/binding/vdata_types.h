#pragma once
// The vehicle-data value types live in app/ so that the libraries below the
// binding (the signal catalogue among them) use them too.

#include "app/vdata_types.h"
