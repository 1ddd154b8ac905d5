// SPDX-License-Identifier: Apache-2.0
#pragma once
// The wait cursor while work runs on the window's thread, and the ordinary cursor back over a
// box that asks the user something in the middle of that work.

namespace mixtal::ui {

// Shows the wait cursor for its lifetime; nests.
class BusyCursor {
  public:
    BusyCursor();
    ~BusyCursor();
    BusyCursor(const BusyCursor&) = delete;
    BusyCursor& operator=(const BusyCursor&) = delete;
};

// The ordinary cursor for its lifetime, over whatever busy cursor is shown.
class NormalCursor {
  public:
    NormalCursor();
    ~NormalCursor();
    NormalCursor(const NormalCursor&) = delete;
    NormalCursor& operator=(const NormalCursor&) = delete;
};

}  // namespace mixtal::ui
