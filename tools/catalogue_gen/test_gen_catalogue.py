#!/usr/bin/env python3
"""The catalogue generator refuses a catalogue row that differs from the
application rows (app_rows_net1.tsv); place_rows.py puts a moved row back
within the statistics, and the checked-in placement is its own; the sender
tool places the application's rows where the vehicle carries them.

Each refusal copies the checked-in data to a temporary folder, spoils one cell
and runs the generator's check on the copy."""
import os
import shutil
import subprocess
import sys
import tempfile
import unittest

sys.dont_write_bytecode = True  # nothing lands in the checkout
HERE = os.path.dirname(os.path.abspath(__file__))
DATA = os.path.join(HERE, 'data')
sys.path.insert(0, os.path.dirname(HERE))
import vdata_send  # noqa: E402


def run(script, *args):
    return subprocess.run([sys.executable, '-B', os.path.join(HERE, script)] + list(args),
                          stdout=subprocess.PIPE, stderr=subprocess.PIPE, universal_newlines=True)


def set_cell(path, row_id, column, value):
    """Sets one cell of the row with the id; the rest of the file stays as it is."""
    with open(path, newline='') as f:
        lines = f.read().split('\n')
    header = None
    for i, line in enumerate(lines):
        if not line or line.startswith('#'):
            continue
        cells = line.split('\t')
        if header is None:
            header = cells
            continue
        if cells[0] == str(row_id):
            cells[header.index(column)] = value
            lines[i] = '\t'.join(cells)
            break
    else:
        raise AssertionError('no row %s in %s' % (row_id, path))
    with open(path, 'w', newline='') as f:
        f.write('\n'.join(lines))


class Data(unittest.TestCase):
    def setUp(self):
        self.dir = tempfile.mkdtemp()
        self.data = os.path.join(self.dir, 'data')
        shutil.copytree(DATA, self.data)

    def tearDown(self):
        shutil.rmtree(self.dir)

    def test_check_refuses_a_row_that_differs_from_the_application_rows(self):
        self.assertEqual(run('gen_catalogue.py', '--data', self.data, '--check').returncode, 0)
        cases = [
            # The regression this check exists for: a diagnostic slot moved out of its frame.
            ('signals_net1.tsv', 950, 'frame', '1530', 'DM1Name frame is 1530, the application rows give 1500'),
            ('signals_net1.tsv', 5203, 'startBit', '27', 'VwgVwprtZoomBtnSeltd startBit is 27, the application rows give 26'),
            ('signals_net1.tsv', 6678, 'maskSignalId', '0', 'maskSignalId is 0, the application rows give 14957'),
            ('signals_net1.tsv', 4337, 'factor', '0.02', 'factor is 0.02, the application rows give 0.01'),
            ('app_rows_net1.tsv', 3433, 'name', 'RPARS_Left', 'name RPARS_Lt, the application rows give RPARS_Left'),
            ('app_rows_net1.tsv', 4983, 'id', '7135', 'id 7135: no network-1 row has this id'),
        ]
        for name, row_id, column, value, message in cases:
            with self.subTest(message=message):
                path = os.path.join(self.data, name)
                shutil.copy(os.path.join(DATA, name), path)
                set_cell(path, row_id, column, value)
                result = run('gen_catalogue.py', '--data', self.data, '--check')
                self.assertEqual(result.returncode, 1, result.stderr)
                self.assertIn(message, result.stderr)
                shutil.copy(os.path.join(DATA, name), path)

    def test_the_placer_puts_a_moved_row_back_and_keeps_the_statistics(self):
        path = os.path.join(self.data, 'signals_net1.tsv')
        set_cell(path, 950, 'frame', '1530')  # DM1Name out of its frame, as a careless edit would leave it
        placed = run('place_rows.py', '--data', self.data)
        self.assertEqual(placed.returncode, 0, placed.stderr)
        self.assertIn('(1 of them fixed rows back in their frames)', placed.stdout)
        out = os.path.join(self.dir, 'out')
        os.mkdir(out)
        made = run('gen_catalogue.py', '--data', self.data, '--out', out)
        self.assertEqual(made.returncode, 0, made.stderr)  # every rule and statistic holds
        with open(path) as f:
            rows = [line.rstrip('\n').split('\t') for line in f if not line.startswith('#')]
        self.assertEqual(rows[1 + [r[0] for r in rows[1:]].index('950')][rows[0].index('frame')], '1500')

    def test_the_checked_in_placement_is_the_placers(self):
        result = run('place_rows.py', '--data', self.data, '--dry-run')
        self.assertEqual(result.returncode, 0, result.stderr)
        self.assertIn('rows in another frame: 0 ', result.stdout)
        self.assertIn('start bits changed: []', result.stdout)

    def test_the_sender_tool_places_the_diagnostic_slots_in_their_frame(self):
        # Slot k is byte k-1 of frame 1500: name in bits 7 to 3, status in bit 1.
        frames = vdata_send.signal_frames(['DM1Name=31', 'DM4Name=5', 'DM4Status=1', 'DM8Status=1'])
        self.assertEqual(frames, [(1500, bytes([0xF8, 0, 0, 0x2A, 0, 0, 0, 0x02]))])


if __name__ == '__main__':
    unittest.main()
