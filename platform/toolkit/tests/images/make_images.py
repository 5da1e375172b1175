#!/usr/bin/env python3
"""Draws the images of the toolkit's tests and gallery with the project's drawing
code (resources/tools/imagegen.py). Run it again after changing a drawing:

    python3 platform/toolkit/tests/images/make_images.py
"""

import math
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.abspath(os.path.join(HERE, '..', '..', '..', '..'))
sys.path.insert(0, os.path.join(ROOT, 'resources', 'tools'))

import imagegen  # noqa: E402
from imagegen import Canvas, rgba  # noqa: E402


def strip():
    """Three opaque 30 x 30 squares: red, green, blue (source parts)."""
    c = Canvas(90, 30)
    for i, colour in enumerate(('#FFE53935', '#FF43A047', '#FF1E88E5')):
        c.rect(i * 30, 0, i * 30 + 30, 30, rgba(colour))
    return c


def half_red():
    """Red at half alpha everywhere (premultiplied pixels)."""
    c = Canvas(16, 16)
    c.rect(0, 0, 16, 16, rgba('#FF0000', alpha=128))
    return c


def frame():
    """A white panel with a grey rim and round corners (nine-grid)."""
    c = Canvas(24, 24)
    c.round_rect(0, 0, 24, 24, 6, rgba('#FFB0BEC5'))
    c.round_rect(1, 1, 23, 23, 5, rgba('#FFFFFFFF'))
    return c


def button():
    """Three 100 x 36 states of a round button: normal, hot, pushed."""
    c = Canvas(300, 36)
    for i, colour in enumerate(('#FF1E88E5', '#FF42A5F5', '#FF1565C0')):
        c.round_rect(i * 100, 0, i * 100 + 100, 36, 6, rgba(colour))
    return c


def star(colour):
    c = Canvas(20, 20)
    points = []
    for k in range(10):
        r = 9.5 if k % 2 == 0 else 4.0
        a = math.radians(-90 + k * 36)
        points.append((10 + r * math.cos(a), 10.5 + r * math.sin(a)))
    c.polygon(points, rgba(colour))
    return c


def bar():
    """The done part of a progress bar, 200 x 10."""
    c = Canvas(200, 10)
    c.round_rect(0, 0, 200, 10, 5, rgba('#FF43A047'))
    c.round_rect(2, 1, 198, 4, 2, rgba('#FFFFFF', alpha=70))
    return c


def count_gif():
    """Three 12 x 12 frames, red, green and blue, shown for 20, 50 and 100 ms."""
    frames = []
    for colour in ('#FFE53935', '#FF43A047', '#FF1E88E5'):
        c = Canvas(12, 12)
        c.rect(0, 0, 12, 12, rgba(colour))
        frames.append(c)
    return imagegen.gif_bytes(frames, [2, 5, 10])


def checkbox():
    """Check box states in one 108 x 18 strip: the empty box at 0..18, the
    ticked one at 90..108 (the parts a layout cuts out with source)."""
    c = Canvas(108, 18)
    c.round_rect(1, 1, 17, 17, 3, rgba('#FF90A4AE'))
    c.round_rect(2, 2, 16, 16, 2, rgba('#FFFFFFFF'))
    c.round_rect(91, 1, 107, 17, 3, rgba('#FFE53935'))
    c.polygon([(94, 9), (96, 7), (98.5, 9.5), (103.5, 4.5), (105.5, 6.5), (98.5, 13.5)], rgba('#FFFFFFFF'))
    return c


IMAGES = {
    'count.gif': count_gif,
    'spinner.gif': imagegen.waiting_gif,
    'checkbox.png': checkbox,
    'strip.png': strip,
    'half_red.png': half_red,
    'frame.png': frame,
    'button.png': button,
    'star_white.png': lambda: star('#FFFFFFFF'),
    'star_orange.png': lambda: star('#FFFB8C00'),
    'bar.png': bar,
}


def main():
    for name, draw in sorted(IMAGES.items()):
        drawn = draw()
        with open(os.path.join(HERE, name), 'wb') as out:
            out.write(drawn if isinstance(drawn, bytes) else imagegen.png_bytes(drawn))


if __name__ == '__main__':
    main()
