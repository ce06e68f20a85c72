#!/usr/bin/env python3
"""Writes the game's music: the Vardel prelude, data/midi/Vardel1Prelude.mid.

The prelude plays from the title screen through character creation and on into
the overworld journey. It is our own composition, written out here note by note
and arranged for a General MIDI synthesizer:

    bars  1-4   intro      harp arpeggios over a string pad that swells in
    bars  5-12  theme      flute melody, harp, strings, cello and bass
    bars 13-20  variation  oboe takes a minor-key turn of the theme, harp in
                           triplets, walking cello, flute answers the oboe
    bars 21-28  return     flute theme again with the oboe a third below,
                           full strings, timpani
    bars 29-32  ending     plagal close (G, G minor, D) on a long D major chord
                           that fades and is released

D major, 4/4, 84 beats a minute with a breath before the return and a
broadening at the close: about a minute and a half.

Standard library only and fully deterministic: the small velocity variations
come from a fixed-seed xorshift, so two runs write identical bytes.

    /usr/bin/python3 tools/gen_tune.py [--out DIR]   -> DIR/midi/Vardel1Prelude.mid
"""

import argparse
import os
import struct
import sys

TICKS_PER_QUARTER = 480
BAR = 4 * TICKS_PER_QUARTER
FILE_NAME = "Vardel1Prelude.mid"


# ---- A small Standard MIDI File writer -------------------------------------------------------

def var_len(value):
    """MIDI variable-length quantity: 7 bits a byte, high bit set on all but the last."""
    if value < 0:
        raise ValueError("negative delta time")
    out = [value & 0x7F]
    value >>= 7
    while value:
        out.append(0x80 | (value & 0x7F))
        value >>= 7
    return bytes(reversed(out))


# Ordering of events that share a tick: setup first, then releases, then new notes, so a note
# re-struck on the same pitch is never cut off by its own predecessor's note-off.
SETUP, NOTE_OFF, NOTE_ON = 0, 1, 2


class Track:
    def __init__(self, name, channel=None):
        self.channel = channel
        self.events = []  # (tick, order, sequence, payload); channel messages other than notes
        self.notes = []   # [start, end, pitch, velocity]
        self.meta(0, 0x03, name.encode("ascii"))

    def meta(self, tick, meta_type, data):
        self.events.append((int(tick), SETUP, len(self.events),
                            bytes([0xFF, meta_type]) + var_len(len(data)) + data))

    def tempo(self, tick, bpm):
        usec = int(round(60_000_000 / bpm))
        self.meta(tick, 0x51, usec.to_bytes(3, "big"))

    def _message(self, status, *data):
        if not all(0 <= d <= 127 for d in data):
            raise ValueError("MIDI data byte out of range: %r" % (data,))
        return bytes([status | self.channel]) + bytes(data)

    def program(self, tick, program):
        self.events.append((int(tick), SETUP, len(self.events), self._message(0xC0, program)))

    def control(self, tick, controller, value):
        self.events.append((int(tick), SETUP, len(self.events),
                            self._message(0xB0, controller, value)))

    def note(self, start, end, pitch, velocity):
        if end <= start:
            raise ValueError("empty note %d at %d" % (pitch, start))
        self.notes.append([int(start), int(end), pitch, velocity])

    def encode(self, end_tick):
        # A key struck again while still sounding (harp strings, timpani rolls) is released at the
        # new stroke, so no key ever holds two notes at once.
        by_pitch = {}
        for n in sorted(self.notes, key=lambda n: (n[0], n[2])):
            by_pitch.setdefault(n[2], []).append(n)
        events = list(self.events)
        for notes in by_pitch.values():
            for n, following in zip(notes, notes[1:] + [None]):
                stop = n[1] if following is None else min(n[1], following[0])
                if stop <= n[0]:
                    raise ValueError("two strokes of pitch %d at tick %d" % (n[2], n[0]))
                events.append((n[0], NOTE_ON, len(events), self._message(0x90, n[2], n[3])))
                events.append((stop, NOTE_OFF, len(events), self._message(0x80, n[2], 64)))
        events.sort(key=lambda e: e[:3])
        if events and events[-1][0] > end_tick:
            raise ValueError("event after the end of the track")

        out = bytearray()
        now = 0
        running = None
        for tick, _order, _seq, payload in events:
            out += var_len(tick - now)
            now = tick
            if payload[0] == 0xFF:
                out += payload
                running = None  # meta events cancel running status
            elif payload[0] == running:
                out += payload[1:]
            else:
                out += payload
                running = payload[0]
        out += var_len(end_tick - now) + b"\xFF\x2F\x00"
        return b"MTrk" + struct.pack(">I", len(out)) + bytes(out)


def midi_file(tracks, end_tick):
    header = b"MThd" + struct.pack(">IHHH", 6, 1, len(tracks), TICKS_PER_QUARTER)
    return header + b"".join(t.encode(end_tick) for t in tracks)


# ---- Deterministic variation -----------------------------------------------------------------

class XorShift32:
    def __init__(self, seed):
        self.state = seed & 0xFFFFFFFF or 1

    def next(self):
        x = self.state
        x ^= (x << 13) & 0xFFFFFFFF
        x ^= x >> 17
        x ^= (x << 5) & 0xFFFFFFFF
        self.state = x
        return x

    def spread(self, amount):
        """An integer in [-amount, amount]."""
        return self.next() % (2 * amount + 1) - amount


def clamp_velocity(v):
    return max(1, min(127, int(v)))


# ---- Pitches and harmony ---------------------------------------------------------------------

NOTE_CLASS = {"C": 0, "D": 2, "E": 4, "F": 5, "G": 7, "A": 9, "B": 11}
D_MAJOR = [2, 4, 6, 7, 9, 11, 1]  # pitch classes of the key, tonic first


def pitch(name):
    """'F#5' -> 78 (middle C is C4 = 60)."""
    pc = NOTE_CLASS[name[0]]
    rest = name[1:]
    while rest and rest[0] in "#b":
        pc += 1 if rest[0] == "#" else -1
        rest = rest[1:]
    return 12 * (int(rest) + 1) + pc


CHORD_SHAPES = {"": (0, 4, 7), "m": (0, 3, 7), "sus4": (0, 5, 7)}


class Chord:
    def __init__(self, symbol):
        name, _, bass = symbol.partition("/")
        root = name[0] + ("#" if name[1:2] == "#" else "")
        shape = name[len(root):]
        self.root = pitch(root + "0") % 12
        self.intervals = CHORD_SHAPES[shape]
        self.classes = [(self.root + i) % 12 for i in self.intervals]
        self.bass = pitch(bass + "0") % 12 if bass else self.root

    def ladder(self, low):
        """Chord tones in root position from the root at or above `low`, up three octaves."""
        start = low + (self.root - low) % 12
        return [start + 12 * octave + i for octave in range(3) for i in self.intervals]


# One entry per bar; a bar with two symbols changes chord at beat 3.
HARMONY = [
    # intro
    "D", "G/D", "Em", "Asus4 A",
    # theme
    "D", "G/D", "Bm", "G", "Em", "A", "D/F# G", "Asus4 A",
    # variation
    "Bm", "F#m", "G", "D", "Em", "Bm", "C", "A",
    # return
    "D", "G/D", "Bm", "G", "Em", "A", "G A", "D",
    # ending
    "G", "Gm", "D", "D",
]
BARS = len(HARMONY)
INTRO, THEME, VARIATION, RETURN, ENDING = 0, 4, 12, 20, 28  # first bar (0-based) of each section


def chord_spans():
    """(start tick, end tick, Chord) for every chord in the piece."""
    spans = []
    for bar, entry in enumerate(HARMONY):
        symbols = entry.split()
        length = BAR // len(symbols)
        for i, symbol in enumerate(symbols):
            start = bar * BAR + i * length
            spans.append((start, start + length, Chord(symbol)))
    return spans


def chord_at(spans, tick):
    for start, end, chord in spans:
        if start <= tick < end:
            return chord
    raise ValueError("no chord at tick %d" % tick)


def nearest(pc, previous, low, high):
    """The pitch of class `pc` in [low, high] closest to `previous` (lower one on a tie)."""
    options = [p for p in range(low, high + 1) if p % 12 == pc]
    return min(options, key=lambda p: (abs(p - previous), p))


# ---- The written melodies: (note or 'r', length in beats), one list per bar ------------------

def phrase(text):
    """'F#5:1.5 E5:.5 | ...' -> list of bars of (pitch or None, beats)."""
    bars = []
    for bar_text in text.split("|"):
        notes = []
        for item in bar_text.split():
            name, _, beats = item.partition(":")
            notes.append((None if name == "r" else pitch(name), float(beats)))
        if abs(sum(b for _, b in notes) - 4) > 1e-9:
            raise ValueError("bar does not fill four beats: %r" % bar_text)
        bars.append(notes)
    return bars


THEME_OPENING = """
    F#5:1.5 E5:.5 D5:1 A4:1 | B4:1 D5:1 G5:1.5 F#5:.5 | F#5:2 E5:1 D5:1 |
    B4:1.5 A4:.5 B4:1 D5:1 | E5:1.5 G5:.5 B5:1 A5:.5 G5:.5 | F#5:1 E5:1 C#5:1 A4:1 |
"""
# The theme ends on a half close; the return climbs to the high D instead.
FLUTE_THEME = phrase(THEME_OPENING + "D5:1 F#5:1 G5:1 B5:1 | A5:3 r:1")
FLUTE_RETURN = phrase(THEME_OPENING + "B5:1 G5:1 A5:1 C#6:1 | D6:2 A5:1 F#5:1")
FLUTE_ENDING = phrase("G5:1.5 F#5:.5 E5:1 D5:1 | E5:2 D5:1 E5:1 | F#5:4 | F#5:4")

# In the variation the flute only answers the oboe's held notes.
FLUTE_ANSWERS = phrase("""
    r:4 | r:2 C#6:.5 B5:.5 A5:1 | r:4 | r:2 A5:.5 G5:.5 F#5:1 |
    r:4 | r:2 F#5:.5 E5:.5 D5:1 | r:4 | r:4
""")
# The oboe's turn of the theme; the G natural in its last bar makes that bar A7, leaning into
# the return.
OBOE_VARIATION = phrase("""
    B4:1 C#5:.5 D5:.5 F#5:2 | E5:.5 D5:.5 C#5:1 A4:2 | B4:1 D5:1 G5:1 F#5:.5 E5:.5 |
    F#5:2 D5:2 | G5:1.5 F#5:.5 E5:1 B4:1 | D5:1.5 C#5:.5 B4:2 | C5:1 E5:1 G5:1 E5:1 |
    C#5:1 E5:1 A5:1 G5:1
""")
OBOE_ENDING = phrase("B4:4 | Bb4:4 | A4:4 | A4:4")


def diatonic_below(p, steps):
    """The D major scale tone `steps` degrees below `p` (2 = a third, 5 = a sixth)."""
    degree = D_MAJOR.index(p % 12)
    target = D_MAJOR[(degree - steps) % 7]
    return p - ((p - target) % 12 or 12)


def harmony_below(bars, first_bar, spans):
    """A second voice under a melody: a third below where that is a chord tone, else a sixth
    below where that is, else the third below as a passing tone."""
    out = []
    for i, bar_notes in enumerate(bars):
        voice, offset = [], 0
        for p, beats in bar_notes:
            if p is None:
                voice.append((None, beats))
            else:
                chord = chord_at(spans, (first_bar + i) * BAR + int(offset * TICKS_PER_QUARTER))
                third, sixth = diatonic_below(p, 2), diatonic_below(p, 5)
                choice = third if third % 12 in chord.classes else (
                    sixth if sixth % 12 in chord.classes else third)
                voice.append((choice, beats))
            offset += beats
        out.append(voice)
    return out


# The oboe joins the returning theme under the flute, then takes its own way to the close.
OBOE_RETURN_CLOSE = phrase("D5:2 E5:1 G5:1 | F#5:2 D5:2")


# ---- Arrangement -----------------------------------------------------------------------------

def section_level(bar):
    """Base loudness for a bar: soft intro, gentle theme, warmer variation, full return, fading close."""
    if bar < THEME:
        return 52 + 5 * bar
    if bar < VARIATION:
        return 72
    if bar < RETURN:
        return 78
    if bar < ENDING:
        return 92
    return 84 - 6 * (bar - ENDING)


def phrase_swell(bar):
    """Eight-bar phrases rise towards their fifth bar and settle at the cadence."""
    return (0, 2, 4, 6, 8, 6, 3, 0)[(bar - THEME) % 8] if bar >= THEME else 0


def beat_accent(offset):
    beats = offset / TICKS_PER_QUARTER
    if beats == 0:
        return 6
    if beats == 2:
        return 3
    if beats != int(beats):
        return -4
    return 0


def write_melody(track, bars, first_bar, rng, lift=0):
    """Lay written bars into a track, slightly detached, with a breath before each rest. A pitch
    written again as the whole of the last bar is tied over, and the piece's last note is held
    to the very end."""
    notes = []
    for i, bar_notes in enumerate(bars):
        bar = first_bar + i
        offset = 0
        for p, beats in bar_notes:
            length = int(round(beats * TICKS_PER_QUARTER))
            if p is not None:
                velocity = (section_level(bar) + phrase_swell(bar) + beat_accent(offset)
                            + lift + rng.spread(3))
                notes.append([bar * BAR + offset, bar * BAR + offset + length, p, velocity])
            offset += length
    last_bar = first_bar + len(bars) - 1
    if last_bar == BARS - 1 and len(bars[-1]) == 1 and notes[-2][2] == notes[-1][2]:
        tied = notes.pop()
        notes[-1][1] = tied[1]
    for i, (start, end, p, velocity) in enumerate(notes):
        if end == BARS * BAR:
            gap = 0
        elif i + 1 < len(notes) and notes[i + 1][0] == end:
            gap = 24
        else:
            gap = 48
        track.note(start, end - gap, p, clamp_velocity(velocity))


def harp_part(track, spans, rng):
    """Broken chords: rising-and-falling eighths, triplets in the variation, a spread final chord."""
    eighth = TICKS_PER_QUARTER // 2
    triplet = TICKS_PER_QUARTER // 3
    for bar in range(BARS):
        level = section_level(bar) - 8
        if bar >= ENDING + 2:
            if bar == ENDING + 2:  # the last chord, spread from the bottom up
                chord = chord_at(spans, bar * BAR)
                for i, p in enumerate(chord.ladder(38)[:8]):
                    start = bar * BAR + i * 40
                    track.note(start, BARS * BAR, p, clamp_velocity(level + 4 - i + rng.spread(2)))
            continue
        if VARIATION <= bar < RETURN:
            steps, figure = triplet, (0, 1, 2, 3, 4, 5, 6, 5, 4, 3, 2, 1)
            level -= 6
        else:
            steps, figure = eighth, (0, 2, 3, 4, 5, 4, 3, 2)
        for i, index in enumerate(figure):
            start = bar * BAR + i * steps
            chord = chord_at(spans, start)
            p = chord.ladder(48)[index]
            accent = 8 if i == 0 else (3 if i * steps % TICKS_PER_QUARTER == 0 else 0)
            # Harp strings ring for two beats but are damped when the harmony changes.
            chord_end = next(end for s, end, c in spans if s <= start < end)
            track.note(start, min(start + 2 * TICKS_PER_QUARTER, chord_end), p,
                       clamp_velocity(level + accent + rng.spread(3)))


def strings_part(track, spans):
    """A close-voiced pad moving by the smallest steps; common tones are held, not re-struck."""
    voicing = [pitch("D4"), pitch("F#4"), pitch("A4")]
    held = []  # [start, end, pitch, velocity]
    for start, end, chord in spans:
        bar = start // BAR
        best = None
        for a in range(54, 77):
            for b in range(a + 1, 77):
                for c in range(b + 1, 77):
                    if sorted({a % 12, b % 12, c % 12}) != sorted(chord.classes):
                        continue
                    if c - a > 12:
                        continue
                    cost = abs(a - voicing[0]) + abs(b - voicing[1]) + abs(c - voicing[2])
                    if best is None or cost < best[0]:
                        best = (cost, [a, b, c])
        new = best[1]
        velocity = section_level(bar) - 6
        for p in new:
            previous = next((n for n in held if n[2] == p and n[1] == start), None)
            if previous is not None:
                previous[1] = end
            else:
                held.append([start, end, p, velocity])
        voicing = new
    for start, end, p, velocity in held:
        track.note(start, end, p, clamp_velocity(velocity))


def bass_line(spans):
    """The chord basses, each placed near the one before; the cello starts on the D below middle C."""
    previous = pitch("D3")
    basses = []
    for start, end, chord in spans:
        previous = nearest(chord.bass, previous, pitch("E2"), pitch("D#3"))
        basses.append((start, end, previous, chord))
    return basses


def scale_neighbour(target, from_above):
    """The D major scale tone a step above or below `target`."""
    scale = [p for p in range(24, 96) if p % 12 in D_MAJOR]
    if from_above:
        return min(p for p in scale if p > target)
    return max(p for p in scale if p < target)


def cello_part(track, spans, rng):
    basses = bass_line(spans)
    for i, (start, end, low, chord) in enumerate(basses):
        bar = start // BAR
        level = section_level(bar) - 4
        fifth = low + (chord.classes[2] - low) % 12
        if bar < THEME or bar >= ENDING:
            tones = [(start, end, low)]
        elif VARIATION <= bar < RETURN:
            # Walking quarters: bass, fifth, octave, then a step into the next bass.
            next_low = basses[i + 1][2] if i + 1 < len(basses) else low
            # The line has just reached the upper octave, so it steps down into the next bass
            # unless that bass lies above the octave; a step that would rub a semitone against
            # the chord still sounding is taken from the other side.
            from_above = next_low <= low + 12
            approach = scale_neighbour(next_low, from_above)
            if any((approach - pc) % 12 in (1, 11) for pc in chord.classes):
                approach = scale_neighbour(next_low, not from_above)
            q = TICKS_PER_QUARTER
            tones = [(start, start + q, low), (start + q, start + 2 * q, fifth),
                     (start + 2 * q, start + 3 * q, low + 12), (start + 3 * q, end, approach)]
        elif end - start == BAR:
            half = BAR // 2
            tones = [(start, start + half, low), (start + half, end, fifth)]
        else:
            tones = [(start, end, low)]
        for j, (a, b, p) in enumerate(tones):
            gap = 0 if bar >= ENDING else 30
            track.note(a, b - gap, p, clamp_velocity(level + (4 if j == 0 else 0) + rng.spread(2)))


def contrabass_part(track, spans, rng):
    """Doubles the bass an octave down in the theme, the return and the ending; rests in the variation."""
    for start, end, low, chord in bass_line(spans):
        bar = start // BAR
        if bar < THEME or VARIATION <= bar < RETURN:
            continue
        gap = 0 if bar >= ENDING else 20
        track.note(start, end - gap, low - 12, clamp_velocity(section_level(bar) - 10 + rng.spread(2)))


def timpani_part(track):
    """A few soft strokes on D and A marking the sections, and a roll into the return."""
    d, a = pitch("D2"), pitch("A2")
    strokes = [(0, d, 54), (THEME * BAR, d, 50), (RETURN * BAR, d, 86),
               (25 * BAR, a, 58), (27 * BAR, d, 64), ((ENDING + 2) * BAR, d, 62)]
    sixteenth = TICKS_PER_QUARTER // 4
    roll_start = RETURN * BAR - TICKS_PER_QUARTER
    for i in range(4):
        strokes.append((roll_start + i * sixteenth, a, 40 + 10 * i))
    for start, p, velocity in sorted(strokes):
        track.note(start, start + TICKS_PER_QUARTER, p, velocity)


def fade_out(track, first_tick, last_tick, top=127, bottom=64, steps=16):
    """Expression (controller 11) falling from `top` to `bottom` over the final chord."""
    for i in range(steps + 1):
        tick = first_tick + (last_tick - first_tick) * i // steps
        track.control(tick, 11, top - (top - bottom) * i // steps)


# General MIDI programs are numbered from 1 in the instrument list, from 0 on the wire.
INSTRUMENTS = [
    # name,             channel, program, volume, pan, reverb, chorus
    ("Flute",           0, 74, 100, 76, 72, 10),
    ("Oboe",            1, 69, 92, 52, 64, 8),
    ("Orchestral Harp", 2, 47, 96, 36, 80, 20),
    ("Strings",         3, 49, 78, 64, 88, 30),
    ("Cello",           4, 43, 94, 84, 64, 10),
    ("Contrabass",      5, 44, 84, 72, 56, 0),
    ("Timpani",         6, 48, 70, 58, 70, 0),
]


def tempo_map(conductor):
    conductor.tempo(0, 84)
    # A breath before the return...
    conductor.tempo((RETURN - 1) * BAR + 2 * TICKS_PER_QUARTER, 80)
    conductor.tempo((RETURN - 1) * BAR + 3 * TICKS_PER_QUARTER, 74)
    conductor.tempo(RETURN * BAR, 84)
    # ...and a broadening into the last chord.
    conductor.tempo((ENDING + 1) * BAR, 78)
    conductor.tempo((ENDING + 1) * BAR + 2 * TICKS_PER_QUARTER, 72)
    conductor.tempo((ENDING + 2) * BAR, 66)


def compose():
    rng = XorShift32(0x7A4D3E11)
    spans = chord_spans()
    # After the final release a short silence lets the reverb ring out before the tune loops.
    end_tick = BARS * BAR + TICKS_PER_QUARTER

    conductor = Track("Vardel Prelude")
    conductor.meta(0, 0x58, bytes([4, 2, 24, 8]))   # 4/4, metronome every quarter
    conductor.meta(0, 0x59, bytes([2, 0]))          # two sharps, major: D major
    tempo_map(conductor)
    marks = [(INTRO, "Intro"), (THEME, "Theme"), (VARIATION, "Variation"),
             (RETURN, "Return"), (ENDING, "Ending")]
    for bar, text in marks:
        conductor.meta(bar * BAR, 0x06, text.encode("ascii"))

    tracks = {}
    for name, channel, program, volume, pan, reverb, chorus in INSTRUMENTS:
        track = Track(name, channel)
        track.control(0, 121, 0)   # reset controllers
        track.program(0, program - 1)
        track.control(0, 7, volume)
        track.control(0, 10, pan)
        track.control(0, 91, reverb)
        track.control(0, 93, chorus)
        track.control(0, 11, 127)  # full expression (the string pad then swells in from below)
        tracks[name] = track

    flute, oboe = tracks["Flute"], tracks["Oboe"]
    write_melody(flute, FLUTE_THEME, THEME, rng, lift=8)
    write_melody(flute, FLUTE_ANSWERS, VARIATION, rng, lift=-8)
    write_melody(flute, FLUTE_RETURN + FLUTE_ENDING, RETURN, rng, lift=4)
    write_melody(oboe, OBOE_VARIATION, VARIATION, rng, lift=8)
    oboe_return = harmony_below(FLUTE_RETURN[:6], RETURN, spans) + OBOE_RETURN_CLOSE
    write_melody(oboe, oboe_return + OBOE_ENDING, RETURN, rng, lift=-10)

    harp_part(tracks["Orchestral Harp"], spans, rng)
    strings = tracks["Strings"]
    # The pad swells in under the opening harp.
    for i in range(17):
        strings.control(i * BAR * 2 // 16, 11, 48 + (127 - 48) * i // 16)
    strings_part(strings, spans)
    cello_part(tracks["Cello"], spans, rng)
    contrabass_part(tracks["Contrabass"], spans, rng)
    timpani_part(tracks["Timpani"])

    last_chord = (BARS - 2) * BAR
    for name in ("Flute", "Oboe", "Strings", "Cello", "Contrabass"):
        fade_out(tracks[name], last_chord + BAR // 2, BARS * BAR - TICKS_PER_QUARTER // 2)

    return midi_file([conductor] + [tracks[i[0]] for i in INSTRUMENTS], end_tick)


def main(argv=None):
    here = os.path.dirname(os.path.abspath(__file__))
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--out", default=os.path.join(os.path.dirname(here), "data"),
                        help="data folder to write midi/%s into" % FILE_NAME)
    args = parser.parse_args(argv)
    folder = os.path.join(args.out, "midi")
    os.makedirs(folder, exist_ok=True)
    path = os.path.join(folder, FILE_NAME)
    data = compose()
    with open(path, "wb") as f:
        f.write(data)
    print("wrote %s (%d bytes)" % (path, len(data)))
    return 0


if __name__ == "__main__":
    sys.exit(main())
