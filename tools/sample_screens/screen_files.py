#!/usr/bin/env python3
"""Writes the sample screens of tools/sample_screens/screen_files.tsv and their
entries in the displays' id maps, and completes the hand-written screen files
with the widgets their screens bind.

Each row is drawn by the visual template of its kind, sized to its view
(the centre display 1824x880, whose pages keep clear of the bands the
camera bar, the bottom bars and the development strip hold: frame.py; the
head-up display 800x300):
  page      the full display: backdrop, the title under the top band, the X
            in the band (the first close event) and the widgets the screen
            binds below;
  list      a page whose middle holds a list that the logic fills;
  camera    a view of the camera system over its video (which another screen
            draws): a panel down the left side, where the hand-written camera
            views keep their view lists, with the title, the X, the list of
            views its logic fills (if any) and the bound widgets; the rest
            stays free for the video and the camera menu;
  bar       a strip of icon buttons that the logic fills (the camera system's
            button rows) on a panel with its title and X, filling a view of
            its own (the view's file places it), so that it covers no other
            camera screen;
  card      a panel in the middle of the display: title, X, bound widgets;
  dialog    a panel over a dimmed display: title, a button for each close
            event after the first, the X, bound widgets;
  snack bar a bar along the bottom: text, the X, a button for each further
            close event, bound widgets;
  pop-up    a smaller panel in the middle: title, the X when the chart closes
            it by an event, bound widgets;
  indicator only the bound widgets, small, in the upper right corner, with
            nothing under them (an icon shown over whatever the display shows).
The widgets a screen binds (screen_inventory.py: its generated table's rows
and the names its logic quotes) are laid out in a grid in the template's free
area, each as the kind its binding needs (selector states, a label, a group
with its elements, a progress bar): labels one under another, across the
area, the other widgets in rows of icons. A label named as a text id carries
no text of its own, so it draws its text from the project's strings
(screen_texts.py); the other labels take theirs from screen_texts.tsv.

A hand-written screen file that lacks widgets its screen binds gets them in a
block between two marker comments; the rest of the file stays as it is, but
for the selector states of its labels whose text id has state texts in
screen_texts.tsv, which are the table's (a state the logic sets shows its own
words). Files written by another script of this folder are left to that script.

    screen_files.py           write the files and the id-map entries
    screen_files.py --check   fail when a file or an id map differs
"""

import math
import pathlib
import re
import sys

HERE = pathlib.Path(__file__).resolve().parent
sys.path.insert(0, str(HERE))

import frame as place  # noqa: E402
import made_files  # noqa: E402
import screen_inventory as inventory  # noqa: E402
import screen_texts as texts  # noqa: E402
import text_metrics  # noqa: E402
import climate_screens as climate  # noqa: E402
import toggle_screens as widgets  # noqa: E402

ROOT = HERE.parents[1]
PROJECT = ROOT / "sample/project"
SCREENS = PROJECT / "screens"
TABLE = HERE / "screen_files.tsv"
TABLE_FAMILIES = ["virtual_controls", "park_assist", "cameras", "climate"]
NOTE = "Written by tools/sample_screens/screen_files.py from screen_files.tsv: change the table or the script, not this file."
BEGIN = "        <!-- Bound widgets: written by tools/sample_screens/screen_files.py. -->\n"
END = "        <!-- End of the bound widgets. -->\n"
OTHER_SCRIPT = re.compile(r"tools/sample_screens/(?!screen_files\.py)\w+\.py")

# The camera views' view ends above the strip of view buttons along the
# bottom of the camera picture and left of the column of buttons along its
# right edge (close, underbody wash, zoom: camera_vpm_multipart_buttons.xml).
CAMERA_VIEWS_WIDTH = 1664
CAMERA_VIEWS_HEIGHT = 680
# The climate fly-outs' views lie above the controls of the climate strip
# that open them (the driver's seat and temperature, the fan, the air
# direction, the passenger's seat and temperature); a fly-out fills its
# view, which is as large on the head-up display, where it shows too.
FLYOUT = (460, 300)
# view -> (display's id map, display size)
VIEWS = {"main_view": ("center", place.CENTER), "popup_view": ("center", place.CENTER),
         "apa_base_view": ("center", place.CENTER),
         "hud_view": ("hud", place.HUD),
         **{f"climate_flyout_{side}_view": ("center", FLYOUT) for side in ("left", "fan", "air", "right")},
         "indicator_view": ("center", place.CENTER),
         "camera_views_view": ("center", (CAMERA_VIEWS_WIDTH, CAMERA_VIEWS_HEIGHT)),
         "camera_top_bar_view": ("center", (520, 160)), "camera_curb_menu_view": ("center", (520, 160))}
KINDS = ("page", "list", "background", "camera", "bar", "card", "dialog", "snackbar", "popup", "indicator")
# Where an indicator draws its widgets: the right end of a page's title line.
INDICATOR_AREA = (place.CENTER[0] - place.MARGIN - 200, place.TITLE[1], 200, 64)
# The camera views' panel: the left side under the top band, as the
# hand-written view lists.
CAMERA_PANEL = (0, place.TOP_BAND + 8, 320, CAMERA_VIEWS_HEIGHT - place.TOP_BAND - 24)
# The view lists that the logic of camera views fills, by screen (their
# names are constants of the logic, which the inventory does not read).
CAMERA_VIEW_LISTS = {"8017": "vpm_cargobed_view_list", "8027": "vpm_rear_view_list"}
# A view list's row and the margin round it, where the knob's frame shows:
# five fit the list (the trailer camera's five views).
VIEW_ROW = (240, 56)
VIEW_ROW_MARGIN = 4
VIEW_LIST_HEIGHT = 320
SCROLL_BAR = 16
BAR_BUTTON = 96
# The bars whose buttons are stops of the knob on the camera page under them:
# the knob's frame shows round the button it rests on.
KNOB_BARS = {"8028", "8029"}


def rows():
    out = []
    for number, line in enumerate(TABLE.read_text(encoding="utf-8").splitlines(), 1):
        if not line.strip() or line.startswith("#"):
            continue
        cols = line.split("\t")
        if len(cols) != 6 or cols[1] not in VIEWS or cols[2] not in KINDS:
            raise SystemExit(f"{TABLE.name}:{number}: expected id, view, kind, file, title, close events")
        screen, view, kind, name, title, close = cols
        out.append({"id": screen, "view": view, "kind": kind, "file": name, "title": title,
                    "close": [int(e) for e in close.split(",") if e]})
    return out


def bound(screen_id, logic):
    """name -> [kind, elements] of every widget the screen binds."""
    out = {}
    for family in TABLE_FAMILIES:
        for name, (kind, elements) in widgets.table_widgets(screen_id, ROOT / "tools/generated_screens/screens" / family).items():
            entry = out.setdefault(name, [kind, set()])
            entry[1] |= elements
            if kind in ("state", "progress"):
                entry[0] = kind
    for screens, names, _ in logic:
        if screens is not None and int(screen_id) in screens and len(screens) == 1:
            for name in names:
                group, _, element = name.partition("/")
                entry = out.setdefault(group, ["visible", set()])
                if element:
                    entry[1].add(element)
    return out


# The widgets that close a screen, when its binding table names them: the X
# images and the "Exit" texts.
CLOSE_IMAGES = ("img_apa_exit_btn", "img_exit_camera", "img_btn_close_active", "img_close")
# The snack bars that come over the head unit's own factory reset while it is
# without its Android side (the reset refused): their X closes the snack bar
# alone, so it is named apart from the pages' X ("img_close"), which the
# controls hide there by its name, as there is no Android side to go back to.
NOTICE_CLOSES = {"6069": "img_notice_close", "6070": "img_notice_close"}
EXIT_LABELS = ("virtualcontrols_1_1_exitBtn_csm",)
# The controls of the climate fly-outs, a row of buttons along the bottom of
# the card: screen id -> [(widget name, event, text)]. The events are those
# the fly-out's handlers take (temperatures, fan, air direction, seats).
# The seat buttons are the widgets whose states the seat logic sets (the
# climate bar's seat states and the fly-out's own): each is drawn chosen while
# its state is not 0 (SEAT_BUTTONS).
LEFT_SEAT = [("img_btn_left_seat_off", 21270, "Off"), ("img_btn_left_seat_heat_back", 21261, "Back"),
             ("img_btn_left_seat_heat_cushion", 21262, "Seat"), ("img_btn_left_seat_heat_b_c", 21263, "Both"),
             ("img_btn_left_seat_cool_b_c", 21264, "Cool")]
RIGHT_SEAT = [("img_btn_right_seat_off", 21265, "Off"), ("img_btn_right_seat_heat_back", 21266, "Back"),
              ("img_btn_right_seat_heat_cushion", 21267, "Seat"), ("img_btn_right_seat_heat_b_c", 21268, "Both"),
              ("img_btn_right_seat_cool_b_c", 21269, "Cool")]
SEAT_BUTTONS = {name for name, _, _ in LEFT_SEAT + RIGHT_SEAT}
FAN = [("img_ctl_fan_down", 9401, "Fan -"), ("img_ctl_fan_up", 9402, "Fan +")]
SYNC = [("img_ctl_sync", 9411, "Sync")]
CONTROLS = {
    "9003": LEFT_SEAT, "9004": RIGHT_SEAT,
    "9005": [("img_ctl_air_windshield", 21271, "Screen"), ("img_ctl_air_face", 21272, "Face"),
             ("img_ctl_air_floor", 21273, "Floor")] + FAN,
    "9006": [("img_ctl_temp_down", 9406, "Cooler"), ("img_ctl_temp_up", 9407, "Warmer")] + SYNC,
    "9007": [("img_ctl_temp_down", 9409, "Cooler"), ("img_ctl_temp_up", 9408, "Warmer")] + SYNC,
    "9010": [("img_ctl_temp_down", 9406, "Cooler"), ("img_ctl_temp_up", 9407, "Warmer")],
    "9073": FAN + SYNC,
    **{str(s): LEFT_SEAT for s in range(9025, 9029)},
    **{str(s): RIGHT_SEAT for s in range(9029, 9033)},
}
# The value a climate fly-out changes, shown on it under its title as the
# bar under the fly-out shows it: the bar's own widgets of the value, by
# their names, which the bar's logic fills on every screen that draws them
# (the temperature's words, the air direction's and the fan level's
# pictures, drawn here without a touch of their own).
# A fly-out with Sync shows whether the temperatures are synchronised (the
# bar's Sync picture). The air direction's fly-out has the fan's level in
# words of its own.
FLYOUT_VALUES = {
    "9005": ["img_hvac_airflow_windshield", "img_hvac_airflow_face", "img_hvac_airflow_foot"],
    "9006": ["dyn_lbl_lefttemp", "img_btn_Sync"], "9007": ["dyn_lbl_righttemp", "img_btn_Sync"],
    "9010": ["dyn_lbl_lefttemp"], "9073": ["img_fan_level", "img_btn_Sync"],
}
FLYOUT_VALUE_H = 64
FLYOUT_WORDS_W = 160
# The fly-outs whose buttons take two lines: their pictures stand smaller,
# left of the words the fly-out's logic fills (the fan's level).
FLYOUT_BESIDE = {"9005": 40}


def flyout_values(screen_id, x, y, side=FLYOUT_VALUE_H):
    """The fly-out's value widgets in a line from (x, y): a value in words,
    then the pictures."""
    looks = {place_[0]: place_[5] for place_ in climate.BAR_PLACES}
    looks.update({place_[0]: place_[2] for place_ in climate.STRIP_ROW if place_ is not None})
    out = []
    for name in FLYOUT_VALUES.get(screen_id, []):
        if widgets.is_label(name):
            out.append(widgets.label(name, x, y, FLYOUT_WORDS_W, FLYOUT_VALUE_H, "--", "", place.font("title", 4)))
            x += FLYOUT_WORDS_W + 16
            continue
        out.append(climate.image(name, x, y, side, side, looks[name], None, looks=climate.HUD_LOOKS))
        x += side + side // 4
    return "".join(out)

# Where the widgets a hand-written file lacks go: the lower right corner of
# a page's content.
HAND_WRITTEN_AREA = (place.CONTENT[0] + place.CONTENT[2] - 600, place.CONTENT[1] + place.CONTENT[3] - 140, 600, 140)
# The close events of the hand-written screens whose X this script adds.
HAND_WRITTEN_CLOSE = {"6035": 27675, "8010": 11, "8013": 11, "8015": 11}


def grid(names, made, area, close=None, screen=None, page_close=False):
    """The bound widgets not made yet in the free area (x, y, w, h): labels one
    under another, as wide as the area, then the other widgets in rows of
    icons; a close image or exit text among them raises the close event when
    touched. A label or image that the sample's start values hide (the speed
    lockout's note, the wake-screen placeholders) starts hidden."""
    x0, y0, w, h = area
    rows = {}
    if screen is not None:
        for family in TABLE_FAMILIES:
            for name, found in widgets.bindings(screen, ROOT / "tools/generated_screens/screens" / family).items():
                rows.setdefault(name, []).extend(found)
    todo = [(n, k) for n, k in sorted(names.items()) if n not in made]
    if not todo:
        return ""
    labels = [(n, k) for n, k in todo if widgets.is_label(n) and not (close and n in EXIT_LABELS)
              and not n.startswith("grp_") and not k[1]]
    others = [(n, k) for n, k in todo if (n, k) not in labels]
    line = max(24, min(44, h // max(1, len(labels) + (1 if others else 0))))
    small = line < 40 or w < 400
    out = []
    y = y0
    for name, (kind, _) in labels:
        label_states = texts.selector_states(name, screen) if kind == "state" else ""
        font = '<Font var="small"/>' if small else '<Font var="body"/>'
        out.append(widgets.label(name, x0, y, w, line - 4, "", label_states
                                 + widgets.alpha(not widgets.hidden_at_start(rows.get(name, []))), font, screen))
        y += line
    # The other widgets: icons in rows below the labels.
    side = max(16, min(48, y0 + h - y - 4))
    columns = max(1, w // (side + 16)) if side >= 24 else max(1, w // (side + 4))
    slot = 0
    for name, (kind, elements) in others:
        shown = widgets.alpha(not widgets.hidden_at_start(rows.get(name, [])))
        x = x0 + (slot % columns) * (side + 16)
        iy = y + (slot // columns) * (side + 8)
        if name.endswith("_list"):
            out.append(list_widget(name, (x0, y), (w, max(side, 150))))
            y += max(side, 150) + 8
            continue
        if kind == "progress":
            out.append(f"""        <ProgressBarWidget>
          <ID>{name.split("_", 1)[1] if name.split("_", 1)[0].isdigit() else name}</ID>
          {widgets.location(x0, y0 + h - 16)}
          {widgets.size(w, 16)}
          <Orientation>0</Orientation>
          <HousingURL>progress_housing.png</HousingURL>
          <ProgressBarURL>progress_fill.png</ProgressBarURL>
        </ProgressBarWidget>
""")
            continue
        if kind == "activity":
            # A busy indicator: the spinner the logic starts and stops.
            out.append(widgets.activity_indicator(name, x0, y))
            y += 72
            continue
        slot += 1
        if name.startswith("grp_") or elements:
            # A group whose elements the start values all hide starts hidden.
            if elements and all(widgets.hidden_at_start(rows.get(e, [])) for e in elements):
                shown = widgets.alpha(False)
            images = [e for e in elements if not widgets.is_label(e)]
            # Its labels beside its icons, as wide as their widest words in
            # the sample's languages need.
            words = [t for e in elements if widgets.is_label(e) for t in texts.shown_texts(e, screen)]
            label_w = max([200] + [math.ceil(text_metrics.width(t, place.FONT_SIZES["body"])) + 8 for t in words])
            group_w = (side + 8) * max(1, len(images)) + (label_w if len(images) < len(elements) else 0)
            slot += group_w // (side + 16)
            out.append(widgets.group(name, x, iy, group_w, side, elements, shown, screen=screen)
                       .replace("<Size><SizeW>48</SizeW><SizeH>48</SizeH></Size>",
                                widgets.size(side, side)))
        elif close and name in CLOSE_IMAGES and page_close:
            # A page's X where every page has it.
            out.append(widgets.image(name, *place.CLOSE, "icon_close.png", widgets.touch(close) + shown))
            slot -= 1
        elif close and name in CLOSE_IMAGES:
            out.append(widgets.image(name, x, iy, side, side, "icon_close.png", widgets.touch(close) + shown))
        elif close and name in EXIT_LABELS:
            out.append(widgets.label(name, x, iy, 140, side, "Exit", widgets.touch(close) + shown,
                                     place.font("body", 4), screen))
            slot += 2
        elif widgets.is_label(name):
            out.append(widgets.label(name, x, iy, 200, side, "", shown, '<Font var="small"/>', screen))
            slot += 4
        else:
            state = level_states(name) or (widgets.states(False, pictures=(icon_of(name), icon_of(name, True)))
                                           if kind == "state" else "")
            out.append(widgets.image(name, x, iy, side, side, icon_of(name), state + shown))
    return "".join(out)


def level_states(name):
    """The selector states of a seat fly-out's heating or cooling indicator,
    whose state is the level (1-3): each level its picture
    (icon_<look>_on_<level>.png), 0 and the rest unlit; "" for another widget."""
    if not re.fullmatch(r"img_btn_(left|right)_seat_(heat_back|heat_cushion|heat_b_c|cool_b_c)", name):
        return ""
    off, on = icon_of(name), icon_of(name, True)
    return "".join(
        f"\n          <SelectorState><DataValue>{value}</DataValue><NormalURL>"
        f"{on[:-len('.png')] + f'_{value}.png' if 1 <= value <= 3 else off}</NormalURL></SelectorState>"
        for value in range(5))


def icon_of(name, on=False):
    """The sample picture of an icon by what its name says."""
    if "check_box" in name.lower():
        return "11/icn_tick_large.png" if on else "11/icn_sqaure_large.png"
    for words, picture in (("wakescreen", "icon_wake_screen"), ("seat_cool", "icon_seat_cool"),
                           ("seat_heat_back", "icon_seat_heat_back"), ("seat_heat_cushion", "icon_seat_heat_cushion"),
                           ("seat_heat", "icon_seat_heat"), ("seat_off", "icon_seat_off"), ("seat", "icon_seat"),
                           ("fan", "icon_fan"), ("camera", "icon_camera"), ("park", "icon_park"), ("apa", "icon_park"),
                           ("close", "icon_close"), ("exit", "icon_close")):
        if words in name.lower():
            lit = on and (picture.startswith("icon_seat") or picture in ("icon_fan", "icon_wake_screen"))
            return f"{picture}_on.png" if lit else f"{picture}.png"
    return "icon_light_on.png" if on else "icon_light.png"


def button(name, x, y, w, h, event, text, tab_h):
    chosen = "".join(
        f"\n          <SelectorState><DataValue>{s}</DataValue><NormalURL>"
        f"{'btn_normal.png' if s == 0 else 'btn_pressed.png'}</NormalURL></SelectorState>"
        for s in range(0, 13)) if name in SEAT_BUTTONS else ""
    return (widgets.image(name, x, y, w, h, "btn_normal.png", widgets.tab(1, tab_h) + widgets.touch(event) + chosen)
            + widgets.words(f"lbl_{name}".replace("lbl_img_", "lbl_"), x + 12, y + (h - 40) // 2, w - 24, 40, text))


def close_x(x, y, event, name="img_close"):
    return widgets.image(name, x, y, 48, 48, "icon_close.png", widgets.tab(2, 1) + widgets.touch(event))


def exit_x(group, x, y, event):
    """An X that is an exit group: its picture an element, so that it hides
    with the group."""
    return f"""        <GroupWidget>
          <ID>{group}</ID>
          {widgets.location(x, y)}
          {widgets.size(48, 48)}{widgets.tab(2, 1)}{widgets.touch(event)}
          <ImageElements>
            <ID>img_exit_x</ID>
            {widgets.location(0, 0)}
            {widgets.size(48, 48)}
            <NormalURL>icon_close.png</NormalURL>
          </ImageElements>
        </GroupWidget>
"""


def exit_words(width):
    """The "Exit" of an exit button, an element of its group."""
    return f"""
          <LabelElements>
            <ID>lbl_exit</ID>
            {widgets.location(12, 12)}
            {widgets.size(width - 24, 40)}
            {place.font("body", 4)}
            <Value><Text>Exit</Text></Value>
            <ZOrder>2</ZOrder>
          </LabelElements>"""


EVENT_NAMES = None


def event_text(event):
    """A button's text from its event's name (evG_Test_Remote_Worked -> Test remote worked)."""
    global EVENT_NAMES
    if EVENT_NAMES is None:
        table = (ROOT / "statechart/model/events/event_table.def").read_text(encoding="utf-8")
        EVENT_NAMES = {int(i): n for n, i in re.findall(r"TALVO_EVENT\w*\(\w+, (\w+), (\d+)", table)}
    name = re.sub(r"^ev[A-Za-z]*?_", "", EVENT_NAMES.get(event, "OK"))
    name = re.sub(r"([a-z])([A-Z])", r"\1 \2", name).replace("_", " ").strip().lower()
    return name[:1].upper() + name[1:]


# The park-assist background of each background mode.
APA_BACKGROUNDS = ("apa_bg_normal.png", "apa_bg_camera.png", "apa_bg_video.png")

# The rows of a list the logic fills (the camera menus' row model): two
# layouts, each with its icon, its text and the transparent touch area that
# reports "primarytransparent" with the row.
LIST_ROW = (150, 150)


def list_widget(name, at, size):
    # The loader files a list the logic fills under "<screen>_<its id>": a
    # name bound with the screen's id in front is written without it.
    prefix, _, rest = name.partition("_")
    name = rest if prefix.isdigit() else name
    elements = "".join(f"""          <ElementData>
            <RowLayoutID>{layout}</RowLayoutID>
            <ImageElements>
              <ID>img_vpm_tabs_normal</ID>
              {widgets.location(43, 20)}
              {widgets.size(64, 64)}
              <NormalURL>icon_camera.png</NormalURL>
            </ImageElements>
            <LabelElements>
              <ID>default</ID>
              {widgets.location(8, 100)}
              {widgets.size(LIST_ROW[0] - 16, 36)}
              <Font var="small"/>
            </LabelElements>
            <ImageElements>
              <ID>img_vpm_row_transparent_primary</ID>
              {widgets.location(0, 0)}
              {widgets.size(*LIST_ROW)}
              <InputWidgetMapping>
                <UserInput>TouchPressRelease</UserInput>
                <WidgetCallback>primarytransparent</WidgetCallback>
              </InputWidgetMapping>
            </ImageElements>
          </ElementData>
""" for layout in ("normal_layout", "normal_layout_with_arrows"))
    layouts = "".join(f"""          <RowLayout>
            <RowLayoutID>{layout}</RowLayoutID>
            {widgets.size(*LIST_ROW)}
            <RowSpacing>8</RowSpacing>
            <NormalURL>row_normal.png</NormalURL>
            <FocusURL>row_focus.png</FocusURL>
          </RowLayout>
""" for layout in ("normal_layout", "normal_layout_with_arrows"))
    return f"""        <ListWidget>
          <ListID>{name}</ListID>
          {widgets.location(*at)}
          {widgets.size(*size)}
          <Orientation>1</Orientation>
          <FocusedRow>0</FocusedRow>
          <TotalRowCount>0</TotalRowCount>
          <TabOrder><TabV>1</TabV><TabH>1</TabH></TabOrder>
{layouts}{elements}        </ListWidget>
"""


def bar_list(name, at, size, knob=False):
    """A strip of icon buttons: the button rows of the camera system (their
    pictures from the image tables, element "img_standard_button", with the
    transparent touch area "img_vpm_row_transparent_primary" that reports
    "primarytransparent", over the picture so that a touch reaches it first),
    and the divider row (element "img_divider"). The renderer takes a list's
    elements from its first element data, for every row layout, so all of
    them stand there."""
    elements = f"""          <ElementData>
            <RowLayoutID>normal_layout</RowLayoutID>
            <ImageElements>
              <ID>img_standard_button</ID>
              {widgets.location(0, 0)}
              {widgets.size(BAR_BUTTON, BAR_BUTTON)}
            </ImageElements>
            <ImageElements>
              <ID></ID>
              {widgets.location(0, 0)}
              {widgets.size(1, 1)}
            </ImageElements>
            <ImageElements>
              <ID>img_vpm_row_transparent_primary</ID>
              {widgets.location(0, 0)}
              {widgets.size(BAR_BUTTON, BAR_BUTTON)}
              <ZOrder>2</ZOrder>
              <InputWidgetMapping>
                <UserInput>TouchPressRelease</UserInput>
                <WidgetCallback>primarytransparent</WidgetCallback>
              </InputWidgetMapping>
            </ImageElements>
            <ImageElements>
              <ID>img_divider</ID>
              {widgets.location(4, 8)}
              {widgets.size(8, BAR_BUTTON - 16)}
            </ImageElements>
          </ElementData>
"""
    def frame_url(width):
        return f"\n            <FocusURL>row_frame_{width}x{BAR_BUTTON}.png</FocusURL>"

    shapes = (("normal_layout", BAR_BUTTON), ("normal_layout_with_arrows", BAR_BUTTON), ("arrow_layout", 16))
    # On a knob bar, the knob's frame round the row it rests on.
    layouts = "".join(f"""          <RowLayout>
            <RowLayoutID>{layout}</RowLayoutID>
            {widgets.size(width, BAR_BUTTON)}
            <RowSpacing>8</RowSpacing>{frame_url(width) if knob else ""}
          </RowLayout>
""" for layout, width in shapes)
    return f"""        <ListWidget>
          <ListID>{name}</ListID>
          {widgets.location(*at)}
          {widgets.size(*size)}
          <Orientation>1</Orientation>
          <FocusedRow>0</FocusedRow>
          <TotalRowCount>0</TotalRowCount>
          <TabOrder><TabV>1</TabV><TabH>1</TabH></TabOrder>
{layouts}{elements}        </ListWidget>
"""


def view_list(name, at, size):
    """A camera view's list of views, as the hand-written views draw theirs:
    rows of a picture, the view's name in one of three label styles (shown,
    not shown, unavailable) and the transparent touch area that reports
    "primarytransparent"; round each row a margin where the knob's frame
    shows on the row it rests on; beside the list the scroll bar that shows while the
    list holds more rows than it has room for. An unavailable view's name is
    drawn greyed: its row takes no choice."""
    w, h = VIEW_ROW
    m = VIEW_ROW_MARGIN
    fonts = {"primary_disabled": '<Font var="small"><Color>120,120,120</Color></Font>'}
    labels = "".join(f"""            <LabelElements>
              <ID>{style}</ID>
              {widgets.location(m + 20, m + (h - 32) // 2)}
              {widgets.size(w - 40, 32)}
              <ZOrder>1</ZOrder>
              {fonts.get(style, '<Font var="small"/>')}
            </LabelElements>
""" for style in ("primary", "primary_toggle", "primary_disabled"))
    return f"""        <ListWidget>
          <ListID>{name}</ListID>
          {widgets.location(*at)}
          {widgets.size(*size)}
          <ZOrder>2</ZOrder>
          <Orientation>0</Orientation>
          <FocusedRow>0</FocusedRow>
          <TotalRowCount>0</TotalRowCount>
          <TabOrder><TabV>2</TabV><TabH>1</TabH></TabOrder>
          <RowLayout>
            <RowLayoutID>normal_layout</RowLayoutID>
            {widgets.size(w + 2 * m, h + 2 * m)}
            <RowSpacing>0</RowSpacing>
            <FocusURL>row_frame_{w + 2 * m}x{h + 2 * m}.png</FocusURL>
          </RowLayout>
          <ElementData>
            <RowLayoutID>normal_layout</RowLayoutID>
            <ImageElements>
              <ID>img_tabs_normal</ID>
              {widgets.location(m, m)}
              {widgets.size(w, h)}
            </ImageElements>
{labels}            <ImageElements>
              <ID>img_row_transparent_primary</ID>
              {widgets.location(m, m)}
              {widgets.size(w, h)}
              <ZOrder>2</ZOrder>
              <InputWidgetMapping>
                <UserInput>TouchPressRelease</UserInput>
                <WidgetCallback>primarytransparent</WidgetCallback>
              </InputWidgetMapping>
            </ImageElements>
          </ElementData>
        </ListWidget>
""" + view_list_scroll_bar(name, (at[0] + size[0] + 12, at[1]), size[1])


def view_list_scroll_bar(list_name, at, height):
    """The mark that a view list scrolls (arrows, track and thumb); the
    renderer shows it only while the list scrolls."""
    return place.scroll_bar(list_name, at, height, SCROLL_BAR, z_order=2)


# A camera view's controls in its panel: the bowl view's eight view angles
# (the touchpoints around the bowl diagram, events 33 to 40, the one shown
# marked by the angle's index), the cargo bed's cargo light (event 58), the
# "Exit" button along the bottom (its focus frame under it) and the camera
# error icon, which the logic shows on a camera fault.
BOWL_FIRST_ANGLE_EVENT = 33
CARGO_LAMP_EVENT = 58
EXIT_GROUPS = ("grp_img_exit", "grp_img_exit_trailer")
ERROR_ICONS = ("img_icn_camera_error", "img_icn_cameraerror")


def camera_controls(screen, names, panel, close):
    x, y, w, h = panel
    out, made = [], set()
    z = lambda n: f"\n          <ZOrder>{n}</ZOrder>"  # noqa: E731
    if "img_btn_touchpoint_1" in names:
        # The eight angles on a ring around the diagram, clockwise from the front.
        cx, cy, radius, side = x + w // 2, y + 210, 110, 52
        if "img_btn_camerabowldiagram" in names:
            out.append(widgets.image("img_btn_camerabowldiagram", cx - 48, cy - 48, 96, 96, "icon_camera.png",
                                     widgets.alpha(False)))
            made.add("img_btn_camerabowldiagram")
        for k in range(1, 9):
            angle = math.radians(45 * (k - 1))
            px = cx + round(radius * math.sin(angle)) - side // 2
            py = cy - round(radius * math.cos(angle)) - side // 2
            marks = "".join(
                f"\n          <SelectorState><DataValue>{v}</DataValue>"
                f"<NormalURL>{'btn_pressed.png' if v == k else 'btn_normal.png'}</NormalURL></SelectorState>"
                for v in range(9))
            twin = f"img_btn_touchpoint_{k}_mfc"
            if twin in names:
                out.append(widgets.image(twin, px - 4, py - 4, side + 8, side + 8, "row_focus.png",
                                         marks.replace("btn_pressed.png", "row_focus.png")
                                         .replace("btn_normal.png", "row_focus.png") + z(1) + widgets.alpha(False)))
                made.add(twin)
            out.append(widgets.image(f"img_btn_touchpoint_{k}", px, py, side, side, "btn_normal.png",
                                     marks + z(2) + widgets.touch(BOWL_FIRST_ANGLE_EVENT + k - 1)))
            out.append(widgets.words(f"lbl_touchpoint_{k}", px, py + 6, side, 40, str(k)))
            made.add(f"img_btn_touchpoint_{k}")
        out.append(widgets.label("lbl_bowl_angles", x + 16, cy + radius + side // 2 + 8, w - 32, 32,
                                 "Tap an angle to turn the view", "", place.font("small", 4)))
    if "img_cargo_light_icon" in names:
        bx, by = x + 16, y + h - 160
        out.append(widgets.image("img_cargo_light_icon", bx, by, w - 32, 64, "btn_normal.png",
                                 "".join(f"\n          <SelectorState><DataValue>{v}</DataValue><NormalURL>"
                                         f"{'btn_pressed.png' if v == 1 else 'btn_normal.png'}</NormalURL></SelectorState>"
                                         for v in range(3)) + widgets.touch(CARGO_LAMP_EVENT)))
        out.append(widgets.words("lbl_cargo_light", bx + 12, by + 12, w - 56, 40, "Cargo light"))
        made.add("img_cargo_light_icon")
    exit_group = next((g for g in EXIT_GROUPS if g in names), None)
    if exit_group is not None and close is not None:
        bx, by, bw, bh = x + 16, y + h - 80, 168, 64
        if "img_exit_btn_mfc_camera" in names:
            # The knob's frame round the button, under it: drawn only while
            # the knob's focus rests on the button, where Enter is its tap.
            out.append(widgets.image("img_exit_btn_mfc_camera", bx - 4, by - 4, bw + 8, bh + 8,
                                     "11/list_transparent_primary.png",
                                     f"\n          <FocusURL>row_frame_{bw + 8}x{bh + 8}.png</FocusURL>" + z(1) +
                                     widgets.tab(1, 1) + widgets.enter(close)))
            made.add("img_exit_btn_mfc_camera")
        out.append(f"""        <GroupWidget>
          <ID>{exit_group}</ID>
          {widgets.location(bx, by)}
          {widgets.size(bw, bh)}{z(2)}{widgets.touch(close)}
          <ImageElements>
            <ID>img_exit_button</ID>
            {widgets.location(0, 0)}
            {widgets.size(bw, bh)}
            <NormalURL>btn_normal.png</NormalURL>
          </ImageElements>{"" if any(n in names for n in EXIT_LABELS) else exit_words(bw)}
        </GroupWidget>
""")
        # The words of the button: a bound "Exit" label of their own, which
        # hides with the group; else the group's own element.
        word = next((n for n in EXIT_LABELS if n in names), None)
        if word is not None:
            out.append(widgets.label(word, bx + 12, by + 12, bw - 24, 40, "Exit", z(3) + widgets.touch(close),
                                     place.font("body", 4), screen))
            made.add(word)
        made.add(exit_group)
    for k, icon in enumerate(e for e in ERROR_ICONS if e in names):
        out.append(widgets.image(icon, x + w - 72, y + h - 80, 56, 56, "icon_camera.png", z(2) + widgets.alpha(False)))
        made.add(icon)
    return "".join(out), made


def apa_background(width, height):
    """The park-assist background over the whole display: its picture follows
    the background layout (normal, camera, guidance video; the camera and the
    video again for a right-hand-drive vehicle)."""
    return widgets.image("img_apa_bg", 0, 0, width, height, APA_BACKGROUNDS[0], "".join(
        f"\n          <SelectorState><DataValue>{v}</DataValue><NormalURL>{url}</NormalURL></SelectorState>"
        for v, url in enumerate(APA_BACKGROUNDS + APA_BACKGROUNDS[1:])))


def frame(row, size, list_name=None, close_name="img_close", names=None):
    """The template of the row's kind: its XML and the free area for the bound
    widgets; list_name: the list a list screen's logic fills; names: the
    widgets the screen binds (bound(): a camera view lays out its controls)."""
    width, height = size
    kind, title, close = row["kind"], row["title"], row["close"]
    made = {"lbl_title", "img_background", "img_panel", "img_dim"} | ({close_name} if close else set())
    # A knob bar's stops are the camera page's, whose logic steps them.
    out = [widgets.rotary_keys(logic_steps=row["id"] in KNOB_BARS)]
    center = size == place.CENTER
    if kind in ("page", "list"):
        # A park-assist page over the pop-ups' view (a notice) hides the page
        # under it whatever the park-assist background shows (a guidance
        # video's window lets the page under it through).
        if row["id"].startswith("7") and row["view"] != "popup_view":
            out.append(apa_background(width, height))
            made.add("img_apa_bg")
        else:
            out.append(widgets.image("img_background", 0, 0, width, height, "background.png"))
        if center:
            out.append(widgets.label("lbl_title", *place.TITLE, title, place.mirrored(*place.TITLE[:3]),
                                     place.heading()))
            if close and row["view"] == "popup_view":
                # A notice over a page (park assist's) takes the knob while
                # it shows: its X is its one stop, framed by the knob and
                # closing the notice by Enter as by a tap.
                out.append(widgets.image(close_name, *place.CLOSE[:2], 48, 48, "icon_close.png",
                                         widgets.CLOSE_FOCUS + widgets.tab(1, 1) + widgets.touch(close[0]) +
                                         widgets.enter(close[0])))
            elif close:
                out.append(close_x(*place.CLOSE[:2], close[0], close_name))
            x, y, w, h = place.CONTENT
        else:
            out.append(widgets.label("lbl_title", 24, 12, width - 100, 40, title,
                                     place.mirrored(24, 12, width - 100, width), place.heading()))
            if close:
                out.append(close_x(width - 64, 12, close[0], close_name))
            x, y, w, h = 24, 64, width - 48, height - 76
        area = (x, y, w, h)
        if kind == "list":
            out.append(list_widget(list_name or f"list_{row['id']}", (x, y), (w, 160)))
            made.add(list_name)
            area = (x, y + 180, w, h - 180)
        return "".join(out), made, area
    if kind == "background":
        # Under the screens of its application: a picture and the bound
        # widgets, no title and nothing to tap; park assist's picture is its
        # background, which fills the display.
        if row["id"].startswith("7"):
            out.append(apa_background(width, height))
            made.add("img_apa_bg")
        else:
            out.append(widgets.image("img_background", 0, 0, width, height, "background.png"))
        return "".join(out), made, place.CONTENT
    if kind in ("camera", "bar"):
        x, y, w, h = CAMERA_PANEL if kind == "camera" else (0, 0, width, height)
        names = names or {}
        if kind == "camera" and "img_bg_black" in names:
            # The panel is the view's backdrop, drawn alike on either hand of drive.
            out.append(widgets.image("img_bg_black", x, y, w, h, "popup_background.png",
                                     widgets.states(False, 2, ("popup_background.png", "popup_background.png"))))
            made.add("img_bg_black")
        else:
            out.append(widgets.image("img_panel", x, y, w, h, "popup_background.png"))
        out.append(widgets.label("lbl_title", x + 16, y + 8, w - 80, 40, title, "", place.font("small", 4)))
        # The close of a camera screen is one its binding table hides while
        # the camera must stay (in reverse): a bound X, or a bar's exit group
        # drawn as its X; a camera view with an exit group closes by its
        # "Exit" button (camera_controls).
        exit_group = next((g for g in EXIT_GROUPS if g in names), None)
        if close and close_name in names:
            out.append(close_x(x + w - 56, y + 4, close[0], close_name))
        elif close and kind == "bar" and exit_group is not None:
            out.append(exit_x(exit_group, x + w - 56, y + 4, close[0]))
            made.add(exit_group)
        elif close and exit_group is None:
            raise SystemExit(f"{TABLE.name}: {row['id']}: a camera screen's close events need a close control its "
                             "binding table hides in reverse (an X or an exit group)")
        if kind == "camera":
            controls, controlled = camera_controls(row["id"], names, (x, y, w, h), close[0] if close else None)
            out.append(controls)
            made |= controlled
            views = CAMERA_VIEW_LISTS.get(row["id"])
            if views is None:
                return "".join(out), made, (x + 16, y + 60, w - 32, h - 72)
            out.append(view_list(views, (x + 16, y + 60), (VIEW_ROW[0] + 2 * VIEW_ROW_MARGIN, VIEW_LIST_HEIGHT)))
            made.add(views)
            return "".join(out), made, (x + 16, y + 390, w - 32, h - 400)
        out.append(bar_list(list_name or f"list_{row['id']}", (x + 8, y + 52), (w - 16, BAR_BUTTON),
                            knob=row["id"] in KNOB_BARS))
        made.add(list_name)
        return "".join(out), made, (x + 16, y + 52 + BAR_BUTTON + 4, w - 32, h - 56 - BAR_BUTTON - 8)
    # The panels: a snack bar above the bottom bars and the development
    # strip, a dialog and a pop-up in the middle of a dimmed display, a card
    # (a fly-out) as large as its view leaves.
    if kind == "snackbar":
        bar = place.SNACK_BAR if center else \
            (width // 2 - 360, height - 140, 720, 128)
    elif kind == "dialog":
        out.append(widgets.image("img_dim", 0, 0, width, height, "shade.png"))
        bar = (width // 2 - 480, height // 2 - 260, 960, 520)
    elif kind == "card":
        bar = (0, 0, width, height) if size == FLYOUT else \
            (width // 2 - min(560, width - 40) // 2, 20, min(560, width - 40), height - 40)
    else:  # popup
        bar = (width // 2 - 420, height // 2 - 200, 840, 400) if center else (width // 2 - 300, 20, 600, height - 40)
    x, y, w, h = bar
    out.append(widgets.image("img_panel", x, y, w, h, "popup_background.png"))
    # A title too long for its line takes two.
    title_h = 44 if text_metrics.width(title, place.FONT_SIZES["body"]) + 8 <= w - 120 else 72
    out.append(widgets.label("lbl_title", x + 24, y + 16, w - 120, title_h, title, "", place.font("body", 4)))
    beside = 0
    if kind == "card" and row["id"] in FLYOUT_VALUES:
        made.update(FLYOUT_VALUES[row["id"]])
        side = FLYOUT_BESIDE.get(row["id"])
        if side is None:
            out.append(flyout_values(row["id"], x + 24, y + 24 + title_h))
            title_h += FLYOUT_VALUE_H + 8
        else:
            out.append(flyout_values(row["id"], x + 24, y + 26 + title_h, side))
            beside = len(FLYOUT_VALUES[row["id"]]) * (side + side // 4)
    buttons = [(f"img_button_{i + 1}", event, event_text(event)) for i, event in enumerate(close[1:])]
    buttons += CONTROLS.get(row["id"], [])
    if close and kind == "snackbar":
        # A snack bar takes the knob when it comes over a page the knob is
        # used on: its X is a stop of its one row, after its buttons, framed
        # by the knob and closing the bar by Enter as by a tap.
        out.append(widgets.image(close_name, x + w - 64, y + 14, 48, 48, "icon_close.png",
                                 widgets.CLOSE_FOCUS + widgets.tab(1, len(buttons) + 1) + widgets.touch(close[0]) +
                                 widgets.enter(close[0])))
    elif close:
        out.append(close_x(x + w - 64, y + 14, close[0], close_name))
    # The buttons in rows along the bottom of the panel, at most as many in
    # a row as leave each button room for its words.
    per_row = max(1, min(len(buttons) or 1, (w - 48) // 130))
    lines = -(-len(buttons) // per_row) if buttons else 0
    for i, (name, event, text) in enumerate(buttons):
        bw = min(300, (w - 48) // per_row - 16)
        bx = x + 24 + (i % per_row) * (bw + 16)
        by = y + h - 84 - (lines - 1 - i // per_row) * 76
        out.append(button(name, bx, by, bw, 64, event, text, i + 1))
        made.update({name, "lbl_" + name.removeprefix("img_")})
    bottom = 16 + 76 * lines if buttons else 12
    return "".join(out), made, (x + 24 + beside, y + 26 + title_h, w - 48 - beside, h - 26 - title_h - bottom)


def screen_file(row, logic):
    display, size = VIEWS[row["view"]]
    name = pathlib.Path(row["file"]).stem
    kind_text = {"snackbar": "snack bar", "popup": "pop-up"}.get(row["kind"], row["kind"])
    kind_text = {"camera": "camera view", "bar": "button bar"}.get(row["kind"], kind_text)
    head = widgets.screen_head(row["id"], name, f"""{row["title"]} ({row["id"]}): {"an" if kind_text[0] in "aeiou" else "a"} {kind_text} of the {display} display.
     {NOTE}""", background=row["kind"] in ("page", "list", "background"))
    names = bound(row["id"], logic)
    lists = sorted(n for n in names if n.endswith("_list"))
    close_name = NOTICE_CLOSES.get(row["id"]) or next((n for n in CLOSE_IMAGES if n in names), "img_close")
    if row["kind"] == "indicator":
        body, made, area = "", set(), INDICATOR_AREA
    else:
        body, made, area = frame(row, size, lists[0] if lists else None, close_name, names)
    return head + body + grid(names, made, area, row["close"][0] if row["close"] else None, row["id"]) + \
        widgets.SCREEN_END


def table_states(text, screen_id):
    """The file's labels of a text id with state texts in the table, their
    selector states written from it."""
    def label(match):
        ident = match.group(2)
        if not texts.is_text_id(ident) or not texts.state_texts(ident, screen_id):
            return match.group(0)
        indent = match.group(4)
        states = texts.selector_states(ident, screen_id, indent=indent[1:])
        return match.group(1) + states + match.group(5)
    return re.sub(r"(<LabelWidget>\s*<ID>(\w+)</ID>(?:(?!</LabelWidget>).)*?)((\n *)<SelectorState>(?:(?!</LabelWidget>).)*</SelectorState>)"
                  r"(\n *</LabelWidget>)", label, text, flags=re.S)


def completed(path, screen_id, logic, extra=()):
    """A hand-written file with the bound widgets it lacks in its marker block;
    extra: names a logic that serves several screens binds and none of their
    files has, which this one is to carry."""
    text = path.read_text(encoding="utf-8")
    if BEGIN in text:
        head, rest = text.split(BEGIN, 1)
        bare = head + rest.split(END, 1)[1]
    else:
        bare = text
    if OTHER_SCRIPT.search(bare):
        return None
    bare = table_states(bare, screen_id)
    # What the file has outside the block.
    have = inventory.file_widgets(path, int(screen_id), bare)
    names = bound(screen_id, logic)
    for name in extra:
        names.setdefault(name, ["visible", set()])
    lacking = {}
    for name, (kind, elements) in names.items():
        if name in have and all(f"{name}/{e}" in have for e in elements):
            continue
        if name in have:
            continue  # an existing group lacks elements: left to the file's author
        lacking[name] = [kind, elements]
    if not lacking:
        return bare
    # Below everything the file draws, small and in its lower right corner.
    block = BEGIN + grid(lacking, set(), HAND_WRITTEN_AREA, HAND_WRITTEN_CLOSE.get(screen_id), screen_id,
                         page_close=True) + END
    head, tail = bare.rsplit("      </Screen>\n", 1)
    return head + block + "      </Screen>\n" + tail


def id_map(path, own):
    """The display's id map with this script's screens at the end of each section.
    own: [(screen id, screen name, file, view)]."""
    text = path.read_text(encoding="utf-8")
    owned_ids = {s for s, _, _, _ in own}
    owned_names = {n for _, n, _, _ in own}
    sections = re.split(r"(?m)^(?=\[)", text)
    out = [sections[0]]
    for section in sections[1:]:
        header = section.splitlines()[0]
        key = header.strip("[]")
        entries, order = {}, []
        for line in section.splitlines()[1:]:
            match = re.match(rf"{re.escape(key)}\\(\d+)\\(\w+)=(.*)", line)
            if match:
                if match.group(1) not in entries:
                    order.append(match.group(1))
                entries.setdefault(match.group(1), []).append((match.group(2), match.group(3)))
        kept = []
        for index in order:
            fields = entries[index]
            values = dict(fields)
            if key in ("ScreenIdToFilename", "ScreenIdToScreenName") and values.get("ScreenId") in owned_ids:
                continue
            if key == "ScreenNameToViewId" and values.get("ScreenName") in owned_names:
                continue
            kept.append(fields)
        if key == "ScreenIdToFilename":
            kept += [[("ScreenId", s), ("Filename", f"screens/{f}")] for s, _, f, _ in own]
        elif key == "ScreenIdToScreenName":
            kept += [[("ScreenId", s), ("ScreenName", n)] for s, n, _, _ in own]
        elif key == "ScreenNameToViewId":
            kept += [[("ScreenName", n), ("ViewId", v)] for _, n, _, v in own]
        lines = [header]
        for i, fields in enumerate(kept, 1):
            lines += [f"{key}\\{i}\\{k}={v}" for k, v in fields]
        lines.append(f"{key}\\size={len(kept)}")
        trailing = "\n" if section.endswith("\n\n") else ""
        out.append("\n".join(lines) + "\n" + trailing)
    return "".join(out)


def files():
    logic = inventory.logic_widgets()
    table = rows()
    made = {}
    own = {}
    for row in table:
        made[SCREENS / row["file"]] = screen_file(row, logic)
        display = VIEWS[row["view"]][0]
        own.setdefault(display, []).append((row["id"], pathlib.Path(row["file"]).stem, row["file"], row["view"]))
    for display in ("center", "hud"):
        path = PROJECT / "displays" / f"{display}.ini"
        made[path] = id_map(path, own.get(display, []))
    # The hand-written files of the screens the table does not hold.
    written = {int(row["id"]) for row in table}
    mapped = inventory.id_maps()
    # A name that a logic serving several screens binds and that none of their
    # files (outside the blocks) has goes on the first of them with a file.
    extras = {}
    for screens, names, _ in logic:
        if screens is None or len(screens) < 2:
            continue
        homes = [s for s in sorted(screens) if s in mapped and (PROJECT / mapped[s][1]).is_file()]
        if not homes:
            continue
        have = set()
        for s in homes:
            path = PROJECT / mapped[s][1]
            have |= inventory.file_widgets(path, s, inventory.bare_text(path)) if s not in written \
                else inventory.file_widgets(path, s)
        if any(s in written for s in homes):
            continue
        for name in names - have:
            extras.setdefault(homes[0], set()).add(name)
    for screen, (_, project_path) in sorted(mapped.items()):
        path = PROJECT / project_path
        if screen in written or not path.is_file() or path in made:
            continue
        text = completed(path, str(screen), logic, sorted(extras.get(screen, ())))
        if text is not None:
            made[path] = text
    return made


def main():
    made_files.read_arguments()  # the usage before any work
    # The files this script wrote for rows the table no longer holds go.
    leftovers = [path for path in sorted(SCREENS.rglob("*.xml")) if NOTE in path.read_text(encoding="utf-8")]
    return made_files.bring_up_to_date(ROOT, files(), leftovers, "tools/sample_screens/screen_files.py")


if __name__ == "__main__":
    sys.exit(main())
