#!/usr/bin/env python3
"""Writes the catalogue tables, the fertilizer code lists, the states and the example own-table
rows as CSV files from the definitions in data/tools/catalogue/.

Run by a developer after changing a definition:  python3 data/tools/build_catalogue.py
Nothing here runs at build or run time; the program reads the CSV files.
"""

import csv
import decimal
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "catalogue"))

import schemas  # noqa: E402
from actives import ACTIVES  # noqa: E402
from chemistry import molecular_weight  # noqa: E402
from fertdef import FERTDEF  # noqa: E402
from materials import MATERIALS  # noqa: E402
from states import state_rows  # noqa: E402
from tags import tag_rows  # noqa: E402
from units import unit_rows  # noqa: E402

DATA = os.path.dirname(HERE)
CATALOGUE = os.path.join(DATA, "catalogue")
EXAMPLE = os.path.join(DATA, "example")

NUTRIENT_FIELDS = [f for f in schemas.ANALYSIS_FIELDS[14:56]]  # N .. CHZN, zero when absent
GRADE_EXTRAS = [("S", "S"), ("CA", "Ca"), ("MG", "Mg"), ("B", "B"), ("CO", "Co"), ("CU", "Cu"),
                ("FE", "Fe"), ("MN", "Mn"), ("MO", "Mo"), ("ZN", "Zn")]
PACKAGE_TEXT = {1: "bagged", 2: "bulk", 3: "liquid"}


def text(value):
    """One CSV field: booleans as 1/0, numbers with '.', no exponents, None as empty."""
    if value is None:
        return ""
    if isinstance(value, bool):
        return "1" if value else "0"
    if isinstance(value, int):
        return str(value)
    if isinstance(value, float):
        if value == int(value) and abs(value) < 1e15:
            return str(int(value))
        result = format(decimal.Decimal(repr(value)), "f")
        return result
    return str(value)


def write_table(folder, name, header, rows):
    unknown = {key for row in rows for key in row} - set(header)
    if unknown:
        raise ValueError(f"{name}: fields not in the schema: {sorted(unknown)}")
    path = os.path.join(folder, name + ".csv")
    temp = path + ".tmp"
    with open(temp, "w", encoding="utf-8", newline="") as f:
        writer = csv.writer(f, lineterminator="\n")
        writer.writerow(header)
        for row in rows:
            writer.writerow([text(row.get(field)) for field in header])
    os.replace(temp, path)
    print(f"{os.path.relpath(path, DATA)}: {len(rows)} rows")


def number(value):
    return f"{value:g}"


def grade_text(a):
    grade = "-".join(number(a.get(k, 0)) for k in ("N", "P", "K"))
    for field, symbol in GRADE_EXTRAS:
        if a.get(field, 0) > 0:
            grade += f"-{number(a[field])}{symbol}"
    return grade


def fert_row(mat):
    a = mat.analysis
    row = {
        "ITEM": mat.item, "ITEMTYPE": mat.itemtype, "NAME": mat.name, "MIXNAME": mat.mixname,
        "COMPANY": "Generic", "UFTRS": mat.uftrs, "BagBlkLq": mat.package, "REPORT": False,
        "REGULATED": False, "DOT": mat.dot, "ERG": mat.erg, "DENSITY": mat.density,
        "SPG": mat.spg, "WATER": float(a.get("WATER", 0)), "CLAY": float(a.get("CLAY", 0)),
        "SALTINDEX": a.get("SALTINDEX"), "CACO3": a.get("CACO3"),
        "USRGRADE": grade_text(a), "BAGSIZE": 0, "PH": float(mat.ph),
    }
    for flag in schemas.BOOL_ANALYSIS_FIELDS:
        row[flag] = bool(a.get(flag, 0))
    for field in NUTRIENT_FIELDS:
        row[field] = float(a.get(field, 0))
    row["SORT"] = (f"{a.get('N', 0):05.1f}-{a.get('P', 0):05.1f}-{a.get('K', 0):05.1f} "
                  f"{mat.name}")[:36]
    return row


def active_rows():
    rows = []
    for code, name, cas, formula, sg in ACTIVES:
        rows.append({
            "ITEM": code, "ITEMTYPE": "1", "NAME": name, "CAS": cas,
            "MOLWT": round(molecular_weight(formula), 2) if formula else None, "SG": sg,
            "FORMULA": formula.replace(".", "·") if formula else "",
        })
    return rows


def fertdef_rows():
    rows = []
    for code, name, n, p, k, form, gtype, (low_n, high_n), (low_p, high_p), (low_k, high_k) in FERTDEF:
        rows.append({"FERTCODE": code, "FERTNAME": name, "FERT_N": float(n), "FERT_P": float(p),
                     "FERT_K": float(k), "FORM": form, "GTYPE": gtype, "LowN": float(low_n),
                     "HighN": float(high_n), "LowP": float(low_p), "HighP": float(high_p),
                     "LowK": float(low_k), "HighK": float(high_k)})
    return rows


# Bulk-blend and fluid grades that dealers mix to order, reported under the mixed-grade codes.
BLEND_GRADES = [
    (410, "Bulk blend", [(6, 24, 24), (8, 20, 30), (9, 23, 30), (10, 20, 20), (12, 24, 24),
                         (15, 15, 15), (17, 17, 17), (19, 19, 19), (10, 10, 30), (5, 10, 30),
                         (0, 20, 20), (0, 15, 30), (16, 8, 8), (20, 10, 10), (28, 0, 0)]),
    (411, "Fluid blend", [(9, 18, 9), (7, 21, 7), (4, 10, 10), (3, 10, 30), (6, 18, 6),
                          (10, 10, 10), (2, 6, 12)]),
]


def agproduct_rows():
    form_of = {code: form for code, _, _, _, _, form, *_ in FERTDEF}
    rows = []
    for mat in MATERIALS:
        a = mat.analysis
        rows.append({"FERTCODE": mat.uftrs,
                     "FERTNAME": f"{mat.name} ({grade_text(a)}), {PACKAGE_TEXT[mat.package]}",
                     "FERT_N": float(a.get("N", 0)), "FERT_P": float(a.get("P", 0)),
                     "FERT_K": float(a.get("K", 0)), "FORM": form_of[mat.uftrs], "GTIN": ""})
    for code, kind, grades in BLEND_GRADES:
        for n, p, k in grades:
            rows.append({"FERTCODE": code, "FERTNAME": f"{kind} {n}-{p}-{k}", "FERT_N": float(n),
                         "FERT_P": float(p), "FERT_K": float(k), "FORM": form_of[code],
                         "GTIN": ""})
    for key, row in enumerate(rows, start=1):
        row["FERTKEY"] = f"{key:05d}"
    return rows


# --- Example own tables ---------------------------------------------------------------------
LOCATION = "001"
SHORT_TON = 0
MARGINS = [20, 25, 30, 35, 40]

# Items a farm-supply dealer with a dry blend plant and a fluid plant would stock: the dry
# N-P-K sources and filler, the secondary and micronutrient sources, and the fluid plant's
# solutions with water.
EXAMPLE_ITEMS = [
    "UREA", "PCU", "AS", "DAP", "MAP", "TSP", "MOPG", "SOPG", "SPMG", "LIMEPC",
    "GYPPEL", "S90", "EPSOM", "ZNSO4", "MNSO4", "BORAX5", "SOLUBOR", "CUSO4", "FESO4M",
    "CN", "KNO3",
    "UAN28", "UAN32", "1034", "ATS", "KTS", "MOPW", "CATS", "ZNEDTAL", "WATER",
]


def margin_price(places, addition, margin, cost):
    """Price with a gross margin on the selling price, rounded half to even on the binary value."""
    price = decimal.Decimal(cost + addition) / (1 - decimal.Decimal(margin) / 100)
    step = decimal.Decimal(1).scaleb(-places)
    return float(price.quantize(step, rounding=decimal.ROUND_HALF_EVEN))


def dealer_cost(mat):
    """Replacement cost per short ton: the relative value less 5 %, to the nearest 5 dollars."""
    if mat.ph < 20:
        return float(mat.ph)
    return float(round(mat.ph * 0.95 / 5) * 5)


def example_rows():
    by_item = {mat.item: mat for mat in MATERIALS}
    names = {code: name for code, name, *_ in ACTIVES}
    items, myfert, mysource = [], [], []
    for code in EXAMPLE_ITEMS:
        mat = by_item[code]
        fert = fert_row(mat)
        cost = dealer_cost(mat)
        item = {
            "Loc": LOCATION, "Item": code, "CCDB": code, "TYPE": mat.itemtype,
            "InventoryName": mat.name, "InventoryUOM": SHORT_TON, "InventoryLBS": 2000.0,
            "InvoiceName": mat.name, "InvoiceUOM": SHORT_TON, "InvoiceLBS": 2000.0,
            "Billable": True, "FUSName": mat.mixname, "FUSCost": cost, "FUSUOM": SHORT_TON,
            "FUSLBS": 2000.0, "FUSReport": False, "FUSMixed": True, "FUSPromptLower": False,
            "FUSPromptUpper": False, "FUSMixUOM": SHORT_TON,
            "IsFluid": fert["WATER"] > 0, "Density": mat.density, "SPG": mat.spg, "Ticks": 2000.0,
            "IsFormula": False, "Regulated": False, "Hazardous": False,
            "ERG": "" if mat.erg is None else str(mat.erg), "DOT": mat.dot,
        }
        for i, margin in enumerate(MARGINS, start=1):
            item[f"Price{i}"] = margin_price(2, 0, margin, cost)
        items.append(item)

        grade = "-".join(number(mat.analysis.get(k, 0)) for k in ("N", "P", "K"))
        own = {"LOC": LOCATION, "ITEM": code, "UFTRS": mat.uftrs, "BagBlkLq": mat.package,
               "FARM": False, "GRADE": grade if len(grade) <= 8 else "",
               "USRGRADE": fert["USRGRADE"]}
        for field in schemas.ANALYSIS_FIELDS:
            own[field] = fert.get(field)
        myfert.append(own)

        for source in mat.sources:
            # As the catalogue import writes them: the owning item as key, type 1, no share.
            mysource.append({"LOC": LOCATION, "ITEM": code, "AITEM": code, "ITEMTYPE": "1",
                             "Name": names[source], "PERCENT": 0.0, "CAS": "",
                             "MixName": False})
    return items, myfert, mysource


def main():
    os.makedirs(CATALOGUE, exist_ok=True)
    os.makedirs(EXAMPLE, exist_ok=True)
    write_table(CATALOGUE, "Units", schemas.UNITS, unit_rows())
    write_table(CATALOGUE, "Fert", schemas.FERT, [fert_row(mat) for mat in MATERIALS])
    write_table(CATALOGUE, "Active", schemas.ACTIVE, active_rows())
    write_table(CATALOGUE, "From", schemas.FROM,
                [{"ITEM": mat.item, "AI": ai} for mat in MATERIALS for ai in mat.sources])
    write_table(CATALOGUE, "Tag", schemas.TAG, tag_rows())
    write_table(CATALOGUE, "STATES", schemas.STATES, state_rows())
    write_table(CATALOGUE, "FertDef", schemas.FERTDEF, fertdef_rows())
    write_table(CATALOGUE, "AgProduct", schemas.AGPRODUCT, agproduct_rows())
    items, myfert, mysource = example_rows()
    write_table(EXAMPLE, "Item", schemas.ITEM, items)
    write_table(EXAMPLE, "MyFert", schemas.MYFERT, myfert)
    write_table(EXAMPLE, "MySource", schemas.MYSOURCE, mysource)


if __name__ == "__main__":
    main()
