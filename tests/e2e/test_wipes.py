"""The wipes of the show under Wine: over the picture changes of a two-picture show all three
shapes come, told apart by where the new picture shows part way through. The sweep is a hand
turning clockwise round the centre from the top left corner, the circle grows from the centre,
and the fan opens from the top left corner down the left side and on to the right."""
# e2e-timeout: 300
import time
import unittest

import numpy
from PIL import Image

from vantor_e2e import Session, ini_bytes

WIDTH, HEIGHT = 1024, 768
RED, BLUE = (220, 30, 30), (30, 30, 220)
ALL_SHAPES_WITHIN = 150.0  # seconds; a change comes every two or so, its shape drawn at random
PATCH = 4                  # half the side of the square sampled around each point

# Where the new picture shows part way through a wipe, by shape, at points given as fractions of
# the screen: True where it must show, False where it must not yet. The top edge's first quarter
# comes early in a sweep and last in a fan; the left edge's middle early in a fan and last in a
# sweep; a circle reaches neither before the corners are all that is left.
POINTS = {"centre": (0.5, 0.5), "top left": (0.01, 0.01), "top right": (0.99, 0.01),
          "bottom left": (0.01, 0.99), "bottom right": (0.99, 0.99), "left middle": (0.01, 0.5),
          "top quarter": (0.25, 0.01)}
SHAPES = {
    "sweep": {"top quarter": True, "left middle": False, "bottom left": False},
    "circle": {"centre": True, "top left": False, "top right": False, "bottom left": False,
               "bottom right": False, "left middle": False, "top quarter": False},
    "fan": {"left middle": True, "top quarter": False},
}


def showing(frame, colour):
    return numpy.abs(frame.astype(numpy.int32) - numpy.array(colour)).sum(axis=2) < 60


def shape_of(new):
    """The shape whose pattern the mask of new-picture pixels shows, or None when the wipe is
    not far enough along (or too far) to tell."""
    if not 0.1 < new.mean() < 0.9:
        return None
    seen = {}
    for name, (fx, fy) in POINTS.items():
        x, y = int(fx * (WIDTH - 2 * PATCH)) + PATCH, int(fy * (HEIGHT - 2 * PATCH)) + PATCH
        seen[name] = new[y - PATCH:y + PATCH, x - PATCH:x + PATCH].mean() > 0.5
    matching = [shape for shape, pattern in SHAPES.items()
                if all(seen[point] == shown for point, shown in pattern.items())]
    return matching[0] if len(matching) == 1 else None


class WipesTest(unittest.TestCase):
    def test_all_three_shapes_come_over_the_picture_changes(self):
        with Session(WIDTH, HEIGHT) as s:
            pictures = s.folder / "pictures"
            pictures.mkdir()
            Image.new("RGB", (WIDTH, HEIGHT), RED).save(pictures / "a_red.bmp")
            Image.new("RGB", (WIDTH, HEIGHT), BLUE).save(pictures / "b_blue.bmp")
            settings = {"画像ﾁｪﾝｼﾞ": 0, "画像のｻｲｽﾞ": 0, "ｲﾝﾀｰﾊﾞﾙ": 0, "背景色": 0,
                        "画像のﾌｫﾙﾀﾞ": s.windows_path(pictures),
                        "画像種類_0": 1, "画像種類_1": 0, "画像種類_2": 0, "画像種類_3": 0, "BGM区分": 0}
            for k in range(1, 17):
                settings["Effect_%02d" % k] = 0  # no effect: the discs never show either colour
            settings["処理形態"] = 0
            process = s.start(s.program_folder(ini_bytes(settings)), "/s")
            self.addCleanup(process.kill)
            standing = None  # the colour of the picture that stood before the running change
            shapes, kept = {}, {}
            deadline = time.monotonic() + ALL_SHAPES_WITHIN
            while len(shapes) < 3 and time.monotonic() < deadline and process.alive():
                frame = numpy.asarray(s.screenshot().convert("RGB"))
                red, blue = showing(frame, RED), showing(frame, BLUE)
                if red.mean() > 0.85:
                    standing = RED
                elif blue.mean() > 0.85:
                    standing = BLUE
                elif standing is not None:
                    shape = shape_of(blue if standing == RED else red)
                    if shape:
                        shapes[shape] = shapes.get(shape, 0) + 1
                        kept.setdefault(shape, frame)
                time.sleep(0.02)
            self.assertTrue(process.alive(), "the show ended by itself")
            for shape, frame in kept.items():
                s.save_artifact(Image.fromarray(frame), "wipe_%s.png" % shape)
            print("frames of each shape: %r" % shapes)
            self.assertEqual(sorted(shapes), sorted(SHAPES),
                             "shapes seen within %d s: %r" % (ALL_SHAPES_WITHIN, shapes))


if __name__ == "__main__":
    unittest.main()
