// SPDX-License-Identifier: Apache-2.0
#pragma once
// The analyses after a solve (why it failed, what each nutrient costs) solve programs of their
// own. The trace switch is shared by every solver object, so while one of them is alive the
// switch is off: those solves add nothing to the user's report and never rewrite "Report.txt".

#include "lp/TFUS.h"

namespace mixtal::lp {

class QuietSolves {
  public:
    QuietSolves() : trace_(TFUS::GetTrace()) { TFUS::SetTrace(false); }
    ~QuietSolves() { TFUS::SetTrace(trace_); }
    QuietSolves(const QuietSolves&) = delete;
    QuietSolves& operator=(const QuietSolves&) = delete;

  private:
    bool trace_;
};

}  // namespace mixtal::lp
