#!/usr/bin/env python3
"""Runs the demo show under Wine for run-demo, with the end-to-end harness's Wine prefix, virtual
screen and settings-file writer.

    demo_show.py prefix PREFIX                     makes the demo's Wine prefix, once
    demo_show.py settings INI FOLDER [--recorded]  writes the demo settings for a picture folder
    demo_show.py seed INI FOLDER                   the same, only when INI does not exist yet
    demo_show.py show PREFIX SCR [--configure]     the show on $DISPLAY (first the settings window)
    demo_show.py record PREFIX SCR PATTERN_EXE DESKTOP_BMP SECONDS OUT_GIF
                                                   the show on a virtual screen, recorded for
                                                   SECONDS and on until it has run all three
                                                   wipe shapes (at most 25 seconds more)
"""
import argparse
import os
import pathlib
import sys

sys.path.insert(0, str(pathlib.Path(__file__).resolve().parents[2] / "tests" / "e2e"))

from demo_settings import demo_settings  # noqa: E402
from screen_recording import record, write_gif  # noqa: E402
from vantor_e2e import Process, ini_bytes, wait_until  # noqa: E402
from vantor_e2e.config import wine_environment, windows_path  # noqa: E402
from vantor_e2e.wineprefix import create, stop_wineserver  # noqa: E402
from vantor_e2e.xserver import VirtualScreen  # noqa: E402
from wipe_shapes import WipeWatcher  # noqa: E402

READY_MARK = ".vantor-demo-ready"  # written last: a prefix without it was interrupted
SCREEN_SIZE = (1024, 768)
FRAME_RATE = 20
MORE_SECONDS = 25  # how much longer than asked a recording may run to catch all three wipes
AFTER_LAST_SHAPE = 2.5  # seconds after the last new shape is seen: its wipe ends, discs start


def prefix(args):
    if (pathlib.Path(args.prefix) / READY_MARK).is_file():
        return
    print("Creating the Wine prefix %s (once)" % args.prefix, flush=True)
    create(args.prefix)
    (pathlib.Path(args.prefix) / READY_MARK).touch()


def settings(args):
    path = pathlib.Path(args.ini)
    if args.command == "seed" and path.exists():
        return
    path.parent.mkdir(parents=True, exist_ok=True)
    path.write_bytes(ini_bytes(demo_settings(windows_path(args.folder), args.recorded)))


def _display_environment(prefix_path):
    env = wine_environment(prefix_path, os.environ["DISPLAY"])
    # On a person's own screen the music, if the settings ask for it, goes where their sound goes.
    env.pop("PULSE_SERVER", None)
    if "PULSE_SERVER" in os.environ:
        env["PULSE_SERVER"] = os.environ["PULSE_SERVER"]
    return env


def _wine(env, exe, *args):
    return Process(["wine", str(exe)] + list(args), env=env, stdout=sys.stdout, stderr=sys.stderr,
                   cwd=str(pathlib.Path(exe).parent))


def show(args):
    env = _display_environment(args.prefix)
    stop_wineserver(args.prefix)  # one left over would be bound to another display
    try:
        if args.configure:
            print("Opening the settings window: 設定 saves, ｷｬﾝｾﾙ leaves the settings as they were; "
                  "the show starts when it closes", flush=True)
            _wine(env, args.scr, "/c").wait()
        print("Starting the show on %s: press a key or click to end it" % env["DISPLAY"], flush=True)
        _wine(env, args.scr, "/s").wait()
    finally:
        stop_wineserver(args.prefix)


def _shows_desktop(screen):
    """The stand-in desktop has painted once the screen is no longer Xvfb's bare black."""
    return screen.capture().convert("L").getextrema()[1] > 40


def record_show(args):
    screen = VirtualScreen(*SCREEN_SIZE)
    env = wine_environment(args.prefix, screen.display)
    quiet = {"stdout": open(os.devnull, "wb"), "stderr": open(os.devnull, "wb")}
    started = []
    try:
        stop_wineserver(args.prefix)
        started.append(Process(["wine", args.pattern_exe, windows_path(args.desktop)], env=env, **quiet))
        if not wait_until(lambda: _shows_desktop(screen), 90, 0.2):
            raise SystemExit("the stand-in desktop did not appear on the virtual screen")
        print("Recording the show on a virtual screen: %d seconds, or up to %d until it has run all "
              "three wipe shapes" % (args.seconds, args.seconds + MORE_SECONDS), flush=True)
        saver = Process(["wine", args.scr, "/s"], env=env, cwd=str(pathlib.Path(args.scr).parent), **quiet)
        started.append(saver)
        watcher = WipeWatcher()
        all_shapes_at = []

        def stop(elapsed, capture):
            if watcher.feed(capture) and len(watcher.seen) == 3:
                all_shapes_at.append(elapsed)
            if not saver.alive() or elapsed >= args.seconds + MORE_SECONDS:
                return True
            return bool(all_shapes_at) and elapsed >= max(args.seconds, all_shapes_at[0] + AFTER_LAST_SHAPE)

        recording = record(screen, FRAME_RATE, stop)
    finally:
        for process in reversed(started):
            process.kill()
        stop_wineserver(args.prefix)
        screen.stop()
    print("Writing the animation", flush=True)
    frames = write_gif(recording, args.out)
    recording.close()
    size = os.path.getsize(args.out) / 1e6
    print("Wrote %s: plays %.1f s, %d captures (%.1f a second; %d frames after merging still ones), "
          "%dx%d, %.1f MB; wipe shapes seen: %s" % (
              args.out, recording.length, len(recording.times), recording.frame_rate(), frames,
              *recording.size, size, ", ".join(sorted(watcher.seen)) or "none"))


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    commands = parser.add_subparsers(dest="command", required=True)
    p = commands.add_parser("prefix")
    p.add_argument("prefix")
    p.set_defaults(run=prefix)
    for name in ("settings", "seed"):
        p = commands.add_parser(name)
        p.add_argument("ini")
        p.add_argument("folder")
        p.add_argument("--recorded", action="store_true")
        p.set_defaults(run=settings)
    p = commands.add_parser("show")
    p.add_argument("prefix")
    p.add_argument("scr")
    p.add_argument("--configure", action="store_true")
    p.set_defaults(run=show)
    p = commands.add_parser("record")
    for name in ("prefix", "scr", "pattern_exe", "desktop"):
        p.add_argument(name)
    p.add_argument("seconds", type=int)
    p.add_argument("out")
    p.set_defaults(run=record_show)
    args = parser.parse_args()
    args.run(args)


if __name__ == "__main__":
    main()
