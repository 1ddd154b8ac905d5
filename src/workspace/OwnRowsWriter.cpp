// SPDX-License-Identifier: Apache-2.0
#include "workspace/OwnRowsWriter.h"

#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <limits>
#include <optional>
#include <set>
#include <stdexcept>
#include <system_error>

#include "data/ProcessIdentity.h"
#include "workspace/AtomicFile.h"
#include "workspace/ItemRules.h"
#include "workspace/TableRows.h"
#include "lp/TextFile.h"

namespace mixtal::workspace {

namespace {

using data::Table;
using data::Value;

// Version 2 names the writing process on its second line ("OWNER\tprogram=...\tpid=..."); a
// version 1 journal names none.
constexpr const char* kJournalHeader = "MIXTAL ITEM JOURNAL 2";
// Recover accepts a version 1 journal too, but with no owner line it never treats one as in use by
// a live program and always puts its items back.
constexpr const char* kJournalHeaderWithoutOwner = "MIXTAL ITEM JOURNAL 1";
constexpr const char* kOwnerWord = "OWNER";
constexpr const char* kJournalEnd = "END";

// The three own tables, always visited in the order Item, MyFert, MySource when rows are saved,
// put back or read from a journal.
enum class OwnTable { Item, MyFert, MySource };

// The word that follows ROW in a journal line; ReadJournal maps it back by comparing it against
// each of the three words.
constexpr const char* TableWord(OwnTable table) {
    switch (table) {
        case OwnTable::Item:
            return "Item";
        case OwnTable::MyFert:
            return "MyFert";
        case OwnTable::MySource:
            return "MySource";
    }
    return "";
}

// The location and item fields of each own table, as the schemas spell them.
constexpr const char* KeyFields(OwnTable table) {
    // The Item schema spells its key fields in mixed case and the other two in capitals; the first
    // name is the location field and the second the item code.
    return table == OwnTable::Item ? "Loc;Item" : "LOC;ITEM";
}

Table& CursorOf(OwnCursors& cursors, OwnTable table) {
    switch (table) {
        case OwnTable::Item:
            return cursors.item;
        case OwnTable::MyFert:
            return cursors.myFert;
        case OwnTable::MySource:
            return cursors.mySource;
    }
    return cursors.item;
}

// Only backslash, tab, CR and LF are escaped, so a field can never split a journal line or its
// tab-separated parts; for example a tab inside "a<tab>b" becomes the two characters backslash and
// t.
std::string Escape(const std::string& text) {
    std::string escaped;
    for (const char c : text) {
        switch (c) {
            case '\\':
                escaped += "\\\\";
                break;
            case '\t':
                escaped += "\\t";
                break;
            case '\n':
                escaped += "\\n";
                break;
            case '\r':
                escaped += "\\r";
                break;
            default:
                escaped += c;
        }
    }
    return escaped;
}

// Reverses Escape: a backslash takes the next character, with t, n and r turned back into control
// characters and any other character kept as it is. A lone backslash at the end is kept literally.
std::string Unescape(std::string_view text) {
    std::string plain;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '\\' || i + 1 == text.size()) {
            plain += text[i];
            continue;
        }
        const char next = text[++i];
        plain += next == 't' ? '\t' : next == 'n' ? '\n' : next == 'r' ? '\r' : next;
    }
    return plain;
}

// Each value is written as a one-letter kind tag followed by its text; any kind not matched above
// is written as escaped text. "%.17g" keeps enough digits for the double to read back identically,
// e.g. 0.1 becomes "F0.10000000000000001", and infinities print as "Finf" and "F-inf".
std::string EncodeValue(const Value& value) {
    if (value.IsNull())
        return "-";
    if (value.IsBool())
        return value.Bool() ? "B1" : "B0";
    if (value.IsInt())
        return "I" + std::to_string(value.Int());
    if (value.IsFloat()) {
        char buffer[40];
        std::snprintf(buffer, sizeof buffer, "%.17g", value.Float());
        return std::string("F") + buffer;
    }
    if (value.IsDateTime())
        return "D" + data::FormatDateTime(value.Time());
    if (value.IsDecimal())
        return "X" + value.Dec().ToString();
    return "T" + Escape(value.Text());
}

// An empty field, an unknown tag or a payload that does not parse gives nullopt, which ReadJournal
// reports as an unreadable value. For 'B' any payload other than "1" reads as false.
std::optional<Value> DecodeValue(std::string_view text) {
    if (text.empty())
        return std::nullopt;
    const std::string_view rest = text.substr(1);
    switch (text.front()) {
        case '-':
            return Value();
        case 'B':
            return Value(rest == "1");
        case 'I':
            if (const auto number = data::ParseInteger(rest))
                return Value(*number);
            return std::nullopt;
        case 'F':
            // The infinities EncodeValue writes as "inf" and "-inf" are accepted here explicitly
            // when ParseFloat does not take them.
            if (const auto number = data::ParseFloat(rest))
                return Value(*number);
            if (rest == "inf")
                return Value(std::numeric_limits<double>::infinity());
            if (rest == "-inf")
                return Value(-std::numeric_limits<double>::infinity());
            return std::nullopt;
        case 'D':
            if (const auto time = data::ParseDateTime(rest))
                return Value(*time);
            return std::nullopt;
        case 'X':
            if (const auto number = data::Decimal::Parse(rest))
                return Value(*number);
            return std::nullopt;
        case 'T':
            return Value(Unescape(rest));
        default:
            return std::nullopt;
    }
}

// Always returns at least one part: an empty line gives one empty part, and "a<tab><tab>b" gives
// "a", "" and "b". With npos as the count, substr takes the rest of the line.
std::vector<std::string_view> SplitTabs(std::string_view line) {
    std::vector<std::string_view> parts;
    std::size_t start = 0;
    while (true) {
        const std::size_t tab = line.find('\t', start);
        parts.push_back(line.substr(start, tab == std::string_view::npos ? tab : tab - start));
        if (tab == std::string_view::npos)
            break;
        start = tab + 1;
    }
    return parts;
}

// True when the row under the cursor belongs to kLocation and has this item code; rows of other
// locations never match.
bool HasKey(Table& table, OwnTable which, const std::string& code) {
    const std::vector<std::string> fields = data::SplitFieldList(KeyFields(which));
    return table.FieldByName(fields[0]).AsString() == kLocation &&
           table.FieldByName(fields[1]).AsString() == code;
}

// Delete leaves the cursor on the row that followed, so the loop re-tests the same position
// instead of moving. Once the cursor sits on the last record the loop ends rather than calling
// Next.
void DeleteRowsOfCode(Table& table, OwnTable which, const std::string& code) {
    table.First();
    while (!table.Eof()) {
        if (HasKey(table, which, code)) {
            table.Delete();  // the next row moves into this position
            if (table.IsEmpty())
                break;
            continue;
        }
        if (table.RecNo() >= table.RecordCount())
            break;
        table.Next();
    }
}

// Fields in the saved row that the table no longer has are skipped without error.
void AppendRow(Table& table, const RowValues& row) {
    table.Append();
    for (const auto& [field, value] : row) {
        if (auto target = table.FindField(field))
            target->SetValue(value);
    }
    table.Post();
}

std::string JournalProblem(const std::filesystem::path& file, std::size_t line,
                           const std::string& problem) {
    return file.string() + ", line " + std::to_string(line) + ": " + problem;
}

}  // namespace

// One item code with its saved rows from all three tables, each row tagged with the table it came
// from.
struct OwnRowsWriter::SavedRows {
    std::string code;
    std::vector<std::pair<OwnTable, RowValues>> rows;
};

OwnRowsWriter::OwnRowsWriter(OwnTables tables, std::filesystem::path journal)
    : tables_(tables), journal_(std::move(journal)) {}

// The writer works through cloned cursors, not through tables_ itself.
void OwnRowsWriter::OpenCursors(OwnCursors& cursors) {
    cursors.item.CloneCursor(tables_.item);
    cursors.myFert.CloneCursor(tables_.myFert);
    cursors.mySource.CloneCursor(tables_.mySource);
}

// The result has exactly one entry per code, in the order of codes and even when a code has no
// rows, so saved[i] matches codes[i] in Write.
std::vector<OwnRowsWriter::SavedRows> OwnRowsWriter::SaveRows(
    OwnCursors& cursors, const std::vector<std::string>& codes) {
    std::vector<SavedRows> saved;
    for (const std::string& code : codes)
        saved.push_back({code, {}});
    for (const OwnTable which : {OwnTable::Item, OwnTable::MyFert, OwnTable::MySource}) {
        Table& table = CursorOf(cursors, which);
        std::vector<std::vector<RowValues>> rows(codes.size());
        ForEachRow(table, [&] {
            const std::vector<std::string> fields = data::SplitFieldList(KeyFields(which));
            if (table.FieldByName(fields[0]).AsString() != kLocation)
                return;
            const std::string code = table.FieldByName(fields[1]).AsString();
            for (std::size_t i = 0; i < codes.size(); ++i) {
                if (codes[i] == code)
                    rows[i].push_back(CurrentRowValues(table));
            }
        });
        for (std::size_t i = 0; i < codes.size(); ++i) {
            for (RowValues& row : rows[i])
                saved[i].rows.emplace_back(which, std::move(row));
        }
    }
    return saved;
}

// Layout: the header, the OWNER line, then for each item an ITEM line followed by its ROW lines
// ("ROW<tab>table" then field/value pairs), and END. Writing atomically leaves either the previous
// journal or this one whole, never a mix.
void OwnRowsWriter::WriteJournal(const std::vector<SavedRows>& saved) {
    std::string owner = kOwnerWord;
    for (const std::string& field : data::CurrentProcess(data::kCommandRole).ToLines())
        owner += "\t" + Escape(field);
    std::vector<std::string> lines{kJournalHeader, owner};
    for (const SavedRows& item : saved) {
        lines.push_back("ITEM\t" + Escape(item.code));
        for (const auto& [which, row] : item.rows) {
            std::string line = std::string("ROW\t") + TableWord(which);
            for (const auto& [field, value] : row)
                line += "\t" + Escape(field) + "\t" + EncodeValue(value);
            lines.push_back(std::move(line));
        }
    }
    lines.push_back(kJournalEnd);
    WriteLinesAtomically(journal_, lines);
}

// The END check rejects a journal that stops short; every line between the owner line and END must
// be an ITEM line or a ROW line. Errors name the 1-based line, which is n + 1.
std::vector<OwnRowsWriter::SavedRows> OwnRowsWriter::ReadJournal(
    std::optional<data::ProcessIdentity>& owner) {
    const std::vector<std::string> lines = lp::ReadTextLines(journal_);
    const bool named = !lines.empty() && lines.front() == kJournalHeader;
    if (lines.empty() || (!named && lines.front() != kJournalHeaderWithoutOwner)) {
        throw std::runtime_error(JournalProblem(journal_, 1, "not an item journal"));
    }
    std::size_t first = 1;
    // With a version 2 header but no OWNER line, owner stays unset and parsing starts at the
    // second line.
    if (named && lines.size() > 1 && SplitTabs(lines[1])[0] == kOwnerWord) {
        std::vector<std::string> fields;
        for (const std::string_view part : SplitTabs(lines[1]))
            fields.push_back(Unescape(part));
        owner = data::ProcessIdentity::FromLines(fields);
        first = 2;
    }
    if (lines.back() != kJournalEnd) {
        throw std::runtime_error(
            JournalProblem(journal_, lines.size(), "the journal is incomplete"));
    }
    std::vector<SavedRows> saved;
    // The bound n + 1 < size stops before the END line, which has already been checked.
    for (std::size_t n = first; n + 1 < lines.size(); ++n) {
        const std::vector<std::string_view> parts = SplitTabs(lines[n]);
        if (parts[0] == "ITEM" && parts.size() == 2) {
            saved.push_back({Unescape(parts[1]), {}});
            continue;
        }
        // A ROW line needs an ITEM before it and an even number of parts: "ROW", the table word,
        // then field and value pairs.
        if (parts[0] != "ROW" || saved.empty() || parts.size() % 2 != 0) {
            throw std::runtime_error(JournalProblem(journal_, n + 1, "unreadable line"));
        }
        std::optional<OwnTable> which;
        for (const OwnTable table : {OwnTable::Item, OwnTable::MyFert, OwnTable::MySource}) {
            if (parts[1] == TableWord(table))
                which = table;
        }
        if (!which)
            throw std::runtime_error(JournalProblem(journal_, n + 1, "unknown table"));
        RowValues row;
        for (std::size_t i = 2; i + 1 < parts.size(); i += 2) {
            const auto value = DecodeValue(parts[i + 1]);
            if (!value)
                throw std::runtime_error(JournalProblem(journal_, n + 1, "unreadable value"));
            row.emplace_back(Unescape(parts[i]), *value);
        }
        saved.back().rows.emplace_back(*which, std::move(row));
    }
    return saved;
}

// std::filesystem::remove reports no error when the file is already gone. The folder is synced so
// the removal itself reaches the disk; failing to open the folder is ignored.
void OwnRowsWriter::DeleteJournal() {
    std::error_code ec;
    std::filesystem::remove(journal_, ec);
    if (ec)
        throw FileWriteError(journal_, "cannot delete: " + ec.message());
    const std::filesystem::path folder = journal_.parent_path();
    const int dir = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY);
    if (dir >= 0) {
        ::fsync(dir);
        ::close(dir);
    }
}

// All rows of the code are deleted from every table first, so the item ends exactly as saved; an
// item saved with no rows ends with none.
void OwnRowsWriter::PutBack(OwnCursors& cursors, const SavedRows& saved) {
    for (const OwnTable which : {OwnTable::Item, OwnTable::MyFert, OwnTable::MySource}) {
        DeleteRowsOfCode(CursorOf(cursors, which), which, saved.code);
    }
    for (const auto& [which, row] : saved.rows)
        AppendRow(CursorOf(cursors, which), row);
}

// Returns no codes when there is no journal, including when the existence check itself fails. A
// journal owned by this same process is never treated as in use, which lets Write recover its own
// journal after a failure.
std::vector<std::string> OwnRowsWriter::Recover() {
    std::error_code ec;
    if (!std::filesystem::exists(journal_, ec))
        return {};
    std::optional<data::ProcessIdentity> owner;
    const std::vector<SavedRows> saved = ReadJournal(owner);
    // The journal of a write that is still going on in another program of this machine is not a
    // leftover: putting its items back would undo that program's work under its feet. (A
    // program of another machine is kept out by the data lock.)
    if (owner && owner->pid != ::getpid() && data::LivenessOf(*owner) == data::Liveness::Alive) {
        throw JournalInUseError(journal_.string() + ": the items are being written by " +
                                owner->Describe() + "; they are left to it");
    }
    OwnCursors cursors;
    OpenCursors(cursors);
    {
        data::TableBatch sources(cursors.mySource);
        data::TableBatch materials(cursors.myFert);
        data::TableBatch items(cursors.item);
        for (const SavedRows& item : saved)
            PutBack(cursors, item);
        sources.Commit();
        materials.Commit();
        items.Commit();
    }
    DeleteJournal();
    std::vector<std::string> codes;
    for (const SavedRows& item : saved)
        codes.push_back(item.code);
    return codes;
}

// Duplicate codes are dropped while the first order is kept, so SaveRows and the journal see each
// item once.
ItemWriteReport OwnRowsWriter::Write(const std::vector<std::string>& requested,
                                     const ItemWrite& write) {
    std::vector<std::string> codes;
    std::set<std::string> seen;
    for (const std::string& code : requested) {
        if (seen.insert(code).second)
            codes.push_back(code);
    }
    ItemWriteReport report;
    if (codes.empty())
        return report;
    // Clears any earlier results and marks every requested code failed with the same message, so a
    // failing run never reports part of its items as written.
    auto failAll = [&](const std::string& message) {
        report.written.clear();
        report.failed.clear();
        for (const std::string& code : codes)
            report.failed.push_back({code, message});
        return report;
    };
    // After a failure once the journal is written: the items go back to their saved rows now, or
    // at the next start when that fails too.
    auto recoverAndFailAll = [&](const std::exception& error) {
        std::string message = error.what();
        try {
            Recover();
        } catch (const std::exception& recovery) {
            message += "; the items will be put back at the next start (" +
                       std::string(recovery.what()) + ")";
        }
        return failAll(message);
    };

    // The screens over the own tables wait for the end of the work instead of following every
    // row.
    const data::ControlsDisabled waiting{&tables_.item, &tables_.myFert, &tables_.mySource};
    OwnCursors cursors;
    std::vector<SavedRows> saved;
    try {
        // A row being edited on a screen is posted first, so that its old values cannot later
        // overwrite what is written here.
        for (Table* table : {&tables_.item, &tables_.myFert, &tables_.mySource})
            table->CheckBrowseMode();
        // A journal left over from an earlier run is applied before rows are saved; otherwise the
        // saved rows would capture a half-written state and the new journal would overwrite the
        // old one. A journal still in use by a live program throws here, so every item fails and
        // nothing is written.
        Recover();
        OpenCursors(cursors);
        saved = SaveRows(cursors, codes);
        WriteJournal(saved);
        Step("journal written");
    } catch (const std::exception& error) {
        return failAll(error.what());
    }

    // These are optional so that the catch below can close them explicitly, in the reverse of the
    // order they were opened.
    std::optional<data::TableBatch> sources;
    std::optional<data::TableBatch> materials;
    std::optional<data::TableBatch> items;
    try {
        sources.emplace(cursors.mySource);
        materials.emplace(cursors.myFert);
        items.emplace(cursors.item);
        for (std::size_t i = 0; i < codes.size(); ++i) {
            try {
                write(codes[i], cursors);
                report.written.push_back(codes[i]);
                Step("item written");
            } catch (const std::exception& error) {
                // Only this item is undone: pending edits are cancelled and its saved rows put
                // back inside the open batches, and the items after it are still written. If
                // PutBack itself throws, the outer catch recovers everything from the journal.
                for (Table* table : {&cursors.item, &cursors.myFert, &cursors.mySource})
                    table->Cancel();
                report.failed.push_back({codes[i], error.what()});
                PutBack(cursors, saved[i]);
            }
        }
        // Commits follow the same order as in Recover. If a later commit throws, the batches not
        // yet committed roll back when reset and Recover restores the committed ones from the
        // journal.
        sources->Commit();
        Step("MySource committed");
        materials->Commit();
        Step("MyFert committed");
        items->Commit();
        Step("Item committed");
    } catch (const std::exception& error) {
        // Batches not yet committed roll back as they close; what was committed is put back from
        // the journal.
        items.reset();
        materials.reset();
        sources.reset();
        return recoverAndFailAll(error);
    }
    try {
        // The journal is deleted only after all three commits, so until then a crash at any step
        // is repaired by Recover at the next start.
        DeleteJournal();
    } catch (const std::exception& error) {
        // A journal left behind would put the items back at the next start: better to do that
        // now and say so than to report items written that a later start takes back.
        return recoverAndFailAll(error);
    }
    return report;
}

}  // namespace mixtal::workspace
