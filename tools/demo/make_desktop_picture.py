#!/usr/bin/env python3
"""Paints the desktop the recorded demo opens on: a wallpaper of flat bands, a column of icons,
an editor window and a task bar, as a 24-bit BMP at the virtual screen's size. The show captures this
screen when it starts, so its first wipe runs over it.
Uses Pillow only; drawn from fixed values, so every run paints the same picture.
Usage: make_desktop_picture.py OUT.bmp WIDTH HEIGHT
"""
import math
import os
import sys

from PIL import Image, ImageDraw, ImageFont

FONT_FILES = ("/usr/share/fonts/opentype/ipafont-gothic/ipagp.ttf",
              "/usr/share/fonts/opentype/ipafont-gothic/ipag.ttf")


def font(size):
    for path in FONT_FILES:
        if os.path.exists(path):
            return ImageFont.truetype(path, size)
    return ImageFont.load_default()


def wallpaper(w, h):
    """Flat bands of blue like hills on a dusk sky: flat colours stay clean in a GIF of few
    colours, where a smooth gradient would break into bands anyway."""
    img = Image.new("RGB", (w, h), (22, 48, 92))
    d = ImageDraw.Draw(img)
    d.ellipse([w * 0.84, h * 0.07, w * 0.96, h * 0.07 + w * 0.12], fill=(236, 190, 120))  # a low sun
    for i in range(7):
        t = i / 6
        colour = tuple(round(a + (b - a) * t) for a, b in zip((40, 80, 130), (120, 185, 200)))
        base, amp = 0.38 + 0.09 * i, 0.05 - 0.004 * i
        line = [(x, h * (base + amp * math.sin(x / w * math.pi * (1.6 + 0.3 * i) + i * 1.7)))
                for x in range(0, w + 8, 8)]
        d.polygon([(0, h)] + line + [(w, h)], fill=colour)
    return img


def icon(d, x, y, colour, label, text_font):
    d.rounded_rectangle([x + 14, y, x + 62, y + 44], radius=6, fill=colour, outline=(255, 255, 255))
    d.rectangle([x + 22, y + 10, x + 54, y + 14], fill=(255, 255, 255))
    d.rectangle([x + 22, y + 20, x + 46, y + 23], fill=(255, 255, 255))
    width = d.textlength(label, font=text_font)
    d.text((x + 38 - width / 2, y + 50), label, font=text_font, fill=(255, 255, 255))


def editor_window(d, x, y, w, h, title_font, text_font):
    d.rectangle([x + 6, y + 6, x + w + 6, y + h + 6], fill=(20, 30, 45))  # shadow
    d.rectangle([x, y, x + w, y + h], fill=(250, 250, 248), outline=(90, 100, 120))
    d.rectangle([x, y, x + w, y + 26], fill=(52, 86, 150))
    d.text((x + 10, y + 5), "memo.txt - Editor", font=title_font, fill=(255, 255, 255))
    for i, c in enumerate([(230, 80, 70), (240, 190, 60), (90, 190, 90)]):
        d.ellipse([x + w - 70 + i * 22, y + 7, x + w - 56 + i * 22, y + 21], fill=c)
    lines = ["Holiday pictures to sort:", "", "  - the lake at sunset", "  - morning in the Alps",
             "  - the tulip field", "  - harbour by night", "", "Screen saver: Vantor."]
    for i, line in enumerate(lines):
        d.text((x + 14, y + 40 + i * 22), line, font=text_font, fill=(30, 30, 40))


def task_bar(d, w, h, text_font):
    d.rectangle([0, h - 36, w, h], fill=(30, 34, 44))
    d.rounded_rectangle([6, h - 31, 90, h - 5], radius=5, fill=(60, 120, 200))
    d.text((22, h - 28), "Start", font=text_font, fill=(255, 255, 255))
    d.rounded_rectangle([100, h - 31, 280, h - 5], radius=5, fill=(70, 76, 92))
    d.text((112, h - 28), "memo.txt - Editor", font=text_font, fill=(230, 230, 235))
    d.text((w - 60, h - 28), "13:55", font=text_font, fill=(230, 230, 235))


def main():
    out, w, h = sys.argv[1], int(sys.argv[2]), int(sys.argv[3])
    img = wallpaper(w, h)
    d = ImageDraw.Draw(img)
    small, title = font(13), font(15)
    for i, (colour, label) in enumerate([((70, 130, 200), "Documents"), ((220, 160, 60), "Pictures"),
                                         ((90, 170, 110), "Music"), ((150, 150, 160), "Recycle Bin")]):
        icon(d, 12, 16 + i * 92, colour, label, small)
    editor_window(d, int(w * 0.38), int(h * 0.16), int(w * 0.44), int(h * 0.40), title, font(16))
    task_bar(d, w, h, small)
    img.save(out, "BMP")


if __name__ == "__main__":
    main()
