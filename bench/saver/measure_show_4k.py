"""Measured run of the real show under Wine on a 3840 x 2160 screen with 24-megapixel JPEGs:
peak memory of the show's process (VmHWM from /proc) and the time from each clock tick that
starts a picture change to its first wipe frame (the program reports it through
OutputDebugString, which Wine prints with WINEDEBUG=warn+debugstr). Prints figures; it is not a
test and has no pass mark.

    cmake --build build/windows && cmake --build build/native
    cd tests/e2e && PYTHONPATH=. VANTOR_E2E_WINEPREFIX=<prefix> /usr/bin/python3 ../../bench/saver/measure_show_4k.py [W H] [--runs N] [--display-p3]

(another screen size, such as 1024 768, shows the wipes' pace at the worked examples' size).
The first change after the show opens is told apart from the later ones: its picture is decoded
during the show's first second, the later ones while a picture stands. With --runs, the show is
run N times and the ranges over all runs are printed with the machine's load. With --display-p3
the photos carry a Display P3 profile, so each is converted to sRGB as well.
"""
import pathlib
import re
import sys
import time

from PIL import Image

from vantor_e2e import Session, ini_bytes

_args = sys.argv[1:]
RUNS = 1
if "--runs" in _args:
    RUNS = int(_args[_args.index("--runs") + 1])
    del _args[_args.index("--runs"):_args.index("--runs") + 2]
ICC_PROFILE = None
if "--display-p3" in _args:
    _args.remove("--display-p3")
    sys.path.insert(0, str(pathlib.Path(__file__).resolve().parents[2] / "tests/unit/pictures/colour_fixtures"))
    from make_colour_fixtures import icc_profile
    ICC_PROFILE = icc_profile("display_p3")
WIDTH, HEIGHT = (int(_args[0]), int(_args[1])) if len(_args) > 1 else (3840, 2160)
PICTURE = (6000, 4000)
SECONDS = 30


def camera_like_jpeg(path, seed):
    """Gradients with noise: compresses about as a photograph does, so decoding costs as much."""
    w, h = PICTURE
    noise = Image.effect_noise((w, h), 40 + seed * 5)
    red = Image.linear_gradient("L").resize((w, h))
    green = Image.radial_gradient("L").resize((w, h))
    extra = {"icc_profile": ICC_PROFILE} if ICC_PROFILE else {}
    Image.merge("RGB", (red, green, noise)).save(path, quality=90, **extra)


def peak_kib(pid):
    try:
        with open("/proc/%d/status" % pid) as f:
            fields = dict(line.split(":", 1) for line in f if ":" in line)
        return int(fields["VmHWM"].split()[0]), int(fields["VmRSS"].split()[0])
    except (OSError, KeyError, ValueError):
        return None


def run_show():
    """One run of the show: its peak memory and the latency and wipe of each change."""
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
    return peak, rss, changes


def load_average():
    with open("/proc/loadavg") as f:
        return f.read().split()[0]


def main():
    print("screen %dx%d, pictures %dx%d JPEG%s, %d s a run" % (WIDTH, HEIGHT, PICTURE[0], PICTURE[1],
                                                              " (Display P3)" if ICC_PROFILE else "", SECONDS))
    firsts, laters, peaks, loads = [], [], [], []
    for run in range(RUNS):
        loads.append(load_average())
        peak, rss, changes = run_show()
        latencies = [int(c[0]) for c in changes]
        peaks.append(peak / 1024)
        print("run %d (load %s): peak RSS of the show %.1f MB (last %.1f MB); clock tick -> first wipe frame (ms): "
              "first change %s, later %s" % (run + 1, loads[-1], peak / 1024, rss / 1024,
                                             latencies[:1] or "none", latencies[1:]))
        if RUNS == 1:
            for _, kind, frames, ms in changes:
                print("wipe kind %s: %s frames in %s ms (%.1f frames a second)"
                      % (kind, frames, ms, int(frames) * 1000 / max(int(ms), 1)))
        if not latencies:
            print("no latency lines in the Wine log", file=sys.stderr)
            return 1
        firsts.append(latencies[0])
        laters.extend(latencies[1:])
    if RUNS > 1:
        print("over %d runs (load %s to %s): first change %d-%d ms (%s), later changes %d-%d ms; peak RSS %.1f-%.1f MB"
              % (RUNS, min(loads, key=float), max(loads, key=float), min(firsts), max(firsts), sorted(firsts),
                 min(laters, default=0), max(laters, default=0), min(peaks), max(peaks)))
    return 0


if __name__ == "__main__":
    sys.exit(main())
