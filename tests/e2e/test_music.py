"""Background music of the real vantor.scr under Wine, heard through PulseAudio's null sink: an MP3
starts with the show and repeats after a short silence, a WAV loops without a gap, a file of any
other ending stays silent, and a key press silences the show at once.

Times are matched by the recording's end: parec stops within a few milliseconds of being asked,
while its start can lag by a second, so sample t of a recording of length d lies at
(time of stop - d + t)."""
# e2e-timeout: 300
import pathlib
import struct
import subprocess
import time
import unittest

import numpy

from vantor_e2e import SessionTestCase, ini_bytes, wait_until

SAVER_CAPTION = "Vantor_Main"
LOUD_DB = -50.0        # a slice louder than this is sound (the tones play at about -9 dBFS)
SLICE = 0.05           # seconds per loudness slice
START_WITHIN = 2.0     # the music is heard this soon after the show's window appears
MP3_GAP_AT_MOST = 1.3  # restart check once a second, plus Wine's start of a stream (~0.3 s)
WAV_GAP_AT_MOST = 0.1  # two slices: no audible gap
STOP_WITHIN = 0.3      # after the key press


def tone(path, seconds, frequency):
    """Writes a sine tone (WAV or MP3 by the file's ending, whatever its case) with sox."""
    path = pathlib.Path(path)
    path.parent.mkdir(parents=True, exist_ok=True)
    kind = path.suffix.lower().lstrip(".")
    kind = {"mp3": "mp3", "wav": "wav"}.get(kind, "wav")
    subprocess.run(["sox", "-n", "-r", "44100", "-c", "2", "-t", kind, str(path), "synth",
                    str(seconds), "sine", str(frequency), "vol", "0.5"], check=True)
    return path


def picture_folder(root):
    """A folder with one small BMP, so that saver mode has a picture to show."""
    from PIL import Image
    folder = pathlib.Path(root) / "pictures"
    folder.mkdir(parents=True, exist_ok=True)
    Image.new("RGB", (64, 48), (40, 120, 200)).save(folder / "one.bmp")
    return folder


def live_levels(path):
    """Loudness (dBFS) per slice of the WAV that parec is still writing, read as far as it goes
    (its header does not give the data's size yet, so the wave module cannot read it)."""
    path = pathlib.Path(path)
    data = path.read_bytes() if path.is_file() else b""
    pos = 12
    while pos + 8 <= len(data):
        chunk, size = data[pos:pos + 4], struct.unpack("<I", data[pos + 4:pos + 8])[0]
        pos += 8
        if chunk == b"data":
            break
        pos += size + (size & 1)
    else:
        return []
    frames = numpy.frombuffer(data[pos:len(data) - (len(data) - pos) % 4], dtype="<i2")
    mono = frames.astype(numpy.float64).reshape(-1, 2).mean(axis=1) / 32768.0
    size = int(44100 * SLICE)
    levels = []
    for start in range(0, len(mono) - size + 1, size):
        chunk = mono[start:start + size]
        rms = float(numpy.sqrt(numpy.mean(chunk * chunk)))
        levels.append(20.0 * numpy.log10(rms) if rms > 0 else -90.0)
    return levels


def spans_of(levels):
    """(start, end) seconds of the loud stretches so far; an unfinished last one ends at the end."""
    spans, start = [], None
    for i, level in enumerate(levels + [-90.0]):
        if level > LOUD_DB and start is None:
            start = i * SLICE
        elif level <= LOUD_DB and start is not None:
            spans.append((start, i * SLICE))
            start = None
    if spans and spans[-1][1] > len(levels) * SLICE:
        spans[-1] = (spans[-1][0], len(levels) * SLICE)
    return spans


class MusicTest(SessionTestCase):
    screen_size = (640, 480)
    audio = True

    @classmethod
    def setUpClass(cls):
        super().setUpClass()
        cls.pictures = picture_folder(cls.session.folder)

    def show(self, bgm_file, bgm_kind=2):
        """Starts a recording, then the show with this BGM区分 and music file. Returns the
        recorder, the process and the monotonic time at which the show's window was seen."""
        s = self.session
        settings = ini_bytes({"画像のﾌｫﾙﾀﾞ": s.windows_path(self.pictures), "ｲﾝﾀｰﾊﾞﾙ": 30,
                              "BGM区分": bgm_kind, "BGMﾌｧｲﾙ": s.windows_path(bgm_file)})
        folder = s.program_folder(settings)
        recorder = s.start_recording("music-%d.wav" % time.monotonic_ns())
        self.assertTrue(wait_until(lambda: len(live_levels(recorder.path)) > 4, 10.0, 0.05),
                        "the recording did not start")
        process = s.start(folder, "/s")
        self.addCleanup(process.kill)
        return recorder, process, self.wait_show_window(process)

    def wait_show_window(self, process, timeout=30.0):
        """The monotonic time at which the show's window was first mapped on the X screen. Asked
        of X rather than of Wine's window list, which can stall for seconds on a busy machine."""
        deadline = time.monotonic() + timeout
        while time.monotonic() < deadline and process.alive():
            if self.session.xdotool("search", "--onlyvisible", "--name", "^%s$" % SAVER_CAPTION).strip():
                return time.monotonic()
            time.sleep(0.05)
        self.fail("the show's window did not appear")

    def wait_for_spans(self, recorder, done, timeout):
        """Polls the live recording until done(spans) holds; returns the spans then."""
        spans = wait_until(lambda: (lambda sp: sp if done(sp) else None)(spans_of(live_levels(recorder.path))),
                           timeout, 0.05)
        self.assertIsNotNone(spans, "the music did not reach the expected point: %r"
                             % spans_of(live_levels(recorder.path)))
        return spans

    def end_show(self, recorder, process):
        """Presses a key, records one more second, and returns (key time, spans on the
        monotonic clock)."""
        s = self.session
        s.focus(SAVER_CAPTION)
        key_at = time.monotonic()
        s.key("space")
        time.sleep(1.0)
        stopped_at = time.monotonic()
        recording = recorder.stop()
        self.assertIsNotNone(process.wait(10.0), "the show did not end on the key press")
        origin = stopped_at - recording.duration
        spans = [(origin + a, origin + b) for a, b in recording.sound_spans(LOUD_DB, SLICE)]
        return key_at, spans

    def test_mp3_with_blanks_and_lower_case_ending_repeats_and_stops_at_a_key(self):
        mp3 = tone(self.session.folder / "My Music" / "three second tone.mp3", 3, 440)
        recorder, process, window_at = self.show(mp3)
        # Wait for the second play to have sounded for a second, then end the show.
        self.wait_for_spans(recorder, lambda sp: len(sp) >= 2 and sp[1][1] - sp[1][0] >= 1.0, 15.0)
        key_at, spans = self.end_show(recorder, process)

        first_start = spans[0][0] - window_at
        gap = spans[1][0] - spans[0][1]
        stop_delay = spans[-1][1] - key_at
        print("mp3: first sound %.2f s after the window appeared, played %.2f s, silence %.2f s "
              "before the repeat, silent %.3f s after the key" %
              (first_start, spans[0][1] - spans[0][0], gap, stop_delay))
        self.assertLessEqual(first_start, START_WITHIN)
        self.assertGreater(spans[0][1] - spans[0][0], 2.0, "the first play was cut short: %r" % spans)
        self.assertLessEqual(gap, MP3_GAP_AT_MOST)
        self.assertLessEqual(stop_delay, STOP_WITHIN)

    def test_wav_loops_without_a_gap_and_stops_at_a_key(self):
        wav = tone(self.session.folder / "wav music" / "one second.Wav", 1, 660)
        recorder, process, window_at = self.show(wav)
        self.wait_for_spans(recorder, lambda sp: bool(sp) and sp[-1][1] - sp[0][0] >= 3.5, 15.0)
        key_at, spans = self.end_show(recorder, process)

        gaps = [b[0] - a[1] for a, b in zip(spans, spans[1:])]
        stop_delay = spans[-1][1] - key_at
        print("wav: first sound %.2f s after the window appeared, %d loud stretches (gaps %r), "
              "silent %.3f s after the key" % (spans[0][0] - window_at, len(spans), gaps, stop_delay))
        self.assertLessEqual(spans[0][0] - window_at, START_WITHIN)
        self.assertTrue(all(g <= WAV_GAP_AT_MOST for g in gaps), "gaps in the loop: %r" % gaps)
        self.assertGreaterEqual(key_at - spans[0][0], 3.0)
        self.assertLessEqual(stop_delay, STOP_WITHIN)

    def test_a_file_ending_in_ogg_stays_silent(self):
        # WAV content under another ending: it would sound if either player were given it.
        ogg = tone(self.session.folder / "other" / "tone.wav", 2, 550).rename(
            self.session.folder / "other" / "tone.ogg")
        recorder, process, window_at = self.show(ogg)
        time.sleep(4.0)
        self.assertIsNone(process.wait(0), "the show ended by itself")
        key_at, spans = self.end_show(recorder, process)
        self.assertEqual(spans, [], "sound during a show with an ogg file")

    def test_the_audio_cd_without_a_drive_leaves_the_show_silent_and_running(self):
        # There is no CD drive here: the first poll fails and ends the polling; the show goes on.
        recorder, process, window_at = self.show(self.session.folder / "none.mp3", bgm_kind=1)
        time.sleep(3.0)
        self.assertIsNone(process.wait(0), "the show ended by itself")
        key_at, spans = self.end_show(recorder, process)
        self.assertEqual(spans, [], "sound during a show with the audio CD and no drive")


if __name__ == "__main__":
    unittest.main()
