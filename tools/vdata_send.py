#!/usr/bin/env python3
"""Sends vehicle-data packets to a running Talvo (a development stand-in for
the vehicle-data service).

Packets go as UDP datagrams to 127.0.0.1:21000, or, with --tcp, over a TCP
connection that Talvo opens to 127.0.0.1:20001: the tool listens there, waits
for Talvo to connect and writes each packet after one length byte.

What to send (repeatable; the frame records go in as few packets as hold them):
  --signal NAME_OR_ID=RAW   a network-1 signal's raw field, placed in its frame
                            by the catalogue data (tools/catalogue_gen/data)
  --frame ID:HEX            a whole frame record, e.g. --frame 0x2A1:0300000000000000
  --single ID:BYTE          a single-value packet (kind 0xC4) of one data byte
  --raw HEX                 the packet bytes as they are (for malformed input)
  --file PATH               a vehicle-state file: SIGNAL=RAW lines, # comments;
                            each frame's signals go in one record, and the
                            records in as few packets as hold them

Examples:
  tools/vdata_send.py --signal VMMP_VehMtnMvmtStatAuth=3
  tools/vdata_send.py --tcp --split --frame 0x5A0:0102030405060708
  tools/vdata_send.py --repeat 100 --interval-ms 10 --signal 4983=1
  tools/vdata_send.py --file sample/vehicle_state.txt
"""

import argparse
import csv
import os
import socket
import sys
import time

HERE = os.path.dirname(os.path.abspath(__file__))
DATA = os.path.join(HERE, 'catalogue_gen', 'data')
FRAME_LIST = 0xC1
SINGLE_VALUE = 0xC4


def read_tsv(name):
    with open(os.path.join(DATA, name), newline='') as f:
        return list(csv.DictReader((line for line in f if not line.startswith('#')), delimiter='\t'))


def parse_int(text):
    return int(text, 0)


def parse_hex(text):
    text = text.replace(' ', '').replace(':', '')
    if len(text) % 2:
        raise ValueError('odd number of hex digits: %s' % text)
    return bytes.fromhex(text)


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


def signal_frames(assignments):
    """Frame records (id, bytes) of the --signal arguments, one per frame."""
    if not assignments:
        return []
    signals = read_tsv('signals_net1.tsv')
    lengths = {int(r['frameId']): int(r['byteLength']) for r in read_tsv('frames_net1.tsv')}
    by_key = {}
    for row in signals:
        by_key[row['id']] = row
        by_key[row['name']] = row
    frames = {}
    for assignment in assignments:
        key, _, value = assignment.partition('=')
        row = by_key.get(key)
        if row is None:
            sys.exit('unknown network-1 signal: %s' % key)
        if not row['frame'].strip():
            sys.exit('the catalogue does not say which frame carries %s; use --frame' % row['name'])
        frame_id = int(row['frame'])
        payload = frames.setdefault(frame_id, bytearray(lengths[frame_id]))
        raw = parse_int(value)
        length = int(row['bitLength'])
        put_raw(payload, int(row['startBit']), length, raw & ((1 << length) - 1))
    return [(fid, bytes(p)) for fid, p in frames.items()]


def frame_list_packet(frames):
    body = bytearray([len(frames)])
    for frame_id, data in frames:
        if len(data) > 16:
            sys.exit('frame 0x%X has %d bytes; at most 16 fit a record' % (frame_id, len(data)))
        body += bytes([frame_id & 0xFF, (frame_id >> 8) & 0xFF, len(data)]) + data
    if len(body) + 1 > 255:
        sys.exit('too many frames for one packet')
    return bytes([FRAME_LIST, len(body)]) + bytes(body)


def read_state_file(path):
    """The SIGNAL=RAW assignments of a vehicle-state file, in file order. Blank
    lines and everything after a # are skipped; a line that is no assignment
    ends the tool with its place in the file."""
    assignments = []
    try:
        with open(path, encoding='utf-8') as f:
            lines = f.read().splitlines()
    except OSError as error:
        sys.exit('cannot read %s: %s' % (path, error.strerror))
    except UnicodeDecodeError:
        sys.exit('%s is not UTF-8 text' % path)
    for number, line in enumerate(lines, 1):
        text = line.split('#', 1)[0].strip()
        if not text:
            continue
        key, sep, value = text.partition('=')
        key, value = key.strip(), value.strip()
        if not sep or not key or not value:
            sys.exit('%s:%d: not SIGNAL=VALUE: %s' % (path, number, line.strip()))
        try:
            parse_int(value)
        except ValueError:
            sys.exit('%s:%d: not a number: %s' % (path, number, value))
        assignments.append('%s=%s' % (key, value))
    return assignments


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


def build_packets(args):
    # The files' signals first, so that a --signal of the same frame adds to
    # their record and a later value of a signal wins.
    assignments = []
    for path in args.file:
        assignments += read_state_file(path)
    frames = signal_frames(assignments + args.signal)
    for item in args.frame:
        fid, _, data = item.partition(':')
        frames.append((parse_int(fid), parse_hex(data)))
    packets = frame_list_packets(frames)
    for item in args.single:
        fid, _, value = item.partition(':')
        fid = parse_int(fid)
        packets.append(bytes([SINGLE_VALUE, 3, fid & 0xFF, (fid >> 8) & 0xFF, parse_int(value) & 0xFF]))
    for raw in args.raw:
        packets.append(parse_hex(raw))
    if not packets:
        sys.exit('nothing to send: give --signal, --frame, --single, --raw or --file')
    return packets


def send_udp(args, packets):
    with socket.socket(socket.AF_INET, socket.SOCK_DGRAM) as s:
        for n in range(args.repeat):
            for p in packets:
                s.sendto(p, ('127.0.0.1', args.port))
            if n + 1 < args.repeat:
                time.sleep(args.interval_ms / 1000.0)


def send_tcp(args, packets):
    for p in packets:
        if len(p) > 255:
            sys.exit('a TCP packet holds at most 255 bytes')
    with socket.socket(socket.AF_INET, socket.SOCK_STREAM) as server:
        server.setsockopt(socket.SOL_SOCKET, socket.SO_REUSEADDR, 1)
        server.bind(('127.0.0.1', args.port))
        server.listen(1)
        if args.ready_file:
            with open(args.ready_file, 'w') as f:
                f.write('%d\n' % server.getsockname()[1])
        print('waiting for Talvo on 127.0.0.1:%d' % server.getsockname()[1], file=sys.stderr)
        server.settimeout(args.wait_s)
        conn, _ = server.accept()
        with conn:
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


def main():
    ap = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    ap.add_argument('--tcp', action='store_true', help='listen for Talvo\'s TCP client instead of sending UDP')
    ap.add_argument('--port', type=int, help='UDP port to send to (21000) or TCP port to listen on (20001)')
    ap.add_argument('--signal', action='append', default=[], metavar='NAME_OR_ID=RAW')
    ap.add_argument('--frame', action='append', default=[], metavar='ID:HEX')
    ap.add_argument('--single', action='append', default=[], metavar='ID:BYTE')
    ap.add_argument('--raw', action='append', default=[], metavar='HEX')
    ap.add_argument('--file', action='append', default=[], metavar='PATH', help='a vehicle-state file to send')
    ap.add_argument('--repeat', type=int, default=1, help='send the packets this many times')
    ap.add_argument('--interval-ms', type=float, default=100.0, help='pause between repeats')
    ap.add_argument('--split', action='store_true', help='TCP: write each packet in two pieces')
    ap.add_argument('--wait-s', type=float, default=60.0, help='TCP: how long to wait for Talvo')
    ap.add_argument('--linger-ms', type=float, default=200.0, help='TCP: keep the connection open after sending')
    ap.add_argument('--ready-file', help='TCP: write the listening port here once listening')
    args = ap.parse_args()
    if args.port is None:
        args.port = 20001 if args.tcp else 21000
    packets = build_packets(args)
    (send_tcp if args.tcp else send_udp)(args, packets)


if __name__ == '__main__':
    main()
