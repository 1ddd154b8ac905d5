// SPDX-License-Identifier: Apache-2.0
#include "ui/DocumentPrinter.h"

#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QFontMetricsF>
#include <QMessageBox>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>
#include <QTemporaryFile>
#include <algorithm>
#include <cmath>
#include <filesystem>
#include <system_error>

#include "ui/WidgetFactory.h"

namespace mixtal::ui {

namespace {

// PDF page sizes are in points, 72 to the inch.
constexpr qreal kPointsPerInch = 72;
// Letter height, 11 inches, which is 792 points.
constexpr qreal kLetterHeightPoints = 11 * kPointsPerInch;
// Room for rounding, so that a page fitted to the lines holds every one of them.
constexpr qreal kFitSlackPoints = 1;
// A PDF page is never narrower than one inch of text width, even for a document of very short
// lines.
constexpr qreal kSmallestPdfWidthPoints = kPointsPerInch;

// Returns the largest horizontal advance among the lines in the metrics' units; an empty list
// gives 0.
qreal WidestLine(const QStringList& lines, const QFontMetricsF& metrics) {
    qreal widest = 0;
    for (const QString& line : lines) {
        widest = std::max(widest, metrics.horizontalAdvance(line));
    }
    return widest;
}

QFont PrintFont(qreal pointSize) {
    QFont font = make::fixedPitchFont();
    font.setPointSizeF(pointSize);
    return font;
}

// Whether the 1-based page is one the printer was asked for (a print dialog's page range).
bool PageWanted(const QPrinter& printer, int page) {
    // A from-page of 0 means no range was chosen, so every page is wanted; a to-page of 0 leaves
    // the range open at the top, so from 2 and to 0 means page 2 onward.
    const int from = printer.fromPage();
    const int to = printer.toPage();
    return from == 0 || (page >= from && page <= (to == 0 ? page : to));
}

// A page just large enough for the lines at the print size, with the margin around them; a long
// document goes on several pages of at most Letter height.
QPageLayout FittedPageLayout(const QStringList& lines, QPrinter& printer) {
    // The metrics are taken against the printer, so widths and line spacing come in device pixels;
    // toPoints turns them into points (at 1200 dpi, one pixel is 0.06 point).
    const QFontMetricsF metrics(PrintFont(kDocumentPrintPointSize), &printer);
    const qreal toPoints = kPointsPerInch / printer.resolution();
    const qreal lineHeight = metrics.lineSpacing() * toPoints;
    const qreal width =
        std::max(kSmallestPdfWidthPoints, WidestLine(lines, metrics) * toPoints) + kFitSlackPoints;
    // At least one line's height, so an empty document still gets a page one line tall.
    const qreal allLines = lineHeight * static_cast<qreal>(std::max<qsizetype>(1, lines.size()));
    // A page is capped at Letter height minus the margins; any lines past that go onto further
    // pages, as counted by LayOutLines.
    const qreal height =
        std::min(allLines + kFitSlackPoints, kLetterHeightPoints - 2 * kPdfMarginPoints);
    const QSizeF page(width + 2 * kPdfMarginPoints, height + 2 * kPdfMarginPoints);
    // A wide page is given as its transposed size with Landscape orientation, so the laid-out page
    // is still width by height.
    const bool landscape = page.width() > page.height();
    return QPageLayout(
        QPageSize(landscape ? page.transposed() : page, QPageSize::Point, QString(),
                  QPageSize::ExactMatch),
        landscape ? QPageLayout::Landscape : QPageLayout::Portrait,
        QMarginsF(kPdfMarginPoints, kPdfMarginPoints, kPdfMarginPoints, kPdfMarginPoints),
        QPageLayout::Point);
}

// A PDF file that was written to its end closes with the end-of-file marker.
bool EndsLikeAPdf(const QString& path) {
    QFile file(path);
    // Opening failures and files under 16 bytes count as incomplete.
    if (!file.open(QIODevice::ReadOnly) || file.size() < 16) {
        return false;
    }
    // Only the last 64 bytes are read; trimmed() drops trailing line breaks before the marker is
    // checked.
    file.seek(std::max<qint64>(0, file.size() - 64));
    return file.readAll().trimmed().endsWith("%%EOF");
}

// encodeName gives the same local 8-bit bytes Qt itself uses for the name, so std::filesystem acts
// on the same file.
std::filesystem::path FileSystemPath(const QString& path) {
    return std::filesystem::path(QFile::encodeName(path).toStdString());
}

}  // namespace

// Shrinks the font when the widest line overruns the page width, rounding down to 0.1 point but
// never below kSmallestPrintPointSize. For example, at 10 points a 1200-pixel line on a 1000-pixel
// page gives 8.33, floored to 8.3. It then counts whole lines per page (at least 1) and pages as
// the ceiling of lines over that count (130 lines at 60 per page gives 3).
PrintLayout LayOutLines(const QStringList& lines, const QRectF& pageArea, QPaintDevice& device,
                        qreal pointSize) {
    PrintLayout layout;
    layout.font = PrintFont(pointSize);
    const qreal widest = WidestLine(lines, QFontMetricsF(layout.font, &device));
    // The widest > 0 test keeps the division below from being by zero.
    if (widest > pageArea.width() && widest > 0) {
        const qreal fitting = std::floor(pointSize * pageArea.width() / widest * 10) / 10;
        layout.font.setPointSizeF(std::max(kSmallestPrintPointSize, fitting));
    }
    const QFontMetricsF metrics(layout.font, &device);
    layout.lineHeight = metrics.lineSpacing();
    layout.linesPerPage =
        std::max(1, static_cast<int>(std::floor(pageArea.height() / layout.lineHeight)));
    const auto count = static_cast<int>(lines.size());
    layout.pageCount = std::max(1, (count + layout.linesPerPage - 1) / layout.linesPerPage);
    return layout;
}

QStringList ToLines(const std::vector<std::string>& lines) {
    QStringList text;
    text.reserve(static_cast<qsizetype>(lines.size()));
    for (const std::string& line : lines) {
        text.push_back(QString::fromStdString(line));
    }
    return text;
}

// Returns an empty string on success and a message otherwise; the painter's origin is the corner
// of the paint rectangle, so lines are drawn from (0, 0) inside the margins.
QString RenderLines(QPrinter& printer, const QStringList& lines) {
    QPainter painter;
    if (!painter.begin(&printer)) {
        const QString target =
            printer.outputFileName().isEmpty() ? printer.printerName() : printer.outputFileName();
        return QStringLiteral("Printing on \"%1\" could not start.").arg(target);
    }
    const QRectF area(QPointF(0, 0),
                      printer.pageLayout().paintRectPixels(printer.resolution()).size());
    const PrintLayout layout = LayOutLines(lines, area, printer);
    painter.setFont(layout.font);
    // drawText places text by its baseline; adding the ascent puts the top of the first line at
    // the top of the area.
    const qreal ascent = QFontMetricsF(layout.font, &printer).ascent();
    bool pageStarted = false;
    for (int page = 1; page <= layout.pageCount; ++page) {
        if (!PageWanted(printer, page)) {
            continue;
        }
        // begin() already opened the first page, so newPage is called only between pages that are
        // actually drawn: for a range of 2 to 3, page 2 goes on the first sheet and page 3 follows
        // a single newPage.
        if (pageStarted && !printer.newPage()) {
            painter.end();
            return QStringLiteral("The printer did not take page %1.").arg(page);
        }
        pageStarted = true;
        const int first = (page - 1) * layout.linesPerPage;
        const int last = std::min(static_cast<int>(lines.size()), first + layout.linesPerPage);
        for (int line = first; line < last; ++line) {
            const qreal baseline = (line - first) * layout.lineHeight + ascent;
            painter.drawText(QPointF(0, baseline), lines[line]);
        }
    }
    if (!painter.end()) {
        return QStringLiteral("The printer did not finish the document.");
    }
    return {};
}

// Returns false both when the dialog is cancelled and when printing fails; a failure is shown in a
// warning first.
bool PrintLines(QWidget* parent, const QString& title, const std::vector<std::string>& lines) {
    QPrinter printer(QPrinter::HighResolution);
    printer.setDocName(title);
    QPrintDialog dialog(&printer, parent);
    dialog.setWindowTitle(title);
    if (dialog.exec() != QDialog::Accepted) {
        return false;
    }
    const QString error = RenderLines(printer, ToLines(lines));
    if (!error.isEmpty()) {
        QMessageBox::warning(parent, title, error);
        return false;
    }
    return true;
}

// Writes the PDF into a hidden temporary file in the target's directory, checks that it ends like
// a PDF, then renames it over the target. The target is therefore replaced only by a complete
// file, and the rename stays within one file system.
PdfExport ExportPdf(const std::vector<std::string>& lines, const QString& path,
                    const QString& title) {
    const QFileInfo target(path);
    QTemporaryFile staging(target.absolutePath() + QStringLiteral("/.") + target.fileName() +
                           QStringLiteral(".XXXXXX"));
    if (!staging.open()) {
        return {false,
                QStringLiteral("\"%1\" can not be written: %2").arg(path, staging.errorString())};
    }
    // A temporary file is private to its owner; the document is not.
    staging.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                           QFileDevice::ReadGroup | QFileDevice::ReadOther);
    // Closed so the printer can open the file by name; the QTemporaryFile object still removes the
    // file on every early return below.
    staging.close();

    const QStringList text = ToLines(lines);
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(staging.fileName());
    printer.setDocName(title.isEmpty() ? target.completeBaseName() : title);
    printer.setCreator(QStringLiteral("Mixtal"));
    // The page size must be set before RenderLines begins painting.
    printer.setPageLayout(FittedPageLayout(text, printer));
    const QString error = RenderLines(printer, text);
    if (!error.isEmpty()) {
        return {false, QStringLiteral("\"%1\" can not be written: %2").arg(path, error)};
    }
    if (!EndsLikeAPdf(staging.fileName())) {
        return {false, QStringLiteral("\"%1\" can not be written: the PDF was not written to "
                                      "its end (is the disk full?)")
                           .arg(path)};
    }
    std::error_code ec;
    // The rename replaces an existing file at the target path.
    std::filesystem::rename(FileSystemPath(staging.fileName()), FileSystemPath(path), ec);
    if (ec) {
        return {false, QStringLiteral("\"%1\" can not be replaced: %2")
                           .arg(path, QString::fromStdString(ec.message()))};
    }
    // After a successful rename the staging name no longer exists; turning auto-remove off stops
    // the destructor from trying to delete it.
    staging.setAutoRemove(false);
    return {true, {}};
}

// An empty path means the dialog was cancelled. A name with no suffix gets ".pdf", so "report"
// becomes "report.pdf", while "report.v2" keeps its "v2" suffix.
bool ExportPdfAs(QWidget* parent, const QString& title, const std::vector<std::string>& lines,
                 const QString& suggestedPath) {
    QString path = QFileDialog::getSaveFileName(parent, QStringLiteral("Export PDF"), suggestedPath,
                                                QStringLiteral("PDF (*.pdf)"));
    if (path.isEmpty()) {
        return false;
    }
    if (QFileInfo(path).suffix().isEmpty()) {
        path += QStringLiteral(".pdf");
    }
    const PdfExport result = ExportPdf(lines, path, title);
    if (!result.ok) {
        QMessageBox::warning(parent, title, result.error);
    }
    return result.ok;
}

}  // namespace mixtal::ui
