#!/usr/bin/env python3
"""Checks the one-way order of the source libraries.

Each folder of TALVO_SOURCE_DIRS_PLANNED (top-level CMakeLists.txt) is one
library (the folder's files and those of sub-folders that are not libraries
of their own), and may only use the libraries listed before it. This script reads that list, looks at every #include of every
source of each existing folder, and fails (exit status 1) when a source
includes a header of a library listed after its own, naming each such
include.

Usage: check_layers.py [--links] [REPO_ROOT]   (default: the repository holding this file)

With --links it also prints, per library, the libraries its sources include
and the libraries its CMakeLists.txt links (a report; it does not fail).
"""

import re
import sys
from pathlib import Path

SOURCE_SUFFIXES = (".cpp", ".h", ".def", ".inc")
INCLUDE = re.compile(r'^\s*#\s*include\s*[<"]([^>"]+)[>"]', re.MULTILINE)
PLANNED = re.compile(r"set\(\s*TALVO_SOURCE_DIRS_PLANNED\s+(.*?)\)", re.DOTALL)
DEPS = re.compile(r"talvo_folder_library\(\s*(\S+)(.*?)\)", re.DOTALL)


def planned_order(root):
    text = (root / "CMakeLists.txt").read_text(encoding="utf-8")
    match = PLANNED.search(text)
    if not match:
        raise SystemExit("TALVO_SOURCE_DIRS_PLANNED not found in %s" % (root / "CMakeLists.txt"))
    body = "\n".join(line.split("#", 1)[0] for line in match.group(1).splitlines())
    return body.split()


def own_sources(root, folder, rank):
    """The library's files: those of its folder and of sub-folders that are
    not libraries of their own."""
    found = []
    for path in sorted((root / folder).rglob("*")):
        if not path.is_file() or path.suffix not in SOURCE_SUFFIXES:
            continue
        if owner_of(path.relative_to(root).as_posix(), rank) == folder:
            found.append(path)
    return found


def owner_of(header, rank):
    """The library a header belongs to: the planned folder that holds it,
    the innermost one when folders nest; None outside the libraries."""
    parts = header.split("/")[:-1]
    while parts:
        folder = "/".join(parts)
        if folder in rank:
            return folder
        parts.pop()
    return None


def target_folder(target, order):
    for folder in order:
        if "talvo_" + folder.replace("/", "_") == target:
            return folder
    return None


def main(argv):
    args = argv[1:]
    links = "--links" in args
    if links:
        args.remove("--links")
    root = Path(args[0]).resolve() if args else Path(__file__).resolve().parent.parent.parent
    order = planned_order(root)
    rank = {folder: i for i, folder in enumerate(order)}
    violations = []
    for folder in order:
        path = root / folder
        if not (path / "CMakeLists.txt").exists():
            continue
        used = set()
        for source in own_sources(root, folder, rank):
            text = source.read_text(encoding="utf-8", errors="replace")
            for number, line in enumerate(text.splitlines(), 1):
                match = INCLUDE.match(line)
                if not match:
                    continue
                owner = owner_of(match.group(1), rank)
                if owner is None or owner == folder:
                    continue
                used.add(owner)
                if rank[owner] > rank[folder]:
                    violations.append("%s:%d: %s (layer %d) includes %s of %s (layer %d)" % (
                        source.relative_to(root), number, folder, rank[folder], match.group(1), owner, rank[owner]))
        if links:
            cmake = (path / "CMakeLists.txt").read_text(encoding="utf-8")
            linked = set()
            for m in DEPS.finditer(cmake):
                for word in m.group(2).split():
                    dep = target_folder(word, order)
                    if dep:
                        linked.add(dep)
            print("%s\n  includes: %s\n  links:    %s" % (folder, " ".join(sorted(used, key=rank.get)) or "-",
                                                        " ".join(sorted(linked, key=rank.get)) or "-"))
    for violation in violations:
        print(violation)
    if violations:
        print("%d include(s) against the library order of TALVO_SOURCE_DIRS_PLANNED" % len(violations))
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
