"""CPU of the show on two 3840 x 2160 monitors against one, measured in one run on the same kind of
X server (Xorg's dummy driver, see tests/e2e/README.md "Two monitors"): the show under Wine for
N seconds from the moment every monitor's first picture has been wiped in, with the convex lens
on each monitor's discs. Prints the program's CPU (vantor.scr), the wineserver's and the X
server's, and the ratio two : one. It is not a test and has no pass mark; the aim is at most 2.2.

    cmake --build build/windows && cmake --build build/native
    cd tests/e2e && PYTHONPATH=. VANTOR_E2E_WINEPREFIX=<prefix> /usr/bin/python3 ../../bench/saver/measure_monitors_cpu.py [seconds] [width height]
"""
import sys
import time

from measure_show_cpu import measure, photo, wine_log, wine_processes
from vantor_e2e import Session, ini_bytes
from vantor_e2e.processes import wait_until

SECONDS = float(sys.argv[1]) if len(sys.argv) > 1 else 20.0
WIDTH, HEIGHT = (int(sys.argv[2]), int(sys.argv[3])) if len(sys.argv) > 3 else (3840, 2160)


def run_show(s, monitors, seconds):
    pictures = s.program_folder(name="pictures")
    (pictures / "vantor.scr").unlink()
    for k in range(2):  # one picture per monitor, each the monitor's size
        photo(pictures / ("photo%d.jpg" % k), (WIDTH, HEIGHT), k)
    folder = s.program_folder(ini_bytes(dict(
        [("画像のﾌｫﾙﾀﾞ", s.windows_path(pictures)), ("画像のｻｲｽﾞ", "1"), ("ｲﾝﾀｰﾊﾞﾙ", str(int(seconds) + 30)),
         ("背景色", "0"), ("画像ﾁｪﾝｼﾞ", "0"), ("画像種類_0", "1"), ("画像種類_1", "1"), ("画像種類_2", "1"),
         ("画像種類_3", "1"), ("処理形態", "0")]
        + [("Effect_%02d" % k, 1 if k == 6 else 0) for k in range(1, 17)])))  # the convex lens
    s.env["WINEDEBUG"] = "warn+debugstr"
    process = s.start(folder, "/s")
    s.move(s.width - 1, s.height - 1)
    if not wait_until(lambda: wine_log(s).count("first wipe frame") >= monitors, 90, 0.2):
        raise RuntimeError("not every monitor drew its first wipe within 90 s")
    time.sleep(1.0)  # the wipes' last frames and the first animation ticks
    roles = wine_processes(s.prefix)
    roles[s.screen._process.pid] = "X server"
    parts = measure(roles, seconds)
    s.key("a")
    process.wait(10)
    return parts


def main():
    rows = {}
    for monitors in (1, 2):
        with Session(WIDTH, HEIGHT, monitors=monitors, xorg=True) as s:
            rows[monitors] = run_show(s, monitors, SECONDS)
    print("CPU over %.0f s on %d x %d monitors (seconds of CPU per second of wall time, 1.0 = one core)"
          % (SECONDS, WIDTH, HEIGHT))
    for monitors, parts in rows.items():
        print("%d monitor%s: program %.3f, wineserver %.3f, X server %.3f, other Wine %.3f"
              % (monitors, "" if monitors == 1 else "s", parts.get("program", 0) / SECONDS,
                 parts.get("wineserver", 0) / SECONDS, parts.get("X server", 0) / SECONDS,
                 parts.get("other", 0) / SECONDS))
    one, two = rows[1].get("program", 0), rows[2].get("program", 0)
    print("two : one, program alone: %.2f" % (two / one if one else float("inf")))
    both = ("program", "wineserver", "X server")
    one_all, two_all = (sum(rows[m].get(r, 0) for r in both) for m in (1, 2))
    print("two : one, program + wineserver + X server: %.2f" % (two_all / one_all if one_all else float("inf")))
    return 0


if __name__ == "__main__":
    sys.exit(main())
