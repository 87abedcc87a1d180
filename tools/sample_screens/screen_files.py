#!/usr/bin/env python3
"""Writes the sample screens of tools/sample_screens/screen_files.tsv and their
entries in the displays' id maps, and completes the hand-written screen files
with the widgets their screens bind.

Each row is drawn by the visual template of its kind, sized to its display
(centre 1280x720, head-up display 800x300):
  page      the full display: backdrop, the title along the top, the X
            (the first close event) and the widgets the screen binds below;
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
with its elements, a progress bar). A label named as a text id carries no
text of its own, so it draws its text from the project's strings.

A hand-written screen file that lacks widgets its screen binds gets them in a
block between two marker comments; the rest of the file stays as it is.
Files written by another script of this folder are left to that script.

    screen_files.py           write the files and the id-map entries
    screen_files.py --check   fail when a file or an id map differs
"""

import pathlib
import re
import sys

HERE = pathlib.Path(__file__).resolve().parent
sys.path.insert(0, str(HERE))

import screen_inventory as inventory  # noqa: E402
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

# view -> (display's id map, display size)
VIEWS = {"main_view": ("center", (1280, 720)), "popup_view": ("center", (1280, 720)),
         "apa_base_view": ("center", (1280, 720)),
         "hud_view": ("hud", (800, 300)), "climate_flyout_view": ("center", (800, 300)),
         "indicator_view": ("center", (1280, 720)),
         "camera_views_view": ("center", (1280, 580)), "camera_top_bar_view": ("center", (520, 160)),
         "camera_curb_menu_view": ("center", (520, 160))}
KINDS = ("page", "list", "background", "camera", "bar", "card", "dialog", "snackbar", "popup", "indicator")
# Where an indicator draws its widgets: the upper right corner of its display.
INDICATOR_AREA = (1120, 96, 136, 72)
# The camera views' panel: the left side, as the hand-written view lists.
CAMERA_PANEL = (0, 120, 280, 460)
# The view lists that the logic of camera views fills, by screen (their
# names are constants of the logic, which the inventory does not read).
CAMERA_VIEW_LISTS = {"8017": "vpm_cargobed_view_list", "8027": "vpm_rear_view_list"}
VIEW_ROW = (240, 72)
BAR_BUTTON = 96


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
CLOSE_IMAGES = ("img_exit_camera", "img_close")
EXIT_LABELS = ("virtualcontrols_1_1_exitBtn_csm",)
# The controls of the climate fly-outs, a row of buttons along the bottom of
# the card: screen id -> [(widget name, event, text)]. The events are those
# the fly-out's handlers take (temperatures, fan, air direction, seats).
LEFT_SEAT = [("img_ctl_seat_off", 21270, "Off"), ("img_ctl_seat_heat_back", 21261, "Back"),
             ("img_ctl_seat_heat_cushion", 21262, "Seat"), ("img_ctl_seat_heat_both", 21263, "Both"),
             ("img_ctl_seat_cool", 21264, "Cool")]
RIGHT_SEAT = [("img_ctl_seat_off", 21265, "Off"), ("img_ctl_seat_heat_back", 21266, "Back"),
              ("img_ctl_seat_heat_cushion", 21267, "Seat"), ("img_ctl_seat_heat_both", 21268, "Both"),
              ("img_ctl_seat_cool", 21269, "Cool")]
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

# The close events of the hand-written screens whose X this script adds.
HAND_WRITTEN_CLOSE = {"6035": 27675, "8010": 11, "8013": 11, "8015": 11}


def text_ids(xml):
    """A label named as a text id draws the project's text of that id."""
    return re.sub(r"(<ID>(\w+_csm)</ID>(?:(?!</LabelElements>|</LabelWidget>).)*?)<Value><Text>\2</Text></Value>",
                  r"\1<Value><Encoding>UTF-8</Encoding></Value>", xml, flags=re.S)


def grid(names, made, area, close=None):
    """The bound widgets not made yet in a grid over area (x, y, w, h); a close
    image or exit text among them raises the close event when touched."""
    x0, y0, w, h = area
    todo = [(n, k) for n, k in sorted(names.items()) if n not in made]
    if not todo:
        return ""
    columns = max(1, min(len(todo), w // 240))
    lines = -(-len(todo) // columns)
    step_x, step_y = w // columns, max(20, min(64, h // lines))
    out = []
    for slot, (name, (kind, elements)) in enumerate(todo):
        x, y = x0 + (slot % columns) * step_x, y0 + (slot // columns) * step_y
        cell_w, cell_h = step_x - 12, step_y - 6
        if name.endswith("_list"):
            out.append(list_widget(name, (x, y), (cell_w, max(cell_h, 40))))
        elif kind == "progress":
            out.append(f"""        <ProgressBarWidget>
          <ID>{name.split("_", 1)[1] if name.split("_", 1)[0].isdigit() else name}</ID>
          {widgets.location(x, y)}
          {widgets.size(cell_w, min(16, cell_h))}
          <Orientation>0</Orientation>
          <HousingURL>progress_housing.png</HousingURL>
          <ProgressBarURL>progress_fill.png</ProgressBarURL>
        </ProgressBarWidget>
""")
        elif name.startswith("grp_") or elements:
            out.append(widgets.group(name, x, y, cell_w, cell_h, elements))
        elif close and name in CLOSE_IMAGES:
            out.append(widgets.image(name, x, y, 40, 40, "icon_close.png", widgets.touch(close)))
        elif close and name in EXIT_LABELS:
            out.append(widgets.label(name, x, y, cell_w, min(40, cell_h), "", widgets.touch(close))
                       .replace("<Value><Text></Text></Value>", "<Value><Encoding>UTF-8</Encoding></Value>"))
        elif widgets.is_label(name):
            text = "" if name.endswith("_csm") else name
            out.append(widgets.label(name, x, y, cell_w, min(40, cell_h), text,
                                     widgets.states(True) if kind == "state" else "")
                       .replace("<Value><Text></Text></Value>", "<Value><Encoding>UTF-8</Encoding></Value>")
                       .replace('<Font var="body"/>', '<Font var="small"/>'))
        else:
            side = min(48, cell_h)
            out.append(widgets.image(name, x, y, side, side, "icon_light.png",
                                     widgets.states(False) if kind == "state" else ""))
    return text_ids("".join(out))


def button(name, x, y, w, h, event, text, tab_h):
    return (widgets.image(name, x, y, w, h, "btn_normal.png", widgets.tab(1, tab_h) + widgets.touch(event))
            + widgets.label(f"lbl_{name}", x + 12, y + (h - 36) // 2, w - 24, 36, text)
            .replace("<ID>lbl_img_", "<ID>lbl_"))


def close_x(x, y, event, name="img_close"):
    return widgets.image(name, x, y, 40, 40, "icon_close.png", widgets.tab(2, 1) + widgets.touch(event))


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


# The rows of a list the logic fills (the camera menus' row model): two
# layouts, each with its icon, its text and the transparent touch area that
# reports "primarytransparent" with the row.
LIST_ROW = (150, 150)


def list_widget(name, at, size):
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


def bar_list(name, at, size):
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
    shapes = (("normal_layout", BAR_BUTTON), ("normal_layout_with_arrows", BAR_BUTTON), ("arrow_layout", 16))
    layouts = "".join(f"""          <RowLayout>
            <RowLayoutID>{layout}</RowLayoutID>
            {widgets.size(width, BAR_BUTTON)}
            <RowSpacing>8</RowSpacing>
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
    "primarytransparent"."""
    w, h = VIEW_ROW
    labels = "".join(f"""            <LabelElements>
              <ID>{style}</ID>
              {widgets.location(20, 20)}
              {widgets.size(w - 40, 32)}
              <ZOrder>1</ZOrder>
              <Font var="small"/>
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
            {widgets.size(w, h)}
            <RowSpacing>8</RowSpacing>
          </RowLayout>
          <ElementData>
            <RowLayoutID>normal_layout</RowLayoutID>
            <ImageElements>
              <ID>img_tabs_normal</ID>
              {widgets.location(0, 0)}
              {widgets.size(w, h)}
            </ImageElements>
{labels}            <ImageElements>
              <ID>img_row_transparent_primary</ID>
              {widgets.location(0, 0)}
              {widgets.size(w, h)}
              <ZOrder>2</ZOrder>
              <InputWidgetMapping>
                <UserInput>TouchPressRelease</UserInput>
                <WidgetCallback>primarytransparent</WidgetCallback>
              </InputWidgetMapping>
            </ImageElements>
          </ElementData>
        </ListWidget>
"""


def frame(row, size, list_name=None, close_name="img_close"):
    """The template of the row's kind: its XML and the free area for the bound
    widgets; list_name: the list a list screen's logic fills."""
    width, height = size
    kind, title, close = row["kind"], row["title"], row["close"]
    made = {"lbl_title", "img_background", "img_panel", "img_dim"} | ({close_name} if close else set())
    out = [widgets.rotary_keys()]
    if kind in ("page", "list"):
        out.append(widgets.image("img_background", 0, 0, width, height, "background.png"))
        out.append(widgets.label("lbl_title", 40, 16, width - 200, 48, title))
        if close:
            out.append(close_x(width - 60, 20, close[0], close_name))
        area = (40, 100, width - 80, height - 120)
        if kind == "list":
            out.append(list_widget(list_name or f"list_{row['id']}", (40, 100), (width - 80, 160)))
            made.add(list_name)
            area = (40, 290, width - 80, height - 310)
        return "".join(out), made, area
    if kind == "background":
        # Under the screens of its application: a picture and the bound
        # widgets, no title and nothing to tap.
        out.append(widgets.image("img_background", 0, 0, width, height, "background.png"))
        return "".join(out), made, (40, 100, width - 80, height - 120)
    if kind in ("camera", "bar"):
        x, y, w, h = CAMERA_PANEL if kind == "camera" else (0, 0, width, height)
        out.append(widgets.image("img_panel", x, y, w, h, "popup_background.png"))
        out.append(widgets.label("lbl_title", x + 16, y + 8, w - 80, 40, title)
                   .replace('<Font var="body"/>', '<Font var="small"/>'))
        if close:
            out.append(close_x(x + w - 52, y + 8, close[0], close_name))
        if kind == "camera":
            views = CAMERA_VIEW_LISTS.get(row["id"])
            if views is None:
                return "".join(out), made, (x + 16, y + 60, w - 32, h - 72)
            out.append(view_list(views, (x + 20, y + 60), (w - 40, 320)))
            made.add(views)
            return "".join(out), made, (x + 16, y + 390, w - 32, h - 400)
        out.append(bar_list(list_name or f"list_{row['id']}", (x + 8, y + 52), (w - 16, BAR_BUTTON)))
        made.add(list_name)
        return "".join(out), made, (x + 16, y + 52 + BAR_BUTTON + 4, w - 32, h - 56 - BAR_BUTTON - 8)
    # The panels are as large as the panel picture (800 x 480) or smaller.
    if kind == "snackbar":
        bar = (width // 2 - 400, height - 200, 800, 160)
    elif kind == "dialog":
        out.append(widgets.image("img_dim", 0, 0, width, height, "shade.png"))
        bar = (width // 2 - 400, height // 2 - 240, 800, 480)
    elif kind == "card":
        bar = (width // 2 - min(560, width - 40) // 2, 20, min(560, width - 40), height - 40)
    else:  # popup
        bar = (width // 2 - 360, height // 2 - 180, 720, 360)
    x, y, w, h = bar
    out.append(widgets.image("img_panel", x, y, w, h, "popup_background.png"))
    out.append(widgets.label("lbl_title", x + 24, y + 16, w - 120, 44, title))
    if close:
        out.append(close_x(x + w - 56, y + 14, close[0], close_name))
    buttons = [(f"img_button_{i + 1}", event, event_text(event)) for i, event in enumerate(close[1:])]
    buttons += CONTROLS.get(row["id"], [])
    for i, (name, event, text) in enumerate(buttons):
        bw = min(300, (w - 48) // len(buttons) - 16)
        bx = x + 24 + i * (bw + 16)
        out.append(button(name, bx, y + h - 76, bw, 60, event, text, i + 1))
        made.update({name, "lbl_" + name.removeprefix("img_")})
    bottom = 84 if buttons else 12
    return "".join(out), made, (x + 24, y + 70, w - 48, h - 70 - bottom)


def screen_file(row, logic):
    display, size = VIEWS[row["view"]]
    name = pathlib.Path(row["file"]).stem
    kind_text = {"snackbar": "snack bar", "popup": "pop-up"}.get(row["kind"], row["kind"])
    kind_text = {"camera": "camera view", "bar": "button bar"}.get(row["kind"], kind_text)
    head = widgets.screen_head(row["id"], name, f"""{row["title"]} ({row["id"]}): {"an" if kind_text[0] in "aeiou" else "a"} {kind_text} of the {display} display.
     {NOTE}""", background=row["kind"] in ("page", "list", "background"))
    names = bound(row["id"], logic)
    lists = sorted(n for n in names if n.endswith("_list"))
    close_name = next((n for n in CLOSE_IMAGES if n in names), "img_close")
    if row["kind"] == "indicator":
        body, made, area = "", set(), INDICATOR_AREA
    else:
        body, made, area = frame(row, size, lists[0] if lists else None, close_name)
    return head + body + grid(names, made, area, row["close"][0] if row["close"] else None) + widgets.SCREEN_END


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
    block = BEGIN + grid(lacking, set(), (760, 560, 480, 140), HAND_WRITTEN_CLOSE.get(screen_id)) + END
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
    check = "--check" in sys.argv[1:]
    stale = []
    written = files()
    for path, text in written.items():
        if path.exists() and path.read_text(encoding="utf-8") == text:
            continue
        if check:
            stale.append(str(path.relative_to(ROOT)))
        else:
            path.write_text(text, encoding="utf-8")
            print(f"wrote {path.relative_to(ROOT)}")
    # Files this script wrote for rows the table no longer holds.
    made = set(written)
    for path in sorted(SCREENS.rglob("*.xml")):
        if path not in made and NOTE in path.read_text(encoding="utf-8"):
            if check:
                stale.append(str(path.relative_to(ROOT)))
            else:
                path.unlink()
                print(f"removed {path.relative_to(ROOT)}")
    if stale:
        print("out of date (run tools/sample_screens/screen_files.py):", ", ".join(stale))
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
