#!/usr/bin/env python3
"""Compares two folders of screenshots picture by picture, as a person would check that a change left
every screen looking the same: per pixel, the largest difference of any colour channel (0-255); a pixel
differs when that is above the tolerance. Prints, per picture, the differing pixels (where they are,
when there are a handful) and the largest difference, and exits 1 when any picture differs in more than --max-pixels pixels (or is missing).

    tools/compare-pictures.py BEFORE_DIR AFTER_DIR [--tolerance 8] [--max-pixels 0] [--diff-dir DIR]

Folders are searched recursively; pictures are paired by their path below the folder. --diff-dir
writes, for each picture that differs, a black picture with the differing pixels in white.
Reads and writes 8-bit RGB and RGBA PNGs (what the game's screenshots are) with the standard library only.
"""
import argparse
import os
import struct
import sys
import zlib


def read_png(path):
    with open(path, "rb") as f:
        data = f.read()
    if data[:8] != b"\x89PNG\r\n\x1a\n":
        raise ValueError(f"{path}: not a PNG")
    pos, idat, width, height, channels = 8, [], 0, 0, 0
    while pos < len(data):
        length, kind = struct.unpack(">I4s", data[pos:pos + 8])
        body = data[pos + 8:pos + 8 + length]
        pos += 12 + length
        if kind == b"IHDR":
            width, height, depth, colour, _, _, interlace = struct.unpack(">IIBBBBB", body)
            if depth != 8 or colour not in (2, 6) or interlace:
                raise ValueError(f"{path}: only 8-bit RGB/RGBA, not interlaced")
            channels = 3 if colour == 2 else 4
        elif kind == b"IDAT":
            idat.append(body)
        elif kind == b"IEND":
            break
    raw = zlib.decompress(b"".join(idat))
    stride = width * channels
    rows, previous = [], bytearray(stride)
    for y in range(height):
        start = y * (stride + 1)
        kind = raw[start]
        line = bytearray(raw[start + 1:start + 1 + stride])
        if kind == 1:
            for i in range(channels, stride):
                line[i] = (line[i] + line[i - channels]) & 255
        elif kind == 2:
            for i in range(stride):
                line[i] = (line[i] + previous[i]) & 255
        elif kind == 3:
            for i in range(stride):
                left = line[i - channels] if i >= channels else 0
                line[i] = (line[i] + ((left + previous[i]) >> 1)) & 255
        elif kind == 4:
            for i in range(stride):
                a = line[i - channels] if i >= channels else 0
                b = previous[i]
                c = previous[i - channels] if i >= channels else 0
                p = a + b - c
                pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
                line[i] = (line[i] + (a if pa <= pb and pa <= pc else b if pb <= pc else c)) & 255
        rows.append(line)
        previous = line
    return width, height, channels, rows


def write_mask(path, width, height, mask):
    raw = b"".join(b"\x00" + bytes(255 if m else 0 for m in mask[y * width:(y + 1) * width])
                   for y in range(height))

    def chunk(kind, body):
        return struct.pack(">I", len(body)) + kind + body + struct.pack(">I", zlib.crc32(kind + body))

    with open(path, "wb") as f:
        f.write(b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 0, 0, 0, 0)) +
                chunk(b"IDAT", zlib.compress(raw, 6)) + chunk(b"IEND", b""))


def compare(before, after, tolerance):
    w1, h1, c1, rows1 = read_png(before)
    w2, h2, c2, rows2 = read_png(after)
    if (w1, h1) != (w2, h2):
        return None, 0, None, (w1, h1)
    differing, largest, mask = 0, 0, [False] * (w1 * h1)
    for y in range(h1):
        a, b = rows1[y], rows2[y]
        if a == b and c1 == c2:
            continue
        for x in range(w1):
            d = max(abs(a[x * c1 + k] - b[x * c2 + k]) for k in range(3))
            if d > largest:
                largest = d
            if d > tolerance:
                differing += 1
                mask[y * w1 + x] = True
    return differing, largest, mask, (w1, h1)


def pictures(folder):
    found = {}
    for root, _, files in os.walk(folder):
        for name in files:
            if name.endswith(".png"):
                path = os.path.join(root, name)
                found[os.path.relpath(path, folder)] = path
    return found


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    parser.add_argument("before")
    parser.add_argument("after")
    parser.add_argument("--tolerance", type=int, default=8, help="largest channel difference that is noise")
    parser.add_argument("--max-pixels", type=int, default=0, help="differing pixels allowed per picture")
    parser.add_argument("--diff-dir", help="write a mask of the differing pixels of each picture here")
    args = parser.parse_args()
    before, after = pictures(args.before), pictures(args.after)
    failed = False
    print(f"{'picture':60} {'differing':>10} {'largest':>8}")
    for name in sorted(before):
        if name not in after:
            print(f"{name:60} {'missing':>10}")
            failed = True
            continue
        differing, largest, mask, size = compare(before[name], after[name], args.tolerance)
        if differing is None:
            print(f"{name:60} {'size':>10} {size}")
            failed = True
            continue
        where = ""
        if 0 < differing <= 5:
            # A handful of pixels: say where (x, y from the top left), so a person can look at them.
            where = " at " + " ".join(f"({i % size[0]},{i // size[0]})" for i, m in enumerate(mask) if m)
        print(f"{name:60} {differing:>10} {largest:>8}{where}")
        if differing > args.max_pixels:
            failed = True
            if args.diff_dir:
                out = os.path.join(args.diff_dir, name)
                os.makedirs(os.path.dirname(out), exist_ok=True)
                write_mask(out, size[0], size[1], mask)
    for name in sorted(set(after) - set(before)):
        print(f"{name:60} {'new':>10}")
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
