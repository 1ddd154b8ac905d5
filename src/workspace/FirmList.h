// SPDX-License-Identifier: Apache-2.0
#pragma once
// The firm list as plain rows, whatever firm view the Customer page shows: for listing the firms
// and for finding the customer a blend is sold to.

#include <stdexcept>
#include <string>
#include <vector>

#include "data/TicketData.h"

namespace mixtal::data {
class Table;
class TuData;
}  // namespace mixtal::data

namespace mixtal::workspace {

// A firm as the firm list holds it; a ticket keeps its customer in the same form.
using FirmEntry = data::TicketCustomer;

// "state", "retail", "wholesale", "store", or the number.
std::string FirmTypeWord(int firmType);

// Every firm, ordered by store, type and ID.
std::vector<FirmEntry> ListFirms(data::TuData& uData);

// The current row of a firm table.
FirmEntry CurrentFirm(data::Table& firm);

// A customer that cannot be sold to, or that was not found: the message says which and why.
class CustomerChoiceError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

// The retail or wholesale customer with this ID, of the store `storeID` when one is given.
// Throws CustomerChoiceError when there is none, when the ID is a state office or a store, or
// when customers of several stores carry it and no store is given (the message lists them).
FirmEntry FindCustomer(data::TuData& uData, const std::string& firmID,
                       const std::string& storeID = {});

// Throws CustomerChoiceError for a firm a blend cannot be sold to: one that is not a retail or
// wholesale customer, or that belongs to no store.
void CheckSaleCustomer(const FirmEntry& firm);

}  // namespace mixtal::workspace
