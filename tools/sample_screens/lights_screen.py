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

from toggle_screens import (SCREEN_END, SCREENS, bound_grid, image, label, location, size, sync, tab,
                            table_widgets, touch)

LIST_TOP, LIST_SIZE = 100, (580, 560)

# Renderer key codes of the rotary controller -> event id; the logic moves the
# list focus itself, so the keys only raise their events.
KEYS = [(94, 21224), (95, 21225), (123, 21218), (130, 21219), (109, 21221), (116, 21220), (137, 21223),
        (151, 21222)]

# Row layouts: id, size, images (name, x, y, w, h, touch event or None,
# focusable), labels (name, x, y, w, h).
FOCUS_URL = "row_focus.png"
# A list element's touch is given by its user-input number ("TouchPressRelease").
TOUCH_PRESS_RELEASE = 78
TWO_ROW = ("two_row_normal_layout", (560, 130), [
    ("img_card_control", 0, 0, 560, 130, None, True),
    ("img_card_control_warning", 0, 0, 560, 130, None, True),
    ("img_icon", 16, 16, 48, 48, None, False),
    ("img_binary_line", 280, 64, 2, 56, None, False),
    ("img_forward_arrow_x", 512, 16, 32, 32, None, False),
    ("img_launcher", 400, 60, 140, 56, None, True),
    ("img_radio_button_X", 84, 72, 40, 40, None, False),
    ("img_radio_button_Y", 300, 72, 40, 40, None, False),
    ("img_Off_transparent", 76, 64, 196, 60, "radiobuttonX", True),
    ("img_On_transparent", 292, 64, 196, 60, "radiobuttonY", True),
], [
    ("primary", 80, 12, 400, 40), ("primary_warning", 80, 12, 400, 40), ("sub_title", 80, 68, 400, 40),
    ("centerLabel", 80, 68, 400, 40), ("secondary", 130, 72, 140, 40), ("secondaryBold", 130, 72, 140, 40),
    ("secondary_warning", 130, 72, 140, 40), ("secondary_warningBold", 130, 72, 140, 40),
    ("third", 346, 72, 140, 40), ("thirdBold", 346, 72, 140, 40), ("third_warning", 346, 72, 140, 40),
    ("third_warningBold", 346, 72, 140, 40),
])
OPTIONS = "ABCD"
FOUR_ROW = ("four_row_layout", (560, 200), [
    ("img_card_control_Big", 0, 0, 560, 200, None, True),
    ("img_icon", 16, 16, 48, 48, None, False),
    ("img_forward_arrow_x", 512, 16, 32, 32, None, False),
] + [(f"img_radio_button_{o}", 16 + 136 * i, 80, 40, 40, None, False) for i, o in enumerate(OPTIONS)]
  + [("img_option_icon_C", 288, 124, 40, 40, None, False), ("img_option_icon_D", 424, 124, 40, 40, None, False)]
  + [(f"img_binary_line{o}", 134 + 136 * i, 76, 2, 110, None, False) for i, o in enumerate(OPTIONS)]
  + [(f"img_full_transparent_{o}", 8 + 136 * i, 72, 128, 120, f"radiobutton{o}", True)
     for i, o in enumerate(OPTIONS)], [
    ("primary", 80, 12, 400, 40),
] + [(f"Label_{o}{bold}", 16 + 136 * i, 136 if o in "AB" else 168, 120, 32)
     for i, o in enumerate(OPTIONS) for bold in ("", "_Bold")])

# The safety cards: the two-option card with the passenger airbag's elements.
SAFETY_ROW = (TWO_ROW[0], TWO_ROW[1], TWO_ROW[2] + [
    ("img_airbag_state", 300, 72, 40, 40, None, False),
    ("img_passinger_airbag", 400, 60, 140, 56, "PAB_Launcher", True),
], TWO_ROW[3] + [("pab_off_normal", 130, 72, 140, 40), ("pab_on_normal", 346, 72, 140, 40)])

# The pages: id, file name, comment, title, lists (the screen id goes before
# a list id when the screen is built) with their x, row layouts, the widget at
# focus row 1, position 4 (name, picture, touch event or None).
PAGES = [
    ("6017", "vc_lights", """The lights page: the two lists of light cards its logic fills, the header above them and the widgets
     of its generated screen.""", "Lights",
     [("virtual_lights_list_view", 40), ("virtual_lights_list2_view", 660)], (TWO_ROW, FOUR_ROW),
     ("img_lights_settings", "icon_light.png", 27736)),
    ("6010", "vc_safety", """The safety page: the two lists of safety cards its logic fills, the header above them and the widgets
     of its generated screen.""", "Safety",
     [("virtual_control_safety_list_1", 40), ("virtual_control_safety_list_2", 660)], (SAFETY_ROW,),
     ("img_pintostart", "icon_park.png", None)),
]

DEFAULT_URLS = {"img_card_control": "card_normal.png", "img_card_control_warning": "card_normal.png",
                "img_card_control_Big": "card_normal.png", "img_launcher": "btn_normal.png"}


def element_image(name, x, y, w, h, event, focusable):
    url = DEFAULT_URLS.get(name, "icon_light.png")
    states = ""
    if focusable:
        states = (f"\n              <SelectorState><DataValue>0</DataValue><NormalURL>{url}</NormalURL></SelectorState>"
                  f"\n              <SelectorState><DataValue>1</DataValue><NormalURL>{FOCUS_URL}</NormalURL></SelectorState>")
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


def element_label(name, x, y, w, h):
    font = "body" if name.startswith("primary") else "small"
    return f"""            <LabelElements>
              <ID>{name}</ID>
              {location(x, y)}
              {size(w, h)}
              <Font var="{font}"/>
              <Value><Encoding>UTF-8</Encoding></Value>
              <ZOrder>3</ZOrder>
            </LabelElements>
"""


def dynamic_list(list_id, x, layouts):
    out = [f"""        <ListWidget>
          <ListID>{list_id}</ListID>
          {location(x, LIST_TOP)}
          {size(*LIST_SIZE)}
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
    out.extend(f"""        <InputScreenMap>
          <UserInput>{key}</UserInput>
          <FocusInput>4</FocusInput>
          <FocusCallbackStr>{event}</FocusCallbackStr>
        </InputScreenMap>
""" for key, event in KEYS)
    out.append(image("img_background", 0, 0, 1280, 720, "background.png"))
    out.append(label("lbl_title", 40, 20, 700, 48, title))
    out.append(image("img_close", 1220, 20, 40, 40, "icon_close.png", tab(2, 1) + touch(27605)))
    out.append(label("virtualcontrols_1_1_exitBtn_csm", 1080, 20, 120, 40, "Exit", tab(2, 2) + touch(27605)))
    corner_name, corner_url, corner_event = corner
    out.append(image(corner_name, 980, 20, 40, 40, corner_url,
                     tab(1, 4) + (touch(corner_event) if corner_event else "")))
    made = {"img_background", "lbl_title", "img_close", "virtualcontrols_1_1_exitBtn_csm", corner_name}
    for list_id, x in lists:
        out.append(dynamic_list(list_id, x, layouts))
    out.extend(bound_grid(table_widgets(screen_id), made, top=670, columns=4, step=300, icon="icon_light.png"))
    out.append(SCREEN_END)
    return "".join(out)


def main():
    return sync({SCREENS / f"{page[1]}.xml": screen_file(*page) for page in PAGES})


if __name__ == "__main__":
    sys.exit(main())
