// SPDX-License-Identifier: Apache-2.0
#include "workspace/FirmPages.h"

namespace mixtal::workspace {

// Members are built in declaration order, so firms_ already exists when customer_ and example_ are
// each handed it.
FirmPages::FirmPages(data::TDataModule1& dataModule, data::TuData& uData, ExampleSwitchHooks hooks)
    : dataModule_(dataModule),
      uData_(uData),
      firms_(dataModule, uData),
      customer_(firms_, uData),
      example_(dataModule, uData, firms_, std::move(hooks)) {}

}  // namespace mixtal::workspace
