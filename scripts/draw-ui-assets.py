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

def person(px, w, h, cx, cy, s, c):
    circle(px, w, h, cx, cy - s * 0.35, s * 0.28, c)
    rect(px, w, h, cx - s * 0.45, cy + 0.05 * s, cx + s * 0.45, cy + s * 0.6, c, radius=s * 0.3)

def chat_settings_icons():
    """The conversation's settings buttons, drawn black: shown as templates."""
    for name, people in (('chat_nav_ic_user', 1), ('chat_nav_ic_group', 2)):
        w = h = 48
        px = canvas(w, h)
        if people == 1:
            person(px, w, h, 24, 22, 30, (0, 0, 0, 255))
        else:
            person(px, w, h, 17, 22, 24, (0, 0, 0, 255))
            person(px, w, h, 32, 24, 24, (0, 0, 0, 255))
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

def fill(px, w, h, inside, c, box=None):
    """Fills the points where inside(x, y) holds (pixel units), anti-aliased by
    4 x 4 samples per pixel; box (x0, y0, x1, y1) limits the pixels tried."""
    x0, y0, x1, y1 = box or (0, 0, w, h)
    for y in range(max(0, int(y0)), min(h, int(math.ceil(y1)))):
        for x in range(max(0, int(x0)), min(w, int(math.ceil(x1)))):
            n = sum(1 for sy in range(4) for sx in range(4)
                    if inside(x + (sx + 0.5) / 4, y + (sy + 0.5) / 4))
            if n:
                put(px, w, x, y, c[:3] + (int(c[3] * n / 16),))

def disc(px, w, h, cx, cy, r, c):
    fill(px, w, h, lambda x, y: (x - cx) ** 2 + (y - cy) ** 2 <= r * r, c, (cx - r - 1, cy - r - 1, cx + r + 1, cy + r + 1))

def arc(px, w, h, cx, cy, r0, r1, c, start=0.0, sweep=360.0, fade=False):
    """A ring between radii r0 and r1 from `start` degrees (0 at the top,
    clockwise) over `sweep` degrees; with fade its alpha grows along it."""
    def inside(x, y):
        d = math.hypot(x - cx, y - cy)
        if d < r0 or d > r1:
            return False
        a = (math.degrees(math.atan2(x - cx, cy - y)) - start) % 360
        return a <= sweep
    if not fade:
        fill(px, w, h, inside, c)
        return
    steps = 24
    for i in range(steps):
        a0 = start + sweep * i / steps
        alpha = int(c[3] * (0.15 + 0.85 * (i + 1) / steps))
        part = lambda x, y, a0=a0: inside(x, y) and (math.degrees(math.atan2(x - cx, cy - y)) - a0) % 360 <= sweep / steps
        fill(px, w, h, part, c[:3] + (alpha,))

def segment(px, w, h, ax, ay, bx, by, width, c):
    """A thick line with round ends."""
    def inside(x, y):
        dx, dy = bx - ax, by - ay
        t = max(0.0, min(1.0, ((x - ax) * dx + (y - ay) * dy) / (dx * dx + dy * dy or 1)))
        return math.hypot(x - ax - t * dx, y - ay - t * dy) <= width / 2
    fill(px, w, h, inside, c, (min(ax, bx) - width, min(ay, by) - width, max(ax, bx) + width, max(ay, by) + width))

def polygon(px, w, h, points, c):
    def inside(x, y):
        odd = False
        j = len(points) - 1
        for i in range(len(points)):
            (xi, yi), (xj, yj) = points[i], points[j]
            if (yi > y) != (yj > y) and x < (xj - xi) * (y - yi) / (yj - yi) + xi:
                odd = not odd
            j = i
        return odd
    xs = [p[0] for p in points]
    ys = [p[1] for p in points]
    fill(px, w, h, inside, c, (min(xs) - 1, min(ys) - 1, max(xs) + 1, max(ys) + 1))

def picture_glyph(px, w, h, x0, y0, x1, y1, frame, sky, hill, sun):
    """A framed landscape: the sign for a picture."""
    rect(px, w, h, x0, y0, x1, y1, frame, radius=(x1 - x0) * 0.08)
    rect(px, w, h, x0 + 3, y0 + 3, x1 - 3, y1 - 3, sky, radius=(x1 - x0) * 0.05)
    bw, bh = x1 - x0, y1 - y0
    polygon(px, w, h, [(x0 + 3, y1 - 3), (x0 + bw * 0.38, y0 + bh * 0.45), (x0 + bw * 0.6, y0 + bh * 0.7),
                        (x0 + bw * 0.72, y0 + bh * 0.55), (x1 - 3, y1 - 3)], hill)
    disc(px, w, h, x0 + bw * 0.72, y0 + bh * 0.3, bh * 0.1, sun)

def save(name, w, h, px):
    png(os.path.join(OUT, name + '@2x.png'), w, h, px)

def disclosure_arrows():
    # The rows' next-page chevron: grey, drawn as it shows (not a template);
    # the detail arrow black, as it is tinted.
    for name, c in (('ele_nav_ic_arrow_right', (149, 155, 163, 255)), ('btn_systemArrow_right', (0, 0, 0, 255))):
        w = h = 48
        px = canvas(w, h)
        segment(px, w, h, 20, 14, 30, 24, 4, c)
        segment(px, w, h, 30, 24, 20, 34, 4, c)
        png(os.path.join(OUT, name + '@2x.png'), w, h, px)

def signup_pictures():
    # The new account's avatar choice: a grey disc with a white plus, 64 points.
    w = h = 128
    px = canvas(w, h)
    disc(px, w, h, 64, 64, 64, (205, 209, 214, 255))
    segment(px, w, h, 64, 40, 64, 88, 8, (255, 255, 255, 255))
    segment(px, w, h, 40, 64, 88, 64, 8, (255, 255, 255, 255))
    png(os.path.join(OUT, 'frame_signUpSelectAvatar@2x.png'), w, h, px)

def named_pictures():
    """The pictures the shared views name, each drawn for what it shows."""
    grey, light_grey = (150, 150, 150, 255), (205, 208, 212, 255)
    white, red, blue = (255, 255, 255, 255), (235, 55, 55, 255), (45, 140, 235, 255)
    # The loading ring of the loading HUD: a fading three-quarter ring that
    # the view turns, 36 points.
    w = h = 72
    px = canvas(w, h)
    arc(px, w, h, 36, 36, 26, 32, (120, 120, 120, 255), start=0, sweep=300, fade=True)
    save('ele_ic_loading', w, h, px)
    # Pull to refresh: the turning ring and the still indicator inside it,
    # 30 points each.
    w = h = 60
    px = canvas(w, h)
    arc(px, w, h, 30, 30, 21, 26, grey, start=20, sweep=290)
    save('ele_ic_pull_refresh_ring', w, h, px)
    px = canvas(w, h)
    segment(px, w, h, 30, 16, 30, 42, 5, grey)
    segment(px, w, h, 30, 44, 21, 34, 5, grey)
    segment(px, w, h, 30, 44, 39, 34, 5, grey)
    save('ele_ic_pull_refresh', w, h, px)
    # The alert's caution picture: an amber disc with an exclamation mark,
    # 50 points.
    w = h = 100
    px = canvas(w, h)
    disc(px, w, h, 50, 50, 46, (245, 166, 35, 255))
    segment(px, w, h, 50, 24, 50, 58, 11, white)
    disc(px, w, h, 50, 75, 6.5, white)
    save('topup_nav_ic_cautious', w, h, px)
    # The shadow under a list's last row: a soft gradient, tiled across.
    w, h = 4, 12
    px = canvas(w, h)
    for y in range(h):
        a = int(70 * (1 - y / h) ** 2)
        for x in range(w):
            put(px, w, x, y, (0, 0, 0, a))
    save('bck_listItemShadow', w, h, px)
    # The banner's loading placeholder and broken picture, 80 x 60 points.
    w, h = 160, 120
    px = canvas(w, h)
    picture_glyph(px, w, h, 40, 30, 120, 90, light_grey, (236, 238, 240, 255), light_grey, light_grey)
    save('image_g_loading', w, h, px)
    px = canvas(w, h)
    picture_glyph(px, w, h, 40, 30, 120, 90, grey, (236, 238, 240, 255), grey, grey)
    segment(px, w, h, 36, 96, 124, 24, 7, white)
    segment(px, w, h, 36, 96, 124, 24, 4, red)
    save('icon_broken_picture', w, h, px)
    # The system chat's avatar: a blue disc with a white speaker, 50 points.
    w = h = 100
    px = canvas(w, h)
    disc(px, w, h, 50, 50, 50, blue)
    polygon(px, w, h, [(26, 40), (40, 40), (58, 24), (58, 76), (40, 60), (26, 60)], white)
    arc(px, w, h, 58, 50, 14, 19, white, start=40, sweep=100)
    arc(px, w, h, 58, 50, 24, 29, white, start=40, sweep=100)
    save('chat_list_icon_systemmessage', w, h, px)
    # The announcement's speaker, 20 points, white on the dark HUD.
    w = h = 40
    px = canvas(w, h)
    polygon(px, w, h, [(6, 15), (13, 15), (22, 7), (22, 33), (13, 25), (6, 25)], white)
    arc(px, w, h, 22, 20, 7, 9.5, white, start=40, sweep=100)
    arc(px, w, h, 22, 20, 12, 14.5, white, start=40, sweep=100)
    save('live_ic_systemmessage', w, h, px)
    # The web page's loading pictures: news, picture and video, 82 x 82
    # points each, in the app's grey.
    w = h = 164
    tile = (222, 226, 231, 255)
    mark = (170, 178, 188, 255)
    px = canvas(w, h)
    rect(px, w, h, 20, 20, 144, 144, tile, radius=18)
    rect(px, w, h, 40, 42, 124, 62, mark, radius=5)
    for i, y in enumerate((78, 96, 114)):
        rect(px, w, h, 40, y, 124 - 24 * (i == 2), y + 9, mark, radius=4)
    save('loading_nav_img_news', w, h, px)
    px = canvas(w, h)
    rect(px, w, h, 20, 20, 144, 144, tile, radius=18)
    picture_glyph(px, w, h, 38, 46, 126, 118, mark, tile, mark, mark)
    save('loading_nav_img_pic', w, h, px)
    px = canvas(w, h)
    rect(px, w, h, 20, 20, 144, 144, tile, radius=18)
    disc(px, w, h, 82, 82, 36, mark)
    polygon(px, w, h, [(70, 62), (70, 102), (102, 82)], tile)
    save('loading_nav_img_video', w, h, px)
    # The tab's red dot, 8 points.
    w = h = 16
    px = canvas(w, h)
    disc(px, w, h, 8, 8, 8, red)
    save('red_indicator_bottom_tab', w, h, px)
    # The store-migration screen's five frames: a ring of dots whose bright
    # dot moves on, 60 points.
    for frame in range(5):
        w = h = 120
        px = canvas(w, h)
        for i in range(10):
            a = math.radians(36 * i)
            on = i // 2 == frame
            disc(px, w, h, 60 + 42 * math.sin(a), 60 - 42 * math.cos(a), 9 if on else 6,
                 (45, 140, 235, 255) if on else (190, 205, 220, 255))
        save('icon_g_optimize_%d' % (frame + 1), w, h, px)
    # The HUD's error and success marks, white on the dark box, 40 points.
    w = h = 80
    px = canvas(w, h)
    arc(px, w, h, 40, 40, 32, 37, white)
    segment(px, w, h, 28, 28, 52, 52, 6, white)
    segment(px, w, h, 52, 28, 28, 52, 6, white)
    save('general_popup_icon_error', w, h, px)
    px = canvas(w, h)
    arc(px, w, h, 40, 40, 32, 37, white)
    segment(px, w, h, 25, 41, 36, 52, 6, white)
    segment(px, w, h, 36, 52, 56, 30, 6, white)
    save('general_popup_icon_success', w, h, px)
    # The recording HUD's microphone, 60 points.
    w = h = 120
    px = canvas(w, h)
    rect(px, w, h, 46, 18, 74, 70, white, radius=14)
    arc(px, w, h, 60, 56, 22, 27, white, start=90, sweep=180)
    segment(px, w, h, 60, 82, 60, 98, 5, white)
    segment(px, w, h, 46, 100, 74, 100, 5, white)
    save('voice_talking_0', w, h, px)
    # The navigation bar's more button: three dots, drawn black because it
    # is shown as a template, 24 points.
    w = h = 48
    px = canvas(w, h)
    for cx in (12, 24, 36):
        disc(px, w, h, cx, 24, 4, (0, 0, 0, 255))
    save('ele_nav_ic_more', w, h, px)

def add_picture_glyph():
    """The toolbar's add-a-picture button: a framed landscape with a plus at
    its corner, drawn as a template (only its shape counts), 24 points."""
    w = h = 48
    px = canvas(w, h)
    ink = (0, 0, 0, 255)
    for a, b in (((3, 15), (33, 15)), ((33, 15), (33, 43)), ((33, 43), (3, 43)), ((3, 43), (3, 15))):
        segment(px, w, h, a[0], a[1], b[0], b[1], 3, ink)
    polygon(px, w, h, [(5, 41), (13, 29), (20, 36), (25, 31), (31, 41)], ink)
    disc(px, w, h, 11, 22, 3, ink)
    segment(px, w, h, 40, 2, 40, 16, 3.5, ink)
    segment(px, w, h, 33, 9, 47, 9, 3.5, ink)
    save('forum_ic_addpic', w, h, px)

def video_placeholders():
    """What a video's thumbnail shows until it loads, on the dark and the
    light theme of the video channel: a picture sign on a plain field,
    160 by 90 points."""
    w, h = 320, 180
    for name, field, glyph in (('VideoPlaceHolder', (44, 43, 38, 255), (90, 88, 80, 255)),
                               ('ImagePlaceHolder', (226, 228, 234, 255), (180, 183, 192, 255))):
        px = canvas(w, h)
        rect(px, w, h, 0, 0, w - 1, h - 1, field)
        picture_glyph(px, w, h, 125, 60, 195, 120, glyph, field, glyph, glyph)
        save(name, w, h, px)

def signup_field_pictures():
    """The sign-up field's state icons (15 x 16 points) and the error bubble's
    tile, whose alpha alone is used (it is tinted red)."""
    w, h = 30, 32
    px = canvas(w, h)
    arc(px, w, h, 15, 16, 9, 13, (150, 150, 150, 255), start=0, sweep=300, fade=True)
    save('icon_loading', w, h, px)
    px = canvas(w, h)
    disc(px, w, h, 15, 16, 14, (60, 180, 90, 255))
    segment(px, w, h, 8, 16, 13, 22, 3, (255, 255, 255, 255))
    segment(px, w, h, 13, 22, 23, 10, 3, (255, 255, 255, 255))
    save('icon_tick', w, h, px)
    px = canvas(w, h)
    disc(px, w, h, 15, 16, 14, (231, 47, 47, 255))
    segment(px, w, h, 10, 11, 20, 21, 3, (255, 255, 255, 255))
    segment(px, w, h, 20, 11, 10, 21, 3, (255, 255, 255, 255))
    save('icon_wrong', w, h, px)
    # A tile with a pointer at the top-left; its bottom-right pixel fills
    # the bubble (the caps cover the rest).
    w, h = 60, 40
    px = canvas(w, h)
    rect(px, w, h, 0, 14, w, h, (0, 0, 0, 255))
    polygon(px, w, h, [(20, 14), (30, 0), (40, 14)], (0, 0, 0, 255))
    save('red_tile_scalable', w, h, px)

def gift_pictures():
    """The gift keyboard's moneys, the banner's star and the pill's arrow."""
    w = h = 32                      # crystal: a blue gem, 16 points
    px = canvas(w, h)
    polygon(px, w, h, [(16, 3), (28, 12), (16, 29), (4, 12)], (64, 156, 255, 255))
    polygon(px, w, h, [(16, 3), (22, 12), (16, 29), (10, 12)], (140, 200, 255, 255))
    save('live_ic_crystal', w, h, px)
    w = h = 64                      # free-gift coin: a gold disc, 32 points
    px = canvas(w, h)
    disc(px, w, h, 32, 32, 22, (230, 160, 20, 255))
    disc(px, w, h, 32, 32, 17, (255, 205, 40, 255))
    rect(px, w, h, 28, 20, 36, 44, (230, 160, 20, 255), radius=3)
    save('live_ic_livecoins', w, h, px)
    w, h = 40, 40                   # banner star, 20 points
    px = canvas(w, h)
    pts = []
    for i in range(10):
        r = 19 if i % 2 == 0 else 8
        a = math.pi / 2 + i * math.pi / 5
        pts.append((20 + r * math.cos(a), 21 - r * math.sin(a)))
    polygon(px, w, h, pts, (255, 222, 0, 255))
    save('live_ic_giftbanner_star', w, h, px)
    w, h = 16, 16                   # a small chevron pointing down, 8 points
    px = canvas(w, h)
    segment(px, w, h, 3, 5, 8, 11, 2.2, (0, 0, 0, 255))
    segment(px, w, h, 8, 11, 13, 5, 2.2, (0, 0, 0, 255))
    save('forum_category_ic_arrow', w, h, px)

def chats_tab_pictures():
    """The chats tab's and the chat options' pictures. Templates (tinted where
    shown) are drawn black; the others as they show."""
    ink, white = (0, 0, 0, 255), (255, 255, 255, 255)
    grey, red, blue = (150, 155, 163, 255), (235, 55, 55, 255), (45, 140, 235, 255)
    # Status icons of a row, 15 points: blocked (a barred circle), muted (a
    # crossed-out bell), the system chat (a megaphone).
    w = h = 30
    px = canvas(w, h)
    arc(px, w, h, 15, 15, 10, 13.5, ink)
    segment(px, w, h, 7, 23, 23, 7, 3.2, ink)
    save('chat_nav_ic_block', w, h, px)
    px = canvas(w, h)
    polygon(px, w, h, [(8, 21), (8, 13), (11, 8), (15, 6), (19, 8), (22, 13), (22, 21)], ink)
    rect(px, w, h, 5, 21, 25, 24, ink, radius=1.5)
    disc(px, w, h, 15, 26, 2.5, ink)
    segment(px, w, h, 4, 4, 26, 27, 2.6, white)
    segment(px, w, h, 5, 3, 27, 26, 2.2, ink)
    save('chat_nav_ic_msg_mute', w, h, px)
    px = canvas(w, h)
    polygon(px, w, h, [(4, 11), (12, 11), (23, 4), (23, 26), (12, 19), (4, 19)], ink)
    rect(px, w, h, 8, 19, 12, 27, ink, radius=1.5)
    save('chat_nav_ic_notice', w, h, px)
    # The preview line's picture hint (template) and failed-send mark, 14 points.
    w, h = 32, 24
    px = canvas(w, h)
    picture_glyph(px, w, h, 2, 2, 30, 22, ink, (0, 0, 0, 0), ink, ink)
    save('chat_nav_ic_msg_pic', w, h, px)
    w = h = 28
    px = canvas(w, h)
    disc(px, w, h, 14, 14, 13, red)
    segment(px, w, h, 14, 7, 14, 16, 3.4, white)
    disc(px, w, h, 14, 21, 2, white)
    save('chat_nav_ic_msg_warn', w, h, px)
    # No chats yet: two speech bubbles, 120 x 96 points.
    w, h = 240, 192
    px = canvas(w, h)
    rect(px, w, h, 20, 30, 160, 120, (205, 209, 214, 255), radius=36)
    polygon(px, w, h, [(50, 110), (40, 150), (90, 115)], (205, 209, 214, 255))
    rect(px, w, h, 90, 80, 220, 160, (178, 184, 192, 255), radius=32)
    polygon(px, w, h, [(190, 150), (205, 185), (165, 155)], (178, 184, 192, 255))
    for cx in (120, 155, 190):
        disc(px, w, h, cx, 120, 8, white)
    save('chat_nav_img_nochat', w, h, px)
    # The add menu's row icons, 20 points, in the menu's own grey.
    w = h = 40
    px = canvas(w, h)
    rect(px, w, h, 4, 6, 32, 28, grey, radius=8)
    polygon(px, w, h, [(10, 26), (8, 35), (18, 27)], grey)
    segment(px, w, h, 18, 11, 18, 23, 3, white)
    segment(px, w, h, 12, 17, 24, 17, 3, white)
    save('chat_nav_ic_newchat', w, h, px)
    px = canvas(w, h)
    person(px, w, h, 16, 22, 24, grey)
    segment(px, w, h, 32, 8, 32, 20, 3, grey)
    segment(px, w, h, 26, 14, 38, 14, 3, grey)
    save('chat_nav_ic_add_buddy', w, h, px)
    px = canvas(w, h)
    for (ax, ay, bx, by) in ((4, 4, 13, 4), (4, 4, 4, 13), (36, 4, 27, 4), (36, 4, 36, 13),
                             (4, 36, 13, 36), (4, 36, 4, 27), (36, 36, 27, 36), (36, 36, 36, 27)):
        segment(px, w, h, ax, ay, bx, by, 3, grey)
    segment(px, w, h, 8, 20, 32, 20, 2.5, grey)
    save('chat_nav_ic_scan', w, h, px)
    px = canvas(w, h)
    arc(px, w, h, 20, 20, 14, 17, grey)
    segment(px, w, h, 12, 20, 18, 26, 3.2, grey)
    segment(px, w, h, 18, 26, 29, 14, 3.2, grey)
    save('chat_nav_ic_makeread', w, h, px)
    # The bar's add button (template), 22 points.
    w = h = 44
    px = canvas(w, h)
    segment(px, w, h, 22, 8, 22, 36, 4, ink)
    segment(px, w, h, 8, 22, 36, 22, 4, ink)
    save('ele_nav_ic_add', w, h, px)
    # The chats tab's item, 25 points, plain and selected.
    for name, c in (('tabIcon_chat', grey), ('tabIcon_chat_press', blue)):
        w = h = 50
        px = canvas(w, h)
        rect(px, w, h, 5, 8, 45, 36, c, radius=10)
        polygon(px, w, h, [(12, 34), (10, 45), (24, 35)], c)
        save(name, w, h, px)
    # The options' "add people" row icon, 25 points: a blue disc with a plus.
    w = h = 50
    px = canvas(w, h)
    disc(px, w, h, 25, 25, 23, blue)
    segment(px, w, h, 25, 14, 25, 36, 4, white)
    segment(px, w, h, 14, 25, 36, 25, 4, white)
    save('chat_nav_ic_add', w, h, px)
    # The member grid's add and remove tiles, 48 points: a dashed square
    # around a plus or a minus.
    for name, minus in (('chat_nav_ic_add02', False), ('chat_nav_ic_delete', True)):
        w = h = 96
        px = canvas(w, h)
        for i in range(0, 88, 12):
            for (ax, ay, bx, by) in ((4 + i, 4, 10 + i, 4), (4 + i, 92, 10 + i, 92), (4, 4 + i, 4, 10 + i),
                                     (92, 4 + i, 92, 10 + i)):
                segment(px, w, h, ax, ay, bx, by, 2.5, grey)
        segment(px, w, h, 30, 48, 66, 48, 5, grey)
        if not minus:
            segment(px, w, h, 48, 30, 48, 66, 5, grey)
        save(name, w, h, px)
    # The group name's rename pencil, 14 points.
    w = h = 28
    px = canvas(w, h)
    segment(px, w, h, 7, 21, 21, 7, 5, grey)
    polygon(px, w, h, [(3, 25), (4, 19), (9, 24)], grey)
    save('chat_ic_group_rename', w, h, px)

def me_and_qr_pictures():
    """The Me tab's forum shortcuts and game switch arrow (black, drawn as
    templates and tinted), and the logo in the middle of the app's QR codes."""
    black, white, red = (0, 0, 0, 255), (255, 255, 255, 255), (231, 47, 47, 255)
    w = h = 56                      # 28 points
    px = canvas(w, h)               # my posts: a page with lines
    rect(px, w, h, 12, 6, 44, 50, black, radius=5)
    for y in (16, 25, 34):              # the lines are cut out, so they show as a template
        for yy in range(y, y + 4):
            for x in range(18, 38):
                px[(yy * w + x) * 4 + 3] = 0
    save('me_nav_ic_essay', w, h, px)
    px = canvas(w, h)               # followed users: two people
    person(px, w, h, 20, 26, 30, black)
    person(px, w, h, 37, 28, 26, black)
    save('me_nav_ic_follow', w, h, px)
    px = canvas(w, h)               # comment notifications: a speech bubble
    rect(px, w, h, 6, 8, 50, 40, black, radius=10)
    polygon(px, w, h, [(14, 38), (26, 38), (14, 50)], black)
    save('me_nav_ic_notification', w, h, px)
    px = canvas(w, h)               # favourites: a star
    pts = []
    for i in range(10):
        r = 24 if i % 2 == 0 else 10
        a = -math.pi / 2 + i * math.pi / 5
        pts.append((28 + r * math.cos(a), 29 + r * math.sin(a)))
    polygon(px, w, h, pts, black)
    save('me_nav_ic_collection', w, h, px)
    w, h = 24, 32                   # the game row's switch arrows, 12 x 16 points
    px = canvas(w, h)
    segment(px, w, h, 5, 11, 12, 4, 2.6, black)
    segment(px, w, h, 12, 4, 19, 11, 2.6, black)
    segment(px, w, h, 5, 21, 12, 28, 2.6, black)
    segment(px, w, h, 12, 28, 19, 21, 2.6, black)
    save('more_ic_switch', w, h, px)
    w = h = 128                     # the QR logo, 64 points, drawn at 128 x 128 in a code
    px = canvas(w, h)
    rect(px, w, h, 0, 0, w, h, white, radius=24)
    rect(px, w, h, 10, 10, w - 10, h - 10, red, radius=18)
    rect(px, w, h, 34, 34, 94, 50, white, radius=4)
    rect(px, w, h, 56, 34, 72, 96, white, radius=4)
    save('qv_ic_qrcode_logo', w, h, px)

def channel_page_pictures():
    """The live channel pages' icons: the follow button's two states (40
    points), the bar's return and follow icons, the viewer glyphs (drawn
    black: shown as templates), the scroll-to-newest arrow, the card's
    follow sign and the empty pages' picture."""
    white, red, grey = (255, 255, 255, 255), (235, 55, 75, 255), (150, 156, 164, 255)
    w = h = 80
    for name, field in (('live_nav_icon_follow_n', red),):
        px = canvas(w, h)
        disc(px, w, h, 40, 40, 38, field)
        segment(px, w, h, 40, 24, 40, 56, 6, white)
        segment(px, w, h, 24, 40, 56, 40, 6, white)
        save(name, w, h, px)
    for name, field in (('live_nav_icon_follow_p', (205, 208, 212, 255)),
                        ('live_nav_icon_dark_follow_p', (70, 74, 80, 255))):
        px = canvas(w, h)
        disc(px, w, h, 40, 40, 38, field)
        segment(px, w, h, 25, 41, 35, 51, 6, white)
        segment(px, w, h, 35, 51, 56, 29, 6, white)
        save(name, w, h, px)
    w = h = 44                      # return chevron, 22 points
    px = canvas(w, h)
    segment(px, w, h, 27, 10, 15, 22, 4, white)
    segment(px, w, h, 15, 22, 27, 34, 4, white)
    save('icon_back_main', w, h, px)
    w = h = 40                      # the bar's follow hearts, 20 points
    for name, fill in (('icon_follow_red', red), ('icon_follow_white', white)):
        px = canvas(w, h)
        disc(px, w, h, 13, 14, 8.5, fill)
        disc(px, w, h, 27, 14, 8.5, fill)
        polygon(px, w, h, [(5, 17), (35, 17), (20, 34)], fill)
        save(name, w, h, px)
    for name, side in (('live_nav_ic_chatroomviewers', 24), ('icon_chatroomviewers', 14)):
        px = canvas(side, side)
        person(px, side, side, side / 2, side * 0.48, side * 0.8, (0, 0, 0, 255))
        save(name, side, side, px)
    w = h = 28                      # scroll to the newest message, 14 points
    px = canvas(w, h)
    segment(px, w, h, 14, 5, 14, 21, 3, white)
    segment(px, w, h, 7, 15, 14, 22, 3, white)
    segment(px, w, h, 21, 15, 14, 22, 3, white)
    save('tournament_home_bcaktotoday_ic', w, h, px)
    w = h = 24                      # the card's follow sign, 12 points
    px = canvas(w, h)
    segment(px, w, h, 12, 4, 12, 20, 3.5, white)
    segment(px, w, h, 4, 12, 20, 12, 3.5, white)
    save('live_chatroom_icon_follow', w, h, px)
    w, h = 200, 150                 # the empty pages: a film frame, 100 x 75 points
    px = canvas(w, h)
    rect(px, w, h, 20, 20, 180, 130, grey, radius=14)
    rect(px, w, h, 30, 30, 170, 120, (236, 238, 240, 255), radius=8)
    polygon(px, w, h, [(85, 52), (85, 98), (125, 75)], grey)
    save('live_img_vdo_placeholder', w, h, px)

def chain_link(px, w, h, ax, ay, bx, by, r, thick, c):
    """A chain link: the outline of a capsule round the segment a-b, radius r."""
    def inside(x, y):
        dx, dy = bx - ax, by - ay
        t = max(0.0, min(1.0, ((x - ax) * dx + (y - ay) * dy) / (dx * dx + dy * dy or 1)))
        d = math.hypot(x - ax - t * dx, y - ay - t * dy)
        return r - thick / 2 <= d <= r + thick / 2
    fill(px, w, h, inside, c)

def facebook_f(px, w, h, x0, y0, s, c):
    """The social network's lower-case f, in a box of side s from (x0, y0)."""
    segment(px, w, h, x0 + s * 0.55, y0 + s * 0.32, x0 + s * 0.55, y0 + s * 0.95, s * 0.16, c)
    segment(px, w, h, x0 + s * 0.36, y0 + s * 0.48, x0 + s * 0.74, y0 + s * 0.48, s * 0.14, c)
    arc(px, w, h, x0 + s * 0.72, y0 + s * 0.3, s * 0.1, s * 0.26, c, start=270, sweep=110)

def facebook_connect_pictures():
    # The Facebook badge: the f in white on the network's blue, rounded.
    w = h = 72
    px = canvas(w, h)
    rect(px, w, h, 2, 2, 70, 70, (80, 119, 209, 255), radius=14)
    facebook_f(px, w, h, 14, 12, 52, (255, 255, 255, 255))
    save('icon_facebook36x36', w, h, px)
    # The connect button's icon: the white f alone (the button is blue).
    w = h = 48
    px = canvas(w, h)
    facebook_f(px, w, h, 6, 4, 40, (255, 255, 255, 255))
    save('facebook_button_icon', w, h, px)
    # A Facebook user without a picture yet: a white head and shoulders on
    # grey, filling the square (the views clip it to a circle).
    w = h = 160
    px = canvas(w, h)
    rect(px, w, h, 0, 0, w, h, (201, 205, 214, 255))
    disc(px, w, h, 80, 62, 30, (255, 255, 255, 255))
    fill(px, w, h, lambda x, y: ((x - 80) / 58) ** 2 + ((y - 166) / 66) ** 2 <= 1, (255, 255, 255, 255))
    save('fbPortrait_Default', w, h, px)
    # The app account's badge beside its avatar: a red disc with a white zig-zag.
    w = h = 72
    px = canvas(w, h)
    disc(px, w, h, 36, 36, 35, (228, 40, 48, 255))
    for (ax, ay, bx, by) in ((22, 24, 50, 24), (50, 24, 22, 48), (22, 48, 50, 48)):
        segment(px, w, h, ax, ay, bx, by, 7, (255, 255, 255, 255))
    save('icon_zub36x36', w, h, px)
    # The two links apart and askew (a template: tinted by the theme).
    w = h = 60
    px = canvas(w, h)
    chain_link(px, w, h, 12, 30, 22, 20, 7, 4, (0, 0, 0, 255))
    chain_link(px, w, h, 38, 40, 48, 30, 7, 4, (0, 0, 0, 255))
    save('fb_nav_ic_linkskew', w, h, px)
    # The links joined: a blue chain on a white disc with a light rim.
    w = h = 72
    px = canvas(w, h)
    disc(px, w, h, 36, 36, 34, (255, 255, 255, 255))
    arc(px, w, h, 36, 36, 31, 34, (80, 119, 209, 255))
    chain_link(px, w, h, 20, 44, 30, 34, 8, 5, (80, 119, 209, 255))
    chain_link(px, w, h, 42, 38, 52, 28, 8, 5, (80, 119, 209, 255))
    save('fb_nav_ic_linked', w, h, px)

def contact_pictures():
    """The contact lists' marks and entries, the find-buddies rows and the
    contacts tab. Black ones are shown as templates (tinted by the theme).
    The QR codes' centre mark is the one of me_and_qr_pictures."""
    black = (0, 0, 0, 255)
    red = (235, 55, 55, 255)
    grey = (150, 156, 164, 255)
    # The blacklist mark: a red disc crossed out, 14 points.
    w = h = 28
    px = canvas(w, h)
    disc(px, w, h, 14, 14, 13, red)
    segment(px, w, h, 8, 8, 20, 20, 3.5, (255, 255, 255, 255))
    save('icon_profile_blacklist', w, h, px)
    # The block mark: a grey ring with a bar, 14 points.
    px = canvas(w, h)
    arc(px, w, h, 14, 14, 9.5, 13, grey)
    segment(px, w, h, 7, 21, 21, 7, 3, grey)
    save('chat_nav_ic_block', w, h, px)
    # The fold arrow of category headers: a grey chevron pointing down, 12 points.
    w = h = 24
    px = canvas(w, h)
    segment(px, w, h, 5, 9, 12, 16, 2.6, grey)
    segment(px, w, h, 12, 16, 19, 9, 2.6, grey)
    save('chat_nav_ic_arrow', w, h, px)
    # The muted mark: a speaker with a slash, 14 points.
    w = h = 28
    px = canvas(w, h)
    polygon(px, w, h, [(4, 10), (9, 10), (16, 4), (16, 24), (9, 18), (4, 18)], black)
    segment(px, w, h, 19, 9, 25, 19, 2.4, black)
    segment(px, w, h, 25, 9, 19, 19, 2.4, black)
    save('chat_nav_ic_msg_mute', w, h, px)
    # The section entries: groups (two people) and tags (a tag), 30 points, in colour.
    w = h = 60
    px = canvas(w, h)
    disc(px, w, h, 30, 30, 30, (64, 156, 255, 255))
    person(px, w, h, 23, 31, 20, (255, 255, 255, 255))
    person(px, w, h, 37, 33, 20, (255, 255, 255, 230))
    save('chat_nav_ic_group01', w, h, px)
    px = canvas(w, h)
    disc(px, w, h, 30, 30, 30, (255, 166, 48, 255))
    polygon(px, w, h, [(16, 18), (32, 18), (46, 32), (32, 46), (16, 32)], (255, 255, 255, 255))
    disc(px, w, h, 23, 25, 3, (255, 166, 48, 255))
    save('chat_nav_ic_tag', w, h, px)
    # The bars' add button: a plus, 24 points.
    w = h = 48
    px = canvas(w, h)
    segment(px, w, h, 24, 10, 24, 38, 4, black)
    segment(px, w, h, 10, 24, 38, 24, 4, black)
    save('ele_nav_ic_add', w, h, px)
    # The contacts tab: a person, plain and selected, 25 points.
    for name, c in (('tabIcon_contacts', grey), ('tabIcon_contacts_press', red)):
        w = h = 50
        px = canvas(w, h)
        person(px, w, h, 25, 26, 34, c)
        save(name, w, h, px)
    # The picker strip's placeholder: a person in a dashed ring, 36 points.
    w = h = 72
    px = canvas(w, h)
    for i in range(12):
        arc(px, w, h, 36, 36, 32, 35, black, start=i * 30, sweep=18)
    person(px, w, h, 36, 38, 34, black)
    save('chat_nav_ic_people', w, h, px)
    # The create-tag row's badge: a red disc with a plus, 16 points.
    w = h = 32
    px = canvas(w, h)
    disc(px, w, h, 16, 16, 16, red)
    segment(px, w, h, 16, 9, 16, 23, 3, (255, 255, 255, 255))
    segment(px, w, h, 9, 16, 23, 16, 3, (255, 255, 255, 255))
    save('badge-add', w, h, px)
    # The find-buddies rows: scan (corners round a line) and my code (three
    # finder squares), 24 points, in colour.
    w = h = 48
    px = canvas(w, h)
    blue = (64, 156, 255, 255)
    for (ax, ay, bx, by, cx, cy) in ((6, 16, 6, 6, 16, 6), (32, 6, 42, 6, 42, 16),
                                     (6, 32, 6, 42, 16, 42), (42, 32, 42, 42, 32, 42)):
        segment(px, w, h, ax, ay, bx, by, 3.5, blue)
        segment(px, w, h, bx, by, cx, cy, 3.5, blue)
    segment(px, w, h, 10, 24, 38, 24, 3, red)
    save('chat_nav_ic_scan02', w, h, px)
    px = canvas(w, h)
    for (x0, y0) in ((6, 6), (28, 6), (6, 28)):
        rect(px, w, h, x0, y0, x0 + 14, y0 + 14, blue, radius=2)
        rect(px, w, h, x0 + 3, y0 + 3, x0 + 11, y0 + 11, (255, 255, 255, 255))
        rect(px, w, h, x0 + 5, y0 + 5, x0 + 9, y0 + 9, blue)
    for (x0, y0) in ((30, 30), (36, 36), (30, 38), (38, 30)):
        rect(px, w, h, x0, y0, x0 + 5, y0 + 5, blue)
    save('chat_nav_ic_QRcode', w, h, px)

def main():
    os.makedirs(OUT, exist_ok=True)
    names = set()
    for path in sys.argv[1:]:
        with open(path) as f:
            names.update(l.strip() for l in f if l.strip())
    names.update(['icon_arrow_down_incoming_text', 'icon_msg_picture_white'])
    names.update(['chat_nav_ic_search', 'chat_nav_img_search', 'chat_nav_img_dark_search', 'symbol_searchZoom'])
    for n in sorted(names):
        icon(n)
    special()
    disclosure_arrows()
    signup_pictures()
    chat_settings_icons()
    named_pictures()
    add_picture_glyph()
    video_placeholders()
    signup_field_pictures()
    gift_pictures()
    chats_tab_pictures()
    me_and_qr_pictures()
    channel_page_pictures()
    facebook_connect_pictures()
    contact_pictures()

main()
