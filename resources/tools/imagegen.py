#!/usr/bin/env python3
"""Draws the program's images: flat icons and buttons, written as PNG, GIF and ICO.

Every image of resources/images, resources/beside and resources/app.ico comes from
a drawing function registered here; run this script to write them all again:

    python3 resources/tools/imagegen.py            # all images
    python3 resources/tools/imagegen.py logo.png   # the named ones

Shapes are rasterised with 4 x 4 supersampling, so edges are anti-aliased. The
output is deterministic: the same script writes the same bytes.
"""

import math
import os
import struct
import sys
import zlib

HERE = os.path.dirname(os.path.abspath(__file__))
RESOURCES = os.path.dirname(HERE)
SS = 4  # samples per pixel along each axis


def rgba(hex_colour, alpha=None):
    """'#RRGGBB' or '#AARRGGBB' to an (r, g, b, a) tuple of 0..255."""
    h = hex_colour.lstrip('#')
    if len(h) == 6:
        r, g, b = int(h[0:2], 16), int(h[2:4], 16), int(h[4:6], 16)
        a = 255
    elif len(h) == 8:
        a, r, g, b = (int(h[i:i + 2], 16) for i in (0, 2, 4, 6))
    else:
        raise ValueError(hex_colour)
    if alpha is not None:
        a = alpha
    return (r, g, b, a)


class Canvas:
    """A straight-alpha RGBA image that shapes are composited onto."""

    def __init__(self, width, height, background=(0, 0, 0, 0)):
        self.w, self.h = width, height
        self.px = [list(background) for _ in range(width * height)]

    # -- compositing -------------------------------------------------------
    def _blend(self, x, y, colour, coverage):
        if coverage <= 0:
            return
        r, g, b, a = colour
        sa = a / 255.0 * min(coverage, 1.0)
        d = self.px[y * self.w + x]
        da = d[3] / 255.0
        oa = sa + da * (1 - sa)
        if oa <= 0:
            d[:] = [0, 0, 0, 0]
            return
        for i, c in enumerate((r, g, b)):
            d[i] = (c * sa + d[i] * da * (1 - sa)) / oa
        d[3] = oa * 255.0

    def fill(self, inside, colour, bbox=None):
        """Fills every pixel whose samples satisfy inside(x, y) (pixel units)."""
        x0, y0, x1, y1 = bbox or (0, 0, self.w, self.h)
        x0, y0 = max(0, int(math.floor(x0)) - 1), max(0, int(math.floor(y0)) - 1)
        x1, y1 = min(self.w, int(math.ceil(x1)) + 1), min(self.h, int(math.ceil(y1)) + 1)
        step = 1.0 / SS
        for y in range(y0, y1):
            for x in range(x0, x1):
                hits = 0
                for sy in range(SS):
                    for sx in range(SS):
                        if inside(x + (sx + 0.5) * step, y + (sy + 0.5) * step):
                            hits += 1
                if hits:
                    self._blend(x, y, colour, hits / (SS * SS))

    # -- shapes (coordinates in pixels, edges on pixel borders) -------------
    def rect(self, x0, y0, x1, y1, colour):
        self.fill(lambda x, y: x0 <= x < x1 and y0 <= y < y1, colour, (x0, y0, x1, y1))

    def round_rect(self, x0, y0, x1, y1, radius, colour):
        r = min(radius, (x1 - x0) / 2, (y1 - y0) / 2)

        def inside(x, y):
            if not (x0 <= x < x1 and y0 <= y < y1):
                return False
            cx = min(max(x, x0 + r), x1 - r)
            cy = min(max(y, y0 + r), y1 - r)
            return (x - cx) ** 2 + (y - cy) ** 2 <= r * r
        self.fill(inside, colour, (x0, y0, x1, y1))

    def round_rect_outline(self, x0, y0, x1, y1, radius, width, colour):
        outer = _round_rect_test(x0, y0, x1, y1, radius)
        inner = _round_rect_test(x0 + width, y0 + width, x1 - width, y1 - width, max(0, radius - width))
        self.fill(lambda x, y: outer(x, y) and not inner(x, y), colour, (x0, y0, x1, y1))

    def ellipse(self, cx, cy, rx, ry, colour):
        self.fill(lambda x, y: ((x - cx) / rx) ** 2 + ((y - cy) / ry) ** 2 <= 1.0,
                  colour, (cx - rx, cy - ry, cx + rx, cy + ry))

    def circle(self, cx, cy, r, colour):
        self.ellipse(cx, cy, r, r, colour)

    def ring(self, cx, cy, r, width, colour):
        ri = r - width
        self.fill(lambda x, y: ri * ri <= (x - cx) ** 2 + (y - cy) ** 2 <= r * r,
                  colour, (cx - r, cy - r, cx + r, cy + r))

    def arc(self, cx, cy, r, width, start_deg, end_deg, colour):
        """A ring segment from start to end angle (degrees, 0 = right, clockwise on screen)."""
        ri = r - width

        def inside(x, y):
            d = (x - cx) ** 2 + (y - cy) ** 2
            if not (ri * ri <= d <= r * r):
                return False
            a = math.degrees(math.atan2(y - cy, x - cx)) % 360
            s, e = start_deg % 360, end_deg % 360
            return s <= a <= e if s <= e else (a >= s or a <= e)
        self.fill(inside, colour, (cx - r, cy - r, cx + r, cy + r))

    def polygon(self, points, colour):
        xs = [p[0] for p in points]
        ys = [p[1] for p in points]

        def inside(x, y):
            # even-odd rule
            c = False
            n = len(points)
            for i in range(n):
                ax, ay = points[i]
                bx, by = points[(i + 1) % n]
                if (ay > y) != (by > y):
                    if x < (bx - ax) * (y - ay) / (by - ay) + ax:
                        c = not c
            return c
        self.fill(inside, colour, (min(xs), min(ys), max(xs), max(ys)))

    def line(self, x0, y0, x1, y1, width, colour, round_caps=True):
        hw = width / 2.0
        dx, dy = x1 - x0, y1 - y0
        length2 = dx * dx + dy * dy or 1e-9

        def inside(x, y):
            t = ((x - x0) * dx + (y - y0) * dy) / length2
            if not round_caps and (t < 0 or t > 1):
                return False
            t = min(max(t, 0.0), 1.0)
            px, py = x0 + t * dx, y0 + t * dy
            return (x - px) ** 2 + (y - py) ** 2 <= hw * hw
        self.fill(inside, colour, (min(x0, x1) - hw, min(y0, y1) - hw, max(x0, x1) + hw, max(y0, y1) + hw))

    def polyline(self, points, width, colour):
        for a, b in zip(points, points[1:]):
            self.line(a[0], a[1], b[0], b[1], width, colour)

    def vertical_gradient(self, x0, y0, x1, y1, top, bottom, mask=None):
        for y in range(max(0, int(y0)), min(self.h, int(math.ceil(y1)))):
            t = (y + 0.5 - y0) / max(1e-9, (y1 - y0))
            colour = tuple(top[i] + (bottom[i] - top[i]) * t for i in range(4))
            for x in range(max(0, int(x0)), min(self.w, int(math.ceil(x1)))):
                cov = mask(x, y) if mask else 1.0
                self._blend(x, y, colour, cov)

    def paste(self, other, ox, oy):
        for y in range(other.h):
            for x in range(other.w):
                tx, ty = x + ox, y + oy
                if 0 <= tx < self.w and 0 <= ty < self.h:
                    p = other.px[y * other.w + x]
                    self._blend(tx, ty, (p[0], p[1], p[2], p[3]), 1.0)

    def coverage_of(self, inside, x, y):
        step = 1.0 / SS
        hits = sum(1 for sy in range(SS) for sx in range(SS)
                   if inside(x + (sx + 0.5) * step, y + (sy + 0.5) * step))
        return hits / (SS * SS)

    def scaled(self, width, height):
        """Box-filtered downscale (premultiplied), for the small icon sizes."""
        out = Canvas(width, height)
        fx, fy = self.w / width, self.h / height
        for y in range(height):
            for x in range(width):
                acc = [0.0, 0.0, 0.0, 0.0]
                n = 0
                for sy in range(int(y * fy), max(int(y * fy) + 1, int((y + 1) * fy))):
                    for sx in range(int(x * fx), max(int(x * fx) + 1, int((x + 1) * fx))):
                        p = self.px[sy * self.w + sx]
                        a = p[3] / 255.0
                        acc[0] += p[0] * a
                        acc[1] += p[1] * a
                        acc[2] += p[2] * a
                        acc[3] += a
                        n += 1
                a = acc[3] / n
                if a > 0:
                    out.px[y * width + x] = [acc[0] / acc[3], acc[1] / acc[3], acc[2] / acc[3], a * 255.0]
        return out

    def rows(self):
        for y in range(self.h):
            yield [max(0, min(255, int(round(c)))) for p in self.px[y * self.w:(y + 1) * self.w] for c in p]


def _round_rect_test(x0, y0, x1, y1, r):
    r = max(0.0, min(r, (x1 - x0) / 2, (y1 - y0) / 2))

    def inside(x, y):
        if not (x0 <= x < x1 and y0 <= y < y1):
            return False
        cx = min(max(x, x0 + r), x1 - r)
        cy = min(max(y, y0 + r), y1 - r)
        return (x - cx) ** 2 + (y - cy) ** 2 <= r * r
    return inside


# -- file formats -------------------------------------------------------------

def png_bytes(canvas):
    raw = b''.join(b'\x00' + bytes(row) for row in canvas.rows())

    def chunk(kind, data):
        return struct.pack('>I', len(data)) + kind + data + struct.pack('>I', zlib.crc32(kind + data) & 0xffffffff)
    return (b'\x89PNG\r\n\x1a\n'
            + chunk(b'IHDR', struct.pack('>IIBBBBB', canvas.w, canvas.h, 8, 6, 0, 0, 0))
            + chunk(b'IDAT', zlib.compress(raw, 9))
            + chunk(b'IEND', b''))


def ico_bytes(canvases):
    """An icon file: sizes up to 48 as 32-bit DIBs with an AND mask, 256 as PNG."""
    images = []
    for c in canvases:
        if c.w >= 256:
            images.append((c.w, c.h, png_bytes(c)))
            continue
        header = struct.pack('<IiiHHIIiiII', 40, c.w, c.h * 2, 1, 32, 0, 0, 0, 0, 0, 0)
        rows = list(c.rows())
        xor = b''.join(bytes(v for i in range(c.w) for v in (row[4 * i + 2], row[4 * i + 1], row[4 * i], row[4 * i + 3]))
                       for row in reversed(rows))
        mask_stride = ((c.w + 31) // 32) * 4
        mask = b''
        for row in reversed(rows):
            bits = bytearray(mask_stride)
            for i in range(c.w):
                if row[4 * i + 3] == 0:
                    bits[i // 8] |= 0x80 >> (i % 8)
            mask += bytes(bits)
        images.append((c.w, c.h, header + xor + mask))
    out = struct.pack('<HHH', 0, 1, len(images))
    offset = 6 + 16 * len(images)
    for w, h, data in images:
        out += struct.pack('<BBBBHHII', w % 256, h % 256, 0, 0, 1, 32, len(data), offset)
        offset += len(data)
    return out + b''.join(d for _, _, d in images)


def gif_bytes(frames, delays_cs, loop=True):
    """An animated GIF of RGBA canvases (binary transparency), each frame with
    its own 256-colour table, LZW-coded."""
    w, h = frames[0].w, frames[0].h
    out = bytearray(b'GIF89a' + struct.pack('<HHBBB', w, h, 0, 0, 0))
    if loop:
        out += b'\x21\xff\x0bNETSCAPE2.0\x03\x01\x00\x00\x00'
    for frame, delay in zip(frames, delays_cs):
        palette, indices = _quantise(frame)
        out += b'\x21\xf9\x04' + bytes([0x09]) + struct.pack('<H', delay) + bytes([0]) + b'\x00'
        out += b'\x2c' + struct.pack('<HHHHB', 0, 0, w, h, 0x87)
        table = bytearray()
        for r, g, b in palette:
            table += bytes((r, g, b))
        table += b'\x00' * (768 - len(table))
        out += table
        out += bytes([8])
        data = _lzw(indices, 8)
        for i in range(0, len(data), 255):
            block = data[i:i + 255]
            out += bytes([len(block)]) + block
        out += b'\x00'
    out += b'\x3b'
    return bytes(out)


def _quantise(canvas):
    # index 0 is transparent; colours are quantised to 5 bits per channel
    # and the most frequent ones kept.
    counts = {}
    keys = []
    for row in canvas.rows():
        for i in range(0, len(row), 4):
            r, g, b, a = row[i:i + 4]
            if a < 128:
                keys.append(None)
                continue
            k = (r >> 3, g >> 3, b >> 3)
            keys.append(k)
            counts[k] = counts.get(k, 0) + 1
    chosen = sorted(counts, key=lambda k: (-counts[k], k))[:255]
    index = {k: i + 1 for i, k in enumerate(chosen)}
    palette = [(0, 0, 0)] + [((k[0] << 3) | (k[0] >> 2), (k[1] << 3) | (k[1] >> 2), (k[2] << 3) | (k[2] >> 2)) for k in chosen]

    def nearest(k):
        return min(index, key=lambda c: (c[0] - k[0]) ** 2 + (c[1] - k[1]) ** 2 + (c[2] - k[2]) ** 2)
    cache = {}
    indices = []
    for k in keys:
        if k is None:
            indices.append(0)
        elif k in index:
            indices.append(index[k])
        else:
            if k not in cache:
                cache[k] = index[nearest(k)]
            indices.append(cache[k])
    return palette, indices


def _lzw(indices, min_code_size):
    clear = 1 << min_code_size
    end = clear + 1
    out = bytearray()
    bit_buffer = 0
    bit_count = 0

    def emit(code, size):
        nonlocal bit_buffer, bit_count
        bit_buffer |= code << bit_count
        bit_count += size
        while bit_count >= 8:
            out.append(bit_buffer & 0xff)
            bit_buffer >>= 8
            bit_count -= 8

    size = min_code_size + 1
    table = {(i,): i for i in range(clear)}
    next_code = end + 1
    emit(clear, size)
    prefix = ()
    for i in indices:
        candidate = prefix + (i,)
        if candidate in table:
            prefix = candidate
            continue
        emit(table[prefix], size)
        if next_code < 4096:
            table[candidate] = next_code
            next_code += 1
            if next_code > (1 << size) and size < 12:
                size += 1
        else:
            emit(clear, size)
            table = {(j,): j for j in range(clear)}
            next_code = end + 1
            size = min_code_size + 1
        prefix = (i,)
    if prefix:
        emit(table[prefix], size)
    emit(end, size)
    if bit_count:
        out.append(bit_buffer & 0xff)
    return bytes(out)


# -- the images -----------------------------------------------------------------

BRAND = rgba('#179FF5')
BRAND_DARK = rgba('#0B7FD0')
WHITE = rgba('#FFFFFF')

IMAGES = {}  # path below resources/ -> function returning the file's bytes


def image(path):
    def register(fn):
        IMAGES[path] = fn
        return fn
    return register


def draw_app_mark(size):
    """The product mark: two people in a speech bubble on a teal rounded square."""
    c = Canvas(size, size)
    s = size / 64.0
    inside = _round_rect_test(2 * s, 2 * s, 62 * s, 62 * s, 15 * s)
    c.vertical_gradient(0, 0, size, size, rgba('#22C7B8'), rgba('#0E7C86'),
                        mask=lambda x, y: c.coverage_of(inside, x, y))
    # speech bubble
    c.round_rect(11 * s, 13 * s, 53 * s, 45 * s, 10 * s, WHITE)
    c.polygon([(19 * s, 43 * s), (31 * s, 43 * s), (17 * s, 54 * s)], WHITE)
    teal = rgba('#0E8F95')
    # the one behind
    c.circle(38 * s, 24.5 * s, 5 * s, rgba('#5FC9C4'))
    c.fill(lambda x, y: ((x - 38 * s) / (9 * s)) ** 2 + ((y - 40 * s) / (8.5 * s)) ** 2 <= 1 and y < 38 * s,
           rgba('#5FC9C4'), (29 * s, 31 * s, 47 * s, 38 * s))
    # the one in front
    c.circle(27 * s, 23.5 * s, 5.8 * s, teal)
    c.fill(lambda x, y: ((x - 27 * s) / (10.5 * s)) ** 2 + ((y - 41 * s) / (10 * s)) ** 2 <= 1 and y < 39 * s,
           teal, (16 * s, 31 * s, 38 * s, 39 * s))
    return c


@image('app.ico')
def app_icon():
    big = draw_app_mark(256)
    return ico_bytes([draw_app_mark(16), draw_app_mark(24), draw_app_mark(32), draw_app_mark(48), big])


@image('beside/system_notification_icon.png')
def notification_icon():
    return png_bytes(draw_app_mark(64))


def radio_button(selected):
    """The schedule form's 14 x 14 video choices: a ring, filled in the middle when chosen."""
    c = Canvas(14, 14)
    c.circle(7, 7, 6.3, rgba('#FFFFFF'))
    c.ring(7, 7, 6.3, 1.1, BRAND if selected else rgba('#B7B7B7'))
    if selected:
        c.circle(7, 7, 3.2, BRAND)
    return c


@image('beside/check.png')
def check_png():
    return png_bytes(radio_button(True))


@image('beside/no_checkout.png')
def no_checkout_png():
    return png_bytes(radio_button(False))


# The layout's own first picture of the choices, before the window sets the files beside it.
@image('images/no_checkout.png')
def no_checkout_resource_png():
    return png_bytes(radio_button(False))



# -- login window -------------------------------------------------------------

RED = rgba('#E5403A')
RED_HOVER = rgba('#EE5A52')
RED_PUSHED = rgba('#C9302A')
ICON_GREY = rgba('#8A8A8A')
ICON_DARK = rgba('#555555')
HOVER_GREY = rgba('#E8E8E8')


def caption_button(glyph, hover):
    """The 20 x 20 minimise and close buttons of the caption bands: a grey glyph,
    on hover a rounded plate behind it (light for minimise, red for close)."""
    c = Canvas(20, 20)
    colour = ICON_GREY
    if hover:
        if glyph == 'close':
            c.round_rect(0, 0, 20, 20, 4, RED)
            colour = WHITE
        else:
            c.round_rect(0, 0, 20, 20, 4, HOVER_GREY)
            colour = ICON_DARK
    if glyph == 'close':
        c.line(6, 6, 14, 14, 1.6, colour)
        c.line(14, 6, 6, 14, 1.6, colour)
    else:
        c.line(5.5, 10.5, 14.5, 10.5, 1.6, colour)
    return png_bytes(c)


@image('images/min.png')
def min_png():
    return caption_button('min', False)


@image('images/min_hover.png')
def min_hover_png():
    return caption_button('min', True)


@image('images/close.png')
def close_png():
    return caption_button('close', False)


@image('images/close_hover.png')
def close_hover_png():
    return caption_button('close', True)


@image('images/logo.png')
def logo_png():
    return png_bytes(draw_app_mark(100))


def red_button(filled, fill, width=220, height=40):
    """The login pages' 220 x 40 buttons: filled red for the main action,
    red outline on white for the other one."""
    c = Canvas(width, height)
    if filled:
        c.round_rect(0, 0, width, height, 4, fill)
    else:
        c.round_rect(0, 0, width, height, 4, fill)
        c.round_rect_outline(0, 0, width, height, 4, 1, RED)
    return png_bytes(c)


@image('images/btn_red_normal.png')
def btn_red_normal():
    return red_button(True, RED)


@image('images/btn_red_hover.png')
def btn_red_hover():
    return red_button(True, RED_HOVER)


@image('images/btn_red_pushed.png')
def btn_red_pushed():
    return red_button(True, RED_PUSHED)


@image('images/btn_red_line_normal.png')
def btn_red_line_normal():
    return red_button(False, WHITE)


@image('images/btn_red_line_hover.png')
def btn_red_line_hover():
    return red_button(False, rgba('#FFF1F0'))


@image('images/btn_red_line_pushed.png')
def btn_red_line_pushed():
    return red_button(False, rgba('#FFDEDB'))


@image('images/waiting.gif')
def waiting_gif():
    """A ring of twelve dots whose bright head runs clockwise, on white."""
    size, dots, frames = 40, 12, 12
    head = rgba('#139C9E')
    tail = rgba('#D5EEEE')
    images = []
    for f in range(frames):
        c = Canvas(size, size, (255, 255, 255, 255))
        for d in range(dots):
            age = (f - d) % dots          # 0 for the head, growing along the tail
            t = min(1.0, age / 7.0)
            colour = tuple(head[i] + (tail[i] - head[i]) * t for i in range(4))
            angle = math.radians(d * 360.0 / dots - 90)
            radius = 3.4 - 1.2 * t
            c.circle(20 + 14 * math.cos(angle), 20 + 14 * math.sin(angle), radius, colour)
        images.append(c)
    return gif_bytes(images, [8] * frames)


@image('images/backgroud_lan.png')
def backgroud_lan_png():
    """The language panel's 144 x 60 plate: a white card with a hairline frame and
    a pointer at its lower edge towards the language button below it."""
    c = Canvas(144, 60)
    frame = rgba('#D9D9D9')
    body = (0.5, 0.5, 143.5, 53.5)
    pointer = [(40, 53), (56, 53), (48, 59.5)]
    c.round_rect(*body, 4, frame)
    c.polygon(pointer, frame)
    c.round_rect(1.5, 1.5, 142.5, 52.5, 3, WHITE)
    c.polygon([(41.5, 52.4), (54.5, 52.4), (48, 58)], WHITE)
    return png_bytes(c)


@image('images/mark.png')
def mark_png():
    c = Canvas(12, 12)
    c.polyline([(2, 6.3), (4.8, 9), (10, 3)], 1.7, RED)
    return png_bytes(c)


@image('images/back.png')
def back_png():
    c = Canvas(16, 16)
    c.polyline([(10, 3.5), (5.5, 8), (10, 12.5)], 1.6, rgba('#666666'))
    return png_bytes(c)


@image('images/earth.png')
def earth_png():
    """A globe: rim, equator, two parallels and the meridian ellipse."""
    c = Canvas(16, 16)
    grey = rgba('#666666')
    c.ring(8, 8, 7, 1.3, grey)
    inside = lambda x, y: (x - 8) ** 2 + (y - 8) ** 2 <= 6.2 ** 2
    c.fill(lambda x, y: inside(x, y) and abs(((x - 8) / 3.2) ** 2 + ((y - 8) / 6.6) ** 2 - 1) < 0.32, grey)
    c.fill(lambda x, y: inside(x, y) and abs(y - 8) < 0.6, grey)
    return png_bytes(c)


def chevron(up):
    c = Canvas(10, 10)
    y0, y1 = (6.5, 3.5) if up else (3.5, 6.5)
    c.polyline([(2, y0), (5, y1), (8, y0)], 1.4, rgba('#666666'))
    return png_bytes(c)


@image('images/up_arrow.png')
def up_arrow_png():
    return chevron(True)


@image('images/down_arrow.png')
def down_arrow_png():
    return chevron(False)


# -- notice and invitation buttons ----------------------------------------------

@image('images/save.png')
def save_png():
    c = Canvas(88, 32)
    c.round_rect(0, 0, 88, 32, 4, BRAND)
    return png_bytes(c)


@image('images/cancel.png')
def cancel_png():
    c = Canvas(88, 32)
    c.round_rect(0, 0, 88, 32, 4, rgba('#CCCCCC'))
    c.round_rect(1, 1, 87, 31, 3, WHITE)
    return png_bytes(c)


# -- the logged-in controller's 80 x 80 tiles --------------------------------------

def tile(colour):
    c = Canvas(80, 80)
    c.round_rect(4, 4, 76, 76, 18, colour)
    return c


def glyph_camera(c, colour=WHITE):
    c.round_rect(19, 28, 47, 52, 5, colour)
    c.polygon([(49, 37), (61, 30), (61, 50), (49, 43)], colour)


def glyph_monitor(c):
    c.round_rect_outline(19, 23, 61, 51, 4, 3.2, WHITE)
    c.line(40, 51, 40, 56, 3.2, WHITE, round_caps=False)
    c.line(31, 57.5, 49, 57.5, 3.2, WHITE)


@image('images/BTN_QS_VIDEO_NORMAL.png')
def qs_video():
    c = tile(rgba('#FF7A2F'))
    glyph_camera(c)
    return png_bytes(c)


@image('images/BTN_QS_NOVIDEO_NORMAL.png')
def qs_novideo():
    """Audio only: a microphone."""
    c = tile(rgba('#1FB57A'))
    c.round_rect(33.5, 18, 46.5, 44, 6.5, WHITE)
    c.arc(40, 35, 14, 3.2, 0, 180, WHITE)
    c.line(40, 49, 40, 57, 3.2, WHITE, round_caps=False)
    c.line(32, 58, 48, 58, 3.2, WHITE)
    return png_bytes(c)


@image('images/BTN_QS_JOIN_NORMAL.png')
def qs_join():
    c = tile(BRAND)
    c.line(40, 24, 40, 56, 6, WHITE)
    c.line(24, 40, 56, 40, 6, WHITE)
    return png_bytes(c)


@image('images/BTN_QS_BACK_NORMAL.png')
def qs_back():
    """Back to the meeting: an arrow that turns round to the left."""
    c = tile(BRAND)
    c.arc(44, 40, 13, 4, 270, 90, WHITE)
    c.rect(30, 27, 44.5, 31, WHITE)
    c.rect(34, 49, 44.5, 53, WHITE)
    c.polygon([(21, 29), (32, 19.5), (32, 38.5)], WHITE)
    return png_bytes(c)


@image('images/BTN_QS_SCHEDULE_NORMAL.png')
def qs_schedule():
    c = tile(BRAND)
    c.round_rect_outline(21, 24, 59, 58, 5, 3.2, WHITE)
    c.rect(22, 25, 58, 34, WHITE)
    c.line(30, 19, 30, 27, 3.5, WHITE)
    c.line(50, 19, 50, 27, 3.5, WHITE)
    for row in range(2):
        for col in range(3):
            x, y = 28 + col * 9, 39 + row * 8
            c.round_rect(x, y, x + 6, y + 5, 1, WHITE)
    return png_bytes(c)


@image('images/BTN_QS_SETTING_NORMAL.png')
def qs_setting():
    """A gear of eight teeth with a hole through its hub."""
    colour = rgba('#7C8594')
    c = tile(colour)
    cx = cy = 40.0

    def gear(x, y):
        r = math.hypot(x - cx, y - cy)
        if r <= 14:
            return r >= 6.5
        if r > 20:
            return False
        a = (math.degrees(math.atan2(y - cy, x - cx)) + 22.5) % 45
        return abs(a - 22.5) * r * math.pi / 180 < 4.2
    c.fill(gear, WHITE, (18, 18, 62, 62))
    return png_bytes(c)


@image('images/BTN_QS_SHARE_NORMAL.png')
def qs_share():
    c = tile(rgba('#14B8A6'))
    glyph_monitor(c)
    c.line(40, 45, 40, 31, 3.2, WHITE)
    c.polyline([(33.5, 36.5), (40, 30), (46.5, 36.5)], 3.2, WHITE)
    return png_bytes(c)


@image('images/BTN_QS_SHARE_STOP_NORMAL.png')
def qs_share_stop():
    c = tile(RED)
    glyph_monitor(c)
    c.round_rect(34, 31, 46, 43, 2, WHITE)
    return png_bytes(c)


# -- the meeting window's toolbar and page arrows ------------------------------------
# Icon strips of 90 x 30: the normal, hot and pushed looks side by side.

TOOLBAR_NORMAL = rgba('#DCDCDC')
TOOLBAR_HOT = rgba('#FFFFFF')
TOOLBAR_PUSHED = rgba('#919191')
TOOLBAR_RED = rgba('#E5403A')


def toolbar_strip(glyph, red=False):
    c = Canvas(90, 30)
    looks = (TOOLBAR_NORMAL, TOOLBAR_HOT, TOOLBAR_PUSHED)
    if red:
        looks = (TOOLBAR_RED, rgba('#F26A64'), rgba('#B8322D'))
    for i, colour in enumerate(looks):
        glyph(c, i * 30, colour)
    return png_bytes(c)


def tb_people(c, x, colour):
    c.circle(x + 11, 10, 4.2, colour)
    c.fill(lambda px, py: (px - x - 11) ** 2 / 49 + (py - 24) ** 2 / 36 <= 1 and py <= 24, colour,
           (x + 4, 18, x + 18, 24))
    c.circle(x + 20.5, 11.5, 3.4, colour)
    c.fill(lambda px, py: (px - x - 21) ** 2 / 30 + (py - 24) ** 2 / 25 <= 1 and py <= 24 and px >= x + 19,
           colour, (x + 15, 19, x + 27, 24))


def tb_camera(c, x, colour, slashed=False):
    c.round_rect(x + 4, 9, x + 19, 21, 2.5, colour)
    c.polygon([(x + 20, 13.5), (x + 26, 10), (x + 26, 20), (x + 20, 16.5)], colour)
    if slashed:
        c.line(x + 5, 5, x + 25, 25, 4.2, rgba('#2B2D33'))
        c.line(x + 5, 5, x + 25, 25, 2, TOOLBAR_RED)


def tb_microphone(c, x, colour, slashed=False):
    c.round_rect(x + 11.5, 4, x + 18.5, 17, 3.5, colour)
    c.arc(x + 15, 13, 7.5, 1.8, 0, 180, colour)
    c.line(x + 15, 20.5, x + 15, 25, 1.8, colour, round_caps=False)
    c.line(x + 10.5, 25.5, x + 19.5, 25.5, 1.8, colour)
    if slashed:
        c.line(x + 6, 5, x + 24, 25, 4.2, rgba('#2B2D33'))
        c.line(x + 6, 5, x + 24, 25, 2, TOOLBAR_RED)


def tb_share(c, x, colour):
    c.round_rect_outline(x + 4, 6, x + 26, 21, 2, 1.8, colour)
    c.line(x + 15, 21, x + 15, 25, 1.8, colour, round_caps=False)
    c.line(x + 10, 25.5, x + 20, 25.5, 1.8, colour)
    c.line(x + 15, 17.5, x + 15, 10.5, 1.8, colour)
    c.polyline([(x + 11.5, 13.5), (x + 15, 10), (x + 18.5, 13.5)], 1.8, colour)


def tb_chat(c, x, colour):
    c.round_rect(x + 4, 6, x + 26, 20, 4, colour)
    c.polygon([(x + 8, 19), (x + 14, 19), (x + 8, 25)], colour)
    for dx in (9.5, 15, 20.5):
        c.circle(x + dx, 13, 1.5, rgba('#2B2D33'))


def tb_leave(c, x, colour):
    """A door with an arrow leaving it."""
    c.round_rect_outline(x + 5, 5, x + 17, 25, 1.5, 1.8, colour)
    c.line(x + 12, 15, x + 24, 15, 2, colour)
    c.polyline([(x + 20.5, 11.5), (x + 24.5, 15), (x + 20.5, 18.5)], 2, colour)


@image('images/toolbar_btn_participants.png')
def toolbar_participants():
    return toolbar_strip(tb_people)


@image('images/toolbar_btn_stopVideo.png')
def toolbar_stop_video():
    """The video is on: a camera; pressing it stops the video."""
    return toolbar_strip(tb_camera)


@image('images/toolbar_btn_startVideo.png')
def toolbar_start_video():
    return toolbar_strip(lambda c, x, colour: tb_camera(c, x, colour, True))


@image('images/toolbar_btn_mute.png')
def toolbar_mute():
    """The audio is on: a microphone; pressing it mutes."""
    return toolbar_strip(tb_microphone)


@image('images/toolbar_btn_unmute.png')
def toolbar_unmute():
    return toolbar_strip(lambda c, x, colour: tb_microphone(c, x, colour, True))


@image('images/toolbar_btn_shareScreen.png')
def toolbar_share():
    return toolbar_strip(tb_share)


@image('images/toolbar_btn_chat.png')
def toolbar_chat():
    return toolbar_strip(tb_chat)


@image('images/toolbar_btn_leaveMeeting.png')
def toolbar_leave():
    return toolbar_strip(tb_leave, red=True)


@image('images/toolbar_bg.png')
def toolbar_bg():
    """The toolbar's plate, stretched with 5-pixel corners."""
    c = Canvas(16, 16)
    c.round_rect(0, 0, 16, 16, 5, rgba('#2B2D33'))
    return png_bytes(c)


@image('images/toolbar_btn_bg.png')
def toolbar_btn_bg():
    """A button's hover plate: a faint light round rectangle."""
    c = Canvas(24, 53)
    c.round_rect(1, 2, 23, 51, 5, rgba('#FFFFFF', 0x24))
    return png_bytes(c)


def page_arrows(up):
    """Three 75 x 35 looks of a page chevron: normal, hot (brighter) and pushed
    (dimmer). The More button stretches the same strip with its cells taken in
    another order, so the looks differ by the chevron alone, on no plate."""
    c = Canvas(225, 35)
    for i, colour in enumerate((TOOLBAR_NORMAL, TOOLBAR_HOT, TOOLBAR_PUSHED)):
        x = i * 75
        y0, y1 = (17, 8) if up else (8, 17)
        c.polyline([(x + 27.5, y0), (x + 37.5, y1), (x + 47.5, y0)], 3.2, colour)
    return png_bytes(c)


@image('images/wallview_pre.png')
def wallview_pre():
    return page_arrows(True)


@image('images/wallview_next.png')
def wallview_next():
    return page_arrows(False)

# -- the settings window ------------------------------------------------------------

@image('images/vscroll_bar.png')
def vscroll_bar_png():
    """The thumb of the pages' scroll bars: a grey capsule, stretched between its round ends."""
    c = Canvas(10, 40)
    c.round_rect(2, 0, 8, 40, 3, rgba('#B5B5B5'))
    return png_bytes(c)


def slider_track(colour):
    """A 300 x 30 slider's track: a 4-pixel rounded bar across the middle."""
    c = Canvas(300, 30)
    c.round_rect(0, 13, 300, 17, 2, colour)
    return c


@image('images/slider_bg.png')
def slider_bg_png():
    return png_bytes(slider_track(rgba('#CFCFCF')))


@image('images/slider_fg.png')
def slider_fg_png():
    return png_bytes(slider_track(BRAND))


def level_bar(colour):
    """A 300 x 30 level meter: a 10-pixel rounded bar across the middle."""
    c = Canvas(300, 30)
    c.round_rect(0, 10, 300, 20, 3, colour)
    return c


@image('images/level_bg.png')
def level_bg_png():
    return png_bytes(level_bar(rgba('#DDDDDD')))


@image('images/level_fg.png')
def level_fg_png():
    return png_bytes(level_bar(rgba('#46B450')))


@image('images/slider_thumb.png')
def slider_thumb_png():
    c = Canvas(10, 10)
    c.circle(5, 5, 5, BRAND)
    c.circle(5, 5, 2.2, WHITE)
    return png_bytes(c)


def settings_radio_button(selected):
    """The settings window's 20 x 20 radio buttons."""
    c = Canvas(20, 20)
    c.circle(10, 10, 8.5, rgba('#FFFFFF'))
    c.ring(10, 10, 8.5, 1.3, BRAND if selected else rgba('#B7B7B7'))
    if selected:
        c.circle(10, 10, 4.5, BRAND)
    return c


@image('images/radio_on.png')
def radio_on_png():
    return png_bytes(settings_radio_button(True))


@image('images/radio_off.png')
def radio_off_png():
    return png_bytes(settings_radio_button(False))

# -- schedule window -------------------------------------------------------------

@image('images/checkbox_bk.png')
def checkbox_bk_png():
    """The check boxes' strip of six 18 x 18 states: clear, hot, pushed, disabled,
    disabled and checked, and checked (the layouts use the first and the last)."""
    c = Canvas(108, 18)
    frames = [('#FFFFFF', '#B7B7B7', False), ('#FFFFFF', '#179FF5', False), ('#E8F4FE', '#179FF5', False),
              ('#F2F2F2', '#D6D6D6', False), ('#F2F2F2', '#D6D6D6', True), (None, None, True)]
    for i, (fill, frame, ticked) in enumerate(frames):
        x = i * 18
        if fill is None:
            c.round_rect(x + 1, 1, x + 17, 17, 3, BRAND)
            tick = WHITE
        else:
            c.round_rect(x + 1, 1, x + 17, 17, 3, rgba(frame))
            c.round_rect(x + 2.2, 2.2, x + 15.8, 15.8, 2, rgba(fill))
            tick = rgba('#B7B7B7')
        if ticked:
            c.polyline([(x + 4.5, 9.2), (x + 7.6, 12.2), (x + 13.5, 5.8)], 1.8, tick)
    return png_bytes(c)


@image('images/icon.png')
def info_icon_png():
    """The 12 x 12 information mark beside an option."""
    c = Canvas(12, 12)
    c.circle(6, 6, 5.6, rgba('#9E9E9E'))
    c.circle(6, 3.4, 0.9, WHITE)
    c.round_rect(5.2, 5.1, 6.8, 9.3, 0.6, WHITE)
    return png_bytes(c)


@image('images/shBtn.png')
def sh_btn_png():
    """The list page's "Schedule" button."""
    c = Canvas(88, 30)
    c.round_rect(0, 0, 88, 30, 4, BRAND)
    return png_bytes(c)


@image('images/menu_arrow.png')
def menu_arrow_png():
    """The 8 x 8 arrow that opens a row's menu, white on the row's button."""
    c = Canvas(8, 8)
    c.polygon([(0.5, 2), (7.5, 2), (4, 6.5)], WHITE)
    return png_bytes(c)


# -- participant rows: 24 x 24 icons -----------------------------------------------

PARTICIPANT_GREY = rgba('#666666')
MUTED_RED = rgba('#E5403A')


def microphone(c, colour):
    c.round_rect(9, 3.5, 15, 14, 3, colour)
    c.arc(12, 11, 6, 1.5, 0, 180, colour)
    c.line(12, 17, 12, 20.5, 1.5, colour, round_caps=False)
    c.line(8.5, 20.5, 15.5, 20.5, 1.5, colour)


def handset(c, colour):
    """A telephone handset: a quarter ring with the ear and mouth pieces at its ends."""
    c.arc(17.5, 6.5, 13, 4.6, 92, 178, colour)
    c.polygon([(3.2, 3.5), (8.5, 3), (9.6, 8.4), (5.6, 9.6)], colour)
    c.polygon([(20.5, 15.5), (21, 20.8), (15.6, 20.6), (14.6, 16.6)], colour)


def strike(c):
    c.line(4.5, 19.5, 19.5, 4.5, 2, MUTED_RED)


@image('images/icon_unmute24x24.png')
def icon_unmute_png():
    c = Canvas(24, 24)
    microphone(c, PARTICIPANT_GREY)
    return png_bytes(c)


@image('images/icon_mute24x24.png')
def icon_mute_png():
    c = Canvas(24, 24)
    microphone(c, PARTICIPANT_GREY)
    strike(c)
    return png_bytes(c)


@image('images/btn_unmutePhone24x24.png')
def unmute_phone_png():
    c = Canvas(24, 24)
    handset(c, PARTICIPANT_GREY)
    return png_bytes(c)


@image('images/btn_mutePhone24x24.png')
def mute_phone_png():
    c = Canvas(24, 24)
    handset(c, PARTICIPANT_GREY)
    strike(c)
    return png_bytes(c)


def camera(c, colour):
    c.round_rect(3, 7, 15, 17, 2.5, colour)
    c.polygon([(16, 10.5), (21, 7.5), (21, 16.5), (16, 13.5)], colour)


@image('images/btn_sendvideo24x24.png')
def send_video_png():
    c = Canvas(24, 24)
    camera(c, PARTICIPANT_GREY)
    return png_bytes(c)


@image('images/btn_stopvideo24x24.png')
def stop_video_png():
    c = Canvas(24, 24)
    camera(c, PARTICIPANT_GREY)
    strike(c)
    return png_bytes(c)


@image('images/icons_raise_hand.png')
def raise_hand_png():
    """A raised open hand: palm, four fingers and the thumb."""
    c = Canvas(24, 24)
    colour = rgba('#F5A623')
    c.round_rect(7, 11, 18, 21.5, 4, colour)
    for i, (x, top) in enumerate([(7.9, 5.5), (10.7, 3.5), (13.5, 4), (16.3, 6)]):
        c.round_rect(x - 1.2, top, x + 1.2, 14, 1.2, colour)
    c.line(7.8, 15.5, 4.5, 11.5, 2.4, colour)
    return png_bytes(c)


# -- annotation: the Draw, Stamp and Spotlight pop-ups' 24 x 24 tool buttons -------
# Each tool has a default look (a light glyph on the pop-up's black) and a
# pressed look (a white glyph on a blue plate), used for hot and pushed.

TOOL_LIGHT = rgba('#DCDCDC')


def tool_glyph_line(c, colour):
    c.polyline([(5, 16), (8, 9), (11, 14), (14, 8), (17, 15), (19, 10)], 1.8, colour)


def tool_glyph_auto_line(c, colour):
    c.line(5, 19, 19, 5, 1.8, colour)


def tool_glyph_rectangle(c, colour):
    c.round_rect_outline(4.5, 6.5, 19.5, 17.5, 0.5, 1.6, colour)


def tool_glyph_ellipse(c, colour):
    c.ring(12, 12, 7.5, 1.6, colour)


def tool_glyph_highlight(c, colour):
    c.line(6, 17, 18, 7, 4.5, rgba('#F5D547') if colour == TOOL_LIGHT else colour)


def tool_glyph_arrow(c, colour):
    c.line(6, 18, 17, 7, 1.8, colour)
    c.polygon([(19, 5), (18.2, 11.5), (12.5, 5.8)], colour)


def tool_glyph_rectangle_fill(c, colour):
    c.rect(5, 7, 19, 17, colour)


def tool_glyph_ellipse_fill(c, colour):
    c.circle(12, 12, 7.5, colour)


def tool_glyph_rhombus(c, colour):
    outer = [(12, 4), (20, 12), (12, 20), (4, 12)]
    inner = [(12, 6.4), (17.6, 12), (12, 17.6), (6.4, 12)]
    c.fill(lambda x, y: _inside(outer, x, y) and not _inside(inner, x, y), colour, (4, 4, 20, 20))


def tool_glyph_double_arrow(c, colour):
    c.line(7, 17, 17, 7, 1.8, colour)
    c.polygon([(19, 5), (18.2, 11.5), (12.5, 5.8)], colour)
    c.polygon([(5, 19), (5.8, 12.5), (11.5, 18.2)], colour)


def tool_glyph_rectangle_piece(c, colour):
    c.rect(5, 7, 19, 17, (colour[0], colour[1], colour[2], 110))
    c.round_rect_outline(4.5, 6.5, 19.5, 17.5, 0.5, 1.2, colour)


def tool_glyph_ellipse_piece(c, colour):
    c.circle(12, 12, 7.5, (colour[0], colour[1], colour[2], 110))
    c.ring(12, 12, 7.5, 1.2, colour)


def tool_glyph_spotlight(c, colour):
    c.circle(12, 12, 7, (colour[0], colour[1], colour[2], 90))
    c.circle(12, 12, 3.5, colour)


def tool_glyph_pointer(c, colour):
    c.polygon([(7, 4), (18, 14), (13, 14.5), (16, 20), (13.8, 21), (10.8, 15.5), (7, 19)], colour)


def stamp_glyph_arrow(c, colour):
    c.polygon([(4, 12), (12, 4.5), (12, 9), (20, 9), (20, 15), (12, 15), (12, 19.5)], colour)


def stamp_glyph_check(c, colour):
    c.polyline([(5, 12.5), (10, 17.5), (19, 6.5)], 2.6, colour)


def stamp_glyph_x(c, colour):
    c.line(6, 6, 18, 18, 2.6, colour)
    c.line(18, 6, 6, 18, 2.6, colour)


def stamp_glyph_star(c, colour):
    points = []
    for i in range(10):
        angle = -math.pi / 2 + i * math.pi / 5
        radius = 8.5 if i % 2 == 0 else 3.6
        points.append((12 + radius * math.cos(angle), 12.5 + radius * math.sin(angle)))
    c.polygon(points, colour)


def stamp_glyph_heart(c, colour):
    # x^2 + (y - sqrt|x|)^2 <= 1 with y upwards: two lobes on top, the point below.
    c.fill(lambda x, y: ((x - 12) / 7.0) ** 2 + ((11 - y) / 6.5 - math.sqrt(abs((x - 12) / 7.0))) ** 2 <= 1.0,
           colour, (3, 2, 21, 21))


def stamp_glyph_question(c, colour):
    c.arc(12, 9, 4.5, 2.2, 180, 90, colour)
    c.line(12, 13.5, 12, 15.5, 2.2, colour, round_caps=False)
    c.line(14.6, 11.5, 12.6, 13.2, 2.2, colour)
    c.circle(12, 19, 1.4, colour)


def _inside(points, x, y):
    inside = False
    n = len(points)
    for i in range(n):
        ax, ay = points[i]
        bx, by = points[(i + 1) % n]
        if (ay > y) != (by > y) and x < (bx - ax) * (y - ay) / (by - ay) + ax:
            inside = not inside
    return inside


def tool_button(glyph, pressed):
    c = Canvas(24, 24)
    if pressed:
        c.round_rect(0, 0, 24, 24, 4, BRAND)
        glyph(c, WHITE)
    else:
        glyph(c, TOOL_LIGHT)
    return png_bytes(c)


def _register_tool_buttons():
    tools = [('tool_line', tool_glyph_line), ('tool_autoLine', tool_glyph_auto_line),
             ('tool_autoRectangle', tool_glyph_rectangle), ('tool_autoEllipse', tool_glyph_ellipse),
             ('tool_highlightLine', tool_glyph_highlight), ('tool_autoArrow', tool_glyph_arrow),
             ('tool_rectangleFill', tool_glyph_rectangle_fill), ('tool_ellipsefill', tool_glyph_ellipse_fill),
             ('tool_rhombus', tool_glyph_rhombus), ('tool_doubleArrow', tool_glyph_double_arrow),
             ('tool_autoRectanglePiece', tool_glyph_rectangle_piece),
             ('tool_autoEllipsePiece', tool_glyph_ellipse_piece),
             ('tool_spolight', tool_glyph_spotlight), ('tool_arrow', tool_glyph_pointer)]
    stamps = [('stamp_arrow', stamp_glyph_arrow), ('stamp_check', stamp_glyph_check), ('stamp_x', stamp_glyph_x),
              ('stamp_star', stamp_glyph_star), ('stamp_heart', stamp_glyph_heart),
              ('stamp_qm', stamp_glyph_question)]
    for name, glyph, pressed_suffix in [(n, g, 'pressed') for n, g in tools] + [(n, g, 'press') for n, g in stamps]:
        IMAGES['images/%s_default.png' % name] = (lambda g=glyph: tool_button(g, False))
        IMAGES['images/%s_%s.png' % (name, pressed_suffix)] = (lambda g=glyph: tool_button(g, True))


_register_tool_buttons()


def main(names):
    chosen = names or sorted(IMAGES)
    for name in chosen:
        if name not in IMAGES:
            matches = [k for k in IMAGES if os.path.basename(k) == name]
            if len(matches) != 1:
                sys.exit('imagegen: no image named %s' % name)
            name = matches[0]
        data = IMAGES[name]()
        path = os.path.join(RESOURCES, name)
        os.makedirs(os.path.dirname(path), exist_ok=True)
        with open(path, 'wb') as f:
            f.write(data)
        print('wrote', os.path.relpath(path, RESOURCES))


if __name__ == '__main__':
    main(sys.argv[1:])
