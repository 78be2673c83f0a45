"""Small drawing kit shared by Quimbo's picture generators.

Pure Python 3 standard library. Shapes are signed-distance functions
(negative inside), so one shape can be filled, outlined (grown) or used
as a clip. A Canvas keeps a supersampled, premultiplied RGBA buffer and
averages it down when saved, which gives smooth edges without any
imaging library. A private xorshift generator makes every "random"
detail the same on every run and every Python version.
"""

import math
import os
import struct
import zlib

# ---------------------------------------------------------------- colours


def rgb(code):
    """'#rrggbb' -> (r, g, b) floats in 0..255."""
    code = code.lstrip('#')
    return (float(int(code[0:2], 16)), float(int(code[2:4], 16)),
            float(int(code[4:6], 16)))


def mix(a, b, t):
    """Linear blend of two colours, t=0 gives a, t=1 gives b."""
    return (a[0] + (b[0] - a[0]) * t, a[1] + (b[1] - a[1]) * t,
            a[2] + (b[2] - a[2]) * t)


def scale(c, k):
    return (c[0] * k, c[1] * k, c[2] * k)


def clamp(v, lo=0.0, hi=1.0):
    return lo if v < lo else hi if v > hi else v


# ------------------------------------------------------------ random numbers


class Rng:
    """xorshift32: tiny, fast and fixed forever, unlike library RNGs."""

    def __init__(self, seed):
        self.s = (seed * 2654435761 + 0x9E3779B9) & 0xFFFFFFFF or 1

    def next(self):
        x = self.s
        x ^= (x << 13) & 0xFFFFFFFF
        x ^= x >> 17
        x ^= (x << 5) & 0xFFFFFFFF
        self.s = x
        return x

    def random(self):
        return self.next() / 4294967296.0

    def uniform(self, a, b):
        return a + (b - a) * self.random()

    def randint(self, a, b):
        return a + self.next() % (b - a + 1)


# ------------------------------------------------------------------ shapes


class Shape:
    """A signed distance function d(x, y) with a bounding box.

    d < 0 inside, d > 0 outside (in drawing units). The box must contain
    every point where d <= 0; Canvas only visits samples inside it.
    Combine with | (union), & (intersection), - (difference).
    """

    def __init__(self, d, bbox):
        self.d = d
        self.bbox = bbox

    def __or__(self, o):
        a, b = self.d, o.d
        return Shape(lambda x, y: min(a(x, y), b(x, y)),
                     _box_union(self.bbox, o.bbox))

    def __and__(self, o):
        a, b = self.d, o.d
        return Shape(lambda x, y: max(a(x, y), b(x, y)),
                     _box_inter(self.bbox, o.bbox))

    def __sub__(self, o):
        a, b = self.d, o.d
        return Shape(lambda x, y: max(a(x, y), -b(x, y)), self.bbox)

    def grow(self, r):
        """Offset the outline outwards by r (inwards when negative)."""
        a = self.d
        x0, y0, x1, y1 = self.bbox
        m = max(r, 0.0)
        return Shape(lambda x, y: a(x, y) - r, (x0 - m, y0 - m, x1 + m, y1 + m))

    def ring(self, w):
        """A band of width w centred on the outline."""
        a = self.d
        h = w / 2.0
        x0, y0, x1, y1 = self.bbox
        return Shape(lambda x, y: abs(a(x, y)) - h,
                     (x0 - h, y0 - h, x1 + h, y1 + h))


def _box_union(a, b):
    return (min(a[0], b[0]), min(a[1], b[1]), max(a[2], b[2]), max(a[3], b[3]))


def _box_inter(a, b):
    return (max(a[0], b[0]), max(a[1], b[1]), min(a[2], b[2]), min(a[3], b[3]))


def union(*shapes):
    s = shapes[0]
    for t in shapes[1:]:
        s = s | t
    return s


def circle(cx, cy, r):
    return Shape(lambda x, y: math.hypot(x - cx, y - cy) - r,
                 (cx - r, cy - r, cx + r, cy + r))


def ellipse(cx, cy, rx, ry, angle=0.0):
    """Ellipse, optionally turned by angle degrees (approximate distance)."""
    ca, sa = math.cos(math.radians(angle)), math.sin(math.radians(angle))
    m = min(rx, ry)

    def d(x, y):
        dx, dy = x - cx, y - cy
        u = (dx * ca + dy * sa) / rx
        v = (-dx * sa + dy * ca) / ry
        return (math.sqrt(u * u + v * v) - 1.0) * m
    r = max(rx, ry)
    return Shape(d, (cx - r, cy - r, cx + r, cy + r))


def rect(x0, y0, x1, y1, r=0.0):
    """Axis-aligned box from (x0, y0) to (x1, y1), corner radius r."""
    cx, cy = (x0 + x1) / 2.0, (y0 + y1) / 2.0
    hx, hy = (x1 - x0) / 2.0 - r, (y1 - y0) / 2.0 - r

    def d(x, y):
        qx = abs(x - cx) - hx
        qy = abs(y - cy) - hy
        ox, oy = max(qx, 0.0), max(qy, 0.0)
        return math.hypot(ox, oy) + min(max(qx, qy), 0.0) - r
    return Shape(d, (x0, y0, x1, y1))


def _seg_dist(x, y, ax, ay, bx, by):
    vx, vy = bx - ax, by - ay
    wx, wy = x - ax, y - ay
    ll = vx * vx + vy * vy
    t = 0.0 if ll == 0 else clamp((wx * vx + wy * vy) / ll)
    return math.hypot(wx - vx * t, wy - vy * t)


def segment(ax, ay, bx, by, w):
    """A stroke of width w with round ends."""
    h = w / 2.0
    return Shape(lambda x, y: _seg_dist(x, y, ax, ay, bx, by) - h,
                 (min(ax, bx) - h, min(ay, by) - h, max(ax, bx) + h, max(ay, by) + h))


def polyline(pts, w):
    """Connected strokes through the points, round joints."""
    h = w / 2.0
    segs = list(zip(pts, pts[1:]))

    def d(x, y):
        return min(_seg_dist(x, y, a[0], a[1], b[0], b[1]) for a, b in segs) - h
    xs = [p[0] for p in pts]
    ys = [p[1] for p in pts]
    return Shape(d, (min(xs) - h, min(ys) - h, max(xs) + h, max(ys) + h))


def polygon(pts):
    """Filled polygon (even-odd rule) with exact edge distance."""
    n = len(pts)
    edges = [(pts[i], pts[(i + 1) % n]) for i in range(n)]

    def d(x, y):
        inside = False
        best = 1e9
        for (ax, ay), (bx, by) in edges:
            if (ay > y) != (by > y):
                if x < ax + (y - ay) * (bx - ax) / (by - ay):
                    inside = not inside
            e = _seg_dist(x, y, ax, ay, bx, by)
            if e < best:
                best = e
        return -best if inside else best
    xs = [p[0] for p in pts]
    ys = [p[1] for p in pts]
    return Shape(d, (min(xs), min(ys), max(xs), max(ys)))


def arc(cx, cy, r, a0, a1, w):
    """Stroke along a circle from angle a0 to a1 (degrees, y points down)."""
    h = w / 2.0
    t0, t1 = math.radians(a0), math.radians(a1)
    p0 = (cx + r * math.cos(t0), cy + r * math.sin(t0))
    p1 = (cx + r * math.cos(t1), cy + r * math.sin(t1))
    span = (t1 - t0) % (2 * math.pi)

    def d(x, y):
        t = (math.atan2(y - cy, x - cx) - t0) % (2 * math.pi)
        if t <= span:
            return abs(math.hypot(x - cx, y - cy) - r) - h
        return min(math.hypot(x - p0[0], y - p0[1]),
                   math.hypot(x - p1[0], y - p1[1])) - h
    return Shape(d, (cx - r - h, cy - r - h, cx + r + h, cy + r + h))


def star(cx, cy, r_out, r_in, points=5, angle=-90.0):
    pts = []
    for i in range(points * 2):
        r = r_out if i % 2 == 0 else r_in
        t = math.radians(angle + i * 180.0 / points)
        pts.append((cx + r * math.cos(t), cy + r * math.sin(t)))
    return polygon(pts)


# ------------------------------------------------------------ paint helpers


def vgrad(y0, y1, c0, c1):
    """Vertical gradient paint."""
    def p(x, y):
        return mix(c0, c1, clamp((y - y0) / (y1 - y0)))
    return p


def diffuse(cx, cy, r, light):
    """How much light falls on each point of a ball: 0 (turned away) to 1."""
    lx, ly = light
    lz = math.sqrt(max(0.0, 1.0 - lx * lx - ly * ly))

    def d(x, y):
        nx, ny = (x - cx) / r, (y - cy) / r
        q = nx * nx + ny * ny
        nz = math.sqrt(1.0 - q) if q < 1.0 else 0.0
        return max(0.0, nx * lx + ny * ly + nz * lz)
    return d


def sphere(cx, cy, r, base, light=(-0.45, -0.6), amb=0.45, shine=0.35):
    """Paint that makes a disc look like a lit ball (light from top left)."""
    lit = diffuse(cx, cy, r, light)

    def p(x, y):
        dif = lit(x, y)
        k = amb + (1.0 - amb) * dif
        c = (base[0] * k, base[1] * k, base[2] * k)
        s = shine * dif ** 12
        return (c[0] + (255 - c[0]) * s, c[1] + (255 - c[1]) * s,
                c[2] + (255 - c[2]) * s)
    return p


def toon(cx, cy, r, lit, mid, dark, light=(-0.45, -0.6)):
    """Ball shading that stays in warm colours instead of going to black:
    the lit side takes lit, the middle mid, the turned-away side dark."""
    light_at = diffuse(cx, cy, r, light)

    def p(x, y):
        dif = light_at(x, y)
        if dif > 0.8:
            return mix(mid, lit, (dif - 0.8) / 0.2)
        return mix(dark, mid, clamp(dif / 0.55) ** 0.8)
    return p


# ------------------------------------------------------------------ canvas


class Canvas:
    """Supersampled RGBA drawing surface.

    Drawing happens in "units"; view(ox, oy, k) maps a unit to k pixels
    with the unit origin at pixel (ox, oy). Colours are 0..255 floats and
    stored premultiplied, so a canvas started transparent can be saved
    with alpha (PNG) and an opaque one as BMP.
    """

    def __init__(self, w, h, ss=4, bg=None):
        self.w, self.h, self.ss = w, h, ss
        self.W, self.H = w * ss, h * ss
        n = self.W * self.H
        if bg is None:
            self.r = [0.0] * n
            self.g = [0.0] * n
            self.b = [0.0] * n
            self.a = [0.0] * n
        else:
            self.r = [float(bg[0])] * n
            self.g = [float(bg[1])] * n
            self.b = [float(bg[2])] * n
            self.a = [1.0] * n
        self.ox, self.oy, self.k = 0.0, 0.0, 1.0

    def view(self, ox=0.0, oy=0.0, k=1.0):
        self.ox, self.oy, self.k = float(ox), float(oy), float(k)

    def _range(self, bbox):
        """Sample index ranges covering a bbox given in units."""
        x0, y0, x1, y1 = bbox
        ss, k = self.ss, self.k
        i0 = max(0, int(math.floor((self.ox + x0 * k) * ss)))
        i1 = min(self.W, int(math.ceil((self.ox + x1 * k) * ss)) + 1)
        j0 = max(0, int(math.floor((self.oy + y0 * k) * ss)))
        j1 = min(self.H, int(math.ceil((self.oy + y1 * k) * ss)) + 1)
        return i0, i1, j0, j1

    def fill(self, shape, paint, alpha=1.0):
        """Cover the inside of shape with a colour or a paint function."""
        i0, i1, j0, j1 = self._range(shape.bbox)
        d = shape.d
        ss, k, ox, oy = self.ss, self.k, self.ox, self.oy
        flat = not callable(paint)
        if flat:
            pr, pg, pb = paint
        R, G, B, A, W = self.r, self.g, self.b, self.a, self.W
        inv = 1.0 - alpha
        for j in range(j0, j1):
            y = ((j + 0.5) / ss - oy) / k
            row = j * W
            for i in range(i0, i1):
                x = ((i + 0.5) / ss - ox) / k
                if d(x, y) <= 0.0:
                    if not flat:
                        pr, pg, pb = paint(x, y)
                    n = row + i
                    R[n] = R[n] * inv + pr * alpha
                    G[n] = G[n] * inv + pg * alpha
                    B[n] = B[n] * inv + pb * alpha
                    A[n] = A[n] * inv + alpha

    def glow(self, shape, colour, radius, strength=1.0):
        """Soft halo or shadow fading out over radius units outside shape."""
        s = shape.grow(radius)
        i0, i1, j0, j1 = self._range(s.bbox)
        d = shape.d
        ss, k, ox, oy = self.ss, self.k, self.ox, self.oy
        pr, pg, pb = colour
        R, G, B, A, W = self.r, self.g, self.b, self.a, self.W
        for j in range(j0, j1):
            y = ((j + 0.5) / ss - oy) / k
            row = j * W
            for i in range(i0, i1):
                x = ((i + 0.5) / ss - ox) / k
                e = d(x, y)
                if e >= radius:
                    continue
                t = 1.0 if e <= 0 else 1.0 - e / radius
                al = strength * t * t
                n = row + i
                R[n] = R[n] * (1 - al) + pr * al
                G[n] = G[n] * (1 - al) + pg * al
                B[n] = B[n] * (1 - al) + pb * al
                A[n] = A[n] * (1 - al) + al

    def paint_all(self, paint):
        """Opaque fill of the whole canvas with a paint function of (x, y)."""
        self.fill(Shape(lambda x, y: -1.0, (-1e9, -1e9, 1e9, 1e9)), paint)

    def pixels(self):
        """Average the samples: rows top to bottom of (r, g, b, a) ints."""
        ss, W = self.ss, self.W
        n = float(ss * ss)
        out = []
        for y in range(self.h):
            row = []
            for x in range(self.w):
                r = g = b = a = 0.0
                for j in range(y * ss, y * ss + ss):
                    base = j * W + x * ss
                    for i in range(base, base + ss):
                        r += self.r[i]
                        g += self.g[i]
                        b += self.b[i]
                        a += self.a[i]
                r, g, b, a = r / n, g / n, b / n, a / n
                if 0.0 < a < 1.0:  # un-premultiply for straight alpha
                    r, g, b = r / a, g / a, b / a
                row.append((_byte(r), _byte(g), _byte(b), _byte(a * 255.0)))
            out.append(row)
        return out


def _byte(v):
    v = int(v + 0.5)
    return 0 if v < 0 else 255 if v > 255 else v


# ------------------------------------------------------------- pixel font

# 5 x 7 capitals, digits and a few signs, drawn for Quimbo (title word,
# level badges, the captions of the contact sheets).
FONT5X7 = {
    '0': ['01110', '10001', '10011', '10101', '11001', '10001', '01110'],
    '1': ['00100', '01100', '10100', '00100', '00100', '00100', '11111'],
    '2': ['01110', '10001', '00001', '00110', '01000', '10000', '11111'],
    '3': ['11110', '00001', '00001', '01110', '00001', '00001', '11110'],
    '4': ['00010', '00110', '01010', '10010', '11111', '00010', '00010'],
    '5': ['11111', '10000', '11110', '00001', '00001', '10001', '01110'],
    '6': ['00110', '01000', '10000', '11110', '10001', '10001', '01110'],
    '7': ['11111', '00001', '00010', '00100', '01000', '01000', '01000'],
    '8': ['01110', '10001', '10001', '01110', '10001', '10001', '01110'],
    '9': ['01110', '10001', '10001', '01111', '00001', '00010', '01100'],
    'A': ['01110', '10001', '10001', '11111', '10001', '10001', '10001'],
    'B': ['11110', '10001', '10001', '11110', '10001', '10001', '11110'],
    'C': ['01110', '10001', '10000', '10000', '10000', '10001', '01110'],
    'D': ['11110', '10001', '10001', '10001', '10001', '10001', '11110'],
    'E': ['11111', '10000', '10000', '11110', '10000', '10000', '11111'],
    'F': ['11111', '10000', '10000', '11110', '10000', '10000', '10000'],
    'G': ['01110', '10001', '10000', '10111', '10001', '10001', '01111'],
    'H': ['10001', '10001', '10001', '11111', '10001', '10001', '10001'],
    'I': ['11111', '00100', '00100', '00100', '00100', '00100', '11111'],
    'J': ['00111', '00010', '00010', '00010', '00010', '10010', '01100'],
    'K': ['10001', '10010', '10100', '11000', '10100', '10010', '10001'],
    'L': ['10000', '10000', '10000', '10000', '10000', '10000', '11111'],
    'M': ['10001', '11011', '10101', '10101', '10001', '10001', '10001'],
    'N': ['10001', '10001', '11001', '10101', '10011', '10001', '10001'],
    'O': ['01110', '10001', '10001', '10001', '10001', '10001', '01110'],
    'P': ['11110', '10001', '10001', '11110', '10000', '10000', '10000'],
    'Q': ['01110', '10001', '10001', '10001', '10101', '10010', '01101'],
    'R': ['11110', '10001', '10001', '11110', '10100', '10010', '10001'],
    'S': ['01111', '10000', '10000', '01110', '00001', '00001', '11110'],
    'T': ['11111', '00100', '00100', '00100', '00100', '00100', '00100'],
    'U': ['10001', '10001', '10001', '10001', '10001', '10001', '01110'],
    'V': ['10001', '10001', '10001', '10001', '10001', '01010', '00100'],
    'W': ['10001', '10001', '10001', '10101', '10101', '10101', '01010'],
    'X': ['10001', '10001', '01010', '00100', '01010', '10001', '10001'],
    'Y': ['10001', '10001', '01010', '00100', '00100', '00100', '00100'],
    'Z': ['11111', '00001', '00010', '00100', '01000', '10000', '11111'],
    '-': ['00000', '00000', '00000', '11111', '00000', '00000', '00000'],
    '.': ['00000', '00000', '00000', '00000', '00000', '01100', '01100'],
    ':': ['00000', '01100', '01100', '00000', '01100', '01100', '00000'],
    '/': ['00001', '00001', '00010', '00100', '01000', '10000', '10000'],
    '(': ['00010', '00100', '01000', '01000', '01000', '00100', '00010'],
    ')': ['01000', '00100', '00010', '00010', '00010', '00100', '01000'],
    ' ': ['00000', '00000', '00000', '00000', '00000', '00000', '00000'],
}


def text_shape(text, x0, y0, px, gap=1):
    """Shape of a word in the pixel font, each font pixel px units wide.

    Distance is taken to the nearest lit font pixel near the sample, so
    the word can be grown for outlines and shadows like any shape.
    """
    cells = set()
    col = 0
    for ch in text:
        g = FONT5X7[ch]
        for r, line in enumerate(g):
            for c, bit in enumerate(line):
                if bit == '1':
                    cells.add((col + c, r))
        col += 5 + gap
    width = (col - gap) * px
    reach = 2

    def d(x, y):
        cx = int(math.floor((x - x0) / px))
        cy = int(math.floor((y - y0) / px))
        best = 1e9
        for gy in range(cy - reach, cy + reach + 1):
            for gx in range(cx - reach, cx + reach + 1):
                if (gx, gy) in cells:
                    bx0, by0 = x0 + gx * px, y0 + gy * px
                    qx = abs(x - (bx0 + px / 2)) - px / 2
                    qy = abs(y - (by0 + px / 2)) - px / 2
                    e = math.hypot(max(qx, 0), max(qy, 0)) + min(max(qx, qy), 0)
                    if e < best:
                        best = e
        return best if best < 1e8 else reach * px
    return Shape(d, (x0, y0, x0 + width, y0 + 7 * px))


def text_width(text, px, gap=1):
    return (len(text) * (5 + gap) - gap) * px


# ----------------------------------------------------------------- writers


def bmp_bytes(rows):
    """24-bit uncompressed BMP: BITMAPINFOHEADER, bottom-up, 4-byte rows."""
    h = len(rows)
    w = len(rows[0])
    stride = (w * 3 + 3) & ~3
    pad = b'\0' * (stride - w * 3)
    body = bytearray()
    for row in reversed(rows):
        for p in row:
            body += bytes((p[2], p[1], p[0]))
        body += pad
    head = struct.pack('<2sIHHI', b'BM', 54 + len(body), 0, 0, 54)
    info = struct.pack('<IiiHHIIiiII', 40, w, h, 1, 24, 0, len(body),
                       2835, 2835, 0, 0)
    return head + info + bytes(body)


def png_bytes(rows, alpha=True):
    """8-bit RGBA (or RGB) PNG, filter 0 on every row."""
    h = len(rows)
    w = len(rows[0])
    raw = bytearray()
    for row in rows:
        raw.append(0)
        for p in row:
            raw += bytes(p[:4] if alpha else p[:3])

    def chunk(tag, data):
        return (struct.pack('>I', len(data)) + tag + data +
                struct.pack('>I', zlib.crc32(tag + data) & 0xFFFFFFFF))
    ihdr = struct.pack('>IIBBBBB', w, h, 8, 6 if alpha else 2, 0, 0, 0)
    return (b'\x89PNG\r\n\x1a\n' + chunk(b'IHDR', ihdr) +
            chunk(b'IDAT', zlib.compress(bytes(raw), 9)) + chunk(b'IEND', b''))


def read_bmp(data):
    """Rows (top to bottom) of (r, g, b, 255) from a 24-bit BMP written above."""
    w, h = struct.unpack_from('<ii', data, 18)
    off = struct.unpack_from('<I', data, 10)[0]
    stride = (w * 3 + 3) & ~3
    rows = []
    for y in range(h):
        base = off + (h - 1 - y) * stride
        rows.append([(data[base + 3 * x + 2], data[base + 3 * x + 1],
                      data[base + 3 * x], 255) for x in range(w)])
    return rows


def write(path, data):
    """Write bytes, creating folders; skip the write when nothing changed."""
    os.makedirs(os.path.dirname(path), exist_ok=True)
    try:
        with open(path, 'rb') as f:
            if f.read() == data:
                return
    except OSError:
        pass
    with open(path, 'wb') as f:
        f.write(data)
