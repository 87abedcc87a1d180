#!/usr/bin/env python3
"""Writes the summary of the crawl of the sample car, docs/sample_crawl.md,
from the sections the crawl's parts write on every run (the tests
SampleCrawl.* of test_hmi_root write <build>/sample_crawl/<part>.md beside
their table of touches <part>.tsv). Each part's test fails while the
summary holds another section for it than its run wrote.

    crawl_summary.py [BUILD]     write docs/sample_crawl.md from BUILD's
                                 sections (default: build/); a part that
                                 BUILD did not run keeps its section
    crawl_summary.py --check [BUILD]
                                 exit 1 while a section of BUILD differs

The parts of display type 3 (their tests SampleCrawl.<part>.display_type_3)
name their sections "<part> (display type 3)"; the summary holds the
sample's own parts first, then those of the other display types.
"""
import os
import re
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.normpath(os.path.join(HERE, '..', '..'))
OUT = os.path.join(ROOT, 'docs', 'sample_crawl.md')

HEAD = '''# The crawl of the sample car

Written by the crawl's run (the tests `SampleCrawl.*` in `tests/hmi/root`, each a part of the sample car from its own
starting points); `tools/sample_crawl/crawl_summary.py` gathers the sections they write into `<build>/sample_crawl/`,
and each part fails while its section here differs from its run. Its exceptions are
`tests/hmi/root/sample_crawl_exceptions.tsv`.

A touch is a control tapped where it is drawn (in each look it shows), a swipe across a scroll area or a list, a drag,
or a hard key; "then" is the page that shows after it and how many widgets show something else; "answered" is what
the stand-ins of the vehicle, the camera manager, the park-assist and the garage-door modules answered.

The parts crawl the sample car as it is (display type 7) first, then as a vehicle of display type 3 (the parts whose
name ends in "(display type 3)", which ctest runs as `SampleCrawl.<part>.display_type_3`).

'''

SECTION = re.compile(r'<!-- crawl part: (.*?) -->\n.*?<!-- end of crawl part: \1 -->\n', re.S)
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
    if check:
        differ = [part for part, text in run.items() if held.get(part) != text]
        for part in sorted(differ, key=order):
            state = 'differs from' if part in held else 'is missing, written in'
            print(f'docs/sample_crawl.md: the part "{part}" (display type {display_type(part)}) {state} {folder}',
                  file=sys.stderr)
        return 1 if differ else 0
    parts = dict(held)
    parts.update(run)
    text = HEAD + '\n'.join(parts[name] for name in sorted(parts, key=order))
    tmp = OUT + '.tmp'
    with open(tmp, 'w', encoding='utf-8') as f:
        f.write(text)
    os.replace(tmp, OUT)
    print(f'wrote {os.path.relpath(OUT, ROOT)} ({len(run)} parts of this run, {len(parts)} in all)')
    return 0


if __name__ == '__main__':
    sys.exit(main(sys.argv[1:]))
