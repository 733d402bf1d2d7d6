"""Xvfb on a free display number from a high range, so tests running side by side on one
machine (and people's own displays below 200) never meet. The screen's memory is a file
(Xvfb -fbdir, XWD format), so a screenshot is a read of that file rather than a round trip
through the X server: 30 ms instead of a second at 3840x2160.
"""
import os
import random
import select
import shutil
import struct
import subprocess
import tempfile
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
    """A running Xvfb; `display` is ":N"; `capture()` gives the screen as a PIL RGB image."""

    def __init__(self, width, height, depth=24):
        self.width, self.height = width, height
        self._fbdir = tempfile.mkdtemp(prefix="vantor-e2e-screen-")
        self.framebuffer = os.path.join(self._fbdir, "Xvfb_screen0")
        candidates = [n for n in DISPLAY_RANGE if not _display_in_use(n)]
        random.shuffle(candidates)
        for number in candidates[:20]:
            read_fd, write_fd = os.pipe()
            try:
                process = Process(
                    ["Xvfb", ":%d" % number, "-screen", "0", "%dx%dx%d" % (width, height, depth),
                     "-nolisten", "tcp", "-noreset", "-nocursor", "-fbdir", self._fbdir, "-displayfd", str(write_fd)],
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

    def capture(self):
        from PIL import Image
        with open(self.framebuffer, "rb") as f:
            header = f.read(100)
            (header_size, _, pixmap_format, _, width, height, _, byte_order, _, _, _, bits_per_pixel,
             bytes_per_line, _, red_mask, green_mask, blue_mask, _, _, colours) = struct.unpack(">20I", header[:80])
            if (pixmap_format, bits_per_pixel, byte_order, red_mask, green_mask, blue_mask) != \
                    (2, 32, 0, 0xFF0000, 0xFF00, 0xFF) or (width, height) != (self.width, self.height):
                raise RuntimeError("unexpected Xvfb framebuffer layout in %s" % self.framebuffer)
            f.seek(header_size + colours * 12)  # the colour map (12 bytes an entry) comes first
            pixels = f.read(bytes_per_line * height)
        # 32-bit pixels, least significant byte first: B, G, R, unused.
        return Image.frombuffer("RGBX", (width, height), pixels, "raw", "BGRX", bytes_per_line, 1).convert("RGB")

    def stop(self):
        self._process.kill()
        shutil.rmtree(self._fbdir, ignore_errors=True)
