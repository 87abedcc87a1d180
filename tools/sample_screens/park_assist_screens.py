#!/usr/bin/env python3
"""Writes the sample's park-assist drawers, manoeuvre and choice screens from the tables below.

Every drawer has one layout: its title, a row of park options (parallel and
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
    ("7040", "apa_manoeuvre", "Park assist is manoeuvring",
     [EXIT_STOP],
     "The manoeuvre screen: the manoeuvre message and the exit button."),
]

# The choice buttons: group (or image), event id, image element, label
# element, text; a plain image has no elements.
PARK_IN_VEHICLE = ("grp_park_in_vehicle_btn", 14221, "img_park_in_vehicle_btn", "apa_4_4_ParkInVehicle_csm",
                   "Park in the vehicle")
KEEP_LOOKING = ("grp_keep_looking_btn", 14241, "img_keep_looking_btn", "apa_4_4_KeepLooking_csm", "Keep looking")
TRY_AGAIN = ("grp_try_again_btn", 14204, "img_try_again_btn", "apa_4_13_TryAgain_csm", "Try again")
EXIT_AGAIN = ("grp_exit_again_btn", 14245, "img_exit_again_btn", "apa_14_2f_ParkInVehicle_csm",
              "Park in the vehicle")
BACK = ("img_apa_back_btn", 14244, None, None, "Back")
EXIT_BUTTON = (EXIT, EXIT_EVENT, None, None, "Exit")

# id, file name, title, buttons with their focus pair (TabV, TabH; None for
# no stop), note.
CHOICE_TABLE = [
    ("7007", "apa_space_found_perp_right", "Space found on the right",
     [(PARK_IN_VEHICLE, (1, 1)), (KEEP_LOOKING, (2, 1)), (EXIT_BUTTON, (3, 1))],
     "A space found: park in the vehicle or keep looking."),
    ("7003", "apa_park_instructions_perp_right", "Drive forward slowly, the space is on the right",
     [(BACK, (1, 1)), (EXIT_BUTTON, (1, 2))],
     "A park instruction: back to the park selection, or exit."),
    ("7014", "apa_unable_to_connect", "Unable to connect to the companion app",
     [(TRY_AGAIN, (1, 1)), (EXIT_AGAIN, (2, 1)), (EXIT_BUTTON, None)],
     "The companion app could not be reached: try again, or park in the vehicle."),
]
# The button states the request items give (1: pressed; 4: the request on
# the hard keys).
BUTTON_STATES = range(5)
# The park types the screen state names (1 to 4), the side requests (5 to 8).
SELECTION_STATES = [(0, "No selection"), (1, "Parallel right"), (2, "Parallel left"), (3, "Perpendicular left"),
                    (4, "Perpendicular right"), (5, "Right requested"), (6, "Left requested"), (7, "Right"),
                    (8, "Left")]

OPTION = (220, 120)
OPTION_ROW = (60, 200, 240)  # x, y, step
# The option states the screens use: the side requested (5, 6) shows pressed.
OPTION_STATES = range(9)
PRESSED_STATES = (5, 6)
# The manoeuvre messages the sample names; other values keep the last text.
MESSAGES = [(0, "Park assist"), (28, "Keep the brake ready"), (30, "Manoeuvring"), (45, "Park assist finished"),
            (60, "Parked: shift to park")]


def option_states():
    out = ""
    for value in OPTION_STATES:
        url = "btn_pressed.png" if value in PRESSED_STATES else "btn_normal.png"
        out += (f"\n          <SelectorState><DataValue>{value}</DataValue><NormalURL>{url}</NormalURL>"
                f"<FocusURL>row_focus.png</FocusURL></SelectorState>")
    return out


def message_states():
    return "".join(f"\n          <SelectorState><DataValue>{value}</DataValue><LiteralValue>{text}</LiteralValue>"
                   "</SelectorState>" for value, text in MESSAGES)


def focus_image(name, x, y, w, h, url, extra):
    return base.image(name, x, y, w, h, url, "\n          <FocusURL>row_focus.png</FocusURL>" + extra)


def exit_button(focus):
    """The exit button: its group, the rotary twin and the image on top, at
    the focus pair (TabV, TabH) when one is given."""
    return [
        base.group("grp_exit_apa_btn", 1180, 600, 64, 64, ["img_exit_apa_btn_frame"]),
        base.group("grp_exit_apa_btn_mfc", 1176, 596, 72, 72, ["img_exit_apa_btn_focus"]),
        focus_image(EXIT, 1192, 612, 40, 40, "icon_close.png",
                    (base.tab(*focus) if focus else "") + base.touch(EXIT_EVENT)),
    ]


def screen_head(screen_id, name, note):
    """The file's opening lines, up to the screen's map of the rotary keys."""
    return base.screen_head(screen_id, name, f"""{note} Written by tools/sample_screens/park_assist_screens.py: change
     the script, not this file.""") + base.rotary_keys()


def screen_file(screen_id, name, title, stops, note):
    out = [screen_head(screen_id, name, note)]
    out.append(base.label("lbl_title", 40, 20, 900, 48, title))
    made = {"lbl_title"}
    bound = base.table_widgets(screen_id, TABLES)
    x0, y, step = OPTION_ROW
    slot = 0
    for row, (widget, event, text) in enumerate(stops, start=1):
        if widget == EXIT:
            out.extend(exit_button((row, 1)))
            made.update({EXIT, "grp_exit_apa_btn", "grp_exit_apa_btn_mfc"})
            continue
        extra = base.tab(row, 1) + base.touch(event)
        if widget.startswith("grp_"):
            # A tab: its group, with the elements its generated screen binds.
            elements = bound.get(widget, ["", set()])[1]
            out.append(base.group(widget, 1000, 80, 240, 90, elements, extra))
            out.append(base.label(f"lbl_{widget}", 1000, 172, 240, 32, text))
        elif widget.startswith("img_park_"):
            x = x0 + slot * step
            slot += 1
            out.append(focus_image(widget, x, y, *OPTION, "btn_normal.png", extra + option_states()))
            out.append(base.label(f"lbl_{widget}", x + 10, y + OPTION[1] + 8, OPTION[0] - 10, 40, text))
        else:
            out.append(focus_image(widget, 1000, 500, 160, 60, "btn_normal.png", extra))
            out.append(base.label(f"lbl_{widget}", 1010, 510, 140, 40, text))
        made.update({widget, f"lbl_{widget}"})
    if EXIT not in made:
        out.extend(exit_button(None))
        made.update({EXIT, "grp_exit_apa_btn", "grp_exit_apa_btn_mfc"})
    # What the generated screen binds besides, in a row above the exit.
    out.extend(base.bound_grid(bound, made, top=460, columns=3, step=320, icon="icon_park.png",
                               label_states=lambda widget: message_states() if "maneuvermessaging" in widget else None))
    out.append(base.SCREEN_END)
    return "".join(out)


def choice_button(button, x, y, focus):
    widget, event, image, text_element, text = button
    extra = (base.tab(*focus) if focus else "") + base.touch(event)
    if image is None:
        return [focus_image(widget, x, y, 300, 80, "btn_normal.png", extra),
                base.label(f"lbl_{widget}", x + 20, y + 20, 260, 40, text)]
    image_states = "".join(
        f"\n            <SelectorState><DataValue>{value}</DataValue>"
        f"<NormalURL>{'btn_pressed.png' if value == 1 else 'btn_normal.png'}</NormalURL></SelectorState>"
        for value in BUTTON_STATES)
    text_states = "".join(
        f"\n            <SelectorState><DataValue>{value}</DataValue><LiteralValue>{text}</LiteralValue></SelectorState>"
        for value in BUTTON_STATES)
    return [f"""        <GroupWidget>
          <ID>{widget}</ID>
          {base.location(x, y)}
          {base.size(300, 80)}{extra}
          <ImageElements>
            <ID>{image}</ID>
            {base.location(0, 0)}
            {base.size(300, 80)}
            <NormalURL>btn_normal.png</NormalURL>{image_states}
          </ImageElements>
          <LabelElements>
            <ID>{text_element}</ID>
            {base.location(20, 20)}
            {base.size(260, 40)}
            <Font var="body"/>
            <Value><Text>{text}</Text></Value>{text_states}
          </LabelElements>
        </GroupWidget>
"""]


def choice_screen_file(screen_id, name, title, buttons, note):
    out = [screen_head(screen_id, name, note)]
    out.append(base.label("lbl_title", 40, 20, 1200, 48, title))
    made = {"lbl_title"}
    for slot, (button, focus) in enumerate(buttons):
        widget = button[0]
        if widget == EXIT:
            out.extend(exit_button(focus))
            made.update({EXIT, "grp_exit_apa_btn", "grp_exit_apa_btn_mfc"})
            continue
        out.extend(choice_button(button, 900, 140 + slot * 110, focus))
        made.update({widget, f"lbl_{widget}"})
    bound = base.table_widgets(screen_id, TABLES)
    out.extend(base.bound_grid(
        bound, made, top=460, columns=2, step=420, icon="icon_park.png",
        label_states=lambda widget: "".join(
            f"\n          <SelectorState><DataValue>{value}</DataValue><LiteralValue>{text}</LiteralValue>"
            "</SelectorState>" for value, text in SELECTION_STATES) if "selectedbutton" in widget else None))
    out.append(base.SCREEN_END)
    return "".join(out)


def files():
    made = {SCREENS / f"{name}.xml": screen_file(screen_id, name, title, stops, note)
            for screen_id, name, title, stops, note in SCREENS_TABLE}
    made.update({SCREENS / f"{name}.xml": choice_screen_file(screen_id, name, title, buttons, note)
                 for screen_id, name, title, buttons, note in CHOICE_TABLE})
    return made


def main():
    return base.sync(files())


if __name__ == "__main__":
    sys.exit(main())
