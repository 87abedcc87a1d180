#!/usr/bin/env python3
"""The contact sheets of the sample's screens in docs/: every screen id of a
family (6xxx virtual controls, 7xxx park assist, 8xxx cameras, 9xxx climate)
drawn by the Qt renderer on its display, small, with its id under it.

    screen_sheets.py [BUILD]    draw the sheets with the renderer test
                                ScreenSheets of BUILD/tests/renderer/test_renderer
                                (BUILD defaults to build/; build test_renderer
                                first) and record what they were drawn from
    screen_sheets.py --check    fail when a sheet, or a picture of the two
                                displays, no longer matches
    screen_sheets.py --record-displays
                                record what the pictures of the two displays
                                (docs/center.png, docs/hud.png) were taken
                                from; take_screenshots.sh runs it after
                                taking them from the running program

Text drawn through the system's fonts can differ by a pixel between machines,
so the check does not draw: docs/screen_sheets.sha256 holds, for each sheet,
the SHA-256 of its inputs (the family's screen files, the shared project files
and the drawing test) and of the picture written from them; for each display
picture, of the whole sample the program runs on (less the built plug-ins)
and the script that takes it. The check fails when the inputs changed since
the picture was made, or the picture is not the one made.
"""

import hashlib
import os
import pathlib
import subprocess
import sys
import tempfile

sys.path.insert(0, str(pathlib.Path(__file__).resolve().parents[1] / "sample_screens"))
import screen_inventory  # noqa: E402  (the id maps are read one way)

ROOT = pathlib.Path(__file__).resolve().parents[2]
PROJECT = ROOT / "sample/project"
DOCS = ROOT / "docs"
MANIFEST = DOCS / "screen_sheets.sha256"
DRAWER = ROOT / "tests/renderer/screen_sheets_test.cpp"
SHEETS = {"6": "vc_screens.png", "7": "park_assist_screens.png", "8": "camera_screens.png",
          "9": "climate_screens.png"}
# What every screen draws with: the displays and their id maps, the views,
# the themes, the pictures, the texts and the fonts.
SHARED = ["project.xml", "displays", "views", "themes", "assets", "strings", "fonts"]
# Files the build writes among the assets (the plug-in libraries), which differ
# from build to build: not inputs of the sheets.
BUILT = {".dll"}


DISPLAYS = {"center.png", "hud.png"}
TAKER = ROOT / "tools/sample_screenshots/take_screenshots.sh"


def mapped():
    """Screen id -> project path of every 6xxx-9xxx screen, from the displays' id maps."""
    return {str(screen): path for screen, (_, path) in screen_inventory.id_maps().items()
            if 6000 <= screen <= 9999}


def inputs_hash(digit):
    files = set()
    for name in SHARED:
        path = PROJECT / name
        files.update(p for p in path.rglob("*") if p.is_file() and p.suffix not in BUILT) if path.is_dir() \
            else files.add(path)
    for screen, project_path in mapped().items():
        if screen.startswith(digit):
            files.add(PROJECT / project_path)
    files.add(DRAWER)
    digest = hashlib.sha256()
    for path in sorted(files):
        digest.update(str(path.relative_to(ROOT)).encode() + b"\0")
        digest.update(path.read_bytes() if path.is_file() else b"(missing)")
        digest.update(b"\0")
    return digest.hexdigest()


def display_inputs_hash():
    """The pictures of the displays are taken from the program running on
    sample/ with the sample vehicle: every file of it counts."""
    files = {p for p in (ROOT / "sample").rglob("*") if p.is_file() and p.suffix not in BUILT}
    files.add(TAKER)
    digest = hashlib.sha256()
    for path in sorted(files):
        digest.update(str(path.relative_to(ROOT)).encode() + b"\0")
        digest.update(path.read_bytes())
        digest.update(b"\0")
    return digest.hexdigest()


def inputs_of(picture):
    for digit, sheet in SHEETS.items():
        if sheet == picture:
            return inputs_hash(digit)
    return display_inputs_hash()


def file_hash(path):
    return hashlib.sha256(path.read_bytes()).hexdigest() if path.is_file() else "(missing)"


def recorded():
    """Picture -> (inputs hash, picture hash) as the manifest holds them."""
    entries = {}
    if MANIFEST.is_file():
        for line in MANIFEST.read_text(encoding="utf-8").splitlines():
            if line and not line.startswith("#"):
                picture, inputs, digest = line.split()
                entries[picture] = (inputs, digest)
    return entries


def record(pictures):
    """Records the pictures just made; the other entries stay as they were."""
    entries = recorded()
    for picture in pictures:
        entries[picture] = (inputs_of(picture), file_hash(DOCS / picture))
    lines = ["# Written by tools/sample_screenshots/screen_sheets.py: picture, SHA-256 of its inputs, "
             "SHA-256 of the picture."]
    for picture in list(SHEETS.values()) + sorted(DISPLAYS):
        if picture in entries:
            lines.append(f"{picture} {entries[picture][0]} {entries[picture][1]}")
    MANIFEST.write_text("\n".join(lines) + "\n", encoding="utf-8")


def check():
    if not MANIFEST.is_file():
        print(f"{MANIFEST.relative_to(ROOT)} is missing (run tools/sample_screenshots/screen_sheets.py)")
        return 1
    entries = recorded()
    stale = []
    for picture in list(SHEETS.values()) + sorted(DISPLAYS):
        inputs, digest = entries.get(picture, ("", ""))
        if inputs != inputs_of(picture):
            stale.append(f"{picture} (what it shows changed since it was made)")
        elif digest != file_hash(DOCS / picture):
            stale.append(f"{picture} (not the picture made)")
    if stale:
        print("out of date (sheets: build test_renderer and run tools/sample_screenshots/screen_sheets.py; "
              "displays: tools/sample_screenshots/take_screenshots.sh):", ", ".join(stale))
        return 1
    return 0


def draw(build):
    program = build / "tests/renderer/test_renderer"
    if not program.is_file():
        print(f"{program} is missing: build it first (TALVO_TARGET=test_renderer scripts/build)", file=sys.stderr)
        return 1
    with tempfile.TemporaryDirectory(prefix="talvo_sheets_") as out:
        env = dict(os.environ, QT_QPA_PLATFORM="offscreen", TALVO_SHEETS_DIR=out)
        result = subprocess.run([str(program), "--gtest_filter=ScreenSheets.*"], env=env, cwd=out)
        if result.returncode != 0:
            return result.returncode
        DOCS.mkdir(exist_ok=True)
        for sheet in SHEETS.values():
            data = (pathlib.Path(out) / sheet).read_bytes()
            (DOCS / sheet).write_bytes(data)
            print(f"wrote docs/{sheet} ({len(data) // 1024} KiB)")
    record(SHEETS.values())
    return 0


def main(argv):
    if "-h" in argv or "--help" in argv:
        print(__doc__)
        return 0
    if "--check" in argv:
        return check()
    if "--record-displays" in argv:
        record(DISPLAYS)
        return 0
    return draw(pathlib.Path(argv[0]).resolve() if argv else ROOT / "build")


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
