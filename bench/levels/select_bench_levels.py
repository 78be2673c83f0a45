#!/usr/bin/env python3
"""Picks the solver benchmark's levels from the generator's candidates, seed after seed.

A candidate is kept when the anytime search finds a solution of 40 to 150 steps within the
given seconds (whether or not it proves it shortest: proving is what the benchmark measures).
Writes three games of eight levels as level sources into the output folder.

    bench/levels/select_bench_levels.py BUILD_FOLDER OUT_FOLDER [SECONDS]
"""

import os
import re
import subprocess
import sys
import tempfile

HERE = os.path.dirname(os.path.abspath(__file__))
WANTED, PER_GAME = 24, 8


def candidates(seed):
    text = subprocess.run([sys.executable, os.path.join(HERE, "gen_bench_levels.py"), str(seed), "9"],
                          check=True, capture_output=True, text=True).stdout
    header, *levels = text.split("\n\n")
    return header, levels


def main():
    cli = os.path.join(os.path.abspath(sys.argv[1]), "quimbo-cli")
    out = sys.argv[2]
    seconds = sys.argv[3] if len(sys.argv) > 3 else "20"
    kept = []
    seed = 100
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
                answer = subprocess.run([cli, "solve", game, "1", "--anytime", seconds,
                                         "--max-memory", "2048"], capture_output=True, text=True)
                steps = re.search(r"^steps: (\d+)$", answer.stdout, re.M)
                name = re.search(r"^Level: (.*)$", level, re.M).group(1)
                verdict = steps.group(1) if steps else answer.stdout.strip().splitlines()[-1]
                print("%s: %s" % (name, verdict), flush=True)
                if steps and 40 <= int(steps.group(1)) <= 150 and len(kept) < WANTED:
                    kept.append(level)
            seed += 1
    os.makedirs(out, exist_ok=True)
    for g in range(WANTED // PER_GAME):
        letter = "ABC"[g]
        with open(os.path.join(out, "bench_%s.lev" % letter.lower()), "w") as f:
            f.write("Game: Solver Bench %s\nAuthor: Designer\nStars: 0\n" % letter)
            for level in kept[g * PER_GAME:(g + 1) * PER_GAME]:
                f.write("\n" + level.strip("\n") + "\n")


if __name__ == "__main__":
    main()
