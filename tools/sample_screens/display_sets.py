#!/usr/bin/env python3
"""Writes the sample's display sets of the display types beside its own (7):
a display type with rotary control (9), one that shows the volume overlay
(3), one whose vehicles offer rear steering and, on the vehicle programs of
the alternative home layout, night vision (4), and one that shows the time
display (14). The renderer loads the display set whose cal-id is the vehicle's display
type, which the display-configuration record of the calibration
"DISPLAY_CONFIGURATION_MAPPING" gives; each set here has:

  sample/display_types/type<N>/display.override
                      the calibration line that selects a record of display
                      type N (scripts/run --display-type N copies it into the
                      run's calibration folder, where it is read after the
                      sample's own display.override)
  sample/display_types/type<N>/HmiApp.ini
                      the sample's host settings, with the host window as
                      large as the display
  sample/project/displays/type<N>/center.display.xml, center.ini,
  center_skinurl.ini  its centre display (the display id "center", as large as
                      the type's controls need) with its id maps: the centre
                      display's, with the controls home of the type and the
                      views below
  sample/project/views/type<N>/*.xml
                      the centre display's views, placed in the part of the
                      display where the controls lie: the pages of the
                      centre display (1824 x 880) at its top left (in a view
                      that covers that part, above the home's), the bars
                      and the development strip along its bottom, the dimming
                      views over the whole display, and the controls home in a
                      view of its own over the whole display, so that its tile
                      grid lies where the type's page layout puts it in
                      display coordinates
  sample/project/screens/vc_home_type<N>.xml
                      that controls home: the sample's (vc_home.xml) with the
                      grid of tools/sample_grid/home_grid.py for the type's
                      page layout
  sample/project/screens/vc_alt_home_type<N>.xml,
  vc_alt_scroll_first_page_type<N>.xml, vc_alt_scroll_second_page_type<N>.xml
                      on a display type whose vehicles include those of the
                      alternative home layout: that home (600101), with two
                      page dots and no close controls or wake-screen
                      placeholder, its tiles named for that layout, and its
                      two grid pages (650001, 650101)
  sample/project/views/type<N>/<view>.xml
                      the views the type has beside the centre display's
                      (the time display's on display type 14)
  sample/project/screens/<screen>_type<N>.xml
                      on a display with the knob, the screens whose logic puts
                      no knob focus of its own, opening with the focus on
                      their first control
  the block of these sets in sample/project/project.xml

    display_sets.py           write the files
    display_sets.py --check   fail when a file differs from what is written
"""

import pathlib
import re
import sys

HERE = pathlib.Path(__file__).resolve().parent
ROOT = HERE.parents[1]
sys.path.insert(0, str(ROOT / "tools/sample_grid"))

import home_grid  # noqa: E402
import made_files  # noqa: E402

SAMPLE = ROOT / "sample"
PROJECT = SAMPLE / "project"
CENTER = PROJECT / "displays/center.display.xml"
CENTER_MAP = PROJECT / "displays/center.ini"
CENTER_SKINS = PROJECT / "displays/center_skinurl.ini"
HOME = PROJECT / "screens/vc_home.xml"
PROJECT_FILE = PROJECT / "project.xml"
HOST_SETTINGS = SAMPLE / "HmiApp.ini"
NOTE = "Written by tools/sample_screens/display_sets.py: change the script, not this file."
BEGIN = "    <!-- Display sets of other display types: begin (written by tools/sample_screens/display_sets.py) -->\n"
END = "    <!-- Display sets of other display types: end -->\n"
# The block goes after the sample's own display set.
ANCHOR = "    </DisplaySet>\n"

# The centre display's pages are laid out on 1824 x 880.
DESIGN = (1824, 880)
# The host window holds the display's tab page: its frame and tab bar.
HOST_FRAME = (30, 160)


class View:
    """A view of a display type beside the centre display's: where the car
    places it and the screen it shows."""

    def __init__(self, view_id, location, size, screen_id, screen, touch=False):
        self.id, self.location, self.size = view_id, location, size
        self.screen_id, self.screen, self.touch = screen_id, screen, touch


class DisplaySet:
    def __init__(self, display_type, name, mapping, record, size, region, hud, grid, knob=False, alt_grid=None,
                 views=()):
        self.type = display_type
        self.name = name
        self.mapping = mapping      # the DISPLAY_CONFIGURATION_MAPPING value
        self.record = record        # what its record holds, for the override's comment
        self.size = size            # the display
        self.region = region        # x, y, width, height: where the controls lie
        self.hud = hud              # the record has a head-up display
        self.grid = grid            # the home's page layout (home_grid.Grid)
        self.knob = knob            # the display has the rotary controller
        self.alt_grid = alt_grid    # the alternative home layout's page layout, on a type that has it
        self.views = list(views)    # views beside the centre display's

    @property
    def folder(self):
        return f"type{self.type}"

    @property
    def home_name(self):
        """The screen name of its controls home: its file's name."""
        return pathlib.Path(home_grid.set_home_name(self.type)).stem

    @property
    def alt_home_name(self):
        return f"vc_alt_home_{self.folder}"

    def alt_page_name(self, n):
        return f"vc_alt_scroll_{('first', 'second')[n]}_page_{self.folder}"


# The page layouts are the controls home's for the display type
# (screens/virtual_controls/quick_controls/controls_home_grid.cpp).
SETS = [
    # Record 17: configuration code 8, display type 9 with the rotary
    # controller (MFC_ENABLED) and brightness on request; no head-up display.
    # The car's display is 8960 x 1320 with the controls in its right part
    # from x 5010 (the start-up's view locations of display type 9); its page
    # layout puts the tiles at x 5251.
    DisplaySet(9, "Rotary", 17, "configuration code 8, no head-up display", (8960, 1320), (5010, 0, 3950, 1320), False,
               home_grid.Grid(x=5251, y=139, w=2909, h=866, rows=2, columns=5, cell_w=(2909 - 328) // 5,
                              cell_h=866 // 2, spacing_x=82, spacing_y=0), knob=True),
    # Record 40: configuration code 10, display type 3, which shows the volume
    # overlay (statechart attribute 512), with a head-up display. A portrait
    # display as wide as the page layout's right margin ends (1836) and as
    # tall as its three rows of tiles need.
    DisplaySet(3, "Volume overlay", 40, "configuration code 10, head-up display code 2", (1836, 1500),
               (0, 0, 1836, 1500), True,
               home_grid.Grid(x=197, y=167, w=1485, h=1195, rows=3, columns=4, cell_w=371, cell_h=398,
                              spacing_x=0, spacing_y=0)),
    # Record 20: configuration code 11, display type 4, whose vehicles offer
    # rear steering (with its diagonal-driving mode) and whose models 36, 37
    # and 39 are the vehicle programs of the alternative home layout (600101)
    # with night vision; no head-up display. A display as large as its page
    # layout's right zone reaches (2048 x 2008): three rows of four tiles,
    # taller ones in the alternative layout.
    DisplaySet(4, "Alternative home layout", 20, "configuration code 11, no head-up display", (2048, 2008),
               (0, 0, 2048, 2008), False,
               home_grid.Grid(x=219, y=186, w=1650, h=1277, rows=3, columns=4, cell_w=412, cell_h=1277 // 3),
               alt_grid=home_grid.Grid(x=219, y=186, w=1650, h=1406, rows=3, columns=4, cell_w=412,
                                       cell_h=1406 // 3)),
    # Record 23: configuration code 15, display type 14 with the display
    # variant flag, on which the chart shows the time display (9011) in the
    # view the start places at x 2607 of the centre display; no head-up
    # display. The controls lie in the left part (the page layout of display
    # type 7), the time display right of them.
    DisplaySet(14, "Time display", 23, "configuration code 15, no head-up display", (3407, 880), (0, 0, 1824, 880),
               False, home_grid.TYPE_7,
               views=[View("ics_hvac_bottom_bar_time_view", (2607, 0), (800, 300), "9011", "hvac_9011_time")]),
]

# Where each view of the centre display goes in a set's region: along its
# left or right edge, and along its top or bottom; "display" covers the whole
# display (the dimming views, which lay their layer over it).
ANCHORS = {
    "main_view": "left top", "popup_view": "left top", "indicator_view": "left top",
    "vc_background_view": "left top", "apa_base_view": "left top", "android_view": "left top",
    "animation_view": "left top", "camera_smart_controls_view": "left top", "camera_views_view": "left top",
    "camera_menu_view": "left top", "camera_top_bar_view": "left top", "camera_curb_menu_view": "left top",
    "volume_view": "left top",
    "persistent_view": "left bottom", "dev_view": "right bottom", "climate_view": "right bottom",
    "climate_flyout_left_view": "right bottom", "climate_flyout_fan_view": "right bottom",
    "climate_flyout_air_view": "right bottom", "climate_flyout_right_view": "right bottom",
    "ics_dimming_view": "display", "ics_dimming_view_lhd": "display",
}
# The views that the start moves, on a display type, by an offset from the
# place their file gives (app/startup/startup_placement.cpp): their files
# give the place less the offset, so that the view lies where the set puts it.
START_OFFSETS = {9: {"animation_view": (5010, 0)}, 14: {"ics_hvac_bottom_bar_time_view": (2607, 0)}}

# Screens whose logic puts no knob focus of its own (it hands the knob's
# keys on to the statecharts): on a display with the knob they open with the
# focus on their first control (focus place 1, 1), from a copy of their file
# that names it as the screen's initial focus ("<file>_type<N>.xml", the
# screen named as its file).
KNOB_FIRST_FOCUS = {"6133": "vc_aux_switches", "6134": "vc_aux_edit", "6136": "vc_aux_name",
                    "6163": "vc_power_assist_steps", "6042": "vc_remote_auto", "7011": "apa_7011_apa_yes_park"}

HOME_VIEW = "home_view"
HOME_SCREEN = "vc_home"
# The view of the pages that open over the controls home.
PAGES_VIEW = "main_view"


def pages_view(text, s):
    """The pages' view of a set whose controls home has a view of its own:
    as large as the part of the display where the controls lie and stacked
    above the home's view, so that a page over the home takes every touch on
    it, as the page of the sample's own display type does over the home in
    the same view (a page is drawn at the centre display's size; the rest of
    the view draws nothing and lets no touch through to the home)."""
    text = re.sub(r"<Size var=\"\w+\"/>|<Size>.*?</Size>",
                  f"<Size><SizeW>{s.region[2]}</SizeW><SizeH>{s.region[3]}</SizeH></Size>", text, count=1,
                  flags=re.S)
    return re.sub(r"<ZOrder>(\d+)</ZOrder>", lambda m: f"<ZOrder>{int(m.group(1)) + 1}</ZOrder>", text, count=1)


def read_ini(path):
    """[(section, [(index, [(field, value)])])] and the lines before the first section."""
    head, sections = [], []
    for line in path.read_text(encoding="utf-8").splitlines():
        if line.startswith("["):
            sections.append((line.strip("[]"), {}, []))
            continue
        if not sections:
            head.append(line)
            continue
        key, entries, order = sections[-1]
        match = re.match(rf"{re.escape(key)}\\(\d+)\\(\w+)=(.*)", line)
        if match:
            if match.group(1) not in entries:
                order.append(match.group(1))
                entries[match.group(1)] = []
            entries[match.group(1)].append((match.group(2), match.group(3)))
    return head, [(key, [dict(entries[i]) for i in order]) for key, entries, order in sections]


def write_ini(head, sections):
    lines = list(head)
    for n, (key, entries) in enumerate(sections):
        if n > 0:
            lines.append("")
        lines.append(f"[{key}]")
        for i, fields in enumerate(entries, 1):
            lines += [f"{key}\\{i}\\{field}={value}" for field, value in fields.items()]
        lines.append(f"{key}\\size={len(entries)}")
    return "\n".join(lines) + "\n"


def view_files():
    """View id -> project path of the centre display's views."""
    _, sections = read_ini(CENTER_MAP)
    return {e["ViewId"]: e["Filename"] for key, entries in sections if key == "ViewIdToFilename" for e in entries}


def placed_view(text, s, view):
    """The centre display's view moved into the set's region."""
    x0, y0, width, height = s.region
    match = re.search(r"<LocationX>(-?\d+)</LocationX>\s*<LocationY>(-?\d+)</LocationY>", text)
    x, y = int(match.group(1)), int(match.group(2))
    anchor = ANCHORS[view]
    if anchor == "display":
        x, y = 0, 0
        text = re.sub(r"<Size var=\"\w+\"/>|<Size>.*?</Size>",
                      f"<Size><SizeW>{s.size[0]}</SizeW><SizeH>{s.size[1]}</SizeH></Size>", text, count=1,
                      flags=re.S)
    else:
        horizontal, vertical = anchor.split()
        x += x0 + (width - DESIGN[0] if horizontal == "right" else 0)
        y += y0 + (height - DESIGN[1] if vertical == "bottom" else 0)
    dx, dy = START_OFFSETS.get(s.type, {}).get(view, (0, 0))
    x, y = x - dx, y - dy
    text = text[:match.start()] + f"<LocationX>{x}</LocationX>\n        <LocationY>{y}</LocationY>" + \
        text[match.end():]
    if view == PAGES_VIEW:
        text = pages_view(text, s)
    return text.replace("<vzxml>", f"<!-- {NOTE} -->\n<vzxml>", 1)


def home_view(s):
    return f"""<?xml version="1.0" encoding="UTF-8"?>
<!-- {NOTE} -->
<!-- The controls home of display type {s.type} over the whole display: its
     tile grid lies where the type's page layout puts it, in display
     coordinates, and its other widgets in the part where the controls lie. -->
<vzxml>
  <Display>
    <View>
      <ViewID>{HOME_VIEW}</ViewID>
      <Location>
        <LocationX>0</LocationX>
        <LocationY>0</LocationY>
      </Location>
      <Size><SizeW>{s.size[0]}</SizeW><SizeH>{s.size[1]}</SizeH></Size>
      <Layer Touch="true">1</Layer>
      <ZOrder>{HOME_VIEW_Z}</ZOrder>
      <Ifs>1</Ifs>
      <Screen load="{s.home_name}"/>
    </View>
  </Display>
</vzxml>
"""


# The z-order of the home's view over the whole display; a view of the type's
# own lies above it and the pages' view.
HOME_VIEW_Z = 10


def own_view(s, view):
    dx, dy = START_OFFSETS.get(s.type, {}).get(view.id, (0, 0))
    return f"""<?xml version="1.0" encoding="UTF-8"?>
<!-- {NOTE} -->
<!-- A view of display type {s.type} beside the centre display's, showing screen
     {view.screen_id}: at ({view.location[0]}, {view.location[1]}), where the start moves it from here. -->
<vzxml>
  <Display>
    <View>
      <ViewID>{view.id}</ViewID>
      <Location>
        <LocationX>{view.location[0] - dx}</LocationX>
        <LocationY>{view.location[1] - dy}</LocationY>
      </Location>
      <Size><SizeW>{view.size[0]}</SizeW><SizeH>{view.size[1]}</SizeH></Size>
      <Layer Touch="{'true' if view.touch else 'false'}">1</Layer>
      <ZOrder>{HOME_VIEW_Z + 3}</ZOrder>
      <Screen load="{view.screen}"/>
    </View>
  </Display>
</vzxml>
"""


# The widgets of the controls home that the alternative home lacks: its close
# controls, the wake-screen placeholders, the third page dot and the
# pin-to-start's separate pictures (its button draws the key pad itself).
ALT_HOME_LACKS = ("virtualcontrols_1_1_exitBtn_csm", "img_close", "grp_placeholder_WakeScreen",
                  "grp_placeholder_WakeScreen_mfc", "img_pintostart_icon", "img_pintostart_mfc",
                  "img_control_progress_bar_pointer3")


def alt_home(s):
    """The controls home of the alternative layout (600101) on the set's
    display: its own tiles' names and grid pages, in the grid of that
    layout's page layout."""
    names = home_grid.ALTERNATIVE
    text = home_grid.set_home(
        HOME.read_text(encoding="utf-8"), s.alt_grid, s.region, s.alt_home_name,
        f"{NOTE} The controls home of the alternative layout (600101) on display type {s.type} ({s.name}), which "
        "the vehicle programs of that layout show in place of 6001: two page dots, no close controls and no "
        "wake-screen placeholder, the tiles named for that layout in the grid of its page layout.", names)
    head, rest = text.split(home_grid.BEGIN, 1)
    head = head.replace("<ScreenID>6001</ScreenID>", f"<ScreenID>{names.screen_id}</ScreenID>", 1)
    head = head.replace(">6001_", f">{names.screen_id}_")
    for widget in ALT_HOME_LACKS:
        head = re.sub(rf"\n\s*<(\w+Widget)>\n\s*<ID>{widget}</ID>\n.*?</\1>", "", head, count=1, flags=re.S)
    # The pin-to-start button draws the key pad itself.
    head = re.sub(r"(<ID>img_pintostart</ID>.*?<NormalURL>)[^<]*(</NormalURL>)", r"\1icon_pin_pad.png\2", head,
                  count=1, flags=re.S)
    return head + home_grid.BEGIN + rest


def alt_page(s, n):
    """Grid page n (0 or 1) of the alternative home: the standard page's
    file under the page's id; these pages have no logic of their own, so
    they hand the knob's keys to none."""
    _, screen_id = home_grid.PAGES[n]
    page = home_grid.ALTERNATIVE.pages[n]
    text = (PROJECT / "screens" / f"{home_grid.PAGES[n][0]}.xml").read_text(encoding="utf-8")
    text = re.sub(r"<!--.*?-->", f"<!-- {NOTE} Page {n + 1} of the tile grid of the alternative home (600101) on "
                                 f"display type {s.type}: the grid places its tiles on it. -->", text, count=1,
                  flags=re.S)
    text = text.replace(f"<ScreenID>{screen_id}</ScreenID>", f"<ScreenID>{page}</ScreenID>", 1)
    text = re.sub(r"<Name>\w+</Name>", f"<Name>{s.alt_page_name(n)}</Name>", text, count=1)
    text = re.sub(r"\n\s*<!-- The knob.*?-->", "", text, count=1, flags=re.S)
    return re.sub(r"\n\s*<InputScreenMap>.*?</InputScreenMap>", "", text, flags=re.S)


def display_file(s, added):
    text = CENTER.read_text(encoding="utf-8")
    text = re.sub(r"<!--.*?-->", f"<!-- {NOTE} -->\n<!-- The centre display of display type {s.type} "
                                 f"({s.name}): {s.size[0]} x {s.size[1]}, the controls from x {s.region[0]}. -->",
                  text, count=1, flags=re.S)
    text = re.sub(r'<CalId id="\d+">', f'<CalId id="{s.type}">', text)
    text = re.sub(r"<Size var=\"display_size\">.*?</Size>",
                  f"<Size>\n      <SizeW>{s.size[0]}</SizeW>\n      <SizeH>{s.size[1]}</SizeH>\n    </Size>", text,
                  count=1, flags=re.S)
    # The centre display's views in its order, and the home's view after them.
    last = text.rindex('    <View load="')
    end = text.index("\n", last) + 1
    return text[:end] + "".join(f'    <View load="{v}"/>\n' for v in added) + text[end:]


def id_map(s):
    head, sections = read_ini(CENTER_MAP)
    head = [f"; {NOTE}", f"; Screens and views of the centre display of display type {s.type}: file names are "
                         "project paths."]
    out = []
    # The screens the set has beside the centre display's, by id: the
    # alternative home and its grid pages, the screens of its own views.
    screens = {}
    if s.alt_grid is not None:
        screens[home_grid.ALTERNATIVE.screen_id] = (s.alt_home_name, HOME_VIEW)
        for n, page in enumerate(home_grid.ALTERNATIVE.pages[:2]):
            screens[page] = (s.alt_page_name(n), PAGES_VIEW)
    for view in s.views:
        screens[view.screen_id] = (view.screen, view.id)
    names = {e["ScreenId"]: e["ScreenName"] for key, entries in sections if key == "ScreenIdToScreenName"
             for e in entries}
    for key, entries in sections:
        if key in ("ScreenIdToFilename", "ScreenIdToScreenName", "ScreenNameToViewId"):
            # The centre display's entries of those ids give way to the set's.
            replaced = {names.get(i) for i in screens}
            field = "ScreenName" if key == "ScreenNameToViewId" else "ScreenId"
            held = [e for e in entries if (e[field] in replaced if field == "ScreenName" else e[field] in screens)]
            for e in held:
                entries.remove(e)
            for screen_id, (name, view) in screens.items():
                entries.append({"ScreenId": screen_id, "Filename": f"screens/{name}.xml"} if key == "ScreenIdToFilename"
                               else {"ScreenId": screen_id, "ScreenName": name} if key == "ScreenIdToScreenName"
                               else {"ScreenName": name, "ViewId": view})
        if key == "ScreenIdToFilename":
            for e in entries:
                if e["ScreenId"] == "6001":
                    e["Filename"] = f"screens/{home_grid.set_home_name(s.type)}"
                if s.knob and e["ScreenId"] in KNOB_FIRST_FOCUS:
                    e["Filename"] = f"screens/{KNOB_FIRST_FOCUS[e['ScreenId']]}_{s.folder}.xml"
        elif key == "ScreenIdToScreenName":
            for e in entries:
                if e["ScreenId"] == "6001":
                    e["ScreenName"] = s.home_name
                if s.knob and e["ScreenId"] in KNOB_FIRST_FOCUS:
                    e["ScreenName"] = f"{KNOB_FIRST_FOCUS[e['ScreenId']]}_{s.folder}"
        elif key == "ScreenNameToViewId":
            for e in entries:
                if e["ScreenName"] == HOME_SCREEN:
                    e["ScreenName"], e["ViewId"] = s.home_name, HOME_VIEW
                if s.knob and e["ScreenName"] in KNOB_FIRST_FOCUS.values():
                    e["ScreenName"] = f"{e['ScreenName']}_{s.folder}"
        elif key == "ViewIdToDisplayId":
            for view in [HOME_VIEW] + [v.id for v in s.views]:
                entries.append({"ViewId": view, "DisplayId": "center"})
        elif key == "ViewIdToFilename":
            for e in entries:
                e["Filename"] = f"views/{s.folder}/{pathlib.Path(e['Filename']).name}"
            for view in [HOME_VIEW] + [v.id for v in s.views]:
                entries.append({"ViewId": view, "Filename": f"views/{s.folder}/{view}.xml"})
        out.append((key, entries))
    return write_ini(head, out)


def first_focus_screen(name, s):
    """The copy of a screen file that opens with the knob's focus on its first
    control."""
    text = (PROJECT / "screens" / f"{name}.xml").read_text(encoding="utf-8")
    text = text.replace("<vzxml>", f"<!-- {NOTE} The screen of {name}.xml on display type {s.type} ({s.name}), "
                                   "which opens with the knob's focus on its first control. -->\n<vzxml>", 1)
    # A screen is named as its file is.
    text = text.replace(f"<Name>{name}</Name>", f"<Name>{name}_{s.folder}</Name>", 1)
    # After the screen's background, or its name when it has none.
    head = r"(\n(\s*)<BackgroundURL>.*?</BackgroundURL>\n)" if "<BackgroundURL>" in text.split("<InputScreenMap>")[0] \
        else rf"(\n(\s*)<Name>{name}_{s.folder}</Name>\n)"
    text = re.sub(head, r"\1\2<InitialFocus><TabV>1</TabV><TabH>1</TabH></InitialFocus>\n", text, count=1)
    return closes_in_turn(text)


# The close controls of a page: the X, then "Exit".
CLOSE_STOPS = (("ImageWidget", "img_close"), ("LabelWidget", "virtualcontrols_1_1_exitBtn_csm"))


def closes_in_turn(text):
    """The knob's turn of a screen that leaves the knob to its file goes over
    the file's first focus row alone: its close X and "Exit" become the last
    stops of that row (after its last control), framed and taking Enter as a
    tap; a close with a focus frame of its own ("<name>_focus") keeps it."""
    row = [int(h) for h in re.findall(r"<TabOrder><TabV>1</TabV><TabH>(\d+)</TabH></TabOrder>", text)]
    last = max(row, default=0)
    for kind, name in CLOSE_STOPS:
        match = re.search(rf"(\n(\s*)<{kind}>\n\s*<ID>{name}</ID>\n)(.*?)(\n\s*</{kind}>)", text, flags=re.S)
        if match is None or f"<ID>{name}_focus</ID>" in text:
            continue
        body, indent = match.group(3), match.group(2) + "  "
        if re.search(r"<TabOrder><TabV>1</TabV>", body):
            continue
        last += 1
        stop = f"<TabOrder><TabV>1</TabV><TabH>{last}</TabH></TabOrder>"
        if "<TabOrder>" in body:
            body = re.sub(r"<TabOrder>.*?</TabOrder>", stop, body, count=1)
        else:
            focus = f"<FocusURL>icon_close_focus.png</FocusURL>\n{indent}" if kind == "ImageWidget" else ""
            body = re.sub(r"(\n\s*<InputWidgetMapping>)", f"\n{indent}{focus}{stop}\\1", body, count=1)
        tap = re.search(r"<UserInput>TouchPressRelease</UserInput>\s*<WidgetCallback>(\d+)</WidgetCallback>", body)
        if tap and "<UserInput>137</UserInput>" not in body:
            body += (f"\n{indent}<InputWidgetMapping>\n{indent}  <UserInput>137</UserInput>\n"
                     f"{indent}  <WidgetCallback>{tap.group(1)}</WidgetCallback>\n{indent}</InputWidgetMapping>")
        text = text[:match.start(3)] + body + text[match.end(3):]
    return text


def override(s):
    return (f"{NOTE}\n"
            f"Display type {s.type} ({s.name}) of the desktop sample: record {s.mapping} of the display-configuration\n"
            f"table ({s.record}). scripts/run --display-type {s.type} puts this file into the run's calibration\n"
            "folder, in a folder of its own, so that its line is read after the sample's display.override.\n\n"
            f"DISPLAY_CONFIGURATION_MAPPING : {s.mapping}\n")


def host_settings(s):
    width, height = s.size[0] + HOST_FRAME[0], s.size[1] + HOST_FRAME[1]
    return re.sub(r"@Rect\(0 0 \d+ \d+\)", f"@Rect(0 0 {width} {height})",
                  HOST_SETTINGS.read_text(encoding="utf-8"))


def project_block():
    text = BEGIN
    for s in SETS:
        text += (f'    <Display path="displays/{s.folder}/center.display.xml" target="0" targetID="0" '
                 f'referenceId="center_{s.folder}">\n'
                 "      <VzXmls>\n        <Filter>*.xml</Filter>\n      </VzXmls>\n"
                 '      <DeepScreenUrls path="skins/deep_center.xml"/>\n'
                 "    </Display>\n")
    own = re.search(r"    <DisplaySet id=\"7\".*?</DisplaySet>\n", PROJECT_FILE.read_text(encoding="utf-8"),
                    flags=re.S).group(0)
    themes = re.search(r"      <Themes>.*?</Themes>\n", own, flags=re.S).group(0)
    themes = re.sub(r"\n\s*<!--.*?-->", "", themes, flags=re.S)
    for s in SETS:
        refs = f"      <DisplayRefId>center_{s.folder}</DisplayRefId>\n"
        if s.hud:
            refs += "      <DisplayRefId>hud</DisplayRefId>\n"
        text += (f"    <!-- Display type {s.type}: {s.name}. -->\n"
                 f'    <DisplaySet id="{s.type}" name="{s.name}" cal-id="{s.type}">\n' + refs + themes +
                 '      <QnXConfigPath src_path="qnx" des_path="out"/>\n'
                 '      <RhmiConfigPath path="rhmi/rhmi_config.xml"/>\n'
                 "    </DisplaySet>\n")
    return text + END


def project_file():
    current = PROJECT_FILE.read_text(encoding="utf-8")
    if BEGIN in current:
        head, rest = current.split(BEGIN, 1)
        return head + project_block() + rest.split(END, 1)[1]
    head, tail = current.split(ANCHOR, 1)
    return head + ANCHOR + project_block() + tail


def files():
    made = {PROJECT_FILE: project_file()}
    centre_views = view_files()
    for s in SETS:
        for view, path in centre_views.items():
            made[PROJECT / "views" / s.folder / pathlib.Path(path).name] = placed_view(
                (PROJECT / path).read_text(encoding="utf-8"), s, view)
        made[PROJECT / "views" / s.folder / f"{HOME_VIEW}.xml"] = home_view(s)
        displays = PROJECT / "displays" / s.folder
        for view in s.views:
            made[PROJECT / "views" / s.folder / f"{view.id}.xml"] = own_view(s, view)
        made[displays / "center.display.xml"] = display_file(s, [HOME_VIEW] + [v.id for v in s.views])
        made[displays / "center.ini"] = id_map(s)
        made[displays / "center_skinurl.ini"] = CENTER_SKINS.read_text(encoding="utf-8")
        made[PROJECT / "screens" / home_grid.set_home_name(s.type)] = home_grid.set_home(
            HOME.read_text(encoding="utf-8"), s.grid, s.region, s.home_name,
            f"{NOTE} The controls home of display type {s.type} ({s.name}): the sample's home (vc_home.xml) with the "
            "tile grid where the type's page layout puts it and its other widgets in the part of the display where "
            "the controls lie.")
        if s.alt_grid is not None:
            made[PROJECT / "screens" / f"{s.alt_home_name}.xml"] = alt_home(s)
            for n in range(2):
                made[PROJECT / "screens" / f"{s.alt_page_name(n)}.xml"] = alt_page(s, n)
        if s.knob:
            for name in KNOB_FIRST_FOCUS.values():
                made[PROJECT / "screens" / f"{name}_{s.folder}.xml"] = first_focus_screen(name, s)
        made[SAMPLE / "display_types" / s.folder / "display.override"] = override(s)
        made[SAMPLE / "display_types" / s.folder / "HmiApp.ini"] = host_settings(s)
    return made


def main():
    made_files.read_arguments()  # the usage before any work
    # The files of sets or views that are no longer made go.
    leftovers = [p for folder in [PROJECT / "views", PROJECT / "displays", SAMPLE / "display_types"]
                 for p in sorted(folder.glob("type*/*"))] + sorted((PROJECT / "screens").glob("*_type*.xml"))
    return made_files.bring_up_to_date(ROOT, files(), leftovers, "tools/sample_screens/display_sets.py")


if __name__ == "__main__":
    sys.exit(main())
