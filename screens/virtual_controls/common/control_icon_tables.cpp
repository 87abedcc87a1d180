/*
 * Looks up an icon's pictures and widget name by number in one constant table and can put the
 * pictures on that widget through the renderer. The getters share a single column lookup; image
 * paths then pass through the vehicle-type mapping, while the widget name is used as it stands.
 * The setters build on the getters, so a new table row is enough to make an icon available to
 * both.
 */
#include "screens/virtual_controls/common/control_icon_tables.h"

#include <map>

#include "plix/screen/rhmi_api.h"
#include "services/vehicle_images.h"

namespace vz::csm {

namespace {

// An empty string marks a picture or widget the icon does not have. Fields must not be null, since
// the widget name is turned into a std::string directly.
struct ControlIcon {
    const char* normal;
    const char* pressed;
    const char* focused;
    const char* widget;
};

// Filled once, at the first call, and constant afterwards, so the returned reference and the
// strings in it stay valid. Ids must be unique: std::map keeps the first row of a repeated id and
// silently ignores the later one.
const std::map<int, ControlIcon>& ControlIcons() {
    // clang-format off
    static const std::map<int, ControlIcon> icons = {
        {1,  {"11/controls_icn_drive_park_hill_descent_control_normal.png", "", "", "img_hill"}},
        {2,  {"11/controls_icn_motion_normal.png", "", "", "img_motion_sensor"}},
        {3,  {"11/controls_icn_liftgate_normal.png", "", "", "img_liftgate"}},
        {4,  {"11/icn_voc_lane_keep_assist_normal.png", "", "", "img_lane_keep_assist_normal"}},
        {5,  {"11/icn_controls_cargo_normal.png", "", "", "img_control_beams"}},
        {6,  {"11/controls_icn_power_assist_steps_normal.png", "", "", "img_power_assist"}},
        {7,  {"11/btn_icn_voc_lane_keep_assist_normal.png", "11/btn_icn_voc_lane_keep_assist_pressed.png", "",
              "img_persistent_controls_voc_lane_keep_assist"}},
        {8,  {"11/btn_icn_voc_lane_keep_assist_active.png", "11/btn_icn_voc_lane_keep_assist_pressed.png", "",
              "img_persistent_controls_voc_lane_keep_assist"}},
        {9,  {"11/btn_icn_drive_park_hill_descent_control_normal.png",
              "11/btn_icn_drive_park_hill_descent_control_pressed.png", "", ""}},
        {10, {"11/btn_icn_drive_park_hill_descent_control_selected.png",
              "11/btn_icn_drive_park_hill_descent_control_pressed.png", "", ""}},
        {11, {"11/btn_icn_doors_and_windows_motion_sensor_normal.png",
              "11/btn_icn_doors_and_windows_motion_sensor_pressed.png", "", ""}},
        {12, {"11/btn_icn_doors_and_windows_motion_sensor_selected.png",
              "11/btn_icn_doors_and_windows_motion_sensor_pressed.png", "", ""}},
        {13, {"11/img_home_card_drive_normal.png", "11/img_home_card_drive_pressed.png",
              "11/img_home_card_drive_focused.png", ""}},
        {14, {"11/img_home_card_drivepark_normal.png", "11/img_home_card_drivepark_pressed.png",
              "11/img_home_card_drivepark_focused.png", ""}},
        {15, {"11/img_home_card_power_assist_steps_normal.png", "11/img_home_card_power_assist_steps_pressed.png", "",
              ""}},
        {16, {"11/btn_icn_vehicle_off_suv_truck_normal.png", "11/btn_icn_vehicle_off_suv_truck_pressed.png",
              "11/btn_icn_vehicle_off_suv_truck_focused.png", ""}},
        {17, {"11/btn_icn_extend_normal.png", "11/btn_icn_extend_pressed.png", "11/btn_icn_extend_focused.png", ""}},
        {18, {"11/btn_icn_extend_selected.png", "11/btn_icn_extend_pressed.png", "", ""}},
        {19, {"11/btn_icn_doors_and_windows_motion_sensor_normal.png",
              "11/btn_icn_doors_and_windows_motion_sensor_pressed.png",
              "11/btn_icn_doors_and_windows_motion_sensor_focused.png", ""}},
        {20, {"11/btn_icn_doors_and_windows_motion_sensor_selected.png",
              "11/btn_icn_doors_and_windows_motion_sensor_pressed.png", "", ""}},
        {21, {"11/btn_icn_vehicle_off_normal.png", "11/btn_icn_vehicle_off_pressed.png",
              "11/btn_icn_vehicle_off_focused.png", ""}},
        {22, {"11/btn_icn_voc_power_extended_mode_normal.png", "11/btn_icn_voc_power_extended_mode_pressed.png",
              "11/btn_icn_voc_power_extended_mode_focused.png", ""}},
        {23, {"11/btn_icn_voc_power_extended_mode_active.png", "11/btn_icn_voc_power_extended_mode_pressed.png", "",
              ""}},
        {24, {"11/btn_icn_vehicle_off_disabled.png", "11/btn_icn_vehicle_off_disabled.png", "",
              "btn_icn_vehicle_off_disabled"}},
        {25, {"11/img_home_card_rearsteering_normal.png", "11/img_home_card_rearsteering_pressed.png", "", ""}},
    };
    // clang-format on
    return icons;
}

// The member pointer selects the field, so one lookup serves all four getters. Id 9 with the
// pressed column gives the hill descent pressed path; id 26 has no row and gives an empty string,
// never null.
const char* Column(int iconId, const char* ControlIcon::*column) {
    const auto& icons = ControlIcons();
    const auto found = icons.find(iconId);
    return found == icons.end() ? "" : found->second.*column;
}

void SetIconImage(int iconId, const std::string& image, std::uint8_t state, const char* operation,
                  const char* message) {
    plix::RhmiApi* api = GetRhmiApi();
    // The temporary widget name lives until the end of this whole statement, so its c_str() is
    // valid during the setImageURL call.
    api->inspectResult(api->setImageURL(ControlIconWidgetName(iconId).c_str(), image.c_str(), state, 0), operation,
                       message);
}

}  // namespace

std::string ControlIconNormalImage(int iconId) { return GetVehicleTypeImage(Column(iconId, &ControlIcon::normal)); }
std::string ControlIconPressedImage(int iconId) { return GetVehicleTypeImage(Column(iconId, &ControlIcon::pressed)); }
std::string ControlIconFocusedImage(int iconId) { return GetVehicleTypeImage(Column(iconId, &ControlIcon::focused)); }
std::string ControlIconWidgetName(int iconId) { return Column(iconId, &ControlIcon::widget); }

// Meant for ids whose row names a widget, which are 1 to 8 and 24; for the others the renderer is
// given an empty widget name. Ids 7 and 8 share one widget, so setting one replaces the picture of
// the other.
void SetIconNormalImage(int iconId) {
    SetIconImage(iconId, ControlIconNormalImage(iconId), 0, "setNormalImage", "set NormalURL failed");
}

void SetIconNormalAndFocusImage(int iconId) {
    SetIconNormalImage(iconId);
    // State 1 takes the pressed column, not the focused one. For id 7 that is the lane keep assist
    // pressed picture; ids 1 to 6 have no pressed picture, so the mapping starts from an empty
    // path.
    SetIconImage(iconId, ControlIconPressedImage(iconId), 1, "setFocusImage", "set FocusURL failed");
}

}  // namespace vz::csm
