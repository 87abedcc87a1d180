#!/usr/bin/env python3
"""Checks that the sample's park-assist guidance videos leave the pages' words clear.

The park-assist pages write their title and their buttons in the upper part of
the centre display, over the guidance video that plays under them. The sample's
videos (sample/Animations_Common/VL00, made by make_sample_videos.sh) carry no
words: their upper part is the plain background colour in every frame, and the
scene lies below it. This decodes every frame of each video with ffmpeg and
fails, naming the video, the time and the first row, when a pixel of the upper
part differs from the background by more than the encoding's noise.
"""

import argparse
import pathlib
import subprocess
import sys

ROOT = pathlib.Path(__file__).resolve().parents[2]
VIDEOS = ROOT / "sample" / "Animations_Common" / "VL00"
WIDTH, HEIGHT = 1000, 488
# The rows the pages' words lie over: the centre display's upper 290 pixels
# (the camera bar, the title at y 132 to 184, the buttons at y 204 to 252) are
# the video's rows above 161 (880 / 488 = 1.8); the videos keep the rows above
# 210 clear.
CLEAR_ROWS = 210
BACKGROUND = (0x20, 0x30, 0x40)
# VP9 at the sample's quality and the conversion to RGB move a flat colour by
# a few steps; a letter differs by far more.
TOLERANCE = 24
RATE = 25  # frames a second


def upper_parts(video):
    """The clear rows of every frame, as RGB bytes, or None when ffmpeg fails."""
    result = subprocess.run(
        ["ffmpeg", "-nostdin", "-hide_banner", "-loglevel", "error", "-i", str(video),
         "-vf", f"crop={WIDTH}:{CLEAR_ROWS}:0:0", "-f", "rawvideo", "-pix_fmt", "rgb24", "-"],
        capture_output=True, check=False)
    size = WIDTH * CLEAR_ROWS * 3
    if result.returncode != 0 or not result.stdout or len(result.stdout) % size != 0:
        sys.stderr.write(result.stderr.decode(errors="replace"))
        return None
    return [result.stdout[i:i + size] for i in range(0, len(result.stdout), size)]


# Per colour channel, the values that count as the background.
NEAR = [bytes(range(max(0, b - TOLERANCE), min(255, b + TOLERANCE) + 1)) for b in BACKGROUND]


def plain(pixels):
    """Whether every pixel is the background: nothing is left once its values are taken out."""
    return all(not pixels[c::3].translate(None, NEAR[c]) for c in range(3))


def first_marked_row(pixels):
    for y in range(CLEAR_ROWS):
        row = pixels[y * WIDTH * 3:(y + 1) * WIDTH * 3]
        if not plain(row):
            return y
    return None


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("videos", nargs="*", type=pathlib.Path,
                        help="the videos to check (default: every .mp4 of the sample's guidance folder)")
    args = parser.parse_args()
    videos = args.videos or sorted(VIDEOS.glob("*.mp4"))
    if not videos:
        print(f"no guidance videos in {VIDEOS}", file=sys.stderr)
        return 1
    failed = False
    for video in videos:
        frames = upper_parts(video)
        if frames is None:
            print(f"{video.name}: ffmpeg gives no frames of {WIDTH} x {HEIGHT}", file=sys.stderr)
            failed = True
            continue
        for number, pixels in enumerate(frames):
            if not plain(pixels):
                print(f"{video.name}: at {number / RATE:.2f} s, row {first_marked_row(pixels)} is not the plain "
                      "background: something is drawn where the page writes its words", file=sys.stderr)
                failed = True
                break
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
