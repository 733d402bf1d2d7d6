"""Records a virtual screen in real time and writes the recording as an animated GIF whose frame
durations are the measured times between captures, so it plays exactly as long as it was
recorded (a late capture gets a longer frame, never a faster film).

Frames come from the Xvfb framebuffer file (VirtualScreen.capture), halved, and wait in a
temporary file until the end. The GIF has one palette for all frames, and every frame after the
first holds only the pixels that changed (the rest transparent), which keeps it a few MB.
"""
import tempfile
import time

from PIL import Image, ImageChops

TRANSPARENT = 255  # palette index of "unchanged"; the picture's colours use 0..254
MIN_DELAY_CS = 2  # browsers play shorter GIF delays as 100 ms


class Recording:
    """Frames (half-size RGB) in a temporary file, with their capture times in seconds from the
    first frame; `length` is the recorded time, first capture to the end of recording."""

    def __init__(self, size):
        self.size = size
        self.times = []
        self.length = 0.0
        self._file = tempfile.TemporaryFile()
        self._frame_bytes = size[0] * size[1] * 3

    def add(self, image, at):
        self._file.write(image.tobytes())
        self.times.append(at)

    def frame(self, i):
        self._file.seek(i * self._frame_bytes)
        return Image.frombytes("RGB", self.size, self._file.read(self._frame_bytes))

    def frame_rate(self):
        return len(self.times) / self.length if self.length else 0.0

    def close(self):
        self._file.close()


def record(screen, fps, stop):
    """Captures `screen` about `fps` times a second until stop(seconds so far, capture) is true
    for a capture (that capture is kept). A capture that misses its slot is not made up later:
    frames stay evenly spread."""
    size = (screen.width // 2, screen.height // 2)
    recording = Recording(size)
    start = time.monotonic()
    slot = 0
    while True:
        now = time.monotonic() - start
        capture = screen.capture().reduce(2)
        recording.add(capture, now)
        if stop(now, capture):
            break
        slot = max(slot + 1, int((time.monotonic() - start) * fps) + 1)
        delay = slot / fps - (time.monotonic() - start)
        if delay > 0:
            time.sleep(delay)
    recording.length = time.monotonic() - start
    return recording


def _shared_palette(recording, samples=24):
    """One palette of 255 colours from frames spread over the whole recording."""
    count = len(recording.times)
    picks = sorted({round(i * (count - 1) / max(samples - 1, 1)) for i in range(min(samples, count))})
    w, h = recording.size
    sheet = Image.new("RGB", (w, h * len(picks)))
    for row, i in enumerate(picks):
        sheet.paste(recording.frame(i), (0, row * h))
    colours = sheet.quantize(colors=255, method=Image.Quantize.MEDIANCUT).getpalette()[:255 * 3]
    colours += colours[:3] * (256 - len(colours) // 3)  # spare slots repeat colour 0
    palette = Image.new("P", (1, 1))
    palette.putpalette(colours)
    return palette, colours


def _centiseconds(recording):
    """Each frame's start in whole centiseconds, and the end; rounding the running time rather
    than each gap keeps the total equal to the recorded length."""
    return [round(t * 100) for t in recording.times], round(recording.length * 100)


def write_gif(recording, path):
    """Writes the recording to `path`; returns the number of frames the file holds (frames
    that show no change are merged into the one before by the GIF writer)."""
    palette, colours = _shared_palette(recording)
    starts, end = _centiseconds(recording)
    never_transparent = [min(i, TRANSPARENT - 1) for i in range(256)]
    everything_unchanged = Image.new("L", recording.size, TRANSPARENT)
    frames, delays, previous = [], [], None
    for i in range(len(starts)):
        if frames and starts[i] - starts[kept] < MIN_DELAY_CS:
            continue  # too close to the frame before: that one stays on screen a little longer
        kept = i
        indices = recording.frame(i).quantize(palette=palette, dither=Image.Dither.NONE)
        indices = Image.frombytes("L", recording.size, indices.tobytes()).point(never_transparent)
        if previous is None:
            shown = indices
        else:
            same = ImageChops.difference(indices, previous).point(lambda v: 255 if v == 0 else 0)
            shown = Image.composite(everything_unchanged, indices, same)
        previous = indices
        frame = Image.frombytes("P", recording.size, shown.tobytes())
        frame.putpalette(colours)
        frames.append(frame)
        delays.append(starts[i])
    delays = [(b - a) * 10 for a, b in zip(delays, delays[1:] + [end])]
    if len(frames) > 1 and delays[-1] < MIN_DELAY_CS * 10:
        frames.pop()
        delays[-2] += delays.pop()
    frames[0].save(path, save_all=True, append_images=frames[1:], duration=delays, loop=0,
                   transparency=TRANSPARENT, disposal=1, optimize=False)
    with Image.open(path) as written:
        return written.n_frames
