#!/usr/bin/env python3
"""Draws a contact sheet of every sprite set into docs/sprites/, and an
overview of all sets side by side (overview.png).

For each set the sheet shows the eleven pieces enlarged with their names,
the same pieces without colour (a piece must read by its shape and tone
alone), all of them at their real size, and a sample board at twice and
at the real size. The sheets are made from the shipped bitmaps in
data/img/, so they show exactly what the game shows; run gen_sprites.py
first. Output is identical on every run.
"""

import os
import sys

sys.dont_write_bytecode = True  # keep the tools folder free of caches
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

from qbgfx import FONT5X7, read_bmp, png_bytes, write
from gen_sprites import NAMES, SETS

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))

CAPTIONS = ['EMPTY', 'GRASS', 'WALL', 'STONE', 'FOOD', 'BOX1', 'BOX2',
            'BOX3', 'BOMB', 'HERO', 'LOSER']

# The sample board: every piece where it could stand in a level.
# ' ' empty, '-' grass, '#' wall, '*' stone, '+' food, '1' '2' '3' boxes
# by the hits they can still take, '!' bomb, 'H' hero, 'X' the dead hero.
BOARD = [
    '#################',
    '#---*--+---!----#',
    '#-+-#--3--*#--+-#',
    '#---#--2---#*---#',
    '#  -#  1  -####-#',
    '#-H   ---   -+*-#',
    '#----*---3*---X-#',
    '#-+--##--1#--##-#',
    '#################',
]
PIECE = {' ': 0, '-': 1, '#': 2, '*': 3, '+': 4, '1': 5, '2': 6, '3': 7,
         '!': 8, 'H': 9, 'X': 10}

BACK = (34, 34, 42)
FRAME = (70, 70, 84)
INK = (232, 228, 214)
DIM = (150, 148, 140)
ZOOM = 96           # enlarged piece, pixels
GAP = 14            # between enlarged pieces
MARGIN = 24


class Sheet:
    """A plain RGB pixel grid with the few operations the sheet needs."""

    def __init__(self, w, h):
        self.w, self.h = w, h
        self.px = [[BACK] * w for _ in range(h)]

    def box(self, x, y, w, h, col):
        for j in range(max(0, y), min(self.h, y + h)):
            row = self.px[j]
            for i in range(max(0, x), min(self.w, x + w)):
                row[i] = col

    def image(self, x, y, pic, k=1, tone=False):
        """Paste a picture enlarged k times (nearest pixel, so it stays crisp)."""
        for j, line in enumerate(pic):
            for i, p in enumerate(line):
                col = p[:3]
                if tone:
                    v = int(0.299 * col[0] + 0.587 * col[1] + 0.114 * col[2] + 0.5)
                    col = (v, v, v)
                self.box(x + i * k, y + j * k, k, k, col)

    def text(self, x, y, s, k, col):
        for ch in s:
            for r, line in enumerate(FONT5X7[ch]):
                for c, bit in enumerate(line):
                    if bit == '1':
                        self.box(x + c * k, y + r * k, k, k, col)
            x += 6 * k

    def rows(self):
        return [[p + (255,) for p in row] for row in self.px]


def text_w(s, k):
    return (len(s) * 6 - 1) * k


def read_set(size_dir, style):
    """The eleven shipped pictures of a set, as pixel rows."""
    folder = os.path.join(ROOT, 'data', 'img', size_dir, style)
    pics = []
    for name in NAMES:
        with open(os.path.join(folder, name + '.bmp'), 'rb') as f:
            pics.append(read_bmp(f.read()))
    return pics


def contact_sheet(size_dir, style, px):
    pics = read_set(size_dir, style)
    k = ZOOM // px
    step = ZOOM + GAP
    bw, bh = len(BOARD[0]), len(BOARD)
    width = 2 * MARGIN + max(11 * step - GAP, bw * px * 3 + 3 * GAP)
    board_h = bh * px * 2
    height = MARGIN + 40 + 2 * (ZOOM + 44) + 30 + px + 40 + board_h + MARGIN
    s = Sheet(width, height)
    size_word = 'SMALL' if size_dir == 'sml' else 'BIG'
    s.text(MARGIN, MARGIN, '%s %s' % (size_word, style.upper()), 3, INK)
    note = '%s/%s/   %d X %d PIXELS' % (size_dir, style, px, px)
    s.text(width - MARGIN - text_w(note.upper(), 2), MARGIN + 6, note.upper(), 2, DIM)
    y = MARGIN + 40
    for tone in (False, True):
        for i, pic in enumerate(pics):
            x = MARGIN + i * step
            s.box(x - 2, y - 2, ZOOM + 4, ZOOM + 4, FRAME)
            s.image(x, y, pic, k, tone)
            if not tone:
                cap = CAPTIONS[i]
                s.text(x + (ZOOM - text_w(cap, 2)) // 2, y + ZOOM + 8, cap, 2, INK)
                fn = NAMES[i].upper()
                s.text(x + (ZOOM - text_w(fn, 1)) // 2, y + ZOOM + 28, fn, 1, DIM)
        if tone:
            s.text(MARGIN, y + ZOOM + 10, 'THE SAME WITHOUT COLOUR', 2, DIM)
        y += ZOOM + 44
    # every piece at its real size, side by side as on the board
    s.text(MARGIN, y, 'REAL SIZE', 2, DIM)
    y += 22
    for i, pic in enumerate(pics):
        s.image(MARGIN + i * (px + 4), y, pic)
    y += px + 24
    s.text(MARGIN, y, 'SAMPLE BOARD: TWICE AND REAL SIZE', 2, DIM)
    y += 22
    for k2, x0 in ((2, MARGIN), (1, MARGIN + bw * px * 2 + 3 * GAP)):
        for r, line in enumerate(BOARD):
            for c, ch in enumerate(line):
                s.image(x0 + c * px * k2, y + r * px * k2, pics[PIECE[ch]], k2)
    return png_bytes(s.rows(), alpha=False)


def overview():
    """All sets one under the other, every piece 48 pixels wide, to compare
    their characters."""
    cell, gap, label = 48, 4, 224
    width = 2 * MARGIN + label + 11 * (cell + gap) - gap
    height = 2 * MARGIN + len(SETS) * (cell + 2 * gap) - 2 * gap
    s = Sheet(width, height)
    for n, (size_dir, style, px) in enumerate(SETS):
        y = MARGIN + n * (cell + 2 * gap)
        name = '%s %s' % ('SMALL' if size_dir == 'sml' else 'BIG', style.upper())
        s.text(MARGIN, y + (cell - 14) // 2, name, 2, INK)
        for i, pic in enumerate(read_set(size_dir, style)):
            s.image(MARGIN + label + i * (cell + gap), y, pic, cell // px)
    return png_bytes(s.rows(), alpha=False)


def main():
    out = os.path.join(ROOT, 'docs', 'sprites')
    for size_dir, style, px in SETS:
        write(os.path.join(out, '%s-%s.png' % (size_dir, style)),
              contact_sheet(size_dir, style, px))
    write(os.path.join(out, 'overview.png'), overview())


if __name__ == '__main__':
    main()
