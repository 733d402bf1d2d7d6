"""A library of 100,000 pictures (empty files, but for two real ones) under Wine: the first show
start walks it and keeps its sorted list beside the settings file; the second start takes that
list and shows its first picture about a second after it starts, and the walk behind it keeps
the picture added meanwhile; the settings window counts all of them and, its list scrolled to the
end, previews the last one by path."""
# e2e-timeout: 600
import pathlib
import shutil
import tempfile
import time
import unittest

from PIL import Image

from vantor_e2e import Session, ini_bytes
from vantor_e2e.processes import wait_until

SAVER_CAPTION = "Vantor_Main"
SETTINGS_CAPTION = "○　ヴァントール　○"
LIST_FILE_NAME = "ヴァントール.list"
PICTURES = 100_000
FOLDERS = 1_000
FIRST_COLOUR = (20, 40, 230)   # the first picture by path: shown first in sorted order
LAST_COLOUR = (13, 201, 77)    # the last picture by path: previewed at the list's end
# A second start takes the kept list instead of walking: its first picture starts about a
# second after the program does, as with a few pictures. Only a walk of the whole library (or a
# hang) takes longer than this.
SECOND_START_WITHIN = 4.0


def colour_share(shot, colour, tolerance=24, step=8):
    """Share of a grid of samples of `shot` that show `colour`."""
    hits = total = 0
    for y in range(step // 2, shot.height, step):
        for x in range(step // 2, shot.width, step):
            total += 1
            p = shot.getpixel((x, y))
            hits += all(abs(a - b) <= tolerance for a, b in zip(p, colour))
    return hits / total


def colour_pixels(shot, colour, tolerance=24):
    return sum(1 for p in shot.getdata() if all(abs(a - b) <= tolerance for a, b in zip(p, colour)))


class BigLibraryTest(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.session = Session(1024, 768).__enter__()
        cls.tree = pathlib.Path(tempfile.mkdtemp(prefix="vantor-library-"))
        folders = [cls.tree / ("year%03d" % f) for f in range(FOLDERS)]
        for folder in folders:
            folder.mkdir()
        for i in range(PICTURES - 2):
            (folders[i % FOLDERS] / ("photo%06d.jpg" % i)).touch()
        Image.new("RGB", (64, 48), FIRST_COLOUR).save(cls.tree / "0000-first.bmp")
        Image.new("RGB", (40, 40), LAST_COLOUR).save(cls.tree / "zzzz-last.bmp")
        cls.last_path = cls.session.windows_path(cls.tree / "zzzz-last.bmp")
        cls.program = cls.session.program_folder(ini_bytes({
            "画像のﾌｫﾙﾀﾞ": cls.session.windows_path(cls.tree),
            "画像ﾁｪﾝｼﾞ": "0",  # sorted
            "画像のｻｲｽﾞ": "1",
            "ｲﾝﾀｰﾊﾞﾙ": "5",
            "画像種類_0": "1", "画像種類_1": "1", "画像種類_2": "1", "画像種類_3": "1",
        }))

    @classmethod
    def tearDownClass(cls):
        cls.session.__exit__(None, None, None)
        shutil.rmtree(cls.tree, ignore_errors=True)

    def show_until_first_picture(self, timeout):
        """Starts the show; returns the seconds from the start to the first screenshot that shows
        the first picture (the wipe under way), or None."""
        s = self.session
        started = time.monotonic()
        process = s.start(self.program, "/s")
        self.addCleanup(process.kill)
        seen = None
        while time.monotonic() - started < timeout and process.alive():
            if colour_share(s.screenshot(), FIRST_COLOUR) > 0.01:
                seen = time.monotonic() - started
                break
            time.sleep(0.05)
        s.key("a")
        process.wait(10)
        process.kill()
        return seen

    @staticmethod
    def kept_paths(list_file, count):
        """The paths of the kept list when it holds `count` of them, else None."""
        try:
            body = list_file.read_bytes()
        except OSError:
            return None
        mark = b"\n%d\n" % count
        if mark not in body:
            return None
        return body[body.index(mark) + len(mark):-17].split(b"\0")[:-1]

    def test_kept_list_second_start_and_settings_window(self):
        s = self.session
        list_file = self.program / LIST_FILE_NAME
        first = self.show_until_first_picture(120)
        self.assertIsNotNone(first, "the first start did not show its first picture")
        self.assertTrue(list_file.exists(), "the first start kept no list")
        paths = self.kept_paths(list_file, PICTURES)
        self.assertIsNotNone(paths, "the kept list does not hold every picture")
        self.assertEqual(len(paths), PICTURES)
        self.assertEqual(paths[-1].decode("utf-8"), self.last_path, "the last by path is not last")
        self.assertEqual(paths, sorted(paths))

        (self.tree / "year500" / "added.jpg").touch()  # found by the walk behind the next show

        second = self.show_until_first_picture(30)
        print("first picture after the start: first start %.2f s (walks), second %s s (kept list)"
              % (first, "%.2f" % second if second is not None else "never"))
        self.assertIsNotNone(second, "the second start did not show its first picture")
        self.assertLess(second, SECOND_START_WITHIN)
        self.assertGreater(second, 0.9, "the first picture came before the clock's first tick")
        renewed = wait_until(lambda: self.kept_paths(list_file, PICTURES + 1), 120, 0.5)
        self.assertTrue(renewed, "the walk behind the show did not keep the added picture")
        self.assertIn(s.windows_path(self.tree / "year500" / "added.jpg").encode("utf-8"), renewed)

        # The settings window walks in front of the user and lists every picture.
        process = s.start(self.program, "/c")
        self.addCleanup(process.kill)
        window = s.wait_window(SETTINGS_CAPTION, 120)
        self.assertIsNotNone(window, "the settings window did not open")
        time.sleep(1.5)  # the opening animation
        window = s.wait_window(SETTINGS_CAPTION, 5)
        listbox = next(c for c in window.children if c.class_name == "ListBox")
        s.click(*listbox.center)
        s.key("ctrl+End")
        self.assertTrue(wait_until(lambda: colour_pixels(s.screenshot().crop(window.rect), LAST_COLOUR) > 2000,
                                   20, 0.3),
                        "the list's end does not preview the last picture by path")
        s.screenshot(save_as="big_library_settings_end.png")
        s.close_window(SETTINGS_CAPTION)
        process.wait(20)


if __name__ == "__main__":
    unittest.main()
