/*
 * Defines the single vehicle-gear pool object that the header declares extern.
 */
#include "plix/binding/pools/vehicle_gear_pool.h"

PLIX_DATA_POOL(vpe_hmi_contract::VehicleGearState, RES_VEHICLEGEAR_INFO, 16644);
