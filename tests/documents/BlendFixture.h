// SPDX-License-Identifier: Apache-2.0
#pragma once
// Small models for the document tests: one built from a material table and solved by the
// solver (the example blend of the golden files), and hand-made solutions for the edge cases,
// where levels are set directly so that a case shows exactly the numbers it is about; and the
// bytes of a printed document file.

#include <filesystem>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "documents/DocumentData.h"
#include "lp/TMPS.h"

namespace mixtal::documents::testing {

struct MaterialRow {
    std::string code;
    std::string name;
    std::string invoiceName;
    double costPerTon = 0;  // user units: per InputScale (2000 lb)
    double pricePerTon = 0;
    int unitNum = 0;
    std::map<std::string, double> analysis;  // restriction code -> fraction of the material
};

// A model in grade mode's shape: the restrictions in the order given, "_WT" last, the materials
// in the order given, "PRODUCT" last, every material with 1 in the weight row; GradeUsed is on.
lp::TMPS BuildModel(const std::vector<std::string>& restrictions,
                    const std::vector<MaterialRow>& materials);

// Sets levels directly (keys as in the model: "UREA", "_N", "PRODUCT") and marks the model as
// solved after one pivot, as a solve would leave it.
void SetSolution(lp::TFUS& model, const std::vector<std::pair<std::string, double>>& levels);

// The example blend: 10-20-10 with 1.5 % sulfur from urea, ammonium sulfate, DAP, potash and a
// dolomite filler, in grade mode (PRODUCT fixed at 1), solved by the solver.
lp::TMPS SolvedExampleBlend();

// A per-acre blend of urea, DAP and potash asked for the given pounds of N, P2O5 and K2O per
// acre: PRODUCT free, levels in hundreds of pounds per acre (a restriction's InputScale of 100),
// GradeUsed off, solved by the solver.
lp::TMPS SolvedPerAcreBlend(double nPounds, double pPounds, double kPounds);

// The table rows the documents of the example blend read: Units, the Tag rows of the five
// languages, the derived-from names, the store and a retail customer.
DocumentData ExampleDocumentData();

// Tag rows of the example in one language.
std::vector<TagRow> ExampleTagRows(const std::string& language);

// A file's bytes as they are, line ends included.
std::string ReadBytes(const std::filesystem::path& path);

}  // namespace mixtal::documents::testing
