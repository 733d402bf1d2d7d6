"""Measured runs under Wine with a photo library of 1,000 and of 1,000,000 pictures (empty files
in 30 and 30,000 folders, paths of about 60 characters, and one real picture first by path):
for each, the show's first start (which walks the library and keeps its list) and its second
start (which takes the kept list and walks again behind the show): seconds from the program's
start to the first screenshot showing the first picture, and the peak memory of the show's
process (VmHWM, sampled every 50 ms) until then and until the walk behind the show has ended.
Then a screenshot of the settings window on the big library, and ScanImages against a bare walk
of it (scan_check, turn about). Prints
figures; it is not a test and has no pass mark. The libraries are made once under /tmp and
reused; remove /tmp/vantor-library-* afterwards (the big one holds a million files).

    cmake --build build/windows
    cd tests/e2e && PYTHONPATH=.:../../bench/saver VANTOR_E2E_WINEPREFIX=<prefix> \\
        /usr/bin/python3 ../../bench/catalogue/measure_library_show.py [PICTURES...]
"""
import os
import pathlib
import re
import statistics
import sys
import time

from PIL import Image

from vantor_e2e import Session, config, ini_bytes
from measure_show_4k import peak_kib

FIRST_COLOUR = (20, 40, 230)
SIZES = [int(a) for a in sys.argv[1:]] or [1000, 1_000_000]
RENEWAL_SECONDS = 90  # long enough for the walk behind the show of the big library to end


def library(pictures):
    """/tmp/vantor-library-N: 100 year folders (or fewer) of albums, 30,000 folders in all for a
    million pictures, 30 for a thousand; names like a camera's."""
    root = pathlib.Path("/tmp/vantor-library-%d" % pictures)
    if (root / ".complete").exists():
        return root
    years, albums = (100, 299) if pictures >= 100_000 else (3, 9)
    folders = []
    for y in range(years):
        year = root / ("year-%04d" % (1950 + y))
        folders.append(year)
        folders.extend(year / ("album-%03d-holiday" % a) for a in range(albums))
    for f in folders:
        f.mkdir(parents=True, exist_ok=True)
    for i in range(pictures - 1):
        fd = os.open(folders[i % len(folders)] / ("IMG_2019%04d_%06d.jpg" % (i % 1231, i)), os.O_CREAT | os.O_WRONLY, 0o644)
        os.close(fd)
    Image.new("RGB", (64, 48), FIRST_COLOUR).save(root / "0000-first.bmp")
    (root / ".complete").touch()
    return root


def first_colour_shows(shot, step=16):
    hits = total = 0
    for y in range(step // 2, shot.height, step):
        for x in range(step // 2, shot.width, step):
            total += 1
            hits += all(abs(a - b) <= 24 for a, b in zip(shot.getpixel((x, y)), FIRST_COLOUR))
    return hits / total > 0.01


def show_start(s, program, renewal_seconds):
    """Seconds to the first picture, peak KiB until then, peak KiB until `renewal_seconds`."""
    started = time.monotonic()
    process = s.start(program, "/s")
    peak = 0
    first_at = first_peak = None
    while process.alive() and time.monotonic() - started < max(renewal_seconds, 300 if first_at is None else 0):
        reading = peak_kib(process.pid)
        if reading:
            peak = max(peak, reading[0])
        if first_at is None and first_colour_shows(s.screenshot()):
            first_at, first_peak = time.monotonic() - started, peak
        if first_at is not None and time.monotonic() - started >= renewal_seconds:
            break
        time.sleep(0.05)
    s.key("a")
    process.wait(10)
    process.kill()
    return first_at, first_peak, peak


def main():
    results = {}
    with Session(1024, 768) as s:
        for n in SIZES:
            root = library(n)
            program = s.program_folder(ini_bytes({
                "画像のﾌｫﾙﾀﾞ": s.windows_path(root), "画像ﾁｪﾝｼﾞ": "0", "画像のｻｲｽﾞ": "1", "ｲﾝﾀｰﾊﾞﾙ": "10",
                "画像種類_0": "1", "画像種類_1": "1", "画像種類_2": "1", "画像種類_3": "1"}))
            first = show_start(s, program, 0)
            body = (program / "ヴァントール.list").read_bytes()
            head = body.split(b"\n", 4)
            paths = head[4][:-17].split(b"\0")[:-1]
            path_bytes = sum(len(p) for p in paths)
            second = show_start(s, program, RENEWAL_SECONDS if n >= 100_000 else 10)
            results[n] = (first, second, len(paths), path_bytes)
            print("%d pictures (%d kept, paths %.1f bytes on average):" % (n, len(paths), path_bytes / max(1, len(paths))))
            print("  first start (walks first): first picture after %.2f s, peak %.1f MB until then" %
                  (first[0] or -1, (first[1] or 0) / 1024))
            print("  second start (kept list): first picture after %.2f s, peak %.1f MB until then, "
                  "%.1f MB with the walk behind the show" % (second[0] or -1, (second[1] or 0) / 1024, second[2] / 1024))
            sys.stdout.flush()
        big = max(SIZES)
        if len(SIZES) > 1:
            small = min(SIZES)
            s_small, bytes_small = results[small][1], results[small][3]
            s_big, bytes_big = results[big][1], results[big][3]
            for label, i in (("until the first picture", 1), ("with the walk behind the show", 2)):
                extra = (s_big[i] - s_small[i]) * 1024 - (bytes_big - bytes_small)
                print("memory %s: %.1f MB more for %d more pictures, %.1f bytes a picture over the paths' own bytes"
                      % (label, (s_big[i] - s_small[i]) / 1024, big - small, extra / (big - small)))
        # The settings window on the big library: its count, every digit, on a screenshot.
        process = s.start(program, "/c")
        if s.wait_window("○　ヴァントール　○", 600):
            time.sleep(2)
            s.screenshot(save_as="library_settings_window.png")
            print("settings window with %d pictures: library_settings_window.png in the artifacts folder" % big)
            s.close_window("○　ヴァントール　○")
        process.wait(20)
        process.kill()
        root = library(big)
        scan, bare = [], []
        for _ in range(3):
            out = s.wine(config.windows_build_dir() / "scan_check.exe", [s.windows_path(root), "--bare"], timeout=900).stdout
            bare.append(int(re.search(r"milliseconds (\d+)", out).group(1)))
            out = s.wine(config.windows_build_dir() / "scan_check.exe", [s.windows_path(root)], timeout=900).stdout
            scan.append(int(re.search(r"milliseconds (\d+)", out).group(1)))
        print("walk of %d pictures under Wine: ScanImages %s ms, bare %s ms: median %.2fx the bare walk"
              % (big, scan, bare, statistics.median(scan) / statistics.median(bare)))


if __name__ == "__main__":
    main()
