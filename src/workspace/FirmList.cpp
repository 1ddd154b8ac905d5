// SPDX-License-Identifier: Apache-2.0
#include "workspace/FirmList.h"

#include <algorithm>
#include <tuple>

#include "data/Table.h"
#include "data/UFTRSData.h"

namespace mixtal::workspace {

namespace {

// The two FirmType values that make a firm a customer; types 0 (state) and 3 (store) are firms a
// blend is not sold to.
constexpr int kRetailFirm = 1;
constexpr int kWholesaleFirm = 2;

bool IsCustomer(int firmType) {
    return firmType == kRetailFirm || firmType == kWholesaleFirm;
}

}  // namespace

// Indexes the word table by type, so 2 gives "wholesale"; a type outside 0 to 3, such as 7 or -1,
// comes back as its digits "7" or "-1".
std::string FirmTypeWord(int firmType) {
    static const char* const kWords[] = {"state", "retail", "wholesale", "store"};
    if (firmType >= 0 && firmType < 4)
        return kWords[firmType];
    return std::to_string(firmType);
}

// Reads each field by name from whichever row the table is on; FirmType and FirmUse are read as
// integers, the rest as text.
FirmEntry CurrentFirm(data::Table& firm) {
    FirmEntry entry;
    entry.StoreID = firm.FieldByName("StoreID").AsString();
    entry.FirmID = firm.FieldByName("FirmID").AsString();
    entry.FirmType = firm.FieldByName("FirmType").AsInteger();
    entry.Name = firm.FieldByName("FirmName").AsString();
    entry.Address = firm.FieldByName("FirmAddress").AsString();
    entry.City = firm.FieldByName("FirmCity").AsString();
    entry.State = firm.FieldByName("FirmState").AsString();
    entry.Zip = firm.FieldByName("FirmZipCode").AsString();
    entry.County = firm.FieldByName("FirmCounty").AsString();
    entry.Use = firm.FieldByName("FirmUse").AsInteger();
    return entry;
}

std::vector<FirmEntry> ListFirms(data::TuData& uData) {
    std::vector<FirmEntry> firms;
    // A closed Firm table gives an empty list instead of an error, so FindCustomer then reports
    // that the firm does not exist.
    if (!uData.Firm.Active())
        return firms;
    data::Table cursor;
    cursor.CloneCursor(uData.Firm);
    for (cursor.First(); !cursor.Eof(); cursor.Next())
        firms.push_back(CurrentFirm(cursor));
    // Store and firm IDs compare as text and the type as a number: rows of store 0S1001 come
    // before those of 0S1002, and within a store State firms (0) precede retail (1), wholesale (2)
    // and the store record (3); stable_sort keeps the table order for equal keys.
    std::stable_sort(firms.begin(), firms.end(), [](const FirmEntry& a, const FirmEntry& b) {
        return std::tie(a.StoreID, a.FirmType, a.FirmID) <
               std::tie(b.StoreID, b.FirmType, b.FirmID);
    });
    return firms;
}

FirmEntry FindCustomer(data::TuData& uData, const std::string& firmID,
                       const std::string& storeID) {
    std::vector<FirmEntry> found;
    for (const FirmEntry& firm : ListFirms(uData)) {
        if (firm.FirmID == firmID && (storeID.empty() || firm.StoreID == storeID))
            found.push_back(firm);
    }
    const std::string where = storeID.empty() ? std::string() : " of store " + storeID;
    if (found.empty())
        throw CustomerChoiceError("there is no firm " + firmID + where);
    // Non-customers are dropped only after the not-found check, so an ID that exists only as a
    // State firm or a store gets the "not a customer" message rather than "there is no firm".
    std::erase_if(found, [](const FirmEntry& firm) { return !IsCustomer(firm.FirmType); });
    if (found.empty()) {
        throw CustomerChoiceError("the firm " + firmID + where +
                                  " is not a customer (a blend is sold to a retail or "
                                  "wholesale customer)");
    }
    if (found.size() > 1) {
        std::string stores;
        for (const FirmEntry& firm : found)
            stores += (stores.empty() ? "" : ", ") + firm.StoreID;
        throw CustomerChoiceError("customers of several stores have the ID " + firmID + " (" +
                                  stores + "): name the store");
    }
    return found.front();
}

void CheckSaleCustomer(const FirmEntry& firm) {
    if (!IsCustomer(firm.FirmType)) {
        throw CustomerChoiceError("the firm " + firm.FirmID + " (" + firm.Name +
                                  ") is a " + FirmTypeWord(firm.FirmType) +
                                  ", not a customer: choose a retail or wholesale customer");
    }
    if (firm.StoreID.empty()) {
        throw CustomerChoiceError("the customer " + firm.FirmID + " (" + firm.Name +
                                  ") belongs to no store: set its store ID first");
    }
}

}  // namespace mixtal::workspace
