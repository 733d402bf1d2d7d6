"""CPU of the running show against the nearest peer, measured side by side in one run: on Xvfb at
1024 x 768 and at 3840 x 2160, the show under Wine for 10 s from its first picture's wipe on
(the program, its wineserver and the X server), then on the same screen the window system's
floor, `present_floor.exe` (60 wakes a second and three disc-sized squares presented a tick,
nothing drawn: the least any Win32 show of three discs costs under Wine), then xscreensaver's
`distort` with three bouncing magnifying lenses (`distort` and the X server). Also prints the
animation's ticks a second as the program reports them (OutputDebugString, which Wine prints with
WINEDEBUG=warn+debugstr). Prints figures; it is not a test and has no pass mark.

    scripts/install-deps benchmarks          # xscreensaver-data: the peer, only this benchmark needs it
    cmake --build build/windows && cmake --build build/native
    cd tests/e2e && PYTHONPATH=. VANTOR_E2E_WINEPREFIX=<prefix> /usr/bin/python3 ../../bench/saver/measure_show_cpu.py \
        [seconds] [--runs N] [--sizes 1024x768,3840x2160] [--no-show] [--floor "present_floor options"]... [--pairs N]

--pairs N measures only the show and the floor, N times each in turns on one screen (the order
swapped every pair), and prints each pair's ratio and their median: the floor alone moves by as
much as the show's whole drawing from one run to the next on a shared machine, which single
pairs taken minutes apart cannot tell from the show's own cost.
--floor (repeatable) measures the floor with those options (see present_floor_win32.cpp) instead of
its defaults, which wake and present the way the show does; --floor none leaves it out.
--floor "--wake timer --flush peek --dc each" is the way the show presented before it woke through
its message loop's wait (7 requests to Wine's server a tick instead of about 1.3).
"""
import argparse
import os
import pathlib
import re
import subprocess
import sys
import time

from PIL import Image

from vantor_e2e import Session, ini_bytes
from vantor_e2e.processes import Process, wait_until

PEER = ["/usr/libexec/xscreensaver/distort", "-root", "-number", "3", "-radius", "85", "-bounce", "-magnify"]
CLOCK_TICKS = os.sysconf("SC_CLK_TCK")
TICKS_LINE = re.compile(r"animation: (\d+) ticks in (\d+) ms")


def cpu_seconds(pid):
    """User and system time of one process so far, or None once it is gone."""
    try:
        with open("/proc/%d/stat" % pid) as f:
            fields = f.read().rsplit(")", 1)[1].split()
        return (int(fields[11]) + int(fields[12])) / CLOCK_TICKS
    except (OSError, IndexError, ValueError):
        return None


def wine_processes(prefix, program=b"vantor.scr"):
    """{pid: role} of the processes running in this Wine prefix: "program" (the one whose command
    line names `program`), "wineserver" or "other" (Wine's own services)."""
    found = {}
    for entry in os.listdir("/proc"):
        if not entry.isdigit():
            continue
        pid = int(entry)
        try:
            with open("/proc/%d/environ" % pid, "rb") as f:
                environ = f.read().split(b"\0")
            with open("/proc/%d/cmdline" % pid, "rb") as f:
                cmdline = f.read().replace(b"\0", b" ")
            exe = os.path.basename(os.readlink("/proc/%d/exe" % pid))
        except OSError:
            continue
        if ("WINEPREFIX=%s" % prefix).encode() not in environ:
            continue
        if exe.startswith("wineserver"):
            found[pid] = "wineserver"
        elif program in cmdline:
            found[pid] = "program"
        else:
            found[pid] = "other"
    return found


def measure(roles, seconds):
    """CPU seconds per role over `seconds` of wall time; roles maps pid to role."""
    before = {pid: cpu_seconds(pid) for pid in roles}
    time.sleep(seconds)
    parts = {}
    for pid, role in roles.items():
        after = cpu_seconds(pid)
        if before[pid] is not None and after is not None:
            parts[role] = parts.get(role, 0.0) + after - before[pid]
    return parts


def photo(path, size, seed):
    """Gradients with noise, about as busy as a photograph."""
    w, h = size
    noise = Image.effect_noise((w, h), 40 + seed * 5)
    red = Image.linear_gradient("L").resize((w, h))
    green = Image.radial_gradient("L").resize((w, h))
    Image.merge("RGB", (red, green, noise)).save(path, quality=90)


def wine_log(session):
    return "".join(p.read_text("utf-8", "replace") for p in sorted(session.folder.glob("wine-*.log")))


def run_show(s, seconds):
    pictures = s.program_folder(name="pictures")
    (pictures / "vantor.scr").unlink()
    photo(pictures / "photo.jpg", (s.width, s.height), 0)
    folder = s.program_folder(ini_bytes(dict(
        [("画像のﾌｫﾙﾀﾞ", s.windows_path(pictures)), ("画像のｻｲｽﾞ", "1"), ("ｲﾝﾀｰﾊﾞﾙ", str(int(seconds) + 3)), ("背景色", "0"),
         ("画像ﾁｪﾝｼﾞ", "0"), ("画像種類_0", "1"), ("画像種類_1", "1"), ("画像種類_2", "1"), ("画像種類_3", "1"),
         ("処理形態", "0")]
        + [("Effect_%02d" % k, 1 if k == 6 else 0) for k in range(1, 17)])))  # the convex lens
    s.env["WINEDEBUG"] = "warn+debugstr"
    process = s.start(folder, "/s")
    s.move(s.width - 1, s.height - 1)
    log = lambda: process.log_path.read_text("utf-8", "replace")  # this show's own, in a session of several
    if not wait_until(lambda: "first wipe frame" in log(), 60, 0.2):
        raise RuntimeError("the show drew no wipe within 60 s")
    time.sleep(0.5)  # the wipe's last frame and the first animation ticks
    roles = wine_processes(s.prefix)
    roles[s.screen._process.pid] = "X server"
    parts = measure(roles, seconds)
    # The next change (Interval + 1 s after the first) reports the animation's ticks meanwhile.
    wait_until(lambda: TICKS_LINE.findall(log())[1:], 30, 0.2)
    s.key("a")
    process.wait(10)
    ticks = [(int(n), int(ms)) for n, ms in TICKS_LINE.findall(log()) if int(n)]
    return parts, ticks


def run_floor(s, seconds, options):
    process = s.start(s.build_dir, options, program="present_floor.exe")
    try:
        time.sleep(2.0)  # Wine's start and the first paint
        if process.wait(0) is not None:
            raise RuntimeError("present_floor.exe %s ended with %s" % (options, process.wait(0)))
        roles = wine_processes(s.prefix, b"present_floor.exe")
        roles[s.screen._process.pid] = "X server"
        parts = measure(roles, seconds)
    finally:
        process.kill()
    return parts


def run_peer(s, seconds):
    # distort grabs the root window (Xvfb's plain one) and magnifies it: its cost per frame does
    # not depend on what the picture shows.
    peer = Process(PEER, env=s.x_env, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    try:
        time.sleep(2.0)  # its start-up: the grab of the screen
        parts = measure({peer.pid: "distort", s.screen._process.pid: "X server"}, seconds)
    finally:
        peer.kill()
    return parts


def wine_row(name, parts, seconds):
    total = sum(parts.get(role, 0) for role in ("program", "wineserver", "X server"))
    return total, "%s %.3f (program %.3f, wineserver %.3f, X server %.3f, other Wine %.3f)" % (
        name, total / seconds, parts.get("program", 0) / seconds, parts.get("wineserver", 0) / seconds,
        parts.get("X server", 0) / seconds, parts.get("other", 0) / seconds)


def run_pairs(sizes, seconds, pairs, floor_options):
    """The show against the floor in turns on one screen, the order swapped every pair (show,
    floor, floor, show, ...), so that the machine's drift over the minutes of a run weighs on
    both alike; prints each pair's ratio and their median."""
    for w, h in sizes:
        ratios = []
        with Session(w, h) as s:
            for k in range(pairs):
                steps = ["show", "floor"] if k % 2 == 0 else ["floor", "show"]
                got = {}
                for step in steps:
                    if step == "show":
                        s.move(0, 0)  # run_show moves it to the corner and waits for it to get there
                    got[step] = run_show(s, seconds)[0] if step == "show" else run_floor(s, seconds, floor_options)
                ours, _ = wine_row("ours", got["show"], seconds)
                floor, _ = wine_row("floor", got["floor"], seconds)
                ratios.append(ours / floor if floor else float("inf"))
                print("%dx%d: pair %d: ours %.3f, floor %.3f, ratio %.2f"
                      % (w, h, k + 1, ours / seconds, floor / seconds, ratios[-1]))
                sys.stdout.flush()
        ratios.sort()
        middle = len(ratios) // 2
        median = ratios[middle] if len(ratios) % 2 else (ratios[middle - 1] + ratios[middle]) / 2
        print("%dx%d: ratio ours / floor over %d pairs: median %.2f (%.2f to %.2f)"
              % (w, h, len(ratios), median, ratios[0], ratios[-1]))


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("seconds", nargs="?", type=float, default=10.0)
    parser.add_argument("--runs", type=int, default=1)
    parser.add_argument("--sizes", default="1024x768,3840x2160")
    parser.add_argument("--no-show", action="store_true")
    parser.add_argument("--floor", action="append")
    parser.add_argument("--pairs", type=int, default=0)
    args = parser.parse_args()
    sizes = [tuple(int(n) for n in size.split("x")) for size in args.sizes.split(",")]
    floors = [f for f in (args.floor or [""]) if f != "none"]
    seconds = args.seconds
    if not os.access(PEER[0], os.X_OK):
        print("%s is missing: scripts/install-deps benchmarks (xscreensaver-data)" % PEER[0], file=sys.stderr)
        return 1
    print("CPU over %.0f s (seconds of CPU per second of wall time, 1.0 = one core)" % seconds)
    if args.pairs > 0:
        run_pairs(sizes, seconds, args.pairs, floors[0] if floors else "")
        return 0
    for run in range(args.runs):
        with open("/proc/loadavg") as f:
            load = f.read().split()[0]
        print("run %d of %d (load average %s)" % (run + 1, args.runs, load))
        for w, h in sizes:
            with Session(w, h) as s:
                show, ticks = run_show(s, seconds) if not args.no_show else ({}, [])
                floor = [(options, run_floor(s, seconds, options)) for options in floors]
                peer = run_peer(s, seconds)
            theirs = sum(peer.values())
            print("%dx%d: distort %.3f (distort %.3f, X server %.3f)"
                  % (w, h, theirs / seconds, peer.get("distort", 0) / seconds, peer.get("X server", 0) / seconds))
            if not args.no_show:
                ours, line = wine_row("ours", show, seconds)
                print("%dx%d: %s" % (w, h, line))
                print("%dx%d: ratio ours / distort %.2f" % (w, h, ours / theirs if theirs else float("inf")))
            for options, parts in floor:
                total, line = wine_row("floor%s" % (" [%s]" % options if options else ""), parts, seconds)
                print("%dx%d: %s" % (w, h, line))
                print("%dx%d: ratio floor / distort %.2f" % (w, h, total / theirs if theirs else float("inf")))
            if ticks:
                print("%dx%d: animation ticks a second: %s"
                      % (w, h, ", ".join("%.1f" % (n * 1000 / max(ms, 1)) for n, ms in ticks)))
            sys.stdout.flush()
    return 0


if __name__ == "__main__":
    sys.exit(main())
