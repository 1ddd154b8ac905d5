// SPDX-License-Identifier: Apache-2.0
#pragma once
// Printing a blend document (legal tag, mix sheet, invoice, file copy) on a printer or into a
// PDF file. The documents are lines laid out with spaces, so they are drawn line by line in a
// fixed-pitch font; a font too wide for the page is made smaller until the widest line fits, so
// that a tag comes out whole on a narrow label printer.

#include <QFont>
#include <QRectF>
#include <QString>
#include <QStringList>
#include <string>
#include <vector>

class QPaintDevice;
class QPrinter;
class QWidget;

namespace mixtal::ui {

// The documents' print size (the size of the invoice memo) and the smallest size a font is made
// to fit a narrow page.
inline constexpr qreal kDocumentPrintPointSize = 11;
inline constexpr qreal kSmallestPrintPointSize = 4;

// Margin around the lines of an exported PDF page, in points.
inline constexpr qreal kPdfMarginPoints = 18;

struct PrintLayout {
    QFont font;
    qreal lineHeight = 0;  // in pixels of the device
    int linesPerPage = 1;
    int pageCount = 1;
};

// How the lines go onto pages of `pageArea` (pixels of `device`): the font at `pointSize`, or
// smaller when the widest line would not fit the width, and the lines a page holds.
PrintLayout LayOutLines(const QStringList& lines, const QRectF& pageArea, QPaintDevice& device,
                        qreal pointSize = kDocumentPrintPointSize);

// The document's UTF-8 lines as Qt text.
QStringList ToLines(const std::vector<std::string>& lines);

// Draws the lines on the printer's pages as it is set up (page size, margins, the page range
// chosen in a print dialog). Returns what went wrong, or an empty text.
QString RenderLines(QPrinter& printer, const QStringList& lines);

// Opens the print dialog titled `title` and prints the lines when the user confirms. A printer
// that fails is reported in a message box. True when the document was printed.
bool PrintLines(QWidget* parent, const QString& title, const std::vector<std::string>& lines);

struct PdfExport {
    bool ok = false;
    QString error;  // names the file
};

// Writes the lines as a PDF file at `path` on pages fitted to the lines (the width of the widest
// line at kDocumentPrintPointSize, as many lines as fit on a page no taller than a US Letter
// page) with kPdfMarginPoints around them. The file is written whole beside the old one and then
// put in its place; on failure the old file is left as it was.
PdfExport ExportPdf(const std::vector<std::string>& lines, const QString& path,
                    const QString& title = {});

// Asks where to write the PDF (starting from `suggestedPath`), exports, and reports a failure in
// a message box. True when the file was written.
bool ExportPdfAs(QWidget* parent, const QString& title, const std::vector<std::string>& lines,
                 const QString& suggestedPath);

}  // namespace mixtal::ui
