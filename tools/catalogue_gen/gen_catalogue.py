#!/usr/bin/env python3
"""Generates the constant tables of the vehicle signal catalogue.

Reads the data files in data/ (signals, frames and signal sets of both vehicle
networks, and the patterns of the signals whose values are never logged),
checks them, and writes the table fragments that vehicle/catalogue/*.cpp
include. With --check it writes nothing and fails when a checked-in fragment
differs from what the data gives.

Data files (tab-separated, first line the column names):
  signals_net1.tsv, signals_net2.tsv  one signal a line, any order; the
      columns are the record fields, then `frame` (the frame that carries the
      signal directly; empty when the signal travels only as a member of a
      carried signal set, or when its frame is not known yet) and `origin`
      ("listed": every column is a fixed catalogue fact, "derived": the
      columns follow from the rules of the signal's family, "supplied": the
      columns other than id and name are chosen here until the signal
      database provides them).
  frames_net1.tsv, frames_net2.tsv  one frame a line, in list order; `sets`
      names the received signal sets the frame carries ("-" for none).
      A frame's signal ids are the signals whose `frame` names it, in list
      order; a carried set's members are the set's received members in list
      order.
  signal_sets.tsv  set id, kind (1 received, 2 transmitted), members in
      stored order.
  signal_groups.tsv  the transmitted signal groups of network 1: group id,
      name, kind, the transmitted set whose image the group is ("-" for none)
      and, for a group without a set, its members. A set's group has the
      set's members; every member's row carries the group id, and no other
      row does.
  sensitive_signals.txt  name patterns of the signals whose values are
      replaced by "***" wherever a value is logged.
  app_rows_net1.tsv  the network-1 rows that the application's own code reads
      or writes, with the frame that carries each: fixed points. Every column
      a row gives must be the catalogue row's, or the data is refused; the
      frame given places the signal. The other rows of network 1 are placed
      by place_rows.py, which moves only them to meet the frame statistics.

Adding signals or frames means adding lines; nothing else changes.
"""
import argparse
import csv
import fnmatch
import os
import struct
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
DEFAULT_DATA = os.path.join(HERE, 'data')
DEFAULT_OUT = os.path.normpath(os.path.join(HERE, '..', '..', 'vehicle', 'catalogue'))

TABLE_SIZE = 7135  # signal ids 0 to 7134
NAME_CHARS = set('ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789_')
VALUE_TYPES = {1: 'Integer', 2: 'Integer64', 3: 'Float', 4: 'Boolean', 5: 'Enumerated', 6: 'Bytes'}

errors = []


def error(msg):
    errors.append(msg)


def read_tsv(path):
    with open(path, newline='') as f:
        lines = [l for l in f if not l.startswith('#')]
    return list(csv.DictReader(lines, delimiter='\t'))


def list_key(name):
    """List order: byte-wise order of the names, the "SUM_" block last."""
    return (name.startswith('SUM_'), name.encode('ascii'))


def f32(text):
    value = float(text)
    packed = struct.unpack('<f', struct.pack('<f', value))[0]
    return packed


def float_literal(text):
    f32(text)  # raises on bad text
    t = text.strip()
    if not any(c in t for c in '.eE'):
        t += '.0'
    return t + 'f'


def int32_literal(v):
    return '(-2147483647 - 1)' if v == -2147483648 else str(v)


class Signal:
    INT_FIELDS = ['id', 'valueType', 'typeQualifier', 'startBit', 'bitLength', 'invalidBit',
                  'secondStatusBit', 'extraFlag', 'defaultValue', 'minimum', 'maximum', 'secondaryId',
                  'validitySignalId', 'maskSignalId']

    def __init__(self, row, network, where):
        self.where = where
        self.network = network
        self.name = row['name']
        for k in self.INT_FIELDS:
            try:
                setattr(self, k, int(row[k]))
            except (KeyError, ValueError):
                raise SystemExit('%s: bad %s %r' % (where, k, row.get(k)))
        self.groupId = int(row['groupId'], 16) if row['groupId'].lower().startswith('0x') else int(row['groupId'])
        self.factor_text = row['factor']
        self.offset_text = row['offset']
        self.frame = int(row['frame']) if row['frame'].strip() else None
        self.origin = row['origin']

    def effective_start(self):
        """Start bit as the decoder reads it (byte runs begin at bit 7 of their first byte)."""
        s = self.startBit
        if self.network == 1 and (self.typeQualifier == 2 or (s == 0 and self.bitLength > 32)):
            s = (s // 8) * 8 + 7
        return s

    def value_bits(self):
        out = []
        b = self.effective_start()
        for _ in range(self.bitLength):
            out.append(b)
            b = b - 1 if b % 8 else b + 15
        return out

    def flag_bits(self):
        return [b for b in (self.invalidBit, self.secondStatusBit) if b >= 0]


def check_signal(s):
    w = s.where
    if not (5 <= len(s.name) <= 40) or not set(s.name) <= NAME_CHARS:
        error('%s: name %r' % (w, s.name))
    if not 1 <= s.id < TABLE_SIZE:
        error('%s: id %d outside 1..%d' % (w, s.id, TABLE_SIZE - 1))
    if s.valueType not in VALUE_TYPES:
        error('%s: value type %d' % (w, s.valueType))
    if s.typeQualifier not in (0, 2) or s.extraFlag not in (0, 1):
        error('%s: type qualifier / extra flag' % w)
    if s.bitLength < 1 or (s.bitLength > 64 and s.valueType != 6):
        error('%s: bit length %d' % (w, s.bitLength))
    if s.valueType == 4 and s.bitLength != 1:
        error('%s: Boolean of %d bits' % (w, s.bitLength))
    if s.invalidBit < -1 or s.secondStatusBit < -1:
        error('%s: flag bit' % w)
    if s.groupId and not 0xE000 <= s.groupId <= 0xE0FF:
        error('%s: group id %#x' % (w, s.groupId))
    if s.bitLength < 64 and s.defaultValue >> s.bitLength:
        error('%s: default %d does not fit %d bits' % (w, s.defaultValue, s.bitLength))
    if not -2 ** 31 <= s.minimum < 2 ** 31 or not -2 ** 31 <= s.maximum < 2 ** 31:
        error('%s: limits' % w)
    if s.network == 1 and s.bitLength <= 32:
        signed = -(1 << (s.bitLength - 1))
        if s.minimum not in (0, signed):
            error('%s: minimum %d' % (w, s.minimum))
        top = (1 << (s.bitLength - 1)) - 1 if s.minimum < 0 else (1 << s.bitLength) - 1
        if s.maximum not in (0, top):
            error('%s: maximum %d' % (w, s.maximum))
    for text in (s.factor_text, s.offset_text):
        try:
            v = f32(text)
            if v != v or v in (float('inf'), float('-inf')):
                raise ValueError
        except ValueError:
            error('%s: number %r' % (w, text))
    if s.origin not in ('listed', 'derived', 'supplied'):
        error('%s: origin %r' % (w, s.origin))


def load_signals(path, network):
    out = []
    for i, row in enumerate(read_tsv(path), start=2):
        s = Signal(row, network, '%s:%d' % (os.path.basename(path), i))
        check_signal(s)
        out.append(s)
    return out


# Columns of app_rows_net1.tsv that are record fields, in the file's order.
APP_ROW_FIELDS = ['valueType', 'startBit', 'bitLength', 'invalidBit', 'secondStatusBit', 'minimum', 'maximum',
                  'factor', 'offset', 'defaultValue', 'secondaryId', 'validitySignalId', 'maskSignalId', 'groupId',
                  'typeQualifier', 'extraFlag']


def load_app_rows(path):
    """The rows the application reads or writes; an empty column is not given,
    "-" in every column names a pool id without a network-1 row."""
    rows = []
    for row in read_tsv(path):
        where = '%s, id %s' % (os.path.basename(path), row['id'])
        r = dict(where=where, id=int(row['id']), name=row['name'].strip() or None, absent=row['name'] == '-')
        for k in APP_ROW_FIELDS + ['frame']:
            text = (row.get(k) or '').strip()
            if r['absent'] or not text:
                r[k] = None
            elif k in ('factor', 'offset'):
                r[k] = f32(text)
                r[k + '_text'] = text
            else:
                r[k] = int(text, 0)
        rows.append(r)
    ids = [r['id'] for r in rows]
    if len(set(ids)) != len(ids):
        error('%s: repeated id' % path)
    return rows


def apply_app_rows(rows, signals):
    """Every column an application row gives is the catalogue row's; its frame
    places the signal. A row that differs is an error."""
    by_id = {s.id: s for s in signals}
    for r in rows:
        s = by_id.get(r['id'])
        if r['absent']:
            if s is not None:
                error('%s: %s is a network-1 row; the application rows give it none' % (s.where, s.name))
            continue
        if s is None:
            error('%s: no network-1 row has this id' % r['where'])
            continue
        if r['name'] is not None and r['name'] != s.name:
            error('%s: name %s, the application rows give %s' % (s.where, s.name, r['name']))
        for k in APP_ROW_FIELDS + ['frame']:
            want = r[k]
            if want is None:
                continue
            if k in ('factor', 'offset'):
                if f32(getattr(s, k + '_text')) != want:
                    error('%s: %s %s is %s, the application rows give %s' % (
                        s.where, s.name, k, getattr(s, k + '_text'), r[k + '_text']))
            elif getattr(s, k) != want:
                error('%s: %s %s is %s, the application rows give %s' % (s.where, s.name, k, getattr(s, k), want))
        if r['frame'] is not None:
            s.frame = r['frame']


def load_frames(path, network):
    out = []
    for i, row in enumerate(read_tsv(path), start=2):
        where = '%s:%d' % (os.path.basename(path), i)
        f = dict(where=where, position=int(row['position']), frameId=int(row['frameId']),
                 transmit=int(row['transmit']), byteLength=int(row['byteLength']),
                 sets=[] if row['sets'].strip() in ('', '-') else [int(x) for x in row['sets'].split(',')],
                 origin=row['origin'], network=network)
        if f['position'] != len(out):
            error('%s: position %d out of order' % (where, f['position']))
        if f['transmit'] not in (0, 1) or f['byteLength'] < 1:
            error('%s: transmit / byte length' % where)
        out.append(f)
    ids = [f['frameId'] for f in out]
    if len(set(ids)) != len(ids):
        error('%s: repeated frame id' % path)
    return out


def load_sets(path):
    sets = []
    for i, row in enumerate(read_tsv(path), start=2):
        sets.append(dict(id=int(row['setId']), kind=int(row['kind']),
                         members=[int(x) for x in row['members'].split(',')], where='%s:%d' % (path, i)))
    seen = {}
    for st in sets:
        if st['kind'] not in (1, 2):
            error('%s: kind' % st['where'])
        for m in st['members']:
            if m in seen:
                error('signal %d is a member of sets %d and %d' % (m, seen[m], st['id']))
            seen[m] = st['id']
    if sorted(st['id'] for st in sets) != list(range(len(sets))):
        error('signal set ids are not 0..%d' % (len(sets) - 1))
    return sets


def load_groups(path, sets, signals):
    set_by_id = {st['id']: st for st in sets}
    by_id = {s.id: s for s in signals}
    groups = []
    for i, row in enumerate(read_tsv(path), start=2):
        where = '%s:%d' % (os.path.basename(path), i)
        g = dict(where=where, id=int(row['groupId'], 16), name=row['name'], kind=int(row['kind']),
                 set=None if row['set'].strip() == '-' else int(row['set']))
        if g['set'] is not None:
            st = set_by_id.get(g['set'])
            if st is None or st['kind'] != 2:
                error('%s: set %s is not a transmitted set' % (where, row['set']))
                continue
            g['members'] = list(st['members'])
        else:
            g['members'] = [int(x) for x in row['members'].split(',')]
        if not 0xE000 <= g['id'] <= 0xE0FF or g['kind'] not in (2, 6, 8):
            error('%s: group id / kind' % where)
        if not g['name'] or not set(g['name']) <= NAME_CHARS:
            error('%s: name %r' % (where, g['name']))
        groups.append(g)
    ids = [g['id'] for g in groups]
    if len(set(ids)) != len(ids) or ids != sorted(ids):
        error('%s: group ids repeated or out of order' % path)
    imaged = [g['set'] for g in groups if g['set'] is not None]
    transmitted = [st['id'] for st in sets if st['kind'] == 2]
    if sorted(imaged) != sorted(transmitted):
        error('%s: every transmitted set needs exactly one group' % path)
    member_group = {}
    for g in groups:
        for m in g['members']:
            if m not in by_id:
                error('%s: member %d has no network-1 row' % (g['where'], m))
            member_group[m] = g['id']
    for s in signals:
        if member_group.get(s.id, 0) != s.groupId:
            error('%s: group id %#x, but its group is %#x' % (s.where, s.groupId, member_group.get(s.id, 0)))
    return groups


def place(signals, frames, sets, network):
    """Gives every frame its signal ids and carried sets; checks the layout."""
    by_id = {s.id: s for s in signals}
    frame_by_id = {f['frameId']: f for f in frames}
    set_by_id = {st['id']: st for st in sets}
    for f in frames:
        f['signalIds'] = []
        f['carried'] = []
    for s in sorted(signals, key=lambda s: list_key(s.name)):
        if s.frame is None:
            continue
        if s.frame not in frame_by_id:
            error('%s: frame %d is not in the frame list' % (s.where, s.frame))
            continue
        frame_by_id[s.frame]['signalIds'].append(s.id)
    carried_members = set()
    for f in frames:
        for sid in f['sets']:
            st = set_by_id.get(sid)
            if st is None or st['kind'] != 1:
                error('%s: carries set %d, which is not a received set' % (f['where'], sid))
                continue
            missing = [m for m in st['members'] if m not in by_id]
            if missing:
                error('%s: members %s of set %d have no signal row' % (f['where'], missing, sid))
                continue
            members = sorted(st['members'], key=lambda m: list_key(by_id[m].name))
            f['carried'].append((sid, members))
            carried_members.update(members)
    for s in signals:
        if s.frame is not None and s.id in carried_members:
            error('%s: carried both directly and as a set member' % s.where)
    # Direction, fit and disjoint bits.
    for f in frames:
        members = [by_id[i] for i in f['signalIds']] + [by_id[m] for _, ms in f['carried'] for m in ms]
        used = {}
        for s in members:
            if f['transmit'] and s.secondaryId == 0:
                error('%s: sent frame %d carries %d without a second number' % (s.where, f['frameId'], s.id))
            if not f['transmit'] and (s.secondaryId or s.groupId or s.validitySignalId or s.maskSignalId):
                error('%s: received frame %d carries %d with send-side fields' % (s.where, f['frameId'], s.id))
            bits = s.value_bits() + s.flag_bits()
            limit = f['byteLength'] * 8
            if any(b >= limit or b < 0 for b in bits):
                error('%s: signal %d does not fit frame %d (%d bytes)' % (s.where, s.id, f['frameId'], f['byteLength']))
            for b in bits:
                if b in used and used[b] != s.id:
                    error('frame %d: signals %d and %d share bit %d' % (f['frameId'], used[b], s.id, b))
                used[b] = s.id
    return carried_members


# The statistics that the catalogue's description states for the network-1
# rows and frames. Every generated row must keep them; a change of the data
# that breaks one is an error, as a row that breaks a rule is.
def check_net1_statistics(signals, frames):
    def count(pred):
        return sum(1 for s in signals if pred(s))

    def expect(what, got, want):
        if got != want:
            error('network 1: %s is %s, the catalogue states %s' % (what, got, want))

    def within(what, values, lo, hi):
        bad = sorted(v for v in values if not lo <= v <= hi)
        if bad:
            error('network 1: %s outside %d..%d: %s' % (what, lo, hi, bad[:5]))

    def whole(text):
        v = f32(text)
        return v == int(v)

    by_type = {t: [s for s in signals if s.valueType == t] for t in VALUE_TYPES}
    by_id = {s.id: s for s in signals}
    expect('row count', len(signals), 6699)
    expect('rows by value type', {VALUE_TYPES[t]: len(rows) for t, rows in by_type.items()},
           {'Integer': 788, 'Integer64': 66, 'Float': 293, 'Boolean': 3265, 'Enumerated': 2271, 'Bytes': 16})
    within('ids', [s.id for s in signals], 1, 7134)

    sent = [s for s in signals if s.secondaryId]
    expect('rows with a secondaryId', len(sent), 1211)
    internal = {6891: 41006, 6892: 41007, 6893: 41008, 6894: 41009}
    within('secondaryIds', [s.secondaryId for s in sent if s.id not in internal], 8210, 15343)
    for sid in internal:
        row = next((s for s in signals if s.id == sid), None)
        frame = next((f for f in frames if row is not None and f['frameId'] == row.secondaryId), None)
        if row is None or not 41006 <= row.secondaryId <= 41009 or frame is None or row.id not in frame['signalIds']:
            error('network 1: internal signal %d does not carry the id of its frame as its secondaryId' % sid)

    validity = [s for s in signals if s.validitySignalId]
    expect('rows with a validitySignalId', len(validity), 16)
    expect('validity rows without an invalidBit', sum(1 for s in validity if s.invalidBit < 0), 0)
    expect('validity rows whose companion is secondaryId + 1',
           sum(1 for s in validity if s.validitySignalId == s.secondaryId + 1), 15)
    masked = [s for s in signals if s.maskSignalId]
    expect('rows with a maskSignalId', len(masked), 6)
    expect('mask rows without a secondStatusBit or with an invalidBit',
           sum(1 for s in masked if s.secondStatusBit < 0 or s.invalidBit >= 0), 0)
    expect('mask rows whose companion is secondaryId + 1', sum(1 for s in masked if s.maskSignalId == s.secondaryId + 1), 5)
    expect('companions on rows that are not sent', sum(1 for s in validity + masked if not s.secondaryId), 0)

    qualified = [s for s in signals if s.typeQualifier == 2]
    expect('rows with typeQualifier 2 (Integer64 over 32 bits, Bytes)',
           (sum(1 for s in qualified if s.valueType == 2 and s.bitLength > 32),
            sum(1 for s in qualified if s.valueType == 6), len(qualified)), (36, 11, 47))

    within('startBits', [s.startBit for s in signals], 0, 96)
    for t, lo, hi in ((4, 1, 1), (5, 1, 16), (1, 1, 31), (3, 4, 28), (2, 31, 64)):
        within(VALUE_TYPES[t] + ' bit lengths', [s.bitLength for s in by_type[t]], lo, hi)
    long_bytes = sorted((s.name, s.bitLength) for s in by_type[6] if s.bitLength > 64)
    expect('Bytes rows over 64 bits', long_bytes, [('ImsrvSndKey', 384), ('ImsrvSndKeyReq', 128)])
    within('Bytes bit lengths', [s.bitLength for s in by_type[6] if s.bitLength <= 64], 8, 64)
    expect('rows read from bit 7 of byte 0 (startBit 0, 33 to 64 bits)',
           count(lambda s: s.startBit == 0 and 32 < s.bitLength <= 64), 44)

    expect('rows with an invalidBit, a secondStatusBit, both',
           (count(lambda s: s.invalidBit >= 0), count(lambda s: s.secondStatusBit >= 0),
            count(lambda s: s.invalidBit >= 0 and s.secondStatusBit >= 0)), (273, 67, 37))
    within('invalidBits', [s.invalidBit for s in signals if s.invalidBit >= 0], 0, 63)
    within('secondStatusBits', [s.secondStatusBit for s in signals if s.secondStatusBit >= 0], 3, 151)

    grouped = [s for s in signals if s.groupId]
    expect('rows with a groupId, groups', (len(grouped), len({s.groupId for s in grouped})), (513, 66))
    within('group ids', [s.groupId for s in grouped], 0xE000, 0xE06B)
    expect('grouped rows that are not sent', sum(1 for s in grouped if not s.secondaryId), 0)
    expect('rows with extraFlag 0', count(lambda s: s.extraFlag == 0), 123)
    expect('rows with a defaultValue', count(lambda s: s.defaultValue), 272)

    signed = [s for s in signals if s.minimum < 0]
    expect('signed rows (Integer, Float, other)',
           (sum(1 for s in signed if s.valueType == 1), sum(1 for s in signed if s.valueType == 3),
            sum(1 for s in signed if s.valueType not in (1, 3))), (65, 49, 0))
    ranged = [s for s in signals if s.maximum]
    expect('rows with a maximum (Integer and Float, Integer64)',
           (sum(1 for s in ranged if s.valueType in (1, 3)), sum(1 for s in ranged if s.valueType == 2), len(ranged)),
           (788 + 293, 1, 1082))
    expect('Boolean, Enumerated and Bytes rows with a factor',
           count(lambda s: s.valueType in (4, 5, 6) and f32(s.factor_text) != 0), 0)
    expect('Integer rows without a whole factor', count(lambda s: s.valueType == 1 and not whole(s.factor_text)), 0)
    expect('Float rows with a whole factor', count(lambda s: s.valueType == 3 and whole(s.factor_text)), 0)
    expect('Integer64 factors other than 1',
           sorted((s.name, f32(s.factor_text)) for s in by_type[2] if f32(s.factor_text) != 1),
           [('EngLifetmRotns', 1000.0), ('TmSyncMsg', 100.0)])
    expect('Integer and Integer64 rows without a whole offset',
           count(lambda s: s.valueType in (1, 2) and not whole(s.offset_text)), 0)

    # Frames.
    received = [f for f in frames if not f['transmit']]
    sent_frames = [f for f in frames if f['transmit']]
    expect('frames (received, sent)', (len(received), len(sent_frames)), (470, 143))
    expect('signals of received frames (direct, set members)',
           (sum(len(f['signalIds']) for f in received), sum(len(m) for f in received for _, m in f['carried'])),
           (5451, 37))
    expect('signals of sent frames', sum(len(f['signalIds']) + sum(len(m) for _, m in f['carried'])
                                         for f in sent_frames), 1211)
    lengths = {}
    for f in frames:
        got = lengths.setdefault(f['byteLength'], [0, 0])
        got[f['transmit']] += 1
    expect('frames by byte length (received, sent)', {k: tuple(v) for k, v in sorted(lengths.items())},
           {1: (4, 4), 2: (90, 5), 4: (4, 0), 5: (2, 0), 6: (78, 29), 7: (2, 1), 8: (289, 102), 16: (1, 0),
            19: (0, 1), 48: (0, 1)})
    sizes = sorted(len(f['signalIds']) for f in frames)
    buckets = [('none', 0, 0), ('1', 1, 1), ('2-4', 2, 4), ('5-8', 5, 8), ('9-16', 9, 16), ('17-32', 17, 32),
               ('33-63', 33, 63), ('64', 64, 64)]
    expect('frames by number of direct signals',
           [(name, sum(1 for n in sizes if lo <= n <= hi)) for name, lo, hi in buckets],
           [('none', 3), ('1', 176), ('2-4', 110), ('5-8', 91), ('9-16', 103), ('17-32', 78), ('33-63', 42),
            ('64', 10)])
    expect('mean direct signals per frame (one decimal)', round(sum(sizes) / len(sizes), 1), 10.9)
    expect('median direct signals per frame', sizes[len(sizes) // 2], 5)
    expect('8-byte received frames of 64 one-bit flags', sum(
        1 for f in frames if len(f['signalIds']) == 64 and f['byteLength'] == 8 and not f['transmit']
        and all(by_id[i].bitLength == 1 for i in f['signalIds'])), 10)
    expect('frames that carry signal sets', sum(1 for f in frames if f['carried']), 4)


def sensitive_ids(patterns, signals):
    ids = set()
    for p in patterns:
        hit = [s.id for s in signals if fnmatch.fnmatchcase(s.name, p)]
        if not hit:
            error('sensitive pattern %r names no signal' % p)
        ids.update(hit)
    return sorted(ids)


HEADER = '// Generated by tools/catalogue_gen/gen_catalogue.py from tools/catalogue_gen/data/. Do not edit.\n'


def signal_row(s):
    return '    {"%s", %d, %d, %d, %d, %d, %d, %d, %d, %d, %d, %d, 0x%04X, %d, %dULL, %s, %s, %s, %s},\n' % (
        s.name, s.id, s.network, s.secondaryId, s.validitySignalId, s.maskSignalId, s.valueType,
        s.typeQualifier, s.startBit, s.bitLength, s.invalidBit, s.secondStatusBit, s.groupId, s.extraFlag,
        s.defaultValue, int32_literal(s.minimum), int32_literal(s.maximum), float_literal(s.factor_text),
        float_literal(s.offset_text))


def emit_signals(signals, suffix):
    out = [HEADER, '// Signal list of vehicle network %s in list order (%d rows).\n' % (suffix[-1], len(signals))]
    out.append('constexpr SignalDescriptor kSignalList%s[] = {\n' % suffix)
    for s in sorted(signals, key=lambda s: list_key(s.name)):
        out.append(signal_row(s))
    out.append('};\n')
    return ''.join(out)


def emit_frames(frames, suffix):
    out = [HEADER]
    ids, sets, members, rows = [], [], [], []
    for f in frames:
        first_set = len(sets)
        for sid, ms in f['carried']:
            sets.append('    {%d, %d, %d},\n' % (sid, len(members), len(ms)))
            members.extend(ms)
        rows.append('    {%d, %d, %d, %d, %d, %d, %d, %d},\n' % (
            f['frameId'], f['transmit'], f['network'], f['byteLength'], len(ids), len(f['signalIds']),
            first_set, len(f['carried'])))
        ids.extend(f['signalIds'])

    def array(typ, name, items):
        body = ''.join(items) if items else '    {},\n'
        return 'constexpr %s %s[] = {\n%s};\n' % (typ, name, body)

    def id_lines(values):
        lines = []
        for i in range(0, len(values), 16):
            lines.append('    ' + ', '.join(str(v) for v in values[i:i + 16]) + ',\n')
        return lines or ['    0,\n']
    out.append('// Frames of vehicle network %s in list order (%d rows).\n' % (suffix[-1], len(frames)))
    out.append(array('FrameRow', 'kFrameList%s' % suffix, rows))
    out.append(array('CarriedSetRow', 'kCarriedSets%s' % suffix, sets))
    out.append(array('std::uint16_t', 'kFrameSignalIds%s' % suffix, id_lines(ids)))
    out.append(array('std::uint16_t', 'kCarriedMemberIds%s' % suffix, id_lines(members)))
    return ''.join(out)


def emit_sets(sets):
    out = [HEADER, '// Signal sets in set-id order (%d sets).\n' % len(sets)]
    rows, members = [], []
    for st in sorted(sets, key=lambda s: s['id']):
        rows.append('    {%d, %d, %d, %d},\n' % (st['id'], st['kind'], len(members), len(st['members'])))
        members.extend(st['members'])
    out.append('constexpr SignalSetRow kSignalSetRows[] = {\n%s};\n' % ''.join(rows))
    lines = ['    ' + ', '.join(str(v) for v in members[i:i + 16]) + ',\n' for i in range(0, len(members), 16)]
    out.append('constexpr std::uint16_t kSignalSetMemberIds[] = {\n%s};\n' % ''.join(lines))
    return ''.join(out)


def emit_groups(groups):
    out = [HEADER, '// Signal groups in group-id order (%d groups); set 0xFFFF: none.\n' % len(groups)]
    rows, members = [], []
    for g in groups:
        rows.append('    {0x%04X, "%s", %d, 0x%04X, %d, %d},\n' % (
            g['id'], g['name'], g['kind'], 0xFFFF if g['set'] is None else g['set'], len(members), len(g['members'])))
        members.extend(g['members'])
    out.append('constexpr SignalGroupRow kSignalGroupRows[] = {\n%s};\n' % ''.join(rows))
    lines = ['    ' + ', '.join(str(v) for v in members[i:i + 16]) + ',\n' for i in range(0, len(members), 16)]
    out.append('constexpr std::uint16_t kSignalGroupMemberIds[] = {\n%s};\n' % ''.join(lines))
    return ''.join(out)


def emit_sensitive(ids):
    lines = ['    ' + ', '.join(str(v) for v in ids[i:i + 16]) + ',\n' for i in range(0, len(ids), 16)]
    return HEADER + '// Signals whose values are never logged, ascending.\n' + \
        'constexpr std::uint16_t kSensitiveSignalIds[] = {\n%s};\n' % ''.join(lines)


def main():
    ap = argparse.ArgumentParser(description=__doc__.split('\n')[0])
    ap.add_argument('--data', default=DEFAULT_DATA)
    ap.add_argument('--out', default=DEFAULT_OUT)
    ap.add_argument('--check', action='store_true', help='compare with the checked-in fragments; write nothing')
    args = ap.parse_args()

    net1 = load_signals(os.path.join(args.data, 'signals_net1.tsv'), 1)
    net2 = load_signals(os.path.join(args.data, 'signals_net2.tsv'), 2)
    ids = [s.id for s in net1 + net2]
    names = [s.name for s in net1 + net2]
    for v, what in ((ids, 'id'), (names, 'name')):
        seen = set()
        for x in v:
            if x in seen:
                error('repeated signal %s %s' % (what, x))
            seen.add(x)
    frames1 = load_frames(os.path.join(args.data, 'frames_net1.tsv'), 1)
    frames2 = load_frames(os.path.join(args.data, 'frames_net2.tsv'), 2)
    sets = load_sets(os.path.join(args.data, 'signal_sets.tsv'))
    groups = load_groups(os.path.join(args.data, 'signal_groups.tsv'), sets, net1)
    apply_app_rows(load_app_rows(os.path.join(args.data, 'app_rows_net1.tsv')), net1)
    place(net1, frames1, sets, 1)
    place(net2, frames2, [], 2)
    check_net1_statistics(net1, frames1)
    with open(os.path.join(args.data, 'sensitive_signals.txt')) as f:
        patterns = [l.strip() for l in f if l.strip() and not l.startswith('#')]
    secret = sensitive_ids(patterns, net1 + net2)
    if errors:
        for e in errors:
            print('error: ' + e, file=sys.stderr)
        return 1

    outputs = {
        'SignalListNet1.inc': emit_signals(net1, 'Net1'),
        'SignalListNet2.inc': emit_signals(net2, 'Net2'),
        'FrameListNet1.inc': emit_frames(frames1, 'Net1'),
        'FrameListNet2.inc': emit_frames(frames2, 'Net2'),
        'SignalSetList.inc': emit_sets(sets),
        'SignalGroupList.inc': emit_groups(groups),
        'SensitiveSignals.inc': emit_sensitive(secret),
    }
    stale = []
    for name, text in outputs.items():
        path = os.path.join(args.out, name)
        old = open(path).read() if os.path.exists(path) else None
        if old == text:
            continue
        if args.check:
            stale.append(name)
        else:
            with open(path + '.tmp', 'w') as f:
                f.write(text)
            os.replace(path + '.tmp', path)
            print('wrote ' + path)
    if stale:
        print('out of date (run tools/catalogue_gen/gen_catalogue.py): ' + ', '.join(stale), file=sys.stderr)
        return 1
    counts = {o: sum(1 for s in net1 if s.origin == o) for o in ('listed', 'derived', 'supplied')}
    print('network 1: %d signals %s, %d frames; network 2: %d signals, %d frames; %d sets; %d groups' % (
        len(net1), counts, len(frames1), len(net2), len(frames2), len(sets), len(groups)))
    return 0


if __name__ == '__main__':
    sys.exit(main())
