#!/usr/bin/env python3
"""Writes the settings file for the demo show (Shift_JIS, as the program reads and writes it).

Usage: write_demo_settings.py SETTINGS_FILE WINDOWS_PICTURE_FOLDER
"""
import sys

KEYS = [
    ("画像ﾁｪﾝｼﾞ", " 1"),      # random order
    ("画像のｻｲｽﾞ", " 1"),     # fitted to the screen
    ("ｲﾝﾀｰﾊﾞﾙ", " 5"),        # seconds per picture
    ("背景色", " 0"),
    ("画像のﾌｫﾙﾀﾞ", None),
    ("画像種類_0", " 1"), ("画像種類_1", " 1"), ("画像種類_2", " 1"), ("画像種類_3", " 1"),
    ("BGM区分", " 0"),
    ("BGMﾘﾋﾟｰﾄ", " 0"),
    ("BGMﾌｧｲﾙ", ""),
] + [("Effect_%02d" % n, "1") for n in range(1, 17)] + [("処理形態", " 2")]


def main():
    path, folder = sys.argv[1], sys.argv[2]
    lines = ["[Section]"] + ["%s=%s" % (k, folder if v is None else v) for k, v in KEYS]
    with open(path, "wb") as f:
        f.write(("\r\n".join(lines) + "\r\n").encode("cp932"))


if __name__ == "__main__":
    main()
