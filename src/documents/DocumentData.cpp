// SPDX-License-Identifier: Apache-2.0
#include "documents/DocumentData.h"

#include <algorithm>
#include <utility>

namespace mixtal::documents {

// Linear search in table order: when two rows share an Index the first wins. The pointer points
// into `units` and is only valid while that vector is left unchanged.
const UnitRow* FindUnit(const std::vector<UnitRow>& units, std::int32_t index) {
    const auto found = std::find_if(units.begin(), units.end(),
                                    [&](const UnitRow& row) { return row.Index == index; });
    return found == units.end() ? nullptr : &*found;
}

UnitWeightLookup UnitWeights(std::vector<UnitRow> units) {
    // The rows are moved into the lambda, so the lookup owns them and outlives the caller's
    // vector. An Index with no row gives nothing rather than a zero weight.
    return [units = std::move(units)](int unitIndex) -> std::optional<double> {
        const UnitRow* row = FindUnit(units, unitIndex);
        return row == nullptr ? std::nullopt : std::optional<double>(row->LBS);
    };
}

const MaterialSources* FindSources(const std::vector<MaterialSources>& sources,
                                   std::string_view item) {
    // Exact, case-sensitive comparison of the item code; the first entry with that code wins.
    const auto found = std::find_if(sources.begin(), sources.end(),
                                    [&](const MaterialSources& row) { return row.Item == item; });
    return found == sources.end() ? nullptr : &*found;
}

std::vector<const TagRow*> TagRowsOfLanguage(const std::vector<TagRow>& rows,
                                             std::string_view language) {
    std::vector<const TagRow*> chosen;
    for (const TagRow& row : rows) {
        if (EqualsIgnoringCase(row.Language, language)) {
            chosen.push_back(&row);
        }
    }
    // A stable sort keeps rows of equal NutNum in table order. The returned pointers refer into
    // `rows` and must not outlive it.
    std::stable_sort(chosen.begin(), chosen.end(),
                     [](const TagRow* a, const TagRow* b) { return a->NutNum < b->NutNum; });
    return chosen;
}

TagTexts TagTextsOfLanguage(const std::vector<TagRow>& rows, std::string_view language) {
    TagTexts texts;
    const std::pair<std::string_view, std::string*> fields[] = {
        {kBrandNameCode, &texts.BrandName},
        {kGuaranteedAnalysisCode, &texts.GuaranteedAnalysis},
        {kDerivedFromCode, &texts.DerivedFrom}};
    // Rows come in NutNum order and each matching row overwrites the text, so the last non-empty
    // row of a code wins. A row with an empty TagName leaves the English default.
    for (const TagRow* row : TagRowsOfLanguage(rows, language)) {
        for (const auto& [code, text] : fields) {
            if (EqualsIgnoringCase(row->Code, code) && !row->TagName.empty()) {
                *text = row->TagName;
            }
        }
    }
    return texts;
}

std::optional<std::string> TagLanguageOfItem(int item) {
    // Catches -1 (no selection) and any index past the five languages.
    if (item < 0 || item >= static_cast<int>(kTagLanguages.size())) {
        return std::nullopt;
    }
    return std::string(kTagLanguages[static_cast<std::size_t>(item)].Code);
}

// The code is inserted as given, with its case unchanged.
std::string TagLanguageFilter(std::string_view languageCode) {
    return "Language='" + std::string(languageCode) + "'";
}

}  // namespace mixtal::documents
