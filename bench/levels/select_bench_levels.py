#!/usr/bin/env python3
"""Picks the solver benchmark's levels from the generator's candidates, seed after seed.

A candidate is kept when the exact search proves a solution of 40 to 150 steps shortest within
MOST_BOARDS boards stored (a bound that does not depend on how busy the machine is; about three
seconds of a processor) and 2 GB, and had to expand at least FEWEST_EXPANDED boards doing so: the
choice is by the search's effort, not by the solution's length, so every level kept takes a
measurable time (about half a second and more). Candidates have 18 to 26 pieces of food in
mazes with many loops (a share of 0.3 to 0.5 of the walls between passages knocked out; in mazes
like trees stones block the way for ever, and the search either fails at once or takes far too
long), seeds from FIRST_SEED (3000) on; writes three games of eight levels as level
sources into the output folder (again after each level kept, so a selection stopped early keeps
what it found), and the effort of each candidate tried to standard output.

    bench/levels/select_bench_levels.py BUILD_FOLDER OUT_FOLDER [FIRST_SEED]
"""

import os
import re
import subprocess
import sys
import tempfile

HERE = os.path.dirname(os.path.abspath(__file__))
WANTED, PER_GAME = 24, 8
FIRST_SEED, SHAPE = 3000, ("18", "26", "0.3", "0.5")
FEWEST_EXPANDED = 500_000
MOST_BOARDS = "6000000"


def candidates(seed):
    text = subprocess.run([sys.executable, os.path.join(HERE, "gen_bench_levels.py"), str(seed), "9",
                           *SHAPE], check=True, capture_output=True, text=True).stdout
    header, *levels = text.split("\n\n")
    return header, levels


def main():
    cli = os.path.join(os.path.abspath(sys.argv[1]), "quimbo-cli")
    out = sys.argv[2]
    seed = int(sys.argv[3]) if len(sys.argv) > 3 else FIRST_SEED
    kept = []
    with tempfile.TemporaryDirectory() as tmp:
        while len(kept) < WANTED:
            header, levels = candidates(seed)
            for level in levels:
                source = os.path.join(tmp, "candidate.lev")
                with open(source, "w") as f:
                    f.write("Game: Candidate\nAuthor: Designer\nStars: 0\n\n" + level + "\n")
                built = subprocess.run([cli, "build", source, tmp + "/"], capture_output=True,
                                       text=True)
                if built.returncode != 0:
                    continue
                game = built.stdout.split(": ")[0]
                answer = subprocess.run([cli, "solve", game, "1", "--max-states", MOST_BOARDS,
                                         "--max-memory", "2048", "--stats"], capture_output=True,
                                        text=True)
                steps = re.search(r"^steps: (\d+)$", answer.stdout, re.M)
                optimal = re.search(r"^optimal$", answer.stdout, re.M) is not None
                expanded = re.search(r"expanded: (\d+)", answer.stderr)
                effort = int(expanded.group(1)) if expanded else 0
                name = re.search(r"^Level: (.*)$", level, re.M).group(1)
                verdict = (steps.group(1) + (" optimal" if optimal else "")) if steps else \
                    (answer.stdout.strip().splitlines() or ["?"])[-1]
                fits = (optimal and 40 <= int(steps.group(1)) <= 150
                        and effort >= FEWEST_EXPANDED and len(kept) < WANTED)
                print("%s: %s, %d expanded%s" % (name, verdict, effort, ", kept" if fits else ""),
                      flush=True)
                if fits:
                    kept.append(level)
                    write(out, kept)
            seed += 1


def write(out, kept):
    os.makedirs(out, exist_ok=True)
    for g in range((len(kept) + PER_GAME - 1) // PER_GAME):
        letter = "ABC"[g]
        with open(os.path.join(out, "bench_%s.lev" % letter.lower()), "w") as f:
            f.write("Game: Solver Bench %s\nAuthor: Designer\nStars: 0\n" % letter)
            for level in kept[g * PER_GAME:(g + 1) * PER_GAME]:
                f.write("\n" + level.strip("\n") + "\n")


if __name__ == "__main__":
    main()
