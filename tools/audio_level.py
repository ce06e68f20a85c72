#!/usr/bin/env python3
"""Measures the level of raw 16-bit little-endian stereo audio, as SDL's disk audio driver writes
it: RMS and peak in dB of full scale, and how many samples sit at the limit.

The measured span runs from the first to the last sample above --floor (-60 dBFS): the silence
before the tune, and FluidSynth's dither after its last sound has died away, are left out.
--from and --seconds narrow it. With --loudest it also names the second that peaks highest.

    /usr/bin/python3 tools/audio_level.py FILE.raw [--rate 44100] [--from S] [--seconds S]
"""

import argparse
import array
import math
import sys

FULL_SCALE = 32768.0


def decibels(value):
    return 20 * math.log10(value / FULL_SCALE) if value > 0 else float("-inf")


def read_samples(path):
    samples = array.array("h")
    with open(path, "rb") as f:
        data = f.read()
    samples.frombytes(data[: len(data) // 4 * 4])
    if sys.byteorder != "little":
        samples.byteswap()
    return samples


def audible_span(samples, floor):
    """First and one past the last interleaved index of the frames heard above the floor."""
    first = next((i for i, s in enumerate(samples) if abs(s) > floor), None)
    if first is None:
        return 0, 0
    last = next(i for i in range(len(samples) - 1, -1, -1) if abs(samples[i]) > floor)
    return first - first % 2, last - last % 2 + 2


def main(argv=None):
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("file")
    parser.add_argument("--rate", type=int, default=44100, help="frames a second")
    parser.add_argument("--from", dest="start", type=float, default=0.0,
                        help="seconds into the audible span to start at")
    parser.add_argument("--seconds", type=float, help="length measured (default: to the end)")
    parser.add_argument("--floor", type=float, default=-60.0,
                        help="dBFS at or below which the span's ends count as silence")
    parser.add_argument("--loudest", action="store_true", help="name the second that peaks highest")
    args = parser.parse_args(argv)

    samples = read_samples(args.file)
    begin, end = audible_span(samples, FULL_SCALE * 10 ** (args.floor / 20))
    begin = min(end, begin + 2 * int(args.start * args.rate))
    if args.seconds is not None:
        end = min(end, begin + 2 * int(args.seconds * args.rate))
    span = samples[begin:end]
    if not span:
        print("%s: silent" % args.file)
        return 1

    sum_of_squares = math.fsum(float(s) * s for s in span)
    peak = max(max(span), -min(span))
    clipped = sum(1 for s in span if s >= 32767 or s <= -32767)
    rms = math.sqrt(sum_of_squares / len(span))
    print("%s: %.1f s from %.2f s: RMS %.1f dBFS, peak %.1f dBFS, %d samples at the limit"
          % (args.file, len(span) / 2 / args.rate, begin / 2 / args.rate, decibels(rms),
             decibels(peak), clipped))
    if args.loudest:
        step = 2 * args.rate
        loudest = max(range(0, len(span), step),
                      key=lambda i: max(abs(s) for s in span[i:i + step]))
        print("  loudest second: %.0f s into the span, peak %.1f dBFS"
              % (loudest / step, decibels(max(abs(s) for s in span[loudest:loudest + step]))))
    return 0


if __name__ == "__main__":
    sys.exit(main())
