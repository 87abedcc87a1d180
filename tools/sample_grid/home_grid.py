#!/usr/bin/env python3
"""Writes the quick-control grid of the sample's controls home.

The controls home (sample/project/screens/vc_home.xml) holds the paged scroll
widget of its tile grid and one group widget per tile position: an image, a
focus image, a label and a status label each, numbered from 0. The block
between the grid's begin and end comments is what this script makes of the
table below; with --check it only tells whether the file holds exactly that.
"""

import argparse
import pathlib
import sys

ROOT = pathlib.Path(__file__).resolve().parents[2]
SCREEN = ROOT / "sample" / "project" / "screens" / "vc_home.xml"

BEGIN = "        <!-- Quick-control grid: begin (written by tools/sample_grid/home_grid.py) -->\n"
END = "        <!-- Quick-control grid: end -->\n"
# The block follows the home screen's other scroll page.
ANCHOR = "        </ScrollPageWidget>\n"

# The scroll widget, its place on the screen and its page screens.
SCREEN_ID = "6001"
SCROLL = {"id": "VC_HomeScroll", "x": 40, "y": 430, "w": 780, "h": 160}
PAGES = [("vc_scroll_first_page", "6500"), ("vc_scroll_second_page", "6501"), ("vc_scroll_third_page", "6502")]

# Every page: 3 rows of 4 tiles of 180 x 44, 12 apart across and 8 down, the
# first 12 from the left and 6 from the top of the page.
ROWS, COLUMNS = 3, 4
CELL_W, CELL_H = 180, 44
SPACING_X, SPACING_Y = 12, 8
OFFSET_X, OFFSET_Y = 12, 6


def group(n):
    page_id = PAGES[n // (ROWS * COLUMNS)][1]
    slot = n % (ROWS * COLUMNS)
    x = SCROLL["x"] + OFFSET_X + (slot % COLUMNS) * (CELL_W + SPACING_X)
    y = SCROLL["y"] + OFFSET_Y + (slot // COLUMNS) * (CELL_H + SPACING_Y)

    def mapping(user_input, callback):
        return (f"          <InputWidgetMapping><UserInput>{user_input}</UserInput>"
                f"<WidgetCallback>{callback}</WidgetCallback></InputWidgetMapping>\n")

    def place(px, py, w, h):
        return (f"<Location><LocationX>{px}</LocationX><LocationY>{py}</LocationY></Location>"
                f"<Size><SizeW>{w}</SizeW><SizeH>{h}</SizeH></Size>")

    def font(size):
        return f"<Font><Name>DejaVuSans</Name><Size>{size}</Size><Color>255,255,255</Color></Font>"

    # Callback texts name no widget with "_": their second part is the widget.
    # Each names the home screen, so the loader keeps it as written; the drag
    # callbacks go to the page screen in front.
    widget = f"HomeIcon{n}"
    dragger = f"{SCREEN_ID}HomeIcon{n}"
    return (
        "        <GroupWidget>\n"
        f"          <ID>home_icon_{n}</ID>\n"
        f"          {place(x, y, CELL_W, CELL_H)}\n"
        # The n-th tile of the grid is focus position n in row 1 of the page
        # screen that holds it.
        f"          <TabOrder><TabV>1</TabV><TabH>{n + 1}</TabH></TabOrder>\n"
        + mapping("TouchPressRelease", f"{SCREEN_ID}_{widget}_evG_HomeControl({n})")
        # The knob's Enter on the focused tile is a tap.
        + mapping("137", f"{SCREEN_ID}_{widget}_evG_HomeControl({n})")
        # A long press starts the drag.
        + mapping("LongPress", f"{SCREEN_ID}_{widget}_evG_HomeLongPress")
        + mapping("DragBeginAny", f"{page_id}_{dragger}_evG_Drag_Begin")
        + mapping("DragMove", f"{page_id}_{dragger}_evG_Drag")
        + mapping("DragEnd", f"{page_id}_{dragger}_evG_Drag_End")
        + f"          <ImageElements><ID>img_home_icon_{n}</ID>{place(2, 2, 40, 40)}</ImageElements>\n"
        f"          <ImageElements><ID>img_home_icon_mfc_{n}</ID>{place(2, 2, 40, 40)}</ImageElements>\n"
        f"          <LabelElements><ID>lbl_home_txt_{n}</ID>{place(48, 2, 128, 22)}{font(16)}</LabelElements>\n"
        f"          <LabelElements><ID>lbl_home_status_txt_{n}</ID>{place(48, 24, 128, 18)}{font(12)}</LabelElements>\n"
        "        </GroupWidget>\n")


def block():
    pages = "".join(
        f"          <PageWidget><ID>home_grid_page_{i + 1}</ID><IncludeScreen>{screen_id}</IncludeScreen>"
        f"<PageIndex>{i}</PageIndex></PageWidget>\n" for i, (_, screen_id) in enumerate(PAGES))
    text = (
        BEGIN
        + "        <!-- The paged tile grid: its scroll widget lies over the other scroll page and\n"
        "             shows the same page screens; the groups stay empty, under the scroll\n"
        "             widget (so that a drag on it pages), until the grid fills them and\n"
        "             assigns them to the pages. -->\n"
        "        <ScrollPageWidget>\n"
        f"          <ScrollPageID>{SCROLL['id']}</ScrollPageID>\n"
        f"          <Location><LocationX>{SCROLL['x']}</LocationX><LocationY>{SCROLL['y']}</LocationY></Location>\n"
        f"          <Size><SizeW>{SCROLL['w']}</SizeW><SizeH>{SCROLL['h']}</SizeH></Size>\n"
        "          <ZOrder>1</ZOrder>\n"
        "          <InitialPage>0</InitialPage>\n"
        "          <MinPageCount>1</MinPageCount>\n"
        f"          <MaxPageCount>{len(PAGES)}</MaxPageCount>\n"
        "          <CircularScroll>0</CircularScroll>\n"
        "          <Orientation>0</Orientation>\n"
        + pages
        + "        </ScrollPageWidget>\n")
    for n in range(len(PAGES) * ROWS * COLUMNS):
        text += group(n)
    return text + END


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
        return 0
    if wanted != current:
        SCREEN.write_text(wanted, encoding="utf-8")
    return 0


if __name__ == "__main__":
    sys.exit(main())
