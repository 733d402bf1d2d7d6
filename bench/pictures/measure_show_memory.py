"""Measured run of the real show under Wine on a 3840 x 2160 screen: peak memory of the show's
own process and of its picture-decoding child processes (VmHWM from /proc, sampled every 50 ms),
and the time from each clock tick that starts a picture change to its first wipe frame (from the
program's OutputDebugString line, which Wine prints with WINEDEBUG=warn+debugstr). Two sets of
pictures: three 24-megapixel camera-like JPEGs, and one 16384 x 16384 JPEG; with `24mp-png` and
`16k-png` the same pictures as PNGs (which the system's codec decodes whole). With `preview`, the
settings window (at 1024 x 768) previews the 16384 x 16384 JPEG (`preview-png`: the PNG): peak
memory of its process and of its decoding child, and the time from the click on the list line to
the preview showing.
Prints figures; it is not a test and has no pass mark.

    cmake --build build/windows && cmake --build build/native
    cd tests/e2e && PYTHONPATH=. VANTOR_E2E_WINEPREFIX=<prefix> /usr/bin/python3 ../../bench/pictures/measure_show_memory.py [24mp|16k|24mp-png|16k-png|preview|preview-png]
"""
import pathlib
import re
import sys
import time

from PIL import Image

# The show measurement's own picture maker and memory reading (it reads its arguments on import).
sys.path.insert(0, str(pathlib.Path(__file__).resolve().parents[1] / "saver"))
_arguments, sys.argv = sys.argv, sys.argv[:1]
from measure_show_4k import PICTURE, camera_like_jpeg, peak_kib  # noqa: E402
sys.argv = _arguments

from vantor_e2e import Session, ini_bytes  # noqa: E402

WIDTH, HEIGHT = 3840, 2160
SECONDS = 40


def huge_jpeg(path, side=16384):
    """Gradients with a tiled noise block: a 16384 x 16384 photograph's worth of decoding."""
    tile = Image.effect_noise((1024, 1024), 40)
    noise = Image.new("L", (side, side))
    for y in range(0, side, 1024):
        for x in range(0, side, 1024):
            noise.paste(tile, (x, y))
    red = Image.linear_gradient("L").resize((side, side))
    green = Image.radial_gradient("L").resize((side, side))
    Image.merge("RGB", (red, green, noise)).save(path, quality=85)


def camera_like_png(path, seed):
    """camera_like_jpeg's picture as a PNG (fastest compression: the noise does not compress)."""
    w, h = PICTURE
    noise = Image.effect_noise((w, h), 40 + seed * 5)
    red = Image.linear_gradient("L").resize((w, h))
    green = Image.radial_gradient("L").resize((w, h))
    Image.merge("RGB", (red, green, noise)).save(path, compress_level=1)


def huge_png(path, side=16384):
    """huge_jpeg's gradients without the noise, so the file stays small (a few megabytes) while
    its decode still needs the whole 16384 x 16384 picture."""
    red = Image.linear_gradient("L").resize((side, side))
    green = Image.radial_gradient("L").resize((side, side))
    blue = Image.linear_gradient("L").transpose(Image.Transpose.ROTATE_90).resize((side, side))
    Image.merge("RGB", (red, green, blue)).save(path)


TITLES = {"24mp": "three 6000x4000 JPEGs", "16k": "one 16384x16384 JPEG",
          "24mp-png": "three 6000x4000 PNGs", "16k-png": "one 16384x16384 PNG"}


def children(prefix):
    """pid of every process of this Wine prefix running as a picture-decoding child (other test
    runs on the machine have children of their own)."""
    found, mark = [], b"WINEPREFIX=" + str(prefix).encode() + b"\0"
    for entry in pathlib.Path("/proc").iterdir():
        if not entry.name.isdigit():
            continue
        try:
            if b"/decode-picture" in (entry / "cmdline").read_bytes() and mark in (entry / "environ").read_bytes():
                found.append(int(entry.name))
        except OSError:
            pass
    return found


def sample_peaks(process, prefix, peaks):
    """One reading of the peak memory (KiB) of `process` and of each decoding child, into
    `peaks`: {"own": KiB, pid: KiB, ...}."""
    for key, pid in [("own", process.pid)] + [(pid, pid) for pid in children(prefix)]:
        reading = peak_kib(pid)
        if reading:
            peaks[key] = max(peaks.get(key, 0), reading[0])


def run(kind):
    with Session(WIDTH, HEIGHT) as s:
        pictures = s.program_folder(name="pictures")
        (pictures / "vantor.scr").unlink()
        if kind == "16k":
            huge_jpeg(pictures / "huge.jpg")
        elif kind == "16k-png":
            huge_png(pictures / "huge.png")
        else:
            for i in range(3):
                if kind == "24mp-png":
                    camera_like_png(pictures / ("photo%d.png" % i), i)
                else:
                    camera_like_jpeg(pictures / ("photo%d.jpg" % i), i)
        folder = s.program_folder(ini_bytes({
            "画像のﾌｫﾙﾀﾞ": s.windows_path(pictures), "画像のｻｲｽﾞ": "1", "ｲﾝﾀｰﾊﾞﾙ": "4",
            "背景色": "0", "画像ﾁｪﾝｼﾞ": "0",
            "画像種類_0": "1", "画像種類_1": "1", "画像種類_2": "1", "画像種類_3": "1"}))
        s.env["WINEDEBUG"] = "warn+debugstr"
        process = s.start(folder, "/s")
        s.move(100, 100)
        child_peaks = {}
        started = time.monotonic()
        while time.monotonic() - started < SECONDS and process.alive():
            sample_peaks(process, s.prefix, child_peaks)
            time.sleep(0.05)
        show_peak = child_peaks.pop("own", 0)
        s.key("a")
        process.wait(10)
        log = "".join(p.read_text("utf-8", "replace") for p in sorted(s.folder.glob("wine-*.log")))
    latencies = [int(m) for m in re.findall(r"first wipe frame (\d+) ms after the clock tick", log)]
    largest_child = max(child_peaks.values(), default=0)
    print("%s: screen %dx%d, %d s" % (TITLES[kind], WIDTH, HEIGHT, SECONDS))
    print("  peak RSS of the show's process: %.1f MB" % (show_peak / 1024))
    print("  peak RSS of a decoding child: %.1f MB (%d children seen)" % (largest_child / 1024, len(child_peaks)))
    print("  show + largest child: %.1f MB" % ((show_peak + largest_child) / 1024))
    print("  clock tick -> first wipe frame, per change (ms): %s" % latencies)
    failures = re.findall(r"picture not loaded: ([^\\\n\"]*)", log)
    if failures:
        print("  pictures not loaded: %s" % failures)
    return 0 if latencies else 1


def run_preview(kind):
    with Session(1024, 768) as s:
        pictures = s.program_folder(name="pictures")
        (pictures / "vantor.scr").unlink()
        if kind == "preview-png":
            huge_png(pictures / "huge.png")
        else:
            huge_jpeg(pictures / "huge.jpg")
        folder = s.program_folder(ini_bytes({
            "画像のﾌｫﾙﾀﾞ": s.windows_path(pictures),
            "画像種類_0": "1", "画像種類_1": "1", "画像種類_2": "1", "画像種類_3": "1"}))
        process = s.start(folder, "/c")
        window = s.wait_window("○　ヴァントール　○", 20)
        if window is None:
            print("the settings window did not open")
            return 1
        time.sleep(2.0)  # the opening animation
        window = s.wait_window("○　ヴァントール　○", 5)
        ok = next(c for c in window.children if c.text == "設定")
        # The preview's centre: the OK button sits at (408, 448) of the client area, the preview
        # at (192, 52) of the inner panel at (12, 12).
        centre = (ok.rect[0] - 408 + 12 + 192 + 50, ok.rect[1] - 448 + 12 + 52 + 50)
        before = s.screenshot().getpixel(centre)
        lines = [c for c in window.children if c.class_name == "ListBox"][0].rect
        s.click(lines[0] + 30, lines[1] + 8)
        clicked, shown_after = time.monotonic(), None
        peaks = {}
        while time.monotonic() - clicked < 60 and shown_after is None:
            sample_peaks(process, s.prefix, peaks)
            if s.screenshot().getpixel(centre) != before:
                shown_after = time.monotonic() - clicked
            time.sleep(0.05)
        s.close_window("○　ヴァントール　○")
        process.wait(10)
    settings_peak = peaks.pop("own", 0)
    child_peak = max(peaks.values(), default=0)
    print("settings window previewing one 16384x16384 %s" % ("PNG" if kind == "preview-png" else "JPEG"))
    print("  peak RSS of the settings process: %.1f MB" % (settings_peak / 1024))
    print("  peak RSS of its decoding child: %.1f MB" % (child_peak / 1024))
    print("  click -> preview shown: %s" % ("%.1f s" % shown_after if shown_after is not None else "not within 60 s"))
    return 0 if shown_after is not None else 1


if __name__ == "__main__":
    kinds = sys.argv[1:] or ["24mp", "16k"]
    sys.exit(max(run_preview(k) if k.startswith("preview") else run(k) for k in kinds))
