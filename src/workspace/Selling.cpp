// SPDX-License-Identifier: Apache-2.0
#include "workspace/Selling.h"

#include <chrono>
#include <cmath>
#include <cstdio>
#include <ctime>
#include <set>

#include "data/Table.h"
#include "documents/LegalTag.h"
#include "documents/OrderSize.h"
#include "documents/SolvedModel.h"
#include "lp/LpErrors.h"
#include "lp/NumberText.h"
#include "lp/TMPS.h"
#include "lp/TextFile.h"

namespace mixtal::workspace {

namespace {

// The product codes of FertDef for a mix of several materials.
constexpr int kMixedGradesDry = 410;
// The container values read from a material's BagBlkLq field; a mix is given one of these two.
constexpr int kMixedGradesFluid = 411;
constexpr int kBulk = 2;
constexpr int kLiquid = 3;

// Up to ten significant digits with trailing zeros dropped, so 10.0 prints as "10" and 0.25 as
// "0.25".
std::string UserValue(double value) {
    char text[32];
    std::snprintf(text, sizeof text, "%.10g", value);
    return text;
}

// The code as the request list shows it: "N" for the restriction "_N".
std::string RequestCode(const std::string& key) {
    return !key.empty() && key.front() == '_' ? key.substr(1) : key;
}

// A material's own product code and container; 0 stands for a field that is missing or not a
// number.
struct OwnRecord {
    int Code = 0;
    int Container = 0;
};

OwnRecord OwnRecordOf(data::Table& myFert, const std::string& item) {
    // Rows are found by location and item; the location is always "001".
    const std::vector<data::Value> key{data::Value(std::string("001")), data::Value(item)};
    auto number = [&](const char* field) {
        const std::optional<double> value =
            data::ParseFloat(data::ValueToText(myFert.Lookup("LOC;ITEM", key, field)));
        // A value like 3.9 is cut to 3, not rounded.
        return value ? static_cast<int>(*value) : 0;
    };
    return {number("UFTRS"), number("BagBlkLq")};
}

// A single material is reported under its own code and container; a mix under the mixed-grade
// code, liquid when one of its materials is, else bulk.
void SetProductCode(data::Sale& sale, data::Table& myFert) {
    // One record per ticket line, so a blend of one material yields exactly one record.
    std::vector<OwnRecord> records;
    for (const data::TicketLine& line : sale.Lines) {
        records.push_back(OwnRecordOf(myFert, line.Item));
    }
    const bool liquid = std::any_of(records.begin(), records.end(),
                                    [](const OwnRecord& r) { return r.Container == kLiquid; });
    // A single material keeps its own code only when it has one; with code 0 it falls through and
    // is reported as a mix.
    if (records.size() == 1 && records.front().Code > 0) {
        sale.FertCode = records.front().Code;
        // A single material whose container is unknown (0) is reported as bulk.
        sale.Container = records.front().Container > 0 ? records.front().Container : kBulk;
        return;
    }
    // A mix of two bulk materials and one liquid one gets the fluid mixed-grade code and the
    // liquid container.
    sale.FertCode = liquid ? kMixedGradesFluid : kMixedGradesDry;
    sale.Container = liquid ? kLiquid : kBulk;
}

void SetAnalysis(data::Sale& sale, lp::TFUS& solver) {
    const double product = solver.GetProduct();
    for (std::size_t i = 0; i < data::kTicketNutrients.size(); ++i) {
        const std::string key = std::string("_") + data::kTicketNutrients[i];
        // Seek makes the nutrient current, and GetLevel reads that row, so the order matters;
        // nutrients not found or at zero keep the value the sale already holds.
        if (solver.Seek(key) && solver.GetLevel() > 0) {
            sale.Analysis[i] = documents::PercentOfProduct(solver.GetLevel(), product);
        }
    }
}

void SetLines(data::Sale& sale, lp::TFUS& solver) {
    const documents::ProductShares shares(solver);
    const std::size_t materials = documents::MaterialSlotCount(solver);
    for (std::size_t slot = 0; slot < materials; ++slot) {
        // Slots not found, or with a level that is zero, negative or NaN, add no line.
        if (!solver.Seek(solver.ActC[slot]) || !(solver.GetLevel() > 0)) {
            continue;
        }
        data::TicketLine line;
        line.Item = solver.ActC[slot];
        // The name typed for the blend is preferred; a blank one falls back to the material's
        // name.
        line.Name = lp::Trim(solver.GetInName()).empty() ? solver.GetName() : solver.GetInName();
        line.Unit = solver.GetUnitNum();
        const double share = shares.Of(solver.GetLevel());
        line.PerTon = share * solver.GetScale();
        // With a share of 0.25 and an order of 4 tons, the line's quantity is 1.
        line.Quantity = share * sale.Tons;
        line.Cost = solver.GetCost() * solver.GetScale();
        line.Price = solver.GetPrice() * solver.GetScale();
        // At that quantity of 1 and a price of 200, the line totals 200; the sale's cost and total
        // are these line sums.
        line.Total = line.Quantity * line.Price;
        sale.Cost += line.Quantity * line.Cost;
        sale.Total += line.Total;
        sale.Lines.push_back(std::move(line));
    }
}

std::string ModelText(lp::TMPS& solver, const std::string& group) {
    std::vector<std::string> lines;
    try {
        solver.SaveMPS(group, lines);
    } catch (const lp::MpsWriteError& error) {
        throw SaleError(std::string("The blend was not sold: its model can not be kept with the "
                                    "ticket: ") +
                        error.what());
    }
    return lp::JoinTextLines(lines);
}

}  // namespace

data::DateTime Now() {
    using namespace std::chrono;
    const std::time_t now = system_clock::to_time_t(system_clock::now());
    // localtime_r fills a caller-owned struct, so concurrent calls don't share a buffer.
    std::tm local{};
    ::localtime_r(&now, &local);
    // The local calendar fields are stored as if they were UTC, so the value reads as wall-clock
    // time and drops sub-second parts.
    const year_month_day day{year{local.tm_year + 1900}, month{static_cast<unsigned>(local.tm_mon + 1)},
                             std::chrono::day{static_cast<unsigned>(local.tm_mday)}};
    return time_point_cast<milliseconds>(sys_days{day} + hours{local.tm_hour} +
                                         minutes{local.tm_min} + seconds{local.tm_sec});
}

data::DateTime EndOfDay(data::DateTime day) {
    using namespace std::chrono;
    // Any time of a day gives 23:59:59.999 of that same day, so a "to" bound includes the whole
    // day.
    return time_point_cast<milliseconds>(floor<days>(day) + days{1}) - milliseconds{1};
}

documents::DocumentFiles PrintedDocuments(const data::Sale& sale) {
    return {sale.Label, sale.Mix, sale.Invoice, sale.File};
}

std::string RequestText(lp::TFUS& solver) {
    std::string text;
    // Input and PmtInput are walked in step, stopping at the shorter; PmtInput[i] tells whether
    // the request is a lower bound.
    for (std::size_t i = 0; i < solver.Input.size() && i < solver.PmtInput.size(); ++i) {
        if (!solver.Seek(solver.Input[i])) {
            continue;
        }
        const bool lower = solver.PmtInput[i];
        const double bound = lower ? solver.GetLower() : solver.GetUpper();
        // An infinite bound, or a lower bound of zero or less, is left out of the text.
        if (!std::isfinite(bound) || (lower && bound <= 0)) {
            continue;  // a request left open asks for nothing
        }
        if (!text.empty()) {
            text += "; ";
        }
        // A lower bound of 10 on "_N" at scale 1 becomes "N>=10"; parts are joined by "; ".
        text += RequestCode(solver.Input[i]) + (lower ? ">=" : "<=") +
                UserValue(bound * solver.GetScale());
    }
    return text;
}

std::vector<RequestBound> ParseRequestText(const std::string& text) {
    std::vector<RequestBound> requests;
    std::size_t start = 0;
    while (start < text.size()) {
        // find returns npos for the last part, which min turns into the text's end.
        const std::size_t end = std::min(text.find(';', start), text.size());
        const std::string part = lp::Trim(text.substr(start, end - start));
        start = end + 1;
        for (const char* op : {">=", "<="}) {
            const std::size_t at = part.find(op);
            // ">=" is tried before "<="; an operator at the very start has no code and is skipped.
            if (at == std::string::npos || at == 0) {
                continue;
            }
            const std::optional<double> value = data::ParseFloat(lp::Trim(part.substr(at + 2)));
            if (value && std::isfinite(*value)) {
                requests.push_back({lp::Trim(part.substr(0, at)), op[0] == '>', *value});
            }
            // The first operator found ends the part even when its value does not parse, so "N>=x"
            // is dropped. "N>=10; P<=5" gives {N, lower, 10} and {P, upper, 5}.
            break;
        }
    }
    return requests;
}

data::Sale BuildSale(lp::TMPS& solver, data::Table& myFert, const SaleOrder& order,
                     const documents::DocumentMemos& printed,
                     const documents::RegionalSettings& settings) {
    // Checks run before anything is built, so a failed sale leaves nothing half made.
    if (!documents::HasSolution(solver) || !solver.IsSolved()) {
        throw SaleError("The blend was not sold: there is no solved blend to sell.");
    }
    // Throws documents::DocumentInputError for an order size that is not a number.
    const double size = documents::ReadOrderSize(order.AcresText, settings);
    const bool gradeUsed = solver.GetGradeUsed();
    data::Sale sale;
    sale.SoldAt = order.SoldAt;
    sale.Customer = order.Customer;
    sale.Group = order.Group;
    sale.Mode = gradeUsed ? "Grade" : "Acre";
    sale.Request = RequestText(solver);
    sale.Grade = documents::GradeLine(solver, settings);
    sale.Language = order.Language;
    sale.OrderSize = size;
    // In grade mode the rate is not used and is recorded as 0.
    sale.Rate = gradeUsed ? 0 : order.Rate;
    sale.Tons = documents::OrderTons(size, order.Rate, gradeUsed);
    // Written as a negated test so that a NaN tonnage is refused too.
    if (!(sale.Tons > 0)) {
        throw SaleError("The blend was not sold: the order comes to no tons; enter the order "
                        "size first.");
    }
    SetLines(sale, solver);
    if (sale.Lines.empty()) {
        throw SaleError("The blend was not sold: it holds no material.");
    }
    SetAnalysis(sale, solver);
    // Must follow SetLines, since the product code is chosen from the lines.
    SetProductCode(sale, myFert);
    const documents::DocumentFiles files = documents::DocumentFileTexts(printed);
    sale.Label = files.Label;
    sale.Mix = files.Mix;
    sale.Invoice = files.Invoice;
    sale.File = files.File;
    // Last step; it can still throw SaleError, and then no sale is returned.
    sale.Model = ModelText(solver, order.Group);
    return sale;
}

}  // namespace mixtal::workspace
