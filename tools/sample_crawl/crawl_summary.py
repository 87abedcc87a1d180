#!/usr/bin/env python3
"""Writes the summary of the crawl of the sample car: every page it opened,
every control it tapped there, what the tap requested, what the simulator's
stand-ins answered and what the display then showed, from the table the
crawl test writes (test_hmi_root --gtest_filter=SampleCrawl.*, into
<build>/sample_crawl/crawl.tsv).

    crawl_summary.py [BUILD]     write docs/sample_crawl.md from BUILD's table
                                 (default: build/)
"""
import collections
import csv
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.normpath(os.path.join(HERE, '..', '..'))
OUT = os.path.join(ROOT, 'docs', 'sample_crawl.md')


def cell(text):
    return text.replace('|', '\\|').strip() or '-'


def main(argv):
    if argv and argv[0] in ('-h', '--help'):
        print(__doc__)
        return 0
    build = argv[0] if argv else os.path.join(ROOT, 'build')
    table = os.path.join(build, 'sample_crawl', 'crawl.tsv')
    if not os.path.exists(table):
        print(f'{table} is missing: run the crawl first (test_hmi_root --gtest_filter=SampleCrawl.*)',
              file=sys.stderr)
        return 1
    with open(table, newline='', encoding='utf-8') as f:
        rows = list(csv.DictReader(f, delimiter='\t'))
    taps = [r for r in rows if r['seed']]
    faults = [r for r in rows if not r['seed']]
    pages = collections.OrderedDict()
    for row in taps:
        pages.setdefault(row['screen'], []).append(row)
    out = ['# The crawl of the sample car', '',
           'Written by `tools/sample_crawl/crawl_summary.py` from the table of the crawl test '
           '(`SampleCrawl.EveryControlOfEveryPageAnswers` in `tests/hmi/root`, which writes '
           '`<build>/sample_crawl/crawl.tsv` on every run); its exceptions are '
           '`tests/hmi/root/sample_crawl_exceptions.tsv`.', '',
           f'{len(taps)} taps on the controls of {len(pages)} screens, from the controls home and from '
           'what the vehicle opens over it (the PIN page, reverse gear, each park-assist status with an '
           'effect, a stored garage-door remote). A tap is a control touched where it is drawn (a swipe '
           'turns a scroll area\'s pages or scrolls a list); "then" is the page that shows after it and '
           'how many widgets show something else.', '']
    for screen, items in sorted(pages.items(), key=lambda item: item[0]):
        out += [f'## {screen}', '', '| control | words | requested | answered | then | faults |',
                '|---|---|---|---|---|---|']
        for r in items:
            then = f"{r['page after']} ({r['shown changes']} changed)"
            out.append(f"| {cell(r['control'])} | {cell(r['words'])} | {cell(r['requested'])} | "
                       f"{cell(r['answered'])} | {cell(then)} | {cell(r['faults'])} |")
        out.append('')
    if faults:
        out += ['## Faults of pages', '', '| page | control | fault |', '|---|---|---|']
        for r in faults:
            out.append(f"| {cell(r['page'])} | {cell(r['control'])} | {cell(r['faults'])} |")
        out.append('')
    with open(OUT, 'w', encoding='utf-8') as f:
        f.write('\n'.join(out))
    print(f'wrote {os.path.relpath(OUT, ROOT)} ({len(taps)} taps)')
    return 0


if __name__ == '__main__':
    sys.exit(main(sys.argv[1:]))
