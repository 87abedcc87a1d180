#!/usr/bin/env python3
"""The contact sheets of the sample's screens in docs/pictures/: every screen id of a
family (6xxx virtual controls, 7xxx park assist, 8xxx cameras, 9xxx climate)
drawn by the Qt renderer on its display at half size, with its id under it,
on pages of 18 (docs/pictures/<family>_1.png, docs/pictures/<family>_2.png, ...); and the sheet
of each display set of another display type (docs/pictures/display_type_9.png,
docs/pictures/display_type_3.png): the part of its centre display where the controls
lie, with the controls home as the program starts and what the type adds (the
knob's focus frames, the volume overlay), drawn by the same test with
TALVO_SAMPLE_DISPLAY_TYPE.

    screen_sheets.py [BUILD]    draw the sheets with the renderer test
                                ScreenSheets of BUILD/tests/hmi/root/test_hmi_root
                                (BUILD defaults to build/; build test_hmi_root
                                first) and record what they were drawn from
    screen_sheets.py --check    fail when a sheet, or a picture of the two
                                displays, no longer matches
    screen_sheets.py --record-displays
                                record what the pictures of the two displays
                                (docs/pictures/center.png, docs/pictures/hud.png) were taken
                                from; take_screenshots.sh runs it after
                                taking them from the running program

Text drawn through the system's fonts can differ by a pixel between machines,
so the check does not draw: docs/generated/screen_sheets.sha256 holds, for each sheet,
page, the SHA-256 of its inputs (the family's screen files, the shared project
files and the drawing test) and of the picture written from them; for each
display picture, of the whole sample the program runs on (less the built
plug-ins) and the script that takes it. The check fails when the inputs changed
since a picture was made, a picture is not the one made, or a family's pages in
docs/ are not the pages drawn.
"""

import hashlib
import os
import pathlib
import subprocess
import sys
import tempfile

sys.path.insert(0, str(pathlib.Path(__file__).resolve().parents[1] / "sample_screens"))
import screen_inventory  # noqa: E402  (the id maps are read one way)
import display_sets  # noqa: E402  (the display types of the sample's other display sets)

ROOT = pathlib.Path(__file__).resolve().parents[2]
PROJECT = ROOT / "sample/project"
DOCS = ROOT / "docs" / "pictures"
MANIFEST = ROOT / "docs" / "generated" / "screen_sheets.sha256"
# The drawing test and the walk over the screens it shares with the language walk.
DRAWERS = [ROOT / "tests/hmi/root/sample_screen_sheets_test.cpp", ROOT / "tests/hmi/root/sample_screen_walk.h"]
SHEETS = {"6": "vc_screens", "7": "park_assist_screens", "8": "camera_screens", "9": "climate_screens"}
# What every screen draws with: the displays and their id maps, the views,
# the themes, the pictures, the texts and the fonts.
SHARED = ["project.xml", "displays", "views", "themes", "assets", "strings", "fonts"]
# Files the build writes among the assets (the plug-in libraries), which differ
# from build to build: not inputs of the sheets.
BUILT = {".dll"}


DISPLAYS = {"center.png", "hud.png"}
# The sheets of the other display sets.
SET_SHEETS = {f"display_type_{s.type}.png": s for s in display_sets.SETS}
TAKER = ROOT / "tools/sample_screenshots/take_screenshots.sh"


def mapped():
    """Screen id -> project path of every 6xxx-9xxx screen, from the displays' id maps."""
    return {str(screen): path for screen, (_, path) in screen_inventory.id_maps().items()
            if 6000 <= screen <= 9999}


def files_hash(files):
    """The SHA-256 of the files' paths and contents, in path order."""
    digest = hashlib.sha256()
    for path in sorted(files):
        digest.update(str(path.relative_to(ROOT)).encode() + b"\0")
        digest.update(path.read_bytes() if path.is_file() else b"(missing)")
        digest.update(b"\0")
    return digest.hexdigest()


def inputs_hash(digit):
    files = set()
    for name in SHARED:
        path = PROJECT / name
        files.update(p for p in path.rglob("*") if p.is_file() and p.suffix not in BUILT) if path.is_dir() \
            else files.add(path)
    for screen, project_path in mapped().items():
        if screen.startswith(digit):
            files.add(PROJECT / project_path)
    files.update(DRAWERS)
    return files_hash(files)


def display_inputs_hash():
    """The pictures of the displays are taken from the program running on
    sample/ with the sample vehicle: every file of it counts."""
    files = {p for p in (ROOT / "sample").rglob("*") if p.is_file() and p.suffix not in BUILT}
    files.add(TAKER)
    return files_hash(files)


def set_inputs_hash(display_set):
    """What a display set's sheet draws with: the whole project (its displays,
    views and screens among the shared files, every screen file besides), the
    sample's calibration, the type's own files and the drawing test."""
    files = {p for p in (PROJECT).rglob("*") if p.is_file() and p.suffix not in BUILT}
    files.update(p for p in (ROOT / "sample/calibration").rglob("*") if p.is_file())
    files.update(p for p in (ROOT / "sample/display_types" / display_set.folder).rglob("*") if p.is_file())
    files.update(DRAWERS)
    files.add(ROOT / "tests/hmi/root/sample_root_setup.h")
    return files_hash(files)


def family_of(picture):
    """The family digit of a sheet page's name, or None for a display picture."""
    for digit, stem in SHEETS.items():
        number = picture[len(stem) + 1:-len(".png")]
        if picture.startswith(stem + "_") and picture.endswith(".png") and number.isdigit():
            return digit
    return None


def inputs_of(picture):
    digit = family_of(picture)
    if digit:
        return inputs_hash(digit)
    if picture in SET_SHEETS:
        return set_inputs_hash(SET_SHEETS[picture])
    return display_inputs_hash()


def pages(stem, folder=DOCS):
    """The page files of a family's sheet in the folder, in page order."""
    found = [p for p in folder.glob(f"{stem}_*.png") if p.stem[len(stem) + 1:].isdigit()]
    return sorted(found, key=lambda p: int(p.stem[len(stem) + 1:]))


def sheet_pages():
    return [page.name for stem in SHEETS.values() for page in pages(stem)]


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


def record(pictures, replace_sheets=False):
    """Records the pictures just made; the other entries stay as they were
    (a new drawing of the sheets replaces every page entry)."""
    entries = recorded()
    if replace_sheets:
        entries = {name: entry for name, entry in entries.items() if family_of(name) is None}
    for picture in pictures:
        entries[picture] = (inputs_of(picture), file_hash(DOCS / picture))
    lines = ["# Written by tools/sample_screenshots/screen_sheets.py: picture, SHA-256 of its inputs, "
             "SHA-256 of the picture."]
    for picture in sorted(entries, key=lambda name: (family_of(name) is None, name)):
        if family_of(picture) or picture in DISPLAYS or picture in SET_SHEETS:
            lines.append(f"{picture} {entries[picture][0]} {entries[picture][1]}")
    MANIFEST.write_text("\n".join(lines) + "\n", encoding="utf-8")


def check():
    if not MANIFEST.is_file():
        print(f"{MANIFEST.relative_to(ROOT)} is missing (run tools/sample_screenshots/screen_sheets.py)")
        return 1
    entries = recorded()
    stale = []
    for stem in SHEETS.values():
        drawn = sorted((name for name in entries if name.startswith(stem + "_") and family_of(name)),
                       key=lambda name: int(name[len(stem) + 1:-4]))
        if not drawn or [page.name for page in pages(stem)] != drawn:
            stale.append(f"{stem} (the pages in docs/pictures/ are not the pages drawn)")
    for picture in sheet_pages() + sorted(SET_SHEETS) + sorted(DISPLAYS):
        inputs, digest = entries.get(picture, ("", ""))
        if inputs != inputs_of(picture):
            stale.append(f"{picture} (what it shows changed since it was made)")
        elif digest != file_hash(DOCS / picture):
            stale.append(f"{picture} (not the picture made)")
    if stale:
        print("out of date (sheets: build test_hmi_root and run tools/sample_screenshots/screen_sheets.py; "
              "displays: tools/sample_screenshots/take_screenshots.sh):", ", ".join(stale))
        return 1
    print(f"tools/sample_screenshots/screen_sheets.py --check: {len(sheet_pages()) + len(SET_SHEETS) + len(DISPLAYS)} "
          f"pictures checked against what they show: all up to date")
    return 0


def draw(build):
    program = build / "tests/hmi/root/test_hmi_root"
    if not program.is_file():
        print(f"{program} is missing: build it first (TALVO_TARGET=test_hmi_root scripts/build)", file=sys.stderr)
        return 1
    with tempfile.TemporaryDirectory(prefix="talvo_sheets_") as out:
        env = dict(os.environ, QT_QPA_PLATFORM="offscreen", TALVO_SHEETS_DIR=out)
        result = subprocess.run([str(program), "--gtest_filter=ScreenSheets.*"], env=env, cwd=out)
        if result.returncode != 0:
            return result.returncode
        DOCS.mkdir(exist_ok=True)
        for stem in SHEETS.values():
            for old in pages(stem):
                old.unlink()
            for page in pages(stem, pathlib.Path(out)):
                data = page.read_bytes()
                (DOCS / page.name).write_bytes(data)
                print(f"wrote docs/pictures/{page.name} ({len(data) // 1024} KiB)")
        # The display sets' sheets, each from a run as a vehicle of its type.
        for picture, display_set in SET_SHEETS.items():
            result = subprocess.run([str(program), "--gtest_filter=ScreenSheets.*"], cwd=out,
                                    env=dict(env, TALVO_SAMPLE_DISPLAY_TYPE=str(display_set.type)))
            if result.returncode != 0:
                return result.returncode
            data = (pathlib.Path(out) / picture).read_bytes()
            (DOCS / picture).write_bytes(data)
            print(f"wrote docs/pictures/{picture} ({len(data) // 1024} KiB)")
    record(sheet_pages() + sorted(SET_SHEETS), replace_sheets=True)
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
