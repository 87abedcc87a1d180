#!/usr/bin/env python3
"""Writes the quick-control grid of the sample's controls home.

The controls home (sample/project/screens/vc_home.xml) holds the paged scroll
widget of its tile grid and one group widget per tile position: a focus
frame, an image, a label and a status label each, numbered from 0. The scroll
widget lies where the grid's page layout for display type 7 puts the tile grid
(x 207, y 128, 1593 x 626: two rows of five tiles of 318 x 313), so the places
the grid gives its tiles and its drop zones match what the screen shows. The block
between the grid's begin and end comments is what this script makes of the
table below; with --check it only tells whether the file holds exactly that.

The controls homes of the sample's other display sets (screens/vc_home_type<N>.xml,
written with their sets by tools/sample_screens/display_sets.py) are this
home with the grid of their type's page layout (set_home).
"""

import argparse
import pathlib
import re
import sys

ROOT = pathlib.Path(__file__).resolve().parents[2]
SCREENS = ROOT / "sample" / "project" / "screens"
SCREEN = SCREENS / "vc_home.xml"

BEGIN = "        <!-- Quick-control grid: begin (written by tools/sample_grid/home_grid.py) -->\n"
END = "        <!-- Quick-control grid: end -->\n"
# The block follows the home screen's other scroll page.
ANCHOR = "        </ScrollPageWidget>\n"

# The scroll widget's id and its page screens.
SCREEN_ID = "6001"
SCROLL_ID = "VC_HomeScroll"
PAGES = [("vc_scroll_first_page", "6500"), ("vc_scroll_second_page", "6501"), ("vc_scroll_third_page", "6502")]


class Names:
    """What a controls home names: its screen id, its tiles' group prefix and
    its grid's page screens."""

    def __init__(self, screen_id, tile_prefix, pages):
        self.screen_id, self.tile_prefix, self.pages = screen_id, tile_prefix, pages


STANDARD = Names(SCREEN_ID, "home_icon_", [screen_id for _, screen_id in PAGES])
# The controls home of the alternative layout (600101), which the vehicle
# programs of that layout show in place of 6001: its tiles' groups are named
# "home_icon_Alt_<n>" and its first two pages are 650001 and 650101.
ALTERNATIVE = Names("600101", "home_icon_Alt_", ["650001", "650101", "6502"])


class Grid:
    """A page layout of the controls home: the grid area, its rows and
    columns of cells and the spacing between them."""

    def __init__(self, x, y, w, h, rows, columns, cell_w, cell_h, spacing_x=0, spacing_y=0):
        self.x, self.y, self.w, self.h = x, y, w, h
        self.rows, self.columns = rows, columns
        self.cell_w, self.cell_h = cell_w, cell_h
        self.spacing_x, self.spacing_y = spacing_x, spacing_y
        # A tile's group is smaller than its cell: a drag that starts on the
        # tile moves the tile, one that starts in the gap beside or below it
        # turns the page.
        self.tile_w, self.tile_h = cell_w - 48, cell_h - 48
        # Inside a tile: the focus frame, the icon above the middle, the label
        # and its second line below it.
        icon_y = (self.tile_h - 265) // 2 + 24
        self.frame = (0, 0, self.tile_w, self.tile_h)
        self.icon = ((self.tile_w - 144) // 2, icon_y, 144, 144)
        self.label = (0, icon_y + 152, self.tile_w, 40)
        self.status = (8, icon_y + 194, self.tile_w - 16, 32)


# Display type 7: every page 2 rows of 5 tiles of 318 x 313, side by side, as
# the grid's page layout places them.
TYPE_7 = Grid(x=207, y=128, w=1593, h=626, rows=2, columns=5, cell_w=318, cell_h=313)


# Milliseconds a finger holds a tile before the tile follows it.
ACTIVATION_LAG = 500

# One group per tile of the catalogue: the grid names a group for every tile
# it holds, also those that the three pages have no place for.
TILES = 38


def group(n, grid, names=STANDARD):
    per_page = grid.rows * grid.columns
    page_id = names.pages[min(n // per_page, len(names.pages) - 1)]
    slot = n % per_page
    x = grid.x + (slot % grid.columns) * (grid.cell_w + grid.spacing_x)
    y = grid.y + (slot // grid.columns) * (grid.cell_h + grid.spacing_y)

    def mapping(user_input, callback):
        return (f"          <InputWidgetMapping><UserInput>{user_input}</UserInput>"
                f"<WidgetCallback>{callback}</WidgetCallback></InputWidgetMapping>\n")

    def place(px, py, w, h):
        return (f"<Location><LocationX>{px}</LocationX><LocationY>{py}</LocationY></Location>"
                f"<Size><SizeW>{w}</SizeW><SizeH>{h}</SizeH></Size>")

    # Centred both ways in the tile, right to left in Arabic and Hebrew.
    def font(size):
        return (f"<Font><Name>DejaVuSans</Name><Size>{size}</Size><Color>255,255,255</Color>"
                "<TextAlign>2</TextAlign><TextDirection>1</TextDirection></Font>")

    # Callback texts name no widget with "_": their second part is the widget.
    # Each names the home screen, so the loader keeps it as written; the drag
    # callbacks go to the page screen in front.
    widget = f"HomeIcon{n}"
    dragger = f"{names.screen_id}HomeIcon{n}"
    return (
        "        <GroupWidget>\n"
        f"          <ID>{names.tile_prefix}{n}</ID>\n"
        f"          {place(x, y, grid.tile_w, grid.tile_h)}\n"
        # The n-th tile of the grid is focus position n in row 1 of the page
        # screen that holds it.
        f"          <TabOrder><TabV>1</TabV><TabH>{n + 1}</TabH></TabOrder>\n"
        + mapping("TouchPressRelease", f"{names.screen_id}_{widget}_evG_HomeControl({n})")
        # The knob's Enter on the focused tile is a tap.
        + mapping("137", f"{names.screen_id}_{widget}_evG_HomeControl({n})")
        # A long press starts the drag.
        + mapping("LongPress", f"{names.screen_id}_{widget}_evG_HomeLongPress")
        + mapping("DragBeginAny", f"{page_id}_{dragger}_evG_Drag_Begin")
        + mapping("DragMove", f"{page_id}_{dragger}_evG_Drag")
        + mapping("DragEnd", f"{page_id}_{dragger}_evG_Drag_End")
        # The tile follows the finger, lifted over every view, once held for
        # the activation lag: a little less than the display's long press
        # (600 ms), which starts the grid's drag; a finger that moves before
        # it leaves the tile where it is.
        + f"          <Draggable><Enabled>1</Enabled><ActivationLag>{ACTIVATION_LAG}</ActivationLag></Draggable>\n"
        # The focus frame: drawn while the knob's focus is on the tile (and the
        # home shows the frames, in rotary mode), behind the tile's icon and
        # words; without the focus the frame draws its clear picture.
        + f"          <ImageElements><ID>img_home_icon_mfc_{n}</ID>{place(*grid.frame)}"
        "<NormalURL>11/list_transparent.png</NormalURL><FocusURL>card_focus.png</FocusURL><Scaling>1</Scaling>"
        "</ImageElements>\n"
        f"          <ImageElements><ID>img_home_icon_{n}</ID>{place(*grid.icon)}</ImageElements>\n"
        f"          <LabelElements><ID>lbl_home_txt_{n}</ID>{place(*grid.label)}{font(22)}</LabelElements>\n"
        f"          <LabelElements><ID>lbl_home_status_txt_{n}</ID>{place(*grid.status)}{font(16)}</LabelElements>\n"
        "        </GroupWidget>\n")


def block(grid=TYPE_7, names=STANDARD):
    pages = "".join(
        f"          <PageWidget><ID>home_grid_page_{i + 1}</ID><IncludeScreen>{screen_id}</IncludeScreen>"
        f"<PageIndex>{i}</PageIndex></PageWidget>\n" for i, screen_id in enumerate(names.pages))
    text = (
        BEGIN
        + "        <!-- The paged tile grid: a drag on the scroll widget pages; the groups\n"
        "             follow it, empty and under it, until the grid fills them and\n"
        "             assigns them to the pages. -->\n"
        "        <ScrollPageWidget>\n"
        f"          <ScrollPageID>{SCROLL_ID}</ScrollPageID>\n"
        f"          <Location><LocationX>{grid.x}</LocationX><LocationY>{grid.y}</LocationY></Location>\n"
        f"          <Size><SizeW>{grid.w}</SizeW><SizeH>{grid.h}</SizeH></Size>\n"
        "          <ZOrder>1</ZOrder>\n"
        "          <InitialPage>0</InitialPage>\n"
        "          <MinPageCount>1</MinPageCount>\n"
        f"          <MaxPageCount>{len(names.pages)}</MaxPageCount>\n"
        "          <CircularScroll>0</CircularScroll>\n"
        "          <Orientation>0</Orientation>\n"
        + pages
        + "        </ScrollPageWidget>\n")
    for n in range(TILES):
        text += group(n, grid, names)
    return text + END


def set_home_name(display_type):
    return f"vc_home_type{display_type}.xml"


def set_home(home, grid, region, name, note, names=STANDARD):
    """The controls home `home` (the text of vc_home.xml) for a display set
    whose controls lie in `region` (x, y, width, height) and whose tiles lie
    where `grid` puts them, under the screen name `name`: the backdrop fills
    the region; what stands above the tiles keeps its place along the
    region's left or right edge, what stands below them its place under the
    grid's left end, middle or right end; the grid is the one of `grid`."""
    x0, y0, width, height = region
    design = TYPE_7
    design_w = 1824

    def moved(match):
        x, y, w, h = (int(match.group(i)) for i in (1, 2, 3, 4))
        if (w, h) == (design_w, 880):
            x, y, w, h = x0, y0, width, height
        elif y + h <= design.y:
            x = x0 + x if x + w // 2 < design_w // 2 else x0 + width - (design_w - x)
            y = y0 + y
        else:
            below = y - (design.y + design.h)
            middle = design.x + design.w // 2
            if x + w // 2 < design.x + design.w // 3:
                x = grid.x + (x - design.x)
            elif x + w // 2 > design.x + 2 * design.w // 3:
                x = grid.x + grid.w - (design.x + design.w - x)
            else:
                x = grid.x + grid.w // 2 + (x - middle)
            y = grid.y + grid.h + below
        return (f"          <Location><LocationX>{x}</LocationX><LocationY>{y}</LocationY></Location>\n"
                f"          <Size><SizeW>{w}</SizeW><SizeH>{h}</SizeH></Size>")

    head, rest = home.split(BEGIN, 1)
    tail = rest.split(END, 1)[1]
    # The widgets of the screen, not the elements of its groups.
    head = re.sub(r"          <Location><LocationX>(-?\d+)</LocationX><LocationY>(-?\d+)</LocationY></Location>\n"
                  r"          <Size><SizeW>(\d+)</SizeW><SizeH>(\d+)</SizeH></Size>", moved, head)
    head = re.sub(r"<!--.*?-->", f"<!-- {note} -->", head, count=1, flags=re.S)
    head = head.replace("<Name>vc_home</Name>", f"<Name>{name}</Name>", 1)
    return head + block(grid, names) + tail


def rewrite(current):
    if BEGIN in current:
        head, rest = current.split(BEGIN, 1)
        if END not in rest:
            raise SystemExit(f"{SCREEN}: the grid block has no end comment")
        tail = rest.split(END, 1)[1]
        return head + block() + tail
    if ANCHOR not in current:
        raise SystemExit(f"{SCREEN}: no scroll page to place the grid after")
    head, tail = current.split(ANCHOR, 1)
    return head + ANCHOR + block() + tail


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--check", action="store_true", help="only check that the file is up to date")
    args = parser.parse_args()
    current = SCREEN.read_text(encoding="utf-8")
    wanted = rewrite(current)
    if args.check:
        if wanted != current:
            print(f"{SCREEN} is not what {pathlib.Path(__file__).name} writes; run it", file=sys.stderr)
            return 1
        print(f"tools/sample_grid/home_grid.py --check: the tile grid of {SCREEN.relative_to(ROOT)} "
              "checked: up to date")
        return 0
    if wanted != current:
        SCREEN.write_text(wanted, encoding="utf-8")
    return 0


if __name__ == "__main__":
    sys.exit(main())
