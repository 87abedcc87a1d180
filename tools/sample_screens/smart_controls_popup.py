#!/usr/bin/env python3
"""Writes the sample's smart-controls pop-up (screen 6090) from the table below.

The pop-up's screen logic draws up to sixteen rows into fixed slots, each a
group with an image and a label element, plus a focus image per row, all named
by a prefix and the row number; its generated screen sets the state of the
title label. This script writes those widgets, four rows of four slots on a
panel in the middle of the centre display, so that the names stay what the
logic uses.

    smart_controls_popup.py           rewrite the screen file
    smart_controls_popup.py --check   fail when the file differs
"""

import pathlib
import sys

ROOT = pathlib.Path(__file__).resolve().parents[2]
SCREEN = ROOT / "sample/project/screens/vc_smart_controls_popup.xml"

ROWS = 16
COLUMNS = 4
# The panel on the display, and one slot of it.
PANEL = (240, 120, 800, 480)
SLOT = (190, 78)
FIRST_SLOT = (20, 70)
SLOT_STEP = (195, 84)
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


def row(r):
    px, py = PANEL[0], PANEL[1]
    x = px + FIRST_SLOT[0] + (r % COLUMNS) * SLOT_STEP[0]
    y = py + FIRST_SLOT[1] + (r // COLUMNS) * SLOT_STEP[1]
    icon = ICONS[r % len(ICONS)]
    return f"""        <GroupWidget>
          <ID>{GROUP.format(r)}</ID>
          {location(x, y)}
          {size(*SLOT)}
          <TabOrder><TabV>1</TabV><TabH>{r + 1}</TabH></TabOrder>
          <ZOrder>2</ZOrder>
          <InputWidgetMapping>
            <UserInput>TouchPressRelease</UserInput>
            <WidgetCallback>SmartControlRow({r})</WidgetCallback>
          </InputWidgetMapping>
          <ImageElements>
            <ID>{IMAGE.format(r)}</ID>
            {location(8, 7)}
            {size(64, 64)}
            <NormalURL>{icon}</NormalURL>
          </ImageElements>
          <LabelElements>
            <ID>{LABEL.format(r)}</ID>
            {location(80, 19)}
            {size(106, 40)}
            <Value><Text>Control {r + 1}</Text></Value>
            <Font var="body"/>
          </LabelElements>
        </GroupWidget>
        <ImageWidget>
          <ID>{FOCUS.format(r)}</ID>
          {location(x, y)}
          {size(*SLOT)}
          <NormalURL>row_focus.png</NormalURL>
          <Alpha>0</Alpha>
          <ZOrder>3</ZOrder>
        </ImageWidget>
"""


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
        <ConsumeUserInput>TouchPressRelease</ConsumeUserInput>
        <!-- Under everything (z-order 0): it takes only the touches beside the panel. -->
        <DialogDismiss callback="SmartControlsDismissed"/>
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
        <LabelWidget var="title_label">
          <ID>{TITLE}</ID>
          {location(px + 40, py + 16)}
          <Value><Text>Smart controls</Text></Value>
          <SelectorState><DataValue>0</DataValue><LiteralValue>Smart controls</LiteralValue></SelectorState>
          <SelectorState><DataValue>1</DataValue><LiteralValue>Smart controls</LiteralValue></SelectorState>
          <ZOrder>2</ZOrder>
        </LabelWidget>
        <ImageWidget>
          <ID>img_popup_close</ID>
          {location(px + pw - 64, py + 8)}
          {size(48, 48)}
          <NormalURL>icon_close.png</NormalURL>
          <TabOrder><TabV>2</TabV><TabH>1</TabH></TabOrder>
          <ZOrder>2</ZOrder>
          <InputWidgetMapping>
            <UserInput>TouchPressRelease</UserInput>
            <WidgetCallback>SmartControlsClose</WidgetCallback>
          </InputWidgetMapping>
        </ImageWidget>
{rows}      </Screen>
    </View>
  </Display>
</vzxml>
"""


def main():
    text = screen()
    if sys.argv[1:] == ["--check"]:
        if SCREEN.read_text(encoding="utf-8") != text:
            print(f"{SCREEN} differs from what {pathlib.Path(__file__).name} writes: run it", file=sys.stderr)
            return 1
        return 0
    if sys.argv[1:]:
        print(__doc__, file=sys.stderr)
        return 2
    SCREEN.write_text(text, encoding="utf-8")
    return 0


if __name__ == "__main__":
    sys.exit(main())
