#!/usr/bin/env python3
"""Paints the bundled demo pictures: photo-like scenes in every kind the show reads.

Writes into the given folder (and one subfolder, since the show walks subfolders too):
  sunset_lake.jpg (1600x1200), alpine_morning.jpg (1920x1080), tulip_field.bmp (1024x768),
  night_harbour.gif (1024x768), seaside/beach_portrait.jpg (900x1200), seaside/lighthouse.wmf.
Uses Pillow only. Everything is drawn from fixed seeds, so the pictures are the same on every run.
Usage: make_demo_pictures.py FOLDER
"""
import math
import os
import random
import struct
import sys

from PIL import Image, ImageChops, ImageDraw, ImageFilter, ImageOps


def vgrad(w, h, top, bottom):
    """A vertical gradient from colour `top` to colour `bottom`."""
    column = Image.new("RGB", (1, 256))
    for y in range(256):
        t = y / 255
        column.putpixel((0, y), tuple(round(a + (b - a) * t) for a, b in zip(top, bottom)))
    return column.resize((w, h), Image.BILINEAR)


def ridge(w, h, seed, base, amp, octaves=5):
    """A skyline of summed sines: its height in pixels for every column."""
    rng = random.Random(seed)
    waves = [(2 ** o * (1.5 + rng.random()), amp / (1.6 ** o), rng.random() * 6.28) for o in range(octaves)]
    return [h * (base + sum(a * math.sin(x / w * f * 2 * math.pi + p) for f, a, p in waves)) for x in range(w)]


def below(w, h, line, shift=0.0):
    """A mask that is white under the given line (moved down by `shift` pixels)."""
    mask = Image.new("L", (w, h), 0)
    ImageDraw.Draw(mask).polygon([(0, h)] + [(x, y + shift) for x, y in enumerate(line)] + [(w - 1, h)], fill=255)
    return mask


def rows_below(w, h, y):
    mask = Image.new("L", (w, h), 0)
    ImageDraw.Draw(mask).rectangle([0, y, w, h], fill=255)
    return mask


def reflect(img, horizon, gain, tint):
    """Mirrors what lies above `horizon` into the rows below it, darkened by `gain` and tinted."""
    w, h = img.size
    depth = h - horizon
    mirrored = ImageOps.flip(img.crop((0, horizon - depth, w, horizon)))
    mirrored = ImageChops.add(mirrored.point(lambda v: int(v * gain)), Image.new("RGB", mirrored.size, tint))
    img.paste(mirrored, (0, horizon))
    return mirrored


def texture(img, seed, strength):
    """Adds soft grain: noise on a quarter-size grid, enlarged smoothly, centred on zero."""
    w, h = img.size
    rng = random.Random(seed)
    gw, gh = w // 4 + 1, h // 4 + 1
    noise = Image.frombytes("L", (gw, gh), bytes(rng.randrange(256) for _ in range(gw * gh)))
    noise = noise.resize((w, h), Image.BICUBIC).point(lambda v: max(0, min(255, round(128 + (v - 128) * strength / 256))))
    return ImageChops.add(img, Image.merge("RGB", (noise,) * 3), 1.0, -128)


def sunset_lake(w=1600, h=1200):
    img = vgrad(w, h, (40, 40, 110), (255, 150, 60))
    glow = ImageOps.invert(Image.radial_gradient("L")).point(lambda v: round(255 * (v / 255) ** 4))
    sun = Image.new("RGB", (int(w * 0.24), int(h * 0.24)), (255, 200, 120))
    sun = ImageChops.multiply(sun, Image.merge("RGB", (glow.resize(sun.size, Image.BICUBIC),) * 3))
    layer = Image.new("RGB", (w, h))
    layer.paste(sun, (int(w * 0.62) - sun.width // 2, int(h * 0.48) - sun.height // 2))
    img = ImageChops.add(img, layer)
    img.paste(vgrad(w, h, (60, 40, 70), (20, 15, 30)), mask=below(w, h, ridge(w, h, 3, 0.52, 0.04)))
    horizon = int(0.66 * h)
    reflect(img, horizon, 0.6, (10, 20, 60))
    shimmer = Image.new("L", (1, h), 255)
    for y in range(horizon, h):
        shimmer.putpixel((0, y), round(255 * (0.8 + 0.2 * (0.5 + 0.5 * math.sin(y / h * 900)))))
    img = ImageChops.multiply(img, Image.merge("RGB", (shimmer.resize((w, h)),) * 3))
    return texture(img, 1, 18)


def alpine_morning(w=1920, h=1080):
    img = vgrad(w, h, (110, 160, 230), (225, 235, 245))
    for i, (base, amp, col, snow) in enumerate([(0.35, 0.10, (120, 130, 150), True),
                                               (0.50, 0.07, (70, 90, 80), False),
                                               (0.68, 0.05, (40, 70, 40), False)]):
        top = ridge(w, h, 10 + i, base, amp)
        if snow:
            img.paste((245, 245, 250), mask=below(w, h, top))
        dark = tuple(round(c * 0.65) for c in col)
        img.paste(vgrad(w, h, col, dark), mask=below(w, h, top, 0.05 * h if snow else 0))
    rng = random.Random(7)
    d = ImageDraw.Draw(img)
    for _ in range(140):  # pines on the front slope
        px, py, s = rng.random(), 0.72 + rng.random() * 0.26, 0.01 + rng.random() * 0.02
        d.polygon([(px * w, (py - 3 * s) * h), ((px - s) * w, py * h), ((px + s) * w, py * h)],
                  fill=(20, 50 + rng.randrange(30), 25))
    return texture(img, 2, 14)


def tulip_field(w=1024, h=768):
    img = vgrad(w, h, (150, 200, 255), (200, 230, 255))
    d = ImageDraw.Draw(img)
    d.rectangle([0, int(0.42 * h), w, h], fill=(60, 140, 50))
    rng = random.Random(11)
    colours = [(230, 40, 60), (250, 200, 40), (240, 120, 180), (250, 250, 250), (200, 60, 200)]
    for row in range(22):
        py = 0.44 + (row / 22) ** 1.6 * 0.56
        size = 0.004 + 0.02 * (row / 22) ** 1.6
        col = colours[row % len(colours)]
        for _ in range(int(10 / (size * 10 + 0.05))):
            px, shade = rng.random(), 0.8 + 0.2 * rng.random()
            d.ellipse([(px - size) * w, (py - 1.3 * size) * h, (px + size) * w, (py + 1.3 * size) * h],
                      fill=tuple(round(c * shade) for c in col))
    d.polygon([(0.78 * w, 0.2 * h), (0.82 * w, 0.2 * h), (0.8325 * w, 0.45 * h), (0.7675 * w, 0.45 * h)],
              fill=(120, 80, 60))  # the windmill's tower
    for a in range(4):
        ang = a * math.pi / 2 + 0.3
        d.line([(0.8 * w, 0.2 * h), (0.8 * w + math.cos(ang) * 0.14 * w, 0.2 * h + math.sin(ang) * 0.14 * w)],
               fill=(240, 240, 230), width=int(0.024 * w))
    return texture(img, 3, 12)


def night_harbour(w=1024, h=768):
    img = vgrad(w, h, (5, 10, 35), (30, 40, 90))
    rng = random.Random(5)
    for _ in range(400):
        v = 200 + rng.randrange(55)
        img.putpixel((rng.randrange(w), rng.randrange(int(h * 0.55))), (v, v, v))
    d = ImageDraw.Draw(img)
    r = 0.0548 * w
    d.ellipse([0.2 * w - r, 0.18 * h - r, 0.2 * w + r, 0.18 * h + r], fill=(250, 245, 215))
    city = Image.new("L", (w, h), 0)
    c = ImageDraw.Draw(city)
    c.rectangle([0, int(0.55 * h), w, int(0.62 * h)], fill=255)
    for _ in range(30):
        bx, bw, bh = rng.random(), 0.02 + rng.random() * 0.04, 0.08 + rng.random() * 0.2
        c.rectangle([(bx - bw) * w, (0.62 - bh) * h, (bx + bw) * w, 0.62 * h], fill=255)
    img.paste((15, 15, 25), mask=city)
    lit = 0
    while lit < 2500:  # windows lit here and there
        x, y = rng.randrange(w), rng.randrange(int(0.3 * h), int(0.62 * h))
        if city.getpixel((x, y)):
            img.putpixel((x, y), (255, 220, 120))
            lit += 1
    reflect(img, int(0.62 * h), 0.5, (0, 5, 25))
    return texture(img, 4, 10).quantize(colors=255, method=Image.Quantize.MEDIANCUT)


def beach_portrait(w=900, h=1200):
    img = vgrad(w, h, (70, 150, 230), (180, 220, 250))
    img.paste(vgrad(w, h, (20, 110, 160), (60, 170, 190)), mask=rows_below(w, h, int(0.45 * h)))
    shore = ridge(w, h, 21, 0.70, 0.02)
    img.paste(vgrad(w, h, (240, 220, 170), (210, 180, 130)), mask=below(w, h, shore))
    d = ImageDraw.Draw(img)
    d.line(list(enumerate(shore)), fill=(250, 250, 250), width=int(0.012 * h))  # foam
    d.polygon([((0.325 - 0.012) * w, 0.3 * h), ((0.325 + 0.012) * w, 0.3 * h),
               ((0.247 + 0.012) * w, 0.82 * h), ((0.247 - 0.012) * w, 0.82 * h)], fill=(100, 70, 40))
    for a in range(7):  # fronds: squares shrinking along a drooping curve
        ang = -math.pi * (0.1 + a / 7.5)
        for k in range(400):
            s = 0.22 * k / 399
            cx = int((0.325 + math.cos(ang) * s) * w)
            cy = int((0.3 - math.sin(ang) * s * 0.6 + s * s * 1.4) * h)
            r = max(2, int(10 * (1 - s / 0.25)))
            d.rectangle([cx - r, cy - r, cx + r - 1, cy + r - 1], fill=(40, 120, 50))
    return texture(img, 6, 14)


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
