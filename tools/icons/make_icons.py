#!/usr/bin/env python3
"""Draws the phone build's home-screen icons: an apple and an orange of the crowd on the game's
warm orange, at the sizes phones and browsers ask for, into app/web/icons/.

Plain Python (zlib and struct only): each shape is a signed distance, so every size is drawn
sharp and smooth at its own pixels rather than scaled from another.

Usage: python3 tools/icons/make_icons.py [OUT_DIR]
"""
import math
import os
import struct
import sys
import zlib

# The page's palette: the loading screen's cream and the progress bar's oranges.
CREAM = (0xF3, 0xE2, 0xC0)
ORANGE_TOP = (0xFF, 0xB3, 0x47)
ORANGE_BOTTOM = (0xFF, 0x7B, 0x1C)
APPLE = (0xE0, 0x1E, 0x28)
APPLE_DARK = (0xA8, 0x10, 0x1A)
ORANGE_FRUIT = (0xFF, 0x9A, 0x1F)
ORANGE_DARK = (0xD9, 0x6A, 0x08)
LEAF = (0x40, 0x9E, 0x40)
STEM = (0x6B, 0x3F, 0x16)
WHITE = (0xFF, 0xFF, 0xFF)
INK = (0x2A, 0x1A, 0x10)

# (file name, size in pixels, maskable): Android's launcher and install prompt take 192 and 512
# (and the maskable pair for its round or squircle masks), iOS's home screen 180, older Android
# launchers 48 to 144, the browser's tab 32.
ICONS = [
    ("icon-32.png", 32, False),
    ("icon-48.png", 48, False),
    ("icon-72.png", 72, False),
    ("icon-96.png", 96, False),
    ("icon-144.png", 144, False),
    ("icon-192.png", 192, False),
    ("icon-512.png", 512, False),
    ("icon-maskable-192.png", 192, True),
    ("icon-maskable-512.png", 512, True),
    ("apple-touch-icon.png", 180, True),  # iOS rounds the corners itself and shows no transparency
]


def circle(cx, cy, r):
    return lambda x, y: math.hypot(x - cx, y - cy) - r


def ellipse(cx, cy, rx, ry, angle=0.0):
    c, s = math.cos(angle), math.sin(angle)

    def d(x, y):
        px, py = x - cx, y - cy
        u, v = (px * c + py * s) / rx, (-px * s + py * c) / ry
        k = math.hypot(u, v)
        return (k - 1) * min(rx, ry)

    return d


def union(a, b):
    return lambda x, y: min(a(x, y), b(x, y))


def capsule(x0, y0, x1, y1, r):
    def d(x, y):
        dx, dy = x1 - x0, y1 - y0
        t = max(0.0, min(1.0, ((x - x0) * dx + (y - y0) * dy) / (dx * dx + dy * dy)))
        return math.hypot(x - x0 - t * dx, y - y0 - t * dy) - r

    return d


def rounded_square(half, radius):
    def d(x, y):
        qx, qy = abs(x - 0.5) - half + radius, abs(y - 0.5) - half + radius
        return math.hypot(max(qx, 0), max(qy, 0)) + min(max(qx, qy), 0) - radius

    return d


def fruit_shapes(scale):
    """Shapes in unit coordinates (0..1, y down), drawn back to front: (distance, colour)."""

    def place(fn):  # the artwork, shrunk about the centre by `scale`
        def d(x, y):
            ux, uy = 0.5 + (x - 0.5) / scale, 0.5 + (y - 0.5) / scale
            return fn(ux, uy) * scale

        return d

    shapes = []
    # The orange behind, lower right.
    shapes.append((place(circle(0.69, 0.62, 0.205)), ORANGE_DARK))
    shapes.append((place(circle(0.69, 0.62, 0.19)), ORANGE_FRUIT))
    shapes.append((place(circle(0.76, 0.53, 0.035)), (0xFF, 0xC8, 0x7A)))
    # The apple in front: two lobes and a rounded bottom, a stem, a leaf and a shine.
    apple = union(union(circle(0.37, 0.53, 0.2), circle(0.5, 0.53, 0.2)), ellipse(0.435, 0.62, 0.2, 0.16))
    shapes.append((place(capsule(0.44, 0.36, 0.48, 0.22, 0.022)), STEM))
    shapes.append((place(ellipse(0.55, 0.25, 0.085, 0.04, -0.5)), LEAF))
    shapes.append((place(lambda x, y: apple(x, y) - 0.014), APPLE_DARK))
    shapes.append((place(apple), APPLE))
    shapes.append((place(ellipse(0.33, 0.45, 0.045, 0.03, -0.7)), (0xFF, 0x9A, 0x9A)))
    # Faces: the crowd's fruits are characters.
    for ex, ey, er in ((0.38, 0.57, 0.04), (0.5, 0.57, 0.04), (0.745, 0.64, 0.03), (0.825, 0.64, 0.03)):
        shapes.append((place(circle(ex, ey, er)), WHITE))
        shapes.append((place(circle(ex + er * 0.2, ey + er * 0.15, er * 0.55)), INK))
    return shapes


def background(maskable):
    if maskable:
        return lambda x, y: -1.0  # full bleed: the launcher cuts its own shape
    return rounded_square(0.47, 0.2)


def lerp(a, b, t):
    return tuple(a[i] + (b[i] - a[i]) * t for i in range(3))


def draw(size, maskable):
    # A mask may cut anything outside the central circle of 80% of the width: the fruits shrink into it.
    shapes = fruit_shapes(0.78 if maskable else 0.92)
    back = background(maskable)
    px = 1.0 / size
    rows = []
    for j in range(size):
        y = (j + 0.5) * px
        row = bytearray()
        sky = lerp(ORANGE_TOP, ORANGE_BOTTOM, y)
        for i in range(size):
            x = (i + 0.5) * px
            alpha = min(1.0, max(0.0, 0.5 - back(x, y) / px))
            if alpha <= 0:
                row += b"\0\0\0\0"
                continue
            # A soft cream glow behind the fruits.
            glow = max(0.0, 1 - math.hypot(x - 0.5, y - 0.52) / 0.48) ** 2 * 0.55
            colour = lerp(sky, CREAM, glow)
            for distance, c in shapes:
                cover = 0.5 - distance(x, y) / px
                if cover <= 0:
                    continue
                colour = lerp(colour, c, min(1.0, cover))
            row += bytes((round(colour[0]), round(colour[1]), round(colour[2]), round(alpha * 255)))
        rows.append(bytes(row))
    return rows


def write_png(path, size, rows):
    raw = b"".join(b"\0" + r for r in rows)

    def chunk(kind, data):
        body = kind + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)

    png = b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", size, size, 8, 6, 0, 0, 0))
    png += chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b"")
    with open(path, "wb") as f:
        f.write(png)


def main():
    out = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), "..", "..", "app", "web", "icons")
    os.makedirs(out, exist_ok=True)
    for name, size, maskable in ICONS:
        write_png(os.path.join(out, name), size, draw(size, maskable))
        print(f"{name}: {size} x {size}{' maskable' if maskable else ''}")


if __name__ == "__main__":
    main()
