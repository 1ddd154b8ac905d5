// SPDX-License-Identifier: Apache-2.0
#pragma once
// Supplier price lists into the items' blend costs, and the items out to a CSV file.
//
// A price list is a CSV file as a spreadsheet exports it (separated by commas, semicolons or
// tabs; a header line is recognised and skipped): on each line an item code or name, a cost,
// and the unit the cost is for (ton, lb, cwt, ... as the unit list names them; empty for the
// item's own blend unit). The preview tells what would change, which items are not known and
// which lines cannot be read, by line number; nothing changes until the preview is applied, and
// then every cost changes in one transaction or none does.

#include <cstddef>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace mixtal::data {
class Table;
}  // namespace mixtal::data

namespace mixtal::workspace {

struct CostChange {
    std::size_t Line = 0;
    std::string Item;  // the item's code
    std::string Name;  // its description
    double OldCost = 0;
    double NewCost = 0;  // per the item's blend unit
    std::string BlendUnit;
};

struct PriceListProblem {
    std::size_t Line = 0;
    std::string Text;    // the line as read
    std::string Reason;  // why it is not taken
};

struct PriceListPreview {
    std::string Source;  // the file
    std::vector<CostChange> Changes;
    std::size_t Unchanged = 0;  // lines whose cost is the item's cost already
    std::vector<PriceListProblem> Unknown;
    std::vector<PriceListProblem> Bad;
    bool HeaderSkipped = false;
};

// Reads the price list against the items (location "001" of the Item table, whatever its
// filter) and the unit list. Nothing is changed.
PriceListPreview PreviewPriceList(data::Table& items, data::Table& units, std::string_view text,
                                  const std::string& source);
// The same from a file; a file that cannot be read throws lp::FileError.
PriceListPreview PreviewPriceListFile(data::Table& items, data::Table& units,
                                      const std::filesystem::path& file);

// The preview's lines of text for a message or a terminal: the changes, the unknown items and
// the bad lines, each with its line number, and the counts.
std::vector<std::string> PriceListReport(const PriceListPreview& preview);

// Sets the previewed costs, in one transaction. An item whose cost changed since the preview,
// or that is gone, stops it with a StoreError and nothing is changed. Returns the items changed.
std::size_t ApplyPriceList(data::Table& items, const PriceListPreview& preview);

// The header of an exported item list: the columns a price list is read from come first, so
// that an exported file can be edited and read back.
const std::vector<std::string>& ItemExportHeader();

// The items of location "001", one line each, with the header, in UTF-8 with CR LF line ends.
std::string ItemExportText(data::Table& items, data::Table& units);

}  // namespace mixtal::workspace
