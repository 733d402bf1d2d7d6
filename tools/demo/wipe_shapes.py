"""Tells from consecutive screen captures which wipe shapes the show has run, so a recording can
go on until it holds all three (the show draws each wipe's shape at random).

While a wipe runs the discs stand still, so what changes between two captures is only the newly
revealed part of the next picture: a ring about the screen centre (circle), a thin wedge from the
centre to the border (sweep) or a thin wedge from the top-left corner (fan). Moving discs change
three round patches in different directions, which fit none of these. A shape counts once three
captures in a row show it (the shortest wipe, the circle, lasts about seven captures).
"""
import math

from PIL import ImageChops

CELL = 8  # pixels of the capture per cell of the change map
MAX_WEDGE_DEGREES = 20
MIN_WEDGE_CELLS = 12
RING_DEGREES = 180  # a ring covers at least this much of the circle about the centre
MAX_RING_WIDTH = 12  # cells: a capture holds three or four wipe frames of 30 pixels
CONFIRMING_CAPTURES = 3


def changed_cells(before, after):
    """(column, row) of every cell in which some pixel differs between the two captures."""
    diff = ImageChops.difference(before, after).convert("L").point(lambda v: 255 if v > 24 else 0)
    small = diff.reduce(CELL)
    w = small.width
    return [(i % w, i // w) for i, v in enumerate(small.getdata()) if v]


def _spread_degrees(angles):
    """The smallest arc holding every angle (degrees), wrapping at 360."""
    a = sorted(x % 360 for x in angles)
    gaps = [b - c for c, b in zip(a, a[1:])] + [a[0] + 360 - a[-1]]
    return 360 - max(gaps)


def _polar(cells, apex):
    return [(math.hypot(x + 0.5 - apex[0], y + 0.5 - apex[1]),
             math.degrees(math.atan2(y + 0.5 - apex[1], x + 0.5 - apex[0]))) for x, y in cells]


def _is_wedge(cells, polar, columns, rows):
    """Starts at the apex, runs out to the screen's edge and stays within a narrow angle
    (measured away from the apex, where one cell spans a wide angle of its own)."""
    distances = [d for d, _ in polar]
    far = [a for d, a in polar if d >= 6]
    at_edge = any(x <= 1 or y <= 1 or x >= columns - 2 or y >= rows - 2 for x, y in cells)
    return (len(cells) >= MIN_WEDGE_CELLS and min(distances) <= 5 and at_edge and bool(far)
            and _spread_degrees(far) <= MAX_WEDGE_DEGREES)


def _is_ring(polar):
    distances = [d for d, _ in polar]
    covered = {int(a // 10) for _, a in polar}
    return max(distances) - min(distances) <= MAX_RING_WIDTH and len(covered) * 10 >= RING_DEGREES


def shape_of(cells, columns, rows):
    """'circle', 'sweep', 'fan' or None for one map of changed cells."""
    if len(cells) < 3:
        return None
    centre = _polar(cells, (columns / 2, rows / 2))
    if _is_ring(centre):
        return "circle"
    if _is_wedge(cells, centre, columns, rows):
        return "sweep"
    if _is_wedge(cells, _polar(cells, (0, 0)), columns, rows):
        return "fan"
    return None


class WipeWatcher:
    """Feed it every capture in order; `seen` holds the shapes recognised so far."""

    def __init__(self):
        self.seen = set()
        self._previous = None
        self._shape, self._run = None, 0

    def feed(self, capture):
        """Returns the shape newly recognised with this capture, or None."""
        shape = None
        if self._previous is not None:
            columns, rows = capture.width // CELL, capture.height // CELL
            shape = shape_of(changed_cells(self._previous, capture), columns, rows)
        self._previous = capture
        self._run = self._run + 1 if shape == self._shape else 1
        self._shape = shape
        if shape is not None and self._run >= CONFIRMING_CAPTURES and shape not in self.seen:
            self.seen.add(shape)
            return shape
        return None
