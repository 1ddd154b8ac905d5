// SPDX-License-Identifier: Apache-2.0
#pragma once
// Selling a blend: what a ticket records of the solved blend, its customer and its documents, and
// the documents of a ticket as they were printed.

#include <stdexcept>
#include <string>
#include <vector>

#include "data/TicketData.h"
#include "data/Value.h"
#include "documents/FileCopy.h"
#include "documents/RegionalSettings.h"

namespace mixtal::data {
class Table;
}  // namespace mixtal::data

namespace mixtal::lp {
class TMPS;
class TFUS;
}  // namespace mixtal::lp

namespace mixtal::workspace {

// The clock on the wall: local date and time, to the second.
data::DateTime Now();

// The last millisecond of the day `day` starts: a "to" date takes in the whole day.
data::DateTime EndOfDay(data::DateTime day);

// The four documents of a sold ticket, byte for byte as they were printed.
documents::DocumentFiles PrintedDocuments(const data::Sale& sale);

// A blend that cannot be sold (not solved, nothing in it, no order): the message says why.
class SaleError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

// What the counter adds to the solved blend: who buys, when, and the order as typed.
struct SaleOrder {
    data::DateTime SoldAt{};
    data::TicketCustomer Customer;
    std::string Group;
    std::string Language = "EN";
    std::string AcresText = "1";  // the order size box: tons in grade mode, acres per acre
    int Rate = 0;                 // pounds per acre (read per acre only)
};

// The requests of the request list as typed, in user units: "N>=10; P>=10; K>=10".
std::string RequestText(lp::TFUS& solver);

// One request of a request text: the code as the request list shows it, the bound it sets and
// the value in user units.
struct RequestBound {
    std::string Code;
    bool Lower = true;
    double Value = 0;
};
// The requests of a RequestText; a part that is not CODE>=V or CODE<=V is left out.
std::vector<RequestBound> ParseRequestText(const std::string& text);

// The sale of the solved blend in `solver`: its materials with amount, cost and price for the
// order, the totals, the analysis, the product code and container (from the materials' own
// records in `myFert`, a cursor without filter or link: a single material keeps its own code, a
// mix takes the mixed-grade code), the documents as `printed` holds them and the model as
// solved. Throws SaleError for a blend that cannot be sold and documents::DocumentInputError
// for an order size that is not a number.
data::Sale BuildSale(lp::TMPS& solver, data::Table& myFert, const SaleOrder& order,
                     const documents::DocumentMemos& printed,
                     const documents::RegionalSettings& settings);

}  // namespace mixtal::workspace
