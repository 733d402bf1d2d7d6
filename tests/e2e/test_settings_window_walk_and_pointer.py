"""The settings window of the real vantor.scr under Wine, where only the real window shows it:
closing it during a folder walk ends the program at once, the list shows the window's own
pointing hand (read back from the X server), and the link without an address is plain text
with the ordinary pointer."""
import ctypes
import time
import unittest

from vantor_e2e import SessionTestCase
from vantor_e2e.folder_walk import CAPTION, choose_folder, picture_tree

TREE = "/tmp/vantorwalktree"  # the catalogue benchmark's tree; walking it takes a second or more
PANEL = 12


class _CursorImage(ctypes.Structure):
    _fields_ = [("x", ctypes.c_short), ("y", ctypes.c_short), ("width", ctypes.c_ushort),
                ("height", ctypes.c_ushort), ("xhot", ctypes.c_ushort), ("yhot", ctypes.c_ushort),
                ("cursor_serial", ctypes.c_ulong), ("pixels", ctypes.POINTER(ctypes.c_ulong)),
                ("atom", ctypes.c_ulong), ("name", ctypes.c_char_p)]


def x_cursor(display):
    """(width, height, hot x, hot y, rows of ARGB) of the pointer the X server shows now."""
    x11, xfixes = ctypes.CDLL("libX11.so.6"), ctypes.CDLL("libXfixes.so.3")
    x11.XOpenDisplay.restype = ctypes.c_void_p
    x11.XOpenDisplay.argtypes = [ctypes.c_char_p]
    x11.XCloseDisplay.argtypes = [ctypes.c_void_p]
    x11.XFree.argtypes = [ctypes.c_void_p]
    xfixes.XFixesGetCursorImage.restype = ctypes.POINTER(_CursorImage)
    xfixes.XFixesGetCursorImage.argtypes = [ctypes.c_void_p]
    connection = x11.XOpenDisplay(display.encode())
    if not connection:
        raise RuntimeError("cannot open X display %s" % display)
    try:
        found = xfixes.XFixesGetCursorImage(connection)
        image = found.contents
        w, h = image.width, image.height
        rows = [[image.pixels[y * w + x] & 0xFFFFFFFF for x in range(w)] for y in range(h)]
        result = (w, h, image.xhot, image.yhot, rows)
        x11.XFree(ctypes.cast(found, ctypes.c_void_p))
        return result
    finally:
        x11.XCloseDisplay(connection)


def has_ink(image, rect, darkness=100):
    region = image.crop(rect).convert("L")
    return min(region.getdata()) < darkness


class SettingsWindowWalkAndPointerTest(SessionTestCase):
    def open(self):
        s = self.session
        process = s.start(s.program_folder(), "/c")
        self.addCleanup(process.kill)
        window = s.wait_window(CAPTION, 20)
        self.assertIsNotNone(window, "the settings window did not open")
        time.sleep(1.5)  # the opening animation
        window = s.wait_window(CAPTION, 5)
        ok = window.child(text="設定")
        origin = (ok.rect[0] - 408, ok.rect[1] - 448)
        return process, window, origin

    def test_closing_during_a_folder_walk_ends_the_program_at_once(self):
        s = self.session
        picture_tree(TREE)
        s.env["WINEDEBUG"] = "warn+debugstr"  # the window reports a walk it saw to its end
        self.addCleanup(s.env.__setitem__, "WINEDEBUG", "-all")
        process, window, origin = self.open()
        x, y = origin[0] + PANEL + 112, origin[1] + PANEL + 44  # the count label
        count = (x + 2, y + 2, x + 58, y + 15)
        choose_folder(s, window, TREE)
        # The walk runs while its count changes on screen (a leftover of the dialog would not).
        previous = s.screenshot().crop(count).tobytes()
        deadline = time.monotonic() + 20
        while time.monotonic() < deadline:
            time.sleep(0.06)
            shot = s.screenshot()
            now = shot.crop(count).tobytes()
            if now != previous and has_ink(shot, count):
                break
            previous = now
        else:
            self.fail("the count did not run during the walk")
        s.key("alt+F4", window=CAPTION)  # the system's close, as the close box gives it
        # (Any close takes this Wine about 2 s to finish: it waits for X to withdraw the windows.)
        self.assertEqual(process.wait(10), 0)
        # A walk that went on after the close would have reached its end and reported it.
        log = process.log_path.read_text("utf-8", "replace")
        self.assertNotIn("folder choice listed", log, "the walk went on to its end after the window closed")

    def test_list_shows_the_own_hand_and_the_link_without_address_is_plain(self):
        s = self.session
        process, window, origin = self.open()
        listbox = next(c for c in window.children if c.class_name == "ListBox")
        s.move(*listbox.center)
        time.sleep(0.4)
        width, height, hot_x, hot_y, rows = x_cursor(s.display)
        self.assertEqual((width, height, hot_x, hot_y), (32, 32, 12, 1), "not the window's own hand over the list")
        opaque = lambda p: p >> 24 != 0
        self.assertTrue(opaque(rows[1][12]) and rows[1][12] & 0xFFFFFF == 0, "the fingertip is the hot spot")
        self.assertFalse(any(opaque(p) for p in rows[0]))
        self.assertEqual(rows[5][12] & 0xFFFFFF, 0xFFFFFF, "white inside the finger")

        s.move(origin[0] + 300, origin[1] + 300)  # the bare panel: the ordinary pointer
        time.sleep(0.4)
        plain = x_cursor(s.display)
        s.move(origin[0] + 184 + 20, origin[1] + 452 + 6)  # the link's caption, no address built in
        time.sleep(0.4)
        self.assertEqual(x_cursor(s.display)[:4], plain[:4], "the link without an address shows a hand")
        shot = s.screenshot(save_as="settings_window_plain_link.png")
        link = shot.crop((origin[0] + 184, origin[1] + 452, origin[0] + 184 + 140, origin[1] + 452 + 15))
        pixels = list(link.getdata())
        self.assertTrue(any(max(p) < 100 for p in pixels), "the link's caption is not drawn")
        self.assertFalse(any(b > r + 60 and b > 120 for r, g, b in pixels), "the caption is drawn as a link (blue)")
        # No underline: no row of the caption is dark across most of its width.
        dark_rows = [sum(1 for x in range(link.width) if max(link.getpixel((x, y))) < 100) for y in range(link.height)]
        self.assertLess(max(dark_rows), link.width // 2, "the caption is underlined")
        s.click(origin[0] + 184 + 20, origin[1] + 452 + 6)  # does nothing: the window stays, nothing opens
        time.sleep(1.0)
        self.assertEqual([w.caption for w in s.visible_windows(children=False)], [CAPTION])
        s.close_window(CAPTION)
        self.assertEqual(process.wait(10), 0)


if __name__ == "__main__":
    unittest.main()
