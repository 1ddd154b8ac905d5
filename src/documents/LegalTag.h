// SPDX-License-Identifier: Apache-2.0
#pragma once
// The legal tag of a solved blend: grade, guaranteed analysis in the chosen language, the
// materials its nutrients are derived from, and the blending plant's name and address. Lines
// are laid out for a 52-column label.

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "documents/DocumentData.h"
#include "documents/RegionalSettings.h"
#include "lp/TFUS.h"

namespace mixtal::documents {

inline constexpr int kTagWidth = 52;
inline constexpr std::size_t kDottedNameWidth = 43;
inline constexpr int kInSetIndent = 5;
inline constexpr int kDerivedFromIndent = 2;
inline constexpr std::size_t kDerivedFromLineWidth = 49;
inline constexpr std::string_view kTagLocation = "001";

// Appends `text` indented by `indent` spaces; an indent of 0 or less centres the text in 52
// columns ((52 - length) / 2 spaces, none for a text of 51 characters or more).
void CenterLine(std::vector<std::string>& memo, std::string_view text, int indent = 0);

// One line of the guaranteed analysis: the Tag row and the percent it states, rounded down to
// the row's places.
struct Guarantee {
    const TagRow* row = nullptr;
    double percent = 0;
};

// What the tag states, as figures.
struct TagFigures {
    TagTexts texts;
    std::array<double, 3> grade{};  // N, P, K rounded down to whole percents
    std::vector<Guarantee> analysis;
    std::vector<std::string> derivedFrom;
};

// The figures of the tag; throws DocumentUnavailable as BuildLegalTag does.
TagFigures LegalTagFigures(lp::TFUS& solver, const DocumentData& data, std::string_view language);

// N-P-K of the blend, each Level / Product x 100 rounded down to a whole number: "10-20-10"; a
// missing restriction shows as 0. A guarantee never states more than the blend holds: 9.6 % is
// 9, while 9.9999999999 % (10 % after the arithmetic of a solve) is 10.
std::string GradeLine(lp::TFUS& solver, const RegionalSettings& settings);

// The guaranteed-analysis lines of the Tag rows of one language, in NutNum order: a row whose
// restriction is in the model, that is a nutrient and whose guarantee, rounded down to the row's
// places, is above 0 gives a dotted, centred line ("Total Nitrogen (N)...............10.00%")
// or, for an InSet row, an indented short one ("     1.50% Sulfur (S)").
std::vector<std::string> GuaranteedAnalysisLines(lp::TFUS& solver,
                                                 const std::vector<TagRow>& tagRows,
                                                 std::string_view language,
                                                 const RegionalSettings& settings);

// The source names of the materials in the blend (every slot whose share is one the documents
// list, kLeastListedShare, PRODUCT included), in model order; names are not de-duplicated, blank
// names are left out. Sets the model's Location to "001".
std::vector<std::string> DerivedFromNames(lp::TFUS& solver,
                                          const std::vector<MaterialSources>& sources);

// The derived-from lines, indent included: the heading ("Plant Nutrients derived from:" and a
// blank, or its translation), then the names separated by commas, wrapped so that heading plus
// names stay within 49 characters (the comma not counted). A name that alone is longer than a
// line is broken over lines of 49 characters. No lines for no names.
std::vector<std::string> DerivedFromLines(const std::vector<std::string>& names,
                                          std::string_view heading = TagTexts().DerivedFrom);

// The store's address lines, centred after three empty centred lines. No store record gives the
// same lines with empty values.
std::vector<std::string> StoreBlockLines(const std::optional<FirmRecord>& store);

// The legal tag; nothing when there is no solution. Throws DocumentUnavailable, naming the Tag
// table's file, when the Tag rows could not be read or the language has no nutrient rows: a tag
// without its guaranteed analysis is never built.
std::optional<std::vector<std::string>> BuildLegalTag(lp::TFUS& solver, const DocumentData& data,
                                                      std::string_view language,
                                                      const RegionalSettings& settings);

// Appends the tag without the store block to the file copy; false (nothing appended) when there
// is no solution. Throws as BuildLegalTag.
bool BuildFileTag(lp::TFUS& solver, const DocumentData& data, std::string_view language,
                  const RegionalSettings& settings, std::vector<std::string>& memo);

}  // namespace mixtal::documents
