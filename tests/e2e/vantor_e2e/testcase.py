"""A unittest base class whose tests share one Session per class (Xvfb and Wine start once)."""
import unittest

from .session import Session


class SessionTestCase(unittest.TestCase):
    """Subclasses set `screen_size` (of each monitor), `audio` and `monitors`; their tests use
    `self.session`."""

    screen_size = (1024, 768)
    audio = False
    monitors = 1

    @classmethod
    def setUpClass(cls):
        super().setUpClass()
        session = Session(cls.screen_size[0], cls.screen_size[1], audio=cls.audio, monitors=cls.monitors)
        cls.session = session.__enter__()
        # A class cleanup runs even when a subclass's own setUpClass fails after this one.
        cls.addClassCleanup(session.__exit__, None, None, None)
