/*
 * Takes a message from a service as a type and a value and stores the value in a typed data pool.
 * The type is first looked up in a fixed table: a hit gives the signal id under which the pool is
 * found and the kind that picks its value type. A type without a row goes to a switch, where the
 * message type itself is the pool key. A message takes just one of the two routes.
 */
#include "vehicle/link/vpe_messages.h"

#include <map>

#include "app/log.h"
#include "plix/binding/bindable_data_pool.h"
#include "plix/binding/pools/camera_pool_types.h"
#include "plix/binding/vdata_enums.h"
#include "plix/binding/vdata_pool.h"
#include "plix/binding/vpe_data_pool.h"

namespace vz::csm {

VpeMessageInfo GetVpeMessageInfo(std::int32_t type) {
    // Built once, on the first call, and constant afterwards. Row 11, for example, reads as kind 5
    // and signal 5195. A type listed twice would keep one row without any error.
    static const std::map<std::int32_t, VpeMessageInfo> table = {
    {10, {"FRONT_360_CAMERA_SWITCH_ACTIVE", 4, 1400}},
    {11, {"VIEWING_VIEWPORT_SELECTION", 5, 5195}},
    {12, {"CAMERA_VIDEO_ICS_DISPLAY_ACTIVE", 4, 688}},
    {13, {"VIEWING_VIEWPORT_TOP_DOWN_VIEW_SELECTION", 5, 5200}},
    {14, {"VIEWING_GUIDELINE_SELECTION_DYNAMIC_ACTIVE", 5, 4971}},
    {15, {"VIEWING_GUIDELINE_SELECTION_TRAILER_ACTIVE", 4, 4972}},
    {1000, {"VIEWING_CONTROL_BUTTON_PRESENCE_FRONT_PERSPECTIVE", 4, 5168}},
    {1001, {"VIEWING_CONTROL_BUTTON_PRESENCE_FRONT_JUNCTION", 4, 5166}},
    {1002, {"VIEWING_CONTROL_BUTTON_PRESENCE_FRONT_OVERHEAD", 4, 5167}},
    {1003, {"VIEWING_CONTROL_BUTTON_PRESENCE_SIDE_FORWARD", 4, 5175}},
    {1004, {"VIEWING_CONTROL_BUTTON_PRESENCE_REAR_PERSPECTIVE", 4, 5174}},
    {1005, {"VIEWING_CONTROL_BUTTON_PRESENCE_REAR_JUNCTION", 4, 5172}},
    {1006, {"VIEWING_CONTROL_BUTTON_PRESENCE_REAR_OVERHEAD", 4, 5173}},
    {1007, {"VIEWING_CONTROL_BUTTON_PRESENCE_SIDE_REARWARD", 4, 5176}},
    {1008, {"VIEWING_CONTROL_BUTTON_PRESENCE_TOP_DOWN_VIEW", 4, 5177}},
    {1009, {"VIEWING_CONTROL_BUTTON_PRESENCE_REAR_HITCH", 4, 5171}},
    {1013, {"VIEWING_CONTROL_BUTTON_PRESENCE_360_SURROUND_3D_BOWL", 4, 5161}},
    {1021, {"VIEWING_CONTROL_BUTTON_PRESENCE_VEHICLE_GUIDELINES", 4, 5165}},
    {1022, {"VIEWING_CONTROL_BUTTON_PRESENCE_TRAILER_GUIDELINES", 4, 5182}},
    {1023, {"VIEWING_CONTROL_BUTTON_AVAILABILITY_FRONT_PERSPECTIVE", 4, 4918}},
    {1024, {"VIEWING_CONTROL_BUTTON_AVAILABILITY_FRONT_JUNCTION", 4, 4916}},
    {1025, {"VIEWING_CONTROL_BUTTON_AVAILABILITY_FRONT_OVERHEAD", 4, 4917}},
    {1026, {"VIEWING_CONTROL_BUTTON_AVAILABILITY_SIDE_FORWARD", 4, 4926}},
    {1027, {"VIEWING_CONTROL_BUTTON_AVAILABILITY_REAR_PERSPECTIVE", 4, 4925}},
    {1028, {"VIEWING_CONTROL_BUTTON_AVAILABILITY_REAR_JUNCTION", 4, 4923}},
    {1029, {"VIEWING_CONTROL_BUTTON_AVAILABILITY_REAR_OVERHEAD", 4, 4924}},
    {1030, {"VIEWING_CONTROL_BUTTON_AVAILABILITY_SIDE_REARWARD", 4, 4927}},
    {1031, {"VIEWING_CONTROL_BUTTON_AVAILABILITY_TOP_DOWN_VIEW", 4, 5155}},
    {1032, {"VIEWING_CONTROL_BUTTON_AVAILABILITY_VEHICLE_GUIDELINES", 4, 4915}},
    {1033, {"VIEWING_CONTROL_BUTTON_AVAILABILITY_TRAILER_GUIDELINES", 4, 4931}},
    {1034, {"VIEWING_CONTROL_BUTTON_AVAILABILITY_REAR_HITCH", 4, 4922}},
    {1038, {"VIEWING_CONTROL_BUTTON_AVAILABILITY_360_SURROUND_3D_BOWL", 4, 4910}},
    {1046, {"VIEWING_VIEWPORT_REQUEST", 5, 5193}},
    {1047, {"VIEWING_VIEWPORT_STATUS", 5, 5197}},
    {1048, {"DISPLAY_SMART_TOW_VIDEO_ON", 4, 1050}},
    {1049, {"DISPLAY_FRONT_360_CAMERA_ON", 4, 1135}},
    {1050, {"VIEWING_VIEWPORT_STATUS_TOP_DOWN_VIEW_ACTIVE", 4, 5199}},
    {1051, {"VIEWING_GUIDELINE_VIEW_STATUS_DYNAMIC_VEHICLE_ACTIVE", 4, 4974}},
    {1052, {"VIEWING_GUIDELINE_VIEW_STATUS_TRAILER_ACTIVE", 4, 4975}},
    };
    const auto found = table.find(type);
    // The returned copy stays valid because its name points to a string literal. The default
    // result has signal id 0, which the caller takes as the mark of a type without a row.
    return found == table.end() ? VpeMessageInfo{} : found->second;
}

}  // namespace vz::csm

namespace vz::csm {

void onMessageFromService(std::int32_t type, std::int32_t value) {
    const plix::Logger log("VpeHmi");
    const VpeMessageInfo info = GetVpeMessageInfo(type);
    // This test relies on each row having a nonzero signal id; a row with 0 would be handled as if
    // it were missing.
    if (info.signalId != 0) {
        log.log("Recieved Message From Service", info.name, value);
        // Types 11, 13, 14, 1046 and 1047 come this way; the other rows hold booleans.
        if (info.poolKind == 5) {
            using Pool = plix::VDataPool<vz::inc::vdata::VwgVwprtSts, 0>;
            // The key is the signal, not the message type: type 1047 looks for pool 5197. When the
            // registry has no such pool, the value is logged and dropped.
            if (Pool* pool = Pool::registry().lookup(info.signalId)) pool->set(static_cast<vz::inc::vdata::VwgVwprtSts>(value));
        } else {
            using Pool = plix::VDataPool<bool, 0>;
            // Any nonzero value counts as true, so 2 and -1 are stored like 1.
            if (Pool* pool = Pool::registry().lookup(info.signalId)) pool->set(value != 0);
        }
        // Without this return a table type would reach the default case and also be stored as a
        // boolean under its message type.
        return;
    }
    switch (type) {
    case 1053:
        log.log("JACKKNIFE_VISUAL_ALERT", value);
        // The cast does not check that the number is one of the enumerators, so readers of the
        // pool may meet others; the same holds for the enum casts below.
        plix::BindableDataPool<vpehmi::VisualAlert>::setById(1053, static_cast<vpehmi::VisualAlert>(value));
        break;
    case 1054:
        log.log("RPCM_VISUAL_ALERT", value);
        plix::BindableDataPool<vpehmi::VisualAlert>::setById(1054, static_cast<vpehmi::VisualAlert>(value));
        break;
    case 1055:
    case 1056:
        log.log("RTC_ALIGNMENT_DRIVING_STRAIGHT or RTC_ALIGNMENT_DRIVING_WITHIN_SPEED_LIMIT: Signal ID : ", type,
                "  Signal value : ", value);
        // Using the type as key keeps the two flags apart: type 1056 with value 0 clears 1056 and
        // leaves 1055 as it was.
        VPE_DataPool<bool>::setValue(static_cast<std::uint32_t>(type), value != 0);
        break;
    case 1057:
        log.log("RTC_ALIGNMENT_PROGRESS", value);
        VPE_DataPool<int>::setValue(1057, value);
        break;
    case 1058:
        log.log("RTC_ALIGNMENT_STATUS", value);
        VPE_DataPool<vpehmi::RtcAlignmentStatus>::setValue(1058, static_cast<vpehmi::RtcAlignmentStatus>(value));
        break;
    case 16642: {
        using Pool = plix::BindableDataPool<eRVCCameraSupportView>;
        // Looked up before the store so that the log shows the new value followed by the earlier
        // one. A logged 0 can mean either a stored zero or no entry yet.
        const Pool::Type* current = Pool::registry().lookup(16642);
        log.log("RES_CAMERA_SUPPORT_VIEW", value, current ? static_cast<std::int32_t>(current->value()) : 0);
        Pool::setById(16642, static_cast<eRVCCameraSupportView>(value));
        break;
    }
    case 16644:
        log.log("RES_VEHICLEGEAR_INFO", value);
        plix::BindableDataPool<vpe_hmi_contract::VehicleGearState>::setById(
            16644, static_cast<vpe_hmi_contract::VehicleGearState>(value));
        break;
    default:
        log.log("TRAILER_SIGNAL_TYPE & VALUE: ", type, value);
        // Takes every type not handled above, such as 1010, which falls in a gap of the table. A
        // negative type wraps in the unsigned key: -1 becomes 4294967295.
        plix::BindableDataPool<bool>::setById(static_cast<std::uint32_t>(type), value != 0);
        break;
    }
}

}  // namespace vz::csm
