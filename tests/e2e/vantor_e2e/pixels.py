"""Looking at screenshots: is there real text in a rectangle, or only boxes for missing glyphs?"""
from collections import Counter


def ink_columns(image, rect, threshold=96):
    """Per column of `rect` (l, t, r, b) of a PIL RGB image: the tuple of rows whose pixel differs
    from the rectangle's most common colour (its background) by more than `threshold`."""
    region = image.crop(rect).convert("L")
    width, height = region.size
    pixels = region.load()
    background = Counter(region.getdata()).most_common(1)[0][0]
    return [tuple(y for y in range(height) if abs(pixels[x, y] - background) > threshold)
            for x in range(width)]


def glyph_shapes(image, rect, threshold=96):
    """The ink of `rect` cut at empty columns: one bitmap (a tuple of columns) per mark."""
    shapes, current = [], []
    for column in ink_columns(image, rect, threshold) + [()]:
        if column:
            current.append(column)
        elif current:
            shapes.append(tuple(current))
            current = []
    return shapes


def distinct_glyph_count(image, rect, threshold=96):
    """How many different marks the text in `rect` is made of. A font without the characters
    draws the same box for each, so real Japanese text scores far higher than missing glyphs."""
    return len(set(glyph_shapes(image, rect, threshold)))
