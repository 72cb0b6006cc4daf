#!/usr/bin/python3
"""Compares two folders of a same-pixels run: pictures by their decoded pixels (two encoders may
write the same picture as different bytes), every other file by its bytes. Prints each file that
differs (for pictures: how many pixels, by how much at most, and where) and exits 1 if any does."""
import os
import sys

from PIL import Image, ImageChops


def files(root):
    return {os.path.relpath(os.path.join(d, f), root) for d, _, fs in os.walk(root) for f in fs}


def picture_difference(a, b):
    with Image.open(a) as ia, Image.open(b) as ib:
        pa, pb = ia.convert("RGBA"), ib.convert("RGBA")
    if pa.size != pb.size:
        return f"{pa.size[0]}x{pa.size[1]} against {pb.size[0]}x{pb.size[1]}"
    diff = ImageChops.difference(pa, pb)
    # An RGBA picture's own box is that of its alpha alone: each band's, joined.
    boxes = [band.getbbox() for band in diff.split()]
    boxes = [b for b in boxes if b]
    if not boxes:
        return None
    box = (min(b[0] for b in boxes), min(b[1] for b in boxes), max(b[2] for b in boxes), max(b[3] for b in boxes))
    worst = max(hi for _, hi in diff.getextrema())
    changed = sum(1 for p in diff.crop(box).getdata() if any(p))
    return f"{changed} pixels differ, by {worst} at most, within {box}"


def main():
    if len(sys.argv) != 3:
        sys.exit("usage: same_files.py BASE_DIR OUT_DIR")
    base, out = sys.argv[1], sys.argv[2]
    a, b = files(base), files(out)
    problems = [f"only in {base}: {f}" for f in sorted(a - b)] + [f"only in {out}: {f}" for f in sorted(b - a)]
    for f in sorted(a & b):
        pa, pb = os.path.join(base, f), os.path.join(out, f)
        if f.endswith(".png"):
            why = picture_difference(pa, pb)
        else:
            with open(pa, "rb") as x, open(pb, "rb") as y:
                why = None if x.read() == y.read() else "the bytes differ"
        if why:
            problems.append(f"{f}: {why}")
    for p in problems:
        print(p)
    sys.exit(1 if problems else 0)


if __name__ == "__main__":
    main()
