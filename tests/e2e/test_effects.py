"""Every one of the sixteen effects seen in the discs of the show under Wine, each disc compared
with what the effect table's call gives when the library runs natively on the clean picture's
square (tools/effect_match tries the parameter's values and the square's possible positions).
Each effect is seen in several discs over more than one screenshot: the metallic discs show
three different metals, and the parameters move between screenshots. The noise effect draws
from a generator that runs on from call to call, so its discs are compared by the distribution
of their changes with the native noise at the strengths the disc's changes allow."""
# e2e-timeout: 900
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
SEEN_WITHIN = 40.0  # seconds per effect: the show's start, the first picture's wipe, then discs
MATCH = 0.97        # share of a disc's pixels that must equal the native result exactly
DISCS_WANTED = 4    # discs that must match per effect, on at least two screenshots
NOISE_DISTANCE = 0.05  # most Kolmogorov-Smirnov distance of a noise disc's changes from the native's
NOISE_RADIUS = 80   # the noise is compared inside this radius, well within the disc (85)
METALLIC = 1
# The effects whose parameter swings (the noise's is not told by a disc).
SWINGING = {1, 2, 8, 9, 12, 13, 15, 16}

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


def ks_distance(a, b):
    """The largest gap between the empirical distribution functions of two samples."""
    values = numpy.union1d(a, b)
    fa = numpy.searchsorted(numpy.sort(a), values, side="right") / float(len(a))
    fb = numpy.searchsorted(numpy.sort(b), values, side="right") / float(len(b))
    return float(numpy.abs(fa - fb).max())


def noise_distance(matcher, clean_file, frame, clean, left, top):
    """(strength, distance) of the native noise nearest in distribution to the changes of the
    disc whose square is at (left, top). The strength is sought near the spread of the changes."""
    y, x = numpy.mgrid[0:DISC, 0:DISC]
    inner = numpy.hypot(x - DISC / 2.0 + 0.5, y - DISC / 2.0 + 0.5) < NOISE_RADIUS
    square = clean[top:top + DISC, left:left + DISC].astype(int)
    seen = (frame[top:top + DISC, left:left + DISC].astype(int) - square)[inner].ravel()
    spread = int(seen.max() - seen.min())
    first, last = max(0, spread - 6), min(255, spread + 6)
    out = subprocess.run([str(matcher), "--squares", str(NOISE), str(clean_file), str(left), str(top),
                          str(first), str(last), "1"], capture_output=True, timeout=60, check=True).stdout
    natives = numpy.frombuffer(out, dtype=numpy.uint8).reshape(-1, DISC, DISC, 3)
    distance, strength = min((ks_distance(seen, (native.astype(int) - square)[inner].ravel()), first + i)
                             for i, native in enumerate(natives))
    return strength, distance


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
                results[effect] = self.look_at_discs(s, effect, clean, matcher, process)
                process.kill()
                process.wait(10)
            for effect, (matches, best) in results.items():
                print("%-13s %d discs like the library's on %d screenshots %s; best other: %s"
                      % (NAMES[effect - 1], len(matches), len({m[0] for m in matches}),
                         [m[1:] for m in matches], best))
            missing = ["%d %s (%d discs, best other %s)" % (e, NAMES[e - 1], len(m), best)
                       for e, (m, best) in results.items()
                       if len(m) < DISCS_WANTED or len({shot for shot, _, _ in m}) < 2]
            self.assertEqual(missing, [], "effects not seen as the library draws them")
            # Each disc has its own metal: one screenshot never shows one metal twice.
            metals = results[METALLIC][0]
            for shot in {m[0] for m in metals}:
                on_shot = [disc for s_, _, disc in metals if s_ == shot]
                self.assertEqual(len(on_shot), len(set(on_shot)), "two discs of one metal: %s" % metals)
            self.assertGreater(len({disc for _, _, disc in metals}), 1, "one metal for every disc: %s" % metals)
            # Three discs that keep their values show no more than three of them. A swing that
            # comes back to the same values on the next screenshot happens now and then (two of
            # eight seen in one run on a busy machine); parameters that never step leave seven or
            # eight standing.
            standing = [NAMES[e - 1] for e in SWINGING if len({p for _, p, _ in results[e][0]}) <= 3]
            self.assertLessEqual(len(standing), 2, "parameters that did not move: %s" % standing)

    def look_at_discs(self, s, effect, clean, matcher, process):
        """Screenshots until enough discs match the effect on two of them: ([(screenshot, param,
        disc number)] of the matching discs, the best try among the others)."""
        matches, best_other = [], None
        shots = 0
        deadline = time.monotonic() + SEEN_WITHIN
        while time.monotonic() < deadline and process.alive() and (
                len(matches) < DISCS_WANTED or len({m[0] for m in matches}) < 2):
            frame = numpy.asarray(s.screenshot().convert("RGB"))
            discs = discs_in(frame, clean)
            shots += 1
            for left, top, right, bottom, region in discs:
                if effect == NOISE:
                    if right - left != DISC or bottom - top != DISC:
                        continue  # a faint noise leaves the rim: its square is not known exactly
                    strength, distance = noise_distance(matcher, s.folder / "clean.ppm", frame, clean, left, top)
                    if distance <= NOISE_DISTANCE:
                        matches.append((shots, strength, 1))
                    elif best_other is None or distance < best_other[0]:
                        best_other = (distance, "noise strength %d" % strength)
                    continue
                shot = s.folder / "shot.ppm"
                Image.fromarray(frame).save(shot)
                # The square holds the region; for effects that leave the rim alone it may stand out.
                ranges = [max(right - DISC, left - 8), left, max(bottom - DISC, top - 8), top]
                out = subprocess.run([str(matcher), str(effect), str(s.folder / "clean.ppm"), str(shot)]
                                     + [str(v) for v in ranges], capture_output=True, text=True, timeout=120)
                line = out.stdout.strip()
                match = float(line.split()[-1]) if out.returncode == 0 and line else 0.0
                if match >= MATCH:
                    words = line.split()
                    matches.append((shots, int(words[3]), int(words[5])))
                elif best_other is None or match > best_other[0]:
                    best_other = (match, line)
            if discs:
                s.save_artifact(Image.fromarray(frame), "effect_%02d.png" % effect)
            else:
                time.sleep(0.2)
        return matches, best_other

if __name__ == "__main__":
    unittest.main()
