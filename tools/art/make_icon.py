#!/usr/bin/env python3
"""Draws the program icon (16, 32 and 48 px, 32-bit with alpha) and writes it as a .ico file.

The icon is a small landscape picture - sky, sun and hills in a rounded frame - with three discs
over it, the show in miniature. Drawn with 4x4 supersampling so the edges are smooth.
Usage: make_icon.py OUTPUT.ico
"""
import math
import struct
import sys

SS = 4  # supersampling factor


def lerp(a, b, t):
    return tuple(int(round(a[i] + (b[i] - a[i]) * t)) for i in range(len(a)))


def shade(x, y):
    """Colour (r, g, b, a) of the icon at (x, y) in [0, 1)^2, or None outside."""
    # Rounded square frame.
    r = 0.16
    dx = max(abs(x - 0.5) - (0.5 - r), 0.0)
    dy = max(abs(y - 0.5) - (0.5 - r), 0.0)
    if math.hypot(dx, dy) > r:
        return None
    inner = 0.07
    ix = max(abs(x - 0.5) - (0.5 - r - inner), 0.0)
    iy = max(abs(y - 0.5) - (0.5 - r - inner), 0.0)
    if math.hypot(ix, iy) > r:
        return lerp((40, 52, 96), (18, 24, 52), y) + (255,)
    # Scene: evening sky, sun, two hills.
    col = lerp((255, 170, 90), (70, 110, 200), 1.0 - y)
    if math.hypot(x - 0.68, y - 0.40) < 0.13:
        col = (255, 236, 150)
    if y > 0.62 + 0.10 * math.sin(x * 5.0):
        col = lerp((70, 150, 70), (30, 90, 40), y)
    if y > 0.74 + 0.06 * math.cos(x * 7.0 + 1.0):
        col = lerp((50, 120, 60), (20, 70, 30), y)
    # Three discs, each showing the scene through another effect.
    discs = [((0.33, 0.36), 0.15, "invert"), ((0.62, 0.66), 0.14, "grey"), ((0.36, 0.70), 0.11, "sepia")]
    for (cx, cy), rad, kind in discs:
        d = math.hypot(x - cx, y - cy)
        if d < rad:
            if d > rad - 0.025:
                return (255, 255, 255, 255)
            rr, gg, bb = col
            if kind == "invert":
                col = (255 - rr, 255 - gg, 255 - bb)
            elif kind == "grey":
                g = int(0.3 * rr + 0.59 * gg + 0.11 * bb)
                col = (g, g, g)
            else:
                g = 0.3 * rr + 0.59 * gg + 0.11 * bb
                col = (min(255, int(g + 40)), min(255, int(g + 20)), int(g * 0.8))
    return col + (255,)


def render(size):
    rows = []
    for py in range(size):
        row = []
        for px in range(size):
            acc = [0, 0, 0, 0]
            for sy in range(SS):
                for sx in range(SS):
                    c = shade((px + (sx + 0.5) / SS) / size, (py + (sy + 0.5) / SS) / size)
                    if c is not None:
                        for i in range(3):
                            acc[i] += c[i] * c[3]
                        acc[3] += c[3]
            n = SS * SS
            a = acc[3] / n
            if acc[3] > 0:
                rgb = [int(round(acc[i] / acc[3])) for i in range(3)]
            else:
                rgb = [0, 0, 0]
            row.append((rgb[0], rgb[1], rgb[2], int(round(a))))
        rows.append(row)
    return rows


def bmp_entry(size):
    pixels = render(size)
    header = struct.pack("<IiiHHIIiiII", 40, size, size * 2, 1, 32, 0, 0, 0, 0, 0, 0)
    xor = bytearray()
    for row in reversed(pixels):  # bottom-up
        for r, g, b, a in row:
            xor += bytes((b, g, r, a))
    mask_stride = ((size + 31) // 32) * 4
    andmask = bytearray()
    for row in reversed(pixels):
        bits = bytearray(mask_stride)
        for x, (_, _, _, a) in enumerate(row):
            if a == 0:
                bits[x // 8] |= 0x80 >> (x % 8)
        andmask += bits
    return header + bytes(xor) + bytes(andmask)


def main():
    sizes = [16, 32, 48]
    images = [bmp_entry(s) for s in sizes]
    out = bytearray(struct.pack("<HHH", 0, 1, len(sizes)))
    offset = 6 + 16 * len(sizes)
    for s, img in zip(sizes, images):
        out += struct.pack("<BBBBHHII", s, s, 0, 0, 1, 32, len(img), offset)
        offset += len(img)
    for img in images:
        out += img
    with open(sys.argv[1], "wb") as f:
        f.write(out)


if __name__ == "__main__":
    main()
