"""The show on two monitors under Wine (Xorg's dummy driver, two 1024x768 outputs side by side):
one window covers each monitor, each shows its own picture with its own three discs - the left
(primary) one the order's first picture, the right one the second - and one key ends both. When
a monitor goes, comes back, changes its size or becomes the primary, the windows follow and the
show goes on."""
# e2e-timeout: 400
import time
import unittest

import numpy
from PIL import Image

from test_discs import clean_picture, discs_in
from vantor_e2e import SessionTestCase, ini_bytes, wait_until

SAVER_CAPTION = "Vantor_Main"
WIDTH, HEIGHT = 1024, 768
SHOW_TIMEOUT = 40.0  # seconds for both first pictures to stand with their discs


FOLLOW_TIMEOUT = 10.0  # seconds for the windows to follow a change of the monitors
FIRST = clean_picture()
SECOND = numpy.ascontiguousarray(numpy.roll(FIRST, WIDTH // 3, axis=1)[:, ::-1])


class TwoMonitorShowTest(SessionTestCase):
    screen_size = (WIDTH, HEIGHT)
    monitors = 2

    def start_show(self):
        s = self.session
        pictures = s.folder / "pictures"
        if not pictures.exists():
            pictures.mkdir()
            Image.fromarray(FIRST).save(pictures / "a.bmp")
            Image.fromarray(SECOND).save(pictures / "b.bmp")
        settings = {"画像ﾁｪﾝｼﾞ": 0, "画像のｻｲｽﾞ": 0, "ｲﾝﾀｰﾊﾞﾙ": 60, "背景色": 0,
                    "画像のﾌｫﾙﾀﾞ": s.windows_path(pictures),
                    "画像種類_0": 1, "画像種類_1": 0, "画像種類_2": 0, "画像種類_3": 0, "BGM区分": 0,
                    "処理形態": 0}
        for k in range(1, 17):
            settings["Effect_%02d" % k] = 1 if k == 5 else 0  # sepia only
        process = s.start(s.program_folder(ini_bytes(settings)), "/s")
        self.addCleanup(process.kill)
        return process

    def show_rects(self):
        return sorted(w.rect for w in self.session.visible_windows(children=False) if w.caption == SAVER_CAPTION)

    def test_each_monitor_shows_its_own_picture_with_discs_and_one_key_ends_both(self):
        s = self.session
        first, second = FIRST, SECOND
        process = self.start_show()

        # Each half of the screen must at some moment show its own picture with three whole discs.
        found = {"left": None, "right": None}
        deadline = time.monotonic() + SHOW_TIMEOUT
        while any(f is None for f in found.values()) and time.monotonic() < deadline:
            frame = numpy.asarray(s.screenshot())
            for side, half, clean in (("left", frame[:, :WIDTH], first), ("right", frame[:, WIDTH:], second)):
                squares = discs_in(half, clean)
                if found[side] is None and squares is not None and len(squares) == 3:
                    found[side] = frame
            time.sleep(0.3)
        self.assertTrue(process.alive(), "the show ended by itself")
        last = s.screenshot(save_as="monitors_show.png")
        for side, frame in found.items():
            if frame is not None:
                s.save_artifact(Image.fromarray(frame), "monitors_%s.png" % side)
        self.assertIsNotNone(found["left"], "the primary monitor never showed the first picture with three discs")
        self.assertIsNotNone(found["right"], "the second monitor never showed the second picture with three discs")

        shows = [w for w in s.visible_windows(children=False) if w.caption == SAVER_CAPTION]
        self.assertEqual(sorted(w.rect for w in shows), [(0, 0, WIDTH, HEIGHT), (WIDTH, 0, 2 * WIDTH, HEIGHT)],
                         "not one show window covering each monitor")
        self.assertEqual(len({w.pid for w in shows}), 1, "the two shows are not one program")
        self.assertIsNotNone(last)

        # One key, sent to the second monitor's window, ends the whole program.
        s.move(WIDTH + WIDTH // 2, HEIGHT // 2)
        s.key("space")
        self.assertEqual(process.wait(10), 0, "one key did not end the show")
        self.assertTrue(s.wait_no_window(SAVER_CAPTION, 5.0), "a show window outlived the program")

    def test_windows_follow_a_monitor_that_goes_comes_back_changes_its_size_and_becomes_primary(self):
        s = self.session
        both = [(0, 0, WIDTH, HEIGHT), (WIDTH, 0, 2 * WIDTH, HEIGHT)]
        mode = "%dx%d" % (WIDTH, HEIGHT)
        self.addCleanup(s.screen.xrandr, "--output", "DUMMY0", "--primary", "--output", "DUMMY1", "--mode", mode,
                        "--pos", "%dx0" % WIDTH)
        process = self.start_show()
        self.assertEqual(wait_until(lambda: self.show_rects() == both, 20.0, 0.5) and self.show_rects(), both,
                         "the show did not open on both monitors")
        steps = [
            ("the second monitor switched off", ["--output", "DUMMY1", "--off"], [both[0]]),
            ("the second monitor back", ["--output", "DUMMY1", "--mode", mode, "--pos", "%dx0" % WIDTH], both),
            ("the second monitor at 800x600", ["--output", "DUMMY1", "--mode", "800x600", "--pos", "%dx0" % WIDTH],
             [both[0], (WIDTH, 0, WIDTH + 800, 600)]),
            # Wine puts the primary monitor at (0, 0): the first one is now left of it.
            ("the second monitor made primary", ["--output", "DUMMY1", "--primary"],
             [(-WIDTH, 0, 0, HEIGHT), (0, 0, 800, 600)]),
        ]
        for what, change, expected in steps:
            s.screen.xrandr(*change)
            followed = wait_until(lambda: self.show_rects() == expected, FOLLOW_TIMEOUT, 0.5)
            s.screenshot(save_as="monitors_follow_%s.png" % "_".join(what.split()[-2:]))
            self.assertTrue(process.alive(), "the show ended when %s" % what)
            self.assertTrue(followed, "the windows %s did not follow when %s" % (self.show_rects(), what))
        # The resized monitor's show goes on: its picture is composed at its new size.
        frame = numpy.asarray(s.screenshot())
        right = frame[:600, WIDTH:WIDTH + 800].astype(numpy.int32)
        self.assertGreater(right.std(), 30, "the resized monitor shows no picture")
        self.assertEqual(sorted(s.wine_monitors()), [((-WIDTH, 0, 0, HEIGHT), False), ((0, 0, 800, 600), True)])
        s.move(WIDTH + 400, 300)
        s.key("space")
        self.assertEqual(process.wait(10), 0, "one key did not end the show")


if __name__ == "__main__":
    unittest.main()
