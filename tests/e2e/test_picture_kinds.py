"""The newer picture kinds through the real loader, the decoding child and the system's codecs
under Wine: PNGs (alpha, palette with a transparent entry, grey, 16 bits a channel, interlaced,
animated, turned by eXIf) and TIFFs (turned by their tag, two pages, CMYK, alpha), each against
a decode of the same file by PIL, at their own size and shown smaller; damaged files with the
new endings refused with their reason. Then the show and the settings window's preview on such
files; those need the picture list to take .png and .tif files, and say so when it does not."""
# e2e-timeout: 900
import re
import shutil
import time

from PIL import Image, ImageChops, ImageOps, PngImagePlugin

import picture_files
import test_pictures
from test_show import QUADRANTS, close, quadrant_picture
from vantor_e2e import SessionTestCase, config, ini_bytes

GREY = (192, 192, 192)  # the picture box's light grey: what transparent parts show
RED = (255, 0, 0)       # BackColor 255


def photo(w, h):
    """Smooth gradients that differ in every direction, so a turn, a mirror or a row out of
    place shows anywhere."""
    x = Image.linear_gradient("L").transpose(Image.Transpose.ROTATE_90).resize((w, h))
    y = Image.linear_gradient("L").resize((w, h))
    return Image.merge("RGB", (x, y, Image.radial_gradient("L").resize((w, h))))


def over_grey(image):
    """PIL's decode composed over the picture box's grey."""
    rgba = image.convert("RGBA")
    return Image.alpha_composite(Image.new("RGBA", rgba.size, GREY + (255,)), rgba).convert("RGB")


def marked_text():
    """A text chunk carrying the mark on which a test-faulted decoding child crashes."""
    info = PngImagePlugin.PngInfo()
    info.add_text("Comment", "vantor-test-fault")
    return info


def worst_difference(got, want):
    """The largest difference of any channel of any pixel, and where it is."""
    diff = ImageChops.difference(got.convert("RGB"), want.convert("RGB"))
    worst, at = 0, None
    for band in diff.split():
        lo, hi = band.getextrema()
        if hi > worst:
            worst = hi
            at = next((i % diff.width, i // diff.width) for i, v in enumerate(band.getdata()) if v == hi)
    return worst, at


def samples_16(image, alpha=None):
    """Rows of 16-bit samples: each 8-bit value v as v * 257, so that 16 -> 8 bits gives v back."""
    w, h = image.size
    rgb = image.load()
    a = alpha.load() if alpha else None
    return [[tuple(v * 257 for v in rgb[x, y]) + ((a[x, y] * 257,) if a else ()) for x in range(w)]
            for y in range(h)]


def samples_8(image):
    w, h = image.size
    rgb = image.load()
    return [[rgb[x, y] for x in range(w)] for y in range(h)]


def alpha_ramp(w, h):
    """Alpha rising from 0 on the left to 255 on the right, with an opaque band at the top."""
    ramp = Image.linear_gradient("L").transpose(Image.Transpose.ROTATE_270).resize((w, h))
    ramp.paste(255, (0, 0, w, h // 8))
    return ramp


def cmyk_reference(cmyk):
    """Ink to light as the decoder reads CMYK: each colour (255 - ink) scaled by (255 - black)."""
    c, m, y, k = cmyk.split()
    white = k.point(lambda v: 255 - v)
    return Image.merge("RGB", [ImageChops.multiply(ch.point(lambda v: 255 - v), white) for ch in (c, m, y)])


def kind_cases():
    """{name: (file bytes, the picture PIL sees in it, upright and composed over grey)}."""
    base = photo(96, 64)
    with_alpha = base.convert("RGBA")
    with_alpha.putalpha(alpha_ramp(96, 64))
    palette = base.quantize(32)
    palette_file = picture_files.png_bytes(palette, transparency=0)
    animated = picture_files.io.BytesIO()
    base.save(animated, "PNG", save_all=True, append_images=[ImageOps.invert(base)], duration=100, loop=0)
    cmyk = Image.merge("CMYK", list(base.split()) + [Image.linear_gradient("L").resize((96, 64)).point(lambda v: v // 2)])
    grey_alpha = base.convert("L").convert("LA")
    grey_alpha.putalpha(alpha_ramp(96, 64))
    cases = {
        "alpha.png": (picture_files.png_bytes(with_alpha), over_grey(with_alpha)),
        "palette.png": (palette_file, over_grey(Image.open(picture_files.io.BytesIO(palette_file)))),
        "grey.png": (picture_files.png_bytes(base.convert("L")), base.convert("L").convert("RGB")),
        "grey_alpha.png": (picture_files.png_bytes(grey_alpha), over_grey(grey_alpha)),
        "rgb16.png": (picture_files.png_from_samples(samples_16(base), 2, 16), base),
        "rgba16.png": (picture_files.png_from_samples(samples_16(base, alpha_ramp(96, 64)), 6, 16),
                       over_grey(with_alpha)),
        "interlaced.png": (picture_files.png_from_samples(samples_8(base), 2, 8, interlaced=True), base),
        "interlaced_odd_size.png": (picture_files.png_from_samples(samples_8(photo(37, 23)), 2, 8, interlaced=True),
                                    photo(37, 23)),
        "animated.png": (animated.getvalue(), base),
        "photo.tif": (picture_files.tiff_bytes([base]), base),
        "two_pages.tif": (picture_files.tiff_bytes([base, Image.new("RGB", (40, 30), (0, 0, 255))]), base),
        "cmyk.tif": (picture_files.tiff_bytes([cmyk]), cmyk_reference(cmyk)),
        "alpha.tif": (picture_files.tiff_bytes([with_alpha]), over_grey(with_alpha)),
    }
    for tag in (3, 6, 8):
        cases["turned_%d.png" % tag] = (picture_files.oriented_png(base, tag), base)
        stored = base.transpose(picture_files.STORED_BY_TAG[tag])
        cases["turned_%d.tif" % tag] = (picture_files.tiff_bytes([stored], tiffinfo={0x0112: tag}), base)
    return cases


class PictureKindsTest(SessionTestCase):
    def load(self, files, options=()):
        """Writes {name: bytes} into a folder and loads each in the decoding child with
        picture_check (--child --save --reasons and `options`). Returns {name: (line, picture
        or None)}."""
        s = self.session
        folder = s.program_folder(name="kinds")
        for name, data in files.items():
            (folder / name).write_bytes(data)
        saved = folder / "saved"
        saved.mkdir()
        shutil.copy2(config.windows_build_dir() / "picture_check.exe", folder)
        result = s.wine(folder / "picture_check.exe", ["--child", "--reasons", "--save", s.windows_path(saved)]
                        + list(options) + [s.windows_path(folder / n) for n in files], timeout=120)
        lines = result.stdout.splitlines()
        self.assertEqual(len(lines), len(files), result)
        loaded = {}
        for n, (name, line) in enumerate(zip(files, lines)):
            path = saved / ("%d.png" % n)
            loaded[name] = (line, Image.open(path).convert("RGB") if path.exists() else None)
        return loaded

    def test_each_kind_loads_as_a_reference_decode_of_it(self):
        cases = kind_cases()
        for name, (data, want) in cases.items():
            if name.startswith("turned_"):  # the fixture itself: PIL finds the tag where it belongs
                tag = int(name[7])
                self.assertEqual(Image.open(picture_files.io.BytesIO(data)).getexif().get(0x0112), tag, name)
        loaded = self.load({name: data for name, (data, _) in cases.items()})
        for name, (_, want) in cases.items():
            with self.subTest(name=name):
                line, got = loaded[name]
                self.assertIsNotNone(got, line)
                self.assertEqual(got.size, want.size, line)
                worst, at = worst_difference(got, want)
                self.assertLessEqual(worst, 2, "differs by %d at %s" % (worst, at))

    def test_kinds_shown_smaller_match_a_smooth_reduction(self):
        # Wine's codecs cannot scale: the whole decode, then the area reduction, in strips.
        big = photo(1600, 1200)
        with_alpha = big.convert("RGBA")
        with_alpha.putalpha(alpha_ramp(1600, 1200))
        cases = {  # name: (bytes, upright picture over grey, shown size)
            "photo.png": (picture_files.png_bytes(big), big, (400, 300)),
            "alpha.png": (picture_files.png_bytes(with_alpha), over_grey(with_alpha), (350, 262)),
            "turned.png": (picture_files.oriented_png(big, 6), big, (400, 300)),
            "photo.tif": (picture_files.tiff_bytes([big]), big, (1200, 900)),
        }
        for name, (data, upright, shown) in cases.items():
            with self.subTest(name=name):
                line, got = self.load({name: data}, ["--shown", str(shown[0]), str(shown[1])])[name]
                self.assertIsNotNone(got, line)
                self.assertEqual(got.size, shown)
                worst, at = worst_difference(got, upright.resize(shown, Image.Resampling.BOX))
                self.assertLessEqual(worst, 6, "differs by %d at %s" % (worst, at))

    def test_damaged_or_too_deep_files_with_the_new_endings_are_refused_with_their_reason(self):
        good = picture_files.png_bytes(photo(64, 48))
        plain_tiff = picture_files.io.BytesIO()
        photo(64, 48).save(plain_tiff, "TIFF")
        plain_tiff = plain_tiff.getvalue()
        self.assertEqual(plain_tiff[4:8], b"\x08\0\0\0")
        huge = picture_files.png_from_samples([[(0, 0, 0)]], 2, 8)
        huge = huge[:16] + (20000).to_bytes(4, "big") * 2 + huge[24:]  # IHDR says 20000 x 20000
        files = {
            "cut.png": good[:len(good) // 2],
            "garbage_after_header.png": good[:41] + bytes(range(256)) * 4,
            "huge.png": huge,
            "text.tif": b"this is not a picture at all",
            "no_directory.tif": picture_files.tiff_bytes([photo(64, 48)])[:200],  # the IFD follows the strips
            "cut_strips.tif": plain_tiff[:len(plain_tiff) // 2],  # here the IFD comes first
            "vp8l.webp": b"RIFF\x20\x00\x00\x00WEBPVP8L\x14\x00\x00\x00\x2f\x3f\xc0\x0f\x00" + bytes(15),
            "ftyp_only.heic": b"\x00\x00\x00\x14ftypheic\x00\x00\x00\x00heic",
            # 16384 x 16384 at 16 bits a channel with alpha: the codec would hold 2 GiB of it.
            "deep_16384.png": picture_files.uniform_png(16384, b"\x12\x34\x56\x78\x9a\xbc\xff\xff", 6, 16),
        }
        reasons = {
            "cut.png": "the decoder failed", "garbage_after_header.png": "the decoder failed",
            "huge.png": "the picture is past the decode size limits", "text.tif": "no recognisable picture header",
            "no_directory.tif": "no recognisable picture header", "cut_strips.tif": "the decoder failed",
            "vp8l.webp": "the decoder failed",
            "ftyp_only.heic": "no recognisable picture header",
            "deep_16384.png": "the decode would need more memory than the decoder may use",
        }
        loaded = self.load(files)
        for name, reason in reasons.items():
            with self.subTest(name=name):
                self.assertEqual(loaded[name][0], "unloadable: " + reason)

    def test_a_png_whose_decoder_crashes_is_refused_as_a_crash(self):
        # The marked file makes the decoding child crash; the file after it decodes as usual.
        s = self.session
        marked = picture_files.png_bytes(photo(64, 48), pnginfo=marked_text())
        files = {"marked.png": marked, "after.png": picture_files.png_bytes(photo(64, 48))}
        s.env["VANTOR_TEST_DECODER_FAULT"] = "crash"
        try:
            loaded = self.load(files)
        finally:
            s.env.pop("VANTOR_TEST_DECODER_FAULT", None)
        self.assertEqual(loaded["marked.png"][0], "unloadable: the decoder crashed")
        self.assertIsNotNone(loaded["after.png"][1], loaded["after.png"][0])
        self.assertIsNotNone(self.load({"marked.png": marked})["marked.png"][1], "unmarked by a fault, it decodes")


class PictureKindsShownTest(SessionTestCase):
    show = test_pictures.PictureFilesTest.show
    preview = test_pictures.PictureFilesTest.preview

    def test_show_composes_each_kind(self):
        # A 400 x 300 PNG at actual size at (312, 234), its left half transparent, its right half
        # the two right quadrants. The others: a portrait 600 x 800 fitted, 576 x 768 at (224, 0),
        # in each kind (the TIFF's second page green, the turned PNG stored on its side, tag 6).
        transparent = quadrant_picture(400, 300).convert("RGBA")
        transparent.paste((0, 0, 0, 0), (0, 0, 200, 300))

        def composed(x, y):
            if not (312 <= x < 712 and 234 <= y < 534):
                return RED
            if x < 512:
                return GREY
            return QUADRANTS[1 + 2 * (y >= 384)]
        upright = quadrant_picture(600, 800)

        def portrait(x, y):
            if not 224 <= x < 800:
                return RED
            sx, sy = (x - 224) * 600 // 576, y * 800 // 768
            return QUADRANTS[(sx >= 300) + 2 * (sy >= 400)]
        cases = {  # name: (bytes, ImageSize, what the screen shows)
            "alpha.png": (picture_files.png_bytes(transparent), 0, composed),
            "palette.png": (picture_files.png_bytes(upright.quantize(8)), 1, portrait),
            "rgb16.png": (picture_files.png_from_samples(samples_16(upright), 2, 16), 1, portrait),
            "interlaced.png": (picture_files.png_from_samples(samples_8(upright), 2, 8, interlaced=True), 1, portrait),
            "turned.png": (picture_files.oriented_png(upright, 6), 1, portrait),
            "photo.tif": (picture_files.tiff_bytes([upright]), 1, portrait),
            "two_pages.tif": (picture_files.tiff_bytes([upright, Image.new("RGB", (800, 600), (0, 255, 0))]), 1,
                              portrait),
        }
        for name, (data, image_size, expected) in cases.items():
            with self.subTest(name=name):
                self.show(name, data, image_size, expected, "kinds_show_%s.png" % name.replace(".", "_"))

    def test_show_skips_a_damaged_png_with_its_reason(self):
        s = self.session
        pictures = s.program_folder(name="damaged-pictures")
        (pictures / "vantor.scr").unlink()
        (pictures / "1_red.jpg").write_bytes(picture_files.jpeg_bytes(Image.new("RGB", (1024, 768), (220, 30, 30))))
        good = picture_files.png_bytes(photo(1024, 768))
        (pictures / "2_cut.png").write_bytes(good[:len(good) // 2])
        (pictures / "3_blue.jpg").write_bytes(picture_files.jpeg_bytes(Image.new("RGB", (1024, 768), (30, 30, 220))))
        folder = s.program_folder(ini_bytes({
            "画像のﾌｫﾙﾀﾞ": s.windows_path(pictures), "画像のｻｲｽﾞ": "1", "ｲﾝﾀｰﾊﾞﾙ": "2",
            "背景色": "0", "画像ﾁｪﾝｼﾞ": "0"}))
        quiet = s.env.get("WINEDEBUG")
        s.env["WINEDEBUG"] = "warn+debugstr"
        self.addCleanup(s.env.__setitem__, "WINEDEBUG", quiet)
        process = s.start(folder, "/s")
        self.addCleanup(process.kill)
        samples = [(100, 100), (900, 100), (100, 700), (900, 700), (512, 60)]
        deadline, seen_blue = time.monotonic() + 30, False
        while time.monotonic() < deadline and process.alive() and not seen_blue:
            shot = s.screenshot()
            seen_blue = sum(close(shot.getpixel(p), (30, 30, 220)) for p in samples) >= 3
            time.sleep(0.2)
        self.assertTrue(process.alive(), "the show ended")
        self.assertTrue(seen_blue, "the picture after the damaged one did not come")
        s.key("a")
        self.assertEqual(process.wait(5), 0)
        failures = re.findall(r'picture not loaded: ([^\\\n"]*)', process.log_path.read_text("utf-8", "replace"))
        self.assertEqual(failures, ["the decoder failed"])

    def preview_label(self, name, data, shown):
        """The preview of a one-picture folder and the pixels of its size label, once `shown`."""
        shot, px, py = self.preview(name, data, shown)
        self.assertTrue(shot, "the preview of %s did not show as expected" % name)
        return shot.crop((px, py - 16, px + 101, py - 3))  # the label: 16 pixels above the preview

    def test_preview_shows_the_new_kinds_upright_with_their_upright_size(self):
        # The same upright 300 x 600 picture in each kind (one stored 600 x 300 with eXIf tag 8, a
        # TIFF whose second page is 600 x 300): previewed 50 x 100, red above blue. Their size
        # labels must read as a 300 x 600 JPEG's does, which differs from a 600 x 300 one's.
        upright = Image.new("RGB", (300, 600), (30, 30, 200))
        upright.paste((200, 30, 30), (0, 0, 300, 300))

        def upright_shown(shot, px, py):
            return (close(shot.getpixel((px + 25, py + 25)), (200, 30, 30), 60)
                    and close(shot.getpixel((px + 25, py + 75)), (30, 30, 200), 60)
                    and not close(shot.getpixel((px + 80, py + 25)), (200, 30, 30), 60))

        def landscape_shown(shot, px, py):  # turned anticlockwise: red left of blue, 50 high
            return (close(shot.getpixel((px + 25, py + 25)), (200, 30, 30), 60)
                    and close(shot.getpixel((px + 75, py + 25)), (30, 30, 200), 60))
        wide = upright.transpose(Image.Transpose.ROTATE_90)
        want = self.preview_label("tall.jpg", picture_files.jpeg_bytes(upright), upright_shown)
        other = self.preview_label("wide.jpg", picture_files.jpeg_bytes(wide), landscape_shown)
        self.assertIsNotNone(ImageChops.difference(want, other).getbbox(), "the labels cannot tell the sizes apart")
        with_alpha = upright.convert("RGBA")
        with_alpha.putalpha(255)
        with_alpha.paste((0, 0, 0, 0), (290, 0, 300, 600))  # a transparent strip at the right
        files = {
            "alpha.png": picture_files.png_bytes(with_alpha),
            "palette.png": picture_files.png_bytes(upright.quantize(4)),
            "rgb16.png": picture_files.png_from_samples(samples_16(upright), 2, 16),
            "interlaced.png": picture_files.png_from_samples(samples_8(upright), 2, 8, interlaced=True),
            "turned.png": picture_files.oriented_png(upright, 8),
            "photo.tif": picture_files.tiff_bytes([upright]),
            "two_pages.tif": picture_files.tiff_bytes([upright, wide]),
        }
        for name, data in files.items():
            with self.subTest(name=name):
                label = self.preview_label(name, data, upright_shown)
                self.assertIsNone(ImageChops.difference(label, want).getbbox(), "the size label is not 300 * 600")
