"""Measured run of the real show under Wine on a 3840 x 2160 screen with 24-megapixel JPEGs:
peak memory of the show's process (VmHWM from /proc) and the time from each clock tick that
starts a picture change to its first wipe frame (the program reports it through
OutputDebugString, which Wine prints with WINEDEBUG=warn+debugstr). Prints figures; it is not a
test and has no pass mark.

    cmake --build build/windows && cmake --build build/native
    cd tests/e2e && PYTHONPATH=. VANTOR_E2E_WINEPREFIX=<prefix> /usr/bin/python3 ../../bench/saver/measure_show_4k.py [W H]

(another screen size, such as 1024 768, shows the wipes' pace at the worked examples' size).
"""
import re
import sys
import time

from PIL import Image

from vantor_e2e import Session, ini_bytes

WIDTH, HEIGHT = (int(sys.argv[1]), int(sys.argv[2])) if len(sys.argv) > 2 else (3840, 2160)
PICTURE = (6000, 4000)
SECONDS = 30


def camera_like_jpeg(path, seed):
    """Gradients with noise: compresses about as a photograph does, so decoding costs as much."""
    w, h = PICTURE
    noise = Image.effect_noise((w, h), 40 + seed * 5)
    red = Image.linear_gradient("L").resize((w, h))
    green = Image.radial_gradient("L").resize((w, h))
    Image.merge("RGB", (red, green, noise)).save(path, quality=90)


def peak_kib(pid):
    try:
        with open("/proc/%d/status" % pid) as f:
            fields = dict(line.split(":", 1) for line in f if ":" in line)
        return int(fields["VmHWM"].split()[0]), int(fields["VmRSS"].split()[0])
    except (OSError, KeyError, ValueError):
        return None


def main():
    with Session(WIDTH, HEIGHT) as s:
        pictures = s.program_folder(name="pictures")
        (pictures / "vantor.scr").unlink()
        for i in range(3):
            camera_like_jpeg(pictures / ("photo%d.jpg" % i), i)
        folder = s.program_folder(ini_bytes({
            "画像のﾌｫﾙﾀﾞ": s.windows_path(pictures), "画像のｻｲｽﾞ": "1", "ｲﾝﾀｰﾊﾞﾙ": "2",
            "背景色": "0", "画像ﾁｪﾝｼﾞ": "0",
            "画像種類_0": "1", "画像種類_1": "1", "画像種類_2": "1", "画像種類_3": "1"}))
        s.env["WINEDEBUG"] = "warn+debugstr"
        process = s.start(folder, "/s")
        s.move(100, 100)
        peak = rss = 0
        started = time.monotonic()
        while time.monotonic() - started < SECONDS and process.alive():
            reading = peak_kib(process.pid)
            if reading:
                peak, rss = max(peak, reading[0]), reading[1]
            time.sleep(0.25)
        s.key("a")
        process.wait(10)
        log = "".join(p.read_text("utf-8", "replace") for p in sorted(s.folder.glob("wine-*.log")))
    changes = re.findall(r"first wipe frame (\d+) ms after the clock tick; wipe kind (\d+), (\d+) frames in (\d+) ms", log)
    latencies = [int(c[0]) for c in changes]
    print("screen %dx%d, pictures %dx%d JPEG, %d s" % (WIDTH, HEIGHT, PICTURE[0], PICTURE[1], SECONDS))
    print("peak RSS of the show: %.1f MB (last %.1f MB)" % (peak / 1024, rss / 1024))
    print("clock tick -> first wipe frame, per change (ms): %s" % latencies)
    for _, kind, frames, ms in changes:
        print("wipe kind %s: %s frames in %s ms (%.1f frames a second)" % (kind, frames, ms, int(frames) * 1000 / max(int(ms), 1)))
    if not latencies:
        print("no latency lines in the Wine log", file=sys.stderr)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
