#!/usr/bin/env python3
"""Writes the sample's climate widgets: the controls of the dual-zone climate
bar of the head-up display (screen 9001, the block between the two marker
comments of hvac_dual_zone.xml), the climate strip of the centre display
(screen 9001 there, hvac_bar_center.xml, whole) and the left-seat flyout
(screen 9041).

The bars and the seat flyouts bind the same widgets (their widget table is
read from screens/climate/hvac_bar_widgets.cpp), so both screens carry every
one of them: a state binding needs selector states, a text binding a label,
a visibility binding a widget of any kind. A widget the bar already carries
outside the block is not written twice. The table below places the widgets
and gives the buttons their events; a widget the table does not place is
carried as a one-pixel stand-in, invisible until its value shows it.

The centre strip lies along the bottom edge of the centre display, right of
the persistent smart-controls bar and under the controls home's tile grid,
its page dots and the development strip (the view climate_view gives its
place): one row of controls, each wide enough to tap. Beside the bar's own
widgets it carries every widget the generated logic of 9001 binds.

    climate_screens.py           rewrite the climate widgets
    climate_screens.py --check   fail when a file differs
"""

import pathlib
import re
import sys

sys.path.insert(0, str(pathlib.Path(__file__).resolve().parent))

import made_files  # noqa: E402
import screen_texts as texts  # noqa: E402
from toggle_screens import table_widgets  # noqa: E402

ROOT = pathlib.Path(__file__).resolve().parents[2]
WIDGET_TABLE = ROOT / "screens/climate/hvac_bar_widgets.cpp"
BAR = ROOT / "sample/project/screens/hvac_dual_zone.xml"
FLYOUT = ROOT / "sample/project/screens/hvac_seat_flyout.xml"
CENTER = ROOT / "sample/project/screens/hvac_bar_center.xml"
GENERATED = ROOT / "tools/generated_screens/screens/climate"
BEGIN = "        <!-- Climate controls: written by tools/sample_screens/climate_screens.py. -->\n"
END = "        <!-- End of the climate controls. -->\n"

# Image looks: the image of state 0 and the image of every other state.
LOOKS = {
    "fan": ("icon_fan.png", "icon_fan_on.png"),
    "seat": ("icon_seat.png", "icon_seat_on.png"),
    "light": ("icon_light.png", "icon_light_on.png"),
    "button": ("btn_normal.png", "btn_pressed.png"),
    "up": ("arrow_up.png", "arrow_up.png"),
    "down": ("arrow_down.png", "arrow_down.png"),
    "panel": ("popup_background.png", "popup_background.png"),
    "divider": ("row_separator.png", "row_separator.png"),
    "none": ("11/list_transparent.png", "11/list_transparent.png"),
    # The seat fly-outs' buttons, each with its own picture.
    **{look: (f"icon_{look}.png", f"icon_{look}_on.png") for look in ("seat_off", "seat_heat", "seat_heat_back",
                                                                      "seat_heat_cushion", "seat_cool")},
}
# The centre strip's looks: its own pictures, drawn at the size of its
# buttons (the centre display draws a picture at its own size).
STRIP_LOOKS = {
    "fan": ("strip_fan.png", "strip_fan_on.png"),
    "seat": ("strip_seat.png", "strip_seat_on.png"),
    "light": ("strip_light.png", "strip_light_on.png"),
    "button": ("strip_button.png", "strip_button_on.png"),
    "up": ("strip_up.png", "strip_up.png"),
    "down": ("strip_down.png", "strip_down.png"),
    "panel": ("strip_panel.png", "strip_panel.png"),
    "divider": ("strip_divider.png", "strip_divider.png"),
    "none": ("11/list_transparent.png", "11/list_transparent.png"),
    "windshield": ("strip_airflow_windshield.png", "strip_airflow_windshield_on.png"),
    "face": ("strip_airflow_face.png", "strip_airflow_face_on.png"),
    "foot": ("strip_airflow_foot.png", "strip_airflow_foot_on.png"),
    # Each climate control its own picture (tools/sample_images: STRIP_GLYPHS).
    **{look: (f"strip_{look}.png", f"strip_{look}_on.png")
       for look in ("power", "auto", "temperature", "ac", "heat", "direction", "defrost", "defrost_rear", "sync",
                    "seat_off", "seat_heat", "seat_heat_back", "seat_heat_cushion", "seat_cool")},
}
# The head-up display's looks: the strip's pictures (38 pixels), its panel
# the rear climate's own.
HUD_LOOKS = dict(STRIP_LOOKS, hud_panel=("strip_panel_hud.png", "strip_panel_hud.png"))
# The states a selector knows: off, then the levels and modes the handlers write.
STATES = range(0, 13)

# The bar's controls under its temperature graph, left of the speed gauge:
# name, x, y, w, h, look (images) or None (label), event id or None, text.
# A tap on the left temperature indicator, the fan level or the air
# direction opens its fly-out (the view manager's fly-out events). The head-up
# display draws a picture at its own size, so the controls take the centre
# strip's pictures, which are as large as these widgets.
ICON = 38
BAR_ROW_1 = 164
BAR_ROW_2 = 208
BAR_ROW_3 = 252
BAR_PLACES = [
    ("img_hvac_bottombar_power", 16, BAR_ROW_1, ICON, ICON, "power", 21320, None),
    ("img_hvac_bottombar_auto", 56, BAR_ROW_1, ICON, ICON, "auto", 21321, None),
    ("img_btn_left_seat_flyout", 96, BAR_ROW_1, ICON, ICON, "seat", 21384, None),
    ("btn_left_temp_down", 136, BAR_ROW_1, ICON, ICON, "down", 9406, None),
    ("dyn_lbl_lefttemp", 176, BAR_ROW_1, 52, ICON, None, None, "--"),
    ("btn_left_temp_up", 228, BAR_ROW_1, ICON, ICON, "up", 9407, None),
    ("img_left_temp_indicator", 268, BAR_ROW_1, ICON, ICON, "temperature", 21353, None),
    ("btn_fan_down", 312, BAR_ROW_1, ICON, ICON, "down", 9401, None),
    ("img_fan_level", 352, BAR_ROW_1, ICON, ICON, "fan", 21396, None),
    ("btn_fan_up", 392, BAR_ROW_1, ICON, ICON, "up", 9402, None),
    ("btn_right_temp_down", 436, BAR_ROW_1, ICON, ICON, "down", 9409, None),
    ("dyn_lbl_righttemp", 476, BAR_ROW_1, 52, ICON, None, None, "--"),
    ("btn_right_temp_up", 528, BAR_ROW_1, ICON, ICON, "up", 9408, None),
    ("img_btn_right_seat_flyout", 528, BAR_ROW_2, ICON, ICON, "seat", 21385, None),
    ("img_btn_ac_only", 16, BAR_ROW_2, ICON, ICON, "ac", 9410, None),
    ("img_btn_ac_heat", 56, BAR_ROW_2, ICON, ICON, "heat", 9410, None),
    ("dyn_lbl_Climate_AC_Heat", 96, BAR_ROW_2, 72, ICON, None, None, ""),
    ("img_hvac_airflow_windshield", 172, BAR_ROW_2, ICON, ICON, "windshield", 21271, None),
    ("img_hvac_airflow_face", 212, BAR_ROW_2, ICON, ICON, "face", 21272, None),
    ("img_hvac_airflow_foot", 252, BAR_ROW_2, ICON, ICON, "foot", 21273, None),
    ("img_air_direction_selected", 292, BAR_ROW_2, ICON, ICON, "direction", 21352, None),
    ("dyn_lbl_airflow_auto", 332, BAR_ROW_2, 60, ICON, None, None, ""),
    ("img_hvac_bottombar_defrost", 396, BAR_ROW_2, ICON, ICON, "defrost", 21323, None),
    ("img_hvac_bottombar_defrost_rear", 436, BAR_ROW_2, ICON, ICON, "defrost_rear", 21324, None),
    ("img_hvac_rear_bg", 300, BAR_ROW_3, 220, ICON + 4, "hud_panel", None, None),
    ("climate_5_0_RearClimate_csm", 308, BAR_ROW_3 + 6, 60, 30, None, 21311, "Rear"),
    ("img_fan_rear", 372, BAR_ROW_3 + 2, ICON, ICON, "fan", None, None),
    ("dyn_lbl_temp", 420, BAR_ROW_3 + 6, 96, 30, None, None, "--"),
]

# The left-seat flyout: a panel over the bar with the seat's five buttons.
PANEL = (0, 120, 460, 180)
FLYOUT_PLACES = [
    ("img_btn_left_seat_off", 20, 190, 64, 64, "seat_off", 21270, None),
    ("img_btn_left_seat_heat_back", 108, 190, 64, 64, "seat_heat_back", 21261, None),
    ("img_btn_left_seat_heat_cushion", 196, 190, 64, 64, "seat_heat_cushion", 21262, None),
    ("img_btn_left_seat_heat_b_c", 284, 190, 64, 64, "seat_heat", 21263, None),
    ("img_btn_left_seat_cool_b_c", 372, 190, 64, 64, "seat_cool", 21264, None),
]

# The centre strip (climate_view: 1134 x 80 at 690, 800 of the centre
# display): name, width, look (images) or None (label), event id or None,
# text, font. The row is laid out left to right from these widths; a label
# with a second line (the pairs) sits under or over its neighbour.
STRIP = (1134, 80)
STRIP_ICON = 38
STRIP_Y = (STRIP[1] - STRIP_ICON) // 2
STRIP_ROW = [
    ("img_hvac_bottombar_power", STRIP_ICON, "power", 21320, None),
    ("img_hvac_bottombar_auto", STRIP_ICON, "auto", 21321, None),
    None,
    ("img_btn_left_seat_cool_b_c", STRIP_ICON, "seat_cool", 21264, None),
    ("img_left_cool_seat_divider", 2, "divider", None, None),
    ("img_btn_left_seat_flyout", STRIP_ICON, "seat", 21384, None),
    None,
    ("btn_left_temp_down", STRIP_ICON, "down", 9406, None),
    ("dyn_lbl_lefttemp", 52, None, 21353, "--"),
    ("btn_left_temp_up", STRIP_ICON, "up", 9407, None),
    ("img_left_temp_indicator", STRIP_ICON, "temperature", 21353, None),
    None,
    ("btn_fan_down", STRIP_ICON, "down", 9401, None),
    ("img_fan_level", STRIP_ICON, "fan", 21396, None),
    ("btn_fan_up", STRIP_ICON, "up", 9402, None),
    None,
    ("img_btn_ac_only", STRIP_ICON, "ac", 9410, None),
    ("img_hvac_airflow_windshield", STRIP_ICON, "windshield", 21271, None),
    ("img_hvac_airflow_face", STRIP_ICON, "face", 21272, None),
    ("img_hvac_airflow_foot", STRIP_ICON, "foot", 21273, None),
    ("img_air_direction_selected", STRIP_ICON, "direction", 21352, None),
    None,
    ("img_hvac_bottombar_defrost", STRIP_ICON, "defrost", 21323, None),
    ("img_hvac_bottombar_defrost_rear", STRIP_ICON, "defrost_rear", 21324, None),
    ("img_btn_Sync", STRIP_ICON, "sync", 9411, None),
    None,
    ("btn_right_temp_down", STRIP_ICON, "down", 9409, None),
    ("dyn_lbl_righttemp", 52, None, 21354, "--"),
    ("btn_right_temp_up", STRIP_ICON, "up", 9408, None),
    None,
    ("img_btn_right_seat_flyout", STRIP_ICON, "seat", 21385, None),
    ("img_right_cool_seat_divider", 2, "divider", None, None),
    ("img_btn_right_seat_cool_b_c", STRIP_ICON, "seat_cool", 21269, None),
    None,
    ("img_hvac_rear_bg", 96, "panel", None, None),
]
# The seat fly-out buttons that the seat logic's layout "img_location_update"
# (set while the cooled-seat buttons show) puts in their row place; without it
# a button takes the place of the cooled-seat button beside it.
LOCATION_UPDATE = {"img_btn_left_seat_flyout": "img_btn_left_seat_cool_b_c",
                   "img_btn_right_seat_flyout": "img_btn_right_seat_cool_b_c"}
STRIP_GAP = 2      # between two controls
STRIP_GROUP = 7    # between two groups (a None in the row)
# Widgets drawn over another of the row: name, the widget it lies on, its
# place relative to it (x, y, w, h), look, event, text. The words under an
# icon are centred under it, as wide as the catalogue's words in every
# language need and no wider than leaves the next words room: the air
# conditioning's ("VERWARMEN", "מיזוג (A/C)"), the automatic air
# direction's ("אוטומטי", "อัตโนมัติ") and the outside temperature under
# the two defrost buttons; they end at the strip's bottom edge.
UNDER = (34, 24)
STRIP_OVER = [
    ("img_btn_ac_heat", "img_btn_ac_only", (0, 0, STRIP_ICON, STRIP_ICON), "heat", 9410, None),
    ("dyn_lbl_Climate_AC_Heat", "img_btn_ac_only", (-43, UNDER[0], 124, UNDER[1]), None, None, ""),
    ("dyn_lbl_airflow_auto", "img_air_direction_selected", (-17, UNDER[0], 72, UNDER[1]), None, None, ""),
    ("climate_5_0_RearClimate_csm", "img_hvac_rear_bg", (4, 2, 56, 24), None, 21311, "Rear"),
    ("dyn_lbl_temp", "img_hvac_rear_bg", (4, 40, 56, 24), None, None, "--"),
    ("dyn_lbl_left_temp", "img_hvac_bottombar_defrost", (12, UNDER[0], 66, UNDER[1]), None, None, ""),
    ("img_fan_rear", "img_hvac_rear_bg", (56, 2, STRIP_ICON, STRIP_ICON), "fan", None, None),
]
CENTRED = {"dyn_lbl_Climate_AC_Heat", "dyn_lbl_airflow_auto", "dyn_lbl_left_temp"}


def generated_widgets(screen):
    """Name -> set of element names, of the widgets the generated logic of the
    screen binds (its table in tools/generated_screens)."""
    return {name: elements for name, (_, elements) in table_widgets(screen, GENERATED).items()}


def strip_places():
    """(name, x, y, w, h, look, event, text) of every control of the strip."""
    places, at, x = [], {}, 0
    for item in STRIP_ROW:
        if item is None:
            x += STRIP_GROUP - STRIP_GAP
            continue
        name, w, look, event, text = item
        h = STRIP_ICON if look != "panel" else STRIP[1] - 4
        y = STRIP_Y if look != "panel" else 2
        if look == "divider":
            y, h = STRIP_Y + 4, STRIP_ICON - 8
        elif w < STRIP_ICON and look is not None:
            y, h = STRIP_Y + (STRIP_ICON - w) // 2, w
        places.append((name, x, y, w, h, look, event, text))
        at[name] = (x, y)
        x += w + STRIP_GAP
    if x - STRIP_GAP > STRIP[0]:
        raise SystemExit(f"the climate strip's row is {x - STRIP_GAP} wide, more than {STRIP[0]}")
    for name, under, (dx, dy, w, h), look, event, text in STRIP_OVER:
        bx, by = at[under]
        places.append((name, bx + dx, by + dy, w, h, look, event, text))
    return places


def center_bar(widgets):
    places = strip_places()
    by_name = {place[0]: place for place in places}
    out = []
    w, h = STRIP
    background = f"""        <ImageWidget>
          <ID>img_hvac_bottom_tab_bg</ID>
          {location(0, 0)}
          {size(w, h)}
          <NormalURL>shade.png</NormalURL>
          <SelectorState><DataValue>0</DataValue><NormalURL>shade.png</NormalURL></SelectorState>
          <SelectorState><DataValue>1</DataValue><NormalURL>strip_tab.png</NormalURL></SelectorState>
        </ImageWidget>
"""
    out.append(background)
    kinds_of = dict(widgets)
    generated = generated_widgets("9001")
    for name in generated:
        kinds_of.setdefault(name, {"State"})
    # The generated logic's group of the fan level and the air direction:
    # the strip draws both as widgets of their own, so the group only carries
    # the elements for its binding, one pixel and hidden, without selector
    # states: a state set by name then reaches the strip's own widget.
    for i, (name, elements) in enumerate(sorted(generated.items())):
        if name in by_name or name == "img_hvac_bottom_tab_bg":
            continue
        if not elements:
            out.append(stand_in(name, kinds_of[name], 2 + i, 2))
            continue
        parts = "".join(f"""
          <ImageElements>
            <ID>{element}</ID>
            {location(0, 0)}
            {size(1, 1)}
            <NormalURL>11/list_transparent.png</NormalURL>
          </ImageElements>""" for element in sorted(elements))
        out.append(f"""        <GroupWidget>
          <ID>{name}</ID>
          {location(2 + i, 2)}
          {size(1, 1)}
          <Alpha>0</Alpha>{parts}
        </GroupWidget>
""")
    for place in places:
        name, x, y = place[:3]
        if name not in LOCATION_UPDATE:
            out.append(placed(place, kinds_of.get(name, ()), STRIP_LOOKS, centred=name in CENTRED))
            continue
        _, cool_x, cool_y = by_name[LOCATION_UPDATE[name]][:3]
        if name == "img_btn_right_seat_flyout":
            cool_x, cool_y = x, y  # the cooled-seat button lies right of it: its place stays
        xml = placed((name, cool_x, cool_y) + place[3:], kinds_of.get(name, ()), STRIP_LOOKS)
        override = f"""
          <LayoutOverride>
            <ID>img_location_update</ID>
            {location(x, y)}
          </LayoutOverride>
        </ImageWidget>
"""
        out.append(xml[:xml.rindex("        </ImageWidget>")] + override.lstrip("\n"))
    for i, (name, kinds) in enumerate(widgets.items()):
        if name not in by_name and name != "img_hvac_bottom_tab_bg":
            out.append(stand_in(name, kinds, 40 + i, 2))
    return f"""<?xml version="1.0" encoding="UTF-8"?>
<!-- The climate strip of the centre display (screen 9001 on this display; the
     head-up display shows hvac_dual_zone.xml under the same id): one row of
     climate controls along the bottom edge, beside the persistent
     smart-controls bar and under the controls home's tiles. A tap on a
     temperature, the fan level, the air direction or a seat opens its
     fly-out. Written by tools/sample_screens/climate_screens.py: change the
     script, not this file. -->
<vzxml>
  <Display>
    <View>
      <Screen>
        <ScreenID>9001</ScreenID>
        <Name>hvac_bar_center</Name>
{"".join(out)}      </Screen>
    </View>
  </Display>
</vzxml>
"""


def location(x, y):
    return f"<Location><LocationX>{x}</LocationX><LocationY>{y}</LocationY></Location>"


def size(w, h):
    return f"<Size><SizeW>{w}</SizeW><SizeH>{h}</SizeH></Size>"


def flyout_openers():
    """The widgets whose tap opens a fly-out, and the first of the states the
    climate logic gives them while the fly-outs are blocked (read from its
    widget table): state s drawn greyed is that first state plus s, a
    picture by state s's picture made "_disabled", a label by the greyed
    colour."""
    text = WIDGET_TABLE.read_text(encoding="utf-8")
    header = WIDGET_TABLE.with_suffix(".h").read_text(encoding="utf-8")
    openers = re.search(r"kFlyoutOpeners\[\] = \{(.*?)\};", text, re.S)
    state = re.search(r"kGreyedStates = (\d+);", header)
    if openers is None or state is None:
        raise SystemExit(f"{WIDGET_TABLE}: the fly-out buttons or their greyed state not found")
    return set(re.findall(r'"([A-Za-z0-9_]+)"', openers.group(1))), int(state.group(1))


OPENERS, GREYED_STATES = flyout_openers()
GREYED_WORDS = "120,120,120"


def bound_widgets():
    """Name -> set of binding kinds, in the order of the widget table."""
    text = WIDGET_TABLE.read_text(encoding="utf-8")
    widgets = {}
    for kind, name in re.findall(r'\b(State|Visible|Text)\("([A-Za-z0-9_]+)"', text):
        widgets.setdefault(name, set()).add(kind)
    if len(widgets) != 33:
        raise SystemExit(f"{WIDGET_TABLE}: expected 33 widgets, found {len(widgets)}")
    return widgets


def callback(event):
    if event is None:
        return ""
    return f"""
          <InputWidgetMapping>
            <UserInput>TouchPressRelease</UserInput>
            <WidgetCallback>{event}</WidgetCallback>
          </InputWidgetMapping>"""


# The air directions each airflow button shows lit, by the state the air
# direction logic gives all three (the front air distribution: 1 automatic,
# 2 floor, 3 face and floor, 4 face, 5 face and windshield, 6 windshield,
# 7 windshield and floor, 8 all three).
AIRFLOW_ON = {"windshield": {5, 6, 7, 8}, "face": {3, 4, 5, 8}, "foot": {2, 3, 7, 8}}
AIRFLOW_OF = {"img_hvac_airflow_windshield": "windshield", "img_hvac_airflow_face": "face",
              "img_hvac_airflow_foot": "foot"}


# The controls whose states count a level, by the look and level each
# state shows (tools/sample_images draws <on picture>_<level>.png): the fan
# level's eight; a seat button of the bar shows the heated back (states 1-3),
# cushion (4-6), both (7-9) or the cooling (10-12) at its level; the seat
# fly-outs' buttons and the cooled-seat buttons their three levels.
def _seat_bar_state(s):
    return (("seat_heat_back", "seat_heat_cushion", "seat_heat", "seat_cool")[(s - 1) // 3], (s - 1) % 3 + 1)


LEVELS = {
    "img_fan_level": {s: ("fan", s) for s in range(1, 9)},
    **{f"img_btn_{side}_seat_flyout": {s: _seat_bar_state(s) for s in range(1, 13)} for side in ("left", "right")},
    **{f"img_btn_{side}_seat_{part}": {s: (look, s) for s in range(1, 4)}
       for side in ("left", "right")
       for part, look in (("heat_back", "seat_heat_back"), ("heat_cushion", "seat_heat_cushion"),
                          ("heat_b_c", "seat_heat"), ("cool_b_c", "seat_cool"))},
}


def state_picture(name, s, look, looks):
    """The picture of state s of the widget: its level's where its states
    count one, else lit or not."""
    off, on = looks[look]
    if s in LEVELS.get(name, {}):
        levelled, level = LEVELS[name][s]
        return f"{looks[levelled][1][:-len('.png')]}_{level}.png"
    lit = AIRFLOW_ON.get(AIRFLOW_OF.get(name), None)
    return on if (s in lit if lit is not None else s != 0) else off


def image(name, x, y, w, h, look, event, selected=True, stand_in=False, looks=LOOKS):
    off, on = looks[look]
    states = "".join(
        f"\n          <SelectorState><DataValue>{s}</DataValue><NormalURL>"
        f"{state_picture(name, s, look, looks)}</NormalURL></SelectorState>"
        for s in STATES) if selected else ""
    if selected and name in OPENERS and not stand_in:
        states += "".join(
            f"\n          <SelectorState><DataValue>{GREYED_STATES + s}</DataValue><NormalURL>"
            f"{state_picture(name, s, look, looks)[:-len('.png')]}_disabled.png</NormalURL></SelectorState>"
            for s in STATES)
    alpha = "\n          <Alpha>0</Alpha>" if stand_in else ""
    return f"""        <ImageWidget>
          <ID>{name}</ID>
          {location(x, y)}
          {size(w, h)}
          <NormalURL>{off}</NormalURL>{alpha}{callback(event)}{states}
        </ImageWidget>
"""


def label(name, x, y, w, h, event, text, stand_in=False, centred=False):
    alpha = "\n          <Alpha>0</Alpha>" if stand_in else ""
    align = "<TextAlign>3</TextAlign>" if centred else ""
    font = f'<Font var="small">{align}</Font>' if centred else '<Font var="small"/>'
    states = ""
    if name in OPENERS and not stand_in:
        states = (f"\n          <SelectorState><DataValue>0</DataValue></SelectorState>"
                  f"\n          <SelectorState><DataValue>{GREYED_STATES}</DataValue>"
                  f'<Font var="small">{align}<Color>{GREYED_WORDS}</Color></Font></SelectorState>')
    return f"""        <LabelWidget>
          <ID>{name}</ID>
          {location(x, y)}
          {size(w, h)}
          {texts.value(name, fallback=text)}{alpha}
          {font}{callback(event)}{states}
        </LabelWidget>
"""


def placed(place, kinds=(), looks=LOOKS, centred=False):
    """A placed widget; an image gets selector states when its state is bound."""
    name, x, y, w, h, look, event, text = place
    if look is None:
        return label(name, x, y, w, h, event, text, centred=centred)
    return image(name, x, y, w, h, look, event, selected="State" in kinds, looks=looks)


def stand_in(name, kinds, x, y):
    """A widget the screen carries only for its binding: one pixel, hidden,
    with nothing to draw."""
    if "Text" in kinds:
        return label(name, x, y, 1, 1, None, "", stand_in=True)
    return image(name, x, y, 1, 1, "none", None, selected="State" in kinds, stand_in=True)


def widgets_of(places, widgets, skip=(), looks=LOOKS):
    by_name = {place[0]: place for place in places}
    out = []
    for place in places:
        if place[0] not in widgets and place[0] not in skip:
            out.append(placed(place, looks=looks))
    for i, (name, kinds) in enumerate(widgets.items()):
        if name in skip:
            continue
        out.append(placed(by_name[name], kinds, looks) if name in by_name else stand_in(name, kinds, 2 + i, 2))
    return "".join(out)


def bar(widgets):
    text = BAR.read_text(encoding="utf-8")
    start = text.index(BEGIN)
    end = text.index(END) + len(END)
    outside = text[:start] + text[end:]
    carried = set(re.findall(r"^        <(?:Image|Label)Widget>\s*<ID>([A-Za-z0-9_]+)</ID>", outside, re.M))
    return text[:start] + BEGIN + widgets_of(BAR_PLACES, widgets, carried, HUD_LOOKS) + END + text[end:]


def flyout(widgets):
    px, py, pw, ph = PANEL
    return f"""<?xml version="1.0" encoding="UTF-8"?>
<!-- The left-seat flyout of the climate bar (screen 9041): the seat's five
     buttons on a panel over the bar, and every other widget the seat flyouts
     bind. Written by tools/sample_screens/climate_screens.py: change the
     script, not this file. -->
<vzxml>
  <Display>
    <View>
      <Screen>
        <ScreenID>9041</ScreenID>
        <Name>hvac_seat_flyout</Name>
        <ImageWidget>
          <ID>img_seat_flyout_panel</ID>
          {location(px, py)}
          {size(pw, ph)}
          <NormalURL>popup_background.png</NormalURL>
        </ImageWidget>
        <LabelWidget>
          <ID>lbl_seat_flyout_title</ID>
          {location(px + 20, py + 12)}
          {size(300, 40)}
          <Value><Text>Driver seat</Text></Value>
          <Font var="small"/>
        </LabelWidget>
{widgets_of(FLYOUT_PLACES, widgets)}      </Screen>
    </View>
  </Display>
</vzxml>
"""


def main():
    check = made_files.read_arguments()
    widgets = bound_widgets()
    files = {BAR: bar(widgets), FLYOUT: flyout(widgets), CENTER: center_bar(widgets)}
    if check:
        stale = [path for path, text in files.items()
                 if not path.exists() or path.read_text(encoding="utf-8") != text]
        return made_files.said_checked(len(files), [path.name for path in stale])
    for path, text in files.items():
        path.write_text(text, encoding="utf-8")
    return 0


if __name__ == "__main__":
    sys.exit(main())
