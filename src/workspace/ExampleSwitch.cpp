// SPDX-License-Identifier: Apache-2.0
#include "workspace/ExampleSwitch.h"

#include <functional>
#include <stdexcept>

#include "data/DataFolders.h"
#include "data/DataModule1.h"
#include "workspace/FirmFiles.h"
#include "workspace/FirmOperations.h"
#include "data/UFTRSData.h"

namespace mixtal::workspace {

ExampleSwitch::ExampleSwitch(data::TDataModule1& dataModule, data::TuData& uData,
                             FirmOperations& firms, ExampleSwitchHooks hooks)
    : dataModule_(dataModule), uData_(uData), firms_(firms), hooks_(std::move(hooks)) {}

void ExampleSwitch::ExampleSwitchSwitch(bool on) {
    // The switch makes the example firms afresh or brings saved firm tables back: both change
    // the data, which a program that reads only must leave as they are.
    if (dataModule_.ReadOnly()) {
        throw std::runtime_error(
            "The data are open read-only: the example data cannot be switched on or off here");
    }
    auto progress = [this](const std::string& step) {
        if (hooks_.Progress)
            hooks_.Progress(step);
    };
    const std::string data = on ? "the example data" : "your company's data";
    progress("Opening " + data + "...");
    const bool before = dataModule_.Example();
    // The tables of the folder left behind were closed: they are opened again, so that a folder
    // that cannot be used does not leave the program without tables.
    auto goBack = [&] {
        for (const auto& step : {std::function<void()>([&] { dataModule_.SetExample(before); }),
                                 std::function<void()>([&] { uData_.RefreshUser(); })}) {
            try {
                step();
            } catch (...) {
            }
        }
    };
    try {
        dataModule_.SetExample(on);
        RecoverFirmTables(dataModule_.UsrPath());
        uData_.RefreshUser();
    } catch (...) {
        goBack();
        throw;
    }
    if (hooks_.SetAutoSwitch)
        hooks_.SetAutoSwitch(on);
    progress(on ? "Making the example stores and customers..." : "Bringing back your firms...");
    if (on) {
        try {
            firms_.CreateExampleFirms();
        } catch (...) {
            // Example data without their firms (a folder the program may not write in, a full
            // disk) are no example data: the switch goes back to the company data.
            goBack();
            if (hooks_.SetAutoSwitch)
                hooks_.SetAutoSwitch(before);
            throw;
        }
    } else {
        firms_.RestoreCompanyFirms();
    }
    progress("Listing the groups of " + data + "...");
    if (hooks_.ClearDocuments)
        hooks_.ClearDocuments();
    if (hooks_.ListGroupsOf)
        hooks_.ListGroupsOf(dataModule_.GroupPath());
}

void RecoverFirmFolders() {
    for (bool example : {false, true})
        RecoverFirmTables(data::DataFolders::DataFolder(example));
}

}  // namespace mixtal::workspace
