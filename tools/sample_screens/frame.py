#!/usr/bin/env python3
"""Where the sample's screens lie on their displays: the sizes of the
displays, the bands that other views hold over every page of the centre
display, and the places of a page's title, close controls and content.

The centre display (1824 x 880) carries, over whatever page the main view
shows:
  - the safety icon, which the safety channel draws at its upper left corner
    (48 x 48 at 1, 1);
  - the camera smart-controls bar (8019), shown whenever the camera
    application is open, which is from start: its view lies in the top band
    from x 240 to 1040 and y 16 to 120;
  - the persistent smart controls and the climate strip along the bottom
    edge, from y 800;
  - the development strip in the lower right corner, above the climate
    strip, from x 1099 and y 752.
A page keeps its title, texts and buttons clear of these bands: the top band
holds only the page's close controls, right of the camera bar; the title
stands under the band, the content between the title and the bottom bands.
A screen of the pop-up view lies above the bars (its dimmed backdrop covers
the whole display), so a dialog takes the middle of the display and a snack
bar the space above the bottom bars and the development strip.

The screen scripts import it. Run by itself it prints these places:

    tools/sample_screens/frame.py          # the displays, bands and page places
    tools/sample_screens/frame.py --help   # this text
"""

import sys

CENTER = (1824, 880)
HUD = (800, 300)

SAFETY_ICON = (0, 0, 50, 50)
CAMERA_BAR = (240, 16, 800, 104)
TOP_BAND = 120
BOTTOM_BAND = 800
DEV_STRIP = (1099, 752, 725, 48)
# A snack bar of the centre display: in the middle of its width, above the
# development strip. A pop-up that stays open while a snack bar comes (the
# smart-controls pop-up) keeps its panel above SNACK_BAR_TOP.
SNACK_BAR = (CENTER[0] // 2 - 480, DEV_STRIP[1] - 16 - 168, 960, 168)
SNACK_BAR_TOP = SNACK_BAR[1]

MARGIN = 56
# The title of a page: under the top band, left aligned, one line; in the
# right-to-left languages right aligned at the other margin (mirrored()).
TITLE = (MARGIN, 132, 1480, 52)
# The close controls in the top band, right of the camera bar: the X and the
# "Exit" text beside it.
CLOSE = (CENTER[0] - MARGIN - 48, 36, 48, 48)
EXIT = (CENTER[0] - MARGIN - 48 - 24 - 140, 40, 140, 40)
# Controls that a page adds to its close controls, right to left before
# "Exit" (settings, more information).
TOP_SLOTS = [(EXIT[0] - 24 - 48 - k * 72, 36, 48, 48) for k in range(3)]
# Where a page's content goes: under the title, above the development strip.
CONTENT = (MARGIN, 204, CENTER[0] - 2 * MARGIN, DEV_STRIP[1] - 12 - 204)

# The places of the fonts the theme gives (themes/default/vars/vars.xml).
FONT_SIZES = {"body": 24, "title": 32, "small": 18, "mono": 24}


def location(x, y):
    return f"<Location><LocationX>{x}</LocationX><LocationY>{y}</LocationY></Location>"


def size(w, h):
    return f"<Size><SizeW>{w}</SizeW><SizeH>{h}</SizeH></Size>"


def scroll_bar(list_name, at, height, bar, z_order=None):
    """A list's scroll bar at `at`, `bar` wide and `height` high: up and down
    arrows, the track between them and a thumb as long as the share of the
    rows shown."""
    z = f"\n          <ZOrder>{z_order}</ZOrder>" if z_order is not None else ""
    return f"""        <ScrollBarWidget var="std_scroll">
          <ID>{list_name}_scroll</ID>
          <ListID>{list_name}</ListID>
          {location(*at)}
          {size(bar, height)}{z}
          <Track>
            <TrackHousing>
              {location(0, bar + 2)}{size(bar, height - 2 * bar - 4)}
              <NormalURL>scroll_track.png</NormalURL>
              <Scaling>1</Scaling>
            </TrackHousing>
            <ThumbHousing>
              {location(0, bar + 2)}{size(bar, 64)}
              <ZOrder>1</ZOrder>
              <NormalURL>scroll_thumb.png</NormalURL>
              <Scaling>1</Scaling>
              <MinimumSize>40</MinimumSize>
            </ThumbHousing>
          </Track>
          <IncrementArrow>
            <ID>{list_name}_scroll_up</ID>
            {location(0, 0)}{size(bar, bar)}
            <NormalURL>arrow_up.png</NormalURL>
            <Scaling>1</Scaling>
          </IncrementArrow>
          <DecrementArrow>
            <ID>{list_name}_scroll_down</ID>
            {location(0, height - bar)}{size(bar, bar)}
            <NormalURL>arrow_down.png</NormalURL>
            <Scaling>1</Scaling>
          </DecrementArrow>
        </ScrollBarWidget>
"""


def mirrored(x, y, w, width=CENTER[0]):
    """The place of a widget at x, y and w wide in the right-to-left layout
    ("-RTL", which the renderer applies in Arabic and Hebrew) of a display
    `width` wide: mirrored about the display's middle."""
    return f"""
          <LayoutOverride>
            <RTL>1</RTL>
            {location(width - x - w, y)}
          </LayoutOverride>"""


def font(var, align=None):
    """A label's font: a theme font, with an alignment of its own when given
    (0 left, 2 centred in both directions, 4 left and centred vertically)."""
    if align is None:
        return f'<Font var="{var}"/>'
    return f'<Font var="{var}"><TextAlign>{align}</TextAlign></Font>'


def heading():
    """The font of a page's title: the theme's title size, left aligned and
    centred in its line."""
    return font("title", 4)


def clear_of_bands(rect, display=CENTER):
    """Whether a rectangle (x, y, w, h) of a page of the centre display keeps
    clear of the bands other views hold over it (the top band left of the
    close controls, the bottom bars and the development strip)."""
    if display != CENTER:
        return True
    x, y, w, h = rect

    def meets(other):
        ox, oy, ow, oh = other
        return x < ox + ow and ox < x + w and y < oy + oh and oy < y + h
    return not (meets(SAFETY_ICON) or meets(CAMERA_BAR) or meets((0, BOTTOM_BAND, CENTER[0], CENTER[1]))
                or meets(DEV_STRIP))


def main(argv):
    """Prints the places the screen scripts take from here."""
    if argv in (["-h"], ["--help"]):
        print(__doc__)
        return 0
    if argv:
        print("usage: tools/sample_screens/frame.py [--help]", file=sys.stderr)
        return 2
    places = [("centre display", CENTER), ("head-up display", HUD), ("safety icon", SAFETY_ICON),
              ("camera smart-controls bar", CAMERA_BAR), ("top band ends at y", TOP_BAND),
              ("bottom band starts at y", BOTTOM_BAND), ("development strip", DEV_STRIP),
              ("snack bar", SNACK_BAR), ("page title", TITLE), ("close X", CLOSE), ("Exit", EXIT),
              ("page content", CONTENT)]
    for name, value in places:
        if isinstance(value, int):
            shown = str(value)
        elif len(value) == 2:
            shown = f"{value[0]} x {value[1]}"
        else:
            shown = f"{value[2]} x {value[3]} at {value[0]}, {value[1]}"
        print(f"{name}: {shown}")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
