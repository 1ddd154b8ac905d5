"""Units of measure. The row position is the unit number items and models store (Index)."""

LB_PER_KG = 2.2046226218
LB_PER_GALLON_OF_WATER = 3.785411784 * LB_PER_KG  # US gallon at specific gravity 1

WEIGHT, VOLUME, CONTAINER = 1, 2, 3

# unit, name, lb, metric, volumetric, container units (for containers), counterpart US index,
# counterpart metric index, X12 unit code.
# Volume units of water weigh as water (specific gravity 1); the material gallons and litres
# weigh as that material at the specific gravity the catalogue gives it.
UNITS = [
    ("ton", "Short Ton", 2000.0, False, False, None, 0, 12, "TN"),
    ("lb", "Pound", 1.0, False, False, None, 1, 11, "LB"),
    ("cwt", "Hundredweight", 100.0, False, False, None, 2, 20, "CW"),
    ("oz", "Ounce", 1.0 / 16, False, False, None, 3, 13, "OZ"),
    ("gal", "Gallon (water)", LB_PER_GALLON_OF_WATER, False, True, None, 4, 14, "GA"),
    ("qt", "Quart (water)", LB_PER_GALLON_OF_WATER / 4, False, True, None, 5, 14, "QT"),
    ("cuft", "Cu Foot (water)", 0.028316846592 * 1000 * LB_PER_KG, False, True, None, 6, 15, "CF"),
    ("bg50", "Bag 50 lb", 50.0, False, False, (50, "lb"), 7, 16, "BG"),
    ("bg40", "Bag 40 lb", 40.0, False, False, (40, "lb"), 8, 16, "BG"),
    ("bg80", "Bag 80 lb", 80.0, False, False, (80, "lb"), 9, 17, "BG"),
    ("tote", "Bulk Bag 2000 lb", 2000.0, False, False, (2000, "lb"), 10, 18, "BG"),
    ("kg", "Kilogram", LB_PER_KG, True, False, None, 1, 11, "KG"),
    ("t", "Metric Ton", 1000 * LB_PER_KG, True, False, None, 0, 12, ""),
    ("g", "Gram", LB_PER_KG / 1000, True, False, None, 3, 13, "GR"),
    ("L", "Litre (water)", LB_PER_KG, True, True, None, 4, 14, "LT"),
    ("m3", "Cu Metre (water)", 1000 * LB_PER_KG, True, True, None, 6, 15, ""),
    ("bg25k", "Bag 25 kg", 25 * LB_PER_KG, True, False, (25, "kg"), 7, 16, "BG"),
    ("bg50k", "Bag 50 kg", 50 * LB_PER_KG, True, False, (50, "kg"), 9, 17, "BG"),
    ("bb1t", "Big Bag 1000 kg", 1000 * LB_PER_KG, True, False, (1000, "kg"), 10, 18, "BG"),
    ("ltn", "Long Ton", 2240.0, False, False, None, 19, 12, ""),
    ("q", "Quintal (100 kg)", 100 * LB_PER_KG, True, False, None, 2, 20, ""),
    ("g28", "Gallon UAN 28", 1.28 * LB_PER_GALLON_OF_WATER, False, True, None, 21, 27, "GA"),
    ("g30", "Gallon UAN 30", 1.30 * LB_PER_GALLON_OF_WATER, False, True, None, 22, None, "GA"),
    ("g32", "Gallon UAN 32", 1.325 * LB_PER_GALLON_OF_WATER, False, True, None, 23, 28, "GA"),
    ("g1034", "Gallon 10-34-0", 1.40 * LB_PER_GALLON_OF_WATER, False, True, None, 24, 29, "GA"),
    ("gATS", "Gallon ATS", 1.33 * LB_PER_GALLON_OF_WATER, False, True, None, 25, None, "GA"),
    ("gKTS", "Gallon KTS", 1.46 * LB_PER_GALLON_OF_WATER, False, True, None, 26, None, "GA"),
    ("L28", "Litre UAN 28", 1.28 * LB_PER_KG, True, True, None, 21, 27, "LT"),
    ("L32", "Litre UAN 32", 1.325 * LB_PER_KG, True, True, None, 23, 28, "LT"),
    ("L1034", "Litre 10-34-0", 1.40 * LB_PER_KG, True, True, None, 24, 29, "LT"),
]


def unit_rows():
    rows = []
    for index, (unit, name, lbs, metric, volumetric, container, us, mt, x12) in enumerate(UNITS):
        rows.append({
            "Index": index, "Unit": unit, "Metric": metric, "Volumetric": volumetric,
            "LBS": round(lbs, 10), "Units": container[0] if container else 1, "Name": name,
            "Container": container is not None, "ContainerUnits": container[1] if container else "",
            "Unit Type": CONTAINER if container else (VOLUME if volumetric else WEIGHT),
            "US": str(us), "MT": "" if mt is None else str(mt), "X12": x12,
        })
    return rows
