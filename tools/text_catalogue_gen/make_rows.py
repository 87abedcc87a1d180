#!/usr/bin/env python3
"""Writes the catalogue rows text/data/lang_NN.rows from the compact text table.

The rows are 18774 lines each and nearly all empty, so they are not edited by
hand: text/data/texts.tsv lists only the slots that hold a text, and this
script spreads it over the 37 rows. Each line of the table is

  index<TAB>languages<TAB>text

with the text written as in a row file ("\\n", "\\t" and "\\\\" the only
escapes). `languages` is a comma-separated list of catalogue language ids and
of the groups "all", "full" (the full-coverage rows: plural key set 105 to
107) and "reduced" (key set 71). A later line for the same index and language
replaces an earlier one, so a group line can be followed by the languages
that word it otherwise. Every other slot is empty.

With --check nothing is written: the rows on disk must equal what the table
gives (the test that keeps the two in step).
"""
import argparse
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
import gen_text_catalogue as gen  # noqa: E402


def read_table(path, languages):
    ids = [language for language, _, _ in languages]
    groups = {
        'all': ids,
        'full': [language for language, _, key_set in languages if key_set != 71],
        'reduced': [language for language, _, key_set in languages if key_set == 71],
    }
    rows = {language: [''] * gen.ROW_COUNT for language in ids}
    errors = []
    with open(path, encoding='utf-8', newline='\n') as f:
        for number, line in enumerate(f, start=1):
            line = line.rstrip('\n')
            if not line or line.startswith('#'):
                continue
            where = '%s line %d' % (os.path.basename(path), number)
            fields = line.split('\t')
            if len(fields) != 3 or not fields[0].isdigit() or int(fields[0]) >= gen.ROW_COUNT:
                errors.append('%s: expected "index<TAB>languages<TAB>text" with an index below %d' %
                              (where, gen.ROW_COUNT))
                continue
            targets = []
            for name in fields[1].split(','):
                if name in groups:
                    targets += groups[name]
                elif name.isdigit() and int(name) in rows:
                    targets.append(int(name))
                else:
                    errors.append('%s: unknown language or group "%s"' % (where, name))
            try:
                gen.decode_line(fields[2].encode('utf-8'), where)
            except gen.DataError as e:
                errors.append(str(e))
            for language in targets:
                rows[language][int(fields[0])] = fields[2]
    if errors:
        gen.raise_errors(errors)
    return rows


def main():
    ap = argparse.ArgumentParser(description=__doc__.split('\n')[0])
    ap.add_argument('--data', default=gen.DEFAULT_DATA, help='folder of the data files')
    ap.add_argument('--languages', default=gen.DEFAULT_LANGUAGES, help='the catalogue language list (.def)')
    ap.add_argument('--check', action='store_true', help='only compare the rows on disk with the table')
    args = ap.parse_args()
    try:
        rows = read_table(os.path.join(args.data, 'texts.tsv'), gen.read_languages(args.languages))
    except gen.DataError as e:
        for line in str(e).split('\n'):
            print('text rows: %s' % line, file=sys.stderr)
        return 1
    stale = []
    for language, texts in sorted(rows.items()):
        path = os.path.join(args.data, 'lang_%02d.rows' % language)
        content = ''.join(text + '\n' for text in texts)
        if args.check:
            try:
                with open(path, encoding='utf-8', newline='') as f:
                    same = f.read() == content
            except OSError:
                same = False
            if not same:
                stale.append(os.path.basename(path))
        else:
            gen.write_if_changed(path, content)
    if stale:
        print('text rows: %s differ from texts.tsv; run tools/text_catalogue_gen/make_rows.py' %
              ', '.join(stale), file=sys.stderr)
        return 1
    return 0


if __name__ == '__main__':
    sys.exit(main())
