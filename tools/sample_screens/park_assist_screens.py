#!/usr/bin/env python3
"""Writes the sample's park-assist drawers, manoeuvre and choice screens from the tables below.

Every park-assist screen lies on the park-assist background ("img_apa_bg",
whose picture the theme handler sets by the background mode: normal, camera
or a guidance video), which covers the page shown under it (the park-assist
page 7031 stays shown beneath the others). Every drawer has one layout: its
title, a row of park options (parallel and
perpendicular, left and right; each image shows the option state the logic or
the generated screen gives it), its tabs, the exit button with its rotary
twin, and the other widgets its generated screen binds, taken from that
screen's binding table (tools/generated_screens), so that every name the logic
and the generated screen use is on the screen. The focus stops are the
TabOrder rows (TabV, TabH 1) the logic steps over; the rotary keys reach the
logic as callbacks of the screen.

The choice screens (a space found, a park instruction, the companion app
unreachable) have the same frame; their buttons are groups of an image and a
label, both drawn in the state of the button's state item, or plain images.
The guidance video of a screen plays in the video window above it.

    park_assist_screens.py           rewrite the screen files
    park_assist_screens.py --check   fail when a file differs
"""

import pathlib
import sys

import frame as place
import made_files
import screen_texts as texts
import toggle_screens as base

ROOT = pathlib.Path(__file__).resolve().parents[2]
SCREENS = ROOT / "sample/project/screens"
TABLES = ROOT / "tools/generated_screens/screens/park_assist"

# The park options: widget, event id, label.
LEFT_PARALLEL = ("img_park_left_parallel", 14208, "Parallel left")
RIGHT_PARALLEL = ("img_park_right_parallel", 14210, "Parallel right")
LEFT_PERP = ("img_park_left_perp", 14213, "Perpendicular left")
RIGHT_PERP = ("img_park_right_perp", 14215, "Perpendicular right")
# The exit button's touch: leave park assist.
EXIT_EVENT = 14222
EXIT = "img_apa_exit_btn"
EXIT_STOP = (EXIT, EXIT_EVENT, "Exit")
# A change of the chosen option.
CHANGE = ("img_change_selection", 14243, "Change")

# id, file name, title, options and tabs (widget, event, label) in focus
# order (TabV 1, 2, ...; the exit button takes its place by name), note.
SCREENS_TABLE = [
    ("7001", "apa_park_drawer", "Choose how to park",
     [LEFT_PARALLEL, ("grp_tab_two", 14207, "Exit a space"), EXIT_STOP, RIGHT_PARALLEL, LEFT_PERP, RIGHT_PERP],
     "The park drawer: the four park options and the tab to the exit-park drawer."),
    ("7002", "apa_exit_park_drawer", "Choose how to leave the space",
     [LEFT_PARALLEL, RIGHT_PARALLEL, EXIT_STOP, LEFT_PERP, RIGHT_PERP, ("img_tab_park", 14212, "Park")],
     "The exit-park drawer: the four exit options and the tab back to parking."),
    ("7030", "apa_park_selection_drawer", "Park selection",
     [LEFT_PARALLEL, RIGHT_PARALLEL, EXIT_STOP, LEFT_PERP, RIGHT_PERP, CHANGE],
     "The park selection drawer: the four park options and a change of selection."),
    ("7038", "apa_park_drawer_selection", "Choose the space",
     [LEFT_PARALLEL, RIGHT_PARALLEL, EXIT_STOP, LEFT_PERP, RIGHT_PERP, CHANGE],
     "The park drawer selection: the four park options and a change of selection."),
    ("7039", "apa_exit_park_drawer_selection", "Choose the side to leave",
     [LEFT_PARALLEL, RIGHT_PARALLEL, EXIT_STOP, CHANGE],
     "The exit-park drawer selection: leave a parallel space to the left or right."),
    ("7040", "apa_manoeuvre", "Park assist",
     [EXIT_STOP],
     "The manoeuvre screen: the message of the module's status (a manoeuvre's step, or a status without a page of"
     " its own) and the exit button."),
]

# The choice buttons: group (or image), event id, image element, label
# element, text; a plain image has no elements.
PARK_IN_VEHICLE = ("grp_park_in_vehicle_btn", 14221, "img_park_in_vehicle_btn", "apa_4_4_ParkInVehicle_csm",
                   "Park in the vehicle")
KEEP_LOOKING = ("grp_keep_looking_btn", 14241, "img_keep_looking_btn", "apa_4_4_KeepLooking_csm", "Keep looking")
TRY_AGAIN = ("grp_try_again_btn", 14204, "img_try_again_btn", "apa_4_13_TryAgain_csm", "Try again")
EXIT_AGAIN = ("grp_exit_again_btn", 14245, "img_exit_again_btn", "apa_14_2f_ParkInVehicle_csm",
              "Park in the vehicle")
SUPERVISE_REMOTELY = ("grp_supervise_remotely_btn", 14242, "img_supervise_remotely_btn", "apa_4_4_ParkRemotely_csm",
                      "Park from outside")
BACK = ("img_apa_back_btn", 14244, None, None, "Back")
EXIT_BUTTON = (EXIT, EXIT_EVENT, None, None, "Exit")
# The X of a page whose generated screen binds no exit image.
CLOSE_X = ("img_close", EXIT_EVENT, None, None, "Exit")
EXIT_PICTURES = {EXIT, CLOSE_X[0]}

# id, file name, title, buttons with their focus pair (TabV, TabH; None for
# no stop), note.
SPACE_FOUND = [(PARK_IN_VEHICLE, (1, 1)), (KEEP_LOOKING, (2, 1)), (EXIT_BUTTON, (3, 1))]
SPACE_FOUND_REMOTE = [(PARK_IN_VEHICLE, (1, 1)), (KEEP_LOOKING, (2, 1)), (SUPERVISE_REMOTELY, (3, 1)),
                      (EXIT_BUTTON, (4, 1))]
# A spot found on the APA path: its two buttons side by side, the exit
# button after them on their row. No item shows, hides or presses them, so
# they carry names of their own: the renderer gives a widget's look to every
# screen that holds its name, and a space found's items (whose requests go to
# 0 once its choice is made) would leave them hidden for the next spot found.
SPOT_PARK_IN_VEHICLE = ("grp_spot_park_in_vehicle_btn", 14221, "img_spot_park_in_vehicle_btn",
                        "apa_4_4_ParkInVehicle_csm", "Park in the vehicle")
SPOT_KEEP_LOOKING = ("grp_spot_keep_looking_btn", 14241, "img_spot_keep_looking_btn", "apa_4_4_KeepLooking_csm",
                     "Keep looking")
SPOT_FOUND = [(SPOT_PARK_IN_VEHICLE, (1, 1)), (SPOT_KEEP_LOOKING, (1, 2)), (EXIT_BUTTON, (1, 3))]
# A park instruction: back to the park selection, or exit.
INSTRUCTION = [(BACK, (1, 1)), (EXIT_BUTTON, (1, 2))]
# A page whose only control is the exit button.
EXIT_ONLY = [(EXIT_BUTTON, (1, 1))]
SPACE_FOUND_NOTE = "A space found: park from inside or keep looking."
SPACE_FOUND_REMOTE_NOTE = "A space found on the remote-park path: park from inside, keep looking or park from outside."
SPOT_FOUND_NOTE = "A spot found: stop, then park from inside or keep looking."
INSTRUCTION_NOTE = "A park instruction: back to the park selection, or exit."
CHOICE_TABLE = [
    ("7007", "apa_space_found_perp_right", "Space found on the right", SPACE_FOUND, SPACE_FOUND_NOTE),
    ("7008", "apa_7008_apa_perp_left_space_found", "Space found on the left", SPACE_FOUND, SPACE_FOUND_NOTE),
    ("7009", "apa_7009_apa_parallel_right_space_found", "Parallel space found on the right", SPACE_FOUND,
     SPACE_FOUND_NOTE),
    ("7010", "apa_7010_apa_parallel_left_space_found", "Parallel space found on the left", SPACE_FOUND,
     SPACE_FOUND_NOTE),
    ("7026", "apa_7026_apa_space_found_parallel_right_srp", "Parallel space found on the right", SPACE_FOUND_REMOTE,
     SPACE_FOUND_REMOTE_NOTE),
    ("7027", "apa_7027_apa_space_found_parallel_lft_srp", "Parallel space found on the left", SPACE_FOUND_REMOTE,
     SPACE_FOUND_REMOTE_NOTE),
    ("7028", "apa_7028_apa_space_found_perp_right_srp", "Space found on the right", SPACE_FOUND_REMOTE,
     SPACE_FOUND_REMOTE_NOTE),
    ("7029", "apa_7029_apa_space_found_perp_left_srp", "Space found on the left", SPACE_FOUND_REMOTE,
     SPACE_FOUND_REMOTE_NOTE),
    ("7032", "apa_7032_apa_parallel_right_spot_found", "Stop: parallel space on the right", SPOT_FOUND,
     SPOT_FOUND_NOTE),
    ("7033", "apa_7033_apa_parallel_left_spot_found", "Stop: parallel space on the left", SPOT_FOUND,
     SPOT_FOUND_NOTE),
    ("7034", "apa_7034_apa_perp_right_spot_found", "Stop: space on the right", SPOT_FOUND, SPOT_FOUND_NOTE),
    ("7035", "apa_7035_apa_perp_left_spot_found", "Stop: space on the left", SPOT_FOUND, SPOT_FOUND_NOTE),
    ("7003", "apa_park_instructions_perp_right", "Drive forward slowly, the space is on the right", INSTRUCTION,
     INSTRUCTION_NOTE),
    ("7004", "apa_7004_apa_perp_left_park", "Drive forward slowly: the space is on the left", INSTRUCTION,
     INSTRUCTION_NOTE),
    ("7005", "apa_7005_apa_parallel_right_park", "Drive forward slowly: the parallel space is on the right", INSTRUCTION,
     INSTRUCTION_NOTE),
    ("7006", "apa_7006_apa_parallel_left_park", "Drive forward slowly: the parallel space is on the left", INSTRUCTION,
     INSTRUCTION_NOTE),
    ("7014", "apa_unable_to_connect", "Unable to connect to the companion app",
     [(TRY_AGAIN, (1, 1)), (EXIT_AGAIN, (2, 1)), (EXIT_BUTTON, (3, 1))],
     "The companion app could not be reached: try again, or park in the vehicle."),
    ("7011", "apa_7011_apa_yes_park", "Park assist parks in this space", [(CLOSE_X, (1, 1))],
     "Park assist parks in the space found: the exit button ends it."),
    ("7012", "apa_7012_apa_vehicle_hand_off", "Take control of the vehicle", EXIT_ONLY,
     "The hand-off to the driver: the exit button ends park assist."),
    ("7013", "apa_7013_connecting_to_the_phone_app", "Connecting to the phone app", EXIT_ONLY,
     "The companion app is being reached: the exit button ends park assist."),
    ("7022", "apa_7022_apa_auto_steering_on", "Park assist is steering: hands off the wheel", EXIT_ONLY,
     "Park assist steers: the exit button ends it."),
    ("7024", "apa_7024_apa_remote_park_hand_off", "Get out and finish parking with your phone", EXIT_ONLY,
     "The hand-off to the companion app: the exit button ends park assist."),
    ("7025", "apa_7025_apa_exit_park_hand_off", "Take control to leave the space", EXIT_ONLY,
     "The hand-off after leaving the space: the exit button ends park assist."),
    ("7036", "apa_7036_apa_parallel_left_shift_reverse", "Stop and shift to reverse", EXIT_ONLY,
     "Shift to reverse to leave the space: the exit button ends park assist."),
    ("7037", "apa_7037_apa_parallel_right_shift_reverse", "Stop and shift to reverse", EXIT_ONLY,
     "Shift to reverse to leave the space: the exit button ends park assist."),
]
# The button states the request items give (1: pressed; 4: the request on
# the hard keys).
BUTTON_STATES = range(5)
# The park types the screen state names (1 to 4), the side requests (5 to 8).
SELECTION_STATES = [(0, "No selection"), (1, "Parallel right"), (2, "Parallel left"), (3, "Perpendicular left"),
                    (4, "Perpendicular right"), (5, "Right requested"), (6, "Left requested"), (7, "Right"),
                    (8, "Left")]

OPTION = (360, 120)
OPTION_GAP = 24
# The option states the screens use: the side requested (5, 6) shows pressed.
OPTION_STATES = range(9)
PRESSED_STATES = (5, 6)


def option_states():
    out = ""
    for value in OPTION_STATES:
        url = "btn_pressed.png" if value in PRESSED_STATES else "btn_normal.png"
        out += (f"\n          <SelectorState><DataValue>{value}</DataValue><NormalURL>{url}</NormalURL>"
                f"<FocusURL>row_focus.png</FocusURL></SelectorState>")
    return out


def focus_image(name, x, y, w, h, url, extra, focus="row_focus.png"):
    return base.image(name, x, y, w, h, url, f"\n          <FocusURL>{focus}</FocusURL>" + extra)


def exit_button(focus, enter="", name=EXIT):
    """The exit button where a page's X stands: its group, the rotary twin and
    the image on top (named `name`), at the focus pair (TabV, TabH) when one
    is given (with the knob's Enter when given)."""
    x, y, w, h = place.CLOSE
    return [
        base.group("grp_exit_apa_btn", x - 8, y - 8, w + 16, h + 16, ["img_exit_apa_btn_frame"])
        .replace("btn_normal.png", "11/list_transparent.png").replace("icon_light.png", "11/list_transparent.png")
        .replace("icon_light_on.png", "11/list_transparent.png"),
        base.group("grp_exit_apa_btn_mfc", x - 12, y - 12, w + 24, h + 24, ["img_exit_apa_btn_focus"])
        .replace("icon_light.png", "11/list_transparent.png").replace("icon_light_on.png", "row_focus.png"),
        # Framed by the knob, the X keeps its glyph inside its focus ring.
        focus_image(name, x, y, w, h, "icon_close.png",
                    (base.tab(*focus) if focus else "") + base.touch(EXIT_EVENT) + enter +
                    "\n          <ZOrder>2</ZOrder>", focus="icon_close_focus.png"),
    ]


# The screens whose focus stops stand in one column (TabV 1, 2, ...): the
# knob's turns step the frame down and up the column, where on the others
# they step it along the row.
COLUMN_TURNS = {"7007", "7008", "7009", "7010", "7014", "7026", "7027", "7028", "7029"}
# The focus moves of the renderer's grid: along a column, down (1) and up (0).
TURN_DOWN, TURN_UP = 1, 0


# The screens whose turns only reach their logic: the exit-park drawer, whose
# logic steps the focus over its stops, and the manoeuvre screen, whose one
# stop, the exit button, is hidden while the module steers.
TURNS_TO_LOGIC = {"7002", "7040"}


def rotary_keys(screen_id):
    """The screen's map of the rotary keys; on a screen of one column of stops
    the clockwise turn moves the frame down it, the counter-clockwise up."""
    keys = base.rotary_keys(screen_id, logic_steps=screen_id in TURNS_TO_LOGIC)
    if screen_id not in COLUMN_TURNS:
        return keys
    for key, focus_input in ((94, TURN_DOWN), (95, TURN_UP)):
        old = f"<UserInput>{key}</UserInput>\n          <FocusInput>"
        at = keys.index(old) + len(old)
        keys = keys[:at] + str(focus_input) + keys[keys.index("<", at):]
    return keys


def screen_head(screen_id, name, note):
    """The file's opening lines, the screen's map of the rotary keys and the
    park-assist background."""
    return base.screen_head(screen_id, name, f"""{note} Written by tools/sample_screens/park_assist_screens.py: change
     the script, not this file.""", background=False) + rotary_keys(screen_id) + background()


def background():
    return base.image("img_apa_bg", 0, 0, *place.CENTER, "apa_bg_normal.png")


def word_button(widget, x, y, w, h, text, extra, url="btn_normal.png", name=None):
    """A button: its picture and its words on it."""
    name = name or f"lbl_{widget}"
    return [focus_image(widget, x, y, w, h, url, extra), base.words(name, x + 12, y + (h - 40) // 2, w - 24, 40, text)]


# The drawers and choice screens whose stops the knob's Enter presses (each
# as its touch does).
ENTER_STOPS = {"7001", "7002", "7038", "7040", "7003", "7004", "7005", "7006", "7007", "7008", "7009", "7010", "7011",
               "7012", "7013", "7014", "7022", "7024", "7025", "7026", "7027", "7028", "7029", "7032", "7033", "7034",
               "7035", "7036", "7037"}


def screen_file(screen_id, name, title, stops, note):
    out = [screen_head(screen_id, name, note)]
    enter = base.enter if screen_id in ENTER_STOPS else (lambda event: "")
    name_, xml = base.title_label(title)
    out.append(xml)
    made = {name_, "img_apa_bg"}
    bound = base.table_widgets(screen_id, TABLES)
    rows = base.bindings(screen_id, TABLES)
    # The bound lines under the title: the question the options answer, the
    # message of the manoeuvre.
    lines = [n for n in sorted(bound) if n.endswith("_csm") and not bound[n][1]]
    y = place.CONTENT[1]
    for line in lines:
        states = texts.selector_states(line) if bound[line][0] == "state" else ""
        out.append(base.label(line, place.CONTENT[0], y, place.CONTENT[2], 40, "", states))
        made.add(line)
        y += base.LINE
    options = [stop for stop in stops if stop[0].startswith("img_park_")]
    others = [stop for stop in stops if not stop[0].startswith("img_park_") and stop[0] != EXIT]
    top = y + 24
    slot = 0
    for row, (widget, event, text) in enumerate(stops, start=1):
        if widget == EXIT:
            out.extend(exit_button((row, 1), enter(EXIT_EVENT)))
            made.update({EXIT, "grp_exit_apa_btn", "grp_exit_apa_btn_mfc"})
            continue
        extra = base.tab(row, 1) + base.touch(event) + enter(event)
        if widget.startswith("img_park_"):
            x = place.CONTENT[0] + slot * (OPTION[0] + OPTION_GAP)
            slot += 1
            out.extend(word_button(widget, x, top, *OPTION, text, extra + option_states()))
        else:
            k = others.index((widget, event, text))
            x = place.CONTENT[0] + k * (OPTION[0] + OPTION_GAP)
            oy = top + OPTION[1] + 40
            if widget.startswith("grp_"):
                # A tab: its group, with the elements its generated screen binds.
                elements = bound.get(widget, ["", set()])[1]
                words_element = next((e for e in sorted(elements) if e.endswith("_csm")), None)
                xml = base.group(widget, x, oy, OPTION[0], 96, elements, extra, words_element or text)
                out.append(xml)
            else:
                out.extend(word_button(widget, x, oy, OPTION[0], 96, text, extra))
        made.update({widget, f"lbl_{widget}"})
    if EXIT not in made:
        out.extend(exit_button(None))
        made.update({EXIT, "grp_exit_apa_btn", "grp_exit_apa_btn_mfc"})
    out.extend(base.icon_row(bound, made, place.CONTENT[1] + place.CONTENT[3] - 64, screen_id, rows))
    out.append(base.SCREEN_END)
    return "".join(out)


def choice_button(button, x, y, focus, enter):
    widget, event, image, text_element, text = button
    extra = (base.tab(*focus) if focus else "") + base.touch(event) + (enter(event) if focus else "")
    w, h = 480, 96
    if image is None:
        return word_button(widget, x, y, w, h, text, extra)
    # The knob's frame: the button's picture in the focus look, in each of
    # its states.
    image_states = "".join(
        f"\n            <SelectorState><DataValue>{value}</DataValue>"
        f"<NormalURL>{'btn_pressed.png' if value == 1 else 'btn_normal.png'}</NormalURL>"
        f"<FocusURL>row_focus.png</FocusURL></SelectorState>"
        for value in BUTTON_STATES)
    return [f"""        <GroupWidget>
          <ID>{widget}</ID>
          {base.location(x, y)}
          {base.size(w, h)}{extra}
          <ImageElements>
            <ID>{image}</ID>
            {base.location(0, 0)}
            {base.size(w, h)}
            <NormalURL>btn_normal.png</NormalURL>
            <FocusURL>row_focus.png</FocusURL>{image_states}
          </ImageElements>
          <LabelElements>
            <ID>{text_element}</ID>
            {base.location(12, (h - 40) // 2)}
            {base.size(w - 24, 40)}
            {place.font("body", 2)}
            {texts.value(text_element)}{texts.selector_states(text_element, values=BUTTON_STATES, indent="            ")}
            <ZOrder>2</ZOrder>
          </LabelElements>
        </GroupWidget>
"""]


def choice_screen_file(screen_id, name, title, buttons, note):
    out = [screen_head(screen_id, name, note)]
    enter = base.enter if screen_id in ENTER_STOPS else (lambda event: "")
    name_, xml = base.title_label(title)
    out.append(xml)
    made = {name_, "img_apa_bg"}
    bound = base.table_widgets(screen_id, TABLES)
    rows = base.bindings(screen_id, TABLES)
    lines = [n for n in sorted(bound) if n.endswith("_csm") and not bound[n][1] and n not in made]
    y = place.CONTENT[1]
    for line in lines:
        states = texts.selector_states(line) if bound[line][0] == "state" else ""
        out.append(base.label(line, place.CONTENT[0], y, place.CONTENT[2], 40, "", states))
        made.add(line)
        y += base.LINE
    slot = 0
    for button, focus in buttons:
        widget = button[0]
        if widget in EXIT_PICTURES:
            out.extend(exit_button(focus, enter(EXIT_EVENT) if focus else "", widget))
            made.update({widget, "grp_exit_apa_btn", "grp_exit_apa_btn_mfc"})
            continue
        out.extend(choice_button(button, place.CONTENT[0] + slot * (480 + OPTION_GAP), y + 24, focus, enter))
        slot += 1
        made.update({widget, f"lbl_{widget}"})
    # A busy indicator under the lines (and the buttons): the spinner the
    # generated screen starts and stops.
    below = y + 24 + (96 + 24 if slot else 0)
    for widget in sorted(n for n in bound if bound[n][0] == "activity" and n not in made):
        out.append(base.activity_indicator(widget, place.CONTENT[0], below))
        made.add(widget)
        below += 72
    out.extend(base.icon_row(bound, made, place.CONTENT[1] + place.CONTENT[3] - 64, screen_id, rows))
    out.append(base.SCREEN_END)
    return "".join(out)


def files():
    made = {SCREENS / f"{name}.xml": screen_file(screen_id, name, title, stops, note)
            for screen_id, name, title, stops, note in SCREENS_TABLE}
    made.update({SCREENS / f"{name}.xml": choice_screen_file(screen_id, name, title, buttons, note)
                 for screen_id, name, title, buttons, note in CHOICE_TABLE})
    return made


def main():
    made_files.read_arguments()  # the usage before any work
    return base.sync(files())


if __name__ == "__main__":
    sys.exit(main())
