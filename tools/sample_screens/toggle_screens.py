#!/usr/bin/env python3
"""Writes the sample's development home, the backdrop of the application area,
toggle screens, list screens and the universal-remotes start screen from the
tables below.

Every toggle screen has one layout: its title, a row of choice buttons (focus
row 1) each under its rotary highlight twin ("_mfc", hidden until the logic
shows it), the close image, the exit label and an information image (focus
row 2), and the widgets its generated screen binds, taken from that screen's
binding table (tools/generated_screens), so that every name the logic and the
generated screen use is on the screen. The rotary keys reach the logic as
callbacks of the screen; the two rotations also move the focus along row 1.

The list screens have the same frame around dynamic lists that their logic
fills: each row layout holds the label and image elements the list model
writes, the images a touch reports carry the touch text the logic reads
("Launcher", "radiobuttonX", "radiobuttonY"), and the card and button images
have the focused state the rotary focus model draws.

    toggle_screens.py           rewrite the screen files
    toggle_screens.py --check   fail when a file differs
"""

import pathlib
import sys

sys.path.insert(0, str(pathlib.Path(__file__).resolve().parent))

import frame  # noqa: E402
import made_files  # noqa: E402
import screen_texts as texts  # noqa: E402

ROOT = pathlib.Path(__file__).resolve().parents[2]
SCREENS = ROOT / "sample/project/screens"
TABLES = ROOT / "tools/generated_screens/screens/virtual_controls"

def under_range_reserve(screen_id, event):
    """The close controls' event of a range-reserve confirmation, given to the
    range reserve page under it: the confirmation's logic takes only its two
    answers, and the page's passes every other event on to the charts, which
    take the confirmation down on this event; hidden without an answer, the
    confirmation asks for its default reserve. The text names the
    confirmation's own id, so the loader keeps it as it is."""
    return f"6114_{screen_id}Close_{event}"


# id, file name, title, buttons (widget, event id, words), highlight twins,
# icon widget, back event (the close image's touch). A title or a button's
# words that is a text id ("..._csm") is the label of that id, which the
# screen's logic binds: its English text is the project's text of that id
# (screen_texts.tsv); any other title or words is the text itself.
TOGGLES = [
    ("6005", "vc_child_safety_locks", "virtualcontrols_1_2_card_child_csm",
     [("img_radio_button_off", 27627, "virtualcontrols_1_2_0_1_ChildOff_csm"),
      ("img_radio_button_on", 27628, "virtualcontrols_1_2_0_1_ChildOn_csm")],
     ["img_off_mfc", "img_on_mfc"], None, 27634),
    ("6006", "vc_power_window_lockout", "virtualcontrols_1_2_0_2WinLockTitle_csm",
     [("img_radio_button_off", 27669, "virtualcontrols_1_2_0_2_LockoutOff_csm"),
      ("img_radio_button_on", 27670, "virtualcontrols_1_0_2_1_LockoutOn_csm")],
     ["img_off_mfc", "img_on_mfc"], None, 27634),
    ("6008", "vc_power_liftgate_height", "virtualcontrols_1_2_0_4_LiftgateTitle_csm",
     [("img_radio_button_Off_manual", 27668, "virtualcontrols_1_2_0_4_liftgate_off_csm"),
      ("img_radio_button_custom", 27665, "virtualcontrols_1_2_0_4_liftgate_custom_csm"),
      ("img_radio_button_maxopen", 27667, "virtualcontrols_1_2_0_4_liftgate_max_csm")],
     ["img_off_mfc", "img_custom_mfc", "img_maxopen_mfc"], "img_liftgate", 27634),
    ("6022", "vc_fog_lights", "virtualcontrols_1_4_fog_csm",
     [("img_radio_button_Off", 27639, "virtualcontrols_1_4_0_4_FogOff_csm"),
      ("img_radio_button_on", 27640, "virtualcontrols_1_4_0_4_FogOn_csm")],
     ["img_off_mfc", "img_on_mfc"], None, 27604),
    ("6023", "vc_front_fog_lights", "virtualcontrols_1_4_fogFront_csm",
     [("img_radio_button_Off", 27639, "virtualcontrols_1_4_0_5_FogFrontOff_csm"),
      ("img_radio_button_on", 27640, "virtualcontrols_1_4_0_5_FogFrontOn_csm")],
     ["img_off_mfc", "img_on_mfc"], None, 27604),
    ("6024", "vc_rear_fog_lights", "virtualcontrols_1_4_fogRear_csm",
     [("img_radio_button_off", 27672, "virtualcontrols_1_4_0_6_FogRearOff_csm"),
      ("img_radio_button_on", 27673, "virtualcontrols_1_4_0_6_FogRearOn_csm")],
     ["img_off_mfc", "img_on_mfc"], None, 27604),
    ("6025", "vc_front_rear_fog_lights", "virtualcontrols_1_4_fog_csm",
     [("img_radio_button_Both_Off", 27611, "virtualcontrols_1_4_0_7_fog_front_rear_both_off_csm"),
      ("img_radio_button_Both_On", 27612, "virtualcontrols_1_4_0_7_fog_front_rear_both_on_csm"),
      ("img_radio_button_Front_On", 27613, "virtualcontrols_1_4_0_7_fog_front_rear_front_on_csm"),
      ("img_radio_button_Rear_On", 27615, "virtualcontrols_1_4_0_7_fog_front_rear_rear_on_csm")],
     ["img_bothoff_mfc", "img_bothon_mfc", "img_fronton_mfc", "img_rearon_mfc"], None, 27604),
    ("6021", "vc_auto_high_beams", "virtualcontrols_1_4_beams_csm",
     [("img_radio_button_Off", 27606, "virtualcontrols_1_4_0_3_BeamsOff_csm"),
      ("img_radio_button_on", 27607, "virtualcontrols_1_4_0_3_BeamsOn_csm")],
     ["img_off_mfc", "img_on_mfc"], None, 27604),
    ("6007", "vc_motion_sensor", "virtualcontrols_1_2_card_motion_csm",
     [("img_radio_button_sensor_off", 21274, "virtualcontrols_1_2_0_3_MotionOff_csm"),
      ("img_radio_button_sensor_on", 21275, "virtualcontrols_1_2_0_3_MotionOn_csm")],
     ["img_off_mfc", "img_on_mfc"], "img_motion_sensor", 27635),
    ("6013", "vc_hill_descent_control", "virtualcontrols_1_3_card_hill_csm",
     [("img_radio_button_Off", 27650, "virtualcontrols_1_3_0_2_HillOff_csm"),
      ("img_radio_button_on", 27651, "virtualcontrols_1_3_0_2_HillOn_csm")],
     ["img_off_mfc", "img_on_mfc"], "img_hill", 27635),
    ("6074", "vc_lane_centering_assist", "virtualcontrols_1_3_card_holca_csm",
     [("img_radio_button_Off", 27766, "virtualcontrols_1_3_ParkAssistOff_csm"),
      ("img_radio_button_on", 27765, "virtualcontrols_1_3_ParkAssistOn_csm")],
     ["img_off_mfc", "img_on_mfc"], None, 27635),
    ("6076", "vc_auto_hold", "virtualcontrols_1_3_h_hold_csm",
     [("img_radio_button_auto_hold_off", 27769, "virtualcontrols_1_3_HillOff_csm"),
      ("img_radio_button_auto_hold_on", 27770, "virtualcontrols_1_3_HillOn_csm"),
      ("img_radio_button_auto_hold_always_on", 27771, "virtualcontrols_1_4_0_1_DomeOnAlways_csm")],
     ["img_off_mfc", "img_on_mfc", "img_auto_mfc"], None, 27635),
    ("6138", "vc_charge_port_door", "virtualcontrols_1_2_5_F_ChargePortDoorTitle_csm",
     [("grp_img_launch_btn", 27829, "Open or close")], [], None, 27634),
    ("6092", "vc_lane_keep_assist", "virtualcontrols_1_3_card_lka_csm",
     [("img_radio_button_laneKeepAssist_Off", 27783, "virtualcontrols_1_4_0_1_DomeOff_csm"),
      ("img_radio_button_laneKeepAssist_On", 27784, "virtualcontrols_1_4_0_1_DomeOn_csm")],
     ["img_off_mfc", "img_on_mfc"], "img_lane_keep_assist_normal", 27635),
    ("6094", "vc_lane_keep_assist_bzsa", "virtualcontrols_1_3_ah_cardLKA_csm",
     [("img_radio_button_Off", 27788, "virtualcontrols_1_3_7_v_lkaOff_csm"),
      ("img_radio_button_on", 27789, "virtualcontrols_1_3_7_v_lkaOn_csm")],
     ["img_off_mfc", "img_on_mfc"], None, 27635),
    ("6137", "vc_speed_limiter", "virtualcontrols_1_3_9_f_cardSpeedLimiter_csm",
     [("grp_img_launch_btn", 27825, "Speed limiter")], [], None, 27635),
    ("6014", "vc_auto_park_assist", "virtualcontrols_1_3_card_apa_csm",
     [("img_auto_park_assist_launch", 27609, "Start")], [], None, 27635),
    ("6016", "vc_park_assist", "virtualcontrols_1_3_card_park_csm",
     [("grp_img_park_btn", 27663, "Park assist")], [], None, 27635),
    ("6165", "vc_rear_auto_braking", "virtualcontrols_1_7_F_RABTitle_csm",
     [("grp_img_rab_btn", 27854, "Rear braking")], [], None, 27635),
    ("6015", "vc_one_pedal_driving", "virtualcontrols_1_3_cardOPD_csm",
     [("img_radio_button_off", 27660, "virtualcontrols_1_3_OPDOff_csm"),
      ("img_radio_button_on", 27718, "virtualcontrols_1_3_OPDNormal_csm"),
      ("img_radio_button_high", 27657, "virtualcontrols_1_3_OPDHigh_csm"),
      ("img_radio_button_enhanced", 27719, "virtualcontrols_1_3_OPDHighplus_csm"),
      ("img_checkbox", 27781, "virtualcontrols_1_3_4F_HomeScreen_csm")],
     ["img_off_mfc", "img_on_mfc", "img_high_mfc", "img_enhaced_mfc", "img_checkbox_mfc"], None, 21348),
    ("7073", "vc_lane_change_alert", "Turn lane change alert on?",
     [("img_lca_turn_on", 27870, "Turn on"), ("img_lca_not_now", 27775, "Not now")], [], None, 27775),
    ("6061", "vc_factory_reset", "Factory reset",
     [("img_hmi_reset", 21410, "Reset settings"), ("img_recovery_mode", 21409, "Recovery mode")], [], None, 21407),
    ("6062", "vc_factory_reset_confirmation", "Reset all settings?",
     [("img_reset_confirm", 21412, "Reset"), ("img_reset_back", 21408, "Back")], [], None, 21407),
    ("6067", "vc_recovery_mode_confirmation", "Restart in recovery mode?",
     [("img_recovery_confirm", 21411, "Restart"), ("img_recovery_back", 21408, "Back")], [], None, 21407),
    ("6111", "vc_pin_to_start_nfc", "Hold your phone key to the reader to start",
     [("img_ptos_vehicle_controls", 21256, "Vehicle controls")], [], None, 21205),
    ("6159", "vc_rear_steering", "Rear steering",
     [("grp_rearsteering_btn", 27834, "Rear steering"), ("grp_img_skew_btn", 27835, "Diagonal driving")],
     [], None, 27605),
    ("6160", "vc_rear_steering_diagonal_dialog", "Use the diagonal driving mode?",
     [("img_diagonal_enable", 27836, "Enable"), ("img_diagonal_cancel", 27837, "Cancel")], [], None, 27837),
    # The safety settings opened from the safety page's cards, and the
    # running boards' settings opened from the home cards.
    ("6161", "vc_conversation_enhance", "virtualcontrols_1_8_h_cardConversation_csm",
     [("img_radio_button_off", 27843, "virtualcontrols_1_2_0_1_ChildOff_csm"),
      ("img_radio_button_on", 27842, "virtualcontrols_1_2_0_1_ChildOn_csm")],
     ["img_off_mfc", "img_on_mfc"], None, 27841),
    ("6162", "vc_rear_control_lock", "virtualcontrols_1_8_1_F_RCCLockTitle_csm",
     [("img_radio_button_off", 27845, "virtualcontrols_1_2_0_1_ChildOff_csm"),
      ("img_radio_button_on", 27846, "virtualcontrols_1_2_0_1_ChildOn_csm")],
     ["img_off_mfc", "img_on_mfc"], None, 27841),
    ("6163", "vc_power_assist_steps", "virtualcontrols_1_9h_powerAssistSteps_csm",
     [("img_radio_btn_power_assist_off", 27849, "virtualcontrols_1_9_g_stepsOff_csm"),
      ("img_radio_btn_power_assist_on", 27850, "virtualcontrols_1_9_g_stepsOn_csm"),
      ("grp_img_deploy_btn", 27851, "virtualcontrols_1_9_g_stepsDeploy_csm"),
      ("grp_img_stow_btn", 27852, "virtualcontrols_1_9_g_stepsStow_csm")],
     [], "img_power_assist", 27605),
    ("6166", "vc_passenger_airbag", "virtualcontrols_1_8_3_F_PABTitle_csm",
     [("grp_img_passinger_btn", 27856, "virtualcontrols_1_8_3_PABChange_csm")], [], None, 27841),
    ("6167", "vc_passenger_airbag_change", "Change the passenger airbag?",
     [("img_pab_change", 27858, "Change"), ("img_pab_cancel", 27859, "Cancel")], [], None, 27859),
    ("6019", "vc_dome_light", "virtualcontrols_1_4_dome_csm",
     [("img_radio_button_Off", 27631, "virtualcontrols_1_4_0_1_DomeOff_csm"),
      ("img_radio_button_on", 27632, "virtualcontrols_1_4_0_1_DomeOn_csm"),
      ("img_check_box_auto", 27630, "virtualcontrols_1_4_0_1_dome_auto_csm")],
     ["img_off_mfc", "img_on_mfc", "img_auto_mfc"], None, 27604),
    ("6020", "vc_headlights", "virtualcontrols_0_0_headlights_csm",
     [("img_radio_button_headlight_off", 27644, "virtualcontrols_1_4_0_2_headlightsOff_csm"),
      ("img_radio_button_headlight_auto", 27643, "virtualcontrols_1_4_0_2_HeadlightsAuto_csm"),
      ("img_radio_button_headlight_parking", 27647, "virtualcontrols_1_4_0_2_HeadlightsParking_csm"),
      ("img_radio_button_headlight_on", 27645, "virtualcontrols_1_4_0_2_HeadlightsOn_csm"),
      ("img_checkbox", 27753, "virtualcontrols_1_4_0_2_HeadlightsReminder_csm")],
     ["img_off_mfc", "img_auto_mfc", "img_parking_mfc", "img_on_mfc", "img_remider_mfc"], None, 27604),
    ("6027", "vc_task_lights", "virtualcontrols_1_4_task_csm",
     [("img_check_box_left_On", 27693, "virtualcontrols_1_4_0_9_TaskLeft_csm"),
      ("img_check_box_Right_On", 27696, "virtualcontrols_1_4_0_9_task_right_csm")],
     ["img_off_mfc", "img_on_mfc"], None, 27604),
    ("6039", "vc_headlights_off_dialog", "Turn the headlights off?",
     [("img_headlights_turn_off", 27649, "Turn off"), ("img_headlights_cancel", 27648, "Cancel")], [], None,
     27648),
    ("6055", "vc_headlights_question", "Turn the headlights on?",
     [("img_headlights_turn_on", 27865, "Turn on"), ("img_headlights_dismiss", 27864, "Not now")], [], None,
     27864),
    ("6226", "vc_headlights_menu", "Headlights",
     [("img_radio_button_headlight_auto", 27643, "virtualcontrols_1_0_u_PersHeadlightsAuto_csm"),
      ("img_radio_button_headlight_off", 27644, "virtualcontrols_1_0_u_PersHeadlightsOff_csm"),
      ("img_radio_button_headlight_on", 27645, "On"), ("img_radio_button_headlight_parking", 27647, "Parking")], [],
     None, 21310),
    ("6170", "vc_night_vision", "Night vision picture",
     [("img_brightness_decrease", 27741, "Brightness -"), ("img_brightness_increase", 27740, "Brightness +"),
      ("img_contrast_decrease", 27899, "Contrast -"), ("img_contrast_increase", 27898, "Contrast +")],
     [], None, 27605),
    ("6085", "vc_remote_handheld_mode", "Hold the handheld remote near the mirror",
     [("img_program_remote", 27779, "Program"), ("img_d_mode", 27777, "D mode"), ("img_ur_mode", 27778, "UR mode")],
     [], None, 27675),
    ("6029", "vc_remote_program", "Press and hold the handheld remote's button",
     [("img_program_cancel", 27675, "Cancel")], [], None, 27675),
    ("6030", "vc_remote_detected", "Signal detected: test the remote",
     [("img_test_remote", 27683, "Test")], [], None, 27675),
    ("6031", "vc_remote_success_test", "Did the door move?",
     [("img_test_worked", 27685, "Yes"), ("img_test_failed", 27684, "No"), ("img_test_again", 27683, "Test again")],
     [], None, 27675),
    ("6032", "vc_remote_learn", "Press the learn button on the opener, then test",
     [("img_learn_test", 27683, "Test"), ("img_learn_back", 27737, "Back")], [], None, 27675),
    ("6033", "vc_remote_learn_success_test", "Did the door move?",
     [("img_test_worked", 27685, "Yes"), ("img_test_failed", 27684, "No"), ("img_test_again", 27683, "Test again")],
     [], None, 27675),
    ("6086", "vc_remote_d_mode_dialog", "Program the remote in D mode?",
     [("img_UGDO_checkbox", 27780, "Program"), ("img_mode_cancel", 27776, "Cancel")], ["img_UGDO_checkbox_mfc"],
     None, 27776),
    ("6087", "vc_remote_ur_mode_dialog", "Program the remote in UR mode?",
     [("img_UGDO_checkbox", 27780, "Program"), ("img_mode_cancel", 27776, "Cancel")], ["img_UGDO_checkbox_mfc"],
     None, 27776),
    ("6043", "vc_remote_delete_dialog", "Delete this remote?",
     [("img_delete_remote", 27638, "Delete"), ("img_delete_cancel", 27686, "Cancel")], [], None, 27686),
    ("6044", "vc_remote_delete_all_dialog", "Delete all remotes?",
     [("img_delete_all_remotes", 27637, "Delete all"), ("img_delete_cancel", 27686, "Cancel")], [], None, 27686),
    ("6057", "vc_remote_location_save_dialog", "Save this place as the remote's location?",
     [("img_location_save", 27729, "Save"), ("img_location_cancel", 27730, "Cancel")], [], None, 27730),
    ("6056", "vc_remote_location_not_detected", "The vehicle's location was not detected",
     [("img_location_try_again", 27726, "Try again"), ("img_location_cancel", 27727, "Cancel")], [], None, 27727),
    # The power outlets: the start screen with its hour picker, the
    # range-reserve gauge, the peek-in and summary screens, and their dialogs.
    ("6113", "vc_outlets_start", "Power outlets",
     [("img_timer_toggle_btn", 21301, "Timer"), ("grp_keep_on_button", 21313, "virtualcontrols_1_14_primaryButton_csm"),
      ("img_range_reserve_btn", 21292, "Range reserve")], [], None, 21295),
    ("6114", "vc_range_reserve", "virtualcontrols_1_14_2V_header_csm",
     [("img_down_arrow", 21303, "Lower"), ("img_up_arrow", 21302, "Higher")], [], None, 21295),
    ("6115", "vc_outlets_peek_in", "virtualcontrols_1_14_4_header_csm",
     [("grp_add_1hour_button", 21300, "Add 1 hour"), ("img_turn_off_btn", 27867, "Turn off")], [], None, 21295),
    ("6116", "vc_outlets_summary", "virtualcontrols_1_14_5_header_csm",
     [("img_summary_done", 21295, "Done")], [], None, 21295),
    ("6123", "vc_range_reserve_zero_confirm", "Set the range reserve to 0 %?",
     [("img_set_to_zero", 21296, "Set to 0 %"), ("img_change_to_10", 21299, "Change to 10 %")], [], None,
     under_range_reserve("6123", 27868)),
    ("6124", "vc_range_reserve_100_confirm", "Set the range reserve to 100 %?",
     [("img_set_to_100", 21297, "Set to 100 %"), ("img_change_to_95", 21342, "Change to 95 %")], [], None,
     under_range_reserve("6124", 27868)),
    ("6125", "vc_range_reserve_reduce_propulsion", "A 5 % range reserve reduces propulsion",
     [("img_set_to_5", 21298, "Set to 5 %"), ("img_change_to_10", 21299, "Change to 10 %")], [], None,
     under_range_reserve("6125", 27868)),
    ("6126", "vc_outlets_turn_vehicle_off", "Turn the vehicle off to keep the outlets on",
     [("img_turn_off_ok", 27868, "OK")], [], None, 27868),
    ("6127", "vc_outlets_end_notification", "virtualcontrols_1_14_4_3_dialogHeader_csm",
     [("img_outlets_turn_off", 27867, "Turn off"), ("img_outlets_keep_on", 27868, "Keep on")], [], None, 27868),
    ("6128", "vc_outlets_time_running_out", "virtualcontrols_1_14_4_4V_dialogHeader_csm",
     [("img_add_1hour", 21300, "Add 1 hour"), ("img_running_out_dismiss", 27868, "Dismiss")], [], None, 27868),
    ("6150", "vc_lane_assistance", "virtualcontrols_1_3_h_cardLKA_csm",
     [("img_radio_button_lane_off", 27793, "virtualcontrols_1_4_0_1_DomeOff_csm"),
      ("img_radio_button_lane_on", 27794, "virtualcontrols_1_4_0_1_DomeOn_csm"),
      ("img_checkbox_bzsa", 21394, "dyn_bzsa_lable"), ("img_checkbox_lca", 21395, "virtualcontrols_1_3_7_u_centering_csm")],
     [], None, 27635),
    ("6012", "vc_traction", "virtualcontrols_1_3_0_1_tractionTitle_csm",
     [("img_radio_button_traction_esc_on", 27700, "virtualcontrols_1_0_e_traction_on_csm"),
      ("img_radio_button_traction_Off", 27701, "virtualcontrols_1_3_0_1_TractionOff_csm"),
      ("img_radio_button_traction_esc_off", 27699, "virtualcontrols_1_0_e_traction_esc_off_csm"),
      ("img_radio_button_competitive_on", 27698, "virtualcontrols_1_3_0_1_1_TractionCompetitive_csm")],
     ["img_escon_mfc", "img_tc_off_mfc", "img_tc_escoff_mfc", "img_competetive_mode_mfc"], "img_traction_control", 27635),
    ("6099", "vc_ppm_remaining", "Passive power mode ends soon",
     [("img_ppm_extend", 27888, "Extend")], [], None, 21283),
]

# The universal-remotes start screen: id, file name, title, back event, and
# its list of remote rows and the "Add Remote" row (list id, row size), a
# list without rows of its own (TotalRowCount 0) that the logic fills; the
# renderer files it under "6028_ics_vc_remotestart_list". A
# touch on a row element raises the element's text; the rotary focus draws
# state 1 of the element it stands on.
REMOTES = ("6028", "vc_remotes_start", "virtualcontrols_1_5_F_UGDOTitle_csm", 27605)
REMOTES_LIST = ("ics_vc_remotestart_list", (860, 100))
# Row elements: name, x, y, width, height, picture, touch text.
REMOTE_ROW_IMAGES = [
    ("img_icn_bg_white_small", 10, 10, 680, 80, "11/img_remotes_container_bg.png", "Actuate"),
    ("img_controls_ugdo_edit_normal", 720, 10, 130, 80, "11/btn_remotes_edit_bg.png", "EditRemote"),
    ("img_add_remote", 10, 10, 840, 80, "11/btn_add_remote_normal.png", "AddRemote"),
]
# Each label lies on its row's picture (drawn at the picture's own size, 680
# wide), whichever side of its box the language aligns it to.
REMOTE_ROW_LABELS = [("primary", 40, 20, 620, 40), ("secondary", 40, 60, 620, 30), ("centerLabel", 40, 30, 620, 40),
                     ("default", 40, 30, 620, 40)]

# The selection values that mark a choice button chosen (one value, or a
# tuple of them): the value of the item its generated screen binds while the
# vehicle reports the setting the button chooses, the same value from which
# the control's card and tile show that setting. A choice button not named
# here keeps one look in every state.
CHOSEN_AT = {
    ("6005", "img_radio_button_off"): 2, ("6005", "img_radio_button_on"): 1,
    ("6006", "img_radio_button_off"): 2, ("6006", "img_radio_button_on"): 1,
    # The motion sensor's selection: 1 on, 2 off.
    ("6007", "img_radio_button_sensor_off"): 2, ("6007", "img_radio_button_sensor_on"): 1,
    # The rear gate's height: 1 off / manual, 2 full, 3 custom.
    ("6008", "img_radio_button_Off_manual"): 1, ("6008", "img_radio_button_maxopen"): 2,
    ("6008", "img_radio_button_custom"): 3,
    # Hill descent control's status: 0 off, 1 on, 2 on and active.
    ("6013", "img_radio_button_Off"): 0, ("6013", "img_radio_button_on"): (1, 2),
    ("6019", "img_radio_button_Off"): 2, ("6019", "img_radio_button_on"): 1, ("6019", "img_check_box_auto"): 1,
    ("6021", "img_radio_button_Off"): 2, ("6021", "img_radio_button_on"): 1,
    ("6022", "img_radio_button_Off"): 2, ("6022", "img_radio_button_on"): 1,
    ("6023", "img_radio_button_Off"): 2, ("6023", "img_radio_button_on"): 1,
    ("6024", "img_radio_button_off"): 2, ("6024", "img_radio_button_on"): 1,
    ("6074", "img_radio_button_Off"): 1, ("6074", "img_radio_button_on"): 2,
    ("6094", "img_radio_button_Off"): 1, ("6094", "img_radio_button_on"): 2,
    # The traction mode: 1 traction off, 2 traction and stability off, 3 both
    # on, 4 competitive.
    ("6012", "img_radio_button_traction_esc_on"): 3, ("6012", "img_radio_button_traction_Off"): 1,
    ("6012", "img_radio_button_traction_esc_off"): 2, ("6012", "img_radio_button_competitive_on"): 4,
    # The task lights' check boxes: 1 while the lamp is on.
    ("6027", "img_check_box_left_On"): 1, ("6027", "img_check_box_Right_On"): 1,
    # Lane assistance: lane keep assist 1 on, 2 off; the blind-zone steering
    # assist and lane centring check boxes 2 on (1 off, 0 while lane keep
    # assist is off).
    ("6150", "img_radio_button_lane_off"): 2, ("6150", "img_radio_button_lane_on"): 1,
    ("6150", "img_checkbox_bzsa"): 2, ("6150", "img_checkbox_lca"): 2,
    # Lane keep assist, conversation enhance and the rear control lock: 1 on, 2 off.
    ("6092", "img_radio_button_laneKeepAssist_Off"): 2, ("6092", "img_radio_button_laneKeepAssist_On"): 1,
    ("6161", "img_radio_button_off"): 2, ("6161", "img_radio_button_on"): 1,
    ("6162", "img_radio_button_off"): 2, ("6162", "img_radio_button_on"): 1,
    # The headlights, on their page and in the smart controls' menu: 1 off,
    # 2 automatic, 3 parking lamps, 4 on.
    ("6020", "img_radio_button_headlight_off"): 1, ("6020", "img_radio_button_headlight_auto"): 2,
    ("6020", "img_radio_button_headlight_parking"): 3, ("6020", "img_radio_button_headlight_on"): 4,
    ("6226", "img_radio_button_headlight_off"): 1, ("6226", "img_radio_button_headlight_auto"): 2,
    ("6226", "img_radio_button_headlight_parking"): 3, ("6226", "img_radio_button_headlight_on"): 4,
    # The reminders' check boxes (the headlights' reminder, one-pedal
    # driving shown on the home): 1 while on.
    ("6020", "img_checkbox"): 1, ("6015", "img_checkbox"): 1,
    # The outlets' timer: 1 while set.
    ("6113", "img_timer_toggle_btn"): 1,
    # Front and rear fog lights: 1 both off, 2 both on, 3 front on, 4 rear on.
    ("6025", "img_radio_button_Both_Off"): 1, ("6025", "img_radio_button_Both_On"): 2,
    ("6025", "img_radio_button_Front_On"): 3, ("6025", "img_radio_button_Rear_On"): 4,
    # Auto hold: 1 off, 2 on, 3 always on.
    ("6076", "img_radio_button_auto_hold_off"): 1, ("6076", "img_radio_button_auto_hold_on"): 2,
    ("6076", "img_radio_button_auto_hold_always_on"): 3,
    # One-pedal driving: 1 off, 2 normal, 3 high, 4 enhanced.
    ("6015", "img_radio_button_off"): 1, ("6015", "img_radio_button_on"): 2,
    ("6015", "img_radio_button_high"): 3, ("6015", "img_radio_button_enhanced"): 4,
    # The power-assist steps' automatic deploy: 1 off, 2 on.
    ("6163", "img_radio_btn_power_assist_off"): 1, ("6163", "img_radio_btn_power_assist_on"): 2,
}

# Buttons that their logic marks unusable by a state value: in that state
# the button is drawn greyed (its picture btn_disabled.png; a group's words
# grey too), as the remotes' rows and the camera buttons are, so that a tap that
# does nothing shows why. Keep Power Outlets on: 0 the outlets may be
# started, 1 they are on, 2 the vehicle does not allow them.
# The range reserve's arrows: 1 at the end they move towards (0 %, 100 %);
# the night vision's steps at their end level (1, 7).
UNUSABLE_AT = {("6113", "grp_keep_on_button"): 2, ("6114", "img_down_arrow"): 1, ("6114", "img_up_arrow"): 1,
               ("6170", "img_brightness_decrease"): 1, ("6170", "img_brightness_increase"): 7,
               ("6170", "img_contrast_decrease"): 1, ("6170", "img_contrast_increase"): 7}
GREY_WORDS = '<Font var="body"><TextAlign>2</TextAlign><Color>120,120,120</Color></Font>'

# Screens whose state-bound widgets show more states than the usual five:
# the night-vision levels run from 1 to 7.
STATE_COUNTS = {"6170": 8}

# The development home: buttons standing in for the Android side and the
# climate bar, and the one that shows and hides the widget bench.
HOME = ("70000", "dev_home", "Development home",
        [("img_home_camera", 21206, "Camera"), ("img_home_park_assist", 21212, "Park assist"),
         ("img_home_virtual_controls", 21213, "Controls"), ("img_home_climate", 21215, "Climate"),
         ("img_home_widget_bench", "WidgetBench", "Widgets")])

# The backdrop of the application area (70001), which the controller shows
# while no application of this side is in front: on the desktop it stands in
# for the Android side's screen and says how the applications open. It fills
# the centre display under the main view; the climate strip, the pop-ups and
# the development strip lie over it.
BACKDROP = ("70001", "android_side", "The Android side's screen",
            ["No application of this side is in front: the head unit's Android side",
             "shows its own screen on this display.",
             "Controls, Camera and Park assist in the development strip open the vehicle",
             "controls, the cameras and park assist as the Android side's launcher would;",
             "so does the simulator's App Channel - 52 tab (message type 1)."])
BACKDROP_SIZE = (1824, 880)

# Renderer key codes of the rotary controller -> (focus input, event id):
# the rotations move the focus along the row (3 next, 2 previous) and raise
# their event; the keys only raise theirs (4).
ROTARY_KEYS = [(94, 3, 21224), (95, 2, 21225), (123, 4, 21218), (130, 4, 21219), (109, 4, 21221),
               (116, 4, 21220), (137, 4, 21223), (151, 4, 21222)]

# The screens whose logic moves the focus along their buttons on each
# rotation (the passenger-airbag change dialog, the lane assistance page's
# rows, the lane change alert notice, the remotes' list, the park drawer and
# its choice of the space): two movers would step it twice, and the grid's
# step finds no focus place on the list.
LOGIC_STEPS = {"6167", "6150", "7073", "6028", "7001", "7038", "6111"}

# The pages whose logic keeps the knob's stops in focus row 2 and steps
# between its two places, (2, 1) and (2, 2) (the start by the phone key after
# an accepted PIN): the page's button takes the first place and "Exit" the
# second; the close X, which leaves the page as "Exit" does, is no stop.
SECOND_ROW_STOPS = {"6111"}

# A page's choice buttons: their row under the page's description lines, each
# as high as BUTTON_HEIGHT and at most BUTTON_WIDTH wide, BUTTON_GAP apart.
BUTTON_HEIGHT = 96
BUTTON_WIDTH = 360
BUTTON_GAP = 24
LINE = 48  # the step of a page's lines of text
ICON = 64
# The places of a page's status icons in the top band, between the safety
# icon and the camera bar.
BAND_ICONS = [(64, 40), (120, 40), (176, 40)]
# The top band's icons that are controls, and the event a tap sends: the
# outlets' back arrow goes back one level, as the page's Back key does; Rear
# Automatic Braking's close X closes the page, as the X at the top right does.
BAND_TOUCHES = {("6113", "img_btn_back_powerbase"): 21295, ("6165", "img_controls_rear_breaking_close"): 27635}
# A status icon's pictures (off, on) by a word of its name: the icon of the
# control it tells of ("icon_<glyph>.png", lit "_on", drawn by
# tools/sample_images for every such name a screen gives); the others are
# the light's.
STATUS_PICTURES = [
    ("back", ("icon_back.png", "icon_back.png")),
    ("close", ("icon_close.png", "icon_close.png")),
    ("pintostart", "pin_pad"), ("lockout", "window_lockout"), ("child", "child_lock"),
    ("park_assist", "park_assist"), ("charge_port", "charge_port"), ("dome", "dome_light"), ("lka", "lane"),
    ("high_auto_beam", "auto_high_beam"), ("parking", "parking_lights"),
    ("headlight", "headlights"), ("rear_steering", "rear_steering"), ("range_reserve", "plug"),
    ("light", ("icon_light.png", "icon_light_on.png")),
]


# The icon a page draws in its top band above its title for the control it
# sets: the file of the list row that opens the page (the rows' image table),
# in each of its states, where the other status icons draw the glyph's.
HEAD_ICON_PICTURES = {
    "icn_controls_child": "11/controls_icn_child_safety_locks_normal.png",
    "img_park_assist": "11/controls_icn_park_assist_normal.png",
    "img_control_icn_dome": "11/controls_icn_dome_light_normal.png",
    "img_controls_icn_headlights_u550": "11/controls_icn_headlights_normal.png",
    "img_controls_icn_high_auto_beam": "11/controls_icn_auto_high_beams_normal.png",
    "img_controls_icn_autohold": "11/controls_icn_auto_hold_normal.png",
    "img_auto_parking_assist": "11/icn_drive_park_auto_park_assist_on_normal.png",
    "controls_icn_lockout_normal": "11/controls_icn_window_lockout_normal.png",
    "img_controls_icn_fog_rear": "11/controls_icn_rear_fog_lights_normal.png",
    "img_controls_icn_speed_limiter": "11/controls_icn_speed_limiter_normal.png",
    "img_control_task": "11/controls_icn_task_lights_normal.png",
    "img_controls_icn_rearcontrollock": "11/controls_icn_rear_control_lock_normal.png",
    "img_driving_pedal": "11/controls_icn_one_pedal_driving_normal.png",
    "img_pab": "11/controls_icn_passenger_airbag_normal.png",
    "img_rear_auto_breaking": "11/controls_icn_rear_auto_breaking_normal.png",
    "img_control_lka_bzsa_and_holca": "11/controls_icn_lane_keep_assist_normal.png",
    "img_controls_icn_fog_front": "11/controls_icn_fog_lights_normal.png",
    "img_charge_port_door_release": "11/controls_icn_door_card_normal.png",
}
# The same for a head icon whose widget other pages share (each page's is its
# own control's): the conversation enhance page's icon is named after the
# lockout's, the blind-zone steering page's after lane centering's.
SCREEN_HEAD_ICON_PICTURES = {
    ("6161", "img_control_lockout"): "11/controls_icn_conversation_enhance_normal.png",
    ("6074", "img_lane_centering_icon"): "11/controls_icn_lane_centering_assist_normal.png",
    ("6094", "img_lane_centering_icon"): "11/controls_icn_blind_zone_steering_assist_normal.png",
}


def status_pictures(widget, screen_id=None):
    head = SCREEN_HEAD_ICON_PICTURES.get((screen_id, widget)) or HEAD_ICON_PICTURES.get(widget)
    if head:
        return (head,) * 2
    found = next(
        (pictures for word, pictures in STATUS_PICTURES if word in widget.lower()),
        ("icon_light.png", "icon_light_on.png"))
    return (f"icon_{found}.png", f"icon_{found}_on.png") if isinstance(found, str) else found


def location(x, y):
    return frame.location(x, y)


def size(w, h):
    return frame.size(w, h)


def is_label(name):
    return name.endswith("_csm") or name.startswith("dyn_") or name.startswith("lbl_")


def table_widgets(screen_id, tables=TABLES):
    """The widgets the generated screen binds: name -> (kind, element or None)."""
    widgets = {}
    for table in sorted(tables.glob("*.txt")):
        defines = {}
        current = None
        for line in table.read_text(encoding="utf-8").splitlines():
            if not line.strip() or line.startswith("#"):
                continue
            cols = line.split("\t")
            if cols[0] == "define":
                defines[cols[1]] = cols[2:]
                continue
            if cols[0] == "screen":
                current = cols[1:]
                continue
            if current is None or screen_id not in current:
                continue
            rows = [defines[name] for name in cols[1:]] if cols[0] == "use" else [cols]
            for row in rows:
                if row[0] in ("lambda", "call"):
                    kind, target = row[1], row[2]
                else:
                    kind, target = row[0], row[1]
                group, _, element = target.partition("/")
                entry = widgets.setdefault(group, [kind, set()])
                if element:
                    entry[1].add(element)
                if kind in ("state", "progress"):
                    entry[0] = kind
    return widgets


def bindings(screen_id, tables=TABLES):
    """Widget (or element) name -> the (kind, items) rows that bind it."""
    out = {}
    for table in sorted(tables.glob("*.txt")):
        defines, current = {}, None
        for line in table.read_text(encoding="utf-8").splitlines():
            if not line.strip() or line.startswith("#"):
                continue
            cols = line.split("\t")
            if cols[0] == "define":
                defines[cols[1]] = cols[2:]
            elif cols[0] == "screen":
                current = cols[1:]
            elif current is not None and screen_id in current:
                for row in ([defines[name] for name in cols[1:]] if cols[0] == "use" else [cols]):
                    kind, target, items = (row[1], row[2], row[3:]) if row[0] in ("lambda", "call") else \
                        (row[0], row[1], row[2:])
                    out.setdefault(target.split("/")[-1], []).append((kind, tuple(items)))
    return out


# Values of the sample at start that decide what a screen shows before its
# logic runs: the speed lockout is off, the controls were opened on the centre
# display (not the wake screen), and the system state is not "no IVI".
START_FALSE = {"SpeedLockoutActive", "NoIviStateActive"}
START_TRUE = {"OutsideVirtualSwitchDisplay"}


def is_state(rows):
    """Whether the rows bind the widget's state selector."""
    return any(kind in ("state", "elemstate") for kind, _ in rows)


def hidden_at_start(rows):
    """Whether the visibility rows of a widget hide it with the sample's
    start values."""
    for kind, items in rows:
        if "visible" not in kind or not items:
            continue
        item = items[0]
        negated = item.startswith("!")
        item = item.lstrip("!")
        if item in START_FALSE or item in START_TRUE:
            shown = (item in START_TRUE) != negated
            if not shown:
                return True
    return False


def rotary_keys(screen_id=None, logic_steps=False):
    """The screen's map of the rotary keys to their callbacks: on a screen
    whose logic steps the focus along its buttons itself (LOGIC_STEPS, or
    logic_steps), the rotations only raise their events."""
    steps = logic_steps or screen_id in LOGIC_STEPS
    keys = [(key, 4 if steps and key in (94, 95) else focus_input, event)
            for key, focus_input, event in ROTARY_KEYS]
    return "".join(f"""        <InputScreenMap>
          <UserInput>{key}</UserInput>
          <FocusInput>{focus_input}</FocusInput>
          <FocusCallbackStr>{event}</FocusCallbackStr>
        </InputScreenMap>
""" for key, focus_input, event in keys)


def activity_indicator(widget, x, y):
    """A busy indicator: the spinner the logic starts and stops."""
    spinner = "".join(f"            <SpinnerURL>spinner_{k}.png</SpinnerURL>\n" for k in range(4))
    return f"""        <ActivityIndicatorWidget>
          <ID>{widget}</ID>
          {location(x, y)}
          {size(64, 64)}
          <BackgroundURL>spinner_background.png</BackgroundURL>
          <Spinner>
            <SpinnerLocation><LocationX>8</LocationX><LocationY>8</LocationY></SpinnerLocation>
            <SpinnerSize><SizeW>48</SizeW><SizeH>48</SizeH></SpinnerSize>
{spinner}          </Spinner>
        </ActivityIndicatorWidget>
"""


def image(name, x, y, w, h, url, extra=""):
    return f"""        <ImageWidget>
          <ID>{name}</ID>
          {location(x, y)}
          {size(w, h)}
          <NormalURL>{url}</NormalURL>{extra}
        </ImageWidget>
"""


def label(name, x, y, w, h, text, extra="", font='<Font var="body"/>', screen=None):
    """A label: a text id draws the project's text of its id; any other label
    its text from screen_texts.tsv, else the text given. A label whose words
    the table gives as another id's on this screen (screen_texts.words_of) is
    a group of its name, which the logic shows and hides, holding the label
    of that id."""
    other = texts.words_of(name, screen)
    if other is not None:
        return f"""        <GroupWidget>
          <ID>{name}</ID>
          {location(x, y)}
          {size(w, h)}{extra}
          <LabelElements>
            <ID>{other}</ID>
            {location(0, 0)}
            {size(w, h)}
            {font}
            <Value><Encoding>UTF-8</Encoding></Value>
          </LabelElements>
        </GroupWidget>
"""
    value = texts.value(name, screen, fallback=text or "")
    if value == "<Value><Text></Text></Value>":
        value = "<Value><Encoding>UTF-8</Encoding></Value>"
    return f"""        <LabelWidget>
          <ID>{name}</ID>
          {location(x, y)}
          {size(w, h)}
          {font}
          {value}{extra}
        </LabelWidget>
"""


def words(name, x, y, w, h, text, extra="", screen=None):
    """The words of a button: centred on it, above its picture."""
    return label(name, x, y, w, h, text, extra + "\n          <ZOrder>2</ZOrder>",
                 frame.font("body", 2), screen)


def states(is_text, count=5, pictures=("btn_normal.png", "btn_pressed.png"), name=None, screen=None):
    """Selector states: a label's from screen_texts.tsv (its text in every
    state when the table gives none), an image's pictures (the second for
    state 1)."""
    if is_text:
        return texts.selector_states(name, screen, range(count))
    out = ""
    for value in range(count):
        url = pictures[1] if value == 1 else pictures[0]
        out += f"\n          <SelectorState><DataValue>{value}</DataValue><NormalURL>{url}</NormalURL></SelectorState>"
    return out


def touch(event):
    return f"""
          <InputWidgetMapping>
            <UserInput>TouchPressRelease</UserInput>
            <WidgetCallback>{event}</WidgetCallback>
          </InputWidgetMapping>"""


def enter(event):
    """The knob's Enter on a control with the focus: the control's event."""
    return f"""
          <InputWidgetMapping>
            <UserInput>137</UserInput>
            <WidgetCallback>{event}</WidgetCallback>
          </InputWidgetMapping>"""


# The knob's focus on the close controls (focus row 2): the X draws its focus
# ring, "Exit" its words in the focus colour.
CLOSE_FOCUS = "\n          <FocusURL>icon_close_focus.png</FocusURL>"
EXIT_FOCUS_FONT = '\n          <FocusFont var="body_focus"><TextAlign>4</TextAlign></FocusFont>'


def tab(v, h):
    return f"\n          <TabOrder><TabV>{v}</TabV><TabH>{h}</TabH></TabOrder>"


def alpha(shown):
    return "" if shown else "\n          <Alpha>0</Alpha>"


def group(name, x, y, w, h, elements, extra="", text=None, screen=None, unusable=None):
    """A group: as a button (`text` given), its picture as large as the group
    and its words on it ("lbl_words"), the bound label elements (a status)
    under the words, greyed in the state `unusable` (UNUSABLE_AT); else its
    images as icons in a row and its labels beside them, which in the
    right-to-left languages lie left of the icons (frame.mirrored)."""
    images = sorted(e for e in elements if not is_label(e))
    labels = sorted(e for e in elements if is_label(e))

    def element_label(element, ex, ey, ew, eh, font, fallback="", turned=""):
        value = texts.value(element, screen, fallback=fallback)
        if value == "<Value><Text></Text></Value>":
            value = "<Value><Encoding>UTF-8</Encoding></Value>"
        selector = texts.selector_states(element, screen, indent="            ") if element in elements else ""
        if unusable is not None and element == text:
            selector = selector.replace(f"<DataValue>{unusable}</DataValue>",
                                        f"<DataValue>{unusable}</DataValue>{GREY_WORDS}")
        return f"""          <LabelElements>
            <ID>{element}</ID>
            {location(ex, ey)}
            {size(ew, eh)}
            {font}
            {value}{selector}
            <ZOrder>2</ZOrder>{turned}
          </LabelElements>
"""

    def element_image(element, ex, ey, ew, eh, normal, on, greyed="", turned=""):
        return f"""          <ImageElements>
            <ID>{element}</ID>
            {location(ex, ey)}
            {size(ew, eh)}
            <NormalURL>{normal}</NormalURL>
            <SelectorState><DataValue>0</DataValue><NormalURL>{normal}</NormalURL></SelectorState>
            <SelectorState><DataValue>1</DataValue><NormalURL>{on}</NormalURL></SelectorState>{greyed}{turned}
          </ImageElements>
"""

    def turned(ex, ey, ew):
        return frame.mirrored(ex, ey, ew, w).replace("\n          ", "\n            ")
    body = ""
    if text is not None:
        for element in images or ["img_button_frame"]:
            greyed = "" if unusable is None else (f"\n            <SelectorState><DataValue>{unusable}</DataValue>"
                                                  "<NormalURL>btn_disabled.png</NormalURL></SelectorState>")
            body += element_image(element, 0, 0, w, h, "btn_normal.png", "btn_pressed.png", greyed)
        word_names = [e for e in labels if e == text]
        if word_names:
            body += element_label(text, 12, (h - 40) // 2, w - 24, 40, frame.font("body", 2))
        else:
            top = 8 if labels else (h - 40) // 2
            # Words named by a text id show in the display language.
            words = text if texts.is_text_id(text) else "lbl_words"
            body += element_label(words, 12, top, w - 24, 40, frame.font("body", 2), text)
            for k, element in enumerate(labels):
                body += element_label(element, 12, 48 + 36 * k, w - 24, 36, frame.font("small", 2))
    else:
        for k, element in enumerate(images):
            body += element_image(element, 56 * k, 0, 48, 48, "icon_light.png", "icon_light_on.png",
                                  turned=turned(56 * k, 0, 48) if labels else "")
        left = 56 * len(images)
        for k, element in enumerate(labels):
            body += element_label(element, left, 44 * k, max(40, w - left), 40, '<Font var="body"/>',
                                  turned=turned(left, 44 * k, max(40, w - left)) if images else "")
    return f"""        <GroupWidget>
          <ID>{name}</ID>
          {location(x, y)}
          {size(w, h)}{extra}
{body}        </GroupWidget>
"""


SCREEN_END = """      </Screen>
    </View>
  </Display>
</vzxml>
"""


def screen_head(screen_id, name, comment, background=True):
    """A screen file's opening lines up to its first widget; `comment` is the
    file's comment, which names the script that writes the file."""
    head = f"""<?xml version="1.0" encoding="UTF-8"?>
<!-- {comment} -->
<vzxml>
  <Display>
    <View>
      <Screen>
        <ScreenID>{screen_id}</ScreenID>
        <Name>{name}</Name>
"""
    if background:
        head += "        <BackgroundURL>background.png</BackgroundURL>\n"
    return head


def title_label(title, x=frame.TITLE[0], y=frame.TITLE[1], w=frame.TITLE[2], h=frame.TITLE[3], screen=None,
                extra=""):
    """A page's title: the label of its text id, or "lbl_title" with the text;
    at the mirrored place in the right-to-left languages."""
    name = title if texts.is_text_id(title) else "lbl_title"
    return name, label(name, x, y, w, h, title, extra + frame.mirrored(x, y, w), frame.heading(), screen)


EXIT_LABEL = "apa_3_0_Exit_f_csm"


# The picture of each page's header icon: the control's own, the file the
# list row that opens the page draws (the rows' image table). The logic of
# most of these pages sets the same file when the page shows; the traction
# page's logic sets none, so the screen's picture is the one it shows.
HEADER_PICTURES = {
    "img_liftgate": "11/controls_icn_liftgate_normal.png",
    "img_motion_sensor": "11/controls_icn_motion_normal.png",
    "img_hill": "11/controls_icn_drive_park_hill_descent_control_normal.png",
    "img_lane_keep_assist_normal": "11/icn_voc_lane_keep_assist_normal.png",
    "img_power_assist": "11/controls_icn_power_assist_steps_normal.png",
    "img_traction_control": "11/controls_icn_traction_control_normal.png",
    "img_control_beams": "11/icn_controls_cargo_normal.png",
}


def page_top(screen_id, title, back, icon=None, rows=None):
    """The background, the title (beside the icon, when the page has one) and
    the close X and "Exit" (focus row 2); the
    wake-screen placeholders take the place of X and "Exit" while the
    controls show on the wake screen (hidden at start). Returns the XML and
    the names it made."""
    rows = rows or {}
    out = [rotary_keys(screen_id), image("img_background", 0, 0, *frame.CENTER, "background.png")]
    made = {"img_background"}
    x, y, w, h = frame.TITLE
    if icon:
        picture = HEADER_PICTURES[icon]
        icon_states = states(False, pictures=(picture, picture)) if is_state(rows.get(icon, [])) else ""
        out.append(image(icon, x, y, h, h, picture, icon_states + alpha(not hidden_at_start(rows.get(icon, [])))
                         + frame.mirrored(x, y, h)))
        made.add(icon)
        x, w = x + h + 16, w - h - 16
    title_states = texts.selector_states(title, screen_id) if is_state(rows.get(title, [])) else ""
    name, xml = title_label(title, x, y, w, h, screen_id,
                            title_states + alpha(not hidden_at_start(rows.get(title, []))))
    out.append(xml)
    made.add(name)
    # An X the page hides at start (shown only in another state of the
    # system) takes no stop of the knob: the first stop of the header row is
    # then a frame around "Exit", which closes the page as the X does, so
    # that the knob's key to that stop frames a control that shows. A page
    # whose stops sit in the second row gives its X none either.
    close_hidden = hidden_at_start(rows.get("img_close", []))
    second_row = screen_id in SECOND_ROW_STOPS
    stop = not close_hidden and not second_row
    out.append(image("img_close", *frame.CLOSE, "icon_close.png", ("" if second_row else CLOSE_FOCUS) + (tab(2, 1) if stop else "")
                     + touch(back) + ("" if second_row else enter(back)) + alpha(not close_hidden)))
    # "Exit" is the label the generated screen binds as the page's exit where
    # it binds one (the lane keep pages' apa_3_0_Exit_f_csm).
    exit_label = EXIT_LABEL if EXIT_LABEL in rows else "virtualcontrols_1_1_exitBtn_csm"
    exit_shown = not hidden_at_start(rows.get(exit_label, []))
    out.append(label(exit_label, *frame.EXIT, "Exit", tab(2, 2) + touch(back) + enter(back) + alpha(exit_shown),
                     frame.font("body", 4) + EXIT_FOCUS_FONT))
    made.update({"img_close", exit_label})
    if close_hidden:
        out.append(focus_frame(f"{exit_label}_focus", frame.EXIT, 2, 1, back, shown=exit_shown))
        made.add(f"{exit_label}_focus")
    return "".join(out), made


def wake_screen_groups(bound, made, screen_id):
    """The wake-screen placeholders where the close controls are, hidden at
    start (the sample opens the controls on the centre display)."""
    out = []
    if "grp_placeholder_WakeScreen" in bound and "grp_placeholder_WakeScreen" not in made:
        out.append(f"""        <GroupWidget>
          <ID>grp_placeholder_WakeScreen</ID>
          {location(*frame.CLOSE[:2])}
          {size(*frame.CLOSE[2:])}
          <Alpha>0</Alpha>
          <ImageElements>
            <ID>img_placeholder_WakeScreen</ID>
            {location(0, 0)}
            {size(*frame.CLOSE[2:])}
            <NormalURL>icon_close.png</NormalURL>
            <SelectorState><DataValue>0</DataValue><NormalURL>icon_close.png</NormalURL></SelectorState>
            <SelectorState><DataValue>1</DataValue><NormalURL>icon_close.png</NormalURL></SelectorState>
          </ImageElements>
        </GroupWidget>
""")
        made.add("grp_placeholder_WakeScreen")
    if "grp_placeholder_WakeScreen_mfc" in bound and "grp_placeholder_WakeScreen_mfc" not in made:
        # Where "Exit" stands, two lines high: its words are longer.
        x, y, w, h = frame.EXIT[0], frame.EXIT[1] - 12, frame.EXIT[2], frame.EXIT[3] + 24
        out.append(f"""        <GroupWidget>
          <ID>grp_placeholder_WakeScreen_mfc</ID>
          {location(x, y)}
          {size(w, h)}
          <Alpha>0</Alpha>
          <LabelElements>
            <ID>virtualcontrols_1_0_4_wakeScreenExit_csm</ID>
            {location(0, 0)}
            {size(w, h)}
            {frame.font("body", 4)}
            {texts.value("virtualcontrols_1_0_4_wakeScreenExit_csm", screen_id)}
          </LabelElements>
        </GroupWidget>
""")
        made.add("grp_placeholder_WakeScreen_mfc")
    return "".join(out)


def content_lines(names, made, top, screen_id, rows, width=frame.CONTENT[2], left=frame.CONTENT[0]):
    """Labels one under another from `top` (the page's description lines);
    the details-unavailable note takes the place of the first, hidden at
    start. Returns the XML and the y under the last line."""
    out = []
    y = top
    note = "virtualcontrols_0_0_detailsUnavailable_csm"
    for name in names:
        if name in made or name == note:
            continue
        label_states = texts.selector_states(name, screen_id) \
            if any(k == "state" for k, _ in rows.get(name, [])) else ""
        out.append(label(name, left, y, width, 40, "", label_states + alpha(not hidden_at_start(rows.get(name, []))),
                         screen=screen_id))
        made.add(name)
        y += LINE
    if note in names and note not in made:
        out.append(label(note, left, top, width, 40, "", alpha(not hidden_at_start(rows.get(note, [])))
                         + texts.selector_states(note, screen_id), screen=screen_id))
        made.add(note)
        y = max(y, top + LINE)
    return "".join(out), y


def button_row(buttons, y, bound, screen_id, rows, twins=(), left=frame.CONTENT[0], width=frame.CONTENT[2],
               state_count=5):
    """The choice buttons in a row: each a picture with its words on it (the
    label of its text id, else "lbl_button_<n>"), a group button with its
    bound elements, and the rotary highlights over them. Returns the XML, the
    names made and the places of the buttons."""
    out, made, places = [], set(), []
    n = max(1, len(buttons))
    w = min(BUTTON_WIDTH, (width - BUTTON_GAP * (n - 1)) // n)
    for i, (widget, event, text) in enumerate(buttons):
        x = left + i * (w + BUTTON_GAP)
        places.append((x, y, w, BUTTON_HEIGHT))
        # The button's place in focus row 1 is its focus frame's (below).
        extra = touch(event) + alpha(not hidden_at_start(rows.get(widget, [])))
        if widget.startswith("grp_"):
            elements = bound.get(widget, ["", set()])[1]
            out.append(group(widget, x, y, w, BUTTON_HEIGHT, elements, extra, text, screen_id,
                             UNUSABLE_AT.get((screen_id, widget))))
            made.add(widget)
            continue
        state = ""
        if bound.get(widget, [""])[0] == "state":
            chosen = CHOSEN_AT.get((screen_id, widget), ())
            chosen = chosen if isinstance(chosen, tuple) else (chosen,)
            unusable = UNUSABLE_AT.get((screen_id, widget))
            state = "".join(
                f"\n          <SelectorState><DataValue>{v}</DataValue><NormalURL>"
                f"{'btn_disabled.png' if v == unusable else 'btn_pressed.png' if v in chosen else 'btn_normal.png'}"
                "</NormalURL></SelectorState>"
                for v in range(state_count))
        out.append(image(widget, x, y, w, BUTTON_HEIGHT, "btn_normal.png", extra + state))
        name = text if texts.is_text_id(text) or text.startswith("dyn_") else f"lbl_button_{i + 1}"
        label_states = texts.selector_states(name, screen_id) \
            if any(k == "state" for k, _ in rows.get(name, [])) else ""
        out.append(words(name, x + 12, y + (BUTTON_HEIGHT - 40) // 2, w - 24, 40, text,
                         label_states + alpha(not hidden_at_start(rows.get(name, []))), screen_id))
        made.update({widget, name})
    out.append(focus_frames(buttons, places, twins, rows, 2 if screen_id in SECOND_ROW_STOPS else 1))
    made.update(twins[:len(places)])
    return "".join(out), made, places


# How far a focus frame lies outside its control: clear of the control's
# edge, so that it shows on a chosen (filled) button too.
FRAME_MARGIN = 6


def focus_frame(name, place, v, h, event, shown=True):
    """The knob's focus frame of a control at `place`: transparent until the
    focus is on it, then a frame around the control (the control and its
    words stay seen); it holds the control's place (v, h) on the focus grid
    and takes the knob's Enter as a tap on the control. Touches pass through
    it to the control."""
    x, y, w, h_ = place
    x, y, w, h_ = x - FRAME_MARGIN, y - FRAME_MARGIN, w + 2 * FRAME_MARGIN, h_ + 2 * FRAME_MARGIN
    return image(name, x, y, w, h_, "11/list_transparent.png", f"""
          <FocusURL>row_frame_{w}x{h_}.png</FocusURL>{tab(v, h)}
          <InputWidgetMapping>
            <UserInput>137</UserInput>
            <WidgetCallback>{event}</WidgetCallback>
          </InputWidgetMapping>{alpha(shown)}
          <ZOrder>3</ZOrder>""")


def focus_frames(buttons, places, twins, rows, focus_row=1):
    """The focus frames of a row of buttons, in focus row `focus_row`: a
    button's rotary highlight twin where the logic has one (it shows the twins
    in rotary mode only), else a frame of its own, shown as long as its button
    is."""
    out = []
    for i, ((widget, event, _), place) in enumerate(zip(buttons, places)):
        if i < len(twins):
            out.append(focus_frame(twins[i], place, focus_row, i + 1, event, shown=False))
        else:
            out.append(focus_frame(f"{widget}_focus", place, focus_row, i + 1, event,
                                   shown=not hidden_at_start(rows.get(widget, []))))
    return "".join(out)


def icon_row(bound, made, y, screen_id, rows, left=frame.CONTENT[0], places=()):
    """The other bound widgets: touch areas (transparent) over the button of
    their name, dividers as one line under the buttons, groups and images as
    icons in a row, progress bars under them."""
    out = []
    x = left
    band = list(BAND_ICONS)
    for widget, (kind, elements) in sorted(bound.items()):
        if widget in made:
            continue
        shown = alpha(not hidden_at_start(rows.get(widget, [])))
        if kind == "progress":
            out.append(f"""        <ProgressBarWidget>
          <ID>{widget.split("_", 1)[1]}</ID>
          {location(left, y + ICON + 24)}
          {size(600, 16)}
          <Orientation>0</Orientation>
          <HousingURL>progress_housing.png</HousingURL>
          <ProgressBarURL>progress_fill.png</ProgressBarURL>
        </ProgressBarWidget>
""")
        elif widget.startswith("grp_") or elements:
            out.append(group(widget, x, y, 56 * max(1, len([e for e in elements if not is_label(e)])) + 240, ICON,
                             elements, shown, screen=screen_id))
            x += 56 * max(1, len(elements)) + 264
        elif is_label(widget):
            out.append(label(widget, x, y, 400, 40, "", shown, screen=screen_id))
            x += 424
        elif "divider" in widget:
            line_y = places[0][1] + places[0][3] + 12 if places else y - 12
            state = states(False, pictures=("row_separator.png",) * 2) if kind == "state" else ""
            out.append(image(widget, left, line_y, frame.CONTENT[2], 2, "row_separator.png", state + shown))
        elif "transparent" in widget or widget.startswith("img_bg"):
            state = states(False, pictures=("11/list_transparent.png",) * 2) if kind == "state" else ""
            out.append(image(widget, left, y, ICON, ICON, "11/list_transparent.png", state + shown))
        else:
            # The page's status icons stand in the top band left of the
            # camera bar, clear of the safety icon; more of them in the row.
            pictures = status_pictures(widget, screen_id)
            state = states(False, pictures=pictures) if kind == "state" else ""
            if band:
                bx, by = band.pop(0)
                event = BAND_TOUCHES.get((screen_id, widget))
                out.append(image(widget, bx, by, 48, 48, pictures[0], state + shown + (touch(event) if event else "")))
            else:
                out.append(image(widget, x, y, ICON, ICON, pictures[0], state + shown))
                x += ICON + 32
        made.add(widget)
    return out


def hour_list():
    """The outlets' hour picker, right of the page's lines: three rows seen at
    a time, filled by the logic with a blank row, the hours 1 to 24 and a
    blank row, in the six layouts it names; settling on a row reports it to
    the logic. A row's hour is one of four labels as the logic writes it: the
    chosen hour ("primary") larger, the hours of a timer switched off
    ("_disabled") greyed."""
    grey = "<Color>120,120,120</Color>"
    labels = ""
    for name, points, colour in (("default", 24, ""), ("primary", 32, ""), ("default_disabled", 24, grey),
                                 ("primary_disabled", 32, grey)):
        font = f'<Font var="{"body" if points == 24 else "title"}"/>' if not colour else \
            f"<Font><Name>DejaVuSans</Name><Size>{points}</Size>{colour}<TextDirection>1</TextDirection></Font>"
        labels += f"""            <LabelElements>
              <ID>{name}</ID>
              {location(20, 10)}
              {size(160, 40)}
              {font}
            </LabelElements>
"""
    layouts = ""
    for layout in ("default_layout", "normal_layout", "disabled_default_layout", "disabled_normal_layout",
                   "default_without_seperator_layout", "normal_without_seperator_layout"):
        # The hours lie on a dark card, where the greyed ones' words stand out too.
        layouts += f"""          <RowLayout>
            <RowLayoutID>{layout}</RowLayoutID>
            {size(200, 60)}
            <NormalURL>card_dark.png</NormalURL>
            <FocusURL>card_focus.png</FocusURL>
          </RowLayout>
          <ElementData>
            <RowLayoutID>{layout}</RowLayoutID>
{labels}          </ElementData>
"""
    xml = f"""        <ListWidget>
          <ListID>ics_virtualcontrols_outlets_start_screen_list</ListID>
          {location(*HOUR_LIST[:2])}
          {size(200, 180)}
          <ZOrder>1</ZOrder>
          <TotalRowCount>0</TotalRowCount>
          <Orientation>0</Orientation>
{layouts}        </ListWidget>
"""
    return xml, {"ics_virtualcontrols_outlets_start_screen_list"}


def range_gauge():
    """The range-reserve ring, right of the page's lines: the drawing the
    logic's gauge paints, its housing and thumb, and the progress bar the
    generated screen fills (filed under the screen's id, so its name stays
    apart from the drawing's)."""
    x, y = GAUGE
    xml = f"""        <CustomDrawingWidget>
          <ID>img_battery_level_progressbar</ID>
          {location(x, y)}
          {size(400, 400)}
          <ZOrder>1</ZOrder>
        </CustomDrawingWidget>
""" + image("img_progressbar_housing", x, y, 400, 400, "progress_housing.png", "\n          <Alpha>0</Alpha>") + \
        image("dao_thumb_img", x + 180, y, 40, 40, "row_focus.png", "\n          <Alpha>0</Alpha>") + \
        f"""        <ProgressBarWidget>
          <ID>img_battery_level_progressbar</ID>
          {location(x, y + 420)}
          {size(400, 16)}
          <Orientation>0</Orientation>
          <HousingURL>progress_housing.png</HousingURL>
          <ProgressBarURL>progress_fill.png</ProgressBarURL>
        </ProgressBarWidget>
"""
    return xml, {"img_battery_level_progressbar", "img_progressbar_housing", "dao_thumb_img",
                 "6114_img_battery_level_progressbar"}


# Widgets beyond the common layout, by screen, right of the page's lines,
# which keep to the width given.
HOUR_LIST = (1512, frame.CONTENT[1], 200, 180)
GAUGE = (1312, frame.CONTENT[1])
EXTRAS = {"6113": (hour_list, 1400), "6114": (range_gauge, 1200)}


def screen_file(screen_id, name, title, buttons, twins, icon, back, note):
    """A page of choice buttons: the frame (title, close controls), the
    description lines, the buttons with their words, and the other widgets
    its generated screen binds."""
    bound = table_widgets(screen_id)
    rows = bindings(screen_id)
    out = [screen_head(screen_id, name, f"""{note} Written by tools/sample_screens/toggle_screens.py: change the
     script, not this file.""")]
    top, made = page_top(screen_id, title, back, icon, rows=rows)
    if screen_id == "6015":
        # The header row's stops: the back button first (KEY UP), "Exit"
        # (KEY DOWN), the X last, which the logic frames only while the
        # controls cannot be operated.
        assert tab(2, 1) in top and tab(2, 2) in top
        top = top.replace(tab(2, 1), tab(2, 3))
    out.append(top)
    if screen_id == "6015":
        # The back button, hidden when the screen was opened from the snack bar:
        # back to the drive and park list, where the close leaves the controls.
        out.append(image("img_btn_back_opd", *frame.TOP_SLOTS[1], "icon_back.png",
                         "\n          <FocusURL>icon_back_focus.png</FocusURL>" + tab(2, 1) + touch(27635) +
                         enter(27635)))
        made.add("img_btn_back_opd")
    out.append(wake_screen_groups(bound, made, screen_id))
    words_of = {text for _, _, text in buttons}
    lines = [n for n in sorted(bound) if is_label(n) and n not in words_of and n not in made]
    if screen_id == "6013":
        lines.append("dyn_HillDescent_Description_csm")
    extra, width = EXTRAS.get(screen_id, (None, frame.CONTENT[2]))
    if extra:
        widgets, names = extra()
        out.append(widgets)
        made.update(names)
    xml, y = content_lines(lines, made, frame.CONTENT[1], screen_id, rows, width)
    out.append(xml)
    xml, names, places = button_row(buttons, y + 24, bound, screen_id, rows, twins, width=width,
                                    state_count=STATE_COUNTS.get(screen_id, 5))
    out.append(xml)
    made.update(names)
    below = y + 24 + BUTTON_HEIGHT + 40
    out.extend(icon_row(bound, made, below, screen_id, rows, places=places))
    out.append(SCREEN_END)
    return "".join(out)


# List screens: id, file name, title, lists (list name, x, row layouts),
# the page's own controls beside its close controls (the (row, position) of
# their focus stop, widget, picture, touch event), icon widget, back event. A row layout is its name, row height and elements: labels by
# name, images by name with the event text a touch reports ("" for none) and
# whether it has a focused state.
CARD_LABELS = ["primary", "centerLabel", "sub_title", "secondary", "secondaryBold", "third", "thirdBold"]
CARD_IMAGES = [("img_icon", "", False), ("img_card_control", "", True), ("img_binary_line", "", False),
               ("img_launcher", "Launcher", True), ("img_forward_arrow_x", "", False),
               ("img_radio_button_X", "radiobuttonX", False), ("img_radio_button_Y", "radiobuttonY", False),
               ("img_Off_transparent", "", True), ("img_On_transparent", "", True)]
CHECK_LABELS = ["default", "centerLabel", "default_disabled"]
CHECK_IMAGES = [("img_radio_button_X", "radiobuttonX", False), ("img_row_transparent", "", False)]
CARD_ROW = ("two_row_normal_layout", 120, CARD_LABELS, CARD_IMAGES)
# Two lists side by side, each as wide as LIST_WIDTH.
LIST_WIDTH = (frame.CONTENT[2] - BUTTON_GAP) // 2
LIST_RIGHT = frame.CONTENT[0] + LIST_WIDTH + BUTTON_GAP
LISTS = [
    ("6077", "vc_park", "virtualcontrols_1_0_park_csm",
     [("virtual_park_list_view", frame.CONTENT[0], [CARD_ROW]), ("virtual_park_list2_view", LIST_RIGHT, [CARD_ROW])],
     [((1, 3), "img_park_settings", "icon_gear.png", 27787)], None, 27605),
    ("6026", "vc_cargo_lights", "virtualcontrols_1_4_cargo_csm",
     [("virtual_cargo_lights_list_view", frame.CONTENT[0],
       [("normal_layout", 80, CHECK_LABELS, CHECK_IMAGES), ("disabled_layout", 80, CHECK_LABELS, CHECK_IMAGES)])],
     [], "img_control_beams", 27604),
]

# Where each element sits in a row: labels down the middle, images along it.
HALF = LIST_WIDTH // 2
LABEL_SLOTS = {"primary": (90, 6), "centerLabel": (90, 40), "sub_title": (90, 40), "default": (90, 20),
               "default_disabled": (90, 20), "secondary": (130, 74), "secondaryBold": (130, 74),
               "third": (HALF + 50, 74), "thirdBold": (HALF + 50, 74)}
# A check row's name stands level with its check box whether the row is ticked
# or not: the logic writes a ticked row's name into "centerLabel".
CHECK_LABEL_SLOTS = {**LABEL_SLOTS, "centerLabel": LABEL_SLOTS["default"]}
IMAGE_SLOTS = {"img_icon": (10, 10, 64, 64), "img_card_control": (0, 0, LIST_WIDTH, 116),
               "img_binary_line": (80, 68, LIST_WIDTH - 100, 2), "img_launcher": (LIST_WIDTH - 200, 20, 160, 44),
               "img_forward_arrow_x": (LIST_WIDTH - 34, 30, 24, 24), "img_radio_button_X": (20, 14, 48, 48),
               "img_Off_transparent": (80, 70, HALF - 90, 44), "img_On_transparent": (HALF + 10, 70, HALF - 90, 44),
               "img_radio_button_Y": (HALF + 10, 74, 32, 32), "img_row_transparent": (0, 0, LIST_WIDTH, 76)}
# The pictures of the row elements until the logic sets their own.
ELEMENT_PICTURES = {"img_card_control": "card_normal.png", "img_launcher": "btn_normal.png",
                    "img_Off_transparent": "11/list_transparent.png", "img_On_transparent": "11/list_transparent.png",
                    "img_row_transparent": "11/list_transparent.png", "img_binary_line": "row_separator.png",
                    "img_forward_arrow_x": "arrow_down.png"}


def row_focus_picture(w, h, bottom):
    """The knob's focus picture of a list row element of w x h: a list draws a
    row element's picture at the picture's own size, so it has the element's
    size (tools/sample_images draws one per size named). The element at the
    bottom of its row shows the focused card, one above others only a frame."""
    return f"row_{'focus' if bottom else 'frame'}_{w}x{h}.png"


def list_element_image(name, event, focused):
    x, y, w, h = IMAGE_SLOTS[name]
    mapping = f"""
              <InputWidgetMapping>
                <UserInput>78</UserInput>
                <WidgetCallback>{event}</WidgetCallback>
              </InputWidgetMapping>""" if event else ""
    picture = ELEMENT_PICTURES.get(name, "icon_light.png")
    bottom = name in ("img_card_control", "img_row_transparent")
    state = (f"\n              <SelectorState><DataValue>0</DataValue><NormalURL>{picture}</NormalURL></SelectorState>"
             f"\n              <SelectorState><DataValue>1</DataValue><NormalURL>{row_focus_picture(w, h, bottom)}"
             "</NormalURL></SelectorState>" if focused else "")
    z = "" if bottom else "\n              <ZOrder>1</ZOrder>"
    return f"""            <ImageElements>
              <ID>{name}</ID>
              {location(x, y)}
              {size(w, h)}
              <NormalURL>{picture}</NormalURL>{state}{z}{mapping}
            </ImageElements>
"""


def dynamic_list(list_name, x, layouts, tab_v, tab_h, top=frame.CONTENT[1]):
    # A list without a row count is a dynamic one: its rows come from the logic.
    out = [f"""        <ListWidget>
          <ListID>{list_name}</ListID>
          {location(x, top)}
          {size(LIST_WIDTH, frame.CONTENT[1] + frame.CONTENT[3] - top)}
          <TotalRowCount>0</TotalRowCount>
          <Orientation>0</Orientation>
          <FocusedRow>0</FocusedRow>{tab(tab_v, tab_h)}
"""]
    for name, height, _, _ in layouts:
        out.append(f"""          <RowLayout>
            <RowLayoutID>{name}</RowLayoutID>
            {size(LIST_WIDTH, height)}
            <RowSpacing>4</RowSpacing>
            <NormalURL>row_normal.png</NormalURL>
            <FocusURL>row_focus.png</FocusURL>
          </RowLayout>
""")
    for name, _, labels, images in layouts:
        out.append(f"""          <ElementData>
            <RowLayoutID>{name}</RowLayoutID>
""")
        for text in labels:
            lx, ly = (CHECK_LABEL_SLOTS if images is CHECK_IMAGES else LABEL_SLOTS)[text]
            # An option's label stands right of its radio button in every
            # language: its text keeps to the left of its box, beside it (a
            # card's options, and each row of a list of check rows).
            option = text.startswith(("second", "third"))
            beside = option or images is CHECK_IMAGES
            font = '<Font var="small"><TextDirection>0</TextDirection></Font>' if beside else '<Font var="small"/>'
            out.append(f"""            <LabelElements>
              <ID>{text}</ID>
              {location(lx, ly)}
              {size(HALF - 140 if option else LIST_WIDTH - 300, 32)}
              {font}
              <ZOrder>2</ZOrder>
            </LabelElements>
""")
        for image_name, event, focused in images:
            out.append(list_element_image(image_name, event, focused))
        out.append("          </ElementData>\n")
    out.append("""          <ListInputWidgetMapping>
            <UserInput>94</UserInput>
            <WidgetInput>0</WidgetInput>
            <EventCallbackString>21224</EventCallbackString>
          </ListInputWidgetMapping>
          <ListInputWidgetMapping>
            <UserInput>95</UserInput>
            <WidgetInput>1</WidgetInput>
            <EventCallbackString>21225</EventCallbackString>
          </ListInputWidgetMapping>
        </ListWidget>
""")
    return "".join(out)


def list_screen_file(screen_id, name, title, lists, stops, icon, back):
    out = [screen_head(screen_id, name, f"""A virtual-controls list screen whose rows its logic builds. Written by
     tools/sample_screens/toggle_screens.py: change the script, not this file.""")]
    rows = bindings(screen_id)
    bound = table_widgets(screen_id)
    top, made = page_top(screen_id, title, back, icon, rows=rows)
    out.append(top)
    out.append(wake_screen_groups(bound, made, screen_id))
    # The page's own controls beside the close controls, each with its
    # picture and the event its touch raises.
    for k, ((v, h), widget, picture, event) in enumerate(stops):
        x, y, w, h_ = frame.TOP_SLOTS[k]
        out.append(image(widget, x, y, w, h_, picture, tab(v, h) + touch(event)))
        made.add(widget)
    lines = [n for n in sorted(bound) if is_label(n) and n not in made]
    xml, y = content_lines(lines, made, frame.CONTENT[1], screen_id, rows)
    out.append(xml)
    for i, (list_name, x, layouts) in enumerate(lists):
        out.append(dynamic_list(list_name, x, layouts, 1, i + 1, y))
        made.add(list_name)
    out.extend(icon_row(bound, made, frame.CONTENT[1] + frame.CONTENT[3] - ICON, screen_id, rows,
                        left=frame.CONTENT[0] + frame.CONTENT[2] - 4 * (ICON + 32)))
    out.append(SCREEN_END)
    return "".join(out)


def remotes_list(at):
    list_id, (w, h) = REMOTES_LIST
    images = "".join(f"""            <ImageElements>
              <ID>{name}</ID>
              {location(x, y)}
              {size(iw, ih)}
              <NormalURL>{url}</NormalURL>
              <SelectorState><DataValue>0</DataValue><NormalURL>{url}</NormalURL></SelectorState>
              <SelectorState><DataValue>1</DataValue><NormalURL>{row_focus_picture(iw, ih, True)}</NormalURL></SelectorState>{
                  "" if text is None else touch(text).replace(chr(10) + "          ", chr(10) + "              ")}
            </ImageElements>
""" for name, x, y, iw, ih, url, text in REMOTE_ROW_IMAGES)
    labels = "".join(f"""            <LabelElements>
              <ID>{name}</ID>
              {location(x, y)}
              {size(lw, lh)}
              <Font var="body"/>
              <Value><Encoding>UTF-8</Encoding></Value>
              <ZOrder>1</ZOrder>
            </LabelElements>
""" for name, x, y, lw, lh in REMOTE_ROW_LABELS)
    return f"""        <ListWidget>
          <ListID>{list_id}</ListID>
          {location(*at)}
          {size(w, 5 * h + 40)}
          <TotalRowCount>0</TotalRowCount>
          <RowLayout>
            <RowLayoutID>normal_layout</RowLayoutID>
            {size(w, h)}
            <RowSpacing>8</RowSpacing>
            <NormalURL>row_normal.png</NormalURL>
            <FocusURL>row_focus.png</FocusURL>
          </RowLayout>
          <ElementData>
            <RowLayoutID>normal_layout</RowLayoutID>
{labels}{images}          </ElementData>
        </ListWidget>
"""


def remotes_file(screen_id, name, title, back):
    """The start screen: title, the remotes list, close and exit (focus row 2)
    and the widgets its generated screen binds, beside the list."""
    out = [screen_head(screen_id, name, f"""The list of the stored universal remotes and the "Add Remote" row, which
     the screen logic fills. Written by tools/sample_screens/toggle_screens.py:
     change the script, not this file.""")]
    rows = bindings(screen_id)
    bound = table_widgets(screen_id)
    top, made = page_top(screen_id, title, back, rows=rows)
    out.append(top)
    out.append(wake_screen_groups(bound, made, screen_id))
    out.append(remotes_list((frame.CONTENT[0], frame.CONTENT[1])))
    right = frame.CONTENT[0] + REMOTES_LIST[1][0] + 56
    lines = [n for n in sorted(bound) if is_label(n) and n not in made]
    xml, y = content_lines(lines, made, frame.CONTENT[1], screen_id, rows, frame.CONTENT[2] - right + frame.CONTENT[0],
                           right)
    out.append(xml)
    out.extend(icon_row(bound, made, y + 24, screen_id, rows, left=right))
    out.append(SCREEN_END)
    return "".join(out)


def home_file(screen_id, name, title, buttons):
    """The development home: a strip of small buttons, each with its label."""
    out = [screen_head(screen_id, name, f"""{title}: its buttons open the vehicle controls, park assist, the camera and
     the climate bar as the Android side and the climate bar would, and show or
     hide the widget bench (70010). Written by
     tools/sample_screens/toggle_screens.py: change the script, not this file.""", background=False)]
    for i, (widget, event, text) in enumerate(buttons):
        x = i * 145
        out.append(image(widget, x, 4, 140, 40, "btn_normal.png", touch(event)))
        # Centred on its button in every language (the strip stays English).
        out.append(label(f"lbl_{widget}", x + 10, 8, 120, 32, text).replace(
            '<Font var="body"/>', '<Font var="small"><TextAlign>2</TextAlign></Font>'))
    out.append("""      </Screen>
    </View>
  </Display>
</vzxml>
""")
    return "".join(out)


def backdrop_file(screen_id, name, title, lines):
    """The backdrop: a picture over the whole display, its title and lines of
    text; no widget takes a touch, so a tap on it reaches no screen below."""
    width, height = BACKDROP_SIZE
    out = [screen_head(screen_id, name, f"""{title} ({screen_id}): the backdrop of the application area, shown while no
     application of this side is in front; it stands in for the Android side's
     screen. Written by tools/sample_screens/toggle_screens.py: change the
     script, not this file.""", background=False)]
    out.append(image("img_backdrop", 0, 0, width, height, "android_backdrop.png"))
    # The title in the title's size, left-aligned like the lines below it.
    out.append(label("lbl_title", 120, 140, width - 240, 64, title).replace(
        '<Font var="body"/>', "<Font><Name>DejaVuSans</Name><Size>32</Size><Color>255,255,255</Color>"
                              "<TextDirection>1</TextDirection></Font>"))
    for i, text in enumerate(lines):
        out.append(label(f"lbl_line_{i + 1}", 120, 240 + i * 52 + (24 if i >= 2 else 0), width - 240, 44, text))
    out.append(SCREEN_END)
    return "".join(out)


def files():
    out = {}
    for screen_id, name, title, buttons, twins, icon, back in TOGGLES:
        out[SCREENS / f"{name}.xml"] = screen_file(
            screen_id, name, title, buttons, twins, icon, back,
            f"{title}: a virtual-controls screen of choice buttons with their rotary highlights.")
    for screen_id, name, title, lists, stops, icon, back in LISTS:
        out[SCREENS / f"{name}.xml"] = list_screen_file(screen_id, name, title, lists, stops, icon, back)
    screen_id, name, title, buttons = HOME
    out[SCREENS / f"{name}.xml"] = home_file(screen_id, name, title, buttons)
    screen_id, name, title, back = REMOTES
    out[SCREENS / f"{name}.xml"] = remotes_file(screen_id, name, title, back)
    screen_id, name, title, lines = BACKDROP
    out[SCREENS / f"{name}.xml"] = backdrop_file(screen_id, name, title, lines)
    return out


def sync(made):
    """Writes the files, or with --check reports those that differ."""
    check = made_files.read_arguments()
    stale = []
    for path, text in made.items():
        if check:
            if not path.exists() or path.read_text(encoding="utf-8") != text:
                stale.append(path.name)
            continue
        path.write_text(text, encoding="utf-8")
    return made_files.said_checked(len(made), stale) if check else 0


def main():
    made_files.read_arguments()  # the usage before any work
    return sync(files())


if __name__ == "__main__":
    sys.exit(main())
