#pragma once
// The dynamic-list model of the camera screens is shared with the persistent
// smart-controls bar and lives with the virtual-controls lists.
#include "screens/virtual_controls/common/vpm_list.h"
