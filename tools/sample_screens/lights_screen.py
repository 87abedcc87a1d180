#!/usr/bin/env python3
"""Writes the sample's card pages with two lists and rotary focus stops, the
lights page ("6017") and the safety page ("6010"), from the tables below.

The lights page holds the two lists (rows given at run time) its logic fills, left and right, each with
the two row layouts of the lights cards: the two-option card (title, state line
or Off/On options with their radio images, the card, the divider, the forward
arrow and the two option touch areas) and the four-option headlights card
(title, two option labels, the four option images and touch areas). A touch on
an option area raises the option's element event ("radiobuttonX", "radiobuttonY",
"radiobuttonA" to "radiobuttonD"); a touch anywhere else on a row raises the
row's event. Every element the rotary focus model draws has a focused state 1.
Above the lists: the title, the close image and exit label (focus row 2) and
the lights settings image (focus row 1, position 4), and the widgets the
generated screen binds.

The safety page has the same frame with the pin-to-start image at focus row 1,
position 4, and one row layout: the two-option card, which also carries the
passenger airbag's state image, its Off and On labels and its launcher (a touch
raises "PAB_Launcher").

    lights_screen.py           rewrite the screen files
    lights_screen.py --check   fail when one differs
"""

import sys

import frame as place
import made_files
from toggle_screens import (enter, touch, LIST_RIGHT, LIST_WIDTH, SCREEN_END, SCREENS, bindings, content_lines, icon_row, image,
                            page_top, row_focus_picture, size, location, sync, tab, table_widgets, wake_screen_groups)

# The two lists side by side under the page's lines, each row as wide as its
# list; the cards' elements keep their places from the left, those at the
# right end of a card (the arrow, the launcher) keep theirs from the right.
ROW = LIST_WIDTH
HALF = ROW // 2

# Row layouts: id, size, images (name, x, y, w, h, touch event or None,
# focusable), labels (name, x, y, w, h).
# A list element's touch is given by its user-input number ("TouchPressRelease").
TOUCH_PRESS_RELEASE = 78
TWO_ROW = ("two_row_normal_layout", (ROW, 130), [
    ("img_card_control", 0, 0, ROW, 130, None, True),
    ("img_card_control_warning", 0, 0, ROW, 130, None, True),
    ("img_icon", 16, 16, 48, 48, None, False),
    ("img_binary_line", HALF, 64, 2, 56, None, False),
    ("img_forward_arrow_x", ROW - 48, 16, 32, 32, None, False),
    ("img_launcher", ROW - 200, 60, 180, 56, None, True),
    ("img_radio_button_X", 84, 72, 40, 40, None, False),
    ("img_radio_button_Y", HALF + 20, 72, 40, 40, None, False),
    ("img_Off_transparent", 76, 64, HALF - 84, 60, "radiobuttonX", True),
    ("img_On_transparent", HALF + 12, 64, HALF - 84, 60, "radiobuttonY", True),
], [
    ("primary", 80, 12, ROW - 140, 40), ("primary_warning", 80, 12, ROW - 140, 40), ("sub_title", 80, 68, ROW - 300, 40),
    ("centerLabel", 80, 68, ROW - 300, 40), ("secondary", 130, 72, HALF - 140, 40),
    ("secondaryBold", 130, 72, HALF - 140, 40), ("secondary_warning", 130, 72, HALF - 140, 40),
    ("secondary_warningBold", 130, 72, HALF - 140, 40), ("third", HALF + 66, 72, HALF - 140, 40),
    ("thirdBold", HALF + 66, 72, HALF - 140, 40), ("third_warning", HALF + 66, 72, HALF - 140, 40),
    ("third_warningBold", HALF + 66, 72, HALF - 140, 40),
])
OPTIONS = "ABCD"
# The headlights card's option words stand right under their radio buttons
# (80 to 120), so that words without tall letters (Hebrew's), whose ink
# starts lower in their box than English words', still stand beside their
# own radio button.
OPTION_LABEL_TOP = 122
STEP = (ROW - 16) // 4
FOUR_ROW = ("four_row_layout", (ROW, 200), [
    ("img_card_control_Big", 0, 0, ROW, 200, None, True),
    ("img_icon", 16, 16, 48, 48, None, False),
    ("img_forward_arrow_x", ROW - 48, 16, 32, 32, None, False),
] + [(f"img_radio_button_{o}", 16 + STEP * i, 80, 40, 40, None, False) for i, o in enumerate(OPTIONS)]
  + [("img_option_icon_C", 16 + STEP * 2 + 48, 80, 40, 40, None, False),
     ("img_option_icon_D", 16 + STEP * 3 + 48, 80, 40, 40, None, False)]
  + [(f"img_binary_line{o}", STEP * (i + 1), 76, 2, 110, None, False) for i, o in enumerate(OPTIONS)]
  + [(f"img_full_transparent_{o}", 8 + STEP * i, 72, STEP - 8, 120, f"radiobutton{o}", True)
     for i, o in enumerate(OPTIONS)], [
    ("primary", 80, 12, ROW - 140, 40),
] + [(f"Label_{o}{bold}", 16 + STEP * i, OPTION_LABEL_TOP, STEP - 24, 32)
     for i, o in enumerate(OPTIONS) for bold in ("", "_Bold")])

# The safety cards: the two-option card with the passenger airbag's elements.
SAFETY_ROW = (TWO_ROW[0], TWO_ROW[1], TWO_ROW[2] + [
    ("img_airbag_state", HALF + 20, 72, 40, 40, None, False),
    ("img_passinger_airbag", ROW - 200, 60, 180, 56, "PAB_Launcher", True),
], TWO_ROW[3] + [("pab_off_normal", 130, 72, HALF - 140, 40), ("pab_on_normal", HALF + 66, 72, HALF - 140, 40)])

# The pages: id, file name, comment, title, lists (the screen id goes before
# a list id when the screen is built) with their x, row layouts, the widget at
# focus row 1, position 4 (name, picture, touch event or None).
PAGES = [
    ("6017", "vc_lights", """The lights page: the two lists of light cards its logic fills, the header above them and the widgets
     of its generated screen.""", "virtualcontrols_1_4_title_csm",
     [("virtual_lights_list_view", place.CONTENT[0]), ("virtual_lights_list2_view", LIST_RIGHT)], (TWO_ROW, FOUR_ROW),
     ("img_lights_settings", "icon_gear.png", 27736)),
    ("6010", "vc_safety", """The safety page: the two lists of safety cards its logic fills, the header above them and the widgets
     of its generated screen.""", "virtualcontrols_1_0_h_safety_csm",
     [("virtual_control_safety_list_1", place.CONTENT[0]), ("virtual_control_safety_list_2", LIST_RIGHT)],
     (SAFETY_ROW,), ("img_pintostart", "icon_pin_pad.png", None)),
]

DEFAULT_URLS = {"img_card_control": "card_normal.png", "img_card_control_warning": "card_normal.png",
                "img_card_control_Big": "card_normal.png", "img_launcher": "btn_normal.png"}


def element_image(name, x, y, w, h, event, focusable):
    url = DEFAULT_URLS.get(name, "icon_light.png")
    states = ""
    if focusable:
        states = (f"\n              <SelectorState><DataValue>0</DataValue><NormalURL>{url}</NormalURL></SelectorState>"
                  f"\n              <SelectorState><DataValue>1</DataValue><NormalURL>"
                  f"{row_focus_picture(w, h, name.startswith('img_card_control'))}</NormalURL></SelectorState>")
    # The card lies at the bottom of its row, its pictures above it.
    mapping = "" if name.startswith("img_card_control") else """
              <ZOrder>1</ZOrder>"""
    if event:
        # Above the card, so that a touch on the area is the option's and not the row's.
        mapping = f"""
              <ZOrder>2</ZOrder>
              <InputWidgetMapping>
                <UserInput>{TOUCH_PRESS_RELEASE}</UserInput>
                <WidgetCallback>{event}</WidgetCallback>
              </InputWidgetMapping>"""
    return f"""            <ImageElements>
              <ID>{name}</ID>
              {location(x, y)}
              {size(w, h)}
              <NormalURL>{url}</NormalURL>
              <Scaling>1</Scaling>{states}{mapping}
            </ImageElements>
"""


# The labels of a card's options stand right of their radio buttons in every
# language: their text keeps to the left of its box, beside its radio button,
# in the right-to-left languages too.
OPTION_LABELS = ("secondary", "third", "Label_", "pab_")


def element_label(name, x, y, w, h):
    font = "body" if name.startswith("primary") else "small"
    direction = "<TextDirection>0</TextDirection>" if name.startswith(OPTION_LABELS) else ""
    font = f'<Font var="{font}">{direction}</Font>' if direction else f'<Font var="{font}"/>'
    return f"""            <LabelElements>
              <ID>{name}</ID>
              {location(x, y)}
              {size(w, h)}
              {font}
              <Value><Encoding>UTF-8</Encoding></Value>
              <ZOrder>3</ZOrder>
            </LabelElements>
"""


def dynamic_list(list_id, x, top, layouts):
    out = [f"""        <ListWidget>
          <ListID>{list_id}</ListID>
          {location(x, top)}
          {size(LIST_WIDTH, place.CONTENT[1] + place.CONTENT[3] - top)}
          <ZOrder>1</ZOrder>
          <TotalRowCount>0</TotalRowCount>
          <FocusedRow>0</FocusedRow>
"""]
    for layout, (w, h), _, _ in layouts:
        out.append(f"""          <RowLayout>
            <RowLayoutID>{layout}</RowLayoutID>
            {size(w, h)}
            <RowSpacing>10</RowSpacing>
          </RowLayout>
""")
    # The list keeps one set of element templates, found by name: the
    # elements of both layouts, each name once.
    images, labels, names = [], [], set()
    for _, _, layout_images, layout_labels in layouts:
        for element, target in [(i, images) for i in layout_images] + [(l, labels) for l in layout_labels]:
            if element[0] not in names:
                names.add(element[0])
                target.append(element)
    out.append(f"""          <ElementData>
            <RowLayoutID>{layouts[0][0]}</RowLayoutID>
""")
    out.extend(element_image(*i) for i in images)
    out.extend(element_label(*l) for l in labels)
    out.append("          </ElementData>\n")
    out.append("        </ListWidget>\n")
    return "".join(out)


def screen_file(screen_id, name, comment, title, lists, layouts, corner):
    out = [f"""<?xml version="1.0" encoding="UTF-8"?>
<!-- {comment} Written by tools/sample_screens/lights_screen.py: change the script, not this
     file. -->
<vzxml>
  <Display>
    <View>
      <Screen>
        <ScreenID>{screen_id}</ScreenID>
        <Name>{name}</Name>
        <BackgroundURL>background.png</BackgroundURL>
"""]
    rows = bindings(screen_id)
    bound = table_widgets(screen_id)
    top, made = page_top(screen_id, title, 27605, rows=rows)
    # The logic moves the list focus itself: the keys only raise their events.
    out.append(top.replace("<FocusInput>3</FocusInput>", "<FocusInput>4</FocusInput>")
               .replace("<FocusInput>2</FocusInput>", "<FocusInput>4</FocusInput>"))
    out.append(wake_screen_groups(bound, made, screen_id))
    corner_name, corner_url, corner_event = corner
    # A corner control that a touch reaches is the knob's stop after the
    # lists' last, framed by its ringed picture; Enter there is its tap.
    framed = f"\n          <FocusURL>{corner_url.replace('.png', '_focus.png')}</FocusURL>" if corner_event else ""
    out.append(image(corner_name, *place.TOP_SLOTS[0], corner_url,
                     framed + tab(1, 4) + (touch(corner_event) + enter(corner_event) if corner_event else "")))
    made.add(corner_name)
    lines = [n for n in sorted(bound) if n.endswith("_csm") and n not in made]
    xml, y = content_lines(lines, made, place.CONTENT[1], screen_id, rows)
    out.append(xml)
    for list_id, x in lists:
        out.append(dynamic_list(list_id, x, y, layouts))
        made.add(list_id)
    out.extend(icon_row(bound, made, place.CONTENT[1] + place.CONTENT[3] - 64, screen_id, rows,
                        left=place.CONTENT[0] + place.CONTENT[2] - 4 * 96))
    out.append(SCREEN_END)
    return "".join(out)


def main():
    made_files.read_arguments()  # the usage before any work
    return sync({SCREENS / f"{page[1]}.xml": screen_file(*page) for page in PAGES})


if __name__ == "__main__":
    sys.exit(main())
