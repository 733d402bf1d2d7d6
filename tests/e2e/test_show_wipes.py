"""The picture changes of the real show under Wine, one wipe each: over enough changes all three
shapes appear (a sweep around the screen's centre starting towards the top-left corner, a circle
growing from the centre, a fan around the top-left corner starting downwards), and when a wipe
ends no pixel of the old picture is left. The screen is 1366 x 768, where the sweep's strokes
leave pixels that only the closing full copy fills. On a 3840 x 2160 screen a wipe lasts as long
as on 1024 x 768 (the sweep, the longest, 120 frames at 60 a second), timed on the screen."""
# e2e-timeout: 720
import struct
import time
import unittest

import numpy
from PIL import Image

from vantor_e2e import Session, ini_bytes
from vantor_e2e.processes import wait_until

SAVER_CAPTION = "Vantor_Main"
WIDTH, HEIGHT = 1366, 768
COLOURS = [(220, 40, 40), (40, 200, 40), (40, 40, 220)]  # the pictures, shown in turn
TOLERANCE = 40     # per channel, for a pixel to count as one of the colours
GRID = 4           # mid-wipe frames are classified on every fourth pixel of every fourth row
FIT_ERROR = 0.02   # share of grid pixels a shape's best boundary may put on the wrong side
WRONG_SHAPE = 0.06  # ... and the other two shapes must do worse than this
SHAPES_TIMEOUT = 240.0  # seconds for all three shapes: P(one kind missing after 40 changes) < 1e-6
OLD_PIXELS_GONE = 0.5  # seconds from the grid's last old pixel to the last old pixel anywhere


def colour_classes(frame):
    """Per pixel the index of the picture colour it shows, -1 for anything else (the black discs
    the animation draws with no effect chosen)."""
    classes = numpy.full(frame.shape[:2], -1, dtype=numpy.int8)
    for i, colour in enumerate(COLOURS):
        near = numpy.all(numpy.abs(frame.astype(numpy.int16) - numpy.array(colour)) <= TOLERANCE, axis=2)
        classes[near] = i
    return classes


def shape_keys():
    """For each shape, a number per grid pixel that the shape's reveal grows along: a pixel is
    revealed once the wipe's boundary has passed its number."""
    ys, xs = numpy.mgrid[GRID // 2:HEIGHT:GRID, GRID // 2:WIDTH:GRID].astype(numpy.float64)
    cx, cy = WIDTH / 2.0, HEIGHT / 2.0
    # Sweep: the angle about the centre, clockwise on screen, from the line to the top-left corner.
    start = numpy.arctan2(-1 - cy, 0 - cx)
    sweep = numpy.mod(numpy.arctan2(ys - cy, xs - cx) - start, 2 * numpy.pi)
    circle = numpy.hypot(xs - cx, ys - cy)
    # Fan: the angle about the top-left corner from straight down towards the right.
    fan = numpy.arctan2(xs, ys)
    return {"sweep": sweep, "circle": circle, "fan": fan}


def fit_error(key, revealed, known):
    """The least share of known grid pixels on the wrong side of a boundary `key < t`."""
    k = key[known]
    r = revealed[known]
    order = numpy.argsort(k, kind="stable")
    r = r[order]
    # Boundary after the first i pixels: wrong are the unrevealed among them and the revealed after.
    unrevealed_before = numpy.concatenate([[0], numpy.cumsum(~r)])
    revealed_after = numpy.concatenate([numpy.cumsum(r[::-1])[::-1], [0]])
    return float((unrevealed_before + revealed_after).min()) / len(r)


class WipeShapesTest(unittest.TestCase):
    def assert_no_old_pixels(self, s, frame, colour, change):
        """Once the grid shows the new picture alone, the wipe's last frames and its closing copy
        follow within a few frames: no pixel may show another picture then (a pixel that no
        wipe writes keeps the colour of whichever picture last reached it), well before the next
        change starts (a second or more later)."""
        deadline = time.monotonic() + OLD_PIXELS_GONE
        while True:
            classes = colour_classes(frame)
            old = (classes >= 0) & (classes != colour)
            if not old.any() or time.monotonic() > deadline:
                break
            frame = numpy.asarray(s.screenshot().convert("RGB"))
        if old.any():
            s.save_artifact(Image.fromarray(frame), "wipe_left_old_pixels.png")
        self.assertFalse(old.any(), "%d pixels of an earlier picture stayed after change %d" % (int(old.sum()), change))

    def test_three_shapes_over_the_changes_and_no_old_pixel_after_a_wipe(self):
        keys = shape_keys()
        with Session(WIDTH, HEIGHT) as s:
            pictures = s.folder / "pictures"
            pictures.mkdir()
            for i, colour in enumerate(COLOURS):
                Image.new("RGB", (WIDTH, HEIGHT), colour).save(pictures / ("%d.bmp" % i))
            settings = {"画像ﾁｪﾝｼﾞ": 0, "画像のｻｲｽﾞ": 0, "ｲﾝﾀｰﾊﾞﾙ": 1, "背景色": 0,
                        "画像のﾌｫﾙﾀﾞ": s.windows_path(pictures),
                        "画像種類_0": 1, "画像種類_1": 0, "画像種類_2": 0, "画像種類_3": 0, "BGM区分": 0,
                        "処理形態": 0}
            for k in range(1, 17):
                settings["Effect_%02d" % k] = 0  # no effect: the discs stay plain black
            process = s.start(s.program_folder(ini_bytes(settings)), "/s")
            self.addCleanup(process.kill)
            self.assertTrue(wait_until(lambda: s.x_windows(SAVER_CAPTION) or not process.alive(), 30, 0.05)
                            and process.alive(), "the show's window did not open")

            shown = None        # the colour the screen last showed alone
            wiping_to = None    # the colour a wipe is revealing, once a mid-wipe frame was seen
            wiping_shape = None  # ... and its shape
            shapes = {}         # shape -> number of changes it was seen in
            ended = set()       # shapes seen through to the end, the old picture gone after them
            changes = 0
            unfitted = []       # (change, errors) of mid-wipe frames no shape fits, to look at
            deadline = time.monotonic() + SHAPES_TIMEOUT
            while len(ended) < 3 and time.monotonic() < deadline:
                self.assertTrue(process.alive(), "the show ended by itself")
                frame = numpy.asarray(s.screenshot().convert("RGB"))
                grid = colour_classes(frame[GRID // 2::GRID, GRID // 2::GRID])
                known = grid >= 0
                counts = [int((grid == i).sum()) for i in range(len(COLOURS))]
                alone = [i for i, n in enumerate(counts) if n == int(known.sum()) and n > grid.size // 2]
                if alone:
                    if alone[0] != shown and shown is not None:
                        changes += 1
                        self.assert_no_old_pixels(s, frame, alone[0], changes)
                        if wiping_shape is not None and alone[0] == wiping_to:
                            ended.add(wiping_shape)
                    shown, wiping_to, wiping_shape = alone[0], None, None
                    continue
                if shown is None:
                    continue
                new = [i for i in range(len(COLOURS)) if i != shown and counts[i] > 0]
                if len(new) != 1:
                    continue
                revealed = grid == new[0]
                share = counts[new[0]] / float(known.sum())
                if not 0.1 < share < 0.9 or wiping_to == new[0]:
                    continue  # too little or too much to tell the shapes apart, or this wipe is known
                errors = {name: fit_error(key, revealed, known) for name, key in keys.items()}
                best = min(errors, key=errors.get)
                others = [e for name, e in errors.items() if name != best]
                if errors[best] <= FIT_ERROR and min(others) >= WRONG_SHAPE:
                    wiping_to, wiping_shape = new[0], best
                    shapes[best] = shapes.get(best, 0) + 1
                    s.save_artifact(Image.fromarray(frame), "wipe_%s.png" % best)
                else:
                    unfitted.append((changes + 1, errors))
                    if len(unfitted) <= 5:
                        s.save_artifact(Image.fromarray(frame), "wipe_unfitted_%d.png" % len(unfitted))
            print("changes %d, shapes %s, unfitted frames %s" % (changes, shapes, unfitted))
            # Each shape to its end: the pixels its strokes miss are only the closing copy's.
            self.assertEqual(sorted(ended), ["circle", "fan", "sweep"],
                             "shapes seen over %d changes: %s, of them to their end: %s; frames no shape "
                             "fits: %s" % (changes, shapes, sorted(ended), unfitted))


class FramebufferGrid:
    """Every GRID_4K-th pixel of every GRID_4K-th row of Xvfb's screen, read straight from its
    framebuffer file: a look costs a few milliseconds at 4K, where a whole screenshot costs tens."""

    def __init__(self, path):
        with open(path, "rb") as f:
            header = f.read(100)
        fields = struct.unpack(">20I", header[:80])
        header_size, height, bytes_per_line, colours = fields[0], fields[5], fields[12], fields[19]
        self.pixels = numpy.memmap(path, dtype="<u4", mode="r", offset=header_size + colours * 12,
                                   shape=(height, bytes_per_line // 4))

    def look(self):
        grid = numpy.array(self.pixels[GRID_4K // 2::GRID_4K, GRID_4K // 2:WIDTH_4K:GRID_4K])
        rgb = numpy.stack([(grid >> 16) & 0xFF, (grid >> 8) & 0xFF, grid & 0xFF], axis=-1)
        return colour_classes(rgb)


WIDTH_4K, HEIGHT_4K = 3840, 2160
GRID_4K = 16
SWEEP_SECONDS = 2.0    # 120 frames at 60 a second
LONGEST_WIPE = 2.8     # what the screen may take for it here (it took 6.7 s when strokes did not scale)
SWEEP_SEEN = 1.5       # a wipe longer than this on the screen is a sweep
DURATIONS_TIMEOUT = 150.0  # seconds to see a sweep: P(none in 30 changes) < 1e-5


class WipeDurationAt4KTest(unittest.TestCase):
    def test_no_wipe_lasts_longer_on_a_4k_screen_than_the_sweep_on_1024x768(self):
        with Session(WIDTH_4K, HEIGHT_4K) as s:
            pictures = s.folder / "pictures"
            pictures.mkdir()
            for i, colour in enumerate(COLOURS):
                Image.new("RGB", (64, 36), colour).save(pictures / ("%d.bmp" % i))  # fitted: the whole screen
            settings = {"画像ﾁｪﾝｼﾞ": 0, "画像のｻｲｽﾞ": 1, "ｲﾝﾀｰﾊﾞﾙ": 1, "背景色": 0,
                        "画像のﾌｫﾙﾀﾞ": s.windows_path(pictures),
                        "画像種類_0": 1, "画像種類_1": 0, "画像種類_2": 0, "画像種類_3": 0, "BGM区分": 0,
                        "処理形態": 0}
            for k in range(1, 17):
                settings["Effect_%02d" % k] = 0  # the discs stay plain black, which no colour matches
            process = s.start(s.program_folder(ini_bytes(settings)), "/s")
            self.addCleanup(process.kill)
            self.assertTrue(wait_until(lambda: s.x_windows(SAVER_CAPTION) or not process.alive(), 30, 0.05)
                            and process.alive(), "the show's window did not open")
            grid = FramebufferGrid(s.screen.framebuffer)
            shown = None          # the colour last seen alone, and when
            shown_at = None
            first_mixed = last_mixed = None
            wipes = []            # (at least, at most) seconds of each wipe after the first picture
            deadline = time.monotonic() + DURATIONS_TIMEOUT
            while time.monotonic() < deadline and not (wipes and max(w[0] for w in wipes) > SWEEP_SEEN):
                self.assertTrue(process.alive(), "the show ended by itself")
                classes = grid.look()
                now = time.monotonic()
                known = classes >= 0
                counts = [int((classes == i).sum()) for i in range(len(COLOURS))]
                alone = [i for i, n in enumerate(counts) if n == int(known.sum()) and n > classes.size // 2]
                if alone:
                    if shown is not None and alone[0] != shown and first_mixed is not None:
                        wipes.append((last_mixed - first_mixed, now - shown_at))
                    if alone[0] != shown or first_mixed is None:
                        first_mixed = last_mixed = None
                    shown, shown_at = alone[0], now
                elif shown is not None and sum(1 for n in counts if n > 0) == 2 and counts[shown] > 0:
                    first_mixed = first_mixed if first_mixed is not None else now
                    last_mixed = now
            print("wipes at %dx%d (s, at least / at most): %s" % (
                WIDTH_4K, HEIGHT_4K, ", ".join("%.2f/%.2f" % w for w in wipes)))
            self.assertTrue(wipes, "no picture change was seen after the first")
            self.assertLessEqual(max(w[1] for w in wipes), LONGEST_WIPE, "a wipe took longer than the sweep should")
            self.assertGreater(max(w[0] for w in wipes), SWEEP_SEEN, "no sweep was seen to time it")


if __name__ == "__main__":
    unittest.main()
