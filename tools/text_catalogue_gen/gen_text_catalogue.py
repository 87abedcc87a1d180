#!/usr/bin/env python3
"""Generates the compiled-in text catalogue from its data files.

Reads, for every catalogue language of text/languages/catalogue_languages.def,
the data files text/data/lang_NN.rows and text/data/lang_NN.plural, checks
them, and writes into the output folder:

  catalogue_blob.cpp      every distinct text once, NUL-terminated, in one
                          constant byte blob (offset 0 is the empty text that
                          every empty slot shares), and CatalogueTextAt;
  lang_NN_row.cpp         the language's row: 18774 offsets into the blob
                          and its accessor CatalogueRowOfLanguageNN;
  lang_NN_plural.cpp      the language's plural entries as blob offsets,
                          from which PluralTableOfLanguageNN builds its table
                          on its first call.

A file whose content would not change is left alone, so the build recompiles
only what the data changed. With --check nothing is written: the data is only
checked.

Data files (UTF-8, LF line ends, "\\n", "\\t" and "\\\\" the only escapes):
  lang_NN.rows    exactly 18774 lines, line k+1 the text of text index k; an
                  empty line is an empty text.
  lang_NN.plural  one entry a line, "key<TAB>zero<TAB>one<TAB>two<TAB>few<TAB>
                  many<TAB>other", keys in ascending byte order, exactly the
                  keys of the language's key set (plural_keys.tsv).
  plural_keys.tsv the master list of plural text ids in ascending byte order,
                  each with the key sets (107, 106, 105, 71) that carry it.

Beyond the format, the structure that every data set must keep is checked
(check_structure): the slots empty in every row, slot 18692 (empty in the
full-coverage rows, a "|"-wrapped word in the reduced ones), the slot groups
A to M that only some rows may fill, the language-name block 9665-9705 shared
by all rows (9685 aside), the private-use texts 2843 and 2844 of the
full-coverage rows, the empty forms of the new-messages plural entry, and
equal placeholders in the forms of one plural entry.

A fault stops the generator (exit status 1) with one line per fault naming
the language and the text index or plural line, so the build fails there.
"""
import argparse
import os
import re
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.normpath(os.path.join(HERE, '..', '..'))
DEFAULT_DATA = os.path.join(ROOT, 'text', 'data')
DEFAULT_LANGUAGES = os.path.join(ROOT, 'text', 'languages', 'catalogue_languages.def')

ROW_COUNT = 18774
# Texts are packed into chunks of this size, none crossing a chunk's end, so
# every chunk is one ordinary string literal.
CHUNK = 32768
FORMS = 6
KEY_CHARS = re.compile(r'^[A-Za-z0-9_]+$')
LANGUAGE_LINE = re.compile(r'^CATALOGUE_LANGUAGE\((\d+),\s*(\w+),\s*(\d+)\)')


# The slots that every row leaves empty (18692 and 18717 aside).
COMMON_EMPTY = [(18667, 18691), (18693, 18716), (18718, 18773)]
# The unit word of the reduced-coverage rows; empty in the full-coverage rows.
UNIT_SLOT = 18692
NAME_BLOCK = (9665, 9705)
ENGLISH_NAME_SLOT = 9685
PRIVATE_USE_SLOTS = (2843, 2844)
ENGLISH = 8
EMPTY_FORMS_KEY = 'phone_23_0Z_new_messages_number_csm'
EMPTY_FORMS = (0, 2, 3, 4)  # zero, two, few and many
PLACEHOLDER = re.compile(r'%([1-9])\$(02d|d|s)')

# Slot groups that only some rows may fill: (name, slot ranges, the rows that
# may hold a text there, given the full-coverage rows and all rows).
_OTHER_ENGLISH_AND_SPANISH_FRENCH = {6, 7, 9, 11, 16}
SLOT_GROUPS = [
    ('A', [(1004, 1005), (1169, 1170), (1223, 1223), (1659, 1659), (4404, 4417), (4419, 4419), (4422, 4422),
           (4426, 4428), (4430, 4435), (4438, 4456), (7398, 7398), (11969, 11970), (13370, 13370),
           (14222, 14222), (14256, 14256), (14434, 14434), (14437, 14437), (14909, 14909), (15018, 15018),
           (15025, 15025), (15057, 15057)],
     lambda full, every: {8}),
    ('B', [(8380, 8380), (8383, 8383), (11576, 11576), (11581, 11581), (11584, 11584), (11589, 11589),
           (11638, 11639), (11671, 11673), (11703, 11703), (11705, 11706), (11711, 11711), (11723, 11723),
           (11850, 11852), (11854, 11855)],
     lambda full, every: {8, 12, 15, 39}),
    ('C', [(7640, 7640), (8039, 8039)], lambda full, every: {22}),
    ('D', [(11996, 11996)], lambda full, every: {8, 22, 29}),
    ('E', [(8437, 8437), (8439, 8439), (8441, 8444), (8460, 8460), (8501, 8501), (8526, 8527), (8537, 8544),
           (8680, 8681), (8690, 8690), (8700, 8700), (8709, 8709), (8713, 8713), (8823, 8823), (8827, 8828),
           (8856, 8857), (8865, 8865), (8888, 8890), (8920, 8920)],
     lambda full, every: (full - {10, 17, 27, 29, 37, 41}) | _OTHER_ENGLISH_AND_SPANISH_FRENCH),
    ('F', [(8691, 8691), (8867, 8867), (8891, 8891)],
     lambda full, every: full | _OTHER_ENGLISH_AND_SPANISH_FRENCH),
    ('G', [(8414, 8414), (8418, 8422)], lambda full, every: every - {10, 17}),
    ('H', [(1435, 1435), (1459, 1459), (1724, 1724), (3995, 3995)], lambda full, every: full | {11}),
    ('I', [(16927, 16928)], lambda full, every: full | {28}),
    ('J', [(12024, 12024)], lambda full, every: (full - {17}) | {31}),
    ('K', [(18380, 18380)], lambda full, every: full | {1, 2}),
    ('L', [(16702, 16702)], lambda full, every: every - {26}),
    ('M', [(18717, 18717)], lambda full, every: every - {8, 12, 15, 39}),
]


class DataError(Exception):
    pass


def raise_errors(errors, limit=20):
    """Raises the faults found, the first `limit` of them."""
    if len(errors) > limit:
        errors = errors[:limit] + ['... and %d more' % (len(errors) - limit)]
    raise DataError('\n'.join(errors))


def read_languages(path):
    languages = []
    with open(path, encoding='utf-8') as f:
        for line in f:
            m = LANGUAGE_LINE.match(line)
            if m:
                languages.append((int(m.group(1)), m.group(2), int(m.group(3))))
    ids = [l[0] for l in languages]
    if not languages or ids != sorted(set(ids)):
        raise DataError('%s: language ids must be unique and ascending' % path)
    return languages


def read_key_sets(path):
    """The key list of each key set, in master-list order."""
    sets = {}
    previous = None
    with open(path, 'rb') as f:
        for number, raw in enumerate(f.read().split(b'\n'), start=1):
            if not raw or raw.startswith(b'#'):
                continue
            fields = raw.decode('ascii').split('\t')
            key = fields[0]
            if not KEY_CHARS.match(key) or len(fields) != 2:
                raise DataError('plural_keys.tsv line %d: malformed' % number)
            if previous is not None and key.encode() <= previous:
                raise DataError('plural_keys.tsv line %d: key %s out of order' % (number, key))
            previous = key.encode()
            for name in fields[1].split():
                sets.setdefault(int(name), []).append(key)
    return sets


def decode_line(raw, where):
    """One data line as the text it stands for (bytes), or DataError."""
    if b'\0' in raw:
        raise DataError('%s: NUL byte' % where)
    if b'\r' in raw:
        raise DataError('%s: carriage return (the file must have LF line ends)' % where)
    try:
        line = raw.decode('utf-8')
    except UnicodeDecodeError as e:
        raise DataError('%s: invalid UTF-8 at byte %d' % (where, e.start))
    if line.startswith('\ufeff'):
        raise DataError('%s: byte-order mark' % where)
    if '\\' not in line:
        return raw
    out = []
    i = 0
    while i < len(line):
        c = line[i]
        if c == '\\':
            nxt = line[i + 1:i + 2]
            if nxt == 'n':
                out.append('\n')
            elif nxt == 't':
                out.append('\t')
            elif nxt == '\\':
                out.append('\\')
            else:
                raise DataError('%s: unknown escape "\\%s" (write a backslash as "\\\\")' % (where, nxt))
            i += 2
            continue
        out.append(c)
        i += 1
    return ''.join(out).encode('utf-8')


def split_lines(data, where):
    lines = data.split(b'\n')
    if lines[-1] != b'':
        raise DataError('%s: the last line has no line end' % where)
    lines.pop()
    return lines


def is_plain(data):
    """True when no line of the data can hold a fault (escapes aside)."""
    if any(c in data for c in (b'\0', b'\r', b'\t', '\ufeff'.encode())):
        return False
    try:
        data.decode('utf-8')
    except UnicodeDecodeError:
        return False
    return True


def read_row(path, language):
    name = os.path.basename(path)
    with open(path, 'rb') as f:
        data = f.read()
    lines = split_lines(data, 'language %d (%s)' % (language, name))
    if len(lines) != ROW_COUNT:
        raise DataError('language %d (%s): %d texts, expected %d; text index %d is %s' %
                        (language, name, len(lines), ROW_COUNT, min(len(lines), ROW_COUNT),
                         'missing' if len(lines) < ROW_COUNT else 'one too many'))
    plain = is_plain(data)
    texts = []
    errors = []
    for index, raw in enumerate(lines):
        if plain and b'\\' not in raw:
            texts.append(raw)
            continue
        where = 'language %d, text index %d (%s line %d)' % (language, index, name, index + 1)
        try:
            if b'\t' in raw:
                raise DataError('%s: tab (write it as "\\t")' % where)
            texts.append(decode_line(raw, where))
        except DataError as e:
            errors.append(str(e))
    if errors:
        raise_errors(errors)
    return texts


def read_plural(path, language, key_set, expected):
    name = os.path.basename(path)
    with open(path, 'rb') as f:
        lines = split_lines(f.read(), 'language %d (%s)' % (language, name))
    entries = []
    errors = []
    previous = None
    for number, raw in enumerate(lines, start=1):
        where = 'language %d, plural line %d (%s)' % (language, number, name)
        fields = raw.split(b'\t')
        if len(fields) != 1 + FORMS:
            errors.append('%s: %d fields, expected a key and %d forms' % (where, len(fields), FORMS))
            continue
        try:
            key = fields[0].decode('ascii')
        except UnicodeDecodeError:
            key = ''
        if not KEY_CHARS.match(key):
            errors.append('%s: malformed key %r' % (where, fields[0]))
            continue
        if previous is not None and key.encode() <= previous:
            problem = 'repeated' if key.encode() == previous else 'out of order (keys ascend byte-wise)'
            errors.append('%s: key %s %s' % (where, key, problem))
            continue
        previous = key.encode()
        try:
            forms = [decode_line(field, '%s, form %d' % (where, i)) for i, field in enumerate(fields[1:])]
        except DataError as e:
            errors.append(str(e))
            continue
        entries.append((key, forms))
    if not errors:
        have = [k for k, _ in entries]
        if have != expected:
            missing = [k for k in expected if k not in set(have)]
            extra = [k for k in have if k not in set(expected)]
            errors.append('language %d (%s): plural keys differ from the %d-key set: missing %s; not in the set %s' %
                          (language, name, key_set, ', '.join(missing) or 'none', ', '.join(extra) or 'none'))
    if errors:
        raise_errors(errors)
    return entries


class Blob:
    def __init__(self):
        self.chunks = [bytearray()]
        self.offsets = {}
        self.add(b'')

    def add(self, text):
        offset = self.offsets.get(text)
        if offset is not None:
            return offset
        size = len(text) + 1
        if size > CHUNK - 1:
            raise DataError('a text of %d bytes is longer than the catalogue takes (%d)' % (len(text), CHUNK - 2))
        if len(self.chunks[-1]) + size > CHUNK - 1:
            self.chunks.append(bytearray())
        chunk = self.chunks[-1]
        offset = (len(self.chunks) - 1) * CHUNK + len(chunk)
        chunk += text + b'\0'
        self.offsets[text] = offset
        return offset


def c_literal_lines(data, width=100):
    """The bytes as C string-literal pieces, UTF-8 sequences kept whole and raw."""
    pieces = []
    current = bytearray()
    for b in data:
        if len(current) >= width and not 0x80 <= b < 0xC0:
            pieces.append('"%s"' % current.decode('utf-8'))
            current = bytearray()
        if b == 0x5C:
            current += b'\\\\'
        elif b == 0x22:
            current += b'\\"'
        elif b == 0x3F:
            current += b'\\?'
        elif b == 0x0A:
            current += b'\\n'
        elif 0x20 <= b < 0x7F or b >= 0x80:
            current.append(b)
        else:
            current += b'\\%03o' % b
    pieces.append('"%s"' % current.decode('utf-8'))
    return pieces


HEADER = '// Generated by tools/text_catalogue_gen/gen_text_catalogue.py from %s; do not edit.\n'


def blob_source(blob):
    out = [HEADER % 'text/data', '#include "text/languages/language_data.h"\n\n',
           '#include <cstddef>\n\n', 'namespace {\n\n',
           'constexpr std::size_t kChunk = %d;\n' % CHUNK,
           'const char kBlob[%d][kChunk] = {\n' % len(blob.chunks)]
    for chunk in blob.chunks:
        out.append('    // chunk\n')
        for piece in c_literal_lines(bytes(chunk)):
            out.append('    %s\n' % piece)
        out.append('    ,\n')
    out.append('};\n\n}  // namespace\n\n')
    out.append('const char* CatalogueTextAt(std::uint32_t offset) {\n'
               '    return &kBlob[offset / kChunk][offset % kChunk];\n}\n')
    return ''.join(out)


def numbers(values, per_line=16):
    return ''.join('    %s,\n' % ', '.join(str(v) for v in values[i:i + per_line])
                   for i in range(0, len(values), per_line))


def row_source(language, offsets):
    return ''.join([
        HEADER % ('text/data/lang_%02d.rows' % language),
        '#include "text/languages/language_data.h"\n\n',
        'namespace {\n\nconst std::uint32_t kOffsets[kCatalogueTextCount] = {\n',
        numbers(offsets),
        '};\n\n}  // namespace\n\n',
        'CatalogueRow CatalogueRowOfLanguage%d() { return CatalogueRow(kOffsets); }\n' % language])


def plural_source(language, entries):
    rows = ''.join('    {%s},\n' % ', '.join(str(v) for v in entry) for entry in entries)
    return ''.join([
        HEADER % ('text/data/lang_%02d.plural' % language),
        '#include "text/languages/language_data.h"\n\n',
        'namespace {\n\nconst PluralEntryOffsets kEntries[] = {\n', rows, '};\n\n}  // namespace\n\n',
        'PluralEntryList PluralEntriesOfLanguage%d() { return {kEntries, sizeof kEntries / sizeof kEntries[0]}; }\n'
        % language])


def write_if_changed(path, text):
    try:
        with open(path, encoding='utf-8', newline='') as f:
            if f.read() == text:
                return
    except OSError:
        pass
    tmp = path + '.tmp'
    with open(tmp, 'w', encoding='utf-8', newline='\n') as f:
        f.write(text)
    os.replace(tmp, path)


def slots(ranges):
    for first, last in ranges:
        yield from range(first, last + 1)


def is_private_use(text):
    return any(0xE000 <= ord(c) <= 0xF8FF for c in text.decode('utf-8'))


def check_structure(loaded, key_set_of):
    """The faults of the data sets against the structure every row and
    plural table keeps (what the counts of the texts leave to the data)."""
    errors = []
    every = {language for language, _, _ in loaded}
    full = {language for language in every if key_set_of[language] != 71}
    may_hold = {}
    for name, ranges, holders in SLOT_GROUPS:
        allowed = holders(full, every)
        for slot in slots(ranges):
            may_hold[slot] = (name, allowed)
    rows_of = {language: rows for language, rows, _ in loaded}
    english = rows_of.get(ENGLISH)

    def fault(language, index, problem):
        errors.append('language %d, text index %d (lang_%02d.rows line %d): %s' %
                      (language, index, language, index + 1, problem))

    for language, rows, plural in loaded:
        for index in slots(COMMON_EMPTY):
            if rows[index]:
                fault(language, index, 'must be empty (empty in every language)')
        unit = rows[UNIT_SLOT]
        if language in full and unit:
            fault(language, UNIT_SLOT, 'must be empty in a full-coverage row')
        if language not in full and not (len(unit) > 2 and unit.startswith(b'|') and unit.endswith(b'|')):
            fault(language, UNIT_SLOT, 'must hold a "|"-wrapped unit word in a reduced-coverage row')
        for index, (name, allowed) in may_hold.items():
            if rows[index] and language not in allowed:
                fault(language, index, 'must be empty (slot group %s holds texts only in languages %s)' %
                      (name, ', '.join(str(l) for l in sorted(allowed))))
        if english is not None:
            for index in range(NAME_BLOCK[0], NAME_BLOCK[1] + 1):
                if index != ENGLISH_NAME_SLOT and rows[index] != english[index]:
                    fault(language, index, 'language names are the same in every row (as in language %d)' %
                          ENGLISH)
        for index in PRIVATE_USE_SLOTS:
            if language in full and not is_private_use(rows[index]):
                fault(language, index, 'must hold a private-use character in a full-coverage row')
            if language not in full and rows[index]:
                fault(language, index, 'must be empty in a reduced-coverage row')
        for key, forms in plural:
            where = 'language %d, plural entry %s (lang_%02d.plural)' % (language, key, language)
            if key == EMPTY_FORMS_KEY:
                filled = [FORM_NAMES[i] for i in EMPTY_FORMS if forms[i]]
                if filled:
                    errors.append('%s: the %s form(s) must be empty' % (where, ', '.join(filled)))
            sets = {frozenset(PLACEHOLDER.findall(f.decode('utf-8'))) for f in forms if f}
            if len(sets) > 1:
                errors.append('%s: the forms hold different placeholders (%s)' %
                              (where, ' / '.join(sorted(' '.join(sorted('%%%s$%s' % p for p in s)) or 'none'
                                                        for s in sets))))
    if errors:
        raise_errors(errors)


FORM_NAMES = ('zero', 'one', 'two', 'few', 'many', 'other')


def load(data_dir, languages_def):
    languages = read_languages(languages_def)
    key_sets = read_key_sets(os.path.join(data_dir, 'plural_keys.tsv'))
    loaded = []
    errors = []
    for language, _, key_set in languages:
        if key_set not in key_sets:
            errors.append('language %d: no key set %d in plural_keys.tsv' % (language, key_set))
            continue
        try:
            rows = read_row(os.path.join(data_dir, 'lang_%02d.rows' % language), language)
            plural = read_plural(os.path.join(data_dir, 'lang_%02d.plural' % language), language,
                                 key_set, key_sets[key_set])
            loaded.append((language, rows, plural))
        except DataError as e:
            errors.append(str(e))
        except OSError as e:
            errors.append('language %d: cannot read %s (%s)' % (language, e.filename, e.strerror))
    if errors:
        raise DataError('\n'.join(errors))
    check_structure(loaded, {language: key_set for language, _, key_set in languages})
    return loaded


def generate(loaded, out_dir):
    blob = Blob()
    sources = {}
    for language, rows, plural in loaded:
        sources['lang_%02d_row.cpp' % language] = row_source(language, [blob.add(t) for t in rows])
    for language, rows, plural in loaded:
        entries = [[blob.add(key.encode())] + [blob.add(f) for f in forms] for key, forms in plural]
        sources['lang_%02d_plural.cpp' % language] = plural_source(language, entries)
    sources['catalogue_blob.cpp'] = blob_source(blob)
    os.makedirs(out_dir, exist_ok=True)
    for name, text in sorted(sources.items()):
        write_if_changed(os.path.join(out_dir, name), text)


def main():
    ap = argparse.ArgumentParser(description=__doc__.split('\n')[0])
    ap.add_argument('--data', default=DEFAULT_DATA, help='folder of the data files')
    ap.add_argument('--languages', default=DEFAULT_LANGUAGES, help='the catalogue language list (.def)')
    ap.add_argument('--out', help='folder for the generated sources')
    ap.add_argument('--check', action='store_true', help='check the data only; write nothing')
    args = ap.parse_args()
    if not args.check and not args.out:
        ap.error('give --out or --check')
    try:
        loaded = load(args.data, args.languages)
        if not args.check:
            generate(loaded, args.out)
    except DataError as e:
        for line in str(e).split('\n'):
            print('text catalogue: %s' % line, file=sys.stderr)
        return 1
    return 0


if __name__ == '__main__':
    sys.exit(main())
