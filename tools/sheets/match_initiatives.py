#!/usr/bin/env python3
"""Makes the two match initiatives sheets from the standard game's sheet, so that a price or an effect tuned for the
standard game reaches both kinds of match too. A match sheet is the standard sheet's rows, less the ones the match
replaces, followed by the match's own rows in content/initiatives/<kind> initiatives.csv (each match file starts
with its own description row and the standard sheet's column row, which must be the same).

Usage: tools/sheets/match_initiatives.py [output folder] [content folder] [standard sheet]
       (defaults: data/generated, content, data/generated/initiative data - i4 initiatives.csv)
The output is the same bytes on every run, so the committed sheets can be compared with a fresh run.
"""
import csv
import io
import sys
from pathlib import Path

ROOT = Path(__file__).resolve().parents[2]
KINDS = ("COOP", "VERSUS")


def read_rows(path):
    with open(path, encoding="utf-8", newline="") as sheet:
        return list(csv.reader(sheet))


def sheet_text(rows):
    text = io.StringIO()
    writer = csv.writer(text, quoting=csv.QUOTE_ALL, lineterminator="\n")
    writer.writerows(rows)
    return text.getvalue()


def match_rows(standard, own, own_path):
    if len(own) < 2:
        raise SystemExit(f"{own_path}: needs a description row and the column row")
    if own[1] != standard[1]:
        raise SystemExit(f"{own_path}: its column row differs from the standard sheet's")
    names = [row[0] for row in own[2:]]
    repeated = sorted({name for name in names if names.count(name) > 1})
    if repeated:
        raise SystemExit(f"{own_path}: names more than one row: {', '.join(repeated)}")
    for row in own[2:]:
        if len(row) != len(standard[1]):
            raise SystemExit(f"{own_path}: row \"{row[0]}\" has {len(row)} cells, the columns are {len(standard[1])}")
    replaced = set(names)
    return [own[0], standard[1]] + [row for row in standard[2:] if row[0] not in replaced] + own[2:]


def main(argv):
    output = Path(argv[1]) if len(argv) > 1 else ROOT / "data" / "generated"
    content = Path(argv[2]) if len(argv) > 2 else ROOT / "content"
    standard_path = (
        Path(argv[3]) if len(argv) > 3 else ROOT / "data" / "generated" / "initiative data - i4 initiatives.csv"
    )
    standard = read_rows(standard_path)
    # Every sheet is made before any is written, so a faulty match file leaves the other sheet as it was.
    sheets = {}
    for kind in KINDS:
        own_path = content / "initiatives" / f"{kind} initiatives.csv"
        sheets[kind] = sheet_text(match_rows(standard, read_rows(own_path), own_path))
    output.mkdir(parents=True, exist_ok=True)
    for kind, text in sheets.items():
        (output / f"initiative data - {kind} initiatives.csv").write_text(text, encoding="utf-8")


if __name__ == "__main__":
    main(sys.argv)
