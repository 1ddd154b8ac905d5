// SPDX-License-Identifier: Apache-2.0
#include "documents/LegalTag.h"

#include <algorithm>
#include <cctype>

#include "documents/DocumentErrors.h"
#include "documents/Pricing.h"
#include "documents/NumberDisplay.h"
#include "documents/SolvedModel.h"
#include "documents/TextColumns.h"

namespace mixtal::documents {

namespace {

constexpr int kValueDigits = 6;

std::string UpperAscii(std::string_view text) {
    std::string upper(text);
    for (char& c : upper) {
        // The cast to unsigned char keeps bytes above 127 from reaching std::toupper as negative
        // values, which the C library does not accept.
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    }
    return upper;
}

std::string RestrictionKey(std::string_view code) {
    // A Tag row's code is trimmed, upper-cased and prefixed with an underscore, so " n " and "N"
    // both look up "_N", the same keys GradeFigures asks for directly.
    return "_" + UpperAscii(TrimSpaces(code));
}

// Percent of the blend of a restriction, or nothing when the model has no such restriction.
std::optional<double> PercentOf(lp::TFUS& solver, const std::string& key, double product) {
    // Seek both tests for the key and positions the solver, so the GetLevel that follows reads
    // this restriction's level.
    if (!solver.Seek(key)) {
        return std::nullopt;
    }
    return PercentOfProduct(solver.GetLevel(), product);
}

// N, P and K of the blend, each Level / Product x 100 rounded down to a whole percent; 0 for a
// restriction the model does not have.
std::array<double, 3> GradeFigures(lp::TFUS& solver) {
    // Product is read once before the loop; each restriction's level is then taken as a percent of
    // it.
    const double product = solver.GetProduct();
    std::array<double, 3> grade{};
    const char* keys[] = {"_N", "_P", "_K"};
    for (std::size_t k = 0; k < grade.size(); ++k) {
        const std::optional<double> percent = PercentOf(solver, keys[k], product);
        // A missing restriction counts as 0 rather than failing; 14.99 % rounds down to 14, so the
        // grade never states more than the blend holds.
        grade[k] = percent ? RoundDown(*percent, 0) : 0;
    }
    return grade;
}

// Places of a Tag row as the number display accepts them.
int TagPlaces(const TagRow& row) {
    // Places come from the Tag table; clamping keeps any stored value in the range the number
    // display accepts, so -2 becomes 0.
    return std::clamp(row.Places, 0, kMaxDecimals);
}

void AppendAnalysisLine(const Guarantee& guarantee, const RegionalSettings& settings,
                        std::vector<std::string>& memo) {
    // The row pointer refers into the Tag vector that Guarantees walked, so that vector must
    // outlive every Guarantee built from it.
    const TagRow& row = *guarantee.row;
    const int places = TagPlaces(row);
    const std::string value = FormatFixed(guarantee.percent, kValueDigits, places, settings);
    // InSet rows skip the dotted layout: they sit 5 columns in, with the value, the row's own
    // Suffix, a blank and then the name.
    if (row.InSet) {
        CenterLine(memo, value + row.Suffix + " " + row.TagName, kInSetIndent);
        return;
    }
    // A whole value still reads as a percent with two decimals; the decimals are written with the
    // regional separator like every other number on the tag (".00%" in the United States).
    const std::string suffix = places != 0 ? row.Suffix : settings.decimalSeparator + "00%";
    // The name is padded with dots to 43 columns and the value follows directly; the whole line is
    // then centred in 52 columns because no indent is passed.
    CenterLine(memo, PadRightTo(row.TagName, kDottedNameWidth, '.') + value + suffix);
}

// "10-20-10" from the N, P and K figures.
std::string GradeText(const std::array<double, 3>& grade, const RegionalSettings& settings) {
    // Each figure uses 0 places, so the grade is three whole numbers joined by hyphens whatever
    // the decimal separator is.
    return FormatFixed(grade[0], kValueDigits, 0, settings) + "-" +
           FormatFixed(grade[1], kValueDigits, 0, settings) + "-" +
           FormatFixed(grade[2], kValueDigits, 0, settings);
}

std::string LanguageName(std::string_view code) {
    // Matching ignores case; an unknown code is returned as it stands, so the error message still
    // names the language that was asked for.
    for (const TagLanguage& language : kTagLanguages) {
        if (EqualsIgnoringCase(language.Code, code)) {
            return std::string(language.Name);
        }
    }
    return std::string(code);
}

bool IsNutrientRow(const TagRow& row) {
    // The same test picks the analysis lines in Guarantees and decides in CheckTagRows whether a
    // language has any nutrient rows at all.
    return row.IsNutrient && !row.Code.starts_with('#');
}

// The tag states what the blend holds by law; without the Tag rows it would state nothing.
void CheckTagRows(const DocumentData& data, std::string_view language) {
    // A Tag table that failed to load is reported with its own problem text before its rows are
    // looked at.
    if (data.TagProblem) {
        throw DocumentUnavailable("The legal tag cannot be built: " + *data.TagProblem);
    }
    const std::vector<const TagRow*> rows = TagRowsOfLanguage(data.Tag, language);
    // Only one nutrient row must exist here; Guarantees may still drop every row later, when its
    // restriction is absent or rounds down to 0.
    if (std::none_of(rows.begin(), rows.end(),
                     [](const TagRow* row) { return IsNutrientRow(*row); })) {
        throw DocumentUnavailable("The legal tag cannot be built: the Tag table " +
                                  data.TagFile + " has no nutrient rows in " +
                                  LanguageName(language));
    }
}

// Lines 1 to 9 of the tag: heading, grade, analysis, derived-from list.
void AppendTagBody(lp::TFUS& solver, const DocumentData& data, std::string_view language,
                   const RegionalSettings& settings, std::vector<std::string>& memo) {
    // All figures are gathered and the Tag rows checked before the first line is appended, so when
    // BuildFileTag throws, the file copy is left as it was.
    const TagFigures figures = LegalTagFigures(solver, data, language);
    CenterLine(memo, "");
    CenterLine(memo, figures.texts.BrandName);
    CenterLine(memo, GradeText(figures.grade, settings));
    CenterLine(memo, "");
    CenterLine(memo, figures.texts.GuaranteedAnalysis);
    for (const Guarantee& guarantee : figures.analysis) {
        AppendAnalysisLine(guarantee, settings, memo);
    }
    // CenterLine of an empty text yields 26 spaces, while this separator before the derived-from
    // list is a truly empty string.
    memo.emplace_back();
    for (std::string& line : DerivedFromLines(figures.derivedFrom, figures.texts.DerivedFrom)) {
        memo.push_back(std::move(line));
    }
}

std::string StoreCityLine(const FirmRecord& store) {
    // A store without any of the three gives an empty line rather than a stray ", ".
    if (IsBlank(store.FirmCity) && IsBlank(store.FirmState) && IsBlank(store.FirmZipCode)) {
        return {};
    }
    // Once any of the three is non-blank, the full city, comma, state and zip pattern is used.
    return store.FirmCity + ", " + store.FirmState + " " + store.FirmZipCode;
}

}  // namespace

void CenterLine(std::vector<std::string>& memo, std::string_view text, int indent) {
    if (indent <= 0) {
        // A 10-character text gets (52 - 10) / 2 = 21 spaces; a 53-character text gives -1 / 2,
        // which C++ truncates to 0, and longer texts give negative indents.
        indent = (kTagWidth - static_cast<int>(CharCount(text))) / 2;
    }
    // A negative indent would become a huge size_t in the string constructor, so it maps to an
    // empty prefix instead.
    std::string line =
        indent > 0 ? std::string(static_cast<std::size_t>(indent), ' ') : std::string();
    line.append(text);
    memo.push_back(std::move(line));
}

std::string GradeLine(lp::TFUS& solver, const RegionalSettings& settings) {
    return GradeText(GradeFigures(solver), settings);
}

std::vector<Guarantee> Guarantees(lp::TFUS& solver, const std::vector<TagRow>& tagRows,
                                  std::string_view language) {
    const double product = solver.GetProduct();
    std::vector<Guarantee> guarantees;
    for (const TagRow* row : TagRowsOfLanguage(tagRows, language)) {
        // A row is skipped when it is not a nutrient or when its "_CODE" restriction is absent;
        // rows keep the order TagRowsOfLanguage returns.
        if (!IsNutrientRow(*row) || !solver.Seek(RestrictionKey(row->Code))) {
            continue;
        }
        // On a 2-place row, 1.567 % is stated as 1.56, while 0.004 % rounds down to 0 and is
        // dropped below.
        const double percent =
            RoundDown(PercentOfProduct(solver.GetLevel(), product), TagPlaces(*row));
        // A guarantee of nothing is no guarantee.
        if (percent > 0) {
            guarantees.push_back({row, percent});
        }
    }
    return guarantees;
}

std::vector<std::string> GuaranteedAnalysisLines(lp::TFUS& solver,
                                                 const std::vector<TagRow>& tagRows,
                                                 std::string_view language,
                                                 const RegionalSettings& settings) {
    std::vector<std::string> lines;
    // These are the lines AppendTagBody writes, but CheckTagRows is not run, so a language without
    // nutrient rows simply gives no lines.
    for (const Guarantee& guarantee : Guarantees(solver, tagRows, language)) {
        AppendAnalysisLine(guarantee, settings, lines);
    }
    return lines;
}

TagFigures LegalTagFigures(lp::TFUS& solver, const DocumentData& data,
                           std::string_view language) {
    // The check runs before the solver is read; DerivedFromNames changes the model's Location, so
    // building the figures does as well.
    CheckTagRows(data, language);
    TagFigures figures;
    figures.texts = TagTextsOfLanguage(data.Tag, language);
    figures.grade = GradeFigures(solver);
    figures.analysis = Guarantees(solver, data.Tag, language);
    figures.derivedFrom = DerivedFromNames(solver, data.Sources);
    return figures;
}

std::vector<std::string> DerivedFromNames(lp::TFUS& solver,
                                          const std::vector<MaterialSources>& sources) {
    // The Location change stays in effect after return; ProductShares is built only after it is
    // set.
    solver.SetLocation(std::string(kTagLocation));
    std::vector<std::string> names;
    const ProductShares shares(solver);
    for (const std::string& code : solver.ActC) {
        // Each code of ActC is sought, and its Level, as a share of product, must reach
        // kLeastListedShare for its names to be listed.
        if (!solver.Seek(code) || shares.Of(solver.GetLevel()) < kLeastListedShare) {
            continue;
        }
        // A listed material without a sources entry adds nothing; the others add each non-blank
        // name in order, repeats kept.
        const MaterialSources* item = FindSources(sources, code);
        if (item == nullptr) {
            continue;
        }
        for (const std::string& name : item->Names) {
            if (!IsBlank(name)) {
                names.push_back(name);
            }
        }
    }
    return names;
}

std::vector<std::string> DerivedFromLines(const std::vector<std::string>& names,
                                          std::string_view heading) {
    std::vector<std::string> memo;
    if (names.empty()) {
        return memo;
    }
    // The heading is trimmed and followed by exactly one blank before the first name.
    std::string current = TrimSpaces(heading) + " ";
    std::size_t i = 0;
    while (i < names.size()) {
        bool added = false;
        // The width test counts the current line plus the next name; the comma is added after the
        // test, so commas are not counted against the 49.
        while (i < names.size() &&
               CharCount(current) + CharCount(names[i]) <= kDerivedFromLineWidth) {
            // No comma goes before the very first name (i is 0) or before the first name of a
            // fresh line (current is empty), so lines never end with a comma.
            if (!current.empty() && i > 0) {
                current += ",";
            }
            current += names[i];
            ++i;
            added = true;
        }
        // Reached only when not even one name fit; if the line held text it is flushed below and
        // the same name is retried on an empty line.
        if (!added && current.empty()) {
            // A name longer than a whole line: broken over full lines, its end left on the
            // current line for the next names to follow.
            std::string rest = names[i];
            ++i;
            while (CharCount(rest) > kDerivedFromLineWidth) {
                CenterLine(memo, FirstChars(rest, kDerivedFromLineWidth), kDerivedFromIndent);
                rest = AfterChars(rest, kDerivedFromLineWidth);
            }
            // The leftover piece becomes the current line, so the next name joins it after a
            // comma.
            current = rest;
            continue;
        }
        CenterLine(memo, current, kDerivedFromIndent);
        current.clear();
    }
    // The last, partly filled line is flushed after the loop.
    if (!current.empty()) {
        CenterLine(memo, current, kDerivedFromIndent);
    }
    return memo;
}

std::vector<std::string> StoreBlockLines(const std::optional<FirmRecord>& store) {
    // A missing store record becomes a default FirmRecord, so the block keeps its six lines
    // instead of vanishing.
    const FirmRecord firm = store.value_or(FirmRecord{});
    std::vector<std::string> memo;
    // Each spacer is CenterLine of an empty text, that is 26 spaces rather than an empty string.
    for (int blank = 0; blank < 3; ++blank) {
        CenterLine(memo, "");
    }
    CenterLine(memo, firm.FirmName);
    CenterLine(memo, firm.FirmAddress);
    CenterLine(memo, StoreCityLine(firm));
    return memo;
}

std::optional<std::vector<std::string>> BuildLegalTag(lp::TFUS& solver, const DocumentData& data,
                                                      std::string_view language,
                                                      const RegionalSettings& settings) {
    // HasSolution is tested before the Tag rows, so an unsolved model gives nothing and never
    // raises DocumentUnavailable.
    if (!HasSolution(solver)) {
        return std::nullopt;
    }
    std::vector<std::string> memo;
    AppendTagBody(solver, data, language, settings, memo);
    for (std::string& line : StoreBlockLines(data.Store)) {
        memo.push_back(std::move(line));
    }
    return memo;
}

bool BuildFileTag(lp::TFUS& solver, const DocumentData& data, std::string_view language,
                  const RegionalSettings& settings, std::vector<std::string>& memo) {
    // On false, memo is left exactly as passed in.
    if (!HasSolution(solver)) {
        return false;
    }
    AppendTagBody(solver, data, language, settings, memo);
    return true;
}

}  // namespace mixtal::documents
