#!/usr/bin/env python3
"""Writes the screen table of screens/README.md: per screen id, the logic that
draws it, its generated-screen table and its sample screen file.

Inputs, all read from the repository:
  hmi/root/talvos_logic_members.cpp   the root's members: class and screen ids
  screens/**/*.h                      where each class is declared (a class
                                      line, or an X(name) row of a class list)
  screens/**/*.cpp                    for the screens whose logic the members
                                      table does not name (cameras, park
                                      assist, climate): the sources that pass
                                      the id to a screen's constructor or row
  tools/generated_screens/screens/<family>/<file>.txt
                                      the generated screens' tables ("screen
                                      <id> [also <id>...]")
  sample/project/displays/<display>.ini
                                      the sample's id maps ([ScreenIdToFilename])

The table stands between the two marker lines in screens/README.md; the rest
of that file is prose and left as it is.

Usage: screen_index.py [--check] [REPO_ROOT]
  --check  writes nothing; fails (exit status 1) when the README's table is not
           what this script makes of the inputs.
"""

import argparse
import re
import sys
from pathlib import Path

BEGIN = "<!-- screen table: written by tools/screen_index/screen_index.py, do not edit -->"
END = "<!-- end of screen table -->"
MEMBER = re.compile(r'^\s*\{\s*\d+\s*,\s*"(\w+)"\s*,\s*"([\d,]*)"\s*\}', re.MULTILINE)
CLASS = re.compile(r"^\s*(?:class|struct)\s+(\w+)\b[^;]*$", re.MULTILINE)
XROW = re.compile(r"^\s*X\((\w+)\)", re.MULTILINE)
INI_ID = re.compile(r"^ScreenIdToFilename\\(\d+)\\ScreenId=(\S+)\s*$", re.MULTILINE)
INI_FILE = re.compile(r"^ScreenIdToFilename\\(\d+)\\Filename=(\S+)\s*$", re.MULTILINE)


def members(root):
    """Screen id -> the classes of the root's members that register it."""
    text = (root / "hmi/root/talvos_logic_members.cpp").read_text(encoding="utf-8")
    found = {}
    for cls, ids in MEMBER.findall(text):
        for sid in filter(None, ids.split(",")):
            found.setdefault(sid, [])
            if cls not in found[sid]:
                found[sid].append(cls)
    return found


def declarations(root):
    """Class name -> the header under screens/ that declares it."""
    found = {}
    for header in sorted((root / "screens").rglob("*.h")):
        if "generated" in header.relative_to(root / "screens").parts[:1]:
            continue
        text = header.read_text(encoding="utf-8", errors="replace")
        for name in CLASS.findall(text) + XROW.findall(text):
            found.setdefault(name, header.relative_to(root / "screens").as_posix())
    return found


def id_users(root):
    """Screen id -> the logic sources under screens/ that hand the id to a
    screen (a constructor argument, a row's first field or a named constant)."""
    pattern = re.compile(r'(?:\(\s*|\{\s*|kOwnScreen\s*=\s*|char\s+k\w+\[\]\s*=\s*)"(\d{4,6})"')
    found = {}
    for source in sorted((root / "screens").rglob("*.cpp")):
        relative = source.relative_to(root / "screens")
        if relative.parts[0] == "generated":
            continue
        for sid in set(pattern.findall(source.read_text(encoding="utf-8", errors="replace"))):
            found.setdefault(sid, []).append(relative.as_posix())
    return found


def generated_tables(root):
    """Screen id -> the generated-screen table file that binds it."""
    found = {}
    base = root / "tools/generated_screens/screens"
    for table in sorted(base.rglob("*.txt")):
        for line in table.read_text(encoding="utf-8").splitlines():
            words = line.split()
            if len(words) >= 2 and words[0] == "screen":
                for sid in [words[1]] + [w for w in words[2:] if w != "also"]:
                    found.setdefault(sid, table.relative_to(base).as_posix())
    return found


def sample_files(root):
    """Screen id -> [(display, file)] of the sample project's id maps."""
    found = {}
    for ini in sorted((root / "sample/project/displays").glob("*.ini")):
        text = ini.read_text(encoding="utf-8")
        files = dict(INI_FILE.findall(text))
        display = ini.name[:-len(".ini")]
        for number, sid in INI_ID.findall(text):
            if number in files:
                found.setdefault(sid, []).append((display, files[number]))
    return found


def id_key(sid):
    return (int(sid[:4]) if sid[:4].isdigit() else 0, len(sid), sid)


def table(root):
    member_of = members(root)
    declared = declarations(root)
    users = id_users(root)
    generated = generated_tables(root)
    samples = sample_files(root)
    ids = sorted(set(member_of) | set(generated) | set(samples), key=id_key)
    rows = ["| id | logic (screens/) | generated-screen table (tools/generated_screens/screens/) | "
            "sample screen (sample/project/, by display) |",
            "|---|---|---|---|"]
    for sid in ids:
        logic = []
        for cls in member_of.get(sid, []):
            where = declared.get(cls)
            logic.append("`%s` %s" % (cls, where if where else "(stand-in)"))
        if not member_of.get(sid):
            logic = users.get(sid, [])
        sample = ", ".join("%s: %s" % (display, path) for display, path in samples.get(sid, []))
        rows.append("| %s | %s | %s | %s |" % (sid, "; ".join(logic) or "-", generated.get(sid, "-"), sample or "-"))
    return "\n".join(rows) + "\n"


def main(argv):
    parser = argparse.ArgumentParser(description="Writes or checks the screen table of screens/README.md.")
    parser.add_argument("--check", action="store_true", help="write nothing; fail when the table is stale")
    parser.add_argument("root", nargs="?", default=Path(__file__).resolve().parent.parent.parent, type=Path)
    options = parser.parse_args(argv[1:])
    check = options.check
    readme = options.root.resolve() / "screens/README.md"
    root = options.root.resolve()
    text = readme.read_text(encoding="utf-8")
    if BEGIN not in text or END not in text:
        print("%s: the marker lines of the screen table are missing" % readme)
        return 1
    head, rest = text.split(BEGIN, 1)
    _, tail = rest.split(END, 1)
    wanted = head + BEGIN + "\n" + table(root) + END + tail
    if wanted == text:
        return 0
    if check:
        print("%s: the screen table is not what tools/screen_index/screen_index.py makes of its inputs; "
              "run it to write the table anew" % readme)
        return 1
    tmp = readme.with_name(readme.name + ".tmp")
    tmp.write_text(wanted, encoding="utf-8")
    tmp.replace(readme)
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
