#!/usr/bin/env python3
"""Paints the bundled demo pictures: photo-like scenes in every kind the show reads.

Writes into the given folder (and one subfolder, since the show walks subfolders too):
  sunset_lake.jpg (1600x1200), alpine_morning.jpg (1920x1080), tulip_field.bmp (1024x768),
  night_harbour.gif (1024x768), seaside/beach_portrait.jpg (900x1200), seaside/lighthouse.wmf.
Everything is drawn from fixed seeds, so the pictures are the same on every run.
Usage: make_demo_pictures.py FOLDER
"""
import math
import os
import struct
import sys

import numpy as np
from PIL import Image, ImageFilter


def grid(w, h):
    y, x = np.mgrid[0:h, 0:w].astype(np.float32)
    return x / w, y / h


def vgrad(h, w, top, bottom):
    t = np.linspace(0.0, 1.0, h, dtype=np.float32)[:, None, None]
    return np.broadcast_to(np.array(top, np.float32) * (1 - t) + np.array(bottom, np.float32) * t, (h, w, 3)).copy()


def ridge(x, seed, base, amp, octaves=5):
    rng = np.random.default_rng(seed)
    y = np.full_like(x, base)
    for o in range(octaves):
        f = 2 ** o * (1.5 + rng.random())
        y += amp / (1.6 ** o) * np.sin(x * f * 2 * math.pi + rng.random() * 6.28)
    return y


def texture(h, w, seed, strength):
    rng = np.random.default_rng(seed)
    n = rng.normal(0, 1, (h // 4 + 1, w // 4 + 1)).astype(np.float32)
    img = Image.fromarray(((n - n.min()) / (n.max() - n.min()) * 255).astype(np.uint8)).resize((w, h), Image.BICUBIC)
    return (np.asarray(img, np.float32) / 255.0 - 0.5)[:, :, None] * strength


def finish(a):
    return Image.fromarray(np.clip(a, 0, 255).astype(np.uint8), "RGB")


def sunset_lake(w=1600, h=1200):
    x, y = grid(w, h)
    img = vgrad(h, w, (40, 40, 110), (255, 150, 60))
    sun = np.exp(-(((x - 0.62) ** 2) / 0.0025 + ((y - 0.48) ** 2) / 0.0025))
    img += sun[:, :, None] * np.array([255, 200, 120], np.float32)
    hills = ridge(x[0], 3, 0.52, 0.04)
    mask = y > hills[None, :]
    img[mask] = (vgrad(h, w, (60, 40, 70), (20, 15, 30)))[mask]
    water = y > 0.66
    horizon = int(0.66 * h)
    rows = np.clip(2 * horizon - np.arange(h), 0, h - 1)  # mirror about the horizon
    refl = img[rows] * 0.6 + np.array([10, 20, 60], np.float32)
    shimmer = 0.5 + 0.5 * np.sin(y * 900 + np.sin(x * 40) * 3)
    img[water] = (refl * (0.8 + 0.2 * shimmer[:, :, None]))[water]
    img += texture(h, w, 1, 18)
    return finish(img)


def alpine_morning(w=1920, h=1080):
    x, y = grid(w, h)
    img = vgrad(h, w, (110, 160, 230), (225, 235, 245))
    for i, (base, amp, col, snow) in enumerate([(0.35, 0.10, (120, 130, 150), True),
                                               (0.50, 0.07, (70, 90, 80), False),
                                               (0.68, 0.05, (40, 70, 40), False)]):
        top = ridge(x[0], 10 + i, base, amp)
        m = y > top[None, :]
        layer = np.broadcast_to(np.array(col, np.float32), (h, w, 3)).copy()
        layer *= (1.0 - 0.35 * (y - top[None, :]))[:, :, None]
        if snow:
            cap = (y - top[None, :]) < 0.05
            layer[cap] = np.array([245, 245, 250], np.float32)
        img[m] = layer[m]
    rng = np.random.default_rng(7)
    for _ in range(140):  # pines on the front slope
        px, py, s = rng.random(), 0.72 + rng.random() * 0.26, 0.01 + rng.random() * 0.02
        tri = (np.abs(x - px) < (y - (py - 3 * s)) / 3) & (y < py) & (y > py - 3 * s)
        img[tri] = np.array([20, 50 + rng.integers(0, 30), 25], np.float32)
    img += texture(h, w, 2, 14)
    return finish(img)


def tulip_field(w=1024, h=768):
    x, y = grid(w, h)
    img = vgrad(h, w, (150, 200, 255), (200, 230, 255))
    field = y > 0.42
    img[field] = np.array([60, 140, 50], np.float32)
    rng = np.random.default_rng(11)
    colours = [(230, 40, 60), (250, 200, 40), (240, 120, 180), (250, 250, 250), (200, 60, 200)]
    for row in range(22):
        py = 0.44 + (row / 22) ** 1.6 * 0.56
        size = 0.004 + 0.02 * (row / 22) ** 1.6
        col = colours[row % len(colours)]
        for k in range(int(10 / (size * 10 + 0.05))):
            px = rng.random()
            d = ((x - px) / size) ** 2 + ((y - py) / (size * 1.3)) ** 2
            img[d < 1] = np.array(col, np.float32) * (0.8 + 0.2 * rng.random())
    windmill = (np.abs(x - 0.8) < 0.02 + (y - 0.2) * 0.05) & (y > 0.2) & (y < 0.45)
    img[windmill] = np.array([120, 80, 60], np.float32)
    for a in range(4):
        ang = a * math.pi / 2 + 0.3
        dx, dy = math.cos(ang), math.sin(ang)
        t = (x - 0.8) * dx + (y - 0.2) * dy * 0.75
        perp = np.abs(-(x - 0.8) * dy + (y - 0.2) * dx * 0.75)
        img[(t > 0) & (t < 0.14) & (perp < 0.012)] = np.array([240, 240, 230], np.float32)
    img += texture(h, w, 3, 12)
    return finish(img)


def night_harbour(w=1024, h=768):
    x, y = grid(w, h)
    img = vgrad(h, w, (5, 10, 35), (30, 40, 90))
    rng = np.random.default_rng(5)
    for _ in range(400):
        sx, sy = rng.integers(0, w), rng.integers(0, int(h * 0.55))
        img[sy, sx] = 200 + rng.integers(0, 55)
    moon = ((x - 0.2) ** 2 + ((y - 0.18) * 0.75) ** 2) < 0.003
    img[moon] = np.array([250, 245, 215], np.float32)
    skyline = 0.55 + 0.0 * x[0]
    for i in range(30):
        bx = rng.random()
        bw = 0.02 + rng.random() * 0.04
        bh = 0.08 + rng.random() * 0.2
        m = (np.abs(x[0] - bx) < bw)
        skyline = np.where(m, np.minimum(skyline, 0.62 - bh), skyline)
    city = (y > skyline[None, :]) & (y < 0.62)
    img[city] = np.array([15, 15, 25], np.float32)
    lights = city & (rng.random((h, w)) < 0.02)
    img[lights] = np.array([255, 220, 120], np.float32)
    water = y > 0.62
    horizon = int(0.62 * h)
    rows = np.clip(2 * horizon - np.arange(h), 0, h - 1)
    img[water] = (img[rows] * 0.5 + np.array([0, 5, 25], np.float32))[water]
    img += texture(h, w, 4, 10)
    return finish(img).quantize(colors=255, method=Image.MEDIANCUT).convert("P")


def beach_portrait(w=900, h=1200):
    x, y = grid(w, h)
    img = vgrad(h, w, (70, 150, 230), (180, 220, 250))
    sea = y > 0.45
    img[sea] = vgrad(h, w, (20, 110, 160), (60, 170, 190))[sea]
    shore = ridge(x[0], 21, 0.70, 0.02)
    sand = y > shore[None, :]
    img[sand] = vgrad(h, w, (240, 220, 170), (210, 180, 130))[sand]
    foam = np.abs(y - shore[None, :]) < 0.006
    img[foam] = np.array([250, 250, 250], np.float32)
    palm = (np.abs(x - (0.25 + (0.8 - y) * 0.15)) < 0.012) & (y > 0.3) & (y < 0.82)
    img[palm] = np.array([100, 70, 40], np.float32)
    for a in range(7):
        ang = -math.pi * (0.1 + a / 7.5)
        t = np.linspace(0, 0.22, 400)
        for s in t:
            px = 0.325 + math.cos(ang) * s
            py = 0.3 - math.sin(ang) * s * 0.6 + s * s * 1.4
            cx, cy = int(px * w), int(py * h)
            r = max(2, int(10 * (1 - s / 0.25)))
            img[max(cy - r, 0):cy + r, max(cx - r, 0):cx + r] = np.array([40, 120, 50], np.float32)
    img += texture(h, w, 6, 14)
    return finish(img)


def lighthouse_wmf(path):
    """A placeable Windows metafile: a lighthouse on a rock under a striped sky."""
    records = []

    def rec(func, *params):
        words = list(params)
        records.append(struct.pack("<IH", 3 + len(words), func) + struct.pack("<%dh" % len(words), *words))

    objects = 0

    def brush(r, g, b):
        nonlocal objects
        # CreateBrushIndirect: style BS_SOLID, the COLORREF as two words (r | g << 8, b), hatch.
        records.append(struct.pack("<IH", 7, 0x02FC) + struct.pack("<HHHH", 0, r | g << 8, b, 0))
        objects += 1
        return objects - 1

    def select(i):
        rec(0x012D, i)

    def delete(i):
        rec(0x01F0, i)

    rec(0x0103, 8)  # SetMapMode MM_ANISOTROPIC
    rec(0x020B, 0, 0)  # SetWindowOrg
    rec(0x020C, 600, 800)  # SetWindowExt (y, x)
    rec(0x02FA, 5, 0, 0, 0, 0)  # CreatePenIndirect PS_NULL
    objects += 1
    select(0)
    bands = [(250, 170, 90), (240, 140, 100), (200, 110, 120), (120, 90, 140), (60, 60, 120)]
    for i, c in enumerate(bands):
        b = brush(*c)
        select(b)
        rec(0x041B, (i + 1) * 80 + 1, 801, i * 80, -1)  # Rectangle(bottom, right, top, left)
        delete(b)
        objects -= 1
    b = brush(30, 60, 110)
    select(b)
    rec(0x041B, 601, 801, 400, -1)  # sea
    delete(b); objects -= 1
    b = brush(70, 60, 55)
    select(b)
    rec(0x0418, 640, 560, 420, 260)  # Ellipse rock (bottom, right, top, left)
    delete(b); objects -= 1
    for i in range(6):
        c = (240, 240, 235) if i % 2 == 0 else (200, 40, 40)
        b = brush(*c)
        select(b)
        top = 180 + i * 40
        inset = (6 - i) * 3
        rec(0x041B, top + 40, 440 - inset, top, 360 + inset)
        delete(b); objects -= 1
    b = brush(255, 240, 150)
    select(b)
    rec(0x041B, 180, 450, 140, 350)  # lamp room
    rec(0x0418, 175, 700, 145, 450)  # beam
    delete(b); objects -= 1
    body = b"".join(records) + struct.pack("<IH", 3, 0)
    max_record = max(len(r) for r in records) // 2
    # Two object slots: the null pen stays selected while one brush at a time is made and freed.
    header = struct.pack("<HHHIHIH", 1, 9, 0x0300, (18 + len(body)) // 2, 2, max_record, 0)
    bbox = (0, 0, 800, 600)
    placeable = struct.pack("<IHhhhhHI", 0x9AC6CDD7, 0, *bbox, 96, 0)
    checksum = 0
    for (word,) in struct.iter_unpack("<H", placeable[:20]):
        checksum ^= word
    placeable += struct.pack("<H", checksum)
    with open(path, "wb") as f:
        f.write(placeable + header + body)


def main():
    out = sys.argv[1]
    sub = os.path.join(out, "seaside")
    os.makedirs(sub, exist_ok=True)
    sunset_lake().save(os.path.join(out, "sunset_lake.jpg"), quality=90)
    alpine_morning().save(os.path.join(out, "alpine_morning.jpg"), quality=90, progressive=True)
    tulip_field().save(os.path.join(out, "tulip_field.bmp"))
    night_harbour().save(os.path.join(out, "night_harbour.gif"))
    beach_portrait().filter(ImageFilter.SMOOTH).save(os.path.join(sub, "beach_portrait.jpg"), quality=90)
    lighthouse_wmf(os.path.join(sub, "lighthouse.wmf"))


if __name__ == "__main__":
    main()
