"""The screen of a running show sampled as often as it can be read, for tests that time what the
show does from what it shows: each frame is read straight from Xvfb's framebuffer file (a few
milliseconds even at 3840 x 2160) and stamped with the monotonic clock when the read began.
Frames are classified on a grid of pixels by which of the test's picture colours they show."""
import struct
import time

import numpy

TOLERANCE = 40  # per channel, for a pixel to count as one of the colours


class FrameReader:
    """Reads the whole screen of a VirtualScreen as a numpy array (rows, columns, B G R)."""

    def __init__(self, screen):
        self.path = screen.framebuffer
        with open(self.path, "rb") as f:
            fields = struct.unpack(">20I", f.read(80))
        header_size, width, height, bytes_per_line, colours = fields[0], fields[4], fields[5], fields[12], fields[19]
        self.width, self.height, self.bytes_per_line = width, height, bytes_per_line
        self.offset = header_size + colours * 12

    def read(self):
        """(seconds on the monotonic clock, raw bytes of the screen)."""
        at = time.monotonic()
        with open(self.path, "rb") as f:
            f.seek(self.offset)
            return at, f.read(self.bytes_per_line * self.height)

    def pixels(self, raw, step=1):
        """Every `step`-th pixel of every `step`-th row of a raw frame, as B, G, R."""
        rows = numpy.frombuffer(raw, numpy.uint8).reshape(self.height, self.bytes_per_line // 4, 4)
        return rows[step // 2::step, step // 2:self.width:step, :3]


def colour_shares(bgr, colours):
    """For each (R, G, B) colour, the share of the sampled pixels that show it."""
    values = bgr[..., ::-1].astype(numpy.int16)
    return [float(numpy.mean(numpy.all(numpy.abs(values - numpy.array(c)) <= TOLERANCE, axis=-1)))
            for c in colours]


class Timeline:
    """What the screen showed over time: per frame its time and which colours it showed
    (shares), and whether it differed from the frame before in any pixel."""

    def __init__(self, colours):
        self.colours = colours
        self.frames = []  # (time, shares, changed)

    def add(self, at, shares, changed):
        self.frames.append((at, shares, changed))

    def alone(self, shares, least=0.5):
        """The index of the one colour the frame shows (with nothing of the others), or None."""
        shown = [i for i, share in enumerate(shares) if share > 0]
        return shown[0] if len(shown) == 1 and shares[shown[0]] >= least else None

    def shown(self):
        """The colours shown alone, in order (each once for each time it came)."""
        found = []
        for _, shares, _ in self.frames:
            alone = self.alone(shares)
            if alone is not None and found[-1:] != [alone]:
                found.append(alone)
        return found

    def changes(self):
        """The wipes seen: (from colour, to colour, time the new colour first showed, time the
        screen first showed it alone), in order, from the first colour shown alone on."""
        found, current, start, target = [], None, None, None
        for at, shares, _ in self.frames:
            alone = self.alone(shares)
            if alone is not None:
                if current is not None and alone != current:
                    found.append((current, alone, start if start is not None else at, at))
                current, start, target = alone, None, None
                continue
            if current is None:
                continue
            new = [i for i, share in enumerate(shares) if share > 0 and i != current]
            if new and start is None:
                start, target = at, new[0]
        return found

    def still_periods(self, since):
        """(start, end) of every run of frames after `since` in which no pixel changed, timed
        from the first frame of the run to the last."""
        periods, run_start, last = [], None, None
        for at, _, changed in self.frames:
            if at < since:
                continue
            if changed or run_start is None:
                if run_start is not None and last > run_start:
                    periods.append((run_start, last))
                run_start = at
            last = at
        if run_start is not None and last > run_start:
            periods.append((run_start, last))
        return periods


def record(session, process, colours, seconds, until=None, pause=0.002, step=8):
    """Samples the screen for `seconds` (or until `until(timeline)` holds) while `process` runs;
    returns the Timeline."""
    reader = FrameReader(session.screen)
    timeline = Timeline(colours)
    previous = None
    deadline = time.monotonic() + seconds
    while time.monotonic() < deadline and process.alive():
        at, raw = reader.read()
        timeline.add(at, colour_shares(reader.pixels(raw, step), colours), raw != previous)
        previous = raw
        if until is not None and until(timeline):
            break
        time.sleep(pause)
    return timeline
