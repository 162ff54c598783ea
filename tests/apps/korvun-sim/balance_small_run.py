#!/usr/bin/env python3
"""A small run of tools/balance: two maps, two difficulties, two seeds. It checks what holds at that size: every
game ran with no order refused, every unplayed game is lost, and the table and the plot are written and read back.

    balance_small_run.py KORVUN_SIM BALANCE_SCRIPT
"""

import importlib.util
import os
import subprocess
import sys
import tempfile
import xml.etree.ElementTree as ElementTree

MAPS = ["FLOODPLAINS", "KHOST"]
DIFFICULTIES = [0, 3]
SEEDS = 2


def fail(message):
    print("balance small run: " + message, file=sys.stderr)
    sys.exit(1)


def main():
    sim, script = sys.argv[1], sys.argv[2]
    spec = importlib.util.spec_from_file_location("balance", script)
    balance = importlib.util.module_from_spec(spec)
    spec.loader.exec_module(balance)
    with tempfile.TemporaryDirectory(prefix="balance-small-") as folder:
        table = os.path.join(folder, "BALANCE.md")
        # An earlier section stays as it was when another is written.
        with open(table, "w", encoding="utf-8") as out:
            out.write("# Balance\n\n<!-- balance:before -->\nkept\n<!-- /balance:before -->\n")
        run = subprocess.run([sys.executable, script, "--sim", sim, "--maps", ",".join(MAPS), "--difficulties",
                              ",".join(map(str, DIFFICULTIES)), "--seeds", str(SEEDS), "--turns", "1200", "--jobs",
                              "2", "--section", "after", "--out", table, "--check", "small"],
                             capture_output=True, text=True, timeout=600, check=False)
        if run.returncode != 0:
            fail("the run broke a bound or failed (exit %d):\n%s" % (run.returncode, run.stderr))
        total = len(MAPS) * len(DIFFICULTIES) * len(balance.PLAYERS) * SEEDS
        if "%d/%d games" % (total, total) not in run.stderr:
            fail("no progress line counting every game:\n" + run.stderr[-500:])
        text = open(table, encoding="utf-8").read()
        if "<!-- balance:before -->\nkept\n<!-- /balance:before -->" not in text:
            fail("the earlier section was not kept:\n" + text[:400])
        rows = balance.read_section(text, "after")
        for m in MAPS:
            for d in DIFFICULTIES:
                for p in balance.PLAYERS:
                    row = rows.get((m, d, p))
                    if row is None:
                        fail("no row for %s %s %s" % (m, balance.DIFFICULTIES[d], p))
                    games, win_rate, undecided, reasons, routes = row
                    if games != SEEDS:
                        fail("%s %s %s counts %d games, not %d" % (m, d, p, games, SEEDS))
                    if sorted(routes) != sorted(balance.ROUTES):
                        fail("%s %s %s does not split its wins by route: %s" % (m, d, p, routes))
                    # Each route's share is rounded apart: with two games a cell they add up exactly.
                    if sum(routes.values()) != win_rate:
                        fail("%s %s %s: the routes' shares %s do not add up to the win rate" % (m, d, p, routes))
                    if p == "unplayed" and (win_rate != 0 or undecided != 0 or reasons == "-"):
                        fail("unplayed %s %s is not lost every time: %s" % (m, d, row))
        plot = os.path.join(folder, "pictures", "balance-after.svg")
        root = ElementTree.parse(plot).getroot()
        lines = [e for e in root.iter() if e.tag.endswith("polyline")]
        if len(lines) != len(MAPS) * len(balance.PLAYERS):
            fail("the plot draws %d lines, not one a map and player" % len(lines))
        if "balance-after.svg" not in text:
            fail("the table does not show its plot")
        # One cell played again beside the rows kept: the other rows stand as written, the cell replays its seeds
        # to the same row, and the games counted and the plot's lines stay those of the whole table.
        replay = subprocess.run([sys.executable, script, "--sim", sim, "--maps", MAPS[0], "--difficulties",
                                 str(DIFFICULTIES[0]), "--players", "unplayed", "--seeds", str(SEEDS), "--turns",
                                 "1200", "--jobs", "2", "--section", "after", "--out", table, "--keep-rows"],
                                capture_output=True, text=True, timeout=600, check=False)
        if replay.returncode != 0:
            fail("the cell played beside the kept rows failed (exit %d):\n%s" % (replay.returncode, replay.stderr))
        again = open(table, encoding="utf-8").read()
        if again != text:
            fail("playing one cell again beside the kept rows changed the table:\n%s" % again[:1200])
        if len([e for e in ElementTree.parse(plot).getroot().iter() if e.tag.endswith("polyline")]) != len(lines):
            fail("the plot lost the kept rows' lines")
        refused = subprocess.run([sys.executable, script, "--sim", sim, "--maps", MAPS[0], "--players", "unplayed",
                                  "--seeds", str(SEEDS + 1), "--section", "after", "--out", table, "--keep-rows"],
                                 capture_output=True, text=True, timeout=60, check=False)
        if refused.returncode == 0 or "was not played with %d seed(s)" % (SEEDS + 1) not in refused.stderr:
            fail("rows of another number of seeds were kept beside the new ones:\n" + refused.stderr[-500:])
        if open(table, encoding="utf-8").read() != text:
            fail("a refused run changed the table")
    print("balance small run: %d rows read back" % len(rows))


if __name__ == "__main__":
    main()
