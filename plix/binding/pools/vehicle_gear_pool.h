#pragma once
// The camera manager's vehicle-gear item: the gear state it reports with
// message 16644, kept in the internal pool of that id. Value 3 (reverse)
// keeps the camera screens from being left by key.

#include "plix/binding/bindable_data_pool.h"
#include "plix/binding/pools/camera_pool_types.h"

extern plix::BindableDataPool<vpe_hmi_contract::VehicleGearState>::Type RES_VEHICLEGEAR_INFO;  // internal 16644
