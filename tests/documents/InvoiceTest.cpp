// SPDX-License-Identifier: Apache-2.0
#include "documents/Invoice.h"

#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "BlendFixture.h"
#include "documents/DocumentErrors.h"
#include "documents/LegalTag.h"

namespace mixtal::documents {
namespace {

using testing::BuildModel;
using testing::SetSolution;
using Lines = std::vector<std::string>;

// Two regional settings are used: en-US with $ before the number and a decimal point, and de-DE
// with a decimal comma and the € symbol after the number.
const RegionalSettings kEnUs = EnUsRegionalSettings();
// The rate box at start; a grade-mode order does not read it.
constexpr int kRate = 516;
const RegionalSettings kDeDe = DeDeRegionalSettings();
// These are the header widths for the figures of most cases. Cases with a longer name, price or
// quantity expect a wider header, because each column grows to its widest figure.
const std::string kHeader = "Item                           Qty       Price      Total";
const std::string kFileHeader = "Item                           Qty       Price";

// This table has only two units, Ton (0, 2000 lb) and Lbs (1, 1 lb), so any other unit number has
// no Units row.
DocumentData UnitsOnly() {
    DocumentData data;
    data.Units = {{0, "Ton", "Short Ton", 2000, std::nullopt}, {1, "Lbs", "Pound", 1, std::nullopt}};
    return data;
}

// One material at `level` per unit of product, priced `pricePerTon` in its own unit.
lp::TMPS PricedMaterial(const std::string& name, const std::string& invoiceName, double level,
                        double pricePerTon, int unitNum = 0) {
    // The material has cost 200 and 52 % P. SetSolution then sets its level directly, with PRODUCT
    // at 1, so the level is the material's share of each unit of product.
    lp::TMPS model =
        BuildModel({"P"}, {{"MAP", name, invoiceName, 200, pricePerTon, unitNum, {{"P", 0.52}}}});
    SetSolution(model, {{"MAP", level}, {"PRODUCT", 1}});
    return model;
}

// Each case gives the material's names, level, price and unit, the acres text, and the exact
// header, material line and total line expected.
struct InvoiceLineCase {
    const char* title;
    const char* header;
    const char* name;
    const char* invoiceName;
    double level;
    double price;
    int unitNum;
    const char* acres;
    const char* line;
    const char* total;
};

// Every column is as wide as its widest figure with a blank before it: no figure runs into
// the next one or loses a digit, and money keeps its cents and its currency symbol.
TEST(BuildInvoice, MaterialAndTotalLines) {
    // First case: 2 tons × 0.25 = 0.5000 tons, billed 0.5 × $250.00 = $125.00. The total line
    // shows the quantity with two decimals.
    const InvoiceLineCase cases[] = {
        {"two tons of a quarter at 250", kHeader.c_str(), "MAP", "Monoammonium Phosphate", 0.25,
         250, 0, "2", "Monoammonium Phosphate      0.5000 $250.00/Ton    $125.00",
         "Total                         0.50 $250.00/Ton    $125.00"},
        {"a blank invoice name lists the mix name", kHeader.c_str(), "MAP 11-52-0", "    ", 0.25,
         250, 0, "2",
         "MAP 11-52-0                 0.5000 $250.00/Ton    $125.00",
         "Total                         0.50 $250.00/Ton    $125.00"},
        {"a name of 27 characters keeps a blank before the quantity",
         "Item                            Qty       Price      Total", "MAP",
         "Ammonium Sulfate 21-0-0-24S", 0.25, 250, 0, "2",
         "Ammonium Sulfate 21-0-0-24S  0.5000 $250.00/Ton    $125.00",
         "Total                          0.50 $250.00/Ton    $125.00"},
        {"a long price keeps its unit",
         "Item                           Qty         Price      Total", "MAP", "", 1, 1234.5, 1,
         "1",
         "MAP                         1.0000 $1,234.50/Lbs  $1,234.50",
         "Total                         1.00 $1,234.50/Lbs  $1,234.50"},
        {"a unit without a Units row shows the price alone", kHeader.c_str(), "MAP", "", 0.25, 250,
         7, "2",
         "MAP                         0.5000     $250.00    $125.00",
         "Total                         0.50     $250.00    $125.00"},
    };
    // A fresh model per case, so that no case affects another.
    for (const InvoiceLineCase& c : cases) {
        lp::TMPS model = PricedMaterial(c.name, c.invoiceName, c.level, c.price, c.unitNum);
        const auto invoice = BuildInvoice(model, UnitsOnly(), c.acres, kRate, kEnUs);
        ASSERT_TRUE(invoice.has_value()) << c.title;
        // The invoice here is four lines: the header, the one material, a blank line and the
        // total.
        EXPECT_EQ(invoice->Lines, (Lines{c.header, c.line, "", c.total})) << c.title;
    }
}

// Large orders: quantities keep their four decimals and totals their cents, the columns grow.
TEST(BuildInvoice, LargeOrdersKeepEveryDigit) {
    // 250000 tons × 0.3 = 75000.0000 tons, and 75000 × $662.50 = $49,687,500.00. The quantity and
    // total columns widen to fit these figures.
    lp::TMPS model = PricedMaterial("MAP", "", 0.3, 662.5);
    const auto invoice = BuildInvoice(model, UnitsOnly(), "250000", kRate, kEnUs);
    ASSERT_TRUE(invoice.has_value());
    EXPECT_EQ(invoice->Lines,
              (Lines{"Item                               Qty       Price          Total",
                     "MAP                         75000.0000 $662.50/Ton $49,687,500.00",
                     "",
                     "Total                         75000.00 $662.50/Ton $49,687,500.00"}));
    EXPECT_EQ(invoice->Summary.iTotalLabel, "$49,687,500.00");

    // beyond what can be printed with its cents the order is refused, never printed as INF
    EXPECT_THROW(BuildInvoice(model, UnitsOnly(), "1e308", kRate, kEnUs), DocumentInputError);
    lp::TMPS dear = PricedMaterial("MAP", "", 1, 1e12);
    EXPECT_THROW(BuildInvoice(dear, UnitsOnly(), "100", kRate, kEnUs), DocumentUnavailable);
}

// Per acre the order is acres x rate pounds; each material is billed by its share of the product
// (its level over PRODUCT's), whatever unit the solver's levels are in.
TEST(BuildInvoice, PerAcreOrderIsAcresTimesRate) {
    // Each case is the pounds per acre of N, P2O5 and K2O asked for, with the acres as text and as
    // a number.
    const struct {
        double n, p, k;
        const char* acres;
        double acresValue;
    } cases[] = {{120, 0, 0, "40", 40},
                 {120, 10, 10, "40", 40},
                 {150, 60, 90, "10", 10},
                 {40, 80, 200, "2.5", 2.5}};
    for (const auto& c : cases) {
        lp::TMPS model = testing::SolvedPerAcreBlend(c.n, c.p, c.k);
        const double product = model.GetProduct();
        // The product level is in hundreds of pounds per acre, so ×100 and rounding gives the rate
        // in whole pounds per acre.
        const int rate = static_cast<int>(std::lround(product * 100));
        // Tons ordered are acres × pounds per acre / 2000. For example, 40 acres at 300 lb gives 6
        // tons.
        const double tons = c.acresValue * rate / 2000;
        double price = 0;
        double costPerTon = 0;
        for (const char* key : {"UREA", "DAP", "POTASH"}) {
            ASSERT_TRUE(model.Seek(key));
            // Each material is billed by its share of the product (level / product) times the
            // tons, at its price times its scale. The cost per ton of blend sums the same shares
            // times cost and scale.
            price += model.GetLevel() / product * tons * model.GetPrice() * model.GetScale();
            costPerTon += model.GetLevel() / product * model.GetCost() * model.GetScale();
        }
        const auto invoice = BuildInvoice(model, UnitsOnly(), c.acres, rate, kEnUs);
        ASSERT_TRUE(invoice.has_value());
        EXPECT_NEAR(invoice->TotalQuantity, tons, 1e-9) << c.n << "-" << c.p << "-" << c.k;
        EXPECT_NEAR(invoice->TotalPrice, price, 1e-6) << c.n << "-" << c.p << "-" << c.k;
        // The cost is shown per ton of blend, as the average price beside it.
        const std::string& cost = invoice->Summary.iCostLabel;
        ASSERT_EQ(cost.front(), '$') << cost;
        // The cost label is parsed after its $ and matched to within half a cent, the rounding of
        // a two-decimal figure.
        EXPECT_NEAR(std::stod(cost.substr(1)), costPerTon, 0.005) << c.n << "-" << c.p << "-" << c.k;

        Lines file;
        ASSERT_TRUE(BuildFileInvoice(model, UnitsOnly(), c.acres, rate, kEnUs, file));
        ASSERT_EQ(file.size(), invoice->Lines.size());
        for (std::size_t i = 0; i < file.size(); ++i) {
            // Each line of the file invoice must begin its invoice line at the same index: the
            // same columns, without the total.
            EXPECT_EQ(invoice->Lines[i].rfind(file[i], 0), 0u) << file[i];
        }
    }
}

// In grade mode PRODUCT is fixed at 1 and the order is read as 2 tons. Rates of 0 and 5000 give
// the same lines and a quantity of 2.
TEST(BuildInvoice, GradeModeReadsNoRate) {
    lp::TMPS model = testing::SolvedExampleBlend();
    const auto slow = BuildInvoice(model, UnitsOnly(), "2", 0, kEnUs);
    const auto fast = BuildInvoice(model, UnitsOnly(), "2", 5000, kEnUs);
    ASSERT_TRUE(slow.has_value() && fast.has_value());
    EXPECT_EQ(slow->Lines, fast->Lines);
    EXPECT_NEAR(slow->TotalQuantity, 2, 1e-9);
}

// A per-acre blend does read the rate, and a negative rate is refused as input.
TEST(BuildInvoice, PerAcreRefusesANegativeRate) {
    lp::TMPS model = testing::SolvedPerAcreBlend(120, 10, 10);
    EXPECT_THROW(BuildInvoice(model, UnitsOnly(), "40", -1, kEnUs), DocumentInputError);
}

// A decimal comma and a symbol after the number: quantity and price stay apart, and every
// money figure, the panel's included, carries the regional symbol.
TEST(BuildInvoice, RegionalCurrencyFormat) {
    lp::TMPS model = PricedMaterial("MAP", "", 0.25, 662.5);
    // With de-DE, "17391,3" is 17391.3 tons: × 0.25 = 4347.825 shown as 4347,8250, and × 662.5 =
    // 2880434.0625 shown as 2.880.434,06 €. The total quantity rounds to 4347,83.
    const auto invoice = BuildInvoice(model, UnitsOnly(), "17391,3", kRate, kDeDe);
    ASSERT_TRUE(invoice.has_value());
    EXPECT_EQ(invoice->Lines[1],
              "MAP                         4347,8250 662,50\u00A0€/Ton 2.880.434,06\u00A0€");
    EXPECT_EQ(invoice->Lines[3],
              "Total                         4347,83 662,50\u00A0€/Ton 2.880.434,06\u00A0€");
    EXPECT_EQ(invoice->Summary.iTotalLabel, "2.880.434,06\u00A0€");
    EXPECT_EQ(invoice->Summary.iPriceLabel, "662,50\u00A0€");
    EXPECT_TRUE(invoice->Summary.iCostLabel.ends_with("\u00A0€")) << invoice->Summary.iCostLabel;
}

// With metric units the order is in tonnes and each material is billed per tonne, the metric
// unit the Units table pairs with its own.
TEST(BuildInvoice, MetricBillsPerTonne) {
    lp::TMPS model = testing::SolvedExampleBlend();
    DocumentData data = testing::ExampleDocumentData();
    // With no customer there is no ship-to block, so Lines[1] is the first material line.
    data.Customer.reset();
    const auto us = BuildInvoice(model, data, "2", kRate, kEnUs);
    model.SetMetric(true);
    const auto metric = BuildInvoice(model, data, "2", kRate, kEnUs);
    ASSERT_TRUE(us.has_value() && metric.has_value());
    EXPECT_NEAR(metric->TotalQuantity, 2, 1e-9);
    ASSERT_EQ(metric->Charges.size(), us->Charges.size());
    for (std::size_t i = 0; i < us->Charges.size(); ++i) {
        EXPECT_EQ(metric->Charges[i].unit, std::optional<std::string>("t"));
        // Each price per tonne is the price per short ton × 2204.6226218 / 2000, the pounds in a
        // tonne over the pounds in a short ton. Urea's $600.00/Ton becomes $661.39/t.
        EXPECT_NEAR(metric->Charges[i].unitPrice, us->Charges[i].unitPrice * 2204.6226218 / 2000,
                    1e-9);
    }
    EXPECT_NEAR(metric->CostPerTon, us->CostPerTon * 2204.6226218 / 2000, 1e-6);
    EXPECT_EQ(metric->Lines[1], "Urea 46-0-0                   0.0375   $661.39/t     $24.77");
}

TEST(BuildInvoice, ShipToBlockOnlyForANamedCustomer) {
    lp::TMPS model = PricedMaterial("MAP", "", 0.25, 250);
    DocumentData data = UnitsOnly();
    // With a named customer the invoice opens with a nine-line block: a blank line, "Ship to:", a
    // blank line, the code, the name, the address, "city state,zip", a blank line, and then the
    // header.
    data.Customer =
        FirmRecord{"R1001", "Walker Family Farms", "4410 Old Omega Rd", "Tifton", "GA", "31793", 1};
    const auto withCustomer = BuildInvoice(model, data, "2", kRate, kEnUs);
    ASSERT_TRUE(withCustomer.has_value());
    const Lines shipTo{"",
                       "Ship to:",
                       "",
                       "   R1001",
                       "   Walker Family Farms",
                       "   4410 Old Omega Rd",
                       "   Tifton GA,31793",
                       "",
                       kHeader};
    EXPECT_EQ(Lines(withCustomer->Lines.begin(), withCustomer->Lines.begin() + 9), shipTo);

    // A FirmName that is empty or only blanks counts as no customer, so the invoice starts at the
    // header.
    for (const char* blank : {"", "   "}) {
        data.Customer->FirmName = blank;
        EXPECT_EQ(BuildInvoice(model, data, "2", kRate, kEnUs)->Lines.front(), kHeader);
    }
    data.Customer.reset();
    EXPECT_EQ(BuildInvoice(model, data, "2", kRate, kEnUs)->Lines.front(), kHeader);
}

TEST(BuildInvoice, SummaryOfTheExampleBlend) {
    lp::TMPS model = testing::SolvedExampleBlend();
    const auto invoice = BuildInvoice(model, testing::ExampleDocumentData(), "2", kRate, kEnUs);
    ASSERT_TRUE(invoice.has_value());
    EXPECT_NEAR(invoice->TotalQuantity, 2, 1e-9);
    // The total is the order (2) times the model's total price per unit of product.
    EXPECT_NEAR(invoice->TotalPrice, 2 * model.GetTotalPrice(), 1e-9);
    const InvoiceSummary& summary = invoice->Summary;
    EXPECT_EQ(summary.iTonsLabel, "2.00");
    EXPECT_EQ(summary.iTotalLabel, "$938.04");
    EXPECT_EQ(summary.iPriceLabel, "$469.02");
    // cost and margin are the model's, per unit of product, not times the order
    EXPECT_EQ(summary.iCostLabel, "$409.88");
    // The margin is (price − cost) / price: (469.02 − 409.88) / 469.02 = 0.1261, shown as 12.61%.
    EXPECT_EQ(summary.iMarginLabel, "12.61%");
}

TEST(BuildInvoice, NoQuantityGivesNoAveragePrice) {
    lp::TMPS model = PricedMaterial("MAP", "", 0.25, 250);
    // A zero order still builds, but there is no average price: the total line leaves the price
    // column blank and the summary shows "-".
    const auto zeroOrder = BuildInvoice(model, UnitsOnly(), "0", kRate, kEnUs);
    ASSERT_TRUE(zeroOrder.has_value());
    EXPECT_EQ(zeroOrder->Lines.back(), "Total                         0.00                  $0.00");
    EXPECT_FALSE(zeroOrder->AveragePrice.has_value());
    EXPECT_EQ(zeroOrder->Summary.iPriceLabel, "-");
    EXPECT_EQ(zeroOrder->Summary.iTonsLabel, "0.00");

    lp::TMPS nothingInBlend = PricedMaterial("MAP", "", 0, 250);
    // A material at level 0 gets no line, so the invoice is the header, a blank line and the
    // total. With "0.00" as the widest quantity, the columns are one character narrower.
    const auto empty = BuildInvoice(nothingInBlend, UnitsOnly(), "2", kRate, kEnUs);
    ASSERT_TRUE(empty.has_value());
    EXPECT_EQ(empty->Lines,
              (Lines{"Item                          Qty       Price      Total", "",
                     "Total                        0.00                  $0.00"}));
    EXPECT_EQ(empty->Summary.iPriceLabel, "-");
}

TEST(BuildInvoice, NothingWithoutASolvedModel) {
    lp::TMPS neverSolved = BuildModel({"P"}, {{"MAP", "MAP", "", 1, 1, 0, {}}});
    EXPECT_FALSE(BuildInvoice(neverSolved, UnitsOnly(), "2", kRate, kEnUs).has_value());

    lp::TMPS failed = PricedMaterial("MAP", "", 0.25, 250);
    // Clearing Solved on a model that has levels also yields nothing.
    failed.Solved = false;
    EXPECT_FALSE(BuildInvoice(failed, UnitsOnly(), "2", kRate, kEnUs).has_value());
    // the acres box is not read when there is nothing to build
    EXPECT_FALSE(BuildInvoice(failed, UnitsOnly(), "two", kRate, kEnUs).has_value());
    Lines file{"kept"};
    // BuildFileInvoice reports the failure by returning false and leaves the lines it was given as
    // they were.
    EXPECT_FALSE(BuildFileInvoice(failed, UnitsOnly(), "2", kRate, kEnUs, file));
    EXPECT_EQ(file, Lines{"kept"});
}

TEST(BuildInvoice, BadOrderSizeIsRefused) {
    lp::TMPS model = PricedMaterial("MAP", "", 0.25, 250);
    const struct {
        const char* acres;
        const char* message;
    } cases[] = {
        {"two", "'two' is not a valid floating point value"},
        {"", "'' is not a valid floating point value"},
        {"2,5", "'2,5' is not a valid floating point value"},
        {"-1", "The order size can not be negative: '-1'"},
    };
    // Each bad acres text throws DocumentInputError with its exact message. "2,5" is refused
    // because en-US has a decimal point, and a negative order gets its own message.
    // BuildFileInvoice refuses the same texts.
    for (const auto& c : cases) {
        try {
            BuildInvoice(model, UnitsOnly(), c.acres, kRate, kEnUs);
            ADD_FAILURE() << "accepted " << c.acres;
        } catch (const DocumentInputError& error) {
            EXPECT_STREQ(error.what(), c.message);
        }
        Lines file{"kept"};
        EXPECT_THROW(BuildFileInvoice(model, UnitsOnly(), c.acres, kRate, kEnUs, file),
                     DocumentInputError);
    }
}

TEST(BuildFileInvoice, ThreeColumnsWithTheInvoicesFigures) {
    lp::TMPS model = testing::SolvedExampleBlend();
    const DocumentData data = testing::ExampleDocumentData();
    Lines file{"before"};
    // The three-column lines are appended after "before". Each quantity is the material's level
    // times 2 tons, and the total shows the average price per ton of blend.
    ASSERT_TRUE(BuildFileInvoice(model, data, "2", kRate, kEnUs, file));
    const Lines expected{"before",
                         "Item                             Qty       Price",
                         "Urea 46-0-0                   0.0375 $600.00/Ton",
                         "Ammonium Sulfate 21-0-0-24S   0.1250 $390.00/Ton",
                         "Diammonium Phosphate 18-46-0  0.8696 $780.00/Ton",
                         "Potash 0-0-60                 0.3333 $480.00/Ton",
                         "Dolomitic Limestone           0.6346  $45.00/Ton",
                         "",
                         "Total                           2.00 $469.02/Ton"};
    EXPECT_EQ(file, expected);

    // the invoice shows the same columns, each line followed by its total
    const auto invoice = BuildInvoice(model, data, "2", kRate, kEnUs);
    ASSERT_TRUE(invoice.has_value());
    const Lines& lines = invoice->Lines;
    // The invoice has eight lines ahead of its header, the retail customer's ship-to block. So
    // expected[i] lines up with lines[i + 7]. The loop starts at 2 because the invoice header also
    // has a Total column.
    ASSERT_EQ(lines.size(), 8u + expected.size() - 1);
    for (std::size_t i = 2; i < expected.size(); ++i) {
        EXPECT_EQ(lines[i + 7].substr(0, expected[i].size()), expected[i]);
    }
}

// ---- Itemized list ----

TEST(Itemize, OneRowPerActivitySlotWithTheProductLast) {
    lp::TMPS model = testing::SolvedExampleBlend();
    // There are six rows: the five materials in model order, then the product.
    ASSERT_EQ(ItemizeRowCount(model), 6);
    const auto dap = ItemizeRowAt(model, 2);
    ASSERT_TRUE(dap.has_value());
    EXPECT_EQ(dap->Name, "DAP 18-46-0");
    // The quantity is in pounds per ton of blend. DAP alone brings the 20 % P2O5 at 46 %, so it is
    // 2000 × 20 / 46 ≈ 869.57 lb. The product row is 1, and indexes outside 0–5 give no row.
    EXPECT_NEAR(dap->Quantity, 2000 * 20.0 / 46.0, 1e-6);
    EXPECT_EQ(dap->UnitNum, 0);
    const auto product = ItemizeRowAt(model, 5);
    ASSERT_TRUE(product.has_value());
    EXPECT_EQ(product->Name, "Product");
    EXPECT_DOUBLE_EQ(product->Quantity, 1);
    EXPECT_FALSE(ItemizeRowAt(model, 6).has_value());
    EXPECT_FALSE(ItemizeRowAt(model, -1).has_value());
}

TEST(Itemize, AForcedQuantityBecomesTheLowerBoundAndResolves) {
    lp::TMPS model = testing::SolvedExampleBlend();
    // 400 lb of potash per ton becomes 400 / 2000 = 0.2 as the lower bound in product units, and
    // the lower-bound flag is set. The edit reports the row and the activity key, and that a solve
    // is needed.
    const ItemizeEdit edit = ApplyItemizeQuantity(model, 3, kItemizeQuantityColumn, "400", kEnUs);
    ASSERT_EQ(edit.Status, ItemizeEditStatus::Applied);
    EXPECT_TRUE(edit.NeedsSolve());
    EXPECT_EQ(edit.ActivityKey, "POTASH");
    EXPECT_EQ(edit.Row, 3);
    ASSERT_TRUE(model.Seek("POTASH"));
    EXPECT_DOUBLE_EQ(model.GetLower(), 0.2);
    EXPECT_TRUE(model.GetLowPmt());

    // the window's part: solve again from where the model is
    ASSERT_TRUE(model.Solve());
    EXPECT_NEAR(ItemizeRowAt(model, 3)->Quantity, 400, 1e-6);
    // After the solve, 400 lb of potash at 60 % K2O is 240 lb, or 12 % of a ton, so the grade
    // reads 10-20-12.
    EXPECT_EQ(GradeLine(model, kEnUs), "10-20-12");
}

TEST(Itemize, EditsThatChangeNothing) {
    // Each case leaves the model as it was: another column, an unknown row, text that is not a
    // number, or a negative quantity. Only the last two give a message.
    const struct {
        int row;
        int column;
        const char* text;
        ItemizeEditStatus status;
        const char* message;
    } cases[] = {
        {3, kItemizeMaterialColumn, "400", ItemizeEditStatus::OtherColumn, ""},
        {3, kItemizeUnitColumn, "1", ItemizeEditStatus::OtherColumn, ""},
        {9, kItemizeQuantityColumn, "400", ItemizeEditStatus::UnknownRow, ""},
        {3, kItemizeQuantityColumn, "lots", ItemizeEditStatus::InvalidQuantity,
         "'lots' is not a valid floating point value"},
        {3, kItemizeQuantityColumn, "-10", ItemizeEditStatus::InvalidQuantity,
         "The quantity of Potash 0-0-60 must be a number of 0 or more"},
    };
    for (const auto& c : cases) {
        lp::TMPS model = testing::SolvedExampleBlend();
        const ItemizeEdit edit = ApplyItemizeQuantity(model, c.row, c.column, c.text, kEnUs);
        EXPECT_EQ(edit.Status, c.status) << c.text;
        EXPECT_EQ(edit.Message, c.message);
        EXPECT_FALSE(edit.NeedsSolve());
        // The potash lower bound and its flag are unchanged by every refused edit.
        ASSERT_TRUE(model.Seek("POTASH"));
        EXPECT_EQ(model.GetLower(), 0);
        EXPECT_FALSE(model.GetLowPmt());
    }

    lp::TMPS model = testing::SolvedExampleBlend();
    ASSERT_TRUE(model.Seek("POTASH"));
    // With the scale at 0, a quantity cannot be converted to a level. The overload that takes a
    // number refuses it, and it refuses NaN as well.
    model.SetScale(0);
    const ItemizeEdit noScale = ApplyItemizeQuantity(model, 3, kItemizeQuantityColumn, 400.0);
    EXPECT_EQ(noScale.Status, ItemizeEditStatus::InvalidQuantity);
    EXPECT_EQ(noScale.Message, "Potash 0-0-60 has no unit scale to convert the quantity with");
    EXPECT_EQ(ApplyItemizeQuantity(model, 3, kItemizeQuantityColumn, NAN).Status,
              ItemizeEditStatus::InvalidQuantity);
}

}  // namespace
}  // namespace mixtal::documents
