#pragma once
// The firm rows the documents print, copied out of the Firm table: the current customer for the
// invoice's "Ship to:" block and the first store for the legal tag.

#include <optional>

#include "DocumentData.h"

namespace mixtal::data {
class Table;
}  // namespace mixtal::data

namespace mixtal::workspace {

// The current row of `firm` (the row being edited while in edit or insert mode); nothing when the
// table is closed or its view is empty.
std::optional<documents::FirmRecord> CurrentFirmRecord(data::Table& firm);

// The first store record (FirmType 3) in table order, whatever view `firm` shows; the view and
// the current row of `firm` do not change.
std::optional<documents::FirmRecord> FirstStoreRecord(data::Table& firm);

}  // namespace mixtal::workspace
