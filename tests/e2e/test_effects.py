"""Every one of the sixteen effects seen in a disc of the show under Wine, each compared with what
the effect table's call gives when the library runs natively on the clean picture's square
(tools/effect_match tries the parameter's values and the square's possible positions). The
noise effect draws from a generator that runs on from call to call, so its disc is checked for
the noise's bounds instead: a change of at most half the strength in each channel."""
# e2e-timeout: 600
import subprocess
import time
import unittest

import numpy
from PIL import Image

from vantor_e2e import Session, config, ini_bytes
from test_discs import clean_picture, components

WIDTH, HEIGHT = 1024, 768
DISC = 170
NOISE = 14
NAMES = ["metallic", "swirl", "emboss", "edges", "sepia", "convex lens", "mosaic", "fragment", "invert",
         "neon", "concave lens", "brightness", "colour shift", "noise", "circular wave", "grey scale"]
SEEN_WITHIN = 25.0  # seconds per effect: the show's start, the first picture's wipe, then discs
MATCH = 0.97        # share of a disc's pixels that must equal the native result exactly


def discs_in(frame, clean):
    """(left, top, right, bottom, changed pixels) of each region that differs from the clean
    picture and fits a disc's square without touching the screen's edges."""
    changed = numpy.any(frame != clean, axis=2)
    found = []
    for region in components(changed):
        if len(region) < 300:
            continue
        ys, xs = [p[0] for p in region], [p[1] for p in region]
        top, left, bottom, right = min(ys), min(xs), max(ys) + 1, max(xs) + 1
        if right - left <= DISC and bottom - top <= DISC and left > 0 and top > 0 and right < WIDTH and bottom < HEIGHT:
            found.append((left, top, right, bottom, region))
    return found


def noise_like(frame, clean, region):
    """The region's pixels differ by at most 64 in every channel, and most of them differ."""
    ys = numpy.array([p[0] for p in region])
    xs = numpy.array([p[1] for p in region])
    diff = numpy.abs(frame[ys, xs].astype(int) - clean[ys, xs].astype(int))
    return len(region) > 0.5 * DISC * DISC and int(diff.max()) <= 64


class EffectsTest(unittest.TestCase):
    def test_each_effect_shows_in_a_disc_as_the_library_draws_it(self):
        matcher = config.native_build_dir() / "effect_match"
        self.assertTrue(matcher.exists(), "%s is missing: build the native preset" % matcher)
        clean = clean_picture()
        with Session(WIDTH, HEIGHT) as s:
            pictures = s.folder / "pictures"
            pictures.mkdir()
            Image.fromarray(clean).save(pictures / "colours.bmp")
            Image.fromarray(clean).save(s.folder / "clean.ppm")
            results = {}
            for effect in range(1, 17):
                settings = {"画像ﾁｪﾝｼﾞ": 0, "画像のｻｲｽﾞ": 0, "ｲﾝﾀｰﾊﾞﾙ": 99, "背景色": 0,
                            "画像のﾌｫﾙﾀﾞ": s.windows_path(pictures),
                            "画像種類_0": 1, "画像種類_1": 0, "画像種類_2": 0, "画像種類_3": 0, "BGM区分": 0,
                            "処理形態": 0}
                for k in range(1, 17):
                    settings["Effect_%02d" % k] = 1 if k == effect else 0
                process = s.start(s.program_folder(ini_bytes(settings)), "/s")
                self.addCleanup(process.kill)
                results[effect] = self.look_for_disc(s, effect, clean, matcher, process)
                process.kill()
                process.wait(10)
            for effect, (ok, line) in results.items():
                print("%-13s %s: %s" % (NAMES[effect - 1], "seen" if ok else "NOT SEEN", line))
            missing = ["%d %s (best %s)" % (e, NAMES[e - 1], best) for e, (ok, best) in results.items() if not ok]
            self.assertEqual(missing, [], "effects not seen as the library draws them")

    def look_for_disc(self, s, effect, clean, matcher, process):
        """Screenshots until a disc matches the effect; (matched, the best try's line)."""
        best_line, best = None, -1.0
        deadline = time.monotonic() + SEEN_WITHIN
        while time.monotonic() < deadline and process.alive():
            frame = numpy.asarray(s.screenshot().convert("RGB"))
            for left, top, right, bottom, region in discs_in(frame, clean):
                if effect == NOISE:
                    if noise_like(frame, clean, region):
                        s.save_artifact(Image.fromarray(frame), "effect_%02d.png" % effect)
                        return True, "noise bounds"
                    continue
                shot = s.folder / "shot.ppm"
                Image.fromarray(frame).save(shot)
                # The square holds the region; for effects that leave the rim alone it may stand out.
                ranges = [max(right - DISC, left - 8), left, max(bottom - DISC, top - 8), top]
                out = subprocess.run([str(matcher), str(effect), str(s.folder / "clean.ppm"), str(shot)]
                                     + [str(v) for v in ranges], capture_output=True, text=True, timeout=120)
                line = out.stdout.strip()
                match = float(line.split()[-1]) if out.returncode == 0 and line else 0.0
                if match > best:
                    best, best_line = match, line
                if match >= MATCH:
                    s.save_artifact(Image.fromarray(frame), "effect_%02d.png" % effect)
                    return True, line
            time.sleep(0.2)
        return False, best_line


if __name__ == "__main__":
    unittest.main()
