"""Xvfb on a free display number from a high range, so tests running side by side on one
machine (and people's own displays below 200) never meet."""
import os
import random
import select
import subprocess
import time

from .processes import Process

DISPLAY_RANGE = range(200, 400)
START_TIMEOUT = 10.0


def _display_in_use(number):
    return (os.path.exists("/tmp/.X%d-lock" % number)
            or os.path.exists("/tmp/.X11-unix/X%d" % number))


def _wait_ready(process, read_fd):
    """Xvfb writes its display number to -displayfd once it accepts connections."""
    deadline = time.monotonic() + START_TIMEOUT
    text = b""
    while time.monotonic() < deadline and process.alive():
        ready, _, _ = select.select([read_fd], [], [], 0.1)
        if ready:
            chunk = os.read(read_fd, 64)
            if not chunk:
                break
            text += chunk
            if text.endswith(b"\n"):
                return True
    return False


class VirtualScreen:
    """A running Xvfb; `display` is ":N"."""

    def __init__(self, width, height, depth=24):
        self.width, self.height = width, height
        candidates = [n for n in DISPLAY_RANGE if not _display_in_use(n)]
        random.shuffle(candidates)
        for number in candidates[:20]:
            read_fd, write_fd = os.pipe()
            try:
                process = Process(
                    ["Xvfb", ":%d" % number, "-screen", "0", "%dx%dx%d" % (width, height, depth),
                     "-nolisten", "tcp", "-noreset", "-displayfd", str(write_fd)],
                    env=dict(os.environ), stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL,
                    pass_fds=(write_fd,))
            finally:
                os.close(write_fd)
            try:
                ready = _wait_ready(process, read_fd)
            finally:
                os.close(read_fd)
            if ready:
                self.number = number
                self.display = ":%d" % number
                self._process = process
                return
            process.kill()  # lost the race for this number to someone else: try another
        raise RuntimeError("could not start Xvfb on any free display in %s" % DISPLAY_RANGE)

    def stop(self):
        self._process.kill()
