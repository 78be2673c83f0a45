#!/usr/bin/env python3
"""Writes candidate full-size levels for the solver benchmark, from a seed, as level sources.

Each level is a maze of 18 rows by 31 columns with loops, grass in some passages, food spread
over the board and stones, boxes and bombs resting on something (never over an empty cell, so
every level is playable). The same seed gives the same levels.

    bench/levels/gen_bench_levels.py SEED COUNT [FOOD_FEWEST FOOD_MOST [LOOPS_FEWEST LOOPS_MOST]]

The food a level gets is drawn between FOOD_FEWEST and FOOD_MOST (4 and 8 unless given); more
food makes the shortest tour, and so the exact search, much harder. The share of walls knocked
out to make loops is drawn between LOOPS_FEWEST and LOOPS_MOST (0.08 and 0.2): with fewer loops
the maze is more like a tree, whose tour is far longer than the bound the search starts from.
"""

import random
import sys

ROWS, COLS = 18, 31


def carve_maze(rng, loops):
    grid = [["#"] * COLS for _ in range(ROWS)]
    # Passages on odd rows and columns (1-based: 2, 4, ...), joined by a random depth-first walk.
    cells = [(r, c) for r in range(1, ROWS - 1, 2) for c in range(1, COLS - 1, 2)]
    start = rng.choice(cells)
    stack, seen = [start], {start}
    grid[start[0]][start[1]] = " "
    while stack:
        r, c = stack[-1]
        nexts = [(r + dr, c + dc, r + dr // 2, c + dc // 2)
                 for dr, dc in ((2, 0), (-2, 0), (0, 2), (0, -2))
                 if 1 <= r + dr < ROWS - 1 and 1 <= c + dc < COLS - 1
                 and (r + dr, c + dc) not in seen]
        if not nexts:
            stack.pop()
            continue
        nr, nc, wr, wc = rng.choice(nexts)
        grid[wr][wc] = " "
        grid[nr][nc] = " "
        seen.add((nr, nc))
        stack.append((nr, nc))
    # Loops: knock out walls between two passages.
    for r in range(1, ROWS - 1):
        for c in range(1, COLS - 1):
            if grid[r][c] != "#":
                continue
            horizontal = grid[r][c - 1] == " " and grid[r][c + 1] == " "
            vertical = grid[r - 1][c] == " " and grid[r + 1][c] == " "
            if (horizontal or vertical) and rng.random() < loops:
                grid[r][c] = " "
    return grid


def supported(grid, r, c):
    return grid[r + 1][c] != " "


def make_level(rng, food, loops):
    grid = carve_maze(rng, loops=rng.uniform(*loops))
    free = [(r, c) for r in range(1, ROWS - 1) for c in range(1, COLS - 1) if grid[r][c] == " "]
    rng.shuffle(free)
    for r, c in free[: len(free) // 4]:
        grid[r][c] = "-"
    free = [(r, c) for r in range(1, ROWS - 1) for c in range(1, COLS - 1) if grid[r][c] == " "]
    rng.shuffle(free)
    hero = free.pop()
    grid[hero[0]][hero[1]] = "H"
    for _ in range(rng.randint(*food)):
        r, c = free.pop()
        grid[r][c] = "+"
    # Objects from the bottom up, each on something.
    wanted = {"*": rng.randint(8, 16), "=": rng.randint(1, 3), "!": rng.randint(0, 2)}
    spots = sorted(free, key=lambda p: -p[0])
    for kind, count in wanted.items():
        placed = 0
        for r, c in spots:
            if placed == count:
                break
            if grid[r][c] == " " and supported(grid, r, c) and (r, c) != hero and rng.random() < 0.15:
                grid[r][c] = kind
                placed += 1
    return ["".join(row) for row in grid]


def main():
    seed, count = int(sys.argv[1]), int(sys.argv[2])
    food = (int(sys.argv[3]), int(sys.argv[4])) if len(sys.argv) > 4 else (4, 8)
    loops = (float(sys.argv[5]), float(sys.argv[6])) if len(sys.argv) > 6 else (0.08, 0.2)
    rng = random.Random(seed)
    print("Game: Bench %d" % seed)
    print("Author: Designer")
    print("Stars: 0")
    for k in range(count):
        print()
        print("; generated from seed %d, level %d" % (seed, k + 1))
        print("Level: Maze %d-%d" % (seed, k + 1))
        for row in make_level(rng, food, loops):
            print("|" + row + "|")


if __name__ == "__main__":
    main()
