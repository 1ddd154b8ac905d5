// SPDX-License-Identifier: Apache-2.0
#include "workspace/CatalogueImport.h"

#include <map>
#include <optional>
#include <set>
#include <stdexcept>

#include "data/DataModule1.h"
#include "workspace/ItemRules.h"
#include "documents/Pricing.h"
#include "data/Schemas.h"
#include "lp/TFUS.h"
#include "workspace/TableRows.h"

namespace mixtal::workspace {

namespace {

using data::Table;
using data::Value;

// One catalogue material as the import needs it: the Fert row's values and the names of the
// ingredients it is derived from, in the From table's order.
struct Material {
    // The field name and value pairs of the Fert row the material was read from.
    RowValues fert;
    std::vector<std::string> sources;

    // A linear, case-insensitive search. An unknown field throws logic_error, which the
    // invalid_argument handler in ImportIncludedMaterials does not catch.
    Value Get(std::string_view field) const {
        for (const auto& [name, value] : fert) {
            if (data::EqualsNoCase(name, field))
                return value;
        }
        throw std::logic_error("the catalogue has no field " + std::string(field));
    }
    std::string Text(std::string_view field) const {
        const Value value = Get(field);
        // A null field reads as an empty string.
        return value.IsNull() ? std::string() : data::ValueToText(value);
    }
    // A null or non-numeric value counts as 0, and Flag is true for any non-zero value.
    double Number(std::string_view field) const { return Get(field).NumberOrNull().value_or(0); }
    bool Flag(std::string_view field) const { return Number(field) != 0; }
};

std::string Trimmed(const std::string& text) {
    // Only spaces are trimmed: "  AB " gives "AB", and a text of nothing but spaces gives an empty
    // string.
    const auto first = text.find_first_not_of(' ');
    if (first == std::string::npos)
        return {};
    return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

// Ingredient names of every catalogue material, each list in the From table's order.
std::map<std::string, std::vector<std::string>> DerivedFromNames(data::TDataModule1& module) {
    // A clone of From gains a text lookup field AIName, built on AI and the Active data set's ITEM
    // and NAME. Each From row then adds that name to the list of its ITEM, in row order.
    std::map<std::string, std::vector<std::string>> names;
    Table from("From");
    from.AddLookupField(
        {"AIName", data::FieldType::Text, 30, "AI", &module.ActiveClientDataSet, "ITEM", "NAME"});
    from.CloneCursor(module.FromClientDataSet);
    ForEachRow(from, [&] {
        names[from.FieldByName("ITEM").AsString()].push_back(from.FieldByName("AIName").AsString());
    });
    return names;
}

Material ReadMaterial(Table& fert, const std::map<std::string, std::vector<std::string>>& sources) {
    // A material with no From rows keeps an empty source list.
    Material material{CurrentRowValues(fert), {}};
    if (const auto found = sources.find(material.Text("ITEM")); found != sources.end()) {
        material.sources = found->second;
    }
    return material;
}

bool HasNutrients(const Material& material) {
    // True as soon as any model nutrient field is non-zero; null fields count as 0.
    for (const std::string_view field : kModelNutrientFields) {
        if (material.Number(field) != 0)
            return true;
    }
    return false;
}

// Moves to the row with these keys, or appends one; either way the row is in edit or insert.
void EditOrAppend(Table& table, const std::string& keyFields, const std::vector<Value>& keys) {
    // Key fields are given separated by semicolons, with values in the same order. After Append
    // the keys are still unset, which is why every writer sets them right after this call.
    if (table.Locate(keyFields, keys)) {
        table.Edit();
    } else {
        table.Append();
    }
}

void Set(Table& table, std::string_view field, const Value& value) {
    table.FieldByName(field).SetValue(value);
}

// The 62 analysis and property fields, by name: the three coatings as true/false, the rest as
// numbers.
void CopyAnalysis(Table& myFert, const Material& material) {
    // Nulls become false or 0, so every analysis field of the own row is overwritten.
    for (const data::FieldDef& field : data::schemas::AnalysisFields()) {
        if (field.type == data::FieldType::Bool) {
            Set(myFert, field.name, material.Flag(field.name));
        } else {
            Set(myFert, field.name, material.Number(field.name));
        }
    }
}

// ---- DoMy ----

void CheckImportable(const Material& material) {
    // The checks run in order, and the first failure is thrown as invalid_argument with a message
    // for the user: the code's problem, a name that is blank after trimming, then a first margin
    // price from PH that is not Ok.
    const std::string code = material.Text("ITEM");
    if (auto problem = ItemCodeProblem(code))
        throw std::invalid_argument(*problem);
    if (Trimmed(material.Text("NAME")).empty()) {
        throw std::invalid_argument("Material " + code + " has no name");
    }
    const double relativeValue = material.Number("PH");
    if (!documents::MarginAllPrices(relativeValue)[0].Ok()) {
        throw std::invalid_argument("Material " + code + " has no usable relative value");
    }
}

void WriteImportedSources(Table& mySource, const std::string& code, const Material& material) {
    // One row per source name, keyed by location, code and name. An existing row is reset to
    // PERCENT 0, an empty CAS and MixName false.
    for (const std::string& name : material.sources) {
        EditOrAppend(mySource, "LOC;ITEM;Name", {Value(kLocation), Value(code), Value(name)});
        Set(mySource, "LOC", kLocation);
        Set(mySource, "ITEM", code);
        Set(mySource, "AITEM", code);
        Set(mySource, "ITEMTYPE", "1");
        Set(mySource, "Name", name);
        Set(mySource, "PERCENT", 0.0);
        Set(mySource, "CAS", "");
        Set(mySource, "MixName", false);
        mySource.Post();
    }
}

void WriteImportedMaterial(Table& myFert, const std::string& code, const Material& material) {
    // Copies only the listed fields and the analysis, so other fields of an existing row keep
    // their values.
    EditOrAppend(myFert, "LOC;ITEM", {Value(kLocation), Value(code)});
    Set(myFert, "LOC", kLocation);
    Set(myFert, "ITEM", code);
    for (const char* field : {"UFTRS", "BagBlkLq"})
        Set(myFert, field, material.Get(field));
    for (const char* field : {"SOL32", "SOL77"})
        Set(myFert, field, material.Number(field));
    CopyAnalysis(myFert, material);
    myFert.Post();
}

void WriteImportedItem(Table& item, const std::string& code, const Material& material) {
    const std::string name = material.Text("NAME");
    // A blank mix name falls back to the name. Price1, Price2 and so on take the margin prices in
    // order, one field per level: three levels set Price1 to Price3. The weight field is always
    // 2000, and the item counts as fluid when WATER is above 0.
    std::string mixName = material.Text("MIXNAME");
    if (Trimmed(mixName).empty())
        mixName = name;
    const double relativeValue = material.Number("PH");
    const auto prices = documents::MarginAllPrices(relativeValue);

    EditOrAppend(item, "Loc;Item", {Value(kLocation), Value(code)});
    Set(item, "Loc", kLocation);
    Set(item, "Item", code);
    Set(item, "InventoryName", name);
    Set(item, "InvoiceName", name);
    Set(item, "FUSName", mixName);
    Set(item, "TYPE", "F");
    Set(item, "IsFluid", material.Number("WATER") > 0);
    for (const char* unit : {"InventoryUOM", "InvoiceUOM", "FUSUOM"})
        Set(item, unit, 0);
    Set(item, "FUSMixed", true);
    Set(item, "FUSCost", relativeValue);
    for (std::size_t level = 0; level < prices.size(); ++level) {
        Set(item, "Price" + std::to_string(level + 1), prices[level].price);
    }
    Set(item, "FUSLBS", 2000.0);
    Set(item, "Density", material.Number("DENSITY"));
    Set(item, "SPG", material.Number("SPG"));
    item.Post();
}

// Notes never stop an import; they are reported only for items that were written.
std::vector<std::string> ImportNotes(const Material& material) {
    const std::string code = material.Text("ITEM");
    std::vector<std::string> notes;
    if (!HasNutrients(material)) {
        notes.push_back(code + " has no nutrient analysis: in a blend it only adds weight");
    }
    if (Trimmed(material.Text("MIXNAME")).empty()) {
        notes.push_back(code + " has no mix name: its name is used instead");
    }
    if (material.Number("PH") == 0) {
        notes.push_back(code + " has no relative value: its cost and prices are 0");
    }
    return notes;
}

OwnRowsWriter WriterFor(data::TDataModule1& module, const WriteStepHook& stepHook) {
    // One writer covers the Item, MyFert and MySource data sets and journals to the file beside
    // Item's data.
    OwnRowsWriter writer(
        {module.ItemClientDataSet, module.MyFertClientDataSet, module.MySourceClientDataSet},
        ItemJournalFile(module));
    writer.SetStepHook(stepHook);
    return writer;
}

void Collect(ImportReport& report, ItemWriteReport written,
             const std::map<std::string, std::vector<std::string>>& notes) {
    // written is replaced as a whole, while the writer's failures are appended after those found
    // before writing. Notes follow the order of the written codes.
    report.written = std::move(written.written);
    report.failed.insert(report.failed.end(), written.failed.begin(), written.failed.end());
    for (const std::string& code : report.written) {
        if (const auto found = notes.find(code); found != notes.end()) {
            report.notes.insert(report.notes.end(), found->second.begin(), found->second.end());
        }
    }
}

// ---- Update Items ----

std::optional<Material> CatalogueMaterial(
    Table& fert, const std::string& code,
    const std::map<std::string, std::vector<std::string>>& sources) {
    // Locate moves the shared fert cursor. A code missing from the catalogue gives no material.
    if (!fert.Locate("ITEM", Value(code)))
        return std::nullopt;
    return ReadMaterial(fert, sources);
}

void WriteUpdatedSources(Table& mySource, const std::string& code, const Material& material) {
    // Only the keys and Name are set, so PERCENT, CAS and the other fields of an existing row are
    // kept.
    for (const std::string& name : material.sources) {
        EditOrAppend(mySource, "LOC;ITEM;Name", {Value(kLocation), Value(code), Value(name)});
        Set(mySource, "LOC", kLocation);
        Set(mySource, "ITEM", code);
        Set(mySource, "Name", name);
        mySource.Post();
    }
}

void WriteUpdatedMaterial(Table& myFert, const std::string& code, const Material& material) {
    // Compared with an import, this also copies USRGRADE and the SOL232 and SOL277 fields.
    EditOrAppend(myFert, "LOC;ITEM", {Value(kLocation), Value(code)});
    Set(myFert, "LOC", kLocation);
    Set(myFert, "ITEM", material.Text("ITEM"));
    for (const char* field : {"UFTRS", "BagBlkLq", "USRGRADE"})
        Set(myFert, field, material.Get(field));
    for (const char* field : {"SOL32", "SOL77", "SOL232", "SOL277"}) {
        Set(myFert, field, material.Number(field));
    }
    CopyAnalysis(myFert, material);
    myFert.Post();
}

void WriteUpdatedItem(Table& item, const lp::TFUS::DataType& activity,
                      const std::optional<Material>& material) {
    // Cost and price are scaled by InputScale: a Cost of 12.5 with an InputScale of 20 gives a
    // FUSCost of 250. Names, type and physical fields are set only when the catalogue has the
    // code; otherwise an existing row keeps them.
    const std::string& code = activity.Code;
    EditOrAppend(item, "Loc;Item", {Value(kLocation), Value(code)});
    Set(item, "Loc", kLocation);
    Set(item, "Item", code);
    Set(item, "FUSName", activity.Name);
    Set(item, "InvoiceUOM", static_cast<std::int64_t>(activity.UnitNum));
    Set(item, "FUSUOM", static_cast<std::int64_t>(activity.UnitNum));
    Set(item, "FUSCost", activity.Cost * activity.InputScale);
    Set(item, "Price1", activity.Price * activity.InputScale);
    Set(item, "Ticks", activity.InputScale);
    if (material) {
        Set(item, "InventoryName", material->Get("NAME"));
        Set(item, "InvoiceName", material->Get("NAME"));
        Set(item, "TYPE", material->Get("ITEMTYPE"));
        Set(item, "IsFluid", material->Number("WATER") > 0);
        Set(item, "Density", material->Number("DENSITY"));
        Set(item, "SPG", material->Number("SPG"));
        Set(item, "CCDB", material->Get("ITEM"));
    }
    item.Post();
}

}  // namespace

std::filesystem::path ItemJournalFile(const data::TDataModule1& module) {
    // The journal sits in the same folder as the Item data set's file.
    return module.ItemClientDataSet.FileName().parent_path() / OwnRowsWriter::kJournalName;
}

std::set<std::string> ItemCodes(data::TDataModule1& module) {
    // Only rows of this location count.
    std::set<std::string> codes;
    Table item("Item");
    item.CloneCursor(module.ItemClientDataSet);
    ForEachRow(item, [&] {
        if (item.FieldByName("Loc").AsString() == kLocation)
            codes.insert(item.FieldByName("Item").AsString());
    });
    return codes;
}

std::vector<std::string> TickedMaterialsThatAreItems(data::TDataModule1& module) {
    // Ticked Fert materials whose code is already an item here, in the Fert view's row order.
    const std::set<std::string> items = ItemCodes(module);
    std::vector<std::string> codes;
    Table fert("Fert");
    CloneView(fert, module.FertClientDataSet);
    ForEachRow(fert, [&] {
        const std::string code = fert.FieldByName("ITEM").AsString();
        if (fert.FieldByName("REPORT").AsBoolean() && items.count(code) > 0)
            codes.push_back(code);
    });
    return codes;
}

ImportReport ImportIncludedMaterials(data::TDataModule1& module, ExistingItems existing,
                                     const WriteStepHook& stepHook) {
    ImportReport report;
    Table fert("Fert");
    CloneView(fert, module.FertClientDataSet);
    const auto sources = DerivedFromNames(module);
    // With Keep, existing items are collected so they can be skipped. Otherwise the set stays
    // empty and every ticked material is rewritten.
    const std::set<std::string> items =
        existing == ExistingItems::Keep ? ItemCodes(module) : std::set<std::string>();

    std::vector<std::string> codes;
    std::map<std::string, Material> materials;
    std::map<std::string, std::vector<std::string>> notes;
    // Per ticked row: a kept item is only listed, a failed check is recorded, and the rest are
    // queued with their notes.
    ForEachRow(fert, [&] {
        if (!fert.FieldByName("REPORT").AsBoolean())
            return;
        Material material = ReadMaterial(fert, sources);
        const std::string code = material.Text("ITEM");
        if (items.count(code) > 0) {
            report.kept.push_back(code);
            return;
        }
        try {
            CheckImportable(material);
        } catch (const std::invalid_argument& problem) {
            report.failed.push_back({code, problem.what()});
            return;
        }
        notes[code] = ImportNotes(material);
        codes.push_back(code);
        materials.emplace(code, std::move(material));
    });
    // True only when no ticked material was queued, failed or kept.
    report.nothingToDo = codes.empty() && report.failed.empty() && report.kept.empty();

    // Runs once for each queued code, with the writer's cursors.
    auto write = [&materials](const std::string& code, OwnCursors& cursors) {
        const Material& material = materials.at(code);
        // The item's own rows first and the item last: the item appears only once its
        // analysis and sources are there.
        WriteImportedSources(cursors.mySource, code, material);
        WriteImportedMaterial(cursors.myFert, code, material);
        WriteImportedItem(cursors.item, code, material);
    };
    Collect(report, WriterFor(module, stepHook).Write(codes, write), notes);
    return report;
}

ImportReport UpdateItemsFromModel(data::TDataModule1& module, const lp::TFUS& model,
                                  const WriteStepHook& stepHook) {
    // Walks the model's ActC keys. Empty keys and keys without an ActRes entry are skipped
    // silently, while a code or name problem is recorded as a failure.
    ImportReport report;
    Table fert("Fert");
    fert.CloneCursor(module.FertClientDataSet);
    const auto sources = DerivedFromNames(module);

    std::vector<std::string> codes;
    // These point into model.ActRes, so the model must stay unchanged until Write returns.
    std::map<std::string, const lp::TFUS::DataType*> activities;
    for (const std::string& key : model.ActC) {
        const auto found = model.ActRes.find(key);
        if (key.empty() || found == model.ActRes.end())
            continue;
        const lp::TFUS::DataType& activity = found->second;
        if (auto problem = ItemCodeProblem(activity.Code)) {
            report.failed.push_back({activity.Code, *problem});
            continue;
        }
        if (auto problem = ItemNameProblem(activity.Code, activity.Name)) {
            report.failed.push_back({activity.Code, *problem});
            continue;
        }
        codes.push_back(activity.Code);
        activities.emplace(activity.Code, &activity);
    }
    report.nothingToDo = codes.empty() && report.failed.empty();

    auto write = [&](const std::string& code, OwnCursors& cursors) {
        // Catalogue-derived rows are written only when Fert holds the code. The item row is
        // written in either case.
        const std::optional<Material> material = CatalogueMaterial(fert, code, sources);
        if (material) {
            WriteUpdatedSources(cursors.mySource, code, *material);
            WriteUpdatedMaterial(cursors.myFert, code, *material);
        }
        WriteUpdatedItem(cursors.item, *activities.at(code), material);
    };
    // Updates produce no notes.
    Collect(report, WriterFor(module, stepHook).Write(codes, write), {});
    return report;
}

std::string ImportMessage(const ImportReport& report) {
    // Returns an empty string when nothing failed and there are no notes. Two failures and one
    // note give "2 items were not written:", a line for each failure, then the note.
    std::string message;
    if (!report.failed.empty()) {
        message = report.failed.size() == 1
                      ? "1 item was not written:"
                      : std::to_string(report.failed.size()) + " items were not written:";
        for (const ItemFailure& failure : report.failed) {
            message += "\n" + failure.item + ": " + failure.message;
        }
    }
    for (const std::string& note : report.notes) {
        message += (message.empty() ? "" : "\n") + note;
    }
    return message;
}

}  // namespace mixtal::workspace
