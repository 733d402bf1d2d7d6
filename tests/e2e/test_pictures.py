"""Pictures as people have them, through the real loader and decoders under Wine: JPEGs with
stray bytes before a marker, every Exif orientation (landscape and portrait) shown upright, GIFs
whose first image is smaller than or offset on the logical screen, and a GIF without any colour
table refused; JPEGs shown smaller than stored (decoded by our own decoder, whole or at a reduced
scale) against a smooth reduction.
The same files in the show (composed upright and in place) and in the settings window's preview
(upright; a 16384 x 16384 JPEG decoded at the preview's size)."""
# e2e-timeout: 600
import pathlib
import re
import shutil
import time
import unittest

from PIL import Image, ImageOps

import picture_files
from test_show import QUADRANTS, close, quadrant_picture
from vantor_e2e import SessionTestCase, config, ini_bytes, wait_until

GREY = (192, 192, 192)  # the picture box's light grey
RED = (255, 0, 0)       # BackColor 255
SAVER_CAPTION = "Vantor_Main"
SETTINGS_CAPTION = "○　ヴァントール　○"


def decoding_children(prefix):
    """Command lines of this Wine prefix's processes that run as picture-decoding children (other
    test runs on the machine have children of their own)."""
    found, mark = [], b"WINEPREFIX=" + str(prefix).encode() + b"\0"
    for entry in pathlib.Path("/proc").iterdir():
        try:
            command = (entry / "cmdline").read_bytes().replace(b"\0", b" ").decode("utf-8", "replace")
            if "/decode-picture " in command and mark in (entry / "environ").read_bytes():
                found.append(command)
        except OSError:
            continue
    return found


def parse_quarters(line):
    """picture_check --quarters: size, then the centres of the four quarters."""
    fields = line.split()
    if fields == ["unloadable"]:
        return None
    w, h = int(fields[0]), int(fields[1])
    return (w, h), [tuple(map(int, f.split(","))) for f in fields[4:8]]


class PictureFilesTest(SessionTestCase):
    def check(self, files, shown=None):
        """Writes {name: bytes} into a folder and loads each with picture_check --quarters (and
        --shown W H when `shown` is given)."""
        s = self.session
        folder = s.program_folder(name="pictures")
        for name, data in files.items():
            (folder / name).write_bytes(data)
        shutil.copy2(config.windows_build_dir() / "picture_check.exe", folder)
        options = ["--quarters"] + (["--shown", str(shown[0]), str(shown[1])] if shown else [])
        result = s.wine(folder / "picture_check.exe", options + [s.windows_path(folder / n) for n in files])
        lines = result.stdout.splitlines()
        self.assertEqual(len(lines), len(files), result)
        return {name: parse_quarters(line) for name, line in zip(files, lines)}

    def show(self, picture_name, data, image_size, expected, name, within=30, tolerance=40):
        """Runs the show on one picture at 1024 x 768 and waits until the screen matches
        `expected(x, y)` (within `tolerance` levels) on most of a grid of samples (the effect's
        discs cover a few)."""
        s = self.session
        pictures = s.program_folder(name="show-pictures")
        (pictures / "vantor.scr").unlink()
        (pictures / picture_name).write_bytes(data)
        folder = s.program_folder(ini_bytes({
            "画像のﾌｫﾙﾀﾞ": s.windows_path(pictures), "画像のｻｲｽﾞ": str(image_size), "ｲﾝﾀｰﾊﾞﾙ": "30",
            "背景色": "255", "画像ﾁｪﾝｼﾞ": "0",
            "画像種類_0": "1", "画像種類_1": "1", "画像種類_2": "1", "画像種類_3": "1"}))
        process = s.start(folder, "/s")
        self.addCleanup(process.kill)
        samples = [(x, y) for y in range(8, 768, 16) for x in range(8, 1024, 16)]

        def fraction(shot):
            return sum(close(shot.getpixel(p), expected(*p), tolerance) for p in samples) / len(samples)
        shot = wait_until(lambda: (lambda shot: shot if fraction(shot) > 0.85 else None)(s.screenshot()), within, 0.3)
        if not shot:
            s.screenshot(save_as=name)
            self.fail("the show did not compose %s as expected" % picture_name)
        time.sleep(2.0)  # the wipe is over by now
        self.assertGreater(fraction(s.screenshot(save_as=name)), 0.85)
        s.key("a")
        self.assertEqual(process.wait(5), 0)

    def test_jpegs_with_stray_bytes_before_a_marker_are_shown(self):
        picture = quadrant_picture(64, 48)
        jpeg = picture_files.jpeg_bytes(picture)
        files = {"stray_%d.jpg" % n: picture_files.with_stray_bytes(jpeg, n) for n in (1, 5, 16)}
        files["stray_before_dqt.jpg"] = picture_files.with_stray_bytes(jpeg, 5, before=b"\xff\xdb")
        for name, loaded in self.check(files).items():
            with self.subTest(name=name):
                self.assertIsNotNone(loaded, "refused")
                size, quarters = loaded
                self.assertEqual(size, (64, 48))
                for got, want in zip(quarters, QUADRANTS):
                    self.assertTrue(close(got, want), (got, want))

    def test_every_orientation_is_loaded_upright(self):
        files, upright_sizes = {}, {}
        for shape, (w, h) in (("landscape", (96, 64)), ("portrait", (64, 96))):
            upright = quadrant_picture(w, h)
            for tag in range(0, 10):  # 0 and 9 are out of range: as stored
                data = picture_files.oriented_jpeg(upright, tag)
                name = "%s_%d.jpg" % (shape, tag)
                files[name] = data
                upright_sizes[name] = (w, h)
                if 1 <= tag <= 8:  # the fixture itself: PIL turns it back upright
                    stored = Image.open(picture_files.io.BytesIO(data))
                    self.assertEqual(ImageOps.exif_transpose(stored).size, (w, h))
        for name, loaded in self.check(files).items():
            with self.subTest(name=name):
                self.assertIsNotNone(loaded, "refused")
                size, quarters = loaded
                self.assertEqual(size, upright_sizes[name])
                for got, want in zip(quarters, QUADRANTS):
                    self.assertTrue(close(got, want), (got, want))

    def test_jpegs_shown_smaller_match_a_smooth_reduction(self):
        # Baseline files go to our decoder (at half the size or less reduced, above it whole), the
        # progressive one to the system's codec; every one must come out as the upright picture
        # area-averaged to the shown size.
        def photo(w, h):
            x = Image.linear_gradient("L").resize((w, h))
            y = x.transpose(Image.Transpose.ROTATE_90).resize((w, h))
            return Image.merge("RGB", (x, y, Image.radial_gradient("L").resize((w, h))))
        landscape, portrait = photo(1600, 1200), photo(1200, 1600)
        cases = {  # name: (bytes, upright picture, shown size)
            "baseline.jpg": (picture_files.jpeg_bytes(landscape, 90), landscape, (400, 300)),
            "baseline_odd_size.jpg": (picture_files.jpeg_bytes(landscape, 90), landscape, (350, 262)),
            "baseline_444.jpg": (picture_files.jpeg_bytes(landscape, 90, subsampling=0), landscape, (200, 150)),
            "grey.jpg": (picture_files.jpeg_bytes(landscape.convert("L"), 90), landscape.convert("L"), (400, 300)),
            "progressive.jpg": (picture_files.jpeg_bytes(landscape, 90, progressive=True), landscape, (400, 300)),
            "turned.jpg": (picture_files.oriented_jpeg(portrait, 6), portrait, (300, 400)),
            "whole_three_quarters.jpg": (picture_files.jpeg_bytes(landscape, 90), landscape, (1200, 900)),
            "whole_422.jpg": (picture_files.jpeg_bytes(landscape, 90, subsampling=1), landscape, (1100, 825)),
            "whole_turned.jpg": (picture_files.oriented_jpeg(portrait, 6), portrait, (1000, 1333)),
        }
        for name, (data, upright, shown) in cases.items():
            with self.subTest(name=name):
                size, quarters = self.check({name: data}, shown)[name]
                self.assertEqual(size, shown)
                reduced = upright.convert("RGB").resize(shown, Image.Resampling.BOX)
                w, h = shown
                for got, at in zip(quarters, [(w // 4, h // 4), (3 * w // 4, h // 4), (w // 4, 3 * h // 4),
                                              (3 * w // 4, 3 * h // 4)]):
                    want = reduced.getpixel(at)
                    self.assertTrue(all(abs(a - b) <= 6 for a, b in zip(got, want)), (at, got, want))

    def test_gif_first_image_is_placed_on_its_logical_screen(self):
        frame = quadrant_picture(40, 30)
        files = {
            "smaller.gif": picture_files.gif_on_screen(frame, (80, 60), (0, 0)),
            "offset.gif": picture_files.gif_on_screen(frame, (80, 60), (40, 30)),
            "no_colour_table.gif": picture_files.gif_without_colour_table(),
        }
        loaded = self.check(files)
        size, quarters = loaded["smaller.gif"]
        self.assertEqual(size, (80, 60))
        self.assertTrue(close(quarters[0], QUADRANTS[3]), quarters)  # (20, 15): the frame's corner
        self.assertEqual(quarters[1:], [GREY] * 3)
        size, quarters = loaded["offset.gif"]
        self.assertEqual(size, (80, 60))
        self.assertEqual(quarters[:3], [GREY] * 3)
        self.assertTrue(close(quarters[3], QUADRANTS[3]), quarters)  # (60, 45): the frame at (20, 15)
        self.assertIsNone(loaded["no_colour_table.gif"])

    def test_show_composes_oriented_jpegs_upright(self):
        # A portrait photo stored on its side (tag 6), fitted: it fills the height at (224, 0).
        data = picture_files.oriented_jpeg(quadrant_picture(600, 800), 6)

        def portrait(x, y):
            if not 224 <= x < 800:
                return RED
            sx, sy = (x - 224) * 600 // 576, y * 800 // 768
            return QUADRANTS[(sx >= 300) + 2 * (sy >= 400)]
        self.show("portrait.jpg", data, 1, portrait, "pictures_show_oriented.png")

    def test_show_composes_an_offset_gif_frame_on_grey(self):
        # A 400 x 300 logical screen, its first image 200 x 150 at (100, 75); actual size at
        # ((1024 - 400) / 2, (768 - 300) / 2) = (312, 234).
        data = picture_files.gif_on_screen(quadrant_picture(200, 150), (400, 300), (100, 75))

        def placed(x, y):
            if not (312 <= x < 712 and 234 <= y < 534):
                return RED
            fx, fy = x - 412, y - 309
            if not (0 <= fx < 200 and 0 <= fy < 150):
                return GREY
            return QUADRANTS[(fx >= 100) + 2 * (fy >= 75)]
        self.show("offset.gif", data, 0, placed, "pictures_show_offset_gif.png")

    def test_show_reduces_fitted_pictures_smoothly(self):
        # One-pixel black and white columns, twice the screen's size, fitted: averaged they are
        # grey; dropping every other column would leave them all black or all white.
        stripes = Image.new("L", (2048, 1536))
        stripes.putdata([255 * (i % 2) for i in range(2048)] * 1536)
        data = picture_files.io.BytesIO()
        stripes.convert("RGB").save(data, "BMP")
        self.show("stripes.bmp", data.getvalue(), 1, lambda x, y: (128, 128, 128), "pictures_show_reduced.png")

    def test_show_fits_a_16384_square_jpeg(self):
        # 16384 x 16384 fitted by its height: 768 x 768 at (128, 0), decoded at a reduced size.
        huge = quadrant_picture(16384, 16384)
        data = picture_files.jpeg_bytes(huge, quality=80)

        def fitted(x, y):
            if not 128 <= x < 896:
                return RED
            return QUADRANTS[(x - 128 >= 384) + 2 * (y >= 384)]
        self.show("huge.jpg", data, 1, fitted, "pictures_show_16384.png", within=90)

    def test_a_decoder_that_crashes_or_hangs_leaves_the_show_running(self):
        # Shown in order: red, then the marked green file whose decoder faults, then blue. The
        # faulty file is a picture that cannot be loaded (red is shown again); blue follows.
        s = self.session
        colours = {"1_red.jpg": (220, 30, 30), "2_marked.jpg": (30, 200, 30), "3_blue.jpg": (30, 30, 220)}
        pictures = s.program_folder(name="fault-pictures")
        (pictures / "vantor.scr").unlink()
        for name, colour in colours.items():
            data = picture_files.jpeg_bytes(Image.new("RGB", (1024, 768), colour))
            if name == "2_marked.jpg":
                data = picture_files.with_comment(data, "vantor-test-fault")
            (pictures / name).write_bytes(data)
        folder = s.program_folder(ini_bytes({
            "画像のﾌｫﾙﾀﾞ": s.windows_path(pictures), "画像のｻｲｽﾞ": "1", "ｲﾝﾀｰﾊﾞﾙ": "2",
            "背景色": "0", "画像ﾁｪﾝｼﾞ": "0",
            "画像種類_0": "1", "画像種類_1": "1", "画像種類_2": "1", "画像種類_3": "1"}))
        samples = [(100, 100), (900, 100), (100, 700), (900, 700), (512, 60)]

        def showing(shot, colour):
            return sum(close(shot.getpixel(p), colour) for p in samples) >= 3
        # The show says why the marked file was not loaded (its debug output, printed by Wine).
        reasons = {"": None, "crash": "the decoder crashed", "hang": "the decoder did not finish in time"}
        quiet = s.env.get("WINEDEBUG")
        s.env["WINEDEBUG"] = "warn+debugstr"
        for fault, within in (("", 20), ("crash", 20), ("hang", 45)):
            with self.subTest(fault=fault or "none"):
                s.env["VANTOR_TEST_DECODER_FAULT"] = fault
                process = s.start(folder, "/s")
                self.addCleanup(process.kill)
                seen = set()
                deadline = time.monotonic() + within
                while time.monotonic() < deadline and process.alive() and "1_blue" not in seen:
                    shot = s.screenshot()
                    for name, colour in colours.items():
                        if showing(shot, colour):
                            seen.add(name if name != "3_blue.jpg" else "1_blue")
                    time.sleep(0.2)
                self.assertTrue(process.alive(), "the show ended")
                self.assertIn("1_blue", seen, "the picture after the faulty one did not come")
                self.assertIn("1_red.jpg", seen)
                if fault:
                    self.assertNotIn("2_marked.jpg", seen)
                else:  # the control: unmarked by a fault, the file shows
                    self.assertIn("2_marked.jpg", seen)
                s.key("a")
                self.assertEqual(process.wait(5), 0)
                self.assertTrue(wait_until(lambda: not decoding_children(s.prefix), 10, 0.2),
                                "a decoding child outlived the show: %r" % decoding_children(s.prefix))
                failures = re.findall(r'picture not loaded: ([^\\\n"]*)',
                                      process.log_path.read_text("utf-8", "replace"))
                self.assertEqual(failures, [reasons[fault]] if fault else [])
        s.env.pop("VANTOR_TEST_DECODER_FAULT", None)
        s.env["WINEDEBUG"] = quiet

    def preview(self, name, data, shown, within=10):
        """Opens the settings window on a folder holding one picture, clicks its list line and
        waits until `shown(shot, px, py)` holds of a screenshot (px, py: the preview's corner).
        Returns the screenshot (None when it never held) and the preview's corner."""
        s = self.session
        pictures = s.program_folder(name="preview-pictures")
        (pictures / "vantor.scr").unlink()
        (pictures / name).write_bytes(data)
        folder = s.program_folder(ini_bytes({
            "画像のﾌｫﾙﾀﾞ": s.windows_path(pictures), "画像種類_0": "1", "画像種類_1": "1",
            "画像種類_2": "1", "画像種類_3": "1"}))
        process = s.start(folder, "/c")
        self.addCleanup(process.kill)
        window = s.wait_window(SETTINGS_CAPTION, 20)
        self.assertIsNotNone(window, "the settings window did not open")
        time.sleep(2.0)  # the opening animation
        window = s.wait_window(SETTINGS_CAPTION, 5)
        ok = next(c for c in window.children if c.text == "設定")
        # The OK button sits at (408, 448) of the client area, the preview at (192, 52) of the
        # inner panel at (12, 12).
        px, py = ok.rect[0] - 408 + 12 + 192, ok.rect[1] - 448 + 12 + 52
        lines = [c for c in window.children if c.class_name == "ListBox"][0].rect
        s.click(lines[0] + 30, lines[1] + 8)
        shot = wait_until(lambda: (lambda shot: shot if shown(shot, px, py) else None)(s.screenshot()), within, 0.3)
        s.screenshot(save_as="pictures_preview_%s.png" % name.split(".")[0])
        s.close_window(SETTINGS_CAPTION)
        self.assertEqual(process.wait(10), 0)
        return shot, px, py

    def test_preview_shows_an_oriented_jpeg_upright(self):
        # Stored 600 x 300 with tag 8: upright 300 x 600, so the preview is 50 x 100.
        upright = Image.new("RGB", (300, 600), (30, 30, 200))
        upright.paste((200, 30, 30), (0, 0, 300, 300))  # red above blue, once upright

        def upright_shown(shot, px, py):
            return (close(shot.getpixel((px + 25, py + 25)), (200, 30, 30), 60)
                    and close(shot.getpixel((px + 25, py + 75)), (30, 30, 200), 60))
        shot, px, py = self.preview("tall.jpg", picture_files.oriented_jpeg(upright, 8), upright_shown)
        self.assertTrue(shot, "the preview does not show the picture upright (red above blue)")
        # Upright it is 50 wide: right of that the preview ends.
        self.assertFalse(close(shot.getpixel((px + 80, py + 25)), (200, 30, 30), 60))

    def test_preview_shows_a_16384_square_jpeg(self):
        # Decoded at the preview's size: a few seconds, where the whole picture took 18 (its size
        # label, from the picture's own size, is the model's unit test).
        data = picture_files.jpeg_bytes(quadrant_picture(16384, 16384), quality=80)

        def quadrants_shown(shot, px, py):
            return all(close(shot.getpixel((px + x, py + y)), want, 40)
                       for (x, y), want in zip([(25, 25), (75, 25), (25, 75), (75, 75)], QUADRANTS))
        shot, _, _ = self.preview("huge.jpg", data, quadrants_shown, within=30)
        self.assertTrue(shot, "the preview does not show the picture's four quarters")
