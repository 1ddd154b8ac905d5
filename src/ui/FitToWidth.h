// SPDX-License-Identifier: Apache-2.0
#pragma once
// A document laid out in columns of a fixed-pitch font is only readable when its lines are seen
// whole: where the memo is narrower than its longest line, the font steps down from the
// document's own size until the lines fit (never below a smallest readable size), and back up
// when the memo grows again.

class QPlainTextEdit;

namespace mixtal::ui {

// The smallest point size a document is shrunk to; narrower still, the memo scrolls.
inline constexpr double kSmallestDocumentPointSize = 7.5;

// Keeps `memo`'s font between kSmallestDocumentPointSize and its present size so that its
// longest line fits its width, from now on, whenever its text or its width changes.
void FitLinesToWidth(QPlainTextEdit* memo);

}  // namespace mixtal::ui
