"""The Command button as a user meets it, under Wine: tests/win32/button_sheet's test window holds
buttons 1 and 2 and a disabled button 3 and reports every click. A click raises Click, a press
dragged off does not, a disabled button never does; Tab reaches the next button and Space and
Enter click it; the orange mouse-over ring shows and goes again within the 100 ms leave check."""
import shutil
import time
import unittest

import numpy as np

from vantor_e2e import Session, wait_until

TOOL = "button_sheet.exe"
CAPTION = "Vantor button test"
TIMEOUT = 20.0
CLICK_TIMEOUT = 10.0  # seconds for a click to be reported; only stops a hang
RING_TIMEOUT = 3.0    # seconds for the ring to be repainted after the pointer came or went


class CommandButtonTest(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.session = Session(640, 480).__enter__()
        s = cls.session
        folder = s.program_folder(name="buttons")
        shutil.copy2(s.build_dir / TOOL, folder / TOOL)
        cls.report = folder / "report.txt"
        cls.process = s.start(folder, ["--window", s.windows_path(cls.report)], program=TOOL)
        deadline = time.monotonic() + TIMEOUT
        cls.buttons = {}
        while len(cls.buttons) < 3 and time.monotonic() < deadline:
            cls.buttons = {int(w[1]): [int(v) for v in w[2:6]] for w in cls.lines() if w[0] == "button"}
            time.sleep(0.1)
        if len(cls.buttons) < 3 or s.wait_window(CAPTION, TIMEOUT) is None:
            cls.tearDownClass()
            raise RuntimeError("the button test window did not appear")
        time.sleep(0.5)

    @classmethod
    def tearDownClass(cls):
        cls.process.kill()
        cls.session.__exit__(None, None, None)

    @classmethod
    def lines(cls):
        return [l.split() for l in cls.report.read_text("utf-8").splitlines()] if cls.report.exists() else []

    def clicks(self):
        return [int(w[1]) for w in self.lines() if w[0] == "click"]

    def centre(self, button):
        l, t, r, b = self.buttons[button]
        return (l + r) // 2, (t + b) // 2

    def new_clicks(self, action, expected=0, settle=0.6):
        """The clicks reported after `action`: waits until `expected` of them have come (a busy
        machine reports late), then `settle` seconds more for any further one."""
        before = len(self.clicks())
        action()
        wait_until(lambda: len(self.clicks()) - before >= expected, CLICK_TIMEOUT, 0.05)
        time.sleep(settle)
        return self.clicks()[before:]

    def ring_pixel(self, button):
        """The ring's second pixel column, halfway down the left edge of the button."""
        l, t, r, b = self.buttons[button]
        return np.asarray(self.session.screenshot())[(t + b) // 2, l + 1].astype(int)

    def test_1_a_click_raises_click_once(self):
        s = self.session
        self.assertEqual(self.new_clicks(lambda: s.click(*self.centre(1)), 1), [1])

    def test_2_a_press_dragged_off_raises_nothing(self):
        s = self.session

        def drag_off():
            s.move(*self.centre(2))
            time.sleep(0.3)
            s.xdotool("mousedown", 1)
            time.sleep(0.3)
            s.move(300, 300)
            time.sleep(0.4)  # the leave check runs every 100 ms
            s.xdotool("mouseup", 1)

        self.assertEqual(self.new_clicks(drag_off), [])

    def test_3_a_disabled_button_raises_nothing(self):
        s = self.session
        self.assertEqual(self.new_clicks(lambda: s.click(*self.centre(3))), [])

    def test_4_tab_reaches_the_next_button_and_space_and_enter_click_it(self):
        s = self.session
        # The click gives button 1 the focus; it must be reported before the keys are counted.
        self.assertEqual(self.new_clicks(lambda: s.click(*self.centre(1)), 1), [1])
        s.move(390, 70)  # off the buttons but on the window, which then gets the keys (no WM)
        time.sleep(0.3)
        self.assertEqual(self.new_clicks(lambda: s.key("Tab")), [])
        self.assertEqual(self.new_clicks(lambda: s.key("space"), 1), [2])
        self.assertEqual(self.new_clicks(lambda: s.key("Return"), 1), [2])
        self.assertEqual(self.new_clicks(lambda: s.key("Tab")), [], "the disabled button is skipped")
        self.assertEqual(self.new_clicks(lambda: s.key("space"), 1), [1])

    def wait_ring(self, button, orange):
        """The ring pixel once it is (or is not) orange, waiting out a busy machine's repaint; the
        last one seen otherwise."""
        deadline = time.monotonic() + RING_TIMEOUT
        while True:
            r, g, b = self.ring_pixel(button)
            if (r > b + 80) == orange or time.monotonic() > deadline:
                return r, g, b
            time.sleep(0.05)

    def test_5_the_mouse_over_look_comes_and_goes(self):
        s = self.session
        s.move(300, 300)
        r, g, b = self.wait_ring(2, orange=False)
        self.assertFalse(r > b + 80, "orange before the mouse came: %r" % ((r, g, b),))
        s.move(*self.centre(2))
        r, g, b = self.wait_ring(2, orange=True)
        s.screenshot(save_as="command_button_mouse_over.png")
        self.assertGreater(r, b + 80, "no orange glow with the mouse over: %r" % ((r, g, b),))
        s.move(300, 300)
        r, g, b = self.wait_ring(2, orange=False)
        self.assertFalse(r > b + 80, "the glow stayed after the mouse left: %r" % ((r, g, b),))


if __name__ == "__main__":
    unittest.main()
