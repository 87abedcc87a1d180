#!/usr/bin/env python3
"""Writes the summary of the crawl of the sample car, tests/support/crawl/summary.md,
from the sections the crawl's parts write on every run (the tests
SampleCrawl.* of test_hmi_root write <build>/sample_crawl/<part>.md beside
their table of touches <part>.tsv). Each part's test fails while the
summary holds another section for it than its run wrote.

    crawl_summary.py [BUILD]     write tests/support/crawl/summary.md from BUILD's
                                 sections (default: build/); a part that
                                 BUILD did not run keeps its section
    crawl_summary.py --check [BUILD]
                                 exit 1 while a section of BUILD differs
                                 or the list of screens never shown does
    crawl_summary.py --check-never-shown
                                 exit 1 while the summary's list of the
                                 screens never shown is not what its own
                                 sections and the table of reasons make

The summary ends with the project's screens that no part showed, each with
its reason from never_shown.tsv beside this script: the ids of the sample's
displays (the centre display of every display type and the head-up display,
sample/project/displays/**/*.ini) and every id a screen logic of the program
registers (the application root's members, hmi/root/talvos_logic_members.cpp,
the grid pages of a home among them, which have no screen file of their
own). A screen without a reason, or a reason for a screen that a part
showed, fails both checks.

The parts of display type 3 (their tests SampleCrawl.<part>.display_type_3)
name their sections "<part> (display type 3)"; the summary holds the
sample's own parts first, then those of the other display types.
"""
import os
import re
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.normpath(os.path.join(HERE, '..', '..'))
OUT = os.path.join(ROOT, 'tests', 'support', 'crawl', 'summary.md')

HEAD = '''# The crawl of the sample car

Written by the crawl's run (the tests `SampleCrawl.*` in `tests/hmi/root`, each a part of the sample car from its own
starting points); `tools/sample_crawl/crawl_summary.py` gathers the sections they write into `<build>/sample_crawl/`,
and each part fails while its section here differs from its run. Its exceptions are
`tests/support/crawl/exceptions.tsv`.

A touch is a control tapped where it is drawn (in each look it shows), a swipe across a scroll area or a list, a drag,
a long press ("long <control>", held until the control takes it, then lifted) or a hard key; "then" is the page that shows after it and how many widgets show something else; "answered" is what
the stand-ins of the vehicle, the camera manager, the park-assist and the garage-door modules answered.

The parts crawl the sample car as it is (display type 7) first, then as a vehicle of display type 3 (the parts whose
name ends in "(display type 3)", which ctest runs as `SampleCrawl.<part>.display_type_3`).

'''

SECTION = re.compile(r'<!-- crawl part: (.*?) -->\n.*?<!-- end of crawl part: \1 -->\n', re.S)
NEVER = re.compile(r'<!-- never shown -->\n.*?<!-- end of never shown -->\n', re.S)
REASONS = os.path.join(HERE, 'never_shown.tsv')
DISPLAY_FOLDER = os.path.join(ROOT, 'sample', 'project', 'displays')
# The centre and head-up displays' id maps, and the centre display's of every
# other display type's set (displays/type<N>/center.ini).
DISPLAYS = [os.path.join(DISPLAY_FOLDER, name) for name in ('center.ini', 'hud.ini')] + sorted(
    os.path.join(DISPLAY_FOLDER, folder, 'center.ini') for folder in os.listdir(DISPLAY_FOLDER)
    if re.fullmatch(r'type[0-9]+', folder) and os.path.isfile(os.path.join(DISPLAY_FOLDER, folder, 'center.ini')))
MEMBERS = os.path.join(ROOT, 'hmi', 'root', 'talvos_logic_members.cpp')
MEMBER = re.compile(r'\{\s*\d+\s*,\s*"[^"]*"\s*,\s*"([0-9,]*)"\s*\}')
NO_FILE = 'no screen file'


def sample_screens():
    """The project's screen ids with their files: the displays' id maps, then
    the ids the program's screen logic registers (without a file where no
    display names one)."""
    screens = {}
    for path in DISPLAYS:
        section, pending = None, {}
        with open(path, encoding='utf-8') as f:
            for line in f:
                line = line.strip()
                if line.startswith('['):
                    section = line
                    continue
                if section != '[ScreenIdToFilename]':
                    continue
                m = re.match(r'ScreenIdToFilename\\(\d+)\\(ScreenId|Filename)=(.*)', line)
                if m:
                    pending.setdefault(m.group(1), {})[m.group(2)] = m.group(3)
        for row in pending.values():
            if 'ScreenId' in row:
                screens.setdefault(row['ScreenId'], row.get('Filename', ''))
    with open(MEMBERS, encoding='utf-8') as f:
        members = f.read()
    registered = [screen for m in MEMBER.finditer(members) for screen in m.group(1).split(',') if screen]
    if not registered:
        sys.exit(f'{os.path.relpath(MEMBERS, ROOT)} names no screen id: its table of members is not what this script reads')
    for screen in registered:
        screens.setdefault(screen, NO_FILE)
    return screens


def shown_in(text):
    """The screen ids a part's section says were shown."""
    ids = set()
    for m in re.finditer(r'^Screens shown: (.*)\.$', text, re.M):
        ids.update(part.strip() for part in m.group(1).split(','))
    return ids


def read_reasons():
    reasons = {}
    with open(REASONS, encoding='utf-8') as f:
        for line in f:
            if not line.strip() or line.startswith('#'):
                continue
            screen, _, reason = line.rstrip('\n').partition('\t')
            reasons[screen.strip()] = reason.strip()
    return reasons


def never_shown(parts):
    """The summary's list of the screens never shown, and its faults."""
    screens = sample_screens()
    shown = set()
    for text in parts.values():
        shown |= shown_in(text)
    reasons = read_reasons()
    faults = []
    rows = []
    for screen in sorted(screens, key=lambda s: (len(s), s)):
        if screen in shown:
            continue
        reason = reasons.get(screen)
        if not reason:
            faults.append(f'{screen} ({screens[screen]}) is never shown and never_shown.tsv gives no reason')
            reason = '(no reason given)'
        rows.append(f'| {screen} | {screens[screen]} | {reason} |')
    for screen in sorted(reasons):
        if screen in shown:
            faults.append(f'never_shown.tsv gives a reason for {screen}, which a part shows')
        elif screen not in screens:
            faults.append(f'never_shown.tsv names {screen}, which is no screen of the project')
    text = ('<!-- never shown -->\n## Screens never shown\n\n'
            f'{len(rows)} of the project\'s {len(screens)} screens are shown by no part, each for the reason '
            '`tools/sample_crawl/never_shown.tsv` gives.\n\n| screen | file | why |\n|---|---|---|\n' +
            '\n'.join(rows) + '\n<!-- end of never shown -->\n')
    return text, faults


def check_never_shown():
    with open(OUT, encoding='utf-8') as f:
        text = f.read()
    block, faults = never_shown(sections(text))
    held = NEVER.search(text)
    if held is None or held.group(0) != block:
        faults.append('tests/support/crawl/summary.md: its list of the screens never shown differs from what its sections '
                      'and never_shown.tsv make')
    for fault in faults:
        print(fault, file=sys.stderr)
    return 1 if faults else 0


TYPED = re.compile(r' \(display type ([0-9]+)\)$')
SAMPLE_TYPE = 7


def display_type(part):
    """The display type a part crawls: the one its name ends with, else the sample's."""
    m = TYPED.search(part)
    return int(m.group(1)) if m else SAMPLE_TYPE


def order(part):
    """The sample's own display type first, then the others by number; by name within one."""
    kind = display_type(part)
    return (kind != SAMPLE_TYPE, kind, part)


def sections(text):
    return {m.group(1): m.group(0) for m in SECTION.finditer(text)}


def main(argv):
    if argv and argv[0] in ('-h', '--help'):
        print(__doc__)
        return 0
    if argv and argv[0] == '--check-never-shown':
        return check_never_shown()
    check = bool(argv) and argv[0] == '--check'
    if check:
        argv = argv[1:]
    build = argv[0] if argv else os.path.join(ROOT, 'build')
    folder = os.path.join(build, 'sample_crawl')
    run = {}
    if os.path.isdir(folder):
        for name in sorted(os.listdir(folder)):
            if name.endswith('.md'):
                with open(os.path.join(folder, name), encoding='utf-8') as f:
                    run.update(sections(f.read()))
    if not run:
        print(f'{folder} holds no section: run the crawl first (test_hmi_root --gtest_filter=SampleCrawl.*)',
              file=sys.stderr)
        return 1
    held = {}
    if os.path.exists(OUT):
        with open(OUT, encoding='utf-8') as f:
            held = sections(f.read())
    parts = dict(held)
    parts.update(run)
    block, faults = never_shown(parts)
    if check:
        differ = [part for part, text in run.items() if held.get(part) != text]
        for part in sorted(differ, key=order):
            state = 'differs from' if part in held else 'is missing, written in'
            print(f'tests/support/crawl/summary.md: the part "{part}" (display type {display_type(part)}) {state} {folder}',
                  file=sys.stderr)
        with open(OUT, encoding='utf-8') as f:
            recorded = NEVER.search(f.read())
        if recorded is None or recorded.group(0) != block:
            faults.append('tests/support/crawl/summary.md: the list of the screens never shown differs')
        for fault in faults:
            print(fault, file=sys.stderr)
        return 1 if differ or faults else 0
    text = HEAD + '\n'.join(parts[name] for name in sorted(parts, key=order)) + '\n' + block
    tmp = OUT + '.tmp'
    with open(tmp, 'w', encoding='utf-8') as f:
        f.write(text)
    os.replace(tmp, OUT)
    print(f'wrote {os.path.relpath(OUT, ROOT)} ({len(run)} parts of this run, {len(parts)} in all)')
    for fault in faults:
        print(fault, file=sys.stderr)
    return 1 if faults else 0


if __name__ == '__main__':
    sys.exit(main(sys.argv[1:]))
