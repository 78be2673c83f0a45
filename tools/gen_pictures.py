#!/usr/bin/env python3
"""Draws Quimbo's large pictures into data/img/.

  qb_pic.bmp  744x432  title scene shown in the board area with no game
                       loaded (stretched to 496x288 on the small board);
                       the window lays its own title lines over the middle,
                       so that band is kept calm and dark
  qb_spl.bmp  744x432  the same scene with the name, for the splash and about box
  qb_pan.bmp  64x64    seamless, subtle texture for the panels under the board
  qb_box.bmp  400x300  pale background for the dialog boxes, low contrast so
                       their text stays readable wherever it lands
  qb_fin.bmp  400x300  congratulation portrait of Quimbo; the lower part is
                       darkened because four lines of text are laid over it

The characters and objects are the same drawings as the sprites
(gen_sprites.py), only larger. Output is identical on every run.
"""

import math
import os
import sys

sys.dont_write_bytecode = True  # keep the tools folder free of caches
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

from qbgfx import (Canvas, Rng, Shape, rgb, mix, clamp, circle, ellipse,
                   rect, polygon, polyline, segment, arc, star, vgrad,
                   text_shape, text_width, bmp_bytes, write)
import gen_sprites as sp

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
OUT = os.path.join(ROOT, 'data', 'img')


def band_gradient(stops):
    """Vertical gradient through (y, colour) stops."""
    def p(x, y):
        if y <= stops[0][0]:
            return stops[0][1]
        for (y0, c0), (y1, c1) in zip(stops, stops[1:]):
            if y <= y1:
                return mix(c0, c1, (y - y0) / (y1 - y0))
        return stops[-1][1]
    return p


def hills(base, amp, waves, phase, bottom):
    """A silhouette whose top edge is a sum of sines."""
    def top(x):
        return base - sum(a * math.sin(x * f + phase * (i + 1))
                          for i, (a, f) in enumerate(zip(amp, waves)))
    return Shape(lambda x, y: top(x) - y, (0, base - sum(amp) - 1, 1e4, bottom))


def at(c, x, y, k):
    """Place the 16-unit sprite drawing space at pixel (x, y), k px/unit."""
    c.view(x, y, k)


def sprite_cell(c, x, y, size, kind, style):
    """Draw one cell of the board look (terrain or object) at a pixel spot."""
    st = sp.STYLES[style]
    at(c, x, y, size / 16.0)
    if kind == 'grass':
        sp.draw_grass(c, st)
    elif kind == 'stone':
        sp.draw_stone(c, st)
    elif kind == 'box':
        sp.draw_crate(c, st, size, 3)
    elif kind == 'bomb':
        sp.draw_bomb(c, st)
    elif kind == 'food':
        sp.FOODS[st['food']](c)
    elif kind == 'hero':
        sp.draw_hero(c)
    c.view()


# -------------------------------------------------------------- title


def title_picture(with_name):
    W, H = 744, 432
    c = Canvas(W, H, 2)
    c.paint_all(band_gradient([(0, rgb('#070a24')), (200, rgb('#161845')),
                               (330, rgb('#3e2660')), (360, rgb('#5a3468'))]))
    rng = Rng(2024)
    for i in range(150):  # stars, fainter towards the horizon
        x, y = rng.uniform(0, W), rng.uniform(0, 300)
        b = rng.uniform(0.35, 1.0) * (1.0 - y / 420.0)
        r = rng.uniform(0.45, 1.1)
        c.fill(circle(x, y, r), mix(rgb('#fff6d8'), rgb('#b8c8ff'), rng.random()), b)
    for x, y, r in ((64, 150, 5), (300, 140, 4), (470, 186, 4.5), (700, 200, 4)):
        c.glow(circle(x, y, 0.6), rgb('#c8d8ff'), r * 1.6, 0.35)
        c.fill(star(x, y, r, r * 0.28, 4, -90), rgb('#f0f4ff'))
    # a crescent moon, top right
    moon = circle(664, 64, 26) - circle(676, 56, 23)
    c.glow(circle(664, 64, 26), rgb('#fff0b0'), 30, 0.12)
    c.fill(moon, rgb('#fff1c0'))
    # far and near hills, dark so the window's title lines stay readable
    c.fill(hills(318, (14, 9, 5), (0.011, 0.027, 0.05), 1.3, 362), rgb('#2a2150'))
    c.fill(hills(342, (10, 6, 3), (0.016, 0.034, 0.07), 4.1, 362), rgb('#1b1a36'))
    # the ground: a row of grass cells over the dark floor
    c.fill(rect(0, 400, W, H), vgrad(400, H, rgb('#15100c'), rgb('#0b0b0e')))
    for i in range(16):
        sprite_cell(c, i * 48, 356, 48, 'grass', 'apples')
    c.fill(rect(0, 402, W, 406), rgb('#0d0a08'), 0.5)
    # objects from the game standing on the grass, away from the middle
    for x, w in ((28, 48), (76, 48), (140, 48), (520, 48), (690, 44)):
        c.fill(ellipse(x + w / 2, 359, w * 0.42, 4), rgb('#0a1a06'), 0.45)
    sprite_cell(c, 28, 308, 48, 'box', 'apples')
    sprite_cell(c, 28, 260, 48, 'stone', 'apples')
    sprite_cell(c, 76, 308, 48, 'bomb', 'apples')
    sprite_cell(c, 140, 310, 46, 'food', 'apples')
    sprite_cell(c, 520, 310, 46, 'food', 'extra')
    sprite_cell(c, 690, 316, 42, 'food', 'pumpkins')
    c.fill(ellipse(632, 360, 40, 7), rgb('#0a1a06'), 0.5)
    sprite_cell(c, 584, 262, 96, 'hero', 'apples')
    if not with_name:  # the window writes its own title lines over the board picture
        return c.pixels()
    # the name, in Quimbo's own block letters
    px = 11
    w = text_width('QUIMBO', px)
    x0, y0 = (W - w) / 2.0, 12
    word = text_shape('QUIMBO', x0, y0, px)
    shadow = text_shape('QUIMBO', x0 + 6, y0 + 6, px)
    c.glow(word, rgb('#ff9a30'), 18, 0.18)
    c.fill(shadow.grow(3), rgb('#000000'), 0.55)
    c.fill(word.grow(3), rgb('#3a1400'))
    c.fill(word, band_gradient([(y0, rgb('#fff6a0')), (y0 + 3.5 * px, rgb('#ffc030')),
                                (y0 + 7 * px, rgb('#e0600c'))]))
    # a glint on the top of every block letter
    c.fill(word & rect(x0, y0, x0 + w, y0 + px * 0.35), rgb('#ffffff'), 0.45)
    return c.pixels()


# -------------------------------------------------------------- panels


def periodic_noise(size, cells, seed):
    """Smooth value noise that wraps at the tile edges (seamless)."""
    rng = Rng(seed)
    g = [[rng.random() for _ in range(cells)] for _ in range(cells)]
    step = size / float(cells)

    def n(x, y):
        fx, fy = x / step, y / step
        ix, iy = int(math.floor(fx)), int(math.floor(fy))
        tx, ty = fx - ix, fy - iy
        tx, ty = tx * tx * (3 - 2 * tx), ty * ty * (3 - 2 * ty)
        a = g[iy % cells][ix % cells]
        b = g[iy % cells][(ix + 1) % cells]
        cc = g[(iy + 1) % cells][ix % cells]
        d = g[(iy + 1) % cells][(ix + 1) % cells]
        return (a + (b - a) * tx) * (1 - ty) + (cc + (d - cc) * tx) * ty
    return n


def panel_texture():
    """Deep blue brushed surface, a few shades around the panel colour."""
    size = 64
    n1 = periodic_noise(size, 4, 5)
    n2 = periodic_noise(size, 16, 6)
    base = (0x10, 0x10, 0x50)

    def p(x, y):
        v = 0.65 * n1(x, y) + 0.35 * n2(x, y) - 0.5
        # faint diagonal weave, period 8 so it tiles in 64
        w = 0.5 + 0.5 * math.cos((x + y) * math.pi / 4.0)
        k = 1.0 + 0.28 * v + 0.06 * w
        return (base[0] * k + 4 * v, base[1] * k + 4 * v, base[2] * k)
    c = Canvas(size, size, 1)
    c.paint_all(p)
    return c.pixels()


# -------------------------------------------------------------- dialogs


def box_background():
    """Warm paper with a faint watermark of Quimbo in one corner."""
    W, H = 400, 300
    c = Canvas(W, H, 2)
    n = periodic_noise(100, 10, 9)

    def paper(x, y):
        dx, dy = (x - W / 2) / W, (y - H / 2) / H
        v = 1.0 - 0.07 * (dx * dx + dy * dy) * 4 + 0.02 * (n(x, y) - 0.5)
        return mix(rgb('#e9dfc8'), rgb('#f7f1e2'), clamp(v * 1.6 - 0.6))
    c.paint_all(paper)
    # watermark: the hero's outline, barely darker than the paper
    c.view(300, 190, 6.0)
    body = circle(8.0, 8.2, 6.0) | ellipse(4.6, 14.7, 2.0, 1.1) | ellipse(11.4, 14.7, 2.0, 1.1)
    c.fill(body, rgb('#c8b898'), 0.16)
    for ex in (5.9, 10.1):
        c.fill(ellipse(ex, 7.3, 1.55, 2.0), rgb('#fbf6ea'), 0.35)
    c.fill(arc(8.0, 8.9, 2.6, 30, 150, 0.9), rgb('#b0a080'), 0.2)
    c.view()
    # a thin frame drawn inside the edge
    c.fill(rect(6, 6, W - 6, H - 6, 8).ring(1.2), rgb('#c9b894'), 0.6)
    return c.pixels()


def final_picture():
    """Quimbo's portrait in a party hat, with confetti and sun rays."""
    W, H = 400, 300
    c = Canvas(W, H, 2)
    cx, cy = 200, 120

    def rays(x, y):
        t = math.atan2(y - cy, x - cx)
        r = math.hypot(x - cx, y - cy)
        on = (math.floor((t + math.pi) / (math.pi / 10)) % 2) == 0
        base = rgb('#3a1a70') if on else rgb('#2a1256')
        return mix(rgb('#ffce5a'), base, clamp(r / 150.0) ** 0.6)
    c.paint_all(rays)
    rng = Rng(77)
    colours = [rgb(v) for v in ('#ff4a6a', '#ffd23c', '#4ad0ff', '#6ae05a',
                                '#ff8a2a', '#c070ff', '#ffffff')]
    for i in range(90):  # confetti
        x, y = rng.uniform(0, W), rng.uniform(0, H)
        if abs(x - cx) < 95 and 20 < y < 230:
            continue  # keep the portrait clear
        a = rng.uniform(0, math.pi)
        l, w = rng.uniform(3, 7), rng.uniform(1.5, 3)
        ca, sa = math.cos(a), math.sin(a)
        pts = [(x + ca * l - sa * w, y + sa * l + ca * w),
               (x - ca * l - sa * w, y - sa * l + ca * w),
               (x - ca * l + sa * w, y - sa * l - ca * w),
               (x + ca * l + sa * w, y + sa * l - ca * w)]
        c.fill(polygon(pts), colours[i % len(colours)], 0.9)
    for i, (x0, y0, col) in enumerate(((30, 30, '#ff4a6a'), (330, 20, '#4ad0ff'),
                                       (350, 150, '#ffd23c'), (20, 160, '#6ae05a'))):
        pts = [(x0 + 8 * k, y0 + 12 * math.sin(k * 0.9 + i) + 5 * k) for k in range(8)]
        c.fill(polyline(pts, 2.4), rgb(col), 0.85)
    for x, y, r in ((92, 70, 9), (316, 96, 7), (110, 190, 6), (300, 200, 8)):
        c.glow(circle(x, y, 1), rgb('#fff2a0'), r * 1.8, 0.4)
        c.fill(star(x, y, r, r * 0.3, 4), rgb('#fffbe0'))
    # the portrait: the hero 10 px per unit, in a striped party hat
    c.view(124, 68, 9.5)
    c.glow(circle(8, 8.4, 6.5), rgb('#fff0a0'), 3.0, 0.5)
    sp.draw_hero(c, sprout=False)
    hat = polygon([(4.6, 3.8), (10.6, 2.6), (9.8, -4.4)])
    c.fill(hat.grow(sp.OUTLINE), sp.HERO_RIM)
    c.fill(hat, rgb('#e83a6a'))
    for k in range(3):  # stripes
        c.fill(hat & segment(4.0 + k * 2.2, 4.6, 10.6, -2.0 + k * 2.4, 0.8),
               rgb('#ffe070'))
    c.fill(circle(9.8, -4.6, 1.2).grow(0.5), sp.HERO_RIM)
    c.fill(circle(9.8, -4.6, 1.2), rgb('#fff4f0'))
    c.view()
    # darken the bottom for the four lines of text
    c.glow(rect(-20, 250, W + 20, H + 20), rgb('#10061e'), 40, 0.85)
    return c.pixels()


def main():
    write(os.path.join(OUT, 'qb_pic.bmp'), bmp_bytes(title_picture(False)))
    write(os.path.join(OUT, 'qb_spl.bmp'), bmp_bytes(title_picture(True)))
    write(os.path.join(OUT, 'qb_pan.bmp'), bmp_bytes(panel_texture()))
    write(os.path.join(OUT, 'qb_box.bmp'), bmp_bytes(box_background()))
    write(os.path.join(OUT, 'qb_fin.bmp'), bmp_bytes(final_picture()))


if __name__ == '__main__':
    main()
