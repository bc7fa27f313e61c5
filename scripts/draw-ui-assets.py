#!/usr/bin/python3
"""Draws the app's named images into resources/images from the table
resources/image-sources.tsv, one @2x PNG per row (or the file a row names).

Run from the repository root (Debian's python3 with python3-cairo; the icons
come from the packaged Material Design icon font,
fonts-material-design-icons-iconfont, whose code-point table maps an icon's
name to its glyph). A row reads:

    name  size  source  colour  options  what it shows

size is "24" (points, square) or "160x90"; source is "mi:<icon>" for an icon
of the font or "draw:<picture>[:arg]" for a picture of our own drawn below
with cairo from vector paths. colour is "#rrggbb" or "#rrggbbaa" (black for
the images the app tints as templates). options, "-" when none:
  disc=#c      the glyph in a filled circle of that colour
  tile=#c      ... on a rounded square of that colour
  bg=#c        ... on a full-size background of that colour (placeholders)
  fit=0.6      the glyph's size as a share of the image's shorter side
  scale=1      the pixel scale (default 2), file=NAME.png the output file
  ring=#c      a thin circle around the glyph
"""
import math
import os
import re
import sys

import cairo

FONT_DIR = '/usr/share/fonts-material-design-icons-iconfont/scss/_variables.scss'
TABLE = os.path.join('resources', 'image-sources.tsv')
OUT = os.path.join('resources', 'images')
RED = '#eb3737'


def codepoints():
    try:
        text = open(FONT_DIR).read()
    except OSError:
        sys.exit('draw-ui-assets: the Material Design icon font is missing '
                 '(scripts/install-deps installs fonts-material-design-icons-iconfont)')
    return {m.group(1): int(m.group(2), 16)
            for m in re.finditer(r'"([a-z0-9_]+)": ([0-9a-f]+)', text)}


def rgba(text):
    t = text.lstrip('#')
    a = int(t[6:8], 16) / 255 if len(t) == 8 else 1.0
    return (int(t[0:2], 16) / 255, int(t[2:4], 16) / 255, int(t[4:6], 16) / 255, a)


def mix(a, b, t):
    return tuple(x + (y - x) * t for x, y in zip(rgba(a), rgba(b)))


def rounded(cr, x, y, w, h, r):
    r = min(r, w / 2, h / 2)
    cr.new_sub_path()
    cr.arc(x + w - r, y + r, r, -math.pi / 2, 0)
    cr.arc(x + w - r, y + h - r, r, 0, math.pi / 2)
    cr.arc(x + r, y + h - r, r, math.pi / 2, math.pi)
    cr.arc(x + r, y + r, r, math.pi, 3 * math.pi / 2)
    cr.close_path()


def glyph(cr, cp, icon, cx, cy, size, colour):
    """One icon of the font, its 24-unit em box centred on (cx, cy)."""
    if icon not in cp:
        sys.exit('draw-ui-assets: the icon font has no "%s"' % icon)
    cr.save()
    cr.select_font_face('Material Icons')
    cr.set_font_size(size)
    cr.set_source_rgba(*colour)
    cr.move_to(cx - size / 2, cy + size / 2)
    cr.show_text(chr(cp[icon]))
    cr.restore()


def text(cr, s, cx, cy, size, colour, bold=True):
    cr.save()
    cr.select_font_face('DejaVu Sans', cairo.FONT_SLANT_NORMAL,
                        cairo.FONT_WEIGHT_BOLD if bold else cairo.FONT_WEIGHT_NORMAL)
    cr.set_font_size(size)
    e = cr.text_extents(s)
    cr.set_source_rgba(*colour)
    cr.move_to(cx - e.x_bearing - e.width / 2, cy - e.y_bearing - e.height / 2)
    cr.show_text(s)
    cr.restore()


def icon_image(cr, cp, w, h, icon, colour, opts):
    side = min(w, h)
    backed = any(k in opts for k in ('disc', 'tile', 'bg'))
    if 'bg' in opts:
        cr.set_source_rgba(*rgba(opts['bg']))
        rounded(cr, 0, 0, w, h, side * 0.06)
        cr.fill()
    if 'disc' in opts:
        cr.set_source_rgba(*rgba(opts['disc']))
        cr.arc(w / 2, h / 2, side / 2, 0, 2 * math.pi)
        cr.fill()
    if 'tile' in opts:
        grad = cairo.LinearGradient(0, 0, 0, h)
        top = rgba(opts['tile'])
        grad.add_color_stop_rgba(0, *[min(1.0, c * 1.12) for c in top[:3]], top[3])
        grad.add_color_stop_rgba(1, *top)
        cr.set_source(grad)
        rounded(cr, 0, 0, w, h, side * 0.22)
        cr.fill()
    if 'ring' in opts:
        cr.set_source_rgba(*rgba(opts['ring']))
        cr.set_line_width(side * 0.045)
        cr.arc(w / 2, h / 2, side / 2 - side * 0.03, 0, 2 * math.pi)
        cr.stroke()
    fit = float(opts.get('fit', 0.62 if backed else 1.0))
    glyph(cr, cp, icon, w / 2, h / 2, side * fit, rgba(colour))


# Pictures of our own ---------------------------------------------------------

def draw_bubble(cr, w, h, colour, arg):
    """A chat bubble, 50 x 40 points, stretched between caps of 25/17/7/17:
    a rounded body with its tail at the top corner of the sender's side.
    arg: left|right, then fill|outline|mask."""
    side, kind = arg.split('-')
    s = w / 50
    cr.save()
    if side == 'right':
        cr.translate(w, 0)
        cr.scale(-1, 1)
    tail = 6 * s
    body_x, r = tail, 14 * s
    cr.new_path()
    cr.move_to(0, 1 * s)                                  # the tail's tip
    cr.curve_to(4 * s, 2 * s, body_x, 6 * s, body_x, 10 * s)
    cr.line_to(body_x, h - r)
    cr.arc_negative(body_x + r, h - r, r, math.pi, math.pi / 2)
    cr.line_to(w - r, h)
    cr.arc_negative(w - r, h - r, r, math.pi / 2, 0)
    cr.line_to(w, r)
    cr.arc_negative(w - r, r, r, 0, -math.pi / 2)
    cr.line_to(body_x + 8 * s, 0)
    cr.curve_to(8 * s, 0, 4 * s, 0, 0, 1 * s)
    cr.close_path()
    if kind == 'outline':
        cr.set_source_rgba(*rgba(colour))
        cr.set_line_width(1.0 * s)
        cr.stroke()
    else:
        cr.set_source_rgba(*rgba(colour))
        cr.fill()
    cr.restore()


def draw_shadow(cr, w, h, colour, arg):
    """A soft shadow falling downwards, tiled across a list's foot; with the
    arg "left" it falls leftwards from the image's right edge."""
    grad = cairo.LinearGradient(w, 0, 0, 0) if arg == 'left' else cairo.LinearGradient(0, 0, 0, h)
    c = rgba(colour)
    grad.add_color_stop_rgba(0, c[0], c[1], c[2], c[3])
    grad.add_color_stop_rgba(1, c[0], c[1], c[2], 0)
    cr.set_source(grad)
    cr.rectangle(0, 0, w, h)
    cr.fill()


def draw_ring(cr, w, h, colour, arg):
    """A spinner's ring: an arc whose alpha fades along it (the view turns
    it). arg: the sweep in degrees."""
    sweep = math.radians(float(arg or 300))
    side = min(w, h)
    lw = side * 0.1
    r = side / 2 - lw
    c = rgba(colour)
    steps = 48
    cr.set_line_width(lw)
    cr.set_line_cap(cairo.LINE_CAP_ROUND)
    for i in range(steps):
        a0 = -math.pi / 2 + sweep * i / steps
        cr.set_source_rgba(c[0], c[1], c[2], c[3] * (0.1 + 0.9 * (i + 1) / steps))
        cr.arc(w / 2, h / 2, r, a0, a0 + sweep / steps + 0.01)
        cr.stroke()


def draw_dot(cr, w, h, colour, arg):
    """A red badge dot with a thin white rim."""
    r = min(w, h) / 2
    cr.set_source_rgba(1, 1, 1, 1)
    cr.arc(w / 2, h / 2, r, 0, 2 * math.pi)
    cr.fill()
    cr.set_source_rgba(*rgba(colour))
    cr.arc(w / 2, h / 2, r * 0.8, 0, 2 * math.pi)
    cr.fill()


def draw_tile(cr, w, h, colour, arg):
    """A stretchable rounded tile (its caps keep the corners)."""
    cr.set_source_rgba(*rgba(colour))
    rounded(cr, 0, 0, w, h, float(arg or 8) * w / 60)
    cr.fill()


def draw_capped_tile(cr, w, h, colour, arg):
    """A tile stretched from its last column and row (caps of all but one
    pixel each way): only its top-left corner is rounded, so the right and
    bottom edges it is stretched from are solid."""
    r = float(arg or 8) * w / 60
    cr.set_source_rgba(*rgba(colour))
    cr.new_sub_path()
    cr.arc(r, r, r, math.pi, 3 * math.pi / 2)
    cr.line_to(w, 0)
    cr.line_to(w, h)
    cr.line_to(0, h)
    cr.close_path()
    cr.fill()


def draw_field(cr, w, h, colour, arg):
    """A search field's stretchable background: a rounded, softly edged box."""
    cr.set_source_rgba(*rgba(colour))
    rounded(cr, 0.5, 0.5, w - 1, h - 1, h * 0.22)
    cr.fill()


def draw_line(cr, w, h, colour, arg):
    """The guide's highlighter stroke under a word: a round-ended band."""
    cr.set_source_rgba(*rgba(colour))
    cr.set_line_width(h * 0.3)
    cr.set_line_cap(cairo.LINE_CAP_ROUND)
    cr.move_to(w * 0.15, h * 0.62)
    cr.curve_to(w * 0.4, h * 0.5, w * 0.6, h * 0.55, w * 0.85, h * 0.45)
    cr.stroke()


def draw_card(cr, w, h, colour, arg):
    """A pop-up card's background: a rounded panel with a band of colour at
    the top (congratulations: the app's red; history: grey)."""
    c = rgba(colour)
    cr.set_source_rgba(*c)
    rounded(cr, 0, 0, w, h, w * 0.12)
    cr.fill()
    band = rgba(arg) if arg else rgba(RED)
    grad = cairo.LinearGradient(0, 0, 0, h * 0.45)
    grad.add_color_stop_rgba(0, *band)
    grad.add_color_stop_rgba(1, band[0], band[1], band[2], 0)
    cr.set_source(grad)
    rounded(cr, 0, 0, w, h * 0.45, w * 0.12)
    cr.fill()


def logo(cr, x, y, side, bg=RED, fg='#ffffff'):
    """The app's logo: a white speech bubble holding a red T on a red
    rounded square."""
    grad = cairo.LinearGradient(x, y, x, y + side)
    grad.add_color_stop_rgba(0, *mix(bg, '#ffffff', 0.18))
    grad.add_color_stop_rgba(1, *rgba(bg))
    cr.set_source(grad)
    rounded(cr, x, y, side, side, side * 0.23)
    cr.fill()
    s = side / 100
    cr.set_source_rgba(*rgba(fg))
    cr.new_path()
    cr.arc(x + 50 * s, y + 46 * s, 30 * s, 0, 2 * math.pi)
    cr.fill()
    cr.move_to(x + 30 * s, y + 62 * s)
    cr.line_to(x + 24 * s, y + 80 * s)
    cr.line_to(x + 44 * s, y + 72 * s)
    cr.close_path()
    cr.fill()
    text(cr, 'T', x + 50 * s, y + 46 * s, 38 * s, rgba(bg))


def draw_logo(cr, w, h, colour, arg):
    side = min(w, h)
    logo(cr, (w - side) / 2, (h - side) / 2, side, colour)


def draw_qrlogo(cr, w, h, colour, arg):
    """The logo set into a QR code's centre: on a white rim."""
    cr.set_source_rgba(1, 1, 1, 1)
    rounded(cr, 0, 0, w, h, w * 0.26)
    cr.fill()
    logo(cr, w * 0.08, h * 0.08, w * 0.84, colour)


def draw_launch(cr, w, h, colour, arg):
    """The splash: the logo and the name on white."""
    cr.set_source_rgba(*rgba(colour))
    cr.paint()
    side = w * 0.3
    logo(cr, (w - side) / 2, h * 0.36, side)
    text(cr, 'Tolvan', w / 2, h * 0.36 + side + 30, 26, rgba('#28292f'))


def draw_medal(cr, w, h, colour, arg):
    """A ranking medal: a ribbon and a shaded disc with the place's number."""
    s = w / 48
    cr.set_source_rgba(*rgba('#e74c3c'))
    cr.move_to(14 * s, 2 * s)
    cr.line_to(22 * s, 2 * s)
    cr.line_to(28 * s, 20 * s)
    cr.line_to(20 * s, 20 * s)
    cr.close_path()
    cr.fill()
    cr.set_source_rgba(*rgba('#3d7be0'))
    cr.move_to(34 * s, 2 * s)
    cr.line_to(26 * s, 2 * s)
    cr.line_to(20 * s, 20 * s)
    cr.line_to(28 * s, 20 * s)
    cr.close_path()
    cr.fill()
    grad = cairo.RadialGradient(20 * s, 24 * s, 2 * s, 24 * s, 30 * s, 16 * s)
    grad.add_color_stop_rgba(0, *mix(colour, '#ffffff', 0.5))
    grad.add_color_stop_rgba(1, *rgba(colour))
    cr.set_source(grad)
    cr.arc(24 * s, 30 * s, 15 * s, 0, 2 * math.pi)
    cr.fill()
    cr.set_source_rgba(*mix(colour, '#000000', 0.25))
    cr.set_line_width(1.5 * s)
    cr.arc(24 * s, 30 * s, 11.5 * s, 0, 2 * math.pi)
    cr.stroke()
    text(cr, arg, 24 * s, 30.5 * s, 14 * s, rgba('#ffffff'))


def draw_sunmoon(cr, w, h, colour, arg):
    """The day-and-night switch's frame arg of 24: a sun whose shadow slides
    in until it is a crescent moon."""
    t = int(arg) / 24
    sun = mix('#ffb020', '#8aa4ff', t)
    cr.push_group()
    cr.set_source_rgba(*sun)
    cr.arc(w / 2, h / 2, w * 0.33, 0, 2 * math.pi)
    cr.fill()
    if t < 0.3:      # the sun's rays fade as the shadow comes
        cr.set_line_width(w * 0.05)
        cr.set_line_cap(cairo.LINE_CAP_ROUND)
        cr.set_source_rgba(sun[0], sun[1], sun[2], 1 - t / 0.3)
        for i in range(8):
            a = i * math.pi / 4
            cr.move_to(w / 2 + math.cos(a) * w * 0.4, h / 2 + math.sin(a) * w * 0.4)
            cr.line_to(w / 2 + math.cos(a) * w * 0.47, h / 2 + math.sin(a) * w * 0.47)
            cr.stroke()
    cr.set_operator(cairo.OPERATOR_CLEAR)
    sx = w / 2 + w * 0.75 * (1 - t) + w * 0.17 * t
    cr.arc(sx, h * 0.4, w * 0.28, 0, 2 * math.pi)
    cr.fill()
    cr.pop_group_to_source()
    cr.paint()


def draw_dots(cr, w, h, colour, arg):
    """The optimising screen's frame arg of 5: a ring of dots whose bright
    dot moves on."""
    n = int(arg)
    c = rgba(colour)
    for i in range(8):
        a = -math.pi / 2 + i * math.pi / 4
        bright = (i - (n - 1) * 8 / 5) % 8
        alpha = 1.0 if bright < 1.6 else 0.25
        cr.set_source_rgba(c[0], c[1], c[2], alpha)
        cr.arc(w / 2 + math.cos(a) * w * 0.36, h / 2 + math.sin(a) * h * 0.36, w * 0.07, 0, 2 * math.pi)
        cr.fill()


def draw_nochat(cr, w, h, colour, arg, cp=None):
    """No chats yet: two overlapping speech bubbles, the front one with three
    dots, in the app's soft greys."""
    s = w / 120
    back = rgba('#d9dde2')
    front = rgba('#c4c9cf')
    cr.set_source_rgba(*back)
    rounded(cr, 10 * s, 8 * s, 70 * s, 46 * s, 16 * s)
    cr.fill()
    cr.move_to(22 * s, 50 * s)
    cr.line_to(18 * s, 64 * s)
    cr.line_to(36 * s, 52 * s)
    cr.fill()
    cr.set_source_rgba(*front)
    rounded(cr, 42 * s, 34 * s, 70 * s, 46 * s, 16 * s)
    cr.fill()
    cr.move_to(98 * s, 76 * s)
    cr.line_to(104 * s, 90 * s)
    cr.line_to(86 * s, 78 * s)
    cr.fill()
    cr.set_source_rgba(1, 1, 1, 1)
    for i in range(3):
        cr.arc((62 + i * 15) * s, 57 * s, 4.5 * s, 0, 2 * math.pi)
        cr.fill()


def draw_coin(cr, w, h, colour, arg):
    """A gold coin with a raised rim and a star struck in it."""
    s = w / 64
    grad = cairo.RadialGradient(24 * s, 22 * s, 4 * s, 32 * s, 32 * s, 30 * s)
    grad.add_color_stop_rgba(0, *rgba('#ffe27a'))
    grad.add_color_stop_rgba(1, *rgba(colour))
    cr.set_source(grad)
    cr.arc(32 * s, 32 * s, 30 * s, 0, 2 * math.pi)
    cr.fill()
    cr.set_source_rgba(*mix(colour, '#7a4a00', 0.45))
    cr.set_line_width(2.5 * s)
    cr.arc(32 * s, 32 * s, 23 * s, 0, 2 * math.pi)
    cr.stroke()
    cr.new_path()
    for i in range(10):
        a = -math.pi / 2 + i * math.pi / 5
        r = 14 * s if i % 2 == 0 else 6 * s
        cr.line_to(32 * s + math.cos(a) * r, 32 * s + math.sin(a) * r)
    cr.close_path()
    cr.fill()


def draw_spinbtn(cr, w, h, colour, arg):
    """The prize wheel's spin button: a disc at the bottom of the picture with
    a pointer rising from it to the top edge (the arrow that marks the won
    slice) and the word of the button in the disc; no word for the empty
    button that the count-down and refresh are shown over."""
    r = w / 2 - w * 0.03
    cx, cy = w / 2, h - w / 2
    c = rgba(colour)
    cr.new_path()
    cr.move_to(cx, h * 0.02)
    cr.line_to(cx + r * 0.42, cy - r * 0.8)
    cr.line_to(cx - r * 0.42, cy - r * 0.8)
    cr.close_path()
    cr.arc(cx, cy, r, 0, 2 * math.pi)
    grad = cairo.LinearGradient(0, cy - r, 0, cy + r)
    grad.add_color_stop_rgba(0, *[min(1.0, x * 1.15) for x in c[:3]], c[3])
    grad.add_color_stop_rgba(1, *c)
    cr.set_source(grad)
    cr.fill()
    cr.set_source_rgba(*mix(colour, '#000000', 0.18))
    cr.set_line_width(w * 0.025)
    cr.arc(cx, cy, r * 0.86, 0, 2 * math.pi)
    cr.stroke()
    if arg:
        cr.save()
        thai = any('\u0e00' <= ch <= '\u0e7f' for ch in arg)
        cr.select_font_face('Noto Sans Thai' if thai else 'Noto Sans CJK TC', cairo.FONT_SLANT_NORMAL,
                            cairo.FONT_WEIGHT_BOLD)
        size = w * 0.22
        cr.set_font_size(size)
        e = cr.text_extents(arg)
        if e.width > r * 1.4:
            size *= r * 1.4 / e.width
            cr.set_font_size(size)
            e = cr.text_extents(arg)
        cr.set_source_rgba(1, 1, 1, 1)
        cr.move_to(cx - e.x_bearing - e.width / 2, cy - e.y_bearing - e.height / 2)
        cr.show_text(arg)
        cr.restore()


def draw_ribbon(cr, w, h, colour, arg):
    """A congratulations banner: a ribbon with folded ends (its band holds
    the title, 17 to 47 points down on an 84-point banner) and a row of
    small stars under it."""
    c = rgba(colour)
    dark = mix(colour, '#000000', 0.3)
    top, bottom = h * 0.17, h * 0.6
    for side in (-1, 1):
        x0 = w / 2 + side * w * 0.5
        x1 = w / 2 + side * w * 0.36
        cr.new_path()
        cr.move_to(x0, top + h * 0.08)
        cr.line_to(x1, top + h * 0.08)
        cr.line_to(x1, bottom + h * 0.06)
        cr.line_to(x0, bottom + h * 0.06)
        cr.line_to(x0 - side * w * 0.05, (top + bottom) / 2 + h * 0.07)
        cr.close_path()
        cr.set_source_rgba(*dark)
        cr.fill()
    cr.set_source_rgba(*c)
    rounded(cr, w * 0.1, top, w * 0.8, bottom - top, h * 0.06)
    cr.fill()
    cr.set_source_rgba(*rgba('#ffd23f'))
    for i, (fx, fy, fr) in enumerate(((0.3, 0.8, 0.07), (0.5, 0.86, 0.1), (0.7, 0.8, 0.07))):
        cr.new_path()
        for j in range(10):
            a = -math.pi / 2 + j * math.pi / 5
            rr = fr * h if j % 2 == 0 else fr * h * 0.45
            cr.line_to(w * fx + math.cos(a) * rr, h * fy + math.sin(a) * rr)
        cr.close_path()
        cr.fill()


def draw_strip(cr, w, h, colour, arg):
    """The QR scanner's sweeping strip: a band of the colour that fades out
    towards both ends and glows at its middle."""
    grad = cairo.LinearGradient(0, 0, w, 0)
    r, g, b, a = rgba(colour)
    grad.add_color_stop_rgba(0, r, g, b, 0)
    grad.add_color_stop_rgba(0.5, r, g, b, a)
    grad.add_color_stop_rgba(1, r, g, b, 0)
    cr.set_source(grad)
    cr.rectangle(0, h * 0.25, w, h * 0.5)
    cr.fill()


def draw_notch(cr, w, h, colour, arg):
    """The point under a banner: a triangle hanging from the top edge."""
    cr.set_source_rgba(*rgba(colour))
    cr.move_to(0, 0)
    cr.line_to(w, 0)
    cr.line_to(w / 2, h)
    cr.close_path()
    cr.fill()


PICTURES = {name[5:]: fn for name, fn in globals().items() if name.startswith('draw_')}


def parse_options(field):
    opts = {}
    if field != '-':
        for item in field.split(','):
            key, _, value = item.partition('=')
            opts[key.strip()] = value.strip()
    return opts


def rows():
    with open(TABLE) as f:
        for n, line in enumerate(f, 1):
            line = line.rstrip('\n')
            if not line or line.startswith('#'):
                continue
            cols = line.split('\t')
            if len(cols) != 6:
                sys.exit('%s:%d: six tab-separated columns expected' % (TABLE, n))
            yield n, cols


def main():
    cp = codepoints()
    os.makedirs(OUT, exist_ok=True)
    only = set(sys.argv[1:])
    for n, (name, size, source, colour, options, _) in rows():
        if only and name not in only:
            continue
        opts = parse_options(options)
        w, _, h = size.partition('x')
        w, h = float(w), float(h or w)
        scale = float(opts.get('scale', 2))
        pw, ph = int(round(w * scale)), int(round(h * scale))
        surface = cairo.ImageSurface(cairo.FORMAT_ARGB32, pw, ph)
        cr = cairo.Context(surface)
        kind, _, what = source.partition(':')
        if kind == 'mi':
            icon_image(cr, cp, pw, ph, what, colour, opts)
        elif kind == 'draw':
            picture, _, arg = what.partition(':')
            if picture not in PICTURES:
                sys.exit('%s:%d: no picture "%s"' % (TABLE, n, picture))
            PICTURES[picture](cr, pw, ph, colour, arg)
        else:
            sys.exit('%s:%d: unknown source "%s"' % (TABLE, n, source))
        surface.write_to_png(os.path.join(OUT, opts.get('file', name + '@2x.png')))


main()
