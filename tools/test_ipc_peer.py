#!/usr/bin/env python3
"""The IPC service's stand-in, as scripts/run starts it beside the program
(no input, its lines led by a prefix): it answers the client name, prints
each record it is sent, and serves the next connection after one ends
(the program reconnects after every resume)."""
import os
import select
import socket
import subprocess
import sys
import unittest

sys.dont_write_bytecode = True  # nothing lands in the checkout
TOOL = os.path.join(os.path.dirname(os.path.abspath(__file__)), 'ipc_peer.py')


def read_exactly(conn, count):
    data = b''
    while len(data) < count:
        got = conn.recv(count - len(data))
        if not got:
            break
        data += got
    return data


class BesideTheProgram(unittest.TestCase):
    def setUp(self):
        self.peer = subprocess.Popen([sys.executable, '-B', TOOL, '--port', '0', '--no-input', '--prefix', 'ipc: '],
                                     stdin=subprocess.DEVNULL, stdout=subprocess.PIPE, universal_newlines=True)
        first = self.peer.stdout.readline().strip()
        self.assertTrue(first.startswith('ipc: listening on 127.0.0.1:'), first)
        self.port = int(first.rsplit(':', 1)[1])

    def tearDown(self):
        self.peer.terminate()
        self.peer.wait()
        self.peer.stdout.close()

    def line(self):
        return self.peer.stdout.readline().strip()

    def test_answers_prints_and_serves_again(self):
        for round_ in range(2):
            with self.subTest(connection=round_ + 1):
                conn = socket.create_connection(('127.0.0.1', self.port), timeout=30)
                self.assertTrue(self.line().startswith('ipc: connected from 127.0.0.1:'))
                conn.sendall(bytes([0x09, 0x01, 0x01]))
                self.assertEqual(read_exactly(conn, 3), bytes([0x0A, 0x01, 0x64]))
                self.assertEqual(self.line(), 'ipc: received 09 01 01')
                # A head-up display setting and a start-up/shut-down message in one write.
                conn.sendall(bytes([0x06, 0x02, 0x01, 0x05, 0x07, 0x01, 0x03]))
                self.assertEqual(self.line(), 'ipc: received 06 02 01 05')
                self.assertEqual(self.line(), 'ipc: received 07 01 03')
                conn.close()
                self.assertEqual(self.line(), 'ipc: closed by Talvo')
        self.assertIsNone(self.peer.poll())

    def test_a_taken_port_is_said_and_ends_it(self):
        other = subprocess.run([sys.executable, '-B', TOOL, '--port', str(self.port), '--no-input'],
                               stdin=subprocess.DEVNULL, stdout=subprocess.PIPE, universal_newlines=True, timeout=60)
        self.assertEqual(other.returncode, 1)
        self.assertIn('cannot listen on 127.0.0.1:%d' % self.port, other.stdout)


class PassingOnToTheHeadUpDisplay(unittest.TestCase):
    def test_head_up_display_records_reach_a_head_up_display_that_comes_up_later(self):
        hud = socket.socket()
        hud.bind(('127.0.0.1', 0))  # taken, not listening yet: a connection is refused
        hud_port = hud.getsockname()[1]
        peer = subprocess.Popen([sys.executable, '-B', TOOL, '--port', '0', '--no-input', '--hud', str(hud_port)],
                                stdin=subprocess.DEVNULL, stdout=subprocess.PIPE, universal_newlines=True)
        try:
            port = int(peer.stdout.readline().strip().rsplit(':', 1)[1])
            conn = socket.create_connection(('127.0.0.1', port), timeout=30)
            conn.sendall(bytes([0x09, 0x01, 0x01]))
            self.assertEqual(read_exactly(conn, 3), bytes([0x0A, 0x01, 0x64]))
            # Two settings, a brightness sent again and a start-up/shut-down message.
            conn.sendall(bytes([0x06, 0x02, 0x02, 0x07, 0x06, 0x02, 0x01, 0x05, 0x07, 0x01, 0x03,
                                0x06, 0x02, 0x01, 0x09]))
            while peer.stdout.readline().strip() != 'received 06 02 01 09':
                pass
            hud.listen(1)
            hud.settimeout(30)
            shown, _ = hud.accept()
            shown.settimeout(30)
            # The last of each kind, in the order of the kinds.
            self.assertEqual(read_exactly(shown, 8), bytes([0x06, 0x02, 0x01, 0x09, 0x06, 0x02, 0x02, 0x07]))
            conn.sendall(bytes([0x06, 0x02, 0x04, 0x01]))
            self.assertEqual(read_exactly(shown, 4), bytes([0x06, 0x02, 0x04, 0x01]))
            shown.close()
            conn.close()
        finally:
            peer.terminate()
            peer.wait()
            peer.stdout.close()
            hud.close()


class TypedLines(unittest.TestCase):
    """Each line typed says what became of it: sent (and that Talvo acts on
    none of the service's records beyond its answer), or why not."""

    def test_each_typed_line_says_what_became_of_it(self):
        peer = subprocess.Popen([sys.executable, '-B', TOOL, '--port', '0'], stdin=subprocess.PIPE,
                                stdout=subprocess.PIPE, universal_newlines=True)
        self.addCleanup(peer.stdout.close)
        self.addCleanup(peer.stdin.close)
        self.addCleanup(lambda: peer.poll() is None and (peer.kill(), peer.wait()))
        first = peer.stdout.readline().strip()
        port = int(first.rsplit(':', 1)[1])

        def typed(text):
            peer.stdin.write(text + '\n')
            peer.stdin.flush()
            ready, _, _ = select.select([peer.stdout], [], [], 30)
            self.assertTrue(ready, 'nothing said about the line %r' % text)
            return peer.stdout.readline().strip()

        self.assertEqual(typed('07 01 03'), 'no Talvo connected yet; 07 01 03 not sent')
        conn = socket.create_connection(('127.0.0.1', port), timeout=30)
        self.addCleanup(conn.close)
        self.assertTrue(peer.stdout.readline().startswith('connected from 127.0.0.1:'))
        cases = [
            ('07 01 03 0F 01 0C', 'sent 07 01 03 0F 01 0C (2 records). Talvo takes records from the IPC service '
                                  'but acts on none beyond the answer to its name; one that does not parse is logged',
             bytes([0x07, 0x01, 0x03, 0x0F, 0x01, 0x0C])),
            ('07 01', 'not whole records (type, length, then that many bytes): 07 01; nothing sent', b''),
            ('hello', "not hex bytes: 'hello'; nothing sent", b''),
        ]
        for text, said, arrived in cases:
            with self.subTest(line=text):
                self.assertEqual(typed(text), said)
                if arrived:
                    self.assertEqual(read_exactly(conn, len(arrived)), arrived)
        # Nothing of the refused lines reached the connection.
        conn.sendall(bytes([0x09, 0x01, 0x01]))
        self.assertEqual(read_exactly(conn, 3), bytes([0x0A, 0x01, 0x64]))
        peer.stdin.close()
        self.assertEqual(peer.wait(timeout=30), 0)


if __name__ == '__main__':
    unittest.main()
