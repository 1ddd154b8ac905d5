// SPDX-License-Identifier: Apache-2.0
#include "ItemsTestSupport.h"

#include <gmock/gmock.h>

#include <limits>
#include <stdexcept>

#include "workspace/CatalogueImport.h"

namespace mixtal::testing {

namespace {

// Installs the shipped data into one folder for the whole test process, on first use only.
// MIXTAL_HOME is set just for the install. If it throws, the static is not initialised and the
// next call tries again.
const std::filesystem::path& InstalledTemplate() {
    static TempFolder folder;
    static const bool installed = [] {
        ScopedEnv env("MIXTAL_HOME", folder.Path().string());
        workspace::Startup start({}, MIXTAL_TEST_DATA_DIR);
        if (!start.Installed() || !start.Messages().empty()) {
            throw std::runtime_error("the shipped data could not be installed for the tests");
        }
        return true;
    }();
    (void)installed;
    return folder.Path();
}

}  // namespace

// Each home gets its own copy of the installed tree instead of a fresh install.
ItemsHome::ItemsHome() {
    std::filesystem::copy(InstalledTemplate() / "TarvSoftware", home_.Path() / "TarvSoftware",
                          std::filesystem::copy_options::recursive);
}

// The hooks capture this and read autoOn on each call, so a test can flip the switch after
// construction. The ItemsWorkspace is made last, once start and solver exist.
ProgramRun::ProgramRun(bool autoSwitch) : autoOn(autoSwitch), start({}, MIXTAL_TEST_DATA_DIR) {
    workspace::ItemsHooks hooks;
    hooks.AutoSwitch = [this] { return autoOn; };
    hooks.ShowBuiltModel = [this] { ++modelsShown; };
    hooks.SetCurrentGroup = [this](const std::string& group) { currentGroup = group; };
    items = std::make_unique<workspace::ItemsWorkspace>(start.DataModule1(), start.uData(), solver,
                                                        hooks);
}

// Items are always located at 001.
bool ItemsTest::LocateItem(const std::string& code) {
    return Item().Locate("Loc;Item", {data::Value("001"), data::Value(code)});
}

void ItemsTest::ImportMaterials(const std::vector<std::string>& codes) {
    TickMaterials(Module().FertClientDataSet, codes);
    ASSERT_THAT(workspace::ImportIncludedMaterials(Module()).failed, ::testing::IsEmpty());
}

// Only symbolic links in the top folder are replaced. The target is resolved before the link is
// removed, since a removed link cannot be followed.
void MakeCatalogueOwn(const std::filesystem::path& communityFolder) {
    namespace fs = std::filesystem;
    for (const fs::directory_entry& entry : fs::directory_iterator(communityFolder)) {
        if (!entry.is_symlink())
            continue;
        const fs::path target = fs::canonical(entry.path());
        fs::remove(entry.path());
        fs::copy_file(target, entry.path());
    }
}

// Throws, naming the last key value and the table, when no row matches. Otherwise the row is
// edited, set and posted.
void SetField(data::Table& table, const std::string& keyFields, const std::vector<data::Value>& key,
              const std::string& field, const data::Value& value) {
    if (!table.Locate(keyFields, key)) {
        throw std::runtime_error("no row " + data::ValueToText(key.back()) + " in " + table.Name());
    }
    table.Edit();
    table.FieldByName(field).SetValue(value);
    table.Post();
}

// The clone lets the rows be changed without moving the cursor passed in. A code missing from the
// catalogue throws through SetField.
void TickMaterials(data::Table& fert, const std::vector<std::string>& codes, bool ticked) {
    data::Table all("Fert");
    all.CloneCursor(fert);
    for (const std::string& code : codes)
        SetField(all, "ITEM", {data::Value(code)}, "REPORT", ticked);
}

// Sets Hazardous true for listed codes and false for every other item. Rows already right are
// skipped, and listed codes with no item are ignored.
void IncludeOnly(data::Table& item, const std::vector<std::string>& codes) {
    data::Table all("Item");
    all.CloneCursor(item);
    for (all.First(); !all.Eof(); all.Next()) {
        const std::string code = all.FieldByName("Item").AsString();
        const bool wanted = std::find(codes.begin(), codes.end(), code) != codes.end();
        if (all.FieldByName("Hazardous").AsBoolean() == wanted)
            continue;
        all.Edit();
        all.FieldByName("Hazardous").SetBoolean(wanted);
        all.Post();
    }
}

// Reads by record number, from 1 to RecordCount, through ValueAt.
std::vector<std::string> Codes(data::Table& table, const std::string& field) {
    std::vector<std::string> codes;
    for (int row = 1; row <= table.RecordCount(); ++row) {
        codes.push_back(data::ValueToText(table.ValueAt(row, table.FieldIndex(field))));
    }
    return codes;
}

// Lower bound 1 on PRODUCT marks a grade request, so the upper bound is pinned to 1. Any other
// lower bound frees the product to any amount.
void ShowRequestMode(lp::TFUS& solver) {
    if (!solver.Seek("PRODUCT"))
        throw std::runtime_error("no PRODUCT");
    if (solver.GetLower() == 1) {
        solver.SetUpper(1);
    } else {
        solver.SetLower(0);
        solver.SetUpper(std::numeric_limits<double>::infinity());
    }
}

// The product is fixed at one unit, and each nutrient's lower bound is the percent over the row's
// scale: 10 with a scale of 100 gives 0.1. Upper bounds of the nutrients are not touched.
void RequestGrade(lp::TFUS& solver, double n, double p, double k) {
    if (!solver.Seek("PRODUCT"))
        throw std::runtime_error("no PRODUCT");
    solver.SetLower(1);
    solver.SetUpper(1);
    for (const auto& [key, percent] :
         std::map<std::string, double>{{"_N", n}, {"_P", p}, {"_K", k}}) {
        if (!solver.Seek(key))
            throw std::runtime_error("no " + key);
        solver.SetLower(percent / solver.GetScale());
    }
}

// The product is freed, and only the nutrients in the map get new lower bounds, such as 120 over a
// scale of 100 giving 1.2. Others keep their bounds.
void RequestPerAcre(lp::TFUS& solver, const std::map<std::string, double>& amounts) {
    if (!solver.Seek("PRODUCT"))
        throw std::runtime_error("no PRODUCT");
    solver.SetLower(0);
    solver.SetUpper(std::numeric_limits<double>::infinity());
    for (const auto& [key, amount] : amounts) {
        if (!solver.Seek(key))
            throw std::runtime_error("no " + key);
        solver.SetLower(amount / solver.GetScale());
    }
}

// Activities of ActC that Seek cannot find are left out of the map.
std::map<std::string, double> Levels(lp::TFUS& solver) {
    std::map<std::string, double> levels;
    for (const std::string& code : solver.ActC) {
        if (solver.Seek(code))
            levels[code] = solver.GetLevel();
    }
    return levels;
}

}  // namespace mixtal::testing
