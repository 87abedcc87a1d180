#!/usr/bin/env python3
"""Builds the sample's font resource bundle (sample/Fonts_RCC).

The renderer registers every "*.rcc" under ./Fonts_RCC of its working
directory when the file system is ready; the sample's bundle holds one free
font of the system packages (DejaVu Sans Mono, from fonts-dejavu-core) in the
font folder of each theme as the sample's working directory names it
(":/project/fonts/default/DejaVuSansMono.ttf" and the same under
project/fonts/night), where the font lookup finds a bundled font. The bundle is made with Qt's resource compiler
(rcc), compressed and in the first format version, which carries no file
times, so that the same font always gives the same bytes.

Run without arguments to (re)write the bundle; with --check, nothing is
written and the exit status says whether the bundle on disk is what this
script builds.
"""

import argparse
import os
import shutil
import subprocess
import sys
import tempfile

ROOT = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", ".."))
BUNDLE = os.path.join(ROOT, "sample", "Fonts_RCC", "res_DejaVuSansMono.rcc")
FONT = "/usr/share/fonts/truetype/dejavu/DejaVuSansMono.ttf"
# The font folders of the sample's themes, relative to its working directory.
FOLDERS = ("project/fonts/default", "project/fonts/night")
RCC_CANDIDATES = ("/usr/lib/qt5/bin/rcc", "/usr/lib/x86_64-linux-gnu/qt5/bin/rcc", "rcc")


def find_rcc():
    for candidate in RCC_CANDIDATES:
        path = shutil.which(candidate)
        if path:
            return path
    return None


def build(rcc):
    """The bundle's bytes, built in a scratch folder."""
    with tempfile.TemporaryDirectory() as scratch:
        font = os.path.join(scratch, os.path.basename(FONT))
        shutil.copyfile(FONT, font)
        qrc = os.path.join(scratch, "fonts.qrc")
        with open(qrc, "w", encoding="utf-8") as out:
            name = os.path.basename(FONT)
            files = "".join('    <file alias="%s/%s">%s</file>\n' % (folder, name, name) for folder in FOLDERS)
            out.write('<RCC>\n  <qresource prefix="/">\n%s  </qresource>\n</RCC>\n' % files)
        output = os.path.join(scratch, "bundle.rcc")
        subprocess.run([rcc, "--binary", "--threshold", "0", "--format-version", "1", "-o", output, qrc],
                       check=True, cwd=scratch)
        with open(output, "rb") as data:
            return data.read()


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--check", action="store_true", help="compare the bundle on disk instead of writing it")
    args = parser.parse_args()

    rcc = find_rcc()
    if rcc is None:
        print("build_font_bundle: Qt's rcc not found (package qtbase5-dev-tools)", file=sys.stderr)
        return 2
    if not os.path.isfile(FONT):
        print("build_font_bundle: %s not found (package fonts-dejavu-core)" % FONT, file=sys.stderr)
        return 2
    data = build(rcc)

    if args.check:
        try:
            with open(BUNDLE, "rb") as current:
                same = current.read() == data
        except OSError:
            same = False
        if not same:
            print("build_font_bundle: %s is not what the script builds; run %s"
                  % (os.path.relpath(BUNDLE, ROOT), os.path.relpath(__file__, ROOT)), file=sys.stderr)
            return 1
        print("tools/sample_fonts/build_font_bundle.py --check: %s checked against the bundle rcc builds: up to date"
              % os.path.relpath(BUNDLE, ROOT))
        return 0

    os.makedirs(os.path.dirname(BUNDLE), exist_ok=True)
    with open(BUNDLE, "wb") as out:
        out.write(data)
    print("wrote %s (%d bytes)" % (os.path.relpath(BUNDLE, ROOT), len(data)))
    return 0


if __name__ == "__main__":
    sys.exit(main())
