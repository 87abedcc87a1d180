#!/usr/bin/env python3
"""The contact sheets of the sample's screens in docs/: every screen id of a
family (6xxx virtual controls, 7xxx park assist, 8xxx cameras, 9xxx climate)
drawn by the Qt renderer on its display at half size, with its id under it,
on pages of 18 (docs/<family>_1.png, docs/<family>_2.png, ...).

    screen_sheets.py [BUILD]    draw the sheets with the renderer test
                                ScreenSheets of BUILD/tests/renderer/test_renderer
                                (BUILD defaults to build/; build test_renderer
                                first) and record what they were drawn from
    screen_sheets.py --check    fail when a sheet no longer matches

Text drawn through the system's fonts can differ by a pixel between machines,
so the check does not draw: docs/screen_sheets.sha256 holds, for each sheet,
the SHA-256 of its inputs (the family's screen files, the shared project files
and the drawing test) and of the picture written from them. The check fails
when the inputs changed since the sheet was drawn, a page is not the picture
drawn, or the pages in docs/ are not the pages drawn.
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
SHEETS = {"6": "vc_screens", "7": "park_assist_screens", "8": "camera_screens", "9": "climate_screens"}
# What every screen draws with: the displays and their id maps, the views,
# the themes, the pictures, the texts and the fonts.
SHARED = ["project.xml", "displays", "views", "themes", "assets", "strings", "fonts"]
# Files the build writes among the assets (the plug-in libraries), which differ
# from build to build: not inputs of the sheets.
BUILT = {".dll"}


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


def file_hash(path):
    return hashlib.sha256(path.read_bytes()).hexdigest() if path.is_file() else "(missing)"


def pages(stem, folder=DOCS):
    """The page files of a family's sheet in the folder, in page order."""
    found = [p for p in folder.glob(f"{stem}_*.png") if p.stem[len(stem) + 1:].isdigit()]
    return sorted(found, key=lambda p: int(p.stem[len(stem) + 1:]))


def manifest():
    lines = ["# Written by tools/sample_screenshots/screen_sheets.py: page, SHA-256 of its family's inputs, "
             "SHA-256 of the picture."]
    for digit, stem in SHEETS.items():
        inputs = inputs_hash(digit)
        lines.extend(f"{page.name} {inputs} {file_hash(page)}" for page in pages(stem))
    return "\n".join(lines) + "\n"


def check():
    if not MANIFEST.is_file():
        print(f"{MANIFEST.relative_to(ROOT)} is missing (run tools/sample_screenshots/screen_sheets.py)")
        return 1
    recorded = {}
    for line in MANIFEST.read_text(encoding="utf-8").splitlines():
        if line and not line.startswith("#"):
            page, inputs, picture = line.split()
            recorded[page] = (inputs, picture)
    stale = []
    for digit, stem in SHEETS.items():
        names = [page.name for page in pages(stem)]
        drawn = sorted((name for name in recorded if name.startswith(stem + "_")),
                       key=lambda name: int(name[len(stem) + 1:-4]))
        if not drawn or names != drawn:
            stale.append(f"{stem} (the pages in docs/ are not the pages drawn)")
            continue
        inputs = inputs_hash(digit)
        for name in names:
            if recorded[name][0] != inputs:
                stale.append(f"{name} (its screens changed since it was drawn)")
            elif recorded[name][1] != file_hash(DOCS / name):
                stale.append(f"{name} (not the picture drawn)")
    if stale:
        print("out of date (build test_renderer and run tools/sample_screenshots/screen_sheets.py):", ", ".join(stale))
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
        for stem in SHEETS.values():
            for old in pages(stem):
                old.unlink()
            for page in pages(stem, pathlib.Path(out)):
                data = page.read_bytes()
                (DOCS / page.name).write_bytes(data)
                print(f"wrote docs/{page.name} ({len(data) // 1024} KiB)")
    MANIFEST.write_text(manifest(), encoding="utf-8")
    return 0


def main(argv):
    if "--check" in argv:
        return check()
    return draw(pathlib.Path(argv[0]).resolve() if argv else ROOT / "build")


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
