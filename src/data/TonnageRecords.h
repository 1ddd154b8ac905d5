// SPDX-License-Identifier: Apache-2.0
#pragma once
// Tonnage records from tickets: the tickets sold in a reporting period become UFTRS records,
// one per store, state, county, zip code, fertilizer code, grade (with its secondary and
// micronutrients), container and use, with the tons of those tickets added up. The record
// carries the reporting store's name, address and shipper ID.
//
// The fertilizer codes are the ones the tickets were sold with (the FertDef list that ships with
// the program numbers product types its own way, not in a state's code list).

#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "data/Value.h"

namespace mixtal::data {

class Table;
class TicketData;

// The reporting periods, calendar based: quarters, halves and the whole year.
inline constexpr std::array<std::string_view, 7> kTonnagePeriods{"Q1", "Q2", "Q3", "Q4",
                                                                 "H1", "H2", "Y"};

struct TonnagePeriod {
    int Year = 0;
    std::string Code;  // one of kTonnagePeriods

    DateTime From() const;  // its first millisecond
    DateTime To() const;    // its last millisecond
};

// The period, or nothing for a code that is not one of kTonnagePeriods (letter case ignored) or
// a year outside 1900 to 9999.
std::optional<TonnagePeriod> MakeTonnagePeriod(int year, std::string_view code);

// A percentage in a text field of `width` characters, never more than the value: as many
// decimals as fit, rounded down, trailing zeros dropped ("2.4", "12", "0.05", "0").
std::string GuaranteeText(double percent, int width);

struct TonnageBuild {
    int Tickets = 0;  // tickets of the period (void ones left out)
    int Records = 0;  // records written
    double Tons = 0;  // their tons
};

// Replaces the UFTRS records of the period (every store) by the records of its tickets, in one
// transaction. `records`, `zipCodes` and `firms` are cursors without filter over the UFTRS,
// ZIPCODES and Firm tables. A ticket whose zip code the list does not hold keeps the county it
// was sold with. Throws StoreError; the old records are then kept.
TonnageBuild BuildTonnageRecords(TicketData& tickets, Table& records, Table& zipCodes,
                                 Table& firms, const TonnagePeriod& period);

}  // namespace mixtal::data
