"""One end-to-end session: a private X screen (and sound server), the run's Wine prefix, and
helpers to start the program, look at its windows, the screen and the sound, and drive it.

Everything a session starts is ended by its pid when the session closes; the prefix's
wineserver is stopped too, so the next session starts Wine afresh on its own display.
"""
import atexit
import contextlib
import os
import pathlib
import re
import shutil
import subprocess
import tempfile
import time

from . import config
from .processes import Process, wait_until
from .sound import PulseServer
from .windows import parse_window_list
from .wineprefix import prefix_lock, stop_wineserver
from .xserver import MonitorsScreen, VirtualScreen

SETTINGS_FILE_NAME = "ヴァントール.ini"
PROGRAM_FILE_NAME = "vantor.scr"


class WineResult:
    """What a finished Windows-side tool left: exit code and its output (UTF-8 text)."""

    def __init__(self, returncode, stdout, stderr):
        self.returncode = returncode
        self.stdout_bytes = stdout
        self.stdout = stdout.decode("utf-8", "replace")
        self.stderr = stderr.decode("utf-8", "replace")

    def __repr__(self):
        return "WineResult(returncode=%r, stdout=%r)" % (self.returncode, self.stdout[:200])


class Session:
    """See the package docstring for the whole interface."""

    def __init__(self, width=1024, height=768, audio=False, monitors=1, xorg=False):
        """With monitors=2 the screen is two monitors of width x height side by side (Xorg's
        dummy driver instead of Xvfb), the left one primary; xorg=True takes that server for
        one monitor too (to compare like with like)."""
        if monitors not in (1, 2):
            raise ValueError("one or two monitors, not %r" % monitors)
        self.width, self.height, self.audio, self.monitors = width, height, audio, monitors
        self.xorg = xorg or monitors > 1
        self.prefix = config.wine_prefix()
        self.build_dir = config.windows_build_dir()
        self.probe_exe = self.build_dir / "probe.exe"
        self.program_exe = self.build_dir / PROGRAM_FILE_NAME
        self._started = []
        self._log_count = 0
        self._stack = contextlib.ExitStack()
        self.screen = None
        self.pulse = None

    # --- lifetime -------------------------------------------------------------------------

    def __enter__(self):
        # A session left open (a setUpClass that failed after entering it) still ends its
        # processes when the test program exits.
        atexit.register(self._stack.close)
        for needed in (self.program_exe, self.probe_exe):
            if not needed.is_file():
                raise RuntimeError("%s is missing: build the windows preset first "
                                   "(cmake --preset windows && cmake --build --preset windows)" % needed)
        if not (self.prefix / "system.reg").is_file():
            raise RuntimeError("no Wine prefix at %s: run the e2e tests through ctest, or "
                               "python3 -m vantor_e2e create-prefix %s" % (self.prefix, self.prefix))
        try:
            self._stack.enter_context(prefix_lock(self.prefix))
            self.folder = pathlib.Path(tempfile.mkdtemp(prefix="vantor-e2e-"))
            self._stack.callback(self._remove_folder)
            stop_wineserver(self.prefix)  # a wineserver left over is bound to another display
            # The wineserver is stopped above, so Wine's first process below reads this screen's
            # monitor layout: one started earlier would keep the monitors it saw then.
            self.screen = (MonitorsScreen(self.width, self.height, self.monitors) if self.xorg
                           else VirtualScreen(self.width, self.height))
            self._stack.callback(self.screen.stop)
            if self.audio:
                self.pulse = PulseServer(self.folder / "pulse")
                self._stack.callback(self.pulse.stop)
            self._stack.callback(self._end_started)
            self.env = config.wine_environment(self.prefix, self.screen.display, self.pulse)
            self.x_env = dict(os.environ, DISPLAY=self.screen.display)
            # Starts the wineserver and Wine's desktop process now, so that the first timed
            # step of a test does not pay for them.
            code_pages = self.wine(self.probe_exe, ["codepages"], timeout=60).stdout
            if '"acp": 932' not in code_pages:
                raise RuntimeError("Wine's ANSI code page is not 932 (%s): the locale %s is "
                                   "missing; scripts/install-deps generates it"
                                   % (code_pages.strip(), config.WINE_LOCALE))
        except BaseException:
            self._stack.close()
            raise
        return self

    def __exit__(self, *exc):
        atexit.unregister(self._stack.close)
        self._stack.close()
        return False

    def _end_started(self):
        for process in reversed(self._started):
            process.kill()
        stop_wineserver(self.prefix)

    def _remove_folder(self):
        if os.environ.get("VANTOR_E2E_KEEP"):
            print("kept session folder %s" % self.folder)
        else:
            shutil.rmtree(self.folder, ignore_errors=True)

    @property
    def display(self):
        return self.screen.display

    # --- files and processes --------------------------------------------------------------

    def program_folder(self, settings_bytes=None, name=None):
        """A new folder holding a copy of vantor.scr and, with `settings_bytes`, its settings
        file "ヴァントール.ini" (bytes: the file is Shift_JIS)."""
        folder = pathlib.Path(tempfile.mkdtemp(prefix=(name or "program") + "-", dir=self.folder))
        shutil.copy2(self.program_exe, folder / PROGRAM_FILE_NAME)
        if settings_bytes is not None:
            (folder / SETTINGS_FILE_NAME).write_bytes(settings_bytes)
        return folder

    def start(self, folder, args=(), program=PROGRAM_FILE_NAME):
        """Starts `folder/program` under Wine. `args` is a list of arguments, or a string that is
        split at blanks ("" gives an empty command line). Returns a Process."""
        if isinstance(args, str):
            args = args.split()
        exe = pathlib.Path(folder) / program
        self._log_count += 1
        log_path = self.folder / ("wine-%d.log" % self._log_count)
        with open(log_path, "wb") as log:
            process = Process(["wine", str(exe)] + list(args), env=self.env, stdout=log, stderr=log,
                              cwd=str(folder))
        process.log_path = log_path  # what Wine and the program wrote to stdout and stderr
        self._started.append(process)
        return process

    def wine(self, exe, args=(), timeout=60):
        """Runs a Windows program to its end and returns a WineResult (output decoded as UTF-8).
        Raises subprocess.TimeoutExpired (after killing it) when it runs longer than `timeout`."""
        # Output goes to files, not pipes: a Wine service process that this one happens to
        # start (the desktop, for one) inherits the descriptors and would hold a pipe open.
        with tempfile.TemporaryFile() as out, tempfile.TemporaryFile() as err:
            process = Process(["wine", str(exe)] + [str(a) for a in args], env=self.env,
                              stdout=out, stderr=err)
            code = process.wait(timeout)
            if code is None:
                process.kill()
                raise subprocess.TimeoutExpired(process.args, timeout)
            out.seek(0)
            err.seek(0)
            return WineResult(code, out.read(), err.read())

    def windows_path(self, path):
        return config.windows_path(path)

    def read_file(self, path):
        """The bytes of a file (a Linux path), or None when it does not exist."""
        path = pathlib.Path(path)
        return path.read_bytes() if path.is_file() else None

    # --- windows --------------------------------------------------------------------------

    def windows(self, children=True):
        """Every top-level window (hidden ones too) from the probe. With children=False the
        child controls are left out and no program is asked anything: such a listing cannot
        be slowed by a busy program."""
        result = self.wine(self.probe_exe, ["list" if children else "captions"], timeout=30)
        if result.returncode != 0:
            raise RuntimeError("probe list failed: %r" % result)
        return parse_window_list(result.stdout)

    def wine_monitors(self):
        """The monitors Wine reports now (probe.exe monitors): [(rect (l, t, r, b), primary)]."""
        import json
        result = self.wine(self.probe_exe, ["monitors"], timeout=30)
        if result.returncode != 0:
            raise RuntimeError("probe monitors failed: %r" % result)
        return [(tuple(m["rect"]), m["primary"]) for m in json.loads(result.stdout)]

    def visible_windows(self, children=True):
        """Visible top-level windows with an area: what a person at the screen would see."""
        return [w for w in self.windows(children) if w.visible and w.width > 0 and w.height > 0]

    def find_window(self, caption, visible=True, children=True):
        """The first top-level window with exactly this caption (visible, unless visible=False),
        or None. Looks for it without children first, so a busy program costs only the one
        full listing that fills in the children of the window found."""
        def matching(windows):
            return next((w for w in windows if w.caption == caption and (w.visible or not visible)), None)
        found = matching(self.windows(children=False))
        if found is None or not children:
            return found
        return next((w for w in self.windows(children=True) if w.hwnd == found.hwnd), None)

    def wait_window(self, caption, timeout=10.0, visible=True, children=True):
        """The top-level window with exactly this caption once it exists (and is visible, unless
        visible=False), or None after `timeout` seconds."""
        return wait_until(lambda: self.find_window(caption, visible, children), timeout, 0.1)

    def x_windows(self, caption, visible=True):
        """X window ids of the Wine windows with exactly this caption, asked of the X server."""
        args = ["search"] + (["--onlyvisible"] if visible else []) + ["--name", "^%s$" % re.escape(caption)]
        return [int(x) for x in self.xdotool(*args).split()]

    def wait_no_window(self, caption, timeout=10.0):
        """True once no window has this caption (hidden ones count), False after `timeout`."""
        return bool(wait_until(lambda: self.find_window(caption, False, False) is None, timeout, 0.1))

    def watch(self, process, timeout=10.0, kill_on_timeout=True):
        """Polls the visible windows until `process` ends. Returns (exit code, or None when it
        still ran after `timeout` - it is then killed unless told otherwise, so that it cannot
        disturb what follows; list of every window that was visible at some poll, without
        their children)."""
        seen = {}
        deadline = time.monotonic() + timeout
        while True:
            for w in self.visible_windows(children=False):
                seen.setdefault(w.hwnd, w)
            if not process.alive() or time.monotonic() >= deadline:
                break
            time.sleep(0.05)
        code = process.wait(0 if process.alive() else None)
        if code is None and kill_on_timeout:
            process.kill()
        return code, list(seen.values())

    @contextlib.contextmanager
    def hold_window(self, caption, seconds=0, stall_ms=0):
        """Opens a top-level window with this caption (through the probe) for the `with` block;
        yields its window handle. It holds six static controls "child 1" to "child 6" and an
        empty edit box (class "Edit", id 100) to type into; with
        `stall_ms` its program answers no message for that long after it has appeared."""
        process = Process(["wine", str(self.probe_exe), "hold", caption, str(seconds), str(stall_ms)],
                          env=self.env, stdout=subprocess.PIPE, stderr=subprocess.DEVNULL)
        self._started.append(process)
        try:
            line = process.stdout.readline().decode("utf-8", "replace")
            if not line.startswith("ready"):
                raise RuntimeError("probe could not hold a window %r (%r)" % (caption, line))
            yield int(line.split()[1])
        finally:
            process.kill()
            self._started.remove(process)
            self.wait_no_window(caption, 5.0)

    def close_window(self, caption):
        """Posts WM_CLOSE to every top-level window with this caption; True if there was one."""
        return self.wine(self.probe_exe, ["close", caption], timeout=30).returncode == 0

    # --- screen and input -----------------------------------------------------------------

    def screenshot(self, save_as=None):
        """The whole screen as a PIL image (RGB); `save_as` also keeps it in the artifact folder."""
        image = self.screen.capture()
        if save_as:
            self.save_artifact(image, save_as)
        return image

    def save_artifact(self, image, name):
        folder = config.artifact_dir()
        folder.mkdir(parents=True, exist_ok=True)
        image.save(folder / name)
        return folder / name

    def xdotool(self, *args):
        return subprocess.run(["xdotool"] + [str(a) for a in args], env=self.x_env,
                              stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, timeout=30).stdout

    def focus(self, caption):
        """Gives the keyboard focus to the X window of the Wine window with this caption (there
        is no window manager, so nothing else would). True when one was found."""
        for xid in self.x_windows(caption):
            self.xdotool("windowfocus", "--sync", xid)
            return True
        return False

    def key(self, name, window=None):
        """Presses and releases one key (xdotool key names: Return, Escape, space, a, ctrl+c).
        With `window` (a caption) that window gets the focus first; without, the key goes where
        the X focus is (with no window manager: the window under the pointer)."""
        if window is not None and not self.focus(window):
            raise RuntimeError("no visible window %r to send %s to" % (window, name))
        self.xdotool("key", "--clearmodifiers", name)

    def type_text(self, text, window=None):
        if window is not None and not self.focus(window):
            raise RuntimeError("no visible window %r to type into" % window)
        self.xdotool("type", "--delay", "30", text)

    def move(self, x, y):
        self.xdotool("mousemove", "--sync", x, y)

    def click(self, x, y, button=1):
        self.xdotool("mousemove", "--sync", x, y, "click", button)

    # --- sound ----------------------------------------------------------------------------

    def start_recording(self, name="recording.wav"):
        """Starts recording what Wine plays (needs audio=True); `.stop()` gives a Recording."""
        if self.pulse is None:
            raise RuntimeError("Session(audio=True) is needed to record sound")
        return self.pulse.start_recording(self.folder / name)

    def record_audio(self, seconds, name="recording.wav"):
        recorder = self.start_recording(name)
        time.sleep(seconds)
        return recorder.stop()
