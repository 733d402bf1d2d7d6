"""Writes the colour tests' ICC profiles (Display P3, Adobe RGB (1998), a camera's own sRGB, sRGB
with its curve in a table, and sRGB's primaries on a 2.2 gamma: matrix and curve profiles from their published primaries, white points and curves) and prints the
sRGB values Pillow's colour management gives for the patches the unit test converts, checked here
against the same conversion worked out from the primaries by hand.

    /usr/bin/python3 make_colour_fixtures.py OUT_DIR"""
import io
import struct
import sys

import numpy
from PIL import Image, ImageCms

D50 = (0.9642, 1.0, 0.8249)
SRGB_CURVE = ("para", 2.4, 1 / 1.055, 0.055 / 1.055, 1 / 12.92, 0.04045)
# name: (description, primaries' xy, white's xy, curve)
PROFILES = {
    "display_p3": ("Display P3", ((0.680, 0.320), (0.265, 0.690), (0.150, 0.060)), (0.3127, 0.3290), SRGB_CURVE),
    "adobe_rgb": ("Adobe RGB (1998)", ((0.640, 0.330), (0.210, 0.710), (0.150, 0.060)), (0.3127, 0.3290),
                  ("gamma", 563 / 256)),
    "camera_srgb": ("Camera colour space", ((0.640, 0.330), (0.300, 0.600), (0.150, 0.060)), (0.3127, 0.3290),
                    SRGB_CURVE),
    # sRGB as most cameras and editors embed it: its curve as a table of 1024 steps.
    "srgb_tables": ("sRGB IEC61966-2.1", ((0.640, 0.330), (0.300, 0.600), (0.150, 0.060)), (0.3127, 0.3290),
                    ("table", 1024)),
    # sRGB's primaries on a plain 2.2 gamma, as some monitors' profiles have: close, yet not sRGB.
    "gamma_2_2": ("Monitor gamma 2.2", ((0.640, 0.330), (0.300, 0.600), (0.150, 0.060)), (0.3127, 0.3290),
                  ("gamma", 2.2)),
}
# The unit test's patches (R, G, B).
PATCHES = [(0, 0, 0), (255, 255, 255), (128, 128, 128), (200, 60, 40), (40, 170, 90), (30, 60, 200),
           (250, 230, 20), (10, 5, 3)]


def xyz(xy, y=1.0):
    return numpy.array([xy[0] / xy[1] * y, y, (1 - xy[0] - xy[1]) / xy[1] * y])


def colorants_d50(primaries, white):
    """Columns: each primary's XYZ, white at Y 1, Bradford-adapted to D50 as ICC asks."""
    p = numpy.column_stack([xyz(xy) for xy in primaries])
    m = p * numpy.linalg.solve(p, xyz(white))
    bradford = numpy.array([[0.8951, 0.2664, -0.1614], [-0.7502, 1.7135, 0.0367], [0.0389, -0.0685, 1.0296]])
    cone = bradford @ numpy.array(D50) / (bradford @ xyz(white))
    return numpy.linalg.inv(bradford) @ numpy.diag(cone) @ bradford @ m


def s15(v):
    return struct.pack(">i", int(round(v * 65536)))


def xyz_tag(v):
    return b"XYZ " + bytes(4) + b"".join(s15(c) for c in v)


def curve_tag(curve):
    if curve[0] == "gamma":
        return b"curv" + bytes(4) + struct.pack(">IH", 1, int(round(curve[1] * 256)))
    if curve[0] == "table":
        steps = [i / (curve[1] - 1) for i in range(curve[1])]
        linear = [v / 12.92 if v < 0.04045 else ((v + 0.055) / 1.055) ** 2.4 for v in steps]
        return b"curv" + bytes(4) + struct.pack(">I%dH" % len(linear), len(linear),
                                               *(int(round(v * 65535)) for v in linear))
    return b"para" + bytes(4) + struct.pack(">HH", 3, 0) + b"".join(s15(c) for c in curve[1:])


def text_desc(text):
    ascii_text = text.encode("ascii") + b"\0"
    return (b"desc" + bytes(4) + struct.pack(">I", len(ascii_text)) + ascii_text + bytes(4 + 4) + bytes(2 + 1 + 67))


def icc_profile(name, padding=0):
    """The profile's bytes; `padding` bytes of a private tag make it longer (for a JPEG that holds
    it in several chunks)."""
    description, primaries, white, curve = PROFILES[name]
    m = colorants_d50(primaries, white)
    tags = [(b"desc", text_desc(description)), (b"cprt", b"text" + bytes(4) + b"No copyright\0"),
            (b"wtpt", xyz_tag(D50)), (b"rXYZ", xyz_tag(m[:, 0])), (b"gXYZ", xyz_tag(m[:, 1])),
            (b"bXYZ", xyz_tag(m[:, 2])), (b"rTRC", curve_tag(curve)), (b"gTRC", curve_tag(curve)),
            (b"bTRC", curve_tag(curve))]
    if padding:  # first, so that the tags that matter lie beyond the first chunk
        tags.insert(0, (b"zzzz", b"zzzz" + bytes(4) + bytes(padding)))
    at = 128 + 4 + 12 * len(tags)
    table, data = b"", b""
    for signature, body in tags:
        table += signature + struct.pack(">II", at + len(data), len(body))
        data += body + bytes(-len(body) % 4)
    size = at + len(data)
    header = (struct.pack(">I", size) + bytes(4) + bytes([2, 0x10, 0, 0]) + b"mntrRGB XYZ " + bytes(12) +
              b"acsp" + bytes(4 + 4 + 4 + 4 + 8 + 4) + b"".join(s15(c) for c in D50) + bytes(4 + 16 + 28))
    assert len(header) == 128
    return header + struct.pack(">I", len(tags)) + table + data


def srgb_by_pillow(name, rgb_patches):
    """Each patch converted from the named profile to sRGB by Pillow (lcms inside), perceptual."""
    image = Image.new("RGB", (len(rgb_patches), 1))
    image.putdata([tuple(p) for p in rgb_patches])
    source = ImageCms.ImageCmsProfile(io.BytesIO(icc_profile(name)))
    converted = ImageCms.profileToProfile(image, source, ImageCms.createProfile("sRGB"), outputMode="RGB")
    return list(converted.getdata())


def srgb_by_hand(name, rgb):
    description, primaries, white, curve = PROFILES[name]
    v = numpy.array(rgb) / 255.0
    if curve[0] == "gamma":
        linear = v ** curve[1]
    else:
        linear = numpy.where(v >= 0.04045, ((v + 0.055) / 1.055) ** 2.4, v / 12.92)
    srgb = colorants_d50(((0.64, 0.33), (0.30, 0.60), (0.15, 0.06)), (0.3127, 0.3290))
    out = numpy.clip(numpy.linalg.solve(srgb, colorants_d50(primaries, white) @ linear), 0, 1)
    encoded = numpy.where(out > 0.0031308, 1.055 * out ** (1 / 2.4) - 0.055, 12.92 * out)
    return tuple(int(round(c * 255)) for c in encoded)


def main():
    out_dir = sys.argv[1]
    for name in PROFILES:
        with open("%s/%s.icc" % (out_dir, name), "wb") as f:
            f.write(icc_profile(name))
    for name in ("display_p3", "adobe_rgb", "gamma_2_2"):
        for patch, pillow in zip(PATCHES, srgb_by_pillow(name, PATCHES)):
            hand = srgb_by_hand(name, patch)
            assert all(abs(a - b) <= 1 for a, b in zip(pillow, hand)), (name, patch, pillow, hand)
            print("{%s, {%d, %d, %d}, {%d, %d, %d}}," % ((name,) + patch + tuple(pillow)))


if __name__ == "__main__":
    main()
