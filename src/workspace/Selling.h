// SPDX-License-Identifier: Apache-2.0
#pragma once
// Selling a blend: what a ticket records of the solved blend, its customer and its documents, and
// the documents of a ticket as they were printed.

#include "data/TicketData.h"
#include "data/Value.h"
#include "documents/FileCopy.h"

namespace mixtal::workspace {

// The clock on the wall: local date and time, to the second.
data::DateTime Now();

// The four documents of a sold ticket, byte for byte as they were printed.
documents::DocumentFiles PrintedDocuments(const data::Sale& sale);

}  // namespace mixtal::workspace
