#!/usr/bin/env python3
"""The vehicle-data sender sends what was asked or nothing: a value that its
signal's field cannot hold, a number in a form it does not read, an unknown
signal or a bad line of a vehicle file ends the tool with a non-zero exit and
a message naming the range or the file and line, before any packet goes out.
Byte runs are placed from the top bit of their first byte. A signal sent on
its own changes only itself: its frame's other signals go out as the tool
last sent them, or as the sample vehicle has them."""
import os
import socket
import subprocess
import sys
import tempfile
import time
import unittest

sys.dont_write_bytecode = True  # nothing lands in the checkout
HERE = os.path.dirname(os.path.abspath(__file__))
TOOL = os.path.join(HERE, 'vdata_send.py')
sys.path.insert(0, HERE)
import vdata_send  # noqa: E402


def vdata_send_records(packet):
    """(frame id, data) of the records of a frame-list packet."""
    records, pos = [], 3
    while packet[0] == vdata_send.FRAME_LIST and pos + 3 <= len(packet):
        n = packet[pos + 2]
        records.append((packet[pos] | packet[pos + 1] << 8, packet[pos + 3:pos + 3 + n]))
        pos += 3 + n
    return records


def get_raw(payload, start, length):
    """The `length` bits at `start` as put_raw writes them."""
    value, bit = 0, start
    for _ in range(length):
        value = value << 1 | (payload[bit // 8] >> (bit % 8)) & 1
        bit = bit + 15 if bit % 8 == 0 else bit - 1
    return value


class Refusals(unittest.TestCase):
    def setUp(self):
        # The program's socket stands in: whatever the tool sends lands here.
        self.receiver = socket.socket(socket.AF_INET, socket.SOCK_DGRAM)
        self.receiver.bind(('127.0.0.1', 0))
        self.receiver.setblocking(False)
        self.dir = tempfile.TemporaryDirectory()

    def tearDown(self):
        self.receiver.close()
        self.dir.cleanup()

    def run_tool(self, *args, memory=None):
        port = str(self.receiver.getsockname()[1])
        memory = memory or os.path.join(self.dir.name, 'sent.frames')
        # A run blocked on a file (a FIFO) is ended, failing the test, in
        # seconds; a run takes a fraction of one.
        return subprocess.run([sys.executable, '-B', TOOL, '--port', port, '--memory', memory] + list(args),
                              stdout=subprocess.PIPE, stderr=subprocess.PIPE, universal_newlines=True, timeout=10)

    def received(self):
        # Datagrams on the loopback are in the socket's buffer once sendto
        # returns, so after the tool has ended all it sent is here.
        packets = []
        while True:
            try:
                packets.append(self.receiver.recv(65536))
            except BlockingIOError:
                return packets

    def vehicle_file(self, name, content):
        path = os.path.join(self.dir.name, name)
        with open(path, 'wb') as f:
            f.write(content)
        return path

    def test_a_value_or_signal_that_cannot_be_sent_is_refused_with_its_range_or_place(self):
        cases = [
            # VMMP_VehMtnMvmtStatAuth is a 3-bit field: 11 was sent as 3 (reverse).
            (['--signal', 'VMMP_VehMtnMvmtStatAuth=11'],
             '--signal VMMP_VehMtnMvmtStatAuth=11: VMMP_VehMtnMvmtStatAuth takes 0 to 7 (a 3-bit field), not 11'),
            (['--signal', 'VMMP_VehMtnMvmtStatAuth=-1'], 'takes 0 to 7 (a 3-bit field), not -1'),
            (['--signal', 'VMMP_VehMtnMvmtStatAuth=%d' % 2**70], 'takes 0 to 7 (a 3-bit field), not %d' % 2**70),
            (['--signal', 'VMMP_VehMtnMvmtStatAuth=1_1'], "not a whole number: '1_1'"),
            (['--signal', 'VMMP_VehMtnMvmtStatAuth='], "not a whole number: ''"),
            (['--signal', 'BkupSysPwrMode_PCSM=%d' % 2**64], 'BkupSysPwrMode_PCSM takes 0 to 18446744073709551615'),
            (['--signal', 'NoSuchSignal=1'], '--signal NoSuchSignal=1: unknown network-1 signal: NoSuchSignal'),
            (['--signal', 'ImsrvSndKey=1'], 'ImsrvSndKey is 384 bits long'),
            # A good value before it does not go out alone.
            (['--signal', 'VMMP_VehMtnMvmtStatAuth=1', '--signal', 'VMMP_VehMtnMvmtStatAuth=8'], 'not 8'),
            (['--single', '0x5A0:17F'], '--single 0x5A0:17F'),
            (['--frame', '0x10000:00'], 'a frame id takes 0 to 0xFFFF, not 65536'),
            (['--file', self.vehicle_file('unknown.txt', b'VMMP_VehMtnMvmtStatAuth=1\n\n# a comment\nNoSuchSignal=2\n')],
             'unknown.txt:4: unknown network-1 signal: NoSuchSignal'),
            (['--file', self.vehicle_file('range.txt', b'VMMP_VehMtnMvmtStatAuth=1\nVMMP_VehMtnMvmtStatAuth=9  # far\n')],
             'range.txt:2: VMMP_VehMtnMvmtStatAuth takes 0 to 7 (a 3-bit field), not 9'),
            (['--file', self.vehicle_file('form.txt', b'VMMP_VehMtnMvmtStatAuth 1\n')], 'form.txt:1: not SIGNAL=VALUE'),
            (['--file', self.vehicle_file('latin.txt', b'VMMP_VehMtnMvmtStatAuth=\xff\n')], 'latin.txt is not UTF-8 text'),
            # Only one mark at the very start is no part of the text.
            (['--file', self.vehicle_file('marks.txt', b'\xef\xbb\xbf\xef\xbb\xbfVMMP_VehMtnMvmtStatAuth=1\n')],
             'marks.txt:1: unknown network-1 signal'),
        ]
        for args, message in cases:
            with self.subTest(args=args):
                with self.assertRaises(vdata_send.Refused) as refused:
                    vdata_send.build_packets(vdata_send.parse_args(args))
                self.assertIn(message, str(refused.exception))

    def test_long_names_and_numbers_are_refused_without_echoing_them_whole(self):
        # A command line argument holds at most 128 KB; a file holds the megabyte.
        named = self.vehicle_file('named.txt', b'N' * 1000000 + b'=1\n')
        digits = '1' * 4301
        cases = [
            (['--signal', 'N' * 100000 + '=1'], 'unknown network-1 signal: ' + 'N' * 32 + '... (100000 characters)'),
            (['--file', named], 'named.txt:1: unknown network-1 signal: ' + 'N' * 32 + '... (1000000 characters)'),
            # Beyond Python's own limit of decimal digits: out of the field's range, not "no whole number".
            (['--signal', 'VMMP_VehMtnMvmtStatAuth=' + digits],
             "takes 0 to 7 (a 3-bit field), not '%s'... (4301 characters)" % digits[:32]),
            (['--signal', 'VMMP_VehMtnMvmtStatAuth=-0x' + 'f' * 5000], 'takes 0 to 7 (a 3-bit field), not '),
            (['--signal', 'VMMP_VehMtnMvmtStatAuth=' + 'x' * 100000], 'not a whole number: '),
            (['--frame', digits + ':00'], 'a frame id takes 0 to 0xFFFF, not '),
            (['--raw', 'C1' * 50000 + '0'], 'odd number of hex digits: '),
        ]
        for args, message in cases:
            with self.subTest(args=[a[:40] for a in args]):
                result = self.run_tool(*args)
                # A failure shows the start of what was written, not all of it.
                self.assertEqual(result.returncode, 1, result.stderr[:400])
                self.assertTrue(message in result.stderr, result.stderr[:400])
                self.assertLess(len(result.stderr), 400, result.stderr[:400])
                self.assertNotIn('Traceback', result.stderr)
                self.assertEqual(self.received(), [])

    def test_a_signal_sent_alone_keeps_the_other_signals_of_its_frame(self):
        def record(packets, frame_id):
            for packet in packets:
                for fid, data in vdata_send_records(packet):
                    if fid == frame_id:
                        return data
            self.fail('frame %d not sent' % frame_id)

        def field_value(data, name):
            field = vdata_send.Field(vdata_send.catalogue().by_key[name])
            return get_raw(data, field.start, field.bits)

        sample = dict(vdata_send.signal_frames(vdata_send.read_state_file(vdata_send.SAMPLE_VEHICLE)))
        # The right temperature shares the left one's frame: sent alone, the
        # left one leaves the right at the sample vehicle's value.
        result = self.run_tool('--signal', 'IndTmpStngLvlFL=23')
        self.assertEqual(result.returncode, 0, result.stderr)
        temperatures = record(self.received(), 932)
        self.assertEqual(field_value(temperatures, 'IndTmpStngLvlFL'), 23)
        self.assertEqual(field_value(temperatures, 'IndTmpStngLvlFR'), field_value(sample[932], 'IndTmpStngLvlFR'))
        self.assertNotEqual(field_value(sample[932], 'IndTmpStngLvlFR'), 0)

        # After the sample vehicle: the auto high beam's frame keeps the dome
        # light's, fog lights' and cargo lamp's availabilities the file sent.
        self.assertEqual(self.run_tool('--file', vdata_send.SAMPLE_VEHICLE).returncode, 0)
        self.received()
        result = self.run_tool('--signal', 'VCAHBS_CurrSeltnVal=1')
        self.assertEqual(result.returncode, 0, result.stderr)
        lights = record(self.received(), 1184)
        expected = bytearray(sample[1184])
        field = vdata_send.Field(vdata_send.catalogue().by_key['VCAHBS_CurrSeltnVal'])
        vdata_send.put_raw(expected, field.start, field.bits, 1)
        self.assertEqual(lights, bytes(expected))
        self.assertGreater(sum(bin(b).count('1') for b in sample[1184]), 2, 'the frame carries other signals')

        # What the tool sent last counts, not the sample: a frame given whole,
        # then one of its signals.
        whole = bytes(range(1, len(sample[1184]) + 1))
        self.assertEqual(self.run_tool('--frame', '1184:' + whole.hex()).returncode, 0)
        self.received()
        self.assertEqual(self.run_tool('--signal', 'VCAHBS_CurrSeltnVal=2').returncode, 0)
        expected = bytearray(whole)
        vdata_send.put_raw(expected, field.start, field.bits, 2)
        self.assertEqual(record(self.received(), 1184), bytes(expected))

        # Raw packets are sent as they are and change nothing kept.
        self.assertEqual(self.run_tool('--raw', 'C1 05 01 A0 04 01 00').returncode, 0)
        self.received()
        self.assertEqual(self.run_tool('--signal', 'VCAHBS_CurrSeltnVal=2').returncode, 0)
        self.assertEqual(record(self.received(), 1184), bytes(expected))

    def test_the_tool_ends_with_the_refusal_before_sending_anything(self):
        path = self.vehicle_file('vehicle.txt', b'VMMP_VehMtnMvmtStatAuth=1\nNoSuchSignal=2\n')
        for args, message in [(['--signal', 'VMMP_VehMtnMvmtStatAuth=11'], 'not 11'),
                              (['--file', path], 'vehicle.txt:2: unknown network-1 signal: NoSuchSignal')]:
            with self.subTest(args=args):
                result = self.run_tool(*args)
                self.assertEqual(result.returncode, 1)
                self.assertIn(message, result.stderr)
                self.assertNotIn('Traceback', result.stderr)
                self.assertEqual(self.received(), [])

    def test_a_fifo_or_a_folder_in_a_files_place_is_named_without_waiting(self):
        kinds = [('a FIFO', os.mkfifo, 'a FIFO, not a regular file'), ('a folder', os.mkdir, 'Is a directory')]
        for what, make, reason in kinds:
            with self.subTest(what=what, file='vehicle file'):
                path = os.path.join(self.dir.name, 'vehicle ' + what)
                make(path)
                result = self.run_tool('--file', path)
                self.assertEqual(result.returncode, 1)
                self.assertIn('cannot read %s: %s' % (path, reason), result.stderr)
                self.assertEqual(self.received(), [])
            with self.subTest(what=what, file='memory'):
                memory = os.path.join(self.dir.name, 'memory ' + what)
                make(memory)
                result = self.run_tool('--signal', 'VMMP_VehMtnMvmtStatAuth=1', memory=memory)
                self.assertEqual(result.returncode, 0, result.stderr)
                self.assertIn('what was sent before is not read from %s (%s)' % (memory, reason), result.stderr)
                self.assertEqual(len(self.received()), 1)

    def test_a_byte_order_mark_opens_a_vehicle_file_like_any_other(self):
        path = self.vehicle_file('marked.txt', b'\xef\xbb\xbfVMMP_VehMtnMvmtStatAuth=3\n')
        result = self.run_tool('--file', path)
        self.assertEqual(result.returncode, 0, result.stderr)
        expected = vdata_send.frame_list_packets(vdata_send.signal_frames(['VMMP_VehMtnMvmtStatAuth=3']))
        self.assertEqual(self.received(), expected)

    def test_the_fields_edges_are_sent(self):
        # A signed field takes its negative half; the edges of each field go out whole.
        cases = [
            ('VMMP_VehMtnMvmtStatAuth', 7),
            ('VMMP_VehMtnMvmtStatAuth', 0),
            ('BkupSysPwrMode_PCSM', 2**64 - 1),
        ]
        signed = next(row for row in vdata_send.catalogue().by_key.values()
                      if vdata_send.Field(row).signed and row['frame'].strip())
        field = vdata_send.Field(signed)
        cases += [(signed['name'], field.lowest), (signed['name'], field.highest)]
        for name, value in cases:
            with self.subTest(name=name, value=value):
                frames = vdata_send.signal_frames(['%s=%d' % (name, value)])
                self.assertEqual(len(frames), 1)
        self.assertEqual(field.raw(-1), (1 << field.bits) - 1)
        with self.assertRaises(vdata_send.Refused):
            field.raw(field.lowest - 1)

    def test_byte_runs_run_from_the_top_bit_of_their_first_byte(self):
        frames = vdata_send.signal_frames(['BkupSysPwrMode_PCSM=0x0102030405060708', 'VehIdNmDig2_9=0x4142434445464748',
                                           'VehIdNmDig1=0x5A'])
        self.assertEqual(frames, [(735, bytes(range(1, 9))), (1057, b'ABCDEFGH'), (1483, b'\0' * 7 + b'Z')])


class WhatItSays(unittest.TestCase):
    """A send says what it sent and where; what cannot be sent (a frame
    without bytes, a repeat below 1, a TCP port taken, nobody connecting,
    nobody listening) is refused in one line with a non-zero exit."""

    def setUp(self):
        self.dir = tempfile.TemporaryDirectory()
        self.memory = os.path.join(self.dir.name, 'sent.frames')

    def tearDown(self):
        self.dir.cleanup()

    def run_tool(self, *args):
        return subprocess.run([sys.executable, '-B', TOOL, '--memory', self.memory] + list(args),
                              stdout=subprocess.PIPE, stderr=subprocess.PIPE, universal_newlines=True, timeout=20)

    def assert_one_line_refusal(self, result, text):
        self.assertNotEqual(result.returncode, 0, result.stdout)
        lines = [line for line in result.stderr.splitlines() if not line.startswith('vdata_send: waiting')]
        self.assertEqual(len(lines), 1, result.stderr)
        self.assertIn(text, lines[0])

    def test_a_send_names_what_it_sent_and_where(self):
        with socket.socket(socket.AF_INET, socket.SOCK_DGRAM) as receiver:
            receiver.bind(('127.0.0.1', 0))
            port = receiver.getsockname()[1]
            result = self.run_tool('--port', str(port), '--frame', '0x769:0100000000000000', '--repeat', '2',
                                   '--interval-ms', '0')
            self.assertEqual(result.returncode, 0, result.stderr)
            self.assertEqual(result.stdout.strip(),
                             'vdata_send: sent 1 packet of 1 frame record (0x769), 2 times to 127.0.0.1:%d' % port)

    def test_refusals_are_one_line_and_send_nothing(self):
        taken = socket.socket()
        taken.bind(('127.0.0.1', 0))
        taken.listen(1)
        free = socket.socket(socket.AF_INET, socket.SOCK_DGRAM)
        free.bind(('127.0.0.1', 0))
        nobody = free.getsockname()[1]
        free.close()  # nobody listens on this port now
        self.addCleanup(taken.close)
        cases = [
            (['--frame', '769'], 'a frame record needs its bytes'),
            (['--frame', '769:'], 'a frame record needs its bytes'),
            (['--single', '0x5A0:7F'], 'frame 0x5A0 has 8 bytes, and the program decodes a single value only'),
            (['--repeat', '-1', '--frame', '0x769:01'], 'argument --repeat: takes 1 or more, not -1'),
            (['--repeat', '0', '--frame', '0x769:01'], 'argument --repeat: takes 1 or more, not 0'),
            (['--tcp', '--port', str(taken.getsockname()[1]), '--frame', '0x769:01'], 'cannot listen on 127.0.0.1:'),
            (['--tcp', '--port', '0', '--wait-s', '0.2', '--frame', '0x769:01'], 'did not connect to 127.0.0.1:'),
            (['--port', str(nobody), '--frame', '0x769:01'], 'but nobody listens there'),
        ]
        for args, text in cases:
            with self.subTest(args=' '.join(args)):
                result = self.run_tool(*args)
                self.assert_one_line_refusal(result, text)
                self.assertNotIn('Traceback', result.stderr)

    def test_a_tcp_send_says_what_went_to_the_program(self):
        ready = os.path.join(self.dir.name, 'port')
        tool = subprocess.Popen([sys.executable, '-B', TOOL, '--memory', self.memory, '--tcp', '--port', '0',
                                 '--ready-file', ready, '--split', '--linger-ms', '0',
                                 '--frame', '0x5A0:0102030405060708'],
                                stdout=subprocess.PIPE, stderr=subprocess.PIPE, universal_newlines=True)
        try:
            for _ in range(200):
                if os.path.exists(ready) and open(ready).read().endswith('\n'):
                    break
                self.assertIsNone(tool.poll(), 'the tool ended before listening')
                time.sleep(0.05)
            port = int(open(ready).read())
            with socket.create_connection(('127.0.0.1', port), timeout=10) as client:
                data = b''
                while len(data) < 1 + 3 + 3 + 8:
                    chunk = client.recv(64)
                    if not chunk:
                        break
                    data += chunk
            out, err = tool.communicate(timeout=10)
        finally:
            if tool.poll() is None:
                tool.kill()
                tool.communicate()
        self.assertEqual(tool.returncode, 0, err)
        self.assertEqual(data[1:], vdata_send.frame_list_packet([(0x5A0, bytes(range(1, 9)))]))
        self.assertEqual(out.strip(), 'vdata_send: sent 1 packet of 1 frame record (0x5A0) over TCP on '
                                      '127.0.0.1:%d, each in two pieces' % port)


if __name__ == '__main__':
    unittest.main()
