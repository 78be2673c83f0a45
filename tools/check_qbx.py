#!/usr/bin/env python3
"""Check Quimbo language files (.qbx) the way the game reads them.

    python3 tools/check_qbx.py [--expect N] FILE.qbx...

A language file is single-byte Windows-1252 text with CR LF line ends. Its
first line is the format version and must be exactly "2.37" (not trimmed).
Every further text comes from the next significant line: the line with the
blanks and control characters at both ends removed, skipped when that leaves
nothing or something beginning with ":". The game reads 145 texts in blocks
A to M; the sizes are in BLOCKS below. An optional block N of 69 more texts
may follow (OPTIONAL below).

For each file the script prints the number of texts in each block and in all.
A comment line beginning with ": [A]" ... ": [M]" marks where a block starts;
when the file carries these marks, each block is counted between them and
must hold its own number of texts, otherwise the texts are dealt out to the
blocks in order. It also warns about menu and button captions whose "&"
shortcut letters clash, since the game cannot tell those apart.

Exit status: 0 every file is sound, 1 a file failed (wrong count, a byte that
is not Windows-1252, text that looks like UTF-8, a wrong version line, a line
end other than CR LF, an unreadable file), 2 a usage error.
"""

import re
import sys

VERSION = "2.37"

# Block letter, number of texts, what the block holds.
BLOCKS = [
    ("A", 56, "menu captions"),
    ("B", 1, "message strip text"),
    ("C", 2, "clock and step counter hints"),
    ("D", 50, "messages 0..49"),
    ("E", 5, "game ratings 0..4"),
    ("F", 6, "error texts and notice"),
    ("G", 4, "congratulation box"),
    ("H", 3, "message box buttons"),
    ("I", 2, "name box prompts"),
    ("J", 5, "game selection box"),
    ("K", 1, "player box caption"),
    ("L", 7, "Hall of Champions"),
    ("M", 3, "best solutions box"),
]
TOTAL = sum(n for _, n, _ in BLOCKS)
# Texts a file may add after the 145; a file without them keeps them in English. A file that
# has the block holds all of it.
OPTIONAL = ("N", 69, "more texts (optional)")
# The fixed captions the optional block replaces, with their place in it.
OPTIONAL_CAPTIONS = {"Game &count...": ("N", 1), "&Random": ("N", 5), "&Mushrooms": ("N", 57),
                     "&Extra": ("N", 58), "&User": ("N", 59)}

# Captions that share one menu (or one box), so their "&" letters must differ.
# ("A", 2) is line 2 of block A; a plain string is a caption no language changes.
# The File menu shows messages 5 and 6 of block D in place of line 9 of block A.
MENUS = [
    ("menu bar", [("A", 1), ("A", 14), ("A", 23), ("A", 37), ("A", 51), "&X"]),
    ("File menu", [("A", 2), ("A", 3), ("A", 4), ("A", 5), ("A", 6), ("A", 7),
                   ("A", 8), ("D", 6), ("D", 7), ("A", 10), ("A", 11), ("A", 12),
                   "Game &count...", ("A", 13)]),
    ("Game menu", [("A", n) for n in range(15, 23)]),
    ("Edit menu", [("A", n) for n in range(24, 31)] + [("A", 35), ("A", 36)]),
    ("Move map submenu", [("A", n) for n in range(31, 35)]),
    ("Options menu", [("A", 38), ("A", 40), ("A", 42), ("A", 50)]),
    ("Graphics submenu", [("A", 43), ("A", 44)]),
    ("Small submenu", [("A", 45), ("A", 46), ("A", 47), ("A", 48), "&Random"]),
    ("Big submenu", [("A", 45), ("A", 47), ("A", 48),
                     "&Mushrooms", "&Extra", "&User", "&Random"]),
    ("Help menu", [("A", 52), ("A", 53), ("A", 55)]),
    ("message box", [("H", 1), ("H", 2), ("H", 3)]),
    ("game selection box", [("J", 1), ("H", 3)]),
]

MARK = re.compile(r"\[([A-N])\]")


def trim(text):
    """Remove blanks and control characters at both ends, as the game does."""
    start, end = 0, len(text)
    while start < end and ord(text[start]) <= 32:
        start += 1
    while end > start and ord(text[end - 1]) <= 32:
        end -= 1
    return text[start:end]


def shortcut(caption):
    """The shortcut letters of a caption ("&&" is a literal ampersand)."""
    letters = []
    i = 0
    while i < len(caption):
        if caption[i] == "&":
            if i + 1 < len(caption) and caption[i + 1] == "&":
                i += 2
                continue
            if i + 1 < len(caption):
                letters.append(caption[i + 1].casefold())
        i += 1
    return letters


def check(path, expect):
    """Check one file; print what was found; return True when it is sound."""
    errors, warnings = [], []
    try:
        with open(path, "rb") as f:
            data = f.read()
    except OSError as e:
        print(f"{path}: cannot read: {e.strerror}")
        return False

    # Split as a line reader does (CR LF, LF or CR each end a line); the
    # game's own files end every line with CR LF, so anything else is an error.
    pieces = re.split(rb"(\r\n|\n|\r)", data)
    raw = list(zip(pieces[0::2], pieces[1::2] + [b""]))
    if raw and raw[-1] == (b"", b""):
        raw.pop()
    bad_ends = [n for n, (_, end) in enumerate(raw, 1) if end != b"\r\n"]
    if bad_ends:
        errors.append(f"{len(bad_ends)} line(s) not ended by CR LF (first: line {bad_ends[0]})")
    lines = []
    for number, (chunk, _) in enumerate(raw, 1):
        try:
            text = chunk.decode("cp1252")
        except UnicodeDecodeError as e:
            errors.append(f"line {number}: byte 0x{chunk[e.start]:02X} at column "
                          f"{e.start + 1} is not a Windows-1252 character")
            text = chunk.decode("cp1252", errors="replace")
        if any(b > 127 for b in chunk):
            try:
                chunk.decode("utf-8")
                errors.append(f"line {number}: looks like UTF-8, not Windows-1252")
            except UnicodeDecodeError:
                pass
        lines.append((number, text))

    if not lines:
        print(f"{path}: empty file")
        return False
    if lines[0][1] != VERSION:
        shown = lines[0][1] if len(lines[0][1]) <= 40 else lines[0][1][:40] + "..."
        errors.append(f"line 1: version line is {shown!r}, must be exactly {VERSION!r}")

    # Significant lines, each with the block mark that precedes it (if any).
    texts = []
    marks = []
    current = None
    for number, text in lines[1:]:
        t = trim(text)
        if not t:
            continue
        if t.startswith(":"):
            m = MARK.match(t[1:].lstrip())
            if m:
                current = m.group(1)
                marks.append((number, current))
            continue
        texts.append((number, t, current))

    has_optional = len(texts) > TOTAL or any(b == OPTIONAL[0] for _, b in marks)
    blocks = BLOCKS + ([OPTIONAL] if has_optional else [])
    letters = [b for b, _, _ in blocks]
    marked = [b for _, b in marks]
    counts = {}
    if marks:
        if marked != letters:
            errors.append("block marks out of order or missing: found "
                          + (" ".join(marked) or "none") + ", want " + " ".join(letters))
        for number, _, block in texts:
            if block is None:
                errors.append(f"line {number}: text before the first block mark")
        for b in letters:
            counts[b] = sum(1 for _, _, block in texts if block == b)
    else:
        left = len(texts)
        for b, n, _ in blocks:
            counts[b] = min(n, max(left, 0))
            left -= n

    print(f"{path}:")
    for b, n, what in blocks:
        flag = "" if counts[b] == n else f"   <-- expected {n}"
        print(f"  block {b}  {counts[b]:3d}  {what}{flag}")
        if marks and counts[b] != n:
            errors.append(f"block {b} holds {counts[b]} texts, expected {n}")
    print(f"  total    {len(texts):3d}  significant lines (expected {expect})")
    if len(texts) != expect and len(texts) != expect + OPTIONAL[1]:
        errors.append(f"{len(texts)} significant lines, expected {expect} "
                      f"(or {expect + OPTIONAL[1]} with the optional block)")

    if len(texts) in (TOTAL, TOTAL + OPTIONAL[1]):
        # Place every text by its block and line within the block.
        where, i = {}, 0
        for b, n, _ in blocks:
            for k in range(1, n + 1):
                where[(b, k)] = texts[i]
                i += 1
        for menu, entries in MENUS:
            seen = {}
            for entry in entries:
                if isinstance(entry, str) and has_optional and entry in OPTIONAL_CAPTIONS:
                    entry = OPTIONAL_CAPTIONS[entry]
                if isinstance(entry, str):
                    caption, label = entry, f"{entry!r} (fixed)"
                else:
                    number, caption, _ = where[entry]
                    label = f"line {number} {caption!r}"
                keys = shortcut(caption)
                if len(keys) != 1:
                    warnings.append(f"{menu}: {label} has {len(keys)} shortcut letters")
                for key in keys:
                    if key in seen:
                        warnings.append(f"{menu}: shortcut {key!r} of {label} "
                                        f"also used by {seen[key]}")
                    else:
                        seen[key] = label
        if where[("A", 9)][1] != where[("D", 7)][1]:
            warnings.append(f"line {where[('A', 9)][0]}: edit mode caption differs from "
                            f"message 6 (line {where[('D', 7)][0]}), which replaces it")

    for w in warnings:
        print(f"  warning: {w}")
    for e in errors:
        print(f"  error: {e}")
    print("  OK" if not errors else "  FAILED")
    return not errors


def main(argv):
    expect = TOTAL
    files = []
    args = iter(argv)
    for a in args:
        if a == "--expect":
            try:
                expect = int(next(args))
            except (StopIteration, ValueError):
                print("--expect needs a number", file=sys.stderr)
                return 2
        elif a in ("-h", "--help"):
            print(__doc__.strip())
            return 0
        else:
            files.append(a)
    if not files:
        print("usage: check_qbx.py [--expect N] FILE.qbx...", file=sys.stderr)
        return 2
    ok = True
    for path in files:
        ok = check(path, expect) and ok
    return 0 if ok else 1


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
