// SPDX-License-Identifier: Apache-2.0
#include "documents/Invoice.h"

#include <cmath>

#include "documents/DocumentErrors.h"
#include "documents/NumberDisplay.h"
#include "documents/OrderSize.h"
#include "documents/SolvedModel.h"
#include "documents/TextColumns.h"

namespace mixtal::documents {

namespace {

constexpr int kInvoiceDigits = 10;
constexpr int kQuantityDecimals = 4;
constexpr int kTotalDecimals = 2;
constexpr int kCurrencyDecimals = 2;
constexpr std::string_view kShipToIndent = "   ";
constexpr std::string_view kNoAveragePrice = "-";

struct MaterialCharge {
    std::string name;
    double quantity = 0;
    double unitPrice = 0;
    double lineTotal = 0;
    std::optional<std::string> unit;  // nothing when the Units table has no row for UnitNum
};

struct InvoiceFigures {
    std::vector<MaterialCharge> charges;
    double totalQuantity = 0;
    double totalPrice = 0;
    double costPerTon = 0;  // the blend's cost per unit of product, as the price is shown
};

bool ModelIsInvoiceable(const lp::TFUS& solver) {
    return HasSolution(solver) && solver.IsSolved();
}

std::optional<std::string> UnitText(const std::vector<UnitRow>& units, std::int32_t unitNum) {
    const UnitRow* row = FindUnit(units, unitNum);
    return row == nullptr ? std::nullopt : std::optional<std::string>(row->Unit);
}

InvoiceFigures ComputeCharges(lp::TFUS& solver, const std::vector<UnitRow>& units,
                              double orderTons) {
    InvoiceFigures figures;
    const ProductShares shares(solver);
    const std::size_t materials = MaterialSlotCount(solver);
    for (std::size_t slot = 0; slot < materials; ++slot) {
        if (!solver.Seek(solver.ActC[slot]) || !(solver.GetLevel() > 0)) {
            continue;
        }
        MaterialCharge charge;
        charge.quantity = shares.Of(solver.GetLevel()) * orderTons;
        charge.name = IsBlank(solver.GetInName()) ? solver.GetName() : solver.GetInName();
        charge.unitPrice = solver.GetPrice() * solver.GetScale();
        charge.lineTotal = charge.quantity * charge.unitPrice;
        charge.unit = UnitText(units, solver.GetUnitNum());
        figures.totalQuantity += charge.quantity;
        figures.totalPrice += charge.lineTotal;
        figures.charges.push_back(std::move(charge));
    }
    figures.costPerTon = shares.Of(solver.GetTotalCost());
    return figures;
}

// Characters of a number text that a column must not cut: the whole part up to the decimal
// separator, or all of a number in exponent form.
std::size_t WholePartChars(std::string_view number, const RegionalSettings& settings) {
    if (number.find('E') != std::string_view::npos) {
        return CharCount(number);
    }
    const std::size_t separator = number.find(settings.decimalSeparator);
    return CharCount(separator == std::string_view::npos ? number : number.substr(0, separator));
}

std::string NumberColumn(const std::string& number, std::size_t width,
                         const RegionalSettings& settings) {
    return PadNumberText(number, width, WholePartChars(number, settings));
}

// A price and its unit: "$250.00/Ton"; without a known unit the price alone.
std::string PriceColumn(const std::string& price, const std::optional<std::string>& unit,
                        const RegionalSettings& settings) {
    const std::string text = unit ? price + "/" + *unit : price;
    return PadNumberText(text, kInvoicePriceWidth, WholePartChars(price, settings));
}

std::string Quantity(double value, int decimals, const RegionalSettings& settings) {
    return FormatFixed(value, kInvoiceDigits, decimals, settings);
}

std::string Currency(double value, const RegionalSettings& settings) {
    return FormatCurrency(value, kInvoiceDigits, kCurrencyDecimals, settings);
}

std::optional<double> AveragePrice(const InvoiceFigures& figures) {
    if (figures.totalQuantity == 0) {
        return std::nullopt;
    }
    return figures.totalPrice / figures.totalQuantity;
}

std::string ChargeColumns(const MaterialCharge& charge, const RegionalSettings& settings) {
    return PadText(charge.name, kInvoiceNameWidth, true) +
           NumberColumn(Quantity(charge.quantity, kQuantityDecimals, settings), kInvoiceQtyWidth,
                        settings) +
           PriceColumn(Currency(charge.unitPrice, settings), charge.unit, settings);
}

std::string TotalColumns(const InvoiceFigures& figures, const RegionalSettings& settings) {
    const std::optional<double> average = AveragePrice(figures);
    const std::optional<std::string> lastUnit =
        figures.charges.empty() ? std::nullopt : figures.charges.back().unit;
    const std::string averageColumn =
        average ? PriceColumn(Quantity(*average, kTotalDecimals, settings), lastUnit, settings)
                : std::string(kInvoicePriceWidth, ' ');
    return PadText("Total", kInvoiceNameWidth, true) +
           NumberColumn(Quantity(figures.totalQuantity, kTotalDecimals, settings), kInvoiceQtyWidth,
                        settings) +
           averageColumn;
}

std::string ThreeColumnHeader() {
    return PadText("Item", kInvoiceNameWidth, true) + PadText("Qty", kInvoiceQtyWidth, false) +
           PadText("Price", kInvoiceHeaderPriceWidth, false);
}

void AppendShipTo(const std::optional<FirmRecord>& customer, std::vector<std::string>& memo) {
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
    if (!gradeUsed && rate < 0) {
        throw DocumentInputError("The rate can not be negative: " + std::to_string(rate));
    }
    return ComputeCharges(solver, data.Units, OrderTons(acres, rate, gradeUsed));
}

InvoiceSummary Summarize(const lp::TFUS& solver, const InvoiceFigures& figures,
                         const RegionalSettings& settings) {
    const std::optional<double> average = AveragePrice(figures);
    InvoiceSummary summary;
    summary.iTotalLabel = Currency(figures.totalPrice, settings);
    summary.iPriceLabel =
        average ? "$" + Quantity(*average, kTotalDecimals, settings) : std::string(kNoAveragePrice);
    summary.iCostLabel = "$" + Quantity(figures.costPerTon, kTotalDecimals, settings);
    summary.iTonsLabel = Quantity(figures.totalQuantity, kTotalDecimals, settings);
    summary.iMarginLabel = Quantity(solver.GetTotalMargin(), kTotalDecimals, settings) + "%";
    return summary;
}

}  // namespace

InvoiceSummary InitialInvoiceSummary() {
    return {"1.0", "$250.00", "$250.00", "$220.00", "%20.5"};
}

std::optional<InvoiceDocument> BuildInvoice(lp::TFUS& solver, const DocumentData& data,
                                            std::string_view acresText, int rate,
                                            const RegionalSettings& settings) {
    if (!ModelIsInvoiceable(solver)) {
        return std::nullopt;
    }
    const InvoiceFigures figures = ChargesForOrder(solver, data, acresText, rate, settings);

    InvoiceDocument invoice;
    std::vector<std::string>& memo = invoice.Lines;
    AppendShipTo(data.Customer, memo);
    memo.push_back(ThreeColumnHeader() + PadText("Total", kInvoiceHeaderTotalWidth, false));
    for (const MaterialCharge& charge : figures.charges) {
        memo.push_back(
            ChargeColumns(charge, settings) +
            NumberColumn(Currency(charge.lineTotal, settings), kInvoiceTotalWidth, settings));
    }
    memo.emplace_back();
    memo.push_back(
        TotalColumns(figures, settings) +
        NumberColumn(Currency(figures.totalPrice, settings), kInvoiceTotalWidth, settings));

    invoice.Summary = Summarize(solver, figures, settings);
    invoice.TotalQuantity = figures.totalQuantity;
    invoice.TotalPrice = figures.totalPrice;
    invoice.AveragePrice = AveragePrice(figures);
    return invoice;
}

bool BuildFileInvoice(lp::TFUS& solver, const DocumentData& data, std::string_view acresText,
                      int rate, const RegionalSettings& settings, std::vector<std::string>& memo) {
    if (!ModelIsInvoiceable(solver)) {
        return false;
    }
    const InvoiceFigures figures = ChargesForOrder(solver, data, acresText, rate, settings);
    memo.push_back(ThreeColumnHeader());
    for (const MaterialCharge& charge : figures.charges) {
        memo.push_back(ChargeColumns(charge, settings));
    }
    memo.emplace_back();
    memo.push_back(TotalColumns(figures, settings));
    return true;
}

// ---- Itemized list ----

int ItemizeRowCount(const lp::TFUS& solver) {
    return static_cast<int>(solver.ActC.size());
}

std::optional<ItemizeRow> ItemizeRowAt(lp::TFUS& solver, int row) {
    if (row < 0 || row >= ItemizeRowCount(solver) ||
        !solver.Seek(solver.ActC[static_cast<std::size_t>(row)])) {
        return std::nullopt;
    }
    return ItemizeRow{solver.GetName(), solver.GetLevel() * solver.GetScale(), solver.GetUnitNum()};
}

ItemizeEdit ApplyItemizeQuantity(lp::TFUS& solver, int row, int column, double quantity) {
    ItemizeEdit edit;
    edit.Row = row;
    if (column != kItemizeQuantityColumn) {
        edit.Status = ItemizeEditStatus::OtherColumn;
        return edit;
    }
    if (row < 0 || row >= ItemizeRowCount(solver) ||
        !solver.Seek(solver.ActC[static_cast<std::size_t>(row)])) {
        edit.Status = ItemizeEditStatus::UnknownRow;
        return edit;
    }
    edit.ActivityKey = solver.ActC[static_cast<std::size_t>(row)];
    const double scale = solver.GetScale();
    if (!std::isfinite(quantity) || quantity < 0) {
        edit.Status = ItemizeEditStatus::InvalidQuantity;
        edit.Message = "The quantity of " + solver.GetName() + " must be a number of 0 or more";
        return edit;
    }
    if (!std::isfinite(scale) || scale == 0) {
        edit.Status = ItemizeEditStatus::InvalidQuantity;
        edit.Message = solver.GetName() + " has no unit scale to convert the quantity with";
        return edit;
    }
    solver.SetLower(quantity / scale);
    solver.SetLowPmt(true);
    edit.Status = ItemizeEditStatus::Applied;
    return edit;
}

ItemizeEdit ApplyItemizeQuantity(lp::TFUS& solver, int row, int column,
                                 std::string_view quantityText, const RegionalSettings& settings) {
    if (column != kItemizeQuantityColumn) {
        ItemizeEdit edit;
        edit.Row = row;
        return edit;
    }
    const std::optional<double> quantity = ParseNumber(quantityText, settings);
    if (!quantity) {
        ItemizeEdit edit;
        edit.Row = row;
        edit.Status = ItemizeEditStatus::InvalidQuantity;
        edit.Message = InvalidFloatMessage(quantityText);
        return edit;
    }
    return ApplyItemizeQuantity(solver, row, column, *quantity);
}

}  // namespace mixtal::documents
