#!/usr/bin/env python3
"""Writes the sample's climate widgets: the controls of the dual-zone climate
bar (screen 9001, the block between the two marker comments of
hvac_dual_zone.xml) and the left-seat flyout (screen 9041).

The bars and the seat flyouts bind the same widgets (their widget table is
read from screens/climate/hvac_bar_widgets.cpp), so both screens carry every
one of them: a state binding needs selector states, a text binding a label,
a visibility binding a widget of any kind. A widget the bar already carries
outside the block is not written twice. The table below places the widgets
and gives the buttons their events; a widget the table does not place is
carried as a one-pixel stand-in, invisible until its value shows it.

    climate_screens.py           rewrite the climate widgets
    climate_screens.py --check   fail when a file differs
"""

import pathlib
import re
import sys

ROOT = pathlib.Path(__file__).resolve().parents[2]
WIDGET_TABLE = ROOT / "screens/climate/hvac_bar_widgets.cpp"
BAR = ROOT / "sample/project/screens/hvac_dual_zone.xml"
FLYOUT = ROOT / "sample/project/screens/hvac_seat_flyout.xml"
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
}
# The states a selector knows: off, then the levels and modes the handlers write.
STATES = range(0, 10)

# The bar's controls under its temperature graph, left of the speed gauge:
# name, x, y, w, h, look (images) or None (label), event id or None, text.
# A tap on the left temperature indicator, the fan level or the air
# direction opens its fly-out (the view manager's fly-out events).
ICON = 32
BAR_ROW_1 = 176
BAR_ROW_2 = 216
BAR_ROW_3 = 252
BAR_PLACES = [
    ("img_hvac_bottombar_power", 20, BAR_ROW_1, ICON, ICON, "light", 21320, None),
    ("img_hvac_bottombar_auto", 56, BAR_ROW_1, ICON, ICON, "light", 21321, None),
    ("img_btn_left_seat_flyout", 92, BAR_ROW_1, ICON, ICON, "seat", 21384, None),
    ("btn_left_temp_down", 128, BAR_ROW_1, ICON, ICON, "down", 9406, None),
    ("dyn_lbl_lefttemp", 164, BAR_ROW_1, 52, ICON, None, None, "--"),
    ("btn_left_temp_up", 216, BAR_ROW_1, ICON, ICON, "up", 9407, None),
    ("img_left_temp_indicator", 252, BAR_ROW_1, ICON, ICON, "light", 21353, None),
    ("btn_fan_down", 292, BAR_ROW_1, ICON, ICON, "down", 9401, None),
    ("img_fan_level", 328, BAR_ROW_1, ICON, ICON, "fan", 21396, None),
    ("btn_fan_up", 364, BAR_ROW_1, ICON, ICON, "up", 9402, None),
    ("btn_right_temp_down", 404, BAR_ROW_1, ICON, ICON, "down", 9409, None),
    ("dyn_lbl_righttemp", 440, BAR_ROW_1, 52, ICON, None, None, "--"),
    ("btn_right_temp_up", 492, BAR_ROW_1, ICON, ICON, "up", 9408, None),
    ("img_btn_right_seat_flyout", 528, BAR_ROW_1, ICON, ICON, "seat", 21385, None),
    ("img_btn_ac_only", 20, BAR_ROW_2, ICON, ICON, "light", 9410, None),
    ("img_btn_ac_heat", 56, BAR_ROW_2, ICON, ICON, "light", 9410, None),
    ("dyn_lbl_Climate_AC_Heat", 92, BAR_ROW_2, 72, ICON, None, None, ""),
    ("img_hvac_airflow_windshield", 168, BAR_ROW_2, ICON, ICON, "button", 21271, None),
    ("img_hvac_airflow_face", 204, BAR_ROW_2, ICON, ICON, "button", 21272, None),
    ("img_hvac_airflow_foot", 240, BAR_ROW_2, ICON, ICON, "button", 21273, None),
    ("img_air_direction_selected", 276, BAR_ROW_2, ICON, ICON, "light", 21352, None),
    ("dyn_lbl_airflow_auto", 312, BAR_ROW_2, 60, ICON, None, None, ""),
    ("img_hvac_bottombar_defrost", 376, BAR_ROW_2, ICON, ICON, "light", 21323, None),
    ("img_hvac_bottombar_defrost_rear", 412, BAR_ROW_2, ICON, ICON, "light", 21324, None),
    ("img_hvac_rear_bg", 448, BAR_ROW_2 - 2, 140, 64, "panel", None, None),
    ("climate_5_0_RearClimate_csm", 452, BAR_ROW_2, 60, 24, None, 21311, "Rear"),
    ("img_fan_rear", 516, BAR_ROW_2, ICON, ICON, "fan", None, None),
    ("dyn_lbl_temp", 452, BAR_ROW_3, 100, 24, None, None, "--"),
]

# The left-seat flyout: a panel over the bar with the seat's five buttons.
PANEL = (180, 40, 440, 120)
FLYOUT_PLACES = [
    ("img_btn_left_seat_off", 200, 80, 64, 64, "seat", 21270, None),
    ("img_btn_left_seat_heat_back", 280, 80, 64, 64, "seat", 21261, None),
    ("img_btn_left_seat_heat_cushion", 360, 80, 64, 64, "seat", 21262, None),
    ("img_btn_left_seat_heat_b_c", 440, 80, 64, 64, "seat", 21263, None),
    ("img_btn_left_seat_cool_b_c", 520, 80, 64, 64, "seat", 21264, None),
]


def location(x, y):
    return f"<Location><LocationX>{x}</LocationX><LocationY>{y}</LocationY></Location>"


def size(w, h):
    return f"<Size><SizeW>{w}</SizeW><SizeH>{h}</SizeH></Size>"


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


def image(name, x, y, w, h, look, event, selected=True, stand_in=False):
    off, on = LOOKS[look]
    states = "".join(
        f"\n          <SelectorState><DataValue>{s}</DataValue><NormalURL>{off if s == 0 else on}</NormalURL></SelectorState>"
        for s in STATES) if selected else ""
    alpha = "\n          <Alpha>0</Alpha>" if stand_in else ""
    return f"""        <ImageWidget>
          <ID>{name}</ID>
          {location(x, y)}
          {size(w, h)}
          <NormalURL>{off}</NormalURL>{alpha}{callback(event)}{states}
        </ImageWidget>
"""


def label(name, x, y, w, h, event, text, stand_in=False):
    alpha = "\n          <Alpha>0</Alpha>" if stand_in else ""
    return f"""        <LabelWidget>
          <ID>{name}</ID>
          {location(x, y)}
          {size(w, h)}
          <Value><Text>{text}</Text></Value>{alpha}
          <Font var="small"/>{callback(event)}
        </LabelWidget>
"""


def placed(place, kinds=()):
    """A placed widget; an image gets selector states when its state is bound."""
    name, x, y, w, h, look, event, text = place
    if look is None:
        return label(name, x, y, w, h, event, text)
    return image(name, x, y, w, h, look, event, selected="State" in kinds)


def stand_in(name, kinds, x, y):
    """A widget the screen carries only for its binding: one pixel, hidden."""
    if "Text" in kinds:
        return label(name, x, y, 1, 1, None, "", stand_in=True)
    return image(name, x, y, 1, 1, "button", None, selected="State" in kinds, stand_in=True)


def widgets_of(places, widgets, skip=()):
    by_name = {place[0]: place for place in places}
    out = []
    for place in places:
        if place[0] not in widgets and place[0] not in skip:
            out.append(placed(place))
    for i, (name, kinds) in enumerate(widgets.items()):
        if name in skip:
            continue
        out.append(placed(by_name[name], kinds) if name in by_name else stand_in(name, kinds, 2 + i, 2))
    return "".join(out)


def bar(widgets):
    text = BAR.read_text(encoding="utf-8")
    start = text.index(BEGIN)
    end = text.index(END) + len(END)
    outside = text[:start] + text[end:]
    carried = set(re.findall(r"^        <(?:Image|Label)Widget>\s*<ID>([A-Za-z0-9_]+)</ID>", outside, re.M))
    return text[:start] + BEGIN + widgets_of(BAR_PLACES, widgets, carried) + END + text[end:]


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
          {location(px + 20, py + 6)}
          {size(200, 30)}
          <Value><Text>Driver seat</Text></Value>
          <Font var="small"/>
        </LabelWidget>
{widgets_of(FLYOUT_PLACES, widgets)}      </Screen>
    </View>
  </Display>
</vzxml>
"""


def main():
    widgets = bound_widgets()
    files = {BAR: bar(widgets), FLYOUT: flyout(widgets)}
    if sys.argv[1:] == ["--check"]:
        stale = [path for path, text in files.items()
                 if not path.exists() or path.read_text(encoding="utf-8") != text]
        for path in stale:
            print(f"{path} differs from what {pathlib.Path(__file__).name} writes: run it", file=sys.stderr)
        return 1 if stale else 0
    if sys.argv[1:]:
        print(__doc__, file=sys.stderr)
        return 2
    for path, text in files.items():
        path.write_text(text, encoding="utf-8")
    return 0


if __name__ == "__main__":
    sys.exit(main())
