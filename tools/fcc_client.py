#!/usr/bin/env python3
"""Stands in for a console controller that connects to Talvo's HMI data server.

Connects to 127.0.0.1:11001 (--port to change), sends its client-name record
09 01 <id> (--id, 2 for the front console, 3 for the rear one) and prints the
answer (0A 01 64 connected, 65 invalid id, 66 already connected). Then prints
every record Talvo sends as type, length and payload in hex.

Lines typed on standard input are sent as they are, as hex bytes:
  0F 01 0D   front console: show the one-pedal-drive item (0E hides it)
  0F 01 0C   front console: open or close the rear-view camera
  08 01 02   rear console: lock the rear controls (08 01 03 unlocks)
--send HEX sends one message after the answer (repeatable); with --quit the
client leaves once they are sent, without reading standard input.

Talvo listens only on a vehicle with a console: display type 12 (the front
console) or a rear-control-lock model (the rear one). The sample is neither;
scripts/run --rear-console runs it as the rear console's vehicle, for --id 3.
"""

import argparse
import os
import select
import socket
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from ipc_peer import records, send_typed_line  # noqa: E402


def show(prefix, data, pending):
    got, pending = records(pending + data)
    for kind, payload in got:
        print('%s %02X %02X %s' % (prefix, kind, len(payload), payload.hex(' ').upper()), flush=True)
    return pending


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument('--port', type=int, default=11001)
    parser.add_argument('--id', type=int, default=2, help='client id sent first (default 2)')
    parser.add_argument('--send', action='append', default=[], help='hex bytes to send after the answer')
    parser.add_argument('--quit', action='store_true', help='leave once the --send messages are out')
    args = parser.parse_args()

    try:
        conn = socket.create_connection(('127.0.0.1', args.port))
    except ConnectionRefusedError:
        print('nothing listens on 127.0.0.1:%d: Talvo serves a console only on display type 12 or a '
              'rear-control-lock model (scripts/run --rear-console, then --id 3)' % args.port, file=sys.stderr)
        return 1
    print('connected to 127.0.0.1:%d' % args.port, flush=True)
    conn.sendall(bytes([0x09, 0x01, args.id & 0xFF]))
    answer = b''
    while len(answer) < 3:
        data = conn.recv(3 - len(answer))
        if not data:
            print('closed by Talvo before answering', flush=True)
            return 1
        answer += data
    show('answer', answer, b'')
    if answer[2] != 0x64:
        return 1
    for message in args.send:
        conn.sendall(bytes.fromhex(message))
        print('sent %s' % bytes.fromhex(message).hex(' ').upper(), flush=True)
    if args.quit:
        conn.shutdown(socket.SHUT_WR)
        conn.close()
        return 0

    pending = b''
    while True:
        ready, _, _ = select.select([conn, sys.stdin], [], [])
        if sys.stdin in ready and not send_typed_line(conn):
            return 0
        if conn in ready:
            data = conn.recv(65535)
            if not data:
                print('closed by Talvo', flush=True)
                return 0
            pending = show('received', data, pending)


if __name__ == '__main__':
    sys.exit(main())
