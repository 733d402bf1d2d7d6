"""End-to-end test harness: the real vantor.scr under Wine on a private Xvfb screen.

    from vantor_e2e import Session, ini_bytes

    with Session(width=1024, height=768, audio=False) as s:
        folder = s.program_folder(settings_bytes=ini_bytes({"ImageFolder": "Z:\\\\pics"}))
        proc = s.start(folder, "/s")           # Process: .wait(timeout) -> code|None, .kill(), .alive()
        box = s.wait_window("ヴァントール", timeout=10)   # Window or None
        box.texts()                            # texts of its child controls
        s.screenshot(save_as="box.png")        # PIL image; also saved under the artifact folder
        s.key("Return", window="ヴァントール")
        proc.wait(10)

SessionTestCase  unittest.TestCase base: one Session per class as self.session (class
    attributes screen_size = (w, h), audio = False).
Session(width, height, audio, monitors=1)  Xvfb on a free display in 200-399 (monitors=2: Xorg's
    dummy driver with two width x height monitors side by side); with audio=True a private
    PulseAudio with a null sink that Wine plays into. Closing it ends every process it started
    (by pid) and the prefix's wineserver.
Files:    program_folder(settings_bytes=None), read_file(path), windows_path(path)
Programs: start(folder, args, program="vantor.scr") -> Process (.log_path: its output);
          wine(exe, args) -> WineResult
          (.returncode, .stdout as UTF-8 text) for Windows-side tools such as those in
          vantor_e2e.config.windows_build_dir()
Windows:  windows(children=True), visible_windows(), find_window(caption),
          wait_window(caption, timeout), x_windows(caption) (X ids, asked of the X server),
          wait_no_window(caption, timeout), watch(process, timeout) -> (exit code, windows seen),
          wine_monitors() -> [(rect, primary)] as Wine reports them now,
          hold_window(caption) (context manager), close_window(caption).
          Window: hwnd, caption, class_name, rect (l, t, r, b), visible, style, exstyle, pid,
          owner, children (Control: hwnd, class_name, text, rect, visible, id), texts(), child().
Screen:   screenshot(save_as=None), key(name, window=None), type_text(text, window=None),
          move(x, y), click(x, y, button=1), focus(caption)
Sound:    start_recording() -> Recorder (.stop() -> Recording), record_audio(seconds);
          Recording: samples, rate, duration, loudness(slice_seconds) in dBFS per slice,
          sound_spans(threshold_db), gaps(threshold_db)
Settings: ini_bytes(dict, section="Section") -> Shift_JIS bytes; read_ini(bytes) -> dict
Pixels:   pixels.distinct_glyph_count(image, rect): real text scores high, missing-glyph boxes 1
"""
from .ini import ini_bytes, read_ini
from .processes import Process, wait_until
from .session import PROGRAM_FILE_NAME, SETTINGS_FILE_NAME, Session, WineResult
from .sound import Recording
from .testcase import SessionTestCase
from .windows import Control, Window

__all__ = ["Session", "SessionTestCase", "Process", "WineResult", "Window", "Control", "Recording", "ini_bytes",
           "read_ini", "wait_until", "SETTINGS_FILE_NAME", "PROGRAM_FILE_NAME"]
