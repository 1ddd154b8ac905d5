// SPDX-License-Identifier: Apache-2.0
#include "workspace/DocumentTables.h"

#include <charconv>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>

#include "data/DataModule1.h"
#include "data/Table.h"
#include "data/UFTRSData.h"
#include "lp/NumberText.h"

namespace mixtal::workspace {

namespace {

using data::Table;
using data::Value;

// The location every own table row of this program carries.
constexpr const char* kLocation = "001";

std::string TextOf(const Value& value) {
    return data::ValueToText(value);
}

// A null or non-numeric value reads as 0.
double NumberOf(const Value& value) {
    return value.NumberOrNull().value_or(0);
}

// Booleans are taken as they are; anything else is true when its number is not 0, so null reads
// false.
bool FlagOf(const Value& value) {
    return value.IsBool() ? value.Bool() : NumberOf(value) != 0;
}

// The cast truncates toward zero: 2.9 gives 2 and -1.5 gives -1.
std::int32_t IntegerOf(const Value& value) {
    return static_cast<std::int32_t>(NumberOf(value));
}

// Every row of a table in table order through a cursor of its own, whatever filter, order,
// link or current row the table's own cursor has. A closed table has no rows.
class AllRows {
  public:
    // Only an open table is cloned; the clone of a closed one stays closed, which Count turns into
    // zero rows.
    explicit AllRows(Table& source) {
        if (source.Active()) {
            clone_.CloneCursor(source);
        }
    }
    int Count() const { return clone_.Active() ? clone_.RecordCount() : 0; }
    // A field the file does not hold reads as null.
    Value Get(int row, const char* field) const {
        const int index = clone_.FieldIndex(field);
        // Rows are 0-based for callers while ValueAt counts from 1, hence row + 1.
        return index < 0 ? Value() : clone_.ValueAt(row + 1, index);
    }
    std::string Text(int row, const char* field) const { return TextOf(Get(row, field)); }

  private:
    Table clone_;
};

// Takes a field getter so the same mapping serves a cloned row (ReadStoreFirm) and the live cursor
// (ReadCurrentFirm).
documents::FirmRecord FirmOf(const std::function<Value(const char*)>& get) {
    documents::FirmRecord firm;
    firm.FirmID = TextOf(get("FirmID"));
    firm.FirmName = TextOf(get("FirmName"));
    firm.FirmAddress = TextOf(get("FirmAddress"));
    firm.FirmCity = TextOf(get("FirmCity"));
    firm.FirmState = TextOf(get("FirmState"));
    firm.FirmZipCode = TextOf(get("FirmZipCode"));
    firm.FirmType = IntegerOf(get("FirmType"));
    return firm;
}

// A unit number kept as text (the Units table's "MT"); nothing when it is empty or no number.
std::optional<std::int32_t> UnitIndexOf(const std::string& text) {
    std::int32_t index = 0;
    const std::string trimmed = lp::Trim(text);
    const auto [end, error] = std::from_chars(trimmed.data(), trimmed.data() + trimmed.size(), index);
    // The whole trimmed text must be the number: " 12 " gives 12, while "12a", "+3" and an empty
    // text give nothing.
    if (trimmed.empty() || error != std::errc{} || end != trimmed.data() + trimmed.size()) {
        return std::nullopt;
    }
    return index;
}

// Why the Tag table gave no rows: the file missing or unreadable, with what the start-up found.
std::optional<std::string> TagTableProblem(const data::TDataModule1& module) {
    const Table& tag = module.TagClientDataSet;
    // An open table is no problem here, even when it holds no rows.
    if (tag.Active()) {
        return std::nullopt;
    }
    const std::string file = tag.FileName().string();
    const std::string name = tag.FileName().filename().string();
    // The start-up message already names the file: say it once.
    for (const std::string& message : module.StartupMessages()) {
        // Messages are checked in start-up order and the first that names the file wins; within a
        // message, one beginning with the full path is kept whole.
        if (!file.empty() && message.starts_with(file + ": ")) {
            return "the Tag table " + message;
        }
        if (!name.empty() && message.find(name) != std::string::npos) {
            return "the Tag table " + file + " is not open (" + message + ")";
        }
    }
    // With no matching message the table's file is named, or "Tag.cds" when it has none.
    return "the Tag table " + (file.empty() ? std::string("Tag.cds") : file) + " is not open";
}

}  // namespace

std::vector<documents::UnitRow> ReadUnitRows(Table& units) {
    const AllRows rows(units);
    std::vector<documents::UnitRow> result;
    // One UnitRow per record of the whole table; a unit whose MT text is not a whole number gets
    // no MT index.
    result.reserve(static_cast<std::size_t>(rows.Count()));
    for (int r = 0; r < rows.Count(); ++r) {
        result.push_back({IntegerOf(rows.Get(r, "Index")), rows.Text(r, "Unit"),
                          rows.Text(r, "Name"), NumberOf(rows.Get(r, "LBS")),
                          UnitIndexOf(rows.Text(r, "MT"))});
    }
    return result;
}

std::vector<documents::TagRow> ReadTagRows(Table& tag) {
    const AllRows rows(tag);
    std::vector<documents::TagRow> result;
    result.reserve(static_cast<std::size_t>(rows.Count()));
    for (int r = 0; r < rows.Count(); ++r) {
        documents::TagRow row;
        row.NutNum = IntegerOf(rows.Get(r, "NutNum"));
        row.Language = rows.Text(r, "Language");
        row.Code = rows.Text(r, "Code");
        row.TagName = rows.Text(r, "TagName");
        row.Suffix = rows.Text(r, "Suffix");
        row.Places = IntegerOf(rows.Get(r, "Places"));
        row.IsNutrient = FlagOf(rows.Get(r, "IsNutrient"));
        row.InSet = FlagOf(rows.Get(r, "InSet"));
        result.push_back(std::move(row));
    }
    return result;
}

std::vector<documents::MaterialSources> ReadMaterialSources(Table& item, Table& myFert,
                                                            Table& mySource) {
    // Items that own a MyFert row at location "001"; only these may carry source names.
    std::set<std::string> itemsWithMaterial;
    const AllRows fertRows(myFert);
    for (int r = 0; r < fertRows.Count(); ++r) {
        if (fertRows.Text(r, "LOC") == kLocation) {
            itemsWithMaterial.insert(fertRows.Text(r, "ITEM"));
        }
    }
    // Source names per item, in the source table's order and with duplicates kept.
    std::map<std::string, std::vector<std::string>> namesByItem;
    const AllRows sourceRows(mySource);
    for (int r = 0; r < sourceRows.Count(); ++r) {
        if (sourceRows.Text(r, "LOC") == kLocation) {
            namesByItem[sourceRows.Text(r, "ITEM")].push_back(sourceRows.Text(r, "Name"));
        }
    }
    std::vector<documents::MaterialSources> result;
    const AllRows itemRows(item);
    // One entry per item row of location "001", in table order, even when it has no sources; other
    // locations are skipped.
    for (int r = 0; r < itemRows.Count(); ++r) {
        if (itemRows.Text(r, "Loc") != kLocation) {
            continue;
        }
        documents::MaterialSources entry;
        entry.Item = itemRows.Text(r, "Item");
        // A Density without a number stays empty rather than reading 0.
        entry.Density = itemRows.Get(r, "Density").NumberOrNull();
        const auto names = namesByItem.find(entry.Item);
        // Names are attached only when the item has both a material row and at least one source
        // row.
        if (itemsWithMaterial.count(entry.Item) != 0 && names != namesByItem.end()) {
            entry.Names = names->second;
        }
        result.push_back(std::move(entry));
    }
    return result;
}

std::optional<documents::FirmRecord> ReadStoreFirm(Table& firm) {
    const AllRows rows(firm);
    for (int r = 0; r < rows.Count(); ++r) {
        // The first row in table order with the store firm type is taken, whatever the Firm cursor
        // shows; none, or a closed table, gives nothing.
        if (IntegerOf(rows.Get(r, "FirmType")) == documents::kStoreFirmType) {
            return FirmOf([&](const char* field) { return rows.Get(r, field); });
        }
    }
    return std::nullopt;
}

std::optional<documents::FirmRecord> ReadCurrentFirm(Table& firm) {
    if (!firm.Active()) {
        return std::nullopt;
    }
    // A row being edited or inserted counts even in an empty table, and its unposted values are
    // read.
    const bool editing =
        firm.State() == data::TableState::Edit || firm.State() == data::TableState::Insert;
    if (!editing && firm.RecordCount() == 0) {
        return std::nullopt;
    }
    return FirmOf([&](const char* field) {
        const std::optional<data::Field> found = firm.FindField(field);
        // A field the table lacks reads as null.
        return found ? found->AsValue() : Value();
    });
}

documents::DocumentData ReadDocumentData(data::TDataModule1* dataModule, data::TuData* tonnage) {
    documents::DocumentData result;
    // Either pointer may be null; its part of the result keeps its defaults.
    if (dataModule != nullptr) {
        result.Units = ReadUnitRows(dataModule->UnitsClientDataSet);
        result.Tag = ReadTagRows(dataModule->TagClientDataSet);
        result.TagFile = dataModule->TagClientDataSet.FileName().string();
        result.TagProblem = TagTableProblem(*dataModule);
        result.Sources =
            ReadMaterialSources(dataModule->ItemClientDataSet, dataModule->MyFertClientDataSet,
                                dataModule->MySourceClientDataSet);
    }
    if (tonnage != nullptr) {
        result.Store = ReadStoreFirm(tonnage->Firm);
        result.Customer = ReadCurrentFirm(tonnage->Firm);
    }
    return result;
}

DocumentTables::DocumentTables(data::TDataModule1* dataModule, data::TuData* tonnage)
    : dataModule_(dataModule), tonnage_(tonnage) {
    // Each table that Refresh reads is watched, so a change to any of them marks the data stale.
    if (dataModule_ != nullptr) {
        Watch(dataModule_->UnitsClientDataSet);
        Watch(dataModule_->TagClientDataSet);
        Watch(dataModule_->ItemClientDataSet);
        Watch(dataModule_->MyFertClientDataSet);
        Watch(dataModule_->MySourceClientDataSet);
    }
    if (tonnage_ != nullptr) {
        Watch(tonnage_->Firm);
    }
}

DocumentTables::~DocumentTables() {
    // The listeners capture this object, so they are removed here; every watched table must still
    // exist at this point.
    for (const auto& [table, id] : listeners_) {
        table->RemoveListener(id);
    }
}

void DocumentTables::Watch(Table& table) {
    const int id = table.AddListener([this](data::TableEvent event) {
        // Any other event leaves the cached data as it is.
        if (event == data::TableEvent::Opened || event == data::TableEvent::Closed ||
            event == data::TableEvent::DataChanged) {
            stale_ = true;
        }
    });
    listeners_.emplace_back(&table, id);
}

void DocumentTables::Refresh() {
    // The tonnage part is read separately: the store firm is cached with the rest, while the
    // customer is left to Data.
    data_ = ReadDocumentData(dataModule_, nullptr);
    if (tonnage_ != nullptr) {
        data_.Store = ReadStoreFirm(tonnage_->Firm);
    }
    stale_ = false;
}

const documents::DocumentData& DocumentTables::Data() {
    if (stale_) {
        Refresh();
    }
    // The current firm is read again on every call, since it follows the Firm cursor's row, which
    // the cached copy does not track; the returned reference is overwritten by the next call.
    data_.Customer = tonnage_ != nullptr ? ReadCurrentFirm(tonnage_->Firm) : std::nullopt;
    return data_;
}

std::optional<double> DocumentTables::UnitLbs(int index) {
    // Goes through Data, so a stale cache is refreshed first; an index FindUnit does not find
    // gives nothing.
    if (const documents::UnitRow* unit = documents::FindUnit(Data().Units, index)) {
        return unit->LBS;
    }
    return std::nullopt;
}

}  // namespace mixtal::workspace
