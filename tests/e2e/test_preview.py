"""Preview mode of the real vantor.scr under Wine: tests/win32/preview_host plays the display settings'
part (a pane in a visible window, `vantor.scr /p <pane>`, then the pane destroyed or the window
closed). The pane shows the built-in preview picture top-left on black, cut off in a smaller
pane; the program ends soon after the pane or its window goes, and a missing or bad handle ends
it at once."""
import shutil
import time
import unittest

import numpy as np
from PIL import Image

from vantor_e2e import PROGRAM_FILE_NAME, Session

HOST = "preview_host.exe"
PICTURE_SIZE = (152, 112)
WINDOW_TIMEOUT = 60.0  # seconds for Wine to start the program and show its window; stops a hang
PAINT_TIMEOUT = 15.0
END_LIMIT_MS = 2000  # the program must be gone this soon after the pane
QUICK_END = 10.0


class HostRun:
    """One preview_host.exe run: its report lines and the request that destroys the pane."""

    def __init__(self, session, size, args=None, extra=()):
        s = session
        self.folder = s.program_folder(name="preview")
        shutil.copy2(s.build_dir / HOST, self.folder / HOST)
        self.report = self.folder / "report.txt"
        self.request = self.folder / "destroy.request"
        argv = ["--scr", s.windows_path(self.folder / PROGRAM_FILE_NAME), "--size", "%dx%d" % size,
                "--report", s.windows_path(self.report), "--destroy-on", s.windows_path(self.request)]
        if args is not None:
            argv += ["--args", args]
        self.process = s.start(self.folder, list(argv) + list(extra), program=HOST)

    def lines(self):
        return self.report.read_text("utf-8").splitlines() if self.report.exists() else []

    def wait_line(self, prefix, timeout):
        """The first report line starting with `prefix`, split into words, or None."""
        deadline = time.monotonic() + timeout
        while True:
            for line in self.lines():
                if line.split()[0] == prefix:
                    return line.split()
            if time.monotonic() > deadline or not self.process.alive():
                for line in self.lines():  # a last look: the host may have just written it
                    if line.split()[0] == prefix:
                        return line.split()
                return None
            time.sleep(0.1)

    def destroy_pane(self):
        self.request.write_bytes(b"")


def expected_pane(picture, width, height):
    """What the pane must show: the picture at its top-left, black elsewhere, cut to the pane."""
    out = np.zeros((height, width, 3), dtype=np.uint8)
    w, h = min(width, picture.shape[1]), min(height, picture.shape[0])
    out[:h, :w] = picture[:h, :w]
    return out


class PreviewTest(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.session = Session(640, 480).__enter__()
        s = cls.session
        dump = s.program_folder(name="picture") / "preview.png"
        result = s.wine(s.build_dir / HOST, ["--dump-picture", s.windows_path(dump)])
        if result.returncode != 0:
            raise RuntimeError("preview_host could not dump the picture: %r" % result)
        cls.picture = np.asarray(Image.open(dump).convert("RGB"))

    @classmethod
    def tearDownClass(cls):
        cls.session.__exit__(None, None, None)

    def start_preview(self, size, **kwargs):
        run = HostRun(self.session, size, **kwargs)
        self.addCleanup(run.process.kill)
        pane = run.wait_line("pane", WINDOW_TIMEOUT)
        if pane is None:
            log = run.process.log_path.read_bytes().decode("utf-8", "replace")[-2000:]
            self.fail("the host made no pane: %r (host %s, exit code %r), Wine said: %s"
                      % (run.lines(), "running" if run.process.alive() else "ended",
                         run.process.returncode, log))
        return run, [int(v) for v in pane[2:6]]

    def assert_ends_soon(self, run, after):
        ended = run.wait_line("ended", QUICK_END)
        self.assertIsNotNone(ended, "still running after the %s: %r" % (after, run.lines()))
        self.assertEqual(ended[1], "0", "exit code")
        self.assertLess(int(ended[2]), END_LIMIT_MS, "ms from the %s to the end" % after)
        self.assertEqual(run.process.wait(QUICK_END), 0, "the host did not finish")

    def test_the_pane_shows_the_picture_top_left_on_black_and_the_end_follows_the_pane(self):
        self.assertEqual(self.picture.shape[1::-1], PICTURE_SIZE)
        for size in ((152, 112), (260, 190), (100, 64)):
            with self.subTest(pane=size):
                run, (left, top, width, height) = self.start_preview(size)
                window = run.wait_line("preview-window", WINDOW_TIMEOUT)
                self.assertIsNotNone(window, "no preview window in the pane: %r" % run.lines())
                self.assertEqual(window[2:5], [str(size[0]), str(size[1]), "Vantor_R"],
                                 "a Vantor_R child of the pane's full size")
                expected = expected_pane(self.picture, width, height)
                deadline = time.monotonic() + PAINT_TIMEOUT
                while True:
                    shot = self.session.screenshot()
                    seen = np.asarray(shot)[top:top + height, left:left + width]
                    wrong = int(np.any(seen != expected, axis=2).sum())
                    if wrong == 0 or time.monotonic() > deadline:
                        break
                    time.sleep(0.3)
                self.session.save_artifact(shot.crop((left - 16, top - 16, left + width + 16, top + height + 16)),
                                           "preview_pane_%dx%d.png" % size)
                self.assertEqual(wrong, 0, "%d of %d pane pixels differ from the picture on black"
                                 % (wrong, width * height))
                run.destroy_pane()
                self.assert_ends_soon(run, "pane's destruction")

    def test_closing_the_preview_window_ends_the_program(self):
        run, _ = self.start_preview(PICTURE_SIZE, extra=["--close-after", "1500"])
        self.assertIsNotNone(run.wait_line("preview-window", WINDOW_TIMEOUT), run.lines())
        self.assertIsNotNone(run.wait_line("preview-closed", QUICK_END), run.lines())
        self.assert_ends_soon(run, "close")

    def test_a_missing_or_bad_handle_ends_at_once_showing_nothing(self):
        s = self.session
        for args in ("/p", "/p abc", "/p 12345678", "/p 0"):
            with self.subTest(args=args):
                process = s.start(s.program_folder(), args)
                code, seen = s.watch(process, QUICK_END)
                self.assertEqual(code, 0, "did not end within %s s" % QUICK_END)
                self.assertEqual([w.caption for w in seen], [])

    def test_a_bad_handle_given_by_a_host_does_not_wait_for_its_pane(self):
        run, _ = self.start_preview(PICTURE_SIZE, args="/p 1")
        ended = run.wait_line("ended-before-destroy", QUICK_END)
        self.assertIsNotNone(ended, "the program waited on a pane that is not there: %r" % run.lines())
        self.assertEqual(run.lines().count("no-preview-window"), 1)


if __name__ == "__main__":
    unittest.main()
