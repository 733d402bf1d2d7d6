"""The settings file against the system's own profile functions, and the picture walk on Wine's
file system: under the Japanese locale (ANSI code page 932) a file written by
WritePrivateProfileStringA reads back through our reader and ours through
GetPrivateProfileStringA; the walk skips hidden files and folders reached again through links;
a saver started beside a settings file finds the pictures of its folder.
"""
# e2e-timeout: 240
import os
import pathlib
import tempfile
import unittest

from PIL import Image

from vantor_e2e import Session, config, ini_bytes, wait_until

SAVER_CAPTION = "Vantor_Main"
MESSAGE_CAPTION = "ヴァントール"
QUICK = 15.0


class SettingsProfileTest(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.session = Session(1024, 768).__enter__()

    @classmethod
    def tearDownClass(cls):
        cls.session.__exit__(None, None, None)

    def test_our_file_and_the_profile_functions_read_each_other(self):
        tool = config.windows_build_dir() / "profile_check.exe"
        work = pathlib.Path(tempfile.mkdtemp(prefix="profile-", dir=self.session.folder))
        result = self.session.wine(tool, [self.session.windows_path(work)], timeout=60)
        self.assertIn("ANSI code page 932", result.stdout)
        self.assertEqual(result.returncode, 0, result.stdout)
        self.assertIn("ALL OK", result.stdout)

    def test_walk_skips_hidden_files_and_folders_reached_again_through_links(self):
        root = pathlib.Path(tempfile.mkdtemp(prefix="walk-", dir=self.session.folder))
        pictures, other = root / "写真", root / "other"
        (pictures / "sub").mkdir(parents=True)
        other.mkdir()
        for path in (pictures / "a.jpg", pictures / ".hidden.jpg", pictures / "sub" / "b.GIF",
                     pictures / "note.txt", other / "c.bmp"):
            path.write_bytes(b"")
        os.symlink("../../写真", pictures / "sub" / "up")   # a loop back to the top
        os.symlink("../other", pictures / "link1")          # a folder elsewhere: walked once
        os.symlink("../other", pictures / "link2")
        tool = config.windows_build_dir() / "scan_check.exe"
        result = self.session.wine(tool, [self.session.windows_path(pictures)], timeout=60)
        self.assertEqual(result.returncode, 0, result.stdout)
        top = self.session.windows_path(pictures)
        lines = result.stdout.splitlines()
        # Whichever link the listing shows first is walked (Wine lists in the disk's own order).
        self.assertEqual(lines[0], "count 3", result.stdout)
        self.assertEqual(lines[1], top + "\\a.jpg")
        self.assertIn(lines[2], (top + "\\link1\\c.bmp", top + "\\link2\\c.bmp"))
        self.assertEqual(lines[3], top + "\\sub\\b.GIF")

    def test_walk_lists_long_and_non_ascii_names_as_they_are(self):
        # The Win32 listing writes each name's UTF-8 into one shared text: a name at the disk's
        # 255 bytes in three-byte characters, a surrogate pair, ASCII running into kana.
        root = pathlib.Path(tempfile.mkdtemp(prefix="names-", dir=self.session.folder))
        names = ["写" * 83 + ".jpg", "n" * 251 + ".jpg", "\U0001F600.gif", "abcあ.bmp", "ｱ.wmf", "\uE000.jpg"]
        (root / ("深" * 80)).mkdir()
        for name in names:
            (root / name).write_bytes(b"")
        (root / ("深" * 80) / "下.jpg").write_bytes(b"")
        (root / "empty").mkdir()
        tool = config.windows_build_dir() / "scan_check.exe"
        result = self.session.wine(tool, [self.session.windows_path(root)], timeout=60)
        self.assertEqual(result.returncode, 0, result.stdout)
        top = self.session.windows_path(root)
        expected = [top + "\\" + name for name in names] + [top + "\\" + "深" * 80 + "\\下.jpg"]
        expected.sort(key=lambda path: path.encode("utf-16-be"))  # by UTF-16 code units
        lines = result.stdout.splitlines()
        self.assertEqual(lines[0], "count %d" % len(expected), result.stdout)
        self.assertEqual(lines[1:1 + len(expected)], expected)

    def x_window_named(self, caption):
        """Asks the X server, not the windows: a busy saver need not answer a window listing."""
        return self.session.xdotool("search", "--name", "^%s$" % caption).split()

    def picture_tree(self, hidden_only=False):
        root = pathlib.Path(tempfile.mkdtemp(prefix="写真-", dir=self.session.folder))
        (root / "下" / "深い").mkdir(parents=True)
        (root / "readme.txt").write_text("not a picture")
        if not hidden_only:
            Image.new("RGB", (64, 48), (200, 30, 30)).save(root / "下" / "深い" / "赤.jpg", "JPEG")
        return root

    def test_saver_finds_the_pictures_below_the_folder_of_its_settings_file(self):
        s = self.session
        pictures = self.picture_tree()
        folder = s.program_folder(ini_bytes({"画像のﾌｫﾙﾀﾞ": s.windows_path(pictures), "画像ﾁｪﾝｼﾞ": " 0"}))
        process = s.start(folder, "/s")
        self.addCleanup(process.kill)
        self.assertTrue(wait_until(lambda: self.x_window_named(SAVER_CAPTION), QUICK),
                        "the saver did not find the picture")
        self.assertEqual(self.x_window_named(MESSAGE_CAPTION), [])

    def test_saver_without_a_picture_of_an_enabled_kind_shows_its_message(self):
        s = self.session
        for values in ({"画像のﾌｫﾙﾀﾞ": s.windows_path(self.picture_tree()), "画像種類_2": "0"},
                       {"画像のﾌｫﾙﾀﾞ": s.windows_path(self.picture_tree(hidden_only=True))},
                       {"画像のﾌｫﾙﾀﾞ": "Z:\\no\\such\\folder"}):
            with self.subTest(values=values):
                process = s.start(s.program_folder(ini_bytes(values)), "/s")
                self.addCleanup(process.kill)
                self.assertIsNotNone(s.wait_window(MESSAGE_CAPTION, QUICK), "no message box")
                self.assertIsNone(s.find_window(SAVER_CAPTION))
                process.kill()


if __name__ == "__main__":
    unittest.main()
