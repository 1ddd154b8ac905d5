// SPDX-License-Identifier: Apache-2.0
#include "ui/QtUserDialogs.h"

#include "ui/BusyCursor.h"

#include <QApplication>
#include <QDialog>
#include <QDialogButtonBox>
#include <QInputDialog>
#include <QLabel>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

namespace mixtal::ui {

namespace {

// A message of more lines than this is shown in a scrolling box: a list of forty failed items
// must not make a box taller than the screen.
constexpr int kMostLinesInAPlainBox = 12;

// The first line as the box's heading, the rest in a read-only text the user can scroll, select
// and copy.
void ShowLongMessage(QWidget* parent, const QString& text) {
    // The box is modal and lives on the stack; exec() returns once the box is closed or OK is
    // clicked.
    QDialog box(parent);
    box.setObjectName(QStringLiteral("LongMessageBox"));
    box.setWindowTitle(QApplication::applicationName());
    auto* layout = new QVBoxLayout(&box);
    // This is only called with at least twelve line breaks, so firstBreak is never -1; the heading
    // is the text before the first break.
    const qsizetype firstBreak = text.indexOf(QLatin1Char('\n'));
    auto* heading = new QLabel(text.left(firstBreak), &box);
    heading->setWordWrap(true);
    layout->addWidget(heading);
    // Everything after the first break goes here; the break itself is dropped.
    auto* details = new QPlainTextEdit(text.mid(firstBreak + 1), &box);
    details->setObjectName(QStringLiteral("LongMessageText"));
    details->setReadOnly(true);
    details->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    layout->addWidget(details, 1);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok, &box);
    QObject::connect(buttons, &QDialogButtonBox::accepted, &box, &QDialog::accept);
    layout->addWidget(buttons);
    QSize size(640, 420);
    if (const QScreen* screen = parent != nullptr ? parent->screen() : QApplication::primaryScreen()) {
        // Capped at 80% of the available screen: with 1280×480 available, the cap is 1024×384 and
        // the box becomes 640×384.
        size = size.boundedTo(screen->availableGeometry().size() * 0.8);
    }
    box.resize(size);
    box.exec();
}

}  // namespace

void QtUserDialogs::ShowMessage(const std::string& text) {
    // The guard lasts until the function returns, so it covers the whole modal box; the same holds
    // in Confirm, AskToSave and InputQuery.
    const NormalCursor asking;
    const QString message = QString::fromStdString(text);
    // Twelve or more breaks, that is thirteen or more lines, use the scrolling box; twelve lines
    // still fit in a plain message box.
    if (message.count(QLatin1Char('\n')) >= kMostLinesInAPlainBox) {
        ShowLongMessage(parent_, message);
        return;
    }
    QMessageBox::information(parent_, QApplication::applicationName(), message);
}

bool QtUserDialogs::Confirm(const std::string& text) {
    const NormalCursor asking;
    // No is the default button, so Enter answers No; the function is true only for Yes.
    return QMessageBox::question(parent_, QApplication::applicationName(),
                                 QString::fromStdString(text), QMessageBox::Yes | QMessageBox::No,
                                 QMessageBox::No) == QMessageBox::Yes;
}

workspace::UnsavedChoice QtUserDialogs::AskToSave(const std::string& text) {
    const NormalCursor asking;
    QMessageBox box(QMessageBox::Warning, QApplication::applicationName(),
                    QString::fromStdString(text),
                    QMessageBox::Save | QMessageBox::Discard | QMessageBox::Cancel, parent_);
    box.setDefaultButton(QMessageBox::Save);
    box.setEscapeButton(QMessageBox::Cancel);
    // Escape and closing the box both give Cancel, through the escape button and the default case.
    switch (box.exec()) {
        case QMessageBox::Save:
            return workspace::UnsavedChoice::Save;
        case QMessageBox::Discard:
            return workspace::UnsavedChoice::Discard;
        default:
            return workspace::UnsavedChoice::Cancel;
    }
}

std::optional<std::string> QtUserDialogs::InputQuery(const std::string& caption,
                                                     const std::string& prompt,
                                                     const std::string& value) {
    const NormalCursor asking;
    bool ok = false;
    const QString answer = QInputDialog::getText(parent_, QString::fromStdString(caption),
                                                 QString::fromStdString(prompt), QLineEdit::Normal,
                                                 QString::fromStdString(value), &ok);
    // A cancelled dialog gives nullopt; an accepted empty text gives an empty string, so the two
    // cases stay distinct.
    if (!ok) {
        return std::nullopt;
    }
    return answer.toStdString();
}

bool QtUserDialogs::OpenReadOnlyOrQuit(const std::string& text) {
    QMessageBox box(QMessageBox::Warning, QApplication::applicationName(),
                    QString::fromStdString(text), QMessageBox::NoButton, parent_);
    QPushButton* readOnly =
        box.addButton(QStringLiteral("Open &Read-Only"), QMessageBox::AcceptRole);
    QPushButton* quit = box.addButton(QStringLiteral("&Quit"), QMessageBox::RejectRole);
    box.setDefaultButton(readOnly);
    box.setEscapeButton(quit);
    box.exec();
    // True only for Open Read-Only; Escape and closing the box count as Quit.
    return box.clickedButton() == readOnly;
}

}  // namespace mixtal::ui
