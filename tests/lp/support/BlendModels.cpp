// SPDX-License-Identifier: Apache-2.0
#include "BlendModels.h"

#include <algorithm>
#include <cmath>

namespace mixtal::lp::testing {

namespace {

// Published analyses (fraction of N, P2O5, K2O, S, Ca, Mg, Zn, B, Cl) and typical prices per
// short ton of dry materials.
struct BaseMaterial {
    // Base code of at most six characters, so CodeFor can append a serial and still stay within
    // eight.
    const char* code;
    const char* name;
    // Fractions in the order listed above; entry k lines up with kNutrientCodes[k] for the first
    // nine codes.
    double analysis[9];
    double costPerTon;
};

// Order matters: material m takes entry m while m < kBaseCount, and the last entry (FILLER) is the
// one base that never gets trace nutrients.
constexpr BaseMaterial kBase[] = {
    {"UREA", "Urea 46-0-0", {0.46, 0, 0, 0, 0, 0, 0, 0, 0}, 560},
    {"AMSUL", "Ammonium sulfate 21-0-0-24S", {0.21, 0, 0, 0.24, 0, 0, 0, 0, 0}, 380},
    {"AN", "Ammonium nitrate 34-0-0", {0.34, 0, 0, 0, 0, 0, 0, 0, 0}, 480},
    {"CAN", "Calcium ammonium nitrate 27-0-0", {0.27, 0, 0, 0, 0.06, 0.04, 0, 0, 0}, 455},
    {"CN", "Calcium nitrate 15.5-0-0", {0.155, 0, 0, 0, 0.19, 0, 0, 0, 0}, 620},
    {"DAP", "Diammonium phosphate 18-46-0", {0.18, 0.46, 0, 0.015, 0, 0, 0, 0, 0}, 720},
    {"MAP", "Monoammonium phosphate 11-52-0", {0.11, 0.52, 0, 0.02, 0, 0, 0, 0, 0}, 745},
    {"TSP", "Triple superphosphate 0-46-0", {0, 0.46, 0, 0.01, 0.15, 0, 0, 0, 0}, 610},
    {"SSP", "Single superphosphate 0-20-0", {0, 0.20, 0, 0.12, 0.20, 0, 0, 0, 0}, 380},
    {"MOP", "Muriate of potash 0-0-60", {0, 0, 0.60, 0, 0, 0, 0, 0, 0.47}, 430},
    {"SOP", "Sulfate of potash 0-0-50", {0, 0, 0.50, 0.17, 0, 0, 0, 0, 0.01}, 760},
    {"KMAG", "Sulfate of potash magnesia", {0, 0, 0.22, 0.22, 0, 0.11, 0, 0, 0}, 520},
    {"KNO3", "Potassium nitrate 13-0-44", {0.13, 0, 0.44, 0, 0, 0, 0, 0, 0}, 1050},
    {"GYPSUM", "Gypsum", {0, 0, 0, 0.17, 0.22, 0, 0, 0, 0}, 90},
    {"DOLO", "Dolomitic lime", {0, 0, 0, 0, 0.21, 0.12, 0, 0, 0}, 45},
    {"ZNSO4", "Zinc sulfate 35% Zn", {0, 0, 0, 0.17, 0, 0, 0.35, 0, 0}, 1500},
    {"BORATE", "Sodium borate 15% B", {0, 0, 0, 0, 0, 0, 0, 0.15, 0}, 1800},
    {"KIESER", "Kieserite", {0, 0, 0, 0.22, 0, 0.16, 0, 0, 0}, 400},
    {"FILLER", "Filler", {0, 0, 0, 0, 0, 0, 0, 0, 0}, 25},
};
constexpr int kBaseCount = static_cast<int>(sizeof kBase / sizeof kBase[0]);

// Nutrient rows take the first options.nutrients codes of these 40; the first nine match
// BaseMaterial::analysis, and the rest only ever get random trace amounts.
const char* const kNutrientCodes[] = {
    "N",    "P",     "K",    "S",    "CA",   "MG",    "ZN",    "B",    "CL",     "AMMN",
    "NITN", "UREAN", "WSS",  "FE",   "MN",   "CU",    "MO",    "CO",   "WSCA",   "WSMG",
    "WSZN", "WSFE",  "WSMN", "WSCU", "WSB",  "CHCA",  "CHMG",  "CHS",  "CHB",    "CHCO",
    "CHCU", "CHFE",  "CHMN", "CHMO", "CHZN", "SLOWN", "COATN", "WINN", "OTHERN", "WSMO"};
constexpr int kNutrientCodeCount =
    static_cast<int>(sizeof kNutrientCodes / sizeof kNutrientCodes[0]);

double Uniform(std::mt19937_64& random, double low, double high) {
    return std::uniform_real_distribution<double>(low, high)(random);
}

bool Chance(std::mt19937_64& random, double share) {
    return Uniform(random, 0, 1) < share;
}

// Nearest multiple of step, e.g. RoundTo(0.4692, 0.001) gives 0.469.
double RoundTo(double value, double step) {
    return std::round(value / step) * step;
}

// Serial 0 gives the bare code; otherwise the code is cut so that code plus serial fit in 8
// characters, e.g. BORATE with serial 12 gives BORATE12 and GYPSUM with serial 3 gives GYPSUM3.
std::string CodeFor(const char* base, int serial) {
    std::string code = base;
    if (serial > 0) {
        std::string suffix = std::to_string(serial);
        code = code.substr(0, std::min<std::size_t>(code.size(), 8 - suffix.size())) + suffix;
    }
    return code;
}

}  // namespace

BlendDefinition GenerateBlend(std::mt19937_64& random, const BlendOptions& options) {
    BlendDefinition blend;
    blend.gradeMode = options.gradeMode;
    // Clamped so the loops never index past kNutrientCodes; each row starts as "G" with lower 0
    // and no upper bound and is adjusted below.
    const int nutrientCount = std::clamp(options.nutrients, 1, kNutrientCodeCount);
    for (int k = 0; k < nutrientCount; ++k) {
        blend.nutrients.push_back({kNutrientCodes[k], "G", 0, kInf});
    }

    // Materials: the base ones first (so N, P and K can always be met), then variants of them
    // with analyses and prices a few percent apart, and exact copies for ties.
    std::vector<int> serial(kBaseCount, 0);
    for (int m = 0; m < options.materials; ++m) {
        BlendDefinition::Material material;
        // Copies start only at index kBaseCount / 2 (9), so the earliest materials are always
        // real; a copy keeps an earlier material's name, analysis and cost, but its bounds are
        // redrawn below.
        if (m > 0 && m >= kBaseCount / 2 && Chance(random, options.duplicateShare)) {
            material = blend.materials[std::uniform_int_distribution<int>(0, m - 1)(random)];
            material.code = "DUP" + std::to_string(m);
        } else {
            // The first kBaseCount materials take every base in table order; later ones draw a
            // base at random and become variants.
            const int b =
                m < kBaseCount ? m : std::uniform_int_distribution<int>(0, kBaseCount - 1)(random);
            const BaseMaterial& base = kBase[b];
            const bool variant = m >= kBaseCount;
            material.name = base.name;
            material.analysis.assign(nutrientCount, 0);
            for (int k = 0; k < nutrientCount; ++k) {
                double value = k < 9 ? base.analysis[k] : 0;
                // Past the nine published nutrients, each base except FILLER gets a trace amount
                // of 0.0005 to 0.03 with probability 0.25.
                if (k >= 9 && b != kBaseCount - 1 && Chance(random, 0.25)) {
                    value = RoundTo(Uniform(random, 0.0005, 0.03), 0.0005);
                }
                // A variant moves each nonzero value by up to 5% either way, e.g. urea's 0.46
                // times 1.02 is 0.4692, rounded to 0.469; zeros stay zero.
                if (variant && value > 0) {
                    value = RoundTo(value * Uniform(random, 0.95, 1.05), 0.001);
                }
                material.analysis[k] = value;
            }
            material.costPerTon = variant
                                      ? RoundTo(base.costPerTon * Uniform(random, 0.85, 1.2), 0.5)
                                      : base.costPerTon;
            // serial[b] counts the uses of base b, so the first keeps the bare code and later ones
            // get 1, 2, ... appended.
            material.code = CodeFor(base.code, serial[b]++);
        }
        material.lower = 0;
        material.upper = kInf;
        const double scale = options.gradeMode ? 1.0 : 5.0;
        // The fixed chance is tried only when no upper limit was drawn, so a material is fixed
        // with probability (1 - boundedShare) × fixedShare, 0.9 × 0.03 = 0.027 with the defaults.
        if (Chance(random, options.boundedShare)) {
            material.upper = RoundTo(Uniform(random, 0.02, 0.4) * scale, 0.001);
        } else if (Chance(random, options.fixedShare)) {
            material.lower = material.upper = RoundTo(Uniform(random, 0.0, 0.08) * scale, 0.001);
        }
        blend.materials.push_back(material);
    }

    // Requests from a random mix of the materials: what that mix holds, scaled by the request
    // strength (above 1 some models cannot be met).
    std::vector<double> mix(blend.materials.size());
    double total = 0;
    if (options.requestMixSize > 0) {
        // Picks are drawn with replacement, so a material picked twice adds both shares.
        for (int pick = 0; pick < options.requestMixSize; ++pick) {
            const int m = std::uniform_int_distribution<int>(0, options.materials - 1)(random);
            const double share = Uniform(random, 0, 1);
            mix[m] += share;
            total += share;
        }
    } else {
        for (double& share : mix) {
            share = Chance(random, 0.3) ? Uniform(random, 0, 1) : 0;
            total += share;
        }
    }
    // An empty draw falls back to the first material alone; this needs at least one material.
    if (total == 0) {
        mix[0] = total = 1;
    }
    const double amount = options.gradeMode ? 1.0 : Uniform(random, 1.0, 4.0);
    std::vector<double> held(nutrientCount, 0);
    for (std::size_t m = 0; m < mix.size(); ++m) {
        for (int k = 0; k < nutrientCount; ++k) {
            // held[k] is the share-weighted analysis times amount: UREA and MOP in equal shares
            // with amount 1 hold 0.23 N and 0.30 K.
            held[k] += mix[m] / total * amount * blend.materials[m].analysis[k];
        }
    }
    for (int k = 0; k < nutrientCount; ++k) {
        BlendDefinition::Nutrient& nutrient = blend.nutrients[k];
        // With the default requestStrength of 0.8, the factor lies between 0.48 and 0.88.
        const double strength = options.requestStrength * Uniform(random, 0.6, 1.1);
        const double level = RoundTo(held[k] * strength, 0.0001);
        const double roll = Uniform(random, 0, 1);
        // N, P and K, and every row when rangedAndEqualRows is off, are minimum rows; otherwise
        // 50% are minimums, 20% "L" rows with upper held × 1 to 2 and lower 0, 15% ranged "G" rows
        // and 15% "E" rows at exactly what the mix holds.
        if (!options.rangedAndEqualRows || k < 3 || roll < 0.5) {
            nutrient.lower = level;
        } else if (roll < 0.7) {
            nutrient.type = "L";
            nutrient.upper = RoundTo(held[k] * Uniform(random, 1.0, 2.0), 0.0001);
        } else if (roll < 0.85) {
            nutrient.lower = level;
            nutrient.upper = RoundTo(level + held[k] * Uniform(random, 0.0, 0.5), 0.0001);
        } else {
            nutrient.type = "E";
            nutrient.lower = nutrient.upper = RoundTo(held[k], 0.0001);
        }
    }
    return blend;
}

void BuildModel(const BlendDefinition& blend, TFUS& model) {
    const int n = static_cast<int>(blend.materials.size());
    const int k = static_cast<int>(blend.nutrients.size());
    model.SetLengths(n + 1, k + 1);
    model.InitLP();
    for (const BlendDefinition::Nutrient& nutrient : blend.nutrients) {
        // Nutrients go in as rows (first argument true), with the code as both code and name; the
        // setters after each AddData apply to that entry.
        model.AddData(true, "001", nutrient.code, nutrient.code, 0, 0, nutrient.type);
        model.SetBound(nutrient.type);
        model.SetLower(nutrient.lower);
        model.SetUpper(nutrient.upper);
    }
    for (const BlendDefinition::Material& material : blend.materials) {
        // Activities carry cost per ton / 2000, e.g. urea's 560 becomes 0.28.
        model.AddData(false, "001", material.code, material.name, material.costPerTon / 2000, 0,
                      "");
        model.SetLower(material.lower);
        model.SetUpper(material.upper);
    }
    model.InitLPData(false);
    // Seek selects the _WT entry, which no AddData call above adds, and SetBound then makes it an
    // equality.
    model.Seek("_WT");
    model.SetBound("E");
    for (int i = 0; i < n; ++i) {
        // SetBB takes the material and nutrient indexes in the order they were added; zero
        // analyses are skipped.
        for (int j = 0; j < k; ++j) {
            const double value = blend.materials[i].analysis[j];
            if (value != 0) {
                model.SetBB(i, j, value);
            }
        }
    }
    model.SetGrade(blend.gradeMode);
}

}  // namespace mixtal::lp::testing
