#!/usr/bin/env python3
"""Writes the card lists of the sample's doors-and-windows (6004) and
drive-and-park (6009) pages and of the seat-massage screen (6169) from the
tables below.

Each page shows its cards in two dynamic lists side by side, each with a
scroll bar at its right edge that shows while its rows do not all fit (a
tap on its arrows or its track scrolls the list, as a swipe does). Their screen
logic builds every row from a named row layout and fills its elements by the
names the image and label-style tables give them; a touch on an element
reaches the logic with the element's callback text ("radiobuttonX",
"Launcher", "rowEvent", ...), a touch elsewhere on the row with the row's own
text. This script writes the two lists with those layouts into each page,
between the markers below, and leaves the rest of the page as it is.

    card_list_screens.py           rewrite the lists in the screen files
    card_list_screens.py --check   fail when a file differs
"""

import pathlib
import sys

sys.path.insert(0, str(pathlib.Path(__file__).resolve().parent))

import frame  # noqa: E402
import made_files  # noqa: E402
from toggle_screens import row_focus_picture  # noqa: E402

ROOT = pathlib.Path(__file__).resolve().parents[2]
SCREENS = ROOT / "sample/project/screens"
BEGIN = "        <!-- The card lists: written by tools/sample_screens/card_list_screens.py. -->\n"
END = "        <!-- End of the card lists. -->\n"

# Two lists side by side filling the page's content under its title, each
# with its scroll bar (BAR wide, BAR_GAP from the list) at its right.
GAP = 24
BAR = 16
BAR_GAP = 6
WIDTH = (frame.CONTENT[2] - GAP) // 2
LEFT = (frame.CONTENT[0], frame.CONTENT[1])
RIGHT = (frame.CONTENT[0] + WIDTH + GAP, frame.CONTENT[1])
LIST_SIZE = (WIDTH - BAR - BAR_GAP, frame.CONTENT[3])
ROW_SPACING = 12
# The cards were drawn 580 wide: their elements keep their places, stretched
# to the width of a row.
STRETCH = LIST_SIZE[0] / 580


def x_of(x):
    return round(x * STRETCH)

# The launcher button of a card (x, width): its picture is drawn at its own
# size, and its words (the label "centerLabel") are centred on it, so that
# they stay on it however the language aligns them.
LAUNCHER = (390, 176)
# The labels of a card's options stand right of their radio buttons in every
# language: their text keeps to the left of its box, beside its radio button,
# in the right-to-left languages too.
OPTION_LABELS = ("secondary", "third", "Label_")

# Row layouts: id, size, labels (name, x, y, w, h), images (name, x, y, w, h,
# z-order, touch callback or None, focused image or None).
TITLES = [(name, 80, 12, 420, 36) for name in ("primary", "primary_warning")]
OFF_LABELS = [(name, 64, 70, 200, 36) for name in ("secondary", "secondaryBold", "secondary_warning",
                                                    "secondary_warningBold")]
ON_LABELS = [(name, 354, 70, 200, 36) for name in ("third", "thirdBold", "third_warning", "third_warningBold")]
LAYOUTS = [
    ("two_row_normal_layout", (580, 120),
     TITLES + OFF_LABELS + ON_LABELS + [("sub_title", 80, 60, 300, 36), ("centerLabel", LAUNCHER[0], 68, LAUNCHER[1], 36)],
     [("img_card_control", 0, 0, 580, 120, 1, "rowEvent", "11/card_control_pressed_small.png"),
      ("img_card_control_warning", 0, 0, 580, 120, 1, "rowEventWarning", "11/card_control_binary_warning.png"),
      ("img_icon", 8, 8, 64, 64, 3, None, None),
      ("img_radio_button_X", 24, 74, 28, 28, 3, None, None),
      ("img_radio_button_Y", 314, 74, 28, 28, 3, None, None),
      ("img_binary_line", 289, 64, 2, 48, 3, None, None),
      ("img_Off_transparent", 10, 62, 270, 52, 4, "radiobuttonX", "11/focus_option_wide.png"),
      ("img_On_transparent", 300, 62, 270, 52, 4, "radiobuttonY", "11/focus_option_wide.png"),
      ("img_launcher", LAUNCHER[0], 62, LAUNCHER[1], 48, 4, "Launcher", "11/btn_control_app_apa_focused.png"),
      ("img_forward_arrow_x", 546, 12, 24, 24, 3, None, None)]),
    ("three_row_layout_right", (580, 170),
     [("primary", 80, 12, 420, 36)]
     + [(f"Label_{o}{bold}", 20 + i * 186, 120, 170, 36) for i, o in enumerate("ABC") for bold in ("", "_Bold")],
     [("img_card_control_Medium", 0, 0, 580, 170, 1, "rowEvent", "11/bg_container_medium_focused.png"),
      ("img_icon", 8, 8, 64, 64, 3, None, None)]
     + [(f"img_radio_button_{o}", 24 + i * 186, 80, 28, 28, 3, None, None) for i, o in enumerate("ABC")]
     + [(f"img_binary_line{o}", 190 + i * 186, 70, 2, 48, 3, None, None) for i, o in enumerate("ABC")]
     + [(f"img_full_transparent_{o}", 8 + i * 186, 66, 178, 96, 4, f"radiobutton{o}",
         "11/focus_option_narrow.png") for i, o in enumerate("ABC")]
     + [("img_forward_arrow_x", 546, 12, 24, 24, 3, None, None)]),
]
# The seat-massage card: title, the four options with their radio images, and
# the touch area of each option.
OPTIONS = "ABCD"
SEAT_LAYOUTS = [
    ("four_row_layout", (580, 200),
     [("primary", 80, 12, 420, 36)]
     + [(f"Label_{o}{bold}", 16 + 136 * i, 114, 120, 32) for i, o in enumerate(OPTIONS) for bold in ("", "_Bold")],
     [("img_card_control_Big", 0, 0, 580, 200, 1, None, "11/bg_container_medium_focused.png"),
      ("img_icon", 8, 8, 64, 64, 3, None, None)]
     + [(f"img_radio_button_{o}", 16 + 136 * i, 80, 28, 28, 3, None, None) for i, o in enumerate(OPTIONS)]
     + [(f"img_binary_line{o}", 134 + 136 * i, 76, 2, 110, 3, None, None) for i, o in enumerate(OPTIONS)]
     + [(f"img_full_transparent_{o}", 8 + 136 * i, 72, 128, 120, 4, f"radiobutton{o}",
         "11/focus_option_narrow.png") for i, o in enumerate(OPTIONS)]),
]

# file, left list, right list (the renderer names each "<screen id>_<list>"),
# the row layouts of both lists
PAGES = [
    ("vc_doors_windows.xml", "virtual_child_safety_list", "virtual_list_liftgate", LAYOUTS),
    ("vc_drive_park.xml", "virtual_drive_park_list_view", "virtual_drive_park_list2_view", LAYOUTS),
    ("enum/vc_seats.xml", "virtual_seat_massage_list1_view", "virtual_seat_massage_list2_view", SEAT_LAYOUTS),
]


def location(x, y):
    return f"<Location><LocationX>{x}</LocationX><LocationY>{y}</LocationY></Location>"


def size(w, h):
    return f"<Size><SizeW>{w}</SizeW><SizeH>{h}</SizeH></Size>"


def label(name, x, y, w, h):
    font = '<Font var="body"/>'
    if name == "centerLabel":
        # On the launcher's picture, which keeps its size.
        w = LAUNCHER[1] - 16
        x = x_of(x) + 8
        font = '<Font var="body"><TextAlign>2</TextAlign></Font>'
    else:
        x, w = x_of(x), x_of(w)
        if name.startswith(OPTION_LABELS):
            font = '<Font var="body"><TextDirection>0</TextDirection></Font>'
    return f"""            <LabelElements>
              <ID>{name}</ID>
              {location(x, y)}
              {size(w, h)}
              {font}
              <ZOrder>5</ZOrder>
            </LabelElements>
"""


def image(name, x, y, w, h, z, callback, focused):
    # Pictures of a fixed size (icons, radio buttons, dividers) keep it.
    w = x_of(w) if w > 64 else w
    text = f"""            <ImageElements>
              <ID>{name}</ID>
              {location(x_of(x), y)}
              {size(w, h)}
              <Scaling>1</Scaling>
              <ZOrder>{z}</ZOrder>
"""
    if focused:
        # A list draws a row element's picture at the picture's own size: the
        # knob's focus picture is one of the element's size (the card at the
        # bottom of its row filled, an option or a launcher above it only a
        # frame). A warning card's own picture is its look in the warning
        # state, focused or not: its focused look is the cards' one.
        focused = row_focus_picture(w, h, z == 1)
        text += f"              <SelectorState><DataValue>1</DataValue><NormalURL>{focused}</NormalURL></SelectorState>\n"
    if callback:
        text += (f"              <InputWidgetMapping><UserInput>78</UserInput>"
                 f"<WidgetCallback>{callback}</WidgetCallback></InputWidgetMapping>\n")
    return text + "            </ImageElements>\n"


def dynamic_list(list_name, at, layouts):
    text = f"""        <ListWidget>
          <ListID>{list_name}</ListID>
          {location(*at)}
          {size(*LIST_SIZE)}
          <TotalRowCount>0</TotalRowCount>
"""
    for layout, (row_w, row_h), _, _ in layouts:
        text += f"""          <RowLayout><RowLayoutID>{layout}</RowLayoutID>{size(x_of(row_w), row_h)}<RowSpacing>{ROW_SPACING}</RowSpacing></RowLayout>
"""
    # One element table serves every layout of the list: an element that two
    # layouts share stands at the same place in both.
    labels, images = {}, {}
    for _, _, layout_labels, layout_images in layouts:
        for entry in layout_labels:
            labels.setdefault(entry[0], entry)
        for entry in layout_images:
            images.setdefault(entry[0], entry)
    text += "          <ElementData>\n"
    text += "".join(label(*entry) for entry in labels.values())
    text += "".join(image(*entry) for entry in images.values())
    text += "          </ElementData>\n        </ListWidget>\n"
    return text


def scroll_bar(list_name, at):
    """The list's scroll bar beside it."""
    return frame.scroll_bar(list_name, (at[0] + LIST_SIZE[0] + BAR_GAP, at[1]), LIST_SIZE[1], BAR)


def lists(left, right, layouts):
    return (BEGIN + dynamic_list(left, LEFT, layouts) + scroll_bar(left, LEFT) + dynamic_list(right, RIGHT, layouts) +
            scroll_bar(right, RIGHT) + END)


def page(path, left, right, layouts):
    text = path.read_text(encoding="utf-8")
    block = lists(left, right, layouts)
    if BEGIN in text:
        head, rest = text.split(BEGIN, 1)
        tail = rest.split(END, 1)[1]
        return head + block + tail
    head, tail = text.rsplit("      </Screen>\n", 1)
    return head + block + "      </Screen>\n" + tail


def main():
    check = made_files.read_arguments()
    stale = []
    for name, left, right, layouts in PAGES:
        path = SCREENS / name
        wanted = page(path, left, right, layouts)
        if path.read_text(encoding="utf-8") == wanted:
            continue
        if check:
            stale.append(name)
        else:
            path.write_text(wanted, encoding="utf-8")
            print(f"wrote {path.relative_to(ROOT)}")
    return made_files.said_checked(len(PAGES), stale) if check else 0


if __name__ == "__main__":
    sys.exit(main())
