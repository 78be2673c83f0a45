#!/usr/bin/env python3
"""Draws Quimbo's cell sprites, level-button badges and the program icon.

Output (all relative to the repository root):
  data/img/sml/{apples,carrots,hamburgers,pumpkins}/  eleven 16x16 BMPs each
  data/img/big/{apples,hamburgers,pumpkins,mushrooms,extra}/  eleven 24x24
  data/img/big/user/README.txt       how players add a set of their own
  src/ui/resources/sprites/{sml,big}/ built-in sets (= the two apple sets)
  src/ui/resources/numbers/1..9.bmp   level-button badges, 20x20
  src/ui/resources/quimbo.png         64x64 icon

Every sprite is drawn in a 16 x 16 unit cell and scaled to the pixel size,
so both sizes share one drawing. Run from anywhere; output is identical on
every run.
"""

import math
import os
import sys

sys.dont_write_bytecode = True  # keep the tools folder free of caches
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

from qbgfx import (Canvas, Rng, rgb, mix, scale, grey, circle, ellipse, rect,
                   segment, polyline, polygon, arc, star, sphere, vgrad,
                   union, toon, text_shape, text_width, bmp_bytes, png_bytes, write)

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))

NAMES = ['0-empty', '1-grass', '2-wall', '3-stone', '4-food', '5-box1',
         '6-box2', '7-box3', '8-bomb', '9-quimbo', 'a-loser']

# Supersampling per pixel size: finer for the small cell, where every
# edge pixel matters.
SUPERSAMPLE = {16: 6, 24: 5}

# Look of each sprite set. Sets of the same name in both sizes share a look.
STYLES = {
    'apples': dict(
        empty='#0b0b0e', grass=('#3e9a2e', '#2a7420', '#74c850'),
        grass_style='blades', wall=('#b04a32', '#4a2620', '#d8795a'),
        wall_style='brick', food='apple', seed=11),
    'carrots': dict(
        empty='#100c09', grass=('#4f9a34', '#6b4a26', '#86c860'),
        grass_style='tufts', wall=('#8c8c90', '#3c3c44', '#b8b8bc'),
        wall_style='block', food='carrot', seed=23),
    'hamburgers': dict(
        empty='#080c16', grass=('#2f9a6a', '#1e6e4a', '#6cd0a0'),
        grass_style='dots', wall=('#5a6a92', '#262c40', '#8a9ac0'),
        wall_style='brick', food='hamburger', seed=37),
    'pumpkins': dict(
        empty='#110a15', grass=('#8a9a2a', '#5e6a1a', '#c8c050'),
        grass_style='blades', wall=('#6e4a6a', '#2a1a2a', '#9a7294'),
        wall_style='block', food='pumpkin', seed=41),
    'mushrooms': dict(
        empty='#0d0b08', grass=('#4a7a2a', '#2e5218', '#8ab84a'),
        grass_style='moss', wall=('#7a7e74', '#30342c', '#a8ac9e'),
        wall_style='mossy', food='mushroom', seed=53),
    'extra': dict(
        empty='#0a0e1e', grass=('#3cae8c', '#23806a', '#90e0c0'),
        grass_style='tufts', wall=('#c8a060', '#5a4226', '#e8c888'),
        wall_style='brick', food='cherries', seed=67),
}

SETS = [('sml', 'apples', 16), ('sml', 'carrots', 16),
        ('sml', 'hamburgers', 16), ('sml', 'pumpkins', 16),
        ('big', 'apples', 24), ('big', 'hamburgers', 24),
        ('big', 'pumpkins', 24), ('big', 'mushrooms', 24),
        ('big', 'extra', 24)]

OUTLINE = 0.8     # width of the dark rim around objects, in units
WOOD = rgb('#d89a55')
WOOD_DARK = rgb('#3a220e')


# --------------------------------------------------------------- terrain


def draw_empty(c, st):
    """Plain dark floor: the background every object is drawn on."""
    c.fill(rect(0, 0, 16, 16), rgb(st['empty']))


def draw_grass(c, st):
    base, dark, light = (rgb(v) for v in st['grass'])
    c.fill(rect(0, 0, 16, 16), vgrad(0, 16, mix(base, light, 0.15),
                                     mix(base, dark, 0.25)))
    rng = Rng(st['seed'])
    style = st['grass_style']
    # Details keep a margin from the edges so neighbouring cells join
    # without seams.
    if style == 'blades':
        for i in range(10):
            x = 1.6 + (i % 5) * 3.2 + rng.uniform(-0.6, 0.6)
            y = 4.5 + (i // 5) * 7.0 + rng.uniform(-1.0, 1.5)
            lean = rng.uniform(-1.2, 1.2)
            col = dark if i % 3 else light
            c.fill(segment(x, y + 2.6, x + lean, y, 0.95), col)
    elif style == 'tufts':
        for i in range(6):
            x = 2.8 + (i % 3) * 5.0 + rng.uniform(-0.8, 0.8)
            y = 5.5 + (i // 3) * 6.5 + rng.uniform(-0.8, 0.8)
            c.fill(polyline([(x - 1.4, y - 1.6), (x, y + 1.0),
                             (x + 1.4, y - 1.6)], 0.9), light)
            c.fill(segment(x, y + 1.0, x, y - 2.0, 0.9), light)
        for i in range(5):
            c.fill(circle(rng.uniform(1.5, 14.5), rng.uniform(1.5, 14.5),
                          0.55), dark)
    elif style == 'dots':
        for i in range(14):
            x, y = rng.uniform(1.2, 14.8), rng.uniform(1.2, 14.8)
            c.fill(circle(x, y, rng.uniform(0.5, 0.9)),
                   light if i % 2 else dark)
    elif style == 'moss':
        for i in range(9):
            x, y = rng.uniform(2.0, 14.0), rng.uniform(2.0, 14.0)
            c.fill(circle(x, y, rng.uniform(1.0, 1.9)),
                   mix(dark, light, rng.uniform(0.0, 1.0)), 0.7)
        for i in range(3):  # tiny flowers
            x, y = rng.uniform(2.5, 13.5), rng.uniform(2.5, 13.5)
            c.fill(circle(x, y, 0.75), rgb('#f4e890'))


def draw_wall(c, st, px):
    """Bricks laid in running bond; pixel-aligned so they stay crisp.

    A brick cut by the cell edge gets the same colour and bevel on both
    sides, so walls of many cells read as one masonry surface.
    """
    brick, mortar, light = (rgb(v) for v in st['wall'])
    style = st['wall_style']
    rows, bw = (4, 8.0) if style == 'brick' else (2, 8.0)
    rh = 16.0 / rows
    m = 16.0 / px                      # one pixel in units
    c.fill(rect(0, 0, 16, 16), mortar)
    rng = Rng(st['seed'] + 5)
    shades = [rng.uniform(0.86, 1.08) for _ in range(rows * 3)]
    for r in range(rows):
        y0 = r * rh
        off = 0.0 if r % 2 == 0 else bw / 2.0
        k = 0
        x = off - bw
        while x < 16:
            col = scale(brick, shades[r * 3 + k % 2])
            x0, x1 = x + m, x + bw
            y0b, y1b = y0 + m, y0 + rh
            face = rect(max(x0, -1), y0b, min(x1, 17), y1b)
            c.fill(face, col)
            # bevel: lit top and left, shaded bottom and right
            c.fill(rect(max(x0, -1), y0b, min(x1, 17), y0b + m), mix(col, light, 0.6))
            c.fill(rect(x0, y0b, x0 + m, y1b), mix(col, light, 0.35))
            c.fill(rect(max(x0, -1), y1b - m, min(x1, 17), y1b), mix(col, mortar, 0.45))
            c.fill(rect(x1 - m, y0b, x1, y1b), mix(col, mortar, 0.3))
            if style == 'mossy' and rng.random() < 0.5:
                mx = rng.uniform(max(x0, 0) + 1, min(x1, 16) - 1)
                c.fill(ellipse(mx, y0b + 0.9, rng.uniform(1.2, 2.4), 1.0),
                       rgb('#5a8a30'), 0.85)
            k += 1
            x += bw
    if style != 'mossy':
        for i in range(6):  # a few pores in the stone
            c.fill(circle(rng.uniform(1, 15), rng.uniform(1, 15), 0.45),
                   mix(brick, mortar, 0.6), 0.8)


# --------------------------------------------------------------- objects


def draw_stone(c, st):
    """A round grey boulder, lit from the top left."""
    rng = Rng(7)
    pts = []
    for i in range(14):  # slightly irregular outline reads as rock
        t = 2 * math.pi * i / 14
        r = 6.7 + rng.uniform(-0.35, 0.35)
        pts.append((8 + r * math.cos(t), 8.9 + r * 0.94 * math.sin(t)))
    body = polygon(pts)
    c.fill(body.grow(OUTLINE), rgb('#1c1c20'))
    c.fill(body, sphere(8, 8.9, 6.8, rgb('#b0aca2'), amb=0.38, shine=0.15))
    spots = rgb('#5e5b55')
    c.fill(ellipse(10.6, 11.2, 1.4, 0.9, 20), spots, 0.8)
    c.fill(circle(5.3, 11.9, 0.8), spots, 0.7)
    c.fill(circle(11.0, 6.4, 0.6), spots, 0.6)
    c.fill(polyline([(6.8, 9.6), (7.9, 10.4), (7.6, 11.6)], 0.6), spots, 0.7)
    c.fill(ellipse(5.6, 5.9, 1.9, 1.2, -30), (255, 255, 255), 0.35)


def draw_bomb(c, st):
    """Black ball with a metal cap, a fuse and a spark."""
    ball = circle(7.4, 9.7, 5.6)
    cap = rect(9.6, 3.6, 12.4, 6.2, 0.6)
    c.fill((ball | cap).grow(OUTLINE), rgb('#000000'))
    c.fill(cap, vgrad(3.6, 6.2, rgb('#a8a8b4'), rgb('#55555e')))
    c.fill(ball, sphere(7.4, 9.7, 5.6, rgb('#4a4a58'), amb=0.25, shine=0.7))
    fuse = polyline([(11.4, 3.8), (12.4, 2.4), (13.8, 2.0)], 0.9)
    c.fill(fuse.grow(0.35), rgb('#2a1e10'))
    c.fill(fuse, rgb('#d8b070'))
    c.glow(circle(14.0, 1.9, 0.8), rgb('#ff8a1a'), 2.4, 0.9)
    c.fill(star(14.0, 1.9, 2.1, 0.8, 5, -90), rgb('#ffe040'))
    c.fill(circle(14.0, 1.9, 0.55), (255, 255, 255))


def draw_crate(c, st, damage):
    """Wooden crate. damage 0: whole (Box3), 1: one crack (Box2),
    2: split planks and a hole (Box1, breaks at the next hit)."""
    wood = grey(scale(WOOD, 1.0 - 0.09 * damage), 0.12 * damage)
    plank = mix(wood, WOOD_DARK, 0.22)
    frame = mix(wood, (255, 236, 200), 0.18)
    seam = mix(wood, WOOD_DARK, 0.65)
    c.fill(rect(0.4, 0.4, 15.6, 15.6, 0.9), WOOD_DARK)
    c.fill(rect(1.4, 1.4, 14.6, 14.6), vgrad(1.4, 14.6, plank, scale(plank, 0.85)))
    # planks behind the frame
    for y in (5.6, 10.4):
        c.fill(rect(1.4, y - 0.45, 14.6, y + 0.45), seam)
    # the frame: four boards round the edge
    edge = rect(1.4, 1.4, 14.6, 14.6) - rect(3.6, 3.6, 12.4, 12.4)
    c.fill(edge, frame)
    c.fill(rect(3.6, 3.6, 12.4, 12.4).ring(0.7), seam)
    # the diagonal brace
    brace = segment(3.9, 12.1, 12.1, 3.9, 2.3)
    if damage == 2:
        brace = brace - polygon([(6.2, 7.6), (8.8, 8.6), (8.2, 10.4), (5.4, 9.0)])
    c.fill(brace.grow(0.5), seam)
    c.fill(brace, frame)
    # nails
    for x, y in ((2.5, 2.5), (13.5, 2.5), (2.5, 13.5), (13.5, 13.5)):
        c.fill(circle(x, y, 0.55), rgb('#4a4036'))
        c.fill(circle(x - 0.15, y - 0.15, 0.25), rgb('#d8d0c0'))
    crack = rgb('#1a0e04')
    if damage >= 1:
        # one long jagged crack from the top board into the middle
        c.fill(polyline([(7.2, 0.6), (8.4, 2.6), (7.4, 4.4), (9.0, 6.4),
                         (8.2, 8.2)], 0.8), crack)
    if damage == 2:
        # the top right corner is knocked off: the floor shows through
        bite = polygon([(8.6, -0.5), (16.5, -0.5), (16.5, 8.4), (14.6, 7.2),
                        (13.2, 8.0), (12.6, 5.6), (10.6, 5.0), (10.4, 2.8)])
        c.fill(bite.grow(0.7), crack)
        c.fill(bite, rgb(st['empty']))
        for line in ([(0.6, 5.0), (2.4, 6.4), (3.0, 8.4), (5.0, 9.6), (6.2, 11.8)],
                     [(10.6, 5.2), (9.8, 7.0), (10.8, 8.8), (9.6, 10.6)],
                     [(4.6, 15.4), (5.6, 13.8), (7.8, 13.2), (8.6, 11.6)],
                     [(15.4, 11.0), (13.8, 11.8), (13.2, 13.6)]):
            c.fill(polyline(line, 0.8), crack)


# ------------------------------------------------------------------- food


def draw_apple(c):
    body = union(circle(6.2, 9.4, 4.6), circle(9.8, 9.4, 4.6),
                 circle(8.0, 11.0, 4.4))
    leaf = ellipse(10.7, 3.5, 2.3, 1.1, -28)
    stem = segment(8.0, 5.6, 8.7, 2.3, 1.0)
    c.fill((body | leaf | stem).grow(OUTLINE), rgb('#3a0608'))
    c.fill(body, sphere(7.4, 9.4, 6.6, rgb('#e02830'), amb=0.5, shine=0.5))
    c.fill(stem, rgb('#7a4a1e'))
    c.fill(leaf, vgrad(2.4, 4.6, rgb('#8ee04a'), rgb('#3a9a20')))
    c.fill(ellipse(5.2, 8.0, 1.2, 1.8, 20), (255, 255, 255), 0.55)


def draw_carrot(c):
    body = polygon([(9.0, 3.7), (11.6, 4.3), (12.8, 6.6), (3.2, 14.6),
                    (2.8, 14.2)]) | circle(11.0, 5.5, 2.0)
    leaves = union(segment(11.8, 4.6, 12.6, 0.9, 1.4),
                   segment(12.2, 4.9, 15.2, 2.4, 1.4),
                   segment(11.4, 4.4, 9.8, 1.0, 1.3))
    c.fill((body | leaves).grow(OUTLINE), rgb('#3a1400'))
    c.fill(leaves, rgb('#4cb030'))

    def shade(x, y):  # lit along the upper edge of the root
        t = (x + y - 14.0) / 6.0
        return mix(rgb('#ffb050'), rgb('#e0600c'), max(0.0, min(1.0, t + 0.5)))
    c.fill(body, shade)
    ridge = rgb('#a84000')
    for (x, y, l) in ((9.4, 6.4, 1.6), (7.4, 9.0, 1.4), (5.6, 11.2, 1.2),
                      (10.6, 8.0, 1.2)):
        c.fill(segment(x, y, x + l * 0.7, y + l * 0.7, 0.6), ridge)


def draw_hamburger(c):
    top = ellipse(8.0, 7.8, 6.8, 5.2) & rect(0, 1, 16, 7.9)
    cheese = polygon([(1.4, 8.4), (14.6, 8.4), (13.0, 10.2), (11.4, 9.6),
                      (9.6, 11.0), (8.2, 9.8), (5.6, 10.8), (3.8, 9.6)])
    patty = rect(1.6, 9.4, 14.4, 11.9, 1.2)
    bottom = rect(2.0, 11.6, 14.0, 14.4, 1.3)
    lettuce = polyline([(1.4, 8.2), (3.0, 9.0), (4.6, 8.2), (6.2, 9.0),
                        (7.8, 8.2), (9.4, 9.0), (11.0, 8.2), (12.6, 9.0),
                        (14.4, 8.2)], 1.3)
    whole = union(top, cheese, patty, bottom, lettuce)
    c.fill(whole.grow(OUTLINE), rgb('#3a1e0a'))
    c.fill(bottom, vgrad(11.6, 14.4, rgb('#f0b868'), rgb('#b87830')))
    c.fill(patty, vgrad(9.4, 11.9, rgb('#8a4a24'), rgb('#4a2210')))
    c.fill(cheese, rgb('#ffd030'))
    c.fill(lettuce, rgb('#5cc834'))
    c.fill(top, sphere(7.0, 6.5, 7.0, rgb('#f0a448'), amb=0.6, shine=0.3))
    for x, y in ((5.0, 5.0), (8.0, 4.0), (10.8, 5.2), (6.6, 6.6), (9.6, 6.8)):
        c.fill(ellipse(x, y, 0.65, 0.4, -20), rgb('#fff4d8'))


def draw_pumpkin(c):
    body = ellipse(8.0, 10.0, 6.9, 5.2)
    stem = polygon([(7.0, 5.6), (9.0, 5.6), (9.8, 2.4), (8.4, 2.0)])
    c.fill((body | stem).grow(OUTLINE), rgb('#3a1400'))
    c.fill(stem, vgrad(2.0, 5.6, rgb('#8aa030'), rgb('#4a6010')))
    c.fill(body, sphere(7.0, 9.0, 7.6, rgb('#f47c14'), amb=0.55, shine=0.25))
    rib = rgb('#a84a00')
    for rx in (2.6, 5.0):  # the lobes
        c.fill(ellipse(8.0, 10.0, rx, 5.0).ring(0.6) & body.grow(-0.4), rib)
    c.fill(arc(11.4, 3.6, 1.4, 160, 420, 0.6), rgb('#5a8a20'))


def draw_mushroom(c):
    cap = ellipse(8.0, 8.6, 7.0, 6.4) & rect(0, 0, 16, 8.8)
    gills = ellipse(8.0, 8.8, 6.4, 1.3)
    stem = rect(5.6, 8.4, 10.4, 14.8, 1.8)
    c.fill((cap | gills | stem).grow(OUTLINE), rgb('#2a0a06'))
    c.fill(stem, vgrad(8.4, 14.8, rgb('#fff6e0'), rgb('#c8b490')))
    c.fill(gills, rgb('#d8c4a0'))
    c.fill(cap, sphere(6.8, 6.0, 8.0, rgb('#e02a22'), amb=0.55, shine=0.35))
    for x, y, r in ((4.8, 5.8, 1.2), (9.2, 4.0, 1.1), (12.0, 7.0, 0.9),
                    (7.6, 7.6, 0.7), (2.6, 8.0, 0.6)):
        c.fill(circle(x, y, r) & cap, rgb('#fff8ee'))


def draw_cherries(c):
    stems = union(polyline([(5.0, 9.0), (6.4, 5.0), (9.2, 2.2)], 0.9),
                  polyline([(11.0, 9.8), (10.4, 5.6), (9.2, 2.2)], 0.9))
    leaf = ellipse(11.8, 2.6, 2.4, 1.1, 12)
    left = circle(5.0, 11.2, 3.1)
    right = circle(11.0, 12.0, 3.1)
    c.fill((stems | leaf | left | right).grow(OUTLINE), rgb('#2a0008'))
    c.fill(stems, rgb('#6a8a28'))
    c.fill(leaf, vgrad(1.5, 3.7, rgb('#8ee04a'), rgb('#3a9a20')))
    for cx, cy in ((5.0, 11.2), (11.0, 12.0)):
        c.fill(circle(cx, cy, 3.1), sphere(cx, cy, 3.1, rgb('#d0102e'),
                                           amb=0.45, shine=0.6))
        c.fill(ellipse(cx - 1.1, cy - 1.2, 0.7, 0.9, 30), (255, 255, 255), 0.6)


FOODS = {'apple': draw_apple, 'carrot': draw_carrot,
         'hamburger': draw_hamburger, 'pumpkin': draw_pumpkin,
         'mushroom': draw_mushroom, 'cherries': draw_cherries}

# ------------------------------------------------------------------- hero

HERO_BODY = rgb('#ffd23c')
HERO_RIM = rgb('#7a3c00')
HERO_SHOE = rgb('#c0382a')


def draw_hero(c, dead=False, sprout=True):
    """Quimbo: a round, cheerful fellow with a sprout on his head.

    The dead hero is the same figure squashed flat, drained of colour,
    with crossed-out eyes, so the cause of the game over is obvious.
    """
    if not dead:
        tuft = union(polyline([(8.0, 3.0), (8.2, 1.7), (9.0, 0.9)], 0.8),
                     ellipse(10.2, 1.4, 1.5, 0.8, -20))
        feet = ellipse(4.7, 14.8, 2.1, 1.05, -6) | ellipse(11.3, 14.8, 2.1, 1.05, 6)
        body = circle(8.0, 8.0, 5.9)
        outline = (feet | body) | tuft if sprout else feet | body
        c.fill(outline.grow(OUTLINE), HERO_RIM)
        if sprout:
            c.fill(tuft, rgb('#46b832'))
        c.fill(feet, vgrad(13.7, 15.9, mix(HERO_SHOE, (255, 255, 255), 0.25),
                           scale(HERO_SHOE, 0.7)))
        c.fill(body, toon(8.0, 8.0, 5.9, rgb('#fff4a0'), HERO_BODY, rgb('#e8901c')))
        for ex in (5.9, 10.1):
            c.fill(ellipse(ex, 7.1, 1.55, 2.0), (255, 255, 255))
            c.fill(circle(ex + 0.45, 7.4, 0.95), rgb('#101018'))
            c.fill(circle(ex + 0.1, 6.9, 0.32), (255, 255, 255))
        c.fill(arc(8.0, 8.7, 2.6, 30, 150, 0.9), rgb('#7a1010'))
        for cx in (3.9, 12.1):
            c.fill(circle(cx, 10.1, 0.95), rgb('#ff6a5a'), 0.5)
    else:
        body_col = mix(grey(HERO_BODY, 1.0), rgb('#a4a8c0'), 0.6)
        sprout = union(polyline([(8.0, 8.2), (9.4, 7.8), (10.6, 8.6)], 0.8),
                       ellipse(12.0, 8.9, 1.4, 0.7, 25))
        feet = ellipse(1.6, 14.9, 1.6, 1.0, -30) | ellipse(14.4, 14.9, 1.6, 1.0, 30)
        body = ellipse(8.0, 12.0, 7.2, 3.7)
        c.fill((sprout | feet | body).grow(OUTLINE), rgb('#26262a'))
        c.fill(sprout, grey(rgb('#46b832'), 0.8))
        c.fill(feet, grey(HERO_SHOE, 0.75))
        c.fill(body, sphere(7.0, 10.5, 8.0, body_col, amb=0.6, shine=0.15))
        x_col = rgb('#1a1a20')
        for ex in (5.0, 11.0):  # big crossed-out eyes, legible at 16 px
            c.fill(segment(ex - 1.5, 9.9, ex + 1.5, 12.9, 1.0), x_col)
            c.fill(segment(ex - 1.5, 12.9, ex + 1.5, 9.9, 1.0), x_col)
        c.fill(segment(7.0, 14.2, 9.0, 14.2, 0.7), x_col)


# ------------------------------------------------------------------ output


def render(kind, st, px):
    """One sprite as pixel rows."""
    c = Canvas(px, px, SUPERSAMPLE.get(px, 4), rgb(st['empty']))
    c.view(0, 0, px / 16.0)
    if kind == 0:
        draw_empty(c, st)
    elif kind == 1:
        draw_grass(c, st)
    elif kind == 2:
        draw_wall(c, st, px)
    elif kind == 3:
        draw_stone(c, st)
    elif kind == 4:
        FOODS[st['food']](c)
    elif kind in (5, 6, 7):
        draw_crate(c, st, 7 - kind)
    elif kind == 8:
        draw_bomb(c, st)
    else:
        draw_hero(c, dead=(kind == 10))
    return c.pixels()


def render_set(style, px):
    st = STYLES[style]
    return {NAMES[k]: bmp_bytes(render(k, st, px)) for k in range(11)}


def badge(n):
    """Level button picture: a gold coin with the level number."""
    c = Canvas(20, 20, 6, rgb('#f0f0f0'))
    disc = circle(10, 10, 9.3)
    c.fill(disc.grow(0.6), rgb('#6a3a00'))
    c.fill(disc, sphere(8.5, 7.5, 11.5, rgb('#ffc838'), amb=0.65, shine=0.35))
    c.fill(circle(10, 10, 7.6).ring(0.6), rgb('#c88410'), 0.8)
    digit = text_shape(str(n), 10 - text_width(str(n), 2) / 2.0, 3.0, 2.0)
    c.fill(digit, rgb('#4a1e00'))
    return bmp_bytes(c.pixels())


def icon():
    """64x64 program icon: the hero on a transparent background."""
    c = Canvas(64, 64, 4)
    c.view(0, 0, 4.0)
    draw_hero(c)
    return png_bytes(c.pixels())


USER_README = """\
Your own sprite set
===================

Put eleven pictures of your own in this folder and choose
Graphics > Big > User in the game to play with them.

Each picture is a 24 x 24 pixel BMP file with 24-bit colour and
must carry exactly one of these names:

  0-empty.bmp    empty cell
  1-grass.bmp    grass
  2-wall.bmp     wall
  3-stone.bmp    stone
  4-food.bmp     food
  5-box1.bmp     box with one hit left
  6-box2.bmp     box with two hits left
  7-box3.bmp     new box
  8-bomb.bmp     bomb
  9-quimbo.bmp   Quimbo
  a-loser.bmp    Quimbo after a fatal accident

The set shows up in the menu once 0-empty.bmp is here. A missing
picture keeps the one of the set shown before, so you can replace
only a few of them. Copy a folder such as ../apples to start from.
"""


def main():
    out = os.path.join(ROOT, 'data', 'img')
    built_in = {}
    for size_dir, style, px in SETS:
        files = render_set(style, px)
        if style == 'apples':
            built_in[size_dir] = files
        for name, data in files.items():
            write(os.path.join(out, size_dir, style, name + '.bmp'), data)
    write(os.path.join(out, 'big', 'user', 'README.txt'), USER_README.encode())

    res = os.path.join(ROOT, 'src', 'ui', 'resources')
    for size_dir, files in built_in.items():
        for name, data in files.items():
            write(os.path.join(res, 'sprites', size_dir, name + '.bmp'), data)
    for n in range(1, 10):
        write(os.path.join(res, 'numbers', '%d.bmp' % n), badge(n))
    write(os.path.join(res, 'quimbo.png'), icon())


if __name__ == '__main__':
    main()
