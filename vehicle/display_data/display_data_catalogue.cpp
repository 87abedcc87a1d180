#include "vehicle/display_data/display_data_catalogue.h"

namespace odi::catalogue {

// Every item of the catalogue, ascending group id and signal index; each one's
// constructor registers it. Items are named Item_<group>_<index>.
#include "vehicle/display_data/display_data_catalogue.inc"

FuDynData<vz::odi::ASMType>& SafetyIconState() { return Item_214_1; }

}  // namespace odi::catalogue
