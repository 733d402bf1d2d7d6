"""How long each picture stands in the real show under Wine, measured from the screen alone:
from the end of the wipe that brought it (the screen shows it and nothing of the picture
before) to the first pixel of the next picture, Interval + 1 seconds within a tenth, at
intervals 1 and 5, over changes whose wipes take different times."""
# e2e-timeout: 600
import unittest

from PIL import Image

import show_frames
from vantor_e2e import SessionTestCase, ini_bytes, wait_until

SAVER_CAPTION = "Vantor_Main"
COLOURS = [(220, 40, 40), (40, 200, 40), (40, 40, 220)]
WITHIN = 0.1  # seconds


class ShowClockTest(SessionTestCase):
    screen_size = (1024, 768)

    def stands(self, interval, count):
        """The seconds each of `count` pictures stood, from the screen."""
        s = self.session
        pictures = s.folder / ("clock-pictures-%d" % interval)
        pictures.mkdir()
        for i, colour in enumerate(COLOURS):
            Image.new("RGB", (1024, 768), colour).save(pictures / ("%d.bmp" % i))
        settings = {"画像ﾁｪﾝｼﾞ": 0, "画像のｻｲｽﾞ": 0, "ｲﾝﾀｰﾊﾞﾙ": interval, "背景色": 0,
                    "画像のﾌｫﾙﾀﾞ": s.windows_path(pictures),
                    "画像種類_0": 1, "画像種類_1": 0, "画像種類_2": 0, "画像種類_3": 0, "BGM区分": 0, "処理形態": 0}
        for k in range(1, 17):
            settings["Effect_%02d" % k] = 0  # no effect: plain black discs, no picture colour changed
        process = s.start(s.program_folder(ini_bytes(settings)), "/s")
        self.addCleanup(process.kill)
        self.assertTrue(wait_until(lambda: s.x_windows(SAVER_CAPTION) or not process.alive(), 30, 0.05)
                        and process.alive(), "the show's window did not open")
        timeline = show_frames.record(s, process, COLOURS, 30 + count * (interval + 4),
                                      until=lambda t: len(t.changes()) > count, step=4)
        self.assertTrue(process.alive(), "the show ended")
        s.key("a")
        self.assertEqual(process.wait(10), 0)
        changes = timeline.changes()
        self.assertGreater(len(changes), count, "only %d changes seen" % len(changes))
        # A picture stands from the end of the wipe that brought it to the start of the next.
        return [round(after[2] - before[3], 3) for before, after in zip(changes, changes[1:])], \
            [round(end - start, 2) for _, _, start, end in changes]

    def test_each_picture_stands_interval_plus_one_seconds_after_its_wipe(self):
        for interval, count in ((1, 6), (5, 3)):
            with self.subTest(interval=interval):
                stands, wipes = self.stands(interval, count)
                print("interval %d: stands %s s after wipes of %s s" % (interval, stands, wipes))
                for stand in stands:
                    self.assertAlmostEqual(stand, interval + 1, delta=WITHIN, msg="stands %s" % stands)


if __name__ == "__main__":
    unittest.main()
