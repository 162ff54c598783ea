#!/usr/bin/env python3
"""The published balance table still tells how the game plays: one cheap cell of docs/BALANCE.md's "after"
section (KHOST at Brutal, the talking player, every seed of the page) is played again and must read as the page
reads it, so that a change that moves the balance fails here until the table is remade.

    balance_table_holds.py KORVUN_SIM BALANCE_SCRIPT PAGE
"""

import importlib.util
import os
import re
import subprocess
import sys
import tempfile

MAP, DIFFICULTY, PLAYER = "KHOST", 2, "peace"
SECTION = "after"


def fail(message):
    print("balance table holds: " + message, file=sys.stderr)
    sys.exit(1)


def cell_row(text, balance):
    """The cell's row of the section as written, and the seeds a cell the section played."""
    match = re.search(r"<!-- balance:%s -->(.*?)<!-- /balance:%s -->" % (SECTION, SECTION), text, re.S)
    if match is None:
        fail("no section \"%s\"" % SECTION)
    section = match.group(1)
    seeds = re.search(r"(\d+) seed\(s\) a cell, games stopped undecided at turn (\d+)", section)
    if seeds is None:
        fail("the section does not say how many seeds a cell it played")
    current = None
    for line in section.splitlines():
        heading = re.match(r"^### (\w+) ", line)
        if heading:
            current = heading.group(1)
        elif current == MAP and line.startswith("| %s | %s |" % (balance.DIFFICULTIES[DIFFICULTY], PLAYER)):
            return line, int(seeds.group(1)), int(seeds.group(2))
    fail("the section has no row for %s %s %s" % (MAP, balance.DIFFICULTIES[DIFFICULTY], PLAYER))


def main():
    sim, script, page = sys.argv[1], sys.argv[2], sys.argv[3]
    spec = importlib.util.spec_from_file_location("balance", script)
    balance = importlib.util.module_from_spec(spec)
    spec.loader.exec_module(balance)
    published, seeds, turns = cell_row(open(page, encoding="utf-8").read(), balance)
    with tempfile.TemporaryDirectory(prefix="balance-holds-") as folder:
        table = os.path.join(folder, "BALANCE.md")
        run = subprocess.run([sys.executable, script, "--sim", sim, "--maps", MAP, "--difficulties", str(DIFFICULTY),
                              "--players", PLAYER, "--seeds", str(seeds), "--turns", str(turns), "--jobs", "4",
                              "--section", SECTION, "--out", table, "--check", "small"],
                             capture_output=True, text=True, timeout=600, check=False)
        if run.returncode != 0:
            fail("the cell's games failed (exit %d):\n%s" % (run.returncode, run.stderr[-2000:]))
        played, _, _ = cell_row(open(table, encoding="utf-8").read(), balance)
    if played != published:
        fail("%s %s %s plays otherwise than docs/BALANCE.md says; remake the table with tools/balance/balance.py "
             "and say what moved it.\n  the page: %s\n  the game: %s"
             % (MAP, balance.DIFFICULTIES[DIFFICULTY], PLAYER, published, played))
    print("balance table holds: %s" % played)


if __name__ == "__main__":
    main()
