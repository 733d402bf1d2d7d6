"""The discs of the show under Wine: while a picture stands, three 170-pixel discs show it through
the effect (sepia here) inside, leave the square corners around them untouched, and move."""
import time
import unittest

import numpy
from PIL import Image

from vantor_e2e import Session, ini_bytes

SAVER_CAPTION = "Vantor_Main"
WIDTH, HEIGHT = 1024, 768
DISC = 170
CORNER = 15          # a 15 x 15 patch in each corner of a disc's square lies wholly outside the disc
DIFFERENT = 24       # summed channel difference above which a pixel counts as changed
SHOW_TIMEOUT = 40.0  # seconds for the first picture (one second, then the wipe) to stand with discs


def clean_picture():
    """Saturated colours everywhere, so that sepia changes every pixel it touches."""
    y, x = numpy.mgrid[0:HEIGHT, 0:WIDTH].astype(numpy.float64)
    r = 128 + 127 * numpy.sin(x / 37.0)
    g = 128 + 127 * numpy.sin(y / 29.0 + 2.0)
    b = 128 + 127 * numpy.sin((x + y) / 53.0 + 4.0)
    return numpy.dstack([r, g, b]).round().astype(numpy.uint8)


def components(mask):
    """Connected regions (4-neighbour) of a boolean array, as lists of (y, x)."""
    seen = numpy.zeros_like(mask)
    found = []
    for start in zip(*numpy.nonzero(mask)):
        if seen[start]:
            continue
        seen[start] = True
        stack, pixels = [start], []
        while stack:
            cy, cx = stack.pop()
            pixels.append((cy, cx))
            for ny, nx in ((cy - 1, cx), (cy + 1, cx), (cy, cx - 1), (cy, cx + 1)):
                if 0 <= ny < mask.shape[0] and 0 <= nx < mask.shape[1] and mask[ny, nx] and not seen[ny, nx]:
                    seen[ny, nx] = True
                    stack.append((ny, nx))
        found.append(pixels)
    return found


def discs_in(frame, clean):
    """The squares (left, top) of the separate whole discs a frame shows, or None when the frame
    differs from the clean picture anywhere else (a wipe still running, discs overlapping or
    cut by an edge)."""
    changed = numpy.abs(frame.astype(numpy.int32) - clean.astype(numpy.int32)).sum(axis=2) > DIFFERENT
    squares = []
    for region in components(changed):
        if len(region) < 50:
            continue  # a few pixels the effect happens to map near their own colour
        ys = [p[0] for p in region]
        xs = [p[1] for p in region]
        top, left, bottom, right = min(ys), min(xs), max(ys) + 1, max(xs) + 1
        if not (DISC - 6 <= right - left <= DISC and DISC - 6 <= bottom - top <= DISC):
            return None
        squares.append((left, top, right, bottom, len(region)))
    return squares


def outside_discs(squares, cx, cy):
    """Which pixels of the corner patch at (cx, cy) lie outside every disc found (a pixel's margin
    taken for the disc's edge)."""
    y, x = numpy.mgrid[cy:cy + CORNER, cx:cx + CORNER]
    free = numpy.ones((CORNER, CORNER), dtype=bool)
    for left, top, right, bottom, _ in squares:
        mx, my = (left + right - 1) / 2.0, (top + bottom - 1) / 2.0
        free &= (x - mx) ** 2 + (y - my) ** 2 > (DISC / 2.0 + 1.5) ** 2
    return free


class DiscsTest(unittest.TestCase):
    def test_three_discs_show_the_effect_inside_keep_their_corners_and_move(self):
        with Session(WIDTH, HEIGHT) as s:
            pictures = s.folder / "pictures"
            pictures.mkdir()
            clean = clean_picture()
            Image.fromarray(clean).save(pictures / "colours.bmp")
            settings = {"画像ﾁｪﾝｼﾞ": 0, "画像のｻｲｽﾞ": 0, "ｲﾝﾀｰﾊﾞﾙ": 60, "背景色": 0,
                        "画像のﾌｫﾙﾀﾞ": s.windows_path(pictures),
                        "画像種類_0": 1, "画像種類_1": 0, "画像種類_2": 0, "画像種類_3": 0, "BGM区分": 0}
            for k in range(1, 17):
                settings["Effect_%02d" % k] = 1 if k == 5 else 0  # sepia only
            settings["処理形態"] = 0
            process = s.start(s.program_folder(ini_bytes(settings)), "/s")
            self.addCleanup(process.kill)
            # Screenshots alone tell when the show stands; the window list is read once it does
            # (a probe started while Wine itself is still starting the saver can stall).
            seen = []  # frames showing three separate whole discs, with their squares
            deadline = time.monotonic() + SHOW_TIMEOUT
            while len(seen) < 2 and time.monotonic() < deadline:
                frame = numpy.asarray(s.screenshot().convert("RGB"))
                squares = discs_in(frame, clean)
                if squares is not None and len(squares) == 3:
                    if not seen or squares != seen[-1][1]:
                        seen.append((frame, squares))
                time.sleep(0.3)
            self.assertTrue(process.alive(), "the show ended by itself")
            if seen:
                self.assertIsNotNone(s.find_window(SAVER_CAPTION), "the discs are not on the saver window")
            # Both frames are kept: a check below that fails on one can then be looked at.
            for frame, name in zip([f for f, _ in seen], ("discs_first.png", "discs_second.png")):
                s.save_artifact(Image.fromarray(frame), name)
            self.assertEqual(len(seen), 2, "no two frames with three separate discs over the clean picture")

            for frame, squares in seen:
                for left, top, right, bottom, count in squares:
                    # Inside: most of the disc's area (pi/4 of its square) differs from the picture.
                    self.assertGreater(count, 0.7 * DISC * DISC, "disc at %d,%d barely differs" % (left, top))
                    self.assertLess(count, 0.8 * DISC * DISC, "the square at %d,%d is filled beyond a disc" % (left, top))
                    # Outside: the corners of the disc's square are the clean picture, exactly.
                    if right - left == DISC and bottom - top == DISC:
                        for cx, cy in ((left, top), (right - CORNER, top), (left, bottom - CORNER),
                                       (right - CORNER, bottom - CORNER)):
                            # Another disc may reach into this square's corner without touching
                            # this disc: only pixels outside every disc must be the picture.
                            free = outside_discs(squares, cx, cy)
                            patch = frame[cy:cy + CORNER, cx:cx + CORNER]
                            self.assertTrue(numpy.array_equal(patch[free], clean[cy:cy + CORNER, cx:cx + CORNER][free]),
                                            "a corner around the disc at %d,%d was changed" % (left, top))
            first = sorted(sq[:2] for sq in seen[0][1])
            second = sorted(sq[:2] for sq in seen[1][1])
            self.assertNotEqual(first, second, "the discs did not move between the screenshots")


if __name__ == "__main__":
    unittest.main()
