/*
 * Builds and owns the root object that holds one logic object for each row of the root member
 * table. Creating the root first turns the rows into members, in row order, then binds the
 * keyboard and park-assist items, calls the installed root services and sets the global hooks that
 * other code reads. Destroying it clears the drag timer, ends the bindings and then removes the
 * members from last to first. At most one root is reachable at a time, through a single pointer
 * kept here.
 */
#include "hmi/root/talvos_logic.h"

#include <cstring>

#include "app/calibration/calibration_wrapper.h"
#include "app/log.h"
#include "plix/screen/bindable_logic.h"
#include "app/persistant_data.h"
#include "hmi/channels/rtos_handler.h"
#include "hmi/controller/hmi_data.h"
#include "hmi/controller/zerm_services.h"
#include "hmi/root/talvos_logic_members.h"
#include "plix/binding/pools/pools_group2.h"
#include "plix/binding/pools/pools_group3.h"
#include "plix/screen/drag_widget.h"
#include "screens/cameras/camera_app_logic.h"
#include "screens/climate/hvac_feature_controller.h"
#include "screens/park_assist/apa_app_logic.h"
#include "screens/climate/hvac_screens.h"
#include "screens/park_assist/apa_requests.h"
#include "screens/virtual_controls/common/signal_adapter.h"
#include "screens/virtual_controls/safety/conversation_enhance.h"
#include "screens/virtual_controls/settings/factory_reset_dialogs.h"
#include "screens/virtual_controls/home/home_cards.h"
#include "screens/virtual_controls/quick_controls/scroll_pages.h"
#include "screens/virtual_controls/quick_controls/controls_home.h"
#include "screens/virtual_controls/settings/head_up_display_settings.h"
#include "screens/virtual_controls/home/development_home.h"
#include "screens/virtual_controls/smart_controls/persistent_bar.h"
#include "screens/virtual_controls/smart_controls/pop_up.h"
#include "screens/virtual_controls/settings/head_up_display.h"
#include "screens/virtual_controls/drive_and_park/park_page.h"
#include "screens/virtual_controls/drive_and_park/traction_control.h"
#include "screens/virtual_controls/lights/cargo_lights.h"
#include "screens/virtual_controls/safety/lane_assistance.h"
#include "screens/virtual_controls/outlets/outlet_dialogs.h"
#include "screens/virtual_controls/vehicle_power/passive_power_mode_remaining.h"
#include "screens/virtual_controls/aux_switches/aux_switch_edit.h"
#include "screens/virtual_controls/aux_switches/aux_switches_page.h"
#include "screens/virtual_controls/outlets/outlets_start_screen.h"
#include "screens/virtual_controls/outlets/peek_in_screen.h"
#include "screens/virtual_controls/outlets/range_reserve.h"
#include "screens/virtual_controls/lights/lights_page.h"
#include "screens/virtual_controls/outlets/summary_screen.h"
#include "screens/virtual_controls/lights/lights_dialogs.h"
#include "screens/virtual_controls/doors_and_windows/doors_and_windows_page.h"
#include "screens/virtual_controls/drive_and_park/drive_and_park_page.h"
#include "screens/virtual_controls/drive_and_park/one_pedal_driving.h"
#include "screens/virtual_controls/vehicle_power/passive_power_mode_notices.h"
#include "screens/virtual_controls/vehicle_power/pin_to_start.h"
#include "screens/virtual_controls/settings/power_assist_steps.h"
#include "screens/virtual_controls/safety/rear_control_lock.h"
#include "screens/virtual_controls/doors_and_windows/rear_seat_lockout.h"
#include "screens/virtual_controls/remotes/remote_learning.h"
#include "screens/virtual_controls/remotes/remote_options.h"
#include "screens/virtual_controls/safety/safety_page.h"
#include "screens/virtual_controls/settings/seat_massage.h"
#include "screens/virtual_controls/remotes/universal_remotes.h"
#include "screens/virtual_controls/safety/safety_system_screens.h"
#include "screens/virtual_controls/toggles/toggle_screens.h"
#include "screens/virtual_controls/settings/volume_knob.h"
#include "services/brightness_control_screen.h"
#include "vehicle/link/ugdo_remote_store.h"

// Both items have external linkage, so code elsewhere can set them. The root forwards their values
// to the keyboard services only while it exists, because the bindings are made in its constructor
// and dropped in its destructor.
plix::Bindable<std::int32_t> KeyboardTypeItem{-1};
plix::Bindable<bool> KeyboardEnableItem{false};

namespace {

// Owning pointer to the root: null until CreateTalvosLogic has finished and again from the start
// of DestroyTalvosLogic. It is a plain pointer without a lock, so creating, destroying and reading
// it must be kept in order by the callers.
vz::csm::TalvosLogic* gRoot = nullptr;

// A null or empty list gives no ids at all, so a row without screens is valid. The null test has
// to come first, since the second test reads the first character.
std::vector<std::string> ScreenIds(const char* list) {
    if (list == nullptr || *list == '\0') return {};
    return SplitText(list, ",", 0);
}

using MemberObject = vz::csm::TalvosLogic::MemberObject;

// Members of unrelated classes sit in one list, so their type is erased. The deleter is made here,
// where T is still known, and casts the pointer back before deleting; deleting through a void
// pointer would not run the destructor. T must therefore be the class that was actually created,
// not a base of it.
template <typename T>
MemberObject Own(T* object) {
    return MemberObject(object, [](void* p) { delete static_cast<T*>(p); });
}

// Gives each class with a default constructor a plain function of one common signature, whose
// address fits the make field of the table below. Classes that need constructor arguments get a
// lambda there or a branch of their own in MakeMember.
template <typename T>
MemberObject Make() {
    return Own(new T());
}

// The members whose own class is built, by class name.
struct RealMember {
    // Compared by content with the class name of a root member row, so the spelling must match
    // exactly, including case.
    const char* className;
    // Creates a new object at each call; nothing is built while the table itself is set up. A
    // lambda used here must capture nothing, or it could not convert to this function pointer.
    MemberObject (*make)();
};
// The order of these rows does not set the order of construction, which follows kRootMembers. If a
// name stood here twice, the first row would win. A name that matches no row raises no error: it
// falls through MakeMember's special cases to the generic screen logic, so a misspelt name costs
// the screen its own behaviour without stopping the start. The scroll pages call
// StandardControlsHome when they are made, not when this table is initialised, which is why the
// home's row must come earlier in kRootMembers.
const RealMember kRealMembers[] = {
    {"ApaAppLogic", &Make<vz::csm::ApaAppLogic>},
    {"CameraAppLogic", &Make<vz::csm::CameraAppLogic>},
    {"VCAdapter", &Make<vz::csm::VCAdapter>},
    {"ics_virtualcontrols_outlets_start_screen", &Make<vz::csm::ics_virtualcontrols_outlets_start_screen>},
    {"ics_virtual_controls_aux_switches", &Make<vz::csm::ics_virtual_controls_aux_switches>},
    {"ics_virtual_controls_aux_edit", &Make<vz::csm::ics_virtual_controls_aux_edit>},
    {"ics_virtual_controls_aux_name", &Make<vz::csm::ics_virtual_controls_aux_name>},
    {"ics_virtualcontrols_range_reserve", &Make<vz::csm::ics_virtualcontrols_range_reserve>},
    {"ics_virtualcontrols_peekin_screen_circle_alt", &Make<vz::csm::ics_virtualcontrols_peekin_screen_circle_alt>},
    {"ics_virtualcontrols_summary_screen", &Make<vz::csm::ics_virtualcontrols_summary_screen>},
    {"ics_virtualcontrols_range_reserve_tdl_set_to_zero_confirm",
     &Make<vz::csm::ics_virtualcontrols_range_reserve_tdl_set_to_zero_confirm>},
    {"ics_virtualcontrols_range_reserve_tdl_set_to_100_confirm",
     &Make<vz::csm::ics_virtualcontrols_range_reserve_tdl_set_to_100_confirm>},
    {"ics_virtualcontrols_range_reverse_reduce_propulsion",
     &Make<vz::csm::ics_virtualcontrols_range_reverse_reduce_propulsion>},
    {"ics_virtualcontrols_peekin_screen_end_notification",
     &Make<vz::csm::ics_virtualcontrols_peekin_screen_end_notification>},
    {"ics_virtualcontrols_peekin_screen_time_running_out_notification",
     &Make<vz::csm::ics_virtualcontrols_peekin_screen_time_running_out_notification>},
    {"ics_virtualcontrols_turn_vehicle_off_message", &Make<vz::csm::ics_virtualcontrols_turn_vehicle_off_message>},
    {"ics_virtual_controls_child_safety_locks", &Make<vz::csm::ics_virtual_controls_child_safety_locks>},
    {"ics_virtual_controls_power_window_lockout", &Make<vz::csm::ics_virtual_controls_power_window_lockout>},
    {"ics_virtualcontrols_power_liftgate_height", &Make<vz::csm::ics_virtualcontrols_power_liftgate_height>},
    {"ics_virtualcontrols_fog_lights", &Make<vz::csm::ics_virtualcontrols_fog_lights>},
    {"ics_virtualcontrols_front_fog_lights", &Make<vz::csm::ics_virtualcontrols_front_fog_lights>},
    {"ics_virtualcontrols_rear_fog_lights", &Make<vz::csm::ics_virtualcontrols_rear_fog_lights>},
    {"ics_virtualcontrols_front_rear_fog_lights", &Make<vz::csm::ics_virtualcontrols_front_rear_fog_lights>},
    {"ics_virtualcontrols_auto_high_beams", &Make<vz::csm::ics_virtualcontrols_auto_high_beams>},
    {"ics_virtualcontrols_motion_sensor", &Make<vz::csm::ics_virtualcontrols_motion_sensor>},
    {"ics_virtual_controls_hill_descent_control", &Make<vz::csm::ics_virtual_controls_hill_descent_control>},
    {"ics_virtual_controls_lane_centering_assist", &Make<vz::csm::ics_virtual_controls_lane_centering_assist>},
    {"ics_virtualcontrols_auto_hold", &Make<vz::csm::ics_virtualcontrols_auto_hold>},
    {"ics_virtual_controls_charge_port_door", &Make<vz::csm::ics_virtual_controls_charge_port_door>},
    {"ics_virtualcontrols_lane_keep_assist", &Make<vz::csm::ics_virtualcontrols_lane_keep_assist>},
    {"ics_virtualcontrols_lane_keep_assist_bzsa_only", &Make<vz::csm::ics_virtualcontrols_lane_keep_assist_bzsa_only>},
    {"ics_virtual_controls_speed_limiter", &Make<vz::csm::ics_virtual_controls_speed_limiter>},
    {"ics_virtual_controls_auto_parking_assist", &Make<vz::csm::ics_virtual_controls_auto_parking_assist>},
    {"ics_virtual_controls_park_assist", &Make<vz::csm::ics_virtual_controls_park_assist>},
    {"ics_virtual_controls_rear_auto_breaking", &Make<vz::csm::ics_virtual_controls_rear_auto_breaking>},
    {"ics_virtualcontrols_lane_change_alert_notification", &Make<vz::csm::ics_virtualcontrols_lane_change_alert_notification>},
    {"ics_aos_calibration_with_telltale", &Make<vz::csm::ics_aos_calibration_with_telltale>},
    {"ics_virtual_controls_pin_to_start", &Make<vz::csm::ics_virtual_controls_pin_to_start>},
    {"ics_virtual_controls_pin_to_start_successful_start_stop_button",
     &Make<vz::csm::ics_virtual_controls_pin_to_start_successful_start_stop_button>},
    {"ics_virtual_controls_pin_to_start_nfc", &Make<vz::csm::ics_virtual_controls_pin_to_start_nfc>},
    {"ics_virtual_controls_rear_steering", &Make<vz::csm::ics_virtual_controls_rear_steering>},
    {"ics_virtualcontrols_rear_steering_skewstep_dialog",
     &Make<vz::csm::ics_virtualcontrols_rear_steering_skewstep_dialog>},
    {"ics_virtual_controls_pab", &Make<vz::csm::ics_virtual_controls_pab>},
    {"ics_virtualcontrols_pab_change_notification", &Make<vz::csm::ics_virtualcontrols_pab_change_notification>},
    {"ics_virtual_controls_night_vision", &Make<vz::csm::ics_virtual_controls_night_vision>},
    {"ics_virtual_controls_traction_control", &Make<vz::csm::ics_virtual_controls_traction_control>},
    {"ics_virtual_controls_park", &Make<vz::csm::ics_virtual_controls_park>},
    {"ics_virtualcontrols_cargo_lights", &Make<vz::csm::ics_virtualcontrols_cargo_lights>},
    {"ics_virtualcontrols_lane_assistance_with_bzsa_and_holca",
     &Make<vz::csm::ics_virtualcontrols_lane_assistance_with_bzsa_and_holca>},
    {"ics_virtualcontrols_passive_power_mode_snackbar_remaining",
     &Make<vz::csm::ics_virtualcontrols_passive_power_mode_snackbar_remaining>},
    {"ics_virtual_controls_universal_remotes_start", &Make<vz::csm::ics_virtual_controls_universal_remotes_start>},
    {"ics_virtual_controls_options", &Make<vz::csm::ics_virtual_controls_options>},
    {"ics_virtual_controls_options_name", &Make<vz::csm::ics_virtual_controls_options_name>},
    {"ics_virtual_controls_options_auto", &Make<vz::csm::ics_virtual_controls_options_auto>},
    {"ics_virtualcontrols_handheld_mode", &Make<vz::csm::ics_virtualcontrols_handheld_mode>},
    {"ics_virtualcontrols_program", &Make<vz::csm::ics_virtualcontrols_program>},
    {"ics_virtual_controls_detected", &Make<vz::csm::ics_virtual_controls_detected>},
    {"ics_virtualcontrols_learn", &Make<vz::csm::ics_virtualcontrols_learn>},
    {"ics_virtual_controls_success_test", &Make<vz::csm::ics_virtual_controls_success_test>},
    {"ics_virtualcontrols_learn_success_test", &Make<vz::csm::ics_virtualcontrols_learn_success_test>},
    {"ics_virtualcontrols_options_delete_dialog", &Make<vz::csm::ics_virtualcontrols_options_delete_dialog>},
    {"ics_virtualcontrols_options_delete_all_dialog", &Make<vz::csm::ics_virtualcontrols_options_delete_all_dialog>},
    {"UniversalRemotesLocationSaveDialog", &Make<vz::csm::UniversalRemotesLocationSaveDialog>},
    {"ics_virtualcontrols_geolocation_not_detected", &Make<vz::csm::ics_virtualcontrols_geolocation_not_detected>},
    {"ics_development_home", &Make<vz::csm::ics_development_home>},
    {"ics_virtualcontrols_hmi_factory_reset_Confirmation",
     &Make<vz::csm::ics_virtualcontrols_hmi_factory_reset_Confirmation>},
    {"ics_virtualcontrols_hmi_recovery_mode_confirmation",
     &Make<vz::csm::ics_virtualcontrols_hmi_recovery_mode_confirmation>},
    {"ics_virtualcontrols_hmi_factory_reset", &Make<vz::csm::ics_virtualcontrols_hmi_factory_reset>},
    {"RearLeftRightSeatHandler", &Make<vz::csm::RearLeftRightSeatHandler>},
    {"ics_virtual_control_head_up_display", &Make<vz::csm::ics_virtual_control_head_up_display>},
    {"HudSettingsHandler", &Make<vz::csm::HudSettingsHandler>},
    {"ics_virtual_controls_home_cards", &Make<vz::csm::ics_virtual_controls_home_cards>},
    // The scroll pages pass their rotary events to the standard home, built before them.
    {"ics_virtual_controls_scroll_first_page",
     [] { return Own(new vz::csm::ics_virtual_controls_scroll_first_page(vz::csm::StandardControlsHome())); }},
    {"ics_virtual_controls_scroll_second_page",
     [] { return Own(new vz::csm::ics_virtual_controls_scroll_second_page(vz::csm::StandardControlsHome())); }},
    {"ics_virtual_controls_scroll_third_page",
     [] { return Own(new vz::csm::ics_virtual_controls_scroll_third_page(vz::csm::StandardControlsHome())); }},
    {"ics_virtual_controls_doors_and_windows", &Make<vz::csm::ics_virtual_controls_doors_and_windows>},
    {"ics_virtual_controls_safety", &Make<vz::csm::ics_virtual_controls_safety>},
    {"ics_virtual_controls_conversation_enhance", &Make<vz::csm::ics_virtual_controls_conversation_enhance>},
    {"ics_virtualcontrols_rear_control_lock", &Make<vz::csm::ics_virtualcontrols_rear_control_lock>},
    {"ics_virtualcontrols_power_assist_steps", &Make<vz::csm::ics_virtualcontrols_power_assist_steps>},
    {"ics_virtual_controls_seat_massage", &Make<vz::csm::ics_virtual_controls_seat_massage>},
    {"ics_virtual_controls_drive_and_park", &Make<vz::csm::ics_virtual_controls_drive_and_park>},
    {"ics_virtual_controls_one_pedal_driving", &Make<vz::csm::ics_virtual_controls_one_pedal_driving>},
    {"ics_virtualcontrols_passive_power_mode_emergency_detected",
     &Make<vz::csm::ics_virtualcontrols_passive_power_mode_emergency_detected>},
    {"ics_virtualcontrols_passive_power_mode_extend_snackbar",
     &Make<vz::csm::ics_virtualcontrols_passive_power_mode_extend_snackbar>},
    {"ics_virtualoff_burndown", &Make<vz::csm::ics_virtualoff_burndown>},
    {"ics_virtual_controls_opd_enabled_snackbar", &Make<vz::csm::ics_virtual_controls_opd_enabled_snackbar>},
    {"ics_volume_knob", &Make<vz::csm::ics_volume_knob>},
    {"ics_vc_ppm_vehicle_off_snackbar", &Make<vz::csm::ics_vc_ppm_vehicle_off_snackbar>},
    {"ics_vc_ppm_confirm_off_snackbar", &Make<vz::csm::ics_vc_ppm_confirm_off_snackbar>},
    {"ics_virtual_controls_lights", &Make<vz::csm::ics_virtual_controls_lights>},
    {"ics_virtualcontrols_dome_light", &Make<vz::csm::ics_virtualcontrols_dome_light>},
    {"ics_virtualcontrols_headlights", &Make<vz::csm::ics_virtualcontrols_headlights>},
    {"ics_virtualcontrols_task_lights", &Make<vz::csm::ics_virtualcontrols_task_lights>},
    {"ics_virtualcontrols_lights_headlights_dialog", &Make<vz::csm::ics_virtualcontrols_lights_headlights_dialog>},
    {"ics_virtualcontrols_headlights_smart_controls", &Make<vz::csm::ics_virtualcontrols_headlights_smart_controls>},
    {"ics_persistent_headlights_menu_options", &Make<vz::csm::ics_persistent_headlights_menu_options>},
    {"ics_persistent_smart_controls", &Make<vz::csm::ics_persistent_smart_controls>},
    {"ics_persistent_smart_controls_pop_up", &Make<vz::csm::ics_persistent_smart_controls_pop_up>},
    {"ics_hvac_bottom_bar_single_zone", &Make<vz::csm::ics_hvac_bottom_bar_single_zone>},
    {"ics_hvac_bottom_bar_dual_zone", &Make<vz::csm::ics_hvac_bottom_bar_dual_zone>},
    {"ics_hvac_bottom_bar_left_seats_flyout", &Make<vz::csm::ics_hvac_bottom_bar_left_seats_flyout>},
    {"ics_hvac_bottom_bar_right_seats_flyout", &Make<vz::csm::ics_hvac_bottom_bar_right_seats_flyout>},
    {"ics_hvac_bottom_bar_left_temp_flyout", &Make<vz::csm::ics_hvac_bottom_bar_left_temp_flyout>},
    {"ics_hvac_bottom_bar_right_temp_flyout", &Make<vz::csm::ics_hvac_bottom_bar_right_temp_flyout>},
    {"ics_hvac_bottom_bar_air_direction_flyout", &Make<vz::csm::ics_hvac_bottom_bar_air_direction_flyout>},
    {"ics_hvac_bottom_bar_sz_left_temp_flyout", &Make<vz::csm::ics_hvac_bottom_bar_sz_left_temp_flyout>},
    {"ics_hvac_sz_fan_speed_flyout", &Make<vz::csm::ics_hvac_sz_fan_speed_flyout>},
};

// Tries the table first, then the classes that take constructor arguments from their row, and last
// the generic logic. It returns an object for each row or throws, so the member list keeps the
// positions of kRootMembers. For example, "ics_volume_knob" is found in the table and returns at
// once, while "ics_brightness_control_screen" passes the whole table and is made from its row's
// screen id.
MemberObject MakeMember(const vz::csm::RootMember& member) {
    // A linear search is enough because it runs once per row while the root is being built, not
    // during normal operation.
    for (const RealMember& real : kRealMembers)
        if (std::strcmp(member.className, real.className) == 0) return real.make();
    // The two program-mode dialogs: (screen id, mode request, confirming status).
    if (std::strcmp(member.className, "ics_virtualcontrols_program_modes_dialog") == 0) {
        // The screen id alone picks the mode. A row with "6086" gets the D_Mode request together
        // with the D_Mode status; a row with any other id gets the UR_Mode pair. Request and
        // status must come from the same mode, since the dialog would otherwise wait for a status
        // that does not belong to what it asked for.
        const bool dMode = std::strcmp(member.screenIds, "6086") == 0;
        return Own(new vz::csm::ics_virtualcontrols_program_modes_dialog(
            member.screenIds, dMode ? vz::csm::UGDOActn_ExctdActn_D_Mode : vz::csm::UGDOActn_ExctdActn_UR_Mode,
            dMode ? vz::csm::UGDOAntSts_D_Mode : vz::csm::UGDOAntSts_UR_Mode));
    }
    // The controls home: (screen id, first page id, second page id).
    if (std::strcmp(member.className, "ics_virtual_controls_controls_home") == 0) {
        // The order of the ids in the row matters: "a,b,c" makes a home on screen a with the pages
        // b and c. Checked access makes a row with fewer than three ids throw std::out_of_range
        // instead of reading past the end, and further ids are ignored.
        const std::vector<std::string> ids = ScreenIds(member.screenIds);
        return Own(new vz::csm::ics_virtual_controls_controls_home(ids.at(0), ids.at(1), ids.at(2)));
    }
    // Built once per row, for the row's screen.
    if (std::strcmp(member.className, "ics_brightness_control_screen") == 0)
        return Own(new vz::csm::ics_brightness_control_screen(member.screenIds));
    // One seat flyout per row, with the seat's climate type as its type id.
    if (std::strcmp(member.className, "Hvac_Left_Seats_Flyouts") == 0)
        return Own(new vz::csm::Hvac_Left_Seats_Flyouts(member.screenIds, hvac_type::LeftSeat));
    if (std::strcmp(member.className, "Hvac_Right_Seat_Flyouts") == 0)
        return Own(new vz::csm::Hvac_Right_Seat_Flyouts(member.screenIds, hvac_type::RightSeat));
    // Generic logic for a class without one of its own. It receives the class name and the list of
    // the row's screen ids, which is empty when the row names none.
    return Own(new vz::csm::RegisteredScreenLogic(member.className, ScreenIds(member.screenIds)));
}

// Park assist is engaged while the park-assist module asks for the display,
// on the park-assist path or on the remote-park path (variant 0: no park
// assist); its exit X then asks the module to end it on that path.
void UpdateParkAssistActive(int variant) {
    // Both requests are read afresh at each call, whichever item has changed, so the end of one
    // does not clear the flag while the other still asks. For example, with IsApaFocusRequested
    // false and VandrelFcsReq equal to kRemoteFocusRequested, the result is still true.
    const bool asked = vz::csm::IsApaFocusRequested() ||
                       static_cast<int>(VandrelFcsReq.value()) == vz::csm::kRemoteFocusRequested;
    // With variant 0 the flag is set to false even while a request is present.
    ParkAssistActiveFlag.set(variant != 0 && asked);
}

}  // namespace

namespace vz::csm {

// Lists the table's classes in table order. The classes that MakeMember handles in its own
// branches, such as the controls home and the seat flyouts, are not in the result, nor are those
// that get the generic logic.
std::vector<std::string> BuiltMemberClasses() {
    std::vector<std::string> classes;
    for (const RealMember& real : kRealMembers) classes.emplace_back(real.className);
    return classes;
}

// The defaults do nothing, so the root can call each function without testing whether an owner has
// installed one. The two functions that the constructor calls directly run once per root, so their
// replacements must be in place before CreateTalvosLogic; a keyboard function installed later is
// still picked up at the next change of its item.
RootServices& GetRootServices() {
    static RootServices services{[](std::int32_t) {}, [](bool) {}, []() {}, []() {}};
    return services;
}

// Members come first, so their constructors run before the image lookups are installed and before
// ensureHmiServices is called below. A member that needs either must wait until after its
// construction.
TalvosLogic::TalvosLogic() {
    // Reserving the full count keeps the list from reallocating while it is filled. The row order
    // is a dependency order: a member may use those of earlier rows, as the scroll pages use the
    // standard home.
    mMembers.reserve(kRootMemberCount);
    for (std::size_t i = 0; i < kRootMemberCount; ++i) mMembers.push_back(MakeMember(kRootMembers[i]));

    RootServices& services = GetRootServices();
    // The callbacks fetch the services again at each run instead of holding the local reference,
    // so they capture nothing and use the function installed at that time.
    bind([]() { GetRootServices().setKeyboardType(KeyboardTypeItem.value()); }, 0, KeyboardTypeItem);
    bind([]() { GetRootServices().setKeyboardEnabled(KeyboardEnableItem.value()); }, 0, KeyboardEnableItem);
    // The drag animations count the 20 ms tick.
    plix::DragWidget::setTimerBindable(&Data_TICK_20MS_INT);
    // This order is needed for what follows: the climate configuration is fetched only after
    // ensureHmiServices has returned.
    services.installImageLookups();
    services.ensureHmiServices();
    // The climate feature configuration belongs with the HMI services and is
    // built right after them; the seats' fly-outs the controller shows are
    // those of the vehicle's front climate zones.
    GetHvacFeatureController();
    // Replaces the default, which answers true for any vehicle, and also whatever was installed
    // before. The function asks the climate controller at each call and captures nothing of the
    // root, so it stays usable after the root is destroyed; the destructor does not put the
    // default back.
    vz::csm::Services().isDualFrontZone = [] { return GetHvacFeatureController().isDualFrontZone(); };

    // Read once, so a changed calibration value takes effect only when the root is built again.
    // The callbacks below hold it by value because they outlive this constructor call.
    const int apaVariant = plix::CalibrationWrapper::instance().getEnum("AUTOMATED_PARKING_VARIANT");
    // Either item can start or end a request, so both trigger the same update, which evaluates the
    // two paths together.
    bind([apaVariant]() { UpdateParkAssistActive(apaVariant); }, 0, APAWI_FcsReq);
    bind([apaVariant]() { UpdateParkAssistActive(apaVariant); }, 0, VandrelFcsReq);
    // Sets the flag from the present values, so that it is right when the constructor ends even if
    // neither item changes afterwards.
    UpdateParkAssistActive(apaVariant);

    // The screens the charts and the controller show as they are: the
    // start-up and shut-down animations' pictures, the backdrop of the
    // application area, the lane keep assist snack bar, whose taps the
    // persistent smart controls' lane keep icon answers, and the park-assist
    // notices (switched off, slow down, cancelled), which the park-assist
    // chart shows and hides.
    for (const char* screen : {"1001", "1002", "70001", "6082", "7018", "7019", "7020"})
        plix::BindableScreenLogic::declareWithoutLogic(screen);

    // The vehicle position is not logged in the one country that asks so.
    const bool logPosition = plix::CalibrationWrapper::instance().getEnum("COUNTRY_CODE") != 92;
    // Both coordinates get the same setting, since one logged alone would still give away part of
    // the position. For country code 92 the condition is false and logging of changes is switched
    // off for both; any other code switches it on. The code is read only here, so a later change
    // of country has no effect on a running root.
    GPSC_PPSLat.logChanges = logPosition;
    GPSC_PPSLong.logChanges = logPosition;
}

// Takes the root down in an order that leaves no callback of its own running into members that are
// half gone. The screens declared without logic, the position logging settings and the installed
// isDualFrontZone function are not undone here.
TalvosLogic::~TalvosLogic() {
    // The timer is one setting shared by the drag widgets, not a value of this object, so it has
    // to be cleared explicitly or it would outlast the root.
    plix::DragWidget::setTimerBindable(nullptr);
    // The bindings end before the first member is destroyed. The members are then removed one by
    // one from the back, because a vector does not promise the order in which it destroys its
    // elements. Reverse order means that an object goes before those it was built upon: the scroll
    // pages are deleted while the standard home they refer to still exists.
    unbindAll();
    while (!mMembers.empty()) mMembers.pop_back();
}

}  // namespace vz::csm

// A second call while a root exists does nothing. The pointer is assigned only after the
// constructor has returned, so a member that calls GetTalvosLogic from its own constructor gets
// null. If construction throws, the pointer stays null and a later call tries again.
void CreateTalvosLogic() {
    if (gRoot == nullptr) gRoot = new vz::csm::TalvosLogic();
}

// The pointer is cleared before the delete, so code reached from the members' destructors sees no
// root instead of one that is partly destroyed. Without a root the call has no effect, since
// deleting null does nothing, and CreateTalvosLogic can build a new one afterwards.
void DestroyTalvosLogic() {
    vz::csm::TalvosLogic* root = gRoot;
    gRoot = nullptr;
    delete root;
}

// The caller borrows the pointer and must not delete it. It can be null, and it dangles once
// DestroyTalvosLogic has run, so fetch it again for each use instead of storing it.
vz::csm::TalvosLogic* GetTalvosLogic() { return gRoot; }
