#!/usr/bin/env python3
"""Draws the images of the sample project (sample/project/assets).

Every image is described in IMAGES below and drawn with a few shapes into an
RGBA canvas, then written as a PNG. Run without arguments to (re)write the
images; with --check, nothing is written and the exit status says whether the
images on disk hold exactly the pixels this script draws (the PNG bytes may
differ between zlib versions, the pixels may not).

Only the Python standard library is used.
"""

import argparse
import math
import os
import re
import struct
import sys
import zlib

ROOT = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", ".."))
ASSETS = os.path.join(ROOT, "sample", "project", "assets")
SAMPLE = os.path.join(ROOT, "sample")


class Canvas:
    """RGBA pixels, row after row, in one byte array."""

    def __init__(self, width, height, fill=(0, 0, 0, 0)):
        self.width = width
        self.height = height
        self.pixels = bytearray(bytes(fill) * (width * height))

    def blend(self, x, y, colour, coverage=1.0):
        if not (0 <= x < self.width and 0 <= y < self.height):
            return
        r, g, b, a = colour
        a = a * coverage / 255.0
        if a <= 0:
            return
        i = (y * self.width + x) * 4
        px = self.pixels
        da = px[i + 3] / 255.0
        if a >= 1.0 or da == 0.0:
            px[i:i + 4] = bytes((r, g, b, int(round(a * 255))))
            return
        oa = a + da * (1 - a)
        for k, c in enumerate((r, g, b)):
            px[i + k] = int(round((c * a + px[i + k] * da * (1 - a)) / oa))
        px[i + 3] = int(round(oa * 255))

    def rect(self, x0, y0, x1, y1, colour):
        x0, x1 = max(0, x0), min(self.width, x1)
        if x0 >= x1:
            return
        for y in range(max(0, y0), min(self.height, y1)):
            if colour[3] == 255:
                self.pixels[(y * self.width + x0) * 4:(y * self.width + x1) * 4] = bytes(colour) * (x1 - x0)
                continue
            for x in range(x0, x1):
                self.blend(x, y, colour)

    def shape(self, inside, colour, box=None):
        """Fills the pixels that `inside(x, y)` covers; edge pixels are sampled 4x4."""
        x0, y0, x1, y1 = box or (0, 0, self.width, self.height)
        for y in range(max(0, y0), min(self.height, y1)):
            for x in range(max(0, x0), min(self.width, x1)):
                corners = inside(x, y) + inside(x + 1, y) + inside(x, y + 1) + inside(x + 1, y + 1)
                if corners == 4:
                    self.blend(x, y, colour)
                    continue
                if corners == 0 and not inside(x + 0.5, y + 0.5):
                    continue
                hits = sum(
                    1 for sy in range(4) for sx in range(4) if inside(x + (sx + 0.5) / 4, y + (sy + 0.5) / 4)
                )
                if hits:
                    self.blend(x, y, colour, hits / 16.0)

    def rounded_rect(self, x0, y0, x1, y1, radius, colour):
        def inside(px, py):
            if not (x0 <= px <= x1 and y0 <= py <= y1):
                return False
            cx = min(max(px, x0 + radius), x1 - radius)
            cy = min(max(py, y0 + radius), y1 - radius)
            return (px - cx) ** 2 + (py - cy) ** 2 <= radius ** 2

        # The cross between the corners is covered whole; only the corners are sampled.
        r = radius
        self.rect(x0 + r, y0, x1 - r, y1, colour)
        self.rect(x0, y0 + r, x0 + r, y1 - r, colour)
        self.rect(x1 - r, y0 + r, x1, y1 - r, colour)
        for bx, by in ((x0, y0), (x1 - r, y0), (x0, y1 - r), (x1 - r, y1 - r)):
            self.shape(inside, colour, (bx, by, bx + r, by + r))

    def circle(self, cx, cy, radius, colour, inner=0.0):
        def inside(px, py):
            d = (px - cx) ** 2 + (py - cy) ** 2
            return inner ** 2 <= d <= radius ** 2

        box = (int(cx - radius) - 1, int(cy - radius) - 1, int(cx + radius) + 2, int(cy + radius) + 2)
        self.shape(inside, colour, box)

    def polygon(self, points, colour):
        def inside(px, py):
            result = False
            j = len(points) - 1
            for i, (xi, yi) in enumerate(points):
                xj, yj = points[j]
                if (yi > py) != (yj > py) and px < (xj - xi) * (py - yi) / (yj - yi) + xi:
                    result = not result
                j = i
            return result

        xs = [p[0] for p in points]
        ys = [p[1] for p in points]
        self.shape(inside, colour, (int(min(xs)), int(min(ys)), int(max(xs)) + 1, int(max(ys)) + 1))

    def vertical_gradient(self, top, bottom):
        for y in range(self.height):
            t = y / max(1, self.height - 1)
            colour = bytes(int(round(a + (b - a) * t)) for a, b in zip(top, bottom))
            row = y * self.width * 4
            self.pixels[row:row + self.width * 4] = colour * self.width

    def horizontal_gradient(self, left, right):
        row = bytearray()
        for x in range(self.width):
            t = x / max(1, self.width - 1)
            row.extend(int(round(a + (b - a) * t)) for a, b in zip(left, right))
        for y in range(self.height):
            self.pixels[y * self.width * 4:(y + 1) * self.width * 4] = row

    def raw(self):
        """The PNG scan lines: filter byte 0, then RGBA bytes."""
        stride = self.width * 4
        out = bytearray()
        for y in range(self.height):
            out.append(0)
            out.extend(self.pixels[y * stride:(y + 1) * stride])
        return bytes(out)


def png_bytes(canvas):
    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF)

    header = struct.pack(">IIBBBBB", canvas.width, canvas.height, 8, 6, 0, 0, 0)
    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(canvas.raw(), 9))
            + chunk(b"IEND", b""))


def png_pixels(data):
    """(width, height, scan lines) of a PNG this script wrote; None for anything else."""
    if not data.startswith(b"\x89PNG\r\n\x1a\n"):
        return None
    pos = 8
    header = None
    idat = bytearray()
    while pos + 8 <= len(data):
        length, kind = struct.unpack(">I4s", data[pos:pos + 8])
        body = data[pos + 8:pos + 8 + length]
        if kind == b"IHDR":
            header = struct.unpack(">IIBBBBB", body)
        elif kind == b"IDAT":
            idat.extend(body)
        pos += 12 + length
    if header is None or header[2:] != (8, 6, 0, 0, 0):
        return None
    try:
        return header[0], header[1], zlib.decompress(bytes(idat))
    except zlib.error:
        return None


# ---- the images -------------------------------------------------------------

WHITE = (255, 255, 255, 255)
ACCENT = (64, 156, 255, 255)
ACCENT_ON = (255, 170, 40, 255)
GREY = (120, 130, 145, 255)
DARK = (34, 40, 52, 255)


def icon(glyph, colour, ring=None, size=64):
    def draw():
        c = Canvas(size, size)
        if ring:
            c.circle(size / 2, size / 2, size / 2 - 1, ring, inner=size / 2 - 5)
        glyph(c, colour)
        return c

    return draw


def seat(c, colour):
    c.rounded_rect(18, 8, 34, 40, 6, colour)       # back rest
    c.rounded_rect(18, 36, 48, 48, 5, colour)      # cushion
    c.rect(40, 48, 44, 56, colour)                 # leg


def fan(c, colour):
    for k in range(3):
        a = k * 2 * math.pi / 3
        cx, cy = 32 + 13 * math.cos(a), 32 + 13 * math.sin(a)
        c.circle(cx, cy, 10, colour)
    c.circle(32, 32, 6, DARK)


def light(c, colour):
    c.circle(26, 32, 14, colour)
    for k in range(3):
        c.rect(44, 20 + k * 10, 58, 24 + k * 10, colour)


def park(c, colour):
    c.rounded_rect(12, 8, 52, 56, 8, colour)
    c.rect(24, 18, 30, 46, DARK)
    c.circle(34, 26, 8, DARK, inner=3)


def camera(c, colour):
    c.rounded_rect(8, 20, 56, 50, 6, colour)
    c.rect(22, 14, 36, 22, colour)
    c.circle(32, 35, 9, DARK)


def close(c, colour):
    c.circle(32, 32, 30, colour)
    c.polygon([(20, 24), (24, 20), (44, 40), (40, 44)], DARK)
    c.polygon([(40, 20), (44, 24), (24, 44), (20, 40)], DARK)



def brake(c, colour):
    c.circle(32, 32, 20, colour, inner=15)                         # the drum
    c.rect(30, 21, 35, 36, colour)                                  # the warning inside it
    c.circle(32.5, 42, 3, colour)
    c.rect(4, 20, 8, 44, colour)                                    # the pads either side
    c.rect(56, 20, 60, 44, colour)


def power(c, colour):
    def ring(px, py):
        d = math.hypot(px - 32, py - 35)
        return 17 <= d <= 23 and not (py < 35 and abs(px - 32) < 9)
    c.shape(ring, colour)
    c.rect(29, 6, 35, 34, colour)


def hitch(c, colour):
    c.rect(6, 40, 44, 48, colour)                                   # the bar
    c.rect(36, 28, 44, 44, colour)                                  # the post
    c.circle(40, 22, 9, colour)                                     # the ball


def info(c, colour):
    c.circle(32, 32, 30, colour)
    c.circle(32, 18, 4, DARK)
    c.rect(29, 27, 35, 48, DARK)


def back(c, colour):
    c.polygon([(8, 32), (30, 12), (30, 24), (56, 24), (56, 40), (30, 40), (30, 52)], colour)


def edit(c, colour):
    c.polygon([(14, 44), (42, 16), (50, 24), (22, 52)], colour)      # the pencil
    c.polygon([(12, 54), (14, 44), (22, 52)], colour)                # its tip


def airflow_windshield(c, colour):
    c.polygon([(8, 10), (56, 10), (48, 32), (16, 32)], colour)     # the windscreen
    for x in (20, 32, 44):                                           # air rising onto it
        c.rect(x - 2, 44, x + 2, 58, colour)
        c.polygon([(x - 7, 45), (x + 7, 45), (x, 37)], colour)


def airflow_face(c, colour):
    c.circle(18, 18, 10, colour)                                     # head
    c.rounded_rect(8, 32, 28, 58, 6, colour)                         # body
    c.rect(42, 16, 60, 22, colour)                                   # air at the face
    c.polygon([(44, 8), (44, 30), (32, 19)], colour)


def airflow_foot(c, colour):
    c.circle(18, 12, 9, colour)                                      # head
    c.rounded_rect(10, 24, 26, 44, 5, colour)                        # body
    c.rounded_rect(10, 44, 40, 56, 5, colour)                        # legs and feet
    c.rect(46, 8, 52, 38, colour)                                    # air at the feet
    c.polygon([(38, 36), (60, 36), (49, 50)], colour)


def state_icon(glyph, name):
    """The glyph's icon in the state its file name ends with: lit when selected
    or active, ringed when pressed or focused, grey when disabled."""
    if name.endswith(("_selected.png", "_active.png")):
        return icon(glyph, ACCENT_ON)
    if name.endswith(("_pressed.png", "_focused.png")):
        return icon(glyph, WHITE, ring=ACCENT if name.endswith("_pressed.png") else WHITE)
    if name.endswith("_disabled.png"):
        return icon(glyph, GREY)
    return icon(glyph, WHITE)


def scaled(draw, size):
    """The picture of draw at size x size: each pixel the mean of the source
    pixels it covers (weighted by their alpha, so edges stay clean)."""
    def scaled_draw():
        src = draw()
        c = Canvas(size, size)
        fx, fy = src.width / size, src.height / size
        for y in range(size):
            for x in range(size):
                acc = [0.0, 0.0, 0.0, 0.0]
                n = 0
                for sy in range(int(y * fy), max(int(y * fy) + 1, int((y + 1) * fy))):
                    for sx in range(int(x * fx), max(int(x * fx) + 1, int((x + 1) * fx))):
                        i = (sy * src.width + sx) * 4
                        a = src.pixels[i + 3]
                        for k in range(3):
                            acc[k] += src.pixels[i + k] * a
                        acc[3] += a
                        n += 1
                i = (y * size + x) * 4
                if acc[3] > 0:
                    c.pixels[i:i + 4] = bytes([int(round(acc[k] / acc[3])) for k in range(3)] + [int(round(acc[3] / n))])
        return c

    return scaled_draw


def background(top, bottom, width=1280, height=720):
    def draw():
        c = Canvas(width, height)
        c.vertical_gradient(top, bottom)
        return c

    return draw


def park_background(top, bottom, lines, width=1824, height=880):
    """The park-assist background: a gradient with the bays of a car park seen
    from above in its lower half (none when lines is None)."""
    def draw():
        c = Canvas(width, height)
        c.vertical_gradient(top, bottom)
        if lines:
            for k in range(9):
                x = 112 + k * 200
                c.rect(x, 560, x + 4, 780, lines)                    # the bays' sides
            c.rect(112, 556, 112 + 8 * 200 + 4, 560, lines)           # their back line
        return c

    return draw


def frame_outline(width, height, colour, thickness, inside=(8, 10, 14, 255)):
    def draw():
        c = Canvas(width, height, inside)
        c.rect(0, 0, width, thickness, colour)
        c.rect(0, height - thickness, width, height, colour)
        c.rect(0, 0, thickness, height, colour)
        c.rect(width - thickness, 0, width, height, colour)
        return c

    return draw


def panel(width, height, fill, border=None, radius=10):
    def draw():
        c = Canvas(width, height)
        if border:
            c.rounded_rect(0, 0, width, height, radius, border)
            c.rounded_rect(2, 2, width - 2, height - 2, radius - 2, fill)
        else:
            c.rounded_rect(0, 0, width, height, radius, fill)
        return c

    return draw


def card(glyph, fill, border=None):
    """A home card: a panel with the control's glyph in its upper part."""
    def draw():
        c = panel(180, 200, fill, border=border, radius=16)()
        mark = Canvas(64, 64)
        glyph(mark, WHITE)
        for y in range(64):
            for x in range(64):
                i = (y * 64 + x) * 4
                r, g, b, a = mark.pixels[i:i + 4]
                if a:
                    c.blend(58 + x, 48 + y, (r, g, b, 255), a / 255.0)
        return c

    return draw


def card_images(name, glyph, focused=True):
    """The normal, pressed and (unless the card has none) focused pictures of one card."""
    images = {
        f"default/11/img_home_card_{name}_normal.png": card(glyph, (44, 54, 72, 255)),
        f"default/11/img_home_card_{name}_pressed.png": card(glyph, ACCENT),
    }
    if focused:
        spelling = "focussed" if name == "safety" else "focused"
        images[f"default/11/img_home_card_{name}_{spelling}.png"] = card(glyph, (44, 54, 72, 255), border=ACCENT)
    return images


def solid(width, height, colour):
    def draw():
        return Canvas(width, height, fill=colour)

    return draw


def arrow(up):
    def draw():
        c = Canvas(24, 24)
        c.rounded_rect(0, 0, 24, 24, 4, (60, 70, 86, 255))
        points = [(5, 16), (19, 16), (12, 7)] if up else [(5, 8), (19, 8), (12, 17)]
        c.polygon(points, WHITE)
        return c

    return draw


def spinner(frame, size=48):
    def draw():
        c = Canvas(size, size)
        for k in range(8):
            a = 2 * math.pi * k / 8 - math.pi / 2
            step = (k - frame * 2) % 8
            alpha = 255 - step * 28
            c.circle(size / 2 + 16 * math.cos(a), size / 2 + 16 * math.sin(a), 4, (255, 255, 255, alpha))
        return c

    return draw


def anim(frame):
    def draw():
        c = Canvas(64, 64)
        c.circle(32, 32, 31, ACCENT_ON, inner=27 - frame * 4)
        seat(c, WHITE)
        return c

    return draw


def graph_line():
    c = Canvas(256, 4)
    c.horizontal_gradient((40, 200, 255, 255), (255, 80, 60, 255))
    return c


def needle():
    c = Canvas(16, 80)
    c.polygon([(8, 0), (14, 70), (2, 70)], (255, 70, 40, 255))
    c.circle(8, 72, 7, WHITE)
    return c


def progress_thumb():
    c = Canvas(24, 24)
    c.circle(12, 12, 11.5, WHITE)
    c.circle(12, 12, 6, ACCENT)
    return c


def cursor():
    c = Canvas(2, 32)
    c.rect(0, 0, 2, 32, WHITE)
    return c


def camera_placeholder():
    c = Canvas(1280, 720)
    c.vertical_gradient((70, 80, 90, 255), (40, 44, 40, 255))
    c.rect(0, 420, 1280, 720, (52, 54, 50, 255))
    c.rect(636, 420, 644, 720, (200, 200, 190, 255))
    return c


def blit(c, glyph, colour, x, y):
    """Draws a 64 x 64 glyph onto the canvas with its top left corner at (x, y)."""
    mark = Canvas(64, 64)
    glyph(mark, colour)
    for my in range(64):
        for mx in range(64):
            i = (my * 64 + mx) * 4
            r, g, b, a = mark.pixels[i:i + 4]
            if a:
                c.blend(x + mx, y + my, (r, g, b, 255), a / 255.0)


def lines(c, colour):
    c.polygon([(14, 56), (22, 56), (30, 8), (26, 8)], colour)
    c.polygon([(42, 56), (50, 56), (38, 8), (34, 8)], colour)


# The glyph of a camera view button, by the view family its file names.
VIEW_GLYPHS = [
    ("guidelines", lines), ("perspective", camera), ("overhead", park), ("side", light), ("underbody", fan),
    ("trailer", seat), ("hitch", hitch), ("cargo", park), ("top_down", camera), ("rear_standard", camera),
]


def view_button(name):
    """A camera view button (96 x 96) or list arrow (64 x 72) in the state its file name ends with."""
    if "disabled" in name:
        fill, mark, border = (40, 44, 52, 255), GREY, None
    elif "pressed" in name:
        fill, mark, border = (40, 96, 170, 255), WHITE, None
    elif "selected" in name:
        fill, mark, border = ACCENT, WHITE, (WHITE if "both" in name else None)
    else:
        fill, mark, border = (44, 54, 72, 255), WHITE, None

    def draw():
        if "_arrow_" in name:
            c = panel(64, 72, fill, border=border, radius=10)()
            left = "_left" in name
            c.polygon([(40, 18), (40, 54), (18, 36)] if left else [(24, 18), (24, 54), (46, 36)], mark)
            return c
        c = panel(96, 96, fill, border=border, radius=14)()
        glyph = next((g for key, g in VIEW_GLYPHS if key in name), camera)
        blit(c, glyph, mark, 16, 12)
        # Front views point up, rear views down.
        if "front" in name or "forward" in name:
            c.polygon([(40, 88), (56, 88), (48, 78)], mark)
        elif "rear" in name:
            c.polygon([(40, 78), (56, 78), (48, 88)], mark)
        return c

    return draw


def camera_radio(name):
    """A radio button of the camera settings list, in the state its file name ends with."""
    def draw():
        size = 40
        disabled = "disabled" in name
        ring = GREY if disabled else (ACCENT_ON if "focused" in name else WHITE)
        c = Canvas(size, size)
        c.rounded_rect(0, 0, size, size, size // 2, ring)
        c.rounded_rect(4, 4, size - 4, size - 4, size // 2 - 4, DARK)
        if "selected" in name:
            c.rounded_rect(11, 11, size - 11, size - 11, size // 2 - 11, GREY if disabled else ACCENT)
        return c

    return draw


def toggle_tab(name):
    """A toggle tab of the camera settings list, in the state its file name ends with."""
    selected = "selected" in name
    if "disabled" in name:
        fill = (60, 70, 90, 255) if selected else (40, 44, 52, 255)
    else:
        fill = ACCENT if selected else (44, 54, 72, 255)
    return panel(200, 56, fill, border=ACCENT_ON if "focused" in name else None, radius=12)


def view_button_images():
    """The pictures of the camera view buttons, list arrows and settings-list
    radio buttons and tabs that the image tables name."""
    table = os.path.join(ROOT, "tools", "table_gen", "image_elements", "image_elements.tsv")
    images = {}
    with open(table, encoding="utf-8") as rows:
        for row in rows:
            fields = row.rstrip("\n").split("\t")
            if row.startswith("#") or len(fields) < 4:
                continue
            for path in fields[2:4]:
                if path.startswith("11/btn_camera_toggle_tab_"):
                    images["default/" + path] = toggle_tab(path)
                elif path.startswith("11/icn_camera_radio_"):
                    images["default/" + path] = camera_radio(path)
                elif path == "11/bg_camera_list_tab_large.png":
                    images["default/" + path] = panel(520, 64, DARK, radius=6)
                elif path.startswith("11/btn_camera_"):
                    images["default/" + path] = view_button(path)
    return images


# The glyph of a camera family's tab in the camera menu, by its file name.
TAB_GLYPHS = [("front", camera), ("rear", camera), ("bowl", fan), ("cargo_bed", park), ("trailer", seat),
              ("settings", lines)]


def camera_tab(name):
    """A camera menu tab (96 x 96): normal, selected, pressed or disabled, framed while it has the focus."""
    if "disabled" in name:
        fill, mark = (40, 44, 52, 255), GREY
    elif "pressed" in name:
        fill, mark = (40, 96, 170, 255), WHITE
    elif "selected" in name:
        fill, mark = ACCENT, WHITE
    else:
        fill, mark = (44, 54, 72, 255), WHITE
    border = WHITE if "focused" in name else None

    def draw():
        c = panel(96, 96, fill, border=border, radius=14)()
        glyph = next((g for key, g in TAB_GLYPHS if "_" + key in name), camera)
        blit(c, glyph, mark, 16, 16)
        return c

    return draw


def camera_list_row(name):
    """A row background of the camera view lists (240 x 72)."""
    if "disabled" in name:
        fill = (40, 44, 52, 255)
    elif "selected" in name:
        fill = ACCENT
    else:
        fill = (44, 54, 72, 255)
    return panel(240, 72, fill, border=WHITE if "focused" in name else None, radius=10)


def camera_list_images():
    """The camera menu's tabs, the view lists' row backgrounds and the rows' transparent buttons."""
    table = os.path.join(ROOT, "tools", "table_gen", "image_elements", "image_elements.tsv")
    images = {
        "default/11/list_transparent_primary.png": solid(240, 72, (0, 0, 0, 0)),
        "default/11/list_transparent_camera_small.png": solid(110, 96, (0, 0, 0, 0)),
    }
    with open(table, encoding="utf-8") as rows:
        for row in rows:
            fields = row.rstrip("\n").split("\t")
            if row.startswith("#") or len(fields) < 4:
                continue
            for path in fields[2:4]:
                if path.startswith("11/btn_vpm_tab_"):
                    images["default/" + path] = camera_tab(path)
                elif path.startswith("11/bg_camera_list_row_"):
                    images["default/" + path] = camera_list_row(path)
    return images


# File name (relative to the assets folder) to the function that draws it.

def outline(width, height, colour, thickness=3):
    """A transparent box with a coloured frame: the rotary focus of a card part."""
    return frame_outline(width, height, colour, thickness, inside=(0, 0, 0, 0))


def radio(selected, size=28):
    def draw():
        c = Canvas(size, size)
        c.rounded_rect(0, 0, size, size, size // 2, WHITE)
        c.rounded_rect(3, 3, size - 3, size - 3, size // 2 - 3, DARK)
        if selected:
            c.rounded_rect(8, 8, size - 8, size - 8, size // 2 - 8, ACCENT)
        return c

    return draw


def forward_arrow(colour):
    def draw():
        c = Canvas(24, 24)
        c.polygon([(8, 4), (18, 12), (8, 20)], colour)
        return c

    return draw


# The card lists of the doors-and-windows and drive-and-park pages: the pieces
# of a card row (as wide as a list, half of a page of the centre display), by
# the names the image table gives them.
CARD_ROW = (844, 120)
OPTIONS_ROW = (844, 170)
WARNING = (230, 70, 60, 255)
CARD_ICONS = {
    "controls_icn_child_safety_locks_normal": seat,
    "controls_icn_window_lockout_normal": close,
    "controls_icn_glovebox_normal": park,
    "controls_icn_door_card_normal": light,
    "controls_icn_traction_control_normal": fan,
    "controls_icn_park_assist_normal": park,
    "controls_icn_rear_auto_breaking_normal": camera,
    "icn_drive_park_auto_park_assist_on_normal": park,
    "controls_icn_auto_hold_normal": close,
    "controls_icn_lane_keep_assist_normal": camera,
    "controls_icn_lane_centering_assist_normal": camera,
    "controls_icn_blind_zone_steering_assist_normal": camera,
    "controls_icn_hill_descent_normal": park,
    "controls_icn_speed_limiter_normal": fan,
    "controls_icn_one_pedal_driving_normal": seat,
    "controls_icn_rear_control_lock_normal": close,
    "controls_icn_conversation_enhance_normal": fan,
    "controls_icn_passenger_airbag_normal": seat,
    "icn_controls_driver_seat_massage_normal": seat,
    "icn_controls_passenger_seat_massage_normal": seat,
}
CARD_LIST_IMAGES = {
    **{f"default/11/{name}.png": icon(glyph, WHITE) for name, glyph in CARD_ICONS.items()},
    "default/11/icn_error.png": icon(close, WARNING),
    # The passenger airbag's state on its card.
    "default/11/icn_passenger_airbag_off.png": icon(seat, GREY, size=40),
    "default/11/icn_passenger_airbag_on.png": icon(seat, ACCENT_ON, size=40),
    "default/11/icn_radio_button_normal.png": radio(False),
    "default/11/icn_radio_button_selected.png": radio(True),
    "default/11/img_virtual_controls_card_small.png": panel(*CARD_ROW, (44, 54, 72, 255), radius=12),
    "default/11/card_control_pressed_small.png": panel(*CARD_ROW, (44, 54, 72, 255), border=ACCENT, radius=12),
    "default/11/card_control_binary_warning.png": panel(*CARD_ROW, (44, 54, 72, 255), border=WARNING, radius=12),
    "default/11/bg_container_medium_normal.png": panel(*OPTIONS_ROW, (44, 54, 72, 255), radius=12),
    "default/11/bg_container_medium_focused.png": panel(*OPTIONS_ROW, (44, 54, 72, 255), border=ACCENT, radius=12),
    "default/11/icn_line_divider.png": solid(2, 48, (90, 100, 120, 255)),
    # The divider between the curb-view menu's view buttons and its guidelines.
    "default/11/icn_camera_list_divider.png": solid(8, 80, (90, 100, 120, 255)),
    "default/11/icn_right.png": forward_arrow(WHITE),
    "default/11/icn_right_alert.png": forward_arrow(WARNING),
    "default/11/btn_control_app_apa_normal.png": panel(176, 48, (60, 70, 86, 255), radius=10),
    "default/11/btn_control_app_apa_pressed.png": panel(176, 48, ACCENT, radius=10),
    "default/11/btn_control_app_apa_focused.png": panel(176, 48, (60, 70, 86, 255), border=ACCENT, radius=10),
    # The touch areas of the options: transparent, their size is what a tap hits.
    "default/11/389_118.png": solid(270, 52, (0, 0, 0, 0)),
    "default/11/789_200.png": solid(178, 96, (0, 0, 0, 0)),
    "default/11/focus_option_wide.png": outline(393, 52, ACCENT),
    "default/11/focus_option_narrow.png": outline(259, 96, ACCENT),
}


IMAGES = {
    # The centre climate strip's controls, at the size of its buttons.
    "default/strip_light.png": scaled(icon(light, WHITE), 38),
    "default/strip_light_on.png": scaled(icon(light, ACCENT_ON), 38),
    "default/strip_fan.png": scaled(icon(fan, WHITE), 38),
    "default/strip_fan_on.png": scaled(icon(fan, ACCENT_ON), 38),
    "default/strip_seat.png": scaled(icon(seat, WHITE), 38),
    "default/strip_seat_on.png": scaled(icon(seat, ACCENT_ON), 38),
    "default/strip_up.png": scaled(arrow(True), 38),
    "default/strip_down.png": scaled(arrow(False), 38),
    "default/strip_button.png": panel(38, 38, (52, 64, 86, 255), border=(96, 112, 140, 255), radius=8),
    "default/strip_button_on.png": panel(38, 38, ACCENT, radius=8),
    "default/strip_panel.png": panel(96, 76, (30, 38, 54, 245), border=(90, 110, 140, 255), radius=8),
    "default/strip_divider.png": solid(2, 30, (80, 90, 110, 255)),
    "default/strip_airflow_windshield.png": scaled(icon(airflow_windshield, WHITE), 38),
    "default/strip_airflow_windshield_on.png": scaled(icon(airflow_windshield, ACCENT_ON), 38),
    "default/strip_airflow_face.png": scaled(icon(airflow_face, WHITE), 38),
    "default/strip_airflow_face_on.png": scaled(icon(airflow_face, ACCENT_ON), 38),
    "default/strip_airflow_foot.png": scaled(icon(airflow_foot, WHITE), 38),
    "default/strip_airflow_foot_on.png": scaled(icon(airflow_foot, ACCENT_ON), 38),
    "default/strip_tab.png": panel(1134, 80, (38, 46, 62, 255), radius=6),
    # The head-up display's climate bar: the seat cooling tab and the rear panel.
    "default/strip_tab_hud.png": panel(150, 44, (30, 38, 54, 245), radius=8),
    "default/strip_tab_hud_on.png": panel(150, 44, (38, 46, 62, 255), border=ACCENT, radius=8),
    "default/strip_panel_hud.png": panel(220, 42, (30, 38, 54, 245), border=(90, 110, 140, 255), radius=8),
    "default/background.png": background((24, 32, 48, 255), (8, 10, 16, 255), 1824, 880),
    # The park-assist backgrounds of the background modes: normal, camera, guidance video.
    "default/apa_bg_normal.png": park_background((24, 34, 46, 255), (10, 14, 20, 255), (70, 84, 100, 255)),
    "default/apa_bg_camera.png": park_background((16, 20, 24, 255), (4, 6, 8, 255), (54, 64, 74, 255)),
    # The guidance video lies under the video background: a frame with nothing
    # inside, so that the video shows through.
    "default/apa_bg_video.png": frame_outline(1824, 880, (40, 48, 60, 255), 6, inside=(0, 0, 0, 0)),
    # The backdrop standing in for the Android side's screen: another system's
    # colours, so that it is not taken for a screen of this side.
    "default/android_backdrop.png": background((44, 58, 52, 255), (16, 22, 20, 255), 1824, 880),
    "default/popup_background.png": panel(800, 480, (30, 38, 54, 245), border=(90, 110, 140, 255), radius=18),
    "default/list_background.png": panel(360, 320, (20, 26, 38, 255), radius=8),
    "default/page_background.png": panel(780, 160, (30, 40, 58, 255), border=(70, 84, 110, 255), radius=14),
    "default/shade.png": solid(1280, 720, (0, 0, 0, 153)),
    "default/camera_placeholder.png": camera_placeholder,
    "default/row_normal.png": panel(360, 64, (38, 46, 62, 255), radius=6),
    "default/row_focus.png": panel(360, 64, (38, 46, 62, 255), border=ACCENT, radius=6),
    "default/row_drag.png": panel(360, 64, (64, 90, 130, 230), radius=6),
    "default/row_separator.png": solid(360, 2, (80, 90, 110, 255)),
    "default/card_normal.png": panel(120, 144, (44, 54, 72, 255), radius=12),
    "default/card_focus.png": panel(120, 144, (44, 54, 72, 255), border=ACCENT, radius=12),
    "default/btn_normal.png": panel(160, 56, (52, 64, 86, 255), border=(96, 112, 140, 255), radius=12),
    "default/btn_pressed.png": panel(160, 56, ACCENT, radius=12),
    "default/progress_housing.png": panel(400, 24, (50, 56, 70, 255), radius=12),
    "default/progress_fill.png": panel(400, 24, ACCENT, radius=12),
    "default/progress_thumb.png": progress_thumb,
    "default/scroll_track.png": panel(24, 320, (50, 56, 70, 255), radius=12),
    "default/scroll_thumb.png": panel(24, 64, (160, 170, 190, 255), radius=12),
    "default/arrow_up.png": arrow(True),
    "default/arrow_down.png": arrow(False),
    "default/cursor.png": cursor,
    "default/spinner_background.png": panel(64, 64, (30, 36, 48, 220), radius=32),
    "default/spinner_0.png": spinner(0),
    "default/spinner_1.png": spinner(1),
    "default/spinner_2.png": spinner(2),
    "default/spinner_3.png": spinner(3),
    "default/anim.png": anim(0),
    "default/anim_1.png": anim(1),
    "default/anim_2.png": anim(2),
    "default/graph_line.png": graph_line,
    "default/needle.png": needle,
    "default/icon_seat.png": icon(seat, WHITE),
    "default/icon_seat_on.png": icon(seat, ACCENT_ON),
    "default/icon_seat_focus.png": icon(seat, WHITE, ring=ACCENT),
    "default/icon_seat_drag.png": icon(seat, (255, 255, 255, 140)),
    "default/icon_fan.png": icon(fan, WHITE),
    "default/icon_fan_on.png": icon(fan, ACCENT_ON),
    "default/icon_light.png": icon(light, WHITE),
    "default/icon_light_on.png": icon(light, ACCENT_ON),
    "default/icon_park.png": icon(park, WHITE),
    "default/icon_camera.png": icon(camera, WHITE),
    "default/icon_close.png": icon(close, WHITE),
    "default/icon_info.png": icon(info, WHITE),
    "default/icon_back.png": icon(back, WHITE),
    "default/icon_edit.png": icon(edit, WHITE),
    # The control icons the virtual-controls screens put on their widgets.
    "default/11/controls_icn_drive_park_hill_descent_control_normal.png": icon(park, WHITE),
    "default/11/controls_icn_motion_normal.png": icon(light, WHITE),
    "default/11/controls_icn_liftgate_normal.png": icon(park, WHITE),
    "default/11/icn_voc_lane_keep_assist_normal.png": icon(camera, WHITE),
    "default/11/controls_icn_power_assist_steps_normal.png": icon(seat, WHITE),
    **CARD_LIST_IMAGES,
    # The lights page's cards: the control icons, the cards, the option images
    # and the transparent touch areas of the options.
    "default/11/controls_icn_dome_light_normal.png": icon(light, WHITE),
    "default/11/controls_icn_fog_lights_normal.png": icon(light, WHITE),
    "default/11/controls_icn_rear_fog_lights_normal.png": icon(light, WHITE),
    "default/11/controls_icn_auto_high_beams_normal.png": icon(light, WHITE),
    "default/11/controls_icn_task_lights_normal.png": icon(light, WHITE),
    "default/11/controls_icn_cargo_lights_normal.png": icon(light, WHITE),
    "default/11/controls_icn_headlights_normal.png": icon(light, WHITE),
    "default/11/icn_parking_lights_normal.png": icon(light, WHITE, size=40),
    "default/11/icn_parking_lights_selected.png": icon(light, ACCENT_ON, size=40),
    "default/11/icn_headlights_on_normal.png": icon(light, WHITE, size=40),
    "default/11/icn_headlights_on_selected.png": icon(light, ACCENT_ON, size=40),
    "default/11/img_virtual_controls_card_large.png": panel(844, 200, (44, 54, 72, 255), radius=12),
    "default/11/icn_sqaure_large.png": panel(40, 40, (52, 64, 86, 255), border=WHITE, radius=4),
    "default/11/icn_tick_large.png": panel(40, 40, ACCENT, border=WHITE, radius=4),
    "default/11/789_155.png": solid(128, 120, (0, 0, 0, 0)),
    # The home cards.
    **card_images("doorswindows", seat),
    **card_images("lights", light),
    **card_images("drive", fan),
    **card_images("park", park),
    **card_images("drivepark", park),
    **card_images("universal_remote", camera),
    **card_images("aux", fan, focused=False),
    **card_images("safety", close),
    **card_images("power_assist_steps", seat, focused=False),
    **card_images("rearsteering", fan, focused=False),
    # The camera view buttons and list arrows.
    **view_button_images(),
    # The camera menu's tabs and the camera view lists' rows.
    **camera_list_images(),
    # The universal-remotes rows: the remote's button, its edit button and the
    # "Add Remote" button, each with its greyed picture.
    "default/11/img_remotes_container_bg.png": panel(520, 80, (44, 54, 72, 255), border=ACCENT),
    "default/11/img_remotes_container_bg_disabled.png": panel(520, 80, DARK, border=GREY),
    "default/11/btn_remotes_edit_bg.png": panel(120, 80, ACCENT),
    "default/11/btn_remotes_edit_bg_disabled.png": panel(120, 80, GREY),
    "default/11/btn_add_remote_normal.png": panel(680, 80, (44, 54, 72, 255), border=ACCENT),
    "default/11/btn_add_remote_pressed.png": panel(680, 80, ACCENT),
    "default/11/btn_add_remote_disabled.png": panel(680, 80, DARK, border=GREY),
    # The park and cargo-lights list rows: their icons and the check boxes.
    "default/11/list_transparent.png": solid(580, 76, (0, 0, 0, 0)),
    "default/11/icn_controls_cargo_normal.png": icon(light, WHITE),
    # The Night theme replaces a few images; the rest come from the Default theme.
    "night/background.png": background((6, 8, 14, 255), (0, 0, 0, 255), 1824, 880),
    "night/row_normal.png": panel(360, 64, (22, 24, 30, 255), radius=6),
    "night/btn_normal.png": panel(160, 56, (28, 30, 38, 255), border=(120, 90, 40, 255), radius=12),
    "night/progress_fill.png": panel(400, 24, ACCENT_ON, radius=12),
    "night/icon_seat.png": icon(seat, (255, 176, 64, 255)),
    "night/icon_camera.png": icon(camera, (255, 176, 64, 255)),
}


def bmp_bytes(canvas):
    """A 24-bit bottom-up BMP of the canvas (alpha dropped)."""
    stride = (canvas.width * 3 + 3) & ~3
    rows = []
    for y in reversed(range(canvas.height)):
        row = bytearray()
        for x in range(canvas.width):
            i = (y * canvas.width + x) * 4
            r, g, b = canvas.pixels[i:i + 3]
            row += bytes((b, g, r))
        rows.append(bytes(row) + b"\0" * (stride - len(row)))
    data = b"".join(rows)
    header = struct.pack("<2sIHHI", b"BM", 54 + len(data), 0, 0, 54)
    info = struct.pack("<IiiHHIIiiII", 40, canvas.width, canvas.height, 1, 24, 0, len(data), 2835, 2835, 0, 0)
    return header + info + data


def safety_icon(colour):
    def draw():
        c = Canvas(48, 48, (16, 18, 24, 255))
        c.polygon([(24, 4), (45, 43), (3, 43)], colour)
        c.rect(22, 16, 26, 32, (16, 18, 24, 255))
        c.rect(22, 35, 26, 39, (16, 18, 24, 255))
        return c
    return draw


def quick_control_images():
    """The quick-control tiles of the controls-home grid: every image a tile
    names, at rest ("_normal"), on ("_selected") and pressed. The stems of the
    tiles of the common pattern come from the tile catalogue's data."""
    stems = []
    with open(os.path.join(ROOT, "tools", "tile_catalogue_gen", "data", "tiles.tsv")) as f:
        rows = [line.rstrip("\n").split("\t") for line in f if not line.startswith("#")]
    header = rows[0]
    for row in rows[1:]:
        entry = dict(zip(header, row))
        stem = entry.get("stem", "-")
        if entry.get("fill") == "common" and stem != "-" and not stem.startswith("icons:"):
            stems.append(stem.split(":", 1)[-1])
    # The tiles with looks of their own, and the control icons of two tiles.
    stems += ["11/btn_icn_doors_and_windows_child_safety_locked", "11/btn_icn_drive_park_auto_park_assist_on",
              "11/btn_icn_energy_out", "11/speed_limiter_alt_home",
              "11/btn_icn_drive_park_hill_descent_control", "11/btn_icn_doors_and_windows_motion_sensor"]
    # The smart controls' icons that their image elements name (887, 928, 940, 950).
    stems += ["11/btn_icn_rear_auto_braking", "11/btn_icn_one_pedal_driving", "11/btn_icn_glovebox",
              "11/btn_icn_park_assist"]
    glyphs = [seat, fan, light, park, camera]
    images = {}
    for k, stem in enumerate(stems):
        glyph = glyphs[k % len(glyphs)]
        images[f"default/{stem}_normal.png"] = icon(glyph, WHITE)
        images[f"default/{stem}_selected.png"] = icon(glyph, ACCENT_ON)
        images[f"default/{stem}_pressed.png"] = icon(glyph, WHITE, ring=ACCENT)
    # One universal remote per transmitter channel: no "on" picture.
    for channel in range(1, 9):
        images[f"default/11/btn_icn_ugdo{channel}_normal.png"] = icon(camera, WHITE)
        images[f"default/11/btn_icn_ugdo{channel}_pressed.png"] = icon(camera, WHITE, ring=ACCENT)
    return images


IMAGES.update(quick_control_images())


def aux_switch_images():
    """The sixteen pictograms of the auxiliary switches: those of the icon
    grid of the edit screen at rest and chosen, as the image tables name them
    (ids 852 to 883), and those of the switches page (icon n, chosen and
    pressed), each pictogram with the same glyph in both."""
    source = os.path.join(ROOT, "services", "image_tables.inc")
    with open(source, encoding="utf-8") as table:
        rows = re.findall(r'\{(\d+), "img_aux_cell_[A-D]", "(11/btn_icn_aux_[a-z0-9_]+\.png)"', table.read())
    glyphs = [seat, fan, light, park, camera]
    # The switches' containers, at rest and switched on.
    images = {
        "default/11/img_virtual_controls_container_bg_medium_normal.png": panel(360, 240, (44, 54, 72, 255), radius=16),
        "default/11/img_virtual_controls_container_bg_medium_selected.png":
            panel(360, 240, (44, 54, 72, 255), border=ACCENT_ON, radius=16),
    }
    for image_id, name in rows:
        number = (int(image_id) - 852) % 16 + 1
        glyph = glyphs[number % len(glyphs)]
        chosen = name.endswith("_selected.png")
        images["default/" + name] = icon(glyph, ACCENT_ON if chosen else WHITE)
        if chosen:
            images[f"default/11/aux_icon_selected_{number}.png"] = icon(glyph, ACCENT_ON)
        else:
            images[f"default/11/aux_icon_{number}.png"] = icon(glyph, WHITE)
            images[f"default/11/aux_icon_pressed_{number}.png"] = icon(glyph, WHITE, ring=ACCENT)
    return images


IMAGES.update(aux_switch_images())


# The glyph of a camera smart-controls icon, by a word of its file name.
CAMERA_BAR_GLYPHS = [("parkassist", park), ("braking", brake), ("dome", light), ("gloves", seat),
                     ("beams", light), ("opd", fan), ("traction", fan), ("skewstep", lines), ("ugdo", camera)]


def camera_bar_icon(name):
    """An icon of the camera smart-controls bar (80 x 80) in the state its file name ends with."""
    if "pressed" in name:
        fill, mark, border = (40, 96, 170, 255), WHITE, None
    elif "selected" in name or "active" in name:
        fill, mark, border = ACCENT, WHITE, None
    elif "focused" in name:
        fill, mark, border = (44, 54, 72, 255), WHITE, WHITE
    else:
        fill, mark, border = (44, 54, 72, 255), WHITE, None

    def draw():
        c = panel(80, 80, fill, border=border, radius=14)()
        glyph = next((g for key, g in CAMERA_BAR_GLYPHS if key in name), camera)
        blit(c, glyph, mark, 8, 8)
        return c

    return draw


def camera_bar_images():
    """The pictures the camera smart-controls bar names: read from its icon
    table in the screen logic, and one per remote channel."""
    source = os.path.join(ROOT, "screens", "cameras", "bars_and_notices", "camera_smart_control_icons.cpp")
    with open(source, encoding="utf-8") as code:
        names = sorted(set(re.findall(r'"(11/[a-z0-9_]+\.png)"', code.read())))
    names += [f"11/btn_icn_camera_ugdo{channel}_{state}.png"
              for channel in range(1, 9) for state in ("normal", "pressed", "focused")]
    return {"default/" + name: camera_bar_icon(name) for name in names}


IMAGES.update(camera_bar_images())


# The glyph of a smart-controls pop-up icon, by a word of its file name.
POPUP_GLYPHS = [("opd", fan), ("traction", fan), ("skewstep", lines), ("gloves", seat), ("dome", light),
                ("beams", light), ("energy", park), ("motion", seat), ("vehicle_off", power), ("extend", park),
                ("xkv", park), ("ugdo", camera)]


def smart_controls_popup_images():
    """The pictures the smart-controls pop-up's rows name that the tiles'
    pictures do not give: read from the pop-up's logic and the control icon
    table it takes the vehicle-off, keep-on and motion-sensor rows from, the
    persistent bar's dome-light and auto-high-beam pictures of the image
    table, the remotes' of each channel, in the state each file name ends
    with (the focused one framed)."""
    names = set()
    for source in (("screens", "virtual_controls", "smart_controls", "pop_up.cpp"),
                   ("screens", "virtual_controls", "common", "control_icon_tables.cpp"),
                   ("services", "image_tables.inc")):
        with open(os.path.join(ROOT, *source), encoding="utf-8") as code:
            names.update(re.findall(r'"(11/btn_icn_(?:opd|traction|skewstep|gloves|lights_dome_lights|'
                                    r'lights_headlights_auto_high_beams|energy_out|voc_xkv|vehicle_off_suv_truck|'
                                    r'extend|doors_and_windows_motion_sensor|dome_light|auto_high_beams)_[a-z]+\.png)"',
                                    code.read()))
    names.update(f"11/btn_icn_ugdo{channel}_{state}.png" for channel in range(1, 9)
                 for state in ("normal", "pressed", "focused"))
    images = {}
    for name in sorted(names):
        key = "default/" + name
        if key in IMAGES:
            continue
        images[key] = state_icon(next((g for word, g in POPUP_GLYPHS if word in name), camera), name)
    return images


IMAGES.update(smart_controls_popup_images())


# The glyph of a picture of the image-element table, by a word of its file name.
ELEMENT_GLYPHS = [("outlets", park), ("vehicle_off", power), ("extend", park), ("extended", park),
                  ("pedal", fan), ("diagonal", lines), ("airbag", seat)]


def image_element_pictures():
    """Every picture the image-element table names (the pictures the screen
    logic sets by image id, in every theme: the themes take the Default
    skin's pictures they do not have) that no other part of this script
    draws: icons in the state each file name ends with, and the passenger
    airbag's card at the size of its place on the safety page."""
    source = os.path.join(ROOT, "tools", "table_gen", "image_elements", "image_elements.tsv")
    names = set()
    with open(source, encoding="utf-8") as table:
        for line in table:
            if line.startswith("#"):
                continue
            names.update(c for c in line.rstrip("\n").split("\t")[2:] if c.endswith(".png"))
    images = {}
    for name in sorted(names):
        key = "default/" + name
        if key in IMAGES:
            continue
        glyph = next((g for word, g in ELEMENT_GLYPHS if word in name), camera)
        if "_card" in name:
            images[key] = panel(180, 56, ACCENT if name.endswith("_pressed.png") else (44, 54, 72, 255), radius=12)
        else:
            images[key] = state_icon(glyph, name)
    return images


IMAGES.update(image_element_pictures())


# The pictures of the start-up and shut-down animations' screens, made with
# the sample's videos by tools/sample_videos/make_sample_videos.sh.
MADE_BY_THE_VIDEO_SCRIPT = {"default/startup_animation.png", "default/shutdown_animation.png"}


# The safety icon's two images, read from "Animations/" in the program's
# working directory (the program paints the first one yellow when it loads it).
BMP_IMAGES = {
    "Animations/Img_rec_01.bmp": safety_icon((255, 214, 0, 255)),
    "Animations/Img_rec_02.bmp": safety_icon((220, 48, 40, 255)),
}


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--check", action="store_true", help="compare the images on disk instead of writing them")
    parser.add_argument("--assets", default=ASSETS, help="the assets folder (default: the sample project's)")
    args = parser.parse_args()

    stale = []
    for name, draw in sorted(IMAGES.items()):
        canvas = draw()
        path = os.path.join(args.assets, name)
        if args.check:
            try:
                with open(path, "rb") as f:
                    found = png_pixels(f.read())
            except OSError:
                found = None
            if found != (canvas.width, canvas.height, canvas.raw()):
                stale.append(name)
            continue
        os.makedirs(os.path.dirname(path), exist_ok=True)
        with open(path, "wb") as f:
            f.write(png_bytes(canvas))

    for name, draw in sorted(BMP_IMAGES.items()):
        path = os.path.join(SAMPLE, name)
        data = bmp_bytes(draw())
        if args.check:
            try:
                with open(path, "rb") as f:
                    if f.read() != data:
                        stale.append(name)
            except OSError:
                stale.append(name)
            continue
        os.makedirs(os.path.dirname(path), exist_ok=True)
        with open(path, "wb") as f:
            f.write(data)

    if args.check:
        drawn = set(IMAGES) | MADE_BY_THE_VIDEO_SCRIPT
        for folder, _, files in os.walk(args.assets):
            for f in files:
                rel = os.path.relpath(os.path.join(folder, f), args.assets).replace(os.sep, "/")
                if f.endswith(".png") and rel not in drawn:
                    stale.append(rel + " (not drawn by this script)")
        for name in stale:
            print("stale:", name, file=sys.stderr)
        if stale:
            print("run tools/sample_images/draw_sample_images.py to redraw the sample images", file=sys.stderr)
            return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
