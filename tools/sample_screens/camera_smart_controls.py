#!/usr/bin/env python3
"""Writes the sample's camera smart-controls bar (screen 8019) and its four
pages (screens 8020 to 8023) from the table below.

The bar's screen logic draws up to sixteen icons into fixed slots, four to a
page of the scroll widget, each an icon image and a focus frame named by a
prefix and the slot number, and shows a right arrow with its focus frame when
the icons need more than one page. Once it has drawn the icons it sets the
scroll widget's page count to sixteen, one page a slot, before it sets the
count the icons fill: the scroll widget holds sixteen pages, the four pages
of icons and twelve empty ones after them (screens 70020 to 70031, which the
logic never shows). It moves the rotary-controller focus
itself: the bar and the pages only report the rotary keys. This script writes
those widgets, so that the names stay what the logic uses.

    camera_smart_controls.py           rewrite the screen files
    camera_smart_controls.py --check   fail when a file differs
"""

import pathlib
import sys

import made_files

ROOT = pathlib.Path(__file__).resolve().parents[2]
SCREENS = ROOT / "sample/project/screens"

BAR_ID = 8019
BAR_NAME = "camera_smart_controls"
PAGE_NAME = "camera_smart_control_page_{}"
PAGES = 4
SLOTS_PER_PAGE = 4
# The pages the scroll widget holds: as many as the slots.
SCROLL_PAGES = 16
SPARE_ID = 70020
SPARE_NAME = "camera_smart_control_spare_page_{}"

# The strip on its view: the scroll widget, one slot of a page, the arrow.
SCROLL = (0, 0, 680, 104)
SLOT_WIDTH = 170
ICON = (45, 12, 80, 80)
FRAME = (37, 4, 96, 96)
ARROW = (696, 12, 80, 80)
ARROW_FRAME = (688, 4, 96, 96)

# Names the bar's logic uses.
# The loader puts the screen id before a scroll widget's id: the logic's
# "8019_Smart_Control_Scroll".
SCROLL_ID = "Smart_Control_Scroll"
ICON_ID = "img_ugdo_smart_control_{}"
FRAME_ID = "img_mfc_camera_smart_control_{}"
ARROW_ID = "icn_right_normal_small"
ARROW_FRAME_ID = "img_mfc_right_normal_small"
SELECTION = "evG_Camera_SmartControl_Selection({})"
LONG_PRESS = "evG_Camera_SmartControl_Selection_LP({})"
RIGHT_ARROW = "evG_Camera_SmartControl_RightArrow"

# The rotary keys (user input, event id), reported without a focus move.
ROTARY = [(94, 21224), (95, 21225), (123, 21218), (130, 21219), (109, 21221), (116, 21220), (137, 21223),
          (151, 21222)]


def location(x, y):
    return f"<Location><LocationX>{x}</LocationX><LocationY>{y}</LocationY></Location>"


def size(w, h):
    return f"<Size><SizeW>{w}</SizeW><SizeH>{h}</SizeH></Size>"


def rotary_keys():
    return "".join(f"""        <InputScreenMap>
          <UserInput>{user_input}</UserInput>
          <FocusInput>4</FocusInput>
          <FocusCallbackStr>{event}</FocusCallbackStr>
        </InputScreenMap>
""" for user_input, event in ROTARY)


def header(comment, screen_id, name):
    return f"""<?xml version="1.0" encoding="UTF-8"?>
<!-- {comment} Written by tools/sample_screens/camera_smart_controls.py:
     change the script, not this file. -->
<vzxml>
  <Display>
    <View>
      <Screen>
        <ScreenID>{screen_id}</ScreenID>
        <Name>{name}</Name>
"""


FOOTER = """      </Screen>
    </View>
  </Display>
</vzxml>
"""


def slot(page, k):
    s = page * SLOTS_PER_PAGE + k
    x = k * SLOT_WIDTH
    return f"""        <ImageWidget>
          <ID>{ICON_ID.format(s)}</ID>
          {location(x + ICON[0], ICON[1])}
          {size(ICON[2], ICON[3])}
          <NormalURL>11/list_transparent.png</NormalURL>
          <Alpha>0</Alpha>
          <ZOrder>1</ZOrder>
          <InputWidgetMapping>
            <UserInput>TouchPressRelease</UserInput>
            <WidgetCallback>{SELECTION.format(s)}</WidgetCallback>
          </InputWidgetMapping>
          <InputWidgetMapping>
            <UserInput>LongPress</UserInput>
            <WidgetCallback>{LONG_PRESS.format(s)}</WidgetCallback>
          </InputWidgetMapping>
        </ImageWidget>
        <ImageWidget>
          <ID>{FRAME_ID.format(s)}</ID>
          {location(x + FRAME[0], FRAME[1])}
          {size(FRAME[2], FRAME[3])}
          <NormalURL>11/list_transparent.png</NormalURL>
          <TabOrder><TabV>1</TabV><TabH>{k + 1}</TabH></TabOrder>
          <Alpha>0</Alpha>
          <ZOrder>2</ZOrder>
        </ImageWidget>
"""


def page_screen(page):
    first = page * SLOTS_PER_PAGE
    comment = (f"Page {page + 1} of the camera smart-controls bar: the icon slots {first} to "
               f"{first + SLOTS_PER_PAGE - 1}\n     with their focus frames.")
    slots = "".join(slot(page, k) for k in range(SLOTS_PER_PAGE))
    return header(comment, BAR_ID + 1 + page, PAGE_NAME.format(page + 1)) + rotary_keys() + slots + FOOTER


def spare_screen(page):
    comment = (f"Page {page + 1} of the camera smart-controls bar's scroll widget: empty (the bar draws\n"
               f"     its icons on the first {PAGES} pages).")
    return header(comment, SPARE_ID + page - PAGES, SPARE_NAME.format(page + 1)) + FOOTER


def page_name(page):
    return PAGE_NAME.format(page + 1) if page < PAGES else SPARE_NAME.format(page + 1)


def bar_screen():
    x, y, w, h = SCROLL
    pages = "".join(
        f"          <PageWidget><ID>page_{p + 1}</ID><IncludeScreen>{page_name(p)}</IncludeScreen>"
        f"<PageIndex>{p}</PageIndex></PageWidget>\n" for p in range(SCROLL_PAGES))
    comment = ("The smart-controls bar of the camera display: a scroll widget of four pages of\n"
               "     icons (and twelve empty ones) and the right arrow that steps to the next page.")
    body = f"""        <ScrollPageWidget>
          <ScrollPageID>{SCROLL_ID}</ScrollPageID>
          {location(x, y)}
          {size(w, h)}
          <InitialPage>0</InitialPage>
          <MinPageCount>1</MinPageCount>
          <MaxPageCount>{SCROLL_PAGES}</MaxPageCount>
          <CircularScroll>0</CircularScroll>
          <Orientation>0</Orientation>
{pages}        </ScrollPageWidget>
        <ImageWidget>
          <ID>{ARROW_ID}</ID>
          {location(ARROW[0], ARROW[1])}
          {size(ARROW[2], ARROW[3])}
          <NormalURL>11/icn_right.png</NormalURL>
          <Alpha>0</Alpha>
          <ZOrder>1</ZOrder>
          <InputWidgetMapping>
            <UserInput>TouchPressRelease</UserInput>
            <WidgetCallback>{RIGHT_ARROW}</WidgetCallback>
          </InputWidgetMapping>
        </ImageWidget>
        <ImageWidget>
          <ID>{ARROW_FRAME_ID}</ID>
          {location(ARROW_FRAME[0], ARROW_FRAME[1])}
          {size(ARROW_FRAME[2], ARROW_FRAME[3])}
          <NormalURL>11/list_transparent.png</NormalURL>
          <FocusURL>row_focus.png</FocusURL>
          <TabOrder><TabV>1</TabV><TabH>5</TabH></TabOrder>
          <Alpha>0</Alpha>
          <ZOrder>2</ZOrder>
        </ImageWidget>
"""
    return header(comment, BAR_ID, BAR_NAME) + rotary_keys() + body + FOOTER


def files():
    written = {SCREENS / f"{BAR_NAME}.xml": bar_screen()}
    for page in range(PAGES):
        written[SCREENS / f"{PAGE_NAME.format(page + 1)}.xml"] = page_screen(page)
    for page in range(PAGES, SCROLL_PAGES):
        written[SCREENS / f"{SPARE_NAME.format(page + 1)}.xml"] = spare_screen(page)
    return written


def main():
    if made_files.read_arguments():
        made = files()
        return made_files.said_checked(len(made), [path.name for path, text in made.items()
                                                   if not path.exists() or path.read_text(encoding="utf-8") != text])
    for path, text in files().items():
        path.write_text(text, encoding="utf-8")
    return 0


if __name__ == "__main__":
    sys.exit(main())
