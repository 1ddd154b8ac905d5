// SPDX-License-Identifier: Apache-2.0
#pragma once
// The two ways materials reach the own tables: "DoMy" imports the catalogue materials ticked
// "Include" as priced items, and "Update Items" writes the activities of the model in the solver
// back as items, completed from the catalogue. Both write each item whole or not at all
// (OwnRowsWriter) and say which items failed and why.
//
// Existing rows are found among all rows of location "001", whatever the item grid's filter
// shows, so that an item hidden by the screen is updated instead of being added a second time;
// the catalogue is searched the same way by Update Items.

#include <functional>
#include <string>
#include <vector>

#include "workspace/OwnRowsWriter.h"

namespace mixtal::data {
class TDataModule1;
}
namespace mixtal::lp {
class TFUS;
}

namespace mixtal::workspace {

struct ImportReport {
    std::vector<std::string> written;  // item codes, in the order handled
    // Items already there that were left as they were (their own costs and prices kept).
    std::vector<std::string> kept;
    std::vector<ItemFailure> failed;
    // Things the user should know about items that were written (a material without analysis,
    // without relative value ...).
    std::vector<std::string> notes;
    // Nothing was there to write (no material ticked, no model loaded).
    bool nothingToDo = false;
};

// Called at each step of the writing (OwnRowsWriter::SetStepHook), for fault tests.
using WriteStepHook = std::function<void(const std::string& step)>;

// Whether "DoMy" writes over items that are there already.
enum class ExistingItems { Keep, Replace };

// "DoMy": every catalogue row the catalogue's filter shows, in its order, that is ticked
// "Include" becomes an item of location "001" with its own material and its sources. Costs and
// the five prices come from the material's relative value by the margin rule. A material that
// is an item already is left alone (and listed in `kept`) unless `existing` is Replace: the
// user's own costs and prices are not lost without asking.
ImportReport ImportIncludedMaterials(data::TDataModule1& module,
                                     ExistingItems existing = ExistingItems::Keep,
                                     const WriteStepHook& stepHook = {});

// The codes of the materials ticked "Include" that the catalogue shows and that are items of
// location "001" already, in the catalogue's order.
std::vector<std::string> TickedMaterialsThatAreItems(data::TDataModule1& module);

// "Update Items": every activity of the model, "PRODUCT" included, becomes an item; activities
// whose code is a catalogue material also get the catalogue's names, analysis and sources.
// Cost and price are written per blend unit, as the items hold them (the model's value times its
// input scale).
ImportReport UpdateItemsFromModel(data::TDataModule1& module, const lp::TFUS& model,
                                  const WriteStepHook& stepHook = {});

// What the user is told: nothing when all went well; otherwise one text naming every failed
// item with its reason, and the notes.
std::string ImportMessage(const ImportReport& report);

// The journal of the data folder the own tables are in.
std::filesystem::path ItemJournalFile(const data::TDataModule1& module);

}  // namespace mixtal::workspace
