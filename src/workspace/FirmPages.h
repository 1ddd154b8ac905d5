// SPDX-License-Identifier: Apache-2.0
#pragma once
// The firm side of the main window in one object, for the window to own: the firm operations
// with their state (current store, firm view), the Customer page's handlers and the "Example:"
// switch. The window hands in what the switch asks of it.

#include "workspace/CustomerPart.h"
#include "workspace/ExampleSwitch.h"
#include "workspace/FirmOperations.h"

namespace mixtal::workspace {

class FirmPages {
  public:
    // Both modules must outlive this object.
    FirmPages(data::TDataModule1& dataModule, data::TuData& uData, ExampleSwitchHooks hooks);
    FirmPages(const FirmPages&) = delete;
    FirmPages& operator=(const FirmPages&) = delete;

    data::TDataModule1& DataModule1() { return dataModule_; }
    data::TuData& uData() { return uData_; }
    FirmOperations& Firms() { return firms_; }
    CustomerPart& Customer() { return customer_; }
    ExampleSwitch& Example() { return example_; }

  private:
    data::TDataModule1& dataModule_;
    data::TuData& uData_;
    FirmOperations firms_;
    CustomerPart customer_;
    ExampleSwitch example_;
};

}  // namespace mixtal::workspace
