#!/usr/bin/env python3
"""Writes the sample's smart-controls pop-up (screen 6090) and persistent
smart-controls bar (screen 6078) from the tables below.

The pop-up's screen logic draws up to sixteen rows into fixed slots, each a
group with an image and a label element, plus a focus image per row, all named
by a prefix and the row number; its generated screen sets the state of the
title label. This script writes those widgets, four lines of four slots on a
panel in the middle of the centre display's pages, above the band where the
snack bars come (a control's request may bring one while the pop-up stays
open), so that the names stay what the logic uses. A row's focus image shows
only while the rotary control has the focus on it (the logic gives it the
row's focused picture, which it draws at its upper left corner: in the
right-to-left languages it moves with the picture to the slot's other side).

The bar's logic fills the dynamic list "ics_persistent_smart_controls_list"
(rows of the list's default layout with the control's icon element and an
empty one; blank padding rows of "normal_layout"), and its generated screen
shows and sets the state of the fixed icons around it: the background, the
control icon, lane keep assist, the expand arrow, headlights and the
settings launcher, each raising its event when touched.

    smart_controls_popup.py           rewrite the screen files
    smart_controls_popup.py --check   fail when a file differs
"""

import pathlib
import sys

sys.path.insert(0, str(pathlib.Path(__file__).resolve().parent))

import frame  # noqa: E402
import made_files  # noqa: E402
import screen_texts as texts  # noqa: E402

ROOT = pathlib.Path(__file__).resolve().parents[2]
SCREEN = ROOT / "sample/project/screens/vc_smart_controls_popup.xml"
BAR_SCREEN = ROOT / "sample/project/screens/vc_persistent_smart_controls.xml"

ROWS = 16
COLUMNS = 4
# The panel on the display, and one slot of it: four slots a line with the
# same margin left and right, four lines, the panel as tall as they need, so
# that the rows a vehicle offers lie over the panel and not in a corner of a
# tall one; a control's name, in the small font, takes up to three lines
# beside its picture, wide enough for the longest word of a name in the
# sample's languages ("Bewegungssensor"). In the right-to-left languages the
# slots fill each line from the right, the name left of its picture.
SLOT = (248, 64)
FIRST_SLOT = (16, 70)
SLOT_STEP = (256, 80)
LINES = -(-ROWS // COLUMNS)
PANEL_SIZE = (2 * FIRST_SLOT[0] + (COLUMNS - 1) * SLOT_STEP[0] + SLOT[0],
              FIRST_SLOT[1] + (LINES - 1) * SLOT_STEP[1] + SLOT[1] + 24)
# The panel stands in the middle of the pages' width, its bottom clear of the
# snack bars' top (frame.SNACK_BAR_TOP) by a margin.
SNACK_BAR_MARGIN = 24
PANEL = ((frame.CENTER[0] - PANEL_SIZE[0]) // 2,
         min(120, frame.SNACK_BAR_TOP - SNACK_BAR_MARGIN - PANEL_SIZE[1]), *PANEL_SIZE)
PICTURE = (6, 0, 64, 64)
NAME = (76, 0, 168, 64)
# The icons the rows show until the logic sets their own.
ICONS = ["icon_light.png", "icon_fan.png", "icon_seat.png", "icon_park.png"]

# Names the pop-up's logic and generated screen use.
GROUP = "grp_multiple_smart_controls_{}"
IMAGE = "img_multiple_smart_controls_{}"
LABEL = "lbl_multiple_smart_controls_txt_{}"
FOCUS = "img_multiple_smart_control_mfc_{}"
TITLE = "virtualcontrols_1_6_3F_SmartControls_csm"


def location(x, y):
    return f"<Location><LocationX>{x}</LocationX><LocationY>{y}</LocationY></Location>"


def size(w, h):
    return f"<Size><SizeW>{w}</SizeW><SizeH>{h}</SizeH></Size>"


def turned(place):
    """A slot's picture or name in the right-to-left languages: the name
    left of the picture, the slot mirrored."""
    x, y, w, _ = place
    return frame.mirrored(x, y, w, SLOT[0]).replace("\n          ", "\n            ")


def row(r):
    px, py, pw, _ = PANEL
    x = px + FIRST_SLOT[0] + (r % COLUMNS) * SLOT_STEP[0]
    y = py + FIRST_SLOT[1] + (r // COLUMNS) * SLOT_STEP[1]
    # In the right-to-left languages the slots fill each line from the right.
    rtl_x = 2 * px + pw - x - SLOT[0]
    icon = ICONS[r % len(ICONS)]
    return f"""        <GroupWidget>
          <ID>{GROUP.format(r)}</ID>
          {location(x, y)}
          {size(*SLOT)}
          <TabOrder><TabV>1</TabV><TabH>{r + 1}</TabH></TabOrder>
          <ZOrder>2</ZOrder>
          <LayoutOverride>
            <RTL>1</RTL>
            {location(rtl_x, y)}
          </LayoutOverride>
          <InputWidgetMapping>
            <UserInput>TouchPressRelease</UserInput>
            <WidgetCallback>SmartControlRow({r})</WidgetCallback>
          </InputWidgetMapping>
          <InputWidgetMapping>
            <UserInput>137</UserInput>
            <WidgetCallback>SmartControlRow({r})</WidgetCallback>
          </InputWidgetMapping>
          <ImageElements>
            <ID>{IMAGE.format(r)}</ID>
            {location(*PICTURE[:2])}
            {size(*PICTURE[2:])}
            <NormalURL>{icon}</NormalURL>{turned(PICTURE)}
          </ImageElements>
          <LabelElements>
            <ID>{LABEL.format(r)}</ID>
            {location(*NAME[:2])}
            {size(*NAME[2:])}
            <Value><Text>Control {r + 1}</Text></Value>
            <Font var="small"><TextAlign>4</TextAlign></Font>{turned(NAME)}
          </LabelElements>
        </GroupWidget>
        <ImageWidget>
          <ID>{FOCUS.format(r)}</ID>
          {location(x, y)}
          {size(*SLOT)}
          <FocusURL>row_focus.png</FocusURL>
          <Alpha>0</Alpha>
          <ZOrder>3</ZOrder>
          <LayoutOverride>
            <RTL>1</RTL>
            {location(rtl_x + SLOT[0] - 2 * PICTURE[0] - PICTURE[2], y)}
          </LayoutOverride>
        </ImageWidget>
"""


# The rotary controller's keys (steps, Enter, the four directions): each goes
# to the pop-up's logic as its event, which moves the focus itself.
ROTARY_KEYS = [(94, 21224), (95, 21225), (123, 21218), (130, 21219), (109, 21221), (116, 21220), (137, 21223),
               (151, 21222)]


def rotary_keys():
    return "".join(f"""        <InputScreenMap>
          <UserInput>{key}</UserInput>
          <FocusInput>4</FocusInput>
          <FocusCallbackStr>{event}</FocusCallbackStr>
        </InputScreenMap>
""" for key, event in ROTARY_KEYS)


def screen():
    px, py, pw, ph = PANEL
    rows = "".join(row(r) for r in range(ROWS))
    return f"""<?xml version="1.0" encoding="UTF-8"?>
<!-- The smart-controls pop-up: a panel of sixteen row slots in the middle of
     the centre display, dismissed by a touch outside it. Written by
     tools/sample_screens/smart_controls_popup.py: change the script, not this
     file. -->
<vzxml>
  <Display>
    <View>
      <Screen>
        <ScreenID>6090</ScreenID>
        <Name>vc_smart_controls_popup</Name>
        <BackgroundURL>popup_background.png</BackgroundURL>
{rotary_keys()}        <ConsumeUserInput>TouchPressRelease</ConsumeUserInput>
        <!-- Under everything (z-order 0): it takes only the touches beside the
             panel, which close the pop-up as its X does (evG_Cancel). -->
        <DialogDismiss callback="21283"/>
        <ShowAnimation>fade_in</ShowAnimation>
        <HideAnimation>fade_out</HideAnimation>
        <Transition>1</Transition>
        <ImageWidget>
          <ID>img_popup_panel</ID>
          {location(px, py)}
          {size(pw, ph)}
          <NormalURL>popup_background.png</NormalURL>
          <ZOrder>1</ZOrder>
        </ImageWidget>
        <LabelWidget>
          <ID>{TITLE}</ID>
          {location(px + 40, py + 16)}
          {size(pw - 120, 48)}
          {frame.heading()}
          {texts.value(TITLE, "6090")}{texts.selector_states(TITLE, "6090", indent="          ")}
          <ZOrder>2</ZOrder>
        </LabelWidget>
        <ImageWidget>
          <ID>img_popup_close</ID>
          {location(px + pw - 64, py + 8)}
          {size(48, 48)}
          <NormalURL>icon_close.png</NormalURL>
          <TabOrder><TabV>2</TabV><TabH>1</TabH></TabOrder>
          <ZOrder>2</ZOrder>
          <!-- The close asks the view manager to close the pop-up: evG_Cancel. -->
          <InputWidgetMapping>
            <UserInput>TouchPressRelease</UserInput>
            <WidgetCallback>21283</WidgetCallback>
          </InputWidgetMapping>
        </ImageWidget>
{rows}      </Screen>
    </View>
  </Display>
</vzxml>
"""


# The bar: its view lies along the lower left of the centre display (beside
# the development strip); positions are within the view.
BAR_SIZE = (690, 80)
BAR_LIST = "ics_persistent_smart_controls_list"
BAR_ROW = (120, 72)
BAR_ROW_SPACING = 8
BAR_ROWS = 3
# The fixed icons: widget, x, width, image by state (a single image: no
# state), the touch events (user input, event id). An icon whose state says
# that its tap does nothing is drawn greyed: the control icon in state 0 (a
# camera or park assist in front), the expand arrow in state 0, the settings
# launcher but in state 2; lane keep assist is lit while on (state 1), not
# while off (state 2), and greyed in state 3 (on, its snack bar held back
# over a camera view).
BAR_ICONS = [
    ("img_persistent_controls_control_icon", 8, 64, ["icon_controls_disabled.png", "icon_controls.png"],
     [("TouchPressRelease", 21213)]),
    ("img_persistent_controls_voc_lane_keep_assist", 80, 64,
     ["icon_lane.png", "icon_lane_on.png", "icon_lane.png", "icon_lane_disabled.png"],
     [("TouchPressRelease", 21232), ("LongPress", 21242)]),
    ("img_expanded_arrow", 540, 48, ["arrow_up_disabled.png", "arrow_up.png", "arrow_down.png"],
     [("TouchPressRelease", 21257)]),
    ("img_persistent_controls_lights_headlights", 590, 48, ["icon_headlights.png"], [("TouchPressRelease", 27646)]),
    ("img_settings_launcher_icon", 640, 48, ["icon_gear_disabled.png", "icon_gear_disabled.png", "icon_gear.png"],
     [("TouchPressRelease", 21445)]),
]


def selector_states(urls):
    return "".join(f"""
          <SelectorState><DataValue>{value}</DataValue><NormalURL>{url}</NormalURL></SelectorState>"""
                   for value, url in enumerate(urls))


def mappings(touches):
    return "".join(f"""
          <InputWidgetMapping>
            <UserInput>{user_input}</UserInput>
            <WidgetCallback>{event}</WidgetCallback>
          </InputWidgetMapping>""" for user_input, event in touches)


def bar_icon(widget, x, width, urls, touches):
    url = urls[0]
    states = selector_states(urls) if len(urls) > 1 else ""
    return f"""        <ImageWidget>
          <ID>{widget}</ID>
          {location(x, 8)}
          {size(width, 64)}
          <NormalURL>{url}</NormalURL>{states}
          <ZOrder>2</ZOrder>{mappings(touches)}
        </ImageWidget>
"""


def bar_screen():
    width, height = BAR_SIZE
    row_w, row_h = BAR_ROW
    list_x = 152
    list_w = BAR_ROWS * (row_w + BAR_ROW_SPACING)
    icons = "".join(bar_icon(*icon) for icon in BAR_ICONS)
    return f"""<?xml version="1.0" encoding="UTF-8"?>
<!-- The persistent smart-controls bar: the fixed icons and the list of at
     most three smart controls that its logic fills. Written by
     tools/sample_screens/smart_controls_popup.py: change the script, not this
     file. -->
<vzxml>
  <Display>
    <View>
      <Screen>
        <ScreenID>6078</ScreenID>
        <Name>vc_persistent_smart_controls</Name>
        <ImageWidget>
          <ID>img_bg</ID>
          {location(0, 0)}
          {size(width, height)}
          <NormalURL>list_background.png</NormalURL>
          <ZOrder>1</ZOrder>
        </ImageWidget>
{icons}        <ListWidget>
          <ListID>{BAR_LIST}</ListID>
          {location(list_x, 4)}
          {size(list_w, row_h)}
          <ZOrder>2</ZOrder>
          <Orientation>1</Orientation>
          <FocusedRow>0</FocusedRow>
          <TotalRowCount>0</TotalRowCount>
          <RowLayout>
            <RowLayoutID>normal_layout</RowLayoutID>
            {size(row_w, row_h)}
            <RowSpacing>{BAR_ROW_SPACING}</RowSpacing>
            <NormalURL>btn_normal.png</NormalURL>
            <FocusURL>row_focus.png</FocusURL>
          </RowLayout>
          <ElementData>
            <RowLayoutID>normal_layout</RowLayoutID>
            <ImageElements>
              <ID>img_icon</ID>
              {location(28, 4)}
              {size(64, 64)}
            </ImageElements>
            <ImageElements>
              <ID></ID>
              {location(0, 0)}
              {size(1, 1)}
            </ImageElements>
          </ElementData>
        </ListWidget>
      </Screen>
    </View>
  </Display>
</vzxml>
"""


def main():
    check = made_files.read_arguments()
    files = {SCREEN: screen(), BAR_SCREEN: bar_screen()}
    if check:
        differ = [path for path, text in files.items()
                  if not path.exists() or path.read_text(encoding="utf-8") != text]
        return made_files.said_checked(len(files), [path.name for path in differ])
    for path, text in files.items():
        path.write_text(text, encoding="utf-8")
    return 0


if __name__ == "__main__":
    sys.exit(main())
