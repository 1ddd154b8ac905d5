#!/usr/bin/env python3
"""Writes the example group model files data/example/groups/*.MPS.

Each group is a set of example items (data/example/Item.csv: name, cost and price per ton) whose
analyses come from the shipped catalogue (data/catalogue/Fert.csv). The files are laid out
exactly as the program's model writer lays them out, so that a group read and saved again by the
program is the same text.

Run from the repository root: python3 data/tools/build_groups.py
"""

import csv
import pathlib

ROOT = pathlib.Path(__file__).resolve().parents[2]
FERT = ROOT / "data" / "catalogue" / "Fert.csv"
ITEMS = ROOT / "data" / "example" / "Item.csv"
TAG = ROOT / "data" / "catalogue" / "Tag.csv"
OUT = ROOT / "data" / "example" / "groups"

RULER = "*234567890123456789012345678901234567890123456789012345678901"

# name, grade mode (product fixed at one ton), materials, nutrients, requests in model units
# (percent / 100 of the product in grade mode, hundredweights per acre in per-acre mode).
GROUPS = [
    ("BLEND", True,
     ["UREA", "PCU", "AS", "DAP", "MAP", "TSP", "MOPG", "SOPG", "SPMG", "GYPPEL", "LIMEPC"],
     ["N", "P", "K", "Ca", "Mg", "S"],
     {"N": 0.10, "P": 0.10, "K": 0.10}),
    ("CORN", False,
     ["UREA", "AS", "DAP", "MAP", "TSP", "MOPG", "SOPG", "ZNSO4"],
     ["N", "P", "K", "S", "Zn"],
     {"N": 1.80, "P": 0.70, "K": 0.90, "S": 0.15, "Zn": 0.01}),
    ("MICROS", False,
     ["UREA", "AS", "DAP", "MAP", "MOPG", "SOPG", "SPMG", "GYPPEL", "S90", "EPSOM", "ZNSO4",
      "MNSO4", "BORAX5", "CUSO4", "FESO4M", "LIMEPC"],
     ["N", "P", "K", "Ca", "Mg", "S", "B", "Cu", "Fe", "Mn", "Zn"],
     {"N": 1.20, "P": 0.50, "K": 0.80, "Mg": 0.05, "S": 0.20, "B": 0.01, "Mn": 0.02,
      "Zn": 0.02}),
    ("FLUID", True,
     ["WATER", "UAN28", "UAN32", "1034", "MOPW", "ATS", "KTS", "CATS", "ZNEDTAL"],
     ["N", "P", "K", "Ca", "S", "Zn"],
     {"N": 0.09, "P": 0.18, "K": 0.09}),
]


def number_field(value):
    """Fixed point with 6 decimals after rounding to 6 significant digits, 12 wide, 3 blanks."""
    text = f"{float(f'{value:.6g}'):.6f}"
    return text[:12].rjust(12) + "   "


def name_field(text):
    return text.strip().upper()[:8].ljust(10)


def flag(on):
    return "T   " if on else "F   "


def scale_line(code, lower, upper, scale, name):
    return "    " + name_field(code) + flag(lower) + flag(upper) + number_field(scale) + " 00 " + name


def column_lines(code, entries):
    lines = []
    prefix = "    " + name_field(code)
    for k in range(0, len(entries), 2):
        line = prefix + name_field(entries[k][0]) + number_field(entries[k][1])
        if k + 1 < len(entries):
            line += name_field(entries[k + 1][0]) + number_field(entries[k + 1][1])
        else:
            line = line[:-3]
        lines.append(line)
    return lines


def main():
    fert = {row["ITEM"]: row for row in csv.DictReader(FERT.open(encoding="utf-8"))}
    items = {row["Item"]: row for row in csv.DictReader(ITEMS.open(encoding="utf-8"))}
    mix_names = {row["Code"]: row["MixName"] for row in csv.DictReader(TAG.open(encoding="utf-8"))
                 if row["Language"] == "EN"}
    OUT.mkdir(parents=True, exist_ok=True)
    for name, grade, materials, nutrients, requests in GROUPS:
        codes = [n.upper() for n in nutrients]
        lines = ["NAME".ljust(14) + name, "ROWS"]
        lines += [" G  " + code for code in codes]
        lines += [" E  WT", " N  COST", " N  PRICE", "COLUMNS", RULER]
        for material in materials:
            analysis = fert[material]
            item = items[material]
            entries = [(code, float(analysis[code]) / 100) for code in codes
                       if float(analysis[code] or 0) != 0]
            entries.append(("WT", 1.0))
            entries.append(("COST", float(item["FUSCost"])))
            entries.append(("PRICE", float(item["Price1"])))
            lines += column_lines(material, entries)
        lines += column_lines("PRODUCT", [("WT", -1.0), ("COST", 0.0), ("PRICE", 0.0)])
        lines += [RULER, "RHS"]
        lines += ["    " + name_field("RHS1") + name_field(code.upper()) + number_field(value)
                  for code, value in ((c, requests[n]) for n, c in zip(nutrients, codes)
                                      if n in requests)]
        lines.append("BOUNDS")
        if grade:
            lines.append(" LO " + name_field("BND1") + name_field("PRODUCT") + number_field(1))
            lines.append(" UP " + name_field("BND1") + name_field("PRODUCT") + number_field(1))
        else:
            lines.append(" UP " + name_field("BND1") + name_field("PRODUCT") + number_field(0))
        lines += ["ENDATA", "ROWSCALE", RULER]
        lines += [scale_line(code, True, False, 100, mix_names[nutrient])
                  for nutrient, code in zip(nutrients, codes)]
        lines.append(scale_line("WT", False, False, 1, "Weight"))
        lines += ["COLSCALE", RULER]
        lines += [scale_line(material, False, False, 2000, items[material]["FUSName"])
                  for material in materials]
        lines.append(scale_line("PRODUCT", False, False, 1, "Product"))
        lines.append("ENDSCALE")
        (OUT / f"{name}.MPS").write_bytes(("\r\n".join(lines) + "\r\n").encode("utf-8"))


if __name__ == "__main__":
    main()
