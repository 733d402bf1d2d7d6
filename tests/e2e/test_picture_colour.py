"""Pictures with an embedded colour profile, through the real decoders under Wine: a Display P3
and an Adobe RGB JPEG of four patches come out as the sRGB values Pillow's colour management
gives them, whether our own decoder reduces them (to less than half, or between half and their
own size) or the system's codec decodes them at their own size; the same pictures without a
profile, and with a damaged one, keep the colours stored. In the show and in the settings
window's preview too. And the profile the system's codec reads from a PNG and a TIFF."""
# e2e-timeout: 400
import io
import pathlib
import shutil
import sys

from PIL import Image, ImageCms

import picture_files
import test_pictures
from test_show import close, quadrant_picture
from vantor_e2e import SessionTestCase, config

LEVELS = 4  # a JPEG's and a reduction's rounding on top of the conversion's
# The unit tests' profile writer: Display P3 and Adobe RGB from their published primaries.
sys.path.insert(0, str(pathlib.Path(__file__).resolve().parents[1] / "unit" / "pictures" / "colour_fixtures"))
from make_colour_fixtures import icc_profile  # noqa: E402


def in_srgb(colours, icc):
    """The colours converted from the profile `icc` to sRGB by Pillow (lcms inside), perceptual."""
    image = Image.new("RGB", (len(colours), 1))
    image.putdata(list(colours))
    source = ImageCms.ImageCmsProfile(io.BytesIO(icc))
    return list(ImageCms.profileToProfile(image, source, ImageCms.createProfile("sRGB"),
                                          outputMode="RGB").getdata())


def damaged(icc):
    """The profile with its tag table cut off: its header alone, its size as it was."""
    return icc[:132]


class PictureColourTest(SessionTestCase):
    check = test_pictures.PictureFilesTest.check
    show = test_pictures.PictureFilesTest.show
    preview = test_pictures.PictureFilesTest.preview

    def patches_as_stored(self, jpeg):
        """The quadrants' colours as a JPEG decoder gives them back, before any conversion."""
        stored = Image.open(io.BytesIO(jpeg)).convert("RGB")
        w, h = stored.size
        return [stored.getpixel(at) for at in [(w // 4, h // 4), (3 * w // 4, h // 4), (w // 4, 3 * h // 4),
                                               (3 * w // 4, 3 * h // 4)]]

    def test_profiled_jpegs_are_converted_to_srgb_by_every_decoder(self):
        def jpeg(icc=None, **options):  # 4:4:4, so that the patches come back as they went in
            return picture_files.jpeg_bytes(quadrant_picture(800, 600), 95, subsampling=0,
                                            **({"icc_profile": icc} if icc else {}), **options)
        stored = self.patches_as_stored(jpeg())
        p3, adobe, p3_grown = icc_profile("display_p3"), icc_profile("adobe_rgb"), icc_profile("display_p3", 150000)
        files = {  # name: (bytes, the quadrants expected)
            "p3.jpg": (jpeg(p3), in_srgb(stored, p3)),
            "adobe.jpg": (jpeg(adobe), in_srgb(stored, adobe)),
            "p3_in_chunks.jpg": (jpeg(p3_grown), in_srgb(stored, p3)),
            # Declined by our decoder: the codec decodes it, reduced in strips when shown smaller.
            "p3_progressive.jpg": (jpeg(p3, progressive=True), in_srgb(stored, p3)),
            "no_profile.jpg": (jpeg(), stored),
            "damaged_profile.jpg": (jpeg(damaged(p3)), stored),
        }
        self.assertEqual(files["p3_in_chunks.jpg"][0].count(b"ICC_PROFILE\0"), 3)
        # The conversion shows: most patches move by more than the tolerance.
        for name in ("p3.jpg", "adobe.jpg"):
            self.assertGreaterEqual(sum(not close(a, b, LEVELS) for a, b in zip(files[name][1], stored)), 2, name)
        # Our decoder below half size and between half and whole, the system's codec at its own.
        for route, shown in (("ours_at_a_reduced_scale", (300, 225)), ("ours_whole_then_reduced", (600, 450)),
                             ("codec_at_its_own_size", None)):
            loaded = self.check({name: data for name, (data, _) in files.items()}, shown)
            for name, (_, want) in files.items():
                with self.subTest(route=route, name=name):
                    self.assertIsNotNone(loaded[name], "refused")
                    size, quarters = loaded[name]
                    self.assertEqual(size, shown or (800, 600))
                    for got, expected in zip(quarters, want):
                        self.assertTrue(close(got, expected, LEVELS), (quarters, want))

    def test_show_and_preview_give_a_p3_photo_its_srgb_colours(self):
        p3 = icc_profile("display_p3")
        data = picture_files.jpeg_bytes(quadrant_picture(2048, 1536), 95, subsampling=0, icc_profile=p3)
        want = in_srgb(self.patches_as_stored(data), p3)

        def fitted(x, y):  # fills the 1024 x 768 screen
            return want[(x >= 512) + 2 * (y >= 384)]
        self.show("p3.jpg", data, 1, fitted, "colour_show_p3.png", tolerance=LEVELS)

        def converted(shot, px, py):  # the preview is 100 x 75
            return all(close(shot.getpixel((px + x, py + y)), colour, LEVELS)
                       for (x, y), colour in zip([(25, 18), (75, 18), (25, 56), (75, 56)], want))
        shot, _, _ = self.preview("p3.jpg", data, converted)
        self.assertTrue(shot, "the preview does not show the patches' sRGB colours")

    def test_the_system_codec_reads_the_profile_of_a_png_and_a_tiff(self):
        # What the show converts their colours by. (A JPEG's it reads itself: Wine's codec gives
        # none for one.)
        s = self.session
        folder = s.program_folder(name="profiles")
        p3 = icc_profile("display_p3")
        patch = quadrant_picture(40, 30)
        files = {"p3.png": {"icc_profile": p3}, "p3.tif": {"icc_profile": p3}, "none.png": {}, "none.tif": {}}
        for name, options in files.items():
            patch.save(folder / name, **options)
        shutil.copy2(config.windows_build_dir() / "picture_check.exe", folder)
        result = s.wine(folder / "picture_check.exe", ["--colour-profile"] + [s.windows_path(folder / n) for n in files])
        read = dict(zip(files, result.stdout.splitlines()))
        for name, options in files.items():
            with self.subTest(name=name):
                want = options.get("icc_profile", b"")
                self.assertEqual(read.get(name), "%d %d" % (len(want), sum(want)), result)
