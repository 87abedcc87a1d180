"""The width of a line of text in one of the sample's fonts, read from the
font file itself (its character map and horizontal metrics), as the renderer
lays it out at a pixel size: the sum of the characters' advances, without
kerning, which a line of the sample's fonts shortens by a pixel or two at
most. Only the Python standard library is used."""

import functools
import pathlib
import struct

FONTS = pathlib.Path(__file__).resolve().parents[2] / "sample/project/fonts/default"


class Font:
    def __init__(self, path):
        data = pathlib.Path(path).read_bytes()
        count = struct.unpack(">H", data[4:6])[0]
        tables = {}
        for i in range(count):
            tag, _, offset, length = struct.unpack(">4sIII", data[12 + 16 * i:28 + 16 * i])
            tables[tag.decode("latin-1")] = (offset, length)
        head = tables["head"][0]
        self.units = struct.unpack(">H", data[head + 18:head + 20])[0]
        hhea = tables["hhea"][0]
        metrics = struct.unpack(">H", data[hhea + 34:hhea + 36])[0]
        hmtx = tables["hmtx"][0]
        self.advances = [struct.unpack(">H", data[hmtx + 4 * i:hmtx + 4 * i + 2])[0] for i in range(metrics)]
        self.glyphs = self._character_map(data, tables["cmap"][0])

    @staticmethod
    def _character_map(data, cmap):
        """Character code -> glyph of the Unicode BMP subtable (format 4)."""
        subtables = struct.unpack(">H", data[cmap + 2:cmap + 4])[0]
        for i in range(subtables):
            platform, encoding, offset = struct.unpack(">HHI", data[cmap + 4 + 8 * i:cmap + 12 + 8 * i])
            at = cmap + offset
            if (platform, encoding) not in ((3, 1), (0, 3)) or struct.unpack(">H", data[at:at + 2])[0] != 4:
                continue
            segments = struct.unpack(">H", data[at + 6:at + 8])[0] // 2
            ends_at = at + 14
            starts_at = ends_at + 2 * segments + 2
            deltas_at = starts_at + 2 * segments
            offsets_at = deltas_at + 2 * segments
            glyphs = {}
            for s in range(segments):
                end = struct.unpack(">H", data[ends_at + 2 * s:ends_at + 2 * s + 2])[0]
                start = struct.unpack(">H", data[starts_at + 2 * s:starts_at + 2 * s + 2])[0]
                delta = struct.unpack(">h", data[deltas_at + 2 * s:deltas_at + 2 * s + 2])[0]
                range_offset = struct.unpack(">H", data[offsets_at + 2 * s:offsets_at + 2 * s + 2])[0]
                for code in range(start, min(end, 0xFFFE) + 1):
                    if range_offset == 0:
                        glyph = (code + delta) & 0xFFFF
                    else:
                        where = offsets_at + 2 * s + range_offset + 2 * (code - start)
                        glyph = struct.unpack(">H", data[where:where + 2])[0]
                        glyph = (glyph + delta) & 0xFFFF if glyph else 0
                    glyphs[code] = glyph
            return glyphs
        raise ValueError("the font has no Unicode character map of format 4")

    def advance(self, character):
        glyph = self.glyphs.get(ord(character), 0)
        return self.advances[min(glyph, len(self.advances) - 1)]

    def width(self, text, pixel_size):
        return sum(self.advance(c) for c in text) * pixel_size / self.units


@functools.lru_cache(maxsize=None)
def font(name):
    return Font(FONTS / f"{name}.ttf")


def width(text, pixel_size, name="DejaVuSans"):
    """The width in pixels of the text on one line."""
    return font(name).width(text, pixel_size)
