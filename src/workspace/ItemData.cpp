// SPDX-License-Identifier: Apache-2.0
#include "workspace/ItemData.h"

#include <system_error>

#include "data/DataModule1.h"
#include "data/UFTRSData.h"
#include "data/Value.h"

namespace mixtal::workspace {

// Firm comes from the tonnage data and the other eight tables from the module; every enumerator
// has a case, so `shown` is set for each one.
data::Table& ShowItemData(data::TDataModule1& module, data::TuData& tonnage, ItemDataTable table) {
    data::Table* shown = nullptr;
    switch (table) {
        case ItemDataTable::Units:
            shown = &module.UnitsClientDataSet;
            break;
        case ItemDataTable::Fert:
            shown = &module.FertClientDataSet;
            break;
        case ItemDataTable::Firm:
            shown = &tonnage.Firm;
            break;
        case ItemDataTable::MyFert:
            shown = &module.MyFertClientDataSet;
            break;
        case ItemDataTable::MySource:
            shown = &module.MySourceClientDataSet;
            break;
        case ItemDataTable::Tag:
            shown = &module.TagClientDataSet;
            break;
        case ItemDataTable::Item:
            shown = &module.ItemClientDataSet;
            break;
        case ItemDataTable::From:
            shown = &module.FromClientDataSet;
            break;
        case ItemDataTable::Active:
            shown = &module.ActiveClientDataSet;
            break;
    }
    // Only an open Tag table is closed here, so the next step opens it again; open tables of the
    // other kinds are returned as they stand.
    if (table == ItemDataTable::Tag && shown->Active())
        shown->Close();
    // A closed table with an empty file name is returned closed, without being opened.
    if (!shown->Active() && !shown->FileName().empty())
        shown->Open();
    return *shown;
}

std::vector<std::string> XmlFileNames(const std::filesystem::path& folder) {
    std::vector<std::string> names;
    std::error_code ec;
    // The error_code overloads never throw: a missing folder or any listing error ends the loop,
    // and the names found so far are returned.
    for (std::filesystem::directory_iterator it(folder, ec), end; !ec && it != end;
         it.increment(ec)) {
        const std::string name = it->path().filename().string();
        // Names under four characters are skipped before substr. For example, "Farm.xml" ends in
        // ".xml", which equals ".XML" ignoring case, so it gives "Farm".
        if (name.size() < 4 || !data::EqualsNoCase(name.substr(name.size() - 4), ".XML"))
            continue;
        names.push_back(name.substr(0, name.size() - 4));
    }
    return names;
}

}  // namespace mixtal::workspace
