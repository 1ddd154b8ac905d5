// SPDX-License-Identifier: Apache-2.0
#pragma once
// The command line's account of why a solve failed ("diagnosis") and of what each nutrient and
// material costs ("nutrient_costs", "material_ranges"), as JSON fields and as text lines.
// Values are in user units; infinite values are written as null.

#include <iosfwd>
#include <string>

#include "lp/Diagnosis.h"
#include "cli/Json.h"
#include "lp/Sensitivity.h"

namespace mixtal::cli {

// "diagnosis": {...} as one key and value of the object being written.
void WriteDiagnosisField(JsonWriter& json, const lp::Diagnosis& diagnosis);
// "nutrient_costs": [...], "material_ranges": [...] as two keys of the object being written.
void WriteSolutionCostFields(JsonWriter& json, const lp::SolutionCosts& costs);

// {"diagnosis": {...}} on its own.
std::string DiagnosisJson(const lp::Diagnosis& diagnosis);

// The diagnosis as lines of text under a heading.
void PrintDiagnosis(std::ostream& out, const lp::Diagnosis& diagnosis);

}  // namespace mixtal::cli
