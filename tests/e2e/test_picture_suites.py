"""The public picture suites (<repository>/../shared/picture-suites; skipped, with a line saying
so, when the folder is not there) through the show's own loading under Wine: every file decoded
as the show decodes it, in decoding child processes, by picture_check.exe (three Wine processes
for them all). Every "g" file must load and look like its reference (vantor_e2e.picture_suites says
how alike), every "b" file must be refused for a reason of its own, and no file may crash or
stall its decoding child. Metafiles are compared with GDI's own metafile player
(metafile_play.exe: under Wine, Wine's GDI). Then a sample of the suites in the real show: each
picture composed at actual size in the middle of the screen, alike to its reference there."""
import concurrent.futures
import re
import shutil
import sys
import time
import unittest

from PIL import Image

from vantor_e2e import SessionTestCase, config, ini_bytes
from vantor_e2e.picture_suites import alike_share, likeness, read_expectations, reference, suite_folder

SUITES = suite_folder()
if SUITES is None:
    print("the picture suites are not at %s: their test is skipped"
          % (config.REPO_ROOT.parent / "shared" / "picture-suites"), file=sys.stderr)

CODEC_FAULTS = ("the decoder crashed", "the decoder did not finish in time")
# Shown by the real show, one of each kind and the files that needed our own decoders; and, in
# between, two it must skip.
SHOW_SAMPLE = ["bmp/g/rgb32bf.bmp", "bmp/g/pal4rle.bmp", "jpeg/jpegsuite/baseline-32x32x8_rgb_interleaved.jpg",
               "jpeg/jpeg-decoder/mozilla-jpg-cmyk-1.jpg", "jpeg/pillow/hopper_orientation_5.jpg",
               "gif/pillow/transparent.gif", "wmf/libwmf/formula1.wmf"]
SHOW_SKIPPED = ["jpeg/pillow/truncated_jpeg.jpg", "gif/pygif/overflow-codes.gif"]
SCREEN = (1024, 768)
LOAD_RUNS = 3


def read_png(path):
    with Image.open(path) as image:
        return image.convert("RGB")


@unittest.skipIf(SUITES is None, "the picture suites are not beside the checkout")
class PictureSuitesTest(SessionTestCase):
    screen_size = SCREEN

    def load(self, entries):
        """Each entry's file loaded as the show loads it: {path: (line, PIL image or None)}, and
        the seconds it took. The files are shared among LOAD_RUNS runs of picture_check side by
        side (each decode is mostly a child process's start)."""
        s = self.session
        folder = s.program_folder(name="suites")
        shutil.copy2(config.windows_build_dir() / "picture_check.exe", folder)

        def run(k):
            share = entries[k::LOAD_RUNS]
            dump = folder / ("loaded-%d" % k)
            dump.mkdir()
            # The names in a file: on the command line they would pass its length limit.
            names = folder / ("files-%d.txt" % k)
            names.write_text("".join(s.windows_path(SUITES / e.path) + "\n" for e in share), "utf-8")
            result = s.wine(folder / "picture_check.exe", ["--child", "--reasons", "--save", s.windows_path(dump),
                                                           "--list", s.windows_path(names)], timeout=500)
            lines = result.stdout.splitlines()
            self.assertEqual(len(lines), len(share), result)
            return {e.path: (line, read_png(dump / ("%d.png" % n)) if (dump / ("%d.png" % n)).is_file() else None)
                    for n, (e, line) in enumerate(zip(share, lines))}
        started = time.monotonic()
        loaded = {}
        with concurrent.futures.ThreadPoolExecutor(LOAD_RUNS) as pool:
            for part in pool.map(run, range(LOAD_RUNS)):
                loaded.update(part)
        return loaded, time.monotonic() - started

    def metafile_references(self, sizes):
        """GDI's own playback of each metafile {path: (w, h)} at that size: {path: PIL image}."""
        s = self.session
        folder = s.program_folder(name="metafiles")
        shutil.copy2(config.windows_build_dir() / "metafile_play.exe", folder)
        paths = list(sizes)
        args = [s.windows_path(folder)]
        for path in paths:
            args += [s.windows_path(SUITES / path), str(sizes[path][0]), str(sizes[path][1])]
        result = s.wine(folder / "metafile_play.exe", args, timeout=120)
        self.assertEqual(result.stdout.split(), sum(([str(n), "ok"] for n in range(len(paths))), []), result)
        return {path: read_png(folder / ("%d.png" % n)) for n, path in enumerate(paths)}

    def test_every_file_loads_as_expected_and_nothing_crashes_or_stalls(self):
        entries = read_expectations(SUITES)
        loaded, took = self.load(entries)
        shown = {path: image for path, (line, image) in loaded.items() if image is not None}
        metafiles = self.metafile_references({e.path: shown[e.path].size for e in entries
                                              if e.kind == "g" and e.path.endswith(".wmf") and e.path in shown})
        tally = {"g": 0, "b": 0, "q shown": 0, "q skipped": 0}
        for entry in entries:
            line, image = loaded[entry.path]
            with self.subTest(file=entry.path, expected=entry.kind):
                self.assertFalse(line.startswith("unloadable") and line.endswith(CODEC_FAULTS), line)
                if entry.kind == "g":
                    self.assertIsNotNone(image, line)
                    wanted = metafiles.get(entry.path) or reference(SUITES, entry)
                    alike, how = likeness(entry.path, image, wanted)
                    self.assertTrue(alike, how)
                elif entry.kind == "b":
                    self.assertTrue(line.startswith("unloadable: "), line)
                tally[entry.kind if entry.kind != "q" else ("q shown" if image else "q skipped")] += 1
        print("%d files in %.1f s: %s" % (len(entries), took, ", ".join("%d %s" % (n, k) for k, n in tally.items())),
              file=sys.stderr)

    def test_a_sample_in_the_show_is_composed_alike_to_its_references(self):
        # Sequential order, two seconds each, at actual size: each picture lies at
        # ((1024 - w) / 2, (768 - h) / 2). The discs cover part of it at times, so the best of
        # the screenshots taken while it shows is compared, over the parts no disc covers. The
        # files to skip come third and sixth; the show says why it skips each (its debug output).
        s = self.session
        entries = {e.path: e for e in read_expectations(SUITES)}
        pictures = s.program_folder(name="sample")
        (pictures / "vantor.scr").unlink()
        order = SHOW_SAMPLE[:2] + SHOW_SKIPPED[:1] + SHOW_SAMPLE[2:4] + SHOW_SKIPPED[1:] + SHOW_SAMPLE[4:]
        for n, path in enumerate(order):
            shutil.copy2(SUITES / path, pictures / ("%d_%s" % (n, path.rsplit("/", 1)[1])))
        loaded, _ = self.load([entries[p] for p in SHOW_SAMPLE])
        metafiles = self.metafile_references({p: loaded[p][1].size for p in SHOW_SAMPLE if p.endswith(".wmf")})
        wanted = {p: metafiles.get(p) or reference(SUITES, entries[p]) for p in SHOW_SAMPLE}
        folder = s.program_folder(ini_bytes({
            "画像のﾌｫﾙﾀﾞ": s.windows_path(pictures), "画像のｻｲｽﾞ": "0", "ｲﾝﾀｰﾊﾞﾙ": "2", "背景色": "0",
            "画像ﾁｪﾝｼﾞ": "0", "画像種類_0": "1", "画像種類_1": "1", "画像種類_2": "1", "画像種類_3": "1"}))
        quiet = s.env.get("WINEDEBUG")
        s.env["WINEDEBUG"] = "warn+debugstr"
        self.addCleanup(s.env.__setitem__, "WINEDEBUG", quiet)
        process = s.start(folder, "/s")
        self.addCleanup(process.kill)
        best = {p: (0.0, None) for p in SHOW_SAMPLE}
        deadline = time.monotonic() + 2.5 * len(order) + 20
        while time.monotonic() < deadline and process.alive() and any(share < 0.9 for share, _ in best.values()):
            shot = s.screenshot()
            for path, image in wanted.items():
                w, h = image.size
                x, y = (SCREEN[0] - w) // 2, (SCREEN[1] - h) // 2
                share = alike_share(path, shot.crop((x, y, x + w, y + h)), image)
                if share > best[path][0]:
                    best[path] = (share, shot)
            time.sleep(0.1)
        self.assertTrue(process.alive(), "the show ended")
        s.key("a")
        self.assertEqual(process.wait(5), 0)
        changes = re.findall(r'picture (loaded|not loaded: [^\\\n"]*)', process.log_path.read_text("utf-8", "replace"))
        skipped = [c for c in changes if c != "loaded"]
        self.assertTrue(skipped, "the show never came to the files it must skip: %r" % changes)
        self.assertFalse([c for c in skipped if c.endswith(CODEC_FAULTS)], changes)
        for n, path in enumerate(SHOW_SAMPLE):
            with self.subTest(file=path):
                share, shot = best[path]
                if shot is not None and share < 0.9:
                    s.save_artifact(shot, "picture_suites_show_%d.png" % n)
                self.assertGreaterEqual(share, 0.9, "the best screenshot of it was alike over %.0f %%" % (100 * share))


if __name__ == "__main__":
    unittest.main()
