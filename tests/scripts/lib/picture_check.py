"""Checks a window shot against the picture the headless harness made of the same screen.

  picture_check.py scaled SHOT REFERENCE
      the shot is the reference at a whole multiple k: every k x k block one colour, that of the
      reference's pixel (within 1 of 255 a channel: the window's and the harness's Mesa paths may
      round a blend differently)
  picture_check.py letterbox SHOT REFERENCE X Y W H
      the reference scaled into the rectangle (W x H from X, Y), smoothed, and black around it

Prints what it found; exits 1 when the shot is not what was expected.
"""
import sys

from PIL import Image, ImageChops, ImageOps, ImageStat


def mean_difference(a, b):
    """Mean absolute difference of two same-sized pictures, in levels of 255 over all channels."""
    return sum(ImageStat.Stat(ImageChops.difference(a, b)).mean) / 3


def scaled(shot, reference):
    problems = []
    k = shot.width // reference.width
    if k < 1 or (shot.width, shot.height) != (k * reference.width, k * reference.height):
        return [f"the shot is {shot.width}x{shot.height}, no whole multiple of {reference.size}"]
    sampled = shot.resize(reference.size, Image.NEAREST)
    blocky = sampled.resize(shot.size, Image.NEAREST)
    uneven = ImageChops.difference(shot, blocky).convert("L").point(lambda v: 255 if v else 0)
    uneven_count = ImageStat.Stat(uneven).sum[0] // 255
    if uneven_count:
        problems.append(f"{uneven_count:.0f} pixels differ from the rest of their {k}x{k} block")
    difference = ImageChops.difference(sampled, reference)
    exact = ImageStat.Stat(difference.convert("L").point(lambda v: 255 if v else 0)).sum[0] // 255
    far = ImageStat.Stat(difference.point(lambda v: 255 if v > 1 else 0).convert("L").point(
        lambda v: 255 if v else 0)).sum[0] // 255
    print(f"{k}x: {exact:.0f} of {reference.width * reference.height} pixels differ from the harness's, "
          f"{far:.0f} by more than 1")
    if far:
        problems.append(f"{far:.0f} pixels differ from the harness's picture by more than 1")
    return problems


def letterbox(shot, reference, x, y, w, h):
    problems = []
    bars = Image.new("L", shot.size, 255)
    bars.paste(0, (x, y, x + w, y + h))
    lit_in_bars = ImageStat.Stat(ImageChops.multiply(shot.convert("L").point(lambda v: 255 if v else 0),
                                                     bars)).sum[0] // 255
    if lit_in_bars:
        problems.append(f"{lit_in_bars:.0f} pixels around the picture are not black")
    inside = shot.crop((x, y, x + w, y + h))
    smooth = mean_difference(inside, reference.resize((w, h), Image.BILINEAR))
    blocky = mean_difference(inside, reference.resize((w, h), Image.NEAREST))
    flipped = mean_difference(inside, ImageOps.flip(reference).resize((w, h), Image.BILINEAR))
    print(f"{w}x{h} from ({x}, {y}): mean difference {smooth:.2f} to the reference smoothed, "
          f"{blocky:.2f} unsmoothed, {flipped:.2f} upside down")
    if smooth > 1.0:
        problems.append(f"the picture is not the reference scaled (mean difference {smooth:.2f})")
    if smooth >= blocky:
        problems.append("the picture is not smoothed")
    return problems


def main():
    kind, shot, reference = sys.argv[1], Image.open(sys.argv[2]).convert("RGB"), \
        Image.open(sys.argv[3]).convert("RGB")
    if kind == "scaled":
        problems = scaled(shot, reference)
    else:
        problems = letterbox(shot, reference, *(int(v) for v in sys.argv[4:8]))
    for problem in problems:
        print(problem)
    sys.exit(1 if problems else 0)


main()
