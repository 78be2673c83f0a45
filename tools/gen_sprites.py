#!/usr/bin/env python3
"""Draws Quimbo's cell sprites, level-button badges and the program icon.

Output (all relative to the repository root):
  data/img/sml/{apples,carrots,hamburgers,pumpkins}/  eleven 16x16 BMPs each
  data/img/big/{apples,hamburgers,pumpkins,mushrooms,extra}/  eleven 24x24
  data/img/big/user/README.txt       how players add a set of their own
  src/window/resources/sprites/{sml,big}/ built-in sets (= the two apple sets)
  src/window/resources/numbers/1..9.bmp   level-button badges, 20x20
  src/window/resources/quimbo.png         64x64 icon

Every sprite is drawn in a 16 x 16 unit cell and scaled to the pixel size,
so both sizes share one drawing. Run from anywhere; output is identical on
every run.
"""

import math
import os
import sys

sys.dont_write_bytecode = True  # keep the tools folder free of caches
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

from qbgfx import (Canvas, Rng, rgb, mix, scale, circle, ellipse, rect,
                   segment, polyline, polygon, arc, star, sphere, vgrad,
                   union, toon, text_shape, text_width, bmp_bytes, png_bytes, write)
from sprite_terrain import draw_floor, draw_grass, draw_wall

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))

NAMES = ['0-empty', '1-grass', '2-wall', '3-stone', '4-food', '5-box1',
         '6-box2', '7-box3', '8-bomb', '9-quimbo', 'a-loser']

# Supersampling per pixel size: finer for the small cell, where every
# edge pixel matters.
SUPERSAMPLE = {16: 6, 24: 5}

# Look of each sprite set: floor, grass and wall style with their colours
# (see sprite_terrain.py), the tints of the stone and of the crates' wood,
# and the food. Sets of the
# same name in both sizes share a look.
STYLES = {
    # an orchard: brown earth, green grass, red brick
    'apples': dict(
        floor=('#20160e', '#34241a'), floor_style='soil',
        grass=('#3e9a2e', '#2a7420', '#74c850'), grass_style='blades',
        wall=('#b04a32', '#4a2620', '#d8795a'), wall_style='brick',
        stone='#b0aca2', wood='#d89a55', food='apple', seed=11),
    # a kitchen garden: ploughed rows, tilled beds, a dry stone wall
    'carrots': dict(
        floor=('#1a120a', '#261a10'), floor_style='furrows',
        grass=('#7a5634', '#4e3420', '#a07850'), grass_style='sprouts',
        sprout='#66c83c',
        wall=('#8e8878', '#24201a', '#c8c0ac'), wall_style='drystone',
        stone='#aca494', wood='#cc9a5e', food='carrot', seed=23),
    # a diner: tiled floor, a mown lawn outside, steel panels
    'hamburgers': dict(
        floor=('#0e1628', '#18223a'), floor_style='checker',
        grass=('#2f9a6a', '#1e6e4a', '#6cd0a0'), grass_style='stripes',
        wall=('#7888a6', '#161c2a', '#c8d4ec'), wall_style='plate',
        stone='#a6aab2', wood='#dca468', food='hamburger', seed=37),
    # a pumpkin field at night: flagstones, straw, castle blocks
    'pumpkins': dict(
        floor=('#180e20', '#261a32'), floor_style='flags',
        grass=('#8e7e3a', '#5a4e22', '#c8b464'), grass_style='straw',
        wall=('#5e4a6c', '#1a1020', '#8a7498'), wall_style='block',
        stone='#aca2b0', wood='#c4864c', food='pumpkin', seed=41),
    # a forest: leaf litter, moss, old mossy stones
    'mushrooms': dict(
        floor=('#13120a', '#3e2a12'), floor_style='litter',
        grass=('#4a7a2a', '#2e5218', '#8ab84a'), grass_style='moss',
        wall=('#7a7e74', '#30342c', '#a8ac9e'), wall_style='mossy',
        stone='#a8aa9c', wood='#b88a56', food='mushroom', seed=53),
    # winter: dark ice, snow, blocks of ice
    'extra': dict(
        floor=('#0c1630', '#4a6aa0'), floor_style='frost',
        grass=('#c4d4ea', '#8aa2c8', '#f4f8ff'), grass_style='snow',
        wall=('#7cb8dc', '#173456', '#d8f0ff'), wall_style='ice',
        stone='#a2acbc', wood='#e0b070', food='cherries', seed=67),
}

SETS = [('sml', 'apples', 16), ('sml', 'carrots', 16),
        ('sml', 'hamburgers', 16), ('sml', 'pumpkins', 16),
        ('big', 'apples', 24), ('big', 'hamburgers', 24),
        ('big', 'pumpkins', 24), ('big', 'mushrooms', 24),
        ('big', 'extra', 24)]

OUTLINE = 0.8     # width of the dark rim around objects, in units
WOOD_DARK = rgb('#3a220e')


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
    c.fill(body, sphere(8, 8.9, 6.8, rgb(st['stone']), amb=0.38, shine=0.15))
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


IRON = rgb('#2c2e36')
IRON_LIGHT = rgb('#80848f')

# Top of each iron strap, in units, by the hits the box can still take.
STRAPS = {3: (2.0, 7.0, 12.0), 2: (4.0, 10.0), 1: (7.0,)}


def draw_crate(c, st, px, hits):
    """Wooden crate held together by iron straps, one strap for each hit it
    can still take: three on a new box (Box3), two on Box2, one on Box1,
    which also has split planks and a broken corner. Straps and planks sit
    on whole pixels, so the count reads at 16 px without colour."""
    def snap(v):
        return int(v * px / 16.0 + 0.5) * 16.0 / px
    m = 16.0 / px
    wood = scale(rgb(st['wood']), 1.0 - 0.1 * (3 - hits))
    seam = mix(wood, WOOD_DARK, 0.5)
    crack = rgb('#1a0e04')
    box = rect(0.5, 0.5, 15.5, 15.5, 1.0)
    bite = None
    if hits == 1:
        # the top right corner is knocked off: the floor shows through
        bite = polygon([(9.0, -0.5), (16.5, -0.5), (16.5, 8.6), (14.4, 7.6),
                        (13.4, 6.2), (12.4, 5.2), (11.0, 4.4), (10.2, 2.2)])
        box = box - bite
    inner = rect(1.5, 1.5, 14.5, 14.5) & box.grow(-1.0)
    c.fill(box, WOOD_DARK)
    c.fill(inner, vgrad(1.5, 14.5, mix(wood, (255, 240, 210), 0.15),
                        mix(wood, WOOD_DARK, 0.3)))
    # three upright planks
    for x in (snap(5.4), snap(10.6)):
        c.fill(rect(x, 1.5, x + m, 14.5) & inner, seam)
    if hits == 2:
        # a split running down the middle plank, and a dent
        c.fill(polyline([(7.4, 1.4), (8.6, 3.2), (7.8, 5.0), (8.8, 7.0),
                         (8.0, 9.6)], 0.8) & inner, crack)
    if hits == 1:
        for line in ([(1.4, 3.6), (3.0, 5.0), (2.4, 6.4)],
                     [(7.4, 1.4), (8.6, 3.4), (7.6, 5.4)],
                     [(6.4, 14.6), (7.6, 12.4), (7.0, 10.2)]):
            c.fill(polyline(line, 0.8) & inner, crack)
    for top in STRAPS[hits]:
        y0 = snap(top)
        y1 = y0 + snap(2.0)
        band = rect(0.2, y0, 15.8, y1) & box.grow(0.3)
        c.fill(band, IRON)
        c.fill(band & rect(0, y0, 16, y0 + m), IRON_LIGHT)
        for x in (3.0, 13.0):
            c.fill(circle(x, (y0 + y1) / 2.0 + 0.2, 0.6) & band, rgb('#e0e2ea'))
    if bite is not None:
        c.fill(bite.ring(0.8) & box.grow(0.4), crack)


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
        # squashed flat by whatever fell on him, eyes crossed out, a halo
        # above; still in his own colours, so he reads as Quimbo and not
        # as a stone
        body = ellipse(8.0, 11.2, 7.0, 4.4)
        feet = ellipse(2.0, 15.0, 1.9, 0.9, -18) | ellipse(14.0, 15.0, 1.9, 0.9, 18)
        tuft = union(polyline([(8.0, 6.9), (9.4, 6.3), (10.6, 6.9)], 0.8),
                     ellipse(11.8, 7.5, 1.4, 0.7, 40))
        c.fill((body | feet | tuft).grow(OUTLINE), HERO_RIM)
        c.fill(tuft, rgb('#8a9a3a'))
        c.fill(feet, scale(HERO_SHOE, 0.85))
        c.fill(body, toon(8.0, 11.2, 6.4, rgb('#fff0b0'), rgb('#f0c850'),
                          rgb('#c07a24')))
        x_col = rgb('#2a1006')
        for ex in (5.0, 11.0):
            c.fill(segment(ex - 1.4, 9.4, ex + 1.4, 12.2, 1.0), x_col)
            c.fill(segment(ex - 1.4, 12.2, ex + 1.4, 9.4, 1.0), x_col)
        c.fill(ellipse(8.0, 13.4, 1.0, 0.7), x_col)
        halo = ellipse(8.0, 3.0, 3.8, 1.25).ring(0.9)
        c.glow(halo, rgb('#fff6c0'), 1.2, 0.35)
        c.fill(halo, rgb('#fff2a0'))


# ------------------------------------------------------------------ output


def render(kind, st, px):
    """One sprite as pixel rows."""
    c = Canvas(px, px, SUPERSAMPLE.get(px, 4))
    c.view(0, 0, px / 16.0)
    draw_floor(c, st, px)  # objects stand on the floor of their set
    if kind == 1:
        draw_grass(c, st)
    elif kind == 2:
        draw_wall(c, st, px)
    elif kind == 3:
        draw_stone(c, st)
    elif kind == 4:
        FOODS[st['food']](c)
    elif kind in (5, 6, 7):
        draw_crate(c, st, px, kind - 4)
    elif kind == 8:
        draw_bomb(c, st)
    elif kind in (9, 10):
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
