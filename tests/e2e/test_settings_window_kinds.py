"""The picture kinds added beside the first four, in the settings window of the real vantor.scr
under Wine: the layout with the second column, PNG and TIFF files listed and counted, the WebP and
HEIF kinds greyed (Wine's imaging component has no decoder for them) with their files left out of
the list and the show, and a test-only decoder registered for ".webp" making that kind usable: its
files listed, previewed with their size label and shown."""
import shutil
import tempfile
import time
import unittest
from pathlib import Path

from PIL import Image, ImageChops

from vantor_e2e import SessionTestCase, ini_bytes, read_ini
import picture_files
import test_picture_kinds as kinds_test
import test_pictures as pictures_test
import test_settings_window as window_test
import test_startup as startup_test
from test_show import QUADRANTS, close, quadrant_picture
from test_settings_window import CAPTION, PANEL, SETTINGS_FILE, dark_glyph_count, is_blue

# Each kind's mark in the panel: the first four in one column, the added ones beside them.
KIND_MARKS = {"bmp": (208, 188), "gif": (208, 204), "jpg": (208, 220), "wmf": (208, 236),
              "png": (264, 188), "webp": (264, 204), "tif": (264, 220), "heic": (264, 236)}


def is_grey(rgb):
    return max(rgb) - min(rgb) <= 2 and 120 <= rgb[0] <= 235


def list_lines(shot, rect):
    """The number of text lines the list box shows: bands of rows holding dark ink (its scroll
    bars left out)."""
    left, top, right, bottom = rect
    region = shot.crop((left + 3, top + 3, right - 20, bottom - 20)).convert("L")
    width, height = region.size
    px = region.load()
    bands, inked_before = 0, False
    for y in range(height):
        inked = any(px[x, y] < 100 for x in range(width))
        if inked and not inked_before:
            bands += 1
        inked_before = inked
    return bands


class SettingsWindowKindsTest(SessionTestCase):
    open = window_test.SettingsWindowTest.open
    wait_still = window_test.SettingsWindowTest.wait_still
    wait_screen = window_test.SettingsWindowTest.wait_screen
    at = window_test.SettingsWindowTest.at
    show = pictures_test.PictureFilesTest.show
    preview = pictures_test.PictureFilesTest.preview
    preview_label = kinds_test.PictureKindsShownTest.preview_label

    def picture_folder(self, names):
        folder = Path(tempfile.mkdtemp(prefix="vantorkinds", dir="/tmp"))
        self.addCleanup(shutil.rmtree, folder, True)
        for name in names:
            path = folder / name
            if name.endswith(".png"):
                Image.new("RGB", (64, 48), (200, 30, 30)).save(path, "PNG")
            elif name.endswith((".tif", ".tiff")):
                Image.new("RGB", (48, 64), (30, 200, 30)).save(path, "TIFF")
            elif name.endswith((".jpg", ".jfif")):
                Image.new("RGB", (40, 40), (30, 30, 200)).save(path, "JPEG")
            elif name.endswith(".webp"):  # what the test decoder reads, once it is registered
                path.write_bytes(picture_files.private_webp(picture_files.png_bytes(Image.new("RGB", (30, 60)))))
            else:
                path.write_bytes(b"not for this computer's decoders")
        return folder

    def mark(self, shot, origin, kind, dx=5):
        """A pixel of the kind's mark: inside it, or with dx=0 on its frame."""
        x, y = KIND_MARKS[kind]
        return shot.getpixel(self.at(origin, PANEL + x + dx, PANEL + y + 5))

    def caption_ink(self, shot, origin, kind):
        x, y = KIND_MARKS[kind]
        left, top = self.at(origin, PANEL + x + 16, PANEL + y)
        return dark_glyph_count(shot, (left, top, left + 36, top + 13))  # short of the plate beside

    def press(self, origin, kind):
        x, y = KIND_MARKS[kind]
        self.session.click(*self.at(origin, PANEL + x + 5, PANEL + y + 5))

    def open_on(self, folder, extra=None):
        values = {"画像のﾌｫﾙﾀﾞ": self.session.windows_path(folder)}
        values.update(extra or {})
        folder_, process, window, origin, buttons = self.open(ini_bytes(values))
        lines = [c for c in window.children if c.class_name == "ListBox"][0].rect
        return folder_, process, window, origin, buttons, lines

    def wait_lines(self, lines, count, timeout=10):
        shot = self.wait_screen(lambda shot: list_lines(shot, lines) == count, timeout)
        return shot, list_lines(shot, lines)

    def test_greyed_kinds_are_not_listed_and_the_others_are_counted_and_refilled(self):
        s = self.session
        pictures = self.picture_folder(["a.png", "b.tif", "c.tiff", "d.jpg", "e.jfif", "f.webp", "g.heic",
                                        "h.avif", "i.heif"])
        program, process, window, origin, buttons, lines = self.open_on(pictures, {"画像種類_6": " 0"})
        shot, shown = self.wait_lines(lines, 5)
        shot = self.wait_still(window.rect)
        s.save_artifact(shot, "settings_window_kinds.png")
        self.assertEqual(shown, 5, "a.png, b.tif, c.tiff, d.jpg and e.jfif are listed, nothing else")
        count = self.at(origin, PANEL + 112, PANEL + 44)  # the count's label, wide enough for seven digits
        self.assertEqual(dark_glyph_count(shot, (count[0] + 2, count[1] + 2, count[0] + 58, count[1] + 15)), 1)
        for kind in ("bmp", "gif", "jpg", "wmf", "png", "tif"):
            self.assertTrue(is_blue(self.mark(shot, origin, kind)), kind)
            self.assertGreater(self.caption_ink(shot, origin, kind), 2, kind)
        # Both greyed: pale frames and grey captions, HEIF's stored 1 still told from WebP's 0.
        live_frame = self.mark(shot, origin, "png", 0)
        for kind in ("webp", "heic"):
            frame = self.mark(shot, origin, kind, 0)
            self.assertTrue(is_grey(frame) and sum(frame) > sum(live_frame) + 120, (kind, frame, live_frame))
            self.assertEqual(self.caption_ink(shot, origin, kind), 0, "%s's caption is not greyed" % kind)
        self.assertTrue(is_grey(self.mark(shot, origin, "heic")), self.mark(shot, origin, "heic"))
        self.assertEqual(self.mark(shot, origin, "webp"), (255, 255, 255))

        # A greyed mark takes no press; PNG's and TIFF's refill the list as the first four's do.
        for kind in ("webp", "heic"):
            self.press(origin, kind)
        time.sleep(1)
        self.assertEqual(list_lines(s.screenshot(), lines), 5)
        for kind, expected in (("png", 4), ("tif", 2), ("jpg", 0), ("png", 1)):
            self.press(origin, kind)
            _, shown = self.wait_lines(lines, expected)
            self.assertEqual(shown, expected, "after pressing %s" % kind)
        values = read_ini(self.ok_and_read(program, process, buttons))
        self.assertEqual([values["画像種類_%d" % k] for k in range(8)], ["1", "1", "0", "1", "1", "0", "0", "1"])

    def ok_and_read(self, folder, process, buttons):
        self.session.click(*buttons["設定"].center)
        self.assertEqual(process.wait(15), 0, "OK did not close the window and end")
        data = self.session.read_file(folder / SETTINGS_FILE)
        self.assertIsNotNone(data, "OK wrote no settings file")
        return data

    def test_the_show_takes_a_jfif_file_as_a_jpeg(self):
        data = picture_files.jpeg_bytes(quadrant_picture(512, 384))
        self.show("photo.jfif", data, 1, lambda x, y: QUADRANTS[(x >= 512) + 2 * (y >= 384)], "kinds_show_jfif.png")

    def test_the_show_finds_no_picture_in_a_folder_of_kinds_no_decoder_reads(self):
        s = self.session
        pictures = self.picture_folder(["a.webp", "b.heic", "c.heif", "d.avif"])
        program = s.program_folder(ini_bytes({"画像のﾌｫﾙﾀﾞ": s.windows_path(pictures)}))
        process = s.start(program, "/s")
        self.addCleanup(process.kill)
        box = s.wait_window(startup_test.MESSAGE_CAPTION, startup_test.APPEAR_TIMEOUT)
        self.assertIsNotNone(box, "the show started on pictures this computer cannot read")
        self.assertIn(startup_test.NO_PICTURES_MESSAGE, box.texts())
        s.key("Return", window=startup_test.MESSAGE_CAPTION)
        self.assertEqual(process.wait(startup_test.QUICK_END), 0)

    def register_test_decoder(self):
        """The test-only decoder registered for ".webp" until the test ends."""
        s = self.session
        dll = s.windows_path(s.build_dir / "private_decoder.dll")
        self.assertEqual(s.wine("regsvr32", ["/s", dll]).returncode, 0, "the test decoder was not registered")
        self.addCleanup(s.wine, "regsvr32", ["/s", "/u", dll])
        self.assertIn(".webp", s.wine(s.build_dir / "decoder_list.exe").stdout.split())

    def test_a_decoder_registered_for_webp_makes_the_kind_live_and_its_files_listed_and_previewed(self):
        s = self.session
        self.register_test_decoder()
        # Red above blue, 300 x 600: the preview is 50 x 100 and its label reads as a tall JPEG's.
        inner = Image.new("RGB", (300, 600), (30, 30, 200))
        inner.paste((200, 30, 30), (0, 0, 300, 300))
        webp = picture_files.private_webp(picture_files.png_bytes(inner))
        pictures = self.picture_folder(["a.heic"])
        (pictures / "b.webp").write_bytes(webp)
        decoded = s.wine(s.build_dir / "decoder_list.exe", [s.windows_path(pictures / "b.webp")]).stdout
        self.assertIn("size 300 600", decoded, "the system's imaging component does not decode the private format")
        self.assertIn("pixel 200 30 30", decoded)

        _, process, window, origin, buttons, lines = self.open_on(pictures)
        shot, shown = self.wait_lines(lines, 1)
        self.assertEqual(shown, 1, "b.webp alone is listed")
        self.assertTrue(is_blue(self.mark(shot, origin, "webp")))
        self.assertGreater(self.caption_ink(shot, origin, "webp"), 2)
        self.assertTrue(is_grey(self.mark(shot, origin, "heic", 0)))
        self.press(origin, "webp")  # live: it switches off and the list empties
        _, shown = self.wait_lines(lines, 0)
        self.assertEqual(shown, 0)
        s.close_window(CAPTION)
        self.assertEqual(process.wait(10), 0)

        def tall_shown(shot, px, py):
            return (close(shot.getpixel((px + 25, py + 25)), (200, 30, 30), 60)
                    and close(shot.getpixel((px + 25, py + 75)), (30, 30, 200), 60)
                    and not close(shot.getpixel((px + 80, py + 25)), (200, 30, 30), 60))

        def wide_shown(shot, px, py):
            return close(shot.getpixel((px + 75, py + 25)), (30, 30, 200), 60)
        label = self.preview_label("b.webp", webp, tall_shown)
        tall = self.preview_label("tall.jpg", picture_files.jpeg_bytes(inner), tall_shown)
        wide = self.preview_label("wide.jpg", picture_files.jpeg_bytes(inner.transpose(Image.Transpose.ROTATE_90)),
                                  wide_shown)
        self.assertIsNotNone(ImageChops.difference(tall, wide).getbbox(), "the labels cannot tell the sizes apart")
        self.assertIsNone(ImageChops.difference(label, tall).getbbox(), "the size label is not 300 * 600")

    def test_a_decoder_registered_for_webp_makes_its_files_shown(self):
        self.register_test_decoder()
        # Fitted, 576 x 768 at (224, 0) over red, each pixel that of the PNG inside.
        picture = quadrant_picture(600, 800)

        def fitted(x, y):
            if not 224 <= x < 800:
                return (255, 0, 0)
            return picture.getpixel(((x - 224) * 600 // 576, y * 800 // 768))
        self.show("photo.webp", picture_files.private_webp(picture_files.png_bytes(picture)), 1, fitted,
                  "kinds_show_private_webp.png")


if __name__ == "__main__":
    unittest.main()
