"""Measured run under Wine: choosing a folder of 32,767 pictures in 1,000 folders (the catalogue
benchmark's tree) in the real settings window, against a bare FindFirstFileExW / FindNextFileW
walk of the same tree (scan_check --bare) in the same session. The window reports how long the
walk and the list's refill (painted) took after the dialog closed, through OutputDebugString,
which Wine prints with WINEDEBUG=warn+debugstr. Prints figures; it is not a test and has no pass
mark.

    cmake --build build/windows && cmake --build build/native
    cd tests/e2e && PYTHONPATH=. VANTOR_E2E_WINEPREFIX=<prefix> /usr/bin/python3 ../../bench/config_ui/measure_folder_choice.py [RUNS [TREE]]

TREE, a folder straight below /tmp, is another library to choose instead (the million-picture
one of bench/catalogue/measure_library_show.py, say); it is used as it is.
"""
import re
import statistics
import sys
import time

from vantor_e2e import Session, config
from vantor_e2e.folder_walk import CAPTION, choose_folder, picture_tree

TREE = sys.argv[2] if len(sys.argv) > 2 else "/tmp/vantorwalktree"
RUNS = int(sys.argv[1]) if len(sys.argv) > 1 else 3


def bare_walks(s, runs):
    times = []
    for _ in range(runs):
        out = s.wine(config.windows_build_dir() / "scan_check.exe", [s.windows_path(TREE), "--bare"], timeout=300).stdout
        entries = int(re.search(r"entries (\d+)", out).group(1))
        times.append(int(re.search(r"milliseconds (\d+)", out).group(1)))
    return entries, times


REPORT = re.compile(r"folder choice listed (\d+) pictures in (\d+) ms")


def main():
    if len(sys.argv) <= 2:
        picture_tree(TREE)
    with Session(1024, 768) as s:
        entries, walk_before = bare_walks(s, RUNS)
        s.env["WINEDEBUG"] = "warn+debugstr"
        reported = []
        for _ in range(RUNS):
            process = s.start(s.program_folder(), "/c")
            window = s.wait_window(CAPTION, 20)
            time.sleep(1.5)  # the opening animation
            window = s.wait_window(CAPTION, 5)
            started, _ = choose_folder(s, window, TREE)
            found = None
            while found is None and time.monotonic() - started < 300:
                time.sleep(0.05)
                found = REPORT.search(process.log_path.read_text("utf-8", "replace"))
            if found:
                reported.append((int(found.group(1)), int(found.group(2))))
            s.close_window(CAPTION)
            process.wait(20)
        entries, walk_after = bare_walks(s, RUNS)
    walks = walk_before + walk_after
    bare = statistics.median(walks)
    print("tree: %s, %d entries (bare walk)" % (TREE, entries))
    print("bare walk under Wine (ms): %s, median %d" % (walks, bare))
    print("folder choice, dialog closed -> list refilled and painted (pictures, ms): %s" % reported)
    if reported:
        print("ratio folder choice / bare walk (medians): %.2f" % (statistics.median(ms for _, ms in reported) / bare))
        return 0
    print("no folder-choice lines in the Wine log", file=sys.stderr)
    return 1


if __name__ == "__main__":
    sys.exit(main())
