#!/usr/bin/env python3
"""Stands in for the local IPC service that Talvo's IPC link connects to.

Listens on 127.0.0.1:11100 (--port to change; 0 takes a free port, named in
its first line), accepts Talvo's connection,
reads its client-name record (09 01 01) and answers 0A 01 64 (--refuse sends
0A 01 65, so Talvo reconnects). Then prints every record Talvo sends as
type, length and payload in hex; the head-up display settings arrive as
06 02 kind value, the start-up/shut-down messages as 07 01 value.

Lines typed on standard input are sent as they are, as hex bytes of whole
records (type, length, payload), e.g. "07 01 03 0F 01 0C" (two records in one
write); the end of the input ends the peer. Each line says what was sent.
Talvo reads what the service sends but acts on none of it beyond the answer
to its name (a record that does not parse is logged, the rest has no effect),
so the lines show on Talvo's side only as those log lines. A line typed while
no Talvo is connected, or that is not whole records, is not sent and says why. With --no-input it reads no input and serves until it is stopped
(scripts/run starts it so beside the program), each line it prints led by
--prefix.

With --hud PORT it passes each head-up display record it receives on to the
head-up display at 127.0.0.1:PORT (the program's stand-in for it, which
scripts/run's program listens with on 11102), as the car's IPC service does.
The last record of each kind is kept and all are sent again on every new
connection to the head-up display, so one that comes up later shows them;
until it can be reached it is tried again every half second.
"""

import argparse
import select
import socket
import sys


def records(data):
    """Splits bytes into (type, payload) records; a cut-off tail is returned apart."""
    out, pos = [], 0
    while pos + 2 <= len(data) and pos + 2 + data[pos + 1] <= len(data):
        out.append((data[pos], data[pos + 2:pos + 2 + data[pos + 1]]))
        pos += 2 + data[pos + 1]
    return out, data[pos:]


EFFECT = ('Talvo takes records from the IPC service but acts on none beyond the answer to its name; '
          'one that does not parse is logged')


def typed_records(line):
    """The bytes of a typed line and why they cannot be sent (None when they
    can): hex bytes of whole records."""
    try:
        data = bytes.fromhex(line)
    except ValueError:
        return None, 'not hex bytes: %r' % line
    got, rest = records(data)
    if rest:
        return None, 'not whole records (type, length, then that many bytes): %s' % data.hex(' ').upper()
    return data, None


def send_typed_line(conn, say=None, effect=''):
    """Sends a line typed on standard input as hex bytes and says what it
    sent, with `effect`, or why it did not (no connection: `conn` None);
    False at the end of the input."""
    say = say or (lambda text: print(text, flush=True))
    line = sys.stdin.readline()
    if not line:
        return False
    line = line.strip()
    if not line:
        return True
    data, why = typed_records(line)
    if why:
        say('%s; nothing sent' % why)
    elif conn is None:
        say('no Talvo connected yet; %s not sent' % data.hex(' ').upper())
    else:
        conn.sendall(data)
        got, _ = records(data)
        say('sent %s (%d record%s)%s' % (data.hex(' ').upper(), len(got), '' if len(got) == 1 else 's',
                                          '. ' + effect if effect else ''))
    return True


class HudRelay:
    """Passes the head-up display records (type 6) on to 127.0.0.1:port."""

    def __init__(self, port, say):
        self.port, self.say = port, say
        self.latest = {}  # kind -> the last record of that kind
        self.conn = None
        self.said_unreachable = False

    def waiting(self):
        """Whether records wait for the head-up display to be reached."""
        return self.conn is None and bool(self.latest)

    def take(self, payload):
        record = bytes([0x06, len(payload)]) + payload
        if payload:
            self.latest[payload[0]] = record
        if self.conn is None:
            self.reach()
        else:
            self.send(record)

    def reach(self):
        """Connects and sends every kept record."""
        try:
            self.conn = socket.create_connection(('127.0.0.1', self.port), timeout=1)
        except OSError as error:
            if not self.said_unreachable:
                self.say('head-up display: not reachable on 127.0.0.1:%d yet (%s), trying again'
                         % (self.port, error.strerror or error))
                self.said_unreachable = True
            return
        self.say('head-up display: passing its records on to 127.0.0.1:%d' % self.port)
        self.said_unreachable = False
        self.send(b''.join(self.latest[kind] for kind in sorted(self.latest)))

    def send(self, data):
        try:
            self.conn.sendall(data)
        except OSError:
            self.say('head-up display: connection lost, trying again')
            self.conn.close()
            self.conn = None


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument('--port', type=int, default=11100)
    parser.add_argument('--refuse', action='store_true', help='answer 0A 01 65 instead of accepting')
    parser.add_argument('--no-input', action='store_true', help='read no input; serve until stopped')
    parser.add_argument('--prefix', default='', help='text put before every line printed')
    parser.add_argument('--hud', type=int, metavar='PORT',
                        help='pass the head-up display records on to 127.0.0.1:PORT')
    args = parser.parse_args()

    def say(text):
        print(args.prefix + text, flush=True)

    server = socket.socket(socket.AF_INET, socket.SOCK_STREAM)
    server.setsockopt(socket.SOL_SOCKET, socket.SO_REUSEADDR, 1)
    try:
        server.bind(('127.0.0.1', args.port))
    except OSError as error:
        say('cannot listen on 127.0.0.1:%d: %s' % (args.port, error.strerror))
        return 1
    server.listen(1)
    say('listening on 127.0.0.1:%d' % server.getsockname()[1])
    watched = [] if args.no_input else [sys.stdin]
    relay = HudRelay(args.hud, say) if args.hud else None
    while True:
        # Lines typed while no Talvo is connected are answered, not kept.
        while True:
            ready, _, _ = select.select([server] + watched, [], [])
            if server in ready:
                break
            if not send_typed_line(None, say):
                return 0
        conn, peer = server.accept()
        say('connected from %s:%d' % peer)
        pending = b''
        answered = False
        try:
            while True:
                ready, _, _ = select.select([conn] + watched, [], [], 0.5 if relay and relay.waiting() else None)
                if relay and relay.waiting():
                    relay.reach()
                if sys.stdin in ready and not send_typed_line(conn, say, EFFECT):
                    return 0
                if conn in ready:
                    try:
                        data = conn.recv(65535)
                    except ConnectionError:
                        data = b''
                    if not data:
                        say('closed by Talvo')
                        break
                    got, pending = records(pending + data)
                    for kind, payload in got:
                        say('received %02X %02X %s' % (kind, len(payload), payload.hex(' ').upper()))
                        if relay and kind == 6:
                            relay.take(payload)
                        if not answered and kind == 9:
                            conn.sendall(bytes([0x0A, 0x01, 0x65 if args.refuse else 0x64]))
                            answered = True
                            if args.refuse:
                                break
                    if args.refuse and answered:
                        break
        finally:
            conn.close()


if __name__ == '__main__':
    try:
        sys.exit(main())
    except KeyboardInterrupt:
        sys.exit(130)
