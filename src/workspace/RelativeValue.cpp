// SPDX-License-Identifier: Apache-2.0
#include "workspace/RelativeValue.h"

#include <string>

#include "data/DataModule1.h"
#include "workspace/FormulateForm.h"
#include "lp/TFUS.h"
#include "data/Table.h"

namespace mixtal::workspace {

std::vector<documents::ActivityCost> ModelActivityCosts(const lp::TFUS& solver) {
    std::vector<documents::ActivityCost> activities;
    activities.reserve(solver.ActC.size());
    for (const std::string& key : solver.ActC) {
        const auto found = solver.ActRes.find(key);
        if (found == solver.ActRes.end()) {
            continue;
        }
        const lp::TFUS::DataType& record = found->second;
        // The catalogue holds the value per unit of the material (per short ton for unit 0), as
        // the model file and the Activities grid show the cost; the model keeps it per unit of
        // its scale.
        activities.push_back(
            {record.Code, record.Cost * record.InputScale, static_cast<int>(record.UnitNum)});
    }
    return activities;
}

int WriteRelativeValues(const lp::TFUS& solver, data::Table& fert) {
    if (!fert.Active()) {
        return 0;
    }
    // A cursor of its own with the catalogue's filter: the rows the user sees, without moving
    // the row the catalogue page stands on.
    data::Table catalogue;
    catalogue.CloneCursor(fert);
    catalogue.SetFilter(fert.Filter());
    catalogue.SetFiltered(fert.Filtered());

    const int itemField = catalogue.FieldIndex("ITEM");
    std::vector<std::string> items;
    items.reserve(static_cast<std::size_t>(catalogue.RecordCount()));
    for (int recNo = 1; recNo <= catalogue.RecordCount(); ++recNo) {
        items.push_back(data::ValueToText(catalogue.ValueAt(recNo, itemField)));
    }

    const std::vector<documents::CatalogueUpdate> updates =
        documents::RelativeValueUpdates(ModelActivityCosts(solver), items);
    int written = 0;
    for (const documents::CatalogueUpdate& update : updates) {
        // Found again by its exact ITEM: a filter on the written fields may have moved the rows.
        if (!catalogue.Locate("ITEM", data::Value(items[update.catalogueRow]))) {
            continue;
        }
        catalogue.Edit();
        catalogue.FieldByName("PH").SetFloat(update.PH);
        catalogue.FieldByName("BAGSIZE").SetInteger(update.BAGSIZE);
        catalogue.Post();
        ++written;
    }
    return written;
}

int RelativeValueButtonClick(TFormulateForm& form) {
    return WriteRelativeValues(form.Solver(), form.DataModule1().FertClientDataSet);
}

}  // namespace mixtal::workspace
