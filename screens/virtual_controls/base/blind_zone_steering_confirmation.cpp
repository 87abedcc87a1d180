#include "screens/virtual_controls/base/blind_zone_steering_confirmation.h"

#include "screens/data/data_items.h"

bool NeedsBzsaConfirmation() {
    // BlindZoneSteeringAssistSelection is the selection the virtual-controls
    // adapter keeps: 2 when the vehicle reports 2, else 1.
    return static_cast<int>(BlindZoneSteeringAssistSelection.value()) == 1 &&
           static_cast<int>(LaneChangeAlertSelection.value()) == 1 && LnChgAlrtCstStAvl.value();
}
