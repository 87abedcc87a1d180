#pragma once
// The request fixture lives in the support folder; this name still reaches it.
#include "support/request_fixture.h"
