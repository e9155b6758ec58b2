#!/usr/bin/env python3
"""make_pictures.py - the README's pictures of the four lessons, made by the game itself: the
headless autoplay with --shots writes a PNG of every screen and of every step of each lesson;
four of those, at half size, go to docs/pictures/.

    python3 tools/readme/make_pictures.py [PROGRAM]    # PROGRAM: build/release/little-lessons

Depends on: the Python 3 standard library; a built little-lessons program.
"""

import os
import struct
import subprocess
import sys
import tempfile
import zlib

ROOT = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", ".."))
# The autoplay's picture of each lesson, and the name it has in the README.
PICTURES = (("letter-B.png", "lesson-letters.png"), ("colour-2-painted.png", "lesson-colours.png"),
            ("animal-1-puppy.png", "lesson-animals.png"), ("count-3.png", "lesson-numbers.png"))


def read_png(path):
    """(width, height, rows of RGB bytes) of an 8-bit RGB or RGBA PNG."""
    with open(path, "rb") as f:
        data = f.read()
    assert data[:8] == b"\x89PNG\r\n\x1a\n", path
    pos, idat, width = 8, b"", 0
    while pos < len(data):
        n, kind = struct.unpack(">I4s", data[pos:pos + 8])
        body = data[pos + 8:pos + 8 + n]
        if kind == b"IHDR":
            width, height, depth, colour = struct.unpack(">IIBB", body[:10])
            assert depth == 8 and colour in (2, 6), "%s: only 8-bit RGB(A)" % path
            bpp = 3 if colour == 2 else 4
        elif kind == b"IDAT":
            idat += body
        pos += 12 + n
    raw = zlib.decompress(idat)
    stride = width * bpp
    rows, prev = [], bytearray(stride)
    for y in range(height):
        kind, line = raw[y * (stride + 1)], bytearray(raw[y * (stride + 1) + 1:(y + 1) * (stride + 1)])
        for i in range(stride):
            a = line[i - bpp] if i >= bpp else 0
            b, c = prev[i], prev[i - bpp] if i >= bpp else 0
            if kind == 1:
                line[i] = (line[i] + a) & 255
            elif kind == 2:
                line[i] = (line[i] + b) & 255
            elif kind == 3:
                line[i] = (line[i] + (a + b) // 2) & 255
            elif kind == 4:
                p = a + b - c
                pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
                line[i] = (line[i] + (a if pa <= pb and pa <= pc else b if pb <= pc else c)) & 255
        rows.append(bytes(line[j] for j in range(stride) if j % bpp < 3))
        prev = line
    return width, height, rows


def halve(width, height, rows):
    out = []
    for y in range(0, height - 1, 2):
        r0, r1 = rows[y], rows[y + 1]
        line = bytearray()
        for x in range(0, width - 1, 2):
            for ch in range(3):
                i, j = 3 * x + ch, 3 * x + 3 + ch
                line.append((r0[i] + r0[j] + r1[i] + r1[j] + 2) // 4)
        out.append(bytes(line))
    return width // 2, height // 2, out


def write_png(path, width, height, rows):
    def chunk(kind, body):
        return struct.pack(">I", len(body)) + kind + body + struct.pack(">I", zlib.crc32(kind + body) & 0xffffffff)
    raw = b"".join(b"\x00" + r for r in rows)
    with open(path, "wb") as f:
        f.write(b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 2, 0, 0, 0)) +
                chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b""))


def main():
    program = sys.argv[1] if len(sys.argv) > 1 else os.path.join(ROOT, "build", "release", "little-lessons")
    out_dir = os.path.join(ROOT, "docs", "pictures")
    os.makedirs(out_dir, exist_ok=True)
    with tempfile.TemporaryDirectory() as shots:
        subprocess.run([program, "--headless", "--autoplay", "--shots", shots], check=True, stdout=subprocess.DEVNULL)
        for shot, name in PICTURES:
            write_png(os.path.join(out_dir, name), *halve(*read_png(os.path.join(shots, shot))))
            print("wrote docs/pictures/" + name)


if __name__ == "__main__":
    main()
