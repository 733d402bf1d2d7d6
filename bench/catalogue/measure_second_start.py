"""How long the show takes to open from the kept list under Wine: a library of 1,000 and one of
1,000,000 pictures (measure_library_show.py's, made once under /tmp), its first start walked once
to keep the list, then several second starts. For each second start, milliseconds from the moment
Wine was started to the first frame of the first wipe, read from the program's debug lines (the
change's clock tick plus its first frame's latency, in Wine's ticks, which count the same
monotonic clock as this script), with the steps the start-up reports on the way. Prints ranges;
it is not a test and has no pass mark (the goal: at most 1,500 ms).

    cmake --build build/windows
    cd tests/e2e && PYTHONPATH=.:../../bench/saver:../../bench/catalogue VANTOR_E2E_WINEPREFIX=<prefix> \\
        /usr/bin/python3 ../../bench/catalogue/measure_second_start.py [RUNS] [PICTURES...]
"""
import re
import sys
import time

from vantor_e2e import Session, ini_bytes
from measure_library_show import library

RUNS = int(sys.argv[1]) if len(sys.argv) > 1 else 5
SIZES = [int(a) for a in sys.argv[2:]] or [1000, 1_000_000]
CHANGE = re.compile(r"vantor: change from tick (\d+) to \d+: first wipe frame (\d+) ms")
STEP = re.compile(r"vantor: start-up (.+?) at tick (\d+)")


def tick_now():
    return int(time.clock_gettime(time.CLOCK_MONOTONIC_RAW) * 1000) & 0xFFFFFFFF


def one_start(s, program):
    """{step: ms after the spawn}, with "first wipe frame" among them, or None."""
    s.env["WINEDEBUG"] = "warn+debugstr"
    try:
        spawned = tick_now()
        process = s.start(program, "/s")
    finally:
        s.env["WINEDEBUG"] = "-all"
    steps = None
    deadline = time.monotonic() + 60
    while time.monotonic() < deadline and process.alive():
        log = process.log_path.read_text(errors="replace")
        change = CHANGE.search(log)
        if change:
            steps = {m.group(1): (int(m.group(2)) - spawned) & 0xFFFFFFFF for m in STEP.finditer(log)}
            steps["first wipe frame"] = (int(change.group(1)) + int(change.group(2)) - spawned) & 0xFFFFFFFF
            break
        time.sleep(0.1)
    s.key("a")
    process.wait(10)
    process.kill()
    time.sleep(1)  # the walk behind the show has its own process; let the next start find it idle
    return steps


def main():
    with Session(1024, 768) as s:
        for n in SIZES:
            root = library(n)
            program = s.program_folder(ini_bytes({
                "画像のﾌｫﾙﾀﾞ": s.windows_path(root), "画像ﾁｪﾝｼﾞ": "1", "画像のｻｲｽﾞ": "1", "ｲﾝﾀｰﾊﾞﾙ": "10",
                "画像種類_0": "1", "画像種類_1": "1", "画像種類_2": "1", "画像種類_3": "1"}))
            one_start(s, program)  # walks and keeps the list
            runs = [r for r in (one_start(s, program) for _ in range(RUNS)) if r]
            print("%d pictures, random order, %d second starts: ms after Wine's start" % (n, len(runs)))
            for step in sorted({k for r in runs for k in r}, key=lambda k: min(r.get(k, 1e9) for r in runs)):
                seen = sorted(r[step] for r in runs if step in r)
                print("  %-40s %s" % (step, " ".join(str(v) for v in seen)))
            sys.stdout.flush()


if __name__ == "__main__":
    main()
