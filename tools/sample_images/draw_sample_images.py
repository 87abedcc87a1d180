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
import pathlib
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
# Dark enough that white words and the small words' grey stand out on it
# at 3:1 and more (the chosen buttons, the rows of the view shown).
ACCENT = (24, 96, 196, 255)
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


def backspace(c, colour):
    c.polygon([(4, 32), (20, 12), (60, 12), (60, 52), (20, 52)], colour)   # a key pointing left
    c.polygon([(28, 24), (32, 20), (50, 38), (46, 42)], DARK)              # the X of what it deletes
    c.polygon([(46, 20), (50, 24), (32, 42), (28, 38)], DARK)


def pin_pad(c, colour):
    for row in range(3):                                                   # the digit keys
        for col in range(3):
            x, y = 12 + 15 * col, 4 + 14 * row
            c.rounded_rect(x, y, x + 11, y + 10, 3, colour)
    c.rounded_rect(27, 46, 38, 56, 3, colour)                              # and the 0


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


# ---- the controls' glyphs ---------------------------------------------------
#
# One glyph for each control, drawn on a 64 x 64 square in one colour (the
# parts cut out of a solid shape in DARK, like the park sign's letter). The
# table GLYPHS below finds a picture's glyph by the words of its file name.

def line(c, x0, y0, x1, y1, width, colour):
    """A straight stroke of the width, with square ends."""
    dx, dy = x1 - x0, y1 - y0
    n = math.hypot(dx, dy) or 1.0
    ox, oy = -dy / n * width / 2, dx / n * width / 2
    c.polygon([(x0 + ox, y0 + oy), (x1 + ox, y1 + oy), (x1 - ox, y1 - oy), (x0 - ox, y0 - oy)], colour)


def stroke(c, points, width, colour):
    """Strokes through the points, with round joints."""
    for (x0, y0), (x1, y1) in zip(points, points[1:]):
        line(c, x0, y0, x1, y1, width, colour)
    for x, y in points[1:-1]:
        c.circle(x, y, width / 2, colour)


def arc(c, cx, cy, radius, width, start, end, colour):
    """A stroke along a circle from `start` to `end` degrees (0 to the right,
    clockwise on the screen)."""
    outer, inner = radius + width / 2, radius - width / 2

    def inside(px, py):
        d = math.hypot(px - cx, py - cy)
        if not inner <= d <= outer:
            return False
        a = math.degrees(math.atan2(py - cy, px - cx)) % 360
        return (a - start) % 360 <= (end - start) % 360

    box = (int(cx - outer) - 1, int(cy - outer) - 1, int(cx + outer) + 2, int(cy + outer) + 2)
    c.shape(inside, colour, box)


def ring(c, cx, cy, radius, width, colour):
    c.circle(cx, cy, radius, colour, inner=radius - width)


def waves(c, cx, cy, colour, start=-40, end=40, radii=(12, 20, 28)):
    """Arcs spreading from a point: sound, a signal, a movement sensed."""
    for r in radii:
        arc(c, cx, cy, r, 4, start, end, colour)


def letter_p(c, x, y, colour, size=1.0):
    """A "P" of the given colour with its top left corner at (x, y)."""
    s = size
    c.rect(int(x), int(y), int(x + 6 * s), int(y + 28 * s), colour)
    ring(c, x + 10 * s, y + 8 * s, 8 * s, 6 * s, colour)
    c.rect(int(x), int(y), int(x + 10 * s), int(y + 6 * s), colour)
    c.rect(int(x), int(y + 10 * s), int(x + 10 * s), int(y + 16 * s), colour)


def letter_a(c, cx, top, height, colour):
    """An "A" centred on cx."""
    w = height * 0.8
    line(c, cx, top, cx - w / 2, top + height, height * 0.2, colour)
    line(c, cx, top, cx + w / 2, top + height, height * 0.2, colour)
    line(c, cx - w / 4, top + height * 0.62, cx + w / 4, top + height * 0.62, height * 0.16, colour)


def car_top(c, x, y, colour, w=20, h=36):
    """A car seen from above: body, windscreen and four wheels."""
    for wx in (x - 3, x + w - 1):
        c.rect(int(wx), int(y + 6), int(wx + 4), int(y + 14), colour)
        c.rect(int(wx), int(y + h - 14), int(wx + 4), int(y + h - 6), colour)
    c.rounded_rect(int(x), int(y), int(x + w), int(y + h), 6, colour)
    c.rect(int(x + 4), int(y + 9), int(x + w - 4), int(y + 14), DARK)


def car_side(c, x, y, colour, w=48):
    """A car from the side: body, cabin and wheels, (x, y) the cabin's top left."""
    c.polygon([(x + 10, y), (x + 32, y), (x + 40, y + 10), (x + w, y + 12), (x + w, y + 22),
               (x, y + 22), (x, y + 12), (x + 4, y + 10)], colour)
    c.polygon([(x + 13, y + 3), (x + 30, y + 3), (x + 35, y + 10), (x + 9, y + 10)], DARK)
    for wx in (x + 11, x + w - 11):
        c.circle(wx, y + 22, 6, colour)
        c.circle(wx, y + 22, 2.5, DARK)


def padlock(c, x, y, colour, size=1.0):
    """A padlock with its body's top left corner at (x, y)."""
    s = size
    arc(c, x + 9 * s, y, 6 * s, 3 * s, 180, 360, colour)
    c.rect(int(x + 3 * s - 1.5 * s), int(y), int(x + 3 * s + 1.5 * s), int(y + 2 * s), colour)
    c.rect(int(x + 15 * s - 1.5 * s), int(y), int(x + 15 * s + 1.5 * s), int(y + 2 * s), colour)
    c.rounded_rect(int(x), int(y + 2 * s), int(x + 18 * s), int(y + 16 * s), 2, colour)
    c.rect(int(x + 8 * s), int(y + 6 * s), int(x + 10 * s), int(y + 12 * s), DARK)


def headlamp(c, x, y, colour, beams=3, beam_length=16):
    """A headlamp (a "D") facing right, with its beams."""
    def inside(px, py):
        return px >= x and math.hypot(px - x, (py - (y + 14)) * 1.0) <= 16 and px <= x + 16
    c.shape(inside, colour, (int(x), int(y - 2), int(x + 17), int(y + 31)))
    c.rect(int(x - 4), int(y - 2), int(x), int(y + 30), colour)
    for k in range(beams):
        by = y + 2 + k * (24 // max(1, beams - 1)) if beams > 1 else y + 12
        c.rect(int(x + 20), int(by), int(x + 20 + beam_length), int(by + 4), colour)


def airbag(c, colour):
    c.circle(44, 10, 6, colour)                                      # the passenger's head
    c.rounded_rect(38, 18, 50, 40, 5, colour)                        # the body
    c.rounded_rect(38, 34, 60, 44, 4, colour)                        # the thighs
    c.rect(52, 40, 58, 58, colour)                                   # the legs
    c.circle(20, 24, 14, colour)                                     # the airbag before him
    c.circle(20, 24, 6, DARK)


def hud(c, colour):
    stroke(c, [(6, 50), (14, 12), (50, 12), (58, 50)], 4, colour)   # the windscreen
    c.rounded_rect(20, 22, 44, 38, 4, colour)                        # the picture on it
    c.rect(24, 28, 40, 32, DARK)
    c.rect(30, 44, 34, 58, colour)                                   # projected from below
    c.polygon([(24, 46), (40, 46), (32, 38)], colour)


def park_assist(c, colour):
    c.rounded_rect(6, 12, 38, 52, 6, colour)
    letter_p(c, 15, 18, DARK)
    waves(c, 36, 32, colour, radii=(10, 17, 24))


def auto_park_assist(c, colour):
    c.rounded_rect(4, 6, 34, 42, 6, colour)
    letter_p(c, 12, 11, DARK, 0.9)
    ring(c, 44, 44, 16, 5, colour)                                   # a steering wheel
    c.circle(44, 44, 4, colour)
    line(c, 30, 44, 58, 44, 4, colour)
    line(c, 44, 44, 44, 58, 4, colour)


def plug(c, colour):
    c.rect(18, 6, 24, 20, colour)                                    # the prongs
    c.rect(40, 6, 46, 20, colour)
    c.rounded_rect(12, 18, 52, 40, 8, colour)                        # the body
    c.polygon([(30, 22), (36, 22), (32, 30), (38, 30), (28, 38), (31, 31), (26, 31)], DARK)
    c.rect(29, 40, 35, 58, colour)                                   # the cord


def wattkeep(c, colour):
    plug(c, colour)
    arc(c, 32, 32, 29, 3, 200, 340, colour)                          # kept on: a circle round it


def lane(c, colour):
    c.polygon([(4, 60), (10, 60), (22, 4), (19, 4)], colour)         # the lane's lines
    c.polygon([(54, 60), (60, 60), (45, 4), (42, 4)], colour)
    car_top(c, 23, 20, colour, w=18, h=30)


def lane_centering(c, colour):
    lane(c, colour)
    c.polygon([(12, 14), (20, 8), (20, 20)], colour)                 # drawn to the middle
    c.polygon([(52, 14), (44, 8), (44, 20)], colour)


def blind_zone(c, colour):
    car_top(c, 10, 14, colour, w=18, h=34)
    c.polygon([(32, 34), (58, 26), (58, 60), (32, 52)], colour)      # the zone beside and behind
    c.polygon([(37, 37), (53, 32), (53, 54), (37, 49)], DARK)
    line(c, 40, 18, 54, 10, 4, colour)                               # steered back
    c.polygon([(48, 6), (58, 8), (52, 16)], colour)


def motion_sensor(c, colour):
    c.circle(32, 32, 6, colour)
    waves(c, 32, 32, colour, -45, 45, (13, 20, 27))
    waves(c, 32, 32, colour, 135, 225, (13, 20, 27))


def hill_descent(c, colour):
    c.polygon([(2, 24), (62, 58), (2, 58)], colour)                  # the slope
    c.polygon([(12, 6), (30, 16), (26, 24), (8, 14)], colour)        # the car going down it
    c.circle(12, 18, 4, colour)
    c.circle(26, 26, 4, colour)
    stroke(c, [(42, 8), (52, 20)], 4, colour)                        # downhill
    c.polygon([(46, 24), (56, 14), (58, 26)], colour)


def auto_hold(c, colour):
    ring(c, 32, 32, 26, 5, colour)
    arc(c, 32, 32, 31, 3, 120, 240, colour)                          # the brackets of the hold sign
    arc(c, 32, 32, 31, 3, 300, 60, colour)
    letter_a(c, 32, 17, 30, colour)


def window_lockout(c, colour):
    c.polygon([(6, 30), (22, 8), (52, 8), (52, 30)], colour)         # the door's window
    c.polygon([(13, 27), (24, 13), (47, 13), (47, 27)], DARK)
    c.rect(6, 30, 52, 36, colour)
    padlock(c, 36, 38, colour)


def child_lock(c, colour):
    c.circle(16, 14, 7, colour)                                      # the child
    c.rounded_rect(9, 24, 23, 44, 5, colour)
    c.rect(10, 42, 15, 58, colour)
    c.rect(17, 42, 22, 58, colour)
    padlock(c, 32, 24, colour, 1.4)


def glovebox(c, colour):
    c.polygon([(2, 6), (62, 6), (58, 20), (6, 20)], colour)          # the dashboard
    c.rect(10, 20, 54, 26, colour)                                   # the box under it
    c.polygon([(10, 30), (54, 30), (62, 54), (2, 54)], colour)       # its lid, dropped open
    c.rounded_rect(24, 38, 40, 44, 3, DARK)                          # the lid's handle
    c.polygon([(28, 56), (36, 56), (32, 62)], colour)


def dome_light(c, colour):
    stroke(c, [(4, 20), (14, 8), (50, 8), (60, 20)], 4, colour)      # the roof seen from the side
    arc(c, 32, 10, 9, 18, 0, 180, colour)                            # the lamp in it
    for x0, y0, x1, y1 in ((22, 26, 12, 44), (32, 30, 32, 52), (42, 26, 52, 44)):
        line(c, x0, y0, x1, y1, 4, colour)


def fog_front(c, colour):
    headlamp(c, 10, 18, colour, beams=3, beam_length=18)
    stroke(c, [(40, 12), (34, 22), (42, 30), (34, 38), (42, 46), (36, 54)], 3, colour)


def fog_rear(c, colour):
    def inside(px, py):
        return px <= 54 and math.hypot(px - 54, py - 32) <= 16 and px >= 38
    c.shape(inside, colour, (37, 15, 55, 49))
    c.rect(54, 16, 58, 48, colour)
    for k in range(3):
        c.rect(8, 20 + k * 10, 30, 24 + k * 10, colour)
    stroke(c, [(24, 12), (18, 22), (26, 30), (18, 38), (26, 46), (20, 54)], 3, colour)


def headlights(c, colour):
    headlamp(c, 10, 18, colour, beams=3, beam_length=24)


def auto_high_beam(c, colour):
    headlamp(c, 6, 6, colour, beams=3, beam_length=20)
    letter_a(c, 44, 38, 22, colour)


def parking_lights(c, colour):
    for side in (-1, 1):                                             # two small lamps back to back
        cx = 32 + side * 4
        def inside(px, py, cx=cx, side=side):
            return (px - cx) * side >= 0 and math.hypot(px - cx, py - 32) <= 10
        c.shape(inside, colour, (cx - 11, 21, cx + 12, 44))
        for dy in (-10, 0, 10):
            line(c, cx + side * 14, 32 + dy, cx + side * 26, 32 + dy * 1.4, 3, colour)


def cargo_lights(c, colour):
    c.polygon([(4, 40), (60, 40), (56, 58), (8, 58)], colour)        # the bed
    c.polygon([(12, 44), (52, 44), (50, 52), (14, 52)], DARK)
    c.rounded_rect(26, 4, 38, 14, 3, colour)                         # the lamp over it
    for x1 in (16, 32, 48):
        line(c, 32, 16, x1, 34, 3, colour)


def task_lights(c, colour):
    car_side(c, 8, 6, colour)
    for x0 in (8, 56):
        line(c, x0, 34, x0 + (-6 if x0 < 32 else 6), 56, 3, colour)  # light on the ground beside
    c.rect(0, 58, 64, 62, colour)


def traction(c, colour):
    car_side(c, 8, 4, colour)
    stroke(c, [(10, 40), (16, 46), (10, 52), (16, 58)], 3, colour)   # the skid marks
    stroke(c, [(48, 40), (54, 46), (48, 52), (54, 58)], 3, colour)


def conversation(c, colour):
    c.rounded_rect(4, 6, 40, 32, 8, colour)                          # two speech bubbles
    c.polygon([(10, 30), (20, 30), (8, 40)], colour)
    c.rounded_rect(24, 28, 60, 54, 8, colour)
    c.polygon([(44, 52), (54, 52), (56, 62)], colour)
    for x in (32, 41, 50):
        c.circle(x, 41, 3, DARK)


def rear_control_lock(c, colour):
    c.rounded_rect(4, 10, 30, 36, 5, colour)                         # the rear controls' panel
    c.circle(17, 23, 7, DARK)
    c.circle(17, 23, 3, colour)
    c.rect(4, 40, 30, 46, colour)
    padlock(c, 36, 28, colour, 1.3)


def charge_port(c, colour):
    ring(c, 32, 32, 26, 5, colour)
    c.polygon([(36, 10), (18, 36), (30, 36), (26, 54), (46, 26), (34, 26)], colour)


def seat_massage(c, colour):
    seat(c, colour)
    for k in range(3):
        stroke(c, [(50, 10 + k * 8), (54, 13 + k * 8), (58, 10 + k * 8)], 3, colour)


def rear_steering(c, colour):
    c.rounded_rect(20, 6, 44, 58, 8, colour)                         # the car from above
    c.rect(24, 14, 40, 20, DARK)
    c.rect(14, 12, 19, 24, colour)                                   # the front wheels
    c.rect(45, 12, 50, 24, colour)
    c.polygon([(10, 40), (15, 38), (19, 50), (14, 52)], colour)      # the rear ones turned
    c.polygon([(45, 38), (50, 40), (46, 52), (41, 50)], colour)


def diagonal(c, colour):
    car_top(c, 20, 18, colour, w=18, h=30)
    line(c, 44, 40, 58, 12, 4, colour)                               # moving sideways, at a slant
    c.polygon([(52, 8), (62, 6), (60, 16)], colour)
    line(c, 16, 28, 4, 54, 4, colour)


def night_vision(c, colour):
    def eye(px, py):
        return abs(py - 34) <= 16 * (1 - ((px - 32) / 28) ** 2) if abs(px - 32) <= 28 else False
    c.shape(eye, colour, (3, 17, 61, 51))
    c.circle(32, 34, 9, DARK)
    c.circle(32, 34, 4, colour)
    c.circle(50, 10, 7, colour)                                      # the moon
    c.circle(54, 7, 5, DARK)


def steps(c, colour):
    c.polygon([(4, 58), (4, 46), (20, 46), (20, 34), (36, 34), (36, 22), (52, 22), (52, 58)], colour)
    stroke(c, [(44, 6), (58, 6), (58, 16)], 4, colour)               # deployed by power
    c.polygon([(52, 14), (64, 14), (58, 22)], colour)


def speed_limiter(c, colour):
    arc(c, 32, 38, 24, 6, 180, 360, colour)                          # the speedometer
    line(c, 32, 38, 48, 22, 4, colour)                               # its needle at the limit
    c.circle(32, 38, 5, colour)
    c.rect(8, 50, 56, 56, colour)                                    # the limit's bar


def one_pedal(c, colour):
    c.polygon([(18, 10), (44, 6), (50, 50), (24, 54)], colour)       # the accelerator
    for k in range(3):
        c.rect(26 + k, 16 + k * 11, 42 + k, 19 + k * 11, DARK)
    c.rect(20, 56, 50, 60, colour)


def garage(c, colour):
    c.polygon([(4, 24), (32, 6), (60, 24), (60, 58), (4, 58)], colour)  # the house
    c.rect(14, 30, 50, 58, DARK)                                     # its door, in slats
    for y in (33, 41, 49):
        c.rect(16, y, 48, y + 5, colour)


def garage_add(c, colour):
    garage(c, colour)
    c.circle(52, 12, 11, colour)
    c.rect(46, 10, 58, 14, DARK)
    c.rect(50, 6, 54, 18, DARK)


def clock(c, colour):
    ring(c, 32, 32, 26, 5, colour)
    line(c, 32, 32, 32, 14, 4, colour)
    line(c, 32, 32, 44, 40, 4, colour)
    c.circle(32, 32, 4, colour)


def keep_on(c, colour):
    power(c, colour)
    arc(c, 32, 35, 29, 3, 20, 160, colour)
    c.polygon([(58, 40), (64, 48), (54, 50)], colour)


def liftgate(c, colour):
    c.polygon([(4, 40), (10, 26), (30, 26), (34, 40)], colour)       # the car from the side
    c.rect(4, 40, 40, 50, colour)
    c.circle(12, 50, 5, colour)
    c.circle(32, 50, 5, colour)
    line(c, 34, 28, 52, 10, 4, colour)                               # its gate, raised
    stroke(c, [(56, 30), (56, 52)], 4, colour)                       # how high
    c.polygon([(50, 32), (62, 32), (56, 24)], colour)
    c.polygon([(50, 50), (62, 50), (56, 58)], colour)


def door(c, colour):
    c.polygon([(10, 8), (44, 8), (54, 26), (54, 56), (10, 56)], colour)
    c.polygon([(16, 14), (41, 14), (48, 26), (16, 26)], DARK)       # its window
    c.rect(38, 34, 48, 38, DARK)                                     # its handle


def doors_windows(c, colour):
    door(c, colour)


def steering_wheel(c, colour):
    ring(c, 32, 32, 26, 6, colour)
    c.circle(32, 32, 7, colour)
    line(c, 8, 30, 56, 30, 5, colour)
    line(c, 32, 32, 32, 56, 5, colour)


def drive_and_park(c, colour):
    ring(c, 26, 32, 20, 5, colour)                                   # a wheel and a park sign
    c.circle(26, 32, 5, colour)
    line(c, 8, 30, 44, 30, 4, colour)
    line(c, 26, 32, 26, 50, 4, colour)
    c.rounded_rect(38, 28, 62, 60, 4, colour)
    letter_p(c, 45, 32, DARK, 0.8)


def park_sign(c, colour):
    park(c, colour)


def shield(c, colour):
    c.polygon([(32, 4), (56, 12), (54, 36), (32, 60), (10, 36), (8, 12)], colour)
    stroke(c, [(20, 32), (29, 41), (44, 22)], 5, DARK)


def switches(c, colour):
    for y, on in ((8, True), (36, False)):
        c.rounded_rect(8, y, 56, y + 22, 11, colour)
        c.circle(45 if on else 19, y + 11, 7, DARK)


def warning(c, colour):
    c.polygon([(32, 4), (62, 58), (2, 58)], colour)
    c.rect(29, 22, 35, 42, DARK)
    c.rect(29, 46, 35, 52, DARK)


def wake_screen(c, colour):
    c.rounded_rect(4, 10, 60, 46, 5, colour)                         # a screen waking up
    c.rect(9, 15, 55, 41, DARK)
    arc(c, 32, 29, 8, 3, 300, 240, colour)
    c.rect(31, 17, 34, 28, colour)
    c.rect(24, 50, 40, 56, colour)


def trailer(c, colour):
    c.rounded_rect(4, 12, 44, 44, 4, colour)                         # the trailer's box
    c.circle(20, 48, 7, colour)                                      # its wheel
    c.circle(20, 48, 3, DARK)
    c.rect(44, 36, 60, 40, colour)                                   # its drawbar
    c.circle(60, 38, 3, colour)


def trailer_combined(c, colour):
    trailer(c, colour)
    c.rect(22, 12, 26, 44, DARK)                                     # two views side by side in one


def trailer_inside(c, colour):
    trailer(c, colour)
    c.rect(10, 18, 38, 38, DARK)                                     # the trailer opened
    c.circle(24, 28, 5, colour)                                      # the camera inside it


def trailer_transparent(c, colour):
    trailer(c, colour)
    c.rect(9, 17, 39, 39, DARK)                                      # the trailer seen through
    for x in range(12, 38, 8):
        c.rect(x, 27, x + 4, 29, colour)                             # the road behind it


def truck_bed(c, colour):
    c.polygon([(4, 24), (60, 24), (56, 50), (8, 50)], colour)        # the bed from behind
    c.polygon([(12, 28), (52, 28), (50, 42), (14, 42)], DARK)
    c.circle(16, 54, 6, colour)
    c.circle(48, 54, 6, colour)


def bowl_view(c, colour):
    arc(c, 32, 44, 26, 4, 180, 360, colour)                          # the dome of views
    arc(c, 32, 44, 16, 3, 200, 340, colour)
    car_top(c, 24, 30, colour, w=16, h=26)


def controls(c, colour):
    for x, y in ((6, 6), (36, 6), (6, 36), (36, 36)):                # the tiles of the controls
        c.rounded_rect(x, y, x + 22, y + 22, 5, colour)


def gear(c, colour):
    for k in range(8):
        a = k * math.pi / 4
        line(c, 32 + 18 * math.cos(a), 32 + 18 * math.sin(a), 32 + 28 * math.cos(a), 32 + 28 * math.sin(a),
             8, colour)
    ring(c, 32, 32, 20, 8, colour)
    c.circle(32, 32, 7, colour)


def top_down(c, colour):
    car_top(c, 22, 12, colour, w=20, h=40)
    for x, y, w, h in ((6, 4, 52, 3), (6, 57, 52, 3), (6, 4, 3, 56), (55, 4, 3, 56)):
        c.rect(x, y, x + w, y + h, colour)                           # the view round it


def half_overhead(c, colour):
    """The half overhead view: the car's front (or rear) half seen from above,
    in a view that ends at the car's middle, not the whole surround."""
    car_top(c, 22, 20, colour, w=20, h=40)
    for x, y, w, h in ((10, 4, 44, 3), (10, 4, 3, 36), (51, 4, 3, 36)):
        c.rect(x, y, x + w, y + h, colour)                           # the view over one half
    for x in range(10, 54, 8):
        c.rect(x, 38, x + 4, 41, colour)                             # where it ends


def side_view(c, colour):
    car_top(c, 10, 14, colour, w=18, h=36)
    c.polygon([(30, 20), (60, 8), (60, 56), (30, 44)], colour)       # the view beside the car
    c.polygon([(35, 23), (55, 15), (55, 49), (35, 41)], DARK)


def underbody(c, colour):
    car_side(c, 8, 8, colour)
    for x in (18, 32, 46):                                           # the ground under it
        line(c, x, 44, x - 6, 58, 3, colour)


def curb_view(c, colour):
    car_side(c, 8, 8, colour)
    c.polygon([(0, 48), (24, 48), (24, 62), (0, 62)], colour)        # the curb at the wheel
    c.rect(2, 50, 22, 60, DARK)


def zoom(c, colour):
    ring(c, 26, 26, 18, 5, colour)
    line(c, 38, 38, 56, 56, 7, colour)
    c.rect(24, 16, 28, 36, colour)
    c.rect(16, 24, 36, 28, colour)


def wash(c, colour):
    camera(c, colour)
    for x in (14, 32, 50):                                           # spray on the lens
        c.polygon([(x, 2), (x + 5, 10), (x, 14), (x - 5, 10)], colour)


def cargo_lamp(c, colour):
    truck_bed(c, colour)
    c.circle(32, 10, 6, colour)
    for x1 in (18, 46):
        line(c, 32, 10, x1, 2, 2, colour)


def thermometer(c, colour):
    c.rounded_rect(26, 4, 38, 44, 6, colour)
    c.circle(32, 48, 11, colour)
    c.rect(30, 12, 34, 46, DARK)


def snowflake(c, colour):
    for k in range(3):
        a = k * math.pi / 3
        line(c, 32 - 26 * math.cos(a), 32 - 26 * math.sin(a), 32 + 26 * math.cos(a), 32 + 26 * math.sin(a), 5, colour)
    c.circle(32, 32, 6, colour)


def flame(c, colour):
    c.polygon([(32, 4), (46, 24), (50, 40), (44, 54), (32, 60), (20, 54), (14, 40), (22, 26), (26, 36)], colour)
    c.polygon([(32, 30), (40, 42), (38, 52), (32, 56), (26, 52), (26, 42)], DARK)


def climate_auto(c, colour):
    fan(c, colour)
    c.circle(50, 50, 13, DARK)
    letter_a(c, 50, 40, 20, colour)


def defrost_front(c, colour):
    stroke(c, [(6, 44), (14, 8), (50, 8), (58, 44)], 4, colour)      # the windscreen
    for x in (20, 32, 44):                                           # warm air waving up it
        stroke(c, [(x, 58), (x - 4, 48), (x + 4, 38), (x, 28)], 4, colour)


def defrost_rear(c, colour):
    c.rounded_rect(4, 10, 60, 44, 6, colour)                         # the rear window
    c.rect(9, 15, 55, 39, DARK)
    for y in (20, 27, 34):
        c.rect(12, y, 52, y + 3, colour)                             # its heating lines
    for x in (20, 32, 44):
        stroke(c, [(x, 62), (x - 3, 56), (x + 3, 50)], 3, colour)


def sync(c, colour):
    ring(c, 22, 32, 14, 5, colour)                                   # two linked rings
    ring(c, 42, 32, 14, 5, colour)


def air_direction(c, colour):
    airflow_face(c, colour)


def heat_waves(c, points, colour):
    """Short rising waves of warmth at the points."""
    for x, y in points:
        stroke(c, [(x, y), (x - 3, y - 5), (x + 3, y - 10), (x, y - 15)], 3, colour)


def seat_heat(c, colour):
    seat(c, colour)
    heat_waves(c, [(8, 30), (8, 48)], colour)                        # warm back and cushion
    heat_waves(c, [(56, 30)], colour)


def seat_heat_back(c, colour):
    seat(c, colour)
    heat_waves(c, [(8, 26), (8, 40)], colour)                        # warm back


def seat_heat_cushion(c, colour):
    seat(c, colour)
    heat_waves(c, [(24, 62), (36, 62)], colour)                      # warm cushion


def seat_cool(c, colour):
    seat(c, colour)
    for k in range(3):                                               # cooled
        a = k * math.pi / 3
        line(c, 54 - 9 * math.cos(a), 16 - 9 * math.sin(a), 54 + 9 * math.cos(a), 16 + 9 * math.sin(a), 3, colour)


def seat_off(c, colour):
    seat(c, colour)
    line(c, 6, 58, 58, 6, 4, colour)                                 # struck through


# Aux switch pictograms.

def ambient_lighting(c, colour):
    for k in range(5):
        c.circle(10 + k * 11, 32 + (6 if k % 2 else -6), 5, colour)
    stroke(c, [(4, 50), (60, 50)], 3, colour)


def beacon(c, colour):
    c.rounded_rect(20, 20, 44, 48, 8, colour)
    c.rect(14, 48, 50, 56, colour)
    for x0, y0, x1, y1 in ((32, 14, 32, 2), (16, 18, 6, 8), (48, 18, 58, 8)):
        line(c, x0, y0, x1, y1, 4, colour)


def cooler(c, colour):
    c.rounded_rect(6, 18, 58, 56, 6, colour)                         # the box, its lid and handle
    c.rect(6, 26, 58, 30, DARK)
    c.rounded_rect(24, 8, 40, 16, 3, colour)
    for k in range(3):                                               # cold inside
        a = k * math.pi / 3
        line(c, 32 - 9 * math.cos(a), 43 - 9 * math.sin(a), 32 + 9 * math.cos(a), 43 + 9 * math.sin(a), 3, DARK)


def generic_motion(c, colour):
    ring(c, 32, 32, 22, 5, colour)
    c.polygon([(52, 20), (62, 32), (48, 32)], colour)
    c.circle(32, 32, 6, colour)


def horn(c, colour):
    c.polygon([(6, 26), (18, 26), (40, 10), (40, 54), (18, 38), (6, 38)], colour)
    waves(c, 42, 32, colour, -35, 35, (10, 17))


def interior_lights(c, colour):
    dome_light(c, colour)


def power_distribution(c, colour):
    c.rounded_rect(6, 12, 58, 52, 6, colour)
    for x in (16, 28, 40):
        c.rect(x, 20, x + 8, 44, DARK)
    c.polygon([(52, 16), (44, 32), (50, 32), (46, 48), (56, 28), (50, 28)], DARK)


def rock_lights(c, colour):
    car_side(c, 8, 4, colour)
    for x in (12, 32, 52):
        line(c, x, 32, x, 46, 3, colour)
    c.polygon([(4, 58), (14, 50), (26, 56), (40, 48), (52, 56), (60, 52), (60, 62), (4, 62)], colour)


def roof_lights(c, colour, bar=4):
    car_side(c, 8, 24, colour)
    c.rect(16, 16, 48, 22, colour)                                   # the light bar on the roof
    for k in range(bar):
        x = 18 + k * 9
        line(c, x, 14, x + 4, 4, 3, colour)


def roof_lights_2(c, colour):
    roof_lights(c, colour, bar=2)


def salt_spreader(c, colour):
    c.polygon([(14, 6), (50, 6), (40, 30), (24, 30)], colour)        # the hopper
    c.rect(28, 30, 36, 38, colour)
    for x, y in ((12, 48), (24, 54), (32, 46), (40, 56), (52, 48), (18, 60), (46, 62)):
        c.circle(x, y, 3, colour)


def snow_plow(c, colour, angled=False):
    car_side(c, 22, 18, colour, w=40)
    blade = [(2, 20), (14, 26), (14, 48), (2, 54)] if not angled else [(2, 16), (16, 26), (16, 46), (6, 56)]
    c.polygon(blade, colour)
    c.rect(14, 36, 24, 40, colour)


def snow_plow_2(c, colour):
    snow_plow(c, colour, angled=True)


def two_way_radio(c, colour):
    c.rounded_rect(16, 20, 48, 60, 6, colour)
    c.rect(22, 26, 42, 38, DARK)
    c.rect(38, 2, 42, 20, colour)                                    # its aerial
    for y in (44, 50):
        c.rect(22, y, 42, y + 3, DARK)


def wheelchair(c, colour):
    c.circle(24, 8, 6, colour)
    stroke(c, [(24, 16), (24, 34), (42, 34), (48, 50)], 5, colour)
    arc(c, 24, 44, 14, 4, 100, 420, colour)


def winch(c, colour):
    c.rounded_rect(10, 20, 38, 44, 4, colour)                        # the drum
    for x in (16, 22, 28):
        c.rect(x, 20, x + 2, 44, DARK)
    c.rect(4, 14, 10, 50, colour)
    c.rect(38, 14, 44, 50, colour)
    line(c, 38, 32, 56, 32, 3, colour)                               # the cable and its hook
    arc(c, 56, 38, 6, 3, 270, 180, colour)


# The glyph of a control's picture, by the words of its file name: the first
# entry whose word the name holds gives it (the more particular words first).
GLYPHS = [
    ("auto_park_assist", auto_park_assist), ("park_assist", park_assist), ("parkassist", park_assist),
    ("child", child_lock), ("window_lockout", window_lockout), ("lockout", window_lockout),
    ("motion", motion_sensor), ("hill", hill_descent), ("auto_hold", auto_hold), ("autohold", auto_hold),
    ("lane_centering", lane_centering), ("holca", lane_centering), ("blind_zone", blind_zone),
    ("blindzone", blind_zone), ("bzsa", blind_zone), ("lane", lane), ("lka", lane),
    ("airbag", airbag), ("hud", hud), ("glove", glovebox), ("dome", dome_light),
    ("fog_lights_rear", fog_rear), ("rear_fog", fog_rear), ("fog", fog_front),
    ("high_beam", auto_high_beam), ("beams", auto_high_beam), ("headlight", headlights),
    ("parking_lights", parking_lights), ("cargo", cargo_lights), ("task", task_lights),
    ("traction", traction), ("conversation", conversation), ("rear_control_lock", rear_control_lock),
    ("rearcontrollock", rear_control_lock), ("charge_port", charge_port), ("massage", seat_massage),
    ("rearsteering", rear_steering), ("rear_steering", rear_steering), ("skewstep", diagonal),
    ("diagonal", diagonal), ("nightvision", night_vision), ("night_vision", night_vision),
    ("power_assist", steps), ("speed_limiter", speed_limiter), ("one_pedal", one_pedal), ("opd", one_pedal),
    ("pedal", one_pedal), ("brak", brake), ("breaking", brake), ("univremotes", garage_add), ("add_remote", garage_add),
    ("ugdo", garage), ("remote", garage), ("vehicle_off", power), ("energy_out", wattkeep),
    ("wattkeep", wattkeep), ("outlets", plug), ("stay_in_vehicle", keep_on), ("extend", keep_on),
    ("xkv", keep_on), ("liftgate", liftgate), ("door_card", door), ("camera", camera),
]


def glyph_for(name, fallback=None):
    """The glyph of the control a picture's file name names (fallback: none)."""
    for word, glyph in GLYPHS:
        if word in name:
            return glyph
    if fallback is None:
        raise SystemExit(f"no glyph names the control of {name}: give GLYPHS a word of its file name")
    return fallback


def state_icon(glyph, name):
    """The glyph's icon in the state its file name ends with: lit when selected
    or active, ringed when pressed or focused, grey when disabled."""
    if name.endswith("_selected_pressed.png"):
        return icon(glyph, ACCENT_ON, ring=ACCENT)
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


def ticked_box(size):
    """A check box that is ticked: the accent square with a white tick in it."""
    box = panel(size, size, ACCENT, border=WHITE, radius=4)

    def draw():
        c = box()
        s = size / 40.0
        stroke(c, [(10 * s, 21 * s), (17 * s, 28 * s), (30 * s, 13 * s)], 4.5 * s, WHITE)
        return c

    return draw


# The climate controls' pictures beside the strip's fan, seat and light, by
# the look the climate screens' script names (strip_<look>.png).
STRIP_GLYPHS = {
    "power": power, "auto": climate_auto, "temperature": thermometer, "ac": snowflake, "heat": flame,
    "direction": air_direction, "defrost": defrost_front, "defrost_rear": defrost_rear, "sync": sync,
    "seat_off": seat_off, "seat_heat": seat_heat, "seat_heat_back": seat_heat_back,
    "seat_heat_cushion": seat_heat_cushion, "seat_cool": seat_cool,
}


def level_marks(c, level, levels, x0, x1, y0, y1):
    """The level of a control with levels: as many marks as it has levels in
    the band (x0..x1, y0..y1), the first level of them lit, the rest dim."""
    gap = 2 if levels <= 3 else 1
    width = (x1 - x0 - gap * (levels - 1)) // levels
    start = x0 + (x1 - x0 - width * levels - gap * (levels - 1)) // 2
    for k in range(levels):
        x = start + k * (width + gap)
        c.rect(x, y0, x + width, y1, ACCENT_ON if k < level else GREY)


def strip_level(glyph, level, levels, size=38):
    """A climate control on at one of its levels: lit as strip_on, its bar cut
    into one mark a level, the marks up to its level lit."""
    def draw():
        c = strip_on(glyph, size)()
        c.pixels[(size - 4) * size * 4:] = bytes(4 * size * 4)  # the strip_on's whole bar goes
        level_marks(c, level, levels, 3, size - 3, size - 4, size)
        return c

    return draw


def icon_level(glyph, level, levels, size=64):
    """A seat fly-out's button on at one of its levels: the lit glyph over one
    mark a level along its foot."""
    def draw():
        c = icon(glyph, ACCENT_ON, size=size)()
        level_marks(c, level, levels, 14, size - 14, size - 5, size - 1)
        return c

    return draw


# The controls whose picture tells their level: the fan's eight, the seats'
# three (heated or cooled).
LEVELLED = {"fan": 8, "seat_heat": 3, "seat_heat_back": 3, "seat_heat_cushion": 3, "seat_cool": 3}


def strip_on(glyph, size=38):
    """A climate control switched on: its glyph lit, smaller, over a lit bar,
    so that it reads as on whatever colour a theme gives the control at rest."""
    def draw():
        c = Canvas(size, size)
        small = scaled(icon(glyph, ACCENT_ON), size - 7)()
        for y in range(small.height):
            for x in range(small.width):
                i = (y * small.width + x) * 4
                r, g, b, a = small.pixels[i:i + 4]
                if a:
                    c.blend(x + 3, y, (r, g, b, 255), a / 255.0)
        c.rounded_rect(8, size - 4, size - 8, size, 2, ACCENT_ON)
        return c

    return draw


def marked_panel(width, height, fill, glyph, mark):
    """A panel with a glyph in its middle: a button that says what it does."""
    def draw():
        c = panel(width, height, fill)()
        blit(c, glyph, mark, (width - 64) // 2, (height - 64) // 2)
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


def arrow(up, colour=WHITE):
    def draw():
        c = Canvas(24, 24)
        c.rounded_rect(0, 0, 24, 24, 4, (60, 70, 86, 255))
        points = [(5, 16), (19, 16), (12, 7)] if up else [(5, 8), (19, 8), (12, 17)]
        c.polygon(points, colour)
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
    ("guidelines", lines), ("perspective", camera), ("overhead", half_overhead), ("side", side_view),
    ("wash", wash), ("underbody", underbody), ("trailer_combo", trailer_combined), ("trailer_interior", trailer_inside),
    ("trailer_transparent", trailer_transparent), ("trailer", trailer), ("hitch", hitch), ("cargo_lamp", cargo_lamp),
    ("cargo", truck_bed), ("top_down", top_down), ("curb", curb_view), ("zoom", zoom), ("rear_standard", camera),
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
    """A radio button of the camera settings list, in the state its file name
    ends with; the "focused" variants, every radio button's look while the
    knob's highlight shows, are no frame: the list draws the knob's frame
    round the row it rests on."""
    def draw():
        size = 40
        disabled = "disabled" in name
        ring = GREY if disabled else WHITE
        c = Canvas(size, size)
        c.rounded_rect(0, 0, size, size, size // 2, ring)
        c.rounded_rect(4, 4, size - 4, size - 4, size // 2 - 4, DARK)
        if "selected" in name:
            c.rounded_rect(11, 11, size - 11, size - 11, size // 2 - 11, GREY if disabled else ACCENT)
        return c

    return draw


def toggle_tab(name):
    """A toggle tab of the camera settings list, in the state its file name
    ends with; the "focused" variants, as the radio buttons', are no frame."""
    selected = "selected" in name
    if "disabled" in name:
        fill = (60, 70, 90, 255) if selected else (40, 44, 52, 255)
    else:
        fill = ACCENT if selected else (44, 54, 72, 255)
    return panel(200, 56, fill, radius=12)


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
TAB_GLYPHS = [("front", camera), ("rear", camera), ("bowl", bowl_view), ("cargo_bed", truck_bed),
              ("trailer", trailer), ("settings", gear)]


def camera_tab(name):
    """A camera menu tab (96 x 96): normal, selected, pressed or disabled."""
    if "disabled" in name:
        fill, mark = (40, 44, 52, 255), GREY
    elif "pressed" in name:
        fill, mark = (40, 96, 170, 255), WHITE
    elif "selected" in name:
        fill, mark = ACCENT, WHITE
    else:
        fill, mark = (44, 54, 72, 255), WHITE
    # The "focused" variants are the look of every tab while the knob's
    # highlight shows, not a frame: the list draws the knob's frame round the
    # tab it rests on.
    def draw():
        c = panel(96, 96, fill, radius=14)()
        glyph = next((g for key, g in TAB_GLYPHS if "_" + key in name), camera)
        blit(c, glyph, mark, 16, 12)
        # The front camera points up, the rear one down, as the view buttons.
        if "_front" in name:
            c.polygon([(40, 88), (56, 88), (48, 78)], mark)
        elif "_rear" in name:
            c.polygon([(40, 78), (56, 78), (48, 88)], mark)
        return c

    return draw


def camera_list_row(name):
    """A row background of the camera view lists (240 x 56); the "focused"
    variants, every row's look while the knob's highlight shows, are no
    frame: the list draws the knob's frame round the row it rests on."""
    if "disabled" in name:
        fill = (40, 44, 52, 255)
    elif "selected" in name:
        fill = ACCENT
    else:
        fill = (44, 54, 72, 255)
    return panel(240, 56, fill, radius=10)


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
CARD_ICONS = [
    "controls_icn_child_safety_locks_normal", "controls_icn_window_lockout_normal", "controls_icn_glovebox_normal",
    "controls_icn_door_card_normal", "controls_icn_traction_control_normal", "controls_icn_park_assist_normal",
    "controls_icn_rear_auto_breaking_normal", "icn_drive_park_auto_park_assist_on_normal",
    "controls_icn_auto_hold_normal", "controls_icn_lane_keep_assist_normal",
    "controls_icn_lane_centering_assist_normal", "controls_icn_blind_zone_steering_assist_normal",
    "controls_icn_hill_descent_normal", "controls_icn_speed_limiter_normal", "controls_icn_one_pedal_driving_normal",
    "controls_icn_rear_control_lock_normal", "controls_icn_conversation_enhance_normal",
    "controls_icn_passenger_airbag_normal", "icn_controls_driver_seat_massage_normal",
    "icn_controls_passenger_seat_massage_normal",
]
CARD_LIST_IMAGES = {
    **{f"default/11/{name}.png": icon(glyph_for(name), WHITE) for name in CARD_ICONS},
    "default/11/icn_error.png": icon(warning, WARNING),
    # The passenger airbag's state on its card.
    "default/11/icn_passenger_airbag_off.png": scaled(icon(airbag, GREY), 40),
    "default/11/icn_passenger_airbag_on.png": scaled(icon(airbag, ACCENT_ON), 40),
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
    "default/strip_light_on.png": strip_on(light),
    "default/strip_fan.png": scaled(icon(fan, WHITE), 38),
    "default/strip_fan_on.png": strip_on(fan),
    "default/strip_seat.png": scaled(icon(seat, WHITE), 38),
    "default/strip_seat_on.png": strip_on(seat),
    **{f"default/strip_{name}.png": scaled(icon(glyph, WHITE), 38) for name, glyph in STRIP_GLYPHS.items()},
    **{f"default/strip_{name}_on.png": strip_on(glyph) for name, glyph in STRIP_GLYPHS.items()},
    # The seat fly-outs' buttons, at the size of theirs.
    **{f"default/icon_{name}.png": icon(glyph, WHITE) for name, glyph in STRIP_GLYPHS.items() if "seat" in name},
    **{f"default/icon_{name}_on.png": icon(glyph, ACCENT_ON) for name, glyph in STRIP_GLYPHS.items()
       if "seat" in name},
    # Each level of the fan and of the seats' heating and cooling its own
    # picture (strip_<look>_on_<level>.png, icon_<look>_on_<level>.png).
    **{f"default/strip_{name}_on_{level}.png": strip_level(dict(STRIP_GLYPHS, fan=fan)[name], level, levels)
       for name, levels in LEVELLED.items() for level in range(1, levels + 1)},
    **{f"default/icon_{name}_on_{level}.png": icon_level(dict(STRIP_GLYPHS, fan=fan)[name], level, levels)
       for name, levels in LEVELLED.items() for level in range(1, levels + 1)},
    "default/strip_up.png": scaled(arrow(True), 38),
    "default/strip_down.png": scaled(arrow(False), 38),
    "default/strip_button.png": panel(38, 38, (52, 64, 86, 255), border=(96, 112, 140, 255), radius=8),
    "default/strip_button_on.png": panel(38, 38, ACCENT, radius=8),
    "default/strip_panel.png": panel(96, 76, (30, 38, 54, 245), border=(90, 110, 140, 255), radius=8),
    "default/strip_divider.png": solid(2, 30, (80, 90, 110, 255)),
    "default/strip_airflow_windshield.png": scaled(icon(airflow_windshield, WHITE), 38),
    "default/strip_airflow_windshield_on.png": strip_on(airflow_windshield),
    "default/strip_airflow_face.png": scaled(icon(airflow_face, WHITE), 38),
    "default/strip_airflow_face_on.png": strip_on(airflow_face),
    "default/strip_airflow_foot.png": scaled(icon(airflow_foot, WHITE), 38),
    "default/strip_airflow_foot_on.png": strip_on(airflow_foot),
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
    # A dark card, where greyed words stand out too (the power outlets' hours).
    "default/card_dark.png": panel(120, 144, DARK, radius=12),
    "default/btn_normal.png": panel(160, 56, (52, 64, 86, 255), border=(96, 112, 140, 255), radius=12),
    "default/btn_pressed.png": panel(160, 56, ACCENT, radius=12),
    # A button its page marks unusable: greyed, as the remotes' rows.
    "default/btn_disabled.png": panel(160, 56, DARK, border=GREY, radius=12),
    "default/progress_housing.png": panel(400, 24, (50, 56, 70, 255), radius=12),
    "default/progress_fill.png": panel(400, 24, ACCENT, radius=12),
    # The park-assist manoeuvre's bar near its end (amber) and at a finished
    # step (green), drawn over the plain one.
    "default/progress_fill_amber.png": panel(400, 24, ACCENT_ON, radius=12),
    "default/progress_fill_green.png": panel(400, 24, (60, 190, 90, 255), radius=12),
    "default/progress_thumb.png": progress_thumb,
    "default/scroll_track.png": panel(24, 320, (50, 56, 70, 255), radius=12),
    "default/scroll_thumb.png": panel(24, 64, (160, 170, 190, 255), radius=12),
    "default/arrow_up.png": arrow(True),
    "default/arrow_up_disabled.png": arrow(True, GREY),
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
    # The seat switched on, framed by the knob: lit inside the focus ring.
    "default/icon_seat_on_focus.png": icon(seat, ACCENT_ON, ring=ACCENT),
    "default/icon_seat_drag.png": icon(seat, (255, 255, 255, 140)),
    "default/icon_fan.png": icon(fan, WHITE),
    "default/icon_fan_on.png": icon(fan, ACCENT_ON),
    "default/icon_light.png": icon(light, WHITE),
    "default/icon_light_on.png": icon(light, ACCENT_ON),
    "default/icon_park.png": icon(park, WHITE),
    "default/icon_camera.png": icon(camera, WHITE),
    "default/icon_close.png": icon(close, WHITE),
    "default/icon_close_focus.png": icon(close, WHITE, ring=ACCENT),
    "default/icon_info.png": icon(info, WHITE),
    "default/icon_back.png": icon(back, WHITE),
    "default/icon_back_focus.png": icon(back, WHITE, ring=ACCENT),
    "default/icon_edit.png": icon(edit, WHITE),
    # The wake-screen placeholder of the virtual-switch display, dark and lit.
    "default/icon_wake_screen.png": icon(wake_screen, WHITE),
    "default/icon_wake_screen_on.png": icon(wake_screen, ACCENT_ON),
    # The control icons the virtual-controls screens put on their widgets.
    "default/11/controls_icn_drive_park_hill_descent_control_normal.png": icon(hill_descent, WHITE),
    "default/11/controls_icn_motion_normal.png": icon(motion_sensor, WHITE),
    "default/11/controls_icn_liftgate_normal.png": icon(liftgate, WHITE),
    "default/11/icn_voc_lane_keep_assist_normal.png": icon(lane, WHITE),
    "default/11/controls_icn_power_assist_steps_normal.png": icon(steps, WHITE),
    **CARD_LIST_IMAGES,
    # The lights page's cards: the control icons, the cards, the option images
    # and the transparent touch areas of the options.
    "default/11/controls_icn_dome_light_normal.png": icon(dome_light, WHITE),
    "default/11/controls_icn_fog_lights_normal.png": icon(fog_front, WHITE),
    "default/11/controls_icn_rear_fog_lights_normal.png": icon(fog_rear, WHITE),
    "default/11/controls_icn_auto_high_beams_normal.png": icon(auto_high_beam, WHITE),
    "default/11/controls_icn_task_lights_normal.png": icon(task_lights, WHITE),
    "default/11/controls_icn_cargo_lights_normal.png": icon(cargo_lights, WHITE),
    "default/11/controls_icn_headlights_normal.png": icon(headlights, WHITE),
    "default/11/icn_parking_lights_normal.png": scaled(icon(parking_lights, WHITE), 40),
    "default/11/icn_parking_lights_selected.png": scaled(icon(parking_lights, ACCENT_ON), 40),
    "default/11/icn_headlights_on_normal.png": scaled(icon(headlights, WHITE), 40),
    "default/11/icn_headlights_on_selected.png": scaled(icon(headlights, ACCENT_ON), 40),
    "default/11/img_virtual_controls_card_large.png": panel(844, 200, (44, 54, 72, 255), radius=12),
    "default/11/icn_sqaure_large.png": panel(40, 40, (52, 64, 86, 255), border=WHITE, radius=4),
    "default/11/icn_tick_large.png": ticked_box(40),
    "default/11/789_155.png": solid(128, 120, (0, 0, 0, 0)),
    # The home cards.
    **card_images("doorswindows", door),
    **card_images("lights", headlights),
    **card_images("drive", steering_wheel),
    **card_images("park", park),
    **card_images("drivepark", drive_and_park),
    **card_images("universal_remote", garage),
    **card_images("aux", switches, focused=False),
    **card_images("safety", shield),
    **card_images("power_assist_steps", steps, focused=False),
    **card_images("rearsteering", rear_steering, focused=False),
    # The camera view buttons and list arrows.
    **view_button_images(),
    # The camera menu's tabs and the camera view lists' rows.
    **camera_list_images(),
    # The universal-remotes rows: the remote's button, its edit button and the
    # "Add Remote" button, each with its greyed picture.
    "default/11/img_remotes_container_bg.png": panel(680, 80, (44, 54, 72, 255), border=ACCENT),
    "default/11/img_remotes_container_bg_disabled.png": panel(680, 80, DARK, border=GREY),
    "default/11/btn_remotes_edit_bg.png": marked_panel(120, 80, ACCENT, edit, WHITE),
    "default/11/btn_remotes_edit_bg_disabled.png": marked_panel(120, 80, GREY, edit, DARK),
    "default/11/btn_add_remote_normal.png": panel(680, 80, (44, 54, 72, 255), border=ACCENT),
    "default/11/btn_add_remote_pressed.png": panel(680, 80, ACCENT),
    "default/11/btn_add_remote_disabled.png": panel(680, 80, DARK, border=GREY),
    # The park and cargo-lights list rows: their icons and the check boxes.
    "default/11/list_transparent.png": solid(580, 76, (0, 0, 0, 0)),
    "default/11/icn_controls_cargo_normal.png": icon(cargo_lights, WHITE),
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


def safety_all_clear():
    """The safety icon's first state: the safety monitor reports all clear,
    a green shield with a check mark."""
    c = Canvas(48, 48, (16, 18, 24, 255))
    c.polygon([(24, 3), (42, 9), (42, 23), (24, 45), (6, 23), (6, 9)], (46, 160, 80, 255))
    c.polygon([(12, 24), (16, 20), (21, 26), (33, 13), (37, 17), (21, 34)], (240, 244, 248, 255))
    return c


def safety_warning():
    """The safety icon's second state: a safety warning, a red triangle with
    an exclamation mark."""
    c = Canvas(48, 48, (16, 18, 24, 255))
    c.polygon([(24, 4), (45, 43), (3, 43)], (220, 48, 40, 255))
    c.rect(22, 16, 26, 32, (16, 18, 24, 255))
    c.rect(22, 35, 26, 39, (16, 18, 24, 255))
    return c


def tile_stems():
    """(tile, picture stem) of every quick-control tile: the stems of the
    tiles of the common pattern from the tile catalogue's data, those of the
    tiles with looks of their own and the control icons of two tiles."""
    tiles = []
    with open(os.path.join(ROOT, "tools", "tile_catalogue_gen", "data", "tiles.tsv")) as f:
        rows = [line.rstrip("\n").split("\t") for line in f if not line.startswith("#")]
    header = rows[0]
    for row in rows[1:]:
        entry = dict(zip(header, row))
        stem = entry.get("stem", "-")
        if entry.get("fill") == "common" and stem != "-" and not stem.startswith("icons:"):
            tiles.append((entry["class"], stem.split(":", 1)[-1]))
    tiles += [("ChildSafetyLocks", "11/btn_icn_doors_and_windows_child_safety_locked"),
              ("AutoParkAssist", "11/btn_icn_drive_park_auto_park_assist_on"), ("WattKeep", "11/btn_icn_energy_out"),
              ("SpeedLimiter", "11/speed_limiter_alt_home"), ("HillDescent", "11/btn_icn_drive_park_hill_descent_control"),
              ("MotionSensor", "11/btn_icn_doors_and_windows_motion_sensor")]
    return tiles


def glyph_faults():
    """The tiles whose controls would share a picture, or show the close or
    back control's."""
    faults = []
    tiles_of = {}
    for tile, stem in tile_stems():
        glyph = glyph_for(stem)
        if glyph in (close, back):
            faults.append(f"the tile {tile} ({stem}) shows the {glyph.__name__} control's picture")
        tiles_of.setdefault(glyph.__name__, []).append(tile)
    for glyph, tiles in sorted(tiles_of.items()):
        if len(tiles) > 1:
            faults.append(f"the tiles {', '.join(tiles)} show one picture ({glyph})")
    # The buttons of the trailer's views stand side by side beside the camera's
    # picture, and one button goes over three of them: each view its own.
    views_of = {}
    for name in sorted(IMAGES):
        found = re.match(r"default/11/btn_camera_trailer_([a-z]+)_normal\.png$", name)
        if found:
            glyph = next((g for key, g in VIEW_GLYPHS if key in name), camera)
            views_of.setdefault(glyph.__name__, []).append(found.group(1))
    for glyph, views in sorted(views_of.items()):
        if len(views) > 1:
            faults.append(f"the trailer's views {', '.join(views)} show one picture ({glyph})")
    # A ticked check box differs from the empty one by its tick, not by its
    # colour alone: something white stands inside its border.
    box = IMAGES["default/11/icn_tick_large.png"]()
    inside = [box.pixels[(y * box.width + x) * 4:(y * box.width + x) * 4 + 3]
              for y in range(6, box.height - 6) for x in range(6, box.width - 6)]
    if not any(min(rgb) > 200 for rgb in inside):
        faults.append("the ticked check box (icn_tick_large.png) shows no tick")
    return faults


def quick_control_images():
    """The quick-control tiles of the controls-home grid: every image a tile
    names, at rest ("_normal"), on ("_selected") and pressed, which is also
    the knob's focus picture: ringed, and lit while the tile is on
    ("_selected_pressed")."""
    stems = [stem for _, stem in tile_stems()]
    # The smart controls' icons that their image elements name (887, 928, 940, 950).
    stems += ["11/btn_icn_rear_auto_braking", "11/btn_icn_one_pedal_driving", "11/btn_icn_glovebox",
              "11/btn_icn_park_assist"]
    images = {}
    for stem in stems:
        glyph = glyph_for(stem)
        images[f"default/{stem}_normal.png"] = icon(glyph, WHITE)
        images[f"default/{stem}_selected.png"] = icon(glyph, ACCENT_ON)
        images[f"default/{stem}_pressed.png"] = icon(glyph, WHITE, ring=ACCENT)
        images[f"default/{stem}_selected_pressed.png"] = icon(glyph, ACCENT_ON, ring=ACCENT)
    # One universal remote per transmitter channel: no "on" picture.
    for channel in range(1, 9):
        images[f"default/11/btn_icn_ugdo{channel}_normal.png"] = icon(garage, WHITE)
        images[f"default/11/btn_icn_ugdo{channel}_pressed.png"] = icon(garage, WHITE, ring=ACCENT)
    # The vehicle programs of the alternative home layout (models 36, 37 and
    # 39) take the pictures of three tiles (the child safety locks, the
    # head-up display, the universal remotes) from a folder of their own,
    # named as the program: the same pictures there.
    own_folder = ("11/btn_icn_doors_and_windows_child_safety_locked", "11/btn_icn_hud", "11/btn_icn_ugdo")
    for program in ("VL36", "VL37", "VL39"):
        for name in [n for n in images if n.startswith("default/11/") and n[len("default/"):].startswith(own_folder)]:
            images[f"default/{program}/{name[len('default/'):]}"] = images[name]
    return images


IMAGES.update(quick_control_images())


# The sixteen pictograms of the auxiliary switches, by the words of their
# file names.
AUX_GLYPHS = {
    "ambient_lighting": ambient_lighting, "beacon_light": beacon, "cooler": cooler, "generic_motion": generic_motion,
    "horn": horn, "interior_lights": interior_lights, "power_distribution": power_distribution,
    "rock_lights": rock_lights, "roof_lights_0": roof_lights, "roof_lights_1": roof_lights_2,
    "salt_spreader": salt_spreader, "snow_plow_0": snow_plow, "snow_plow_1": snow_plow_2,
    "two_way_radio": two_way_radio, "wheelchair": wheelchair, "winch": winch,
}


def aux_switch_images():
    """The sixteen pictograms of the auxiliary switches: those of the icon
    grid of the edit screen at rest and chosen, as the image tables name them
    (ids 852 to 883), and those of the switches page (icon n, chosen and
    pressed), each pictogram with the same glyph in both."""
    source = os.path.join(ROOT, "services", "image_tables.inc")
    with open(source, encoding="utf-8") as table:
        rows = re.findall(r'\{(\d+), "img_aux_cell_[A-D]", "(11/btn_icn_aux_[a-z0-9_]+\.png)"', table.read())
    # The switches' containers, at rest and switched on.
    images = {
        "default/11/img_virtual_controls_container_bg_medium_normal.png": panel(360, 240, (44, 54, 72, 255), radius=16),
        "default/11/img_virtual_controls_container_bg_medium_selected.png":
            panel(360, 240, (44, 54, 72, 255), border=ACCENT_ON, radius=16),
    }
    for image_id, name in rows:
        number = (int(image_id) - 852) % 16 + 1
        glyph = AUX_GLYPHS[re.sub(r"^11/btn_icn_aux_|_(normal|selected)\.png$", "", name)]
        chosen = name.endswith("_selected.png")
        images["default/" + name] = icon(glyph, ACCENT_ON if chosen else WHITE)
        if chosen:
            images[f"default/11/aux_icon_selected_{number}.png"] = icon(glyph, ACCENT_ON)
        else:
            images[f"default/11/aux_icon_{number}.png"] = icon(glyph, WHITE)
            images[f"default/11/aux_icon_pressed_{number}.png"] = icon(glyph, WHITE, ring=ACCENT)
    return images


IMAGES.update(aux_switch_images())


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
        glyph = glyph_for(name)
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
                                    r'extend|doors_and_windows_motion_sensor|dome_light|auto_high_beams|voc_lane_keep_assist|vehicle_off|'
                                    r'voc_power_extended_mode)_[a-z]+\.png)"',
                                    code.read()))
    names.update(f"11/btn_icn_ugdo{channel}_{state}.png" for channel in range(1, 9)
                 for state in ("normal", "pressed", "focused"))
    images = {}
    for name in sorted(names):
        key = "default/" + name
        if key in IMAGES:
            continue
        images[key] = state_icon(glyph_for(name), name)
    return images


IMAGES.update(smart_controls_popup_images())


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
        if "_card" in name:
            images[key] = panel(180, 56, ACCENT if name.endswith("_pressed.png") else (44, 54, 72, 255), radius=12)
        else:
            images[key] = state_icon(glyph_for(name), name)
    return images


IMAGES.update(image_element_pictures())


def glyph_icons():
    """The icons named after a control's glyph that the sample's screens name
    ("icon_<glyph>.png", lit "icon_<glyph>_on.png"): the status icons of the
    pages (tools/sample_screens/toggle_screens.py)."""
    glyphs = {glyph.__name__: glyph for _, glyph in GLYPHS}
    glyphs.update({glyph.__name__: glyph
                   for glyph in (parking_lights, headlights, plug, brake, dome_light, controls, gear, backspace,
                                 pin_pad)})
    named, greyed, lit, framed = set(), set(), set(), set()
    for path in sorted(pathlib.Path(ASSETS).parent.joinpath("screens").rglob("*.xml")):
        text = path.read_text(encoding="utf-8")
        named.update(re.findall(r"\bicon_([a-z_]+?)(?:_on|_disabled)?\.png", text))
        greyed.update(re.findall(r"\bicon_([a-z_]+?)_disabled\.png", text))
        lit.update(re.findall(r"\bicon_([a-z_]+?)_on\.png", text))
        framed.update(re.findall(r"\bicon_([a-z_]+?)_focus\.png", text))
    images = {}
    for name in sorted(named):
        if name in glyphs and f"default/icon_{name}.png" not in IMAGES:
            images[f"default/icon_{name}.png"] = icon(glyphs[name], WHITE)
            images[f"default/icon_{name}_on.png"] = icon(glyphs[name], ACCENT_ON)
        # A lit icon named beside a plain one drawn elsewhere.
        if name in glyphs and name in lit and f"default/icon_{name}_on.png" not in IMAGES:
            images[f"default/icon_{name}_on.png"] = icon(glyphs[name], ACCENT_ON)
        # An icon whose tap does nothing in a state, drawn grey there.
        if name in glyphs and name in greyed:
            images[f"default/icon_{name}_disabled.png"] = icon(glyphs[name], GREY)
        # An icon that takes the knob's frame, ringed while framed.
        if name in glyphs and name in framed and f"default/icon_{name}_focus.png" not in IMAGES:
            images[f"default/icon_{name}_focus.png"] = icon(glyphs[name], WHITE, ring=ACCENT)
    return images


IMAGES.update(glyph_icons())


def dimmed(draw):
    """A picture drawn greyed: each pixel the grey of its lightness, dimmed,
    so that what the picture tells (a level's marks) still shows."""
    def greyed():
        c = draw()
        px = c.pixels
        for i in range(0, len(px), 4):
            if px[i + 3]:
                lightness = (30 * px[i] + 59 * px[i + 1] + 11 * px[i + 2]) // 100
                px[i] = px[i + 1] = px[i + 2] = 60 + lightness * 45 // 100
        return c

    return greyed


def greyed_strip_pictures():
    """The climate controls' pictures drawn greyed where their tap does
    nothing (the fly-out buttons while the fly-outs are blocked), as the
    screens name them: "strip_<picture>_disabled.png" of a picture drawn
    here."""
    named = set()
    for path in sorted(pathlib.Path(ASSETS).parent.joinpath("screens").rglob("*.xml")):
        named.update(re.findall(r"\b(strip_[a-z0-9_]+?)_disabled\.png", path.read_text(encoding="utf-8")))
    return {f"default/{name}_disabled.png": dimmed(IMAGES[f"default/{name}.png"])
            for name in sorted(named) if f"default/{name}.png" in IMAGES}


IMAGES.update(greyed_strip_pictures())


def list_focus_frames():
    """The knob's focus pictures of list row elements, one per element size,
    as the screens name them: "row_focus_<w>x<h>.png" for an element at the
    bottom of its row (the card, filled as the focused card) and
    "row_frame_<w>x<h>.png" for one above other elements (only a frame, so
    that what lies under it stays seen). A list draws a row element's picture
    at the picture's own size, so each has the size of its element."""
    named = set()
    for path in sorted(pathlib.Path(ASSETS).parent.joinpath("screens").rglob("*.xml")):
        named.update(re.findall(r"\brow_(focus|frame)_(\d+)x(\d+)\.png", path.read_text(encoding="utf-8")))
    images = {}
    for kind, width, height in sorted(named):
        w, h = int(width), int(height)
        images[f"default/row_{kind}_{w}x{h}.png"] = (
            panel(w, h, (38, 46, 62, 255), border=ACCENT, radius=6) if kind == "focus" else outline(w, h, ACCENT))
    return images


IMAGES.update(list_focus_frames())


# The looks a control's picture has besides its own: pressed or framed by
# the knob's focus, greyed. Each keeps the glyph of its own picture: the
# strokes that stand out from the picture's ground still stand out there,
# pressed or framed of their own lightness. The renderer draws a pressed or
# focus picture over the control's own (a list's element, an image widget).
# Pairs by the image table, by file name ("<name>_normal.png" and
# "<name>_pressed.png", "<name>.png" and "<name>_focus.png",
# "<name>_selected.png" and "<name>_selected_pressed.png", ...; greyed
# "<name>_disabled.png" beside "<name>_normal.png" or "<name>.png") and by the
# screens, whose widgets name a normal and a focus picture.
LOOK_SUFFIXES = [("_normal.png", "_pressed.png"), ("_normal.png", "_focused.png"), (".png", "_focus.png"),
                 ("_selected.png", "_selected_pressed.png"), ("_active.png", "_active_pressed.png")]
GROUND = (24, 30, 40)  # the dark ground of the pages, under a picture's transparent pixels


def look_lightness(canvas, size, over=None):
    """The lightness of each pixel of the picture drawn at size x size over
    the pages' ground (and over the picture `over` first, when given), row
    after row (the nearest source pixel each)."""
    out = []
    for y in range(size):
        for x in range(size):
            colour = GROUND
            for layer in ([over] if over else []) + [canvas]:
                sy = min(layer.height - 1, y * layer.height // size)
                sx = min(layer.width - 1, x * layer.width // size)
                i = (sy * layer.width + sx) * 4
                r, g, b, a = layer.pixels[i:i + 4]
                colour = tuple(c * a / 255 + under * (1 - a / 255) for c, under in zip((r, g, b), colour))
            out.append((299 * colour[0] + 587 * colour[1] + 114 * colour[2]) / 1000)
    return out


def glyph_kept(own, other, kind, size=48):
    """(kept, glyph): how many of the pixels of the own picture's strokes (those
    that stand out from its ground, its middle lightness) still stand out
    from the other look's ground (what it draws where the own picture has its
    ground), pressed or framed of their own lightness
    too, inside a band at the edges (where a frame or a ring is drawn). A
    pressed or framed look is drawn over the own picture."""
    a = look_lightness(own, size)
    b = look_lightness(other, size, over=own if kind == "over" else None)
    margin = max(2, size // 8)
    inside = [y * size + x for y in range(margin, size - margin) for x in range(margin, size - margin)]
    ground = sorted(a[i] for i in inside)[len(inside) // 2]
    glyph = [i for i in inside if abs(a[i] - ground) > 64]
    if len(glyph) < max(8, len(inside) // 100):
        return 0, 0
    # The other look's ground: what it draws where the own picture has its ground.
    strokes = set(glyph)
    rest = sorted(b[i] for i in inside if i not in strokes)
    other_ground = rest[len(rest) // 2] if rest else ground
    return sum(1 for i in glyph if abs(b[i] - other_ground) > 32 and (kind == "greyed" or abs(b[i] - a[i]) <= 64)), \
        len(glyph)


def look_pairs():
    """(own, other look, how the other is drawn, where) of every picture pair
    a control shows: "over" its own (pressed or framed) or "greyed"."""
    pairs = {}
    for element, normal, pressed in table_pictures():
        own, other = "default/" + normal, "default/" + pressed
        # A check box's pressed picture is its other state's: the list shows
        # it in its own look (services/vehicle_images.cpp).
        if pressed and pressed != normal and own in IMAGES and other in IMAGES and not any(
                e == element and n == pressed for e, n, _ in table_pictures()):
            pairs[(own, other)] = ("over", "the image table")
    for name in IMAGES:
        for own_end, other_end in LOOK_SUFFIXES:
            if name.endswith(own_end) and not name.endswith(other_end):
                other = name[:-len(own_end)] + other_end
                if other in IMAGES:
                    pairs.setdefault((name, other), ("over", "its file names"))
        if name.endswith("_disabled.png"):
            for own in (name[:-len("_disabled.png")] + "_normal.png", name[:-len("_disabled.png")] + ".png"):
                if own in IMAGES:
                    pairs.setdefault((own, name), ("greyed", "its file names"))
                    break
    named = re.compile(r"<NormalURL>([^<]+)</NormalURL>\s*(?:<Size>.*?</Size>\s*)?<FocusURL>([^<]+)</FocusURL>", re.S)
    for path in sorted(pathlib.Path(ASSETS).parent.joinpath("screens").rglob("*.xml")):
        for own, framed in named.findall(path.read_text(encoding="utf-8")):
            if own != framed and "default/" + own in IMAGES and "default/" + framed in IMAGES:
                pairs.setdefault(("default/" + own, "default/" + framed), ("over", f"screens/{path.name}"))
    return sorted((own, other, kind, where) for (own, other), (kind, where) in pairs.items())


def look_faults():
    """The looks of a control's picture that lose its glyph."""
    faults, drawn = [], {}
    for own, other, kind, where in look_pairs():
        for name in (own, other):
            if name not in drawn:
                drawn[name] = IMAGES[name]()
        kept, glyph = glyph_kept(drawn[own], drawn[other], "greyed" if kind == "greyed" else kind)
        if glyph and kept * 4 < glyph * 3:
            look = "greyed" if kind == "greyed" else "pressed or framed"
            faults.append(f"{other[len('default/'):]}, the {look} look of {own[len('default/'):]} ({where}), "
                          f"loses its glyph: {kept} of its {glyph} stroke pixels still stand out")
    return faults


def rounded_ring(width, height, radius, thickness, colour):
    """A rounded border of the thickness round a box, clear inside."""
    def inside_box(px, py, x0, y0, x1, y1, r):
        if not (x0 <= px <= x1 and y0 <= py <= y1):
            return False
        cx = min(max(px, x0 + r), x1 - r)
        cy = min(max(py, y0 + r), y1 - r)
        return (px - cx) ** 2 + (py - cy) ** 2 <= r ** 2

    def draw():
        c = Canvas(width, height)
        t = thickness
        c.shape(lambda px, py: inside_box(px, py, 0, 0, width, height, radius)
                and not inside_box(px, py, t, t, width - t, height - t, max(1, radius - t)), colour)
        return c

    return draw


def table_pictures():
    """(element, normal, pressed) of every row of the image table."""
    table = os.path.join(ROOT, "tools", "table_gen", "image_elements", "image_elements.tsv")
    rows = []
    with open(table, encoding="utf-8") as lines:
        for line in lines:
            fields = line.rstrip("\n").split("\t")
            if line.startswith("#") or len(fields) < 4:
                continue
            rows.append((fields[1], fields[2], fields[3]))
    return rows


def shared_pressed_pictures():
    """The pressed pictures the image table gives several pictures of one
    element (its states: normal and selected, normal and active), or a lit
    one (selected, active): a list
    draws an element's pressed look over its own picture, so each is a frame,
    clear inside, and the element's state shows through it when pressed or
    framed by the knob (a ring round an icon, a border round a button). A
    pressed picture that is itself an element's own picture (a check box's
    other state) is none: the list shows that element in its own look."""
    rows = table_pictures()
    normals = {normal for _, normal, _ in rows}
    states = {}
    for element, normal, pressed in rows:
        if pressed and pressed not in normals:
            states.setdefault(pressed, set()).add(normal)
    def frame_of(draw):
        def frame():
            own = draw()
            if own.width == own.height == 64:
                return icon(lambda c, colour: None, WHITE, ring=ACCENT)()
            radius = 14 if min(own.width, own.height) >= 80 else 10
            return rounded_ring(own.width, own.height, radius, 4, WHITE)()

        return frame

    def lit(owners):
        return any("_selected" in owner or "_active" in owner for owner in owners)

    return {"default/" + pressed: frame_of(IMAGES["default/" + pressed]) for pressed, owners in sorted(states.items())
            if (len(owners) > 1 or lit(owners)) and "default/" + pressed in IMAGES}


IMAGES.update(shared_pressed_pictures())


def greyed_like_their_own():
    """The greyed pictures of the bars' icons, drawn as their own picture
    dimmed: the same button with the same glyph in the same place."""
    images = {}
    for name in sorted(IMAGES):
        if name.startswith("default/11/btn_icn_") and name.endswith("_disabled.png"):
            own = name[:-len("_disabled.png")] + "_normal.png"
            if own in IMAGES:
                images[name] = dimmed(IMAGES[own])
    return images


IMAGES.update(greyed_like_their_own())


# The pictures of the start-up and shut-down animations' screens, made with
# the sample's videos by tools/sample_videos/make_sample_videos.sh.
MADE_BY_THE_VIDEO_SCRIPT = {"default/startup_animation.png", "default/shutdown_animation.png"}


# The safety icon's two images, read from "Animations/" in the program's
# working directory: its first state (all clear) and its second (a warning).
BMP_IMAGES = {
    "Animations/Img_rec_01.bmp": safety_all_clear,
    "Animations/Img_rec_02.bmp": safety_warning,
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
        for fault in glyph_faults() + look_faults():
            print("picture:", fault, file=sys.stderr)
            stale.append(fault)
        drawn = set(IMAGES) | MADE_BY_THE_VIDEO_SCRIPT
        for folder, _, files in os.walk(args.assets):
            for f in files:
                rel = os.path.relpath(os.path.join(folder, f), args.assets).replace(os.sep, "/")
                if f.endswith(".png") and rel not in drawn:
                    stale.append(rel + " (not drawn by this script)")
        for name in stale:
            print("stale:", name, file=sys.stderr)
        checked = ("tools/sample_images/draw_sample_images.py --check: %d images and the glyphs of the pictures checked"
                   % (len(IMAGES) + len(BMP_IMAGES)))
        print("%s: %s" % (checked, "%d out of date" % len(stale) if stale else "all up to date"))
        if stale:
            print("run tools/sample_images/draw_sample_images.py to redraw the sample images", file=sys.stderr)
            return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
