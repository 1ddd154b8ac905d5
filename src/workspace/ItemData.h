// SPDX-License-Identifier: Apache-2.0
#pragma once
// "Show Item Data" (a raw view of any one table) and "Load XML" (the XML files of the documents
// folder, listed only).

#include <filesystem>
#include <string>
#include <vector>

namespace mixtal::data {
class Table;
class TDataModule1;
class TuData;
}  // namespace mixtal::data

namespace mixtal::workspace {

// The radio buttons of "Show Item Data", in the order of their captions on the page.
enum class ItemDataTable { Units, Fert, Firm, MyFert, MySource, Tag, Item, From, Active };

// The table a radio button shows (RadioButton1Click to RadioButton9Click). The Tag table is
// closed and opened again first, so that it shows its current filter; the others are opened
// when closed (a table whose file is missing stays closed and the error is thrown).
data::Table& ShowItemData(data::TDataModule1& module, data::TuData& tonnage, ItemDataTable table);

// The names of the files of `folder` whose extension is ".XML" in any letter case, without the
// extension, in the order the folder lists them. A missing folder lists nothing.
std::vector<std::string> XmlFileNames(const std::filesystem::path& folder);

}  // namespace mixtal::workspace
