"""The show of the real vantor.scr under Wine on a 1024 x 768 screen: it opens on the desktop as
left (here a full-screen pattern window, since the screen DC reads the bare X root as black),
wipes in the first picture about a second later, composes it at actual size or fitted with the
margins in the background colour, ignores mouse moves and ends at once on a key or a click. The
cursor is hidden with /s and left alone with an empty command line."""
# e2e-timeout: 600
import ctypes
import ctypes.util
import shutil
import struct
import time
import unittest

from PIL import Image

from vantor_e2e import Session, config, ini_bytes
from vantor_e2e.processes import wait_until

SAVER_CAPTION = "Vantor_Main"
PATTERN_CAPTION = "Vantor_Pattern"
WIDTH, HEIGHT = 1024, 768
BARS = [(255, 255, 255), (255, 255, 0), (0, 255, 255), (0, 255, 0),
        (255, 0, 255), (255, 0, 0), (0, 0, 255), (40, 40, 40)]  # as pattern_window paints them
RED = (255, 0, 0)  # BackColor 255 in 0x00BBGGRR
QUADRANTS = [(20, 60, 200), (230, 200, 30), (30, 170, 90), (250, 250, 250)]
END_WITHIN = 1.0
COMPOSE_TIMEOUT = 30  # seconds: the first picture takes about two; this only stops a hang


def quadrant_picture(width, height):
    """Four solid quadrants, so that where the picture lands shows in every sample."""
    image = Image.new("RGB", (width, height))
    for i, colour in enumerate(QUADRANTS):
        x, y = (i % 2) * (width // 2), (i // 2) * (height // 2)
        image.paste(colour, (x, y, x + width // 2 if i % 2 == 0 else width,
                             y + height // 2 if i < 2 else height))
    return image


def expected_pixel(x, y, rect, picture_size):
    """What the composed screen holds at (x, y): the scaled picture inside rect, else BackColor."""
    left, top, w, h = rect
    if not (left <= x < left + w and top <= y < top + h):
        return RED
    pw, ph = picture_size
    sx, sy = (x - left) * pw // w, (y - top) * ph // h
    return QUADRANTS[(1 if sx >= pw // 2 else 0) + (2 if sy >= ph // 2 else 0)]


def close(a, b, tolerance=40):
    return all(abs(p - q) <= tolerance for p, q in zip(a, b))


def match_fraction(shot, rect, picture_size, step=16):
    """Share of a grid of samples that show what the composition should (the discs of the effect
    animation cover a few of them)."""
    hits = total = 0
    for y in range(step // 2, HEIGHT, step):
        for x in range(step // 2, WIDTH, step):
            total += 1
            hits += close(shot.getpixel((x, y)), expected_pixel(x, y, rect, picture_size))
    return hits / total


def edge_columns(shot, y):
    """Where the background colour ends and starts again along one row."""
    row = [shot.getpixel((x, y)) for x in range(WIDTH)]
    inside = [x for x, p in enumerate(row) if not close(p, RED, 60)]
    return (inside[0], inside[-1] + 1) if inside else None


def metafile(width, height, placeable):
    """A small WMF: window extent width x height, the top-left quarter filled green."""
    records = (struct.pack("<IHhh", 5, 0x020B, 0, 0) +                    # SETWINDOWORG
               struct.pack("<IHhh", 5, 0x020C, height, width) +           # SETWINDOWEXT
               struct.pack("<IHHIH", 7, 0x02FC, 0, 0x0000FF00, 0) +       # CREATEBRUSHINDIRECT
               struct.pack("<IHH", 4, 0x012D, 0) +                        # SELECTOBJECT
               struct.pack("<IHhhhh", 7, 0x041B, height // 2, width // 2, 0, 0) +  # RECTANGLE
               struct.pack("<IH", 3, 0))
    body = struct.pack("<HHHIHIH", 1, 9, 0x300, (18 + len(records)) // 2, 1, 7, 0) + records
    if not placeable:
        return body
    header = struct.pack("<IHhhhhHI", 0x9AC6CDD7, 0, 0, 0, width, height, 96, 0)
    checksum = 0
    for word in struct.unpack("<10H", header):
        checksum ^= word
    return header + struct.pack("<H", checksum) + body


class Cursor:
    """Whether the X pointer shows a visible image right now (XFixes), None if unknown."""

    def __init__(self, display):
        self.display_name = display.encode()

    def visible(self):
        x11 = ctypes.util.find_library("X11")
        xfixes = ctypes.util.find_library("Xfixes")
        if not x11 or not xfixes:
            return None
        libx = ctypes.CDLL(x11)
        libf = ctypes.CDLL(xfixes)

        class Image_(ctypes.Structure):
            _fields_ = [("x", ctypes.c_short), ("y", ctypes.c_short), ("width", ctypes.c_ushort),
                        ("height", ctypes.c_ushort), ("xhot", ctypes.c_ushort),
                        ("yhot", ctypes.c_ushort), ("serial", ctypes.c_ulong),
                        ("pixels", ctypes.POINTER(ctypes.c_ulong)), ("atom", ctypes.c_ulong),
                        ("name", ctypes.c_char_p)]

        libx.XOpenDisplay.restype = ctypes.c_void_p
        libx.XOpenDisplay.argtypes = [ctypes.c_char_p]
        libf.XFixesGetCursorImage.restype = ctypes.POINTER(Image_)
        libf.XFixesGetCursorImage.argtypes = [ctypes.c_void_p]
        libx.XCloseDisplay.argtypes = [ctypes.c_void_p]
        libx.XFree.argtypes = [ctypes.c_void_p]
        dpy = libx.XOpenDisplay(self.display_name)
        if not dpy:
            return None
        try:
            image = libf.XFixesGetCursorImage(dpy)
            if not image:
                return None
            c = image.contents
            shown = any((c.pixels[i] >> 24) & 0xFF for i in range(c.width * c.height))
            libx.XFree(image)
            return shown
        finally:
            libx.XCloseDisplay(dpy)


class ShowTest(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.session = Session(WIDTH, HEIGHT).__enter__()

    @classmethod
    def tearDownClass(cls):
        cls.session.__exit__(None, None, None)

    def start_show(self, picture, image_size, args="/s", suffix="bmp"):
        """The pattern window as the desktop, then the show on one picture; returns the process
        and the first screenshot, taken as soon as the show's window is up."""
        s = self.session
        pictures = s.program_folder(name="pictures")
        (pictures / "vantor.scr").unlink()
        picture.save(pictures / ("picture." + suffix))
        folder = s.program_folder(ini_bytes({
            "画像のﾌｫﾙﾀﾞ": s.windows_path(pictures),
            "画像のｻｲｽﾞ": str(image_size),
            "ｲﾝﾀｰﾊﾞﾙ": "2",
            "背景色": "255",
            "画像ﾁｪﾝｼﾞ": "0",
            "画像種類_0": "1", "画像種類_1": "1", "画像種類_2": "1", "画像種類_3": "1",
        }))
        shutil.copy2(config.windows_build_dir() / "pattern_window.exe", folder)
        pattern = s.start(folder, [], program="pattern_window.exe")
        self.addCleanup(pattern.kill)
        self.assertIsNotNone(s.wait_window(PATTERN_CAPTION, 20), "the pattern window did not open")
        # The show copies the desktop as it finds it: the pattern must be painted before it starts.
        self.assertTrue(wait_until(lambda: self.pattern_hits(s.screenshot()) == 16, 20, 0.1),
                        "the pattern window did not paint its bars")
        s.move(WIDTH // 2, HEIGHT // 2)
        process = s.start(folder, args)
        self.addCleanup(process.kill)
        # Asked of the X server, polled every 50 ms: a probe listing can take a second on a busy
        # machine, and the first picture follows the window by only a second.
        self.assertTrue(wait_until(lambda: s.x_windows(SAVER_CAPTION) or not process.alive(), 30, 0.05)
                        and process.alive(), "the show's window did not open")
        shown_at = time.monotonic()
        first = s.screenshot()
        return process, first, shown_at

    def wait_composed(self, rect, picture_size, shown_at, name):
        """Screenshots until most of the composition shows (the wipe may still run), then one
        more once the longest wipe is surely over; returns it and the seconds until the first."""
        s = self.session
        deadline = shown_at + COMPOSE_TIMEOUT
        shot = None
        while time.monotonic() < deadline:
            shot = s.screenshot()
            if match_fraction(shot, rect, picture_size) > 0.75:
                seconds = time.monotonic() - shown_at
                time.sleep(2.5)
                shot = s.screenshot(save_as=name)
                # Only the three discs of the effect animation may cover the composition now.
                self.assertGreater(match_fraction(shot, rect, picture_size), 0.85)
                return shot, seconds
            time.sleep(0.2)
        s.save_artifact(shot, name)
        self.fail("the picture was not composed as expected within %d s" % COMPOSE_TIMEOUT)

    @staticmethod
    def pattern_hits(shot):
        hits = 0
        for i, colour in enumerate(BARS):
            hits += close(shot.getpixel((i * 128 + 64, HEIGHT // 4)), colour, 8)
            hits += close(shot.getpixel((i * 128 + 64, 3 * HEIGHT // 4)), BARS[7 - i], 8)
        return hits

    def assert_pattern(self, shot):
        self.assertEqual(self.pattern_hits(shot), 16, "the first screenshot does not show the desktop pattern")

    def edges_over_frames(self, ys, edges, first, enough, seconds=10.0):
        """Edge columns of each row in `ys`, one list per row with an entry per screenshot, taken
        until more than `enough` rows have shown exactly `edges` in some screenshot. The discs stand
        still while a picture change runs (a second or more), so a few frames close together can
        all show one disc across the same rows; over several seconds every row comes clear."""
        shots, rows = [first], [[edge_columns(first, y)] for y in ys]
        deadline = time.monotonic() + seconds
        while sum(edges in row for row in rows) <= enough and time.monotonic() < deadline:
            time.sleep(0.3)
            shot = self.session.screenshot()
            shots.append(shot)
            for row, y in zip(rows, ys):
                row.append(edge_columns(shot, y))
        return rows, shots

    def test_actual_size_opens_on_the_desktop_and_wipes_the_picture_in(self):
        process, first, shown_at = self.start_show(quadrant_picture(800, 600), 0)
        self.session.save_artifact(first, "show_first_screen.png")
        self.assert_pattern(first)
        shot, seconds = self.wait_composed((112, 84, 800, 600), (800, 600), shown_at, "show_actual_size.png")
        print("actual size: composed %.2f s after the window appeared" % seconds)
        self.assertGreater(seconds, 0.9, "the first picture came before the clock's first tick")
        # A row counts when some screenshot shows the picture's edges there (see edges_over_frames).
        ys = range(100, 680, 20)
        rows, shots = self.edges_over_frames(ys, (112, 912), shot, len(ys) // 2)
        self.assertGreater(sum((112, 912) in row for row in rows), len(rows) // 2, rows)
        def corner_clear(image):
            return close(image.getpixel((5, 5)), RED) or close(image.getpixel((1018, 762)), RED)
        self.assertTrue(any(corner_clear(image) for image in shots)
                        or wait_until(lambda: corner_clear(self.session.screenshot()), 10, 0.3),
                        "no screenshot shows the background in a corner")

        # A mouse move leaves the show running; a key ends it at once.
        self.session.move(100, 100)
        self.session.move(700, 500)
        self.assertIsNone(process.wait(1.5), "a mouse move ended the show")
        started = time.monotonic()
        self.session.key("a")
        self.assertEqual(process.wait(5), 0, "a key did not end the show")
        self.assertLess(time.monotonic() - started, END_WITHIN)

    def test_fitted_portrait_picture_fills_the_height(self):
        process, _, shown_at = self.start_show(quadrant_picture(600, 800), 1, suffix="gif")
        shot, _ = self.wait_composed((224, 0, 576, 768), (600, 800), shown_at, "show_fitted.png")
        # The discs may lie across many of the sampled rows at one moment; they move on, so a row
        # counts when some screenshot shows the picture's edges there.
        ys = range(20, 760, 20)
        rows, _ = self.edges_over_frames(ys, (224, 800), shot, len(ys) * 3 // 4)
        matching = [row for row in rows if (224, 800) in row]
        self.assertGreater(len(matching), len(rows) * 3 // 4, rows)
        started = time.monotonic()
        self.session.click(300, 300)
        self.assertEqual(process.wait(5), 0, "a click did not end the show")
        self.assertLess(time.monotonic() - started, END_WITHIN)

    def test_fitted_wide_jpeg_overhangs_top_and_bottom(self):
        process, _, shown_at = self.start_show(quadrant_picture(1000, 900), 1, suffix="jpg")
        self.wait_composed((0, -76, 1024, 921), (1000, 900), shown_at, "show_fitted_overhang.png")
        self.session.key("F10")  # a system key ends the show too
        self.assertEqual(process.wait(5), 0, "F10 did not end the show")

    def test_picture_loader_decodes_every_format_and_refuses_bad_files(self):
        s = self.session
        folder = s.program_folder(name="formats")
        base = Image.new("RGB", (64, 48), (200, 40, 40))
        base.paste((40, 200, 40), (0, 0, 8, 8))
        base.save(folder / "a.bmp")
        base.save(folder / "b_baseline.jpg", quality=95)
        base.save(folder / "c_progressive.jpg", quality=95, progressive=True)
        base.convert("CMYK").save(folder / "d_cmyk.jpg", quality=95)
        base.convert("P").save(folder / "e_animated.gif", save_all=True, loop=0, duration=100,
                               append_images=[Image.new("RGB", (64, 48), (0, 0, 255)).convert("P")])
        (folder / "f_plain.wmf").write_bytes(metafile(200, 100, placeable=False))
        (folder / "g_placeable.wmf").write_bytes(metafile(200, 100, placeable=True))
        jpeg = (folder / "b_baseline.jpg").read_bytes()
        (folder / "h_truncated.jpg").write_bytes(jpeg[:len(jpeg) // 2])
        (folder / "i_damaged.gif").write_bytes(b"GIF89a\x40\x00\x30\x00" + bytes(20))
        (folder / "j_too_wide.bmp").write_bytes(
            b"BM" + struct.pack("<IIII", 0, 0, 54, 40) + struct.pack("<iiHH", 20000, 100, 1, 24) + bytes(24))
        names = ["a.bmp", "b_baseline.jpg", "c_progressive.jpg", "d_cmyk.jpg", "e_animated.gif",
                 "f_plain.wmf", "g_placeable.wmf", "h_truncated.jpg", "i_damaged.gif", "j_too_wide.bmp",
                 "missing.jpg"]
        shutil.copy2(config.windows_build_dir() / "picture_check.exe", folder)
        result = s.wine(folder / "picture_check.exe", [s.windows_path(folder / n) for n in names])
        lines = dict(zip(names, result.stdout.splitlines()))
        red, green, grey = (200, 40, 40), (40, 200, 40), (192, 192, 192)

        def parse(line):
            w, h, centre, corner = line.split()
            return int(w), int(h), tuple(map(int, centre.split(","))), tuple(map(int, corner.split(",")))

        for name in names[:5]:
            with self.subTest(name=name):
                w, h, centre, corner = parse(lines[name])
                self.assertEqual((w, h), (64, 48))
                self.assertTrue(close(centre, red, 48), centre)  # the GIF's first frame, not the blue one
                self.assertTrue(close(corner, green, 48), corner)  # chroma subsampling, GIF palette
        for name in names[5:7]:
            with self.subTest(name=name):
                w, h, centre, corner = parse(lines[name])
                self.assertEqual((w, h), (200, 100))  # sized from the header at 96 dpi
                self.assertEqual(centre, grey)  # unpainted: the picture box's light grey
                self.assertEqual(corner, (0, 255, 0))
        for name in names[7:]:
            with self.subTest(name=name):
                self.assertEqual(lines.get(name), "unloadable")

    def test_cursor_is_hidden_with_s_and_left_alone_without_arguments(self):
        cursor = Cursor(self.session.display)
        for args, visible in (("/s", False), ("", True)):
            with self.subTest(args=args):
                process, _, _ = self.start_show(quadrant_picture(64, 64), 0, args=args)
                self.session.move(400, 300)
                if cursor.visible() is None:
                    self.skipTest("XFixes is not available to read the cursor")
                # Wine sets the X cursor when it handles the move, which a busy machine delays:
                # wait for the expected state, then it must hold.
                wait_until(lambda: cursor.visible() == visible, 5, 0.05)
                states = []
                for _ in range(10):
                    states.append(cursor.visible())
                    time.sleep(0.1)
                self.assertEqual(states, [visible] * 10)
                self.session.click(400, 300, button=3)  # any button ends it
                self.assertEqual(process.wait(5), 0)
                self.session.wait_no_window(SAVER_CAPTION, 5)


if __name__ == "__main__":
    unittest.main()
