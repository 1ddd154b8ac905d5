// SPDX-License-Identifier: Apache-2.0
#include "documents/Invoice.h"

#include <algorithm>
#include <cmath>

#include "documents/DocumentErrors.h"
#include "documents/Measures.h"
#include "documents/NumberDisplay.h"
#include "documents/OrderSize.h"
#include "documents/SolvedModel.h"
#include "documents/TextColumns.h"

namespace mixtal::documents {

namespace {

constexpr int kMoneyDigits = 15;
constexpr int kQuantityDigits = 15;
// Each charge line shows four decimals of quantity; the totals show two.
constexpr int kQuantityDecimals = 4;
constexpr int kTotalDecimals = 2;
constexpr int kCurrencyDecimals = 2;
constexpr std::string_view kShipToIndent = "   ";
// Shown instead of an average price when the total quantity is zero, and for every label of
// NoInvoiceSummary.
constexpr std::string_view kNoAveragePrice = "-";
// The largest sum of money the documents print: beyond it 15 significant digits no longer hold
// the cents.
constexpr double kLargestMoney = 1e13;

// The figures of one order, computed once and shared by the printed table, the summary and the
// InvoiceDocument.
struct InvoiceFigures {
    std::vector<InvoiceCharge> charges;
    double totalQuantity = 0;
    double totalPrice = 0;
    double costPerTon = 0;  // the blend's cost per unit of product, as the price is shown
};

// A material's unit as the invoice shows it: its own, or with metric measures the metric unit
// the Units table pairs with it (a ton is billed per tonne). The factor turns a price per the
// material's unit into a price per the unit shown.
struct InvoiceUnit {
    std::optional<std::string> text;
    double priceFactor = 1;
};

InvoiceUnit UnitShown(const std::vector<UnitRow>& units, std::int32_t unitNum,
                      const Measures& measures) {
    const UnitRow* own = FindUnit(units, unitNum);
    if (own == nullptr) {
        // An unknown unit gives no unit text and factor 1, so the price is printed alone.
        return {};
    }
    // Applies only with metric measures and a paired metric unit. A missing pair row or a
    // non-positive weight falls back to the own unit with factor 1.
    if (measures.Metric() && own->MT) {
        const UnitRow* metric = FindUnit(units, *own->MT);
        if (metric != nullptr && own->LBS > 0 && metric->LBS > 0) {
            // The factor is metric lb over own lb. A 2000 lb unit paired with a 2204.62 lb one
            // gives 1.10231, so 250.00 per own unit becomes about 275.58 per metric unit.
            return {metric->Unit, metric->LBS / own->LBS};
        }
    }
    return {own->Unit, 1};
}

void CheckMoney(double value, const std::string& what) {
    // Also refuses NaN and infinities. The bound is 10^13 because 13 integer digits plus 2
    // decimals fill the 15 significant digits.
    if (!std::isfinite(value) || std::fabs(value) >= kLargestMoney) {
        throw DocumentUnavailable("The invoice can not be printed: the " + what +
                                  " is too large to print");
    }
}

InvoiceFigures ComputeCharges(lp::TFUS& solver, const std::vector<UnitRow>& units,
                              double orderTons, const Measures& measures) {
    InvoiceFigures figures;
    for (const BlendMaterial& material : ListedMaterials(solver)) {
        // Seek makes this material the solver's current row; the getters below read from it.
        solver.Seek(material.key);
        InvoiceCharge charge;
        // For example, a share of 0.25 in a 4-ton order gives a line quantity of 1.
        charge.quantity = material.share * orderTons;
        // The invoice name is preferred; a blank one falls back to the material's name.
        charge.name = IsBlank(solver.GetInName()) ? solver.GetName() : solver.GetInName();
        const InvoiceUnit unit = UnitShown(units, solver.GetUnitNum(), measures);
        // The price is multiplied by the material's scale and by the unit's factor, so a metric
        // unit shows a price per that unit.
        charge.unitPrice = solver.GetPrice() * solver.GetScale() * unit.priceFactor;
        charge.lineTotal = charge.quantity * charge.unitPrice;
        charge.unit = unit.text;
        // Each line is checked before it is added, so the error names the first line that is too
        // large. The total is checked after the loop, since lines that are each within the bound
        // can still sum past it.
        CheckMoney(charge.lineTotal, "line total of " + charge.name);
        figures.totalQuantity += charge.quantity;
        figures.totalPrice += charge.lineTotal;
        figures.charges.push_back(std::move(charge));
    }
    CheckMoney(figures.totalPrice, "total");
    const ProductShares shares(solver);
    // The cost per ton comes from the solver's total cost through ProductShares and the measures,
    // not from the charges above.
    figures.costPerTon = measures.PerTonShown(shares.Of(solver.GetTotalCost()));
    CheckMoney(figures.costPerTon, "cost");
    return figures;
}

std::string Quantity(double value, int decimals, const RegionalSettings& settings) {
    return FormatFixed(value, kQuantityDigits, decimals, settings);
}

std::string Currency(double value, const RegionalSettings& settings) {
    return FormatCurrency(value, kMoneyDigits, kCurrencyDecimals, settings);
}

// A price and its unit: "$250.00/Ton"; without a known unit the price alone.
std::string PriceText(double price, const std::optional<std::string>& unit,
                      const RegionalSettings& settings) {
    const std::string text = Currency(price, settings);
    return unit ? text + "/" + *unit : text;
}

std::optional<double> AveragePrice(const InvoiceFigures& figures) {
    // An exact zero test: no charges, or only zero quantities, give no average instead of a
    // division by zero.
    if (figures.totalQuantity == 0) {
        return std::nullopt;
    }
    return figures.totalPrice / figures.totalQuantity;
}

// The cells of the invoice, row by row: name, quantity, price, total. Each column is as wide as
// its widest cell (at least as the columns always were) and at least one blank apart from the
// one before it, so that no figure runs into another and none is cut.
using Row = std::vector<std::string>;

struct Table {
    Row header;
    std::vector<Row> charges;
    Row total;
};

Table InvoiceCells(const InvoiceFigures& figures, const RegionalSettings& settings,
                   bool withTotalColumn) {
    Table table;
    // Three columns. The Total column is added to the header and to every row only for the
    // customer invoice.
    table.header = {"Item", "Qty", "Price"};
    for (const InvoiceCharge& charge : figures.charges) {
        table.charges.push_back({charge.name, Quantity(charge.quantity, kQuantityDecimals, settings),
                                 PriceText(charge.unitPrice, charge.unit, settings)});
        if (withTotalColumn) {
            table.charges.back().push_back(Currency(charge.lineTotal, settings));
        }
    }
    const std::optional<double> average = AveragePrice(figures);
    // The average is shown with the unit of the last line. With no lines, or a last line of
    // unknown unit, it is a bare price.
    const std::optional<std::string> lastUnit =
        figures.charges.empty() ? std::nullopt : figures.charges.back().unit;
    // No average (zero total quantity) leaves the price cell empty.
    table.total = {"Total", Quantity(figures.totalQuantity, kTotalDecimals, settings),
                   average ? PriceText(*average, lastUnit, settings) : std::string()};
    if (withTotalColumn) {
        table.header.emplace_back("Total");
        table.total.push_back(Currency(figures.totalPrice, settings));
    }
    return table;
}

std::vector<std::size_t> ColumnWidths(const Table& table) {
    // Starts from the fixed widths and drops the fourth when the table has no Total column.
    std::vector<std::size_t> widths = {kInvoiceNameWidth, kInvoiceQtyWidth, kInvoicePriceWidth,
                                       kInvoiceTotalWidth};
    widths.resize(table.header.size());
    auto widen = [&widths](const Row& row) {
        for (std::size_t c = 0; c < row.size(); ++c) {
            // The +1 reserves the blank between columns: an 11-character cell such as
            // "$250.00/Ton" makes its column at least 12 wide.
            widths[c] = std::max(widths[c], CharCount(row[c]) + 1);
        }
    };
    widen(table.header);
    for (const Row& row : table.charges) {
        widen(row);
    }
    widen(table.total);
    return widths;
}

std::string Line(const Row& row, const std::vector<std::size_t>& widths) {
    // The name column is left-aligned and the figures right-aligned, so the reserved blank falls
    // after the name and before each figure.
    std::string line = PadRightTo(row[0], widths[0]);
    for (std::size_t c = 1; c < row.size(); ++c) {
        line += PadLeftTo(row[c], widths[c]);
    }
    return line;
}

void AppendTable(const Table& table, std::vector<std::string>& memo) {
    const std::vector<std::size_t> widths = ColumnWidths(table);
    memo.push_back(Line(table.header, widths));
    for (const Row& row : table.charges) {
        memo.push_back(Line(row, widths));
    }
    // An empty line separates the charges from the total row.
    memo.emplace_back();
    memo.push_back(Line(table.total, widths));
}

void AppendShipTo(const std::optional<FirmRecord>& customer, std::vector<std::string>& memo) {
    // No customer, or one with a blank name, prints no ship-to block at all.
    if (!customer || IsBlank(customer->FirmName)) {
        return;
    }
    const std::string indent(kShipToIndent);
    memo.emplace_back();
    memo.emplace_back("Ship to:");
    memo.emplace_back();
    memo.push_back(indent + customer->FirmID);
    memo.push_back(indent + customer->FirmName);
    memo.push_back(indent + customer->FirmAddress);
    // Printed as city, a blank, state, a comma and the ZIP code, with no blank after the comma.
    memo.push_back(indent + customer->FirmCity + " " + customer->FirmState + "," +
                   customer->FirmZipCode);
    memo.emplace_back();
}

// Reads the acres box before anything is built, so that a bad order size changes nothing.
InvoiceFigures ChargesForOrder(lp::TFUS& solver, const DocumentData& data,
                               std::string_view acresText, int rate,
                               const RegionalSettings& settings) {
    const double acres = ReadOrderSize(acresText, settings);
    const bool gradeUsed = solver.GetGradeUsed();
    // The rate matters only outside grade mode, where the order size is acres. A negative rate is
    // refused there and ignored in grade mode.
    if (!gradeUsed && rate < 0) {
        throw DocumentInputError("The rate can not be negative: " + std::to_string(rate));
    }
    const Measures measures(solver.GetMetric());
    const double tons = OrderTons(acres, rate, gradeUsed, measures);
    // The weight of the whole order is checked before any charge is computed, so an oversized
    // order throws before the solver is walked.
    CheckOrderWeight(tons * measures.BlendUnitWeight(), measures, settings);
    return ComputeCharges(solver, data.Units, tons, measures);
}

InvoiceSummary Summarize(const lp::TFUS& solver, const InvoiceFigures& figures,
                         const RegionalSettings& settings) {
    const std::optional<double> average = AveragePrice(figures);
    InvoiceSummary summary;
    summary.iTotalLabel = Currency(figures.totalPrice, settings);
    // All labels are text: money as currency, tons and margin with two decimals, the margin
    // followed by a percent sign.
    summary.iPriceLabel = average ? Currency(*average, settings) : std::string(kNoAveragePrice);
    summary.iCostLabel = Currency(figures.costPerTon, settings);
    summary.iTonsLabel = Quantity(figures.totalQuantity, kTotalDecimals, settings);
    summary.iMarginLabel = Quantity(solver.GetTotalMargin(), kTotalDecimals, settings) + "%";
    return summary;
}

}  // namespace

InvoiceSummary InitialInvoiceSummary() {
    return {"1.0", "$250.00", "$250.00", "$220.00", "%20.5"};
}

InvoiceSummary NoInvoiceSummary() {
    const std::string none(kNoAveragePrice);
    return {none, none, none, none, none};
}

std::optional<InvoiceDocument> BuildInvoice(lp::TFUS& solver, const DocumentData& data,
                                            std::string_view acresText, int rate,
                                            const RegionalSettings& settings) {
    if (!HasSolution(solver)) {
        return std::nullopt;
    }
    // The figures are computed before any line is appended, so a throw leaves no half-built
    // invoice.
    const InvoiceFigures figures = ChargesForOrder(solver, data, acresText, rate, settings);

    InvoiceDocument invoice;
    AppendShipTo(data.Customer, invoice.Lines);
    AppendTable(InvoiceCells(figures, settings, true), invoice.Lines);
    invoice.Summary = Summarize(solver, figures, settings);
    // The raw figures are kept beside the formatted lines and summary.
    invoice.Charges = figures.charges;
    invoice.CostPerTon = figures.costPerTon;
    invoice.TotalQuantity = figures.totalQuantity;
    invoice.TotalPrice = figures.totalPrice;
    invoice.AveragePrice = AveragePrice(figures);
    return invoice;
}

bool BuildFileInvoice(lp::TFUS& solver, const DocumentData& data, std::string_view acresText,
                      int rate, const RegionalSettings& settings, std::vector<std::string>& memo) {
    if (!HasSolution(solver)) {
        return false;
    }
    const InvoiceFigures figures = ChargesForOrder(solver, data, acresText, rate, settings);
    // The file copy's invoice has no ship-to block and no Total column.
    AppendTable(InvoiceCells(figures, settings, false), memo);
    return true;
}

// ---- Itemized list ----

int ItemizeRowCount(const lp::TFUS& solver) {
    // One row for each entry of ActC.
    return static_cast<int>(solver.ActC.size());
}

std::optional<ItemizeRow> ItemizeRowAt(lp::TFUS& solver, int row) {
    if (row < 0 || row >= ItemizeRowCount(solver) ||
        !solver.Seek(solver.ActC[static_cast<std::size_t>(row)])) {
        return std::nullopt;
    }
    // The quantity shown is level times scale, the same product that ApplyItemizeQuantity divides
    // back out.
    return ItemizeRow{solver.GetName(), solver.GetLevel() * solver.GetScale(), solver.GetUnitNum()};
}

ItemizeEdit ApplyItemizeQuantity(lp::TFUS& solver, int row, int column, double quantity) {
    ItemizeEdit edit;
    edit.Row = row;
    // Checked first: an edit of another column changes nothing, even for an unknown row.
    if (column != kItemizeQuantityColumn) {
        edit.Status = ItemizeEditStatus::OtherColumn;
        return edit;
    }
    if (row < 0 || row >= ItemizeRowCount(solver) ||
        !solver.Seek(solver.ActC[static_cast<std::size_t>(row)])) {
        edit.Status = ItemizeEditStatus::UnknownRow;
        return edit;
    }
    // The key is recorded before the quantity is validated, so an InvalidQuantity result also
    // names the activity.
    edit.ActivityKey = solver.ActC[static_cast<std::size_t>(row)];
    const double scale = solver.GetScale();
    if (!std::isfinite(quantity) || quantity < 0) {
        edit.Status = ItemizeEditStatus::InvalidQuantity;
        edit.Message = "The quantity of " + solver.GetName() + " must be a number of 0 or more";
        return edit;
    }
    // A zero or non-finite scale is refused because the bound set below is quantity divided by
    // scale.
    if (!std::isfinite(scale) || scale == 0) {
        edit.Status = ItemizeEditStatus::InvalidQuantity;
        edit.Message = solver.GetName() + " has no unit scale to convert the quantity with";
        return edit;
    }
    // The inverse of ItemizeRowAt: with scale 2000, a quantity of 1 sets a lower bound of 0.0005.
    // The bound is set first, then SetLowPmt(true).
    solver.SetLower(quantity / scale);
    solver.SetLowPmt(true);
    edit.Status = ItemizeEditStatus::Applied;
    return edit;
}

ItemizeEdit ApplyItemizeQuantity(lp::TFUS& solver, int row, int column,
                                 std::string_view quantityText, const RegionalSettings& settings) {
    // Another column returns an edit that carries only the row, with its other fields at their
    // defaults.
    if (column != kItemizeQuantityColumn) {
        ItemizeEdit edit;
        edit.Row = row;
        return edit;
    }
    // The text is parsed before the row is checked, so unparsable text gives InvalidQuantity even
    // for an unknown row.
    const std::optional<double> quantity = ParseNumber(quantityText, settings);
    if (!quantity) {
        ItemizeEdit edit;
        edit.Row = row;
        edit.Status = ItemizeEditStatus::InvalidQuantity;
        edit.Message = InvalidFloatMessage(quantityText);
        return edit;
    }
    // A parsed number goes through the same row, sign and scale checks as a double passed in
    // directly.
    return ApplyItemizeQuantity(solver, row, column, *quantity);
}

}  // namespace mixtal::documents
