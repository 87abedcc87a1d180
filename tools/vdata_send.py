#!/usr/bin/env python3
"""Sends vehicle-data packets to a running Talvo (a development stand-in for
the vehicle-data service).

Packets go as UDP datagrams to 127.0.0.1:21000, or, with --tcp, over a TCP
connection that Talvo opens to 127.0.0.1:20001: the tool listens there, waits
for Talvo to connect and writes each packet after one length byte.

What to send (repeatable; the frame records go in as few packets as hold them):
  --signal NAME_OR_ID=RAW   a network-1 signal's raw field, placed in its frame
                            by the catalogue data (tools/catalogue_gen/data);
                            the frame's other signals keep their values
  --frame ID:HEX            a whole frame record, e.g. --frame 0x2A1:0300000000000000
  --single ID:HEX           a single-value packet (kind 0xC4) of one data byte,
                            for a frame the catalogue gives one byte
  --raw HEX                 the packet bytes as they are (for malformed input)
  --file PATH               a vehicle-state file: SIGNAL=RAW lines, # comments;
                            each frame's signals go in one record (the signals
                            the file does not name read 0), and the records in
                            as few packets as hold them

A frame is sent whole, so --signal sends the signal's frame with its other
signals as the tool last sent them to the program (with --signal, --frame or
--file), or, for a frame the tool has not sent yet, as the sample vehicle
(sample/vehicle_state.txt) has them. What was sent is remembered in a file per
program (--memory; by default one per network namespace in the user's runtime
folder, shared by UDP and TCP at their default ports). --single and --raw are
sent as they are and not remembered.

RAW is a whole number in decimal, or in hex with 0x (0b and 0o also do). A
value that the signal's field cannot hold (more bits than the field has, a
negative value in a field without sign) is refused with the field's range, and
nothing is sent; so is an unknown signal, with its file and line where a file
names it. Signals of more than 32 bits at the start of their frame, and those
the catalogue marks as byte runs, run from the top bit of their first byte:
their value is the bytes, first byte most significant (--signal
VehIdNmDig2_9=0x4142434445464748 sends "ABCDEFGH").

It says in one line what it sent and where; when nobody listens on the UDP
port, or Talvo does not connect to the TCP port within --wait-s, it says so
and ends with 1. What it cannot send is refused in one line before anything
goes out (exit 1, or 2 for a wrong argument).

Examples:
  tools/vdata_send.py --signal VMMP_VehMtnMvmtStatAuth=3
  tools/vdata_send.py --tcp --split --frame 0x5A0:0102030405060708
  tools/vdata_send.py --repeat 100 --interval-ms 10 --signal 4983=1
  tools/vdata_send.py --file sample/vehicle_state.txt
"""

import argparse
import csv
import errno
import fcntl
import os
import re
import socket
import stat
import sys
import tempfile
import time

HERE = os.path.dirname(os.path.abspath(__file__))
DATA = os.path.join(HERE, 'catalogue_gen', 'data')
SAMPLE_VEHICLE = os.path.join(HERE, '..', 'sample', 'vehicle_state.txt')
FRAME_LIST = 0xC1
SINGLE_VALUE = 0xC4
UDP_PORT, TCP_PORT = 21000, 20001


def read_tsv(name):
    with open(os.path.join(DATA, name), newline='') as f:
        return list(csv.DictReader((line for line in f if not line.startswith('#')), delimiter='\t'))


def read_regular_text(path, **decoding):
    """The text of the regular file at `path`, decoded as `decoding` says
    (open's encoding and errors). Something else in its place raises OSError
    naming what it is: a FIFO is opened without waiting for a writer, which
    may never come, and is not read."""
    fd = os.open(path, os.O_RDONLY | os.O_NONBLOCK | os.O_NOCTTY | os.O_CLOEXEC)
    try:
        mode = os.fstat(fd).st_mode
        if stat.S_ISDIR(mode):
            raise IsADirectoryError(errno.EISDIR, os.strerror(errno.EISDIR), path)
        if not stat.S_ISREG(mode):
            kind = 'a FIFO' if stat.S_ISFIFO(mode) else 'a socket' if stat.S_ISSOCK(mode) else 'a device'
            raise OSError(errno.EINVAL, kind + ', not a regular file', path)
        os.set_blocking(fd, True)
        with open(fd, closefd=False, **decoding) as f:
            return f.read()
    finally:
        os.close(fd)


class Refused(Exception):
    """What was asked cannot be sent as asked; nothing is sent."""


class TooLarge(Exception):
    """A whole number far beyond any field (and any frame id)."""


# A refusal names what it refuses without echoing a megabyte of it: a text
# longer than this shows its start and its length.
_SHOWN = 64


def brief(text):
    """`text` for a message as it is, or its start and its length."""
    if len(text) <= _SHOWN:
        return text
    return '%s... (%d characters)' % (text[:_SHOWN // 2], len(text))


def shown(text):
    """`text` quoted for a message, or its start quoted and its length."""
    if len(text) <= _SHOWN:
        return repr(text)
    return '%r... (%d characters)' % (text[:_SHOWN // 2], len(text))


_NUMBER = re.compile(r'[+-]?(?:0[xX][0-9a-fA-F]+|0[bB][01]+|0[oO][0-7]+|[0-9]+)\Z')
# Significant digits past which a number is beyond 2^128 in every base, far
# past the 64 bits of the longest field; such a number is not converted (a
# decimal of thousands of digits takes long, and Python refuses it).
_MOST_DIGITS = {10: 40, 16: 32, 8: 43, 2: 128}


def parse_int(text):
    """A whole number: decimal, or hex, binary or octal with its prefix. No
    digit separators, blanks or other forms (Python's own reading takes 1_1
    as 11). ValueError for anything else, TooLarge for a number of more
    digits than any field takes."""
    text = text.strip()
    if not _NUMBER.match(text):
        raise ValueError('not a whole number: %s' % shown(text))
    body = text.lstrip('+-')
    base = {'0x': 16, '0b': 2, '0o': 8}.get(body[:2].lower(), 10)
    digits = body if base == 10 else body[2:]
    if len(digits.lstrip('0')) > _MOST_DIGITS[base]:
        raise TooLarge(text)
    value = int(digits, base)
    return -value if text.startswith('-') else value


def parse_hex(text):
    text = text.replace(' ', '').replace(':', '')
    if len(text) % 2:
        raise ValueError('odd number of hex digits: %s' % shown(text))
    try:
        return bytes.fromhex(text)
    except ValueError:
        raise ValueError('not hex bytes: %s' % shown(text))


def put_raw(payload, start, length, raw):
    """Writes `length` bits of `raw`, most significant at bit `start` (bit
    start%8 of byte start//8), running to lower bits and on into the next byte."""
    bit = start
    for i in range(length - 1, -1, -1):
        byte, mask = bit // 8, 1 << (bit % 8)
        if byte >= len(payload):
            raise ValueError('signal runs past its frame')
        if (raw >> i) & 1:
            payload[byte] |= mask
        else:
            payload[byte] &= ~mask & 0xFF
        bit = bit + 15 if bit % 8 == 0 else bit - 1


class Field:
    """Where a network-1 signal's raw value lies in its frame, as the decoder
    reads it, and the raw values the field holds."""

    def __init__(self, row):
        self.name = row['name']
        self.bits = int(row['bitLength'])
        start = int(row['startBit'])
        # Byte runs start at the top bit of their first byte.
        if row['typeQualifier'].strip() == '2' or (start == 0 and self.bits > 32):
            start = (start // 8) * 8 + 7
        self.start = start
        value_type = int(row['valueType'])
        # The decoder reads numbers of at most 32 bits with a negative
        # minimum as two's complement.
        self.signed = value_type in (1, 2, 3) and 0 < self.bits <= 32 and int(row['minimum']) < 0
        if self.signed:
            self.lowest, self.highest = -(1 << (self.bits - 1)), (1 << (self.bits - 1)) - 1
        else:
            self.lowest, self.highest = 0, (1 << self.bits) - 1

    def range_text(self):
        return '%s takes %d to %d (a %s%d-bit field)' % (
            self.name, self.lowest, self.highest, 'signed ' if self.signed else '', self.bits)

    def raw(self, value):
        """The field's bits for `value`; Refused when it does not hold it."""
        if value < self.lowest or value > self.highest:
            raise Refused('%s, not %d' % (self.range_text(), value))
        return value & ((1 << self.bits) - 1)

    def raw_of_text(self, text):
        """The field's bits for the number `text`; Refused, naming the
        field's range, when it is no whole number or does not fit."""
        try:
            return self.raw(parse_int(text))
        except TooLarge:
            raise Refused('%s, not %s' % (self.range_text(), shown(text.strip())))
        except ValueError:
            raise Refused('%s: not a whole number: %s' % (self.name, shown(text)))


class Catalogue:
    """The network-1 signals and frame lengths of the catalogue data."""

    def __init__(self):
        self.by_key = {}
        for row in read_tsv('signals_net1.tsv'):
            self.by_key[row['id']] = row
            self.by_key[row['name']] = row
        self.lengths = {int(r['frameId']): int(r['byteLength']) for r in read_tsv('frames_net1.tsv')}


_catalogue = None


def catalogue():
    global _catalogue
    if _catalogue is None:
        _catalogue = Catalogue()
    return _catalogue


def _assignment(item):
    """(where, key, value text) of a --signal text or of a file's line."""
    if isinstance(item, tuple):
        return item
    key, _, value = item.partition('=')
    return ('--signal %s' % brief(item), key.strip(), value.strip())


def signal_frames(assignments, start=None):
    """Frame records (id, bytes) of the assignments, one per frame, in the
    order their frames are first named. An assignment is a NAME_OR_ID=RAW
    text or a (where, key, value) triple, `where` naming its file and line.
    A frame starts from start(frame_id) (bytes of the frame's length, or
    None), else from zeros. Raises Refused, naming where, at the first one
    that cannot be sent."""
    if not assignments:
        return []
    cat = catalogue()
    frames = {}
    for item in assignments:
        where, key, value = _assignment(item)
        try:
            row = cat.by_key.get(key)
            if row is None:
                raise Refused('unknown network-1 signal: %s' % brief(key))
            if not row['frame'].strip():
                raise Refused('the catalogue does not say which frame carries %s; use --frame' % row['name'])
            field = Field(row)
            if field.bits > 64:
                raise Refused('%s is %d bits long; the link carries at most 64 bits of a signal'
                              % (row['name'], field.bits))
            frame_id = int(row['frame'])
            if frame_id not in cat.lengths:
                raise Refused('the catalogue has no frame %d, which carries %s' % (frame_id, row['name']))
            raw = field.raw_of_text(value)
            if frame_id not in frames:
                first = start(frame_id) if start else None
                length = cat.lengths[frame_id]
                frames[frame_id] = bytearray(first if first is not None and len(first) == length else length)
            payload = frames[frame_id]
            try:
                put_raw(payload, field.start, field.bits, raw)
            except ValueError:
                raise Refused('the catalogue places %s past the end of its frame %d (%d bytes)'
                              % (row['name'], frame_id, len(payload)))
        except Refused as refusal:
            raise Refused('%s: %s' % (where, refusal))
    return [(fid, bytes(p)) for fid, p in frames.items()]


def frame_list_packet(frames):
    body = bytearray([len(frames)])
    for frame_id, data in frames:
        if len(data) > 16:
            raise Refused('frame 0x%X has %d bytes; at most 16 fit a record' % (frame_id, len(data)))
        body += bytes([frame_id & 0xFF, (frame_id >> 8) & 0xFF, len(data)]) + data
    if len(body) + 1 > 255:
        raise Refused('too many frames for one packet')
    return bytes([FRAME_LIST, len(body)]) + bytes(body)


def read_state_file(path):
    """The SIGNAL=RAW assignments of a vehicle-state file as (where, key,
    value) triples in file order, `where` being the file and line. Blank lines
    and everything after a # are skipped; a byte-order mark at the start is
    no part of the first line. A line that is no assignment is refused with
    its place in the file; the signals and values are checked when they are
    placed (signal_frames)."""
    assignments = []
    try:
        lines = read_regular_text(path, encoding='utf-8-sig').splitlines()
    except OSError as error:
        raise Refused('cannot read %s: %s' % (path, error.strerror))
    except UnicodeDecodeError as error:
        raise Refused('%s is not UTF-8 text (byte %d)' % (path, error.start))
    for number, line in enumerate(lines, 1):
        text = line.split('#', 1)[0].strip()
        if not text:
            continue
        key, sep, value = text.partition('=')
        key, value = key.strip(), value.strip()
        where = '%s:%d' % (path, number)
        if not sep or not key or not value:
            raise Refused('%s: not SIGNAL=VALUE: %s' % (where, shown(line.strip())))
        assignments.append((where, key, value))
    return assignments


def frame_id_of(text, where):
    try:
        fid = parse_int(text)
    except TooLarge:
        raise Refused('%s: a frame id takes 0 to 0xFFFF, not %s' % (where, shown(text.strip())))
    except ValueError:
        raise Refused('%s: not a frame id: %s' % (where, shown(text)))
    if not 0 <= fid <= 0xFFFF:
        raise Refused('%s: a frame id takes 0 to 0xFFFF, not %d' % (where, fid))
    return fid


def hex_bytes(text, where):
    try:
        return parse_hex(text)
    except ValueError as error:
        raise Refused('%s: %s' % (where, error))


def frame_list_packets(frames):
    """Frame-list packets holding the records of `frames` in order, each
    packet filled with as many whole records as its 255 bytes take."""
    packets, batch, size = [], [], 3  # kind, length and count bytes
    for frame_id, data in frames:
        record = 3 + len(data)
        if batch and size + record > 255:
            packets.append(frame_list_packet(batch))
            batch, size = [], 3
        batch.append((frame_id, data))
        size += record
    if batch:
        packets.append(frame_list_packet(batch))
    return packets


class Memory:
    """The frames the tool last sent to one program, kept in a file of
    "FRAME_ID HEX" lines between runs, so that a frame sent for one signal
    carries the program's other signals of the frame as they were. A frame
    never sent starts from the sample vehicle's."""

    def __init__(self, path):
        self.path = path
        self.frames = self._read()
        self._sample = None

    def _read(self, tell=True):
        frames = {}
        try:
            lines = read_regular_text(self.path, encoding='ascii', errors='replace').splitlines()
        except FileNotFoundError:
            return frames
        except OSError as error:
            if tell:
                    print('vdata_send: what was sent before is not read from %s (%s); a --signal starts its frame from '
                      'the sample vehicle' % (self.path, error.strerror or error), file=sys.stderr)
            return frames
        for line in lines:
            fid, _, data = line.partition(' ')
            try:
                frames[int(fid)] = bytes.fromhex(data)
            except ValueError:
                continue  # a damaged line: that frame starts from the sample
        return frames

    def sample(self):
        if self._sample is None:
            try:
                self._sample = dict(signal_frames(read_state_file(SAMPLE_VEHICLE)))
            except Refused:
                self._sample = {}
        return self._sample

    def start(self, frame_id):
        """The frame's bytes to change one signal in: as last sent, else the
        sample vehicle's; None (zeros) for neither."""
        length = catalogue().lengths.get(frame_id)
        for known in (self.frames, self.sample()):
            data = known.get(frame_id)
            if data is not None and len(data) == length:
                return data
        return None

    def remember(self, frames):
        """Adds the frames just sent to the file (under a lock, to the file's
        content as it is now, so that two runs keep each other's frames)."""
        if not frames or not self.path:
            return
        folder = os.path.dirname(os.path.abspath(self.path))
        try:
            os.makedirs(folder, mode=0o700, exist_ok=True)
            # Not waiting for a reader of a FIFO in the lock's place.
            with os.fdopen(os.open(self.path + '.lock', os.O_WRONLY | os.O_CREAT | os.O_NONBLOCK | os.O_CLOEXEC,
                                   0o600), 'w') as lock:
                fcntl.flock(lock, fcntl.LOCK_EX)
                known = self._read(tell=False)
                known.update((fid, bytes(data)) for fid, data in frames)
                fd, temp = tempfile.mkstemp(dir=folder, prefix='.vdata_send-')
                try:
                    with os.fdopen(fd, 'w') as out:
                        out.writelines('%d %s\n' % (fid, data.hex()) for fid, data in sorted(known.items()))
                        out.flush()
                        os.fsync(out.fileno())
                    os.replace(temp, self.path)
                except BaseException:
                    os.unlink(temp)
                    raise
        except OSError as error:
            print('vdata_send: what was sent is not kept in %s (%s); a later --signal starts those frames from '
                  'the sample vehicle' % (self.path, error.strerror or error), file=sys.stderr)


def default_memory(args):
    """One memory per program: per user and network namespace, at the default
    ports shared by UDP and TCP (they reach the same program)."""
    folder = os.path.join(os.environ.get('XDG_RUNTIME_DIR') or tempfile.gettempdir(),
                          'talvo-vdata_send-%d' % os.getuid())
    try:
        name = 'net%d' % os.stat('/proc/self/ns/net').st_ino
    except OSError:
        name = 'net'
    if args.port != (TCP_PORT if args.tcp else UDP_PORT):
        name += '-%s%d' % ('tcp' if args.tcp else 'udp', args.port)
    return os.path.join(folder, name + '.frames')


def build_packets(args, memory=None):
    """The packets to send and the frame records among them, to remember;
    Refused, before anything is sent, when any part of what was asked cannot
    be sent as asked. A --signal's frame starts from `memory` unless a file
    of the same run names it."""
    # The files' signals first, so that a --signal of the same frame adds to
    # their record and a later value of a signal wins.
    assignments = []
    for path in args.file:
        assignments += read_state_file(path)
    from_files = {fid for fid, _ in signal_frames(assignments)}
    start = None
    if memory is not None:
        def start(frame_id):
            return None if frame_id in from_files else memory.start(frame_id)
    frames = signal_frames(assignments + args.signal, start)
    for item in args.frame:
        where = '--frame %s' % brief(item)
        fid, colon, data = item.partition(':')
        fid = frame_id_of(fid, where)
        payload = hex_bytes(data, where)
        if not colon or not payload:
            raise Refused('%s: a frame record needs its bytes, ID:HEX (e.g. --frame 0x%X:0100000000000000)'
                          % (where, fid))
        frames.append((fid, payload))
    packets = frame_list_packets(frames)
    for item in args.single:
        where = '--single %s' % brief(item)
        fid, _, value = item.partition(':')
        fid = frame_id_of(fid, where)
        text = value.strip()
        data = hex_bytes(text[2:] if text[:2].lower() == '0x' else text, where)
        if len(data) != 1:
            raise Refused('%s: a single value is one byte (two hex digits), not %s' % (where, shown(value)))
        length = catalogue().lengths.get(fid)
        if length is not None and length != 1:
            raise Refused('%s: frame 0x%X has %d bytes, and the program decodes a single value only for a frame of '
                          'one byte; send the frame with --frame 0x%X:HEX or its signals with --signal'
                          % (where, fid, length, fid))
        packets.append(bytes([SINGLE_VALUE, 3, fid & 0xFF, (fid >> 8) & 0xFF, data[0]]))
    for raw in args.raw:
        packets.append(hex_bytes(raw, '--raw %s' % brief(raw)))
    if not packets:
        raise Refused('nothing to send: give --signal, --frame, --single, --raw or --file')
    return packets, frames


def what_was_sent(args, packets, frames):
    """One line: the packets and what they carried, and where they went."""
    records = ', '.join('0x%X' % fid for fid, _ in frames)
    parts = []
    if frames:
        parts.append('%d frame record%s (%s)' % (len(frames), '' if len(frames) == 1 else 's', records))
    singles = sum(1 for p in packets if p[:1] == bytes([SINGLE_VALUE]))
    raws = len(args.raw)
    if singles:
        parts.append('%d single value%s' % (singles, '' if singles == 1 else 's'))
    if raws:
        parts.append('%d raw packet%s' % (raws, '' if raws == 1 else 's'))
    times = '' if args.repeat == 1 else ', %d times' % args.repeat
    return 'sent %d packet%s of %s%s' % (len(packets), '' if len(packets) == 1 else 's', ' and '.join(parts), times)


def send_udp(args, packets, frames):
    """Sends the packets; 1 when nobody listens on the port (the loopback
    answers a datagram to a closed port at once), else 0."""
    where = '127.0.0.1:%d' % args.port
    with socket.socket(socket.AF_INET, socket.SOCK_DGRAM) as s:
        s.connect(('127.0.0.1', args.port))
        try:
            for n in range(args.repeat):
                for p in packets:
                    s.send(p)
                if n + 1 < args.repeat:
                    time.sleep(args.interval_ms / 1000.0)
            # A refusal of the last datagram arrives after its send.
            s.settimeout(0.05)
            try:
                s.recv(1)
            except socket.timeout:
                pass
        except ConnectionRefusedError:
            print('vdata_send: %s to %s, but nobody listens there (is Talvo running?)'
                  % (what_was_sent(args, packets, frames), where), file=sys.stderr)
            return 1
    print('vdata_send: %s to %s' % (what_was_sent(args, packets, frames), where))
    return 0


def send_tcp(args, packets, frames):
    """Listens for the program's TCP client and writes the packets to it; a
    port that cannot be taken, no connection in time or a connection lost
    ends it with one line and 1."""
    for p in packets:
        if len(p) > 255:
            print('vdata_send: a TCP packet holds at most 255 bytes; this one has %d' % len(p), file=sys.stderr)
            return 1
    with socket.socket(socket.AF_INET, socket.SOCK_STREAM) as server:
        server.setsockopt(socket.SOL_SOCKET, socket.SO_REUSEADDR, 1)
        try:
            server.bind(('127.0.0.1', args.port))
            server.listen(1)
        except OSError as error:
            print('vdata_send: cannot listen on 127.0.0.1:%d: %s (another vdata_send --tcp?); nothing sent'
                  % (args.port, error.strerror or error), file=sys.stderr)
            return 1
        where = '127.0.0.1:%d' % server.getsockname()[1]
        if args.ready_file:
            with open(args.ready_file, 'w') as f:
                f.write('%d\n' % server.getsockname()[1])
        print('vdata_send: waiting for Talvo on %s' % where, file=sys.stderr, flush=True)
        server.settimeout(args.wait_s)
        try:
            conn, _ = server.accept()
        except (socket.timeout, TimeoutError):
            print('vdata_send: Talvo did not connect to %s within %g s (is it running?); nothing sent'
                  % (where, args.wait_s), file=sys.stderr)
            return 1
        with conn:
            try:
                conn.setsockopt(socket.IPPROTO_TCP, socket.TCP_NODELAY, 1)
                for n in range(args.repeat):
                    for p in packets:
                        framed = bytes([len(p)]) + p
                        if args.split:
                            half = max(1, len(framed) // 2)
                            conn.sendall(framed[:half])
                            time.sleep(0.05)
                            conn.sendall(framed[half:])
                        else:
                            conn.sendall(framed)
                    if n + 1 < args.repeat:
                        time.sleep(args.interval_ms / 1000.0)
                if args.linger_ms:
                    time.sleep(args.linger_ms / 1000.0)
            except OSError as error:
                print('vdata_send: the connection from Talvo on %s was lost (%s)'
                      % (where, error.strerror or error), file=sys.stderr)
                return 1
    print('vdata_send: %s over TCP on %s%s' % (what_was_sent(args, packets, frames), where,
                                               ', each in two pieces' if args.split else ''))
    return 0


def positive_int(text):
    try:
        value = int(text)
    except ValueError:
        raise argparse.ArgumentTypeError('not a whole number: %r' % text)
    if value < 1:
        raise argparse.ArgumentTypeError('takes 1 or more, not %d' % value)
    return value


def not_negative(text):
    try:
        value = float(text)
    except ValueError:
        raise argparse.ArgumentTypeError('not a number: %r' % text)
    if not value >= 0:
        raise argparse.ArgumentTypeError('takes 0 or more, not %s' % text)
    return value


class OneLineParser(argparse.ArgumentParser):
    """Refuses a wrong argument in one line."""

    def error(self, message):
        self.exit(2, 'vdata_send: %s (see --help)\n' % message)


def parse_args(argv=None):
    ap = OneLineParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    ap.add_argument('--tcp', action='store_true', help='listen for Talvo\'s TCP client instead of sending UDP')
    ap.add_argument('--port', type=int, help='UDP port to send to (21000) or TCP port to listen on (20001)')
    ap.add_argument('--signal', action='append', default=[], metavar='NAME_OR_ID=RAW')
    ap.add_argument('--frame', action='append', default=[], metavar='ID:HEX')
    ap.add_argument('--single', action='append', default=[], metavar='ID:BYTE')
    ap.add_argument('--raw', action='append', default=[], metavar='HEX')
    ap.add_argument('--file', action='append', default=[], metavar='PATH', help='a vehicle-state file to send')
    ap.add_argument('--repeat', type=positive_int, default=1, help='send the packets this many times (1 or more)')
    ap.add_argument('--interval-ms', type=not_negative, default=100.0, help='pause between repeats')
    ap.add_argument('--split', action='store_true', help='TCP: write each packet in two pieces')
    ap.add_argument('--wait-s', type=not_negative, default=60.0, help='TCP: how long to wait for Talvo')
    ap.add_argument('--linger-ms', type=float, default=200.0, help='TCP: keep the connection open after sending')
    ap.add_argument('--ready-file', help='TCP: write the listening port here once listening')
    ap.add_argument('--memory', metavar='PATH',
                    help='the file that keeps the frames sent to this program (default: one per network '
                         'namespace in the runtime folder)')
    args = ap.parse_args(argv)
    if args.port is None:
        args.port = TCP_PORT if args.tcp else UDP_PORT
    if args.memory is None:
        args.memory = default_memory(args)
    return args


def main():
    args = parse_args()
    memory = Memory(args.memory)
    try:
        packets, frames = build_packets(args, memory)
    except Refused as refusal:
        sys.exit('vdata_send: %s' % refusal)
    code = (send_tcp if args.tcp else send_udp)(args, packets, frames)
    if code == 0:
        memory.remember(frames)
    return code


if __name__ == '__main__':
    try:
        sys.exit(main())
    except KeyboardInterrupt:
        sys.exit(130)
