#include "DocumentTables.h"

#include <map>
#include <string>

#include "DataModule1.h"
#include "Table.h"
#include "UFTRSData.h"

namespace mixtal::workspace {

namespace {

using data::Table;
using data::Value;

// Every row of a table in table order, whatever filter, order or link its cursor has.
class AllRows {
  public:
    explicit AllRows(Table& source) {
        if (source.Active()) {
            clone_.CloneCursor(source);
        }
    }
    int Count() const { return clone_.Active() ? clone_.RecordCount() : 0; }
    Value Get(int row, const char* field) const {
        const int index = clone_.FieldIndex(field);
        return index < 0 ? Value() : clone_.ValueAt(row + 1, index);
    }
    std::string Text(int row, const char* field) const {
        return data::ValueToText(Get(row, field));
    }
    double Number(int row, const char* field) const {
        return Get(row, field).NumberOrNull().value_or(0);
    }
    bool Flag(int row, const char* field) const {
        const Value value = Get(row, field);
        if (value.IsBool()) {
            return value.Bool();
        }
        return value.NumberOrNull().value_or(0) != 0;
    }

  private:
    Table clone_;
};

std::vector<documents::UnitRow> ReadUnits(Table& table) {
    const AllRows rows(table);
    std::vector<documents::UnitRow> units;
    for (int r = 0; r < rows.Count(); ++r) {
        units.push_back({static_cast<std::int32_t>(rows.Number(r, "Index")), rows.Text(r, "Unit"),
                         rows.Text(r, "Name"), rows.Number(r, "LBS")});
    }
    return units;
}

std::vector<documents::TagRow> ReadTag(Table& table) {
    const AllRows rows(table);
    std::vector<documents::TagRow> tag;
    for (int r = 0; r < rows.Count(); ++r) {
        documents::TagRow row;
        row.NutNum = static_cast<std::int32_t>(rows.Number(r, "NutNum"));
        row.Language = rows.Text(r, "Language");
        row.Code = rows.Text(r, "Code");
        row.TagName = rows.Text(r, "TagName");
        row.Suffix = rows.Text(r, "Suffix");
        row.Places = static_cast<std::int32_t>(rows.Number(r, "Places"));
        row.IsNutrient = rows.Flag(r, "IsNutrient");
        row.InSet = rows.Flag(r, "InSet");
        tag.push_back(std::move(row));
    }
    return tag;
}

// The items of location "001" with the names of their sources, in item table order.
std::vector<documents::MaterialSources> ReadSources(Table& items, Table& sources) {
    constexpr const char* kLocation = "001";
    std::map<std::string, std::vector<std::string>> namesByItem;
    const AllRows sourceRows(sources);
    for (int r = 0; r < sourceRows.Count(); ++r) {
        if (sourceRows.Text(r, "LOC") == kLocation) {
            namesByItem[sourceRows.Text(r, "ITEM")].push_back(sourceRows.Text(r, "Name"));
        }
    }
    std::vector<documents::MaterialSources> result;
    const AllRows itemRows(items);
    for (int r = 0; r < itemRows.Count(); ++r) {
        if (itemRows.Text(r, "Loc") != kLocation) {
            continue;
        }
        documents::MaterialSources entry;
        entry.Item = itemRows.Text(r, "Item");
        if (const auto found = namesByItem.find(entry.Item); found != namesByItem.end()) {
            entry.Names = found->second;
        }
        result.push_back(std::move(entry));
    }
    return result;
}

std::optional<documents::FirmRecord> ReadFirstStore(Table& firms) {
    const AllRows rows(firms);
    for (int r = 0; r < rows.Count(); ++r) {
        if (static_cast<std::int32_t>(rows.Number(r, "FirmType")) != documents::kStoreFirmType) {
            continue;
        }
        documents::FirmRecord firm;
        firm.FirmID = rows.Text(r, "FirmID");
        firm.FirmName = rows.Text(r, "FirmName");
        firm.FirmAddress = rows.Text(r, "FirmAddress");
        firm.FirmCity = rows.Text(r, "FirmCity");
        firm.FirmState = rows.Text(r, "FirmState");
        firm.FirmZipCode = rows.Text(r, "FirmZipCode");
        firm.FirmType = documents::kStoreFirmType;
        return firm;
    }
    return std::nullopt;
}

}  // namespace

DocumentTables::DocumentTables(data::TDataModule1* dataModule, data::TuData* tonnage)
    : dataModule_(dataModule), tonnage_(tonnage) {
    if (dataModule_ != nullptr) {
        Watch(dataModule_->UnitsClientDataSet);
        Watch(dataModule_->TagClientDataSet);
        Watch(dataModule_->ItemClientDataSet);
        Watch(dataModule_->MySourceClientDataSet);
    }
    if (tonnage_ != nullptr) {
        Watch(tonnage_->Firm);
    }
}

DocumentTables::~DocumentTables() {
    for (const auto& [table, id] : listeners_) {
        table->RemoveListener(id);
    }
}

void DocumentTables::Watch(data::Table& table) {
    const int id = table.AddListener([this](data::TableEvent event) {
        if (event == data::TableEvent::Opened || event == data::TableEvent::Closed ||
            event == data::TableEvent::DataChanged) {
            stale_ = true;
        }
    });
    listeners_.emplace_back(&table, id);
}

void DocumentTables::Refresh() {
    data_ = {};
    if (dataModule_ != nullptr) {
        data_.Units = ReadUnits(dataModule_->UnitsClientDataSet);
        data_.Tag = ReadTag(dataModule_->TagClientDataSet);
        data_.Sources =
            ReadSources(dataModule_->ItemClientDataSet, dataModule_->MySourceClientDataSet);
    }
    if (tonnage_ != nullptr) {
        data_.Store = ReadFirstStore(tonnage_->Firm);
    }
    stale_ = false;
}

const documents::DocumentData& DocumentTables::Data() {
    if (stale_) {
        Refresh();
    }
    return data_;
}

std::optional<double> DocumentTables::UnitLbs(int index) {
    if (const documents::UnitRow* unit = documents::FindUnit(Data().Units, index)) {
        return unit->LBS;
    }
    return std::nullopt;
}

}  // namespace mixtal::workspace
