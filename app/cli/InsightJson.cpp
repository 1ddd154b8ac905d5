// SPDX-License-Identifier: Apache-2.0
#include "cli/InsightJson.h"

#include <ostream>

namespace mixtal::cli {

namespace {

// Maps the side flag to the words of the "side" fields: true gives "at least", false gives "at
// most". Request diagnoses and nutrient costs both use it, so their sides read alike.
const char* SideWord(bool lower) {
    return lower ? "at least" : "at most";
}

// An empty optional becomes null rather than 0. A value that is present but infinite or NaN also
// becomes null, because JsonWriter::Number writes those as null.
void OptionalNumber(JsonWriter& json, const std::optional<double>& value) {
    if (value) {
        json.Number(*value);
    } else {
        json.Null();
    }
}

// Writes one request as an object with a fixed key order and no key of its own, so it must be
// called where the writer expects a value, here inside the "requests" array.
void WriteRequestDiagnosis(JsonWriter& json, const lp::RequestDiagnosis& item) {
    json.BeginObject();
    json.Key("code");
    json.String(item.code);
    json.Key("name");
    json.String(item.name);
    json.Key("side");
    json.String(SideWord(item.lower));
    json.Key("request");
    json.Boolean(item.request);
    json.Key("asked");
    json.Number(item.asked);
    json.Key("nearest");
    json.Number(item.nearest);
    json.Key("possible");
    json.Number(item.possible);
    json.Key("reach");
    // A request without a reach gets "reach": null, which a reader can tell apart from a reach of
    // 0.
    OptionalNumber(json, item.reach);
    json.Key("out_of_reach");
    json.Boolean(item.outOfReach);
    // Each of the two string lists becomes an array of strings; an empty list is written as [].
    json.Key("partners");
    json.BeginArray();
    for (const std::string& partner : item.partners) {
        json.String(partner);
    }
    json.EndArray();
    json.Key("reach_limits");
    json.BeginArray();
    for (const std::string& limit : item.reachLimits) {
        json.String(limit);
    }
    json.EndArray();
    json.Key("unit");
    json.String(item.unitText);
    json.Key("sentence");
    json.String(item.sentence);
    json.EndObject();
}

}  // namespace

// Writes the key "diagnosis" and its object into an object the caller has already opened and must
// still close. The "lines" array holds the same texts that PrintDiagnosis prints, so the JSON and
// text outputs give the same account.
void WriteDiagnosisField(JsonWriter& json, const lp::Diagnosis& diagnosis) {
    json.Key("diagnosis");
    json.BeginObject();
    json.Key("status");
    json.String(lp::DiagnosisStatusWord(diagnosis.status));
    json.Key("summary");
    json.String(diagnosis.summary);
    json.Key("requests");
    json.BeginArray();
    for (const lp::RequestDiagnosis& item : diagnosis.requests) {
        WriteRequestDiagnosis(json, item);
    }
    json.EndArray();
    json.Key("nearest_blend");
    json.BeginArray();
    for (const lp::DiagnosisBlendLine& line : diagnosis.nearestBlend) {
        json.BeginObject();
        json.Key("code");
        json.String(line.code);
        json.Key("name");
        json.String(line.name);
        json.Key("level");
        json.Number(line.level);
        json.Key("amount");
        json.Number(line.amount);
        json.EndObject();
    }
    json.EndArray();
    json.Key("nearest_objective");
    // The objective is only reported when a nearest blend is listed. With zero blend lines the
    // output is "nearest_objective": null, whatever nearestObjective holds.
    if (diagnosis.nearestBlend.empty()) {
        json.Null();
    } else {
        json.Number(diagnosis.nearestObjective);
    }
    json.Key("lines");
    json.BeginArray();
    for (const std::string& line : diagnosis.Lines()) {
        json.String(line);
    }
    json.EndArray();
    json.EndObject();
}

// Writes blend_cost, blend_cost_unit, nutrient_costs and material_ranges into the object the
// caller has open; every value comes from `costs` as given.
void WriteSolutionCostFields(JsonWriter& json, const lp::SolutionCosts& costs) {
    json.Key("blend_cost");
    json.Number(costs.blendCost);
    json.Key("blend_cost_unit");
    json.String(costs.blendCostUnit);
    json.Key("nutrient_costs");
    json.BeginArray();
    for (const lp::NutrientCost& nutrient : costs.nutrients) {
        json.BeginObject();
        json.Key("code");
        json.String(nutrient.code);
        json.Key("name");
        json.String(nutrient.name);
        json.Key("side");
        json.String(SideWord(nutrient.lower));
        json.Key("asked");
        json.Number(nutrient.asked);
        json.Key("level");
        json.Number(nutrient.level);
        json.Key("cost_per_unit");
        OptionalNumber(json, nutrient.costPerUnit);
        json.Key("valid_for");
        json.Number(nutrient.validFor);
        json.Key("unit");
        json.String(nutrient.unitText);
        json.EndObject();
    }
    json.EndArray();
    json.Key("material_ranges");
    json.BeginArray();
    for (const lp::MaterialRange& material : costs.materials) {
        json.BeginObject();
        json.Key("code");
        json.String(material.code);
        json.Key("name");
        json.String(material.name);
        json.Key("used");
        json.Boolean(material.used);
        json.Key("amount");
        json.Number(material.amount);
        json.Key("cost");
        json.Number(material.cost);
        json.Key("enter_cost");
        // A used material always gets "enter_cost": null. An unused one gets enterCost, which is
        // itself null when it is empty.
        OptionalNumber(json, material.used ? std::nullopt : material.enterCost);
        json.Key("cost_low");
        // The reverse of enter_cost: only a used material gets a cost range. So a material object
        // never carries both enter_cost and cost_low/cost_high as numbers.
        OptionalNumber(json,
                       material.used ? std::optional<double>(material.lowCost) : std::nullopt);
        json.Key("cost_high");
        OptionalNumber(json,
                       material.used ? std::optional<double>(material.highCost) : std::nullopt);
        json.EndObject();
    }
    json.EndArray();
}

// The writer is local, so each call starts from empty text with no comma pending. The result is
// one complete object such as {"diagnosis": {...}}.
std::string DiagnosisJson(const lp::Diagnosis& diagnosis) {
    JsonWriter json;
    json.BeginObject();
    WriteDiagnosisField(json, diagnosis);
    json.EndObject();
    return json.Text();
}

// Prints the lines as they are, one per line, with no JSON escaping.
void PrintDiagnosis(std::ostream& out, const lp::Diagnosis& diagnosis) {
    out << "---- Diagnosis ----\n";
    for (const std::string& line : diagnosis.Lines()) {
        out << line << '\n';
    }
}

}  // namespace mixtal::cli
