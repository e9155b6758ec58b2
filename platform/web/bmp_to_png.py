#!/usr/bin/env python3
"""bmp_to_png.py - turns the picture of the game's first frame (a 32-bit BMP written by the
headless run's --first-frame) into the PNG the web page shows while the game itself loads.

    python3 bmp_to_png.py first_frame.bmp first_frame.png

Opaque RGB, each row with the filter (none, sub or up) that leaves the smallest sum, then zlib at
level 9: about 90 KB for the start of the game, against 4 MB of BMP. The standard library only.
"""
import struct
import sys
import zlib


def read_bmp(path):
    """(width, height, rows of RGB bytes, top first) of a 32-bit uncompressed BMP."""
    data = open(path, 'rb').read()
    if data[:2] != b'BM':
        raise ValueError(f'{path}: not a BMP')
    offset = struct.unpack_from('<I', data, 10)[0]
    width, height, _planes, bits = struct.unpack_from('<iiHH', data, 18)
    compression = struct.unpack_from('<I', data, 30)[0]
    if bits != 32 or compression not in (0, 3) or width <= 0 or height == 0:
        raise ValueError(f'{path}: not an uncompressed 32-bit BMP')
    rows = abs(height)
    stride = width * 4
    if offset + rows * stride > len(data):
        raise ValueError(f'{path}: shorter than its pixels')
    out = []
    for y in range(rows):
        # A positive height stores the bottom row first.
        r = rows - 1 - y if height > 0 else y
        bgra = data[offset + r * stride: offset + (r + 1) * stride]
        rgb = bytearray(width * 3)
        rgb[0::3] = bgra[2::4]
        rgb[1::3] = bgra[1::4]
        rgb[2::3] = bgra[0::4]
        out.append(bytes(rgb))
    return width, rows, out


def cost(line):
    return sum(b if b < 128 else 256 - b for b in line)


def png(width, height, rows):
    raw = bytearray()
    above = bytes(width * 3)
    for row in rows:
        sub = bytes((row[i] - (row[i - 3] if i >= 3 else 0)) & 255 for i in range(len(row)))
        up = bytes((a - b) & 255 for a, b in zip(row, above))
        kind, line = min(((0, row), (1, sub), (2, up)), key=lambda c: cost(c[1]))
        raw.append(kind)
        raw += line
        above = row

    def chunk(kind, body):
        return struct.pack('>I', len(body)) + kind + body + struct.pack('>I', zlib.crc32(kind + body) & 0xFFFFFFFF)

    header = struct.pack('>IIBBBBB', width, height, 8, 2, 0, 0, 0)
    return b'\x89PNG\r\n\x1a\n' + chunk(b'IHDR', header) + chunk(b'IDAT', zlib.compress(bytes(raw), 9)) + chunk(b'IEND', b'')


def main(argv):
    if len(argv) != 3:
        print('usage: bmp_to_png.py IN.bmp OUT.png', file=sys.stderr)
        return 2
    try:
        width, height, rows = read_bmp(argv[1])
    except (OSError, ValueError) as e:
        print(f'bmp_to_png: {e}', file=sys.stderr)
        return 1
    with open(argv[2], 'wb') as f:
        f.write(png(width, height, rows))
    return 0


if __name__ == '__main__':
    sys.exit(main(sys.argv))
