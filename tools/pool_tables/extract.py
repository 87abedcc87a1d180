#!/usr/bin/env python3
"""Extracts the pool instance tables and the enumeration type tables from the
markdown design documents into the checked-in TSV files of this folder.

Usage: extract.py DOC.md [DOC.md ...]

The documents are read once, by hand, when the tables change; the build only
uses the TSV files (through generate.py, whose output is checked in as well).

Tables are recognised by their header rows:
  | Pool | Kind | Value type | Id | Initial | Log | Users |      pool instances
  | Type | Signal id | Bits | Initial | Pool in |              enumeration types
  | Type | Signal id | Bits | Initial | Read or bound by | ...  climate/seat types
  | Type | Signal | Signal id | Bits | Initial |               cross-check only
The group of a pool table comes from the title of the section around it
("Pool instances, first group" ... "fourth group").
"""

import re
import sys
from collections import Counter, defaultdict
from pathlib import Path

HERE = Path(__file__).resolve().parent
GROUP_WORDS = {"first": 1, "second": 2, "third": 3, "fourth": 4}
VDATA_NS = "vz::inc::vdata::"


def cells(line):
    parts = line.strip().strip("|").split("|")
    return [p.strip() for p in parts]


def unquote(text):
    return text.replace("`", "").strip()


def read_tables(path):
    """Yields (section title, header cells, rows) for every table of a file."""
    title = ""
    lines = path.read_text(encoding="utf-8").splitlines()
    i = 0
    while i < len(lines):
        line = lines[i]
        heading = re.match(r"^#\s+(.*)$", line)
        if heading:
            title = heading.group(1)
            title = title.split(":", 1)[1].strip() if ":" in title else title
        if line.startswith("|") and i + 1 < len(lines) and re.match(r"^\|[\s\-|]+\|$", lines[i + 1]):
            header = cells(line)
            rows = []
            i += 2
            while i < len(lines) and lines[i].startswith("|"):
                rows.append(cells(lines[i]))
                i += 1
            yield title, header, rows
            continue
        i += 1


def parse_type(text):
    text = unquote(text)
    if text in ("bool", "int", "float"):
        return text
    if "::" not in text:
        raise ValueError("unqualified value type: " + text)
    return text


def parse_id(text):
    match = re.match(r"^(\d+)", text.strip())
    if not match:
        raise ValueError("bad id: " + text)
    return int(match.group(1))


def parse_initial(text):
    text = text.strip()
    if not re.match(r"^-?\d+(\.\d+)?$", text):
        raise ValueError("bad initial value: " + text)
    return text


def group_of(title):
    match = re.search(r"Pool instances, (\w+) group", title)
    if not match or match.group(1) not in GROUP_WORDS:
        raise ValueError("pool table outside a group section: " + title)
    return GROUP_WORDS[match.group(1)]


def qualify(type_cell):
    """`X` -> vz::inc::vdata::X; `vz::csm::X` stays; `X` (`vz::csm`) -> vz::csm::X."""
    match = re.match(r"^`([^`]+)`\s*\(`([^`]+)`\)$", type_cell.strip())
    if match:
        return match.group(2) + "::" + match.group(1)
    name = unquote(type_cell)
    return name if "::" in name else VDATA_NS + name


def main(argv):
    if len(argv) < 2:
        print(__doc__, file=sys.stderr)
        return 2
    pools = []
    vehicle_types = []
    climate_types = []
    crosscheck_types = []
    for arg in argv[1:]:
        for title, header, rows in read_tables(Path(arg)):
            if header[:6] == ["Pool", "Kind", "Value type", "Id", "Initial", "Log"]:
                group = group_of(title)
                for r in rows:
                    pools.append({
                        "group": group,
                        "name": unquote(r[0]),
                        "kind": r[1].strip(),
                        "type": parse_type(r[2]),
                        "id": parse_id(r[3]),
                        "initial": parse_initial(r[4]),
                        "log": r[5].strip(),
                    })
            elif header == ["Type", "Signal id", "Bits", "Initial", "Pool in"]:
                for r in rows:
                    vehicle_types.append((qualify(r[0]), parse_id(r[1]), int(r[2]), parse_initial(r[3])))
            elif header[:4] == ["Type", "Signal id", "Bits", "Initial"] and "Read or bound by" in header:
                for r in rows:
                    climate_types.append((qualify(r[0]), parse_id(r[1]), int(r[2]), parse_initial(r[3])))
            elif header == ["Type", "Signal", "Signal id", "Bits", "Initial"]:
                for r in rows:
                    crosscheck_types.append((qualify(r[0]), parse_id(r[2]), int(r[3]), parse_initial(r[4])))

    errors = check(pools, vehicle_types, climate_types, crosscheck_types)
    if errors:
        for e in errors:
            print("error:", e, file=sys.stderr)
        return 1

    with open(HERE / "pools.tsv", "w", encoding="utf-8") as out:
        out.write("# group\tname\tkind\ttype\tid\tinitial\tlog\n")
        for p in pools:
            out.write("{group}\t{name}\t{kind}\t{type}\t{id}\t{initial}\t{log}\n".format(**p))
    with open(HERE / "enum_types.tsv", "w", encoding="utf-8") as out:
        out.write("# type\tsignal_id\tbits\tinitial\tset\n")
        for t in vehicle_types:
            out.write("{}\t{}\t{}\t{}\tvehicle\n".format(*t))
        for t in climate_types:
            out.write("{}\t{}\t{}\t{}\tclimate\n".format(*t))
    print("pools: {}, enumeration types: {} + {}".format(len(pools), len(vehicle_types), len(climate_types)))
    return 0


def check(pools, vehicle_types, climate_types, crosscheck_types):
    errors = []
    kinds = Counter(p["kind"] for p in pools)
    if kinds["V"] != 218:
        errors.append("expected 218 vehicle-signal pools, found %d" % kinds["V"])
    if len(vehicle_types) != 113 or len(climate_types) != 24:
        errors.append("expected 113 + 24 enumeration types, found %d + %d" % (len(vehicle_types), len(climate_types)))

    names = Counter(p["name"] for p in pools)
    errors += ["pool name used twice: " + n for n, c in names.items() if c > 1]
    keys = Counter((p["kind"], p["type"], p["id"]) for p in pools)
    errors += ["kind, type and id used twice: %s" % (k,) for k, c in keys.items() if c > 1]

    types = {}
    for t in vehicle_types + climate_types:
        if t[0] in types:
            errors.append("enumeration type listed twice: " + t[0])
        types[t[0]] = t
    for t in crosscheck_types:
        if types.get(t[0]) != t:
            errors.append("type tables disagree on " + t[0])

    enum_pools = defaultdict(list)
    for p in pools:
        if p["kind"] not in ("V", "I", "C"):
            errors.append("unknown kind %s of %s" % (p["kind"], p["name"]))
        if p["kind"] == "V":
            if p["id"] == 0:
                errors.append("vehicle-signal pool with id 0: " + p["name"])
            if p["log"] not in ("on", "off"):
                errors.append("log flag of %s: %s" % (p["name"], p["log"]))
            if p["type"] not in ("bool", "int", "float"):
                enum_pools[p["type"]].append(p)
        elif p["log"] != "-":
            errors.append("log flag on a non-vehicle pool: " + p["name"])
    for type_name, (_, signal_id, _, initial) in types.items():
        found = enum_pools.get(type_name, [])
        if len(found) != 1:
            errors.append("%s has %d pools" % (type_name, len(found)))
            continue
        if found[0]["id"] != signal_id or found[0]["initial"] != initial:
            errors.append("pool %s disagrees with its type row" % found[0]["name"])
    errors += ["pool of unlisted enumeration type: " + t for t in enum_pools if t not in types]
    return errors


if __name__ == "__main__":
    sys.exit(main(sys.argv))
