// SPDX-License-Identifier: Apache-2.0
#pragma once
// The schemas of every table file of the program: field order, types and sizes, and the named
// indexes each file is created with.

#include <string>
#include <string_view>
#include <vector>

#include "data/FieldDefs.h"

namespace mixtal::data {

struct TableSchema {
    std::string table;     // "Item", "FertDEf"
    std::string fileName;  // "Item.cds", "FertDEf.CDS"
    std::vector<FieldDef> fields;
    std::vector<IndexDef> indexes;
};

namespace schemas {

// Own tables of the data folder.
const TableSchema& Item();
const TableSchema& MyFert();
const TableSchema& MySource();
const TableSchema& MyChem();
// Catalogue tables of the Community folder.
const TableSchema& Units();
const TableSchema& Fert();
const TableSchema& Active();
const TableSchema& Tag();
const TableSchema& From();  // stored fields; the lookup field AIName is added by the module
// Tonnage tables of the data folder.
const TableSchema& UFTRS();
const TableSchema& Grades();
const TableSchema& Firm();
const TableSchema& Report();
// Sold blends of the data folder: the ticket (Tickets, small enough to list), its materials
// (TicketLines), its printed documents and model (TicketDocs), voids (TicketVoids) and the
// number each store used last (TicketNumbers).
const TableSchema& Tickets();
const TableSchema& TicketLines();
const TableSchema& TicketDocs();
const TableSchema& TicketVoids();
const TableSchema& TicketNumbers();
// The ticket tables in the order a first use creates them.
const std::vector<const TableSchema*>& TicketTables();
// The analysis fields of a ticket: percent of N, P2O5, K2O, Ca, Mg, S, Cl, B, Cu, Fe, Mn, Mo, Zn.
const std::vector<FieldDef>& TicketAnalysisFields();
// Reference lists of the Community folder.
const TableSchema& States();
const TableSchema& Counties();
const TableSchema& ZipCodes();
const TableSchema& FertDef();
const TableSchema& AgProduct();

// The 62 analysis and property fields shared by Fert (positions 19 to 80) and MyFert (11 to 72),
// WATER to SE.
const std::vector<FieldDef>& AnalysisFields();

// The ten tables that ship in the Community folder, in start-up order.
const std::vector<const TableSchema*>& CommunityTables();
// The own tables that ship as example data in the Example folder.
const std::vector<const TableSchema*>& ExampleTables();
// A schema by table name or file name, without regard to case ("fertdef", "Firm.CDS").
const TableSchema* FindSchema(std::string_view name);

}  // namespace schemas

}  // namespace mixtal::data
