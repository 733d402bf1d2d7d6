"""The settings window of the real vantor.scr under Wine: where it opens and how it is laid out,
marks that follow clicks, OK writing every key in order, and cancel writing nothing."""
import shutil
import tempfile
import time
import unittest
from pathlib import Path

from PIL import Image

from vantor_e2e import SessionTestCase, ini_bytes, read_ini, wait_until
from vantor_e2e.folder_walk import choose_folder

CAPTION = "○　ヴァントール　○"
SETTINGS_FILE = "ヴァントール.ini"
KEY_ORDER = (["画像ﾁｪﾝｼﾞ", "画像のｻｲｽﾞ", "ｲﾝﾀｰﾊﾞﾙ", "背景色", "画像のﾌｫﾙﾀﾞ"]
             + ["画像種類_%d" % k for k in range(8)] + ["BGM区分", "BGMﾘﾋﾟｰﾄ", "BGMﾌｧｲﾙ"]
             + ["Effect_%02d" % n for n in range(1, 17)] + ["処理形態"])
PANEL = 12  # the inner panel's offset in the client area


def dark_glyph_count(image, rect, darkness=100):
    """Distinct marks of dark text in `rect`, cut at columns without dark pixels. The window's
    backgrounds are textured or shaded, so ink is told by darkness, not by the commonest colour."""
    region = image.crop(rect).convert("L")
    width, height = region.size
    px = region.load()
    shapes, current = set(), []
    for x in range(width + 1):
        column = tuple(y for y in range(height) if x < width and px[x, y] < darkness)
        if column:
            current.append(column)
        elif current:
            shapes.add(tuple(current))
            current = []
    return len(shapes)


def is_red(rgb):
    return rgb[0] > 150 and rgb[1] < 110 and rgb[2] < 110


def is_blue(rgb):
    return rgb[2] > 150 and rgb[0] < 130


def is_white(rgb):
    return min(rgb) > 235


class SettingsWindowTest(SessionTestCase):
    def open(self, settings_bytes=None):
        folder = self.session.program_folder(settings_bytes=settings_bytes)
        process = self.session.start(folder, "/c")
        self.addCleanup(process.kill)
        window = self.session.wait_window(CAPTION, 20)
        self.assertIsNotNone(window, "the settings window did not open")
        self.wait_still(window.rect)  # the opening animation and the first paint
        window = self.session.wait_window(CAPTION, 5)
        buttons = {c.text: c for c in window.children}
        self.assertIn("設定", buttons, window.texts())
        ok = buttons["設定"]
        # The OK button sits at (408, 448) in the client area: that gives the client's origin.
        origin = (ok.rect[0] - 408, ok.rect[1] - 448)
        return folder, process, window, origin, buttons

    def wait_still(self, rect, timeout=10.0):
        """Waits until the screen inside `rect` stays the same over a quarter of a second (a busy
        machine paints late); returns the last screenshot."""
        shot = self.session.screenshot()
        deadline = time.monotonic() + timeout
        while time.monotonic() < deadline:
            time.sleep(0.25)
            again = self.session.screenshot()
            if again.crop(rect).tobytes() == shot.crop(rect).tobytes():
                return again
            shot = again
        return shot

    def wait_screen(self, condition, timeout=5.0):
        """Screenshots until `condition(shot)` holds or `timeout` passes; returns the last one.
        The checks that follow then say what was wrong."""
        deadline = time.monotonic() + timeout
        while True:
            shot = self.session.screenshot()
            if condition(shot) or time.monotonic() > deadline:
                return shot
            time.sleep(0.1)

    def at(self, origin, x, y):
        return origin[0] + x, origin[1] + y

    def test_opens_centred_with_its_layout(self):
        s = self.session
        _, process, window, origin, buttons = self.open()
        left, top, right, bottom = window.rect
        width, height = right - left, bottom - top
        self.assertLessEqual(abs(left - (1024 - width) // 2), 1)
        self.assertLessEqual(abs(top - (768 - height) // 3), 1)
        # Client area 585 x 489: the cancel button ends 12 pixels inside its right edge, 16 above its bottom.
        cancel = buttons["ｷｬﾝｾﾙ"]
        self.assertEqual((cancel.rect[2] - origin[0], cancel.rect[3] - origin[1]), (573, 473))
        self.assertGreaterEqual(right - origin[0], 585)
        self.assertGreaterEqual(bottom - origin[1], 489)
        for text in ("ﾌｫﾙﾀﾞで指定", "ﾘｽﾄのｸﾘｱ", "...", "設定", "ｷｬﾝｾﾙ"):
            self.assertIn(text, buttons)
        shot = s.screenshot(save_as="settings_window.png")
        # Heading captions are real Japanese glyphs: "画像ｲﾝﾀｰﾊﾞﾙ" on its plate at (308, 152).
        x, y = self.at(origin, PANEL + 308, PANEL + 152)
        self.assertGreaterEqual(dark_glyph_count(shot, (x + 6, y + 5, x + 89, y + 18)), 6)
        # Defaults: random order and full screen chosen, all effects on, the interval 15 seconds.
        self.assertTrue(is_red(shot.getpixel(self.at(origin, PANEL + 338, PANEL + 58))))    # ﾗﾝﾀﾞﾑ
        self.assertTrue(is_white(shot.getpixel(self.at(origin, PANEL + 338, PANEL + 42))))  # ｼｰｹﾝｼｬﾙ
        self.assertTrue(is_blue(shot.getpixel(self.at(origin, PANEL + 446, PANEL + 50))))   # effect 1
        x, y = self.at(origin, PANEL + 356, PANEL + 192)
        self.assertGreaterEqual(dark_glyph_count(shot, (x, y, x + 40, y + 13)), 3)      # "15秒"
        s.close_window(CAPTION)
        self.assertEqual(process.wait(10), 0)

    def test_clicks_on_marks_and_captions_change_them(self):
        s = self.session
        _, process, window, origin, _ = self.open()
        s.click(*self.at(origin, PANEL + 348 + 8, PANEL + 36 + 6), button=3)  # right on "ｼｰｹﾝｼｬﾙ": chosen
        s.click(*self.at(origin, PANEL + 440 + 6, PANEL + 44 + 32 + 6))  # mark of effect 3
        s.click(*self.at(origin, PANEL + 456 + 8, PANEL + 44 + 80 + 4), button=3)  # right on effect 6: nothing
        x, y = self.at(origin, PANEL + 456 + 8, PANEL + 44 + 112 + 4)            # double click on effect 8
        s.move(x, y)
        s.xdotool("click", "--repeat", "2", "--delay", "80", "1")                 # switches it once
        marks = [(is_red, (338, 42)), (is_white, (338, 58)),
                 (is_white, (446, 82)),    # effect 3 off
                 (is_blue, (446, 130)),    # effect 6 still on
                 (is_white, (446, 162))]   # effect 8 off
        # Waits for the last mark to change; a double click taken as two would switch it back.
        shot = self.wait_screen(lambda shot: is_white(shot.getpixel(self.at(origin, PANEL + 446, PANEL + 162))))
        time.sleep(0.5)
        shot = s.screenshot(save_as="settings_window_clicked.png")
        for check, (x, y) in marks:
            self.assertTrue(check(shot.getpixel(self.at(origin, PANEL + x, PANEL + y))), (check.__name__, x, y))
        s.close_window(CAPTION)
        self.assertEqual(process.wait(10), 0)

    def test_ok_writes_the_whole_file_in_key_order(self):
        s = self.session
        folder, process, window, origin, buttons = self.open()
        s.click(*self.at(origin, PANEL + 348 + 8, PANEL + 104 + 6))  # "ｵﾘｼﾞﾅﾙ"
        time.sleep(0.3)
        s.click(*buttons["設定"].center)
        self.assertEqual(process.wait(15), 0, "OK did not close the window and end")
        data = s.read_file(folder / SETTINGS_FILE)
        self.assertIsNotNone(data, "OK wrote no settings file")
        keys = [line.split("=", 1)[0] for line in data.decode("cp932").splitlines()[1:] if "=" in line]
        self.assertEqual(keys, KEY_ORDER)
        values = read_ini(data)
        self.assertEqual(values["画像のｻｲｽﾞ"], "0")
        self.assertIn("画像のｻｲｽﾞ= 0\r\n", data.decode("cp932"))
        self.assertIn("Effect_16=1\r\n", data.decode("cp932"))
        self.assertEqual(values["ｲﾝﾀｰﾊﾞﾙ"], "15")

    def test_cancel_after_changes_leaves_the_file_byte_for_byte(self):
        s = self.session
        original = ini_bytes({"ｲﾝﾀｰﾊﾞﾙ": " 7", "Effect_02": "0", "誰かの鍵": "keep me"}) + b"; a note\r\n"
        folder, process, window, origin, buttons = self.open(original)
        s.click(*self.at(origin, PANEL + 440 + 6, PANEL + 44 + 6))      # effect 1 off
        s.click(*self.at(origin, PANEL + 208 + 5, PANEL + 188 + 5))     # *.bmp off
        time.sleep(0.3)
        s.click(*buttons["ｷｬﾝｾﾙ"].center)
        self.assertEqual(process.wait(15), 0, "cancel did not close the window and end")
        self.assertEqual(s.read_file(folder / SETTINGS_FILE), original)

    def test_folder_dialog_picks_a_folder_and_the_list_and_preview_fill(self):
        s = self.session
        # A folder straight below /tmp, so the dialog's tree reaches it in a few key presses.
        pictures = Path(tempfile.mkdtemp(prefix="vantorpick", dir="/tmp"))
        self.addCleanup(shutil.rmtree, pictures, True)
        (pictures / "sub").mkdir()
        Image.new("RGB", (640, 480), (200, 30, 30)).save(pictures / "a_red.jpg", quality=95)
        Image.new("RGB", (300, 600), (30, 30, 200)).save(pictures / "sub" / "tall_blue.bmp")
        Image.new("RGB", (64, 64), (30, 200, 30)).save(pictures / "z_green.gif")
        (pictures / "notes.txt").write_text("not a picture")
        folder, process, window, origin, buttons = self.open()
        _, dialog = choose_folder(s, window, pictures)
        self.assertTrue(s.wait_no_window(dialog.caption, 20), "the folder dialog stayed open")
        window = s.wait_window(CAPTION, 5)
        lists = [c for c in window.children if c.class_name == "ListBox"]
        lines = lists[0].rect
        # The walk and the list's paint follow the dialog's end: wait for the first line's text.
        self.wait_screen(lambda shot: dark_glyph_count(
            shot, (lines[0] + 2, lines[1] + 2, lines[2] - 20, lines[1] + 15)) > 3, 15)
        shot = self.wait_still(window.rect)
        s.save_artifact(shot, "settings_window_folder.png")
        # The list holds the pictures in listing order, the subfolder's where the subfolder stands.
        self.assertGreater(dark_glyph_count(shot, (lines[0] + 2, lines[1] + 2, lines[2] - 20, lines[1] + 15)), 3)
        count = self.at(origin, PANEL + 112, PANEL + 44)  # wide enough for a seven-digit count
        self.assertGreaterEqual(dark_glyph_count(shot, (count[0], count[1], count[0] + 60, count[1] + 17)), 1)
        # Preview the subfolder's picture (the second line): it shows itself, 50 x 100, blue.
        s.click(lines[0] + 30, lines[1] + 2 + 13 + 6)
        px, py = self.at(origin, PANEL + 192, PANEL + 52)
        self.wait_screen(lambda shot: (lambda r, g, b: b > 150 and r < 100)(*shot.getpixel((px + 25, py + 50))), 10)
        shot = self.wait_still(window.rect)
        s.save_artifact(shot, "settings_window_preview.png")
        r, g, b = shot.getpixel((px + 25, py + 50))
        self.assertTrue(b > 150 and r < 100, "preview pixel %r is not the blue picture" % ((r, g, b),))
        r, g, b = shot.getpixel((px + 80, py + 50))
        self.assertFalse(b > 150 and r < 100, "the preview is wider than the 50 pixels of a 300 x 600 picture")
        # OK saves the folder just chosen, not the one the window opened with.
        values = self.ok_and_read(folder, process, buttons)
        self.assertEqual(values["画像のﾌｫﾙﾀﾞ"].lower(), s.windows_path(pictures).lower())

    def ok_and_read(self, folder, process, buttons):
        """Clicks OK, waits for the program's end and returns the settings it saved."""
        self.session.click(*buttons["設定"].center)
        self.assertEqual(process.wait(15), 0, "OK did not close the window and end")
        data = self.session.read_file(folder / SETTINGS_FILE)
        self.assertIsNotNone(data, "OK wrote no settings file")
        return read_ini(data)

    def test_ok_after_clearing_the_list_saves_no_folder(self):
        s = self.session
        pictures = Path(tempfile.mkdtemp(prefix="vantorclear", dir="/tmp"))
        self.addCleanup(shutil.rmtree, pictures, True)
        Image.new("RGB", (64, 48), (200, 30, 30)).save(pictures / "a.bmp")
        folder, process, window, origin, buttons = self.open(
            ini_bytes({"画像のﾌｫﾙﾀﾞ": s.windows_path(pictures)}))
        lists = [c for c in window.children if c.class_name == "ListBox"]
        lines = lists[0].rect
        first_line = (lines[0] + 2, lines[1] + 2, lines[2] - 20, lines[1] + 15)
        shot = self.wait_screen(lambda shot: dark_glyph_count(shot, first_line) > 3, 10)
        self.assertGreater(dark_glyph_count(shot, first_line), 3, "the folder's picture is not listed")
        s.click(*buttons["ﾘｽﾄのｸﾘｱ"].center)
        shot = self.wait_screen(lambda shot: dark_glyph_count(shot, first_line) == 0, 10)
        self.assertEqual(dark_glyph_count(shot, first_line), 0, "the list was not cleared")
        self.assertEqual(self.ok_and_read(folder, process, buttons)["画像のﾌｫﾙﾀﾞ"], "")

    def test_interval_arrows_count_up_and_down_and_ok_saves_the_count(self):
        s = self.session
        folder, process, window, origin, buttons = self.open(ini_bytes({"ｲﾝﾀｰﾊﾞﾙ": " 20"}))
        bar = window.child(class_name="ScrollBar")
        self.assertIsNotNone(bar, [c.class_name for c in window.children])
        left, top, right, bottom = bar.rect
        up, down = ((left + right) // 2, top + 4), ((left + right) // 2, bottom - 5)
        x, y = self.at(origin, PANEL + 356, PANEL + 192)
        caption = (x, y, x + 40, y + 13)  # "20秒"
        # Each click waits for the caption to change, so no two clicks make a double click.
        for arrow in (up, up, up, down):
            before = s.screenshot().crop(caption).tobytes()
            s.click(*arrow)
            shot = self.wait_screen(lambda shot: shot.crop(caption).tobytes() != before, 5)
            self.assertNotEqual(shot.crop(caption).tobytes(), before, "the interval caption did not change")
        # The upper arrow counts up, the lower one down: 20 + 3 - 1.
        self.assertEqual(self.ok_and_read(folder, process, buttons)["ｲﾝﾀｰﾊﾞﾙ"], "22")

    def test_a_track_number_typed_into_the_track_box_is_saved(self):
        s = self.session
        folder, process, window, origin, buttons = self.open(ini_bytes({"BGM区分": " 1"}))  # the audio CD
        combo = window.child(class_name="ComboBox")
        self.assertIsNotNone(combo, [c.class_name for c in window.children])
        s.click(combo.rect[0] + 8, combo.rect[1] + 8)  # into its edit field
        s.type_text("12")
        values = self.ok_and_read(folder, process, buttons)
        self.assertEqual(values["BGMﾘﾋﾟｰﾄ"], "12")
        self.assertEqual(values["BGM区分"], "1")


    def test_music_file_and_colour_dialogs_driven_with_keys(self):
        s = self.session
        song = s.folder / "music" / "song.mp3"
        song.parent.mkdir(exist_ok=True)
        song.write_bytes(b"\xff\xfb\x90\x00" + bytes(4000))
        folder, process, window, origin, buttons = self.open()
        colour_button, music_button = sorted((c for c in window.children if c.text == "..."), key=lambda c: c.rect[1])

        # The colour dialog: its custom part opened with Alt+D, red and green by their mnemonics,
        # blue one Tab further, then Return for OK.
        s.click(*colour_button.center)
        dialog = s.wait_window("色", 20)
        self.assertIsNotNone(dialog, "no colour dialog: %r" % [w.caption for w in s.visible_windows()])
        self.wait_still(dialog.rect)
        s.key("alt+d")
        for key, value in (("alt+r", "200"), ("alt+g", "100"), ("Tab", "50")):
            s.key(key)
            s.key("ctrl+a")
            s.type_text(value)
        edits = lambda: [c.text for c in (s.wait_window("色", 5) or dialog).children if c.id in (706, 707, 708)]
        self.assertTrue(wait_until(lambda: edits() == ["200", "100", "50"], 10, 0.2), edits())
        s.key("Return")
        self.assertTrue(s.wait_no_window("色", 20), "the colour dialog stayed open")
        sample = self.at(origin, PANEL + 360 + 14, PANEL + 252 + 10)
        shot = self.wait_screen(lambda shot: shot.getpixel(sample) == (200, 100, 50), 10)
        self.assertEqual(shot.getpixel(sample), (200, 100, 50), "the colour sample does not show the colour")

        # The music file dialog: the file's full name typed into its name box, then Return.
        s.click(*self.at(origin, PANEL + 12 + 6, PANEL + 372 + 6))  # "MP3、WAV"
        self.wait_screen(lambda shot: is_red(shot.getpixel(self.at(origin, PANEL + 18, PANEL + 378))))
        s.click(*music_button.center)
        dialog = s.wait_window("ﾌｧｲﾙを開く", 20)
        self.assertIsNotNone(dialog, "no file dialog: %r" % [w.caption for w in s.visible_windows()])
        self.wait_still(dialog.rect)
        path = s.windows_path(song)
        s.type_text(path)
        name_box = lambda: [c.text for c in (s.wait_window("ﾌｧｲﾙを開く", 5) or dialog).children
                            if c.class_name == "Edit" and c.id == 1148]
        self.assertTrue(wait_until(lambda: name_box() == [path], 10, 0.2), name_box())
        s.key("Return")
        self.assertTrue(s.wait_no_window("ﾌｧｲﾙを開く", 20), "the file dialog stayed open")

        values = self.ok_and_read(folder, process, buttons)
        self.assertEqual(values["背景色"], str(200 + 100 * 256 + 50 * 65536))
        self.assertEqual(values["BGM区分"], "2")
        self.assertEqual(values["BGMﾌｧｲﾙ"], path)

if __name__ == "__main__":
    unittest.main()
