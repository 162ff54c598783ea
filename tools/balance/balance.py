#!/usr/bin/env python3
"""Measures the game's balance: plays korvun-sim over maps x difficulties x seeds x players, in parallel, and
writes a section of docs/BALANCE.md (win rate, split by how the games were won, median turn of a win and of a
loss, loss reasons per map, difficulty and player) with an SVG plot of the win rate by difficulty per map.

    tools/balance/balance.py --sim build/dev/apps/korvun-sim/korvun-sim --section before

Standard library only. Each game runs with its own data folder, so no result reaches the player's settings.
"""

import argparse
import concurrent.futures
import json
import os
import re
import statistics
import subprocess
import sys
import tempfile
import threading

STANDARD_MAPS = ["FLOODPLAINS", "KHOST", "HERAT", "BADGHIS", "NANGAHAR"]
SPECIAL_MAPS = ["ASADABAD", "AZUREDAM", "OPIUM", "BLACKGOLD", "ERUPTION"]
DIFFICULTIES = ["Casual", "Normal", "Brutal", "Mega Brutal"]
# "unplayed" gives no orders at all; the others are korvun-sim's built-in players.
PLAYERS = ["unplayed", "peace", "hold", "balanced", "expert"]
# How a won game was won, as its summary's reason names it: the peace deal signed, every control point held, the
# region held until stable.
ROUTES = ["peace_deal", "control_points", "stability"]
ROUTE_COLUMNS = {"peace_deal": "By the deal", "control_points": "By control points", "stability": "By holding"}
COLOURS = {"unplayed": "#888888", "peace": "#2a7fd4", "hold": "#c0392b", "balanced": "#27ae60", "expert": "#8e44ad"}
# Median turns of a loss are compared between difficulties only where each cell lost at least this many games.
MIN_LOSSES_TO_COMPARE = 5
# The default while the machine is shared: at most this many games at once.
DEFAULT_JOBS = 4


class Game:
    """One game's outcome as its summary tells it."""

    def __init__(self, map_ident, difficulty, player, seed, result, turn, reason, error=""):
        self.map = map_ident
        self.difficulty = difficulty
        self.player = player
        self.seed = seed
        self.result = result  # "won", "lost", "running" (undecided at the turn cap) or "failed"
        self.turn = turn
        self.reason = reason
        self.error = error

    def route(self):
        """How a won game was won; none for a game not won."""
        return self.reason if self.result == "won" else None

    def to_json(self):
        return dict(vars(self))


def play(sim, map_ident, difficulty, player, seed, turns):
    """Runs one game to its end or to `turns`; a run that fails is kept as "failed" with its message."""
    with tempfile.TemporaryDirectory(prefix="balance-") as data:
        command = [sim, "--map", map_ident, "--difficulty", str(difficulty), "--seed", str(seed), "--turns",
                   str(turns), "--data-dir", data]
        if player != "unplayed":
            command += ["--player", player]
        try:
            run = subprocess.run(command, capture_output=True, text=True, timeout=600, check=False)
        except subprocess.TimeoutExpired:
            return Game(map_ident, difficulty, player, seed, "failed", 0, "", "timed out")
        lines = [line for line in run.stdout.splitlines() if line.startswith("{")]
        if not lines:
            return Game(map_ident, difficulty, player, seed, "failed", 0, "",
                        (run.stderr.strip().splitlines() or ["no summary"])[-1])
        summary = json.loads(lines[-1])
        refused = summary.get("orders", {}).get("refused", [])
        if refused:
            return Game(map_ident, difficulty, player, seed, "failed", summary.get("turn", 0), "",
                        "orders refused: " + refused[0])
        # The turn the game was decided; a decided game plays a few turns on while its end is shown.
        results = summary.get("results") or {}
        turn = results.get("gameturn", summary.get("turn", 0))
        return Game(map_ident, difficulty, player, seed, summary.get("result", "failed"), int(turn),
                    summary.get("reason") or "")


def run_all(sim, maps, difficulties, players, seeds, turns, jobs, progress=sys.stderr):
    cells = [(m, d, p, s) for m in maps for d in difficulties for p in players for s in seeds]
    games = []
    lock = threading.Lock()
    with concurrent.futures.ThreadPoolExecutor(max_workers=jobs) as pool:
        futures = [pool.submit(play, sim, m, d, p, s, turns) for (m, d, p, s) in cells]
        for future in concurrent.futures.as_completed(futures):
            game = future.result()
            with lock:
                games.append(game)
                if progress is not None:
                    progress.write("\r%d/%d games  %-12s %-11s %-9s seed %-4d %-7s" % (
                        len(games), len(cells), game.map, DIFFICULTIES[game.difficulty], game.player, game.seed,
                        game.result))
                    progress.flush()
    if progress is not None:
        progress.write("\n")
    key = lambda g: (maps.index(g.map), g.difficulty, players.index(g.player), g.seed)
    return sorted(games, key=key)


def median_or_dash(values):
    return "%g" % statistics.median(values) if values else "-"


def cell_figures(games):
    """The figures of one map, difficulty and player."""
    played = [g for g in games if g.result != "failed"]
    won = [g.turn for g in played if g.result == "won"]
    lost = [g.turn for g in played if g.result == "lost"]
    reasons = {}
    for g in played:
        if g.result == "lost":
            reasons[g.reason] = reasons.get(g.reason, 0) + 1
    routes = {r: sum(1 for g in played if g.route() == r) for r in ROUTES}
    return {
        "games": len(games),
        "won": len(won),
        "lost": len(lost),
        "undecided": sum(1 for g in played if g.result == "running"),
        "failed": len(games) - len(played),
        "win_rate": len(won) / len(played) if played else 0.0,
        # Each route's share of the games played: the shares add up to the win rate.
        "route_rates": {r: (n / len(played) if played else 0.0) for r, n in routes.items()},
        "median_win": median_or_dash(won),
        "median_loss": median_or_dash(lost),
        "reasons": reasons,
    }


def figures(games):
    """(map, difficulty, player) -> figures."""
    groups = {}
    for g in games:
        groups.setdefault((g.map, g.difficulty, g.player), []).append(g)
    return {key: cell_figures(group) for key, group in groups.items()}


TABLE_HEADER = ("| Difficulty | Player | Games | Win rate | " + " | ".join(ROUTE_COLUMNS[r] for r in ROUTES)
                + " | Median turn of a win | Median turn of a loss | Undecided | Loss reasons |")


def row_line(difficulty, player, f):
    """One cell's row of the table."""
    reasons = ", ".join("%s %d" % (r or "?", n) for r, n in sorted(f["reasons"].items())) or "-"
    if f["failed"]:
        reasons += "; %d run(s) failed" % f["failed"]
    routes = " | ".join("%.0f%%" % (100.0 * f["route_rates"][r]) for r in ROUTES)
    return "| %s | %s | %d | %.0f%% | %s | %s | %s | %d | %s |" % (
        DIFFICULTIES[difficulty], player, f["games"], 100.0 * f["win_rate"], routes, f["median_win"],
        f["median_loss"], f["undecided"], reasons)


def markdown_section(name, rows, turns, seeds, picture):
    """The section of `rows`: (map, difficulty, player) -> (games, row as written)."""
    maps = sorted({m for m, _, _ in rows}, key=lambda m: (STANDARD_MAPS + SPECIAL_MAPS + [m]).index(m))
    lines = ["<!-- balance:%s -->" % name, "## %s" % name.capitalize(), "",
             "%d games: %d seed(s) a cell, games stopped undecided at turn %d."
             % (sum(games for games, _ in rows.values()), seeds, turns), ""]
    if picture:
        lines += ["![Win rate by difficulty per map, %s](%s)" % (name, picture), ""]
    for m in maps:
        kind = "standard" if m in STANDARD_MAPS else "special"
        lines += ["### %s (%s)" % (m, kind), "", TABLE_HEADER, "|" + "---|" * (8 + len(ROUTES))]
        for d in sorted({d for _, d, _ in rows}):
            lines += [rows[(m, d, p)][1] for p in PLAYERS if (m, d, p) in rows]
        lines.append("")
    lines.append("<!-- /balance:%s -->" % name)
    return "\n".join(lines) + "\n"


def played_rows(games):
    """The rows of the games played: (map, difficulty, player) -> (games, row as written)."""
    return {(m, d, p): (f["games"], row_line(d, p, f)) for (m, d, p), f in figures(games).items()}


# A row as written; rows written before the win routes were split have no route columns.
ROW = re.compile(r"^\| (Casual|Normal|Brutal|Mega Brutal) \| (\w+) \| (\d+) \| (\d+)% \|((?: \d+% \|){ROUTES})? "
                 r"([^|]+) \| ([^|]+) \| (\d+) \| ([^|]*) \|$".replace("ROUTES", str(len(ROUTES))))


def section_text(text, name):
    match = re.search(r"<!-- balance:%s -->(.*?)<!-- /balance:%s -->" % (name, name), text, re.S)
    if match is None:
        raise ValueError("no section \"%s\"" % name)
    return match.group(1)


def section_rows(section):
    """Each row of a section's text: (map, difficulty, player, the row's match, the line)."""
    current = None
    for line in section.splitlines():
        heading = re.match(r"^### (\w+) ", line)
        if heading:
            current = heading.group(1)
            continue
        row = ROW.match(line)
        if row and current:
            yield current, DIFFICULTIES.index(row.group(1)), row.group(2), row, line


def read_section(text, name):
    """The rows of a written section: (map, difficulty, player) -> (games, win rate in %, undecided, reasons,
    {route: win rate in %}); the routes are empty in a section written before they were split."""
    rows = {}
    for m, d, p, row, _ in section_rows(section_text(text, name)):
        routes = dict(zip(ROUTES, map(int, re.findall(r"(\d+)%", row.group(5) or ""))))
        rows[(m, d, p)] = (int(row.group(3)), int(row.group(4)), int(row.group(8)), row.group(9).strip(), routes)
    return rows


def kept_rows(text, name, seeds, turns):
    """The rows of an earlier section, as written, to keep beside the cells played again; the section must have
    played as many seeds a cell to the same turn, or its rows would not stand beside the new ones."""
    section = section_text(text, name)
    size = re.search(r"(\d+) seed\(s\) a cell, games stopped undecided at turn (\d+)", section)
    if size is None or (int(size.group(1)), int(size.group(2))) != (seeds, turns):
        raise ValueError("the section \"%s\" was not played with %d seed(s) a cell to turn %d" % (name, seeds, turns))
    return {(m, d, p): (int(row.group(3)), line) for m, d, p, row, line in section_rows(section)}


def write_section(path, name, section):
    """Puts the section into the file, in place of an earlier one of the same name."""
    text = open(path, encoding="utf-8").read() if os.path.exists(path) else (
        "# Balance\n\nMade by `tools/balance/balance.py` from headless games of korvun-sim's built-in players "
        "(`--player`, see HEADLESS.md); \"unplayed\" gives no orders.\n\n")
    pattern = re.compile(r"<!-- balance:%s -->.*?<!-- /balance:%s -->\n" % (name, name), re.S)
    text = pattern.sub(lambda _: section, text) if pattern.search(text) else text.rstrip("\n") + "\n\n" + section
    with open(path, "w", encoding="utf-8") as out:
        out.write(text)


def svg_plot(win_rates, title):
    """Win rate (0-100%) by difficulty, one panel per map, one line per player; `win_rates`: (map, difficulty,
    player) -> win rate 0-1."""
    maps = [m for m in STANDARD_MAPS + SPECIAL_MAPS if any(k[0] == m for k in win_rates)]
    difficulties = sorted({k[1] for k in win_rates})
    cols = 5
    pw, ph, pad = 180, 140, 40
    rows = (len(maps) + cols - 1) // cols
    width, height = cols * (pw + pad) + pad, rows * (ph + pad + 20) + 60 + 20
    out = ['<svg xmlns="http://www.w3.org/2000/svg" width="%d" height="%d" font-family="sans-serif" '
           'font-size="10">' % (width, height),
           '<rect width="100%" height="100%" fill="white"/>',
           '<text x="%d" y="20" font-size="14">%s</text>' % (pad, title)]
    for i, p in enumerate(PLAYERS):
        out.append('<rect x="%d" y="32" width="12" height="4" fill="%s"/><text x="%d" y="38">%s</text>'
                   % (pad + i * 90, COLOURS[p], pad + i * 90 + 16, p))
    for k, m in enumerate(maps):
        x0 = pad + (k % cols) * (pw + pad)
        y0 = 60 + (k // cols) * (ph + pad + 20)
        out.append('<text x="%d" y="%d" font-size="12">%s</text>' % (x0, y0 + 12, m))
        top, bottom = y0 + 20, y0 + 20 + ph
        out.append('<rect x="%d" y="%d" width="%d" height="%d" fill="none" stroke="#444"/>' % (x0, top, pw, ph))
        for level in (25, 50, 75):
            y = bottom - ph * level / 100.0
            out.append('<line x1="%d" y1="%.1f" x2="%d" y2="%.1f" stroke="#ddd"/>' % (x0, y, x0 + pw, y))
        step = pw / max(1, len(difficulties) - 1) if len(difficulties) > 1 else 0
        for j, d in enumerate(difficulties):
            out.append('<text x="%.1f" y="%d" text-anchor="middle">%s</text>'
                       % (x0 + j * step, bottom + 12, DIFFICULTIES[d].replace("Mega Brutal", "Mega")))
        for p in PLAYERS:
            points = [(x0 + j * step, bottom - ph * win_rates[(m, d, p)])
                      for j, d in enumerate(difficulties) if (m, d, p) in win_rates]
            if points:
                out.append('<polyline fill="none" stroke="%s" stroke-width="2" points="%s"/>'
                           % (COLOURS[p], " ".join("%.1f,%.1f" % xy for xy in points)))
    out.append("</svg>")
    return "\n".join(out) + "\n"


def bound_failures(games, full):
    """The bounds the run breaks. A small run checks what holds at any size; `full` adds the tuning's goals."""
    table = figures(games)
    failures = []
    for g in games:
        if g.result == "failed":
            failures.append("%s %s %s seed %d failed: %s" % (g.map, DIFFICULTIES[g.difficulty], g.player, g.seed,
                                                               g.error))
        if g.player == "unplayed" and g.result == "won":
            failures.append("%s %s seed %d: an unplayed game was won" % (g.map, DIFFICULTIES[g.difficulty], g.seed))
    if not full:
        return failures

    def rate(m, d, p):
        return table[(m, d, p)]["win_rate"] if (m, d, p) in table else None

    def loss_turns(m, d, p):
        return [g.turn for g in games if (g.map, g.difficulty, g.player, g.result) == (m, d, p, "lost")]

    def at_least(m, d, p, bound, strict=False):
        r = rate(m, d, p)
        if r is not None and (r <= bound if strict else r < bound):
            failures.append("%s %s %s wins %.0f%%, the goal is %s %.0f%%" % (
                m, DIFFICULTIES[d], p, 100 * r, "more than" if strict else "at least", 100 * bound))

    for m in STANDARD_MAPS:
        at_least(m, 1, "balanced", 0.6)
        at_least(m, 1, "peace", 0.25)
        at_least(m, 1, "hold", 0.25)
        at_least(m, 2, "balanced", 0.25)
        at_least(m, 3, "balanced", 0.0, strict=True)
    for m in SPECIAL_MAPS:
        at_least(m, 1, "balanced", 0.4)

    def route_rate(m, d, p, routes):
        f = table.get((m, d, p))
        return sum(f["route_rates"][r] for r in routes) if f else None

    def route_at_least(m, d, p, routes, bound, what):
        r = route_rate(m, d, p, routes)
        if r is not None and r < bound:
            failures.append("%s %s %s wins %.0f%% %s, the goal is at least %.0f%%" % (
                m, DIFFICULTIES[d], p, 100 * r, what, 100 * bound))

    # The strongest player's goals, where its rows were played: a region won both ways at Normal, the win rate
    # over all maps in a band a difficulty, its wins coming later the harder the game, and no map far off the
    # others at Normal.
    expert = "expert"
    for m in STANDARD_MAPS:
        route_at_least(m, 1, expert, ["control_points", "stability"], 0.4, "without the peace deal")
        route_at_least(m, 1, expert, ["peace_deal"], 0.4, "by the peace deal")
    bands = {0: (0.9, 1.0), 1: (0.75, 0.9), 2: (0.4, 0.65), 3: (0.15, 0.4)}
    win_medians = []
    for d, (low, high) in sorted(bands.items()):
        played = [g for g in games if g.player == expert and g.difficulty == d and g.result != "failed"]
        if not played:
            continue
        won = [g.turn for g in played if g.result == "won"]
        r = len(won) / len(played)
        if not low <= r <= high:
            failures.append("%s wins %.0f%% at %s over all maps, the goal is %.0f%% to %.0f%%" % (
                expert, 100 * r, DIFFICULTIES[d], 100 * low, 100 * high))
        if won:
            win_medians.append((d, statistics.median(won)))
    if any(later <= earlier for (_, earlier), (_, later) in zip(win_medians, win_medians[1:])):
        failures.append("%s: the median turn of a win does not grow with the difficulty (%s)"
                        % (expert, ", ".join("%s %g" % (DIFFICULTIES[d], t) for d, t in win_medians)))
    normal = {m: rate(m, 1, expert) for m in STANDARD_MAPS + SPECIAL_MAPS if rate(m, 1, expert) is not None}
    if normal and max(normal.values()) - min(normal.values()) > 0.2:
        failures.append("%s at Normal: the maps' win rates are more than 20 points apart (%s)"
                        % (expert, ", ".join("%s %.0f%%" % (m, 100 * r) for m, r in normal.items())))
    # No built-in player has Mega Brutal in hand.
    for m in sorted({g.map for g in games}):
        for p in PLAYERS:
            r = rate(m, 3, p)
            if p != "unplayed" and r is not None and r > 0.7:
                failures.append("%s Mega Brutal %s wins %.0f%%, the goal is at most 70%%" % (m, p, 100 * r))
    for m in sorted({g.map for g in games}):
        for p in PLAYERS:
            rates = [rate(m, d, p) for d in range(4) if rate(m, d, p) is not None]
            if any(later > earlier for earlier, later in zip(rates, rates[1:])):
                failures.append("%s %s: the win rate rises with the difficulty (%s)"
                                % (m, p, ", ".join("%.0f%%" % (100 * r) for r in rates)))
            # A loss comes sooner the harder the game, wherever enough games were lost to tell.
            losses = [(d, loss_turns(m, d, p)) for d in range(4)]
            losses = [(d, statistics.median(t)) for d, t in losses if len(t) >= MIN_LOSSES_TO_COMPARE]
            if any(later > earlier for (_, earlier), (_, later) in zip(losses, losses[1:])):
                failures.append("%s %s: the median turn of a loss grows with the difficulty (%s)"
                                % (m, p, ", ".join("%s %g" % (DIFFICULTIES[d], t) for d, t in losses)))
    return failures


def main(argv=None):
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--sim", default="build/dev/apps/korvun-sim/korvun-sim", help="the korvun-sim program")
    parser.add_argument("--maps", default=",".join(STANDARD_MAPS + SPECIAL_MAPS), help="map idents, by commas")
    parser.add_argument("--difficulties", default="0,1,2,3", help="difficulties 0-3, by commas")
    parser.add_argument("--players", default=",".join(PLAYERS), help="players, by commas (unplayed gives no orders)")
    parser.add_argument("--seeds", type=int, default=20, help="seeds a cell (default 20)")
    parser.add_argument("--first-seed", type=int, default=1)
    parser.add_argument("--turns", type=int, default=1500, help="the turn an undecided game stops at")
    parser.add_argument("--jobs", type=int, default=min(DEFAULT_JOBS, os.cpu_count() or 1),
                        help="games at once (default %d at most, fewer on a smaller machine)" % DEFAULT_JOBS)
    parser.add_argument("--section", default="measured", help="the section of the table written (before, after...)")
    parser.add_argument("--out", default="docs/BALANCE.md", help="the table's file")
    parser.add_argument("--svg", default=None, help="the plot (default docs/pictures/balance-SECTION.svg)")
    parser.add_argument("--games", default=None, help="also write every game's outcome to this JSON file")
    parser.add_argument("--keep-rows", action="store_true",
                        help="play only the cells asked for and keep the section's other rows as written: for a "
                             "change that can move no other cell")
    parser.add_argument("--check", choices=["small", "full"], default=None,
                        help="exit 1 when a bound breaks: small checks what any run must hold, full the goals too")
    args = parser.parse_args(argv)

    maps = [m.strip().upper() for m in args.maps.split(",") if m.strip()]
    difficulties = [int(d) for d in args.difficulties.split(",")]
    players = [p.strip() for p in args.players.split(",") if p.strip()]
    for p in players:
        if p not in PLAYERS:
            parser.error("no player \"%s\" (%s)" % (p, ", ".join(PLAYERS)))
    if any(d not in range(4) for d in difficulties):
        parser.error("difficulties are 0-3")
    if args.jobs < 1 or args.seeds < 1:
        parser.error("--jobs and --seeds are at least 1")
    if not os.access(args.sim, os.X_OK):
        parser.error("no program at --sim %s" % args.sim)
    seeds = list(range(args.first_seed, args.first_seed + args.seeds))

    rows, win_rates = {}, {}
    if args.keep_rows:
        earlier = open(args.out, encoding="utf-8").read() if os.path.exists(args.out) else ""
        try:
            rows = kept_rows(earlier, args.section, args.seeds, args.turns)
        except ValueError as error:
            parser.error(str(error))
        win_rates = {key: row[1] / 100.0 for key, row in read_section(earlier, args.section).items()}
    games = run_all(os.path.abspath(args.sim), maps, difficulties, players, seeds, args.turns, args.jobs)
    rows.update(played_rows(games))
    win_rates.update({key: f["win_rate"] for key, f in figures(games).items()})
    svg = args.svg or os.path.join(os.path.dirname(args.out) or ".", "pictures", "balance-%s.svg" % args.section)
    os.makedirs(os.path.dirname(svg) or ".", exist_ok=True)
    with open(svg, "w", encoding="utf-8") as out:
        out.write(svg_plot(win_rates, "Win rate by difficulty, %s" % args.section))
    picture = os.path.relpath(svg, os.path.dirname(os.path.abspath(args.out)))
    write_section(args.out, args.section, markdown_section(args.section, rows, args.turns, len(seeds), picture))
    if args.games:
        with open(args.games, "w", encoding="utf-8") as out:
            json.dump([g.to_json() for g in games], out, indent=1)
    if args.check:
        failures = bound_failures(games, args.check == "full")
        for failure in failures:
            print("balance: " + failure, file=sys.stderr)
        return 1 if failures else 0
    return 0


if __name__ == "__main__":
    sys.exit(main())
