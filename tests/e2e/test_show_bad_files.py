"""Files that cannot be loaded, in the real show under Wine on a 3840 x 2160 screen: two damaged
files in a row between good pictures are passed over within the change, so the screen never
stands still (the discs stopped, a wipe of the same picture over itself) for as long as a wipe
of a good picture takes; and a decoding child killed from outside in the middle of a decode is
reported as a crash, and the show goes on with the next picture."""
# e2e-timeout: 600
import os
import pathlib
import re
import signal
import time
import unittest

from PIL import Image

import picture_files
import show_frames
from vantor_e2e import SessionTestCase, ini_bytes, wait_until

SAVER_CAPTION = "Vantor_Main"
RED, GREEN, BLUE = (220, 40, 40), (40, 200, 40), (40, 40, 220)
REASON = re.compile(r'passed over ([^:\\"]*): picture not loaded: ([^\\\n"]*)')


def decoding_child_pids(prefix):
    """Linux pids of this Wine prefix's picture-decoding children."""
    found, mark = [], b"WINEPREFIX=" + str(prefix).encode() + b"\0"
    for entry in pathlib.Path("/proc").iterdir():
        try:
            command = (entry / "cmdline").read_bytes().replace(b"\0", b" ")
            if b"/decode-picture " in command and mark in (entry / "environ").read_bytes():
                found.append(int(entry.name))
        except (OSError, ValueError):
            continue
    return found


class BadFilesTest(SessionTestCase):
    screen_size = (3840, 2160)

    def start_show(self, files, interval):
        """The show, pictures fitted, in sorted order, no effect (plain black discs), its debug
        output in its log."""
        s = self.session
        pictures = s.folder / ("pictures-%d" % len(list(s.folder.iterdir())))
        pictures.mkdir()
        for name, data in files.items():
            (pictures / name).write_bytes(data)
        settings = {"画像ﾁｪﾝｼﾞ": 0, "画像のｻｲｽﾞ": 1, "ｲﾝﾀｰﾊﾞﾙ": interval, "背景色": 0,
                    "画像のﾌｫﾙﾀﾞ": s.windows_path(pictures),
                    "画像種類_0": 1, "画像種類_1": 1, "画像種類_2": 1, "画像種類_3": 1, "BGM区分": 0, "処理形態": 0}
        for k in range(1, 17):
            settings["Effect_%02d" % k] = 0
        quiet = s.env.get("WINEDEBUG")
        s.env["WINEDEBUG"] = "warn+debugstr"
        try:
            process = s.start(s.program_folder(ini_bytes(settings)), "/s")
        finally:
            s.env["WINEDEBUG"] = quiet
        self.addCleanup(process.kill)
        self.assertTrue(wait_until(lambda: s.x_windows(SAVER_CAPTION) or not process.alive(), 30, 0.05)
                        and process.alive(), "the show's window did not open")
        return process

    def end_show(self, process):
        self.session.key("a")
        self.assertEqual(process.wait(10), 0)
        return process.log_path.read_text("utf-8", "replace")

    @staticmethod
    def bmp(colour):
        data = picture_files.io.BytesIO()
        Image.new("RGB", (384, 216), colour).save(data, "BMP")  # fitted: the whole screen
        return data.getvalue()

    def test_two_damaged_files_in_a_row_leave_no_still_period_as_long_as_a_wipe(self):
        s = self.session
        jpeg = picture_files.jpeg_bytes(Image.new("RGB", (384, 216), GREEN))
        files = {"1_red.bmp": self.bmp(RED),
                 "2_damaged.jpg": jpeg[:40],                    # cut off inside its header
                 "3_damaged.bmp": b"BM" + bytes(3000),          # its header wiped
                 "4_green.bmp": self.bmp(GREEN),
                 "5_blue.bmp": self.bmp(BLUE)}
        process = self.start_show(files, 1)
        colours = [RED, GREEN, BLUE]

        def enough(timeline):  # past the damaged files twice
            return sum(1 for c in timeline.changes() if c[0] == 0) >= 2
        timeline = show_frames.record(s, process, colours, 150, until=enough)
        self.assertTrue(process.alive(), "the show ended")
        log = self.end_show(process)
        changes = timeline.changes()
        print("changes (from, to, wipe seconds):",
              [(a, b, round(end - start, 2)) for a, b, start, end in changes])
        self.assertGreaterEqual(sum(1 for c in changes if c[0] == 0), 2, "the show did not get past red twice")
        # Red is followed by green every time: the damaged files are never shown as red again.
        self.assertEqual([b for a, b, _, _ in changes if a == 0], [1] * sum(1 for c in changes if c[0] == 0))
        wipes = [end - start for _, _, start, end in changes]
        first_shown = changes[0][2]
        stills = [end - start for start, end in timeline.still_periods(first_shown)]
        print("good wipes: %s s; longest still periods: %s s"
              % ([round(w, 2) for w in wipes], [round(p, 2) for p in sorted(stills)[-5:]]))
        # Passed over in place, a damaged file costs the decode of the next good one; shown
        # again, it would stand still for a whole wipe of the picture over itself.
        self.assertLess(max(stills, default=0), min(wipes),
                        "the screen stood still longer than the shortest wipe of a good picture")
        # Each time, both damaged files are named with their reasons.
        passed = REASON.findall(log)
        self.assertGreaterEqual(len(passed), 4, passed)
        self.assertEqual(set(passed), {("2_damaged.jpg", "no recognisable picture header"),
                                       ("3_damaged.bmp", "no recognisable picture header")})

    def test_a_decoding_child_killed_from_outside_is_a_crash(self):
        # In order: red, a file whose decoder hangs until it is killed here, blue.
        s = self.session
        hanging = picture_files.with_comment(picture_files.jpeg_bytes(Image.new("RGB", (384, 216), GREEN)),
                                             "vantor-test-fault")
        s.env["VANTOR_TEST_DECODER_FAULT"] = "hang"
        try:
            process = self.start_show({"1_red.bmp": self.bmp(RED), "2_hanging.jpg": hanging,
                                       "3_blue.bmp": self.bmp(BLUE)}, 3)
        finally:
            s.env.pop("VANTOR_TEST_DECODER_FAULT", None)
        colours = [RED, GREEN, BLUE]
        # Once red's change has ended (its line is in the log), the next file's decode has begun
        # in the one child there is, and hangs.
        self.assertTrue(wait_until(lambda: "vantor: change from" in process.log_path.read_text("utf-8", "replace")
                                   or not process.alive(), 30, 0.05))
        time.sleep(0.5)
        children = decoding_child_pids(s.prefix)
        self.assertEqual(len(children), 1, children)
        os.kill(children[0], signal.SIGKILL)
        timeline = show_frames.record(s, process, colours, 30, until=lambda t: t.shown()[-1:] == [2])
        self.assertEqual(timeline.shown(), [0, 2], "blue did not follow red")
        log = self.end_show(process)
        self.assertEqual(REASON.findall(log), [("2_hanging.jpg", "the decoder crashed")])


if __name__ == "__main__":
    unittest.main()
