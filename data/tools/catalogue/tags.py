"""Nutrient rows of the legal tag, one per analysis field code and language, and the tag's fixed
texts in each language.

Wording follows the labels of each market: EN as the AAPFCO guaranteed analysis, FR as the
bilingual Canadian label, ES as US and Latin American Spanish labels, DE as EU fertilizer
labels, RU as Russian fertilizer labels. Forms of a nutrient (nitrogen forms, water-soluble and
chelated parts, free sulfur) are written in the short, indented form under their total (InSet).
"""

LANGUAGES = ["EN", "FR", "ES", "DE", "RU"]

PRIMARY, SECONDARY, MICRO = 1, 2, 3

# Relative value of the pure nutrient, US dollars per short ton of nutrient (N, P2O5, K2O,
# elements), from 2024-2025 US dealer prices of the common sources. Forms carry 0: their value
# is counted in the total.
RELATIVE_VALUE = {"N": 1200, "P": 1300, "K": 700, "Ca": 200, "Mg": 1600, "S": 600,
                  "B": 12000, "Co": 50000, "Cu": 10000, "Fe": 2500, "Mn": 5700,
                  "Mo": 100000, "Zn": 5400, "Cl": 0}

# code: (tag name, mix name) for EN, FR, ES, DE, RU
WORDING = {
    "N": [("Total Nitrogen (N)", "Nitrogen"),
          ("Azote total (N)", "Azote"),
          ("Nitrógeno total (N)", "Nitrógeno"),
          ("Gesamtstickstoff (N)", "Stickstoff"),
          ("Общий азот (N)", "Азот")],
    "AmmN": [("Ammoniacal Nitrogen", "Ammoniacal N"),
             ("Azote ammoniacal", "Azote ammoniacal"),
             ("Nitrógeno amoniacal", "N amoniacal"),
             ("Ammoniumstickstoff", "Ammonium-N"),
             ("Аммонийный азот", "Аммонийный N")],
    "NitN": [("Nitrate Nitrogen", "Nitrate N"),
             ("Azote nitrique", "Azote nitrique"),
             ("Nitrógeno nítrico", "N nítrico"),
             ("Nitratstickstoff", "Nitrat-N"),
             ("Нитратный азот", "Нитратный N")],
    "UreaN": [("Urea Nitrogen", "Urea N"),
              ("Azote uréique", "Azote uréique"),
              ("Nitrógeno ureico", "N ureico"),
              ("Carbamidstickstoff", "Carbamid-N"),
              ("Амидный азот", "Амидный N")],
    "OtherN": [("Other Water Soluble Nitrogen", "Other WS N"),
               ("Autre azote hydrosoluble", "Autre N hydrosol"),
               ("Otro nitrógeno soluble en agua", "Otro N soluble"),
               ("Sonstiger wasserlöslicher Stickstoff", "Sonstiger wl. N"),
               ("Прочий водорастворимый азот", "Прочий вр. N")],
    "WinN": [("Water Insoluble Nitrogen", "Water Insol N"),
             ("Azote insoluble dans l'eau", "N insoluble eau"),
             ("Nitrógeno insoluble en agua", "N insoluble"),
             ("Wasserunlöslicher Stickstoff", "Wasserunlösl. N"),
             ("Водонерастворимый азот", "Нерастворимый N")],
    "COATN": [("Coated Slow Release Nitrogen", "Coated SR N"),
              ("Azote enrobé à libération lente", "N enrobé lent"),
              ("Nitrógeno recubierto de liberación lenta", "N recubierto"),
              ("Umhüllter Stickstoff mit Langzeitwirkung", "Umhüllter N"),
              ("Азот в оболочке медленного действия", "N в оболочке")],
    "SlowN": [("Slowly Available Water Soluble Nitrogen", "Slow Avail N"),
              ("Azote hydrosoluble à libération lente", "N hydrosol lent"),
              ("Nitrógeno soluble de lenta disponibilidad", "N lento soluble"),
              ("Langsam verfügbarer wasserlöslicher Stickstoff", "Langsam wl. N"),
              ("Водорастворимый азот медленного действия", "Медленный N")],
    "P": [("Available Phosphate (P2O5)", "Phosphate"),
          ("Acide phosphorique assimilable (P2O5)", "Phosphate"),
          ("Fosfato disponible (P2O5)", "Fosfato"),
          ("Verfügbares Phosphat (P2O5)", "Phosphat"),
          ("Усвояемый фосфор (P2O5)", "Фосфор")],
    "K": [("Soluble Potash (K2O)", "Potash"),
          ("Potasse soluble (K2O)", "Potasse"),
          ("Potasa soluble (K2O)", "Potasa"),
          ("Wasserlösliches Kaliumoxid (K2O)", "Kali"),
          ("Водорастворимый калий (K2O)", "Калий")],
    "Cl": [("Chlorine (Cl)", "Chlorine"),
           ("Chlore (Cl)", "Chlore"),
           ("Cloro (Cl)", "Cloro"),
           ("Chlor (Cl)", "Chlor"),
           ("Хлор (Cl)", "Хлор")],
}

# The tag's fixed texts, kept beside the nutrient rows so that a dealer can correct their wording:
# code, NutNum, then the text in EN, FR, ES, DE, RU. The codes are no analysis field's.
FIXED_TEXTS = [
    ("#BRAND", 100, ["Brand Name", "Nom de marque", "Nombre de marca", "Markenname",
                     "Торговая марка"]),
    ("#ANALYS", 101, ["Guaranteed Analysis", "Analyse garantie", "Análisis garantizado",
                      "Garantierte Gehalte", "Гарантированный анализ"]),
    ("#DERIVED", 102, ["Plant Nutrients derived from:", "Éléments nutritifs provenant de :",
                       "Nutrientes derivados de:", "Pflanzennährstoffe aus:",
                       "Питательные вещества получены из:"]),
]

# Element names for the totals and their water-soluble and chelated parts:
# EN, FR (with its feminine/masculine agreement built in), ES, DE, RU (adjective forms by gender).
ELEMENTS = {
    "Ca": ["Calcium", "Calcium", "Calcio", "Calcium", ("Кальций", "m")],
    "Mg": ["Magnesium", "Magnésium", "Magnesio", "Magnesium", ("Магний", "m")],
    "S": ["Sulfur", "Soufre", "Azufre", "Schwefel", ("Сера", "f")],
    "B": ["Boron", "Bore", "Boro", "Bor", ("Бор", "m")],
    "Co": ["Cobalt", "Cobalt", "Cobalto", "Kobalt", ("Кобальт", "m")],
    "Cu": ["Copper", "Cuivre", "Cobre", "Kupfer", ("Медь", "f")],
    "Fe": ["Iron", "Fer", "Hierro", "Eisen", ("Железо", "n")],
    "Mn": ["Manganese", "Manganèse", "Manganeso", "Mangan", ("Марганец", "m")],
    "Mo": ["Molybdenum", "Molybdène", "Molibdeno", "Molybdän", ("Молибден", "m")],
    "Zn": ["Zinc", "Zinc", "Zinc", "Zink", ("Цинк", "m")],
}
RU_WATER_SOLUBLE = {"m": "Водорастворимый", "f": "Водорастворимая", "n": "Водорастворимое"}
RU_CHELATED = {"m": "Хелатный", "f": "Хелатная", "n": "Хелатное"}
# Short mix names where "<element> + suffix" would pass 16 characters.
SHORT_ELEMENT = {"Manganese": "Mn", "Molybdenum": "Mo", "Manganèse": "Mn", "Molybdène": "Mo",
                 "Magnésium": "Mg", "Manganeso": "Mn", "Molibdeno": "Mo", "Magnesio": "Mg",
                 "Cobalto": "Co"}


def _short(name, suffix, width=16):
    text = f"{name} {suffix}"
    return text if len(text) <= width else f"{SHORT_ELEMENT[name]} {suffix}"


def element_wording(symbol):
    en, fr, es, de, (ru, gender) = ELEMENTS[symbol]
    total = [(f"{en} ({symbol})", en), (f"{fr} ({symbol})", fr), (f"{es} ({symbol})", es),
             (f"{de} ({symbol})", de), (f"{ru} ({symbol})", ru)]
    ru_lower = ru[0].lower() + ru[1:]
    if symbol == "S":
        soluble = [("Free Sulfur (S)", "Free Sulfur"), ("Soufre libre (S)", "Soufre libre"),
                   ("Azufre libre (S)", "Azufre libre"), ("Elementarer Schwefel (S)", "Elementarer S"),
                   ("Элементная сера (S)", "Элементная сера")]
    else:
        soluble = [(f"Water Soluble {en} ({symbol})", f"WS {en}"),
                   (f"{fr} hydrosoluble ({symbol})", _short(fr, "hydrosol")),
                   (f"{es} soluble en agua ({symbol})", _short(es, "soluble")),
                   (f"Wasserlösliches {de} ({symbol})", _short(de, "wl.")),
                   (f"{RU_WATER_SOLUBLE[gender]} {ru_lower} ({symbol})", _short(ru, "вр."))]
    chelated = [(f"Chelated {en} ({symbol})", f"Chel {en}"),
                (f"{fr} chélaté ({symbol})", _short(fr, "chélaté")),
                (f"{es} quelatado ({symbol})", _short(es, "quelatado")),
                (f"Chelatiertes {de} ({symbol})" if symbol != "S" else f"Chelatierter {de} ({symbol})",
                 _short(de, "chel.")),
                (f"{RU_CHELATED[gender]} {ru_lower} ({symbol})", _short(ru, "хелат"))]
    return total, soluble, chelated


def tag_rows():
    """Rows as dicts of the Tag fields, in NutNum order, every language of a code together."""
    rows = []
    nutrients = []  # (code, type, inset, places, is_nutrient, footnote, ws, ch, wording)

    def add(code, kind, inset, places, wording, is_nutrient=True, footnote=False, ws=False,
            ch=False):
        nutrients.append((code, kind, inset, places, is_nutrient, footnote, ws, ch, wording))

    add("N", PRIMARY, False, 0, WORDING["N"])
    for code in ["AmmN", "NitN", "UreaN", "OtherN", "WinN"]:
        add(code, PRIMARY, True, 2, WORDING[code])
    add("COATN", PRIMARY, True, 2, WORDING["COATN"], footnote=True)
    add("SlowN", PRIMARY, True, 2, WORDING["SlowN"], footnote=True)
    add("P", PRIMARY, False, 0, WORDING["P"])
    add("K", PRIMARY, False, 0, WORDING["K"])
    for symbol in ["Ca", "Mg", "S", "B", "Cl", "Co", "Cu", "Fe", "Mn", "Mo", "Zn"]:
        if symbol == "Cl":
            # Chloride is held as a limit of the blend; a label states it only on request.
            add("Cl", MICRO, False, 2, WORDING["Cl"], is_nutrient=False)
            continue
        kind = SECONDARY if symbol in ("Ca", "Mg", "S") else MICRO
        places = 4 if symbol in ("Co", "Mo") else 2
        total, soluble, chelated = element_wording(symbol)
        add(symbol, kind, False, places, total)
        add("WS" + symbol, kind, True, places, soluble, ws=symbol != "S")
        # Sulfur, boron and molybdenum are not chelated by any fertilizer chelate; their rows
        # exist so that every analysis field has one, but print nothing.
        add("CH" + symbol, kind, True, places, chelated, is_nutrient=symbol not in ("S", "B", "Mo"),
            ch=True)

    for number, (code, kind, inset, places, is_nutrient, footnote, ws, ch, wording) in enumerate(
            nutrients, start=1):
        for language, (tag_name, mix_name) in zip(LANGUAGES, wording):
            rows.append({
                "NutNum": number, "Type": kind, "Mixed": False, "WaterSoluble": ws,
                "Chelated": ch, "InSet": inset, "Places": places, "TagName": tag_name,
                "MixName": mix_name, "Code": code, "IsNutrient": is_nutrient,
                "Primary": kind == PRIMARY, "Secondary": kind == SECONDARY,
                "Micro": kind == MICRO, "Heavy": False, "Round": 10.0 ** -places,
                "Footnote": footnote, "Technical": "", "SortKey": number, "Suffix": "%",
                "ActiveIngredient": False, "RelativeValue": RELATIVE_VALUE.get(code, 0),
                "Language": language,
            })
    for code, number, texts in FIXED_TEXTS:
        for language, tag_name in zip(LANGUAGES, texts):
            rows.append({
                "NutNum": number, "Type": 0, "Mixed": False, "WaterSoluble": False,
                "Chelated": False, "InSet": False, "Places": 0, "TagName": tag_name,
                "MixName": "", "Code": code, "IsNutrient": False, "Primary": False,
                "Secondary": False, "Micro": False, "Heavy": False, "Round": 1.0,
                "Footnote": False, "Technical": "", "SortKey": number, "Suffix": "",
                "ActiveIngredient": False, "RelativeValue": 0, "Language": language,
            })
    return rows
