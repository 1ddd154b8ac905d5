// SPDX-License-Identifier: Apache-2.0
#pragma once
// The invoice of a solved blend for the current customer, its summary panel, the three-column
// invoice of the file copy, and the itemized list (the blend's materials with a quantity the user
// can force).

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "documents/DocumentData.h"
#include "documents/RegionalSettings.h"
#include "lp/TFUS.h"

namespace mixtal::documents {

// ---- Invoice --------------------------------------------------------------------------------

// The least widths of the columns; each grows to its widest figure and a blank before it.
inline constexpr std::size_t kInvoiceNameWidth = 27;
inline constexpr std::size_t kInvoiceQtyWidth = 6;
inline constexpr std::size_t kInvoicePriceWidth = 12;
inline constexpr std::size_t kInvoiceTotalWidth = 11;

// The value labels of the invoice panel.
struct InvoiceSummary {
    std::string iTonsLabel;    // total quantity QT, 2 decimals
    std::string iPriceLabel;   // average price PT / QT in the currency format; "-" when QT is 0
    std::string iTotalLabel;   // PT in the currency format
    std::string iCostLabel;    // the blend's cost per ton (tonne) in the currency format
    std::string iMarginLabel;  // the model's TotalMargin, 2 decimals, then "%"
};

// The labels before the first invoice: "1.0", "$250.00", "$250.00", "$220.00", "%20.5".
InvoiceSummary InitialInvoiceSummary();
// The labels while there is no current blend: "-" each.
InvoiceSummary NoInvoiceSummary();

// One material's line of the invoice, in the units shown (tons or tonnes and the price per the
// material's unit or its metric counterpart).
struct InvoiceCharge {
    std::string name;
    double quantity = 0;
    double unitPrice = 0;
    double lineTotal = 0;
    std::optional<std::string> unit;  // nothing when the Units table has no row for UnitNum
};

struct InvoiceDocument {
    std::vector<std::string> Lines;
    InvoiceSummary Summary;
    std::vector<InvoiceCharge> Charges;
    double CostPerTon = 0;               // the blend's cost per ton (tonne) of product
    double TotalQuantity = 0;            // QT
    double TotalPrice = 0;               // PT
    std::optional<double> AveragePrice;  // PT / QT; nothing when QT is 0
};

// The invoice for an order of `acresText` (tons in grade mode; acres at `rate` pounds per acre
// otherwise, the rate read only then; tonnes, hectares and kilograms per hectare when the model
// is metric): the ship-to block of data.Customer (left out when it has no name), the header, one
// line per listed material (name, quantity in tons, unit price Price x InputScale per unit, line
// total; per tonne when metric), and the total line. A material's quantity is its share of one
// unit of product (ProductShares) times the tons ordered. Columns grow with their figures; money
// keeps its cents and its currency symbol. Nothing when there is no solution. Throws
// DocumentInputError for an acres text that is not a non-negative number or an order too large,
// DocumentUnavailable for a sum too large to print.
std::optional<InvoiceDocument> BuildInvoice(lp::TFUS& solver, const DocumentData& data,
                                            std::string_view acresText, int rate,
                                            const RegionalSettings& settings);

// Appends the file-copy invoice (no ship-to block, no total column) to `memo`; false, nothing
// appended, when BuildInvoice would build nothing. Throws as BuildInvoice.
bool BuildFileInvoice(lp::TFUS& solver, const DocumentData& data, std::string_view acresText,
                      int rate, const RegionalSettings& settings, std::vector<std::string>& memo);

// ---- Itemized list --------------------------------------------------------------------------

inline constexpr int kItemizeMaterialColumn = 0;  // "Material"
inline constexpr int kItemizeQuantityColumn = 1;  // "Quantity"
inline constexpr int kItemizeUnitColumn = 2;      // "Unit"

// One row per activity slot of the model (N + 1: the last row is PRODUCT, the blend).
int ItemizeRowCount(const lp::TFUS& solver);

// What a row shows: the activity's Name, its Level x InputScale (amount per unit of product in
// its own unit) and its UnitNum. Nothing for a row whose slot or key the model does not hold.
struct ItemizeRow {
    std::string Name;
    double Quantity = 0;
    std::int32_t UnitNum = 0;
};
std::optional<ItemizeRow> ItemizeRowAt(lp::TFUS& solver, int row);

enum class ItemizeEditStatus {
    Applied,          // the lower bound is set: solve, BuildInput, refresh the cell
    OtherColumn,      // only the quantity column takes edits; nothing changed
    UnknownRow,       // no activity in that row; nothing changed
    InvalidQuantity,  // not a non-negative number, or the activity has no scale; nothing changed
};

struct ItemizeEdit {
    ItemizeEditStatus Status = ItemizeEditStatus::OtherColumn;
    std::string ActivityKey;  // the activity whose LowerBound was forced
    int Row = 0;              // the cell to refresh after the solve: (Row, quantity column)
    std::string Message;      // why nothing changed, for InvalidQuantity

    // The window runs Solve and BuildInput and refreshes the cell; the documents are not rebuilt.
    bool NeedsSolve() const { return Status == ItemizeEditStatus::Applied; }
};

// Forces the quantity typed into row `row`: LowerBound := quantity / InputScale and LowerPmt
// set. The quantity must be finite and not negative (a negative lower bound would let the solver
// take a material out of the blend).
ItemizeEdit ApplyItemizeQuantity(lp::TFUS& solver, int row, int column, double quantity);

// The same from the text typed into the cell.
ItemizeEdit ApplyItemizeQuantity(lp::TFUS& solver, int row, int column,
                                 std::string_view quantityText, const RegionalSettings& settings);

}  // namespace mixtal::documents
