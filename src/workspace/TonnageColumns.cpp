// SPDX-License-Identifier: Apache-2.0
#include "workspace/TonnageColumns.h"

namespace mixtal::workspace {

// The function-local static is built once, on the first call, and every caller shares that one
// vector for the rest of the run. The order of entries is the grid's column order. Titles may
// repeat: "Code" heads both FERTCODE and FertCode2. Width is counted in characters.
const std::vector<TonnageColumn>& TonnageColumns() {
    static const std::vector<TonnageColumn> columns{
        {"ZIP", "ZIP", 5},
        {"GRADE", "Grade", 15},
        {"REFNUM", "REFNUM", 15},
        {"FERTCODE", "Code", 3},
        {"UNITS", "Units", 1},
        {"N", "N", 3},
        {"P", "P", 3},
        {"K", "K", 3},
        {"QUANTITY", "Qty", 9},
        {"CONTAINER", "Container", 1},
        {"USE", "Use", 1},
        {"PESTICIDE", "Pesticide", 1},
        {"TAXCODE", "Tax", 1},
        {"FIRMNAME", "Name", 30},
        {"FIRMADDRESS", "Address", 30},
        {"FIRMCITY", "City", 20},
        {"FIRMSTATE", "Stare", 2},
        {"FIRMZIPCODE", "Zip", 9},
        {"CUSTOMMIX", "Mixed", 1},
        {"SECONDARY", "SecMic", 1},
        {"CA", "CA", 3},
        {"MG", "MG", 3},
        {"S", "S", 3},
        {"CL", "CL", 3},
        {"B", "B", 4},
        {"CU", "CU", 4},
        {"FE", "FE", 4},
        {"MN", "MN", 4},
        {"ZN", "ZN", 4},
        {"MO", "MO", 4},
        {"CountyKey", "Key", 6},
        {"FertCode2", "Code", 3},
        {"Tons", "Tons", 10},
        {"Bag", "Bag", 10},
        {"Bulk", "Bulk", 10},
        {"Liq", "Liq", 10},
        {"Farm", "Farm", 10},
        {"NonFarm", "nFarm", 10},
    };
    // A reference to the static is returned, so no copy is made per call and it stays valid across
    // calls.
    return columns;
}

}  // namespace mixtal::workspace
