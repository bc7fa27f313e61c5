#!/usr/bin/env python3
"""Draws the app's named UI images (plain shapes of our own) as @2x PNGs into
resources/images. Run from the repository root; names are read from the list
given on the command line (one per line) plus the fixed names below."""
import math, os, struct, sys, zlib, hashlib

OUT = os.path.join('resources', 'images')

def png(path, w, h, pixels):
    raw = b''.join(b'\x00' + bytes(pixels[y * w * 4:(y + 1) * w * 4]) for y in range(h))
    def chunk(t, d):
        return struct.pack('>I', len(d)) + t + d + struct.pack('>I', zlib.crc32(t + d) & 0xffffffff)
    data = b'\x89PNG\r\n\x1a\n' + chunk(b'IHDR', struct.pack('>IIBBBBB', w, h, 8, 6, 0, 0, 0))
    data += chunk(b'IDAT', zlib.compress(raw, 9)) + chunk(b'IEND', b'')
    with open(path, 'wb') as f:
        f.write(data)

def canvas(w, h):
    return [0] * (w * h * 4)

def put(px, w, x, y, c):
    i = (y * w + x) * 4
    a = c[3] / 255.0
    for k in range(3):
        px[i + k] = int(c[k] * a + px[i + k] * (1 - a)) if px[i + 3] else c[k]
    px[i + 3] = max(px[i + 3], c[3])

def circle(px, w, h, cx, cy, r, c):
    for y in range(h):
        for x in range(w):
            if (x + 0.5 - cx) ** 2 + (y + 0.5 - cy) ** 2 <= r * r:
                put(px, w, x, y, c)

def rect(px, w, h, x0, y0, x1, y1, c, radius=0):
    for y in range(max(0, int(y0)), min(h, int(y1))):
        for x in range(max(0, int(x0)), min(w, int(x1))):
            dx = max(x0 + radius - x - 0.5, 0, x + 0.5 - (x1 - radius))
            dy = max(y0 + radius - y - 0.5, 0, y + 0.5 - (y1 - radius))
            if radius == 0 or dx * dx + dy * dy <= radius * radius:
                put(px, w, x, y, c)

def colour_for(name):
    d = hashlib.md5(name.encode()).digest()
    dark = 'dark' in name or 'black' in name
    base = (60 + d[0] % 150, 60 + d[1] % 150, 60 + d[2] % 150)
    return tuple(int(v * 0.55) for v in base) + (255,) if dark else base + (255,)

def icon(name, side=24):
    w = h = side * 2
    px = canvas(w, h)
    c = colour_for(name)
    if 'bubble' in name.lower() or 'chatPop' in name:
        w, h = 50 * 2, 40 * 2
        px = canvas(w, h)
        rect(px, w, h, 0, 0, w, h, c, radius=24)
    elif 'avatar' in name or 'profile' in name:
        circle(px, w, h, w / 2, h / 2, w / 2, c)
        circle(px, w, h, w / 2, h * 0.4, w * 0.18, (255, 255, 255, 230))
        rect(px, w, h, w * 0.25, h * 0.62, w * 0.75, h * 0.85, (255, 255, 255, 230), radius=w * 0.12)
    elif 'img_' in name or '_bg' in name or 'placeholder' in name or 'soon' in name:
        rect(px, w, h, 0, 0, w, h, c, radius=8)
    else:
        rect(px, w, h, 4, 4, w - 4, h - 4, c, radius=10)
        circle(px, w, h, w / 2, h / 2, w * 0.18, (255, 255, 255, 255))
    png(os.path.join(OUT, name + '@2x.png'), w, h, px)

def special():
    # The back arrow and chat icon, drawn black: they are shown as templates.
    w = h = 48
    px = canvas(w, h)
    for t in range(0, 14):
        rect(px, w, h, 14 + t, 24 - t - 2, 14 + t + 4, 24 - t + 2, (0, 0, 0, 255))
        rect(px, w, h, 14 + t, 24 + t - 2, 14 + t + 4, 24 + t + 2, (0, 0, 0, 255))
    png(os.path.join(OUT, 'ele_nav_ic_return@2x.png'), w, h, px)
    px = canvas(w, h)
    rect(px, w, h, 6, 8, 42, 34, (0, 0, 0, 255), radius=8)
    rect(px, w, h, 12, 30, 20, 42, (0, 0, 0, 255))
    png(os.path.join(OUT, 'homepage_nav_ic_chat@2x.png'), w, h, px)
    px = canvas(20, 20)
    circle(px, 20, 20, 10, 10, 10, (235, 55, 55, 255))
    png(os.path.join(OUT, 'red_indicator_user_icon@2x.png'), 20, 20, px)
    # The network-error picture: a grey cloud with a red bar, 120 × 90 points.
    w, h = 240, 180
    px = canvas(w, h)
    for cx, cy, r in ((80, 100, 45), (130, 80, 55), (175, 105, 40)):
        circle(px, w, h, cx, cy, r, (190, 195, 200, 255))
    rect(px, w, h, 40, 100, 210, 145, (190, 195, 200, 255), radius=20)
    rect(px, w, h, 110, 60, 130, 130, (235, 55, 55, 255), radius=6)
    png(os.path.join(OUT, 'error_network_error@2x.png'), w, h, px)
    # The day-and-night icon: a sun whose shadow grows into a moon, 25 frames.
    for i in range(25):
        w = h = 80
        px = canvas(w, h)
        t = i / 24.0
        sun = (int(255 - 120 * t), int(200 - 60 * t), int(60 + 160 * t), 255)
        circle(px, w, h, 40, 40, 26, sun)
        shadow_x = 40 + 60 * (1 - t) + 14 * t
        for y in range(h):
            for x in range(w):
                if (x + 0.5 - shadow_x) ** 2 + (y + 0.5 - 32) ** 2 <= 22 * 22:
                    px[(y * w + x) * 4 + 3] = 0
        png(os.path.join(OUT, 'switch_animation_%02d@2x.png' % i), w, h, px)

def main():
    os.makedirs(OUT, exist_ok=True)
    names = set()
    for path in sys.argv[1:]:
        with open(path) as f:
            names.update(l.strip() for l in f if l.strip())
    names.update(['chat_nav_ic_search', 'chat_nav_img_search', 'chat_nav_img_dark_search', 'symbol_searchZoom'])
    for n in sorted(names):
        icon(n)
    special()

main()
