#!/usr/bin/env python3
"""Places the free rows of the network-1 signal catalogue in their frames.

A row is fixed when app_rows_net1.tsv gives its frame, or when it stands in a
frame whose contents are fixed (origin "listed" in frames_net1.tsv). Every
other row with a frame is free: this tool moves free rows between the frames
that are not fixed, and may give a free one-bit row of origin "supplied" another
start bit, until

  - every frame's signals occupy disjoint bits inside the frame, a sent frame
    carries only sent signals and a received frame only received ones, and the
    rows of one signal group stay together (the generator's layout rules);
  - the frames' signal counts meet the catalogue's statistics: the number of
    frames by number of direct signals, the median and the 8-byte received
    frames filled with 64 one-bit flags.

It keeps every free row where it is unless a fixed row needs its bits or a
statistic needs it moved; a run on the same data writes the same result. It
rewrites the `frame` (and, for re-numbered rows, `startBit`) column of
signals_net1.tsv; run gen_catalogue.py afterwards.

Usage: place_rows.py [--data DIR] [--dry-run]
"""
import argparse
import os
import sys

sys.dont_write_bytecode = True  # nothing lands in the checkout
import gen_catalogue as g  # noqa: E402

# Frames by number of direct signals, as the generator checks them.
BUCKETS = [('none', 0, 0), ('1', 1, 1), ('2-4', 2, 4), ('5-8', 5, 8), ('9-16', 9, 16), ('17-32', 17, 32),
           ('33-63', 33, 63), ('64', 64, 64)]
TARGET = {'none': 3, '1': 176, '2-4': 110, '5-8': 91, '9-16': 103, '17-32': 78, '33-63': 42, '64': 10}
MEDIAN = 5
FLAG_FRAMES = 10


def bucket_of(n):
    for name, lo, hi in BUCKETS:
        if lo <= n <= hi:
            return name
    return '64'


class Unit:
    """Rows that move together: a signal group, or one row."""

    def __init__(self, rows):
        self.rows = rows
        self.transmit = rows[0].secondaryId != 0
        self.refresh()

    def refresh(self):
        self.mask = 0
        self.top = 0
        for s in self.rows:
            for b in s.value_bits() + s.flag_bits():
                self.mask |= 1 << b
                self.top = max(self.top, b)

    @property
    def frame(self):
        return self.rows[0].frame

    def is_flag(self):
        s = self.rows[0]
        return (len(self.rows) == 1 and s.bitLength == 1 and s.invalidBit < 0 and s.secondStatusBit < 0
                and not self.transmit and s.typeQualifier == 0 and 0 <= s.startBit < 64)


class Placer:
    def __init__(self, signals, frames, fixed_ids):
        self.frames = {f['frameId']: f for f in frames}
        self.order = [f['frameId'] for f in frames]
        self.position = {fid: i for i, fid in enumerate(self.order)}
        self.closed = {f['frameId'] for f in frames if f['origin'] == 'listed'}
        self.count = {fid: 0 for fid in self.order}
        self.mask = {fid: 0 for fid in self.order}
        self.units_in = {fid: [] for fid in self.order}
        self.pinned = {fid: False for fid in self.order}  # holds a fixed row
        self.pool = []
        self.renumbered = {}

        grouped = {}
        singles = []
        for s in sorted(signals, key=lambda s: g.list_key(s.name)):
            if s.frame is None:
                continue
            if s.groupId:
                grouped.setdefault(s.groupId, []).append(s)
            else:
                singles.append([s])
        fixed_units, self.units = [], []
        for rows in list(grouped.values()) + singles:
            u = Unit(rows)
            fixed = any(s.id in fixed_ids for s in rows) or u.frame in self.closed
            (fixed_units if fixed else self.units).append(u)
        for u in fixed_units:
            self._add(u, u.frame)
            self.pinned[u.frame] = True
        self.free = set(self.units)
        for u in self.units:  # free rows in list order; those in the way of a fixed row wait in the pool
            if self.fits(u, u.frame):
                self._add(u, u.frame)
            else:
                self.pool.append(u)
        self.flag_frames = {fid for fid in self.order if self._is_flag_frame(fid)}

    # --- frame state -------------------------------------------------------
    def _add(self, u, fid):
        for s in u.rows:
            s.frame = fid
        self.count[fid] += len(u.rows)
        self.mask[fid] |= u.mask
        self.units_in[fid].append(u)

    def _remove(self, u):
        fid = u.frame
        self.units_in[fid].remove(u)
        self.count[fid] -= len(u.rows)
        self.mask[fid] = 0
        for other in self.units_in[fid]:
            self.mask[fid] |= other.mask

    def move(self, u, fid):
        if u.frame is not None and u in self.units_in.get(u.frame, []):
            self._remove(u)
        self._add(u, fid)

    def open_frame(self, fid):
        return fid not in self.closed and fid not in self.flag_frames

    def fits(self, u, fid):
        f = self.frames[fid]
        return (fid not in self.closed and bool(f['transmit']) == u.transmit and u.top < 8 * f['byteLength']
                and not (self.mask[fid] & u.mask))

    def _is_flag_frame(self, fid):
        f = self.frames[fid]
        units = self.units_in[fid]
        return (f['byteLength'] == 8 and not f['transmit'] and self.count[fid] == 64
                and all(len(u.rows) == 1 and u.rows[0].bitLength == 1 for u in units))

    # --- statistics --------------------------------------------------------
    def tally(self):
        got = {name: 0 for name, _, _ in BUCKETS}
        fives = 0
        for fid in self.order:
            got[bucket_of(self.count[fid])] += 1
            fives += self.count[fid] == MEDIAN
        return got, fives

    def cost(self, got, fives):
        below = TARGET['none'] + TARGET['1'] + TARGET['2-4']
        need_fives = len(self.order) // 2 - below + 1
        return sum(abs(got[k] - TARGET[k]) for k in TARGET) + max(0, need_fives - fives)

    def delta(self, changes):
        """Cost change when frames change their counts ({frame: new count})."""
        got, fives = self.tally_cache
        before = self.cost(got, fives)
        got = dict(got)
        for fid, new in changes.items():
            old = self.count[fid]
            got[bucket_of(old)] -= 1
            got[bucket_of(new)] += 1
            fives += (new == MEDIAN) - (old == MEDIAN)
        return self.cost(got, fives) - before

    # --- steps -------------------------------------------------------------
    def build_flag_frames(self):
        """Fills 8-byte received frames with 64 one-bit flags until there are enough."""
        need = FLAG_FRAMES - len(self.flag_frames)
        if need <= 0:
            return
        candidates = []
        for fid in self.order:
            f = self.frames[fid]
            if fid in self.closed or self.pinned[fid] or f['transmit'] or f['byteLength'] != 8:
                continue
            flags = sum(1 for u in self.units_in[fid] if u.is_flag())
            candidates.append((-flags, self.position[fid], fid))
        chosen = [fid for _, _, fid in sorted(candidates)[:need]]
        self.flag_frames.update(chosen)
        for fid in chosen:
            for u in list(self.units_in[fid]):
                if not u.is_flag():
                    self._remove(u)
                    self.pool.append(u)
        for fid in chosen:
            for bit in range(64):
                if self.mask[fid] >> bit & 1:
                    continue
                donor = self._flag_donor(bit)
                if donor is None:
                    donor = self._renumber_donor(bit)
                if donor in self.pool:
                    self.pool.remove(donor)
                self.move(donor, fid)

    def _flag_donors(self):
        out = [u for u in self.pool if u.is_flag()]
        for fid in self.order:
            if self.open_frame(fid):
                out.extend(u for u in self.units_in[fid] if u in self.free and u.is_flag())
        return out

    def _flag_donor(self, bit):
        donors = [u for u in self._flag_donors() if u.rows[0].startBit == bit]
        if not donors:
            return None
        # Rows waiting in the pool first, then from the fullest frames.
        return max(donors, key=lambda u: (u in self.pool, self.count.get(u.frame, 0) if u not in self.pool else 0,
                                          -u.rows[0].id))

    def _renumber_donor(self, bit):
        donors = [u for u in self._flag_donors() if u.rows[0].origin == 'supplied']
        by_bit = {}
        for u in donors:
            by_bit.setdefault(u.rows[0].startBit, []).append(u)
        spare = max(by_bit, key=lambda b: (len(by_bit[b]), -b))
        u = max(by_bit[spare], key=lambda u: (u in self.pool, self.count.get(u.frame, 0), -u.rows[0].id))
        if u not in self.pool:
            self._remove(u)
            self.pool.append(u)
        self.renumbered[u.rows[0].id] = (u.rows[0].startBit, bit)
        u.rows[0].startBit = bit
        u.refresh()
        return u

    def place_pool(self):
        self.pool.sort(key=lambda u: (-bin(u.mask).count('1'), u.rows[0].id))
        while self.pool:
            u = self.pool.pop(0)
            self.tally_cache = self.tally()
            options = [fid for fid in self.order if self.open_frame(fid) and self.fits(u, fid)]
            if options:
                best = min(options, key=lambda fid: (self.delta({fid: self.count[fid] + len(u.rows)}),
                                                     self.position[fid]))
                self.move(u, best)
                continue
            # Make room: the open frame of the right kind whose free rows in the way are fewest.
            best, best_cost = None, None
            for fid in self.order:
                f = self.frames[fid]
                if not self.open_frame(fid) or bool(f['transmit']) != u.transmit or u.top >= 8 * f['byteLength']:
                    continue
                blocking = [v for v in self.units_in[fid] if v.mask & u.mask]
                size = bin(u.mask).count('1')
                if any(v not in self.free or bin(v.mask).count('1') >= size for v in blocking):
                    continue  # only smaller free rows make room, so this ends
                cost = sum(len(v.rows) for v in blocking)
                if best_cost is None or cost < best_cost:
                    best, best_cost = fid, cost
            if best is None:
                raise SystemExit('no frame can take signal %d (%s)' % (u.rows[0].id, u.rows[0].name))
            for v in [v for v in self.units_in[best] if v.mask & u.mask]:
                self._remove(v)
                self.pool.append(v)
            self.move(u, best)

    def targets(self):
        """A count range for every open frame: the frames in count order fill
        the buckets in order, so each frame keeps its bucket where it can."""
        need = dict(TARGET)
        for fid in self.order:
            if not self.open_frame(fid):
                need[bucket_of(self.count[fid])] -= 1
        below = TARGET['none'] + TARGET['1'] + TARGET['2-4']
        fives = len(self.order) // 2 - below + 1  # frames of exactly the median count
        frames = sorted((fid for fid in self.order if self.open_frame(fid)),
                        key=lambda fid: (self.count[fid], self.position[fid]))
        out = {}
        i = 0
        for name, lo, hi in BUCKETS:
            for _ in range(max(0, need[name])):
                if i == len(frames):
                    break
                if name == '5-8' and fives > 0:
                    out[frames[i]] = (MEDIAN, MEDIAN)
                    fives -= 1
                else:
                    out[frames[i]] = (lo, hi)
                i += 1
        if i != len(frames):
            raise SystemExit('the open frames do not match the frame counts the statistics need')
        # A frame cannot go below its fixed rows or above its free bits: swap
        # its range with the nearest frame that can take either.
        def reach(fid):
            fixed = sum(len(u.rows) for u in self.units_in[fid] if u not in self.free)
            room = 8 * self.frames[fid]['byteLength'] - bin(self.mask[fid]).count('1')
            return max(fixed, 1 if self.units_in[fid] else 0), self.count[fid] + room

        def can(fid, span):
            lo, hi = reach(fid)
            return lo <= span[1] and hi >= span[0]

        for fid in frames:
            if can(fid, out[fid]):
                continue
            swaps = [other for other in frames
                     if other != fid and can(fid, out[other]) and can(other, out[fid])]
            if not swaps:
                raise SystemExit('frame %d cannot reach a count in %s' % (fid, out[fid]))
            other = min(swaps, key=lambda o: (abs(self.count[o] - self.count[fid]), self.position[o]))
            out[fid], out[other] = out[other], out[fid]
        return out

    def balance(self, rounds=200):
        """Moves free rows out of frames above their range and into frames
        below it, taking the rows that are free to move."""
        goal = self.targets()

        def excess(fid):
            return self.count[fid] - goal[fid][1]

        def lack(fid):
            return goal[fid][0] - self.count[fid]

        for _ in range(rounds):
            changed = False
            for fid in sorted(goal, key=lambda f: (-max(excess(f), lack(f)), self.position[f])):
                if excess(fid) > 0:
                    for u in sorted(self.units_in[fid], key=lambda u: (len(u.rows), u.rows[0].id)):
                        if u not in self.free or excess(fid) <= 0 or len(u.rows) > excess(fid) + 1:
                            continue
                        dst = self._destination(u, goal, fid)
                        if dst is not None:
                            self.move(u, dst)
                            changed = True
                elif lack(fid) > 0:
                    for src in sorted(goal, key=lambda f: (-(self.count[f] - goal[f][0]), self.position[f])):
                        if lack(fid) <= 0:
                            break
                        if src == fid or self.count[src] <= goal[src][0] and excess(src) <= 0:
                            continue
                        for u in sorted(self.units_in[src], key=lambda u: (len(u.rows), u.rows[0].id)):
                            if (u in self.free and len(u.rows) <= lack(fid) and self.count[src] - len(u.rows) >= goal[src][0]
                                    and self.fits(u, fid)):
                                self.move(u, fid)
                                changed = True
                                break
            if not changed:
                break
        return sum(max(0, excess(f)) + max(0, lack(f)) for f in goal)

    def _destination(self, u, goal, src):
        """The frame below its range that takes the unit, else one with room in its range."""
        n = len(u.rows)
        best = None
        for fid in self.order:
            if fid == src or fid not in goal or not self.fits(u, fid):
                continue
            lo, hi = goal[fid]
            if self.count[fid] + n > hi:
                continue
            key = (self.count[fid] >= lo, self.position[fid])
            if best is None or key < best[0]:
                best = (key, fid)
        return None if best is None else best[1]


def rewrite(path, signals, columns=('frame', 'startBit')):
    by_id = {s.id: s for s in signals}
    with open(path, newline='') as f:
        lines = f.read().split('\n')
    header = None
    out = []
    for line in lines:
        if not line or line.startswith('#'):
            out.append(line)
            continue
        cells = line.split('\t')
        if header is None:
            header = cells
            out.append(line)
            continue
        s = by_id[int(cells[header.index('id')])]
        for c in columns:
            value = getattr(s, c)
            cells[header.index(c)] = '' if value is None else str(value)
        out.append('\t'.join(cells))
    with open(path + '.tmp', 'w', newline='') as f:
        f.write('\n'.join(out))
    os.replace(path + '.tmp', path)


def main():
    ap = argparse.ArgumentParser(description=__doc__.split('\n')[0])
    ap.add_argument('--data', default=g.DEFAULT_DATA)
    ap.add_argument('--dry-run', action='store_true', help='report what would change; write nothing')
    args = ap.parse_args()
    path = os.path.join(args.data, 'signals_net1.tsv')
    signals = g.load_signals(path, 1)
    frames = g.load_frames(os.path.join(args.data, 'frames_net1.tsv'), 1)
    app = g.load_app_rows(os.path.join(args.data, 'app_rows_net1.tsv'))
    fixed = {r['id']: r['frame'] for r in app if r.get('frame') is not None}
    before = {s.id: (s.frame, s.startBit) for s in signals}
    for s in signals:
        if s.id in fixed:
            s.frame = fixed[s.id]
    placer = Placer(signals, frames, set(fixed))
    placer.build_flag_frames()
    placer.place_pool()
    left = placer.balance()
    moved = sorted(s.id for s in signals if before[s.id][0] != s.frame)
    print('rows in another frame: %d (%d of them fixed rows back in their frames); start bits changed: %s' % (
        len(moved), sum(1 for i in moved if i in fixed), sorted(placer.renumbered.items())))
    if left:
        print('the frame counts still miss the statistics by %d' % left, file=sys.stderr)
        return 1
    if not args.dry_run:
        rewrite(path, signals)
        print('wrote ' + path)
    return 0


if __name__ == '__main__':
    sys.exit(main())
