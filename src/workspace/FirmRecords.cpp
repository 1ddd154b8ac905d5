/*
 * Copies firm rows into documents::FirmRecord values through one field reader: either the given
 * table's current row, or the first store found on a cloned, filtered cursor so the caller's view
 * and row stay put.
 */
#include "FirmRecords.h"

#include "Table.h"

namespace mixtal::workspace {

namespace {

documents::FirmRecord ReadRecord(data::Table& firm) {
    documents::FirmRecord record;
    record.FirmID = firm.FieldByName("FirmID").AsString();
    record.FirmName = firm.FieldByName("FirmName").AsString();
    record.FirmAddress = firm.FieldByName("FirmAddress").AsString();
    record.FirmCity = firm.FieldByName("FirmCity").AsString();
    record.FirmState = firm.FieldByName("FirmState").AsString();
    record.FirmZipCode = firm.FieldByName("FirmZipCode").AsString();
    record.FirmType = firm.FieldByName("FirmType").AsInteger();
    return record;
}

}  // namespace

std::optional<documents::FirmRecord> CurrentFirmRecord(data::Table& firm) {
    if (!firm.Active()) return std::nullopt;
    // Only an empty view in browse mode gives nothing; in edit or insert mode the row being typed
    // is read even if the view holds no saved rows.
    if (firm.State() == data::TableState::Browse && firm.IsEmpty()) return std::nullopt;
    return ReadRecord(firm);
}

std::optional<documents::FirmRecord> FirstStoreRecord(data::Table& firm) {
    if (!firm.Active()) return std::nullopt;
    data::Table stores("FirstStore");
    stores.CloneCursor(firm);
    stores.SetFilter("[FirmType] = " + std::to_string(documents::kStoreFirmType));
    stores.SetFiltered(true);
    if (stores.IsEmpty()) return std::nullopt;
    stores.First();
    return ReadRecord(stores);
}

}  // namespace mixtal::workspace
