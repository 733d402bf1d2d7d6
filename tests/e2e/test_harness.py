"""The harness itself: what Wine is set up with, what the probe reads back, and that screenshots
and sound recordings show what really happened - the other e2e tests rely on all of it."""
import subprocess
import time
import unittest
import wave

from PIL import Image, ImageDraw

from vantor_e2e import Session, SessionTestCase, wait_until
from vantor_e2e.pixels import distinct_glyph_count
from vantor_e2e.xserver import VirtualScreen

HOLD_CLASS = "VantorProbeHold"


def write_tone_wav(path, pattern, rate=44100):
    """A mono WAV of 440 Hz bursts: `pattern` is a list of (seconds, sounding)."""
    import numpy
    parts = []
    for seconds, sounding in pattern:
        t = numpy.arange(int(seconds * rate)) / rate
        parts.append(0.5 * numpy.sin(2 * numpy.pi * 440 * t) if sounding else numpy.zeros_like(t))
    samples = (numpy.concatenate(parts) * 32767).astype("<i2")
    with wave.open(str(path), "wb") as w:
        w.setnchannels(1)
        w.setsampwidth(2)
        w.setframerate(rate)
        w.writeframes(samples.tobytes())


class WineSessionTest(SessionTestCase):
    screen_size = (800, 600)

    def test_wine_uses_the_japanese_ansi_code_page(self):
        result = self.session.wine(self.session.probe_exe, ["codepages"])
        self.assertEqual(result.returncode, 0)
        self.assertIn('"acp": 932', result.stdout)

    def test_probe_reads_back_the_caption_of_a_held_window_exactly(self):
        s = self.session
        for caption in ("○　ヴァントール　○", "Vantor_Main", 'quote " back\\slash', "ﾊﾝｶｸ ｶﾀｶﾅ"):
            with self.subTest(caption=caption):
                with s.hold_window(caption):
                    window = s.wait_window(caption, 10)
                    self.assertIsNotNone(window, [w.caption for w in s.windows()])
                    self.assertEqual(window.class_name, HOLD_CLASS)
                    self.assertGreater(window.width, 0)
                self.assertTrue(s.wait_no_window(caption, 5), "the held window outlived its block")

    def test_a_busy_program_slows_a_listing_by_one_time_out_not_one_per_control(self):
        s = self.session
        with s.hold_window("busy window", stall_ms=15000):
            started = time.monotonic()
            captions = [w.caption for w in s.windows(children=False)]
            plain = time.monotonic() - started  # what starting the probe costs on this machine
            started = time.monotonic()
            window = s.find_window("busy window")  # two probe runs, one of which asks the window
            elapsed = time.monotonic() - started
            x_ids = s.x_windows("busy window")
        self.assertIn("busy window", captions)
        self.assertEqual(len(x_ids), 1, "the X server does not know the window by its caption")
        self.assertIsNotNone(window)
        self.assertEqual(window.texts(), ["child %d" % i for i in range(1, 7)] + [""])
        # One 0.5 s time-out for the busy thread; one per control would be 3.5 s. The two probe
        # starts are what a busy machine slows down, so they are not counted against it.
        print("listing with a busy window: %.2f s, a plain listing %.2f s" % (elapsed, plain))
        self.assertLess(elapsed - 2 * plain, 2.0)

    def test_clicks_and_typed_keys_reach_the_wine_window_under_the_pointer(self):
        s = self.session
        with s.hold_window("typing"):
            edit = s.wait_window("typing", 10).child(class_name="Edit")
            s.click(*edit.center)
            s.type_text("Vantor 1.0")
            s.key("BackSpace")
            s.key("shift+a")
            typed = wait_until(lambda: s.find_window("typing").child(text="Vantor 1.A"), 5)
            self.assertIsNotNone(typed, s.find_window("typing").texts())

    def test_close_window_ends_a_held_window(self):
        s = self.session
        with s.hold_window("close me"):
            self.assertIsNotNone(s.wait_window("close me", 10))
            self.assertTrue(s.close_window("close me"))
            self.assertTrue(s.wait_no_window("close me", 5))
            self.assertFalse(s.close_window("close me"))

    def test_screenshot_shows_a_window_where_the_probe_says_it_is(self):
        s = self.session
        with s.hold_window("white window"):
            window = s.wait_window("white window", 10)
            shot = s.screenshot()
        self.assertEqual(shot.size, (800, 600))
        left, top, right, bottom = window.rect
        inside = shot.getpixel(((left + right) // 2, (top + bottom) // 2))
        outside = shot.getpixel((min(right + 20, 799), min(bottom + 20, 599)))
        self.assertGreater(min(inside), 200, "the held window's face is not light")
        self.assertEqual(outside, (0, 0, 0), "the bare X root is not black")

    def test_screenshot_from_the_framebuffer_file_equals_the_x_servers_own_picture(self):
        s = self.session
        with s.hold_window("compare ｶﾞﾒﾝ"):
            window = s.wait_window("compare ｶﾞﾒﾝ", 10)
            s.move(*window.center)  # a pointer drawn into the framebuffer would show here
            # The window must have finished painting before the two pictures are taken: wait
            # until the screen stays the same for a quarter of a second.
            ours = s.screenshot()
            deadline = time.monotonic() + 10
            while time.monotonic() < deadline:
                time.sleep(0.25)
                again = s.screenshot()
                if again.tobytes() == ours.tobytes():
                    break
                ours = again
            data = subprocess.run(["import", "-window", "root", "-depth", "8", "rgb:-"], env=s.x_env,
                                  stdout=subprocess.PIPE, check=True).stdout
        theirs = Image.frombytes("RGB", (800, 600), data)
        differing = sum(1 for a, b in zip(ours.getdata(), theirs.getdata()) if a != b)
        self.assertEqual(differing, 0, "pixels that differ from the X server's picture")
        self.assertGreater(len(ours.getcolors(1 << 16)), 2, "a blank screen proves nothing")

    def test_a_second_session_in_one_process_is_refused_instead_of_hanging(self):
        with self.assertRaises(RuntimeError):
            with Session(320, 240):
                pass


class SoundTest(unittest.TestCase):
    def test_recording_keeps_the_timing_of_what_wine_played(self):
        with Session(640, 480, audio=True) as s:
            wav = s.folder / "bursts.wav"
            write_tone_wav(wav, [(0.5, True), (0.7, False), (0.5, True)])
            recorder = s.start_recording()
            played = s.wine(s.probe_exe, ["play", s.windows_path(wav)])
            recording = recorder.stop()
        self.assertEqual(played.returncode, 0)
        spans = recording.sound_spans(threshold_db=-40)
        self.assertEqual(len(spans), 2, spans)
        for start, end in spans:
            self.assertAlmostEqual(end - start, 0.5, delta=0.12)
        (gap_start, gap_end), = recording.gaps(threshold_db=-40)
        self.assertAlmostEqual(gap_end - gap_start, 0.7, delta=0.12)
        self.assertLess(max(recording.loudness(0.05)), -3.0)  # a 0.5 sine is about -9 dBFS


class ScreenAndPixelTest(unittest.TestCase):
    def test_screens_side_by_side_get_their_own_display_and_size(self):
        first, second = VirtualScreen(320, 240), VirtualScreen(400, 300)
        try:
            self.assertNotEqual(first.display, second.display)
            for screen, size in ((first, "320x240"), (second, "400x300")):
                info = subprocess.run(["xdpyinfo", "-display", screen.display], stdout=subprocess.PIPE,
                                      check=True).stdout.decode()
                self.assertIn("dimensions:    %s pixels" % size, info)
        finally:
            first.stop()
            second.stop()

    def test_glyph_count_tells_text_from_missing_glyph_boxes(self):
        boxes = Image.new("RGB", (200, 16), (240, 240, 240))
        draw = ImageDraw.Draw(boxes)
        for i in range(17):
            draw.rectangle((2 + i * 11, 2, 10 + i * 11, 13), outline=(0, 0, 0))
        self.assertEqual(distinct_glyph_count(boxes, (0, 0, 200, 16)), 1)

        text = Image.new("RGB", (200, 16), (240, 240, 240))
        ImageDraw.Draw(text).text((2, 2), "Vantor e2e 0123456789", fill=(0, 0, 0))
        self.assertGreaterEqual(distinct_glyph_count(text, (0, 0, 200, 16)), 10)


if __name__ == "__main__":
    unittest.main()
