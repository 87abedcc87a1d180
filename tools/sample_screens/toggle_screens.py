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

ROOT = pathlib.Path(__file__).resolve().parents[2]
SCREENS = ROOT / "sample/project/screens"
TABLES = ROOT / "tools/generated_screens/screens/virtual_controls"

# id, file name, title, buttons (widget, event id, label), highlight twins,
# icon widget, back event (the close image's touch).
TOGGLES = [
    ("6005", "vc_child_safety_locks", "Child safety locks",
     [("img_radio_button_off", 27627, "Off"), ("img_radio_button_on", 27628, "On")],
     ["img_off_mfc", "img_on_mfc"], None, 27634),
    ("6006", "vc_power_window_lockout", "Power window lockout",
     [("img_radio_button_off", 27669, "Off"), ("img_radio_button_on", 27670, "On")],
     ["img_off_mfc", "img_on_mfc"], None, 27634),
    ("6008", "vc_power_liftgate_height", "Power rear gate height",
     [("img_radio_button_Off_manual", 27668, "Off / manual"), ("img_radio_button_custom", 27665, "Custom"),
      ("img_radio_button_maxopen", 27667, "Max open")],
     ["img_off_mfc", "img_custom_mfc", "img_maxopen_mfc"], "img_liftgate", 27634),
    ("6022", "vc_fog_lights", "Fog lights",
     [("img_radio_button_Off", 27639, "Off"), ("img_radio_button_on", 27640, "On")],
     ["img_off_mfc", "img_on_mfc"], None, 27604),
    ("6023", "vc_front_fog_lights", "Front fog lights",
     [("img_radio_button_Off", 27639, "Off"), ("img_radio_button_on", 27640, "On")],
     ["img_off_mfc", "img_on_mfc"], None, 27604),
    ("6024", "vc_rear_fog_lights", "Rear fog lights",
     [("img_radio_button_off", 27672, "Off"), ("img_radio_button_on", 27673, "On")],
     ["img_off_mfc", "img_on_mfc"], None, 27604),
    ("6025", "vc_front_rear_fog_lights", "Front and rear fog lights",
     [("img_radio_button_Both_Off", 27611, "Both off"), ("img_radio_button_Both_On", 27612, "Both on"),
      ("img_radio_button_Front_On", 27613, "Front on"), ("img_radio_button_Rear_On", 27615, "Rear on")],
     ["img_bothoff_mfc", "img_bothon_mfc", "img_fronton_mfc", "img_rearon_mfc"], None, 27604),
    ("6021", "vc_auto_high_beams", "Automatic high beams",
     [("img_radio_button_Off", 27606, "Off"), ("img_radio_button_on", 27607, "On")],
     ["img_off_mfc", "img_on_mfc"], None, 27604),
    ("6007", "vc_motion_sensor", "Motion sensor",
     [("img_radio_button_sensor_off", 21274, "Off"), ("img_radio_button_sensor_on", 21275, "On")],
     ["img_off_mfc", "img_on_mfc"], "img_motion_sensor", 27635),
    ("6013", "vc_hill_descent_control", "Hill descent control",
     [("img_radio_button_Off", 27650, "Off"), ("img_radio_button_on", 27651, "On")],
     ["img_off_mfc", "img_on_mfc"], "img_hill", 27635),
    ("6074", "vc_lane_centering_assist", "Lane centring assist",
     [("img_radio_button_Off", 27766, "Off"), ("img_radio_button_on", 27765, "On")],
     ["img_off_mfc", "img_on_mfc"], None, 27635),
    ("6076", "vc_auto_hold", "Auto hold",
     [("img_radio_button_auto_hold_off", 27769, "Off"), ("img_radio_button_auto_hold_on", 27770, "On"),
      ("img_radio_button_auto_hold_always_on", 27771, "Always on")],
     ["img_off_mfc", "img_on_mfc", "img_auto_mfc"], None, 27604),
    ("6138", "vc_charge_port_door", "Charge port door",
     [("grp_img_launch_btn", 27829, "Open / close")], [], None, 27634),
    ("6092", "vc_lane_keep_assist", "Lane keep assist",
     [("img_radio_button_laneKeepAssist_Off", 27783, "Off"), ("img_radio_button_laneKeepAssist_On", 27784, "On")],
     ["img_off_mfc", "img_on_mfc"], "img_lane_keep_assist_normal", 27635),
    ("6094", "vc_lane_keep_assist_bzsa", "Blind zone steering assist",
     [("img_radio_button_Off", 27788, "Off"), ("img_radio_button_on", 27789, "On")],
     ["img_off_mfc", "img_on_mfc"], None, 27635),
    ("6137", "vc_speed_limiter", "Speed limiter",
     [("grp_img_launch_btn", 27825, "Open")], [], None, 27635),
    ("6014", "vc_auto_park_assist", "Auto park assist",
     [("img_auto_park_assist_launch", 27609, "Start")], [], None, 27635),
    ("6016", "vc_park_assist", "Park assist",
     [("grp_img_park_btn", 27663, "Park assist")], [], None, 27635),
    ("6165", "vc_rear_auto_braking", "Rear automatic braking",
     [("grp_img_rab_btn", 27854, "Rear braking")], [], None, 27635),
    ("6015", "vc_one_pedal_driving", "One-pedal driving",
     [("img_radio_button_off", 27660, "Off"), ("img_radio_button_on", 27718, "On"),
      ("img_radio_button_high", 27657, "High"), ("img_radio_button_enhanced", 27719, "Enhanced"),
      ("img_checkbox", 27781, "Show in app tray")],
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
     [], None, 27635),
    ("6160", "vc_rear_steering_diagonal_dialog", "Use the diagonal driving mode?",
     [("img_diagonal_enable", 27836, "Enable"), ("img_diagonal_cancel", 27837, "Cancel")], [], None, 27837),
    # The safety settings opened from the safety page's cards, and the
    # running boards' settings opened from the home cards.
    ("6161", "vc_conversation_enhance", "Conversation enhance",
     [("img_radio_button_off", 27843, "Off"), ("img_radio_button_on", 27842, "On")],
     ["img_off_mfc", "img_on_mfc"], None, 27841),
    ("6162", "vc_rear_control_lock", "Rear control lock",
     [("img_radio_button_off", 27845, "Off"), ("img_radio_button_on", 27846, "On")],
     ["img_off_mfc", "img_on_mfc"], None, 27841),
    ("6163", "vc_power_assist_steps", "Power assist steps",
     [("img_radio_btn_power_assist_off", 27849, "Automatic off"), ("img_radio_btn_power_assist_on", 27850, "Automatic on"),
      ("grp_img_deploy_btn", 27851, "Deploy"), ("grp_img_stow_btn", 27852, "Stow")],
     [], "img_power_assist", 27605),
    ("6166", "vc_passenger_airbag", "Passenger airbag",
     [("grp_img_passinger_btn", 27856, "Change")], [], None, 27841),
    ("6167", "vc_passenger_airbag_change", "Change the passenger airbag?",
     [("img_pab_change", 27858, "Change"), ("img_pab_cancel", 27859, "Cancel")], [], None, 27859),
    ("6019", "vc_dome_light", "Dome light",
     [("img_radio_button_Off", 27631, "Off"), ("img_radio_button_on", 27632, "On"),
      ("img_check_box_auto", 27630, "Auto")],
     ["img_off_mfc", "img_on_mfc", "img_auto_mfc"], None, 27604),
    ("6020", "vc_headlights", "Headlights",
     [("img_radio_button_headlight_off", 27644, "Off"), ("img_radio_button_headlight_auto", 27643, "Auto"),
      ("img_radio_button_headlight_parking", 27647, "Parking"), ("img_radio_button_headlight_on", 27645, "On"),
      ("img_checkbox", 27753, "Reminder")],
     ["img_off_mfc", "img_auto_mfc", "img_parking_mfc", "img_on_mfc", "img_remider_mfc"], None, 27604),
    ("6027", "vc_task_lights", "Task lights",
     [("img_check_box_left_On", 27693, "Left on"), ("img_check_box_Right_On", 27696, "Right on")],
     ["img_off_mfc", "img_on_mfc"], None, 27604),
    ("6039", "vc_headlights_off_dialog", "Turn the headlights off?",
     [("img_headlights_turn_off", 27649, "Turn off"), ("img_headlights_cancel", 27648, "Cancel")], [], None,
     27648),
    ("6055", "vc_headlights_question", "Turn the headlights on?",
     [("img_headlights_turn_on", 27865, "Turn on"), ("img_headlights_dismiss", 27864, "Not now")], [], None,
     27864),
    ("6226", "vc_headlights_menu", "Headlights",
     [("img_headlights_menu_auto", 27643, "Auto"), ("img_headlights_menu_off", 27644, "Off"),
      ("img_headlights_menu_on", 27645, "On"), ("img_headlights_menu_parking", 27647, "Parking")], [], None,
     21310),
    ("6170", "vc_night_vision", "Night vision picture",
     [("img_brightness_decrease", 27741, "Brightness -"), ("img_brightness_increase", 27740, "Brightness +"),
      ("img_contrast_decrease", 27899, "Contrast -"), ("img_contrast_increase", 27898, "Contrast +")],
     [], None, 27635),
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
     [("img_timer_toggle_btn", 21301, "Timer"), ("grp_keep_on_button", 21313, "Keep on"),
      ("img_range_reserve_btn", 21292, "Range reserve")], [], None, 21295),
    ("6114", "vc_range_reserve", "Range reserve",
     [("img_down_arrow", 21303, "Down"), ("img_up_arrow", 21302, "Up")], [], None, 21295),
    ("6115", "vc_outlets_peek_in", "Power outlets on",
     [("grp_add_1hour_button", 21300, "Add 1 hour"), ("img_turn_off_btn", 27867, "Turn off")], [], None, 21295),
    ("6116", "vc_outlets_summary", "Power outlets summary",
     [("img_summary_done", 21295, "Done")], [], None, 21295),
    ("6123", "vc_range_reserve_zero_confirm", "Set the range reserve to 0 %?",
     [("img_set_to_zero", 21296, "Set to 0 %"), ("img_change_to_10", 21299, "Change to 10 %")], [], None, 27868),
    ("6124", "vc_range_reserve_100_confirm", "Set the range reserve to 100 %?",
     [("img_set_to_100", 21297, "Set to 100 %"), ("img_change_to_95", 21342, "Change to 95 %")], [], None, 27868),
    ("6125", "vc_range_reserve_reduce_propulsion", "A 5 % range reserve reduces propulsion",
     [("img_set_to_5", 21298, "Set to 5 %"), ("img_change_to_10", 21299, "Change to 10 %")], [], None, 27868),
    ("6126", "vc_outlets_turn_vehicle_off", "Turn the vehicle off to keep the outlets on",
     [("img_turn_off_ok", 27868, "OK")], [], None, 27868),
    ("6127", "vc_outlets_end_notification", "Turn the outlets off?",
     [("img_outlets_turn_off", 27867, "Turn off"), ("img_outlets_keep_on", 27868, "Keep on")], [], None, 27868),
    ("6128", "vc_outlets_time_running_out", "The outlets' time is running out",
     [("img_add_1hour", 21300, "Add 1 hour"), ("img_running_out_dismiss", 27868, "Dismiss")], [], None, 27868),
    ("6150", "vc_lane_assistance", "Lane assistance",
     [("img_radio_button_lane_off", 27793, "Off"), ("img_radio_button_lane_on", 27794, "On"),
      ("img_checkbox_bzsa", 21394, "Blind zone steering / lane centring"), ("img_checkbox_lca", 21395, "Lane centring")],
     [], None, 27635),
    ("6012", "vc_traction", "Traction control",
     [("img_radio_button_traction_esc_on", 27700, "On"), ("img_radio_button_traction_Off", 27701, "Traction off"),
      ("img_radio_button_traction_esc_off", 27699, "Traction and stability off"),
      ("img_radio_button_competitive_on", 27698, "Competitive")],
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
REMOTES = ("6028", "vc_remotes_start", "Universal remotes", 27605)
REMOTES_LIST = ("ics_vc_remotestart_list", (700, 100))
# Row elements: name, x, y, width, height, picture, touch text.
REMOTE_ROW_IMAGES = [
    ("img_icn_bg_white_small", 10, 10, 520, 80, "11/img_remotes_container_bg.png", "Actuate"),
    ("img_controls_ugdo_edit_normal", 560, 10, 120, 80, "11/btn_remotes_edit_bg.png", "EditRemote"),
    ("img_add_remote", 10, 10, 680, 80, "11/btn_add_remote_normal.png", "AddRemote"),
    ("img_AddRemote_btn", 0, 0, 700, 100, "row_focus.png", None),
]
REMOTE_ROW_LABELS = [("primary", 40, 20, 460, 40), ("secondary", 40, 60, 460, 30), ("centerLabel", 40, 30, 620, 40),
                     ("default", 40, 30, 620, 40)]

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

BUTTON = (260, 80)
BUTTON_ROW = (60, 220, 290)  # x, y, step


def location(x, y):
    return f"<Location><LocationX>{x}</LocationX><LocationY>{y}</LocationY></Location>"


def size(w, h):
    return f"<Size><SizeW>{w}</SizeW><SizeH>{h}</SizeH></Size>"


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


def rotary_keys():
    """The screen's map of the rotary keys to their callbacks."""
    return "".join(f"""        <InputScreenMap>
          <UserInput>{key}</UserInput>
          <FocusInput>{focus_input}</FocusInput>
          <FocusCallbackStr>{event}</FocusCallbackStr>
        </InputScreenMap>
""" for key, focus_input, event in ROTARY_KEYS)


def image(name, x, y, w, h, url, extra=""):
    return f"""        <ImageWidget>
          <ID>{name}</ID>
          {location(x, y)}
          {size(w, h)}
          <NormalURL>{url}</NormalURL>{extra}
        </ImageWidget>
"""


def label(name, x, y, w, h, text, extra=""):
    return f"""        <LabelWidget>
          <ID>{name}</ID>
          {location(x, y)}
          {size(w, h)}
          <Font var="body"/>
          <Value><Text>{text}</Text></Value>{extra}
        </LabelWidget>
"""


def states(is_text, count=5):
    out = ""
    for value in range(count):
        if is_text:
            out += f"\n          <SelectorState><DataValue>{value}</DataValue><LiteralValue>State {value}</LiteralValue></SelectorState>"
        else:
            url = "btn_pressed.png" if value == 1 else "btn_normal.png"
            out += f"\n          <SelectorState><DataValue>{value}</DataValue><NormalURL>{url}</NormalURL></SelectorState>"
    return out


def touch(event):
    return f"""
          <InputWidgetMapping>
            <UserInput>TouchPressRelease</UserInput>
            <WidgetCallback>{event}</WidgetCallback>
          </InputWidgetMapping>"""


def tab(v, h):
    return f"\n          <TabOrder><TabV>{v}</TabV><TabH>{h}</TabH></TabOrder>"


def group(name, x, y, w, h, elements, extra=""):
    body = ""
    for i, element in enumerate(sorted(elements)):
        if is_label(element):
            body += f"""          <LabelElements>
            <ID>{element}</ID>
            {location(0, 40 * i)}
            {size(w, 40)}
            <Font var="small"/>
            <Value><Text>{element}</Text></Value>{states(True).replace(chr(10) + '          ', chr(10) + '            ')}
          </LabelElements>
"""
        else:
            body += f"""          <ImageElements>
            <ID>{element}</ID>
            {location(0, 0)}
            {size(48, 48)}
            <NormalURL>icon_light.png</NormalURL>
            <SelectorState><DataValue>0</DataValue><NormalURL>icon_light.png</NormalURL></SelectorState>
            <SelectorState><DataValue>1</DataValue><NormalURL>icon_light_on.png</NormalURL></SelectorState>
          </ImageElements>
"""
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


def bound_grid(bound, made, top, columns, step, icon, label_states=None, left=40):
    """The bound widgets not made yet, in a grid from the top: groups, labels
    (with the states label_states gives a widget, else the plain ones) and
    images."""
    out = []
    slot = 0
    for widget, (kind, elements) in sorted(bound.items()):
        if widget in made:
            continue
        x, y = left + (slot % columns) * step, top + (slot // columns) * 60
        slot += 1
        width = step - 20
        if kind == "progress":
            # The loader files a progress bar under "<screen id>_<its id>".
            out.append(f"""        <ProgressBarWidget>
          <ID>{widget.split("_", 1)[1]}</ID>
          {location(x, y)}
          {size(width, 16)}
          <Orientation>0</Orientation>
          <HousingURL>progress_housing.png</HousingURL>
          <ProgressBarURL>progress_fill.png</ProgressBarURL>
        </ProgressBarWidget>
""")
        elif widget.startswith("grp_") or elements:
            out.append(group(widget, x, y, width, 56, elements))
        elif is_label(widget):
            texts = label_states(widget) if label_states else None
            if texts is None:
                texts = states(True) if kind == "state" else ""
            out.append(label(widget, x, y, width, 40, widget, texts))
        else:
            out.append(image(widget, x, y, 48, 48, icon, states(False) if kind == "state" else ""))
    return out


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


def titled(title):
    """The rotary keys' map, the background and the title of a screen."""
    return (rotary_keys() + image("img_background", 0, 0, 1280, 720, "background.png")
            + label("lbl_title", 40, 20, 800, 48, title))


def hour_list():
    """The outlets' hour picker: three rows seen at a time, filled by the
    logic with a blank row, the hours 1 to 24 and a blank row, in the six
    layouts it names; settling on a row reports it to the logic."""
    layouts = ""
    for layout in ("default_layout", "normal_layout", "disabled_default_layout", "disabled_normal_layout",
                   "default_without_seperator_layout", "normal_without_seperator_layout"):
        layouts += f"""          <RowLayout>
            <RowLayoutID>{layout}</RowLayoutID>
            {size(200, 60)}
            <NormalURL>card_normal.png</NormalURL>
            <FocusURL>card_focus.png</FocusURL>
          </RowLayout>
          <ElementData>
            <RowLayoutID>{layout}</RowLayoutID>
            <LabelElements>
              <ID>default</ID>
              {location(20, 10)}
              {size(160, 40)}
              <Font var="body"/>
            </LabelElements>
          </ElementData>
"""
    xml = f"""        <ListWidget>
          <ListID>ics_virtualcontrols_outlets_start_screen_list</ListID>
          {location(900, 110)}
          {size(200, 180)}
          <ZOrder>1</ZOrder>
          <TotalRowCount>0</TotalRowCount>
          <Orientation>0</Orientation>
{layouts}        </ListWidget>
"""
    return xml, {"ics_virtualcontrols_outlets_start_screen_list"}


def range_gauge():
    """The range-reserve ring: the drawing the logic's gauge paints, its
    housing and thumb, and the progress bar the generated screen fills (filed
    under the screen's id, so its name stays apart from the drawing's)."""
    xml = f"""        <CustomDrawingWidget>
          <ID>img_battery_level_progressbar</ID>
          {location(440, 120)}
          {size(400, 400)}
          <ZOrder>1</ZOrder>
        </CustomDrawingWidget>
""" + image("img_progressbar_housing", 440, 120, 400, 400, "progress_housing.png", "\n          <Alpha>0</Alpha>") + \
        image("dao_thumb_img", 620, 120, 40, 40, "row_focus.png", "\n          <Alpha>0</Alpha>") + \
        f"""        <ProgressBarWidget>
          <ID>img_battery_level_progressbar</ID>
          {location(440, 540)}
          {size(400, 16)}
          <Orientation>0</Orientation>
          <HousingURL>progress_housing.png</HousingURL>
          <ProgressBarURL>progress_fill.png</ProgressBarURL>
        </ProgressBarWidget>
"""
    return xml, {"img_battery_level_progressbar", "img_progressbar_housing", "dao_thumb_img",
                 "6114_img_battery_level_progressbar"}


# Widgets beyond the common layout, by screen.
EXTRAS = {"6113": hour_list, "6114": range_gauge}


def screen_file(screen_id, name, title, buttons, twins, icon, back, note):
    made = {"img_background", "lbl_title"}
    out = [screen_head(screen_id, name, f"""{note} Written by tools/sample_screens/toggle_screens.py: change the
     script, not this file."""), titled(title)]
    bound = table_widgets(screen_id)
    x0, y, step = BUTTON_ROW
    # More than four buttons share the row's width.
    step = min(step, 1160 // max(1, len(buttons)))
    button = (min(BUTTON[0], step - 30), BUTTON[1])
    for i, (widget, event, text) in enumerate(buttons):
        x = x0 + i * step
        extra = tab(1, i + 1) + touch(event)
        if widget.startswith("grp_"):
            elements = bound.get(widget, ["", set()])[1]
            out.append(group(widget, x, y, *button, elements, extra))
        else:
            count = STATE_COUNTS.get(screen_id, 5)
            state = states(False, count) if bound.get(widget, [""])[0] == "state" else ""
            out.append(image(widget, x, y, *button, "btn_normal.png", extra + state))
        out.append(label(f"lbl_button_{i + 1}", x + 20, y + button[1] + 8, button[0] - 20, 40, text))
        made.update({widget, f"lbl_button_{i + 1}"})
    for i, twin in enumerate(twins):
        out.append(image(twin, x0 + i * step, y, *button, "row_focus.png", "\n          <Alpha>0</Alpha>"))
        made.add(twin)
    if icon:
        out.append(image(icon, 40, 110, 64, 64, "icon_park.png"))
        made.add(icon)
    # Focus row 2: close, exit and information.
    out.append(image("img_close", 1220, 20, 40, 40, "icon_close.png", tab(2, 1) + touch(back)))
    out.append(label("virtualcontrols_1_1_exitBtn_csm", 1080, 20, 120, 40, "Exit", tab(2, 2) + touch(back)))
    out.append(image("img_more_info", 1220, 660, 40, 40, "icon_light.png", tab(2, 3)))
    made.update({"img_close", "virtualcontrols_1_1_exitBtn_csm", "img_more_info"})
    if screen_id == "6015":
        # The back button, hidden when the screen was opened from the snack bar.
        out.append(image("img_btn_back_opd", 40, 110, 64, 64, "icon_close.png", touch(back)))
        made.add("img_btn_back_opd")
    extra = EXTRAS.get(screen_id)
    if extra:
        widgets, names = extra()
        out.append(widgets)
        made.update(names)
    if screen_id == "6013":
        out.append(label("dyn_HillDescent_Description_csm", 120, 110, 1000, 80, ""))
        made.add("dyn_HillDescent_Description_csm")
    # What the generated screen binds, in a grid below the buttons.
    out.extend(bound_grid(bound, made, top=400, columns=4, step=300, icon="icon_light.png"))
    out.append(SCREEN_END)
    return "".join(out)

# List screens: id, file name, title, lists (list name, x, row layouts),
# fixed focus stops beside the lists ((row, position), widget), icon widget,
# back event. A row layout is its name, row height and elements: labels by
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
LISTS = [
    ("6077", "vc_park", "Park",
     [("virtual_park_list_view", 40, [CARD_ROW]), ("virtual_park_list2_view", 660, [CARD_ROW])],
     [((1, 3), "img_park_settings"), ((1, 4), "img_park_more")], None, 27605),
    ("6026", "vc_cargo_lights", "Cargo lights",
     [("virtual_cargo_lights_list_view", 40,
       [("normal_layout", 80, CHECK_LABELS, CHECK_IMAGES), ("disabled_layout", 80, CHECK_LABELS, CHECK_IMAGES)])],
     [], "img_control_beams", 27604),
]

# Where each element sits in a row: labels down the middle, images along it.
LABEL_SLOTS = {"primary": (90, 6), "centerLabel": (90, 40), "sub_title": (90, 40), "default": (90, 20),
               "default_disabled": (90, 20), "secondary": (90, 74), "secondaryBold": (90, 74),
               "third": (330, 74), "thirdBold": (330, 74)}
IMAGE_SLOTS = {"img_icon": (10, 10, 64, 64), "img_card_control": (0, 0, 580, 116),
               "img_binary_line": (80, 68, 480, 2), "img_launcher": (440, 20, 100, 44),
               "img_forward_arrow_x": (550, 30, 24, 24), "img_radio_button_X": (20, 14, 48, 48),
               "img_Off_transparent": (80, 70, 200, 44), "img_On_transparent": (320, 70, 200, 44),
               "img_radio_button_Y": (290, 74, 32, 32), "img_row_transparent": (0, 0, 580, 76)}


def list_element_image(name, event, focused):
    x, y, w, h = IMAGE_SLOTS[name]
    mapping = f"""
              <InputWidgetMapping>
                <UserInput>78</UserInput>
                <WidgetCallback>{event}</WidgetCallback>
              </InputWidgetMapping>""" if event else ""
    state = ("\n              <SelectorState><DataValue>0</DataValue><NormalURL>btn_normal.png</NormalURL></SelectorState>"
             "\n              <SelectorState><DataValue>1</DataValue><NormalURL>row_focus.png</NormalURL></SelectorState>"
             if focused else "")
    return f"""            <ImageElements>
              <ID>{name}</ID>
              {location(x, y)}
              {size(w, h)}
              <NormalURL>btn_normal.png</NormalURL>{state}{mapping}
            </ImageElements>
"""


def dynamic_list(list_name, x, layouts, tab_v, tab_h):
    # A list without a row count is a dynamic one: its rows come from the logic.
    out = [f"""        <ListWidget>
          <ListID>{list_name}</ListID>
          {location(x, 100)}
          {size(580, 480)}
          <TotalRowCount>0</TotalRowCount>
          <Orientation>0</Orientation>
          <FocusedRow>0</FocusedRow>{tab(tab_v, tab_h)}
"""]
    for name, height, _, _ in layouts:
        out.append(f"""          <RowLayout>
            <RowLayoutID>{name}</RowLayoutID>
            {size(580, height)}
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
            lx, ly = LABEL_SLOTS[text]
            out.append(f"""            <LabelElements>
              <ID>{text}</ID>
              {location(lx, ly)}
              {size(230 if text.startswith(("second", "third")) else 340, 32)}
              <Font var="small"/>
              <ZOrder>1</ZOrder>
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
    made = {"img_background", "lbl_title"}
    out = [screen_head(screen_id, name, f"""{title}: a virtual-controls list screen whose rows its logic builds. Written by
     tools/sample_screens/toggle_screens.py: change the script, not this file."""), titled(title)]
    for i, (list_name, x, layouts) in enumerate(lists):
        out.append(dynamic_list(list_name, x, layouts, 1, i + 1))
    for (v, h), widget in stops:
        out.append(image(widget, 1240, 100 + 60 * h, 32, 32, "icon_light.png", tab(v, h)))
        made.add(widget)
    if icon:
        out.append(image(icon, 40, 40, 48, 48, "icon_park.png"))
        made.add(icon)
    out.append(image("img_close", 1220, 20, 40, 40, "icon_close.png", tab(2, 1) + touch(back)))
    out.append(label("virtualcontrols_1_1_exitBtn_csm", 1080, 20, 120, 40, "Exit", tab(2, 2) + touch(back)))
    out.append(image("img_more_info", 1220, 660, 40, 40, "icon_light.png", tab(2, 3)))
    out.append(image("img_controls_settings", 1160, 660, 40, 40, "icon_light.png", tab(2, 4)))
    made.update({"img_close", "virtualcontrols_1_1_exitBtn_csm", "img_more_info", "img_controls_settings"})
    out.extend(bound_grid(table_widgets(screen_id), made, top=600, columns=4, step=300, icon="icon_light.png"))
    out.append(SCREEN_END)
    return "".join(out)


def remotes_list():
    list_id, (w, h) = REMOTES_LIST
    images = "".join(f"""            <ImageElements>
              <ID>{name}</ID>
              {location(x, y)}
              {size(iw, ih)}
              <NormalURL>{url}</NormalURL>
              <SelectorState><DataValue>0</DataValue><NormalURL>{url}</NormalURL></SelectorState>
              <SelectorState><DataValue>1</DataValue><NormalURL>row_focus.png</NormalURL></SelectorState>{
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
          {location(40, 100)}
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
    and the widgets its generated screen binds."""
    made = {"img_background", "lbl_title", "img_close", "virtualcontrols_1_1_exitBtn_csm"}
    out = [screen_head(screen_id, name, f"""{title}: the list of the stored remotes and the "Add Remote" row, which
     the screen logic fills. Written by tools/sample_screens/toggle_screens.py:
     change the script, not this file."""), titled(title)]
    out.append(remotes_list())
    out.append(image("img_close", 1220, 20, 40, 40, "icon_close.png", tab(2, 1) + touch(back)))
    out.append(label("virtualcontrols_1_1_exitBtn_csm", 1080, 20, 120, 40, "Exit", tab(2, 2) + touch(back)))
    # Beside the list.
    out.extend(bound_grid(table_widgets(screen_id), made, top=140, columns=1, step=400, icon="icon_light.png",
                          left=820))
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
        out.append(label(f"lbl_{widget}", x + 10, 8, 120, 32, text).replace('<Font var="body"/>',
                                                                          '<Font var="small"/>'))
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
        '<Font var="body"/>', "<Font><Name>DejaVuSans</Name><Size>32</Size><Color>255,255,255</Color></Font>"))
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
    check = "--check" in sys.argv[1:]
    stale = []
    for path, text in made.items():
        if check:
            if not path.exists() or path.read_text(encoding="utf-8") != text:
                stale.append(path.name)
            continue
        path.write_text(text, encoding="utf-8")
    for name in stale:
        print("stale:", name, file=sys.stderr)
    return 1 if stale else 0


def main():
    return sync(files())


if __name__ == "__main__":
    sys.exit(main())
