"""Picture files as cameras and editors write them, made from PIL output by editing its bytes:
JPEGs with stray bytes before a marker or with an Exif orientation, GIFs whose first image is
smaller than (or offset on) the logical screen, and a GIF with no colour table at all. And the
newer kinds: PNGs (with an eXIf orientation, animated, and written here sample by sample where
PIL cannot: 16 bits a channel, interlaced), TIFFs (with an orientation, several pages) and the
test-only decoder's ".webp" files (a PNG in a RIFF "WEBP" container)."""
import io
import struct
import zlib

from PIL import Image

# How each Exif orientation stores an upright picture (PIL's transposes; tag 1 stores it as is).
STORED_BY_TAG = {2: Image.Transpose.FLIP_LEFT_RIGHT, 3: Image.Transpose.ROTATE_180,
                 4: Image.Transpose.FLIP_TOP_BOTTOM, 5: Image.Transpose.TRANSPOSE,
                 6: Image.Transpose.ROTATE_90, 7: Image.Transpose.TRANSVERSE,
                 8: Image.Transpose.ROTATE_270}


def jpeg_bytes(image, quality=95, **options):
    out = io.BytesIO()
    image.save(out, "JPEG", quality=quality, **options)
    return out.getvalue()


def oriented_jpeg(upright, tag):
    """The upright picture stored as a camera held `tag`-wise would store it, with the tag."""
    stored = upright.transpose(STORED_BY_TAG[tag]) if tag in STORED_BY_TAG else upright
    exif = Image.Exif()
    exif[0x0112] = tag
    return jpeg_bytes(stored, exif=exif.tobytes())


def with_stray_bytes(jpeg, count, before=b"\xff\xc0"):
    """`count` bytes that are not markers inserted in front of the first `before` marker."""
    at = jpeg.index(before, 2)
    return jpeg[:at] + bytes((0x30 + i) % 0xFF for i in range(count)) + jpeg[at:]


def gif_bytes(image):
    out = io.BytesIO()
    image.convert("P", palette=Image.Palette.ADAPTIVE, colors=16).save(out, "GIF")
    return out.getvalue()


def first_image_descriptor(gif):
    """Offset of the first image descriptor (0x2C) of a GIF."""
    flags = gif[10]
    at = 13 + (3 << ((flags & 7) + 1) if flags & 0x80 else 0)
    while gif[at] == 0x21:
        at += 2
        while gif[at]:
            at += 1 + gif[at]
        at += 1
    assert gif[at] == 0x2C, "no image descriptor at %d" % at
    return at


def gif_on_screen(frame_image, screen_size, offset):
    """A GIF whose first image is `frame_image`, placed at `offset` on a larger logical screen."""
    gif = bytearray(gif_bytes(frame_image))
    struct.pack_into("<HH", gif, 6, *screen_size)
    struct.pack_into("<HH", gif, first_image_descriptor(gif) + 1, *offset)
    return bytes(gif)


def gif_without_colour_table(size=(16, 16)):
    """A GIF with neither a global nor a local colour table: the global one is cut out."""
    gif = gif_bytes(Image.new("RGB", size, (200, 40, 40)))
    flags = gif[10]
    assert flags & 0x80 and not gif[first_image_descriptor(gif) + 9] & 0x80
    table = 3 << ((flags & 7) + 1)
    return gif[:10] + bytes([flags & 0x70]) + gif[11:13] + gif[13 + table:]


def with_comment(jpeg, text):
    """A comment segment right after the start-of-image marker."""
    body = text.encode("ascii")
    return jpeg[:2] + b"\xff\xfe" + struct.pack(">H", len(body) + 2) + body + jpeg[2:]


def png_bytes(image, **options):
    out = io.BytesIO()
    image.save(out, "PNG", **options)
    return out.getvalue()


def oriented_png(upright, tag):
    """As oriented_jpeg, the tag in an eXIf chunk."""
    stored = upright.transpose(STORED_BY_TAG[tag]) if tag in STORED_BY_TAG else upright
    exif = Image.Exif()
    exif[0x0112] = tag
    return png_bytes(stored, exif=exif.tobytes())


def _png_chunk(kind, body):
    return struct.pack(">I", len(body)) + kind + body + struct.pack(">I", zlib.crc32(kind + body))


ADAM7 = [(0, 0, 8, 8), (4, 0, 8, 8), (0, 4, 4, 8), (2, 0, 4, 4), (0, 2, 2, 4), (1, 0, 2, 2), (0, 1, 1, 2)]


def png_from_samples(rows, colour_type, bit_depth, interlaced=False):
    """A PNG of `rows` (lists of per-pixel tuples of samples) with every row unfiltered; with
    `interlaced` the rows go in the seven Adam7 passes."""
    h, w = len(rows), len(rows[0])
    pack = (lambda v: struct.pack(">H", v)) if bit_depth == 16 else (lambda v: bytes([v]))

    def scanlines(xs, ys):
        return b"".join(b"\0" + b"".join(pack(v) for x in xs for v in rows[y][x]) for y in ys)
    if interlaced:
        raw = b""
        for x0, y0, dx, dy in ADAM7:
            xs, ys = range(x0, w, dx), range(y0, h, dy)
            if len(xs) and len(ys):
                raw += scanlines(xs, ys)
    else:
        raw = scanlines(range(w), range(h))
    header = struct.pack(">IIBBBBB", w, h, bit_depth, colour_type, 0, 0, 1 if interlaced else 0)
    return (b"\x89PNG\r\n\x1a\n" + _png_chunk(b"IHDR", header) + _png_chunk(b"IDAT", zlib.compress(raw))
            + _png_chunk(b"IEND", b""))


def uniform_png(side, pixel, colour_type, bit_depth):
    """A side x side PNG of one repeated pixel (its samples as bytes), compressed row by row, so
    that a picture whose decode is huge is a small file made in seconds."""
    row = b"\0" + pixel * side
    packer = zlib.compressobj(1)
    data = b"".join(packer.compress(row) for _ in range(side)) + packer.flush()
    header = struct.pack(">IIBBBBB", side, side, bit_depth, colour_type, 0, 0, 0)
    return (b"\x89PNG\r\n\x1a\n" + _png_chunk(b"IHDR", header) + _png_chunk(b"IDAT", data)
            + _png_chunk(b"IEND", b""))


def tiff_bytes(pages, **options):
    """A TIFF whose pages are `pages`, LZW-compressed."""
    out = io.BytesIO()
    pages[0].save(out, "TIFF", save_all=True, append_images=list(pages[1:]), compression="tiff_lzw", **options)
    return out.getvalue()


def _riff_chunk(kind, body):
    return kind + struct.pack("<I", len(body)) + body + b"\0" * (len(body) & 1)


def private_webp(png):
    """The test-only decoder's format: a RIFF "WEBP" container whose "VP8X" chunk gives the
    canvas (the PNG's size) as an extended WebP file's does, and whose "VNTR" chunk holds the PNG."""
    width, height = struct.unpack(">II", png[16:24])
    canvas = bytes(4) + (width - 1).to_bytes(3, "little") + (height - 1).to_bytes(3, "little")
    chunks = _riff_chunk(b"VP8X", canvas) + _riff_chunk(b"VNTR", png)
    return b"RIFF" + struct.pack("<I", 4 + len(chunks)) + b"WEBP" + chunks
