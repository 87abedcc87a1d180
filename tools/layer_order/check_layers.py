#!/usr/bin/env python3
"""Checks the one-way order of the source libraries.

Each folder of TALVO_SOURCE_DIRS_PLANNED (top-level CMakeLists.txt) is one
library (the folder's files and those of sub-folders that are not libraries
of their own), and may only use the libraries listed before it. This script reads that list, looks at every #include of every
source of each existing folder, and fails (exit status 1) when a source
includes a header of a library listed after its own, naming each such
include.

A library split into feature folders names them after PARTS in its
talvo_folder_library call. The first part is what the others build on: it
includes no other part, and each other part includes only that first one
(features never include each other). Every sub-folder of such a library that
holds sources must be one of its parts or a library of its own, so that no
folder's files are left out of the build or out of this check.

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
KEYWORDS = ("DEPS", "EXCLUDE", "PARTS", "WHOLE_ARCHIVE")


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


def library_parts(root, folder):
    """The PARTS of the folder's talvo_folder_library call, in their order."""
    cmake = (root / folder / "CMakeLists.txt").read_text(encoding="utf-8")
    cmake = "\n".join(line.split("#", 1)[0] for line in cmake.splitlines())
    parts = []
    for m in DEPS.finditer(cmake):
        words = m.group(2).split()
        if "PARTS" not in words:
            continue
        for word in words[words.index("PARTS") + 1:]:
            if word in KEYWORDS:
                break
            parts.append(word)
    return parts


def part_of(relative, folder, parts):
    """The part of a library that holds a file (given relative to the root),
    None for the library folder's own files."""
    inner = relative[len(folder) + 1:].split("/")
    return inner[0] if len(inner) > 1 and inner[0] in parts else None


def check_parts(root, folder, rank, parts, violations):
    for sub in sorted(p for p in (root / folder).rglob("*") if p.is_dir()):
        relative = sub.relative_to(root).as_posix()
        if owner_of(relative + "/x", rank) != folder:
            continue
        holds = any(f.is_file() and f.suffix in SOURCE_SUFFIXES for f in sub.iterdir())
        top = relative[len(folder) + 1:].split("/")[0]
        if holds and top not in parts:
            violations.append("%s: holds sources but is no part of %s (PARTS %s) nor a library" % (
                relative, folder, " ".join(parts)))
    base = parts[0]
    for source in own_sources(root, folder, rank):
        relative = source.relative_to(root).as_posix()
        mine = part_of(relative, folder, parts)
        if mine is None:
            continue
        text = source.read_text(encoding="utf-8", errors="replace")
        for number, line in enumerate(text.splitlines(), 1):
            match = INCLUDE.match(line)
            if not match or not match.group(1).startswith(folder + "/"):
                continue
            theirs = part_of(match.group(1), folder, parts)
            if theirs is None or theirs == mine or theirs == base:
                continue
            violations.append("%s:%d: part %s of %s includes %s of part %s (parts include only %s)" % (
                relative, number, mine, folder, match.group(1), theirs, base))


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
        parts = library_parts(root, folder)
        if parts:
            check_parts(root, folder, rank, parts, violations)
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
        print("%d fault(s) against the library order of TALVO_SOURCE_DIRS_PLANNED or a library's parts" % len(violations))
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
