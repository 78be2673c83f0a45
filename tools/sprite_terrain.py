"""The ground of Quimbo's sprite sets: floor (empty cell), grass and wall.

Each set has its own floor, grass and wall style (see STYLES in
gen_sprites.py); these drawings give the sets their character. All work
in the 16-unit cell of gen_sprites.py, and all tile: a pattern that
crosses the cell edge is drawn on both sides, so many cells of one kind
read as one surface without seams.

The floor is dark and calm (it is most of the board and every object is
drawn on it), grass is a mid tone with fine, soft detail and no straight
lines, a wall is a strong pattern of joints, so the three stay apart even
without colour.
"""

from qbgfx import Rng, rgb, mix, scale, circle, ellipse, rect, segment, arc, vgrad


# ------------------------------------------------------------------ floor


def draw_floor(c, st, px):
    """The empty cell; objects are drawn over it."""
    base, alt = rgb(st['floor'][0]), rgb(st['floor'][1])
    style = st['floor_style']
    m = 16.0 / px                      # one pixel in units
    c.fill(rect(0, 0, 16, 16), base)
    rng = Rng(st['seed'] + 1)
    if style == 'soil':
        # loose crumbs of earth, away from the edges
        for i in range(9):
            x, y = rng.uniform(1.5, 14.5), rng.uniform(1.5, 14.5)
            c.fill(circle(x, y, rng.uniform(0.45, 0.8)), alt, 0.6)
    elif style == 'furrows':
        # ploughed rows running through the cell from side to side
        for y in (4.0, 12.0):
            c.fill(rect(0, y - 1.6, 16, y + 1.6), alt, 0.55)
            c.fill(rect(0, y + 1.6 - m, 16, y + 1.6), scale(base, 0.6), 0.8)
    elif style == 'checker':
        # a tiled floor, two squares to a cell
        c.fill(rect(0, 0, 8, 8), alt)
        c.fill(rect(8, 8, 16, 16), alt)
    elif style == 'flags':
        # one flagstone a cell with a thin joint along the top and left
        c.fill(rect(m, m, 16, 16), vgrad(0, 16, mix(alt, base, 0.4), base))
        for i in range(3):
            x, y = rng.uniform(3, 13), rng.uniform(3, 13)
            c.fill(circle(x, y, 0.5), scale(base, 0.7), 0.8)
    elif style == 'litter':
        # fallen leaves on the forest floor
        # (one leaf in each sixth of the cell, so the cells do not line up
        # into a pattern)
        for i in range(6):
            x = 2.8 + (i % 3) * 5.2 + rng.uniform(-1.2, 1.2)
            y = 3.6 + (i // 3) * 8.0 + (i % 3) * 1.4 + rng.uniform(-1.0, 1.0)
            c.fill(ellipse(x, y, 1.2, 0.55, rng.uniform(0, 180)),
                   mix(alt, base, rng.uniform(0.2, 0.6)), 0.8)
    elif style == 'frost':
        # glints of frost on dark ice
        for i in range(4):
            x = 4.0 + (i % 2) * 8.0 + rng.uniform(-1.8, 1.8)
            y = 4.0 + (i // 2) * 8.0 + (i % 2) * 2.0 + rng.uniform(-1.5, 1.5)
            c.fill(segment(x - 0.8, y, x + 0.8, y, 0.35), alt, 0.45)
            c.fill(segment(x, y - 0.8, x, y + 0.8, 0.35), alt, 0.45)


# ------------------------------------------------------------------ grass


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
    elif style == 'sprouts':
        # tilled earth with young green shoots
        for i in range(8):
            c.fill(circle(rng.uniform(1.5, 14.5), rng.uniform(1.5, 14.5),
                          rng.uniform(0.5, 0.8)), dark, 0.8)
        for i in range(5):
            x = 2.6 + (i % 3) * 5.2 + (2.6 if i >= 3 else 0) + rng.uniform(-0.5, 0.5)
            y = 5.2 + (i // 3) * 6.8 + rng.uniform(-0.6, 0.6)
            leaf = rgb(st['sprout'])
            c.fill(ellipse(x - 1.0, y - 0.6, 1.1, 0.55, 35), leaf)
            c.fill(ellipse(x + 1.0, y - 0.6, 1.1, 0.55, -35), leaf)
            c.fill(segment(x, y + 0.9, x, y - 0.4, 0.55), leaf)
    elif style == 'stripes':
        # a mown lawn: broad light and dark stripes with a few stalks
        c.fill(rect(0, 0, 4, 16), light, 0.35)
        c.fill(rect(8, 0, 12, 16), light, 0.35)
        for i in range(8):
            x, y = rng.uniform(1.2, 14.8), rng.uniform(1.5, 14.5)
            c.fill(segment(x, y + 0.9, x + rng.uniform(-0.4, 0.4), y - 0.9, 0.6),
                   dark, 0.8)
    elif style == 'straw':
        # dry stalks lying every which way
        for i in range(12):
            x, y = rng.uniform(2.0, 14.0), rng.uniform(2.0, 14.0)
            a = rng.uniform(-0.9, 0.9)
            dx, dy = 1.8 * (1 if i % 2 else -1), 1.8 * a
            col = light if i % 3 == 0 else dark
            c.fill(segment(x - dx / 2, y - dy / 2, x + dx / 2, y + dy / 2, 0.6), col, 0.9)
    elif style == 'moss':
        for i in range(9):
            x, y = rng.uniform(2.0, 14.0), rng.uniform(2.0, 14.0)
            c.fill(circle(x, y, rng.uniform(1.0, 1.9)),
                   mix(dark, light, rng.uniform(0.0, 1.0)), 0.7)
        for i in range(3):  # tiny flowers
            x, y = rng.uniform(2.5, 13.5), rng.uniform(2.5, 13.5)
            c.fill(circle(x, y, 0.75), rgb('#f4e890'))
    elif style == 'snow':
        # wind-smoothed snow: the blue edges of small drifts, a few sparkles
        for i in range(5):
            x = 3.4 + (i % 3) * 4.8 + (2.4 if i >= 3 else 0) + rng.uniform(-0.6, 0.6)
            y = 5.0 + (i // 3) * 6.5 + rng.uniform(-0.6, 0.6)
            c.fill(arc(x, y + 2.0, 2.4, 215, 325, 0.75), dark, 0.85)
        for i in range(6):
            x, y = rng.uniform(1.5, 14.5), rng.uniform(1.5, 14.5)
            c.fill(circle(x, y, 0.4), light if i % 2 else dark, 0.9)


# ------------------------------------------------------------------- wall


def draw_wall(c, st, px):
    style = st['wall_style']
    if style in ('brick', 'block', 'mossy', 'ice'):
        draw_masonry(c, st, px)
    elif style == 'drystone':
        draw_drystone(c, st, px)
    elif style == 'plate':
        draw_plate(c, st, px)


def _bevel(c, x0, y0, x1, y1, col, light, joint, m):
    """A block face lit from the top left."""
    c.fill(rect(x0, y0, x1, y1), col)
    c.fill(rect(x0, y0, x1, y0 + m), mix(col, light, 0.6))
    c.fill(rect(x0, y0, x0 + m, y1), mix(col, light, 0.35))
    c.fill(rect(x0, y1 - m, x1, y1), mix(col, joint, 0.45))
    c.fill(rect(x1 - m, y0, x1, y1), mix(col, joint, 0.3))


def draw_masonry(c, st, px):
    """Bricks or blocks laid in running bond; pixel-aligned so they stay crisp.

    A brick cut by the cell edge gets the same colour and bevel on both
    sides, so walls of many cells read as one masonry surface.
    """
    brick, mortar, light = (rgb(v) for v in st['wall'])
    style = st['wall_style']
    rows = 4 if style == 'brick' else 2
    bw = 8.0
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
            _bevel(c, max(x0, -1), y0b, min(x1, 17), y1b, col, light, mortar, m)
            if x0 < 0:  # the left bevel belongs to the brick's own start
                c.fill(rect(x0 + 16, y0b, x0 + 16 + m, y1b), mix(col, light, 0.35))
            if style == 'mossy' and rng.random() < 0.5:
                mx = rng.uniform(max(x0, 0) + 1, min(x1, 16) - 1)
                c.fill(ellipse(mx, y0b + 0.9, rng.uniform(1.2, 2.4), 1.0),
                       rgb('#5a8a30'), 0.85)
            if style == 'ice':
                # a glint across each block, near its own left end, so a
                # block cut by the cell edge shows it once
                gx = x0 + 1.2
                c.fill(segment(gx, y1b - 1.6, gx + 2.4, y0b + 1.4, 0.7),
                       (255, 255, 255), 0.7)
            k += 1
            x += bw
    if style in ('brick', 'block'):
        for i in range(6):  # a few pores in the stone
            c.fill(circle(rng.uniform(1, 15), rng.uniform(1, 15), 0.45),
                   mix(brick, mortar, 0.6), 0.8)


def draw_drystone(c, st, px):
    """Flat field stones of uneven length stacked in courses without mortar."""
    stone, joint, light = (rgb(v) for v in st['wall'])
    m = 16.0 / px
    c.fill(rect(0, 0, 16, 16), joint)
    rng = Rng(st['seed'] + 5)
    courses = (0.0, 3.5, 8.0, 11.5, 16.0)
    for r in range(4):
        y0, y1 = courses[r] + m, courses[r + 1]
        # break points of the course, wrapping round the cell
        x = rng.uniform(0.0, 4.0)
        breaks = []
        while x < 16.0 - 3.0:
            breaks.append(x)
            x += rng.uniform(4.0, 7.5)
        for i, x0 in enumerate(breaks):
            x1 = breaks[i + 1] if i + 1 < len(breaks) else breaks[0] + 16.0
            col = scale(stone, rng.uniform(0.82, 1.1))
            for shift in (0.0, -16.0):
                a, b = x0 + shift + m, x1 + shift
                if b <= -1 or a >= 17:
                    continue
                face = rect(a, y0, b, y1, 0.9)
                c.fill(face, vgrad(y0, y1, mix(col, light, 0.35), col))
                c.fill(rect(a + 0.6, y1 - m, b - 0.6, y1), mix(col, joint, 0.5))


def draw_plate(c, st, px):
    """A riveted steel panel; rows of panels make a kitchen wall."""
    steel, seam, light = (rgb(v) for v in st['wall'])
    m = 16.0 / px
    c.fill(rect(0, 0, 16, 16), seam)
    face = rect(m, m, 16 - m, 16 - m)
    c.fill(face, vgrad(0, 16, mix(steel, light, 0.3), scale(steel, 0.85)))
    c.fill(rect(m, m, 16 - m, 2 * m), light, 0.7)
    c.fill(rect(m, m, 2 * m, 16 - m), light, 0.4)
    c.fill(rect(m, 16 - 2 * m, 16 - m, 16 - m), seam, 0.5)
    # a brushed band across the middle
    c.fill(rect(1.5, 6.8, 14.5, 9.2), mix(steel, light, 0.5), 0.45)
    for x, y in ((3.4, 3.4), (12.6, 3.4), (3.4, 12.6), (12.6, 12.6)):
        c.fill(circle(x, y, 1.15), seam)          # a dark head that shows on the light steel
        c.fill(circle(x - 0.35, y - 0.35, 0.5), light)
