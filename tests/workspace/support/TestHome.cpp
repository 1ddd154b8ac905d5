// SPDX-License-Identifier: Apache-2.0
#include "TestHome.h"

#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <system_error>

#include "data/ShippedData.h"
#include "TestSupport.h"
#include "lp/TextFile.h"

namespace mixtal::testing {

namespace {

namespace fs = std::filesystem;

// One installed catalogue per build tree; parallel test processes may race to install it, and
// the loser keeps the winner's copy.
fs::path CatalogueCache() {
    // The presence of "Units.cds" counts as a finished install; installs land in a private folder
    // and are renamed into place, so the cache folder never appears half filled to another
    // process.
    const fs::path cache = fs::path(MIXTAL_TEST_CACHE_DIR) / "Community";
    std::error_code ec;
    if (fs::exists(cache / "Units.cds", ec)) {
        return cache;
    }
    fs::create_directories(cache.parent_path(), ec);
    // Each process installs into its own folder named after its process id, so racing processes
    // never write the same files; a leftover of that name from an earlier run is removed first.
    const fs::path mine = cache.parent_path() / ("Community-" + std::to_string(::getpid()));
    fs::remove_all(mine, ec);
    data::InstallCommunity(SourceDataDir(), mine);
    // If another process renamed its copy into place first, this rename fails and sets ec; the
    // private copy is then deleted and the winner's cache is returned.
    fs::rename(mine, cache, ec);
    if (ec) {
        fs::remove_all(mine, ec);
    }
    return cache;
}

}  // namespace

fs::path SourceDataDir() {
    return MIXTAL_SOURCE_DATA_DIR;
}

// Each entry of the cache is copied into this home's freshly created Community folder.
TestHome::TestHome() : home_(std::make_unique<ScopedHome>()) {
    fs::create_directories(Community());
    for (const fs::directory_entry& entry : fs::directory_iterator(CatalogueCache())) {
        // A copy, not a link: the program writes to the catalogue (ticks, flags), and tests run
        // side by side must neither see nor disturb each other's writes.
        fs::copy_file(entry.path(), Community() / entry.path().filename());
    }
}

TestHome::~TestHome() = default;

const fs::path& TestHome::Root() const {
    return home_->Path();
}
fs::path TestHome::Shared() const {
    return home_->Shared();
}
fs::path TestHome::Community() const {
    return home_->Community();
}
fs::path TestHome::Company() const {
    return home_->Company();
}
fs::path TestHome::Example() const {
    return home_->Example();
}

void TestHome::PutGroup(const std::string& name, const std::string& text) const {
    fs::create_directories(Company());
    // The text is split into lines and written again by lp::WriteTextLines, so the file's line
    // ends come from that writer, not from the text given.
    std::vector<std::string> lines = lp::SplitTextLines(text);
    lp::WriteTextLines(Company() / (name + ".MPS"), lines);
}

void TestHome::CopyExampleGroup(const std::string& name) const {
    fs::create_directories(Company());
    // overwrite_existing lets a test copy a group again or replace one that PutGroup wrote.
    fs::copy_file(SourceDataDir() / "example" / "groups" / (name + ".MPS"),
                  Company() / (name + ".MPS"), fs::copy_options::overwrite_existing);
}

void TestHome::InstallExampleData() const {
    data::InstallExample(SourceDataDir(), Example());
}

std::vector<fs::path> TestHome::Files() const {
    std::vector<fs::path> files;
    // Paths are kept relative to Root and sorted, so two listings can be compared without
    // depending on directory iteration order.
    for (const fs::directory_entry& entry : fs::recursive_directory_iterator(Root())) {
        if (entry.is_regular_file() && !entry.is_symlink()) {
            files.push_back(fs::relative(entry.path(), Root()));
        }
    }
    std::sort(files.begin(), files.end());
    return files;
}

FormulateHarness::~FormulateHarness() {
    // The form is built from the program's solver and start data, so it is destroyed before the
    // program.
    form_.reset();
    program_.reset();
}

void FormulateHarness::Launch() {
    // A second Launch tears down the old form and program in the same order, then builds new ones
    // over the same folders and dialogs.
    form_.reset();
    program_.reset();
    program_ = std::make_unique<workspace::Program>(SourceDataDir());
    form_ = std::make_unique<workspace::TFormulateForm>(program_->Solver(), program_->Start(),
                                                        dialogs_);
    form_->FormCreate();
}

std::vector<std::string> ReadLines(const fs::path& file) {
    return lp::ReadTextLines(file);
}

}  // namespace mixtal::testing

namespace mixtal::testing {

namespace {

// Six decimals after rounding to six significant digits, as the model writer writes numbers.
std::string NumberField(double value) {
    // Example: 1234567 rounds through "%.6g" to 1234570, prints as "1234570.000000" and is cut to
    // "1234570.0000"; 662.5 prints as "662.500000" and is right-aligned in 12 columns, then three
    // spaces follow.
    char rounded[64];
    std::snprintf(rounded, sizeof rounded, "%.6g", value);
    char text[64];
    std::snprintf(text, sizeof text, "%.6f", std::strtod(rounded, nullptr));
    const std::string field = std::string(text).substr(0, 12);
    return std::string(12 - field.size(), ' ') + field + "   ";
}

std::string NameField(const std::string& text) {
    // Names are cut to eight characters and padded to a ten-column field.
    std::string field = text.substr(0, 8);
    return field + std::string(10 - field.size(), ' ');
}

std::string Flag(bool on) {
    return on ? "T   " : "F   ";
}

constexpr const char* kRuler = "*234567890123456789012345678901234567890123456789012345678901";

void ColumnLines(const std::string& code, std::vector<std::pair<std::string, double>> entries,
                 std::vector<std::string>& lines) {
    // Entries go two to a line; with an odd count the last line holds one entry and loses
    // NumberField's trailing three spaces. DAP's five entries (N, P, WT, COST, PRICE) take three
    // lines.
    for (std::size_t k = 0; k < entries.size(); k += 2) {
        std::string line =
            "    " + NameField(code) + NameField(entries[k].first) + NumberField(entries[k].second);
        if (k + 1 < entries.size()) {
            line += NameField(entries[k + 1].first) + NumberField(entries[k + 1].second);
        } else {
            line.erase(line.size() - 3);
        }
        lines.push_back(line);
    }
}

}  // namespace

TestModel TestModel::NPK() {
    TestModel model;
    // Each row keeps the defaults: type 'G', an infinite upper limit and a lower-limit request.
    model.rows = {{"N", "Nitrogen", 0.1}, {"P", "Phosphate", 0.1}, {"K", "Potash", 0.1}};
    model.materials = {
        {"UREA", "Urea", {{"N", 0.46}}, 530, 662.5},
        {"DAP", "DAP", {{"N", 0.18}, {"P", 0.46}}, 740, 925},
        {"MOPG", "Potash Gran", {{"K", 0.60}}, 435, 543.75},
        {"LIMEPC", "Pell Lime Calc", {}, 230, 287.5},
    };
    return model;
}

std::vector<std::string> TestModel::Lines() const {
    std::vector<std::string> lines{"NAME          " + name, "ROWS"};
    for (const Row& row : rows) {
        lines.push_back(std::string(" ") + row.type + "  " + row.code);
    }
    // WT is an equality row and COST and PRICE are free rows; WT gets no RHS line below.
    lines.insert(lines.end(), {" E  WT", " N  COST", " N  PRICE", "COLUMNS", kRuler});
    for (const Material& material : materials) {
        auto entries = material.analysis;
        entries.emplace_back("WT", 1.0);
        entries.emplace_back("COST", material.cost);
        entries.emplace_back("PRICE", material.price);
        ColumnLines(material.code, entries, lines);
    }
    // PRODUCT's weight of -1 in the WT row balances the materials' weights of 1 against the amount
    // of product.
    ColumnLines("PRODUCT", {{"WT", -1.0}, {"COST", 0.0}, {"PRICE", 0.0}}, lines);
    lines.push_back(kRuler);
    lines.push_back("RHS");
    for (const Row& row : rows) {
        // 'L' rows take their upper limit as right-hand side, other rows their lower; values not
        // above zero get no line, so each NPK row writes 0.1.
        const double value = row.type == 'L' ? row.upper : row.lower;
        if (value > 0) {
            lines.push_back("    " + NameField("RHS1") + NameField(row.code) + NumberField(value));
        }
    }
    bool ranges = false;
    for (const Row& row : rows) {
        // Only 'G' rows with a positive lower and a finite upper get a range of upper minus lower;
        // NPK's rows have infinite uppers, so no RANGES section is written.
        if (row.type == 'G' && row.lower > 0 && std::isfinite(row.upper)) {
            if (!ranges) {
                lines.push_back(kRuler);
                lines.push_back("RANGES");
                ranges = true;
            }
            lines.push_back("    " + NameField("RANGE1") + NameField(row.code) +
                            NumberField(row.upper - row.lower));
        }
    }
    lines.push_back("BOUNDS");
    // A lower bound is written only when positive, an upper only when finite. NPK materials write
    // neither; PRODUCT writes LO 1 and UP 1 in grade mode, but only UP 0 when StartOnTestBlend
    // zeroes both.
    auto bounds = [&lines](const std::string& code, double lower, double upper) {
        if (lower > 0) {
            lines.push_back(" LO " + NameField("BND1") + NameField(code) + NumberField(lower));
        }
        if (std::isfinite(upper)) {
            lines.push_back(" UP " + NameField("BND1") + NameField(code) + NumberField(upper));
        }
    };
    for (const Material& material : materials) {
        bounds(material.code, material.lower, material.upper);
    }
    bounds("PRODUCT", productLower, productUpper);
    lines.insert(lines.end(), {"ENDATA", "ROWSCALE", kRuler});
    // Each constraint row is written with its two request flags and a scale of 100; the WT row
    // that follows has scale 1 and no requests.
    for (const Row& row : rows) {
        lines.push_back("    " + NameField(row.code) + Flag(row.lowerRequest) +
                        Flag(row.upperRequest) + NumberField(100) + " 00 " + row.name);
    }
    lines.push_back("    " + NameField("WT") + Flag(false) + Flag(false) + NumberField(1) +
                    " 00 Weight");
    lines.insert(lines.end(), {"COLSCALE", kRuler});
    for (const Material& material : materials) {
        // Each material's scale defaults to 2000, and PRODUCT gets scale 1.
        lines.push_back("    " + NameField(material.code) + Flag(false) + Flag(false) +
                        NumberField(material.scale) + " 00 " + material.name);
    }
    lines.push_back("    " + NameField("PRODUCT") + Flag(false) + Flag(false) + NumberField(1) +
                    " 00 Product");
    lines.push_back("ENDSCALE");
    return lines;
}

std::string TestModel::Text() const {
    std::string text;
    // Every line, the last included, ends with CR LF.
    for (const std::string& line : Lines()) {
        text += line + "\r\n";
    }
    return text;
}

}  // namespace mixtal::testing
