#pragma once
// System states reported by the start-up/shut-down service (11 and 17
// unused); the service client defines them with its other enumerations.

#include "platform/susd_client.h"
