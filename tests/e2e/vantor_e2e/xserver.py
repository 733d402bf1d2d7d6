"""Xvfb on a free display number from a high range, so tests running side by side on one
machine (and people's own displays below 200) never meet. The screen's memory is a file
(Xvfb -fbdir, XWD format), so a screenshot is a read of that file rather than a round trip
through the X server: 30 ms instead of a second at 3840x2160.
"""
import ctypes
import ctypes.util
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


def _start_on_free_display(command_for):
    """Starts the X server that command_for(number) gives on a free display number, trying
    another number when a race for one is lost: (number, process), or None when none started."""
    candidates = [n for n in DISPLAY_RANGE if not _display_in_use(n)]
    random.shuffle(candidates)
    for number in candidates[:20]:
        read_fd, write_fd = os.pipe()
        try:
            process = Process(command_for(number) + ["-displayfd", str(write_fd)],
                              env=dict(os.environ), stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL,
                              pass_fds=(write_fd,))
        finally:
            os.close(write_fd)
        try:
            ready = _wait_ready(process, read_fd)
        finally:
            os.close(read_fd)
        if ready:
            return number, process
        process.kill()  # lost the race for this number to someone else: try another
    return None


class VirtualScreen:
    """A running Xvfb; `display` is ":N"; `capture()` gives the screen as a PIL RGB image."""

    def __init__(self, width, height, depth=24):
        self.width, self.height = width, height
        self._fbdir = tempfile.mkdtemp(prefix="vantor-e2e-screen-")
        self.framebuffer = os.path.join(self._fbdir, "Xvfb_screen0")
        started = _start_on_free_display(lambda number: [
            "Xvfb", ":%d" % number, "-screen", "0", "%dx%dx%d" % (width, height, depth),
            "-nolisten", "tcp", "-noreset", "-nocursor", "-fbdir", self._fbdir])
        if started is None:
            raise RuntimeError("could not start Xvfb on any free display in %s" % DISPLAY_RANGE)
        self.number, self._process = started
        self.display = ":%d" % self.number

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


XORG_CONFIG = """\
Section "ServerFlags"
  Option "AutoAddDevices" "false"
  Option "AutoEnableDevices" "false"
  Option "DontVTSwitch" "true"
EndSection
Section "Device"
  Identifier "dummy"
  Driver "dummy"
  VideoRam 512000
EndSection
Section "Monitor"
  Identifier "monitor"
  HorizSync 1.0-10000.0
  VertRefresh 1.0-200.0
  Modeline "{mode}" {modeline}
EndSection
Section "Screen"
  Identifier "screen"
  Device "dummy"
  Monitor "monitor"
  DefaultDepth 24
  SubSection "Display"
    Depth 24
    Virtual {virtual_width} {height}
  EndSubSection
EndSection
"""


def _modeline(width, height, refresh=30):
    """A mode the dummy driver accepts at any size: blanking as small as it allows and a refresh
    rate low enough to keep the pixel clock within its limit at 3840x2160."""
    h_total, v_total = width + 160, height + 30
    clock = h_total * v_total * refresh / 1e6
    return "%.2f %d %d %d %d %d %d %d %d -hsync +vsync" % (
        clock, width, width + 48, width + 80, h_total, height, height + 3, height + 8, v_total)


class MonitorsScreen:
    """Xorg with the dummy driver and `count` (1 or 2) RandR outputs of width x height side by
    side, the left one primary: with two Wine sees two monitors, (0, 0)-(w, h) and (w, 0)-(2w, h),
    provided the prefix's wineserver starts after the layout is set (Session stops it before it
    starts the screen). Same interface as VirtualScreen; `width` is the whole screen's,
    `monitors` the areas (left, top, right, bottom). Screenshots ask the X server (XGetImage)."""

    def __init__(self, width, height, count=2):
        if count not in (1, 2):
            raise ValueError("one or two monitors, not %r" % count)
        self.width, self.height = count * width, height
        self.monitors = [(k * width, 0, (k + 1) * width, height) for k in range(count)]
        self._folder = tempfile.mkdtemp(prefix="vantor-e2e-xorg-")
        mode = "%dx%d" % (width, height)
        config = os.path.join(self._folder, "xorg.conf")
        with open(config, "w") as f:
            f.write(XORG_CONFIG.format(mode=mode, modeline=_modeline(width, height),
                                       virtual_width=self.width, height=height))
        started = _start_on_free_display(lambda number: [
            "Xorg", ":%d" % number, "-config", config, "-noreset", "-nolisten", "tcp",
            "-logfile", os.path.join(self._folder, "xorg.log")])
        if started is None:
            raise RuntimeError("could not start Xorg (dummy driver) on any free display in %s; are "
                               "xserver-xorg-core and xserver-xorg-video-dummy installed?" % DISPLAY_RANGE)
        self.number, self._process = started
        self.display = ":%d" % self.number
        try:
            self._xrandr("--newmode", mode, *_modeline(width, height).split(), check=False)
            outputs = ["DUMMY%d" % k for k in range(count)]
            for output in outputs:
                self._xrandr("--addmode", output, mode, check=False)
            placing = ["--output", "DUMMY0", "--mode", mode, "--pos", "0x0", "--primary"]
            if count == 2:
                placing += ["--output", "DUMMY1", "--mode", mode, "--pos", "%dx0" % width]
            self._xrandr(*placing)
            listed = self._xrandr("--listmonitors").decode()
            if "Monitors: %d" % count not in listed:
                raise RuntimeError("xrandr did not give %d monitors:\n%s" % (count, listed))
        except BaseException:
            self.stop()
            raise

    def xrandr(self, *args):
        """Runs xrandr on this screen (to change the monitors while a program runs)."""
        return self._xrandr(*args)

    def _xrandr(self, *args, check=True):
        result = subprocess.run(["xrandr"] + list(args), env=dict(os.environ, DISPLAY=self.display),
                                stdout=subprocess.PIPE, stderr=subprocess.STDOUT, timeout=30)
        if check and result.returncode != 0:
            raise RuntimeError("xrandr %s failed: %s" % (" ".join(args), result.stdout.decode(errors="replace")))
        return result.stdout

    def capture(self):
        """The whole screen as it is now (its size follows xrandr's changes)."""
        return _x_root_image(self.display)

    def stop(self):
        if getattr(self, "_process", None) is not None:
            self._process.kill()
        shutil.rmtree(self._folder, ignore_errors=True)


class _XImage(ctypes.Structure):
    _fields_ = [("width", ctypes.c_int), ("height", ctypes.c_int), ("xoffset", ctypes.c_int),
                ("format", ctypes.c_int), ("data", ctypes.c_void_p), ("byte_order", ctypes.c_int),
                ("bitmap_unit", ctypes.c_int), ("bitmap_bit_order", ctypes.c_int),
                ("bitmap_pad", ctypes.c_int), ("depth", ctypes.c_int), ("bytes_per_line", ctypes.c_int),
                ("bits_per_pixel", ctypes.c_int), ("red_mask", ctypes.c_ulong),
                ("green_mask", ctypes.c_ulong), ("blue_mask", ctypes.c_ulong)]


def _x_root_image(display):
    """The root window's pixels in one XGetImage (ImageMagick's import takes seconds here)."""
    from PIL import Image
    x11 = ctypes.CDLL(ctypes.util.find_library("X11"))
    x11.XOpenDisplay.restype = ctypes.c_void_p
    x11.XOpenDisplay.argtypes = [ctypes.c_char_p]
    x11.XDefaultRootWindow.restype = ctypes.c_ulong
    x11.XDefaultRootWindow.argtypes = [ctypes.c_void_p]
    x11.XGetImage.restype = ctypes.POINTER(_XImage)
    x11.XGetImage.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_int, ctypes.c_int, ctypes.c_uint,
                              ctypes.c_uint, ctypes.c_ulong, ctypes.c_int]
    x11.XCloseDisplay.argtypes = [ctypes.c_void_p]
    unsigned = ctypes.c_uint
    x11.XGetGeometry.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.POINTER(ctypes.c_ulong),
                                 ctypes.POINTER(ctypes.c_int), ctypes.POINTER(ctypes.c_int),
                                 ctypes.POINTER(unsigned), ctypes.POINTER(unsigned), ctypes.POINTER(unsigned),
                                 ctypes.POINTER(unsigned)]
    x11.XFree.argtypes = [ctypes.c_void_p]
    connection = x11.XOpenDisplay(display.encode())
    if not connection:
        raise RuntimeError("cannot open X display %s" % display)
    try:
        root = x11.XDefaultRootWindow(connection)
        parent, x, y = ctypes.c_ulong(), ctypes.c_int(), ctypes.c_int()
        w, h, border, depth = unsigned(), unsigned(), unsigned(), unsigned()
        x11.XGetGeometry(connection, root, ctypes.byref(parent), ctypes.byref(x), ctypes.byref(y), ctypes.byref(w),
                         ctypes.byref(h), ctypes.byref(border), ctypes.byref(depth))
        width, height = w.value, h.value
        image = x11.XGetImage(connection, root, 0, 0, width, height, 0xFFFFFFFF, 2)  # AllPlanes, ZPixmap
        if not image:
            raise RuntimeError("XGetImage failed on %s" % display)
        try:
            ximage = image.contents
            if (ximage.bits_per_pixel, ximage.red_mask, ximage.green_mask, ximage.blue_mask,
                    ximage.byte_order) != (32, 0xFF0000, 0xFF00, 0xFF, 0):
                raise RuntimeError("unexpected X image layout on %s" % display)
            pixels = ctypes.string_at(ximage.data, ximage.bytes_per_line * ximage.height)
            stride = ximage.bytes_per_line
        finally:
            x11.XFree(ctypes.cast(image.contents.data, ctypes.c_void_p))
            x11.XFree(ctypes.cast(image, ctypes.c_void_p))
    finally:
        x11.XCloseDisplay(connection)
    return Image.frombuffer("RGBX", (width, height), pixels, "raw", "BGRX", stride, 1).convert("RGB")
