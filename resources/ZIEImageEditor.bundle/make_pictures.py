#!/usr/bin/env python3
"""Makes the image editor's bundle pictures: one lookup picture per filter
(33 tiles of 33 x 33 pixels in one row: tile n holds blue level n, the column
the red level, the row from the top the green level), the dark-corner
overlays and the "circle" of the heavier blur. Standard library only.

Run from anywhere: python3 make_pictures.py (writes beside itself)."""
import math
import os
import struct
import zlib

HERE = os.path.dirname(os.path.abspath(__file__))
N = 33


def write_png(name, width, height, rows):
    """rows: list of bytes objects, RGBA 8-bit each row."""
    raw = b"".join(b"\x00" + bytes(r) for r in rows)

    def chunk(kind, data):
        c = struct.pack(">I", len(data)) + kind + data
        return c + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF)

    png = b"\x89PNG\r\n\x1a\n"
    png += chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0))
    png += chunk(b"IDAT", zlib.compress(raw, 9))
    png += chunk(b"IEND", b"")
    with open(os.path.join(HERE, name + ".png"), "wb") as f:
        f.write(png)


def clamp(v):
    return max(0.0, min(1.0, v))


def luma(r, g, b):
    return 0.299 * r + 0.587 * g + 0.114 * b


def saturate(r, g, b, s):
    y = luma(r, g, b)
    return (y + (r - y) * s, y + (g - y) * s, y + (b - y) * s)


def contrast(v, c):
    return (v - 0.5) * c + 0.5


def curve(v, lift=0.0, gain=1.0, gamma=1.0):
    return lift + (gain - lift) * (clamp(v) ** gamma)


# Each look: (r, g, b) in 0...1 to (r, g, b). Plain and distinct.
LOOKS = {
    "valencia": lambda r, g, b: (curve(r, 0.08, 1.0, 0.9), curve(g, 0.05, 0.96), curve(b, 0.06, 0.85, 1.1)),
    "instant": lambda r, g, b: tuple(curve(c, l, h) for c, l, h in zip(saturate(r, g, b, 0.8), (0.1, 0.08, 0.02), (1.0, 0.95, 0.8))),
    "pro": lambda r, g, b: tuple(contrast(c, 1.3) for c in saturate(r, g, b, 1.15)),
    "tokyo": lambda r, g, b: (curve(r, 0.0, 0.9, 1.1), curve(g, 0.02, 0.97), curve(b, 0.1, 1.0, 0.85)),
    "crema": lambda r, g, b: tuple(curve(c, l, h) for c, l, h in zip(saturate(r, g, b, 0.7), (0.08, 0.07, 0.05), (0.98, 0.95, 0.9))),
    "vivid": lambda r, g, b: tuple(contrast(c, 1.1) for c in saturate(r, g, b, 1.5)),
    "aden": lambda r, g, b: tuple(curve(c, l, h, 0.9) for c, l, h in zip(saturate(r, g, b, 0.85), (0.12, 0.06, 0.1), (1.0, 0.95, 0.97))),
    "lark": lambda r, g, b: (curve(r, 0.03, 0.95, 0.85), curve(g, 0.05, 1.0, 0.85), curve(b, 0.05, 1.0, 0.8)),
    "juno": lambda r, g, b: (curve(r, 0.0, 1.0, 0.9), curve(g, 0.02, 1.0, 0.95), curve(b, 0.0, 0.88, 1.1)),
    "ludwig": lambda r, g, b: tuple(contrast(c, 1.1) for c in saturate(r, g, b, 0.6)),
    "slumber": lambda r, g, b: tuple(curve(c, l, h, 1.1) for c, l, h in zip(saturate(r, g, b, 0.6), (0.06, 0.04, 0.08), (0.85, 0.8, 0.78))),
    "reyes": lambda r, g, b: tuple(curve(c, l, h, 0.8) for c, l, h in zip(saturate(r, g, b, 0.7), (0.15, 0.13, 0.12), (1.0, 0.98, 0.94))),
    "caprice": lambda r, g, b: (curve(r, 0.06, 1.0), curve(g, 0.0, 0.9, 1.1), curve(b, 0.08, 1.0)),
    "custom": lambda r, g, b: (clamp(luma(r, g, b) * 1.07 + 0.05), clamp(luma(r, g, b) * 0.95 + 0.03), clamp(luma(r, g, b) * 0.75)),
}


def lookup_picture(look):
    rows = []
    for y in range(N):  # green level
        row = bytearray()
        for tile in range(N):  # blue level
            for x in range(N):  # red level
                r, g, b = (v / (N - 1) for v in (x, y, tile))
                out = look(r, g, b)
                row += bytes(int(round(clamp(c) * 255)) for c in out) + b"\xff"
        rows.append(row)
    return rows


def dark_corner(strength, size=256):
    rows = []
    for y in range(size):
        row = bytearray()
        for x in range(size):
            dx, dy = (x + 0.5) / size - 0.5, (y + 0.5) / size - 0.5
            d = min(1.0, math.hypot(dx, dy) / math.hypot(0.5, 0.5))
            # 128 is neutral under overlay; darker towards the corners.
            v = int(round(128 - strength * 128 * d ** 2.2))
            row += bytes((v, v, v, 255))
        rows.append(row)
    return rows


def circle(size=400, inner=140, outer=190):
    rows = []
    c = size / 2
    for y in range(size):
        row = bytearray()
        for x in range(size):
            d = math.hypot(x + 0.5 - c, y + 0.5 - c)
            t = clamp((d - inner) / (outer - inner))
            v = int(round(255 * t))
            row += bytes((v, v, v, 255))
        rows.append(row)
    return rows


# Control icons: 24 x 24 white line drawings on a clear ground; the
# "_pressdown" look is the same drawing in the accent orange, the
# "_disable" look in grey.
ICON = 24


def icon(inside, colour=(255, 255, 255)):
    rows = []
    for y in range(ICON):
        row = bytearray()
        for x in range(ICON):
            on = inside(x + 0.5 - ICON / 2, y + 0.5 - ICON / 2)
            row += bytes(colour + (255,)) if on else bytes((0, 0, 0, 0))
        rows.append(row)
    return rows


def ring(r, w=1.5):
    return lambda x, y: abs(math.hypot(x, y) - r) < w


def segment(ax, ay, bx, by, w=1.2):
    def inside(x, y):
        dx, dy = bx - ax, by - ay
        t = max(0.0, min(1.0, ((x - ax) * dx + (y - ay) * dy) / (dx * dx + dy * dy)))
        return math.hypot(x - ax - t * dx, y - ay - t * dy) < w
    return inside


def union(*parts):
    return lambda x, y: any(p(x, y) for p in parts)


ICONS = {
    "ic_arrow_back": union(segment(-7, 0, 7, 0), segment(-7, 0, -1, -6), segment(-7, 0, -1, 6)),
    "ic_filter_back": union(ring(6), segment(-6, 0, -9, -3), segment(-6, 0, -3, -3)),
    "ic_filter_next": union(ring(6), segment(6, 0, 9, -3), segment(6, 0, 3, -3)),
    "ic_crop": union(segment(-6, -9, -6, 6), segment(-9, 6, 6, 6), segment(6, 9, 6, -6), segment(9, -6, -6, -6)),
    "ic_brightness": union(lambda x, y: math.hypot(x, y) < 4,
                           *[segment(6 * math.cos(a * math.pi / 4), 6 * math.sin(a * math.pi / 4),
                                     9 * math.cos(a * math.pi / 4), 9 * math.sin(a * math.pi / 4))
                             for a in range(8)]),
    "ic_saturation": union(ring(8), lambda x, y: math.hypot(x, y) < 8 and x < 0),
    "ic_contrast": union(ring(8), lambda x, y: math.hypot(x, y) < 8 and y < 0),
    "ic_blur": union(ring(3, 1.0), ring(6, 0.8), ring(9, 0.6)),
    "ic_rotate": union(lambda x, y: abs(math.hypot(x, y) - 7) < 1.3 and not (x > 0 and y < 0), segment(7, -1, 4, -4), segment(7, -1, 10, -4)),
    "ic_rotate_left": union(lambda x, y: abs(math.hypot(x, y) - 7) < 1.3 and not (x < 0 and y < 0), segment(-7, -1, -4, -4), segment(-7, -1, -10, -4)),
    "ic_rotate_right": union(lambda x, y: abs(math.hypot(x, y) - 7) < 1.3 and not (x > 0 and y < 0), segment(7, -1, 4, -4), segment(7, -1, 10, -4)),
    "ic_flip_v": union(segment(-9, 0, 9, 0, 0.8), segment(-6, -3, 6, -3), segment(-6, -3, 0, -9), segment(6, -3, 0, -9),
                       segment(-6, 3, 6, 3), segment(-6, 3, 0, 9), segment(6, 3, 0, 9)),
    "ic_flip_h": union(segment(0, -9, 0, 9, 0.8), segment(-3, -6, -3, 6), segment(-3, -6, -9, 0), segment(-3, 6, -9, 0),
                       segment(3, -6, 3, 6), segment(3, -6, 9, 0), segment(3, 6, 9, 0)),
    "ic_control_done": union(segment(-7, 0, -2, 5), segment(-2, 5, 8, -5)),
    "ic_control_cancel": union(segment(-6, -6, 6, 6), segment(-6, 6, 6, -6)),
    "ic_control_centre": lambda x, y: math.hypot(x, y) < 2.5,
    "ic_control_drag": lambda x, y: math.hypot(x, y) < 9,
}
ACCENT = (0xFF, 0x57, 0x22)
GREY = (0x5A, 0x5A, 0x5A)


def write_icons():
    for name, inside in ICONS.items():
        write_png(name, ICON, ICON, icon(inside))
        if name.startswith("ic_filter_"):
            write_png(name + "_disable", ICON, ICON, icon(inside, GREY))
        elif not name.startswith("ic_control") and name != "ic_arrow_back":
            write_png(name + "_pressdown", ICON, ICON, icon(inside, ACCENT))


def main():
    for name, look in LOOKS.items():
        write_png("lut_%s_map" % name, N * N, N, lookup_picture(look))
    for name, strength in (("instant", 0.5), ("pro", 0.6), ("tokyo", 0.45), ("vivid", 0.35), ("caprice", 0.55)):
        write_png("overlay_%s_darkcorner" % name, 256, 256, dark_corner(strength))
    write_png("circle", 400, 400, circle())
    write_icons()


if __name__ == "__main__":
    main()
