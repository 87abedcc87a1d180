#!/usr/bin/env python3
"""The text-catalogue generator refuses faulty data, naming the language and
the text index or plural line, and leaves unchanged output alone.

Each case copies the checked-in data to a temporary folder, spoils one file
and runs the generator on the copy."""
import os
import shutil
import subprocess
import sys
import tempfile
import unittest

HERE = os.path.dirname(os.path.abspath(__file__))
GENERATOR = os.path.join(HERE, 'gen_text_catalogue.py')
ROOT = os.path.normpath(os.path.join(HERE, '..', '..'))
DATA = os.path.join(ROOT, 'text', 'data')
LANGUAGES = os.path.join(ROOT, 'text', 'languages', 'catalogue_languages.def')


def run(data, *extra):
    return subprocess.run([sys.executable, GENERATOR, '--data', data, '--languages', LANGUAGES] + list(extra),
                          stdout=subprocess.PIPE, stderr=subprocess.PIPE)


def replace_line(lines, number, new):
    lines[number - 1] = new
    return lines


def swap(lines, a, b):
    lines[a - 1], lines[b - 1] = lines[b - 1], lines[a - 1]
    return lines


class Refusals(unittest.TestCase):
    def setUp(self):
        self.dir = tempfile.mkdtemp()
        self.data = os.path.join(self.dir, 'data')
        shutil.copytree(DATA, self.data)

    def tearDown(self):
        shutil.rmtree(self.dir)

    def edit(self, name, change):
        path = os.path.join(self.data, name)
        with open(path, 'rb') as f:
            lines = f.read().split(b'\n')[:-1]
        lines = change(lines)
        with open(path, 'wb') as f:
            f.write(b''.join(line + b'\n' for line in lines))

    def assert_refused(self, cases):
        """Each (file, change, message): the changed file is refused with the message."""
        for name, change, message in cases:
            with self.subTest(message=message):
                shutil.copy(os.path.join(DATA, name), os.path.join(self.data, name))
                self.edit(name, change)
                result = run(self.data, '--check')
                self.assertEqual(result.returncode, 1)
                self.assertIn('text catalogue: ' + message, result.stderr.decode())

    def test_faulty_data_is_refused_with_language_and_place(self):
        with open(os.path.join(DATA, 'lang_08.plural'), 'rb') as f:
            plural_08 = f.read().split(b'\n')
        key_of_line_3 = plural_08[2].split(b'\t')[0].decode()
        cases = [
            ('lang_04.rows', lambda l: l[:-1],
             'language 4 (lang_04.rows): 18773 texts, expected 18774; text index 18773 is missing'),
            ('lang_04.rows', lambda l: l + [b''],
             'language 4 (lang_04.rows): 18775 texts, expected 18774; text index 18774 is one too many'),
            ('lang_04.rows', lambda l: replace_line(l, 101, b'a\0b'),
             'language 4, text index 100 (lang_04.rows line 101): NUL byte'),
            ('lang_04.rows', lambda l: replace_line(l, 101, b'caf\xc3'),
             'language 4, text index 100 (lang_04.rows line 101): invalid UTF-8 at byte 3'),
            ('lang_04.rows', lambda l: replace_line(l, 101, b'\xed\xa0\x80'),  # a UTF-16 surrogate
             'language 4, text index 100 (lang_04.rows line 101): invalid UTF-8 at byte 0'),
            ('lang_04.rows', lambda l: replace_line(l, 18774, b'a\\qb'),
             'language 4, text index 18773 (lang_04.rows line 18774): unknown escape "\\q"'),
            ('lang_04.rows', lambda l: replace_line(l, 5, b'a\tb'),
             'language 4, text index 4 (lang_04.rows line 5): tab'),
            ('lang_04.rows', lambda l: replace_line(l, 5, b'a\r'),
             'language 4, text index 4 (lang_04.rows line 5): carriage return'),
            ('lang_08.plural', lambda l: swap(l, 2, 3),
             'language 8, plural line 3 (lang_08.plural): key %s out of order' %
             plural_08[1].split(b'\t')[0].decode()),
            ('lang_08.plural', lambda l: l[:3] + [l[2]] + l[3:],
             'language 8, plural line 4 (lang_08.plural): key %s repeated' % key_of_line_3),
            ('lang_08.plural', lambda l: replace_line(l, 3, l[2] + b'\tx'),
             'language 8, plural line 3 (lang_08.plural): 8 fields, expected a key and 6 forms'),
            ('lang_08.plural', lambda l: replace_line(l, 3, l[2].replace(b'\t', b'\t\xff', 1)),
             'language 8, plural line 3 (lang_08.plural), form 0: invalid UTF-8'),
            ('lang_01.plural', lambda l: l[:2] + l[3:],
             'language 1 (lang_01.plural): plural keys differ from the 71-key set: missing %s; not in the set none'
             % key_of_line_3),
            ('lang_01.plural', lambda l: l + [b'zz_extra_csm\t\t\t\t\t\t'],
             'language 1 (lang_01.plural): plural keys differ from the 71-key set: missing none; '
             'not in the set zz_extra_csm'),
        ]
        self.assert_refused(cases)

    def test_data_that_breaks_the_structure_is_refused(self):
        def set_slot(index, text):
            return lambda l: replace_line(l, index + 1, text)

        def set_form(key, form, text):
            def change(lines):
                for i, line in enumerate(lines):
                    fields = line.split(b'\t')
                    if fields[0] == key.encode():
                        fields[1 + form] = text
                        lines[i] = b'\t'.join(fields)
                return lines
            return change

        cases = [
            ('lang_04.rows', set_slot(18773, b'x'),
             'language 4, text index 18773 (lang_04.rows line 18774): must be empty (empty in every language)'),
            ('lang_04.rows', set_slot(18692, b'|min|'),
             'language 4, text index 18692 (lang_04.rows line 18693): must be empty in a full-coverage row'),
            ('lang_01.rows', set_slot(18692, b'min'),
             'language 1, text index 18692 (lang_01.rows line 18693): must hold a "|"-wrapped unit word'),
            ('lang_08.rows', set_slot(18717, b'Reset'),
             'language 8, text index 18717 (lang_08.rows line 18718): must be empty (slot group M holds texts '
             'only in languages 0, 1, 2, 3, 4, 5, 6, 7, 9, 10, 11, 14, 16, 17,'),
            ('lang_04.rows', set_slot(7640, b'x'),
             'language 4, text index 7640 (lang_04.rows line 7641): must be empty (slot group C holds texts '
             'only in languages 22)'),
            ('lang_04.rows', set_slot(9670, b'Srpski'),
             'language 4, text index 9670 (lang_04.rows line 9671): language names are the same in every row'),
            ('lang_04.rows', set_slot(2843, b'Press OK'),
             'language 4, text index 2843 (lang_04.rows line 2844): must hold a private-use character'),
            ('lang_01.rows', set_slot(2844, b'x'),
             'language 1, text index 2844 (lang_01.rows line 2845): must be empty in a reduced-coverage row'),
            ('lang_08.plural', set_form('phone_23_0Z_new_messages_number_csm', 3, b'%1$s new'),
             'language 8, plural entry phone_23_0Z_new_messages_number_csm (lang_08.plural): '
             'the few form(s) must be empty'),
            ('lang_08.plural', set_form('virtualcontrols_1_5_6_1_OptionCharCount_csm', 5, b'%2$d of %1$d'),
             'language 8, plural entry virtualcontrols_1_5_6_1_OptionCharCount_csm (lang_08.plural): '
             'the forms hold different placeholders'),
        ]
        self.assert_refused(cases)

    def test_missing_line_end_and_missing_file(self):
        path = os.path.join(self.data, 'lang_05.rows')
        with open(path, 'ab') as f:
            f.write(b'x')
        os.remove(os.path.join(self.data, 'lang_06.plural'))
        err = run(self.data, '--check').stderr.decode()
        self.assertIn('language 5 (lang_05.rows): the last line has no line end', err)
        self.assertIn('language 6: cannot read %s' % os.path.join(self.data, 'lang_06.plural'), err)


class Output(unittest.TestCase):
    def test_unchanged_output_is_left_alone_and_a_change_rewrites_only_what_it_touches(self):
        with tempfile.TemporaryDirectory() as out:
            self.assertEqual(run(DATA, '--out', out).returncode, 0)
            names = sorted(os.listdir(out))
            self.assertEqual(len(names), 1 + 2 * 37)
            stamps = {n: os.stat(os.path.join(out, n)).st_mtime_ns for n in names}
            os.utime(os.path.join(out, 'lang_08_row.cpp'), ns=(1, 1))
            self.assertEqual(run(DATA, '--out', out).returncode, 0)
            # Same content: not rewritten, whatever its time stamp.
            self.assertEqual(os.stat(os.path.join(out, 'lang_08_row.cpp')).st_mtime_ns, 1)
            for n in names:
                if n != 'lang_08_row.cpp':
                    self.assertEqual(os.stat(os.path.join(out, n)).st_mtime_ns, stamps[n], n)


if __name__ == '__main__':
    unittest.main()
