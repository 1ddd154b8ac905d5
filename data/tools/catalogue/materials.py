"""Fertilizer materials of the catalogue.

Analyses are percent by weight as fertilizer labels state them: N elemental with its forms,
phosphate as P2O5 ("P"), potash as K2O ("K"), the other nutrients elemental. Values are the
published analyses of the standard commercial products (typical guarantees), not lot analyses.
Field names are those of the Fert table.

Conventions:
- WATER is the free water a fluid material brings into a blend; every dry material has 0, so
  WATER > 0 marks exactly the fluid materials (anhydrous ammonia is a liquefied gas, not water
  based, and has 0).
- WSS holds free (elemental) sulfur; the Edit Items box of this field is labelled "Free".
- COATN is the coated (slow-release) part of the nitrogen; SLOWN the slowly available water
  soluble part. Both are parts of the total, as are the WS and CH parts of a nutrient.
- DENSITY is the bulk density in lb per cubic foot; for fluids it is SPG x 62.43.
- PH is the relative value in US dollars per short ton (2000 lb), US dealer level, 2024-2025.
- Physical data that are not known for the generic product (heat of solution, solubility,
  heavy metals ...) are left empty.
"""

from dataclasses import dataclass, field

WATER_LB_PER_CUFT = 62.428
BAG, BULK, LIQUID = 1, 2, 3


@dataclass
class Material:
    item: str
    name: str
    mixname: str
    uftrs: int
    package: int
    ph: float
    density: float | None
    spg: float | None
    sources: list
    analysis: dict = field(default_factory=dict)
    itemtype: str = "F"
    dot: str = ""
    erg: int | None = None


MATERIALS = []


def m(item, name, mixname, uftrs, package, ph, density, spg, sources, itemtype="F", dot="",
      erg=None, **analysis):
    if density is None and analysis.get("WATER", 0) > 0 and spg:
        density = round(spg * WATER_LB_PER_CUFT, 1)
    MATERIALS.append(Material(item, name, mixname, uftrs, package, ph, density, spg, sources,
                              analysis, itemtype, dot, erg))


# --- Components of the mixed fluid grades below (recipe analyses) ---------------------------
APP_1034 = dict(N=10, AMMN=10, P=34, WATER=41)
UAN_32 = dict(N=32, AMMN=8, NITN=8, UREAN=16, WATER=20)
KCL_62 = dict(K=62, CL=46.6)
MKP_0_52_34 = dict(P=52, K=34)
WATER_ONLY = dict(WATER=100)


def fluid_grade(parts):
    """Analysis and specific gravity of a clear fluid made from (fraction, analysis, spg)."""
    total = sum(f for f, _, _ in parts)
    assert abs(total - 1.0) < 1e-9, total
    mix = {}
    for fraction, analysis, _ in parts:
        for key, value in analysis.items():
            mix[key] = mix.get(key, 0.0) + fraction * value
    spg = 1.0 / sum(fraction / spg for fraction, _, spg in parts)
    return {k: round(v, 2) for k, v in mix.items()}, round(spg, 2)


def npk_fluid(n, p, k, potash=KCL_62, potash_spg=1.98):
    """A clear N-P-K fluid from 10-34-0, UAN 32, a potash salt and water."""
    app = p / APP_1034["P"]
    pot = k / potash["K"]
    if potash is MKP_0_52_34:
        app = (p - pot * potash["P"]) / APP_1034["P"]
    uan = (n - app * APP_1034["N"]) / UAN_32["N"]
    assert app >= 0 and uan >= 0, (n, p, k)
    water = 1.0 - app - uan - pot
    return fluid_grade([(app, APP_1034, 1.40), (uan, UAN_32, 1.325), (pot, potash, potash_spg),
                        (water, WATER_ONLY, 1.0)])


# --- Nitrogen, dry --------------------------------------------------------------------------
m("UREA", "Urea, Granular", "Urea", 118, BULK, 560, 47, 1.32, ["UREA"],
  N=46, UREAN=46, SALTINDEX=75.4)
m("UREAPR", "Urea, Prilled", "Urea Prilled", 118, BULK, 550, 45, 1.32, ["UREA"],
  N=46, UREAN=46, SALTINDEX=75.4)
m("UREALB", "Urea, Low Biuret (Foliar)", "Urea Low Biuret", 118, BAG, 720, 45, 1.32, ["UREA"],
  N=46, UREAN=46, SALTINDEX=75.4)
m("UREANB", "Urea + NBPT, Granular", "Urea NBPT", 118, BULK, 600, 47, None, ["UREA"],
  N=46, UREAN=46)
m("UREAND", "Urea + NBPT + DCD, Granular", "Urea NBPT DCD", 118, BULK, 640, 47, None, ["UREA"],
  N=46, UREAN=44, OTHERN=2)
m("AN", "Ammonium Nitrate", "Amm Nitrate", 103, BULK, 560, 57, 1.72, ["AN"],
  dot="UN2067", erg=140, N=34, AMMN=17, NITN=17, SALTINDEX=104.7)
m("AN335", "Ammonium Nitrate 33.5%", "Amm Nitrate 33.5", 103, BULK, 550, 57, None, ["AN"],
  dot="UN2067", erg=140, N=33.5, AMMN=16.75, NITN=16.75)
m("AS", "Ammonium Sulfate, Standard", "Amm Sulfate", 105, BULK, 420, 62, 1.77, ["AS"],
  N=21, AMMN=21, S=24, SALTINDEX=69.0)
m("ASG", "Ammonium Sulfate, Granular", "Amm Sulfate Gran", 105, BULK, 460, 63, 1.77, ["AS"],
  N=21, AMMN=21, S=24, SALTINDEX=69.0)
m("ASCRY", "Ammonium Sulfate, Crystal", "Amm Sulfate Sol", 105, BAG, 560, 60, 1.77,
  ["AS"], N=21, AMMN=21, S=24, SALTINDEX=69.0)
m("ASN", "Ammonium Sulfate Nitrate", "Amm Sulf Nitrate", 107, BULK, 500, 60, None, ["AS", "AN"],
  N=26, AMMN=18.5, NITN=7.5, S=14)
m("AMCL", "Ammonium Chloride", "Amm Chloride", 108, BULK, 450, 50, 1.53, ["AMCL"],
  N=25, AMMN=25, CL=63)
m("ABC", "Ammonium Bicarbonate", "Amm Bicarbonate", 109, BAG, 400, 50, 1.59, ["ABC"],
  N=17, AMMN=17)
m("CAN27", "Calcium Ammonium Nitrate", "CAN 27", 111, BULK, 480, 62, None, ["AN", "CACO3"],
  N=27, AMMN=13.5, NITN=13.5, CA=8)
m("CN", "Calcium Nitrate, Granular", "Calcium Nitrate", 113, BULK, 780, 68, None, ["CANH4N"],
  N=15.5, AMMN=1.1, NITN=14.4, CA=19, WSCA=19, SALTINDEX=52.5)
m("CNSOL", "Calcium Nitrate, Soluble Grade", "Calc Nitrate Sol", 113, BAG, 900, 65, None,
  ["CANH4N"], N=15.5, AMMN=1.1, NITN=14.4, CA=19, WSCA=19, SALTINDEX=52.5)
m("CACN", "Calcium Cyanamide", "Calc Cyanamide", 115, BAG, 1600, 65, None, ["CACN2", "CANO3"],
  N=19.8, OTHERN=18, NITN=1.8, CA=35.7)
m("NANO3", "Sodium Nitrate", "Sodium Nitrate", 116, BULK, 700, 78, 2.26, ["NANO3"],
  dot="UN1498", erg=140, N=16, NITN=16, SALTINDEX=100.0)
m("NAKNO3", "Sodium Potassium Nitrate", "Soda Potash Nitr", 408, BULK, 850, 75, None,
  ["NANO3", "KNO3"], dot="UN1498", erg=140, N=15, NITN=15, K=14)
m("UAS", "Urea-Ammonium Sulfate", "Urea Amm Sulf", 121, BULK, 520, 50, None, ["UREA", "AS"],
  N=33, UREAN=22.5, AMMN=10.5, S=12)
m("MGNIT", "Magnesium Nitrate", "Mag Nitrate", 117, BAG, 1000, 55, 1.46, ["MGNO3"],
  dot="UN1474", erg=140, N=11, NITN=11, MG=9.4, WSMG=9.4)
m("SCU", "Sulfur Coated Urea", "SCU 39", 124, BULK, 760, 46, None, ["UREA", "S"],
  SULFURCOAT=1, N=39, UREAN=39, COATN=39, S=10, WSS=10)
m("PCU", "Polymer Coated Urea", "PCU 44", 125, BULK, 780, 47, None, ["UREA"],
  POLYCOAT=1, N=44, UREAN=44, COATN=44)
m("PSCU", "Polymer Sulfur Coated Urea", "PSCU 41", 126, BULK, 820, 46, None, ["UREA", "S"],
  POLYCOAT=1, SULFURCOAT=1, N=41, UREAN=41, COATN=41, S=7, WSS=7)
m("MU", "Methylene Urea", "Methylene Urea", 122, BAG, 1100, 40, None, ["UF"],
  N=40, UREAN=7, OTHERN=19, WINN=14, SLOWN=19)
m("UF", "Ureaform", "Ureaform", 122, BAG, 1300, 35, None, ["UF"],
  N=38, OTHERN=10, WINN=28)
m("IBDU", "Isobutylidene Diurea (IBDU)", "IBDU", 123, BAG, 1700, 40, None, ["IBDU"],
  N=31, OTHERN=3, WINN=28)
m("NH3", "Anhydrous Ammonia", "Anhydrous NH3", 101, LIQUID, 800, 38.5, 0.617, ["NH3"],
  dot="UN1005", erg=125, N=82, AMMN=82, SALTINDEX=47.1)

# --- Nitrogen and sulfur, fluid -------------------------------------------------------------
m("UAN28", "UAN Solution 28%", "UAN 28", 120, LIQUID, 340, None, 1.28, ["UREA", "AN"],
  N=28, AMMN=7, NITN=7, UREAN=14, WATER=30)
m("UAN30", "UAN Solution 30%", "UAN 30", 120, LIQUID, 365, None, 1.30, ["UREA", "AN"],
  N=30, AMMN=7.5, NITN=7.5, UREAN=15, WATER=25)
m("UAN32", "UAN Solution 32%", "UAN 32", 120, LIQUID, 390, None, 1.325, ["UREA", "AN"],
  N=32, AMMN=8, NITN=8, UREAN=16, WATER=20)
m("AQUA", "Aqua Ammonia 20%", "Aqua Ammonia", 102, LIQUID, 360, None, 0.91, ["NH4OH"],
  dot="UN2672", erg=154, N=20, AMMN=20, WATER=75.7)
m("UREASOL", "Urea Solution 20%", "Urea Solution", 119, LIQUID, 270, None, 1.12, ["UREA"],
  N=20, UREAN=20, WATER=57.1)
m("ANSOL", "Ammonium Nitrate Solution 20%", "AN Solution", 104, LIQUID, 300, None, 1.26, ["AN"],
  N=20, AMMN=10, NITN=10, WATER=42.9)
m("ASSOL", "Ammonium Sulfate Solution", "AS Solution", 106, LIQUID, 220, None, 1.22, ["AS"],
  N=8, AMMN=8, S=9, WATER=62)
m("ATS", "Ammonium Thiosulfate", "ATS 12-0-0-26S", 110, LIQUID, 360, None, 1.33, ["ATS"],
  N=12, AMMN=12, S=26, WATER=40)
m("CN9", "Calcium Nitrate Solution", "CN-9", 114, LIQUID, 420, None, 1.47, ["CANO3", "AN"],
  N=9, AMMN=0.6, NITN=8.4, CA=11, WSCA=11, WATER=51)
m("CAN17", "Calcium Ammonium Nitrate Sol.", "CAN-17", 112, LIQUID, 450, None, 1.49,
  ["CANO3", "AN"], N=17, AMMN=5.3, NITN=11.7, CA=8.8, WSCA=8.8, WATER=33)
m("CATS", "Calcium Thiosulfate", "CaTs", 504, LIQUID, 440, None, 1.25, ["CATS"],
  CA=6, WSCA=6, S=10, WATER=76)
m("MGTS", "Magnesium Thiosulfate", "MgTs", 507, LIQUID, 700, None, 1.23, ["MGTS"],
  MG=4, WSMG=4, S=10, WATER=77)
m("CACL2L", "Calcium Chloride Solution 35%", "CaCl2 Solution", 503, LIQUID, 200, None, 1.34,
  ["CACL2"], CA=12.6, WSCA=12.6, CL=22.4, WATER=65)

# --- Phosphate ------------------------------------------------------------------------------
m("DAP", "Diammonium Phosphate", "DAP", 401, BULK, 780, 60, 1.62, ["DAP"],
  N=18, AMMN=18, P=46, SALTINDEX=29.2)
m("DAPTG", "DAP, Technical Grade", "DAP Tech", 401, BAG, 1250, 55, 1.62, ["DAP"],
  N=21, AMMN=21, P=53)
m("MAP", "Monoammonium Phosphate", "MAP", 402, BULK, 820, 60, 1.80, ["MAP"],
  N=11, AMMN=11, P=52, SALTINDEX=26.7)
m("MAPTG", "MAP, Technical Grade", "MAP Tech", 402, BAG, 1300, 55, 1.80, ["MAP"],
  N=12, AMMN=12, P=61)
m("TSP", "Triple Superphosphate", "TSP", 203, BULK, 640, 66, None, ["MCP"],
  P=46, CA=14, SALTINDEX=10.1)
m("SSP", "Single Superphosphate", "SSP", 202, BULK, 380, 68, None, ["MCP", "GYPSUM"],
  P=20, CA=20, S=12, SALTINDEX=7.8)
m("ROCKP", "Rock Phosphate, Colloidal", "Rock Phosphate", 204, BULK, 260, 70, None, ["FAPAT"],
  P=3, CA=18)
m("APSUL", "Ammonium Phosphate Sulfate", "Amm Phos Sulfate", 405, BULK, 560, 60, None,
  ["MAP", "AS"], N=16, AMMN=16, P=20, S=14)
m("MAPS15", "Ammonium Phosphate + Sulfur", "MAP + S", 405, BULK, 820, 60, None,
  ["MAP", "AS", "S"], N=13, AMMN=13, P=33, S=15, WSS=7.5)
m("MAPSZ", "Ammonium Phosphate + S + Zinc", "MAP + S + Zn", 405, BULK, 880, 60, None,
  ["MAP", "AS", "S", "ZNSO4H"], N=12, AMMN=12, P=40, S=10, WSS=5, ZN=1)
m("UREAPH", "Urea Phosphate", "Urea Phosphate", 406, BAG, 1500, 50, None, ["UREAPHS"],
  N=17, UREAN=17, P=44)
m("MKP", "Monopotassium Phosphate", "MKP", 409, BAG, 1900, 65, 2.34, ["MKP"],
  P=52, K=34, SALTINDEX=8.4)
m("DKP", "Dipotassium Phosphate", "DKP", 409, BAG, 2100, 60, 2.44, ["DKP"],
  P=40, K=54)
m("BONE", "Bone Meal, Steamed", "Bone Meal", 801, BAG, 900, 55, None, ["BONE"],
  N=3, P=15, CA=20)
m("1034", "Ammonium Polyphosphate 10-34-0", "10-34-0", 403, LIQUID, 680, None, 1.40, ["APP"],
  **APP_1034)
m("1137", "Ammonium Polyphosphate 11-37-0", "11-37-0", 403, LIQUID, 730, None, 1.42, ["APP"],
  N=11, AMMN=11, P=37, WATER=37)
m("824", "Ammonium Orthophosphate 8-24-0", "8-24-0", 404, LIQUID, 560, None, 1.32,
  ["MAP", "DAP"], N=8, AMMN=8, P=24, WATER=56)
m("PA54", "Phosphoric Acid, Merchant Grade", "Phos Acid 54", 201, LIQUID, 1150, None, 1.69,
  ["H3PO4"], dot="UN1805", erg=154, P=54, WATER=25)

# Clear fluid N-P-K grades of the fluid plants, made from 10-34-0, UAN 32, white potash (or
# monopotassium phosphate for the chloride-free starter) and water.
for item, grade, (n, p, k), potash, ph in [
    ("9189", "9-18-9", (9, 18, 9), KCL_62, 560),
    ("7217", "7-21-7", (7, 21, 7), KCL_62, 600),
    ("4010", "4-10-10", (4, 10, 10), KCL_62, 420),
    ("2612", "2-6-12", (2, 6, 12), KCL_62, 380),
    ("101010L", "10-10-10", (10, 10, 10), KCL_62, 450),
    ("6246", "6-24-6", (6, 24, 6), MKP_0_52_34, 700),
]:
    spg_potash = 1.98 if potash is KCL_62 else 2.34
    sources = ["APP", "UREA", "AN", "KCL" if potash is KCL_62 else "MKP"]
    analysis, spg = npk_fluid(n, p, k, potash, spg_potash)
    m(item, f"Liquid {grade}", f"Liquid {grade}", 411, LIQUID, ph, None, spg, sources, **analysis)

# --- Potash ---------------------------------------------------------------------------------
m("MOPG", "Potash, Granular (MOP)", "Potash Gran", 301, BULK, 460, 65, 1.98, ["KCL"],
  K=60, CL=45.2, SALTINDEX=116.3)
m("MOPS", "Potash, Standard (MOP)", "Potash Std", 301, BULK, 430, 68, 1.98, ["KCL"],
  K=60, CL=45.2, SALTINDEX=116.3)
m("MOPC", "Potash, Coarse (MOP)", "Potash Coarse", 301, BULK, 445, 66, 1.98, ["KCL"],
  K=60, CL=45.2, SALTINDEX=116.3)
m("MOPW", "Potash, White Soluble", "Potash White", 301, BAG, 560, 62, 1.98, ["KCL"],
  K=62, CL=46.6, SALTINDEX=116.3)
m("SOPG", "Potassium Sulfate, Granular", "SOP Gran", 302, BULK, 820, 75, 2.66, ["K2SO4"],
  K=50, S=17, SALTINDEX=46.1)
m("SOPS", "Potassium Sulfate, Standard", "SOP Std", 302, BULK, 780, 78, 2.66, ["K2SO4"],
  K=50, S=17, SALTINDEX=46.1)
m("SOPSOL", "Potassium Sulfate, Soluble", "SOP Soluble", 302, BAG, 950, 70, 2.66, ["K2SO4"],
  K=52, S=18)
m("SPMG", "Sulfate of Potash Magnesia, Gran", "SPM Gran", 303, BULK, 520, 95, 2.83, ["LANGB"],
  K=22, S=22, MG=10.8, WSMG=10.8, SALTINDEX=43.2)
m("SPMS", "Sulfate of Potash Magnesia, Std", "SPM Std", 303, BULK, 490, 98, 2.83, ["LANGB"],
  K=22, S=22, MG=10.8, WSMG=10.8, SALTINDEX=43.2)
m("KNO3", "Potassium Nitrate, Prilled", "Potassium Nitr", 407, BULK, 1300, 70, 2.11, ["KNO3"],
  dot="UN1486", erg=140, N=13, NITN=13, K=44, SALTINDEX=73.6)
m("KNO3S", "Potassium Nitrate, Soluble", "Pot Nitrate Sol", 407, BAG, 1450, 68, 2.11, ["KNO3"],
  dot="UN1486", erg=140, N=13, NITN=13, K=46, SALTINDEX=73.6)
m("POLYH", "Polyhalite", "Polyhalite", 304, BULK, 360, 85, 2.78, ["POLYH"],
  K=14, S=19.2, CA=12.2, MG=3.6)
m("KTS", "Potassium Thiosulfate", "KTS 0-0-25-17S", 305, LIQUID, 780, None, 1.46, ["KTS"],
  K=25, S=17, WATER=50)
m("KOH45", "Potassium Hydroxide 45%", "KOH 45%", 306, LIQUID, 1100, None, 1.46, ["KOH"],
  dot="UN1814", erg=154, K=37.8, WATER=55)
m("KCLSUS", "Potash Suspension 0-0-30", "Potash Susp 30", 307, LIQUID, 300, None, 1.44,
  ["KCL"], K=30, CL=22.6, CLAY=2, WATER=49.6)

# --- Secondary nutrients and liming materials ------------------------------------------------
m("GYPSUM", "Gypsum, Agricultural", "Gypsum", 501, BULK, 60, 70, 2.32, ["GYPSUM"],
  CA=22, S=17, SALTINDEX=8.1)
m("GYPPEL", "Gypsum, Pelletized", "Gypsum Pellets", 501, BULK, 280, 65, None, ["GYPSUM"],
  CA=21, S=17, SALTINDEX=8.1)
m("LIMEC", "Limestone, Calcitic (Ag Lime)", "Ag Lime Calcitic", 701, BULK, 35, 90, 2.71,
  ["CACO3"], CA=36, CACO3=90, SALTINDEX=4.7)
m("LIMED", "Limestone, Dolomitic (Ag Lime)", "Ag Lime Dolomite", 702, BULK, 40, 90, 2.85,
  ["DOLO"], CA=22, MG=11, CACO3=100, SALTINDEX=0.8)
m("LIMEPC", "Limestone, Pelletized Calcitic", "Pell Lime Calc", 705, BULK, 240, 70, None,
  ["CACO3"], CA=36, CACO3=95, SALTINDEX=4.7)
m("LIMEPD", "Limestone, Pelletized Dolomitic", "Pell Lime Dolo", 705, BULK, 250, 70, None,
  ["DOLO"], CA=21, MG=12, CACO3=100, SALTINDEX=0.8)
m("HYDLIME", "Hydrated Lime", "Hydrated Lime", 703, BAG, 320, 30, 2.21, ["CAOH2"],
  CA=50, CACO3=125)
m("QLIME", "Burnt Lime (Quicklime)", "Quicklime", 704, BULK, 300, 60, 3.34, ["CAO"],
  CA=64, CACO3=160)
m("EPSOM", "Epsom Salt (Magnesium Sulfate)", "Epsom Salt", 505, BAG, 700, 62, 1.68, ["EPSOM"],
  MG=9.8, WSMG=9.8, S=13, SALTINDEX=44.0)
m("KIES", "Kieserite", "Kieserite", 505, BULK, 520, 75, 2.57, ["KIES"],
  MG=15, WSMG=15, S=20)
m("MGO", "Magnesium Oxide, Granular", "Mag Oxide", 506, BULK, 900, 80, 3.58, ["MGO"],
  MG=54, CACO3=222)
m("CACL2", "Calcium Chloride Flake 77%", "CaCl2 Flake", 502, BAG, 600, 50, None, ["CACL2"],
  CA=27.8, WSCA=27.8, CL=49.2)
m("S90", "Sulfur 90%, Bentonite", "Sulfur 90", 508, BULK, 700, 70, None, ["S"],
  S=90, WSS=90, CLAY=10)
m("S99", "Sulfur, Elemental 99.5%", "Sulfur 99.5", 508, BULK, 500, 75, 2.07, ["S"],
  dot="UN1350", erg=133, S=99.5, WSS=99.5)
m("CAEDTA", "Calcium EDTA", "Calcium EDTA", 509, BAG, 3500, 40, None, ["CAEDTA"],
  CHELATE=1, CA=9.7, WSCA=9.7, CHCA=9.7)
m("MGEDTA", "Magnesium EDTA", "Magnesium EDTA", 509, BAG, 4000, 40, None, ["MGEDTA"],
  CHELATE=1, MG=6, WSMG=6, CHMG=6)

# --- Micronutrients -------------------------------------------------------------------------
m("BORAX", "Borax (Sodium Borate 11.3% B)", "Borax", 601, BAG, 1400, 55, 1.73, ["BORAX"],
  B=11.3, WSB=11.3)
m("BORAX5", "Sodium Borate Pentahydrate 15% B", "Borate 15", 601, BAG, 1400, 55, None,
  ["BORAX5"], B=14.8, WSB=14.8)
m("SOLUBOR", "Disodium Octaborate 20.5% B", "Boron 20.5", 601, BAG, 2900, 31, None, ["DOT"],
  B=20.5, WSB=20.5)
m("BORACID", "Boric Acid 17.4% B", "Boric Acid", 601, BAG, 2000, 50, 1.44, ["BORACID"],
  B=17.4, WSB=17.4)
m("ZNSO4", "Zinc Sulfate Monohydrate 35.5%", "Zinc Sulfate", 602, BAG, 1900, 75, None,
  ["ZNSO4H"], ZN=35.5, WSZN=35.5, S=17.4)
m("ZNSO47", "Zinc Sulfate Heptahydrate 22%", "Zinc Sulfate 22", 602, BAG, 1300, 65, 1.97,
  ["ZNSO47"], ZN=22, WSZN=22, S=10.8)
m("ZNO", "Zinc Oxide 78% Zn", "Zinc Oxide", 602, BAG, 4400, 35, 5.61, ["ZNO"], ZN=78)
m("ZNOS", "Zinc Oxysulfate 36% Zn", "Zinc Oxysulfate", 602, BAG, 1600, 85, None,
  ["ZNO", "ZNSO4H"], ZN=36, WSZN=24, S=12)
m("ZNEDTA", "Zinc EDTA 14% Zn", "Zinc EDTA", 608, BAG, 8000, 40, None, ["ZNEDTA"],
  CHELATE=1, ZN=14, WSZN=14, CHZN=14)
m("MNSO4", "Manganese Sulfate 31.5% Mn", "Mang Sulfate", 603, BAG, 1800, 70, 2.95, ["MNSO4"],
  MN=31.5, WSMN=31.5, S=18.4)
m("MNEDTA", "Manganese EDTA 13% Mn", "Mang EDTA", 608, BAG, 7800, 40, None, ["MNEDTA"],
  CHELATE=1, MN=13, WSMN=13, CHMN=13)
m("CUSO4", "Copper Sulfate Pentahydrate 25%", "Copper Sulfate", 604, BAG, 2600, 70, 2.28,
  ["CUSO4"], CU=25, WSCU=25, S=12.6)
m("CUSO4M", "Copper Sulfate Monohydrate 35%", "Copper Sulf 35", 604, BAG, 3400, 70, None,
  ["CUSO4H"], CU=35, WSCU=35, S=17.6)
m("CUO", "Cupric Oxide 75% Cu", "Copper Oxide", 604, BAG, 6000, 60, 6.31, ["CUO"], CU=75)
m("CUEDTA", "Copper EDTA 14% Cu", "Copper EDTA", 608, BAG, 9000, 40, None, ["CUEDTA"],
  CHELATE=1, CU=14, WSCU=14, CHCU=14)
m("FESO4", "Ferrous Sulfate Heptahydrate 20%", "Iron Sulfate", 605, BAG, 500, 65, 1.90,
  ["FESO47"], FE=20, WSFE=20, S=11.5)
m("FESO4M", "Ferrous Sulfate Monohydrate 30%", "Iron Sulfate 30", 605, BAG, 750, 70, None,
  ["FESO4H"], FE=30, WSFE=30, S=17.2)
m("FAS", "Ferrous Ammonium Sulfate", "Iron Amm Sulfate", 605, BAG, 1200, 60, 1.86, ["FEAS"],
  N=7, AMMN=7, FE=14, WSFE=14, S=16)
m("FEEDTA", "Iron EDTA 13% Fe", "Iron EDTA", 608, BAG, 5000, 40, None, ["FEEDTA"],
  CHELATE=1, FE=13, WSFE=13, CHFE=13)
m("FEEDDHA", "Iron EDDHA 6% Fe", "Iron EDDHA", 608, BAG, 12000, 35, None, ["FEEDDHA"],
  CHELATE=1, FE=6, WSFE=6, CHFE=6)
m("FEDTPA", "Iron DTPA 11% Fe", "Iron DTPA", 608, BAG, 7000, 40, None, ["FEDTPA"],
  CHELATE=1, FE=11, WSFE=11, CHFE=11)
m("NAMO", "Sodium Molybdate 39% Mo", "Sodium Molybdate", 606, BAG, 40000, 75, None, ["NAMOO4"],
  MO=39, WSMO=39)
m("AMMO", "Ammonium Molybdate 54% Mo", "Amm Molybdate", 606, BAG, 50000, 60, 2.50, ["AMMOLY"],
  N=6.8, AMMN=6.8, MO=54, WSMO=54)
m("MOO3", "Molybdenum Trioxide 66% Mo", "Moly Trioxide", 606, BAG, 45000, 50, 4.69, ["MOO3"],
  MO=66)
m("COSO4", "Cobalt Sulfate 20.9% Co", "Cobalt Sulfate", 607, BAG, 12000, 60, 1.95, ["COSO4"],
  CO=20.9, WSCO=20.9, S=11.4)
m("ZNEDTAL", "Zinc EDTA Solution 9% Zn", "Zinc EDTA Liq", 609, LIQUID, 2800, None, 1.38,
  ["ZNEDTA"], CHELATE=1, ZN=9, WSZN=9, CHZN=9, WATER=45)
m("MNEDTAL", "Manganese EDTA Solution 6% Mn", "Mang EDTA Liq", 609, LIQUID, 2600, None, 1.30,
  ["MNEDTA"], CHELATE=1, MN=6, WSMN=6, CHMN=6, WATER=57)
m("CUEDTAL", "Copper EDTA Solution 6% Cu", "Copper EDTA Liq", 609, LIQUID, 2800, None, 1.30,
  ["CUEDTA"], CHELATE=1, CU=6, WSCU=6, CHCU=6, WATER=62)
m("FEHEDTA", "Iron HEDTA Solution 5% Fe", "Iron HEDTA Liq", 609, LIQUID, 1600, None, 1.25,
  ["FEHEDTA"], CHELATE=1, FE=5, WSFE=5, CHFE=5, WATER=70)
m("ZNSO4L", "Zinc Sulfate Solution 10% Zn", "Zinc Sulf Liq", 609, LIQUID, 1000, None, 1.29,
  ["ZNSO4H"], ZN=10, WSZN=10, S=4.9, WATER=75)
m("MNSO4L", "Manganese Sulfate Solution 5%", "Mang Sulf Liq", 609, LIQUID, 700, None, 1.15,
  ["MNSO4"], MN=5, WSMN=5, S=2.9, WATER=86)

# --- Organic materials ----------------------------------------------------------------------
m("FEATHER", "Feather Meal, Hydrolyzed", "Feather Meal", 801, BAG, 900, 35, None, ["FEATHER"],
  N=13)
m("BLOOD", "Blood Meal", "Blood Meal", 801, BAG, 1800, 38, None, ["BLOOD"], N=12)
m("SOYMEAL", "Soybean Meal", "Soybean Meal", 802, BULK, 500, 40, None, ["SOYMEAL"],
  N=7, P=1, K=2)
m("CSMEAL", "Cottonseed Meal", "Cottonseed Meal", 802, BULK, 520, 40, None, ["CSMEAL"],
  N=6, P=2, K=1)
m("ALFALFA", "Alfalfa Meal", "Alfalfa Meal", 802, BAG, 450, 30, None, ["ALFALFA"],
  N=3, P=1, K=2)
m("POULTRY", "Poultry Manure, Pelleted", "Poultry Manure", 803, BULK, 250, 40, None,
  ["POULTRY"], N=3, P=3, K=2)

# --- Mixed grades --------------------------------------------------------------------------
# Water-soluble grades (greenhouse and fertigation), forms as the usual formulations give them.
m("S202020", "Water Soluble 20-20-20", "WS 20-20-20", 412, BAG, 1800, 60, None,
  ["MAP", "KNO3", "UREA"], N=20, AMMN=3.9, NITN=6.1, UREAN=10, P=20, K=20)
m("S201020", "Water Soluble 20-10-20", "WS 20-10-20", 412, BAG, 1700, 60, None,
  ["MAP", "KNO3", "AN"], N=20, AMMN=7.8, NITN=12.2, P=10, K=20)
m("S153015", "Water Soluble 15-30-15", "WS 15-30-15", 412, BAG, 1800, 60, None,
  ["MAP", "MKP", "KNO3", "UREA"], N=15, AMMN=5, NITN=3, UREAN=7, P=30, K=15)

# Homogeneous (every granule the same) bagged grades made from urea, an ammonium phosphate and
# potash: DAP where its nitrogen fits the grade, MAP for the high-phosphate grades. The chloride
# follows from the potash they need.
def homogeneous(n, p, k, ph):
    phosphate, (phos_n, phos_p) = ("DAP", (18, 46)) if p / 46 * 18 <= n else ("MAP", (11, 52))
    share = p / phos_p + k / 60 + (n - p / phos_p * phos_n) / 46
    assert share <= 1.0, (n, p, k)
    grade = f"{n}-{p}-{k}"
    m(f"H{n:02d}{p:02d}{k:02d}", f"Homogeneous {grade}", f"Homog {grade}", 410, BAG, ph, 62,
      None, ["UREA", phosphate, "KCL"], N=n, P=p, K=k, CL=round(k / 60 * 45.2, 1))


for grade_and_value in [(10, 10, 10, 560), (13, 13, 13, 620), (15, 15, 15, 680),
                        (19, 19, 19, 760), (8, 8, 8, 520), (12, 12, 12, 600), (17, 17, 17, 720),
                        (6, 12, 12, 540), (5, 10, 15, 540), (16, 4, 8, 560), (6, 24, 24, 700),
                        (8, 24, 24, 720), (20, 10, 10, 640)]:
    homogeneous(*grade_and_value)

# Polymer-coated (controlled-release) grades.
m("CRF1414", "Polymer Coated 14-14-14", "CRF 14-14-14", 413, BAG, 3000, 60, None,
  ["AN", "MAP", "KNO3"], POLYCOAT=1, N=14, COATN=14, P=14, K=14)
m("CRF1906", "Polymer Coated 19-6-12", "CRF 19-6-12", 413, BAG, 2800, 60, None,
  ["UREA", "AN", "MAP", "KNO3"], POLYCOAT=1, N=19, COATN=19, P=6, K=12)

# --- Other materials of fluid and suspension blends -----------------------------------------
m("WATER", "Water", "Water", 901, LIQUID, 2, None, 1.0, [], itemtype="O", WATER=100)
m("CLAY", "Attapulgite Clay (Suspending)", "Suspending Clay", 902, BAG, 500, 33, None, [],
  itemtype="O", CLAY=100)
