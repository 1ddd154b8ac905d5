// SPDX-License-Identifier: Apache-2.0
#include "workspace/CustomerPart.h"

#include "workspace/FirmOperations.h"
#include "data/Table.h"
#include "data/UFTRSData.h"

namespace mixtal::workspace {

namespace {

using data::Table;

// Performs only the table action named by the button; the page's follow-ups are added by
// CustomerBindNavigatorClick.
void PerformOwnAction(Table& firm, NavigatorButton button) {
    switch (button) {
        case NavigatorButton::First:
            firm.First();
            break;
        case NavigatorButton::Prior:
            firm.Prior();
            break;
        case NavigatorButton::Next:
            firm.Next();
            break;
        case NavigatorButton::Last:
            firm.Last();
            break;
        case NavigatorButton::Insert:
            firm.Insert();
            break;
        case NavigatorButton::Delete:
            firm.Delete();
            break;
        case NavigatorButton::Edit:
            firm.Edit();
            break;
        case NavigatorButton::Post:
            firm.Post();
            break;
        case NavigatorButton::Cancel:
            firm.Cancel();
            break;
    }
}

}  // namespace

// Both references are kept, not copied; the licence panel starts hidden with a top of 0.
CustomerPart::CustomerPart(FirmOperations& firms, data::TuData& uData)
    : firms_(firms), uData_(uData) {}

void CustomerPart::C1Click() {
    // Each view button only sets the firm filter through FirmOperations; the label text is built
    // afresh by FirmFilterLabel.
    firms_.SetFirmFilter(kStateView);
}
void CustomerPart::C2Click() {
    firms_.SetFirmFilter(kRetailView);
}
void CustomerPart::C3Click() {
    firms_.SetFirmFilter(kWholesaleView);
}
void CustomerPart::C4Click() {
    firms_.SetFirmFilter(kStoresView);
}
void CustomerPart::C5Click() {
    firms_.SetFirmFilter(kAllView);
}

std::string CustomerPart::FirmFilterLabel() const {
    const Table& firm = uData_.Firm;
    // An unfiltered Firm table gets this text whatever view FirmOperations holds.
    if (!firm.Filtered())
        return "Showing every firm";
    // The view in the words of its button, not the filter text the table is given.
    static const char* const kViewNames[] = {"state offices", "retail customers",
                                             "wholesale customers", "your stores", "every firm"};
    const int view = firms_.FirmFilterType();
    const std::string shown =
        view >= kStateView && view <= kAllView ? kViewNames[view] : std::string("the firms");
    const std::string store = firms_.CurrentStoreID();
    // The store is named only when one is set and the view is neither All nor Stores; with store
    // "12" in another view the text ends in " of store 12".
    return "Showing " + shown + (store.empty() || view == kAllView || view == kStoresView
                                     ? std::string()
                                     : " of store " + store);
}

NavigatorOutcome CustomerPart::CustomerBindNavigatorClick(NavigatorButton button) {
    Table& firm = uData_.Firm;
    if (!firm.Active()) {
        // Checked before any action, so a closed table raises FirmError and nothing is changed.
        throw FirmError("The firm table " + firm.FileName().string() + " is not open");
    }
    // The store a Delete removes, read while its row is still there.
    std::optional<std::string> deletedStore;
    // Only a browsed, non-empty Stores view records a store, so a Delete in any other state or
    // view removes just the row.
    if (button == NavigatorButton::Delete && firms_.FirmFilterType() == kStoresView &&
        firm.State() == data::TableState::Browse && !firm.IsEmpty()) {
        deletedStore = firm.FieldByName("StoreID").AsString();
    }
    PerformOwnAction(firm, button);

    NavigatorOutcome outcome;
    // The label is taken after the button's own action and before the Insert follow-ups below.
    outcome.FirmFilterLabel = FirmFilterLabel();
    const int view = firms_.FirmFilterType();
    if (button == NavigatorButton::Insert) {
        if (view == kStateView) {
            ShowLicensePanel();
            outcome.Focus = CustomerFocus::LicenseChooser;
        } else {
            // The generated firm takes the place of the blank row the navigator inserted.
            if (view != kAllView)
                firm.Cancel();
            if (view == kRetailView)
                firms_.AddRetailFirm(1);
            if (view == kWholesaleView)
                firms_.AddWholesaleFirm(2);
            if (view == kStoresView)
                firms_.AddStore("35630");
            // Every view except State sends the focus to the zip code after Insert.
            outcome.Focus = CustomerFocus::ZipCode;
        }
    } else if (button == NavigatorButton::Delete && deletedStore) {
        // The store key read before the delete is passed on so the rest of that store is removed
        // too.
        firms_.DeleteStore(*deletedStore);
    } else if (button == NavigatorButton::Cancel) {
        // Cancel hides the licence panel but leaves its top where it was.
        licensePanelVisible_ = false;
    }
    return outcome;
}

void CustomerPart::ShowLicensePanel() {
    licensePanelTop_ = kLicensePanelTop;
    licensePanelVisible_ = true;
}

std::optional<ZipSearchResult> CustomerPart::SearchEditButton2Click(std::string_view zipCode) {
    Table& zips = uData_.ZipCodes;
    if (!zips.Active())
        return std::nullopt;
    // The filter is dropped, and not put back, so Locate searches every zip code.
    if (zips.Filtered())
        zips.SetFiltered(false);
    if (!zips.Locate("Zip", data::Value(zipCode)))
        return std::nullopt;
    ZipSearchResult found;
    found.City = zips.FieldByName("City").AsString();
    found.State = zips.FieldByName("St").AsString();
    const std::string key = zips.FieldByName("CountyKey").AsString();
    // Characters 2 to 4 of the county key: for example "01073" gives "073", and a key of two
    // characters or fewer gives an empty county.
    found.County = key.size() > 2 ? key.substr(2, 3) : std::string();
    Table& counties = uData_.Counties;
    if (counties.Active() && !counties.IsEmpty()) {
        // The county name comes from the Counties table's current row, which this method does not
        // move.
        found.CountyName = counties.FieldByName("CountyName").AsString();
    }
    Table& firm = uData_.Firm;
    // The firm is edited when it has rows or is already being edited or inserted; an empty browsed
    // table is left alone, yet the answer is still returned.
    if (firm.Active() && (firm.State() != data::TableState::Browse || !firm.IsEmpty())) {
        firm.Edit();
        firm.FieldByName("FirmZipCode").SetString(zipCode);
        firm.FieldByName("FirmCity").SetString(found.City);
        firm.FieldByName("FirmState").SetString(found.State);
        firm.FieldByName("FirmCounty").SetString(found.County);
    }
    return found;
}

bool CustomerPart::edSearchChangeTracking(std::string_view text) {
    Table& firm = uData_.Firm;
    if (!firm.Active())
        return false;
    // Partial and case-insensitive, so "ac" finds a name starting with "Ac".
    return firm.Locate("FirmName", data::Value(text),
                       {.caseInsensitive = true, .partialKey = true});
}

std::vector<std::string> CustomerPart::LicenseStates() const {
    std::vector<std::string> names;
    const Table& states = uData_.cStates;
    if (!states.Active())
        return names;
    const int nameField = states.FieldIndex("STATENAME");
    // Rows are numbered from 1 here; a closed state list gives no entries.
    for (int row = 1; row <= states.RecordCount(); ++row) {
        names.push_back(data::ValueToText(states.ValueAt(row, nameField)));
    }
    return names;
}

const std::vector<std::string>& CustomerPart::FirmUseEntries() {
    // Built once on the first call and shared by every page.
    static const std::vector<std::string> entries{
        "Farm",
        "N-Farm Residential Lawn/Turf",
        "N-Farm Golf, Athletic Field",
        "N-Farm Garden/Landscape",
        "N-Farm Potting/Planting Soil",
        "N-Farm Nursery/GreenHouse",
        "",
    };
    return entries;
}

}  // namespace mixtal::workspace
