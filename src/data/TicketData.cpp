// SPDX-License-Identifier: Apache-2.0
#include "data/TicketData.h"

#include <algorithm>

#include "data/FileNames.h"
#include "data/Schemas.h"
#include "data/StoreError.h"

namespace mixtal::data {

namespace {

using Compare = ReadRange::Compare;

// Both key fields must match, so each ticket table is opened on the rows of that one ticket and
// not read whole.
ReadRange KeyRange(const TicketKey& key) {
    ReadRange range;
    range.Where("StoreID", Compare::Equal, key.StoreID)
        .Where("TicketNo", Compare::Equal, key.Number);
    return range;
}

// A cursor over one table of the ticket tables, opened on a range of its rows. Read only, a table
// not made yet shows no rows.
class RangeCursor {
  public:
    // The range is set before OpenOrEmpty so the table opens on only those rows. readOnly defaults
    // to false, and the cursors Sell writes through rely on that default; the reading paths pass
    // readOnly_ through instead.
    RangeCursor(const std::string& folder, const TableSchema& schema, ReadRange range,
                bool readOnly = false)
        : table_(schema.table) {
        table_.SetFieldDefs(schema.fields);
        table_.SetFileName(folder + schema.fileName);
        table_.SetReadRange(std::move(range));
        table_.SetReadOnly(readOnly);
        table_.OpenOrEmpty();
    }
    Table& operator*() { return table_; }
    Table* operator->() { return &table_; }

  private:
    Table table_;
};

// The highest ticket number a table holds for the store, 0 for none.
int HighestNumber(const std::string& folder, const TableSchema& schema,
                  const std::string& storeID) {
    // Ordered by TicketNo descending with a limit of 1, the range holds at most the store's top
    // row. For example, with tickets 1 to 17 stored, the single row read is 17 and the answer is
    // 17.
    ReadRange range;
    range.Where("StoreID", Compare::Equal, storeID);
    range.orderFields = {"TicketNo"};
    range.descending = true;
    range.limit = 1;
    RangeCursor rows(folder, schema, std::move(range));
    return rows->IsEmpty() ? 0 : rows->FieldByName("TicketNo").AsInteger();
}

// Index i of the analysis goes to the field named kTicketNutrients[i]. ReadAnalysis walks the same
// array, so writing and reading always agree on which value is which nutrient.
void SetAnalysis(Table& table, const TicketAnalysis& analysis) {
    for (std::size_t i = 0; i < kTicketNutrients.size(); ++i)
        table.FieldByName(kTicketNutrients[i]).SetFloat(analysis[i]);
}

TicketAnalysis ReadAnalysis(Table& table) {
    TicketAnalysis analysis{};
    for (std::size_t i = 0; i < kTicketNutrients.size(); ++i)
        analysis[i] = table.FieldByName(kTicketNutrients[i]).AsFloat();
    return analysis;
}

// A new row of a ticket table, for the ticket of that key.
void AppendTicketRow(Table& table, const TicketKey& key) {
    // The key fields go on every row of every ticket table so that KeyRange finds them later. The
    // caller fills the other fields and posts the row.
    table.Append();
    table.FieldByName("StoreID").SetString(key.StoreID);
    table.FieldByName("TicketNo").SetInteger(key.Number);
}

// The ticket's own row; Sell posts it last of all. Materials stores the line count so Headers and
// the tonnage build can use it without opening TicketLines.
void WriteHeader(Table& table, const TicketKey& key, const Sale& sale) {
    const TicketCustomer& customer = sale.Customer;
    AppendTicketRow(table, key);
    table.FieldByName("SoldAt").SetDateTime(sale.SoldAt);
    table.FieldByName("CustomerID").SetString(customer.FirmID);
    table.FieldByName("CustomerType").SetInteger(customer.FirmType);
    table.FieldByName("CustomerName").SetString(customer.Name);
    table.FieldByName("CustomerAddress").SetString(customer.Address);
    table.FieldByName("CustomerCity").SetString(customer.City);
    table.FieldByName("CustomerState").SetString(customer.State);
    table.FieldByName("CustomerZip").SetString(customer.Zip);
    table.FieldByName("CustomerCounty").SetString(customer.County);
    table.FieldByName("CustomerUse").SetInteger(customer.Use);
    table.FieldByName("GroupName").SetString(sale.Group);
    table.FieldByName("Mode").SetString(sale.Mode);
    table.FieldByName("Request").SetString(sale.Request);
    table.FieldByName("Grade").SetString(sale.Grade);
    table.FieldByName("OrderSize").SetFloat(sale.OrderSize);
    table.FieldByName("Rate").SetInteger(sale.Rate);
    table.FieldByName("Tons").SetFloat(sale.Tons);
    table.FieldByName("Language").SetString(sale.Language);
    table.FieldByName("Cost").SetFloat(sale.Cost);
    table.FieldByName("Total").SetFloat(sale.Total);
    table.FieldByName("FertCode").SetInteger(sale.FertCode);
    table.FieldByName("Container").SetInteger(sale.Container);
    table.FieldByName("Materials").SetInteger(static_cast<std::int64_t>(sale.Lines.size()));
    SetAnalysis(table, sale.Analysis);
    table.Post();
}

// Reads the current row only. The customer's StoreID is taken from the row's StoreID key field,
// since the header keeps no separate customer store. The key, Materials, lines and documents are
// left for the caller.
void ReadHeader(Table& table, Sale& sale) {
    TicketCustomer& customer = sale.Customer;
    sale.SoldAt = table.FieldByName("SoldAt").AsDateTime();
    customer.StoreID = table.FieldByName("StoreID").AsString();
    customer.FirmID = table.FieldByName("CustomerID").AsString();
    customer.FirmType = table.FieldByName("CustomerType").AsInteger();
    customer.Name = table.FieldByName("CustomerName").AsString();
    customer.Address = table.FieldByName("CustomerAddress").AsString();
    customer.City = table.FieldByName("CustomerCity").AsString();
    customer.State = table.FieldByName("CustomerState").AsString();
    customer.Zip = table.FieldByName("CustomerZip").AsString();
    customer.County = table.FieldByName("CustomerCounty").AsString();
    customer.Use = table.FieldByName("CustomerUse").AsInteger();
    sale.Group = table.FieldByName("GroupName").AsString();
    sale.Mode = table.FieldByName("Mode").AsString();
    sale.Request = table.FieldByName("Request").AsString();
    sale.Grade = table.FieldByName("Grade").AsString();
    sale.OrderSize = table.FieldByName("OrderSize").AsFloat();
    sale.Rate = table.FieldByName("Rate").AsInteger();
    sale.Tons = table.FieldByName("Tons").AsFloat();
    sale.Language = table.FieldByName("Language").AsString();
    sale.Cost = table.FieldByName("Cost").AsFloat();
    sale.Total = table.FieldByName("Total").AsFloat();
    sale.FertCode = table.FieldByName("FertCode").AsInteger();
    sale.Container = table.FieldByName("Container").AsInteger();
    sale.Analysis = ReadAnalysis(table);
}

// One row per ticket holds the texts as printed. Sell posts it before the lines and the header.
void WriteDocuments(Table& table, const TicketKey& key, const Sale& sale) {
    AppendTicketRow(table, key);
    table.FieldByName("Label").SetString(sale.Label);
    table.FieldByName("Mix").SetString(sale.Mix);
    table.FieldByName("Invoice").SetString(sale.Invoice);
    table.FieldByName("File").SetString(sale.File);
    table.FieldByName("Model").SetString(sale.Model);
    table.Post();
}

void ReadDocuments(Table& table, Sale& sale) {
    sale.Label = table.FieldByName("Label").AsString();
    sale.Mix = table.FieldByName("Mix").AsString();
    sale.Invoice = table.FieldByName("Invoice").AsString();
    sale.File = table.FieldByName("File").AsString();
    sale.Model = table.FieldByName("Model").AsString();
}

// The lines are posted inside one TableBatch and committed together. They are numbered from 1 in
// list order: three lines get 1, 2 and 3, which is the order ReadLines sorts them back into.
void WriteLines(Table& table, const TicketKey& key, const std::vector<TicketLine>& lines) {
    TableBatch batch(table);
    int number = 0;
    for (const TicketLine& line : lines) {
        AppendTicketRow(table, key);
        table.FieldByName("Line").SetInteger(++number);
        table.FieldByName("Item").SetString(line.Item);
        table.FieldByName("Name").SetString(line.Name);
        table.FieldByName("Unit").SetInteger(line.Unit);
        table.FieldByName("PerTon").SetFloat(line.PerTon);
        table.FieldByName("Quantity").SetFloat(line.Quantity);
        table.FieldByName("Cost").SetFloat(line.Cost);
        table.FieldByName("Price").SetFloat(line.Price);
        table.FieldByName("Total").SetFloat(line.Total);
        table.Post();
    }
    batch.Commit();
}

// Indexing on Line returns the lines in the order they were written, whatever order they are
// stored in. A ticket with no line rows gives an empty vector.
std::vector<TicketLine> ReadLines(Table& table) {
    table.SetIndexFieldNames("Line");
    std::vector<TicketLine> lines;
    for (table.First(); !table.Eof(); table.Next()) {
        TicketLine line;
        line.Item = table.FieldByName("Item").AsString();
        line.Name = table.FieldByName("Name").AsString();
        line.Unit = table.FieldByName("Unit").AsInteger();
        line.PerTon = table.FieldByName("PerTon").AsFloat();
        line.Quantity = table.FieldByName("Quantity").AsFloat();
        line.Cost = table.FieldByName("Cost").AsFloat();
        line.Price = table.FieldByName("Price").AsFloat();
        line.Total = table.FieldByName("Total").AsFloat();
        lines.push_back(std::move(line));
    }
    return lines;
}

// Each filter field that is set adds one condition, and unset ones add none, so an empty filter
// matches every ticket. Sorting descending on SoldAt and then TicketNo makes the limit keep the
// newest rows. For example, Limit 50 keeps the 50 latest sales. Limit is passed through unchanged.
ReadRange FilterRange(const TicketFilter& filter) {
    ReadRange range;
    if (filter.From)
        range.Where("SoldAt", Compare::AtLeast, *filter.From);
    if (filter.To)
        range.Where("SoldAt", Compare::AtMost, *filter.To);
    if (!filter.StoreID.empty())
        range.Where("StoreID", Compare::Equal, filter.StoreID);
    if (!filter.CustomerID.empty())
        range.Where("CustomerID", Compare::Equal, filter.CustomerID);
    if (!filter.Grade.empty())
        range.Where("Grade", Compare::Equal, filter.Grade);
    range.orderFields = {"SoldAt", "TicketNo"};
    range.descending = true;
    range.limit = filter.Limit;
    return range;
}

}  // namespace

// Store and number joined by a dash: store "A", ticket 17 gives "A-17".
std::string TicketKey::Text() const {
    return StoreID + "-" + std::to_string(Number);
}

// The field definitions are set here, before any folder is opened, so History can carry its
// calculated column from the start.
TicketData::TicketData() {
    History.SetFieldDefs(schemas::Tickets().fields);
    // The Void column is not stored; each record's key is looked up in voidIndex_ through this. A
    // null TicketNo reads as 0.
    History.AddCalculatedField({"Void", FieldType::Text, 4, [this](const Record& record) {
                                    const TicketKey key{
                                        ValueToText(record.Get("StoreID")),
                                        static_cast<int>(
                                            record.Get("TicketNo").NumberOrNull().value_or(0))};
                                    return Value(VoidOf(key) ? "Void" : "");
                                }});
    voids_.SetFieldDefs(schemas::TicketVoids().fields);
    numbers_.SetFieldDefs(schemas::TicketNumbers().fields);
}

TicketData::~TicketData() = default;

// Close runs first so that a reopen starts from nothing. A StoreError is caught and becomes
// problem_, which leaves open_ false. A read-only open sets open_ but also sets a problem, so
// reading works while CanSell stays false.
void TicketData::Open(const std::string& folder, bool readOnly) {
    Close();
    folder_ = folder;
    readOnly_ = readOnly;
    problem_.clear();
    try {
        OpenOrCreate();
        open_ = true;
        if (readOnly_)
            problem_ = "Selling is off while the data are open for reading only";
    } catch (const StoreError& error) {
        // The standing tables may have opened before the failure, so both are closed again.
        voids_.Close();
        numbers_.Close();
        problem_ = std::string("Selling is off: ") + error.what();
    }
}

// Clearing voidIndex_ makes VoidOf answer nothing until the next Open.
void TicketData::Close() {
    History.Close();
    voidIndex_.clear();
    voids_.Close();
    numbers_.Close();
    open_ = false;
}

// Two passes: the first finds which table files are absent, the second finds which present ones
// hold at least one row. Tables are created only when none of the present ones holds a row. Read
// only, nothing is created and the standing tables open as they are.
void TicketData::OpenOrCreate() {
    std::vector<const TableSchema*> missing;
    for (const TableSchema* schema : schemas::TicketTables()) {
        if (!FileExistsNoCase(folder_ + schema->fileName))
            missing.push_back(schema);
    }
    std::vector<std::string> sold;
    for (const TableSchema* schema : schemas::TicketTables()) {
        if (std::find(missing.begin(), missing.end(), schema) != missing.end())
            continue;
        // A limit of 1 is enough, since only whether any row exists matters.
        ReadRange first;
        first.limit = 1;
        RangeCursor rows(folder_, *schema, first, readOnly_);
        if (!rows->IsEmpty())
            sold.push_back(schema->fileName);
    }
    if (readOnly_) {
        OpenStandingTables();
        return;
    }
    // For example, if the numbering file is absent while Tickets has rows, opening throws and
    // names both files instead of starting the numbers again from 1.
    if (!missing.empty() && !sold.empty()) {
        throw StoreError(folder_ + missing.front()->fileName,
                         "the ticket table is missing while " + sold.front() +
                             " holds tickets; restore it from a backup (a new table would "
                             "number tickets again from 1)");
    }
    // Each absent table is created with its index definitions, then closed; OpenStandingTables
    // opens the ones it needs.
    for (const TableSchema* schema : missing) {
        Table table(schema->table);
        table.SetFieldDefs(schema->fields);
        for (const IndexDef& index : schema->indexes)
            table.AddIndexDef(index);
        table.SetFileName(folder_ + schema->fileName);
        table.CreateDataSet();
        table.Close();
    }
    OpenStandingTables();
}

// The read-only flag is set on all three tables before any of them opens. The voids and numbering
// tables stay open for the run. History only gets its file name here, and ShowTickets opens it on
// a range.
void TicketData::OpenStandingTables() {
    for (Table* table : {&voids_, &numbers_, &History})
        table->SetReadOnly(readOnly_);
    voids_.SetFileName(folder_ + schemas::TicketVoids().fileName);
    voids_.OpenOrEmpty();
    numbers_.SetFileName(folder_ + schemas::TicketNumbers().fileName);
    numbers_.OpenOrEmpty();
    History.SetFileName(folder_ + schemas::Tickets().fileName);
    IndexVoids();
}

// The whole voids table is loaded into the map keyed by store and number. A later row for the same
// key replaces an earlier one.
void TicketData::IndexVoids() {
    voidIndex_.clear();
    for (voids_.First(); !voids_.Eof(); voids_.Next()) {
        TicketVoid entry;
        entry.VoidedAt = voids_.FieldByName("VoidedAt").AsDateTime();
        entry.Reason = voids_.FieldByName("Reason").AsString();
        entry.ReplacedBy = voids_.FieldByName("ReplacedBy").AsInteger();
        voidIndex_[{voids_.FieldByName("StoreID").AsString(),
                    voids_.FieldByName("TicketNo").AsInteger()}] = std::move(entry);
    }
}

// When an open failed, its reason becomes the message, so a caller sees why the tables are closed.
void TicketData::RequireOpen() const {
    if (!open_) {
        throw StoreError(folder_, problem_.empty() ? std::string("the ticket tables are not open")
                                                   : problem_);
    }
}

// This passes only when the tables are open and there is no problem, so a read-only open throws
// its reason here.
void TicketData::RequireSellable() const {
    RequireOpen();
    if (!CanSell())
        throw StoreError(folder_, problem_);
}

// The answer is one more than the highest of three sources. Documents are posted before the
// header, so a sale cut short after its documents leaves a number that only TicketDocs shows. For
// example, with LastNo 16, a highest ticket of 15 and highest documents of 17, the next number is
// 18.
int TicketData::NextNumber(const std::string& storeID) {
    int highest = 0;
    if (numbers_.Locate("StoreID", Value(storeID)))
        highest = numbers_.FieldByName("LastNo").AsInteger();
    highest = std::max(highest, HighestNumber(folder_, schemas::Tickets(), storeID));
    highest = std::max(highest, HighestNumber(folder_, schemas::TicketDocs(), storeID));
    return highest + 1;
}

// Locate leaves the cursor on the found row, so Edit changes it in place. A store seen for the
// first time gets a new row.
void TicketData::WriteNumber(const std::string& storeID, int number) {
    if (numbers_.Locate("StoreID", Value(storeID))) {
        numbers_.Edit();
    } else {
        numbers_.Append();
        numbers_.FieldByName("StoreID").SetString(storeID);
    }
    numbers_.FieldByName("LastNo").SetInteger(number);
    numbers_.Post();
}

// Writes go in this order: number, documents, lines, header. The ticket's row comes last, so a
// ticket only becomes readable once all its parts are posted. Each RangeCursor is a temporary on
// the key's range and lives only for its one statement. A store ID is required because the numbers
// are per store.
TicketKey TicketData::Sell(const Sale& sale, const SaleStep& step) {
    RequireSellable();
    const std::string& storeID = sale.Customer.StoreID;
    if (storeID.empty())
        throw StoreError(folder_, "a ticket needs the store it is sold from");
    const TicketKey key{storeID, NextNumber(storeID)};
    // The step callback is optional; an empty one is never called.
    auto done = [&step](std::string_view what) {
        if (step)
            step(what);
    };
    WriteNumber(storeID, key.Number);
    done("numbered");
    // Called after each committed step, so an observer can see how far a sale got.
    WriteDocuments(*RangeCursor(folder_, schemas::TicketDocs(), KeyRange(key)), key, sale);
    done("documents");
    WriteLines(*RangeCursor(folder_, schemas::TicketLines(), KeyRange(key)), key, sale.Lines);
    done("lines");
    WriteHeader(*RangeCursor(folder_, schemas::Tickets(), KeyRange(key)), key, sale);
    done("ticket");
    return key;
}

// With no header row there is no ticket. A header without documents is an error, because documents
// are always posted before the header. An empty set of lines is accepted.
std::optional<Ticket> TicketData::Read(const TicketKey& key) {
    RequireOpen();
    RangeCursor header(folder_, schemas::Tickets(), KeyRange(key), readOnly_);
    if (header->IsEmpty())
        return std::nullopt;
    Ticket ticket;
    ticket.Key = key;
    ReadHeader(*header, ticket.Sold);
    ticket.Materials = header->FieldByName("Materials").AsInteger();
    RangeCursor documents(folder_, schemas::TicketDocs(), KeyRange(key), readOnly_);
    if (documents->IsEmpty()) {
        throw StoreError(folder_ + schemas::TicketDocs().fileName,
                         "ticket " + key.Text() + " has no documents");
    }
    ReadDocuments(*documents, ticket.Sold);
    ticket.Sold.Lines =
        ReadLines(*RangeCursor(folder_, schemas::TicketLines(), KeyRange(key), readOnly_));
    ticket.Void = VoidOf(key);
    return ticket;
}

// Numbers run per store, so one number can belong to several stores. The names are sorted so the
// answer does not depend on the stored order.
std::vector<std::string> TicketData::StoresWithNumber(int number) {
    RequireOpen();
    ReadRange range;
    range.Where("TicketNo", Compare::Equal, number);
    RangeCursor rows(folder_, schemas::Tickets(), std::move(range), readOnly_);
    std::vector<std::string> stores;
    for (rows->First(); !rows->Eof(); rows->Next())
        stores.push_back(rows->FieldByName("StoreID").AsString());
    std::sort(stores.begin(), stores.end());
    return stores;
}

// The reason must hold a character other than space or tab. The ticket must exist and must not
// already be in the void index.
void TicketData::Void(const TicketKey& key, const std::string& reason, DateTime at,
                      int replacedBy) {
    RequireSellable();
    if (reason.find_first_not_of(" \t") == std::string::npos)
        throw StoreError(folder_ + schemas::TicketVoids().fileName, "a void needs a reason");
    // A fresh cursor on the key's range; zero rows means the ticket was never posted.
    if (!RangeCursor(folder_, schemas::Tickets(), KeyRange(key))->RecordCount()) {
        throw StoreError(folder_ + schemas::Tickets().fileName,
                         "there is no ticket " + key.Text());
    }
    if (VoidOf(key)) {
        throw StoreError(folder_ + schemas::TicketVoids().fileName,
                         "ticket " + key.Text() + " is void already");
    }
    AppendTicketRow(voids_, key);
    voids_.FieldByName("VoidedAt").SetDateTime(at);
    voids_.FieldByName("Reason").SetString(reason);
    voids_.FieldByName("ReplacedBy").SetInteger(replacedBy);
    // A failed Post cancels the appended row so voids_ is not left in an edit, then the error is
    // rethrown.
    try {
        voids_.Post();
    } catch (...) {
        voids_.Cancel();
        throw;
    }
    // The map is updated only after Post succeeds, so the index and the table agree.
    voidIndex_[{key.StoreID, key.Number}] = TicketVoid{at, reason, replacedBy};
}

// Answered from memory only, with no table read; the void is returned as a copy from the map.
std::optional<TicketVoid> TicketData::VoidOf(const TicketKey& key) const {
    const auto found = voidIndex_.find({key.StoreID, key.Number});
    if (found == voidIndex_.end())
        return std::nullopt;
    return found->second;
}

// History is closed and reopened on the filter's range.
std::int64_t TicketData::ShowTickets(const TicketFilter& filter) {
    RequireOpen();
    const ReadRange range = FilterRange(filter);
    History.Close();
    History.SetReadRange(range);
    History.OpenOrEmpty();
    // Fewer rows than the limit means the limit cut nothing, so the loaded count is the total.
    // Otherwise the file is counted with CountInFile on the same range. For example, with Limit
    // 100, 37 rows loaded gives 37, while 100 loaded asks the file.
    if (filter.Limit == 0 || static_cast<std::size_t>(History.RecordCount()) < filter.Limit)
        return History.RecordCount();
    return History.CountInFile(range);
}

// The range keeps the newest rows, then the index sorts them ascending on SoldAt and TicketNo.
// Walking from Last back through Prior yields the newest first. The IsEmpty test stops the loop on
// an empty range.
std::vector<Ticket> TicketData::Headers(const TicketFilter& filter) {
    RequireOpen();
    RangeCursor rows(folder_, schemas::Tickets(), FilterRange(filter), readOnly_);
    rows->SetIndexFieldNames("SoldAt;TicketNo");
    std::vector<Ticket> tickets;
    tickets.reserve(static_cast<std::size_t>(rows->RecordCount()));
    for (rows->Last(); !rows->IsEmpty() && !rows->Bof(); rows->Prior()) {
        Ticket ticket;
        ticket.Key = {rows->FieldByName("StoreID").AsString(),
                      rows->FieldByName("TicketNo").AsInteger()};
        ReadHeader(*rows, ticket.Sold);
        ticket.Materials = rows->FieldByName("Materials").AsInteger();
        ticket.Void = VoidOf(ticket.Key);
        tickets.push_back(std::move(ticket));
    }
    return tickets;
}

}  // namespace mixtal::data
