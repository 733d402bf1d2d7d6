"""The public picture suites beside the checkout (<repository>/../shared/picture-suites): what its
EXPECT.txt says of each file, the reference a shown file is compared with, and the comparison.

EXPECT.txt: one file a line, "g PATH [ref=PATH]" (shown, and alike to the reference: the ref
file, else the file decoded by Pillow), "b PATH" (skipped cleanly), "q PATH" (either), "ref PATH"
(a reference only); "#" starts a comment. The folder `more/` holds files it does not list: the
orientation examples there are taken as "g" (each shows its photo upright), the rest as "q".
"""
import io
import pathlib
import re

import numpy
from PIL import Image, ImageCms, ImageOps

from . import config

GREY = (192, 192, 192)  # the picture box's light grey: a GIF's transparent and uncovered pixels
ORIENTATION_EXAMPLE = re.compile(r"^more/(Landscape_\d|Portrait_\d|hopper_orientation_\d)\.jpg$")
LOSSLESS_TOLERANCE = 8       # levels: bitmaps and GIFs
JPEG_MEAN_TOLERANCE = 6.0    # levels, over 2 x 2 means
JPEG_FAR_LEVELS = 32
JPEG_FAR_SHARE = 0.03
METAFILE_UNMATCHED_SHARE = 0.02


class Entry:
    def __init__(self, kind, path, ref=None):
        self.kind, self.path, self.ref = kind, path, ref

    def __repr__(self):
        return "%s %s" % (self.kind, self.path)


def suite_folder():
    """The suites' folder, or None when it is not beside the checkout."""
    folder = config.REPO_ROOT.parent / "shared" / "picture-suites"
    return folder if (folder / "EXPECT.txt").is_file() else None


def read_expectations(folder):
    """Every file to run: EXPECT.txt's "g", "b" and "q" lines in order, then the files of more/."""
    entries = []
    for line in (folder / "EXPECT.txt").read_text("utf-8").splitlines():
        fields = line.split("#", 1)[0].split()
        if len(fields) >= 2 and fields[0] in ("g", "b", "q"):
            ref = next((f[4:] for f in fields[2:] if f.startswith("ref=")), None)
            entries.append(Entry(fields[0], fields[1], ref))
    listed = {e.path for e in entries}
    for path in sorted((folder / "more").glob("*")):
        name = path.relative_to(folder).as_posix()
        if path.suffix.lower() in (".jpg", ".gif", ".bmp", ".wmf") and name not in listed:
            entries.append(Entry("g" if ORIENTATION_EXAMPLE.match(name) else "q", name))
    return entries


def _on_grey(image):
    rgba = image.convert("RGBA")
    canvas = Image.new("RGBA", rgba.size, GREY + (255,))
    canvas.alpha_composite(rgba)
    return canvas.convert("RGB")


def reference(folder, entry):
    """The RGB picture a shown "g" file should look like, or None for a metafile (its reference is
    GDI's own playback, metafile_play.exe)."""
    if entry.ref:
        with Image.open(folder / entry.ref) as image:
            transparent = image.mode in ("RGBA", "LA", "PA") or "transparency" in image.info
            return _on_grey(image) if transparent else image.convert("RGB")
    if entry.path.lower().endswith(".wmf"):
        return None
    with Image.open(folder / entry.path) as image:
        if image.format == "GIF":
            return _gif_first_image(folder / entry.path, image)
        if image.format == "JPEG":
            return _in_srgb(_jpeg_upright(image), image.info.get("icc_profile"))
        return _in_srgb(image.convert("RGB"), image.info.get("icc_profile"))


def _in_srgb(image, profile):
    """The picture as the show gives it: colours of an embedded profile turned into sRGB, as by any
    colour-managed decoder; a profile Little CMS cannot read leaves the colours as stored."""
    if not profile or image.mode != "RGB":
        return image
    try:
        source = ImageCms.ImageCmsProfile(io.BytesIO(profile))
        return ImageCms.profileToProfile(image, source, ImageCms.createProfile("sRGB"),
                                         renderingIntent=ImageCms.Intent.PERCEPTUAL, outputMode="RGB")
    except (ImageCms.PyCMSError, OSError, ValueError):
        return image


def _gif_first_image(path, image):
    """The first image at its place on the logical screen, on grey where it is transparent or
    does not reach. Pillow widens its screen to take an image that reaches past it; the show
    cuts the image at the screen's edge."""
    image.seek(0)
    x0, y0, x1, y1 = image.dispose_extent
    header = path.read_bytes()[:10]
    screen = (int.from_bytes(header[6:8], "little"), int.from_bytes(header[8:10], "little"))
    frame = image.convert("RGBA").crop((x0, y0, x1, y1))
    canvas = Image.new("RGB", screen, GREY)
    canvas.paste(frame, (x0, y0), frame)
    return canvas


def _jpeg_upright(image):
    image.load()
    try:
        image = ImageOps.exif_transpose(image)
    except Exception:  # a damaged Exif block: as stored
        pass
    if image.mode == "CMYK":
        # Ink amounts to colours as most decoders do it, multiplying by the black's share
        # (Pillow's own conversion subtracts instead).
        ink = numpy.asarray(image).astype(numpy.int32)
        white = 255 - ink[..., 3:4]
        return Image.fromarray(((255 - ink[..., :3]) * white // 255).astype(numpy.uint8), "RGB")
    return image.convert("RGB")


def _means_2x2(levels):
    h, w = levels.shape[0] // 2 * 2, levels.shape[1] // 2 * 2
    if h == 0 or w == 0:
        return levels
    a = levels[:h, :w]
    return (a[0::2, 0::2] + a[1::2, 0::2] + a[0::2, 1::2] + a[1::2, 1::2]) / 4


def _unmatched(a, b):
    """Pixels of `a` with no pixel of `b` within LOSSLESS_TOLERANCE levels among the 3 x 3 around
    the same place."""
    h, w = a.shape[:2]
    padded = numpy.pad(b, ((1, 1), (1, 1), (0, 0)), mode="edge")
    best = numpy.full((h, w), 1e9)
    for dy in (0, 1, 2):
        for dx in (0, 1, 2):
            best = numpy.minimum(best, numpy.abs(a - padded[dy:dy + h, dx:dx + w]).max(axis=2))
    return best > LOSSLESS_TOLERANCE


def _levels(image):
    return numpy.asarray(image.convert("RGB")).astype(numpy.float64)


def _is_jpeg(path):
    return path.lower().endswith((".jpg", ".jpeg"))


def likeness(path, shown, wanted):
    """(alike, description) of a shown picture against its reference, both PIL images.

    Bitmaps and GIFs: every channel of every pixel within LOSSLESS_TOLERANCE levels (a 5-bit
    channel widened to 8 bits may round either way).
    JPEGs: decoders may choose how to upsample subsampled chroma (libjpeg's smoothing, or
    repeating each sample), which at a saturated edge of a small picture differs by up to 80
    levels in single pixels but evens out over the 2 x 2 pixels a chroma sample covers; so both
    are averaged in 2 x 2 blocks, and their mean difference must stay within JPEG_MEAN_TOLERANCE
    levels with at most JPEG_FAR_SHARE of the blocks more than JPEG_FAR_LEVELS levels off in a
    channel. The suites' worst honest case is a 4:2:0 32 x 32 test picture at a mean of 4.1 and
    2 % far; R, G, B read as YCbCr gives a mean of 90.
    Metafiles, against GDI's own player: the program plays them through an enhanced metafile,
    which rounds some coordinates to the next pixel, so a pixel is alike when one of the 3 x 3
    around its place in the other picture is within LOSSLESS_TOLERANCE levels; at most
    METAFILE_UNMATCHED_SHARE of either picture's pixels may be unmatched (the worst honest file,
    a formula whose glyphs move, 1.6 %; turned upside down, mirrored or three pixels aside, the
    files give 2 % to 90 %)."""
    if shown.size != wanted.size:
        return False, "size %dx%d, reference %dx%d" % (shown.size + wanted.size)
    got, want = _levels(shown), _levels(wanted)
    if _is_jpeg(path):
        d = numpy.abs(_means_2x2(got) - _means_2x2(want))
        mean, far = float(d.mean()), float((d.max(axis=2) > JPEG_FAR_LEVELS).mean())
        return (mean <= JPEG_MEAN_TOLERANCE and far <= JPEG_FAR_SHARE,
                "mean difference %.2f levels, %.1f %% of 2 x 2 blocks over %d" % (mean, 100 * far, JPEG_FAR_LEVELS))
    largest = float(numpy.abs(got - want).max())
    if largest <= LOSSLESS_TOLERANCE or not path.lower().endswith(".wmf"):
        return largest <= LOSSLESS_TOLERANCE, "largest difference %d levels" % largest
    unmatched = max(float(_unmatched(got, want).mean()), float(_unmatched(want, got).mean()))
    return unmatched <= METAFILE_UNMATCHED_SHARE, "%.2f %% unmatched within a pixel" % (100 * unmatched)


def alike_share(path, seen, wanted):
    """The share of a picture's pixels (of a JPEG, of its 2 x 2 means) that are as near their
    reference as likeness() asks of each: the parts of a picture on the screen that no disc
    covers."""
    got, want = _levels(seen), _levels(wanted)
    if _is_jpeg(path):
        return float((numpy.abs(_means_2x2(got) - _means_2x2(want)).max(axis=2) <= JPEG_FAR_LEVELS).mean())
    if path.lower().endswith(".wmf"):
        return 1.0 - float(_unmatched(got, want).mean())
    return float((numpy.abs(got - want).max(axis=2) <= LOSSLESS_TOLERANCE).mean())
