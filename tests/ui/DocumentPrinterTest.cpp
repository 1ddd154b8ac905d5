// SPDX-License-Identifier: Apache-2.0
// Printing documents: the fixed-pitch layout on wide and narrow pages, PDF export of a built
// legal tag on a page fitted to it, long documents over several pages, a failed export that
// leaves the old file whole, and the print dialog.

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QPrintDialog>
#include <QPrinter>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTimer>

#include <gtest/gtest.h>

#include <sys/resource.h>

#include <csignal>
#include <fstream>
#include <sstream>

#include "ui/DocumentPrinter.h"

namespace mixtal::ui {
namespace {

// The legal tag of the example blend as the document builders write it.
std::vector<std::string> BuiltLegalTag(const char* language) {
    // The golden label is read in binary mode so any carriage returns reach the loop unchanged. If
    // the file cannot be opened, the stream fails at once and the function returns an empty
    // vector.
    std::ifstream file(std::string(MIXTAL_GOLDEN_DIR) + "/" + language + "/Label.txt",
                       std::ios::binary);
    std::vector<std::string> lines;
    for (std::string line; std::getline(file, line);) {
        // Only one trailing carriage return is dropped, so a CRLF file gives the same lines as an
        // LF one. An empty line is still kept as an empty entry.
        if (!line.empty() && line.back() == '\r') {
            line.pop_back();
        }
        lines.push_back(line);
    }
    return lines;
}

// A file that cannot be opened gives an empty array, so the checks that follow fail on the
// comparison instead of crashing.
QByteArray ReadAll(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The word boundary after "Page" keeps the page tree's "/Type /Pages" out of the count, because
// the "s" is a word character. Latin-1 decoding maps every byte to one character, so binary
// streams do not stop the scan.
int PageCount(const QByteArray& pdf) {
    return static_cast<int>(
        QString::fromLatin1(pdf).count(QRegularExpression(QStringLiteral("/Type\\s*/Page\\b"))));
}

// The first page's size in points, from its media box.
QSizeF MediaBox(const QByteArray& pdf) {
    // Only the first media box with a 0 0 origin is read. Without a match the result is QSizeF(),
    // whose width is -1, so the width lower bounds below fail.
    const QRegularExpressionMatch match =
        QRegularExpression(QStringLiteral("/MediaBox\\s*\\[\\s*0\\s+0\\s+([0-9.]+)\\s+([0-9.]+)"))
            .match(QString::fromLatin1(pdf));
    return match.hasMatch() ? QSizeF(match.captured(1).toDouble(), match.captured(2).toDouble())
                            : QSizeF();
}

// The areas are in the high-resolution printer's device pixels, the same units LayOutLines and the
// metrics below use.
TEST(DocumentPrinter, LinesKeepThePrintSizeOnAWidePageAndShrinkToFitANarrowOne) {
    QPrinter printer(QPrinter::HighResolution);
    // Resolution is dots per inch, so 7.5 * inch means 7.5 inches whatever the printer's
    // resolution.
    const qreal inch = printer.resolution();
    const QStringList tag = ToLines(BuiltLegalTag("EN"));
    struct Case {
        const char* name;
        QRectF area;
        bool keepsSize;
    };
    // Only the letter area is wide enough for the tag at the print size; both label areas must
    // make the font smaller.
    const Case cases[] = {
        {"letter page", QRectF(0, 0, 7.5 * inch, 10 * inch), true},
        {"4 inch label", QRectF(0, 0, 3.8 * inch, 5.8 * inch), false},
        {"2 inch label", QRectF(0, 0, 1.9 * inch, 0.9 * inch), false},
    };
    for (const Case& test : cases) {
        const PrintLayout layout = LayOutLines(tag, test.area, printer);
        // Measuring against the printer device gives widths in the same pixels as the area.
        const QFontMetricsF metrics(layout.font, &printer);
        qreal widest = 0;
        for (const QString& line : tag) {
            widest = std::max(widest, metrics.horizontalAdvance(line));
        }
        // The columns hold for every script of the five tag languages.
        const qreal column = metrics.horizontalAdvance(QLatin1Char('M'));
        // The test wants exact equality with 'M' for narrow, accented and Cyrillic glyphs alike; a
        // glyph from a fallback font would break the columns.
        for (const QString& glyph : {QStringLiteral("i"), QStringLiteral("."),
                                     QStringLiteral("\u00F3"), QStringLiteral("\u0416")}) {
            EXPECT_DOUBLE_EQ(metrics.horizontalAdvance(glyph), column) << test.name;
        }
        EXPECT_LE(widest, test.area.width()) << test.name;
        // The chosen size is streamed on failure, so a wrong fit shows the point size the layout
        // picked.
        EXPECT_EQ(layout.font.pointSizeF() == kDocumentPrintPointSize, test.keepsSize)
            << test.name << " " << layout.font.pointSizeF();
        // The expected value is the floor of area height over line height, at least 1. For
        // example, a 900 pixel area with 40 pixel lines gives 22.
        EXPECT_EQ(layout.linesPerPage,
                  std::max(1, static_cast<int>(test.area.height() / layout.lineHeight)))
            << test.name;
        // This is a ceiling division: 30 lines at 22 per page gives (30 + 21) / 22 = 2 pages.
        EXPECT_EQ(layout.pageCount,
                  (static_cast<int>(tag.size()) + layout.linesPerPage - 1) / layout.linesPerPage)
            << test.name;
    }
}

// Both languages go to the same path, so the RU export overwrites the EN file; this checks that
// replacing an existing file also works.
TEST(DocumentPrinter, ALegalTagExportsAsOneLabelSizedPdfPage) {
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("Label.pdf"));
    for (const char* language : {"EN", "RU"}) {
        const PdfExport result = ExportPdf(BuiltLegalTag(language), path, QStringLiteral("Tag"));
        ASSERT_TRUE(result.ok) << language << result.error.toStdString();
        const QByteArray pdf = ReadAll(path);
        EXPECT_TRUE(pdf.startsWith("%PDF-")) << language;
        EXPECT_EQ(PageCount(pdf), 1) << language;
        // 52 columns of an 11 point fixed-pitch font and the margins: far narrower than paper.
        const QSizeF page = MediaBox(pdf);
        // For example, 52 * 0.5 * 11 = 286 points is the lowest width. The upper bounds are 8 * 72
        // = 576 and 9 * 72 = 648 points, below Letter's 612 by 792 in height and close to it in
        // width.
        EXPECT_GT(page.width(), 52 * 0.5 * kDocumentPrintPointSize) << language;
        EXPECT_LT(page.width(), 8 * 72.0) << language;
        EXPECT_LT(page.height(), 9 * 72.0) << language;
    }
    // Hidden files are listed too, so a leftover temporary file from the overwrite would show up
    // here.
    EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files | QDir::Hidden),
              QStringList{QStringLiteral("Label.pdf")});
    // The exported file must carry the read bit for others.
    EXPECT_EQ(QFile::permissions(path) & QFileDevice::ReadOther, QFileDevice::ReadOther);
}

TEST(DocumentPrinter, ALongDocumentGoesOnSeveralPagesOfAtMostLetterHeight) {
    std::vector<std::string> lines;
    for (int line = 1; line <= 300; ++line) {
        lines.push_back("Line " + std::to_string(line));
    }
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("Long.pdf"));

    // The title argument is left at its default here.
    ASSERT_TRUE(ExportPdf(lines, path).ok);

    const QByteArray pdf = ReadAll(path);
    const QSizeF page = MediaBox(pdf);
    // Letter height is 11 * 72 = 792 points; half a point allows for rounding in the written box.
    EXPECT_LE(page.height(), 11 * 72.0 + 0.5);
    // An 11 point line takes at least 11 points: 300 of them need five Letter pages or more.
    EXPECT_GE(PageCount(pdf), 5);
}

TEST(DocumentPrinter, AnExportThatFailsLeavesTheOldFileAndNoTemporaryFile) {
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("Label.pdf"));
    {
        // The file is closed at the end of the block, before the export tries to replace it.
        QFile old(path);
        ASSERT_TRUE(old.open(QIODevice::WriteOnly));
        old.write("old label");
    }
    // A file size limit stands in for a full disk, whatever the rights of the user.
    rlimit saved{};
    // The limit and the SIGXFSZ handler are saved so both can be put back right after the export.
    // Ignoring SIGXFSZ turns a write past the limit into a failed write instead of ending the
    // process.
    getrlimit(RLIMIT_FSIZE, &saved);
    const auto savedHandler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit small = saved;
    // A 512 byte limit is far below the size of any exported PDF, so the export must fail part way
    // through its writes.
    small.rlim_cur = 512;
    setrlimit(RLIMIT_FSIZE, &small);
    const PdfExport full = ExportPdf(BuiltLegalTag("EN"), path);
    // The limit and handler are restored before any check runs, so the assertions and later tests
    // write files normally.
    setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, savedHandler);

    EXPECT_FALSE(full.ok);
    EXPECT_TRUE(full.error.contains(path)) << full.error.toStdString();
    // The old bytes stay whole, and the folder listing shows no partial file left beside them.
    EXPECT_EQ(ReadAll(path), QByteArray("old label"));
    EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files | QDir::Hidden),
              QStringList{QStringLiteral("Label.pdf")});

    // A missing parent folder is a second kind of failure; its message must also name the path.
    const QString missing = folder.filePath(QStringLiteral("no such folder/Label.pdf"));
    const PdfExport nowhere = ExportPdf(BuiltLegalTag("EN"), missing);
    EXPECT_FALSE(nowhere.ok);
    EXPECT_TRUE(nowhere.error.contains(missing)) << nowhere.error.toStdString();
}

// The timer fires only once an event loop runs, which here is the modal dialog's own loop inside
// PrintLines. If no QPrintDialog is the active modal widget, nothing is rejected and the title
// stays empty, so the title check fails.
TEST(DocumentPrinter, PrintingAsksThePrintDialogAndPrintsNothingWhenItIsCancelled) {
    QString dialogTitle;
    QTimer::singleShot(0, [&] {
        if (auto* dialog = qobject_cast<QPrintDialog*>(QApplication::activeModalWidget())) {
            dialogTitle = dialog->windowTitle();
            dialog->reject();
        }
    });
    // PrintLines is given no parent widget and must return false when the dialog is cancelled.
    EXPECT_FALSE(PrintLines(nullptr, QStringLiteral("Legal Tag"), BuiltLegalTag("EN")));
    EXPECT_EQ(dialogTitle, QStringLiteral("Legal Tag"));
}

TEST(DocumentPrinter, OnlyThePagesAskedForArePrinted) {
    std::vector<std::string> lines(200, "line");
    QTemporaryDir folder;
    QPrinter printer(QPrinter::HighResolution);
    // PDF output lets the page count be read back from the file.
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setPageSize(QPageSize(QPageSize::Letter));
    printer.setOutputFileName(folder.filePath(QStringLiteral("all.pdf")));
    // RenderLines returns an empty string on success and error text otherwise.
    ASSERT_EQ(RenderLines(printer, ToLines(lines)), QString());
    const int all = PageCount(ReadAll(folder.filePath(QStringLiteral("all.pdf"))));
    // At least three pages are needed so that the range 2 to 3 lies inside the document.
    ASSERT_GE(all, 3);

    printer.setOutputFileName(folder.filePath(QStringLiteral("two.pdf")));
    // The range is inclusive, so pages 2 and 3 give exactly two pages.
    printer.setFromTo(2, 3);
    ASSERT_EQ(RenderLines(printer, ToLines(lines)), QString());
    EXPECT_EQ(PageCount(ReadAll(folder.filePath(QStringLiteral("two.pdf")))), 2);
}

}  // namespace
}  // namespace mixtal::ui
