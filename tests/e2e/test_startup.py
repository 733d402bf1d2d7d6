"""Start-up of the real vantor.scr under Wine: which modes end at once, the message of saver mode
without pictures, and the refusal to run beside an open saver or settings window."""
import unittest

from vantor_e2e import PROGRAM_FILE_NAME, SessionTestCase
from vantor_e2e.pixels import distinct_glyph_count

SAVER_CAPTION = "Vantor_Main"
SETTINGS_CAPTION = "○　ヴァントール　○"
MESSAGE_CAPTION = "ヴァントール"
NO_PICTURES_MESSAGE = "設定画面で画像を指定して下さい！！"
QUICK_END = 10.0  # seconds: "at once", with room for a slow machine's Wine start-up
APPEAR_TIMEOUT = 30.0  # seconds for the message box to appear; only stops a hang


class StartupTest(SessionTestCase):
    screen_size = (1024, 768)

    def assert_folder_untouched(self, folder):
        self.assertEqual(sorted(p.name for p in folder.iterdir()), [PROGRAM_FILE_NAME],
                         "start-up wrote into the program folder")

    def test_password_mode_and_a_lone_letter_end_at_once_showing_nothing(self):
        for args in ("/a", "s"):
            with self.subTest(args=args):
                folder = self.session.program_folder()
                code, seen = self.session.watch(self.session.start(folder, args), QUICK_END)
                self.assertEqual(code, 0, "did not end within %s s" % QUICK_END)
                self.assertEqual([w.caption for w in seen], [])
                self.assert_folder_untouched(folder)

    def test_saver_mode_without_pictures_shows_the_message_until_dismissed(self):
        s = self.session
        for args, dismiss in (("/s", "Enter"), ("", "click OK")):
            with self.subTest(args=args, dismiss=dismiss):
                folder = s.program_folder()
                process = s.start(folder, args)
                self.addCleanup(process.kill)
                box = s.wait_window(MESSAGE_CAPTION, APPEAR_TIMEOUT)
                self.assertIsNotNone(box, "no message box appeared")
                self.assertIn(NO_PICTURES_MESSAGE, box.texts())
                ok = box.child(text="OK", class_name="Button")
                self.assertIsNotNone(ok, "the message box has no OK button: %r" % box.texts())
                self.assertEqual([c.text for c in box.children if c.class_name == "Button"], ["OK"])
                shot = s.screenshot(save_as="startup_message_%s.png" % (args.strip("/") or "empty"))
                text = box.child(text=NO_PICTURES_MESSAGE)
                self.assertGreaterEqual(distinct_glyph_count(shot, text.rect), 8,
                                        "the message is drawn as boxes: no Japanese font")
                self.assertIsNone(process.wait(1.0), "ended before the message was dismissed")

                if dismiss == "Enter":
                    s.key("Return", window=MESSAGE_CAPTION)
                else:
                    s.click(*ok.center)
                self.assertEqual(process.wait(QUICK_END), 0, "did not end after the message")
                self.assertTrue(s.wait_no_window(MESSAGE_CAPTION, 5.0))
                self.assert_folder_untouched(folder)

    def test_every_mode_ends_silently_beside_an_open_saver_or_settings_window(self):
        s = self.session
        for caption in (SAVER_CAPTION, SETTINGS_CAPTION):
            with s.hold_window(caption) as held:
                # The held window is a real pane for /p: without the test the program would
                # show its preview inside it and live on.
                for args in ("/s", "", "/c", "/a", "/p %d" % held):
                    with self.subTest(held=caption, args=args):
                        folder = s.program_folder()
                        code, seen = s.watch(s.start(folder, args), QUICK_END)
                        self.assertEqual(code, 0, "did not end within %s s" % QUICK_END)
                        self.assertEqual([w.caption for w in seen if w.caption != caption], [])
                        self.assert_folder_untouched(folder)


if __name__ == "__main__":
    unittest.main()
